#include "pos/paf/cancelamento.h"

#include "pos/sale/estoque_venda.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

namespace pos::paf {

using platform::db::Query;
using platform::db::TransactionScope;

int CancelaVendaDoCupom(TDM& dm, int coo) {
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("SELECT COD_VEN FROM VENDAS WHERE CUPOM_FISCAL_VEN = :COO AND DATA_VEN = :DATA AND COD_EMP = :COD_EMP "
             "AND COD_CAI = :COD_CAI AND COALESCE(CANCELADA_VEN, 0) = 0");
    q.ParamByName("COO").SetAsInteger(coo);
    q.ParamByName("DATA").SetAsDate(platform::sys::Date());
    q.ParamByName("COD_EMP").SetAsInteger(dm.sessao.CodEmp);
    q.ParamByName("COD_CAI").SetAsInteger(dm.sessao.CodCaixa);
    q.Open();
    const int cod = q.Eof() ? 0 : q.FieldByName("COD_VEN").AsInteger();
    q.Close();
    if (cod > 0) {
        TEstoqueVenda(dm.IBDatabaseServer(), dm.IBTransaction()).EstornaItens(cod);
        q.SetSQL("UPDATE VENDAS SET CANCELADA_VEN = 1 WHERE COD_VEN = :COD");
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
        q.SetSQL("UPDATE ITENS_VENDA SET VENDA_CANCELADA = 1 WHERE COD_VEN = :COD");
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
    }
    scope.Commit();
    return cod;
}

}  // namespace pos::paf
