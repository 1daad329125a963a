// The default bodies of the driver's operation slots.
#include <cmath>
#include <cstdio>

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/ecf/driver/ecfclass.h"
#include "devices/ecf/util/paginas.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// The driver's own operations, where no component is linked.
class Proprio : public TOrviECFComponente {
 public:
  // Holds a plain reference: Comp() creates this object for the driver and keeps it in the
  // driver's own proprio_. The overrides add nothing to the calls, so a caller of Comp() needs no
  // test for a linked component.
  explicit Proprio(TOrviECFClass& d) : d_(d) {}
  void AbreNaoFiscal(const std::string& a, const std::string& b, const std::string& c) override { d_.AbreNaoFiscal(a, b, c); }
  void RegistraItemNaoFiscal(const std::string& c, double v, const std::string& o) override {
    d_.RegistraItemNaoFiscal(c, v, o);
  }
  void SubtotalizaNaoFiscal(double v, const std::string& m) override { d_.SubtotalizaNaoFiscal(v, m); }
  void EfetuaPagamentoNaoFiscal(const std::string& c, double v, const std::string& o, bool i) override {
    d_.EfetuaPagamentoNaoFiscal(c, v, o, i);
  }
  void FechaNaoFiscal(const std::string& o, int b) override { d_.FechaNaoFiscal(o, b); }
  void CancelaNaoFiscal() override { d_.CancelaNaoFiscal(); }
  void FechaRelatorio() override { d_.FechaRelatorio(); }
  void AbreRelatorioGerencial(int i) override { d_.AbreRelatorioGerencial(i); }
  void LinhaRelatorioGerencial(const std::string& l, int b) override { d_.LinhaRelatorioGerencial(l, b); }
  void AbreCupomVinculado(const std::string& a, const std::string& b, const std::string& c, double v) override {
    d_.AbreCupomVinculado(a, b, c, v);
  }
  void LinhaCupomVinculado(const std::string& l) override { d_.LinhaCupomVinculado(l); }
  void PulaLinhas(int n) override { d_.PulaLinhas(n); }
  void CortaPapel(bool p) override { d_.CortaPapel(p); }
  void CarregaAliquotas() override { d_.CarregaAliquotas(); }
  void LerTotaisAliquota() override { d_.LerTotaisAliquota(); }
  void CarregaTotalizadoresNaoTributados() override { d_.CarregaTotalizadoresNaoTributados(); }
  void CarregaFormasPagamento() override { d_.CarregaFormasPagamento(); }
  void LerTotaisFormaPagamento() override { d_.LerTotaisFormaPagamento(); }
  void CarregaRelatoriosGerenciais() override { d_.CarregaRelatoriosGerenciais(); }
  void CarregaComprovantesNaoFiscais() override { d_.CarregaComprovantesNaoFiscais(); }
  void LerTotaisComprovanteNaoFiscal() override { d_.LerTotaisComprovanteNaoFiscal(); }
  void CarregaUnidadesMedida() override { d_.CarregaUnidadesMedida(); }

 private:
  TOrviECFClass& d_;
};

// The last line gets its line break too: {"A", "B"} becomes "A\r\nB\r\n", and an empty list gives
// an empty text.
std::string Junta(const std::vector<std::string>& linhas) {
  std::string t;
  for (const auto& l : linhas) t += l + "\r\n";
  return t;
}

// Drops whatever f throws, so the caller goes on with its next statement. An assignment whose
// right side throws isn't carried out, and its target keeps the value it had before.
template <class F>
void Tenta(F f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

// The numeric value of the state picks the text, so the array must follow the order of the
// enumerators from 0, and a new state needs its name added at the same position.
const char* NomeEstado(TOrviECFEstado e) {
  static const char* const nomes[] = {"estNaoInicializada", "estDesconhecido", "estLivre",   "estVenda",
                                      "estPagamento",       "estRelatorio",    "estBloqueada", "estRequerZ",
                                      "estRequerX",         "estNaoFiscal"};
  return nomes[static_cast<int>(e)];
}

// Componente is tested on each call, so linking one later takes effect at once. The fallback is
// built on first need and then reused.
TOrviECFComponente& TOrviECFClass::Comp() {
  if (Componente) return *Componente;
  if (!proprio_) proprio_ = std::make_unique<Proprio>(*this);
  return *proprio_;
}

// ---- getters -----------------------------------------------------------------

TDateTime TOrviECFClass::GetDataHora() { return sys::Now(); }
// This default takes the computer's clock and asks the printer nothing; GetDadosReducaoZ uses it
// as the movement date.
TDateTime TOrviECFClass::GetDataMovimento() { return sys::Now(); }
// The answer comes from the text of GetIM: one made of blanks counts as empty and gives false.
bool TOrviECFClass::GetParamDescontoISSQN() { return !util::Trim(GetIM()).empty(); }

// Refreshes the totals first and then adds them up. Any failure on the way, even after part of the
// sum, gives 0, so a 0 may also stand for a failed reading.
double TOrviECFClass::GetTotalNaoFiscal() {
  try {
    LerTotaisComprovanteNaoFiscal();
    double total = 0;
    for (const auto& c : ComprovantesNaoFiscais()) total += c->Total;
    return total;
  } catch (...) {
    return 0;
  }
}

std::string TOrviECFClass::GetNumReducoesZRestantes() {
  std::vector<std::string> linhas;
  LeituraXSerial(linhas);
  // Searches from the end, so the last matching line of the report wins. The digits are taken from
  // a fixed stretch of that line, which ties this to the column layout of the printed text;
  // without a match the result is empty.
  for (auto it = linhas.rbegin(); it != linhas.rend(); ++it)
    if (util::UpperCase(*it).find("REDUÇÕES RESTANTES:") != std::string::npos)
      return util::Trim(util::OnlyNumbers(util::Trim(util::Copy(*it, 30, 40))));
  return "";
}

// Finds the date in the printed fiscal memory report: the "SOFTWARE B" heading, then blank lines,
// then a run of lines that begin with a version number. A result of 0 means that one of these
// steps found nothing usable; an exception from the reading itself goes to the caller.
TDateTime TOrviECFClass::GetDataHoraSB() {
  // The same counter is both start and end of the reading, which limits the report to one
  // reduction. A counter that isn't a number is replaced by 1.
  int crz = sys::StrToIntDef(util::Trim(GetNumCRZ()), 1);
  std::vector<std::string> linhas;
  LeituraMemoriaFiscalSerial(crz, crz, linhas, false);
  std::size_t i = 0;
  while (i < linhas.size() && linhas[i].find("SOFTWARE B") == std::string::npos) ++i;
  if (i == linhas.size()) return 0;
  // Accepts a line that begins with two digits, a dot, two digits, a dot and two digits, such as
  // "01.00.05". The bounds test inside d lets short lines fail quietly.
  auto versao = [](const std::string& l) {
    auto d = [&](std::size_t p) { return p < l.size() && std::isdigit(static_cast<unsigned char>(l[p])); };
    return d(0) && d(1) && l.size() > 7 && l[2] == '.' && d(3) && d(4) && l[5] == '.' && d(6) && d(7);
  };
  ++i;
  while (i < linhas.size() && util::Trim(linhas[i]).empty()) ++i;
  // Each accepted line overwrites the one before, so the last of the unbroken run is used. The run
  // ends at the first line without a version, even if more follow further down.
  std::string aceita;
  while (i < linhas.size() && versao(linhas[i])) aceita = linhas[i++];
  if (aceita.empty()) return 0;
  // In "01.00.05 12/03/2020 10:20:30" the first slash is at 11 and the first colon at 22. Stepping
  // back two gives 9 and 20, from which 10 and 8 characters yield "12/03/2020" and "10:20:30".
  std::size_t barra = aceita.find('/'), pontos = aceita.find(':');
  // The tests against 2 are needed because the positions are unsigned: subtracting 2 from a
  // smaller one would wrap to a huge value and make substr throw.
  if (barra == std::string::npos || pontos == std::string::npos || barra < 2 || pontos < 2) return 0;
  TDateTime r = 0;
  return sys::TryStrToDateTime(aceita.substr(barra - 2, 10) + " " + aceita.substr(pontos - 2, 8), r) ? r : 0;
}

// Clears the record before reading, so nothing of an earlier reduction is left. Each reading is
// guarded by itself: a driver that lacks the serial number, say, still gets its store number
// filled in.
void TOrviECFClass::IniciaDadosReducaoZ() {
  TOrviECFDadosRZ& z = dadosRZ_;
  z.Clear();
  Tenta([&] { z.DataDaImpressora = GetDataHora(); });
  Tenta([&] { z.NumeroDeSerie = GetNumSerie(); });
  Tenta([&] { z.NumeroDeSerieMFD = GetNumSerieMFD(); });
  Tenta([&] { z.NumeroDoECF = GetNumECF(); });
  Tenta([&] { z.NumeroDaLoja = GetNumLoja(); });
}

// Collects what the driver can supply and returns it as text. Since each group has its own Tenta,
// an operation that throws costs only its own field or table, which stays as Clear and the steps
// before left it.
std::string TOrviECFClass::GetDadosReducaoZ() {
  TOrviECFDadosRZ& z = dadosRZ_;
  IniciaDadosReducaoZ();
  // Counters arrive as text; a blank or non-numeric one becomes 0 instead of an exception.
  auto inteiro = [](const std::string& s) { return sys::StrToIntDef(util::Trim(s), 0); };
  Tenta([&] { z.SetDataDoMovimento(GetDataMovimento()); });
  Tenta([&] { z.NumeroCOOInicial = GetNumCOOInicial(); });
  Tenta([&] { z.COO = inteiro(GetNumCupom()); });
  Tenta([&] { z.GNF = inteiro(GetNumGNF()); });
  Tenta([&] { z.CRO = inteiro(GetNumCRO()); });
  Tenta([&] { z.CRZ = inteiro(GetNumCRZ()); });
  Tenta([&] { z.CCF = inteiro(GetNumCCF()); });
  Tenta([&] { z.CDC = inteiro(GetNumCDC()); });
  Tenta([&] { z.CFC = inteiro(GetNumCFC()); });
  Tenta([&] { z.GRG = inteiro(GetNumGRG()); });
  Tenta([&] { z.GNFC = inteiro(GetNumGNFC()); });
  Tenta([&] { z.CFD = inteiro(GetNumCFD()); });
  Tenta([&] { z.NCN = inteiro(GetNumNCN()); });
  Tenta([&] { z.CCDC = inteiro(GetNumCCDC()); });
  Tenta([&] { z.ValorGrandeTotal = GetGrandeTotal(); });
  Tenta([&] { z.ValorVendaBruta = GetVendaBruta(); });
  // Both parts are read before the assignment, so if either throws, the field keeps its cleared
  // value and never holds half of the sum.
  Tenta([&] { z.CancelamentoICMS = GetTotalCancelamentos() + GetTotalCancelamentosEmAberto(); });
  Tenta([&] { z.DescontoICMS = GetTotalDescontos(); });
  Tenta([&] { z.AcrescimoICMS = GetTotalAcrescimos(); });
  Tenta([&] { z.CancelamentoISSQN = GetTotalCancelamentosISSQN() + GetTotalCancelamentosEmAbertoISSQN(); });
  Tenta([&] { z.DescontoISSQN = GetTotalDescontosISSQN(); });
  Tenta([&] { z.AcrescimoISSQN = GetTotalAcrescimosISSQN(); });
  Tenta([&] { z.CancelamentoOPNF = GetTotalCancelamentosOPNF(); });
  Tenta([&] { z.DescontoOPNF = GetTotalDescontosOPNF(); });
  Tenta([&] { z.AcrescimoOPNF = GetTotalAcrescimosOPNF(); });
  Tenta([&] {
    // The table has to be loaded before its totals are read into it. Both go through Comp(), so a
    // linked component does the work when there is one.
    Comp().CarregaAliquotas();
    Comp().LerTotaisAliquota();
    for (const auto& a : Aliquotas()) {
      // Keeps a rate that is above zero or whose index is all digits. With a rate of 0, index "03"
      // is kept, while "F1" is left out because its digits alone, "1", differ from the whole
      // index.
      bool digitos = !a->Indice.empty() && util::OnlyNumbers(a->Indice) == a->Indice;
      if (a->Aliquota > 0 || digitos) {
        // The record takes ownership of a separate object, so the entry in the driver's own table
        // stays where it is.
        auto copia = std::make_unique<TOrviECFAliquota>();
        copia->Assign(*a);
        z.AdicionaAliquota(std::move(copia));
      }
    }
  });
  Tenta([&] { z.SubstituicaoTributariaICMS = GetTotalSubstituicaoTributaria(); });
  Tenta([&] { z.IsentoICMS = GetTotalIsencao(); });
  Tenta([&] { z.NaoTributadoICMS = GetTotalNaoTributado(); });
  Tenta([&] { z.SubstituicaoTributariaISSQN = GetTotalSubstituicaoTributariaISSQN(); });
  Tenta([&] { z.IsentoISSQN = GetTotalIsencaoISSQN(); });
  Tenta([&] { z.NaoTributadoISSQN = GetTotalNaoTributadoISSQN(); });
  Tenta([&] {
    // If loading or reading totals throws, the loop isn't reached and no receipt is copied into
    // the record.
    Comp().CarregaComprovantesNaoFiscais();
    Comp().LerTotaisComprovanteNaoFiscal();
    for (const auto& c : ComprovantesNaoFiscais()) z.TotalizadoresNaoFiscais().New()->Assign(*c);
  });
  // GetTotalNaoFiscal reads the totals once more through the driver itself and answers 0 on
  // failure, so this field doesn't depend on the block above having worked.
  Tenta([&] { z.TotalOperacaoNaoFiscal = GetTotalNaoFiscal(); });
  Tenta([&] {
    Comp().CarregaRelatoriosGerenciais();
    for (const auto& r : RelatoriosGerenciais()) z.RelatorioGerencial().New()->Assign(*r);
  });
  Tenta([&] {
    Comp().CarregaFormasPagamento();
    Comp().LerTotaisFormaPagamento();
    for (const auto& f : FormasPagamento()) z.MeiosDePagamento().New()->Assign(*f);
  });
  Tenta([&] { z.TotalTroco = GetTotalTroco(); });
  // Has to come after all the readings, and before the text is put together from the record.
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

// ---- tables ------------------------------------------------------------------

namespace {
// A table read on first use: the component's loading operation fills it (or at least an empty one).
template <class L, class F>
L& NaPrimeiraLeitura(std::unique_ptr<L>& lista, F carrega) {
  // Loads once and then returns the same list until a Carrega operation replaces it. If the loader
  // throws, the list is still unset and the next access tries again. A loader must put its list in
  // place before it uses the accessor, or the two would call each other without end.
  if (!lista) carrega();
  // Covers a loader that returns without creating the list, so the reference returned below is
  // valid.
  if (!lista) lista = std::make_unique<L>();
  return *lista;
}
}  // namespace

TOrviECFAliquotas& TOrviECFClass::Aliquotas() {
  return NaPrimeiraLeitura(aliquotas_, [this] { Comp().CarregaAliquotas(); });
}
TOrviECFTotalizadoresNaoTributados& TOrviECFClass::TotalizadoresNaoTributados() {
  return NaPrimeiraLeitura(totalizadores_, [this] { Comp().CarregaTotalizadoresNaoTributados(); });
}
TOrviECFFormasPagamento& TOrviECFClass::FormasPagamento() {
  return NaPrimeiraLeitura(formasPagamento_, [this] { Comp().CarregaFormasPagamento(); });
}
TOrviECFRelatoriosGerenciais& TOrviECFClass::RelatoriosGerenciais() {
  return NaPrimeiraLeitura(relatorios_, [this] { Comp().CarregaRelatoriosGerenciais(); });
}
TOrviECFComprovantesNaoFiscais& TOrviECFClass::ComprovantesNaoFiscais() {
  return NaPrimeiraLeitura(comprovantes_, [this] { Comp().CarregaComprovantesNaoFiscais(); });
}
TOrviECFUnidadesMedida& TOrviECFClass::UnidadesMedida() {
  return NaPrimeiraLeitura(unidades_, [this] { Comp().CarregaUnidadesMedida(); });
}

TOrviECFAliquota* TOrviECFClass::AchaICMSAliquota(double aliquota, char tipo) {
  return Aliquotas().AchaICMSAliquota(aliquota, tipo);
}
// The text is passed on by non-const reference, so the caller's string may be changed by the
// search. The namespace is spelled out because the member functions of the same name would
// otherwise hide the free one.
TOrviECFAliquota* TOrviECFClass::AchaICMSAliquota(std::string& aliquotaICMS) {
  return devices::ecf::AchaICMSAliquota(Aliquotas(), TotalizadoresNaoTributados(), aliquotaICMS);
}
TOrviECFAliquota* TOrviECFClass::AchaICMSIndice(const std::string& indice) { return Aliquotas().AchaICMSIndice(indice); }

void TOrviECFClass::CarregaTotalizadoresNaoTributados() {
  // A new list replaces the old one, so pointers and references taken from the earlier list end
  // here. It is set before filling, which also keeps the accessor from starting another load.
  totalizadores_ = std::make_unique<TOrviECFTotalizadoresNaoTributados>();
  CarregaTotalizadoresPadrao(*totalizadores_, mfd_);
}

void TOrviECFClass::LerTotaisTotalizadoresNaoTributados() {
  for (const auto& t : TotalizadoresNaoTributados()) {
    const std::string& i = t->Indice;
    // The index decides which getter supplies the total, and the match is exact. An entry with an
    // index not in this chain, such as "F2", keeps the total it had. An exception from a getter
    // ends the loop, with the earlier entries already updated.
    if (i == "F1") t->Total = GetTotalSubstituicaoTributaria();
    else if (i == "I1") t->Total = GetTotalIsencao();
    else if (i == "N1") t->Total = GetTotalNaoTributado();
    else if (i == "FS1") t->Total = GetTotalSubstituicaoTributariaISSQN();
    else if (i == "IS1") t->Total = GetTotalIsencaoISSQN();
    else if (i == "NS1") t->Total = GetTotalNaoTributadoISSQN();
  }
}

TOrviECFTotalizadorNaoTributado* TOrviECFClass::AchaTotalizadorNaoTributadoIndice(const std::string& indice) {
  return TotalizadoresNaoTributados().AchaTotalizadorNaoTributadoIndice(indice);
}
double TOrviECFClass::SomaTotalizadorNaoTributadoIndice(const std::string& indice) {
  return TotalizadoresNaoTributados().SomaTotalizadorNaoTributadoIndice(indice);
}
TOrviECFFormaPagamento* TOrviECFClass::AchaFPGDescricao(const std::string& d, bool exata, bool semCase, bool semAcento) {
  return FormasPagamento().AchaFPGDescricao(d, exata, semCase, semAcento);
}
TOrviECFFormaPagamento* TOrviECFClass::AchaFPGIndice(const std::string& i) { return FormasPagamento().AchaFPGIndice(i); }
TOrviECFRelatorioGerencial* TOrviECFClass::AchaRGDescricao(const std::string& d, bool exata, bool semCase) {
  return RelatoriosGerenciais().AchaRGDescricao(d, exata, semCase);
}
TOrviECFRelatorioGerencial* TOrviECFClass::AchaRGIndice(const std::string& i) { return RelatoriosGerenciais().AchaRGIndice(i); }
TOrviECFComprovanteNaoFiscal* TOrviECFClass::AchaCNFDescricao(const std::string& d, bool exata, bool semCase) {
  return ComprovantesNaoFiscais().AchaCNFDescricao(d, exata, semCase);
}
TOrviECFComprovanteNaoFiscal* TOrviECFClass::AchaCNFIndice(const std::string& i) {
  return ComprovantesNaoFiscais().AchaCNFIndice(i);
}
TOrviECFComprovanteNaoFiscal* TOrviECFClass::AchaCNFFormaPagamento(const std::string& c) {
  return ComprovantesNaoFiscais().AchaCNFFormaPagamento(c);
}
TOrviECFUnidadeMedida* TOrviECFClass::AchaUMDDescricao(const std::string& d) { return UnidadesMedida().AchaUMDDescricao(d); }
TOrviECFUnidadeMedida* TOrviECFClass::AchaUMDIndice(const std::string& i) { return UnidadesMedida().AchaUMDIndice(i); }

// ---- defaults built on other operations ---------------------------------------

void TOrviECFClass::NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                                      const std::string& obs, int indiceBMP) {
  TOrviECFComponente& c = Comp();
  // Opened outside the try: if opening fails there is no receipt of ours to cancel, and the error
  // goes straight to the caller.
  c.AbreNaoFiscal("", "", "");
  try {
    c.RegistraItemNaoFiscal(codCNF, valor, "");
    c.SubtotalizaNaoFiscal(0, "");
    // A single payment covers the whole value of the single item, so the receipt can be closed
    // right after it.
    c.EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false);
    c.FechaNaoFiscal(obs, indiceBMP);
  } catch (...) {
    // The cancellation has its own guard so that a failure in it can't replace the error that
    // caused it, which is the one rethrown below.
    Tenta([&] { c.CancelaNaoFiscal(); });
    throw;
  }
}

void TOrviECFClass::Sangria(double valor, const std::string& obs, const std::string& descricaoCNF,
                            const std::string& descricaoFPG, int) {
  // Both descriptions are looked up before anything is printed, so an unknown name throws while no
  // receipt is open. The receipt itself is then made with the indexes found, not the descriptions.
  TOrviECFComprovanteNaoFiscal* cnf = AchaCNFDescricao(descricaoCNF, true, true);
  if (!cnf)
    throw EOrviECFErro("Não existe nenhum Comprovante Não Fiscal cadastrado como: \"" + descricaoCNF + "\" ");
  TOrviECFFormaPagamento* fpg = AchaFPGDescricao(descricaoFPG, true, true, false);
  if (!fpg) throw EOrviECFErro("Não existe nenhuma Forma de Pagamento cadastrada como: \"" + descricaoFPG + "\" ");
  NaoFiscalCompleto(cnf->Indice, valor, fpg->Indice, obs, 0);
}

void TOrviECFClass::AbreGaveta() {
  // Stands for models without this command. The exception also derives from EOrviECFErro, so
  // callers that catch the general error receive it as well.
  throw EOrviECFCMDInvalido(FormataMsg("A Impressora %s não manipula Gavetas", {ModeloStr()}));
}

void TOrviECFClass::PulaLinhas(int numLinhas) {
  // Zero asks for the configured distance: with LinhasEntreCupons at 7, PulaLinhas(0) sends seven
  // line breaks in one text. A negative count is raised to 0 below, since converting it to size_t
  // would ask for an enormous string; an empty text is then sent.
  if (numLinhas == 0) numLinhas = LinhasEntreCupons;
  LinhaRelatorioGerencial(std::string(static_cast<std::size_t>(std::max(numLinhas, 0)), '\n'), 0);
}

// Without a cutter command the default only feeds paper, three line breaks, whichever kind of cut
// is asked for.
void TOrviECFClass::CortaPapel(bool) { LinhaRelatorioGerencial("\n\n\n", 0); }

void TOrviECFClass::ImprimeCheque(const std::string&, double, const std::string&, const std::string&, TDateTime,
                                  const std::string&) {
  throw EOrviECFCMDInvalido(
      FormataMsg("Rotina de Impressão de Cheques não implementada para Impressora %s ", {ModeloStr()}));
}

std::string TOrviECFClass::LeituraCMC7() {
  throw EOrviECFCMDInvalido(
      FormataMsg("Rotina de Leitura de CMC7 de Cheques não implementada para Impressora %s ", {ModeloStr()}));
}

void TOrviECFClass::ImpactoAgulhas(int) {
  throw EOrviECFCMDInvalido(FormataMsg("A Impressora %s não permite ajustar o Impacto das Agulhas", {ModeloStr()}));
}

void TOrviECFClass::PreparaTEF() {
  TOrviECFComponente& c = Comp();
  // Closing may fail simply because no report is open, so its error is dropped. Errors from the
  // three loads below do reach the caller.
  Tenta([&] { c.FechaRelatorio(); });
  c.CarregaAliquotas();
  c.CarregaFormasPagamento();
  c.CarregaComprovantesNaoFiscais();
}

// Works in two stages: one action chosen by the current state, then up to three fallbacks while
// the printer still isn't free. Errors of the first stage mostly reach the caller and skip the
// second. Returning normally doesn't prove that the printer is free, so a caller that needs this
// must ask Estado() again.
void TOrviECFClass::CorrigeEstadoErro(bool reducao) {
  switch (Estado()) {
    case TOrviECFEstado::estVenda:
    case TOrviECFEstado::estPagamento:
      CancelaCupom(0);
      break;
    case TOrviECFEstado::estRelatorio:
      FechaRelatorio();
      break;
    case TOrviECFEstado::estBloqueada:
      // Nothing can be undone in this state, so the exception leaves at once and the fallbacks
      // below aren't tried.
      throw EOrviECFCMDInvalido("Reduçao Z de hoje já emitida, ECF bloqueado até as 00:00");
    case TOrviECFEstado::estRequerZ:
      // Without the caller's consent no Z reduction is issued; the state then passes on to the
      // fallbacks.
      if (reducao) {
        try {
          ReducaoZ(sys::Now());
        } catch (...) {
          // A coupon still open may have stopped the first attempt, so it is cancelled and the
          // reduction tried once more. If the cancellation throws, the second attempt is skipped,
          // and neither error leaves this block.
          Tenta([&] {
            CancelaCupom(0);
            ReducaoZ(sys::Now());
          });
        }
      }
      break;
    case TOrviECFEstado::estRequerX:
      LeituraX();
      break;
    case TOrviECFEstado::estNaoFiscal:
      CancelaNaoFiscal();
      break;
    default:
      break;
  }
  // The state is read afresh before each fallback, so the next one runs only if the previous
  // didn't free the printer. Closing comes before cancelling, which gives an open non-fiscal
  // receipt the chance to be completed.
  if (Estado() != TOrviECFEstado::estLivre) Tenta([&] { FechaNaoFiscal("", 0); });
  if (Estado() != TOrviECFEstado::estLivre) Tenta([&] { CancelaNaoFiscal(); });
  if (Estado() != TOrviECFEstado::estLivre) Tenta([&] { FechaRelatorio(); });
}

bool TOrviECFClass::TestaPodeAbrirCupom() {
  std::string msg;
  TOrviECFEstado e = Estado();
  // An empty msg is the sign that a coupon may be opened, and only estLivre leaves it empty. The
  // outcome is true or an exception, never false.
  switch (e) {
    case TOrviECFEstado::estNaoInicializada: msg = "Impressora nao foi Inicializada (Ativo = false)"; break;
    case TOrviECFEstado::estLivre: break;
    case TOrviECFEstado::estVenda: msg = "Cupom Fiscal aberto"; break;
    case TOrviECFEstado::estBloqueada: msg = "Reduçao Z de hoje já emitida, ECF bloqueado até as 00:00"; break;
    case TOrviECFEstado::estRequerZ:
      msg = "Redução Z de dia anterior não emitida.\n Imprima uma Redução Z para poder vender";
      break;
    case TOrviECFEstado::estRequerX:
      msg = FormataMsg("A impressora %s requer Leitura X todo inicio de dia.\n Imprima uma Leitura X para poder vender",
                    {ModeloStr()});
      break;
    default:
      // Takes the states without a text of their own, such as estPagamento or estRelatorio, and
      // names them through NomeEstado.
      msg = FormataMsg("Estado da impressora %s  é \r\n %s (não é Livre) ", {ModeloStr(), NomeEstado(e)});
  }
  if (!msg.empty()) throw EOrviECFCMDInvalido(msg);
  return true;
}

void TOrviECFClass::PafMF_GerarCAT52(TDateTime dataInicial, TDateTime dataFinal, const std::string& dirArquivos,
                                     const std::string& numeroSerie) {
  // An empty serial number means that of the connected printer, asked once and used in each file
  // name.
  std::string serie = numeroSerie.empty() ? GetNumSerie() : numeroSerie;
  std::string pasta = sys::IncludeTrailingPathDelimiter(dirArquivos);
  // Adding 1 moves a date on by one day, and both ends count: 1 to 3 March gives three files, each
  // covering one day. A start later than the end gives none. Times of day take part in the
  // comparison, so pass plain dates to get the last day.
  for (TDateTime d = dataInicial; d <= dataFinal; d += 1)
    ArquivoMFD_DLL(d, d, pasta + NomeArqCAT52(rfdid_, serie, d), {TOrviECFTipoDocumento::docTodos},
                   TOrviECFFinalizaArqMFD::finNFPTDM);
}

// ---- code page ---------------------------------------------------------------

std::string TOrviECFClass::CodificarPaginaDeCodigoECF(const std::string& texto) {
  // Only a supported page is converted directly. Otherwise accents are removed before the change
  // to code page 1252, so decoding such bytes later doesn't bring them back.
  if (PaginaSuportada(PaginaDeCodigo)) return Utf8ParaPagina(texto, PaginaDeCodigo);
  return sys::Utf8ToCp1252(util::RemoveAccents(texto));
}

std::string TOrviECFClass::DecodificarPaginaDeCodigoECF(const std::string& bytes) {
  return PaginaSuportada(PaginaDeCodigo) ? PaginaParaUtf8(bytes, PaginaDeCodigo) : sys::Cp1252ToUtf8(bytes);
}

// ---- formatting tags -----------------------------------------------------------

std::string TOrviECFClass::TraduzirTag(const std::string&) { return ""; }

std::string TOrviECFClass::TraduzirTagBloco(const std::string& tag, const std::string& conteudo) {
  std::string t = util::LowerCase(tag);
  // Puts the slash after the first character: "<n>" becomes "</n>". The empty tag is handled apart
  // because substr(1) on an empty string throws.
  std::string fecha = t.empty() ? t : t.substr(0, 1) + "/" + t.substr(1);
  // Kept in a variable because C++ doesn't fix the order in which the operands of + are evaluated;
  // a single expression could translate the closing tag first.
  std::string abre = TraduzirTag(t);  // the opening tag first: drivers may keep state between the two
  return abre + conteudo + TraduzirTag(fecha);
}

bool TOrviECFClass::PossuiTagCodBarra(const std::string& texto) {
  static const char* const tags[] = {"<ean8>",    "<ean13>", "<std>",   "<inter>",    "<code11>",   "<code39>",
                                     "<code93>",  "<code128>", "<upca>", "<upce>",     "<codabar>",  "<msi>",
                                     "<code128a>", "<code128b>", "<code128c>", "<qrcode>"};
  // Looks for the opening tag literally, in lower case and with both brackets, so "<EAN13>" or a
  // lone closing tag doesn't count.
  for (const char* t : tags)
    if (texto.find(t) != std::string::npos) return true;
  return false;
}

// ---- reports copy by copy ----------------------------------------------------

// The copies of an open report or linked coupon, a pause between them, then the closing.
void TOrviECFClass::ListaCopias(const char* tipo, const char* fechando, int vias,
                                const std::function<void()>& imprime) {
  TOrviECFComponente& c = Comp();
  for (int i = 1; i <= vias; ++i) {
    FormMsgPinta(FormataMsg(MsgRelatorio, {tipo, std::to_string(i)}));
    imprime();
    // Feed, cut and pause go between copies only. With two copies the order is: copy 1, feed, cut,
    // pause, copy 2, close. With vias at 0 nothing is printed, but the report is still closed.
    if (i < vias) {
      c.PulaLinhas(0);
      c.CortaPapel(false);
      AguardaPausaRelatorio(i);
    }
  }
  FormMsgPinta(fechando);
  c.FechaRelatorio();
}

void TOrviECFClass::ListaRelatorioGerencial(const std::vector<std::string>& relatorio, int vias, int) {
  std::string texto = Junta(relatorio);
  // The text is captured by reference, which holds because ListaCopias calls the function before
  // it returns and doesn't keep it.
  ListaCopias("Relatório Gerencial", "Fechando Relatório Gerencial", vias,
              [&] { Comp().LinhaRelatorioGerencial(texto, 0); });
}

void TOrviECFClass::ListaCupomVinculado(const std::vector<std::string>& relatorio, int vias) {
  std::string texto = Junta(relatorio);
  ListaCopias("Cupom Vinculado", "Fechando Cupom Vinculado", vias, [&] { Comp().LinhaCupomVinculado(texto); });
}

// Prints with Retentar off, inside the wait window when messages show; both settings come back.
void TOrviECFClass::ImprimeCopias(const std::function<void()>& lista) {
  // Saved before the change so that both ways out can put back the caller's value. FormMsgControla
  // isn't saved: it ends as true on either path.
  bool retentar = Retentar;
  Retentar = false;
  try {
    if (ExibeMensagem) {
      FormMsgControla = false;
      FormMsgDoProcedure(lista, 0);
    } else {
      lista();
    }
  } catch (...) {
    FormMsgControla = true;
    Retentar = retentar;
    throw;
  }
  FormMsgControla = true;
  Retentar = retentar;
}

void TOrviECFClass::RelatorioGerencial(const std::vector<std::string>& relatorio, int vias, int indice) {
  TOrviECFComponente& c = Comp();
  // A report left open by an earlier call would be in the way of opening a new one; that there was
  // none to close is no error here.
  Tenta([&] { c.FechaRelatorio(); });
  // The waiting message is replaced only while the report opens, and restored whether or not that
  // succeeds, so the copies print with the usual text.
  std::string msgAguarde = MsgAguarde;
  MsgAguarde = "Abrindo Relatório Gerencial, aguarde %d seg";
  try {
    c.AbreRelatorioGerencial(indice);
  } catch (...) {
    MsgAguarde = msgAguarde;
    throw;
  }
  MsgAguarde = msgAguarde;
  // The arguments are stored in members because the function passed to ImprimeCopias captures only
  // this and reads them from there. They are set after the opening, so a failed one leaves the
  // previous values.
  relatorio_ = relatorio;
  vias_ = vias;
  indiceRG_ = indice;
  ImprimeCopias([this] { ListaRelatorioGerencial(relatorio_, vias_, indiceRG_); });
}

void TOrviECFClass::CupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                                   const std::string& codComprovanteNaoFiscal, double valor,
                                   const std::vector<std::string>& relatorio, int vias) {
  // If opening throws, the stored report and number of copies remain unchanged and nothing is
  // listed.
  Comp().AbreCupomVinculado(coo, codFormaPagto, codComprovanteNaoFiscal, valor);
  relatorio_ = relatorio;
  vias_ = vias;
  ImprimeCopias([this] { ListaCupomVinculado(relatorio_, vias_); });
}

}  // namespace devices::ecf
