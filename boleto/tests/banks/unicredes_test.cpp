// Unicred ES (136): the digit over the number alone, its protest and
// negativation codes and pledged flag, the CNAB 240 headers (the 944 switch)
// and segments on Unicred RS's frame, the CNAB 400 detail; titles unchanged.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/unicredes/bancounicredes.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// GoogleTest builds a new fixture for each test, so the layout versions, state or company code
// that one test changes do not reach the next. The tests fill the boleto through Novo, produce
// text with Gerar and compare fixed columns, or feed built lines to LerRetorno and look at the
// resulting list.
class UnicredES : public ::testing::Test {
protected:
    // The company code 987654 and the account 12345-6 differ, so a column check can tell which one
    // was written: the CNAB 240 file header carries the first, the batch header the second.
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobUnicredES);
        Conta c;
        c.agencia = "0101";
        c.conta = "12345";
        c.contaDigito = "6";
        c.codigoCedente = "987654";
        Beneficiario(b, c);
    }
    // Gives access to the methods called on the concrete bank class. The cast is to a reference,
    // so if SetTipoCobranca had selected another class it would throw std::bad_cast instead of
    // returning null.
    TOrviBancoUnicredES& Layout() { return dynamic_cast<TOrviBancoUnicredES&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "1", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    // Sets the layout on the shared boleto and leaves it there, so later calls that depend on
    // LayoutRemessa see the last one generated. The titles stay in the list, which lets a test
    // call this twice and compare the two texts.
    std::string Gerar(TOrviLayoutRemessa layout, int numero = 5) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // Declared before the boleto, so it is constructed first and destroyed last. Keep this order:
    // the boleto then lives entirely within its lifetime.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(UnicredES, DigitCodesAndPledgedFlag) {
    TOrviTitulo& t = Novo("NF-1", "123", "150,00");
    EXPECT_EQ(b.Banco().BancoClass().MontarCampoCalculoDigito(t), "0000000123");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000000123-" + b.Banco().BancoClass().CalcularDigitoVerificador(t));
    // Modulo 11 over the number alone, weights from 2 upward starting at the right: 3x2 + 2x3 +
    // 1x4 = 16, 16 mod 11 = 5, and 11 - 5 = 6.
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "6");
    const std::string barras = CodigoDeBarras(b, t, "UnicredES 123");
    EXPECT_EQ(barras.substr(0, 3), "136");
    // The free field is the last 25 of the 44 positions: agency (4), account with its digit (10),
    // number (10) and the number's digit (1). Account 12345 and digit 6 are joined before padding,
    // giving 0000123456.
    EXPECT_EQ(barras.substr(19), "0101" "0000123456" "0000000123" "6");
    // Two kinds share the code 0, so the code cannot be turned back into a single kind.
    const std::pair<TOrviCodigoNegativacao, const char*> codigos[] = {
        {cnNenhum, "0"}, {cnProtestarCorrido, "1"}, {cnProtestarUteis, "2"}, {cnNaoProtestar, "3"},
        {cnNegativar, "4"}, {cnNegativarUteis, "5"}, {cnNaoNegativar, "6"}, {cnCancelamento, "0"}};
    for (const auto& [c, codigo] : codigos) {
        t.CodigoNegativacao = c;
        EXPECT_EQ(b.Banco().BancoClass().DefineCodigoNegativacao(t), codigo) << static_cast<int>(c);
    }
    // The three checks build on one another: the title stays pledged throughout, species CC then
    // turns S into N, and file version 87 blanks the column for that same title. The version must
    // come last because it stays set on the bank.
    t.CaracTitulo = tcCaucionada;
    EXPECT_EQ(Layout().DefineCaucionada(t), "S");
    t.EspecieDoc = "CC";
    EXPECT_EQ(Layout().DefineCaucionada(t), "N");
    b.Banco().SetLayoutVersaoArquivo(87);
    EXPECT_EQ(Layout().DefineCaucionada(t), " ");
}

TEST_F(UnicredES, Remessa240) {
    // The payee's state decides how the document number is written in segment P; the check on
    // columns 63 to 77 below depends on this line.
    b.Cedente().UF = "SC";
    TOrviTitulo& t1 = Novo("NF-000000123", "123", "150,00");
    t1.CodigoNegativacao = cnProtestarCorrido;
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.SetDiasDeProtesto(5);
    t1.PercentualMulta = 2;
    // With a fixed-value fine code the percentage is turned into an amount of the title's value.
    // The second title sets no fine code and is still expected to show code 1 with an amount.
    t1.CodigoMulta = cmValorFixo;
    t1.CaracTitulo = tcCaucionada;
    TOrviTitulo& t2 = Novo("NF-2", "124", "33,33");
    t2.CodigoNegativacao = cnNaoNegativar;
    t2.PercentualMulta = 1;
    std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    auto l = Linhas(arquivo);
    // File header, batch header, three segments for each of the two titles, batch trailer and file
    // trailer: 2 + 6 + 2 = 10.
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(Campo(l[0], 53, 20), "00101" "5" "00000000987654");
    EXPECT_EQ(Campo(l[0], 103, 30), "UNICRED DO BRASIL             ");
    EXPECT_EQ(Campo(l[0], 164, 28), "085" "00000" "000" "REMESSA-PRODUCAO ");
    EXPECT_EQ(Campo(l[1], 14, 3), "044");
    // The same place in the batch header holds the account, 13 digits and its digit, where the
    // file header holds the 14-digit company code.
    EXPECT_EQ(Campo(l[1], 54, 20), "00101" "5" "0000000012345" "6");
    EXPECT_EQ(Campo(l[1], 200, 10), "0000000000");
    // The sequence runs on across titles, 00001 to 00006, and does not restart at the second
    // title.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Campo(l[i + 2], 9, 5), "0000" + std::to_string(i + 1));
    // NF-000000123 has 12 characters; the first 10 are NF-0000001, and five blanks on the left
    // fill the 15 columns.
    EXPECT_EQ(Campo(l[2], 63, 15), "     NF-0000001") << "a payee in SC: the first 10, right-aligned";
    EXPECT_EQ(Campo(l[2], 107, 3), "NSN");
    // Code 1 for protest in calendar days, followed by the two-digit day count 05. The second
    // title has code 6 and no days, hence 600 further down.
    EXPECT_EQ(Campo(l[2], 221, 3), "105");
    // 150,00 x 2% = 3,00, written as 300 cents in 15 columns.
    EXPECT_EQ(Campo(l[4], 66, 24), "1" "        " "000000000000300") << "2% of 150,00";
    // 33,33 x 1% = 0,3333, which leaves 33 cents.
    EXPECT_EQ(Campo(l[7], 66, 24), "1" "        " "000000000000033") << "1% of 33,33 truncated";
    EXPECT_EQ(Campo(l[5], 221, 3), "600");
    // The batch counts its own header and trailer as well as the six segments: 1 + 6 + 1 = 8. The
    // file trailer adds the two file records and reaches 10.
    EXPECT_EQ(Campo(l[8], 18, 6), "000008");
    EXPECT_EQ(Campo(l[9], 24, 6), "000010");
    ExpectGolden(arquivo, "unicredes_remessa240.rem");
    EXPECT_EQ(t1.NumeroDocumento, "NF-000000123") << "the title keeps its document number";
    // Generating must leave the titles and the bank as they were; anything shortened or converted
    // in place would show up as a difference in this second text.
    EXPECT_EQ(Gerar(c240), arquivo);

    // The 944 switch: the short name and batch version 044; the name stays.
    b.Banco().SetLayoutVersaoLote(944);
    l = Linhas(Gerar(c240));
    EXPECT_EQ(Campo(l[0], 103, 30), "UNICRED                       ");
    EXPECT_EQ(Campo(l[1], 14, 3), "044");
    EXPECT_EQ(Campo(Linhas(Gerar(c400))[0], 77, 18), "136UNICRED        ");
    EXPECT_EQ(b.Banco().Nome(), "UNICRED DO BRASIL");

    // Protest or negativation without days.
    t1.SetDiasDeProtesto(0);
    try {
        Gerar(c240);
        ADD_FAILURE() << "written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Informar a propriedade DiasDeProtesto !");
    }
    // The first title is made valid again, otherwise its protest error could hide the negativation
    // error expected from the second.
    t1.SetDiasDeProtesto(5);
    t2.CodigoNegativacao = cnNegativar;
    try {
        Gerar(c240);
        ADD_FAILURE() << "written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Informar a propriedade DiasDeNegativacao !");
    }
}

TEST_F(UnicredES, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "123", "150,00");
    t1.PercentualMulta = 2;
    // The fixed-value flag is set together with a percentage code. The detail is expected to show
    // fine type 1 with 0000000200, while the title itself must still hold cmPercentual afterwards.
    t1.MultaValorFixo = true;
    t1.CodigoMulta = cmPercentual;
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.SetDiasDeProtesto(5);
    t1.CodigoNegativacao = cnProtestarUteis;
    t1.ValorAbatimento = Money("5,00");
    // The discount dates of the two titles sit on either side of a limit: 31/12/1999 counts as no
    // date and is written as 000000, while 01/01/2000 is written as 010100.
    t1.DataDesconto = EncodeDate(1999, 12, 31);
    t1.Mensagem() = {"um", "dois"};
    TOrviTitulo& t2 = Novo("NF-2", "124", "20,00");
    t2.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
    t2.ValorAbatimento = Money("5,00");
    t2.DataDesconto = EncodeDate(2000, 1, 1);
    t2.ValorMoraJuros = 0.1;
    t2.CodigoMoraJuros = cjValorMensal;
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    // File header, two details and trailer. The two messages of the first title add no line.
    ASSERT_EQ(l.size(), 4u) << "no message record";
    // The name has 15 columns, so UNICRED DO BRASIL loses its last two letters.
    EXPECT_EQ(Campo(l[0], 77, 18), "136UNICRED DO BRAS");
    EXPECT_EQ(Campo(l[1], 1, 37), "1" "00101" "5" "000000012345" "6" "0" "001" "0000000000000");
    EXPECT_EQ(Campo(l[1], 63, 5), "13600");
    // The occurrence code closes this stretch, in columns 109 and 110. Column 105 is 5 for this
    // title, which sets no interest, and 3 for the second, which has a monthly amount.
    EXPECT_EQ(Campo(l[1], 93, 18), "0" "1" "0000000200" "5" "N" "N" " " "01");
    EXPECT_EQ(Campo(l[1], 111, 10), "NF-1      ");
    // Code 2 for protest in working days, written as 02, then 05 days. The second title asks for
    // no protest and gets 0300.
    EXPECT_EQ(Campo(l[1], 157, 4), "0205");
    EXPECT_EQ(Campo(l[1], 174, 6), "000000");
    EXPECT_EQ(Campo(l[1], 193, 11), "0000000123" "6");
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000") << "the CEP's 8 digits, not its first 8 characters";
    EXPECT_EQ(Campo(l[1], 206, 13), "0000000000000") << "a rebate only with code 04";
    EXPECT_EQ(Campo(l[2], 105, 1), "3");
    EXPECT_EQ(Campo(l[2], 109, 2), "04");
    EXPECT_EQ(Campo(l[2], 157, 4), "0300");
    EXPECT_EQ(Campo(l[2], 174, 6), "010100");
    // Both titles carry a rebate of 5,00, but only this one has the grant-rebate occurrence, so
    // only here do the 500 cents appear.
    EXPECT_EQ(Campo(l[2], 206, 13), "0000000000500");
    ExpectGolden(arquivo, "unicredes_remessa400.rem");
    EXPECT_EQ(t1.CodigoMulta, cmPercentual) << "the title keeps its fine code";
    EXPECT_EQ(Gerar(c400), arquivo);
}

TEST_F(UnicredES, CodeTables) {
    TOrviBancoUnicredES& l = Layout();
    // The three answers of the complement codes.
    EXPECT_EQ(l.CodComplementoMovimento("00"), "00 - Sem Complemento a informar");
    // A single character is not padded to 00, and codes without a row, such as C2 and 171, give an
    // empty text rather than a generic one.
    EXPECT_EQ(l.CodComplementoMovimento("0"), "");
    EXPECT_EQ(l.CodComplementoMovimento("C2"), "");
    EXPECT_EQ(l.CodComplementoMovimento("37"), "37 - Código para Protesto Inválido; (Protesto via SGR, não é CRA)");
    // Some texts use an en dash and others a hyphen. The comparison is exact, so making the
    // separators uniform in the table would break these checks.
    EXPECT_EQ(l.CodComplementoMovimento("27"), "27 \u2013 Complemento (motivo 27)");
    EXPECT_EQ(l.CodComplementoMovimento("120"), "120 - Complemento (motivo 120)");
    EXPECT_EQ(l.CodComplementoMovimento("171"), "");
    EXPECT_EQ(l.CodComplementoMovimento("C0"), "C0 \u2013 Sistema Intermitente \u2013 Entre em contato com sua Cooperativa");
    EXPECT_EQ(l.CodComplementoMovimento("E24"), "E24 - Complemento (motivo E24)");
    EXPECT_EQ(TOrviBancoUnicredES::CodigoLiquidacaoDescricao(333), "333 Pix");
    EXPECT_EQ(TOrviBancoUnicredES::CodigoLiquidacaoDescricao(1), "");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 9), "09 \u2013 Protestar");
    // Unlike the complement codes, a rejection reason without a row still gets a text, with the
    // number padded to two digits.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 3), "03 \u2013 Evento Não Mapeado");
    // The occurrence tables depend on LayoutRemessa: the same kind has code 22 in CNAB 400, but
    // falls back to 01 in CNAB 240, where it has no row.
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRemessaAlterarSeuNumero), "22-Alteração do seu número");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-Liquidação Normal");
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaAlterarSeuNumero), "01");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRemessaAlterarSeuNumero), "") << "a kind without a row has no text";
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(26), toRemessaProtestoAutomatico);
}

// Builds a CNAB 400 return with two details; the first argument of at is the column, counted from
// 1. The amounts agree with each other: 150,00 paid less 2,50 in column 182 leaves the 147,50 in
// column 306. The second detail has a zero due date and few fields filled.
std::vector<std::string> RetornoES400() {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(47, "PADARIA ESTRELA LTDA").at(77, "136").at(95, "181226")
            .at(101, "0000017").at(108, "00000000987654"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(18, "0101").at(22, "5").at(23, "00012345").at(31, "6")
            .at(46, "00000000000001236").at(109, "06").at(111, "160127").at(117, "NF-1").at(147, "150127")
            .at(153, "0000000015000").at(166, "1360101").at(176, "170127").at(182, "0000250")
            .at(254, "0000000015000").at(280, "NF-1").at(306, "0000000014750").at(319, "01  C0  ").at(327, "06"),
        Linha(400).at(1, "102").at(46, "00000000000001247").at(109, "03").at(147, "000000").at(327, "02"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(UnicredES, Retorno400) {
    b.LayoutRemessa = c400;
    b.NomeArqRetorno = "es.ret";
    {
        std::istringstream in(Arquivo(RetornoES400()));
        b.LerRetorno(&in);
    }
    // The reader must leave the bank's own number width in place, or remittances generated after a
    // read would pad numbers differently.
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 10);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00000000000000123") << "16 characters (no digit) without LerNossoNumeroCompleto";
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // Columns 319 to 326 hold four two-character reasons: 01, blank, C0, blank. All four are kept
    // as codes, but only 01 and C0 yield a description.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 4u);
    EXPECT_EQ(t.MotivoRejeicaoComando[1], "00") << "two blanks count as 00";
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 2u) << "no text for 00";
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "01 - Código do Banco Inválido");
    EXPECT_EQ(t.ValorPago, Money("150,00"));
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    EXPECT_EQ(t.Liquidacao.Banco, 136);
    EXPECT_EQ(t.Liquidacao.Agencia, "0101");
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    // The occurrence in this detail is 03; the kind comes from the code 02 in columns 327 and 328.
    EXPECT_EQ(b.ListadeBoletos()[1].OcorrenciaOriginal.Tipo, toRemessaBaixar) << "origin instruction 02";
    EXPECT_EQ(b.ListadeBoletos()[1].Vencimento(), 0);

    // Another company code, without LeCedenteRetorno: refused, the list kept.
    b.Cedente().CodigoCedente = "111";
    std::istringstream in(Arquivo(RetornoES400()));
    try {
        b.LerRetorno(&in);
        ADD_FAILURE() << "read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Código da Empresa do arquivo inválido");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
}

TEST_F(UnicredES, Retorno240) {
    // Common start of the detail records: bank 136, batch 0001 and record type 3, followed by the
    // sequence and the segment letter.
    const std::string c = "13600013";
    std::vector<std::string> linhas = {
        Linha(240).at(1, "13600000").at(18, "211222333000181").at(53, "00101").at(143, "2")
            .at(144, "18122026093015000017"),
        Linha(240).at(1, "13600011T01"),
        Linha(240).at(1, c + "00001T 06").at(39, "0000000000000001236").at(58, "1").at(59, "NF-1")
            .at(74, "15012027").at(82, "000000000015000").at(214, "A5"),
        Linha(240).at(1, c + "00002U 06").at(78, "000000000015000").at(108, "333000000000099")
            .at(138, "16012027").at(146, "17012027"),
        Linha(240).at(1, "13600015"),
        Linha(240).at(1, "13699999"),
    };
    b.LayoutRemessa = c240;
    b.NomeArqRetorno = "es.ret";
    {
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 10);
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    // In CNAB 240 the number keeps all 19 characters, its digit 6 included, whereas the CNAB 400
    // read above drops the digit.
    EXPECT_EQ(t.NossoNumero(), "0000000000000001236");
    // The trailing blanks of the 15-column field are kept, so code that compares this value must
    // allow for them.
    EXPECT_EQ(t.SeuNumero.str(), "NF-1           ");
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "A5 - Título Liquidado");
    EXPECT_EQ(t.CodigoLiquidacao, "333");
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, "333 Pix");
    // The U segment has 333 followed by 000000000099 from column 108. The 333 becomes the
    // settlement code, and none of it may be read as an expense amount.
    EXPECT_EQ(t.ValorOutrasDespesas, Currency()) << "those columns hold the channel";
    // A segment T without its U: refused before anything changes, the width restored.
    linhas.erase(linhas.begin() + 3);
    std::istringstream in(Arquivo(linhas));
    EXPECT_THROW(b.LerRetorno(&in), EOrviBoleto);
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 10);
}

}  // namespace
}  // namespace boleto
