#pragma once
// The SEFAZ service-status request (consStatServ) and its answer
// (retConsStatServ), for every DF-e model through the constructor values:
// the NF-e status service passes its version, the NF-e namespace attribute
// (xmlns="..."), an empty tag suffix and true for the cUF element.

#include "conversao.h"

#include <platform/sys/datetime.h>

#include <string>

namespace fiscal::dfe {

class TConsStatServ {
 public:
  TConsStatServ(std::string versao, std::string nameSpace, std::string tagGrupoMsg, bool gerarcUF);

  TOrviTipoAmbiente tpAmb = taProducao;
  int cUF = 0;

  // The request, without blanks or line breaks between elements.
  std::string GerarXML() const;
  // Now as "yyyymmddhhnnss" + "-ped-sta.xml".
  std::string ObterNomeArquivo() const;

 private:
  std::string FVersao, FNameSpace, FtagGrupoMsg;
  bool FGerarcUF;
};

class TRetConsStatServ {
 public:
  explicit TRetConsStatServ(std::string tagGrupoMsg = {}) : FtagGrupoMsg(std::move(tagGrupoMsg)) {}

  std::string versao;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  platform::sys::TDateTime dhRecbto = 0;
  int tMed = 0;  // seconds
  platform::sys::TDateTime dhRetorno = 0;
  std::string xObs;
  std::string XmlRetorno;  // the answer to read

  // False for an empty text, one that is not XML or a tpAmb other than 1 or 2.
  bool LerXml();

 private:
  std::string FtagGrupoMsg;
};

}  // namespace fiscal::dfe
