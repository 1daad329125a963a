#pragma once
// The component signing with the test company's certificate and talking to
// the tax-service simulator in homologation: the tests' and benchmarks' set-up.
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/nfe/webservices/orvinfe.h>
#include <platform/cert/tests/testpki.h>

#include <string>

namespace fiscal::nfe::testing {

// `pasta` (ending in '/') takes the key file, the saved requests and the documents.
inline void LigaAoSimulador(TOrviNFe& nfe, const std::string& schemas, const std::string& pasta,
                            const dfe::testing::SimuladorSefaz& sim, int timeoutMs, const std::string& uf = {}) {
  const auto& pki = platform::cert::testing::TestPki::shared();
  TConfiguracoesNFe& c = nfe.Configuracoes();
  c.ArquivoChaveCrypt = pasta + "chave.key";
  c.Arquivos().SetPathSchemas(schemas);
  c.Arquivos().SetPathSalvar(pasta + "docs");
  c.Arquivos().PathNFe = pasta + "nfe";
  c.Certificados().SetArquivoPFX(pki.company.p12.string());
  c.Certificados().SetSenha(pki.password);
  c.WebServices().Ambiente = dfe::taHomologacao;
  if (!uf.empty()) c.WebServices().SetUF(uf);
  c.WebServices().TimeZoneConf = {dfe::tzPCN, ""};
  c.WebServices().SetTimeOut(timeoutMs);
  nfe.SSL().SetArquivoCA(pki.caCert.string());
  c.WebServices().Params = sim.TabelaServicos();
  nfe.CarregarIniServicos(false);
}

}  // namespace fiscal::nfe::testing
