// CrediSIS: nosso número digit and the 20-character field, bar code, CNAB 400
// in both convênio variants with the fine record after every detail, CNAB
// 240 P, Q, R, both returns and their tables.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/credisis/bancocredisis.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Runs titles through the CrediSIS layout and return files back into the same TOrviBoleto. SetUp
// chooses a six-character convênio, and tests that need another length assign it before generating
// or reading, because that length changes the number's format and the CNAB 400 record type. Gerar
// and Ler both set LayoutRemessa first, which also decides the occurrence and reason tables
// consulted afterwards. Titles stay in b between calls, so one test can generate twice and compare
// the results.
class Credisis : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobCrediSIS);
        Conta c;
        c.agencia = "1234";
        c.conta = "12345";
        c.contaDigito = "6";
        c.convenio = "123456";
        Beneficiario(b, c);
    }
    // The cast reaches MontarNossoNumeroConvenio, which is called on the concrete class. As a
    // reference cast it throws std::bad_cast if another bank's layout is active.
    TOrviBancoCredisis& Layout() { return dynamic_cast<TOrviBancoCredisis&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "2", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(TOrviLayoutRemessa layout, int numero = 5) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // Takes the text from a stream; the file name set here is what the reader quotes in its
    // messages, such as the one for a reason that is not a number.
    void Ler(const std::vector<std::string>& linhas, TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        b.NomeArqRetorno = "credisis.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    // Must come before b, so that the clock is already fixed while the boleto object is
    // constructed.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Credisis, DigitFieldAndBarCode) {
    TOrviTitulo& t = Novo("NF-1", "123", "150,00");
    EXPECT_EQ(t.NossoNumero(), "000123");
    // Weights 2 to 9: remainder 0 gives "1", 1 gives "0".
    const std::pair<const char*, const char*> casos[] = {{"123", "6"}, {"14", "1"}, {"6", "0"}};
    for (const auto& [nosso, digito] : casos)
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(Novo("NF-2", nosso, "1,00")), digito) << nosso;
    // 3 + 1 + 4 + 6 + 6 = 20 characters. The same string returns in the bar code below and in
    // segments P and Q of the CNAB 240.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "097" "6" "1234" "123456" "000123");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/12345-6");
    EXPECT_EQ(b.Banco().BancoClass().MontarCampoCarteira(t), "02");
    // Set after the first check because a filled Modalidade is appended to the printed carteira.
    b.Cedente().Modalidade = "1";
    EXPECT_EQ(b.Banco().BancoClass().MontarCampoCarteira(t), "02/1");
    const std::string barras = CodigoDeBarras(b, t, "CrediSIS 123");
    EXPECT_EQ(barras.substr(0, 4), "0979");
    // Five zeros and the 20-character field make up the 25 free digits, which start after the
    // first 19 digits of the bar code.
    EXPECT_EQ(barras.substr(19), "00000" "09761234123456000123");
    // Index 2 is the title numbered 14: t is at 0 and the loop above added 123, 14 and 6 in that
    // order.
    CodigoDeBarras(b, b.ListadeBoletos()[2], "CrediSIS 14");
    // Remittance nosso número by the convênio's length.
    EXPECT_EQ(Layout().MontarNossoNumeroConvenio(t), "123456" "00123") << "the value kept, not its first digits";
    b.Cedente().Convenio = "1234";
    EXPECT_EQ(Layout().MontarNossoNumeroConvenio(t), "1234" "0000123");
    b.Cedente().Convenio = "1234567";
    EXPECT_EQ(Layout().MontarNossoNumeroConvenio(t), "1234567" "000123");
}

// The titles fall due on 10 March 2027 and differ in protest: t1 has none, t2 four days later and
// t3 ten days later. Three details with a fine record each, plus header and trailer, make the
// eight lines.
TEST_F(Credisis, Remessa400Convenio6) {
    TOrviTitulo& t1 = Novo("NF-1", "123", "150,00");
    t1.Instrucao2() = "2";
    t1.Mensagem() = {"Não receber após 30 dias"};
    TOrviTitulo& t2 = Novo("NF-2", "124", "20,00");
    t2.SetDataProtesto(EncodeDate(2027, 3, 14));
    t2.PercentualMulta = 2;
    t2.DataMoraJuros = EncodeDate(2027, 3, 11);
    t2.EspecieDoc = "DMI";
    t2.ValorDesconto = Money("1,00");
    t2.DataDesconto = EncodeDate(1999, 12, 31);
    TOrviTitulo& t3 = Novo("NF-3", "125", "30,00");
    t3.SetDataProtesto(EncodeDate(2027, 3, 20));
    t3.SetCarteira("11");
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(Campo(l[0], 27, 20), "1234" "5" "00012345" "6" "123456");
    EXPECT_EQ(Campo(l[0], 77, 18), "097097CENTRALCRED ");
    EXPECT_EQ(Campo(l[0], 101, 7), "0000005");
    EXPECT_EQ(Campo(l[1], 1, 37), "1" "02" "11222333000181" "1234" "5" "00012345" "6" "123456");
    // Convênio 123456 and number 00123 fill columns 63-73, and the digit stands at 74.
    EXPECT_EQ(Campo(l[1], 63, 12), "12345600123" "6");
    EXPECT_EQ(Campo(l[1], 107, 4), "0201");
    EXPECT_EQ(Campo(l[1], 148, 2), "DM") << "a species outside the table as itself";
    EXPECT_EQ(Campo(l[1], 157, 4), "0702") << "no protest: 07 and the second instruction";
    EXPECT_EQ(Campo(l[1], 275, 26), "RUA DAS FLORES, 10, APTO 2");
    EXPECT_EQ(Campo(l[1], 392, 2), "  ");
    // The fine record is written even when there is nothing to charge, which keeps details at the
    // odd indexes l[1], l[3] and l[5].
    EXPECT_EQ(Campo(l[2], 1, 22), "5999" "000000" "000000000000") << "a fine record without a fine";
    // Fine records take a sequence number of their own, so the next detail is number 4.
    EXPECT_EQ(Campo(l[2], 395, 6), "000003");
    EXPECT_EQ(Campo(l[3], 148, 2), "03");
    EXPECT_EQ(Campo(l[3], 157, 4), "0400") << "protest in 4 days";
    // The discount dated 31 December 1999 comes out as six sevens instead of 311299.
    EXPECT_EQ(Campo(l[3], 174, 6), "777777");
    // The 2% fine is written with two decimals, hence 200.
    EXPECT_EQ(Campo(l[4], 1, 22), "5992" "110327" "000000000200");
    EXPECT_EQ(Campo(l[5], 63, 12), "00000000000 ") << "carteira 11: the bank numbers it";
    EXPECT_EQ(Campo(l[5], 102, 5), "     ");
    // Four days have instruction 04 of their own, but ten days go out as 06 with the number 10 at
    // 392-393, columns that stay blank for t1.
    EXPECT_EQ(Campo(l[5], 157, 4), "0600");
    EXPECT_EQ(Campo(l[5], 392, 2), "10");
    EXPECT_EQ(Campo(l[7], 395, 6), "000008");
    ExpectGolden(arquivo, "credisis_remessa400_convenio6.rem");
    // The 07 seen in the file is worked out while writing. If it stayed in the title, the next
    // remittance would take it for an instruction given by the user.
    EXPECT_EQ(t1.Instrucao1(), "") << "the title keeps its instruction";
    // A second run must give the same bytes, so generating may not change the titles or the payee.
    EXPECT_EQ(Gerar(c400), arquivo);

    // A first instruction that is not the protest's has no place here.
    t3.Instrucao1() = "03";
    EXPECT_THROW(Gerar(c400), EOrviBoleto);
    // Cleared so that the next refusal can come from the number alone.
    t3.Instrucao1() = "";
    // A 6-digit number under a 6-character convênio does not fit its 5 digits.
    t1.SetNossoNumero("123456");
    try {
        Gerar(c400);
        ADD_FAILURE() << "written";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Título NF-1, nosso número: o valor 123456 não cabe em 5 posições");
    }
}

// A convênio of seven characters changes the record type from 1 to 7. The six header columns at 41
// are zeroed and the convênio moves to column 130.
TEST_F(Credisis, Remessa400Convenio7) {
    b.Cedente().Convenio = "1234567";
    Novo("NF-1", "123", "150,00");
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(Campo(l[0], 41, 6), "000000");
    EXPECT_EQ(Campo(l[0], 130, 7), "1234567");
    EXPECT_EQ(Campo(l[1], 1, 1), "7");
    EXPECT_EQ(Campo(l[1], 32, 7), "1234567");
    // Four zeros fill the 13-character number up to the 17 columns of this variant.
    EXPECT_EQ(Campo(l[1], 64, 17), "0000" "1234567" "000123");
    EXPECT_EQ(Campo(l[1], 81, 21), "0000       " "000" "0000000");
    ExpectGolden(arquivo, "credisis_remessa400_convenio7.rem");
}

// Two titles with segments P, Q and R each, wrapped in the batch and file headers and trailers,
// make ten lines.
TEST_F(Credisis, Remessa240) {
    TOrviTitulo& t1 = Novo("NF-1", "123", "150,00");
    t1.EspecieDoc = "DMI";
    t1.PercentualMulta = 2;
    t1.DataMulta = EncodeDate(2027, 3, 11);
    t1.ValorMoraJuros = 0.05;
    t1.DataMoraJuros = EncodeDate(2027, 3, 11);
    t1.CodigoNegativacao = cnNenhum;
    t1.SetTipoDiasProtesto(diUteis);
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.Instrucao1() = "Receber somente até o vencimento";
    TOrviTitulo& t2 = Novo("NF-2", "124", "20,00");
    t2.Sacado().CEP = "59075-123";
    std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 10u);
    const char* letras = "PQRPQR";
    // Segments start at index 2, after the two headers, and their numbering runs on from the first
    // title to the second instead of starting again.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Campo(l[i + 2], 9, 6), "0000" + std::to_string(i + 1) + letras[i]) << i;
    EXPECT_EQ(Campo(l[0], 33, 39), "00000000000000123456" "01234" " " "000000012345" "6");
    EXPECT_EQ(Campo(l[0], 103, 15), "097CENTRALCREDI");
    EXPECT_EQ(Campo(l[0], 164, 3), "101");
    EXPECT_EQ(Campo(l[0], 223, 3), "CSP");
    EXPECT_EQ(Campo(l[1], 14, 3), "060");
    EXPECT_EQ(Campo(l[2], 38, 25), "09761234123456000123" "11 22");
    EXPECT_EQ(Campo(l[2], 101, 9), "01234" " " "03N");
    // Interest of 0.05 is written as 5 in 13 digits followed by 00, the same form as the fine in
    // segment R.
    EXPECT_EQ(Campo(l[2], 118, 24), "1" "11032027" "0000000000005" "00");
    // 2 stands for working days, and 05 is the distance from the due date on the 10th to the
    // protest date on the 15th.
    EXPECT_EQ(Campo(l[2], 221, 3), "205") << "no code: a protest date in working days";
    // The writer derives the day count without moving the protest date held by the title.
    EXPECT_EQ(t1.DataProtesto(), EncodeDate(2027, 3, 15));
    EXPECT_EQ(Campo(l[3], 129, 8), "59000000");
    EXPECT_EQ(Campo(l[3], 210, 23), "097" "09761234123456000123");
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "0000000000200" "00") << "the rate times 100, then 00";
    // The text is written in Windows-1252, so é takes one byte and the field stays at 40 columns.
    EXPECT_EQ(Campo(l[4], 100, 40), "Receber somente at\xE9 o vencimento        ");
    // The hyphen of 59075-123 is dropped so that the postal code fits its eight columns.
    EXPECT_EQ(Campo(l[6], 129, 8), "59075123");
    EXPECT_EQ(Campo(l[7], 66, 24), "1" "        " "000000000000000") << "a segment R without a fine";
    // The batch trailer counts its own header, the six segments and itself; the file trailer below
    // counts one batch and ten records.
    EXPECT_EQ(Campo(l[8], 18, 6), "000008");
    EXPECT_EQ(Campo(l[9], 18, 12), "000001" "000010");
    ExpectGolden(arquivo, "credisis_remessa240.rem");
    EXPECT_EQ(t1.EspecieDoc, "DMI") << "the title keeps its species";
    EXPECT_EQ(Gerar(c240), arquivo);
}

// The parameter goes into the reason columns 81-82 of the second detail, so one builder serves a
// known reason, a blank one and a malformed one.
std::vector<std::string> Retorno400(const char* motivo = "  ") {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "1234" "5" "00012345" "6" "123456")
            .at(47, "PADARIA ESTRELA LTDA").at(77, "097").at(95, "181226").at(101, "0000017"),
        Linha(400).at(1, "102").at(38, "NF-1").at(63, "12345600123").at(107, "02").at(109, "06160127")
            .at(117, "NF-1").at(147, "150127").at(153, "0000000015000").at(176, "170127")
            .at(254, "0000000015000"),
        Linha(400).at(1, "102").at(63, "12345600124").at(81, motivo).at(107, "02").at(109, "03160127")
            .at(147, "150127"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(Credisis, Retorno400) {
    Ler(Retorno400("33"), c400);
    // The numbers read have 11 digits, yet the maximum is back at six after the read.
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 6);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "12345600123");
    EXPECT_EQ(t.CodigoLiquidacao, "6") << "the short variant: no leading zero";
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    EXPECT_EQ(b.NumeroArquivo, 17);
    const TOrviTitulo& r = b.ListadeBoletos()[1];
    EXPECT_EQ(r.OcorrenciaOriginal.Descricao(), "03-Comando recusado");
    ASSERT_EQ(r.DescricaoMotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[0], "33-Nosso número já existente");
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee is read only with LeCedenteRetorno";

    // A reason that is not a number: that detail left out and named, the other read.
    Ler(Retorno400("3X"), c400);
    EXPECT_EQ(NaoLidas(b), Nomes{"3: Arquivo de retorno credisis.ret, linha 3: o motivo \"3X\" não é um número"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 6);

    // The long variant: record 7, the number at 71-80, the reason at 87-88.
    b.Cedente().Convenio = "1234567";
    // With the flag on, the convênio is taken from the file, here from column 150 of the header.
    b.LeCedenteRetorno = true;
    Ler({Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "1234" "5" "00012345" "6").at(77, "097")
             .at(150, "1234567"),
         Linha(400).at(1, "702").at(71, "0000000125").at(87, "  ").at(107, "02").at(109, "06160127")
             .at(147, "150127").at(254, "0000000015000"),
         Linha(400).at(1, "9")},
        c400);
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    // The ten digits at 71-80 are filled with zeros up to 20, and in this variant the settlement
    // code keeps its leading zero.
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "00000000000000000125");
    EXPECT_EQ(b.ListadeBoletos()[0].CodigoLiquidacao, "06");
    EXPECT_EQ(b.Cedente().Convenio, "1234567");
}

// Segments T and U describe one title together: T carries the number, due date and reasons, U the
// amounts and dates. The parameter replaces the payee's document in the file header.
std::vector<std::string> Retorno240(const char* documento = "11222333000181") {
    const std::string c = "09700013";
    return {
        Linha(240).at(1, "09700000").at(18, "2").at(143, "2").at(19, documento).at(33, "000123456").at(53, "01234")
            .at(59, "000000012345").at(71, "6").at(73, "PADARIA ESTRELA LTDA").at(144, "18122026093015000017"),
        Linha(240).at(1, "09700011T01"),
        Linha(240).at(1, c + "00001T 06").at(38, "09761234123456000123").at(58, "1").at(74, "15012027")
            .at(82, "000000000015000").at(214, "01"),
        Linha(240).at(1, c + "00002U 06").at(78, "000000000015000").at(93, "000000000014750")
            .at(138, "16012027").at(146, "17012027"),
        Linha(240).at(1, c + "00003T 03").at(38, "09761234123456000124").at(58, "1").at(59, "NF-9")
            .at(214, "0848"),
        Linha(240).at(1, c + "00004U 03"),
        Linha(240).at(1, "09700015"),
        Linha(240).at(1, "09799999"),
    };
}

TEST_F(Credisis, Retorno240) {
    Ler(Retorno240(), c240);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    // The last six digits of the 20-character field are kept as the number.
    EXPECT_EQ(t.NossoNumero(), "000123");
    EXPECT_EQ(t.NumeroDocumento, "000123") << "a blank document number takes the nosso número";
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06 \u2013 Liquidação");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "Por saldo");
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    const TOrviTitulo& r = b.ListadeBoletos()[1];
    // The reasons stand side by side in pairs, so 0848 is read as 08 and 48.
    ASSERT_EQ(r.DescricaoMotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[0], "Nosso numero invalido");
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[1], "CEP invalido");
    // Reason 10 has no text of its own here and gets a general one with the code in it.
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 10),
              "Rejeicao (motivo 10)");
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 15),
              "15-Título Excluído");
    EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCod(toRetornoProtestado), "") << "a kind without a row";
    try {
        // Another payee's document stops the read, and the two titles of the previous file stay in
        // the list.
        Ler(Retorno240("12345678000195"), c240);
        ADD_FAILURE() << "read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "CNPJ\\CPF do arquivo inválido");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
}

// The tables follow LayoutRemessa: reason 15 of an automatic write-off is "Título Excluído" in
// Retorno240 and "Protestado" here.
TEST_F(Credisis, Tables400) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    b.LayoutRemessa = c400;
    // The two directions do not mirror each other: a refused registration maps to 03, while 3 maps
    // back to a refused command.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRegistroRecusado), "03");
    EXPECT_EQ(l.CodOcorrenciaToTipo(3), toRetornoComandoRecusado);
    EXPECT_EQ(l.CodOcorrenciaToTipo(4), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 67), "66-Título/carne rejeitado");
    // Code 74 gets a general text that includes the number, whereas 78 yields an empty string.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 74), "74\u2013Comando recusado (motivo 74)");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 78), "");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 15), "15-Protestado");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoTipoCobrancaAlterado, 52),
              "52-Reembolso de título vendor ou descontado");
}

}  // namespace
}  // namespace boleto
