// The Schalter frames and result-code texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/ecf/schalter/schalter.h"

namespace devices::ecf {
namespace {

TEST(SchalterQuadro, TwosComplementSumAndTextLines) {
  EXPECT_EQ(TOrviECFSchalter::MontaComando("\xDF  "), std::string("\x1B\x66\xDF\x20\x20\x60", 6));
  EXPECT_EQ(TOrviECFSchalter::MontaComando("nABC"), std::string("\x1B\x6E\x41\x42\x43\x0D", 6));
  // 1B + 66 + 7F = 100h: the sum is 256 and the checksum 00.
  EXPECT_EQ(TOrviECFSchalter::MontaComando("\x7F"), std::string("\x1B\x66\x7F\x00", 4));
  EXPECT_EQ(TOrviECFSchalter::MontaComando(""), "");
  for (const std::string& c : {std::string("\x01\x92"), std::string("\xE4  "), std::string("\xD0" "ABCDEFGH")}) {
    unsigned s = 0;
    for (char x : TOrviECFSchalter::MontaComando(c)) s += static_cast<unsigned char>(x);
    EXPECT_EQ(s % 256, 0u);
  }
}

TEST(SchalterErros, ResultCodes) {
  struct Caso {
    int codigo;
    std::string texto;
  };
  for (const Caso& c : std::vector<Caso>{
           {0, ""},
           {27, ""},
           {65, "Comando não permitido com a Impressora EM VENDA."},
           {73, "Valor Total de Pagamentos\u201A inferior ao Total da Venda  Erro:(73)"},
           {118, "Valor Total de Pagamentos\u201A inferior ao Total da Venda  Erro:(118)"},
           {80, "A palavra \"TOTAL\" não pode ser enviada para a Impressora"},
           {112, "Aliquota nao programada  Erro:(112)"},
           {150, "Erro na impressora Schalter (150)"}})
    EXPECT_EQ(MensagemErroSchalter(c.codigo, "Schalter"), c.texto) << c.codigo;
}

// Every field of a query lies within the answer the driver waits for (the last item's
// query alone is awaited as one byte).
TEST(SchalterConsultas, FieldsWithinTheirAnswers) {
  int consultas = 0;
  for (const TOrviECFComando& c : ProtocoloSchalter()->Comandos) {
    if (c.Nome.empty() || c.BytesResposta <= 0) continue;  // readings sent back have no length
    ++consultas;
    const std::string& nome = c.Nome;
    EXPECT_FALSE(c.Codigo.empty()) << nome;
    if (nome == "UltimoItem") continue;
    for (const TOrviECFCampo& f : c.Campos) {
      const int posicao = f.Inicio + 1;
      EXPECT_GE(posicao, 4) << nome << " " << f.Nome;
      EXPECT_LT(posicao + f.Tamanho - 1, c.BytesResposta) << nome << " " << f.Nome;
    }
  }
  EXPECT_EQ(consultas, 11);  // the short status twice: once asked at a report's end, its printing awaited
  const std::string x = "\x1B" "f\x12" "0042" "27/12/26" "0003";
  EXPECT_EQ(TOrviECFSchalter::Campo(x, "DadosLeituraX", "crz"), "0042");
  EXPECT_EQ(TOrviECFSchalter::Campo(x, "DadosLeituraX", "data"), "27/12/26");
  EXPECT_EQ(TOrviECFSchalter::Campo(x, "DadosLeituraX", "cro"), "0003");
  EXPECT_EQ(TOrviECFSchalter::Campo(x, "DadosLeituraX", "cooInicial"), "");
  EXPECT_EQ(TOrviECFSchalter::Letra(x, "StatusCurto", "sinais"), '2');
  EXPECT_EQ(TOrviECFSchalter::Letra("", "StatusCurto", "sinais"), ' ');
  EXPECT_THROW(TOrviECFSchalter::Campo(x, "StatusCurto", "nada"), EOrviECFErro);
}

}  // namespace
}  // namespace devices::ecf
