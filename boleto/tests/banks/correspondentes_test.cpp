// The layouts that ride on Banco do Brasil (Pense Bank) and on Bradesco
// (Money Plus, Athena, QI Tech SCD, UY3, Bocom BBM): what each changes.
#include <functional>
#include <sstream>

#include <platform/sys/encoding.h>

#include <gtest/gtest.h>

#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Checks what each correspondent layout changes in the files and texts of the bank it rides on.
// Gerar writes a component's titles to a string and Ler feeds a return text back into one, while
// Erro turns an exception into its message so that it can be compared like any other value. Whole
// remittances are held against golden files, and single columns are picked out where a layout
// departs from its base. Settings such as the layout, its version or the payee stay in the
// component between calls, so the order of steps within a test matters.
std::string Gerar(TOrviBoleto& b, TOrviLayoutRemessa layout, int numero = 9) {
    b.LayoutRemessa = layout;
    std::ostringstream out;
    b.GerarRemessaStream(numero, out);
    return out.str();
}

// The stream ends with this call, so the reader has to take all it needs before LerRetorno
// returns.
void Ler(TOrviBoleto& b, const std::string& texto) {
    std::istringstream in(texto);
    b.LerRetorno(&in);
}

// A call that raises nothing gives "(no error)", which matches no expected message, so a missing
// refusal shows up as a failed comparison.
std::string Erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// Labels count from 1 while the list counts from 0: the first Athena title is "Athena titulo 1".
void RegistrarTodos(TOrviBoleto& b, const std::string& rotulo) {
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i)
        CodigoDeBarras(b, b.ListadeBoletos()[i], rotulo + " titulo " + std::to_string(i + 1));
}

// ---- Pense Bank ----

TEST(PenseBank, PrintedFieldsMoraAndMessages) {
    RelogioFixo relogio;
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobPenseBankAPI);
    Conta conta;
    conta.convenio = "1234";
    Beneficiario(b, conta);
    b.Cedente().Modalidade = "019";
    TOrviTitulo& t = Titulo(b, "17", "NF-4001", "2", "80,00", EncodeDate(2027, 1, 15));
    // The convênio 1234 stands before the number padded to seven digits, 0000002, with zeros in
    // front up to 14. The check digit may be the letter X, so this field cannot be treated as a
    // plain number.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "00012340000002-X");
    EXPECT_EQ(b.Banco().MontarCampoCarteira(t), "17");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234/12345");
    // Mora code "0" is accepted here and refused for Banco do Brasil further down. It stays on the
    // title for both files generated below.
    EXPECT_NO_THROW(t.SetCodigoMora("0"));
    const std::string barras = CodigoDeBarras(b, t, "Pense Bank");
    TOrviBoleto bb;
    bb.Banco().SetTipoCobranca(cobBancoDoBrasil);
    Beneficiario(bb, conta);
    TOrviTitulo& tb = Titulo(bb, "17", "NF-4001", "2", "80,00", EncodeDate(2027, 1, 15));
    EXPECT_EQ(bb.Banco().MontarCodigoBarras(tb), barras);  // the barcode is Banco do Brasil's
    EXPECT_THROW(tb.SetCodigoMora("0"), EOrviBoleto);

    const std::string r400 = Gerar(b, c400);
    ExpectRegistrosCnab(r400, 400);
    ExpectGolden(r400, "pensebank_remessa400.rem");
    // The name has two spellings: one word in 15 columns of the 400 header, two words in 30
    // columns of the 240 header.
    EXPECT_EQ(Campo(Linhas(r400)[0], 80, 15), "PENSEBANK      ");
    const std::string r240 = Gerar(b, c240);
    ExpectRegistrosCnab(r240, 240);
    ExpectGolden(r240, "pensebank_remessa240.rem");
    EXPECT_EQ(Campo(Linhas(r240)[0], 103, 30), "PENSE BANK" + std::string(20, ' '));

    // Emptied after the files are written, since from here on even setting a number on the title
    // is refused.
    b.Cedente().Convenio = "";
    EXPECT_EQ(Erro([&] { t.SetNossoNumero("3"); }), "Pense Bank requer que o Convênio do Cedente seja informado.");
    // The refusal text starts with this name, so it is set before the read. The header handed in
    // carries 237, Bradesco's number.
    b.NomeArqRetorno = "ret.txt";
    EXPECT_EQ(Erro([&] { b.Banco().LerRetorno240({Linha(240).at(1, "237"), Linha(240)}); }),
              "ret.txtnão é um arquivo de retorno do Pense Bank");
}

// ---- Money Plus ----

class MoneyPlus : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobMoneyPlus);
        Beneficiario(b);
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

// Version 3 adds a message line with the payer's address to a title to be
// protested; version 2 writes the guarantor's address in a type 7 line.
TEST_F(MoneyPlus, Version3ProtestLineAndVersion2GuarantorLine) {
    TOrviTitulo& t = Titulo(b, "09", "NF-5101", "7", "300,00", EncodeDate(2027, 3, 10));
    t.SetDataProtesto(EncodeDate(2027, 3, 20));
    t.Mensagem().push_back("Não receber após 30 dias");
    t.Mensagem().push_back("Juros de 1% ao mês");
    Avalista(t);
    // The version stays in force until set again, so it is chosen before each Gerar; the title is
    // the same in both files. Each has five lines, and the fourth is the one compared: type 2
    // under version 3, type 7 under version 2.
    b.Banco().SetLayoutVersaoArquivo(3);
    const std::string v3 = Gerar(b, c400);
    ExpectRegistrosCnab(v3, 400);
    ExpectGolden(v3, "moneyplus_remessa400_versao3.rem");
    b.Banco().SetLayoutVersaoArquivo(2);
    const std::string v2 = Gerar(b, c400);
    ExpectRegistrosCnab(v2, 400);
    ExpectGolden(v2, "moneyplus_remessa400_versao2.rem");
    const auto l3 = Linhas(v3), l2 = Linhas(v2);
    ASSERT_EQ(l3.size(), 5u);
    EXPECT_EQ(Campo(l3[3], 1, 1), "2");
    EXPECT_EQ(Campo(l3[3], 322, 6), "10    ");
    EXPECT_EQ(Campo(l3[3], 350, 30), std::string("NATAL") + std::string(25, ' '));
    ASSERT_EQ(l2.size(), 5u);
    EXPECT_EQ(Campo(l2[3], 1, 1), "7");
    EXPECT_EQ(Campo(l2[3], 47, 8), "59075000");
}

TEST_F(MoneyPlus, RemittancesPrintedCodeAndSpecies) {
    Titulo(b, "09", "NF-5001", "2", "100,00", EncodeDate(2027, 3, 10));
    TOrviTitulo& t2 = Titulo(b, "09", "NF-5002", "3", "200,00", EncodeDate(2027, 3, 11));
    // This title takes the unusual branches: a species in no list, a fine and a guarantor. The
    // first title keeps the plain case for comparison in the same file.
    t2.EspecieDoc = "XX";
    t2.PercentualMulta = 2;
    Avalista(t2);
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t2), "1234 / 12345-6");
    // The digit follows Bradesco's modulus 11 over carteira and number, with weights 2 to 7 from
    // the right: 2·2 + 9·7 = 67, remainder 1, which is written as P.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(b.ListadeBoletos()[0]), "09/00000000002-P");
    const std::string r400 = Gerar(b, c400);
    ExpectRegistrosCnab(r400, 400);
    ExpectGolden(r400, "moneyplus_remessa400.rem");
    const auto l4 = Linhas(r400);
    ASSERT_EQ(l4.size(), 4u);
    EXPECT_EQ(Campo(l4[1], 148, 2), "02");  // version 84 takes the CNAB 240 list
    EXPECT_EQ(Campo(l4[2], 148, 2), "  ");  // a species outside the list under version 84
    EXPECT_EQ(Campo(l4[2], 335, 15), "212345678000195");
    EXPECT_EQ(Campo(l4[1], 327, 8), "59000000");  // digits only: the mask would push the last digit out
    const std::string r240 = Gerar(b, c240);
    ExpectRegistrosCnab(r240, 240);
    ExpectGolden(r240, "moneyplus_remessa240.rem");
    const auto l2 = Linhas(r240);
    ASSERT_EQ(l2.size(), 10u);
    // The first title used counters 1 to 3, so the second starts its P at 4 and reaches R at 6.
    EXPECT_EQ(Campo(l2[5], 9, 6), "00004P");
    EXPECT_EQ(Campo(l2[7], 9, 6), "00006R");
    // The species XX, left blank in the 400 file, becomes 99 here.
    EXPECT_EQ(Campo(l2[5], 107, 2), "99");
    // Eight records are the batch header, three segments for each of the two titles and the
    // trailer itself.
    EXPECT_EQ(Campo(l2[8], 18, 6), "000008");
    // With the bank issuing the boleto, the eleven digits of the number and its check digit go out
    // as twelve zeros. The switch comes after the golden comparisons because it changes the detail
    // lines.
    b.Cedente().ResponEmissao = tbBancoEmite;
    EXPECT_EQ(Campo(Linhas(Gerar(b, c400))[1], 71, 12), "000000000000");
    RegistrarTodos(b, "Money Plus");
}

TEST_F(MoneyPlus, ReturnReasonsAndTables) {
    const std::string h = Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000004567").at(77, "274MONEYPLUS")
                              .at(95, "181226").at(109, "00043").at(395, "000001");
    // Column 109 holds occurrence 03 followed by the date 171226. Column 319 holds the reasons
    // packed two digits each, so 0548 is read as 05 and 48.
    const std::string d = Linha(400).at(1, "102").at(4, "11222333000181").at(22, "009").at(24, "12340012345")
                              .at(71, "00000000002").at(109, "03171226").at(147, "100327").at(153, "0000000010000")
                              .at(319, "0548").at(395, "000002");
    Ler(b, Arquivo({h, d, Linha(400).at(1, "9")}));
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.MotivoRejeicaoComando, (TStringList{"05", "48"}));
    // Descriptions stand at the same index as their codes, so the two lists must grow together.
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "05-Codigo de ocorrencia nao numerico");
    TOrviBancoClass& l = b.Banco().BancoClass();
    // A reason code has a meaning only together with its occurrence. Code 5 has a text under a
    // refused registration, but under a returned cheque it falls back to "Outros Motivos".
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoChequeDevolvido, 5), "05 - Outros Motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDesagendamentoDebitoAutomatico, 83),
              "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 45), "45-Nome do Sacado não informado");
    // An occurrence number with no entry becomes the general type instead of raising an error.
    EXPECT_EQ(l.CodOcorrenciaToTipo(66), toRetornoOutrasOcorrencias);
    // Set before the lookup below, which expects the CNAB 240 wording for this occurrence.
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoAlterarSacadorAvalista),
              "43-Confirmação da Alteração dos Dados do Sacador/Avalista");
}

// ---- Athena, QI Tech SCD, UY3 ----

TEST(Athena, OneDetailLinePerTitleAndItsOwnHeader) {
    RelogioFixo relogio;
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoAthenaBradesco);
    Beneficiario(b);
    // Differs from the fixed day on purpose of the header check: with both dates equal, 191226
    // would not show which one was written.
    b.DataArquivo = EncodeDate(2026, 12, 1);
    TOrviTitulo& t = Titulo(b, "09", "NF-6001", "2", "100,00", EncodeDate(2027, 3, 10));
    // Five messages and a guarantor would call for extra lines in other layouts; here the file
    // still has three: header, detail and trailer.
    t.Mensagem() = {"um", "dois", "tres", "quatro", "cinco"};
    Avalista(t);
    const std::string r = Gerar(b, c400);
    ExpectRegistrosCnab(r, 400);
    ExpectGolden(r, "athena_remessa400.rem");
    const auto l = Linhas(r);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(Campo(l[0], 77, 18), "000ATHENABANCO    ");
    EXPECT_EQ(Campo(l[0], 95, 6), "191226");  // the day of generation, not DataArquivo
    EXPECT_EQ(Campo(l[1], 21, 17), std::string(17, '0'));
    RegistrarTodos(b, "Athena");
}

TEST(QITech, NumberNameReasonsAndReturnBank) {
    RelogioFixo relogio;
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoQITechSCD);
    Beneficiario(b);
    TOrviBancoClass& l = b.Banco().BancoClass();
    // Reasons are passed as text, and their length varies: "110" has three digits where "13" has
    // two. The descriptions carry this bank's name inside the wording.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, std::string("110")), "110-Tarifa reg/pagto QI Tech");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, std::string("13")), "13-Tarifa titulo pago no QI Tech");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, std::string("28")),
              "28-Código de desconto via TeleQI Tech inválido");
    EXPECT_EQ(b.Banco().LocalPagamento(), "Pagável preferencialmente na QI SCD");
    Titulo(b, "09", "NF-7001", "2", "100,00", EncodeDate(2027, 3, 10));
    EXPECT_EQ(CodigoDeBarras(b, b.ListadeBoletos()[0], "QI Tech").substr(0, 3), "329");
    const std::string r = Gerar(b, c400);
    ExpectGolden(r, "qitech_remessa400.rem");
    // The three digits of the bank number and the start of its name share one run of columns, so
    // one comparison covers both.
    EXPECT_EQ(Campo(Linhas(r)[0], 77, 9), "329QI SCD");
    const std::string h = Linha(400).at(1, "02RETORNO01COBRANCA").at(77, "237BRADESCO");
    // Even with LeCedenteRetorno on, a header carrying 237 is refused: this layout takes returns
    // under its own number, not Bradesco's.
    b.LeCedenteRetorno = true;
    EXPECT_THROW(b.Banco().LerRetorno400({h, Linha(400).at(1, "9")}), EOrviBoleto);
}

TEST(UY3, NumberAndName) {
    RelogioFixo relogio;
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoUY3);
    Beneficiario(b);
    Titulo(b, "09", "NF-8001", "2", "100,00", EncodeDate(2027, 3, 10));
    EXPECT_EQ(CodigoDeBarras(b, b.ListadeBoletos()[0], "UY3").substr(0, 3), "457");
    EXPECT_EQ(b.Banco().LocalPagamento(), "Pagar preferencialmente nas agencias do UY3");
    const std::string r = Gerar(b, c400);
    ExpectGolden(r, "uy3_remessa400.rem");
    // The header opens the bank columns with 457, the same number the bar code starts with,
    // followed by the short name.
    EXPECT_EQ(Campo(Linhas(r)[0], 77, 6), "457UY3");
}

// ---- Bocom BBM ----

class BocomBBM : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoBocomBBM);
        Beneficiario(b);
    }
    // Built before b and destroyed after it, so the component works under the fixed clock for its
    // whole life.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(BocomBBM, Cnab400OnlyWithItsOwnHeaderAndDetail) {
    TOrviTitulo& t1 = Titulo(b, "09", "NF-9001", "2", "100,00", EncodeDate(2027, 3, 10));
    // Just the guarantor's name is filled in. That is enough for the type 7 line, and the name
    // also goes in capitals into the file header.
    t1.Sacado().SacadoAvalista.NomeAvalista = "Cessionaria Alfa";
    t1.Mensagem() = {"linha um", "Não receber após o vencimento"};
    Titulo(b, "09", "NF-9002", "3", "150,00", EncodeDate(2027, 3, 11));
    const std::string r = Gerar(b, c400);
    ExpectRegistrosCnab(r, 400);
    ExpectGolden(r, "bocombbm_remessa400.rem");
    const auto l = Linhas(r);
    // The first title has messages and a guarantor and takes three lines; the second has neither
    // and takes one. With header and trailer that makes six, and puts the second title's detail at
    // index 4.
    ASSERT_EQ(l.size(), 6u);  // header, 1, 2, 7, 1, trailer
    EXPECT_EQ(Campo(l[0], 47, 16), "CESSIONARIA ALFA");
    EXPECT_EQ(Campo(l[1], 63, 3), "237");
    // Without a guarantor the 60 columns still have to be filled: 15 zeros for the numeric part
    // and 45 blanks for the text.
    EXPECT_EQ(Campo(l[4], 335, 60), std::string(15, '0') + std::string(45, ' '));
    // Column 2 holds the second message. Capitals apply to the unaccented letters, while ã and ó
    // stay as they are. The expected text is converted because the file has one byte per
    // character: 29 bytes here, against 31 in UTF-8.
    EXPECT_EQ(Campo(l[2], 2, 29), platform::sys::Utf8ToCp1252("NãO RECEBER APóS O VENCIMENTO"));
    EXPECT_EQ(b.Banco().OrientacoesBanco(),
              (TStringList{"Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto."}));
    // Gerar stores c240 in the component before the refusal, so this comes after the 400 file has
    // been written and checked.
    EXPECT_EQ(Erro([&] { Gerar(b, c240); }), "Não permitido para o layout deste banco.");
    RegistrarTodos(b, "Bocom BBM");
}

// The payer CEP goes into a numeric field: its digits, whatever mask it was
// stored with; one that does not fit is refused by name, never cut.
TEST(CepNumerico, MaskedCepWrittenAsDigitsAndATooLongOneRefused) {
    struct Caso {
        const char* nome;
        TOrviTipoCobranca tipo;
        TOrviLayoutRemessa layout;
        std::size_t coluna;
    } casos[] = {{"Money Plus 400", cobMoneyPlus, c400, 327},  {"Bocom BBM 400", cobBancoBocomBBM, c400, 327},
                 {"Bradesco 400", cobBradesco, c400, 327},    {"Bradesco 240", cobBradesco, c240, 129},
                 {"Banco do Brasil 400", cobBancoDoBrasil, c400, 327}, {"Banco do Brasil 240", cobBancoDoBrasil, c240, 129}};
    // A new clock and component for each case, so that no bank setting or title carries over to
    // the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RelogioFixo relogio;
        TOrviBoleto b;
        b.Banco().SetTipoCobranca(c.tipo);
        Beneficiario(b);
        // Banco do Brasil also gets its own Modalidade and carteira 17; the other layouts use
        // carteira 09.
        if (c.tipo == cobBancoDoBrasil) b.Cedente().Modalidade = "019";
        TOrviTitulo& t = Titulo(b, c.tipo == cobBancoDoBrasil ? "17" : "09", "NF-7001", "2", "100,00",
                                EncodeDate(2027, 3, 10));
        t.Sacado().CEP = "59000-120";
        const auto l = Linhas(Gerar(b, c.layout));
        // The payer's address is in the detail at index 1 of a 400 file. In a 240 file it is in
        // segment Q at index 3, after the two headers and segment P.
        EXPECT_EQ(Campo(l[c.layout == c400 ? 1 : 3], c.coluna, 8), "59000120");
        // Nine digits remain once the dash is dropped, one more than the field holds. The message
        // quotes the value as stored, with its dash, so that it can be found in the data.
        t.Sacado().CEP = "59000-1200";
        try {
            Gerar(b, c.layout);
            ADD_FAILURE() << "no error";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), "Título NF-7001, CEP do pagador: o valor \"59000-1200\" não cabe em 8 posições");
        }
    }
}

TEST_F(BocomBBM, ReturnsMustCarry107) {
    // Returns the finished text by value, so nothing refers to the temporary Linha after the
    // lambda ends. The bank number is the one part that varies between the accepted and the
    // refused header.
    auto header = [](const char* banco) {
        return Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000004567").at(77, banco)
            .at(95, "181226").at(395, "000001").s;
    };
    const std::string d = Linha(400).at(1, "102").at(4, "11222333000181").at(22, "009").at(26, "1234")
                              .at(30, "0012345").at(71, "00000000002").at(109, "32171226").at(319, "97")
                              .at(395, "000002");
    Ler(b, Arquivo({header("107"), d, Linha(400).at(1, "9")}));
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.ListadeBoletos()[0].OcorrenciaOriginal.Tipo, toRetornoInstrucaoRejeitada);
    // Accepting a file marked 107 leaves the layout's number at 237, the number the remittance
    // also writes in its detail.
    EXPECT_EQ(b.Banco().Numero(), 237);
    b.NomeArqRetorno = "r.ret";
    EXPECT_EQ(Erro([&] { Ler(b, Arquivo({header("237"), d, Linha(400).at(1, "9")})); }),
              "r.retnão é um arquivo de retorno do BoComBBM");
    EXPECT_EQ(b.Banco().Nome(), "BRADESCO");
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);  // the refused file left the titles read before
    // An empty list is refused with the same message, so the refusal does not depend on what a 240
    // file contains.
    EXPECT_EQ(Erro([&] { b.Banco().LerRetorno240({}); }), "Não permitido para o layout deste banco.");
    TOrviBancoClass& l = b.Banco().BancoClass();
    // An occurrence without a code in this layout gives an empty code and an empty description,
    // not an exception.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloEmSer), "");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTituloEmSer), "");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixadoViaArquivo, std::string("10")),
              "10-Baixa comandada pelo cliente");
    // Reasons may contain letters, which is why they are passed as text. One without an entry
    // keeps its code in front of the general wording.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, std::string("P8")), "P8 - Outros Motivos");
}

}  // namespace
}  // namespace boleto
