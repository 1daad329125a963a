// Caixa SICOB: carteira codes, the nosso número forms, the payee digits and
// both bar-code forms.
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/caixasicob/bancocaixasicob.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

class CaixaSicob : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobCaixaSicob);
        Conta c;
        c.agencia = "01234";
        c.codigoCedente = "12312345678";
        c.convenio = "";
        Beneficiario(b, c);
    }
    TOrviCaixaEconomicaSICOB& Layout() { return dynamic_cast<TOrviCaixaEconomicaSICOB&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* carteira, const char* nosso) {
        return Titulo(b, carteira, "NF-1", nosso, "150,00", EncodeDate(2027, 3, 10));
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(CaixaSicob, NossoNumeroFormsAndCarteiras) {
    struct Caso {
        const char* carteira;
        const char* nosso;
        const char* formatado;
        int codigo;
    };
    const Caso casos[] = {{"DE", "123", "9000000123", 41}, {"CS", "123", "0000000123", 11},
                          {"SR", "123", "8200000123", 14}, {"CR", "123", "9000000123", 12},
                          {"XY", "123", "9000000123", 11}};
    for (const Caso& c : casos) {
        TOrviTitulo& t = Novo(c.carteira, c.nosso);
        EXPECT_EQ(Layout().FormatarNossoNumero(t), c.formatado) << c.carteira;
        EXPECT_EQ(TOrviCaixaEconomicaSICOB::CodigoCarteira(t), c.codigo) << c.carteira;
        EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), std::string(c.formatado) + "-" +
                                                           Layout().CalcularDigitoVerificador(t));
        const std::string barras = CodigoDeBarras(b, t, std::string("Caixa SICOB ") + c.carteira);
        ASSERT_EQ(barras.size(), 44u);
        EXPECT_EQ(barras.substr(19), std::string(c.formatado) + "1234" + "12312345678");
    }
    EXPECT_EQ(Layout().MontarCampoCodigoCedente(b.ListadeBoletos()[0]),
              "1234.123.12345678-" + Layout().CalcularDVCedente(b.ListadeBoletos()[0], true));
}

TEST_F(CaixaSicob, Convenio870) {
    b.Cedente().Convenio = "870123";
    b.Cedente().TipoCarteira = tctEletronica;
    TOrviTitulo& t = Novo("SR", "123456789012345");
    EXPECT_EQ(Layout().FormatarNossoNumero(t), "823456789012345");
    const std::string barras = CodigoDeBarras(b, t, "Caixa SICOB SR 870");
    EXPECT_EQ(barras.substr(19), "45678123487" + std::string("23456789012345"));
    // Registered carteira: still 15 wide, printed in the "82" form.
    b.Cedente().TipoCarteira = tctRegistrada;
    EXPECT_EQ(b.Banco().CalcularTamMaximoNossoNumero("SR", "", "870123"), 15);
    EXPECT_EQ(Layout().FormatarNossoNumero(t), "8289012345");
}

TEST_F(CaixaSicob, CheckDigits) {
    // Remainder rule on 9000000123: 3*9 + 2*8 + 1*7 + 9*8 (the first weight
    // after wrapping) = 122, 122 mod 11 = 1.
    TOrviTitulo& t = Novo("DE", "123");
    EXPECT_EQ(Layout().CalcularDigitoVerificador(t), "1");
    // Standard rule on 12345678 (weights 2..9 from the right): sum 156, 156 mod 11 = 2, digit 9.
    EXPECT_EQ(Layout().CalcularDVCedente(t, false), "9");
    EXPECT_EQ(Layout().LocalPagamento(), "Preferencialmente nas Casas Lotéricas até o valor limite");
    EXPECT_NO_THROW(Layout().EhObrigatorioAgenciaDV());
}

}  // namespace
}  // namespace boleto
