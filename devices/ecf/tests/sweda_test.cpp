// The Sweda driver's own rules apart from an exchange: the minimum print wait, the texts
// the answers map to and the modem lines around a command (on the in-process port, which
// sees DTR). The exchanges themselves are rows of protocolo_test.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <platform/device/simpeer.h>
#include <platform/device/transcript.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/sweda/sweda.h"

namespace devices::ecf {
namespace {

namespace dev = platform::device;

TEST(SwedaEsperaMinima, FollowsTheTimeOutWithinOneToTenSeconds) {
  const struct {
    int timeOut, segundos;
  } casos[] = {{0, 0}, {5, 0}, {6, 1}, {9, 1}, {30, 6}, {120, 10}, {200, 10}};
  for (const auto& c : casos) EXPECT_EQ(TOrviECFSweda::SegundosEsperaMinima(c.timeOut), c.segundos) << c.timeOut;
}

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
  for (const auto& c : casos) {
    SwedaModeloB d(c.letra);
    EXPECT_EQ(d.TextoErroResposta(c.resposta), c.texto) << c.resposta;
  }
  SwedaModeloB d('C');
  d.TextoErroResposta(".+C123 qualquer}");
  EXPECT_EQ(d.OldSeq(), "C123");
  d.TextoErroResposta(".-0010X}");
  EXPECT_EQ(d.OldSeq(), "C123");  // only a good answer brings a token
}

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
  peer->Expect("\x1B.271}").Answer(Campos(".+C", 125, {{7, "1"}, {125, "H"}}));
  peer->Expect("\x1B.27G}").Answer(Campos(".+C", 30, {{7, "G"}, {28, "1.0"}}));
  peer->Expect("\x1B.27H}").Answer(Campos(".+C", 39, {{7, "H"}, {28, "01.00.05"}}));
  peer->Expect("\x1B.28}").Answer(".+C000}");
  peer->Expect("\x1B.08}").Answer(".+C000}");
  dev::RegisterSimulatedPeer("sweda-dtr", peer);
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfSweda);
  ecf.Device().SetPorta("SIM:sweda-dtr");
  ecf.ECF().Retentar = false;
  ecf.ECF().IntervaloAposComando = 0;
  ecf.Ativar();
  gravador.Clear();
  ecf.ECF().EnviaComando("08");
  EXPECT_TRUE(peer->DTR());
  const std::string t = gravador.Text();
  const std::size_t baixa = t.find("DTR 0\n"), tx = t.find("TX 1B \".08}\"\n"), sobe = t.find("DTR 1\n"),
                    rx = t.find("RX \".+C000}\"\n");
  ASSERT_NE(baixa, std::string::npos) << t;
  ASSERT_NE(tx, std::string::npos) << t;
  ASSERT_NE(sobe, std::string::npos) << t;
  ASSERT_NE(rx, std::string::npos) << t;
  EXPECT_LT(baixa, tx);
  EXPECT_LT(tx, sobe);
  EXPECT_TRUE(peer->Mismatches().empty());
  ecf.Desativar();
}

TEST(SwedaAtivacao, RefusesAPortThatIsNotSerialAndAPrinterThatGivesNoGeneration) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfSweda);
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
  ecf.Device().SetPorta("SIM:sweda-sem");
  ecf.ECF().Retentar = false;
  ecf.ECF().IntervaloAposComando = 0;
  try {
    ecf.Ativar();
    FAIL();
  } catch (const EOrviECFNaoInicializado& e) {
    EXPECT_STREQ(e.what(), "Erro inicializando a impressora Sweda");
  }
  EXPECT_FALSE(ecf.Ativo());
  EXPECT_FALSE(ecf.Device().Ativo());
}

}  // namespace
}  // namespace devices::ecf
