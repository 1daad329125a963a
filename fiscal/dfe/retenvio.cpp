#include "retenvio.h"

#include "retcampos.h"
#include "xmlbase.h"

#include <platform/xml/document.h>

#include <exception>

namespace fiscal::dfe {

using namespace campos;

bool TretEnvDFe::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    platform::xml::Node root = doc.root();
    if (root.isNull()) return true;
    versao = ObterConteudoAtributo(root, "versao");
    tpAmb = CodigoToTipoAmbiente(Texto(root, "tpAmb"));
    cUF = Inteiro(root, "cUF");
    verAplic = Texto(root, "verAplic");
    cStat = Inteiro(root, "cStat");
    xMotivo = Texto(root, "xMotivo");
    platform::xml::Node rec = root.child("infRec");
    if (!rec.isNull()) {
      FinfRec->nRec = Texto(rec, "nRec");
      FinfRec->dhRecbto = Data(rec, "dhRecbto");
      FinfRec->tMed = Inteiro(rec, "tMed");
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace fiscal::dfe
