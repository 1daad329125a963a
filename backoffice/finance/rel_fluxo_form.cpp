#include "backoffice/finance/rel_fluxo_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>

#include <backoffice/reports/relatorio.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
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
        r.emplace(carrega());
        return true;
    } catch (const rep::ReportError& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
        return false;
    }
}

}  // namespace

TfrmRelFluxoSel::TfrmRelFluxoSel(ui::Component* owner, platform::db::Database& db, int codEmp, std::string empresa)
    : TForm(owner), db_(db), codEmp_(codEmp), empresa_(std::move(empresa)) {
    SetName("frmRelFluxoSel");
    SetCaption("Relatório Fluxo de Caixa");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(330, 120);
    SetKeyPreview(true);
    CriaRotulo(this, this, "Informe a data que deseja o relatório :", 8, 8, 0);
    EdtDataIni = Cria<ui::DateTimePicker>(this, this, "EdtDataIni", 8, 32, 105);
    CriaRotulo(this, this, "à", 120, 35, 12);
    EdtDataFin = Cria<ui::DateTimePicker>(this, this, "EdtDataFin", 136, 32, 105);
    BtnImprimir = Cria<ui::Button>(this, this, "BtnImprimir", 8, 76, 96, 30);
    BtnImprimir->SetCaption("Imprimir");
    BtnTeste = Cria<ui::Button>(this, this, "BtnTeste", 110, 76, 96, 30);
    BtnTeste->SetCaption("Teste");
    BtnFluxoDia = Cria<ui::Button>(this, this, "BtnFluxoDia", 212, 76, 110, 30);
    BtnFluxoDia->SetCaption("Fluxo do Dia");
    BtnFluxoDia->OnClick = [this](ui::Component&) { BtnFluxoDiaClick(); };
    BtnImprimir->OnClick = [this](ui::Component&) { BtnImprimirClick(); };
    BtnTeste->OnClick = [this](ui::Component&) { BtnTesteClick(); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            Close();
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

void TfrmRelFluxoSel::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
}

void TfrmRelFluxoSel::BtnImprimirClick() {
    std::optional<rep::Report> r;
    DadosRelFluxo d;
    const std::string ini = platform::sys::DateToStr(EdtDataIni->Date()), fim = platform::sys::DateToStr(EdtDataFin->Date());
    if (!Carrega([&] { return PreparaRelFluxo(d, empresa_, ini, fim); }, r)) return;
    if (!common::Acesso(kAcessoRelFluxo, "I")) {
        common::MostraSemPermissao();
        return;
    }
    try {
        CarregaRelFluxo(db_, codEmp_, EdtDataIni->Date(), EdtDataFin->Date(), d);
        reports::Apresenta(rep::prepare(*r), reports::SaidaRelatorio::Visualizar, r->title);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

void TfrmRelFluxoSel::BtnTesteClick() {
    std::optional<rep::Report> r;
    DadosRelFluxoHotel d;
    const std::string ini = platform::sys::DateToStr(EdtDataIni->Date()), fim = platform::sys::DateToStr(EdtDataFin->Date());
    if (!Carrega([&] { return PreparaRelFluxoHotel(d, empresa_, ini, fim); }, r)) return;
    if (!common::Acesso(kAcessoRelFluxo, "I")) {
        common::MostraSemPermissao();
        return;
    }
    try {
        CarregaRelFluxoHotel(db_, codEmp_, EdtDataIni->Date(), EdtDataFin->Date(), d);
        reports::Apresenta(rep::prepare(*r), reports::SaidaRelatorio::Visualizar, r->title);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

void TfrmRelFluxoSel::BtnFluxoDiaClick() {
    const TDateTime dia = EdtDataIni->Date();
    const RelFluxoDia m = MontaRelFluxoDia(codEmp_, dia);
    std::optional<rep::Report> r;
    if (!Carrega([&] { return rep::loadTemplate(m.modelo, "Relatório " + m.modelo + " não encontrado!"); }, r)) return;
    if (!common::Acesso(kAcessoRelFluxo, "I")) {
        common::MostraSemPermissao();
        return;
    }
    try {
        platform::db::Transaction tr(db_);
        platform::db::TransactionScope escopo(tr);
        platform::db::Query fluxo(db_, tr), soma(db_, tr);
        m.fluxo.Aplica(fluxo);
        fluxo.Open();
        m.soma.Aplica(soma);
        soma.Open();
        r->bindDataSet("Fluxo", fluxo);
        r->bindDataSet("SOMA", soma);
        r->setVariable("DATA", platform::sys::DateToStr(dia));
        reports::Apresenta(rep::prepare(*r), reports::SaidaRelatorio::Visualizar, m.titulo);
        escopo.Commit();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

TFrmRelMovFluxoCaixa::TFrmRelMovFluxoCaixa(ui::Component* owner, platform::db::Database& db,
                                           reports::ContextoRelatorio ctx, int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      db_(db), codEmp_(codEmp) {
    SetName("FrmRelMovFluxoCaixa");
    SetClientSize(330, 150);
    GrpPeriodo->SetCaption("Período ");
    CheckEmp->SetVisible(false);
    CheckVendas = Cria<ui::CheckBox>(this, this, "CheckVendas", 8, 68, 240, 20);
    CheckVendas->SetCaption("Não Computar Vendas a Vista");
    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        show(c);
        FormShow();
    };
    Termina("Relatório de Movimento do Fluxo de Caixa", 100);
}

void TFrmRelMovFluxoCaixa::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
}

void TFrmRelMovFluxoCaixa::Executa(reports::SaidaRelatorio saida) {
    std::optional<rep::Report> r;
    DadosMovFluxo d;
    if (!Carrega([&] { return PreparaMovFluxo(d, Contexto().nomeEmpresa, EdtDataIni->Date(), EdtDataFin->Date()); }, r))
        return;
    if (!common::Acesso(kAcessoRelMovFluxo, "C")) {
        common::MostraSemPermissao();
        return;
    }
    try {
        CarregaMovFluxo(db_, codEmp_, EdtDataIni->Date(), EdtDataFin->Date(), CheckVendas->Checked(), d);
        // The totals are known only now: the template is laid out again with them.
        r.emplace(PreparaMovFluxo(d, Contexto().nomeEmpresa, EdtDataIni->Date(), EdtDataFin->Date()));
        reports::Apresenta(rep::prepare(*r), saida, r->title);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::finance
