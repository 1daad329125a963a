#pragma once
// TFrmConsEntrada, the purchase consult (by code, dates, supplier or
// number, with the total of what was found), and TFrmItensEntradas, one
// entry's header and items.
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>

namespace backoffice::purchases {

namespace ui = platform::ui;

// On the lookup base with its own layout; the search kind is remembered as
// the base keeps it.
class TFrmConsEntrada : public common::TFrmConsNovo {
public:
    // `abreEntrada` shows the chosen entry in the purchase entry form.
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmConsEntrada(ui::Component* owner, platform::db::Database& db, int codEmp,
                    std::function<void(int codEnt)> abreEntrada, std::function<void(int codEnt)> abreItens,
                    int codUsu = 0);
    ~TFrmConsEntrada() override;

    ui::GroupBox *GrpPeriodo, *GrpSegundo;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::TEdit *EdtCodFor, *EdtNomeFor, *EdtTotal;
    ui::CheckBox* CheckEmp;
    ui::Button*& BtnOk = BtnOK;
    ui::Button *BtnItens, *BtnConsFor;
    ui::DBGrid*& DBGrid1 = DBGrid;
    // The supplier lookup that F2 and the button beside the code open (Tag 7),
    // as the program opens it; its row comes back into code and name.
    void ConsultaFornecedorPor(std::function<void()> abre);

    void FormShow() override;
    void ComboConsChange();
    void BtnOkClick();
    void BtnLocalizarClick();
    void EdtCodForExit();
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
    std::function<void(int)> abreEntrada_, abreItens_;
    platform::db::Query q_;
    std::unique_ptr<common::CampoCodigo> campoFor_;
};

class TFrmItensEntradas : public common::TForm {
public:
    TFrmItensEntradas(ui::Component* owner, platform::db::Database& db);
    ~TFrmItensEntradas() override;
    common::TEdit *EdtCodigo, *EdtEmissao, *EdtEntrada, *EdtNumNF, *EdtCodFor, *EdtNomeFor, *EdtTotal;
    ui::DBGrid* DBGrid1;
    ui::StatusBar* StatusBar1;
    void Mostra(int codEnt);
    platform::db::Query& Itens() { return *itens_; }

private:
    platform::db::Database& db_;
    std::unique_ptr<platform::db::Transaction> t_;
    std::unique_ptr<platform::db::Query> itens_;
};

}  // namespace backoffice::purchases
