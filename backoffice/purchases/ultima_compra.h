#pragma once
// The product's last purchases and sale on screen: the page "Ultima
// Compra/Venda" of the product register (TFrameUltimaCompraVenda, its own
// widget so the register can hold it) and the view TFrmUltimaCompra of the
// price list (F3), both over HistoricoProduto.
#include "backoffice/purchases/historico.h"

#include <common/interposer.h>
#include <platform/ui/extctrls.h>

namespace backoffice::purchases {

namespace ui = platform::ui;

class TFrameUltimaCompraVenda : public ui::Panel {
public:
    TFrameUltimaCompraVenda(ui::Component* owner, platform::db::Database& db, int codEmp);

    ui::GroupBox *GrpVenda, *GrpCompras;
    ui::Label *LDataVenda, *LCliente, *LQuantVenda, *LUnitVenda, *LCOO, *LNFSaida;
    ui::Label *LEmpresa, *LDataEmissao, *LDataEntrada, *LFornec, *LNF, *LQuantCompra, *LUnitCompra, *LFrete,
        *LVlDesconto, *LVlAcrescimo, *LVlSubTrib, *LICMS, *LIPI;
    ui::Button *BtnPrimeiro, *BtnAnterior, *BtnProximo, *BtnUltimo;

    // Both reads for a product; a blank code shows nothing.
    void Mostra(const std::string& codPro);
    void BuscaUltimaVenda(int codPro);
    void BuscaCompras(int codPro);
    void BtnPrimeiroClick(ui::Button* qual);
    void LimpaCompraVenda();
    std::size_t CompraAtual() const { return atual_; }
    std::size_t QuantasCompras() const { return compras_.size(); }

private:
    void MostraCompra();
    HistoricoProduto historico_;
    int codEmp_;
    std::vector<CompraProduto> compras_;
    std::size_t atual_ = 0;
};

class TFrmUltimaCompra : public common::TForm {
public:
    TFrmUltimaCompra(ui::Component* owner, platform::db::Database& db, int codEmp);
    common::TEdit *EdtCodPro, *EdtNomePro;
    TFrameUltimaCompraVenda* Quadro;
    ui::StatusBar* StatusBar1;
    void FormShow();

private:
    platform::db::Database& db_;
};

}  // namespace backoffice::purchases
