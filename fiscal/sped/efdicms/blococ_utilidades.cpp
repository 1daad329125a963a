// Block C utility bills and electronic coupons (C500 to C897).
#include <array>

#include "fiscal/sped/efdicms/blococ.h"
#include "fiscal/sped/txtvalidators.h"

namespace fiscal::sped::efdicms {

namespace {
using enum TOrviIndPerfil;
using enum TOrviVersaoLeiauteSPEDFiscal;

// Builds the text that C510 and the C600 family hand to CheckPerfil. The %s is returned as it
// stands, because this function knows the register but not the value for that place.
std::string MsgEntradaSaida(std::string_view reg) {
  // The view needs the explicit std::string, since operator+ does not join a literal to a
  // string_view. The result owns its text and no longer depends on reg.
  return "O Registro" + std::string(reg) +
         ", não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO COTEPE 09/08";
}

// Looks the code up as a substring of the list: "03" is found at offset 4 and gives true, while
// "00" is nowhere in it and gives false. The commas and blanks matter, because in "02030405" a
// code such as "30" would match across two neighbours.
bool CanceladoDenegado(TOrviCodSit s) {
  return std::string_view("02, 03, 04, 05").find(CodSitToStr(s)) != std::string_view::npos;
}
}  // namespace

// C500: bill of electricity, water or gas.
void TBloco_C::WriteRegistroC500() {
  auto& lista = c001_->RegistroC500;
  // Both answers hold for the whole run, so they are taken once before the loop. They are
  // independent tests, and a layout that meets both gets both groups of extra fields.
  bool v113 = VersaoDesde(vlVersao113), v115 = VersaoDesde(vlVersao115);
  for (auto& r : lista) {
    const std::string& mod = r.COD_MOD;
    // The outcome of Check is not tested here, so nothing in this loop skips a record: whenever
    // Check returns, the line and its children are still written.
    Check(mod == "06" || mod == "28" || mod == "29" || mod == "66",
          "Registro C500 : O código do modelo \"%s\" não está na lista de valores válidos \"%s\" !",
          {mod, "[06, 28, 29, 66]"});
    // The validator receives the model along with the code, because the valid codes depend on the
    // model. The bracketed list in the message covers models 06 and 28; for 29 the text points to
    // a table instead.
    Check(TXTValidaCodCons(mod, r.COD_CONS),
          "Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás canalizado), os valores válidos são "
          "\"%s\". Se o modelo for 29 (água canalizada), o valor deve constar da Tabela 4.4.2 do Ato COTEPE/ICMS nº "
          "09, de 18 de abril de 2008. !",
          {"[01, 02, 03, 04, 05, 06, 07, 08]"});
    // Fields are positional, so the terms must keep the layout's order and a field without a value
    // must still take its place. IND_OPER and IND_EMIT are written as enum ordinals, which ties
    // the codes in the file to the order in which those enums are declared.
    TLinha linha = Reg("C500") + I(Ord(r.IND_OPER)) + I(Ord(r.IND_EMIT)) + T(r.COD_PART) + Z(mod, 2) +
                   T(CodSitToStr(r.COD_SIT)) + T(r.SER) + N(r.SUB, "C500", "SUB") + T(r.COD_CONS) + Z(r.NUM_DOC, 9) +
                   Dt(r.DT_DOC) + Dt(r.DT_E_S) + V(r.VL_DOC) + V(r.VL_DESC) + V(r.VL_FORN) + V(r.VL_SERV_NT) +
                   V(r.VL_TERC) + V(r.VL_DA) + V(r.VL_BC_ICMS) + V(r.VL_ICMS) + V(r.VL_BC_ICMS_ST) + V(r.VL_ICMS_ST) +
                   T(r.COD_INF) + VN(r.VL_PIS) + VN(r.VL_COFINS) + IN(TpLigacaoToInt(r.TP_LIGACAO)) +
                   T(GrupoTensaoToStr(r.COD_GRUPO_TENSAO));
    if (v113) {
      bool saida = r.IND_OPER == TOrviIndOper::tpSaidaPrestacao;
      // No term is left out when it has no value: FIN_DOCe is blank unless the model is 66, and
      // IND_DEST is blank unless the bill is an output. Dropping a term instead would move
      // COD_MUN_DEST and COD_CTA one field to the left.
      linha += T(r.CHV_DOCe) + T(mod == "66" ? FinDoceToStr(r.FIN_DOCe) : std::string()) + T(r.CHV_DOCe_REF) +
               (saida ? IN(IndDestToInt(r.IND_DEST)) : T("")) + T(r.COD_MUN_DEST) + T(r.COD_CTA);
    }
    // The order of these two ifs is the order of the fields. With v113 alone the line ends at
    // COD_CTA, and with neither flag it ends at COD_GRUPO_TENSAO.
    if (v115)
      linha += T(r.COD_MOD_DOC_REF) + T(r.HASH_DOC_REF) + T(r.SER_DOC_REF) + T(r.NUM_DOC_REF) + T(r.MES_DOC_REF) +
               VV(r.ENER_INJET) + VV(r.OUTRAS_DED);
    // The text is moved out, so linha must not be read after this. The parent line goes in before
    // the three calls below because its child registers have to follow it in the file.
    AddLinha(std::move(linha));
    WriteRegistroC510(r);
    WriteRegistroC590(r);
    WriteRegistroC595(r);
  }
  // Clearing waits for the end of the loop, since r refers into the list and the children are read
  // through it. A second call finds no bills and writes nothing.
  lista.Clear();
}

// C510: items of the bill.
void TBloco_C::WriteRegistroC510(TRegistroC500& c500) {
  // The condition is true only when the bill has items. The profile here is B, while C600 and its
  // children pass A, so these calls cannot be copied from one another unchanged.
  CheckPerfil(!c500.RegistroC510.Empty(), pfPerfilB, MsgEntradaSaida("C510"));
  const RegistroEvents& ev = Events.RegistroC510;
  // OnBefore and OnAfter sit outside the item loop, so they are passed on once per bill, even for
  // one without items. OnWrite goes along with each C510 line.
  AddEvento(ev.OnBefore);
  for (auto& r : c500.RegistroC510)
    AddLinha(Reg("C510") + Z(r.NUM_ITEM, 3) + T(r.COD_ITEM) + Z(r.COD_CLASS, 4) + Dec(r.QTD, 3) + T(r.UNID) +
                 V(r.VL_ITEM) + V(r.VL_DESC) + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.VL_BC_ICMS) + V(r.ALIQ_ICMS) +
                 V(r.VL_ICMS) + V(r.VL_BC_ICMS_ST) + V(r.ALIQ_ST) + V(r.VL_ICMS_ST) + I(Ord(r.IND_REC)) +
                 T(r.COD_PART) + V(r.VL_PIS) + V(r.VL_COFINS) + T(r.COD_CTA),
             ev.OnWrite);
  AddEvento(ev.OnAfter);
}

// C590: analytic totals of the bill.
void TBloco_C::WriteRegistroC590(TRegistroC500& c500) {
  for (auto& r : c500.RegistroC590) {
    // VL_RED_BC comes after the two ST amounts here and in C790, but before them in C690, so the
    // three field lists are not interchangeable.
    AddLinha(Reg("C590") + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) +
             V(r.VL_ICMS) + V(r.VL_BC_ICMS_ST) + V(r.VL_ICMS_ST) + V(r.VL_RED_BC) + T(r.COD_OBS));
    // Called inside the loop so that the C591 lines stand right after their own C590; a separate
    // loop would put them all behind the last total.
    WriteRegistroC591(r);
  }
}

// C591: poverty-fund amounts of an analytic total.
void TBloco_C::WriteRegistroC591(TRegistroC590& c590) {
  for (auto& r : c590.RegistroC591) AddLinha(Reg("C591") + V(r.VL_FCP_OP) + V(r.VL_FCP_ST));
}

// C595: observations of the bill.
void TBloco_C::WriteRegistroC595(TRegistroC500& c500) {
  for (auto& r : c500.RegistroC595) {
    AddLinha(Reg("C595") + T(r.COD_OBS) + T(r.TXT_COMPL));
    WriteRegistroC597(r);
  }
}

// C597: adjustments explained by an observation.
void TBloco_C::WriteRegistroC597(TRegistroC595& c595) {
  // The fields and their order match CamposC857, but the list is written out here, so a change
  // there does not reach C597.
  for (auto& r : c595.RegistroC597)
    AddLinha(Reg("C597") + T(r.COD_AJ) + T(r.DESCR_COMPL_AJ) + T(r.COD_ITEM) + V(r.VL_BC_ICMS) + V(r.ALIQ_ICMS) +
             V(r.VL_ICMS) + V(r.VL_OUTROS));
}

// C600: daily consolidation of bills.
void TBloco_C::WriteRegistroC600() {
  auto& lista = c001_->RegistroC600;
  // Checked once for the whole list, whereas the checks of C601, C610 and C690 run again for each
  // consolidation.
  CheckPerfil(!lista.Empty(), pfPerfilA, MsgEntradaSaida("C600"));
  for (auto& r : lista) {
    AddLinha(Reg("C600") + Z(r.COD_MOD, 2) + Z(r.COD_MUN, 7) + Z(r.SER, 4) + Z(r.SUB, 3) + Z(r.COD_CONS, 2) +
             I(r.QTD_CONS) + I(r.QTD_CANC) + Dt(r.DT_DOC) + V(r.VL_DOC) + V(r.VL_DESC) + I(r.CONS) + V(r.VL_FORN) +
             V(r.VL_SERV_NT) + V(r.VL_TERC) + V(r.VL_DA) + V(r.VL_BC_ICMS) + V(r.VL_ICMS) + V(r.VL_BC_ICMS_ST) +
             V(r.VL_ICMS_ST) + V(r.VL_PIS) + V(r.VL_COFINS));
    WriteRegistroC601(r);
    WriteRegistroC610(r);
    WriteRegistroC690(r);
  }
  lista.Clear();
}

// C601: cancelled bills of the consolidation.
void TBloco_C::WriteRegistroC601(TRegistroC600& c600) {
  CheckPerfil(!c600.RegistroC601.Empty(), pfPerfilA, MsgEntradaSaida("C601"));
  for (auto& r : c600.RegistroC601) AddLinha(Reg("C601") + N(r.NUM_DOC_CANC, "C601", "NUM_DOC_CANC"));
}

// C610: items of the consolidation.
void TBloco_C::WriteRegistroC610(TRegistroC600& c600) {
  CheckPerfil(!c600.RegistroC610.Empty(), pfPerfilA, MsgEntradaSaida("C610"));
  // The rate stands before the base here (ALIQ_ICMS, VL_BC_ICMS, VL_ICMS), while C510 puts the
  // base first.
  for (auto& r : c600.RegistroC610)
    AddLinha(Reg("C610") + Z(r.COD_CLASS, 4) + T(r.COD_ITEM) + Dec(r.QTD, 3) + T(r.UNID) + V(r.VL_ITEM) + V(r.VL_DESC) +
             Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_BC_ICMS) + V(r.VL_ICMS) +
             V(r.VL_BC_ICMS_ST) + V(r.VL_ICMS_ST) + V(r.VL_PIS) + V(r.VL_COFINS) + T(r.COD_CTA));
}

// C690: analytic totals of the consolidation.
void TBloco_C::WriteRegistroC690(TRegistroC600& c600) {
  CheckPerfil(!c600.RegistroC690.Empty(), pfPerfilA, MsgEntradaSaida("C690"));
  for (auto& r : c600.RegistroC690)
    AddLinha(Reg("C690") + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) +
             V(r.VL_ICMS) + V(r.VL_RED_BC) + V(r.VL_BC_ICMS_ST) + V(r.VL_ICMS_ST) + T(r.COD_OBS));
}

// C700: consolidation of single-copy electricity bills.
void TBloco_C::WriteRegistroC700() {
  auto& lista = c001_->RegistroC700;
  for (auto& r : lista) {
    AddLinha(Reg("C700") + Z(r.COD_MOD, 2) + Z(r.SER, 4) + Zi(r.NRO_ORD_INI, 9) + Zi(r.NRO_ORD_FIN, 9) +
             Dt(r.DT_DOC_INI) + Dt(r.DT_DOC_FIN) + T(r.NOM_MEST) + T(r.CHV_COD_DIG));
    WriteRegistroC790(r);
  }
  lista.Clear();
}

// C790: analytic totals of the master file.
void TBloco_C::WriteRegistroC790(TRegistroC700& c700) {
  for (auto& r : c700.RegistroC790) {
    AddLinha(Reg("C790") + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) +
             V(r.VL_ICMS) + V(r.VL_BC_ICMS_ST) + V(r.VL_ICMS_ST) + V(r.VL_RED_BC) + T(r.COD_OBS));
    WriteRegistroC791(r);
  }
}

// C791: ICMS-ST owed to each state.
void TBloco_C::WriteRegistroC791(TRegistroC790& c790) {
  for (auto& r : c790.RegistroC791) AddLinha(Reg("C791") + T(r.UF) + V(r.VL_BC_ICMS_ST) + V(r.VL_ICMS_ST));
}

// C800: one electronic coupon (CF-e SAT).
void TBloco_C::WriteRegistroC800() {
  auto& lista = c001_->RegistroC800;
  for (auto& r : lista) {
    bool cancelado = CanceladoDenegado(r.COD_SIT);
    // These four fields can hold std::monostate, so they are emptied in the record itself and VV
    // then reads them as they are. The change does not outlast the method, because the list is
    // cleared at the end.
    if (cancelado) r.VL_PIS = r.VL_COFINS = r.VL_PIS_ST = r.VL_COFINS_ST = std::monostate{};
    auto v = [&](Currency c) { return cancelado ? VN(c) : V(c); };
    // A cancelled coupon keeps its number, device and key. With situation 02, for instance,
    // cancelado is true: the date goes through Dt instead of DtZ, VL_CFE through VN instead of V,
    // and VL_PIS reaches VV already empty.
    AddLinha(Reg("C800") + Z(r.COD_MOD, 2) + T(CodSitToStr(r.COD_SIT)) + Z(r.NUM_CFE, 6) +
             (cancelado ? Dt(r.DT_DOC) : DtZ(r.DT_DOC)) + v(r.VL_CFE) + VV(r.VL_PIS) + VV(r.VL_COFINS) +
             N(r.CNPJ_CPF, "C800", "CNPJ_CPF") + Z(r.NR_SAT, 9) + N(r.CHV_CFE, "C800", "CHV_CFE") + v(r.VL_DESC) +
             v(r.VL_MERC) + v(r.VL_OUT_DA) + v(r.VL_ICMS) + VV(r.VL_PIS_ST) + VV(r.VL_COFINS_ST));
    WriteRegistroC810(r);
    WriteRegistroC850(r);
    WriteRegistroC855(r);
  }
  lista.Clear();
}

// C810: items of the coupon, each followed by its C815.
void TBloco_C::WriteRegistroC810(TRegistroC800& c800) {
  for (auto& r : c800.RegistroC810) {
    AddLinha(Reg("C810") + N(r.NUM_ITEM, "C810", "NUM_ITEM") + T(r.COD_ITEM) + Dec(r.QTD, 5) + T(r.UNID) +
             V(r.VL_ITEM) + N(r.CST_ICMS, "C810", "CST_ICMS") + N(r.CFOP, "C810", "CFOP"));
    WriteRegistroC815(r);
  }
}

// Field list shared by C815 and C880, without the register name, which each caller puts in front.
// A change here alters both registers. The REST amounts come before the COMPL amounts, and that
// order is part of the layout.
std::string TBloco_C::CamposC815(const TRegistroC815& r) const {
  return T(r.COD_MOT_REST_COMPL) + Dec(r.QUANT_CONV, 6) + T(r.UNID) + Dec(r.VL_UNIT_CONV, 6) +
         DecV(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, 6) + DecV(r.VL_UNIT_ICMS_OP_CONV, 6) +
         DecV(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6) + DecV(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6) +
         DecV(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6) +
         DecV(r.VL_UNIT_ICMS_ST_CONV_REST, 6) + DecV(r.VL_UNIT_FCP_ST_CONV_REST, 6) +
         DecV(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6) + DecV(r.VL_UNIT_FCP_ST_CONV_COMPL, 6);
}

// C815: ICMS-ST data of a coupon item (one per C810, filled or not).
void TBloco_C::WriteRegistroC815(TRegistroC810& c810) { AddLinha(Reg("C815") + CamposC815(c810.RegistroC815)); }

// C850: analytic totals of the coupon.
void TBloco_C::WriteRegistroC850(TRegistroC800& c800) {
  for (auto& r : c800.RegistroC850)
    AddLinha(Reg("C850") + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) +
             V(r.VL_ICMS) + T(r.COD_OBS));
}

// C855: observations of the coupon (layout 017 on).
void TBloco_C::WriteRegistroC855(TRegistroC800& c800) {
  // On an earlier layout neither C855 nor the C857 lines below it are written, and no message is
  // given. WriteRegistroC800 still drops the records when it clears its list.
  if (!VersaoDesde(vlVersao116)) return;
  for (auto& r : c800.RegistroC855) {
    AddLinha(Reg("C855") + T(r.COD_OBS) + T(r.TXT_COMPL));
    WriteRegistroC857(r);
  }
}

// Field list shared by C857 and C897. Neither needs a version test of its own, since both are
// written from C855 and C895, which return early below vlVersao116.
std::string TBloco_C::CamposC857(const TRegistroC857& r) const {
  return T(r.COD_AJ) + T(r.DESCR_COMPL_AJ) + T(r.COD_ITEM) + V(r.VL_BC_ICMS) + V(r.ALIQ_ICMS) + V(r.VL_ICMS) +
         V(r.VL_OUTROS);
}

// C857: adjustments of a coupon observation.
void TBloco_C::WriteRegistroC857(TRegistroC855& c855) {
  for (auto& r : c855.RegistroC857) AddLinha(Reg("C857") + CamposC857(r));
}

// C860: daily summary of the coupons of one SAT device.
void TBloco_C::WriteRegistroC860() {
  auto& lista = c001_->RegistroC860;
  for (auto& r : lista) {
    AddLinha(Reg("C860") + Z(r.COD_MOD, 2) + N(r.NR_SAT, "C860", "NR_SAT") + Dt(r.DT_DOC) +
             N(r.DOC_INI, "C860", "DOC_INI") + T(r.DOC_FIN));
    // The order of these calls is the order in the file: the items with their C880 lines, then the
    // totals, then the observations with their adjustments.
    WriteRegistroC870(r);
    WriteRegistroC890(r);
    WriteRegistroC895(r);
  }
  lista.Clear();
}

// C870: items of the summary, each followed by its C880.
void TBloco_C::WriteRegistroC870(TRegistroC860& c860) {
  for (auto& r : c860.RegistroC870) {
    AddLinha(Reg("C870") + T(r.COD_ITEM) + Dec(r.QTD, 5) + T(r.UNID) + N(r.CST_ICMS, "C870", "CST_ICMS") +
             N(r.CFOP, "C870", "CFOP"));
    WriteRegistroC880(r);
  }
}

// C880: ICMS-ST data of a summary item.
void TBloco_C::WriteRegistroC880(TRegistroC870& c870) { AddLinha(Reg("C880") + CamposC815(c870.RegistroC880)); }

// C890: analytic totals of the summary.
void TBloco_C::WriteRegistroC890(TRegistroC860& c860) {
  // Same fields as C850; unlike C590 and C790, these totals have no ST amounts and no VL_RED_BC.
  for (auto& r : c860.RegistroC890)
    AddLinha(Reg("C890") + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) +
             V(r.VL_ICMS) + T(r.COD_OBS));
}

// C895: observations of the summary (layout 017 on).
void TBloco_C::WriteRegistroC895(TRegistroC860& c860) {
  if (!VersaoDesde(vlVersao116)) return;
  for (auto& r : c860.RegistroC895) {
    AddLinha(Reg("C895") + T(r.COD_OBS) + T(r.TXT_COMPL));
    WriteRegistroC897(r);
  }
}

// C897: adjustments of a summary observation.
void TBloco_C::WriteRegistroC897(TRegistroC895& c895) {
  for (auto& r : c895.RegistroC897) AddLinha(Reg("C897") + CamposC857(r));
}

}  // namespace fiscal::sped::efdicms
