#pragma once
// The sales-import form (TFrmConsVendasCF), shown modally by the NF-e
// manager's "Copiar NFCe Espelho" over an invoice form it created without
// showing. True when "Gerar NF-e" filled that form (the manager's
// vCopiaNfce); false when it was left with "Cancelar".
#include "nfeprogram/cons_vendas_cf.h"
#include "nfeprogram/dm.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nfeprogram {

class TFrmNotaFiscal;

bool ImportaVendasCF(TDM& dm, TFrmNotaFiscal& nota);

struct ContextoConsVendasCF {
    int codEmp = 1;
    int codUsu = 0;  // whose companies "Todas as Empresas" lists
    // The program's forms by class, modally: the customer consult (Tag 51 for
    // the invoice customer, 52 for the search's) and the register (Tag 0).
    std::function<void(const std::string& classe, int tag)> abreForm;
    // The search kind's index at closing ([PosicaoCombobox] FrmConsVendas.ComboCons).
    std::function<void(int indice)> gravaPosicao;
};

// "Consulta de Vendas": the point-of-sale sales to tick, the invoice
// customer, "Gerar NF-e" into the invoice form `nota`, a sale's items and
// the coupon's second copy. The SQL is cons_vendas_cf.h's.
class TFrmConsVendasCF : public common::TForm {
public:
    TFrmConsVendasCF(platform::ui::Component* owner, platform::db::Database& db, ContextoConsVendasCF ctx,
                     TFrmNotaFiscal& nota);
    ~TFrmConsVendasCF() override;

    // The manager's vCopiaNfce: true once "Gerar NF-e" filled the invoice form.
    bool vCopiaNfce = false;
    // `QConsVendasM`: the sales found, with their ticks, as the grid shows them.
    std::vector<VendaConsCF> QConsVendasM;

    common::TComboBox* ComboCons;
    platform::ui::GroupBox *GB3, *GrpPeriodo, *GrpCliente;
    common::TEdit *EdtCodigo, *EdtCodCli, *EdtNomeCli, *EdtCliFor, *EdtNomeCliFor;
    platform::ui::Button *BtnConsCli, *BtnConsCliFor, *BtnAddCliFor;
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    platform::ui::CheckBox* CheckEmp;
    platform::ui::Button *BtnOK, *BtnLocalizar, *BtnItens, *BtnSegundaVia, *BtnSair;
    platform::ui::DBGrid* DBGrid1;
    platform::ui::Label *LblConsignadas, *LblImportadas;

    void FormShow();
    void ComboConsChange();
    void BtnOKClick();
    // A click or double click on a row: its tick.
    void DBGrid1CellClick();
    void BtnLocalizarClick();
    void BtnItensClick();
    void BtnSegundaViaClick();
    void BtnSairClick();
    // The row under the grid's cursor (from 0; -1 when none).
    int Atual() const;

private:
    void Preenche();
    void Aviso(const std::string& texto);

    platform::db::Database& db_;
    ContextoConsVendasCF ctx_;
    TFrmNotaFiscal& nota_;
    platform::db::MemDataSet mem_;
    platform::ui::DataSource* ds_ = nullptr;
    std::unique_ptr<common::CampoCodigo> clienteBusca_, clienteNota_;
};

}  // namespace nfeprogram
