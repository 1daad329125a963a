#pragma once
// TOrviNFe: the NF-e / NFC-e component. It owns the document list
// (TNotasFiscais), the web-service set (TWebServices) and its NF-e
// configuration; Enviar signs, validates and sends the list as one batch.
// Built so far: the list's generation, signature, schema check, loading and
// saving; the status, authorisation and receipt-query services. Waits are
// made through `Pausar`, which tests replace.

#include <fiscal/dfe/consrecidfe.h>
#include <fiscal/dfe/dfewebservice.h>
#include <fiscal/dfe/orvidfe.h>
#include <fiscal/dfe/retenvio.h>
#include <fiscal/nfe/eventosnfe.h>
#include <fiscal/nfe/exceptions.h>
#include <fiscal/nfe/nfe.h>
#include <fiscal/nfe/webservices/configuracoesnfe.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fiscal::nfe {

class TOrviNFe;


// One document of the list.
class NotaFiscal {
 public:
  explicit NotaFiscal(TOrviNFe& owner);

  TNFe NFe;
  std::string NomeArq;  // file name last used

  // The digits of infNFe.ID (the 44-digit key).
  std::string NumID() const;
  // Signs first when there is no signed text yet.
  const std::string& XMLAssinado();
  const std::string& XMLOriginal() const { return xmlOriginal_; }
  // Stores the text under a UTF-8 declaration; a signed text is also the signed one.
  void SetXMLOriginal(const std::string& xml);
  bool Confirmada() const;
  bool Processada() const;
  int cStat() const { return NFe.procNFe.cStat; }
  const std::string& Msg() const { return NFe.procNFe.xMotivo; }

  // Computes the key and writes the XML (nfeProc when the document has a protocol).
  std::string GerarXML();
  // Enveloped signature of infNFe with the component's certificate, after
  // checking that the certificate is the issuer's.
  void Assinar();
  // Schema check of the signed text; raises EOrviNFeException with the findings.
  void Validar();
  bool LerXML(const std::string& xml);
  std::string CalcularNomeArquivoCompleto(const std::string& nome = {}, const std::string& pasta = {});
  bool GravarXML(const std::string& nome = {}, const std::string& pasta = {});

 private:
  void AdicionarQRCode();
  TOrviNFe& owner_;
  std::string xmlOriginal_;
  std::string xmlAssinado_;
};

class TNotasFiscais {
 public:
  explicit TNotasFiscais(TOrviNFe& owner) : owner_(owner) {}
  int Count() const { return static_cast<int>(items_.size()); }
  NotaFiscal& operator[](int i) { return *items_.at(static_cast<std::size_t>(i)); }
  NotaFiscal& Add();
  void Clear() { items_.clear(); }
  void Assinar();
  void Validar();
  void GerarNFe();
  // Cuts the text into documents (nfeProc or NFe) and appends each one.
  bool LoadFromString(const std::string& xml, bool gerarXml = false);
  bool LoadFromFile(const std::string& arquivo, bool gerarXml = false);
  void GravarXML(const std::string& pasta = {});

 private:
  TOrviNFe& owner_;
  std::vector<std::unique_ptr<NotaFiscal>> items_;
};

// NF-e base of every service: looks its address up by layout, sends no SOAP
// header from layout 4.00 on, and shows its status on the component.
class TNFeWebService : public dfe::TDFeWebService {
 public:
  explicit TNFeWebService(TOrviNFe& owner);
  void Clear() override;
  TStatusOrviNFe Status = stIdle;
  TLayOut Layout = LayNfeStatusServico;

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void FinalizarServico() override;
  std::string GerarVersaoDadosSoap() override;
  TOrviNFe& NFeOwner() const { return nfe_; }
  TConfiguracoesNFe& Conf() const;
  // RetWS: the trimmed content of the first of these elements in RetornoWS.
  void ExtrairRetorno(std::initializer_list<const char*> elementos);

 private:
  TOrviNFe& nfe_;
  std::string oldHeader_;
};

class TNFeStatusServico : public TNFeWebService {
 public:
  explicit TNFeStatusServico(TOrviNFe& owner);
  std::string versao, verAplic, xMotivo, xObs;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0, TMed = 0;
  platform::sys::TDateTime dhRecbto = 0, dhRetorno = 0;

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
};

class TNFeRecepcao : public TNFeWebService {
 public:
  explicit TNFeRecepcao(TOrviNFe& owner);
  std::string Lote;
  bool Sincrono = false, Zipado = false;
  // Answer.
  std::string Recibo, versao, verAplic, xMotivo, Protocolo;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0, TMed = 0;
  platform::sys::TDateTime dhRecbto = 0;

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override;
  std::string GerarMsgLog() override;

 public:
  void Clear() override;
};

class TNFeRetRecepcao : public TNFeWebService {
 public:
  explicit TNFeRetRecepcao(TOrviNFe& owner);
  std::string Recibo, Protocolo, ChaveNFe, versao, verAplic, xMotivo, xMsg;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0, cMsg = 0;
  dfe::TRetConsReciDFe& NFeRetorno() { return *retorno_; }
  // Waits AguardarConsultaRet, then queries until processed (at most Tentativas + 1 queries).
  bool Executar() override;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  void FinalizarServico() override;
  std::string GerarPrefixoArquivo() override { return Recibo; }
  std::string GerarMsgLog() override;

 public:
  void Clear() override;

 private:
  bool RegistrarProtocolos();
  std::unique_ptr<dfe::TRetConsReciDFe> retorno_;
};

class TWebServices {
 public:
  explicit TWebServices(TOrviNFe& owner);
  TNFeStatusServico StatusServico;
  TNFeRecepcao Enviar;
  TNFeRetRecepcao Retorno;
  bool Envia(const std::string& lote, bool sincrono = false, bool zipado = false);

 private:
  TOrviNFe& owner_;
};

class TOrviNFe : public dfe::TOrviDFe {
 public:
  TOrviNFe();
  ~TOrviNFe() override;

  TConfiguracoesNFe& Configuracoes() const { return static_cast<TConfiguracoesNFe&>(TOrviDFe::Configuracoes()); }
  TNotasFiscais NotasFiscais;
  std::unique_ptr<TWebServices> WebServices;
  TStatusOrviNFe Status() const { return status_; }
  void SetStatus(TStatusOrviNFe s);

  bool Enviar(const std::string& lote, bool imprimir = false, bool sincrono = false, bool zipado = false);

  static bool CstatConfirmada(int v) { return v == 100 || v == 150; }
  static bool CstatProcessado(int v) { return v == 100 || v == 150; }
  static bool CstatCancelada(int v) { return v == 101 || v == 135 || v == 151 || v == 155; }
  bool EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int ufCodigo) const;
  // Service-table lookup of a layout for the configured state (or contingency section).
  void LerServicoDeParams(TLayOut layout, double& versao, std::string& url, std::string& servico,
                          std::string& soapAction);
  std::string LerVersaoDeParams(TLayOut layout);

  // --- NFC-e QR code and consult address ---
  TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode versaoQRCode, TpcnVersaoDF versaoXML) const;
  std::string GetURLConsultaNFCe(int cUF, dfe::TOrviTipoAmbiente tipoAmbiente, double versao);
  // Versions 1 and 2 need IdCSC and CSC (refused without them); version 3
  // signs offline documents with the certificate.
  std::string GetURLQRCode(const TNFe& nfe);

  std::string GetNomeModeloDFe() const override;
  std::string GetNameSpaceURI() const override;
  std::string ObterSchemaDoServico(const std::string& nomeServico) const override;

 protected:
  std::unique_ptr<dfe::TConfiguracoes> CriarConfiguracoes() override;

 private:
  TStatusOrviNFe status_ = stIdle;
};

}  // namespace fiscal::nfe
