/*
 * Asks for the outcome of a batch by its receipt number and turns the answer into header fields
 * plus one collection item per protocol. The request is written through Gerador, whose alerts
 * decide the result. The answer is read through Leitor, whose current group is the state shared
 * with the helpers Texto and Inteiro, so a field must be read after its group is selected and
 * before the next one is.
 */
#include "consrecidfe.h"

#include <platform/util/text.h>

namespace fiscal::dfe {

namespace {

// An unknown or missing code leaves the preset taProducao in place, because the Try form does not
// touch its output on failure: "2" gives taHomologacao, "3" gives taProducao.
TOrviTipoAmbiente AmbienteOuProducao(const std::string& codigo) {
  TOrviTipoAmbiente a = taProducao;
  TryCodigoToTipoAmbiente(codigo, a);
  return a;
}

std::string Texto(TLeitor& l, std::string_view tag) { return l.rCampo(tcStr, tag).ToText(); }

int Inteiro(TLeitor& l, std::string_view tag) {
  std::int64_t n = 0;
  l.rCampo(tcInt, tag).TryToInt64(n);
  return static_cast<int>(n);
}

}  // namespace

TConsReciDFe::TConsReciDFe(std::string versao, std::string nameSpace, std::string tagGrupoMsg)
    : FVersao(std::move(versao)), FNameSpace(std::move(nameSpace)), FtagGrupoMsg(std::move(tagGrupoMsg)) {}

bool TConsReciDFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  // FNameSpace goes into the opening tag as it stands, so it must already be a complete attribute,
  // name and quotes included.
  Gerador.wGrupo("consReci" + FtagGrupoMsg + " " + FNameSpace + " versao=\"" + FVersao + "\"");
  Gerador.wCampo(tcStr, "BP03", "tpAmb", 1, 1, 1, TipoAmbienteToCodigo(tpAmb), "Identificação do Ambiente");
  Gerador.wCampo(tcEsp, "BP04", "nRec", 15, 15, 1, nRec, "Numero do recibo");
  Gerador.wGrupo("/consReci" + FtagGrupoMsg);
  return Gerador.ListaDeAlertas.empty();
}

std::string TConsReciDFe::ObterNomeArquivo() const {
  return platform::util::OnlyNumbers(nRec) + "-ped-rec.xml";
}

bool TRetConsReciDFe::LerXML() {
  try {
    Leitor.Grupo = Leitor.Arquivo;
    const std::string raiz = "retConsReci" + FtagGrupoMsg;
    const std::string prot = "prot" + FtagGrupoMsg;
    // Leaves before any result field is assigned when the expected root is absent.
    if (Leitor.rExtrai(1, raiz).empty()) return false;
    versao = Leitor.rAtributo("versao", raiz);
    // Header fields end where the first protocol begins (a protocol's
    // cMsg is not the batch's).
    for (const char* fim : {" ", ">"}) {
      // The tag name is searched with a blank and with a closing bracket after it, which finds the
      // protocol with or without attributes but not a longer tag name starting with the same
      // letters.
      std::size_t p = Leitor.Grupo.find("<" + prot + fim);
      if (p != std::string::npos) Leitor.Grupo.erase(p);
    }
    tpAmb = AmbienteOuProducao(Texto(Leitor, "tpAmb"));
    verAplic = Texto(Leitor, "verAplic");
    nRec = Texto(Leitor, "nRec");
    cStat = Inteiro(Leitor, "cStat");
    xMotivo = Texto(Leitor, "xMotivo");
    cUF = Inteiro(Leitor, "cUF");
    cMsg = Inteiro(Leitor, "cMsg");
    xMsg = Texto(Leitor, "xMsg");

    // True here means that the answer was read, not that documents were authorised; callers must
    // look at cStat, since ProtDFe gains no items on this path.
    if (cStat != 104) return true;
    for (int i = 1;; ++i) {
      std::string grupo = Leitor.rExtrai(1, prot, "", i);
      if (grupo.empty()) break;
      TProtDFeCollectionItem& item = ProtDFe.New();
      item.XMLprotDFe = grupo;
      // A protocol without infProt still keeps its item, holding just XMLprotDFe and the defaults
      // such as cStat 0.
      if (Leitor.rExtrai(2, "infProt").empty()) continue;
      item.Id = Leitor.rAtributo("Id", "infProt");
      item.tpAmb = AmbienteOuProducao(Texto(Leitor, "tpAmb"));
      item.verAplic = Texto(Leitor, "verAplic");
      item.chDFe = Texto(Leitor, "ch" + FtagGrupoMsg);
      double dh = 0;
      Leitor.rCampo(tcDatHor, "dhRecbto").TryToDouble(dh);
      item.dhRecbto = dh;
      item.nProt = Texto(Leitor, "nProt");
      item.digVal = Texto(Leitor, "digVal");
      item.cStat = Inteiro(Leitor, "cStat");
      item.xMotivo = Texto(Leitor, "xMotivo");
      item.cMsg = Inteiro(Leitor, "cMsg");
      item.xMsg = Texto(Leitor, "xMsg");
    }
    return true;
  } catch (const std::exception&) {
    // Values and items stored before the exception stay in the object, so they must not be used
    // after false.
    return false;
  }
}

}  // namespace fiscal::dfe
