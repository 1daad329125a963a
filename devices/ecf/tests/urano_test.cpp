// The Urano driver's texts and the serial fiscal-memory reading of unknown length, on the
// in-process port (its peer can pause between the parts of an answer); the exchanges
// themselves are the Urano rows of protocolo_test.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <platform/device/simpeer.h>
#include <platform/device/transcript.h>
#include <platform/sys/datetime.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/urano/urano.h"

namespace devices::ecf {
namespace {

namespace dev = platform::device;

TEST(Urano, StatusTexts) {
  EXPECT_EQ(TOrviECFUrano::DescricaoStatus('!'), "");
  EXPECT_EQ(TOrviECFUrano::DescricaoStatus('\0'), "Nenhuma resposta do ECF");
  EXPECT_EQ(TOrviECFUrano::DescricaoStatus('W'), "Falta de Papel");
  EXPECT_EQ(TOrviECFUrano::DescricaoStatus('\''), "Erro na gravação da Memoria Fiscal");
  EXPECT_EQ(TOrviECFUrano::DescricaoStatus('o'), "Acrescimo financeiro não habilitado");
  EXPECT_EQ(TOrviECFUrano::DescricaoStatus('\x05'), "Erro retornado pelo ECF: 05");
}

TEST(Urano, FactoryRow) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfUrano);
  ASSERT_NE(dynamic_cast<TOrviECFUrano*>(&ecf.ECF()), nullptr);
  EXPECT_EQ(ecf.ECF().ModeloStr(), "Urano");
  EXPECT_EQ(ecf.ECF().RFDID(), "UR");
  EXPECT_EQ(ecf.Device().HandShake(), dev::THandShake::hsRTS_CTS);
  EXPECT_FALSE(ecf.ECF().IdentificaConsumidorRodape());  // set at activation
}

// The reading goes on while the printer keeps sending, not only for the first 100 ms.
TEST(Urano, SerialFiscalMemoryReadsUntilThePrinterIsSilent) {
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  peer->SetDSR(true).SetCTS(true);
  auto registro = [](const std::string& v) {
    std::string r = v;
    r.resize(21, ' ');
    return "!" + r;
  };
  peer->Expect("\x1B" "f2497XXXXX").Answer(registro("01.00.00"));
  peer->Expect("\x1B" "f23XXXXX").Answer("v");
  peer->Expect("\x1B" "f16010326030326" "00000000" "XXXXX")
      .Answer("!LEITURA DA MEMORIA FISCAL\r\n")
      .Delay(60)
      .Answer("Z 0001 01/03/26\r\n")
      .Delay(60)
      .Answer("Z 0002 02/03/26");
  dev::RegisterSimulatedPeer("urano-mf", peer);
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfUrano);
  ecf.Device().SetPorta("SIM:urano-mf");
  ecf.ECF().Retentar = false;
  ecf.ECF().IntervaloAposComando = 0;
  ecf.Ativar();
  std::vector<std::string> linhas;
  ecf.ECF().LeituraMemoriaFiscalSerial(platform::sys::EncodeDate(2026, 3, 1), platform::sys::EncodeDate(2026, 3, 3),
                                       linhas, false);
  EXPECT_EQ(linhas, (std::vector<std::string>{"LEITURA DA MEMORIA FISCAL", "Z 0001 01/03/26", "Z 0002 02/03/26"}));
  EXPECT_TRUE(peer->Mismatches().empty());
  ecf.Desativar();
}

// A subtotal adjustment too long for its ten digits is refused before any byte, not sent cut.
TEST(Urano, SubtotalAdjustmentThatDoesNotFitIsRefused) {
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  peer->SetDSR(true).SetCTS(true);
  std::string versao = "01.00.00";
  versao.resize(21, ' ');
  peer->Expect("\x1B" "f2497XXXXX").Answer("!" + versao);
  peer->Expect("\x1B" "f23XXXXX").Answer("v");
  dev::RegisterSimulatedPeer("urano-subtotal", peer);
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfUrano);
  ecf.Device().SetPorta("SIM:urano-subtotal");
  ecf.ECF().Retentar = false;
  ecf.ECF().IntervaloAposComando = 0;
  ecf.Ativar();
  const std::string ativacao = peer->Received();
  for (double ajuste : {-100000000.0, 100000000.0}) EXPECT_THROW(ecf.ECF().SubtotalizaCupom(ajuste, ""), EOrviECFErro) << ajuste;
  EXPECT_EQ(dev::BytesToNotation(peer->Received()), dev::BytesToNotation(ativacao));
  EXPECT_TRUE(peer->Mismatches().empty());
  ecf.Desativar();
}

}  // namespace
}  // namespace devices::ecf
