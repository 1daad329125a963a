/*
 * Reads and writes a product's print places and composition, with a transaction of its own in each
 * function. The reads copy their rows into a vector before committing. The writes roll back on
 * failure: the rewrite of the places rethrows, while the composition functions turn the exception
 * into a result with a message and a field name.
 */
#include "backoffice/products/especificacoes.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::products {

using platform::util::Trim;

std::vector<std::pair<int, std::string>> LocaisImpressao(platform::db::Database& db, int codEmp) {
    std::vector<std::pair<int, std::string>> r;
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    q.SetSQL("SELECT * FROM REST_LOCAIS_IMP WHERE COD_EMP = :COD_EMP");
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    // A place with a NULL description is kept with an empty one, so its code can still be chosen.
    for (q.Open(); !q.Eof(); q.Next())
        r.emplace_back(q.FieldByName("COD").AsInteger(),
                       q.FieldByName("DESCRICAO").IsNull() ? "" : Trim(q.FieldByName("DESCRICAO").AsString()));
    q.Close();
    tr.Commit();
    return r;
}

std::vector<int> LocaisDoProduto(platform::db::Database& db, int codPro, int codEmp) {
    std::vector<int> r;
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    // The join leaves out rows whose place no longer exists for the company, so the codes returned
    // are among those LocaisImpressao lists.
    q.SetSQL("SELECT R.COD_LOCAL FROM PRODUTO_REST_IMP R INNER JOIN REST_LOCAIS_IMP L ON L.COD = R.COD_LOCAL AND "
             "L.COD_EMP = R.COD_EMP WHERE R.COD_EMP = :COD_EMP AND R.COD_PRO = :COD_PRO");
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    q.ParamByName("COD_PRO").SetAsInteger(codPro);
    for (q.Open(); !q.Eof(); q.Next()) r.push_back(q.Fields(0).AsInteger());
    q.Close();
    tr.Commit();
    return r;
}

void GravaLocaisDoProduto(platform::db::Database& db, int codPro, int codEmp, const std::vector<int>& locais) {
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    try {
        // The old rows go first, then the new set is written whole: with places 1 and 2 stored and
        // {2, 3} given, 2 and 3 remain. An empty `locais` leaves the product with no place.
        q.SetSQL("DELETE FROM PRODUTO_REST_IMP WHERE COD_PRO = :COD_PRO AND COD_EMP = :COD_EMP");
        q.ParamByName("COD_PRO").SetAsInteger(codPro);
        q.ParamByName("COD_EMP").SetAsInteger(codEmp);
        q.ExecSQL();
        // The SQL is set once and the parameters are refilled for each row.
        q.SetSQL("INSERT INTO PRODUTO_REST_IMP (COD_PRO, COD_LOCAL, COD_EMP) VALUES (:COD_PRO, :COD_LOCAL, :COD_EMP)");
        for (int l : locais) {
            q.ParamByName("COD_PRO").SetAsInteger(codPro);
            q.ParamByName("COD_LOCAL").SetAsInteger(l);
            q.ParamByName("COD_EMP").SetAsInteger(codEmp);
            q.ExecSQL();
        }
        tr.Commit();
    } catch (...) {
        // Undoes the delete as well, then passes the error on so that the caller can show it.
        tr.Rollback();
        throw;
    }
}

// Checks the code and then the quantity before a transaction is opened, so refused input never
// reaches the database. The component must be a whole number once trimmed: " 12 " is taken, "12a"
// is not.
ResultadoEspecificacao GravaComposicao(platform::db::Database& db, int codPro, const std::string& componente,
                                       double quant) {
    int comp = 0;
    if (Trim(componente).empty() || !platform::sys::TryStrToInt(Trim(componente), comp))
        return {false, "Digite o código do Produto", "EdtCodPro"};
    if (quant <= 0) return {false, "Verifique a quantidade", "EdtQuant"};
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    try {
        q.SetSQL("INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (:CODPRO, :COMP, :QUANT)");
        q.ParamByName("CODPRO").SetAsInteger(codPro);
        q.ParamByName("COMP").SetAsInteger(comp);
        q.ParamByName("QUANT").SetAsFloat(quant);
        q.ExecSQL();
        tr.Commit();
    } catch (const std::exception&) {
        tr.Rollback();
        return {false, "Erro ao gravar o Produto \r\nVerifique se está gravado", "EdtCodPro"};
    }
    return {true, "", "EdtCodPro"};
}

// Removes by the pair of codes. The number of rows deleted is not looked at, so a pair that does
// not exist also gives ok.
ResultadoEspecificacao ExcluiComposicao(platform::db::Database& db, int codPro, int componente) {
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    try {
        q.SetSQL("DELETE FROM PRODUTOS_COMPOSICAO WHERE COD_PRO = :CODPRO AND COD_PRO_COMPOSICAO = :COMP");
        q.ParamByName("CODPRO").SetAsInteger(codPro);
        q.ParamByName("COMP").SetAsInteger(componente);
        q.ExecSQL();
        tr.Commit();
    } catch (const std::exception&) {
        tr.Rollback();
        return {false, "Erro ao excluir o Produto", "EdtCodPro"};
    }
    return {true, "", "EdtCodPro"};
}

}  // namespace backoffice::products
