#pragma once
// The technician passwords of the point of sale's NFC-e manager (sequence
// change, the accounting console's send-all): common/senhas_tecnico.h with
// the station's user and LOGS line.
#include "pos/core/dm.h"

#include <common/senhas_tecnico.h>

#include <string>

namespace pos::gerenciador {

using common::kBloqueioSenhaSegundos;
using common::kTentativasSenha;
using ResultadoSenha = common::ResultadoSenhaTecnico;
using common::ZeraTentativasSenha;

ResultadoSenha ConfereSenhaTecnico(TDM& dm, const std::string& digitada, const std::string& operacao);
void DefineSenhaTecnico(TDM& dm, int numero, const std::string& nova);

}  // namespace pos::gerenciador
