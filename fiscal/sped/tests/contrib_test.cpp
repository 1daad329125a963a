// The EFD Contribuições component with blocks 0 and 9: start checks, block order, the
// 9900 list, the replaced file, and the layouts of block 0 by period and version.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "contribfixture.h"
#include "golden.h"

namespace fiscal::sped::efdcontrib::testing {
namespace {

namespace fs = std::filesystem;

using Componente = ContribFixture;

TEST_F(Componente, OnlyBlock0GivesTheTwentySixEntriesOf9900InFileOrder) {
  Bloco0Minimo(efd);
  auto lines = Gera();
  testutil::ComparaGolden(efd.NomeArquivo(), "contrib_bloco0_minimo.txt");

  std::vector<std::string> entradas;
  for (const auto& l : Linhas(lines, "9900")) entradas.push_back(testutil::Campos(l).at(1));
  // Block 0 gives 6 codes, the eight blocks from A to 1 give an opening and a closing each, 16 in
  // all, and block 9 gives 4: 26 entries.
  const std::vector<std::string> esperado = {"0000", "0001", "0100", "0110", "0140", "0990", "A001", "A990",
                                             "C001", "C990", "D001", "D990", "F001", "F990", "I001", "I990",
                                             "M001", "M990", "P001", "P990", "1001", "1990", "9001", "9900",
                                             "9990", "9999"};
  EXPECT_EQ(entradas, esperado);
  // The 9900 list counts its own lines, including this one, hence 26.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "|9900|9900|26|"), lines.end());
  // Block 9 has 9001, the 26 lines of 9900, 9990 and 9999, which makes 29 with the last line of
  // the file included.
  EXPECT_EQ(Linha(lines, "9990"), "|9990|29|");
  // 6 lines of block 0, 16 of the eight empty blocks and 29 of block 9 make 51.
  EXPECT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines.back(), "|9999|51|");
  // Every block opens and closes, block I too when it has nothing.
  EXPECT_EQ(Linha(lines, "I001"), "|I001|1|");
  EXPECT_EQ(Linha(lines, "I990"), "|I990|2|");
  EXPECT_EQ(Linha(lines, "A001"), "|A001|1|");
  EXPECT_EQ(Linha(lines, "A990"), "|A990|2|");
  ConfereBloco9(lines);
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(erros.empty()) << erros.front();
  // The registers are gone and the next generation counts from zero.
  EXPECT_TRUE(efd.Bloco_0().Registro0001().Registro0140.Empty());
  Bloco0Minimo(efd);
  Empresa(efd);
  // Comparing whole files catches any counter carried over: a line count that was not reset would
  // give 102 in 9999 instead of 51.
  auto again = Gera();
  EXPECT_EQ(again, lines);
}

TEST_F(Componente, StartChecksRaiseInOrderOrReportAndGoOn) {
  // This component raises at the first failed check, while the efd of the fixture collects the
  // messages in erros and goes on. The two halves of the test cover these two ways.
  TOrviSPEDPisCofins vazio;
  vazio.SetPath("");
  // The try form is used where the text matters, as EXPECT_THROW checks only the type. FAIL makes
  // sure that a call without an exception does not pass.
  try {
    vazio.IniciaGeracao();
    FAIL() << "no error";
  } catch (const EOrviSPEDException& e) {
    EXPECT_STREQ(e.what(), "Informe a data inicial das informações contidas no arquivo!");
  }
  vazio.SetDT_INI(Data(2024, 3, 1));
  // With the initial date set, the start must still fail for want of the final date.
  EXPECT_THROW(vazio.IniciaGeracao(), EOrviSPEDException);
  vazio.SetDT_FIN(Data(2024, 3, 31));
  try {
    // Both dates are now present, so the check that remains is the one for the path or file name.
    vazio.IniciaGeracao();
    FAIL() << "no error";
  } catch (const EOrviSPEDException& e) {
    EXPECT_STREQ(e.what(), "Caminho ou nome do arquivo não informado!");
  }
  // A start that failed does not count as started, so a block write is refused.
  try {
    vazio.WriteBloco_0();
    FAIL() << "no error";
  } catch (const EOrviSPEDException& e) {
    EXPECT_STREQ(e.what(), "Métodos \"IniciaGeracao\" não foi executado");
  }

  // A period from the 2nd that ends before the month's end still gives the file.
  Configura(Data(2024, 3, 2), Data(2024, 3, 30));
  Bloco0Minimo(efd);
  auto lines = Gera();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(erros, (std::vector<std::string>{
                       "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!",
                       "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"}));
  // The 38 characters end inside the company name. They show that the dates go out as given,
  // 02032024 and 30032024, and are not moved to the limits of the month.
  EXPECT_EQ(Linha(lines, "0000").substr(0, 38), "|0000|006|0|||02032024|30032024|MERCAD");
}

TEST_F(Componente, AFailedGenerationKeepsThePreviousFileAndClearsTheRegisters) {
  Bloco0Minimo(efd);
  auto bom = Gera();
  // The bytes of the good file are kept to prove, after each failure below, that it was not
  // touched.
  const std::string antes = testutil::ReadBytes(efd.NomeArquivo());

  Bloco0Minimo(efd);
  efd.Bloco_0().Registro0150New().COD_PAIS = "BR";  // not a number
  try {
    // SaveFileTXT works without a call to IniciaGeracao: it starts the generation and writes the
    // blocks itself, and so reaches the bad 0150.
    efd.SaveFileTXT();
    FAIL() << "no error";
  } catch (const EOrviSPEDException& e) {
    EXPECT_STREQ(e.what(), "(0150) O campo COD_PAIS é numérico e não aceita \"BR\"");
  }
  // The previous file must be intact and the temporary one gone: a failed generation leaves no
  // partial output under either name.
  EXPECT_EQ(testutil::ReadBytes(efd.NomeArquivo()), antes);
  EXPECT_FALSE(fs::exists(efd.NomeArquivoTemporario()));
  EXPECT_TRUE(efd.Bloco_0().Registro0001().Registro0140.Empty()) << "SaveFileTXT clears after an error";
  EXPECT_FALSE(efd.Iniciado());

  // A block write that fails ends the generation too: the next write raises.
  Bloco0Minimo(efd);
  efd.Bloco_0().Registro0150New().COD_PAIS = "BR";
  efd.IniciaGeracao();
  // The call asks for block A, but block 0 is written first and its 0150 raises the error.
  EXPECT_THROW(efd.WriteBloco_A(true), EOrviSPEDException);
  EXPECT_THROW(efd.WriteBloco_9(), EOrviSPEDException);
  EXPECT_EQ(testutil::ReadBytes(efd.NomeArquivo()), antes);
  EXPECT_FALSE(fs::exists(efd.NomeArquivoTemporario()));
}

TEST_F(Componente, BlocksGoInFileOrderWhateverTheCallerCalls) {
  Bloco0Minimo(efd);
  efd.IniciaGeracao();
  efd.IniciaGeracao();  // a second start changes nothing
  // Registers may still be filled after the start, as long as their block has not been written.
  efd.Bloco_1().Registro1001().IND_MOV = TOrviIndMov::imSemDados;
  efd.WriteBloco_D();  // writes 0, A and C first
  // The final name does not exist while blocks are being written; the file is expected there only
  // after SaveFileTXT.
  EXPECT_FALSE(fs::exists(efd.NomeArquivo()));
  // The call also writes the blocks still missing between D and 9, as the order checked below
  // shows.
  efd.WriteBloco_9();
  efd.WriteBloco_P();  // already written: nothing more
  efd.SaveFileTXT();
  auto lines = testutil::ReadLines(efd.NomeArquivo());
  std::string blocos;
  // An opening register is the block letter followed by 001, so A001 adds A, while a code such as
  // 9900 adds nothing.
  for (const auto& c : Codigos(lines))
    if (c.substr(1) == "001") blocos += c[0];
  EXPECT_EQ(blocos, "0ACDFIMP19");
  ConfereBloco9(lines);
}

TEST_F(Componente, BlockIInEveryFileFrom2014WithOrWithoutData) {
  struct Caso {
    TDateTime ini, fim;
    bool pedido;
    bool escrito;
  } casos[] = {{Data(2014, 1, 1), Data(2014, 1, 31), true, true},
               {Data(2013, 12, 1), Data(2013, 12, 31), true, false},
               {Data(2014, 1, 1), Data(2014, 1, 31), false, true},
               {Data(2026, 11, 1), Data(2026, 11, 30), false, true}};
  for (const Caso& c : casos) {
    Configura(c.ini, c.fim);
    Bloco0Minimo(efd);
    if (c.pedido) efd.Bloco_I().RegistroI001().IND_MOV = TOrviIndMov::imComDados;
    auto lines = Gera();
    auto codigos = Codigos(lines);
    auto i001 = std::find(codigos.begin(), codigos.end(), "I001");
    EXPECT_EQ(i001 != codigos.end(), c.escrito);
    // The neighbours are read only when I001 was found, since end() must not be dereferenced.
    if (c.escrito) {
      EXPECT_EQ(*(i001 - 1), "F990");
      // I001 and I990 are the whole block, as no I010 was added even where data was announced, so
      // M001 comes two places after the opening.
      EXPECT_EQ(*(i001 + 2), "M001");
    }
    ConfereBloco9(lines);
  }
}

TEST_F(Componente, BlockPNeedsA0145OrNoDataAndFrom2025IsOnlyOpenedAndClosed) {
  struct Caso {
    const char* nome;
    TDateTime ini, fim;
    bool com0145;
    std::vector<std::string> p;
  } casos[] = {
      {"2024 with data but no 0145: left out", Data(2024, 3, 1), Data(2024, 3, 31), false, {}},
      {"2024 with 0145", Data(2024, 3, 1), Data(2024, 3, 31), true, {"|P001|0|", "|P990|2|"}},
      {"2025: no 0145, no data registers", Data(2025, 4, 1), Data(2025, 4, 30), true, {"|P001|1|", "|P990|2|"}},
  };
  // In all three cases P001 announces data, so the result depends only on the 0145 and the period.
  // A block P without data needs no 0145: the first test of this file has P001 and P990 without
  // one.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Configura(c.ini, c.fim);
    Bloco0Minimo(efd);
    if (c.com0145) {
      auto& r = efd.Bloco_0().Registro0145New();
      r.COD_INC_TRIB = "1";
      r.VL_REC_TOT = Cur(1000);
      // The two parts add up to the total: 800 and 200 make 1000.
      r.VL_REC_ATIV = Cur(800);
      r.VL_REC_DEMAIS_ATIV = Cur(200);
    }
    efd.Bloco_P().RegistroP001().IND_MOV = TOrviIndMov::imComDados;
    auto lines = Gera();
    std::vector<std::string> p;
    for (const auto& l : lines)
      if (l[1] == 'P') p.push_back(l);
    // In the 2025 case P001 goes out with 1, no data, although the caller set it to having data.
    EXPECT_EQ(p, c.p);
    // From 2025 the 0145 itself is dropped, even when the caller has filled one.
    EXPECT_EQ(Linhas(lines, "0145").size(), c.com0145 && c.ini < Data(2025, 1, 1) ? 1u : 0u);
    ConfereBloco9(lines);
  }
}

TEST_F(Componente, WritingInPiecesKeepsOneOpeningAndCountsAllPieces) {
  Bloco0Minimo(efd);
  auto& a = efd.Bloco_A();
  a.RegistroA001New().IND_MOV = TOrviIndMov::imComDados;
  a.RegistroA010New().CNPJ = "11222333000181";
  efd.IniciaGeracao();
  a.RegistroA100New().NUM_DOC = "1";
  // With false the block stays open: the A100 written so far are out, and A990 waits until the
  // block is closed.
  efd.WriteBloco_A(false);
  a.RegistroA100New().NUM_DOC = "2";
  a.RegistroA100New().NUM_DOC = "3";
  // The second piece adds only the two new A100; the opening and the A010 are not written again.
  efd.WriteBloco_A(false);
  // Block C cannot begin while block A is open, so this call also closes block A.
  efd.WriteBloco_C(true);
  EXPECT_EQ(a.RegistroA100Count(), 3);
  efd.SaveFileTXT();
  auto lines = testutil::ReadLines(efd.NomeArquivo());
  EXPECT_EQ(Linhas(lines, "A001"), std::vector<std::string>{"|A001|0|"});
  EXPECT_EQ(Linhas(lines, "A010").size(), 1u);
  EXPECT_EQ(Linhas(lines, "A100").size(), 3u);
  // A001, A010, three A100 and A990 itself make 6 lines over both pieces.
  EXPECT_EQ(Linhas(lines, "A990"), std::vector<std::string>{"|A990|6|"});
  EXPECT_EQ(Linha(lines, "9900|A100"), "|9900|A100|3|");
  ConfereBloco9(lines);
}

// Formats and layouts of block 0, by period and version.
using Bloco0 = ContribFixture;

TEST_F(Bloco0, FormatsByKindUnderAPointDecimalLocale) {
  const char* anterior = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the string that the pointer
  // refers to.
  std::string salvo = anterior ? anterior : "C";
  // The C locale uses a point for decimals, so the commas expected below must come from the writer
  // and not from the locale.
  std::setlocale(LC_NUMERIC, "C");
  TOrviTXTClass t;
  EXPECT_EQ(t.DFill(1.65, 4), "1,6500");
  EXPECT_EQ(t.DFill(0, 4), "0,0000");

  Bloco0Minimo(efd);
  auto& r110 = efd.Bloco_0().Registro0110New();
  // The 0111 is written only with the proportional method and a regime that is not purely
  // cumulative, so the method must be set for its line to appear.
  r110.IND_APRO_CRED = TOrviIndAproCred::indMetodoDeRateioProporcional;
  r110.Registro0111.REC_BRU_NCUM_TRIB_MI = Cur(1234.5);
  r110.Registro0111.REC_BRU_TOTAL = Cur(1234.5);
  auto& r900 = efd.Bloco_0().Registro0900New();
  r900.REC_TOTAL_BLOCO_A = 10.5;
  r900.REC_NRB_BLOCO_C = 2.25;
  auto lines = Gera();
  // The locale belongs to the whole process, so it is put back as soon as the file is written.
  std::setlocale(LC_NUMERIC, salvo.c_str());
  EXPECT_EQ(Linha(lines, "0111"), "|0111|1234,50|0,00|0,00|0,00|1234,50|");
  // The two kinds of column differ when not filled: a REC_TOTAL goes out as 0,00, but a REC_NRB
  // stays blank. Here only block A has a total and only block C has the other value.
  EXPECT_EQ(Linha(lines, "0900"), "|0900|10,50||0,00|2,25|0,00||0,00||0,00||0,00||0,00||");
  EXPECT_EQ(Linha(lines, "0100"),
            "|0100|CONTABIL EXEMPLO|52998224725|SP123456||01001000|RUA DIREITA|10||SE|1133334444||"
            "contabil@exemplo.com.br|3550308|");
}

TEST_F(Bloco0, Register0110FollowsTheLayoutVersion) {
  using V = TOrviVersaoLeiauteSPEDContribuicoes;
  struct Caso {
    V versao;
    TOrviCodIncTrib inc;
    TOrviIndAtiv ativ;
    const char* linha;
  } casos[] = {
      {V::vlVersao320, TOrviCodIncTrib::codEscrOpIncCumulativo, TOrviIndAtiv::indAtivoFincanceira, "|0110|2||1||"},
      {V::vlVersao320, TOrviCodIncTrib::codEscrOpIncCumulativo, TOrviIndAtiv::indAtivComercio, "|0110|2||1|9|"},
      {V::vlVersao310, TOrviCodIncTrib::codEscrOpIncNaoCumulativo, TOrviIndAtiv::indAtivComercio, "|0110|1|2|1||"},
      {V::vlVersao200, TOrviCodIncTrib::codEscrOpIncCumulativo, TOrviIndAtiv::indAtivComercio, "|0110|2||1|"},
      {V::vlVersao100, TOrviCodIncTrib::codEscrOpIncCumulativo, TOrviIndAtiv::indAtivComercio, "|0110|2|2|1|"},
  };
  // The period stays in March 2024, so the layout follows COD_VER alone. Version 100 writes the
  // credit method even for a cumulative regime; from 200 on it is blank there. The last field
  // comes with the later versions, and in 320 it is filled for commerce but blank for the
  // financial activity.
  for (const Caso& c : casos) {
    Configura(Data(2024, 3, 1), Data(2024, 3, 31));
    Bloco0Minimo(efd);
    efd.Bloco_0().Registro0000New().COD_VER = c.versao;
    efd.Bloco_0().Registro0000New().IND_ATIV = c.ativ;
    auto& r = efd.Bloco_0().Registro0110New();
    r.COD_INC_TRIB = c.inc;
    // The method and IND_REG_CUM are set alike in every case, so a blank in the expected line
    // comes from the writer's rules and not from an empty property.
    r.IND_APRO_CRED = TOrviIndAproCred::indMetodoDeRateioProporcional;
    r.IND_REG_CUM = TOrviIndRegCum::codRegimeCompetEscritDetalhada;
    auto lines = Gera();
    EXPECT_EQ(Linha(lines, "0110"), c.linha);
    // 0111 only for a non-cumulative share with the proportional method.
    EXPECT_EQ(Linhas(lines, "0111").size(), c.inc == TOrviCodIncTrib::codEscrOpIncCumulativo ? 0u : 1u);
  }
}

TEST_F(Bloco0, Register0035FromMarch2014) {
  for (int mes : {2, 3}) {
    // The last day is computed, 28 for February 2014 and 31 for March, because the start check
    // reports a period that does not end with its month.
    Configura(Data(2014, mes, 1), Data(2014, mes, platform::sys::DaysInMonth(2014, mes)));
    Bloco0Minimo(efd);
    auto& r = efd.Bloco_0().Registro0035New();
    r.COD_SCP = "12345678000195";
    r.DESC_SCP = "SCP UM";
    auto lines = Gera();
    EXPECT_EQ(Linhas(lines, "0035").size(), mes == 3 ? 1u : 0u) << mes;
    EXPECT_EQ(Linha(lines, "9900|0035").empty(), mes == 2);
    ConfereBloco9(lines);
  }
}

TEST_F(Bloco0, EstablishmentRegistersGoUnderTheLastEstablishment) {
  auto& b0 = efd.Bloco_0();
  try {
    // With no 0140 there is nothing to attach the register to, so the call raises at once instead
    // of failing later, when the file is written.
    b0.Registro0150New();
    FAIL() << "no error";
  } catch (const EOrviSPEDException& e) {
    EXPECT_STREQ(e.what(), "O registro 0150 deve ser filho do registro 0140, e não existe nenhum 0140 pai!");
  }
  try {
    b0.Registro0450New();
    FAIL() << "no error";
  } catch (const EOrviSPEDException& e) {
    EXPECT_STREQ(e.what(), "O registro 0450 deve ser filho do registro 0140, e não existe nenhum 0140 pai!");
  }
  Bloco0Minimo(efd);
  // From here on the new registers go under this second establishment; the first one must stay
  // without any 0150.
  b0.Registro0140New().COD_EST = "2";
  try {
    // The 0205 hangs from a 0200, so having a 0140 is not enough.
    b0.Registro0205New();
    FAIL() << "no error";
  } catch (const EOrviSPEDException& e) {
    EXPECT_STREQ(e.what(), "O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!");
  }
  auto& p1 = b0.Registro0150New();
  p1.COD_PART = "C001";
  p1.NOME = "CLIENTE UM";
  p1.COD_PAIS = "1058";
  p1.CPF = "52998224725";
  p1.COD_MUN = 3550308;
  auto& p2 = b0.Registro0150New();
  p2.COD_PART = "F002";
  p2.NOME = "FORNECEDOR FRANCES";
  // The country code is padded to five digits, so 0249 becomes 00249. With this foreign country
  // the municipality goes out blank although it was given, while C001, with country 1058, keeps
  // it.
  p2.COD_PAIS = "0249";
  p2.COD_MUN = 3550308;
  auto& p3 = b0.Registro0150New();
  p3.COD_PART = "C003";
  // The check digits are wrong on purpose: 11222333000181 is the valid number. The error is
  // reported and the line is still written with the number as given.
  p3.CNPJ = "11222333000100";
  const auto& lista = b0.Registro0001().Registro0140.Last().Registro0150;
  // The lookup finds a participant by document number or by code, and a different letter case does
  // not match.
  EXPECT_TRUE(LocalizaRegistro0150(lista, "52998224725"));
  EXPECT_TRUE(LocalizaRegistro0150(lista, "C001"));
  EXPECT_FALSE(LocalizaRegistro0150(lista, "c001"));
  EXPECT_TRUE(b0.Registro0001().Registro0140[0].Registro0150.Empty());

  auto& i1 = b0.Registro0200New();
  i1.COD_ITEM = "1";
  i1.DESCR_ITEM = "ARROZ 5KG";
  i1.UNID_INV = "UN";
  i1.COD_GEN = "10";
  i1.ALIQ_ICMS = 18.0;
  auto& i2 = b0.Registro0200New();
  i2.COD_ITEM = "2";
  i2.DESCR_ITEM = "CERVEJA";
  i2.COD_GEN = "123";
  // This gives type 99, while the first item, with no type set, goes out as 00.
  i2.TIPO_ITEM = TOrviTipoItem::tiOutras;
  // A code made only of spaces counts as empty, and the 0206 is then left out of the file.
  b0.Registro0206New().COD_COMB = "  ";
  b0.Registro0208New().COD_TAB = TOrviIndCodIncidencia::codIndiTabXII;
  // Both calls have to reach the same 0208, since the one expected line holds the table from the
  // first and the group from the second.
  b0.Registro0208New().COD_GRU = "01";
  auto lines = Gera();
  EXPECT_EQ(Linhas(lines, "0150"),
            (std::vector<std::string>{"|0150|C001|CLIENTE UM|01058||52998224725||3550308||||||",
                                      "|0150|F002|FORNECEDOR FRANCES|00249||||||||||",
                                      "|0150|C003|||11222333000100|||||||||"}));
  EXPECT_EQ(Linhas(lines, "0200"), (std::vector<std::string>{"|0200|1|ARROZ 5KG|||UN|00|||10||18,00|",
                                                             "|0200|2|CERVEJA||||99|||123|||"}));
  EXPECT_TRUE(Linhas(lines, "0206").empty());
  EXPECT_EQ(Linha(lines, "0208"), "|0208|12|01||");
  // The messages follow the writing order, participants before items. C003 gives two, and its
  // first shows nothing after the hyphen because the name is empty.
  EXPECT_EQ(erros, (std::vector<std::string>{"(0-0150) C003-, o CNPJ \"11222333000100\" digitado é inválido!",
                                             "(0-0150) O nome do participante é obrigatório!",
                                             "(0-0200) O código do gênero \"123\" digitado é inválido!"}));
  ConfereBloco9(lines);
}

TEST_F(Bloco0, AccountantChecksReportAndTheLineIsStillWritten) {
  auto& b0 = efd.Bloco_0();
  Bloco0Minimo(efd);
  // The accountant created by Bloco0Minimo is changed in place, so only the three fields below
  // differ from a valid one.
  auto& ct = b0.Registro0001().Registro0100[0];
  ct.CPF.clear();
  ct.CRC.clear();
  ct.COD_MUN = 1234567;
  auto lines = Gera();
  // The checks do not stop at the first error: all three problems are reported, in this order.
  EXPECT_EQ(erros, (std::vector<std::string>{
                       "(0-0100) CONTADOR CONTABIL EXEMPLO: O CNPJ/CPF é obrigatório!",
                       "(0-0100) CONTADOR CONTABIL EXEMPLO: O CRC é obrigatório!",
                       "(0-0100) CONTADOR CONTABIL EXEMPLO: O código do município \"1234567\" digitado é inválido!"}));
  EXPECT_EQ(Linhas(lines, "0100").size(), 1u);
}

TEST_F(Bloco0, SettingsReachEveryBlockAndEmptyLinesKeepTheirFields) {
  // With this setting a delimiter inside a text is taken out. Left in, it would split the field
  // and shift all those after it.
  efd.SetReplaceDelimitador(true);
  Bloco0Minimo(efd);
  efd.Bloco_0().Registro0000New().NOME = "  MERCADO|EXEMPLO  ";
  efd.Bloco_0().Registro0600New();  // every field empty
  efd.Bloco_C().RegistroC001New().IND_MOV = TOrviIndMov::imComDados;
  efd.Bloco_C().RegistroC010New().CNPJ = "";
  auto lines = Gera();
  // The delimiter disappears without leaving a space, and the blanks at both ends are trimmed.
  EXPECT_EQ(testutil::Campos(Linha(lines, "0000")).at(7), "MERCADOEXEMPLO");
  // Unlike a 0206 with a blank code, a 0600 with nothing filled is written, with its three fields
  // blank.
  EXPECT_EQ(Linha(lines, "0600"), "|0600||||");
  EXPECT_EQ(Linha(lines, "C010"), "|C010|00000000000000|1|") << "text(14) of an empty CNPJ";
  ConfereBloco9(lines);
}

TEST(ContribTabelas, CodesOfTheTables) {
  using V = TOrviVersaoLeiauteSPEDContribuicoes;
  // Versions 101 and 200 share the code 002, so the code alone does not tell which enum value it
  // came from.
  EXPECT_EQ(ContribCodVerToStr(V::vlVersao101), "002");
  EXPECT_EQ(ContribCodVerToStr(V::vlVersao200), "002");
  EXPECT_EQ(ContribCodVerToStr(V::vlVersao320), "006");
  try {
    // A value outside the enum raises instead of putting a wrong code in the file.
    ContribCodVerToStr(static_cast<V>(7));
    FAIL() << "no error";
  } catch (const EOrviSPEDException& e) {
    EXPECT_STREQ(e.what(), "Valor informado inválido para ser convertido em TOrviCodVer");
  }
  EXPECT_EQ(ContribNatBcCredToStr(TOrviNatBcCred::bccVazio), "");
  EXPECT_EQ(ContribNatBcCredToStr(TOrviNatBcCred::bccEstoqueAberturaBens), "18");
  EXPECT_EQ(ContribCstPisToStr(TOrviCstPis::stpisNenhum), "");
  EXPECT_EQ(ContribCstPisToStr(TOrviCstPis::stpisOutrasOperacoesSaida), "49");
  EXPECT_EQ(ContribCstCofinsToStr(TOrviCstCofins::stcofinsOperAquiPorST), "75");
  // The official table: "98" other entries, "99" other operations.
  EXPECT_EQ(ContribStrToCstPis("98"), TOrviCstPis::stpisOutrasOperacoesEntrada);
  EXPECT_EQ(ContribStrToCstPis("99"), TOrviCstPis::stpisOutrasOperacoes);
  EXPECT_EQ(StrToCstPisEFD(""), TOrviCstPis::stpisNenhum);
  // Reading is more lenient than writing: an unknown code gives stpisNenhum, the same as an empty
  // text, and raises nothing.
  EXPECT_EQ(ContribStrToCstPis("100"), TOrviCstPis::stpisNenhum);
  EXPECT_EQ(StrToCstCofinsEFD("50"), TOrviCstCofins::stcofinsOperCredExcRecTribMercInt);
  // The round trip covers ordinals 0 to 33. If two values shared one code, one of them would come
  // back with the other's ordinal.
  for (int i = 0; i < 34; ++i)
    EXPECT_EQ(Ord(ContribStrToCstPis(ContribCstPisToStr(static_cast<TOrviCstPis>(i)))), i);
  // The value for none gives an empty text, so the field goes out blank and not as 000, which is a
  // real code.
  EXPECT_EQ(ContribCstIcmsToStr(TOrviCstIcms::sticmsNenhum), "");
  EXPECT_EQ(ContribCstIcmsToStr(TOrviCstIcms::sticmsTributadaIntegralmente), "000");
  EXPECT_EQ(ContribCstIcmsToStr(TOrviCstIcms::sticmsEstrangeiraAdqMercIntOutros), "290");
  EXPECT_EQ(ContribCstIcmsToStr(TOrviCstIcms::csticms541), "541");
  EXPECT_EQ(ContribCstIcmsToStr(TOrviCstIcms::csticms890), "890");
  EXPECT_EQ(ContribCstIcmsToStr(TOrviCstIcms::sticmsSimplesNacionalOutros), "900");
  EXPECT_EQ(ContribCstIcmsToStr(TOrviCstIcms::sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente),
            "261");
  EXPECT_EQ(ContribCstIpiToStr(TOrviCstIpi::stipiVazio), "");
  EXPECT_EQ(ContribIndFrtToStr(TOrviIndFrt::tfSemCobrancaFrete), "9");
  EXPECT_EQ(ContribCodAjToStr(TOrviCodAj::codAjIcmsDestDFCompl), "25");
  EXPECT_EQ(ContribCodContToStr(TOrviCodCont::ccPISPasepSalarios), "99");
  EXPECT_EQ(ContribOrigemProcessoToStr(TOrviOrigemProcesso::opNenhum), "");
  EXPECT_EQ(ContribCodSitToStr(TOrviCodSit::sdfEspecial), "08");
  EXPECT_THROW(ContribCodSitFToStr(static_cast<TOrviCodSitF>(3)), EOrviSPEDException);
}

}  // namespace
}  // namespace fiscal::sped::efdcontrib::testing
