/*
 * Prepares a database for the demonstration sale. The check for products commits its own
 * transaction first, the scripts run only when it found none, and the point of sale's settings are
 * then merged under a single commit. A second call finds products and repeats just the merges.
 */
#include "pos/sale/demo_venda.h"

#include <db/create_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace pos {

namespace {

// Merged rows (UPDATE OR INSERT), so a station that already has them keeps working.
const char* const kAjustes[] = {
    "UPDATE OR INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF) VALUES "
    "(1, 1, 1, 'T01') MATCHING (COD_CAI, COD_EMP, COD_GRP)",
    "UPDATE OR INSERT INTO GRUPO_TECLAS (TECLA, DESCRICAO) VALUES ('B', 'BEBIDAS') MATCHING (TECLA)",
    "UPDATE OR INSERT INTO GRUPO_TECLAS_DETALHES (TECLA, NUMERO, COD_PRO) VALUES "
    "('B', 1, 2702) MATCHING (TECLA, NUMERO)",
    "UPDATE OR INSERT INTO GRUPO_TECLAS_DETALHES (TECLA, NUMERO, COD_PRO) VALUES "
    "('B', 2, 2704) MATCHING (TECLA, NUMERO)",
    "UPDATE OR INSERT INTO MENSAGENS (COD, COD_EMP, MENSAGEN) VALUES (2701, 1, 'CONFIRA SEU TROCO') MATCHING (COD)",
};

bool TemProdutos(platform::db::Database& db) {
    platform::db::TransactionScope scope(db.DefaultTransaction());
    platform::db::Query q(db);
    q.SetSQL("SELECT FIRST 1 COD_PRO FROM PRODUTO");
    q.Open();
    const bool tem = !q.Eof();
    q.Close();
    scope.Commit();
    return tem;
}

}  // namespace

void GravaDadosDemoVenda(platform::db::Database& db) {
    if (!TemProdutos(db)) db::RunDemoScripts(db, {"demo/0014_venda.sql", "demo/0020_produtos.sql"});
    platform::db::TransactionScope scope(db.DefaultTransaction());
    platform::db::Query q(db);
    // The merges need the product rows in place, so they run after the scripts. The commit comes
    // after the last statement, so the settings are stored together.
    for (const char* sql : kAjustes) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
    scope.Commit();
}

}  // namespace pos
