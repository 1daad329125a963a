// Blocks P and I of the EFD Contribuições file: the lines of each, and block I in passes.
#include <gtest/gtest.h>

#include "contribexemplo.h"
#include "golden.h"

namespace fiscal::sped::efdcontrib::testing {
namespace {

using BlocosPI = ContribFixture;

TEST_F(BlocosPI, MonthWithEveryRegisterKindMatchesItsGolden) {
  PreencheBloco0(efd);  // its 0145 lets block P be written
  PreencheBlocosPI(efd);
  auto lines = Gera();
  testutil::ComparaGolden(efd.NomeArquivo(), "contrib_blocospi_mes.txt");
  EXPECT_EQ(Linha(lines, "P100"), "|P100|01032024|31032024|0,00|12345678|0,00|0,00|0,00|2,5000|0,00|||");
  EXPECT_EQ(Linha(lines, "P110"), "|P110|08||0,00||");
  EXPECT_EQ(Linha(lines, "I010"), "|I010|11222333000181|01||");
  EXPECT_EQ(Linha(lines, "I100"), "|I100|1234,50|01|0,00|0,00|0,00|0,65|0,00|0,00|0,00|0,00||");
  EXPECT_EQ(Linha(lines, "I199"), "|I199||0|");
  EXPECT_EQ(Linha(lines, "I200"), "|I200|07|00123|0,00|||");
  ConfereBloco9(lines);
}

TEST_F(BlocosPI, BlockIInTwoPassesGivesOneOpeningAndEveryEstablishment) {
  Bloco0Minimo(efd);
  auto& i = efd.Bloco_I();
  i.RegistroI001New().IND_MOV = TOrviIndMov::imComDados;
  // Each call adds an I010 followed by an I100 with revenue, so every establishment has a detail
  // line to write.
  auto estabelecimento = [&](const char* cnpj) {
    i.RegistroI010New().CNPJ = cnpj;
    i.RegistroI100New().VL_REC = 10;
  };
  estabelecimento("11222333000181");
  estabelecimento("11444777000161");
  efd.IniciaGeracao();
  efd.WriteBloco_F();
  i.WriteRegistroI001();  // first pass
  // This establishment is added between the passes: the second pass must write it without
  // repeating the two already written or the opening.
  estabelecimento("12345678000195");
  efd.WriteBloco_I();  // second pass, then closing
  // The count runs across the passes, two from the first and one from the second, and the 9900
  // entry for I010 must show the same 3.
  EXPECT_EQ(i.RegistroI010Count(), 3);
  efd.SaveFileTXT();
  auto lines = testutil::ReadLines(efd.NomeArquivo());
  EXPECT_EQ(Linhas(lines, "I001").size(), 1u);
  std::vector<std::string> cnpjs;
  for (const auto& l : Linhas(lines, "I010")) cnpjs.push_back(testutil::Campos(l).at(1));
  // The establishments must come out in the order they were added, whichever pass wrote them.
  EXPECT_EQ(cnpjs, (std::vector<std::string>{"11222333000181", "11444777000161", "12345678000195"}));
  EXPECT_EQ(Linha(lines, "9900|I010"), "|9900|I010|3|");
  ConfereBloco9(lines);
}

}  // namespace
}  // namespace fiscal::sped::efdcontrib::testing
