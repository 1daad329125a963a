/*
 * Turns the record tree held in c001_ into the lines of block C. WriteRegistros starts the
 * top-level writers; WriteRegistroC100 takes each document through the caller's handler and the
 * key test, clears fields of cancelled ones, writes the line and passes the document to
 * WriteFilhosC100 for its children. Code tables that changed over the years are chosen by DT_INI,
 * the start of the file's period. Documents are released while they are written, so a second run
 * needs the tree filled again.
 */
#include "blococ.h"

#include <array>

#include <platform/sys/datetime.h>

#include "fiscal/sped/efdicms/bloco0.h"
#include "fiscal/sped/txtvalidators.h"

namespace fiscal::sped::efdicms {

namespace {

// 9900 order of block C: the layout order, C330, C380, C430 and C480 included.
constexpr std::array<std::string_view, 82> kOrdem = {
    "C001", "C100", "C101", "C105", "C110", "C111", "C112", "C113", "C114", "C115", "C116", "C120",
    "C130", "C140", "C141", "C160", "C165", "C170", "C171", "C172", "C173", "C174", "C175", "C176",
    "C177", "C178", "C179", "C180", "C181", "C185", "C186", "C190", "C191", "C195", "C197", "C300",
    "C310", "C320", "C321", "C330", "C350", "C370", "C380", "C390", "C400", "C405", "C410", "C420",
    "C425", "C430", "C460", "C465", "C470", "C480", "C490", "C495", "C500", "C510", "C590", "C591",
    "C595", "C597", "C600", "C601", "C610", "C690", "C700", "C790", "C791", "C800", "C810", "C815",
    "C850", "C855", "C857", "C860", "C870", "C880", "C890", "C895", "C897", "C990"};

// Groups the four statuses whose C100 line goes out with dates, freight, payment and amounts
// blanked. Denied and voided numbers count here too, not just cancellations.
bool Cancelado(TOrviCodSit s) {
  return s == TOrviCodSit::sdCancelado || s == TOrviCodSit::sdCanceladoExtemp ||
         s == TOrviCodSit::sdDoctoDenegado || s == TOrviCodSit::sdDoctoNumInutilizada;
}

}  // namespace

TBloco_C::TBloco_C() : TBlocoEFD("C") { CriaRegistros(); }

void TBloco_C::CriaRegistros() { c001_ = std::make_unique<TRegistroC001>(); }
// Leaves c001_ null, so CriaRegistros must run before the lists are touched again.
void TBloco_C::LiberaRegistros() { c001_.reset(); }

std::span<const std::string_view> TBloco_C::OrdemRegistros() const { return kOrdem; }

// A C105 cannot stand alone: with no C100 in the list, SemPai is called with the child and parent
// codes before C100() is asked for the parent.
TRegistroC105& TBloco_C::RegistroC105New() {
  if (c001_->RegistroC100.Empty()) SemPai("C105", "C100");
  return C100().RegistroC105.New();
}

TRegistroC110& TBloco_C::RegistroC110New() {
  if (c001_->RegistroC100.Empty()) SemPai("C110", "C100");
  return C100().RegistroC110.New();
}

// Reports only when both conditions hold: the list has records and the file has the given profile.
// So the caller names the profile in which the register is not allowed, and that name fills the
// %s.
void TBloco_C::CheckPerfil(bool listaComRegistros, TOrviIndPerfil perfil, std::string_view msg) {
  if (!listaComRegistros || Perfil() != perfil) return;
  Check(false, msg, {perfil == TOrviIndPerfil::pfPerfilA ? "PerfilA" : "PerfilB"});
}

// The top-level lists in layout order; each writer frees what it wrote.
void TBloco_C::WriteRegistros() {
  WriteRegistroC100();
  WriteRegistroC300();
  WriteRegistroC350();
  WriteRegistroC400();
  WriteRegistroC495();
  WriteRegistroC500();
  WriteRegistroC600();
  WriteRegistroC700();
  WriteRegistroC800();
  WriteRegistroC860();
}

namespace {

// The period's code tables, found once per write (not per document).
struct PeriodoC100 {
  // The flags follow the start of the period, not the date of a document. A period from 2018-01-01
  // has ate2011 false and the other two true; one from 2012-03-01 has all three false.
  explicit PeriodoC100(TDateTime dtIni)
      : ate2011(dtIni < platform::sys::EncodeDate(2012, 1, 1)),
        desde2012jul(dtIni >= platform::sys::EncodeDate(2012, 7, 1)),
        desde2018(dtIni >= platform::sys::EncodeDate(2018, 1, 1)) {}
  bool ate2011, desde2012jul, desde2018;
};

std::string_view IndFrt(TOrviIndFrt f, const PeriodoC100& p) {
  using enum TOrviIndFrt;
  // Also the path of cancelled documents, whose IND_FRT has been set to tfNenhum.
  if (f == tfNenhum) return {};
  // "No freight" is 9 in every period, so it is settled before the tables.
  if (f == tfSemCobrancaFrete) return "9";
  switch (f) {
    case tfPorContaEmitente: return p.ate2011 ? "1" : "0";
    case tfPorContaDestinatario: return p.ate2011 ? "2" : "1";
    case tfPorContaTerceiros: return p.ate2011 ? "0" : "2";
    // The code changed twice: a period in 2011 gives "1", one in 2015 gives "0" and one in 2018
    // gives "3".
    case tfProprioPorContaRemetente: return p.ate2011 ? "1" : p.desde2018 ? "3" : "0";
    case tfProprioPorContaDestinatario: return p.ate2011 ? "2" : p.desde2018 ? "4" : "1";
    default: return {};
  }
}

// tpOutros before 2012-07 and tpSemPagamento from it have no code: an empty field.
std::string_view IndPgto(TOrviIndPgto v, const PeriodoC100& p) {
  using enum TOrviIndPgto;
  switch (v) {
    case tpVista: return "0";
    case tpPrazo: return "1";
    // A period starting 2012-06-01 gives an empty field, one starting 2012-07-01 gives "2".
    case tpOutros: return p.desde2012jul ? "2" : "";
    case tpSemPagamento: return p.desde2012jul ? "" : "9";
    default: return {};
  }
}

}  // namespace

// C100: goods documents (NF-e 55, NFC-e 65 and the other models).
void TBloco_C::WriteRegistroC100() {
  auto& lista = c001_->RegistroC100;
  // With no documents neither the handler nor FormaSimples is called.
  if (lista.Empty()) return;
  bool abortar = false;
  const PeriodoC100 periodo(DT_INI);
  TFormaSimples forma;
  // A null pointer tells AddRegistro that there is no simple form. forma is declared outside the
  // loop so that the pointer stays valid for all documents.
  const TFormaSimples* direta = FormaSimples(forma) ? &forma : nullptr;
  // Each document is freed as soon as it is written (a large file holds many).
  lista.ParaCadaELibera([&](TRegistroC100& r) {
    // Runs ahead of the key test and the clearing below, so the handler sees the document as it
    // was entered.
    if (Checks.OnCheckRegistroC100) Checks.OnCheckRegistroC100(r, abortar);
    // The flag stays set: every later record is skipped, but each still goes to the handler.
    if (abortar) return;
    // A cancelled NF-e still needs its key; only a voided number is let off. A key made up of
    // blanks counts as missing. Other models, 65 included, are not tested here.
    if (r.COD_MOD == "55" && r.COD_SIT != TOrviCodSit::sdDoctoNumInutilizada && Trim(r.CHV_NFE).empty()) {
      Check(false,
            "(C-C100) Nota: %s\r\n         Série: %s\r\n         Emitida no dia: %s\r\n         Modelo: %s\r\n"
            "         ChaveNF: %s\r\n",
            {r.NUM_DOC, r.SER, platform::sys::FormatDateTime("dd/mm/yyyy", r.DT_DOC), r.COD_MOD, r.CHV_NFE});
    }
    bool vazio = Cancelado(r.COD_SIT);
    if (vazio) {
      // Changes the record itself, not a copy, so the child writers called further down see the
      // cleared values too. The zero dates and the "Nenhum" values lead to empty fields in the
      // line.
      r.DT_DOC = 0;
      r.DT_E_S = 0;
      r.IND_FRT = TOrviIndFrt::tfNenhum;
      r.IND_PGTO = TOrviIndPgto::tpNenhum;
    }
    bool nfce = r.COD_MOD == "65";
    // The callback takes auto&, so one field sequence serves whichever line builder AddRegistro
    // passes in. The calls must stay in layout order, as position alone identifies a field.
    AddRegistro("C100", direta, [&](auto& l) {
      l.Inteiro(Ord(r.IND_OPER));
      l.Inteiro(Ord(r.IND_EMIT));
      l.Texto(r.COD_PART);
      l.Texto(r.COD_MOD);
      l.Texto(CodSitToStr(r.COD_SIT));
      l.Texto(r.SER);
      l.Texto(r.NUM_DOC);
      l.Texto(r.CHV_NFE);
      l.Data(r.DT_DOC, true);
      l.Data(r.DT_E_S, true);
      // A cancelled document's amounts are empty; an NFC-e's ST and IPI too.
      l.Valor(r.VL_DOC, vazio);
      l.Texto(IndPgto(r.IND_PGTO, periodo));
      l.Valor(r.VL_DESC, vazio);
      l.Valor(r.VL_ABAT_NT, vazio);
      l.Valor(r.VL_MERC, vazio);
      l.Texto(IndFrt(r.IND_FRT, periodo));
      l.Valor(r.VL_FRT, vazio);
      l.Valor(r.VL_SEG, vazio);
      l.Valor(r.VL_OUT_DA, vazio);
      l.Valor(r.VL_BC_ICMS, vazio);
      l.Valor(r.VL_ICMS, vazio);
      l.Valor(r.VL_BC_ICMS_ST, vazio || nfce);
      l.Valor(r.VL_ICMS_ST, vazio || nfce);
      l.Valor(r.VL_IPI, vazio || nfce);
      // These four pass true for every status and model, unlike the amounts above, which depend on
      // vazio and nfce.
      l.Valor(r.VL_PIS, true);
      l.Valor(r.VL_COFINS, true);
      l.Valor(r.VL_PIS_ST, true);
      l.Valor(r.VL_COFINS_ST, true);
    });
    // Must follow the C100 line, since children belong to the parent line above them, and must
    // happen inside the callback, before the document is released. Cancelled documents pass
    // through here as well.
    WriteFilhosC100(r);
  });
}

void TBloco_C::WriteFilhosC100(TRegistroC100& r) {
  // The calls are in ascending register order, which is the order of the lines in the file; a new
  // child register goes in at its place.
  WriteRegistroC101(r);
  WriteRegistroC105(r);
  WriteRegistroC110(r);
  WriteRegistroC120(r);
  WriteRegistroC130(r);
  WriteRegistroC140(r);
  WriteRegistroC160(r);
  WriteRegistroC165(r);
  WriteRegistroC170(r);
  WriteRegistroC185(r);
  WriteRegistroC186(r);
  WriteRegistroC190(r);
  WriteRegistroC195(r);
}

// C101: interstate sale to a final consumer (DIFAL and FCP).
void TBloco_C::WriteRegistroC101(TRegistroC100& c100) {
  for (auto& r : c100.RegistroC101)
    AddLinha(Reg("C101") + V(r.VL_FCP_UF_DEST) + V(r.VL_ICMS_UF_DEST) + V(r.VL_ICMS_UF_REM));
}

// C105: ICMS-ST operations (fuel, vehicle leasing).
void TBloco_C::WriteRegistroC105(TRegistroC100& c100) {
  for (auto& r : c100.RegistroC105) {
    // The state is tested before its line is added, and the message names the rejected value.
    Check(TXTValidaUF(r.UF), "(C-C105) UF DESTINO: A UF \"%s\" informada é inválida!", {r.UF});
    AddLinha(Reg("C105") + T(TipoOperacaoSTToStr(r.OPER)) + T(r.UF));
  }
}

// C110: complementary information of the document, with C111 to C116.
void TBloco_C::WriteRegistroC110(TRegistroC100& c100) {
  for (auto& r : c100.RegistroC110) {
    AddLinha(Reg("C110") + T(r.COD_INF) + T(r.TXT_COMPL));
    // The six child kinds are written per C110, so that each group follows its own C110 line.
    WriteRegistroC111(r);
    WriteRegistroC112(r);
    WriteRegistroC113(r);
    WriteRegistroC114(r);
    WriteRegistroC115(r);
    WriteRegistroC116(r);
  }
}

// C111: referenced process.
void TBloco_C::WriteRegistroC111(TRegistroC110& c110) {
  // Indexed by the ordinal of IND_PROC: 0 to 2 keep their digit, while 3, 4 and 5 share "9". A
  // value added to the enum needs an entry here, or at() throws std::out_of_range.
  static constexpr std::array<const char*, 6> codes = {"0", "1", "2", "9", "9", "9"};
  const RegistroEvents& ev = Events.RegistroC111;
  // The before and after handlers are passed on once per C110, even when it has no C111; OnWrite
  // goes along with each line.
  AddEvento(ev.OnBefore);
  for (auto& r : c110.RegistroC111)
    AddLinha(Reg("C111") + T(r.NUM_PROC) + T(codes.at(static_cast<std::size_t>(Ord(r.IND_PROC)))), ev.OnWrite);
  AddEvento(ev.OnAfter);
}

// C112: referenced collection document.
void TBloco_C::WriteRegistroC112(TRegistroC110& c110) {
  // COD_DA is written as its ordinal with no table in between, so the enum order is the file code.
  for (auto& r : c110.RegistroC112)
    AddLinha(Reg("C112") + I(Ord(r.COD_DA)) + T(r.UF) + T(r.NUM_DA) + T(r.COD_AUT) + V(r.VL_DA) + Dt(r.DT_VCTO) +
             Dt(r.DT_PGTO));
}

// C113: referenced fiscal document.
void TBloco_C::WriteRegistroC113(TRegistroC110& c110) {
  // Layouts before 1.10 have no key field, so their line must end at DT_DOC; an empty extra field
  // would break the field count. The answer is the same for the whole file and is asked once.
  bool chave = VersaoDesde(TOrviVersaoLeiauteSPEDFiscal::vlVersao110);
  for (auto& r : c110.RegistroC113) {
    TLinha linha = Reg("C113") + I(Ord(r.IND_OPER)) + I(Ord(r.IND_EMIT)) + T(r.COD_PART) + T(r.COD_MOD) + T(r.SER) +
                   N(r.SUB, "C113", "SUB") + N(r.NUM_DOC, "C113", "NUM_DOC") + Dt(r.DT_DOC);
    if (chave) linha += T(r.CHV_DOCe);
    AddLinha(std::move(linha));
  }
}

// C114: referenced fiscal-printer coupon.
void TBloco_C::WriteRegistroC114(TRegistroC110& c110) {
  for (auto& r : c110.RegistroC114)
    AddLinha(Reg("C114") + T(r.COD_MOD) + T(r.ECF_FAB) + N(r.ECF_CX, "C114", "ECF_CX") +
             N(r.NUM_DOC, "C114", "NUM_DOC") + Dt(r.DT_DOC));
}

// C115: place of collection and delivery.
void TBloco_C::WriteRegistroC115(TRegistroC110& c110) {
  // The ordinals 0 to 5 equal their codes, but the last one, 6, is written as "9", which is why
  // the ordinal cannot be used directly.
  static constexpr std::array<const char*, 7> codes = {"0", "1", "2", "3", "4", "5", "9"};
  for (auto& r : c110.RegistroC115)
    AddLinha(Reg("C115") + T(codes.at(static_cast<std::size_t>(Ord(r.IND_CARGA)))) + N(r.CNPJ_COL, "C115", "CNPJ_COL") +
             T(r.IE_COL) + N(r.CPF_COL, "C115", "CPF_COL") + N(r.COD_MUN_COL, "C115", "COD_MUN_COL") +
             N(r.CNPJ_ENTG, "C115", "CNPJ_ENTG") + T(r.IE_ENTG) + N(r.CPF_ENTG, "C115", "CPF_ENTG") +
             N(r.COD_MUN_ENTG, "C115", "COD_MUN_ENTG"));
}

// C116: referenced electronic coupon (CF-e SAT).
void TBloco_C::WriteRegistroC116(TRegistroC110& c110) {
  // A C110 may refer to several coupons; each gets its own line, and none gives no line.
  for (auto& r : c110.RegistroC116)
    AddLinha(Reg("C116") + T(r.COD_MOD) + N(r.NR_SAT, "C116", "NR_SAT") + N(r.CHV_CFE, "C116", "CHV_CFE") +
             N(r.NUM_CFE, "C116", "NUM_CFE") + Dt(r.DT_DOC));
}

}  // namespace fiscal::sped::efdicms
