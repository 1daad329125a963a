#pragma once
// "Fechamento da Venda" (TFrmFechaVenda of the back office): the sale
// discount, the payment forms with their amounts and the change, the
// instalments of the sale with their change and delete, the card data, and
// the recording in one unit of work (venda_fechamento.h). Made by the sale
// entry's finalisation, which it reads the sale from.
#include "backoffice/sales/ui.h"
#include "backoffice/sales/venda_fechamento.h"

#include <common/interposer.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <vector>

namespace backoffice::sales {

class TFrmVenda;

class TFrmFechaVenda : public common::TForm {
public:
    TFrmFechaVenda(ui::Component* owner, platform::db::Database& db, TFrmVenda& venda);
    ~TFrmFechaVenda() override;

    common::TCurrencyEdit *EdtSubTotal, *EdtPercentualDesconto, *EdtValorDesconto, *EdtTotalLiquido, *EdtTroco;
    ui::Panel* PanelDesconto;
    ui::StringGrid* DBGridFormas;
    common::TCurrencyEdit* EdtValorForma;  // the amount editor over the grid's value cell
    ui::DBGrid* DBGridParcelasCTR;
    ui::Button *BtnOk, *BtnAlteraParcela, *BtnExcluirParcela, *BtnGeraNF;
    // The receipts: "Imprimir Carnê", "Imprimir Matricial", "Imprimir Laser".
    ui::Button *SpeedButton1, *Button1, *Button2;

    Currency TotalVenda, DescontoVenda;
    int FormaPadrao = 0;

    void CarregaFormas();
    void BuscaParcelas();
    void EdtPercentualDescontoExit();
    void EdtValorDescontoExit();
    // The amount of a row typed and posted: the change follows.
    void DefineValor(int linha, Currency valor);
    void BtnOkClick();
    void BtnAlteraParcelaClick();
    void BtnExcluirParcelaClick();
    const std::vector<FormaFechamento>& Formas() const { return formas_; }
    platform::db::Query& Parcelas() { return parcelas_; }
    TFrmVenda& Venda() { return venda_; }
    platform::db::Database& Banco() { return db_; }

    // What the closing opens of other modules (cheques, the invoice data).
    static std::function<void(TFrmFechaVenda&)>& LancaCheques();
    static std::function<void(TFrmFechaVenda&)>& GeraNF();

private:
    void MostraFormas();
    void PoeEditor(int linha);
    void PostaEditor();
    void Troco();
    void RegraDesconto();
    Currency Liquido() const;

    platform::db::Database& db_;
    TFrmVenda& venda_;
    FechamentoService servico_;
    std::vector<FormaFechamento> formas_;
    platform::db::Transaction trParcelas_;
    platform::db::Query parcelas_;
    ui::DataSource* dsParcelas_ = nullptr;
    int linhaEditor_ = -1;
    bool movendo_ = false;
};

}  // namespace backoffice::sales
