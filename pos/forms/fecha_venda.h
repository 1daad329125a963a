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
    TFrmFechaVenda(platform::ui::Component* owner, TDM& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal);

    checkout::TFechaVenda Fechamento;
    platform::ui::StringGrid* DBGridFormas;
    platform::ui::CurrencyEdit *edtTotVenda, *edtPago, *EdtTroco, *EdtTotal;
    platform::ui::CurrencyEdit *EdtPercentualDesconto, *EdtValorDesconto;
    platform::ui::Label *lblVale, *lblTEF;  // the exchange voucher; the card-payment messages
    platform::ui::Button* BtnOk;

    // The checkout's state on the controls.
    void Atualiza();
    // The values typed in the grid into the checkout (a negative or unreadable
    // value is refused and the old value shown again).
    void LeGrade();
    void BtnOkClick();
    void FormKeyDown(platform::ui::Word& key, platform::ui::ShiftState shift);
};

// F3/F5 of the sale screen: the checkout of the open sale, modal. `rapida`
// asks for the quick sale. `tagVendas` is the sale screen's Tag.
void AbreFechaVenda(platform::ui::Component* owner, TDM& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal,
                    TVendasCaixa& vendas, bool rapida, int tagVendas);

}  // namespace pos::fechamento
