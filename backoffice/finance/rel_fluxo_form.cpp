/*
 * Each button press or Executa call becomes one run of the local Roda helper, which takes two
 * lambdas: one prepares the template, the other loads the data and shows the report. Template,
 * access right and data are taken in that order, so a missing template or a refused user stops the
 * run before any report data is read. Both lambdas capture the caller's data structure by
 * reference, which holds because Roda calls them before it returns. The dates come from the
 * pickers at each press, so no period is stored between runs.
 */
#include "backoffice/finance/rel_fluxo_form.h"
#include "backoffice/finance/comum_pagar_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>

#include <backoffice/reports/relatorio.h>

#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>

namespace backoffice::finance {

namespace rep = platform::report;
using common::Cria;
using common::CriaRotulo;

namespace {

// A template that is not there: the common message box with the report's own text.
bool Carrega(const std::function<rep::Report()>& carrega, std::optional<rep::Report>& r) {
    try {
        // `r` stays empty when `carrega` throws, and the false result keeps Roda from
        // dereferencing it. Only ReportError becomes a message here; other exceptions travel on to
        // the caller of Roda, whose own try block starts later.
        r.emplace(carrega());
        return true;
    } catch (const rep::ReportError& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
        return false;
    }
}

// A run: the template first (missing: its message), then the right, then
// `corre`; a failure shown.
void Roda(const std::function<rep::Report()>& modelo, const char* acesso, const char* tipo,
          const std::function<void(std::optional<rep::Report>&)>& corre) {
    // Passed on as the optional itself, not as a Report, so that `corre` can replace the template:
    // TFrmRelMovFluxoCaixa::Executa does so once its totals are loaded.
    std::optional<rep::Report> r;
    if (!Carrega(modelo, r)) return;
    if (!common::Acesso(acesso, tipo)) {
        common::MostraSemPermissao();
        return;
    }
    try {
        corre(r);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace

TfrmRelFluxoSel::TfrmRelFluxoSel(ui::Component* owner, platform::db::Database& db, int codEmp, std::string empresa)
    : TForm(owner), db_(db), codEmp_(codEmp), empresa_(std::move(empresa)) {
    form_ui::Janela(*this, "frmRelFluxoSel", "Relatório Fluxo de Caixa", 330, 120);
    CriaRotulo(this, this, "Informe a data que deseja o relatório :", 8, 8, 0);
    EdtDataIni = Cria<ui::DateTimePicker>(this, this, "EdtDataIni", 8, 32, 105);
    CriaRotulo(this, this, "à", 120, 35, 12);
    EdtDataFin = Cria<ui::DateTimePicker>(this, this, "EdtDataFin", 136, 32, 105);
    BtnImprimir = form_ui::Botao(this, this, "BtnImprimir", "Imprimir", 8, 76, 96, 30);
    BtnTeste = form_ui::Botao(this, this, "BtnTeste", "Teste", 110, 76, 96, 30);
    BtnFluxoDia = form_ui::Botao(this, this, "BtnFluxoDia", "Fluxo do Dia", 212, 76, 110, 30);
    form_ui::Cliques(this, {{BtnFluxoDia, &TfrmRelFluxoSel::BtnFluxoDiaClick},
                            {BtnImprimir, &TfrmRelFluxoSel::BtnImprimirClick},
                            {BtnTeste, &TfrmRelFluxoSel::BtnTesteClick}});
    form_ui::FechaComEsc(*this);
    OnShow = [this](ui::Component&) { FormShow(); };
    form_ui::LiberaAoFechar(*this);
    Criado();
}

void TfrmRelFluxoSel::FormShow() {
    form_ui::Hoje({EdtDataIni, EdtDataFin});
}

void TfrmRelFluxoSel::BtnImprimirClick() {
    // Declared outside the lambdas because both need it: the first hands it to PreparaRelFluxo
    // along with the template, the second has CarregaRelFluxo fill it. The load must come before
    // rep::prepare, or the report would be prepared from an empty structure.
    DadosRelFluxo d;
    const std::string ini = platform::sys::DateToStr(EdtDataIni->Date()), fim = platform::sys::DateToStr(EdtDataFin->Date());
    Roda([&] { return PreparaRelFluxo(d, empresa_, ini, fim); }, kAcessoRelFluxo, "I", [&](auto& r) {
        CarregaRelFluxo(db_, codEmp_, EdtDataIni->Date(), EdtDataFin->Date(), d);
        reports::Apresenta(rep::prepare(*r), reports::SaidaRelatorio::Visualizar, r->title);
    });
}

void TfrmRelFluxoSel::BtnTesteClick() {
    DadosRelFluxoHotel d;
    const std::string ini = platform::sys::DateToStr(EdtDataIni->Date()), fim = platform::sys::DateToStr(EdtDataFin->Date());
    Roda([&] { return PreparaRelFluxoHotel(d, empresa_, ini, fim); }, kAcessoRelFluxo, "I", [&](auto& r) {
        CarregaRelFluxoHotel(db_, codEmp_, EdtDataIni->Date(), EdtDataFin->Date(), d);
        reports::Apresenta(rep::prepare(*r), reports::SaidaRelatorio::Visualizar, r->title);
    });
}

void TfrmRelFluxoSel::BtnFluxoDiaClick() {
    // Only the first date counts here; EdtDataFin is ignored. The day is read once, so the
    // template choice, the title and the data all refer to the same date.
    const TDateTime dia = EdtDataIni->Date();
    const RelFluxoDia m = MontaRelFluxoDia(codEmp_, dia);
    // The file name in `m.modelo` serves both the lookup and the error text, which Carrega shows
    // if loadTemplate raises a ReportError.
    Roda([&] { return rep::loadTemplate(m.modelo, "Relatório " + m.modelo + " não encontrado!"); }, kAcessoRelFluxo,
         "I", [&](auto& r) {
             reports::Apresenta(PreparaRelFluxoDia(db_, m, *r, dia), reports::SaidaRelatorio::Visualizar, m.titulo);
         });
}

TFrmRelMovFluxoCaixa::TFrmRelMovFluxoCaixa(ui::Component* owner, platform::db::Database& db,
                                           reports::ContextoRelatorio ctx, int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      db_(db), codEmp_(codEmp) {
    SetName("FrmRelMovFluxoCaixa");
    SetClientSize(330, 150);
    GrpPeriodo->SetCaption("Período ");
    // Executa passes only `codEmp_` to the loader, so the inherited company box would have no
    // effect and is hidden.
    CheckEmp->SetVisible(false);
    CheckVendas = Cria<ui::CheckBox>(this, this, "CheckVendas", 8, 68, 240, 20);
    CheckVendas->SetCaption("Não Computar Vendas a Vista");
    form_ui::AposMostrar(*this, [this] { FormShow(); });
    Termina("Relatório de Movimento do Fluxo de Caixa", 100);
}

void TFrmRelMovFluxoCaixa::FormShow() {
    form_ui::Hoje({EdtDataIni, EdtDataFin});
}

void TFrmRelMovFluxoCaixa::Executa(reports::SaidaRelatorio saida) {
    DadosMovFluxo d;
    Roda([&] { return PreparaMovFluxo(d, Contexto().nomeEmpresa, EdtDataIni->Date(), EdtDataFin->Date()); },
         kAcessoRelMovFluxo, "C", [&](auto& r) {
             // The first PreparaMovFluxo, run by Roda, proves that the template is there before
             // the right is asked for, while `d` is still empty. This call fills `d`, and only
             // then can the second preparation pick up the figures.
             CarregaMovFluxo(db_, codEmp_, EdtDataIni->Date(), EdtDataFin->Date(), CheckVendas->Checked(), d);
             // The totals are known only now: the template is laid out again with them.
             r.emplace(PreparaMovFluxo(d, Contexto().nomeEmpresa, EdtDataIni->Date(), EdtDataFin->Date()));
             reports::Apresenta(rep::prepare(*r), saida, r->title);
         });
}

}  // namespace backoffice::finance
