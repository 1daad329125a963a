/*
 * Loads and saves the figures of the price formation window for one product. LeFormacao turns a
 * joined row into DadosFormacao, with prices and rates in separate structs that fit GravaFormacao
 * and ComputeStatement. The two saves differ in statement and parameters and share Atualiza, which
 * runs them through GravaEmTransacao and returns a message on failure.
 */
#include "backoffice/stock/prices/price_formation.h"

#include <functional>

#include "backoffice/stock/prices/price_list.h"
#include "backoffice/stock/prices/transacao.h"

namespace backoffice::stock::prices {

namespace {

std::optional<std::string> Atualiza(platform::db::Database& db, const char* sql,
                                    const std::function<void(platform::db::Query&)>& params) {
    return GravaEmTransacao(
        db,
        [&](platform::db::Query& q) {
            q.SetSQL(sql);
            // The caller's parameters are filled after the text is set, because their names come
            // from the statement, and before it runs.
            params(q);
            q.ExecSQL();
        },
        kMsgErroAtualizar);
}

}  // namespace

// The seven columns are written together, so the caller must fill the whole struct: a member left
// at its default is saved as 0. The two OFF prices go to the PRECO_PROGRAMADO columns.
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

// Touches the credit column alone, so it can be saved while the prices on the window are still
// being edited.
std::optional<std::string> GravaCreditoIcms(platform::db::Database& db, int codPro, Currency credito) {
    return Atualiza(db, "UPDATE PRODUTO SET CREDITO_ICMS = :CREDITO WHERE COD_PRO = :COD",
                    [&](platform::db::Query& q) {
                        q.ParamByName("CREDITO").SetAsCurrency(credito);
                        q.ParamByName("COD").SetAsInteger(codPro);
                    });
}

std::optional<DadosFormacao> LeFormacao(platform::db::Database& db, int codPro) {
    return LeEmTransacao(db, [&](platform::db::Query& q) {
        q.SetSQL("SELECT P.VALOR_PRO, P.PROMOCAO_PRO, P.PRECO_PROGRAMADO, P.PRECO_PRAZO_PRO, P.PRECO_PROGRAMADO_PRAZO, "
                 "P.MARGEM_LUCRO_PRO, P.PRECO_CUSTO, P.CREDITO_ICMS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS, P.ALIQUOTA_IR, "
                 "P.ALIQUOTA_CSLL, P.ALIQUOTA_OUTRAS, P.ISENTO_PIS_COFINS_PRO, G.NOME_GRP, G.ALIQUOTA_GRP "
                 "FROM PRODUTO P INNER JOIN GRUPO_ICMS G ON P.ICMS_CF_EST = G.COD_GRP WHERE P.COD_PRO = :COD");
        q.ParamByName("COD").SetAsInteger(codPro);
        q.Open();
        std::optional<DadosFormacao> d;
        if (!q.Eof()) {
            // A null column reads as 0, so a product with rates or prices not filled in still
            // loads. The column is found by name, which keeps this independent of the SELECT
            // order.
            auto c = [&](const char* f) {
                return q.FieldByName(f).IsNull() ? Currency() : q.FieldByName(f).AsCurrency();
            };
            d.emplace();
            // Filled by position in the order PrecosFormacao declares: cost, margin, sale, OFF,
            // promotion, term and OFF term. The SELECT lists them differently, so the struct is
            // the order to follow.
            d->Precos = {c("PRECO_CUSTO"), c("MARGEM_LUCRO_PRO"), c("VALOR_PRO"), c("PRECO_PROGRAMADO"),
                         c("PROMOCAO_PRO"), c("PRECO_PRAZO_PRO"), c("PRECO_PROGRAMADO_PRAZO")};
            // The ICMS rate belongs to the joined group, while the other rates come from the
            // product's own row.
            d->Taxas.Icms = c("ALIQUOTA_GRP");
            d->Taxas.Pis = c("ALIQUOTA_PIS");
            d->Taxas.Cofins = c("ALIQUOTA_COFINS");
            d->Taxas.Despesas = c("ALIQUOTA_OUTRAS");
            d->Taxas.Csll = c("ALIQUOTA_CSLL");
            d->Taxas.Ir = c("ALIQUOTA_IR");
            d->Taxas.CreditoIcms = c("CREDITO_ICMS");
            d->NomeGrupo = q.FieldByName("NOME_GRP").AsString();
            d->IsentoPisCofins = q.FieldByName("ISENTO_PIS_COFINS_PRO").AsString();
        }
        return d;
    });
}

}  // namespace backoffice::stock::prices
