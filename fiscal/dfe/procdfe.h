#pragma once
// The distribution document of any DF-e model: the signed document followed
// by its authorisation protocol inside one group ("nfeProc" with "NFe" and
// protNFe for the NF-e). The protocol comes as text, from the fields, or
// from a stored receipt-query or situation-query answer.

#include "conversao.h"

#include <platform/sys/datetime.h>

#include <string>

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
  std::string ProtocoloDaSituacao(const std::string& texto) const;
  std::string ProtocoloDosCampos() const;

  std::string FpVersao;
  std::string FpNameSpace;
  std::string FptagGrupo;
  std::string FptagDFe;
};

}  // namespace fiscal::dfe
