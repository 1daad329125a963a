// Block C of the EFD Contribuições file: the month golden, writing in pieces, cancelled
// documents, date- and version-dependent layouts, and the before-write hooks.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "contribexemplo.h"
#include "golden.h"

namespace fiscal::sped::efdcontrib::testing {
namespace {

using BlocoC = ContribFixture;

// Checks the whole month against the stored file, then the place of the SAT group, so that a shift
// there is reported by itself.
TEST_F(BlocoC, MonthWithEveryRegisterKindMatchesItsGolden) {
  Bloco0Minimo(efd);
  PreencheBlocoC(efd);
  auto lines = Gera();
  testutil::ComparaGolden(efd.NomeArquivo(), "contrib_blococ_mes.txt");
  ConfereBloco9(lines);
  // The call to front() is evaluated only when the expectation fails, because gtest builds the
  // message in the failing branch. It never runs on an empty list.
  EXPECT_TRUE(erros.empty()) << erros.front();
  // The SAT coupon group sits between C609 and C860, and 9900 lists it.
  auto codigos = Codigos(lines);
  auto c800 = std::find(codigos.begin(), codigos.end(), "C800");
  // This has to be an ASSERT: the lines below dereference positions around c800, which would be
  // invalid if the search had reached the end.
  ASSERT_NE(c800, codigos.end());
  EXPECT_EQ(*(c800 - 1), "C609");
  // An offset of 4 means C800 and exactly three more lines come before C860. Adding a line to the
  // group in the fixture moves this offset.
  EXPECT_EQ(*(c800 + 4), "C860");
  EXPECT_EQ(Linha(lines, "9900|C800"), "|9900|C800|1|");
  EXPECT_EQ(Linha(lines, "9900|C830"), "|9900|C830|1|");
}

// A block written in pieces, flushed every few lines through one open of the file,
// still gives the month's golden; the next block opens the file afresh.
TEST_F(BlocoC, ManyFlushesOfABlockThroughOneOpenGiveTheSameFile) {
  // A limit of three lines forces many flushes within one block. The golden is the one used by the
  // test above, so the buffer size must not change a single line.
  efd.SetLinhasBuffer(3);
  Bloco0Minimo(efd);
  PreencheBlocoC(efd);
  auto lines = Gera();
  testutil::ComparaGolden(efd.NomeArquivo(), "contrib_blococ_mes.txt");
  ConfereBloco9(lines);
}

TEST_F(BlocoC, FieldsByKind) {
  Bloco0Minimo(efd);
  PreencheBlocoC(efd);
  auto lines = Gera();
  // Shows the decimal places by kind: quantity 1,50000, amounts with two places, rates with four.
  // The tax amounts agree with base and rate: 75,00 at 1,65% is 1,2375, written 1,24, and at 7,6%
  // it is 5,70.
  EXPECT_EQ(Linhas(lines, "C170").front(),
            "|C170|1|1||1,50000|UN|75,00|0,00|0|000|5102||0,00|0,00|0,00|0,00|0,00|0,00||99||||"
            "|01|75,00|1,6500|||1,24|01|75,00|7,6000|||5,70||");
  EXPECT_EQ(Linha(lines, "C405"), "|C405|10032024|005|000120|004567|123456,78|850,00|");
  EXPECT_EQ(Linha(lines, "C120"), "|C120|0|2400001|1,50|6,90|00000000000000000000|");
  EXPECT_EQ(Linha(lines, "C199"), "|C199|0|2400002|0,00|0,00||");
  EXPECT_EQ(Linha(lines, "C380"), "|C380|02|01032024|31032024|000001|000090|900,00|0,00|");
  EXPECT_EQ(Linha(lines, "C600"),
            "|C600|06|3550308|0001|000|01|12|0|31032024|5000,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
            "0,00|0,00|");
  // C870 under CST 05 leaves a zero rate empty; C880 writes an unassigned quantity as zero.
  EXPECT_EQ(Linha(lines, "C870"), "|C870|1|5102|180,00|0,00|05|0,00||0,00|01|0,00|0,0000|0,00||");
  EXPECT_EQ(Linha(lines, "C880"), "|C880|2|5405|0,00|0,00|01|1234,500|0,0000|0,00|01|0,000|0,0000|0,00||");
}

// Documents and items go in one pass under the plain forms and field by field under
// any other option: a month, a cancelled, a voided and a short-keyed document, and
// rates and bases that sit on a half, give the same bytes both ways.
TEST_F(BlocoC, DocumentsAndItemsAreTheSameBytesInOnePassAndFieldByField) {
  // Generates the same content and returns the file's bytes. The delimiter option is the only
  // input that differs between the two calls, and it selects the way the lines are built.
  auto gera = [this](bool umaPassada) {
    Configura(Data(2024, 3, 1), Data(2024, 3, 31));
    efd.SetReplaceDelimitador(!umaPassada);  // no text holds the delimiter: the same file
    Bloco0Minimo(efd);
    PreencheBlocoC(efd);
    auto& b = efd.Bloco_C();
    const TOrviCodSit sits[] = {TOrviCodSit::sdfCancelado, TOrviCodSit::sdfInutilizado, TOrviCodSit::sdfRegular};
    for (TOrviCodSit sit : sits) {
      auto& d = b.RegistroC100New();
      d.COD_MOD = "55";
      d.COD_SIT = sit;
      d.NUM_DOC = "78";
      // Only the regular document gets the ten-digit key. The cancelled and voided ones carry a
      // full key.
      d.CHV_NFE = sit == TOrviCodSit::sdfRegular ? "3524031122" : "35240311222333000181550010000000781000000788";
      d.DT_DOC = d.DT_E_S = Data(2024, 3, 4);
      d.VL_DOC = Cur(12.5);
      // The bases probe the rounding to two places. 2.675 is stored as a double slightly below the
      // half and gives 2,67, while 12.345 is stored slightly above and gives 12,35. 0.125 is an
      // exact half, 1e-7 vanishes at the written places, and the last value tests many digits
      // before the comma.
      for (double base : {12.345, 2.675, 0.125, 1e-7, 123456789012.5}) {
        auto& it = b.RegistroC170New();
        it.NUM_ITEM = "1";
        it.CFOP = "5102";
        it.QTD = base;
        it.VL_BC_PIS = base;
        it.ALIQ_PIS_PERC = 1.65;
        // The negated base checks that rounding works on the magnitude: -2.675 must give -2,67,
        // matching the positive case.
        it.VL_BC_COFINS = -base;
        it.ALIQ_COFINS_PERC = 7.6;
      }
    }
    Gera();
    // Binary mode keeps line ends untranslated, so the comparison covers every byte of the file.
    std::ifstream f(efd.NomeArquivo(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string umaPassada = gera(true);
  const std::string campoACampo = gera(false);
  // With both strings equal, the searches below need only look at one of them. They pin the actual
  // values, which equality alone would not do.
  EXPECT_EQ(umaPassada, campoACampo);
  EXPECT_NE(umaPassada.find("|78|00000000000000000000000000000000003524031122|04032024|"), std::string::npos)
      << "a short key zero-filled to 44";
  EXPECT_NE(umaPassada.find("|2,67500|"), std::string::npos);
  EXPECT_NE(umaPassada.find("|12,35|1,6500|"), std::string::npos) << "a base on a half, above it";
  EXPECT_NE(umaPassada.find("|2,67|1,6500|"), std::string::npos) << "a base on a half, below it";
  EXPECT_NE(umaPassada.find("|-2,67|7,6000|"), std::string::npos);
  EXPECT_NE(umaPassada.find("|123456789012,50000|"), std::string::npos);
}

// A short code is filled with zeros on the left (510 gives 0510) and a long one loses its tail
// (51020 gives 5102). Field 10 of C170 holds the CFOP.
TEST_F(BlocoC, CfopIsWrittenAtFourPlaces) {
  struct Caso {
    const char* cfop;
    const char* escrito;
  } casos[] = {{"510", "0510"}, {"51020", "5102"}, {"5102", "5102"}};
  for (const Caso& c : casos) {
    Configura(Data(2024, 3, 1), Data(2024, 3, 31));
    Bloco0Minimo(efd);
    efd.Bloco_C().RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
    efd.Bloco_C().RegistroC010New().CNPJ = "11222333000181";
    efd.Bloco_C().RegistroC100New().COD_MOD = "55";
    efd.Bloco_C().RegistroC170New().CFOP = c.cfop;
    auto lines = Gera();
    EXPECT_EQ(testutil::Campos(Linha(lines, "C170")).at(10), c.escrito) << c.cfop;
  }
}

TEST_F(BlocoC, WrittenInTwoPiecesGivesOneOpeningAndEveryDocument) {
  Bloco0Minimo(efd);
  auto& b = efd.Bloco_C();
  b.RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  b.RegistroC010New().CNPJ = "11222333000181";
  auto documento = [&](int n) {
    auto& d = b.RegistroC100New();
    d.COD_MOD = "55";
    d.NUM_DOC = std::to_string(n);
    d.VL_DOC = Cur(n);
    b.RegistroC170New().CFOP = "5102";
  };
  efd.IniciaGeracao();
  for (int n = 1; n <= 3; ++n) documento(n);
  efd.WriteBloco_C(false);
  // The establishment stays in the tree after a partial write, but its documents are removed.
  // References to them from before the write must not be used afterwards.
  EXPECT_TRUE(b.RegistroC001().RegistroC010[0].RegistroC100.Empty()) << "written documents are freed";
  EXPECT_THROW(b.RegistroC170New(), EListError) << "a new item needs a new document";
  for (int n = 4; n <= 5; ++n) documento(n);
  // A second establishment joins in the second piece.
  b.RegistroC010New().CNPJ = "11444777000161";
  documento(6);
  efd.WriteBloco_C(true);
  // The counters still include the registers freed by the first piece: three documents from it and
  // three from the second make 6.
  EXPECT_EQ(b.RegistroC100Count(), 6);
  EXPECT_EQ(b.RegistroC010Count(), 2);
  efd.SaveFileTXT();
  auto lines = testutil::ReadLines(efd.NomeArquivo());
  EXPECT_EQ(Linhas(lines, "C001").size(), 1u);
  EXPECT_EQ(Linhas(lines, "C010").size(), 2u);
  std::vector<std::string> numeros;
  for (const auto& l : Linhas(lines, "C100")) numeros.push_back(testutil::Campos(l).at(7));
  EXPECT_EQ(numeros, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  auto codigos = Codigos(lines);
  // Starts searching one place past the first C010, so it finds the second. The C100 lines before
  // that point are documents 1 to 5; if no second C010 existed, the range would run to the end and
  // count 6.
  auto segundo = std::find(codigos.begin() + (std::find(codigos.begin(), codigos.end(), "C010") - codigos.begin()) + 1,
                           codigos.end(), "C010");
  EXPECT_EQ(std::count(codigos.begin(), segundo, "C100"), 5) << "documents 4 and 5 stay under the first C010";
  EXPECT_EQ(Linha(lines, "9900|C100"), "|9900|C100|6|");
  ConfereBloco9(lines);
}

TEST_F(BlocoC, DocumentsLeftUnderAnEarlierEstablishmentRaiseInsteadOfVanishing) {
  Bloco0Minimo(efd);
  auto& b = efd.Bloco_C();
  b.RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  b.RegistroC010New().CNPJ = "11222333000181";
  b.RegistroC010New().CNPJ = "11444777000161";
  efd.IniciaGeracao();
  efd.WriteBloco_C(false);
  // The document is added straight to the first establishment's own list, since RegistroC100New on
  // the block would put it under the latest one. Both C010 lines are already written, so no
  // correct place is left for it in the file.
  b.RegistroC001().RegistroC010[0].RegistroC100.New().COD_MOD = "55";
  try {
    efd.WriteBloco_C(true);
    FAIL() << "no error";
  } catch (const EOrviSPEDException& e) {
    EXPECT_STREQ(e.what(),
                 "(C-010) ESTABELECIMENTO 11222333000181: há registros acrescentados depois de escrito o "
                 "estabelecimento seguinte!");
  }
}

TEST_F(BlocoC, CancelledDocumentKeepsItsCodesAndTheCallersRecordIsUntouched) {
  Bloco0Minimo(efd);
  auto& b = efd.Bloco_C();
  b.RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  b.RegistroC010New().CNPJ = "11222333000181";
  auto& d = b.RegistroC100New();
  d.COD_MOD = "55";
  d.COD_SIT = TOrviCodSit::sdfCancelado;
  d.COD_PART = "C001";
  d.SER = "1";
  d.NUM_DOC = "77";
  d.CHV_NFE = "35240311222333000181550010000000771000000777";
  d.DT_DOC = Data(2024, 3, 3);
  d.VL_DOC = Cur(100);
  d.IND_PGTO = TOrviIndPgto::tpPrazo;
  b.RegistroC170New().CFOP = "51X2";  // stops the write after the C100 line was built
  efd.IniciaGeracao();
  EXPECT_THROW(efd.WriteBloco_C(true), EOrviSPEDException);
  // The throw comes from the item, after the cancelled C100 line was built. Emptying the
  // participant, date and amount for that line must therefore leave the stored register as the
  // caller filled it.
  const TRegistroC100& guardado = b.RegistroC001().RegistroC010[0].RegistroC100[0];
  EXPECT_EQ(guardado.VL_DOC, Cur(100));
  EXPECT_EQ(guardado.COD_PART, "C001");
  EXPECT_EQ(guardado.DT_DOC, Data(2024, 3, 3));

  efd.LimpaRegistros();  // a failed block write keeps the registers for the caller
  Configura(Data(2024, 3, 1), Data(2024, 3, 31));
  Bloco0Minimo(efd);
  b.RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  b.RegistroC010New().CNPJ = "11222333000181";
  for (auto sit : {TOrviCodSit::sdfCancelado, TOrviCodSit::sdfInutilizado, TOrviCodSit::sdfRegular}) {
    auto& c = b.RegistroC100New();
    c.COD_MOD = "55";
    c.COD_SIT = sit;
    c.COD_PART = "C001";
    c.SER = "1";
    c.NUM_DOC = "77";
    c.CHV_NFE = "35240311222333000181550010000000771000000777";
    c.DT_DOC = Data(2024, 3, 3);
    c.VL_DOC = Cur(100);
  }
  auto lines = Gera();
  // All three records have the same data. Situation 02 keeps model, series, number and key but
  // drops participant, date and amounts; 05 drops the key as well; 00 writes everything, with
  // unassigned amounts as 0,00.
  EXPECT_EQ(Linhas(lines, "C100"),
            (std::vector<std::string>{
                "|C100|0|0||55|02|1|77|35240311222333000181550010000000771000000777|||||||||||||||||||||",
                "|C100|0|0||55|05|1|77||||||||||||||||||||||",
                "|C100|0|0|C001|55|00|1|77|35240311222333000181550010000000771000000777|03032024||100,00|0|0,00|"
                "0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"}));
}

TEST_F(BlocoC, DateAndVersionDependentLayouts) {
  using V = TOrviVersaoLeiauteSPEDContribuicoes;
  // Each row gives a start date and layout version with the expected payment code, C500 field
  // count and presence of C860 and C890. The April and May 2015 rows share version 3.10, so there
  // the date alone brings in the two registers.
  struct Caso {
    const char* nome;
    TDateTime ini;
    V versao;
    const char* pgto;
    std::size_t camposC500;
    bool c860;
  } casos[] = {
      {"June 2012, 2.00", Data(2012, 6, 1), V::vlVersao200, "9", 14, false},
      {"July 2012, 2.01", Data(2012, 7, 1), V::vlVersao201, "2", 14, false},
      {"April 2015, 3.10", Data(2015, 4, 1), V::vlVersao310, "2", 14, false},
      {"May 2015, 3.10", Data(2015, 5, 1), V::vlVersao310, "2", 14, true},
      {"2024, 3.20", Data(2024, 3, 1), V::vlVersao320, "2", 15, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    int y, m, d;
    // Takes the year and month from the start date so the period can end on that month's last day,
    // whatever its length.
    platform::sys::DecodeDate(c.ini, y, m, d);
    Configura(c.ini, Data(y, m, platform::sys::DaysInMonth(y, m)));
    Bloco0Minimo(efd);
    efd.Bloco_0().Registro0000New().COD_VER = c.versao;
    PreencheBlocoC(efd);
    // Set after the fixture has filled the block, so that the first document has the payment kind
    // under test. It is written as 9 in June 2012 and as 2 from July on.
    efd.Bloco_C().RegistroC001().RegistroC010[0].RegistroC100[0].IND_PGTO = TOrviIndPgto::tpSemPagamento;
    auto lines = Gera();
    EXPECT_EQ(testutil::Campos(Linha(lines, "C100")).at(12), c.pgto);
    EXPECT_EQ(testutil::Campos(Linha(lines, "C500")).size(), c.camposC500);
    // One C860 and one C890 are expected together, or neither, hence a sum of 2 or 0.
    EXPECT_EQ(Linhas(lines, "C860").size() + Linhas(lines, "C890").size(), c.c860 ? 2u : 0u);
    ConfereBloco9(lines);
  }
}

TEST_F(BlocoC, HooksMayChangeTheRegisterAndTheirFlagsStayForTheList) {
  Bloco0Minimo(efd);
  auto& b = efd.Bloco_C();
  b.RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  b.RegistroC010New().CNPJ = "11222333000181";
  b.RegistroC400New().COD_MOD = "2D";
  b.RegistroC405New().DT_DOC = Data(2024, 3, 10);
  auto& a = b.RegistroC481New();
  a.VL_BC_PIS = 0.0;
  auto& s = b.RegistroC481New();
  s.VL_BC_PIS = 0.0;
  b.RegistroC481New();  // unassigned
  int chamadas = 0;
  // The hook acts on its first call only. The CST change touches just that register, but the
  // raised flag carries over to the next ones. The lambda holds chamadas by reference, so
  // generation must happen while this test body is running.
  efd.EventsBloco_C().OnBeforeWriteRegistroC481() = [&](TRegistroC481& r, bool& nBc, bool&, bool&, bool&, bool&) {
    if (chamadas++ == 0) {
      nBc = true;
      r.CST_PIS = TOrviCstPis::stpisAliquotaZero;
    }
  };
  EXPECT_TRUE(static_cast<bool>(b.OnBeforeWriteRegistroC481));
  b.OnAfterWriteRegistroC485() = [](TRegistroC485&, bool&, bool&, bool&, bool&, bool&) {};
  // Assigning through OnAfterWriteRegistroC485() fills the OnBeforeWriteRegistroC485 member. It is
  // cleared next, so that C485 is written without a hook for comparison.
  EXPECT_TRUE(static_cast<bool>(b.OnBeforeWriteRegistroC485));
  b.OnBeforeWriteRegistroC485 = nullptr;
  b.RegistroC485New();
  auto lines = Gera();
  // With nBc raised the base is empty in all three lines, even where it was assigned 0.0. The
  // flags left false make the other unassigned values come out as zeros. Only the first line has
  // CST 06.
  EXPECT_EQ(Linhas(lines, "C481"), (std::vector<std::string>{"|C481|06|0,00||0,0000|0,000|0,0000|0,00|||",
                                                             "|C481|01|0,00||0,0000|0,000|0,0000|0,00|||",
                                                             "|C481|01|0,00||0,0000|0,000|0,0000|0,00|||"}));
  // Without a hook an unassigned value stays empty.
  EXPECT_EQ(Linha(lines, "C485"), "|C485|01|0,00||||||||");
  EXPECT_TRUE(static_cast<bool>(efd.Bloco_C().OnBeforeWriteRegistroC481)) << "hooks outlive the generation";
}

}  // namespace
}  // namespace fiscal::sped::efdcontrib::testing
