#pragma once
// Next codes and description lookups of the register forms. Table and
// column names come from the program only and are checked as plain
// identifiers; every typed value goes in as a parameter.
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <functional>
#include <string>
#include <string_view>

namespace common {

// The highest `coluna` of `tabela` plus one (1 for an empty table), read in
// the statement's transaction (committed first when active, started,
// committed after). Database errors propagate.
int Prxcod(std::string_view tabela, std::string_view coluna, platform::db::Query& stmt);

// Saves a new record under the next free code: `inserir(code)` runs the
// insert in `trabalho` (committed first when active, then started); the
// transaction is committed and the code returned. The code comes from the
// table's generator where it has one ("GEN_<tabela>_ID" or
// "GNT_COD_<tabela>", raised past the highest code when it lags), else it is
// the highest code plus one. When another station took that code first
// (duplicate key or a lock conflict on it) the work is rolled back and,
// after a short random pause, retried with a fresh code (above the one that
// clashed), up to `tentativas` times; other errors propagate after rollback.
int GravaComProximoCodigo(std::string_view tabela, std::string_view coluna, platform::db::Query& stmtCodigo,
                          platform::db::Transaction& trabalho, const std::function<void(int codigo)>& inserir,
                          int tentativas = 10);

// True for the errors of a key another transaction holds.
bool ErroDeChaveDuplicada(const std::exception& e);
// True for a row another transaction is changing (a lock conflict, an update
// conflict): that other station got there first.
bool ErroDeConflitoDeTrava(const std::exception& e);

// The description column of the row whose code column equals `codigo`
// (bound as a parameter); "" when no row or on a database error (rolled
// back, not propagated). The transaction is committed first when active and
// after; the query is closed in every case.
std::string BuscaDescricao(std::string_view tabela, std::string_view codigo, std::string_view colunaCodigo,
                           std::string_view colunaDescricao, platform::db::Transaction& transacao,
                           platform::db::Query& query);

}  // namespace common
