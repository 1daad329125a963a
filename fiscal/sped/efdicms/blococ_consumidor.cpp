// Block C consumer-sale notes and fiscal-printer registers (C300 to C495).
#include <platform/sys/error.h>

#include "fiscal/sped/efdicms/bloco0.h"
#include "fiscal/sped/efdicms/blococ.h"

namespace fiscal::sped::efdicms {

namespace {
using enum TOrviIndPerfil;

// Fills in the register code but leaves one %s in the text for CheckPerfil. The string is built on
// every call, even for an empty list. It is a temporary that lives until the end of the calling
// statement, so CheckPerfil may read its string_view but must not keep it.
std::string MsgSaida(std::string_view reg) {
  return "O Registro" + std::string(reg) + ", não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08";
}
}  // namespace

// Checks for the parent before touching it, so a call in the wrong order ends in an exception and
// the tree stays unchanged.
TRegistroC310& TBloco_C::RegistroC310New() {
  if (c001_->RegistroC300.Empty()) throw platform::sys::Exception("O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!");
  return c001_->RegistroC300.Last().RegistroC310.New();
}

TRegistroC320& TBloco_C::RegistroC320New() {
  if (c001_->RegistroC300.Empty()) throw platform::sys::Exception("O registro C320 deve ser filho do registro C300, e não existe nenhum C300 pai!");
  return c001_->RegistroC300.Last().RegistroC320.New();
}

// The C300 list is tested first because the C320 list can only be reached through the last C300.
// Only that last C300 counts: if the first has a C320 and the second has none, this throws.
TRegistroC321& TBloco_C::RegistroC321New() {
  if (c001_->RegistroC300.Empty())
    throw platform::sys::Exception(
        "O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não existe nenhum C300 pai!");
  auto& c320 = c001_->RegistroC300.Last().RegistroC320;
  if (c320.Empty()) throw platform::sys::Exception("O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!");
  return c320.Last().RegistroC321.New();
}

// Tests the ancestors from the outside in, C300, C320 and C321, so the exception names the
// outermost one that is missing. The new C330 is appended only when all three exist.
TRegistroC330& TBloco_C::RegistroC330New() {
  if (c001_->RegistroC300.Empty())
    throw platform::sys::Exception(
        "O registro C330 deve ser filho de um registro C321 filho de um registro C320 filho de um registro C300, e "
        "não existe nenhum C300 pai!");
  auto& c320 = c001_->RegistroC300.Last().RegistroC320;
  if (c320.Empty())
    throw platform::sys::Exception(
        "O registro C330 deve ser filho do registro C321 filho de um registro C320, e não existe nenhum C320 pai!");
  auto& c321 = c320.Last().RegistroC321;
  if (c321.Empty()) throw platform::sys::Exception("O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!");
  return c321.Last().RegistroC330.New();
}

// Linear search with an exact, case-sensitive comparison of ECF_FAB; an empty list gives false.
bool LocalizaRegistroC400(const RegistroList<TRegistroC400>& list, std::string_view ecfFab) {
  for (auto& r : list)
    if (r.ECF_FAB == ecfFab) return true;
  return false;
}

// Six decimals in every amount, as the official layout has them (not the file's two-decimal mask).
std::string TBloco_C::CamposRestituicaoST(const TRegistroC330& r) const {
  // Returns the fields without the register code. C330 puts only its code in front, while C380,
  // C430 and C480 also append CST_ICMS and CFOP, so a field added or moved here changes all four
  // registers. Those three record types must be usable as a TRegistroC330.
  return T(r.COD_MOT_REST_COMPL) + Dec(r.QUANT_CONV, 6) + T(r.UNID) + Dec(r.VL_UNIT_CONV, 6) +
         Dec(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, 6) + Dec(r.VL_UNIT_ICMS_OP_CONV, 6) +
         Dec(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6) + Dec(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6) +
         Dec(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6) +
         DecV(r.VL_UNIT_ICMS_ST_CONV_REST, 6) + DecV(r.VL_UNIT_FCP_ST_CONV_REST, 6) +
         DecV(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6) + DecV(r.VL_UNIT_FCP_ST_CONV_COMPL, 6);
}

// C300: daily summary of consumer notes (model 02).
void TBloco_C::WriteRegistroC300() {
  auto& lista = c001_->RegistroC300;
  CheckPerfil(!lista.Empty(), pfPerfilA, MsgSaida("C300"));
  for (auto& r : lista) {
    AddLinha(Reg("C300") + Z(r.COD_MOD, 2) + T(r.SER) + T(r.SUB) + N(r.NUM_DOC_INI, "C300", "NUM_DOC_INI") +
             N(r.NUM_DOC_FIN, "C300", "NUM_DOC_FIN") + Dt(r.DT_DOC) + V(r.VL_DOC) + V(r.VL_PIS) + V(r.VL_COFINS) +
             T(r.COD_CTA));
    // Cancelled notes come before the totals. A C300 with one C310 and one C320 that has a C321
    // gives the lines C300, C310, C320, C321.
    WriteRegistroC310(r);
    WriteRegistroC320(r);
  }
  // Cleared only after the loop, since the child writers still read from these records. References
  // obtained earlier from RegistroC300New or its children are no longer valid after this.
  lista.Clear();
}

// C310: cancelled notes of the summary.
void TBloco_C::WriteRegistroC310(TRegistroC300& c300) {
  CheckPerfil(!c300.RegistroC310.Empty(), pfPerfilA, MsgSaida("C310"));
  for (auto& r : c300.RegistroC310) AddLinha(Reg("C310") + N(r.NUM_DOC_CANC, "C310", "NUM_DOC_CANC"));
}

// C320: analytic totals of the summary.
void TBloco_C::WriteRegistroC320(TRegistroC300& c300) {
  // Runs once for each C300, so a summary without totals passes false while the next one may pass
  // true.
  CheckPerfil(!c300.RegistroC320.Empty(), pfPerfilA, MsgSaida("C320"));
  for (auto& r : c300.RegistroC320) {
    AddLinha(Reg("C320") + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) +
             V(r.VL_ICMS) + V(r.VL_RED_BC) + T(r.COD_OBS));
    // Each C320 is followed by its own items before the next C320 starts, which is how a reader of
    // the file knows the total they belong to.
    WriteRegistroC321(r);
  }
}

// C321: items of an analytic total.
void TBloco_C::WriteRegistroC321(TRegistroC320& c320) {
  CheckPerfil(!c320.RegistroC321.Empty(), pfPerfilA, MsgSaida("C321"));
  for (auto& r : c320.RegistroC321) {
    AddLinha(Reg("C321") + T(r.COD_ITEM) + Dec(r.QTD, 3) + T(r.UNID) + V(r.VL_ITEM) + V(r.VL_DESC) +
             V(r.VL_BC_ICMS) + V(r.VL_ICMS) + V(r.VL_PIS) + V(r.VL_COFINS));
    WriteRegistroC330(r);
  }
}

// C330: ICMS-ST refund and complement data of a summary item.
void TBloco_C::WriteRegistroC330(TRegistroC321& c321) {
  // No profile check of its own; the one made for the C321 list that holds these records has
  // already run.
  for (auto& r : c321.RegistroC330) AddLinha(Reg("C330") + CamposRestituicaoST(r));
}

// C350: one consumer note.
void TBloco_C::WriteRegistroC350() {
  auto& lista = c001_->RegistroC350;
  // The C350 branch passes pfPerfilB, where the C300 branch passes pfPerfilA. Its children C370
  // and C390 pass the same value, so the three calls should change together.
  CheckPerfil(!lista.Empty(), pfPerfilB, MsgSaida("C350"));
  for (auto& r : lista) {
    AddLinha(Reg("C350") + T(r.SER) + T(r.SUB_SER) + N(r.NUM_DOC, "C350", "NUM_DOC") + Dt(r.DT_DOC) +
             N(r.CNPJ_CPF, "C350", "CNPJ_CPF") + V(r.VL_MERC) + V(r.VL_DOC) + V(r.VL_DESC) + V(r.VL_PIS) +
             V(r.VL_COFINS) + T(r.COD_CTA));
    WriteRegistroC370(r);
    // Totals come after all the items and their C380 lines, so a note with two items gives C350,
    // C370, C370, C390.
    WriteRegistroC390(r);
  }
  lista.Clear();
}

// C370: items of the note.
void TBloco_C::WriteRegistroC370(TRegistroC350& c350) {
  CheckPerfil(!c350.RegistroC370.Empty(), pfPerfilB, MsgSaida("C370"));
  for (auto& r : c350.RegistroC370) {
    AddLinha(Reg("C370") + Z(r.NUM_ITEM, 3) + T(r.COD_ITEM) + Dec(r.QTD, 3) + T(r.UNID) + V(r.VL_ITEM) +
             V(r.VL_DESC));
    WriteRegistroC380(r);
  }
}

// C380: ICMS-ST data of a note item.
void TBloco_C::WriteRegistroC380(TRegistroC370& c370) {
  // CST_ICMS and CFOP belong after the shared fields; putting them inside CamposRestituicaoST
  // would add them to C330 as well.
  for (auto& r : c370.RegistroC380)
    AddLinha(Reg("C380") + CamposRestituicaoST(r) + N(r.CST_ICMS, "C380", "CST_ICMS") + N(r.CFOP, "C380", "CFOP"));
}

// C390: analytic totals of the note.
void TBloco_C::WriteRegistroC390(TRegistroC350& c350) {
  CheckPerfil(!c350.RegistroC390.Empty(), pfPerfilB, MsgSaida("C390"));
  for (auto& r : c350.RegistroC390)
    AddLinha(Reg("C390") + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) +
             V(r.VL_ICMS) + V(r.VL_RED_BC) + T(r.COD_OBS));
}

// C400: one fiscal printer.
void TBloco_C::WriteRegistroC400() {
  auto& lista = c001_->RegistroC400;
  for (auto& r : lista) {
    AddLinha(Reg("C400") + T(r.COD_MOD) + T(r.ECF_MOD) + T(r.ECF_FAB) + N(r.ECF_CX, "C400", "ECF_CX"));
    WriteRegistroC405(r);
  }
  // Frees the printers together with the whole tree of reductions, coupons and items below them.
  // To add a C405 in a later part of the file, the C400 has to be added again first.
  lista.Clear();
}

// C405: one Z reduction; the coupon number has 9 digits from October 2013.
void TBloco_C::WriteRegistroC405(TRegistroC400& c400) {
  // Depends on the period of the file and not on DT_DOC, so all the reductions in the file use the
  // same width: 6 for September 2013, 9 for October 2013.
  int coo = PeriodoDesde(2013, 10, 1) ? 9 : 6;
  for (auto& r : c400.RegistroC405) {
    AddLinha(Reg("C405") + Dt(r.DT_DOC) + Zi(r.CRO, 3) + Zi(r.CRZ, 6) + Zi(r.NUM_COO_FIN, coo) + V(r.GT_FIN) +
             V(r.VL_BRT));
    // The order of these four calls is the order of the children in the file, whatever order they
    // were added in. Each call also writes the deeper levels, so all the coupons with their items
    // come before the first C490.
    WriteRegistroC410(r);
    WriteRegistroC420(r);
    WriteRegistroC460(r);
    WriteRegistroC490(r);
  }
}

// C410: PIS and COFINS of the reduction.
void TBloco_C::WriteRegistroC410(TRegistroC405& c405) {
  for (auto& r : c405.RegistroC410) AddLinha(Reg("C410") + V(r.VL_PIS) + V(r.VL_COFINS));
}

// C420: partial totalisers of the reduction.
void TBloco_C::WriteRegistroC420(TRegistroC405& c405) {
  for (auto& r : c405.RegistroC420) {
    AddLinha(Reg("C420") + T(r.COD_TOT_PAR) + V(r.VLR_ACUM_TOT) + ZiN(r.NR_TOT, 2) + T(r.DESCR_NR_TOT));
    WriteRegistroC425(r);
  }
}

// C425: items summed in a totaliser.
void TBloco_C::WriteRegistroC425(TRegistroC420& c420) {
  CheckPerfil(!c420.RegistroC425.Empty(), pfPerfilA, "O RegistroC425, não é obrigatório no %s.");
  for (auto& r : c420.RegistroC425) {
    // Looks the item up in the live 0200 list of block 0, so those records must still be in memory
    // when block C is written. Bloco_0 is tested first; when it is null the lookup is skipped and
    // the item counts as not found.
    bool existe = Bloco_0 && LocalizaRegistro0200(Bloco_0->Registro0001().Registro0200, r.COD_ITEM);
    // Made for each item, unlike the profile check above, so an item missing from 0200 is reported
    // once for every C425 that uses it. The code of the item fills the %s between the quotes.
    Check(existe, "(C-C425) ITENS: O código do item \"%s\" não existe no registro 0200!", {r.COD_ITEM});
    AddLinha(Reg("C425") + T(r.COD_ITEM) + Dec(r.QTD, 3) + T(r.UNID) + V(r.VL_ITEM) + V(r.VL_PIS) +
             V(r.VL_COFINS));
    WriteRegistroC430(r);
  }
}

// C430: ICMS-ST data of a totaliser item.
void TBloco_C::WriteRegistroC430(TRegistroC425& c425) {
  for (auto& r : c425.RegistroC430)
    AddLinha(Reg("C430") + CamposRestituicaoST(r) + N(r.CST_ICMS, "C430", "CST_ICMS") + N(r.CFOP, "C430", "CFOP"));
}

// C460: fiscal coupons of the day.
void TBloco_C::WriteRegistroC460(TRegistroC405& c405) {
  CheckPerfil(!c405.RegistroC460.Empty(), pfPerfilB, MsgSaida("C460"));
  // Same period rule as the coupon number in C405. The two must stay equal, or the coupons and the
  // reduction of one file would show numbers of different widths.
  int digitos = PeriodoDesde(2013, 10, 1) ? 9 : 6;
  for (auto& r : c405.RegistroC460) {
    AddLinha(Reg("C460") + T(r.COD_MOD) + T(CodSitToStr(r.COD_SIT)) + Z(r.NUM_DOC, digitos) + Dt(r.DT_DOC) +
                 VN(r.VL_DOC) + VN(r.VL_PIS) + VN(r.VL_COFINS) + N(r.CPF_CNPJ, "C460", "CPF_CNPJ") + T(r.NOM_ADQ),
             Events.RegistroC460.OnWrite);
    // The C465 complement goes before the items, directly after the C460 line it belongs to.
    WriteRegistroC465(r);
    WriteRegistroC470(r);
  }
}

// C465: electronic-coupon complement of a coupon.
void TBloco_C::WriteRegistroC465(TRegistroC460& c460) {
  CheckPerfil(!c460.RegistroC465.Empty(), pfPerfilB, MsgSaida("C465"));
  const RegistroEvents& ev = Events.RegistroC465;
  // Queued for each C460, including those with no C465, so a file with three coupons gives three
  // pairs of OnBefore and OnAfter.
  AddEvento(ev.OnBefore);
  for (auto& r : c460.RegistroC465)
    AddLinha(Reg("C465") + N(r.CHV_CFE, "C465", "CHV_CFE") + N(r.NUM_CCF, "C465", "NUM_CCF"), ev.OnWrite);
  AddEvento(ev.OnAfter);
}

// C470: items of a coupon.
void TBloco_C::WriteRegistroC470(TRegistroC460& c460) {
  CheckPerfil(!c460.RegistroC470.Empty(), pfPerfilB, MsgSaida("C470"));
  const RegistroEvents& ev = Events.RegistroC470;
  AddEvento(ev.OnBefore);
  for (auto& r : c460.RegistroC470) {
    AddLinha(Reg("C470") + T(r.COD_ITEM) + Dec(r.QTD, 3) + Dec(r.QTD_CANC, 3) + T(r.UNID) + V(r.VL_ITEM) +
                 Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_PIS) + V(r.VL_COFINS),
             ev.OnWrite);
    // The C480 lines carry no OnWrite handler. They fall between the C470 line of their item and
    // that of the next one, still inside the OnBefore and OnAfter pair.
    WriteRegistroC480(r);
  }
  AddEvento(ev.OnAfter);
}

// C480: ICMS-ST data of a coupon item.
void TBloco_C::WriteRegistroC480(TRegistroC470& c470) {
  for (auto& r : c470.RegistroC480)
    AddLinha(Reg("C480") + CamposRestituicaoST(r) + N(r.CST_ICMS, "C480", "CST_ICMS") + N(r.CFOP, "C480", "CFOP"));
}

// C490: analytic totals of the reduction.
void TBloco_C::WriteRegistroC490(TRegistroC405& c405) {
  // Written last among the children of the reduction. The fields are those of C390 without
  // VL_RED_BC, so the two lines cannot share one expression.
  for (auto& r : c405.RegistroC490)
    AddLinha(Reg("C490") + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) +
             V(r.VL_ICMS) + T(r.COD_OBS));
}

// C495: yearly summary of fiscal-printer sales (Bahia).
void TBloco_C::WriteRegistroC495() {
  auto& lista = c001_->RegistroC495;
  // All three conditions must hold: there are records, the period is from 2014 on, and the state
  // is BA. A December 2013 file, or one from another state, gives no message.
  if (!lista.Empty() && PeriodoDesde(2014, 1, 1) && UF() == "BA")
    Check(false,
          "A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este registro devem apresentar o "
          "registro C425.");
  for (auto& r : lista)
    AddLinha(Reg("C495") + V(r.ALIQ_ICMS) + T(r.COD_ITEM) + Dec(r.QTD, 3) + Dec(r.QTD_CANC, 3) + T(r.UNID) +
             V(r.VL_ITEM) + V(r.VL_DESC) + V(r.VL_CANC) + V(r.VL_ACMO) + V(r.VL_BC_ICMS) + V(r.VL_ICMS) +
             V(r.VL_ISEN) + V(r.VL_NT) + V(r.VL_ICMS_ST));
  // C495 hangs directly under C001 and not under a C400, so it has to be cleared on its own;
  // clearing the printers does not touch it.
  lista.Clear();
}

}  // namespace fiscal::sped::efdicms
