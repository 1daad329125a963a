/*
 * Builds the inventory tree and writes it depth first: each H005, then its H010 items, each
 * followed by its own H020 and H030 lines. New items go under an existing H005 and their details
 * under an item of the last H005, so callers add records in that nesting. Layout version and
 * period decide which optional fields and records are written.
 */
#include "blocoh.h"

#include <array>

#include "fiscal/sped/efdicms/registros.h"

namespace fiscal::sped::efdicms {

using V_ = TOrviVersaoLeiauteSPEDFiscal;

namespace {
constexpr std::array<std::string_view, 6> kOrdem = {"H001", "H005", "H010", "H020", "H030", "H990"};
}  // namespace

// Linear search with an exact comparison: "a1" does not match "A1", and an empty list gives false.
bool LocalizaRegistroH010(const RegistroList<TRegistroH010>& lista, std::string_view codItem) {
  for (auto& r : lista)
    if (r.COD_ITEM == codItem) return true;
  return false;
}

TBloco_H::TBloco_H() : TBlocoEFD("H") { CriaRegistros(); }

void TBloco_H::CriaRegistros() { h001_ = std::make_unique<TRegistroH001>(); }
void TBloco_H::LiberaRegistros() { h001_.reset(); }
std::span<const std::string_view> TBloco_H::OrdemRegistros() const { return kOrdem; }

TRegistroH010& TBloco_H::RegistroH010New() {
  return detail::Pai(h001_->RegistroH005, "H010", "H005").RegistroH010.New();
}
// Shared by the three New methods below. It is const yet returns a modifiable item, because the
// constness of the block does not extend to what h001_ points at.
TRegistroH010& TBloco_H::UltimoH010(std::string_view filho) const {
  return detail::Pai(h001_->RegistroH005.Last().RegistroH010, filho, "H010");
}
TRegistroH011& TBloco_H::RegistroH011New() { return UltimoH010("H011").RegistroH011.New(); }
TRegistroH020& TBloco_H::RegistroH020New() { return UltimoH010("H020").RegistroH020.New(); }
TRegistroH030& TBloco_H::RegistroH030New() { return UltimoH010("H030").RegistroH030.New(); }

void TBloco_H::WriteRegistros() { WriteRegistroH005(); }

// H005: one inventory; the reason code by layout, profile and period end.
void TBloco_H::WriteRegistroH005() {
  for (auto& r : h001_->RegistroH005) {
    TLinha linha = Reg("H005") + Dt(r.DT_INV) + V(r.VL_INV);
    // Older layouts take no reason from the record: profile D gets a fixed code and other profiles
    // get no field at all.
    if (!VersaoDesde(V_::vlVersao104)) {
      if (Perfil() == TOrviIndPerfil::pfPerfilD) linha += T("05");
    } else if (DT_FIN >= platform::sys::EncodeDate(2012, 7, 1)) {
      // The code is the ordinal plus one with a leading zero, so ordinal 0 gives "01" and 5 gives
      // "06". Any value outside 0 to 5 falls back to "01".
      int n = Ord(r.MOT_INV);
      linha += T(n >= 0 && n <= 5 ? "0" + std::to_string(n + 1) : "01");
    }
    AddLinha(std::move(linha));
    WriteRegistroH010(r);
  }
}

// H010: one item of the inventory; VL_ITEM_IR from 2015 on.
void TBloco_H::WriteRegistroH010(TRegistroH005& h005) {
  for (auto& r : h005.RegistroH010) {
    TLinha linha = Reg("H010") + T(r.COD_ITEM) + T(r.UNID) + Dec(r.QTD, 3) + Dec(r.VL_UNIT, 6) + V(r.VL_ITEM) +
                        I(Ord(r.IND_PROP)) + T(r.COD_PART) + T(r.TXT_COMPL) + T(r.COD_CTA);
    if (PeriodoDesde(2015, 1, 1)) linha += V(r.VL_ITEM_IR);
    AddLinha(std::move(linha));
    WriteRegistroH020(r);
    WriteRegistroH030(r);
  }
}

// H020: ICMS information of the item (layout 005 on, from 2012-07).
void TBloco_H::WriteRegistroH020(TRegistroH010& h010) {
  // Both conditions must hold: under a newer layout, a period before July 2012 still drops the
  // H020 records that were filled.
  if (!VersaoDesde(V_::vlVersao104) || !PeriodoDesde(2012, 7, 1)) return;
  for (auto& r : h010.RegistroH020)
    AddLinha(Reg("H020") + N(r.CST_ICMS, "H020", "CST_ICMS") + V(r.BC_ICMS) + V(r.VL_ICMS));
}

// H030: ICMS amounts to refund or complement (layout 005 on, from 2012-07).
void TBloco_H::WriteRegistroH030(TRegistroH010& h010) {
  if (!VersaoDesde(V_::vlVersao104) || !PeriodoDesde(2012, 7, 1)) return;
  for (auto& r : h010.RegistroH030)
    AddLinha(Reg("H030") + Dec(r.VL_ICMS_OP, 6) + Dec(r.VL_BC_ICMS_ST, 6) + Dec(r.VL_ICMS_ST, 6) + Dec(r.VL_FCP, 6));
}

}  // namespace fiscal::sped::efdicms
