// Identification and parties of the NF-e reader.
#include "nfexmlreader.h"

#include "campos.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe {

using namespace detail;

namespace {

// Both addresses read alike, with Brazil as the default country.
template <class Ender>
void LerEndereco(const Node& g, Ender& e) {
  // No null test is made here: callers pass a group they have already found, otherwise an absent
  // address would be filled with the country defaults.
  e.xLgr = Texto(g, "xLgr");
  e.nro = Texto(g, "nro");
  e.xCpl = Texto(g, "xCpl");
  e.xBairro = Texto(g, "xBairro");
  e.cMun = Inteiro(g, "cMun");
  e.xMun = Texto(g, "xMun");
  e.UF = Texto(g, "UF");
  // An integer keeps no leading zeros: the postal code "01310100" is stored as 1310100.
  e.CEP = Inteiro(g, "CEP");
  e.cPais = Inteiro(g, "cPais");
  // Zero covers an absent tag as well as a value beyond the int range, which Inteiro also returns
  // as 0. The code and name defaults are applied independently of each other.
  if (e.cPais == 0) e.cPais = 1058;
  e.xPais = Texto(g, "xPais");
  if (e.xPais.empty()) e.xPais = "BRASIL";
  e.fone = Texto(g, "fone");
}

}  // namespace

// Reads the identification group. Which tags are looked at depends on Desde, so infNFe.Versao must
// already be set. Fields of a newer layout keep their previous values when an older document is
// read.
void TNFeXmlReader::LerIde(const Node& g) {
  if (g.isNull()) return;
  TIde& ide = NFe->Ide;
  ide.cUF = Inteiro(g, "cUF");
  // Inteiro also gives 0 for a missing tag, so an absent cNF ends up as -2 just like one made of
  // zeros.
  ide.cNF = Inteiro(g, "cNF");
  // A code of eight zeros is kept by the key builder only as -2.
  if (ide.cNF == 0) ide.cNF = -2;
  ide.natOp = Texto(g, "natOp");
  ide.indPag = StrToIndPag(Texto(g, "indPag"));
  ide.modelo = Inteiro(g, "mod");
  ide.serie = Inteiro(g, "serie");
  ide.nNF = Inteiro(g, "nNF");
  // Layouts 3.10 and 4.00 carry date, time and offset in one tag. For 2.00 the test is 2.0 against
  // 3.0, so the date-only tags are used and the exit time goes into hSaiEnt; the offsets and the
  // time of issue are then not set.
  if (Desde(3.0)) {
    ide.dEmi = DataHora(g, "dhEmi");
    ide.dEmiOffset = Offset(g, "dhEmi");
    ide.dSaiEnt = DataHora(g, "dhSaiEnt");
    ide.dSaiEntOffset = Offset(g, "dhSaiEnt");
  } else {
    ide.dEmi = Data(g, "dEmi");
    ide.dSaiEnt = Data(g, "dSaiEnt");
    ide.hSaiEnt = Hora(g, "hSaiEnt");
  }
  ide.dPrevEntrega = Data(g, "dPrevEntrega");
  ide.tpNF = Tabela(dfe::StrToTipoNFe, g, "tpNF");
  if (Desde(3.0)) ide.idDest = Tabela(StrToDestinoOperacao, g, "idDest");
  ide.cMunFG = Inteiro(g, "cMunFG");
  ide.cMunFGIBS = Inteiro(g, "cMunFGIBS");
  ide.tpImp = Tabela(dfe::StrToTipoImpressao, g, "tpImp");
  ide.tpEmis = Tabela(dfe::StrToTipoEmissao, g, "tpEmis");
  ide.cDV = Inteiro(g, "cDV");
  ide.tpAmb = Tabela(dfe::StrToTipoAmbiente, g, "tpAmb");
  ide.finNFe = Tabela(StrToFinalidadeNFe, g, "finNFe");
  if (Desde(4.0)) {
    // These two conversions take the text alone, without an ok flag, and an absent tag reaches
    // them as empty text.
    ide.tpNFDebito = StrTotpNFDebito(Texto(g, "tpNFDebito"));
    ide.tpNFCredito = StrTotpNFCredito(Texto(g, "tpNFCredito"));
  }
  if (Desde(3.0)) {
    ide.indFinal = Tabela(StrToConsumidorFinal, g, "indFinal");
    ide.indPres = Tabela(StrToPresencaComprador, g, "indPres");
  }
  if (Desde(4.0)) ide.indIntermed = Tabela(StrToindIntermed, g, "indIntermed");
  ide.procEmi = Tabela(dfe::StrToProcessoEmissao, g, "procEmi");
  ide.verProc = Texto(g, "verProc");
  ide.dhCont = DataHora(g, "dhCont");
  // Offset yields an empty value when dhCont is absent or carries no zone, which keeps "no offset"
  // distinct from an offset of zero minutes.
  ide.dhContOffset = Offset(g, "dhCont");
  ide.xJust = Texto(g, "xJust");

  for (const Node& r : g.childrenNamed("NFref")) LerNFref(r);
  if (Node gov = g.child("gCompraGov")) {
    ide.gCompraGov.tpEnteGov = dfe::CodigoTotpEnteGov(Texto(gov, "tpEnteGov"));
    ide.gCompraGov.pRedutor = Real(gov, "pRedutor");
    ide.gCompraGov.tpOperGov = dfe::CodigoTotpOperGov(Texto(gov, "tpOperGov"));
  }
  // One group holds many refNFe elements, and each element's own text is a key, so every one
  // becomes an entry of its own.
  if (Node ant = g.child("gPagAntecipado"))
    for (const Node& ref : ant.childrenNamed("refNFe")) ide.gPagAntecipado.New().refNFe = ref.text();
}

// Adds one entry per NFref element, in document order. The kinds of reference are tested
// independently, and those not present keep their defaults.
void TNFeXmlReader::LerNFref(const Node& g) {
  TNFrefCollectionItem& item = NFe->Ide.NFref.New();
  item.refNFe = Texto(g, "refNFe");
  item.refNFeSig = Texto(g, "refNFeSig");
  item.refCTe = Texto(g, "refCTe");
  if (Node nf = g.child("refNF")) {
    item.RefNF.cUF = Inteiro(nf, "cUF");
    item.RefNF.AAMM = Texto(nf, "AAMM");
    item.RefNF.CNPJ = Texto(nf, "CNPJ");
    item.RefNF.modelo = Inteiro(nf, "mod");
    item.RefNF.serie = Inteiro(nf, "serie");
    item.RefNF.nNF = Inteiro(nf, "nNF");
  }
  if (Node p = g.child("refNFP")) {
    item.RefNFP.cUF = Inteiro(p, "cUF");
    item.RefNFP.AAMM = Texto(p, "AAMM");
    // This reference accepts a CPF when there is no CNPJ, whereas refNF above reads the CNPJ tag
    // alone.
    item.RefNFP.CNPJCPF = CNPJCPF(p);
    item.RefNFP.IE = Texto(p, "IE");
    // Stored as text but normalised through an integer, so "04" becomes "4" and an absent tag
    // becomes "0".
    item.RefNFP.modelo = std::to_string(Inteiro(p, "mod"));
    item.RefNFP.serie = Inteiro(p, "serie");
    item.RefNFP.nNF = Inteiro(p, "nNF");
  }
  if (Node ecf = g.child("refECF")) {
    item.RefECF.modelo = Tabela(StrToECFModRef, ecf, "mod");
    item.RefECF.nECF = Texto(ecf, "nECF");
    item.RefECF.nCOO = Texto(ecf, "nCOO");
  }
}

void TNFeXmlReader::LerEmit(const Node& g) {
  if (g.isNull()) return;
  TEmit& emit = NFe->Emit;
  emit.CNPJCPF = CNPJCPF(g);
  // Only the two names go through the entity decoding; the other texts are stored as Texto returns
  // them.
  emit.xNome = DecodificarNome(Texto(g, "xNome"));
  emit.xFant = DecodificarNome(Texto(g, "xFant"));
  emit.IE = Texto(g, "IE");
  emit.IEST = Texto(g, "IEST");
  emit.IM = Texto(g, "IM");
  emit.CNAE = Texto(g, "CNAE");
  emit.CRT = Tabela(StrToCRT, g, "CRT");
  if (Node ender = g.child("enderEmit")) LerEndereco(ender, emit.EnderEmit);
}

// Fills the Avulsa part just when the group exists. vDAR is rounded to four places, and the two
// dates become 0 when their tags are absent.
void TNFeXmlReader::LerAvulsa(const Node& g) {
  if (g.isNull()) return;
  TAvulsa& a = NFe->Avulsa;
  a.CNPJ = Texto(g, "CNPJ");
  a.xOrgao = Texto(g, "xOrgao");
  a.matr = Texto(g, "matr");
  a.xAgente = Texto(g, "xAgente");
  a.fone = Texto(g, "fone");
  a.UF = Texto(g, "UF");
  a.nDAR = Texto(g, "nDAR");
  a.dEmi = Data(g, "dEmi");
  a.vDAR = Moeda(g, "vDAR");
  a.repEmi = Texto(g, "repEmi");
  a.dPag = Data(g, "dPag");
}

void TNFeXmlReader::LerDest(const Node& g) {
  TDest& dest = NFe->Dest;
  if (g.isNull()) {
    // Absence is meaningful here, unlike for the other parties: a note without dest is marked as
    // having a non-contributor recipient. The remaining recipient fields are not touched.
    dest.indIEDest = dfe::inNaoContribuinte;
    return;
  }
  dest.CNPJCPF = CNPJCPF(g);
  // Below layout 3.00 idEstrangeiro, indIEDest and IM are not read and keep what the model held,
  // so a 2.00 document gives no contributor indicator of its own.
  if (Desde(3.0)) dest.idEstrangeiro = Texto(g, "idEstrangeiro");
  dest.xNome = DecodificarNome(Texto(g, "xNome"));
  if (Desde(3.0)) dest.indIEDest = Tabela(dfe::StrToindIEDest, g, "indIEDest");
  dest.IE = Texto(g, "IE");
  dest.ISUF = Texto(g, "ISUF");
  if (Desde(3.0)) dest.IM = Texto(g, "IM");
  dest.Email = Texto(g, "email");
  if (Node ender = g.child("enderDest")) LerEndereco(ender, dest.EnderDest);
}

// One body serves the pickup and delivery places, which have the same field names. Unlike
// LerEndereco it applies no country defaults, so an absent cPais stays 0 and xPais empty.
template <class Local>
void TNFeXmlReader::LerLocal(const Node& g, Local& l) {
  if (g.isNull()) return;
  l.CNPJCPF = CNPJCPF(g);
  l.xNome = DecodificarNome(Texto(g, "xNome"));
  l.xLgr = Texto(g, "xLgr");
  l.nro = Texto(g, "nro");
  l.xCpl = Texto(g, "xCpl");
  l.xBairro = Texto(g, "xBairro");
  l.cMun = Inteiro(g, "cMun");
  l.xMun = Texto(g, "xMun");
  l.UF = Texto(g, "UF");
  l.CEP = Inteiro(g, "CEP");
  l.cPais = Inteiro(g, "cPais");
  l.xPais = Texto(g, "xPais");
  l.fone = Texto(g, "fone");
  l.Email = Texto(g, "email");
  l.IE = Texto(g, "IE");
}

// The template body is visible in this source file only, while LerInfNFe calls it from another
// one. These two instantiations provide the code the linker needs; a further place type would need
// its own line.
template void TNFeXmlReader::LerLocal(const Node&, TRetirada&);
template void TNFeXmlReader::LerLocal(const Node&, TEntrega&);

// Each call adds an entry, even if the element has neither CNPJ nor CPF; the number is then empty.
void TNFeXmlReader::LerAutXML(const Node& g) { NFe->autXML.New().CNPJCPF = CNPJCPF(g); }

}  // namespace fiscal::nfe
