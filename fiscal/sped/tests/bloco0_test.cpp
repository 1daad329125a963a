/*
 * Fills block 0 records through the fixture's efd, has Gera() write the file and compares the
 * resulting lines with exact text. Child records hang from the latest parent added, so the order
 * of the New calls shapes the tree. Validation messages arrive in erros beside the lines: a record
 * that fails a check can still be written. Several tests also follow a register into the counts,
 * where 0990 covers the block and each 9900 line covers one register code.
 */
#include <gtest/gtest.h>

#include "efdfixture.h"

namespace fiscal::sped::efdicms::testing {
namespace {

using Bloco0 = EfdFixture;

TEST_F(Bloco0, WithoutDataIsHeaderOpeningAndClosing) {
  auto lines = Gera();
  EXPECT_EQ(lines[0], "|0000|020|0|01032024|31032024|MERCADO EXEMPLO LTDA|11222333000181||SP|110042490114|3550308|||A|1|");
  EXPECT_EQ(lines[1], "|0001|1|");
  // The closing line counts itself: 0000, 0001 and 0990 make 3.
  EXPECT_EQ(lines[2], "|0990|3|");
  EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(Bloco0, IndustrialFrom2020Writes0002) {
  efd.Bloco_0().Registro0000New().IND_ATIV = TOrviIndAtiv::atIndustrial;
  auto lines = Gera();
  // 0002 comes out even though no field of it was filled, and the empty field is what the message
  // checked below reports. It sits between 0001 and 0990, which raises the closing count from 3 to
  // 4.
  EXPECT_EQ(lines[2], "|0002||");
  EXPECT_EQ(lines[3], "|0990|4|");
  // ASSERT rather than EXPECT, because the next line indexes erros[0] and must not run on an empty
  // list.
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_NE(erros[0].find("(0-0002)"), std::string::npos);
  auto totais = Linhas(lines, "9900");
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|0002|1|"), totais.end());
}

TEST_F(Bloco0, ParticipantsItemsAndChecks) {
  auto& b = efd.Bloco_0();
  b.Registro0001New().IND_MOV = TOrviIndMov::imComDados;
  auto& p = b.Registro0150New();
  p.COD_PART = "F1";
  p.NOME = "FORNECEDOR";
  p.COD_PAIS = "00249";
  p.COD_MUN = 3550308;
  // The check digits of this CNPJ should be 81, as in the header's 11222333000181. Ending in 82,
  // it triggers the message expected below, yet the 0150 line is still written with it.
  p.CNPJ = "11222333000182";
  p.ENDERECO = "RUA";
  auto& i = b.Registro0200New();
  i.COD_ITEM = "1";
  i.COD_GEN = "7";
  i.ALIQ_ICMS = 18.0;
  auto& i2 = b.Registro0200New();
  i2.COD_ITEM = "2";
  b.Registro0220New().FAT_CONV = 12;
  auto& c = b.Registro0500New();
  c.COD_NAT_CC = "1";
  c.IND_CTA = "A";
  auto& c2 = b.Registro0500New();
  c2.COD_NAT_CC = "06";
  c2.IND_CTA = "X";
  b.Registro0500New().IND_CTA = "S";  // no account nature at all
  auto& bem = b.Registro0300New();
  bem.COD_IND_BEM = "B1";
  b.Registro0305New().COD_CCUS = "CC";  // no FUNC: not written
  auto lines = Gera();
  // The municipality 3550308 set above comes out as 9999999 for this participant, whose country is
  // 00249.
  EXPECT_EQ(Linha(lines, "0150"), "|0150|F1|FORNECEDOR|00249|11222333000182|||9999999||RUA||||");
  auto itens = Linhas(lines, "0200");
  // COD_GEN "7" is padded to two digits and the rate 18.0 gets two decimals. The second item never
  // sets the rate, and its field stays empty instead of showing 0,00.
  EXPECT_EQ(itens[0], "|0200|1|||||00|||07||18,00||");
  EXPECT_EQ(itens[1], "|0200|2|||||00|||||||");
  EXPECT_EQ(Linha(lines, "0220"), "|0220||12,000000||");
  EXPECT_EQ(Linha(lines, "0305"), "");
  EXPECT_EQ(b.Registro0001().Registro0200.Count(), 0u);  // dropped after the file
  std::vector<std::string> esperadas = {
      "(0-0150) F1-FORNECEDOR, o CNPJ \"11222333000182\" digitado é inválido!",
      "(0-0500) O código da natureza da conta/grupo de contas \"06\" digitado é inválido!",
      "(0-0500) O código da natureza da conta/grupo de contas \"\" digitado é inválido!",
      "(0-0500) O indicador \"X\" do tipo de conta, deve ser informado  S ou A!"};
  for (const auto& e : esperadas) EXPECT_NE(std::find(erros.begin(), erros.end(), e), erros.end()) << e;
}

// Exact, case-sensitive searches by key; an empty list finds nothing.
TEST_F(Bloco0, LookupsOfTheFuelAndAssetLists) {
  auto& b = efd.Bloco_0();
  const auto& lista0300 = b.Registro0001().Registro0300;
  EXPECT_FALSE(LocalizaRegistro0300(lista0300, "BEM1"));
  b.Registro0200New().COD_ITEM = "1";
  b.Registro0206New().COD_COMB = "320102001";
  b.Registro0300New().COD_IND_BEM = "BEM1";
  // 0206 belongs to the item added last, hence the path through Last().
  const auto& lista0206 = b.Registro0001().Registro0200.Last().Registro0206;
  EXPECT_TRUE(LocalizaRegistro0206(lista0206, "320102001"));
  // A key that is just a prefix of the stored code does not match.
  EXPECT_FALSE(LocalizaRegistro0206(lista0206, "32010200"));
  EXPECT_TRUE(LocalizaRegistro0300(lista0300, "BEM1"));
  EXPECT_FALSE(LocalizaRegistro0300(lista0300, "bem1"));
}

TEST_F(Bloco0, ChildWithoutParentRaises) {
  try {
    efd.Bloco_0().Registro0205New();
    // Reached if no exception came. FAIL() records the failure and returns, so it is not caught by
    // the handler below.
    FAIL();
  } catch (const EOrviSPEDFiscalException& e) {
    EXPECT_STREQ(e.what(), "O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!");
  }
  EXPECT_THROW(efd.Bloco_0().Registro0175New(), EOrviSPEDFiscalException);
}

TEST_F(Bloco0, CestAndLayoutConditions) {
  Configura(Data(2016, 3, 1), Data(2016, 3, 31));
  auto& b = efd.Bloco_0();
  b.Registro0000New().COD_VER = TOrviVersaoLeiauteSPEDFiscal::vlVersao114;
  b.Registro0001New().IND_MOV = TOrviIndMov::imComDados;
  b.Registro0200New().COD_ITEM = "1";
  b.Registro0220New().UNID_CONV = "CX";
  b.Registro0221New().COD_ITEM_ATOMICO = "A";
  auto lines = Gera();
  EXPECT_EQ(testutil::Campos(Linha(lines, "0200")).size(), 12u);  // REG and 11 fields, no CEST
  // One field fewer than the 2024 line, which ends with an extra empty field. The factor was not
  // set and is written as zero with six decimals.
  EXPECT_EQ(Linha(lines, "0220"), "|0220|CX|0,000000|");
  EXPECT_EQ(Linha(lines, "0221"), "");
  for (const auto& l : Linhas(lines, "9900")) EXPECT_EQ(l.find("|0221|"), std::string::npos);
}

// The mended counts: 0300 written for a period from 2010-07 has its 9900 line.
TEST_F(Bloco0, BlockNineCountsEveryWrittenRegister) {
  Configura(Data(2010, 7, 1), Data(2010, 7, 31));
  auto& b = efd.Bloco_0();
  b.Registro0000New().COD_VER = TOrviVersaoLeiauteSPEDFiscal::vlVersao103;
  b.Registro0001New().IND_MOV = TOrviIndMov::imComDados;
  b.Registro0300New().COD_IND_BEM = "B1";
  auto& uso = b.Registro0305New();
  uso.COD_CCUS = "CC";
  uso.FUNC = "USO";
  b.Registro0600New().COD_CCUS = "CC";
  auto lines = Gera();
  auto totais = Linhas(lines, "9900");
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|0300|1|"), totais.end());
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|0305|1|"), totais.end());
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|0600|1|"), totais.end());
}

TEST_F(Bloco0, HandlersLinesAreCountedSuppressedAreNot) {
  auto& b = efd.Bloco_0();
  b.Registro0001New().IND_MOV = TOrviIndMov::imComDados;
  b.Registro0200New().COD_ITEM = "1";
  b.Registro0200New().COD_ITEM = "2";
  efd.EventsBloco_0().Registro0200.OnBefore = [](std::string& l) { l = "|0200|EXTRA"; };
  efd.EventsBloco_0().Registro0200.OnWrite = [](std::string& l) {
    // Clearing the line suppresses it. The delimiter after the 2 keeps a code such as 20 from
    // matching.
    if (l.rfind("|0200|2|", 0) == 0) l.clear();
  };
  efd.EventsBloco_0().Registro0200.OnAfter = [](std::string& l) { l = "|0201|PROPRIA"; };
  auto lines = Gera();
  // A code of the handler's own has its 9900 line where it first appeared, before 0990.
  std::vector<std::string> codigos;
  for (const auto& l : Linhas(lines, "9900")) codigos.push_back(testutil::Campos(l).at(1));
  // The + 1 takes in 0990 itself, so the comparison covers the block from its first code to its
  // closing.
  std::vector<std::string> bloco0(codigos.begin(), std::find(codigos.begin(), codigos.end(), "0990") + 1);
  EXPECT_EQ(bloco0, (std::vector<std::string>{"0000", "0001", "0005", "0100", "0200", "0201", "0990"}));
  auto itens = Linhas(lines, "0200");
  ASSERT_EQ(itens.size(), 2u);
  // The handler's text had no closing delimiter; the writer added it.
  EXPECT_EQ(itens[0], "|0200|EXTRA|");
  auto totais = Linhas(lines, "9900");
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|0200|2|"), totais.end());
  // 0000, 0001, 0005, 0100, the handler's 0200, one 0200, the handler's 0201 and 0990.
  EXPECT_EQ(Linha(lines, "0990"), "|0990|8|");
}

}  // namespace
}  // namespace fiscal::sped::efdicms::testing
