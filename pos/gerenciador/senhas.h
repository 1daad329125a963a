#pragma once
// The technician passwords (SenhasTecnico) that unlock the NFC-e sequence
// change and the accounting console's send-all: salted hashes in
// SENHAS_TECNICO, compared in constant time, a few attempts, an audit line.
#include "pos/core/dm.h"

#include <string>

namespace pos::gerenciador {

enum class ResultadoSenha { Aceita, Recusada, Bloqueada };

// The typed text is compared in upper case with every stored password.
// After kTentativasSenha refusals in a row every attempt is refused for
// kBloqueioSenhaSegundos. Each refusal writes a LOGS line naming the user
// and the operation, never the text typed.
ResultadoSenha ConfereSenhaTecnico(TDM& dm, const std::string& digitada, const std::string& operacao);
inline constexpr int kTentativasSenha = 3;
inline constexpr int kBloqueioSenhaSegundos = 300;
// Replaces a password (1 or 2) by the hash of `nova` (upper-cased).
void DefineSenhaTecnico(TDM& dm, int numero, const std::string& nova);
// Tests start again from no refusals.
void ZeraTentativasSenha();

}  // namespace pos::gerenciador
