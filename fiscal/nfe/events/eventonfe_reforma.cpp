// Detail groups of the fourteen IBS/CBS tax-reform event types.
#include "eventonfe.h"

namespace fiscal::nfe {

using dfe::TOrviValor;
using platform::xml::Node;

namespace {
constexpr int R = 1;

// Header IDs "P20".."P22" for these types, "HP20", "HP21", "P22" for the others.
bool CabecalhoP(TOrviTipoEvento t) {
  // Two types outside this list, tePagIntegLibCredPresAdq and teAceiteDebitoApuracaoNotaCredito,
  // also write a field under P23 yet take the HP header, so a type's own field IDs do not tell
  // which header it gets.
  return t == teImporALCZFM || t == tePerecPerdaRouboFurtoTranspContratFornec ||
         t == teFornecNaoRealizPagAntec || t == teAtualizacaoDataPrevisaoEntrega ||
         t == teManifPedTransfCredIBSSucessao || t == teManifPedTransfCredCBSSucessao;
}
}  // namespace

// Builds one group per item: nItem comes from the item itself, not from the loop, and fill adds
// the children before the group is hung on det. The limit is checked only after the loop, so
// nothing is cut: with 991 items all 991 groups are written and then AlertaOcorrencias is called.
// Being a template defined in a .cpp, it can be instantiated implicitly only from here.
template <class List, class Fill>
void TEventoNFe::ItensReforma(Node& det, std::string_view tag, const List& list, Fill fill) {
  for (const auto& item : list) {
    Node g = CriarElemento(tag);
    g.setAttribute("nItem", std::to_string(item.nItem));
    fill(g, item);
    det.appendChild(g);
  }
  if (list.Count() > 990) AlertaOcorrencias(tag, 990);
}

// The IDs are parameters because the same two tags sit under different numbers by event type and
// level: P24/P25, P25/P26, P31/P32 or HP25/HP26. vIBS goes in before vCBS.
void TEventoNFe::ValoresIBSCBS(Node& g, std::string_view idIBS, std::string_view idCBS,
                               double vIBS, double vCBS) {
  g.appendChild(AdicionarCampo(dfe::tcDe2, idIBS, "vIBS", 1, 15, R, vIBS));
  g.appendChild(AdicionarCampo(dfe::tcDe2, idCBS, "vCBS", 1, 15, R, vCBS));
}

// Returns the group detached, so the caller must append it and may add more children first, as the
// supplier's loss event does. The quantity is written with four decimals and precedes its unit.
// Callers that leave out maxQ get the default from the declaration.
Node TEventoNFe::ControleEstoque(std::string_view idQ, std::string_view tagQ, double q,
                                 std::string_view idU, std::string_view tagU, const std::string& u,
                                 int maxQ) {
  Node g = CriarElemento("gControleEstoque");
  g.appendChild(AdicionarCampo(dfe::tcDe4, idQ, tagQ, 1, maxQ, R, q));
  g.appendChild(AdicionarCampo(dfe::tcStr, idU, tagU, 1, 6, R, u));
  return g;
}

// Returns false with det untouched for a type outside the reform, and true once the detail is
// written. The first switch is the gate and the second writes the fields, so they must be kept in
// step: a type added only to the first would land in the second's default and be written with just
// an indAceitacao.
bool TEventoNFe::DetReforma(Node& det, const TInfEvento& inf) {
  const TDetEvento& d = inf.detEvento;
  const TOrviTipoEvento t = inf.tpEvento;
  switch (t) {
    case tePagIntegLibCredPresAdq: case teImporALCZFM:
    case tePerecPerdaRouboFurtoTranspContratFornec: case teFornecNaoRealizPagAntec:
    case teAtualizacaoDataPrevisaoEntrega: case teSolicApropCredPres: case teDestItemConsPessoal:
    case tePerecPerdaRouboFurtoTranspContratAqu: case teAceiteDebitoApuracaoNotaCredito:
    case teImobilizacaoItem: case teSolicApropCredCombustivel: case teSolicApropCredBensServicos:
    case teManifPedTransfCredIBSSucessao: case teManifPedTransfCredCBSSucessao:
      break;
    default:
      return false;
  }

  // The text comes from the type through DescEvento(), not from the descEvento held in the detail
  // model.
  det.appendChild(AdicionarCampo(dfe::tcStr, "P19", "descEvento", 4, 60, R, inf.DescEvento()));
  if (CabecalhoP(t)) AutorHeader(det, d, "P20", "P21", "P22", false);
  else AutorHeader(det, d, "HP20", "HP21", "P22", false);

  switch (t) {
    case tePagIntegLibCredPresAdq:
      // A constant: no model field feeds indQuitacao, and LerReforma has no case for this type.
      det.appendChild(AdicionarCampo(dfe::tcStr, "P23", "indQuitacao", 1, 1, R, "1"));
      break;
    case teImporALCZFM:
      ItensReforma(det, "gConsumo", d.gConsumoZFM, [&](Node& g, const TgConsumoZFMCollectionItem& i) {
        ValoresIBSCBS(g, "P25", "P26", i.vIBS, i.vCBS);
        g.appendChild(ControleEstoque("P28", "qtde", i.gControleEstoque.qtde, "P29", "unidade",
                                      i.gControleEstoque.unidade));
      });
      break;
    case tePerecPerdaRouboFurtoTranspContratFornec:
      ItensReforma(det, "gPerecimento", d.gPerecimentoForn,
                   [&](Node& g, const TgPerecimentoFornCollectionItem& i) {
                     ValoresIBSCBS(g, "P25", "P26", i.vIBS, i.vCBS);
                     const auto& ce = i.gControleEstoque;
                     Node c = ControleEstoque("P28", "qPerecimento", ce.qPerecimento, "P29",
                                              "uPerecimento", ce.uPerecimento);
                     // This type alone repeats the IBS/CBS pair inside gControleEstoque, after the
                     // unit. These are the stock group's own values, apart from the item's pair
                     // written above.
                     ValoresIBSCBS(c, "P31", "P32", ce.vIBS, ce.vCBS);
                     g.appendChild(c);
                   });
      break;
    case teFornecNaoRealizPagAntec:
      ItensReforma(det, "gItemNaoFornecido", d.gItemNaoFornecido,
                   [&](Node& g, const TgItemNaoFornecidoCollectionItem& i) {
                     ValoresIBSCBS(g, "P24", "P25", i.vIBS, i.vCBS);
                     // The one caller that sets maxQ, giving qNaoFornecida a maximum size of 14.
                     g.appendChild(ControleEstoque("P28", "qNaoFornecida",
                                                   i.gControleEstoque.qNaoFornecida, "P29",
                                                   "uNaoFornecida", i.gControleEstoque.uNaoFornecida, 14));
                   });
      break;
    case teAtualizacaoDataPrevisaoEntrega:
      det.appendChild(AdicionarCampo(dfe::tcDat, "P23", "dPrevEntrega", 10, 10, R, d.dPrevEntrega));
      break;
    case teSolicApropCredPres:
      ItensReforma(det, "gCredPres", d.gCredPres, [&](Node& g, const TgCredPresCollectionItem& i) {
        g.appendChild(AdicionarCampo(dfe::tcDe2, "HP22", "vBC", 1, 15, R, i.vBC));
        // Writes gIBS or gCBS on its own terms: a group whose cCredPres is cpNenhum is left out
        // whole, even if its rate or value is filled. With only gIBS classified, the item carries
        // vBC and gIBS and no gCBS.
        auto grupo = [&](std::string_view tag, const TgIBSgCBS& c) {
          if (c.cCredPres == cpNenhum) return;
          Node x = CriarElemento(tag);
          x.appendChild(AdicionarCampo(dfe::tcStr, "HP27", "cCredPres", 2, 2, R,
                                       cCredPresToCodigo(c.cCredPres),
                                       "Código de Classificação do Crédito Presumido"));
          x.appendChild(AdicionarCampo(dfe::tcDe2, "HP28", "pCredPres", 1, 7, R, c.pCredPres));
          x.appendChild(AdicionarCampo(dfe::tcDe2, "HP29", "vCredPres", 1, 15, R, c.vCredPres));
          g.appendChild(x);
        };
        grupo("gIBS", i.gIBS);
        grupo("gCBS", i.gCBS);
      });
      break;
    case teDestItemConsPessoal:
      // Same tag as in teImporALCZFM, but fed from another list, gConsumo instead of gConsumoZFM,
      // with other names for quantity and unit.
      ItensReforma(det, "gConsumo", d.gConsumo, [&](Node& g, const TgConsumoCollectionItem& i) {
        ValoresIBSCBS(g, "HP25", "HP26", i.vIBS, i.vCBS);
        g.appendChild(ControleEstoque("HP28", "qConsumo", i.gControleEstoque.qConsumo, "HP29",
                                      "uConsumo", i.gControleEstoque.uConsumo));
        // Written for each item, with no test for an empty reference. Its nItem element is a
        // separate field from the nItem attribute on gConsumo.
        Node ref = CriarElemento("DFeReferenciado");
        ref.appendChild(AdicionarCampo(dfe::tcStr, "HP31", "chaveAcesso", 1, 44, R,
                                       i.DFeReferenciado.chaveAcesso));
        ref.appendChild(AdicionarCampo(dfe::tcInt, "HP32", "nItem", 1, 3, R, i.DFeReferenciado.nItem));
        g.appendChild(ref);
      });
      break;
    case tePerecPerdaRouboFurtoTranspContratAqu:
      ItensReforma(det, "gPerecimento", d.gPerecimento, [&](Node& g, const TgPerecimentoCollectionItem& i) {
        ValoresIBSCBS(g, "HP25", "HP26", i.vIBS, i.vCBS);
        g.appendChild(ControleEstoque("HP28", "qPerecimento", i.gControleEstoque.qPerecimento,
                                      "HP29", "uPerecimento", i.gControleEstoque.uPerecimento));
      });
      break;
    case teAceiteDebitoApuracaoNotaCredito:
      // Written as the enum's numeric value, so renumbering the enumerators would change the XML.
      // The succession types go through IndAceitacaoToCodigo instead.
      det.appendChild(AdicionarCampo(dfe::tcInt, "P23", "indAceitacao", 1, 2, R,
                                     static_cast<int>(d.indAceitacao)));
      break;
    case teImobilizacaoItem:
      ItensReforma(det, "gImobilizacao", d.gImobilizacao, [&](Node& g, const TgImobilizacaoCollectionItem& i) {
        ValoresIBSCBS(g, "HP25", "HP26", i.vIBS, i.vCBS);
        g.appendChild(ControleEstoque("HP28", "qImobilizado", i.gControleEstoque.qImobilizado,
                                      "HP29", "uImobilizado", i.gControleEstoque.uImobilizado));
      });
      break;
    case teSolicApropCredCombustivel:
      ItensReforma(det, "gConsumoComb", d.gConsumoComb, [&](Node& g, const TgConsumoCombCollectionItem& i) {
        ValoresIBSCBS(g, "HP25", "HP26", i.vIBS, i.vCBS);
        g.appendChild(ControleEstoque("HP28", "qComb", i.gControleEstoque.qComb, "HP29", "uComb",
                                      i.gControleEstoque.uComb));
      });
      break;
    case teSolicApropCredBensServicos:
      ItensReforma(det, "gCredito", d.gCredito, [&](Node& g, const TgCreditoCollectionItem& i) {
        // The tags here are vCredIBS and vCredCBS, so ValoresIBSCBS, which fixes vIBS and vCBS,
        // does not fit.
        g.appendChild(AdicionarCampo(dfe::tcDe2, "HP25", "vCredIBS", 1, 15, R, i.vCredIBS));
        g.appendChild(AdicionarCampo(dfe::tcDe2, "HP26", "vCredCBS", 1, 15, R, i.vCredCBS));
      });
      break;
    default:  // the two succession manifestations
      det.appendChild(AdicionarCampo(dfe::tcStr, "P23", "indAceitacao", 1, 1, R,
                                     IndAceitacaoToCodigo(d.indAceitacao)));
  }
  return true;
}

}  // namespace fiscal::nfe
