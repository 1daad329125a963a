/*
 * Holds one product of an item as plain value records. TProd keeps the scalar fields and owns its
 * subgroups by value; the repeating ones are collections of the small structs declared before it.
 * Import declarations nest one level deeper, because each TDICollectionItem carries its own adi
 * list. The XML reader grows a list by calling New() and filling the element it returns. Integers,
 * doubles and dates start at zero and enums at a named value, so a field that is not read still
 * has a defined state.
 */
#pragma once
// Product group of an item and its repeating subgroups: NVE codes, import
// declarations with additions, export details, batches, medicines, weapons
// and presumed credits.

#include "comb.h"
#include "veiculo.h"

namespace fiscal::nfe {

struct TNVECollectionItem : TOrviGroup<TNVECollectionItem> {
  std::string NVE;
};
using TNVECollection = TOrviCollection<TNVECollectionItem>;

struct TAdiCollectionItem : TOrviGroup<TAdiCollectionItem> {
  int nAdicao = 0;
  int nSeqAdi = 0;
  std::string cFabricante;
  Currency vDescDI;
  std::string nDraw;
};
using TAdiCollection = TOrviCollection<TAdiCollectionItem>;

// One import declaration; adi belongs to this declaration alone, so additions of different
// declarations do not mix.
struct TDICollectionItem : TOrviGroup<TDICollectionItem> {
  std::string nDi;
  TDateTime dDi = 0;
  std::string xLocDesemb;
  std::string UFDesemb;
  TDateTime dDesemb = 0;
  TpcnTipoViaTransp tpViaTransp = tvMaritima;
  Currency vAFRMM;
  TpcnTipoIntermedio tpIntermedio = tiContaPropria;
  std::string CNPJ;
  std::string UFTerceiro;
  std::string cExportador;
  TAdiCollection adi;
};
using TDICollection = TOrviCollection<TDICollectionItem>;

struct TdetExportCollectionItem : TOrviGroup<TdetExportCollectionItem> {
  std::string nDraw;
  std::string nRE;
  std::string chNFe;
  // The reader fills nRE, chNFe and qExport from an exportInd child, so they stay at their
  // defaults when only nDraw is given.
  Currency qExport;
};
using TdetExportCollection = TOrviCollection<TdetExportCollectionItem>;

struct TRastroCollectionItem : TOrviGroup<TRastroCollectionItem> {
  std::string nLote;
  Currency qLote;
  TDateTime dFab = 0;
  TDateTime dVal = 0;
  std::string cAgreg;
};
using TRastroCollection = TOrviCollection<TRastroCollectionItem>;

struct TMedCollectionItem : TOrviGroup<TMedCollectionItem> {
  std::string cProdANVISA;
  std::string xMotivoIsencao;
  std::string nLote;
  Currency qLote;
  TDateTime dFab = 0;
  TDateTime dVal = 0;
  Currency vPMC;
};
using TMedCollection = TOrviCollection<TMedCollectionItem>;

struct TArmaCollectionItem : TOrviGroup<TArmaCollectionItem> {
  TpcnTipoArma tpArma = taUsoPermitido;
  std::string nSerie;
  std::string nCano;
  std::string descr;
};
using TArmaCollection = TOrviCollection<TArmaCollectionItem>;

struct TCredPresumidoCollectionItem : TOrviGroup<TCredPresumidoCollectionItem> {
  std::string cCredPresumido;
  // Rate and amount are doubles here, unlike the Currency amounts elsewhere in this header, so
  // they are not limited to four decimals.
  double pCredPresumido = 0;
  double vCredPresumido = 0;
};
using TCredPresumidoCollection = TOrviCollection<TCredPresumidoCollectionItem>;

struct TProd : TOrviGroup<TProd> {
  std::string cProd;
  // Set by the reader from the item's position in the list, starting at 1; the number in the XML
  // is not used.
  int nItem = 0;
  std::string cEAN;
  std::string cBarra;
  std::string xProd;
  std::string NCM;
  TNVECollection NVE;
  std::string EXTIPI;
  std::string CFOP;  // stored exactly as given
  std::string uCom;
  Currency qCom;
  // A double because Currency keeps four decimals: a unit price of 0.123456 would become 0.1235.
  // vUnTrib is a double for the same reason.
  double vUnCom = 0;
  Currency vProd;
  std::string cEANTrib;
  std::string cBarraTrib;
  std::string uTrib;
  Currency qTrib;
  double vUnTrib = 0;
  Currency vFrete;
  Currency vSeg;
  Currency vDesc;
  Currency vOutro;
  TpcnIndicadorTotal IndTot = itSomaTotalNFe;
  TDICollection DI;
  std::string xPed;
  std::string nItemPed;
  TdetExportCollection detExport;
  TRastroCollection rastro;
  TveicProd veicProd;
  TMedCollection med;
  TArmaCollection arma;
  TComb comb;
  std::string nRECOPI;
  std::string nFCI;
  std::string CEST;
  TpcnIndEscala indEscala = ieNenhum;
  std::string CNPJFab;
  std::string cBenef;
  TCredPresumidoCollection CredPresumido;
  TIndicadorEx indBemMovelUsado = tieNenhum;
  TTpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
};

}  // namespace fiscal::nfe
