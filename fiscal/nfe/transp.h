#pragma once
// Transport: freight mode, carrier, withheld ICMS, vehicle, trailers and volumes.

#include "tipos.h"

namespace fiscal::nfe {

struct TTransporta : TOrviGroup<TTransporta> {
  std::string CNPJCPF;
  std::string xNome;
  std::string IE;
  std::string xEnder;
  std::string xMun;
  std::string UF;
};

struct TretTransp : TOrviGroup<TretTransp> {
  Currency vServ;
  Currency vBCRet;
  Currency pICMSRet;
  Currency vICMSRet;
  std::string CFOP;
  int cMunFG = 0;
};

struct TveicTransp : TOrviGroup<TveicTransp> {
  std::string placa;
  std::string UF;
  std::string RNTC;
};

struct TReboqueCollectionItem : TOrviGroup<TReboqueCollectionItem> {
  std::string placa;
  std::string UF;
  std::string RNTC;
};
using TReboqueCollection = TOrviCollection<TReboqueCollectionItem>;

struct TLacresCollectionItem : TOrviGroup<TLacresCollectionItem> {
  std::string nLacre;
};
using TLacresCollection = TOrviCollection<TLacresCollectionItem>;

struct TVolCollectionItem : TOrviGroup<TVolCollectionItem> {
  int qVol = 0;
  std::string esp;
  std::string marca;
  std::string nVol;
  Currency pesoL;
  Currency pesoB;
  TLacresCollection Lacres;
};
using TVolCollection = TOrviCollection<TVolCollectionItem>;

struct TTransp : TOrviGroup<TTransp> {
  TpcnModalidadeFrete modFrete = mfContaEmitente;
  TTransporta Transporta;
  TretTransp retTransp;
  TveicTransp veicTransp;
  TVolCollection Vol;
  TReboqueCollection Reboque;
  std::string vagao;
  std::string balsa;
};

}  // namespace fiscal::nfe
