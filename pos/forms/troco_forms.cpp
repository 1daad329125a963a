/*
 * Shows change broken down into notes and coins, splits a total among several people and takes
 * payment in other currencies. The split and currency windows book payments on the caller's
 * TFechaVenda, which must outlive them; the change window only reads currencies from it and
 * accepts a null pointer. Each accepted share is booked as cash, and any change due opens the
 * change window on top. LinhasMoedas builds the label pairs for two of the windows, and their
 * order matches moedas_, so one index serves both.
 */
#include "pos/forms/troco_forms.h"

#include "pos/forms/fechamento_comum.h"

namespace pos::fechamento {

using namespace comum;

// --- change, split payment, other currencies --------------------------------

namespace {

// One line per currency from `y` down, named "lblDescMoeda" / "lblValorMoeda" + the
// name's letters and digits; the y below the last line.
int LinhasMoedas(ui::Form* f, const std::vector<checkout::TFechaVenda::TMoeda>& moedas, int y,
                 std::vector<ui::Label*>& desc, std::vector<ui::Label*>& valor) {
    for (const auto& m : moedas) {
        // Only letters and digits go into the component name: "DOLAR (US)" gives
        // "lblDescMoedaDOLARUS". The cast matters because isalnum is undefined for negative char
        // values.
        std::string nome;
        for (char c : m.DESCRICAO)
            if (std::isalnum(static_cast<unsigned char>(c))) nome += c;
        auto* d = Rotulo(f, m.DESCRICAO, 12, y, 200);
        d->SetName("lblDescMoeda" + nome);
        auto* v = Rotulo(f, "", 220, y, 128);
        v->SetName("lblValorMoeda" + nome);
        v->SetAlignment(ui::Alignment::RightJustify);
        desc.push_back(d);
        valor.push_back(v);
        y += 22;
    }
    // Two currencies starting at 354 return 398, from which the callers work out the window
    // height.
    return y;
}

}  // namespace

TfrmTroco::TfrmTroco(ui::Component* owner, double troco, checkout::TFechaVenda* fechamento)
    : TForm(owner), troco_(troco), fv_(fechamento) {
    SetName("frmTroco");
    SetCaption("Troco");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 330);
    Mostra = Cria<ui::Label>(this, this, "Mostra", 12, 10, 336, 40);
    Mostra->SetCaption("R$ " + sys::FormatFloat("###,##0.00", troco));
    Notas = Cria<ui::Memo>(this, this, "Notas", 12, 56, 336, 230);
    Notas->SetReadOnly(true);
    checkout::TCalculaTroco ct;
    ct.CalcularTroco(troco);
    std::string texto;
    // One line per kind of note or coin: QUANT 2 with TIPO "N" reads "X 2  R$ " and the value; for
    // any other TIPO the value is followed by "centavo(s)".
    for (const auto& l : ct.DBtroco)
        texto += "X " + std::to_string(l.QUANT) + "  " +
                 (l.TIPO == "N" ? "R$ " + std::to_string(l.VALOR) : std::to_string(l.VALOR) + " centavo(s)") + "\n";
    Notas->SetText(texto);
    Rotulo(this, "( ALT + M ) Menu Fiscal", 12, 296, 336);
    TeclasDeNavegacao(false, true);
    // Keeps the handler already in place and calls it first, since the assignment would otherwise
    // discard it. This must therefore stay after TeclasDeNavegacao.
    OnKeyDown = [this, esc = OnKeyDown](ui::Component& c, ui::Word& k, ui::ShiftState s) {
        if (esc) esc(c, k, s);
        if (k != ui::VK_F10) return;
        k = 0;
        OutrasMoedas();
    };
    ComMenuFiscalAltM(*this);
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) Close();
    };
    Criado();
}

void TfrmTroco::OutrasMoedas() {
    if (!fv_) return;
    // Empty labels mean the list was not built yet. A second F10 skips this part, so no label is
    // created twice and the window does not grow again.
    if (lblValorMoeda.empty()) {
        moedas_ = fv_->Moedas();
        if (moedas_.empty()) return;
        // 330 is the window's original height, so the list starts just below the old edge. With
        // two currencies the height becomes 398 + 12 = 410.
        Rotulo(this, "Outras Moedas", 12, 330, 336)->SetName("lblOutrasMoedas");
        SetClientSize(ClientWidth(), LinhasMoedas(this, moedas_, 354, lblDescMoeda, lblValorMoeda) + 12);
    }
    const Currency troco = Currency::FromDouble(troco_);
    for (std::size_t k = 0; k < moedas_.size(); ++k)
        lblValorMoeda[k]->SetCaption(
            sys::FormatCurr("0.00", checkout::ConverteParaMoeda(troco, moedas_[k].FATOR, moedas_[k].COTACAO)));
}

void TfrmTroco::Mostrar(ui::Component* owner, double troco, checkout::TFechaVenda* fechamento) {
    TfrmTroco t(owner, troco, fechamento);
    t.ShowModal();
}

TfrmDivide::TfrmDivide(ui::Component* owner, checkout::TFechaVenda& fechamento, Currency total)
    : TForm(owner), fv_(fechamento), total_(total) {
    SetName("frmDivide");
    SetCaption("Divide Pagamentos");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(340, 170);
    Rotulo(this, "Pessoas:", 12, 14);
    edtNumPessoas = Cria<ui::Edit>(this, this, "edtNumPessoas", 150, 12, 80);
    common::SoDigitos(*edtNumPessoas);
    edtNumPessoas->SetText("1");
    Rotulo(this, "Total por pessoa:", 12, 46, 130);
    edtTotal = Cria<ui::CurrencyEdit>(this, this, "edtTotal", 150, 44, 170);
    edtTotal->SetReadOnly(true);
    edtTotal->SetValue(total.ToDouble());
    lblPessoa = Rotulo(this, "Pessoa 1", 12, 78);
    edtRecebido = Cria<ui::CurrencyEdit>(this, this, "edtRecebido", 150, 76, 170);
    // Stays disabled until Pessoas has accepted a number of people, so no payment can be typed
    // before the split exists.
    edtRecebido->SetEnabled(false);
    edtNumPessoas->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) Pessoas();
    };
    edtRecebido->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) Recebe();
    };
    TeclasDeNavegacao(false, true);
    // This assignment does not call an earlier form handler, so Esc is handled here too.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
        if (k == ui::VK_F3) {
            k = 0;
            Reinicia();
        }
    };
    Criado();
}

void TfrmDivide::Reinicia() {
    // Once someone paid, the split stands.
    if (Divisao.NumPag() > 0) {
        common::MensagemDialogo("Iniciou Pagamentos", "Divisão", "INFO");
        return;
    }
    // Only the fields go back to their starting state; the split itself is started anew by the
    // next Inicia, when Enter confirms a number.
    edtNumPessoas->SetEnabled(true);
    edtNumPessoas->SetText("1");
    edtNumPessoas->SetFocus();
    edtNumPessoas->SelectAll();
    edtTotal->SetValue(total_.ToDouble());
    edtRecebido->SetEnabled(false);
}

void TfrmDivide::Pessoas() {
    // A number that Inicia refuses puts the field back to 1 and leaves it open for typing.
    if (!Divisao.Inicia(total_, Numero(edtNumPessoas))) {
        edtNumPessoas->SetText("1");
        return;
    }
    // Locked from here on; F3 opens it again as long as nobody has paid.
    edtNumPessoas->SetEnabled(false);
    edtTotal->SetValue(Divisao.TotalPessoa().ToDouble());
    edtRecebido->SetEnabled(true);
    edtRecebido->SetValue(0);
    edtRecebido->SetFocus();
}

void TfrmDivide::Recebe() {
    const Currency recebido = Currency::FromDouble(edtRecebido->Value());
    const auto r = Divisao.Recebe(recebido);
    // A refused amount stays in the field and nothing is booked.
    if (!r.Aceito) {
        common::MensagemDialogo(r.Mensagem, "Divisão", "INFO");
        return;
    }
    // The full amount handed over is booked, not the share: for 30.00 received on a share of
    // 25.00, this passes 30.00.
    fv_.PagaEmDinheiro(recebido);
    if (r.Troco > Currency()) TfrmTroco::Mostrar(this, r.Troco.ToDouble(), &fv_);
    edtRecebido->SetValue(0);
    // NumPag already includes the payment just accepted, so after the first one the label reads
    // "Pessoa 2".
    lblPessoa->SetCaption("Pessoa " + std::to_string(Divisao.NumPag() + 1));
    if (Divisao.Terminou()) Close();
    else if (!Divisao.Terminou()) edtTotal->SetValue(Divisao.TotalPessoa().ToDouble());
}

TfrmMoedas::TfrmMoedas(ui::Component* owner, checkout::TFechaVenda& fechamento) : TForm(owner), fv_(fechamento) {
    SetName("pnlMoedas");
    SetCaption("Selecione a Moeda de Pagamento");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 170);
    cbbMoedas = Cria<ui::ComboBox>(this, this, "cbbMoedas", 12, 12, 336);
    cbbMoedas->SetStyle(ui::ComboStyle::DropDownList);
    lblFalta = Rotulo(this, "", 12, 44, 336);
    edtValor = Cria<ui::CurrencyEdit>(this, this, "edtValor", 12, 76, 200);
    auto* paga = Cria<ui::Button>(this, this, "btnPagamentoMoedas", 220, 74, 128, 28);
    paga->SetCaption("Efetua Pagamento");
    paga->OnClick = [this](ui::Component&) { Paga(); };
    moedas_ = fv_.Moedas();
    // Added in the order of moedas_, so the combo's index can be used directly on that list.
    for (const auto& m : moedas_) cbbMoedas->Items().Add(m.DESCRICAO);
    // Replaces the provisional height: two currencies give 112 + 44 + 12 = 168.
    SetClientSize(360, LinhasMoedas(this, moedas_, 112, lblDescMoeda, lblValorMoeda) + 12);
    cbbMoedas->OnChange = [this](ui::Component&) { Atualiza(); };
    cbbMoedas->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        const int i = cbbMoedas->ItemIndex();
        // Enter on a currency proposes the whole amount still missing, converted to it; without a
        // selection nothing happens.
        if (k == ui::VK_RETURN && i >= 0)
            edtValor->SetValue(fv_.FaltaEmMoeda(moedas_[static_cast<std::size_t>(i)]).ToDouble());
    };
    // As in the checkout: Enter moves on, and on "Efetua Pagamento" pays.
    TeclasDeNavegacao(true, true, true);
    OnShow = [this](ui::Component&) {
        if (!moedas_.empty()) cbbMoedas->SetItemIndex(0);
        edtValor->SetValue(0);
        // Called directly, so the first display does not depend on OnChange firing for a selection
        // made in code.
        Atualiza();
        cbbMoedas->SetFocus();
    };
    Criado();
}

void TfrmMoedas::Atualiza() {
    // Every currency's line is refreshed, even with none selected; the prefix and lblFalta below
    // need a selection.
    for (std::size_t k = 0; k < moedas_.size(); ++k)
        lblValorMoeda[k]->SetCaption(sys::FormatCurr("0.00", fv_.FaltaEmMoeda(moedas_[k])));
    const int i = cbbMoedas->ItemIndex();
    if (i < 0) return;
    const auto& m = moedas_[static_cast<std::size_t>(i)];
    // The first three characters serve as the prefix: "EURO" shows as "EUR ".
    edtValor->SetDisplayPrefix(util::Copy(m.DESCRICAO, 1, 3) + " ");
    lblFalta->SetCaption(m.DESCRICAO + ": " + sys::FormatCurr("0.00", fv_.FaltaEmMoeda(m)));
}

void TfrmMoedas::Paga() {
    const int i = cbbMoedas->ItemIndex();
    if (i < 0) return;
    fv_.PagaEmMoeda(moedas_[static_cast<std::size_t>(i)], Currency::FromDouble(edtValor->Value()));
    edtValor->SetValue(0);
    // The payment lowers what is missing, so all the amounts are read again. The window stays open
    // for a further payment, perhaps in another currency.
    Atualiza();
}

}  // namespace pos::fechamento
