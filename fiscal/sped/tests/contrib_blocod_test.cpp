// Block D of the EFD Contribuições file: model checks by whole code, freight codes and
// the D500 key by period, written in one piece with the whole tree kept.
#include <gtest/gtest.h>

#include "contribexemplo.h"
#include "golden.h"

namespace fiscal::sped::efdcontrib::testing {
namespace {

using BlocoD = ContribFixture;

TEST_F(BlocoD, MonthWithEveryRegisterKindMatchesItsGolden) {
  Bloco0Minimo(efd);
  PreencheBlocoD(efd);
  auto lines = Gera();
  testutil::ComparaGolden(efd.NomeArquivo(), "contrib_blocod_mes.txt");
  EXPECT_TRUE(erros.empty()) << erros.front();
  // Only the start of the line is compared, up to the first 51 characters; the golden covers the
  // rest. The D600 check below cuts at 40, in the middle of a date.
  EXPECT_EQ(Linha(lines, "D350").substr(0, 51), "|D350|2E|||09032024|000|000000|000000|1234,50|0,00|");
  EXPECT_EQ(Linha(lines, "D600").substr(0, 40), "|D600|21|3550308||000|0|0000000012|01032");
  // D601 and D605 differ in field 7: the first writes 0,00 there and the second leaves it empty.
  EXPECT_EQ(Linha(lines, "D601"), "|D601|0101|||01|||0,00||");
  EXPECT_EQ(Linha(lines, "D605"), "|D605|0101|||01|||||");
  ConfereBloco9(lines);
}

TEST_F(BlocoD, ModelCheckTestsTheWholeCodeAndStillWrites) {
  struct Caso {
    const char* modelo;
    // The refused values include an empty text, a blank and fragments such as "1" and "08 8". A
    // search for the text inside a joined list of codes could let these through, since an empty
    // text is found in any string.
    bool aceito;
  } casos[] = {{"57", true}, {"8B", true}, {"55", false}, {"1", false}, {" ", false}, {"", false}, {"08 8", false}};
  for (const Caso& c : casos) {
    Configura(Data(2024, 3, 1), Data(2024, 3, 31));
    // Messages from the previous case must go first, because the comparison below expects exactly
    // one message for a refused model and none for an accepted one.
    erros.clear();
    Bloco0Minimo(efd);
    auto& d = efd.Bloco_D();
    d.RegistroD001New().IND_MOV = TOrviIndMov::imComDados;
    d.RegistroD010New().CNPJ = "11222333000181";
    d.RegistroD100New().COD_MOD = c.modelo;
    auto lines = Gera();
    // A refused model is reported but does not stop the generation: its D100 line is still
    // written.
    EXPECT_EQ(Linhas(lines, "D100").size(), 1u);
    if (c.aceito)
      EXPECT_TRUE(erros.empty()) << c.modelo;
    else
      EXPECT_EQ(erros, std::vector<std::string>{"(D-100) O Modelo do Documento \"" + std::string(c.modelo) +
                                                "\" é inválido!"});
  }
}

TEST_F(BlocoD, FreightCodesAndTheD500KeyFollowThePeriod) {
  struct Caso {
    TDateTime ini, fim;
    TOrviIndFrt frete;
    const char* codigo;
    std::size_t camposD500;  // the register code included, as the layout counts
  } casos[] = {
      {Data(2012, 6, 1), Data(2012, 6, 30), TOrviIndFrt::tfPorContaEmitente, "1", 22},
      {Data(2012, 7, 1), Data(2012, 7, 31), TOrviIndFrt::tfPorContaEmitente, "0", 22},
      {Data(2012, 6, 1), Data(2012, 6, 30), TOrviIndFrt::tfProprioPorContaEmitente, "", 22},
      {Data(2012, 7, 1), Data(2012, 7, 31), TOrviIndFrt::tfProprioPorContaEmitente, "3", 22},
      {Data(2025, 3, 1), Data(2025, 3, 31), TOrviIndFrt::tfSemCobrancaFrete, "9", 22},
      {Data(2025, 4, 1), Data(2025, 4, 30), TOrviIndFrt::tfSemCobrancaFrete, "9", 23},
  };
  // The freight kind and the key are set after the fixture has filled the block, so they replace
  // its values. The same kind gives 1 in June 2012 and 0 in July, and another has no code in June
  // and gets 3 in July.
  for (const Caso& c : casos) {
    Configura(c.ini, c.fim);
    Bloco0Minimo(efd);
    PreencheBlocoD(efd);
    efd.Bloco_D().RegistroD001().RegistroD010[0].RegistroD100[0].IND_FRT = c.frete;
    efd.Bloco_D().RegistroD001().RegistroD010[0].RegistroD500[0].CHV_DOC_E =
        "35250411222333000181220010000055661000055667";
    auto lines = Gera();
    EXPECT_EQ(testutil::Campos(Linha(lines, "D100")).at(16), c.codigo);
    auto d500 = testutil::Campos(Linha(lines, "D500"));
    EXPECT_EQ(d500.size(), c.camposD500);
    // The key is set in every case, but it appears only from April 2025, as the last of 23 fields.
    // In earlier periods the line has 22 fields and the key is left out without an error.
    if (c.camposD500 == 23) {
      EXPECT_EQ(d500.back(), "35250411222333000181220010000055661000055667");
    }
    ConfereBloco9(lines);
  }
}

TEST_F(BlocoD, CancelledAmountsAreEmptyOnlyWhenZeroAndTheRecordStays) {
  Bloco0Minimo(efd);
  auto& d = efd.Bloco_D();
  d.RegistroD001New().IND_MOV = TOrviIndMov::imComDados;
  d.RegistroD010New().CNPJ = "11222333000181";
  auto& a = d.RegistroD100New();
  a.COD_MOD = "57";
  a.COD_SIT = TOrviCodSit::sdfCancelado;
  // The discount is the only amount given, so the line shows both outcomes: field 14 is empty and
  // field 15 keeps 10,00 despite the cancellation.
  a.VL_DESC = Cur(10);
  auto& s = d.RegistroD200New();
  s.COD_MOD = "57";
  s.COD_SIT = TOrviCodSit::sdfCancelado;
  efd.IniciaGeracao();
  efd.WriteBloco_D();
  // Unlike block C, which frees its written documents, block D still holds the D100 after the
  // write, so the caller can read it back.
  EXPECT_EQ(d.RegistroD001().RegistroD010[0].RegistroD100.Count(), 1u) << "block D keeps its tree";
  efd.SaveFileTXT();
  auto lines = testutil::ReadLines(efd.NomeArquivo());
  auto campos = testutil::Campos(Linha(lines, "D100"));
  EXPECT_EQ(campos.at(14), "");
  EXPECT_EQ(campos.at(15), "10,00");
  EXPECT_EQ(testutil::Campos(Linha(lines, "D200")).at(2), "");
}

}  // namespace
}  // namespace fiscal::sped::efdcontrib::testing
