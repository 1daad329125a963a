/*
 * Looks up an invoice by the number typed, shows it read-only and, once confirmed, has it
 * cancelled. The result travels through the fields: BtnOKClick writes the invoice code to EdtCod
 * and enables BtnCancela, and BtnCancelaClick reads the code back from there, so a lookup must
 * succeed first. Which invoices may be cancelled is decided by BuscaNotaParaCancelar and
 * CancelaNotaFiscal; the window adds the questions and messages around them.
 */
#include "backoffice/fiscal/cancela_nf_form.h"

#include <backoffice/base/cliques.h>
#include <backoffice/purchases/notas_forms_comum.h>
#include <common/cancela_nota.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::fiscal {

using namespace backoffice::purchases::detail;
using platform::util::Trim;

TFrmCancNotaFiscal::TFrmCancNotaFiscal(ui::Component* owner, platform::db::Database& db, int codEmp,
                                       std::string arquivoLog)
    : common::TForm(owner), db_(db), codEmp_(codEmp), log_(std::move(arquivoLog)) {
    SetName("FrmCancNotaFiscal");
    SetCaption("Cancelamento de Nota Fiscal");
    SetClientSize(470, 250);
    GrpNumero = Poe<ui::GroupBox>(this, this, "GrpNumero", 8, 8, 170, 52);
    GrpNumero->SetCaption("Número da Nota");
    EdtNum = Poe<common::TAlignedit>(this, GrpNumero, "EdtNum", 10, 20, 150);
    EdtNum->SetAlignment(ui::Alignment::RightJustify);
    BtnOK = Botao(this, this, "BtnOK", "&OK", 190, 26);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 380, 26);
    EdtEmissao = Cria<common::TMaskEdit>(this, this, "EdtEmissao", "Emissão", 8, 70, 90);
    EdtSaida = Cria<common::TMaskEdit>(this, this, "EdtSaida", "Saída", 106, 70, 90);
    for (auto* e : {EdtEmissao, EdtSaida}) {
        e->SetEditMask("!99/99/0000;1;_");
        e->SetReadOnly(true);
    }
    EdtTotal = Cria<common::TCurrencyEdit>(this, this, "EdtTotal", "Total da Nota", 204, 70, 120);
    EdtTotal->SetDecimalPlaces(2);
    EdtTotal->SetReadOnly(true);
    EdtCod = Cria<common::TAlignedit>(this, this, "EdtCod", "Código", 332, 70, 128);
    EdtCod->SetAlignment(ui::Alignment::RightJustify);
    EdtCod->SetReadOnly(true);
    EdtCli = Cria<common::TEdit>(this, this, "EdtCli", "Cliente/Fornecedor", 8, 114, 452);
    EdtCli->SetCharCase(ui::CharCase::UpperCase);
    EdtCli->SetReadOnly(true);
    BtnCancela = Botao(this, this, "BtnCancela", "&Cancelar", 8, 166, 100);
    BtnCancela->SetEnabled(false);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    StatusBar1->AddPanel(470);

    // Digits, backspace (8) and Enter (13) pass; setting k to 0 drops any other key. Text that
    // gets in by another way is still checked by NumeroDaNota in BtnOKClick.
    EdtNum->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (!((k >= U'0' && k <= U'9') || k == 8 || k == 13)) k = 0;
    };
    EdtNum->OnEnter = [this](ui::Component&) { EdtNum->SelectAll(); };
    LigaCliques(this, {{BtnOK, &TFrmCancNotaFiscal::BtnOKClick}, {BtnCancela, &TFrmCancNotaFiscal::BtnCancelaClick},
                       {BtnSair, &TFrmCancNotaFiscal::Close}});
    TeclasDeNavegacao(true, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    // Freed on closing when shown; a modal one belongs to its opener (often on its stack).
    OnClose = [this](ui::Component&, ui::CloseAction& a) { a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free; };
    Criado();
}

// Clearing EdtCod matters most: an empty code is what makes BtnCancelaClick do nothing. The typed
// number and the state of BtnCancela are left to the caller.
void TFrmCancNotaFiscal::LimpaExibicao() {
    EdtEmissao->SetText("");
    EdtSaida->SetText("");
    EdtCli->SetText("");
    EdtTotal->SetValue(0);
    EdtCod->SetText("");
}

void TFrmCancNotaFiscal::FormShow() {
    EdtNum->SetText("");
    LimpaExibicao();
    Foca(EdtNum);
}

void TFrmCancNotaFiscal::BtnOKClick() {
    CodigoVenda = CodigoOutraEntrada = CodigoOutraSaida = 0;
    if (Trim(EdtNum->Text()).empty()) {
        ui::ShowMessage(kMsgDigiteNumeroNF);
        Foca(EdtNum);
        return;
    }
    std::optional<NotaParaCancelar> n;
    // A text such as "0", or a number past the integer range, gives no value here, so the database
    // is not asked and n stays empty, which ends in the same message as an unknown number.
    if (auto numero = NumeroDaNota(EdtNum->Text())) n = BuscaNotaParaCancelar(db_, *numero, codEmp_);
    if (n && !n->AutorizadaNaSefaz()) {
        CodigoVenda = n->codVenda;
        CodigoOutraEntrada = n->codOutraEntrada;
        CodigoOutraSaida = n->codOutraSaida;
        EdtEmissao->SetText(platform::sys::DateToStr(n->emissao));
        // An exit date of 0 means none, and is shown as an empty field instead of the date that 0
        // would format to.
        EdtSaida->SetText(n->saida == 0 ? std::string() : platform::sys::DateToStr(n->saida));
        EdtTotal->SetValue(n->total.ToDouble());
        EdtCli->SetText(n->nome);
        EdtCod->SetText(std::to_string(n->codNf));
        BtnCancela->SetEnabled(true);
        return;
    }
    // Reached with no invoice or with one only SEFAZ can cancel. The display and the button are
    // reset first, so an invoice shown by an earlier lookup cannot be cancelled after this one
    // failed.
    LimpaExibicao();
    BtnCancela->SetEnabled(false);
    if (n) ui::MessageBox(kMsgNFeAutorizada + n->protocoloNFe, "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    else ui::ShowMessage(kMsgNFNaoEncontrada);
    Foca(EdtNum);
}

void TFrmCancNotaFiscal::BtnCancelaClick() {
    const std::string cod = Trim(EdtCod->Text());
    // BtnCancela stays enabled after a cancellation; the empty code is what stops a second click.
    // The code read is that of the invoice displayed, even if another number has been typed since.
    if (cod.empty()) return;
    if (ui::MessageBox("Confirma?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    // Outside the try, yet it does not fail on bad text: EdtCod is read-only and is filled only by
    // BtnOKClick, from an integer.
    const int codNf = std::stoi(cod);
    try {
        // What the customer already paid is named before anything changes.
        const std::string recebidas =
            common::PerguntaParcelasRecebidas(common::ParcelasRecebidasDaNota(db_, codNf), "\n");
        if (!recebidas.empty() &&
            ui::MessageBox(recebidas, "Atenção", ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES)
            return;
        const CancelamentoNF r = CancelaNotaFiscal(db_, codNf, codEmp_, log_);
        // The user is told it is done, not left to guess from the cleared fields.
        std::string feito = "Nota Fiscal cancelada com sucesso.";
        if (r.recebidasMantidas > 0)
            feito += "\nParcelas recebidas mantidas no contas a receber: " + std::to_string(r.recebidasMantidas) + ".";
        ui::MessageBox(feito, "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
    } catch (const std::exception& e) {
        ui::MessageBox(e.what(), "Atenção", ui::MB_OK | ui::MB_ICONERROR);
    }
    // Runs after a success and after an error alike, so trying again needs a new lookup. Answering
    // no to either question returns earlier and keeps the invoice on display.
    EdtNum->SetText("");
    LimpaExibicao();
    StatusBar1->SetSimpleText("");
    BtnCancela->SetCaption("&Cancelar");
    CodigoVenda = CodigoOutraEntrada = CodigoOutraSaida = 0;
    Foca(EdtNum);
}

}  // namespace backoffice::fiscal
