/*
 * Undoes the payment of one accounts-payable entry, identified by its code and sequence. The form
 * takes these two keys, the service's Busca reads the paid entry so the user can check it, and
 * Cancela empties the payment columns after a confirmation. Form and service share no record
 * between the two steps: the keys are read from the edits each time. A payment date that is not
 * null is what counts as paid, both when searching and when cancelling.
 */
#include "nfeprogram/cancela_pagto.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace nfeprogram {

namespace ui = platform::ui;

// Returns the entry only when it is paid. An unpaid entry, an unknown key and an entry whose
// supplier is missing (the join is an inner one) give the same empty result, so the caller has one
// message for them.
std::optional<PagamentoCTP> CancelaPagtoService::Busca(int codCpt, int seqCtp) {
    platform::db::Transaction t(db_);
    platform::db::TransactionScope escopo(t);
    platform::db::Query q(db_, t);
    q.SetSQL("SELECT C.*, F.RAZAO_FOR FROM CONTAS_PAGAR C JOIN FORNECEDOR F ON F.COD_FOR = C.COD_FOR "
             "WHERE C.COD_CPT = :CODCPT AND C.SEQUENCIA_CTP = :SEQCTP AND C.DTPAGTO_CTP IS NOT NULL");
    q.ParamByName("CODCPT").SetAsInteger(codCpt);
    q.ParamByName("SEQCTP").SetAsInteger(seqCtp);
    q.Open();
    // The fields are copied into a plain structure, so the result stays valid after the query and
    // its transaction are gone.
    std::optional<PagamentoCTP> p;
    if (!q.Eof()) {
        PagamentoCTP v;
        v.codEmp = q.FieldByName("COD_EMP").AsInteger();
        v.codFor = q.FieldByName("COD_FOR").AsInteger();
        v.razaoFor = q.FieldByName("RAZAO_FOR").AsString();
        v.tipoDoc = q.FieldByName("TIPO_DOC_CTP").AsString();
        v.numDoc = q.FieldByName("NUM_DOC_CTP").AsString();
        v.valor = q.FieldByName("VALOR_CTP").AsCurrency();
        v.vencimento = q.FieldByName("DTVENCTO_CTP").AsDateTime();
        v.obs = q.FieldByName("OBS_CTP").AsString();
        v.desconto = q.FieldByName("DESCONTO_CTP").AsCurrency();
        v.acrescimo = q.FieldByName("ACRESCIMO_CTP").AsCurrency();
        v.valorPago = q.FieldByName("VALOR_PAGO_CTP").AsCurrency();
        v.cheque = q.FieldByName("CHEQUE").AsString();
        p = v;
    }
    // The cursor is closed before the transaction it reads in ends.
    q.Close();
    escopo.Commit();
    return p;
}

// Takes the text as typed. Blank or non-numeric text makes StrToInt throw before a transaction is
// opened, so the table is untouched and the form's handler reports the error.
void CancelaPagtoService::Cancela(const std::string& codCpt, const std::string& seqCtp) {
    const int cod = platform::sys::StrToInt(platform::util::Trim(codCpt));
    const int seq = platform::sys::StrToInt(platform::util::Trim(seqCtp));
    platform::db::Transaction t(db_);
    platform::db::TransactionScope escopo(t);
    platform::db::Query q(db_, t);
    // Clearing DTPAGTO_CTP is what makes the entry open again, and Busca no longer finds it
    // afterwards. Discount, surcharge, amount paid, payment form and cheque belong to the payment
    // and go with it; the entry's own value and due date stay.
    q.SetSQL("UPDATE CONTAS_PAGAR SET DTPAGTO_CTP = NULL, VALOR_PAGO_CTP = NULL, DESCONTO_CTP = NULL, "
             "ACRESCIMO_CTP = NULL, CODIGO_FORMA_PAGAMENTO = NULL, CHEQUE = NULL "
             "WHERE COD_CPT = :CODCPT AND SEQUENCIA_CTP = :SEQCTP");
    q.ParamByName("CODCPT").SetAsInteger(cod);
    q.ParamByName("SEQCTP").SetAsInteger(seq);
    q.ExecSQL();
    escopo.Commit();
}

namespace {

// One row of the layout table: component name, caption (empty for no label), position and edit
// width, in pixels.
struct Campo {
    const char* nome;
    const char* rotulo;
    int x, y, w;
};

}  // namespace

// Builds the window in code from a table. comBusca decides only whether the search button is
// visible; the button and its handler exist either way.
TFrmCancelaPagto::TFrmCancelaPagto(ui::Component* owner, platform::db::Database& db, bool comBusca)
    : TForm(owner), service_(db) {
    SetName("FrmCancelaPagto");
    SetCaption("Contas a Pagar - Cancelamento de Pagamento ");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::DesktopCenter);
    SetClientSize(560, 330);
    // The order matters twice: each row is paired by index with the pointer in alvos, and the
    // first two rows are the ones the user may type in.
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
    // Must keep the order and length of campos. The loop runs over campos, so a row added there
    // without a pointer here would read past the end of this array.
    common::TEdit** alvos[] = {&EdtCod,    &EdtSeq,   &EdtCodEmp, &EdtCodFor,   &EdtNomeFor,
                               &EdtTipoDoc, &EdtNumDoc, &EdtValor,  &EdtVenc,     &EdtObs,
                               &EdtDesc,   &EdtAcres, &EdtValorPago, &EdtCheque};
    for (std::size_t i = 0; i < std::size(campos); ++i) {
        const Campo& c = campos[i];
        // EdtNomeFor has an empty caption and gets no label, since it continues the supplier code
        // to its left.
        if (*c.rotulo) {
            auto* l = new ui::Label(this);
            l->SetParent(this);
            l->SetCaption(c.rotulo);
            // The label may run 60 pixels past its edit, because a caption can be wider than a
            // narrow field. It is 16 high and the edit starts 18 below its top, leaving a gap of
            // 2.
            l->SetBounds(c.x, c.y, c.w + 60, 16);
        }
        auto* e = new common::TEdit(this);
        e->SetName(c.nome);
        e->SetParent(this);
        e->SetBounds(c.x, c.y + 18, c.w, 24);
        // From the third field on the edits only display what Busca found, so they are read-only
        // and skipped by Tab.
        if (i >= 2) {
            e->SetReadOnly(true);
            e->SetTabStop(false);
        }
        *alvos[i] = e;
    }
    // Only digits, backspace (8) and Enter (13) pass; setting k to 0 discards the key. Typing 1a2
    // leaves 12.
    for (common::TEdit* e : {EdtCod, EdtSeq})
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
    // The search is skipped while the exit button has the focus, so it does not ask for a missing
    // code from someone who is leaving.
    BtnBuscaDados->OnClick = [this](ui::Component&) {
        if (ActiveControl() != BtnCancela) BtnBuscaDadosClick();
    };
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancela->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    TeclasDeNavegacao(true, true);
    // The window frees itself on closing, so whoever opened it must not use its pointer after
    // that.
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

void TFrmCancelaPagto::FormShow() {
    LimpaCampos();
    EdtCod->SetFocus();
}

// Fills the read-only fields and leaves the two keys as typed. Amounts get a thousands separator
// and two decimals, so a zero is shown as a zero amount and not as a blank.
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

// Checks the code before the sequence and puts the focus on the one that is missing, so an empty
// field never reaches StrToInt.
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
    // The fields are cleared before the message, so a previously found entry is not left on screen
    // beside it.
    if (!p) {
        LimpaCampos();
        ui::ShowMessage("Conta não Paga ou não existe");
        EdtCod->SetFocus();
        return;
    }
    Mostra(*p);
}

// Works on the keys in the edits at the moment of the click. Bad numbers and database errors both
// arrive as exceptions and end in the same message.
void TFrmCancelaPagto::BtnOkClick() {
    if (ui::MessageBox("Confirma o Cancelamento?", "Cancelamento de Contas a Pagar",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        try {
            service_.Cancela(EdtCod->Text(), EdtSeq->Text());
        } catch (const std::exception&) {
            ui::ShowMessage("Erro ao Cancelar o Pagamento");
        }
    }
    // Reached after yes, no or an error alike, so the window is ready for another entry in each
    // case.
    LimpaCampos();
    EdtCod->SetFocus();
}

}  // namespace nfeprogram
