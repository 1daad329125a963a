/*
 * Finds out which register of a company already issues in a given NFC-e series and proposes a free
 * one. OutroCaixaNaSerie is the one conflict test; SerieLivre repeats it over candidates. The
 * queries run in the caller's transaction, and nothing is reserved: a proposed series is taken
 * once the caller stores it.
 */
#include "common/serie_nfce.h"

#include <platform/db/query.h>
#include <platform/util/text.h>

namespace common {

using platform::db::Query;

OutroCaixaDaSerie OutroCaixaNaSerie(platform::db::Transaction& t, int empresa, int caixa, int serie) {
    t.EnsureActive();
    Query q(t.Owner(), t);
    q.SetSQL("SELECT FIRST 1 COD_CAI, DESC_CAI FROM CAIXA WHERE COD_EMP = :EMP AND COD_CAI <> :CAI "
             "AND COALESCE(NFCE_SERIE, 0) = :SERIE AND COALESCE(TP_EMISSAO, 0) <> 2 ORDER BY COD_CAI");
    q.ParamByName("EMP").SetAsInteger(empresa);
    q.ParamByName("CAI").SetAsInteger(caixa);
    q.ParamByName("SERIE").SetAsInteger(serie);
    q.Open();
    OutroCaixaDaSerie r;
    // Without a row r keeps caixa 0, which SerieLivre reads as "free".
    if (!q.Eof()) r = {q.Fields(0).AsInteger(), platform::util::Trim(q.Fields(1).AsString())};
    q.Close();
    return r;
}

int SerieDoCaixa(platform::db::Transaction& t, int empresa, int caixa) {
    t.EnsureActive();
    Query q(t.Owner(), t);
    q.SetSQL("SELECT COALESCE(NFCE_SERIE, 0) FROM CAIXA WHERE COD_EMP = :EMP AND COD_CAI = :CAI");
    q.ParamByName("EMP").SetAsInteger(empresa);
    q.ParamByName("CAI").SetAsInteger(caixa);
    q.Open();
    const int s = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return s;
}

int SerieLivre(platform::db::Transaction& t, int empresa, int caixa) {
    // Register 3 gets series 3 when free. If 3 is taken and so is 1, the loop below returns 2.
    // Numbers above 999 go straight to the loop.
    if (caixa > 0 && caixa <= 999 && OutroCaixaNaSerie(t, empresa, caixa, caixa).caixa == 0) return caixa;
    for (int s = 1; s <= 999; ++s)
        if (OutroCaixaNaSerie(t, empresa, caixa, s).caixa == 0) return s;
    // All of 1 to 999 are taken; 0 is no free series, and the caller has to check for it.
    return 0;
}

std::string TextoSerieEmUso(int serie, const OutroCaixaDaSerie& outro) {
    return "A série " + std::to_string(serie) + " da NFC-e já é usada pelo caixa " + std::to_string(outro.caixa) +
           (outro.descricao.empty() ? "" : " (" + outro.descricao + ")") + ". Cada caixa precisa de uma série própria.";
}

}  // namespace common
