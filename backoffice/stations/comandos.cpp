/*
 * Runs a list of SQL writes through one query and transaction, and turns exceptions into failed
 * results.
 */
#include "backoffice/stations/comandos.h"

#include <platform/db/transaction.h>

namespace backoffice::stations::detail {

namespace db = platform::db;

void Executa(db::Query& q, const std::string& sql, const db::Binds& binds) {
    q.Close();
    q.SetSQL(sql);
    // Statements can share one bind list, as a value whose ":name" is absent here is skipped.
    for (const auto& [nome, valor] : binds)
        if (sql.find(":" + nome) != std::string::npos) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
}

void ExecutaJuntos(db::Database& banco, std::initializer_list<std::string> sqls, const db::Binds& binds) {
    db::Transaction tr(banco);
    db::TransactionScope escopo(tr);
    db::Query q(banco, tr);
    for (const auto& sql : sqls) Executa(q, sql, binds);
    // Reached only if no statement threw.
    escopo.Commit();
}

common::Resultado Tenta(const std::function<void()>& trabalho, const std::string& erro) {
    try {
        trabalho();
        return Ok();
    } catch (const std::exception&) {
        // The exception's own text is dropped; the caller gets only `erro`.
        return Falha(erro);
    }
}

}  // namespace backoffice::stations::detail
