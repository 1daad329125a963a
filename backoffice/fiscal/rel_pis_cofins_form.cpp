/*
 * Runs the period-based tax reports from their screens. The base form supplies the dates, company
 * and query, and its Roda executes whatever RelFiscal a derived form builds from its controls.
 * Forms that print calculated figures pass Roda a hook, which reads the form's q_ and fills
 * template variables or changes objects as they print. Derived FormShow methods set their own
 * defaults first and then call the base one for the dates and focus.
 */
#include "backoffice/fiscal/rel_pis_cofins_form.h"

#include <backoffice/purchases/form_helpers.h>
#include <backoffice/purchases/rel_entradas.h>
#include <common/control_builder.h>
#include <platform/report/model.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>

namespace backoffice::fiscal {

namespace db = platform::db;
namespace rp = platform::report;
using reports::TeclaEnter;
using reports::TeclaEsc;

namespace {

// The order of itens fixes each option's ItemIndex, which the Executa methods compare with 1 for
// the section layout; reordering the captions would swap the reports.
ui::RadioGroup* CriaRadio(ui::Form* f, const std::string& nome, int x, int y, int w, int h,
                          std::initializer_list<const char*> itens) {
    auto* r = common::Cria<ui::RadioGroup>(f, f, nome, x, y, w, h);
    for (const char* i : itens) r->Items().Add(i);
    return r;
}

}  // namespace

// The base takes ctx by move, so q_ reads the transaction through Contexto(). FormShow is virtual
// and is called from the lambda once the form is shown, so a derived form's override runs without
// registering itself again.
TFrmRelFiscalPeriodo::TFrmRelFiscalPeriodo(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                           int codEmp, TeclaEsc esc, TeclaEnter enter)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), esc, enter), codEmp_(codEmp), q_(db, Contexto().transacao) {
    CheckEmp->SetVisible(false);
    purchases::detail::TambemAoMostrar(*this, [this] { FormShow(); });
}

TFrmRelFiscalPeriodo::~TFrmRelFiscalPeriodo() { q_.Close(); }

// Reads the dates at the time of the call, so each run uses what is on the screen then.
PeriodoFiscal TFrmRelFiscalPeriodo::Periodo() const {
    return {EdtDataIni->Date(), EdtDataFin->Date(), codEmp_, Contexto().codUsu};
}

void TFrmRelFiscalPeriodo::FormShow() {
    purchases::detail::HojeNoPeriodo(EdtDataIni, EdtDataFin);
    EdtDataIni->SetFocus();
}

// ORIGEM is set for every report, even when empty, and before the form's own hook, which could
// therefore replace it. The hook keeps its own copies of the text and of prepara and does not
// refer back to r.
void TFrmRelFiscalPeriodo::Roda(const RelFiscal& r, reports::SaidaRelatorio saida,
                                std::function<void(rp::Report&)> prepara) {
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    const std::string origem = r.origem;
    e.prepara = [origem, prepara = std::move(prepara)](rp::Report& rep) {
        rep.setVariable("ORIGEM", origem);
        // Forms without extra work leave prepara empty, and calling an empty std::function would
        // throw.
        if (prepara) prepara(rep);
    };
    reports::ExecutaRelatorio(Contexto(), q_, r.consulta, e, saida);
}

// ---- PIS/COFINS-exempt sales ----

TFrmRelPisCofins::TFrmRelPisCofins(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx, int codEmp)
    : TFrmRelFiscalPeriodo(owner, db, std::move(ctx), codEmp, TeclaEsc::Fecha, TeclaEnter::Proximo) {
    SetName("FrmRelPisCofins");
    SetClientSize(440, 170);
    common::CriaRotulo(this, this, "Origem", 276, 8);
    // Item 0 selects the point-of-sale items and item 1 the invoices; Executa tests the index, not
    // the caption.
    ComboOrigem = common::Cria<common::TComboBox>(this, this, "ComboOrigem", 276, 26, 156);
    ComboOrigem->SetStyle(ui::ComboStyle::DropDownList);
    ComboOrigem->Items().Add("VENDAS CHECKOUT");
    ComboOrigem->Items().Add("NOTA FISCAL");
    Rdg = CriaRadio(this, "Rdg", 8, 66, 424, 44, {"Produto", "Resumido por Seção"});
    Rdg->SetColumns(2);
    Termina("Rel.de Vendas isentas de Pis/Cofins", 126);
}

// Starts with checkout sales summed by section, replacing any earlier choice each time it runs.
void TFrmRelPisCofins::FormShow() {
    ComboOrigem->SetItemIndex(0);
    Rdg->SetItemIndex(1);
    TFrmRelFiscalPeriodo::FormShow();
}

void TFrmRelPisCofins::Executa(reports::SaidaRelatorio saida) {
    Roda(MontaRelIsentasVendas(Periodo(), ComboOrigem->ItemIndex() == 1, Rdg->ItemIndex() == 1), saida);
}

// ---- PIS/COFINS-exempt purchases ----

TFrmIsentasPisEntradas::TFrmIsentasPisEntradas(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                               int codEmp)
    : TFrmRelFiscalPeriodo(owner, db, std::move(ctx), codEmp, TeclaEsc::Fecha, TeclaEnter::Nenhuma) {
    SetName("FrmIsentasPisEntradas");
    SetClientSize(440, 130);
    Rdg = CriaRadio(this, "Rdg", 276, 8, 156, 60, {"Produto", "Resumido por Seção"});
    Termina("Rel.Isentos Pis/Cofins nas Entradas", 86);
}

void TFrmIsentasPisEntradas::FormShow() {
    Rdg->SetItemIndex(1);
    TFrmRelFiscalPeriodo::FormShow();
}

void TFrmIsentasPisEntradas::Executa(reports::SaidaRelatorio saida) {
    Roda(MontaRelIsentasEntradas(Periodo(), Rdg->ItemIndex() == 1), saida);
}

// ---- PIS/COFINS assessment ----

TFrmApuracaoPisCofins::TFrmApuracaoPisCofins(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                             int codEmp)
    : TFrmRelFiscalPeriodo(owner, db, std::move(ctx), codEmp, TeclaEsc::Fecha, TeclaEnter::Nenhuma) {
    SetName("FrmApuracaoPisCofins");
    SetClientSize(280, 110);
    Termina("Apuração Pis/Cofins", 68);
}

// The rates are cleared before reading, so a failed read leaves zeros instead of the values from
// an earlier show. The screen stays usable after the message.
void TFrmApuracaoPisCofins::FormShow() {
    Aliquotas = {};
    auto& tr = Contexto().transacao;
    try {
        Aliquotas = LeAliquotasPisCofins(tr, codEmp_);
    } catch (const std::exception&) {
        // The transaction is the one the report query also uses, so a failed read must not leave
        // it open; the test avoids a rollback when none is active.
        if (tr.InTransaction()) tr.Rollback();
        ui::ShowMessage("Erro ao buscar os parametros");
    }
    TFrmRelFiscalPeriodo::FormShow();
}

// The hook needs q_ already open on the procedure's row, since it takes the base amounts from
// there. The rates are captured by value, so the run keeps those in force when it started.
void TFrmApuracaoPisCofins::Executa(reports::SaidaRelatorio saida) {
    const AliquotasPisCofins aliq = Aliquotas;
    Roda(MontaApuracaoPisCofins(Periodo()), saida, [this, aliq](rp::Report& rep) {
        ValoresPisCofins v;
        // With no row v keeps its defaults, and the report prints zero amounts.
        if (!q_.Eof()) {
            auto c = [this](const char* n) {
                // A null amount counts as zero, so one missing figure does not stop the others
                // from being calculated.
                return q_.FieldByName(n).IsNull() ? Currency() : q_.FieldByName(n).AsCurrency();
            };
            v = {c("ISENTAS_ENTRADAS"), c("ISENTAS_VENDAS"), c("TRIBUTADA_ENTRADAS"), c("TRIBUTADA_VENDAS"),
                 c("TRIBUTADO_FRETE")};
        }
        const ApuracaoPisCofins a = CalculaApuracaoPisCofins(v, aliq.pis, aliq.cofins);
        const std::pair<const char*, Currency> valores[] = {
            {"ISENTAS_ENTRADAS", v.isentasEntradas}, {"TRIBUTADA_ENTRADAS", v.tributadaEntradas},
            {"PIS_ENTRADAS", a.pisEntradas},         {"COFINS_ENTRADAS", a.cofinsEntradas},
            {"TRIBUTADO_FRETE", v.tributadoFrete},   {"PIS_FRETE", a.pisFrete},
            {"COFINS_FRETE", a.cofinsFrete},         {"ISENTAS_VENDAS", v.isentasVendas},
            {"TRIBUTADA_VENDAS", v.tributadaVendas}, {"PIS_VENDAS", a.pisVendas},
            {"COFINS_VENDAS", a.cofinsVendas},       {"PIS_RESULTADO", a.pisResultado},
            {"COFINS_RESULTADO", a.cofinsResultado},
        };
        // The template must use these exact names with the prefix, for example V_PIS_RESULTADO.
        // The values are passed as finished text, already rounded to cents.
        for (const auto& [nome, valor] : valores) rep.setVariable(std::string("V_") + nome, ValorApuracao(valor));
    });
}

// ---- Sales per ICMS group ----

TFrmRelVendasGrupoICMS::TFrmRelVendasGrupoICMS(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                               int codEmp)
    : TFrmRelFiscalPeriodo(owner, db, std::move(ctx), codEmp, TeclaEsc::Nenhuma, TeclaEnter::Nenhuma) {
    SetName("FrmRelVendasGrupoICMS");
    SetClientSize(440, 110);
    // The base constructor hides this box; here it is shown again because this report can cover
    // all of the user's companies.
    CheckEmp->SetVisible(true);
    CheckEmp->SetBounds(276, 26, 160, 20);
    Termina("Relatório de Vendas por Grupo de ICMS", 68);
}

void TFrmRelVendasGrupoICMS::FormShow() {
    CheckEmp->SetChecked(false);
    TFrmRelFiscalPeriodo::FormShow();
}

// Each group's share needs the grand total before the first line prints, so the hook reads the
// whole result once in advance.
void TFrmRelVendasGrupoICMS::Executa(reports::SaidaRelatorio saida) {
    Roda(MontaRelVendasGrupoICMS(Periodo(), CheckEmp->Checked()), saida, [this](rp::Report& rep) {
        // The grand total over every row, negative groups included.
        Currency geral;
        for (q_.First(); !q_.Eof(); q_.Next())
            if (!q_.FieldByName("TOTAL").IsNull()) geral += q_.FieldByName("TOTAL").AsCurrency().RoundTo(4);
        // The loop leaves the query past its last row; printing has to start again from the first.
        q_.First();
        // Relies on q_ standing on the row being printed. geral is captured by value because the
        // local variable is gone once the preparation hook returns.
        rep.beforeObjectPrint = [this, geral](rp::ReportObject& obj) {
            // The name test also protects the cast below: QRPercentual has to remain a text object
            // in the template.
            if (obj.name != "QRPercentual") return;
            auto& t = static_cast<rp::TextObject&>(obj);
            t.literal = true;
            const auto& f = q_.FieldByName("TOTAL");
            t.text = purchases::PercentualGrupo(f.IsNull() ? Currency() : f.AsCurrency(), geral);
        };
    });
}

// ---- Beverages and tobacco ----

TFrmRelBebidasFumo::TFrmRelBebidasFumo(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                       int codEmp)
    : TFrmRelFiscalPeriodo(owner, db, std::move(ctx), codEmp, TeclaEsc::Fecha, TeclaEnter::Nenhuma) {
    SetName("FrmRelBebidasFumo");
    SetClientSize(280, 110);
    Termina("Rel.Vendas Bebidas e Fumo", 68);
}

// Needs no hook, because the unit price is already calculated in the query.
void TFrmRelBebidasFumo::Executa(reports::SaidaRelatorio saida) { Roda(MontaRelBebidasFumo(Periodo()), saida); }

}  // namespace backoffice::fiscal
