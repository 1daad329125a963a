#pragma once
// TFrmConsVendaCaixa ("Vendas/Caixa", menu C204): what the checkouts took
// in a period, per payment form, with the six lists of its pages, the period
// summary and a sale's second coupon copy on the matrix printer.
#include "backoffice/sales/ui.h"
#include "backoffice/sales/vendas_caixa.h"

#include <common/interposer.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace backoffice::sales {

class TFrmConsVendaCaixa : public common::TForm {
public:
    TFrmConsVendaCaixa(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmConsVendaCaixa() override;

    // "&Itens": the items of a sale, opened by the program (the items view
    // of the sales consult); it gets the sale of the current row and the
    // page's Tag (active page + 1). Unset: the button does nothing.
    static std::function<void(int codVen, int tag)>& AbreItensVenda();
    // Where the matrix printouts go (preview or printer); tests look at the page.
    static std::function<void(ui::Component*, const char* titulo, const common::TMatriz&)>& SaidaMatricial();

    common::TMaskEdit *EdtDataIni, *EdtDataFin, *EdtHoraIni, *EdtHoraFin;
    ui::CheckBox* CheckHora;
    common::TComboBox *ComboCaixa, *ComboOperador;
    ui::Button *BtnOK, *BtnItens, *BtnSegundaVia, *BtnImp, *BitBtn1;
    ui::DBGrid* DBGridFormas;
    ui::Label *LblTotalVendas, *LblSubTotal, *LblDescItens, *LblRecebimento, *LblTotal, *LblVendasCanc, *LblItensCanc;
    ui::PageControl* PageControl;
    std::array<ui::DBGrid*, 6> Grades{};

    void FormShow();
    void BtnOKClick();
    // The list of the active page (the tabs' mouse down).
    void CarregaPagina();
    void BtnItensClick();
    void BtnSegundaViaClick();
    void BtnImpClick();
    void CheckHoraClick();
    bool HoraExit(common::TMaskEdit& e);
    // Moving in the payment-form summary.
    void FormaMudou();

    FiltroVendasCaixa Filtro() const;  // throws the conversion error of a bad date
    platform::db::Query& Formas() { return formas_; }
    platform::db::Query& Lista(PaginaVendasCaixa p) { return *listas_[static_cast<std::size_t>(p)]; }
    const TotaisVendasCaixa& Totais() const { return totais_; }

private:
    void FechaListas();

    platform::db::Database& db_;
    int codEmp_;
    VendasCaixaService servico_;
    std::vector<int> caixas_, operadores_;
    platform::db::Transaction trForm_, trAux_;
    platform::db::Query formas_;
    std::array<std::unique_ptr<platform::db::Query>, 6> listas_;
    ui::DataSource* dsFormas_;
    std::array<ui::DataSource*, 6> dsListas_{};
    std::unique_ptr<ui::DataLink> segueFormas_;
    TotaisVendasCaixa totais_;
};

}  // namespace backoffice::sales
