#pragma once
// The item being sold or cancelled: its quantity and price, the notice of an
// unknown code, the scale, the quick-key group and the item cancellation.
#include "pos/sale/balanca.h"
#include "pos/sale/documentos_venda.h"
#include "pos/sale/vendas_caixa.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>

namespace pos {

// "Informar Valores": the quantity and / or the price of the next item (or
// the value to round to); only the panels of the kind asked are shown.
class TfrmQuantidadePreco : public common::TForm {
public:
    TfrmQuantidadePreco(platform::ui::Component* owner, TVendasCaixa::TipoPQ tipo, Currency quantidade, Currency valor);
    platform::ui::Panel *pnlQuantidade, *pnlValor;
    platform::ui::Label* LblValor;
    common::TEdit *EdtQuant, *EdtValorUnitario;
    platform::ui::Button *BtnOk, *BtnCancelar;
    Currency Quantidade, Valor;
    void Confirma();
};

// The blinking notice of a code that matches no product, naming the code.
class TFrmProdutoNaoCadastrado : public common::TForm {
public:
    TFrmProdutoNaoCadastrado(platform::ui::Component* owner, const std::string& codigo);
    platform::ui::Panel* Panel1;
    platform::ui::Label *LblAviso, *LblCodigo;
    platform::ui::Timer* Pisca;
};

class TfrmBalanca : public common::TForm {
public:
    TfrmBalanca(platform::ui::Component* owner, ContextoJanelas& dm);
    platform::ui::Label *Kilos, *Stat;
    // The station's skin picture for the scale (Skin/balanca.jpg), when there is one.
    platform::ui::Image* Image1;
    platform::ui::Timer *Ler, *Fecha;
    Currency Quant() const { return leitura_.Quant; }
    bool ErroBalanca() const { return leitura_.ErroBalanca; }
    devices::scale::TOrviBAL Balanca;

private:
    ContextoJanelas& dm_;
    TBalancaVenda leitura_{Balanca};
};

class TfrmGrupoTeclas : public common::TForm {
public:
    TfrmGrupoTeclas(platform::ui::Component* owner, ContextoJanelas& dm, char tecla, bool semQuantidade);
    TGrupoTeclas Grupo;
    platform::ui::Label* lblStatus;
    platform::ui::Label* Slots[10];
    void Mostra();
    void Tecla(platform::ui::Word& k);
};

class TFrmCancelaItem : public common::TForm {
public:
    TFrmCancelaItem(platform::ui::Component* owner, TVendasCaixa& venda);
    common::TEdit* EdtItem;
    // The supervisor's answer (the sale screen asks with TfrmAuthUser); none refuses.
    std::function<TAuthUser()> Supervisor;
    void Confirma();

private:
    TVendasCaixa& venda_;
};

}  // namespace pos
