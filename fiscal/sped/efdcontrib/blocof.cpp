/*
 * Writes block F from the tree held in f001_: opening line, then for each establishment its
 * registers from F100 to F800, then the closing line with the total. Local helpers turn
 * enumerations into file codes, several through tables indexed by ordinal. Two lambdas each serve
 * a pair of registers with the same layout, and the period decides whether some registers are
 * written at all. The closing line has to come last, because it counts what was written before it.
 */
#include "blocof.h"

#include <array>

#include "fiscal/sped/txtvalidators.h"

namespace fiscal::sped::efdcontrib {

namespace {

// Together with kCodigosFim this names every register written here except F001 and F990.
constexpr std::array<std::string_view, 21> kCodigos = {"F010", "F100", "F111", "F120", "F129", "F130", "F139",
                                                       "F150", "F200", "F205", "F210", "F211", "F500", "F509",
                                                       "F510", "F519", "F525", "F550", "F559", "F560", "F569"};
constexpr std::array<std::string_view, 3> kCodigosFim = {"F600", "F700", "F800"};

std::string Pis(TOrviCstPis v) { return ContribCstPisToStr(v); }
std::string Cofins(TOrviCstCofins v) { return ContribCstCofinsToStr(v); }
std::string Nat(TOrviNatBcCred v) { return ContribNatBcCredToStr(v); }
std::string Orig(TOrviIndOrigCred v) { return ContribIndOrigCredToStr(v); }

// The table is indexed by ordinal, so its order must match the enumeration. The codes are not
// simply ordinal plus one: 0 gives 01, but 5 gives 99.
std::string IndRec(TOrviInd_Rec v) {
  static constexpr std::array<const char*, 6> c = {"01", "02", "03", "04", "05", "99"};
  return c[static_cast<std::size_t>(Ord(v))];
}
// Same contents as the table in IndRec but for another enumeration, so a change to one does not
// carry over to the other.
std::string NatRet(TOrviIndNatRetFonte v) {
  static constexpr std::array<const char*, 6> c = {"01", "02", "03", "04", "05", "99"};
  return c[static_cast<std::size_t>(Ord(v))];
}
// One entry shorter than the two tables above: ordinal 4 already gives 99, and 4 is the highest
// valid index.
std::string OriDed(TOrviIndOrigemDiversas v) {
  static constexpr std::array<const char*, 5> c = {"01", "02", "03", "04", "99"};
  return c[static_cast<std::size_t>(Ord(v))];
}
std::string CodCred(TOrviCodCred v) {
  // The codes have gaps, so position and code drift apart: ordinal 5 gives 106, 6 gives 108 and 9
  // gives 201. A code inserted in the middle shifts all later ones and needs the same change in
  // the enumeration. Valid ordinals run from 0 to 25.
  static constexpr std::array<const char*, 26> c = {"101", "102", "103", "104", "105", "106", "108", "109", "199",
                                                    "201", "202", "203", "204", "205", "206", "208", "299", "301",
                                                    "302", "303", "304", "305", "306", "307", "308", "399"};
  return c[static_cast<std::size_t>(Ord(v))];
}

}  // namespace

// Builds the tree at once, through this class's own override, so f001_ is not null when the first
// record is added.
TBloco_F::TBloco_F() : TBlocoContrib("F") { CriaRegistros(); }

// Discards any earlier tree, together with the references into it, and sets the total back to 0.
void TBloco_F::CriaRegistros() {
  f001_ = std::make_unique<TRegistroF001>();
  f990_ = {};
}

// After this f001_ is null, and writing needs a new CriaRegistros first.
void TBloco_F::LiberaRegistros() { f001_.reset(); }

std::span<const std::string_view> TBloco_F::CodigosContados() const {
  // Joined once, on the first call, and kept for the life of the program, so the returned span
  // stays valid. The size 24 is 21 plus 3 and stands in two places; both must grow with the lists,
  // because t[i++] does not check its index.
  static const std::array<std::string_view, 24> todos = [] {
    std::array<std::string_view, 24> t{};
    std::size_t i = 0;
    for (auto c : kCodigos) t[i++] = c;
    for (auto c : kCodigosFim) t[i++] = c;
    return t;
  }();
  return todos;
}

// Writes number and origin as plain text, for F111, F129, F139 and F211.
template <class L>
void TBloco_F::WriteProcessos(std::string_view reg, const L& lista) {
  for (auto& p : lista) AddLinha(Reg(reg) + T(p.NUM_PROC) + T(ContribOrigemProcessoToStr(p.IND_PROC)));
}

// Variant for F509, F519, F559 and F569: both fields go through Z, with widths 20 and 1, instead
// of T.
template <class L>
void TBloco_F::WriteProcessos20(std::string_view reg, const L& lista) {
  for (auto& p : lista) AddLinha(Reg(reg) + Z(p.NUM_PROC, 20) + Z(ContribOrigemProcessoToStr(p.IND_PROC), 1));
}

void TBloco_F::WriteRegistroF001() {
  // Only the opening line is guarded against a second call; the loop over the establishments is
  // not.
  if (!aberturaEscrita_) {
    AddLinha(Reg("F001") + I(Ord(f001_->IND_MOV)));
    aberturaEscrita_ = true;
  }
  // With any other IND_MOV the block consists of its opening and closing lines, whatever the tree
  // holds.
  if (f001_->IND_MOV != TOrviIndMov::imComDados) return;
  for (auto& f010 : f001_->RegistroF010) WriteRegistroF010(f010);
}

void TBloco_F::WriteRegistroF990() {
  // Adds 1 for the F990 line itself, which is not yet written: after 7 lines the total is 8.
  f990_.QTD_LIN_F = LinhasEscritas() + 1;
  AddLinha(Reg("F990") + I(f990_.QTD_LIN_F));
}

void TBloco_F::WriteRegistroF010(const TRegistroF010& r) {
  // The CNPJ is tested before the F010 line is added and before any of its children are processed.
  Check(TXTValidaCNPJ(r.CNPJ), "(F-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
  Numerico(r.CNPJ, "F010", "CNPJ", 0);
  AddLinha(Reg("F010") + Z(r.CNPJ, 14));
  for (auto& f : r.RegistroF100) {
    // Bases and rates of F100 use V4, while F120 and F130 use V for the base and Dec with 4 for
    // the rate.
    AddLinha(Reg("F100") + I(Ord(f.IND_OPER)) + T(f.COD_PART) + T(f.COD_ITEM) + Dt(f.DT_OPER) + V(f.VL_OPER) +
             T(Pis(f.CST_PIS)) + V4(f.VL_BC_PIS) + V4(f.ALIQ_PIS) + V(f.VL_PIS) + T(Cofins(f.CST_COFINS)) +
             V4(f.VL_BC_COFINS) + V4(f.ALIQ_COFINS) + V(f.VL_COFINS) + T(Nat(f.NAT_BC_CRED)) +
             T(Orig(f.IND_ORIG_CRED)) + T(f.COD_CTA) + T(f.COD_CCUS) + T(f.DESC_DOC_OPER));
    WriteProcessos("F111", f.RegistroF111);
  }
  for (auto& f : r.RegistroF120) {
    AddLinha(Reg("F120") + T(Nat(f.NAT_BC_CRED)) + T(ContribIdentBemImobToStr(f.IDENT_BEM_IMOB)) +
             T(Orig(f.IND_ORIG_CRED)) + T(ContribIndUtilBemImobToStr(f.IND_UTIL_BEM_IMOB)) + V(f.VL_OPER_DEP) +
             V(f.PARC_OPER_NAO_BC_CRED) + T(Pis(f.CST_PIS)) + V(f.VL_BC_PIS) + Dec(f.ALIQ_PIS, 4) + V(f.VL_PIS) +
             T(Cofins(f.CST_COFINS)) + V(f.VL_BC_COFINS) + Dec(f.ALIQ_COFINS, 4) + V(f.VL_COFINS) + T(f.COD_CTA) +
             T(f.COD_CCUS) + T(f.DESC_BEM_IMOB));
    WriteProcessos("F129", f.RegistroF129);
  }
  for (auto& f : r.RegistroF130) {
    // Close to F120 but not the same: it adds the month of purchase, the credit base and the
    // number of instalments, and formats PARC_OPER_NAO_BC_CRED with VN instead of V.
    AddLinha(Reg("F130") + T(Nat(f.NAT_BC_CRED)) + T(ContribIdentBemImobToStr(f.IDENT_BEM_IMOB)) +
             T(Orig(f.IND_ORIG_CRED)) + T(ContribIndUtilBemImobToStr(f.IND_UTIL_BEM_IMOB)) + T(f.MES_OPER_AQUIS) +
             V(f.VL_OPER_AQUIS) + VN(f.PARC_OPER_NAO_BC_CRED) + V(f.VL_BC_CRED) +
             T(ContribIndNrParcToStr(f.IND_NR_PARC)) + T(Pis(f.CST_PIS)) + V(f.VL_BC_PIS) + Dec(f.ALIQ_PIS, 4) +
             V(f.VL_PIS) + T(Cofins(f.CST_COFINS)) + V(f.VL_BC_COFINS) + Dec(f.ALIQ_COFINS, 4) + V(f.VL_COFINS) +
             T(f.COD_CTA) + T(f.COD_CCUS) + T(f.DESC_BEM_IMOB));
    WriteProcessos("F139", f.RegistroF139);
  }
  // F150 has no process list, so nothing follows its line.
  for (auto& f : r.RegistroF150)
    AddLinha(Reg("F150") + T(Nat(f.NAT_BC_CRED)) + V(f.VL_TOT_EST) + V(f.EST_IMP) + V(f.VL_BC_EST) +
             V(f.VL_BC_MEN_EST) + T(Pis(f.CST_PIS)) + Dec(f.ALIQ_PIS, 4) + V(f.VL_CRED_PIS) +
             T(Cofins(f.CST_COFINS)) + Dec(f.ALIQ_COFINS, 4) + V(f.VL_CRED_COFINS) + T(f.DESC_EST) + T(f.COD_CTA));
  for (auto& f : r.RegistroF200) {
    AddLinha(Reg("F200") + T(f.IND_OPER) + T(f.UNID_IMOB) + T(f.IDENT_EMP) + T(f.DESC_UNID_IMOB) + T(f.NUM_CONT) +
             N(f.CPF_CNPJ_ADQU, "F200", "CPF_CNPJ_ADQU") + Dt(f.DT_OPER) + V(f.VL_TOT_VEND) + V(f.VL_REC_ACUM) +
             V(f.VL_TOT_REC) + T(Pis(f.CST_PIS)) + V(f.VL_BC_PIS) + Dec(f.ALIQ_PIS, 4) + V(f.VL_PIS) +
             T(Cofins(f.CST_COFINS)) + V(f.VL_BC_COFINS) + Dec(f.ALIQ_COFINS, 4) + V(f.VL_COFINS) +
             V(f.PERC_REC_RECEB) + T(f.IND_NAT_EMP) + T(f.INF_COMP));
    // F205 is a single member, not a list: exactly one line follows each F200, even if the caller
    // never filled it. F210 may appear any number of times, or not at all.
    const TRegistroF205& c = f.RegistroF205;
    AddLinha(Reg("F205") + V(c.VL_CUS_INC_ACUM_ANT) + V(c.VL_CUS_INC_PER_ESC) + V(c.VL_CUS_INC_ACUM) +
             V(c.VL_EXC_BC_CUS_INC_ACUM) + V(c.VL_BC_CUS_INC) + T(Pis(c.CST_PIS)) + Dec(c.ALIQ_PIS, 4) +
             V(c.VL_CRED_PIS_ACUM) + V(c.VL_CRED_PIS_DESC_ANT) + V(c.VL_CRED_PIS_DESC) + V(c.VL_CRED_PIS_DESC_FUT) +
             T(Cofins(c.CST_COFINS)) + Dec(c.ALIQ_COFINS, 4) + V(c.VL_CRED_COFINS_ACUM) +
             V(c.VL_CRED_COFINS_DESC_ANT) + V(c.VL_CRED_COFINS_DESC) + V(c.VL_CRED_COFINS_DESC_FUT));
    for (auto& x : f.RegistroF210)
      AddLinha(Reg("F210") + V(x.VL_CUS_ORC) + V(x.VL_EXC) + V(x.VL_CUS_ORC_AJU) + V(x.VL_BC_CRED) +
               T(Pis(x.CST_PIS)) + Dec(x.ALIQ_PIS, 4) + V(x.VL_CRED_PIS_UTIL) + T(Cofins(x.CST_COFINS)) +
               Dec(x.ALIQ_COFINS, 4) + V(x.VL_CRED_COFINS_UTIL));
    WriteProcessos("F211", f.RegistroF211);
  }
  // F500 and F550 share one record type and one layout, so a change to a field here affects both.
  // proc names the process register that goes with reg.
  auto f500 = [&](std::string_view reg, std::string_view proc, const RegistroList<TRegistroF500>& lista) {
    for (auto& f : lista) {
      AddLinha(Reg(reg) + V(f.VL_REC) + T(Pis(f.CST_PIS)) + V(f.VL_DESC_PIS) + Dec(f.VL_BC_PIS, 2) +
               Dec(f.ALIQ_PIS, 4) + V(f.VL_PIS) + T(Cofins(f.CST_COFINS)) + V(f.VL_DESC_COFINS) +
               Dec(f.VL_BC_COFINS, 2) + Dec(f.ALIQ_COFINS, 4) + V(f.VL_COFINS) + T(f.COD_MOD) + ZiN(f.CFOP, 4) +
               T(f.COD_CTA) + T(f.INFO_COMPL));
      WriteProcessos20(proc, f.RegistroProcesso);
    }
  };
  // Quantity-based counterpart of f500: the base is a quantity with 3 decimals and the rate has 4.
  // It serves F510 and F560.
  auto f510 = [&](std::string_view reg, std::string_view proc, const RegistroList<TRegistroF510>& lista) {
    for (auto& f : lista) {
      AddLinha(Reg(reg) + V(f.VL_REC) + T(Pis(f.CST_PIS)) + V(f.VL_DESC_PIS) + Dec(f.QUANT_BC_PIS, 3) +
               Dec(f.ALIQ_PIS_QUANT, 4) + V(f.VL_PIS) + T(Cofins(f.CST_COFINS)) + V(f.VL_DESC_COFINS) +
               Dec(f.QUANT_BC_COFINS, 3) + Dec(f.ALIQ_COFINS_QUANT, 4) + V(f.VL_COFINS) + T(f.COD_MOD) +
               ZiN(f.CFOP, 4) + T(f.COD_CTA) + T(f.INFO_COMPL));
      WriteProcessos20(proc, f.RegistroProcesso);
    }
  };
  // The registers by CST of the cash and accrual regimes begin in 2012; F560 is written always.
  if (PeriodoDesde(2012, 1, 1)) {
    f500("F500", "F509", r.RegistroF500);
    f510("F510", "F519", r.RegistroF510);
    for (auto& f : r.RegistroF525)
      AddLinha(Reg("F525") + V(f.VL_REC) + T(IndRec(f.IND_REC)) + T(f.CNPJ_CPF) + T(f.NUM_DOC) + T(f.COD_ITEM) +
               V(f.VL_REC_DET) + T(Pis(f.CST_PIS)) + T(Cofins(f.CST_COFINS)) + T(f.INFO_COMPL) + T(f.COD_CTA));
    f500("F550", "F559", r.RegistroF550);
  }
  f510("F560", "F569", r.RegistroF560);
  for (auto& f : r.RegistroF600) {
    // Only 0 and 1 have a code; any other value leaves the field empty, which lets a caller mark
    // the nature as not given.
    const char* natRec = f.IND_NAT_REC == 0 ? "0" : f.IND_NAT_REC == 1 ? "1" : "";
    // The base goes out with 4 decimals through Dec, unlike the withheld amounts, which use V.
    AddLinha(Reg("F600") + T(NatRet(f.IND_NAT_RET)) + Dt(f.DT_RET) + Dec(f.VL_BC_RET, 4) + V(f.VL_RET) +
             T(f.COD_REC) + T(natRec) + N(f.CNPJ, "F600", "CNPJ", 14) + V(f.VL_RET_PIS) + V(f.VL_RET_COFINS) +
             T(f.IND_DEC));
  }
  // IND_ORI_DED goes through a code table, but IND_NAT_DED is written as its bare ordinal, so the
  // order of that enumeration matters.
  for (auto& f : r.RegistroF700)
    AddLinha(Reg("F700") + T(OriDed(f.IND_ORI_DED)) + T(std::to_string(Ord(f.IND_NAT_DED))) + V(f.VL_DED_PIS) +
             V(f.VL_DED_COFINS) + V(f.VL_BC_OPER) + N(f.CNPJ, "F700", "CNPJ", 14) + T(f.INF_COMP));
  // F600, F700 and F800 hang under the establishment in this tree, so they are written once for
  // each F010 that holds them, not once for the block.
  for (auto& f : r.RegistroF800)
    AddLinha(Reg("F800") + T(f.IND_NAT_EVEN) + Dt(f.DT_EVEN) + N(f.CNPJ_SUCED, "F800", "CNPJ_SUCED", 14) +
             T(f.PA_CONT_CRED) + T(CodCred(f.COD_CRED)) + V(f.VL_CRED_PIS) + V(f.VL_CRED_COFINS) +
             V(f.PER_CRED_CIS));
}

}  // namespace fiscal::sped::efdcontrib
