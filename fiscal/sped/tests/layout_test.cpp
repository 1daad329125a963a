// Every golden EFD file, and files holding every register the writer can
// produce, against the official register layouts of $MV_SHARED_DATA/sped:
// the field counts through its checker (check_fields.py), the decimals of
// every numeric field against the same table.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "anoexemplo.h"
#include "efdfixture.h"
#include "mesexemplo.h"

namespace fiscal::sped::efdicms::testing {
namespace {

namespace fs = std::filesystem;

// An empty path means the tests cannot run: the variable is unset, or the checker or its table is
// not in the folder. SetUp turns that into a skip.
fs::path PastaSped() {
  const char* data = std::getenv("MV_SHARED_DATA");
  if (!data) return {};
  fs::path p = fs::path(data) / "sped";
  return fs::exists(p / "check_fields.py") && fs::exists(p / "efd-icms-ipi-layout.tsv") ? p : fs::path();
}

// One row of the table as the decimals check needs it; a blank decimals cell is kept as 0.
struct Campo {
  std::string nome, tipo;
  int decimais = 0;
};

// Register -> fields by position (1 = REG).
using Leiaute = std::map<std::string, std::map<int, Campo>>;

// Indexes the rows by register and then by position, so a written field is looked up by its place
// in the line. Cells 0 to 3 are register, position, name and type, and cell 5 the decimals.
Leiaute CarregaLeiaute(const fs::path& tsv) {
  Leiaute out;
  std::ifstream in(tsv);
  std::string linha;
  std::getline(in, linha);  // header
  while (std::getline(in, linha)) {
    std::vector<std::string> c;
    std::stringstream ss(linha);
    for (std::string v; std::getline(ss, v, '\t');) c.push_back(v);
    // A shorter row is dropped, since c[5] is read below.
    if (c.size() < 6) continue;
    out[c[0]][std::stoi(c[1])] = {c[2], c[3], c[5].empty() ? 0 : std::stoi(c[5])};
  }
  return out;
}

// Table rows that look wrong; the writer keeps its own format for them.
const std::map<std::pair<std::string, int>, const char*>& LinhasDuvidosas() {
  // Built once, on the first call. ConfereDecimais looks up the key alone; the text is there to
  // tell a reader why the row is left out of the comparison.
  static const std::map<std::pair<std::string, int>, const char*> m = [] {
    std::map<std::pair<std::string, int>, const char*> t = {
        {{"B035", 4}, "ALIQ_ISS as text of one character: the rate is a percentage like B350's"},
        {{"B440", 2}, "IND_OPER with two decimals: an indicator, 0 or 1"}};
    // C880 repeats C815 (the same amounts of a CF-e item), six decimals there.
    for (int p = 6; p <= 14; ++p) t[{"C880", p}] = "three decimals where C815 and every other unit amount has six";
    return t;
  }();
  return m;
}

// Drops the carriage return that getline leaves, and blank lines with it. The line numbers
// ConfereDecimais reports are counted over this result, so they match the file as long as it has
// no blank lines.
std::vector<std::string> LeLinhas(const fs::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty()) out.push_back(l);
  }
  return out;
}

// Numeric fields whose decimals differ from the table: "file:line REG field: '1,5' has 1, table 3".
std::vector<std::string> ConfereDecimais(const fs::path& arquivo, const Leiaute& leiaute) {
  std::vector<std::string> erros;
  auto linhas = LeLinhas(arquivo);
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    auto c = testutil::Campos(linhas[n]);
    auto reg = leiaute.find(c.at(0));
    if (reg == leiaute.end()) continue;  // the checker reports it
    for (std::size_t i = 1; i < c.size(); ++i) {
      // The table counts from 1 with the register code as position 1, while c[0] is that code:
      // c[1] is therefore position 2.
      const int pos = static_cast<int>(i) + 1;
      auto f = reg->second.find(pos);
      // Text fields and positions absent from the table have nothing to compare, and an empty
      // number is a field left out, not one with zero decimals.
      if (f == reg->second.end() || f->second.tipo != "N" || c[i].empty()) continue;
      if (LinhasDuvidosas().count({c[0], pos})) continue;
      std::size_t virgula = c[i].find(',');
      // Characters after the comma: '1,50' has size 4 and its comma at 1, so 4 - 1 - 1 = 2.
      // Without a comma the count is 0.
      int escritos = virgula == std::string::npos ? 0 : static_cast<int>(c[i].size() - virgula - 1);
      if (escritos != f->second.decimais)
        erros.push_back(arquivo.filename().string() + ":" + std::to_string(n + 1) + " " + c[0] + " " +
                        f->second.nome + ": '" + c[i] + "' has " + std::to_string(escritos) + ", table " +
                        std::to_string(f->second.decimais));
    }
  }
  return erros;
}

// Runs the checker over the files; its output and exit status.
std::pair<int, std::string> RodaChecker(const fs::path& pasta, const std::vector<fs::path>& arquivos) {
  std::string cmd = "python3 " + (pasta / "check_fields.py").string() + " --icms";
  for (const auto& a : arquivos) cmd += " '" + a.string() + "'";
  // Joins the error stream to the output, so that a Python traceback shows up in the test's
  // failure message.
  cmd += " 2>&1";
  std::string saida;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, "popen failed"};
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) saida.append(buf.data(), n);
  // pclose returns a wait status, not an exit code. It has to be unpacked, and a checker ended by
  // a signal gives -1, which Confere reports as a failure.
  int rc = pclose(p);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, saida};
}

class LeiauteOficial : public EfdFixture {
 protected:
  // GTEST_SKIP returns from SetUp at once, and the test body is then not run. The checks come
  // first so that the table is read from a folder known to exist, and the base fixture is
  // configured last.
  void SetUp() override {
    pasta_ = PastaSped();
    if (pasta_.empty()) GTEST_SKIP() << "EFD layout tables not found under $MV_SHARED_DATA/sped";
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not installed";
    leiaute_ = CarregaLeiaute(pasta_ / "efd-icms-ipi-layout.tsv");
    EfdFixture::SetUp();
  }

  // Two independent checks: the external script must exit with 0, and the decimals are compared
  // here. Neither failure is fatal, so one run lists every difference found.
  void Confere(const std::vector<fs::path>& arquivos) {
    auto [rc, saida] = RodaChecker(pasta_, arquivos);
    EXPECT_EQ(rc, 0) << saida;
    for (const auto& a : arquivos)
      for (const auto& e : ConfereDecimais(a, leiaute_)) ADD_FAILURE() << e;
  }

  fs::path pasta_;
  Leiaute leiaute_;
};

TEST_F(LeiauteOficial, GoldenFilesMatchTheTable) {
  const char* fonte = std::getenv("MV_SOURCE_DIR");
  // Falls back to the current folder when the variable is unset, as ComparaGolden does.
  fs::path golden = fs::path(fonte ? fonte : ".") / "fiscal" / "sped" / "tests" / "golden";
  std::vector<fs::path> arquivos;
  for (const auto& e : fs::directory_iterator(golden))
    if (e.path().filename().string().starts_with("efd_")) arquivos.push_back(e.path());
  // Without this an empty folder would leave nothing to compare and the test would prove nothing.
  ASSERT_FALSE(arquivos.empty()) << "no golden EFD file in " << golden;
  Confere(arquivos);
}

TEST_F(LeiauteOficial, EveryRegisterTheWriterProducesMatchesTheTable) {
  // The year of blocks B to 1 (Federal District) ...
  Configura(Data(2024, 1, 1), Data(2024, 12, 31));
  PreencheAno(efd);
  efd.SaveFileTXT();
  // The renamed file is what the failure messages show, as ConfereDecimais starts each with the
  // file name.
  fs::path ano = dir.File("ano.txt");
  fs::rename(efd.NomeArquivo(), ano);

  // ... and a month of blocks 0 and C in Pernambuco, with its state appendix of block 1.
  TOrviSPEDFiscal mes;
  // Configura acts on efd alone, so this second component gets its folder, name and period by
  // hand. Both files live in the fixture's temporary folder.
  mes.SetPath(dir.Path());
  mes.SetArquivo("mes.txt");
  mes.SetDT_INI(Data(2024, 3, 1));
  mes.SetDT_FIN(Data(2024, 3, 31));
  PreencheMes(mes);
  auto& b1 = mes.Bloco_1();
  b1.Registro1001New().IND_MOV = TOrviIndMov::imComDados;
  auto& g1 = b1.Registro1960New();
  g1.IND_AP = "01";
  // One amount per state register will do: the presence check below looks for the register code,
  // not for its fields.
  g1.G1_01 = Cur(10.5);
  auto& g3 = b1.Registro1970New();
  g3.IND_AP = "01";
  g3.G3_T = Cur(2.25);
  b1.Registro1975New().ALIQ_IMP_BASE = Cur(3.5);
  auto& g4 = b1.Registro1980New();
  g4.IND_AP = "01";
  g4.G4_12 = Cur(1.75);
  mes.SaveFileTXT();
  fs::path mesArquivo = mes.NomeArquivo();

  // The codes of both files go into one set, so a register may be covered by either the year or
  // the month.
  std::set<std::string> escritos;
  for (const auto& a : {ano, mesArquivo})
    for (const auto& l : LeLinhas(a)) escritos.insert(testutil::Campos(l).at(0));
  std::vector<const TBlocoEFD*> blocos = {&efd.Bloco_0(), &efd.Bloco_B(), &efd.Bloco_C(), &efd.Bloco_D(),
                                          &efd.Bloco_E(), &efd.Bloco_G(), &efd.Bloco_H(), &efd.Bloco_K(),
                                          &efd.Bloco_1()};
  // OrdemRegistros gives the codes to look for. A code added to one of these blocks fails here
  // until a sample that writes it is added to PreencheAno, PreencheMes or the lines above.
  for (const TBlocoEFD* b : blocos)
    for (std::string_view reg : b->OrdemRegistros())
      EXPECT_TRUE(escritos.count(std::string(reg))) << reg << " is in no file";
  Confere({ano, mesArquivo});
}

}  // namespace
}  // namespace fiscal::sped::efdicms::testing
