// Parameter formats and the check of a protocol description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/sys/datetime.h>

#include "devices/ecf/driver/erros.h"
#include "devices/ecf/protocol/descricao.h"

namespace devices::ecf {
namespace {

using T = TOrviECFTipoParametro;
using A = TOrviECFArredondamento;

struct Formatado {
  const char* nome;
  TOrviECFFormato formato;
  TOrviECFValor valor;
  std::string esperado;
};

const Formatado kFormatados[] = {
    {"ValorComDecimaisImplicitos", {.Largura = 10, .Decimais = 2}, 12.48, "0000001248"},
    {"ArredondaMeioParaOPar", {.Largura = 6, .Decimais = 2}, 10.125, "001012"},
    {"ArredondaMeioParaCima", {.Largura = 6, .Decimais = 2}, 10.135, "001014"},
    {"ArredondaAcimaDoMeio", {.Largura = 6, .Decimais = 2}, 10.1251, "001013"},
    {"QuantidadeTruncada", {.Largura = 7, .Decimais = 3, .Trunca = true}, 2.0009, "0002000"},
    {"TruncaSemPerderOExato", {.Largura = 4, .Decimais = 2, .Trunca = true}, 0.29, "0029"},
    {"ComSeparador", {.Largura = 8, .Decimais = 2, .SeparadorDecimal = ','}, 5.5, "00005,50"},
    {"SeparadorComZeroNaFracao", {.Largura = 0, .Decimais = 3, .SeparadorDecimal = '.'}, 7.005, "7.005"},
    {"CabeExato", {.Largura = 4, .Decimais = 2}, 99.99, "9999"},
    {"Zero", {.Largura = 3}, 0.0, "000"},
    {"TextoPreenchido", {.Tipo = T::Texto, .Largura = 6}, std::string("ARROZ"), "ARROZ "},
    {"TextoCortado", {.Tipo = T::Texto, .Largura = 4}, std::string("FEIJAO"), "FEIJ"},
    {"TextoLivre", {.Tipo = T::Texto}, std::string("sem largura"), "sem largura"},
    {"Data", {.Tipo = T::Data, .Mascara = "ddmmyyyy"}, platform::sys::EncodeDateTime(2026, 2, 3, 4, 5, 6), "03022026"},
    {"Byte", {.Tipo = T::Byte}, 200.0, "\xC8"},
    {"TextoAteOMaximo", {.Tipo = T::Texto, .Maximo = 4}, std::string("FEIJAO"), "FEIJ"},
    {"TextoCurtoNaoPreenchido", {.Tipo = T::Texto, .Maximo = 4}, std::string("AB"), "AB"},
    {"CurtoComFracao", {.Tipo = T::Curto}, 0.333, "0,333"},
    {"CurtoInteiro", {.Tipo = T::Curto}, 115.0, "115"},
    {"CurtoSemZerosAFrente", {.Tipo = T::Curto, .Largura = 6}, 1234.5, "1234,5"},
    // The same amounts under each maker's rounding: 1.015 * 100 is 101.4999... as a double,
    // 2.0005 * 1000 is 2000.5000...2 and 0.125 * 100 is 12.5 exactly.
    {"ABNTNoValor", {.Largura = 4, .Decimais = 2}, 1.015, "0102"},
    {"ParNoInteiro", {.Largura = 4, .Decimais = 2, .Arredondamento = A::ParNoInteiro}, 1.015, "0101"},
    {"ParNoInteiroMeioExato", {.Largura = 4, .Decimais = 2, .Arredondamento = A::ParNoInteiro}, 0.125, "0012"},
    {"ParNoInteiroQuantidade", {.Largura = 7, .Decimais = 3, .Arredondamento = A::ParNoInteiro}, 2.0005, "0002001"},
    {"ABNTNoValorQuantidade", {.Largura = 7, .Decimais = 3}, 2.0005, "0002000"},
    {"ParNoInteiroAcimaDoMeio", {.Largura = 4, .Decimais = 2, .Arredondamento = A::ParNoInteiro}, 12.34500000001, "1235"},
    {"ABNTAcimaDoMeioNaTolerancia", {.Largura = 4, .Decimais = 2}, 12.34500000001, "1234"},
    {"SeisCasasEPar", {.Decimais = 2, .Arredondamento = A::SeisCasasEPar}, 1.015, "102"},
    {"SeisCasasEParMeioExato", {.Decimais = 2, .Arredondamento = A::SeisCasasEPar}, 0.125, "12"},
    {"SeisCasasEParAcimaDoMeio", {.Decimais = 2, .Arredondamento = A::SeisCasasEPar}, 2.665000008, "267"},
    {"ABNTQuaseMeio", {.Decimais = 2}, 2.665000008, "266"},
    {"TruncaVenceOArredondamento", {.Largura = 4, .Decimais = 2, .Trunca = true, .Arredondamento = A::ParNoInteiro}, 2.679, "0267"},
    // As the C library prints the double: 1.255 is 1.25499..., 10.125 an exact half to the even.
    {"ComoImpresso", {.Decimais = 2, .SeparadorDecimal = ',', .Arredondamento = A::ComoImpresso}, 1.255, "1,25"},
    {"ComoImpressoMeioExato", {.Decimais = 2, .SeparadorDecimal = ',', .Arredondamento = A::ComoImpresso}, 10.125, "10,12"},
    {"ComoImpressoSemDecimais", {.Arredondamento = A::ComoImpresso}, 2.5, "2"},
    {"ComSinalNegativo", {.Decimais = 2, .SeparadorDecimal = ',', .ComSinal = true}, -2.5, "-2,50"},
    {"ComSinalQuaseZero", {.Decimais = 2, .SeparadorDecimal = ',', .Arredondamento = A::ComoImpresso, .ComSinal = true},
     -0.001, "-0,00"},
    {"ComSinalPositivo", {.Largura = 4, .Decimais = 2, .ComSinal = true}, 2.5, "0250"},
    {"LigadoPorNumero", {.Tipo = T::Logico, .Verdadeiro = "t", .Falso = "f"}, 1.0, "t"},
    {"DesligadoPorNumero", {.Tipo = T::Logico, .Verdadeiro = "t", .Falso = "f"}, 0.0, "f"},
    {"LigadoPorSim", {.Tipo = T::Logico}, std::string("S"), "1"},
    {"DesligadoPorNao", {.Tipo = T::Logico}, std::string("N"), "0"},
    {"DesligadoPorVazio", {.Tipo = T::Logico}, std::string(), "0"},
    {"LimitadoAoMaisLargo", {.Largura = 2, .Limita = true}, 150.0, "99"},
    {"LimitadoAZero", {.Largura = 2, .Limita = true}, -3.0, "00"},
    {"LimitadoComDecimais", {.Largura = 4, .Decimais = 2, .Limita = true}, 123.456, "9999"},
    {"LimitadoQueCabe", {.Largura = 2, .Limita = true}, 42.0, "42"},
};

class Formato : public ::testing::TestWithParam<Formatado> {};

TEST_P(Formato, BecomesPrinterBytes) {
  const Formatado& f = GetParam();
  EXPECT_EQ(FormataParametro("v", f.formato, f.valor), f.esperado);
}

INSTANTIATE_TEST_SUITE_P(Parametros, Formato, ::testing::ValuesIn(kFormatados),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Formato, ANumberIsNeverCutNorSentNegative) {
  const TOrviECFFormato valor{.Largura = 4, .Decimais = 2};
  try {
    FormataParametro("valorUnitario", valor, 100.0);
    FAIL();
  } catch (const EOrviECFCMDInvalido& e) {
    EXPECT_STREQ(e.what(), "Valor de valorUnitario não cabe em 4 dígitos: 10000");
  }
  // Rounding up may be what overflows.
  EXPECT_THROW(FormataParametro("v", valor, 99.995), EOrviECFCMDInvalido);
  try {
    FormataParametro("qtd", valor, -1.0);
    FAIL();
  } catch (const EOrviECFCMDInvalido& e) {
    EXPECT_STREQ(e.what(), "Valor negativo em qtd");
  }
  EXPECT_THROW(FormataParametro("v", valor, std::string("12")), EOrviECFErro);
  EXPECT_THROW(FormataParametro("v", {.Tipo = T::Texto, .Largura = 2}, 12.0), EOrviECFErro);
  // Whatever the rounding, a number wider than its place is refused, never sent wider or cut.
  for (A a : {A::ABNT, A::ParNoInteiro, A::SeisCasasEPar}) {
    try {
      FormataParametro("valor", {.Largura = 12, .Decimais = 2, .Arredondamento = a}, 10000000000.0);
      ADD_FAILURE() << static_cast<int>(a);
    } catch (const EOrviECFCMDInvalido& e) {
      EXPECT_STREQ(e.what(), "Valor de valor não cabe em 12 dígitos: 1000000000000");
    }
    EXPECT_THROW(FormataParametro("v", {.Largura = 4, .Decimais = 2, .Arredondamento = a}, 99.996), EOrviECFCMDInvalido);
    EXPECT_THROW(FormataParametro("v", {.Largura = 4, .Decimais = 2, .Arredondamento = a}, -0.01), EOrviECFCMDInvalido);
  }
}

// A maker that names the value itself: its text for a value too wide or negative, the value fitting
// exactly still going out.
TEST(Formato, AMakersOwnTextForAValueThatDoesNotFit) {
  const TOrviECFFormato preco{.Largura = 8, .Decimais = 2, .TextoNaoCabe = "Valor %s não cabe em %d dígitos"};
  EXPECT_EQ(FormataParametro("v", preco, 999999.99), "99999999");
  struct Caso {
    double valor;
    const char* texto;
  };
  for (const Caso& c : {Caso{1234567.89, "Valor 1234567,89 não cabe em 8 dígitos"},
                        Caso{999999.995, "Valor 999999,995 não cabe em 8 dígitos"},
                        Caso{-1.5, "Valor -1,5 não cabe em 8 dígitos"}}) {
    try {
      FormataParametro("v", preco, c.valor);
      ADD_FAILURE() << c.valor;
    } catch (const EOrviECFCMDInvalido& e) {
      EXPECT_STREQ(e.what(), c.texto);
    }
  }
}

TEST(Formato, AByteHoldsAWholeNumberFrom0To255) {
  const TOrviECFFormato byte{.Tipo = T::Byte};
  EXPECT_EQ(FormataParametro("v", byte, 0.0), std::string(1, '\0'));
  for (double v : {256.0, -1.0, 1.5}) EXPECT_THROW(FormataParametro("v", byte, v), EOrviECFCMDInvalido) << v;
}

// An on/off value is a number or "S" / "N": any other text would be read as one of them by guess.
TEST(Formato, AnOnOffTakesANumberOrYesOrNo) {
  const TOrviECFFormato logico{.Tipo = T::Logico};
  for (const char* t : {"s", "T", "1", "SIM"}) {
    try {
      FormataParametro("vinculado", logico, std::string(t));
      ADD_FAILURE() << t;
    } catch (const EOrviECFCMDInvalido& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Valor de vinculado não é sim nem não: ") + t);
    }
  }
}

// A named command is never taken for an operation, whatever its Operacao holds.
TEST(Descricao, NamedCommandsStandApartFromTheOperations) {
  TOrviECFProtocolo p;
  p.Quadro = {.Inicio = "\x02", .Fim = "\x03"};
  p.Formatos["nivel"] = {.Largura = 1};
  p.Comandos = {{.Operacao = TOrviECFOperacao::LeituraX, .Codigo = "X"},
                {.Codigo = "D",
                 .Parametros = {{"nivel", "nivel"}},
                 .Campos = {{"aberta", 0, 1}},
                 .Nome = "Gaveta",
                 .BytesResposta = 1}};
  p.Verifica();
  EXPECT_EQ(p.Comando(TOrviECFOperacao::Estado), nullptr);
  EXPECT_EQ(p.Comando(TOrviECFOperacao::LeituraX)->Codigo, "X");
  EXPECT_EQ(p.Comando("LeituraX"), nullptr);
  const TOrviECFComando* g = p.Comando("Gaveta");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(MontaCorpo(p, *g, {{"nivel", 2.0}}), "D2");
  EXPECT_EQ(g->Campo("aberta")->Tamanho, 1);
  EXPECT_EQ(g->Campo("fechada"), nullptr);
  try {
    MontaCorpo(p, *g, {});
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Parâmetro nivel desconhecido em Gaveta");
  }
}

// Parameters one by one, for makers that end or encode each one themselves.
TEST(Descricao, ParametersOneByOneInTheirFormats) {
  TOrviECFProtocolo p;
  p.Formatos["valor"] = {.Tipo = T::Curto};
  p.Formatos["nome"] = {.Tipo = T::Texto, .Maximo = 5};
  const TOrviECFComando c{.Codigo = "42",
                          .Parametros = {{.Valor = "forma", .Formato = "nome"}, {.Fixo = "1"}, {"valor", "valor"}},
                          .Nome = "Pagamento"};
  EXPECT_EQ(ParametrosDoComando(p, c, {{"forma", std::string("DINHEIRO")}, {"valor", 10.5}}),
            (std::vector<std::string>{"DINHE", "1", "10,5"}));
  // An empty text stays a parameter of its own.
  EXPECT_EQ(ParametrosDoComando(p, c, {{"forma", std::string()}, {"valor", 3.0}}),
            (std::vector<std::string>{"", "1", "3"}));
  try {
    ParametrosDoComando(p, c, {{"forma", std::string("X")}});
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Parâmetro valor desconhecido em Pagamento");
  }
  EXPECT_THROW(ParametrosDoComando(p, c, {{"forma", 1.0}, {"valor", 3.0}}), EOrviECFErro);
}

// A format whose decimals are a value the driver gives with the operation's (a setting read
// from the printer); without that value nothing goes.
TEST(Descricao, DecimalsGivenWithTheValues) {
  TOrviECFProtocolo p;
  p.Separador = "|";
  p.Formatos["qtd"] = {.SeparadorDecimal = ',', .Arredondamento = A::ComoImpresso, .DecimaisDe = "decimaisQtd"};
  const TOrviECFComando c{.Codigo = "02|", .Parametros = {{"qtd", "qtd"}}, .Nome = "Item"};
  EXPECT_EQ(MontaCorpo(p, c, {{"qtd", 2.5}, {"decimaisQtd", 3.0}}), "02|2,500");
  EXPECT_EQ(MontaCorpo(p, c, {{"qtd", 2.5}, {"decimaisQtd", 0.0}}), "02|2");
  EXPECT_EQ(MontaCorpo(p, c, {{"qtd", 2.5}, {"decimaisQtd", -1.0}}), "02|2");
  EXPECT_THROW(MontaCorpo(p, c, {{"qtd", 2.5}}), EOrviECFErro);
}

// Parameters bound to variants of the model, and values an operation may leave out.
TEST(Descricao, ParametersThatGoOnlySometimes) {
  TOrviECFProtocolo p;
  p.Quadro = {.Inicio = "\x02", .Fim = "\x03"};
  p.Formatos = {{"valor", {.Largura = 4, .Decimais = 2}}, {"texto", {.Tipo = T::Texto}}, {"n", {.Largura = 2}}};
  p.Comandos = {{.Codigo = "F",
                 .Parametros = {{.Fixo = "N", .Variantes = {"B", "C"}},
                                {.Fixo = "0000", .Variantes = {"D"}},
                                {"valor", "valor"},
                                {.Valor = "obs", .Formato = "texto", .Variantes = {"B", "D"}, .Opcional = true, .Antes = "{"},
                                {.Valor = "coo", .Formato = "n", .Opcional = true, .Ausente = "  "}},
                 .Nome = "Fecha"}};
  p.Verifica();
  const TOrviECFComando& c = *p.Comando("Fecha");
  const struct {
    const char* variante;
    TOrviECFValores valores;
    const char* corpo;
  } casos[] = {
      {"", {{"valor", 1.0}}, "F0100  "},
      {"B", {{"valor", 1.0}, {"obs", std::string("OI")}, {"coo", 7.0}}, "FN0100{OI07"},
      {"C", {{"valor", 1.0}, {"obs", std::string("OI")}}, "FN0100  "},
      {"D", {{"valor", 1.0}}, "F00000100  "},
      {"D", {{"valor", 1.0}, {"obs", std::string("")}}, "F00000100{  "},
  };
  for (const auto& k : casos) EXPECT_EQ(MontaCorpo(p, c, k.valores, k.variante), k.corpo) << k.variante;
  EXPECT_EQ(MontaCorpo(p, c, {{"valor", 1.0}}), "F0100  ");
  // An optional value that is given is checked like any; a value that is not optional must be given.
  EXPECT_THROW(MontaCorpo(p, c, {{"valor", 1.0}, {"coo", 100.0}}, "C"), EOrviECFCMDInvalido);
  EXPECT_THROW(MontaCorpo(p, c, {{"obs", std::string("OI")}}, "B"), EOrviECFErro);
  // A command may take longer, or less, on some variants.
  TOrviECFComando z{.Codigo = "Z", .TimeOut = 180, .TimeOutNaVariante = {{"ST", 20}, {"A", 0}}};
  EXPECT_EQ(z.TimeOutDe("ST"), 20);
  EXPECT_EQ(z.TimeOutDe("A"), 0);
  EXPECT_EQ(z.TimeOutDe("B"), 180);
  EXPECT_EQ(z.TimeOutDe(""), 180);
  // With a separator, a parameter that does not go leaves no empty field behind.
  p.Separador = "|";
  EXPECT_EQ(MontaCorpo(p, c, {{"valor", 1.0}}, "C"), "FN|0100|  ");
}

TEST(Descricao, FrameAndAnswerOfAFullDescription) {
  TOrviECFProtocolo p;
  p.Quadro = {.Inicio = "\x02", .Fim = "\x03", .BytesTamanho = 2, .Checksum = TOrviECFChecksum::Soma16};
  p.Status.Bytes = 1;
  const std::string quadro = MontaQuadro(p.Quadro, "AB", 0);
  // Length 2, low byte first; the sum after STX (02 00 "AB" 03) is 0x88, low byte first.
  EXPECT_EQ(quadro, std::string("\x02\x02\x00" "AB\x03\x88\x00", 8));
  const std::string resposta = std::string("\x02\x03\x00" "\x00OK\x03", 7) + std::string("\xA0\x00", 2);
  EXPECT_FALSE(RespostaCompleta(p.Quadro, resposta.substr(0, 8)));
  EXPECT_TRUE(RespostaCompleta(p.Quadro, resposta));
  TOrviECFResposta r = LeQuadroResposta(p, resposta, 0, "M");
  EXPECT_EQ(r.Status, std::string(1, '\0'));
  EXPECT_EQ(r.Dados, "OK");
  try {
    LeQuadroResposta(p, resposta + "x", 0, "M");
    FAIL();
  } catch (const EOrviECFSemResposta& e) {
    EXPECT_STREQ(e.what(), "Erro. Resposta da Impressora M inválida: checksum");
  }
}

// A frame whose length stands after the sequence and the command's two code bytes and
// counts the parameters only; the sum covers every byte after the start.
TEST(Descricao, LengthAfterTheCommandsCode) {
  const TOrviECFQuadro q{.Inicio = "\x01", .BytesTamanho = 2, .Checksum = TOrviECFChecksum::Soma8, .Sequencia = true,
                         .TamanhoAposCodigo = 2};
  const struct {
    std::string corpo;
    unsigned char seq;
    std::string quadro;
  } casos[] = {
      {std::string("\x02\x00" "A|BC|", 7), 7, std::string("\x01\x07\x02\x00\x05\x00" "A|BC|\xCC", 12)},
      {std::string("\x06\x00", 2), 0xFF, std::string("\x01\xFF\x06\x00\x00\x00\x05", 7)},
      // 300 bytes of parameters: the length's high byte counts too.
      {std::string("\x09\x00", 2) + std::string(300, 'x'), 1,
       std::string("\x01\x01\x09\x00\x2C\x01", 6) + std::string(300, 'x') +
           static_cast<char>((1 + 9 + 0x2C + 1 + 300 * 'x') & 0xFF)},
  };
  for (const auto& c : casos) EXPECT_EQ(MontaQuadro(q, c.corpo, c.seq), c.quadro) << c.corpo.size();
}

// The checksum that brings the frame's sum to 0 modulo 256, its start included; a frame
// with no end byte nor length ends with it.
TEST(Descricao, ComplementOfTheSumEndsTheFrame) {
  TOrviECFProtocolo p;
  p.Quadro = {.Inicio = "\x1B" "f", .Checksum = TOrviECFChecksum::Soma8Complemento, .ChecksumComInicio = true,
              .FimPeloComando = true};
  p.Verifica();
  const struct {
    std::string corpo, quadro;
  } casos[] = {
      {"\xDF  ", std::string("\x1B\x66\xDF\x20\x20\x60", 6)},
      // 1B + 66 + 7F = 100h: the sum is already 0, the checksum 00.
      {"\x7F", std::string("\x1B\x66\x7F\x00", 4)},
      {std::string(300, '\xFF'), "\x1B" "f" + std::string(300, '\xFF') + static_cast<char>(0x7F + 0x2C)},
  };
  for (const auto& c : casos) {
    const std::string q = MontaQuadro(p.Quadro, c.corpo, 0);
    EXPECT_EQ(q, c.quadro) << c.corpo.size();
    unsigned soma = 0;
    for (unsigned char b : q) soma += b;
    EXPECT_EQ(soma % 256, 0u) << c.corpo.size();
  }
  p.Quadro.FimPeloComando = false;
  EXPECT_THROW(p.Verifica(), EOrviECFErro);
}

// Fields one by one between separators, with an escape before the frame's own bytes: an
// escaped separator or end byte belongs to its field.
TEST(Descricao, SeparatedFieldsKeepTheirEscapedBytes) {
  TOrviECFProtocolo p;
  p.Quadro = {.Inicio = "\x02", .Fim = "\x03", .Checksum = TOrviECFChecksum::Soma16Hex, .ChecksumComInicio = true,
              .Escape = "\x1B", .Escapados = "\x02\x03\x1B\x1C"};
  p.Separador = "\x1C";
  p.Formatos = {{"texto", {.Tipo = T::Texto, .Maximo = 5}}, {"valor", {.Decimais = 2}}};
  p.Comandos = {{.Codigo = "P",
                 .Parametros = {{.Fixo = "00"}, {"obs", "texto"}, {"valor", "valor"}},
                 .Campos = {{.Nome = "total", .Ordem = 1}, {.Nome = "obs", .Bruto = true, .Ordem = 2}},
                 .Nome = "Paga"}};
  p.Verifica();
  const TOrviECFComando& c = *p.Comando("Paga");
  EXPECT_EQ(MontaCorpo(p, c, {{"obs", std::string("a\x03")}, {"valor", 1.0}}), "P00\x1C" "a\x1B\x03\x1C" "100");
  EXPECT_EQ(SemEscapes(p.Quadro, EscapaCampo(p.Quadro, "\x1B\x1C\x02x")), "\x1B\x1C\x02x");
  const std::vector<std::string> campos = CamposSeparados(p, "X\x1C 12 \x1C" "a\x1B\x1C" "b \x1C");
  EXPECT_EQ(campos, (std::vector<std::string>{"X", " 12 ", "a\x1C" "b ", ""}));
  EXPECT_EQ(CampoSeparado(c, "total", campos), "12");
  EXPECT_EQ(CampoSeparado(c, "obs", campos), "a\x1C" "b ");
  EXPECT_EQ(CampoSeparado(c, "obs", {"X"}), "");
  EXPECT_THROW(CampoSeparado(c, "troco", campos), EOrviECFErro);
  // The four hex digits of the sum from STX to ETX; an escaped ETX does not end the frame.
  EXPECT_EQ(MontaQuadro(p.Quadro, "AB", 0), "\x02" "AB\x03" "0088");
  const std::string resposta = MontaQuadro(p.Quadro, "\x1B\x03" "Z", 0);
  EXPECT_EQ(resposta, "\x02\x1B\x03" "Z\x03" "007D");
  EXPECT_FALSE(RespostaCompleta(p.Quadro, resposta.substr(0, 4)));
  EXPECT_TRUE(RespostaCompleta(p.Quadro, resposta));
  EXPECT_EQ(LeQuadroResposta(p, resposta, 0, "M").Dados, "\x1B\x03" "Z");
}

// A frame with neither length nor escape: a reserved byte anywhere in the command is
// refused, so a text cannot end the frame early and put another command after it.
TEST(Descricao, ReservedBytesNeverGoInsideAFrameWithoutLength) {
  const TOrviECFQuadro q{.Inicio = "\x1B.", .Fim = "}", .Reservados = std::string("}\x1B")};
  EXPECT_EQ(MontaQuadro(q, "01ARROZ", 0), "\x1B.01ARROZ}");
  const struct {
    const char* corpo;
    const char* codigo;
  } casos[] = {{"01ARROZ}\x1B.14}", "125"}, {"080LINHA\x1B.14", "27"}, {"}", "125"}};
  for (const auto& c : casos) {
    try {
      MontaQuadro(q, c.corpo, 0);
      ADD_FAILURE() << c.corpo;
    } catch (const EOrviECFCMDInvalido& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Caractere não permitido pela impressora: código ") + c.codigo);
    }
  }
  // Without reserved bytes the frame carries whatever it is given, as before.
  EXPECT_EQ(MontaQuadro(TOrviECFQuadro{.Inicio = "\x1B.", .Fim = "}"}, "A}B", 0), "\x1B.A}B}");
}

TEST(Descricao, ABrokenDescriptionIsRefusedWithWhatIsWrong) {
  struct Quebra {
    const char* mensagem;
    void (*quebra)(TOrviECFProtocolo&);
  } quebras[] = {
      {"quadro sem fim nem tamanho", [](TOrviECFProtocolo& p) { p.Quadro.Fim.clear(); }},
      {"bytes de tamanho", [](TOrviECFProtocolo& p) { p.Quadro.BytesTamanho = 3; }},
      {"formato desconhecido moeda", [](TOrviECFProtocolo& p) { p.Comandos[0].Parametros.push_back({"valor", "moeda"}); }},
      {"operação repetida LeituraX", [](TOrviECFProtocolo& p) { p.Comandos.push_back(p.Comandos[0]); }},
      {"campo COO", [](TOrviECFProtocolo& p) { p.Comandos[0].Campos.push_back({"COO", 0, 0}); }},
      {"bit de status", [](TOrviECFProtocolo& p) { p.Status.Bits.push_back({2, 0x01, TOrviECFSinal::SemPapel}); }},
      {"byte de erro", [](TOrviECFProtocolo& p) { p.Status.ByteErro = 2; }},
      {"código de erro repetido 7", [](TOrviECFProtocolo& p) { p.Status.Erros = {{7, {}, "A"}, {7, {}, "B"}}; }},
      {"formato data sem máscara", [](TOrviECFProtocolo& p) { p.Formatos["data"] = {.Tipo = T::Data}; }},
      {"formato sim sem sim e não",
       [](TOrviECFProtocolo& p) { p.Formatos["sim"] = {.Tipo = T::Logico, .Verdadeiro = "1", .Falso = "1"}; }},
      {"comando repetido Gaveta",
       [](TOrviECFProtocolo& p) {
         p.Comandos.push_back({.Codigo = "D", .Nome = "Gaveta"});
         p.Comandos.push_back({.Codigo = "E", .Nome = "Gaveta"});
       }},
      {"código de erro repetido E1",
       [](TOrviECFProtocolo& p) { p.Status.Erros = {{.Mensagem = "A", .Texto = "E1"}, {.Mensagem = "B", .Texto = "E1"}}; }},
      {"dígitos da sequência", [](TOrviECFProtocolo& p) { p.Quadro.DigitosSequencia = 10; }},
      {"tamanho após o código", [](TOrviECFProtocolo& p) {
         p.Quadro.BytesTamanho = 0;
         p.Quadro.TamanhoAposCodigo = 2;
       }},
      {"registrador sem código", [](TOrviECFProtocolo& p) { p.Registradores.Lista.push_back({}); }},
      {"registrador repetido K",
       [](TOrviECFProtocolo& p) { p.Registradores.Lista = {{.Codigo = "K"}, {.Codigo = "K"}}; }},
      {"campo GT do registrador K",
       [](TOrviECFProtocolo& p) { p.Registradores.Lista = {{.Codigo = "K", .Campos = {{"GT", 0, 4}, {"GT", 4, 4}}}}; }},
      {"campo GT do registrador K",
       [](TOrviECFProtocolo& p) { p.Registradores.Lista = {{.Codigo = "K", .Campos = {{"GT", -1, 4}}}}; }},
      {"campo serie", [](TOrviECFProtocolo& p) { p.Comandos[0].Campos.push_back({.Nome = "serie", .Ordem = 1}); }},
      {"campo ", [](TOrviECFProtocolo& p) { p.Comandos[0].Campos.push_back({.Nomeado = true}); }},
      {"escape", [](TOrviECFProtocolo& p) { p.Quadro.Escape = "\x1B"; }},
      {"escape", [](TOrviECFProtocolo& p) { p.Quadro.Escape = "\x1B\x1B", p.Quadro.Escapados = "\x03"; }},
      {"quadro de comando sem prefixo", [](TOrviECFProtocolo& p) { p.QuadrosDoComando.push_back({}); }},
      {"tabela de erros ", [](TOrviECFProtocolo& p) { p.TabelasErro.push_back({}); }},
      {"tabela de erros X", [](TOrviECFProtocolo& p) { p.TabelasErro = {{.Nome = "X"}, {.Nome = "X"}}; }},
      {"parâmetro opcional coo",
       [](TOrviECFProtocolo& p) { p.Comandos[0].Parametros.push_back({.Valor = "coo", .Formato = "valor", .Ausente = "  "}); }},
      {"parâmetro opcional ", [](TOrviECFProtocolo& p) { p.Comandos[0].Parametros.push_back({.Fixo = "S", .Antes = "{"}); }},
      {"código de erro repetido 3 em X",
       [](TOrviECFProtocolo& p) { p.TabelasErro = {{.Nome = "X", .Erros = {{3, {}, "A"}, {3, {}, "B"}}}}; }},
      {"leitor NumCRO repetido",
       [](TOrviECFProtocolo& p) {
         p.Leitores = {LeitorConstante(TOrviECFInformacao::NumCRO, std::string("1")),
                       LeitorConstante(TOrviECFInformacao::NumCRO, std::string("2"))};
       }},
      {"leitor GrandeTotal: conversão",
       [](TOrviECFProtocolo& p) { p.Leitores = {LeitorConstante(TOrviECFInformacao::GrandeTotal, std::string("1"))}; }},
      {"leitor PoucoPapel: conversão",
       [](TOrviECFProtocolo& p) {
         p.Leitores = {{.Informacao = TOrviECFInformacao::PoucoPapel, .Constante = "S", .Conversao = TOrviECFConversao::Valor}};
       }},
      {"leitor DataHora sem máscara",
       [](TOrviECFProtocolo& p) {
         p.Leitores = {{.Informacao = TOrviECFInformacao::DataHora, .Constante = "", .Conversao = TOrviECFConversao::DataHora}};
       }},
      {"leitor NumCupom: operação NumCupom",
       [](TOrviECFProtocolo& p) {
         p.Leitores = {{.Informacao = TOrviECFInformacao::NumCupom, .Operacao = TOrviECFOperacao::NumCupom}};
       }},
      {"leitor NumCupom: campo COO",
       [](TOrviECFProtocolo& p) {
         p.Leitores = {{.Informacao = TOrviECFInformacao::NumCupom, .Operacao = TOrviECFOperacao::LeituraX, .Campo = "COO"}};
       }},
      {"leitor NumCRZ: comando Contadores",
       [](TOrviECFProtocolo& p) { p.Leitores = {{.Informacao = TOrviECFInformacao::NumCRZ, .Comando = "Contadores"}}; }},
      {"leitor NumCRZ: registrador K",
       [](TOrviECFProtocolo& p) { p.Leitores = {{.Informacao = TOrviECFInformacao::NumCRZ, .Registrador = "K"}}; }},
      {"leitor NumCRZ: campo CRZ",
       [](TOrviECFProtocolo& p) {
         p.Registradores.Lista = {{.Codigo = "K", .Campos = {{"GT", 0, 8}}}};
         p.Leitores = {{.Informacao = TOrviECFInformacao::NumCRZ, .Registrador = "K", .Campo = "CRZ"}};
       }},
      {"leitor GavetaAberta sem bits",
       [](TOrviECFProtocolo& p) {
         p.Leitores = {{.Informacao = TOrviECFInformacao::GavetaAberta, .Constante = "", .Conversao = TOrviECFConversao::Bit}};
       }},
      {"leitor NumCRZ sem origem",
       [](TOrviECFProtocolo& p) { p.Leitores = {{.Informacao = TOrviECFInformacao::NumCRZ}}; }},
      {"leitor DataMovimento: campo hora",
       [](TOrviECFProtocolo& p) {
         p.Registradores.Lista = {{.Codigo = "K", .Campos = {{"data", 0, 8}}}};
         p.Leitores = {{.Informacao = TOrviECFInformacao::DataMovimento, .Registrador = "K", .Campo = "data",
                        .Conversao = TOrviECFConversao::DataHora, .Mascara = "ddmmyyyyhhnnss", .CampoSeguinte = "hora"}};
       }},
      {"leitor DataMovimento: campo seguinte sem campo",
       [](TOrviECFProtocolo& p) {
         p.Registradores.Lista = {{.Codigo = "K", .Campos = {{"data", 0, 8}}}};
         p.Leitores = {{.Informacao = TOrviECFInformacao::DataMovimento, .Registrador = "K",
                        .Conversao = TOrviECFConversao::DataHora, .Mascara = "ddmmyyyy", .CampoSeguinte = "data"}};
       }},
      {"leitor PoucoPapel: sinal de status só da resposta de um comando",
       [](TOrviECFProtocolo& p) {
         p.Registradores.Lista = {{.Codigo = "K"}};
         p.Leitores = {{.Informacao = TOrviECFInformacao::PoucoPapel, .Registrador = "K",
                        .Conversao = TOrviECFConversao::Sinal}};
       }},
      // Sums of fields of one register's answer, and sources asked again.
      {"leitor GrandeTotal: campo CRZ",
       [](TOrviECFProtocolo& p) {
         p.Registradores.Lista = {{.Codigo = "K", .Campos = {{"GT", 0, 8}}}};
         p.Leitores = {{.Informacao = TOrviECFInformacao::GrandeTotal, .Registrador = "K", .Campo = "GT",
                        .Conversao = TOrviECFConversao::Valor, .Soma = {"CRZ"}}};
       }},
      {"leitor NumCRZ: soma só de campos de um registrador ou comando",
       [](TOrviECFProtocolo& p) {
         p.Registradores.Lista = {{.Codigo = "K", .Campos = {{"GT", 0, 8}, {"CRZ", 8, 4}}}};
         p.Leitores = {{.Informacao = TOrviECFInformacao::NumCRZ, .Registrador = "K", .Campo = "CRZ", .Soma = {"GT"}}};
       }},
      {"leitor TotalIsencao: soma de lugares só de valores",
       [](TOrviECFProtocolo& p) {
         p.Comandos = {{.Codigo = "U", .Nome = "Totais"}};
         p.Leitores = {{.Informacao = TOrviECFInformacao::TotalIsencao, .Comando = "Totais",
                        .Conversao = TOrviECFConversao::Inteiro, .Soma = {{1, 4}}}};
       }},
      {"leitor TotalIsencao: lugar da soma",
       [](TOrviECFProtocolo& p) {
         p.Comandos = {{.Codigo = "U", .Nome = "Totais"}};
         p.Leitores = {{.Informacao = TOrviECFInformacao::TotalIsencao, .Comando = "Totais",
                        .Conversao = TOrviECFConversao::Valor, .Soma = {{1, 4}, {5, 0}}}};
       }},
      {"leitor NumCRZ: tentativas",
       [](TOrviECFProtocolo& p) {
         p.Registradores.Lista = {{.Codigo = "K", .Campos = {{"CRZ", 8, 4}}}};
         p.Leitores = {{.Informacao = TOrviECFInformacao::NumCRZ, .Registrador = "K", .Campo = "CRZ", .Tentativas = 0}};
       }},
  };
  auto boa = [] {
    TOrviECFProtocolo p;
    p.Quadro = {.Inicio = "\x02", .Fim = "\x03"};
    p.Formatos["valor"] = {.Largura = 10, .Decimais = 2};
    p.Comandos = {{.Operacao = TOrviECFOperacao::LeituraX, .Codigo = "X"}};
    p.Status.Bytes = 2;
    return p;
  };
  EXPECT_NO_THROW(boa().Verifica());
  {
    TOrviECFProtocolo p = boa();
    p.Comandos.push_back({.Codigo = "G", .Nome = "Gaveta"});
    p.Comandos.push_back({.Codigo = "S", .Parametros = {{.Fixo = "00"}}, .Nome = "Status"});
    // A value named in the answer has no place in it.
    p.Comandos.push_back({.Codigo = "T", .Campos = {{.Nome = "ValorTexto", .Nomeado = true}}, .Nome = "LeTexto"});
    p.Status.Erros = {{.Codigo = 0, .Mensagem = "A"}, {.Mensagem = "B", .Texto = "E1"}, {.Mensagem = "C", .Texto = "E2"}};
    EXPECT_NO_THROW(p.Verifica());
  }
  for (const auto& q : quebras) {
    TOrviECFProtocolo p = boa();
    q.quebra(p);
    try {
      p.Verifica();
      ADD_FAILURE() << q.mensagem;
    } catch (const EOrviECFErro& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Descrição de protocolo inválida: ") + q.mensagem);
    }
  }
}

// A command's frame by its first bytes; the NUL follows only a checksum that asks for it.
TEST(Descricao, FrameByTheCommandsPrefix) {
  TOrviECFProtocolo p;
  p.Quadro = {.Fim = "\r"};
  p.QuadrosDoComando = {{"\x1D\x06", {.Checksum = TOrviECFChecksum::Xor8}},
                        {"\x1C", {.Checksum = TOrviECFChecksum::Xor8}, "\x1B\x1C\x1D"}};
  p.Verifica();
  const std::pair<std::string, std::string> casos[] = {
      {"\x1B\xC3", "\x1B\xC3\r"},
      {"\x1D\x08", "\x1D\x08\r"},
      {"\x1D\x06", "\x1D\x06\x1B"},
      {"\x1C" "F\xD5" "A\xD2", std::string("\x1C" "F\xD5" "A\xD2\x1C\0", 7)},
      {"\x1CR\xC8" "082", "\x1CR\xC8" "082\xBC"},
  };
  for (const auto& [cmd, quadro] : casos) EXPECT_EQ(MontaQuadroDoComando(p, cmd), quadro) << cmd;
  EXPECT_EQ(p.QuadroDoComando("\x1B"), nullptr);
  EXPECT_EQ(p.QuadroDoComando("\x1C" "F")->NuloAposChecksum, "\x1B\x1C\x1D");
}

// A maker's table kept as "code TAB text" lines, and a further table found by its name.
TEST(Descricao, ErrorTablesFromTextAndByName) {
  const auto erros = ErrosDoTexto("1\tPrimeiro\n12\tDoze: com\ttab\r\nsem tabulação\n\n50\tSem Papel",
                                  TOrviECFClasseErro::SemResposta);
  ASSERT_EQ(erros.size(), 3u);
  EXPECT_EQ(erros[0].Codigo, 1);
  EXPECT_EQ(erros[0].Mensagem, "Primeiro");
  EXPECT_EQ(erros[1].Codigo, 12);
  EXPECT_EQ(erros[1].Mensagem, "Doze: com\ttab");
  EXPECT_EQ(erros[2].Mensagem, "Sem Papel");
  for (const auto& e : erros) EXPECT_EQ(e.Classe, TOrviECFClasseErro::SemResposta);
  TOrviECFProtocolo p;
  p.TabelasErro = {{.Nome = "estendido", .Erros = erros, .ErroDesconhecido = "Código %d de %s"}};
  p.Verifica();
  ASSERT_NE(p.TabelaErro("estendido"), nullptr);
  EXPECT_EQ(p.TabelaErro("outra"), nullptr);
  EXPECT_EQ(p.TabelaErro("estendido")->Mensagem(12), "Doze: com\ttab");
  EXPECT_EQ(p.TabelaErro("estendido")->Mensagem(7, "M"), "Código 7 de M");
  EXPECT_EQ(p.TabelaErro("estendido")->Erro(7), nullptr);
}

// A reader's conversions of the text its source gave.
TEST(Descricao, ReaderConversions) {
  using Cv = TOrviECFConversao;
  const TOrviECFLeitor zeros{.Conversao = Cv::Zeros, .Digitos = 6}, bruto{.Bruto = true},
      centavos{.Conversao = Cv::Valor, .Decimais = 2}, virgula{.Conversao = Cv::Valor, .SeparadorDecimal = ','},
      ponto3{.Conversao = Cv::Valor, .Casas = 3, .SeparadorDecimal = '.'}, inteiro{.Conversao = Cv::Inteiro},
      data{.Conversao = Cv::DataHora, .Mascara = "dd/mm/yyyy hh:nn"}, hora{.Conversao = Cv::DataHora, .Mascara = "hhnnss"},
      igual{.Conversao = Cv::Igual, .Valor = "1"}, aparado{},
      comSinal{.Conversao = Cv::Valor, .Decimais = 2, .ComSinal = true},
      algarismos{.SoAlgarismos = true}, zerosAlgarismos{.Conversao = Cv::Zeros, .Digitos = 4, .SoAlgarismos = true};
  const struct {
    const TOrviECFLeitor& leitor;
    std::string texto, esperado;
  } textos[] = {{zeros, " 42 ", "000042"}, {zeros, "1234567", "1234567"}, {zeros, "  ", ""},
                {bruto, " A ", " A "},     {aparado, " A ", "A"},             {inteiro, " 0012", "12"},
                {inteiro, "12x", "0"},     {algarismos, " LJ-02 ", "02"},    {algarismos, "LJ", ""},
                {zerosAlgarismos, "N.7", "0007"}};
  for (const auto& c : textos) EXPECT_EQ(TextoLido(c.leitor, c.texto), c.esperado) << c.texto;
  const struct {
    const TOrviECFLeitor& leitor;
    std::string texto;
    double esperado;
  } valores[] = {{centavos, "0000012345", 123.45}, {centavos, "-12345", 0},     {centavos, "12 45", 0},
                 {centavos, "", 0},                {virgula, "-1234,5", -1234.5}, {virgula, "1.234,5", 0},
                 {virgula, "1,2,3", 0},            {virgula, "12.5", 0},         {virgula, "+-5", 0},
                 {virgula, "+3,5", 3.5},            {virgula, ",", 0},            {ponto3, "0.1236", 0.124},
                 {inteiro, "77", 77},
                 {comSinal, " -0000012345", -123.45}, {comSinal, "+150", 1.5},     {comSinal, "150", 1.5},
                 {comSinal, "-", 0},               {comSinal, "--5", 0},         {comSinal, "1-5", 0},
                 {comSinal, "- 5", 0}};
  for (const auto& c : valores) EXPECT_DOUBLE_EQ(ValorLido(c.leitor, c.texto), c.esperado) << c.texto;
  // Thousands marks dropped, wherever they stand; the decimal mark still at most once.
  const TOrviECFLeitor milhar{.Conversao = Cv::Valor, .SeparadorDecimal = ',', .SeparadorMilhar = '.'};
  for (const auto& [texto, esperado] : std::vector<std::pair<std::string, double>>{
           {"      1.234.567,89", 1234567.89}, {"12,48", 12.48}, {"1.2.3", 123}, {"1,2,3", 0}, {".", 0}, {"-1.000,5", -1000.5}})
    EXPECT_DOUBLE_EQ(ValorLido(milhar, texto), esperado) << texto;
  namespace sys = platform::sys;
  EXPECT_DOUBLE_EQ(DataHoraLida(data, "31/12/2026 23:59"), sys::EncodeDateTime(2026, 12, 31, 23, 59, 0));
  EXPECT_EQ(DataHoraLida(data, "31/02/2026 23:59"), 0);
  EXPECT_EQ(DataHoraLida(data, "31/12/2026"), 0);
  EXPECT_DOUBLE_EQ(DataHoraLida({.Conversao = Cv::DataHora, .Mascara = "ddmmyy"}, "010149"), sys::EncodeDate(2049, 1, 1));
  EXPECT_DOUBLE_EQ(DataHoraLida({.Conversao = Cv::DataHora, .Mascara = "ddmmyy"}, "010150"), sys::EncodeDate(1950, 1, 1));
  EXPECT_DOUBLE_EQ(DataHoraLida(hora, "120000"), 0.5);
  EXPECT_TRUE(FlagLida(igual, " 1 "));
  EXPECT_FALSE(FlagLida(igual, "0"));
  EXPECT_FALSE(FlagLida(igual, ""));
  EXPECT_TRUE(FlagLida(LeitorConstante(TOrviECFInformacao::Arredonda, true), "S"));
  // A bit of the first byte as it came, a NUL included; nothing came: false.
  const TOrviECFLeitor bit{.Conversao = Cv::Bit, .Bits = 0x04};
  EXPECT_TRUE(FlagLida(bit, "\x05rest"));
  EXPECT_FALSE(FlagLida(bit, std::string(1, '\0')));
  EXPECT_FALSE(FlagLida(bit, "\x03"));
  EXPECT_FALSE(FlagLida(bit, ""));
  EXPECT_TRUE(FlagLida({.Conversao = Cv::Bit, .Bits = 0xFF}, "\x80"));
  // The bits clear: ready when the busy bit is off; nothing came is not ready.
  const TOrviECFLeitor livre{.Conversao = Cv::Bit, .Bits = 0x20, .BitsApagados = true};
  for (const auto& [texto, pronto] : std::vector<std::pair<std::string, bool>>{
           {"\x1F", true}, {std::string(1, '\0'), true}, {"\x20", false}, {"\xFF", false}, {"", false}})
    EXPECT_EQ(FlagLida(livre, texto), pronto) << static_cast<int>(texto.empty() ? -1 : texto[0]);
  // A constant amount keeps its decimals.
  const TOrviECFLeitor troco = LeitorConstante(TOrviECFInformacao::TotalTroco, 0.125);
  EXPECT_DOUBLE_EQ(ValorLido(troco, *troco.Constante), 0.125);
  EXPECT_STREQ(NomeInformacao(TOrviECFInformacao::ParamDescontoISSQN), "ParamDescontoISSQN");
  EXPECT_EQ(TipoInformacao(TOrviECFInformacao::NumUltItem), TOrviECFTipoInformacao::Inteiro);
}

}  // namespace
}  // namespace devices::ecf
