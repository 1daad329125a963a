// Items and products of the NF-e reader.
#include "nfexmlreader.h"

#include "campos.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe {

using namespace detail;

// Appends one item to the note and fills it from a det element. New() runs before Count(), so the
// first item of an empty list gets number 1; a list that already has three items continues with 4.
void TNFeXmlReader::LerDet(const Node& g) {
  TDetCollectionItem& item = NFe->Det.New();
  // The nItem attribute is not trusted: items are numbered in document order.
  item.Prod.nItem = NFe->Det.Count();
  item.infAdProd = Texto(g, "infAdProd");
  if (Node prod = g.child("prod")) LerProd(prod, item.Prod);
  // Called even when imposto is absent, in which case LerImposto receives a null node; the
  // neighbouring groups are tested first.
  LerImposto(g.child("imposto"), item.Imposto);
  if (Node devol = g.child("impostoDevol")) {
    item.pDevol = Moeda(devol, "pDevol");
    // The returned IPI amount sits one level deeper than pDevol, so impostoDevol may give the
    // percentage without an amount.
    if (Node ipi = devol.child("IPI")) item.vIPIDevol = Moeda(ipi, "vIPIDevol");
  }
  if (Node obs = g.child("obsItem")) {
    // Shared by both observation kinds. An absent xCampo attribute leaves the field as it was,
    // while an absent xTexto child writes empty text.
    auto lerObs = [](const Node& o, TobsItem& out) {
      if (o.isNull()) return;
      if (o.hasAttribute("xCampo")) out.xCampo = o.attributeOr("xCampo");
      out.xTexto = Texto(o, "xTexto");
    };
    lerObs(obs.child("obsCont"), item.obsCont);
    lerObs(obs.child("obsFisco"), item.obsFisco);
  }
  item.vItem = Moeda(g, "vItem");
  if (Node ref = g.child("DFeReferenciado")) {
    item.DFeReferenciado.chaveAcesso = Texto(ref, "chaveAcesso");
    item.DFeReferenciado.nItem = Inteiro(ref, "nItem");
  }
}

// Fills a product from its prod element. It expects the fresh product that LerDet has just
// created, because NVE and CredPresumido entries are appended to whatever the lists already hold.
void TNFeXmlReader::LerProd(const Node& g, TProd& p) {
  p.cProd = Texto(g, "cProd");
  p.cEAN = Texto(g, "cEAN");
  p.cBarra = Texto(g, "cBarra");
  p.xProd = Texto(g, "xProd");
  p.NCM = Texto(g, "NCM");
  p.CEST = Texto(g, "CEST");
  // Below layout 4.00 these tags are not looked at, so indEscala stays ieNenhum and the presumed
  // credit list gets no entries.
  if (Desde(4.0)) {
    p.indEscala = Tabela(StrToIndEscala, g, "indEscala");
    p.CNPJFab = Texto(g, "CNPJFab");
    p.cBenef = Texto(g, "cBenef");
    for (const Node& c : g.childrenNamed("gCred")) {
      auto& cred = p.CredPresumido.New();
      cred.cCredPresumido = Texto(c, "cCredPresumido");
      cred.pCredPresumido = Real(c, "pCredPresumido");
      cred.vCredPresumido = Real(c, "vCredPresumido");
    }
  }
  // Read for every layout version, outside the block above, and converted without the ok flag that
  // Tabela supplies.
  p.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(Texto(g, "tpCredPresIBSZFM"));
  p.EXTIPI = Texto(g, "EXTIPI");
  p.CFOP = Texto(g, "CFOP");
  p.uCom = Texto(g, "uCom");
  p.qCom = Moeda(g, "qCom");
  // Real rather than Moeda, since Moeda would round the unit price to four places; the quantity
  // and the total around it are read to four.
  p.vUnCom = Real(g, "vUnCom");
  p.vProd = Moeda(g, "vProd");
  p.cEANTrib = Texto(g, "cEANTrib");
  p.cBarraTrib = Texto(g, "cBarraTrib");
  p.uTrib = Texto(g, "uTrib");
  p.qTrib = Moeda(g, "qTrib");
  p.vUnTrib = Real(g, "vUnTrib");
  p.vFrete = Moeda(g, "vFrete");
  p.vSeg = Moeda(g, "vSeg");
  p.vDesc = Moeda(g, "vDesc");
  p.vOutro = Moeda(g, "vOutro");
  p.IndTot = Tabela(StrToIndicadorTotal, g, "indTot");
  p.xPed = Texto(g, "xPed");
  p.nItemPed = Texto(g, "nItemPed");
  p.nRECOPI = Texto(g, "nRECOPI");
  p.nFCI = Texto(g, "nFCI");
  p.indBemMovelUsado = Tabela(dfe::StrToIndicadorEx, g, "indBemMovelUsado");

  // The NVE element itself holds the code, so its own text is taken instead of that of a named
  // child.
  for (const Node& n : g.childrenNamed("NVE")) p.NVE.New().NVE = n.text();
  LerDI(g, p);
  // Emptied first so that the list holds just the detExport elements of this product; rastro, med,
  // arma and DI follow the same pattern.
  p.detExport.Clear();
  for (const Node& d : g.childrenNamed("detExport")) {
    auto& e = p.detExport.New();
    e.nDraw = Texto(d, "nDraw");
    // An entry without exportInd is still kept, with its nDraw and default values for the rest.
    if (Node ind = d.child("exportInd")) {
      e.nRE = Texto(ind, "nRE");
      e.chNFe = Texto(ind, "chNFe");
      e.qExport = Moeda(ind, "qExport");
    }
  }
  p.rastro.Clear();
  for (const Node& r : g.childrenNamed("rastro")) {
    auto& e = p.rastro.New();
    e.nLote = Texto(r, "nLote");
    e.qLote = Moeda(r, "qLote");
    e.dFab = Data(r, "dFab");
    e.dVal = Data(r, "dVal");
    e.cAgreg = Texto(r, "cAgreg");
  }
  // A single group, not a list: when it is absent veicProd is left untouched instead of being
  // overwritten with empty values. comb is treated the same way.
  if (Node v = g.child("veicProd")) LerVeicProd(v, p.veicProd);
  p.med.Clear();
  for (const Node& m : g.childrenNamed("med")) {
    auto& e = p.med.New();
    e.cProdANVISA = Texto(m, "cProdANVISA");
    e.xMotivoIsencao = Texto(m, "xMotivoIsencao");
    e.nLote = Texto(m, "nLote");
    e.qLote = Moeda(m, "qLote");
    e.dFab = Data(m, "dFab");
    e.dVal = Data(m, "dVal");
    e.vPMC = Moeda(m, "vPMC");
  }
  p.arma.Clear();
  for (const Node& a : g.childrenNamed("arma")) {
    auto& e = p.arma.New();
    e.tpArma = Tabela(StrToTipoArma, a, "tpArma");
    e.nSerie = Texto(a, "nSerie");
    e.nCano = Texto(a, "nCano");
    e.descr = Texto(a, "descr");
  }
  if (Node c = g.child("comb")) LerComb(c, p.comb);
}

// Takes the prod element, not a DI, and rebuilds the whole list from its DI children, each with
// its own additions.
void TNFeXmlReader::LerDI(const Node& g, TProd& p) {
  p.DI.Clear();
  for (const Node& d : g.childrenNamed("DI")) {
    auto& di = p.DI.New();
    di.nDi = Texto(d, "nDI");
    di.dDi = Data(d, "dDI");
    di.xLocDesemb = Texto(d, "xLocDesemb");
    di.UFDesemb = Texto(d, "UFDesemb");
    di.dDesemb = Data(d, "dDesemb");
    bool ok = false;
    // Going through an integer brings "01" and "1" to the same table key, and an absent tag to
    // "0". The ok flag is not examined, so the conversion's own result is stored for an unknown
    // code.
    di.tpViaTransp = StrToTipoViaTransp(ok, std::to_string(Inteiro(d, "tpViaTransp")));
    di.vAFRMM = Moeda(d, "vAFRMM");
    di.tpIntermedio = StrToTipoIntermedio(ok, std::to_string(Inteiro(d, "tpIntermedio")));
    // Takes the CNPJ child or, failing that, the CPF child, so the field may hold either kind of
    // number.
    di.CNPJ = CNPJCPF(d);
    di.UFTerceiro = Texto(d, "UFTerceiro");
    di.cExportador = Texto(d, "cExportador");
    di.adi.Clear();
    for (const Node& a : d.childrenNamed("adi")) {
      auto& adi = di.adi.New();
      adi.nAdicao = Inteiro(a, "nAdicao");
      // The tag ends in "c" while the field does not; the tag spelling is what has to match the
      // XML.
      adi.nSeqAdi = Inteiro(a, "nSeqAdic");
      adi.cFabricante = Texto(a, "cFabricante");
      adi.vDescDI = Moeda(a, "vDescDI");
      adi.nDraw = Texto(a, "nDraw");
    }
  }
}

// Copies the vehicle group. Fields such as pot, pesoL and dist stay text, which keeps their digits
// and zeros as written, while years and type codes become integers, with 0 for an absent tag. The
// tags tpOp and cilin differ in case from their fields.
void TNFeXmlReader::LerVeicProd(const Node& g, TveicProd& v) {
  v.tpOP = Tabela(StrToTipoOperacao, g, "tpOp");
  v.chassi = Texto(g, "chassi");
  v.cCor = Texto(g, "cCor");
  v.xCor = Texto(g, "xCor");
  v.pot = Texto(g, "pot");
  v.Cilin = Texto(g, "cilin");
  v.pesoL = Texto(g, "pesoL");
  v.pesoB = Texto(g, "pesoB");
  v.nSerie = Texto(g, "nSerie");
  v.tpComb = Texto(g, "tpComb");
  v.nMotor = Texto(g, "nMotor");
  v.CMT = Texto(g, "CMT");
  v.dist = Texto(g, "dist");
  v.anoMod = Inteiro(g, "anoMod");
  v.anoFab = Inteiro(g, "anoFab");
  v.tpPint = Texto(g, "tpPint");
  v.tpVeic = Inteiro(g, "tpVeic");
  v.espVeic = Inteiro(g, "espVeic");
  v.VIN = Texto(g, "VIN");
  v.condVeic = Tabela(StrToCondicaoVeiculo, g, "condVeic");
  v.cMod = Texto(g, "cMod");
  v.cCorDENATRAN = Texto(g, "cCorDENATRAN");
  v.lota = Inteiro(g, "lota");
  v.tpRest = Inteiro(g, "tpRest");
}

// Fills the fuel group. Direct children are written even when absent, as zero or empty text,
// whereas nested groups such as CIDE and encerrante are written only when present.
void TNFeXmlReader::LerComb(const Node& g, TComb& c) {
  c.cProdANP = Inteiro(g, "cProdANP");
  c.pMixGN = Moeda(g, "qMixGN");
  c.descANP = Texto(g, "descANP");
  c.pGLP = Moeda(g, "pGLP");
  c.pGNn = Moeda(g, "pGNn");
  c.pGNi = Moeda(g, "pGNi");
  c.vPart = Moeda(g, "vPart");
  c.CODIF = Texto(g, "CODIF");
  c.qTemp = Moeda(g, "qTemp");
  c.UFcons = Texto(g, "UFCons");
  // The older layouts spelled it with a lower-case c, inside ICMSCons.
  c.ICMSCons.UFcons = Texto(g, "UFcons");
  if (Node cide = g.child("CIDE")) {
    c.CIDE.qBCProd = Moeda(cide, "qBCProd");
    c.CIDE.vAliqProd = Moeda(cide, "vAliqProd");
    c.CIDE.vCIDE = Moeda(cide, "vCIDE");
  }
  if (Node e = g.child("encerrante")) {
    c.encerrante.nBico = Inteiro(e, "nBico");
    c.encerrante.nBomba = Inteiro(e, "nBomba");
    c.encerrante.nTanque = Inteiro(e, "nTanque");
    c.encerrante.vEncIni = Moeda(e, "vEncIni");
    c.encerrante.vEncFin = Moeda(e, "vEncFin");
  }
  c.pBio = Moeda(g, "pBio");
  // One entry per origin, appended without emptying the list, so this too relies on the fresh
  // product from LerDet.
  for (const Node& o : g.childrenNamed("origComb")) {
    auto& e = c.origComb.New();
    e.indImport = Tabela(StrToindImport, o, "indImport");
    e.cUFOrig = Inteiro(o, "cUFOrig");
    e.pOrig = Moeda(o, "pOrig");
  }
  // The ICMSComb element fills the field called ICMS; the two groups after it keep their element
  // names.
  if (Node i = g.child("ICMSComb")) {
    c.ICMS.vBCICMS = Moeda(i, "vBCICMS");
    c.ICMS.vICMS = Moeda(i, "vICMS");
    c.ICMS.vBCICMSST = Moeda(i, "vBCICMSST");
    c.ICMS.vICMSST = Moeda(i, "vICMSST");
  }
  if (Node i = g.child("ICMSInter")) {
    c.ICMSInter.vBCICMSSTDest = Moeda(i, "vBCICMSSTDest");
    c.ICMSInter.vICMSSTDest = Moeda(i, "vICMSSTDest");
  }
  if (Node i = g.child("ICMSCons")) {
    c.ICMSCons.vBCICMSSTCons = Moeda(i, "vBCICMSSTCons");
    c.ICMSCons.vICMSSTCons = Moeda(i, "vICMSSTCons");
    // Runs after the direct UFcons read above and replaces it whenever ICMSCons is present, even
    // with empty text if UFCons is missing. The order therefore gives the nested value precedence.
    c.ICMSCons.UFcons = Texto(i, "UFCons");
  }
}

}  // namespace fiscal::nfe
