#pragma once
// TFrmCancelaPagto ("Contas a Pagar - Cancelamento de Pagamento "): undoes
// the payment of one paid instalment of a payable, looked up by its code and
// instalment number. The NF-e program shows it with the look-up button; the
// back office opens it from the payables lookup without it, on the chosen
// row (Carrega). The database work is CancelaPagtoService's.
#include "common/cancela_pagto.h"
#include "common/interposer.h"

#include <platform/ui/stdctrls.h>

namespace common {

class TFrmCancelaPagto : public TForm {
public:
    TFrmCancelaPagto(platform::ui::Component* owner, platform::db::Database& db, bool comBusca = true,
                     std::string acesso = {});

    TEdit *EdtCod, *EdtSeq, *EdtCodEmp, *EdtCodFor, *EdtNomeFor, *EdtTipoDoc, *EdtNumDoc;
    TEdit *EdtValor, *EdtVenc, *EdtObs, *EdtDesc, *EdtAcres, *EdtValorPago, *EdtCheque;
    platform::ui::Button *BtnBuscaDados, *BtnOk, *BtnCancela;

    void FormShow();
    void BtnBuscaDadosClick();
    void BtnOkClick();
    // The fields of the paid instalment the opener chose; false when it is
    // no longer paid. Call after Show (the show clears the fields).
    bool Carrega(int codCpt, int seqCtp);

private:
    void Mostra(const PagamentoCTP& p);
    CancelaPagtoService service_;
};

}  // namespace common
