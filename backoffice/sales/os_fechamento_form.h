#pragma once
// The windows of a service order's end: the closing TfrmMMA_Fechamento
// ("Fechamento de ordem de serviço"), the change calculator TfrmMMA_TROCO
// ("Calculo do troco") and the settings TfrmMMA_ConfigT ("Configuração da
// OS"). The SQL is os_fechamento.h's.
#include "backoffice/sales/os_fechamento.h"
#include "backoffice/sales/ui.h"

#include <common/interposer.h>

#include <platform/ui/stdctrls.h>

namespace backoffice::sales {

class TfrmMMA_TROCO : public common::TForm {
public:
    TfrmMMA_TROCO(ui::Component* owner, Currency aPagar);
    ui::Label *LblValor, *LblTroco;
    common::TCurrencyEdit* EdtDinheiro;
    void EdtDinheiroEnter();  // Enter in "Dinheiro :"

private:
    Currency aPagar_;
};

class TfrmMMA_Fechamento : public common::TForm {
public:
    TfrmMMA_Fechamento(ui::Component* owner, platform::db::Database& db, ContextoOS ctx, Currency total, int codCli,
                       int codOS);
    common::TCurrencyEdit *EdtValorTotal, *EdtEntrada, *EdtRestante;
    common::TEdit *EdtParcelas, *EdtDias;
    ui::Button *BtnFinalizar, *BtnCancelarFechamento;
    bool Entregue() const { return entregue_; }

    void FormShow();
    void EdtEntradaExit();
    void BtnFinalizarClick();

private:
    PedidoFechamentoOS Pedido() const;
    platform::db::Database& db_;
    ContextoOS ctx_;
    FechamentoOSService servico_;
    Currency total_;
    int codCli_, codOS_;
    bool entregue_ = false;
};

class TfrmMMA_ConfigT : public common::TForm {
public:
    TfrmMMA_ConfigT(ui::Component* owner, platform::db::Database& db, ContextoOS ctx);
    common::TMemo *MemoEntrada, *MemoSaida;
    ui::Button *BtnSalvar, *BtnCancelar;
    void BtnSalvarClick();

private:
    FechamentoOSService servico_;
};

}  // namespace backoffice::sales
