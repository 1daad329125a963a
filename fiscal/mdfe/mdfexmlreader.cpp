/*
 * Parses manifest XML and copies it, group by group, into the TMDFe supplied by the caller. LerXml
 * unwraps the distribution group if there is one, demands infMDFe with its two attributes, and
 * then passes each element found to a Ler function or reads it in place. Identification comes
 * early because the layout version and the modal read there steer later steps. Small helpers turn
 * a named child into a value, and Lista does so for repeated elements. Structural errors raise
 * EOrviException, while an unsuitable field value generally ends as 0 or as the converter's
 * fallback.
 */
#include "mdfexmlreader.h"

#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/dfe/xmlbase.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <limits>
#include <stdexcept>

namespace fiscal::mdfe {

using namespace fiscal::dfe;
using platform::xml::Node;

namespace {

// Element text goes through ObterTexto here and not straight from the node; nAver, further down,
// is read raw.
std::string Txt(const Node& g, std::string_view tag) { return ObterTexto(g.child(tag)); }

// Narrows the 64-bit result by hand: 2147483647 still passes, while 3000000000 becomes 0 instead
// of a wrapped number.
int Int(const Node& g, std::string_view tag) {
  const std::int64_t v = ObterInteiro(g.child(tag));
  return v > std::numeric_limits<int>::max() ? 0 : static_cast<int>(v);
}

// Text that is not a number gives 0, which the caller cannot tell from a real zero. The value is
// set again on failure so that it does not depend on what the failed conversion left in it.
double Dec(const Node& g, std::string_view tag) {
  double d = 0;
  if (!ObterConteudo(g.child(tag), tcDe4).TryToDouble(d)) d = 0;
  return d;
}

// For date-only elements such as dEmi, dVenc and dVoo; those with a time, such as dhEmi and
// dhTrem, use DatHor.
TDateTime Dat(const Node& g, std::string_view tag) { return ObterData(g.child(tag)); }
TDateTime DatHor(const Node& g, std::string_view tag) { return ObterDataHora(g.child(tag)); }

// The enum type follows from the converter passed in. The success flag is dropped, so an unknown
// code raises no error and the field takes whatever the converter returns. The same happens when
// the element is missing, so the model's default is overwritten; where it must survive, the caller
// tests for the element first, as indAntecipaAdiant does.
template <class E>
E Cod(const Node& g, std::string_view tag, E (*conv)(bool&, std::string_view)) {
  bool ok = false;
  return conv(ok, Txt(g, tag));
}

// Every occurrence of tag under g into the list, cleared first.
template <class L, class F>
void Lista(const Node& g, std::string_view tag, L& lista, F ler) {
  // Clearing keeps a second reading from appending to the first. It happens only if this call is
  // reached: when the parent group is absent, the old items stay.
  lista.Clear();
  // The new item is filled completely, nested lists included, before the next one is added, so ler
  // must not keep the reference after it returns.
  for (const Node& n : g.childrenNamed(tag)) ler(n, lista.New());
}

// The tag names the repeated element, each holding one nLacre. The same routine thus serves the
// seals of transport units, cargo units, the road group and the whole manifest.
void LerLacres(const Node& g, std::string_view tag, TlacresCollection& l) {
  Lista(g, tag, l, [](const Node& n, TlacresCollectionItem& i) { i.nLacre = Txt(n, "nLacre"); });
}

// Expects the document's own node and reads two levels below it: each infUnidTransp and, inside
// it, each infUnidCarga, with the seals of both. A document with 2 transport units of 3 cargo
// units each gives 2 items holding 3 each.
void LerUnidadesTransporte(const Node& g, TinfUnidTranspCTeCollection& l) {
  Lista(g, "infUnidTransp", l, [](const Node& n, TinfUnidTranspCollectionItem& u) {
    u.tpUnidTransp = Cod(n, "tpUnidTransp", &StrToUnidTransp);
    u.idUnidTransp = Txt(n, "idUnidTransp");
    LerLacres(n, "lacUnidTransp", u.lacUnidTransp);
    Lista(n, "infUnidCarga", u.infUnidCarga, [](const Node& k, TinfUnidCargaCollectionItem& c) {
      c.tpUnidCarga = Cod(k, "tpUnidCarga", &StrToUnidCarga);
      c.idUnidCarga = Txt(k, "idUnidCarga");
      LerLacres(k, "lacUnidCarga", c.lacUnidCarga);
      c.qtdRat = Dec(k, "qtdRat");
    });
    u.qtdRat = Dec(n, "qtdRat");
  });
}

// Called for CT-e, NF-e and transported MDF-e entries; the paper documents infCT and infNF have no
// such list in the model.
void LerPerigosos(const Node& g, TPeriCTeCollection& l) {
  Lista(g, "peri", l, [](const Node& n, TPeriCollectionItem& p) {
    p.nONU = Txt(n, "nONU");
    p.xNomeAE = Txt(n, "xNomeAE");
    p.xClaRisco = Txt(n, "xClaRisco");
    p.grEmb = Txt(n, "grEmb");
    p.qTotProd = Txt(n, "qTotProd");
    p.qVolTipo = Txt(n, "qVolTipo");
  });
}

// Takes the prop element itself, not the vehicle. Callers test that it exists first, since the
// tpProp conversion would otherwise replace the default for a vehicle without an owner.
void LerProp(const Node& n, Tprop& p) {
  p.CNPJCPF = ObterCNPJCPF(n);
  p.RNTRC = Txt(n, "RNTRC");
  p.xNome = Txt(n, "xNome");
  p.IE = Txt(n, "IE");
  p.UF = Txt(n, "UF");
  p.tpProp = Cod(n, "tpProp", &StrTotpProp);
}

void LerVeicTracao(const Node& n, TveicTracao& v) {
  v.cInt = Txt(n, "cInt");
  v.placa = Txt(n, "placa");
  v.RENAVAM = Txt(n, "RENAVAM");
  v.tara = Int(n, "tara");
  v.capKG = Int(n, "capKG");
  v.capM3 = Int(n, "capM3");
  if (Node p = n.child("prop")) LerProp(p, v.prop);
  Lista(n, "condutor", v.condutor, [](const Node& c, TcondutorCollectionItem& i) {
    i.xNome = Txt(c, "xNome");
    i.CPF = Txt(c, "CPF");
  });
  v.tpRod = Cod(n, "tpRod", &StrToTipoRodado);
  v.tpCar = Cod(n, "tpCar", &StrToTipoCarroceria);
  v.UF = Txt(n, "UF");
}

// Reads the group infANTT; the valePed read here is the one inside it, apart from the one LerRodo
// reads directly under rodo.
void LerInfANTT(const Node& g, TinfANTT& a) {
  a.RNTRC = Txt(g, "RNTRC");
  Lista(g, "infCIOT", a.infCIOT, [](const Node& n, TinfCIOTCollectionItem& i) {
    i.CIOT = Txt(n, "CIOT");
    i.CNPJCPF = ObterCNPJCPF(n);
  });
  if (Node v = g.child("valePed")) {
    a.valePed.categCombVeic = Cod(v, "categCombVeic", &StrToCategCombVeic);
    Lista(v, "disp", a.valePed.disp, [](const Node& n, TdispCollectionItem& d) {
      d.CNPJForn = Txt(n, "CNPJForn");
      d.CNPJPg = Txt(n, "CNPJPg");
      // The payer may be given by CPF instead. If both elements have text, CNPJPg wins.
      if (d.CNPJPg.empty()) d.CNPJPg = Txt(n, "CPFPg");
      d.nCompra = Txt(n, "nCompra");
      d.vValePed = Dec(n, "vValePed");
      d.tpValePed = Cod(n, "tpValePed", &StrToTpValePed);
    });
  }
  Lista(g, "infContratante", a.infContratante, [](const Node& n, TinfContratanteCollectionItem& c) {
    c.xNome = Txt(n, "xNome");
    c.CNPJCPF = ObterCNPJCPF(n);
    c.idEstrangeiro = Txt(n, "idEstrangeiro");
    if (Node k = n.child("infContrato")) {
      c.infContrato.NroContrato = Txt(k, "NroContrato");
      c.infContrato.vContratoGlobal = Dec(k, "vContratoGlobal");
    }
  });
  Lista(g, "infPag", a.infPag, [](const Node& n, TinfPagCollectionItem& p) {
    p.xNome = Txt(n, "xNome");
    p.CNPJCPF = ObterCNPJCPF(n);
    p.idEstrangeiro = Txt(n, "idEstrangeiro");
    Lista(n, "Comp", p.Comp, [](const Node& k, TCompCollectionItem& c) {
      c.tpComp = Cod(k, "tpComp", &StrToCompMDFe);
      c.vComp = Dec(k, "vComp");
      c.xComp = Txt(k, "xComp");
    });
    p.vContrato = Dec(n, "vContrato");
    p.indAltoDesemp = Cod(n, "indAltoDesemp", &StrToIndAltoDesemp);
    p.indPag = Cod(n, "indPag", &StrToIndPagMDFe);
    p.vAdiant = Dec(n, "vAdiant");
    // Tested first so that a missing element leaves the default tiNao and does not go through the
    // converter.
    if (!Txt(n, "indAntecipaAdiant").empty()) p.indAntecipaAdiant = Cod(n, "indAntecipaAdiant", &StrToIndicador);
    Lista(n, "infPrazo", p.infPrazo, [](const Node& k, TInfPrazoCollectionItem& i) {
      i.nParcela = Int(k, "nParcela");
      i.dVenc = Dat(k, "dVenc");
      i.vParcela = Dec(k, "vParcela");
    });
    p.tpAntecip = Cod(n, "tpAntecip", &StrToTpAntecip);
    if (Node b = n.child("infBanc")) {
      p.infBanc.codBanco = Txt(b, "codBanco");
      p.infBanc.codAgencia = Txt(b, "codAgencia");
      p.infBanc.CNPJIPEF = Txt(b, "CNPJIPEF");
      p.infBanc.PIX = Txt(b, "PIX");
    }
  });
}

// Reads the positions of both layouts without looking at the version; elements that the layout
// lacks are simply not found.
void LerRodo(const Node& g, Trodo& r) {
  r.RNTRC = Txt(g, "RNTRC");
  r.CIOT = Txt(g, "CIOT");
  r.codAgPorto = Txt(g, "codAgPorto");
  if (Node a = g.child("infANTT")) LerInfANTT(a, r.infANTT);
  if (Node v = g.child("veicTracao")) LerVeicTracao(v, r.veicTracao);
  // Goes into the same fields as veicTracao. If a file had both elements, this one, read last,
  // would replace the values and the driver list of the first.
  if (Node v = g.child("veicPrincipal")) LerVeicTracao(v, r.veicTracao);  // the older name
  // The same fields as in LerVeicTracao but without drivers and tpRod; a new common field has to
  // be added in both places.
  Lista(g, "veicReboque", r.veicReboque, [](const Node& n, TveicReboqueCollectionItem& v) {
    v.cInt = Txt(n, "cInt");
    v.placa = Txt(n, "placa");
    v.RENAVAM = Txt(n, "RENAVAM");
    v.tara = Int(n, "tara");
    v.capKG = Int(n, "capKG");
    v.capM3 = Int(n, "capM3");
    if (Node p = n.child("prop")) LerProp(p, v.prop);
    v.tpCar = Cod(n, "tpCar", &StrToTipoCarroceria);
    v.UF = Txt(n, "UF");
  });
  // Only three fields are read per entry here, so vValePed and tpValePed keep the defaults of a
  // new item.
  if (Node v = g.child("valePed"))
    Lista(v, "disp", r.valePed.disp, [](const Node& n, TdispCollectionItem& d) {
      d.CNPJForn = Txt(n, "CNPJForn");
      d.CNPJPg = Txt(n, "CNPJPg");
      d.nCompra = Txt(n, "nCompra");
    });
  LerLacres(g, "lacRodo", r.lacRodo);
}

void LerAquav(const Node& g, Taquav& a) {
  a.CNPJAgeNav = Txt(g, "CNPJAgeNav");
  a.irin = Txt(g, "irin");
  a.tpEmb = Txt(g, "tpEmb");
  a.cEmbar = Txt(g, "cEmbar");
  a.xEmbar = Txt(g, "xEmbar");
  a.nViagem = Txt(g, "nViag");
  a.cPrtEmb = Txt(g, "cPrtEmb");
  a.cPrtDest = Txt(g, "cPrtDest");
  a.prtTrans = Txt(g, "prtTrans");
  a.tpNav = Cod(g, "tpNav", &StrToTipoNavegacao);
  a.MMSI = Txt(g, "MMSI");
  Lista(g, "infTermCarreg", a.infTermCarreg, [](const Node& n, TinfTermCarregCollectionItem& i) {
    i.cTermCarreg = Txt(n, "cTermCarreg");
    i.xTermCarreg = Txt(n, "xTermCarreg");
  });
  Lista(g, "infTermDescarreg", a.infTermDescarreg, [](const Node& n, TinfTermDescarregCollectionItem& i) {
    i.cTermDescarreg = Txt(n, "cTermDescarreg");
    i.xTermDescarreg = Txt(n, "xTermDescarreg");
  });
  Lista(g, "infEmbComb", a.infEmbComb, [](const Node& n, TinfEmbCombCollectionItem& i) {
    i.cEmbComb = Txt(n, "cEmbComb");
    i.xBalsa = Txt(n, "xBalsa");
  });
  Lista(g, "infUnidCargaVazia", a.infUnidCargaVazia, [](const Node& n, TinfUnidCargaVaziaCollectionItem& i) {
    i.idUnidCargaVazia = Txt(n, "idUnidCargaVazia");
    i.tpUnidCargaVazia = Cod(n, "tpUnidCargaVazia", &StrToUnidCarga);
  });
  Lista(g, "infUnidTranspVazia", a.infUnidTranspVazia, [](const Node& n, TinfUnidTranspVaziaCollectionItem& i) {
    i.idUnidTranspVazia = Txt(n, "idUnidTranspVazia");
    i.tpUnidTranspVazia = Cod(n, "tpUnidTranspVazia", &StrToUnidTransp);
  });
}

// The train data sits in a trem element while the vag elements are its siblings, directly under
// ferrov. qVag is copied as stated and not compared with the number of wagons read.
void LerFerrov(const Node& g, Tferrov& f) {
  if (Node t = g.child("trem")) {
    f.xPref = Txt(t, "xPref");
    f.dhTrem = DatHor(t, "dhTrem");
    f.xOri = Txt(t, "xOri");
    f.xDest = Txt(t, "xDest");
    f.qVag = Int(t, "qVag");
  }
  Lista(g, "vag", f.vag, [](const Node& n, TvagCollectionItem& v) {
    v.pesoBC = Dec(n, "pesoBC");
    v.pesoR = Dec(n, "pesoR");
    v.tpVag = Txt(n, "tpVag");
    v.serie = Txt(n, "serie");
    v.nVag = Int(n, "nVag");
    v.nSeq = Int(n, "nSeq");
    v.TU = Dec(n, "TU");
  });
}

// Walks municipality, document, transport unit, cargo unit and seal. The lambdas capture nothing:
// each works on the node and item it is handed, so a list must be read from its own parent's node
// (k for a document, n for its municipality), or entries would be missed or attached at the wrong
// level.
void LerInfDoc(const Node& g, TinfDoc& d) {
  Lista(g, "infMunDescarga", d.infMunDescarga, [](const Node& n, TinfMunDescargaCollectionItem& m) {
    m.cMunDescarga = Int(n, "cMunDescarga");
    m.xMunDescarga = Txt(n, "xMunDescarga");
    Lista(n, "infCTe", m.infCTe, [](const Node& k, TinfCTeCollectionItem& c) {
      c.chCTe = Txt(k, "chCTe");
      c.SegCodBarra = Txt(k, "SegCodBarra");
      c.indReentrega = Txt(k, "indReentrega");
      LerUnidadesTransporte(k, c.infUnidTransp);
      LerPerigosos(k, c.peri);
      if (Node e = k.child("infEntregaParcial")) {
        c.infEntregaParcial.qtdTotal = Dec(e, "qtdTotal");
        c.infEntregaParcial.qtdParcial = Dec(e, "qtdParcial");
      }
      c.indPrestacaoParcial = Cod(k, "indPrestacaoParcial", &StrToIndicadorEx);
      Lista(k, "infNFePrestParcial", c.infNFePrestParcial,
            [](const Node& p, TinfNFePrestParcialCollectionItem& i) { i.chNFe = Txt(p, "chNFe"); });
    });
    Lista(n, "infCT", m.infCT, [](const Node& k, TinfCTCollectionItem& c) {
      c.nCT = Txt(k, "nCT");
      c.serie = Int(k, "serie");
      c.subser = Int(k, "subser");
      c.dEmi = Dat(k, "dEmi");
      c.vCarga = Dec(k, "vCarga");
      LerUnidadesTransporte(k, c.infUnidTransp);
    });
    Lista(n, "infNFe", m.infNFe, [](const Node& k, TinfNFeCollectionItem& c) {
      c.chNFe = Txt(k, "chNFe");
      c.SegCodBarra = Txt(k, "SegCodBarra");
      c.indReentrega = Txt(k, "indReentrega");
      LerUnidadesTransporte(k, c.infUnidTransp);
      LerPerigosos(k, c.peri);
    });
    Lista(n, "infNF", m.infNF, [](const Node& k, TinfNFCollectionItem& c) {
      c.CNPJ = Txt(k, "CNPJ");
      c.UF = Txt(k, "UF");
      c.nNF = Int(k, "nNF");
      c.serie = Int(k, "serie");
      c.dEmi = Dat(k, "dEmi");
      c.vNF = Dec(k, "vNF");
      c.PIN = Int(k, "PIN");
      LerUnidadesTransporte(k, c.infUnidTransp);
    });
    Lista(n, "infMDFeTransp", m.infMDFeTransp, [](const Node& k, TinfMDFeTranspCollectionItem& c) {
      c.chMDFe = Txt(k, "chMDFe");
      c.indReentrega = Txt(k, "indReentrega");
      LerUnidadesTransporte(k, c.infUnidTransp);
      LerPerigosos(k, c.peri);
    });
  });
}

void LerLocal(const Node& n, TinfLocal& l) {
  l.CEP = Int(n, "CEP");
  l.latitude = Dec(n, "latitude");
  l.longitude = Dec(n, "longitude");
}

}  // namespace

// Needs the destination MDFe and a non-empty Arquivo, both checked before parsing starts. Any
// result other than an exception is true. Fields are written as they are read, so an exception
// midway can leave the destination partly filled.
bool TMDFeXmlReader::LerXml() {
  if (!MDFe) throw EOrviException("Destino não informado, informe a classe [TMDFe] de destino.");
  if (Arquivo.empty()) throw EOrviException("Arquivo xml da MDFe não carregado.");
  Parse();
  TMDFe& m = *MDFe;
  const Node root = FDocument.root();
  Node doc = root;
  // Both spellings of the wrapper are accepted, and the local name is compared so that a namespace
  // prefix does not matter. Any other root is taken to be the MDFe element itself; the test for
  // infMDFe further down rejects it if it is not.
  if (root.localName() == "MDFeProc" || root.localName() == "mdfeProc") {
    // A wrapper without a protocol is accepted; procMDFe then keeps what it held, including the
    // values its declaration gives it.
    if (Node inf = root.child("protMDFe").child("infProt")) {
      auto& p = m.procMDFe;
      p.tpAmb = CodigoToTipoAmbiente(Txt(inf, "tpAmb"));
      p.verAplic = Txt(inf, "verAplic");
      p.chDFe = Txt(inf, "chMDFe");
      p.dhRecbto = DatHor(inf, "dhRecbto");
      p.nProt = Txt(inf, "nProt");
      p.digVal = Txt(inf, "digVal");
      p.cStat = Int(inf, "cStat");
      p.xMotivo = Txt(inf, "xMotivo");
      p.cMsg = Int(inf, "cMsg");
      p.xMsg = Txt(inf, "xMsg");
    }
    doc = root.child("MDFe");
  }
  // A wrapper that holds no MDFe ends here with true, the protocol already stored, so the result
  // alone does not prove that a manifest was read.
  if (!doc) return true;
  const Node inf = doc.child("infMDFe");
  if (!inf) throw EOrviException("Arquivo xml incorreto.");
  // Only the presence of the two attributes is required; the content of Id is not compared with
  // the manifest's other fields.
  const auto id = inf.attribute("Id");
  if (!id) throw EOrviException("Não encontrei o atributo: Id");
  m.infMDFe.Id = *id;
  const auto versao = inf.attribute("versao");
  if (!versao) throw EOrviException("Não encontrei o atributo: versao");
  // Has to precede ide, which tests this number: "3.00" gives 3 and lets the two 3.00 flags be
  // read, "1.00" gives 1 and skips them.
  m.infMDFe.versao = platform::sys::StrToFloat(platform::util::Trim(*versao));

  if (Node g = inf.child("ide")) {
    TIde& ide = m.Ide;
    ide.cUF = Int(g, "cUF");
    ide.tpAmb = Cod(g, "tpAmb", &StrToTipoAmbiente);
    ide.tpEmit = Cod(g, "tpEmit", &StrToTpEmitenteMDFe);
    ide.tpTransp = Cod(g, "tpTransp", &StrToTransportadorMDFe);
    // The trip through an integer normalises the text, so "058" becomes "58".
    ide.modelo = std::to_string(Int(g, "mod"));
    ide.serie = Int(g, "serie");
    ide.nMDF = Int(g, "nMDF");
    ide.cMDF = Int(g, "cMDF");
    ide.cDV = Int(g, "cDV");
    ide.modal = Cod(g, "modal", &StrToModalMDFe);
    ide.dhEmi = DatHor(g, "dhEmi");
    ide.tpEmis = Cod(g, "tpEmis", &StrToTipoEmissao);
    ide.procEmi = Cod(g, "procEmi", &StrToProcessoEmissao);
    ide.verProc = Txt(g, "verProc");
    ide.UFIni = Txt(g, "UFIni");
    ide.UFFim = Txt(g, "UFFim");
    ide.dhIniViagem = DatHor(g, "dhIniViagem");
    // Exactly "1" means yes; any other text, or none, gives tiNao. Below 3.00 both flags are left
    // untouched.
    if (m.infMDFe.versao >= 3.0) {
      ide.indCanalVerde = Txt(g, "indCanalVerde") == "1" ? tiSim : tiNao;
      ide.indCarregaPosterior = Txt(g, "indCarregaPosterior") == "1" ? tiSim : tiNao;
    }
    Lista(g, "infMunCarrega", ide.infMunCarrega, [](const Node& n, TinfMunCarregaCollectionItem& i) {
      i.cMunCarrega = Int(n, "cMunCarrega");
      i.xMunCarrega = Txt(n, "xMunCarrega");
    });
    Lista(g, "infPercurso", ide.infPercurso,
          [](const Node& n, TinfPercursoCollectionItem& i) { i.UFPer = Txt(n, "UFPer"); });
  }
  if (Node g = inf.child("emit")) {
    Temit& e = m.emit;
    e.CNPJCPF = ObterCNPJCPF(g);
    e.IE = Txt(g, "IE");
    e.xNome = Txt(g, "xNome");
    e.xFant = Txt(g, "xFant");
    if (Node en = g.child("enderEmit")) {
      auto& a = e.enderEmit;
      a.xLgr = Txt(en, "xLgr");
      a.nro = Txt(en, "nro");
      a.xCpl = Txt(en, "xCpl");
      a.xBairro = Txt(en, "xBairro");
      a.cMun = Int(en, "cMun");
      a.xMun = Txt(en, "xMun");
      a.CEP = Int(en, "CEP");
      a.UF = Txt(en, "UF");
      a.fone = Txt(en, "fone");
      a.email = Txt(en, "email");
    }
  }
  if (Node g = inf.child("infModal")) {
    // Follows the modal read from ide, not the element present: if the code says air and infModal
    // holds rodo, nothing is read. Reading infModal before ide would therefore use the default,
    // moRodoviario, or the value of an earlier reading.
    switch (m.Ide.modal) {
      case moRodoviario:
        if (Node r = g.child("rodo")) LerRodo(r, m.rodo);
        break;
      case moAereo:
        if (Node a = g.child("aereo")) {
          m.aereo.nac = Txt(a, "nac");
          m.aereo.matr = Txt(a, "matr");
          m.aereo.nVoo = Txt(a, "nVoo");
          m.aereo.cAerEmb = Txt(a, "cAerEmb");
          m.aereo.cAerDes = Txt(a, "cAerDes");
          m.aereo.dVoo = Dat(a, "dVoo");
        }
        break;
      case moAquaviario:
        if (Node a = g.child("aquav")) LerAquav(a, m.aquav);
        break;
      case moFerroviario:
        if (Node f = g.child("ferrov")) LerFerrov(f, m.ferrov);
        break;
    }
  }
  if (Node g = inf.child("infDoc")) LerInfDoc(g, m.infDoc);
  // Joins infResp and infSeg into one item. The responsible party may be CNPJ or CPF and goes to
  // CNPJCPF; the insurer's number goes to CNPJ.
  Lista(inf, "seg", m.seg, [](const Node& n, TSegCollectionItem& s) {
    if (Node r = n.child("infResp")) {
      s.respSeg = Cod(r, "respSeg", &StrToRspSegMDFe);
      s.CNPJCPF = ObterCNPJCPF(r);
    }
    if (Node i = n.child("infSeg")) {
      s.xSeg = Txt(i, "xSeg");
      s.CNPJ = Txt(i, "CNPJ");
    }
    s.nApol = Txt(n, "nApol");
    s.aver.Clear();
    // Each nAver carries the number as its own text. Txt looks for a child of the node it gets, so
    // it does not fit here.
    for (const Node& a : n.childrenNamed("nAver")) s.aver.New().nAver = a.text();  // as stored
  });
  if (Node g = inf.child("prodPred")) {
    TprodPred& p = m.prodPred;
    p.tpCarga = Cod(g, "tpCarga", &StrToCargaMDFe);
    p.xProd = Txt(g, "xProd");
    p.cEAN = Txt(g, "cEAN");
    p.NCM = Txt(g, "NCM");
    if (Node l = g.child("infLotacao")) {
      if (Node c = l.child("infLocalCarrega")) LerLocal(c, p.infLocalCarrega);
      if (Node d = l.child("infLocalDescarrega")) LerLocal(d, p.infLocalDescarrega);
    }
  }
  if (Node g = inf.child("tot")) {
    Ttot& t = m.tot;
    t.qCTe = Int(g, "qCTe");
    t.qCT = Int(g, "qCT");
    t.qNFe = Int(g, "qNFe");
    t.qNF = Int(g, "qNF");
    t.qMDFe = Int(g, "qMDFe");
    t.vCarga = Dec(g, "vCarga");
    t.cUnid = Cod(g, "cUnid", &StrToUnidMed);
    t.qCarga = Dec(g, "qCarga");
  }
  // These are the seals of the manifest as a whole, directly under infMDFe, while lacRodo and the
  // unit seals were read with their own groups.
  LerLacres(inf, "lacres", m.lacres);
  Lista(inf, "autXML", m.autXML, [](const Node& n, TautXMLCollectionItem& a) { a.CNPJCPF = ObterCNPJCPF(n); });
  if (Node g = inf.child("infAdic")) {
    m.infAdic.infAdFisco = Txt(g, "infAdFisco");
    m.infAdic.infCpl = Txt(g, "infCpl");
  }
  if (Node g = inf.child("infRespTec")) {
    auto& r = m.infRespTec;
    r.CNPJ = Txt(g, "CNPJ");
    r.xContato = Txt(g, "xContato");
    r.email = Txt(g, "email");
    r.fone = Txt(g, "fone");
    r.idCSRT = Int(g, "idCSRT");
    r.hashCSRT = Txt(g, "hashCSRT");
  }
  // Looked up under the MDFe element, since the supplement and the signature stand beside infMDFe;
  // searching in inf would find neither.
  if (Node s = doc.child("infMDFeSupl")) {
    std::string qr = Txt(s, "qrCodMDFe");
    // Markers can be part of the text itself. The opening one has 9 characters and the closing one
    // 3, so "<![CDATA[abc]]>" becomes "abc". Each is searched for separately, the second after the
    // first erase, so its position is right for the shortened text; text without markers passes
    // unchanged.
    if (auto p = qr.find("<![CDATA["); p != std::string::npos) qr.erase(p, 9);
    if (auto p = qr.find("]]>"); p != std::string::npos) qr.erase(p, 3);
    m.infMDFeSupl.qrCodMDFe = qr;
  }
  // An unsigned document is accepted, and m.signature is then left as it was.
  if (Node s = doc.child("Signature")) LerSignature(s, m.signature);
  return true;
}

}  // namespace fiscal::mdfe
