// Ailos: the composite nosso número and its digit, the bar code, the CNAB 400
// remittance (detail 7, fine record 5/99), the CNAB 240 remittance (P, Q, R,
// S and the trailers' counts), both returns and their tables.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/ailos/bancoailos.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Each test gets a fresh bank object and payee, so a test may spoil the payee in its last steps
// without touching the next one. SetUp must choose the bank first and then fill the payee, as
// Banco().BancoClass() is the layout that Novo, Gerar and Ler all work through.
class Ailos : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoAilos);
        Conta c;
        c.agencia = "0101";
        c.conta = "12345";
        c.contaDigito = "6";
        c.convenio = "101002";
        Beneficiario(b, c);
    }
    // The reference form of dynamic_cast throws std::bad_cast when the selected bank is of another
    // class, so a wrong choice in SetUp fails the test instead of giving a null pointer.
    TOrviBancoAilos& Layout() { return dynamic_cast<TOrviBancoAilos&>(b.Banco().BancoClass()); }
    // The title is added to b's own list and returned by reference. Titles add up within a test,
    // so their order of creation is their index in ListadeBoletos and their order in the file. All
    // fall due on 10/03/2027.
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "1", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    // Writes every title b holds at that moment, not just the last one made. The default 5 is the
    // file number that the header checks expect, "0000005" in the 400 layout and "000005" in the
    // 240 one.
    std::string Gerar(TOrviLayoutRemessa layout, int numero = 5) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // The file name is set because the reader quotes it in its messages, and the refusal tests
    // compare those texts whole.
    void Ler(const std::vector<std::string>& linhas, TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        b.NomeArqRetorno = "ailos.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    // The headers are compared with 19/12/2026 and 09:30:15, so the clock has to stand still.
    // Being declared before b, it is constructed first and destroyed last, and covers b's whole
    // life.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Ailos, CompositeNossoNumeroDigitAndBarCode) {
    TOrviTitulo& t = Novo("NF-1", "42", "150,00");
    // The account and its digit are padded together to 8 places (12345 and 6 give 00123456) and
    // the title's number to 9, which makes 17.
    EXPECT_EQ(Layout().MontarNossoNumeroComConta(t), "00123456" "000000042");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "00123456000000042");
    // Worked from the right over 00123456000000042 with weights 9, 8, ... 2, 9, 8, ...: the
    // title's part gives 2x9 + 4x8 = 50 and the account's part 133. The sum is 183, and 183 mod 11
    // is 7.
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "7");
    // Weights 9 to 2; the digit is the remainder itself, 10 giving "1".
    const std::pair<const char*, const char*> restos[] = {{"1", "1"}, {"6", "0"}, {"15", "1"}, {"23", "0"}};
    // The account always adds 133. Number 1 gives 142 and 15 gives 186, both with remainder 10,
    // hence "1"; 6 gives 187 and 23 gives 176, both multiples of 11, hence "0". A change of
    // account in SetUp would move these cases off the two edges.
    for (const auto& [nosso, digito] : restos)
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(Novo("NF-2", nosso, "1,00")), digito) << nosso;
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "0101-5/12345-6");
    EXPECT_EQ(b.Banco().LocalPagamento(), "Pagar preferencialmente nas cooperativas do Sistema Ailos.");
    const std::string barras = CodigoDeBarras(b, t, "Ailos 42");
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 4), "0859");
    // The free field takes the 25 places after the first 19: convênio 6, account with digit 8,
    // title's number 9 and carteira 2. Carteira "1" is padded to "01". One more convênio digit
    // would make 26.
    EXPECT_EQ(barras.substr(19), "101002" "00123456" "000000042" "01");
    CodigoDeBarras(b, b.ListadeBoletos()[1], "Ailos 1");

    // A convênio of 7 digits has no place in the bar code: refused, not cut.
    b.Cedente().Convenio = "1234567";
    EXPECT_THROW(b.Banco().MontarCodigoBarras(t), EOrviBoleto);
    // The number needs the payee's account.
    b.Cedente().SetConta("");
    // The composite number is built from the account, so the refusal comes when the number is set,
    // before any bar code or file. The text is compared too, so a try block is used, with
    // ADD_FAILURE for the case where nothing is thrown.
    try {
        t.SetNossoNumero("43");
        ADD_FAILURE() << "set without an account";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Banco Cecred requer que a Conta seja informada.");
    }
}

TEST_F(Ailos, BothKindsMakeTheSameLayout) {
    TOrviBoleto outro;
    outro.Banco().SetTipoCobranca(cobBancoCECRED);
    // Here the pointer form of the cast is used, so that another class shows up as a failed
    // expectation and not as an exception.
    EXPECT_NE(dynamic_cast<TOrviBancoAilos*>(&outro.Banco().BancoClass()), nullptr);
    EXPECT_STREQ(outro.Banco().BancoClass().ClassName(), "TOrviBancoAilos");
    EXPECT_EQ(outro.Banco().Numero(), 85);
}

// The two titles take opposite branches: t1 has a fine, a protest and a full CEP, while t2 is a
// write-off with an unlisted species, a short CEP and a company as payer. Campo counts columns
// from 1, as the layout does, while the lines in l count from 0.
TEST_F(Ailos, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "42", "150,00");
    t1.PercentualMulta = 2;
    t1.DataMoraJuros = EncodeDate(2027, 3, 11);
    t1.ValorMoraJuros = 0.05;
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.Mensagem() = {"Não receber após 30 dias", "segunda"};
    t1.Sacado().CEP = "59.000-000";
    TOrviTitulo& t2 = Novo("NF-2", "43", "2500,75");
    t2.EspecieDoc = "DMI";
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    // The protest date is set on the write-off too, to show that it is not used there: t1 gets
    // instruction 06 and 05 days, while t2 gets 44 and blanks in place of the days.
    t2.SetDataProtesto(EncodeDate(2027, 3, 15));
    t2.Sacado().CEP = "5900";
    t2.Sacado().Pessoa = pJuridica;
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    // Header, detail of t1, its fine record, detail of t2 and trailer. Only t1 has a fine, so t2's
    // detail is l[3] and not l[2].
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       " "0101" "5" "00012345" "6" "000000");
    EXPECT_EQ(Campo(l[0], 77, 18), "085AILOS          ");
    EXPECT_EQ(Campo(l[0], 95, 13), "191226" "0000005");
    EXPECT_EQ(Campo(l[0], 130, 7), "0101002");
    EXPECT_EQ(Campo(l[1], 1, 38), "7" "02" "11222333000181" "0101" "5" "00012345" "6" "0101002");
    EXPECT_EQ(Campo(l[1], 64, 17), "00123456000000042");
    // Columns 107-108 hold the carteira and 109-110 the command, here 01 for both. The write-off
    // of t2 is seen further on as 02 in column 109.
    EXPECT_EQ(Campo(l[1], 107, 4), "0101");
    EXPECT_EQ(Campo(l[1], 148, 2), "01");
    EXPECT_EQ(Campo(l[1], 157, 4), "0600");
    // Amounts carry two implied decimals: 0.05 a day is written as 5, padded to 13 places.
    EXPECT_EQ(Campo(l[1], 161, 13), "0000000000005");
    EXPECT_EQ(Campo(l[1], 219, 2), "01");
    EXPECT_EQ(Campo(l[1], 235, 37), "MARIA DA CONCEI\xE7\xE3O                   ")
        << "upper-cased a to z only (the file is Windows-1252)";
    EXPECT_EQ(Campo(l[1], 275, 18), "RUA DAS FLORES, 10");
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000");
    // Only the first message goes into these 40 columns; "segunda" does not follow it. As in the
    // payer's name, the accented letters stay in lower case.
    EXPECT_EQ(Campo(l[1], 352, 40), "N\xE3O RECEBER AP\xF3S 30 DIAS                ");
    // The protest days are counted from the due date: 10/03 to 15/03 gives 05. A blank follows,
    // then the record's sequence number in the last 6 columns.
    EXPECT_EQ(Campo(l[1], 392, 9), "05 000002");
    // The 2% fine is written with two implied decimals, as 200 in 12 places. This record takes a
    // sequence number of its own, 3, so the trailer of a file with two titles is number 5.
    EXPECT_EQ(Campo(l[2], 1, 22), "5992" "110327" "000000000200");
    EXPECT_EQ(Campo(l[2], 395, 6), "000003");
    EXPECT_EQ(Campo(l[3], 109, 2), "02");
    EXPECT_EQ(Campo(l[3], 148, 2), "00") << "a species outside the table";
    EXPECT_EQ(Campo(l[3], 157, 2), "44");
    EXPECT_EQ(Campo(l[3], 392, 2), "  ");
    // A CEP shorter than 8 digits is set to the right with blanks before it, not zeros, while t1's
    // loses its dot and hyphen and fills the field.
    EXPECT_EQ(Campo(l[3], 327, 8), "    5900");
    EXPECT_EQ(Campo(l[3], 219, 2), "02");
    EXPECT_EQ(Campo(l[4], 1, 1), "9");
    EXPECT_EQ(Campo(l[4], 395, 6), "000005");
    // The field checks above tell which field has changed; the golden file holds every other byte
    // in place. A deliberate layout change has to update both.
    ExpectGolden(arquivo, "ailos_remessa400.rem");
    EXPECT_EQ(Gerar(c400), arquivo) << "a second remittance is the same file";
    EXPECT_EQ(t2.EspecieDoc, "DMI");

    // Carteira 17 with a linked title: the characteristic text.
    t2.SetCarteira("17");
    t2.CaracTitulo = tcVinculada;
    // t1 still has its fine record, so t2's detail is again l[3]. The span covers 02 in columns
    // 102-103, the text in 104-106 and the carteira in 107-108.
    EXPECT_EQ(Campo(Linhas(Gerar(c400))[3], 102, 7), "02VIN17");
    t2.SetCarteira("X");
    EXPECT_THROW(Gerar(c400), EOrviBoleto) << "a carteira that is not a number";
}

TEST_F(Ailos, Remessa240) {
    TOrviTitulo& t1 = Novo("NF-1", "42", "150,00");
    t1.PercentualMulta = 2;
    t1.CodigoMulta = cmPercentual;
    t1.DataMoraJuros = EncodeDate(2027, 3, 11);
    t1.CodigoMoraJuros = cjValorDia;
    t1.ValorMoraJuros = 0.05;
    t1.CodigoNegativacao = cnProtestarCorrido;
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.SetDiasDeProtesto(5);
    t1.Mensagem() = {"  Primeira linha ", "Segunda linha"};
    std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    auto l = Linhas(arquivo);
    // File header, lot header, the four segments of the one title, lot trailer and file trailer.
    // Segment R is there for the fine and S for the messages; the second half of the test takes
    // both away.
    ASSERT_EQ(l.size(), 8u);
    const char* letras = "PQRS";
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Campo(l[i + 2], 9, 6), "0000" + std::to_string(i + 1) + letras[i]) << i;
    EXPECT_EQ(Campo(l[0], 18, 15), "211222333000181");
    EXPECT_EQ(Campo(l[0], 53, 20), "00101" "5" "000000012345" "6" " ");
    EXPECT_EQ(Campo(l[0], 73, 30), "PADARIA ESTRELA LTDA          ");
    EXPECT_EQ(Campo(l[0], 103, 30), "AILOS                         ");
    EXPECT_EQ(Campo(l[0], 143, 29), "1" "19122026" "093015" "000005" "087" "00000");
    EXPECT_EQ(Campo(l[1], 14, 3), "045");
    // The lot header keeps the payee's name as typed, while the file header above writes it in
    // capitals. The payer's address in segment Q also keeps its case, but loses its comma.
    EXPECT_EQ(Campo(l[1], 74, 30), "Padaria Estrela Ltda          ");
    EXPECT_EQ(Campo(l[2], 18, 19), "00101" "5" "000000012345" "6");
    EXPECT_EQ(Campo(l[2], 38, 25), "00123456000000042   " "1" "1" "1" "22");
    EXPECT_EQ(Campo(l[2], 107, 3), "02N");
    EXPECT_EQ(Campo(l[2], 118, 24), "1" "11032027" "000000000000005");
    EXPECT_EQ(Campo(l[2], 221, 9), "1" "05" "2" "   " "09");
    EXPECT_EQ(Campo(l[3], 18, 16), "1" "000052998224725");
    EXPECT_EQ(Campo(l[3], 74, 40), "Rua das Flores 10 Apto 2                ");
    EXPECT_EQ(Campo(l[3], 129, 8), "59000000");
    // With cmPercentual the fine is turned into money: 2% of 150,00 is 3,00, written as 300 with
    // code 1. Compare t2 below, which leaves CodigoMulta unset and gets code 2 with the rate
    // itself.
    EXPECT_EQ(Campo(l[4], 66, 24), "1" "11032027" "000000000000300") << "2% of 150,00";
    // Each message is trimmed and the two are joined by one blank, 28 characters in all, then
    // padded to 40.
    EXPECT_EQ(Campo(l[5], 18, 41), "3" "Primeira linha Segunda linha            ");
    // The lot counts its own header and trailer: 1 + 4 + 1 = 6 records, then 1 title and a total
    // of 150,00. The file trailer adds the two file records, which makes 8.
    EXPECT_EQ(Campo(l[6], 18, 29), "000006" "000001" "00000000000015000");
    EXPECT_EQ(Campo(l[7], 18, 12), "000001" "000008");
    ExpectGolden(arquivo, "ailos_remessa240.rem");
    // Written in locals: the same object writes the same file again, the title as it was.
    EXPECT_EQ(Gerar(c240), arquivo);
    EXPECT_EQ(t1.EspecieDoc, "DM");

    // Without a fine or a message: P and Q only; no interest without its value.
    t1.PercentualMulta = 0;
    t1.Mensagem().clear();
    t1.ValorMoraJuros = 0;
    t1.CodigoMulta = cmValorFixo;
    TOrviTitulo& t2 = Novo("NF-2", "43", "10,00");
    t2.EspecieDoc = "NP";
    t2.PercentualMulta = 1.5;
    l = Linhas(Gerar(c240));
    // Two headers, P and Q of t1, P, Q and R of t2, and two trailers. The segment numbers run on
    // from title to title, so t2's P is 00003.
    ASSERT_EQ(l.size(), 9u);
    // The title still has its interest date and cjValorDia from before; a value of zero alone is
    // enough to write code 3 and zeros.
    EXPECT_EQ(Campo(l[2], 118, 24), "3" "00000000" "000000000000000");
    EXPECT_EQ(Campo(l[4], 9, 6), "00003P");
    EXPECT_EQ(Campo(l[4], 107, 2), "04");
    EXPECT_EQ(Campo(l[6], 66, 24), "2" "00000000" "000000000000150") << "the rate times 100";
    // The lot has 1 + 2 + 3 + 1 = 7 records and its total is 150,00 + 10,00. Totals kept from the
    // earlier files of this object would show here.
    EXPECT_EQ(Campo(l[7], 18, 29), "000007" "000002" "00000000000016000") << "only this file's titles";
    EXPECT_EQ(Campo(l[8], 24, 6), "000009");
}

// A header, three details and a trailer: number 42 is paid, 43 is refused with a reason and 44 has
// a blank reason. The two parameters spoil one field each for the refusal test. The paid title's
// sums agree: 150,00 less the 2,50 charge is the 147,50 credited.
std::vector<std::string> Retorno400(const char* banco = "085", const char* motivo = "80") {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "0101" "5" "00012345" "6" "000017")
            .at(47, "PADARIA ESTRELA LTDA").at(77, banco).at(80, "AILOS").at(95, "181226"),
        Linha(400).at(1, "702").at(4, "11222333000181").at(39, "NF-1").at(64, "00123456000000042").at(107, "01")
            .at(109, "06160127").at(117, "NF-1").at(147, "150127").at(153, "0000000015000").at(176, "170127")
            .at(182, "0000250").at(254, "0000000015000").at(267, "0000000000010").at(306, "0000000014750"),
        Linha(400).at(1, "702").at(64, "00123456000000043").at(87, motivo).at(107, "01").at(109, "03160127")
            .at(147, "150127").at(153, "0000000001000"),
        Linha(400).at(1, "702").at(64, "00123456000000044").at(87, "  ").at(107, "01").at(109, "09160127")
            .at(147, "150127"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(Ailos, Retorno400) {
    // Set to 9, not the 17 seen in the other tests, so that putting back the caller's value can be
    // told from resetting to a default. The numbers are still read with all their 17 digits.
    b.Banco().SetTamanhoMaximoNossoNum(9);
    Ler(Retorno400(), c400);
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 9) << "the width is given back";
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00123456000000042");
    EXPECT_EQ(t.Carteira(), "01");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), "06");
    EXPECT_EQ(t.CodigoLiquidacao, "06");
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(t.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.ValorPago, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,50"));
    EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 0.10);
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 1, 15));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2027, 1, 16));
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    // The only 17 in the header is the 000017 in columns 41-46. The same digits come back as
    // CodigoCedente when the payee is read, below.
    EXPECT_EQ(b.NumeroArquivo, 17);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    const TOrviTitulo& r = b.ListadeBoletos()[1];
    EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
    ASSERT_EQ(r.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[0], "80-Nosso número inválido");
    EXPECT_TRUE(b.ListadeBoletos()[2].MotivoRejeicaoComando.empty()) << "a blank reason is no reason";
    EXPECT_EQ(b.ListadeBoletos()[2].DataCredito, 0);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee is read only with LeCedenteRetorno";

    b.LeCedenteRetorno = true;
    Ler(Retorno400(), c400);
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA");
    EXPECT_EQ(b.Cedente().CodigoCedente, "000017");
}

TEST_F(Ailos, Retorno400RefusedWhole) {
    // A good read comes first, so that each refused file has three titles it could wrongly clear.
    Ler(Retorno400(), c400);
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    std::vector<std::string> ocorrencia = Retorno400();
    ocorrencia[3].replace(108, 2, "0X");
    // Details of record type 1 (another layout's return): not a file without titles.
    std::vector<std::string> outroTipo = Retorno400();
    // The header and the trailer keep their type; only the details between them change from 7 to
    // 1.
    for (std::size_t i = 1; i + 1 < outroTipo.size(); ++i) outroTipo[i][0] = '1';
    const Caso casos[] = {
        {"another bank", Retorno400("237"), "Arquivo de retorno de banco diferente do Cedente"},
        {"a header alone", {Retorno400().front()}, "Arquivo de retorno ailos.ret sem registros: só tem o header"},
        {"details of another record type", outroTipo,
         "Arquivo de retorno ailos.ret não tem registros de detalhe do tipo 7 do AILOS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            Ler(c.linhas, c400);
            ADD_FAILURE() << "read";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 3) << "the previous titles stay";
        EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 17);
    }
    // A detail that cannot be read is left out and named; the others are read.
    const std::pair<std::vector<std::string>, const char*> ilegiveis[] = {
        {Retorno400("085", "8A"), "3: Arquivo de retorno ailos.ret, linha 3: o motivo \"8A\" não é um número"},
        {ocorrencia, "4: Arquivo de retorno ailos.ret, linha 4: a ocorrência \"0X\" não é um número"},
    };
    for (const auto& [linhas, nome] : ilegiveis) {
        Ler(linhas, c400);
        EXPECT_EQ(NaoLidas(b), Nomes{nome});
        // Two titles and not five: a read that succeeds replaces the titles of the one before,
        // even when it leaves a detail out.
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
        EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 17);
    }
    // Another account in the header, without LeCedenteRetorno.
    b.Cedente().SetConta("99999");
    EXPECT_THROW(Ler(Retorno400(), c400), EOrviBoleto);
}

// Each title is a segment T followed by its U, and the three pairs have occurrences 06, 76 and 89.
// The prefix c is the bank, the lot and record type 3. The reasons sit in two-column slots from
// column 214: "00    33  " is 00, two blank slots, 33 and one more blank slot.
std::vector<std::string> Retorno240(bool semU = false) {
    const std::string c = "08500013";
    std::vector<std::string> l = {
        Linha(240).at(1, "08500000").at(18, "211222333000181").at(33, "101002").at(53, "00101").at(58, "5")
            .at(59, "000000012345").at(71, "6").at(73, "PADARIA ESTRELA LTDA").at(143, "2")
            .at(144, "18122026093015000017"),
        Linha(240).at(1, "08500011T01"),
        Linha(240).at(1, c + "00001T 06").at(38, "00123456000000042   ").at(58, "1").at(59, "NF-1")
            .at(74, "15012027").at(82, "000000000015000").at(106, "NF-1").at(199, "000000000000250")
            .at(214, "00    33  "),
        Linha(240).at(1, c + "00002U 06").at(18, "000000000000010").at(78, "000000000015000")
            .at(93, "000000000014750").at(138, "16012027").at(146, "17012027"),
        Linha(240).at(1, c + "00003T 76").at(38, "00123456000000043   ").at(58, "1").at(74, "00000000"),
        Linha(240).at(1, c + "00004U 76").at(78, "000000000015000").at(138, "16012027").at(146, "00000000"),
        Linha(240).at(1, c + "00005T 89").at(38, "00123456000000044   ").at(58, "1").at(214, "2670"),
        Linha(240).at(1, c + "00006U 89"),
        Linha(240).at(1, "08500015").at(18, "000008"),
        Linha(240).at(1, "08599999").at(18, "000001000010"),
    };
    if (semU) {
        // The trailers count what is left (a count that disagrees refuses the file whole).
        l.erase(l.begin() + 7);
        l[l.size() - 2].replace(17, 6, "000007");
        l.back().replace(23, 6, "000009");
    }
    return l;
}

TEST_F(Ailos, Retorno240) {
    Ler(Retorno240(), c240);
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 17);
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00123456000000042");
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u) << "\"00\" counts, blanks do not";
    EXPECT_EQ(t.MotivoRejeicaoComando[0], "00");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "33-Liquidação na Internet (Home banking)");
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-Liquidação");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(u.OcorrenciaOriginal.Descricao(), "06-Liquidação") << "76 reads as 06";
    EXPECT_EQ(u.Vencimento(), 0) << "00000000 leaves the due date unset";
    EXPECT_EQ(u.DataOcorrencia, EncodeDate(2027, 1, 16));
    EXPECT_EQ(u.DataCredito, 0) << "a credit date of zeros is no date";
    const TOrviTitulo& v = b.ListadeBoletos()[2];
    EXPECT_EQ(v.OcorrenciaOriginal.Tipo, toRetornoDevolvidoPeloCartorio);
    ASSERT_EQ(v.DescricaoMotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(v.DescricaoMotivoRejeicaoComando[0], "26-Devolvido por ordem judicial");
    EXPECT_EQ(v.DescricaoMotivoRejeicaoComando[1], "70-Dados do cedente em branco ou inválido");
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 8),
              "08-Nosso Número Inválido");
    // There are several fallbacks for a refused entry: reason 10 gets a text built from its
    // number, while 96 gets one fixed text. A registry office return has a fixed text of its own.
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 10),
              "10-Rejeição (motivo 10)");
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 96),
              "Ocorrencia(02,03,26)- retorno não mapeado");
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoDevolvidoPeloCartorio, 69),
              "Devolvido Cartorio, retorno não mapeado");
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 4),
              "04-Tarifa de Protesto");
    EXPECT_EQ(b.Cedente().Convenio, "101002") << "the payee is read only with LeCedenteRetorno";

    // A segment T without its U: that title is left out, naming its line.
    Ler(Retorno240(true), c240);
    EXPECT_EQ(NaoLidas(b), Nomes{"7: Arquivo de retorno ailos.ret, linha 7: segmento T sem o seu segmento U"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    // Another payee's document, without LeCedenteRetorno.
    b.Cedente().SetCNPJCPF("12.345.678/0001-95");
    EXPECT_THROW(Ler(Retorno240(), c240), EOrviBoleto);
}

// The tables are chosen by b.LayoutRemessa at the time of each call, so one layout object gives
// both sets. Code 3 is a refused command under c400 and a refused entry under c240.
TEST_F(Ailos, OccurrenceTablesByLayout) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(3), toRetornoComandoRecusado);
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoDebitoTarifas), "28\u2013Débito de tarifas/custas");
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    // A type with no code in this layout gives an empty string, while an unknown return code gives
    // the "other occurrences" type and an unknown command code gives registration.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoVencimentoAlterado), "");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 90), "90-Baixa automática");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 91), "Baixado, Motivo não mapeado");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(10), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(55), toRemessaRegistrar);
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.CodOcorrenciaToTipo(3), toRetornoRegistroRecusado);
    EXPECT_EQ(l.CodOcorrenciaToTipo(95), toRetornoConfirmacaoEmailSMS);
    // Code 95 is described under 36, so going from code to description does not always give back
    // the code that came in.
    EXPECT_EQ(l.CodOcorrenciaToDescricao(95), "36-Confirmação de envio de e-mail e SMS");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoEmailSMSRejeitado), "37");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(12), toRemessaAlterarNomeEnderecoSacado) << "one table for both";
}

}  // namespace
}  // namespace boleto
