/*
 * Reads tax-service XML held in XmlRetorno into plain fields, using small helpers that fetch a
 * child's text, integer, decimal or date. Event data and event results travel apart: LerEvento
 * fills InfEvento from the event itself, while the resultado lambda appends to retEvento from the
 * answer. The situation reader serializes each event it finds and gives that text to a new
 * TRetEventoMDFe, which parses it on its own. XmlRetorno must therefore be set before LerXml is
 * called, and an empty one gives false at once.
 */
#include "retornosmdfe.h"

#include <fiscal/dfe/xmlbase.h>
#include <fiscal/dfe/xmlreader.h>
#include <platform/xml/document.h>

namespace fiscal::mdfe {

using namespace fiscal::dfe;
using platform::xml::Node;

namespace {

std::string Txt(const Node& g, std::string_view tag) { return ObterTexto(g.child(tag)); }
int Int(const Node& g, std::string_view tag) { return static_cast<int>(ObterInteiro(g.child(tag))); }
// Text that does not convert gives 0, so a caller cannot tell it from a real zero amount.
double Dec(const Node& g, std::string_view tag) {
  double d = 0;
  return ObterConteudo(g.child(tag), tcDe4).TryToDouble(d) ? d : 0;
}

// The ok flag is dropped: an unknown code such as "999999" arrives as teNaoMapeado instead of
// stopping the reading.
TOrviTipoEvento Evento(const Node& g) {
  bool ok = false;
  return StrToTpEventoMDFe(ok, Txt(g, "tpEvento"));
}

// CNPJ wins; CPF is read only when the CNPJ text is empty.
std::string Documento(const Node& g) {
  std::string d = Txt(g, "CNPJ");
  return d.empty() ? Txt(g, "CPF") : d;
}

void LerPagamento(const Node& n, TinfPagCollectionItem& p) {
  bool ok = false;
  p.xNome = Txt(n, "xNome");
  p.idEstrangeiro = Txt(n, "idEstrangeiro");
  p.CNPJCPF = Documento(n);
  p.vContrato = Dec(n, "vContrato");
  p.indPag = StrToIndPagMDFe(ok, Txt(n, "indPag"));
  p.vAdiant = Dec(n, "vAdiant");
  // The guard keeps the item's default when the tag is missing or empty, instead of converting an
  // empty code.
  if (!Txt(n, "indAntecipaAdiant").empty()) p.indAntecipaAdiant = StrToIndicador(ok, Txt(n, "indAntecipaAdiant"));
  p.tpAntecip = StrToTpAntecip(ok, Txt(n, "tpAntecip"));
  for (const Node& c : n.childrenNamed("Comp")) {
    auto& k = p.Comp.New();
    k.tpComp = StrToCompMDFe(ok, Txt(c, "tpComp"));
    k.vComp = Dec(c, "vComp");
    k.xComp = Txt(c, "xComp");
  }
  // Instalments count only for payment by term: indPag "1" gives ipPrazo and reads them, another
  // value skips any infPrazo present. indPag must be converted before this test.
  if (p.indPag == ipPrazo)
    for (const Node& c : n.childrenNamed("infPrazo")) {
      auto& k = p.infPrazo.New();
      k.nParcela = Int(c, "nParcela");
      k.dVenc = ObterData(c.child("dVenc"));
      k.vParcela = Dec(c, "vParcela");
    }
  if (Node b = n.child("infBanc")) {
    p.infBanc.PIX = Txt(b, "PIX");
    p.infBanc.CNPJIPEF = Txt(b, "CNPJIPEF");
    p.infBanc.codBanco = Txt(b, "codBanco");
    p.infBanc.codAgencia = Txt(b, "codAgencia");
  }
}

// Fills the common event fields first, then the detail group. An event without detEvento, or with
// a detail of another name, returns early with just the common fields set.
void LerEvento(const Node& inf, TInfEvento& ev) {
  ev.Id = inf.attributeOr("Id");
  ev.setcOrgao(Int(inf, "cOrgao"));
  ev.tpAmb = CodigoToTipoAmbiente(Txt(inf, "tpAmb"));
  ev.CNPJCPF = Documento(inf);
  ev.chMDFe = Txt(inf, "chMDFe");
  ev.dhEvento = ObterDataHora(inf.child("dhEvento"));
  ev.tpEvento = Evento(inf);
  ev.nSeqEvento = Int(inf, "nSeqEvento");
  ev.versaoEvento = Txt(inf, "verEvento");
  const Node det = inf.child("detEvento");
  if (!det) return;
  // Once detEvento exists, its attribute replaces the version taken from verEvento above.
  ev.versaoEvento = det.attributeOr("versaoEvento");
  Node g;
  // The detail element's name depends on the event type. Whichever is found becomes g, so the
  // reads below serve all seven types.
  for (const char* nome : {"evCancMDFe", "evEncMDFe", "evIncCondutorMDFe", "evIncDFeMDFe", "evPagtoOperMDFe",
                           "evConfirmaServMDFe", "evAlteracaoPagtoServMDFe"})
    if (Node n = det.child(nome)) g = n;
  if (!g) return;
  TDetEvento& d = ev.detEvento;
  // Each event type carries only some of these tags; testing the node first leaves the other
  // fields at the values they had.
  if (Node n = g.child("descEvento")) d.descEvento = ObterTexto(n);
  if (Node n = g.child("nProt")) d.nProt = ObterTexto(n);
  if (Node n = g.child("dtEnc")) d.dtEnc = ObterData(n);
  if (Node n = g.child("cUF")) d.cUF = static_cast<int>(ObterInteiro(n));
  if (Node n = g.child("cMun")) d.cMun = static_cast<int>(ObterInteiro(n));
  if (Node n = g.child("xJust")) d.xJust = ObterTexto(n);
  if (Node c = g.child("condutor")) {
    d.xNome = Txt(c, "xNome");
    d.CPF = Txt(c, "CPF");
  }
  if (Txt(g, "indEncPorTerceiro") == "1") d.indEncPorTerceiro = tiSim;
  if (Node n = g.child("cMunCarrega")) d.cMunCarrega = static_cast<int>(ObterInteiro(n));
  if (Node n = g.child("xMunCarrega")) d.xMunCarrega = ObterTexto(n);
  if (Node v = g.child("infViagens")) {
    d.infViagens.qtdViagens = Int(v, "qtdViagens");
    d.infViagens.nroViagem = Int(v, "nroViagem");
  }
  for (const Node& n : g.childrenNamed("infDoc")) {
    auto& i = d.infDoc.New();
    i.cMunDescarga = Int(n, "cMunDescarga");
    i.xMunDescarga = Txt(n, "xMunDescarga");
    i.chNFe = Txt(n, "chNFe");
  }
  for (const Node& n : g.childrenNamed("infPag")) LerPagamento(n, d.infPag.New());
}

}  // namespace

// The root's name picks the path: procEventoMDFe holds both event and results, retEventoMDFe only
// results, eventoMDFe or evento only the event.
bool TRetEventoMDFe::LerXml() {
  if (XmlRetorno.empty()) return false;
  // Appends one result and also copies its tpAmb, cStat and xMotivo to the reader itself. With
  // several results the last one stays there: cStat 135 followed by 136 leaves 136, while
  // retEvento holds both.
  auto resultado = [this](const Node& inf) {
    TRetInfEvento& r = retEvento.New().RetInfEvento;
    r.XML = inf.toString();
    r.Id = inf.attributeOr("Id");
    r.tpAmb = CodigoToTipoAmbiente(Txt(inf, "tpAmb"));
    r.verAplic = Txt(inf, "verAplic");
    r.cOrgao = Int(inf, "cOrgao");
    r.cStat = Int(inf, "cStat");
    r.xMotivo = Txt(inf, "xMotivo");
    r.chMDFe = Txt(inf, "chMDFe");
    r.tpEvento = Evento(inf);
    r.xEvento = Txt(inf, "xEvento");
    r.nSeqEvento = Int(inf, "nSeqEvento");
    r.dhRegEvento = ObterDataHora(inf.child("dhRegEvento"));
    r.nProt = Txt(inf, "nProt");
    tpAmb = r.tpAmb;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
  };
  try {
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    const Node root = doc.root();
    const std::string nome = root.localName();
    if (nome == "procEventoMDFe") {
      versao = root.attributeOr("versao");
      Node ev = root.child("eventoMDFe");
      // The event element is accepted under either name, eventoMDFe first; with neither, the
      // reading fails although versao is already set.
      if (!ev) ev = root.child("evento");
      if (!ev) return false;
      LerEvento(ev.child("infEvento"), InfEvento);
      if (Node s = ev.child("Signature")) LerSignature(s, signature);
      if (Node ret = root.child("retEventoMDFe"))
        for (const Node& inf : ret.childrenNamed("infEvento")) resultado(inf);
    }
    if (nome == "retEventoMDFe")
      for (const Node& inf : root.childrenNamed("infEvento")) resultado(inf);
    if (nome == "eventoMDFe" || nome == "evento") LerEvento(root.child("infEvento"), InfEvento);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

TRetConsSitMDFe::TRetConsSitMDFe(const std::string& versaoLayout)
    : protMDFe(versaoLayout, std::string("xmlns=\"") + kNamespaceMDFe + "\"", "mdfeProc", "MDFe") {}

// The status must be read before the protocol, because it decides whether the protocol is taken at
// all.
bool TRetConsSitMDFe::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    const Node root = doc.root();
    versao = root.attributeOr("versao");
    verAplic = Txt(root, "verAplic");
    tpAmb = CodigoToTipoAmbiente(Txt(root, "tpAmb"));
    cUF = Int(root, "cUF");
    cStat = Int(root, "cStat");
    xMotivo = Txt(root, "xMotivo");
    chMDFe = Txt(root, "chMDFe");
    // The schema's holders may wrap the protocol and each event once more
    // (protMDFe/protMDFe, procEventoMDFe/procEventoMDFe): read the inner one.
    auto interno = [](const Node& n, const char* nome) {
      // Unwraps one level only; a node without an inner element of that name is returned as it is.
      const Node dentro = n.child(nome);
      return dentro ? dentro : n;
    };
    const Node prot = root.child("protMDFe") ? interno(root.child("protMDFe"), "protMDFe") : Node();
    // The answer's own cStat is tested here, not the protocol's. An answer with 101 may hold a
    // protocol with 100: cStat then stays 101 and protMDFe.cStat becomes 100. Under other codes,
    // protMDFe and XMLprotMDFe keep their former values.
    if ((cStat == 100 || cStat == 101 || cStat == 132) && prot) {
      XMLprotMDFe = prot.toString();
      if (Node inf = prot.child("infProt")) {
        protMDFe.tpAmb = CodigoToTipoAmbiente(Txt(inf, "tpAmb"));
        protMDFe.verAplic = Txt(inf, "verAplic");
        protMDFe.chDFe = Txt(inf, "chMDFe");
        protMDFe.dhRecbto = ObterDataHora(inf.child("dhRecbto"));
        protMDFe.nProt = Txt(inf, "nProt");
        protMDFe.digVal = Txt(inf, "digVal");
        protMDFe.cStat = Int(inf, "cStat");
        protMDFe.xMotivo = Txt(inf, "xMotivo");
      }
      if (Node fisco = prot.child("infFisco")) {
        protMDFe.cMsg = Int(fisco, "cMsg");
        protMDFe.xMsg = Txt(fisco, "xMsg");
      }
      if (Node sa = prot.child("procInfraSA")) {
        procInfraSA.nProtDTe = Txt(sa, "nProtDTe");
        procInfraSA.dhProt = ObterDataHora(sa.child("dhProt"));
      }
    }
    // Clearing first makes a repeated reading replace the events instead of adding to them.
    procEventoMDFe.Clear();
    for (const Node& holder : root.childrenNamed("procEventoMDFe")) {
      const Node p = interno(holder, "procEventoMDFe");
      auto& ret = *procEventoMDFe.New().RetEventoMDFe;
      // LerXml parses XmlRetorno, so the text must be in place before the call. Its result is not
      // used: an event that cannot be read stays in the list with its XML, and the answer as a
      // whole still gives true.
      ret.XmlRetorno = ret.XML = p.toString();
      ret.LerXml();
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The list is filled whatever the status, so an answer without infMDFe gives true and an empty
// list; check cStat to learn why.
bool TRetConsMDFeNaoEnc::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    const Node root = doc.root();
    versao = root.attributeOr("versao");
    verAplic = Txt(root, "verAplic");
    tpAmb = CodigoToTipoAmbiente(Txt(root, "tpAmb"));
    cUF = Int(root, "cUF");
    cStat = Int(root, "cStat");
    xMotivo = Txt(root, "xMotivo");
    // Runs after the parse, so malformed text gives false and leaves the previous list untouched.
    InfMDFe.Clear();
    for (const Node& n : root.childrenNamed("infMDFe")) {
      auto& i = InfMDFe.New();
      i.chMDFe = Txt(n, "chMDFe");
      i.nProt = Txt(n, "nProt");
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace fiscal::mdfe
