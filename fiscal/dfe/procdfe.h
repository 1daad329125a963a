#pragma once
// The distribution document of any DF-e model: the signed document followed
// by its authorisation protocol inside one group ("nfeProc" with "NFe" and
// protNFe for the NF-e). The protocol comes as text, from the fields, or
// from a stored receipt-query or situation-query answer.

#include "conversao.h"

#include <platform/sys/datetime.h>

#include <string>
#include <string_view>

namespace fiscal::dfe {

class TProcDFe {
 public:
  // aNameSpace is the whole attribute text, e.g. xmlns="http://...".
  TProcDFe(std::string aVersao, std::string aNameSpace, std::string aTagGrupo, std::string aTagDFe);

  std::string PathDFe;
  std::string PathRetConsReciDFe;
  std::string PathRetConsSitDFe;
  std::string Id;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  std::string chDFe;
  platform::sys::TDateTime dhRecbto = 0;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  int cMsg = 0;
  std::string xMsg;
  std::string XML_DFe;
  std::string XML_prot;

  // Copies the paths, the protocol fields and both texts, not the
  // constructor arguments.
  void Assign(const TProcDFe& source);

  // The joined text; empty when either part is missing or the document
  // text has no namespaced start tag. When both texts are empty they are
  // first made from PathDFe and an answer file or the fields; a missing
  // file, key or protocol number raises EOrviException.
  std::string GerarXML();

  const std::string& Versao() const { return FpVersao; }
  const std::string& TagGrupo() const { return FptagGrupo; }
  const std::string& TagDFe() const { return FptagDFe; }

 private:
  void MontarDosArquivos();
  std::string ProtocoloDoRecibo(const std::string& texto);
  std::string ProtocoloDosCampos() const;

  std::string FpVersao;
  std::string FpNameSpace;
  std::string FptagGrupo;
  std::string FptagDFe;
};

// Builders of a protocol element ("prot" + document tag) shared by the
// distribution documents of every model.
struct TCamposProtocolo {
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  std::string chave;
  std::string dhRecbto;  // as written
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  int cMsg = 0;
  std::string xMsg;
};
// The element from the fields, every text escaped; cMsg and xMsg always written.
std::string MontarProtocolo(std::string_view tagDFe, std::string_view versao, std::string_view id,
                            const TCamposProtocolo& campos);
// The element from a stored situation-query answer: the cancellation part
// (infCanc) when its first cStat is 101, 151 or 155, else infProt; dhRecbto
// and nProt from that part, the rest at their first place in the answer.
std::string MontarProtocoloSituacao(std::string_view resposta, std::string_view tagDFe,
                                    std::string_view versao);
// The text between the first `inicio` and the next `fim`; empty when either is missing.
std::string TextoEntre(std::string_view texto, std::string_view inicio, std::string_view fim);
// The state whose time the authoriser answers in: the key's for a shared
// authoriser (verAplic "SV..."), else the one verAplic begins with.
int UFDoProtocolo(std::string_view verAplic, std::string_view chave);

}  // namespace fiscal::dfe
