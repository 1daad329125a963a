/*
 * Builds the windows that deal with one item of the sale: typing its quantity or price, weighing
 * it, picking it from a key group, cancelling it, or telling that its code is unknown. The
 * weighing, group and cancellation rules stay in TBalancaVenda, TGrupoTeclas and TVendasCaixa; the
 * windows pass them keys and timer ticks and then copy their state to the labels. Results stay in
 * members the caller reads after ShowModal returns, while the form object still exists. The
 * cancellation is the exception, since it acts on the sale directly.
 */
#include "pos/forms/venda_item_forms.h"

#include "pos/forms/venda_comum.h"

#include <platform/sys/paths.h>

namespace pos {

using namespace venda_comum;

// ---- quantity and price ----

TfrmQuantidadePreco::TfrmQuantidadePreco(ui::Component* owner, TVendasCaixa::TipoPQ tipo, Currency quantidade,
                                         Currency valor)
    : TForm(owner), Quantidade(quantidade), Valor(valor) {
    using T = TVendasCaixa::TipoPQ;
    controles::Janela(*this, "frmQuantidadePreco", "Informar Valores", 300, 140);
    pnlQuantidade = Novo<ui::Panel>(this, "pnlQuantidade", 0, 0, 300, 40);
    Rotulo(pnlQuantidade, "LblQuantidade", "Quantidade :", 16, 12, 110, 18);
    EdtQuant = Novo<common::TEdit>(pnlQuantidade, "EdtQuant", 130, 8, 150, 24);
    EdtQuant->SetText(sys::FormatCurr(",0.000", quantidade));
    pnlValor = Novo<ui::Panel>(this, "pnlValor", 0, 40, 300, 40);
    LblValor = Rotulo(pnlValor, "LblValor", tipo == T::tR ? "Arredondar para" : "Valor Unitário :", 16, 12, 110, 18);
    EdtValorUnitario = Novo<common::TEdit>(pnlValor, "EdtValorUnitario", 130, 8, 150, 24);
    EdtValorUnitario->SetText(Dinheiro(valor));
    BtnOk = Novo<ui::Button>(this, "BtnOk", 80, 96, 100, 32);
    BtnOk->SetCaption("OK");
    BtnOk->OnClick = [this](ui::Component&) { Confirma(); };
    BtnCancelar = Novo<ui::Button>(this, "BtnCancelar", 190, 96, 100, 32);
    BtnCancelar->SetCaption("Cancelar");
    BtnCancelar->SetModalResult(ui::mrCancel);
    // tPQ shows both panels, tQ the quantity alone, and the other kinds the price alone, where tR
    // changes the caption to a rounding target. The panels have fixed positions, so hiding one
    // does not move the other.
    pnlQuantidade->SetVisible(tipo == T::tPQ || tipo == T::tQ);
    pnlValor->SetVisible(tipo != T::tQ);
    // Enter goes on to the next field and presses the button it reaches.
    TeclasDeNavegacao(true, false, true);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) SetModalResult(ui::mrCancel);
    };
    // Focus goes to the first visible field, because a field on a hidden panel cannot take it. The
    // text is selected so that typing replaces the suggested value.
    OnShow = [this](ui::Component&) {
        common::TEdit* e = pnlQuantidade->Visible() ? EdtQuant : EdtValorUnitario;
        e->SetFocus();
        e->SelectAll();
    };
}

// The dots are thousands separators and are dropped before parsing: "1.234,50" is read as
// "1234,50". Each field is parsed on its own, and one that cannot be read keeps the value given to
// the constructor, so OK closes the window in either case.
void TfrmQuantidadePreco::Confirma() {
    Currency q, v;
    if (Currency::TryFromString(util::StringReplace(EdtQuant->Text(), ".", "", util::rfReplaceAll), q)) Quantidade = q;
    if (Currency::TryFromString(util::StringReplace(EdtValorUnitario->Text(), ".", "", util::rfReplaceAll), v)) Valor = v;
    SetModalResult(ui::mrOk);
}

// ---- not registered ----

TFrmProdutoNaoCadastrado::TFrmProdutoNaoCadastrado(ui::Component* owner, const std::string& codigo)
    : TForm(owner) {
    controles::Janela(*this, "FrmProdutoNaoCadastrado", "Produto não Cadastrado", 420, 130);
    Panel1 = Novo<ui::Panel>(this, "Panel1", 0, 0, 420, 80);
    LblAviso = Rotulo(Panel1, "LblAviso", "PRODUTO NÃO CADASTRADO", 4, 20, 412, 40, 18, true);
    LblAviso->SetFont({"Tahoma", 18, true, false, false, ui::clRed});
    LblAviso->SetAlignment(ui::Alignment::Center);
    LblCodigo = Rotulo(this, "LblCodigo", "Código: " + codigo, 10, 84, 400, 22, 11, true);
    LblCodigo->SetAlignment(ui::Alignment::Center);
    Pisca = new ui::Timer(this);
    Pisca->SetInterval(550);
    // The caption itself is the blink's state: empty means the next tick writes the text, anything
    // else means it is erased. The notice is thus 550 ms on and 550 ms off.
    Pisca->OnTimer = [this](ui::Component&) {
        LblAviso->SetCaption(LblAviso->Caption().empty() ? "PRODUTO NÃO CADASTRADO" : "");
    };
    Rotulo(this, "StatusBar", "ESC p/Sair         [ALT+M] Menu Fiscal", 10, 108, 400, 18, 8);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_ESCAPE || k == ui::VK_RETURN) Close();
        else MenuFiscalAltM(k, s);
    };
}

// ---- scale ----

TfrmBalanca::TfrmBalanca(ui::Component* owner, ContextoJanelas& dm) : TForm(owner), dm_(dm) {
    SetName("frmBalanca");
    SetCaption("Balança");
    SetBorderStyle(ui::BorderStyle::None);
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(420, 184);
    // First, so that the texts lie over it.
    Image1 = Novo<ui::Image>(this, "Image1", 0, 0, 420, 184);
    Image1->SetStretch(true);
    Kilos = Rotulo(this, "Kilos", "LENDO PESO...", 10, 20, 400, 50, 24, true);
    Kilos->SetAlignment(ui::Alignment::Center);
    Stat = Rotulo(this, "Stat", "tecle esc para sair", 10, 90, 400, 20);
    Stat->SetAlignment(ui::Alignment::Center);
    Rotulo(this, "LblMenuFiscal", "( ALT + M ) Menu Fiscal", 10, 120, 400, 20)->SetAlignment(ui::Alignment::Center);
    // The other way to a weight: typed with F6 before the code (a supervisor releases it).
    Rotulo(this, "LblPesoDigitado", "Para digitar o peso: F6 antes do código", 10, 150, 400, 20)
        ->SetAlignment(ui::Alignment::Center);
    Ler = new ui::Timer(this);
    Ler->SetInterval(200);
    Ler->SetEnabled(false);
    Fecha = new ui::Timer(this);
    Fecha->SetInterval(1000);
    Fecha->SetEnabled(false);
    // Copies the reader's texts and its closing flag to the window. It is called after each step
    // that can change leitura_, since the reader does not know the labels, and it is what starts
    // or stops the Fecha timer.
    auto mostra = [this] {
        Kilos->SetCaption(leitura_.Kilos);
        Stat->SetCaption(leitura_.Stat);
        Fecha->SetEnabled(leitura_.FechaAtivo);
    };
    OnShow = [this, mostra](ui::Component&) {
        Image1->Clear();
        if (!dm_.config.FundoBalanca.empty() && sys::FileExists(dm_.config.FundoBalanca)) {
            try {
                Image1->LoadFromFile(dm_.config.FundoBalanca);
            } catch (const std::exception&) {
                Image1->Clear();  // a file that is no picture leaves the plain form
            }
        }
        // Polling starts only if the scale could be started with the station's index, baud rate
        // and port. Otherwise Ler stays off, and mostra shows what the reader reports and whether
        // the window is to close by itself.
        const bool ok = leitura_.Inicia(dm_.sessao.IndiceBalanca, dm_.sessao.BaudBalanca, dm_.sessao.PortaBalanca);
        Ler->SetEnabled(ok);
        mostra();
    };
    // The timer is off while a reading is in progress, so ticks cannot overlap. It is turned on
    // again only when the reader asks for another reading; a false result ends the polling.
    Ler->OnTimer = [this, mostra](ui::Component&) {
        Ler->SetEnabled(false);
        if (leitura_.Ler()) Ler->SetEnabled(true);
        mostra();
    };
    // Runs once a second while FechaAtivo is set. The reader counts the ticks and says when to
    // close; until then the labels are refreshed.
    Fecha->OnTimer = [this, mostra](ui::Component&) {
        if (leitura_.TickFecha()) Close();
        else mostra();
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        // The reader is told of the Esc before the window closes, so that the caller, which reads
        // Quant and ErroBalanca afterwards, gets the state Esc left.
        if (k == ui::VK_ESCAPE) {
            leitura_.Esc();
            Close();
        } else {
            MenuFiscalAltM(k, s);
        }
    };
}

// ---- quick-key group ----

TfrmGrupoTeclas::TfrmGrupoTeclas(ui::Component* owner, ContextoJanelas& dm, char tecla, bool semQuantidade)
    : TForm(owner), Grupo(dm, tecla, semQuantidade) {
    controles::Janela(*this, "frmGrupoTeclas", "Grupo", 420, 330);
    // Ten rows 28 pixels apart: slot 0 at 10 and slot 9 at 262, which ends at 286, above the
    // status line at 296. The index i is the digit shown in the label and the one passed to
    // Clique.
    for (int i = 0; i < 10; ++i) {
        std::string nome = "C";
        nome += std::to_string(i);
        Slots[i] = Rotulo(this, nome.c_str(), "", 16, 10 + i * 28, 390, 24, 11);
        Slots[i]->OnClick = [this, i](ui::Component&) {
            Grupo.Clique(i);
            Mostra();
        };
    }
    lblStatus = Rotulo(this, "lblStatus", "", 16, 296, 390, 24, 10, true);
    OnShow = [this](ui::Component&) {
        Grupo.MostraBotoes();
        Mostra();
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) { Tecla(k); };
}

// Turns a key code into the character TGrupoTeclas expects. Digits and letters have key codes
// equal to their ASCII capitals, so they pass unchanged; 0xBC is the comma key. A key with no
// mapping leaves k as it was, while a mapped one is consumed, redrawn and may close the window.
void TfrmGrupoTeclas::Tecla(ui::Word& k) {
    {
        char c = 0;
        if (k >= '0' && k <= '9') c = static_cast<char>(k);
        else if (k >= 'A' && k <= 'Z') c = static_cast<char>(k);
        else if (k == ui::VK_ESCAPE) c = 27;
        else if (k == ui::VK_RETURN) c = '\r';
        else if (k == ui::VK_BACK) c = '\b';
        else if (k == 0xBC) c = ',';
        if (!c) return;
        k = 0;
        const auto r = Grupo.Tecla_(c);
        Mostra();
        if (r == TGrupoTeclas::Resultado::OK) SetModalResult(ui::mrOk);
        if (r == TGrupoTeclas::Resultado::Cancel) SetModalResult(ui::mrCancel);
    }
}

void TfrmGrupoTeclas::Mostra() {
    SetCaption(Grupo.Caption);
    lblStatus->SetCaption(Grupo.Status);
    for (int i = 0; i < 10; ++i) {
        const auto& s = Grupo.Slots[i];
        Slots[i]->SetVisible(s.visivel);
        // In a group without quantities nothing follows the description. The slot being edited
        // shows the raw digits with a cursor mark, such as "12_", and the others their stored
        // quantity with three decimals.
        const std::string qtd = Grupo.SemQuantidade()       ? ""
                                : Grupo.SlotEmEdicao == i ? "   " + Grupo.QuantidadeDigitada + "_"
                                                          : "   " + sys::FormatFloat(",0.000", s.quantidade);
        Slots[i]->SetCaption(std::to_string(i) + " - [" + (s.marcado ? "X" : " ") + "] " + s.descricao + qtd);
    }
}

// ---- item cancellation ----

TFrmCancelaItem::TFrmCancelaItem(ui::Component* owner, TVendasCaixa& venda) : TForm(owner), venda_(venda) {
    controles::Janela(*this, "FrmCancelaItem", "Cancelamento de Item", 300, 100);
    Rotulo(this, "LblItem", "Item >>>", 16, 20, 90, 24, 12, true);
    EdtItem = Novo<common::TEdit>(this, "EdtItem", 110, 18, 80, 28);
    EdtItem->SetMaxLength(3);
    Rotulo(this, "LblStatus", "ESC p/Sair", 16, 70, 200, 20);
    // Setting the character to zero drops it. Backspace and Enter are let through with the digits.
    EdtItem->OnKeyPress = [](ui::Component&, char32_t& c) {
        if (!(c >= U'0' && c <= U'9') && c != U'\b' && c != U'\r') c = 0;
    };
    OnShow = [this](ui::Component&) {
        EdtItem->Clear();
        EdtItem->SetFocus();
    };
    // Left with Esc or after a refusal, the screen no longer says "CANCELANDO ITEM".
    OnClose = [this](ui::Component&, ui::CloseAction&) { venda_.PanelNomeProduto.clear(); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
        if (k != ui::VK_RETURN) return;
        k = 0;
        Confirma();
    };
}

void TFrmCancelaItem::Confirma() {
    // No supervisor to ask refuses the cancellation.
    auto sup = Supervisor ? Supervisor : std::function<TAuthUser()>([] { return TAuthUser{}; });
    // A refused cancellation keeps the window open with the focus in the edit, so another item
    // number can be tried.
    if (venda_.CancelaItem(EdtItem->Text(), sup)) Close();
    else EdtItem->SetFocus();
}

}  // namespace pos
