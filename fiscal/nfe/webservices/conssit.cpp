/*
 * Builds the query for one document by its key and takes the answer apart into protocol, old
 * cancellation and events. LerXml works on the text in XmlRetorno and reads the root's fields
 * first, because the status found there decides which groups are read next. The cancellation
 * status and the event list start afresh with a reading, while the protocol and XMLprotNFe keep
 * earlier values when the answer brings none.
 */
#include "conssit.h"

#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/dfe/retcampos.h>
#include <fiscal/nfe/nfexmlwriter.h>
#include <platform/util/text.h>
#include <platform/xml/document.h>

#include <exception>

namespace fiscal::nfe {

using namespace dfe::campos;
using platform::xml::Node;

std::string TConsSitNFe::GerarXML() const {
  return std::string("<consSitNFe xmlns=\"") + kNamespaceNFe + "\" versao=\"" + Versao + "\"><tpAmb>" +
         dfe::TipoAmbienteToCodigo(tpAmb) + "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" +
         platform::xml::escapeText(chNFe) + "</chNFe></consSitNFe>";
}

std::string TConsSitNFe::ObterNomeArquivo() const {
  return platform::util::OnlyNumbers(chNFe) + "-ped-sit.xml";
}

// The protocol object exists from here on, so protNFe() can hand out a reference before anything
// has been read.
TRetConsSitNFe::TRetConsSitNFe(const std::string& aVersao)
    : FprotNFe(std::make_unique<dfe::TProcDFe>(aVersao, std::string("xmlns=\"") + kNamespaceNFe + "\"",
                                               "nfeProc", "NFe")) {}

namespace {

// "1" or "2"; any other code reads as production.
TOrviTipoAmbiente Ambiente(const Node& g) { return Texto(g, "tpAmb") == "2" ? taHomologacao : taProducao; }

bool Entre(int v, std::initializer_list<int> valores) {
  for (int x : valores)
    if (v == x) return true;
  return false;
}

}  // namespace

bool TRetConsSitNFe::LerXml() {
  if (XmlRetorno.empty()) return false;
  try {
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    Node root = doc.root();
    versao = dfe::ObterConteudoAtributo(root, "versao");
    verAplic = Texto(root, "verAplic");
    tpAmb = Ambiente(root);
    cUF = Inteiro(root, "cUF");
    nRec = Texto(root, "nRec");
    cStat = Inteiro(root, "cStat");
    xMotivo = Texto(root, "xMotivo");
    dhRecbto = Data(root, "dhRecbto");
    chNfe = Texto(root, "chNFe");

    // 104 is in the list because TNFeRecepcao reads the synchronous answer to a batch through this
    // method, after renaming its root, and that answer carries its protocol under 104.
    if (Entre(cStat, {100, 101, 104, 150, 151, 155})) {
      Node prot = root.child("protNFe");
      if (!prot.isNull()) {
        XMLprotNFe = prot.toString();
        Node inf = prot.child("infProt");
        if (!inf.isNull()) {
          dfe::TProcDFe& p = *FprotNFe;
          p.tpAmb = Ambiente(inf);
          p.verAplic = Texto(inf, "verAplic");
          p.chDFe = Texto(inf, "chNFe");
          p.dhRecbto = Data(inf, "dhRecbto");
          p.nProt = Texto(inf, "nProt");
          p.digVal = Texto(inf, "digVal");
          p.cStat = Inteiro(inf, "cStat");
          p.xMotivo = Texto(inf, "xMotivo");
          p.cMsg = Inteiro(inf, "cMsg");
          p.xMsg = Texto(inf, "xMsg");
        }
      }
    }

    // Zero tells the caller that there is no cancellation result: TNFeConsulta takes the group
    // over when this status is above zero.
    FretCancNFe.cStat = 0;
    if (Entre(cStat, {101, 151, 155})) {
      Node inf = root.child("retCancNFe").child("infCanc");
      if (!inf.isNull()) {
        TRetCancNFe& c = FretCancNFe;
        c.tpAmb = Ambiente(inf);
        c.verAplic = Texto(inf, "verAplic");
        c.cStat = Inteiro(inf, "cStat");
        c.xMotivo = Texto(inf, "xMotivo");
        c.cUF = Inteiro(inf, "cUF");
        c.chNFE = Texto(inf, "chNFe");
        c.dhRecbto = Data(inf, "dhRecbto");
        c.nProt = Texto(inf, "nProt");
      }
    }

    FprocEventoNFe = std::make_unique<TRetEventoNFeCollection>();
    for (const Node& e : root.childrenNamed("procEventoNFe")) {
      TRetEventoNFe& r = FprocEventoNFe->New().RetEventoNFe;
      // The element is turned back into text and read by the event's own reader. The reader's
      // result is not tested, so the list gets one item per procEventoNFe element.
      r.XmlRetorno = e.toString();
      r.XML = r.XmlRetorno;
      r.LerXml();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace fiscal::nfe
