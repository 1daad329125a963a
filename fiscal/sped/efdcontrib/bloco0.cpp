/*
 * Holds block 0's register records and turns them into the lines of the file. Callers fill the
 * records through the New methods of the header, then WriteAbertura writes 0000 and 0001 and, when
 * the block has data, WriteRegistros goes through the remaining registers in layout order.
 * WriteRegistro0990 closes the block and has to come last, because it counts the lines already
 * written. The flag aberturaEscrita_ keeps a second opening call from repeating the block. The
 * Localiza functions search the lists without changing them.
 */
#include "bloco0.h"

#include <array>

#include "fiscal/sped/txtvalidators.h"

namespace fiscal::sped::efdcontrib {

namespace {

// Leaves out 0000, 0001 and 0990, which are not data registers. A register added to the block
// needs its code here too, or block 9 will not list it.
constexpr std::array<std::string_view, 18> kCodigos = {"0035", "0100", "0110", "0111", "0120", "0140",
                                                       "0145", "0150", "0190", "0200", "0205", "0206",
                                                       "0208", "0400", "0450", "0500", "0600", "0900"};

// Linear scan that stops at the first match; an empty list gives false.
template <class L, class F>
bool AlgumCom(const L& list, F pred) {
  for (auto& r : list)
    if (pred(r)) return true;
  return false;
}

// Written without a leading zero: ordinal 0 gives "0", while indNenhum leaves the field empty.
std::string IndSitEsp(TOrviIndSitEsp v) {
  return v == TOrviIndSitEsp::indNenhum ? std::string() : std::to_string(Ord(v));
}
// The "0" is put in front of the ordinal, so ordinal 3 gives "03"; two digits come out only while
// the ordinals stay below 10.
std::string IndNatPJ(TOrviIndNatPJ v) {
  return v == TOrviIndNatPJ::indNatPJNenhum ? std::string() : "0" + std::to_string(Ord(v));
}
// The "other" activity has the fixed code 9 whatever its ordinal; the remaining values are written
// as their ordinal.
std::string IndAtiv(TOrviIndAtiv v) {
  return v == TOrviIndAtiv::indAtivoOutros ? std::string("9") : std::to_string(Ord(v));
}
// The table is indexed by the enum's ordinal, so both must keep the same order. The codes are not
// consecutive: ordinal 10 gives "10", but ordinal 11 gives "99".
std::string TipoItem(TOrviTipoItem t) {
  static constexpr std::array<const char*, 12> c = {"00", "01", "02", "03", "04", "05",
                                                    "06", "07", "08", "09", "10", "99"};
  return c[static_cast<std::size_t>(Ord(t))];
}
// Also indexed by ordinal, with a jump at the end: ordinal 4 gives "05" and ordinal 5 gives "09".
std::string NatCC(TOrviNaturezaConta v) {
  static constexpr std::array<const char*, 6> c = {"01", "02", "03", "04", "05", "09"};
  return c[static_cast<std::size_t>(Ord(v))];
}

}  // namespace

// The length of the value alone picks the field: 14 characters search by CNPJ, 11 by CPF, other
// lengths by COD_PART. A CNPJ with its punctuation has 18 characters and would therefore be
// compared with COD_PART.
bool LocalizaRegistro0150(const RegistroList<TRegistro0150>& list, std::string_view value) {
  return AlgumCom(list, [&](const TRegistro0150& r) {
    if (value.size() == 14) return r.CNPJ == value;
    if (value.size() == 11) return r.CPF == value;
    return r.COD_PART == value;
  });
}
bool LocalizaRegistro0190(const RegistroList<TRegistro0190>& list, std::string_view pUNID) {
  return AlgumCom(list, [&](const TRegistro0190& r) { return r.UNID == pUNID; });
}
bool LocalizaRegistro0200(const RegistroList<TRegistro0200>& list, std::string_view pCOD_ITEM) {
  return AlgumCom(list, [&](const TRegistro0200& r) { return r.COD_ITEM == pCOD_ITEM; });
}
bool LocalizaRegistro0400(const RegistroList<TRegistro0400>& list, std::string_view pCOD_NAT) {
  return AlgumCom(list, [&](const TRegistro0400& r) { return r.COD_NAT == pCOD_NAT; });
}
bool LocalizaRegistro0500(const RegistroList<TRegistro0500>& list, std::string_view acod_cta) {
  return AlgumCom(list, [&](const TRegistro0500& r) { return r.COD_CTA == acod_cta; });
}

// Every block carries a Bloco_0 pointer; block 0 points it at itself. CriaRegistros is called here
// because the base constructor cannot reach an override of this class.
TBloco_0::TBloco_0() : TBlocoContrib("0") {
  Bloco_0 = this;
  CriaRegistros();
}

// Assigning the new records destroys the old ones with their lists, so references obtained earlier
// from the accessors or New methods are no longer valid afterwards. The opening flag is not
// touched here.
void TBloco_0::CriaRegistros() {
  r0000_ = std::make_unique<TRegistro0000>();
  r0001_ = std::make_unique<TRegistro0001>();
  r0990_ = {};
}

// Leaves both pointers null. The accessors dereference them, so CriaRegistros has to run before
// the block is used again.
void TBloco_0::LiberaRegistros() {
  r0000_.reset();
  r0001_.reset();
}

std::span<const std::string_view> TBloco_0::CodigosContados() const { return kCodigos; }

// Creates the record on the first call and returns the same one after that. Its mere existence
// makes WriteRegistro0900 write the line, even if no field was filled.
TRegistro0900& TBloco_0::Registro0900New() {
  if (!r0001_->Registro0900) r0001_->Registro0900 = std::make_unique<TRegistro0900>();
  return *r0001_->Registro0900;
}

// An establishment holds a single 0145, so repeated calls under the same 0140 return the same
// record.
TRegistro0145& TBloco_0::Registro0145New() { return r0001_->Registro0140.Last().Registro0145; }

// Goes to the newest item of the newest establishment, so the call must follow the Registro0200New
// it belongs to. An establishment without items raises the missing-parent error.
TRegistro0205& TBloco_0::Registro0205New() {
  return UltimoPai(r0001_->Registro0140.Last().Registro0200, "0205", "0200").Registro0205.New();
}
// One 0206 per item, held inside it: calling again for the same item returns the record already
// there.
TRegistro0206& TBloco_0::Registro0206New() { return r0001_->Registro0140.Last().Registro0200.Last().Registro0206; }
TRegistro0208& TBloco_0::Registro0208New() { return r0001_->Registro0140.Last().Registro0200.Last().Registro0208; }

void TBloco_0::WriteAbertura() {
  // WriteRegistro0000 has no guard of its own; without this test a second call would put another
  // header into the file.
  if (aberturaEscrita_) return;
  WriteRegistro0000();
  WriteRegistro0001();
}

void TBloco_0::WriteRegistro0000() {
  const TRegistro0000& r = *r0000_;
  Check(TXTValidaCNPJ(r.CNPJ), "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
  Check(TXTValidaUF(r.UF), "(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!", {r.UF});
  Check(TXTValidaCodMunicipio(r.COD_MUN), "(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!",
        {std::to_string(r.COD_MUN)});
  // The previous receipt number goes out only in a rectifying file. For other types the field is
  // empty even if the caller filled NUM_REC_ANTERIOR.
  const bool retificadora = r.TIPO_ESCRIT == TOrviTipoEscrit::tpEscrRetificadora;
  // COD_MUN is a number filled to seven digits, so 0 comes out as 0000000, whereas an empty
  // SUFRAMA stays empty.
  AddLinha(Reg("0000") + T(ContribCodVerToStr(r.COD_VER)) + T(std::to_string(Ord(r.TIPO_ESCRIT))) +
           T(IndSitEsp(r.IND_SIT_ESP)) + N(retificadora ? r.NUM_REC_ANTERIOR : std::string(), "0000",
                                           "NUM_REC_ANTERIOR") +
           Dt(r.DT_INI) + Dt(r.DT_FIN) + T(r.NOME) + N(r.CNPJ, "0000", "CNPJ", 14) + T(r.UF) + Zi(r.COD_MUN, 7) +
           ZN(r.SUFRAMA, 9) + T(IndNatPJ(r.IND_NAT_PJ)) + T(IndAtiv(r.IND_ATIV)));
}

void TBloco_0::WriteRegistro0001() {
  // Tested again because this method is public and can be called without WriteAbertura.
  if (aberturaEscrita_) return;
  AddLinha(Reg("0001") + I(Ord(r0001_->IND_MOV)));
  // Set as soon as the 0001 line is out and before the data registers. If one of those raises, the
  // opening still counts as written until ReiniciaArquivo clears the flag.
  aberturaEscrita_ = true;
  if (r0001_->IND_MOV == TOrviIndMov::imComDados) WriteRegistros();
}

// The order of the calls is the order of the lines in the file. 0111 has no call here because it
// is written with 0110, and the tables of an establishment are written with its 0140.
void TBloco_0::WriteRegistros() {
  WriteRegistro0035();
  WriteRegistro0100();
  WriteRegistro0110();
  WriteRegistro0120();
  WriteRegistro0140();
  WriteRegistro0500();
  WriteRegistro0600();
  WriteRegistro0900();
}

void TBloco_0::WriteRegistro0990() {
  // The count includes the 0990 line itself, hence the + 1 before it is added: after 40 lines the
  // register says 41.
  r0990_.QTD_LIN_0 = LinhasEscritas() + 1;
  AddLinha(Reg("0990") + I(r0990_.QTD_LIN_0));
}

// 0035: the silent partnerships (SCP), from March 2014.
void TBloco_0::WriteRegistro0035() {
  // For earlier periods the records stay in the list but give no lines, so Registro0035Count
  // remains 0.
  if (!PeriodoDesde(2014, 3, 1)) return;
  for (auto& r : r0001_->Registro0035) AddLinha(Reg("0035") + Z(r.COD_SCP, 14) + T(r.DESC_SCP) + T(r.INF_COMP));
}

// 0100: the accountants.
void TBloco_0::WriteRegistro0100() {
  for (auto& r : r0001_->Registro0100) {
    // One of the two documents is enough, and a value made of blanks counts as missing.
    Check(!TOrviTXTClass::Trim(r.CPF).empty() || !TOrviTXTClass::Trim(r.CNPJ).empty(),
          "(0-0100) CONTADOR %s: O CNPJ/CPF é obrigatório!", {r.NOME});
    Check(!r.CRC.empty(), "(0-0100) CONTADOR %s: O CRC é obrigatório!", {r.NOME});
    Check(TXTValidaCPF(r.CPF), "(0-0100) CONTADOR %s: O CPF \"%s\" digitado é inválido!", {r.NOME, r.CPF});
    Check(TXTValidaCNPJ(r.CNPJ), "(0-0100) CONTADOR %s: O CNPJ \"%s\" digitado é inválido!", {r.NOME, r.CNPJ});
    Check(TXTValidaCodMunicipio(r.COD_MUN), "(0-0100) CONTADOR %s: O código do município \"%s\" digitado é inválido!",
          {r.NOME, std::to_string(r.COD_MUN)});
    Check(!r.NOME.empty(), "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!");
    // Z only cuts or fills and does not look at the digits, so the CEP is tested here first. N
    // would do both, but it leaves an empty CEP empty, while Z writes eight zeros.
    Numerico(r.CEP, "0100", "CEP", 8);
    // FONE and FAX differ when empty: Z writes ten zeros for the phone, ZN leaves the fax empty.
    AddLinha(Reg("0100") + T(r.NOME) + N(r.CPF, "0100", "CPF", 11) + T(r.CRC) + N(r.CNPJ, "0100", "CNPJ", 14) +
             Z(r.CEP, 8) + T(r.END) + T(r.NUM) + T(r.COMPL) + T(r.BAIRRO) + Z(r.FONE, 10) + ZN(r.FAX, 10) +
             T(r.EMAIL) + Zi(r.COD_MUN, 7));
  }
}

// 0110: the tax regime; its fields follow the layout version.
void TBloco_0::WriteRegistro0110() {
  const TRegistro0110& r = r0001_->Registro0110;
  // The enums start at 0 and the layout codes at 1, so ordinal 0 is written as 1 in these three
  // fields.
  const std::string incTrib = std::to_string(Ord(r.COD_INC_TRIB) + 1);
  const std::string aproCred = std::to_string(Ord(r.IND_APRO_CRED) + 1);
  const std::string tipoCont = std::to_string(Ord(r.COD_TIPO_CONT) + 1);
  const bool cumulativo = r.COD_INC_TRIB == TOrviCodIncTrib::codEscrOpIncCumulativo;
  const TOrviVersaoLeiauteSPEDContribuicoes v = r0000_->COD_VER;
  // From version 201 the line has a fourth field for the cumulative regime. It is written even
  // when it does not apply, but empty, so the number of fields stays the same.
  if (VersaoDesde(TOrviVersaoLeiauteSPEDContribuicoes::vlVersao201)) {
    // Ordinals 0, 1 and 2 of IND_REG_CUM; the third is 9, so adding 1 as above would not work.
    static constexpr std::array<const char*, 3> regCum = {"1", "2", "9"};
    const bool comRegCum = cumulativo && r0000_->IND_ATIV != TOrviIndAtiv::indAtivoFincanceira;
    AddLinha(Reg("0110") + T(incTrib) + T(cumulativo ? std::string() : aproCred) + T(tipoCont) +
             T(comRegCum ? regCum[static_cast<std::size_t>(Ord(r.IND_REG_CUM))] : ""));
  } else if (v == TOrviVersaoLeiauteSPEDContribuicoes::vlVersao100) {
    // Version 100 writes the credit method also for a purely cumulative taxpayer; the later
    // versions leave it empty in that case.
    AddLinha(Reg("0110") + T(incTrib) + T(aproCred) + T(tipoCont));
  } else {
    AddLinha(Reg("0110") + T(incTrib) + T(cumulativo ? std::string() : aproCred) + T(tipoCont));
  }
  // 0111 holds the revenues used for proportional apportionment, so it follows 0110 only when that
  // method is chosen and the regime is not purely cumulative.
  if (!cumulativo && r.IND_APRO_CRED == TOrviIndAproCred::indMetodoDeRateioProporcional) {
    const TRegistro0111& x = r.Registro0111;
    AddLinha(Reg("0111") + V(x.REC_BRU_NCUM_TRIB_MI) + V(x.REC_BRU_NCUM_NT_MI) + V(x.REC_BRU_NCUM_EXP) +
             V(x.REC_BRU_CUM) + V(x.REC_BRU_TOTAL));
  }
}

// 0120: months without any operation to report.
void TBloco_0::WriteRegistro0120() {
  for (auto& r : r0001_->Registro0120) AddLinha(Reg("0120") + Z(r.MES_DISPENSA, 6) + T(r.INF_COMP));
}

// 0140: each establishment followed by its own tables.
void TBloco_0::WriteRegistro0140() {
  // The child lines carry no key of their 0140; their position ties them to it. All tables of one
  // establishment must therefore be out before the next 0140 begins.
  for (auto& e : r0001_->Registro0140) {
    AddLinha(Reg("0140") + T(e.COD_EST) + T(e.NOME) + N(e.CNPJ, "0140", "CNPJ", 14) + T(e.UF) + T(e.IE) +
             Zi(e.COD_MUN, 7) + T(e.IM) + T(e.SUFRAMA));
    WriteRegistro0145(e);
    WriteRegistro0150(e);
    for (auto& r : e.Registro0190) AddLinha(Reg("0190") + T(r.UNID) + T(r.DESCR));
    WriteRegistro0200(e);
    for (auto& r : e.Registro0400) AddLinha(Reg("0400") + T(r.COD_NAT) + T(r.DESCR_NAT));
    for (auto& r : e.Registro0450) AddLinha(Reg("0450") + T(r.COD_INF) + T(r.TXT));
  }
}

// 0145: gross revenue for the contribution on revenue (block P), until 2024.
void TBloco_0::WriteRegistro0145(const TRegistro0140& e) {
  const TRegistro0145& r = e.Registro0145;
  // An empty COD_INC_TRIB means the establishment has no 0145, since the record itself always
  // exists. December 2024 is the last month that still gets the line.
  if (r.COD_INC_TRIB.empty() || PeriodoDesde(2025, 1, 1)) return;
  AddLinha(Reg("0145") + T(r.COD_INC_TRIB) + V(r.VL_REC_TOT) + V(r.VL_REC_ATIV) + V(r.VL_REC_DEMAIS_ATIV) +
           T(r.INFO_COMPL));
}

// 0150: the participants.
void TBloco_0::WriteRegistro0150(const TRegistro0140& e) {
  for (auto& r : e.Registro0150) {
    // The documents are checked only when filled, so a participant with neither CNPJ nor CPF
    // passes these two checks.
    if (!r.CNPJ.empty())
      Check(TXTValidaCNPJ(r.CNPJ), "(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!", {r.COD_PART, r.NOME, r.CNPJ});
    if (!r.CPF.empty())
      Check(TXTValidaCPF(r.CPF), "(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!", {r.COD_PART, r.NOME, r.CPF});
    Check(!r.NOME.empty(), "(0-0150) O nome do participante é obrigatório!");
    // Brazil's country code is accepted with and without its leading zero; the line carries five
    // digits either way.
    const bool brasil = r.COD_PAIS == "01058" || r.COD_PAIS == "1058";
    // The municipality is written for Brazil only. For another country the field is empty even
    // when COD_MUN holds a value, which avoids a 0000000 there.
    AddLinha(Reg("0150") + T(r.COD_PART) + T(r.NOME) + N(r.COD_PAIS, "0150", "COD_PAIS", 5) +
             N(r.CNPJ, "0150", "CNPJ", 14) + N(r.CPF, "0150", "CPF", 11) + T(r.IE) +
             (brasil ? Zi(r.COD_MUN, 7) : T("")) + T(r.SUFRAMA) + T(r.END) + T(r.NUM) + T(r.COMPL) + T(r.BAIRRO));
  }
}

// 0200: the items, each with its former descriptions, fuel code and beverage table.
void TBloco_0::WriteRegistro0200(const TRegistro0140& e) {
  for (auto& r : e.Registro0200) {
    if (!r.COD_GEN.empty())
      Check(TXTValidaCodGenero(r.COD_GEN), "(0-0200) O código do gênero \"%s\" digitado é inválido!", {r.COD_GEN});
    AddLinha(Reg("0200") + T(r.COD_ITEM) + T(r.DESCR_ITEM) + T(r.COD_BARRA) + T(r.COD_ANT_ITEM) + T(r.UNID_INV) +
             T(TipoItem(r.TIPO_ITEM)) + T(r.COD_NCM) + T(r.EX_IPI) + T(r.COD_GEN) + T(r.COD_LST) + VV(r.ALIQ_ICMS));
    // 0205, 0206 and 0208 belong to the 0200 line just written, so they must come before the next
    // item.
    for (auto& a : r.Registro0205)
      AddLinha(Reg("0205") + T(a.DESCR_ANT_ITEM) + Dt(a.DT_INI) + Dt(a.DT_FIM) + T(a.COD_ANT_ITEM));
    // The 0206 record always exists inside the item; a COD_COMB that is empty or blank means there
    // is nothing to write.
    if (!TOrviTXTClass::Trim(r.Registro0206.COD_COMB).empty())
      AddLinha(Reg("0206") + T(r.Registro0206.COD_COMB));
    const TRegistro0208& t = r.Registro0208;
    if (t.COD_TAB != TOrviIndCodIncidencia::codIndiTabNaoTem) {
      // Builds the two-digit table code from the ordinal: 7 gives '0' and '7', 12 gives '1' and
      // '2'. The closing 0 ends the string for T.
      char cod[3] = {static_cast<char>('0' + Ord(t.COD_TAB) / 10), static_cast<char>('0' + Ord(t.COD_TAB) % 10), 0};
      AddLinha(Reg("0208") + T(cod) + T(t.COD_GRU) + T(t.MARCA_COM));
    }
  }
}

// 0500: the chart of accounts.
void TBloco_0::WriteRegistro0500() {
  for (auto& r : r0001_->Registro0500) {
    const std::string nat = NatCC(r.COD_NAT_CC);
    // Any value other than indCTASintetica is written as "A".
    const std::string ind = r.IND_CTA == TOrviIndCTA::indCTASintetica ? "S" : "A";
    static constexpr std::array<std::string_view, 8> naturezas = {"01", "02", "03", "04", "05", "09", "10", "99"};
    bool natOk = false;
    for (auto n : naturezas) natOk = natOk || n == nat;
    Check(natOk, "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!", {nat});
    Check(ind == "S" || ind == "A", "(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!", {ind});
    AddLinha(Reg("0500") + Dt(r.DT_ALT) + T(nat) + Z(ind, 1) + T(r.NIVEL) + T(r.COD_CTA) + T(r.NOME_CTA) +
             T(r.COD_CTA_REF) + N(r.CNPJ_EST, "0500", "CNPJ_EST", 14));
  }
}

// 0600: the cost centres.
void TBloco_0::WriteRegistro0600() {
  for (auto& r : r0001_->Registro0600) AddLinha(Reg("0600") + Dt(r.DT_ALT) + T(r.COD_CCUS) + T(r.CCUS));
}

// 0900: revenue totals per block, only when asked for.
void TBloco_0::WriteRegistro0900() {
  // The pointer is null until Registro0900New is called, and that is what "asked for" means here.
  if (!r0001_->Registro0900) return;
  const TRegistro0900& r = *r0001_->Registro0900;
  // Each total is followed by its NRB amount. The totals are plain doubles, so one left at 0 is
  // still written as a number, unlike an unassigned variant.
  AddLinha(Reg("0900") + Dec(r.REC_TOTAL_BLOCO_A, 2) + DecV(r.REC_NRB_BLOCO_A, 2) + Dec(r.REC_TOTAL_BLOCO_C, 2) +
           DecV(r.REC_NRB_BLOCO_C, 2) + Dec(r.REC_TOTAL_BLOCO_D, 2) + DecV(r.REC_NRB_BLOCO_D, 2) +
           Dec(r.REC_TOTAL_BLOCO_F, 2) + DecV(r.REC_NRB_BLOCO_F, 2) + Dec(r.REC_TOTAL_BLOCO_I, 2) +
           DecV(r.REC_NRB_BLOCO_I, 2) + Dec(r.REC_TOTAL_BLOCO_1, 2) + DecV(r.REC_NRB_BLOCO_1, 2) +
           Dec(r.REC_TOTAL_PERIODO, 2) + DecV(r.REC_TOTAL_NRB_PERIODO, 2));
}

}  // namespace fiscal::sped::efdcontrib
