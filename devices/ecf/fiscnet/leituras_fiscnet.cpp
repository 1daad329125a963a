// FiscNET counters, totals, dates, tables and the data of the last Z.
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include <cmath>
#include <cstdlib>

#include "fiscnet.h"

namespace devices::ecf {

namespace sys = platform::sys;

namespace {

// Blank ends are spaces, tabs and line breaks. A text with nothing else returns empty before
// substr is reached, since find_first_not_of then gives npos, which is no valid start.
std::string Apara(const std::string& s) {
  const char* b = " \t\r\n";
  std::size_t i = s.find_first_not_of(b), f = s.find_last_not_of(b);
  return i == std::string::npos ? std::string() : s.substr(i, f - i + 1);
}
// Zeros on the left up to n; a longer text keeps its first n characters.
std::string Zeros(long long v, std::size_t n) {
  // With n = 2, 7 gives "07", 12 stays "12" and 123 is cut to "12".
  std::string s = std::to_string(v);
  return s.size() >= n ? s.substr(0, n) : std::string(n - s.size(), '0') + s;
}
// Errors are told apart by their message: callers look for the printer's error name or number in
// what(), so the wording of the raised exception matters to them.
bool Contem(const std::exception& e, const char* texto) { return std::string(e.what()).find(texto) != std::string::npos; }
// The whole trimmed text must be a number: " 12 " gives 12 and "-2" gives -2, while "", "12a" and
// "1,5" are refused. On refusal `v` keeps its earlier value, which lets callers preset a default.
bool EhInteiro(const std::string& s, int& v) {
  const std::string t = Apara(s);
  if (t.empty()) return false;
  char* fim = nullptr;
  const long n = std::strtol(t.c_str(), &fim, 10);
  if (*fim != '\0') return false;
  v = static_cast<int>(n);
  return true;
}
// Looks at the first character only. An empty text gives a blank, which matches none of the
// letters the callers compare with.
char Maiuscula(const std::string& s) {
  const char c = s.empty() ? ' ' : s[0];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// Cents in digits; not a number gives `padrao` before the division.
double Centavos(const std::string& d, double padrao) {
  // "12345" gives 123.45. A sign, blank or point makes the text no number, and the default is then
  // divided like a value: a `padrao` of -1 comes out as -0.01, not -1.
  bool ok = !d.empty();
  for (char c : d) ok = ok && c >= '0' && c <= '9';
  const double v = ok ? std::strtod(d.c_str(), nullptr) : padrao;
  return std::round(v) / 100.0;
}
int InteiroEm(const std::string& d, int padrao) {
  int v = 0;
  return EhInteiro(d, v) ? v : padrao;
}
// "310124" gives 31/01/2024, as the two-digit year is always taken as 20xx. A short text, a part
// that is no number or an impossible day gives 0 instead of an exception; LeData raises in such
// cases.
TDateTime DataDDMMAA(const std::string& d) {
  if (d.size() < 6) return 0;
  int dia = 0, m = 0, a = 0;
  if (!EhInteiro(d.substr(0, 2), dia) || !EhInteiro(d.substr(2, 2), m) || !EhInteiro(d.substr(4, 2), a)) return 0;
  TDateTime r = 0;
  return sys::TryEncodeDate(2000 + a, m, dia, r) ? r : 0;
}
std::string Decimal(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.4f", std::round(v * 10000.0) / 10000.0);
  std::string s(b);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  for (char& c : s)
    if (c == '.') c = sys::DefaultFormatSettings().DecimalSeparator;
  return s;
}

}  // namespace

std::string TOrviECFFiscNET::GetSubModeloECF() { return fsModeloECF_; }

// ---- indicators

std::string TOrviECFFiscNET::LeIndicador(const std::string& nome, const char* valor) {
  // Each command overwrites fsFiscNETResposta_, so the value is returned as a string of its own
  // and survives the next command.
  Executa("LeIndicador", {{"NomeIndicador", nome}});
  return fsFiscNETResposta_.Valor(valor);
}

// departs: firmware 01.00.01 has no low-paper indicator; only there its refusal, whatever the error, reads as off.
bool TOrviECFFiscNET::GetPoucoPapel() {
  try {
    return TOrviECFProtocoloClass::GetPoucoPapel();
  } catch (const EOrviECFErro&) {
    if (fsNumVersao_ == "01.00.01") return false;  // that firmware lacks the indicator
    throw;
  }
}
// departs: firmware 01.00.01 has no summer-time indicator; only there its refusal, whatever the error, reads as off.
bool TOrviECFFiscNET::GetHorarioVerao() {
  try {
    return TOrviECFProtocoloClass::GetHorarioVerao();
  } catch (const EOrviECFErro&) {
    if (fsNumVersao_ == "01.00.01") return false;
    throw;
  }
}
bool TOrviECFFiscNET::GetArredonda() {
  // -1 marks a register not read yet. A printer that does not know the register name is stored as
  // 1, which means no rounding, and is not asked again. Any other error is rethrown with the field
  // still at -1, so the next call tries once more.
  if (fsArredonda_ < 0) {
    try {
      fsArredonda_ = LeRegistradorInteiro("Arredondamento");
    } catch (const EOrviECFErro& e) {
      if (!Contem(e, "ErroProtNomeRegistrador")) throw;
      fsArredonda_ = 1;
    }
  }
  return fsArredonda_ == 0 || fsArredonda_ == 2;
}
TOrviECFTipoDocumento TOrviECFFiscNET::GetTipoUltimoDocumento() {
  // A register value missing from the table reads as docNenhum instead of failing.
  return SignificadoFiscNET(DocumentosFiscNET(), LeRegistradorInteiro("TipoUltimoDocEmitido"),
                            TOrviECFTipoDocumento::docNenhum);
}

// ---- dates

TDateTime TOrviECFFiscNET::LeData(const std::string& nome) {
  Executa("LeData", {{"NomeData", nome}});
  const std::string v = Apara(fsFiscNETResposta_.Valor("ValorData"));
  int d = 0, m = 0, a = 0;
  // For "05/03/2024" the bars are at 2 and 5, giving day 5, month 3, year 2024. With fewer than
  // two bars b2 is npos, and the test below stops there before any substr uses the positions. The
  // year is used as it comes, with no century added.
  const std::size_t b1 = v.find('/'), b2 = b1 == std::string::npos ? b1 : v.find('/', b1 + 1);
  TDateTime r = 0;
  if (b2 == std::string::npos || !EhInteiro(v.substr(0, b1), d) || !EhInteiro(v.substr(b1 + 1, b2 - b1 - 1), m) ||
      !EhInteiro(v.substr(b2 + 1), a) || !sys::TryEncodeDate(a, m, d, r))
    throw EOrviECFErro("Data inválida: " + v);
  return r;
}

TDateTime TOrviECFFiscNET::LeHora(const std::string& nome, TDateTime data) {
  Executa("LeHora", {{"NomeHora", nome}});
  const std::string v = fsFiscNETResposta_.Valor("ValorHora");
  // Hour, minute and second sit at fixed offsets 0, 3 and 6. A part that is missing or no number
  // counts as 0, and the size test keeps substr from throwing on a short text.
  auto parte = [&v](std::size_t de) {
    int n = 0;
    return v.size() >= de + 1 && EhInteiro(v.substr(de, 2), n) ? n : 0;
  };
  // "14:30:15" is 52215 seconds, added as a fraction of 86400 to the whole day. The floor drops
  // any time already in `data`, so it is not added twice.
  return std::floor(data) + (parte(0) * 3600 + parte(3) * 60 + parte(6)) / 86400.0;
}

TDateTime TOrviECFFiscNET::GetDataHora() {
  // The date is read outside the try: a failure here reaches the caller on any firmware, and only
  // the time has a substitute.
  const TDateTime data = LeData("Data");
  try {
    return LeHora("Hora", data);
  } catch (const EOrviECFErro&) {
    if (fsNumVersao_ != "01.00.01") throw;
    // On this firmware the printer's date is joined to the computer's time of day, the fractional
    // part of Now().
    const TDateTime agora = sys::Now();
    return std::floor(data) + (agora - std::floor(agora));
  }
}

TDateTime TOrviECFFiscNET::GetDataMovimento() {
  // Sent directly rather than through LeIndicador, which has no way to pass the 15-second timeout.
  // The value is copied out before the second indicator replaces the answer.
  Executa("LeIndicador", {{"NomeIndicador", "DiaAberto"}}, 15);
  const std::string aberto = fsFiscNETResposta_.Valor("ValorTextoIndicador");
  const std::string fechado = LeIndicador("DiaFechado", "ValorTextoIndicador");
  // If either indicator is "1", the movement date is the day's opening date, which can be earlier
  // than today. The printer's current date serves only when neither is "1".
  return std::floor(LeData(aberto != "1" && fechado != "1" ? "Data" : "DataAbertura"));
}

TDateTime TOrviECFFiscNET::GetDataHoraUltimaReducaoZ() {
  int n = 0;
  // A CRZ that is no number reads register 0. With CRZ 123 the registers are DataReducao[123] and
  // HoraReducao[123].
  if (!EhInteiro(GetNumCRZ(), n)) n = 0;
  const TDateTime data = LeData("DataReducao[" + std::to_string(n) + "]");
  try {
    return LeHora("HoraReducao[" + std::to_string(n) + "]", data);
  } catch (const EOrviECFErro& e) {
    // Error 11000 on the time register leaves the date alone, at midnight; other errors go up to
    // the caller.
    if (Contem(e, "11000")) return data;
    throw;
  }
}

// ---- tables

// departs: codes 0-15 read one by one, one the printer names not loaded skipped, another refusal dropping the table.
void TOrviECFFiscNET::CarregaAliquotas() {
  TOrviECFClass::CarregaAliquotas();
  TOrviECFAliquotas& lista = Aliquotas();
  for (int cod = 0; cod <= 15; ++cod) {
    try {
      Executa("LeAliquota", {{"CodAliquotaProgramavel", static_cast<double>(cod)}});
    } catch (const std::exception& e) {
      // Codes may have gaps, so an unloaded one does not end the loop. Any other exception, a
      // communication failure included, drops the table instead of leaving it half filled, and
      // nothing is rethrown to the caller.
      if (Contem(e, "ErroCMDAliquotaNaoCarregada")) continue;
      DescartaTabela(TOrviECFTabela::Aliquotas);
      return;
    }
    auto a = std::make_unique<TOrviECFAliquota>();
    // The index is the code as the printer spells it in the answer, not the loop counter;
    // LerTotaisAliquota builds its register names from it.
    a->Indice = fsFiscNETResposta_.Valor("CodAliquotaProgramavel");
    std::string p = Apara(fsFiscNETResposta_.Valor("PercentualAliquota"));
    // strtod expects a point, so "18,00" becomes "18.00" and reads as 18.
    for (char& c : p)
      if (c == ',') c = '.';
    a->Aliquota = std::strtod(p.c_str(), nullptr);
    const char t = Maiuscula(fsFiscNETResposta_.Valor("AliquotaICMS"));
    // F or N in the ICMS flag marks a service rate (S). Anything else, an empty answer included,
    // becomes T.
    a->SetTipo(t == 'F' || t == 'N' ? 'S' : 'T');
    lista.Add(std::move(a));
  }
}

// departs: each total is a register named by the rate's index (TotalDiaValorAliquota[n]).
void TOrviECFFiscNET::LerTotaisAliquota() {
  // The trimmed index goes into the name without padding: "3" reads TotalDiaValorAliquota[3]. Each
  // rate costs one command.
  for (const auto& a : Aliquotas()) a->Total = LeRegistradorMoeda("TotalDiaValorAliquota[" + Apara(a->Indice) + "]");
}

TOrviECFAliquota* TOrviECFFiscNET::AchaICMSAliquota(std::string& aliquotaICMS) {
  // The argument is both input and output. "T03" is rewritten as "T3" before the base search, and
  // a T with no number after it raises.
  if (Maiuscula(aliquotaICMS) == 'T') {
    int n = 0;
    if (!EhInteiro(aliquotaICMS.substr(1, 2), n)) throw EOrviECFCMDInvalido("Aliquota inválida: " + aliquotaICMS);
    aliquotaICMS = "T" + std::to_string(n);
  }
  TOrviECFAliquota* a = TOrviECFClass::AchaICMSAliquota(aliquotaICMS);
  std::string t;
  // The upper-case copy is made after the base search, which receives the argument by reference
  // and may change it.
  for (char c : aliquotaICMS) t += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  // The two-letter prefixes must be tested before the single letters: "FS" also starts with F and
  // would otherwise become -2 instead of -11. Only the text is replaced by the code; the returned
  // pointer stays the base search's result.
  if (t.starts_with("FS")) aliquotaICMS = "-11";
  else if (t.starts_with("NS")) aliquotaICMS = "-13";
  else if (t.starts_with("IS")) aliquotaICMS = "-12";
  else if (t.starts_with("F")) aliquotaICMS = "-2";
  else if (t.starts_with("I")) aliquotaICMS = "-3";
  else if (t.starts_with("N")) aliquotaICMS = "-4";
  return a;
}

// departs: the description is composed from the rate; the new rate joins a loaded table with the code answered.
void TOrviECFFiscNET::ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) {
  char t = tipo >= 'a' && tipo <= 'z' ? static_cast<char>(tipo - 'a' + 'A') : tipo;
  // Any kind other than S is programmed as T.
  if (t != 'S' && t != 'T') t = 'T';
  int pos = 0;
  // A position that is no number is sent as -1; the parameter is never left out, unlike in
  // ProgramaFormaPagamento.
  if (!EhInteiro(posicao, pos)) pos = -1;
  // A rate of 18 of kind T is described as "ICMS: 18%", and 2.5 of kind S as "ISS: 2,5%" where the
  // separator is a comma.
  Executa("DefineAliquota",
          {{"AliquotaICMS", t == 'T' ? 1.0 : 0.0},
           {"CodAliquotaProgramavel", static_cast<double>(pos)},
           {"DescricaoAliquota", std::string(t == 'T' ? "ICMS: " : "ISS: ") + Decimal(aliquota) + "%"},
           {"PercentualAliquota", aliquota}});
  // With no table loaded there is nothing to update. Adding the rate to an unloaded table would
  // make a single entry look like the whole list.
  if (!TabelaCarregada(TOrviECFTabela::Aliquotas)) return;
  auto a = std::make_unique<TOrviECFAliquota>();
  a->Indice = fsFiscNETResposta_.Valor("CodAliquotaProgramavel");
  a->Aliquota = aliquota;
  a->SetTipo(t);
  Aliquotas().Add(std::move(a));
}

// departs: code -2 (cash) then 0-14 read one by one until the printer names one undefined.
void TOrviECFFiscNET::CarregaFormasPagamento() {
  TOrviECFClass::CarregaFormasPagamento();
  TOrviECFFormasPagamento& lista = FormasPagamento();
  // Returns whether the loading may go on. An undefined code adds no entry and returns true, so
  // the loop moves to the next code; any other error returns false, which ends the loop and drops
  // the table.
  auto le = [&](int cod) {
    try {
      Executa("LeMeioPagamento", {{"CodMeioPagamentoProgram", static_cast<double>(cod)}});
    } catch (const std::exception& e) {
      return Contem(e, "ErroCMDFormaPagamentoIndefinida");
    }
    TOrviECFFormaPagamento* f = lista.New();
    f->Indice = fsFiscNETResposta_.Valor("CodMeioPagamentoProgram");
    f->Descricao = fsFiscNETResposta_.Valor("NomeMeioPagamento");
    const char c = Maiuscula(fsFiscNETResposta_.Valor("PermiteVinculado"));
    // Only an answer starting with T or Y, in either case, allows the linked receipt; an empty one
    // does not.
    f->PermiteVinculado = c == 'T' || c == 'Y';
    return true;
  };
  // Cash is read first so that it takes position 0, the position LerTotaisFormaPagamento pairs
  // with the cash register.
  bool ok = le(-2);
  for (int cod = 0; ok && cod <= 14; ++cod) ok = le(cod);
  if (!ok) DescartaTabela(TOrviECFTabela::FormasPagamento);
}

int TOrviECFFiscNET::BaseTotalDia(int& base, const char* registrador) {
  // The printer numbers these totals from 0 or from 1; past 16 indexes it answers none.
  for (int i = 0; base == 99; ++i) {
    try {
      LeRegistradorMoeda(std::string(registrador) + Zeros(i, 2) + "]");
      base = i;
    } catch (const EOrviECFErro& e) {
      if (!Contem(e, "11017") || i >= 15) throw;
    }
  }
  return base;
}

// departs: cash has its own register, the others registers indexed from the base the printer numbers from.
void TOrviECFFiscNET::LerTotaisFormaPagamento() {
  TOrviECFFormasPagamento& lista = FormasPagamento();
  const int base = BaseTotalDia(fsBaseTotalDiaMeioPagamento_, "TotalDiaMeioPagamento[");
  // Cash takes position 0 but no index, hence the -1: with base 1, position 1 reads [01]; with
  // base 0 it reads [00]. The register follows the position in the list, not the entry's Indice.
  for (int p = 0; p < lista.Count(); ++p)
    lista[p]->Total = p == 0 ? LeRegistradorMoeda("TotalDiaDinheiro")
                             : LeRegistradorMoeda("TotalDiaMeioPagamento[" + Zeros(base + p - 1, 2) + "]");
}

// departs: a position only when it is a number; the new method joins a loaded table with the code answered.
void TOrviECFFiscNET::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado,
                                             const std::string& posicao) {
  int pos = -1;
  TOrviECFValores v = {{"DescricaoMeioPagamento", descricao},
                       {"NomeMeioPagamento", descricao},
                       {"PermiteVinculado", permiteVinculado ? 1.0 : 0.0}};
  // Without a valid position the code is left out of the values, so the parameter is not sent at
  // all. A negative number counts as no position.
  if (EhInteiro(posicao, pos) && pos >= 0) v["CodMeioPagamentoProgram"] = static_cast<double>(pos);
  Executa("DefineMeioPagamento", v);
  if (!TabelaCarregada(TOrviECFTabela::FormasPagamento)) return;
  TOrviECFFormaPagamento* f = FormasPagamento().New();
  f->Indice = fsFiscNETResposta_.Valor("CodMeioPagamentoProgram");
  f->Descricao = descricao;
  f->PermiteVinculado = permiteVinculado;
}

// departs: codes 0-19 read one by one, one the printer names undefined skipped.
void TOrviECFFiscNET::CarregaRelatoriosGerenciais() {
  TOrviECFClass::CarregaRelatoriosGerenciais();
  TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
  for (int cod = 0; cod <= 19; ++cod) {
    try {
      Executa("LeGerencial", {{"CodGerencial", static_cast<double>(cod)}});
    } catch (const std::exception& e) {
      // Reports defined after a gap are still found, as an undefined code only skips its own turn.
      // Other errors drop the table and end quietly.
      if (Contem(e, "ErroCMDGerencialNaoDefinido")) continue;
      DescartaTabela(TOrviECFTabela::RelatoriosGerenciais);
      return;
    }
    TOrviECFRelatorioGerencial* r = lista.New();
    r->Indice = fsFiscNETResposta_.Valor("CodGerencial");
    r->Descricao = fsFiscNETResposta_.Valor("NomeGerencial");
  }
}

// departs: each counter is a register named by the report's index (CER[n]).
void TOrviECFFiscNET::LerTotaisRelatoriosGerenciais() {
  // Indice goes into the name exactly as the printer answered it, neither trimmed nor padded.
  for (const auto& r : RelatoriosGerenciais()) r->Contador = LeRegistradorInteiro("CER[" + r->Indice + "]");
}

// departs: a code only when the position is a number; the new report joins a loaded table with the code answered.
void TOrviECFFiscNET::ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) {
  int pos = -1;
  TOrviECFValores v = {{"DescricaoGerencial", descricao}, {"NomeGerencial", descricao}};
  // As with the payment methods, a missing or negative position leaves the code out of the
  // command.
  if (EhInteiro(posicao, pos) && pos >= 0) v["CodGerencial"] = static_cast<double>(pos);
  Executa("DefineGerencial", v);
  if (!TabelaCarregada(TOrviECFTabela::RelatoriosGerenciais)) return;
  TOrviECFRelatorioGerencial* r = RelatoriosGerenciais().New();
  r->Indice = fsFiscNETResposta_.Valor("CodGerencial");
  r->Descricao = descricao;
}

// departs: codes 0-14 read one by one, one the printer names undefined skipped.
void TOrviECFFiscNET::CarregaComprovantesNaoFiscais() {
  TOrviECFClass::CarregaComprovantesNaoFiscais();
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  for (int cod = 0; cod <= 14; ++cod) {
    try {
      Executa("LeNaoFiscal", {{"CodNaoFiscal", static_cast<double>(cod)}});
    } catch (const std::exception& e) {
      // Same rule as the other tables: a gap is skipped, while any other error discards what was
      // read so far and returns without raising.
      if (Contem(e, "ErroCMDNaoFiscalIndefinido")) continue;
      DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
      return;
    }
    TOrviECFComprovanteNaoFiscal* c = lista.New();
    c->Indice = fsFiscNETResposta_.Valor("CodNaoFiscal");
    c->Descricao = fsFiscNETResposta_.Valor("NomeNaoFiscal");
  }
}

// departs: totals and counters are registers indexed from the base the printer numbers from.
void TOrviECFFiscNET::LerTotaisComprovanteNaoFiscal() {
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  // This base is probed and kept apart from the payment methods' one.
  const int base = BaseTotalDia(fsBaseTotalDiaNaoFiscal_, "TotalDiaNaoFiscal[");
  // There is no cash entry to skip here: with base 1, position 0 reads TotalDiaNaoFiscal[01] and
  // CON[01]. The base found on the totals also serves the counters.
  for (int p = 0; p < lista.Count(); ++p) {
    lista[p]->Total = LeRegistradorMoeda("TotalDiaNaoFiscal[" + Zeros(base + p, 2) + "]");
    lista[p]->Contador = LeRegistradorInteiro("CON[" + Zeros(base + p, 2) + "]");
  }
}

// departs: the kind's sign becomes the printer's flag; the new kind joins a loaded table with the code answered.
void TOrviECFFiscNET::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                                   const std::string& posicao) {
  int pos = 0;
  if (!EhInteiro(posicao, pos)) pos = -1;
  // "-", "0" and words starting with F send 0; everything else, an empty kind included, sends 1.
  const char t = Maiuscula(tipo);
  Executa("DefineNaoFiscal", {{"CodNaoFiscal", static_cast<double>(pos)},
                              {"DescricaoNaoFiscal", descricao},
                              {"NomeNaoFiscal", descricao},
                              {"TipoNaoFiscal", t == '-' || t == '0' || t == 'F' ? 0.0 : 1.0}});
  if (!TabelaCarregada(TOrviECFTabela::ComprovantesNaoFiscais)) return;
  TOrviECFComprovanteNaoFiscal* c = ComprovantesNaoFiscais().New();
  c->Indice = fsFiscNETResposta_.Valor("CodNaoFiscal");
  c->Descricao = descricao;
}

// ---- the last Z

std::string TOrviECFFiscNET::GetDadosUltimaReducaoZ() {
  IniciaDadosReducaoZ();
  TOrviECFDadosRZ& z = DadosReducaoZClass();
  TOrviECFAliquotas& aliquotas = Aliquotas();
  TOrviECFComprovantesNaoFiscais& cnfs = ComprovantesNaoFiscais();
  // A reading that fails gives its default, so one refused register does not lose the whole
  // report. Both returns must have the same type for the lambda to compile, hence -1.0 and
  // TDateTime(0) below.
  auto tenta = [](auto f, auto padrao) {
    try {
      return f();
    } catch (const std::exception&) {
      return padrao;
    }
  };
  auto inteiro = [](const std::string& s) {
    int v = 0;
    return EhInteiro(s, v) ? v : 0;
  };
  // -1 means the counter could not be read; 0 means the answer was not a number.
  z.CRZ = tenta([&] { return inteiro(GetNumCRZ()); }, -1);
  z.CRO = tenta([&] { return inteiro(GetNumCRO()); }, -1);
  z.DataHoraEmissao = tenta([&] { return GetDataHoraUltimaReducaoZ(); }, TDateTime(0));
  // Needs z.CRZ, so the counter has to be read first. The longer of the two layouts keeps this
  // value; the 468-character one replaces it with the gross sale in its text.
  z.ValorVendaBruta =
      tenta([&] { return LeRegistradorMoeda("VendaBrutaReducao[" + std::to_string(z.CRZ) + "]"); }, -1.0);
  // Not wrapped in `tenta`: without this text there is nothing to report, so its failure goes to
  // the caller.
  const std::string dados = LeRegistradorTexto("DadosUltimaReducaoZ");
  const std::string t = Apara(dados);
  // The length is measured after trimming, so blanks around the answer do not change the layout
  // chosen. CampoDe then finds each field by name in that layout.
  const std::string r = t.size() == 468 ? "DadosUltimaReducaoZ468" : "DadosUltimaReducaoZ";
  auto campo = [&](const std::string& nome) { return CampoDe(r, nome, t); };
  auto centavos = [&](const std::string& nome, double padrao) { return Centavos(campo(nome), padrao); };
  // The text holds the totals of 16 rates.
  auto aliquota = [&](int i) { return i >= 0 && i < 16 ? centavos("Aliquota" + std::to_string(i), 0) : 0.0; };
  std::vector<double> totais(static_cast<std::size_t>(aliquotas.Count()), 0.0);
  z.ValorGrandeTotal = centavos("GrandeTotal", -1);
  z.CancelamentoICMS = centavos("Cancelamentos", -1);
  z.DescontoICMS = centavos("Descontos", -1);
  if (t.size() == 468) {
    z.AcrescimoICMS = centavos("Acrescimos", -1);
    z.ValorVendaBruta = centavos("VendaBruta", -1);
    // In this layout the totals follow the order of the loaded table, not the rates' codes.
    // Entries past the sixteenth get 0.
    for (std::size_t k = 0; k < totais.size(); ++k) totais[k] = aliquota(static_cast<int>(k));
    z.SubstituicaoTributariaICMS = centavos("SubstituicaoTributaria", -1);
    z.IsentoICMS = centavos("Isento", -1);
    z.NaoTributadoICMS = centavos("NaoTributado", -1);
    z.COO = InteiroEm(campo("COO"), -1);
    // The text has a date only, so the emission read earlier is overwritten and loses its time;
    // the same day also becomes the movement date.
    z.DataHoraEmissao = DataDDMMAA(campo("Data"));
    z.SetDataDoMovimento(z.DataHoraEmissao);
    // Gross 1000.00 less 50.00 of discounts and 20.00 of cancellations gives 930.00.
    z.VendaLiquida = z.ValorVendaBruta - z.DescontoICMS - z.CancelamentoICMS;
    z.TotalISSQN = 0;
  } else {
    // The rates' totals stand by the rate's code.
    for (std::size_t k = 0; k < totais.size(); ++k) {
      int c = 0;
      // A rate with index "05" takes the field Aliquota5 wherever it stands in the table. An index
      // that is no number falls back to the position, and a code outside 0 to 15 gives 0.
      if (!EhInteiro(aliquotas[static_cast<int>(k)]->Indice, c)) c = static_cast<int>(k);
      totais[k] = aliquota(c);
    }
    z.SubstituicaoTributariaICMS = centavos("SubstituicaoTributaria", -1);
    z.IsentoICMS = centavos("Isento", -1);
    z.NaoTributadoICMS = centavos("NaoTributado", -1);
    for (int p = 0; p < cnfs.Count(); ++p) {
      // Works on a copy, so the Z's figures do not overwrite the day's totals in the loaded table.
      // The text is read for nine entries, NaoFiscal0 to NaoFiscal8; later ones get zeros.
      auto c = std::make_unique<TOrviECFComprovanteNaoFiscal>();
      c->Assign(*cnfs[p]);
      c->Total = p < 9 ? centavos("NaoFiscal" + std::to_string(p), 0) : 0;
      c->Contador = p < 9 ? InteiroEm(campo("ContadorNaoFiscal" + std::to_string(p)), 0) : 0;
      z.TotalizadoresNaoFiscais().Add(std::move(c));
    }
    // The tail of the text varies in length, so each of these fields is read only when the text is
    // long enough to hold it. One of 580 characters gives the COO but neither the movement date
    // nor the surcharges.
    if (t.size() > 569) z.COO = InteiroEm(campo("COO"), 0);
    if (t.size() > 587) z.SetDataDoMovimento(DataDDMMAA(campo("DataMovimento")));
    if (t.size() > 589) z.AcrescimoICMS = centavos("Acrescimos", -1);
  }
  for (int k = 0; k < aliquotas.Count(); ++k) {
    // The rates are copied too: the loaded table keeps its own totals, and `z` takes ownership of
    // the copies with the Z's values.
    auto a = std::make_unique<TOrviECFAliquota>();
    a->Assign(*aliquotas[k]);
    a->Total = totais[static_cast<std::size_t>(k)];
    z.AdicionaAliquota(std::move(a));
  }
  // Comes after every field and rate is in place, and before the text is composed from the same
  // object.
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

}  // namespace devices::ecf
