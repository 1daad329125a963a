#pragma once
// Reads of the signed-in user's database that the main window, the menu and
// the forms make on any open connection: the menu rights, the first-run
// company check and one column of a row by its key.
#include <platform/db/database.h>
#include <platform/db/value.h>

#include <set>
#include <string>
#include <string_view>

namespace backoffice {

// The main menu rights of the signed-in user (HabilitaMenu): a super group
// keeps the menu as designed; otherwise every item named in FUNCOES is
// hidden unless granted to the user's group. Names are upper case.
struct DireitosMenu {
    bool super = false;
    std::set<std::string> funcoes;
    std::set<std::string> concedidas;
    // The visibility an item ends with, given its designed visibility.
    bool Visivel(std::string_view nome, bool visivelNoProjeto) const;
    // B002 to B004 (groups, users, rights) are enabled for a super group only.
    bool Habilitado(std::string_view nome) const;
};

// In the connection's default transaction, restarted first and committed
// after, as the data module's own reads.
DireitosMenu LeDireitosMenu(platform::db::Database& db, int codUsu);
bool EmpresaPrecisaCompletar(platform::db::Database& db);
// One column of the row whose key column equals the integer key; null when
// none. Names come from the program only (checked as identifiers).
platform::db::Value ValorDaTabela(platform::db::Database& db, std::string_view campo, std::string_view tabela,
                                  std::string_view chave, int valor);

}  // namespace backoffice
