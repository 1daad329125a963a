// The Sweda STX frame, the answer post-processing and the error table; the exchange with a
// printer is in the SwedaSTX rows of protocolo_test.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <platform/device/device.h>
#include <platform/device/simpeer.h>
#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/swedastx/swedastx.h"

namespace devices::ecf {
namespace {

namespace dev = platform::device;
using STX = TOrviECFSwedaSTX;

// Wraps a body the way the printer does: STX, sequence, body, ETX, then a checksum taken over
// everything before it. The checksum must therefore be appended last.
std::string Bloco(unsigned char seq, const std::string& corpo) {
  std::string b = "\x02";
  b += static_cast<char>(seq);
  b += corpo + "\x03";
  b += static_cast<char>(STX::CalcCheckSum(b));
  return b;
}

TEST(SwedaSTX, FrameSequenceAndChecksum) {
  dev::TOrviDevice d;
  STX stx(&d);
  // The checksum is the sum of the preceding bytes: 02 + 2B + 33 + 34 + 03 = 97 hex. The first
  // sequence number used is 43.
  EXPECT_EQ(stx.PreparaCmd("34"), std::string("\x02\x2B\x33\x34\x03\x97", 6));
  EXPECT_EQ(static_cast<int>(stx.SEQ()), 43);
  EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(stx.PreparaCmd("01")[1])), 44);
  EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(stx.PreparaCmd("01")[1])), 45);
  // An empty command builds no frame and uses up no sequence number, so SEQ stays at 45.
  EXPECT_EQ(stx.PreparaCmd(""), "");
  EXPECT_EQ(static_cast<int>(stx.SEQ()), 45);
  // The sequence runs up to 254 and then returns to 43: from 253 the next two frames carry 254 and
  // 43.
  stx.SetSEQ(253);
  EXPECT_EQ(static_cast<unsigned char>(stx.PreparaCmd("34")[1]), 254);
  EXPECT_EQ(static_cast<unsigned char>(stx.PreparaCmd("34")[1]), 43);
}

TEST(SwedaSTX, RunLengthExpansion) {
  const struct {
    std::string entrada, saida;
  } casos[] = {
      {std::string("A\x1B\x20", 3), "AA"},
      {std::string("A\x1B\x21", 3), "AAA"},
      {std::string("X\x1B\x22Y", 4), "XXXXY"},
      {std::string("\x03\x1B", 2), std::string("\x03\x1B", 2)},   // the checksum after ETX
      {std::string("A\x1B\x1F", 3), "A"},                         // a count of none
      {std::string("\x1B\x21", 2), std::string("\x1B\x21", 2)},   // nothing before it
  };
  // ESC is followed by a count byte, and that byte minus 1F hex is the number of extra copies of
  // the character before it. For X, ESC, 22 hex that is 3 more, giving XXXX, and the Y follows
  // unchanged. Right after ETX the ESC value is a checksum and must not be expanded.
  for (const auto& c : casos) {
    EXPECT_EQ(STX::DescompactaResposta(c.entrada), c.saida) << c.entrada;
  }
}

TEST(SwedaSTX, StatusBlocksReportTextAndCleaning) {
  const std::string mensagem = Bloco(43, "34!0098");
  const std::string cmc7 = Bloco(43, "24!0110<123>");
  const std::string resposta = Bloco(44, "34+0000DADOS");
  // The junk before the first STX goes together with the "34!" status block; the real answer is
  // left byte for byte.
  EXPECT_EQ(STX::RemoveBlocosStatus("xy" + mensagem + resposta), resposta);
  // Not every block with "!" is dropped: the one for command 24 carries data and must stay.
  EXPECT_EQ(STX::RemoveBlocosStatus(mensagem + cmc7 + resposta), cmc7 + resposta);
  // Up to four characters come back as they are here, whereas five without any block are discarded
  // as junk.
  EXPECT_EQ(STX::RemoveBlocosStatus("abcd"), "abcd");
  EXPECT_EQ(STX::RemoveBlocosStatus("abcde"), "");

  // Report text arrives in blocks marked ">", with one more character ahead of the text. The
  // closing "+" block adds nothing, and byte 97 hex becomes a plain hyphen.
  const std::string texto = Bloco(45, "15>xLINHA \x97 UM\n") + Bloco(45, "15>xLINHA DOIS\n") + Bloco(45, "15+0000");
  EXPECT_EQ(STX::ExtraiTextoRelatorio(texto), "LINHA - UM\nLINHA DOIS\n");

  // The NUL becomes a blank, and ETX and what follows it are cut. The explicit length of 5 is
  // needed because the literal contains a NUL.
  EXPECT_EQ(STX::LimpaRetorno(std::string("A\0B\x03" "C", 5)), "A B");
  // The first argument is the number of decimals. With 0 there is no comma, and 9999 gets no
  // thousands separator.
  EXPECT_EQ(STX::FormataValor(2, 18), "18,00");
  EXPECT_EQ(STX::FormataValor(3, 1.5), "1,500");
  EXPECT_EQ(STX::FormataValor(0, 9999), "9999");
}

TEST(SwedaSTX, ErrorTable) {
  EXPECT_EQ(STX::DescricaoErro(0), "");
  // Zero means no error and gives no text, while -1 has a text of its own, unlike other negative
  // codes such as -2.
  EXPECT_EQ(STX::DescricaoErro(-1), "Erro na Interpretação da Resposta do ECF");
  EXPECT_EQ(STX::DescricaoErro(21), "Alíquota de Imposto não programada");
  EXPECT_EQ(STX::DescricaoErro(125), "Sem Papel");
  EXPECT_EQ(STX::DescricaoErro(250), "Totalizadores de ICMS desabilitados, CNPJ não programado!");
  for (int c : {24, 47, 118, 183, 248}) EXPECT_EQ(STX::DescricaoErro(c), "Chamar Assistência Técnica") << c;
  // Gaps in the table and codes outside its range share this general text instead of failing.
  for (int c : {1, 26, 231, 251, 9999, -2}) EXPECT_EQ(STX::DescricaoErro(c), "Consulte o manual") << c;
}

// What the printer's blocks may leave for the next read: junk before STX is dropped and a
// block whose checksum has not come yet is not taken.
TEST(SwedaSTX, IncompleteBlockWaits) {
  dev::TOrviDevice d;
  STX stx(&d);
  std::string buffer = "lixo\x02";
  buffer += static_cast<char>(43);
  buffer += "34+0000\x03";
  TDateTime limite = 0;
  // The call trims the buffer in place even though it returns false, so the next read can append
  // to a block that starts at STX.
  EXPECT_FALSE(stx.VerificaFimLeitura(buffer, limite));
  EXPECT_EQ(buffer.substr(0, 1), "\x02");
  // Ten bytes remain: STX, sequence, the seven of "34+0000" and ETX. The checksum would be the
  // eleventh.
  EXPECT_EQ(buffer.size(), 10u);
}

TEST(SwedaSTX, FactoryAndActivationRefusal) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfSwedaSTX);
  // Choosing the model alone must create this driver. The cast is asserted because the checks
  // below make sense only for it.
  ASSERT_NE(dynamic_cast<STX*>(&ecf.ECF()), nullptr);
  EXPECT_EQ(ecf.ECF().ModeloStr(), "SWEDA");
  EXPECT_EQ(ecf.ECF().RFDID(), "SW");
  EXPECT_EQ(ecf.ECF().PaginaDeCodigo, 1252);
  EXPECT_TRUE(ecf.ECF().IdentificaConsumidorRodape());
  // The handshake was not set by the test: it comes with the choice of model.
  EXPECT_EQ(ecf.Device().HandShake(), dev::THandShake::hsDTR_DSR);
  ecf.Device().SetPorta("DLL");
  try {
    ecf.ECF().Ativar();
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "A impressora: SWEDA requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)");
  }
  EXPECT_FALSE(ecf.ECF().Ativo());
}

TEST(SwedaSTX, ReductionRecordTotals) {
  // The totals are placed after 400 blanks. Each has a code padded to five places followed by
  // digits in hundredths, so GT with 123456 reads as 1234.56. The fixed code width is what
  // separates T1800 from the zeros right behind it.
  std::string reg(400, ' ');
  reg += "GT   000000000000123456T1800000000000000001000F1   000000000000000250";
  EXPECT_DOUBLE_EQ(STX::ValorTotalizador(reg, "GT"), 1234.56);
  EXPECT_DOUBLE_EQ(STX::ValorTotalizador(reg, "T1800"), 10);
  EXPECT_DOUBLE_EQ(STX::ValorTotalizador(reg, "F1"), 2.5);
  // A code that is not in the record counts as zero, not as an error.
  EXPECT_DOUBLE_EQ(STX::ValorTotalizador(reg, "F2"), 0);
  EXPECT_EQ(STX::DescricaoErroDLL(-27), "Cod.: -27 - Status do ECF diferente de 6,0,0,0 (Ack,St1,St2,St3).");
  // A code without a description is reported by number alone.
  EXPECT_EQ(STX::DescricaoErroDLL(-9), "Cod.: -9");
}

// The library runs against the simulator library's CONVECF exports, with the printer on the
// in-process port: the driver gives its port up for the run and takes it back.
class SwedaSTXArquivos : public ::testing::Test {
 protected:
  const std::string pasta = ::testing::TempDir() + "mvstx" + std::to_string(::getpid()) + "/";
  const std::string log = pasta + "chamadas.log";
  std::shared_ptr<dev::TSimulatedPeer> peer = std::make_shared<dev::TSimulatedPeer>();
  int ativacoes = 0;
  // Held by pointer so that it is created only after SetUp has prepared the folder, environment
  // and library name, and destroyed before the folder is removed.
  std::unique_ptr<TOrviECF> ecf;

  // Builds a good answer: ACK, then a block that repeats the request's sequence and the first two
  // characters of its command, "+0000" and the data. Commands without a branch here get an answer
  // with empty data.
  static std::string Resposta(unsigned char seq, const std::string& cmd) {
    std::string dados;
    if (cmd == "34|I1") {
      dados = std::string(81, ' ') + "F";
      // Twelve characters replace twelve, so the F stays at index 81.
      dados.replace(50, 12, "SW0313000001");
    } else if (cmd == "34|H2") {
      dados = "000010007SN S";
    } else if (cmd == "34|U2") {
      dados = "3";
    } else if (cmd == "34") {
      dados = std::string{'A', 'A', '\x80', '\x80'} + "0000";
    }
    return "\x06" + Bloco(seq, cmd.substr(0, 2) + "+0000" + dados);
  }

  void SetUp() override {
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    ::setenv("MV_HOME", pasta.c_str(), 1);
    platform::lib::LibraryNames().Set("CONVECF.DLL", std::string(MVSIM_DIR) + "/libmvsim.so");
    ::setenv("MVSIM_LOG", log.c_str(), 1);
    peer->SetDSR(true).SetCTS(true);
    peer->SetResponder([this](std::string_view b) -> std::string {
      const std::size_t ini = b.find('\x02'), fim = b.find('\x03', ini);
      // Without STX, ETX and the checksum byte behind it, the frame is not complete and gets no
      // answer.
      if (ini == std::string_view::npos || fim == std::string_view::npos || fim + 1 >= b.size()) return "";
      // Skips STX and the sequence byte: in 02 2B 33 34 03 97 ETX is at index 4, so two characters
      // from index 2 give "34".
      const std::string cmd(b.substr(ini + 2, fim - ini - 2));
      // This query serves as the mark of an activation, as the tests rely on one per activation.
      if (cmd == "34|I1") ++ativacoes;
      return Resposta(static_cast<unsigned char>(b[ini + 1]), cmd);
    });
    // The com7 in the name belongs with PORTA=7, which the mirror test expects in the settings
    // file.
    const std::string nome = "stxcom7" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    dev::RegisterSimulatedPeer(nome, peer);
    ecf = std::make_unique<TOrviECF>();
    ecf->SetModelo(TOrviECFModelo::ecfSwedaSTX);
    ecf->Device().SetPorta("SIM:" + nome);
    ecf->ECF().Retentar = false;
    ecf->ECF().IntervaloAposComando = 0;
    ecf->Ativar();
    ASSERT_EQ(ativacoes, 1);
  }
  void TearDown() override {
    for (const char* v : {"MVSIM_LOG", "MVSIM_RET_ECF_DownloadMFD", "MVSIM_SEM_ARQUIVO", "MV_HOME"}) ::unsetenv(v);
    // The driver must let go of its port before the component and the folder disappear.
    ecf->Desativar();
    ecf.reset();
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
  }
  // Reads bytes unchanged, so CR LF and single-byte accents can be compared. A missing file gives
  // "".
  std::string Le(const std::string& arquivo) const {
    std::ifstream f(arquivo, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  std::string Erro(const std::function<void()>& f) {
    try {
      f();
    } catch (const EOrviECFErro& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(SwedaSTXArquivos, MirrorWritesTheSettingsAndGivesThePortBack) {
  const std::string arquivo = pasta + "espelho.txt";
  ecf->ECF().EspelhoMFD_DLL(platform::sys::EncodeDate(2026, 3, 1), platform::sys::EncodeDate(2026, 3, 3), arquivo, {});
  EXPECT_TRUE(std::filesystem::exists(arquivo));
  EXPECT_TRUE(ecf->ECF().Ativo());
  // One activation from SetUp and one when the port is taken back after the run.
  EXPECT_EQ(ativacoes, 2);
  EXPECT_EQ(Le(log), "ECF_AbreConnectC|0|" + pasta + "\nECF_DownloadMFD|" + arquivo +
                         "|1|01/03/26|03/03/26|0\nECF_FechaPortaSerial\n");
  // The section name is expected with the bytes C7 C3, the single-byte codes of its accented
  // letters, not as UTF-8.
  EXPECT_EQ(Le(pasta + "SWC.INI"), "[COMUNICA\xC7\xC3O]\r\nPORTA=7\r\nVELOCIDADE=9600\r\nLOG=" + pasta +
                                       "LogDLLSweda.txt\r\n\r\n[SWEDA]\r\nDIRETORIO=" + pasta + "\r\n");
}

TEST_F(SwedaSTXArquivos, CountersAreFourOrSevenDigits) {
  const std::string arquivo = pasta + "cotepe.txt";
  ecf->ECF().ArquivoMFD_DLL(1, 12, arquivo, {}, TOrviECFFinalizaArqMFD::finMF, TOrviECFTipoContador::tpcCRZ);
  ecf->ECF().ArquivoMFD_DLL(1, 12, arquivo, {}, TOrviECFFinalizaArqMFD::finMFD, TOrviECFTipoContador::tpcCOO);
  const std::string c = Le(log);
  // Four-digit CRZ counters again go through a dump in MF.BIN, here with finMF as the finishing
  // mode.
  EXPECT_NE(c.find("ECF_DownloadMF|" + pasta + "MF.BIN\nECF_ReproduzirMemoriaFiscalMFD|2|0001|0012|" + arquivo + "|" +
                   pasta + "MF.BIN\n"),
            std::string::npos)
      << c;
  // For COO the last argument is empty, as no dump file is passed.
  EXPECT_NE(c.find("ECF_ReproduzirMemoriaFiscalMFD|2|0000001|0000012|" + arquivo + "|\n"), std::string::npos) << c;
}

TEST_F(SwedaSTXArquivos, Cat52OneCallPerDay) {
  using platform::sys::EncodeDate;
  ::setenv("MVSIM_SEM_ARQUIVO", "1", 1);  // the dump stays in the library's own folder
  ecf->ECF().PafMF_GerarCAT52(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 3), pasta);
  // The memory is dumped once and then read once per day, 1 to 3 March with both ends included,
  // all between a single opening and closing of the port.
  EXPECT_EQ(Le(log), "ECF_AbreConnectC|0|" + pasta +
                         "\nECF_DownloadMF|Orvi.MF\nECF_GeraRegistrosCAT52MFD|Orvi.MF|01/03/2026\n"
                         "ECF_GeraRegistrosCAT52MFD|Orvi.MF|02/03/2026\nECF_GeraRegistrosCAT52MFD|Orvi.MF|03/03/2026\n"
                         "ECF_FechaPortaSerial\n");
  // Starts a new log so that the searches below see only the second run.
  std::filesystem::remove(log);
  // The first day is always made.
  ecf->ECF().PafMF_GerarCAT52(EncodeDate(2026, 3, 5), EncodeDate(2026, 3, 3), pasta);
  const std::string c = Le(log);
  EXPECT_NE(c.find("ECF_GeraRegistrosCAT52MFD|Orvi.MF|05/03/2026\n"), std::string::npos) << c;
  // With the start after the end, only 5 March is made; the loop must not walk back towards the
  // 3rd.
  EXPECT_EQ(c.find("04/03/2026"), std::string::npos) << c;
  EXPECT_TRUE(ecf->ECF().Ativo());
}

TEST_F(SwedaSTXArquivos, AFailingCallLeavesTheDriverActive) {
  ::setenv("MVSIM_RET_ECF_DownloadMFD", "0", 1);
  // The message carries the description of the library's return code after the number.
  EXPECT_EQ(Erro([&] { ecf->ECF().EspelhoMFD_DLL(1, 2, pasta + "e.txt", {}); }),
            "Erro ao executar ECF_DownloadMFD.\r\nCod.: 0 - Erro de comunicação.");
  EXPECT_TRUE(ecf->ECF().Ativo());
  // The port was given up before the call failed, so the second activation shows the driver taking
  // it back.
  EXPECT_EQ(ativacoes, 2);
  EXPECT_NE(Le(log).find("ECF_FechaPortaSerial"), std::string::npos);
}

// The binary download is given the full path its existence check uses.
TEST_F(SwedaSTXArquivos, BinaryFiscalMemoryGoesToTheNamedPath) {
  ecf->ECF().ArquivoMF_Binario_DLL(pasta + "mf.bin");
  EXPECT_TRUE(std::filesystem::exists(pasta + "mf.bin"));
  EXPECT_NE(Le(log).find("ECF_DownloadMF|" + pasta + "mf.bin\n"), std::string::npos);
  EXPECT_TRUE(ecf->ECF().Ativo());
}

TEST(SwedaSTXBiblioteca, AMissingFunctionIsNamedBeforeThePortIsGivenUp) {
  platform::sys::TempFolder dir("stx-sem-dll");
  platform::lib::LibraryNames().Set("CONVECF.DLL", std::string(MVSIM_DIR) + "/libmvsim.so");
  // The Sweda ESC driver's library has five of the six: use a library that lacks them all.
  platform::lib::LibraryNames().Set("CONVECF.DLL", dir.File("nao-existe.so"));
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfSwedaSTX);
  try {
    ecf.ECF().EspelhoMFD_DLL(1, 2, dir.File("e.txt"), {});
    FAIL();
  } catch (const EOrviECFErro& e) {
    // The component was never activated, so the functions are looked up without needing a printer,
    // and the first one missing is named.
    EXPECT_STREQ(e.what(), "Erro ao carregar a função:ECF_AbreConnectC de: CONVECF.DLL");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("SWC.INI")));
  // Later tests in this process share the name table and need the simulator library again.
  platform::lib::LibraryNames().Set("CONVECF.DLL", std::string(MVSIM_DIR) + "/libmvsim.so");
}

}  // namespace
}  // namespace devices::ecf
