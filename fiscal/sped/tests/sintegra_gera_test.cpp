// The back office's Sintegra record lines: positions of record 10, the width
// of every record, the field forms and the situation codes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fiscal/sped/sintegra/sintegra_gera.h"

namespace fiscal::sped::sintegra {
namespace {

// 1-based positions, as the published layout gives them.
std::string Pos(const std::string& l, int de, int ate) { return l.substr(de - 1, ate - de + 1); }

// Builds one record 10 from masked input and reads it back field by field. The positions are
// absolute, so a field of the wrong width also breaks the checks of the fields after it.
TEST(SintegraRegistros, Record10AtThePositionsOfTheLayout) {
  // The agreement code goes in as "9" while position 124 is expected to hold "3". With "3" as
  // input, a fixed value and a copied one would look the same.
  const std::string l = GeraRegistro10("11.222.333/0001-81", "110.042.490.114", "MERCADO EXEMPLO LTDA", "SAO PAULO",
                                       "SP", "(11) 3333-4444", "01/02/2024", "29/02/2024", "9", "3", "1");
  // An ASSERT, because Pos relies on substr, which throws std::out_of_range once the start lies
  // past the end of a short line.
  ASSERT_EQ(l.size(), 126u);
  EXPECT_EQ(Pos(l, 1, 2), "10");
  EXPECT_EQ(Pos(l, 3, 16), "11222333000181");
  // The registration loses its dots and is filled with blanks on the right: 12 digits and 2 blanks
  // make the 14 positions.
  EXPECT_EQ(Pos(l, 17, 30), "110042490114  ");
  EXPECT_EQ(Pos(l, 31, 65), "MERCADO EXEMPLO LTDA" + std::string(15, ' '));
  EXPECT_EQ(Pos(l, 66, 95), "SAO PAULO" + std::string(21, ' '));
  EXPECT_EQ(Pos(l, 96, 97), "SP");
  // The first 10 characters "(11) 3333-" keep their digits only.
  EXPECT_EQ(Pos(l, 98, 107), "0000113333");
  // Dates come in as dd/mm/yyyy and are written as yyyymmdd.
  EXPECT_EQ(Pos(l, 108, 115), "20240201");
  EXPECT_EQ(Pos(l, 116, 123), "20240229");
  EXPECT_EQ(Pos(l, 124, 124), "3");  // whatever agreement code is given
  EXPECT_EQ(Pos(l, 125, 125), "3");
  EXPECT_EQ(Pos(l, 126, 126), "1");
}

TEST(SintegraRegistros, EveryRecordIs126Characters) {
  // The table holds functions, not finished lines, so each record is built inside the loop under
  // its own trace. The first member serves both as trace label and as expected start of the line.
  const std::vector<std::pair<std::string, std::function<std::string()>>> casos = {
      {"11", [] { return GeraRegistro11("RUA A", "12", " ", "CENTRO", "01001-000", "JOSE", "(11) 3333-4444"); }},
      {"50", [] { return GeraRegistro50("11222333000181", "ISENTO", "05/02/2024", "SP", "55", "1", "123", "5102", "P",
                                        "1.234,50", "1.234,50", "209,87", "0,00", "0,00", "17,00", "N"); }},
      {"54", [] { return GeraRegistro54("11222333000181", "55", "1", "123", "5102", "000", "1", "7", "2,000",
                                        "20,00", "0,00", "20,00", "0", "0,00", "17,00"); }},
      {"60M", [] { return GeraRegistro60M("05/02/2024", "BE0123", "1", "10", "20", "5", "1", "100,00",
                                          "12.345,00"); }},
      {"60A", [] { return GeraRegistro60A("05/02/2024", "BE0123", "TRI", "N", "17,00", "100,00"); }},
      {"60D", [] { return GeraRegistro60D("05/02/2024", "BE0123", "7", "1,000", "10,00", "10,00", "TRI", "N",
                                          "17,00", "1,70"); }},
      {"60I", [] { return GeraRegistro60I("05/02/2024", "BE0123", "15", "1", "7", "1,000", "10,00", "10,00",
                                          "1,70", "TRI", "N", "17,00"); }},
      {"60R", [] { return GeraRegistro60R("01/02/2024", "7", "3,000", "30,00", "30,00", "ST", "N", "0,00"); }},
      {"61", [] { return GeraRegistro61("05/02/2024", "02", "D", "", "1", "9", "90,00", "90,00", "15,30", "0,00",
                                        "0,00", "17,00"); }},
      {"61R", [] { return GeraRegistro61R("05/02/2024", "789123", "3,000", "30,00", "0", "17,00"); }},
      {"70", [] { return GeraRegistro70("11222333000181", "ISENTO", "05/02/2024", "SP", "08", "U", "", "77", "1352",
                                        "50,00", "50,00", "6,00", "0,00", "0,00", "1", "N"); }},
      {"74", [] { return GeraRegistro74("29/02/2024", "7", "3,000", "30,00"); }},
      {"75", [] { return GeraRegistro75("01/02/2024", "29/02/2024", "7", "22021000", "ÁGUA", "UN", "17,00"); }},
      {"90", [] { return GeraRegistro90("11222333000181", "ISENTO", "990000000003", "1"); }},
  };
  for (const auto& [tipo, gera] : casos) {
    SCOPED_TRACE(tipo);
    const std::string l = gera();
    // size() counts bytes, not letters. That matters for "ÁGUA" in record 75, whose accented
    // letter must not make the line longer.
    EXPECT_EQ(l.size(), 126u);
    // Compares as many characters as the label has: two for "50", three for "60M", so the kinds of
    // record 60 are told apart.
    EXPECT_EQ(l.substr(0, tipo.size()), tipo);
  }
}

// Takes fields out of otherwise ordinary records to show how input text is stripped, filled, cut
// and scaled.
TEST(SintegraRegistros, FieldForms) {
  // A masked CNPJ and the same digits give the same field.
  EXPECT_EQ(GeraRegistro10("11.222.333/0001-81", "", "A", "B", "SP", "", "01/02/2024", "29/02/2024", "3", "3", "1"),
            GeraRegistro10("11222333000181", "", "A", "B", "SP", "", "01/02/2024", "29/02/2024", "3", "3", "1"));
  // Varies only the number and the CEP; the other arguments stay fixed.
  const auto r11 = [](const char* numero, const char* cep) {
    return GeraRegistro11("RUA", numero, " ", "B", cep, "C", "");
  };
  EXPECT_EQ(Pos(r11("12", ""), 37, 41), "00012");
  // A number that is text is kept and still filled with zeros on the left, as "12" is.
  EXPECT_EQ(Pos(r11("S/N", ""), 37, 41), "00S/N");
  // An empty CEP becomes eight zeros, not blanks.
  EXPECT_EQ(Pos(r11("12", ""), 79, 86), "00000000");
  EXPECT_EQ(Pos(r11("12", "01001-000"), 79, 86), "01001000");
  // Names and descriptions are cut to their widths.
  const std::string nome50(50, 'N');
  EXPECT_EQ(Pos(GeraRegistro10("1", "", nome50, "B", "SP", "", "01/02/2024", "29/02/2024", "3", "3", "1"), 31, 65),
            std::string(35, 'N'));
  const std::string desc60(60, 'D');
  EXPECT_EQ(Pos(GeraRegistro75("01/02/2024", "29/02/2024", "7", "1", desc60, "UN", "0,00"), 41, 93),
            std::string(53, 'D'));
  // Quantities in thousandths, values in hundredths.
  const std::string d = GeraRegistro60D("05/02/2024", "S", "7", "1,000", "0,01", "0,00", "ISE", "N", "0,00", "0,00");
  // With three decimals "1,000" becomes 1000, filled with zeros to the 13 positions from 46 to 58.
  EXPECT_EQ(Pos(d, 46, 58), std::string(9, '0') + "1000");
  // With two decimals "0,01" becomes 1, here in a field of 16 positions.
  EXPECT_EQ(Pos(d, 59, 74), std::string(15, '0') + "1");
  // The thousands dot and the comma both go: "1.234,50" gives 123450, with zeros in front up to 13
  // digits.
  EXPECT_EQ(Pos(GeraRegistro50("1", "", "05/02/2024", "SP", "55", "1", "1", "5102", "P", "1.234,50", "0,00", "0,00",
                               "0,00", "0,00", "17,00", "N"),
                57, 69),
            "0000000123450");
  // Totals of 40 characters: 55 blanks, then the count of 90 lines.
  const std::string totais = "50000000015400000002600000000399000000007" ;
  const std::string t40 = totais.substr(0, 40);
  // The caller hands over the totals as ready text. The line adds up as 30 characters of heading,
  // 40 of totals, 55 blanks and the final count, 126 in all.
  const std::string l90 = GeraRegistro90("11222333000181", "110.042.490.114", t40, "1");
  EXPECT_EQ(Pos(l90, 31, 70), t40);
  EXPECT_EQ(Pos(l90, 71, 125), std::string(55, ' '));
  EXPECT_EQ(Pos(l90, 126, 126), "1");
  EXPECT_EQ(Pos(l90, 17, 30), "110042490114  ");
}

TEST(SintegraRegistros, SituationCodes) {
  // One row of input with its result: campo is the expected field, four characters with its
  // blanks, and aviso tells whether a message must be given.
  struct Caso {
    const char *tipo, *servico, *registro, *campo;
    bool aviso;
  };
  // The result depends on the record as well as on the type: "DES" gives "DESC" in 60A but blanks
  // and a message in 60D. "CAN" gives "CANC" for goods and "ISS " when the service flag is "S",
  // and "TRI" gives the rate itself, "17,00" as "1700".
  const Caso casos[] = {
      {"TRI", "N", "60A", "1700", false}, {"ISE", "N", "60D", "I   ", false}, {"ST ", "N", "60I", "F   ", false},
      {"NT", "N", "60R", "N   ", false},  {"OUT", "N", "60D", "N   ", false}, {"CAN", "N", "60I", "CANC", false},
      {"CAN", "S", "60D", "ISS ", false}, {"DES", "N", "60A", "DESC", false}, {"DES", "N", "60D", "    ", true},
      {"XYZ", "N", "60A", "    ", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.registro) + " " + c.tipo);
    std::vector<std::string> avisos;
    EXPECT_EQ(SituacaoSintegra(c.tipo, c.servico, "17,00", c.registro, "7             ",
                               [&](const std::string& m) { avisos.push_back(m); }),
              c.campo);
    // Exactly one message for a type that can't be coded, and none for the others.
    EXPECT_EQ(avisos.size(), c.aviso ? 1u : 0u);
  }
  // The NF-e program's file knows neither "OUT" nor, outside 60A, "CAN".
  const Caso nfe[] = {
      {"OUT", "N", "60A", "    ", true}, {"CAN", "N", "60A", "CANC", false}, {"CAN", "N", "60D", "    ", true},
      {"CAN", "N", "60R", "    ", true}, {"NT", "N", "60I", "N   ", false}, {"CAN", "S", "60I", "ISS ", false},
  };
  // Same check with the variant passed explicitly; the loop above leaves that argument out and
  // gets the default.
  for (const auto& c : nfe) {
    SCOPED_TRACE(std::string("NF-e ") + c.registro + " " + c.tipo);
    int avisos = 0;
    EXPECT_EQ(SituacaoSintegra(c.tipo, c.servico, "17,00", c.registro, "7             ",
                               [&](const std::string&) { ++avisos; }, VarianteSintegra::ProgramaNFe),
              c.campo);
    EXPECT_EQ(avisos, c.aviso ? 1 : 0);
  }
  // The messages name the type as stored (60A) or the product as written.
  std::vector<std::string> avisos;
  // Both records report to the same list, so the comparison at the end also fixes the order of the
  // messages.
  const auto aviso = [&](const std::string& m) { avisos.push_back(m); };
  const std::string a = GeraRegistro60A("05/02/2024", "S", "XY ", "N", "0,00", "1,00", aviso);
  const std::string d = GeraRegistro60D("05/02/2024", "S", "7", "1,000", "1,00", "0,00", "DES", "N", "0,00", "0,00",
                                        aviso);
  // An unknown group leaves its field blank and is reported, but the line is still produced at
  // full length.
  EXPECT_EQ(a.size(), 126u);
  EXPECT_EQ(d.size(), 126u);
  EXPECT_EQ(avisos, (std::vector<std::string>{"Verifique Grupo de ICMS: XY ",
                                              "Verifique Grupo de ICMS do produto: 7             "}));
}

TEST(SintegraRegistros, ValuesThatDoNotFitAreRefused) {
  // A negative amount would lose its sign; a number wider than its field
  // would move every later field; a date that is no date ends the line.
  EXPECT_THROW(GeraRegistro74("29/02/2024", "7", "-1,000", "10,00"), EOrviSintegraException);
  // Seven digits for a field of six. The refusal belongs to these functions; TOrviSintegra keeps
  // the last six digits of a longer number instead.
  EXPECT_THROW(GeraRegistro50("1", "", "05/02/2024", "SP", "55", "1", "1234567", "5102", "P", "0,00", "0,00", "0,00",
                              "0,00", "0,00", "0,00", "N"),
               EOrviSintegraException);
  // The state is left empty here, and that too is refused.
  EXPECT_THROW(GeraRegistro50("1", "", "05/02/2024", "", "55", "1", "1", "5102", "P", "0,00", "0,00", "0,00", "0,00",
                              "0,00", "0,00", "N"),
               EOrviSintegraException);
  EXPECT_ANY_THROW(GeraRegistro74("31/02/2024", "7", "1,000", "10,00"));
  // A try block instead of EXPECT_THROW, because the text of the message is checked too.
  try {
    // In thousandths 123.456.789,000 is 123456789000, twelve digits for eleven positions.
    GeraRegistro54("1", "55", "1", "1", "5102", "000", "1", "7", "123.456.789,000", "0,00", "0,00", "0,00", "0",
                   "0,00", "0,00");
    // Without this the test would pass when nothing is thrown, since the catch would just be
    // skipped.
    ADD_FAILURE();
  } catch (const EOrviSintegraException& e) {
    EXPECT_EQ(std::string(e.what()), "Registro 54: o campo quantidade (\"123.456.789,000\") não cabe em 11 posições.");
  }
}

}  // namespace
}  // namespace fiscal::sped::sintegra
