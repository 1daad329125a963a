#pragma once
// The checkout window: the payment grid and the running totals over the
// plain classes of pos/checkout.
#include "pos/checkout/pagamento.h"

#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <vector>

namespace pos::fechamento {

using platform::sys::Currency;

class TFrmFechaVenda : public common::TForm {
public:
    explicit TFrmFechaVenda(platform::ui::Component* owner = nullptr);
    platform::ui::StringGrid* DBGridFormas;
    platform::ui::CurrencyEdit *edtTotVenda, *edtPago, *EdtTroco, *EdtTotal;

    // Fills the grid with the forms the customer's credit kind allows.
    void FormasPagamento(const std::vector<checkout::TFormaGrade>& formas, const std::string& tipoCredito,
                         Currency devido, Currency pago);
    // Reads the typed values and recomputes the totals.
    void CalcTrocoTemp();
    const std::vector<checkout::TFormaGrade>& Grade() const { return grade_; }

private:
    std::vector<checkout::TFormaGrade> grade_;
    Currency devido_;
};

}  // namespace pos::fechamento
