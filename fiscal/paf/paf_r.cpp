/*
 * Writes a tree of fiscal-printer records: printers at the top, Z reductions, coupons and other
 * documents below them, and totalizers, items and payments at the bottom. WriteRegistroR01 is the
 * entry point and emits one record type at a time for all printers, so the file is grouped by type
 * and not by printer. Levels sort their lists in place, and R03 and R05 follow the order left by
 * their parents' writers. The counters for R03, R05 and R07 grow with each line until
 * LimpaRegistros resets them.
 */
#include "paf_r.h"

#include <algorithm>

#include <platform/util/text.h>

namespace fiscal::paf {

// Creates the payment through the base list, then stamps it with its parent, where
// WriteRegistroR07 later reads NUM_USU and COO. The parent must therefore still exist when the
// payment is written.
TRegistroR07* TRegistroR07List::New() {
  TRegistroR07* r = TRegistroList<TRegistroR07>::New();
  r->TipoRegistroPai = tipoPai_;
  r->RegistroPai = pai_;
  return r;
}

// Stamps the type "x" and sets no parent. WriteRegistroR07 accepts only the types R04 and R06, so
// a payment with this stamp gives no line.
TRegistroR07* TRegistroR07xList::New() {
  TRegistroR07* r = TRegistroList<TRegistroR07>::New();
  r->TipoRegistroPai = "x";
  return r;
}

void TPAF_R::LimpaRegistros() {
  // Replacing the list also releases the old printers and all records below them, so pointers to
  // earlier records must not be used after this.
  r01_ = std::make_unique<TRegistroR01List>();
  // The counts run across all printers, so they are reset here and not for each R01.
  RegistroR03Count = RegistroR05Count = RegistroR07Count = 0;
}

// NUM_FAB, MF_ADICIONAL and MODELO_ECF of the printer, as every level below R01 starts.
std::string TPAF_R::Ecf(const TRegistroR01& r01, bool marcado) const {
  // Callers pass the validity of the lower record, so the mark on MODELO_ECF speaks for that line
  // and not for the printer.
  return A(r01.NUM_FAB, 20) + A(r01.MF_ADICIONAL, 1) + AQ(r01.MODELO_ECF, 20, marcado);
}

// An R01 line can carry two independent marks: on MODELO_ECF when the record is invalid, and on
// NOME_SH when InclusaoExclusao is set.
void TPAF_R::WriteRegistroR01() {
  auto& lista = *r01_;
  Ordena(lista, [](const TRegistroR01& r) { return KN(r.NUM_SEQ_ECF, 2); });
  // Only the first printer in sequence order is checked, and an empty list skips the check so that
  // lista[0] stays in range.
  if (!lista.empty()) {
    ChecaCNPJ("(R01) ESTABELECIMENTO", lista[0]->CNPJ);
    ChecaCNPJ("(R01) SOFTHOUSE", lista[0]->CNPJ_SH);
  }
  // R01: fiscal printer, program and period.
  for (const auto& r : lista)
    AddRegistro("R01" + A(r->NUM_FAB, 20) + A(r->MF_ADICIONAL, 1) + A(r->TIPO_ECF, 7) + A(r->MARCA_ECF, 20) +
        AQ(r->MODELO_ECF, 20, !r->RegistroValido) + A(r->VERSAO_SB, 10) + D8(r->DT_INST_SB) + T6(r->HR_INST_SB) +
        N(r->NUM_SEQ_ECF, 3) + Z(r->CNPJ, 14) + A(r->IE, 14) + Z(r->CNPJ_SH, 14) + A(r->IE_SH, 14) +
        A(r->IM_SH, 14) + AQ(r->NOME_SH, 40, r->InclusaoExclusao) + A(r->NOME_PAF, 40) + A(r->VER_PAF, 10) +
        A(r->COD_MD5, 32) + D8(r->DT_INI) + D8(r->DT_FIN) + A(r->ER_PAF_ECF, 4));
  // Each type gets a full pass: with printers A and B the lines run R02 of A, R02 of B, R03 of A,
  // R03 of B. R02 must come before R03, and R04 before R05, because the earlier call sorts the
  // parents that the later one walks.
  for (const auto& r : lista) WriteRegistroR02(*r);
  for (const auto& r : lista) WriteRegistroR03(*r);
  for (const auto& r : lista) WriteRegistroR04(*r);
  for (const auto& r : lista) WriteRegistroR05(*r);
  for (const auto& r : lista) WriteRegistroR06(*r);
  for (const auto& r : lista) WriteRegistroR07(*r);
}

// R02: Z reduction.
void TPAF_R::WriteRegistroR02(TRegistroR01& r01) {
  Ordena(r01.RegistroR02(), [](const TRegistroR02& r) { return KN(r.NUM_USU, 2) + KN(r.CRZ, 6) + KN(r.CRO, 6); });
  for (const auto& r : r01.RegistroR02())
    AddRegistro("R02" + Ecf(r01, !r->RegistroValido) + N(r->NUM_USU, 2) + N(r->CRZ, 6) + N(r->COO, 9) + N(r->CRO, 6) +
        D8(r->DT_MOV) + D8(r->DT_EMI) + T6Sempre(r->HR_EMI) + V(r->VL_VBD, 14) + A(r->PAR_ECF, 1));
}

// R03: partial totalizer of a Z reduction.
void TPAF_R::WriteRegistroR03(TRegistroR01& r01) {
  for (const auto& r02 : r01.RegistroR02()) {
    // Totalizers are sorted within their own reduction, so lines of different reductions do not
    // mix.
    Ordena(r02->RegistroR03, [](const TRegistroR03& r) { return KS(r.TOT_PARCIAL, 7); });
    for (const auto& r : r02->RegistroR03) {
      AddRegistro("R03" + Ecf(r01, !r->RegistroValido) + N(r02->NUM_USU, 2) + N(r02->CRZ, 6) + A(r->TOT_PARCIAL, 7) +
          V(r->VL_ACUM, 13));
      ++RegistroR03Count;
    }
  }
}

// R04: fiscal coupon.
void TPAF_R::WriteRegistroR04(TRegistroR01& r01) {
  Ordena(r01.RegistroR04(), [](const TRegistroR04& r) { return KN(r.NUM_USU, 2) + KN(r.NUM_CONT, 6); });
  for (const auto& r : r01.RegistroR04())
    AddRegistro("R04" + Ecf(r01, !r->RegistroValido) + N(r->NUM_USU, 2) + N(r->NUM_CONT, 9) + N(r->COO, 9) +
        D8(r->DT_INI) + V(r->SUB_DOCTO, 14) + V(r->SUB_DESCTO, 13) + A(r->TP_DESCTO, 1) + V(r->SUB_ACRES, 13) +
        A(r->TP_ACRES, 1) + V(r->VL_TOT, 14) + A(r->CANC, 1) + V(r->VL_CA, 13) + A(r->ORDEM_DA, 1) +
        A(r->NOME_CLI, 40) + Z(r->CNPJ_CPF, 14));
}

// R05: item of a fiscal coupon.
void TPAF_R::WriteRegistroR05(TRegistroR01& r01) {
  for (const auto& r04 : r01.RegistroR04()) {
    // The key is a number here, so item 10 follows item 9 without any padding.
    OrdenaNum(r04->RegistroR05, [](const TRegistroR05& r) { return r.NUM_ITEM; });
    for (const auto& r : r04->RegistroR05) {
      // An item's NUM_CONT of -1 means the coupon's number: under coupon 120, an item with -1 is
      // written with 120, but one with 0 is written with 0. The decimal counts used for the
      // quantity and unit price also end the line, so a reader can place the decimal point.
      AddRegistro("R05" + Ecf(r01, !r->RegistroValido) + N(r04->NUM_USU, 2) + N(r04->COO, 9) +
          N(r->NUM_CONT == -1 ? r04->NUM_CONT : r->NUM_CONT, 9) + N(r->NUM_ITEM, 3) + A(r->COD_ITEM, 14) +
          A(r->DESC_ITEM, 100) + V(r->QTDE_ITEM, 7, r->QTDE_DECIMAL) + A(r->UN_MED, 3) +
          V(r->VL_UNIT, 8, r->VL_DECIMAL) + V(r->DESCTO_ITEM, 8) + V(r->ACRES_ITEM, 8) + V(r->VL_TOT_ITEM, 14) +
          A(r->COD_TOT_PARC, 7) + A(r->IND_CANC, 1) + V(r->QTDE_CANC, 7) + V(r->VL_CANC, 13) +
          V(r->VL_CANC_ACRES, 13) + A(r->IAT, 1) + A(r->IPPT, 1) + N(r->QTDE_DECIMAL, 1) + N(r->VL_DECIMAL, 1));
      ++RegistroR05Count;
    }
  }
}

// R06: other document of the printer.
void TPAF_R::WriteRegistroR06(TRegistroR01& r01) {
  Ordena(r01.RegistroR06(), [](const TRegistroR06& r) { return KN(r.NUM_USU, 2) + KN(r.COO, 6); });
  for (const auto& r : r01.RegistroR06())
    AddRegistro("R06" + Ecf(r01, !r->RegistroValido) + N(r->NUM_USU, 2) + N(r->COO, 9) + N(r->GNF, 6) + N(r->GRG, 6) +
        N(r->CDC, 4) + A(r->DENOM, 2) + D8(r->DT_FIN) + T6(r->HR_FIN));
}

// R07: payment of a coupon or document; coupons' and documents' payments in one order.
void TPAF_R::WriteRegistroR07(TRegistroR01& r01) {
  // Holds plain pointers into records that their lists still own, so those lists must not change
  // until the last loop ends.
  std::vector<TRegistroR07*> todos;
  for (const auto& r04 : r01.RegistroR04())
    for (const auto& r : r04->RegistroR07) todos.push_back(r.get());
  for (const auto& r06 : r01.RegistroR06())
    for (const auto& r : r06->RegistroR07) todos.push_back(r.get());
  // Tests the parent for null first. The key and the writing loop both ask this before they read
  // through RegistroPai.
  auto escrito = [](const TRegistroR07& r) {
    return r.RegistroPai && (r.TipoRegistroPai == "R04" || r.TipoRegistroPai == "R06");
  };
  // NUM_USU and COO come from the parent, the other parts from the payment itself. A payment that
  // will not be written gets an empty key, sorts to the front and is skipped below.
  auto chave = [&](const TRegistroR07& r) {
    if (!escrito(r)) return std::string();
    return platform::util::UpperCase(KN(r.RegistroPai->NUM_USU, 2) + KN(r.RegistroPai->COO, 6) + KN(r.GNF, 6) +
                                     KN(r.CCF, 6) + KS(r.MP, 15));
  };
  // Each key is built once and travels with its pointer, instead of being rebuilt at every
  // comparison.
  std::vector<std::pair<std::string, TRegistroR07*>> ordem;
  for (TRegistroR07* r : todos) ordem.emplace_back(chave(*r), r);
  // Compares the keys alone. Being stable, the sort leaves equal keys in the order collected,
  // coupons before other documents.
  std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [k, r] : ordem) {
    if (!escrito(*r)) continue;
    AddRegistro("R07" + Ecf(r01, !r->RegistroValido) + N(r->RegistroPai->NUM_USU, 2) + N(r->COO, 9) + N(r->CCF, 9) +
        N(r->GNF, 6) + A(r->MP, 15) + V(r->VL_PAGTO, 13) + A(r->IND_EST, 1) + V(r->VL_EST, 13));
    // Raised after the skip, so it matches the number of R07 lines written.
    ++RegistroR07Count;
  }
}

}  // namespace fiscal::paf
