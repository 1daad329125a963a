#pragma once
// Identification group of the NF-e (ide) with its referenced documents,
// government purchase and advance payments, and the infNFe identifier.

#include "tipos.h"

namespace fiscal::nfe {

struct TinfNFe : TOrviGroup<TinfNFe> {
  std::string ID;      // "NFe" + 44-digit access key
  double Versao = 0;   // layout version
};

struct TRefNF : TOrviGroup<TRefNF> {
  int cUF = 0;
  std::string AAMM;
  std::string CNPJ;
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
};

struct TRefNFP : TOrviGroup<TRefNFP> {
  int cUF = 0;
  std::string AAMM;
  std::string CNPJCPF;
  std::string IE;
  std::string modelo;
  int serie = 0;
  int nNF = 0;
};

struct TRefECF : TOrviGroup<TRefECF> {
  TpcnECFModRef modelo = ECFModRefVazio;
  std::string nECF;
  std::string nCOO;
};

// One referenced document; the model keeps every kind it is given.
struct TNFrefCollectionItem : TOrviGroup<TNFrefCollectionItem> {
  std::string refNFe;
  std::string refNFeSig;
  std::string refCTe;
  TRefNF RefNF;
  TRefECF RefECF;
  TRefNFP RefNFP;
};
using TNFrefCollection = TOrviCollection<TNFrefCollectionItem>;

struct TgCompraGov : TOrviGroup<TgCompraGov> {
  TtpEnteGov tpEnteGov = tcgNenhum;
  double pRedutor = 0;
  TtpOperGov tpOperGov = togNenhum;
};

struct TgPagAntecipadoCollectionItem : TOrviGroup<TgPagAntecipadoCollectionItem> {
  std::string refNFe;
};
using TgPagAntecipadoCollection = TOrviCollection<TgPagAntecipadoCollectionItem>;

struct TIde : TOrviGroup<TIde> {
  int cUF = 0;
  int cNF = 0;
  std::string natOp;
  TpcnIndicadorPagamento indPag = ipVista;
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
  TDateTime dEmi = 0;
  TDateTime dSaiEnt = 0;
  TDateTime hSaiEnt = 0;
  TTipoNFe tpNF = tnEntrada;
  TpcnDestinoOperacao idDest = doInterna;
  int cMunFG = 0;
  TNFrefCollection NFref;
  TOrviTipoImpressao tpImp = tiSemGeracao;
  TOrviTipoEmissao tpEmis = teNormal;
  int cDV = 0;
  TOrviTipoAmbiente tpAmb = taProducao;
  TpcnFinalidadeNFe finNFe = fnNormal;
  TpcnConsumidorFinal indFinal = cfNao;
  TpcnPresencaComprador indPres = pcNao;
  TindIntermed indIntermed = iiSemOperacao;
  TOrviProcessoEmissao procEmi = peAplicativoContribuinte;
  std::string verProc;
  TDateTime dhCont = 0;
  // Offsets dhEmi, dhSaiEnt and dhCont were read with.
  TOffsetUTC dEmiOffset;
  TOffsetUTC dSaiEntOffset;
  TOffsetUTC dhContOffset;
  std::string xJust;
  TDateTime dPrevEntrega = 0;
  int cMunFGIBS = 0;
  TtpNFDebito tpNFDebito = tdNenhum;
  TtpNFCredito tpNFCredito = tcNenhum;
  TgCompraGov gCompraGov;
  TgPagAntecipadoCollection gPagAntecipado;
};

}  // namespace fiscal::nfe
