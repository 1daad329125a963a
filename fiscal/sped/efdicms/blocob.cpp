#include "blocob.h"

#include <array>

namespace fiscal::sped::efdicms {

namespace {
constexpr std::array<std::string_view, 13> kOrdem = {"B001", "B020", "B025", "B030", "B035", "B350", "B420",
                                                     "B440", "B460", "B470", "B500", "B510", "B990"};
}  // namespace

TBloco_B::TBloco_B() : TBlocoEFD("B", platform::sys::EncodeDate(2019, 1, 1)) { CriaRegistros(); }

void TBloco_B::CriaRegistros() { b001_ = std::make_unique<TRegistroB001>(); }
void TBloco_B::LiberaRegistros() { b001_.reset(); }
std::span<const std::string_view> TBloco_B::OrdemRegistros() const { return kOrdem; }

void TBloco_B::WriteAbertura() {
  if (UF() != "DF") b001_->IND_MOV = TOrviIndMov::imSemDados;
  TBlocoEFD::WriteAbertura();
}

void TBloco_B::WriteRegistros() {
  WriteRegistroB020();
  WriteRegistroB030();
  WriteRegistroB350();
  WriteRegistroB420();
  WriteRegistroB440();
  WriteRegistroB460();
  WriteRegistroB470();
  WriteRegistroB500();
}

// B025 and B035: the parts of a document per service.
void TBloco_B::WriteParcelas(std::string_view reg, const RegistroList<TRegistroB025>& lista) {
  for (auto& r : lista)
    AddLinha(Reg(reg) + V(r.VL_CONT_P) + V(r.VL_BC_ISS_P) + V(r.ALIQ_ISS) + V(r.VL_ISS_P) + V(r.VL_ISNT_ISS_P) +
             T(r.COD_SERV));
}

// B020: service documents; the list is freed once written.
void TBloco_B::WriteRegistroB020() {
  for (auto& r : b001_->RegistroB020) {
    AddLinha(Reg("B020") + I(Ord(r.IND_OPER)) + I(Ord(r.IND_EMIT)) + T(r.COD_PART) + T(r.COD_MOD) +
             T(CodSitToStr(r.COD_SIT)) + T(r.SER) + N(r.NUM_DOC, "B020", "NUM_DOC") + N(r.CHV_NFE, "B020", "CHV_NFE") +
             Dt(r.DT_DOC) + T(r.COD_MUN_SERV) + V(r.VL_CONT) + V(r.VL_MAT_TERC) + V(r.VL_SUB) + V(r.VL_ISNT_ISS) +
             V(r.VL_DED_BC) + V(r.VL_BC_ISS) + V(r.VL_BC_ISS_RT) + V(r.VL_ISS_RT) + V(r.VL_ISS) + T(r.COD_INF_OBS));
    WriteParcelas("B025", r.RegistroB025);
  }
  b001_->RegistroB020.Clear();
}

// B030: summary of simplified service notes; the list is freed once written.
// QTD_CANC, like B350's QTD_OCOR and B500's QTD_PROF, is a count: the official layout
// gives it no decimals.
void TBloco_B::WriteRegistroB030() {
  for (auto& r : b001_->RegistroB030) {
    AddLinha(Reg("B030") + T(r.COD_MOD) + T(r.SER) + N(r.NUM_DOC_INI, "B030", "NUM_DOC_INI") +
             N(r.NUM_DOC_FIN, "B030", "NUM_DOC_FIN") + Dt(r.DT_DOC) + Dec(r.QTD_CANC, 0) + VN(r.VL_CONT) +
             VN(r.VL_ISNT_ISS) + VN(r.VL_BC_ISS) + VN(r.VL_ISS) + T(r.COD_INF_OBS));
    WriteParcelas("B035", r.RegistroB035);
  }
  b001_->RegistroB030.Clear();
}

// B350: services of financial institutions.
void TBloco_B::WriteRegistroB350() {
  for (auto& r : b001_->RegistroB350)
    AddLinha(Reg("B350") + T(r.COD_CTD) + T(r.CTA_ISS) + Z(r.CTA_COSIF, 8) + Dec(r.QTD_OCOR, 0) + Z(r.COD_SERV, 4) +
             V(r.VL_CONT) + V(r.VL_BC_ISS) + V(r.ALIQ_ISS) + V(r.VL_ISS) + T(r.COD_INF_OBS));
}

// B420: totals per service and rate.
void TBloco_B::WriteRegistroB420() {
  for (auto& r : b001_->RegistroB420)
    AddLinha(Reg("B420") + V(r.VL_CONT) + V(r.VL_BC_ISS) + V(r.ALIQ_ISS) + V(r.VL_ISNT_ISS) + V(r.VL_ISS) +
             T(r.COD_SERV));
}

// B440: tax withheld per participant.
void TBloco_B::WriteRegistroB440() {
  for (auto& r : b001_->RegistroB440)
    AddLinha(Reg("B440") + T(IndOperToStr(r.IND_OPER)) + T(r.COD_PART) + V(r.VL_CONT_RT) + V(r.VL_BC_ISS_RT) +
             V(r.VL_ISS_RT));
}

// B460: deductions.
void TBloco_B::WriteRegistroB460() {
  for (auto& r : b001_->RegistroB460)
    AddLinha(Reg("B460") + T(IndDedToStr(r.IND_DED)) + V(r.VL_DED) + T(r.NUM_PROC) + T(IndProcToStr(r.IND_PROC)) +
             T(r.PROC) + T(r.COD_INF_OBS) + T(IndObrToStr(r.IND_OBR)));
}

// B470: the assessment of the period.
void TBloco_B::WriteRegistroB470() {
  for (auto& r : b001_->RegistroB470)
    AddLinha(Reg("B470") + V(r.VL_CONT) + V(r.VL_MAT_TERC) + V(r.VL_MAT_PROP) + V(r.VL_SUB) + V(r.VL_ISNT) +
             V(r.VL_DED_BC) + V(r.VL_BC_ISS) + V(r.VL_BC_ISS_RT) + V(r.VL_ISS) + V(r.VL_ISS_RT) + V(r.VL_DED) +
             V(r.VL_ISS_REC) + V(r.VL_ISS_ST) + V(r.VL_ISS_REC_UNI));
}

// B500 with B510: professional societies and their members.
void TBloco_B::WriteRegistroB500() {
  for (auto& r : b001_->RegistroB500) {
    AddLinha(Reg("B500") + V(r.VL_REC) + Dec(r.QTD_PROF, 0) + V(r.VL_OR));
    for (auto& p : r.RegistroB510)
      AddLinha(Reg("B510") + T(p.IND_PROF) + T(p.IND_ESC) + T(p.IND_SOC) + N(p.CPF, "B510", "CPF") + T(p.NOME));
  }
}

}  // namespace fiscal::sped::efdicms
