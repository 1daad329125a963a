// Block D: electronic communication bills (D700 to D761), from layout 017 on.
#include "fiscal/sped/efdicms/blocod.h"

namespace fiscal::sped::efdicms {

using V_ = TOrviVersaoLeiauteSPEDFiscal;

// D700: electronic communication bill (model 62); the list is freed once written.
void TBloco_D::WriteRegistroD700() {
  // On an earlier layout the method leaves before lista.Clear(), so the records are neither
  // written nor freed here.
  if (!VersaoDesde(V_::vlVersao116)) return;
  bool leiaute019 = VersaoDesde(V_::vlVersao118);
  auto& lista = d001_->RegistroD700;
  for (auto& r : lista) {
    std::string sit = CodSitToStr(r.COD_SIT);
    Check(r.COD_MOD == "62", "Registro D700: O código do modelo \"%s\" não está na lista de valores válidos \"%s\"!",
          {r.COD_MOD, "[62]"});
    // Compares the converted text and not the enum, so the very string that is checked is the one
    // written in the line.
    Check(sit == "00" || sit == "08",
          "Registro D700: O código da situação do documento fiscal \"%s\" não está na lista de valores válidos \"%s\"!",
          {sit, "[00, 08]"});
    // Converted once so that both forms below start from the same text: from vlVersao118 on they
    // go through Z with width 1, before that through T.
    std::string fin = FinFaturaToStr(r.FIN_DOCe), tip = TipFatToStr(r.TIP_FAT);
    TLinha linha = Reg("D700") + T(IndOperToStr(r.IND_OPER)) + T(IndEmitToStr(r.IND_EMIT)) + T(r.COD_PART) +
                   Z(r.COD_MOD, 2) + T(sit) + N(r.SER, "D700", "SER") + Z(r.NUM_DOC, 9) + Dt(r.DT_DOC) + Dt(r.DT_E_S) +
                   V(r.VL_DOC) + V(r.VL_DESC) + V(r.VL_SERV) + V(r.VL_SERV_NT) + V(r.VL_TERC) + V(r.VL_DA) +
                   V(r.VL_BC_ICMS) + V(r.VL_ICMS) + T(r.COD_INF) + VN(r.VL_PIS) + VN(r.VL_COFINS) + T(r.CHV_DOCe) +
                   (leiaute019 ? Z(fin, 1) + Z(tip, 1) : T(fin) + T(tip)) +
                   N(r.COD_MOD_DOC_REF, "D700", "COD_MOD_DOC_REF") + N(r.CHV_DOCe_REF, "D700", "CHV_DOCe_REF") +
                   T(r.HASH_DOC_REF) + T(r.SER_DOC_REF) + N(r.NUM_DOC_REF, "D700", "NUM_DOC_REF") +
                   N(r.MES_DOC_REF, "D700", "MES_DOC_REF") + N(r.COD_MUN_DEST, "D700", "COD_MUN_DEST");
    // On an earlier layout the line ends at COD_MUN_DEST, with no blank field for DED.
    if (leiaute019) linha += VN(r.DED);
    AddLinha(std::move(linha));
    WriteRegistroD730(r);
    WriteRegistroD735(r);
  }
  lista.Clear();
}

// D730, D760 with their FCP lines D731, D761: analytic totals.
void TBloco_D::WriteAnaliticoFCP(std::string_view reg, std::string_view regFcp,
                                 const RegistroList<TRegistroD730>& lista) {
  // The FCP lines are written inside the loop to stay with their total: a D730 with two D731
  // records gives D730, D731, D731.
  for (auto& r : lista) {
    AddLinha(Reg(reg) + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + Aliq(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) +
             V(r.VL_ICMS) + V(r.VL_RED_BC) + T(r.COD_OBS));
    for (auto& f : r.RegistroD731) AddLinha(Reg(regFcp) + V(f.VL_FCP_OP));
  }
}

void TBloco_D::WriteRegistroD730(TRegistroD700& d700) { WriteAnaliticoFCP("D730", "D731", d700.RegistroD730); }

// D735 with D737: observations and adjustments.
void TBloco_D::WriteRegistroD735(TRegistroD700& d700) {
  for (auto& r : d700.RegistroD735) {
    AddLinha(Reg("D735") + T(r.COD_OBS) + T(r.TXT_COMPL));
    // Uses the field list of D197, so an adjustment has the same fields under either register.
    for (auto& a : r.RegistroD737) AddLinha(Reg("D737") + CamposAjusteD(a));
  }
}

// D750: consolidated electronic bills; the list is freed once written.
void TBloco_D::WriteRegistroD750() {
  // Same limit as D700; below it this list also stays as it was.
  if (!VersaoDesde(V_::vlVersao116)) return;
  bool leiaute019 = VersaoDesde(V_::vlVersao118);
  auto& lista = d001_->RegistroD750;
  for (auto& r : lista) {
    // QTD_CONS is a count without decimals in the official layout.
    TLinha linha = Reg("D750") + Z(r.COD_MOD, 2) + N(r.SER, "D750", "SER") + Dt(r.DT_DOC) + Dec(r.QTD_CONS, 0) +
                   T(IndPrepagoToStr(r.IND_PREPAGO)) + V(r.VL_DOC) + V(r.VL_SERV) + V(r.VL_SERV_NT) + V(r.VL_TERC) +
                   V(r.VL_DESC) + V(r.VL_DA) + V(r.VL_BC_ICMS) + V(r.VL_ICMS);
    // The conditional is evaluated before the append, so exactly one group is added. From
    // vlVersao118 on that is three fields through VN; before it, two through V, and the line ends
    // at VL_COFINS.
    linha += leiaute019 ? VN(r.VL_PIS) + VN(r.VL_COFINS) + VN(r.DED) : V(r.VL_PIS) + V(r.VL_COFINS);
    AddLinha(std::move(linha));
    // The same helper as for D730, called with the names of this branch, so a change to the
    // analytic fields reaches both.
    WriteAnaliticoFCP("D760", "D761", r.RegistroD760);
  }
  lista.Clear();
}

}  // namespace fiscal::sped::efdicms
