#pragma once
// The settlement dialog TFrmRecebimento and the pending instalment
// TFrmParcelaPendente of the receipt screen.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/receber.h"

#include <common/interposer.h>

#include <vector>

namespace backoffice::finance {

class TFrmParcelaPendente : public common::TForm {
public:
    explicit TFrmParcelaPendente(ui::Component* owner);
    common::TMaskEdit *EdtEmissao, *EdtVenc;
    common::TCurrencyEdit* EdtValor;
    ui::Button *BtnOk, *BtnCancelar;
    void BtnOkClick();
    bool DataExit(common::TMaskEdit& e);
    TDateTime Emissao() const;
    TDateTime Vencimento() const;
};

class TFrmRecebimento : public common::TForm {
public:
    // `pedido` holds the selected rows; the totals are shown from them.
    TFrmRecebimento(ui::Component* owner, Recebimento& servico, PedidoBaixa pedido, const ParametrosRecebimento& p);

    common::TCurrencyEdit *EdtTotalBruto, *EdtDevol, *EdtAcres, *EdtDesc, *EdtTotalLiq, *EdtValorRec;
    common::TMaskEdit* EdtData;
    common::TComboBox* ComboForma;
    ui::Button *BtnOk, *BtnCancelar;

    void FormShow();
    void RecalculaLiquido();  // leaving "Acréscimo" or "Desconto"
    void BtnOkClick();
    const ResultadoBaixa& Resultado() const { return resultado_; }

private:
    Recebimento& servico_;
    PedidoBaixa pedido_;
    ParametrosRecebimento parametros_;
    std::vector<FormaRecebimento> formas_;
    ResultadoBaixa resultado_;
    Currency juros_;
};

}  // namespace backoffice::finance
