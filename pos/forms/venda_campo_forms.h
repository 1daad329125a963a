#pragma once
// The sale's one-field dialogs: the item's IMEI and the paper invoice's number.
#include "pos/sale/balanca.h"
#include "pos/sale/documentos_venda.h"
#include "pos/sale/vendas_caixa.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>

namespace pos {

// "Informe o IMEI": the IMEI of the item being sold.
class TfrmIMEI : public common::TForm {
public:
    explicit TfrmIMEI(platform::ui::Component* owner);
    common::TEdit *Campo, *edtImei;
    platform::ui::Button *BtnOk, *BtnCancelar;
    // OK with the edit filled: the IMEI typed.
    std::string IMEI;
    void Confirma();
    void Cancela() { SetModalResult(platform::ui::mrCancel); }
};

// "Notas Fiscal Manual": the number of a paper invoice issued with the sale.
class TfrmNotaFiscalComcomitante : public common::TForm {
public:
    explicit TfrmNotaFiscalComcomitante(platform::ui::Component* owner);
    common::TEdit *Campo, *edtNumNota;
    platform::ui::Button *BtnOk, *BtnCancelar;
    int NumeroNF = 0;
    void Confirma();
    void Cancela();
};

}  // namespace pos
