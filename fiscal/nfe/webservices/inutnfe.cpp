/*
 * Writes the request that voids a range of numbers and reads back stored requests, answers and
 * files holding both. GerarXML derives the Id from the other fields, so these must be set before
 * it runs, and the file name comes from that Id. LerXMLFromString reads the request part and then
 * runs TRetInutNFe over the same text for the answer part. LerFaixa reads the range fields that
 * both parts share.
 */
#include "inutnfe.h"

#include <fiscal/dfe/leitor.h>
#include <fiscal/dfe/xmlbase.h>
#include <fiscal/dfe/xmlreader.h>
#include <fiscal/nfe/nfexmlwriter.h>

#include <platform/util/text.h>
#include <platform/xml/document.h>

#include <cstdio>

namespace fiscal::nfe {

namespace {

using platform::xml::escapeText;
using platform::xml::Node;

// Pads but does not cut: 7 with width 9 gives "000000007", while a number with more digits than
// the width keeps them and makes the Id longer.
std::string Zeros(long long n, int largura) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", largura, n);
  return b;
}

std::string Elemento(const std::string& tag, const std::string& valor) {
  return "<" + tag + ">" + escapeText(valor) + "</" + tag + ">";
}

int Inteiro(const Node& n) { return static_cast<int>(dfe::ObterInteiro(n)); }

// The range fields the request and the answer share.
void LerFaixa(const Node& inf, int& cUF, int& ano, std::string& cnpj, int& modelo, int& serie, int& ini, int& fin,
              std::string& xJust) {
  cUF = Inteiro(inf.child("cUF"));
  ano = Inteiro(inf.child("ano"));
  cnpj = dfe::ObterCNPJCPF(inf);
  modelo = Inteiro(inf.child("mod"));
  serie = Inteiro(inf.child("serie"));
  ini = Inteiro(inf.child("nNFIni"));
  fin = Inteiro(inf.child("nNFFin"));
  xJust = dfe::ObterTexto(inf.child("xJust"));
}

}  // namespace

std::string TinutNFe::GerarXML() {
  const std::string d = platform::util::OnlyNumbers(CNPJ);
  // Mato Grosso voids by CPF: padded to 14 in the Id only.
  const std::string idDoc = cUF == 51 && d.size() == 11 ? "000" + d : d;
  // State 35, ano 2024, a 14-digit CNPJ, model 55, series 1 and numbers 10 to 12 give "ID", "35",
  // "24", the CNPJ, "55", "001", "000000010" and "000000012". An ano of 24 becomes "0024" and
  // yields the same "24".
  ID = "ID" + Zeros(cUF, 2) + Zeros(ano, 4).substr(2) + idDoc + Zeros(modelo, 2) + Zeros(serie, 3) +
       Zeros(nNFIni, 9) + Zeros(nNFFin, 9);
  // This changes the member, so a second call starts from 24 instead of 2024 and writes the same
  // request.
  if (ano > 2000) ano -= 2000;
  const std::string emitente = cUF == 51 && d.size() == 11 ? "CPF" : "CNPJ";

  std::string x = "<inutNFe xmlns=\"" + std::string(kNamespaceNFe) + "\" versao=\"" +
                  platform::xml::escapeAttribute(Versao) + "\">";
  x += "<infInut Id=\"" + platform::xml::escapeAttribute(ID) + "\">";
  x += Elemento("tpAmb", dfe::TipoAmbienteToCodigo(tpAmb));
  x += "<xServ>INUTILIZAR</xServ>";
  x += Elemento("cUF", std::to_string(cUF));
  x += Elemento("ano", std::to_string(ano));
  x += Elemento(emitente, d);
  x += Elemento("mod", std::to_string(modelo));
  x += Elemento("serie", std::to_string(serie));
  x += Elemento("nNFIni", std::to_string(nNFIni));
  x += Elemento("nNFFin", std::to_string(nNFFin));
  x += Elemento("xJust", xJust);
  x += "</infInut></inutNFe>";
  // A request filled by hand has no reference URI and is written unsigned; TNFeInutilizacao signs
  // it afterwards. A request read from a signed file keeps its signature.
  if (!signature.URI.empty()) x += signature.GerarXML();
  return x;
}

std::string TinutNFe::ObterNomeArquivo() const {
  return platform::util::OnlyNumbers(ID) + "-ped-inu.xml";
}

bool TinutNFe::LerXML(const std::string& caminhoArquivo) {
  return LerXMLFromString(dfe::CarregarTextoArquivo(caminhoArquivo));
}

bool TinutNFe::LerXMLFromString(const std::string& axml) {
  try {
    platform::xml::Document doc = platform::xml::Document::parse(axml);
    XML = axml;
    Node pedido = doc.root();
    // Compared in lower case because TNFeInutilizacao writes this root as ProcInutNFe.
    if (platform::util::LowerCase(pedido.localName()) == "procinutnfe") {
      Versao = pedido.attributeOr("versao");
      pedido = pedido.child("inutNFe");
    }
    Node inf = pedido.child("infInut");
    ID = inf.attributeOr("Id");
    if (auto n = inf.child("tpAmb")) dfe::TryCodigoToTipoAmbiente(n.text(), tpAmb);
    LerFaixa(inf, cUF, ano, CNPJ, modelo, serie, nNFIni, nNFFin, xJust);
    dfe::LerSignature(pedido.child("Signature"), signature);

    // For a plain request TRetInutNFe falls back to the root and reads the request's own infInut,
    // so the range fields of RetInutNFe are filled even without an answer.
    TRetInutNFe ret;
    ret.XmlRetorno = axml;
    if (ret.LerXml()) {
      if (ID.empty()) ID = ret.Id;
      tpAmb = ret.tpAmb;
      // The version and the answer text that RetInutNFe held before this reading survive the copy.
      const std::string versao = RetInutNFe.versao, xml = RetInutNFe.XmlRetorno;
      RetInutNFe = ret;
      RetInutNFe.versao = versao;
      RetInutNFe.XmlRetorno = xml;
      // An answer without a justification takes over the one of the request.
      if (RetInutNFe.xJust.empty()) RetInutNFe.xJust = xJust;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TRetInutNFe::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    Node root = doc.root();
    versao = root.attributeOr("versao");
    Node base = root.child("retInutNFe") ? root.child("retInutNFe") : root;
    Node inf = base.child("infInut");
    Id = inf.attributeOr("Id");
    // Reset first, so an answer without tpAmb reads as production even on an object used before.
    tpAmb = dfe::taProducao;
    if (auto n = inf.child("tpAmb")) dfe::TryCodigoToTipoAmbiente(n.text(), tpAmb);
    verAplic = dfe::ObterTexto(inf.child("verAplic"));
    cStat = Inteiro(inf.child("cStat"));
    xMotivo = dfe::ObterTexto(inf.child("xMotivo"));
    LerFaixa(inf, cUF, ano, CNPJ, Modelo, Serie, nNFIni, nNFFin, xJust);
    dhRecbto = dfe::ObterDataHora(inf.child("dhRecbto"));
    nProt = dfe::ObterTexto(inf.child("nProt"));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace fiscal::nfe
