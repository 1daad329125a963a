/*
 * Turns the service-document records kept under d001_ into the lines of block D, and holds the
 * writers of the D100 tree. WriteRegistros calls one writer per top-level register. Each writer
 * here walks its list, adds the parent line and then goes through the children of that same
 * record, so nesting in memory becomes order in the output. The reporting period decides the
 * freight codes and the trailing fields of D100. Writing leaves the D100 list in place; its
 * records stay until the tree is released or replaced.
 */
#include "blocod.h"

#include <array>

#include "fiscal/sped/efdicms/registros.h"

namespace fiscal::sped::efdicms {

namespace {

// Register names in file order, handed out by OrdemRegistros. The size is part of the type: a 49th
// name does not compile until the number is raised, and a number set too high would leave empty
// names at the end.
constexpr std::array<std::string_view, 48> kOrdem = {
    "D001", "D100", "D101", "D110", "D120", "D130", "D140", "D150", "D160", "D161", "D162", "D170",
    "D180", "D190", "D195", "D197", "D300", "D301", "D310", "D350", "D355", "D360", "D365", "D370",
    "D390", "D400", "D410", "D411", "D420", "D500", "D510", "D530", "D590", "D600", "D610", "D690",
    "D695", "D696", "D697", "D700", "D730", "D731", "D735", "D737", "D750", "D760", "D761", "D990"};

// Situations in which the amounts of a D100 go through VN instead of V. A situation that is not
// listed here is treated as a normal document.
bool Nulo(TOrviCodSit s) {
  return s == TOrviCodSit::sdCancelado || s == TOrviCodSit::sdCanceladoExtemp ||
         s == TOrviCodSit::sdDoctoDenegado || s == TOrviCodSit::sdDoctoNumInutilizada;
}

// Freight codes changed in July 2012.
std::string IndFrt(TOrviIndFrt f, bool desde2012) {
  using enum TOrviIndFrt;
  // Values that share a case cannot be told apart in the file. tfPorContaTerceiros goes from "0"
  // to "2" with the change and tfPorContaEmitente from "1" to "0", while tfSemCobrancaFrete stays
  // "9". A value without a case gives empty text.
  switch (f) {
    case tfPorContaEmitente:
    case tfProprioPorContaRemetente: return desde2012 ? "0" : "1";
    case tfPorContaDestinatario:
    case tfProprioPorContaDestinatario: return desde2012 ? "1" : "2";
    case tfPorContaTerceiros: return desde2012 ? "2" : "0";
    case tfSemCobrancaFrete: return "9";
    default: return {};
  }
}

// Finds a code by the position of its enum value, for code sets that skip numbers: with "0", "1",
// "2", "9", ordinal 3 gives "9" and ordinal 4, one past the last, gives empty text. The list must
// therefore follow the enum's declaration order.
std::string Codigo(int ordinal, std::initializer_list<const char*> codes) {
  auto it = codes.begin() + ordinal;
  return it < codes.end() ? *it : "";
}

// CFOP as digits: 5.353 is 5353.
std::string SoCfop(std::string_view s) {
  std::string out;
  // Drops only the listed characters and lets the rest pass, so "(5-353)" becomes "5353" and an
  // empty text stays empty.
  for (char c : s)
    if (std::string_view(" (),-./").find(c) == std::string_view::npos) out += c;
  return out;
}

}  // namespace

// The tree exists as soon as the block does. In a constructor the virtual call resolves to this
// class, so an override of CriaRegistros in a derived class does not run at this point.
TBloco_D::TBloco_D() : TBlocoEFD("D") { CriaRegistros(); }

// Replaces any tree already there and frees its records, so references obtained earlier from the
// New methods must not be used afterwards.
void TBloco_D::CriaRegistros() { d001_ = std::make_unique<TRegistroD001>(); }
// Leaves d001_ null; CriaRegistros has to run before the records are used or written again.
void TBloco_D::LiberaRegistros() { d001_.reset(); }
std::span<const std::string_view> TBloco_D::OrdemRegistros() const { return kOrdem; }

TRegistroD110& TBloco_D::RegistroD110New() {
  // A missing parent is reported by name, child first, before the last D100 is asked for.
  if (d001_->RegistroD100.Empty()) SemPai("D110", "D100");
  return D100().RegistroD110.New();
}

// The calls follow kOrdem, and their order decides where each group of lines lands in the file.
void TBloco_D::WriteRegistros() {
  WriteRegistroD100();
  WriteRegistroD300();
  WriteRegistroD350();
  WriteRegistroD400();
  WriteRegistroD500();
  WriteRegistroD600();
  WriteRegistroD695();
  WriteRegistroD700();
  WriteRegistroD750();
}

// D100: transport bills of lading (CT-e and the older models).
void TBloco_D::WriteRegistroD100() {
  const RegistroEvents& ev = Events.RegistroD100;
  // Both limits depend on the reporting period and not on the layout version, and they are the
  // same for each document, so they are read once.
  bool frete2012 = PeriodoDesde(2012, 7, 1);
  bool municipios = PeriodoDesde(2018, 1, 1);
  AddEvento(ev.OnBefore);
  for (auto& r : d001_->RegistroD100) {
    bool nulo = Nulo(r.COD_SIT);
    auto v = [&](Currency c) { return nulo ? VN(c) : V(c); };
    // Of the four situations in Nulo, only an unused number loses its key; the others keep
    // CHV_CTE. The blank goes into a local copy, so the record is unchanged.
    std::string chave = r.COD_SIT == TOrviCodSit::sdDoctoNumInutilizada ? std::string() : r.CHV_CTE;
    TLinha linha = Reg("D100") + I(Ord(r.IND_OPER)) + I(Ord(r.IND_EMIT)) + T(r.COD_PART) + T(r.COD_MOD) +
                   T(CodSitToStr(r.COD_SIT)) + T(r.SER) + T(r.SUB) + N(r.NUM_DOC, "D100", "NUM_DOC") + T(chave) +
                   Dt(r.DT_DOC) + Dt(r.DT_A_P) + T(r.TP_CT_e) + N(r.CHV_CTE_REF, "D100", "CHV_CTE_REF") + v(r.VL_DOC) +
                   v(r.VL_DESC) + T(IndFrt(r.IND_FRT, frete2012)) + v(r.VL_SERV) + v(r.VL_BC_ICMS) + v(r.VL_ICMS) +
                   v(r.VL_NT) + T(r.COD_INF) + T(r.COD_CTA);
    // For an earlier period the line ends at COD_CTA, without two blank fields in their place.
    if (municipios) linha += T(r.COD_MUN_ORIG) + T(r.COD_MUN_DEST);
    AddLinha(std::move(linha), ev.OnWrite);
    // A cancelled document is not cut short: the children it holds are written like those of a
    // normal one.
    WriteRegistroD101(r);
    WriteRegistroD110(r);
    WriteRegistroD130(r);
    WriteRegistroD140(r);
    WriteRegistroD150(r);
    WriteRegistroD160(r);
    WriteRegistroD170(r);
    WriteRegistroD180(r);
    WriteRegistroD190(r);
    WriteRegistroD195(r);
  }
  AddEvento(ev.OnAfter);
}

// D101: interstate sale to a final consumer.
void TBloco_D::WriteRegistroD101(TRegistroD100& d100) {
  for (auto& r : d100.RegistroD101)
    AddLinha(Reg("D101") + V(r.VL_FCP_UF_DEST) + V(r.VL_ICMS_UF_DEST) + V(r.VL_ICMS_UF_REM));
}

// D110 with D120: items of the transport bill.
void TBloco_D::WriteRegistroD110(TRegistroD100& d100) {
  const RegistroEvents& ev = Events.RegistroD110;
  AddEvento(ev.OnBefore);
  for (auto& r : d100.RegistroD110) {
    AddLinha(Reg("D110") + Zi(r.NUN_ITEM, 3) + T(r.COD_ITEM) + V(r.VL_SERV) + V(r.VL_OUT), ev.OnWrite);
    // Nested so that the lines interleave: an item with two D120 records gives D110, D120, D120
    // before the next D110.
    for (auto& m : r.RegistroD120)
      AddLinha(Reg("D120") + N(m.COD_MUN_ORIG, "D120", "COD_MUN_ORIG") + N(m.COD_MUN_DEST, "D120", "COD_MUN_DEST") +
               T(m.VEIC_ID) + T(m.UF_ID));
  }
  AddEvento(ev.OnAfter);
}

// D130: road transport complement.
void TBloco_D::WriteRegistroD130(TRegistroD100& d100) {
  // IND_FRT_RED has five entries in its code list: ordinal 3 becomes "9" and ordinal 4 an empty
  // field.
  for (auto& r : d100.RegistroD130)
    AddLinha(Reg("D130") + T(r.COD_PART_CONSG) + T(r.COD_PART_RED) +
             T(Codigo(Ord(r.IND_FRT_RED), {"0", "1", "2", "9", ""})) + N(r.COD_MUN_ORIG, "D130", "COD_MUN_ORIG") +
             N(r.COD_MUN_DEST, "D130", "COD_MUN_DEST") + T(r.VEIC_ID) + V(r.VL_LIQ_FRT) + V(r.VL_SEC_CAT) +
             V(r.VL_DESP) + V(r.VL_PEDG) + V(r.VL_OUT) + V(r.VL_FRT) + T(r.UF_ID));
}

// D140: waterway transport complement.
void TBloco_D::WriteRegistroD140(TRegistroD100& d100) {
  for (auto& r : d100.RegistroD140)
    AddLinha(Reg("D140") + T(r.COD_PART_CONSG) + N(r.COD_MUN_ORIG, "D140", "COD_MUN_ORIG") +
             N(r.COD_MUN_DEST, "D140", "COD_MUN_DEST") + I(Ord(r.IND_VEIC)) + T(r.VEIC_ID) + I(Ord(r.IND_NAV)) +
             N(r.VIAGEM, "D140", "VIAGEM") + V(r.VL_FRT_LIQ) + V(r.VL_DESP_PORT) + V(r.VL_DESP_CAR_DESC) + V(r.VL_OUT) +
             V(r.VL_FRT_BRT) + V(r.VL_FRT_MM));
}

// D150: air transport complement.
void TBloco_D::WriteRegistroD150(TRegistroD100& d100) {
  for (auto& r : d100.RegistroD150)
    AddLinha(Reg("D150") + N(r.COD_MUN_ORIG, "D150", "COD_MUN_ORIG") + N(r.COD_MUN_DEST, "D150", "COD_MUN_DEST") +
             T(r.VEIC_ID) + N(r.VIAGEM, "D150", "VIAGEM") + T(Codigo(Ord(r.IND_TFA), {"0", "1", "2", "9"})) +
             V(r.VL_PESO_TX) + V(r.VL_TX_TERR) + V(r.VL_TX_RED) + V(r.VL_OUT) + V(r.VL_TX_ADV));
}

// D160 with D161 (collection and delivery) and D162 (goods documents): cargo.
void TBloco_D::WriteRegistroD160(TRegistroD100& d100) {
  for (auto& r : d100.RegistroD160) {
    AddLinha(Reg("D160") + T(r.DESPACHO) + N(r.CNPJ_CPF_REM, "D160", "CNPJ_CPF_REM") + T(r.IE_REM) +
             N(r.COD_MUN_ORI, "D160", "COD_MUN_ORI") + N(r.CNPJ_CPF_DEST, "D160", "CNPJ_CPF_DEST") + T(r.IE_DEST) +
             N(r.COD_MUN_DEST, "D160", "COD_MUN_DEST"));
    // The D161 lines of a cargo all come before its first D162, as kOrdem has them, so the two
    // loops cannot be merged.
    for (auto& c : r.RegistroD161)
      AddLinha(Reg("D161") + T(Codigo(Ord(c.IND_CARGA), {"0", "1", "2", "3", "4", "5", "9"})) + T(c.CNPJ_COL) +
               T(c.IE_COL) + N(c.COD_MUN_COL, "D161", "COD_MUN_COL") + T(c.CNPJ_ENTG) + T(c.IE_ENTG) +
               N(c.COD_MUN_ENTG, "D161", "COD_MUN_ENTG"));
    for (auto& d : r.RegistroD162)
      AddLinha(Reg("D162") + T(d.COD_MOD) + T(d.SER) + N(d.NUM_DOC, "D162", "NUM_DOC") + Dt(d.DT_DOC) + V(d.VL_DOC) +
               V(d.VL_MERC) + I(d.QTD_VOL) + V(d.PESO_BRT) + V(d.PESO_LIQ));
  }
}

// D170: multimodal transport complement.
void TBloco_D::WriteRegistroD170(TRegistroD100& d100) {
  for (auto& r : d100.RegistroD170)
    AddLinha(Reg("D170") + T(r.COD_PART_CONSG) + T(r.COD_PART_RED) + N(r.COD_MUN_ORIG, "D170", "COD_MUN_ORIG") +
             N(r.COD_MUN_DEST, "D170", "COD_MUN_DEST") + T(r.OTM) + I(Ord(r.IND_NAT_FRT)) + V(r.VL_LIQ_FRT) +
             V(r.VL_GRIS) + V(r.VL_PDG) + V(r.VL_OUT) + V(r.VL_FRT) + T(r.VEIC_ID) + T(r.UF_ID));
}

// D180: modals of a multimodal transport.
void TBloco_D::WriteRegistroD180(TRegistroD100& d100) {
  for (auto& r : d100.RegistroD180)
    AddLinha(Reg("D180") + N(r.NUM_SEQ, "D180", "NUM_SEQ") + I(Ord(r.IND_EMIT)) + T(r.CNPJ_EMIT) + T(r.UF_EMIT) +
             T(r.IE_EMIT) + N(r.COD_MUN_ORIG, "D180", "COD_MUN_ORIG") + N(r.CNPJ_CPF_TOM, "D180", "CNPJ_CPF_TOM") +
             T(r.UF_TOM) + T(r.IE_TOM) + N(r.COD_MUN_DEST, "D180", "COD_MUN_DEST") + T(r.COD_MOD) + T(r.SER) +
             N(r.SUB, "D180", "SUB") + N(r.NUM_DOC, "D180", "NUM_DOC") + Dt(r.DT_DOC) + V(r.VL_DOC));
}

// D190: analytic totals of the transport bill.
void TBloco_D::WriteRegistroD190(TRegistroD100& d100) {
  // The parent's situation is not looked at here, so these amounts go through V even when those of
  // the D100 line went through VN.
  for (auto& r : d100.RegistroD190)
    AddLinha(Reg("D190") + N(r.CST_ICMS, "D190", "CST_ICMS") + T(SoCfop(r.CFOP)) + V(r.ALIQ_ICMS) + V(r.VL_OPR) +
             V(r.VL_BC_ICMS) + V(r.VL_ICMS) + V(r.VL_RED_BC) + T(r.COD_OBS));
}

// Field list shared by D197 and D737, so a change reaches both registers. The rate goes through
// Aliq and the other amounts through V.
std::string TBloco_D::CamposAjusteD(const TRegistroD197& r) const {
  return T(r.COD_AJ) + T(r.DESCR_COMPL_AJ) + T(r.COD_ITEM) + V(r.VL_BC_ICMS) + Aliq(r.ALIQ_ICMS) + V(r.VL_ICMS) +
         V(r.VL_OUTROS);
}

// D195 with D197: observations and their adjustments.
void TBloco_D::WriteRegistroD195(TRegistroD100& d100) {
  for (auto& r : d100.RegistroD195) {
    AddLinha(Reg("D195") + T(r.COD_OBS) + T(r.TXT_COMPL));
    for (auto& a : r.RegistroD197) AddLinha(Reg("D197") + CamposAjusteD(a));
  }
}

}  // namespace fiscal::sped::efdicms
