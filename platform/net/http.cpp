/*
 * Carries SOAP POSTs and plain GETs over libcurl for HttpClient. post and get check the header
 * text, build the header lines and hand over to perform, which picks a handle, sets every option,
 * runs the transfer and turns the result into an HttpResponse. While it runs, libcurl calls back
 * into the functions of the unnamed namespace, which reach perform's locals and the client's
 * members through raw pointers, so those have to outlive the transfer. The handle in Kept is
 * shared between calls and guarded by its mutex. send sits on top of post and turns failed
 * responses into NetError.
 */
#include "http.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace platform::net {

namespace detail {

// The HttpClient constructor and sendMail both come through here before they make a handle;
// call_once makes a second thread wait until the first has finished the initialisation.
void ensureCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A lone CR or LF is enough to be refused; empty text passes. The message names the field through
// what and leaves the value out.
void checkHeaderValue(const std::string& what, const std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos)
    throw NetError("Valor inválido para " + what + ": quebra de linha não é permitida", 0, 0);
}

}  // namespace detail

namespace {

// Ties appendBody to one call of perform: body points at the response being filled, and exceeded
// tells perform that the limit, not the network, ended the transfer.
struct BodySink {
  std::string* body;
  std::size_t limit;
  bool exceeded = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t n = size * count;
  // Checked before appending, so body never grows past limit. With the default 10485760 bytes and
  // 10485000 already held, a block of 760 still fits and one of 761 is refused.
  if (sink->body->size() + n > sink->limit) {
    sink->exceeded = true;
    return 0;  // curl stops reading: the answer is refused
  }
  sink->body->append(data, n);
  return n;
}

// The request body, read by libcurl. On a kept connection that died before
// any answer byte, libcurl sends the request again on a new one, rewinding
// the body first: allowed only for an idempotent request or a body not yet
// read, so a document the server may already hold never goes twice.
struct BodySource {
  const std::string* body;
  std::size_t sent = 0;
  bool idempotent;
  // Lets perform tell a resend refused by rewindBody from other failures.
  bool refusedResend = false;
};

size_t readBody(char* buffer, size_t size, size_t count, void* user) {
  auto* source = static_cast<BodySource*>(user);
  // sent never passes the body's size, so the subtraction cannot wrap. A 40000-byte body read
  // through a 16384-byte buffer goes out as 16384, 16384 and 7232; a further call gives 0, which
  // libcurl takes as the end.
  const std::size_t n = std::min(size * count, source->body->size() - source->sent);
  std::memcpy(buffer, source->body->data() + source->sent, n);
  source->sent += n;
  return n;
}

int rewindBody(void* user, curl_off_t offset, int origin) {
  auto* source = static_cast<BodySource*>(user);
  // Only a full rewind is supported. CANTSEEK reports that this seek is not possible here, while
  // FAIL below makes libcurl give up the transfer.
  if (offset != 0 || origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
  if (source->sent > 0 && !source->idempotent) {
    source->refusedResend = true;
    return CURL_SEEKFUNC_FAIL;
  }
  source->sent = 0;
  return CURL_SEEKFUNC_OK;
}

// Puts the company certificate (and its chain) into each TLS context curl makes.
CURLcode useCertificate(CURL*, void* sslCtx, void* user) {
  auto* certificate = static_cast<const cert::Certificate*>(user);
  auto* ctx = static_cast<SSL_CTX*>(sslCtx);
  // The certificate goes in before the key, so OpenSSL can check that the two belong together; a
  // mismatch ends the connection attempt with CURLE_SSL_CERTPROBLEM.
  if (SSL_CTX_use_certificate(ctx, certificate->x509()) != 1 ||
      SSL_CTX_use_PrivateKey(ctx, certificate->privateKey()) != 1)
    return CURLE_SSL_CERTPROBLEM;
  // The add1 form takes a reference of its own, so the Certificate still owns its chain.
  for (X509* c : certificate->chain()) SSL_CTX_add1_chain_cert(ctx, c);
  return CURLE_OK;
}

// Without a certificate of our own, notes whether the server asked for one:
// OpenSSL calls this only when a CertificateRequest arrived and none is set.
int slotForRequestFlag() {
  // One index for the whole process, reserved on first use; watchCertificateRequest stores under
  // it and noteCertificateRequest reads from it.
  static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return slot;
}

// OpenSSL passes only the connection, so the flag is found through its context, where
// watchCertificateRequest left the pointer.
int noteCertificateRequest(SSL* ssl, X509**, EVP_PKEY**) {
  if (auto* asked = static_cast<bool*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), slotForRequestFlag())))
    *asked = true;
  return 0;  // go on without a certificate; the server decides
}

CURLcode watchCertificateRequest(CURL*, void* sslCtx, void* user) {
  auto* ctx = static_cast<SSL_CTX*>(sslCtx);
  SSL_CTX_set_ex_data(ctx, slotForRequestFlag(), user);
  SSL_CTX_set_client_cert_cb(ctx, noteCertificateRequest);
  return CURLE_OK;
}

// Each value is a lower bound for libcurl: Tls1_2 also accepts TLS 1.3. Default leaves the choice
// to libcurl.
long tlsOption(TlsVersion v) {
  switch (v) {
    case TlsVersion::Tls1_0: return CURL_SSLVERSION_TLSv1_0;
    case TlsVersion::Tls1_1: return CURL_SSLVERSION_TLSv1_1;
    case TlsVersion::Tls1_2: return CURL_SSLVERSION_TLSv1_2;
    case TlsVersion::Tls1_3: return CURL_SSLVERSION_TLSv1_3;
    case TlsVersion::Default: break;
  }
  return CURL_SSLVERSION_DEFAULT;
}

// HttpResponse::ok relies on this giving 0 for CURLE_OK alone. A time-out, 28 in libcurl, becomes
// 10060, while a failed TLS handshake keeps its 35.
int internalCode(CURLcode rc) {
  switch (rc) {
    case CURLE_OK: return 0;
    case CURLE_OPERATION_TIMEDOUT: return kErrorTimeout;
    case CURLE_COULDNT_CONNECT: return kErrorConnectionRefused;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return kErrorHostNotFound;
    default: return static_cast<int>(rc);
  }
}

// Send, receive and empty-answer errors count too: under TLS 1.3 a server can reject a missing
// client certificate after the client's side of the handshake is done, so the refusal shows up
// only in a later read or write.
bool tlsFailure(CURLcode rc) {
  switch (rc) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: return true;
    default: return false;
  }
}

// libcurl's detailed message is preferred, with the general text for rc when the buffer is empty.
// An unverified server certificate returns early, so the hint about a missing client certificate
// is not added to it.
std::string describe(CURLcode rc, const char* detail, const std::string& url, bool certificateMissing) {
  std::string why = detail && *detail ? detail : curl_easy_strerror(rc);
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT: return "Tempo de espera esgotado na comunicação com " + url + " (" + why + ")";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "Certificado do servidor não reconhecido como confiável: " + url + " (" + why + ")";
    default: break;
  }
  std::string text = "Falha na comunicação com " + url + ": " + why;
  if (tlsFailure(rc) && certificateMissing)
    text += " (nenhum certificado digital do cliente foi informado)";
  return text;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// True for "application/soap+xml; charset=utf-8" in any letter case, false for "text/xml". The
// cast to unsigned char is needed because tolower is undefined for negative values.
bool isSoapType(const std::string& mime) {
  std::string lower;
  for (char c : mime) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("soap+xml") != std::string::npos;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

// Lives behind a pointer because a mutex cannot be moved: moving a client moves the pointer, and
// the handle goes with it.
struct HttpClient::Kept {
  std::mutex mutex;
  CURL* curl = nullptr;
  std::string identity;  // what the kept connection was made with
  ~Kept() {
    if (curl) curl_easy_cleanup(curl);
  }
};

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)), kept_(std::make_unique<Kept>()) {
  detail::ensureCurl();
}
// Defaulted here, not in the header, because unique_ptr needs the complete Kept to destroy it.
HttpClient::~HttpClient() = default;
HttpClient::HttpClient(const HttpClient& other)
    : settings_(other.settings_), certificate_(other.certificate_), kept_(std::make_unique<Kept>()),
      lastHttpCode_(other.lastHttpCode_), lastInternalErrorCode_(other.lastInternalErrorCode_) {}
// Replacing kept_ closes the connection this client held. Without the self-check, assigning a
// client to itself would lose it too.
HttpClient& HttpClient::operator=(const HttpClient& other) {
  if (this != &other) {
    settings_ = other.settings_;
    certificate_ = other.certificate_;
    kept_ = std::make_unique<Kept>();
    lastHttpCode_ = other.lastHttpCode_;
    lastInternalErrorCode_ = other.lastInternalErrorCode_;
  }
  return *this;
}
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;

HttpResponse HttpClient::post(const SoapRequest& request) {
  clearLastCodes();
  detail::checkHeaderValue("SoapAction", request.soapAction);
  detail::checkHeaderValue("MimeType", request.mimeType);
  detail::checkHeaderValue("Authorization", request.authorization);
  std::string mime = request.mimeType.empty() ? "application/soap+xml; charset=utf-8" : request.mimeType;
  std::vector<std::string> headers;
  if (!request.soapAction.empty()) {
    // SOAP 1.2 carries the action in the content type, SOAP 1.1 in its own header.
    if (isSoapType(mime)) mime += "; action=\"" + request.soapAction + "\"";
    // Sent for both SOAP versions. With the default type and action "urn:x", the content type ends
    // in charset=utf-8; action="urn:x" and this header carries "urn:x" as well.
    headers.push_back("SOAPAction: \"" + request.soapAction + "\"");
  }
  // Added only now, since mime is complete once the action has been appended.
  headers.insert(headers.begin(), "Content-Type: " + mime);
  if (!request.authorization.empty())
    headers.push_back(startsWithNoCase(request.authorization, "Authorization:") ? request.authorization
                                                                               : "Authorization: " + request.authorization);
  return perform("POST", request.url, request.body, headers, request.idempotent);
}

// The headers go out as given, so each must be a full "Name: value" line. A GET has no body to
// rewind and counts as idempotent.
HttpResponse HttpClient::get(const std::string& url, const std::vector<std::string>& headers) {
  clearLastCodes();
  for (const auto& h : headers) detail::checkHeaderValue("cabeçalho HTTP", h);
  return perform("GET", url, {}, headers, true);
}

// An HTTP 500 with a SOAP fault is no transport failure: it throws with httpCode 500, internal
// code 0 and the fault as body, or, with validateReturnCode false, returns the fault to the
// caller.
std::string HttpClient::send(const SoapRequest& request, bool validateReturnCode) {
  HttpResponse response = post(request);
  if (!response.ok())
    throw NetError(response.errorText, response.httpCode, response.internalErrorCode, response.body);
  if (validateReturnCode && response.httpCode != 200)
    throw NetError("Erro HTTP " + std::to_string(response.httpCode) + " em " + request.url, response.httpCode, 0,
                   response.body);
  return response.body;
}

HttpResponse HttpClient::perform(const std::string& method, const std::string& url, const std::string& body,
                                 const std::vector<std::string>& headers, bool idempotent) {
  HttpResponse response;
  // The kept handle reuses its connection and TLS session when the next call
  // goes where the last one went with the same certificate and settings; any
  // change starts a new one. A call made while another runs on this client
  // gets a handle of its own.
  std::string identity = (certificate_ ? certificate_->der() : std::string()) + '\n' + settings_.caFile + '\n' +
                         settings_.caPath + '\n' + (settings_.verifyPeer ? "1" : "0") +
                         std::to_string(static_cast<int>(settings_.minimumTls)) + '\n' + settings_.proxy.host + ':' +
                         settings_.proxy.port + '\n' + settings_.proxy.user + '\n' + settings_.proxy.password;
  if (!kept_) kept_ = std::make_unique<Kept>();  // a moved-from client
  // Held until perform returns, so no other call can touch the kept handle during the transfer.
  // try_to_lock means a second caller does not wait; it takes the branch with own.
  std::unique_lock<std::mutex> lock(kept_->mutex, std::try_to_lock);
  std::unique_ptr<CURL, CurlDeleter> own;
  CURL* h = nullptr;
  if (lock.owns_lock()) {
    // With no certificate and default settings the identity is three line feeds, "13" (verify on,
    // Tls1_2 as 3), a line feed, a colon and two line feeds. Time-out and size limit are left out
    // because they bind a call, not a connection.
    if (kept_->curl && kept_->identity != identity) {
      curl_easy_cleanup(kept_->curl);
      kept_->curl = nullptr;
    }
    if (kept_->curl) {
      // Also drops the pointers to the previous call's locals, which is why every option below is
      // set again on each call.
      curl_easy_reset(kept_->curl);  // options only: connections and sessions stay
    } else {
      kept_->curl = curl_easy_init();
      kept_->identity = std::move(identity);
    }
    h = kept_->curl;
  } else {
    own.reset(curl_easy_init());
    h = own.get();
  }
  if (!h) throw NetError("Falha ao iniciar a biblioteca HTTP", 0, 0);
  char errorBuffer[CURL_ERROR_SIZE] = {0};

  std::unique_ptr<curl_slist, ListDeleter> list;
  // curl_slist_append copies the line and returns the list's head, making a new list from null;
  // release and reset keep the ownership in one place meanwhile. libcurl itself only borrows the
  // list, so it must live until the transfer ends.
  auto addHeader = [&](const std::string& line) { list.reset(curl_slist_append(list.release(), line.c_str())); };
  for (const auto& line : headers) addHeader(line);
  addHeader("Expect:");  // no 100-continue round trip: some tax services stall on it

  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  // Keeps libcurl from using signals for its time-outs, which would not suit a process with
  // several threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Covers the whole transfer, connecting included, so the equal connect limit below adds no extra
  // time.
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.timeoutMs));
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.timeoutMs));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, list.get());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
  BodySink sink{&response.body, settings_.maxResponseBytes};
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  // Stops at once when the announced length is already too large; appendBody catches answers that
  // announce none.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxResponseBytes));
  BodySource source{&body, 0, idempotent};
  if (method == "POST") {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(h, CURLOPT_READDATA, &source);
    curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, rewindBody);
    curl_easy_setopt(h, CURLOPT_SEEKDATA, &source);
    // POSTFIELDS stays unset, so the bytes come from readBody; this only announces how many there
    // will be.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }

  curl_easy_setopt(h, CURLOPT_SSLVERSION, tlsOption(settings_.minimumTls));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, settings_.verifyPeer ? 1L : 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, settings_.verifyPeer ? 2L : 0L);
  // Left unset when empty, so libcurl's default trust store applies.
  if (!settings_.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, settings_.caFile.c_str());
  if (!settings_.caPath.empty()) curl_easy_setopt(h, CURLOPT_CAPATH, settings_.caPath.c_str());
  // A member, not a local: a context made for a kept connection outlives this call.
  certificateAsked_ = false;
  // Either callback runs only when libcurl sets up a new TLS context, not on a connection that is
  // being reused.
  if (certificate_) {
    curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, useCertificate);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &*certificate_);
  } else {
    curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, watchCertificateRequest);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &certificateAsked_);
  }

  const ProxySettings& proxy = settings_.proxy;
  std::string proxyAddress = proxy.host + (proxy.port.empty() ? "" : ":" + proxy.port);
  if (!proxy.host.empty()) {
    curl_easy_setopt(h, CURLOPT_PROXY, proxyAddress.c_str());
    if (!proxy.user.empty()) {
      curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxy.user.c_str());
      curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxy.password.c_str());
    }
  } else {
    curl_easy_setopt(h, CURLOPT_PROXY, "");  // no proxy from the environment either
  }

  CURLcode rc = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  char* type = nullptr;
  // type points into memory of the handle, so the text is copied before the handle is used again
  // or freed.
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
  response.httpCode = static_cast<int>(status);
  // An HTTP status such as 404 or 500 leaves rc at CURLE_OK, so ok() is true for it and the status
  // is in httpCode.
  response.internalErrorCode = internalCode(rc);
  // Only a server that asked for a certificate can have refused us for lacking one.
  if (rc != CURLE_OK) response.errorText = describe(rc, errorBuffer, url, !certificate_ && certificateAsked_);
  // Comes after describe to replace its general text; the internal error code keeps the transport
  // failure.
  if (source.refusedResend) {
    response.httpCode = 0;
    response.errorText = "A conexão com " + url +
                         " foi encerrada depois do envio, sem resposta: o pedido não foi repetido "
                         "(o servidor pode tê-lo recebido)";
  }
  // The HTTP status is kept although the body is dropped. The default limit reads as 10240 KB in
  // the message.
  if (sink.exceeded || rc == CURLE_FILESIZE_EXCEEDED) {
    response.body.clear();  // never half an answer
    response.errorText = "Resposta de " + url + " maior que o permitido (" +
                         std::to_string(settings_.maxResponseBytes / 1024) + " KB)";
  }
  lastHttpCode_ = response.httpCode;
  lastInternalErrorCode_ = response.internalErrorCode;
  return response;
}

}  // namespace platform::net
