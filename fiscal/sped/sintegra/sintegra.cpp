/*
 * Turns the filled register lists into one fixed-width text held in memory and saves it when it is
 * complete. GeraArquivo drives the run: each group method sorts some of its lists, turns every
 * record into a line and hands it to Escreve, which checks the length and updates the text and the
 * counts in saida_. Escreve90 has to come last, because its totals are read from those counts. The
 * lists are reordered in place, and under vv524 the 60A, 60D and 60I lists are emptied into their
 * 60M records.
 */
#include "sintegra.h"

#include <array>
#include <cstdio>
#include <tuple>
#include <fstream>
#include <map>

#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>

#include "fiscal/sped/sintegra/sintegra_layouts.h"

namespace fiscal::sped::sintegra {

using namespace detail;

namespace {

// Strips blanks only, not tabs. A text of nothing but blanks comes back empty, which is how
// callers test for an unfilled name.
std::string Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// The whole text has to be a number: "12A" stops at position 2 of 3 and gives 0, as do an empty
// text and one too large for long long.
std::int64_t ComoInteiro(const std::string& s) {
  try {
    std::size_t pos = 0;
    long long v = std::stoll(s, &pos);
    return pos == s.size() ? v : 0;
  } catch (...) {
    return 0;
  }
}

// The type that register 90 totals a line under: "60M" and "60A" are "60", "88EAN" is "88".
std::string TipoTotal(const std::string& tipo) { return tipo.substr(0, 2); }

// The order in which types appear in register 90. Types 10, 11 and 90 are absent, so they count
// only in the "99" total. A new register type has to be added here too, or its lines get no total
// of their own.
constexpr std::array<const char*, 17> kOrdem90 = {"50", "51", "53", "54", "55", "56", "60", "61", "70",
                                                   "71", "74", "75", "76", "77", "85", "86", "88"};

}  // namespace

// Lines of the run being written and their count per register-90 type.
struct TOrviSintegra::Saida {
  std::string texto;
  std::map<std::string, int> porTipo;
  // Counts every line passed to Escreve, registers 10, 11 and 90 included.
  int linhas = 0;
};

// Constructor and destructor are defined here because unique_ptr needs the complete Saida to
// destroy it, and the header only declares that type.
TOrviSintegra::TOrviSintegra() = default;
TOrviSintegra::~TOrviSintegra() = default;

void TOrviSintegra::LimparRegistros() {
  Registros50.Clear();
  Registros51.Clear();
  Registros53.Clear();
  Registros54.Clear();
  Registros55.Clear();
  Registros56.Clear();
  Registros60M.Clear();
  Registros60A.Clear();
  Registros60D.Clear();
  Registros60I.Clear();
  Registros60R.Clear();
  Registros61.Clear();
  Registros61R.Clear();
  Registros70.Clear();
  Registros71.Clear();
  Registros74.Clear();
  Registros75.Clear();
  Registros76.Clear();
  Registros77.Clear();
  Registros85.Clear();
  Registros86.Clear();
  Registros88Ean.Clear();
  Registros88C.Clear();
  Registros88D.Clear();
  Registros88E.Clear();
  Registros88T.Clear();
  Registros88SP02.Clear();
  Registros88SP03.Clear();
  Registros88STES.Clear();
  Registros88STITNF.Clear();
}

// The one way into the output. The length is looked up by the full type ("60M"), the count kept
// under its first two characters ("60"). A refused line is neither appended nor counted.
void TOrviSintegra::Escreve(const TLinhaSintegra& linha) {
  const std::string& t = linha.Texto();
  std::size_t tamanho = TamanhoLeiaute(linha.Tipo());
  if (t.size() != tamanho)
    throw EOrviSintegraException("Registro inválido!\rDeve conter " + std::to_string(tamanho) + " posições. \r" +
                                 "Registro: " + platform::sys::Cp1252ToUtf8(t) + "\rpossui " +
                                 std::to_string(t.size()) + " posições.");
  saida_->texto += t;
  saida_->texto += "\r\n";
  ++saida_->linhas;
  ++saida_->porTipo[TipoTotal(linha.Tipo())];
}

// The whole file is built first and written under a temporary name, renamed once
// complete: a failure on the way leaves no partial file under FileName.
void TOrviSintegra::GeraArquivo() {
  // Runs on return and on any exception, even the one for a missing file name, so the caller has
  // to fill the lists again before another try.
  struct Limpa {
    TOrviSintegra& s;
    ~Limpa() {
      s.LimparRegistros();
      s.saida_.reset();
    }
  } limpa{*this};
  std::string nome = Trim(FileName);
  if (nome.empty()) throw EOrviSintegraException("Informe um nome de arquivo!");
  saida_ = std::make_unique<Saida>();
  EscreveRegistros();
  // The suffix goes on the full name, which keeps the temporary file in the target's folder.
  std::string temporario = nome + ".parcial";
  {
    // Binary mode keeps the "\r\n" of Escreve as it is; text mode on Windows would expand the "\n"
    // again.
    std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
    out.write(saida_->texto.data(), static_cast<std::streamsize>(saida_->texto.size()));
    // Closing flushes the buffer, so a full disk may show only now; the test after it also catches
    // a failed open or write.
    out.close();
    if (!out) {
      std::remove(temporario.c_str());
      throw platform::sys::Exception("Não foi possível gravar o arquivo \"" + nome + "\"");
    }
  }
  if (!platform::sys::ReplaceFileDurably(temporario, nome)) {
    throw platform::sys::Exception("Não foi possível gravar o arquivo \"" + nome + "\"");
  }
}

void TOrviSintegra::EscreveRegistros() {
  Escreve(Linha10(Registro10));
  Escreve(Linha11(Registro11));
  Escreve50a56();
  EscreveGrupo60();
  Escreve61a86();
  Escreve88();
  Escreve90();
}

void TOrviSintegra::Escreve50a56() {
  for (auto& r : Registros50) Escreve(Linha50(*r));
  Registros51.Sort([](auto& a, auto& b) { return a.DataDocumento < b.DataDocumento; });
  for (auto& r : Registros51) Escreve(Linha51(*r));
  for (auto& r : Registros53) Escreve(Linha53(*r));
  // Document numbers compare by value, so "9" comes before "10"; CNPJ and series compare as text.
  auto chave = [](const std::string& cnpj, const std::string& serie, const std::string& numero, int item) {
    return std::make_tuple(cnpj, serie, ComoInteiro(numero), item);
  };
  Registros54.Sort([&](auto& a, auto& b) {
    return chave(a.CPFCNPJ, a.Serie, a.Numero, a.NumeroItem) < chave(b.CPFCNPJ, b.Serie, b.Numero, b.NumeroItem);
  });
  Registros56.Sort([&](auto& a, auto& b) {
    return chave(a.Cnpj, a.Serie, a.Numero, a.NumeroItem) < chave(b.Cnpj, b.Serie, b.Numero, b.NumeroItem);
  });
  for (auto& r : Registros54) {
    Escreve(Linha54(*r));
    // A 56 goes straight after the 54 it details, found by a scan of the whole list for equal
    // texts and item number.
    for (auto& c : Registros56)
      if (c->Cfop == r->CFOP && c->Modelo == r->Modelo && c->Serie == r->Serie && c->Numero == r->Numero &&
          c->NumeroItem == r->NumeroItem)
        Escreve(Linha56(*c));
  }
  for (auto& r : Registros55) Escreve(Linha55(*r));
}

// vv524: every 60A, 60D and 60I goes under the first 60M of its printer and day.
void TOrviSintegra::Associa60() {
  // Takes the first 60M whose serial number and date are both equal. Finding none stops the run
  // before any line of group 60 is written.
  auto busca = [&](TDateTime emissao, const std::string& serie, const char* tipo) -> TRegistro60M& {
    for (auto& m : Registros60M)
      if (m->NumSerie == serie && m->Emissao == emissao) return *m;
    throw EOrviSintegraException(std::string("Registro ") + tipo + " sem registro 60M correspondente!\r" +
                                 platform::sys::DateToStr(emissao) + " - " + serie);
  };
  // Entry 0 is taken until the list is empty. The 60M is looked up before Extrai runs, since C++17
  // evaluates the called expression before its arguments.
  while (!Registros60A.Empty()) {
    auto& a = Registros60A.Objects(0);
    busca(a.Emissao, a.NumSerie, "60A").Regs60A.Add(Registros60A.Extrai(0));
  }
  while (!Registros60D.Empty()) {
    auto& d = Registros60D.Objects(0);
    busca(d.Emissao, d.NumSerie, "60D").Regs60D.Add(Registros60D.Extrai(0));
  }
  while (!Registros60I.Empty()) {
    auto& i = Registros60I.Objects(0);
    busca(i.Emissao, i.NumSerie, "60I").Regs60I.Add(Registros60I.Extrai(0));
  }
}

void TOrviSintegra::EscreveGrupo60() {
  bool v524 = VersaoValidador == TVersaoValidador::vv524;
  if (v524) Associa60();
  // Sorting comes after Associa60, so "first 60M" means first in the caller's order: with CRZ 8
  // added before CRZ 7 for one printer and day, the details go under 8 although 7 is written
  // first.
  Registros60M.Sort([](auto& a, auto& b) { return std::tie(a.Emissao, a.CRZ) < std::tie(b.Emissao, b.CRZ); });
  for (auto& m : Registros60M) {
    Escreve(Linha60M(*m));
    if (!v524) continue;
    for (auto& a : m->Regs60A) Escreve(Linha60A(*a));
    for (auto& d : m->Regs60D) Escreve(Linha60D(*d));
    for (auto& i : m->Regs60I) Escreve(Linha60I(*i));
  }
  // Without the association the details are still in their own lists and follow after all the 60M
  // lines, grouped by type.
  if (!v524) {
    for (auto& a : Registros60A) Escreve(Linha60A(*a));
    for (auto& d : Registros60D) Escreve(Linha60D(*d));
    for (auto& i : Registros60I) Escreve(Linha60I(*i));
  }
  for (auto& r : Registros60R) Escreve(Linha60R(*r));
}

void TOrviSintegra::Escreve61a86() {
  for (auto& r : Registros61) Escreve(Linha61(*r));
  for (auto& r : Registros61R) Escreve(Linha61R(*r));
  // Registers 70, 71, 75 and 86 are sorted here; the others go out in the order their list holds
  // them.
  Registros70.Sort([](auto& a, auto& b) { return a.DataDocumento < b.DataDocumento; });
  for (auto& r : Registros70) Escreve(Linha70(*r));
  Registros71.Sort([](auto& a, auto& b) { return a.DataDocumento < b.DataDocumento; });
  for (auto& r : Registros71) Escreve(Linha71(*r));
  for (auto& r : Registros74) Escreve(Linha74(*r));
  Registros75.Sort([](auto& a, auto& b) { return a.Codigo < b.Codigo; });
  for (auto& r : Registros75) Escreve(Linha75(*r));
  for (auto& r : Registros76) Escreve(Linha76(*r));
  for (auto& r : Registros77) Escreve(Linha77(*r));
  for (auto& r : Registros85) Escreve(Linha85(*r));
  Registros86.Sort([](auto& a, auto& b) { return a.DataRegistro < b.DataRegistro; });
  for (auto& r : Registros86) Escreve(Linha86(*r));
}

void TOrviSintegra::Escreve88() {
  if (Informa88EAN)
    for (auto& r : Registros88Ean) Escreve(Linha88Ean(*r));
  // Registers 88EC and 88SF have no switch: a name that is not blank is what gets them written.
  if (!Trim(Registro88EC.NomeContabilista).empty()) Escreve(Linha88EC(Registro88EC));
  if (!Trim(Registro88SF.NomeEmpresa).empty()) Escreve(Linha88SF(Registro88SF));
  // These two lines have no record behind them, just the CNPJ of register 10.
  if (Informa88SME) Escreve(Linha88SemMovimento(true, Registro10.CNPJ));
  if (Informa88SMS) Escreve(Linha88SemMovimento(false, Registro10.CNPJ));
  if (Informa88C) {
    for (auto& r : Registros88C) Escreve(Linha88C(*r));
    for (auto& r : Registros88D) Escreve(Linha88D(*r));
    for (auto& r : Registros88E) Escreve(Linha88E(*r));
    for (auto& r : Registros88T) Escreve(Linha88T(*r));
  }
  if (InformaSapiMG) {
    for (auto& r : Registros88SP02) Escreve(Linha88SP02(*r));
    for (auto& r : Registros88SP03) Escreve(Linha88SP03(*r));
  }
  for (auto& r : Registros88STES) Escreve(Linha88STES(*r));
  for (auto& r : Registros88STITNF) Escreve(Linha88STITNF(*r));
}

// Register 90: the lines of each type as really written, nine types per line (more
// types take more 90 lines), then the line with "99" and the file's line total.
void TOrviSintegra::Escreve90() {
  std::string cabecalho = Cabecalho90(Registro10);
  std::vector<std::string> grupos;
  std::string atual;
  int tipos = 0;
  for (const char* tipo : kOrdem90) {
    auto it = saida_->porTipo.find(tipo);
    if (it == saida_->porTipo.end() || it->second <= 0) continue;
    char total[16];
    std::snprintf(total, sizeof total, "%08d", it->second);
    atual += std::string(tipo) + total;
    // A moved-from string has no guaranteed content, so clear() makes it a known empty start for
    // the next nine types.
    if (++tipos % 9 == 0) grupos.push_back(std::move(atual)), atual.clear();
  }
  if (!atual.empty()) grupos.push_back(std::move(atual));
  // One line more than the groups, for the "99" total. Twelve types give a group of nine, a group
  // of three and the "99" line: 3.
  int linhas90 = static_cast<int>(grupos.size()) + 1;
  char total[16];
  // No 90 line has been counted yet, so they are added by hand: 40 lines so far and 3 of register
  // 90 give "9900000043".
  std::snprintf(total, sizeof total, "%08d", saida_->linhas + linhas90);
  grupos.push_back(std::string("99") + total);
  for (const std::string& g : grupos) {
    TLinhaSintegra l("90");
    // The "90" already starts the line, so it is cut from the header. The blanks fill up to
    // position 125 and the number of 90 lines takes the last: a header of 30 and nine types of 10
    // characters leave 5 blanks.
    l.S(cabecalho.substr(2)).S(g).B(static_cast<int>(125 - cabecalho.size() - g.size())).S(std::to_string(linhas90));
    Escreve(l);
  }
}

}  // namespace fiscal::sped::sintegra
