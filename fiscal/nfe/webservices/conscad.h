#pragma once
// The taxpayer registry query of one state (ConsCad, by IE, CNPJ or CPF)
// and its answer (retConsCad, the registrations found). Values put into the
// request are escaped.

#include <fiscal/dfe/collection.h>

#include <platform/sys/datetime.h>

#include <string>

namespace fiscal::nfe {

class TConsCad {
 public:
  std::string UF, IE, CNPJ, CPF, Versao;
  // Identified by IE when given, else CNPJ, else CPF (also when empty).
  std::string GerarXML() const;
};

struct TInfCadCollectionItem {
  std::string IE, CNPJ, CPF, UF;
  int cSit = 0, indCredNFe = 0, indCredCTe = 0;
  std::string xNome, xFant, xRegApur;
  int CNAE = 0;
  platform::sys::TDateTime dIniAtiv = 0, dUltSit = 0, dBaixa = 0;
  std::string IEUnica, IEAtual, xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  std::string xMun, CEP;
};
using TInfCadCollection = dfe::TOrviCollection<TInfCadCollectionItem>;

class TRetConsCad {
 public:
  std::string versao, verAplic;
  int cStat = 0;
  std::string xMotivo, UF, IE, CNPJ, CPF;
  platform::sys::TDateTime dhCons = 0;
  int cUF = 0;
  TInfCadCollection InfCad;
  std::string XmlRetorno;  // the answer to read

  // CNPJs shorter than 14 and CPFs of up to 10 characters are left-padded with zeros.
  bool LerXML();
};

}  // namespace fiscal::nfe
