#pragma once
// TOrviBancoQITechSCD: QI Tech SCD (bank 329), created by the selector for
// cobBancoQITechSCD. Bradesco's layout under its own number and name, with
// its payment place and Bradesco's reason texts naming QI Tech.
#include <string>

#include "boleto/banks/bradesco/bancobradesco.h"

namespace boleto {

class TOrviBancoQITechSCD : public TOrviBancoBradesco {
public:
    explicit TOrviBancoQITechSCD(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;
    using TOrviBancoBradesco::CodMotivoRejeicaoToDescricao;
};

}  // namespace boleto
