#include "backoffice/stock/prices/price_formation.h"

#include <functional>

#include "backoffice/stock/prices/price_list.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace backoffice::stock::prices {

namespace {

std::optional<std::string> Atualiza(platform::db::Database& db, const char* sql,
                                    const std::function<void(platform::db::Query&)>& params) {
    platform::db::Transaction tr(db);
    try {
        tr.StartTransaction();
        platform::db::Query q(db, tr);
        q.SetSQL(sql);
        params(q);
        q.ExecSQL();
        tr.Commit();
        return std::nullopt;
    } catch (const std::exception&) {
        if (tr.InTransaction()) tr.Rollback();
        return std::string(kMsgErroAtualizar);
    }
}

}  // namespace

std::optional<std::string> GravaFormacao(platform::db::Database& db, int codPro, const PrecosFormacao& p) {
    return Atualiza(db,
                    "UPDATE PRODUTO SET VALOR_PRO = :VALOR, PRECO_PROGRAMADO = :OFF, MARGEM_LUCRO_PRO = :MARGEM, "
                    "PRECO_CUSTO = :CUSTO, PROMOCAO_PRO = :PROMO, PRECO_PRAZO_PRO = :PRAZO, "
                    "PRECO_PROGRAMADO_PRAZO = :PRAZOOFF WHERE COD_PRO = :COD",
                    [&](platform::db::Query& q) {
                        q.ParamByName("VALOR").SetAsCurrency(p.PrecoVenda);
                        q.ParamByName("OFF").SetAsCurrency(p.PrecoOff);
                        q.ParamByName("MARGEM").SetAsCurrency(p.MargemLucro);
                        q.ParamByName("CUSTO").SetAsCurrency(p.Custo);
                        q.ParamByName("PROMO").SetAsCurrency(p.Promocao);
                        q.ParamByName("PRAZO").SetAsCurrency(p.Prazo);
                        q.ParamByName("PRAZOOFF").SetAsCurrency(p.PrazoOff);
                        q.ParamByName("COD").SetAsInteger(codPro);
                    });
}

std::optional<std::string> GravaCreditoIcms(platform::db::Database& db, int codPro, Currency credito) {
    return Atualiza(db, "UPDATE PRODUTO SET CREDITO_ICMS = :CREDITO WHERE COD_PRO = :COD",
                    [&](platform::db::Query& q) {
                        q.ParamByName("CREDITO").SetAsCurrency(credito);
                        q.ParamByName("COD").SetAsInteger(codPro);
                    });
}

}  // namespace backoffice::stock::prices
