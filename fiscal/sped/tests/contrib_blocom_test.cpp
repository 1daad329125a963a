// Block M of the EFD Contribuições file: M210/M610 by layout version, the cooperative
// registers only for cooperatives, the empty block, the lookups by key.
#include <gtest/gtest.h>

#include "contribexemplo.h"
#include "golden.h"

namespace fiscal::sped::efdcontrib::testing {
namespace {

using BlocoM = ContribFixture;

TEST_F(BlocoM, MonthWithEveryRegisterKindMatchesItsGolden) {
  Bloco0Minimo(efd);
  PreencheBlocoM(efd);
  auto lines = Gera();
  testutil::ComparaGolden(efd.NomeArquivo(), "contrib_blocom_mes.txt");
  EXPECT_EQ(Linha(lines, "M205"), "|M205|06|691201|0,00|");
  // The figures agree with each other: 1000,00 at 1,6500 per cent is 16,50.
  EXPECT_EQ(Linha(lines, "M100"), "|M100|101|0|1000,00|1,6500|||16,50|0,00|0,00|0,00|0,00|0||0,00|");
  EXPECT_EQ(Linha(lines, "M115"), "|M115|1,00|01|0,000|0,0000|||||");
  // The same PreencheBlocoM data gives one M211 and one M611 in the layout test below, in the case
  // whose IND_NAT_PJ is a cooperative.
  EXPECT_TRUE(Linhas(lines, "M211").empty()) << "not a cooperative";
  EXPECT_TRUE(Linhas(lines, "M611").empty());
  EXPECT_TRUE(Linha(lines, "9900|M211").empty());
  ConfereBloco9(lines);
}

TEST_F(BlocoM, EmptyBlockWithDataIsOpeningTwoTotalsAndClosing) {
  Bloco0Minimo(efd);
  efd.Bloco_M().RegistroM001New().IND_MOV = TOrviIndMov::imComDados;
  efd.Bloco_M().RegistroM350New().ALIQ_PIS_FOL = Cur(1);  // no payroll: not written
  auto lines = Gera();
  std::vector<std::string> m;
  // Each line starts with the delimiter, so l[1] is the first character of the register code,
  // which names the block.
  for (const auto& l : lines)
    if (l[1] == 'M') m.push_back(l);
  const std::string zeros = "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|";
  // M200 and M600 appear although the test creates neither, each with twelve zero totals. M990
  // counts itself: M001, M200, M600 and M990 make 4.
  EXPECT_EQ(m, (std::vector<std::string>{"|M001|0|", "|M200|" + zeros, "|M600|" + zeros, "|M990|4|"}));
  ConfereBloco9(lines);
}

TEST_F(BlocoM, AssessmentLayoutFollowsTheVersionAndCooperativesGetTheirRegister) {
  using V = TOrviVersaoLeiauteSPEDContribuicoes;
  struct Caso {
    V versao;
    TOrviIndNatPJ natureza;
    // The field count includes the register code, because Campos returns it as the first element.
    std::size_t campos;
    std::size_t cooperativas;
  } casos[] = {{V::vlVersao202, TOrviIndNatPJ::indNatPJSocEmpresariaGeral, 13, 0},
               {V::vlVersao310, TOrviIndNatPJ::indNatPJSocEmpresariaGeral, 16, 0},
               {V::vlVersao320, TOrviIndNatPJ::indNatPJSocCooperativa, 16, 1}};
  for (const Caso& c : casos) {
    // The period is March 2024 in every case, so the change from 13 to 16 fields comes from
    // COD_VER and not from the dates.
    Configura(Data(2024, 3, 1), Data(2024, 3, 31));
    Bloco0Minimo(efd);
    // This and the next line rely on Registro0000New returning the 0000 that already exists. A
    // fresh record on the second call would lose the version set by the first.
    efd.Bloco_0().Registro0000New().COD_VER = c.versao;
    efd.Bloco_0().Registro0000New().IND_NAT_PJ = c.natureza;
    PreencheBlocoM(efd);
    auto lines = Gera();
    EXPECT_EQ(testutil::Campos(Linha(lines, "M210")).size(), c.campos);
    EXPECT_EQ(testutil::Campos(Linha(lines, "M610")).size(), c.campos);
    EXPECT_EQ(Linhas(lines, "M211").size(), c.cooperativas);
    EXPECT_EQ(Linhas(lines, "M611").size(), c.cooperativas);
    ConfereBloco9(lines);
  }
}

TEST(ContribBlocoM, LookupsCompareTheWholeKeyAndReturnTheFirst) {
  TBloco_M m;
  auto& a = m.RegistroM400New();
  a.CST_PIS = TOrviCstPis::stpisAliquotaZero;
  a.COD_CTA = "3.1";
  a.DESC_COMPL = "Vendas";
  // M410 goes under the last M400, here a, which is why the lookups below start from a.
  auto& p = m.RegistroM410New();
  p.NAT_REC = "101";
  auto& s = m.RegistroM410New();
  s.NAT_REC = "101";
  const auto& m001 = m.RegistroM001();
  EXPECT_EQ(m001.LocalizaRegistroM400(TOrviCstPis::stpisAliquotaZero, "3.1", "Vendas"), &a);
  // The text is compared exactly: another letter case or one trailing space makes a different key,
  // and the result is nullptr.
  EXPECT_EQ(m001.LocalizaRegistroM400(TOrviCstPis::stpisAliquotaZero, "3.1", "vendas"), nullptr);
  EXPECT_EQ(m001.LocalizaRegistroM400(TOrviCstPis::stpisAliquotaZero, "3.1", "Vendas "), nullptr);
  // Both M410 have the key 101 with two empty parts, so the address tells which one was found.
  // That also needs p to stay valid after s is added to the list.
  EXPECT_EQ(a.LocalizaRegistroM410("101", "", ""), &p);
  EXPECT_NE(a.LocalizaRegistroM410("101", "", ""), &s);
  EXPECT_EQ(m001.LocalizaRegistroM800(TOrviCstCofins::stcofinsAliquotaZero, "", ""), nullptr);
}

}  // namespace
}  // namespace fiscal::sped::efdcontrib::testing
