// A year file with every register of blocks B, D, E, G, H, K and 1, against a golden
// file, with the field count of every line and the block 9 totals checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "anoexemplo.h"
#include "efdfixture.h"
#include "golden.h"

namespace fiscal::sped::efdicms::testing {
namespace {

// Fields after REG, layout 020 and a period of 2024.
const std::map<std::string, std::size_t>& Leiaute() {
  // The table works in both directions: a written register without an entry fails the year test,
  // and so does an entry without a written line. A new register therefore needs a record in
  // anoexemplo.h and a count here together. C001 and C990 are listed although no data is filled
  // for block C.
  static const std::map<std::string, std::size_t> campos = {
      {"0000", 14}, {"0001", 1}, {"0005", 9}, {"0100", 13}, {"0200", 12}, {"0990", 1}, {"C001", 1}, {"C990", 1},
      {"B001", 1}, {"B020", 20}, {"B025", 6}, {"B030", 11}, {"B035", 6}, {"B350", 10}, {"B420", 6},
      {"B440", 5}, {"B460", 7}, {"B470", 14}, {"B500", 3}, {"B510", 5}, {"B990", 1},
      {"D001", 1}, {"D100", 24}, {"D101", 3}, {"D110", 4}, {"D120", 4}, {"D130", 13}, {"D140", 13},
      {"D150", 10}, {"D160", 7}, {"D161", 7}, {"D162", 9}, {"D170", 13}, {"D180", 16}, {"D190", 8},
      {"D195", 2}, {"D197", 7}, {"D300", 19}, {"D301", 1}, {"D310", 4}, {"D350", 4}, {"D355", 6},
      {"D360", 2}, {"D365", 4}, {"D370", 5}, {"D390", 10}, {"D400", 15}, {"D410", 14}, {"D411", 1},
      {"D420", 4}, {"D500", 23}, {"D510", 19}, {"D530", 6}, {"D590", 10}, {"D600", 17}, {"D610", 17},
      {"D690", 10}, {"D695", 8}, {"D696", 10}, {"D697", 3}, {"D700", 31}, {"D730", 8}, {"D731", 1},
      {"D735", 2}, {"D737", 7}, {"D750", 16}, {"D760", 8}, {"D761", 1}, {"D990", 1},
      {"E001", 1}, {"E100", 2}, {"E110", 14}, {"E111", 3}, {"E112", 5}, {"E113", 9}, {"E115", 3},
      {"E116", 9}, {"E200", 3}, {"E210", 14}, {"E220", 3}, {"E230", 5}, {"E240", 9}, {"E250", 9},
      {"E300", 3}, {"E310", 21}, {"E311", 3}, {"E312", 5}, {"E313", 9}, {"E316", 9}, {"E500", 3},
      {"E510", 5}, {"E520", 7}, {"E530", 6}, {"E531", 9}, {"E990", 1},
      {"G001", 1}, {"G110", 9}, {"G125", 9}, {"G126", 8}, {"G130", 8}, {"G140", 8}, {"G990", 1},
      {"H001", 1}, {"H005", 3}, {"H010", 10}, {"H020", 3}, {"H030", 4}, {"H990", 1},
      {"K001", 1}, {"K010", 1}, {"K100", 2}, {"K200", 5}, {"K210", 5}, {"K215", 2}, {"K220", 5},
      {"K230", 5}, {"K235", 4}, {"K250", 3}, {"K255", 4}, {"K260", 6}, {"K265", 3}, {"K270", 7},
      {"K275", 4}, {"K280", 6}, {"K290", 3}, {"K291", 2}, {"K292", 2}, {"K300", 1}, {"K301", 2},
      {"K302", 2}, {"K990", 1},
      {"1001", 1}, {"1010", 13}, {"1100", 11}, {"1105", 6}, {"1110", 9}, {"1200", 6}, {"1210", 4},
      {"1250", 5}, {"1255", 6}, {"1300", 10}, {"1310", 9}, {"1320", 10}, {"1350", 4}, {"1360", 2},
      {"1370", 3}, {"1390", 1}, {"1391", 22}, {"1400", 3}, {"1500", 26}, {"1510", 20}, {"1600", 3},
      {"1601", 5}, {"1700", 7}, {"1710", 2}, {"1800", 9}, {"1900", 2}, {"1910", 2}, {"1920", 12},
      {"1921", 3}, {"1922", 5}, {"1923", 9}, {"1925", 3}, {"1926", 9}, {"1990", 1},
      {"9001", 1}, {"9900", 2}, {"9990", 1}, {"9999", 1}};
  return campos;
}

using testutil::ComparaGolden;

// Every 9900 count and every X990 equals the lines written; 9999 is the file's size.
void ConfereContagens(const std::vector<std::string>& lines) {
  // Three tallies from one pass: lines seen per register, lines seen per first character of the
  // code, and what the 9900 lines claim. The second pass has to wait, because an X990 total can
  // only be judged once the whole file is counted. Needs at least one line, since the last one is
  // read at the end.
  std::map<std::string, int> contagem, porBloco, declarado;
  for (const auto& l : lines) {
    auto c = testutil::Campos(l);
    ++contagem[c[0]];
    ++porBloco[c[0].substr(0, 1)];
    // In a 9900 line, part 1 is the register being totalled and part 2 its count.
    if (c[0] == "9900") declarado[c.at(1)] = std::stoi(c.at(2));
  }
  // Comparing whole maps catches a wrong count, a register with no 9900 line and a 9900 line for a
  // register not written. The 9900 lines count themselves too, under their own code.
  EXPECT_EQ(declarado, contagem);
  for (const auto& l : lines) {
    auto c = testutil::Campos(l);
    // Matches 0990, B990, 1990 and 9990, but not 9900, whose last three characters are 900. The
    // closing line is part of its own block's total, and 9990 also covers the 9999 line, as that
    // code begins with 9 as well.
    if (c[0].size() == 4 && c[0].substr(1) == "990") {
      EXPECT_EQ(std::stoi(c[1]), porBloco[c[0].substr(0, 1)]) << l;
    }
  }
  EXPECT_EQ(testutil::Campos(lines.back())[1], std::to_string(lines.size()));
}

using ArquivoAno = EfdFixture;

// Checks the structure line by line before the golden comparison, so a wrong field count is
// reported with the line it belongs to.
TEST_F(ArquivoAno, YearOfEveryRegisterOfBlocksBToOne) {
  Configura(Data(2024, 1, 1), Data(2024, 12, 31));
  PreencheAno(efd);
  auto lines = Gera();
  for (const auto& l : lines) {
    auto c = testutil::Campos(l);
    auto it = Leiaute().find(c[0]);
    // Fatal on purpose: the next check reads the entry, which does not exist for an unknown code.
    ASSERT_NE(it, Leiaute().end()) << "unexpected register " << l;
    // Campos returns the register code as its first part, so an E100 line must split into 3 parts
    // for its 2 fields.
    EXPECT_EQ(c.size() - 1, it->second) << l;
  }
  for (const auto& [reg, n] : Leiaute())
    EXPECT_FALSE(Linha(lines, reg).empty()) << reg << " missing";
  ConfereContagens(lines);
  ComparaGolden(efd.NomeArquivo(), "efd_ano_blocos.txt");
}

// A numeric field given text stops the file naming the register and the field; a
// fixed-width code is written at its width.
TEST(CamposNumericos, TextRaisesNamingRegisterAndFieldAndCodesKeepTheirWidth) {
  // Each case adds one more record to a year that is otherwise accepted, so the refusal can only
  // come from that record. The message carries the name the writer gives the field, which may
  // differ from the member set: E113 and E240 fill CHV_NFE and are reported as CHV_DOCe. "1O58"
  // holds a letter O, and "010580" is all digits but one too long for a width of 5.
  struct Caso {
    const char* nome;
    std::function<void(TOrviSPEDFiscal&)> muda;
    const char* erro;  // empty: written
  } casos[] = {
      {"D140 VIAGEM", [](TOrviSPEDFiscal& e) { e.Bloco_D().RegistroD140New().VIAGEM = "V1"; },
       "(D140) O campo VIAGEM é numérico e não aceita \"V1\""},
      {"D150 VIAGEM", [](TOrviSPEDFiscal& e) { e.Bloco_D().RegistroD150New().VIAGEM = "12A"; },
       "(D150) O campo VIAGEM é numérico e não aceita \"12A\""},
      {"E113 key", [](TOrviSPEDFiscal& e) { e.Bloco_E().RegistroE113New().CHV_NFE = "CHAVE113"; },
       "(E113) O campo CHV_DOCe é numérico e não aceita \"CHAVE113\""},
      {"E240 key", [](TOrviSPEDFiscal& e) { e.Bloco_E().RegistroE240New().CHV_NFE = "3524 0311"; },
       "(E240) O campo CHV_DOCe é numérico e não aceita \"3524 0311\""},
      {"E313 key", [](TOrviSPEDFiscal& e) { e.Bloco_E().RegistroE313New().CHV_DOCe = "CHAVE313"; },
       "(E313) O campo CHV_DOCe é numérico e não aceita \"CHAVE313\""},
      {"E531 key", [](TOrviSPEDFiscal& e) { e.Bloco_E().RegistroE531New().CHV_NFE = "-1"; },
       "(E531) O campo CHV_NFE é numérico e não aceita \"-1\""},
      {"0150 country with a letter", [](TOrviSPEDFiscal& e) { e.Bloco_0().Registro0150New().COD_PAIS = "1O58"; },
       "(0150) O campo COD_PAIS é numérico e não aceita \"1O58\""},
      {"0150 country too long", [](TOrviSPEDFiscal& e) { e.Bloco_0().Registro0150New().COD_PAIS = "010580"; },
       "(0150) O campo COD_PAIS tem 5 dígitos e não aceita \"010580\""},
      {"0150 CNPJ with its mask",
       [](TOrviSPEDFiscal& e) { e.Bloco_0().Registro0150New().CNPJ = "11.444.777/0001-61"; },
       "(0150) O campo CNPJ é numérico e não aceita \"11.444.777/0001-61\""},
      {"B020 document number", [](TOrviSPEDFiscal& e) { e.Bloco_B().RegistroB020New().NUM_DOC = "NF-12"; },
       "(B020) O campo NUM_DOC é numérico e não aceita \"NF-12\""},
      {"1320 nozzle", [](TOrviSPEDFiscal& e) { e.Bloco_1().Registro1320New().NUM_BICO = "B1"; },
       "(1320) O campo NUM_BICO é numérico e não aceita \"B1\""},
      {"0150 country of four digits", [](TOrviSPEDFiscal& e) { e.Bloco_0().Registro0150New().COD_PAIS = "249"; },
       ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new directory and component per case keep an aborted save from touching the next one.
    testutil::TempDir dir;
    TOrviSPEDFiscal efd;
    efd.SetPath(dir.Path());
    efd.SetArquivo("efd.txt");
    efd.SetDT_INI(Data(2024, 1, 1));
    efd.SetDT_FIN(Data(2024, 12, 31));
    auto& r = efd.Bloco_0().Registro0000New();
    r.COD_VER = TOrviVersaoLeiauteSPEDFiscal::vlVersao119;
    r.NOME = "MERCADO EXEMPLO LTDA";
    r.CNPJ = "11222333000181";
    r.UF = "SP";
    r.COD_MUN = 3550308;
    // The year comes before the case's change, so a child record such as D140 finds its parents
    // already there.
    PreencheAno(efd);
    c.muda(efd);
    if (!*c.erro) {
      efd.SaveFileTXT();
      auto lines = testutil::ReadLines(efd.NomeArquivo());
      // 249 is padded to 00249. The case sets no other field, so the 9999999 is supplied by the
      // writer.
      EXPECT_NE(std::find(lines.begin(), lines.end(), "|0150|||00249||||9999999||||||"), lines.end());
      continue;
    }
    try {
      efd.SaveFileTXT();
      ADD_FAILURE() << "no error";
    } catch (const EOrviSPEDFiscalException& e) {
      EXPECT_STREQ(e.what(), c.erro);
    }
    // The directory started out empty, so a file found here would come from the refused save.
    EXPECT_FALSE(std::filesystem::exists(efd.NomeArquivo())) << "a half file was left";
  }
}

// The check both files share, against the byte-by-byte rule: a wrong byte anywhere in a
// 44-digit key (the eight-byte steps, the overlapping tail) or in a short code, the
// bytes next to '0' and '9', and the width.
TEST(CamposNumericos, DigitsOnlyAndTheWidthAtEveryPosition) {
  // The plain rule the fast check must agree with; a width of 0 or less sets no limit.
  const auto regra = [](std::string_view s, int largura) {
    for (unsigned char c : s)
      if (c < '0' || c > '9') return false;
    return largura <= 0 || s.size() <= static_cast<std::size_t>(largura);
  };
  const std::string chave(44, '7');
  // '/' (0x2F) and ':' (0x3A) are the neighbours of the digits. For ':' the high nibble is 3, but
  // adding 6 gives 0x40, which is what rejects it. 0xFA and 0xFF overflow their byte when 6 is
  // added and carry into the next one.
  for (const char ruim : {'/', ':', ' ', 'A', '\x80', '\xFA', '\xFF', '\0'}) {
    // Lengths below 8 go byte by byte, and 8 and 16 are whole steps. The others end with a check
    // of the last eight bytes: for 44, five steps cover bytes 0 to 39 and the tail rereads 36 to
    // 43.
    for (std::size_t n : {1u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 44u}) {
      for (std::size_t i = 0; i < n; ++i) {
        std::string s = chave.substr(0, n);
        s[i] = ruim;
        EXPECT_FALSE(NumericoValido(s, 0)) << n << " bytes, byte " << i << " = " << int(ruim);
        EXPECT_EQ(NumericoValido(s, 0), regra(s, 0));
      }
    }
  }
  // Accepted values and width limits: empty text passes with or without a width, and 44 digits
  // pass at 44 but not at 43.
  for (const auto& [s, largura] : std::vector<std::pair<std::string, int>>{
           {"", 0}, {"", 44}, {"0", 0}, {"9", 1}, {"0123456789", 0}, {chave, 44}, {chave, 43}, {"01058", 5},
           {"010580", 5}, {"12345678", 8}, {"123456789", 8}})
    EXPECT_EQ(NumericoValido(s, largura), regra(s, largura)) << s << " / " << largura;
}

}  // namespace
}  // namespace fiscal::sped::efdicms::testing
