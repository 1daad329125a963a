// Reading a stored event back into the batch.
#include "eventonfe.h"
#include "retenvevento.h"

#include <fiscal/dfe/leitor.h>

namespace fiscal::nfe {

bool TEventoNFe::LerXML(const std::string& caminhoArquivo) {
  return LerXMLFromString(dfe::CarregarTextoArquivo(caminhoArquivo));
}

bool TEventoNFe::LerXMLFromString(const std::string& axml) {
  TRetEventoNFe leitor;
  leitor.XmlRetorno = axml;
  const bool lido = leitor.LerXml();

  TInfEventoCollectionItem& item = Evento.New();
  item.XML = axml;
  // The reader fills the same model: its cOrgao getter already falls back
  // to the key's state, xCondUso went through the setter and only the first
  // autXML entry is read.
  item.InfEvento = leitor.InfEvento;
  item.InfEvento.setcOrgao(leitor.InfEvento.cOrgao());
  item.signature = leitor.signature;

  if (leitor.retEvento.Count() > 0) {
    const TRetInfEvento& r = leitor.retEvento[0].RetInfEvento;
    TRetInfEvento& dst = item.RetInfEvento;
    dst.Id = r.Id;
    dst.tpAmb = r.tpAmb;
    dst.verAplic = r.verAplic;
    dst.cOrgao = r.cOrgao;
    dst.cStat = r.cStat;
    dst.xMotivo = r.xMotivo;
    dst.chNFe = r.chNFe;
    dst.tpEvento = r.tpEvento;
    dst.xEvento = r.xEvento;
    dst.nSeqEvento = r.nSeqEvento;
    dst.cOrgaoAutor = r.cOrgaoAutor;
    dst.CNPJDest = r.CNPJDest;
    dst.emailDest = r.emailDest;
    dst.dhRegEvento = r.dhRegEvento;
    dst.nProt = r.nProt;
    dst.XML = r.XML;
  }
  return lido;
}

}  // namespace fiscal::nfe
