/*
 * Turns the in-memory tree of block D into text lines, parent before children, so that a detail
 * line belongs to the nearest parent line above it. WriteRegistroD001 writes the opening line and,
 * if the block is marked as having data, walks the establishments. WriteRegistroD010 then writes
 * the documents of one establishment in register order, with the process lines last under each
 * document. A model code is checked before the line that carries it is added. WriteRegistroD990
 * has to run last, because its total comes from the lines already written.
 */
#include "blocod.h"

#include <array>

#include "fiscal/sped/txtvalidators.h"

namespace fiscal::sped::efdcontrib {

namespace {

// Holds every code written here except D001 and D990. A new register needs its code in this list
// and a larger size: too many codes do not compile, while a size raised without a code leaves an
// empty entry at the end.
constexpr std::array<std::string_view, 21> kCodigos = {
    "D010", "D100", "D101", "D105", "D111", "D200", "D201", "D205", "D209", "D300", "D309",
    "D350", "D359", "D500", "D501", "D505", "D509", "D600", "D601", "D605", "D609"};

std::string Pis(TOrviCstPis v) { return ContribCstPisToStr(v); }
std::string Cofins(TOrviCstCofins v) { return ContribCstCofinsToStr(v); }

// Four situations count as cancelled. D100 uses the result to pick the format of its amounts, D200
// to blank the situation field.
bool Cancelado(TOrviCodSit s) {
  return s == TOrviCodSit::sdfCancelado || s == TOrviCodSit::sdfExtCancelado || s == TOrviCodSit::sdfDenegado ||
         s == TOrviCodSit::sdfInutilizado;
}

// Apart from nfcOutras, which is written as 9 whatever its position, the ordinal itself goes into
// the file, so reordering the enumeration would change the output.
std::string NatFrt(TOrviNaturezaFrtContratado v) {
  return v == TOrviNaturezaFrtContratado::nfcOutras ? "9" : std::to_string(Ord(v));
}

// Freight payer codes of the layouts before July 2012.
std::string FreteAntigo(TOrviIndFrt v) {
  // Each code is spelt out, so the result does not depend on the enumeration's order. A value
  // without a case gives an empty field.
  switch (v) {
    case TOrviIndFrt::tfPorContaEmitente: return "1";
    case TOrviIndFrt::tfPorContaDestinatario: return "2";
    case TOrviIndFrt::tfPorContaTerceiros: return "0";
    case TOrviIndFrt::tfSemCobrancaFrete: return "9";
    default: return {};
  }
}

// D200 leaves the situation empty for all four cancelled kinds, whereas D100 writes the code for
// them too.
std::string SitD200(TOrviCodSit s) { return Cancelado(s) ? std::string() : ContribCodSitToStr(s); }
// Narrower than SitD200: sdfCancelado and sdfExtCancelado keep their code in D500.
std::string SitD500(TOrviCodSit s) {
  return s == TOrviCodSit::sdfDenegado || s == TOrviCodSit::sdfInutilizado ? std::string() : ContribCodSitToStr(s);
}

}  // namespace

// The virtual call inside the constructor reaches this class's own CriaRegistros, so d001_ is set
// before any accessor can dereference it.
TBloco_D::TBloco_D() : TBlocoContrib("D") { CriaRegistros(); }

// Replaces the whole tree and sets the line total back to 0. References taken from the earlier
// tree are invalid afterwards.
void TBloco_D::CriaRegistros() {
  d001_ = std::make_unique<TRegistroD001>();
  d990_ = {};
}

// Leaves d001_ null. The accessors and writers dereference it untested, so CriaRegistros has to
// run before the block is used again.
void TBloco_D::LiberaRegistros() { d001_.reset(); }

std::span<const std::string_view> TBloco_D::CodigosContados() const { return kCodigos; }

// The whole code must be one of the list's: a piece of it ("1", "08 8") names no model.
void TBloco_D::CheckModelo(std::string_view reg, const std::string& codMod, std::string_view modelos) {
  bool ok = false;
  // The step of three fits two-character codes parted by one space; a longer code or a double
  // space would shift every comparison after it. In the D100 list, 8B is found at i = 6. An empty
  // code never matches.
  for (std::size_t i = 0; i < modelos.size() && !ok; i += 3) ok = !codMod.empty() && modelos.substr(i, 2) == codMod;
  // Dropping the first letter of reg turns D100 into the (D-100) of the message.
  Check(ok, "(D-" + std::string(reg.substr(1)) + ") O Modelo do Documento \"%s\" é inválido!", {codMod});
}

// Shared by the six process registers, whose lines differ only in the code passed as reg. An empty
// list writes nothing.
template <class L>
void TBloco_D::WriteProcessos(std::string_view reg, const L& lista) {
  for (auto& p : lista) AddLinha(Reg(reg) + T(p.NUM_PROC) + T(ContribOrigemProcessoToStr(p.IND_PROC)));
}

void TBloco_D::WriteRegistroD001() {
  // The flag keeps D001 to a single line if the method is called again. It does not cover the
  // establishment loop below.
  if (!aberturaEscrita_) {
    AddLinha(Reg("D001") + I(Ord(d001_->IND_MOV)));
    aberturaEscrita_ = true;
  }
  // Establishments present in the tree are not written unless IND_MOV says that the block has
  // data.
  if (d001_->IND_MOV != TOrviIndMov::imComDados) return;
  for (auto& d010 : d001_->RegistroD010) WriteRegistroD010(d010);
}

void TBloco_D::WriteRegistroD990() {
  // The closing line counts itself, hence the 1, and the sum is taken before AddLinha. With 10
  // lines written, D990 reports 11.
  d990_.QTD_LIN_D = LinhasEscritas() + 1;
  AddLinha(Reg("D990") + I(d990_.QTD_LIN_D));
}

void TBloco_D::WriteRegistroD010(const TRegistroD010& r) {
  Check(TXTValidaCNPJ(r.CNPJ), "(D-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
  Numerico(r.CNPJ, "D010", "CNPJ", 0);
  AddLinha(Reg("D010") + Z(r.CNPJ, 14));
  WriteRegistroD100(r);
  for (auto& d : r.RegistroD200) {
    CheckModelo("D200", d.COD_MOD, "07 08 8B 09 10 11 26 27 57");
    AddLinha(Reg("D200") + T(d.COD_MOD) + T(SitD200(d.COD_SIT)) + T(d.SER) + T(d.SUB) + Zi(d.NUM_DOC_INI, 9) +
             Zi(d.NUM_DOC_FIN, 9) + Zi(d.CFOP, 4) + Dt(d.DT_REF) + V(d.VL_DOC) + V(d.VL_DESC));
    for (auto& c : d.RegistroD201)
      AddLinha(Reg("D201") + T(Pis(c.CST_PIS)) + V(c.VL_ITEM) + V(c.VL_BC_PIS) + Dec(c.ALIQ_PIS, 4) + V(c.VL_PIS) +
               T(c.COD_CTA));
    for (auto& c : d.RegistroD205)
      AddLinha(Reg("D205") + T(Cofins(c.CST_COFINS)) + V(c.VL_ITEM) + V(c.VL_BC_COFINS) + Dec(c.ALIQ_COFINS, 4) +
               V(c.VL_COFINS) + T(c.COD_CTA));
    WriteProcessos("D209", d.RegistroD209);
  }
  for (auto& d : r.RegistroD300) {
    // Models 13 to 16 are also accepted by D350, which adds 2E but refuses 18.
    CheckModelo("D300", d.COD_MOD, "13 14 15 16 18");
    AddLinha(Reg("D300") + T(d.COD_MOD) + T(d.SER) + Zi(d.SUB, 3) + Zi(d.NUM_DOC_INI, 6) + Zi(d.NUM_DOC_FIN, 6) +
             Zi(d.CFOP, 4) + Dt(d.DT_REF) + V(d.VL_DOC) + V(d.VL_DESC) + T(Pis(d.CST_PIS)) + V(d.VL_BC_PIS) +
             Dec(d.ALIQ_PIS, 4) + V(d.VL_PIS) + T(Cofins(d.CST_COFINS)) + V(d.VL_BC_COFINS) + Dec(d.ALIQ_COFINS, 4) +
             V(d.VL_COFINS) + T(d.COD_CTA));
    WriteProcessos("D309", d.RegistroD309);
  }
  WriteRegistroD350(r);
  WriteRegistroD500(r);
  WriteRegistroD600(r);
}

void TBloco_D::WriteRegistroD100(const TRegistroD010& d010) {
  // The period decides the freight code table once for all documents; the date of the single
  // document plays no part.
  const bool novo = PeriodoDesde(2012, 7, 1);
  for (auto& d : d010.RegistroD100) {
    CheckModelo("D100", d.COD_MOD, "07 08 8B 09 10 11 26 27 57");
    const bool canc = Cancelado(d.COD_SIT);
    // Cancelled documents have their amounts formatted by VN, the others by V. The lambda covers
    // the amounts of the D100 line only, not those of D101 and D105.
    auto val = [&](Currency v) { return canc ? VN(v) : V(v); };
    AddLinha(Reg("D100") + T(d.IND_OPER) + T(Ord(d.IND_EMIT) ? "1" : "0") + T(d.COD_PART) + T(d.COD_MOD) +
             T(ContribCodSitToStr(d.COD_SIT)) + T(d.SER) + T(d.SUB) + N(d.NUM_DOC, "D100", "NUM_DOC") +
             N(d.CHV_CTE, "D100", "CHV_CTE", 44) + Dt(d.DT_DOC) + Dt(d.DT_A_P) + T(d.TP_CT_e) +
             N(d.CHV_CTE_REF, "D100", "CHV_CTE_REF", 44) + val(d.VL_DOC) + val(d.VL_DESC) +
             T(novo ? ContribIndFrtToStr(d.IND_FRT) : FreteAntigo(d.IND_FRT)) + val(d.VL_SERV) + val(d.VL_BC_ICMS) +
             val(d.VL_ICMS) + val(d.VL_NT) + T(d.COD_INF) + T(d.COD_CTA));
    for (auto& c : d.RegistroD101)
      AddLinha(Reg("D101") + T(NatFrt(c.IND_NAT_FRT)) + V(c.VL_ITEM) + T(Pis(c.CST_PIS)) +
               T(ContribNatBcCredToStr(c.NAT_BC_CRED)) + V(c.VL_BC_PIS) + Dec(c.ALIQ_PIS, 4) + V(c.VL_PIS) +
               T(c.COD_CTA));
    for (auto& c : d.RegistroD105)
      AddLinha(Reg("D105") + T(NatFrt(c.IND_NAT_FRT)) + V(c.VL_ITEM) + T(Cofins(c.CST_COFINS)) +
               T(ContribNatBcCredToStr(c.NAT_BC_CRED)) + V(c.VL_BC_COFINS) + Dec(c.ALIQ_COFINS, 4) +
               V(c.VL_COFINS) + T(c.COD_CTA));
    WriteProcessos("D111", d.RegistroD111);
  }
}

void TBloco_D::WriteRegistroD350(const TRegistroD010& d010) {
  for (auto& d : d010.RegistroD350) {
    CheckModelo("D350", d.COD_MOD, "2E 13 14 15 16");
    // GT_FIN and VL_BRT are Currency and go through Dec; the Variant bases, rates and amounts need
    // VV and DecV.
    AddLinha(Reg("D350") + T(d.COD_MOD) + T(d.ECF_MOD) + T(d.ECF_FAB) + Dt(d.DT_DOC) + Zi(d.CRO, 3) + Zi(d.CRZ, 6) +
             Zi(d.NUM_COO_FIN, 6) + Dec(d.GT_FIN, 2) + Dec(d.VL_BRT, 2) + T(Pis(d.CST_PIS)) + VV(d.VL_BC_PIS) +
             DecV(d.ALIQ_PIS, 4) + DecV(d.QUANT_BC_PIS, 3) + DecV(d.ALIQ_PIS_QUANT, 4) + VV(d.VL_PIS) +
             T(Cofins(d.CST_COFINS)) + VV(d.VL_BC_COFINS) + DecV(d.ALIQ_COFINS, 4) + DecV(d.QUANT_BC_COFINS, 3) +
             DecV(d.ALIQ_COFINS_QUANT, 4) + VV(d.VL_COFINS) + T(d.COD_CTA));
    WriteProcessos("D359", d.RegistroD359);
  }
}

void TBloco_D::WriteRegistroD500(const TRegistroD010& d010) {
  // From April 2025 the D500 line carries one more field, the document key.
  const bool chave = PeriodoDesde(2025, 4, 1);
  for (auto& d : d010.RegistroD500) {
    CheckModelo("D500", d.COD_MOD, "21 22");
    // Both indicators become 0 or 1: any ordinal other than zero gives 1.
    TLinha linha = Reg("D500") + T(Ord(d.IND_OPER) ? "1" : "0") + T(Ord(d.IND_EMIT) ? "1" : "0") + T(d.COD_PART) +
                   T(d.COD_MOD) + T(SitD500(d.COD_SIT)) + T(d.SER) + Zi(d.SUB, 3) + Zi(d.NUM_DOC, 9) +
                   Dt(d.DT_DOC) + Dt(d.DT_A_P) + V(d.VL_DOC) + V(d.VL_DESC) + V(d.VL_SERV) + V(d.VL_SERV_NT) +
                   V(d.VL_TERC) + V(d.VL_DA) + V(d.VL_BC_ICMS) + V(d.VL_ICMS) + T(d.COD_INF) + V(d.VL_PIS) +
                   V(d.VL_COFINS);
    // The key goes after VL_COFINS, at the end of the line, so the earlier fields keep their
    // positions in both layouts.
    if (chave) linha = std::move(linha) + N(d.CHV_DOC_E, "D500", "CHV_DOC_E", 44);
    AddLinha(linha);
    for (auto& c : d.RegistroD501)
      AddLinha(Reg("D501") + T(Pis(c.CST_PIS)) + V(c.VL_ITEM) + T(ContribNatBcCredToStr(c.NAT_BC_CRED)) +
               V(c.VL_BC_PIS) + Dec(c.ALIQ_PIS, 4) + V(c.VL_PIS) + T(c.COD_CTA));
    for (auto& c : d.RegistroD505)
      AddLinha(Reg("D505") + T(Cofins(c.CST_COFINS)) + V(c.VL_ITEM) + T(ContribNatBcCredToStr(c.NAT_BC_CRED)) +
               V(c.VL_BC_COFINS) + Dec(c.ALIQ_COFINS, 4) + V(c.VL_COFINS) + T(c.COD_CTA));
    WriteProcessos("D509", d.RegistroD509);
  }
}

void TBloco_D::WriteRegistroD600(const TRegistroD010& d010) {
  for (auto& d : d010.RegistroD600) {
    CheckModelo("D600", d.COD_MOD, "21 22");
    // IND_REC is written as its ordinal, so the enumeration's order is part of the output here as
    // well.
    AddLinha(Reg("D600") + T(d.COD_MOD) + Zi(d.COD_MUN, 7) + T(d.SER) + Zi(d.SUB, 3) +
             T(std::to_string(Ord(d.IND_REC))) + Zi(d.QTD_CONS, 10) + Dt(d.DT_DOC_INI) + Dt(d.DT_DOC_FIN) +
             V(d.VL_DOC) + V(d.VL_DESC) + V(d.VL_SERV) + V(d.VL_SERV_NT) + V(d.VL_TERC) + V(d.VL_DA) +
             V(d.VL_BC_ICMS) + V(d.VL_ICMS) + V(d.VL_PIS) + V(d.VL_COFINS));
    for (auto& c : d.RegistroD601)
      AddLinha(Reg("D601") + Zi(c.COD_CLASS, 4) + VV(c.VL_ITEM) + VV(c.VL_DESC) + T(Pis(c.CST_PIS)) +
               VV(c.VL_BC_PIS) + DecV(c.ALIQ_PIS, 4) + VA(c.VL_PIS) + T(c.COD_CTA));
    for (auto& c : d.RegistroD605)
      AddLinha(Reg("D605") + Zi(c.COD_CLASS, 4) + VV(c.VL_ITEM) + VV(c.VL_DESC) + T(Cofins(c.CST_COFINS)) +
               VV(c.VL_BC_COFINS) + DecV(c.ALIQ_COFINS, 4) + VV(c.VL_COFINS) + T(c.COD_CTA));
    WriteProcessos("D609", d.RegistroD609);
  }
}

}  // namespace fiscal::sped::efdcontrib
