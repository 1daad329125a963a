/*
 * Builds and writes block E, the tax assessments: own ICMS, ICMS-ST, rate difference and IPI. The
 * caller fills the tree under e001_ from the top down through the New methods, each of which hangs
 * a child on a parent already added. WriteRegistros then walks the tree, parent line before child
 * lines, and WriteEncerramento closes the block with its line count. Layout version and period
 * decide which records and fields go out, so the same data can give lines of different length.
 * Amounts are written as held; nothing is summed or checked against its parts here.
 */
#include "blocoe.h"

#include <array>

#include "fiscal/sped/efdicms/registros.h"

namespace fiscal::sped::efdicms {

using V_ = TOrviVersaoLeiauteSPEDFiscal;
using detail::Pai;

namespace {

// Record codes in file order, the same order in which the writers run. The size is part of the
// type: with a new code but 26 left unchanged the build fails, and with a larger size than entries
// the rest would be empty codes.
constexpr std::array<std::string_view, 26> kOrdem = {
    "E001", "E100", "E110", "E111", "E112", "E113", "E115", "E116", "E200", "E210", "E220", "E230", "E240",
    "E250", "E300", "E310", "E311", "E312", "E313", "E316", "E500", "E510", "E520", "E530", "E531", "E990"};

// IND_PROC: the text table leaves "no process" empty, the integer table writes 9.
std::string IndProc(TOrviOrigemProcesso p, bool tabelaInteira) {
  // Ordinal 4 gives 9 in both tables; only ordinal 5, the empty entry, depends on tabelaInteira.
  // An ordinal beyond the table makes at() throw instead of reading past the end.
  static constexpr std::array<const char*, 6> codes = {"0", "1", "2", "3", "9", ""};
  std::string c = codes.at(static_cast<std::size_t>(Ord(p)));
  return c.empty() && tabelaInteira ? "9" : c;
}

int IndDoc(TOrviOrigemDocto d) {
  // The code follows the ordinal up to 3, then jumps: ordinal 4 is written as 9. A new enumerator
  // needs an entry here or at() throws.
  static constexpr std::array<int, 5> codes = {0, 1, 2, 3, 9};
  return codes.at(static_cast<std::size_t>(Ord(d)));
}

}  // namespace

// Creates the tree at once, so the New methods can be used straight after construction. A call
// made in a constructor runs this class's version, not one from a derived class.
TBloco_E::TBloco_E() : TBlocoEFD("E") { CriaRegistros(); }

// Replaces the whole tree; the previous one is destroyed, and references handed out by the New
// methods no longer hold.
void TBloco_E::CriaRegistros() { e001_ = std::make_unique<TRegistroE001>(); }
// Leaves e001_ null. The New and write methods dereference it, so CriaRegistros must run again
// before any of them.
void TBloco_E::LiberaRegistros() { e001_.reset(); }
std::span<const std::string_view> TBloco_E::OrdemRegistros() const { return kOrdem; }

// E110 is not a list but a member of E100, so the search for the parent runs on the E100 list
// although the parent named is E110.
TRegistroE111& TBloco_E::RegistroE111New() {
  return Pai(e001_->RegistroE100, "E111", "E110").RegistroE110.RegistroE111.New();
}
// Only the direct parent goes through Pai; the level above is taken with Last(). Add an E100
// first, then the E111, then this, or there is no entry to hang it on.
TRegistroE112& TBloco_E::RegistroE112New() {
  return Pai(e001_->RegistroE100.Last().RegistroE110.RegistroE111, "E112", "E111").RegistroE112.New();
}
TRegistroE113& TBloco_E::RegistroE113New() {
  return Pai(e001_->RegistroE100.Last().RegistroE110.RegistroE111, "E113", "E111").RegistroE113.New();
}
TRegistroE115& TBloco_E::RegistroE115New() {
  return Pai(e001_->RegistroE100, "E115", "E110").RegistroE110.RegistroE115.New();
}
TRegistroE116& TBloco_E::RegistroE116New() {
  return Pai(e001_->RegistroE100, "E116", "E110").RegistroE110.RegistroE116.New();
}
TRegistroE210& TBloco_E::RegistroE210New() { return Pai(e001_->RegistroE200, "E210", "E200").RegistroE210.New(); }
TRegistroE220& TBloco_E::RegistroE220New() {
  return Pai(e001_->RegistroE200.Last().RegistroE210, "E220", "E210").RegistroE220.New();
}
// Sibling of E220: both hang from the E210 of the newest E200, so either may be added first.
TRegistroE250& TBloco_E::RegistroE250New() {
  return Pai(e001_->RegistroE200.Last().RegistroE210, "E250", "E210").RegistroE250.New();
}
// Three levels deep: the newest E200, its newest E210, then the E220. Starting a new E210 moves
// later calls to that one, so finish one assessment before opening the next.
TRegistroE230& TBloco_E::RegistroE230New() {
  return Pai(e001_->RegistroE200.Last().RegistroE210.Last().RegistroE220, "E230", "E220").RegistroE230.New();
}
TRegistroE240& TBloco_E::RegistroE240New() {
  return Pai(e001_->RegistroE200.Last().RegistroE210.Last().RegistroE220, "E240", "E220").RegistroE240.New();
}
TRegistroE310& TBloco_E::RegistroE310New() { return Pai(e001_->RegistroE300, "E310", "E300").RegistroE310.New(); }
TRegistroE311& TBloco_E::RegistroE311New() {
  return Pai(e001_->RegistroE300.Last().RegistroE310, "E311", "E310").RegistroE311.New();
}
TRegistroE316& TBloco_E::RegistroE316New() {
  return Pai(e001_->RegistroE300.Last().RegistroE310, "E316", "E310").RegistroE316.New();
}
// Follows the newest E310 of the newest E300 down to its E311. E316 by contrast hangs directly
// from E310 and needs no E311.
TRegistroE312& TBloco_E::RegistroE312New() {
  return Pai(e001_->RegistroE300.Last().RegistroE310.Last().RegistroE311, "E312", "E311").RegistroE312.New();
}
TRegistroE313& TBloco_E::RegistroE313New() {
  return Pai(e001_->RegistroE300.Last().RegistroE310.Last().RegistroE311, "E313", "E311").RegistroE313.New();
}
TRegistroE510& TBloco_E::RegistroE510New() { return Pai(e001_->RegistroE500, "E510", "E500").RegistroE510.New(); }
TRegistroE520& TBloco_E::RegistroE520New() { return Pai(e001_->RegistroE500, "E520", "E500").RegistroE520.New(); }
TRegistroE530& TBloco_E::RegistroE530New() {
  return Pai(e001_->RegistroE500.Last().RegistroE520, "E530", "E520").RegistroE530.New();
}
// Needs the full chain E500, E520, E530 in place, because the two upper levels are taken with
// Last() and only E530 goes through Pai.
TRegistroE531& TBloco_E::RegistroE531New() {
  return Pai(e001_->RegistroE500.Last().RegistroE520.Last().RegistroE530, "E531", "E530").RegistroE531.New();
}

void TBloco_E::WriteRegistros() {
  // The calls follow the order of kOrdem. E300 data held for an earlier layout is skipped without
  // an error.
  WriteRegistroE100();
  WriteRegistroE200();
  // The rate-difference assessment exists from layout 010 on.
  if (VersaoDesde(V_::vlVersao109)) WriteRegistroE300();
  WriteRegistroE500();
}

// E990 with its events: the before and after lines count in no total but their own code.
void TBloco_E::WriteEncerramento() {
  const RegistroEvents& ev = Events.RegistroE990;
  AddEvento(ev.OnBefore);
  // The closing line counts itself, and it is not yet added when the number is taken, hence the +
  // 1: after 40 lines it states 41.
  AddLinha(Reg("E990") + I(LinhasEscritas() + 1), ev.OnWrite);
  AddEvento(ev.OnAfter);
}

// Shared tail of E112, E230 and E312, without the record code. The flag picks the process table:
// E112 passes false, the other two true.
std::string TBloco_E::CamposProcesso(const TProcessoE& r, bool tabelaInteira) const {
  return T(r.NUM_DA) + T(r.NUM_PROC) + T(IndProc(r.IND_PROC, tabelaInteira)) + T(r.PROC) + T(r.TXT_COMPL);
}

// Shared by E116, E250 and E316. These always use the text table, so a missing process leaves the
// field empty.
std::string TBloco_E::CamposObrigacao(const TObrigacaoE& r, bool mesRef) const {
  std::string s = T(r.COD_OR) + V(r.VL_OR) + Dt(r.DT_VCTO) + T(r.COD_REC) + T(r.NUM_PROC) +
                  T(IndProc(r.IND_PROC, false)) + T(r.PROC) + T(r.TXT_COMPL);
  // Added last and only on request: an earlier layout has no such field at all, which is not the
  // same as an empty one.
  if (mesRef) s += T(r.MES_REF);
  return s;
}

// E100: own ICMS assessment period, always with its E110.
void TBloco_E::WriteRegistroE100() {
  // E110 is a member of E100, so its line goes out for each period, even if no amount was filled
  // in.
  for (auto& r : e001_->RegistroE100) {
    AddLinha(Reg("E100") + Dt(r.DT_INI) + Dt(r.DT_FIN));
    WriteRegistroE110(r.RegistroE110);
  }
}

// E110: the assessment, as held.
void TBloco_E::WriteRegistroE110(TRegistroE110& r) {
  AddLinha(Reg("E110") + V(r.VL_TOT_DEBITOS) + V(r.VL_AJ_DEBITOS) + V(r.VL_TOT_AJ_DEBITOS) + V(r.VL_ESTORNOS_CRED) +
           V(r.VL_TOT_CREDITOS) + V(r.VL_AJ_CREDITOS) + V(r.VL_TOT_AJ_CREDITOS) + V(r.VL_ESTORNOS_DEB) +
           V(r.VL_SLD_CREDOR_ANT) + V(r.VL_SLD_APURADO) + V(r.VL_TOT_DED) + V(r.VL_ICMS_RECOLHER) +
           V(r.VL_SLD_CREDOR_TRANSPORTAR) + V(r.DEB_ESP));
  // E111 with its children, then E115, then E116, as in kOrdem.
  WriteRegistroE111(r);
  for (auto& i : r.RegistroE115) AddLinha(Reg("E115") + T(i.COD_INF_ADIC) + V(i.VL_INF_ADIC) + T(i.DESCR_COMPL_AJ));
  WriteRegistroE116(r);
}

// E111 with E112 (processes) and E113 (documents).
void TBloco_E::WriteRegistroE111(TRegistroE110& e110) {
  for (auto& r : e110.RegistroE111) {
    AddLinha(Reg("E111") + T(r.COD_AJ_APUR) + T(r.DESCR_COMPL_AJ) + V(r.VL_AJ_APUR));
    for (auto& p : r.RegistroE112) AddLinha(Reg("E112") + CamposProcesso(p, false));
    WriteRegistroE113(r);
  }
}

// E113: the key sits before the item in layout 003, last from 2017 in the others.
void TBloco_E::WriteRegistroE113(TRegistroE111& e111) {
  // An exact match, not "from this layout on": only this version has the key in the middle.
  bool leiaute003 = Versao() == V_::vlVersao102;
  for (auto& r : e111.RegistroE113) {
    TLinha linha = Reg("E113") + T(r.COD_PART) + T(r.COD_MOD) + T(r.SER) + N(r.SUB, "E113", "SUB") +
                   N(r.NUM_DOC, "E113", "NUM_DOC") + Dt(r.DT_DOC);
    if (leiaute003) linha += N(r.CHV_NFE, "E113", "CHV_DOCe");
    linha += T(r.COD_ITEM) + V(r.VL_AJ_ITEM);
    // Excluding leiaute003 keeps the key from being written twice. Other layouts have nine fields
    // with the record code before 2017 and ten from then on.
    if (!leiaute003 && PeriodoDesde(2017, 1, 1)) linha += N(r.CHV_NFE, "E113", "CHV_DOCe");
    AddLinha(std::move(linha));
  }
}

// E116: obligations to pay; not defined before layout 003, MES_REF from 004.
void TBloco_E::WriteRegistroE116(TRegistroE110& e110) {
  // Leaves silently: obligations held for an older layout are dropped, not reported.
  if (!VersaoDesde(V_::vlVersao102)) return;
  bool mesRef = VersaoDesde(V_::vlVersao103);
  for (auto& r : e110.RegistroE116) AddLinha(Reg("E116") + CamposObrigacao(r, mesRef));
}

// E200: ICMS-ST assessment period per state.
void TBloco_E::WriteRegistroE200() {
  for (auto& r : e001_->RegistroE200) {
    AddLinha(Reg("E200") + T(r.UF) + Dt(r.DT_INI) + Dt(r.DT_FIN));
    WriteRegistroE210(r);
  }
}

void TBloco_E::WriteRegistroE210(TRegistroE200& e200) {
  for (auto& r : e200.RegistroE210) {
    AddLinha(Reg("E210") + I(Ord(r.IND_MOV_ST)) + V(r.VL_SLD_CRED_ANT_ST) + V(r.VL_DEVOL_ST) + V(r.VL_RESSARC_ST) +
             V(r.VL_OUT_CRED_ST) + V(r.VL_AJ_CREDITOS_ST) + V(r.VL_RETENCAO_ST) + V(r.VL_OUT_DEB_ST) +
             V(r.VL_AJ_DEBITOS_ST) + V(r.VL_SLD_DEV_ANT_ST) + V(r.VL_DEDUCOES_ST) + V(r.VL_ICMS_RECOL_ST) +
             V(r.VL_SLD_CRED_ST_TRANSPORTAR) + V(r.DEB_ESP_ST));
    // The whole E220 tree comes before the first E250, since both are children of this E210 line.
    WriteRegistroE220(r);
    WriteRegistroE250(r);
  }
}

// E220 with E230 and E240 (the key from layout 005 on).
void TBloco_E::WriteRegistroE220(TRegistroE210& e210) {
  // Fixed for the whole run, so it is worked out once before the loops.
  bool chave = VersaoDesde(V_::vlVersao104);
  for (auto& r : e210.RegistroE220) {
    AddLinha(Reg("E220") + T(r.COD_AJ_APUR) + T(r.DESCR_COMPL_AJ) + V(r.VL_AJ_APUR));
    for (auto& p : r.RegistroE230) AddLinha(Reg("E230") + CamposProcesso(p, true));
    for (auto& d : r.RegistroE240) {
      TLinha linha = Reg("E240") + T(d.COD_PART) + T(d.COD_MOD) + T(d.SER) + N(d.SUB, "E240", "SUB") +
                     N(d.NUM_DOC, "E240", "NUM_DOC") + Dt(d.DT_DOC) + T(d.COD_ITEM) + V(d.VL_AJ_ITEM);
      // Without the key the line ends at VL_AJ_ITEM, with no empty field in its place.
      if (chave) linha += N(d.CHV_NFE, "E240", "CHV_DOCe");
      AddLinha(std::move(linha));
    }
  }
}

// E250: ICMS-ST obligations; not defined before layout 003.
void TBloco_E::WriteRegistroE250(TRegistroE210& e210) {
  if (!VersaoDesde(V_::vlVersao102)) return;
  bool mesRef = VersaoDesde(V_::vlVersao103);
  for (auto& r : e210.RegistroE250) AddLinha(Reg("E250") + CamposObrigacao(r, mesRef));
}

// E300: rate-difference and poverty-fund assessment period per state.
void TBloco_E::WriteRegistroE300() {
  for (auto& r : e001_->RegistroE300) {
    AddLinha(Reg("E300") + T(r.UF) + Dt(r.DT_INI) + Dt(r.DT_FIN));
    WriteRegistroE310(r);
  }
}

// E310: 13 fields for periods up to 2016, 21 (separate DIFAL and FCP) after.
void TBloco_E::WriteRegistroE310(TRegistroE300& e300) {
  // Uses the end date of the block, not that of the E300 being written, so all E310 lines take the
  // same form. An end date of 31/12/2016 gives the short form, 31/01/2017 the long one.
  bool curto = DT_FIN <= platform::sys::EncodeDate(2016, 12, 31);
  for (auto& r : e300.RegistroE310) {
    TLinha linha = Reg("E310") + I(Ord(r.IND_MOV_DIFAL)) + V(r.VL_SLD_CRED_ANT_DIF) + V(r.VL_TOT_DEBITOS_DIFAL) +
                        V(r.VL_OUT_DEB_DIFAL);
    // Both forms start with the same four fields: 4 + 9 make the short 13, 4 + 17 the long 21, the
    // record code not counted. The short form reads VL_RECOL and VL_SLD_CRED_TRANSPORTAR, the long
    // one their DIFAL and FCP counterparts, so the members filled must match the period.
    if (curto)
      linha += V(r.VL_TOT_DEB_FCP) + V(r.VL_TOT_CREDITOS_DIFAL) + V(r.VL_TOT_CRED_FCP) + V(r.VL_OUT_CRED_DIFAL) +
               V(r.VL_SLD_DEV_ANT_DIFAL) + V(r.VL_DEDUCOES_DIFAL) + V(r.VL_RECOL) + V(r.VL_SLD_CRED_TRANSPORTAR) +
               V(r.DEB_ESP_DIFAL);
    else
      linha += V(r.VL_TOT_CREDITOS_DIFAL) + V(r.VL_OUT_CRED_DIFAL) + V(r.VL_SLD_DEV_ANT_DIFAL) +
               V(r.VL_DEDUCOES_DIFAL) + V(r.VL_RECOL_DIFAL) + V(r.VL_SLD_CRED_TRANSPORTAR_DIFAL) +
               V(r.DEB_ESP_DIFAL) + V(r.VL_SLD_CRED_ANT_FCP) + V(r.VL_TOT_DEB_FCP) + V(r.VL_OUT_DEB_FCP) +
               V(r.VL_TOT_CRED_FCP) + V(r.VL_OUT_CRED_FCP) + V(r.VL_SLD_DEV_ANT_FCP) + V(r.VL_DEDUCOES_FCP) +
               V(r.VL_RECOL_FCP) + V(r.VL_SLD_CRED_TRANSPORTAR_FCP) + V(r.DEB_ESP_FCP);
    AddLinha(std::move(linha));
    WriteRegistroE311(r);
    // MES_REF needs no version test here, because this tree is written only from a layout that
    // already has the field.
    for (auto& o : r.RegistroE316) AddLinha(Reg("E316") + CamposObrigacao(o, true));
  }
}

// E311 with E312 (processes) and E313 (documents).
void TBloco_E::WriteRegistroE311(TRegistroE310& e310) {
  for (auto& r : e310.RegistroE311) {
    AddLinha(Reg("E311") + T(r.COD_AJ_APUR) + T(r.DESCR_COMPL_AJ) + V(r.VL_AJ_APUR));
    for (auto& p : r.RegistroE312) AddLinha(Reg("E312") + CamposProcesso(p, true));
    // The key comes before the date and has no version or period test, unlike in E113 and E240, so
    // the three lines cannot share one formatter.
    for (auto& d : r.RegistroE313)
      AddLinha(Reg("E313") + T(d.COD_PART) + T(d.COD_MOD) + T(d.SER) + N(d.SUB, "E313", "SUB") +
               N(d.NUM_DOC, "E313", "NUM_DOC") + N(d.CHV_DOCe, "E313", "CHV_DOCe") + Dt(d.DT_DOC) + T(d.COD_ITEM) +
               V(d.VL_AJ_ITEM));
  }
}

// E500: IPI assessment period with its E510 totals and E520 assessment.
void TBloco_E::WriteRegistroE500() {
  for (auto& r : e001_->RegistroE500) {
    AddLinha(Reg("E500") + I(Ord(r.IND_APUR)) + Dt(r.DT_INI) + Dt(r.DT_FIN));
    // The totals by CFOP and CST_IPI all precede the first E520, as both records hang from E500.
    for (auto& c : r.RegistroE510)
      AddLinha(Reg("E510") + Z(c.CFOP, 4) + T(c.CST_IPI) + V(c.VL_CONT_IPI) + V(c.VL_BC_IPI) + V(c.VL_IPI));
    WriteRegistroE520(r);
  }
}

// E520 with its adjustments E530 and their documents E531.
void TBloco_E::WriteRegistroE520(TRegistroE500& e500) {
  for (auto& r : e500.RegistroE520) {
    AddLinha(Reg("E520") + V(r.VL_SD_ANT_IPI) + V(r.VL_DEB_IPI) + V(r.VL_CRED_IPI) + V(r.VL_OD_IPI) + V(r.VL_OC_IPI) +
             V(r.VL_SC_IPI) + V(r.VL_SD_IPI));
    for (auto& a : r.RegistroE530) {
      // IND_AJ goes out as its ordinal, but IND_DOC needs IndDoc, since its last value is 9 and
      // not 4.
      AddLinha(Reg("E530") + I(Ord(a.IND_AJ)) + V(a.VL_AJ) + T(a.COD_AJ) + I(IndDoc(a.IND_DOC)) + T(a.NUM_DOC) +
               T(a.DESCR_AJ));
      // Written inside the adjustment loop so that each document stays under its own E530. The key
      // is the last field in every layout.
      for (auto& d : a.RegistroE531)
        AddLinha(Reg("E531") + T(d.COD_PART) + T(d.COD_MOD) + T(d.SER) + N(d.SUB, "E531", "SUB") +
                 N(d.NUM_DOC, "E531", "NUM_DOC") + Dt(d.DT_DOC) + T(d.COD_ITEM) + V(d.VL_AJ_ITEM) +
                 N(d.CHV_NFE, "E531", "CHV_NFE"));
    }
  }
}

}  // namespace fiscal::sped::efdicms
