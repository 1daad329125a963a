#pragma once
// The account items offered for a partial payment (F3 on the table screen):
// what the chooser shows, what the sale screen sells of it and what leaves
// the account after the sale. No windows: TfrmSelecionaItens shows the list.
#include "pos/mesas/mesas.h"

#include <memory>
#include <string>
#include <vector>

namespace pos::mesas {

struct TItemConta {
    int Ordem = 0, Cod_pro = 0;
    std::string Descricao;
    Currency Quant, QauntEdit;  // on the account; chosen for payment
    bool Selecionado = true;
    int CodIcms = 0;
    std::string Unidade;
    Currency Valor;
    std::string CodigoBarras;
    std::string DescCupom;  // what the coupon prints (the chooser shows Descricao)
    bool CanceladoNoCupom = false;  // sold and then cancelled on the sale
    int OrdemCupom = 0;             // its order in the sale

    // The captions of its check box and label.
    std::string TextoMarca() const;
    std::string TextoQuantidade(const std::string& formato) const;
};

class TListaItens {
public:
    TItemConta& Novo();
    TItemConta& GetItensPedido(int i) { return *itens_.at(static_cast<std::size_t>(i)); }
    const TItemConta& GetItensPedido(int i) const { return *itens_.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(itens_.size()); }
    int QuantidadeSelecionada() const;
    // The first item sold at that order of the sale, or null.
    TItemConta* BuscaItemOrdemCupom(int ordem);

    std::string FormatDisplay = "0.000";
    int CodigoConta = 0;

private:
    std::vector<std::unique_ptr<TItemConta>> itens_;
};

// The list of an account: one item per valid item, all of it chosen.
void PreencheLista(TListaItens& lista, int conta, const std::vector<ItemConta>& itens);

// What the sale took: the ticked items not cancelled on the sale, each
// with the quantity chosen (AtualizaItensSelecionados through
// BaixaItensEscolhidos).
std::vector<TServicoMesas::Escolha> EscolhasVendidas(const TListaItens& lista);

}  // namespace pos::mesas
