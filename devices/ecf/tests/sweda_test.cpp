// The Sweda driver's own rules apart from an exchange: the minimum print wait, the texts
// the answers map to and the modem lines around a command (on the in-process port, which
// sees DTR). The exchanges themselves are rows of protocolo_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include <platform/device/simpeer.h>
#include <platform/device/transcript.h>
#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/sweda/sweda.h"

namespace devices::ecf {
namespace {

namespace dev = platform::device;

// The rows fit a fifth of the time-out in whole seconds, except that 5 still gives 0. So 9 gives 1
// and 30 gives 6, while 120 would give 24 and is held at 10.
TEST(SwedaEsperaMinima, FollowsTheTimeOutWithinOneToTenSeconds) {
  const struct {
    int timeOut, segundos;
  } casos[] = {{0, 0}, {5, 0}, {6, 1}, {9, 1}, {30, 6}, {120, 10}, {200, 10}};
  for (const auto& c : casos) EXPECT_EQ(TOrviECFSweda::SegundosEsperaMinima(c.timeOut), c.segundos) << c.timeOut;
}

// Sets the model letter directly, so the answer texts can be checked for either generation without
// a port or an activation.
class SwedaModeloB : public TOrviECFSweda {
 public:
  explicit SwedaModeloB(char letra) : TOrviECFSweda(nullptr) { fsModeloSweda = letra; }
};

TEST(SwedaRespostas, MapToTheirTexts) {
  const std::string checklist =
      "\r\nVerifique:\r\n- A impressora está ligada ? \r\n- A tampa está aberta ?\r\n- Os cabos estão conectados ?";
  const struct {
    char letra;
    const char* resposta;
    std::string texto;
  } casos[] = {
      {'C', "", "^TIMEOUT"},
      {'C', ".-P002}", "Comando não foi enviado a Impressora." + checklist},
      {'C', ".-P006}", "Não foi recebida a resposta da Impressora." + checklist},
      {'C', ".-P009}", checklist},
      {'C', ".-P0001}", ""},  // not seven characters: a status answer with nothing set
      {'C', ".-P200}", "Time-out de Transmissao\r\n" + checklist},
      {'C', ".-P01}", "Impressora fora de linha\r\n" + checklist},
      {'B', ".-P01}", ""},
      {'B', ".-P11}", "Impressora fora de linha\r\n" + checklist},
      {'C', ".-P", ""},  // missing places read as blanks
      {'C', ".-0010SEM TEXTO}", "SEM TEXTO"},
      {'C', ".-0010}", ""},
      {'C', ".+C123 qualquer}", ""},
      {'C', "texto}", ""},
  };
  // The letter decides which place of a status answer counts: ".-P01}" means off line for C but
  // nothing for B, which reports it only once the first place is set, as in ".-P11}".
  for (const auto& c : casos) {
    // A new driver for each row keeps the sequence token of one answer from reaching the next.
    SwedaModeloB d(c.letra);
    EXPECT_EQ(d.TextoErroResposta(c.resposta), c.texto) << c.resposta;
  }
  SwedaModeloB d('C');
  d.TextoErroResposta(".+C123 qualquer}");
  // The token is the four characters after ".+", here C123.
  EXPECT_EQ(d.OldSeq(), "C123");
  d.TextoErroResposta(".-0010X}");
  EXPECT_EQ(d.OldSeq(), "C123");  // only a good answer brings a token
}

// Builds a fixed-width answer: tamanho zeros, the opening text laid over the start, each field at
// its 1-based position, then the closing brace. With a length of 30, {28, "1.0"} fills indexes 27
// to 29 and the brace lands at 30. A field must start within the length, or replace throws; one
// that runs past the end would lengthen the answer and shift the brace.
std::string Campos(const std::string& inicio, int tamanho, const std::vector<std::pair<int, std::string>>& campos) {
  std::string r(tamanho, '0');
  r.replace(0, inicio.size(), inicio);
  for (const auto& [pos, texto] : campos) r.replace(pos - 1, texto.size(), texto);
  return r + "}";
}

// DTR goes down while the frame is written and up again before the answer is read.
TEST(SwedaLinhas, DtrIsLoweredAroundEveryFrame) {
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  dev::TTranscriptRecorder gravador;
  peer->SetRecorder(&gravador);
  peer->SetDSR(true).SetCTS(true);
  // The frames scripted ahead of 08 are the ones the driver sends on its own account; only 08
  // comes from the test. They are matched as whole frames, so a new query in the driver needs its
  // own entry here.
  peer->Expect("\x1B.271}").Answer(Campos(".+C", 125, {{7, "1"}, {125, "H"}}));
  peer->Expect("\x1B.27G}").Answer(Campos(".+C", 30, {{7, "G"}, {28, "1.0"}}));
  peer->Expect("\x1B.27H}").Answer(Campos(".+C", 39, {{7, "H"}, {28, "01.00.05"}}));
  peer->Expect("\x1B.28}").Answer(".+C000}");
  peer->Expect("\x1B.08}").Answer(".+C000}");
  dev::RegisterSimulatedPeer("sweda-dtr", peer);
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfSweda);
  ecf.Device().SetPorta("SIM:sweda-dtr");
  // Without retries a bad answer fails at once instead of sending a frame the script does not
  // expect, and a zero interval keeps the test quick.
  ecf.ECF().Retentar = false;
  ecf.ECF().IntervaloAposComando = 0;
  ecf.Ativar();
  // Activation also toggles DTR. Its lines must go, because find returns the first match and would
  // otherwise report positions from an earlier frame.
  gravador.Clear();
  ecf.ECF().EnviaComando("08");
  EXPECT_TRUE(peer->DTR());
  const std::string t = gravador.Text();
  const std::size_t baixa = t.find("DTR 0\n"), tx = t.find("TX 1B \".08}\"\n"), sobe = t.find("DTR 1\n"),
                    rx = t.find("RX \".+C000}\"\n");
  // These must stop the test: npos is the largest size_t, so a missing later line would satisfy
  // the less-than checks below. The transcript is printed to show what did happen.
  ASSERT_NE(baixa, std::string::npos) << t;
  ASSERT_NE(tx, std::string::npos) << t;
  ASSERT_NE(sobe, std::string::npos) << t;
  ASSERT_NE(rx, std::string::npos) << t;
  EXPECT_LT(baixa, tx);
  EXPECT_LT(tx, sobe);
  // An empty list means that no frame departed from the script.
  EXPECT_TRUE(peer->Mismatches().empty());
  ecf.Desativar();
}

TEST(SwedaAtivacao, RefusesAPortThatIsNotSerialAndAPrinterThatGivesNoGeneration) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfSweda);
  // The refusal depends on the kind of port: a TCP address is turned down with the message asking
  // for a serial one.
  ecf.Device().SetPorta("TCP:127.0.0.1:1");
  try {
    ecf.Ativar();
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "A impressora: Sweda requer\nPorta Serial:  (COM1, COM2, COM3, ...)");
  }
  // A "271" answer without the model letter: no generation.
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  peer->SetDSR(true).SetCTS(true);
  peer->Expect("\x1B.271}").Answer(".+T0000}");
  peer->Expect("\x1B.27G}").Answer(Campos(".+C", 30, {{7, "G"}, {28, "1.0"}}));
  dev::RegisterSimulatedPeer("sweda-sem", peer);
  // The same component is used again, so the refused attempt must leave it able to take another
  // port.
  ecf.Device().SetPorta("SIM:sweda-sem");
  ecf.ECF().Retentar = false;
  ecf.ECF().IntervaloAposComando = 0;
  try {
    ecf.Ativar();
    FAIL();
  } catch (const EOrviECFNaoInicializado& e) {
    EXPECT_STREQ(e.what(), "Erro inicializando a impressora Sweda");
  }
  // A failed activation has to release the port as well as leave the driver inactive.
  EXPECT_FALSE(ecf.Ativo());
  EXPECT_FALSE(ecf.Device().Ativo());
}

// CONVECF.DLL through the simulator library, on an ST printer of the in-process port that
// answers every activation: each library run shows as one more "271".
class SwedaArquivos : public ::testing::Test {
 protected:
  // The process id keeps parallel runs apart. The final slash is needed because file names are
  // simply appended, and log is built from pasta, so pasta must be declared first.
  std::string pasta = ::testing::TempDir() + "mvsweda" + std::to_string(::getpid()) + "/";
  std::string log = pasta + "chamadas.log";
  std::shared_ptr<dev::TSimulatedPeer> peer = std::make_shared<dev::TSimulatedPeer>();
  // Counts the "271" frames. Since one is sent per activation, it shows how often the driver was
  // taken down and brought back.
  int ativacoes = 0;
  TOrviECF ecf;

  void SetUp() override {
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    // The driver only asks that this file exists, so an empty one will do.
    std::ofstream(pasta + "Swmfd.dll") << "";
    platform::lib::LibraryNames().Set("CONVECF.DLL", std::string(MVSIM_DIR) + "/libmvsim.so");
    ::setenv("MVSIM_LOG", log.c_str(), 1);
    peer->SetDSR(true).SetCTS(true);
    // Answers by content rather than by script, because a library run activates the driver again
    // and the number of exchanges varies between tests.
    peer->SetResponder([this](std::string_view b) -> std::string {
      if (b == "\x1B.271}") {
        ++ativacoes;
        return Campos(".+C", 125, {{7, "1"}, {125, "H"}});
      }
      if (b == "\x1B.27G}") return Campos(".+C", 30, {{7, "G"}, {28, "1.0"}});
      if (b == "\x1B.27H}") return Campos(".+C", 39, {{7, "H"}, {28, "01.00.05"}});
      // Any other frame is accepted, so the tests do not depend on which further commands the
      // driver sends.
      return ".+C000}";
    });
    // The test's name makes the port name unique, so a test cannot pick up a peer registered by
    // another.
    const std::string nome = "sweda-dll-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    dev::RegisterSimulatedPeer(nome, peer);
    ecf.SetModelo(TOrviECFModelo::ecfSweda);
    ecf.Device().SetPorta("SIM:" + nome);
    ecf.ECF().Retentar = false;
    ecf.ECF().IntervaloAposComando = 0;
    ecf.ECF().SetPathDLL(pasta);
    ecf.Ativar();
    // Fixes the starting count: in the tests, 2 means one reactivation. A failure here also skips
    // the test body.
    ASSERT_EQ(ativacoes, 1);
  }
  void TearDown() override {
    // The environment belongs to the whole process. Clearing it here covers a test that stopped
    // before its own unsetenv, which would otherwise force failures on later tests.
    for (const char* v : {"MVSIM_LOG", "MVSIM_SEM_ARQUIVO", "MVSIM_RET_ECF_DownloadMFD"}) ::unsetenv(v);
    ecf.Desativar();
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing.
    std::filesystem::remove_all(pasta, ec);
  }
  // A log that was never created reads as "", which is how a test proves that the library was not
  // called.
  std::string Chamadas() const {
    std::ifstream f(log, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  // Returns "" when nothing is thrown. Exceptions of other types pass through and fail the test.
  std::string Erro(const std::function<void()>& f) {
    try {
      f();
    } catch (const EOrviECFErro& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(SwedaArquivos, MirrorByDatesAndCooWithTheDriverBackAfterwards) {
  std::ofstream(pasta + "SWC.INI") << "[SWEDA]\n";
  const std::string arquivo = pasta + "espelho.txt";
  ecf.ECF().EspelhoMFD_DLL(platform::sys::EncodeDate(2026, 3, 1), platform::sys::EncodeDate(2026, 3, 3), arquivo, {});
  // A settings file left from earlier is removed by the run.
  EXPECT_FALSE(std::filesystem::exists(pasta + "SWC.INI"));
  ecf.ECF().EspelhoMFD_DLL(1, 12, arquivo, {});
  EXPECT_TRUE(std::filesystem::exists(arquivo));
  EXPECT_TRUE(ecf.ECF().Ativo());
  // One activation from SetUp plus one after each of the two runs.
  EXPECT_EQ(ativacoes, 3);
  // Dates go out as mode 1 in dd/mm/yy, counters as mode 2 padded to six digits. Each run opens
  // and closes the port for itself.
  EXPECT_EQ(Chamadas(), "ECF_AbrePortaSerial\nECF_DownloadMFD|" + arquivo + "|1|01/03/26|03/03/26|0\nECF_FechaPortaSerial\n"
                        "ECF_AbrePortaSerial\nECF_DownloadMFD|" + arquivo + "|2|000001|000012|0\nECF_FechaPortaSerial\n");
}

TEST_F(SwedaArquivos, DetailFileCountersAreFourOrSevenDigits) {
  const std::string arquivo = pasta + "cotepe.txt";
  ecf.ECF().ArquivoMFD_DLL(1, 12, arquivo, {}, TOrviECFFinalizaArqMFD::finMFD, TOrviECFTipoContador::tpcCRZ);
  ecf.ECF().ArquivoMFD_DLL(1, 12, arquivo, {}, TOrviECFFinalizaArqMFD::finMFD, TOrviECFTipoContador::tpcCOO);
  const std::string c = Chamadas();
  // For CRZ the fiscal memory is first dumped to MF.BIN, which is then passed as the last
  // argument, and the counters have four digits. COO counters have seven.
  EXPECT_NE(c.find("ECF_DownloadMF|" + pasta + "MF.BIN\nECF_ReproduzirMemoriaFiscalMFD|2|0001|0012|" + arquivo + "|" +
                   pasta + "MF.BIN\n"),
            std::string::npos)
      << c;
  EXPECT_NE(c.find("ECF_ReproduzirMemoriaFiscalMFD|2|0000001|0000012|"), std::string::npos) << c;
}

TEST_F(SwedaArquivos, FailuresLeaveThePortAndTheDriverAsTheyWere) {
  std::filesystem::remove(pasta + "Swmfd.dll");
  EXPECT_EQ(Erro([&] { ecf.ECF().EspelhoMFD_DLL(1, 2, pasta + "e.txt", {}); }),
            "Não foi encontrada a dll auxiliar Swmfd.dll.");
  EXPECT_EQ(Chamadas(), "");  // nothing called, nothing changed
  // The missing file is noticed before the driver gives up its port, so there is no reactivation.
  EXPECT_EQ(ativacoes, 1);
  std::ofstream(pasta + "Swmfd.dll") << "";

  ::setenv("MVSIM_RET_ECF_DownloadMFD", "0", 1);
  EXPECT_EQ(Erro([&] { ecf.ECF().EspelhoMFD_DLL(1, 2, pasta + "e.txt", {}); }),
            "Erro ao executar ECF_DownloadMFD.\r\nCod.: 0");
  EXPECT_TRUE(ecf.ECF().Ativo());
  // This time the port had been handed over, so the driver must come back even though the call
  // failed, and the library's port must still be closed.
  EXPECT_EQ(ativacoes, 2);
  EXPECT_NE(Chamadas().find("ECF_FechaPortaSerial"), std::string::npos);
  ::unsetenv("MVSIM_RET_ECF_DownloadMFD");

  // The library says done but wrote nothing.
  ::setenv("MVSIM_SEM_ARQUIVO", "1", 1);
  // A good return code is not enough: the driver also looks for the file and names the path it did
  // not find.
  EXPECT_EQ(Erro([&] { ecf.ECF().ArquivoMF_Binario_DLL(pasta + "mf.bin"); }),
            "Erro na execução de ECF_DownloadMF.\r\nArquivo: \"" + pasta + "mf.bin\" não gerado");
  ::unsetenv("MVSIM_SEM_ARQUIVO");
  EXPECT_TRUE(ecf.ECF().Ativo());
}

// The binary download is given the full path its existence check uses.
TEST_F(SwedaArquivos, BinaryFiscalMemoryGoesToTheNamedPath) {
  ecf.ECF().ArquivoMF_Binario_DLL(pasta + "mf.bin");
  EXPECT_TRUE(std::filesystem::exists(pasta + "mf.bin"));
  EXPECT_NE(Chamadas().find("ECF_DownloadMF|" + pasta + "mf.bin\n"), std::string::npos);
}

TEST(SwedaBiblioteca, AMissingFunctionIsNamed) {
  platform::sys::TempFolder dir("sweda-sem-dll");
  // The auxiliary file must exist, or its own check would answer before the library is looked at.
  std::ofstream(dir.File("Swmfd.dll")) << "";
  // Nothing can be loaded from this path, so the error names the first function the driver asks
  // for.
  platform::lib::LibraryNames().Set("CONVECF.DLL", dir.File("nao-existe.so"));
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfSweda);
  ecf.ECF().SetPathDLL(dir.File(""));
  try {
    ecf.ECF().ArquivoMF_Binario_DLL(dir.File("mf.bin"));
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Erro ao carregar a função:ECF_AbrePortaSerial de: CONVECF.DLL");
  }
  // The name table is shared by the whole process, so the simulator library is put back for later
  // tests.
  platform::lib::LibraryNames().Set("CONVECF.DLL", std::string(MVSIM_DIR) + "/libmvsim.so");
}

}  // namespace
}  // namespace devices::ecf
