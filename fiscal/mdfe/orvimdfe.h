#pragma once
// TOrviMDFe: the MDF-e component. It owns the manifest list (TManifestos)
// and its MDF-e configuration; a DAMDFE print component may be linked to it
// (the link is two-way and is cleared when either side goes away).

#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/orvidfe.h>
#include <fiscal/mdfe/configuracoesmdfe.h>
#include <fiscal/mdfe/conversaomdfe.h>
#include <fiscal/mdfe/eventomdfe.h>
#include <fiscal/mdfe/mdfe.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace fiscal::mdfe {

class TOrviMDFe;
class TWebServices;

class EOrviMDFeException : public dfe::EOrviDFeException {
 public:
  using EOrviDFeException::EOrviDFeException;
};

// Base of the DAMDFE print components. A null model prints every manifest
// of the linked component's list.
class TOrviMDFeDAMDFeClass {
 public:
  TOrviMDFeDAMDFeClass() = default;
  virtual ~TOrviMDFeDAMDFeClass();
  TOrviMDFeDAMDFeClass(const TOrviMDFeDAMDFeClass&) = delete;
  TOrviMDFeDAMDFeClass& operator=(const TOrviMDFeDAMDFeClass&) = delete;

  TOrviMDFe* OrviMDFe() const { return orviMDFe_; }
  void SetOrviMDFe(TOrviMDFe* mdfe);
  virtual void ImprimirDAMDFe(const TMDFe* mdfe = nullptr) = 0;
  virtual void ImprimirDAMDFePDF(const TMDFe* mdfe = nullptr) = 0;
  // The print of the component's event request; a print component without
  // one raises the operation's name.
  virtual void ImprimirEVENTO(const TMDFe* mdfe = nullptr);
  virtual void ImprimirEVENTOPDF(const TMDFe* mdfe = nullptr);
  virtual void ImprimirEVENTOPDF(std::ostream& stream, const TMDFe* mdfe = nullptr);

  std::string Protocolo;  // printed in place of the document's own protocol
  bool Cancelada = false;
  bool Encerrado = false;

 private:
  TOrviMDFe* orviMDFe_ = nullptr;
};

// One manifest of the list: the model with its XML texts and messages.
class TManifesto {
 public:
  explicit TManifesto(TOrviMDFe& owner);

  TMDFe MDFe;
  std::string Alertas;  // the writer's alerts of the last build, one a line
  std::string ErroValidacao, ErroValidacaoCompleto, ErroRegrasdeNegocios;
  std::string NomeArq;

  const std::string& XMLOriginal() const { return xmlOriginal_; }
  // Stored under the UTF-8 declaration; a signed text is also the signed one.
  void SetXMLOriginal(const std::string& xml);
  const std::string& XMLAssinado() const { return xmlAssinado_; }
  void SetXML(const std::string& xml) { LerXML(xml); }

  bool Confirmado() const;
  bool Processado() const;
  bool Cancelado() const;
  int cStat() const { return MDFe.procMDFe.cStat; }
  const std::string& Msg() const { return MDFe.procMDFe.xMotivo; }
  std::string NumID() const;

  std::string GerarXML();
  void Assinar();
  // Modal group first, then the whole MDFe element; raises EOrviMDFeException.
  void Validar();
  bool LerXML(const std::string& xml);
  bool GravarXML(const std::string& nome = {}, const std::string& pasta = {});
  std::string CalcularNomeArquivoCompleto(const std::string& nome = {}, const std::string& pasta = {});
  void Imprimir();

 private:
  std::string NomeArquivoDaChave() const;
  std::string PastaArquivoPadrao();
  [[noreturn]] void FalhaValidacao(const std::string& inicio, const std::string& msgSchema);
  TOrviMDFe& owner_;
  std::string xmlOriginal_, xmlAssinado_;
};

class TManifestos {
 public:
  explicit TManifestos(TOrviMDFe& owner) : owner_(owner) {}
  TOrviMDFe& OrviMDFe() const { return owner_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TManifesto& operator[](int i) { return *items_.at(static_cast<std::size_t>(i)); }
  TManifesto& Items(int i) { return (*this)[i]; }
  TManifesto& Add();
  void Clear() { items_.clear(); }
  void GerarMDFe();
  void Assinar();
  void Validar();
  void Imprimir();
  void ImprimirPDF();
  // Cuts the text into documents (mdfeProc or bare MDFe) and appends each one.
  bool LoadFromString(const std::string& xml, bool gerarMDFe = false);
  bool LoadFromFile(const std::string& arquivo, bool gerarMDFe = false);
  // Empty: every manifest to its own default file.
  bool GravarXML(const std::string& nomeCompleto = {});
  std::string GetNamePath() const { return "Manifesto"; }

 private:
  void VerificarDAMDFE() const;
  TOrviMDFe& owner_;
  std::vector<std::unique_ptr<TManifesto>> items_;
};

class TOrviMDFe : public dfe::TOrviDFe {
 public:
  TOrviMDFe();
  ~TOrviMDFe() override;

  TConfiguracoesMDFe& Configuracoes() const {
    return static_cast<TConfiguracoesMDFe&>(TOrviDFe::Configuracoes());
  }
  TManifestos Manifestos;
  TEventoMDFe EventoMDFe;
  TWebServices& WebServices() { return *webServices_; }

  // Signs and validates the single manifest of the list and sends it to the
  // synchronous reception; prints the confirmed ones when asked. Every
  // failure is an exception.
  bool Enviar(const std::string& lote, bool imprimir = true, bool sincrono = true);
  bool Enviar(long long lote, bool imprimir = true, bool sincrono = true) {
    return Enviar(std::to_string(lote), imprimir, sincrono);
  }

  TOrviMDFeDAMDFeClass* DAMDFE() const { return damdfe_; }
  void SetDAMDFE(TOrviMDFeDAMDFeClass* d);

  TStatusOrviMDFe Status() const { return status_; }
  void SetStatus(TStatusOrviMDFe s);

  static bool cStatConfirmado(int c) { return c == 100 || c == 150; }
  static bool cStatProcessado(int c) { return c == 100 || c == 110 || c == 150 || c == 301 || c == 302; }
  static bool cStatCancelado(int c) { return c == 101 || c == 151 || c == 155; }

  // The base's e-mail, with stMDFeEmail shown while it runs (idle again even on failure).
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& sMensagem,
                   const std::vector<std::string>* sCC = nullptr, const std::vector<std::string>* anexos = nullptr,
                   const std::string* streamNFe = nullptr, const std::string& nomeArq = {},
                   const std::vector<std::string>* sReplyTo = nullptr,
                   const std::vector<std::string>* sBCC = nullptr) override;

  std::string GetNomeModeloDFe() const override { return "MDFe"; }
  std::string GetNameSpaceURI() const override { return kNamespaceMDFe; }
  std::string ObterSchemaDoServico(const std::string& nomeServico) const override;

  static TSchemaMDFe IdentificaSchemaModal(const std::string& xml);
  std::string GerarNomeArqSchema(TLayOutMDFe layout, double versao);
  std::string GerarNomeArqSchemaModal(const std::string& xml, double versao);
  std::string GerarNomeArqSchemaEvento(TSchemaMDFe schema, double versao);

  // Address and version of a service under the configured state, environment and layout.
  void LerServicoDeParams(TLayOutMDFe layout, double& versao, std::string& url);
  std::string LerVersaoDeParams(TLayOutMDFe layout);
  std::string GetURLQRCode(const TMDFe& mdfe);

 protected:
  std::unique_ptr<dfe::TConfiguracoes> CriarConfiguracoes() override;

 private:
  TOrviMDFeDAMDFeClass* damdfe_ = nullptr;
  std::unique_ptr<TWebServices> webServices_;
  TStatusOrviMDFe status_ = stMDFeIdle;
};

}  // namespace fiscal::mdfe
