#pragma once
// Builders of the documents the writer tests use: fixed clock, fixed cNF,
// an issuer in São Paulo and a recipient in Paraná, so every run gives the
// same key and the same XML.

#include <fiscal/dfe/fusohorario.h>
#include <fiscal/nfe/nfe.h>

#include <cmath>

namespace fiscal::nfe::testing {

using platform::sys::Currency;

inline Currency Money(const char* text) { return Currency::FromString(text); }

inline constexpr int kCNF = 12345678;

// Now on the clock of a state: what the services compare dhEmi and dhEvento
// with, written with the state's offset (TimeZoneConf tzPCN).
inline platform::sys::TDateTime agoraNoEstado(int cUF) {
  const platform::sys::TDateTime agora = platform::sys::Now();
  const platform::sys::TDateTime utc = agora - platform::sys::LocalUtcOffsetMinutes(agora) / 1440.0;
  return std::round((utc + fiscal::dfe::OffsetUFMinutos(cUF, utc) / 1440.0) * 86400.0) / 86400.0;
}

// A document sent to a service is issued now (an old or future dhEmi is refused).
inline void emitidaAgora(TNFe& nfe) { nfe.Ide.dEmi = agoraNoEstado(nfe.Ide.cUF); }

// Model 55 or 65, issued 2024-05-10 14:30:00 in SP (cUF 35), series 1.
inline void makeIde(TNFe& nfe, int modelo, int nNF) {
  nfe.infNFe.Versao = 4.00;
  TIde& ide = nfe.Ide;
  ide.cUF = 35;
  ide.cNF = kCNF;
  ide.natOp = "VENDA DE MERCADORIA";
  ide.modelo = modelo;
  ide.serie = 1;
  ide.nNF = nNF;
  ide.dEmi = platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  ide.tpNF = tnSaida;
  ide.idDest = doInterna;
  ide.cMunFG = 3550308;
  ide.tpImp = modelo == 65 ? tiNFCe : tiRetrato;
  ide.tpEmis = teNormal;
  ide.tpAmb = taHomologacao;
  ide.finNFe = fnNormal;
  ide.indFinal = modelo == 65 ? cfConsumidorFinal : cfNao;
  ide.indPres = pcPresencial;
  ide.procEmi = peAplicativoContribuinte;
  ide.verProc = "MVNFe 1.0";
}

inline void makeEmit(TNFe& nfe, TpcnCRT crt = crtRegimeNormal) {
  TEmit& e = nfe.Emit;
  e.CNPJCPF = "11.222.333/0001-81";
  e.xNome = "EMPRESA TESTE LTDA";
  e.xFant = "LOJA TESTE";
  e.EnderEmit.xLgr = "RUA DAS FLORES";
  e.EnderEmit.nro = "100";
  e.EnderEmit.xBairro = "CENTRO";
  e.EnderEmit.cMun = 3550308;
  e.EnderEmit.xMun = "SAO PAULO";
  e.EnderEmit.UF = "SP";
  e.EnderEmit.CEP = 1001000;
  e.EnderEmit.fone = "(11) 3333-4444";
  e.IE = "110.042.490.114";
  e.CRT = crt;
}

inline void makeDest(TNFe& nfe) {
  TDest& d = nfe.Dest;
  d.CNPJCPF = "33.000.167/0001-01";
  d.xNome = "CLIENTE COMPRADOR SA";
  d.EnderDest.xLgr = "AVENIDA BRASIL";
  d.EnderDest.nro = "2000";
  d.EnderDest.xCpl = "SALA 3";
  d.EnderDest.xBairro = "JARDIM";
  d.EnderDest.cMun = 4106902;
  d.EnderDest.xMun = "CURITIBA";
  d.EnderDest.UF = "PR";
  d.EnderDest.CEP = 80010000;
  d.indIEDest = inNaoContribuinte;
  d.Email = "compras@cliente.com.br";
}

inline TDetCollectionItem& makeItem(TNFe& nfe, const char* xProd, const char* qCom, double vUnCom,
                                    const char* vProd) {
  TDetCollectionItem& d = nfe.Det.New();
  TProd& p = d.Prod;
  p.nItem = nfe.Det.Count();
  p.cProd = std::to_string(1000 + p.nItem);
  p.xProd = xProd;
  p.NCM = "22030000";
  p.CFOP = "5.102";
  p.uCom = "UN";
  p.qCom = Money(qCom);
  p.vUnCom = vUnCom;
  p.vProd = Money(vProd);
  p.uTrib = "UN";
  p.qTrib = Money(qCom);
  p.vUnTrib = vUnCom;
  d.Imposto.PIS.CST = pis07;
  d.Imposto.COFINS.CST = cof07;
  return d;
}

inline void makeRespTec(TNFe& nfe) {
  nfe.infRespTec.CNPJ = "11222333000181";
  nfe.infRespTec.xContato = "SUPORTE MIRVANEL";
  nfe.infRespTec.email = "suporte@mirvanel.com.br";
  nfe.infRespTec.fone = "1133334444";
}

inline constexpr const char* kToken = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace fiscal::nfe::testing
