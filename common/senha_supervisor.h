#pragma once
// The supervisor password of the back office's releases and deletions.
#include <platform/db/database.h>

#include <string>

namespace common {

// The supervisor password (PARAMETROS.SENHA_EXCLUIR_VENDA of the signed-in
// company, a salted hash) against the typed text; a release is logged in
// LOGS with who asked, and nothing is released when the log cannot be
// written. An empty stored password releases nothing.
bool ConfereSenhaSupervisor(platform::db::Database& db, int codEmp, int codUsu, const std::string& digitada,
                            const std::string& acao);

}  // namespace common
