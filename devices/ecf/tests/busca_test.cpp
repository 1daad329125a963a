/*
 * Searches for a printer over three simulated serial ports, named COM1 to COM3 through the port
 * map, of which COM1 stays silent and the others answer. The fixture's driver turns a missing
 * answer into a failed activation, and that failure is what moves the search on to the next port.
 * The tests look at the port left selected, at the bytes each peer received and at the settings
 * that must survive a search.
 */
#include <gtest/gtest.h>

#include <platform/device/portmap.h>
#include <platform/device/ptypeer.h>

#include "devices/ecf/component/ecf.h"

namespace devices::ecf {
namespace {

namespace dev = platform::device;

// A printer that answers ENQ with STX OK ETX: activation asks it once.
class Pergunta : public TOrviECFClass {
 public:
  using TOrviECFClass::TOrviECFClass;
  std::string EnviaComando_ECF(const std::string& cmd) override {
    RespostaComando.clear();
    // Sending repeats until TransmiteComando reports success; only an exception ends the loop
    // otherwise.
    while (!TransmiteComando(cmd)) {
    }
    LeResposta();
    return RespostaComando;
  }
  bool VerificaFimLeitura(std::string& retorno, TDateTime&) override {
    return !retorno.empty() && retorno.back() == '\x03';
  }
  void Ativar() override {
    TOrviECFClass::Ativar();
    try {
      EnviaComando("\x05");
    } catch (...) {
      // The port has been opened by now, so it is closed before the error goes on; a failed probe
      // must not leave the driver active.
      Desativar();
      throw;
    }
  }
  std::string GetModeloStr() const override { return "Teste"; }
};

class Busca : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      peers[i] = std::make_shared<dev::TSimulatedPeer>();
      // Peer 0 gets no responder, which makes COM1 a port that exists but never answers.
      if (i > 0) peers[i]->SetResponder([](std::string_view b) { return b == "\x05" ? std::string("\x02OK\x03") : ""; });
      ptys[i] = std::make_unique<dev::TPtyPeer>(peers[i]);
      dev::PortMap().Set("COM" + std::to_string(i + 1), ptys[i]->SlavePath());
    }
    ecf.SetModelo(TOrviECFModelo::ecfMecaf);
    ecf.UsaDriver(std::make_unique<Pergunta>(&ecf.Device()));
    ecf.ECF().Retentar = true;
    // Seven is a marker value: the tests check that it is still there after a search that was
    // called with 1.
    ecf.ECF().SetTimeOut(7);
  }
  void TearDown() override {
    // The device lets go of its port before the mapping is cleared. The ecf member is also
    // declared last, so it is destroyed before the ptys and peers.
    ecf.Desativar();
    dev::PortMap().Clear();
  }
  std::shared_ptr<dev::TSimulatedPeer> peers[3];
  std::unique_ptr<dev::TPtyPeer> ptys[3];
  TOrviECF ecf;
};

TEST_F(Busca, FindsThePrinterOnTheSecondPortAndStaysActive) {
  ecf.Device().SetPorta("procurar");
  EXPECT_TRUE(ecf.AcharPorta(1));
  EXPECT_EQ(ecf.Device().Porta(), "COM2");
  EXPECT_TRUE(ecf.Ativo());
  EXPECT_EQ(ecf.ECF().TimeOut(), 7);
  EXPECT_TRUE(ecf.ECF().Retentar);
  EXPECT_EQ(peers[2]->Received(), "");  // the search stopped at the printer

  // A port set aside for another device is not probed.
  ecf.Desativar();
  // The name is written in lower case on purpose of the check: exclusion ignores case. COM2's peer
  // still shows the single ENQ of the first search.
  ecf.PortasExcluidas = {"com2"};
  ecf.Device().SetPorta("procurar");
  EXPECT_TRUE(ecf.AcharPorta(1));
  EXPECT_EQ(ecf.Device().Porta(), "COM3");
  EXPECT_EQ(peers[1]->Received(), "\x05");
}

TEST_F(Busca, ActivationOnProcurarSearchesThePorts) {
  ecf.Device().SetPorta("PROCURAR");
  ecf.ECF().SetTimeOut(1);
  ecf.Ativar();
  EXPECT_TRUE(ecf.Ativo());
  EXPECT_EQ(ecf.Device().Porta(), "COM2");
}

TEST_F(Busca, ANamedPortIsTheOnlyOneTriedAndNothingChangesWhenNotFound) {
  ecf.Device().SetPorta("COM1");
  EXPECT_FALSE(ecf.AcharPorta(1));
  EXPECT_EQ(ecf.Device().Porta(), "COM1");
  EXPECT_FALSE(ecf.Ativo());
  EXPECT_EQ(ecf.ECF().TimeOut(), 7);
  EXPECT_TRUE(ecf.ECF().Retentar);
  EXPECT_EQ(peers[1]->Received(), "");
  // A printer that is not found is reported by returning false, whereas a component without a
  // model raises an error before any port is tried.
  EXPECT_FALSE(ecf.AcharECF(false, false, 0));

  TOrviECF semModelo;
  try {
    semModelo.AcharPorta(1);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Modelo não definido");
  }
}

}  // namespace
}  // namespace devices::ecf
