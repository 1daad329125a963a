#include "paf_dep.h"

#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace fiscal::paf {

namespace {
bool ECF(TLayoutPAF l) { return l == TLayoutPAF::lpPAFECF; }
}  // namespace

// ---- block D ---------------------------------------------------------------

void TPAF_D::LimpaRegistros() {
  RegistroD1 = {};
  RegistroD2.Clear();
  RegistroD9 = {};
}

void TPAF_D::WriteRegistroD1() {
  ChecaX1("(D1) ESTABELECIMENTO", RegistroD1);
  AddRegistro(LinhaX1("D1", RegistroD1));
}

// D2: DAV issued, then the items (D3) and changes (D4) of each.
void TPAF_D::WriteRegistroD2(TLayoutPAF layout) {
  OrdenaNum(RegistroD2, [](const TRegistroD2& r) { return platform::sys::StrToInt64Def(platform::util::Trim(r.NUM_DAV), 0); });
  ChecaCNPJ("(D2) DAV EMITIDOS", RegistroD1.CNPJ);
  for (const auto& r : RegistroD2) {
    if (ECF(layout))
      AddRegistro("D2" + Z(RegistroD1.CNPJ, 14) + A(r->NUM_FAB, 20) + A(r->MF_ADICIONAL, 1) + A(r->TIPO_ECF, 7) +
          A(r->MARCA_ECF, 20) + AQ(r->MODELO_ECF, 20, !r->RegistroValido) + Z(r->COO, 9) + A(r->NUM_DAV, 13) +
          D8(r->DT_DAV) + A(r->TIT_DAV, 30) + V(r->VLT_DAV, 8) + Z(r->COO_DFV, 9) + Z(r->NUMERO_ECF, 3) +
          A(r->NOME_CLIENTE, 40) + Z(r->CPF_CNPJ, 14));
    else
      AddRegistro("D2" + Z(RegistroD1.CNPJ, 14) + A(r->NUM_DAV, 13) + D8(r->DT_DAV) + A(r->TIT_DAV, 30) +
          V(r->VLT_DAV, 8) + A(r->NOME_CLIENTE, 40) + Z(r->CPF_CNPJ, 14));
    ++RegistroD9.TOT_REG_D2;
    ++RegistroD9.TOT_REG;
  }
  for (const auto& r : RegistroD2) WriteRegistroD3(*r, layout);
  for (const auto& r : RegistroD2) WriteRegistroD4(*r, layout);
}

// D3: item of a DAV as issued.
void TPAF_D::WriteRegistroD3(TRegistroD2& d2, TLayoutPAF layout) {
  OrdenaNum(d2.RegistroD3, [](const TRegistroD3& r) { return r.NUM_ITEM; });
  for (const auto& r : d2.RegistroD3) {
    std::string inicio = "D3" + A(d2.NUM_DAV, 13) + D8(r->DT_INCLUSAO) + N(r->NUM_ITEM, 3) + A(r->COD_ITEM, 14) +
                         AQ(r->DESC_ITEM, 100, !r->RegistroValido) + V(r->QTDE_ITEM, 7, r->DEC_QTDE_ITEM) +
                         A(r->UNI_ITEM, 3);
    std::string valores = ECF(layout) ? V(r->VL_UNIT, 8, r->DEC_VL_UNIT) + V(r->VL_DESCTO, 8) + V(r->VL_ACRES, 8) +
                                            V(r->VL_TOTAL, 14)
                                      : V(r->VL_UNIT, 14, r->DEC_VL_UNIT);
    AddRegistro(inicio + valores + A(r->SIT_TRIB, 1) + V(r->ALIQ, 4) + Inteiro(r->IND_CANC) + N(r->DEC_QTDE_ITEM, 1) +
        N(r->DEC_VL_UNIT, 1));
    ++RegistroD9.TOT_REG_D3;
    ++RegistroD9.TOT_REG;
  }
}

// D4: change made to an item of a DAV; not counted.
void TPAF_D::WriteRegistroD4(TRegistroD2& d2, TLayoutPAF layout) {
  Ordena(d2.RegistroD4, [](const TRegistroD4& r) { return KS(r.NUM_DAV, 13) + KD(r.DT_ALT, "yyyymmddhhnnss"); });
  for (const auto& r : d2.RegistroD4) {
    std::string inicio = "D4" + A(r->NUM_DAV, 13) + DT14(r->DT_ALT) + A(r->COD_ITEM, 14) +
                         AQ(r->DESC_ITEM, 100, !r->RegistroValido) + V(r->QTDE_ITEM, 7, r->DEC_QTDE_ITEM) +
                         A(r->UNI_ITEM, 3);
    std::string valores = ECF(layout) ? V(r->VL_UNIT, 8, r->DEC_VL_UNIT) + V(r->VL_DESCTO, 8) + V(r->VL_ACRES, 8) +
                                            V(r->VL_TOTAL, 14)
                                      : V(r->VL_UNIT, 14, r->DEC_VL_UNIT);
    AddRegistro(inicio + valores + A(r->SIT_TRIB, 1) + V(r->ALIQ, 4) + Inteiro(r->IND_CANC) + N(r->DEC_QTDE_ITEM, 1) +
        N(r->DEC_VL_UNIT, 1) + A(r->TIP_ALT, 1));
  }
}

// D9: trailer with the D2 and D3 counts.
void TPAF_D::WriteRegistroD9() {
  ChecaX1("(D9) TOTALIZAÇÃO", RegistroD1);
  AddRegistro("D9" + Z(RegistroD1.CNPJ, 14) + A(RegistroD1.IE, 14) + N(RegistroD9.TOT_REG_D2, 6) +
      N(RegistroD9.TOT_REG_D3, 6));
}

// ---- block E ---------------------------------------------------------------

void TPAF_E::LimpaRegistros() {
  RegistroE1 = {};
  RegistroE2.Clear();
  RegistroE3 = {};
  RegistroE9 = {};
}

// E1: header with the printer of the stock position.
void TPAF_E::WriteRegistroE1() {
  ChecaX1("(E1) ESTABELECIMENTO", RegistroE1);
  const TRegistroE1& r = RegistroE1;
  AddRegistro(LinhaX1("E1", r) + A(r.NUM_FAB, 20) + A(r.MF_ADICIONAL, 1) + A(r.TIPO_ECF, 7) + A(r.MARCA_ECF, 20) +
      AQ(r.MODELO_ECF, 20, !r.RegistroValido) + DT14(r.DT_EST));
}

// E2: stock of one good; the sign in a column of its own.
void TPAF_E::WriteRegistroE2(TLayoutPAF layout) {
  Ordena(RegistroE2, [](const TRegistroE2& r) { return r.COD_MERC; });
  ChecaCNPJ("(E2) ESTOQUE", RegistroE1.CNPJ);
  for (const auto& r : RegistroE2) {
    bool negativo = r->QTDE_EST < Currency();
    std::string linha = "E2" + Z(RegistroE1.CNPJ, 14) + A(r->COD_MERC, 14) + A(r->CEST, 7) + A(r->NCM, 8) +
                        A(r->DESC_MERC, 50) + AQ(r->UN_MED, 6, !r->RegistroValido) +
                        static_cast<char>(IfThenInt(negativo, '-', '+')) +
                        V(IfThenCurr(negativo, -r->QTDE_EST, r->QTDE_EST), 9, 3);
    if (!ECF(layout)) linha += D8(r->DATAEMISSAO) + D8(r->DATAESTOQUE);
    AddRegistro(linha);
    ++RegistroE9.TOT_REG;
  }
}

// E3: the fiscal printer current at the stock date.
void TPAF_E::WriteRegistroE3() {
  const TRegistroE3& r = RegistroE3;
  AddRegistro("E3" + A(r.NUM_FAB, 20) + A(r.MF_ADICIONAL, 1) + A(r.TIPO_ECF, 7) + A(r.MARCA_ECF, 20) +
      AQ(r.MODELO_ECF, 20, !r.RegistroValido) + DT14(r.DT_EST));
}

void TPAF_E::WriteRegistroE9() {
  ChecaX1("(E9) TOTALIZAÇÃO", RegistroE1);
  AddRegistro(LinhaX9("E9", RegistroE1, RegistroE9.TOT_REG));
}

// ---- block P ---------------------------------------------------------------

void TPAF_P::LimpaRegistros() {
  RegistroP1 = {};
  RegistroP2.Clear();
  RegistroP9 = {};
}

void TPAF_P::WriteRegistroP1() {
  ChecaX1("(P1) ESTABELECIMENTO", RegistroP1);
  AddRegistro(LinhaX1("P1", RegistroP1));
}

// P2: one good or service of the table.
void TPAF_P::WriteRegistroP2(TLayoutPAF layout) {
  Ordena(RegistroP2, [](const TRegistroP2& r) { return r.COD_MERC_SERV; });
  ChecaCNPJ("(P2) TABELA DE MERCADORIAS E SERVIÇOS", RegistroP1.CNPJ);
  Check(!platform::util::Trim(RegistroP1.CNPJ).empty(), std::string("(P1) Não tem CNPJ"));
  for (const auto& r : RegistroP2) {
    AddRegistro("P2" + Z(RegistroP1.CNPJ, 14) + A(r->COD_MERC_SERV, 14) + A(r->CEST, 7) + A(r->NCM, 8) +
        A(r->DESC_MERC_SERV, 50) + AQ(r->UN_MED, 6, !r->RegistroValido) + A(r->IAT, 1) + A(r->IPPT, 1) +
        A(r->ST, 1) + V(r->ALIQ, 4) + V(r->VL_UNIT, ECF(layout) ? 12 : 14));
    ++RegistroP9.TOT_REG;
  }
}

void TPAF_P::WriteRegistroP9() {
  ChecaX1("(P9) TOTALIZAÇÃO", RegistroP1);
  AddRegistro(LinhaX9("P9", RegistroP1, RegistroP9.TOT_REG));
}

}  // namespace fiscal::paf
