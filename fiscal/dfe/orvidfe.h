#pragma once
// TOrviDFe: the base of every DF-e component (the NF-e component and the
// MDF-e component derive from it). It owns the configuration, the SSL object
// (certificate, signature, HTTPS), the in-memory service address table and
// the list of schema files; it saves documents, routes log lines and errors
// through OnGerarLog, and sends e-mail through a linked TOrviMail.
//
// Errors pass through FazerLog first ("ERRO: " + text): a handler that sets
// Tratado keeps GerarException from raising. Callers that must not lose a
// failure (a document that was not saved, a call that failed) get it as an
// error all the same; see Gravar and TDFeWebService::Executar.

#include "configuracoes.h"
#include "exceptions.h"
#include "integradordfe.h"

#include <platform/net/dfessl.h>
#include <platform/net/orvimail.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fiscal::dfe {

// Dados, URL, SoapAction, MimeType; var Resposta, HTTPResultCode, InternalErrorCode.
using TOrviDFeOnTransmit = std::function<void(const std::string&, const std::string&, const std::string&,
                                              const std::string&, std::string&, int&, int&)>;
// HttpError, InternalError, URL, DadosEnviados, SoapAction; var Retentar, Tratado.
using TOrviDFeOnTransmitError = std::function<void(int, int, const std::string&, const std::string&,
                                                   const std::string&, bool&, bool&)>;
// The request envelope and the HTTP result code.
using TOrviDFeOnTransmitted = std::function<void(const std::string&, int)>;
// The log line; var Tratado.
using TOrviGravarLog = std::function<void(const std::string&, bool&)>;

// The text with an XML declaration of UTF-8 (any other declaration
// replaced); a text that already declares UTF-8 is kept as it is.
std::string ConverteXMLtoUTF8(const std::string& texto);

class TOrviDFe {
 public:
  TOrviDFe();
  virtual ~TOrviDFe();
  TOrviDFe(const TOrviDFe&) = delete;
  TOrviDFe& operator=(const TOrviDFe&) = delete;

  platform::net::TDFeSSL& SSL() { return *fSSL; }
  TConfiguracoes& Configuracoes() const { return *fpConfiguracoes; }

  platform::net::TOrviMail* MAIL() const { return fMAIL; }
  void SetMAIL(platform::net::TOrviMail* mail);
  // The fiscal Integrador the services are sent through (not owned; cleared
  // when it is destroyed). None: they go over HTTPS.
  TIntegradorDFe* Integrador() const { return fIntegrador; }
  void SetIntegrador(TIntegradorDFe* integrador);

  TOrviDFeOnTransmit OnTransmit;
  TOrviDFeOnTransmitError OnTransmitError;
  TOrviDFeOnTransmitted OnTransmitted;
  std::function<void()> OnStatusChange;
  TOrviGravarLog OnGerarLog;
  // The message box of WebServices().Visualizar; the program sets it
  // (nothing is shown when it is empty).
  std::function<void(const std::string&)> MostrarMensagem;
  // Every wait of the services (retry pauses, receipt waits) goes through
  // here; tests replace it with a recording clock.
  std::function<void(unsigned)> Pausar;
  platform::net::TDFeSSLAntesDeAssinar& OnAntesDeAssinar() { return fSSL->OnAntesDeAssinar; }

  // Saves a text; the folder is that of the name, else aPath, else PathSalvar.
  // Texts not counted as UTF-8 are converted and given the UTF-8 declaration.
  // Always whole; forced to disk unless `duravel` is false (a copy of what is
  // kept durably elsewhere). `mesmoQue` names a file this program already
  // wrote durably: when it holds exactly the bytes to be saved, the new name
  // is given to it instead of a second copy being written.
  bool Gravar(const std::string& nomeArquivo, const std::string& conteudoXML, const std::string& aPath = {},
              bool conteudoEhUTF8 = false, bool duravel = true, const std::string& mesmoQue = {});
  // Gravar of one text under several names (full paths), durably: one file
  // written and forced once, the further names links to it (each in place of
  // an older file there). In two steps when its flushes are to overlap other
  // durable work: PrepararGravacao makes the folders and writes the file beside
  // the first name, `arquivo.Place(outros nomes)` forces it and puts it in place.
  bool GravarComNomes(const std::vector<std::string>& nomes, const std::string& conteudoXML,
                      bool conteudoEhUTF8 = true);
  void PrepararGravacao(platform::sys::DurableFile& arquivo, const std::string& nome, const std::string& conteudoXML,
                        bool conteudoEhUTF8 = true);
  // GravarComNomes whose flushes go on another thread while the caller goes on: the folders
  // made and the file written now (a failure raised here), put in place by
  // ConcluirGravacoes, which waits for every such save and raises the first that failed.
  // A web service's Executar ends with it (before the status goes back to idle).
  void GravarComNomesAoLado(const std::vector<std::string>& nomes, const std::string& conteudoXML,
                            bool conteudoEhUTF8 = true);
  // With `levantar` false a failure is only logged (another failure is on its way).
  void ConcluirGravacoes(bool levantar = true);
  virtual void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& sMensagem,
                           const std::vector<std::string>* sCC = nullptr,
                           const std::vector<std::string>* anexos = nullptr, const std::string* streamNFe = nullptr,
                           const std::string& nomeArq = {}, const std::vector<std::string>* sReplyTo = nullptr,
                           const std::vector<std::string>* sBCC = nullptr);
  void FazerLog(const std::string& msg, bool& tratado);
  // Logs "ERRO: " + text and raises EOrviDFeException with the text unless
  // the log handler set Tratado. The text is msg, e's message, or both.
  void GerarException(const std::string& msg, const std::exception* e = nullptr);

  // --- service address table ---
  void CarregarIniServicos(bool once = true);
  const platform::sys::TMemIniFile& IniParams() const { return fpIniParams; }
  // One key lookup: Versao in = wanted, out = found.
  void LerServicoChaveDeParams(const std::string& nomeSessao, const std::string& nomeServico, double& versao,
                               std::string& url);
  void LerDeParams(const std::string& nomeSessao, const std::string& nomeServico, double& versao,
                   std::string& valor) {
    LerServicoChaveDeParams(nomeSessao, nomeServico, versao, valor);
  }
  // The full lookup with "Usar" delegation and the WSDL / SoapAction sections.
  void LerServicoDeParams(const std::string& modeloDFe, const std::string& uf, TOrviTipoAmbiente tipoAmbiente,
                          const std::string& nomeServico, double& versao, std::string& url, std::string& servico,
                          std::string& soapAction);
  void LerServicoDeParams(const std::string& modeloDFe, const std::string& uf, TOrviTipoAmbiente tipoAmbiente,
                          const std::string& nomeServico, double& versao, std::string& url);
  virtual double LerVersaoDeParams(const std::string& modeloDFe, const std::string& uf,
                                   TOrviTipoAmbiente tipoAmbiente, const std::string& nomeServico,
                                   double versaoBase);
  virtual std::string LerURLDeParams(const std::string& modeloDFe, const std::string& uf,
                                     TOrviTipoAmbiente tipoAmbiente, const std::string& nomeServico,
                                     double versaoBase);

  // --- schemas ---
  // Full name of the schema file for the name and version (the highest
  // version not above the wanted one when that file is missing; Versao
  // then becomes its version, 0 when none). Raises when the folder holds no XSD.
  virtual std::string ObterNomeArqSchema(const std::string& nomeSchema, double& versao);
  virtual std::string ObterVersaoDoNomeSchema(const std::string& nomeArquivo) const;
  virtual std::string FormatarVersao(double versao) const;
  virtual double StrToVersao(const std::string& texto) const;
  virtual std::string ObterSchemaDoServico(const std::string& nomeServico) const;

  virtual std::string GetNomeModeloDFe() const { return {}; }
  virtual std::string GetNameSpaceURI() const { return {}; }

 protected:
  virtual std::unique_ptr<TConfiguracoes> CriarConfiguracoes();
  // Creates the configuration through CriarConfiguracoes and hands its
  // settings to the SSL object; derived constructors call it again so that
  // their own configuration class is used.
  void CriarConfiguracoesESSL();

 private:
  // The folders of every name but the first (PrepararGravacao makes the first's), or the error logged and raised.
  void CriarPastasDosNomes(const std::vector<std::string>& nomes);
  platform::net::TOrviMail* fMAIL = nullptr;
  TIntegradorDFe* fIntegrador = nullptr;
  std::unique_ptr<platform::net::TDFeSSL> fSSL;
  std::vector<std::string> fListaDeSchemas;
  std::vector<std::string> fListaDeSchemasMinusculas;  // the same names lower-cased, compared on every send
  std::string fPathSchemas;
  std::unique_ptr<TConfiguracoes> fpConfiguracoes;
  platform::sys::TMemIniFile fpIniParams;
  bool fpIniParamsCarregado = false;
  std::string fpSeparadorVersaoSchema = "_v";
  struct GravacaoAoLado;
  std::vector<std::unique_ptr<GravacaoAoLado>> fGravacoesAoLado;
};

}  // namespace fiscal::dfe
