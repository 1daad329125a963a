/*
 * Answers a question about rights with at most two reads in one transaction: first the super flag
 * of the user's group, then the group's grant row for the function.
 */
#include "common/direito_usuario.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <string>

namespace common {

namespace db = platform::db;

bool DireitoDoUsuario(db::Database& banco, int codUsu, std::string_view codigo, std::string_view tipo) {
    db::Transaction tr(banco);
    db::TransactionScope escopo(tr);
    const std::string super = platform::util::Trim(db::QueryString(
        tr, "SELECT G.SUPER_GRUPO FROM USUARIO U JOIN GRUPO_USUARIO G ON G.COD_GRUPO = U.COD_GRUPO WHERE U.COD_USU = :U",
        {{"U", codUsu}}));
    if (super == "S") return true;
    // A column name cannot be a bound parameter, so it is picked from fixed literals; an unknown
    // kind, or a lower-case "i", gives nullptr and is refused below.
    const char* coluna = tipo == "I" || tipo == "C" ? "FG.INSERIR"
                         : tipo == "A"              ? "FG.ALTERAR"
                         : tipo == "E"              ? "FG.EXCLUIR"
                                                    : nullptr;
    if (!coluna) return false;
    const auto v = db::QueryRow(tr,
                                std::string("SELECT ") + coluna +
                                    " ACESSO FROM USUARIO U JOIN FUNCOES_GRUPO_USUARIO FG ON FG.COD_GRUPO = U.COD_GRUPO"
                                    " JOIN FUNCOES F ON F.COD_FUNCAO = FG.COD_FUNCAO"
                                    " WHERE U.COD_USU = :U AND F.ITEM_MENU = :F",
                                {{"U", codUsu}, {"F", std::string(codigo)}});
    escopo.Commit();
    if (!v) return false;
    // With INSERIR = "N", kind "I" is refused but "C" is granted, because the row exists.
    return tipo == "C" || platform::util::Trim((*v)["ACESSO"].AsString()) == "S";
}

}  // namespace common
