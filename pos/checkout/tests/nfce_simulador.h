#pragma once
// The NFC-e component of a test station pointed at the tax-service simulator
// (homologation, SP, the test company certificate).
#include "pos/core/dm.h"
#include "pos/sale/fiscal.h"

#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/nfe/webservices/orvinfe.h>
#include <platform/cert/tests/testpki.h>

#include <string>
#include <vector>

namespace pos::checkout::testing {

// `servicos`: the simulator's service table (SimuladorSefaz::TabelaServicos).
inline void ConfiguraSimulador(fiscal::nfe::TOrviNFe& nfce, const std::string& pasta, const std::string& schemas,
                               const std::vector<std::string>& servicos) {
    const auto& pki = platform::cert::testing::TestPki::shared();
    auto& cf = nfce.Configuracoes();
    cf.ArquivoChaveCrypt = pasta + "chave.key";
    cf.Arquivos().SetPathSchemas(schemas);
    cf.Arquivos().SetPathSalvar(pasta + "docs");
    cf.Arquivos().PathNFe = pasta + "nfce";
    cf.Certificados().SetArquivoPFX(pki.company.p12.string());
    cf.Certificados().SetSenha(pki.password);
    cf.WebServices().Ambiente = fiscal::dfe::taHomologacao;
    cf.WebServices().SetUF("SP");
    cf.WebServices().TimeZoneConf = {fiscal::dfe::tzPCN, ""};
    cf.WebServices().SetTimeOut(3000);
    cf.Geral().SetIdCSC("1");
    cf.Geral().SetCSC("CSCTESTE0123456789");
    nfce.SSL().SetArquivoCA(pki.caCert.string());
    cf.WebServices().Params = servicos;
    nfce.CarregarIniServicos(false);
    nfce.Pausar = [](unsigned) {};
}

inline void ConfiguraSimulador(fiscal::nfe::TOrviNFe& nfce, const std::string& pasta, const std::string& schemas,
                               fiscal::dfe::testing::SimuladorSefaz& sim) {
    ConfiguraSimulador(nfce, pasta, schemas, sim.TabelaServicos());
}

// The station's sales issue their NFC-e to `sim` (no mirror sale), with the technical
// responsible and the folder of sent and returned files below `pasta`.
inline void EmiteNoSimulador(TDM& dm, TProcedimentosFiscais& fiscal, fiscal::nfe::TOrviNFe& nfce,
                             const std::string& pasta, const std::string& schemas,
                             fiscal::dfe::testing::SimuladorSefaz& sim) {
    dm.config.VendaEspelho = false;
    ConfiguraSimulador(nfce, pasta, schemas, sim);
    dm.config.ResponsavelTecnico = {true, "11222333000181", "SUPORTE", "suporte@example.com.br", "1133334444"};
    fiscal.PastaEnvioRetorno = pasta + "EnvioRetorno/";
}

}  // namespace pos::checkout::testing
