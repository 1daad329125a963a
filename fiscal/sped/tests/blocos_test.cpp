// Blocks B, E, G, H, K and 1 written through the file component.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string_view>

#include "efdfixture.h"

namespace fiscal::sped::efdicms::testing {
namespace {

using V_ = TOrviVersaoLeiauteSPEDFiscal;

// Shared by the tests of all these blocks, and the base of BlocoK. A test sets the period and the
// block 0 data first, fills one block, writes with Gera() and compares the lines of that block and
// their totals in block 9.
class Blocos : public EfdFixture {
 protected:
  // A new file of March 2024 (a written file clears every block, block 0 included).
  void Novo() { Configura(Data(2024, 3, 1), Data(2024, 3, 31)); }
  // Versao and Uf both go through Registro0000New. The Pernambuco test calls one after the other
  // and needs both values to hold, so a repeated call must not reset the register.
  void Versao(V_ v) { efd.Bloco_0().Registro0000New().COD_VER = v; }
  void Uf(const std::string& uf) { efd.Bloco_0().Registro0000New().UF = uf; }
  // The lines of one block, X001 to X990.
  static std::vector<std::string> Bloco(const std::vector<std::string>& lines, char letra) {
    // The block is known by the character after the first "|", so "|9900|1010|1|" belongs to '9'
    // and not to '1'. A line added by a handler counts only if its own code starts with the
    // letter.
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.size() > 1 && l[1] == letra) out.push_back(l);
    return out;
  }
  // Returns the number of fields after the register code, and hides testutil::Campos inside the
  // class: a test that needs the values has to write the qualified name.
  static std::size_t Campos(const std::string& l) { return testutil::Campos(l).size() - 1; }
  // Gives the total that block 9 holds for a register, as text. An empty result means that no 9900
  // line names the register, which the tests use to prove that it was left out of the totals too.
  std::string Conta9900(const std::vector<std::string>& lines, const std::string& reg) {
    for (const auto& l : Linhas(lines, "9900"))
      if (testutil::Campos(l)[1] == reg) return testutil::Campos(l)[2];
    return "";
  }
};

// Block 9 lists the codes in this order; an empty or repeated code would list a
// handler's own line twice.
TEST_F(Blocos, RegisterOrdersHoldEachCodeOnce) {
  const TBlocoEFD* blocos[] = {&efd.Bloco_0(), &efd.Bloco_B(), &efd.Bloco_C(), &efd.Bloco_D(), &efd.Bloco_E(),
                               &efd.Bloco_G(), &efd.Bloco_H(), &efd.Bloco_K(), &efd.Bloco_1()};
  for (const TBlocoEFD* b : blocos) {
    // The set is new for each block, so a code is checked for repetition only within its own
    // block.
    std::set<std::string_view> vistos;
    for (std::string_view reg : b->OrdemRegistros()) {
      EXPECT_EQ(reg.size(), 4u) << b->Letra() << " '" << reg << "'";
      EXPECT_TRUE(vistos.insert(reg).second) << reg;
    }
  }
}

// ---- block 1 ----------------------------------------------------------------

TEST_F(Blocos, PointOfSaleBlock1ByLayout) {
  // The nine indicators set below are followed by empty fields as the layout grows: none in 111,
  // three in 112 and four from 113, which makes 9, 12 and 13 fields.
  struct Caso {
    V_ versao;
    std::string linha1010;
  } casos[] = {{V_::vlVersao119, "|1010|N|N|N|N|N|N|N|N|N|||||"},
               {V_::vlVersao113, "|1010|N|N|N|N|N|N|N|N|N|||||"},
               {V_::vlVersao112, "|1010|N|N|N|N|N|N|N|N|N||||"},
               {V_::vlVersao111, "|1010|N|N|N|N|N|N|N|N|N|"}};
  for (const auto& c : casos) {
    Novo();
    Versao(c.versao);
    efd.Bloco_1().Registro1001New().IND_MOV = TOrviIndMov::imComDados;
    auto& r = efd.Bloco_1().Registro1010New();
    r.IND_EXP = r.IND_CCRF = r.IND_COMB = r.IND_USINA = r.IND_VA = r.IND_EE = r.IND_CART = r.IND_FORM = r.IND_AER = "N";
    auto lines = Gera();
    EXPECT_EQ(Bloco(lines, '1'), (std::vector<std::string>{"|1001|0|", c.linha1010, "|1990|3|"}))
        << Ord(c.versao);
    EXPECT_EQ(Conta9900(lines, "1010"), "1");
  }
}

TEST_F(Blocos, Block1WithoutData) {
  auto lines = Gera();
  // The closing line counts itself, so the two lines of an empty block give 2.
  EXPECT_EQ(Bloco(lines, '1'), (std::vector<std::string>{"|1001|1|", "|1990|2|"}));
}

TEST_F(Blocos, TankCapacityFrom2026) {
  for (int ano : {2025, 2026}) {
    // December 2025 and January 2026 stand on either side of the change, and both months end on
    // day 31.
    Configura(Data(ano, ano == 2025 ? 12 : 1, 1), Data(ano, ano == 2025 ? 12 : 1, 31));
    efd.Bloco_1().Registro1001New().IND_MOV = TOrviIndMov::imComDados;
    efd.Bloco_1().Registro1300New().COD_ITEM = "GAS";
    efd.Bloco_1().Registro1310New().CAP_TANQUE = 500;
    auto l = Linha(Gera(), "1310");
    EXPECT_EQ(Campos(l), ano == 2026 ? 10u : 9u) << l;
    // The capacity is the tenth field, written with six digits: 500 becomes "000500". The 2025
    // line must not end with it, although CAP_TANQUE is set in both years.
    EXPECT_EQ(l.ends_with("|000500|"), ano == 2026) << l;
  }
}

TEST_F(Blocos, MillRegisterByLayout) {
  // The residue type is field 18, which layout 113 has and 112 does not. A type of 0 is written
  // empty, not as "0".
  struct Caso {
    V_ versao;
    int residuo;
    std::size_t campos;
    std::string campo18;
  } casos[] = {{V_::vlVersao117, 3, 22, "3"}, {V_::vlVersao117, 0, 22, ""}, {V_::vlVersao113, 3, 19, "3"},
               {V_::vlVersao112, 3, 16, ""}};
  for (const auto& c : casos) {
    Novo();
    Versao(c.versao);
    efd.Bloco_1().Registro1001New().IND_MOV = TOrviIndMov::imComDados;
    efd.Bloco_1().Registro1390New().COD_PROD = "01";
    efd.Bloco_1().Registro1391New().TP_RESIDUO = c.residuo;
    auto campos = testutil::Campos(Linha(Gera(), "1391"));
    ASSERT_EQ(campos.size() - 1, c.campos);
    // With 16 fields the vector has 17 entries, so reading index 18 would run past its end.
    if (c.campos >= 18) {
      EXPECT_EQ(campos[18], c.campo18);
    }
  }
}

// 1400 trims its item and municipality whatever TrimString says, and still goes
// through the text formatter, so ReplaceDelimitador removes a "|" from them.
TEST_F(Blocos, AddedValueTrimsItsTextsAndKeepsTheFieldCount) {
  // COD_ITEM_IPM wins over COD_ITEM unless it is empty or blank. The third row proves that three
  // spaces count as blank even with trimming off, and the fourth that " A|B " becomes "AB" once
  // the delimiter and the outer spaces are gone.
  struct Caso {
    bool trim, substitui;
    std::string ipm, item, mun, linha;
  } casos[] = {{true, false, "   ", " ITEM1 ", " 3550308 ", "|1400|ITEM1|3550308|10,00|"},
               {false, false, " IPM ", "ITEM1", " 3550308 ", "|1400|IPM|3550308|10,00|"},
               {false, false, "   ", " ITEM1 ", "3550308", "|1400|ITEM1|3550308|10,00|"},
               {false, true, " A|B ", "ITEM1", " 35|50308 ", "|1400|AB|3550308|10,00|"},
               {true, true, "", " A|B ", "3550308", "|1400|AB|3550308|10,00|"}};
  for (const auto& c : casos) {
    Novo();
    // Both switches are set in every round, so no row depends on the values left by the row before
    // it.
    efd.SetTrimString(c.trim);
    efd.SetReplaceDelimitador(c.substitui);
    efd.Bloco_1().Registro1001New().IND_MOV = TOrviIndMov::imComDados;
    auto& r = efd.Bloco_1().Registro1400New();
    r.COD_ITEM = c.item;
    r.COD_ITEM_IPM = c.ipm;
    r.MUN = c.mun;
    r.VALOR = Cur(10);
    EXPECT_EQ(Linha(Gera(), "1400"), c.linha) << c.ipm << " / " << c.item;
  }
}

TEST_F(Blocos, PernambucoAppendixOnlyForPeFromLayout013) {
  // The state must match "PE" exactly, as "pe" writes nothing, and the layout must be recent
  // enough as well. Either condition alone is not sufficient.
  struct Caso {
    std::string uf;
    V_ versao;
    bool escrito;
  } casos[] = {{"PE", V_::vlVersao119, true}, {"PE", V_::vlVersao111, false}, {"pe", V_::vlVersao119, false},
               {"SP", V_::vlVersao119, false}};
  for (const auto& c : casos) {
    Novo();
    Uf(c.uf);
    Versao(c.versao);
    auto& b = efd.Bloco_1();
    b.Registro1001New().IND_MOV = TOrviIndMov::imComDados;
    b.Registro1960New().IND_AP = "01";
    b.Registro1970New().IND_AP = "01";
    b.Registro1975New();
    b.Registro1980New().IND_AP = "01";
    auto lines = Gera();
    // One register of each code was added, so the three sizes add up to 3 when the appendix is
    // written. 1970 is checked through block 9 instead, where it must have no line at all when it
    // is left out.
    EXPECT_EQ(Linhas(lines, "1960").size() + Linhas(lines, "1975").size() + Linhas(lines, "1980").size(),
              c.escrito ? 3u : 0u)
        << c.uf;
    EXPECT_EQ(Conta9900(lines, "1970"), c.escrito ? "1" : "");
  }
}

TEST_F(Blocos, FormNumbersAreCheckedAndWrittenAnyway) {
  efd.Bloco_1().Registro1001New().IND_MOV = TOrviIndMov::imComDados;
  auto& r = efd.Bloco_1().Registro1700New();
  r.COD_DISP = TOrviDispositivo::cdaNFe;
  r.COD_MOD = "1";
  r.SER = "1";
  // The leading space is accepted, so the only message is for "12A", the final number.
  r.NUM_DOC_INI = " 12";
  r.NUM_DOC_FIN = "12A";
  r.NUM_AUT = "5";
  auto lines = Gera();
  ASSERT_EQ(erros, (std::vector<std::string>{
                       "(1-1700) Documento Fiscal: Numeração incorreta \"12A\" para Documento Final"}));
  auto c = testutil::Campos(Linha(lines, "1700"));
  EXPECT_EQ(c[1], "02");
  EXPECT_EQ(c[2], "01");
  EXPECT_EQ(c[3], "0001");
  // The rejected number is still written, filled with zeros on the left to twelve characters like
  // a valid one.
  EXPECT_EQ(c[6], "00000000012A");
  EXPECT_EQ(c[7].size(), 60u);
}

TEST_F(Blocos, AirTransportZeroValuesAreEmpty) {
  efd.Bloco_1().Registro1001New().IND_MOV = TOrviIndMov::imComDados;
  // No field is set, so the line shows that zero amounts here come out empty rather than as
  // "0,00".
  efd.Bloco_1().Registro1800New();
  EXPECT_EQ(Linha(Gera(), "1800"), "|1800||||||||||");
}

TEST_F(Blocos, OtherAssessmentTreeOrder) {
  auto& b = efd.Bloco_1();
  b.Registro1001New().IND_MOV = TOrviIndMov::imComDados;
  b.Registro1900New().IND_APUR_ICMS = "3";
  b.Registro1910New();
  b.Registro1920New();
  b.Registro1921New();
  b.Registro1922New();
  b.Registro1923New();
  // A second 1921 is added after the children of the first. The output must keep 1922 and 1923
  // under the first one, so the tree is written parent by parent and not grouped by code.
  b.Registro1921New();
  b.Registro1925New();
  b.Registro1926New();
  std::vector<std::string> codigos;
  // Only the register codes are kept, because the order is what this test compares.
  for (const auto& l : Bloco(Gera(), '1')) codigos.push_back(testutil::Campos(l)[0]);
  EXPECT_EQ(codigos, (std::vector<std::string>{"1001", "1900", "1910", "1920", "1921", "1922", "1923", "1921",
                                               "1925", "1926", "1990"}));
}

TEST_F(Blocos, ParentChecksOfBlock1) {
  try {
    efd.Bloco_1().Registro1105New();
    FAIL();
  } catch (const platform::sys::Exception& e) {
    // The error is outside the EOrviSPEDException family, so a handler for that type would not
    // catch it. The D110 check differs: it throws EOrviSPEDFiscalException.
    EXPECT_FALSE(dynamic_cast<const EOrviSPEDException*>(&e));
    EXPECT_STREQ(e.what(), "O registro 1105 deve ser filho do registro 1100, e não existe nenhum 1100 pai!");
  }
  // Here the levels above the direct parent are absent too, and the lookup ends in EListError
  // instead of the message naming the parent.
  EXPECT_THROW(efd.Bloco_1().Registro1110New(), EListError);
  EXPECT_THROW(efd.Bloco_1().Registro1922New(), EListError);
}

// ---- block H ----------------------------------------------------------------

TEST_F(Blocos, InventoryOf2014And2015) {
  // The layout stays at 110 in both rounds, so it is the period that adds the last field of H010:
  // VL_ITEM_IR is set in both years and written only for 2015.
  for (int ano : {2014, 2015}) {
    Configura(Data(ano, 1, 1), Data(ano, 1, 31));
    Versao(V_::vlVersao110);
    auto& h = efd.Bloco_H();
    h.RegistroH001New().IND_MOV = TOrviIndMov::imComDados;
    auto& inv = h.RegistroH005New();
    // The inventory date is the last day of the year before the period, which is why the expected
    // H005 is replaced for 2015.
    inv.DT_INV = Data(ano - 1, 12, 31);
    inv.VL_INV = Cur(3.13);
    inv.MOT_INV = TOrviMotInv::miBaixaCadastral;
    auto& item = h.RegistroH010New();
    item.COD_ITEM = "A1";
    item.UNID = "UN";
    item.QTD = 2.5;
    item.VL_UNIT = 1.25;
    item.VL_ITEM = Cur(3.13);
    item.VL_ITEM_IR = 3.13;
    h.RegistroH020New().CST_ICMS = "000";
    h.RegistroH030New().VL_ICMS_OP = 0.5;
    auto bloco = Bloco(Gera(), 'H');
    // Each field has its own precision: the quantity 2.5 has three decimals ("2,500"), the unit
    // price 1.25 six ("1,250000") and the amounts two. The block total is 6: five registers and
    // H990 itself.
    std::vector<std::string> esperado = {
        "|H001|0|", "|H005|31122013|3,13|03|",
        ano == 2014 ? "|H010|A1|UN|2,500|1,250000|3,13|0||||" : "|H010|A1|UN|2,500|1,250000|3,13|0||||3,13|",
        "|H020|000|0,00|0,00|", "|H030|0,500000|0,000000|0,000000|0,000000|", "|H990|6|"};
    if (ano == 2015) esperado[1] = "|H005|31122014|3,13|03|";
    EXPECT_EQ(bloco, esperado);
  }
}

TEST_F(Blocos, InventoryBeforeLayout005) {
  for (auto perfil : {TOrviIndPerfil::pfPerfilA, TOrviIndPerfil::pfPerfilD}) {
    Configura(Data(2012, 8, 1), Data(2012, 8, 31));
    Versao(V_::vlVersao103);
    efd.Bloco_0().Registro0000New().IND_PERFIL = perfil;
    auto& h = efd.Bloco_H();
    h.RegistroH001New().IND_MOV = TOrviIndMov::imComDados;
    h.RegistroH005New().MOT_INV = TOrviMotInv::miMudancaTributacao;
    h.RegistroH010New();
    h.RegistroH011New().CNPJ = "11222333000181";
    h.RegistroH020New();
    h.RegistroH030New();
    auto lines = Gera();
    // Under this layout the reason field depends on the profile: profile D writes it as a third
    // field, "05" here, while profile A stops at two fields although MOT_INV is set.
    EXPECT_EQ(Campos(Linha(lines, "H005")), perfil == TOrviIndPerfil::pfPerfilD ? 3u : 2u);
    if (perfil == TOrviIndPerfil::pfPerfilD) {
      EXPECT_TRUE(Linha(lines, "H005").ends_with("|05|"));
    }
    // The layout has no H011: kept in the model, never written or counted.
    EXPECT_TRUE(Linhas(lines, "H011").empty());
    EXPECT_EQ(Conta9900(lines, "H011"), "");
    EXPECT_TRUE(Linha(lines, "H020").empty());
    EXPECT_EQ(Conta9900(lines, "H030"), "");
  }
}

TEST_F(Blocos, ParentChecksOfBlockH) {
  try {
    efd.Bloco_H().RegistroH010New();
    FAIL();
  } catch (const platform::sys::Exception& e) {
    EXPECT_FALSE(dynamic_cast<const EOrviSPEDException*>(&e));
    EXPECT_STREQ(e.what(), "O registro H010 deve ser filho do registro H005, e não existe nenhum H005 pai!");
  }
  EXPECT_THROW(efd.Bloco_H().RegistroH020New(), EListError);
  // With an H005 in place the parent that H030 lacks is an H010, and this error too must stay
  // outside the EOrviSPEDException family.
  efd.Bloco_H().RegistroH005New();
  try {
    efd.Bloco_H().RegistroH030New();
    FAIL();
  } catch (const platform::sys::Exception& e) {
    EXPECT_FALSE(dynamic_cast<const EOrviSPEDException*>(&e));
  }
}

// ---- block B ----------------------------------------------------------------

TEST_F(Blocos, BlockBOutsideTheFederalDistrictHasNoData) {
  Configura(Data(2019, 3, 1), Data(2019, 3, 31));
  auto& b = efd.Bloco_B();
  // The model says that there is data, but outside the Federal District the block is written as
  // empty: B001 turns to "1", and the added registers reach neither the block nor the totals of
  // block 9.
  b.RegistroB001New().IND_MOV = TOrviIndMov::imComDados;
  b.RegistroB020New();
  b.RegistroB470New();
  auto lines = Gera();
  EXPECT_EQ(Bloco(lines, 'B'), (std::vector<std::string>{"|B001|1|", "|B990|2|"}));
  EXPECT_EQ(Conta9900(lines, "B020"), "");
}

TEST_F(Blocos, BlockBDoesNotExistBefore2019) {
  Configura(Data(2018, 12, 1), Data(2018, 12, 31));
  Uf("DF");
  efd.Bloco_B().RegistroB001New().IND_MOV = TOrviIndMov::imComDados;
  // Before 2019 even the opening and closing lines are absent, unlike an empty block, which still
  // has both.
  EXPECT_TRUE(Bloco(Gera(), 'B').empty());
}

TEST_F(Blocos, BlockBOfTheFederalDistrict) {
  Uf("DF");
  auto& b = efd.Bloco_B();
  b.RegistroB001New().IND_MOV = TOrviIndMov::imComDados;
  for (int i = 0; i < 2; ++i) {
    auto& r = b.RegistroB030New();
    r.COD_MOD = "03";
    // The first B030 gets one B035 and the second gets two, which gives the total of 3 expected
    // below.
    for (int j = 0; j <= i; ++j) b.RegistroB035New().COD_SERV = "0101";
  }
  b.RegistroB350New().CTA_COSIF = "123";
  // The account has eight characters: "123" is filled with zeros to "00000123", and ten digits are
  // cut to the first eight.
  b.RegistroB350New().CTA_COSIF = "1234567890";
  auto lines = Gera();
  EXPECT_EQ(Linha(lines, "B030"), "|B030|03|||||0||||||");
  auto b350 = Linhas(lines, "B350");
  EXPECT_EQ(testutil::Campos(b350.at(0))[3], "00000123");
  EXPECT_EQ(testutil::Campos(b350.at(1))[3], "12345678");
  EXPECT_EQ(Conta9900(lines, "B030"), "2");
  EXPECT_EQ(Conta9900(lines, "B035"), "3");
  // The expected total is taken from the lines themselves, so the check holds for whatever
  // registers the block writes.
  EXPECT_EQ(Linha(lines, "B990"), "|B990|" + std::to_string(Bloco(lines, 'B').size()) + "|");
}

// ---- block E ----------------------------------------------------------------

TEST_F(Blocos, RateDifferenceAssessmentHas13Or21Fields) {
  // The two months meet at the change: 13 fields up to December 2016 and 21 from January 2017.
  struct Caso {
    TDateTime ini, fim;
    std::size_t campos;
  } casos[] = {{Data(2016, 12, 1), Data(2016, 12, 31), 13}, {Data(2017, 1, 1), Data(2017, 1, 31), 21}};
  for (const auto& c : casos) {
    Configura(c.ini, c.fim);
    auto& e = efd.Bloco_E();
    e.RegistroE001New().IND_MOV = TOrviIndMov::imComDados;
    e.RegistroE300New().UF = "RJ";
    e.RegistroE310New().IND_MOV_DIFAL = TOrviMovimentoDIFAL::mDifalComOperacaoICMS;
    auto l = Linha(Gera(), "E310");
    EXPECT_EQ(Campos(l), c.campos) << l;
  }
}

TEST_F(Blocos, AssessmentAlwaysCarriesE110AndE300FromLayout010) {
  for (auto v : {V_::vlVersao108, V_::vlVersao109}) {
    Novo();
    Versao(v);
    auto& e = efd.Bloco_E();
    e.RegistroE001New().IND_MOV = TOrviIndMov::imComDados;
    // No E110 is added anywhere in this test, yet the file must hold one with zero values for the
    // E100 period, and block 9 must count it.
    e.RegistroE100New().DT_INI = Data(2024, 3, 1);
    e.RegistroE300New();
    e.RegistroE310New();
    auto lines = Gera();
    EXPECT_EQ(Linha(lines, "E110"), "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|");
    EXPECT_EQ(Conta9900(lines, "E110"), "1");
    // E310 was added in both rounds, but only layout 109 writes it; 108 leaves it out without an
    // error.
    EXPECT_EQ(Linhas(lines, "E310").size(), v == V_::vlVersao109 ? 1u : 0u);
  }
}

// Counts are of the fields after REG, as the validator's layout numbers them (REG is
// field 01): E116 and E250 have 8, and 9 with MES_REF from layout 004.
TEST_F(Blocos, AdjustmentDocumentsAndObligationsByLayout) {
  // A zero means that the layout does not have the register. E113 depends on both inputs: under
  // layout 119 it has 8 fields in December 2016 and 9 from January 2017, while layout 102 has 9
  // already in 2011.
  struct Caso {
    V_ versao;
    TDateTime ini;
    std::size_t e113, e116, e240, e250;
  } casos[] = {{V_::vlVersao119, Data(2016, 12, 1), 8, 9, 9, 9}, {V_::vlVersao119, Data(2017, 1, 1), 9, 9, 9, 9},
               {V_::vlVersao103, Data(2011, 1, 1), 8, 9, 8, 9}, {V_::vlVersao102, Data(2011, 1, 1), 9, 8, 8, 8},
               {V_::vlVersao101, Data(2011, 1, 1), 8, 0, 8, 0}};
  for (const auto& c : casos) {
    int y, m, d;
    platform::sys::DecodeDate(c.ini, y, m, d);
    // The period ends on the last day of the starting month, so 1 December 2016 gives 31 December.
    Configura(c.ini, Data(y, m, platform::sys::DaysInMonth(y, m)));
    Versao(c.versao);
    auto& e = efd.Bloco_E();
    e.RegistroE001New().IND_MOV = TOrviIndMov::imComDados;
    e.RegistroE100New();
    e.RegistroE111New();
    e.RegistroE113New().CHV_NFE = "35240311444777000161550010000045211000045210";
    e.RegistroE116New().IND_PROC = TOrviOrigemProcesso::opNenhum;
    e.RegistroE200New();
    e.RegistroE210New();
    e.RegistroE220New();
    e.RegistroE230New().IND_PROC = TOrviOrigemProcesso::opNenhum;
    e.RegistroE240New();
    e.RegistroE250New();
    auto lines = Gera();
    EXPECT_EQ(Campos(Linha(lines, "E113")), c.e113) << Ord(c.versao);
    // For an expected zero the number of lines is compared instead of the number of fields, so the
    // check proves that the register is absent.
    EXPECT_EQ(c.e116 ? Campos(Linha(lines, "E116")) : Linhas(lines, "E116").size(), c.e116);
    EXPECT_EQ(Campos(Linha(lines, "E240")), c.e240);
    EXPECT_EQ(c.e250 ? Campos(Linha(lines, "E250")) : Linhas(lines, "E250").size(), c.e250);
    if (c.versao == V_::vlVersao102) {
      // In layout 102 the ninth field comes from the document key, found at index 7.
      EXPECT_EQ(testutil::Campos(Linha(lines, "E113"))[7], "35240311444777000161550010000045211000045210");
    }
    if (c.e116) {
      // The same opNenhum is written in two ways: empty in E116 and "9" in E230.
      EXPECT_EQ(testutil::Campos(Linha(lines, "E116"))[6], "");
    }
    EXPECT_EQ(testutil::Campos(Linha(lines, "E230"))[3], "9");
  }
}

TEST_F(Blocos, ParentChecksOfBlockE) {
  auto& e = efd.Bloco_E();
  // Without an E100 the lookup fails with EListError. Once the E100 exists, E113 fails on its
  // direct parent and the message names E111.
  EXPECT_THROW(e.RegistroE112New(), EListError);
  e.RegistroE100New();
  try {
    e.RegistroE113New();
    FAIL();
  } catch (const platform::sys::Exception& ex) {
    EXPECT_FALSE(dynamic_cast<const EOrviSPEDException*>(&ex));
    EXPECT_STREQ(ex.what(), "O registro E113 deve ser filho do registro E111, e não existe nenhum E111 pai!");
  }
  try {
    e.RegistroE520New();
    FAIL();
  } catch (const platform::sys::Exception& ex) {
    EXPECT_FALSE(dynamic_cast<const EOrviSPEDException*>(&ex));
    EXPECT_STREQ(ex.what(), "O registro E520 deve ser filho do registro E500, e não existe nenhum E500 pai!");
  }
}

TEST_F(Blocos, ClosingEventsOfBlockE) {
  std::string vista;
  efd.EventsBloco_E().RegistroE990.OnBefore = [](std::string& l) { l = "|XE|"; };
  efd.EventsBloco_E().RegistroE990.OnWrite = [&](std::string& l) { vista = l; };
  auto lines = Gera();
  // The handler's "|XE|" starts with X, so Bloco() does not return it, but E990 counts it: E001,
  // the extra line and E990 make 3.
  EXPECT_EQ(Bloco(lines, 'E'), (std::vector<std::string>{"|E001|1|", "|E990|3|"}));
  // OnWrite sees the line before its closing "|" is added, with the total already in place.
  EXPECT_EQ(vista, "|E990|3");
  EXPECT_EQ(Conta9900(lines, "XE"), "1");
}

// ---- block G ----------------------------------------------------------------

TEST_F(Blocos, AssetCreditsWithAnUnknownItem) {
  auto& g = efd.Bloco_G();
  g.RegistroG001New().IND_MOV = TOrviIndMov::imComDados;
  g.RegistroG110New().IND_PER_SAI = 0.5;
  g.RegistroG125New().NUM_PARC = 5;
  g.RegistroG126New();
  g.RegistroG130New();
  auto& item = g.RegistroG140New();
  item.NUM_ITEM = "7";
  // No item with this code was registered in 0200. That is reported as a message only, and the
  // G140 line is still written and counted.
  item.COD_ITEM = "NAO_HA";
  auto lines = Gera();
  EXPECT_EQ(erros, (std::vector<std::string>{"(G-G140) ITENS: O código do item \"NAO_HA\" não existe no registro 0200!"}));
  // The index is written with eight decimals, and both the instalment number and the item number
  // with three digits: 5 becomes "005" and "7" becomes "007".
  EXPECT_EQ(testutil::Campos(Linha(lines, "G110"))[7], "0,50000000");
  EXPECT_EQ(testutil::Campos(Linha(lines, "G125"))[8], "005");
  EXPECT_EQ(Campos(Linha(lines, "G130")), 8u);
  auto g140 = testutil::Campos(Linha(lines, "G140"));
  EXPECT_EQ(g140.size() - 1, 8u);
  EXPECT_EQ(g140[1], "007");
  EXPECT_EQ(Linha(lines, "G990"), "|G990|7|");
}

TEST_F(Blocos, AssetCreditsOfLayout003) {
  Configura(Data(2011, 5, 1), Data(2011, 5, 31));
  Versao(V_::vlVersao102);
  auto& g = efd.Bloco_G();
  g.RegistroG001New().IND_MOV = TOrviIndMov::imComDados;
  g.RegistroG110New();
  g.RegistroG125New();
  // The model accepts a G126 in any layout. With version 102 the writer leaves it out of the block
  // and of the totals in block 9.
  g.RegistroG126New();
  auto lines = Gera();
  EXPECT_EQ(Campos(Linha(lines, "G110")), 11u);
  EXPECT_EQ(Campos(Linha(lines, "G125")), 10u);
  EXPECT_TRUE(Linhas(lines, "G126").empty());
  EXPECT_EQ(Conta9900(lines, "G126"), "");
}

// ---- block K ----------------------------------------------------------------

class BlocoK : public Blocos {
 protected:
  TBloco_K& K() { return efd.Bloco_K(); }
  // Opens the block with the same period that Novo() configures. The K registers hang below K100,
  // so a test calls this before adding them. The returned reference is still read and changed
  // after more registers are added, so it has to stay valid.
  TRegistroK100& Periodo() {
    K().RegistroK001New().IND_MOV = TOrviIndMov::imComDados;
    auto& p = K().RegistroK100New();
    p.DT_INI = Data(2024, 3, 1);
    p.DT_FIN = Data(2024, 3, 31);
    return p;
  }
  std::vector<std::string> CodigosK(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : Bloco(lines, 'K')) out.push_back(testutil::Campos(l)[0]);
    return out;
  }
};

TEST_F(BlocoK, SimplifiedLayoutLeavesOutTheReducedRegisters) {
  for (auto leiaute : {TOrviIndTipoLeiaute::itlSimplificado, TOrviIndTipoLeiaute::itlCompleto}) {
    Novo();
    Versao(V_::vlVersao117);
    Periodo();
    // K010 is added after K100 but must be written before it: the output follows the layout and
    // not the order of the calls.
    K().RegistroK010New().IND_TIPO_LEIAUTE = leiaute;
    auto& os = K().RegistroK210New();
    os.COD_DOC_OS = "OS1";  // invalid: no start date
    auto& op = K().RegistroK230New();
    op.COD_DOC_OP = "OP1";
    op.DT_INI_OP = Data(2024, 3, 2);
    K().RegistroK235New().DT_SAIDA = Data(2024, 3, 3);
    auto& cp = K().RegistroK290New();
    cp.COD_DOC_OP = "CP1";
    cp.DT_INI_OP = Data(2024, 3, 2);
    K().RegistroK291New().QTD = 1;
    K().RegistroK292New().QTD = 1;
    // The complete layout writes K210 and so checks its dates, which are therefore filled in here.
    // In the simplified layout the register is skipped, and its missing dates must raise no
    // message.
    if (leiaute == TOrviIndTipoLeiaute::itlCompleto) {
      os.DT_INI_OS = Data(2024, 3, 2);
      os.DT_FIN_OS = Data(2024, 3, 5);
    }
    auto lines = Gera();
    if (leiaute == TOrviIndTipoLeiaute::itlSimplificado) {
      EXPECT_EQ(CodigosK(lines),
                (std::vector<std::string>{"K001", "K010", "K100", "K230", "K290", "K291", "K990"}));
      EXPECT_EQ(Linha(lines, "K990"), "|K990|7|");
      EXPECT_EQ(Conta9900(lines, "K292"), "");
    } else {
      EXPECT_EQ(CodigosK(lines), (std::vector<std::string>{"K001", "K010", "K100", "K210", "K230", "K235", "K290",
                                                           "K291", "K292", "K990"}));
    }
    EXPECT_TRUE(erros.empty());
  }
}

TEST_F(BlocoK, QuantityDecimalsByLayout) {
  struct Caso {
    V_ versao;
    // Only the movement quantity in K220 changes with the layout, from three decimals to six. The
    // stock quantity in K200 keeps three in both.
    std::string k220, k200;
  } casos[] = {{V_::vlVersao115, "2,500000", "2,500"}, {V_::vlVersao111, "2,500", "2,500"}};
  for (const auto& c : casos) {
    Novo();
    Versao(c.versao);
    auto& p = Periodo();
    auto& e = K().RegistroK200New();
    // The stock date has to equal the end of the period, or the whole file would be refused.
    e.DT_EST = p.DT_FIN;
    e.QTD = 2.5;
    auto& m = K().RegistroK220New();
    m.DT_MOV = Data(2024, 3, 10);
    m.QTD = 2.5;
    auto lines = Gera();
    EXPECT_EQ(testutil::Campos(Linha(lines, "K220"))[4], c.k220);
    EXPECT_EQ(testutil::Campos(Linha(lines, "K200"))[3], c.k200);
    EXPECT_TRUE(Linhas(lines, "K010").empty());  // from layout 017 on
  }
}

TEST_F(BlocoK, CorrectionWithZeroQuantityIsEmpty) {
  Periodo();
  auto& c = K().RegistroK270New();
  // Only the negative correction is set. The positive one stays at zero and must be written empty,
  // so that the line shows a single direction.
  c.QTD_COR_NEG = 1.5;
  auto campos = testutil::Campos(Linha(Gera(), "K270"));
  EXPECT_EQ(campos[5], "");
  EXPECT_EQ(campos[6], "1,500000");
}

// A failed check stops the file: the message reaches OnError, no file is left, and the
// caller sees the error.
TEST_F(BlocoK, FailedChecksCancelTheFile) {
  struct Caso {
    // Each function receives a valid block and breaks one rule in it: a stock date one day early,
    // a service order without an end date, a zero quantity, or a period that ends one day after
    // the file's.
    std::function<void(TBloco_K&, TRegistroK100&)> preenche;
    std::string mensagem;
  } casos[] = {
      {[](TBloco_K& k, TRegistroK100& p) { k.RegistroK200New().DT_EST = p.DT_FIN - 1; },
       "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100"},
      {[](TBloco_K& k, TRegistroK100& p) {
         auto& os = k.RegistroK210New();
         os.COD_DOC_OS = "OS";
         os.DT_INI_OS = p.DT_INI + 1;
       },
       "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100"},
      {[](TBloco_K& k, TRegistroK100&) {
         k.RegistroK290New();
         k.RegistroK291New().QTD = 0;
       },
       "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K291"},
      {[](TBloco_K&, TRegistroK100& p) { p.DT_FIN = Data(2024, 4, 1); }, "A data final está fora do periodo do EFD!"},
  };
  for (const auto& c : casos) {
    Novo();
    erros.clear();
    Versao(V_::vlVersao119);
    // The complete layout is needed for the K210 case, because the simplified one leaves that
    // register out and would never check it.
    K().RegistroK010New().IND_TIPO_LEIAUTE = TOrviIndTipoLeiaute::itlCompleto;
    auto& p = Periodo();
    c.preenche(K(), p);
    try {
      efd.SaveFileTXT();
      // ADD_FAILURE lets the remaining cases run, whereas FAIL would leave the test at the first
      // one.
      ADD_FAILURE() << "no error for " << c.mensagem;
    } catch (const platform::sys::Exception& e) {
      EXPECT_EQ(e.what(), c.mensagem);
    }
    // The vector must hold exactly one entry, so the message may not be reported again while the
    // error travels up to the caller.
    EXPECT_EQ(erros, std::vector<std::string>{c.mensagem});
    EXPECT_FALSE(std::filesystem::exists(efd.NomeArquivo()));
    EXPECT_FALSE(std::filesystem::exists(efd.NomeArquivoTemporario()));
  }
}

TEST_F(BlocoK, SmallQuantityIsWritten) {
  Versao(V_::vlVersao112);
  Periodo();
  K().RegistroK290New();
  // The check refuses zero but accepts a quantity this small, and six decimals keep it visible:
  // "0,001000" and not "0,00".
  K().RegistroK291New().QTD = 0.001;
  EXPECT_EQ(testutil::Campos(Linha(Gera(), "K291"))[2], "0,001000");
}

TEST_F(BlocoK, ParentChecksOfBlockK) {
  try {
    K().RegistroK200New();
    FAIL();
  } catch (const platform::sys::Exception& e) {
    EXPECT_FALSE(dynamic_cast<const EOrviSPEDException*>(&e));
    EXPECT_STREQ(e.what(), "O registro K200 deve ser filho do registro K100, e não existe nenhum K100 pai!");
  }
  // K215 sits one level deeper, and without any K100 the lookup ends in EListError.
  EXPECT_THROW(K().RegistroK215New(), EListError);
}

}  // namespace
}  // namespace fiscal::sped::efdicms::testing
