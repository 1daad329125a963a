/*
 * Lists products with their price-table mark, flips the mark of one product and runs the bulk
 * deactivation. Nothing is kept between calls: the list is a copy of the rows, so it has to be
 * read again after a toggle to show the new mark.
 */
#include "backoffice/products/files/marking.h"

#include "platform/db/lookup.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace backoffice::products::files {

using platform::db::Query;
using platform::db::Transaction;

std::vector<MarkRow> ListMarking(platform::db::Database& db, Marcados tipo, Ordem ordem) {
    std::string sql = "SELECT COD_PRO, NOME_PRO, SAIR_TABELA_PRECO, VALOR_PRO, VALOR_ATACADO FROM PRODUTO";
    if (tipo == Marcados::SoMarcados) sql += " WHERE SAIR_TABELA_PRECO = 'S'";
    if (tipo == Marcados::NaoMarcados) sql += " WHERE SAIR_TABELA_PRECO = 'N' OR SAIR_TABELA_PRECO IS NULL";
    sql += ordem == Ordem::Codigo ? " ORDER BY COD_PRO" : " ORDER BY NOME_PRO";
    Transaction tr(db);
    tr.StartTransaction();
    Query q(db, tr);
    q.SetSQL(sql);
    q.Open();
    std::vector<MarkRow> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back({q.FieldByName("COD_PRO").AsInteger(), q.FieldByName("NOME_PRO").AsString(),
                        q.FieldByName("VALOR_PRO").AsCurrency(), q.FieldByName("VALOR_ATACADO").AsCurrency(),
                        q.FieldByName("SAIR_TABELA_PRECO").AsString()});
    q.Close();
    tr.Commit();
    return rows;
}

bool ToggleMark(platform::db::Database& db, int codPro) {
    Transaction tr(db);
    try {
        tr.StartTransaction();
        Query q(db, tr);
        q.SetSQL("UPDATE PRODUTO SET SAIR_TABELA_PRECO = CASE WHEN SAIR_TABELA_PRECO IS NULL OR "
                 "SAIR_TABELA_PRECO = 'N' THEN 'S' ELSE 'N' END WHERE COD_PRO = :CODPRO");
        q.ParamByName("CODPRO").SetAsInteger(codPro);
        q.ExecSQL();
        tr.Commit();
        return true;
    } catch (const std::exception&) {
        // StartTransaction is inside the try as well, so there may be no open transaction to roll
        // back here.
        if (tr.InTransaction()) tr.Rollback();
        return false;
    }
}

int NextCode(const std::vector<MarkRow>& rows, std::size_t index) {
    if (rows.empty() || index >= rows.size()) return 0;
    // With codes 1 and 2, index 0 gives 2 and index 1 also gives 2. Pass the list read before the
    // toggle, because the toggled row may leave the filter.
    return index + 1 < rows.size() ? rows[index + 1].COD_PRO : rows[index].COD_PRO;
}

void DesativaProdutos(platform::db::Database& db, platform::sys::TDateTime dataIni) {
    platform::db::Execute(db, "EXECUTE PROCEDURE SP_DESATIVA_PRODUTOS(:DATAINI)",
                          {{"DATAINI", platform::db::Value::Date(dataIni)}});
}

}  // namespace backoffice::products::files
