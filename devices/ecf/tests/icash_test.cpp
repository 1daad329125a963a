// The ICash frame, the status texts, the consumer's document field and the observation blocks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "devices/ecf/icash/icash.h"

namespace devices::ecf {
namespace {

TEST(ICashQuadro, FramesWithTheSixteenBitSumHighByteFirst) {
  EXPECT_EQ(TOrviECFICash::PreparaCmd("10"), std::string("\x02" "10" "\x03\x00\x66", 6));
  // 02 + 03 + 295 in the text: 300 = 01 2C.
  std::string texto = "ZZZ";                        // 3 x 5Ah = 270
  texto += static_cast<char>(25);                   // 295
  const std::string q = TOrviECFICash::PreparaCmd(texto);
  EXPECT_EQ(static_cast<unsigned char>(q[q.size() - 2]), 0x01);
  EXPECT_EQ(static_cast<unsigned char>(q.back()), 0x2C);
  EXPECT_EQ(TOrviECFICash::PreparaCmd(""), "");
  EXPECT_EQ(TOrviECFICash::RemoveNulos(std::string("A\0B", 3)), "A B");
}

TEST(ICashStatus, TextsOfBothBytes) {
  struct Caso {
    int st;
    const char* texto;
  };
  for (const Caso& c : std::vector<Caso>{{0, ""},
                                         {'0', "Em período de vendas"},
                                         {'4', "Cupom Fiscal Finalizando a Totalização (Formas de Pagamento)"},
                                         {'C', "Em Intervenção Técnica"},
                                         {'H', "Fora de Período de Vendas"},
                                         {'Z', "Status retornado pelo ECF ICash: 90"}})
    EXPECT_EQ(TextoST1ICash(c.st, "ICash"), c.texto) << c.st;
  for (const Caso& c : std::vector<Caso>{{' ', ""},
                                         {'#', "Tamanho do Comando Inválido"},
                                         {'\'', "Erro de Cupom Aberto"},
                                         {0x40, "Jumper de Intervenção na Posição Errada"},
                                         {'O', "Erro não Definido!"},
                                         {0, "Erro retornado pelo ECF ICash: 0"}})
    EXPECT_EQ(TextoST2ICash(c.st, "ICash"), c.texto) << c.st;
}

// The description holds every refusal once, all of one class, and every state once.
TEST(ICashDescricao, TablesOfBothStatusBytes) {
  const TOrviECFProtocolo& p = *ProtocoloICash();
  EXPECT_NO_THROW(p.Verifica());
  EXPECT_EQ(p.Status.Erros.size(), 16u);
  for (const TOrviECFCodigoErro& e : p.Status.Erros) EXPECT_EQ(e.Classe, TOrviECFClasseErro::SemResposta) << e.Codigo;
  EXPECT_EQ(p.Status.Erro(' '), nullptr);  // blank is success
  std::set<int> codigos;
  for (const TOrviECFICashST1& l : EstadosICash()) EXPECT_TRUE(codigos.insert(l.Codigo).second) << l.Codigo;
  EXPECT_EQ(codigos.size(), 19u);
}

TEST(ICashConsumidor, DocumentAsCPFOrCNPJInThirtyTwoCharacters) {
  EXPECT_EQ(TOrviECFICash::CampoDocumento("999.999.999-99"), std::string(18, ' ') + "999.999.999-99");
  EXPECT_EQ(TOrviECFICash::CampoDocumento("12345678000195"), "12.345.678/0001-95" + std::string(14, ' '));
  EXPECT_EQ(TOrviECFICash::CampoDocumento("1234567890"), std::string(18, ' ') + "012.345.678-90");
}

TEST(ICashObservacao, BlocksOfFourLinesOfFortyNineCharacters) {
  TOrviECFICash d(nullptr);
  EXPECT_TRUE(d.BlocosObservacao("").empty());
  const std::vector<std::string> b = d.BlocosObservacao("A\nB\nC\nD\nE");
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].size(), 196u);
  EXPECT_EQ(b[0].substr(0, 2), "0A");
  EXPECT_EQ(b[0].substr(147, 2), "0D");
  EXPECT_EQ(b[1], "0E" + std::string(47, ' ') + "0" + std::string(48, ' ') + "0" + std::string(48, ' ') + "0" +
                      std::string(48, ' '));
  // At most 8 lines.
  EXPECT_EQ(d.BlocosObservacao("1\n2\n3\n4\n5\n6\n7\n8\n9\n10").size(), 2u);
}

}  // namespace
}  // namespace devices::ecf
