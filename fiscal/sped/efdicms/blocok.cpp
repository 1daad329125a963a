/*
 * Writes production and stock control, checking the records as it goes. WriteRegistros adds the
 * layout choice and then each K100 period, whose child writers run in the order of kOrdem. Most of
 * them test a record against the dates of its K100 before adding its line, and a failed test
 * throws, which ends the writing with the earlier lines already added. Reduzido is the shared
 * switch that drops the detail records in the simplified layouts. As in the other blocks, records
 * are created parent first.
 */
#include "blocok.h"

#include <array>

#include "fiscal/sped/efdicms/bloco0.h"
#include "fiscal/sped/efdicms/registros.h"

namespace fiscal::sped::efdicms {

using V_ = TOrviVersaoLeiauteSPEDFiscal;
using detail::Pai;

namespace {

// The size is written by hand: one code too many fails to compile, but a size larger than the list
// leaves empty entries at the end.
constexpr std::array<std::string_view, 23> kOrdem = {
    "K001", "K010", "K100", "K200", "K210", "K215", "K220", "K230", "K235", "K250", "K255", "K260",
    "K265", "K270", "K275", "K280", "K290", "K291", "K292", "K300", "K301", "K302", "K990"};

void Exige(bool condicao, const char* msg) {
  if (!condicao) throw platform::sys::Exception(msg);
}

// Same test as Exige with another exception type, used by the K210 checks. A caller that catches
// EOrviSPEDFiscalException can rely on it for those.
void ExigeK210(bool condicao, const char* msg) {
  if (!condicao) throw EOrviSPEDFiscalException(msg);
}

// Both ends are included: for a K100 of 1 to 31 January, the 1st and the 31st pass and 1 February
// throws.
void ExigeDentro(TDateTime d, const TRegistroK100& k100) {
  Exige(d >= k100.DT_INI && d <= k100.DT_FIN,
        "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100");
}

// K230 and K290: an order needs its start date and its code.
void ExigeOrdem(TDateTime ini, TDateTime fim, const std::string& codigo) {
  // Dates of zero or less count as not given. Taken together, the two checks accept an order with
  // code and start date, its end date being optional, or one with none of the three. An end date
  // alone already fails the first check.
  Exige(!((!codigo.empty() || fim > 0) && ini <= 0),
        "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
  Exige(!((ini > 0 || fim > 0) && codigo.empty()),
        "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP");
}

}  // namespace

TBloco_K::TBloco_K() : TBlocoEFD("K", platform::sys::EncodeDate(2016, 1, 1)) { CriaRegistros(); }

void TBloco_K::CriaRegistros() { k001_ = std::make_unique<TRegistroK001>(); }
void TBloco_K::LiberaRegistros() { k001_.reset(); }
std::span<const std::string_view> TBloco_K::OrdemRegistros() const { return kOrdem; }

// Common parent lookup for direct children of K100; filho names the record being added. The New
// methods below need one level more and go through the last K100 themselves.
TRegistroK100& TBloco_K::K100(std::string_view filho) const { return Pai(k001_->RegistroK100, filho, "K100"); }
TRegistroK215& TBloco_K::RegistroK215New() {
  return Pai(k001_->RegistroK100.Last().RegistroK210, "K215", "K210").RegistroK215.New();
}
TRegistroK235& TBloco_K::RegistroK235New() {
  return Pai(k001_->RegistroK100.Last().RegistroK230, "K235", "K230").RegistroK235.New();
}
TRegistroK255& TBloco_K::RegistroK255New() {
  return Pai(k001_->RegistroK100.Last().RegistroK250, "K255", "K250").RegistroK255.New();
}
TRegistroK265& TBloco_K::RegistroK265New() {
  return Pai(k001_->RegistroK100.Last().RegistroK260, "K265", "K260").RegistroK265.New();
}
TRegistroK275& TBloco_K::RegistroK275New() {
  return Pai(k001_->RegistroK100.Last().RegistroK270, "K275", "K270").RegistroK275.New();
}
TRegistroK291& TBloco_K::RegistroK291New() {
  return Pai(k001_->RegistroK100.Last().RegistroK290, "K291", "K290").RegistroK291.New();
}
TRegistroK292& TBloco_K::RegistroK292New() {
  return Pai(k001_->RegistroK100.Last().RegistroK290, "K292", "K290").RegistroK292.New();
}
TRegistroK301& TBloco_K::RegistroK301New() {
  return Pai(k001_->RegistroK100.Last().RegistroK300, "K301", "K300").RegistroK301.New();
}
TRegistroK302& TBloco_K::RegistroK302New() {
  return Pai(k001_->RegistroK100.Last().RegistroK300, "K302", "K300").RegistroK302.New();
}

// Before vlVersao117 the answer is false whatever K010 says, so the detail records are written.
// From then on any choice other than itlCompleto counts as reduced.
bool TBloco_K::Reduzido() const {
  return VersaoDesde(V_::vlVersao117) && k001_->RegistroK010.IND_TIPO_LEIAUTE != TOrviIndTipoLeiaute::itlCompleto;
}

// Quantities get 6 decimals from vlVersao112 on and 3 before. K200 and K280 do not use this method
// and stay at 3 in every layout.
std::string TBloco_K::Q(double v, bool nulo) const { return DFill(v, VersaoDesde(V_::vlVersao112) ? 6 : 3, nulo); }

void TBloco_K::WriteRegistros() {
  // Written once, ahead of all periods. In vlVersao116 itself the choice is only reported; it
  // starts to drop records with the next layout, through Reduzido.
  if (VersaoDesde(V_::vlVersao116)) AddLinha(Reg("K010") + I(Ord(k001_->RegistroK010.IND_TIPO_LEIAUTE)));
  WriteRegistroK100();
}

// K100: stock period, inside the file's period.
void TBloco_K::WriteRegistroK100() {
  // The dates of register 0000 take precedence when block 0 is attached; otherwise the block's own
  // period is the limit.
  TDateTime ini = Bloco_0 ? Bloco_0->Registro0000().DT_INI : DT_INI;
  TDateTime fim = Bloco_0 ? Bloco_0->Registro0000().DT_FIN : DT_FIN;
  for (auto& r : k001_->RegistroK100) {
    Exige(r.DT_INI >= ini && r.DT_INI <= fim, "A data inicial está fora do periodo do EFD!");
    Exige(r.DT_FIN >= ini && r.DT_FIN <= fim, "A data final está fora do periodo do EFD!");
    AddLinha(Reg("K100") + Dt(r.DT_INI) + Dt(r.DT_FIN));
    // This sequence has to stay the same as in kOrdem, and the K100 line above must come first so
    // that the children follow their period.
    WriteRegistroK200(r);
    WriteRegistroK210(r);
    WriteRegistroK220(r);
    WriteRegistroK230(r);
    WriteRegistroK250(r);
    WriteRegistroK260(r);
    WriteRegistroK270(r);
    WriteRegistroK280(r);
    WriteRegistroK290(r);
    WriteRegistroK300(r);
  }
}

// K200: closing stock.
void TBloco_K::WriteRegistroK200(TRegistroK100& k100) {
  for (auto& r : k100.RegistroK200) {
    Exige(r.DT_EST == k100.DT_FIN,
          "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100");
    // Any stock indicator other than the informant's own goods in its own possession involves
    // another party, so a COD_PART that is empty or only blanks is refused.
    bool terceiros = r.IND_EST != TOrviIndEstoque::estPropInformantePoder;
    Exige(!(terceiros && Trim(r.COD_PART).empty()),
          "O campo COD_PART será obrigatório conforme informação do campo IND_EST");
    AddLinha(Reg("K200") + Dt(r.DT_EST) + T(r.COD_ITEM) + Dec(r.QTD, 3) + I(Ord(r.IND_EST)) + T(r.COD_PART));
  }
}

// K210 with K215: disassembly orders (complete layout only).
void TBloco_K::WriteRegistroK210(TRegistroK100& k100) {
  if (Reduzido()) return;
  for (auto& r : k100.RegistroK210) {
    // The first two checks tie the fields together: past them, a record has both a code and a
    // start date, or neither of them and no end date. The later comparisons can therefore rely on
    // a start date whenever codigo is true.
    bool codigo = !r.COD_DOC_OS.empty();
    ExigeK210(!((codigo || r.DT_FIN_OS > 0) && r.DT_INI_OS <= 0),
              "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS");
    ExigeK210(!(r.DT_INI_OS > 0 && !codigo), "O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.");
    ExigeK210(!(codigo && r.DT_INI_OS > k100.DT_FIN),
              "O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.");
    ExigeK210(!(codigo && (r.DT_FIN_OS < k100.DT_INI || r.DT_FIN_OS > k100.DT_FIN)),
              "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100");
    ExigeK210(!(r.DT_INI_OS > r.DT_FIN_OS), "O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS");
    AddLinha(Reg("K210") + Dt(r.DT_INI_OS) + Dt(r.DT_FIN_OS) + T(r.COD_DOC_OS) + T(r.COD_ITEM_ORI) + Q(r.QTD_ORI));
    for (auto& d : r.RegistroK215) AddLinha(Reg("K215") + T(d.COD_ITEM_DES) + Q(d.QTD_DES));
  }
}

// K220: reclassification between items; QTD_DEST from 2018 on.
void TBloco_K::WriteRegistroK220(TRegistroK100& k100) {
  for (auto& r : k100.RegistroK220) {
    // Runs before the line is built, so a movement outside the period never reaches the file.
    ExigeDentro(r.DT_MOV, k100);
    TLinha linha = Reg("K220") + Dt(r.DT_MOV) + T(r.COD_ITEM_ORI) + T(r.COD_ITEM_DEST) + Q(r.QTD);
    if (PeriodoDesde(2018, 1, 1)) linha += Q(r.QTD_DEST);
    AddLinha(std::move(linha));
  }
}

// K230 with K235: own production orders and their consumption.
void TBloco_K::WriteRegistroK230(TRegistroK100& k100) {
  // Read once before the loop, since the answer depends on the file and not on the order.
  bool reduzido = Reduzido();
  for (auto& r : k100.RegistroK230) {
    ExigeOrdem(r.DT_INI_OP, r.DT_FIN_OP, r.COD_DOC_OP);
    AddLinha(Reg("K230") + Dt(r.DT_INI_OP) + Dt(r.DT_FIN_OP) + T(r.COD_DOC_OP) + T(r.COD_ITEM) + Q(r.QTD_ENC));
    // The reduced layout keeps the order and drops only its consumption, so the K235 date check
    // below is skipped as well.
    if (reduzido) continue;
    for (auto& c : r.RegistroK235) {
      // The same day is accepted. An order without dates has a start of 0, so any later date
      // passes.
      Exige(c.DT_SAIDA >= r.DT_INI_OP,
            "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do Registro "
            "K230");
      AddLinha(Reg("K235") + Dt(c.DT_SAIDA) + T(c.COD_ITEM) + Q(c.QTD) + T(c.COD_INS_SUBST));
    }
  }
}

// K250 with K255: production by third parties.
void TBloco_K::WriteRegistroK250(TRegistroK100& k100) {
  bool reduzido = Reduzido();
  for (auto& r : k100.RegistroK250) {
    ExigeDentro(r.DT_PROD, k100);
    AddLinha(Reg("K250") + Dt(r.DT_PROD) + T(r.COD_ITEM) + Q(r.QTD));
    // In the reduced layout K250 stands alone; its date has been checked all the same.
    if (reduzido) continue;
    for (auto& c : r.RegistroK255)
      AddLinha(Reg("K255") + Dt(c.DT_CONS) + T(c.COD_ITEM) + Q(c.QTD) + T(c.COD_INS_SUBST));
  }
}

// K260 with K265: reprocessing (complete layout only).
void TBloco_K::WriteRegistroK260(TRegistroK100& k100) {
  if (Reduzido()) return;
  for (auto& r : k100.RegistroK260) {
    // Only the end of the period is a limit here, so goods that left before DT_INI are accepted.
    Exige(r.DT_SAIDA <= k100.DT_FIN, "A data de saída deve ser menor ou igual a DT_FIN do Registro K100");
    AddLinha(Reg("K260") + T(r.COD_OP_OS) + T(r.COD_ITEM) + Dt(r.DT_SAIDA) + Q(r.QTD_SAIDA) + Dt(r.DT_RET) +
             Q(r.QTD_RET));
    for (auto& c : r.RegistroK265) AddLinha(Reg("K265") + T(c.COD_ITEM) + Q(c.QTD_CONS) + Q(c.QTD_RET));
  }
}

// K270 with K275: corrections of earlier periods.
void TBloco_K::WriteRegistroK270(TRegistroK100& k100) {
  bool reduzido = Reduzido();
  for (auto& r : k100.RegistroK270) {
    // Positive and negative corrections have a field each, and nulo is passed as true for both,
    // here and in K275. No dates are compared with the K100, because the record refers to another
    // period.
    AddLinha(Reg("K270") + Dt(r.DT_INI_AP) + Dt(r.DT_FIN_AP) + T(r.COD_OP_OS) + T(r.COD_ITEM) +
             Q(r.QTD_COR_POS, true) + Q(r.QTD_COR_NEG, true) + T(r.ORIGEM));
    if (reduzido) continue;
    for (auto& c : r.RegistroK275)
      AddLinha(Reg("K275") + T(c.COD_ITEM) + Q(c.QTD_COR_POS, true) + Q(c.QTD_COR_NEG, true) + T(c.COD_INS_SUBST));
  }
}

// K280: corrections of earlier stock.
void TBloco_K::WriteRegistroK280(TRegistroK100& k100) {
  for (auto& r : k100.RegistroK280) {
    // The comparison is strict: for a period starting on 1 March, the last day of February passes
    // and 1 March itself throws.
    Exige(r.DT_EST < k100.DT_INI,
          "A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI do Registro "
          "K100");
    AddLinha(Reg("K280") + Dt(r.DT_EST) + T(r.COD_ITEM) + DecN(r.QTD_COR_POS, 3) + DecN(r.QTD_COR_NEG, 3) +
             I(Ord(r.IND_EST)) + T(r.COD_PART));
  }
}

// K291, K292, K301, K302: item and a quantity above zero.
void TBloco_K::WriteItens(std::string_view reg, const RegistroList<TItemQtdK>& lista) {
  // The name in reg serves as register code and in the error text, so the caller must pass the one
  // that belongs to the list. An empty list writes nothing.
  for (auto& r : lista) {
    // Zero is refused along with negative values. Items ahead of the offending one have already
    // been added when this throws.
    if (r.QTD <= 0)
      throw platform::sys::Exception(
          "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro " +
          std::string(reg));
    AddLinha(Reg(reg) + T(r.COD_ITEM) + Q(r.QTD));
  }
}

// K290 with K291 and K292: joint production.
void TBloco_K::WriteRegistroK290(TRegistroK100& k100) {
  bool reduzido = Reduzido();
  for (auto& r : k100.RegistroK290) {
    ExigeOrdem(r.DT_INI_OP, r.DT_FIN_OP, r.COD_DOC_OP);
    AddLinha(Reg("K290") + Dt(r.DT_INI_OP) + Dt(r.DT_FIN_OP) + T(r.COD_DOC_OP));
    // K291 is written in both layouts, and only K292 depends on the choice. The items dropped by
    // the reduced layout are not checked for quantity either.
    WriteItens("K291", r.RegistroK291);
    if (!reduzido) WriteItens("K292", r.RegistroK292);
  }
}

// K300 with K301 and K302: joint production by third parties.
void TBloco_K::WriteRegistroK300(TRegistroK100& k100) {
  bool reduzido = Reduzido();
  for (auto& r : k100.RegistroK300) {
    // Unlike K290, which checks its order code and dates, K300 has a single production date, and
    // that must lie within the period.
    ExigeDentro(r.DT_PROD, k100);
    AddLinha(Reg("K300") + Dt(r.DT_PROD));
    WriteItens("K301", r.RegistroK301);
    // Follows the rule of K290: the first item list stays in the reduced layout and the second is
    // left out.
    if (!reduzido) WriteItens("K302", r.RegistroK302);
  }
}

}  // namespace fiscal::sped::efdicms
