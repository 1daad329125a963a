#pragma once
// The answer to a batch submitted for authorisation that was not processed
// at once (retEnviNFe for the NF-e): the receipt to query later.

#include "conversao.h"

#include <platform/sys/datetime.h>

#include <memory>
#include <string>

namespace fiscal::dfe {

struct TInfRec {
  std::string nRec;
  platform::sys::TDateTime dhRecbto = 0;
  int tMed = 0;
};

class TretEnvDFe {
 public:
  std::string versao;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  TInfRec& infRec() { return *FinfRec; }
  std::string XmlRetorno;

  TretEnvDFe() : FinfRec(std::make_unique<TInfRec>()) {}

  // False for an empty or malformed answer and for a tpAmb other than "1"
  // or "2" (an absent one included), keeping the fields read before.
  bool LerXml();

 private:
  std::unique_ptr<TInfRec> FinfRec;
};

}  // namespace fiscal::dfe
