// Uniprime (099): Bradesco's "P" digit and free field, printed fields and the
// CNAB 400 remittance with its message record.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/uniprime/bancouniprime.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

class Uniprime : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobUniprime);
        Conta c;
        c.agencia = "0101";
        c.conta = "12345";
        c.contaDigito = "6";
        c.codigoCedente = "778899";
        Beneficiario(b, c);
    }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "09", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(int numero = 5) {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Uniprime, DigitBarCodeAndPrintedFields) {
    TOrviTitulo& t = Novo("NF-1", "123", "150,00");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "9");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(Novo("NF-2", "2", "1,00")), "P");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(Novo("NF-3", "7", "1,00")), "0");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "09/00000000123-9");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "0101-5/0012345-6");
    const std::string barras = CodigoDeBarras(b, t, "Uniprime 123");
    EXPECT_EQ(barras.substr(0, 4), "0999");
    EXPECT_EQ(barras.substr(19), "0101" "09" "00000000123" "0012345" "0");
}

TEST_F(Uniprime, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "123", "150,00");
    t1.SetDataProtesto(EncodeDate(2027, 4, 14));
    t1.PercentualMulta = 2;
    t1.Mensagem() = {"Primeira", "Segunda", "Terceira"};
    TOrviTitulo& t2 = Novo("NF-2", "124", "20,00");
    t2.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
    t2.EspecieDoc = "Outros";
    t2.Mensagem() = {"Uma"};
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 27, 20), "00000000000000778899");
    EXPECT_EQ(Campo(l[0], 77, 41), "099UNIPRIME       191226        MX0000005");
    EXPECT_EQ(Campo(l[1], 21, 17), "0" "009" "00101" "0012345" "6");
    EXPECT_EQ(Campo(l[1], 63, 20), "000" "2" "0200" "00000000123" "9");
    EXPECT_EQ(Campo(l[1], 157, 4), "0635") << "protest 35 days after the due date";
    EXPECT_EQ(Campo(l[1], 335, 8), "PRIMEIRA");
    EXPECT_EQ(Campo(l[2], 1, 8), "2SEGUNDA");
    EXPECT_EQ(Campo(l[2], 162, 80), std::string(80, ' '));
    EXPECT_EQ(Campo(l[2], 367, 34), "009" "00101" "0012345" "6" "00000000123" "9" "000003");
    EXPECT_EQ(Campo(l[3], 109, 2), "31");
    EXPECT_EQ(Campo(l[3], 148, 2), "99");
    EXPECT_EQ(Campo(l[3], 157, 4), "9999");
    EXPECT_EQ(Campo(l[3], 174, 6), "000000");
    EXPECT_EQ(Campo(l[4], 395, 6), "000005");
    ExpectGolden(arquivo, "uniprime_remessa400.rem");
    EXPECT_EQ(Gerar(), arquivo);

    b.Cedente().ResponEmissao = tbBancoEmite;
    t2.SetNossoNumero("0");
    EXPECT_EQ(Campo(Linhas(Gerar())[3], 71, 12), "00000000000" "0");
}

}  // namespace
}  // namespace boleto
