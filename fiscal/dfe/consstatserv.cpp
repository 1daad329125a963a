/*
 * Writes the service-status request as one string and reads the answer through a parsed XML
 * document. The two classes share no state: the caller sends the text from GerarXML, stores the
 * reply in XmlRetorno and then calls LerXml.
 */
#include "consstatserv.h"

#include "xmlreader.h"

#include <platform/sys/datetime.h>
#include <platform/xml/document.h>

namespace fiscal::dfe {

TConsStatServ::TConsStatServ(std::string versao, std::string nameSpace, std::string tagGrupoMsg, bool gerarcUF)
    : FVersao(std::move(versao)), FNameSpace(std::move(nameSpace)), FtagGrupoMsg(std::move(tagGrupoMsg)),
      FGerarcUF(gerarcUF) {}

std::string TConsStatServ::GerarXML() const {
  std::string x = "<consStatServ" + FtagGrupoMsg + " " + FNameSpace + " versao=\"" + FVersao + "\">";
  x += "<tpAmb>" + TipoAmbienteToCodigo(tpAmb) + "</tpAmb>";
  // The state code has a fixed place between tpAmb and xServ, and models built with gerarcUF false
  // omit the element.
  if (FGerarcUF) x += "<cUF>" + std::to_string(cUF) + "</cUF>";
  x += "<xServ>STATUS</xServ>";
  x += "</consStatServ" + FtagGrupoMsg + ">";
  return x;
}

std::string TConsStatServ::ObterNomeArquivo() const {
  // In this format "mm" is the month, so minutes need "nn".
  return platform::sys::FormatDateTime("yyyymmddhhnnss", platform::sys::Now()) + "-ped-sta.xml";
}

bool TRetConsStatServ::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    platform::xml::Node root = doc.root();
    versao = root.attributeOr("versao");
    // A missing tpAmb keeps the member's current value, while a code other than "1" or "2" raises
    // and ends in the catch below, with versao already assigned.
    if (auto n = root.child("tpAmb")) tpAmb = CodigoToTipoAmbiente(n.text());
    verAplic = ObterTexto(root.child("verAplic"));
    cStat = static_cast<int>(ObterInteiro(root.child("cStat")));
    xMotivo = ObterTexto(root.child("xMotivo"));
    cUF = static_cast<int>(ObterInteiro(root.child("cUF")));
    dhRecbto = ObterDataHora(root.child("dhRecbto"));
    tMed = static_cast<int>(ObterInteiro(root.child("tMed")));
    dhRetorno = ObterDataHora(root.child("dhRetorno"));
    xObs = ObterTexto(root.child("xObs"));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace fiscal::dfe
