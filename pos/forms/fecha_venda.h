#pragma once
// The checkout window over pos/checkout's TFechaVenda: the payment grid,
// the discount edits and the totals; the keys of the checkout.
#include "pos/checkout/fechamento.h"
#include "pos/sale/vendas_caixa.h"

#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos::fechamento {

using platform::sys::Currency;

class TFrmFechaVenda : public common::TForm {
public:
    TFrmFechaVenda(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal);
    ~TFrmFechaVenda() override;

    checkout::TFechaVenda Fechamento;
    platform::ui::StringGrid* DBGridFormas;
    // The value column's editor: it lies over the current row's value and
    // takes what the cashier types (Enter and the arrows post it and move).
    platform::ui::CurrencyEdit* EdtValorForma;
    platform::ui::CurrencyEdit *edtTotVenda, *edtPago, *EdtTroco, *EdtTotal;
    platform::ui::CurrencyEdit *EdtPercentualDesconto, *EdtValorDesconto;
    platform::ui::Label *lblVale, *lblTEF;  // the exchange voucher; the card-payment messages
    platform::ui::Label* lblAguardeTEF;      // the wait for a file-exchange payment program
    platform::ui::Button* BtnOk;
    // "Cancelar": shown while the payment program's answer is awaited; asks to interrupt the wait.
    platform::ui::Button* bCancelarResp;

    // The checkout's state on the controls.
    void Atualiza();
    // The values typed in the grid into the checkout (a negative or unreadable
    // value is refused and the old value shown again).
    void LeGrade();
    // The editor on row `linha` (first row when out of range), focused, its
    // value selected so typing replaces it.
    void EntraGrade(int linha);
    // The editor's value into its row; false when it was refused.
    bool PostaEditor();
    int LinhaEditor() const { return linhaEditor_; }
    void BtnOkClick();
    void FormKeyDown(platform::ui::Word& key, platform::ui::ShiftState shift);

private:
    void PoeEditor(int linha);
    void TeclaEditor(platform::ui::Word& key, platform::ui::ShiftState shift);
    ContextoJanelas& dm_;
    int linhaEditor_ = -1;
    // The editor's text as it was put there: only a text the cashier changed
    // is posted (the grid may have changed under it since).
    std::string textoEditor_;
    bool movendo_ = false;
    // The editor's amount is being posted: the refusal's message takes the focus, and the
    // editor's exit must not post (and refuse) it again.
    bool postando_ = false;
};

// F3/F5 of the sale screen: the checkout of the open sale, modal. `rapida`
// asks for the quick sale. `tagVendas` is the sale screen's Tag.
void AbreFechaVenda(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal,
                    TVendasCaixa& vendas, bool rapida, int tagVendas);

}  // namespace pos::fechamento
