#pragma once
// A signed-in user's right to a function: a user of a super group has every
// right; any other has what his group was granted in FUNCOES_GRUPO_USUARIO
// for the function whose ITEM_MENU is the code. Kind "I" or "C" reads
// INSERIR, "A" ALTERAR, "E" EXCLUIR; "C" only asks that a grant row exists.
#include <string_view>

namespace platform::db {
class Database;
}

namespace common {

bool DireitoDoUsuario(platform::db::Database& db, int codUsu, std::string_view codigo, std::string_view tipo);

}  // namespace common
