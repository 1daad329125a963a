// The NCR frame, the answer's fixed-width fields, the error texts and the item total.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/ecf/ncr/ncr.h"

namespace devices::ecf {
namespace {

std::string Sum(std::string_view b) {
  unsigned s = 0;
  for (char c : b) s += static_cast<unsigned char>(c);
  return std::string(1, static_cast<char>(s & 0xFF));
}

// An SOH answer with its sum over everything between the first and the last byte.
std::string Resposta(unsigned char seq, unsigned char cmd, const std::string& lenBytes, const std::string& dados) {
  std::string q{static_cast<char>(seq), static_cast<char>(cmd)};
  q += lenBytes + dados;
  return "\x01" + q + Sum(q);
}

struct CasoQuadro {
  const char* nome;
  unsigned char seqAntes;
  std::string comando;
  std::vector<std::string> params;
  std::string esperado;
};

TEST(NCRQuadro, FramesEveryCommandWithItsSequenceLengthAndSum) {
  const std::vector<CasoQuadro> casos = {
      {"220 com 02, sequencia 7", 6, "220", {"02"}, std::string("\x01\x07\xDC\x03" "02\\\xA4", 8)},
      {"sem parametros", 0, "63", {}, std::string("\x01\x01\x3F\x00\x40", 5)},
      {"dois parametros vazios", 1, "216", {"", ""}, std::string("\x01\x02\xD8\x02\\\\", 6) + Sum("\x02\xD8\x02\\\\")},
      {"255 volta a 1", 255, "7", {}, std::string("\x01\x01\x07\x00\x08", 5)},
  };
  for (const CasoQuadro& c : casos) {
    TOrviECFNCRComando cmd;
    cmd.SetSeq(c.seqAntes);
    cmd.SetComando(c.comando);
    for (const std::string& p : c.params) cmd.AddParam(p);
    EXPECT_EQ(cmd.PacoteEnvio(), c.esperado) << c.nome;
    EXPECT_EQ(cmd.TimeOut(), 0) << c.nome;
  }
  // A 300-byte block goes with the length's low byte, 44.
  TOrviECFNCRComando cmd;
  cmd.SetComando("204");
  cmd.AddParam(std::string(299, 'A'));
  const std::string q = cmd.PacoteEnvio();
  EXPECT_EQ(static_cast<unsigned char>(q[3]), 44);
  EXPECT_EQ(q.size(), 305u);
  EXPECT_EQ(q.back(), Sum(q.substr(1, q.size() - 2))[0]);
}

TEST(NCRResposta, CutsTheDataIntoTheCommandsFieldWidths) {
  TOrviECFNCRResposta r;
  // Command 12: 13 bytes make a date, a time and a flag.
  r.SetResposta(Resposta(9, 12, std::string("\x0D\x00", 2), "2812262310001"));
  EXPECT_EQ(r.Params(), (std::vector<std::string>{"281226", "231000", "1"}));
  EXPECT_EQ(r.Seq(), 9);
  EXPECT_EQ(r.Cmd(), 12);
  // A short block gives short trailing fields, never fewer.
  r.SetResposta(Resposta(9, 64, std::string("\x03\x00", 2), "150"));
  EXPECT_EQ(r.Params(), (std::vector<std::string>{"15", "0", "", "", ""}));
  // Outside the width table: no fields.
  r.SetResposta(Resposta(9, 99, std::string("\x02\x00", 2), "AB"));
  EXPECT_TRUE(r.Params().empty());
  // The length's bytes are raw values: 84h 00h is 132.
  r.SetResposta(Resposta(9, 60, std::string("\x84\x00", 2), std::string(132, '0')));
  EXPECT_EQ(r.Params().size(), 10u);
  EXPECT_EQ(r.Params()[9], "000000");
  // A sum that wraps to 00h is accepted.
  std::string dados = "0";
  std::string q{static_cast<char>(1), static_cast<char>(63), 1, 0};
  unsigned s = 1 + 63 + 1;
  dados[0] = static_cast<char>(256 - s);
  r.SetResposta(std::string("\x01", 1) + q + dados + std::string(1, '\0'));
  EXPECT_EQ(r.ChkSum(), std::string(1, '\0'));
  // CAN: group and number at offsets 3 and 4.
  r.SetResposta(std::string("\x18\x05\x07\x0C\x0F", 5));
  EXPECT_EQ(r.Retorno(), "\x0C\x0F");
  EXPECT_EQ(r.DescRetorno(), "O comando enviado não pode ser executado pois o ECF está em repouso.");
  EXPECT_TRUE(r.Params().empty());
  r.SetResposta("");
  EXPECT_TRUE(r.Resposta().empty());
  EXPECT_TRUE(r.Retorno().empty());
}

TEST(NCRResposta, RefusesABrokenAnswer) {
  TOrviECFNCRResposta r;
  try {
    r.SetResposta("\x06xyz");
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Resposta inválida. Não inicia com SOH (01) ou CAN (24) ");
  }
  const std::string ruim = std::string("\x01\x01\x3F\x01\x01", 5) + "0" + "\x7F";
  try {
    r.SetResposta(ruim);
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_EQ(std::string(e.what()), ruim.substr(1, ruim.size() - 2) + " | " + ruim +
                                         "Resposta inválida. CheckSum da Resposta não está correto.");
  }
}

TEST(NCRErros, DocumentsTheCodesOfItsTable) {
  struct Caso {
    int grupo, numero;
    const char* texto;
  };
  const std::vector<Caso> casos = {
      {1, 0, "Tamanho do parâmetro menor que o mínimo permitido."},
      {1, 200, "Tamanho do parâmetro menor que o mínimo permitido."},
      {2, 7, "Tamanho do parâmetro maior que o máximo permitido."},
      {3, 1, "Conteúdo do parâmetro inválido."},
      {4, 9, "Falta parâmetro."},
      {5, 0, "Excesso de parâmetros."},
      {6, 255, "Caractere inválido no parâmetro."},
      {7, 1, "Ocorreu erro no envio do pacote de comando."},
      {7, 12, "A porta serial não foi iniciada."},
      {9, 253,
       "Já passam de 2:00 hs da manhã do dia seguinte ao dia do movimento corrente. O início de um novo Cupom Fiscal, "
       "Comprovante Não Fiscal e Relatório Gerencial somente será permitido após a abertura de uma nova data de "
       "movimento."},
      {9, 255, "Já foi realizada uma Redução Z na data corrente."},
      {12, 4, "O comando enviado não pode ser executado pois existe um Cupom Fiscal aberto."},
      {12, 15, "O comando enviado não pode ser executado pois o ECF está em repouso."},
      {12, 238,
       "O cancelamento de um Cupom Fiscal ou Comprovante Não Fiscal somente será permitido após o estorno de todos os "
       "CCDs emitidos."},
      {21, 64, "Fim de bobina."},
      {21, 65, "Bobina acabando."},
      {21, 131, "Tampa aberta."},
      {23, 0, "Caractere de controle inválido recebido no ECF."},
      {23, 1, "Checksum inválido no pacote recebido no ECF."},
      {23, 2, "ECF encontra-se em erro fatal."},
      // Codes outside the table have no text.
      {14, 0, ""},
      {7, 8, ""},
      {12, 16, ""},
      {0, 0, ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(DescricaoErroNCR(c.grupo, c.numero), c.texto) << c.grupo << "/" << c.numero;
  // 310 codes: the six parameter groups count once each.
  int n = 6;
  for (int g = 7; g <= 40; ++g)
    for (int i = 0; i <= 255; ++i) n += DescricaoErroNCR(g, i).empty() ? 0 : 1;
  EXPECT_EQ(n, 310);
}

TEST(NCRItem, TruncatesTheTotalToWholeCents) {
  struct Caso {
    double qtd, preco, total;
  };
  for (const Caso& c : std::vector<Caso>{{3, 0.333, 0.99}, {1.15, 100, 115.0}, {2.5, 4.99, 12.47}, {1, 15.5, 15.5}})
    EXPECT_DOUBLE_EQ(TOrviECFNCR::TotalItem(c.qtd, c.preco), c.total) << c.qtd << " x " << c.preco;
}

}  // namespace
}  // namespace devices::ecf
