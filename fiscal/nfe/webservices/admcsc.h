#pragma once
// NFC-e CSC administration: the request admCscNFCe (query, new code,
// revocation) and the answer retAdmCscNFCe with the codes. The codes travel
// only in these messages and the answer object; nothing here stores them.

#include <fiscal/dfe/collection.h>
#include <fiscal/dfe/conversao.h>
#include <fiscal/nfe/eventosnfe.h>

#include <string>

namespace fiscal::nfe {

class TAdmCSCNFCe {
 public:
  std::string Versao;
  dfe::TOrviTipoAmbiente tpAmb = dfe::taProducao;
  TpcnIndOperacao indOP = ioConsultaCSC;
  std::string raizCNPJ;  // the first eight digits of the CNPJ
  int idCsc = 0;
  std::string codigoCsc;

  // dadosCsc only for a revocation; every value escaped.
  std::string GerarXML() const;
  // Now as "yyyymmddhhnnss" + "-ped-csc.xml".
  std::string ObterNomeArquivo() const;
};

struct TRetdadosCscCollectionItem {
  int idCsc = 0;
  std::string codigoCsc;
};
using TRetdadosCscCollection = dfe::TOrviCollection<TRetdadosCscCollectionItem>;

class TRetAdmCSCNFCe {
 public:
  std::string versao;
  dfe::TOrviTipoAmbiente tpAmb = dfe::taProducao;
  TpcnIndOperacao indOP = ioConsultaCSC;
  int cStat = 0;
  std::string xMotivo;
  TRetdadosCscCollection dadosCsc;
  std::string XmlRetorno;  // the answer to read

  bool LerXml();
};

}  // namespace fiscal::nfe
