// The Bematech pieces that need no printer: the frame, the status and error texts, the
// register table, BCD answers and the tag and bar-code bytes. The exchanges themselves
// are rows of the transcript table in protocolo_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "devices/ecf/bematech/bematech.h"
#include "devices/ecf/bematech/tags.h"

namespace devices::ecf {
namespace {

// Each byte becomes two hex digits, with one space between bytes and none at the ends, so frames
// compare as readable text. The loop variable is unsigned because a signed byte of 80h or more
// would shift to a negative index into d.
std::string Hex(const std::string& b) {
  static const char* d = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : b) {
    if (!r.empty()) r += ' ';
    r += d[c >> 4];
    r += d[c & 15];
  }
  return r;
}

TEST(BematechQuadro, LengthCountsTheSumAndThePrefixGoesOnce) {
  struct Caso {
    std::string cmd;
    bool fs;
    std::string inicio, fim;  // the frame's first and last bytes in hex
  };
  // The length counts the prefixed command plus the two sum bytes: ESC and 13h give 2 + 2 = 4. The
  // sum is taken over the prefixed command, 1Bh + 13h = 2Eh, and goes out low byte first, as the
  // length does. In the third row the ESC already present wins over the fs flag.
  const Caso casos[] = {
      {"\x13", false, "02 04 00 1B 13 2E 00", ""},
      {"\x13", true, "02 04 00 1C 13 2F 00", ""},
      {"\x1B\x13", true, "02 04 00 1B 13 2E 00", ""},  // already prefixed: no second prefix
      {"\x1C\x13", false, "02 04 00 1C 13 2F 00", ""},
      // 299 bytes + ESC = 300: n = 302, sum = 27 + 299 * 65 = 19462 = 4C06h
      {std::string(299, 'A'), false, "02 2E 01 1B 41", "41 06 4C"},
  };
  for (const Caso& c : casos) {
    const std::string q = Hex(TOrviECFBematech::Quadro(c.cmd, c.fs));
    EXPECT_TRUE(q.starts_with(c.inicio)) << q;
    if (!c.fim.empty()) {
      EXPECT_TRUE(q.ends_with(c.fim)) << q.substr(q.size() - 12);
      // Hex writes three characters per byte except for the last, so 305 bytes make 914
      // characters.
      EXPECT_EQ(q.size(), 305u * 3 - 1);  // STX, 2 length bytes, 300, 2 sum bytes
    } else {
      EXPECT_EQ(q, c.inicio);
    }
  }
}

TEST(BematechMensagens, TablesHoldEveryTextOfThePrinter) {
  const auto& st1 = MensagensST1Bematech();
  const auto& st2 = MensagensST2Bematech();
  ASSERT_EQ(st1.size(), 8u);
  ASSERT_EQ(st2.size(), 8u);
  EXPECT_EQ(st1[0], "Número de parâmetros de CMD inválido");
  EXPECT_EQ(st1[3], "Primeiro dado de CMD não foi ESC (27d)");
  EXPECT_EQ(st1[7], "Fim de papel");
  EXPECT_EQ(st2[1], "CGC/IE do proprietário não programados");
  EXPECT_EQ(st2[7], "Tipo de parâmetro de CMD inválido");
  const auto& st3 = MensagensST3Bematech();
  ASSERT_EQ(st3.size(), 219u);
  const std::pair<int, const char*> amostras[] = {
      {0, "Comando ok"},
      {1, "Comando inválido"},
      {11, "Impressora sem papel"},
      {24, "Comando maior que 7f"},
      {63, "Bloqueio por RZ"},
      {113, "Parâmetro de acréscimo ou desconto inválido"},
      {165, "Descrição do primeiro item do Bilhete de passagem diferente de “TARIFA”"},
      {166, "Aguardando impressão de cheque ou autenticação166  Aguardando impressão de cheque ou autenticação"},
      {195, "Erro nao documentado"},
      {201, "Erro não documento"},
      {210, "Pacote do clichê gráfico fora da seqüência"},
      {218, "Cancelamento de Acréscimo/Desconto não permitido"},
  };
  for (const auto& [n, texto] : amostras) EXPECT_EQ(st3[static_cast<std::size_t>(n)], texto) << n;
  // The samples above cover only a few numbers; this catches a blank entry at any other index.
  for (const auto& m : st3) EXPECT_FALSE(m.empty());
}

TEST(BematechRegistros, LengthAndFormByNumber) {
  struct Caso {
    int n, bytes;
    bool bcd;
  };
  const Caso casos[] = {{0, 15, false},  {1, 2, true},   {3, 9, true},     {17, 1, false},  {23, 6, true},
                        {29, 2, false},  {32, 1925, false}, {41, 3, true}, {49, 620, false}, {60, 42, false},
                        {65, 1, false},  {72, 6, true},   {254, 1, false}, {11, 2, true},   {99, 2, true}};
  for (const Caso& c : casos) {
    EXPECT_EQ(RegistroBematech(c.n).Bytes, c.bytes) << c.n;
    EXPECT_EQ(RegistroBematech(c.n).BCD, c.bcd) << c.n;
  }
  // The explicit length 3 is needed because the data starts with a NUL, where construction from a
  // plain char pointer would stop and give an empty string.
  EXPECT_EQ(BcdParaTexto(std::string("\x00\x01\x23", 3)), "000123");
  // A nibble above 9 is not rejected but simply added to '0': Ah gives 3Ah, which is ':', and Fh
  // gives 3Fh, which is '?'.
  EXPECT_EQ(BcdParaTexto("\x1A\xF0"), "1:?0");
}

TEST(BematechTags, FormattingAndBarCodeBytes) {
  EXPECT_EQ(Hex(TraduzTagBematech("<n>")), "1B 45");
  EXPECT_EQ(Hex(TraduzTagBematech("</s>")), "1B 2D 00");
  EXPECT_EQ(Hex(TraduzTagBematech("</e>")), "14");
  // An unknown tag translates to nothing, so it adds no bytes to the output.
  EXPECT_EQ(TraduzTagBematech("<x>"), "");
  struct Caso {
    TOrviECFConfigBarras cfg;
    std::string tipo, codigo;
    int tamanho;
    std::string esperado;
  };
  // Out-of-range settings are replaced, not refused: width 9 becomes 4, height 0 becomes 50 (32h)
  // and height 300 becomes 255 (FFh). The margin goes low byte first, 0102h as 02 01. The code is
  // fitted to tamanho, with zeros added on the left ("12" to "0000012") or the excess cut from the
  // right ("123456789" to "1234567"), and the length byte is that final size.
  const Caso casos[] = {
      {{.LarguraLinha = 3, .Altura = 0, .MostrarCodigo = true, .Margem = 0}, "C", "789", 12,
       "1D 77 03 1D 68 32 1D 6B 84 00 00 1D 48 02 1D 6B 43 0C " + Hex("000000000789")},
      {{.LarguraLinha = 9, .Altura = 300, .MostrarCodigo = false, .Margem = 0x0102}, "D", "123456789", 7,
       "1D 77 04 1D 68 FF 1D 6B 84 02 01 1D 48 00 1D 6B 44 07 " + Hex("1234567")},
      {{}, "D", "12", 7, "1D 77 02 1D 68 32 1D 6B 84 00 00 1D 48 02 1D 6B 44 07 " + Hex("0000012")},
  };
  for (const Caso& c : casos) EXPECT_EQ(Hex(ComandoCodBarrasBematech(c.tipo, c.codigo, c.tamanho, &c.cfg)), c.esperado);
  // Outer spaces are trimmed before the asterisks are added, and a code that already has them does
  // not get a second pair.
  EXPECT_EQ(DelimitaCodBarras(" ABC "), "*ABC*");
  EXPECT_EQ(DelimitaCodBarras("*ABC*"), "*ABC*");
}

}  // namespace
}  // namespace devices::ecf
