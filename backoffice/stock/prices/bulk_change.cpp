/*
 * Checks the typed codes and writes one group of PRODUTO columns for a list of product codes.
 * MoveSecao and AlteraIcms parse and check the inputs before any database work, and AlteraImpostos
 * takes values that are already typed. All three then hand an UPDATE and a binding function to
 * Para, which runs it product by product in a single transaction. An empty result means success;
 * otherwise it carries the message to show.
 */
#include "backoffice/stock/prices/bulk_change.h"

#include <functional>

#include "backoffice/stock/prices/price_list.h"
#include "backoffice/stock/prices/transacao.h"
#include "platform/sys/format.h"
#include "platform/util/text.h"

namespace backoffice::stock::prices {

using platform::util::Trim;

namespace {

// Trims first, so " 12 " gives 12. Text that does not parse gives nullopt instead of 0, which lets
// callers tell a bad code from a real zero.
std::optional<int> Numero(const std::string& texto) {
    int n = 0;
    if (!platform::sys::TryStrToInt(Trim(texto), n)) return std::nullopt;
    return n;
}

// One statement for each product in one transaction; a failure rolls back
// every product.
std::optional<std::string> Para(platform::db::Database& db, const std::vector<int>& produtos, const char* sql,
                                const std::function<void(platform::db::Query&)>& params) {
    return GravaEmTransacao(
        db,
        [&](platform::db::Query& q) {
            // The SQL is set once and only the parameters change per product, so each statement
            // passed in must name the product as :COD. An empty product list executes no
            // statement.
            q.SetSQL(sql);
            for (int cod : produtos) {
                params(q);
                q.ParamByName("COD").SetAsInteger(cod);
                q.ExecSQL();
            }
        },
        kMsgErroAtualizar);
}

// Binds an absent code as null, so the column does not end up holding 0 as if it were a code.
void Inteiro(platform::db::Query& q, const char* nome, const std::optional<int>& v) {
    if (v) q.ParamByName(nome).SetAsInteger(*v);
    else q.ParamByName(nome).Clear();
}

}  // namespace

std::optional<std::string> MoveSecao(platform::db::Database& db, const std::vector<int>& produtos,
                                     const DestinoSecao& d) {
    const auto secao = Numero(d.Secao), setor = Numero(d.Setor);
    if (!secao) return std::string(kMsgSecaoNaoCadastrada);
    if (!setor) return std::string(kMsgSetorNaoCadastrado);
    const auto grupo = Numero(d.Grupo);
    if (!Trim(d.Grupo).empty() && !grupo) return std::string("Grupo não Cadastrado");
    // A subgroup only has meaning under a group, so without one the typed subgroup is ignored.
    // Section "3", group "", subgroup "7" writes COD_GRUPO and SUB_GRUPO both as null.
    const auto sub = grupo ? Numero(d.SubGrupo) : std::nullopt;
    if (grupo && !Trim(d.SubGrupo).empty() && !sub) return std::string("SubGrupo não Cadastrado");
    return Para(db, produtos,
                "UPDATE PRODUTO SET COD_SEC = :SEC, COD_GRUPO = :GRUPO, SUB_GRUPO = :SUB, "
                "CODIGO_SETOR_ESTOQUE = :SETOR WHERE COD_PRO = :COD",
                [&](platform::db::Query& q) {
                    q.ParamByName("SEC").SetAsInteger(*secao);
                    Inteiro(q, "GRUPO", grupo);
                    Inteiro(q, "SUB", sub);
                    q.ParamByName("SETOR").SetAsInteger(*setor);
                });
}

std::optional<std::string> ValidaIcms(const IcmsVendas& v) {
    for (const auto* campos : {&v.Grupo, &v.Cfop, &v.Cst})
        for (int i : {viContEst, viContFora, viCFEst, viCFFora})
            if (Trim((*campos)[static_cast<std::size_t>(i)]).empty()) return std::string(kMsgPreenchaTodos);
    return std::nullopt;
}

std::optional<std::string> AlteraIcms(platform::db::Database& db, const std::vector<int>& produtos,
                                      const IcmsVendas& v) {
    // Checked again here, so the rule also holds for a caller that did not run ValidaIcms itself.
    if (auto m = ValidaIcms(v)) return m;
    std::array<int, 4> grupo{}, cfop{};
    // All four pairs are converted before the transaction starts, so a bad code in the last pair
    // still leaves every product untouched.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto g = Numero(v.Grupo[i]);
        if (!g) return std::string("Grupo de ICMS não Cadastrado");
        const auto c = Numero(v.Cfop[i]);
        if (!c) return std::string("CFOP não Cadastrado");
        grupo[i] = *g;
        cfop[i] = *c;
    }
    return Para(db, produtos,
                "UPDATE PRODUTO SET ICMS_CONT_EST = :G0, ICMS_CONT_FORA = :G1, ICMS_CF_EST = :G2, ICMS_CF_FORA = :G3, "
                "CFOP_VENDAS_CONT_EST = :F0, CFOP_VENDAS_CONT_FORA = :F1, CFOP_VENDAS_CF_EST = :F2, "
                "CFOP_VENDAS_CF_FORA = :F3, CST_CONT_EST = :C0, CST_CONT_FORA = :C1, CST_CF_EST = :C2, "
                "CST_CF_FORA = :C3 WHERE COD_PRO = :COD",
                [&](platform::db::Query& q) {
                    for (std::size_t i = 0; i < 4; ++i) {
                        // The index becomes the parameter suffix, so the column order in the SQL
                        // must follow VendaIcms. For viCFEst, which is 2, G2, F2 and C2 fill
                        // ICMS_CF_EST, CFOP_VENDAS_CF_EST and CST_CF_EST.
                        const std::string n = std::to_string(i);
                        q.ParamByName("G" + n).SetAsInteger(grupo[i]);
                        q.ParamByName("F" + n).SetAsInteger(cfop[i]);
                        q.ParamByName("C" + n).SetAsString(Trim(v.Cst[i]));
                    }
                });
}

std::optional<std::string> AlteraImpostos(platform::db::Database& db, const std::vector<int>& produtos,
                                          const ImpostosFederais& v) {
    return Para(db, produtos,
                "UPDATE PRODUTO SET ALIQUOTA_PIS = :PIS, ALIQUOTA_COFINS = :COFINS, ALIQUOTA_IR = :IR, "
                "ALIQUOTA_CSLL = :CSLL, ALIQUOTA_OUTRAS = :OUTRAS, ISENTO_PIS_COFINS_PRO = :ISENTO WHERE COD_PRO = :COD",
                [&](platform::db::Query& q) {
                    // The exemption overrides the given rates: Pis 1.65 and Cofins 7.60 with
                    // Isento set are stored as 0, 0 and "S". The other three rates are written
                    // either way.
                    q.ParamByName("PIS").SetAsCurrency(v.Isento ? Currency() : v.Pis);
                    q.ParamByName("COFINS").SetAsCurrency(v.Isento ? Currency() : v.Cofins);
                    q.ParamByName("IR").SetAsCurrency(v.Ir);
                    q.ParamByName("CSLL").SetAsCurrency(v.Csll);
                    q.ParamByName("OUTRAS").SetAsCurrency(v.Outras);
                    q.ParamByName("ISENTO").SetAsString(v.Isento ? "S" : "N");
                });
}

}  // namespace backoffice::stock::prices
