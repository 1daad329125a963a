/*
 * Carries one web service request from its message to its saved answer, with the FP fields as the
 * shared state between steps. DefinirDadosMsg supplies FPDadosMsg, DefinirEnvelopeSoap wraps it
 * into FPEnvelopeSoap, and EnviarDados stores the raw reply in FPRetornoWS, from which a service's
 * TratarResposta is expected to take FPRetWS. Executar fixes the order, since each step reads what
 * earlier ones left. Because the fields are overwritten on each run, an object can serve only one
 * call at a time.
 */
#include "dfewebservice.h"

#include "dfeutil.h"
#include "fusohorario.h"

#include <platform/cert/crypto.h>
#include <platform/net/http.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <typeinfo>

namespace fiscal::dfe {

namespace {

// The soap12 prefix declared here must equal FPSoapVersion, which DefinirEnvelopeSoap writes in
// front of each envelope element; changing only one leaves the prefix undeclared.
constexpr const char* kAtributosEnvelope =
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"";

// Runs the finishing step however the call ends.
template <class F>
struct AoSair {
  F f;
  // Destructors are noexcept by default, so an exception leaving f would end the program. The
  // finishing step run through it must therefore not throw.
  ~AoSair() { f(); }
};
// Lets the type be deduced from a lambda in braces, which C++17 does not do for an aggregate
// without a guide.
template <class F>
AoSair(F) -> AoSair<F>;

}  // namespace

// Keeps pointers to the owner and its configuration, so the owner must outlive the service.
TDFeWebService::TDFeWebService(TOrviDFe& owner)
    : FPSoapVersion("soap12"),
      FPSoapEnvelopeAtributtes(kAtributosEnvelope),
      FPHeaderElement("nfeCabecMsg"),
      FPBodyElement("nfeDadosMsg"),
      FPConfiguracoes(&owner.Configuracoes()),
      FPDFeOwner(&owner) {
  // During construction this runs the base version even if a derived class overrides Clear. It
  // reads FPDFeOwner, which the initializer list has already set.
  Clear();
}

// Takes the run-time type, so a derived service is named without any override: fiscal::dfe::TX
// gives TX. If demangling fails, the mangled name is used.
std::string TDFeWebService::NomeClasse() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> nome(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string r = status == 0 && nome ? nome.get() : mangled;
  std::size_t p = r.rfind("::");
  return p == std::string::npos ? r : r.substr(p + 2);
}

// PrepararServico calls this on each run, so a message placed in FPDadosMsg before Executar is
// lost. URL, service, action and envelope are not touched here.
void TDFeWebService::Clear() {
  FPDadosMsg.clear();
  FPRetornoWS.clear();
  FPRetWS.clear();
  FPMsg.clear();
  if (UsaIntegrador()) FPDFeOwner->Integrador()->Clear();
}

// The log handler goes first and can suppress the on-screen message by marking the text as
// handled.
void TDFeWebService::FazerLog(const std::string& msg, bool exibir) {
  if (msg.empty()) return;
  bool tratado = false;
  FPDFeOwner->FazerLog(msg, tratado);
  if (!tratado && exibir && FPConfiguracoes->WebServices().Visualizar && FPDFeOwner->MostrarMensagem)
    FPDFeOwner->MostrarMensagem(msg);
}

// Callers must not assume that this throws: Executar has a path for the case where the owner's
// handler returns normally.
void TDFeWebService::GerarException(const std::string& msg, const std::exception* e) {
  FPDFeOwner->GerarException(msg, e);
}

void TDFeWebService::PrepararServico() {
  Clear();
  DefinirURL();
  if (FPURL.empty()) GerarException("URL não definida para: " + NomeClasse());
  DefinirServicoEAction();
  if (FPServico.empty()) GerarException("Servico não definido para: " + NomeClasse());
  if (FPSoapAction.empty()) GerarException("SoapAction não definido para: " + NomeClasse());
  // A service that sends no action says so with "*".
  if (FPSoapAction == "*") FPSoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction() {
  // Emptied before raising, so that if GerarException returns, PrepararServico still finds both
  // missing and does not go on with values from an earlier run.
  FPServico.clear();
  FPSoapAction.clear();
  GerarException("DefinirServicoEAction não implementado para: " + NomeClasse());
}

void TDFeWebService::DefinirURL() {
  GerarException("DefinirURL não implementado para: " + NomeClasse());
}

void TDFeWebService::DefinirDadosMsg() {
  FPDadosMsg.clear();
  GerarException("DefinirDadosMsg não implementado para: " + NomeClasse());
}

bool TDFeWebService::TratarResposta() {
  GerarException("TratarResposta não implementado para: " + NomeClasse());
  return false;
}

// Runs after DefinirDadosMsg and before the send, where EnviarPeloIntegrador adds the message as a
// further parameter.
void TDFeWebService::DefinirParametrosIntegrador() {
  TIntegradorDFe* integrador = FPDFeOwner->Integrador();
  if (!integrador) return;
  integrador->Clear();
  integrador->SetParametro("versaoDados", FPVersaoServico);
  integrador->SetParametro("cUF", std::to_string(FPConfiguracoes->WebServices().UFCodigo()));
}

std::string TDFeWebService::GerarVersaoDadosSoap() {
  GerarException("GerarVersaoDadosSoap não implementado para: " + NomeClasse());
  return {};
}

std::string TDFeWebService::GerarUFSoap() {
  return "<cUF>" + std::to_string(FPConfiguracoes->WebServices().UFCodigo()) + "</cUF>";
}

std::string TDFeWebService::GerarCabecalhoSoap() { return GerarUFSoap() + GerarVersaoDadosSoap(); }

std::string TDFeWebService::GerarURLWSDL() const { return FPDFeOwner->GetNameSpaceURI() + "/wsdl/"; }

// The time goes down to the second, with "nn" for minutes because "mm" is the month. Request and
// answer each ask for their own prefix, so the files of one call can differ in it.
std::string TDFeWebService::GerarPrefixoArquivo() {
  return platform::sys::FormatDateTime("yyyymmddhhnnss", platform::sys::Now());
}

// FPServico doubles as the namespace of the header and body elements. FPDadosMsg is pasted in
// unescaped, so it must be well-formed XML without a declaration. An empty FPHeaderElement drops
// the whole Header.
void TDFeWebService::DefinirEnvelopeSoap() {
  const std::string& v = FPSoapVersion;
  std::string e = "<" + v + ":Envelope " + FPSoapEnvelopeAtributtes + ">";
  if (!FPHeaderElement.empty())
    e += "<" + v + ":Header><" + FPHeaderElement + " xmlns=\"" + FPServico + "\">" + GerarCabecalhoSoap() + "</" +
         FPHeaderElement + "></" + v + ":Header>";
  e += "<" + v + ":Body><" + FPBodyElement + " xmlns=\"" + FPServico + "\">" + FPDadosMsg + "</" + FPBodyElement +
       "></" + v + ":Body>";
  e += "</" + v + ":Envelope>";
  FPEnvelopeSoap = e;
}

void TDFeWebService::Gravar(const std::string& prefixo, const std::string& sufixo, const std::string& texto,
                            bool utf8) {
  // Copies of the exchange: what it sent is the document saved (durably) before
  // the call, what it answered goes to the records and the document's file.
  // Whole after a kill, but not worth two forced writes each at every sale.
  FPDFeOwner->Gravar(prefixo + "-" + sufixo, texto, FPConfiguracoes->Arquivos().PathSalvar(), utf8, false);
}

// An empty FPArqEnv turns saving off for the service. Otherwise the two settings act separately:
// one keeps the bare message, the other the full envelope.
void TDFeWebService::SalvarEnvio() {
  if (FPArqEnv.empty()) return;
  const std::string p = GerarPrefixoArquivo();
  // The last argument is true for signed text, by the same test that Enviar uses to leave a
  // message unconverted.
  if (FPConfiguracoes->Geral().Salvar) Gravar(p, FPArqEnv + ".xml", FPDadosMsg, XmlEstaAssinado(FPDadosMsg));
  if (FPConfiguracoes->WebServices().Salvar)
    Gravar(p, FPArqEnv + "-soap.xml", FPEnvelopeSoap, XmlEstaAssinado(FPEnvelopeSoap));
}

// Also runs after a failure. The two texts are tested separately, so a reply without a usable
// service return can still leave its raw file.
void TDFeWebService::SalvarResposta() {
  if (FPArqResp.empty()) return;
  const std::string p = GerarPrefixoArquivo();
  // No answer, no answer file: a failed call leaves nothing that looks like one.
  if (FPConfiguracoes->Geral().Salvar && !FPRetWS.empty()) Gravar(p, FPArqResp + ".xml", FPRetWS, true);
  if (FPConfiguracoes->WebServices().Salvar && !FPRetornoWS.empty())
    Gravar(p, FPArqResp + "-soap.xml", FPRetornoWS, true);
}

// Meant to run once FPRetWS should be filled. It tells a reply that never came from one that came
// without the expected content, giving only the size of the latter.
void TDFeWebService::VerificarSemResposta() {
  if (!FPRetWS.empty()) return;
  std::string msg = "Erro ao obter resposta do webservice.";
  // The raw bytes help no user (and may be anything a server sends); the
  // saved answer file keeps them when saving is on.
  if (!FPRetornoWS.empty())
    msg += "\r\nA resposta recebida (" + std::to_string(FPRetornoWS.size()) + " bytes) não traz o retorno do serviço.";
  throw EOrviDFeException(msg);
}

// The signed text becomes FPDadosMsg; when signing fails, the field keeps its former value and the
// reason follows msgErro on a new line.
void TDFeWebService::AssinarXML(const std::string& conteudoXML, const std::string& docElement,
                                const std::string& infElement, const std::string& msgErro,
                                const std::string& signatureNode, const std::string& selectionNamespaces,
                                const std::string& idSignature) {
  try {
    FPDadosMsg = FPDFeOwner->SSL().Assinar(conteudoXML, docElement, infElement, signatureNode, selectionNamespaces,
                                           idSignature);
    // The message goes inside the SOAP body, where a declaration would make it malformed.
    const std::size_t fim = FPDadosMsg.find("?>");
    // Tests for the declaration at position 0 only, so a "?>" further inside is never cut at.
    // Canonicalization ignores the declaration, so removing it does not disturb the signature.
    if (FPDadosMsg.rfind("<?xml", 0) == 0 && fim != std::string::npos) FPDadosMsg.erase(0, fim + 2);
  } catch (const std::exception& e) {
    GerarException(msgErro + (msgErro.empty() ? "" : "\r\n") + e.what());
  }
}

// Picks one of three routes in a fixed order: the OnTransmit handler, then the Integrador, then
// the SSL object.
std::string TDFeWebService::Enviar(int& httpCode, int& internalCode) {
  std::string envio = FPEnvelopeSoap;
  const std::string mime = platform::util::LowerCase(FPMimeType);
  // Only unsigned XML is converted, since re-encoding signed content could invalidate its
  // signature. An empty MIME type counts as XML.
  if ((mime.empty() || mime.find("xml") != std::string::npos) && !envio.empty() && !XmlEstaAssinado(envio))
    envio = ConverteXMLtoUTF8(envio);
  if (FPDFeOwner->OnTransmit) {
    std::string resposta;
    // Zeroed first, so a handler that leaves the codes alone reports no error.
    httpCode = internalCode = 0;
    FPDFeOwner->OnTransmit(envio, FPURL, FPSoapAction, FPMimeType, resposta, httpCode, internalCode);
    if (internalCode != 0) throw EOrviDFeException("Erro ao Transmitir");
    return resposta;
  }
  if (UsaIntegrador()) {
    httpCode = internalCode = 0;
    return EnviarPeloIntegrador(envio);
  }
  platform::net::TDFeSSL& ssl = FPDFeOwner->SSL();
  try {
    std::string resposta =
        ssl.Enviar(envio, FPURL, FPSoapAction, FPMimeType, FPAuthorizationHeader, FPValidateReturnCode, FPIdempotente);
    httpCode = ssl.HTTPResultCode();
    internalCode = ssl.InternalErrorCode();
    return resposta;
  } catch (...) {
    // The codes are copied out before rethrowing because EnviarDados reads them in its catch
    // block, where a time-out is recognised by internalCode alone.
    httpCode = ssl.HTTPResultCode();
    internalCode = ssl.InternalErrorCode();
    throw;
  }
}

// The envelope goes in Base64 as the parameter "dados"; the seventh field of
// the result is the answer (in Base64 when it reads as such), the third one
// the reason of a refusal.
std::string TDFeWebService::EnviarPeloIntegrador(const std::string& envio) {
  TIntegradorDFe& integrador = *FPDFeOwner->Integrador();
  integrador.SetParametro("dados", platform::cert::base64Encode(envio));
  integrador.Enviar(true);
  const std::vector<std::string>& r = integrador.Respostas;
  // The size tests protect the indexes below: fewer than 3 fields is unreadable, 3 to 6 is a
  // refusal explained in r[2], and only 7 or more carry an answer in r[6].
  if (r.size() < 3) throw EOrviDFeException("Resposta do Integrador inválida");
  if (r.size() < 7) throw EOrviDFeException(r[2]);
  return platform::cert::isBase64(r[6]) ? platform::cert::base64Decode(r[6]) : r[6];
}

void TDFeWebService::EnviarDados() {
  // Emptied up front so that, if the certificate check or the send fails, SalvarResposta does not
  // write an earlier call's answer.
  FPRetWS.clear();
  FPRetornoWS.clear();
  const TCertificadosConf& cert = FPConfiguracoes->Certificados();
  if (cert.Configurado() && cert.VerificarValidade) {
    const platform::sys::TDateTime venc = FPDFeOwner->SSL().CertDataVenc();
    if (venc < platform::sys::Now())
      throw EOrviDFeException("Data de Validade do Certificado já expirou: " +
                              platform::sys::FormatDateTime("dd/mm/yyyy", venc));
  }
  // A handler that keeps asking for a retry is stopped after Tentativas
  // sends, with a growing pause between them.
  const int maximo = FPConfiguracoes->WebServices().Tentativas();
  // Has no end condition: each pass returns, throws or continues. With Tentativas at 3, a handler
  // that always asks for a retry gets three sends, and the third error goes out.
  for (int envio = 1;; ++envio) {
    int httpCode = 0, internalCode = 0;
    try {
      FPRetornoWS = Enviar(httpCode, internalCode);
      return;
    } catch (const std::exception&) {
      // Both start false, so without a handler the first error is final.
      bool retentar = false, tratado = false;
      if (FPDFeOwner->OnTransmitError)
        FPDFeOwner->OnTransmitError(httpCode, internalCode, FPURL, FPEnvelopeSoap, FPSoapAction, retentar, tratado);
      // Comes after the handler but before its wishes are looked at, so a time-out is neither
      // retried nor marked as handled.
      if (internalCode == platform::net::kErrorTimeout) throw EOrviDFeExceptionTimeOut("Connection Time Out");
      if (retentar && envio < maximo) {
        const unsigned teto = FPConfiguracoes->WebServices().IntervaloTentativas();
        // Doubles from 100 up to the configured ceiling: with 1000 the pauses are 100, 200, 400,
        // 800, 1000. Capping the exponent at 10 keeps the shift from overflowing when many
        // attempts are allowed.
        const unsigned pausa = std::min<unsigned>(teto, 100u << std::min(envio - 1, 10));
        FPDFeOwner->Pausar(pausa);
        continue;
      }
      // Leaves FPRetornoWS empty, and Executar still calls TratarResposta, which must therefore
      // cope with an empty reply.
      if (tratado) return;
      throw;
    }
  }
}

bool TDFeWebService::Executar() {
  FazerLog("Inicio " + NomeClasse(), false);
  PrepararServico();
  // Placed after PrepararServico, so FinalizarServico does not run when preparation fails but does
  // run for any later exit. Errors raised before the try block below leave directly, without its
  // logging.
  AoSair finalizar{[this] { FinalizarServico(); }};
  DefinirDadosMsg();
  if (UsaIntegrador()) DefinirParametrosIntegrador();
  DefinirEnvelopeSoap();
  // Saved before sending, so the request is on disk even if the call never returns.
  SalvarEnvio();

  bool resultado = false;
  try {
    try {
      EnviarDados();
      resultado = TratarResposta();
      // Reached whenever TratarResposta returns, even with false; an exception skips it.
      if (FPDFeOwner->OnTransmitted)
        FPDFeOwner->OnTransmitted(FPEnvelopeSoap, FPDFeOwner->SSL().HTTPResultCode());
    } catch (...) {
      FPDFeOwner->ConcluirGravacoes(false);
      // The failure path logs and saves just as the success path does, then rethrows to the outer
      // handlers, which decide whether the caller sees an exception or false.
      FazerLog(GerarMsgLog(), true);
      SalvarResposta();
      throw;
    }
    FazerLog(GerarMsgLog(), true);
    SalvarResposta();
    // The documents the answer saved, flushed meanwhile, are in place before it counts as done.
    FPDFeOwner->ConcluirGravacoes();
  } catch (const EOrviDFeException& e) {
    FPDFeOwner->ConcluirGravacoes(false);
    bool tratado = false;
    FPDFeOwner->FazerLog(std::string("ERRO: ") + e.what(), tratado);
    if (!tratado) throw;
    // Handled by the log: the call still failed, and says why.
    FPMsg = e.what();
    return false;
  } catch (const std::exception& e) {
    FPDFeOwner->ConcluirGravacoes(false);
    const std::string texto = GerarMsgErro(e);
    // Normally leaves by throwing. The lines after it serve the case where the owner's handler
    // took the error, so that Msg still explains the false result.
    GerarException(texto, &e);
    FPMsg = texto.empty() ? std::string(e.what()) : texto + "\r\n" + e.what();
    return false;
  }
  return resultado;
}

namespace {
// Both writers' options carry the same XML settings.
template <class Opcoes>
void CopiarOpcoes(const TConfiguracoes& conf, Opcoes& opcoes) {
  const TGeralConf& g = conf.Geral();
  opcoes.FormatoAlerta = g.FormatoAlerta();
  opcoes.RetirarAcentos = g.RetirarAcentos;
  opcoes.RetirarEspacos = g.RetirarEspacos;
  opcoes.IdentarXML = g.IdentarXML;
  opcoes.QuebraLinha = conf.WebServices().QuebradeLinha;
  ConfigurarFusoHorario(conf.WebServices().TimeZoneConf);
}
}  // namespace

void TDFeWebService::AjustarOpcoesWriter(TOrviXmlWriterOptions& opcoes) const {
  CopiarOpcoes(*FPConfiguracoes, opcoes);
}

void TDFeWebService::AjustarOpcoesGerador(TGeradorOpcoes& opcoes) const {
  CopiarOpcoes(*FPConfiguracoes, opcoes);
}

// Searches a lower-cased copy but cuts from the original, which works only while LowerCase keeps
// the length and positions. With nome "ret", the text <n:Ret> ok </n:Ret> gives "ok".
std::string ConteudoElemento(const std::string& texto, const std::string& nome) {
  const std::string baixo = platform::util::LowerCase(texto), n = platform::util::LowerCase(nome);
  for (std::size_t p = baixo.find(n); p != std::string::npos; p = baixo.find(n, p + 1)) {
    // The name must follow '<' or a prefix's ':', so a match inside text or in </ret> is passed
    // over.
    if (p == 0 || (baixo[p - 1] != '<' && baixo[p - 1] != ':')) continue;
    const char depois = p + n.size() < baixo.size() ? baixo[p + n.size()] : '\0';
    // Keeps "ret" from matching <retorno>.
    if (depois != '>' && depois != ' ') continue;
    const std::size_t abre = baixo.find('>', p);
    if (abre == std::string::npos) return {};
    // Walks over the closing tags of inner elements until one has the wanted name once its prefix
    // is removed.
    for (std::size_t q = baixo.find("</", abre); q != std::string::npos; q = baixo.find("</", q + 2)) {
      const std::size_t fim = baixo.find('>', q);
      if (fim == std::string::npos) return {};
      std::string nomeFim = baixo.substr(q + 2, fim - q - 2);
      const std::size_t dois = nomeFim.find(':');
      if (dois != std::string::npos) nomeFim = nomeFim.substr(dois + 1);
      if (nomeFim == n) return platform::util::Trim(texto.substr(abre + 1, q - abre - 1));
    }
  }
  return {};
}

}  // namespace fiscal::dfe
