/*
 * Calculates sellers' commissions, stores them by period and reads them back for the report. A
 * generation lists the sellers, finds each one's sales not yet commissioned, computes every item
 * and writes a header, its sales and their items in a single transaction. The arithmetic is free
 * of database access, so it can be followed and tested alone. The report's reads share one
 * transaction, which AbreGeracoes restarts, so it has to run before the other reads.
 */
#include "backoffice/sales/comissoes.h"

#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/vendedores.h"

#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace backoffice::sales {

namespace {

// a × b / div on the four-decimal scale, the last digit rounded half to even.
Currency MultiplicaDivide(Currency a, std::int64_t b, std::int64_t divisor) {
    // The product is taken in 128 bits because two raw values can overflow 64: a quantity of
    // 1,000,000 at 100,000.00 is 10^10 × 10^9 = 10^19, above the 64-bit limit of about 9.2 ×
    // 10^18. The divisor must not be zero; callers test for that first.
    const __int128 n = static_cast<__int128>(a.Raw()) * b;
    __int128 q = n / divisor, r = n % divisor;
    if (r < 0) r = -r;
    const __int128 dobro = 2 * r, d = divisor < 0 ? -divisor : divisor;
    // The quotient was cut towards zero, so rounding moves it away from zero, by the sign of the
    // exact result. With raw values, 3 × 5000 / 10000 is 1.5: q is 1, odd, and becomes 2. For 2.5
    // q is 2, even, and stays; -1.5 becomes -2.
    if (dobro > d || (dobro == d && (q % 2 != 0))) q += (n < 0) != (divisor < 0) ? -1 : 1;
    return Currency::FromRaw(static_cast<std::int64_t>(q));
}

Currency Arredonda4(double v) { return Currency::FromDouble(platform::sys::RoundABNT(v, 4)); }

// Throws rather than returning a flag, so no statement after the call runs without the right. The
// text must stay exactly kSemPermissao, because the windows recognise the refusal by it.
void ExigeAcesso(const char* funcao, const char* tipo) {
    if (!common::Acesso(funcao, tipo)) throw std::runtime_error(common::kSemPermissao);
}

std::string Dinheiro(double v) { return platform::sys::FormatFloat("R$ 0.00", v); }

// The query closed and its transaction begun again, so the read sees what others committed.
void Reinicia(pdb::Query& q) {
    // The commit covers everything done in this transaction, including the work of other queries
    // that share it, so do not call this while there are writes that may still have to be rolled
    // back.
    pdb::Transaction& tr = q.GetTransaction();
    q.Close();
    if (tr.InTransaction()) tr.Commit();
    tr.StartTransaction();
}

}  // namespace

double ComissaoDaFaixa(double base, const std::vector<FaixaComissao>& faixas, Currency desconto, Currency total) {
    // The zero total test also protects the division below.
    if (desconto <= Currency() || faixas.empty() || total == Currency()) return base;
    const double p = desconto.ToDouble() * 100 / total.ToDouble();
    std::vector<FaixaComissao> f = faixas;
    // Sorts a copy, so the caller's list keeps its order and need not be sorted. Limits are
    // inclusive: with bands 5 % → 3 and 10 % → 2, a discount of exactly 5 % earns 3, one of 8 %
    // earns 2, and one of 12 % passes every band and takes the last, 2. Of two bands with the same
    // limit, the one listed first is found first.
    std::stable_sort(f.begin(), f.end(), [](const auto& a, const auto& b) { return a.desconto < b.desconto; });
    for (const auto& b : f)
        if (b.desconto >= p) return b.comissao;
    return f.back().comissao;
}

// Example with a base of 5 and bands 5 % → 3 and 10 % → 2: 2 units at 50.00 with a discount of
// 8.00 give a total of 100.00, a discount of 8 %, an applied rate of 2, a subtotal of 92.00 and a
// commission of 1.84. The rate is applied to the subtotal, not to the total.
CalculoItemComissao CalculaItemComissao(double base, const std::vector<FaixaComissao>& faixas, Currency quant,
                                        Currency valor, Currency desconto) {
    CalculoItemComissao c;
    // Both raw values carry the scale, so one factor of it is divided out: 2.5 × 3.3333 is 25000 ×
    // 33333 / 10000 = 83332.5, a tie that stays at the even 83332, or 8.3332.
    c.total = MultiplicaDivide(quant, valor.Raw(), Currency::kScale);
    c.desconto = desconto;
    // A zero total has no percentage: it earns the base on what is left.
    c.percDesconto = c.total == Currency() ? 0 : MultiplicaDivide(desconto, 100 * Currency::kScale, c.total.Raw()).ToDouble();
    // The band is chosen from the amounts, not from the rounded percentage stored above. A
    // discount of 1 on 3 is stored as 33.3333 but compared as 33.33333..., so it lies past a band
    // limited to 33.3333.
    c.comissaoAplicada = ComissaoDaFaixa(base, faixas, desconto, c.total);
    c.subTotal = c.total - c.desconto;
    // An item of no value earns nothing, whatever discount it carries.
    if (c.total != Currency()) c.comissao = Arredonda4(c.comissaoAplicada * c.subTotal.ToDouble() / 100);
    return c;
}

void AbreFaixas(pdb::Query& q, int codVend) {
    // IncluiFaixa and ExcluiFaixa are not given this query's transaction, so their changes are
    // made outside it; the restart lets the list show them.
    Reinicia(q);
    q.SetSQL("SELECT * FROM VENDEDOR_DESC_COMISSAO WHERE COD_VEND = :COD_VEND ORDER BY PORC_DESCONTO");
    q.ParamByName("COD_VEND").SetAsInteger(codVend);
    q.Open();
}

bool IncluiFaixa(pdb::Database& db, int codVend, double desconto, double comissao) {
    ExigeAcesso(kAcessoVendedor, "A");
    // Written as a negated "both above 0" so that a NaN, for which every comparison is false, is
    // refused as well.
    if (!(desconto > 0 && comissao > 0)) return false;
    ExecutaSozinho(db, "INSERT INTO VENDEDOR_DESC_COMISSAO (COD_VEND, PORC_DESCONTO, PORC_COMISSAO) VALUES (:V, :D, :C)",
                   {{"V", codVend}, {"D", Currency::FromDouble(desconto)}, {"C", Currency::FromDouble(comissao)}});
    return true;
}

void ExcluiFaixa(pdb::Database& db, int cod) {
    ExigeAcesso(kAcessoVendedor, "A");
    ExecutaSozinho(db, "DELETE FROM VENDEDOR_DESC_COMISSAO WHERE COD = :COD", {{"COD", cod}});
}

std::string RazaoEmpresa(pdb::Transaction& tr, int codEmp) {
    const auto r = pdb::QueryRow(tr, "SELECT RAZAO_EMP FROM EMPRESA WHERE COD_EMP = :E", {{"E", codEmp}});
    return r ? Trim((*r)["RAZAO_EMP"].AsString()) : std::string();
}

std::optional<std::string> NomeVendedor(pdb::Database& db, int codVend) {
    auto r = pdb::QueryRow(db, "SELECT NOME_VEND FROM VENDEDOR WHERE COD_VEND = :COD_VEND", {{"COD_VEND", codVend}});
    if (!r) return std::nullopt;
    return Trim((*r)["NOME_VEND"].AsString());
}

namespace {

struct VendedorDaGeracao {
    int codigo = 0;
    std::string nome;
};

// A sale's line copied out of the cursor, so that the reading is finished before the inserts
// start.
struct ItemVendido {
    int ordem = 0, produto = 0;
    Currency quant, valor, desconto;
};

// One seller's run inside the run's transaction; false: no sales.
bool GeraDoVendedor(pdb::Transaction& tr, int codEmp, const PedidoComissao& p, platform::sys::TDateTime hoje,
                    const VendedorDaGeracao& v, ResultadoComissao& r) {
    auto& db = tr.Owner();
    pdb::Query q(db, tr);
    // Picks sales with both end dates included, not cancelled, holding at least one item of this
    // seller that is not cancelled. The NOT EXISTS makes overlapping periods harmless: after a run
    // for days 1 to 15, a run for 1 to 31 leaves out the sales already commissioned for this
    // seller. Another seller's commission on the same sale does not exclude it.
    q.SetSQL(
        "SELECT V.COD_VEN, COALESCE(V.DESCONTO_VEN, 0) AS DESCONTO_VEN FROM VENDAS V "
        "WHERE V.COD_EMP = :EMP AND V.DATA_VEN BETWEEN :INI AND :FIM AND COALESCE(V.CANCELADA_VEN, 0) = 0 "
        "AND EXISTS (SELECT 1 FROM ITENS_VENDA I WHERE I.COD_VEN = V.COD_VEN AND I.COD_EMP = V.COD_EMP "
        "AND I.COD_VEND = :VEND AND COALESCE(I.CANCELADO, 0) = 0) "
        "AND NOT EXISTS (SELECT 1 FROM COMISSOES_VENDAS CV JOIN COMISSOES C ON C.COD = CV.COD_COMISSOES "
        "WHERE CV.VENDA = V.COD_VEN AND C.VENDEDOR = :VEND) ORDER BY V.COD_VEN");
    LigaParametros(q, {{"EMP", codEmp}, {"INI", db::Value::Date(p.inicio)}, {"FIM", db::Value::Date(p.fim)},
                       {"VEND", v.codigo}});
    // The list is complete before the first insert, because q is reused below and the rows written
    // there are the very ones the NOT EXISTS looks at.
    std::vector<std::pair<int, Currency>> vendas;
    for (q.Open(); !q.Eof(); q.Next()) vendas.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsCurrency());
    q.Close();
    const std::string quem = std::to_string(v.codigo) + " - " + v.nome;
    // Leaves before a number is drawn or a header written, so a seller without sales gets no empty
    // generation.
    if (vendas.empty()) {
        r.log.push_back("Vendedor : " + quem + " Não possui vendas no periodo.");
        return false;
    }
    // The seller's base and bands, read once for the run.
    const auto base = pdb::QueryRow(tr, "SELECT COALESCE(COMISSAO_VEND, 0) AS B FROM VENDEDOR WHERE COD_VEND = :V",
                                    {{"V", v.codigo}});
    const double percBase = base ? (*base)["B"].AsFloat() : 0;
    std::vector<FaixaComissao> faixas;
    q.SetSQL("SELECT PORC_DESCONTO, PORC_COMISSAO FROM VENDEDOR_DESC_COMISSAO WHERE COD_VEND = :V ORDER BY PORC_DESCONTO");
    q.ParamByName("V").SetAsInteger(v.codigo);
    for (q.Open(); !q.Eof(); q.Next()) faixas.push_back({q.Fields(0).AsFloat(), q.Fields(1).AsFloat()});
    q.Close();

    // The number is needed up front, as the sales and items written below refer to it. A Firebird
    // generator is not undone by a rollback, so an aborted run leaves a gap in the numbering.
    const int cod = static_cast<int>(pdb::QueryInt(tr, "SELECT GEN_ID(GEN_COMISSOES_ID, 1) FROM RDB$DATABASE"));
    r.log.push_back("Gerando Comissoes Vendedor: " + quem);
    // The totals are left out here: they are known only after the loop over the sales, and the
    // UPDATE at the end fills them in.
    q.SetSQL("INSERT INTO COMISSOES (COD, COD_EMP, VENDEDOR, DATA, PAGO, DATAINI, DATAFIN) "
             "VALUES (:COD, :EMP, :VEND, :DATA, 'N', :INI, :FIM)");
    LigaParametros(q, {{"COD", cod}, {"EMP", codEmp}, {"VEND", v.codigo}, {"DATA", db::Value::Date(hoje)},
                       {"INI", db::Value::Date(p.inicio)}, {"FIM", db::Value::Date(p.fim)}});
    q.ExecSQL();

    double totalVendas = 0, totalComissoes = 0;
    pdb::Query itens(db, tr), grava(db, tr);
    for (const auto& [venda, descontoVenda] : vendas) {
        const auto soma = pdb::QueryValue(tr, "SELECT COALESCE(SUM(DESCONTO), 0) FROM ITENS_VENDA WHERE COD_VEN = :V",
                                          {{"V", venda}});
        const Currency descontosItens = soma ? soma->AsCurrency() : Currency();
        itens.SetSQL("SELECT ORDEM, COD_PRO, QUANT, VALOR, COALESCE(DESCONTO, 0) AS DESCONTO FROM ITENS_VENDA "
                     "WHERE COD_EMP = :EMP AND COD_VEN = :V AND COD_VEND = :VEND AND COALESCE(CANCELADO, 0) = 0 "
                     "ORDER BY ORDEM");
        itens.ParamByName("EMP").SetAsInteger(codEmp);
        itens.ParamByName("V").SetAsInteger(venda);
        itens.ParamByName("VEND").SetAsInteger(v.codigo);
        std::vector<ItemVendido> lista;
        for (itens.Open(); !itens.Eof(); itens.Next())
            lista.push_back({itens.Fields(0).AsInteger(), itens.Fields(1).AsInteger(), itens.Fields(2).AsCurrency(),
                             itens.Fields(3).AsCurrency(), itens.Fields(4).AsCurrency()});
        itens.Close();
        double totalVenda = 0, comissaoVenda = 0;
        // Parallel to lista: calculos[k] belongs to lista[k], and the insert loop below relies on
        // that. Everything is computed before writing because the sale's row, which goes in first,
        // carries the sums.
        std::vector<CalculoItemComissao> calculos;
        for (const auto& i : lista) {
            calculos.push_back(CalculaItemComissao(percBase, faixas, i.quant, i.valor, i.desconto));
            totalVenda += calculos.back().total.ToDouble();
            comissaoVenda += calculos.back().comissao.ToDouble();
        }
        grava.SetSQL("INSERT INTO COMISSOES_VENDAS (COD_COMISSOES, VENDA, TOTAL_VENDA, TOTAL_DESCONTOS, TOTAL_COMISSAO) "
                     "VALUES (:COD, :VENDA, :TOTAL, :DESC, :COMISSAO)");
        grava.ParamByName("COD").SetAsInteger(cod);
        grava.ParamByName("VENDA").SetAsInteger(venda);
        grava.ParamByName("TOTAL").SetAsFloat(totalVenda);
        // Both discounts are added by magnitude, so one stored as negative cannot cancel the
        // other: -5 and 3 give 8. This figure is only recorded; the commission depends on each
        // item's own discount.
        grava.ParamByName("DESC").SetAsCurrency(Currency::FromRaw(std::abs(descontosItens.Raw())) +
                                                Currency::FromRaw(std::abs(descontoVenda.Raw())));
        grava.ParamByName("COMISSAO").SetAsFloat(comissaoVenda);
        grava.ExecSQL();
        grava.SetSQL("INSERT INTO COMISSOES_VENDAS_ITENS (COD_COMISSAO, COD_EMP, COD_VENDA, ORDEM, COD_PRO, TOTAL, "
                     "TOTAL_DESCONTOS, PERC_DESCONTO, COMISSAO_APLICADA, SUB_TOTAL, TOTAL_COMISSAO) "
                     "VALUES (:COD, :EMP, :VENDA, :ORDEM, :PRO, :TOTAL, :DESC, :PERC, :APLICADA, :SUB, :COMISSAO)");
        for (std::size_t k = 0; k < lista.size(); ++k) {
            const auto& c = calculos[k];
            LigaParametros(grava, {{"COD", cod}, {"EMP", codEmp}, {"VENDA", venda}, {"ORDEM", lista[k].ordem},
                                   {"PRO", lista[k].produto}, {"TOTAL", c.total}, {"DESC", c.desconto},
                                   {"PERC", c.percDesconto}, {"APLICADA", c.comissaoAplicada}, {"SUB", c.subTotal}, {"COMISSAO", c.comissao}});
            grava.ExecSQL();
        }
        totalVendas += totalVenda;
        totalComissoes += comissaoVenda;
    }
    q.SetSQL("UPDATE COMISSOES SET TOTAL_VENDAS = :TOTAL_VENDAS, TOTAL_COMISSOES = :TOTAL_COMISSOES WHERE COD = :COD");
    q.ParamByName("TOTAL_VENDAS").SetAsFloat(totalVendas);
    q.ParamByName("TOTAL_COMISSOES").SetAsFloat(totalComissoes);
    q.ParamByName("COD").SetAsInteger(cod);
    q.ExecSQL();
    r.log.push_back("Comissoes Geradas!");
    r.log.push_back("Total Vendas Periodo: " + Dinheiro(totalVendas));
    r.log.push_back("Total Comissões Periodo: " + Dinheiro(totalComissoes));
    ++r.geradas;
    return true;
}

}  // namespace

ResultadoComissao GeraComissoes(pdb::Database& db, int codEmp, const PedidoComissao& p, platform::sys::TDateTime hoje) {
    ResultadoComissao r;
    // Unlike the band functions, a refusal here becomes a log line with ok left false, not an
    // exception.
    if (!common::Acesso(kAcessoGeraComissao, "I")) {
        r.log.push_back(common::kSemPermissao);
        return r;
    }
    if (!p.todos && p.vendedor <= 0) {
        r.log.push_back("Selecione um vendedor");
        return r;
    }
    // Declared outside the try so that the handler can still roll it back; the start is inside,
    // and the handler tests InTransaction in case it was the start that failed.
    pdb::Transaction tr(db);
    try {
        tr.StartTransaction();
        std::vector<VendedorDaGeracao> vendedores;
        pdb::Query q(db, tr);
        q.SetSQL(p.todos ? "SELECT COD_VEND, NOME_VEND FROM VENDEDOR"
                         : "SELECT COD_VEND, NOME_VEND FROM VENDEDOR WHERE COD_VEND = :COD_VEND");
        if (!p.todos) q.ParamByName("COD_VEND").SetAsInteger(p.vendedor);
        for (q.Open(); !q.Eof(); q.Next()) vendedores.push_back({q.Fields(0).AsInteger(), Trim(q.Fields(1).AsString())});
        q.Close();
        // When all are asked for, a seller without sales is logged and the run goes on. A run that
        // writes nothing still commits and sets ok, so look at geradas to know whether there is a
        // generation.
        for (const auto& v : vendedores)
            if (!GeraDoVendedor(tr, codEmp, p, hoje, v, r) && !p.todos) break;
        tr.Commit();
        r.ok = true;
    } catch (const std::exception& e) {
        if (tr.InTransaction()) tr.Rollback();
        r.log.push_back(std::string("Erro ao gerar comissões : ") + e.what() + " ( ABORTADO )");
        // The headers counted so far went with the rollback. Log lines of the sellers already
        // processed remain, above the error.
        r.geradas = 0;
    }
    return r;
}

void AbreGeracoes(pdb::Query& q, int codEmp, int codVend, std::optional<int> cod) {
    // The restart commits the transaction that the report's other queries also use, so open those
    // after this one.
    Reinicia(q);
    std::string sql = "SELECT * FROM COMISSOES WHERE COD_EMP = :COD_EMP AND VENDEDOR = :COD_VEND";
    if (cod) sql += " AND COD = :COD";
    q.SetSQL(sql + " ORDER BY COD");
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    q.ParamByName("COD_VEND").SetAsInteger(codVend);
    if (cod) q.ParamByName("COD").SetAsInteger(*cod);
    q.Open();
}

void AbreVendasComissao(pdb::Query& q, int codComissao) {
    AbreCom(q, "SELECT CV.*, V.DATA_VEN, V.COD_CLI, C.NOME_CLI FROM COMISSOES_VENDAS CV "
               "JOIN VENDAS V ON V.COD_VEN = CV.VENDA JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI "
               "WHERE CV.COD_COMISSOES = :COD ORDER BY CV.VENDA",
               {{"COD", codComissao}});
}

// The LEFT JOIN keeps an item whose product row is gone, with a null DESC_CUPOM, so the items
// listed still add up to the sale.
void AbreItensComissao(pdb::Query& q, int codComissao, int venda) {
    AbreCom(q, "SELECT I.*, P.DESC_CUPOM FROM COMISSOES_VENDAS_ITENS I LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
               "WHERE I.COD_COMISSAO = :COD AND I.COD_VENDA = :VENDA ORDER BY I.ORDEM",
               {{"COD", codComissao}, {"VENDA", venda}});
}

// The seller's base rate is repeated on every band row; a seller without bands gives no row at
// all, and so no base rate here.
void AbreTabelaComissoes(pdb::Query& q, int codVend) {
    AbreCom(q, "SELECT D.*, V.COMISSAO_VEND FROM VENDEDOR_DESC_COMISSAO D JOIN VENDEDOR V ON V.COD_VEND = D.COD_VEND "
               "WHERE D.COD_VEND = :COD_VEND ORDER BY D.PORC_DESCONTO",
               {{"COD_VEND", codVend}});
}

}  // namespace backoffice::sales
