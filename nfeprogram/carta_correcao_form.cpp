/*
 * Builds a small modal dialog that takes a date and a text and reports whether the user confirmed.
 * The flag Cancelado starts each showing as true and turns false only when OK accepts the date, so
 * the caller reads it after the modal loop ends.
 */
#include "nfeprogram/carta_correcao_form.h"

#include <common/control_builder.h>
#include <common/data_digitada.h>

#include <platform/sys/datetime.h>

namespace nfeprogram {

namespace ui = platform::ui;

TfrmCadCartaCorrecao::TfrmCadCartaCorrecao(ui::Component* owner) : TForm(owner) {
    SetName("frmCadCartaCorrecao");
    SetCaption("Manutenção Carta de correção");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 224);
    Label1 = common::CriaRotulo(this, this, "Data :", 8, 6, 0);
    Data = common::Cria<common::TMaskEdit>(this, this, "Data", 8, 24, 90, 22);
    Data->SetEditMask("99/99/9999");
    Label2 = common::CriaRotulo(this, this, "Correção :", 8, 52, 0);
    Correcao = common::Cria<common::TMemo>(this, this, "Correcao", 8, 70, 344, 110);
    BitBtn1 = common::Cria<ui::Button>(this, this, "BitBtn1", 176, 188, 84, 28);
    BitBtn1->SetCaption("OK");
    BitBtn2 = common::Cria<ui::Button>(this, this, "BitBtn2", 268, 188, 84, 28);
    BitBtn2->SetCaption("Cancel");
    BitBtn2->SetCancel(true);  // Esc cancels, as the Cancel button
    BitBtn1->OnClick = [this](ui::Component&) { BitBtn1Click(); };
    BitBtn2->OnClick = [this](ui::Component&) { BitBtn2Click(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

// Runs on each showing, so a form that is shown again does not keep the false left by an earlier
// OK. Closing the window without a button then still counts as cancelled.
void TfrmCadCartaCorrecao::FormShow() {
    Data->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date()));
    Cancelado = true;
}

void TfrmCadCartaCorrecao::BitBtn1Click() {
    // A wrong date would go out as today's: refused here, the form kept open.
    if (!common::CamposValidos({Data})) return;
    // Reached only with a valid date; a refused one leaves Cancelado true.
    Cancelado = false;
    SetModalResult(ui::mrOk);
}

void TfrmCadCartaCorrecao::BitBtn2Click() {
    Cancelado = true;
    SetModalResult(ui::mrCancel);
}

}  // namespace nfeprogram
