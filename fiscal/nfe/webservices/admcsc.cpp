#include "admcsc.h"

#include <fiscal/dfe/xmlreader.h>
#include <fiscal/nfe/nfexmlwriter.h>

#include <platform/sys/datetime.h>
#include <platform/xml/document.h>

#include <cstdio>

namespace fiscal::nfe {

namespace {
using platform::xml::escapeText;
using platform::xml::Node;
}  // namespace

std::string TAdmCSCNFCe::GerarXML() const {
  std::string x = "<admCscNFCe xmlns=\"" + std::string(kNamespaceNFe) + "\" versao=\"" +
                  platform::xml::escapeAttribute(Versao) + "\">";
  x += "<tpAmb>" + dfe::TipoAmbienteToCodigo(tpAmb) + "</tpAmb>";
  x += "<indOp>" + IndOperacaoToStr(indOP) + "</indOp>";
  x += "<raizCNPJ>" + escapeText(raizCNPJ) + "</raizCNPJ>";
  if (indOP == ioRevogaCSC) {
    char id[16];
    std::snprintf(id, sizeof id, "%06d", idCsc);
    x += std::string("<dadosCsc><idCsc>") + id + "</idCsc><codigoCsc>" + escapeText(codigoCsc) +
         "</codigoCsc></dadosCsc>";
  }
  return x + "</admCscNFCe>";
}

std::string TAdmCSCNFCe::ObterNomeArquivo() const {
  return platform::sys::FormatDateTime("yyyymmddhhnnss", platform::sys::Now()) + "-ped-csc.xml";
}

bool TRetAdmCSCNFCe::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    Node root = doc.root();
    versao = root.attributeOr("versao");
    tpAmb = dfe::taProducao;
    if (auto n = root.child("tpAmb")) dfe::TryCodigoToTipoAmbiente(n.text(), tpAmb);
    bool ok = false;
    indOP = StrToIndOperacao(ok, dfe::ObterTexto(root.child("indOp")));
    cStat = static_cast<int>(dfe::ObterInteiro(root.child("cStat")));
    xMotivo = dfe::ObterTexto(root.child("xMotivo"));
    dadosCsc.Clear();
    for (const Node& d : root.childrenNamed("dadosCsc")) {
      TRetdadosCscCollectionItem& i = dadosCsc.New();
      i.idCsc = static_cast<int>(dfe::ObterInteiro(d.child("idCsc")));
      i.codigoCsc = dfe::ObterTexto(d.child("codigoCsc"));
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace fiscal::nfe
