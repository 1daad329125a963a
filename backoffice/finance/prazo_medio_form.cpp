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

ui::StatusBar* Barra(reports::TFrmSelecaoRelatorio* f) {
    auto* s = Cria<ui::StatusBar>(f, f, "StatusBar1", 0, 126, 330, 24);
    s->AddPanel(300);
    return s;
}

void Mostra(const std::exception& e) {
    if (dynamic_cast<const SemPermissao*>(&e)) common::MostraSemPermissao();
    else ui::ShowMessage(e.what());
}

}  // namespace

TFrmRelPMV::TFrmRelPMV(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Nenhuma),
      servico_(db, codEmp) {
    SetName("FrmRelPMV");
    SetClientSize(330, 150);
    CheckEmp->SetBounds(8, 68, 200, 20);
    StatusBar1 = Barra(this);
    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        show(c);
        FormShow();
    };
    Termina("Relatório de Prazo Médio de Vendas", 96);
}

void TFrmRelPMV::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    CheckEmp->SetChecked(false);
}

void TFrmRelPMV::Executa(reports::SaidaRelatorio saida) {
    try {
        const auto faixas = servico_.PMV(EdtDataIni->Date(), EdtDataFin->Date(), CheckEmp->Checked(),
                                         [this](const std::string& t) { StatusBar1->SetSimpleText(t); });
        auto r = PreparaRelPMV(q_, faixas, Contexto().nomeEmpresa, EdtDataIni->Date(), EdtDataFin->Date());
        reports::Apresenta(rep::prepare(r), saida, r.title);
    } catch (const std::exception& e) {
        StatusBar1->SetSimpleText("");
        Mostra(e);
    }
}

TFrmRelAMR::TFrmRelAMR(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Nenhuma),
      servico_(db, codEmp) {
    SetName("FrmRelAMR");
    SetClientSize(330, 150);
    CheckEmp->SetBounds(8, 68, 200, 20);
    StatusBar1 = Barra(this);
    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        show(c);
        FormShow();
    };
    Termina("Relatório de Atraso Médio de Recebimento", 96);
}

void TFrmRelAMR::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    CheckEmp->SetChecked(false);
}

void TFrmRelAMR::Executa(reports::SaidaRelatorio saida) {
    if (saida != reports::SaidaRelatorio::Visualizar) return;
    try {
        const auto a = servico_.AMR(EdtDataIni->Date(), EdtDataFin->Date(), CheckEmp->Checked(),
                                    [this](const std::string& t) { StatusBar1->SetSimpleText(t); });
        auto r = PreparaRelAMR(q_, a, Contexto().nomeEmpresa, EdtDataIni->Date(), EdtDataFin->Date());
        reports::Apresenta(rep::prepare(r), saida, r.title);
    } catch (const std::exception& e) {
        StatusBar1->SetSimpleText("");
        Mostra(e);
    }
}

}  // namespace backoffice::finance
