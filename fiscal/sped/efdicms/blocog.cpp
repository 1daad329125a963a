/*
 * Creates the record tree of the block, hangs new records on it and writes it out as lines. The
 * RegistroGxxxNew methods go down through the last record of the upper levels, so a caller
 * finishes one asset or document before starting the next. Writing goes depth first from G110,
 * each method adding the line of a record before it calls the writers of the children. The layout
 * version decides which records and fields appear.
 */
#include "blocog.h"

#include <array>

#include "fiscal/sped/efdicms/bloco0.h"
#include "fiscal/sped/efdicms/registros.h"

namespace fiscal::sped::efdicms {

using V_ = TOrviVersaoLeiauteSPEDFiscal;
using detail::Pai;

namespace {
// Has to agree with the order in which the writers run: G126 comes before G130 here and in
// WriteRegistroG125, although TRegistroG125 declares them the other way round.
constexpr std::array<std::string_view, 7> kOrdem = {"G001", "G110", "G125", "G126", "G130", "G140", "G990"};
}  // namespace

// During construction the virtual call resolves to this class's own CriaRegistros, so an override
// in a derived class would not run here.
TBloco_G::TBloco_G() : TBlocoEFD("G", platform::sys::EncodeDate(2011, 1, 1)) { CriaRegistros(); }

// Calling this again replaces the root and destroys all records filled so far, along with any
// reference a caller still holds.
void TBloco_G::CriaRegistros() { g001_ = std::make_unique<TRegistroG001>(); }
// Leaves g001_ null, so CriaRegistros has to run before any accessor is used again.
void TBloco_G::LiberaRegistros() { g001_.reset(); }
// The span points at an array of static duration and so stays valid after the call.
std::span<const std::string_view> TBloco_G::OrdemRegistros() const { return kOrdem; }

TRegistroG125& TBloco_G::RegistroG125New() { return Pai(g001_->RegistroG110, "G125", "G110").RegistroG125.New(); }
TRegistroG126& TBloco_G::RegistroG126New() {
  return Pai(g001_->RegistroG110.Last().RegistroG125, "G126", "G125").RegistroG126.New();
}
TRegistroG130& TBloco_G::RegistroG130New() {
  return Pai(g001_->RegistroG110.Last().RegistroG125, "G130", "G125").RegistroG130.New();
}
TRegistroG140& TBloco_G::RegistroG140New() {
  return Pai(g001_->RegistroG110.Last().RegistroG125.Last().RegistroG130, "G140", "G130").RegistroG140.New();
}

void TBloco_G::WriteRegistros() { WriteRegistroG110(); }

// G110: the period's CIAP summary. Layouts 001 and 002 define no G110 or G125: no line
// is written for them (and so none counted).
void TBloco_G::WriteRegistroG110() {
  bool leiaute = VersaoDesde(V_::vlVersao102);
  // The two flags give three cases. Before vlVersao102 there is no G110 line. From there until
  // vlVersao103 it has 11 fields after the code, and from vlVersao103 on it has 9, since MODO_CIAP
  // and SALDO_FN_ICMS drop out.
  bool antigo = !VersaoDesde(V_::vlVersao103);
  for (auto& r : g001_->RegistroG110) {
    if (leiaute) {
      TLinha linha = Reg("G110") + Dt(r.DT_INI) + Dt(r.DT_FIN);
      if (antigo) linha += T(r.MODO_CIAP);
      linha += V(r.SALDO_IN_ICMS);
      if (antigo) linha += V(r.SALDO_FN_ICMS);
      linha += V(r.SOM_PARC) + V(r.VL_TRIB_EXP) + V(r.VL_TOTAL) + Dec(r.IND_PER_SAI, 8) + V(r.ICMS_APROP) +
               V(r.SOM_ICMS_OC);
      AddLinha(std::move(linha));
    }
    WriteRegistroG125(r);
  }
}

// G125: movements of each asset.
void TBloco_G::WriteRegistroG125(TRegistroG110& g110) {
  bool leiaute = VersaoDesde(V_::vlVersao102);
  bool antigo = !VersaoDesde(V_::vlVersao103);
  for (auto& r : g110.RegistroG125) {
    if (leiaute) {
      TLinha linha = Reg("G125") + T(r.COD_IND_BEM) + Dt(r.DT_MOV) + T(TipoMovG125ToStr(r.TIPO_MOV)) +
                          V(r.VL_IMOB_ICMS_OP) + V(r.VL_IMOB_ICMS_ST) + V(r.VL_IMOB_ICMS_FRT) +
                          V(r.VL_IMOB_ICMS_DIF) + Zi(r.NUM_PARC, 3) + V(r.VL_PARC_PASS);
      // The appropriated instalment moves between records: older layouts take it from G125, while
      // from vlVersao103 on only the field of the same name in G126 is written.
      if (antigo) linha += V(r.VL_PARC_APROP);
      AddLinha(std::move(linha));
    }
    if (!antigo) WriteRegistroG126(r);
    WriteRegistroG130(r);
  }
}

// G126: other credits of the asset (layout 004 on).
void TBloco_G::WriteRegistroG126(TRegistroG125& g125) {
  for (auto& r : g125.RegistroG126)
    AddLinha(Reg("G126") + Dt(r.DT_INI) + Dt(r.DT_FIN) + Zi(r.NUM_PARC, 3) + V(r.VL_PARC_PASS) + V(r.VL_TRIB_OC) +
             V(r.VL_TOTAL) + Dec(r.IND_PER_SAI, 8) + V(r.VL_PARC_APROP));
}

// G130: the documents of a movement.
void TBloco_G::WriteRegistroG130(TRegistroG125& g125) {
  bool numDa = VersaoDesde(V_::vlVersao113);
  for (auto& r : g125.RegistroG130) {
    TLinha linha = Reg("G130") + I(Ord(r.IND_EMIT)) + T(r.COD_PART) + T(r.COD_MOD) + T(r.SERIE) +
                   N(r.NUM_DOC, "G130", "NUM_DOC") + N(r.CHV_NFE_CTE, "G130", "CHV_NFE_CTE") + Dt(r.DT_DOC);
    // A NUM_DA filled in under an earlier layout is left out without notice.
    if (numDa) linha += T(r.NUM_DA);
    AddLinha(std::move(linha));
    WriteRegistroG140(r);
  }
}

// G140: the items of a document; an item unknown to block 0 is reported, and written.
void TBloco_G::WriteRegistroG140(TRegistroG130& g130) {
  bool completo = VersaoDesde(V_::vlVersao113);
  for (auto& r : g130.RegistroG140) {
    // Without a block 0 attached the item code goes unchecked, and the line is written either way.
    if (Bloco_0)
      Check(LocalizaRegistro0200(Bloco_0->Registro0001().Registro0200, r.COD_ITEM),
            "(G-G140) ITENS: O código do item \"%s\" não existe no registro 0200!", {r.COD_ITEM});
    TLinha linha = Reg("G140") + Z(r.NUM_ITEM, 3) + T(r.COD_ITEM);
    // Before vlVersao113 a G140 line carries just the item number and code; from then on it has 8
    // fields after the register code.
    if (completo)
      linha += Dec(r.QTDE, 5) + T(r.UNID) + V(r.VL_ICMS_OP_APLICADO) + V(r.VL_ICMS_ST_APLICADO) +
               V(r.VL_ICMS_FRT_APLICADO) + V(r.VL_ICMS_DIF_APLICADO);
    AddLinha(std::move(linha));
  }
}

}  // namespace fiscal::sped::efdicms
