#pragma once
// The reset of a note's sending state (the data module's `Limpa`): key,
// protocol, sent, answered and e-mailed flags and the generated Id cleared,
// so the note can be edited and sent again. An authorised note (protocol
// present) is never reset; every reset leaves a LOGS row with the values it
// cleared, in the same transaction.
#include <platform/db/database.h>

#include <stdexcept>
#include <string>

namespace nfeprogram {

struct ErroLimpaNFe : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kNFeAutorizadaNaoReseta = "NFe autorizada não pode ser resetada!";

// `motivo` names who reset it ("RESETAR NFE", "CONSULTA 217" ...) in the
// LOGS row. Throws ErroLimpaNFe for an authorised or unknown note.
void LimpaNFe(platform::db::Database& db, int codEmp, int codNf, int codUsu, const std::string& motivo);

}  // namespace nfeprogram
