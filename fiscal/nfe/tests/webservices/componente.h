#pragma once
// A DF-e component with the NF-e configuration and names, for the tests of
// the service table and the call base (the NF-e component itself comes with
// the services).

#include <fiscal/dfe/orvidfe.h>
#include <fiscal/nfe/webservices/configuracoesnfe.h>

#include <memory>
#include <string>

namespace fiscal::nfe::testing {

class ComponenteNFe : public dfe::TOrviDFe {
 public:
  ComponenteNFe() { CriarConfiguracoesESSL(); }
  TConfiguracoesNFe& Config() const { return static_cast<TConfiguracoesNFe&>(Configuracoes()); }
  std::string GetNomeModeloDFe() const override { return ModeloDFToPrefixo(Config().Geral().ModeloDF()); }
  std::string GetNameSpaceURI() const override { return "http://www.portalfiscal.inf.br/nfe"; }
  std::string ObterSchemaDoServico(const std::string& servico) const override {
    return servico == "NfeStatusServico" ? SchemaStatus : std::string();
  }
  std::string SchemaStatus;  // empty: no schema asked for

 protected:
  std::unique_ptr<dfe::TConfiguracoes> CriarConfiguracoes() override {
    return std::make_unique<TConfiguracoesNFe>(this);
  }
};

}  // namespace fiscal::nfe::testing
