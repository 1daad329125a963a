#pragma once
// The minibar restocking form TfrmReabastecimento ("Reabastecimento do
// Frigobar") of the back office's minibar report and of the point of sale's
// hotel mode, and the room number field both programs' minibar forms use.
#include "common/campo_codigo.h"
#include "common/frigobar.h"
#include "common/interposer.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/menus.h>

#include <functional>
#include <memory>

namespace common {

// The room number field: the room's type beside it; empty or "0" clears both;
// a number with no room says so and keeps the focus. With `consulta`, F2 or
// `botao` opens that room lookup (Tag 1, receiver "FrmConsQuarto").
std::unique_ptr<CampoCodigo> CampoQuartoFrigobar(TAlignedit& cod, TEdit& tipo, ReabastecimentoService& s,
                                                 platform::ui::Control* botao, platform::ui::Button& sair,
                                                 std::function<platform::ui::Form*()> consulta = {});

// Frees itself on closing: made with new.
class TfrmReabastecimento : public TForm {
public:
    TfrmReabastecimento(platform::ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TfrmReabastecimento() override;

    TAlignedit* EdtQuarto;
    TEdit* EdtTipo;
    platform::ui::CheckBox* chkConsumidos;
    platform::ui::Button *BtnPesquisar, *BtnReabastecer, *BtnSair;
    platform::ui::DBGrid *DBGridQuartos, *DBGridSaldo;
    platform::ui::PopupMenu* PopupQuartos;
    platform::ui::MenuItem *MarcarTodos, *DesmarcarTodos;

    void FormShow();
    void BtnPesquisarClick();
    void BtnReabastecerClick();
    void QuartoMudou();
    platform::db::Query& Quartos() { return quartos_; }
    platform::db::Query& Saldo() { return saldo_; }

private:
    class Ligacao;
    platform::db::Database& db_;
    int codEmp_;
    ReabastecimentoService servico_;
    platform::db::Transaction tr_;
    platform::db::Query quartos_, saldo_;
    platform::ui::DataSource *dsQuartos_, *dsSaldo_;
    std::unique_ptr<CampoCodigo> quarto_;
    std::unique_ptr<Ligacao> ligacao_;
};

}  // namespace common
