// Block 1, registers 1500 to 1980.
#include <array>

#include "fiscal/sped/efdicms/bloco1.h"

namespace fiscal::sped::efdicms {

namespace {

// Pads to at least two digits: 7 gives "07" and 12 gives "12". Callers hand in enum ordinals, so n
// is taken to be zero or more; nothing is cut off, and 100 would come out with three digits.
std::string DoisDigitos(int n) {
  std::string out = n < 10 ? "0" : "";
  return out += std::to_string(n);
}

// gtNenhum becomes an empty field, not "00". Any other value is written as its two-digit ordinal,
// so the declaration order of TOrviGrupoTensao decides the codes: ordinal 3 gives "03".
std::string GrupoTensao(TOrviGrupoTensao g) {
  if (g == TOrviGrupoTensao::gtNenhum) return {};
  return DoisDigitos(Ord(g));
}

// Only the two-phase and three-phase values are tested; whatever else comes in, tlNenhum included,
// ends as 1.
int TpLigacao(TOrviTpLigacao t) {
  return t == TOrviTpLigacao::tlBifasico ? 2 : t == TOrviTpLigacao::tlTrifasico ? 3 : 1;
}

// Compares characters instead of converting, so a long number cannot overflow and leading zeros do
// no harm. Empty text, a sign, a dot or an inner blank makes it false.
bool SoDigitos(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// Blanks around the value are trimmed for the test alone, so " 123 " passes while "12A" or a blank
// field fails. The %s of the message gets the value as it was supplied.
void TBloco_1::CheckNumeracao(const std::string& valor, std::string_view msg) {
  Check(SoDigitos(Trim(valor)), msg, {valor});
}

// 1500: electric energy bills (outgoing, by the distributor).
void TBloco_1::WriteRegistro1500() {
  for (auto& r : r1001_->Registro1500) {
    // The class codes count from 01 but the ordinals from 0, hence the + 1: ccComercial (0) gives
    // "01" and ccServicoPublico (7) gives "08". Fields are told apart by position alone, so a new
    // one must go in at its place in the layout.
    AddLinha(Reg("1500") + T(r.IND_OPER) + T(r.IND_EMIT) + T(r.COD_PART) + T(r.COD_MOD) + T(CodSitToStr(r.COD_SIT)) +
             T(r.SER) + N(r.SUB, "1500", "SUB") + T(DoisDigitos(Ord(r.COD_CONS) + 1)) +
             N(r.NUM_DOC, "1500", "NUM_DOC") + Dt(r.DT_DOC) + Dt(r.DT_E_S) + V(r.VL_DOC) + V(r.VL_DESC) + V(r.VL_FORN) +
             V(r.VL_SERV_NT) + V(r.VL_TERC) + V(r.VL_DA) + V(r.VL_BC_ICMS) + V(r.VL_ICMS) + V(r.VL_BC_ICMS_ST) +
             V(r.VL_ICMS_ST) + T(r.COD_INF) + V(r.VL_PIS) + V(r.VL_COFINS) + I(TpLigacao(r.TP_LIGACAO)) +
             T(GrupoTensao(r.COD_GRUPO_TENSAO)));
    // The items go out before the next bill, because a 1510 line belongs to the nearest 1500 line
    // above it.
    WriteRegistro1510(r);
  }
}

// 1510: items of the energy bill.
void TBloco_1::WriteRegistro1510(TRegistro1500& r1500) {
  // IND_REC is written as its bare ordinal, so reordering TOrviIndRec would change the file.
  for (auto& r : r1500.Registro1510)
    AddLinha(Reg("1510") + N(r.NUM_ITEM, "1510", "NUM_ITEM") + T(r.COD_ITEM) + N(r.COD_CLASS, "1510", "COD_CLASS") +
             Dec(r.QTD, 3) + T(r.UNID) + V(r.VL_ITEM) + V(r.VL_DESC) + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) +
             V(r.VL_BC_ICMS) + V(r.ALIQ_ICMS) + V(r.VL_ICMS) + V(r.VL_BC_ICMS_ST) + V(r.ALIQ_ST) + V(r.VL_ICMS_ST) +
             I(Ord(r.IND_REC)) + T(r.COD_PART) + V(r.VL_PIS) + V(r.VL_COFINS) + T(r.COD_CTA));
}

// 1600: card receipts per administrator.
void TBloco_1::WriteRegistro1600() {
  // An empty list leaves the register out of the file altogether; no line of zeros takes its
  // place.
  for (auto& r : r1001_->Registro1600) AddLinha(Reg("1600") + T(r.COD_PART) + V(r.TOT_CREDITO) + V(r.TOT_DEBITO));
}

// 1601: receipts through payment intermediaries.
void TBloco_1::WriteRegistro1601() {
  for (auto& r : r1001_->Registro1601)
    AddLinha(Reg("1601") + T(r.COD_PART_IP) + T(r.COD_PART_IT) + V(r.TOT_VS) + V(r.TOT_ISS) + V(r.TOT_OUTROS));
}

// 1700: fiscal-document forms used.
void TBloco_1::WriteRegistro1700() {
  for (auto& r : r1001_->Registro1700) {
    // The three numbers are tested before the line is built. An empty one is reported as well,
    // since SoDigitos turns down empty text.
    CheckNumeracao(r.NUM_DOC_INI, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Inicial");
    CheckNumeracao(r.NUM_DOC_FIN, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Final");
    CheckNumeracao(r.NUM_AUT, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Número Autorização");
    // COD_DISP takes the ordinal with no offset, unlike COD_CONS in 1500: cdaFormSeguranca gives
    // "00" and cdaJogosSoltos gives "05".
    AddLinha(Reg("1700") + T(DoisDigitos(Ord(r.COD_DISP))) + Z(r.COD_MOD, 2) + Z(r.SER, 4) + Z(r.SUB, 3) +
             Z(r.NUM_DOC_INI, 12) + Z(r.NUM_DOC_FIN, 12) + Z(r.NUM_AUT, 60));
    WriteRegistro1710(r);
  }
}

// 1710: cancelled forms.
void TBloco_1::WriteRegistro1710(TRegistro1700& r1700) {
  for (auto& r : r1700.Registro1710) {
    // The test covers digits only; keeping the cancelled range within the range of its 1700 is up
    // to the caller.
    CheckNumeracao(r.NUM_DOC_INI,
                   "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Inicial");
    CheckNumeracao(r.NUM_DOC_FIN,
                   "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Final");
    AddLinha(Reg("1710") + Z(r.NUM_DOC_INI, 12) + Z(r.NUM_DOC_FIN, 12));
  }
}

// 1800: air transport apportionment.
void TBloco_1::WriteRegistro1800() {
  for (auto& r : r1001_->Registro1800)
    AddLinha(Reg("1800") + VN(r.VL_CARGA) + VN(r.VL_PASS) + VN(r.VL_FAT) + DecN(r.IND_RAT, 6) +
             VN(r.VL_ICMS_ANT) + VN(r.VL_BC_ICMS) + VN(r.VL_ICMS_APUR) + VN(r.VL_BC_ICMS_APUR) + VN(r.VL_DIF));
}

// 1900 with 1910: other ICMS assessments and their periods.
void TBloco_1::WriteRegistro1900() {
  for (auto& r : r1001_->Registro1900) {
    AddLinha(Reg("1900") + Z(r.IND_APUR_ICMS, 1) + T(r.DESCR_COMPL_OUT_APUR));
    // One 1900 may hold several periods. Each is written to its full depth, 1910 and then its 1920
    // tree, before the next one starts.
    for (auto& p : r.Registro1910) {
      AddLinha(Reg("1910") + Dt(p.DT_INI) + Dt(p.DT_FIN));
      WriteRegistro1920(p);
    }
  }
}

// 1920 with 1921, 1925 and 1926: the assessment of one period.
void TBloco_1::WriteRegistro1920(TRegistro1910& r1910) {
  for (auto& r : r1910.Registro1920) {
    // The balances are written as supplied; nothing here adds up the debits and credits or
    // compares them with the 1921 lines.
    AddLinha(Reg("1920") + V(r.VL_TOT_TRANSF_DEBITOS_OA) + V(r.VL_TOT_AJ_DEBITOS_OA) + V(r.VL_ESTORNOS_CRED_OA) +
             V(r.VL_TOT_TRANSF_CREDITOS_OA) + V(r.VL_TOT_AJ_CREDITOS_OA) + V(r.VL_ESTORNOS_DEB_OA) +
             V(r.VL_SLD_CREDOR_ANT_OA) + V(r.VL_SLD_APURADO_OA) + V(r.VL_TOT_DED) + V(r.VL_ICMS_RECOLHER_OA) +
             V(r.VL_SLD_CREDOR_TRANSP_OA) + V(r.DEB_ESP_OA));
    // The adjustments, with their own children, come ahead of 1925 and 1926 to keep the registers
    // in ascending order below their 1920.
    WriteRegistro1921(r);
    for (auto& i : r.Registro1925)
      AddLinha(Reg("1925") + T(i.COD_INF_ADIC) + V(i.VL_INF_ADIC) + T(i.DESCR_COMPL_AJ));
    for (auto& o : r.Registro1926)
      AddLinha(Reg("1926") + T(o.COD_OR) + V(o.VL_OR) + Dt(o.DT_VCTO) + T(o.COD_REC) + T(o.NUM_PROC) + T(o.IND_PROC) +
               T(o.PROC) + T(o.TXT_COMPL) + N(o.MES_REF, "1926", "MES_REF"));
  }
}

// 1921 with 1922 (processes) and 1923 (documents): adjustments of the assessment.
void TBloco_1::WriteRegistro1921(TRegistro1920& r1920) {
  for (auto& r : r1920.Registro1921) {
    AddLinha(Reg("1921") + T(r.COD_AJ_APUR) + T(r.DESCR_COMPL_AJ) + V(r.VL_AJ_APUR));
    // Processes and documents both hang from the 1921 line just written, so both loops must end
    // before the next adjustment. Either list may be empty.
    for (auto& p : r.Registro1922)
      AddLinha(Reg("1922") + T(p.NUM_DA) + T(p.NUM_PROC) + T(p.IND_PROC) + T(p.PROC) + T(p.TXT_COMPL));
    for (auto& d : r.Registro1923)
      AddLinha(Reg("1923") + T(d.COD_PART) + T(d.COD_MOD) + T(d.SER) + N(d.SUB, "1923", "SUB") +
               N(d.NUM_DOC, "1923", "NUM_DOC") + Dt(d.DT_DOC) + T(d.COD_ITEM) + V(d.VL_AJ_ITEM) +
               N(d.CHV_DOCe, "1923", "CHV_DOCe"));
  }
}

// 1960: Pernambuco appendix, GIAF 1.
void TBloco_1::WriteRegistro1960() {
  for (auto& r : r1001_->Registro1960)
    AddLinha(Reg("1960") + N(r.IND_AP, "1960", "IND_AP") + V(r.G1_01) + V(r.G1_02) + V(r.G1_03) + V(r.G1_04) +
             V(r.G1_05) + V(r.G1_06) + V(r.G1_07) + V(r.G1_08) + V(r.G1_09) + V(r.G1_10) + V(r.G1_11));
}

// 1970 with 1975: Pernambuco appendix, GIAF 3.
void TBloco_1::WriteRegistro1970() {
  for (auto& r : r1001_->Registro1970) {
    // G3_T stands between G3_07 and G3_08, as it does in the struct; sorting the fields by name
    // would shift the values after it.
    AddLinha(Reg("1970") + N(r.IND_AP, "1970", "IND_AP") + V(r.G3_01) + V(r.G3_02) + V(r.G3_03) + V(r.G3_04) +
             V(r.G3_05) + V(r.G3_06) + V(r.G3_07) + V(r.G3_T) + V(r.G3_08) + V(r.G3_09));
    for (auto& a : r.Registro1975)
      AddLinha(Reg("1975") + V(a.ALIQ_IMP_BASE) + V(a.G3_10) + V(a.G3_11) + V(a.G3_12));
  }
}

// 1980: Pernambuco appendix, GIAF 4.
void TBloco_1::WriteRegistro1980() {
  // The line carries no field names, so a swapped pair of amounts would still look well formed;
  // keep G4_01 to G4_12 in rising order after IND_AP.
  for (auto& r : r1001_->Registro1980)
    AddLinha(Reg("1980") + N(r.IND_AP, "1980", "IND_AP") + V(r.G4_01) + V(r.G4_02) + V(r.G4_03) + V(r.G4_04) +
             V(r.G4_05) + V(r.G4_06) + V(r.G4_07) + V(r.G4_08) + V(r.G4_09) + V(r.G4_10) + V(r.G4_11) + V(r.G4_12));
}

}  // namespace fiscal::sped::efdicms
