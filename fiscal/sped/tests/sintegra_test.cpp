/*
 * Runs TOrviSintegra from filled records to the finished text file and checks what was written.
 * The fixture fills the single records 10 and 11 and points the component at a temporary folder;
 * each test then adds its own records, generates the file and reads it back as lines. Besides
 * field positions, the tests pin down the rules between records: which ones need a partner, which
 * are dropped as duplicates and how the 90 lines count them. Failed runs are checked for their
 * message, for the absence of a file and, in some tests, for emptied lists. One full month is
 * compared with a stored reference file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "fiscal/sped/sintegra/sintegra.h"
#include "golden.h"
#include "testutil.h"

namespace fiscal::sped::sintegra {
namespace {

using testutil::Data;

// Googletest builds a new object for each test, so records and settings never carry over from one
// test to the next.
class Sintegra : public ::testing::Test {
 protected:
  // Gives the data that every generated file here starts with. CNPJ, registration, phone and CEP
  // keep their masks, so the writer has to strip them.
  void SetUp() override {
    s.FileName = dir.File("sintegra.txt");
    auto& r = s.Registro10;
    r.CNPJ = "11.222.333/0001-81";
    r.Inscricao = "110.042.490.114";
    r.RazaoSocial = "MERCADO EXEMPLO LTDA";
    r.Cidade = "SAO PAULO";
    r.Estado = "SP";
    r.Telefone = "(11) 3333-4444";
    r.DataInicial = Data(2024, 3, 1);
    r.DataFinal = Data(2024, 3, 31);
    r.CodigoConvenio = "3";
    r.NaturezaInformacoes = "3";
    r.FinalidadeArquivo = "1";
    s.Registro11.Endereco = "RUA DAS FLORES";
    s.Registro11.Numero = "100";
    s.Registro11.Cep = "01001-000";
  }
  // An exception from the generation goes through to the test and fails it; tests that expect one
  // call Falha instead.
  std::vector<std::string> Gera() {
    s.GeraArquivo();
    return testutil::ReadLines(s.FileName);
  }
  // Keeps the lines that start with the given text, in file order. rfind with position 0 can match
  // only at the start, so "90" inside a number doesn't count. A longer prefix narrows the choice:
  // "88" takes every 88 line, "88EAN" one kind.
  static std::vector<std::string> Tipo(const std::vector<std::string>& lines, const std::string& tipo) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind(tipo, 0) == 0) out.push_back(l);
    return out;
  }
  // The 30 characters that open every 90 line: the type, 14 digits of CNPJ and the registration
  // filled to 14. The totals therefore start at offset 30.
  static std::string Cabecalho() { return "9011222333000181110042490114  "; }
  // Gives the message of the failure, or an empty string when the file was generated, so comparing
  // with the expected text also fails if nothing was raised.
  std::string Falha() {
    try {
      s.GeraArquivo();
    } catch (const platform::sys::Exception& e) {
      return e.what();
    }
    return "";
  }

  // Declared before the component, so it is destroyed after it.
  testutil::TempDir dir;
  TOrviSintegra s;
};

TEST_F(Sintegra, OnlyRegisters10And11HaveOneTotalsLine) {
  auto lines = Gera();
  // An ASSERT, because the lines are read by index below.
  ASSERT_EQ(lines.size(), 3u);
  // The phone keeps all ten digits, 1133334444. GeraRegistro10 gives 0000113333 for the same
  // input, so the two writers can't be swapped freely.
  EXPECT_EQ(lines[0],
            "1011222333000181110042490114  MERCADO EXEMPLO LTDA               SAO PAULO                     SP"
            "11333344442024030120240331331");
  // Type 99 counts every line of the file, this one included: 10, 11 and 90 make 3. The last
  // character is the number of 90 lines.
  EXPECT_EQ(lines[2], Cabecalho() + "9900000003" + std::string(85, ' ') + "1");
  EXPECT_EQ(lines[2].size(), 126u);
}

TEST_F(Sintegra, Register50Fields) {
  auto r = std::make_unique<TRegistro50>();
  r->CPFCNPJ = "12.345.678/0001-90";
  r->DataDocumento = Data(2024, 3, 5);
  r->UF = "SP";
  r->Modelo = "1";
  r->Serie = "1";
  // Ten digits for a field of six; the last six, 567890, are kept.
  r->Numero = "1234567890";
  r->Cfop = "5.102";
  r->EmissorDocumento = "P";
  r->ValorContabil = 1234.56;
  r->Aliquota = 18;
  r->Situacao = "N";
  s.Registros50.Add(std::move(r));
  // at(0) throws when there is no such line, which fails the test instead of reading past the end.
  auto l = Tipo(Gera(), "50").at(0);
  ASSERT_EQ(l.size(), 126u);
  // Offsets here start at 0, one less than the positions of a printed layout.
  EXPECT_EQ(l.substr(2, 14), "12345678000190");
  EXPECT_EQ(l.substr(40, 2), "01");
  EXPECT_EQ(l.substr(45, 6), "567890");
  EXPECT_EQ(l.substr(51, 4), "5102");
  // 1234.56 is written in hundredths, 123456, with zeros in front up to 13 digits; in the same way
  // a rate of 18 becomes 1800.
  EXPECT_EQ(l.substr(56, 13), "0000000123456");
  EXPECT_EQ(l.substr(121, 4), "1800");
}

TEST_F(Sintegra, NegativeAmountRaisesAndLeavesNoFile) {
  auto r = std::make_unique<TRegistro50>();
  r->ValorContabil = -1234.56;
  s.Registros50.Add(std::move(r));
  EXPECT_EQ(Falha(), "Registro 50: o campo ValorContabil não admite valor negativo (-1234,56).");
  EXPECT_FALSE(std::filesystem::exists(s.FileName));
  // Neither the final name nor the ".parcial" one may remain, or a broken run could pass for a
  // file.
  EXPECT_FALSE(std::filesystem::exists(s.FileName + ".parcial"));
  // The failure empties the lists too, so a caller has to add the records again before another
  // try.
  EXPECT_EQ(s.Registros50.Count(), 0u);
}

TEST_F(Sintegra, DuplicateProductIsWrittenOnce) {
  for (const char* descr : {"PRIMEIRO", "SEGUNDO"}) {
    auto p = std::make_unique<TRegistro75>();
    p->Codigo = "7891000100103";
    p->Descricao = descr;
    // Both calls return 0: the second product has the code of the first, so Add gives back the
    // place of the one already there and the list doesn't grow.
    EXPECT_EQ(s.Registros75.Add(std::move(p)), 0);
  }
  auto l = Tipo(Gera(), "75");
  ASSERT_EQ(l.size(), 1u);
  // The first description wins; the later one is not merged in.
  EXPECT_NE(l[0].find("PRIMEIRO"), std::string::npos);
}

// A 60A must have a 60M with the same date and serial number. The two records here print the same
// day, but their date values differ by half a day, and that is enough to refuse the file.
TEST_F(Sintegra, FiscalPrinterGroupNeedsItsReduction) {
  auto a = std::make_unique<TRegistro60A>();
  a->Emissao = Data(2024, 3, 5);
  a->NumSerie = "BE0123";
  s.Registros60A.Add(std::move(a));
  auto m = std::make_unique<TRegistro60M>();
  m->Emissao = Data(2024, 3, 5) + 0.5;  // any fraction of a day is another day
  m->NumSerie = "BE0123";
  m->ModeloDoc = "2D";
  s.Registros60M.Add(std::move(m));
  EXPECT_EQ(Falha(), "Registro 60A sem registro 60M correspondente!\r05/03/2024 - BE0123");
  EXPECT_FALSE(std::filesystem::exists(s.FileName));
}

TEST_F(Sintegra, ReductionWithItsTotalsAndWrongModelLength) {
  // The good model comes first, then one that is a character short. Records are added again on
  // each round, as the generation uses them up.
  for (const char* modelo : {"2D", "2"}) {
    auto m = std::make_unique<TRegistro60M>();
    m->Emissao = Data(2024, 3, 5);
    m->NumSerie = "BE0123";
    m->ModeloDoc = modelo;
    s.Registros60M.Add(std::move(m));
    // Two totals of the same day and printer share one reduction, and both are written.
    for (int i = 0; i < 2; ++i) {
      auto a = std::make_unique<TRegistro60A>();
      a->Emissao = Data(2024, 3, 5);
      a->NumSerie = "BE0123";
      a->StAliquota = "1800";
      s.Registros60A.Add(std::move(a));
    }
    if (std::string(modelo) == "2") {
      std::string msg = Falha();
      // Only the beginning and the end of the message are compared, as the faulty line itself
      // stands between them. A model of one character isn't filled up, so the line has 125
      // positions instead of 126.
      EXPECT_EQ(msg.rfind("Registro inválido!\rDeve conter 126 posições. \rRegistro: 60M", 0), 0u) << msg;
      EXPECT_TRUE(msg.ends_with("\rpossui 125 posições.")) << msg;
      continue;
    }
    auto lines = Gera();
    EXPECT_EQ(lines[2].substr(0, 3), "60M");
    EXPECT_EQ(lines[3].substr(0, 3), "60A");
    // One 60M and two 60A count together under type 60.
    EXPECT_EQ(lines[5].substr(0, 30 + 10), Cabecalho() + "6000000003");
    // Seven lines: 10, 11, three of type 60 and two of type 90. The total 99 stands on a 90 line
    // of its own, after the totals by type.
    EXPECT_EQ(lines[6], Cabecalho() + "9900000007" + std::string(85, ' ') + "2");
  }
}

// Each 56 line is counted as written: once per matching 54, none without one.
TEST_F(Sintegra, VehicleItemsCountAsWritten) {
  // Two items that differ only in the CNPJ, which the vehicle records below don't set; both
  // therefore match the same vehicle.
  for (const char* cnpj : {"11111111000111", "22222222000122"}) {
    auto i = std::make_unique<TRegistro54>();
    i->CPFCNPJ = cnpj;
    i->Modelo = "55";
    i->Serie = "1";
    i->Numero = "10";
    i->CFOP = "5102";
    i->NumeroItem = 1;
    s.Registros54.Add(std::move(i));
  }
  // The vehicle of note 10 is written under each of the two items, and the one of note 11 has no
  // item and is left out. Two records added, two lines written, but not one for each.
  for (const char* numero : {"10", "11"}) {
    auto v = std::make_unique<TRegistro56>();
    v->Modelo = "55";
    v->Serie = "1";
    v->Numero = numero;
    v->Cfop = "5102";
    v->NumeroItem = 1;
    s.Registros56.Add(std::move(v));
  }
  auto lines = Gera();
  EXPECT_EQ(Tipo(lines, "56").size(), 2u);
  auto totais = Tipo(lines, "90");
  ASSERT_EQ(totais.size(), 2u);
  EXPECT_EQ(totais[0].substr(30, 20), "54000000025600000002");
  // Records 10 and 11, two 54, two 56 and two 90 make 8.
  EXPECT_EQ(totais[1].substr(30, 10), "9900000008");
}

// Eleven types take part. Nine fit on a 90 line, the other two go to a second, and the total 99
// takes a third.
TEST_F(Sintegra, MoreThanNineTypesTakeSeveralTotalsLines) {
  s.Registros50.Add(std::make_unique<TRegistro50>());
  s.Registros51.Add(std::make_unique<TRegistro51>());
  s.Registros53.Add(std::make_unique<TRegistro53>());
  s.Registros54.Add(std::make_unique<TRegistro54>());
  s.Registros55.Add(std::make_unique<TRegistro55>());
  s.Registros61.Add(std::make_unique<TRegistro61>());
  s.Registros70.Add(std::make_unique<TRegistro70>());
  s.Registros71.Add(std::make_unique<TRegistro71>());
  auto p = std::make_unique<TRegistro74>();
  p->CodigoPosse = "1";
  s.Registros74.Add(std::move(p));
  s.Registros76.Add(std::make_unique<TRegistro76>());
  s.Registros88STES.Add(std::make_unique<TRegistro88STES>());
  auto lines = Gera();
  auto totais = Tipo(lines, "90");
  ASSERT_EQ(totais.size(), 3u);
  // Nine groups of ten characters after the 30 of the heading leave 5 blanks and the count of 90
  // lines, which makes 126.
  EXPECT_EQ(totais[0], Cabecalho() + "5000000001510000000153000000015400000001550000000161000000017000000001" +
                           "71000000017400000001" + std::string(5, ' ') + "3");
  // The 88STES record is counted under its first two digits, 88.
  EXPECT_EQ(totais[1], Cabecalho() + "76000000018800000001" + std::string(75, ' ') + "3");
  EXPECT_EQ(totais[2], Cabecalho() + "9900000016" + std::string(85, ' ') + "3");
  // Records 10 and 11, eleven records and three 90 lines.
  EXPECT_EQ(lines.size(), 16u);
}

TEST_F(Sintegra, MissingFileName) {
  // A name made of blanks counts as no name. The lists are emptied by this failure too.
  s.FileName = "   ";
  s.Registros50.Add(std::make_unique<TRegistro50>());
  EXPECT_EQ(Falha(), "Informe um nome de arquivo!");
  EXPECT_EQ(s.Registros50.Count(), 0u);
}

// One record of every type: every line has its layout's length.
TEST_F(Sintegra, EveryRegisterTypeHasItsLayoutLength) {
  s.Informa88EAN = s.Informa88C = s.InformaSapiMG = s.Informa88SME = s.Informa88SMS = true;
  s.Registro88EC.NomeContabilista = "CONTADORA";
  s.Registro88SF.NomeEmpresa = "SOFTWARE LTDA";
  s.Registros50.Add(std::make_unique<TRegistro50>());
  s.Registros51.Add(std::make_unique<TRegistro51>());
  s.Registros53.Add(std::make_unique<TRegistro53>());
  auto item = std::make_unique<TRegistro54>();
  // With item number 991 the product code is not written: the 14 positions checked below stay
  // blank although Codigo is filled.
  item->NumeroItem = 991;
  item->Codigo = "NAO VAI";
  s.Registros54.Add(std::move(item));
  s.Registros55.Add(std::make_unique<TRegistro55>());
  auto m = std::make_unique<TRegistro60M>();
  m->ModeloDoc = "2D";
  s.Registros60M.Add(std::move(m));
  // Date and serial number are left at their defaults here and in the 60M above, so the two still
  // match.
  s.Registros60A.Add(std::make_unique<TRegistro60A>());
  s.Registros60D.Add(std::make_unique<TRegistro60D>());
  s.Registros60I.Add(std::make_unique<TRegistro60I>());
  s.Registros60R.Add(std::make_unique<TRegistro60R>());
  s.Registros61.Add(std::make_unique<TRegistro61>());
  s.Registros61R.Add(std::make_unique<TRegistro61R>());
  s.Registros70.Add(std::make_unique<TRegistro70>());
  s.Registros71.Add(std::make_unique<TRegistro71>());
  auto p = std::make_unique<TRegistro74>();
  p->CodigoPosse = "1";
  s.Registros74.Add(std::move(p));
  s.Registros75.Add(std::make_unique<TRegistro75>());
  s.Registros76.Add(std::make_unique<TRegistro76>());
  s.Registros77.Add(std::make_unique<TRegistro77>());
  s.Registros85.Add(std::make_unique<TRegistro85>());
  s.Registros86.Add(std::make_unique<TRegistro86>());
  auto ean = std::make_unique<TRegistro88Ean>();
  ean->CodigoBarras = "12345678";
  s.Registros88Ean.Add(std::move(ean));
  s.Registros88C.Add(std::make_unique<TRegistro88C>());
  s.Registros88D.Add(std::make_unique<TRegistro88D>());
  s.Registros88E.Add(std::make_unique<TRegistro88E>());
  s.Registros88T.Add(std::make_unique<TRegistro88T>());
  s.Registros88SP02.Add(std::make_unique<TRegistro88SP02>());
  s.Registros88SP03.Add(std::make_unique<TRegistro88SP03>());
  s.Registros88STES.Add(std::make_unique<TRegistro88STES>());
  s.Registros88STITNF.Add(std::make_unique<TRegistro88STITNF>());
  auto lines = Gera();
  // The types whose lines have a length of their own; every other line must have 126 characters.
  std::map<std::string, std::size_t> proprios = {{"88SP02", 157}, {"88SP03", 144}, {"88STES", 79}, {"88STITNF", 237}};
  std::size_t tipos88 = 0;
  for (const auto& l : lines) {
    std::size_t esperado = 126;
    for (const auto& [tipo, n] : proprios)
      if (l.rfind(tipo, 0) == 0) esperado = n;
    EXPECT_EQ(l.size(), esperado) << l;
    if (l.rfind("88", 0) == 0) ++tipos88;
  }
  // Nine come from the records added above. The other four come from the settings at the top of
  // the test, not from a list.
  EXPECT_EQ(tipos88, 13u);
  EXPECT_EQ(Tipo(lines, "54").at(0).substr(37, 14), std::string(14, ' '));
  // The length of the barcode in two digits: "12345678" has eight.
  EXPECT_EQ(Tipo(lines, "88EAN").at(0).substr(5, 2), "08");
  EXPECT_EQ(Tipo(lines, "85").at(0).substr(34, 8), "00000000");
  // A date that was never set comes out as 30/12/1899, day zero of the date type, while the field
  // checked just above holds zeros.
  EXPECT_EQ(Tipo(lines, "85").at(0).substr(80, 8), "18991230");
  // The literal is split because "d" and "a" are hexadecimal digits and would otherwise be read as
  // part of the \xED escape. The accented letter takes a single byte in the file.
  EXPECT_EQ(Tipo(lines, "88SMS").at(0).substr(19, 23), "Sem Movimento de Sa\xED" "das");
  auto total = Tipo(lines, "90").back();
  char esperado[16];
  // The total 99 stands on the last 90 line and must equal the number of lines read back.
  std::snprintf(esperado, sizeof esperado, "99%08zu", lines.size());
  EXPECT_EQ(total.substr(30, 10), esperado);
}

// The point of sale's month: sales notes, items, one printer day with its totals,
// the month's items and consumer notes, and the products.
void PreencheMes(TOrviSintegra& s) {
  auto nota = std::make_unique<TRegistro50>();
  nota->CPFCNPJ = "98.765.432/0001-98";
  nota->Inscricao = "ISENTO";
  nota->DataDocumento = Data(2024, 3, 4);
  nota->UF = "SP";
  nota->Modelo = "55";
  nota->Serie = "1";
  nota->Numero = "4521";
  nota->Cfop = "5102";
  nota->EmissorDocumento = "P";
  nota->ValorContabil = 150.5;
  nota->BasedeCalculo = 150.5;
  // 18% of 150.50. The two items below, 100 and 50.50, add up to the same amount.
  nota->Icms = 27.09;
  nota->Aliquota = 18;
  nota->Situacao = "N";
  s.Registros50.Add(std::move(nota));
  // Item 2 is added before item 1, so the reference file also fixes the order in which items are
  // written.
  for (int n : {2, 1}) {
    auto i = std::make_unique<TRegistro54>();
    i->CPFCNPJ = "98765432000198";
    i->Modelo = "55";
    i->Serie = "1";
    i->Numero = "4521";
    i->CFOP = "5102";
    i->CST = "000";
    i->NumeroItem = n;
    i->Codigo = n == 1 ? "7891000100103" : "7891000055120";
    i->Quantidade = n == 1 ? 2 : 1.5;
    i->Valor = n == 1 ? 100 : 50.5;
    i->BasedeCalculo = i->Valor;
    i->Aliquota = 18;
    s.Registros54.Add(std::move(i));
  }
  auto z = std::make_unique<TRegistro60M>();
  z->Emissao = Data(2024, 3, 4);
  z->NumSerie = "BE091910100011223344";
  z->NumOrdem = 1;
  z->ModeloDoc = "2D";
  z->CooInicial = 100;
  z->CooFinal = 180;
  z->CRZ = 45;
  z->CRO = 1;
  z->VendaBruta = 1234.56;
  z->ValorGT = 987654.32;
  s.Registros60M.Add(std::move(z));
  auto a = std::make_unique<TRegistro60A>();
  a->Emissao = Data(2024, 3, 4);
  // Date and serial number repeat those of the 60M above; with any difference the whole file would
  // be refused.
  a->NumSerie = "BE091910100011223344";
  a->StAliquota = "1800";
  a->Valor = 1000;
  s.Registros60A.Add(std::move(a));
  auto d = std::make_unique<TRegistro60D>();
  d->Emissao = Data(2024, 3, 4);
  d->NumSerie = "BE091910100011223344";
  d->Codigo = "7891000100103";
  d->Quantidade = 10;
  d->Valor = 1000;
  d->BaseDeCalculo = 1000;
  d->StAliquota = "1800";
  d->ValorIcms = 180;
  s.Registros60D.Add(std::move(d));
  auto r = std::make_unique<TRegistro60R>();
  r->MesAno = "32024";
  r->Codigo = "7891000100103";
  r->Qtd = 10;
  r->Valor = 1000;
  r->BaseDeCalculo = 1000;
  r->Aliquota = "1800";
  s.Registros60R.Add(std::move(r));
  auto c = std::make_unique<TRegistro61>();
  c->Emissao = Data(2024, 3, 4);
  c->Modelo = "2";
  c->Serie = "D";
  c->NumOrdemInicial = 1234567;
  c->NumOrdemFinal = 1234570;
  c->Valor = 20;
  c->Isentas = 20;
  s.Registros61.Add(std::move(c));
  // The codes are those of the two items of the note.
  for (const char* codigo : {"7891000100103", "7891000055120"}) {
    auto p = std::make_unique<TRegistro75>();
    p->DataInicial = Data(2024, 3, 1);
    p->DataFinal = Data(2024, 3, 31);
    p->Codigo = codigo;
    p->NCM = "19059090";
    // Leading blanks and an accented letter, two things that could shift or lengthen the line.
    p->Descricao = "  PÃO DE QUEIJO 1KG";
    p->Unidade = "UN";
    p->AliquotaICMS = 18;
    s.Registros75.Add(std::move(p));
  }
}

TEST_F(Sintegra, MonthOfThePointOfSale) {
  PreencheMes(s);
  auto lines = Gera();
  for (const auto& l : lines) EXPECT_EQ(l.size(), 126u) << l;
  // Compares the whole file, which also covers fields and line order that no other check here
  // names.
  testutil::ComparaGolden(s.FileName, "sintegra_mes.txt");
}

// vv523 keeps the printer totals in their own lists: every 60M first, then 60A, 60D, 60I.
TEST_F(Sintegra, OlderValidatorWritesThePrinterGroupByType) {
  s.VersaoValidador = TVersaoValidador::vv523;
  // The reductions are added as 46 and 45 and must come out as 45 and 46, so the writer sorts
  // them.
  for (int crz : {46, 45}) {
    auto z = std::make_unique<TRegistro60M>();
    z->Emissao = Data(2024, 3, 4);
    z->ModeloDoc = "2D";
    z->CRZ = crz;
    s.Registros60M.Add(std::move(z));
  }
  auto a = std::make_unique<TRegistro60A>();
  a->NumSerie = "SEM REDUCAO";  // no 60M needed here
  s.Registros60A.Add(std::move(a));
  auto lines = Gera();
  EXPECT_EQ(lines[2].substr(48, 6), "000045");
  EXPECT_EQ(lines[3].substr(48, 6), "000046");
  EXPECT_EQ(lines[4].substr(0, 3), "60A");
  // Two 60M and one 60A still share a single total for type 60.
  EXPECT_EQ(Tipo(lines, "90").front().substr(30, 10), "6000000003");
}

}  // namespace
}  // namespace fiscal::sped::sintegra
