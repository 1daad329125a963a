#include "pos/core/nfce.h"
#include "station.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pos {
namespace {

class NFCe : public testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        setenv("MV_DATA", dados.Path().c_str(), 1);
    }
    void TearDown() override { unsetenv("MV_DATA"); }
    platform::sys::TempFolder dados{"pos-nfce"};
};

TEST_F(NFCe, ConfiguradaPelosParametrosDaEmpresa) {
    Sql({"UPDATE PARAMETROS SET NUMERO_SERIE_CERTIFICADO = ' 0A1B ', NFCE_AMBIENTE = 1, NFCE_ID_TOKEN = ' 2 ', "
         "NFCE_TOKEN = ' CSC123 ' WHERE COD_EMP = 1"});
    dm.sessao.CnpjEmpNum = "11222333000181";
    dm.sessao.UFEmp = "SP";
    fiscal::nfe::TOrviNFe nfce;
    const PastasNFCe p = ConfiguraNFCe(dm, nfce);
    auto& c = nfce.Configuracoes();
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(c.Geral().CSC(), "CSC123");
    EXPECT_EQ(c.Geral().IdCSC(), "000002");
    EXPECT_EQ(c.Certificados().NumeroSerie(), "0A1B");
    EXPECT_EQ(c.WebServices().Ambiente, fiscal::dfe::taHomologacao);
    EXPECT_EQ(p.Eventos, dados.Path() + "c/MVNFCe/XMLs/11222333000181/NFCe/Eventos/");
    for (const std::string& d : {p.Eventos, p.Inutilizadas, p.Autorizadas, p.EnvioRetorno, p.PDF})
        EXPECT_TRUE(std::filesystem::is_directory(d)) << d;
    EXPECT_EQ(TextoStatusNFCe(fiscal::nfe::stNFeRecepcao), "Enviando dados da NFCe...");
    EXPECT_EQ(TextoStatusNFCe(fiscal::nfe::stIdle), "");
}

}  // namespace
}  // namespace pos
