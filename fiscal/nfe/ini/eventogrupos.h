#pragma once
// Groups of events filled alike from the INI form (numbered sections
// sharing the item's number) and from the JSON form (array elements with
// nested objects): the reform item groups and the delivery proof. A source
// offers Texto, Numero, Inteiro, DataHora, Existe and Filho (the stock
// control, IBS, CBS and referenced-document groups of the same item);
// iterar(group, fn) calls fn once per item of the group, in order.

#include "initexto.h"

#include <fiscal/nfe/events/eventonfe.h>

#include <string>
#include <utility>

namespace fiscal::nfe::ini {

template <class Item, class Fonte>
void ValoresItem(Item& it, const Fonte& g) {
  it.nItem = g.Inteiro("nItem");
  it.vIBS = g.Numero("vIBS");
  it.vCBS = g.Numero("vCBS");
}

// The delivery proof (110130), the same keys in both forms.
template <class Fonte>
void LerComprovanteEntrega(TDetEvento& d, const Fonte& s) {
  d.dhEntrega = s.DataHora("dhEntrega");
  d.nDoc = s.Texto("nDoc");
  d.xNome = s.Texto("xNome");
  d.latGPS = s.Numero("latGPS");
  d.longGPS = s.Numero("longGPS");
  d.hashComprovante = s.Texto("hashComprovante");
  d.dhHashComprovante = s.DataHora("dhHashComprovante");
}

// False when the type has no reform item groups.
template <class Iterar>
bool LerItensReforma(const std::string& tipo, TDetEvento& d, Iterar iterar) {
  if (tipo == "112120") {
    iterar("gConsumo", [&](const auto& g) {
      auto& it = d.gConsumoZFM.New();
      ValoresItem(it, g);
      const auto e = g.Filho("gControleEstoque");
      it.gControleEstoque.qtde = e.Numero("qtde");
      it.gControleEstoque.unidade = e.Texto("unidade");
    });
  } else if (tipo == "112130") {
    iterar("gPerecimento", [&](const auto& g) {
      auto& it = d.gPerecimentoForn.New();
      ValoresItem(it, g);
      const auto e = g.Filho("gControleEstoque");
      it.gControleEstoque.qPerecimento = e.Numero("qPerecimento");
      it.gControleEstoque.uPerecimento = e.Texto("uPerecimento");
      it.gControleEstoque.vIBS = e.Numero("vIBS");
      it.gControleEstoque.vCBS = e.Numero("vCBS");
    });
  } else if (tipo == "112140") {
    iterar("gItemNaoFornecido", [&](const auto& g) {
      auto& it = d.gItemNaoFornecido.New();
      ValoresItem(it, g);
      const auto e = g.Filho("gControleEstoque");
      it.gControleEstoque.qNaoFornecida = e.Numero("qNaoFornecida");
      it.gControleEstoque.uNaoFornecida = e.Texto("uNaoFornecida");
    });
  } else if (tipo == "211110") {
    iterar("gCredPres", [&](const auto& g) {
      auto& it = d.gCredPres.New();
      it.nItem = g.Inteiro("nItem");
      it.vBC = g.Numero("vBC");
      for (auto [nome, grupo] : {std::pair{"gIBS", &it.gIBS}, std::pair{"gCBS", &it.gCBS}}) {
        const auto c = g.Filho(nome);
        if (!c.Existe()) continue;
        grupo->cCredPres = CredPresDeTexto(c.Texto("cCredPres"));
        grupo->pCredPres = c.Numero("pCredPres");
        grupo->vCredPres = c.Numero("vCredPres");
      }
    });
  } else if (tipo == "211120") {
    iterar("gConsumo", [&](const auto& g) {
      auto& it = d.gConsumo.New();
      ValoresItem(it, g);
      const auto e = g.Filho("gControleEstoque");
      it.gControleEstoque.qConsumo = e.Numero("qConsumo");
      it.gControleEstoque.uConsumo = e.Texto("uConsumo");
      // Read whether or not the item has its stock control.
      const auto r = g.Filho("DFeReferenciado");
      it.DFeReferenciado.nItem = r.Inteiro("nItem");
      it.DFeReferenciado.chaveAcesso = r.Texto("chaveAcesso");
    });
  } else if (tipo == "211124") {
    iterar("gPerecimento", [&](const auto& g) {
      auto& it = d.gPerecimento.New();
      ValoresItem(it, g);
      const auto e = g.Filho("gControleEstoque");
      it.gControleEstoque.qPerecimento = e.Numero("qPerecimento");
      it.gControleEstoque.uPerecimento = e.Texto("uPerecimento");
    });
  } else if (tipo == "211130") {
    iterar("gImobilizacao", [&](const auto& g) {
      auto& it = d.gImobilizacao.New();
      ValoresItem(it, g);
      const auto e = g.Filho("gControleEstoque");
      it.gControleEstoque.qImobilizado = e.Numero("qImobilizado");
      it.gControleEstoque.uImobilizado = e.Texto("uImobilizado");
    });
  } else if (tipo == "211140") {
    iterar("gConsumoComb", [&](const auto& g) {
      auto& it = d.gConsumoComb.New();
      ValoresItem(it, g);
      const auto e = g.Filho("gControleEstoque");
      it.gControleEstoque.qComb = e.Numero("qComb");
      it.gControleEstoque.uComb = e.Texto("uComb");
    });
  } else if (tipo == "211150") {
    iterar("gCredito", [&](const auto& g) {
      auto& it = d.gCredito.New();
      it.nItem = g.Inteiro("nItem");
      it.vCredIBS = g.Numero("vCredIBS");
      it.vCredCBS = g.Numero("vCredCBS");
    });
  } else {
    return false;
  }
  return true;
}

}  // namespace fiscal::nfe::ini
