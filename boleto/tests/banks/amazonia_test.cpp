// Banco da Amazônia: nosso número width and digit, both bar-code forms,
// printed fields, the file name, the CNAB 240 remittance; CNAB 400 refused.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/amazonia/bancoamazonia.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

class Amazonia : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoDaAmazonia);
        Conta c;
        c.agencia = "123";
        c.agenciaDigito = "4";
        c.conta = "0012345";
        c.contaDigito = "6";
        c.convenio = "1234";
        c.codigoCedente = "98765";
        Beneficiario(b, c);
    }
    TOrviBancoClass& Layout() { return b.Banco().BancoClass(); }
    TOrviTitulo& Novo(const char* carteira, const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, carteira, documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar240(int numero = 1) {
        b.LayoutRemessa = c240;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Amazonia, WidthByCarteiraAndConvenio) {
    EXPECT_STREQ(Layout().ClassName(), "TOrviBancoAmazonia");
    struct Caso {
        const char* carteira;
        const char* convenio;
        int largura;
    };
    const Caso casos[] = {{"001", "1234", 20}, {"001", "1234567", 20}, {"002", "1234", 16},
                          {"002", "12345", 10}, {"002", " 12 ", 16},   {"011", "1234567", 10}};
    for (const Caso& c : casos) {
        b.Cedente().Convenio = c.convenio;
        EXPECT_EQ(Layout().CalcularTamMaximoNossoNumero(c.carteira, "1", ""), c.largura) << c.carteira << c.convenio;
    }
    b.Cedente().Convenio.clear();
    try {
        Layout().CalcularTamMaximoNossoNumero("002", "1", "");
        ADD_FAILURE() << "no convênio";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Banco da Amazonia requer que o número do convênio seja informado.");
    }
    // A carteira 001 title does not widen the next one.
    b.Cedente().Convenio = "1234";
    Novo("001", "NF-1", "1", "1,00");
    EXPECT_EQ(Novo("002", "NF-2", "1", "1,00").NossoNumero(), "0000000000000001");
}

TEST_F(Amazonia, CheckDigitPrintedFieldsAndBarCodes) {
    const std::pair<const char*, const char*> digitos[] = {
        {"1234567890123456", "1"}, {"1234567890199999", "1"}, {"500000", "X"}, {"123", "0"}, {"10000000000000", "2"}};
    for (const auto& [nosso, digito] : digitos)
        EXPECT_EQ(Layout().CalcularDigitoVerificador(Novo("002", "NF-1", nosso, "10,00")), digito) << nosso;
    EXPECT_EQ(TOrviBancoAmazonia::CalcularRestoModulo11("12345678901"), 252 % 11);

    TOrviTitulo& t = Novo("002", "NF-2", "123", "150,00");
    EXPECT_EQ(t.NossoNumero(), "0000000000000123");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000000000000123.0");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "123-4 / 12345-6");
    std::string barras = CodigoDeBarras(b, t, "Amazônia 002");
    EXPECT_EQ(barras.substr(0, 4), "0039");
    EXPECT_EQ(barras.substr(19), "123" "4" "1234" "0000000000000123" "8");

    TOrviTitulo& u = Novo("001", "NF-3", "98765432101234567890", "99,90");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(u), "98765432101234567890") << "carteira 001 prints no digit";
    barras = CodigoDeBarras(b, u, "Amazônia 001");
    EXPECT_EQ(barras.substr(19), "123" "4" "4567890" "100327" "00000000");

    // A longer convênio: width 10, no printed digit, and no place in the free field.
    b.Cedente().Convenio = "12345";
    TOrviTitulo& v = Novo("002", "NF-4", "77", "1,00");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(v), "0000000077");
    EXPECT_THROW(b.Banco().MontarCodigoBarras(v), platform::sys::Exception);
}

TEST_F(Amazonia, FileNameAndCnab400Refused) {
    b.DirArqRemessa = "/tmp/mv_amazonia_nome";
    b.LayoutRemessa = c240;
    EXPECT_EQ(Layout().CalcularNomeArquivoRemessa(),
              "/tmp/mv_amazonia_nome/VAN_AMZ20261219" "0000098765" "_CNAB240REM.001");
    b.LayoutRemessa = c400;
    EXPECT_EQ(Layout().CalcularNomeArquivoRemessa(),
              "/tmp/mv_amazonia_nome/VAN_AMZ20261219" "0000098765" "_CNAB400REM.001");
    Novo("002", "NF-1", "1", "1,00");
    std::ostringstream out;
    try {
        b.GerarRemessaStream(1, out);
        ADD_FAILURE() << "a CNAB 400 remittance was written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "CNAB 400 não implementado.");
    }
    EXPECT_TRUE(out.str().empty());
}

TEST_F(Amazonia, Remessa240SingleTitle) {
    TOrviTitulo& t = Novo("002", "NF-1", "123", "150,00");
    t.SetDataProtesto(EncodeDate(2027, 3, 15));
    t.ValorMoraJuros = 0.25;
    t.DataMoraJuros = EncodeDate(2027, 3, 11);
    t.PercentualMulta = 2;
    const std::string arquivo = Gerar240(7);
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 7u);
    const char* letras = "PQR";
    for (std::size_t i = 0; i < 3; ++i) {
        ExpectRegistro(l[i + 2], 240, 8, '3', letras[i]);
        EXPECT_EQ(Campo(l[i + 2], 9, 5), "0000" + std::to_string(i + 1));
    }
    EXPECT_EQ(Campo(l[0], 1, 72), "00300000         2" "11222333000181" "1234                " "00123" "4"
                                   "000000012345" "6" " ");
    EXPECT_EQ(Campo(l[0], 143, 29), "1" "19122026" "093015" "000007" "090" "00000");
    EXPECT_EQ(Campo(l[0], 192, 20), "REMESSA-PRODUCAO    ");
    EXPECT_EQ(Campo(l[1], 14, 3), "047");
    EXPECT_EQ(Campo(l[2], 38, 20), "0001230             ") << "zero-filled to 7, the digit last";
    EXPECT_EQ(Campo(l[2], 58, 5), "2" "1" "1" "22");
    EXPECT_EQ(Campo(l[2], 107, 3), "02N");
    EXPECT_EQ(Campo(l[2], 118, 24), "1" "11032027" "000000000000025");
    EXPECT_EQ(Campo(l[2], 221, 7), "2" "05" "2" "000") << "protest 5 days on: code 2";
    EXPECT_EQ(Campo(l[3], 34, 40), std::string(22, ' ') + "Maria da Conceicao");
    EXPECT_EQ(Campo(l[3], 129, 8), "59000000");
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "000000000000200");
    EXPECT_EQ(Campo(l[5], 18, 6), "000005");
    EXPECT_EQ(Campo(l[6], 18, 18), "000001" "000007" "      ");
    ExpectGolden(arquivo, "amazonia_remessa240.rem");
    EXPECT_EQ(t.EspecieDoc, "DM") << "the title keeps its species";
}

TEST_F(Amazonia, Remessa240NumbersAndCodes) {
    TOrviTitulo& t1 = Novo("001", "NF-1", "98765432101234567890", "10,00");
    t1.SetDataProtesto(EncodeDate(2027, 3, 16));
    t1.DataBaixa = EncodeDate(2027, 4, 9);
    t1.OcorrenciaOriginal.Tipo = toRemessaDispensarJuros;
    b.Cedente().ResponEmissao = tbBancoEmite;
    TOrviTitulo& t2 = Novo("011", "NF-2", "0", "20,00");
    t2.EspecieDoc = "XX";
    const auto l = Linhas(Gerar240());
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(Campo(l[2], 38, 20), "98765432101234567890") << "twenty digits, none lost";
    EXPECT_EQ(Campo(l[2], 16, 2), "31");
    EXPECT_EQ(Campo(l[2], 61, 2), "11");
    EXPECT_EQ(Campo(l[2], 221, 7), "1" "06" "3" "030");
    EXPECT_EQ(Campo(l[5], 9, 5), "00004");
    EXPECT_EQ(Campo(l[5], 38, 20), "000000 " + std::string(13, ' ')) << "bank-emitted number 0";
    EXPECT_EQ(Campo(l[5], 107, 2), "XX");
    EXPECT_EQ(Campo(l[8], 18, 6), "000008");
    EXPECT_EQ(Campo(l[9], 24, 12), "000010" "000003");
    t2.EspecieDoc = "DMI";
    EXPECT_THROW(Gerar240(), EOrviBoleto);
    t2.EspecieDoc = "DM";
    b.Cedente().ResponEmissao = tbBancoPreEmite;
    EXPECT_THROW(Gerar240(), EOrviBoleto);
}

TEST_F(Amazonia, Remessa240MovementCodes) {
    const std::pair<TOrviTipoOcorrencia, const char*> casos[] = {
        {toRemessaRegistrar, "01"},           {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},  {toRemessaCancelarAbatimento, "05"},
        {toRemessaConcederDesconto, "07"},    {toRemessaCancelarDesconto, "08"},
        {toRemessaAlterarVencimento, "06"},   {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "10"}, {toRemessaDispensarJuros, "31"},
        {toRemessaAlterarNomeEnderecoSacado, "12"}, {toRemessaSustarProtesto, "01"}};
    for (const auto& [tipo, codigo] : casos) EXPECT_EQ(TOrviBancoAmazonia::CodigoMovimento240(tipo), codigo);
}

}  // namespace
}  // namespace boleto
