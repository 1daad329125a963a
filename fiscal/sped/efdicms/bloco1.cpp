/*
 * Adds child records to the tree under r1001_ and formats registers 1010 to 1400 as lines. The
 * tree is filled first, parent before child; WriteRegistros then walks it in a fixed order, and
 * the writers pass their finished lines to AddLinha. Writers with children go depth first, so the
 * lines of a child follow the line of its own parent. The layout version, the state and the period
 * decide which optional fields and registers appear.
 */
#include "bloco1.h"

#include <array>

#include "fiscal/sped/efdicms/registros.h"

namespace fiscal::sped::efdicms {

using V_ = TOrviVersaoLeiauteSPEDFiscal;
using detail::Pai;

namespace {

// The size has to match the list: with more than 38 codes it does not compile, with fewer the rest
// become empty codes. Static storage keeps the span returned by OrdemRegistros valid for the whole
// run.
constexpr std::array<std::string_view, 38> kOrdem = {
    "1001", "1010", "1100", "1105", "1110", "1200", "1210", "1250", "1255", "1300", "1310", "1320", "1350",
    "1360", "1370", "1390", "1391", "1400", "1500", "1510", "1600", "1601", "1700", "1710", "1800", "1900",
    "1910", "1920", "1921", "1922", "1923", "1925", "1926", "1960", "1970", "1975", "1980", "1990"};

// Maps the enum to its code by position, so the order of the enumerators must match this table.
// The codes have gaps: ordinal 3 gives "04", ordinal 4 gives "06" and ordinal 21, the last, gives
// "99". Any other ordinal makes at() throw std::out_of_range; a negative one becomes a huge index
// and throws too.
std::string TpChc(TOrviConhecEmbarque v) {
  static constexpr std::array<const char*, 22> codes = {"01", "02", "03", "04", "06", "07", "08", "09",
                                                        "10", "11", "12", "13", "14", "16", "17", "18",
                                                        "19", "20", "91", "92", "93", "99"};
  return codes.at(static_cast<std::size_t>(Ord(v)));
}

}  // namespace

// The tree is created here because a virtual call from the base constructor would not reach this
// override. From then on the accessors can dereference r1001_.
TBloco_1::TBloco_1() : TBlocoEFD("1") { CriaRegistros(); }

void TBloco_1::CriaRegistros() { r1001_ = std::make_unique<TRegistro1001>(); }
// Destroys the whole tree with its children. The accessors and writers must not be used again
// until CriaRegistros has run.
void TBloco_1::LiberaRegistros() { r1001_.reset(); }
std::span<const std::string_view> TBloco_1::OrdemRegistros() const { return kOrdem; }

// Pai receives the parent list, then the child code and the parent code in that order, and yields
// the parent record whose child list grows. The single-level methods below follow the same
// pattern.
TRegistro1105& TBloco_1::Registro1105New() { return Pai(r1001_->Registro1100, "1105", "1100").Registro1105.New(); }
// Two levels deep: Last() picks the current 1100 before Pai looks at its 1105 list. A missing 1100
// is therefore met by Last(), and only a missing 1105 reaches Pai with the codes 1110 and 1105.
TRegistro1110& TBloco_1::Registro1110New() {
  return Pai(r1001_->Registro1100.Last().Registro1105, "1110", "1105").Registro1110.New();
}
TRegistro1210& TBloco_1::Registro1210New() { return Pai(r1001_->Registro1200, "1210", "1200").Registro1210.New(); }
TRegistro1255& TBloco_1::Registro1255New() { return Pai(r1001_->Registro1250, "1255", "1250").Registro1255.New(); }
TRegistro1310& TBloco_1::Registro1310New() { return Pai(r1001_->Registro1300, "1310", "1300").Registro1310.New(); }
TRegistro1320& TBloco_1::Registro1320New() {
  return Pai(r1001_->Registro1300.Last().Registro1310, "1320", "1310").Registro1320.New();
}
TRegistro1360& TBloco_1::Registro1360New() { return Pai(r1001_->Registro1350, "1360", "1350").Registro1360.New(); }
TRegistro1370& TBloco_1::Registro1370New() { return Pai(r1001_->Registro1350, "1370", "1350").Registro1370.New(); }
TRegistro1391& TBloco_1::Registro1391New() { return Pai(r1001_->Registro1390, "1391", "1390").Registro1391.New(); }
TRegistro1510& TBloco_1::Registro1510New() { return Pai(r1001_->Registro1500, "1510", "1500").Registro1510.New(); }
TRegistro1710& TBloco_1::Registro1710New() { return Pai(r1001_->Registro1700, "1710", "1700").Registro1710.New(); }
TRegistro1910& TBloco_1::Registro1910New() { return Pai(r1001_->Registro1900, "1910", "1900").Registro1910.New(); }
TRegistro1975& TBloco_1::Registro1975New() { return Pai(r1001_->Registro1970, "1975", "1970").Registro1975.New(); }

// The call order is the order of the lines in the file and follows kOrdem. Child registers are
// absent here because their parents write them.
void TBloco_1::WriteRegistros() {
  WriteRegistro1010();
  WriteRegistro1100();
  WriteRegistro1200();
  WriteRegistro1250();
  WriteRegistro1300();
  WriteRegistro1350();
  WriteRegistro1390();
  WriteRegistro1400();
  WriteRegistro1500();
  WriteRegistro1600();
  WriteRegistro1601();
  WriteRegistro1700();
  WriteRegistro1800();
  WriteRegistro1900();
  // The appendices exist only for Pernambuco, from layout 013 on.
  if (VersaoDesde(V_::vlVersao112) && UF() == "PE") {
    WriteRegistro1960();
    WriteRegistro1970();
    WriteRegistro1980();
  }
}

// 1010: which registers of the block the file carries.
void TBloco_1::WriteRegistro1010() {
  for (auto& r : r1001_->Registro1010) {
    // Fields are positional, so newer ones are only appended at the end: 9 indicators at first, 12
    // from vlVersao112 and 13 from vlVersao113.
    TLinha linha = Reg("1010") + T(r.IND_EXP) + T(r.IND_CCRF) + T(r.IND_COMB) + T(r.IND_USINA) + T(r.IND_VA) +
                        T(r.IND_EE) + T(r.IND_CART) + T(r.IND_FORM) + T(r.IND_AER);
    // Depends on the layout alone, so these three fields are present for states other than PE too,
    // although registers 1960 to 1980 are not written there.
    if (VersaoDesde(V_::vlVersao112)) linha += T(r.IND_GIAF1) + T(r.IND_GIAF3) + T(r.IND_GIAF4);
    if (VersaoDesde(V_::vlVersao113)) linha += T(r.IND_REST_RESSARC_COMPL_ICMS);
    AddLinha(std::move(linha));
  }
}

// 1100: export declarations.
void TBloco_1::WriteRegistro1100() {
  for (auto& r : r1001_->Registro1100) {
    // The line is built completely before AddLinha runs, so an exception from TpChc leaves no
    // partial 1100 line.
    AddLinha(Reg("1100") + I(Ord(r.IND_DOC)) + T(r.NRO_DE) + Dt(r.DT_DE) + I(Ord(r.NAT_EXP)) +
             N(r.NRO_RE, "1100", "NRO_RE") + Dt(r.DT_RE) + T(r.CHC_EMB) + Dt(r.DT_CHC) + Dt(r.DT_AVB) +
             T(TpChc(r.TP_CHC)) + N(r.PAIS, "1100", "PAIS"));
    // Writes the children before the next 1100. One declaration with two documents, the first
    // having two receipts, gives 1100, 1105, 1110, 1110, 1105.
    WriteRegistro1105(r);
  }
}

// 1105: export documents.
void TBloco_1::WriteRegistro1105(TRegistro1100& r1100) {
  for (auto& r : r1100.Registro1105) {
    AddLinha(Reg("1105") + T(r.COD_MOD) + T(r.SERIE) + T(r.NUM_DOC) + N(r.CHV_NFE, "1105", "CHV_NFE") + Dt(r.DT_DOC) +
             T(r.COD_ITEM));
    WriteRegistro1110(r);
  }
}

// 1110: goods received for export.
void TBloco_1::WriteRegistro1110(TRegistro1105& r1105) {
  for (auto& r : r1105.Registro1110)
    AddLinha(Reg("1110") + T(r.COD_PART) + T(r.COD_MOD) + T(r.SER) + T(r.NUM_DOC) + Dt(r.DT_DOC) + N(r.CHV_NFE, "1110", "CHV_NFE") +
             T(r.NR_MEMO) + Dec(r.QTD, 3) + T(r.UNID));
}

// 1200 with 1210: transferable credits and their use.
void TBloco_1::WriteRegistro1200() {
  for (auto& r : r1001_->Registro1200) {
    AddLinha(Reg("1200") + T(r.COD_AJ_APUR) + V(r.SLD_CRED) + V(r.CRED_APR) + V(r.CRED_RECEB) + V(r.CRED_UTIL) +
             V(r.SLD_CRED_FIM));
    for (auto& u : r.Registro1210)
      AddLinha(Reg("1210") + T(u.TIPO_UTIL) + T(u.NR_DOC) + V(u.VL_CRED_UTIL) + N(u.CHV_DOCe, "1210", "CHV_DOCe"));
  }
}

// 1250 with 1255: ICMS-ST refunds and complements.
void TBloco_1::WriteRegistro1250() {
  for (auto& r : r1001_->Registro1250) {
    AddLinha(Reg("1250") + V(r.VL_CREDITO_ICMS_OP) + V(r.VL_ICMS_ST_REST) + V(r.VL_FCP_ST_REST) +
             V(r.VL_ICMS_ST_COMPL) + V(r.VL_FCP_ST_COMPL));
    for (auto& m : r.Registro1255)
      AddLinha(Reg("1255") + T(m.COD_MOT_REST_COMPL) + V(m.VL_CREDITO_ICMS_OP_MOT) + V(m.VL_ICMS_ST_REST_MOT) +
               V(m.VL_FCP_ST_REST_MOT) + V(m.VL_ICMS_ST_COMPL_MOT) + V(m.VL_FCP_ST_COMPL_MOT));
  }
}

namespace {
// Formats the eight stock fields that 1300 and 1310 share, in file order, so a change here alters
// both registers. The formatter comes in as a parameter because Dec belongs to the block and this
// is a free function.
template <class F>
std::string Movimento(const TMovimentoCombustivel& m, F dec3) {
  return dec3(m.ESTQ_ABERT) + dec3(m.VOL_ENTR) + dec3(m.VOL_DISP) + dec3(m.VOL_SAIDAS) + dec3(m.ESTQ_ESCR) +
         dec3(m.VAL_AJ_PERDA) + dec3(m.VAL_AJ_GANHO) + dec3(m.FECH_FISICO);
}
}  // namespace

// 1300: daily fuel stock movement.
void TBloco_1::WriteRegistro1300() {
  auto dec3 = [this](double v) { return Dec(v, 3); };
  for (auto& r : r1001_->Registro1300) {
    AddLinha(Reg("1300") + T(r.COD_ITEM) + Dt(r.DT_FECH) + Movimento(r, dec3));
    WriteRegistro1310(r);
  }
}

// 1310: movement per tank; the tank capacity from 2026 on.
void TBloco_1::WriteRegistro1310(TRegistro1300& r1300) {
  auto dec3 = [this](double v) { return Dec(v, 3); };
  for (auto& r : r1300.Registro1310) {
    TLinha linha = Reg("1310") + T(r.NUM_TANQUE) + Movimento(r, dec3);
    // Switched by the period of the file, not by the layout version as in 1010 and 1391. The field
    // comes last, so the positions before it do not move.
    if (PeriodoDesde(2026, 1, 1)) linha += Zi(r.CAP_TANQUE, 6);
    AddLinha(std::move(linha));
    // The nozzles follow their own tank: two tanks with one nozzle each give 1310, 1320, 1310,
    // 1320.
    WriteRegistro1320(r);
  }
}

// 1320: pump nozzle readings.
void TBloco_1::WriteRegistro1320(TRegistro1310& r1310) {
  for (auto& r : r1310.Registro1320)
    AddLinha(Reg("1320") + N(r.NUM_BICO, "1320", "NUM_BICO") + N(r.NR_INTERV, "1320", "NR_INTERV") + T(r.MOT_INTERV) +
             T(r.NOM_INTERV) + N(r.CNPJ_INTERV, "1320", "CNPJ_INTERV") + N(r.CPF_INTERV, "1320", "CPF_INTERV") +
             Dec(r.VAL_FECHA, 3) + Dec(r.VAL_ABERT, 3) + Dec(r.VOL_AFERI, 3) + Dec(r.VOL_VENDAS, 3));
}

// 1350 with 1360 (seals) and 1370 (nozzles): fuel pumps.
void TBloco_1::WriteRegistro1350() {
  for (auto& r : r1001_->Registro1350) {
    AddLinha(Reg("1350") + T(r.SERIE) + T(r.FABRICANTE) + T(r.MODELO) + I(Ord(r.TIPO_MEDICAO)));
    // All seals of a pump come before its nozzles, whatever order they were added in.
    for (auto& l : r.Registro1360) AddLinha(Reg("1360") + T(l.NUM_LACRE) + Dt(l.DT_APLICACAO));
    for (auto& b : r.Registro1370)
      AddLinha(Reg("1370") + N(b.NUM_BICO, "1370", "NUM_BICO") + T(b.COD_ITEM) + T(b.NUM_TANQUE));
  }
}

// 1390: ethanol and sugar mills.
void TBloco_1::WriteRegistro1390() {
  for (auto& r : r1001_->Registro1390) {
    AddLinha(Reg("1390") + N(r.COD_PROD, "1390", "COD_PROD"));
    WriteRegistro1391(r);
  }
}

// 1391: daily production of the mill; 16, 19 or 22 fields by layout.
void TBloco_1::WriteRegistro1391(TRegistro1390& r1390) {
  for (auto& r : r1390.Registro1391) {
    TLinha linha = Reg("1391") + Dt(r.DT_REGISTRO) + V(r.QTD_MOID) + V(r.ESTQ_INI) + V(r.QTD_PRODUZ) +
                        V(r.ENT_ANID_HID) + V(r.OUTR_ENTR) + V(r.PERDA) + V(r.CONS) + V(r.SAI_ANI_HID) +
                        V(r.SAIDAS) + V(r.ESTQ_FIN) + V(r.ESTQ_INI_MEL) + V(r.PROD_DIA_MEL) + V(r.UTIL_MEL) +
                        V(r.PROD_ALC_MEL) + T(r.OBS);
    if (VersaoDesde(V_::vlVersao113)) linha += T(r.COD_ITEM) + IN(r.TP_RESIDUO) + V(r.QTD_RESIDUO);
    // Relies on vlVersao117 also passing the vlVersao113 test above; otherwise these three values
    // would land in positions 17 to 19 instead of 20 to 22.
    if (VersaoDesde(V_::vlVersao117)) linha += V(r.QTD_RESIDUO_DDG) + V(r.QTD_RESIDUO_WDG) + V(r.QTD_RESIDUO_CANA);
    AddLinha(std::move(linha));
  }
}

// 1400: added value per municipality; the item of the index table, else the own code.
// Trimmed whatever TrimString says, then formatted like any text (delimiter removal).
void TBloco_1::WriteRegistro1400() {
  for (auto& r : r1001_->Registro1400) {
    // Trimming comes before the test, so a code of blanks counts as missing: "  " with COD_ITEM "
    // A1 " yields "A1". If both are blank, the line is still written with an empty item.
    std::string_view item = Trim(r.COD_ITEM_IPM);
    if (item.empty()) item = Trim(r.COD_ITEM);
    AddLinha(Reg("1400") + T(item) + T(Trim(r.MUN)) + V(r.VALOR));
  }
}

}  // namespace fiscal::sped::efdicms
