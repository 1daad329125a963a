#pragma once
// The minibar report TFrmRelFrigobar ("Relatório de Reabastecimento do
// Frigobar", menu F1), whose "Abastecer" opens the restocking form
// (common/frigobar_form.h), and the room lookup TFrmConsQuarto
// ("Consulta de Quartos", Tag 1 hands the room to the report).
#include "backoffice/sales/frigobar_rel.h"
#include "backoffice/sales/lista_propria.h"
#include "backoffice/sales/ui.h"

#include <common/campo_codigo.h>
#include <common/frigobar_form.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/menus.h>

#include <functional>
#include <memory>

namespace backoffice::sales {

// On the lookup base: one text searched by "Localizar", no kind combo.
class TFrmConsQuarto : public common::TFrmConsNovo, private ListaPropria {
public:
    TFrmConsQuarto(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmConsQuarto() override;

    void FormShow() override;
    void BtnLocalizarClick();
    // Tag 1: the current room to its receiver ("FrmConsQuarto"), closing.
    void Escolhe();
    platform::db::Query& Dados() { return q_; }

private:
    int codEmp_;
};

// The restocking form, shared with the point of sale.
using common::TfrmReabastecimento;

class TFrmRelFrigobar : public common::TForm {
public:
    TFrmRelFrigobar(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ~TFrmRelFrigobar() override;

    common::TAlignedit* EdtQuarto;
    ui::Button* BtnConsQuarto;
    common::TEdit* EdtTipo;
    ui::CheckBox* chkConsumidos;
    ui::Button *BtnVisualizar, *BtnImprimir, *BtnAbastecer, *BtnSair;

    void Executa(reports::SaidaRelatorio saida);
    void BtnAbastecerClick();

private:
    platform::db::Database& db_;
    reports::ContextoRelatorio ctx_;
    int codEmp_;
    ReabastecimentoService servico_;
    platform::db::Query quartos_, itens_;
    std::unique_ptr<common::CampoCodigo> quarto_;
};

}  // namespace backoffice::sales
