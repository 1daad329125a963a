/*
 * Checks how the point of sale sets up its NFC-e component and the captions it prints. The
 * database tests write the PARAMETROS row of company 1 through Sql, fill in the session, run
 * ConfiguraNFCe on a new TOrviNFe and read the resulting configuration back. The caption tests at
 * the end call plain functions and need no station.
 */
#include "pos/core/nfce.h"
#include "station.h"

#include <platform/cert/stored_secret.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pos {
namespace {

// MV_DATA and MV_SECRETS_KEY belong to the whole process, so they are set before each test and
// removed after it.
class NFCe : public testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        setenv("MV_DATA", dados.Path().c_str(), 1);
        setenv("MV_SECRETS_KEY", (dados.Path() + "segredos.key").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("MV_SECRETS_KEY");
        unsetenv("MV_DATA");
    }
    // Built before SetUp and destroyed after TearDown, so the variables are gone before the folder
    // they name.
    platform::sys::TempFolder dados{"pos-nfce"};
};

TEST_F(NFCe, ConfiguradaPelosParametrosDaEmpresa) {
    // The blanks around the values are deliberate: the expectations below want them trimmed.
    Sql({"UPDATE PARAMETROS SET NUMERO_SERIE_CERTIFICADO = ' 0A1B ', NFCE_AMBIENTE = 1, NFCE_ID_TOKEN = ' 2 ', "
         "NFCE_TOKEN = ' CSC123 ' WHERE COD_EMP = 1"});
    dm.sessao.CnpjEmpNum = "11222333000181";
    dm.sessao.UFEmp = "SP";
    fiscal::nfe::TOrviNFe nfce;
    const PastasNFCe p = ConfiguraNFCe(dm, nfce);
    auto& c = nfce.Configuracoes();
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(c.Geral().CSC(), "CSC123");
    // ' 2 ' is trimmed, then filled with zeros on the left to six digits.
    EXPECT_EQ(c.Geral().IdCSC(), "000002");
    EXPECT_EQ(c.Certificados().NumeroSerie(), "0A1B");
    EXPECT_EQ(c.WebServices().Ambiente, fiscal::dfe::taHomologacao);
    EXPECT_EQ(p.Eventos, dados.Path() + "c/MVNFCe/XMLs/11222333000181/NFCe/Eventos/");
    // The folders must exist on disk once ConfiguraNFCe returns, not merely be named.
    for (const std::string& d : {p.Eventos, p.Inutilizadas, p.Autorizadas, p.EnvioRetorno, p.PDF})
        EXPECT_TRUE(std::filesystem::is_directory(d)) << d;
    EXPECT_EQ(TextoStatusNFCe(fiscal::nfe::stNFeRecepcao), "Enviando dados da NFCe...");
    EXPECT_EQ(TextoStatusNFCe(fiscal::nfe::stIdle), "");
}

// The back office stores the certificate password and the CSC sealed; the
// point of sale must open them, not send the sealed text.
TEST_F(NFCe, SegredosSeladosSaoAbertos) {
    namespace cert = platform::cert;
    // The context names the column and company 1, matching the row updated below.
    const std::string senha = cert::sealStored("senha-pfx", cert::storedContext("PARAMETROS.SENHA_CERTIFICADO", 1));
    const std::string csc = cert::sealStored("CSC123", cert::storedContext("PARAMETROS.NFCE_TOKEN", 1));
    Sql({"UPDATE PARAMETROS SET NFCE_ID_TOKEN = '2', SENHA_CERTIFICADO = '" + senha + "', NFCE_TOKEN = '" + csc +
         "' WHERE COD_EMP = 1"});
    dm.sessao.CnpjEmpNum = "11222333000181";
    fiscal::nfe::TOrviNFe nfce;
    ConfiguraNFCe(dm, nfce);
    EXPECT_EQ(nfce.Configuracoes().Geral().CSC(), "CSC123");
    EXPECT_EQ(nfce.Configuracoes().Certificados().Senha(), "senha-pfx");
}

}  // namespace
}  // namespace pos

namespace pos {
namespace {

TEST(ConfiguracaoPAF, LegendasDaImpressao) {
    EXPECT_EQ(TextoSimNao(true), ": S");
    EXPECT_EQ(TextoSimNao(false), ": N");
    const std::vector<std::pair<int, std::string>> integracao = {
        {0, ": Retaguarda"}, {1, ": Sistema PED"}, {2, ": Ambos"}, {3, ": Não Integrado"}, {4, ""}};
    // Code 4, past the last caption, gives an empty text.
    for (const auto& [v, t] : integracao) EXPECT_EQ(TextoIntegracaoPAF(v), t) << v;
    EXPECT_EQ(TextoTipoDesenvolvimento(1), ": Exclusivo-Próprio");
    EXPECT_EQ(TextoTipoDesenvolvimento(2), ": Exclusivo-Terceirizado");
    EXPECT_EQ(TextoTipoFuncionamento(0), ": Stand-Alone");
    EXPECT_EQ(TextoTipoFuncionamento(2), ": Parametrizável");
}

}  // namespace
}  // namespace pos
