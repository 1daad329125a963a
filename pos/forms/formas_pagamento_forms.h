#pragma once
// The price tables by payment form and the payment-means report.
#include "pos/checkout/consultas.h"
#include "pos/core/impressora.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos::fechamento {

// The price-table choice and the payment-means report.
class TFrmFormasPagamento : public common::TForm {
public:
    TFrmFormasPagamento(platform::ui::Component* owner, ContextoJanelas& dm);
    std::vector<checkout::TFormaTabela> Formas;
    platform::ui::StringGrid* Grid;
    // Enter on a row: true when the customer window must follow.
    bool Escolhe(int linha);

private:
    ContextoJanelas& dm_;
};

class TFrmMeiosPagamento : public common::TForm {
public:
    TFrmMeiosPagamento(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf);
    platform::ui::DateTimePicker *EdtInicio, *EdtFim;
    bool Ok();

private:
    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
};

}  // namespace pos::fechamento
