/*
 * Writes block 1: WriteRegistro1001 puts out the opening once and then goes through the lists of
 * 1001 from 1010 to 1900, with child lines directly after their parent. The PIS registers 1100 to
 * 1300 and the COFINS registers 1500 to 1700 have the same shape, so shared writers serve the
 * credit control, retention and used-credit lines. WriteRegistro1990 closes the block with its
 * line count and must come last.
 */
#include "bloco1.h"

#include <array>

namespace fiscal::sped::efdcontrib {

namespace {

// 1011 is listed only with its 1010 (the component's rule): it cannot occur without one.
constexpr std::array<std::string_view, 21> kCodigos = {"1010", "1011", "1020", "1050", "1100", "1101", "1102",
                                                       "1200", "1210", "1220", "1300", "1500", "1501", "1502",
                                                       "1600", "1610", "1620", "1700", "1800", "1809", "1900"};

// 1102/1502 detail the credits of the CSTs that split them between markets.
bool CstRateado(int cst) { return (cst >= 53 && cst <= 56) || (cst >= 63 && cst <= 66); }

}  // namespace

// CriaRegistros runs in this constructor because an override of this class cannot be reached from
// the base's.
TBloco_1::TBloco_1() : TBlocoContrib("1") { CriaRegistros(); }

// Starts with empty lists and a zero count; the previous records are destroyed, and references
// into them end.
void TBloco_1::CriaRegistros() {
  r1001_ = std::make_unique<TRegistro1001>();
  r1990_ = {};
}

// The record is null from here until CriaRegistros runs, so nothing may be written in between.
void TBloco_1::LiberaRegistros() { r1001_.reset(); }

std::span<const std::string_view> TBloco_1::CodigosContados() const { return kCodigos; }

// Serves 1100 and 1500, whose lines differ only in the code. The code is also passed to N, so that
// an invalid CNPJ_SUC is reported under the right register.
void TBloco_1::WriteControle(std::string_view reg, const TRegistroControleCredito& r) {
  // An origin of 1 is written as 01 and a credit code of 101 as 101; an empty CNPJ_SUC stays
  // empty.
  AddLinha(Reg(reg) + Zi(r.PER_APU_CRED, 6) + Zi(r.ORIG_CRED, 2) + N(r.CNPJ_SUC, reg, "CNPJ_SUC", 14) +
           Zi(r.COD_CRED, 3) + V(r.VL_CRED_APU) + V(r.VL_CRED_EXT_APU) + V(r.VL_TOT_CRED_APU) +
           V(r.VL_CRED_DESC_PA_ANT) + V(r.VL_CRED_PER_PA_ANT) + V(r.VL_CRED_DCOMP_PA_ANT) + V(r.SD_CRED_DISP_EFD) +
           V(r.VL_CRED_DESC_EFD) + V(r.VL_CRED_PER_EFD) + V(r.VL_CRED_DCOMP_EFD) + V(r.VL_CRED_TRANS) +
           V(r.VL_CRED_OUT) + V(r.SLD_CRED_FIM));
}

// Shared by 1300 and 1700; a change to the fields here affects both.
void TBloco_1::WriteRetencao(std::string_view reg, const TRegistroRetencao& r) {
  AddLinha(Reg(reg) + Zi(r.IND_NAT_RET, 2) + Zi(r.PR_REC_RET, 6) + V(r.VL_RET_APU) + V(r.VL_RET_DED) +
           V(r.VL_RET_PER) + V(r.VL_RET_DCOMP) + V(r.SLD_RET));
}

// Shared by 1220 and 1620, the credits used under a 1200 or 1600.
void TBloco_1::WriteCreditoUtilizado(std::string_view reg, const TRegistroCreditoUtilizado& r) {
  AddLinha(Reg(reg) + Zi(r.PER_APU_CRED, 6) + Zi(r.ORIG_CRED, 2) + Zi(r.COD_CRED, 3) + V(r.VL_CRED));
}

void TBloco_1::WriteRegistro1001() {
  // The guard covers the opening line only, so that the block can go in pieces: a later call skips
  // 1001 and continues with the data.
  if (!aberturaEscrita_) {
    AddLinha(Reg("1001") + I(Ord(r1001_->IND_MOV)));
    aberturaEscrita_ = true;
  }
  // Tested on every call, not just the one that writes the opening.
  if (r1001_->IND_MOV != TOrviIndMov::imComDados) return;
  // The lists are only read and keep their records after writing. Whoever writes in pieces must
  // empty them between calls, or the same lines come out again.
  const TRegistro1001& b = *r1001_;
  for (auto& r : b.Registro1010) {
    AddLinha(Reg("1010") + T(r.NUM_PROC) + T(r.ID_SEC_JUD) + T(r.ID_VARA) + Zi(r.IND_NAT_ACAO, 2) +
             T(r.DESC_DEC_JUD) + Dt(r.DT_SENT_JUD));
    // The amounts are variants, so an unassigned one leaves its field empty while a 0 is written
    // as a number. Bases and rates take four decimals, the contribution two.
    for (auto& c : r.Registro1011)
      AddLinha(Reg("1011") + T(c.REG_REF) + T(c.CHAVE_DOC) + T(c.COD_PART) + T(c.COD_ITEM) + Dt(c.DT_OPER) +
               V(c.VL_OPER) + Zi(c.CST_PIS, 2) + DecV(c.VL_BC_PIS, 4) + DecV(c.ALIQ_PIS, 4) + DecV(c.VL_PIS, 2) +
               Zi(c.CST_COFINS, 2) + DecV(c.VL_BC_COFINS, 4) + DecV(c.ALIQ_COFINS, 4) + DecV(c.VL_COFINS, 2) +
               Zi(c.CST_PIS_SUSP, 2) + DecV(c.VL_BC_PIS_SUSP, 4) + DecV(c.ALIQ_PIS_SUSP, 4) +
               DecV(c.VL_PIS_SUSP, 2) + Zi(c.CST_COFINS_SUSP, 2) + DecV(c.VL_BC_COFINS_SUSP, 4) +
               DecV(c.ALIQ_COFINS_SUSP, 4) + DecV(c.VL_COFINS_SUSP, 2) + T(c.COD_CTA) + T(c.COD_CCUS) +
               T(c.DESC_DOC_OPER));
  }
  for (auto& r : b.Registro1020) AddLinha(Reg("1020") + T(r.NUM_PROC) + Zi(r.IND_NAT_ACAO, 2) + Dt(r.DT_DEC_ADM));
  // IND_AJ_BC and IND_APROP go through conversion functions because their codes are not taken from
  // the ordinal. An empty CNPJ becomes fourteen zeros here, as Z is used and not N.
  for (auto& r : b.Registro1050)
    AddLinha(Reg("1050") + Dt(r.DT_REF) + T(ContribCodAjBaseCalcToStr(r.IND_AJ_BC)) + Z(r.CNPJ, 14) +
             V(r.VL_AJ_TOT) + V(r.VL_AJ_CST01) + V(r.VL_AJ_CST02) + V(r.VL_AJ_CST03) + V(r.VL_AJ_CST04) +
             V(r.VL_AJ_CST05) + V(r.VL_AJ_CST06) + V(r.VL_AJ_CST07) + V(r.VL_AJ_CST08) + V(r.VL_AJ_CST09) +
             V(r.VL_AJ_CST49) + V(r.VL_AJ_CST99) + T(ContribIndicadorApropAjusteToStr(r.IND_APROP)) + T(r.NUM_REC) +
             T(r.INFO_COMPL));
  for (auto& r : b.Registro1100) {
    WriteControle("1100", r);
    // The 1101 lines detail the 1100 just written and are recognised by that position.
    for (auto& c : r.Registro1101) {
      // The access key is numeric with 44 digits and may be empty; other characters raise an error
      // naming 1101 and CHV_NFE.
      AddLinha(Reg("1101") + T(c.COD_PART) + T(c.COD_ITEM) + T(c.COD_MOD) + T(c.SER) + T(c.SUB_SER) +
               I(c.NUM_DOC) + Dt(c.DT_OPER) + N(c.CHV_NFE, "1101", "CHV_NFE", 44) + V(c.VL_OPER) + Zi(c.CFOP, 4) +
               T(c.NAT_BC_CRED) + I(c.IND_ORIG_CRED) + Zi(c.CST_PIS, 2) + Dec(c.VL_BC_PIS, 3) + Dec(c.ALIQ_PIS, 4) +
               V(c.VL_PIS) + T(c.COD_CTA) + T(c.COD_CCUS) + T(c.DESC_COMPL) + Zi(c.PER_ESCRIT, 6) +
               N(c.CNPJ, "1101", "CNPJ", 14));
      // A CST of 53 or 66 gives a 1102, 50 or 60 does not. The CST alone decides: amounts filled
      // in under another CST are not written, and with a fitting CST the line appears even if they
      // are unassigned.
      if (CstRateado(c.CST_PIS)) {
        const TRegistro1102& d = c.Registro1102;
        AddLinha(Reg("1102") + DecV(d.VL_CRED_PIS_TRIB_MI, 2) + DecV(d.VL_CRED_PIS_NT_MI, 2) +
                 DecV(d.VL_CRED_PIS_EXP, 2));
      }
    }
  }
  // 1210 and 1220 follow their own 1200, first all of the one, then all of the other.
  for (auto& r : b.Registro1200) {
    AddLinha(Reg("1200") + Zi(r.PER_APUR_ANT, 6) + T(r.NAT_CONT_REC) + V(r.VL_CONT_APUR) + V(r.VL_CRED_PIS_DESC) +
             V(r.VL_CONT_DEV) + V(r.VL_OUT_DED) + V(r.VL_CONT_EXT) + V(r.VL_MUL) + V(r.VL_JUR) + Dt(r.DT_RECOL));
    // Base with three and rate with four decimals, as the official layout and 1610.
    for (auto& c : r.Registro1210)
      AddLinha(Reg("1210") + N(c.CNPJ, "1210", "CNPJ", 14) + T(ContribCstPisToStr(c.CST_PIS)) + T(c.COD_PART) +
               Dt(c.DT_OPER) + V(c.VL_OPER) + Dec(c.VL_BC_PIS, 3) + Dec(c.ALIQ_PIS, 4) + V(c.VL_PIS) +
               T(c.COD_CTA) + T(c.DESC_COMPL));
    for (auto& c : r.Registro1220) WriteCreditoUtilizado("1220", c);
  }
  for (auto& r : b.Registro1300) WriteRetencao("1300", r);
  // The COFINS side of 1100: same control line, with COFINS fields in the detail. A change to the
  // 1100 branch usually belongs here as well.
  for (auto& r : b.Registro1500) {
    WriteControle("1500", r);
    for (auto& c : r.Registro1501) {
      AddLinha(Reg("1501") + T(c.COD_PART) + T(c.COD_ITEM) + T(c.COD_MOD) + T(c.SER) + T(c.SUB_SER) +
               I(c.NUM_DOC) + Dt(c.DT_OPER) + N(c.CHV_NFE, "1501", "CHV_NFE", 44) + V(c.VL_OPER) + Zi(c.CFOP, 4) +
               T(c.NAT_BC_CRED) + I(c.IND_ORIG_CRED) + Zi(c.CST_COFINS, 2) + Dec(c.VL_BC_COFINS, 3) +
               Dec(c.ALIQ_COFINS, 4) + V(c.VL_COFINS) + T(c.COD_CTA) + T(c.COD_CCUS) + T(c.DESC_COMPL) +
               Zi(c.PER_ESCRIT, 6) + N(c.CNPJ, "1501", "CNPJ", 14));
      // Tests the COFINS CST, which is independent of the one in 1101.
      if (CstRateado(c.CST_COFINS)) {
        const TRegistro1502& d = c.Registro1502;
        AddLinha(Reg("1502") + DecV(d.VL_CRED_COFINS_TRIB_MI, 2) + DecV(d.VL_CRED_COFINS_NT_MI, 2) +
                 DecV(d.VL_CRED_COFINS_EXP, 2));
      }
    }
  }
  // Same sequence as 1200, with 1610 and 1620 as its children.
  for (auto& r : b.Registro1600) {
    AddLinha(Reg("1600") + Zi(r.PER_APUR_ANT, 6) + T(r.NAT_CONT_REC) + V(r.VL_CONT_APUR) +
             V(r.VL_CRED_COFINS_DESC) + V(r.VL_CONT_DEV) + V(r.VL_OUT_DED) + V(r.VL_CONT_EXT) + V(r.VL_MUL) +
             V(r.VL_JUR) + Dt(r.DT_RECOL));
    for (auto& c : r.Registro1610)
      AddLinha(Reg("1610") + N(c.CNPJ, "1610", "CNPJ", 14) + T(ContribCstCofinsToStr(c.CST_COFINS)) +
               T(c.COD_PART) + Dt(c.DT_OPER) + V(c.VL_OPER) + Dec(c.VL_BC_COFINS, 3) + Dec(c.ALIQ_COFINS, 4) +
               V(c.VL_COFINS) + T(c.COD_CTA) + T(c.DESC_COMPL));
    for (auto& c : r.Registro1620) WriteCreditoUtilizado("1620", c);
  }
  for (auto& r : b.Registro1700) WriteRetencao("1700", r);
  for (auto& r : b.Registro1800) {
    AddLinha(Reg("1800") + T(r.INC_IMOB) + V(r.REC_RECEB_RET) + V(r.REC_FIN_RET) + V(r.BC_RET) + V(r.ALIQ_RET) +
             V(r.VL_REC_UNI) + Dt(r.DT_REC_UNI) + T(r.COD_REC));
    // The processes linked to this 1800; without them the parent stands alone.
    for (auto& p : r.Registro1809) AddLinha(Reg("1809") + T(p.NUM_PROC) + T(ContribOrigemProcessoToStr(p.IND_PROC)));
  }
  // CFOP uses ZiN, so 0 leaves the field empty where Zi would write 0000.
  for (auto& r : b.Registro1900)
    AddLinha(Reg("1900") + N(r.CNPJ, "1900", "CNPJ", 14) + T(r.COD_MOD) + T(r.SER) + T(r.SUB_SER) +
             T(ContribCodSitFToStr(r.COD_SIT)) + V(r.VL_TOT_REC) + I(r.QUANT_DOC) + T(ContribCstPisToStr(r.CST_PIS)) +
             T(ContribCstCofinsToStr(r.CST_COFINS)) + ZiN(r.CFOP, 4) + T(r.INF_COMPL) + T(r.COD_CTA));
}

void TBloco_1::WriteRegistro1990() {
  // Taken before the line is added, with 1 for the line itself: a block holding only 1001 closes
  // with 2.
  r1990_.QTD_LIN_1 = LinhasEscritas() + 1;
  AddLinha(Reg("1990") + I(r1990_.QTD_LIN_1));
}

}  // namespace fiscal::sped::efdcontrib
