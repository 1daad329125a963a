#pragma once
// The rows of EMPRESA as the company register writes and reads them.
#include <platform/db/database.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/db/value.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::admin {

using ColunasEmpresa = std::vector<std::pair<std::string, platform::db::Value>>;

struct LinhaConsultaEmpresa {
    int cod = 0;
    std::string razao, telefone, fax;
};

// The settings row (PARAMETROS) of a company just registered, with a new
// station's defaults, in the caller's transaction; a row already there stays.
void GravaParametrosIniciais(platform::db::Database& db, platform::db::Transaction& tr, int codEmp);

class EmpresaService {
public:
    explicit EmpresaService(platform::db::Database& db);
    // Inserts under the next free code (nullopt) or updates the row of the
    // code; one commit, rolled back whole on any error (which propagates).
    // Returns the code. Column names come from the program only.
    int Grava(std::optional<int> codigo, const ColunasEmpresa& colunas);
    // Every column of the row; empty when there is none.
    std::map<std::string, platform::db::Value> Carrega(int codigo);
    // The lookup: kind 0 name contains, 1 name starts with, 2 code.
    std::vector<LinhaConsultaEmpresa> Consulta(int tipo, const std::string& texto);
    platform::db::Transaction& Transacao() { return tr_; }
    platform::db::Query& Statement() { return stmt_; }

private:
    platform::db::Database& db_;
    platform::db::Transaction tr_;
    platform::db::Query stmt_, codigo_;
};

}  // namespace backoffice::admin
