#pragma once
// The NF-e form of the DF-e configuration: the NF-e model and layout
// version, the NFC-e CSC and QR-code version, the writer options kept in the
// general settings, and the NF-e, event and voiding folders. The INI section
// of the model's keys is "NFe"; the built-in service table "OrviNFeServicos".

#include <fiscal/dfe/configuracoes.h>
#include <fiscal/nfe/conversaonfe.h>

#include <memory>
#include <string>

namespace fiscal::nfe {

using dfe::TIniFile;

class TGeralConfNFe : public dfe::TGeralConf {
 public:
  using TGeralConf::TGeralConf;

  void Assign(const dfe::TGeralConf& src) override;
  void GravarIni(TIniFile& ini) const override;
  void LerIni(const TIniFile& ini) override;

  TpcnModeloDF ModeloDF() const { return modeloDF_; }
  void SetModeloDF(TpcnModeloDF v);
  int ModeloDFCodigo() const { return modeloDFCodigo_; }  // 55 or 65
  TpcnVersaoDF VersaoDF = ve400;
  bool AtualizarXMLCancelado = false;
  const std::string& IdCSC() const { return idCSC_; }
  // The number of the text with six digits ("000001"); 0 when not a number.
  void SetIdCSC(const std::string& v);
  const std::string& CSC() const { return csc_; }
  void SetCSC(const std::string& v);  // trimmed
  TpcnVersaoQrCode VersaoQRCode = veqr200;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
  TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;

 private:
  TpcnModeloDF modeloDF_ = moNFe;
  int modeloDFCodigo_ = 55;
  std::string idCSC_;
  std::string csc_;
};

class TArquivosConfNFe : public dfe::TArquivosConf {
 public:
  using TArquivosConf::TArquivosConf;

  void Assign(const dfe::TArquivosConf& src) override;
  void GravarIni(TIniFile& ini) const override;
  void LerIni(const TIniFile& ini) override;

  bool EmissaoPathNFe = false;  // date folders by the emission date, not today
  bool SalvarEvento = false;
  bool SalvarApenasNFeProcessadas = false;
  bool NormatizarMunicipios = false;
  std::string PathNFe;
  std::string PathInu;
  std::string PathEvento;
  std::string PathArquivoMunicipios;

  // Modelo 0 = the component's model ("NFe" without one), 55 "NFe", 65 "NFCe".
  std::string GetPathNFe(platform::sys::TDateTime data = 0, const std::string& cnpj = {},
                         const std::string& ie = {}, int modelo = 0);
  std::string GetPathEvento(dfe::TOrviTipoEvento tipoEvento, const std::string& cnpj = {},
                            const std::string& ie = {}, platform::sys::TDateTime data = 0);
  std::string GetPathInu(const std::string& cnpj = {}, const std::string& ie = {}, int modelo = 0);
};

class TConfiguracoesNFe : public dfe::TConfiguracoes {
 public:
  explicit TConfiguracoesNFe(dfe::TOrviDFe* owner = nullptr);

  TGeralConfNFe& Geral() const { return static_cast<TGeralConfNFe&>(*fpGeral); }
  TArquivosConfNFe& Arquivos() const { return static_cast<TArquivosConfNFe&>(*fpArquivos); }

 protected:
  std::unique_ptr<dfe::TGeralConf> CriarGeralConf() override;
  std::unique_ptr<dfe::TArquivosConf> CriarArquivosConf() override;
};

// Makes the built-in NF-e service table known under "OrviNFeServicos".
void RegistrarServicosNFe();

}  // namespace fiscal::nfe
