// Block D written through the file component.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <utility>

#include "efdfixture.h"

namespace fiscal::sped::efdicms::testing {
namespace {

using V_ = TOrviVersaoLeiauteSPEDFiscal;

// Each test fills the block through the shared efd component, writes it with Gera() and checks the
// returned lines. Writing clears the model, so a test that writes again first calls Novo() to
// configure a new file.
class BlocoD : public EfdFixture {
 protected:
  void Novo(TDateTime ini = Data(2024, 3, 1), TDateTime fim = Data(2024, 3, 31)) { Configura(ini, fim); }
  // Opens the block as having data, without which its registers are left out. Tests call it
  // several times before one write, so RegistroD001New has to keep what was added earlier: the
  // D600 test adds three D600 in three calls and expects three lines.
  TBloco_D& D() {
    efd.Bloco_D().RegistroD001New().IND_MOV = TOrviIndMov::imComDados;
    return efd.Bloco_D();
  }
  void Versao(V_ v) { efd.Bloco_0().Registro0000New().COD_VER = v; }
  // Index 0 of the result is the register code and index n the nth field after it:
  // "|D110|007||..." gives "D110" at 0 and "007" at 1.
  static std::vector<std::string> C(const std::string& l) { return testutil::Campos(l); }
};

TEST_F(BlocoD, WithoutDataAndWithAnEmptyList) {
  efd.Bloco_D().RegistroD100New();  // ignored: D001 says no data
  auto lines = Gera();
  EXPECT_EQ(Linha(lines, "D001"), "|D001|1|");
  // The total includes D001 and D990 itself, so an empty block closes with 2.
  EXPECT_EQ(Linha(lines, "D990"), "|D990|2|");
  EXPECT_TRUE(Linhas(lines, "D100").empty());
}

TEST_F(BlocoD, NullValuedTransportBills) {
  // A regular bill writes zero values as "0,00", a cancelled one leaves them empty but keeps its
  // key, and sdDoctoNumInutilizada drops the key too.
  struct Caso {
    TOrviCodSit sit;
    std::string vlDoc, chave;
  } casos[] = {{TOrviCodSit::sdRegular, "0,00", "CHAVE"},
               {TOrviCodSit::sdCancelado, "", "CHAVE"},
               {TOrviCodSit::sdDoctoNumInutilizada, "", ""}};
  for (const auto& c : casos) {
    Novo();
    auto& r = D().RegistroD100New();
    r.COD_SIT = c.sit;
    r.CHV_CTE = "CHAVE";
    auto f = C(Linha(Gera(), "D100"));
    EXPECT_EQ(f[9], c.chave);
    // Index 16 is skipped because it holds the freight code, not a value.
    for (int i : {14, 15, 17, 18, 19, 20}) EXPECT_EQ(f[static_cast<std::size_t>(i)], c.vlDoc) << i;
  }
}

TEST_F(BlocoD, FreightCodeAndMunicipalitiesByPeriod) {
  // The rows sit on both sides of two changes: the same IND_FRT is written "0" in June 2012 and
  // "2" from July, and the line grows from 22 to 24 fields in January 2018.
  struct Caso {
    TDateTime ini, fim;
    std::string frete;
    std::size_t campos;
  } casos[] = {{Data(2012, 6, 1), Data(2012, 6, 30), "0", 22},
               {Data(2012, 7, 1), Data(2012, 7, 31), "2", 22},
               {Data(2017, 12, 1), Data(2017, 12, 31), "2", 22},
               {Data(2018, 1, 1), Data(2018, 1, 31), "2", 24}};
  for (const auto& c : casos) {
    Novo(c.ini, c.fim);
    D().RegistroD100New().IND_FRT = TOrviIndFrt::tfPorContaTerceiros;
    auto f = C(Linha(Gera(), "D100"));
    EXPECT_EQ(f.size() - 1, c.campos);
    EXPECT_EQ(f[16], c.frete);
  }
}

TEST_F(BlocoD, ItemsOfTransportBillsAndTheirEvents) {
  int antes = 0, depois = 0;
  // The D100 handler adds one line for the whole list, while the D110 pair runs once for each
  // parent D100: two calls for five D110.
  efd.EventsBloco_D().RegistroD100.OnBefore = [](std::string& l) { l = "|X|"; };
  efd.EventsBloco_D().RegistroD110.OnBefore = [&](std::string&) { ++antes; };
  efd.EventsBloco_D().RegistroD110.OnAfter = [&](std::string&) { ++depois; };
  efd.EventsBloco_D().RegistroD110.OnWrite = [](std::string& l) { l += "|EXTRA"; };
  auto& d = D();
  d.RegistroD100New();
  d.RegistroD110New().NUN_ITEM = 7;
  // The item number takes three digits, so 7 becomes "007" and 1234 is cut to "123".
  d.RegistroD110New().NUN_ITEM = 1234;
  d.RegistroD100New();
  for (int i = 0; i < 3; ++i) d.RegistroD110New();
  d.RegistroD190New().CFOP = "5.353";
  auto lines = Gera();
  EXPECT_EQ(antes, 2);
  EXPECT_EQ(depois, 2);
  auto d110 = Linhas(lines, "D110");
  ASSERT_EQ(d110.size(), 5u);
  EXPECT_EQ(d110[0], "|D110|007||0,00|0,00|EXTRA|");
  EXPECT_EQ(C(d110[1])[1], "123");
  EXPECT_EQ(C(Linha(lines, "D190"))[2], "5353");
  auto d001 = std::find(lines.begin(), lines.end(), "|D001|0|");
  ASSERT_NE(d001, lines.end());
  // The writer closes the handler's text with one more "|", which turns "|X|" into "|X||".
  EXPECT_EQ(*(d001 + 1), "|X||");
  // Block 9 adds up the D110 of both parents: 2 + 3 = 5.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "|9900|D110|5|"), lines.end());
  // D001, the handler's line, 2 D100, 5 D110, D190 and D990 itself.
  EXPECT_EQ(Linha(lines, "D990"), "|D990|11|");
}

TEST_F(BlocoD, ParentCheckOfD110) {
  try {
    efd.Bloco_D().RegistroD110New();
    FAIL();
  } catch (const EOrviSPEDFiscalException& e) {
    EXPECT_STREQ(e.what(), "O registro D110 deve ser filho do registro D100, e não existe nenhum D100 pai!");
  }
  // One level deeper the error is a plain EListError, not the message above.
  EXPECT_THROW(efd.Bloco_D().RegistroD120New(), EListError);
}

TEST_F(BlocoD, CommunicationBills) {
  auto& d = D();
  auto& denegado = d.RegistroD500New();
  denegado.COD_SIT = TOrviCodSit::sdDoctoDenegado;
  denegado.TP_ASSINANTE = TOrviTpAssinante::assOutros;
  auto& regular = d.RegistroD500New();
  regular.COD_SIT = TOrviCodSit::sdRegular;
  d.RegistroD510New().IND_REC = TOrviIndReceita::recTerceiroOutras;
  auto lines = Gera();
  auto d500 = Linhas(lines, "D500");
  ASSERT_EQ(d500.size(), 2u);
  auto a = C(d500[0]), b = C(d500[1]);
  // The same untouched zeros come out empty for the denied bill and as "0,00" for the regular one.
  for (std::size_t i = 11; i <= 18; ++i) {
    EXPECT_EQ(a[i], "") << i;
    EXPECT_EQ(b[i], "0,00") << i;
  }
  EXPECT_EQ(a[20], "");
  EXPECT_EQ(b[21], "");
  EXPECT_EQ(a[23], "6");
  // TP_ASSINANTE was never set on this bill, so its field stays empty instead of taking a default
  // code.
  EXPECT_EQ(b[23], "");
  EXPECT_EQ(C(Linha(lines, "D510"))[15], "9");
}

TEST_F(BlocoD, ConsolidatedServicesAreRefusedInProfileA) {
  auto& r = D().RegistroD600New();
  r.SER = "12345";
  try {
    // SaveFileTXT is called directly because the exception itself is under test. The same text
    // must also reach erros, and neither the final nor the temporary file may remain.
    efd.SaveFileTXT();
    FAIL();
  } catch (const EOrviSPEDFiscalException& e) {
    EXPECT_STREQ(e.what(), "O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA");
  }
  EXPECT_EQ(erros.back(), "O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA");
  EXPECT_FALSE(std::filesystem::exists(efd.NomeArquivo()));
  EXPECT_FALSE(std::filesystem::exists(efd.NomeArquivoTemporario()));

  Novo();
  efd.Bloco_0().Registro0000New().IND_PERFIL = TOrviIndPerfil::pfPerfilB;
  // SER is text filled with zeros to four characters, or cut to its first four.
  const std::pair<std::string, std::string> series[] = {{"12345", "1234"}, {"1", "0001"}, {"A1", "00A1"}};
  for (const auto& c : series) {
    auto& s = D().RegistroD600New();
    s.SER = c.first;
    s.COD_MUN = "3550308";
  }
  D().RegistroD695New().NRO_ORD_INI = 15;
  auto lines = Gera();
  auto d600 = Linhas(lines, "D600");
  ASSERT_EQ(d600.size(), std::size(series));
  for (std::size_t i = 0; i < d600.size(); ++i) {
    auto f = C(d600[i]);
    EXPECT_EQ(f[2], "3550308");
    EXPECT_EQ(f[3], series[i].second) << series[i].first;
  }
  EXPECT_EQ(C(Linha(lines, "D695"))[3], "000000015");
}

TEST_F(BlocoD, ElectronicBillsByLayout) {
  // A zero in d700 means the layout has no such register. From layout 117 to 118 both lines gain
  // one field, and the zero at index 14 of D750 changes from "0,00" to empty.
  struct Caso {
    V_ versao;
    std::size_t d700, d750;
    std::string fin, pis;
  } casos[] = {{V_::vlVersao115, 0, 0, "", ""},
               {V_::vlVersao117, 30, 15, "", "0,00"},
               {V_::vlVersao118, 31, 16, "0", ""}};
  for (const auto& c : casos) {
    Novo();
    // Messages of the previous round would break the exact comparison below.
    erros.clear();
    Versao(c.versao);
    auto& r = D().RegistroD700New();
    r.COD_MOD = "55";
    D().RegistroD730New();
    D().RegistroD731New();
    D().RegistroD750New().COD_MOD = "66";
    auto lines = Gera();
    auto d700 = Linhas(lines, "D700");
    if (c.d700 == 0) {
      EXPECT_TRUE(d700.empty());
      // The invalid model "55" is not reported here, since a register outside the layout is not
      // checked.
      EXPECT_TRUE(erros.empty());
      continue;
    }
    ASSERT_EQ(d700.size(), 1u);
    EXPECT_EQ(C(d700[0]).size() - 1, c.d700);
    EXPECT_EQ(C(d700[0])[22], c.fin);
    auto d750 = C(Linha(lines, "D750"));
    EXPECT_EQ(d750.size() - 1, c.d750);
    EXPECT_EQ(d750[14], c.pis);
    // The wrong model is only reported: the D700 line is still written, as asserted above. Model
    // "66" in D750 raises no message.
    EXPECT_EQ(erros, (std::vector<std::string>{
                         "Registro D700: O código do modelo \"55\" não está na lista de valores válidos \"[62]\"!"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "|9900|D731|1|"), lines.end());
    // Written lists are freed.
    EXPECT_THROW(efd.Bloco_D().RegistroD001().RegistroD700.Last(), EListError);
  }
}

}  // namespace
}  // namespace fiscal::sped::efdicms::testing
