#pragma once
// TNFeXmlReader: reads an NF-e or NFC-e of layout 4.00 (and the older 2.00
// and 3.10 where the layout differs) from its XML into a TNFe: a bare `NFe`
// (signed or not) or a processed document (`nfeProc`, also `procNFe`) with
// its protocol. The model is not cleared first; a missing tag of a present
// group writes its empty value, a missing group leaves its part alone.
// Failures raise: the frame's texts as EOrviException, parse errors as
// platform::xml::XmlError, unknown codes of the strict conversions as
// EOrviException "Valor string inválido para ..."; what was read before a
// failure stays in the model.

#include <fiscal/dfe/xmlreader.h>
#include <fiscal/nfe/nfe.h>

namespace fiscal::nfe {

// What the layout allows: 990 items, and a document far smaller than this
// (the authorisation refuses messages over 500 KB); anything larger is
// refused before it is parsed.
inline constexpr std::size_t kTamanhoMaximoXmlNFe = 5u * 1024u * 1024u;
inline constexpr std::size_t kMaximoItensNFe = 990;

class TNFeXmlReader : public dfe::TOrviXmlReader {
 public:
  // The model is not owned; it must outlive the reader (null is allowed and
  // makes LerXml fail).
  explicit TNFeXmlReader(TNFe* nfe) : NFe(nfe) {}

  TNFe* NFe;

  // Reads Arquivo into NFe; returns true, or raises. A document read whole
  // keeps Arquivo as its XMLOriginal and a copy of itself as Lido. A text over
  // kTamanhoMaximoXmlNFe or a note of more than kMaximoItensNFe items raises.
  bool LerXml() override;

 private:
  using Node = platform::xml::Node;

  bool Desde(double versao) const;
  bool Antes(double versao) const;

  // Frame (nfexmlreader.cpp).
  void LerProtNFe(const Node& protNFe);
  void LerInfNFe(const Node& infNFe);
  void LerAgropecuario(const Node& g);
  void LerInfNFeSupl(const Node& g);
  void LerInfPAA(const Node& g);

  // Identification and parties (nfexmlreader_ide.cpp).
  void LerIde(const Node& g);
  void LerNFref(const Node& g);
  void LerEmit(const Node& g);
  void LerAvulsa(const Node& g);
  void LerDest(const Node& g);
  template <class Local> void LerLocal(const Node& g, Local& local);
  void LerAutXML(const Node& g);

  // Items and products (nfexmlreader_det.cpp).
  void LerDet(const Node& g);
  void LerProd(const Node& g, TProd& prod);
  void LerDI(const Node& g, TProd& prod);
  void LerVeicProd(const Node& g, TveicProd& veic);
  void LerComb(const Node& g, TComb& comb);

  // Taxes of an item (nfexmlreader_imposto.cpp).
  void LerImposto(const Node& g, TImposto& imposto);
  void LerICMS(const Node& g, TICMS& icms);
  void LerIPI(const Node& g, TIPI& ipi);
  void LerPISCOFINS(const Node& imposto, TImposto& out);
  void LerISSQN(const Node& g, TISSQN& issqn);
  void LerIBSCBS(const Node& g, TIBSCBS& ibscbs);
  void LerGIBSCBS(const Node& g, TgIBSCBS& out);

  // Totals, transport, billing, payments and closing groups
  // (nfexmlreader_total.cpp).
  void LerTotal(const Node& g);
  void LerTransp(const Node& g);
  void LerCobrPag(const Node& infNFe);
  void LerPagamento(const Node& g);
  void LerInfIntermed(const Node& g);
  void LerInfAdic(const Node& g);
  void LerExporta(const Node& g);
  void LerCompra(const Node& g);
  void LerCana(const Node& g);
  void LerInfRespTec(const Node& g);
};

}  // namespace fiscal::nfe
