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

class Safra : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoSafra);
        Conta c;
        c.agencia = "1234";
        c.conta = "456789";
        c.contaDigito = "0";
        c.codigoCedente = "00123456789";
        Beneficiario(b, c);
    }
    TOrviBancoSafra& Layout() { return dynamic_cast<TOrviBancoSafra&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "1", documento, nosso, valor, EncodeDate(2027, 3, 10));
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

TEST_F(Safra, CheckDigitPrintedFieldsAndBarCode) {
    const std::pair<const char*, const char*> casos[] = {
        {"12345", "5"}, {"123456789", "7"}, {"4", "3"}};
    for (const auto& [nosso, digito] : casos) {
        TOrviTitulo& t = Novo("NF-1", nosso, "100,00");
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), digito) << nosso;
        CodigoDeBarras(b, t, std::string("Safra ") + nosso);
    }
    // Remainders 0 and 1: "1" and "0".
    const std::pair<const char*, const char*> restos[] = {{"14", "1"}, {"6", "0"}};
    for (const auto& [nosso, digito] : restos) {
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(Novo("NF-2", nosso, "1,00")), digito) << nosso;
    }
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "000012345");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "000012345");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "01234 / 004567890");
    const std::string barras = b.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(barras.substr(0, 4), "4229");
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
    EXPECT_EQ(Campo(l[2], 221, 4), "205 ") << "diUteis replaces instruction 06";
    EXPECT_EQ(Campo(l[5], 221, 4), "300 ") << "no protest: instruction 3";
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "00000000" "000000000000200");
    EXPECT_EQ(Campo(l[4], 100, 14), "Primeira linha");
    EXPECT_EQ(Campo(l[3], 154, 16), "0000000000000000");
    EXPECT_EQ(Campo(l[3], 210, 12), "422000012345");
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
    EXPECT_EQ(Campo(l[1], 157, 4), "0010") << "a third instruction forces 10";
    EXPECT_EQ(Campo(l[1], 206, 13), "110327" "0200" "000");
    EXPECT_EQ(Campo(l[1], 382, 3), "030");
    EXPECT_EQ(Campo(l[2], 148, 2), " A");
    EXPECT_EQ(Campo(l[2], 206, 13), "0000000000100");
    EXPECT_EQ(Campo(l[3], 382, 3), "000");
    EXPECT_EQ(Campo(l[4], 369, 32), "00000003" "000000000003051" "005" "000005");
    ExpectGolden(arquivo, "safra_remessa400.rem");

    // A second remittance starts again from zero.
    b.ListadeBoletos().Delete(2);
    b.ListadeBoletos().Delete(1);
    EXPECT_EQ(Campo(Linhas(Gerar(c400, 6)).back(), 369, 26), "00000001" "000000000001000" "006");
    EXPECT_THROW(Gerar(c400, 1234), EOrviBoleto) << "a remittance number of 4 digits";
}

}  // namespace
}  // namespace boleto
