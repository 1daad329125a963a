// Block F of the EFD Contribuições file: the F205 every F200 brings, process numbers at
// twenty places, the registers by CST from 2012 and the number kinds by register.
#include <gtest/gtest.h>

#include "contribexemplo.h"
#include "golden.h"

namespace fiscal::sped::efdcontrib::testing {
namespace {

using BlocoF = ContribFixture;

TEST_F(BlocoF, MonthWithEveryRegisterKindMatchesItsGolden) {
  Bloco0Minimo(efd);
  PreencheBlocoF(efd);
  auto lines = Gera();
  testutil::ComparaGolden(efd.NomeArquivo(), "contrib_blocof_mes.txt");
  // A zero amount goes out as 0,00 and a zero rate as 0,0000, so none of the fields of this line
  // is blank.
  EXPECT_EQ(Linha(lines, "F205"), "|F205|0,00|0,00|0,00|0,00|0,00|01|0,0000|0,00|0,00|0,00|0,00|01|0,0000|0,00|0,00|"
                                  "0,00|0,00|");
  // F559 carries 12345 padded with zeros on the left to twenty digits, while F111 carries it
  // unpadded.
  EXPECT_EQ(Linha(lines, "F559"), "|F559|00000000000000012345|1|");
  EXPECT_EQ(Linha(lines, "F111"), "|F111|12345|1|");
  // Campos puts the register code at index 0, so at(7) is the field that the layout table numbers
  // 8.
  EXPECT_EQ(testutil::Campos(Linha(lines, "F100")).at(7), "1000,0000");
  EXPECT_EQ(testutil::Campos(Linha(lines, "F100")).at(8), "1,6500");
  EXPECT_EQ(testutil::Campos(Linha(lines, "F120")).at(8), "1000,00");
  EXPECT_EQ(testutil::Campos(Linha(lines, "F120")).at(9), "1,6500");
  EXPECT_EQ(testutil::Campos(Linha(lines, "F130")).at(7), "");
  EXPECT_EQ(testutil::Campos(Linha(lines, "F510")).at(4), "1234,500");
  EXPECT_EQ(testutil::Campos(Linha(lines, "F560")).at(5), "0,8250");
  EXPECT_EQ(testutil::Campos(Linha(lines, "F550")).at(13), "5102");
  EXPECT_EQ(testutil::Campos(Linha(lines, "F500")).at(13), "");
  ConfereBloco9(lines);
}

TEST_F(BlocoF, RegistersByCstOfTheRegimesBeginIn2012) {
  for (int ano : {2011, 2012}) {
    // December 2011 and January 2012 are adjacent months, which pins the change to the turn of the
    // year. Both have 31 days.
    Configura(Data(ano, ano == 2011 ? 12 : 1, 1), Data(ano, ano == 2011 ? 12 : 1, 31));
    Bloco0Minimo(efd);
    // A generation clears the registers, so each pass has to fill them again.
    PreencheBlocoF(efd);
    auto lines = Gera();
    const std::size_t esperado = ano == 2011 ? 0u : 1u;
    for (const char* reg : {"F500", "F509", "F510", "F519", "F525", "F550", "F559"}) {
      EXPECT_EQ(Linhas(lines, reg).size(), esperado) << reg << " " << ano;
      // A register left out of the file must have no entry in the 9900 list either.
      EXPECT_EQ(Linha(lines, std::string("9900|") + reg).empty(), ano == 2011) << reg << " " << ano;
    }
    // F560 and F569 do not depend on the year: one of each is expected in both passes.
    EXPECT_EQ(Linhas(lines, "F560").size(), 1u);
    EXPECT_EQ(Linhas(lines, "F569").size(), 1u);
    ConfereBloco9(lines);
  }
}

}  // namespace
}  // namespace fiscal::sped::efdcontrib::testing
