#pragma once
// TFrmFichaCliente ("Ficha do Cliente", menu C226): one customer's credit
// picture with the purchases and, on request, their instalments and items,
// the loose receivables and the cheques; TFrmConsFicha ("Consulta de
// Fichas"): the latest FICHA_CV rows for the settings window.
#include "backoffice/sales/ficha_cliente.h"
#include "backoffice/sales/ui.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>

#include <functional>
#include <memory>

namespace backoffice::sales {

// The keys of the customer consults: Enter moves to the next control, Esc runs `esc`.
void TeclasDaConsultaCliente(common::TForm& f, std::function<void()> esc);

class TFrmFichaCliente : public common::TForm {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmFichaCliente(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmFichaCliente() override;

    common::TAlignedit* EdtCodCli;
    common::TEdit* EdtNomeCli;
    ui::Button *BtnConsCli, *BtnOK, *BtnSair, *BtnPrestacoes, *BtnAvulsas, *BtnItens, *BtnCheques, *BtnCadastro;
    ui::CheckBox* CheckEmp;
    ui::Label *LblSituacao, *LblClienteDesde, *LblConsultaSPC, *LblCompras, *LblAtrasoMedio, *LblQtdCheques,
        *LblRenda, *LblPendencias, *LblLimite, *LblADepositar, *LblDevolvidos;
    ui::DBGrid *DBGridVendas, *DBGridReceber, *DBGridItens, *DBGridCheques;
    std::unique_ptr<common::CampoCodigo> campoCli;

    void FormShow();
    void BtnOKClick();
    void BtnPrestacoesClick();
    void BtnAvulsasClick();
    void BtnItensClick();
    void BtnChequesClick();
    void BtnCadastroClick();
    // Esc: the visible detail grid hides (receivables, items, cheques); none: the sheet closes.
    void Esc();

    platform::db::Query& Compras() { return compras_; }
    platform::db::MemDataSet& Receber() { return receber_; }
    platform::db::MemDataSet& Itens() { return itens_; }
    platform::db::MemDataSet& Cheques() { return cheques_; }

private:
    void EscondeDetalhes();
    void Mostra(ui::DBGrid* grade);
    // One detail list in place of the others, opened through `abre`.
    template <class F>
    void Detalhe(ui::DBGrid* grade, F&& abre);
    void Limpa();
    void MostraCliente(const ClienteFicha& c);
    int VendaSelecionada();

    platform::db::Database& db_;
    int codEmp_;
    FichaClienteService servico_;
    int diasNegativacao_ = 0;
    platform::db::Transaction IBTRVendas;
    platform::db::Query compras_;
    platform::db::MemDataSet receber_, itens_, cheques_;
    ui::DataSource *dsVendas_, *dsReceber_, *dsItens_, *dsCheques_;
};

// On the lookup base with its own layout: the rows, read as it shows, kept by the base.
class TFrmConsFicha : public common::TFrmConsNovo {
public:
    TFrmConsFicha(ui::Component* owner, platform::db::Database& db, int codEmp);
    ui::DBGrid*& DBGrid1 = DBGrid;
    void FormShow() override;
    platform::db::MemDataSet& Dados() { return LinhasConsulta(); }

private:
    FichaClienteService servico_;
};

}  // namespace backoffice::sales
