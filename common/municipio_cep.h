#pragma once
// The municipality code of a CEP asked of the CEP service, for the registers
// that fill it after a lookup of a company's data.
#include "common/cep_client.h"
#include "common/text_helpers.h"

#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace common {

// The IBGE code the service gives for the CEP; on a failure its message
// ("Erro ao consultar o CEP: ...") is shown and nothing comes back.
inline std::optional<std::string> MunicipioDoCep(const std::string& cep) {
    try {
        const auto& cfg = common::ConfiguracaoCep();
        const std::string resposta = common::GetCEPServicePort(false)->obterLogradouroAuth(cep, cfg.usuario, cfg.senha);
        std::string logradouro, bairro, cidade, uf, municipio;
        common::SeparaEndereco(resposta, logradouro, bairro, cidade, uf, municipio);
        return platform::util::Trim(municipio);
    } catch (const std::exception& e) {
        platform::ui::ShowMessage(std::string("Erro ao consultar o CEP: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace common
