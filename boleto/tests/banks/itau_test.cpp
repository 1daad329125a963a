// Itaú: nosso número digit modulo 10 with and without agency and account,
// printed nosso número, free field and bar code, species by layout, protest
// and negativation data, the short answers of the layout.
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/itau/bancoitau.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

Conta ContaItau() {
    Conta c;
    c.agencia = "0057";
    c.agenciaDigito = "";
    c.conta = "12345";
    c.contaDigito = "6";
    return c;
}

class Itau : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobItau);
        Beneficiario(b, ContaItau());
    }
    TOrviBancoItau& Layout() { return dynamic_cast<TOrviBancoItau&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* carteira, const char* nosso) {
        return Titulo(b, carteira, "NF-1", nosso, "150,00", EncodeDate(2027, 3, 10));
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Itau, IdentityOfTheLayout) {
    TOrviBancoItau& l = Layout();
    EXPECT_STREQ(l.ClassName(), "TOrviBancoItau");
    EXPECT_EQ(l.Numero(), 341);
    EXPECT_EQ(l.Digito(), 7);
    EXPECT_EQ(l.Nome(), "BANCO ITAU SA");
    EXPECT_EQ(l.TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(l.TamanhoAgencia(), 4);
    EXPECT_EQ(l.TamanhoConta(), 5);
    EXPECT_EQ(l.TamanhoCarteira(), 3);
    EXPECT_EQ(l.TamanhoNumeroDocumento(), 10);
    EXPECT_EQ(l.LayoutVersaoArquivo(), 40);
    EXPECT_EQ(l.LayoutVersaoLote(), 30);
    EXPECT_EQ(l.DensidadeGravacao(), "0");
    EXPECT_EQ(l.CodigosMoraAceitos(), "123590919305");
    EXPECT_EQ(l.ModuloMultiplicadorInicial(), 1);
    EXPECT_EQ(l.ModuloMultiplicadorFinal(), 2);
    EXPECT_EQ(l.ModuloMultiplicadorAtual(), 2);
    EXPECT_EQ(l.TipoOcorrenciaRemessa, "01");
}

TEST_F(Itau, CheckDigitModulo10ByCarteira) {
    struct Caso {
        const char* agencia;
        const char* carteira;
        const char* nosso;
        const char* texto;
        int soma;
        const char* digito;
    };
    const Caso casos[] = {
        {"0057", "109", "123", "00571234510900000123", 52, "8"},
        {"0058", "109", "123", "00581234510900000123", 54, "6"},  // the agency counts for 109
        {"0057", "112", "12345678", "11212345678", 45, "5"},
        {"0058", "112", "12345678", "11212345678", 45, "5"},      // not for 112
        {"0057", "112", "6", "11200000006", 10, "0"},             // a multiple of 10 gives 0, never 10
    };
    for (const Caso& c : casos) {
        b.Cedente().SetAgencia(c.agencia);
        TOrviTitulo& t = Novo(c.carteira, c.nosso);
        SCOPED_TRACE(std::string(c.agencia) + " " + c.carteira + "/" + c.nosso);
        EXPECT_EQ(Layout().MontarCampoCalculoDigito(t), c.texto);
        EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(Layout().Modulo().SomaDigitos(), c.soma);
        CodigoDeBarras(b, t, std::string("Itau ") + c.agencia + " " + c.carteira + "/" + c.nosso);
    }
}

TEST_F(Itau, PrintedFieldsFreeFieldAndBarCode) {
    TOrviTitulo& t = Novo("109", "123");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "109/00000123-8");
    EXPECT_EQ(Layout().MontarCampoCodigoCedente(t), "0057/12345-6");
    EXPECT_EQ(Layout().DefineCampoLivreCodigoBarras(t), "1090000012380057123456000");
    const std::string barras = CodigoDeBarras(b, t, "Itau 109/00000123");
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 4), "3419");
    EXPECT_EQ(barras.substr(19), "1090000012380057123456000");

    // Without an account digit the field is one shorter, not padded.
    b.Cedente().ContaDigito = "";
    EXPECT_EQ(Layout().DefineCampoLivreCodigoBarras(t), "109000001238005712345000");
}

TEST_F(Itau, SpeciesByLayout) {
    struct Caso {
        const char* especie;
        const char* c240;
        const char* c400;
    };
    const Caso casos[] = {{"DM", "01", "01"},   {"dm", "01", "99"},   {" DM ", "99", "01"}, {"CT", "99", "06"},
                          {"CTR", "06", "99"}, {"CSG", "07", "99"}, {"CS", "99", "07"},   {"CPS", "17", "99"},
                          {"PS", "99", "17"},  {"BDP", "18", "99"}, {"ND", "13", "13"},   {"XX", "99", "99"}};
    TOrviTitulo& t = Novo("109", "123");
    for (const Caso& c : casos) {
        t.EspecieDoc = c.especie;
        b.LayoutRemessa = c240;
        EXPECT_EQ(Layout().DefineEspecieDoc(t), c.c240) << "'" << c.especie << "' 240";
        b.LayoutRemessa = c400;
        EXPECT_EQ(Layout().DefineEspecieDoc(t), c.c400) << "'" << c.especie << "' 400";
    }
}

TEST_F(Itau, ProtestInstructionAndProtestData) {
    TOrviTitulo& t = Novo("109", "123");
    EXPECT_EQ(Layout().DefineInstrucoesProtesto(t), "");
    t.SetDataNegativacao(EncodeDate(2027, 4, 10));
    EXPECT_EQ(Layout().DefineInstrucoesProtesto(t), "66");
    t.SetDataProtesto(EncodeDate(2027, 4, 1));
    t.SetTipoDiasProtesto(diCorridos);
    EXPECT_EQ(Layout().DefineInstrucoesProtesto(t), "81");  // protest wins over negativation
    t.SetTipoDiasProtesto(diUteis);
    EXPECT_EQ(Layout().DefineInstrucoesProtesto(t), "82");
    t.Instrucao1() = "09";
    EXPECT_EQ(Layout().DefineInstrucoesProtesto(t), "09");  // an instruction given stays

    // Protest date and days for the writers' field.
    t.SetDiasDeProtesto(22);
    t.CodigoNegativacao = cnProtestarCorrido;
    Layout().DefineDataProtestoNegativacao(t);
    EXPECT_EQ(Layout().DataProtestoNegativacao, t.DataProtesto());
    EXPECT_EQ(Layout().DiasProtestoNegativacao, "22");
    EXPECT_EQ(Layout().DiasProtestoNegativacaoCampo(t), "22");
    t.CodigoNegativacao = cnNegativar;
    t.SetDiasDeNegativacao(31);
    Layout().DefineDataProtestoNegativacao(t);
    EXPECT_EQ(Layout().DataProtestoNegativacao, t.DataNegativacao());
    EXPECT_EQ(Layout().DiasProtestoNegativacao, "31");
    t.CodigoNegativacao = cnNaoProtestar;
    Layout().DefineDataProtestoNegativacao(t);
    EXPECT_EQ(Layout().DataProtestoNegativacao, 0);
    EXPECT_EQ(Layout().DiasProtestoNegativacao, "0");
    EXPECT_EQ(Layout().DiasProtestoNegativacaoCampo(t), "00");
}

TEST_F(Itau, ShortAnswers) {
    TOrviBancoItau& l = Layout();
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.DefinePosicaoNossoNumeroRetorno(), 41);
    EXPECT_EQ(l.DefinePosicaoCarteiraRetorno(), 38);
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.DefinePosicaoNossoNumeroRetorno(), 86);
    EXPECT_EQ(l.DefinePosicaoCarteiraRetorno(), 83);
    EXPECT_EQ(l.DefineCodigoConvenio(20), std::string(20, ' '));
    EXPECT_EQ(l.DefineAgenciaDigito(), " ");
    EXPECT_EQ(l.DefineContaDigito(), " ");
    EXPECT_EQ(l.DefineDigitoAgenciaConta(), "6");
    b.Cedente().ContaDigito = "";
    EXPECT_EQ(l.DefineDigitoAgenciaConta(), "0");
    EXPECT_EQ(l.DefineComplementoHeader240(), std::string(54, ' ') + "000" + std::string(12, ' '));
    EXPECT_NO_THROW(l.EhObrigatorioAgenciaDV());
    EXPECT_NO_THROW(l.EhObrigatorioIndicadorSituacao());
    TOrviTitulo& t = Novo("109", "123");
    t.Sacado().Pessoa = pJuridica;
    EXPECT_EQ(l.DefineTipoSacado(t), "2");
    t.Sacado().Pessoa = pFisica;
    EXPECT_EQ(l.DefineTipoSacado(t), "1");
}

// Reading a return's nosso número in full used to leave the layout at 9
// digits: later numbers and bar codes were padded to 9.
TEST_F(Itau, ReturnNossoNumeroLeavesTheWidth) {
    TOrviTitulo& antes = Novo("109", "123");
    const std::string barras = CodigoDeBarras(b, antes, "Itau antes do retorno");
    const std::string linha = Linha(400).at(83, "109").at(86, "000001238");
    b.LerNossoNumeroCompleto = true;
    EXPECT_EQ(Layout().DefineNossoNumeroRetorno(linha), "000001238");
    b.LerNossoNumeroCompleto = false;
    EXPECT_EQ(Layout().DefineNossoNumeroRetorno(linha), "00000123");
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 8);
    TOrviTitulo& depois = Novo("109", "123");
    EXPECT_EQ(depois.NossoNumero(), "00000123");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(depois), "109/00000123-8");
    EXPECT_EQ(CodigoDeBarras(b, depois, "Itau depois do retorno"), barras);
}

}  // namespace
}  // namespace boleto
