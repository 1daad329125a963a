/*
 * Groups that close the document, each a holder of values with no calculation. TInfAdic and Tcana
 * own repeating lists, while the other groups are flat. Totals are stored next to the lists they
 * relate to and do not follow them, so code that edits a list must also set the totals.
 */
#pragma once
// Closing groups of the document: intermediary, additional information,
// export, purchase, sugar-cane supply, technical responsible and PAA data.

#include "tipos.h"

namespace fiscal::nfe {

struct TinfIntermed : TOrviGroup<TinfIntermed> {
  std::string CNPJ;
  std::string idCadIntTran;
};

struct TobsContCollectionItem : TOrviGroup<TobsContCollectionItem> {
  std::string xCampo;
  std::string xTexto;
};
using TobsContCollection = TOrviCollection<TobsContCollectionItem>;

// Same fields as TobsContCollectionItem but a distinct type, so an entry of one list cannot be
// added to the other by mistake.
struct TobsFiscoCollectionItem : TOrviGroup<TobsFiscoCollectionItem> {
  std::string xCampo;
  std::string xTexto;
};
using TobsFiscoCollection = TOrviCollection<TobsFiscoCollectionItem>;

struct TprocRefCollectionItem : TOrviGroup<TprocRefCollectionItem> {
  std::string nProc;
  // Starts at a real origin, while tpAto has an explicit "none"; only the latter shows that
  // nothing was set.
  TpcnIndicadorProcesso indProc = ipSEFAZ;
  TtpAto tpAto = taNenhum;
};
using TprocRefCollection = TOrviCollection<TprocRefCollectionItem>;

struct TInfAdic : TOrviGroup<TInfAdic> {
  std::string infAdFisco;
  std::string infCpl;
  TobsContCollection obsCont;
  TobsFiscoCollection obsFisco;
  TprocRefCollection procRef;
};

struct TExporta : TOrviGroup<TExporta> {
  std::string UFembarq;
  std::string xLocEmbarq;
  std::string UFSaidaPais;
  std::string xLocExporta;
  std::string xLocDespacho;
};

struct TCompra : TOrviGroup<TCompra> {
  std::string xNEmp;
  std::string xPed;
  std::string xCont;
};

struct TForDiaCollectionItem : TOrviGroup<TForDiaCollectionItem> {
  // 0 is no day of a month, so it marks an entry not yet filled.
  int dia = 0;
  Currency qtde;
};
using TForDiaCollection = TOrviCollection<TForDiaCollectionItem>;

struct TDeducCollectionItem : TOrviGroup<TDeducCollectionItem> {
  std::string xDed;
  Currency vDed;
};
using TDeducCollection = TOrviCollection<TDeducCollectionItem>;

struct Tcana : TOrviGroup<Tcana> {
  std::string safra;
  std::string ref;
  TForDiaCollection fordia;
  double qTotMes = 0;
  double qTotAnt = 0;
  double qTotGer = 0;
  TDeducCollection deduc;
  Currency vFor;
  // Not derived from deduc: adding a deduction of 10.00 leaves both vTotDed and vLiqFor as they
  // were.
  Currency vTotDed;
  Currency vLiqFor;
};

struct TinfRespTec : TOrviGroup<TinfRespTec> {
  std::string CNPJ;
  std::string xContato;
  std::string email;
  std::string fone;
  // As an int it keeps no leading zeros: "01" and "1" are both held as 1.
  int idCSRT = 0;  // 0 = none
  std::string hashCSRT;
};

// Filled only by the XML reader; no writer emits it.
struct TinfPAA : TOrviGroup<TinfPAA> {
  std::string CNPJPAA;
  std::string SignatureValue;
  std::string Modulus;
  std::string Exponent;
};

}  // namespace fiscal::nfe
