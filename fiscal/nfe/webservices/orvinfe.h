#pragma once
// TOrviNFe: the NF-e / NFC-e component. It owns the document list
// (TNotasFiscais), the web-service set (TWebServices) and its NF-e
// configuration; Enviar signs, validates and sends the list as one batch.
// Built so far: the list's generation, signature, schema check, loading and
// saving; the status, authorisation and receipt-query services. Waits are
// made through `Pausar`, which tests replace.

#include <fiscal/dfe/consrecidfe.h>
#include <fiscal/dfe/dfeservico.h>
#include <fiscal/dfe/dfewebservice.h>
#include <fiscal/dfe/orvidfe.h>
#include <fiscal/dfe/retenvio.h>
#include <fiscal/nfe/eventosnfe.h>
#include <fiscal/nfe/exceptions.h>
#include <fiscal/nfe/nfe.h>
#include <fiscal/nfe/webservices/configuracoesnfe.h>
#include <fiscal/nfe/events/eventonfe.h>
#include <fiscal/nfe/events/retenvevento.h>
#include <fiscal/nfe/webservices/admcsc.h>
#include <fiscal/nfe/webservices/danfebase.h>
#include <fiscal/nfe/webservices/conscad.h>
#include <fiscal/nfe/webservices/conssit.h>
#include <fiscal/nfe/webservices/inutnfe.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace fiscal::dfe {
class TRetDistDFeInt;  // distdfeint.h (kept out of this header: its member "emit" clashes with Qt's macro)
}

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
  bool Cancelada() const;
  // The writer's alerts of the last generation, one per line.
  const std::string& Alertas() const { return alertas_; }
  // Of the last failed schema check or signature check; the full form adds the validator's text.
  const std::string& ErroValidacao() const { return erroValidacao_; }
  const std::string& ErroValidacaoCompleto() const { return erroValidacaoCompleto_; }
  const std::string& ErroRegrasdeNegocios() const { return erroRegras_; }
  int cStat() const { return NFe.procNFe.cStat; }
  const std::string& Msg() const { return NFe.procNFe.xMotivo; }

  // Computes the key and writes the XML (nfeProc when the document has a protocol).
  std::string GerarXML();
  // Enveloped signature of infNFe with the component's certificate, after
  // checking that the certificate is the issuer's.
  void Assinar();
  // Schema check of the signed text (else the generated one, unsigned);
  // raises ErroValidacaoCompleto, or ErroValidacao without ExibirErroSchema.
  void Validar();
  // False with ErroValidacao set when the signature does not hold; never raises.
  bool VerificarAssinatura();
  // The business rules at the current time of the configured zone.
  bool ValidarRegrasdeNegocios();
  bool LerXML(const std::string& xml);
  // INI or JSON form (text or file name), then the XML is written again.
  bool LerArqIni(const std::string& ini);
  std::string GerarNFeIni();
  bool LerJSON(const std::string& json);
  std::string GerarJSON();
  std::string CalcularNomeArquivoCompleto(const std::string& nome = {}, const std::string& pasta = {});
  // `mesmoQue`: a file already saved of this document (see TOrviDFe::Gravar).
  bool GravarXML(const std::string& nome = {}, const std::string& pasta = {}, const std::string& mesmoQue = {});
  // The text form of a document is empty; GravarTXT names the file as
  // GravarXML does and writes it with the extension ".txt".
  std::string GerarTXT() const { return {}; }
  bool GravarTXT(const std::string& nome = {}, const std::string& pasta = {});
  // Writes XMLOriginal (generated first when empty) into the stream.
  bool GravarStream(std::ostream& stream);

  // The DANFE of this document through the component's printer; raises
  // "Componente DANFe não associado." ("DANFCe" for an NFC-e) without one.
  void Imprimir();
  void ImprimirPDF();
  bool ImprimirPDF(std::ostream& stream);
  // Mails the XML as NumID() + "-nfe.xml", with the DANFE PDF when asked and
  // a printer is linked; the PDF is deleted afterwards unless kept.
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& sMensagem = {},
                   bool enviaPDF = true, const std::vector<std::string>* sCC = nullptr,
                   const std::vector<std::string>* anexos = nullptr, const std::vector<std::string>* sReplyTo = nullptr,
                   bool manterPDFSalvo = true, const std::vector<std::string>* sBCC = nullptr);

 private:
  void AdicionarQRCode();
  TOrviNFe& owner_;
  std::string xmlOriginal_;
  std::string xmlAssinado_;
  std::string alertas_, erroValidacao_, erroValidacaoCompleto_, erroRegras_;
};

class TNotasFiscais {
 public:
  explicit TNotasFiscais(TOrviNFe& owner) : owner_(owner) {}
  int Count() const { return static_cast<int>(items_.size()); }
  NotaFiscal& operator[](int i) { return *items_.at(static_cast<std::size_t>(i)); }
  NotaFiscal& Add();
  NotaFiscal& Insert(int index);
  void Clear() { items_.clear(); }
  void Assinar();
  void Validar();
  void GerarNFe();
  // Cuts the text into documents (nfeProc or NFe) and appends each one.
  bool LoadFromString(const std::string& xml, bool gerarXml = false);
  bool LoadFromFile(const std::string& arquivo, bool gerarXml = false);
  // The whole stream from its start, one character per byte.
  bool LoadFromStream(std::istream& stream, bool gerarXml = false);
  // Every document's signature; the failures' messages, one per line.
  // An empty list: false and "Nenhuma NFe carregada" ("NFCe").
  bool VerificarAssinatura(std::string& erros);
  // Every document's rules; each distinct rejection text once.
  bool ValidarRegrasdeNegocios(std::string& erros);
  // A new document read from the form; one that does not read is removed.
  bool LoadFromIni(const std::string& ini);
  bool LoadFromJSON(const std::string& json);
  std::string GerarIni();   // of the first document; empty for an empty list
  std::string GerarJSON();  // of the first document; empty for an empty list
  // Every document, while the saves succeed: with a file name all under that
  // name, with a folder each under its own name there, empty: each by default.
  bool GravarXML(const std::string& pathNomeArquivo = {});
  // "NOTA FISCAL|<count>" and the entries' text lines (empty ones dropped) to
  // the file, or to "NFe.TXT" in PathSalvar; false for an empty list.
  bool GravarTXT(const std::string& pathNomeArquivo = {});
  // Position of a document of this list; -1 for another's.
  int IndexOf(const NotaFiscal& nota) const;

  // The DANFE of every document; raise "Componente DANFE não associado." without a printer.
  void Imprimir();
  void ImprimirCancelado();
  void ImprimirResumido();
  void ImprimirPDF();
  void ImprimirPDF(std::ostream& stream);
  void ImprimirResumidoPDF();
  void ImprimirResumidoPDF(std::ostream& stream);

 private:
  TOrviNFeDANFEBase& VerificarDANFE() const;
  bool CarregarNova(const std::function<void(NotaFiscal&)>& ler);
  TOrviNFe& owner_;
  std::vector<std::unique_ptr<NotaFiscal>> items_;
};

// NF-e base of every service: looks its address up by layout, sends no SOAP
// header from layout 4.00 on, and shows its status on the component.
class TNFeWebService : public dfe::TDFeServico {
 public:
  explicit TNFeWebService(TOrviNFe& owner);
  TStatusOrviNFe Status = stIdle;
  TLayOut Layout = LayNfeStatusServico;

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void FinalizarServico() override;
  std::string GerarVersaoDadosSoap() override;
  // The component name is the model's prefix in capitals ("NFE", "NFCE").
  void DefinirParametrosIntegrador() override;
  // An NF-e (model 55) goes over HTTPS even with an Integrador linked.
  void EnviarDados() override;
  // The Integrador's method of the call ("H" in front in homologation) and,
  // with versaoConfigurada, "versaoDados" as the configured layout version.
  void MetodoIntegrador(const char* metodo, bool versaoConfigurada = true);
  // "versaoDados", "NumeroNFCe", "DataHoraNFCeGerado", "ValorNFCe" of a document.
  void ParametrosDocumentoIntegrador(const TNFe& nfe);
  TOrviNFe& NFeOwner() const { return nfe_; }
  TConfiguracoesNFe& Conf() const;
  // Layout 4.00: the WSDL prefix + operacao and "/" + metodo, each only when the table gave none.
  void ServicoEAcao4(const char* operacao, const char* metodo);
  // Address of a batch service: the authorisation layout or the old one, by
  // the batch's version, model and state (of its first document).
  void DefinirURLDoLote(TLayOut autorizacao, TLayOut antigo, dfe::TOrviTipoAmbiente& tpAmb);
  // The batch services' names: old layout, authorisation below 4.00, 4.00.
  void ServicoDoLote(TLayOut antigo, const char* nomeAntigo, const char* nomeAutorizacao, const char* operacao4,
                     const char* metodo4);

 private:
  TOrviNFe& nfe_;
  std::string oldHeader_;
};

class TNFeStatusServico : public dfe::TDFeStatusServico<TNFeWebService> {
 public:
  explicit TNFeStatusServico(TOrviNFe& owner);
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;

 protected:
  void DefinirServicoEAction() override;
  void DefinirParametrosIntegrador() override;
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
  void DefinirParametrosIntegrador() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override;
  std::string GerarMsgLog() override;

 public:
  void Clear() override;

 private:
  std::string chNFe_;  // key of the synchronous answer's protocol, for the log
};

class TNFeRetRecepcao : public TNFeWebService {
 public:
  explicit TNFeRetRecepcao(TOrviNFe& owner);
  std::string Recibo, Protocolo, ChaveNFe, versao, verAplic, xMotivo, xMsg;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0, cMsg = 0;
  dfe::TRetConsReciDFe& NFeRetorno() { return *retorno_; }
  // The average time (s) the batch's receipt announced; below 0 when none came.
  int TMedRecibo = -1;
  // Waits the receipt's TMed (AguardarConsultaRet at most; all of it without a
  // TMed), then queries at IntervaloTentativas steps until processed or until
  // the whole wait the settings allow (AguardarConsultaRet + Tentativas steps)
  // is spent.
  bool Executar() override;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirParametrosIntegrador() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  void FinalizarServico() override;
  std::string GerarPrefixoArquivo() override { return Recibo; }
  std::string GerarMsgLog() override;
  // The answer's fields emptied and a new reader (the documents untouched).
  void LimparRetorno();
  // Reads the receipt answer into the fields.
  void LerRetorno();

 public:
  void Clear() override;

 private:
  bool RegistrarProtocolos();
  std::unique_ptr<dfe::TRetConsReciDFe> retorno_;
};

// One receipt query of a given Recibo, with no waits and no protocols written
// into the documents: true when the batch was processed (104).
class TNFeRecibo : public TNFeRetRecepcao {
 public:
  explicit TNFeRecibo(TOrviNFe& owner);
  bool Executar() override { return TDFeWebService::Executar(); }
  void Clear() override { LimparRetorno(); }

 protected:
  bool TratarResposta() override;
  void FinalizarServico() override { TNFeWebService::FinalizarServico(); }
  std::string GerarPrefixoArquivo() override { return TDFeWebService::GerarPrefixoArquivo(); }
  std::string GerarMsgLog() override;
};

class TNFeConsulta : public TNFeWebService {
 public:
  explicit TNFeConsulta(TOrviNFe& owner);
  const std::string& NFeChave() const { return chave_; }
  // The digits of a valid access key; anything else raises.
  void SetNFeChave(const std::string& v);
  bool ExtrairEventos = false;
  // Answer.
  std::string Protocolo, XMotivo, versao, verAplic, RetNFeDFe;
  platform::sys::TDateTime DhRecbto = 0;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0;
  std::string digVal;
  // The answer's authorisation protocol, its old-form cancellation and the
  // document's events, emptied by every call.
  TProcNFe protNFe;
  TRetCancNFe retCancNFe;
  TRetEventoNFeCollection procEventoNFe;
  void Clear() override;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirParametrosIntegrador() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarUFSoap() override { return "<cUF>" + std::to_string(cUF) + "</cUF>"; }
  std::string GerarPrefixoArquivo() override { return Trim(chave_); }
  std::string GerarMsgLog() override;

 private:
  static std::string Trim(const std::string& s);
  void SalvarEventosExtraidos(const std::string& parte, const std::string& versaoEventos);
  std::string chave_;
};

class TAdministrarCSCNFCe : public TNFeWebService {
 public:
  explicit TAdministrarCSCNFCe(TOrviNFe& owner);
  std::string RaizCNPJ;
  TpcnIndOperacao indOP = ioConsultaCSC;
  int idCsc = 0;
  std::string codigoCsc;
  TRetAdmCSCNFCe& retAdmCSCNFCe() { return *ret_; }
  void Clear() override;

 protected:
  void PrepararServico() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& e) override;

 private:
  std::unique_ptr<TRetAdmCSCNFCe> ret_;
};

class TDistribuicaoDFe : public TNFeWebService {
 public:
  explicit TDistribuicaoDFe(TOrviNFe& owner);
  ~TDistribuicaoDFe() override;
  int cUFAutor = 0;
  std::string CNPJCPF, ultNSU, NSU, chNFe;
  const std::string& NomeArq() const { return nomeArq_; }
  const std::vector<std::string>& ListaArqs() const { return listaArqs_; }
  dfe::TRetDistDFeInt& retDistDFeInt() { return *ret_; }
  void Clear() override;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void SalvarEnvio() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& e) override;

 private:
  std::unique_ptr<dfe::TRetDistDFeInt> ret_;
  std::string nomeArq_;
  std::vector<std::string> listaArqs_;
};

// Sends a request the caller prepared to the address and action the caller gives.
class TNFeEnvioWebService : public dfe::TDFeEnvioWebService<TNFeWebService> {
 public:
  explicit TNFeEnvioWebService(TOrviNFe& owner);
};

class TNFeInutilizacao : public TNFeWebService {
 public:
  explicit TNFeInutilizacao(TOrviNFe& owner);
  std::string CNPJ;
  int Modelo = 55, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
  const std::string& Justificativa() const { return justificativa_; }
  // Trimmed; empty or under 15 characters refused.
  void SetJustificativa(const std::string& v);
  std::string ID;
  // Answer.
  std::string versao, verAplic, xMotivo, Protocolo;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0;
  platform::sys::TDateTime dhRecbto = 0;
  const std::string& XML_ProcInutNFe() const { return xmlProc_; }
  std::string NomeArquivo;
  void Clear() override;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirParametrosIntegrador() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override;
  std::string GerarMsgLog() override;

 private:
  std::string justificativa_, xmlProc_;
};

class TNFeConsultaCadastro : public TNFeWebService {
 public:
  explicit TNFeConsultaCadastro(TOrviNFe& owner);
  std::string UF;
  const std::string& IE() const { return ie_; }
  const std::string& CNPJ() const { return cnpj_; }
  const std::string& CPF() const { return cpf_; }
  // A non-empty value empties the other two.
  void SetIE(const std::string& v);
  void SetCNPJ(const std::string& v);
  void SetCPF(const std::string& v);
  std::string versao, verAplic, xMotivo;
  int cStat = 0, cUF = 0;
  platform::sys::TDateTime DhCons = 0;
  TRetConsCad& RetConsCad() { return *ret_; }
  void Clear() override;

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirParametrosIntegrador() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  void FinalizarServico() override;
  std::string GerarUFSoap() override;
  std::string GerarMsgLog() override;

 private:
  std::string ie_, cnpj_, cpf_, oldBody_;
  std::unique_ptr<TRetConsCad> ret_;
};

class TNFeEnvEvento : public TNFeWebService {
 public:
  TNFeEnvEvento(TOrviNFe& owner, TEventoNFe& evento);
  std::int64_t idLote = 0;
  int cStat = 0;
  std::string xMotivo;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  TRetEventoNFe& EventoRetorno() { return *retorno_; }
  void Clear() override;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirParametrosIntegrador() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarPrefixoArquivo() override { return std::to_string(idLote); }
  std::string GerarMsgLog() override;

 private:
  TEventoNFe& evento_;
  std::unique_ptr<TRetEventoNFe> retorno_;
  std::string CNPJ_, IE_;
};

class TWebServices {
 public:
  explicit TWebServices(TOrviNFe& owner);
  TNFeStatusServico StatusServico;
  TNFeRecepcao Enviar;
  TNFeRetRecepcao Retorno;
  TNFeRecibo Recibo;
  TNFeConsulta Consulta;
  TNFeInutilizacao Inutilizacao;
  TNFeConsultaCadastro ConsultaCadastro;
  TNFeEnvEvento EnvEvento;
  TAdministrarCSCNFCe AdministrarCSCNFCe;
  TDistribuicaoDFe DistribuicaoDFe;
  TNFeEnvioWebService EnvioWebService;
  bool Envia(const std::string& lote, bool sincrono = false, bool zipado = false);
  // The last Envia got an answer back from the service, readable or not: a
  // failure without a status then is a wrong answer, not a service out of reach.
  bool Respondeu() const { return !Enviar.RetornoWS().empty() || !Retorno.RetornoWS().empty(); }
  void Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo, int serie,
                 int numeroInicial, int numeroFinal);

 private:
  TOrviNFe& owner_;
};

// Holder of the correction letters a program prepares; EnviarCartaCorrecao sends them.
class TCartaCorrecao {
 public:
  TEventoNFe CCe;
};

class TOrviNFe : public dfe::TOrviDFe {
 public:
  TOrviNFe();
  ~TOrviNFe() override;

  TConfiguracoesNFe& Configuracoes() const { return static_cast<TConfiguracoesNFe&>(TOrviDFe::Configuracoes()); }
  TNotasFiscais NotasFiscais;
  TCartaCorrecao CartaCorrecao;
  TEventoNFe EventoNFe;
  TinutNFe InutNFe;  // kept for the programs; the voiding service builds its own
  // Signing checks that the certificate is the issuer's (also with an
  // OnAntesDeAssinar handler); only an explicit false skips it.
  bool VerificarCNPJCertificadoAoAssinar = true;
  std::unique_ptr<TWebServices> WebServices;
  // The station's clock (tests fix it); unset, the system's.
  std::function<platform::sys::TDateTime()> Relogio;
  platform::sys::TDateTime AgoraEstacao() const { return Relogio ? Relogio() : platform::sys::Now(); }
  TStatusOrviNFe Status() const { return status_; }
  void SetStatus(TStatusOrviNFe s);

  bool Enviar(const std::string& lote, bool imprimir = false, bool sincrono = false, bool zipado = false);
  bool Enviar(std::int64_t lote, bool imprimir = false, bool sincrono = false, bool zipado = false) {
    return Enviar(std::to_string(lote), imprimir, sincrono, zipado);
  }
  // Protocol query of a key (the list is emptied first) or of every loaded document.
  bool Consultar(const std::string& chave = {}, bool extrairEventos = false);
  bool AdministrarCSC(const std::string& raizCNPJ, TpcnIndOperacao indOP, int idCSC, const std::string& codigoCSC);
  bool DistribuicaoDFe(int cUFAutor, const std::string& cnpjcpf, const std::string& ultNSU, const std::string& nsu,
                       const std::string& chNFe = {});
  bool DistribuicaoDFePorUltNSU(int cUFAutor, const std::string& cnpjcpf, const std::string& ultNSU) {
    return DistribuicaoDFe(cUFAutor, cnpjcpf, ultNSU, {}, {});
  }
  bool DistribuicaoDFePorNSU(int cUFAutor, const std::string& cnpjcpf, const std::string& nsu) {
    return DistribuicaoDFe(cUFAutor, cnpjcpf, {}, nsu, {});
  }
  bool DistribuicaoDFePorChaveNFe(int cUFAutor, const std::string& cnpjcpf, const std::string& chNFe) {
    return DistribuicaoDFe(cUFAutor, cnpjcpf, {}, {}, chNFe);
  }
  // Completes the events from the loaded documents and sends the batch. True
  // only when every event was registered (135, 136, 155): a processed batch
  // (128) may hold refused events, each with its cStat in RetInfEvento.
  // A batch that was not processed raises.
  bool EnviarEvento(std::int64_t idLote);
  // Cancels every loaded document: protocol query, then a cancellation event
  // with the protocol found. A cancellation the authority does not register
  // fails with its answer's reason.
  bool Cancelamento(const std::string& justificativa, std::int64_t lote = 0);
  // Sends the letters of CartaCorrecao.CCe as correction-letter events.
  bool EnviarCartaCorrecao(std::int64_t idLote);
  // The event request of EventoNFe (generated when there is none yet).
  bool GravarStream(std::ostream& stream);

  // The linked printer (none when none is). Linking tells the printer; a
  // printer linked to another component moves here; it unlinks itself when it goes.
  TOrviNFeDANFEBase* DANFE() const { return danfe_; }
  void SetDANFE(TOrviNFeDANFEBase* danfe);
  // The event batch and the last voiding through the printer; "Componente DANFE não associado." without one.
  void ImprimirEvento();
  void ImprimirEventoPDF();
  void ImprimirInutilizacao();
  void ImprimirInutilizacaoPDF();
  // The base's mail with the status stNFeEmail while it runs.
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& sMensagem,
                   const std::vector<std::string>* sCC = nullptr, const std::vector<std::string>* anexos = nullptr,
                   const std::string* streamNFe = nullptr, const std::string& nomeArq = {},
                   const std::vector<std::string>* sReplyTo = nullptr,
                   const std::vector<std::string>* sBCC = nullptr) override;
  // Mails the event request of EventoNFe as "<digits of the first Id>-procEventoNFe.xml" with its PDF.
  void EnviarEmailEvento(const std::string& sPara, const std::string& sAssunto, const std::string& sMensagem = {},
                         const std::vector<std::string>* sCC = nullptr,
                         const std::vector<std::string>* anexos = nullptr,
                         const std::vector<std::string>* sReplyTo = nullptr);
  // On a demo station with the tax-service simulator (fiscal/dfe/simuladorestacao.h):
  // in homologation, its certificate, authority and service table, and its CSC
  // when none is configured; false (nothing changed) otherwise.
  bool UsarSimuladorEstacao(const std::string& pastaEstacao);
  // The 36-digit key printed on a document issued in contingency.
  std::string GerarChaveContingencia(const TNFe& nfe) const;
  bool Inutilizar(const std::string& cnpj, const std::string& justificativa, int ano, int serie, int numeroInicial,
                  int numeroFinal);

  static bool CstatConfirmada(int v) { return v == 100 || v == 150; }
  static bool CstatProcessado(int v) { return v == 100 || v == 150; }
  static bool CstatCancelada(int v) { return v == 101 || v == 135 || v == 151 || v == 155; }
  bool EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int ufCodigo) const;
  // Service-table lookup of a layout for the configured state (or contingency section).
  void LerServicoDeParams(TLayOut layout, double& versao, std::string& url, std::string& servico,
                          std::string& soapAction);
  std::string LerVersaoDeParams(TLayOut layout);
  // The schema that checks a text: the document, a cancellation, a voiding or an event by its type.
  TSchemaNFe IdentificaSchema(const std::string& xml) const;
  // Full schema file of a layout's service (empty for a layout without one).
  std::string GerarNomeArqSchema(TLayOut layout, double versaoServico);
  // Folder + the event type's stem (+ "NFe"/"NFCe" for EPEC) + "_v" + version + ".xsd"; empty for version 0.
  std::string GerarNomeArqSchemaEvento(TSchemaNFe schema, double versaoServico) const;

  // --- NFC-e QR code and consult address ---
  TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode versaoQRCode, TpcnVersaoDF versaoXML) const;
  std::string GetURLConsultaNFCe(int cUF, dfe::TOrviTipoAmbiente tipoAmbiente, double versao);
  // Versions 1 and 2 need IdCSC and CSC (refused without them); version 3
  // signs offline documents with the certificate.
  std::string GetURLQRCode(const TNFe& nfe);
  // The QR code from a document's parts: the version-1 form below version 2,
  // otherwise the version-2 form with the version's digit ("2" or "3").
  std::string GetURLQRCode(int cUF, dfe::TOrviTipoAmbiente tipoAmbiente, const std::string& chaveNFe,
                           const std::string& destinatario, platform::sys::TDateTime dataHoraEmissao,
                           platform::sys::Currency valorTotalNF, platform::sys::Currency valorTotalICMS,
                           const std::string& digestValue, double versao);

  std::string GetNomeModeloDFe() const override;
  std::string GetNameSpaceURI() const override;
  std::string ObterSchemaDoServico(const std::string& nomeServico) const override;

 protected:
  std::unique_ptr<dfe::TConfiguracoes> CriarConfiguracoes() override;

 private:
  TStatusOrviNFe status_ = stIdle;
  TOrviNFeDANFEBase* danfe_ = nullptr;
  friend class TOrviNFeDANFEBase;
};

}  // namespace fiscal::nfe
