/*
 * Each window here asks for a single value and hands it back in a public member. CampoUnico builds
 * the controls and key handling both share, and its handlers call the dialog's own Confirma and
 * Cancela. An edit left blank keeps the window open, so an OK result means something was typed.
 */
#include "pos/forms/venda_campo_forms.h"

#include "pos/forms/venda_comum.h"

namespace pos {

using namespace venda_comum;

// ---- IMEI and manual invoice ----

namespace {

// The layout of a one-field dialog: a caption above the edit, OK and Cancelar.
template <class F> void CampoUnico(F& f, const char* nome, const char* titulo, const char* rotulo, const char* edit) {
    // F must offer Campo, BtnOk, BtnCancelar, Confirma and Cancela. The handlers hold f by
    // reference, which works because they are stored in the form and in buttons it owns.
    f.SetName(nome);
    f.SetCaption(titulo);
    f.SetPosition(ui::Position::ScreenCenter);
    f.SetKeyPreview(true);
    f.SetClientSize(340, 110);
    Rotulo(&f, "Label1", rotulo, 16, 14, 300, 18);
    f.Campo = Novo<common::TEdit>(&f, edit, 16, 36, 308, 24);
    f.BtnOk = Novo<ui::Button>(&f, "BtnOk", 116, 72, 100, 28);
    f.BtnOk->SetCaption("OK");
    f.BtnCancelar = Novo<ui::Button>(&f, "BtnCancelar", 224, 72, 100, 28);
    f.BtnCancelar->SetCaption("Cancelar");
    f.BtnOk->OnClick = [&f](ui::Component&) { f.Confirma(); };
    f.BtnCancelar->OnClick = [&f](ui::Component&) { f.Cancela(); };
    // A form shown a second time starts blank; the result member keeps its last value until
    // Confirma or Cancela runs.
    f.OnShow = [&f](ui::Component&) { f.Campo->Clear(); };
    f.OnKeyDown = [&f](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) f.Confirma();
        if (k == ui::VK_ESCAPE) f.Cancela();
    };
}

}  // namespace

TfrmIMEI::TfrmIMEI(ui::Component* owner) : TForm(owner) {
    CampoUnico(*this, "frmIMEI", "Informe o IMEI", "Informe o IMEI :", "edtImei");
    edtImei = Campo;
}

void TfrmIMEI::Confirma() {
    const std::string t = util::Trim(edtImei->Text());
    if (t.empty()) return;
    IMEI = t;
    SetModalResult(ui::mrOk);
}

TfrmNotaFiscalComcomitante::TfrmNotaFiscalComcomitante(ui::Component* owner) : TForm(owner) {
    CampoUnico(*this, "frmNotaFiscalComcomitante", "Notas Fiscal Manual", "Informe o Número da Nota :", "edtNumNota");
    edtNumNota = Campo;
    common::SoDigitos(*edtNumNota);
}

void TfrmNotaFiscalComcomitante::Confirma() {
    const std::string t = util::Trim(edtNumNota->Text());
    if (t.empty()) return;
    // Only digits can be typed; a number too long for the field counts as none.
    NumeroNF = sys::StrToIntDef(t, 0);
    SetModalResult(ui::mrOk);
}

void TfrmNotaFiscalComcomitante::Cancela() {
    // Zero means no invoice, so a caller that reads NumeroNF without looking at the modal result
    // still sees none.
    NumeroNF = 0;
    SetModalResult(ui::mrCancel);
}

}  // namespace pos
