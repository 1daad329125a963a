/*
 * Holds and writes block 0, which identifies the taxpayer and carries the tables that other
 * registers refer to. Callers fill the records first, attaching each child to the latest parent;
 * WriteAbertura then emits the block in layout order and WriteEncerramento closes it with the line
 * count. The tables hang from the 0001 record, so it must exist before anything is added or
 * written. Search helpers tell whether a code is already in a table, or at which position.
 */
#include "bloco0.h"

#include <array>

#include <platform/sys/datetime.h>

#include "fiscal/sped/txtvalidators.h"

namespace fiscal::sped::efdicms {

namespace {

// Children stand directly after their parents, and the sequence matches that of the writers. A new
// register needs an entry here and the array size raised with it. OrdemRegistros hands out a view
// of this constant, which stays valid for the whole run.
constexpr std::array<std::string_view, 23> kOrdem = {
    "0000", "0001", "0002", "0005", "0015", "0100", "0150", "0175", "0190", "0200", "0205", "0206",
    "0210", "0220", "0221", "0300", "0305", "0400", "0450", "0460", "0500", "0600", "0990"};

// The ordinal is the index: 0 to 10 give the same number in two digits, while 11 gives "99". at()
// throws std::out_of_range for a value outside the twelve entries instead of reading past them.
std::string TipoItem(TOrviTipoItem t) {
  static constexpr std::array<const char*, 12> codes = {"00", "01", "02", "03", "04", "05",
                                                        "06", "07", "08", "09", "10", "99"};
  return codes.at(static_cast<std::size_t>(Ord(t)));
}

// Stops at the first match and gives false for an empty list.
template <class L, class F>
bool AnyOf(const L& list, F pred) {
  for (auto& r : list)
    if (pred(r)) return true;
  return false;
}

// Counts from 1 and returns the position as text: a match in the third record gives "3". No match
// gives an empty string, not "0". With duplicates the first one wins.
template <class L, class F>
std::string PositionOf(const L& list, F pred) {
  std::size_t i = 0;
  for (auto& r : list) {
    ++i;
    if (pred(r)) return std::to_string(i);
  }
  return {};
}

}  // namespace

// The length of the value alone chooses the field: 14 characters are compared with CNPJ, 11 with
// CPF, any other length with COD_PART. A CNPJ with its punctuation has 18 characters and would
// thus be looked up as a participant code.
bool LocalizaRegistro0150(const RegistroList<TRegistro0150>& list, std::string_view value) {
  return AnyOf(list, [&](const TRegistro0150& r) {
    if (value.size() == 14) return r.CNPJ == value;
    if (value.size() == 11) return r.CPF == value;
    return r.COD_PART == value;
  });
}
bool LocalizaRegistro0190(const RegistroList<TRegistro0190>& list, std::string_view unid) {
  return AnyOf(list, [&](const TRegistro0190& r) { return r.UNID == unid; });
}
bool LocalizaRegistro0200(const RegistroList<TRegistro0200>& list, std::string_view codItem) {
  return AnyOf(list, [&](const TRegistro0200& r) { return r.COD_ITEM == codItem; });
}
bool LocalizaRegistro0206(const RegistroList<TRegistro0206>& list, std::string_view codComb) {
  return AnyOf(list, [&](const TRegistro0206& r) { return r.COD_COMB == codComb; });
}
bool LocalizaRegistro0300(const RegistroList<TRegistro0300>& list, std::string_view codIndBem) {
  return AnyOf(list, [&](const TRegistro0300& r) { return r.COD_IND_BEM == codIndBem; });
}
bool LocalizaRegistro0400(const RegistroList<TRegistro0400>& list, std::string_view codNat) {
  return AnyOf(list, [&](const TRegistro0400& r) { return r.COD_NAT == codNat; });
}
bool LocalizaRegistro0450(const RegistroList<TRegistro0450>& list, std::string_view codInf) {
  return AnyOf(list, [&](const TRegistro0450& r) { return r.COD_INF == codInf; });
}
bool LocalizaRegistro0460(const RegistroList<TRegistro0460>& list, std::string_view codObs) {
  return AnyOf(list, [&](const TRegistro0460& r) { return r.COD_OBS == codObs; });
}
// Unlike the two-argument form, which answers yes or no, this returns the record's position.
// buscaTxt switches the comparison from the code to the text, so a caller can find an existing
// entry with the same wording.
std::string LocalizaRegistro0450(const RegistroList<TRegistro0450>& list, std::string_view value, bool buscaTxt) {
  return PositionOf(list, [&](const TRegistro0450& r) { return (buscaTxt ? r.TXT : r.COD_INF) == value; });
}
std::string LocalizaRegistro0460(const RegistroList<TRegistro0460>& list, std::string_view value, bool buscaTxt) {
  return PositionOf(list, [&](const TRegistro0460& r) { return (buscaTxt ? r.TXT : r.COD_OBS) == value; });
}

// The records are created here, so a new block can be filled at once.
TBloco_0::TBloco_0() : TBlocoEFD("0") {
  Bloco_0 = this;  // its own writers test the layout version too
  CriaRegistros();
}

// Assigning new objects frees the old ones, and with 0001 goes every table below it. References
// obtained earlier from the New functions are invalid afterwards.
void TBloco_0::CriaRegistros() {
  r0000_ = std::make_unique<TRegistro0000>();
  r0001_ = std::make_unique<TRegistro0001>();
  r0002_ = std::make_unique<TRegistro0002>();
}

// Leaves all three pointers null. The writers and New functions use them without a test, so
// CriaRegistros has to run before the block is used again.
void TBloco_0::LiberaRegistros() {
  r0000_.reset();
  r0001_.reset();
  r0002_.reset();
}

std::span<const std::string_view> TBloco_0::OrdemRegistros() const { return kOrdem; }

namespace {
// The order of calls decides the parent. After item A and then item B have been added, a new child
// goes to B, and A can no longer receive one this way. With no parent at all it raises an error
// naming both registers.
template <class L>
auto& LastParent(const L& list, std::string_view filho, std::string_view pai) {
  if (list.Empty())
    throw EOrviSPEDFiscalException("O registro " + std::string(filho) + " deve ser filho do registro " +
                                   std::string(pai) + ", e não existe nenhum " + std::string(pai) + " pai!");
  return list.Last();
}
}  // namespace

TRegistro0175& TBloco_0::Registro0175New() {
  return LastParent(r0001_->Registro0150, "0175", "0150").Registro0175.New();
}
// This and the other item children below take the same last 0200, so they may be added in any
// order among themselves before the next item.
TRegistro0205& TBloco_0::Registro0205New() {
  return LastParent(r0001_->Registro0200, "0205", "0200").Registro0205.New();
}
TRegistro0206& TBloco_0::Registro0206New() {
  return LastParent(r0001_->Registro0200, "0206", "0200").Registro0206.New();
}
TRegistro0210& TBloco_0::Registro0210New() {
  return LastParent(r0001_->Registro0200, "0210", "0200").Registro0210.New();
}
TRegistro0220& TBloco_0::Registro0220New() {
  return LastParent(r0001_->Registro0200, "0220", "0200").Registro0220.New();
}
TRegistro0221& TBloco_0::Registro0221New() {
  return LastParent(r0001_->Registro0200, "0221", "0200").Registro0221.New();
}

// 0000, 0001 and 0002 open the block; the tables follow only with data.
void TBloco_0::WriteAbertura() {
  // The guard covers the whole method, unlike in the base class. A second call writes nothing, not
  // even tables filled in the meantime, so all records must be in place before the first one.
  if (aberturaEscrita_) return;
  WriteRegistro0000();
  AddLinha(Reg("0001") + I(Ord(r0001_->IND_MOV)));
  aberturaEscrita_ = true;
  // Comes before the data test, so 0002 can appear even when 0001 announces no data.
  WriteRegistro0002();
  if (r0001_->IND_MOV == TOrviIndMov::imComDados) WriteRegistros();
}

// 0990: closing of block 0.
void TBloco_0::WriteEncerramento() {
  const RegistroEvents& ev = Events.Registro0990;
  AddEvento(ev.OnBefore);
  // Counts itself: with 57 lines written, the register states 58. The count is read after the
  // OnBefore event has been passed on.
  AddLinha(Reg("0990") + I(LinhasEscritas() + 1), ev.OnWrite);
  AddEvento(ev.OnAfter);
}

// The order of calls is the order in the file and has to agree with kOrdem. Registers 0175, 0205
// to 0221 and 0305 are missing here because their parents write them.
void TBloco_0::WriteRegistros() {
  WriteRegistro0005();
  WriteRegistro0015();
  WriteRegistro0100();
  WriteRegistro0150();
  WriteRegistro0190();
  WriteRegistro0200();
  WriteRegistro0300();
  WriteRegistro0400();
  WriteRegistro0450();
  WriteRegistro0460();
  WriteRegistro0500();
  WriteRegistro0600();
}

// 0000: opening of the file, identification of the taxpayer.
void TBloco_0::WriteRegistro0000() {
  const TRegistro0000& r = *r0000_;
  Check(TXTValidaCNPJ(r.CNPJ), "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
  Check(TXTValidaCPF(r.CPF), "(0-0000) ENTIDADE: O CPF \"%s\" digitado é inválido!", {r.CPF});
  Check(TXTValidaUF(r.UF), "(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!", {r.UF});
  // The state registration is checked together with the state, since each state has its own number
  // format.
  Check(TXTValidaIE(r.IE, r.UF), "(0-0000) ENTIDADE: A inscrição estadual \"%s\" digitada é inválida!", {r.IE});
  Check(TXTValidaCodMunicipio(r.COD_MUN), "(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!",
        {std::to_string(r.COD_MUN)});
  AddEvento(Events.Registro0000.OnBefore);
  // COD_FIN and IND_ATIV go out as their ordinals, so the declaration order of those enumerations
  // is part of the file format. N raises on anything but digits, so CNPJ and CPF must come without
  // punctuation.
  AddLinha(Reg("0000") + T(CodVerToStr(r.COD_VER)) + Zi(Ord(r.COD_FIN), 1) + Dt(r.DT_INI) + Dt(r.DT_FIN) + T(r.NOME) +
               N(r.CNPJ, "0000", "CNPJ") + N(r.CPF, "0000", "CPF") + T(r.UF) + T(r.IE) + Zi(r.COD_MUN, 7) + T(r.IM) +
               T(r.SUFRAMA) + T(IndPerfilToStr(r.IND_PERFIL)) + Zi(Ord(r.IND_ATIV), 1),
           Events.Registro0000.OnWrite);
  AddEvento(Events.Registro0000.OnAfter);
}

// 0002: classification of an industrial establishment (from 2020).
void TBloco_0::WriteRegistro0002() {
  // The date tested is the block's own DT_INI, not the field in the 0000 record. A period starting
  // exactly on 1 January 2020 is included.
  if (!PeriodoDesde(2020, 1, 1) || r0000_->IND_ATIV != TOrviIndAtiv::atIndustrial) return;
  Check(!r0002_->CLAS_ESTAB_IND.empty(),
        "(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a classificação do "
        "estabelecimento conforme tabela 4.5.5!");
  AddLinha(Reg("0002") + T(r0002_->CLAS_ESTAB_IND));
}

// 0005: complementary data of the establishment.
void TBloco_0::WriteRegistro0005() {
  // A single record and not a list, so one line is written whenever the block has data, even if
  // nothing was filled in. The postal code is checked against the state given in 0000.
  const TRegistro0005& r = r0001_->Registro0005;
  const std::string& uf = r0000_->UF;
  Check(TXTValidaCEP(r.CEP, uf),
        "(0-0005) COMPLEMENTO DA ENTIDADE \"%s\": O CEP \"%s\" digitada é inválido para a unidade de "
        "federação \"%s\"!",
        {r.FANTASIA, r.CEP, uf});
  AddLinha(Reg("0005") + T(r.FANTASIA) + Z(r.CEP, 8) + T(r.ENDERECO) + T(r.NUM) + T(r.COMPL) + T(r.BAIRRO) +
           T(r.FONE) + T(r.FAX) + T(r.EMAIL));
}

// 0015: registration as substitute taxpayer in another state.
void TBloco_0::WriteRegistro0015() {
  for (auto& r : r0001_->Registro0015) {
    Check(TXTValidaUF(r.UF_ST), "(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"%s\" digitada é inválido!", {r.UF_ST});
    // Checked against the state of this record, not the taxpayer's own state.
    Check(TXTValidaIE(r.IE_ST, r.UF_ST),
          "(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"%s\" digitada é inválida!", {r.IE_ST});
    AddLinha(Reg("0015") + T(r.UF_ST) + T(r.IE_ST));
  }
}

// 0100: the accountant.
void TBloco_0::WriteRegistro0100() {
  // Also a single record, so the line appears whenever the tables are written. That is why the
  // name is checked without first asking whether an accountant was given.
  const TRegistro0100& r = r0001_->Registro0100;
  Check(TXTValidaCPF(r.CPF), "(0-0100) CONTADOR: %s, o CPF \"%s\" digitado é inválido!", {r.NOME, r.CPF});
  Check(TXTValidaCNPJ(r.CNPJ), "(0-0100) CONTADOR: %s, o CNPJ \"%s\" digitado é inválido!", {r.NOME, r.CNPJ});
  Check(TXTValidaCodMunicipio(r.COD_MUN), "(0-0100) CONTADOR: %s, o código do município \"%s\" digitado é inválido!",
        {r.NOME, std::to_string(r.COD_MUN)});
  Check(!r.NOME.empty(), "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!");
  AddLinha(Reg("0100") + T(r.NOME) + N(r.CPF, "0100", "CPF") + T(r.CRC) + N(r.CNPJ, "0100", "CNPJ") + Z(r.CEP, 8) +
           T(r.ENDERECO) + T(r.NUM) + T(r.COMPL) + T(r.BAIRRO) + T(r.FONE) + T(r.FAX) + T(r.EMAIL) + Zi(r.COD_MUN, 7));
}

// 0150: participants.
void TBloco_0::WriteRegistro0150() {
  for (auto& r : r0001_->Registro0150) {
    // An empty CNPJ or CPF is skipped, because a participant normally has just one of them. The
    // messages below join the two fields and so show whichever is filled.
    if (!r.CNPJ.empty())
      Check(TXTValidaCNPJ(r.CNPJ), "(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!", {r.COD_PART, r.NOME, r.CNPJ});
    if (!r.CPF.empty())
      Check(TXTValidaCPF(r.CPF), "(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!", {r.COD_PART, r.NOME, r.CPF});
    Check(!r.NOME.empty(), "(0-0150) O nome do participante com CPF/CNPJ %s é obrigatório!", {r.CNPJ + r.CPF});
    Check(!r.ENDERECO.empty(), "(0-0150) O Endereço do participante \"%s - %s - CPF/CNPJ %s\" é obrigatório!",
          {r.COD_PART, r.NOME, r.CNPJ + r.CPF});
    // Abroad the municipality is always 9999999.
    int codMun = (r.COD_PAIS == "01058" || r.COD_PAIS == "1058") ? r.COD_MUN : 9999999;
    // The country is zero-filled to five digits, so "1058" is written as "01058"; this is why the
    // test above accepts both spellings. An empty country stays empty and counts as abroad, giving
    // municipality 9999999.
    AddLinha(Reg("0150") + T(r.COD_PART) + T(r.NOME) + N(r.COD_PAIS, "0150", "COD_PAIS", 5) +
             N(r.CNPJ, "0150", "CNPJ") + N(r.CPF, "0150", "CPF") + T(r.IE) +
             Zi(codMun, 7) + T(r.SUFRAMA) + T(r.ENDERECO) + T(r.NUM) + T(r.COMPL) + T(r.BAIRRO));
    // Must follow the participant's line directly, since a child belongs to the last parent
    // written before it.
    WriteRegistro0175(r);
  }
}

// 0175: changes to a participant's record.
void TBloco_0::WriteRegistro0175(TRegistro0150& r0150) {
  for (auto& r : r0150.Registro0175) {
    // Both ends of the period are allowed. The limits are the block's dates, the same ones shown
    // in the message.
    Check(r.DT_ALT >= DT_INI && r.DT_ALT <= DT_FIN,
          "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no intervalo "
          "de: %s a %s!",
          {platform::sys::DateToStr(DT_INI), platform::sys::DateToStr(DT_FIN)});
    AddLinha(Reg("0175") + Dt(r.DT_ALT) + Z(r.NR_CAMPO, 2) + T(r.CONT_ANT));
  }
}

// 0190: units of measure.
void TBloco_0::WriteRegistro0190() {
  for (auto& r : r0001_->Registro0190) AddLinha(Reg("0190") + T(r.UNID) + T(r.DESCR));
}

// 0200: items (goods and services), with their children 0205 to 0221.
void TBloco_0::WriteRegistro0200() {
  const RegistroEvents& ev = Events.Registro0200;
  AddEvento(ev.OnBefore);
  // Decided once for the block, so all 0200 lines have the same number of fields. From 2017 on the
  // field is present even when an item has no CEST.
  bool cest = PeriodoDesde(2017, 1, 1);
  for (auto& r : r0001_->Registro0200) {
    if (!r.COD_GEN.empty()) {
      // The padded code is stored back into the record, so the check and the line below see the
      // same two digits, and the caller's data changes with it. An empty code skips this and is
      // written as an empty field.
      r.COD_GEN = TXTPadZeros(r.COD_GEN, 2);
      Check(TXTValidaCodGenero(r.COD_GEN), "(0-0200) O código do gênero \"%s\" digitado é inválido! Produto %s %s",
            {r.COD_GEN, r.COD_BARRA, r.DESCR_ITEM});
    }
    TLinha linha = Reg("0200") + T(r.COD_ITEM) + T(r.DESCR_ITEM) + T(r.COD_BARRA) + T(r.COD_ANT_ITEM) + T(r.UNID_INV) +
                   T(TipoItem(r.TIPO_ITEM)) + T(r.COD_NCM) + T(r.EX_IPI) + N(r.COD_GEN, "0200", "COD_GEN") +
                   T(r.COD_LST) + VV(r.ALIQ_ICMS);
    if (cest) linha += T(r.CEST);
    // OnWrite goes with each item line, while OnBefore and OnAfter come once around the whole
    // list, the latter after the last item's children. The line is moved away here and must not be
    // used afterwards.
    AddLinha(std::move(linha), ev.OnWrite);
    // The children follow their item at once, in ascending register order as in kOrdem.
    WriteRegistro0205(r);
    WriteRegistro0206(r);
    WriteRegistro0210(r);
    WriteRegistro0220(r);
    WriteRegistro0221(r);
  }
  AddEvento(ev.OnAfter);
}

// 0205: former descriptions or codes of an item.
void TBloco_0::WriteRegistro0205(TRegistro0200& r0200) {
  // DT_INI and DT_FIN are the fields of this record, the span in which the old description or code
  // was in use, not the period of the file.
  for (auto& r : r0200.Registro0205)
    AddLinha(Reg("0205") + T(r.DESCR_ANT_ITEM) + Dt(r.DT_INI) + Dt(r.DT_FIN) + T(r.COD_ANT_ITEM));
}

// 0206: fuel code of the ANP table.
void TBloco_0::WriteRegistro0206(TRegistro0200& r0200) {
  // The surrounding events are passed on once per item, even for one without a fuel code: ten
  // items give ten OnBefore and ten OnAfter.
  const RegistroEvents& ev = Events.Registro0206;
  AddEvento(ev.OnBefore);
  for (auto& r : r0200.Registro0206) AddLinha(Reg("0206") + T(r.COD_COMB), ev.OnWrite);
  AddEvento(ev.OnAfter);
}

// 0210: standard consumption of inputs per unit produced.
void TBloco_0::WriteRegistro0210(TRegistro0200& r0200) {
  for (auto& r : r0200.Registro0210)
    AddLinha(Reg("0210") + T(r.COD_ITEM_COMP) + Dec(r.QTD_COMP, 6) + Dec(r.PERDA, 4));
}

// 0220: unit conversion factors.
void TBloco_0::WriteRegistro0220(TRegistro0200& r0200) {
  // Older layouts keep the line and just lack its last field, so the test controls the append and
  // not the register.
  bool barra = VersaoDesde(TOrviVersaoLeiauteSPEDFiscal::vlVersao115);
  for (auto& r : r0200.Registro0220) {
    TLinha linha = Reg("0220") + T(r.UNID_CONV) + Dec(r.FAT_CONV, 6);
    if (barra) linha += T(r.COD_BARRA);
    AddLinha(std::move(linha));
  }
}

// 0221: atomic items of a packaged item (layout 017 on).
void TBloco_0::WriteRegistro0221(TRegistro0200& r0200) {
  // Here the whole register depends on the layout: records held for an older one are left out
  // without an error. VersaoDesde compares ordinals, so it relies on the versions being declared
  // from old to new.
  if (!VersaoDesde(TOrviVersaoLeiauteSPEDFiscal::vlVersao116)) return;
  for (auto& r : r0200.Registro0221) AddLinha(Reg("0221") + T(r.COD_ITEM_ATOMICO) + Dec(r.QTDE_CONTIDA, 6));
}

// 0300: fixed assets of the CIAP control.
void TBloco_0::WriteRegistro0300() {
  // Leaves before the loop, so the 0305 children are dropped together with their assets.
  if (!PeriodoDesde(2010, 7, 1)) return;
  for (auto& r : r0001_->Registro0300) {
    AddLinha(Reg("0300") + T(r.COD_IND_BEM) + Zi(r.IDENT_MERC, 1) + T(r.DESCR_ITEM) + T(r.COD_PRNC) +
             T(r.COD_CTA) + Dec(r.NR_PARC, 0));
    WriteRegistro0305(r);
  }
}

// 0305: use of a fixed asset.
void TBloco_0::WriteRegistro0305(TRegistro0300& r0300) {
  const TRegistro0305& r = r0300.Registro0305;
  // Each asset holds one 0305 record, not a list. It counts as absent when either the cost centre
  // or the function is empty, so filling just one of them writes no line.
  if (r.COD_CCUS.empty() || r.FUNC.empty()) return;
  // The cast selects the double form of Dec, which also has a Currency form.
  AddLinha(Reg("0305") + T(r.COD_CCUS) + T(r.FUNC) + Dec(static_cast<double>(r.VIDA_UTIL), 0));
}

// 0400: natures of operation.
void TBloco_0::WriteRegistro0400() {
  for (auto& r : r0001_->Registro0400) AddLinha(Reg("0400") + T(r.COD_NAT) + T(r.DESCR_NAT));
}

// 0450: complementary information of the documents.
void TBloco_0::WriteRegistro0450() {
  for (auto& r : r0001_->Registro0450) AddLinha(Reg("0450") + T(r.COD_INF) + T(r.TXT));
}

// 0460: observations of the fiscal books.
void TBloco_0::WriteRegistro0460() {
  // Written in list order, so the position returned by LocalizaRegistro0460 is also the line's
  // place among the 0460 registers: "2" is the second one. The same holds for 0450.
  for (auto& r : r0001_->Registro0460) AddLinha(Reg("0460") + T(r.COD_OBS) + T(r.TXT));
}

// 0500: chart of accounts.
void TBloco_0::WriteRegistro0500() {
  // Earlier periods leave before the events too, so handlers for 0500 see nothing at all.
  if (!PeriodoDesde(2010, 7, 1)) return;
  const RegistroEvents& ev = Events.Registro0500;
  AddEvento(ev.OnBefore);
  for (auto& r : r0001_->Registro0500) {
    // A substring test, as the layout's own check does; an empty code is not a match.
    Check(!r.COD_NAT_CC.empty() &&
              std::string_view("01,02,03,04,05,09,10,99").find(r.COD_NAT_CC) != std::string_view::npos,
          "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!", {r.COD_NAT_CC});
    Check(r.IND_CTA == "S" || r.IND_CTA == "A",
          "(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!", {r.IND_CTA});
    // Zero-filling completes a one-digit nature: "1" passes the check above because it occurs in
    // "01", and is written as "01".
    AddLinha(Reg("0500") + Dt(r.DT_ALT) + Z(r.COD_NAT_CC, 2) + Z(r.IND_CTA, 1) + N(r.NIVEL, "0500", "NIVEL") +
                 T(r.COD_CTA) + T(r.NOME_CTA),
             ev.OnWrite);
  }
  AddEvento(ev.OnAfter);
}

// 0600: cost centres.
void TBloco_0::WriteRegistro0600() {
  // The outer events come once around the list, also when there are no cost centres; OnWrite goes
  // with each line.
  const RegistroEvents& ev = Events.Registro0600;
  AddEvento(ev.OnBefore);
  for (auto& r : r0001_->Registro0600) AddLinha(Reg("0600") + Dt(r.DT_ALT) + T(r.COD_CCUS) + T(r.CCUS), ev.OnWrite);
  AddEvento(ev.OnAfter);
}

}  // namespace fiscal::sped::efdicms
