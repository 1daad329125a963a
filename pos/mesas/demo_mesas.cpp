/*
 * Seeds company 1 with two printing places and links product 2702 to both, in a single
 * transaction. Each step looks for its row first, so running it again adds no duplicates.
 */
#include "pos/mesas/demo_mesas.h"

#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace pos::mesas {

namespace db = platform::db;

void GravaDadosDemoMesas(db::Database& base) {
    db::Transaction tr(base);
    db::TransactionScope s(tr);
    db::Query q(base, tr);
    for (const char* local : {"COZINHA", "COPA"}) {
        auto cod = db::QueryValue(tr, "SELECT COD FROM REST_LOCAIS_IMP WHERE COD_EMP = 1 AND DESCRICAO = :D", {{"D", local}});
        // An existing place keeps its code, and its product link is still checked below.
        int codigo = cod ? cod->AsInteger() : 0;
        if (!cod) {
            // The second round sees the first one's insert in the same transaction: an empty table
            // gives codes 1 and 2.
            codigo = static_cast<int>(db::QueryInt(tr, "SELECT COALESCE(MAX(COD), 0) + 1 FROM REST_LOCAIS_IMP WHERE COD_EMP = 1"));
            q.SetSQL("INSERT INTO REST_LOCAIS_IMP (COD_EMP, COD, DESCRICAO, IMPRESSORA, UTILIZA_MONITOR) "
                     "VALUES (1, :COD, :D, :D, 'NAO')");
            q.ParamByName("COD").SetAsInteger(codigo);
            q.ParamByName("D").SetAsString(local);
            q.ExecSQL();
        }
        // Selecting from PRODUTO means nothing is inserted when product 2702 doesn't exist.
        q.SetSQL("INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL) SELECT 1, P.COD_PRO, :COD FROM PRODUTO P "
                 "WHERE P.COD_PRO = 2702 AND NOT EXISTS (SELECT 1 FROM PRODUTO_REST_IMP R WHERE R.COD_EMP = 1 "
                 "AND R.COD_PRO = P.COD_PRO AND R.COD_LOCAL = :COD)");
        q.ParamByName("COD").SetAsInteger(codigo);
        q.ExecSQL();
    }
    s.Commit();
}

}  // namespace pos::mesas
