/*
 * Lets the user pick a period and a choice of companies, and turns them into the average sale term
 * or the average receipt delay report. The base class lays out the window, resets its fields on
 * show and writes progress to the status bar. The derived classes add Executa, which asks the
 * service for the distribution, builds the report over q_ and passes it to reports::Apresenta.
 * Failures end in Mostra.
 */
#include "backoffice/finance/prazo_medio_form.h"

#include <common/control_builder.h>
#include <common/register_forms.h>

#include <backoffice/reports/relatorio.h>

#include <platform/report/engine.h>
#include <platform/ui/messages.h>

namespace backoffice::finance {

namespace rep = platform::report;
using common::Cria;

namespace {

void Mostra(const std::exception& e) {
    if (dynamic_cast<const SemPermissao*>(&e)) common::MostraSemPermissao();
    else ui::ShowMessage(e.what());
}

}  // namespace

// ctx is moved into the base, so the user code is read back through Contexto(), which works
// because bases are built before members.
TFrmRelPrazo::TFrmRelPrazo(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                           int codEmp, const char* nome, const char* titulo)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Nenhuma),
      servico_(db, codEmp, Contexto().codUsu) {
    SetName(nome);
    SetClientSize(330, 150);
    CheckEmp->SetBounds(8, 68, 200, 20);
    StatusBar1 = Cria<ui::StatusBar>(this, this, "StatusBar1", 0, 126, 330, 24);
    StatusBar1->AddPanel(300);
    // The handler already set is kept and run first, so FormShow's values are the ones that
    // remain.
    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        show(c);
        FormShow();
    };
    Termina(titulo, 96);
}

void TFrmRelPrazo::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    CheckEmp->SetChecked(false);
}

// The callback holds this window's pointer, so it must not be called after the window is gone.
StatusPrazo TFrmRelPrazo::Status() {
    return [this](const std::string& t) { StatusBar1->SetSimpleText(t); };
}

TFrmRelPMV::TFrmRelPMV(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp)
    : TFrmRelPrazo(owner, db, std::move(ctx), codEmp, "FrmRelPMV", "Relatório de Prazo Médio de Vendas") {}

void TFrmRelPMV::Executa(reports::SaidaRelatorio saida) {
    try {
        const auto faixas = servico_.PMV(EdtDataIni->Date(), EdtDataFin->Date(), CheckEmp->Checked(), Status());
        auto r = PreparaRelPMV(q_, faixas, Contexto().nomeEmpresa, EdtDataIni->Date(), EdtDataFin->Date());
        reports::Apresenta(rep::prepare(r), saida, r.title);
    } catch (const std::exception& e) {
        // A failure may leave the last step's text in the bar, so it is cleared before the
        // message.
        StatusBar1->SetSimpleText("");
        Mostra(e);
    }
}

TFrmRelAMR::TFrmRelAMR(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp)
    : TFrmRelPrazo(owner, db, std::move(ctx), codEmp, "FrmRelAMR", "Relatório de Atraso Médio de Recebimento") {}

void TFrmRelAMR::Executa(reports::SaidaRelatorio saida) {
    if (saida != reports::SaidaRelatorio::Visualizar) return;
    try {
        const auto a = servico_.AMR(EdtDataIni->Date(), EdtDataFin->Date(), CheckEmp->Checked(), Status());
        auto r = PreparaRelAMR(q_, a, Contexto().nomeEmpresa, EdtDataIni->Date(), EdtDataFin->Date());
        reports::Apresenta(rep::prepare(r), saida, r.title);
    } catch (const std::exception& e) {
        StatusBar1->SetSimpleText("");
        Mostra(e);
    }
}

}  // namespace backoffice::finance
