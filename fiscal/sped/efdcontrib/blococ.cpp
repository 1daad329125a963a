/*
 * Writes the goods and service documents of block C, grouped by establishment, and can be called
 * repeatedly as records are added. WriteRegistroC001 finds where the last write stopped, and
 * WriteListas sends an establishment's lists out in layout order. Their writers put a parent's
 * line before its children and free the records as they go, which keeps a later call from
 * repeating them. C100 and C170, the bulk of a large file, have a faster path, while the other
 * registers are built as lines field by field.
 */
#include "blococ.h"

#include <array>
#include <charconv>
#include <type_traits>

#include "fiscal/sped/efdcontrib/bloco0.h"
#include "fiscal/sped/txtvalidators.h"

#include <platform/sys/format.h>

namespace fiscal::sped::efdcontrib {

namespace {

// Block 9 lists these codes in this order and skips those without lines. A register added to the
// writers must be added here too, or its lines get no 9900 entry. Raise the size with it: too
// small does not compile, while too large leaves empty codes at the end.
constexpr std::array<std::string_view, 46> kCodigos = {
    "C010", "C100", "C110", "C111", "C120", "C170", "C175", "C180", "C181", "C185", "C188", "C190",
    "C191", "C195", "C198", "C199", "C380", "C381", "C385", "C395", "C396", "C400", "C405", "C481",
    "C485", "C489", "C490", "C491", "C495", "C499", "C500", "C501", "C505", "C509", "C600", "C601",
    "C605", "C609", "C800", "C810", "C820", "C830", "C860", "C870", "C880", "C890"};

std::string Pis(TOrviCstPis v) { return ContribCstPisToStr(v); }
std::string Cofins(TOrviCstCofins v) { return ContribCstCofinsToStr(v); }
// The number of a DecV field (VDFill's reading: a text is parsed).
double NumeroDecimal(const Variant& v) {
  if (auto p = std::get_if<std::int64_t>(&v)) return static_cast<double>(*p);
  if (auto p = std::get_if<double>(&v)) return *p;
  if (auto p = std::get_if<Currency>(&v)) return p->ToDouble();
  // What remains is read as text. An unassigned Variant would make std::get throw, so the caller
  // must rule that out first.
  return platform::sys::StrToFloat(std::get<std::string>(v));
}
std::string Proc(TOrviOrigemProcesso v) { return ContribOrigemProcessoToStr(v); }
std::string DocImp(TOrviDoctoImporta v) { return std::to_string(Ord(v)); }

// The text of a code, kept for the next record (the items of a document mostly repeat
// their codes).
template <class E, std::string (*Texto)(E)>
class UltimoCodigo {
 public:
  // The codes A, A, B, A cost three conversions, since only the latest text is kept. The reference
  // returned stays good until the next call with a different code, so use one object per field.
  const std::string& operator()(E v) {
    // Without valido_, a first code equal to E{} would match the initial ultimo_ and return an
    // empty text that was never converted.
    if (!valido_ || v != ultimo_) {
      // Converted before ultimo_ changes: if Texto throws, the previous pair still matches.
      texto_ = Texto(v);
      ultimo_ = v;
      valido_ = true;
    }
    return texto_;
  }

 private:
  E ultimo_{};
  std::string texto_;
  bool valido_ = false;
};

// Groups the four situations that blank most of a C100. Denied and voided documents count as
// cancelled here; only the voided one also loses its key, which C100 tests separately.
bool Cancelado(TOrviCodSit s) {
  return s == TOrviCodSit::sdfCancelado || s == TOrviCodSit::sdfExtCancelado || s == TOrviCodSit::sdfDenegado ||
         s == TOrviCodSit::sdfInutilizado;
}

}  // namespace

// The virtual call resolves to this class's own CriaRegistros, as the object is still under
// construction.
TBloco_C::TBloco_C() : TBlocoContrib("C") { CriaRegistros(); }

void TBloco_C::CriaRegistros() {
  c001_ = std::make_unique<TRegistroC001>();
  c990_ = {};
}

// Releases the whole tree. The totals in c990_ are held by value and remain until CriaRegistros
// resets them.
void TBloco_C::LiberaRegistros() { c001_.reset(); }

std::span<const std::string_view> TBloco_C::CodigosContados() const { return kCodigos; }

void TBloco_C::WriteRegistroC001() {
  // The opening line goes out on the first call only; later calls carry on with the records.
  if (!aberturaEscrita_) {
    AddLinha(Reg("C001") + I(Ord(c001_->IND_MOV)));
    aberturaEscrita_ = true;
  }
  if (c001_->IND_MOV != TOrviIndMov::imComDados) return;
  auto& lista = c001_->RegistroC010;
  if (lista.Empty()) SemPai("C100", "C010");
  const std::size_t n = lista.Count();
  // The number of C010 lines already in the file, which serves as the index of the first
  // establishment not yet written.
  const std::size_t w = static_cast<std::size_t>(RegistroC010Count());
  // What was added under an establishment whose C010 is no longer the last one written
  // has no place left in the file: refuse rather than leave it out unnoticed.
  const std::size_t ultimoEscrito = w < n ? w : n;
  // With w at 3 and n at 4, indexes 0 and 1 must have nothing pending, index 2 may still receive
  // records and index 3 is new.
  for (std::size_t i = 0; i + 1 < ultimoEscrito; ++i)
    if (lista[i].Pendente())
      throw EOrviSPEDException("(C-010) ESTABELECIMENTO " + lista[i].CNPJ +
                               ": há registros acrescentados depois de escrito o estabelecimento seguinte!");
  // No second C010 line is needed here: that establishment's line is the latest in the file, so
  // its new records still fall under it.
  if (w > 0) WriteListas(lista[ultimoEscrito - 1]);
  for (std::size_t i = w; i < n; ++i) {
    TRegistroC010& r = lista[i];
    // Checked before the line is added, so an invalid CNPJ stops the write without leaving a C010
    // behind.
    Check(TXTValidaCNPJ(r.CNPJ), "(C-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
    Numerico(r.CNPJ, "C010", "CNPJ", 0);
    AddLinha(Reg("C010") + Z(r.CNPJ, 14) +
             T(r.IND_ESCRI == TOrviIndEscrituracao::IndEscriConsolidado ? "1" : "2"));
    WriteListas(r);
  }
}

void TBloco_C::WriteRegistroC990() {
  // Counts itself as well: after 40 lines the field holds 41. Nothing may be added to the block
  // after it.
  c990_.QTD_LIN_C = LinhasEscritas() + 1;
  AddLinha(Reg("C990") + I(c990_.QTD_LIN_C));
}

// The lists of an establishment in layout order, each freed once written.
void TBloco_C::WriteListas(TRegistroC010& c010) {
  WriteRegistroC100(c010);
  WriteRegistroC180(c010);
  WriteRegistroC190(c010);
  WriteRegistroC380(c010);
  WriteRegistroC395(c010);
  WriteRegistroC400(c010);
  WriteRegistroC490(c010);
  WriteRegistroC500(c010);
  WriteRegistroC600(c010);
  WriteRegistroC800(c010);
  // Written for periods from May 2015 on; for April 2015 the list is left untouched.
  if (PeriodoDesde(2015, 5, 1)) WriteRegistroC860(c010);
}

template <class L>
void TBloco_C::WriteProcessos(std::string_view reg, const L& lista) {
  for (auto& p : lista) AddLinha(Reg(reg) + T(p.NUM_PROC) + T(Proc(p.IND_PROC)));
}

// C100: a document; a cancelled, denied or voided one keeps only its codes, series,
// number and key (the caller's record is left as it was).
void TBloco_C::WriteRegistroC100(TRegistroC010& c010) {
  const bool desde201207 = PeriodoDesde(2012, 7, 1);
  // Listed once, written in one pass under the file's plain forms (as C170).
  TFormaSimples forma;
  // Null when FormaSimples reports that the plain forms do not apply. The lambda below is generic
  // because AddRegistro may hand it either of two line writers.
  const TFormaSimples* direta = FormaSimples(forma) ? &forma : nullptr;
  c010.RegistroC100.ParaCadaELibera([&](TRegistroC100& r) {
    const bool canc = Cancelado(r.COD_SIT);
    const bool inut = r.COD_SIT == TOrviCodSit::sdfInutilizado;
    std::string_view pgto;
    switch (canc ? TOrviIndPgto::tpNenhum : r.IND_PGTO) {
      case TOrviIndPgto::tpVista: pgto = "0"; break;
      case TOrviIndPgto::tpPrazo: pgto = "1"; break;
      // No payment is "2" from July 2012 on and "9" before: a document in a June 2012 file gets
      // "9".
      case TOrviIndPgto::tpSemPagamento: pgto = desde201207 ? "2" : "9"; break;
      case TOrviIndPgto::tpNenhum: break;
    }
    const std::string oper = ContribIndTipoOperToStr(r.IND_OPER);
    // The view below points into this buffer, so both must live until AddRegistro has finished. 24
    // characters are ample for an int.
    char emit[24];
    const std::string_view emitente(emit, static_cast<std::size_t>(std::to_chars(emit, emit + sizeof emit, Ord(r.IND_EMIT)).ptr - emit));
    // Kept in a named string, like oper and frt, because the lambda passes it on as a view and a
    // temporary would be gone by then.
    const std::string sit = ContribCodSitToStr(r.COD_SIT);
    const std::string frt = ContribIndFrtToStr(canc ? TOrviIndFrt::tfNenhum : r.IND_FRT);
    Numerico(r.NUM_DOC, "C100", "NUM_DOC", 0);
    // Only a voided document loses its key; a cancelled or denied one keeps it.
    const std::string_view chave = inut ? std::string_view() : std::string_view(r.CHV_NFE);
    Numerico(chave, "C100", "CHV_NFE", 44);
    const TDateTime zero = 0;
    AddRegistro("C100", direta, [&](auto& l) {
      // A cancelled document worth 150.00 hands over an empty Currency with the flag true, a live
      // one its 150.00 with the flag false. The record itself is not changed.
      const auto val = [&](Currency v) { l.Valor(canc ? Currency() : v, canc); };
      l.Texto(oper);
      l.Texto(emitente);
      l.Texto(canc ? std::string_view() : std::string_view(r.COD_PART));
      l.Texto(r.COD_MOD);
      l.Texto(sit);
      l.Texto(r.SER);
      l.Texto(r.NUM_DOC);
      // The test keeps an absent key as an empty field. Filling it to width 44 would turn it into
      // a row of zeros.
      if (chave.empty())
        l.Texto(chave);
      else
        l.Preenchido(chave, 44, '0');
      l.Data(canc ? zero : r.DT_DOC, true);
      l.Data(canc ? zero : r.DT_E_S, true);
      val(r.VL_DOC);
      l.Texto(pgto);
      val(r.VL_DESC);
      val(r.VL_ABAT_NT);
      val(r.VL_MERC);
      l.Texto(frt);
      val(r.VL_FRT);
      val(r.VL_SEG);
      val(r.VL_OUT_DA);
      val(r.VL_BC_ICMS);
      val(r.VL_ICMS);
      val(r.VL_BC_ICMS_ST);
      val(r.VL_ICMS_ST);
      val(r.VL_IPI);
      val(r.VL_PIS);
      val(r.VL_COFINS);
      val(r.VL_PIS_ST);
      val(r.VL_COFINS_ST);
    });
    // None of the children depends on canc, so whatever the caller attached to a cancelled
    // document is still written.
    for (auto& c : r.RegistroC110) AddLinha(Reg("C110") + T(c.COD_INF) + T(c.TXT_COMPL));
    WriteProcessos("C111", r.RegistroC111);
    for (auto& c : r.RegistroC120)
      AddLinha(Reg("C120") + T(DocImp(c.COD_DOC_IMP)) + T(c.NUM_DOC__IMP) + V(c.PIS_IMP) + V(c.COFINS_IMP) +
               Z(c.NUM_ACDRAW, 20));
    WriteRegistroC170(r);
    WriteRegistroC175(r);
  });
}

void TBloco_C::WriteRegistroC170(const TRegistroC100& c100) {
  // The items are most of a large file: their fields listed once, written in one pass
  // under the file's plain forms (the same bytes as the field-by-field way).
  TFormaSimples forma;
  const TFormaSimples* direta = FormaSimples(forma) ? &forma : nullptr;
  const TMascara mascara(CurMascara);
  // Declared outside the loop so that the remembered texts last from item to item; inside it,
  // every code would be converted anew.
  UltimoCodigo<TOrviCstIcms, ContribCstIcmsToStr> icms;
  UltimoCodigo<TOrviCstIpi, ContribCstIpiToStr> ipi;
  UltimoCodigo<TOrviCstPis, ContribCstPisToStr> pis;
  UltimoCodigo<TOrviCstCofins, ContribCstCofinsToStr> cofins;
  const auto& itens = c100.RegistroC170;
  for (std::size_t i = 0; i < itens.Count(); ++i) {
    // Also called on the last item, where i + 1 equals Count(), so Antecipa must accept an index
    // one past the end.
    itens.Antecipa(i + 1);
    const TRegistroC170& r = itens[i];
    // These references stay valid through AddRegistro because the four objects are next called for
    // the following item.
    const std::string &cstIcms = icms(r.CST_ICMS), &cstIpi = ipi(r.CST_IPI);
    const std::string &cstPis = pis(r.CST_PIS), &cstCofins = cofins(r.CST_COFINS);
    Numerico(r.CFOP, "C170", "CFOP", 0);
    using namespace std::string_view_literals;
    // An unset period gives an empty field, iaMensal "0" and any other value "1".
    const std::string_view apur = r.IND_APUR == TOrviApuracaoIPI::iaVazio  ? ""sv
                                  : r.IND_APUR == TOrviApuracaoIPI::iaMensal ? "0"sv
                                                                             : "1"sv;
    AddRegistro("C170", direta, [&, item = &r](auto& l) {
      // The record by a pointer of the lambda's own: the bytes written cannot move it.
      const TRegistroC170& r = *item;
      // DecV: an unassigned value is an empty field, any other its number.
      const auto dec = [&l](const Variant& v, int casas) {
        // Unassigned and zero differ here: the first leaves the field empty, the second is written
        // as a number with its decimals.
        if (std::holds_alternative<std::monostate>(v))
          l.Texto({});
        else
          l.Decimal(NumeroDecimal(v), casas);
      };
      // VA: a real under the file's mask (the field-by-field way names no mask, as V does).
      const auto real = [&l, &mascara](double v) {
        // The parameter is a reference, so decltype gives a reference type; without decay_t the
        // comparison would never match and the mask would go unused.
        if constexpr (std::is_same_v<std::decay_t<decltype(l)>, TLinhaDireta>)
          l.Valor(v, mascara, false);
        else
          l.Valor(v, TMascara(std::string_view()), false);
      };
      l.Texto(r.NUM_ITEM);
      l.Texto(r.COD_ITEM);
      l.Texto(r.DESCR_COMPL);
      dec(r.QTD, 5);
      l.Texto(r.UNID);
      l.Valor(r.VL_ITEM);
      l.Valor(r.VL_DESC);
      // Reads the opposite way from what one might expect: physical movement is "0", none is "1".
      l.Texto(r.IND_MOV == TOrviIndMovFisica::mfSim ? "0"sv : "1"sv);
      l.Texto(cstIcms);
      l.Codigo(r.CFOP, 4, false);
      l.Texto(r.COD_NAT);
      l.Valor(r.VL_BC_ICMS);
      l.Valor(r.ALIQ_ICMS);
      l.Valor(r.VL_ICMS);
      l.Valor(r.VL_BC_ICMS_ST);
      l.Valor(r.ALIQ_ST);
      l.Valor(r.VL_ICMS_ST);
      l.Texto(apur);
      l.Texto(cstIpi);
      l.Texto(r.COD_ENQ);
      l.Valor(r.VL_BC_IPI, true);
      l.Valor(r.ALIQ_IPI, true);
      l.Valor(r.VL_IPI, true);
      l.Texto(cstPis);
      dec(r.VL_BC_PIS, 2);
      dec(r.ALIQ_PIS_PERC, 4);
      dec(r.QUANT_BC_PIS, 3);
      dec(r.ALIQ_PIS_R, 4);
      // Goes through real and not dec, so there is no test for an unassigned value at this point.
      // The same is true of VL_COFINS.
      real(NumeroVariant(r.VL_PIS));
      l.Texto(cstCofins);
      dec(r.VL_BC_COFINS, 2);
      dec(r.ALIQ_COFINS_PERC, 4);
      dec(r.QUANT_BC_COFINS, 3);
      dec(r.ALIQ_COFINS_R, 4);
      real(NumeroVariant(r.VL_COFINS));
      l.Texto(r.COD_CTA);
    });
  }
}

void TBloco_C::WriteRegistroC175(const TRegistroC100& c100) {
  // The rate and quantity fields are both written for either way of computing the tax; the pair
  // the caller leaves unassigned comes out empty. Rates carry four decimals and quantities three.
  for (auto& r : c100.RegistroC175)
    AddLinha(Reg("C175") + Cfop(r.CFOP, "C175") + VV(r.VL_OPR) + VV(r.VL_DESC) + T(Pis(r.CST_PIS)) +
             VV(r.VL_BC_PIS) + DecV(r.ALIQ_PIS, 4) + DecV(r.QUANT_BC_PIS, 3) + DecV(r.ALIQ_PIS_QUANT, 4) +
             VV(r.VL_PIS) + T(Cofins(r.CST_COFINS)) + VV(r.VL_BC_COFINS) + DecV(r.ALIQ_COFINS, 4) +
             DecV(r.QUANT_BC_COFINS, 3) + DecV(r.ALIQ_COFINS_QUANT, 4) + VV(r.VL_COFINS) + T(r.COD_CTA) +
             T(r.INFO_COMPL));
}

void TBloco_C::WriteRegistroC180(TRegistroC010& c010) {
  c010.RegistroC180.ParaCadaELibera([&](TRegistroC180& r) {
    AddLinha(Reg("C180") + Z(r.COD_MOD, 2) + Dt(r.DT_DOC_INI) + Dt(r.DT_DOC_FIN) + T(r.COD_ITEM) + T(r.COD_NCM) +
             T(r.EX_IPI) + V(r.VL_TOT_ITEM));
    // The PIS lines all come before the COFINS lines, and the processes last. The two lists are
    // independent: nothing checks that a C181 has a matching C185.
    for (auto& c : r.RegistroC181)
      AddLinha(Reg("C181") + T(Pis(c.CST_PIS)) + Cfop(c.CFOP, "C181") + V(c.VL_ITEM) + VV(c.VL_DESC) +
               VV(c.VL_BC_PIS) + DecV(c.ALIQ_PIS, 4) + DecV(c.QUANT_BC_PIS, 3) + DecV(c.ALIQ_PIS_QUANT, 4) +
               VV(c.VL_PIS) + T(c.COD_CTA));
    for (auto& c : r.RegistroC185)
      AddLinha(Reg("C185") + T(Cofins(c.CST_COFINS)) + Cfop(c.CFOP, "C185") + V(c.VL_ITEM) + VV(c.VL_DESC) +
               VV(c.VL_BC_COFINS) + DecV(c.ALIQ_COFINS, 4) + DecV(c.QUANT_BC_COFINS, 3) +
               DecV(c.ALIQ_COFINS_QUANT, 4) + VV(c.VL_COFINS) + T(c.COD_CTA));
    WriteProcessos("C188", r.RegistroC188);
  });
}

void TBloco_C::WriteRegistroC190(TRegistroC010& c010) {
  c010.RegistroC190.ParaCadaELibera([&](TRegistroC190& r) {
    AddLinha(Reg("C190") + Z(r.COD_MOD, 2) + Dt(r.DT_REF_INI) + Dt(r.DT_REF_FIN) + T(r.COD_ITEM) + T(r.COD_NCM) +
             T(r.EX_IPI) + V(r.VL_TOT_ITEM));
    // Unlike C181, these lines also carry the participant's CNPJ or CPF; N receives the register
    // and field names along with the value.
    for (auto& c : r.RegistroC191)
      AddLinha(Reg("C191") + N(c.CNPJ_CPF_PART, "C191", "CNPJ_CPF_PART") + T(Pis(c.CST_PIS)) + Zi(c.CFOP, 4) +
               V(c.VL_ITEM) + VV(c.VL_DESC) + VV(c.VL_BC_PIS) + DecV(c.ALIQ_PIS, 4) + DecV(c.QUANT_BC_PIS, 3) +
               DecV(c.ALIQ_PIS_QUANT, 4) + VV(c.VL_PIS) + T(c.COD_CTA));
    for (auto& c : r.RegistroC195)
      AddLinha(Reg("C195") + N(c.CNPJ_CPF_PART, "C195", "CNPJ_CPF_PART") + T(Cofins(c.CST_COFINS)) +
               Zi(c.CFOP, 4) + V(c.VL_ITEM) + VV(c.VL_DESC) + VV(c.VL_BC_COFINS) + DecV(c.ALIQ_COFINS, 4) +
               DecV(c.QUANT_BC_COFINS, 3) + DecV(c.ALIQ_COFINS_QUANT, 4) + V(c.VL_COFINS) + T(c.COD_CTA));
    WriteProcessos("C198", r.RegistroC198);
    for (auto& c : r.RegistroC199)
      AddLinha(Reg("C199") + T(DocImp(c.COD_DOC_IMP)) + T(c.NUM_DOC__IMP) + V(c.VL_PIS_IMP) + V(c.VL_COFINS_IMP) +
               T(c.NUM_ACDRAW));
  });
}

void TBloco_C::WriteRegistroC380(TRegistroC010& c010) {
  c010.RegistroC380.ParaCadaELibera([&](TRegistroC380& r) {
    AddLinha(Reg("C380") + Z(r.COD_MOD, 2) + Dt(r.DT_DOC_INI) + Dt(r.DT_DOC_FIN) + ZiN(r.NUM_DOC_INI, 6) +
             ZiN(r.NUM_DOC_FIN, 6) + V(r.VL_DOC) + V(r.VL_DOC_CANC));
    // Split by item and CST under one range of documents. Here COD_ITEM follows the CST, whereas
    // in C481 it comes after the tax amount, so the field lists cannot be shared.
    for (auto& c : r.RegistroC381)
      AddLinha(Reg("C381") + T(Pis(c.CST_PIS)) + T(c.COD_ITEM) + V(c.VL_ITEM) + VV(c.VL_BC_PIS) +
               DecV(c.ALIQ_PIS, 4) + DecV(c.QUANT_BC_PIS, 3) + DecV(c.ALIQ_PIS_QUANT, 4) + VV(c.VL_PIS) +
               T(c.COD_CTA));
    for (auto& c : r.RegistroC385)
      AddLinha(Reg("C385") + T(Cofins(c.CST_COFINS)) + T(c.COD_ITEM) + V(c.VL_ITEM) + VV(c.VL_BC_COFINS) +
               DecV(c.ALIQ_COFINS, 4) + DecV(c.QUANT_BC_COFINS, 3) + DecV(c.ALIQ_COFINS_QUANT, 4) +
               VV(c.VL_COFINS) + T(c.COD_CTA));
  });
}

void TBloco_C::WriteRegistroC395(TRegistroC010& c010) {
  c010.RegistroC395.ParaCadaELibera([&](TRegistroC395& r) {
    AddLinha(Reg("C395") + T(r.COD_MOD) + T(r.COD_PART) + T(r.SER) + T(r.SUB_SER) + T(r.NUM_DOC) + Dt(r.DT_DOC) +
             V(r.VL_DOC));
    // The nature of the credit is written once, ahead of the PIS group, and covers the COFINS
    // group on the same line too.
    for (auto& c : r.RegistroC396)
      AddLinha(Reg("C396") + T(c.COD_ITEM) + V(c.VL_ITEM) + V(c.VL_DESC) + T(ContribNatBcCredToStr(c.NAT_BC_CRED)) +
               T(Pis(c.CST_PIS)) + V(c.VL_BC_PIS) + Dec(c.ALIQ_PIS, 4) + V(c.VL_PIS) + T(Cofins(c.CST_COFINS)) +
               V(c.VL_BC_COFINS) + Dec(c.ALIQ_COFINS, 4) + V(c.VL_COFINS) + T(c.COD_CTA));
  });
}

void TBloco_C::WriteRegistroC400(TRegistroC010& c010) {
  c010.RegistroC400.ParaCadaELibera([&](TRegistroC400& r) {
    AddLinha(Reg("C400") + T(r.COD_MOD) + T(r.ECF_MOD) + T(r.ECF_FAB) + Zi(r.ECF_CX, 3));
    // The totals of each C405 must follow it at once, before the next C405, as the file expresses
    // nesting by position alone. C489 belongs to the C400, so it waits until the loop is over.
    for (auto& z : r.RegistroC405) {
      AddLinha(Reg("C405") + Dt(z.DT_DOC) + Zi(z.CRO, 3) + Zi(z.CRZ, 6) + Zi(z.NUM_COO_FIN, 6) + V(z.GT_FIN) +
               V(z.VL_BRT));
      WriteRegistroC481(z);
      WriteRegistroC485(z);
    }
    WriteProcessos("C489", r.RegistroC489);
  });
}

void TBloco_C::WriteRegistroC481(TRegistroC405& c405) {
  // Declared before the loop, so the flags are not reset between records: a handler that sets one
  // for an item has to set it again for the next. C485, C491 and C495 follow the same pattern.
  bool nBc = false, nAliq = false, nQuant = false, nAliqQ = false, nVl = false;
  for (auto& r : c405.RegistroC481) {
    // With a handler, its flags go to DecAN and VAN for the five tax fields. Without one, DecV
    // leaves a field empty when its value is unassigned.
    if (OnBeforeWriteRegistroC481) {
      OnBeforeWriteRegistroC481(r, nBc, nAliq, nQuant, nAliqQ, nVl);
      AddLinha(Reg("C481") + T(Pis(r.CST_PIS)) + V(r.VL_ITEM) + DecAN(r.VL_BC_PIS, 2, nBc) +
               DecAN(r.ALIQ_PIS, 4, nAliq) + DecAN(r.QUANT_BC_PIS, 3, nQuant) + DecAN(r.ALIQ_PIS_QUANT, 4, nAliqQ) +
               VAN(r.VL_PIS, nVl) + T(r.COD_ITEM) + T(r.COD_CTA));
    } else {
      AddLinha(Reg("C481") + T(Pis(r.CST_PIS)) + V(r.VL_ITEM) + DecV(r.VL_BC_PIS, 2) + DecV(r.ALIQ_PIS, 4) +
               DecV(r.QUANT_BC_PIS, 3) + DecV(r.ALIQ_PIS_QUANT, 4) + DecV(r.VL_PIS, 2) + T(r.COD_ITEM) +
               T(r.COD_CTA));
    }
  }
}

void TBloco_C::WriteRegistroC485(TRegistroC405& c405) {
  bool nBc = false, nAliq = false, nQuant = false, nAliqQ = false, nVl = false;
  for (auto& r : c405.RegistroC485) {
    if (OnBeforeWriteRegistroC485) {
      // Called before the line is built, so what the handler sets applies to this very record.
      OnBeforeWriteRegistroC485(r, nBc, nAliq, nQuant, nAliqQ, nVl);
      AddLinha(Reg("C485") + T(Cofins(r.CST_COFINS)) + V(r.VL_ITEM) + DecAN(r.VL_BC_COFINS, 2, nBc) +
               DecAN(r.ALIQ_COFINS, 4, nAliq) + DecAN(r.QUANT_BC_COFINS, 3, nQuant) +
               DecAN(r.ALIQ_COFINS_QUANT, 4, nAliqQ) + VAN(r.VL_COFINS, nVl) + T(r.COD_ITEM) + T(r.COD_CTA));
    } else {
      AddLinha(Reg("C485") + T(Cofins(r.CST_COFINS)) + V(r.VL_ITEM) + DecV(r.VL_BC_COFINS, 2) +
               DecV(r.ALIQ_COFINS, 4) + DecV(r.QUANT_BC_COFINS, 3) + DecV(r.ALIQ_COFINS_QUANT, 4) +
               DecV(r.VL_COFINS, 2) + T(r.COD_ITEM) + T(r.COD_CTA));
    }
  }
}

void TBloco_C::WriteRegistroC490(TRegistroC010& c010) {
  c010.RegistroC490.ParaCadaELibera([&](TRegistroC490& r) {
    AddLinha(Reg("C490") + Dt(r.DT_DOC_INI) + Dt(r.DT_DOC_FIN) + T(r.COD_MOD));
    // All the PIS details of the period are written before the COFINS ones, and the processes
    // close the group.
    WriteRegistroC491(r);
    WriteRegistroC495(r);
    WriteProcessos("C499", r.RegistroC499);
  });
}

void TBloco_C::WriteRegistroC491(TRegistroC490& c490) {
  bool nBc = false, nAliq = false, nQuant = false, nAliqQ = false, nVl = false;
  for (auto& r : c490.RegistroC491) {
    if (OnBeforeWriteRegistroC491) {
      OnBeforeWriteRegistroC491(r, nBc, nAliq, nQuant, nAliqQ, nVl);
      // The item code leads this line, whereas C481 has it next to the account at the end. Fields
      // are read by position, so the two must not be brought into line with each other.
      AddLinha(Reg("C491") + T(r.COD_ITEM) + T(Pis(r.CST_PIS)) + Zi(r.CFOP, 4) + V(r.VL_ITEM) +
               DecAN(r.VL_BC_PIS, 2, nBc) + DecAN(r.ALIQ_PIS, 4, nAliq) + DecAN(r.QUANT_BC_PIS, 3, nQuant) +
               DecAN(r.ALIQ_PIS_QUANT, 4, nAliqQ) + VAN(r.VL_PIS, nVl) + T(r.COD_CTA));
    } else {
      AddLinha(Reg("C491") + T(r.COD_ITEM) + T(Pis(r.CST_PIS)) + Zi(r.CFOP, 4) + V(r.VL_ITEM) +
               DecV(r.VL_BC_PIS, 2) + DecV(r.ALIQ_PIS, 4) + DecV(r.QUANT_BC_PIS, 3) + DecV(r.ALIQ_PIS_QUANT, 4) +
               DecV(r.VL_PIS, 2) + T(r.COD_CTA));
    }
  }
}

void TBloco_C::WriteRegistroC495(TRegistroC490& c490) {
  bool nBc = false, nAliq = false, nQuant = false, nAliqQ = false, nVl = false;
  for (auto& r : c490.RegistroC495) {
    if (OnBeforeWriteRegistroC495) {
      OnBeforeWriteRegistroC495(r, nBc, nAliq, nQuant, nAliqQ, nVl);
      AddLinha(Reg("C495") + T(r.COD_ITEM) + T(Cofins(r.CST_COFINS)) + Zi(r.CFOP, 4) + V(r.VL_ITEM) +
               DecAN(r.VL_BC_COFINS, 2, nBc) + DecAN(r.ALIQ_COFINS, 4, nAliq) +
               DecAN(r.QUANT_BC_COFINS, 3, nQuant) + DecAN(r.ALIQ_COFINS_QUANT, 4, nAliqQ) +
               VAN(r.VL_COFINS, nVl) + T(r.COD_CTA));
    } else {
      AddLinha(Reg("C495") + T(r.COD_ITEM) + T(Cofins(r.CST_COFINS)) + Zi(r.CFOP, 4) + V(r.VL_ITEM) +
               DecV(r.VL_BC_COFINS, 2) + DecV(r.ALIQ_COFINS, 4) + DecV(r.QUANT_BC_COFINS, 3) +
               DecV(r.ALIQ_COFINS_QUANT, 4) + DecV(r.VL_COFINS, 2) + T(r.COD_CTA));
    }
  }
}

void TBloco_C::WriteRegistroC500(TRegistroC010& c010) {
  // Decided once for the whole list, because the layout version does not vary from document to
  // document.
  const bool chave = VersaoDesde(TOrviVersaoLeiauteSPEDContribuicoes::vlVersao320);
  c010.RegistroC500.ParaCadaELibera([&](TRegistroC500& r) {
    TLinha linha = Reg("C500") + T(r.COD_PART) + Z(r.COD_MOD, 2) + T(ContribCodSitToStr(r.COD_SIT)) + T(r.SER) +
                   Zi(r.SUB, 3) + Zi(r.NUM_DOC, 9) + Dt(r.DT_DOC) + Dt(r.DT_ENT) + V(r.VL_DOC) + V(r.VL_ICMS) +
                   T(r.COD_INF) + V(r.VL_PIS) + V(r.VL_COFINS);
    // The key can be appended because it is the last field of the line; older layouts simply end
    // one field sooner. Moving linha is fine here, as it is assigned again in the same statement.
    if (chave) linha = std::move(linha) + N(r.CHV_DOCe, "C500", "CHV_DOCe", 44);
    AddLinha(linha);
    for (auto& c : r.RegistroC501)
      AddLinha(Reg("C501") + T(Pis(c.CST_PIS)) + V(c.VL_ITEM) + T(ContribNatBcCredToStr(c.NAT_BC_CRED)) +
               V(c.VL_BC_PIS) + Dec(c.ALIQ_PIS, 4) + V(c.VL_PIS) + T(c.COD_CTA));
    for (auto& c : r.RegistroC505)
      AddLinha(Reg("C505") + T(Cofins(c.CST_COFINS)) + V(c.VL_ITEM) + T(ContribNatBcCredToStr(c.NAT_BC_CRED)) +
               V(c.VL_BC_COFINS) + Dec(c.ALIQ_COFINS, 4) + V(c.VL_COFINS) + T(c.COD_CTA));
    WriteProcessos("C509", r.RegistroC509);
  });
}

void TBloco_C::WriteRegistroC600(TRegistroC010& c010) {
  c010.RegistroC600.ParaCadaELibera([&](TRegistroC600& r) {
    AddLinha(Reg("C600") + Z(r.COD_MOD, 2) + Zi(r.COD_MUN, 7) + Z(r.SER, 4) + Zi(r.SUB, 3) + Zi(r.COD_CONS, 2) +
             I(r.QTD_CONS) + I(r.QTD_CANC) + Dt(r.DT_DOC) + V(r.VL_DOC) + V(r.VL_DESC) + I(r.CONS) + V(r.VL_FORN) +
             V(r.VL_SERV_NT) + V(r.VL_TERC) + V(r.VL_DA) + V(r.VL_BC_ICMS) + V(r.VL_ICMS) + V(r.VL_BC_ICMS_ST) +
             V(r.VL_ICMS_ST) + V(r.VL_PIS) + V(r.VL_COFINS));
    // Unlike C501, these details have no credit nature field, so the two loops cannot share one
    // writer.
    for (auto& c : r.RegistroC601)
      AddLinha(Reg("C601") + T(Pis(c.CST_PIS)) + V(c.VL_ITEM) + V(c.VL_BC_PIS) + Dec(c.ALIQ_PIS, 4) + V(c.VL_PIS) +
               T(c.COD_CTA));
    for (auto& c : r.RegistroC605)
      AddLinha(Reg("C605") + T(Cofins(c.CST_COFINS)) + V(c.VL_ITEM) + V(c.VL_BC_COFINS) + Dec(c.ALIQ_COFINS, 4) +
               V(c.VL_COFINS) + T(c.COD_CTA));
    WriteProcessos("C609", r.RegistroC609);
  });
}

// C800: one SAT coupon with its items, in the layout's place between C600 and C860.
void TBloco_C::WriteRegistroC800(TRegistroC010& c010) {
  c010.RegistroC800.ParaCadaELibera([&](TRegistroC800& r) {
    AddLinha(Reg("C800") + Z(r.COD_MOD, 2) + T(ContribCodSitToStr(r.COD_SIT)) + I(r.NUM_CFE) + Dt(r.DT_DOC) +
             VV(r.VL_CFE) + VV(r.VL_PIS) + VV(r.VL_COFINS) + N(r.CNPJ_CPF, "C800", "CNPJ_CPF") +
             N(r.NR_SAT, "C800", "NR_SAT") + N(r.CHV_CFE, "C800", "CHV_CFE", 44) + VV(r.VL_DESC) + VV(r.VL_MERC) +
             VV(r.VL_OUT_DA) + VV(r.VL_ICMS) + VV(r.VL_PIS_ST) + VV(r.VL_COFINS_ST));
    // Items taxed by percentage go in C810 and those taxed by quantity in C820. All C810 lines
    // come first, so the order in which items were added is kept within each list but not across
    // them.
    for (auto& c : r.RegistroC810)
      AddLinha(Reg("C810") + Cfop(c.CFOP, "C810") + V(c.VL_ITEM) + T(c.COD_ITEM) + T(Pis(c.CST_PIS)) +
               VV(c.VL_BC_PIS) + DecV(c.ALIQ_PIS, 4) + VV(c.VL_PIS) + T(Cofins(c.CST_COFINS)) + VV(c.VL_BC_COFINS) +
               DecV(c.ALIQ_COFINS, 4) + VV(c.VL_COFINS) + T(c.COD_CTA));
    for (auto& c : r.RegistroC820)
      AddLinha(Reg("C820") + Cfop(c.CFOP, "C820") + V(c.VL_ITEM) + T(c.COD_ITEM) + T(Pis(c.CST_PIS)) +
               DecV(c.QUANT_BC_PIS, 3) + DecV(c.ALIQ_PIS_QUANT, 4) + VV(c.VL_PIS) + T(Cofins(c.CST_COFINS)) +
               DecV(c.QUANT_BC_COFINS, 3) + DecV(c.ALIQ_COFINS_QUANT, 4) + VV(c.VL_COFINS) + T(c.COD_CTA));
    WriteProcessos("C830", r.RegistroC830);
  });
}

void TBloco_C::WriteRegistroC860(TRegistroC010& c010) {
  c010.RegistroC860.ParaCadaELibera([&](TRegistroC860& r) {
    AddLinha(Reg("C860") + Z(r.COD_MOD, 2) + Zi(r.NR_SAT, 9) + Dt(r.DT_DOC) + Zi(r.DOC_INI, 6) + Zi(r.DOC_FIM, 6));
    // In C870 the flag for the rate is true only when that tax's own CST is the one for a rate by
    // ST. An item with that CST for PIS and a normal one for COFINS passes true for the first rate
    // and false for the second.
    for (auto& c : r.RegistroC870)
      AddLinha(Reg("C870") + T(c.COD_ITEM) + Cfop(c.CFOP, "C870") + VA(c.VL_ITEM) + VA(c.VL_DESC) +
               T(Pis(c.CST_PIS)) + VA(c.VL_BC_PIS) +
               DecAN(c.ALIQ_PIS, 4, c.CST_PIS == TOrviCstPis::stpisValorAliquotaPorST) + VA(c.VL_PIS) +
               T(Cofins(c.CST_COFINS)) + VA(c.VL_BC_COFINS) +
               DecAN(c.ALIQ_COFINS, 4, c.CST_COFINS == TOrviCstCofins::stcofinsValorAliquotaPorST) +
               VA(c.VL_COFINS) + T(c.COD_CTA));
    // Quantity and rate per quantity take the place of base and percentage, and no flag depends on
    // the CST here.
    for (auto& c : r.RegistroC880)
      AddLinha(Reg("C880") + T(c.COD_ITEM) + Cfop(c.CFOP, "C880") + VA(c.VL_ITEM) + VA(c.VL_DESC) +
               T(Pis(c.CST_PIS)) + DecA(c.QUANT_BC_PIS, 3) + DecA(c.ALIQ_PIS_QUANT, 4) + VA(c.VL_PIS) +
               T(Cofins(c.CST_COFINS)) + DecA(c.QUANT_BC_COFINS, 3) + DecA(c.ALIQ_COFINS_QUANT, 4) +
               VA(c.VL_COFINS) + T(c.COD_CTA));
    WriteProcessos("C890", r.RegistroC890);
  });
}

}  // namespace fiscal::sped::efdcontrib
