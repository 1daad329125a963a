/*
 * Calls the postal-code service by building SOAP envelopes by hand, posting them and reading the
 * answer's XML. GetCEPServicePort chooses the address and the HTTP client and returns a CepProxy;
 * each operation of the proxy passes its arguments to Chama, then turns the node it gets back into
 * a text or a list. The configuration is read from the ini file on first need, unless
 * DefineConfiguracaoCep set it before, and is shared by the whole process under a lock. With a
 * WSDL address, the endpoint is found at the first operation, not when the proxy is made.
 */
#include "common/cep_client.h"

#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/xml/document.h>

#include <mutex>
#include <optional>
#include <utility>

namespace common {

namespace {

constexpr const char* kEnvNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kEncNs = "http://schemas.xmlsoap.org/soap/encoding/";

std::mutex gConfigLock;
// Empty means not read yet, which differs from a configuration that was read and has blank
// addresses.
std::optional<CepConfiguracao> gConfig;

// Each call replaces `resposta_`, and the first may fill `endpoint_`, with no lock around either,
// so calls on one proxy must not overlap.
class CepProxy : public CEPServicePort {
public:
    // `rio_` falls back to `own_.get()`, which works only because `own_` is declared, and so
    // initialised, before it. Keep that order of members.
    CepProxy(std::unique_ptr<platform::net::HttpClient> own, platform::net::HttpClient* rio, std::string url,
             bool viaWsdl, std::string ns)
        : own_(std::move(own)), rio_(rio ? rio : own_.get()), url_(std::move(url)), viaWsdl_(viaWsdl), ns_(std::move(ns)) {}

    std::string obterVersao() override { return Texto(Chama("obterVersao", {})); }
    std::string obterLogradouro(const std::string& cep) override {
        return Texto(Chama("obterLogradouro", {{"cep", cep}}));
    }
    std::string obterLogradouroAuth(const std::string& cep, const std::string& usuario,
                                    const std::string& senha) override {
        return Texto(Chama("obterLogradouroAuth", {{"cep", cep}, {"usuario", usuario}, {"senha", senha}}));
    }
    ArrayOfstring obterCEP(const std::string& logradouro, const std::string& localidade,
                           const std::string& UF) override {
        return Lista(Chama("obterCEP", {{"logradouro", logradouro}, {"localidade", localidade}, {"UF", UF}}));
    }
    ArrayOfstring obterCEPAuth(const std::string& logradouro, const std::string& localidade, const std::string& UF,
                               const std::string& usuario, const std::string& senha) override {
        return Lista(Chama("obterCEPAuth", {{"logradouro", logradouro}, {"localidade", localidade}, {"UF", UF},
                                            {"usuario", usuario}, {"senha", senha}}));
    }

private:
    using Args = std::vector<std::pair<std::string, std::string>>;

    // The arguments go out in the order given, each typed as xsd:string. Values and the namespace
    // are escaped, so a street such as "A & B" keeps the XML well formed; operation and argument
    // names are written as they are, being literals of this class.
    std::string Envelope(const std::string& op, const Args& args) const {
        std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" + std::string(kEnvNs) +
                        "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                        " xmlns:SOAP-ENC=\"" + std::string(kEncNs) + "\">"
                        "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"" + std::string(kEncNs) + "\">"
                        "<NS1:" + op + " xmlns:NS1=\"" + platform::xml::escapeAttribute(ns_) + "\">";
        for (const auto& [name, value] : args)
            s += "<" + name + " xsi:type=\"xsd:string\">" + platform::xml::escapeText(value) + "</" + name + ">";
        s += "</NS1:" + op + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        return s;
    }

    // Without a WSDL this is simply `url_`. With one, the document is fetched once and the address
    // kept; a failed fetch throws before anything is kept, so the next call tries again.
    const std::string& Endpoint() {
        if (viaWsdl_ && endpoint_.empty()) {
            auto r = rio_->get(url_);
            if (!r.ok() || r.httpCode != 200)
                throw platform::net::NetError(r.errorText.empty() ? "Erro HTTP " + std::to_string(r.httpCode) + " em " + url_
                                                                  : r.errorText,
                                              r.httpCode, r.internalErrorCode, r.body);
            endpoint_ = EnderecoDoWsdl(r.body);
        }
        return viaWsdl_ ? endpoint_ : url_;
    }

    // Takes the first address whose service and port names both match the registry. Other services
    // and ports are passed over, so a document that also offers other bindings still works, and
    // one with no match throws rather than giving an empty address.
    static std::string EnderecoDoWsdl(const std::string& wsdl) {
        const auto doc = platform::xml::Document::parse(wsdl);
        const auto& reg = CepRegistro();
        for (const auto& service : doc.root().findAll("service")) {
            if (service.attributeOr("name") != reg.service) continue;
            for (const auto& port : service.childrenNamed("port")) {
                if (port.attributeOr("name") != reg.portType) continue;
                const auto address = port.child("address");
                if (address) return address.attributeOr("location");
            }
        }
        throw CepServiceError("WSDL sem o endereço de " + reg.service + "/" + reg.portType);
    }

    // The element under the operation's response, or a CepServiceError for a fault.
    platform::xml::Node Chama(const std::string& op, const Args& args) {
        platform::net::SoapRequest req;
        // In WSDL mode this may make a request of its own, so an operation can fail here before
        // its envelope is even built.
        req.url = Endpoint();
        req.body = Envelope(op, args);
        req.soapAction = CepRegistro().soapAction;
        req.mimeType = "text/xml; charset=" + CepRegistro().encoding;
        req.idempotent = true;  // lookups: safe to repeat on a new connection
        const auto r = rio_->post(req);
        if (!r.ok()) throw platform::net::NetError(r.errorText, r.httpCode, r.internalErrorCode, r.body);
        // Kept in a member because the node returned at the end belongs to this document and is
        // read by Texto or Lista after this method has returned.
        resposta_ = platform::xml::Document::parse(r.body);
        const auto body = resposta_.root().child("Body", kEnvNs);
        const auto first = body.firstChild();
        if (!first) throw CepServiceError("Resposta SOAP sem corpo (HTTP " + std::to_string(r.httpCode) + ")");
        // Tested before the HTTP status because SOAP 1.1 sends faults with status 500: checking
        // the status first would hide the service's own message behind a general "Erro HTTP 500".
        if (first.localName() == "Fault") {
            const auto fs = first.child("faultstring");
            throw CepServiceError(fs ? fs.text() : "SOAP Fault");
        }
        if (r.httpCode != 200)
            throw platform::net::NetError("Erro HTTP " + std::to_string(r.httpCode) + " em " + req.url, r.httpCode, 0, r.body);
        // In RPC style the result is a child of the response element; it is taken by position, so
        // its name does not matter.
        return first.firstChild();
    }

    static std::string Texto(const platform::xml::Node& n) { return n.text(); }
    // Takes the text of each child whatever its element name; a result with no children gives an
    // empty list.
    static ArrayOfstring Lista(const platform::xml::Node& n) {
        ArrayOfstring out;
        for (const auto& item : n.children()) out.push_back(item.text());
        return out;
    }

    std::unique_ptr<platform::net::HttpClient> own_;
    platform::net::HttpClient* rio_;
    std::string url_;
    bool viaWsdl_;
    std::string ns_;
    std::string endpoint_;
    platform::xml::Document resposta_;
};

}  // namespace

const CepServiceRegistro& CepRegistro() {
    static const CepServiceRegistro r;
    return r;
}

CepConfiguracao LeConfiguracaoCep() {
    platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
    CepConfiguracao c;
    c.endpoint = ini.ReadString("ServicoCEP", "URL");
    c.wsdl = ini.ReadString("ServicoCEP", "WSDL");
    // The defaults of the structure are passed on for NAMESPACE and TIMEOUT, so a missing key
    // keeps them. The two addresses have none, and a blank one is reported only when a proxy is
    // asked for.
    c.ns = ini.ReadString("ServicoCEP", "NAMESPACE", c.ns);
    c.usuario = ini.ReadString("ServicoCEP", "USUARIO");
    c.senha = ini.ReadString("ServicoCEP", "SENHA");
    c.timeoutMs = ini.ReadInteger("ServicoCEP", "TIMEOUT", c.timeoutMs);
    return c;
}

// Affects proxies made afterwards; those already made hold their own copies of the address and
// namespace.
void DefineConfiguracaoCep(const CepConfiguracao& c) {
    std::lock_guard<std::mutex> g(gConfigLock);
    gConfig = c;
}

// The file is read once, so a later edit of it is not seen by a process that already has a
// configuration.
const CepConfiguracao& ConfiguracaoCep() {
    std::lock_guard<std::mutex> g(gConfigLock);
    if (!gConfig) gConfig = LeConfiguracaoCep();
    return *gConfig;
}

// An address given by the caller wins over the configured one, but the namespace still comes from
// the configuration.
std::shared_ptr<CEPServicePort> GetCEPServicePort(bool useWSDL, std::string addr, platform::net::HttpClient* rio) {
    const CepConfiguracao& cfg = ConfiguracaoCep();
    if (addr.empty()) addr = useWSDL ? cfg.wsdl : cfg.endpoint;
    if (addr.empty()) throw CepServiceError("Endereço do serviço de CEP não configurado");
    std::unique_ptr<platform::net::HttpClient> own;
    // The configured timeout applies only to a client made here; the caller's own client keeps its
    // settings and must outlive the proxy, which holds a plain pointer to it.
    if (!rio) {
        platform::net::HttpSettings s;
        s.timeoutMs = cfg.timeoutMs;
        own = std::make_unique<platform::net::HttpClient>(s);
    }
    return std::make_shared<CepProxy>(std::move(own), rio, std::move(addr), useWSDL, cfg.ns);
}

}  // namespace common
