// Totals, transport, billing, payments and closing groups of the NF-e reader.
#include "nfexmlreader.h"

#include "campos.h"

#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/pcnconversao.h>

#include <charconv>

namespace fiscal::nfe {

using namespace detail;

// Copies the groups that follow the items, from totals to technical contact, out of the XML into
// the shared NFe object. Apart from LerCobrPag and LerPagamento, each reader takes its own group's
// node and returns on a null one, leaving NFe as it was. LerCobrPag takes infNFe, finds billing
// and payments itself and appends each payment through LerPagamento. Lists are cleared before they
// are refilled, so reading into a used object does not duplicate entries. The layout version,
// tested with Desde and Antes, decides which service totals are read and how payments are nested.
void TNFeXmlReader::LerTotal(const Node& g) {
  if (g.isNull()) return;
  TTotal& t = NFe->Total;
  if (Node i = g.child("ICMSTot")) {
    static constexpr std::pair<const char*, Currency TICMSTot::*> kCampos[] = {
        {"vBC", &TICMSTot::vBC},
        {"vICMS", &TICMSTot::vICMS},
        {"vICMSDeson", &TICMSTot::vICMSDeson},
        {"vFCPUFDest", &TICMSTot::vFCPUFDest},
        {"vICMSUFDest", &TICMSTot::vICMSUFDest},
        {"vICMSUFRemet", &TICMSTot::vICMSUFRemet},
        {"vFCP", &TICMSTot::vFCP},
        {"vBCST", &TICMSTot::vBCST},
        {"vST", &TICMSTot::vST},
        {"vFCPST", &TICMSTot::vFCPST},
        {"vFCPSTRet", &TICMSTot::vFCPSTRet},
        {"qBCMono", &TICMSTot::qBCMono},
        {"vICMSMono", &TICMSTot::vICMSMono},
        {"qBCMonoReten", &TICMSTot::qBCMonoReten},
        {"vICMSMonoReten", &TICMSTot::vICMSMonoReten},
        {"qBCMonoRet", &TICMSTot::qBCMonoRet},
        {"vICMSMonoRet", &TICMSTot::vICMSMonoRet},
        {"vProd", &TICMSTot::vProd},
        {"vFrete", &TICMSTot::vFrete},
        {"vSeg", &TICMSTot::vSeg},
        {"vDesc", &TICMSTot::vDesc},
        {"vII", &TICMSTot::vII},
        {"vIPI", &TICMSTot::vIPI},
        {"vIPIDevol", &TICMSTot::vIPIDevol},
        {"vPIS", &TICMSTot::vPIS},
        {"vCOFINS", &TICMSTot::vCOFINS},
        {"vOutro", &TICMSTot::vOutro},
        {"vNF", &TICMSTot::vNF},
        {"vTotTrib", &TICMSTot::vTotTrib}};
    // Assigns every member in the table, with Moeda's result for any tag the document lacks. The
    // totals are the declared ones and are not compared with the items.
    for (const auto& [tag, campo] : kCampos) t.ICMSTot.*campo = Moeda(i, tag);
  }
  if (Node s = g.child("ISSQNtot")) {
    TISSQNtot& o = t.ISSQNtot;
    o.vServ = Moeda(s, "vServ");
    o.vBC = Moeda(s, "vBC");
    o.vISS = Moeda(s, "vISS");
    o.vPIS = Moeda(s, "vPIS");
    o.vCOFINS = Moeda(s, "vCOFINS");
    // These tags are read from layout 3.0 on; for an older note the members keep what they held.
    if (Desde(3.0)) {
      o.dCompet = Data(s, "dCompet");
      o.vDeducao = Moeda(s, "vDeducao");
      o.vOutro = Moeda(s, "vOutro");
      o.vDescIncond = Moeda(s, "vDescIncond");
      o.vDescCond = Moeda(s, "vDescCond");
      o.vISSRet = Moeda(s, "vISSRet");
      std::string regime = Texto(s, "cRegTrib");
      bool ok = false;
      // An empty cRegTrib is converted as "0", so the converter never receives an empty string.
      o.cRegTrib = dfe::StrToRegTribISSQN(ok, regime.empty() ? "0" : regime);
    }
  }
  if (Node r = g.child("retTrib")) {
    TretTrib& o = t.retTrib;
    o.vRetPIS = Moeda(r, "vRetPIS");
    o.vRetCOFINS = Moeda(r, "vRetCOFINS");
    o.vRetCSLL = Moeda(r, "vRetCSLL");
    o.vBCIRRF = Moeda(r, "vBCIRRF");
    o.vIRRF = Moeda(r, "vIRRF");
    o.vBCRetPrev = Moeda(r, "vBCRetPrev");
    o.vRetPrev = Moeda(r, "vRetPrev");
  }
  if (Node is = g.child("ISTot")) t.ISTot.vIS = Real(is, "vIS");
  if (Node ibs = g.child("IBSCBSTot")) {
    TIBSCBSTot& o = t.IBSCBSTot;
    o.vBCIBSCBS = Real(ibs, "vBCIBSCBS");
    // In the totals the state and municipal parts sit inside gIBS, whereas in an item gIBSUF and
    // gIBSMun are direct children of gIBSCBS. The two paths are not interchangeable.
    if (Node gi = ibs.child("gIBS")) {
      if (Node uf = gi.child("gIBSUF")) {
        o.gIBS.gIBSUFTot.vDif = Real(uf, "vDif");
        o.gIBS.gIBSUFTot.vDevTrib = Real(uf, "vDevTrib");
        o.gIBS.gIBSUFTot.vIBSUF = Real(uf, "vIBSUF");
      }
      if (Node mun = gi.child("gIBSMun")) {
        o.gIBS.gIBSMunTot.vDif = Real(mun, "vDif");
        o.gIBS.gIBSMunTot.vDevTrib = Real(mun, "vDevTrib");
        o.gIBS.gIBSMunTot.vIBSMun = Real(mun, "vIBSMun");
      }
      // The combined IBS figures belong to gIBS itself, so they are read from gi even if both
      // parts are absent.
      o.gIBS.vIBS = Real(gi, "vIBS");
      o.gIBS.vCredPres = Real(gi, "vCredPres");
      o.gIBS.vCredPresCondSus = Real(gi, "vCredPresCondSus");
    }
    if (Node c = ibs.child("gCBS")) {
      o.gCBS.vDif = Real(c, "vDif");
      o.gCBS.vDevTrib = Real(c, "vDevTrib");
      o.gCBS.vCBS = Real(c, "vCBS");
      o.gCBS.vCredPres = Real(c, "vCredPres");
      o.gCBS.vCredPresCondSus = Real(c, "vCredPresCondSus");
    }
    if (Node m = ibs.child("gMono")) {
      o.gMono.vIBSMono = Real(m, "vIBSMono");
      o.gMono.vCBSMono = Real(m, "vCBSMono");
      o.gMono.vIBSMonoReten = Real(m, "vIBSMonoReten");
      o.gMono.vCBSMonoReten = Real(m, "vCBSMonoReten");
      o.gMono.vIBSMonoRet = Real(m, "vIBSMonoRet");
      o.gMono.vCBSMonoRet = Real(m, "vCBSMonoRet");
    }
    if (Node e = ibs.child("gEstornoCred")) {
      o.gEstornoCred.vIBSEstCred = Real(e, "vIBSEstCred");
      o.gEstornoCred.vCBSEstCred = Real(e, "vCBSEstCred");
    }
  }
  // vNFTot is a direct child of the totals node, so it is read whether or not IBSCBSTot exists. It
  // is separate from vNF in ICMSTot.
  t.vNFTot = Real(g, "vNFTot");
}

void TNFeXmlReader::LerTransp(const Node& g) {
  if (g.isNull()) return;
  TTransp& t = NFe->Transp;
  t.modFrete = Tabela(StrToModalidadeFrete, g, "modFrete");
  t.vagao = Texto(g, "vagao");
  t.balsa = Texto(g, "balsa");
  if (Node tr = g.child("transporta")) {
    // CNPJCPF gets the node instead of a tag name, since a carrier is identified by either a CNPJ
    // or a CPF element.
    t.Transporta.CNPJCPF = CNPJCPF(tr);
    t.Transporta.xNome = DecodificarNome(Texto(tr, "xNome"));
    t.Transporta.IE = Texto(tr, "IE");
    t.Transporta.xEnder = Texto(tr, "xEnder");
    t.Transporta.xMun = Texto(tr, "xMun");
    t.Transporta.UF = Texto(tr, "UF");
  }
  if (Node r = g.child("retTransp")) {
    t.retTransp.vServ = Moeda(r, "vServ");
    t.retTransp.vBCRet = Moeda(r, "vBCRet");
    t.retTransp.pICMSRet = Moeda(r, "pICMSRet");
    t.retTransp.vICMSRet = Moeda(r, "vICMSRet");
    t.retTransp.CFOP = Texto(r, "CFOP");
    t.retTransp.cMunFG = Inteiro(r, "cMunFG");
  }
  if (Node v = g.child("veicTransp")) {
    t.veicTransp.placa = Texto(v, "placa");
    t.veicTransp.UF = Texto(v, "UF");
    t.veicTransp.RNTC = Texto(v, "RNTC");
  }
  // Cleared even when the note has no trailer, so none is left over from an earlier reading; Vol
  // is treated the same way.
  t.Reboque.Clear();
  for (const Node& r : g.childrenNamed("reboque")) {
    auto& e = t.Reboque.New();
    e.placa = Texto(r, "placa");
    e.UF = Texto(r, "UF");
    e.RNTC = Texto(r, "RNTC");
  }
  t.Vol.Clear();
  for (const Node& v : g.childrenNamed("vol")) {
    auto& e = t.Vol.New();
    e.qVol = Inteiro(v, "qVol");
    e.esp = Texto(v, "esp");
    e.marca = Texto(v, "marca");
    e.nVol = Texto(v, "nVol");
    e.pesoL = Moeda(v, "pesoL");
    e.pesoB = Moeda(v, "pesoB");
    e.Lacres.Clear();
    // Seals are nested in their own volume, so they are searched under v, not g: two volumes with
    // three seals each give two Vol entries holding three Lacres apiece.
    for (const Node& l : v.childrenNamed("lacres")) e.Lacres.New().nLacre = Texto(l, "nLacre");
  }
}

void TNFeXmlReader::LerCobrPag(const Node& infNFe) {
  if (Node cobr = infNFe.child("cobr")) {
    if (Node fat = cobr.child("fat")) {
      NFe->Cobr.Fat.nFat = Texto(fat, "nFat");
      NFe->Cobr.Fat.vOrig = Moeda(fat, "vOrig");
      NFe->Cobr.Fat.vDesc = Moeda(fat, "vDesc");
      NFe->Cobr.Fat.vLiq = Moeda(fat, "vLiq");
    }
    // Happens inside the cobr test, so a note without billing leaves the existing instalments in
    // place.
    NFe->Cobr.Dup.Clear();
    for (const Node& d : cobr.childrenNamed("dup")) {
      auto& e = NFe->Cobr.Dup.New();
      e.nDup = Texto(d, "nDup");
      e.dVenc = Data(d, "dVenc");
      e.vDup = Moeda(d, "vDup");
    }
  }
  // Must come before the Clear below: for a layout under 3.0 the payment list is neither emptied
  // nor read.
  if (Antes(3.0)) return;
  NFe->pag.Clear();
  // From 4.0 a single pag holds the change and one detPag per payment; in 3.x pag itself repeats.
  // One pag with two detPag and two 3.x pag elements both end as two entries.
  if (Desde(4.0)) {
    Node pag = infNFe.child("pag");
    // The list is already empty at this point, so a 4.0 note without pag ends with no payments.
    if (pag.isNull()) return;
    NFe->pag.vTroco = Moeda(pag, "vTroco");
    for (const Node& d : pag.childrenNamed("detPag")) LerPagamento(d);
  } else {
    for (const Node& p : infNFe.childrenNamed("pag")) LerPagamento(p);
  }
}

// Appends one entry and never clears, so the caller must have emptied the list first. Here g is a
// detPag or a 3.x pag, whose payment fields have the same tags.
void TNFeXmlReader::LerPagamento(const Node& g) {
  TpagCollectionItem& p = NFe->pag.New();
  p.indPag = StrToIndPag(Texto(g, "indPag"));
  p.tPag = Tabela(StrToFormaPagamento, g, "tPag");
  p.xPag = Texto(g, "xPag");
  p.vPag = Moeda(g, "vPag");
  p.dPag = Data(g, "dPag");
  p.CNPJPag = Texto(g, "CNPJPag");
  p.UFPag = Texto(g, "UFPag");
  Node card = g.child("card");
  // Cash and other payments without a card group stop here, leaving the card members as New()
  // created them.
  if (card.isNull()) return;
  p.tpIntegra = Tabela(dfe::StrTotpIntegra, card, "tpIntegra");
  p.CNPJ = Texto(card, "CNPJ");
  p.tBand = Tabela(StrToBandeiraCartao, card, "tBand");
  p.cAut = Texto(card, "cAut");
  p.CNPJReceb = Texto(card, "CNPJReceb");
  p.idTermPag = Texto(card, "idTermPag");
}

void TNFeXmlReader::LerInfIntermed(const Node& g) {
  if (g.isNull()) return;
  NFe->infIntermed.CNPJ = Texto(g, "CNPJ");
  NFe->infIntermed.idCadIntTran = Texto(g, "idCadIntTran");
}

void TNFeXmlReader::LerInfAdic(const Node& g) {
  if (g.isNull()) return;
  TInfAdic& a = NFe->InfAdic;
  a.infAdFisco = Texto(g, "infAdFisco");
  a.infCpl = Texto(g, "infCpl");
  // obsCont and obsFisco have the same shape but separate lists, so the list is a generic
  // parameter and the tag comes with it.
  auto lerObs = [&g](auto& lista, const char* tag) {
    lista.Clear();
    for (const Node& o : g.childrenNamed(tag)) {
      auto& e = lista.New();
      // The field name is an attribute of the element, while its text is a child element. Without
      // attributes xCampo stays as New() left it.
      if (!o.attributes().empty()) e.xCampo = o.attributeOr("xCampo");
      e.xTexto = Texto(o, "xTexto");
    }
  };
  lerObs(a.obsCont, "obsCont");
  lerObs(a.obsFisco, "obsFisco");
  a.procRef.Clear();
  for (const Node& p : g.childrenNamed("procRef")) {
    auto& e = a.procRef.New();
    e.nProc = Texto(p, "nProc");
    e.indProc = Tabela(StrToIndicadorProcesso, p, "indProc");
    e.tpAto = Tabela(StrTotpAto, p, "tpAto");
  }
}

void TNFeXmlReader::LerExporta(const Node& g) {
  if (g.isNull()) return;
  // The member is UFembarq but the tag is UFEmbarq; the string must follow the XML.
  NFe->exporta.UFembarq = Texto(g, "UFEmbarq");
  NFe->exporta.xLocEmbarq = Texto(g, "xLocEmbarq");
  NFe->exporta.UFSaidaPais = Texto(g, "UFSaidaPais");
  NFe->exporta.xLocExporta = Texto(g, "xLocExporta");
  NFe->exporta.xLocDespacho = Texto(g, "xLocDespacho");
}

void TNFeXmlReader::LerCompra(const Node& g) {
  if (g.isNull()) return;
  NFe->compra.xNEmp = Texto(g, "xNEmp");
  NFe->compra.xPed = Texto(g, "xPed");
  NFe->compra.xCont = Texto(g, "xCont");
}

void TNFeXmlReader::LerCana(const Node& g) {
  if (g.isNull()) return;
  Tcana& c = NFe->cana;
  c.safra = Texto(g, "safra");
  c.ref = Texto(g, "ref");
  // Quantities are read as doubles, the money amounts below as Currency.
  c.qTotMes = Real(g, "qTotMes");
  c.qTotAnt = Real(g, "qTotAnt");
  c.qTotGer = Real(g, "qTotGer");
  c.vFor = Moeda(g, "vFor");
  c.vTotDed = Moeda(g, "vTotDed");
  c.vLiqFor = Moeda(g, "vLiqFor");
  c.fordia.Clear();
  for (const Node& f : g.childrenNamed("forDia")) {
    std::string dia = f.attributeOr("dia");
    int n = 0;
    // The day is an attribute, so it is parsed here. from_chars skips no blanks and accepts no
    // plus sign, and the whole text must be used up: "07" gives 7, while "", " 7", "7a" and a
    // number too large for int throw.
    auto [end, ec] = std::from_chars(dia.data(), dia.data() + dia.size(), n);
    if (dia.empty() || ec != std::errc() || end != dia.data() + dia.size())
      throw dfe::EOrviException("'" + dia + "' is not a valid integer value");
    // Added after the check, so a bad day leaves no half-filled entry. The days before it stay in
    // the list, and deduc has not been touched yet.
    auto& e = c.fordia.New();
    e.dia = n;
    e.qtde = Moeda(f, "qtde");
  }
  c.deduc.Clear();
  for (const Node& d : g.childrenNamed("deduc")) {
    auto& e = c.deduc.New();
    e.xDed = Texto(d, "xDed");
    e.vDed = Moeda(d, "vDed");
  }
}

void TNFeXmlReader::LerInfRespTec(const Node& g) {
  if (g.isNull()) return;
  TinfRespTec& r = NFe->infRespTec;
  r.CNPJ = Texto(g, "CNPJ");
  r.xContato = Texto(g, "xContato");
  r.email = Texto(g, "email");
  r.fone = Texto(g, "fone");
  r.idCSRT = Inteiro(g, "idCSRT");
  r.hashCSRT = Texto(g, "hashCSRT");
}

}  // namespace fiscal::nfe
