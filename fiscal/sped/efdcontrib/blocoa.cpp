/*
 * Writes the service documents of block A and can be called repeatedly while the caller is still
 * adding records. A write puts out the opening line once, resumes the last establishment already
 * written, then goes on to the new ones. Written lines tell it where to resume, and freeing the
 * documents keeps them from being written twice. The closing line comes last, as it counts the
 * lines before it.
 */
#include "blocoa.h"

#include <array>

#include "fiscal/sped/txtvalidators.h"

namespace fiscal::sped::efdcontrib {

namespace {

// Block 9 takes its entries from this list, in this order. A code missing here gets no 9900 entry
// even if it has lines. A001 and A990 stay out because block 9 adds them itself.
constexpr std::array<std::string_view, 6> kCodigos = {"A010", "A100", "A110", "A111", "A120", "A170"};

}  // namespace

// CriaRegistros is virtual, but called from this constructor it runs this class's own version.
TBloco_A::TBloco_A() : TBlocoContrib("A") { CriaRegistros(); }

void TBloco_A::CriaRegistros() {
  a001_ = std::make_unique<TRegistroA001>();
  a990_ = {};
}

void TBloco_A::LiberaRegistros() { a001_.reset(); }

std::span<const std::string_view> TBloco_A::CodigosContados() const { return kCodigos; }


void TBloco_A::WriteRegistroA001() {
  // Later calls must not repeat the opening line, yet still go on to the records below.
  if (!aberturaEscrita_) {
    AddLinha(Reg("A001") + I(Ord(a001_->IND_MOV)));
    aberturaEscrita_ = true;
  }
  if (a001_->IND_MOV != TOrviIndMov::imComDados) return;
  auto& lista = a001_->RegistroA010;
  // Tested before the list is indexed: a block marked as having data needs an establishment.
  if (lista.Empty()) SemPai("A100", "A010");
  const std::size_t n = lista.Count();
  const std::size_t w = static_cast<std::size_t>(RegistroA010Count());
  // With three establishments of which two are written, w is 2 and n is 3: the loop below checks
  // index 0, index 1 receives its new documents, and index 2 is written in full.
  const std::size_t ultimoEscrito = w < n ? w : n;
  // A document under an establishment that is no longer the last one written has no
  // place left in the file: refuse rather than leave it out unnoticed.
  for (std::size_t i = 0; i + 1 < ultimoEscrito; ++i)
    if (!lista[i].RegistroA100.Empty())
      throw EOrviSPEDException("(A-010) ESTABELECIMENTO " + lista[i].CNPJ +
                               ": há documentos acrescentados depois de escrito o estabelecimento seguinte!");
  if (w > 0) WriteRegistroA100(lista[ultimoEscrito - 1]);
  for (std::size_t i = w; i < n; ++i) {
    TRegistroA010& r = lista[i];
    // An empty CNPJ skips the validity check here, unlike in block C.
    if (!r.CNPJ.empty())
      Check(TXTValidaCNPJ(r.CNPJ), "(A-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
    Numerico(r.CNPJ, "A010", "CNPJ", 0);
    AddLinha(Reg("A010") + Z(r.CNPJ, 14));
    WriteRegistroA100(r);
  }
}

void TBloco_A::WriteRegistroA990() {
  // The one added is the A990 line itself: after 12 lines it holds 13.
  a990_.QTD_LIN_A = LinhasEscritas() + 1;
  AddLinha(Reg("A990") + I(a990_.QTD_LIN_A));
}

// A100: the official layout knows the situations regular ("00") and cancelled ("02")
// only; a cancelled document keeps its codes and number (the caller's record stays).
void TBloco_A::WriteRegistroA100(TRegistroA010& a010) {
  a010.RegistroA100.ParaCadaELibera([&](TRegistroA100& r) {
    // Tested before any line of this document is added, so a refused one leaves no partial record
    // in the file.
    if (r.COD_SIT != TOrviCodSit::sdfRegular && r.COD_SIT != TOrviCodSit::sdfCancelado)
      throw EOrviSPEDException("(A-100) DOCUMENTO " + r.SER + " " + r.NUM_DOC + ": a situação \"" +
                               ContribCodSitToStr(r.COD_SIT) +
                               "\" não existe no bloco A; informe regular (00) ou cancelado (02)!");
    const bool canc = r.COD_SIT == TOrviCodSit::sdfCancelado;
    std::string pgto;
    // A cancelled document is switched to tpNenhum, which leaves the payment field empty whatever
    // IND_PGTO says.
    switch (canc ? TOrviIndPgto::tpNenhum : r.IND_PGTO) {
      case TOrviIndPgto::tpVista: pgto = "0"; break;
      case TOrviIndPgto::tpPrazo: pgto = "1"; break;
      case TOrviIndPgto::tpSemPagamento: pgto = "9"; break;
      case TOrviIndPgto::tpNenhum: break;
    }
    const TDateTime zero = 0;
    // Cancelling blanks the key, dates, payment and amounts, but the participant code stays,
    // whereas C100 drops it.
    AddLinha(Reg("A100") + T(Ord(r.IND_OPER) ? "1" : "0") + T(Ord(r.IND_EMIT) ? "1" : "0") + T(r.COD_PART) +
             T(canc ? "02" : "00") + T(r.SER) + T(r.SUB) + T(r.NUM_DOC) +
             T(canc ? std::string_view() : std::string_view(r.CHV_NFSE)) + Dt(canc ? zero : r.DT_DOC) +
             Dt(canc ? zero : r.DT_EXE_SERV) + VA(r.VL_DOC, canc) + T(pgto) + VA(r.VL_DESC, canc) +
             VA(r.VL_BC_PIS, canc) + VA(r.VL_PIS, canc) + VA(r.VL_BC_COFINS, canc) + VA(r.VL_COFINS, canc) +
             VA(r.VL_PIS_RET, canc) + VA(r.VL_COFINS_RET, canc) + VA(r.VL_ISS, canc));
    // The complements and items do not look at canc: those added to a cancelled document are
    // written too.
    for (auto& c : r.RegistroA110) AddLinha(Reg("A110") + T(c.COD_INF) + T(c.TXT_COMPL));
    for (auto& c : r.RegistroA111) AddLinha(Reg("A111") + T(c.NUM_PROC) + T(ContribOrigemProcessoToStr(c.IND_PROC)));
    for (auto& c : r.RegistroA120)
      AddLinha(Reg("A120") + VA(c.VL_TOT_SERV) + VA(c.VL_BC_PIS) + VA(c.VL_PIS_IMP) + Dt(c.DT_PAG_PIS) +
               VA(c.VL_BC_COFINS) + VA(c.VL_COFINS_IMP) + Dt(c.DT_PAG_COFINS) +
               T(c.LOC_EXE_SERV == TOrviLocalExecServico::lesExecutPais ? "0" : "1"));
    for (auto& c : r.RegistroA170)
      AddLinha(Reg("A170") + I(c.NUM_ITEM) + T(c.COD_ITEM) + T(c.DESCR_COMPL) + VA(c.VL_ITEM) + VA(c.VL_DESC) +
               T(ContribNatBcCredToStr(c.NAT_BC_CRED)) + T(ContribIndOrigCredToStr(c.IND_ORIG_CRED)) +
               T(ContribCstPisToStr(c.CST_PIS)) + VA(c.VL_BC_PIS) + DecA(c.ALIQ_PIS, 4) + VA(c.VL_PIS) +
               T(ContribCstCofinsToStr(c.CST_COFINS)) + VA(c.VL_BC_COFINS) + DecA(c.ALIQ_COFINS, 4) +
               VA(c.VL_COFINS) + T(c.COD_CTA) + T(c.COD_CCUS));
  });
}

}  // namespace fiscal::sped::efdcontrib
