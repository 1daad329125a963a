/*
 * Turns the block M tree into text lines, one AddLinha call per register. WriteRegistroM001 writes
 * the opening line and then, if the block has data, calls one method per top register in rising
 * code order, PIS first and COFINS after it. Each method writes a parent line and then its
 * children by nested loops, because a child line names no parent and belongs to the one before it.
 * WriteRegistroM990 must come last, since it counts the lines already written. The COFINS methods
 * mirror the PIS ones field by field, so a layout change usually has to be made in both halves.
 */
#include "blocom.h"

#include <array>

namespace fiscal::sped::efdcontrib {

namespace {

// Holds every code written below except the opening M001 and closing M990. The size must match the
// list: one code too many does not compile, but one too few leaves an empty code at the end
// without an error. A new register therefore needs its code here and the 31 raised.
constexpr std::array<std::string_view, 31> kCodigos = {
    "M100", "M105", "M110", "M115", "M200", "M205", "M210", "M211", "M215", "M220", "M225",
    "M230", "M300", "M350", "M400", "M410", "M500", "M505", "M510", "M515", "M600", "M605",
    "M610", "M611", "M615", "M620", "M625", "M630", "M700", "M800", "M810"};

}  // namespace

// The tree is built here because a virtual call made in the base constructor would not reach this
// class's CriaRegistros.
TBloco_M::TBloco_M() : TBlocoContrib("M") { CriaRegistros(); }

void TBloco_M::CriaRegistros() {
  // Replacing the pointer destroys the previous tree, so references and pointers taken from it
  // earlier must not be used afterwards.
  m001_ = std::make_unique<TRegistroM001>();
  m990_ = {};
}

// Leaves m001_ null, so the accessors and writers may be used again only after CriaRegistros. The
// count in m990_ stays as it was.
void TBloco_M::LiberaRegistros() { m001_.reset(); }

// The span views the constant array, which lives as long as the program, so callers may keep it.
std::span<const std::string_view> TBloco_M::CodigosContados() const { return kCodigos; }

void TBloco_M::WriteRegistroM001() {
  // The flag keeps M001 to a single line when the method is called more than once. It does not
  // cover the registers below, which are written on each call from what the tree then holds.
  if (!aberturaEscrita_) {
    AddLinha(Reg("M001") + I(Ord(m001_->IND_MOV)));
    aberturaEscrita_ = true;
  }
  // A block without data consists of its opening and closing lines only; anything filled in the
  // tree is then left out.
  if (m001_->IND_MOV != TOrviIndMov::imComDados) return;
  WriteRegistroM100();
  WriteRegistroM200();
  WriteRegistroM300();
  const TRegistroM350& f = m001_->RegistroM350;
  // M350 is a single struct that always exists, so its total decides whether it was filled in.
  // With VL_TOT_FOL left at its default no line appears, even if the other fields were set.
  if (f.VL_TOT_FOL > Currency())
    AddLinha(Reg("M350") + V(f.VL_TOT_FOL) + V(f.VL_EXC_BC) + V(f.VL_TOT_BC) + V(f.ALIQ_PIS_FOL) +
             V(f.VL_TOT_CONT_FOL));
  WriteRegistroM400();
  WriteRegistroM500();
  WriteRegistroM600();
  WriteRegistroM700();
  WriteRegistroM800();
}

void TBloco_M::WriteRegistroM990() {
  // The added 1 is the M990 line itself, not yet written at this point: after 40 lines it states
  // 41. Taking the count after AddLinha would make the total one too high.
  m990_.QTD_LIN_M = LinhasEscritas() + 1;
  AddLinha(Reg("M990") + I(m990_.QTD_LIN_M));
}

void TBloco_M::WriteRegistroM100() {
  // Fields are appended in the order of the layout, which has no field names, so swapping two of
  // them yields a valid looking line with wrong meaning. Variant and Currency fields go through
  // different helpers; changing a type in the struct means changing the call here.
  for (auto& r : m001_->RegistroM100) {
    AddLinha(Reg("M100") + T(r.COD_CRED) + T(std::to_string(Ord(r.IND_CRED_ORI))) + VV(r.VL_BC_PIS) +
             DecV(r.ALIQ_PIS, 4) + DecV(r.QUANT_BC_PIS, 3) + DecV(r.ALIQ_PIS_QUANT, 4) + V(r.VL_CRED) +
             V(r.VL_AJUS_ACRES) + V(r.VL_AJUS_REDUC) + V(r.VL_CRED_DIF) + V(r.VL_CRED_DISP) +
             T(std::to_string(Ord(r.IND_DESC_CRED))) + VV(r.VL_CRED_DESC) + V(r.SLD_CRED));
    for (auto& c : r.RegistroM105)
      AddLinha(Reg("M105") + T(ContribNatBcCredToStr(c.NAT_BC_CRED)) + T(ContribCstPisToStr(c.CST_PIS)) +
               VV(c.VL_BC_PIS_TOT) + VV(c.VL_BC_PIS_CUM) + VV(c.VL_BC_PIS_NC) + VV(c.VL_BC_PIS) +
               DecV(c.QUANT_BC_PIS_TOT, 3) + DecV(c.QUANT_BC_PIS, 3) + T(c.DESC_CRED));
    for (auto& a : r.RegistroM110) {
      AddLinha(Reg("M110") + T(ContribIndAJToStr(a.IND_AJ)) + V(a.VL_AJ) + T(ContribCodAjToStr(a.COD_AJ)) +
               T(a.NUM_DOC) + T(a.DESCR_AJ) + Dt(a.DT_REF));
      // Details are written inside the loop of their M110. Moving them to a loop of their own
      // would attach them all to the last adjustment.
      for (auto& d : a.RegistroM115)
        AddLinha(Reg("M115") + V(d.DET_VALOR_AJ) + T(ContribCstPisToStr(d.CST_PIS)) + Dec(d.DET_BC_CRED, 3) +
                 Dec(d.DET_ALIQ, 4) + Dt(d.DT_OPER_AJ) + T(d.DESC_AJ) + T(d.COD_CTA) + T(d.INFO_COMPL));
    }
  }
}

void TBloco_M::WriteRegistroM200() {
  const TRegistroM200& r = m001_->RegistroM200;
  // Written whenever the block has data, even when all totals are still at their defaults, because
  // there is no test before it as there is for M350.
  AddLinha(Reg("M200") + V(r.VL_TOT_CONT_NC_PER) + V(r.VL_TOT_CRED_DESC) + V(r.VL_TOT_CRED_DESC_ANT) +
           V(r.VL_TOT_CONT_NC_DEV) + V(r.VL_RET_NC) + V(r.VL_OUT_DED_NC) + V(r.VL_CONT_NC_REC) +
           V(r.VL_TOT_CONT_CUM_PER) + V(r.VL_RET_CUM) + V(r.VL_OUT_DED_CUM) + V(r.VL_CONT_CUM_REC) +
           V(r.VL_TOT_CONT_REC));
  for (auto& c : r.RegistroM205) AddLinha(Reg("M205") + Z(c.NUM_CAMPO, 2) + Z(c.COD_REC, 6) + V(c.VL_DEBITO));
  const bool novo = VersaoDesde(TOrviVersaoLeiauteSPEDContribuicoes::vlVersao310);
  // Without a block 0 the test stops at the null pointer and the taxpayer counts as no
  // cooperative. It stands before the loop because the answer is the same for each M210.
  const bool coop = Bloco_0 && Bloco_0->Registro0000().IND_NAT_PJ == TOrviIndNatPJ::indNatPJSocCooperativa;
  for (auto& c : r.RegistroM210) {
    TLinha linha = Reg("M210") + T(ContribCodContToStr(c.COD_CONT)) + V(c.VL_REC_BRT) + V(c.VL_BC_CONT);
    // The three base adjustment fields sit in the middle of the line, which is why it is built in
    // steps. ALIQ_PIS is the fourth value after the register code in older layouts and the seventh
    // from version 310 on.
    if (novo)
      linha = std::move(linha) + V(c.VL_AJUS_ACRES_BC_PIS) + V(c.VL_AJUS_REDUC_BC_PIS) + V(c.VL_BC_CONT_AJUS);
    // Moving linha into the expression is fine because the result is assigned straight back before
    // linha is read again.
    linha = std::move(linha) + DecV(c.ALIQ_PIS, 4) + DecV(c.QUANT_BC_PIS, 3) + DecV(c.ALIQ_PIS_QUANT, 4) +
            V(c.VL_CONT_APUR) + V(c.VL_AJUS_ACRES) + V(c.VL_AJUS_REDUC) + VV(c.VL_CONT_DIFER) +
            VV(c.VL_CONT_DIFER_ANT) + V(c.VL_CONT_PER);
    AddLinha(linha);
    // For a cooperative each M210 gets its M211, also one nobody filled in; for others the data is
    // ignored.
    if (coop) {
      const TRegistroM211& k = c.RegistroM211;
      AddLinha(Reg("M211") + T(ContribIndTipCoopToStr(k.IND_TIP_COOP)) + V(k.VL_BC_CONT_ANT_EXC_COOP) +
               V(k.VL_EXC_COOP_GER) + V(k.VL_EXC_ESP_COOP) + V(k.VL_BC_CONT));
    }
    // The enum's ordinal goes straight into the file here, while M220 converts the same enum
    // through ContribIndAJToStr, so reordering the enum would change this line. The code M215
    // stands twice, at the start and beside the CNPJ, and a copied block needs both changed.
    for (auto& a : c.RegistroM215)
      AddLinha(Reg("M215") + T(std::to_string(Ord(a.IND_AJ_BC))) + V(a.VL_AJ_BC) +
               T(ContribCodAjBaseCalcToStr(a.COD_AJ_BC)) + T(a.NUM_DOC) + T(a.DESCR_AJ_BC) + Dt(a.DT_REF) +
               T(a.COD_CTA) + N(a.CNPJ, "M215", "CNPJ", 14) + T(a.INFO_COMPL));
    for (auto& a : c.RegistroM220) {
      AddLinha(Reg("M220") + T(ContribIndAJToStr(a.IND_AJ)) + V(a.VL_AJ) + T(ContribCodAjToStr(a.COD_AJ)) +
               T(a.NUM_DOC) + T(a.DESCR_AJ) + Dt(a.DT_REF));
      for (auto& d : a.RegistroM225)
        AddLinha(Reg("M225") + V(d.DET_VALOR_AJ) + T(ContribCstPisToStr(d.CST_PIS)) + Dec(d.DET_BC_CRED, 3) +
                 Dec(d.DET_ALIQ, 4) + Dt(d.DT_OPER_AJ) + T(d.DESC_AJ) + T(d.COD_CTA) + T(d.INFO_COMPL));
    }
    for (auto& a : c.RegistroM230)
      AddLinha(Reg("M230") + N(a.CNPJ, "M230", "CNPJ", 14) + V(a.VL_VEND) + V(a.VL_NAO_RECEB) + V(a.VL_CONT_DIF) +
               V(a.VL_CRED_DIF) + T(a.COD_CRED));
  }
}

void TBloco_M::WriteRegistroM300() {
  // NAT_CRED_DESC is written as its ordinal plus one behind a zero: ordinal 0 gives 01 and ordinal
  // 3 gives 04. The result keeps two digits only up to ordinal 8.
  for (auto& r : m001_->RegistroM300)
    AddLinha(Reg("M300") + T(ContribCodContToStr(r.COD_CONT)) + V(r.VL_CONT_APUR_DIFER) +
             T("0" + std::to_string(Ord(r.NAT_CRED_DESC) + 1)) + V(r.VL_CRED_DESC_DIFER) + V(r.VL_CONT_DIFER_ANT) +
             T(r.PER_APUR) + Dt(r.DT_RECEB));
}

void TBloco_M::WriteRegistroM400() {
  for (auto& r : m001_->RegistroM400) {
    AddLinha(Reg("M400") + T(ContribCstPisToStr(r.CST_PIS)) + V(r.VL_TOT_REC) + T(r.COD_CTA) + T(r.DESC_COMPL));
    // A revenue group without details still gets its M400 line, since the inner loop simply does
    // not run.
    for (auto& c : r.RegistroM410) AddLinha(Reg("M410") + T(c.NAT_REC) + V(c.VL_REC) + T(c.COD_CTA) + T(c.DESC_COMPL));
  }
}

void TBloco_M::WriteRegistroM500() {
  // Same line shape as M100 with COFINS fields; the deferred credit is named VL_CRED_DIFER here
  // and VL_CRED_DIF there.
  for (auto& r : m001_->RegistroM500) {
    AddLinha(Reg("M500") + T(r.COD_CRED) + T(std::to_string(Ord(r.IND_CRED_ORI))) + VV(r.VL_BC_COFINS) +
             DecV(r.ALIQ_COFINS, 4) + DecV(r.QUANT_BC_COFINS, 3) + DecV(r.ALIQ_COFINS_QUANT, 4) + V(r.VL_CRED) +
             V(r.VL_AJUS_ACRES) + V(r.VL_AJUS_REDUC) + V(r.VL_CRED_DIFER) + V(r.VL_CRED_DISP) +
             T(std::to_string(Ord(r.IND_DESC_CRED))) + VV(r.VL_CRED_DESC) + V(r.SLD_CRED));
    for (auto& c : r.RegistroM505)
      AddLinha(Reg("M505") + T(ContribNatBcCredToStr(c.NAT_BC_CRED)) + T(ContribCstCofinsToStr(c.CST_COFINS)) +
               VV(c.VL_BC_COFINS_TOT) + VV(c.VL_BC_COFINS_CUM) + VV(c.VL_BC_COFINS_NC) + VV(c.VL_BC_COFINS) +
               DecV(c.QUANT_BC_COFINS_TOT, 3) + DecV(c.QUANT_BC_COFINS, 3) + T(c.DESC_CRED));
    for (auto& a : r.RegistroM510) {
      AddLinha(Reg("M510") + T(ContribIndAJToStr(a.IND_AJ)) + V(a.VL_AJ) + T(ContribCodAjToStr(a.COD_AJ)) +
               T(a.NUM_DOC) + T(a.DESCR_AJ) + Dt(a.DT_REF));
      for (auto& d : a.RegistroM515)
        AddLinha(Reg("M515") + V(d.DET_VALOR_AJ) + T(ContribCstCofinsToStr(d.CST_COFINS)) + Dec(d.DET_BC_CRED, 3) +
                 Dec(d.DET_ALIQ, 4) + Dt(d.DT_OPER_AJ) + T(d.DESC_AJ) + T(d.COD_CTA) + T(d.INFO_COMPL));
    }
  }
}

void TBloco_M::WriteRegistroM600() {
  const TRegistroM600& r = m001_->RegistroM600;
  // As with M200, this line appears in any block with data, whatever the amounts.
  AddLinha(Reg("M600") + V(r.VL_TOT_CONT_NC_PER) + V(r.VL_TOT_CRED_DESC) + V(r.VL_TOT_CRED_DESC_ANT) +
           V(r.VL_TOT_CONT_NC_DEV) + V(r.VL_RET_NC) + V(r.VL_OUT_DED_NC) + V(r.VL_CONT_NC_REC) +
           V(r.VL_TOT_CONT_CUM_PER) + V(r.VL_RET_CUM) + V(r.VL_OUT_DED_CUM) + V(r.VL_CONT_CUM_REC) +
           V(r.VL_TOT_CONT_REC));
  for (auto& c : r.RegistroM605) AddLinha(Reg("M605") + Z(c.NUM_CAMPO, 2) + Z(c.COD_REC, 6) + V(c.VL_DEBITO));
  // Must ask for the same version as WriteRegistroM200, or the M210 and M610 lines of one file
  // would follow different layouts.
  const bool novo = VersaoDesde(TOrviVersaoLeiauteSPEDContribuicoes::vlVersao310);
  const bool coop = Bloco_0 && Bloco_0->Registro0000().IND_NAT_PJ == TOrviIndNatPJ::indNatPJSocCooperativa;
  for (auto& c : r.RegistroM610) {
    TLinha linha = Reg("M610") + T(ContribCodContToStr(c.COD_CONT)) + V(c.VL_REC_BRT) + V(c.VL_BC_CONT);
    if (novo)
      linha = std::move(linha) + V(c.VL_AJUS_ACRES_BC_COFINS) + V(c.VL_AJUS_REDUC_BC_COFINS) + V(c.VL_BC_CONT_AJUS);
    linha = std::move(linha) + DecV(c.ALIQ_COFINS, 4) + DecV(c.QUANT_BC_COFINS, 3) + DecV(c.ALIQ_COFINS_QUANT, 4) +
            V(c.VL_CONT_APUR) + V(c.VL_AJUS_ACRES) + V(c.VL_AJUS_REDUC) + VV(c.VL_CONT_DIFER) +
            VV(c.VL_CONT_DIFER_ANT) + V(c.VL_CONT_PER);
    AddLinha(linha);
    if (coop) {
      const TRegistroM611& k = c.RegistroM611;
      AddLinha(Reg("M611") + T(ContribIndTipCoopToStr(k.IND_TIP_COOP)) + V(k.VL_BC_CONT_ANT_EXC_COOP) +
               V(k.VL_EXC_COOP_GER) + V(k.VL_EXC_ESP_COOP) + V(k.VL_BC_CONT));
    }
    // Base adjustments come before the contribution adjustments of M620, so the children of one
    // M610 stay in rising code order.
    for (auto& a : c.RegistroM615)
      AddLinha(Reg("M615") + T(std::to_string(Ord(a.IND_AJ_BC))) + V(a.VL_AJ_BC) +
               T(ContribCodAjBaseCalcToStr(a.COD_AJ_BC)) + T(a.NUM_DOC) + T(a.DESCR_AJ_BC) + Dt(a.DT_REF) +
               T(a.COD_CTA) + N(a.CNPJ, "M615", "CNPJ", 14) + T(a.INFO_COMPL));
    for (auto& a : c.RegistroM620) {
      AddLinha(Reg("M620") + T(ContribIndAJToStr(a.IND_AJ)) + V(a.VL_AJ) + T(ContribCodAjToStr(a.COD_AJ)) +
               T(a.NUM_DOC) + T(a.DESCR_AJ) + Dt(a.DT_REF));
      for (auto& d : a.RegistroM625)
        AddLinha(Reg("M625") + V(d.DET_VALOR_AJ) + T(ContribCstCofinsToStr(d.CST_COFINS)) + Dec(d.DET_BC_CRED, 3) +
                 Dec(d.DET_ALIQ, 4) + Dt(d.DT_OPER_AJ) + T(d.DESC_AJ) + T(d.COD_CTA) + T(d.INFO_COMPL));
    }
    for (auto& a : c.RegistroM630)
      AddLinha(Reg("M630") + N(a.CNPJ, "M630", "CNPJ", 14) + V(a.VL_VEND) + V(a.VL_NAO_RECEB) + V(a.VL_CONT_DIF) +
               V(a.VL_CRED_DIF) + T(a.COD_CRED));
  }
}

void TBloco_M::WriteRegistroM700() {
  // Uses the same ordinal plus one code as M300, so the two expressions have to change together.
  for (auto& r : m001_->RegistroM700)
    AddLinha(Reg("M700") + T(ContribCodContToStr(r.COD_CONT)) + V(r.VL_CONT_APUR_DIFER) +
             T("0" + std::to_string(Ord(r.NAT_CRED_DESC) + 1)) + V(r.VL_CRED_DESC_DIFER) + V(r.VL_CONT_DIFER_ANT) +
             T(r.PER_APUR) + Dt(r.DT_RECEB));
}

void TBloco_M::WriteRegistroM800() {
  // Grouped by the COFINS CST where M400 uses the PIS one. The two lists are independent, and
  // filling M400 writes nothing here.
  for (auto& r : m001_->RegistroM800) {
    AddLinha(Reg("M800") + T(ContribCstCofinsToStr(r.CST_COFINS)) + V(r.VL_TOT_REC) + T(r.COD_CTA) + T(r.DESC_COMPL));
    for (auto& c : r.RegistroM810) AddLinha(Reg("M810") + T(c.NAT_REC) + V(c.VL_REC) + T(c.COD_CTA) + T(c.DESC_COMPL));
  }
}

}  // namespace fiscal::sped::efdcontrib
