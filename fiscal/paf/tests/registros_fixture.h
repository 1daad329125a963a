#pragma once
// Builders that fill every block of a TOrviPAF with one small movement: one
// record of each kind, every date set, so that each line has its full length.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include "fiscal/paf/paf.h"

namespace fiscal::paf::testing {

using platform::sys::Currency;

inline Currency Cur(double v) { return Currency::FromDouble(v); }
inline TDateTime Dia(int d = 10) { return platform::sys::EncodeDate(2024, 5, d); }
inline TDateTime Momento(int d = 10) { return platform::sys::EncodeDateTime(2024, 5, d, 14, 30, 15); }

inline void Empresa(TRegistroX1& r) {
  r.UF = "SP";
  r.CNPJ = "11222333000181";
  r.IE = "110042490114";
  r.IM = "12345";
  r.RAZAOSOCIAL = "Mercado Exemplo Ltda";
}

inline TRegistroR01* NovoR01(TPAF_R& r) {
  TRegistroR01* r01 = r.RegistroR01().New();
  r01->NUM_FAB = "BE091010100011200001";
  r01->MF_ADICIONAL = "A";
  r01->TIPO_ECF = "ECF-IF";
  r01->MARCA_ECF = "MARCA";
  r01->MODELO_ECF = "MODELO 1";
  r01->VERSAO_SB = "01.00.00";
  r01->DT_INST_SB = Dia(1);
  r01->HR_INST_SB = platform::sys::EncodeTime(8, 0, 0);
  r01->NUM_SEQ_ECF = 1;
  r01->CNPJ = "11222333000181";
  r01->IE = "110042490114";
  r01->CNPJ_SH = "33000167000101";
  r01->IE_SH = "ISENTO";
  r01->IM_SH = "999";
  r01->NOME_SH = "Orvi Sistemas";
  r01->NOME_PAF = "MVNFCe";
  r01->VER_PAF = "3.1.0";
  r01->COD_MD5 = "0123456789ABCDEF0123456789ABCDEF";
  r01->DT_INI = Dia(1);
  r01->DT_FIN = Dia(31);
  r01->ER_PAF_ECF = "0206";
  TRegistroR02* r02 = r01->RegistroR02().New();
  r02->NUM_USU = 1;
  r02->CRZ = 12;
  r02->COO = 345;
  r02->CRO = 1;
  r02->DT_MOV = Dia();
  r02->DT_EMI = Dia();
  r02->HR_EMI = platform::sys::EncodeTime(23, 0, 0);
  r02->VL_VBD = Cur(1500.25);
  r02->PAR_ECF = "S";
  TRegistroR03* r03 = r02->RegistroR03.New();
  r03->TOT_PARCIAL = "01T1800";
  r03->VL_ACUM = Cur(1500.25);
  TRegistroR04* r04 = r01->RegistroR04().New();
  r04->NUM_USU = 1;
  r04->NUM_CONT = 77;
  r04->COO = 340;
  r04->DT_INI = Dia();
  r04->SUB_DOCTO = Cur(10);
  r04->VL_TOT = Cur(10);
  r04->TP_DESCTO = "V";
  r04->TP_ACRES = "V";
  r04->CANC = "N";
  r04->ORDEM_DA = "D";
  r04->NOME_CLI = "Cliente";
  r04->CNPJ_CPF = "12345678909";
  for (int i = 2; i >= 1; --i) {
    TRegistroR05* r05 = r04->RegistroR05.New();
    r05->NUM_ITEM = i;
    r05->COD_ITEM = "789100000000" + std::to_string(i);
    r05->DESC_ITEM = "Produto " + std::to_string(i);
    r05->QTDE_ITEM = Cur(1);
    r05->UN_MED = "UN";
    r05->VL_UNIT = Cur(5);
    r05->VL_TOT_ITEM = Cur(5);
    r05->COD_TOT_PARC = "01T1800";
    r05->IND_CANC = "N";
    r05->IAT = "A";
    r05->IPPT = "T";
    r05->QTDE_DECIMAL = 3;
    r05->VL_DECIMAL = 2;
  }
  TRegistroR07* r07 = r04->RegistroR07.New();
  r07->COO = 340;
  r07->CCF = 55;
  r07->MP = "Dinheiro";
  r07->VL_PAGTO = Cur(10);
  r07->IND_EST = "N";
  return r01;
}

inline void NovoR06(TRegistroR01& r01) {
  TRegistroR06* r06 = r01.RegistroR06().New();
  r06->NUM_USU = 1;
  r06->COO = 341;
  r06->GNF = 3;
  r06->GRG = 2;
  r06->CDC = 1;
  r06->DENOM = "RG";
  r06->DT_FIN = Dia();
  r06->HR_FIN = platform::sys::EncodeTime(9, 15, 0);
  TRegistroR07* r07 = r06->RegistroR07.New();
  r07->COO = 341;
  r07->GNF = 3;
  r07->MP = "Cartao";
  r07->VL_PAGTO = Cur(2);
}

// Every block of the component filled with one record of each kind.
inline void PreencheTudo(TOrviPAF& paf) {
  Empresa(paf.PAF_U.RegistroU1);
  TRegistroA2* a2 = paf.PAF_A.RegistroA2.New();
  a2->DT = Dia();
  a2->MEIO_PGTO = "Dinheiro";
  a2->TIPO_DOC = "1";
  a2->VL = Cur(100);
  a2->CNPJ = "11222333000181";
  a2->NUMDOCUMENTO = "123";

  Empresa(paf.PAF_P.RegistroP1);
  TRegistroP2* p2 = paf.PAF_P.RegistroP2.New();
  p2->COD_MERC_SERV = "7891000000001";
  p2->CEST = "0100100";
  p2->NCM = "22021000";
  p2->DESC_MERC_SERV = "Refrigerante";
  p2->UN_MED = "UN";
  p2->IAT = "A";
  p2->IPPT = "T";
  p2->ST = "T";
  p2->ALIQ = Cur(18);
  p2->VL_UNIT = Cur(5.5);

  TRegistroE1& e1 = paf.PAF_E.RegistroE1;
  Empresa(e1);
  e1.NUM_FAB = "BE091010100011200001";
  e1.DT_EST = Momento();
  TRegistroE2* e2 = paf.PAF_E.RegistroE2.New();
  e2->COD_MERC = "7891000000001";
  e2->DESC_MERC = "Refrigerante";
  e2->UN_MED = "UN";
  e2->QTDE_EST = Cur(-2.5);
  e2->DATAEMISSAO = Dia();
  e2->DATAESTOQUE = Dia();
  paf.PAF_E.RegistroE3.NUM_FAB = "BE091010100011200001";
  paf.PAF_E.RegistroE3.DT_EST = Momento();

  Empresa(paf.PAF_D.RegistroD1);
  TRegistroD2* d2 = paf.PAF_D.RegistroD2.New();
  d2->NUM_DAV = "10";
  d2->DT_DAV = Dia();
  d2->TIT_DAV = "ORCAMENTO";
  d2->VLT_DAV = Cur(12);
  d2->COO = "123";
  d2->NOME_CLIENTE = "Cliente";
  TRegistroD3* d3 = d2->RegistroD3.New();
  d3->NUM_ITEM = 1;
  d3->DT_INCLUSAO = Dia();
  d3->DESC_ITEM = "Item";
  d3->IND_CANC = "N";
  d3->DEC_QTDE_ITEM = 3;
  d3->DEC_VL_UNIT = 2;
  TRegistroD4* d4 = d2->RegistroD4.New();
  d4->NUM_DAV = "10";
  d4->DT_ALT = Momento();
  d4->IND_CANC = "N";
  d4->TIP_ALT = "A";

  Empresa(paf.PAF_B.RegistroB1);
  TRegistroB2* b2 = paf.PAF_B.RegistroB2.New();
  b2->BOMBA = "1";
  b2->BICO = "1";
  b2->DATA = Dia();
  b2->HORA = Momento();
  b2->MOTIVO = "Troca de lacre";
  b2->TIPO = "LA";

  Empresa(paf.PAF_C.RegistroC1);
  TRegistroC2* c2 = paf.PAF_C.RegistroC2.New();
  c2->ID_ABASTECIMENTO = "1";
  c2->BOMBA = "1";
  c2->BICO = "1";
  c2->COMBUSTIVEL = "Gasolina";
  c2->DATA_ABASTECIMENTO = Dia();
  c2->HORA_ABASTECIMENTO = Momento();
  c2->STATUS_ABASTECIMENTO = "EMITIDOCFN";
  c2->NRO_SERIE_ECF = "BE091010100011200001";
  c2->DATA = Dia();
  c2->HORA = Momento();
  c2->TIPOEVENTO = "AB";

  TRegistroF2* f2 = paf.PAF_F.RegistroF2.New();
  f2->CNPJ_EMP = "11222333000181";
  f2->DESC_LINHA = "Linha";
  f2->DT_PART = Momento();
  TRegistroF3* f3 = paf.PAF_F.RegistroF3.New();
  f3->NUM_USU = 7;
  f3->COD_TSER = "1";
  TRegistroF4* f4 = paf.PAF_F.RegistroF4.New();
  f4->COD_TSER = "1";
  f4->QTDE_TOTAL = 3;

  Empresa(paf.PAF_T.RegistroT1);
  TRegistroT2* t2 = paf.PAF_T.RegistroT2.New();
  t2->DT_MOV = Dia();
  t2->TP_DOCTO = "BP";

  TRegistroM2* m2 = paf.PAF_M.RegistroM2.New();
  m2->CNPJ = "11222333000181";
  m2->DT_EMI = Momento();
  m2->DT_VIA = Momento();
  TRegistroL2* l2 = paf.PAF_L.RegistroL2.New();
  l2->CNPJ = "11222333000181";
  l2->DT_EMI = Momento();
  l2->DT_VIA = Momento();
  TRegistroG2* g2 = paf.PAF_G.RegistroG2.New();
  g2->CNPJ = "11222333000181";
  g2->DT = Dia();

  Empresa(paf.PAF_H.RegistroH1);
  TRegistroH2* h2 = paf.PAF_H.RegistroH2.New();
  h2->CNPJ_CRED_CARTAO = "11.222.333/0001-81";
  h2->COO = 10;
  h2->DT_TROCO = Dia();

  TRegistroS2* s2 = paf.PAF_S.RegistroS2.New();
  s2->CNPJ = "11222333000181";
  s2->DT_ABER = Momento();
  s2->NUM_MESA = "12";
  TRegistroS3* s3 = s2->RegistroS3.New();
  s3->NUM_MESA = "12";
  s3->DESC_ITEM = "Suco";

  TRegistroR01* r01 = NovoR01(paf.PAF_R);
  NovoR06(*r01);

  TRegistroJ1* j1 = paf.PAF_J.RegistroJ1.New();
  j1->CNPJ = "11222333000181";
  j1->DATA_EMISSAO = Dia();
  j1->TIPO_DOC = "1";
  TRegistroJ2* j2 = j1->RegistroJ2.New();
  j2->DATA_EMISSAO = Dia();
  j2->TIPO_DOC = "1";

  Empresa(paf.PAF_W.RegistroW1);
  Empresa(paf.PAF_W.RegistroW2);
  paf.PAF_W.RegistroW3 = {"LAUDO01", "MVNFCe", "3.1.0"};
  paf.PAF_W.RegistroW4.New()->ORIGEMDARE = "Pré-venda";
}

}  // namespace fiscal::paf::testing
