/*
 * Generates whole SPED Fiscal files through the EfdFixture object and checks their structure, not
 * the meaning of each amount. Registers are filled into the blocks, the generation writes them as
 * lines between delimiters, and the tests read those lines back. Two checks carry most of the
 * weight: the number of fields of each register and the counts that block 9 declares about the
 * file. The remaining tests cover the order of calls, from IniciaGeracao through the blocks to
 * block 9, and what happens to registers and files when that order is broken or writing fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <platform/sys/paths.h>

#include "efdfixture.h"
#include "golden.h"
#include "mesexemplo.h"

namespace fiscal::sped::efdicms::testing {
namespace {

// Compares a written file with tests/golden/<name>, printing the first differing line.
// A missing reference skips; the actual file is left in the build folder for review.
using testutil::ComparaGolden;

// Fields after REG of every register, layout 020 and a period of 2024 (the Guia Prático).
const std::map<std::string, std::size_t>& Leiaute() {
  // Built once, on the first call, and then shared by reference. Each number leaves out the
  // register code itself, so a line of "0190" has three fields in all, the code and two more.
  static const std::map<std::string, std::size_t> campos = {
      {"0000", 14}, {"0001", 1}, {"0002", 1}, {"0005", 9}, {"0015", 2}, {"0100", 13}, {"0150", 12},
      {"0175", 3}, {"0190", 2}, {"0200", 12}, {"0205", 4}, {"0206", 1}, {"0210", 3}, {"0220", 3},
      {"0221", 2}, {"0300", 6}, {"0305", 3}, {"0400", 2}, {"0450", 2}, {"0460", 2}, {"0500", 6},
      {"0600", 3}, {"0990", 1}, {"C001", 1}, {"C100", 28}, {"C101", 3}, {"C105", 2}, {"C110", 2},
      {"C111", 2}, {"C112", 7}, {"C113", 9}, {"C114", 5}, {"C115", 9}, {"C116", 5}, {"C120", 5},
      {"C130", 7}, {"C140", 6}, {"C141", 3}, {"C160", 6}, {"C165", 12}, {"C170", 37}, {"C171", 2},
      {"C172", 3}, {"C173", 7}, {"C174", 3}, {"C175", 4}, {"C176", 26}, {"C177", 1}, {"C178", 3},
      {"C179", 5}, {"C180", 10}, {"C181", 20}, {"C185", 17}, {"C186", 18}, {"C190", 11}, {"C191", 3},
      {"C195", 2}, {"C197", 7}, {"C300", 10}, {"C310", 1}, {"C320", 8}, {"C321", 9}, {"C330", 13},
      {"C350", 11}, {"C370", 6}, {"C380", 15}, {"C390", 8}, {"C400", 4}, {"C405", 6}, {"C410", 2},
      {"C420", 4}, {"C425", 6}, {"C430", 15}, {"C460", 9}, {"C465", 2}, {"C470", 10}, {"C480", 15},
      {"C490", 7}, {"C495", 14}, {"C500", 39}, {"C510", 20}, {"C590", 10}, {"C591", 2}, {"C595", 2},
      {"C597", 7}, {"C600", 21}, {"C601", 1}, {"C610", 16}, {"C690", 10}, {"C700", 8}, {"C790", 10},
      {"C791", 3}, {"C800", 16}, {"C810", 7}, {"C815", 13}, {"C850", 7}, {"C855", 2}, {"C857", 7},
      {"C860", 5}, {"C870", 5}, {"C880", 13}, {"C890", 7}, {"C895", 2}, {"C897", 7}, {"C990", 1},
      {"B001", 1}, {"B990", 1}, {"D001", 1}, {"D990", 1}, {"E001", 1}, {"E990", 1}, {"G001", 1},
      {"G990", 1}, {"H001", 1}, {"H990", 1}, {"K001", 1}, {"K990", 1}, {"1001", 1}, {"1990", 1},
      {"9001", 1}, {"9900", 2}, {"9990", 1}, {"9999", 1}};
  return campos;
}

// Every 9900 count equals the lines of its register; 9990 and 9999 match the file.
void ConfereBloco9(const std::vector<std::string>& lines) {
  std::map<std::string, int> contagem;
  // A register seen for the first time starts at zero in the map and is then raised to one.
  for (const auto& l : lines) ++contagem[testutil::Campos(l).at(0)];
  std::map<std::string, int> declarado;
  for (const auto& l : lines) {
    auto c = testutil::Campos(l);
    // The second field names the register and the third gives its count, as in "|9900|9900|23|".
    if (c[0] == "9900") declarado[c.at(1)] = std::stoi(c.at(2));
  }
  // Comparing whole maps works both ways: a register without its 9900 line fails, and so does a
  // 9900 line for a register that isn't in the file.
  EXPECT_EQ(declarado, contagem);
  auto fim = testutil::Campos(lines.back());
  EXPECT_EQ(fim[0], "9999");
  EXPECT_EQ(std::stoul(fim[1]), lines.size());
  auto bloco9 = testutil::Campos(lines[lines.size() - 2]);
  // Block 9 consists of the 9900 lines plus 9001, 9990 and 9999, hence the 3.
  EXPECT_EQ(std::stoi(bloco9[1]), contagem["9900"] + 3);
}

using ArquivoEfd = EfdFixture;

TEST_F(ArquivoEfd, EmptyFileOf2019) {
  Configura(Data(2019, 5, 1), Data(2019, 5, 31));
  efd.Bloco_0().Registro0000New().COD_VER = TOrviVersaoLeiauteSPEDFiscal::vlVersao112;  // layout 013 of 2019
  auto lines = Gera();
  std::vector<std::string> codigos;
  for (const auto& l : Linhas(lines, "9900")) codigos.push_back(testutil::Campos(l)[1]);
  // With no data, each block still has its opening and closing register. The list has 23 codes and
  // includes 9900 itself, so its own count is 23 and block 9 has 23 + 3 = 26 lines.
  std::vector<std::string> esperados = {"0000", "0001", "0990", "B001", "B990", "C001", "C990", "D001",
                                        "D990", "E001", "E990", "G001", "G990", "H001", "H990", "K001",
                                        "K990", "1001", "1990", "9001", "9900", "9990", "9999"};
  EXPECT_EQ(codigos, esperados);
  auto totais = Linhas(lines, "9900");
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|9900|23|"), totais.end());
  EXPECT_EQ(Linha(lines, "9990"), "|9990|26|");
  EXPECT_EQ(Linha(lines, "9999"), "|9999|" + std::to_string(lines.size()) + "|");
  // The 1 marks a block without data; its closing register then counts just the two lines of the
  // pair.
  EXPECT_EQ(Linha(lines, "B001"), "|B001|1|");
  EXPECT_EQ(Linha(lines, "B990"), "|B990|2|");
  ConfereBloco9(lines);
  ComparaGolden(efd.NomeArquivo(), "efd_vazio_2019.txt");
}

TEST_F(ArquivoEfd, WholeMonthOfEveryRegisterKind) {
  PreencheMes(efd);
  auto lines = Gera();
  ASSERT_GT(lines.size(), 120u);
  for (const auto& l : lines) {
    auto c = testutil::Campos(l);
    // find, because the map is const and has no operator[]; the ASSERT stops before an unknown
    // register's iterator is used.
    auto it = Leiaute().find(c[0]);
    ASSERT_NE(it, Leiaute().end()) << "unexpected register " << l;
    // One field is taken off for the register code, which the table doesn't count.
    EXPECT_EQ(c.size() - 1, it->second) << l;
  }
  // Every register of the layout table appears (the file really holds every kind).
  for (const auto& [reg, n] : Leiaute())
    EXPECT_FALSE(Linha(lines, reg).empty()) << reg << " missing";
  ConfereBloco9(lines);
  ComparaGolden(efd.NomeArquivo(), "efd_mes_completo.txt");
}

// The period decides which blocks exist. B and K are missing altogether in 2015, while an empty
// block such as G still gets its opening line.
TEST_F(ArquivoEfd, PeriodOf2015HasNoBlocksBAndK) {
  Configura(Data(2015, 2, 1), Data(2015, 2, 28));
  auto lines = Gera();
  EXPECT_EQ(Linha(lines, "B001"), "");
  EXPECT_EQ(Linha(lines, "K001"), "");
  EXPECT_EQ(Linha(lines, "G001"), "|G001|1|");
  ConfereBloco9(lines);
}

TEST_F(ArquivoEfd, MissingDatesAndNameRaise) {
  TOrviSPEDFiscal f;
  f.SetArquivo("x.txt");
  // Tries to start again after each setting and returns the message, or an empty string if the
  // start succeeds. The checks run in a fixed order, start date, end date, file name, and the
  // first one that fails hides the rest.
  auto mensagem = [&] {
    try {
      f.IniciaGeracao();
    } catch (const EOrviSPEDFiscalException& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(mensagem(), "Informe a data inicial das informações contidas no arquivo!");
  f.SetDT_INI(Data(2024, 3, 1));
  EXPECT_EQ(mensagem(), "Informe a data final das informações contidas no arquivo!");
  f.SetDT_FIN(Data(2024, 3, 31));
  // The setter takes the empty name; it is refused only at the start.
  f.SetArquivo("");
  EXPECT_EQ(mensagem(), "Caminho ou nome do arquivo não informado!");
  try {
    f.WriteBloco_0();
    FAIL();
  } catch (const EOrviSPEDFiscalException& e) {
    EXPECT_STREQ(e.what(), "Métodos \"IniciaGeracao\" não foi executado");
  }
}

// A block written too early raises only: nothing is reported or dropped.
TEST_F(ArquivoEfd, WriteBeforeStartKeepsTheRegisters) {
  PreencheMes(efd);
  // Taken before the failed calls, to show afterwards that they removed nothing.
  std::size_t notas = efd.Bloco_C().RegistroC001().RegistroC100.Count();
  ASSERT_GT(notas, 0u);
  EXPECT_THROW(efd.WriteBloco_C(false), EOrviSPEDFiscalException);
  EXPECT_THROW(efd.WriteBloco_9(), EOrviSPEDFiscalException);
  EXPECT_TRUE(erros.empty());
  EXPECT_EQ(efd.Bloco_C().RegistroC001().RegistroC100.Count(), notas);
  // No temporary file either: the check comes before anything is opened.
  EXPECT_FALSE(platform::sys::FileExists(efd.NomeArquivoTemporario()));
  // The same registers can then be generated without filling them again.
  ConfereBloco9(Gera());
  EXPECT_GT(Linhas(testutil::ReadLines(efd.NomeArquivo()), "C100").size(), 0u);
}

TEST_F(ArquivoEfd, PeriodChecksAreReportedAndTheFileWritten) {
  // Both ends are off by one day, as March runs from 1 to 31. These are only reported through the
  // error list, and the file is still written to its end.
  Configura(Data(2024, 3, 2), Data(2024, 3, 30));
  auto lines = Gera();
  std::vector<std::string> esperados = {
      "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!",
      "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"};
  EXPECT_EQ(erros, esperados);
  EXPECT_EQ(testutil::Campos(lines.back())[0], "9999");
}

TEST_F(ArquivoEfd, Settings) {
  TOrviSPEDFiscal f;
  EXPECT_EQ(f.Delimitador(), "|");
  EXPECT_EQ(f.CurMascara(), "#0.00");
  EXPECT_TRUE(f.TrimString());
  EXPECT_EQ(f.LinhasBuffer(), 1000);
  EXPECT_TRUE(f.Conteudo().empty());  // the blocks buffer their own lines
  // A name with a folder is split in two: the folder goes to Path with its final separator, the
  // rest to Arquivo.
  f.SetArquivo(dir.Path() + "sub/efd.txt");
  EXPECT_EQ(f.Arquivo(), "efd.txt");
  EXPECT_EQ(f.Path(), dir.Path() + "sub/");
  EXPECT_THROW(f.SetPath("  "), EOrviSPEDFiscalException);
  EXPECT_THROW(f.SetDelimitador(""), EOrviSPEDFiscalException);
  try {
    f.SetCurMascara("");
    FAIL();
  } catch (const EOrviSPEDFiscalException& e) {
    EXPECT_STREQ(e.what(), "Campo não pode ser vazio! Para deixar sem mascara digite #");
  }
  // A refused value leaves the earlier one in place.
  EXPECT_EQ(f.CurMascara(), "#0.00");
}

// The final name appears only when block 9 is written.
TEST_F(ArquivoEfd, FileTakesItsNameOnlyWhenComplete) {
  efd.IniciaGeracao();
  efd.WriteBloco_0();
  EXPECT_FALSE(platform::sys::FileExists(efd.NomeArquivo()));
  EXPECT_TRUE(platform::sys::FileExists(efd.NomeArquivoTemporario()));
  // Block 9 ends the generation: the temporary name disappears and the final one appears, even
  // with only block 0 written before it.
  efd.WriteBloco_9();
  EXPECT_TRUE(platform::sys::FileExists(efd.NomeArquivo()));
  EXPECT_FALSE(platform::sys::FileExists(efd.NomeArquivoTemporario()));
  // Cancelling after the end must not remove the finished file.
  efd.CancelaGeracao();
  EXPECT_TRUE(platform::sys::FileExists(efd.NomeArquivo()));
}

TEST_F(ArquivoEfd, FileErrorRaisesAndDropsTheRegisters) {
  // The folder doesn't exist, and the component raises instead of creating it.
  efd.SetPath(dir.Path() + "nao/existe/");
  PreencheMes(efd);
  EXPECT_THROW(efd.SaveFileTXT(), platform::sys::Exception);
  EXPECT_FALSE(platform::sys::FileExists(efd.NomeArquivo()));
  // Unlike a call made too early, a failure while writing drops the registers, so they are filled
  // again below.
  EXPECT_EQ(efd.Bloco_C().RegistroC001().RegistroC100.Count(), 0u);
  // The component is ready for the next file.
  efd.SetPath(dir.Path());
  PreencheMes(efd);
  ConfereBloco9(Gera());
}

TEST_F(ArquivoEfd, SmallBufferGivesTheSameFile) {
  PreencheMes(efd);
  efd.SetLinhasBuffer(3);
  // The comma makes Gera run to its end before the name is read, so ReadBytes finds the finished
  // file. The bytes are kept because the second run writes to the same name.
  auto pequeno = testutil::ReadBytes((Gera(), efd.NomeArquivo()));
  PreencheMes(efd);
  efd.SetLinhasBuffer(0);
  // Equal bytes also show that the first run left no registers behind; otherwise the second file
  // would hold them twice.
  EXPECT_EQ(testutil::ReadBytes((Gera(), efd.NomeArquivo())), pequeno);
}

}  // namespace
}  // namespace fiscal::sped::efdicms::testing
