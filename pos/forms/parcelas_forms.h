#pragma once
// The sale's instalments: the customer with his credit and the receivables,
// and one receivable edited.
#include "pos/checkout/cliente.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos::fechamento {

// Tag 1: the instalments of the checkout; Tag 10: those of a PED sale.
class TFrmDadosCliente : public common::TForm {
public:
    TFrmDadosCliente(platform::ui::Component* owner, ContextoJanelas& dm);
    checkout::TDadosCliente Dados;
    platform::ui::Edit *EdtCodTPV, *EdtNomeTPV, *EdtCodCli, *EdtNomeCli, *EdtAutorizado;
    platform::ui::CurrencyEdit *EdtLimite, *EdtDev, *EdtSaldo;
    platform::ui::Label* LCredito;
    platform::ui::StringGrid* GridParcelas;
    platform::ui::Button *BtnOk, *BtnCancelar, *BtnSair, *BtnAlterar, *BtnExclui;
    // With the closing screens off it confirms on its own, unless a release is needed.
    platform::ui::Timer* tmrFechar;
    void Mostra();
    // Tag 0 (the sale screen's F11 and a credit price table): the customer
    // alone, without the instalments, its height scaled to the screen.
    void SemParcelas();
    // Tag 1 (the checkout's instalments): the whole form, centred, its height scaled.
    void ComParcelas();
    // A sale beyond the customer's credit released by a supervisor, asked
    // over this form with the customer's balance.
    void LiberacaoComSaldo();
    // `altura` pixels by the screen's factors (PW, PH).
    static int AlturaNaTela(int altura);
    // Tag 10: the instalments of `valor` for PED sale `codVenda` under its
    // sale type, "&Alterar" and "&Exclui" open; centred on the desktop, its
    // height scaled to the screen.
    void MostraVendaPED(int codVenda, int codTipoVenda, Currency valor);
    bool Ok();
    void Cancela();
    // The grid from the sale's receivables; `Grade` holds its rows.
    void CarregaParcelas();
    std::vector<checkout::TParcelaReceber> Grade;
    // The receivable of the grid's selected row (none before the first).
    const checkout::TParcelaReceber* ParcelaSelecionada() const;
    bool Confirmado = false;

private:
    void MostraCredito();
    ContextoJanelas& dm_;
    std::unique_ptr<common::CampoCodigo> campoTpv_, campoCli_;
};

// Edits one receivable of the instalment grid; freed on close.
class TFrmAlteraParcela : public common::TForm {
public:
    TFrmAlteraParcela(platform::ui::Component* owner, ContextoJanelas& dm, checkout::TDadosCliente& dados,
                      const checkout::TParcelaReceber& parcela);
    platform::ui::MaskEdit *EdtEmissao, *EdtVencimento;
    platform::ui::CurrencyEdit* EdtValor;
    platform::ui::Button *BtnOk, *BtnSair;
    // "&Ok": true when saved (the window then closes).
    bool Ok();

private:
    ContextoJanelas& dm_;
    checkout::TDadosCliente& dados_;
    int codCtr_, sequencia_;
};

}  // namespace pos::fechamento
