/*
 * Exercises block C from record to written bytes. The fixture opens the block with data, Nota()
 * adds a sales document that passes the checks, and a test then alters fields, adds children or
 * installs handlers before Gera() writes the file. Results are read by field position, where index
 * 0 is the register code, or as whole lines in the two shape tables. The remaining tests cover
 * what depends on period, layout version or state, the totals in C990 and 9900, writing in parts,
 * and cancelling the file when a handler throws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include <platform/sys/paths.h>

#include "efdfixture.h"

namespace fiscal::sped::efdicms::testing {
namespace {

// Shared base for the plain and the parameterized tests here. Opening the block in SetUp lets a
// test start directly with Nota().
class BlocoC : public EfdFixture {
 protected:
  void SetUp() override {
    EfdFixture::SetUp();
    // Tests that call Configura afterwards set this indicator again before adding records.
    efd.Bloco_C().RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  }
  // Adds a document and returns a reference to it, so a test overrides just the fields it cares
  // about before generating. The dates stay in March 2024 whatever period a test configures, and
  // the access key is not rebuilt when the model or number changes.
  TRegistroC100& Nota(const std::string& modelo, TOrviCodSit sit = TOrviCodSit::sdRegular) {
    auto& r = efd.Bloco_C().RegistroC100New();
    r.IND_OPER = TOrviIndOper::tpSaidaPrestacao;
    r.COD_MOD = modelo;
    r.COD_SIT = sit;
    r.SER = "1";
    r.NUM_DOC = "123";
    r.CHV_NFE = "35240311222333000181550010000001231000001230";
    r.DT_DOC = r.DT_E_S = Data(2024, 3, 10);
    r.VL_DOC = r.VL_MERC = Cur(100);
    return r;
  }
  // The lines of one register in the written file, whatever the delimiter, each with "\n".
  std::string GeraLinhas(const std::string& reg) {
    // A line starts with the delimiter, so the register code begins at its length: offset 1 for
    // "|" and 2 for "##".
    const std::size_t d = efd.Delimitador().size();
    std::string out;
    for (const std::string& l : Gera())
      if (l.compare(d, reg.size(), reg) == 0) out += l + "\n";
    return out;
  }
  std::vector<std::string> CamposDe(const std::vector<std::string>& lines, const std::string& reg) {
    return testutil::Campos(Linha(lines, reg));
  }
};

TEST_F(BlocoC, NfceWritesStAndIpiEmptyNfeWritesZero) {
  Nota("55");
  // The empty key would be reported on a model 55 document; here it shows that model 65 is exempt.
  Nota("65").CHV_NFE = "";
  auto notas = Linhas(Gera(), "C100");
  ASSERT_EQ(notas.size(), 2u);
  auto nfe = testutil::Campos(notas[0]), nfce = testutil::Campos(notas[1]);
  // Guards the fixed positions used below, which reach index 25.
  ASSERT_EQ(nfe.size(), 29u);
  // VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS.
  EXPECT_EQ(std::vector<std::string>(nfe.begin() + 22, nfe.begin() + 26), (std::vector<std::string>{"0,00", "0,00", "0,00", ""}));
  EXPECT_EQ(std::vector<std::string>(nfce.begin() + 22, nfce.begin() + 26), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(nfce[20], "0,00");  // VL_BC_ICMS stays a number
  EXPECT_TRUE(erros.empty());   // the access-key check is for model 55 only
}

TEST_F(BlocoC, CancelledDocumentEmptiesDatesPaymentAndFreight) {
  auto& r = Nota("55", TOrviCodSit::sdCancelado);
  r.IND_PGTO = TOrviIndPgto::tpPrazo;
  r.IND_FRT = TOrviIndFrt::tfPorContaEmitente;
  // A zero total is emptied on a cancelled document, while the 10,00 in VL_MERC is kept. The shape
  // case "Cancelada" shows the other side: a total of 100 is still written as 100,00.
  r.VL_DOC = Cur(0);
  r.VL_MERC = Cur(10);
  auto c = CamposDe(Gera(), "C100");
  EXPECT_EQ(c[5], "02");
  EXPECT_EQ(c[9], "");   // DT_DOC
  EXPECT_EQ(c[10], "");  // DT_E_S
  EXPECT_EQ(c[11], "");  // VL_DOC
  EXPECT_EQ(c[12], "");  // IND_PGTO
  EXPECT_EQ(c[15], "10,00");
  EXPECT_EQ(c[16], "");  // IND_FRT
}

TEST_F(BlocoC, MissingAccessKeyReportsFiveLines) {
  // A key made of a blank counts as missing, and the message repeats it untrimmed, which is why
  // two spaces follow "ChaveNF:".
  Nota("55").CHV_NFE = " ";
  // A document with this status may lack the key, so the two documents give a single message.
  Nota("55", TOrviCodSit::sdDoctoNumInutilizada).CHV_NFE = "";
  Gera();
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0],
            "(C-C100) Nota: 123\r\n         Série: 1\r\n         Emitida no dia: 10/03/2024\r\n         Modelo: 55\r\n"
            "         ChaveNF:  \r\n");
}

// One freight type, the month of the file and the code expected in IND_FRT.
struct FreteCase {
  TOrviIndFrt frt;
  int ano, mes;
  const char* codigo;
};

class FreteTest : public BlocoC, public ::testing::WithParamInterface<FreteCase> {};

TEST_P(FreteTest, CodeByPeriod) {
  const FreteCase& p = GetParam();
  // The file's period selects the code table, not the document's date, which remains in March
  // 2024. DaysInMonth supplies the last day of the month.
  Configura(Data(p.ano, p.mes, 1), Data(p.ano, p.mes, platform::sys::DaysInMonth(p.ano, p.mes)));
  efd.Bloco_C().RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  Nota("55").IND_FRT = p.frt;
  EXPECT_EQ(CamposDe(Gera(), "C100")[16], p.codigo);
}

// The months sit on either side of the two changes, at January 2012 and January 2018. Freight for
// the recipient's own account goes from 2 to 1 to 4, and freight for a third party from 0 to 2. No
// freight stays 9, and the unset type gives an empty field.
INSTANTIATE_TEST_SUITE_P(Table, FreteTest,
                         ::testing::Values(FreteCase{TOrviIndFrt::tfProprioPorContaDestinatario, 2011, 12, "2"},
                                           FreteCase{TOrviIndFrt::tfProprioPorContaDestinatario, 2017, 12, "1"},
                                           FreteCase{TOrviIndFrt::tfProprioPorContaDestinatario, 2018, 1, "4"},
                                           FreteCase{TOrviIndFrt::tfPorContaTerceiros, 2011, 12, "0"},
                                           FreteCase{TOrviIndFrt::tfPorContaTerceiros, 2012, 1, "2"},
                                           FreteCase{TOrviIndFrt::tfSemCobrancaFrete, 2011, 12, "9"},
                                           FreteCase{TOrviIndFrt::tfSemCobrancaFrete, 2018, 1, "9"},
                                           FreteCase{TOrviIndFrt::tfNenhum, 2018, 1, ""}));

TEST_F(BlocoC, PaymentCodeByPeriod) {
  Configura(Data(2012, 6, 1), Data(2012, 6, 30));
  efd.Bloco_C().RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  // In this period "no payment" has the code 9 and "others" has none. In the March 2024 shape case
  // "TextosEValores", "others" is written as 2.
  Nota("55").IND_PGTO = TOrviIndPgto::tpSemPagamento;
  Nota("55").IND_PGTO = TOrviIndPgto::tpOutros;
  auto notas = Linhas(Gera(), "C100");
  EXPECT_EQ(testutil::Campos(notas[0])[12], "9");
  EXPECT_EQ(testutil::Campos(notas[1])[12], "");
}

TEST_F(BlocoC, CheckHandlerAbortSkipsTheRestOfTheList) {
  for (int i = 0; i < 3; ++i) Nota("55").NUM_DOC = std::to_string(i + 1);
  std::vector<std::string> vistos;
  // Runs once for each document. Setting abortar on the second drops that one and also the third,
  // although the handler does not set it there.
  efd.ChecksBloco_C().OnCheckRegistroC100 = [&vistos](TRegistroC100& r, bool& abortar) {
    vistos.push_back(r.NUM_DOC);
    if (r.NUM_DOC == "2") abortar = true;
  };
  auto lines = Gera();
  EXPECT_EQ(vistos, (std::vector<std::string>{"1", "2", "3"}));  // the skipped ones still seen
  EXPECT_EQ(Linhas(lines, "C100").size(), 1u);
  // C001, the one surviving C100 and C990 itself.
  EXPECT_EQ(Linha(lines, "C990"), "|C990|3|");
  EXPECT_EQ(Linha(Linhas(lines, "9900"), "9900").empty(), false);
}

TEST_F(BlocoC, CooHasSixDigitsBeforeOctober2013AndNineFrom) {
  // The two months straddle the change, and both fields pad 1234 to the width in force: 001234 in
  // September, 000001234 in October. NUM_COO_FIN is filled as a number and NUM_DOC as text, so
  // both kinds of source are covered.
  for (auto [dia, mes, esperado] : {std::tuple{1, 9, "001234"}, std::tuple{1, 10, "000001234"}}) {
    Configura(Data(2013, mes, dia), Data(2013, mes, 30));
    efd.Bloco_C().RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
    efd.Bloco_C().RegistroC400New().ECF_FAB = "BE0001";
    efd.Bloco_C().RegistroC405New().NUM_COO_FIN = 1234;
    efd.Bloco_C().RegistroC460New().NUM_DOC = "1234";
    auto lines = Gera();
    EXPECT_EQ(CamposDe(lines, "C405")[4], esperado);
    EXPECT_EQ(CamposDe(lines, "C460")[3], esperado);
  }
}

TEST_F(BlocoC, TwoPartialWritesGiveOneOpeningAndTheRightClosing) {
  efd.IniciaGeracao();
  Nota("55");
  // Passing false leaves the block open for another part. The opening line is written with the
  // first part and not repeated by the second.
  efd.WriteBloco_C(false);
  EXPECT_EQ(efd.Bloco_C().RegistroC001().RegistroC100.Count(), 0u);  // freed after each part
  Nota("55").NUM_DOC = "124";
  efd.WriteBloco_C(false);
  // No call closes block C explicitly, yet C990 must stand directly before D001, as checked below.
  efd.WriteBloco_D();
  efd.WriteBloco_9();
  auto lines = testutil::ReadLines(efd.NomeArquivo());
  EXPECT_EQ(Linhas(lines, "C001").size(), 1u);
  EXPECT_EQ(Linhas(lines, "C100").size(), 2u);
  // The count spans both parts: C001, two C100 and C990.
  EXPECT_EQ(Linha(lines, "C990"), "|C990|4|");
  auto totais = Linhas(lines, "9900");
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|C100|2|"), totais.end());
  auto codigos = Codigos(lines);
  auto c990 = std::find(codigos.begin(), codigos.end(), "C990");
  ASSERT_NE(c990, codigos.end());
  EXPECT_EQ(*(c990 + 1), "D001");
  efd.CancelaGeracao();
}

TEST_F(BlocoC, ItemsFollowLayoutAndPeriod) {
  // Needed as the parent of the C170 that follows; its own fields are not examined.
  auto& n = Nota("55");
  auto& item = efd.Bloco_C().RegistroC170New();
  item.NUM_ITEM = "1";
  // Rounded to four decimals, then written with five: 1.23456 becomes 1.2346 and is printed as
  // 1,23460.
  item.QTD = 1.23456;
  // Short codes are padded with zeros on the left: CST_ICMS "60" gives 060, CST_PIS "1" gives 01,
  // and NUM_TANQUE "7" in C171 gives 007.
  item.CST_ICMS = "60";
  item.CFOP = "5102";
  item.CST_PIS = "1";
  item.ALIQ_PIS_PERC = Cur(1.65);
  item.IND_APUR = TOrviApuracaoIPI::iaNenhum;
  efd.Bloco_C().RegistroC171New().NUM_TANQUE = "7";
  efd.Bloco_C().RegistroC177New().COD_INF_ITEM = "X";  // state SP: not written
  auto& total = efd.Bloco_C().RegistroC190New();
  total.CST_ICMS = "0";
  total.CFOP = "5102";
  total.ALIQ_ICMS = Cur(18);
  total.VL_OPR = Cur(100);
  // No value is set, but under this layout the line is still written, with three zero amounts.
  efd.Bloco_C().RegistroC191New();
  (void)n;
  auto lines = Gera();
  auto c = CamposDe(lines, "C170");
  ASSERT_EQ(c.size(), 38u);
  EXPECT_EQ(c[4], "1,23460");
  EXPECT_EQ(c[9], "060");
  EXPECT_EQ(c[10], "5102");
  EXPECT_EQ(c[18], "");  // IND_APUR none
  EXPECT_EQ(c[24], "01");
  EXPECT_EQ(c[26], "1,6500");
  EXPECT_EQ(c[37], "");  // VL_ABAT_NT zero
  EXPECT_EQ(Linha(lines, "C171"), "|C171|007|0,000|");
  EXPECT_EQ(Linha(lines, "C177"), "");
  EXPECT_EQ(Linha(lines, "C190"), "|C190|000|5102|18,00|100,00|0,00|0,00|0,00|0,00|0,00|0,00||");
  EXPECT_EQ(Linha(lines, "C191"), "|C191|0,00|0,00|0,00|");
}

// Item lines of many shapes (the file's options, amounts at their limits, texts to trim,
// cut or count by character, a line longer than any buffer) keep their exact bytes.
struct ItemCase {
  // Becomes the test's name through the lambda at the end of the table, so it must be unique and
  // hold just letters, digits or underscores.
  const char* nome;
  // May be null when the default options are wanted. The item function is called without a check
  // and therefore needs a body, even an empty one.
  std::function<void(TOrviSPEDFiscal&)> opcoes;
  std::function<void(TRegistroC170&)> item;
  std::string linhas;  // the C170 lines of the file, each followed by "\n"
};

class ItemShapeTest : public BlocoC, public ::testing::WithParamInterface<ItemCase> {};

// Fills a complete first item, lets the case change it, and compares both C170 lines byte for
// byte. The base values apply to whatever a case leaves alone.
TEST_P(ItemShapeTest, WritesTheSameBytes) {
  const ItemCase& c = GetParam();
  if (c.opcoes) c.opcoes(efd);
  Nota("55");
  auto& a = efd.Bloco_C().RegistroC170New();
  a.NUM_ITEM = "1";
  a.COD_ITEM = "P1";
  a.QTD = 1.5;
  a.UNID = "UN";
  // 12.345 is a tie at two decimals and goes to the even digit, 12,34. The cases with another mask
  // show the same amount differently.
  a.VL_ITEM = Cur(12.345);
  a.CST_ICMS = "000";
  a.CFOP = "5102";
  a.VL_BC_ICMS = a.VL_ITEM;
  a.ALIQ_ICMS = Cur(18);
  a.VL_ICMS = Cur(2.2221);
  a.CST_PIS = "01";
  a.ALIQ_PIS_PERC = Cur(1.65);
  c.item(a);
  // A second, plain item: a line of another shape does not disturb the next one.
  auto& b = efd.Bloco_C().RegistroC170New();
  b.NUM_ITEM = "2";
  b.VL_ITEM = Cur(1);
  EXPECT_EQ(GeraLinhas("C170"), c.linhas);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, ItemShapeTest,
    ::testing::Values(
        ItemCase{"Comum", nullptr, [](TRegistroC170&) {},
                 "|C170|1|P1||1,50000|UN|12,34|0,00|0|000|5102||12,34|18,00|2,22|0,00|0,00|0,00|0|||0,00|0,00|0,00|01||1,6500||||||||||||\n"
                 "|C170|2|||0,00000||1,00|0,00|0|000|0000||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|||||||||||||||\n"},
        ItemCase{"ValoresNosLimites", nullptr,
                 [](TRegistroC170& r) {
                   // A raw unit is one ten-thousandth, so the largest value is
                   // 922337203685477.5807 and rounds to ,58.
                   r.VL_ITEM = Currency::FromRaw(INT64_MAX);
                   r.VL_DESC = Currency::FromRaw(INT64_MIN);
                   r.VL_BC_ICMS = Currency::FromRaw(-50);     // rounds to zero: no sign
                   r.ALIQ_ICMS = Currency::FromRaw(250);      // ties to even: 0,02
                   r.VL_ICMS = Currency::FromRaw(-12345678);
                   r.VL_BC_ICMS_ST = Currency::FromRaw(150);  // 0,02
                   // 99.9950 is another tie; the even neighbour is 100,00, so the carry runs
                   // through all the digits.
                   r.VL_IPI = Currency::FromRaw(999950);
                   r.ALIQ_ST = Currency::FromRaw(1234567);
                   // Four decimals are kept before the fifth is printed, giving -1234567,12350.
                   r.QTD = -1234567.123456;
                   // Rounds to 0,000 but is not zero, so the field is written. In the plain second
                   // item the same field is unset and stays empty.
                   r.QUANT_BC_PIS = 0.00005;
                   r.ALIQ_PIS_R = -2.5;
                   // Too small for two decimals, yet different from zero: written as 0,00 without
                   // a sign instead of being left empty.
                   r.VL_BC_PIS = Currency::FromRaw(-1);
                   // This rate has four decimals, so -0.0015 survives in full.
                   r.ALIQ_PIS_PERC = Currency::FromRaw(-15);
                   // 0.0035 gives 0,00, whereas an exact zero in this field gives an empty one.
                   // The test for empty looks at the stored value, not at the rounded text.
                   r.VL_ABAT_NT = Currency::FromRaw(35);
                 },
                 "|C170|1|P1||-1234567,12350|UN|922337203685477,58|-922337203685477,58|0|000|5102||0,00|0,02|-1234,57|0,02|123,46|0,00|0|||0,00|0,00|100,00|01|0,00|-0,0015|0,000|-2,5000|||||||||0,00|\n"
                 "|C170|2|||0,00000||1,00|0,00|0|000|0000||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|||||||||||||||\n"},
        ItemCase{"TextosAparadosCortadosEAcentuados", nullptr,
                 [](TRegistroC170& r) {
                   r.NUM_ITEM = " 1 ";
                   // The literal is split because a hex escape takes in any hex digits that
                   // follow, so the 1 would become part of it. The two UTF-8 bytes C3 A7 are
                   // written as the single byte E7, and the leading tab is trimmed like a space.
                   r.COD_ITEM = "\tP\xC3\xA7" "1 ";
                   r.DESCR_COMPL = "MA\xC3\x87\xC3\x83 VERDE";
                   r.UNID = "  ";
                   // Longer than its three characters, so it is cut from the right: 00001 gives
                   // 000, not 001.
                   r.CST_ICMS = "00001";
                   // Trimming comes before padding, so the result is 0005.
                   r.CFOP = " 5 ";
                   // Blanks differ from an empty text here: they are trimmed away and then padded
                   // to 00, while the empty CST_PIS below stays empty.
                   r.CST_IPI = "  ";
                   r.CST_PIS = "";
                   r.CST_COFINS = "7";
                   r.COD_CTA = "1.01 ";
                   r.IND_APUR = TOrviApuracaoIPI::iaNenhum;
                   r.IND_MOV = TOrviIndMovFisica::mfNao;
                 },
                 "|C170|1|P\xE7" "1|MA\xC7\xC3 VERDE|1,50000||12,34|0,00|1|000|0005||12,34|18,00|2,22|0,00|0,00|0,00||00||0,00|0,00|0,00|||1,6500||||07||||||1.01||\n"
                 "|C170|2|||0,00000||1,00|0,00|0|000|0000||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|||||||||||||||\n"},
        ItemCase{"CodigoAcentuadoContaCaracteres", nullptr,
                 [](TRegistroC170& r) {
                   // Two characters in three bytes. Counted by character it still needs a zero on
                   // the left to reach three; counted by bytes it would get none.
                   r.CST_ICMS = "\xC3\xA9" "1";
                   // Five characters in ten bytes, cut to four whole characters, so no letter is
                   // split in half.
                   r.CFOP = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
                 },
                 "|C170|1|P1||1,50000|UN|12,34|0,00|0|0\xE9" "1|\xE9\xE9\xE9\xE9||12,34|18,00|2,22|0,00|0,00|0,00|0|||0,00|0,00|0,00|01||1,6500||||||||||||\n"
                 "|C170|2|||0,00000||1,00|0,00|0|000|0000||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|||||||||||||||\n"},
        ItemCase{"LinhaLonga", nullptr,
                 [](TRegistroC170& r) {
                   r.DESCR_COMPL = std::string(1500, 'X');
                   r.COD_CTA = std::string(300, 'Y');
                 },
                 "|C170|1|P1|" + std::string(1500, 'X') +
                     "|1,50000|UN|12,34|0,00|0|000|5102||12,34|18,00|2,22|0,00|0,00|0,00|0|||0,00|0,00|0,00|01||1,6500||||||||||" + std::string(300, 'Y') +
                     "||\n"
                 "|C170|2|||0,00000||1,00|0,00|0|000|0000||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|||||||||||||||\n"},
        ItemCase{"SemAparoOutroDelimitadorEMascara",
                 [](TOrviSPEDFiscal& e) {
                   e.SetTrimString(false);
                   e.SetDelimitador(";");
                   e.SetCurMascara("#0.000");
                 },
                 [](TRegistroC170& r) {
                   r.NUM_ITEM = " 1 ";
                   r.COD_ITEM = "A;B";
                   r.IND_APUR = TOrviApuracaoIPI::iaNenhum;
                   r.CST_IPI = " ";
                 },
                 ";C170; 1 ;A;B;;1,50000;UN;12,345;0,000;0;000;5102;;12,345;18,000;2,222;0,000;0,000;0,000; ;0 ;;0,000;0,000;0,000;01;;1,6500;;;;;;;;;;;;\n"
                 ";C170;2;;;0,00000;;1,000;0,000;0;000;0000;;0,000;0,000;0,000;0,000;0,000;0,000;0;;;0,000;0,000;0,000;;;;;;;;;;;;;;;\n"},
        ItemCase{"DelimitadorLongoSubstituido",
                 [](TOrviSPEDFiscal& e) {
                   e.SetDelimitador("##");
                   e.SetReplaceDelimitador(true);
                 },
                 [](TRegistroC170& r) { r.COD_ITEM = "A##B"; },
                 "##C170##1##AB####1,50000##UN##12,34##0,00##0##000##5102####12,34##18,00##2,22##0,00##0,00##0,00##0######0,00##0,00##0,00##01####1,6500########################\n"
                 "##C170##2######0,00000####1,00##0,00##0##000##0000####0,00##0,00##0,00##0,00##0,00##0,00##0######0,00##0,00##0,00##############################\n"},
        ItemCase{"MascaraGeral", [](TOrviSPEDFiscal& e) { e.SetCurMascara("#"); },
                 [](TRegistroC170&) {},
                 "|C170|1|P1||1,50000|UN|1235|000|0|000|5102||1235|1800|222|000|000|000|0|||000|000|000|01||1,6500||||||||||||\n"
                 "|C170|2|||0,00000||100|000|0|000|0000||000|000|000|000|000|000|0|||000|000|000|||||||||||||||\n"},
        ItemCase{"MascaraAgrupada", [](TOrviSPEDFiscal& e) { e.SetCurMascara("#,##0.00"); },
                 [](TRegistroC170& r) { r.VL_ITEM = Cur(1234567.89); },
                 "|C170|1|P1||1,50000|UN|1.234.567,89|0,00|0|000|5102||12,34|18,00|2,22|0,00|0,00|0,00|0|||0,00|0,00|0,00|01||1,6500||||||||||||\n"
                 "|C170|2|||0,00000||1,00|0,00|0|000|0000||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|||||||||||||||\n"},
        ItemCase{"SeparadorPonto", [](TOrviSPEDFiscal& e) { e.Bloco_C().DecimalSeparator = '.'; },
                 [](TRegistroC170&) {},
                 "|C170|1|P1||1.50000|UN|12.34|0.00|0|000|5102||12.34|18.00|2.22|0.00|0.00|0.00|0|||0.00|0.00|0.00|01||1.6500||||||||||||\n"
                 "|C170|2|||0.00000||1.00|0.00|0|000|0000||0.00|0.00|0.00|0.00|0.00|0.00|0|||0.00|0.00|0.00|||||||||||||||\n"},
        ItemCase{"HandlerMudaALinha",
                 [](TOrviSPEDFiscal& e) {
                   // The X lands before the last delimiter: the handler receives the line without
                   // its closing delimiter, which is added afterwards. It runs for both items.
                   e.EventsBloco_C().RegistroC170.OnWrite = [](std::string& l) { l += "X"; };
                 },
                 [](TRegistroC170&) {},
                 "|C170|1|P1||1,50000|UN|12,34|0,00|0|000|5102||12,34|18,00|2,22|0,00|0,00|0,00|0|||0,00|0,00|0,00|01||1,6500|||||||||||X|\n"
                 "|C170|2|||0,00000||1,00|0,00|0|000|0000||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00||||||||||||||X|\n"}),
    [](const ::testing::TestParamInfo<ItemCase>& i) { return std::string(i.param.nome); });

// Document lines of many shapes keep their exact bytes too.
struct NotaCase {
  const char* nome;
  std::function<void(TOrviSPEDFiscal&)> opcoes;
  std::function<void(TRegistroC100&)> nota;
  std::string linha;
};

class NotaShapeTest : public BlocoC, public ::testing::WithParamInterface<NotaCase> {};

// Starts from the document made by Nota() with some further amounts, applies the case and compares
// the one C100 line, including its final line break.
TEST_P(NotaShapeTest, WritesTheSameBytes) {
  const NotaCase& c = GetParam();
  if (c.opcoes) c.opcoes(efd);
  auto& r = Nota("55");
  r.COD_PART = "F1";
  r.IND_PGTO = TOrviIndPgto::tpPrazo;
  r.IND_FRT = TOrviIndFrt::tfProprioPorContaRemetente;
  r.VL_ICMS = Cur(18);
  r.VL_BC_ICMS_ST = Cur(5);
  r.VL_PIS = Cur(0.65);
  c.nota(r);
  EXPECT_EQ(GeraLinhas("C100"), c.linha);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, NotaShapeTest,
    ::testing::Values(
        NotaCase{"Comum", nullptr, [](TRegistroC100&) {},
                 "|C100|1|0|F1|55|00|1|123|35240311222333000181550010000001231000001230|10032024|10032024|100,00|1|0,00|0,00|100,00|3|0,00|0,00|0,00|0,00|18,00|5,00|0,00|0,00|0,65||||\n"},
        NotaCase{"Cancelada", nullptr, [](TRegistroC100& r) { r.COD_SIT = TOrviCodSit::sdCancelado; },
                 "|C100|1|0|F1|55|02|1|123|35240311222333000181550010000001231000001230|||100,00||||100,00||||||18,00|5,00|||0,65||||\n"},
        NotaCase{"NfceSemStNemIpi", nullptr,
                 [](TRegistroC100& r) {
                   r.COD_MOD = "65";
                   r.VL_IPI = Cur(3);
                   r.IND_PGTO = TOrviIndPgto::tpSemPagamento;
                   r.IND_FRT = TOrviIndFrt::tfSemCobrancaFrete;
                 },
                 "|C100|1|0|F1|65|00|1|123|35240311222333000181550010000001231000001230|10032024|10032024|100,00||0,00|0,00|100,00|9|0,00|0,00|0,00|0,00|18,00|5,00||3,00|0,65||||\n"},
        NotaCase{"TextosEValores", nullptr,
                 [](TRegistroC100& r) {
                   r.COD_PART = " FORNECEDOR\xC3\x87 ";
                   r.SER = " ";
                   // The number is neither cut nor padded, so the line must carry all 1200 digits.
                   r.NUM_DOC = std::string(1200, '9');
                   r.VL_DOC = Currency::FromRaw(-123456789);
                   r.VL_DESC = Currency::FromRaw(5);
                   // A zero date gives an empty field in this register.
                   r.DT_E_S = 0;
                   r.IND_OPER = TOrviIndOper::tpEntradaAquisicao;
                   r.IND_EMIT = TOrviIndEmit::edTerceiros;
                   r.IND_PGTO = TOrviIndPgto::tpOutros;
                   r.IND_FRT = TOrviIndFrt::tfNenhum;
                 },
                 "|C100|0|1|FORNECEDOR\xC7|55|00||" + std::string(1200, '9') +
                     "|35240311222333000181550010000001231000001230|10032024||-12345,68|2|0,00|0,00|100,00||0,00|0,00|0,00|0,00|18,00|5,00|0,00|0,00|0,65||||\n"},
        NotaCase{"Periodo2011",
                 [](TOrviSPEDFiscal& e) {
                   e.SetDT_INI(Data(2011, 12, 1));
                   e.SetDT_FIN(Data(2011, 12, 31));
                 },
                 [](TRegistroC100& r) {
                   r.IND_PGTO = TOrviIndPgto::tpSemPagamento;
                   r.IND_FRT = TOrviIndFrt::tfPorContaTerceiros;
                 },
                 "|C100|1|0|F1|55|00|1|123|35240311222333000181550010000001231000001230|10032024|10032024|100,00|9|0,00|0,00|100,00|0|0,00|0,00|0,00|0,00|18,00|5,00|0,00|0,00|0,65||||\n"},
        NotaCase{"SemAparoMascaraGeral",
                 [](TOrviSPEDFiscal& e) {
                   e.SetTrimString(false);
                   e.SetCurMascara("#");
                 },
                 [](TRegistroC100& r) { r.SER = " 1 "; },
                 "|C100|1|0|F1|55|00| 1 |123|35240311222333000181550010000001231000001230|10032024|10032024|10000|1|000|000|10000|3|000|000|000|000|1800|500|000|000|65||||\n"}),
    [](const ::testing::TestParamInfo<NotaCase>& i) { return std::string(i.param.nome); });

// Documents and items alternate, the lines written in one pass and field by field mixed:
// block 9 counts each register right.
TEST_F(BlocoC, AlternatingDocumentsAndItemsAreCounted) {
  for (int n = 0; n < 3; ++n) {
    Nota("55");
    efd.Bloco_C().RegistroC170New().NUM_ITEM = "1";
    // Only the middle document's second item has an accented code, so lines of the two kinds
    // follow each other within the block.
    efd.Bloco_C().RegistroC170New().CST_ICMS = n == 1 ? "\xC3\xA9" : "00";  // field by field
  }
  auto lines = Gera();
  auto totais = Linhas(lines, "9900");
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|C100|3|"), totais.end());
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|C170|6|"), totais.end());
  // C001, three C100, six C170 and C990 add up to 11.
  EXPECT_EQ(Linha(lines, "C990"), "|C990|11|");
}

TEST_F(BlocoC, OldLayoutLeavesOutLaterFields) {
  Configura(Data(2011, 12, 1), Data(2011, 12, 31));
  efd.Bloco_0().Registro0000New().COD_VER = TOrviVersaoLeiauteSPEDFiscal::vlVersao111;
  efd.Bloco_0().Registro0000New().UF = "PE";
  // Changed together with UF, because the format of a state registration number depends on the
  // state.
  efd.Bloco_0().Registro0000New().IE = "032141840";
  efd.Bloco_C().RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  Nota("55");
  efd.Bloco_C().RegistroC170New().ALIQ_PIS_PERC = Cur(1.65);
  efd.Bloco_C().RegistroC176New();
  // With UF set to PE this register is written; in the test for SP above it is left out.
  efd.Bloco_C().RegistroC177New().QT_SELO_IPI = Cur(12);
  efd.Bloco_C().RegistroC190New();
  efd.Bloco_C().RegistroC191New();
  auto lines = Gera();
  auto c = CamposDe(lines, "C170");
  // One field fewer than in the 2024 layout, which ends with VL_ABAT_NT. The PIS rate also has two
  // decimals here instead of four.
  ASSERT_EQ(c.size(), 37u);
  EXPECT_EQ(c[26], "1,65");
  EXPECT_EQ(CamposDe(lines, "C176").size(), 9u);
  EXPECT_EQ(Linha(lines, "C177"), "|C177||12,00|");
  EXPECT_EQ(Linha(lines, "C191"), "");
}

TEST_F(BlocoC, SuppressedItemLinesAreNotCounted) {
  Nota("55");
  efd.Bloco_C().RegistroC170New().NUM_ITEM = "1";
  efd.Bloco_C().RegistroC170New().NUM_ITEM = "2";
  efd.EventsBloco_C().RegistroC170.OnWrite = [](std::string& l) {
    // An emptied line counts neither in the 9900 total nor in C990, which leaves C001, C100, one
    // C170 and C990.
    if (l.rfind("|C170|2|", 0) == 0) l.clear();
  };
  auto lines = Gera();
  EXPECT_EQ(Linhas(lines, "C170").size(), 1u);
  auto totais = Linhas(lines, "9900");
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|C170|1|"), totais.end());
  EXPECT_EQ(Linha(lines, "C990"), "|C990|4|");
}

TEST_F(BlocoC, ConsumerSummaryTreeOrderAndParentErrors) {
  auto& b = efd.Bloco_C();
  try {
    b.RegistroC321New();
    FAIL();
  } catch (const platform::sys::Exception& e) {
    EXPECT_STREQ(e.what(),
                 "O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não existe nenhum C300 pai!");
  }
  b.RegistroC300New().COD_MOD = "2";
  // A C300 alone is not enough: C321 hangs from a C320, and none has been added yet.
  EXPECT_THROW(b.RegistroC321New(), platform::sys::Exception);
  b.RegistroC310New();
  b.RegistroC310New();
  b.RegistroC320New();
  b.RegistroC321New();
  // An explicit zero is written as 0,000000. The next field is never set and stays empty, so
  // assigning 0.0 is not the same as leaving the field alone.
  b.RegistroC330New().VL_UNIT_ICMS_ST_CONV_REST = 0.0;
  auto lines = Gera();
  auto codigos = Codigos(lines);
  auto c300 = std::find(codigos.begin(), codigos.end(), "C300");
  ASSERT_NE(c300, codigos.end());
  // Both C310 come before the C320 branch, whose own children follow it directly.
  EXPECT_EQ(std::vector<std::string>(c300, c300 + 6),
            (std::vector<std::string>{"C300", "C310", "C310", "C320", "C321", "C330"}));
  EXPECT_EQ(CamposDe(lines, "C300")[1], "02");
  EXPECT_EQ(CamposDe(lines, "C330")[10], "0,000000");
  EXPECT_EQ(CamposDe(lines, "C330")[11], "");
  // Profile A: one message for C300, C310, C320 and C321 each.
  EXPECT_EQ(erros.size(), 4u);
  auto totais = Linhas(lines, "9900");
  EXPECT_NE(std::find(totais.begin(), totais.end(), "|9900|C330|1|"), totais.end());
}

TEST_F(BlocoC, ParentChecksOfC100Children) {
  try {
    efd.Bloco_C().RegistroC110New();
    FAIL();
  } catch (const EOrviSPEDFiscalException& e) {
    EXPECT_STREQ(e.what(), "O registro C110 deve ser filho do registro C100, e não existe nenhum C100 pai!");
  }
  // This child signals the absent parent with EListError, so a caller that expects the exception
  // type caught above would not cover it by relying on the message.
  EXPECT_THROW(efd.Bloco_C().RegistroC120New(), EListError);
}

TEST_F(BlocoC, CancelledElectronicCouponAndItsC815) {
  auto& b = efd.Bloco_C();
  auto& cfe = b.RegistroC800New();
  cfe.COD_MOD = "59";
  cfe.COD_SIT = TOrviCodSit::sdCancelado;
  // The same amount is set on both coupons. The cancelled one drops it, along with the date and
  // total, and the regular one writes 1,50.
  cfe.VL_PIS = 1.5;
  b.RegistroC810New();
  auto& regular = b.RegistroC800New();
  regular.COD_MOD = "59";
  regular.VL_PIS = 1.5;
  auto lines = Gera();
  auto cupons = Linhas(lines, "C800");
  auto cancelado = testutil::Campos(cupons[0]), normal = testutil::Campos(cupons[1]);
  EXPECT_EQ(cancelado[4], "");  // DT_DOC
  EXPECT_EQ(cancelado[5], "");  // VL_CFE
  EXPECT_EQ(cancelado[6], "");  // VL_PIS
  // The date was never set. In this register zero is written as the day it stands for, 30 December
  // 1899, where C100 leaves the field empty.
  EXPECT_EQ(normal[4], "30121899");
  EXPECT_EQ(normal[5], "0,00");
  EXPECT_EQ(normal[6], "1,50");
  EXPECT_EQ(Linha(lines, "C815"), "|C815||0,000000||0,000000||||||||||");
}

TEST_F(BlocoC, UtilityBillByLayoutVersion) {
  // The period is the same in all three passes, so the version in COD_VER alone decides the number
  // of fields.
  for (auto [versao, campos] : {std::pair{TOrviVersaoLeiauteSPEDFiscal::vlVersao112, 27u},
                                std::pair{TOrviVersaoLeiauteSPEDFiscal::vlVersao114, 33u},
                                std::pair{TOrviVersaoLeiauteSPEDFiscal::vlVersao115, 40u}}) {
    Configura(Data(2024, 3, 1), Data(2024, 3, 31));
    efd.Bloco_0().Registro0000New().COD_VER = versao;
    efd.Bloco_C().RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
    auto& conta = efd.Bloco_C().RegistroC500New();
    conta.COD_MOD = "06";
    conta.COD_CONS = "01";
    conta.IND_OPER = TOrviIndOper::tpSaidaPrestacao;
    conta.IND_DEST = TOrviIndicadorDestinatarioAcessante::iedaNaoContribuinte;
    conta.TP_LIGACAO = TOrviTpLigacao::tlTrifasico;
    auto c = CamposDe(Gera(), "C500");
    EXPECT_EQ(c.size(), campos);
    EXPECT_EQ(c[25], "3");
    // The 27-field layout has no index 30; without this condition the access would run past the
    // end.
    if (campos > 27) {
      EXPECT_EQ(c[30], "9");
    }
  }
  EXPECT_TRUE(erros.empty());
}

// A handler that throws cancels the file: nothing under the final name, an older file kept.
TEST_F(BlocoC, FailedGenerationLeavesNoHalfFile) {
  {
    std::ofstream old(efd.NomeArquivo(), std::ios::binary);
    old << "ANTERIOR";
  }
  Nota("55");
  efd.Bloco_C().RegistroC170New();
  efd.EventsBloco_C().RegistroC170.OnWrite = [](std::string&) { throw std::runtime_error("falha"); };
  // SaveFileTXT is called directly, and the handler's own exception must reach the caller after
  // the clean-up checked below.
  EXPECT_THROW(efd.SaveFileTXT(), std::runtime_error);
  EXPECT_EQ(testutil::ReadBytes(efd.NomeArquivo()), "ANTERIOR");
  EXPECT_FALSE(platform::sys::FileExists(efd.NomeArquivoTemporario()));
  EXPECT_FALSE(efd.Inicializado());
}

TEST_F(BlocoC, FailedPartialWriteCancelsTheFile) {
  efd.IniciaGeracao();
  Nota("55");
  efd.WriteBloco_C(false);
  // Installed after the first part, so the failure strikes a file that already holds written
  // lines. Those must disappear with the temporary file as well.
  efd.ChecksBloco_C().OnCheckRegistroC100 = [](TRegistroC100&, bool&) { throw std::runtime_error("falha"); };
  Nota("55");
  EXPECT_THROW(efd.WriteBloco_C(false), std::runtime_error);
  EXPECT_FALSE(platform::sys::FileExists(efd.NomeArquivoTemporario()));
  EXPECT_FALSE(platform::sys::FileExists(efd.NomeArquivo()));
  efd.WriteBloco_9();  // nothing: the file was cancelled
  EXPECT_FALSE(platform::sys::FileExists(efd.NomeArquivo()));
}

}  // namespace
}  // namespace fiscal::sped::efdicms::testing
