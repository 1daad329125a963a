/*
 * Turns an account's items into a list the cashier can pick from, and afterwards turns that list
 * into what to take off the account. PreencheLista must run first; EscolhasVendidas then depends
 * on the tick, QauntEdit, OrdemCupom and CanceladoNoCupom left on the items by the sale.
 */
#include "pos/mesas/selecao.h"

#include <platform/sys/format.h>

namespace pos::mesas {

std::string TItemConta::TextoMarca() const {
    return std::to_string(Ordem) + ") " + std::to_string(Cod_pro) + " - " + Descricao;
}

std::string TItemConta::TextoQuantidade(const std::string& formato) const {
    return "x " + platform::sys::FormatFloat(formato, Quant.ToDouble());
}

// Items are held by pointer, so the returned reference survives later growth of the vector.
TItemConta& TListaItens::Novo() {
    itens_.push_back(std::make_unique<TItemConta>());
    return *itens_.back();
}

int TListaItens::QuantidadeSelecionada() const {
    int n = 0;
    for (const auto& i : itens_) n += i->Selecionado ? 1 : 0;
    return n;
}

TItemConta* TListaItens::BuscaItemOrdemCupom(int ordem) {
    for (auto& i : itens_)
        if (i->OrdemCupom == ordem) return i.get();
    return nullptr;
}

// Appends without clearing, so it expects an empty list.
void PreencheLista(TListaItens& lista, int conta, const std::vector<ItemConta>& itens) {
    lista.CodigoConta = conta;
    for (const auto& i : itens) {
        if (i.cancelado) continue;
        TItemConta& t = lista.Novo();
        t.Ordem = i.ordem;
        t.Cod_pro = i.codPro;
        t.Descricao = i.nomePro;
        // Both start at the full quantity; if QauntEdit is lowered from 3 to 1, EscolhasVendidas
        // reports 1.
        t.Quant = t.QauntEdit = i.quant;
        t.CodIcms = i.codIcms;
        t.Unidade = i.unidade;
        t.Valor = i.valor;
        t.CodigoBarras = i.codigoBarras;
        t.DescCupom = i.descCupom;
        t.Selecionado = true;
    }
}

std::vector<TServicoMesas::Escolha> EscolhasVendidas(const TListaItens& lista) {
    std::vector<TServicoMesas::Escolha> r;
    for (int i = 0; i < lista.Count(); ++i) {
        const TItemConta& t = lista.GetItensPedido(i);
        // Only what reached the sale leaves the account.
        if (t.Selecionado && !t.CanceladoNoCupom && t.OrdemCupom > 0) r.push_back({t.Ordem, t.QauntEdit});
    }
    return r;
}

}  // namespace pos::mesas
