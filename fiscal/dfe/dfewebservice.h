#pragma once
// TDFeWebService: one SEFAZ SOAP 1.2 call, run by Executar as a fixed
// sequence of virtual steps: prepare URL, namespace and action, build the
// request XML, wrap it in the envelope, save the request, send it through
// the owner's SSL object (or the OnTransmit handler, or the fiscal Integrador
// linked to the owner), read the answer, log
// and save the answer, and always finish. Each service overrides the steps
// it needs; a step a service forgot raises "<step> não implementado para:
// <class>". Derived classes set the FP fields directly.
//
// Failures: a time-out raises EOrviDFeExceptionTimeOut ("Connection Time
// Out"); DF-e errors are logged and raised; other errors go through
// GerarException. When the log handler marks an error handled, Executar
// returns false with the error's text in Msg (the component then raises it).

#include "configuracoes.h"
#include "gerador.h"
#include "orvidfe.h"
#include "xmlwriter.h"

#include <string>

namespace fiscal::dfe {

class TDFeWebService {
 public:
  explicit TDFeWebService(TOrviDFe& owner);
  virtual ~TDFeWebService() = default;
  TDFeWebService(const TDFeWebService&) = delete;
  TDFeWebService& operator=(const TDFeWebService&) = delete;

  const std::string& SoapVersion() const { return FPSoapVersion; }
  const std::string& SoapEnvelopeAtributtes() const { return FPSoapEnvelopeAtributtes; }
  const std::string& HeaderElement() const { return FPHeaderElement; }
  const std::string& BodyElement() const { return FPBodyElement; }
  const std::string& Servico() const { return FPServico; }
  const std::string& SoapAction() const { return FPSoapAction; }
  const std::string& MimeType() const { return FPMimeType; }
  const std::string& AuthorizationHeader() const { return FPAuthorizationHeader; }
  const std::string& URL() const { return FPURL; }
  const std::string& VersaoServico() const { return FPVersaoServico; }
  const std::string& CabMsg() const { return FPCabMsg; }
  const std::string& DadosMsg() const { return FPDadosMsg; }
  const std::string& EnvelopeSoap() const { return FPEnvelopeSoap; }
  const std::string& RetornoWS() const { return FPRetornoWS; }
  const std::string& RetWS() const { return FPRetWS; }
  const std::string& Msg() const { return FPMsg; }
  const std::string& ArqEnv() const { return FPArqEnv; }
  const std::string& ArqResp() const { return FPArqResp; }
  bool ValidateReturnCode() const { return FPValidateReturnCode; }

  virtual void Clear();
  virtual bool Executar();

  // Copies the XML settings of the configuration into writer options and
  // sets the process-wide time zone to the configured one.
  void AjustarOpcoesWriter(TOrviXmlWriterOptions& opcoes) const;
  void AjustarOpcoesGerador(TGeradorOpcoes& opcoes) const;
  // True when the owner has a fiscal Integrador linked.
  bool UsaIntegrador() const { return FPDFeOwner->Integrador() != nullptr; }

 protected:
  virtual void FazerLog(const std::string& msg, bool exibir);
  virtual void GerarException(const std::string& msg, const std::exception* e = nullptr);
  virtual void PrepararServico();
  virtual void DefinirServicoEAction();
  virtual void DefinirURL();
  virtual void DefinirDadosMsg();
  // Clears the linked Integrador and gives it "versaoDados" and "cUF".
  virtual void DefinirParametrosIntegrador();
  virtual void DefinirEnvelopeSoap();
  virtual void SalvarEnvio();
  virtual void EnviarDados();
  virtual bool TratarResposta();
  virtual void SalvarResposta();
  virtual void FinalizarServico() {}
  virtual void VerificarSemResposta();
  virtual std::string GerarURLWSDL() const;
  virtual void AssinarXML(const std::string& conteudoXML, const std::string& docElement,
                          const std::string& infElement, const std::string& msgErro,
                          const std::string& signatureNode = {}, const std::string& selectionNamespaces = {},
                          const std::string& idSignature = {});
  virtual std::string GerarMsgLog() { return {}; }
  virtual std::string GerarMsgErro(const std::exception&) { return {}; }
  virtual std::string GerarCabecalhoSoap();
  virtual std::string GerarVersaoDadosSoap();
  virtual std::string GerarUFSoap();
  virtual std::string GerarPrefixoArquivo();
  // The class name shown in the "não implementado" and log texts.
  virtual std::string NomeClasse() const;

  TOrviDFe& Owner() const { return *FPDFeOwner; }

  std::string FPSoapVersion;
  std::string FPSoapEnvelopeAtributtes;
  std::string FPHeaderElement;
  std::string FPBodyElement;
  std::string FPCabMsg;
  std::string FPDadosMsg;
  std::string FPEnvelopeSoap;
  std::string FPRetornoWS;
  std::string FPRetWS;
  std::string FPMsg;
  std::string FPURL;
  std::string FPVersaoServico;
  TConfiguracoes* FPConfiguracoes;
  TOrviDFe* FPDFeOwner;
  std::string FPArqEnv;
  std::string FPArqResp;
  std::string FPServico;
  std::string FPSoapAction;
  std::string FPMimeType;
  std::string FPAuthorizationHeader;
  bool FPValidateReturnCode = true;
  // A query, safe to reach the service twice (a lost connection's resend).
  bool FPIdempotente = false;

 private:
  void Gravar(const std::string& prefixo, const std::string& sufixo, const std::string& texto, bool utf8);
  std::string Enviar(int& httpCode, int& internalCode);
  std::string EnviarPeloIntegrador(const std::string& envio);
};

// Content of the first element of that name in an answer (any prefix, any
// case), trimmed; empty when absent or never closed.
std::string ConteudoElemento(const std::string& texto, const std::string& nome);

}  // namespace fiscal::dfe
