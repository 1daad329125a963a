// Every golden EFD Contribuições file, and a file of every register the writer can
// produce, against the official layout of $MV_SHARED_DATA/sped: the field counts through
// its checker (check_fields.py), the decimals of every numeric field against the table.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <sys/wait.h>

#include "contribexemplo.h"

namespace fiscal::sped::efdcontrib::testing {
namespace {

namespace fs = std::filesystem;

// Returns an empty path when the variable is not set or when either of the two files is absent.
// SetUp reads an empty path as a reason to skip, so a machine without the tables does not fail.
fs::path PastaSped() {
  const char* data = std::getenv("MV_SHARED_DATA");
  if (!data) return {};
  fs::path p = fs::path(data) / "sped";
  return fs::exists(p / "check_fields.py") && fs::exists(p / "efd-contribuicoes-layout.tsv") ? p : fs::path();
}

// Register -> position -> (type, decimals).
using Leiaute = std::map<std::string, std::map<int, std::pair<std::string, int>>>;

Leiaute CarregaLeiaute(const fs::path& tsv) {
  Leiaute out;
  std::ifstream in(tsv);
  std::string linha;
  // The first line is read and dropped before the loop, so it never reaches std::stoi.
  std::getline(in, linha);
  while (std::getline(in, linha)) {
    std::vector<std::string> c;
    std::stringstream ss(linha);
    for (std::string v; std::getline(ss, v, '\t');) c.push_back(v);
    // Columns 0, 1, 3 and 5 are used below, so a row needs at least six columns to be read.
    if (c.size() < 6) continue;
    // A register and position that occur twice keep the later row. An empty decimals column counts
    // as 0.
    out[c[0]][std::stoi(c[1])] = {c[3], c[5].empty() ? 0 : std::stoi(c[5])};
  }
  return out;
}

// Table rows that look wrong; the writer keeps its own format for them.
const std::map<std::pair<std::string, int>, const char*>& LinhasDuvidosas() {
  // The lambda fills the map once, on the first call. The keys alone decide what ConfereDecimais
  // skips; the texts give the reason to whoever reads the table. Two rows of A170 and nine
  // positions in each of M210 and M610 make 20 entries.
  static const std::map<std::pair<std::string, int>, const char*> m = [] {
    std::map<std::pair<std::string, int>, const char*> t = {
        {{"A170", 11}, "ALIQ_PIS with two decimals: a rate, four decimals in every other register (C170, F100 ...)"},
        {{"A170", 15}, "ALIQ_COFINS with two decimals: a rate, four decimals in every other register"}};
    // The table's M210/M610 rows 5 to 13 are the layout before 3.10 (ALIQ_PIS at 5), with
    // rows 14 to 16 repeated after them; from 3.10 fields 5 to 7 are the base adjustments.
    for (int p = 5; p <= 13; ++p) {
      t[{"M210", p}] = "rows of the layout before 3.10 under the 3.10 field count";
      t[{"M610", p}] = "rows of the layout before 3.10 under the 3.10 field count";
    }
    return t;
  }();
  return m;
}

// Returns one message for each field whose number of decimals differs from the table, so one run
// shows all the mismatches of a file.
std::vector<std::string> ConfereDecimais(const fs::path& arquivo, const Leiaute& leiaute) {
  std::vector<std::string> erros;
  auto linhas = testutil::ReadLines(arquivo.string());
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    auto c = testutil::Campos(linhas[n]);
    auto reg = leiaute.find(c.at(0));
    if (reg == leiaute.end()) continue;  // the checker names it
    for (std::size_t i = 1; i < c.size(); ++i) {
      // The table counts the register code as field 1, while Campos has it at index 0: index 7 is
      // position 8. The loop starts at 1 to pass over the code.
      auto f = reg->second.find(static_cast<int>(i) + 1);
      // Only numeric fields with content are compared. A blank numeric field is accepted here, as
      // it has no decimals to count.
      if (f == reg->second.end() || f->second.first != "N" || c[i].empty()) continue;
      if (LinhasDuvidosas().count({c[0], static_cast<int>(i) + 1})) continue;
      std::size_t virgula = c[i].find(',');
      // For "1234,50" the comma is at 4 and the size is 7, so 7 - 4 - 1 gives 2 decimals. Without
      // a comma the value has 0.
      int escritos = virgula == std::string::npos ? 0 : static_cast<int>(c[i].size() - virgula - 1);
      if (escritos != f->second.second)
        erros.push_back(arquivo.filename().string() + ":" + std::to_string(n + 1) + " " + c[0] + " field " +
                        std::to_string(i + 1) + ": '" + c[i] + "' has " + std::to_string(escritos) +
                        " decimals, table " + std::to_string(f->second.second));
    }
  }
  return erros;
}

// Runs the checker over all the files in one call and returns its exit code with its output. The
// code is -1 when the process could not be started or did not exit normally.
std::pair<int, std::string> RodaChecker(const fs::path& pasta, const std::vector<fs::path>& arquivos) {
  std::string cmd = "python3 " + (pasta / "check_fields.py").string() + " --contribuicoes";
  for (const auto& a : arquivos) cmd += " '" + a.string() + "'";
  // Error output joins the normal output, so a Python traceback also shows in the failed
  // expectation.
  cmd += " 2>&1";
  std::string saida;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, "popen failed"};
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) saida.append(buf.data(), n);
  // The output has been read to its end before pclose waits for the process, so the child cannot
  // stay blocked on a full pipe.
  int rc = pclose(p);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, saida};
}

class LeiauteContribuicoes : public ContribFixture {
 protected:
  void SetUp() override {
    pasta_ = PastaSped();
    // GTEST_SKIP returns from SetUp, so on a skip neither the base SetUp nor the test body runs.
    if (pasta_.empty()) GTEST_SKIP() << "EFD layout tables not found under $MV_SHARED_DATA/sped";
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not installed";
    leiaute_ = CarregaLeiaute(pasta_ / "efd-contribuicoes-layout.tsv");
    ContribFixture::SetUp();
  }

  // Both checks use EXPECT or ADD_FAILURE, so the decimals are still compared after the checker
  // has reported an error.
  void Confere(const std::vector<fs::path>& arquivos) {
    auto [rc, saida] = RodaChecker(pasta_, arquivos);
    EXPECT_EQ(rc, 0) << saida;
    for (const auto& a : arquivos)
      for (const auto& e : ConfereDecimais(a, leiaute_)) ADD_FAILURE() << e;
  }

  fs::path pasta_;
  Leiaute leiaute_;
};

TEST_F(LeiauteContribuicoes, GoldenFilesMatchTheTableAndTheirOwnCounts) {
  const char* fonte = std::getenv("MV_SOURCE_DIR");
  // Without MV_SOURCE_DIR the path is relative to the current directory, which then has to be the
  // source root.
  fs::path golden = fs::path(fonte ? fonte : ".") / "fiscal" / "sped" / "tests" / "golden";
  std::vector<fs::path> arquivos;
  for (const auto& e : fs::directory_iterator(golden))
    if (e.path().filename().string().starts_with("contrib_")) arquivos.push_back(e.path());
  // With no file the loops below would check nothing and the test would pass, so an empty list
  // stops it here.
  ASSERT_FALSE(arquivos.empty()) << "no golden EFD Contribuições file in " << golden;
  Confere(arquivos);
  for (const auto& a : arquivos) {
    SCOPED_TRACE(a.filename().string());
    ConfereBloco9(testutil::ReadLines(a.string()));
  }
}

TEST_F(LeiauteContribuicoes, EveryRegisterTheWriterProducesMatchesTheTable) {
  // PreencheBloco0 supplies the 0145 that block P needs. The period must also be before 2025,
  // since from then on block P is only opened and closed.
  PreencheBloco0(efd);
  PreencheBlocoA(efd);
  PreencheBlocoC(efd);
  PreencheBlocoD(efd);
  PreencheBlocoF(efd);
  PreencheBlocoM(efd);
  PreencheBlocosPI(efd);
  PreencheBloco1(efd);
  // This has to come before Gera, because the registers for cooperatives are chosen while the file
  // is written.
  efd.Bloco_0().Registro0000New().IND_NAT_PJ = TOrviIndNatPJ::indNatPJSocCooperativa;  // M211, M611
  auto lines = Gera();
  ConfereBloco9(lines);
  std::set<std::string> escritos;
  for (const auto& l : lines) escritos.insert(testutil::Campos(l).at(0));
  std::vector<const TBlocoContrib*> blocos = {&efd.Bloco_0(), &efd.Bloco_A(), &efd.Bloco_C(),
                                               &efd.Bloco_D(), &efd.Bloco_F(), &efd.Bloco_M(),
                                               &efd.Bloco_P(), &efd.Bloco_I(), &efd.Bloco_1()};
  // A code that a block counts but the fill functions do not produce fails here. A new register
  // therefore needs data in its Preenche function, or it would go unchecked against the table.
  for (const TBlocoContrib* b : blocos)
    for (std::string_view reg : b->CodigosContados())
      EXPECT_TRUE(escritos.count(std::string(reg))) << reg << " is not in the file";
  Confere({efd.NomeArquivo()});
}

}  // namespace
}  // namespace fiscal::sped::efdcontrib::testing
