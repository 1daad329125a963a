// Block D: passenger transport (D300 to D420) and communication bills (D500 to D697).
#include <array>

#include "fiscal/sped/efdicms/blocod.h"

namespace fiscal::sped::efdicms {

namespace {

// Decides which bills have their main amounts written through VN. Only these four situations
// count; one added to the enum later is treated as normal until it is named here.
bool Nulo(TOrviCodSit s) {
  return s == TOrviCodSit::sdCancelado || s == TOrviCodSit::sdCanceladoExtemp ||
         s == TOrviCodSit::sdDoctoDenegado || s == TOrviCodSit::sdDoctoNumInutilizada;
}

// Keeps "not informed" apart from a real code: assNenhum gives an empty field instead of 0, while
// assResidencial gives 3.
std::string TpAssinante(TOrviTpAssinante t) { return t == TOrviTpAssinante::assNenhum ? "" : std::to_string(Ord(t)); }

// The ordinal of recTerceiroOutras is 6 but its code is 9; the others match their ordinal, as
// recVendaMerc with 2.
std::string IndRec(TOrviIndReceita r) {
  return r == TOrviIndReceita::recTerceiroOutras ? "9" : std::to_string(Ord(r));
}

// The ordinal of spOutros is 5 and its code 9, so it cannot go out as a plain ordinal like the
// rest.
std::string IndServ(TOrviServicoPrestado s) {
  return s == TOrviServicoPrestado::spOutros ? "9" : std::to_string(Ord(s));
}

}  // namespace

// D300 with D301 (cancelled) and D310 (per origin): passenger ticket summaries.
void TBloco_D::WriteRegistroD300() {
  // A child line belongs to the nearest parent line above it, so the D301 and D310 loops must stay
  // inside this one.
  for (auto& r : d001_->RegistroD300) {
    // N receives the record code and field name beside the value, here and below; a call copied to
    // another record needs both changed.
    AddLinha(Reg("D300") + T(r.COD_MOD) + T(r.SER) + N(r.SUB, "D300", "SUB") + N(r.NUM_DOC_INI, "D300", "NUM_DOC_INI") +
             N(r.NUM_DOC_FIN, "D300", "NUM_DOC_FIN") + N(r.CST_ICMS, "D300", "CST_ICMS") + N(r.CFOP, "D300", "CFOP") +
             V(r.ALIQ_ICMS) + Dt(r.DT_DOC) + V(r.VL_OPR) + V(r.VL_DESC) + V(r.VL_SERV) + V(r.VL_SEG) +
             V(r.VL_OUT_DESP) + V(r.VL_BC_ICMS) + V(r.VL_ICMS) + V(r.VL_RED_BC) + T(r.COD_OBS) + T(r.COD_CTA));
    for (auto& c : r.RegistroD301) AddLinha(Reg("D301") + N(c.NUM_DOC_CANC, "D301", "NUM_DOC_CANC"));
    for (auto& m : r.RegistroD310)
      AddLinha(Reg("D310") + N(m.COD_MUN_ORIG, "D310", "COD_MUN_ORIG") + V(m.VL_SERV) + V(m.VL_BC_ICMS) + V(m.VL_ICMS));
  }
}

// D350: fiscal printers of passenger tickets.
void TBloco_D::WriteRegistroD350() {
  for (auto& r : d001_->RegistroD350) {
    AddLinha(Reg("D350") + T(r.COD_MOD) + T(r.ECF_MOD) + T(r.ECF_FAB) + N(r.ECF_CX, "D350", "ECF_CX"));
    WriteRegistroD355(r);
  }
}

// D355 with D360, D365 (and D370) and D390: daily reductions of the printer.
void TBloco_D::WriteRegistroD355(TRegistroD350& d350) {
  // Called once per printer, straight after its D350 line, so the reductions that follow are those
  // of that printer alone.
  for (auto& r : d350.RegistroD355) {
    // Counters have fixed widths: CRO 7 is written as 007 and NUM_COO_FIN 1234 as 001234.
    AddLinha(Reg("D355") + Dt(r.DT_DOC) + Zi(r.CRO, 3) + Zi(r.CRZ, 6) + Zi(r.NUM_COO_FIN, 6) + V(r.GT_FIN) +
             V(r.VL_BRT));
    for (auto& p : r.RegistroD360) AddLinha(Reg("D360") + V(p.VL_PIS) + V(p.VL_COFINS));
    // The D370 lines follow their own totalizer at once. Writing all the D365 first would attach
    // every D370 to the last one.
    for (auto& t : r.RegistroD365) {
      AddLinha(Reg("D365") + T(t.COD_TOT_PAR) + V(t.VLR_ACUM_TOT) + N(t.NR_TOT, "D365", "NR_TOT") + T(t.DESCR_NR_TOT));
      for (auto& m : t.RegistroD370)
        AddLinha(Reg("D370") + N(m.COD_MUN_ORIG, "D370", "COD_MUN_ORIG") + V(m.VL_SERV) + I(m.QTD_BILH) +
                 V(m.VL_BC_ICMS) + V(m.VL_ICMS));
    }
    for (auto& a : r.RegistroD390)
      AddLinha(Reg("D390") + N(a.CST_ICMS, "D390", "CST_ICMS") + N(a.CFOP, "D390", "CFOP") + V(a.ALIQ_ICMS) +
               V(a.VL_OPR) + V(a.VL_BC_ISSQN) + V(a.ALIQ_ISSQN) + V(a.VL_ISSQN) + V(a.VL_BC_ICMS) + V(a.VL_ICMS) +
               T(a.COD_OBS));
  }
}

// D400 with D410 (and D411) and D420: passenger transport summaries of agencies.
void TBloco_D::WriteRegistroD400() {
  for (auto& r : d001_->RegistroD400) {
    // COD_SIT is written but does not change how the amounts are formatted, unlike in D500.
    AddLinha(Reg("D400") + T(r.COD_PART) + T(r.COD_MOD) + T(CodSitToStr(r.COD_SIT)) + T(r.SER) +
             N(r.SUB, "D400", "SUB") + N(r.NUM_DOC, "D400", "NUM_DOC") + Dt(r.DT_DOC) + V(r.VL_DOC) + V(r.VL_DESC) +
             V(r.VL_SERV) + V(r.VL_BC_ICMS) + V(r.VL_ICMS) + V(r.VL_PIS) + V(r.VL_COFINS) + T(r.COD_CTA));
    // Each D411 follows its range before the next D410 starts; D420 waits until the ranges are
    // done because it hangs from D400.
    for (auto& d : r.RegistroD410) {
      AddLinha(Reg("D410") + T(d.COD_MOD) + T(d.SER) + N(d.SUB, "D410", "SUB") +
               N(d.NUM_DOC_INI, "D410", "NUM_DOC_INI") + N(d.NUM_DOC_FIN, "D410", "NUM_DOC_FIN") + Dt(d.DT_DOC) +
               N(d.CST_ICMS, "D410", "CST_ICMS") + N(d.CFOP, "D410", "CFOP") + V(d.ALIQ_ICMS) + V(d.VL_OPR) +
               V(d.VL_DESC) + V(d.VL_SERV) + V(d.VL_BC_ICMS) + V(d.VL_ICMS));
      for (auto& c : d.RegistroD411) AddLinha(Reg("D411") + N(c.NUM_DOC_CANC, "D411", "NUM_DOC_CANC"));
    }
    for (auto& m : r.RegistroD420)
      AddLinha(Reg("D420") + N(m.COD_MUN_ORIG, "D420", "COD_MUN_ORIG") + V(m.VL_SERV) + V(m.VL_BC_ICMS) + V(m.VL_ICMS));
  }
}

// Gives the ten fields common to D590, D690 and D696, without the record code, which the caller
// puts in front. It sees only the base part of a row, so anything a derived type adds must be
// written by the caller.
std::string TBloco_D::CamposAnaliticoUF(const TAnaliticoUFD& r) const {
  return Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + Aliq(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) + V(r.VL_ICMS) +
         V(r.VL_BC_ICMS_UF) + V(r.VL_ICMS_UF) + V(r.VL_RED_BC) + T(r.COD_OBS);
}

// D500 with D510, D530 and D590: communication and telecommunication bills.
void TBloco_D::WriteRegistroD500() {
  for (auto& r : d001_->RegistroD500) {
    bool nulo = Nulo(r.COD_SIT);
    // Applies to the eight amounts from VL_DOC to VL_ICMS: VN for a nulled bill, V otherwise.
    // VL_PIS and VL_COFINS use VN in both cases, and the child records do not look at nulo.
    auto v = [&](Currency c) { return nulo ? VN(c) : V(c); };
    AddLinha(Reg("D500") + I(Ord(r.IND_OPER)) + I(Ord(r.IND_EMIT)) + T(r.COD_PART) + T(r.COD_MOD) +
             T(CodSitToStr(r.COD_SIT)) + T(r.SER) + T(r.SUB) + N(r.NUM_DOC, "D500", "NUM_DOC") + Dt(r.DT_DOC) +
             Dt(r.DT_A_P) + v(r.VL_DOC) + v(r.VL_DESC) + v(r.VL_SERV) + v(r.VL_SERV_NT) + v(r.VL_TERC) + v(r.VL_DA) +
             v(r.VL_BC_ICMS) + v(r.VL_ICMS) + T(r.COD_INF) + VN(r.VL_PIS) + VN(r.VL_COFINS) + T(r.COD_CTA) +
             T(TpAssinante(r.TP_ASSINANTE)));
    // Items come first, then D530, then the D590 totals; this order is the order of the lines in
    // the file.
    WriteRegistroD510(r);
    for (auto& s : r.RegistroD530)
      AddLinha(Reg("D530") + T(IndServ(s.IND_SERV)) + Dt(s.DT_INI_SERV) + Dt(s.DT_FIN_SERV) +
               N(s.PER_FISCAL, "D530", "PER_FISCAL") + T(s.COD_AREA) + N(s.TERMINAL, "D530", "TERMINAL"));
    for (auto& a : r.RegistroD590) AddLinha(Reg("D590") + CamposAnaliticoUF(a));
  }
}

// D510: items of the bill, with its events.
void TBloco_D::WriteRegistroD510(TRegistroD500& d500) {
  const RegistroEvents& ev = Events.RegistroD510;
  // Stands outside the loop, so it runs once per bill even when there are no items: three bills
  // give three before and three after events, while OnWrite goes with each item line.
  AddEvento(ev.OnBefore);
  for (auto& r : d500.RegistroD510)
    AddLinha(Reg("D510") + N(r.NUM_ITEM, "D510", "NUM_ITEM") + T(r.COD_ITEM) + N(r.COD_CLASS, "D510", "COD_CLASS") +
                 Dec(r.QTD, 3) + T(r.UNID) + V(r.VL_ITEM) + V(r.VL_DESC) + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) +
                 V(r.VL_BC_ICMS) + V(r.ALIQ_ICMS) + V(r.VL_ICMS) + V(r.VL_BC_ICMS_UF) + V(r.VL_ICMS_UF) +
                 T(IndRec(r.IND_REC)) + T(r.COD_PART) + V(r.VL_PIS) + V(r.VL_COFINS) + T(r.COD_CTA),
             ev.OnWrite);
  AddEvento(ev.OnAfter);
}

// D600 with D610 and D690: consolidated communication services; not in profile A.
void TBloco_D::WriteRegistroD600() {
  auto& lista = d001_->RegistroD600;
  // Tested before the first D600 line, so with profile A nothing of this list is written. An empty
  // list passes in any profile.
  if (!lista.Empty() && Perfil() == TOrviIndPerfil::pfPerfilA)
    throw EOrviSPEDFiscalException("O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA");
  for (auto& r : lista) {
    // Town, series, SUB and COD_CONS have fixed widths; SUB 1 goes out as 001 and COD_CONS 5 as
    // 05.
    AddLinha(Reg("D600") + T(r.COD_MOD) + Z(r.COD_MUN, 7) + Z(r.SER, 4) + Zi(r.SUB, 3) + Zi(r.COD_CONS, 2) +
             I(r.QTD_CONS) + Dt(r.DT_DOC) + V(r.VL_DOC) + V(r.VL_DESC) + V(r.VL_SERV) + V(r.VL_SERV_NT) +
             V(r.VL_TERC) + V(r.VL_DA) + V(r.VL_BC_ICMS) + V(r.VL_ICMS) + V(r.VL_PIS) + V(r.VL_COFINS));
    // Every field of the official D610, not only its first five: the layout's checker refuses a shorter line.
    for (auto& i : r.RegistroD610)
      AddLinha(Reg("D610") + Zi(i.COD_CLASS, 4) + T(i.COD_ITEM) + Dec(i.QTD, 3) + T(i.UNID) + V(i.VL_ITEM) +
               V(i.VL_DESC) + Z(i.CST_ICMS, 3) + Z(i.CFOP, 4) + Aliq(i.ALIQ_ICMS) + V(i.VL_BC_ICMS) + V(i.VL_ICMS) +
               V(i.VL_BC_ICMS_UF) + V(i.VL_ICMS_UF) + V(i.VL_RED_BC) + V(i.VL_PIS) + V(i.VL_COFINS) + T(i.COD_CTA));
    for (auto& a : r.RegistroD690) AddLinha(Reg("D690") + CamposAnaliticoUF(a));
  }
}

// D695 with D696 (and D697): consolidated documents of the main database.
void TBloco_D::WriteRegistroD695() {
  for (auto& r : d001_->RegistroD695) {
    // Order numbers are filled to nine digits: 1 becomes 000000001.
    AddLinha(Reg("D695") + T(r.COD_MOD) + T(r.SER) + Zi(r.NRO_ORD_INI, 9) + Zi(r.NRO_ORD_FIN, 9) +
             Dt(r.DT_DOC_INI) + Dt(r.DT_DOC_FIN) + T(r.NOM_MEST) + T(r.CHV_COD_DIG));
    // The state split in D697 must directly follow its D696, since the line itself does not name
    // the totals it belongs to.
    for (auto& a : r.RegistroD696) {
      AddLinha(Reg("D696") + CamposAnaliticoUF(a));
      for (auto& u : a.RegistroD697) AddLinha(Reg("D697") + Z(u.UF, 2) + V(u.VL_BC_ICMS) + V(u.VL_ICMS));
    }
  }
}

}  // namespace fiscal::sped::efdicms
