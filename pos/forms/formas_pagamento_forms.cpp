/*
 * Two modal windows of the checkout. The first loads the price tables by payment form once, in its
 * constructor, and Enter on a row hands the chosen one to the checkout; a term choice opens the
 * customer's window before this one closes. The second takes a period and passes it to the
 * payment-means report. Both keep references to the caller's objects, which must outlive the
 * window.
 */
#include "pos/forms/formas_pagamento_forms.h"

#include "pos/forms/fechamento_comum.h"
#include "pos/forms/parcelas_forms.h"

namespace pos::fechamento {

using namespace comum;

TFrmFormasPagamento::TFrmFormasPagamento(ui::Component* owner, ContextoJanelas& dm) : TForm(owner), dm_(dm) {
    SetName("FrmFormasPagamento");
    SetCaption("Tabela de Preço");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(460, 340);
    Grid = Cria<ui::StringGrid>(this, this, "Grid", 12, 12, 436, 290);
    Grid->SetColCount(2);
    Grid->SetColWidths(0, 240);
    Grid->SetColWidths(1, 180);
    Rotulo(this, "Tecle ENTER para selecionar", 12, 312, 300);
    checkout::FormasTabelaPreco(dm, Formas);
    Grid->SetRowCount(static_cast<int>(Formas.size()));
    // There is no heading row: grid row i is Formas[i], and Escolhe relies on that, so the list
    // must keep its order once shown.
    for (std::size_t i = 0; i < Formas.size(); ++i) {
        Grid->SetCells(0, static_cast<int>(i), Formas[i].DESCRICAO);
        Grid->SetCells(1, static_cast<int>(i), Formas[i].CALC_TABELA);
    }
    Grid->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) Escolhe(Grid->Row());
    };
    TeclasDeNavegacao(false, true);
    Criado();
}

// With three forms, rows 0 to 2 are accepted; -1 or 3 returns false and leaves the window open, as
// does any row of an empty list. False also means a valid choice without term prices, which does
// close the window.
bool TFrmFormasPagamento::Escolhe(int linha) {
    if (linha < 0 || linha >= static_cast<int>(Formas.size())) return false;
    const bool prazo = checkout::EscolheTabelaPreco(dm_, Formas[static_cast<std::size_t>(linha)]);
    if (prazo) {
        const int tabela = dm_.TabelaPrecoPrazo;
        TFrmDadosCliente d(this, dm_);
        d.Dados.Tag = 0;
        d.SemParcelas();
        d.Mostra();
        d.ShowModal();
        // The payment form chose the term prices: the customer's window does not undo that choice.
        dm_.TabelaPrecoPrazo = tabela;
    }
    // Reached however the customer's window was closed: its modal result is not read.
    SetModalResult(ui::mrOk);
    return prazo;
}

TFrmMeiosPagamento::TFrmMeiosPagamento(ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf)
    : TForm(owner), dm_(dm), ecf_(ecf) {
    SetName("FrmMeiosPagamento");
    SetCaption("Meios de Pagamento");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 130);
    Rotulo(this, "Data inicial:", 12, 14, 100);
    EdtInicio = Cria<ui::DateTimePicker>(this, this, "EdtInicio", 120, 12, 140);
    Rotulo(this, "Data final:", 12, 46, 100);
    EdtFim = Cria<ui::DateTimePicker>(this, this, "EdtFim", 120, 44, 140);
    // Both dates start as today, so OK pressed at once asks for a single day.
    EdtInicio->SetDate(sys::Date());
    EdtFim->SetDate(sys::Date());
    auto* ok = Cria<ui::Button>(this, this, "BtnOk", 120, 84, 110, 32);
    ok->SetCaption("&OK");
    // The result is dropped and no modal result is set here, so another period can be asked for.
    ok->OnClick = [this](ui::Component&) { Ok(); };
    auto* sair = Cria<ui::Button>(this, this, "BtnSair", 238, 84, 110, 32);
    sair->SetCaption("&Sair");
    sair->SetModalResult(ui::mrCancel);
    TeclasDeNavegacao(false, true);
    Criado();
}

bool TFrmMeiosPagamento::Ok() { return checkout::ImprimeMeiosPagamento(dm_, ecf_, EdtInicio->Date(), EdtFim->Date()); }

}  // namespace pos::fechamento
