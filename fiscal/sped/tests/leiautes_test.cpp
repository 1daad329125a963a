// The layout tables the program carries: the same rows as the published tables (when
// $MV_SHARED_DATA/sped has them), the layout of each period, and the required fields a
// written file leaves empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <platform/sys/datetime.h>

#include "fiscal/sped/efdcontrib/tipos.h"
#include "fiscal/sped/leiautes.h"

namespace fiscal::sped {
namespace {

namespace fs = std::filesystem;

// Gives an empty path when the variable or the Contribuições table is missing. The row comparison
// then skips, while the period test just leaves out its second half.
fs::path Publicados() {
  const char* data = std::getenv("MV_SHARED_DATA");
  if (!data) return {};
  fs::path p = fs::path(data) / "sped";
  return fs::exists(p / "efd-contribuicoes-layout.tsv") ? p : fs::path();
}

// Walks the published file and the carried table side by side, so order matters as well as
// content: a row inserted in one of them makes the following rows differ too.
TEST(Leiautes, CarriedTablesAreThePublishedOnesRowForRow) {
  const fs::path pasta = Publicados();
  if (pasta.empty()) GTEST_SKIP() << "EFD layout tables not found under $MV_SHARED_DATA/sped";
  for (auto [tipo, nome] : {std::pair{TArquivoEFD::IcmsIpi, "efd-icms-ipi-layout.tsv"},
                            std::pair{TArquivoEFD::Contribuicoes, "efd-contribuicoes-layout.tsv"}}) {
    std::ifstream in(pasta / nome);
    std::string linha;
    std::getline(in, linha);
    auto campos = CamposDoLeiaute(tipo);
    // Declared outside the loop because the count is compared afterwards. That catches a carried
    // table with extra rows at its end; the ASSERT_LT inside catches one that is too short.
    std::size_t i = 0;
    for (; std::getline(in, linha); ++i) {
      std::vector<std::string> c;
      std::stringstream ss(linha);
      for (std::string x; std::getline(ss, x, '\t');) c.push_back(x);
      // Splitting with getline yields no value for a blank last cell. Padding to eight keeps c[6]
      // readable, and an empty one then counts as not required.
      c.resize(8);
      // Must be fatal and come before the comparisons, which index campos with i.
      ASSERT_LT(i, campos.size()) << nome;
      EXPECT_EQ(c[0], campos[i].reg) << nome << " row " << i + 2;
      EXPECT_EQ(std::stoi(c[1]), campos[i].posicao) << nome << " row " << i + 2;
      EXPECT_EQ(c[2], campos[i].campo) << nome << " row " << i + 2;
      EXPECT_EQ(c[6] == "S", campos[i].obrigatorio) << nome << " row " << i + 2;
    }
    EXPECT_EQ(i, campos.size()) << nome;
  }
}

TEST(Leiautes, EachPeriodGetsTheLayoutInForce) {
  using V = efdcontrib::TOrviVersaoLeiauteSPEDContribuicoes;
  // Months on both sides of each change, where an off-by-one would show: June 2012 still has 002
  // and July 2012 already 003. The last case checks that the newest layout stays in force in later
  // years.
  struct Caso {
    int ano, mes;
    const char* codVer;
  } casos[] = {{2010, 12, "001"}, {2011, 1, "002"}, {2012, 6, "002"}, {2012, 7, "003"}, {2018, 5, "003"},
               {2018, 6, "004"}, {2018, 12, "004"}, {2019, 1, "005"}, {2019, 12, "005"}, {2020, 1, "006"},
               {2026, 12, "006"}};
  for (const Caso& c : casos) {
    const V v = efdcontrib::ContribVersaoDoPeriodo(platform::sys::EncodeDate(c.ano, c.mes, 1));
    EXPECT_EQ(efdcontrib::ContribCodVerToStr(v), c.codVer) << c.ano << "-" << c.mes;
  }
  // The published validity table, where the tests have it.
  const fs::path pasta = Publicados();
  // A plain return and not a skip, since the fixed cases above have already been checked.
  if (pasta.empty()) return;
  std::ifstream in(pasta / "efd-versions.tsv");
  int vistos = 0;
  for (std::string linha; std::getline(in, linha);) {
    // Passes over the header and the rows of other file kinds.
    if (!linha.starts_with("EFD-Contribuicoes")) continue;
    std::vector<std::string> c;
    std::stringstream ss(linha);
    for (std::string x; std::getline(ss, x, '\t');) c.push_back(x);
    // Year and month are cut from a date with the year first: 2019-01 gives 2019 from offset 0 and
    // 1 from offset 5.
    const int ano = std::stoi(c[3].substr(0, 4)), mes = std::stoi(c[3].substr(5, 2));
    EXPECT_EQ(efdcontrib::ContribCodVerToStr(
                  efdcontrib::ContribVersaoDoPeriodo(platform::sys::EncodeDate(ano, mes, 1))),
              c[1])
        << linha;
    ++vistos;
  }
  // Without the count, a table that did not open or whose rows were renamed would let the loop
  // check nothing and still pass.
  EXPECT_EQ(vistos, 5);
}

TEST(Leiautes, RequiredFieldsLeftEmptyAreCountedByRegisterAndField) {
  // The process id keeps test processes running at the same time from writing to one file.
  const std::string arquivo = ::testing::TempDir() + "obrigatorios_" + std::to_string(::getpid()) + ".txt";
  {
    // Binary mode leaves the line ends as typed. The inner block closes the stream, so the content
    // is on disk before it is read back.
    std::ofstream out(arquivo, std::ios::binary);
    out << "|0000|006|0|||01112026|30112026|MERCADO||SP|3550308|||9|\r\n"  // CNPJ empty
        << "|C100|1|0||65|00|1|123||01112026|01112026|10,00|0|0,00|0,00|10,00|9|0,00|0,00|0,00|0,00|0,00|0,00|"
           "0,00|0,00|0,00|0,00|0,00|0,00|\r\n"                  // CHV_NFE is not required
        << "|C100|1|0||55|02|1|124|||||||||||||||||||||\r\n"      // cancelled: only up to its key
        << "|C100|1|0||55|00|1|125||01112026|01112026|10,00|0|0,00|0,00|10,00|9|0,00|0,00|0,00|0,00|0,00|0,00|"
           "0,00|0,00|0,00|0,00|0,00|0,00|\r\n"                  // an NF-e names its participant
        << "|C170|001|||1|UN|10,00|0,00|0|000|5102||0|0|0|0|0|0|0|||0|0|0||0|0|0|0|0|01|0|0|0|0|0|01|\r\n"
        << "|C170|002|||1|UN|10,00|0,00|0|000|5102||0|0|0|0|0|0|0|||0|0|0||0|0|0|0|0|01|0|0|0|0|0|01|\r\n";
  }
  // Findings are grouped by register and field, not by line. The two C170 lines lack the same two
  // fields and give two findings, not four.
  const auto achados = ObrigatoriosVazios(arquivo, TArquivoEFD::Contribuicoes);
  ASSERT_EQ(achados.size(), 4u);
  // The whole sentence is compared, so a change in the wording or in the line count breaks the
  // test.
  EXPECT_EQ(DescreveObrigatorioVazio(achados[0]), "Registro 0000, campo CNPJ (obrigatório) vazio em 1 linha(s), a primeira a 1");
  EXPECT_EQ(DescreveObrigatorioVazio(achados[1]), "Registro C100, campo COD_PART (obrigatório) vazio em 1 linha(s), a primeira a 4");
  EXPECT_EQ(achados[2].reg, "C170");
  EXPECT_EQ(achados[2].campo, "COD_ITEM");
  EXPECT_EQ(achados[2].linhas, 2);
  EXPECT_EQ(achados[2].primeiraLinha, 5);
  EXPECT_EQ(achados[3].campo, "CST_PIS");
  fs::remove(arquivo);
}

}  // namespace
// The items' tax fields against themselves and their document: an empty or zero CFOP, a
// CST of no ICMS due carrying ICMS, and a document with ICMS its C190s do not hold
// (an import that kept CST 040 and CFOP 0000 of a note declaring CST 00 and 38,99).
TEST(Leiautes, ItemsWithAnEmptyCfopOrACstContradictingTheIcmsAreFlagged) {
  const std::string arquivo = ::testing::TempDir() + "incoerencias_" + std::to_string(::getpid()) + ".txt";
  // The three helpers build full lines and leave open just the fields the check depends on. The
  // rest is fixed: 216,61 at 18% gives 38.9898, the 38,99 used as ICMS below.
  auto c100 = [](const char* num, const char* icms) {
    return std::string("|C100|0|1|F1|55|00|1|") + num + "||01112026|01112026|216,61|0|0,00|0,00|216,61|9|0,00|0,00|"
           "0,00|216,61|" + icms + "|0,00|0,00|0,00|0,00|0,00|0,00|0,00|\r\n";
  };
  auto c170 = [](const char* cst, const char* cfop, const char* icms) {
    return std::string("|C170|001|1||1|UN|216,61|0,00|0|") + cst + "|" + cfop + "||216,61|18,00|" + icms +
           "|0|0|0|0|||0|0|0||0|0|0|0|0|01|0|0|0|0|0|01|\r\n";
  };
  auto c190 = [](const char* cst, const char* cfop, const char* icms) {
    return std::string("|C190|") + cst + "|" + cfop + "|18,00|216,61|216,61|" + icms + "|0,00|0,00|0,00|0,00||\r\n";
  };
  {
    // Five documents, each a C100 followed by its item and its C190 lines. The numbers at the
    // right are file lines, which the expected messages quote.
    std::ofstream out(arquivo, std::ios::binary);
    out << "|0000|017|0|01112026|30112026|MERCADO|11222333000181||SP|1||3550308|||A|1|\r\n"  // 1
        << c100("1", "38,99") << c170("040", "0000", "0,00") << c190("040", "0000", "0,00")  // 2-4: the import
        << c100("2", "38,99") << c170("000", "1102", "38,99") << c190("000", "1102", "38,99")  // 5-7: sound
        << c100("3", "0,00") << c170("040", "1102", "0,00") << c190("040", "1102", "0,00")  // 8-10: exempt, sound
        << c100("4", "38,99") << c170("041", "", "38,99") << c190("041", "", "38,99")  // 11-13
        << c100("5", "38,99") << c170("000", "1102", "38,99") << c190("000", "1102", "38,99")  // 14-16: mixed,
        << c190("040", "1102", "0,00")                                                  // 17: sound
        << "|C990|17|\r\n";
  }
  // Comparing the full list also proves that documents 2, 3 and 5 raise nothing. Document 5 has a
  // C190 with CST 040, but its other C190 holds the 38,99 of the note.
  std::vector<std::string> vistos;
  for (const auto& i : IncoerenciasDosItens(arquivo)) vistos.push_back(DescreveIncoerencia(i));
  // Messages follow the lines of the file, with the CFOP before the CST on the same line. A CFOP
  // of 0000 and an empty one are reported alike. In document 1 the C190 has no ICMS and is set
  // against its C100; in document 4 the lines carry ICMS themselves, so the message is about their
  // own amount.
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "Registro C170 na linha 3: CFOP vazio ou zerado",
                        "Registro C190 na linha 4: CFOP vazio ou zerado",
                        "Registro C190 na linha 4: CST 040 sem ICMS num documento com ICMS 38,99 (linha 2)",
                        "Registro C170 na linha 12: CFOP vazio ou zerado",
                        "Registro C170 na linha 12: CST 041 sem ICMS com ICMS 38,99",
                        "Registro C190 na linha 13: CFOP vazio ou zerado",
                        "Registro C190 na linha 13: CST 041 sem ICMS com ICMS 38,99",
                    }));
  fs::remove(arquivo);
}

}  // namespace fiscal::sped
