/*
 * Computes two averages in days, for the selling term (PMV) and for the delay in receiving (AMR),
 * and prepares their reports. The service methods run grouped selects and gather amounts by number
 * of days in a DistribuicaoPrazo, whose Faixas become the report rows. PrazoMedioVendas and
 * AtrasoMedioRecebimento reduce those same rows to one figure, so rows and average agree. Access
 * is checked before any query, and the selects of one run share a read-only transaction.
 */
#include "backoffice/finance/prazo_medio.h"
#include "backoffice/base/empresas_usuario.h"

#include <backoffice/reports/relatorio.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/template.h>
#include <platform/sys/format.h>

namespace backoffice::finance {

namespace db = platform::db;
namespace rep = platform::report;

std::vector<FaixaPrazo> DistribuicaoPrazo::Faixas() const {
    std::vector<FaixaPrazo> r;
    // Days whose amount ended at zero or below are left out, so they reach neither the report rows
    // nor the averages.
    for (const auto& [d, v] : faixas_)
        if (v > Currency()) r.push_back({d, v});
    return r;
}

double PrazoMedioVendas(const std::vector<FaixaPrazo>& faixas) {
    Currency valor, total;
    for (const auto& f : faixas) valor += f.valor, total += f.Total();
    // Also covers an empty list, where the division below would be by zero. With totals adding up
    // to 30000 and values to 1000, the result is 30 days.
    if (!(valor > Currency())) return 0;
    return total.ToDouble() / valor.ToDouble();
}

// Divides by the period's whole sales, not by the amounts in the rows: totals of 500 over sales of
// 2000 give 0.25. Without sales the result is 0.
double AtrasoMedioRecebimento(const std::vector<FaixaPrazo>& faixas, Currency vendas) {
    if (vendas == Currency()) return 0;
    Currency total;
    for (const auto& f : faixas) total += f.Total();
    return total.ToDouble() / vendas.ToDouble();
}

namespace {

// Adds (or sets) the rows "DIAS, VALOR" of a grouped select.
void Faixas(db::Query& q, DistribuicaoPrazo& d, bool define = false) {
    for (q.Open(); !q.Eof(); q.Next()) {
        const int dias = q.FieldByName("DIAS").AsInteger();
        // A SUM without GROUP BY returns one row even when nothing matched, and its value is then
        // NULL; it counts as zero.
        const Currency v = q.FieldByName("VALOR").IsNull() ? Currency() : q.FieldByName("VALOR").AsCurrency();
        if (define) d.Define(dias, v);
        else d.Acumula(dias, v);
    }
    q.Close();
}

// Call it after SetSQL, since it fills the parameters of the current statement. The time of day is
// cut from both limits, and BETWEEN includes both days.
void Periodo(db::Query& q, TDateTime inicio, TDateTime fim, const db::Binds& empresas) {
    q.ParamByName("INI").SetAsDate(platform::sys::DateOf(inicio));
    q.ParamByName("FIM").SetAsDate(platform::sys::DateOf(fim));
    for (const auto& [nome, valor] : empresas) q.ParamByName(nome).SetValue(valor);
}

void Diz(const StatusPrazo& s, const char* t) {
    if (s) s(t);
}

}  // namespace

std::vector<FaixaPrazo> PrazoMedioService::PMV(TDateTime inicio, TDateTime fim, bool todas, const StatusPrazo& status) {
    ExigeAcesso(kAcessoRelPMV, "C");
    std::string emp;
    db::Binds empresas;
    // Builds the company condition once; emp is appended to each WHERE, ahead of any GROUP BY, and
    // its values are bound by Periodo.
    AcrescentaEmpresas(emp, empresas, "COD_EMP", todas, codEmp_, codUsu_, "EMP");
    DistribuicaoPrazo d;
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    Diz(status, "Verificando as parcelas");
    // Only rows with sequence 1 count, grouped by the days from issue to due date: issued on 1
    // March and due on 31 March falls under 30.
    q.SetSQL("SELECT VENCTO_CTR - DATA_CTR AS DIAS, SUM(VALOR_CTR) AS VALOR FROM CONTAS_RECEBER"
             " WHERE DATA_CTR BETWEEN :INI AND :FIM AND SEQUENCIA_CTR = 1" + emp + " GROUP BY 1");
    Periodo(q, inicio, fim, empresas);
    Faixas(q, d);
    Diz(status, "Verificando as vendas a vista");
    q.SetSQL("SELECT 0 AS DIAS, SUM(COALESCE(DINHEIRO_VEN, 0) - COALESCE(TROCO_VEN, 0)) AS VALOR FROM VENDAS"
             " WHERE DATA_VEN BETWEEN :INI AND :FIM" + emp);
    Periodo(q, inicio, fim, empresas);
    // The order matters: with 100 from instalments and 300 in cash, day 0 becomes 300, and a
    // same-day cheque of 50 added afterwards makes it 350. Run later, this step would wipe out
    // cheques and cards of day 0.
    Faixas(q, d, true);  // the cash sales replace what the instalments put in day 0
    Diz(status, "Verificando os Cheques");
    // Only cheques tied to a sale enter the distribution.
    q.SetSQL("SELECT VENCTO_CHE - EMISSAO_CHE AS DIAS, SUM(VALOR_CHE) AS VALOR FROM CHEQUE"
             " WHERE EMISSAO_CHE BETWEEN :INI AND :FIM AND COD_VENDA IS NOT NULL" + emp + " GROUP BY 1");
    Periodo(q, inicio, fim, empresas);
    Faixas(q, d);
    Diz(status, "Verificando os Cartões de Crédito");
    q.SetSQL("SELECT VENCTO_CTRADM - EMISSAO_CTRADM AS DIAS, SUM(VALOR_CTRADM) AS VALOR FROM CONTAS_RECEBER_ADM"
             " WHERE EMISSAO_CTRADM BETWEEN :INI AND :FIM" + emp + " GROUP BY 1");
    Periodo(q, inicio, fim, empresas);
    Faixas(q, d);
    t.Commit();
    Diz(status, "");
    return d.Faixas();
}

ResultadoAMR PrazoMedioService::AMR(TDateTime inicio, TDateTime fim, bool todas, const StatusPrazo& status) {
    ExigeAcesso(kAcessoRelAMR, "C");
    std::string emp;
    db::Binds empresas;
    AcrescentaEmpresas(emp, empresas, "COD_EMP", todas, codEmp_, codUsu_, "EMP");
    ResultadoAMR r;
    DistribuicaoPrazo d;
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL("SELECT SUM(TOTAL_VEN) AS TOTAL FROM VENDAS WHERE DATA_VEN BETWEEN :INI AND :FIM" + emp);
    Periodo(q, inicio, fim, empresas);
    q.Open();
    r.vendas = q.FieldByName("TOTAL").IsNull() ? Currency() : q.FieldByName("TOTAL").AsCurrency();
    q.Close();
    Diz(status, "Verificando as parcelas");
    // Days are negative for a payment before the due date, so five days early counts as -5. The
    // surcharge is taken out: 110 received with 10 of surcharge counts as 100.
    q.SetSQL("SELECT DTPAGTO_CTR - VENCTO_CTR AS DIAS,"
             " SUM(COALESCE(VLRPAGO_CTR, 0) - COALESCE(ACRESCIMO_RECEBIDO_CTR, 0)) AS VALOR FROM CONTAS_RECEBER"
             " WHERE DTPAGTO_CTR BETWEEN :INI AND :FIM" + emp + " GROUP BY 1");
    Periodo(q, inicio, fim, empresas);
    Faixas(q, d);
    t.Commit();
    Diz(status, "");
    r.faixas = d.Faixas();
    return r;
}

void PreencheFaixas(const std::vector<FaixaPrazo>& faixas, db::MemDataSet& q) {
    // Closing and clearing the definitions first lets the same dataset be filled again without
    // defining its fields twice.
    q.Close();
    q.ClearFieldDefs();
    q.AddFieldDef("DIAS", db::DataType::Integer);
    q.AddFieldDef("VALOR", db::DataType::Currency);
    q.AddFieldDef("TOTAL", db::DataType::Currency);
    q.CreateDataSet();
    for (const auto& f : faixas) {
        q.Append();
        q.FieldByName("DIAS").SetAsInteger(f.dias);
        q.FieldByName("VALOR").SetAsCurrency(f.valor);
        q.FieldByName("TOTAL").SetAsCurrency(f.Total());
        q.Post();
    }
    q.First();
}

namespace {

rep::Report Modelo(const char* nome, db::MemDataSet& q, const std::string& empresa, const std::string& titulo) {
    rep::Report r = rep::loadTemplate(nome);
    reports::MontaCabecalho(r);
    r.bindDataSet("Q", q);
    r.setVariable("EMPRESA", empresa);
    r.setVariable("TITULO", titulo);
    return r;
}

}  // namespace

rep::Report PreparaRelPMV(db::MemDataSet& q, const std::vector<FaixaPrazo>& faixas, const std::string& empresa,
                          TDateTime inicio, TDateTime fim) {
    // The dataset is filled before Modelo binds it as "Q", the name the template's data goes by.
    PreencheFaixas(faixas, q);
    rep::Report r = Modelo("RelPMV.rpt", q, empresa,
                           reports::TituloComPeriodo("Relatório de Prazo Médio de Venda no período: ", inicio, fim));
    r.setVariable("PMV", platform::sys::FormatFloat(",#0.00", PrazoMedioVendas(faixas)));
    return r;
}

rep::Report PreparaRelAMR(db::MemDataSet& q, const ResultadoAMR& a, const std::string& empresa, TDateTime inicio,
                          TDateTime fim) {
    PreencheFaixas(a.faixas, q);
    rep::Report r =
        Modelo("RelAMR.rpt", q, empresa,
               reports::TituloComPeriodo("Relatório de Atraso Médio de Recebimento no período: ", inicio, fim));
    r.setVariable("AMR", platform::sys::FormatFloat(",#0.00", AtrasoMedioRecebimento(a.faixas, a.vendas)));
    // Shows the divisor of the average beside it, taken from the same result.
    r.setVariable("TOTAL_VENDAS", platform::sys::FormatFloat(",#0.00", a.vendas.ToDouble()));
    return r;
}

}  // namespace backoffice::finance
