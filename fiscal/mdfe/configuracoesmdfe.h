#pragma once
// The MDF-e form of the DF-e configuration: the layout version and the
// MDF-e and event folders. INI section "MDFe"; built-in service table
// "OrviMDFeServicos".

#include <fiscal/dfe/configuracoes.h>
#include <fiscal/mdfe/conversaomdfe.h>

#include <memory>
#include <string>

namespace fiscal::mdfe {

using dfe::TIniFile;

class TGeralConfMDFe : public dfe::TGeralConf {
 public:
  using TGeralConf::TGeralConf;
  void Assign(const dfe::TGeralConf& src) override;
  void GravarIni(TIniFile& ini) const override;
  void LerIni(const TIniFile& ini) override;

  TVersaoMDFe VersaoDF = ve300;
};

class TArquivosConfMDFe : public dfe::TArquivosConf {
 public:
  using TArquivosConf::TArquivosConf;
  void Assign(const dfe::TArquivosConf& src) override;
  void GravarIni(TIniFile& ini) const override;
  void LerIni(const TIniFile& ini) override;

  bool EmissaoPathMDFe = false;  // date folders by the emission date, not today
  bool SalvarEvento = false;
  bool SalvarApenasMDFeProcessados = false;
  bool NormatizarMunicipios = false;
  std::string PathMDFe;
  std::string PathEvento;
  std::string PathArquivoMunicipios;

  std::string GetPathMDFe(const std::string& cnpj = {}, const std::string& ie = {},
                          platform::sys::TDateTime data = 0);
  std::string GetPathEvento(dfe::TOrviTipoEvento tipoEvento, const std::string& cnpj = {},
                            const std::string& ie = {}, platform::sys::TDateTime data = 0);
};

class TConfiguracoesMDFe : public dfe::TConfiguracoes {
 public:
  explicit TConfiguracoesMDFe(dfe::TOrviDFe* owner = nullptr);

  TGeralConfMDFe& Geral() const { return static_cast<TGeralConfMDFe&>(*fpGeral); }
  TArquivosConfMDFe& Arquivos() const { return static_cast<TArquivosConfMDFe&>(*fpArquivos); }

 protected:
  std::unique_ptr<dfe::TGeralConf> CriarGeralConf() override;
  std::unique_ptr<dfe::TArquivosConf> CriarArquivosConf() override;
};

// Makes the built-in MDF-e service table known under "OrviMDFeServicos".
void RegistrarServicosMDFe();

}  // namespace fiscal::mdfe
