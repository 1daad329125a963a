#pragma once
// The minibar report TFrmRelFrigobar ("Relatório de Reabastecimento do
// Frigobar", menu F1), its restocking form TfrmReabastecimento
// ("Reabastecimento do Frigobar") and the room lookup TFrmConsQuarto
// ("Consulta de Quartos", Tag 1 hands the room to the report).
#include "backoffice/sales/frigobar_rel.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/menus.h>

#include <functional>
#include <memory>

namespace backoffice::sales {

namespace ui = platform::ui;

class TFrmConsQuarto : public common::TForm {
public:
    TFrmConsQuarto(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmConsQuarto() override;

    common::TEdit* EdtDescricao;
    ui::Button* BtnLocalizar;
    ui::DBGrid* DBGrid1;

    void FormShow();
    void BtnLocalizarClick();
    // Tag 1: the current room to its receiver ("FrmConsQuarto"), closing.
    void Escolhe();
    platform::db::Query& Dados() { return q_; }

private:
    int codEmp_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

class TfrmReabastecimento : public common::TForm {
public:
    TfrmReabastecimento(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TfrmReabastecimento() override;

    common::TAlignedit* EdtQuarto;
    common::TEdit* EdtTipo;
    ui::CheckBox* chkConsumidos;
    ui::Button *BtnPesquisar, *BtnReabastecer, *BtnSair;
    ui::DBGrid *DBGridQuartos, *DBGridSaldo;
    ui::PopupMenu* PopupQuartos;
    ui::MenuItem *MarcarTodos, *DesmarcarTodos;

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
    ui::DataSource *dsQuartos_, *dsSaldo_;
    std::unique_ptr<common::CampoCodigo> quarto_;
    std::unique_ptr<Ligacao> ligacao_;
};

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
