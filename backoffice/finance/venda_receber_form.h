#pragma once
// The sale behind an instalment: TFrmDadosVenda and TFrmContasRecItens.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/receber.h"

#include <common/interposer.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>

#include <string>

namespace backoffice::finance {

// "Dados ref. Venda": who was authorised to buy, the sale's discount and addition.
class TFrmDadosVenda : public common::TForm {
public:
    TFrmDadosVenda(ui::Component* owner, platform::db::Database& db, int codVenda);
    common::TEdit* EdtAutorizado;
    common::TCurrencyEdit *EdtDesconto, *EdtAcrescimo;
    ui::Button* BtnSair;
};

// "Itens da Venda": the sale's items (a cancelled one in red) and its voucher.
class TFrmContasRecItens : public common::TForm {
public:
    TFrmContasRecItens(ui::Component* owner, platform::db::Database& db, int codEmp, int codVenda);
    ~TFrmContasRecItens() override;
    ui::DBGrid* DBGrid1;
    ui::Button *BtnComprovante, *BtnSair;
    void BtnComprovanteClick();
    platform::db::Query& Itens() { return q_; }
    // The voucher's text as the preview shows it (after "&Comprovante").
    const std::string& Previa() const { return previa_; }

private:
    platform::db::Database& db_;
    int codEmp_, codVenda_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    std::string previa_;
};

}  // namespace backoffice::finance
