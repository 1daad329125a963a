/*
 * Exercises the base driver through a small derived class whose answers end with ETX. Tests on the
 * fixture talk to a scripted peer over a pseudo-terminal, so time-outs, retries and refusals pass
 * through the real port code; the others use a driver without a device. The wait window is
 * replaced by one that runs its procedure in place and records what it is asked to paint.
 * Time-outs are in seconds, so several of these tests really wait.
 */
#include "devices/ecf/driver/ecfclass.h"

#include <fstream>
#include <sstream>

#include <platform/device/ptypeer.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include "devices/ecf/util/texto.h"

namespace devices::ecf {
namespace {

namespace dev = platform::device;

// A driver of a made-up protocol: the answer ends with ETX.
class Motorista : public TOrviECFClass {
 public:
  using TOrviECFClass::TOrviECFClass;
  // The forced failure comes before any byte is sent, so a test that uses it needs no answer from
  // the peer. Otherwise the old answer is cleared, the command is sent, and LeResposta fills
  // RespostaComando, with VerificaFimLeitura telling where the answer ends.
  std::string EnviaComando_ECF(const std::string& cmd) override {
    if (falha) throw EOrviECFCMDInvalido("recusado");
    ComandoEnviado.clear();
    RespostaComando.clear();
    // A false return asks for the command to be sent again.
    while (!TransmiteComando(cmd)) {
    }
    ComandoEnviado = cmd;
    LeResposta();
    return RespostaComando;
  }
  // The empty check must come first: back() on an empty string is undefined.
  bool VerificaFimLeitura(std::string& retorno, TDateTime&) override {
    return !retorno.empty() && retorno.back() == '\x03';
  }
  std::string GetModeloStr() const override { return "Teste"; }
  bool falha = false;
};

// The wait window without a screen: runs the procedure in place.
class JanelaSemTela : public TOrviECFJanela {
 public:
  bool AplicacaoVisivel() const override { return true; }
  void Mostra(const std::function<void()>& executa, bool) override { executa(); }
  void Pinta(const std::string& texto) override { pintado.push_back(texto); }
  void Encolhe() override {}
  void Fecha() override {}
  std::vector<std::string> pintado;
};

// Reads the whole file in binary; one that cannot be opened gives an empty string.
std::string Le(const std::string& nome) {
  std::ifstream in(nome, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    pty = std::make_unique<dev::TPtyPeer>(peer);
    device.SetPorta(pty->SlavePath());
    ecf.ArqLOG = dir.File("ecf.log");
    // With retries off, a silent printer ends in an exception instead of a question to the user.
    ecf.Retentar = false;
    ecf.Ativar();
    ecf.SetTimeOut(1);
  }
  // Members are destroyed in reverse order, so ecf goes before the device it points to. Keep it
  // declared last.
  std::shared_ptr<dev::TSimulatedPeer> peer = std::make_shared<dev::TSimulatedPeer>();
  std::unique_ptr<dev::TPtyPeer> pty;
  platform::sys::TempFolder dir{"ecf-drv"};
  dev::TOrviDevice device;
  Motorista ecf{&device};
};

TEST_F(Driver, SilentPrinterTimesOutAndLogsInOrder) {
  ecf.ComandoLOG = "AbreCupom";
  try {
    ecf.EnviaComando("\x02" "A\x03");
    FAIL();
  } catch (const EOrviECFTimeOut& e) {
    EXPECT_STREQ(e.what(), "Impressora Teste não está respondendo");
  }
  // A failed command must lower this flag, or the next one would be refused as busy.
  EXPECT_FALSE(ecf.AguardandoResposta());
  EXPECT_EQ(ecf.ComandoLOG, "");
  std::string log = Le(ecf.ArqLOG);
  std::size_t ativar = log.find("ATIVAR - "), cmd = log.find(" AbreCupom\r\n"),
              tx = log.find("                TX -> [STX]A[ETX]"), resp = log.find("RespostaComando: "),
              rx = log.find("    RX <- "), erro = log.find("----------------- ERRO -----------------\r\n"
                                                         "Impressora Teste não está respondendo\r\n" +
                                                         std::string(40, '-'));
  // Checking erro alone is enough: npos is the largest size_t, so an earlier entry that was not
  // found would break the chain of comparisons below.
  ASSERT_NE(erro, std::string::npos) << log;
  EXPECT_LT(ativar, cmd);
  EXPECT_LT(cmd, tx);
  EXPECT_LT(tx, resp);
  EXPECT_LT(resp, rx);
  EXPECT_LT(rx, erro);
}

TEST_F(Driver, AnswerAndTimeOutRestored) {
  peer->Expect("\x05").Answer("\x02" "OK\x03");
  // The second argument holds for this command only; the fixture's 1 is back afterwards, also when
  // the command throws.
  EXPECT_EQ(ecf.EnviaComando("\x05", 10), "\x02" "OK\x03");
  EXPECT_EQ(ecf.TimeOut(), 1);
  ecf.falha = true;
  EXPECT_THROW(ecf.EnviaComando("\x05", 10), EOrviECFCMDInvalido);
  EXPECT_EQ(ecf.TimeOut(), 1);
}

TEST_F(Driver, RetryQuestionWaitsAnotherTimeOut) {
  ecf.Retentar = true;
  int perguntas = 0;
  ecf.OnMsgRetentar = [&](const std::string& msg, const std::string& situacao, bool& result) {
    EXPECT_EQ(msg, "A impressora Teste não está repondendo.");
    EXPECT_EQ(situacao, "LerResposta");
    // Yes to the first question buys another full wait, no to the second ends it with the
    // time-out: two questions in all.
    result = ++perguntas == 1;
  };
  EXPECT_THROW(ecf.EnviaComando("X"), EOrviECFTimeOut);
  EXPECT_EQ(perguntas, 2);
}

TEST_F(Driver, SecondCommandWhileWaitingIsRefused) {
  JanelaSemTela janela;
  ecf.Janela = &janela;
  // The answer takes 1.5 s: later than the message, which starts at 1 s, and within the time-out
  // of 3 s. That gap is where the second command is tried.
  ecf.SetTimeOut(3);
  ecf.TempoInicioMsg = 1;
  std::string recusa;
  ecf.OnMsgAguarde = [&](const std::string& msg) {
    // Runs while "X" is still waiting. Once a refusal is recorded, "Y" is not tried again.
    if (msg.empty() || !recusa.empty()) return;
    try {
      ecf.EnviaComando("Y");
    } catch (const EOrviECFOcupado& e) {
      // Caught inside the hook, so the wait for "X" goes on and its answer still arrives.
      recusa = e.what();
    }
  };
  peer->Expect("X").Delay(1500).Answer("ok\x03");
  EXPECT_EQ(ecf.EnviaComando("X"), "ok\x03");
  EXPECT_EQ(recusa, "Componente OrviECF ocupado\r\nAguardando resposta do comando anterior");
  ASSERT_FALSE(janela.pintado.empty());
  EXPECT_EQ(janela.pintado[0], "Aguardando a resposta da Impressora: 1 segundos");
}

TEST(DriverLog, ReadableControlBytesAndHook) {
  platform::sys::TempFolder dir("ecf-log");
  Motorista ecf(nullptr);
  ecf.ArqLOG = dir.File("log.txt");
  ecf.GravaLog(std::string("\x02" "A\x03\xff", 4), true);
  EXPECT_NE(Le(ecf.ArqLOG).find(" [STX]A[ETX][255]\r\n"), std::string::npos);
  // The explicit length is needed because the text starts with NUL. Control bytes without a name
  // here show their decimal value, 7F as 127.
  EXPECT_EQ(StrCtrlLegivel(std::string("\x00\x1b\x7f", 3)), "[NUL][ESC][127]");
  // Setting tratado means the hook has dealt with the entry, and nothing is written to the file.
  ecf.OnGravarLog = [](const std::string&, bool& tratado) { tratado = true; };
  ecf.GravaLog("nao vai");
  EXPECT_EQ(Le(ecf.ArqLOG).find("nao vai"), std::string::npos);
  ecf.OnGravarLog = nullptr;
  ecf.ArqLOG = dir.File("sem/pasta/log.txt");  // the folder is not created; nothing raises
  EXPECT_NO_THROW(ecf.GravaLog("x"));
}

TEST(DriverLog, ConsumerDataIsMasked) {
  platform::sys::TempFolder dir("ecf-log");
  Motorista ecf(nullptr);
  ecf.ArqLOG = dir.File("log.txt");
  ecf.Consumidor().AtribuiConsumidor("123.456.789-09", "José Silva", "Rua A, 1");
  ecf.GravaLog("AbreCupom( 123.456.789-09, José Silva, Rua A, 1 ) TX 12345678909", true);
  std::string log = Le(ecf.ArqLOG);
  // These digits occur in both spellings of the number, with and without punctuation, so one
  // search covers both.
  EXPECT_EQ(log.find("789"), std::string::npos) << log;
  EXPECT_EQ(log.find("Silva"), std::string::npos);
  EXPECT_EQ(log.find("Rua A"), std::string::npos);
  // The mask keeps the length and the last two digits: 14 characters become twelve asterisks and
  // 09.
  EXPECT_NE(log.find("************09"), std::string::npos);
  EXPECT_NE(log.find("*********09"), std::string::npos);
}

TEST(DriverServices, MessagesAndPaper) {
  Motorista ecf(nullptr);
  try {
    ecf.ErroNaoImplementado("LeituraX");
    FAIL();
  } catch (const EOrviECFCMDInvalido& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Procedure: LeituraX \r\n não implementada para a Impressora: Teste\r\n"));
  }
  int avisos = 0;
  ecf.OnMsgPoucoPapel = [&] { ++avisos; };
  // -1 turns the warning off. With 30, the first call warns and a second one right after it stays
  // silent.
  ecf.MsgPoucoPapel = -1;
  ecf.DoOnMsgPoucoPapel();
  EXPECT_EQ(avisos, 0);
  ecf.MsgPoucoPapel = 30;
  ecf.DoOnMsgPoucoPapel();
  ecf.DoOnMsgPoucoPapel();
  EXPECT_EQ(avisos, 1);
  EXPECT_THROW(ecf.DoOnErrorSemPapel(), EOrviECFSemPapel);
  ecf.IgnorarErroSemPapel = true;
  EXPECT_NO_THROW(ecf.DoOnErrorSemPapel());
  // Blanks around the path are trimmed and the closing slash is added.
  ecf.SetPathDLL(" /opt/dll ");
  EXPECT_EQ(ecf.PathDLL(), "/opt/dll/");
  EXPECT_EQ(ecf.Estado(), TOrviECFEstado::estNaoInicializada);
  ecf.Ativar();
  EXPECT_EQ(ecf.Estado(), TOrviECFEstado::estDesconhecido);
  ecf.Desativar();
  EXPECT_EQ(ecf.Estado(), TOrviECFEstado::estNaoInicializada);
}

TEST(DriverWindow, ErrorsComeOutAndPauseEndsOnEnter) {
  Motorista ecf(nullptr);
  JanelaSemTela janela;
  ecf.Janela = &janela;
  try {
    // Any standard exception thrown in the procedure reaches the caller as EOrviECFErro with its
    // text kept.
    ecf.FormMsgDoProcedure([] { throw std::runtime_error("falha interna"); }, 0);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "falha interna");
  }
  // A procedure cannot open the window again from inside itself.
  EXPECT_THROW(ecf.FormMsgDoProcedure([&] { ecf.FormMsgDoProcedure([] {}, 0); }, 0), EOrviECFErro);

  ecf.PausaRelatorio = 5;
  auto inicio = std::chrono::steady_clock::now();
  ecf.FormMsgDoProcedure(
      [&] {
        ecf.OnMsgAguarde = [&](const std::string& m) {
          if (m.empty()) return;
          // 13 is Enter. Pressed at the first message, it ends the 5 second pause early, which the
          // 2 second limit below proves.
          int enter = 13;
          ecf.FormMsgTeclaPressionada(enter);
        };
        ecf.AguardaPausaRelatorio(1);
        ecf.OnMsgAguarde = nullptr;
      },
      0);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
  ASSERT_FALSE(janela.pintado.empty());
  EXPECT_EQ(janela.pintado[0], "Destaque a 1ª via, <ENTER> proxima, 4 seg.");
  int outra = 'x';
  ecf.FormMsgTeclaPressionada(outra);
  // Other keys are swallowed: the code is set to 0.
  EXPECT_EQ(outra, 0);
}

}  // namespace
}  // namespace devices::ecf
