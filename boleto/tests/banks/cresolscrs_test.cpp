// Cresol SC/RS (issued under 237, correspondent 133): Bradesco's "P" digit,
// the bar code and printed fields, the CNAB 400 remittance with its message
// record; CNAB 240 is refused.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/cresolscrs/bancocresolscrs.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

class CresolSCRS : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoCresolSCRS);
        Conta c;
        c.agencia = "0101";
        c.conta = "12345";
        c.contaDigito = "6";
        c.convenio = "4455";
        Beneficiario(b, c);
    }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "09", documento, nosso, valor, EncodeDate(2027, 3, 10));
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

TEST_F(CresolSCRS, DigitBarCodeAndPrintedFields) {
    TOrviTitulo& t = Novo("NF-1", "123", "150,00");
    EXPECT_EQ(b.Banco().NumeroCorrespondente(), 133);
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "9");
    const std::pair<const char*, const char*> restos[] = {{"2", "P"}, {"7", "0"}, {"16", "P"}};
    for (const auto& [nosso, digito] : restos)
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(Novo("NF-2", nosso, "1,00")), digito) << nosso;
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "09/00000000123-9");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "0101-5/0012345-6");
    const std::string barras = CodigoDeBarras(b, t, "CresolSCRS 123");
    EXPECT_EQ(barras.substr(0, 4), "2379");
    EXPECT_EQ(barras.substr(19), "0101" "09" "00000000123" "0012345" "0");
    CodigoDeBarras(b, b.ListadeBoletos()[1], "CresolSCRS P");
}

TEST_F(CresolSCRS, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "2", "200,00");
    t1.PercentualMulta = 10;
    t1.MultaValorFixo = true;
    t1.EspecieDoc = "DMI";
    t1.Mensagem() = {"Primeira", "Segunda linha", "Terceira"};
    TOrviTitulo& t2 = Novo("NF-2", "123", "20,00");
    t2.EspecieDoc = "CH";
    t2.Mensagem() = {"Uma só"};
    t2.DataDesconto = EncodeDate(1999, 12, 31);
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u) << "a single message line makes no message record";
    EXPECT_EQ(Campo(l[0], 27, 50), "00000000000000004455" "          PADARIA ESTRELA LTDA");
    EXPECT_EQ(Campo(l[0], 77, 18), "237BRADESCO       ");
    EXPECT_EQ(Campo(l[0], 111, 7), "0000005");
    EXPECT_EQ(Campo(l[1], 21, 17), "0" "009" "00101" "0012345" "6");
    EXPECT_EQ(Campo(l[1], 66, 17), "2" "0500" "00000000002" "P") << "10,00 of 200,00 is 5%";
    EXPECT_EQ(Campo(l[1], 93, 1), "2");
    EXPECT_EQ(Campo(l[1], 148, 2), "DM") << "a species outside the table, cut to two";
    EXPECT_EQ(Campo(l[1], 275, 40), "RUA DAS FLORES 10 CENTRO NATAL RN       ");
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000");
    EXPECT_EQ(Campo(l[2], 1, 14), "2SEGUNDA LINHA");
    EXPECT_EQ(Campo(l[2], 82, 8), "TERCEIRA");
    EXPECT_EQ(Campo(l[2], 162, 80), std::string(80, ' '));
    EXPECT_EQ(Campo(l[2], 367, 34), "009" "00101" "0012345" "6" "00000000002" "P" "000003");
    EXPECT_EQ(Campo(l[3], 148, 2), "01");
    EXPECT_EQ(Campo(l[3], 174, 6), "000000");
    EXPECT_EQ(Campo(l[4], 395, 6), "000005");
    ExpectGolden(arquivo, "cresolscrs_remessa400.rem");
    EXPECT_EQ(Gerar(c400), arquivo);

    // The bank numbers the titles it issues.
    b.Cedente().ResponEmissao = tbBancoEmite;
    t2.SetNossoNumero("0");
    EXPECT_EQ(Campo(Linhas(Gerar(c400))[3], 71, 12), "00000000000" "0");

    try {
        Gerar(c240);
        ADD_FAILURE() << "written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "CNAB 240 não implementado para esse Banco!");
    }
}

}  // namespace
}  // namespace boleto
