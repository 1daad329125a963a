// Citibank: nosso número digit, free field, printed fields and the CNAB 240
// remittance of segments P and Q with counts kept per batch; no CNAB 400.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/citibank/bancocitibank.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Puts a TOrviBoleto set up for Citibank through its number and bar code rules, then through a
// CNAB 240 file. SetUp fixes the bank and the payee, Novo adds titles to that one component, and
// Gerar writes the titles held so far as remittance 5, so two calls can be compared byte by byte.
// Columns are checked one at a time before the whole file is held against a golden copy. The payee
// is shared by all titles of a test, so a change to its account or digits also affects the titles
// added earlier.
class CitiBank : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobCitiBank);
        Conta c;
        c.agencia = "0001";
        c.agenciaDigito = "";
        c.conta = "0123456789";
        c.contaDigito = "";
        c.codigoCedente = "CITI0001";
        Beneficiario(b, c);
        b.Cedente().Modalidade = "1";
    }
    TOrviTitulo& Novo(const char* nosso, const char* valor) {
        return Titulo(b, "100", "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(TOrviLayoutRemessa layout = c240) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        return out.str();
    }
    // Declared before the component so that the clock is in place when b is built and outlives it;
    // the 19122026 expected in the batch header depends on a fixed day.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(CitiBank, CheckDigitPrintedFieldsAndBarCode) {
    struct Caso {
        const char* nosso;
        const char* digito;
    };
    // 123: 3·2 + 2·3 + 1·4 = 16, remainder 5; remainder 1 and 0 give "0".
    const Caso casos[] = {{"123", "6"}, {"6", "0"}, {"14", "0"}, {"1", "9"}};
    for (const Caso& c : casos) {
        TOrviTitulo& t = Novo(c.nosso, "100,00");
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito) << c.nosso;
        CodigoDeBarras(b, t, std::string("Citibank 100/") + c.nosso);
    }
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "00000000123-6");
    // The account is padded to 12 digits and the agency to 5; an empty digit leaves out its dash
    // as well.
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "00001/000123456789");
    b.Cedente().AgenciaDigito = "5";
    b.Cedente().ContaDigito = "3";
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "00001-5/000123456789-3");
    // With the digit, the padded account reads 0001234567893. Nine digits from the second one give
    // 001234567, so the final 8, 9 and 3 do not reach the bar code.
    const std::string barras = CodigoDeBarras(b, t, "Citibank com dígito da conta");
    EXPECT_EQ(barras.substr(0, 4), "7459");
    // "3", carteira, account and digit from their second digit (9), nosso número and digit.
    EXPECT_EQ(barras.substr(19), "3" "100" "001234567" "000000001236");

    // Kept for the end of the test, because emptying the account spoils the bar code of the titles
    // above too.
    TOrviTitulo& curta = Novo("7", "1,00");
    b.Cedente().SetConta("");
    b.Cedente().ContaDigito = "";
    EXPECT_THROW(b.Banco().MontarCodigoBarras(curta), EOrviBoleto) << "an account that does not fill the free field";
}

TEST_F(CitiBank, Remessa240) {
    TOrviTitulo& t1 = Novo("123", "100,00");
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.EspecieDoc = "dm";
    t1.ValorMoraJuros = 0.33;
    Avalista(t1);
    // t1 is still read after this second title is added, so the list must not move the titles it
    // already holds.
    TOrviTitulo& t2 = Novo("124", "50,50");
    t2.NumeroDocumento = "NF-2";
    t2.EspecieDoc = "NP";
    t2.ValorDesconto = Money("5,00");
    t2.DataBaixa = EncodeDate(2027, 4, 10);
    t2.OcorrenciaOriginal.Tipo = toRemessaConcederDesconto;
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(Campo(l[0], 18, 15), "211222333000181");
    EXPECT_EQ(Campo(l[0], 33, 40), "CITI0001            00000 000123456789  ");
    EXPECT_EQ(Campo(l[0], 164, 8), "04001600");
    EXPECT_EQ(Campo(l[1], 14, 3), "030");
    EXPECT_EQ(Campo(l[1], 184, 24), "00000000" "19122026" "00000000");
    struct Esperado {
        std::size_t linha;
        const char* inicio;  // bank, batch, type, counter, segment, blank, movement
    };
    // The counter runs on across titles, 1 to 4, and does not restart at the second P. Movement 07
    // comes from the discount occurrence set on t2, and its Q repeats it.
    const Esperado segmentos[] = {{2, "7450001300001P 01"}, {3, "7450001300002Q 01"},
                                  {4, "7450001300003P 07"}, {5, "7450001300004Q 07"}};
    for (const Esperado& e : segmentos) EXPECT_EQ(Campo(l[e.linha], 1, 17), e.inicio) << e.linha;
    EXPECT_EQ(Campo(l[2], 38, 12), "000000001236");
    EXPECT_EQ(Campo(l[2], 58, 5), "11 22");
    EXPECT_EQ(Campo(l[2], 107, 2), "03");
    EXPECT_EQ(Campo(l[4], 107, 2), "99");
    EXPECT_EQ(Campo(l[2], 127, 15), "000000000000033");
    // March 10 to March 15 gives the 05 between the two codes of 1052.
    EXPECT_EQ(Campo(l[2], 221, 4), "1052");   // protest in 5 days, no write-off date
    EXPECT_EQ(Campo(l[4], 221, 4), "3001");   // no protest, write-off after the due date
    // The test sets just the discount amount; the date written beside it is the due date.
    EXPECT_EQ(Campo(l[4], 143, 23), "10032027" "000000000000500");
    EXPECT_EQ(Campo(l[3], 154, 16), "2012345678000195");
    EXPECT_EQ(Campo(l[3], 74, 40), "Rua das Flores, 10                      ");
    EXPECT_EQ(Campo(l[5], 154, 16), "0000000000000000");  // no guarantor
    // Six records are the batch header, four segments and this trailer; two titles add up to
    // 100,00 + 50,50, written as 15050 cents. The file trailer below counts all eight lines.
    EXPECT_EQ(Campo(l[6], 1, 46), "74500015         000006000002" "00000000000015050");
    EXPECT_EQ(Campo(l[7], 1, 35), "74599999         000001000008000000");
    ExpectGolden(arquivo, "citibank_remessa240.rem");
    EXPECT_EQ(Gerar(), arquivo) << "a second file of the same titles counts again from the header";
    EXPECT_EQ(t1.NossoNumero(), "00000000123");

    try {
        Gerar(c400);
        ADD_FAILURE() << "a CNAB 400 file was written";
    } catch (const EOrviBoleto&) {
    }
}

TEST_F(CitiBank, RefusesWhatHasNoPlaceInTheRecord) {
    TOrviTitulo& t = Novo("123", "100,00");
    // July 1 is 113 days after March 10, too many for the two-digit field. The file is refused
    // with the title's document number and the value, not written with a shortened count.
    t.SetDataProtesto(EncodeDate(2027, 7, 1));
    try {
        Gerar();
        ADD_FAILURE() << "written";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Título NF-1, dias de protesto: o valor 113 não cabe em 2 posições");
    }
}

}  // namespace
}  // namespace boleto
