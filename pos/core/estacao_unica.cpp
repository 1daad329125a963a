#include "pos/core/estacao_unica.h"

#include "pos/core/dm.h"

#include <common/shell_steps.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace pos {

namespace util = platform::util;
using platform::db::Query;

std::string NomeDaEstacao() { return common::StationName(); }

std::string VerificaEstacaoUnica(TDM& dm, const std::string& estacao) {
    platform::db::Transaction t(dm.IBDatabaseServer());
    const std::string r = VerificaEstacaoUnica(dm, t, estacao);
    t.Commit();
    return r;
}

std::string VerificaEstacaoUnica(TDM& dm, platform::db::Transaction& t, const std::string& estacao) {
    const std::string caixa = std::to_string(dm.sessao.CodEmp) + "/" + std::to_string(dm.sessao.CodCaixa);
    const std::string outra = common::ClaimSeat(t, "MV_CAIXA", caixa, estacao);
    if (!outra.empty())
        return "O caixa " + std::to_string(dm.sessao.CodCaixa) + " já está em uso na estação " + outra +
               ". Cada caixa só pode ser usado por uma estação.";
    Query q(dm.IBDatabaseServer(), t);
    q.SetSQL("SELECT FIRST 1 O.COD_CAI, O.DESC_CAI, C.NFCE_SERIE FROM CAIXA C JOIN CAIXA O ON O.COD_EMP = C.COD_EMP "
             "AND O.COD_CAI <> C.COD_CAI AND O.NFCE_SERIE = C.NFCE_SERIE WHERE C.COD_EMP = :EMP AND C.COD_CAI = :CAI "
             "AND C.NFCE_SERIE > 0 ORDER BY O.COD_CAI");
    q.ParamByName("EMP").SetAsInteger(dm.sessao.CodEmp);
    q.ParamByName("CAI").SetAsInteger(dm.sessao.CodCaixa);
    q.Open();
    std::string r;
    if (!q.Eof()) {
        const std::string desc = util::Trim(q.Fields(1).AsString());
        r = "A série " + std::to_string(q.Fields(2).AsInteger()) + " da NFC-e já é usada pelo caixa " +
            std::to_string(q.Fields(0).AsInteger()) + (desc.empty() ? "" : " (" + desc + ")") +
            ". Cada caixa precisa de uma série própria.";
    }
    q.Close();
    return r;
}

}  // namespace pos
