// The Daruma pieces that need no printer: the frame, the answer extraction and the three
// error tables. The exchanges are rows of the transcript table in protocolo_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "devices/ecf/daruma/daruma.h"
#include "devices/ecf/daruma/tags.h"

namespace devices::ecf {
namespace {

TEST(DarumaQuadro, CrOrXorWithTheNulFiller) {
  struct Caso {
    std::string cmd, quadro;
  };
  const Caso casos[] = {
      {"", ""},
      {"\x1B\xC3", "\x1B\xC3\r"},
      {"\x1D\x08", "\x1D\x08\r"},  // only GS 06 among the GS commands takes the checksum
      {"\x1D\x06", "\x1D\x06\x1B"},
      {"\x1D\x06" "AF", "\x1D\x06" "AF\x1C"},                      // XOR 1C on GS 06: no filler
      {"\x1C" "F\xD5" "A\xD2", std::string("\x1C" "F\xD5" "A\xD2\x1C\0", 7)},  // XOR 1C on FS: NUL after it
      {"\x1CR\xC8" "082", "\x1CR\xC8" "082\xBC"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TOrviECFDaruma::PreparaComando(c.cmd), c.quadro) << c.cmd;
}

TEST(DarumaResposta, FromTheLastColonOfTheRunToTheEnd) {
  struct Caso {
    std::string recebido, resposta;
  };
  const Caso casos[] = {
      {"::E16\r", ":E16\r"}, {"ab:10033\r", ":10033\r"}, {":abc", ""},     {"sem dois pontos\r", ""},
      {"\r:abc", ""},        {":1\r2", ":1\r2"},         {":::\r", ":\r"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TOrviECFDaruma::ExtraiResposta(c.recebido), c.resposta) << c.recebido;
}

TEST(DarumaMensagens, TablesHoldEveryText) {
  const std::pair<int, const char*> erros[] = {
      {1, "Comando disponível somente em modo de Intervenção Técnica"},
      {21, "Detectado proximidade do final da bobina de papel"},
      {38, "Forma de pagamento selecionada não é‚ válida"},
      {84, "Impressora não está respondendo"},
      {7, "Erro retornado pelo ECF: 07"},
      {35, "Erro retornado pelo ECF: 35"},
  };
  for (const auto& [c, t] : erros) EXPECT_EQ(DescricaoErroDaruma(c), t) << c;
  const std::pair<int, const char*> estendidos[] = {
      {1, "ECF com falha mecânica"},
      {72, "Fim do papel"},
      {179, "Última RZ a mais de 30 dias. Comando de RZ deve informar data correta"},
      {180, "Erro não documentado"},
      {184, "Parâmetro só pode ser \"A\" ou \"T\""},
      {199, "IM inválido"},
      {250, "Erro não documentado"},
      {301, "CFBP Inibido"},
      {302, "Erro não documentado"},
      {0, "Erro não documentado"},
  };
  for (const auto& [c, t] : estendidos) EXPECT_EQ(DescricaoErroEstendido(c), t) << c;
  EXPECT_EQ(DescricaoErroFabricanteDaruma(1), "Falha mecânica reportada pela bios");
  EXPECT_EQ(DescricaoErroFabricanteDaruma(13), "Faltam parâmetros obrigató ios na MF");
  EXPECT_EQ(DescricaoErroFabricanteDaruma(206), "Inibido por comando");
  EXPECT_EQ(DescricaoErroFabricanteDaruma(2), "Erro não catalogado!");
}

}  // namespace
}  // namespace devices::ecf

namespace devices::ecf {
namespace {

TEST(DarumaTags, FormattingAndBarCodeBytes) {
  const struct {
    const char* tag;
    std::string bytes;
  } tags[] = {
      {"<e>", std::string("\x1BW\x01", 3)}, {"</e>", std::string("\x1BW\x00", 3)},
      {"<n>", std::string("\x1BG\x01", 3)}, {"</n>", std::string("\x1BG\x00", 3)},
      {"<s>", std::string("\x1B-\x01", 3)}, {"</s>", std::string("\x1B-\x00", 3)},
      {"<c>", "\x1B\x0F"},                  {"</c>", "\x12"},
      {"<i>", ""},                          {"<xyz>", ""},
  };
  for (const auto& t : tags) EXPECT_EQ(TraduzTagDaruma(t.tag), t.bytes) << t.tag;

  // Width and height are kept to the printer's ranges; an unset height is 5 in the text
  // form and 50 in the byte form.
  TOrviECFConfigBarras c;
  c.LarguraLinha = 1;
  c.Altura = 0;
  c.MostrarCodigo = true;
  EXPECT_EQ(TraduzTagBlocoDaruma("<ean13>", "789", &c, true), std::string("\x1B" "b0120501789\0", 13));
  EXPECT_EQ(TraduzTagBlocoDaruma("<ean13>", "789", &c, false), std::string("\x1B" "b\x01\x02\x32\x01" "789\0\x16\x12", 12));
  c.LarguraLinha = 9;
  c.Altura = 120;
  c.MostrarCodigo = false;
  EXPECT_EQ(TraduzTagBlocoDaruma("<code11>", "12", &c, true), std::string("\x1B" "b11599" "0012\0", 12));
  EXPECT_EQ(TraduzTagBlocoDaruma("<qualquer>", "12", &c, true), "12");
}

TEST(DarumaFiltro, DocumentKindsInTheirPlaces) {
  using D = TOrviECFTipoDocumento;
  EXPECT_EQ(TOrviECFDaruma::MontaFiltroDocumentos({}), std::string(31, '1'));
  EXPECT_EQ(TOrviECFDaruma::MontaFiltroDocumentos({D::docTodos}), std::string(31, '1'));
  EXPECT_EQ(TOrviECFDaruma::MontaFiltroDocumentos({D::docRZ, D::docLMF}), "100000000000000001" + std::string(13, '1'));
  // The longest sequence goes whole: ESC W 1 leaves nothing behind, a lone ESC stays.
  EXPECT_EQ(TOrviECFDaruma::RemoveComandosImpressao(std::string("\x1BW1A\x1B@\x18" "B\x1B@C\x1BZ\0", 15)), "ABC\x1BZ");
}

}  // namespace
}  // namespace devices::ecf
