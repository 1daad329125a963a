#include "pos/core/estacao_unica.h"

#include "pos/core/dm.h"

#include <common/serie_nfce.h>
#include <common/shell_steps.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace pos {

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
    // A register without a series issues in series 0: two such registers number alike too.
    Query q(dm.IBDatabaseServer(), t);
    q.SetSQL("SELECT COALESCE(NFCE_SERIE, 0), COALESCE(TP_EMISSAO, 0) FROM CAIXA WHERE COD_EMP = :EMP AND COD_CAI = :CAI");
    q.ParamByName("EMP").SetAsInteger(dm.sessao.CodEmp);
    q.ParamByName("CAI").SetAsInteger(dm.sessao.CodCaixa);
    q.Open();
    const bool emite = !q.Eof() && q.Fields(1).AsInteger() != 2;  // 2: mirror sales only, no NFC-e
    const int serie = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    std::string r;
    if (emite) {
        const common::OutroCaixaDaSerie outro = common::OutroCaixaNaSerie(t, dm.sessao.CodEmp, dm.sessao.CodCaixa, serie);
        if (outro.caixa) r = common::TextoSerieEmUso(serie, outro);
    }
    return r;
}

}  // namespace pos
