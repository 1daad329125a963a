// The Sweda STX frame, the answer post-processing and the error table; the exchange with a
// printer is in the SwedaSTX rows of protocolo_test.cpp.
#include <gtest/gtest.h>

#include <platform/device/device.h>
#include <platform/sys/datetime.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/swedastx/swedastx.h"

namespace devices::ecf {
namespace {

namespace dev = platform::device;
using STX = TOrviECFSwedaSTX;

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
  EXPECT_EQ(stx.PreparaCmd("34"), std::string("\x02\x2B\x33\x34\x03\x97", 6));
  EXPECT_EQ(static_cast<int>(stx.SEQ()), 43);
  EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(stx.PreparaCmd("01")[1])), 44);
  EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(stx.PreparaCmd("01")[1])), 45);
  EXPECT_EQ(stx.PreparaCmd(""), "");
  EXPECT_EQ(static_cast<int>(stx.SEQ()), 45);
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
  for (const auto& c : casos) {
    EXPECT_EQ(STX::DescompactaResposta(c.entrada), c.saida) << c.entrada;
  }
}

TEST(SwedaSTX, StatusBlocksReportTextAndCleaning) {
  const std::string mensagem = Bloco(43, "34!0098");
  const std::string cmc7 = Bloco(43, "24!0110<123>");
  const std::string resposta = Bloco(44, "34+0000DADOS");
  EXPECT_EQ(STX::RemoveBlocosStatus("xy" + mensagem + resposta), resposta);
  EXPECT_EQ(STX::RemoveBlocosStatus(mensagem + cmc7 + resposta), cmc7 + resposta);
  EXPECT_EQ(STX::RemoveBlocosStatus("abcd"), "abcd");
  EXPECT_EQ(STX::RemoveBlocosStatus("abcde"), "");

  const std::string texto = Bloco(45, "15>xLINHA \x97 UM\n") + Bloco(45, "15>xLINHA DOIS\n") + Bloco(45, "15+0000");
  EXPECT_EQ(STX::ExtraiTextoRelatorio(texto), "LINHA - UM\nLINHA DOIS\n");

  EXPECT_EQ(STX::LimpaRetorno(std::string("A\0B\x03" "C", 5)), "A B");
  EXPECT_EQ(STX::FormataValor(2, 18), "18,00");
  EXPECT_EQ(STX::FormataValor(3, 1.5), "1,500");
  EXPECT_EQ(STX::FormataValor(0, 9999), "9999");
}

TEST(SwedaSTX, ErrorTable) {
  EXPECT_EQ(STX::DescricaoErro(0), "");
  EXPECT_EQ(STX::DescricaoErro(-1), "Erro na Interpretação da Resposta do ECF");
  EXPECT_EQ(STX::DescricaoErro(21), "Alíquota de Imposto não programada");
  EXPECT_EQ(STX::DescricaoErro(125), "Sem Papel");
  EXPECT_EQ(STX::DescricaoErro(250), "Totalizadores de ICMS desabilitados, CNPJ não programado!");
  for (int c : {24, 47, 118, 183, 248}) EXPECT_EQ(STX::DescricaoErro(c), "Chamar Assistência Técnica") << c;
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
  EXPECT_FALSE(stx.VerificaFimLeitura(buffer, limite));
  EXPECT_EQ(buffer.substr(0, 1), "\x02");
  EXPECT_EQ(buffer.size(), 10u);
}

TEST(SwedaSTX, FactoryAndActivationRefusal) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfSwedaSTX);
  ASSERT_NE(dynamic_cast<STX*>(&ecf.ECF()), nullptr);
  EXPECT_EQ(ecf.ECF().ModeloStr(), "SWEDA");
  EXPECT_EQ(ecf.ECF().RFDID(), "SW");
  EXPECT_EQ(ecf.ECF().PaginaDeCodigo, 1252);
  EXPECT_TRUE(ecf.ECF().IdentificaConsumidorRodape());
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

}  // namespace
}  // namespace devices::ecf
