/*
 * Shows one paid instalment and, once the operator confirms, has CancelaPagtoService undo its
 * payment. The fields are filled either by the look-up button from the typed code and instalment
 * number, or by Carrega for a row the opener has chosen; both end in Mostra. The first two edits
 * are the form's only key: the cancellation reads their text, not a stored record. Whatever the
 * outcome of the confirmation, the form is cleared for the next payable.
 */
#include "common/cancela_pagto_form.h"
#include "common/register_forms.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace common {

namespace ui = platform::ui;

namespace {

// One entry of the layout table. x and y place the label and the edit goes 18 below it; an empty
// `rotulo` means no label, as for the supplier's name beside its code.
struct Campo {
    const char* nome;
    const char* rotulo;
    int x, y, w;
};

}  // namespace

TFrmCancelaPagto::TFrmCancelaPagto(ui::Component* owner, platform::db::Database& db, bool comBusca,
                                   std::string acesso)
    : TForm(owner), service_(db, std::move(acesso)) {
    SetName("FrmCancelaPagto");
    SetCaption("Contas a Pagar - Cancelamento de Pagamento ");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::DesktopCenter);
    SetClientSize(560, 330);
    // Entry i here is stored through pointer i of `alvos`, so the two tables must keep the same
    // order and length. The first two entries must stay the code and the instalment number,
    // because the loop makes all from index 2 on read-only.
    const Campo campos[] = {
        {"EdtCod", "Código", 8, 8, 80},          {"EdtSeq", "Seq.", 96, 8, 50},
        {"EdtCodEmp", "Empresa", 8, 56, 60},     {"EdtCodFor", "Fornecedor", 76, 56, 60},
        {"EdtNomeFor", "", 140, 56, 400},        {"EdtTipoDoc", "Tipo de Documento", 8, 104, 160},
        {"EdtNumDoc", "Número do Documento", 176, 104, 160},
        {"EdtValor", "Valor(*)", 344, 104, 96},  {"EdtVenc", "Vencimento(*)", 448, 104, 96},
        {"EdtObs", "Observação", 8, 152, 536},   {"EdtDesc", "Desconto", 8, 200, 96},
        {"EdtAcres", "Acréscimo", 112, 200, 96}, {"EdtValorPago", "Valor Pago", 216, 200, 96},
        {"EdtCheque", "Cheque", 320, 200, 120},
    };
    TEdit** alvos[] = {&EdtCod,    &EdtSeq,   &EdtCodEmp, &EdtCodFor,   &EdtNomeFor,
                               &EdtTipoDoc, &EdtNumDoc, &EdtValor,  &EdtVenc,     &EdtObs,
                               &EdtDesc,   &EdtAcres, &EdtValorPago, &EdtCheque};
    for (std::size_t i = 0; i < std::size(campos); ++i) {
        const Campo& c = campos[i];
        if (*c.rotulo) {
            auto* l = new ui::Label(this);
            l->SetParent(this);
            l->SetCaption(c.rotulo);
            l->SetBounds(c.x, c.y, c.w + 60, 16);
        }
        // With y = 8, for example, the label covers 8 to 24 and the edit 26 to 50, in line with
        // the bottom of the look-up button.
        auto* e = new TEdit(this);
        e->SetName(c.nome);
        e->SetParent(this);
        e->SetBounds(c.x, c.y + 18, c.w, 24);
        if (i >= 2) {
            e->SetReadOnly(true);
            e->SetTabStop(false);
        }
        *alvos[i] = e;
    }
    // Setting the key to zero drops it. Besides the digits, Backspace (8) and Enter (13) must
    // pass, or the operator could neither correct a digit nor move on with Enter.
    for (TEdit* e : {EdtCod, EdtSeq})
        e->OnKeyPress = [](ui::Component&, char32_t& k) {
            if (!(k >= U'0' && k <= U'9') && k != 8 && k != 13) k = 0;
        };
    BtnBuscaDados = new ui::Button(this);
    BtnBuscaDados->SetName("BtnBuscaDados");
    BtnBuscaDados->SetParent(this);
    BtnBuscaDados->SetCaption("&OK");
    BtnBuscaDados->SetBounds(154, 24, 60, 26);
    BtnBuscaDados->SetVisible(comBusca);
    BtnOk = new ui::Button(this);
    BtnOk->SetName("BtnOk");
    BtnOk->SetParent(this);
    BtnOk->SetCaption("&Cancela Pagto.");
    BtnOk->SetBounds(320, 286, 120, 30);
    BtnCancela = new ui::Button(this);
    BtnCancela->SetName("BtnCancela");
    BtnCancela->SetParent(this);
    BtnCancela->SetCaption("&Sair");
    BtnCancela->SetBounds(448, 286, 96, 30);
    // A click that arrives while the exit button has the focus is ignored, so leaving the form
    // does not start a look-up or its "Digite o Código" message.
    BtnBuscaDados->OnClick = [this](ui::Component&) {
        if (ActiveControl() != BtnCancela) BtnBuscaDadosClick();
    };
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancela->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    // Enter moves on; a focused button it presses.
    TeclasDeNavegacao(true, true, true);
    // The form frees itself when closed, so it must be created with new, and its opener must not
    // use the pointer after the close.
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

void TFrmCancelaPagto::FormShow() {
    LimpaCampos();
    EdtCod->SetFocus();
}

void TFrmCancelaPagto::Mostra(const PagamentoCTP& p) {
    using platform::sys::FormatCurr;
    EdtCodEmp->SetText(std::to_string(p.codEmp));
    EdtCodFor->SetText(std::to_string(p.codFor));
    EdtNomeFor->SetText(p.razaoFor);
    EdtTipoDoc->SetText(p.tipoDoc);
    EdtNumDoc->SetText(p.numDoc);
    EdtValor->SetText(FormatCurr(",#0.00", p.valor));
    EdtVenc->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", p.vencimento));
    EdtObs->SetText(p.obs);
    EdtDesc->SetText(FormatCurr(",#0.00", p.desconto));
    EdtAcres->SetText(FormatCurr(",#0.00", p.acrescimo));
    EdtValorPago->SetText(FormatCurr(",#0.00", p.valorPago));
    EdtCheque->SetText(p.cheque);
}

// The key is written into the edits even when nothing is found, since BtnOkClick takes it from
// there. On false the code and instalment number stay visible and the other fields are blank.
bool TFrmCancelaPagto::Carrega(int codCpt, int seqCtp) {
    LimpaCampos();
    EdtCod->SetText(std::to_string(codCpt));
    EdtSeq->SetText(std::to_string(seqCtp));
    const auto p = service_.Busca(codCpt, seqCtp);
    if (p) Mostra(*p);
    return p.has_value();
}

// Each missing number gets its own message and the focus goes to the edit at fault, before the
// service is called. When the instalment is not found the fields are cleared first, so no data of
// a payable shown earlier stays behind the message.
void TFrmCancelaPagto::BtnBuscaDadosClick() {
    const std::string cod = platform::util::Trim(EdtCod->Text()), seq = platform::util::Trim(EdtSeq->Text());
    if (cod.empty()) {
        ui::ShowMessage("Digite o Código do Contas a Pagar");
        EdtCod->SetFocus();
        return;
    }
    if (seq.empty()) {
        ui::ShowMessage("Digite a sequência do Contas a Pagar");
        EdtSeq->SetFocus();
        return;
    }
    const auto p = service_.Busca(platform::sys::StrToInt(cod), platform::sys::StrToInt(seq));
    if (!p) {
        LimpaCampos();
        ui::ShowMessage("Conta não Paga ou não existe");
        EdtCod->SetFocus();
        return;
    }
    Mostra(*p);
}

void TFrmCancelaPagto::BtnOkClick() {
    if (ui::MessageBox("Confirma o Cancelamento?", "Cancelamento de Contas a Pagar",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        // SemDireitoCancelaPagto derives from std::runtime_error, so its handler must come before
        // the general one, or a refused right would be reported as a failed cancellation. The
        // general one covers a text that is no number, an instalment no longer paid and database
        // errors alike.
        try {
            service_.Cancela(EdtCod->Text(), EdtSeq->Text());
        } catch (const SemDireitoCancelaPagto&) {
            MostraSemPermissao();
        } catch (const std::exception&) {
            ui::ShowMessage("Erro ao Cancelar o Pagamento");
        }
    }
    // Reached after a "No", a failure and a success alike; a success shows no message, only the
    // emptied form.
    LimpaCampos();
    EdtCod->SetFocus();
}

}  // namespace common
