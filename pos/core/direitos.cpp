/*
 * Answers rights questions in order: an empty code passes even without sign-in, before the
 * database is asked.
 */
#include "pos/core/direitos.h"

#include "pos/core/dm.h"

#include <common/direito_usuario.h>

namespace pos {

bool PodeAbrirNoPDV(ContextoJanelas& dm, std::string_view codigo) {
    if (codigo.empty()) return true;
    if (dm.sessao.CodUsu == 0) return false;
    return common::DireitoDoUsuario(dm.IBDatabaseServer(), dm.sessao.CodUsu, codigo, "C");
}

}  // namespace pos
