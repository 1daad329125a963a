// Safra: nosso número digit, bar code, the CNAB 240 segments with trailers by
// carteira kind, the CNAB 400 count and total per remittance, the returns.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/safra/bancosafra.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Runs the Safra layout through the component for what it prints and writes, and calls its return
// readers directly with lines built in memory. Each test gets a fresh b whose payee has a known
// agency, account and code, so expected columns can be worked out by hand from SetUp. Novo adds
// titles to b, Gerar writes what the list then holds, and the tests cut the text into lines and
// check columns counted from 1. Some tests write or read more than once and build on the titles
// and payee left by the step before, so their steps cannot be reordered.
class Safra : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoSafra);
        // The agency digit is not set here; it comes from the harness and shows up as the 5 after
        // 01234 in segment P.
        Conta c;
        c.agencia = "1234";
        c.conta = "456789";
        c.contaDigito = "0";
        c.codigoCedente = "00123456789";
        Beneficiario(b, c);
    }
    // A cast to a reference throws std::bad_cast if the bank kind chosen in SetUp gives another
    // layout class, so a wrong setup cannot go unnoticed.
    TOrviBancoSafra& Layout() { return dynamic_cast<TOrviBancoSafra&>(b.Banco().BancoClass()); }
    // Titles fall due on 10 March 2027; the fine and write-off columns expected below are counted
    // from that day.
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "1", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(TOrviLayoutRemessa layout, int numero = 5) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // Declared before b, so the clock is in place when b is built and is removed only after b is
    // gone.
    RelogioFixo relogio;
    TOrviBoleto b;
};

// The expected digits follow modulo 11 with weights 2 to 9 from the right, then 2 again. For 12345
// the sum is 10+12+12+10+6 = 50, remainder 6, and 11-6 = 5. For 123456789 the ninth digit is back
// at weight 2: the sum is 202, remainder 4, digit 7.
TEST_F(Safra, CheckDigitPrintedFieldsAndBarCode) {
    const std::pair<const char*, const char*> casos[] = {
        {"12345", "5"}, {"123456789", "7"}, {"4", "3"}};
    for (const auto& [nosso, digito] : casos) {
        // Each pass adds another title, so the one for 12345 stays at index 0, where the printed
        // fields are checked afterwards.
        TOrviTitulo& t = Novo("NF-1", nosso, "100,00");
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), digito) << nosso;
        CodigoDeBarras(b, t, std::string("Safra ") + nosso);
    }
    // Remainders 0 and 1: "1" and "0".
    const std::pair<const char*, const char*> restos[] = {{"14", "1"}, {"6", "0"}};
    // 14 sums to 8+3 = 11 and 6 to 12. Subtracting their remainders from 11 would give 11 and 10,
    // which do not fit one digit, hence the two fixed results.
    for (const auto& [nosso, digito] : restos) {
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(Novo("NF-2", nosso, "1,00")), digito) << nosso;
    }
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "000012345");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "000012345");
    // Agency 1234 is padded to five digits; account and digit are joined to 4567890 and padded to
    // nine.
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "01234 / 004567890");
    const std::string barras = b.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(barras.substr(0, 4), "4229");
    // The free field must fill the last 25 places exactly: 1+5+8+1+9+1.
    EXPECT_EQ(barras.substr(19), "7" "01234" "00456789" "0" "000012345" "2");
}

TEST_F(Safra, Remessa240) {
    TOrviTitulo& t1 = Novo("NF-1", "12345", "150,00");
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.SetDiasDeProtesto(5);
    t1.SetTipoDiasProtesto(diUteis);
    t1.Instrucao1() = "06";
    t1.PercentualMulta = 2;
    t1.Mensagem() = {"Primeira linha"};
    TOrviTitulo& t2 = Novo("NF-2", "12346", "2500,75");
    t2.ValorMoraJuros = 0;
    std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 10u);
    const char* letras = "PQRPQR";
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Campo(l[i + 2], 9, 6), "0000" + std::to_string(i + 1) + letras[i]) << i;
    EXPECT_EQ(Campo(l[0], 164, 8), "08701600");
    EXPECT_EQ(Campo(l[1], 14, 3), "045");
    EXPECT_EQ(Campo(l[2], 18, 19), "01234" "5" "000000456789" "0");
    EXPECT_EQ(Campo(l[2], 58, 5), "12112");
    EXPECT_EQ(Campo(l[2], 107, 2), "02");
    EXPECT_EQ(Campo(l[2], 118, 24), "3" "00000000" "000000000000000");
    // Code 2 with 05 days: the working-day protest set on the title decides the column, not its
    // instruction.
    EXPECT_EQ(Campo(l[2], 221, 4), "205 ") << "diUteis replaces instruction 06";
    EXPECT_EQ(Campo(l[5], 221, 4), "300 ") << "no protest: instruction 3";
    // The test sets no fine date, and the file carries the day after the due date; 2% is written
    // with two decimals as 200.
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "000000000000200");
    EXPECT_EQ(Campo(l[4], 100, 14), "Primeira linha");
    EXPECT_EQ(Campo(l[3], 154, 16), "0000000000000000");
    EXPECT_EQ(Campo(l[3], 210, 12), "422000012345");
    // The batch counts its own header and trailer, so six segments make 8 records; then come 2
    // titles and 150,00 + 2500,75 = 2650,75 in cents.
    EXPECT_EQ(Campo(l[8], 18, 29), "000008" "000002" "00000000000265075");
    EXPECT_EQ(Campo(l[9], 18, 12), "000001000010");
    ExpectGolden(arquivo, "safra_remessa240.rem");
    EXPECT_EQ(t1.Instrucao1(), "06") << "the title keeps its instruction";

    // A write-off alone is segment P; the next file counts from its header.
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    l = Linhas(Gerar(c240));
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(Campo(l[5], 9, 6), "00004P");
    EXPECT_EQ(Campo(l[6], 18, 6), "000006");

    // The lower-case species must stop the writing with this exact message; a file that comes out
    // at all fails the test.
    t2.EspecieDoc = "dm";
    try {
        Gerar(c240);
        ADD_FAILURE() << "species dm was written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Espécie de documento informada incorretamente!");
    }
}

TEST_F(Safra, Remessa400CountsEachRemittance) {
    TOrviTitulo& t1 = Novo("NF-1", "12345", "10,00");
    t1.PercentualMulta = 2;
    t1.DataMulta = EncodeDate(2027, 3, 11);
    t1.Instrucao2() = "16";
    t1.Instrucao3() = "2";
    // 30 days after the due date, written as 030 at column 382. The third title's date lies before
    // its due date and gives 000, not a negative count.
    t1.DataBaixa = EncodeDate(2027, 4, 9);
    TOrviTitulo& t2 = Novo("NF-2", "12346", "20,50");
    t2.EspecieDoc = "A";
    t2.ValorAbatimento = Money("1,00");
    TOrviTitulo& t3 = Novo("NF-3", "12347", "0,01");
    t3.DataBaixa = EncodeDate(2027, 3, 1);
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 27, 14), "01234004567890");
    EXPECT_EQ(Campo(l[0], 77, 14), "422BANCO SAFRA");
    EXPECT_EQ(Campo(l[0], 392, 3), "005");
    EXPECT_EQ(Campo(l[1], 106, 5), "02101");
    // The 16 of the second instruction gives way to 10, and the third one's value 2 goes out as
    // the 02 at column 106.
    EXPECT_EQ(Campo(l[1], 157, 4), "0010") << "a third instruction forces 10";
    EXPECT_EQ(Campo(l[1], 206, 13), "110327" "0200" "000");
    EXPECT_EQ(Campo(l[1], 382, 3), "030");
    EXPECT_EQ(Campo(l[2], 148, 2), " A");
    // Without a fine the 13 columns hold the rebate alone, 1,00 as 100. With a fine they are
    // shared by its date, its percentage and three digits of rebate, as on the first title.
    EXPECT_EQ(Campo(l[2], 206, 13), "0000000000100");
    EXPECT_EQ(Campo(l[3], 382, 3), "000");
    // Three titles, 10,00 + 20,50 + 0,01 = 30,51 in cents, the remittance number and the fifth
    // line's sequence.
    EXPECT_EQ(Campo(l[4], 369, 32), "00000003" "000000000003051" "005" "000005");
    ExpectGolden(arquivo, "safra_remessa400.rem");

    // A second remittance starts again from zero.
    b.ListadeBoletos().Delete(2);
    b.ListadeBoletos().Delete(1);
    EXPECT_EQ(Campo(Linhas(Gerar(c400, 6)).back(), 369, 26), "00000001" "000000000001000" "006");
    EXPECT_THROW(Gerar(c400, 1234), EOrviBoleto) << "a remittance number of 4 digits";
}


// Only the bank number varies, so the same lines serve as a good file and as another bank's.
// Columns 27-40 hold the payee code of SetUp padded to 14 digits. Both details carry reason 028,
// but only the first has the refusal occurrence 03; the second has zeros for dates.
std::vector<std::string> Retorno400(const char* banco) {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000123456789").at(47, "PADARIA ESTRELA LTDA").at(77, banco)
            .at(95, "181226").at(392, "007").at(395, "000001"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(18, "01234").at(23, "004567890").at(38, "NF-1")
            .at(63, "000012345").at(105, "028").at(108, "1").at(109, "03").at(111, "161226").at(117, "NF-1")
            .at(147, "100327").at(153, "0000000010000").at(174, "01").at(254, "0000000009950").at(296, "170127")
            .at(395, "000002"),
        Linha(400).at(1, "102").at(63, "000012346").at(105, "028").at(109, "06").at(147, "000000").at(296, "000000")
            .at(395, "000003"),
        Linha(400).at(1, "9").at(395, "000004"),
    }));
}

TEST_F(Safra, Retorno400) {
    const auto linhas = Retorno400("422");
    Layout().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "000012345");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(*t.MotivoRejeicaoComando.begin(), "028");
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.ValorRecebido, Money("99,50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.MotivoRejeicaoComando.size(), 0u) << "only a refused entry carries its reason";
    // Dates of zeros are read as no date, not as an error.
    EXPECT_EQ(u.Vencimento(), 0);
    EXPECT_EQ(u.DataCredito, 0);
    EXPECT_EQ(b.NumeroArquivo, 7);
    // The header has the name in capitals; the payee keeps its own because LeCedenteRetorno is
    // off.
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");

    b.Cedente().CodigoCedente = "999";
    try {
        Layout().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
        ADD_FAILURE() << "another company's file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Código da Empresa do arquivo inválido");
    }
    b.NomeArqRetorno = "r.ret";
    const auto outro = Retorno400("237");
    // The payee code is still 999 here, yet the message is about the bank: the bank is checked
    // before the company.
    try {
        Layout().LerRetorno400(TLinhasRetorno(outro.begin(), outro.end()));
        ADD_FAILURE() << "a Bradesco file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do Banco Safra");
    }
}

// One title as a T and U pair, followed by a T line with 2 at position 8, which must not become a
// second title.
TEST_F(Safra, Retorno240) {
    const auto linhas = Linhas(Arquivo({
        Linha(240).at(1, "42200000").at(18, "211222333000181").at(33, "000001234").at(53, "01234")
            .at(59, "000000456789").at(71, "0").at(73, "PADARIA ESTRELA LTDA").at(143, "2").at(144, "18122026")
            .at(158, "000007"),
        Linha(240).at(1, "42200011R01"),
        Linha(240).at(1, "4220001300001T 03").at(38, "000012345").at(58, "1").at(59, "NF-1").at(74, "15012027")
            .at(82, "000000000015000").at(106, "NF-1").at(214, "2800  "),
        Linha(240).at(1, "4220001300002U 03").at(78, "000000000015000").at(93, "000000000014750")
            .at(138, "00000000").at(146, "17012027"),
        Linha(240).at(1, "4220001200003T 06").at(38, "000099999"),
        Linha(240).at(1, "42200015"),
        Linha(240).at(1, "42299999"),
    }));
    b.LayoutRemessa = c240;
    Layout().LerRetorno240(TLinhasRetorno(linhas.begin(), linhas.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 1) << "a line whose position 8 is not 3 is skipped";
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "000012345");
    // The field 2800 is cut in pairs, 28 and 00, each widened to three digits; the blanks after
    // them add nothing. Their order in the file is kept, so 028 comes before 000.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO");
    EXPECT_EQ(*++t.DescricaoMotivoRejeicaoComando.begin(), "000 - Outros Motivos");
    EXPECT_EQ(t.DataOcorrencia, 0);
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    EXPECT_EQ(b.Cedente().Convenio, "1234567") << "the payee is not taken without LeCedenteRetorno";
    b.LeCedenteRetorno = true;
    Layout().LerRetorno240(TLinhasRetorno(linhas.begin(), linhas.end()));
    // The header's 000001234 loses its leading zeros.
    EXPECT_EQ(b.Cedente().Convenio, "1234");
}

TEST_F(Safra, OccurrenceAndReasonTables) {
    TOrviBancoSafra& l = Layout();
    EXPECT_EQ(l.CodOcorrenciaToTipo(77), toRetornoRecebimentoInstrucaoAlterarJuros);
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    // The way back is not symmetric: 99 becomes the catch-all kind, whose description is that of
    // code 02.
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-ENTRADA CONFIRMADA");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoDebitoDiretoNaoAutorizado), "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(16), toRemessaCobrarJurosMora);
    const std::pair<int, const char*> motivos[] = {
        {7, "007-CEP NÃO CORRESPONDE UF"},
        {12, "012-CEP DE CIDADE INEXISTENTE"},
        {13, "013 - CEP FORA DE FAIXA DA CIDADE"},
        {2, "002-REJEIÇÃO (MOTIVO 002)"},
        {30, "030 - REJEIÇÃO (MOTIVO 030)"},
        {100, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
        {115, "115 - Outros Motivos"},
        {0, "000 - Outros Motivos"},
    };
    // Texts are compared whole, with the separator, which is a bare hyphen for some codes and a
    // spaced one for others.
    for (const auto& [codigo, texto] : motivos)
        EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo), texto) << codigo;
    // For an occurrence other than a refusal the same reason code gives an empty text.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 7), "");
    EXPECT_NE(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 50).find("\"01\""), std::string::npos);
}

}  // namespace
}  // namespace boleto
