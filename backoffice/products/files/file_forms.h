#pragma once
// The windows over the product files: price-table marking, deactivation
// from a date, and the exchange and data-collector files.
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <string>
#include <vector>

#include "backoffice/products/files/marking.h"

namespace backoffice::products::files {

namespace ui = platform::ui;

class TFrmMarcarProd : public common::TForm {
public:
    TFrmMarcarProd(ui::Component* owner, platform::db::Database& db);
    ~TFrmMarcarProd() override;
    ui::RadioGroup *RDGTipo, *RDGOrdem;
    ui::Button *BtnOK, *BtnSair;
    ui::DBGrid* DBGrid1;
    ui::StatusBar* StatusBar1;

    void BtnOKClick();
    void DBGrid1DblClick();  // also Enter in the grid
    int CodigoAtual() const;

private:
    platform::db::Database& db_;
    std::vector<MarkRow> linhas_;
    platform::db::MemDataSet dados_;
    ui::DataSource* ds_;
};

class TFrmDesativarProdutos : public common::TForm {
public:
    TFrmDesativarProdutos(ui::Component* owner, platform::db::Database& db);
    ui::DateTimePicker* EdtData;
    ui::CheckBox* CheckEstoque;  // shown; the procedure takes only the date
    ui::Button *BtnOK, *BtnSair;
    ui::StatusBar* SB;
    void BtnOKClick();

private:
    platform::db::Database& db_;
};

// The exchange file and the collector price file are settings of the
// station (dovuzazodav.ini, "configuracaolocal"), mapped below the data root.
std::string ArquivoExportacao();
std::string ArquivoColetor();

class TFrmExpImpProduto : public common::TForm {
public:
    TFrmExpImpProduto(ui::Component* owner, platform::db::Database& db);
    ui::PageControl* Pages;
    ui::RadioGroup* RDG;
    common::TEdit* Arquivo;
    ui::GroupBox* GBTabela;
    common::TEdit* EdtCod;
    ui::Button *BtnOK, *BtnSair, *Button1, *BtnColetados, *BtnImprimir;
    // The company the report names (the main window's status bar).
    std::string NomeEmpresa;
    ui::ProgressBar* PB;

    void BtnOKClick();
    void Button1Click();      // the collector price file
    void BtnColetadosClick(); // the counts read back
    void BtnImprimirClick();  // the counted products, previewed

private:
    // The bar follows a long run, the window kept painting.
    void Progresso(int pos, int total);
    platform::db::Database& db_;
};

}  // namespace backoffice::products::files
