#pragma once
// The technician passwords (SENHAS_TECNICO) that unlock a station's service
// actions (sequence change, send-all, a note's reset): salted hashes,
// compared in constant time, a few attempts, an audit line per refusal.
#include <platform/db/database.h>

#include <functional>
#include <string>

namespace common {

enum class ResultadoSenhaTecnico { Aceita, Recusada, Bloqueada };

// The audit line of a refusal (action, observation); the caller's LOGS row.
using RegistraRecusaSenha = std::function<void(const std::string& acao, const std::string& obs)>;

// The typed text is compared in upper case with every stored password.
// After kTentativasSenha refusals in a row every attempt is refused for
// kBloqueioSenhaSegundos. Each refusal is audited naming the user and the
// operation, never the text typed. No stored password refuses every text.
ResultadoSenhaTecnico ConfereSenhaTecnico(platform::db::Database& db, const std::string& digitada,
                                   const std::string& usuario, const std::string& operacao,
                                   const RegistraRecusaSenha& registra);
inline constexpr int kTentativasSenha = 3;
inline constexpr int kBloqueioSenhaSegundos = 300;
// Replaces a password (1 or 2) by the hash of `nova` (upper-cased).
void DefineSenhaTecnico(platform::db::Database& db, int numero, const std::string& nova);
// Tests start again from no refusals.
void ZeraTentativasSenha();

}  // namespace common
