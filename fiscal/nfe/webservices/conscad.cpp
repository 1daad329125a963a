/*
 * Writes the registry query of one state and reads its answer back into plain fields. GerarXML
 * puts one identifier into a ConsCad message; LerXML parses the text the caller left in
 * XmlRetorno, fills the header fields and then adds one InfCad item per infCad element. The two
 * classes share no state, so the caller carries the answer from the first to the second.
 */
#include "conscad.h"

#include <fiscal/dfe/xmlreader.h>
#include <fiscal/nfe/nfexmlwriter.h>

#include <platform/xml/document.h>

namespace fiscal::nfe {

namespace {

using platform::xml::escapeText;
using platform::xml::Node;

// Pads a text of 1 to ate characters up to largura; an empty text stays empty, so a missing tag
// does not become a row of zeros. With 13 and 14, "191" gets eleven zeros in front. Keep ate at or
// below largura: the subtraction is unsigned.
std::string Preencher(const std::string& s, std::size_t ate, std::size_t largura) {
  return !s.empty() && s.size() <= ate ? std::string(largura - s.size(), '0') + s : s;
}
std::string LerCNPJ(const Node& n) { return Preencher(dfe::ObterTexto(n.child("CNPJ")), 13, 14); }
std::string LerCPF(const Node& n) { return Preencher(dfe::ObterTexto(n.child("CPF")), 10, 11); }
int Inteiro(const Node& n) { return static_cast<int>(dfe::ObterInteiro(n)); }

}  // namespace

std::string TConsCad::GerarXML() const {
  std::string id = !IE.empty()     ? "<IE>" + escapeText(IE) + "</IE>"
                   : !CNPJ.empty() ? "<CNPJ>" + escapeText(CNPJ) + "</CNPJ>"
                                   : "<CPF>" + escapeText(CPF) + "</CPF>";
  return "<ConsCad xmlns=\"" + std::string(kNamespaceNFe) + "\" versao=\"" + platform::xml::escapeAttribute(Versao) +
         "\"><infCons><xServ>CONS-CAD</xServ><UF>" + escapeText(UF) + "</UF>" + id + "</infCons></ConsCad>";
}

bool TRetConsCad::LerXML() {
  if (XmlRetorno.empty()) return false;
  try {
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    Node root = doc.root();
    versao = root.attributeOr("versao");
    Node inf = root.child("infCons");
    // An answer without infCons still counts as read: versao is set and the remaining fields keep
    // what they held.
    if (!inf) return true;
    CNPJ = LerCNPJ(inf);
    CPF = LerCPF(inf);
    verAplic = dfe::ObterTexto(inf.child("verAplic"));
    cStat = Inteiro(inf.child("cStat"));
    xMotivo = dfe::ObterTexto(inf.child("xMotivo"));
    UF = dfe::ObterTexto(inf.child("UF"));
    IE = dfe::ObterTexto(inf.child("IE"));
    dhCons = dfe::ObterDataHora(inf.child("dhCons"));
    cUF = Inteiro(inf.child("cUF"));
    // Without this a second reading would append to the items of the first.
    InfCad.Clear();
    for (const Node& c : inf.childrenNamed("infCad")) {
      TInfCadCollectionItem& i = InfCad.New();
      i.CNPJ = LerCNPJ(c);
      i.CPF = LerCPF(c);
      i.IE = dfe::ObterTexto(c.child("IE"));
      i.UF = dfe::ObterTexto(c.child("UF"));
      i.cSit = Inteiro(c.child("cSit"));
      i.indCredNFe = Inteiro(c.child("indCredNFe"));
      i.indCredCTe = Inteiro(c.child("indCredCTe"));
      i.xNome = dfe::ObterTexto(c.child("xNome"));
      i.xFant = dfe::ObterTexto(c.child("xFant"));
      i.xRegApur = dfe::ObterTexto(c.child("xRegApur"));
      i.CNAE = Inteiro(c.child("CNAE"));
      i.dIniAtiv = dfe::ObterData(c.child("dIniAtiv"));
      i.dUltSit = dfe::ObterData(c.child("dUltSit"));
      i.dBaixa = dfe::ObterData(c.child("dBaixa"));
      i.IEUnica = dfe::ObterTexto(c.child("IEUnica"));
      i.IEAtual = dfe::ObterTexto(c.child("IEAtual"));
      // The address group is optional; without it cMun stays 0 and the address texts stay empty.
      if (Node e = c.child("ender")) {
        i.xLgr = dfe::ObterTexto(e.child("xLgr"));
        i.nro = dfe::ObterTexto(e.child("nro"));
        i.xCpl = dfe::ObterTexto(e.child("xCpl"));
        i.xBairro = dfe::ObterTexto(e.child("xBairro"));
        i.cMun = Inteiro(e.child("cMun"));
        i.xMun = dfe::ObterTexto(e.child("xMun"));
        i.CEP = dfe::ObterTexto(e.child("CEP"));
      }
    }
    return true;
  } catch (const std::exception&) {
    // An exception raised halfway leaves the fields read before it filled in, so they mean nothing
    // after a false result.
    return false;
  }
}

}  // namespace fiscal::nfe
