/*
 * Fills block C of an EFD Contribuições component with fixed sample registers, from its opening
 * C001 down to C890. The New methods are called on the block and receive no parent, so the order
 * of the calls is the one thing here that ties a child to its document: each header register is
 * made first and its detail registers directly after it. Each New hands back a reference, and the
 * fields are assigned through it. Nothing is written to disk here; the caller owns the component
 * and decides when to generate the file.
 */
#pragma once
// Registers of every kind the EFD Contribuições writer produces, filled as a month of a
// shop would fill them (the golden files and the layout check share them).
#include "contribfixture.h"

namespace fiscal::sped::efdcontrib::testing {

// Block C: one establishment with an NF-e of two items and every other register kind.
inline void PreencheBlocoC(TOrviSPEDPisCofins& c) {
  // The block and the records below are bound by reference, so the assignments land in the
  // component's own data and not in copies.
  auto& b = c.Bloco_C();
  b.RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  // The establishment the documents belong to; its CNPJ is the one ContribFixture gives to 0000
  // and 0140, so the three have to change together.
  auto& c010 = b.RegistroC010New();
  c010.CNPJ = "11222333000181";
  c010.IND_ESCRI = TOrviIndEscrituracao::IndEscriIndividualizado;

  // The totals of this note are the sums of the two items below: 2 x 75 = 150, PIS 2 x 1.24 = 2.48
  // and COFINS 2 x 5.70 = 11.40. Changing an item means changing them too.
  auto& nf = b.RegistroC100New();
  nf.IND_OPER = TOrviIndTipoOper::tpSaidaPrestacao;
  nf.IND_EMIT = TOrviEmitente::edEmissaoPropria;
  nf.COD_PART = "C001";
  nf.COD_MOD = "55";
  nf.SER = "1";
  nf.NUM_DOC = "1234";
  // The key repeats fields set around it: 2403 for March 2024, the CNPJ of C010, model 55, series
  // 001 and number 000001234.
  nf.CHV_NFE = "35240311222333000181550010000012341000012345";
  nf.DT_DOC = Data(2024, 3, 5);
  nf.DT_E_S = Data(2024, 3, 5);
  nf.VL_DOC = Cur(150);
  nf.IND_PGTO = TOrviIndPgto::tpPrazo;
  nf.VL_MERC = Cur(150);
  nf.IND_FRT = TOrviIndFrt::tfSemCobrancaFrete;
  nf.VL_PIS = Cur(2.48);
  nf.VL_COFINS = Cur(11.4);
  auto& inf = b.RegistroC110New();
  inf.COD_INF = "1";
  inf.TXT_COMPL = "PEDIDO 77";
  auto& proc = b.RegistroC111New();
  proc.NUM_PROC = "0001234";
  proc.IND_PROC = TOrviOrigemProcesso::opJusticaFederal;
  auto& imp = b.RegistroC120New();
  imp.NUM_DOC__IMP = "2400001";
  imp.PIS_IMP = Cur(1.5);
  imp.COFINS_IMP = Cur(6.9);
  // Two items, so that one document has more than one child of the same kind; they differ in
  // number and code alone.
  for (int i = 1; i <= 2; ++i) {
    auto& it = b.RegistroC170New();
    it.NUM_ITEM = std::to_string(i);
    it.COD_ITEM = std::to_string(i);
    it.QTD = 1.5;
    it.UNID = "UN";
    it.VL_ITEM = Cur(75);
    it.CST_ICMS = TOrviCstIcms::sticmsTributadaIntegralmente;
    it.CFOP = "5102";
    it.IND_APUR = TOrviApuracaoIPI::iaVazio;
    it.CST_IPI = TOrviCstIpi::stipiOutrasSaidas;
    it.CST_PIS = TOrviCstPis::stpisValorAliquotaNormal;
    it.VL_BC_PIS = 75.0;
    it.ALIQ_PIS_PERC = 1.65;
    // 75 x 1.65% = 1.2375, rounded to 1.24.
    it.VL_PIS = 1.24;
    it.CST_COFINS = TOrviCstCofins::stcofinsValorAliquotaNormal;
    it.VL_BC_COFINS = 75.0;
    it.ALIQ_COFINS_PERC = 7.6;
    it.VL_COFINS = 5.7;
  }
  // The same sale seen as one total per CFOP: the tax is taken on the whole 150, where 150 x 1.65%
  // = 2.475 gives 2.48, the same as the sum of the rounded items.
  auto& c175 = b.RegistroC175New();
  c175.CFOP = "5102";
  c175.VL_OPR = 150.0;
  c175.VL_BC_PIS = 150.0;
  c175.ALIQ_PIS = 1.65;
  c175.VL_PIS = 2.48;
  c175.VL_BC_COFINS = 150.0;
  c175.ALIQ_COFINS = 7.6;
  c175.VL_COFINS = 11.4;

  // A monthly total per item instead of single notes. PIS goes in C181 and COFINS in C185, both
  // over the full 300: 4.95 and 22.80.
  auto& c180 = b.RegistroC180New();
  c180.COD_MOD = "55";
  c180.DT_DOC_INI = Data(2024, 3, 1);
  c180.DT_DOC_FIN = Data(2024, 3, 31);
  c180.COD_ITEM = "1";
  c180.VL_TOT_ITEM = Cur(300);
  auto& c181 = b.RegistroC181New();
  c181.CFOP = "5102";
  c181.VL_ITEM = Cur(300);
  c181.VL_BC_PIS = 300.0;
  c181.ALIQ_PIS = 1.65;
  c181.VL_PIS = 4.95;
  auto& c185 = b.RegistroC185New();
  c185.CFOP = "5102";
  c185.VL_ITEM = Cur(300);
  c185.VL_BC_COFINS = 300.0;
  c185.ALIQ_COFINS = 7.6;
  c185.VL_COFINS = 22.8;
  b.RegistroC188New().NUM_PROC = "P1";

  auto& c190 = b.RegistroC190New();
  c190.COD_MOD = "55";
  c190.DT_REF_INI = Data(2024, 3, 1);
  c190.DT_REF_FIN = Data(2024, 3, 31);
  c190.COD_ITEM = "1";
  c190.VL_TOT_ITEM = Cur(100);
  auto& c191 = b.RegistroC191New();
  c191.CNPJ_CPF_PART = "11222333000181";
  c191.CST_PIS = TOrviCstPis::stpisOperCredExcRecTribMercInt;
  // The CFOP of C191 and C195 is assigned as a number, while C170, C175, C181 and C185 take it as
  // text.
  c191.CFOP = 1102;
  c191.VL_ITEM = Cur(100);
  auto& c195 = b.RegistroC195New();
  c195.CNPJ_CPF_PART = "11222333000181";
  c195.CST_COFINS = TOrviCstCofins::stcofinsOperCredExcRecTribMercInt;
  c195.CFOP = 1102;
  c195.VL_ITEM = Cur(100);
  c195.VL_COFINS = Cur(7.6);
  b.RegistroC198New().NUM_PROC = "P2";
  b.RegistroC199New().NUM_DOC__IMP = "2400002";

  auto& c380 = b.RegistroC380New();
  c380.COD_MOD = "02";
  c380.DT_DOC_INI = Data(2024, 3, 1);
  c380.DT_DOC_FIN = Data(2024, 3, 31);
  c380.NUM_DOC_INI = 1;
  c380.NUM_DOC_FIN = 90;
  c380.VL_DOC = Cur(900);
  // With just the item code set, the other fields keep what a new record starts with, so these two
  // lines show how untouched fields are written.
  b.RegistroC381New().COD_ITEM = "1";
  b.RegistroC385New().COD_ITEM = "1";
  auto& c395 = b.RegistroC395New();
  c395.COD_MOD = "02";
  c395.COD_PART = "F001";
  c395.NUM_DOC = "55";
  c395.DT_DOC = Data(2024, 3, 8);
  c395.VL_DOC = Cur(40);
  auto& c396 = b.RegistroC396New();
  c396.COD_ITEM = "1";
  c396.VL_ITEM = Cur(40);
  c396.NAT_BC_CRED = TOrviNatBcCred::bccAqBensRevenda;
  c396.CST_PIS = TOrviCstPis::stpisOperCredExcRecTribMercInt;
  c396.CST_COFINS = TOrviCstCofins::stcofinsOperCredExcRecTribMercInt;

  // A cash register, then the closing of one of its days in C405; the day's gross 850 is repeated
  // by its PIS and COFINS details.
  auto& c400 = b.RegistroC400New();
  c400.COD_MOD = "2D";
  c400.ECF_MOD = "MODELO X";
  c400.ECF_FAB = "AB000000000000012345";
  c400.ECF_CX = 1;
  auto& c405 = b.RegistroC405New();
  c405.DT_DOC = Data(2024, 3, 10);
  c405.CRO = 5;
  c405.CRZ = 120;
  c405.NUM_COO_FIN = 4567;
  c405.GT_FIN = Cur(123456.78);
  c405.VL_BRT = Cur(850);
  auto& c481 = b.RegistroC481New();
  c481.VL_ITEM = Cur(850);
  c481.VL_BC_PIS = 850.0;
  c481.ALIQ_PIS = 1.65;
  // 850 x 1.65% = 14.025, rounded up to 14.03.
  c481.VL_PIS = 14.03;
  c481.COD_ITEM = "1";
  auto& c485 = b.RegistroC485New();
  c485.VL_ITEM = Cur(850);
  c485.COD_ITEM = "1";
  b.RegistroC489New().NUM_PROC = "P3";
  auto& c490 = b.RegistroC490New();
  c490.DT_DOC_INI = Data(2024, 3, 1);
  c490.DT_DOC_FIN = Data(2024, 3, 31);
  c490.COD_MOD = "2D";
  auto& c491 = b.RegistroC491New();
  c491.COD_ITEM = "1";
  c491.CFOP = 5102;
  c491.VL_ITEM = Cur(20);
  auto& c495 = b.RegistroC495New();
  c495.COD_ITEM = "1";
  c495.CFOP = 5102;
  c495.VL_ITEM = Cur(20);
  b.RegistroC499New().NUM_PROC = "P4";

  auto& c500 = b.RegistroC500New();
  c500.COD_PART = "F002";
  c500.COD_MOD = "66";
  c500.SER = "1";
  c500.NUM_DOC = 998877;
  c500.DT_DOC = Data(2024, 3, 2);
  c500.DT_ENT = Data(2024, 3, 4);
  c500.VL_DOC = Cur(310.2);
  // Built like the NF-e key: 2403, the CNPJ of C010, model 66, series 001 and number 000998877.
  c500.CHV_DOCe = "35240311222333000181660010009988771000012345";
  // C501 and C505 both carry the whole 310.20, as they split the bill by tax and not by amount.
  auto& c501 = b.RegistroC501New();
  c501.CST_PIS = TOrviCstPis::stpisOperCredExcRecTribMercInt;
  c501.VL_ITEM = Cur(310.2);
  c501.NAT_BC_CRED = TOrviNatBcCred::bccEnergiaEletricaTermica;
  auto& c505 = b.RegistroC505New();
  c505.CST_COFINS = TOrviCstCofins::stcofinsOperCredExcRecTribMercInt;
  c505.VL_ITEM = Cur(310.2);
  c505.NAT_BC_CRED = TOrviNatBcCred::bccEnergiaEletricaTermica;
  b.RegistroC509New().NUM_PROC = "P5";

  auto& c600 = b.RegistroC600New();
  c600.COD_MOD = "06";
  c600.COD_MUN = 3550308;
  c600.SER = "1";
  c600.COD_CONS = 1;
  c600.QTD_CONS = 12;
  c600.DT_DOC = Data(2024, 3, 31);
  c600.VL_DOC = Cur(5000);
  b.RegistroC601New().VL_ITEM = Cur(5000);
  b.RegistroC605New().VL_ITEM = Cur(5000);
  b.RegistroC609New().NUM_PROC = "P6";

  auto& c800 = b.RegistroC800New();
  c800.COD_MOD = "59";
  c800.NUM_CFE = 321;
  c800.DT_DOC = Data(2024, 3, 12);
  c800.VL_CFE = 25.0;
  c800.NR_SAT = "900004019";
  // Here the key holds model 59, then the equipment number 900004019 and the coupon number 000321,
  // matching the fields above.
  c800.CHV_CFE = "35240311222333000181599000040190003210000017";
  auto& c810 = b.RegistroC810New();
  c810.CFOP = "5102";
  c810.VL_ITEM = Cur(25);
  c810.COD_ITEM = "1";
  auto& c820 = b.RegistroC820New();
  c820.CFOP = "5405";
  c820.VL_ITEM = Cur(5);
  c820.COD_ITEM = "2";
  b.RegistroC830New().NUM_PROC = "P7";

  auto& c860 = b.RegistroC860New();
  c860.COD_MOD = "59";
  // The equipment number is a numeric field here and text in C800; the range 322 to 340 starts
  // right after the coupon 321 used there.
  c860.NR_SAT = 900004019;
  c860.DT_DOC = Data(2024, 3, 13);
  c860.DOC_INI = 322;
  c860.DOC_FIM = 340;
  auto& c870 = b.RegistroC870New();
  c870.COD_ITEM = "1";
  c870.CFOP = "5102";
  c870.VL_ITEM = 180.0;
  c870.CST_PIS = TOrviCstPis::stpisValorAliquotaPorST;
  c870.ALIQ_PIS = 0.0;
  auto& c880 = b.RegistroC880New();
  c880.COD_ITEM = "2";
  c880.CFOP = "5405";
  // In C880 the PIS base is a quantity, not an amount of money as elsewhere in this sample.
  c880.QUANT_BC_PIS = 1234.5;
  b.RegistroC890New().NUM_PROC = "P8";
}

}  // namespace fiscal::sped::efdcontrib::testing
