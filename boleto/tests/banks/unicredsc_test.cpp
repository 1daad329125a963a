// Unicred SC (issued under 237): the free field, species codes and CNAB 400
// detail on Unicred RS's layout; CNAB 240 refuses a number whose digit has no
// place in segment P.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/unicredsc/bancounicredsc.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Fixture for titles of carteira 9 issued under bank 237. The number has 11 digits here, one more
// than in Unicred RS, which explains both the different free field and the refusal of CNAB 240.
class UnicredSC : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobUnicredSC);
        Conta c;
        c.agencia = "0101";
        c.conta = "12345";
        c.contaDigito = "6";
        c.codigoCedente = "";
        Beneficiario(b, c);
    }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "9", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(TOrviLayoutRemessa layout, int numero = 5) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(UnicredSC, FreeFieldDigitAndSpecies) {
    TOrviTitulo& t = Novo("NF-1", "123", "150,00");
    EXPECT_STREQ(b.Banco().BancoClass().ClassName(), "TOrviBancoUnicredSC");
    EXPECT_EQ(t.NossoNumero(), "00000000123");
    // Carteira 09 takes part in the sum with weight 7: 16 for 123 plus 9x7 = 63 makes 79, 79 mod
    // 11 = 2, and 11 - 2 = 9.
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "9");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "09/00000000123-9");
    const std::string barras = CodigoDeBarras(b, t, "UnicredSC 123");
    EXPECT_EQ(barras.substr(0, 4), "2379");
    // Agency, carteira, number, a 7-digit account without its digit and a closing 0 fill the 25
    // positions. The number's digit is not among them.
    EXPECT_EQ(barras.substr(19), "0101" "09" "00000000123" "0012345" "0");
    t.SetCarteira("109");
    // Position 23 is the carteira: 19 positions before the free field plus 4 for the agency. The
    // string built earlier with carteira 9 serves as the reference.
    EXPECT_EQ(barras.substr(23, 2), b.Banco().MontarCodigoBarras(t).substr(23, 2)) << "109 also gives 09";
    // Blanks around a species are ignored, and an unknown one is passed through unchanged, so its
    // length is the caller's concern.
    const std::pair<const char*, const char*> especies[] = {{" NP ", "02"}, {"REC", "05"}, {"OU", "99"}, {"XX", "XX"}};
    for (const auto& [e, codigo] : especies) {
        t.EspecieDoc = e;
        EXPECT_EQ(b.Banco().BancoClass().DefineEspecieDoc(t), codigo) << e;
    }
}

TEST_F(UnicredSC, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "123", "150,00");
    t1.PercentualMulta = 2.5;
    t1.Mensagem() = {"Não receber após 30 dias", "Segunda linha"};
    Novo("NF-2", "124", "20,00");
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 77, 18), "237BRADESCO       ");
    EXPECT_EQ(Campo(l[1], 21, 17), "00090" "0101" "0012345" "6");
    // The fine of 2,5% is flagged with 2 and written as 0250; the second title has no fine and
    // gets five zeros in the same columns.
    EXPECT_EQ(Campo(l[1], 63, 20), "000" "2" "0250" "00000000123" "9");
    EXPECT_EQ(Campo(l[1], 93, 14), "2            2");
    EXPECT_EQ(Campo(l[1], 148, 3), "01N");
    EXPECT_EQ(Campo(l[1], 174, 6), "000000");
    // The message is cut to 12 characters before the CEP. The accented letter is one byte, E3, so
    // the columns stay aligned, and it stays lower case while the plain letters are raised.
    EXPECT_EQ(Campo(l[1], 315, 20), "N\xE3O RECEBER " "59000000");
    EXPECT_EQ(Campo(l[2], 1, 14), "2SEGUNDA LINHA");
    EXPECT_EQ(Campo(l[2], 395, 6), "000003");
    EXPECT_EQ(Campo(l[3], 66, 5), "00000");
    ExpectGolden(arquivo, "unicredsc_remessa400.rem");
    EXPECT_EQ(Gerar(c400), arquivo);

    // A species with no two-character code would make a longer line.
    t1.EspecieDoc = "DMI";
    EXPECT_THROW(Gerar(c400), EOrviBoleto);
    // CNAB 240: the 11-digit number and its digit have 11 columns in segment P.
    t1.EspecieDoc = "DM";
    EXPECT_THROW(Gerar(c240), EOrviBoleto);
}

}  // namespace
}  // namespace boleto
