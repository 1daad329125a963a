/*
 * Stands in for two lookup services over local HTTP, so window tests need no network. Each service
 * function returns a running stub whose handler picks the status from the request, and UsaServico
 * directs a form's company lookup to the stub it is given. Only the address is handed over, so the
 * stub must still be running when the form asks.
 */
#pragma once
// A loopback company-data service answering as BrasilAPI does, and the
// window's company component pointed at it (its own provider setting).
#include <backoffice/products/consulta_receita_form.h>

#include <chrono>
#include <string>
#include <thread>

#include "../../../common/tests/http_stub.h"

namespace backoffice::testing {

// The postal code 01001-000 travels as the number 1001000, without its leading zero, so a reader
// has to pad it back to eight digits.
inline constexpr const char* kEmpresaBrasilAPI =
    R"({"cnpj":"11222333000181","razao_social":"ATACADO CENTRAL LTDA","nome_fantasia":"ATACADAO",)"
    R"("data_inicio_atividade":"2001-02-03","descricao_identificador_matriz_filial":"MATRIZ",)"
    R"("descricao_tipo_de_logradouro":"PRACA","logradouro":"DA SE","numero":"10","complemento":"LOJA 2",)"
    R"("cep":1001000,"bairro":"SE","municipio":"SAO PAULO","codigo_municipio_ibge":3550308,"uf":"SP",)"
    R"("descricao_situacao_cadastral":"ATIVA"})";

// The company answer for the CNPJ 11.222.333/0001-81, 404 for any other;
// `demora` holds each answer back.
inline common::testing::HttpStub ServicoReceita(std::chrono::milliseconds demora = {}) {
    // demora is captured by value because the handler runs after this function has returned.
    return common::testing::HttpStub([demora](const common::testing::HttpRequest& r) {
        std::this_thread::sleep_for(demora);
        const bool achado = r.path == "/brasilapi/api/cnpj/v1/11222333000181";
        return common::testing::HttpReply{achado ? 200 : 404, "application/json; charset=utf-8",
                                          achado ? kEmpresaBrasilAPI : R"({"message":"CNPJ não encontrado."})"};
    });
}

// The postal-code service answering 01001-000 with its municipality 3550308.
inline common::testing::HttpStub ServicoCep() {
    return common::testing::HttpStub([](const common::testing::HttpRequest& r) {
        // Only the hyphenated form matches. The body is the same either way; the status alone
        // tells success from failure.
        const bool pede = r.body.find("01001-000") != std::string::npos;
        return common::testing::HttpReply{
            pede ? 200 : 500, "text/xml; charset=utf-8",
            "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<SOAP-ENV:Body><ns1:obterLogradouroAuthResponse xmlns:ns1=\"urn:CEPService\"><return>"
            "Praça da Sé, Sé, São Paulo, SP, 3550308</return></ns1:obterLogradouroAuthResponse>"
            "</SOAP-ENV:Body></SOAP-ENV:Envelope>"};
    });
}

inline void UsaServico(products::TfmConsultaReceita& f, const common::testing::HttpStub& s) {
    // Both settings are needed: the provider selects the service, and the base address gets the
    // rest of the path matched above.
    f.ConsultaCNPJ->Provedor = ::fiscal::lookups::cwsBrasilAPI;
    f.ConsultaCNPJ->URLs.BrasilAPI = s.Url("/brasilapi");
}

}  // namespace backoffice::testing
