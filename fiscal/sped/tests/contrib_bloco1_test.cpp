// Block 1 of the EFD Contribuições file: the credit details only for the split CSTs,
// codes at their widths, unassigned variants empty.
#include <gtest/gtest.h>

#include "contribexemplo.h"
#include "golden.h"

namespace fiscal::sped::efdcontrib::testing {
namespace {

using Bloco1 = ContribFixture;

TEST_F(Bloco1, MonthWithEveryRegisterKindMatchesItsGolden) {
  Bloco0Minimo(efd);
  PreencheBloco1(efd);
  auto lines = Gera();
  testutil::ComparaGolden(efd.NomeArquivo(), "contrib_bloco1_mes.txt");
  // CST 56 brings its 1102, CST 50 none; CST 63 brings its 1502.
  EXPECT_EQ(Linhas(lines, "1101").size(), 2u);
  EXPECT_EQ(Linhas(lines, "1102"), std::vector<std::string>{"|1102|1,00|||"});
  EXPECT_EQ(Linhas(lines, "1502"), std::vector<std::string>{"|1502|||2,00|"});
  EXPECT_EQ(Linha(lines, "1220"), "|1220|201812|01|101|0,00|");
  EXPECT_EQ(Linha(lines, "1011"), "|1011|C170|||||0,00|00||||00||||00||||00|||||||");
  EXPECT_EQ(testutil::Campos(Linha(lines, "1900")).at(10), "") << "CFOP 0 is empty";
  EXPECT_EQ(Linha(lines, "9900|1102"), "|9900|1102|1|");
  ConfereBloco9(lines);
}

}  // namespace
}  // namespace fiscal::sped::efdcontrib::testing
