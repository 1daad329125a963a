/*
 * Builds four small forms that send commands to the fiscal printer through TFiscalECF: daylight
 * saving, tax rates, management-report names and coupon cancellation. The constructors create the
 * controls and connect the buttons to the facade, which the handlers use by reference, so it must
 * outlive the form. The first three just pass the fields on or show the printer's answer. The
 * cancellation also changes the stored sale, and does so after the printer has accepted the
 * command.
 */
#include "pos/forms/ecf_programacao.h"
#include "pos/forms/controles.h"
#include "pos/forms/escala.h"

#include <common/control_builder.h>

#include "pos/forms/menu_fiscal.h"
#include "pos/forms/modulos.h"
#include "pos/paf/cancelamento.h"

#include <common/dialog.h>

#include <platform/util/text.h>

namespace pos {

using namespace controles;
using common::SoDigitos;

namespace {

// The form is both owner and parent of the label, so the label is freed with it; the height is
// fixed at 18 px.
ui::Label* Rotulo(ui::Form* f, const char* nome, const char* caption, int x, int y, int w = 200) {
    auto* l = Novo<ui::Label>(f, f, nome);
    l->SetCaption(caption);
    l->SetBounds(x, y, w, 18);
    return l;
}

// Opens the fiscal menu modally, over the form that holds the button.
void LigaMenuFiscal(ui::Button* b) {
    b->OnClick = [](ui::Component&) { MostraModal<TFrmMenuFiscal>(); };
}

}  // namespace

// Reads the status from the printer while the window is being built, so the memo shows the state
// at opening.
TFrmHorarioVerao::TFrmHorarioVerao(ui::Component* owner, TFiscalECF& ecf) : TForm(owner) {
    SetName("FrmHorarioVerao");
    SetCaption("Programar Horário de Verão");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(380, 170);
    Label1 = Rotulo(this, "Label1", "Status", 12, 10);
    MemoStatus = Novo<ui::Memo>(this, this, "MemoStatus");
    MemoStatus->SetBounds(12, 30, 356, 70);
    MemoStatus->SetReadOnly(true);
    MemoStatus->SetText(ecf.VerificaHorarioVeraoECF());
    BtnHabilitar = Botao(this, "BtnHabilitar", "&Habilitar", 12, 120);
    BtnDesabilitar = Botao(this, "BtnDesabilitar", "&Desabilitar", 134, 120);
    BtnMenuFiscal = Botao(this, "BtnMenuFiscal", "&Menu Fiscal", 256, 120);
    // Both send the printer's toggle; the status is not read again.
    BtnHabilitar->OnClick = [&ecf](ui::Component&) { ecf.MudaHorarioVeraoECF(); };
    BtnDesabilitar->OnClick = [&ecf](ui::Component&) { ecf.MudaHorarioVeraoECF(); };
    LigaMenuFiscal(BtnMenuFiscal);
    Criado();
    // Scaling comes after all the SetBounds calls because it works on the controls already there;
    // one added later would keep its 1024 x 768 design size.
    ScaleForm(*this, false);
}

// Sends a rate typed by the user, and lists the printer's rates when asked. Memo1 stays empty
// until BtnLe is pressed, since opening the form does not query the printer.
TFrmAliquota::TFrmAliquota(ui::Component* owner, TFiscalECF& ecf) : TForm(owner) {
    SetName("FrmAliquota");
    SetCaption("Programar Alíquota");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(400, 300);
    Label1 = Rotulo(this, "Label1", "Aliquota", 12, 12, 80);
    EdtAliq = Novo<ui::CurrencyEdit>(this, this, "EdtAliq");
    EdtAliq->SetBounds(12, 32, 100, 24);
    EdtAliq->SetDecimalPlaces(2);
    RdgICMS = Novo<ui::RadioButton>(this, this, "RdgICMS");
    RdgICMS->SetCaption("ICMS");
    RdgICMS->SetBounds(130, 34, 70, 20);
    // ICMS starts selected, so one of the two kinds is chosen from the start.
    RdgICMS->SetChecked(true);
    RdgISS = Novo<ui::RadioButton>(this, this, "RdgISS");
    RdgISS->SetCaption("ISS");
    RdgISS->SetBounds(210, 34, 70, 20);
    Memo1 = Novo<ui::Memo>(this, this, "Memo1");
    Memo1->SetBounds(12, 66, 376, 170);
    Memo1->SetReadOnly(true);
    BtnGravar = Botao(this, "BtnGravar", "&Programar", 12, 250, 90);
    BtnLe = Botao(this, "BtnLe", "&Ler Aliq.", 108, 250, 90);
    BtnMenuFiscal = Botao(this, "BtnMenuFiscal", "&Menu Fiscal", 204, 250, 90);
    BtnCancelar = Botao(this, "BtnCancelar", "&Sair", 300, 250, 88);
    BtnGravar->OnClick = [this, &ecf](ui::Component&) {
        // The first argument is true for ISS and false for ICMS. The rate is rounded to two
        // decimals with halves going to the even digit: 17.125 becomes 17.12 and 17.135 becomes
        // 17.14.
        ecf.ProgramaAliquotaECF(RdgISS->Checked(), Currency::FromDouble(EdtAliq->Value()).RoundHalfEven(2));
    };
    BtnLe->OnClick = [this, &ecf](ui::Component&) { Memo1->SetText(ecf.RetornoAliquotasECF()); };
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    LigaMenuFiscal(BtnMenuFiscal);
    EscFecha(*this);
    Criado();
    ScaleForm(*this, false);
}

// Sends a report index and its description to the printer, with the input limited to two digits
// and fifteen characters.
TFrmProgramaRelGerencial::TFrmProgramaRelGerencial(ui::Component* owner, TFiscalECF& ecf) : TForm(owner) {
    SetName("FrmProgramaRelGerencial");
    SetCaption("Programar Relatório Gerencial");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(400, 170);
    Label1 = Rotulo(this, "Label1", "Índice", 12, 12, 60);
    EdtIndice = Novo<common::TEdit>(this, this, "EdtIndice");
    EdtIndice->SetBounds(12, 32, 60, 24);
    EdtIndice->SetMaxLength(2);
    SoDigitos(*EdtIndice);
    Label2 = Rotulo(this, "Label2", "Descrição do Relatório", 84, 12);
    EdtDescricao = Novo<common::TEdit>(this, this, "EdtDescricao");
    EdtDescricao->SetBounds(84, 32, 200, 24);
    EdtDescricao->SetMaxLength(15);
    Label3 = Rotulo(this, "Label3", "* ECF Daruma não usa Índice para Relatório Gerencial.", 12, 66, 376);
    BtnGravar = Botao(this, "BtnGravar", "&Programar", 12, 120);
    BtnMenuFiscal = Botao(this, "BtnMenuFiscal", "&Menu Fiscal", 140, 120);
    BtnCancelar = Botao(this, "BtnCancelar", "&Sair", 278, 120);
    BtnGravar->OnClick = [this, &ecf](ui::Component&) {
        // The index travels as text, so a typed "05" keeps its leading zero; Trim removes the
        // spaces around both values.
        ecf.ProgramaRelatorioGerencialECF(util::Trim(EdtIndice->Text()), util::Trim(EdtDescricao->Text()));
    };
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    LigaMenuFiscal(BtnMenuFiscal);
    EscFecha(*this);
    Criado();
    ScaleForm(*this, false);
}

// Keeps `dm` and `ecf` as members because Button1Click needs both long after construction: the
// printer for the coupon, the context for the sale.
TFrmCancelaCupomFiscal::TFrmCancelaCupomFiscal(ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf)
    : TForm(owner), dm_(dm), ecf_(ecf) {
    SetName("FrmCancelaCupomFiscal");
    SetCaption("Cancelamento de Cupom Fiscal");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(320, 150);
    Label1 = Rotulo(this, "Label1", "COO", 12, 12, 60);
    EdtCOO = Novo<common::TEdit>(this, this, "EdtCOO");
    EdtCOO->SetBounds(12, 32, 120, 24);
    // Nine digits reach at most 999999999, which fits a 32-bit int, so a typed number does not
    // overflow std::stoi in Button1Click.
    EdtCOO->SetMaxLength(9);
    SoDigitos(*EdtCOO);
    // Offers the printer's current coupon number, the one Button1Click will accept.
    EdtCOO->SetText(util::Trim(ecf.NumeroCupomECF()));
    Button1 = Botao(this, "Button1", "&Confirma", 12, 76);
    Button2 = Botao(this, "Button2", "&Sair", 134, 76);
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1");
    StatusBar1->AddPanel(100, "ESC p/Sair");
    StatusBar1->AddPanel(120, "F10 Menu Fiscal");
    Button1->OnClick = [this](ui::Component&) { Button1Click(); };
    Button2->OnClick = [this](ui::Component&) { Close(); };
    EscFechaF10MenuFiscal(*this);
    Criado();
    ScaleForm(*this, false);
}

// Checks the number, asks for confirmation, cancels on the printer and then cancels the sale. The
// order matters: if the sale went first, a refusal by the printer would leave a valid coupon
// without its sale.
void TFrmCancelaCupomFiscal::Button1Click() {
    const std::string digitado = util::Trim(EdtCOO->Text());
    if (digitado.empty()) {
        common::MensagemDialogo("Digite o COO do Cupom Fiscal", "Cancelamento de Cupom Fiscal", "INFO");
        EdtCOO->SetFocus();
        return;
    }
    const int coo = std::stoi(digitado);
    // The number is read again because another coupon may have been issued since the form opened.
    const std::string ultimo = util::Trim(ecf_.NumeroCupomECF());
    // Comparing as integers ignores leading zeros, so a typed 123 matches a printer answer of
    // "000123". An empty answer is refused before std::stoi, which would throw on it.
    if (ultimo.empty() || coo != std::stoi(ultimo)) {
        common::MensagemDialogo("Cupom Fiscal não pode ser cancelado", "Cancelamento de Cupom Fiscal", "INFO");
        Close();
        return;
    }
    if (!common::MensagemDialogo("Confirma o Cancelamento do Cupom: " + digitado + " ?", "Cancelamento de Cupom Fiscal",
                                 "PERGUNTA"))
        return;
    // Any result other than 0 stops here, with the sale untouched.
    if (ecf_.CancelaCupomECF() != 0) return;  // the facade showed the printer's reason
    try {
        paf::CancelaVendaDoCupom(dm_, coo);
    } catch (const std::exception& e) {
        // The coupon is already cancelled at this point, so the message tells the user that
        // printer and sale now differ.
        common::MensagemDialogo("O cupom foi cancelado na impressora, mas a venda não: " + std::string(e.what()),
                                "Cancelamento de Cupom Fiscal", "ERRO");
    }
}

}  // namespace pos
