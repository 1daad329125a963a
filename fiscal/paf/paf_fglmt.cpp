/*
 * Turns passenger transport and toll records into fixed-width text lines. Each list writer sorts
 * its list in place by a text key, then builds one line per record and hands it to AddRegistro.
 * The order and widths in those expressions are the file format, so a change to one field shifts
 * all that follow it. Only block T has a header and trailer here: T2 takes the company number from
 * T1 and counts the lines for T9, so T1 must be filled first and T9 written last.
 */
#include "paf_fglmt.h"

namespace fiscal::paf {

void TPAF_F::LimpaRegistros() {
  // Block F keeps no header or count of its own, so emptying the three lists is enough to start
  // over.
  RegistroF2.Clear();
  RegistroF3.Clear();
  RegistroF4.Clear();
}

// F2: trip manifest.
void TPAF_F::WriteRegistroF2() {
  // The year-first time makes text order the same as time order: 5 March 2024 14:07:09 becomes
  // 20240305140709.
  Ordena(RegistroF2, [](const TRegistroF2& r) {
    return r.CNPJ_EMP + KS(r.COD_LOCAL, 20) + KS(r.ID_LINHA, 8) + KD(r.DT_PART, "yyyymmddhhnnss");
  });
  // The test keeps [0] in range on an empty list. Both numbers are checked on the first record in
  // sorted order only, not on each line.
  if (!RegistroF2.empty()) {
    ChecaCNPJ("(F2) MANIFESTO VIAGEM (CPNJ Empresa)", RegistroF2[0]->CNPJ_EMP);
    ChecaCNPJ("(F2) MANIFESTO VIAGEM (CPNJ Órgão)", RegistroF2[0]->CNPJ_ORG);
  }
  for (const auto& r : RegistroF2)
    AddRegistro("F2" + Z(r->CNPJ_ORG, 14) + Z(r->CNPJ_EMP, 14) + Z(r->COD_LOCAL, 20) + Z(r->ID_LINHA, 8) +
        AQ(r->DESC_LINHA, 80, !r->RegistroValido) + DT14(r->DT_PART) + Z(r->COD_VIAGEM, 2));
}

// F3: ticket of a trip; the user number is the marked field, blank-filled.
void TPAF_F::WriteRegistroF3() {
  // Keys are compared as text, so the numbers go through KN with a width; as bare text, 10 would
  // sort before 9.
  Ordena(RegistroF3, [](const TRegistroF3& r) { return r.NUM_FAB + KN(r.CCF, 6) + KN(r.COO, 6); });
  // The fill character carries the mark: a blank for a valid record, '?' for one whose
  // RegistroValido is false. The number itself is not altered.
  for (const auto& r : RegistroF3)
    AddRegistro("F3" + A(r->NUM_FAB, 20) + A(r->MF_ADICIONAL, 1) + A(r->MODELO_ECF, 20) +
        LFill(std::to_string(r->NUM_USU), 2, false, r->RegistroValido ? ' ' : '?') + N(r->CCF, 6) + N(r->COO, 6) +
        Z(r->COD_ORIG, 20) + Z(r->COD_DEST, 20) + V(r->VL_DOC, 14) + A(r->ST, 1) + Z(r->COD_TSER, 2) +
        N(r->POLTRONA, 2));
}

// F4: ticket totals of a service type; the service type is the marked field.
void TPAF_F::WriteRegistroF4() {
  Ordena(RegistroF4, [](const TRegistroF4& r) { return r.COD_TSER; });
  // The mark works as in F3, through the character that fills COD_TSER up to two places.
  for (const auto& r : RegistroF4)
    AddRegistro("F4" + LFill(r->COD_TSER, 2, false, r->RegistroValido ? ' ' : '?') + N(r->QTDE_TOTAL, 4));
}

// G2: daily totals of a toll booth per axle class.
void TPAF_G::WriteRegistroG2() {
  // The day is the only sort key. VL_TOTAL_DIA is written as given and is not summed from the axle
  // classes.
  Ordena(RegistroG2, [](const TRegistroG2& r) { return KD(r.DT); });
  for (const auto& r : RegistroG2)
    AddRegistro("G2" + Z(r->CNPJ, 14) + A(r->NUM_FAB, 20) + A(r->MF_ADICIONAL, 1) + A(r->TIPO_ECF, 7) + A(r->MARCA_ECF, 20) +
        A(r->MODELO_ECF, 20) + N(r->NUM_CAB, 2) + D8(r->DT) + N(r->COO_INI, 6) + N(r->COO_FIN, 6) +
        N(r->CCF_INI, 6) + N(r->CCF_FIN, 6) + V(r->VL_2EIX_SIMPLES, 9) + V(r->VL_2EIX_SIMPLES_MOTO, 9) +
        V(r->VL_2EIX_DUPLA, 9) + V(r->VL_3EIX_SIMPLES, 9) + V(r->VL_3EIX_DUPLA, 9) + V(r->VL_4EIX_SIMPLES, 9) +
        V(r->VL_4EIX_DUPLA, 9) + V(r->VL_5EIX_DUPLA, 9) + V(r->VL_6EIX_DUPLA, 9) + V(r->VL_OUTROS, 9) +
        V(r->VL_TOTAL_DIA, 10) + N(r->QTDE_VEIC_ISENTO, 6) + A(r->LOCALIZACAO, 250));
}

namespace {
// Builds the common start of the L2 and M2 sort keys: company, line, travel time and printer, to
// which each writer appends its own numbers. The function passed as bloco takes a text and a
// width; both callers pass KS. Taking the shared base by reference lets one function serve both
// ticket types.
template <class B>
std::string ChaveBilhete(const TRegistroBilhete& r, const B& bloco) {
  return r.CNPJ + bloco(r.ID_LINHA, 8) + platform::sys::FormatDateTime("yyyymmddhhnnss", r.DT_VIA) + bloco(r.NUM_FAB, 20);
}
}  // namespace

// L2: passenger ticket numbered by GNF and GRG.
void TPAF_L::WriteRegistroL2() {
  // GNF, then GRG, then COO decide the order among tickets with the same company, line, travel
  // time and printer.
  Ordena(RegistroL2, [](const TRegistroL2& r) {
    return ChaveBilhete(r, KS) + KN(r.GNF, 6) + KN(r.GRG, 6) + KN(r.COO, 6);
  });
  for (const auto& r : RegistroL2)
    AddRegistro("L2" + Z(r->CNPJ, 14) + A(r->IE, 14) + A(r->IM, 14) + A(r->NUM_FAB, 20) + A(r->MF_ADICIONAL, 1) +
        A(r->TIPO_ECF, 7) + A(r->MARCA_ECF, 20) + A(r->MODELO_ECF, 20) + N(r->NUM_USU, 2) + N(r->COO, 6) +
        N(r->GNF, 6) + N(r->GRG, 6) + DT14(r->DT_EMI) + Z(r->COD_MOD, 2) + Z(r->COD_CAT, 2) + A(r->ID_LINHA, 8) +
        A(r->COD_ORIG, 20) + A(r->COD_DEST, 20) + Z(r->COD_TSER, 2) + DT14(r->DT_VIA) + Z(r->TIP_VIA, 2) +
        N(r->POLTRONA, 7) + A(r->PLATAFORMA, 15) + Z(r->COD_DESC, 2) + V(r->VL_TARIFA, 8) + V(r->VL_PEDAGIO, 8) +
        V(r->VL_TAXA, 8) + V(r->VL_TOTAL, 8) + Z(r->FORM_PAG, 2) + V(r->VL_PAGO, 8) + A(r->NOME_PAS, 50) +
        A(r->NDOC_PAS, 20) + A(r->SAC, 10) + A(r->AGENCIA, 30));
}

// M2: passenger ticket numbered by CCF, with the tax rate.
void TPAF_M::WriteRegistroM2() {
  Ordena(RegistroM2, [](const TRegistroM2& r) { return ChaveBilhete(r, KS) + KN(r.CCF, 6) + KN(r.COO, 6); });
  // Compared with L2, this line has one six-place number fewer and a four-place ALIQ more. Fields
  // from DT_EMI up to VL_TARIFA therefore start six places earlier than in L2, and those from
  // VL_PEDAGIO on two places earlier.
  for (const auto& r : RegistroM2)
    AddRegistro("M2" + Z(r->CNPJ, 14) + A(r->IE, 14) + A(r->IM, 14) + A(r->NUM_FAB, 20) + A(r->MF_ADICIONAL, 1) +
        A(r->TIPO_ECF, 7) + A(r->MARCA_ECF, 20) + A(r->MODELO_ECF, 20) + N(r->NUM_USU, 2) + N(r->CCF, 6) +
        N(r->COO, 6) + DT14(r->DT_EMI) + Z(r->COD_MOD, 2) + Z(r->COD_CAT, 2) + A(r->ID_LINHA, 8) +
        A(r->COD_ORIG, 20) + A(r->COD_DEST, 20) + Z(r->COD_TSER, 2) + DT14(r->DT_VIA) + Z(r->TIP_VIA, 2) +
        N(r->POLTRONA, 7) + A(r->PLATAFORMA, 15) + Z(r->COD_DESC, 2) + V(r->VL_TARIFA, 8) + V(r->ALIQ, 4) +
        V(r->VL_PEDAGIO, 8) + V(r->VL_TAXA, 8) + V(r->VL_TOTAL, 8) + Z(r->FORM_PAG, 2) + V(r->VL_PAGO, 8) +
        A(r->NOME_PAS, 50) + A(r->NDOC_PAS, 20) + A(r->SAC, 10) + A(r->AGENCIA, 30));
}

void TPAF_T::LimpaRegistros() {
  RegistroT1 = {};
  RegistroT2.Clear();
  // Also puts the count back to zero; WriteRegistroT2 only adds to it, so without this a second
  // run would include the first.
  RegistroT9 = {};
}

// T1: header; its company name is never marked.
void TPAF_T::WriteRegistroT1() {
  ChecaX1("(T1) ESTABELECIMENTO", RegistroT1);
  AddRegistro(LinhaX1("T1", RegistroT1, false));
}

// T2: daily ticket totals per document type and series.
void TPAF_T::WriteRegistroT2() {
  Ordena(RegistroT2, [](const TRegistroT2& r) { return KD(r.DT_MOV) + r.TP_DOCTO + r.SERIE + r.NUM_ECF; });
  for (const auto& r : RegistroT2) {
    // An invalid record is marked on TP_DOCTO. The company number is the header's, as the T2
    // record has none.
    AddRegistro("T2" + Z(RegistroT1.CNPJ, 14) + D8(r->DT_MOV) + AQ(r->TP_DOCTO, 10, !r->RegistroValido) + A(r->SERIE, 2) +
        N(r->NUM_BILH_I, 6) + N(r->NUM_BILH_F, 6) + A(r->NUM_ECF, 20) + N(r->CRZ, 6) + A(r->CFOP, 4) +
        V(r->VL_CONT, 13) + V(r->VL_BASECALC, 13) + V(r->ALIQ, 4) + V(r->VL_IMPOSTO, 13) + V(r->VL_ISENTAS, 13) +
        V(r->VL_OUTRAS, 13));
    // Counted while writing, so a T9 written before this loop would miss these lines.
    ++RegistroT9.TOT_REG;
  }
}

// Uses the count as it stands at the call; after a reset and an empty T2 list it is 0 and the
// trailer is still written.
void TPAF_T::WriteRegistroT9() { AddRegistro(LinhaX9("T9", RegistroT1, RegistroT9.TOT_REG)); }

}  // namespace fiscal::paf
