#pragma once
// Client of the public postal-code (CEP) lookup service: SOAP 1.1 with RPC
// encoding over plain HTTP. The registers call
//   GetCEPServicePort(false, "", &rio)->obterLogradouroAuth(cep, user, password)
// and split the comma-separated answer with SeparaEndereco.
//
// The service's addresses, namespace and account are settings of the
// installation (LeConfiguracaoCep); nothing here fixes the provider's host.
// Transport faults raise platform::net::NetError, SOAP faults CepServiceError.
#include <platform/net/http.h>
#include <platform/sys/error.h>

#include <memory>
#include <string>
#include <vector>

namespace common {

class CepServiceError : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

using ArrayOfstring = std::vector<std::string>;

// What the SOAP runtime knows of the service, registered once at start-up.
struct CepServiceRegistro {
    std::string portType = "CEPServicePort";
    std::string service = "CEPService";
    std::string soapAction = "urn:CEPServiceAction";
    std::string arrayTypeName = "ArrayOfstring";
    std::string arrayTypeNamespace = "urn:CEPService";
    std::string encoding = "utf-8";
};
const CepServiceRegistro& CepRegistro();

// Installation settings: dovuzazodav.ini, section [ServicoCEP], keys URL
// (SOAP endpoint), WSDL, NAMESPACE (default "urn:CEPService"), USUARIO,
// SENHA and TIMEOUT (ms, default 10000). The password is never logged.
struct CepConfiguracao {
    std::string endpoint;
    std::string wsdl;
    std::string ns = "urn:CEPService";
    std::string usuario;
    std::string senha;
    int timeoutMs = 10000;
};
CepConfiguracao LeConfiguracaoCep();
// Used when GetCEPServicePort is given no address; LeConfiguracaoCep() until set.
void DefineConfiguracaoCep(const CepConfiguracao& c);
const CepConfiguracao& ConfiguracaoCep();

// The remote interface, operations in the service's order.
class CEPServicePort {
public:
    virtual ~CEPServicePort() = default;
    virtual std::string obterVersao() = 0;
    virtual std::string obterLogradouro(const std::string& cep) = 0;
    virtual std::string obterLogradouroAuth(const std::string& cep, const std::string& usuario,
                                            const std::string& senha) = 0;
    virtual ArrayOfstring obterCEP(const std::string& logradouro, const std::string& localidade,
                                   const std::string& UF) = 0;
    virtual ArrayOfstring obterCEPAuth(const std::string& logradouro, const std::string& localidade,
                                       const std::string& UF, const std::string& usuario, const std::string& senha) = 0;
};

// A ready proxy. An empty address takes the configured one (the WSDL
// document with useWSDL, else the endpoint); with useWSDL the endpoint is
// read from the document's service "CEPService", port "CEPServicePort" on
// first use. `rio` is the caller's HTTP component (kept, not owned); a new
// one is made when it is null.
std::shared_ptr<CEPServicePort> GetCEPServicePort(bool useWSDL, std::string addr = {},
                                                  platform::net::HttpClient* rio = nullptr);

}  // namespace common
