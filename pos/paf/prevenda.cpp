#include "pos/paf/prevenda.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace pos::paf {

namespace util = platform::util;
using platform::db::Query;
using platform::db::TransactionScope;

std::string FechaPreVenda(TDM& dm, int codPre, Currency subtotal, Currency desconto, const std::string& senha,
                          const std::string& observacao) {
    const std::string s = util::Trim(senha);
    if (s.empty()) return "Digite a Senha";
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        // Any open pre-sale holding that password blocks it, whatever the company.
        q.SetSQL("SELECT FIRST 1 COD_PRE FROM PRE_VENDA WHERE STATUS_PRE = 0 AND TRIM(SENHA_FECHAR_VENDA) = :S AND "
                 "COD_PRE <> :C");
        q.ParamByName("S").SetAsString(s);
        q.ParamByName("C").SetAsInteger(codPre);
        q.Open();
        const bool repetida = !q.Eof();
        q.Close();
        if (repetida) return "Tem pré-venda aberta com a mesma senha";
        q.SetSQL("UPDATE PRE_VENDA SET TOTAL_PRE = :T, DESCONTO_PRE = :D, SENHA_FECHAR_VENDA = :S, OBS_PRE = :O WHERE "
                 "COD_PRE = :C AND COD_EMP = :E AND STATUS_PRE = 0");
        q.ParamByName("T").SetAsCurrency(subtotal - desconto);
        q.ParamByName("D").SetAsCurrency(desconto);
        q.ParamByName("S").SetAsString(s);
        const std::string obs = util::Trim(observacao);
        if (obs.empty()) q.ParamByName("O").Clear();
        else q.ParamByName("O").SetAsString(util::Copy(observacao, 1, 100));
        q.ParamByName("C").SetAsInteger(codPre);
        q.ParamByName("E").SetAsInteger(dm.sessao.CodEmp);
        q.ExecSQL();
        if (q.RowsAffected() != 1) return "Erro ao atualizar a pre-venda";
        scope.Commit();
    } catch (const std::exception&) {
        return "Erro ao atualizar a pre-venda";
    }
    return "";
}

}  // namespace pos::paf
