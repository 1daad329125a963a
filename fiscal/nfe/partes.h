#pragma once
// Parties of the NF-e: issuer, tax-office issue (avulsa), recipient, pick-up
// and delivery places, and the parties authorised to obtain the XML.

#include "tipos.h"

namespace fiscal::nfe {

struct TenderEmit : TOrviGroup<TenderEmit> {
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  std::string UF;
  int CEP = 0;
  int cPais = 0;     // the document sets 1058
  std::string xPais; // the document sets "BRASIL"
  std::string fone;
};

struct TEmit : TOrviGroup<TEmit> {
  std::string CNPJCPF;
  std::string xNome;
  std::string xFant;
  TenderEmit EnderEmit;
  std::string IE;
  std::string IEST;
  std::string IM;
  std::string CNAE;
  TpcnCRT CRT = crtRegimeNormal;
};

struct TAvulsa : TOrviGroup<TAvulsa> {
  std::string CNPJ;
  std::string xOrgao;
  std::string matr;
  std::string xAgente;
  std::string fone;
  std::string UF;
  std::string nDAR;
  TDateTime dEmi = 0;
  Currency vDAR;
  std::string repEmi;
  TDateTime dPag = 0;
};

struct TEnderDest : TOrviGroup<TEnderDest> {
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  std::string UF;
  int CEP = 0;
  int cPais = 0;     // the document sets 1058
  std::string xPais; // the document sets "BRASIL"
  std::string fone;
};

struct TDest : TOrviGroup<TDest> {
  std::string CNPJCPF;
  std::string idEstrangeiro;
  std::string xNome;
  TEnderDest EnderDest;
  TindIEDest indIEDest = inContribuinte;
  std::string IE;
  std::string ISUF;
  std::string IM;
  std::string Email;
};

// Pick-up and delivery places share one shape.
template <class Derived>
struct TLocal : TOrviGroup<Derived> {
  std::string CNPJCPF;
  std::string xNome;
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  std::string UF;
  int CEP = 0;
  int cPais = 0;
  std::string xPais;
  std::string fone;
  std::string Email;
  std::string IE;
};
struct TRetirada : TLocal<TRetirada> {};
struct TEntrega : TLocal<TEntrega> {};

struct TautXMLCollectionItem : TOrviGroup<TautXMLCollectionItem> {
  std::string CNPJCPF;
};
using TautXMLCollection = TOrviCollection<TautXMLCollectionItem>;

}  // namespace fiscal::nfe
