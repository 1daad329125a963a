/*
 * Builds the common window in which a report's period and output are chosen. The constructor makes
 * the controls and wires keys, buttons and closing; a descendant adds its own filters, then calls
 * Termina. Both output buttons end in the descendant's Executa, while the closing flag tells code
 * fields when to skip their lookup.
 */
#include "backoffice/reports/selecao.h"

#include <common/register_forms.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>
#include <platform/ui/messages.h>

#include <algorithm>
#include <memory>

namespace backoffice::reports {

TFrmSelecaoRelatorio::TFrmSelecaoRelatorio(ui::Component* owner, ContextoRelatorio ctx, TeclaEsc esc,
                                           TeclaEnter enter)
    : TForm(owner), ctx_(std::move(ctx)) {
    // The form has to see keys before the focused control does, or the Enter and Esc handlers
    // below would miss them.
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    GrpPeriodo = new ui::GroupBox(this);
    GrpPeriodo->SetName("GrpPeriodo");
    GrpPeriodo->SetParent(this);
    GrpPeriodo->SetCaption("Período");
    GrpPeriodo->SetBounds(8, 8, 260, 52);
    EdtDataIni = new ui::DateTimePicker(this);
    EdtDataIni->SetName("EdtDataIni");
    EdtDataIni->SetParent(GrpPeriodo);
    EdtDataIni->SetBounds(10, 20, 105, 22);
    LblA = new ui::Label(this);
    LblA->SetParent(GrpPeriodo);
    LblA->SetCaption("A");
    LblA->SetBounds(123, 23, 12, 16);
    EdtDataFin = new ui::DateTimePicker(this);
    EdtDataFin->SetName("EdtDataFin");
    EdtDataFin->SetParent(GrpPeriodo);
    EdtDataFin->SetBounds(140, 20, 105, 22);
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    CheckEmp = new ui::CheckBox(this);
    CheckEmp->SetName("CheckEmp");
    CheckEmp->SetParent(this);
    CheckEmp->SetCaption("Todas as Empresas");
    BtnVis = new ui::Button(this);
    BtnVis->SetName("BtnVis");
    BtnVis->SetCaption("&Visualizar");
    BtnImp = new ui::Button(this);
    BtnImp->SetName("BtnImp");
    BtnImp->SetCaption("&Imprimir");
    BtnSair = new ui::Button(this);
    BtnSair->SetName("BtnSair");
    BtnSair->SetCaption("&Sair");
    for (ui::Button* b : {BtnVis, BtnImp, BtnSair}) b->SetParent(this);
    BtnVis->OnClick = [this](ui::Component&) { Executa(SaidaRelatorio::Visualizar); };
    BtnImp->OnClick = [this](ui::Component&) { Executa(SaidaRelatorio::Imprimir); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    DefineTeclas(esc, enter);
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        // 13 is Enter. Clearing k keeps the focused control from handling the key as well.
        if (k != 13 || enter_ != TeclaEnter::Proximo) return;
        k = 0;
        SelectNext(ActiveControl());
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_ESCAPE || esc_ == TeclaEsc::Nenhuma) return;
        k = 0;
        // PorSair goes through the button, so whatever its OnClick does also runs; Fecha closes
        // directly.
        if (esc_ == TeclaEsc::PorSair) BtnSair->Click();
        else Close();
    };
    OnCloseQuery = [this](ui::Component&, bool& podeFechar) {
        fechando_ = podeFechar;
    };
    OnShow = [this](ui::Component&) { fechando_ = false; };
    // A report that failed can leave its transaction open, so closing the window ends it here.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (ctx_.transacao.InTransaction()) ctx_.transacao.Commit();
    };
}

void TFrmSelecaoRelatorio::Termina(const std::string& caption, int topoBotoes) {
    SetCaption(caption);
    // Each button is 96 wide with a gap of 6: 8 + 96 + 6 = 110, then 110 + 96 + 6 = 212.
    BtnVis->SetBounds(8, topoBotoes, 96, 28);
    BtnImp->SetBounds(110, topoBotoes, 96, 28);
    BtnSair->SetBounds(212, topoBotoes, 96, 28);
    Criado();
}

void LigaCaixaTodos(ui::CheckBox& caixa, ui::GroupBox& grupo, common::TAlignedit& codigo, common::TEdit& nome) {
    // The handler keeps references, so the group and both edits must live as long as the box can
    // be clicked.
    caixa.OnClick = [&caixa, &grupo, &codigo, &nome](ui::Component&) {
        codigo.SetText("");
        nome.SetText("");
        grupo.SetEnabled(!caixa.Checked());
        // The group is enabled first, since an edit inside a disabled group cannot take the focus.
        if (!caixa.Checked() && codigo.CanFocus()) codigo.SetFocus();
    };
}

int CodigoDoCampo(const common::TAlignedit& codigo) { return platform::sys::StrToInt(platform::util::Trim(codigo.Text())); }

}  // namespace backoffice::reports
