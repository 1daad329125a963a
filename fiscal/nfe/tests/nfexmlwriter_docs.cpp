/*
 * Fills caller-owned TNFe objects with fixed fiscal documents by plain assignment; no XML is
 * written and no amount is computed here. Each builder starts with makeIde, which takes the model
 * and number, then adds the issuer, the recipient for model 55, the items, and finally totals,
 * transport and payment. Totals are typed in rather than summed, so a change to an item has to be
 * carried by hand into ICMSTot, vNF and the payment. Some builders return to earlier items by
 * their position in nfe.Det, which makes the order of the makeItem calls part of the data.
 */
#include "nfexmlwriter_docs.h"

#include <fiscal/dfe/dfeutil.h>

namespace fiscal::nfe::testing {

using platform::sys::EncodeDate;
using platform::sys::EncodeDateTime;

void makeNFCe01(TNFe& nfe) {
  makeIde(nfe, 65, 123);
  makeEmit(nfe);
  auto& item = makeItem(nfe, "CERVEJA LATA 350ML", "4", 10.0, "40.00");
  item.Prod.cEAN = "7891000315507";
  item.Prod.cEANTrib = "7891000315507";
  item.Prod.CEST = "03.021.00";
  TICMS& icms = item.Imposto.ICMS;
  icms.CST = cst00;
  icms.modBC = dbiValorOperacao;
  // 4 units at 10.00 give the base of 40, and 18% of it is 7.20. The same base and tax are
  // repeated in ICMSTot below, because this is the sole item.
  icms.vBC = Money("40");
  icms.pICMS = Money("18");
  icms.vICMS = Money("7.20");
  // The figure 12.34 stands in three places that must agree: here, in ICMSTot.vTotTrib and,
  // written with a decimal comma, in the infCpl text.
  item.Imposto.vTotTrib = Money("12.34");
  TICMSTot& t = nfe.Total.ICMSTot;
  t.vBC = Money("40");
  t.vICMS = Money("7.20");
  t.vProd = Money("40");
  t.vNF = Money("40");
  t.vTotTrib = Money("12.34");
  nfe.Transp.modFrete = mfSemFrete;
  // vPag is the cash handed over, not the price: 50 paid less 10 of vTroco leaves the 40 of vNF.
  auto& pag = nfe.pag.New();
  pag.tPag = fpDinheiro;
  pag.vPag = Money("50");
  nfe.pag.vTroco = Money("10");
  nfe.InfAdic.infCpl = "Tributos aproximados: R$ 12,34 (Fonte: IBPT)";
  makeRespTec(nfe);
  // Adjacent literals are joined with nothing between them, so the bar that ends the first one is
  // what separates its last field from the text that follows.
  nfe.infNFeSupl.qrCode =
      "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35240511222333000181650010000001231123456788|2|2|1|"
      "0123456789ABCDEF0123456789ABCDEF01234567";
  nfe.infNFeSupl.urlChave = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
}

namespace {

// Appends an item worth 100.00 with its PIS and COFINS filled in, and returns the item's ICMS part
// for the caller to complete. Only CST and modBC are set there, so a caller that adds nothing, as
// for CST 60, leaves the other ICMS fields as makeItem left them.
TICMS& icmsItem(TNFe& nfe, const char* xProd, TCSTIcms cst) {
  // A value of 100 makes rates read as amounts: 1.65% is 1.65 and 7.6% is 7.60. It also makes the
  // document totals a simple multiple of the number of items.
  auto& item = makeItem(nfe, xProd, "1", 100.0, "100.00");
  item.Imposto.PIS.CST = pis01;
  item.Imposto.PIS.vBC = Money("100");
  item.Imposto.PIS.pPIS = Money("1.65");
  item.Imposto.PIS.vPIS = Money("1.65");
  item.Imposto.COFINS.CST = cof01;
  item.Imposto.COFINS.vBC = Money("100");
  item.Imposto.COFINS.pCOFINS = Money("7.6");
  item.Imposto.COFINS.vCOFINS = Money("7.60");
  TICMS& icms = item.Imposto.ICMS;
  icms.CST = cst;
  icms.modBC = dbiValorOperacao;
  return icms;
}

// Sets vNF equal to vProd, which is right just for a document where nothing is added to the goods.
// Callers with ST, IPI or freight must assign vNF after this call, since it would overwrite an
// earlier value.
void nfeTotals(TNFe& nfe, const char* vProd) {
  TICMSTot& t = nfe.Total.ICMSTot;
  t.vProd = Money(vProd);
  t.vNF = Money(vProd);
}

}  // namespace

void makeNFeIcms01(TNFe& nfe) {
  makeIde(nfe, 55, 1001);
  nfe.Ide.tpAmb = taProducao;
  makeEmit(nfe);
  makeDest(nfe);
  nfe.Ide.indFinal = cfConsumidorFinal;  // a recipient without IE buys as final consumer (rule 696)
  // A pointer is used because it is moved on to the next item with each call; assigning to a
  // reference would copy over the first item's ICMS instead.
  TICMS* c = &icmsItem(nfe, "ITEM CST 00", cst00);
  c->vBC = Money("100"); c->pICMS = Money("18"); c->vICMS = Money("18");
  c->pFCP = Money("2"); c->vFCP = Money("2");
  c = &icmsItem(nfe, "ITEM CST 10", cst10);
  c->vBC = Money("100"); c->pICMS = Money("18"); c->vICMS = Money("18");
  // ST is the tax on the marked-up base less the item's own tax: 100 plus 40% is 140, 18% of that
  // is 25.20, and 25.20 - 18 = 7.20. FCP-ST is 2% of the same 140, hence 2.80.
  c->modBCST = dbisMargemValorAgregado; c->pMVAST = Money("40"); c->vBCST = Money("140");
  c->pICMSST = Money("18"); c->vICMSST = Money("7.20");
  c->vBCFCPST = Money("140"); c->pFCPST = Money("2"); c->vFCPST = Money("2.80");
  c = &icmsItem(nfe, "ITEM CST 20", cst20);
  // Reducing 100 by 33.33% leaves 66.67, and 18% of that rounds to 12. The 6 in vICMSDeson is the
  // gap to the full 18.
  c->pRedBC = Money("33.33"); c->vBC = Money("66.67"); c->pICMS = Money("18"); c->vICMS = Money("12");
  c->vICMSDeson = Money("6"); c->motDesICMS = mdiOutros;
  c = &icmsItem(nfe, "ITEM CST 40", cst40);
  c->vICMSDeson = Money("18"); c->motDesICMS = mdiSuframa;
  c = &icmsItem(nfe, "ITEM CST 51 SP", cst51);
  // The deferral is total: the operation's tax of 18 is deferred at 100%, so vICMSDif is also 18
  // and vICMS is not assigned.
  c->vBC = Money("100"); c->pICMS = Money("18"); c->vICMSOp = Money("18");
  c->pDif = Money("100"); c->vICMSDif = Money("18");
  icmsItem(nfe, "ITEM CST 60", cst60);
  c = &icmsItem(nfe, "ITEM CST 70", cst70);
  // The reduced base of 90 gives 16.20 of own tax. On the ST base, 18% of 120 is 21.60, and 21.60
  // - 16.20 = 5.40.
  c->pRedBC = Money("10"); c->vBC = Money("90"); c->pICMS = Money("18"); c->vICMS = Money("16.20");
  c->modBCST = dbisMargemValorAgregado; c->vBCST = Money("120"); c->pICMSST = Money("18"); c->vICMSST = Money("5.40");
  c = &icmsItem(nfe, "ITEM CST 90", cst90);
  c->vBC = Money("100"); c->pICMS = Money("12"); c->vICMS = Money("12"); c->pMVAST = Money("35.1234");
  // Own tax is at 12% and ST at 18%: 135 x 18% = 24.30, less 12, gives 12.30.
  c->vBCST = Money("135"); c->pICMSST = Money("18"); c->vICMSST = Money("12.30");
  c = &icmsItem(nfe, "ITEM PARTILHA 10", cstPart10);
  c->vBC = Money("100"); c->pICMS = Money("18"); c->vICMS = Money("18");
  c->vBCST = Money("130"); c->pICMSST = Money("18"); c->vICMSST = Money("5.40");
  c->pBCOp = Money("100"); c->UFST = "PR";
  c = &icmsItem(nfe, "ITEM REPASSE 60", cstRep60);
  c->vBCSTRet = Money("100"); c->vICMSSTRet = Money("18");
  c = &icmsItem(nfe, "DIESEL MONOFASICO", cst02);
  c->qBCMono = Money("100"); c->adRemICMS = Money("1.1200"); c->vICMSMono = Money("112");
  c = &icmsItem(nfe, "ITEM CST 61", cst61);
  c->qBCMonoRet = Money("50"); c->adRemICMSRet = Money("1.12"); c->vICMSMonoRet = Money("56");

  // Positions follow the calls above: Det[0] is the CST 00 item and Det[1] the CST 10 item. A new
  // item placed ahead of them would move the IPI and the ICMSUFDest values to other items.
  auto& ipiItem = nfe.Det[0];
  ipiItem.Imposto.IPI.CST = ipi50;
  ipiItem.Imposto.IPI.vBC = Money("100");
  ipiItem.Imposto.IPI.pIPI = Money("5");
  ipiItem.Imposto.IPI.vIPI = Money("5");
  auto& difal = nfe.Det[1].Imposto.ICMSUFDest;
  difal.vBCUFDest = Money("100"); difal.vBCFCPUFDest = Money("100"); difal.pFCPUFDest = Money("2");
  // The rate difference of 18 - 12 = 6 points on a base of 100 gives 6, and pICMSInterPart at 100
  // assigns all of it to vICMSUFDest.
  difal.pICMSUFDest = Money("18"); difal.pICMSInter = Money("12"); difal.pICMSInterPart = Money("100");
  difal.vFCPUFDest = Money("2"); difal.vICMSUFDest = Money("6");

  TICMSTot& t = nfe.Total.ICMSTot;
  t.vBC = Money("556.67"); t.vICMS = Money("112.20"); t.vICMSDeson = Money("24"); t.vFCP = Money("2");
  t.vFCPUFDest = Money("2"); t.vICMSUFDest = Money("6");
  // Sums over the four items with ST: bases 140 + 120 + 135 + 130 = 525, and taxes 7.20 + 5.40 +
  // 12.30 + 5.40 = 30.30.
  t.vBCST = Money("525"); t.vST = Money("30.30"); t.vFCPST = Money("2.80");
  t.qBCMono = Money("100"); t.vICMSMono = Money("112"); t.qBCMonoRet = Money("50"); t.vICMSMonoRet = Money("56");
  // Twelve items come from icmsItem, so PIS is 12 x 1.65 = 19.80 and COFINS 12 x 7.60 = 91.20.
  // Adding or removing an item changes both, as well as the 1200.00 of goods.
  t.vIPI = Money("5"); t.vPIS = Money("19.80"); t.vCOFINS = Money("91.20");
  nfeTotals(nfe, "1200.00");
  // Replaces the value nfeTotals has just set: 1200.00 of goods plus 30.30 of vST and 5 of vIPI.
  // The card payment below carries the same sum.
  nfe.Total.ICMSTot.vNF = Money("1235.30");
  nfe.Transp.modFrete = mfContaEmitente;
  auto& pag = nfe.pag.New();
  pag.indPag = ipVista;
  pag.tPag = fpCartaoCredito;
  pag.vPag = Money("1235.30");
  pag.tpIntegra = tiPagIntegrado;
  pag.CNPJ = "60701190000104";
  pag.tBand = bcVisa;
  pag.cAut = "123456";
}

void makeNFeSimples01(TNFe& nfe) {
  makeIde(nfe, 55, 1002);
  makeEmit(nfe, crtSimplesNacional);
  makeDest(nfe);
  nfe.Ide.indFinal = cfConsumidorFinal;  // a recipient without IE buys as final consumer (rule 696)
  struct Sn { const char* x; TCSOSNIcms csosn; } list[] = {
      {"ITEM CSOSN 101", csosn101}, {"ITEM CSOSN 102", csosn102}, {"ITEM CSOSN 201", csosn201},
      {"ITEM CSOSN 202", csosn202}, {"ITEM CSOSN 500", csosn500}, {"ITEM CSOSN 900", csosn900}};
  // The loop gives the six items what they share; amounts that belong to one CSOSN are added
  // afterwards by position, so the order of the list must match the Det indexes below. CSOSN 102,
  // at Det[1], gets no amounts.
  for (const Sn& s : list) {
    auto& item = makeItem(nfe, s.x, "2", 25.0, "50.00");
    item.Imposto.PIS.CST = pis49;
    item.Imposto.COFINS.CST = cof49;
    TICMS& c = item.Imposto.ICMS;
    c.CSOSN = s.csosn;
    c.modBC = dbiValorOperacao;
    c.modBCST = dbisMargemValorAgregado;
  }
  TICMS& c101 = nfe.Det[0].Imposto.ICMS;
  // 1.25% of the item's 50.00 is 0.625, rounded to 0.63.
  c101.pCredSN = Money("1.25"); c101.vCredICMSSN = Money("0.63");
  TICMS& c201 = nfe.Det[2].Imposto.ICMS;
  // 18% of 70 is 12.60; taking off 18% of the item's 50, which is 9, leaves 3.60. CSOSN 202 below
  // has the same figures and also states the 40% margin that turns 50 into 70.
  c201.vBCST = Money("70"); c201.pICMSST = Money("18"); c201.vICMSST = Money("3.60");
  c201.pCredSN = Money("1.25"); c201.vCredICMSSN = Money("0.63");
  TICMS& c202 = nfe.Det[3].Imposto.ICMS;
  c202.pMVAST = Money("40"); c202.vBCST = Money("70"); c202.pICMSST = Money("18"); c202.vICMSST = Money("3.60");
  TICMS& c500 = nfe.Det[4].Imposto.ICMS;
  // The substitute's 5 and the retained 4 together make 9, which is 18% of the 50 base.
  c500.vBCSTRet = Money("50"); c500.pST = Money("18"); c500.vICMSSubstituto = Money("5"); c500.vICMSSTRet = Money("4");
  TICMS& c900 = nfe.Det[5].Imposto.ICMS;
  c900.vBC = Money("50"); c900.pICMS = Money("18"); c900.vICMS = Money("9");
  TICMSTot& t = nfe.Total.ICMSTot;
  // vBC and vICMS come from the CSOSN 900 item alone. The ST sums join CSOSN 201 and 202: 2 x 70 =
  // 140 and 2 x 3.60 = 7.20, which also lifts vNF from 300.00 to 307.20.
  t.vBC = Money("50"); t.vICMS = Money("9"); t.vBCST = Money("140"); t.vST = Money("7.20");
  nfeTotals(nfe, "300.00");
  nfe.Total.ICMSTot.vNF = Money("307.20");
  nfe.Transp.modFrete = mfSemFrete;
  auto& pag = nfe.pag.New();
  pag.tPag = fpPagamentoInstantaneo;
  pag.vPag = Money("307.20");
  pag.tpIntegra = tiPagNaoIntegrado;
}

void makeNFeTransp01(TNFe& nfe) {
  makeIde(nfe, 55, 1003);
  nfe.Ide.tpAmb = taProducao;
  nfe.Ide.dSaiEnt = EncodeDateTime(2024, 5, 11, 8, 0, 0);
  auto& ref = nfe.Ide.NFref.New();
  ref.refNFe = "35240511222333000181550010000009991123456780";
  auto& refNF = nfe.Ide.NFref.New();
  refNF.RefNF.cUF = 35; refNF.RefNF.AAMM = "2404"; refNF.RefNF.CNPJ = "11222333000181";
  refNF.RefNF.modelo = 1; refNF.RefNF.serie = 1; refNF.RefNF.nNF = 77;
  makeEmit(nfe);
  makeDest(nfe);
  nfe.Dest.indIEDest = inContribuinte;
  nfe.Dest.IE = "10101010-54";  // a Paraná registration
  nfe.Entrega.CNPJCPF = "12345678909";
  nfe.Entrega.xNome = "FULANO DE TAL";
  nfe.Entrega.xLgr = "RUA XV DE NOVEMBRO";
  nfe.Entrega.nro = "7";
  nfe.Entrega.xBairro = "CENTRO";
  nfe.Entrega.cMun = 4106902;
  nfe.Entrega.xMun = "CURITIBA";
  nfe.Entrega.UF = "PR";
  nfe.autXML.New().CNPJCPF = "60701190000104";

  // The unit price has ten decimals: 1000 x 0.1234567891 = 123.4567891, stated as 123.46.
  auto& a = makeItem(nfe, "PARAFUSO SEXTAVADO", "1000", 0.1234567891, "123.46");
  a.Prod.NCM = "73181500";
  a.Prod.vFrete = Money("10");
  a.Prod.xPed = "PED-77";
  a.Prod.nItemPed = "1";
  a.Imposto.ICMS.CST = cst00;
  // Freight is part of the base: 123.46 + 10 = 133.46, and 12% of that rounds to 16.02.
  a.Imposto.ICMS.vBC = Money("133.46"); a.Imposto.ICMS.pICMS = Money("12"); a.Imposto.ICMS.vICMS = Money("16.02");
  a.Imposto.IPI.CST = ipi52;
  a.Imposto.PISST.qBCProd = Money("1000"); a.Imposto.PISST.vAliqProd = Money("0.01");
  // 1000 units at 0.01 give 10, but the indicator marks this PIS-ST as not part of the total, so
  // vNF below leaves it out.
  a.Imposto.PISST.vPIS = Money("10"); a.Imposto.PISST.indSomaPISST = ispPISSTNaoCompoe;
  auto& lote = a.Prod.rastro.New();
  lote.nLote = "L2024-05"; lote.qLote = Money("1000");
  lote.dFab = EncodeDate(2024, 4, 1); lote.dVal = EncodeDate(2029, 4, 1);
  a.infAdProd = "Lote conferido";
  a.obsCont.xCampo = "Pedido";
  a.obsCont.xTexto = "PED-77";

  auto& f = makeItem(nfe, "OLEO DIESEL S10", "50", 6.19, "309.50");
  f.Prod.NCM = "27101921";
  f.Prod.CFOP = "5656";
  f.Prod.uCom = "L";
  f.Prod.uTrib = "L";
  f.Imposto.ICMS.CST = cst61;
  f.Imposto.ICMS.qBCMonoRet = Money("50"); f.Imposto.ICMS.adRemICMSRet = Money("1.12");
  f.Imposto.ICMS.vICMSMonoRet = Money("56");
  TComb& comb = f.Prod.comb;
  comb.cProdANP = 820101034;
  comb.descANP = "OLEO DIESEL B S10 - COMUM";
  comb.UFcons = "PR";
  comb.encerrante.nBico = 1; comb.encerrante.nTanque = 2;
  // The pump readings differ by 50, the number of litres sold on this item.
  comb.encerrante.vEncIni = Money("1000.5"); comb.encerrante.vEncFin = Money("1050.5");
  comb.pBio = Money("14");

  TICMSTot& t = nfe.Total.ICMSTot;
  t.vBC = Money("133.46"); t.vICMS = Money("16.02");
  t.qBCMonoRet = Money("50"); t.vICMSMonoRet = Money("56");
  t.vFrete = Money("10");
  nfeTotals(nfe, "432.96");
  // t refers to the same ICMSTot that nfeTotals has just filled, so this line must stay after the
  // call. Goods of 123.46 + 309.50 = 432.96 plus 10 of freight give 442.96.
  t.vNF = Money("442.96");
  nfe.Total.retTrib.vRetPIS = Money("2.81");

  TTransp& tr = nfe.Transp;
  tr.modFrete = mfContaDestinatario;
  // The CNPJ keeps its punctuation and the IE below its outer spaces, whereas the CNPJ in autXML
  // is bare digits, so the writer receives both forms.
  tr.Transporta.CNPJCPF = "60.701.190/0001-04";
  tr.Transporta.xNome = "TRANSPORTES RAPIDOS LTDA";
  tr.Transporta.IE = " ISENTO ";
  tr.Transporta.xEnder = "RODOVIA BR 116 KM 10";
  tr.Transporta.xMun = "CURITIBA";
  tr.Transporta.UF = "PR";
  tr.retTransp.vServ = Money("10"); tr.retTransp.vBCRet = Money("10"); tr.retTransp.pICMSRet = Money("12");
  tr.retTransp.vICMSRet = Money("1.20"); tr.retTransp.CFOP = "5353"; tr.retTransp.cMunFG = 4106902;
  tr.veicTransp.placa = "ABC1D23"; tr.veicTransp.UF = "PR"; tr.veicTransp.RNTC = "12345678";
  auto& reb = tr.Reboque.New();
  reb.placa = "XYZ9K87"; reb.UF = "SC";
  auto& vol = tr.Vol.New();
  vol.qVol = 2; vol.esp = "CAIXA"; vol.marca = "MV"; vol.nVol = "1-2";
  vol.pesoL = Money("20.5"); vol.pesoB = Money("21.25");
  vol.Lacres.New().nLacre = "L001";
  vol.Lacres.New().nLacre = "L002";

  nfe.Cobr.Fat.nFat = "1003";
  nfe.Cobr.Fat.vOrig = Money("442.96");
  nfe.Cobr.Fat.vLiq = Money("442.96");
  const char* dups[] = {"001", "002", "003"};
  for (int i = 0; i < 3; ++i) {
    auto& d = nfe.Cobr.Dup.New();
    d.nDup = dups[i];
    // The month grows with i, giving due dates on the 10th of June, July and August.
    d.dVenc = EncodeDate(2024, 6 + i, 10);
    // The last instalment takes the odd cent: 147.65 + 147.65 + 147.66 = 442.96, the invoice's
    // vLiq.
    d.vDup = Money(i < 2 ? "147.65" : "147.66");
  }
  auto& pag = nfe.pag.New();
  pag.indPag = ipPrazo;
  pag.tPag = fpBoletoBancario;
  pag.vPag = Money("442.96");

  nfe.InfAdic.infAdFisco = "ICMS retido anteriormente por substituicao";
  nfe.InfAdic.infCpl = "Entrega em horario comercial";
  auto& oc = nfe.InfAdic.obsCont.New();
  oc.xCampo = "Vendedor";
  oc.xTexto = "JOAO";
  auto& pr = nfe.InfAdic.procRef.New();
  pr.nProc = "0001234-56.2024";
  pr.indProc = ipJusticaFederal;
  pr.tpAto = taTermoAcordo;
  nfe.exporta.UFSaidaPais = "PR";
  nfe.exporta.xLocExporta = "PORTO DE PARANAGUA";
  nfe.compra.xPed = "PED-77";
  nfe.compra.xCont = "CONTRATO 9";
  makeRespTec(nfe);

  TProcNFe& prot = nfe.procNFe;
  prot.tpAmb = taProducao;
  prot.verAplic = "SP_NFE_PL009_V4";
  // The key is built from dEmi, so makeIde must have run. Model 55 and number 1003 repeat the
  // arguments given to makeIde and have to change with them.
  prot.chNFe = dfe::GerarChaveAcesso(35, nfe.Ide.dEmi, "11222333000181", 1, 1003, 1, kCNF, 55);
  prot.dhRecbto = EncodeDateTime(2024, 5, 10, 14, 31, 5);
  prot.nProt = "135240000012345";
  prot.digVal = "q5YrFEnK3ts8Ca0cSKBNT+Wt2ac=";
  prot.cStat = 100;
  prot.xMotivo = "Autorizado o uso da NF-e";
}

void makeNFeIbsCbs01(TNFe& nfe) {
  makeIde(nfe, 55, 1004);
  nfe.Ide.cMunFGIBS = 3550308;
  // All three fields are filled because the group is left out when tpOperGov is not set, as the
  // ReformIdentificationGroups test shows.
  nfe.Ide.gCompraGov.tpEnteGov = tcgUniao;
  nfe.Ide.gCompraGov.pRedutor = 10;
  nfe.Ide.gCompraGov.tpOperGov = togFornecimento;
  makeEmit(nfe);
  makeDest(nfe);
  nfe.Ide.indFinal = cfConsumidorFinal;  // a recipient without IE buys as final consumer (rule 696)

  auto& a = makeItem(nfe, "NOTEBOOK 15 POL", "1", 3000.0, "3000.00");
  a.Prod.NCM = "84713012";
  a.Imposto.ICMS.CST = cst00;
  a.Imposto.ICMS.vBC = Money("3000"); a.Imposto.ICMS.pICMS = Money("18"); a.Imposto.ICMS.vICMS = Money("540");
  TIBSCBS& ia = a.Imposto.IBSCBS;
  ia.CST = cst000;
  ia.cClassTrib = "000001";
  ia.gIBSCBS.vBC = 3000;
  ia.gIBSCBS.gIBSUF.pIBSUF = 0.1;
  // The 10% of pRedutor brings the state rate from 0.1 to 0.09, and 0.09% of 3000 is 2.7. The CBS
  // rate falls in the same way, from 0.9 to 0.81.
  ia.gIBSCBS.gIBSUF.gRed.pAliqEfet = 0.09;
  ia.gIBSCBS.gIBSUF.vIBSUF = 2.7;
  ia.gIBSCBS.gIBSMun.pIBSMun = 0;
  ia.gIBSCBS.vIBS = 2.7;
  ia.gIBSCBS.gCBS.pCBS = 0.9;
  ia.gIBSCBS.gCBS.gDif.pDif = 10; ia.gIBSCBS.gCBS.gDif.vDif = 2.7;
  ia.gIBSCBS.gCBS.gRed.pAliqEfet = 0.81;
  ia.gIBSCBS.gCBS.vCBS = 21.87;
  // These amounts use the unreduced rates: 0.1% of 3000 is 3 and 0.9% is 27.
  ia.gIBSCBS.gTribCompraGov.pAliqIBSUF = 0.1; ia.gIBSCBS.gTribCompraGov.vTribIBSUF = 3;
  ia.gIBSCBS.gTribCompraGov.pAliqCBS = 0.9; ia.gIBSCBS.gTribCompraGov.vTribCBS = 27;
  ia.gCredPresOper.vBCCredPres = 3000;
  ia.gCredPresOper.cCredPres = cp01;
  ia.gCredPresOper.gIBSCredPres.pCredPres = 1.5;
  ia.gCredPresOper.gIBSCredPres.vCredPres = 10;
  ia.gCredPresOper.gIBSCredPres.vCredPresCondSus = 4;
  a.vItem = Money("3000");
  a.DFeReferenciado.chaveAcesso = "35240511222333000181550010000009991123456780";
  a.DFeReferenciado.nItem = 2;

  auto& g = makeItem(nfe, "GASOLINA C COMUM", "40", 6.0, "240.00");
  g.Prod.NCM = "27101259";
  g.Prod.CFOP = "5656";
  g.Prod.uCom = "L";
  g.Prod.uTrib = "L";
  g.Imposto.ICMS.CST = cst02;
  g.Imposto.ICMS.qBCMono = Money("40"); g.Imposto.ICMS.adRemICMS = Money("1.47");
  g.Imposto.ICMS.vICMSMono = Money("58.80");
  TIBSCBS& ig = g.Imposto.IBSCBS;
  ig.CST = cst620;
  ig.cClassTrib = "620001";
  ig.gIBSCBSMono.gMonoPadrao.qBCMono = 40;
  ig.gIBSCBSMono.gMonoPadrao.adRemIBS = 0.1;
  ig.gIBSCBSMono.gMonoPadrao.adRemCBS = 0.9;
  // Single-phase tax is quantity times a fixed amount per unit: 40 x 0.1 = 4 and 40 x 0.9 = 36.
  // The item totals repeat them, as this is its sole single-phase group.
  ig.gIBSCBSMono.gMonoPadrao.vIBSMono = 4;
  ig.gIBSCBSMono.gMonoPadrao.vCBSMono = 36;
  ig.gIBSCBSMono.vTotIBSMonoItem = 4;
  ig.gIBSCBSMono.vTotCBSMonoItem = 36;

  auto& s = makeItem(nfe, "LIVRO DIDATICO", "1", 80.0, "80.00");
  s.Prod.NCM = "49019900";
  s.Imposto.ICMS.CST = cst40;
  // The book has a CST and a cClassTrib but no amounts, so it adds nothing to IBSCBSTot.
  s.Imposto.IBSCBS.CST = cst410;
  s.Imposto.IBSCBS.cClassTrib = "410001";

  TICMSTot& t = nfe.Total.ICMSTot;
  t.vBC = Money("3000"); t.vICMS = Money("540");
  t.qBCMono = Money("40"); t.vICMSMono = Money("58.80");
  nfeTotals(nfe, "3320.00");
  TIBSCBSTot& it = nfe.Total.IBSCBSTot;
  it.vBCIBSCBS = 3000;
  it.gIBS.gIBSUFTot.vIBSUF = 2.7;
  it.gIBS.vIBS = 2.7;
  it.gIBS.vCredPresCondSus = 4;
  it.gCBS.vDif = 2.7;
  it.gCBS.vCBS = 21.87;
  it.gMono.vIBSMono = 4;
  it.gMono.vCBSMono = 36;
  // vNF stays at 3320.00 and the new taxes are added here: 3320 + 2.7 + 21.87 + 4 + 36 = 3384.57.
  // The payment below follows vNF, not this value.
  nfe.Total.vNFTot = 3384.57;
  nfe.Transp.modFrete = mfSemFrete;
  auto& pag = nfe.pag.New();
  pag.tPag = fpDepositoBancario;
  pag.vPag = Money("3320");
}

}  // namespace fiscal::nfe::testing
