// The Yanco frame, result texts and the state file of the amount paid.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "devices/ecf/yanco/yanco.h"

namespace devices::ecf {
namespace {

TEST(YancoQuadro, SequenceAndSixteenBitSum) {
  TOrviECFYanco d(nullptr);
  EXPECT_EQ(d.MontaFrame("25"), std::string("\x02" "0001" "25" "\x03\x01\x2D", 10));
  // The echo of the activation: its bytes sum to 02 7D.
  d.SetSeq(0);
  EXPECT_EQ(d.MontaFrame("1FORVI"), std::string("\x02" "0001" "1FORVI" "\x03\x02\x7D", 14));
  d.SetSeq(9999);
  EXPECT_EQ(d.MontaFrame("25").substr(1, 4), "0001");
  EXPECT_EQ(d.MontaFrame(""), "");
}

TEST(YancoErros, ResultCodes) {
  EXPECT_EQ(MensagemErroYanco("00"), "");
  EXPECT_EQ(MensagemErroYanco("50"), "Necessita Redução Z");
  EXPECT_EQ(MensagemErroYanco("EE"), "Retorno da Impressora inválido.");
  EXPECT_EQ(MensagemErroYanco("99"), "Erro Código (99)");
}

TEST(YancoEstado, TheAmountPaidSurvivesARestart) {
  const std::string arq = ::testing::TempDir() + "yanco_" + std::to_string(::getpid()) + ".ini";
  std::remove(arq.c_str());
  {
    TOrviECFYanco d(nullptr);
    d.SetNomeArqINI(arq);
    d.GravaTotalPago(10);
    d.GravaTotalPago(5.5);
    EXPECT_EQ(d.GetTotalPago(), 15.5);
  }
  TOrviECFYanco outro(nullptr);
  outro.SetNomeArqINI(arq);
  EXPECT_EQ(outro.GetTotalPago(), 15.5);
  outro.GravaTotalPago(0);
  TOrviECFYanco terceiro(nullptr);
  terceiro.SetNomeArqINI(arq);
  EXPECT_EQ(terceiro.GetTotalPago(), 0.0);
  std::remove(arq.c_str());
}

}  // namespace
}  // namespace devices::ecf
