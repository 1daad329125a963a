// The "SSL object" of the DF-e components: one facade over the company
// certificate, the XML signature and schema check, and the HTTPS transport,
// fed by the configuration's setters and called by the web services.
#pragma once

#include <platform/cert/certificate.h>
#include <platform/cert/store.h>
#include <platform/net/http.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::xml {
class SchemaSet;
}

namespace platform::net {

enum class TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3, LT_SSHv2 };
enum class TSSLDgst { dgstMD5, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum class TSSLHashOutput { outBinary, outHexa, outBase64 };

// var ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature
using TDFeSSLAntesDeAssinar = std::function<void(std::string&, std::string&, std::string&, std::string&,
                                                 std::string&, std::string&)>;

class TDFeSSL {
 public:
  TDFeSSL();
  ~TDFeSSL();
  TDFeSSL(const TDFeSSL&) = delete;
  TDFeSSL& operator=(const TDFeSSL&) = delete;

  // Certificate settings: the first one set of DadosPFX, ArquivoPFX,
  // URLPFX (downloaded) or NumeroSerie (looked up in PastaCertificados) is
  // used. Changing any of them drops the loaded certificate.
  void SetDadosPFX(const std::string& bytes);
  void SetArquivoPFX(const std::string& path);
  void SetURLPFX(const std::string& url);
  void SetNumeroSerie(const std::string& serial);
  void SetSenha(const std::string& password);
  // Our stand-in for the Windows store: a folder of PKCS#12 files, each
  // opened with Senha unless SenhasPorArquivo names its own.
  void SetPastaCertificados(const std::string& folder);
  void SetSenhasPorArquivo(std::map<std::string, std::string> passwords);
  const std::string& NumeroSerie() const { return numeroSerie_; }
  const std::string& ArquivoPFX() const { return arquivoPFX_; }

  // Transport settings.
  void SetProxy(const std::string& host, const std::string& port, const std::string& user, const std::string& pass);
  void SetTimeOut(int milliseconds);
  int TimeOut() const { return http_.settings().timeoutMs; }
  void SetTimeOutPorThread(bool value) { timeOutPorThread_ = value; }
  void SetSSLType(TSSLType type);
  // The trust store for the servers' certificates (PEM bundle or folder);
  // empty = the system's. Peer verification stays on unless switched off.
  void SetArquivoCA(const std::string& file) { http_.settings().caFile = file; }
  void SetPastaCA(const std::string& folder) { http_.settings().caPath = folder; }
  void SetVerificarPeer(bool verify) { http_.settings().verifyPeer = verify; }
  // Whether Enviar presents the certificate (on by default).
  void SetUseCertificateHTTP(bool use) { useCertificateHTTP_ = use; }
  void SetNameSpaceURI(const std::string& uri) { nameSpaceURI_ = uri; }
  const std::string& NameSpaceURI() const { return nameSpaceURI_; }
  void SetSSLDgst(TSSLDgst digest) { dgst_ = digest; }
  // Folder that relative schema names are found in.
  void SetPastaSchemas(const std::string& folder);

  TDFeSSLAntesDeAssinar OnAntesDeAssinar;

  // Certificate.
  void CarregarCertificado();
  void CarregarCertificadoSeNecessario();
  void DescarregarCertificado();
  bool CertificadoLido() const { return certificate_.has_value(); }
  const cert::Certificate& Certificado();  // loads when needed
  std::string CertNumeroSerie();
  std::string CertCNPJ();  // the CNPJ, or the CPF of a personal certificate
  std::string CertSubjectName();
  std::string CertIssuerName();
  std::string CertRazaoSocial();  // the common name before ":"
  platform::sys::TDateTime CertDataVenc();
  std::vector<cert::StoreEntry> ListarCertificados() const;
  // Raises when the loaded certificate is not of the document's issuer
  // (same CNPJ root, or the same CPF).
  void ValidarCNPJCertificado(const std::string& cnpjCpf);

  // HTTPS POST; codes stay readable after a failure. Throws NetError. Only a
  // query (`idempotente`) goes again on a new connection when a kept one died
  // after it was sent.
  std::string Enviar(const std::string& conteudo, const std::string& url, const std::string& soapAction,
                     const std::string& mimeType = {}, const std::string& authorizationHeader = {},
                     bool validateReturnCode = true, bool idempotente = false);
  int HTTPResultCode() const { return http_.lastHttpCode(); }
  int InternalErrorCode() const { return http_.lastInternalErrorCode(); }
  // Plain GET (lookup services); no certificate.
  HttpResponse HTTPGet(const std::string& url, const std::vector<std::string>& headers = {});

  // Enveloped signature of infElement, the Signature put in docElement
  // (or after infElement when docElement is empty). SignatureNode and
  // SelectionNamespaces are accepted for the callers and not needed here.
  std::string Assinar(const std::string& conteudoXML, const std::string& docElement, const std::string& infElement,
                      const std::string& signatureNode = {}, const std::string& selectionNamespaces = {},
                      const std::string& idSignature = {}, const std::string& idAttr = {});
  bool VerificarAssinatura(const std::string& conteudoXML, std::string& msgErro, const std::string& infElement = {},
                           const std::string& signatureNode = {}, const std::string& selectionNamespaces = {},
                           const std::string& idSignature = {}, const std::string& idAttr = {});
  bool Validar(const std::string& conteudoXML, const std::string& arqSchema, std::string& msgErro);
  std::string CalcHash(const std::string& data, TSSLDgst digest, TSSLHashOutput output, bool assinar = false);

 private:
  void dropCertificate() { certificate_.reset(); }
  cert::Certificate load() const;
  std::string dadosPFX_, arquivoPFX_, urlPFX_, numeroSerie_, senha_, pastaCertificados_, nameSpaceURI_;
  std::map<std::string, std::string> senhas_;
  std::optional<cert::Certificate> certificate_;
  mutable HttpClient http_;
  bool useCertificateHTTP_ = true;
  bool timeOutPorThread_ = false;
  TSSLDgst dgst_ = TSSLDgst::dgstSHA1;
  std::unique_ptr<xml::SchemaSet> schemas_;
};

}  // namespace platform::net
