#include "blocopi.h"

#include <array>

#include "fiscal/sped/txtvalidators.h"

namespace fiscal::sped::efdcontrib {

namespace {
constexpr std::array<std::string_view, 6> kCodigosP = {"P010", "P100", "P110", "P199", "P200", "P210"};
constexpr std::array<std::string_view, 7> kCodigosI = {"I010", "I100", "I199", "I200", "I299", "I300", "I399"};
}  // namespace

// CriaRegistros runs here because a virtual call from the base constructor would not reach this
// class's override, and p001_ would still be null at the first access.
TBloco_P::TBloco_P() : TBlocoContrib("P") { CriaRegistros(); }

void TBloco_P::CriaRegistros() {
  p001_ = std::make_unique<TRegistroP001>();
  p990_ = {};
}

void TBloco_P::LiberaRegistros() { p001_.reset(); }

std::span<const std::string_view> TBloco_P::CodigosContados() const { return kCodigosP; }

void TBloco_P::WriteRegistroP001() {
  // Unlike block I, a second call writes nothing at all, so the lists must be complete before the
  // first one.
  if (aberturaEscrita_) return;
  aberturaEscrita_ = true;
  // Tested before p001_ is read, so neither IND_MOV nor the filled lists can affect the output of
  // such a period.
  if (Extinto()) {
    AddLinha(Reg("P001") + I(Ord(TOrviIndMov::imSemDados)));
    return;
  }
  AddLinha(Reg("P001") + I(Ord(p001_->IND_MOV)));
  if (p001_->IND_MOV != TOrviIndMov::imComDados) return;
  for (auto& e : p001_->RegistroP010) {
    Check(TXTValidaCNPJ(e.CNPJ), "(P-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.CNPJ});
    Numerico(e.CNPJ, "P010", "CNPJ", 0);
    AddLinha(Reg("P010") + Z(e.CNPJ, 14));
    for (auto& r : e.RegistroP100) {
      AddLinha(Reg("P100") + Dt(r.DT_INI) + Dt(r.DT_FIM) + V(r.VL_REC_TOT_EST) + T(r.COD_ATIV_ECON) +
               V(r.VL_REC_ATIV_ESTAB) + V(r.VL_EXC) + V(r.VL_BC_CONT) + Dec(r.ALIQ_CONT, 4) + V(r.VL_CONT_APU) +
               T(r.COD_CTA) + T(r.INFO_COMPL));
      for (auto& d : r.RegistroP110)
        AddLinha(Reg("P110") + T(d.NUM_CAMPO) + T(d.COD_DET) + V(d.DET_VALOR) + T(d.INF_COMPL));
      for (auto& d : r.RegistroP199) AddLinha(Reg("P199") + T(d.NUM_PROC) + T(d.IND_PROC));
    }
  }
  // P200 hangs from P001 and not from an establishment, so these lines follow the last P010 group.
  for (auto& r : p001_->RegistroP200) {
    AddLinha(Reg("P200") + T(r.PER_REF) + V(r.VL_TOT_CONT_APU) + V(r.VL_TOT_AJ_REDUC) + V(r.VL_TOT_AJ_ACRES) +
             V(r.VL_TOT_CONT_DEV) + T(r.COD_REC));
    for (auto& a : r.RegistroP210)
      AddLinha(Reg("P210") + T(a.IND_AJ) + V(a.VL_AJ) + T(a.COD_AJ) + T(a.NUM_DOC) + T(a.DESCR_AJ) + Dt(a.DT_REF));
  }
}

void TBloco_P::WriteRegistroP990() {
  // The added one is the P990 line itself: with only P001 written, 1 + 1 gives 2.
  p990_.QTD_LIN_P = LinhasEscritas() + 1;
  AddLinha(Reg("P990") + I(p990_.QTD_LIN_P));
}

TBloco_I::TBloco_I() : TBlocoContrib("I") { CriaRegistros(); }

void TBloco_I::CriaRegistros() {
  i001_ = std::make_unique<TRegistroI001>();
  i990_ = {};
}

void TBloco_I::LiberaRegistros() { i001_.reset(); }

std::span<const std::string_view> TBloco_I::CodigosContados() const { return kCodigosI; }

template <class L>
void TBloco_I::WriteProcessos(std::string_view reg, const L& lista) {
  for (auto& p : lista) {
    // The conversion gives an empty string for its last member and for ordinals outside its table;
    // a single space then takes its place, so Z never receives an empty text.
    std::string proc = ContribOrigemProcessoToStr(p.IND_PROC);
    AddLinha(Reg(reg) + T(p.NUM_PROC) + Z(proc.empty() ? std::string(" ") : proc, 1));
  }
}

void TBloco_I::WriteRegistroI001() {
  if (!aberturaEscrita_) {
    AddLinha(Reg("I001") + I(Ord(i001_->IND_MOV)));
    aberturaEscrita_ = true;
  }
  if (i001_->IND_MOV != TOrviIndMov::imComDados) return;
  auto& lista = i001_->RegistroI010;
  const std::size_t n = lista.Count();
  // The I010 lines already written are the resume point: with 5 establishments listed and 3
  // written, the loop starts at index 3. This works only while new establishments are appended at
  // the end and none is removed between passes.
  const std::size_t w = static_cast<std::size_t>(RegistroI010Count());
  if (w < n) {
    for (std::size_t i = w; i < n; ++i) {
      const TRegistroI010& r = lista[i];
      Check(TXTValidaCNPJ(r.CNPJ), "(I-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
      Numerico(r.CNPJ, "I010", "CNPJ", 0);
      AddLinha(Reg("I010") + Z(r.CNPJ, 14) + Zi(r.IND_ATIV, 2) + T(r.INFO_COMPL));
      WriteRegistroI100(r);
    }
  } else if (w > 0) {
    WriteRegistroI100(lista[w - 1]);
  }
}

void TBloco_I::WriteRegistroI100(const TRegistroI010& i010) {
  for (auto& r : i010.RegistroI100) {
    AddLinha(Reg("I100") + V(r.VL_REC) + T(ContribCstPisCofinsToStr(r.CST_PIS_COFINS)) + V(r.VL_TOT_DED_GER) +
             V(r.VL_TOT_DED_ESP) + V(r.VL_BC_PIS) + V(r.ALIQ_PIS) + V(r.VL_PIS) + V(r.VL_BC_COFINS) +
             V(r.ALIQ_COFINS) + V(r.VL_COFINS) + T(r.INFO_COMPL));
    WriteProcessos("I199", r.RegistroI199);
    for (auto& d : r.RegistroI200) {
      AddLinha(Reg("I200") + Z(d.NUM_CAMPO, 2) + Z(d.COD_DET, 5) + V(d.DET_VALOR) + T(d.COD_CTA) + T(d.INFO_COMPL));
      WriteProcessos("I299", d.RegistroI299);
      for (auto& c : d.RegistroI300) {
        AddLinha(Reg("I300") + T(c.COD_COMP) + V(c.DET_VALOR) + T(c.COD_CTA) + T(c.INFO_COMPL));
        WriteProcessos("I399", c.RegistroI399);
      }
    }
  }
}

void TBloco_I::WriteRegistroI990() {
  i990_.QTD_LIN_I = LinhasEscritas() + 1;
  AddLinha(Reg("I990") + I(i990_.QTD_LIN_I));
}

}  // namespace fiscal::sped::efdcontrib
