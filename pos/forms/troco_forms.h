#pragma once
// Cash at the closing: the change, the split payment and other currencies.
#include "pos/checkout/fechamento.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos::fechamento {

// The change window: the change and its notes and coins.
// F10 shows the change in the other currencies of the checkout (`fechamento`).
class TfrmTroco : public common::TForm {
public:
    TfrmTroco(platform::ui::Component* owner, double troco, checkout::TFechaVenda* fechamento = nullptr);
    platform::ui::Label* Mostra;
    platform::ui::Memo* Notas;
    // "Outras Moedas": one line per currency, as in the currency payment.
    std::vector<platform::ui::Label*> lblDescMoeda, lblValorMoeda;
    void OutrasMoedas();
    static void Mostrar(platform::ui::Component* owner, double troco, checkout::TFechaVenda* fechamento = nullptr);

private:
    double troco_;
    checkout::TFechaVenda* fv_;
    std::vector<checkout::TFechaVenda::TMoeda> moedas_;
};

// Split payment (F8): each person pays cash in turn.
class TfrmDivide : public common::TForm {
public:
    TfrmDivide(platform::ui::Component* owner, checkout::TFechaVenda& fechamento, Currency total);
    checkout::TDivisao Divisao;
    platform::ui::Edit* edtNumPessoas;
    platform::ui::CurrencyEdit *edtTotal, *edtRecebido;
    platform::ui::Label* lblPessoa;
    void Pessoas();
    void Recebe();
    // F3: the number of people asked again, until someone paid ("Iniciou Pagamentos").
    void Reinicia();

private:
    checkout::TFechaVenda& fv_;
    Currency total_;
};

// Payment in another currency (F10).
class TfrmMoedas : public common::TForm {
public:
    TfrmMoedas(platform::ui::Component* owner, checkout::TFechaVenda& fechamento);
    platform::ui::ComboBox* cbbMoedas;
    platform::ui::CurrencyEdit* edtValor;
    platform::ui::Label* lblFalta;
    // One line per currency: its name and the amount still to pay in it
    // ("lblDescMoeda" / "lblValorMoeda" + the name's letters and digits).
    std::vector<platform::ui::Label*> lblDescMoeda, lblValorMoeda;
    void Atualiza();
    void Paga();

private:
    checkout::TFechaVenda& fv_;
    std::vector<checkout::TFechaVenda::TMoeda> moedas_;
};

}  // namespace pos::fechamento
