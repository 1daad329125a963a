/*
 * Fills a component with small, fixed data, block by block, through the New methods of each block.
 * Those calls name no parent, and a child without one is a list error, so parents are created
 * before their children and the order of the calls matters. Many records set a single field or
 * none, which leaves the rest at their defaults while the line still has its full number of
 * fields. The values end up in the golden file, so changing one here changes that comparison. The
 * numeric-field test also starts from this year and adds one record to it.
 */
#pragma once
// A year of a service company of the Federal District with one record of every
// register of blocks B, D, E, G, H, K and 1, for the whole-file golden test.
#include "fiscal/sped/efdicms/spedfiscal.h"
#include "testutil.h"

namespace fiscal::sped::efdicms::testing {

using testutil::Cur;
using testutil::Data;

inline void PreencheAnoBloco0(TBloco_0& b) {
  auto& h = b.Registro0000New();
  h.COD_VER = TOrviVersaoLeiauteSPEDFiscal::vlVersao119;
  h.NOME = "SERVICOS DO PLANALTO LTDA";
  h.CNPJ = "11222333000181";
  h.UF = "DF";
  // Kept as text, so the leading zero survives.
  h.IE = "0734567800197";
  h.COD_MUN = 5300108;
  h.IND_PERFIL = TOrviIndPerfil::pfPerfilB;
  h.IND_ATIV = TOrviIndAtiv::atOutros;
  // An opening record starts as imSemDados, so each block filled here has to say that it has data.
  b.Registro0001New().IND_MOV = TOrviIndMov::imComDados;
  auto& item = b.Registro0200New();
  // The one item of the year: G125, G140, H010, K200, 1300 and 1400 refer to it by this code.
  item.COD_ITEM = "BEM01";
  item.DESCR_ITEM = "FORNO INDUSTRIAL";
  item.UNID_INV = "UN";
  item.TIPO_ITEM = TOrviTipoItem::tiAtivoImobilizado;
}

// The figures agree with each other: 5% of 1000 is 50, in the document (B020) and again in its
// single breakdown line (B025), so the two levels add up.
inline void PreencheAnoBlocoB(TBloco_B& b) {
  b.RegistroB001New().IND_MOV = TOrviIndMov::imComDados;
  auto& doc = b.RegistroB020New();
  doc.IND_OPER = TOrviIndOper::tpSaidaPrestacao;
  doc.COD_MOD = "03";
  // Document numbers are text but must hold digits only; the numeric-field test shows "NF-12"
  // refused here.
  doc.NUM_DOC = "15";
  doc.DT_DOC = Data(2024, 5, 10);
  doc.COD_MUN_SERV = "5300108";
  doc.VL_CONT = Cur(1000);
  doc.VL_BC_ISS = Cur(1000);
  doc.VL_ISS = Cur(50);
  auto& p = b.RegistroB025New();
  p.VL_CONT_P = Cur(1000);
  p.VL_BC_ISS_P = Cur(1000);
  p.ALIQ_ISS = Cur(5);
  p.VL_ISS_P = Cur(50);
  p.COD_SERV = "0107";
  auto& res = b.RegistroB030New();
  res.COD_MOD = "3A";
  res.NUM_DOC_INI = "1";
  res.NUM_DOC_FIN = "20";
  res.DT_DOC = Data(2024, 5, 31);
  res.VL_CONT = Cur(200);
  // A count, yet passed through Cur like the money values.
  res.QTD_CANC = Cur(2);
  b.RegistroB035New().COD_SERV = "0107";
  auto& fin = b.RegistroB350New();
  fin.COD_CTD = "7.1.1";
  fin.CTA_COSIF = "71100";
  fin.COD_SERV = "15";
  b.RegistroB420New().COD_SERV = "0107";
  b.RegistroB440New().COD_PART = "C001";
  b.RegistroB460New().IND_DED = TOrviIndicadorDeducao::tidOutros;
  b.RegistroB470New().VL_ISS = Cur(50);
  b.RegistroB500New().QTD_PROF = Cur(2);
  auto& prof = b.RegistroB510New();
  prof.IND_PROF = "0";
  prof.CPF = "52998224725";
  prof.NOME = "ANA";
}

// Covers one document family after another, each main record followed by its details: D100 to
// D197, then the D300, D350, D400, D500, D600, D700 and D750 groups. Inserting a record in the
// middle can change which parent the following ones belong to.
inline void PreencheAnoBlocoD(TBloco_D& d) {
  d.RegistroD001New().IND_MOV = TOrviIndMov::imComDados;
  auto& ct = d.RegistroD100New();
  ct.COD_MOD = "57";
  ct.SER = "1";
  ct.NUM_DOC = "100";
  // The key is in step with the record: it contains the CNPJ of 0000, followed by 57, 001 and
  // 000000100, matching COD_MOD, SER and NUM_DOC. It must stay 44 digits without separators.
  ct.CHV_CTE = "53240511222333000181570010000001001000001005";
  ct.DT_DOC = Data(2024, 5, 2);
  ct.VL_DOC = Cur(300);
  ct.IND_FRT = TOrviIndFrt::tfPorContaDestinatario;
  ct.VL_SERV = Cur(300);
  // No field is set, yet the line must still come out with its 3 fields.
  d.RegistroD101New();
  d.RegistroD110New().NUN_ITEM = 1;
  d.RegistroD120New().COD_MUN_ORIG = "5300108";
  d.RegistroD130New().IND_FRT_RED = TOrviTipoFreteRedespacho::frNenhum;
  d.RegistroD140New().VIAGEM = "21";
  d.RegistroD150New().IND_TFA = TOrviTipoTarifa::tipOutra;
  d.RegistroD160New().DESPACHO = "D1";
  d.RegistroD161New().IND_CARGA = TOrviTipoTransporte::ttOutros;
  d.RegistroD162New().QTD_VOL = 3;
  d.RegistroD170New().OTM = "OTM1";
  d.RegistroD180New().NUM_SEQ = "1";
  auto& an = d.RegistroD190New();
  an.CST_ICMS = "000";
  // Written with a dot here and without one in the other records.
  an.CFOP = "5.353";
  // 12% of 300 is 36, the amount that E110 and E116 carry in block E.
  an.ALIQ_ICMS = Cur(12);
  an.VL_OPR = Cur(300);
  d.RegistroD195New().COD_OBS = "OB1";
  d.RegistroD197New().COD_AJ = "DF10000001";
  d.RegistroD300New().COD_MOD = "13";
  d.RegistroD301New().NUM_DOC_CANC = "5";
  d.RegistroD310New().COD_MUN_ORIG = "5300108";
  d.RegistroD350New().COD_MOD = "2E";
  d.RegistroD355New().CRZ = 12;
  d.RegistroD360New();
  d.RegistroD365New().COD_TOT_PAR = "T12,00";
  d.RegistroD370New().QTD_BILH = 4;
  d.RegistroD390New().CFOP = "5357";
  d.RegistroD400New().COD_MOD = "18";
  d.RegistroD410New().COD_MOD = "13";
  d.RegistroD411New().NUM_DOC_CANC = "7";
  d.RegistroD420New().COD_MUN_ORIG = "5300108";
  auto& tel = d.RegistroD500New();
  tel.COD_MOD = "22";
  tel.TP_ASSINANTE = TOrviTpAssinante::assComercialIndustrial;
  d.RegistroD510New().IND_REC = TOrviIndReceita::recServicoPrestado;
  d.RegistroD530New().IND_SERV = TOrviServicoPrestado::spAcessoInternet;
  d.RegistroD590New().CFOP = "5303";
  auto& con = d.RegistroD600New();
  con.COD_MOD = "21";
  con.COD_MUN = "5300108";
  con.SER = "1";
  auto& item = d.RegistroD610New();
  item.COD_CLASS = 101;
  item.COD_ITEM = "SRV01";
  item.QTD = 1.5;
  item.UNID = "UN";
  item.VL_ITEM = Cur(120);
  // The discount gives the tax base: 120 - 0.50 = 119.50, and 25% of that is 29.875, entered as
  // 29.88. Nothing is calculated here, so a change to one value has to be carried to the others by
  // hand.
  item.VL_DESC = Cur(0.5);
  item.CST_ICMS = "000";
  item.CFOP = "5303";
  item.ALIQ_ICMS = Cur(25);
  item.VL_BC_ICMS = Cur(119.5);
  item.VL_ICMS = Cur(29.88);
  item.VL_PIS = Cur(0.78);
  item.VL_COFINS = Cur(3.59);
  d.RegistroD690New().CFOP = "5303";
  d.RegistroD695New().NRO_ORD_INI = 1;
  d.RegistroD696New().CFOP = "5303";
  d.RegistroD697New().UF = "GO";
  auto& fat = d.RegistroD700New();
  fat.COD_MOD = "62";
  fat.NUM_DOC = "321";
  fat.FIN_DOCe = TOrviFinEmissaoFaturaEletronica::ffcNormal;
  d.RegistroD730New().CFOP = "5303";
  // 1 here and 2 in D761, so the two lines cannot be mistaken for each other.
  d.RegistroD731New().VL_FCP_OP = Cur(1);
  d.RegistroD735New().COD_OBS = "OB2";
  d.RegistroD737New().COD_AJ = "DF10000002";
  auto& consolidado = d.RegistroD750New();
  consolidado.COD_MOD = "62";
  consolidado.QTD_CONS = Cur(3);
  d.RegistroD760New().CFOP = "5303";
  d.RegistroD761New().VL_FCP_OP = Cur(2);
}

inline void PreencheAnoBlocoE(TBloco_E& e) {
  e.RegistroE001New().IND_MOV = TOrviIndMov::imComDados;
  // The same twelve months the year test sets as the period of the file.
  auto& p = e.RegistroE100New();
  p.DT_INI = Data(2024, 1, 1);
  p.DT_FIN = Data(2024, 12, 31);
  // The debit of the D190 line, 36, which E116 then shows as the amount to pay.
  e.RegistroE110New().VL_TOT_DEBITOS = Cur(36);
  e.RegistroE111New().COD_AJ_APUR = "DF020001";
  e.RegistroE112New().IND_PROC = TOrviOrigemProcesso::opSefaz;
  // The keys of this block carry their register's number after a 1: 1113 here, then 1240, 1313 and
  // 1531. A key written on the wrong line is therefore easy to spot. They must be digits only, or
  // the save stops.
  e.RegistroE113New().CHV_NFE = "52241211222333000181550010000011131000011135";
  e.RegistroE115New().COD_INF_ADIC = "DF000001";
  auto& ob = e.RegistroE116New();
  ob.COD_OR = "000";
  ob.VL_OR = Cur(36);
  ob.MES_REF = "122024";
  auto& st = e.RegistroE200New();
  // Only the state is given, as in E300 below; the period dates keep their defaults.
  st.UF = "GO";
  e.RegistroE210New().IND_MOV_ST = TOrviMovimentoST::mstComOperacaoST;
  e.RegistroE220New().COD_AJ_APUR = "GO120001";
  e.RegistroE230New().IND_PROC = TOrviOrigemProcesso::opNenhum;
  e.RegistroE240New().CHV_NFE = "52241211222333000181550010000012401000012404";
  e.RegistroE250New().COD_OR = "999";
  e.RegistroE300New().UF = "GO";
  e.RegistroE310New().IND_MOV_DIFAL = TOrviMovimentoDIFAL::mDifalComOperacaoICMS;
  e.RegistroE311New().COD_AJ_APUR = "GO130001";
  e.RegistroE312New().IND_PROC = TOrviOrigemProcesso::opOutros;
  e.RegistroE313New().CHV_DOCe = "52241211222333000181550010000013131000013133";
  e.RegistroE316New().MES_REF = "122024";
  e.RegistroE500New().IND_APUR = TOrviApuracaoIPI::iaMensal;
  e.RegistroE510New().CFOP = "5101";
  e.RegistroE520New();
  e.RegistroE530New().IND_DOC = TOrviOrigemDocto::odOutros;
  e.RegistroE531New().CHV_NFE = "52241211222333000181550010000015311000015317";
}

inline void PreencheAnoBlocoG(TBloco_G& g) {
  g.RegistroG001New().IND_MOV = TOrviIndMov::imComDados;
  auto& s = g.RegistroG110New();
  s.DT_INI = Data(2024, 1, 1);
  s.DT_FIN = Data(2024, 12, 31);
  // A plain fraction, not a Cur amount; QTDE in G140 is plain as well.
  s.IND_PER_SAI = 0.75;
  auto& m = g.RegistroG125New();
  m.COD_IND_BEM = "BEM01";
  m.TIPO_MOV = TOrviMovimentoBens::mbcIM;
  // G126 repeats this instalment number, 12.
  m.NUM_PARC = 12;
  g.RegistroG126New().NUM_PARC = 12;
  g.RegistroG130New().NUM_DOC = "77";
  auto& i = g.RegistroG140New();
  i.NUM_ITEM = "1";
  i.COD_ITEM = "BEM01";
  i.QTDE = 1.25;
  i.UNID = "UN";
}

// The stock adds up: 2 units at 25 make 50, the value of the single item and of the whole
// inventory, so H005 and H010 have to change together.
inline void PreencheAnoBlocoH(TBloco_H& h) {
  h.RegistroH001New().IND_MOV = TOrviIndMov::imComDados;
  auto& inv = h.RegistroH005New();
  inv.DT_INV = Data(2024, 12, 31);
  inv.VL_INV = Cur(50);
  auto& i = h.RegistroH010New();
  i.COD_ITEM = "BEM01";
  i.UNID = "UN";
  i.QTD = 2;
  i.VL_UNIT = 25;
  i.VL_ITEM = Cur(50);
  i.IND_PROP = TOrviIndProp::piInformanteNoTerceiro;
  i.COD_PART = "C001";
  // The table in ano_test.cpp has no entry for H011, so an H011 line in the file would fail the
  // year test as unexpected.
  h.RegistroH011New().CNPJ = "11222333000181";
  h.RegistroH020New().CST_ICMS = "000";
  h.RegistroH030New().VL_ICMS_OP = 1.5;
}

// Dates mostly move forward a day per group, from 2 December in K210 to 10 December in K300, so a
// date on the wrong line shows. All of those lie inside the December period of K100.
inline void PreencheAnoBlocoK(TBloco_K& k) {
  k.RegistroK001New().IND_MOV = TOrviIndMov::imComDados;
  k.RegistroK010New().IND_TIPO_LEIAUTE = TOrviIndTipoLeiaute::itlCompleto;
  auto& p = k.RegistroK100New();
  p.DT_INI = Data(2024, 12, 1);
  p.DT_FIN = Data(2024, 12, 31);
  auto& e = k.RegistroK200New();
  // p is still valid here, because adding records does not move those already made. The stock date
  // thus follows the end of the period.
  e.DT_EST = p.DT_FIN;
  e.COD_ITEM = "BEM01";
  e.QTD = 2;
  auto& os = k.RegistroK210New();
  os.DT_INI_OS = Data(2024, 12, 2);
  os.DT_FIN_OS = Data(2024, 12, 3);
  os.COD_DOC_OS = "OS1";
  k.RegistroK215New().QTD_DES = 1;
  k.RegistroK220New().DT_MOV = Data(2024, 12, 4);
  auto& op = k.RegistroK230New();
  op.DT_INI_OP = Data(2024, 12, 5);
  op.COD_DOC_OP = "OP1";
  k.RegistroK235New().DT_SAIDA = Data(2024, 12, 6);
  k.RegistroK250New().DT_PROD = Data(2024, 12, 7);
  k.RegistroK255New().DT_CONS = Data(2024, 12, 7);
  k.RegistroK260New().DT_SAIDA = Data(2024, 12, 8);
  k.RegistroK265New().QTD_CONS = 1;
  k.RegistroK270New().QTD_COR_POS = 1;
  k.RegistroK275New().QTD_COR_NEG = 1;
  // The day before the K100 period begins, unlike the other dates of the block.
  k.RegistroK280New().DT_EST = Data(2024, 11, 30);
  auto& cp = k.RegistroK290New();
  cp.DT_INI_OP = Data(2024, 12, 9);
  cp.COD_DOC_OP = "CP1";
  // Quantities 1, 2, 3 and 4 tell K291, K292, K301 and K302 apart.
  k.RegistroK291New().QTD = 1;
  k.RegistroK292New().QTD = 2;
  k.RegistroK300New().DT_PROD = Data(2024, 12, 10);
  k.RegistroK301New().QTD = 3;
  k.RegistroK302New().QTD = 4;
}

inline void PreencheAnoBloco1(TBloco_1& b) {
  b.Registro1001New().IND_MOV = TOrviIndMov::imComDados;
  auto& ind = b.Registro1010New();
  // The two chains set 7 and 6 flags, together the 13 fields the year test expects in 1010.
  ind.IND_EXP = ind.IND_CCRF = ind.IND_COMB = ind.IND_USINA = ind.IND_VA = ind.IND_EE = ind.IND_CART = "S";
  ind.IND_FORM = ind.IND_AER = ind.IND_GIAF1 = ind.IND_GIAF3 = ind.IND_GIAF4 = ind.IND_REST_RESSARC_COMPL_ICMS = "S";
  b.Registro1100New().TP_CHC = TOrviConhecEmbarque::ceCOutros;
  b.Registro1105New().COD_MOD = "55";
  b.Registro1110New().QTD = 1.5;
  b.Registro1200New().SLD_CRED = Cur(10);
  b.Registro1210New().TIPO_UTIL = "DF01";
  b.Registro1250New();
  b.Registro1255New().COD_MOT_REST_COMPL = "DF000";
  b.Registro1300New().COD_ITEM = "BEM01";
  b.Registro1310New().NUM_TANQUE = "1";
  // Digits only: the numeric-field test shows "B1" refused in this field. The seal number in 1360
  // takes a letter.
  b.Registro1320New().NUM_BICO = "1";
  b.Registro1350New().TIPO_MEDICAO = TOrviMedicao::medDigital;
  b.Registro1360New().NUM_LACRE = "L1";
  b.Registro1370New().NUM_BICO = "1";
  b.Registro1390New().COD_PROD = "03";
  b.Registro1391New().TP_RESIDUO = 2;
  b.Registro1400New().COD_ITEM = "BEM01";
  auto& en = b.Registro1500New();
  en.COD_SIT = TOrviCodSit::sdRegular;
  en.COD_CONS = TOrviClasseConsumo::ccResidencial;
  en.COD_GRUPO_TENSAO = TOrviGrupoTensao::gtA4;
  b.Registro1510New().CFOP = "5258";
  b.Registro1600New().COD_PART = "C001";
  b.Registro1601New().COD_PART_IP = "C001";
  auto& f = b.Registro1700New();
  f.NUM_DOC_INI = "1";
  f.NUM_DOC_FIN = "50";
  f.NUM_AUT = "123";
  auto& c = b.Registro1710New();
  // A range of one document, number 3, inside the 1 to 50 of its 1700 record.
  c.NUM_DOC_INI = "3";
  c.NUM_DOC_FIN = "3";
  auto& aereo = b.Registro1800New();
  aereo.VL_CARGA = Cur(1);
  // Four decimal places, where the other Cur amounts have at most two.
  aereo.IND_RAT = Cur(0.1234);
  b.Registro1900New().IND_APUR_ICMS = "3";
  b.Registro1910New().DT_INI = Data(2024, 1, 1);
  // From here on the records stay at their defaults; 1920 alone must still produce 12 fields.
  b.Registro1920New();
  b.Registro1921New();
  b.Registro1922New();
  b.Registro1923New();
  b.Registro1925New();
  b.Registro1926New();
}

// Adds to the component and clears nothing, so it belongs on a fresh one, with path and period set
// by the caller. Block C is not filled, though its opening and closing lines are expected in the
// file.
inline void PreencheAno(TOrviSPEDFiscal& efd) {
  PreencheAnoBloco0(efd.Bloco_0());
  PreencheAnoBlocoB(efd.Bloco_B());
  PreencheAnoBlocoD(efd.Bloco_D());
  PreencheAnoBlocoE(efd.Bloco_E());
  PreencheAnoBlocoG(efd.Bloco_G());
  PreencheAnoBlocoH(efd.Bloco_H());
  PreencheAnoBlocoK(efd.Bloco_K());
  PreencheAnoBloco1(efd.Bloco_1());
}

}  // namespace fiscal::sped::efdicms::testing
