// The generic driver on a pseudo-terminal: each row replays a golden transcript of one
// protocol description against the component, and checks what the program sent, the
// order of the exchange and the error an answer maps to. The made-up maker "Imaginaria"
// stands for a real one: a frame with length, sequence and XOR checksum, ACK/NAK, two
// status bytes (bits, then an error code).
#include <devices/ecf/util/pausa.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <typeindex>
#include <unistd.h>
#include <vector>

#include <unistd.h>

#include <platform/device/ptypeer.h>
#include <platform/lib/library.h>
#include <platform/sys/ini.h>
#include <platform/device/transcript.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/emulated/ecfvirtual.h"
#include "devices/ecf/bematech/bematech.h"
#include "devices/ecf/daruma/daruma.h"
#include "devices/ecf/epson/epson.h"
#include "devices/ecf/escecf/escecf.h"
#include "devices/ecf/fiscnet/fiscnet.h"
#include "devices/ecf/protocol/ecfprotocolo.h"
#include "devices/ecf/sweda/sweda.h"
#include "devices/ecf/swedastx/swedastx.h"
#include "devices/ecf/urano/urano.h"
#include "devices/ecf/util/texto.h"
#include "devices/ecf/ncr/ncr.h"
#include "devices/ecf/icash/icash.h"
#include "devices/ecf/dataregis/dataregis.h"
#include "devices/ecf/quattro/quattro.h"
#include "devices/ecf/schalter/schalter.h"
#include "devices/ecf/mecaf/mecaf.h"
#include "devices/ecf/yanco/yanco.h"

namespace devices::ecf {
namespace {

// Per process: the helpers of one machine run these tests at the same time.
std::string Temporario() { return ::testing::TempDir() + "mvecf" + std::to_string(::getpid()) + "_"; }

namespace dev = platform::device;
using F = TOrviECFFormato;
using Op = TOrviECFOperacao;
using T = TOrviECFTipoParametro;
using S = TOrviECFSinal;
using C = TOrviECFClasseErro;

std::shared_ptr<const TOrviECFProtocolo> Imaginaria() {
  auto p = std::make_shared<TOrviECFProtocolo>();
  p->Modelo = {.HandShake = dev::THandShake::hsRTS_CTS, .Baud = 19200, .Colunas = 42, .ModeloStr = "Imaginaria IF-1",
               .RFDID = "IM"};
  p->Quadro = {.Inicio = "\x02", .Fim = "\x03", .BytesTamanho = 1, .Checksum = TOrviECFChecksum::Xor8,
               .Sequencia = true, .SequenciaInicial = '0', .SequenciaFinal = '9', .ACK = "\x06", .NAK = "\x15"};
  p->Formatos = {{"valor", {.Largura = 10, .Decimais = 2}},
                 {"quantidade", {.Largura = 7, .Decimais = 3, .Trunca = true}},
                 {"preco", {.Largura = 9, .Decimais = 3}},
                 {"item", {.Largura = 3}},
                 {"documento", {.Tipo = T::Texto, .Largura = 14}},
                 {"codigo", {.Tipo = T::Texto, .Largura = 13}},
                 {"descricao", {.Tipo = T::Texto, .Largura = 20}},
                 {"sigla", {.Tipo = T::Texto, .Largura = 2}},
                 {"letra", {.Tipo = T::Texto, .Largura = 1}},
                 {"obs", {.Tipo = T::Texto, .Largura = 24}},
                 {"data", {.Tipo = T::Data, .Mascara = "ddmmyy"}}};
  p->Comandos = {
      {.Operacao = Op::Estado, .Codigo = "S"},
      {.Operacao = Op::AbreCupom, .Codigo = "A", .Parametros = {{"documento", "documento"}}},
      {.Operacao = Op::VendeItem,
       .Codigo = "V",
       .Parametros = {{"codigo", "codigo"},
                      {"descricao", "descricao"},
                      {"aliquota", "sigla"},
                      {"qtd", "quantidade"},
                      {"valorUnitario", "preco"},
                      {"unidade", "sigla"},
                      {"descontoAcrescimo", "letra"},
                      {"tipoDescontoAcrescimo", "letra"},
                      {"valorDescontoAcrescimo", "valor"}}},
      {.Operacao = Op::SubtotalizaCupom, .Codigo = "T", .Parametros = {{"descontoAcrescimo", "letra"}, {"valor", "valor"}}},
      {.Operacao = Op::EfetuaPagamento,
       .Codigo = "P",
       .Parametros = {{"formaPagamento", "sigla"}, {"valor", "valor"}, {"observacao", "obs"}}},
      {.Operacao = Op::FechaCupom, .Codigo = "F", .Parametros = {{"observacao", "obs"}}},
      {.Operacao = Op::CancelaCupom, .Codigo = "C"},
      {.Operacao = Op::CancelaItemVendido, .Codigo = "I", .Parametros = {{"item", "item"}}},
      {.Operacao = Op::LeituraX, .Codigo = "X", .TimeOut = 30},
      {.Operacao = Op::ReducaoZ, .Codigo = "Z", .Parametros = {{"dataHora", "data"}}, .TimeOut = 60},
      {.Operacao = Op::NumCupom, .Codigo = "N", .Campos = {{"COO", 0, 6}}},
      {.Operacao = Op::FormasPagamento,
       .Codigo = "G",
       .Campos = {{"indice", 0, 2}, {"descricao", 2, 15}, {"vinculado", 17, 1}},
       .Registro = 18}};
  p->Status = {.Bytes = 2,
               .ByteErro = 1,
               .Bits = {{0, 0x01, S::SemPapel}, {0, 0x02, S::PoucoPapel}, {0, 0x04, S::CupomAberto},
                        {0, 0x08, S::Pagamento}, {0, 0x10, S::RequerZ}, {0, 0x20, S::RequerX}, {0, 0x40, S::Bloqueada}},
               .Erros = {{1, C::CMDInvalido, "Comando desconhecido"},
                         {2, C::CMDInvalido, "Parâmetro inválido"},
                         {3, C::Erro, "Cupom fiscal aberto"},
                         {4, C::Erro, "Nenhum cupom fiscal aberto"},
                         {5, C::Erro, "Redução Z pendente"},
                         {6, C::SemPapel, "Impressora sem papel"}}};
  p->Registradores.Lista = {{.Codigo = "K", .Campos = {{"GT", 0, 8}, {"CRZ", 8, 4}}},
                            {.Codigo = "L", .Prefixo = "L", .Campos = {{"loja", 1, 2}}}};
  return p;
}

// The made-up maker's exchanges as a transcript: each command in its frame with the next
// sequence, and the printer's answer in one (no data unless given).
struct TrocasImaginaria {
  std::string t;
  char seq = '1';
  void operator()(const std::string& cmd, const std::string& dados = std::string("\0\0", 2)) {
    const TOrviECFQuadro q = Imaginaria()->Quadro;
    t += "TX " + dev::BytesToNotation(MontaQuadro(q, cmd, static_cast<unsigned char>(seq))) + "\nRX " +
         dev::BytesToNotation("\x06" + MontaQuadro(q, dados, static_cast<unsigned char>(seq))) + "\n";
    seq = seq == '9' ? '0' : static_cast<char>(seq + 1);
  }
};

// The made-up maker with fields between FS separators, an ESC before the frame's own bytes
// and the sum as four hex digits from STX to ETX.
std::shared_ptr<const TOrviECFProtocolo> ImaginariaSeparada() {
  auto p = std::make_shared<TOrviECFProtocolo>();
  p->Modelo = {.Colunas = 42, .ModeloStr = "Imaginaria IF-2", .RFDID = "IM"};
  p->Quadro = {.Inicio = "\x02", .Fim = "\x03", .Checksum = TOrviECFChecksum::Soma16Hex, .Sequencia = true,
               .SequenciaInicial = '0', .SequenciaFinal = '9', .ACK = "\x06", .NAK = "\x15",
               .ChecksumComInicio = true, .Escape = "\x1B", .Escapados = "\x02\x03\x1B\x1C"};
  p->Separador = "\x1C";
  p->Formatos = {{"valor", {.Decimais = 2}}, {"texto", {.Tipo = T::Texto}}};
  p->Comandos = {
      {.Operacao = Op::Estado, .Codigo = "S"},
      {.Operacao = Op::EfetuaPagamento,
       .Codigo = "P",
       .Parametros = {{"formaPagamento", "texto"}, {"valor", "valor"}, {"observacao", "texto"}}},
      {.Operacao = Op::NumSerie, .Codigo = "N", .Campos = {{.Nome = "serie", .Bruto = true, .Ordem = 1}}},
      {.Operacao = Op::NumCupom, .Codigo = "C", .Campos = {{.Nome = "COO", .Ordem = 0}}},
      {.Operacao = Op::LeituraX, .Codigo = "X"}};
  p->Status = {.Bytes = 2, .ByteErro = 1, .Erros = {{4, C::Erro, "Nenhum cupom fiscal aberto"}}};
  return p;
}

// Bytes from the transcript notation.
std::string Bytes(std::string_view nota) { return dev::NotationToBytes(nota); }

// The golden lines become the peer's script: what it expects and what it answers.
void Roteiro(dev::TSimulatedPeer& peer, const std::string& transcricao) {
  std::size_t i = 0;
  while (i < transcricao.size()) {
    std::size_t fim = transcricao.find('\n', i);
    std::string_view linha(transcricao.data() + i, fim - i);
    if (linha.starts_with("TX ")) peer.Expect(Bytes(linha.substr(3)));
    if (linha.starts_with("RX ")) peer.Answer(Bytes(linha.substr(3)));
    i = fim + 1;
  }
}

// A model the generic driver serves, for the makers described here.
constexpr TOrviECFModelo kModeloDescrito = TOrviECFModelo::ecfECFVirtual;

// The model of the described makers needs a virtual printer linked; their driver then takes
// the place of the one it lends.
void PoeModelo(TOrviECF& ecf, TOrviECFModelo modelo) {
  static TOrviECFVirtual vinculo;
  if (modelo == kModeloDescrito) ecf.SetECFVirtual(&vinculo);
  ecf.SetModelo(modelo);
}

struct Protocolo {
  const char* nome;
  std::function<std::shared_ptr<const TOrviECFProtocolo>()> descricao;
  std::string ativacao;  // the state read when the component activates
  // A maker with a driver of its own in the factory is driven through its model; a
  // described maker (the generic driver) takes the place of the driver of kModeloDescrito.
  TOrviECFModelo modelo = kModeloDescrito;
  // Port settings a pseudo-terminal cannot hold (it keeps no parity with RTS/CTS).
  std::function<void(TOrviECF&)> preparo{};
};

struct Caso {
  const char* nome;
  std::function<void(TOrviECF&)> acao;
  std::string transcricao;
  std::type_index erro = typeid(void);  // void: no error
  std::string mensagem{};
  std::string ativacao{};  // in place of the protocol's
  int timeOut = 0;         // seconds (0: the port's)
};

struct Linha {
  Protocolo protocolo;
  Caso caso;
};

const TDateTime kDia = platform::sys::EncodeDateTime(2026, 12, 28, 23, 10, 0);

void Venda(TOrviECF& e) { e.VendeItem("789", "ARROZ TIPO 1", "F", 2.5, 4.99); }

std::vector<Linha> LinhasBematech();
std::vector<Linha> LinhasBematechComandos();
std::vector<Linha> LinhasDaruma();
std::vector<Linha> LinhasDarumaRespostas();
std::vector<Linha> LinhasDarumaComandos();
std::vector<Linha> LinhasDarumaStatus();
std::vector<Linha> LinhasBemafi();
std::vector<Linha> LinhasDarumaFW();
std::vector<Linha> LinhasDarumaProgramacao();
std::vector<Linha> LinhasEpson();
std::vector<Linha> LinhasEpsonDocumentos();
std::vector<Linha> LinhasFiscNET();
std::vector<Linha> LinhasEscECF();
std::vector<Linha> LinhasSweda();
std::vector<Linha> LinhasSwedaLeituras();
std::vector<Linha> LinhasSwedaDocumentos();
std::vector<Linha> LinhasSwedaComandos();
std::vector<Linha> LinhasSwedaRegistros();
std::vector<Linha> LinhasSwedaDinheiro();
std::vector<Linha> LinhasSwedaSTX();
std::vector<Linha> LinhasSwedaSTXDocumentos();
std::vector<Linha> LinhasSwedaSTXReducao();
std::vector<Linha> LinhasSwedaSTXRegistros();
std::vector<Linha> LinhasUrano();
std::vector<Linha> LinhasNCR();
std::vector<Linha> LinhasICash();
std::vector<Linha> LinhasDataRegis();
std::vector<Linha> LinhasQuattro();
std::vector<Linha> LinhasSchalter();
std::vector<Linha> LinhasMecaf();
std::vector<Linha> LinhasYanco();
std::vector<Linha> LinhasImaginariaTexto();
std::vector<Linha> LinhasImaginariaSeparada();

std::vector<Linha> Linhas() {
  const Protocolo imaginaria{"Imaginaria", Imaginaria, R"(TX 02 02 "0S" 03 "b"
RX 06 02 03 "0" 00 00 03 "0"
)"};
  const std::vector<Caso> casos = {
      {"Cupom",
       [](TOrviECF& e) {
         e.AbreCupom();
         Venda(e);
         e.SubtotalizaCupom();
         e.EfetuaPagamento("01", 12.48);
         e.FechaCupom("Volte sempre");
       },
       R"(TX 02 10 "1A              " 03 "c"
RX 06 02 03 "1" 04 00 03 "5"
TX 02 "C2V789          ARROZ TIPO 1        F10002500000004990UND%0000000000" 03 "{"
RX 06 02 03 "2" 04 00 03 "6"
TX 02 0D "3TA0000000000" 03 "("
RX 06 02 03 "3" 0C 00 03 "?"
TX 02 02 "4G" 03 "r"
RX 06 02 "'4" 0C 00 "01DINHEIRO       N02CARTAO         S" 03 12
TX 02 "&5P010000001248                        " 03 "N"
RX 06 02 03 "5" 0C 00 03 "9"
TX 02 1A "6FVolte sempre" 0A "           " 03 ";"
RX 06 02 03 "6" 00 00 03 "6"
)"},
      {"LeituraX", [](TOrviECF& e) { e.LeituraX(); }, R"(TX 02 02 "1X" 03 "h"
RX 06 02 03 "1" 00 00 03 "1"
)"},
      // The state read before and after tells the component the day was closed.
      {"ReducaoZ", [](TOrviECF& e) { e.ReducaoZ(kDia); }, R"(TX 02 02 "1S" 03 "c"
RX 06 02 03 "1" 10 00 03 "!"
TX 02 08 "2Z281226" 03 "n"
RX 06 02 03 "2" 00 00 03 "2"
TX 02 02 "3S" 03 "a"
RX 06 02 03 "3@" 00 03 "s"
)"},
      {"CancelaItem",
       [](TOrviECF& e) {
         e.AbreCupom();
         Venda(e);
         e.CancelaItemVendido(1);
       },
       R"(TX 02 10 "1A              " 03 "c"
RX 06 02 03 "1" 04 00 03 "5"
TX 02 "C2V789          ARROZ TIPO 1        F10002500000004990UND%0000000000" 03 "{"
RX 06 02 03 "2" 04 00 03 "6"
TX 02 05 "3I001" 03 "M"
RX 06 02 03 "3" 04 00 03 "7"
)"},
      {"CancelaCupom", [](TOrviECF& e) { e.CancelaCupom(); }, R"(TX 02 02 "1C" 03 "s"
RX 06 02 03 "1" 00 00 03 "1"
)"},
      {"ErroDoStatus", Venda, R"(TX 02 "C1V789          ARROZ TIPO 1        F10002500000004990UND%0000000000" 03 "x"
RX 06 02 03 "1" 00 04 03 "5"
)",
       typeid(EOrviECFErro), "Nenhum cupom fiscal aberto"},
      {"ErroForaDaTabela", [](TOrviECF& e) { e.LeituraX(); }, R"(TX 02 02 "1X" 03 "h"
RX 06 02 03 "1" 00 "c" 03 "R"
)",
       typeid(EOrviECFErro), "Erro 99 na Impressora Imaginaria IF-1"},
      {"SemPapel", [](TOrviECF& e) { e.LeituraX(); }, R"(TX 02 02 "1X" 03 "h"
RX 06 02 03 "1" 01 00 03 "0"
)",
       typeid(EOrviECFSemPapel), "FIM DE PAPEL"},
      {"RecusadoUmaVez", [](TOrviECF& e) { e.LeituraX(); }, R"(TX 02 02 "1X" 03 "h"
RX 15
TX 02 02 "1X" 03 "h"
RX 06 02 03 "1" 00 00 03 "1"
)"},
      {"RecusadoSempre", [](TOrviECF& e) { e.LeituraX(); }, R"(TX 02 02 "1X" 03 "h"
RX 15
TX 02 02 "1X" 03 "h"
RX 15
TX 02 02 "1X" 03 "h"
RX 15
)",
       typeid(EOrviECFSemResposta), "Impressora Imaginaria IF-1 não reconheceu o Comando"},
      {"ChecksumErrado", [](TOrviECF& e) { e.LeituraX(); }, R"(TX 02 02 "1X" 03 "h"
RX 06 02 03 "1" 00 00 03 CE
)",
       typeid(EOrviECFSemResposta), "Erro. Resposta da Impressora Imaginaria IF-1 inválida: checksum"},
      {"ForaDeSequencia", [](TOrviECF& e) { e.LeituraX(); }, R"(TX 02 02 "1X" 03 "h"
RX 06 02 03 "0" 00 00 03 "0"
)",
       typeid(EOrviECFSemResposta), "Erro. Resposta da Impressora Imaginaria IF-1 inválida: sequência"},
      {"EstadoEmPagamento", [](TOrviECF& e) { EXPECT_EQ(e.Estado(), TOrviECFEstado::estPagamento); },
       R"(TX 02 02 "1S" 03 "c"
RX 06 02 03 "1" 0C 00 03 "="
)"},
      {"EstadoRequerX", [](TOrviECF& e) { EXPECT_EQ(e.Estado(), TOrviECFEstado::estRequerX); }, R"(TX 02 02 "1S" 03 "c"
RX 06 02 03 "1 " 00 03 11
)"},
      // The state is read without paper, by the bit or by the error code.
      {"EstadoSemPapel", [](TOrviECF& e) { EXPECT_EQ(e.Estado(), TOrviECFEstado::estLivre); }, R"(TX 02 02 "1S" 03 "c"
RX 06 02 03 "1" 01 00 03 "0"
)"},
      {"EstadoComErroDePapel", [](TOrviECF& e) { EXPECT_EQ(e.Estado(), TOrviECFEstado::estLivre); },
       R"(TX 02 02 "1S" 03 "c"
RX 06 02 03 "1" 00 06 03 "7"
)"},
      {"ErroDePapel", [](TOrviECF& e) { e.LeituraX(); }, R"(TX 02 02 "1X" 03 "h"
RX 06 02 03 "1" 00 06 03 "7"
)",
       typeid(EOrviECFSemPapel), "Impressora sem papel"},
      {"NumeroDoCupom", [](TOrviECF& e) { EXPECT_EQ(e.NumCupom(), "000123"); }, R"(TX 02 02 "1N" 03 "~"
RX 06 02 09 "1" 00 00 "000123" 03 ";"
)"},
      // A register beyond the operations, read by its fields' names; a short answer holds
      // what it has of a field, another prefix none.
      {"Registrador",
       [](TOrviECF& e) {
         auto& d = dynamic_cast<TOrviECFProtocoloClass&>(e.ECF());
         EXPECT_EQ(d.Registrador("K", "CRZ"), "0042");
         EXPECT_EQ(d.CampoDe("K", "GT", "1234"), "1234");
         EXPECT_EQ(d.CampoDe("K", "CRZ", "1234"), "");
         EXPECT_EQ(d.CampoDe("L", "loja", "X01"), "");
         EXPECT_EQ(d.CampoDe("L", "loja", "L01"), "01");
         EXPECT_THROW(d.CampoDe("K", "COO", ""), EOrviECFErro);
         EXPECT_THROW(d.CampoDe("Q", "GT", ""), EOrviECFErro);
       },
       R"(TX 02 02 "1K" 03 "{"
RX 06 02 0F "1" 00 00 "123456780042" 03 "3"
)"},
  };
  std::vector<Linha> linhas;
  for (const Caso& c : casos) linhas.push_back({imaginaria, c});
  // Commands starting with FS take a frame of their own (the XOR after them, and a NUL after
  // an XOR the printer would read as ESC, FS or GS); the answers keep the maker's frame.
  const Protocolo porPrefixo{"Imaginaria",
                             [] {
                               auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
                               p->QuadrosDoComando = {{"\x1C", {.Checksum = TOrviECFChecksum::Xor8}, "\x1B\x1C\x1D"}};
                               p->Status.Erros.push_back({7, C::PoucoPapel, "Bobina no fim"});
                               return std::shared_ptr<const TOrviECFProtocolo>(p);
                             },
                             imaginaria.ativacao};
  linhas.push_back({porPrefixo,
                    {"QuadroDoComando",
                     [](TOrviECF& e) {
                       e.ECF().EnviaComando("\x1C" "G");
                       e.ECF().EnviaComando("\x1C\x07");
                       e.LeituraX();
                     },
                     R"(TX 1C "G["
RX 06 02 03 "1" 00 00 03 "1"
TX 1C 07 1B 00
RX 06 02 03 "2" 00 00 03 "2"
TX 02 02 "3X" 03 "j"
RX 06 02 03 "3" 00 00 03 "3"
)"}});
  // An on/off parameter: the payment's linked-receipt flag as the format's bytes of on and off.
  const Protocolo comVinculado{"Imaginaria",
                               [] {
                                 auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
                                 p->Formatos["sim"] = {.Tipo = T::Logico, .Verdadeiro = "V", .Falso = "-"};
                                 for (TOrviECFComando& c : p->Comandos)
                                   if (c.Operacao == Op::EfetuaPagamento) c.Parametros.push_back({"vinculado", "sim"});
                                 return std::shared_ptr<const TOrviECFProtocolo>(p);
                               },
                               imaginaria.ativacao};
  linhas.push_back({comVinculado,
                    {"ParametroLigaDesliga",
                     [](TOrviECF& e) {
                       e.ECF().EfetuaPagamento("01", 12.48, "", true, 0);
                       e.ECF().EfetuaPagamento("01", 12.48, "", false, 0);
                     },
                     R"(TX 02 "'1P010000001248                        V" 03 1D
RX 06 02 03 "1" 0C 00 03 "="
TX 02 "'2P010000001248                        -" 03 "e"
RX 06 02 03 "2" 0C 00 03 ">"
)"}});
  // A code of the notice class: the host's low-paper message, and the command stands.
  linhas.push_back({porPrefixo,
                    {"CodigoDeAviso",
                     [](TOrviECF& e) {
                       int n = 0;
                       e.ECF().OnMsgPoucoPapel = [&n] { ++n; };
                       e.LeituraX();
                       EXPECT_EQ(n, 1);
                     },
                     R"(TX 02 02 "1X" 03 "h"
RX 06 02 03 "1" 00 07 03 "6"
)"}});
  // Status as hexadecimal digits of a named command's answer: a sign holds by its bit set
  // (or clear), a place without a digit holds none, and the state is the first row's that
  // holds, in the table's order.
  const Protocolo comDigitos{"Imaginaria",
                             [] {
                               auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
                               p->Comandos.push_back({.Codigo = "D", .Nome = "Digitos"});
                               p->Digitos["Digitos"] = {{2, 1, S::GavetaAberta, true}, {1, 4, S::CupomAberto},
                                                        {1, 8, S::Bloqueada},        {3, 1, S::PoucoPapel, true},
                                                        {4, 1, S::SemPapel}};
                               return std::shared_ptr<const TOrviECFProtocolo>(p);
                             },
                             imaginaria.ativacao};
  linhas.push_back({comDigitos,
                    {"DigitosDeStatus",
                     [](TOrviECF& e) {
                       auto& d = dynamic_cast<TOrviECFProtocoloClass&>(e.ECF());
                       e.ECF().EnviaComando("D");
                       EXPECT_TRUE(d.SinalDe("Digitos", S::CupomAberto));
                       EXPECT_FALSE(d.SinalDe("Digitos", S::Bloqueada));
                       EXPECT_FALSE(d.SinalDe("Digitos", S::GavetaAberta));  // "x" is no digit
                       EXPECT_TRUE(d.SinalDe("Digitos", S::PoucoPapel));     // "2": bit 1 clear
                       EXPECT_FALSE(d.SinalDe("Digitos", S::SemPapel));      // beyond the answer
                       EXPECT_EQ(d.EstadoDosDigitos("Digitos"), TOrviECFEstado::estVenda);
                       e.ECF().EnviaComando("D");  // both bits: the first row's state
                       EXPECT_TRUE(d.SinalDe("Digitos", S::Bloqueada));
                       EXPECT_EQ(d.EstadoDosDigitos("Digitos"), TOrviECFEstado::estVenda);
                       e.ECF().EnviaComando("D");
                       EXPECT_EQ(d.EstadoDosDigitos("Digitos"), std::nullopt);
                       EXPECT_THROW(d.SinalDe("Outro", S::Bloqueada), EOrviECFErro);
                       // A broken table: digits of a command it lacks, a mask beyond one digit.
                       TOrviECFProtocolo p = d.Protocolo();
                       p.Digitos["Outro"] = {{1, 1, S::Bloqueada}};
                       EXPECT_THROW(p.Verifica(), EOrviECFErro);
                       p = d.Protocolo();
                       p.Digitos["Digitos"].push_back({1, 0x10, S::Bloqueada});
                       EXPECT_THROW(p.Verifica(), EOrviECFErro);
                     },
                     R"(TX 02 02 "1D" 03 "t"
RX 06 02 06 "1" 00 00 "4x2" 03 "J"
TX 02 02 "2D" 03 "w"
RX 06 02 04 "2" 00 00 "C" 03 "v"
TX 02 02 "3D" 03 "v"
RX 06 02 04 "3" 00 00 "0" 03 04
)"}});
  // Readers from the description's table: constants, an operation's field, a register's
  // fields (one kept for the activation), a named command with its values, a date by mask,
  // a flag by a field's value and by a status bit; a reader without a row keeps the base's.
  using In = TOrviECFInformacao;
  using Cv = TOrviECFConversao;
  const Protocolo comLeitores{
      "Imaginaria",
      [] {
        auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
        p->Comandos.push_back({.Codigo = "H", .Campos = {{"momento", 0, 12}, {"verao", 12, 1, true}}, .Nome = "Relogio"});
        p->Comandos.push_back({.Codigo = "Q", .Parametros = {{"qual", "letra"}}, .Nome = "Item"});
        p->Comandos.push_back({.Codigo = "D", .Nome = "Descontos"});
        p->Comandos.push_back({.Codigo = "W", .Nome = "Chaves"});
        p->Leitores = {
            LeitorConstante(In::NumLoja, std::string("007")),
            LeitorConstante(In::GavetaAberta, false),
            LeitorConstante(In::TotalTroco, 1.5),
            {.Informacao = In::NumCupom, .Operacao = Op::NumCupom, .Campo = "COO", .Conversao = Cv::Zeros, .Digitos = 8},
            {.Informacao = In::GrandeTotal, .Registrador = "K", .Campo = "GT", .Conversao = Cv::Valor, .Decimais = 2},
            {.Informacao = In::NumCRZ, .Registrador = "K", .Campo = "CRZ", .Conversao = Cv::Zeros, .Digitos = 6,
             .Memoriza = true},
            {.Informacao = In::DataHora, .Comando = "Relogio", .Campo = "momento", .Conversao = Cv::DataHora,
             .Mascara = "ddmmyyhhnnss"},
            {.Informacao = In::HorarioVerao, .Comando = "Relogio", .Campo = "verao", .Conversao = Cv::Igual, .Valor = "V"},
            {.Informacao = In::PoucoPapel, .Operacao = Op::Estado, .Conversao = Cv::Sinal, .Sinal = S::PoucoPapel},
            {.Informacao = In::NumUltItem, .Comando = "Item", .Valores = {{"qual", std::string("U")}},
             .Conversao = Cv::Inteiro},
            {.Informacao = In::TotalDescontos, .Comando = "Descontos", .Conversao = Cv::Valor, .SeparadorDecimal = ','},
            {.Informacao = In::Arredonda, .Comando = "Chaves", .Conversao = Cv::Bit, .Bits = 0x04},
        };
        return std::shared_ptr<const TOrviECFProtocolo>(p);
      },
      imaginaria.ativacao};
  linhas.push_back({comLeitores,
                    {"Leitores",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       EXPECT_EQ(d.GetNumLoja(), "007");
                       EXPECT_FALSE(d.GetGavetaAberta());
                       EXPECT_EQ(d.GetTotalTroco(), 1.5);
                       EXPECT_EQ(d.GetNumCRO(), "001");
                       EXPECT_EQ(d.GetNumCupom(), "00000123");
                       EXPECT_EQ(d.GetGrandeTotal(), 123456.78);
                       EXPECT_EQ(d.GetNumCRZ(), "000042");
                       EXPECT_EQ(d.GetNumCRZ(), "000042");
                       EXPECT_EQ(platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", d.GetDataHora()),
                                 "28/12/2026 23:10:00");
                       EXPECT_TRUE(d.GetHorarioVerao());
                       EXPECT_TRUE(d.GetPoucoPapel());
                       EXPECT_EQ(d.GetNumUltItem(), 12);
                       EXPECT_EQ(d.GetTotalDescontos(), 12.5);
                     },
                     R"(TX 02 02 "1N" 03 "~"
RX 06 02 09 "1" 00 00 "000123" 03 ";"
TX 02 02 "2K" 03 "x"
RX 06 02 0F "2" 00 00 "123456780042" 03 "0"
TX 02 02 "3K" 03 "y"
RX 06 02 0F "3" 00 00 "123456780042" 03 "1"
TX 02 02 "4H" 03 "}"
RX 06 02 10 "4" 00 00 "281226231000V" 03 "|"
TX 02 02 "5H" 03 "|"
RX 06 02 10 "5" 00 00 "281226231000V" 03 "}"
TX 02 02 "6S" 03 "d"
RX 06 02 03 "6" 02 00 03 "4"
TX 02 03 "7QU" 03 "3"
RX 06 02 07 "7" 00 00 "  12" 03 "0"
TX 02 02 "8D" 03 "}"
RX 06 02 08 "8" 00 00 " 12,5" 03 09
)"}});
  // A row's text cut and blank-filled to its width before the code page.
  const Protocolo comAjustados{"Imaginaria",
                               [] {
                                 auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
                                 p->Formatos["livre"] = {.Tipo = TOrviECFTipoParametro::Texto};
                                 p->Comandos.push_back({.Codigo = "o", .Parametros = {{"nome", "livre"}}, .Nome = "Operador"});
                                 p->Acoes = {{.Acao = TOrviECFAcao::IdentificaOperador, .Comandos = {"Operador"},
                                              .PaginaDeCodigo = true, .Ajustados = {{"nome", 6}}}};
                                 return std::shared_ptr<const TOrviECFProtocolo>(p);
                               },
                               imaginaria.ativacao};
  linhas.push_back({comAjustados,
                    {"AcaoTextoAjustado",
                     [](TOrviECF& e) {
                       e.ECF().IdentificaOperador("JOSE DA SILVA");
                       e.ECF().IdentificaOperador("ANA");
                     },
                     R"(TX 02 08 "1oJOSE D" 03 22
RX 06 02 03 "1" 00 00 03 "1"
TX 02 08 "2oANA   " 03 "8"
RX 06 02 03 "2" 00 00 03 "2"
)"}});
  // A command that makes a kept reading stale forgets it as it is sent, refused or not: the
  // next read asks again.
  const Protocolo comEsquece{"Imaginaria",
                             [] {
                               auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
                               for (auto& c : p->Comandos)
                                 if (c.Operacao == Op::ReducaoZ || c.Operacao == Op::LeituraX) c.Esquece = {"NumCRZ"};
                               p->Leitores = {{.Informacao = In::NumCRZ, .Registrador = "K", .Campo = "CRZ",
                                               .Conversao = Cv::Zeros, .Digitos = 6, .Memoriza = true}};
                               return std::shared_ptr<const TOrviECFProtocolo>(p);
                             },
                             imaginaria.ativacao};
  linhas.push_back({comEsquece,
                    {"ComandoEsqueceLeitura",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       EXPECT_EQ(d.GetNumCRZ(), "000042");
                       EXPECT_EQ(d.GetNumCRZ(), "000042");
                       EXPECT_THROW(d.LeituraX(), EOrviECFErro);
                       EXPECT_EQ(d.GetNumCRZ(), "000042");
                       EXPECT_EQ(d.GetNumCRZ(), "000042");
                       d.ReducaoZ(platform::sys::EncodeDate(2026, 12, 28));
                       EXPECT_EQ(d.GetNumCRZ(), "000043");
                     },
                     R"(TX 02 02 "1K" 03 "{"
RX 06 02 0F "1" 00 00 "123456780042" 03 "3"
TX 02 02 "2X" 03 "k"
RX 06 02 03 "2" 00 "c" 03 "Q"
TX 02 02 "3K" 03 "y"
RX 06 02 0F "3" 00 00 "123456780042" 03 "1"
TX 02 08 "4Z281226" 03 "h"
RX 06 02 03 "4" 00 00 03 "4"
TX 02 02 "5K" 03 7F
RX 06 02 0F "5" 00 00 "123456780043" 03 "6"
)"}});
  // Rows bound to the model the driver found (none found: the row without models); what a
  // row makes stale forgotten once it ran through, a row sending nothing too, a refused one
  // leaving it kept; a text with its blanks taken off before its width; a receipt paid as a
  // coupon, the receipts' totals read with the forms'; decimals the callers cannot change.
  {
    const auto porModelo = [] {
      auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
      p->Formatos["aparado"] = {.Tipo = T::Texto, .Largura = 6, .Apara = true};
      p->Formatos["flag"] = {.Tipo = T::Logico};
      p->Comandos.push_back({.Codigo = "n", .Parametros = {{"documento", "aparado"}}, .Nome = "AbreNaoFiscal"});
      p->Comandos.push_back({.Codigo = "h", .Parametros = {{"entrando", "flag"}}, .Nome = "VeraoAntigo"});
      p->Comandos.push_back({.Codigo = "H", .Parametros = {{"entrando", "flag"}}, .Nome = "Verao"});
      p->Comandos.push_back({.Codigo = "t", .Nome = "TotaisFormas"});
      p->Modelo.DecimaisDaImpressora = true;
      p->Modelo.DecimaisPreco = 2;
      p->Leitores = {{.Informacao = TOrviECFInformacao::NumCRZ, .Registrador = "K", .Campo = "CRZ",
                      .Conversao = TOrviECFConversao::Zeros, .Digitos = 6, .Memoriza = true}};
      using Ac = TOrviECFAcao;
      p->Acoes = {{.Acao = Ac::MudaHorarioVeraoPara, .Comandos = {"VeraoAntigo"}, .Modelos = {"IF-0", "IF-1"}},
                  {.Acao = Ac::MudaHorarioVeraoPara, .Comandos = {"Verao"}},
                  {.Acao = Ac::AbreNaoFiscal, .Comandos = {"AbreNaoFiscal"}, .EsqueceApos = {"NumCRZ"}},
                  {.Acao = Ac::SubtotalizaNaoFiscal, .Nada = true, .EsqueceApos = {"NumCRZ"}},
                  {.Acao = Ac::EfetuaPagamentoNaoFiscal, .Como = Ac::EfetuaPagamento, .EsqueceApos = {"NumCRZ"}},
                  {.Acao = Ac::LerTotaisFormaPagamento, .Comandos = {"TotaisFormas"}},
                  {.Acao = Ac::LerTotaisComprovanteNaoFiscal, .Como = Ac::LerTotaisFormaPagamento},
                  {.Acao = Ac::CarregaComprovantesNaoFiscais, .Comandos = {"TotaisFormas"}}};
      return std::shared_ptr<const TOrviECFProtocolo>(p);
    };
    TrocasImaginaria troca;
    const std::string crz = std::string("\0\0", 2) + "123456780042";
    troca("K", crz);
    troca("H1");
    troca("H0");
    troca("h1");
    troca("nJO SE ", std::string("\0\x03", 2));
    troca("nJO SE ");
    troca("K", crz);
    troca("K", crz);
    troca("P010000001000OBS                     ");
    troca("K", crz);
    troca("t");
    troca("t");
    linhas.push_back({{"Imaginaria", porModelo, imaginaria.ativacao},
                      {"AcoesPorModeloEEsquecidas",
                       [](TOrviECF& e) {
                         auto& d = dynamic_cast<TOrviECFProtocoloClass&>(e.ECF());
                         EXPECT_EQ(d.GetNumCRZ(), "000042");
                         d.MudaHorarioVerao(true);
                         d.SetModeloDetectado("IF-2");
                         d.MudaHorarioVerao(false);
                         d.SetModeloDetectado("IF-1");
                         d.MudaHorarioVerao(true);
                         EXPECT_THROW(d.AbreNaoFiscal("  JO SE  ", "", ""), EOrviECFErro);
                         EXPECT_EQ(d.GetNumCRZ(), "000042");  // kept: the opening was refused
                         d.AbreNaoFiscal("  JO SE  ", "", "");
                         EXPECT_EQ(d.GetNumCRZ(), "000042");
                         d.SubtotalizaNaoFiscal(0, "");
                         EXPECT_EQ(d.GetNumCRZ(), "000042");
                         d.EfetuaPagamentoNaoFiscal("01", 10, "OBS", false);
                         EXPECT_EQ(d.GetNumCRZ(), "000042");
                         d.LerTotaisComprovanteNaoFiscal();
                         d.CarregaComprovantesNaoFiscais();
                         EXPECT_EQ(d.DecimaisPreco(), 2);
                         d.SetDecimaisPreco(3);
                         d.SetDecimaisQtd(1);
                         EXPECT_EQ(d.DecimaisPreco(), 2);
                         EXPECT_EQ(d.DecimaisQtd(), 3);
                       },
                       troca.t}});
  }
  // What a reader gives for an answer that holds no value: a short register answer reads
  // nothing (and is not kept, so the next read asks again), a broken number 0, an impossible
  // date 0, a number with two separators 0.
  linhas.push_back({comLeitores,
                    {"LeitoresSemValor",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       EXPECT_EQ(d.GetNumCRZ(), "");
                       EXPECT_EQ(d.GetGrandeTotal(), 0);
                       EXPECT_EQ(d.GetNumCRZ(), "000042");
                       EXPECT_EQ(d.GetDataHora(), 0);
                       EXPECT_EQ(d.GetTotalDescontos(), 0);
                     },
                     R"(TX 02 02 "1K" 03 "{"
RX 06 02 07 "1" 00 00 "12AB" 03 "5"
TX 02 02 "2K" 03 "x"
RX 06 02 0B "2" 00 00 "12AB5678" 03 "6"
TX 02 02 "3K" 03 "y"
RX 06 02 0F "3" 00 00 "123456780042" 03 "1"
TX 02 02 "4H" 03 "}"
RX 06 02 10 "4" 00 00 "321226231000 " 03 01
TX 02 02 "5D" 03 "p"
RX 06 02 08 "5" 00 00 "1,2,3" 03 0E
)"}});
  // An amount that may come signed: a '-' before the digits reads negative, a '+' positive, a
  // sign anywhere else makes no number.
  const Protocolo comSinal{"Imaginaria",
                           [] {
                             auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
                             p->Comandos.push_back({.Codigo = "D", .Nome = "Descontos"});
                             p->Comandos.push_back(
                                 {.Codigo = "M", .Campos = {{"data", 0, 6}, {"hora", 7, 6}}, .Nome = "Movimento"});
                             p->Leitores = {{.Informacao = In::TotalDescontos, .Comando = "Descontos",
                                             .Conversao = Cv::Valor, .Decimais = 2, .ComSinal = true},
                                            {.Informacao = In::DataMovimento, .Comando = "Movimento", .Campo = "data",
                                             .Conversao = Cv::DataHora, .Mascara = "ddmmyyhhnnss",
                                             .CampoSeguinte = "hora"},
                                            {.Informacao = In::NumLoja, .Comando = "Descontos", .SoAlgarismos = true}};
                             return std::shared_ptr<const TOrviECFProtocolo>(p);
                           },
                           imaginaria.ativacao};
  linhas.push_back({comSinal,
                    {"LeitorComSinal",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       EXPECT_EQ(d.GetTotalDescontos(), -12.6);
                       EXPECT_EQ(d.GetTotalDescontos(), 1.5);
                       EXPECT_EQ(d.GetTotalDescontos(), 0);
                     },
                     R"(TX 02 02 "1D" 03 "t"
RX 06 02 0C "1" 00 00 "-00001260" 03 16
TX 02 02 "2D" 03 "w"
RX 06 02 0C "2" 00 00 "+00000150" 03 12
TX 02 02 "3D" 03 "v"
RX 06 02 07 "3" 00 00 "12-5" 03 ","
)"}});
  // A moment over two fields of one answer (the blank between them is no part of it), and a
  // text of which only the digits count.
  linhas.push_back({comSinal,
                    {"LeitorDeDoisCampos",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       EXPECT_EQ(platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", d.GetDataMovimento()),
                                 "28/12/2026 10:15:30");
                       EXPECT_EQ(d.GetNumLoja(), "02");
                     },
                     R"(TX 02 02 "1M" 03 "}"
RX 06 02 10 "1" 00 00 "281226 101530" 03 09
TX 02 02 "2D" 03 "w"
RX 06 02 08 "2" 00 00 "LJ-02" 03 10
)"}});
  // Operations beyond the 13 as rows: the virtual's arguments bound by name (the row's own
  // values in place of them, the driver's operator beside them), texts in the code page, the
  // commands of the off value, rows chosen by the state and by a field asked first (none
  // holding: nothing sent), several commands in one row, a serial reading as lines; the
  // toggle without a row runs the other form with the opposite of the reader; an operation
  // without a row keeps the base's (PulaLinhas through the report line's row, CancelaItemNaoFiscal
  // refused without a byte sent); a row may send nothing, or run another operation by name.
  using Ac = TOrviECFAcao;
  const auto comAcoes = [] {
    auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
    p->Formatos["linha"] = {.Tipo = T::Texto, .Largura = 6};
    p->Formatos["nome"] = {.Tipo = T::Texto, .Largura = 4};
    p->Formatos["sn"] = {.Tipo = T::Logico, .Verdadeiro = "S", .Falso = "N"};
    p->Comandos.push_back({.Codigo = "g", .Nome = "Gaveta"});
    p->Comandos.push_back({.Codigo = "d", .Campos = {{"dia", 0, 1}}, .Nome = "Dia"});
    p->Comandos.push_back({.Codigo = "R", .Parametros = {{"indice", "item"}}, .Nome = "AbreRelatorioDia"});
    p->Comandos.push_back({.Codigo = "r", .Parametros = {{"indice", "item"}}, .Nome = "AbreRelatorio"});
    p->Comandos.push_back({.Codigo = "l", .Parametros = {{"linha", "linha"}}, .Nome = "Linha"});
    p->Comandos.push_back({.Codigo = "f", .Parametros = {{"operador", "nome"}}, .Nome = "FechaRelatorio"});
    p->Comandos.push_back({.Codigo = "c", .Nome = "CancelaAberto"});
    p->Comandos.push_back({.Codigo = "u", .Nome = "CancelaUltimo"});
    p->Comandos.push_back({.Codigo = "v+", .Nome = "EntraVerao"});
    p->Comandos.push_back({.Codigo = "v-", .Nome = "SaiVerao"});
    p->Comandos.push_back({.Codigo = "a", .Parametros = {{"arredonda", "sn"}}, .Nome = "Arredonda"});
    p->Comandos.push_back({.Codigo = "m", .Parametros = {{"inicio", "data"}, {"fim", "data"}}, .TimeOut = 9, .Nome = "MemoriaData"});
    p->Comandos.push_back({.Codigo = "M", .Parametros = {{"inicio", "item"}, {"fim", "item"}}, .Nome = "MemoriaSerial"});
    p->Comandos.push_back({.Codigo = "n", .Parametros = {{"documento", "documento"}}, .Nome = "AbreNaoFiscal"});
    p->Comandos.push_back(
        {.Codigo = "pc", .Parametros = {{"posicao", "sigla"}, {"descricao", "descricao"}}, .Nome = "ProgramaComprovante"});
    p->Acoes = {
        {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}},
        {.Acao = Ac::AbreRelatorioGerencial, .Comandos = {"AbreRelatorioDia"}, .SeComando = "Dia", .SeCampo = "dia",
         .SeValor = "3"},
        {.Acao = Ac::AbreRelatorioGerencial, .Comandos = {"AbreRelatorio"}},
        {.Acao = Ac::LinhaRelatorioGerencial, .Comandos = {"Linha"}, .PaginaDeCodigo = true},
        {.Acao = Ac::LinhaCupomVinculado, .Valores = {{"linha", std::string("VINC")}}, .Como = Ac::LinhaRelatorioGerencial},
        {.Acao = Ac::CancelaImpressaoCheque, .Nada = true},
        {.Acao = Ac::LerTotaisFormaPagamento, .Como = Ac::CarregaFormasPagamento},
        {.Acao = Ac::ProgramaFormaPagamento, .Nada = true},
        {.Acao = Ac::ProgramaComprovanteNaoFiscal, .Comandos = {"ProgramaComprovante"}},
        {.Acao = Ac::FechaRelatorio, .Comandos = {"FechaRelatorio"}, .Estado = TOrviECFEstado::estLivre},
        {.Acao = Ac::CancelaNaoFiscal, .Comandos = {"CancelaAberto"}, .Estado = TOrviECFEstado::estVenda},
        {.Acao = Ac::CancelaNaoFiscal, .Comandos = {"CancelaUltimo"}},
        {.Acao = Ac::MudaHorarioVeraoPara, .Comandos = {"EntraVerao"}, .SeNao = {"SaiVerao"}},
        {.Acao = Ac::MudaArredondamento, .Comandos = {"Arredonda"}},
        {.Acao = Ac::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaData"}, .TimeOutPorIntervalo = true},
        {.Acao = Ac::LeituraMemoriaFiscalSerialPorReducao, .Comandos = {"MemoriaSerial"}},
        {.Acao = Ac::AbreNaoFiscal, .Comandos = {"AbreNaoFiscal", "Linha"}, .Valores = {{"linha", std::string("ABRE")}}},
    };
    p->Leitores.push_back(LeitorConstante(TOrviECFInformacao::HorarioVerao, true));
    return std::shared_ptr<const TOrviECFProtocolo>(p);
  };
  {
    const std::string ok("\0\0", 2);
    TrocasImaginaria troca;
    std::string& t = troca.t;
    troca("g", ok);
    troca("d", ok + "2");
    troca("r005", ok);
    troca("d", ok + "3");
    troca("R007", ok);
    troca("lACAO  ", ok);
    troca("lVINC  ", ok);
    troca("S", ok);
    troca("fANA ", ok);
    troca("S", std::string("\x04\0", 2));
    troca("S", std::string("\x04\0", 2));
    troca("c", ok);
    troca("S", ok);
    troca("u", ok);
    troca("v-", ok);
    troca("v+", ok);
    troca("aS", ok);
    troca("aN", ok);
    troca("m281226311226", ok);
    troca("M001003", ok + std::string("Z 1\r\nZ\0" "2\r\n", 9));
    troca("n12345678901   ", ok);
    troca("lABRE  ", ok);
    troca("l\n\n    ", ok);
    troca("G", ok);
    troca("pc01DIVERSOS            ", ok);
    linhas.push_back({{"Imaginaria", comAcoes, imaginaria.ativacao},
                      {"OperacoesAlemDasTreze",
                       [](TOrviECF& e) {
                         TOrviECFClass& d = e.ECF();
                         d.Operador = "ANA";
                         d.AbreGaveta();
                         d.AbreRelatorioGerencial(5);
                         d.AbreRelatorioGerencial(7);
                         d.LinhaRelatorioGerencial("AÇÃO", 0);
                         d.LinhaCupomVinculado("ignorada");
                         d.FechaRelatorio();
                         d.FechaRelatorio();  // in a coupon: not closed, nothing more sent
                         d.CancelaNaoFiscal();
                         d.CancelaNaoFiscal();
                         d.MudaHorarioVerao();  // summer time by the reader: leaves it
                         d.MudaHorarioVerao(true);
                         d.MudaArredondamento(true);
                         d.MudaArredondamento(false);
                         d.LeituraMemoriaFiscal(kDia, kDia + 3, true);
                         std::vector<std::string> l;
                         d.LeituraMemoriaFiscalSerial(1, 3, l, false);
                         EXPECT_EQ(l, (std::vector<std::string>{"Z 1", "Z 2"}));
                         d.AbreNaoFiscal("12345678901", "", "");
                         d.PulaLinhas(2);
                         EXPECT_THROW(d.CancelaItemNaoFiscal(1), EOrviECFCMDInvalido);
                         d.IdentificaOperador("JOSE");  // the base's: nothing sent
                         d.CancelaImpressaoCheque();
                         d.LerTotaisFormaPagamento();
                         std::string forma = "PIX", comprovante = "DIVERSOS";
                         d.ProgramaFormaPagamento(forma, true, "");
                         d.ProgramaComprovanteNaoFiscal(comprovante, "+", "01");
                       },
                       t}});
    // Counters: a number in its digits (zero-filled, a longer one cut), a register that does not
    // answer giving the row's text unconverted and unkept, and a count kept whatever the first read
    // gave; a slow command with a quick query ahead of it; the Z's rows chosen by a field asked first,
    // the cancel's by the state, the subtotal's by the operation's own argument (a zero sends nothing).
    const auto comContadores = [] {
      auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
      p->Formatos["nome"] = {.Tipo = T::Texto, .Largura = 4};
      for (auto& c : p->Comandos)
        if (c.Nome.empty() && c.Operacao == Op::LeituraX) c.Antes = Op::Estado;
      p->Comandos.push_back({.Codigo = "d", .Campos = {{"dia", 0, 1}}, .Nome = "Dia"});
      p->Comandos.push_back({.Codigo = "z", .Parametros = {{"operador", "nome"}}, .Nome = "ZAbreDia"});
      p->Comandos.push_back({.Codigo = "Z", .Parametros = {{"dataHora", "data"}}, .Nome = "Z"});
      p->Comandos.push_back({.Codigo = "u", .Nome = "CancelaUltimo"});
      p->Comandos.push_back({.Codigo = "c", .Nome = "CancelaAberto"});
      p->Comandos.push_back({.Codigo = "T", .Parametros = {{"tipo", "letra"}, {"valor", "valor"}}, .Nome = "Ajuste"});
      p->Acoes = {{.Acao = TOrviECFAcao::ReducaoZ, .Comandos = {"ZAbreDia"}, .SeComando = "Dia", .SeCampo = "dia",
                   .SeValor = "3"},
                  {.Acao = TOrviECFAcao::ReducaoZ, .Comandos = {"Z"}},
                  {.Acao = TOrviECFAcao::CancelaCupom, .Comandos = {"CancelaUltimo"}, .Estado = TOrviECFEstado::estLivre},
                  {.Acao = TOrviECFAcao::CancelaCupom, .Comandos = {"CancelaAberto"}},
                  {.Acao = TOrviECFAcao::SubtotalizaCupom, .Nada = true, .SeArgumento = "valor", .SeIgual = "0"},
                  {.Acao = TOrviECFAcao::SubtotalizaCupom, .Comandos = {"Ajuste"}, .Valores = {{"tipo", std::string("-")}},
                   .SeArgumento = "descontoAcrescimo", .SeIgual = "D"},
                  {.Acao = TOrviECFAcao::SubtotalizaCupom, .Comandos = {"Ajuste"}, .Valores = {{"tipo", std::string("+")}}}};
      p->Leitores = {
          {.Informacao = In::NumCupom, .Registrador = "L", .Campo = "loja", .Conversao = Cv::Contador, .Digitos = 6,
           .SemResposta = std::string(6, ' ')},
          {.Informacao = In::NumECF, .Registrador = "L", .Campo = "loja", .Conversao = Cv::Contador, .Digitos = 1,
           .Memoriza = true, .MemorizaSempre = true, .SemResposta = ""},
          {.Informacao = In::NumCRO, .Registrador = "K", .Campo = "CRZ", .Conversao = Cv::Contador, .Digitos = 4,
           .Memoriza = true, .MemorizaSempre = true},
      };
      return std::shared_ptr<const TOrviECFProtocolo>(p);
    };
    troca = {};
    troca("L", ok + "X");
    troca("L", ok + "L07");
    troca("L", ok + "X");
    troca("L", ok + "L27");
    troca("K", ok + "12345678xy");
    troca("S", ok);
    troca("X", ok);
    troca("d", ok + "3");
    troca("zANA ", ok);
    troca("d", ok + "2");
    troca("Z281226", ok);
    troca("S", ok);
    troca("u", ok);
    troca("S", std::string("\x04\0", 2));
    troca("c", ok);
    troca("T-0000000150", ok);
    troca("T+0000000025", ok);
    linhas.push_back({{"Imaginaria", comContadores, imaginaria.ativacao},
                      {"ContadoresConsultaAntesEReducaoPorCampo",
                       [](TOrviECF& e) {
                         TOrviECFClass& d = e.ECF();
                         EXPECT_EQ(d.GetNumCupom(), "      ");  // no answer with the prefix
                         EXPECT_EQ(d.GetNumCupom(), "000007");
                         EXPECT_EQ(d.GetNumECF(), "");  // not kept: asked again
                         EXPECT_EQ(d.GetNumECF(), "2");  // 27 cut to its first digit
                         EXPECT_EQ(d.GetNumECF(), "2");  // kept: nothing sent
                         EXPECT_EQ(d.GetNumCRO(), "0000");  // unreadable, yet kept
                         EXPECT_EQ(d.GetNumCRO(), "0000");
                         d.LeituraX();
                         d.Operador = "ANA";
                         d.ReducaoZ(kDia);
                         d.ReducaoZ(kDia);
                         d.CancelaCupom(0);  // free: the last coupon
                         d.CancelaCupom(0);  // selling: the open one
                         d.SubtotalizaCupom(0, "");  // no adjustment: nothing sent
                         d.SubtotalizaCupom(-1.5, "");
                         d.SubtotalizaCupom(0.25, "");
                       },
                       t}});
  }
  // Programming and identification as rows (the rate's type as ISS or not and as its letter,
  // a table read back by another operation after the commands); a row refuses with the
  // maker's text naming the model before any byte, and rows bound to variants hold only there.
  {
    const auto programacao = [] {
      auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
      p->Formatos["taxa"] = {.Largura = 4, .Decimais = 2};
      p->Formatos["md5"] = {.Tipo = T::Texto, .Largura = 6};
      p->Comandos.push_back({.Codigo = "g", .Nome = "Gaveta"});
      p->Comandos.push_back(
          {.Codigo = "pa", .Parametros = {{"tipo", "letra"}, {"letra", "letra"}, {"aliquota", "taxa"}}, .Nome = "Taxa"});
      p->Comandos.push_back(
          {.Codigo = "pr", .Parametros = {{"posicao", "sigla"}, {"descricao", "descricao"}}, .Nome = "Relatorio"});
      p->Comandos.push_back({.Codigo = "pf", .Parametros = {{"md5", "md5"}, {"nome", "letra"}}, .Nome = "Paf"});
      p->Comandos.push_back({.Codigo = "x", .Parametros = {{"tipo", "letra"}}, .Nome = "SemDesconto"});
      p->Comandos.push_back({.Codigo = "2", .Nome = "SegundaVia"});
      p->Acoes = {
          {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}},
          {.Acao = Ac::ProgramaAliquota, .Comandos = {"Taxa"}, .Depois = Ac::AbreGaveta},
          {.Acao = Ac::ProgramaRelatorioGerencial, .Comandos = {"Relatorio"}},
          {.Acao = Ac::IdentificaPAF, .Comandos = {"Paf"}},
          {.Acao = Ac::CancelaDescontoAcrescimoSubTotal, .Comandos = {"SemDesconto"}},
          {.Acao = Ac::ReimpressaoVinculado, .Recusa = "Impressora %s sem reimpressão"},
          {.Acao = Ac::SegundaViaVinculado, .Recusa = "Só na nova", .Variantes = {"velha", "antiga"}},
          {.Acao = Ac::SegundaViaVinculado, .Comandos = {"SegundaVia"}},
          {.Acao = Ac::LerTotaisRelatoriosGerenciais, .Como = Ac::CarregaRelatoriosGerenciais},
      };
      return std::shared_ptr<const TOrviECFProtocolo>(p);
    };
    TrocasImaginaria troca;
    std::string& t = troca.t;
    for (const char* c : {"paSS1800", "g", "paTT0700", "g", "paTF0000", "g", "pr05CAIXA               ",
                          "pfABCDEFP", "xA", "x ", "2", "2"})
      troca(c);
    linhas.push_back({{"Imaginaria", programacao, imaginaria.ativacao},
                      {"ProgramacaoERecusas",
                       [](TOrviECF& e) {
                         auto& d = dynamic_cast<TOrviECFProtocoloClass&>(e.ECF());
                         d.ProgramaAliquota(18, 's', "");
                         d.ProgramaAliquota(7, 'T', "03");
                         d.ProgramaAliquota(0, 'F', "");
                         std::string relatorio = "CAIXA";
                         d.ProgramaRelatorioGerencial(relatorio, "05");
                         d.IdentificaPAF("P", "ABCDEFGH");
                         d.CancelaDescontoAcrescimoSubTotal('A');
                         d.CancelaDescontoAcrescimoSubTotal(' ');
                         try {
                           d.ReimpressaoVinculado();
                           ADD_FAILURE() << "a refusing row sent or passed";
                         } catch (const EOrviECFErro& x) {
                           EXPECT_STREQ(x.what(), "Impressora Imaginaria IF-1 sem reimpressão");
                         }
                         d.SegundaViaVinculado();
                         for (const char* v : {"velha", "antiga"}) {
                           d.SetVariante(v);
                           EXPECT_THROW(d.SegundaViaVinculado(), EOrviECFErro) << v;
                         }
                         d.SetVariante("nova");
                         d.SegundaViaVinculado();
                         d.LerTotaisRelatoriosGerenciais();  // the table loaded again, not the base's refusal
                       },
                       t}});
  }
  // A broken row of those operations is refused naming it.
  linhas.push_back({imaginaria,
                    {"OperacoesAlemDasTrezeQuebradas",
                     [](TOrviECF&) {
                       const std::vector<TOrviECFAcaoComando> quebradas = {
                           {.Acao = Ac::AbreGaveta},
                           {.Acao = Ac::AbreGaveta, .Comandos = {"Nenhum"}},
                           {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .SeNao = {"Gaveta"}},
                           {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .TimeOutPorIntervalo = true},
                           {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .SeComando = "Gaveta", .SeCampo = "x"},
                           {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .SeCampo = "x"},
                           {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .Nada = true},
                           {.Acao = Ac::AbreGaveta, .Como = Ac::AbreNaoFiscal},
                           {.Acao = Ac::AbreGaveta, .Como = Ac::AbreGaveta},
                           {.Acao = Ac::CarregaAliquotas, .Comandos = {"Gaveta"}},
                           {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .PausaApos = -1},
                           {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .SeIgual = "0"},
                           {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .Recusa = "sem gaveta"},
                           {.Acao = Ac::AbreGaveta, .Nada = true, .Recusa = "sem gaveta"},
                           {.Acao = Ac::LeituraMemoriaFiscalPorData, .Comandos = {"Gaveta"}, .TimeOutPorIntervalo = true,
                            .IntervaloPor = 0},
                           {.Acao = Ac::IdentificaPAF, .Nada = true, .Depois = Ac::AbreGaveta},
                           {.Acao = Ac::IdentificaPAF, .Comandos = {"Gaveta"}, .Depois = Ac::AbreNaoFiscal},
                           {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .Depois = Ac::AbreGaveta},
                           {.Acao = Ac::CarregaRelatoriosGerenciais, .Nada = true},
                       };
                       for (const auto& r : quebradas) {
                         TOrviECFProtocolo p = *Imaginaria();
                         p.Comandos.push_back({.Codigo = "g", .Nome = "Gaveta"});
                         p.Acoes = {r};
                         EXPECT_THROW(p.Verifica(), EOrviECFErro) << NomeAcao(r.Acao);
                       }
                     },
                     ""}});
  // The reports' and the non-taxed totalizers' totals as rows: a row's commands, or the
  // table's own load run by name (the default totalizers, no byte sent); without a row the
  // reports' totals stay refused; their loads are only another row's Como.
  const Protocolo totaisTabelas{
      "Imaginaria",
      [] {
        auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
        p->Comandos.push_back({.Codigo = "g", .Nome = "TotaisRelatorios"});
        p->Acoes = {{.Acao = Ac::LerTotaisRelatoriosGerenciais, .Comandos = {"TotaisRelatorios"}},
                    {.Acao = Ac::LerTotaisTotalizadoresNaoTributados, .Como = Ac::CarregaTotalizadoresNaoTributados}};
        return std::shared_ptr<const TOrviECFProtocolo>(p);
      },
      imaginaria.ativacao};
  linhas.push_back({totaisTabelas,
                    {"TotaisDasOutrasTabelas",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       d.LerTotaisRelatoriosGerenciais();
                       d.LerTotaisTotalizadoresNaoTributados();
                       EXPECT_GT(d.TotalizadoresNaoTributados().Count(), 0);
                       for (TOrviECFAcao so : {Ac::CarregaRelatoriosGerenciais, Ac::CarregaTotalizadoresNaoTributados}) {
                         TOrviECFProtocolo p = *Imaginaria();
                         p.Comandos.push_back({.Codigo = "g", .Nome = "Gaveta"});
                         p.Acoes = {{.Acao = so, .Comandos = {"Gaveta"}}};
                         EXPECT_THROW(p.Verifica(), EOrviECFErro) << NomeAcao(so);
                         p.Acoes = {{.Acao = Ac::LerTotaisRelatoriosGerenciais, .Como = so}};
                         EXPECT_NO_THROW(p.Verifica()) << NomeAcao(so);
                       }
                     },
                     [] {
                       const TOrviECFQuadro q = Imaginaria()->Quadro;
                       return "TX " + dev::BytesToNotation(MontaQuadro(q, "g", static_cast<unsigned char>('1'))) +
                              "\nRX " +
                              dev::BytesToNotation("\x06" + MontaQuadro(q, std::string("\0\0", 2),
                                                                         static_cast<unsigned char>('1'))) +
                              "\n";
                     }()}});
  linhas.push_back({imaginaria,
                    {"TotaisDosRelatoriosSemLinha",
                     [](TOrviECF& e) { EXPECT_THROW(e.ECF().LerTotaisRelatoriosGerenciais(), EOrviECFCMDInvalido); },
                     ""}});
  // Rows that break a report line at the columns, one command per piece; readings whose
  // simplified flag picks the commands (SeNao: the full reading); lines to skip where 0 is
  // the driver's LinhasEntreCupons, sent as 30 steps a line (a format's factor); a row broken
  // at the line without a line is refused; a non-fiscal receipt subtotalled, closed and
  // cancelled as the coupon (the discount's sign rebuilt), and such a step refused as a row's own.
  {
    const auto porLinha = [] {
      auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
      p->Modelo.Colunas = 8;
      p->Formatos["linha"] = {.Tipo = T::Texto};
      p->Comandos.push_back({.Codigo = "l", .Parametros = {{"linha", "linha"}}, .Nome = "Linha"});
      p->Comandos.push_back({.Codigo = "m", .Parametros = {{"inicio", "data"}, {"fim", "data"}}, .Nome = "Memoria"});
      p->Comandos.push_back({.Codigo = "s", .Parametros = {{"inicio", "data"}, {"fim", "data"}}, .Nome = "MemoriaSimples"});
      p->Comandos.push_back({.Codigo = "r", .Parametros = {{"inicio", "item"}, {"fim", "item"}}, .Nome = "Reducoes"});
      p->Formatos["passos"] = {.Largura = 3, .Fator = 30};
      p->Comandos.push_back({.Codigo = "p", .Parametros = {{"avanco", "passos"}}, .Nome = "Avanca"});
      p->Acoes = {
          {.Acao = Ac::LinhaRelatorioGerencial, .Comandos = {"Linha"}, .PorLinha = true},
          {.Acao = Ac::LinhaCupomVinculado, .Comandos = {"Linha"}},
          {.Acao = Ac::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaSimples"}, .SeNao = {"Memoria"}},
          {.Acao = Ac::LeituraMemoriaFiscalPorReducao, .Comandos = {"Reducoes"}},
          {.Acao = Ac::PulaLinhas, .Comandos = {"Avanca"}},
          {.Acao = Ac::SubtotalizaNaoFiscal, .Como = Ac::SubtotalizaCupom},
          {.Acao = Ac::FechaNaoFiscal, .Como = Ac::FechaCupom},
          {.Acao = Ac::CancelaNaoFiscal, .Como = Ac::CancelaCupom},
      };
      return std::shared_ptr<const TOrviECFProtocolo>(p);
    };
    TrocasImaginaria troca;
    std::string& t = troca.t;
    troca("lUM");
    troca("lTRES");
    troca("lABCDEFGH");
    troca("lIJ");
    troca("lUM\nTRES");  // a linked receipt's row without PorLinha: the line whole
    troca("s281226311226");
    troca("m281226311226");
    troca("r001003");  // no commands for the full reading: the same either way
    troca("r001003");
    troca("p210");
    troca("p060");
    troca("TD0000000150");
    troca("TA0000000200");
    troca("FFIM                     ");
    troca("C");
    linhas.push_back({{"Imaginaria", porLinha, imaginaria.ativacao},
                      {"OperacoesPorLinhaESimplificada",
                       [](TOrviECF& e) {
                         TOrviECFClass& d = e.ECF();
                         d.LinhaRelatorioGerencial("UM\nTRES", 0);
                         d.LinhaRelatorioGerencial("ABCDEFGHIJ", 0);
                         d.LinhaCupomVinculado("UM\nTRES");
                         d.LeituraMemoriaFiscal(kDia, kDia + 3, true);
                         d.LeituraMemoriaFiscal(kDia, kDia + 3, false);
                         d.LeituraMemoriaFiscal(1, 3, true);
                         d.LeituraMemoriaFiscal(1, 3, false);
                         d.PulaLinhas(0);
                         d.PulaLinhas(2);
                         d.SubtotalizaNaoFiscal(-1.5, "");
                         d.SubtotalizaNaoFiscal(2, "");
                         d.FechaNaoFiscal("FIM", 0);
                         d.CancelaNaoFiscal();
                         for (const TOrviECFAcaoComando& r :
                              {TOrviECFAcaoComando{.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .PorLinha = true},
                               TOrviECFAcaoComando{.Acao = Ac::FechaCupom, .Comandos = {"Gaveta"}}}) {
                           TOrviECFProtocolo p = *Imaginaria();
                           p.Comandos.push_back({.Codigo = "g", .Nome = "Gaveta"});
                           p.Acoes = {r};
                           EXPECT_THROW(p.Verifica(), EOrviECFErro) << NomeAcao(r.Acao);
                         }
                       },
                       t}});
  }
  // A register the printer refuses in a state reads as the row's text when the error's text
  // holds the row's (another error still fails); a distance between two totals has no sign.
  const Protocolo recusados{
      "Imaginaria",
      [] {
        auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
        p->Comandos.push_back({.Codigo = "s", .Nome = "Subtotal"});
        p->Comandos.push_back({.Codigo = "i", .Nome = "Inicial"});
        p->Leitores = {
            {.Informacao = In::GrandeTotal, .Registrador = "K", .Campo = "GT", .Conversao = Cv::Valor, .Decimais = 2},
            {.Informacao = In::Subtotal, .Comando = "Subtotal", .Conversao = Cv::Valor, .Decimais = 2,
             .Recusa = "Nenhum cupom"},
            {.Informacao = In::NumLoja, .Comando = "Subtotal", .Recusa = "Nenhum cupom", .RecusaTexto = "00"},
            {.Informacao = In::VendaBruta, .Comando = "Inicial", .Conversao = Cv::Valor, .Decimais = 2,
             .Minuendo = In::GrandeTotal, .Distancia = true},
            {.Informacao = In::TotalPago, .Comando = "Inicial", .Conversao = Cv::Valor, .Decimais = 2,
             .Minuendo = In::GrandeTotal},
        };
        return std::shared_ptr<const TOrviECFProtocolo>(p);
      },
      imaginaria.ativacao};
  linhas.push_back({recusados,
                    {"LeitoresRecusadosEDistancia",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       EXPECT_EQ(d.GetSubtotal(), 0.0);
                       EXPECT_EQ(d.GetSubtotal(), 123.45);
                       EXPECT_EQ(d.GetNumLoja(), "00");
                       EXPECT_EQ(d.GetVendaBruta(), 100.0);
                       EXPECT_EQ(d.GetTotalPago(), -100.0);
                       EXPECT_THROW(d.GetSubtotal(), EOrviECFErro);
                     },
                     R"(TX 02 02 "1s" 03 "C"
RX 06 02 03 "1" 00 04 03 "5"
TX 02 02 "2s" 03 "@"
RX 06 02 0D "2" 00 00 "0000012345" 03 "="
TX 02 02 "3s" 03 "A"
RX 06 02 03 "3" 00 04 03 "7"
TX 02 02 "4i" 03 "\"
RX 06 02 0B "4" 00 00 "00050000" 03 "9"
TX 02 02 "5K" 03 7F
RX 06 02 0F "5" 00 00 "000400000042" 03 ";"
TX 02 02 "6i" 03 "^"
RX 06 02 0B "6" 00 00 "00050000" 03 ";"
TX 02 02 "7K" 03 "}"
RX 06 02 0F "7" 00 00 "000400000042" 03 "9"
TX 02 02 "8s" 03 "J"
RX 06 02 03 "8" 00 03 03 ";"
)"}});
  // Readers over places of one answer: a part of it (from a 1-based place, whole or what
  // it holds, behind a prefix), places added, a total less the grand total's reader, and a
  // flag from a named command's status digits.
  const Protocolo porPosicao{
      "Imaginaria",
      [] {
        auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
        p->Comandos.push_back({.Codigo = "U", .Nome = "Totais"});
        p->Comandos.push_back({.Codigo = "E", .Nome = "Sensores"});
        p->Digitos = {{"Sensores", {{1, 8, S::GavetaAberta}}}};
        p->Leitores = {
            {.Informacao = In::GrandeTotal, .Registrador = "K", .Campo = "GT", .Conversao = Cv::Valor, .Decimais = 2},
            {.Informacao = In::VendaBruta, .Comando = "Totais", .Conversao = Cv::Valor, .Decimais = 2, .Posicao = 1,
             .Largura = 8, .Minuendo = In::GrandeTotal},
            {.Informacao = In::TotalIsencao, .Comando = "Totais", .Conversao = Cv::Valor, .Decimais = 2,
             .Soma = {{9, 4}, {13, 4}}},
            {.Informacao = In::NumECF, .Comando = "Totais", .Posicao = 17, .Largura = 4, .Parcial = true, .Prefixo = "00"},
            {.Informacao = In::GavetaAberta, .Comando = "Sensores", .Conversao = Cv::Sinal, .Sinal = S::GavetaAberta},
        };
        return std::shared_ptr<const TOrviECFProtocolo>(p);
      },
      imaginaria.ativacao};
  linhas.push_back({porPosicao,
                    {"LeitoresPorPosicao",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       EXPECT_EQ(d.GetVendaBruta(), 122956.78);
                       EXPECT_EQ(d.GetTotalIsencao(), 3.5);
                       EXPECT_EQ(d.GetNumECF(), "12");
                       EXPECT_EQ(d.GetNumECF(), "");  // another prefix
                       EXPECT_TRUE(d.GetGavetaAberta());
                     },
                     R"(TX 02 02 "1U" 03 "e"
RX 06 02 15 "1" 00 00 "000500000100025012" 03 "'"
TX 02 02 "2K" 03 "x"
RX 06 02 0F "2" 00 00 "123456780042" 03 "0"
TX 02 02 "3U" 03 "g"
RX 06 02 15 "3" 00 00 "000500000100025012" 03 "%"
TX 02 02 "4U" 03 "`"
RX 06 02 15 "4" 00 00 "000500000100025012" 03 22
TX 02 02 "5U" 03 "a"
RX 06 02 15 "5" 00 00 "990500000100025012" 03 "#"
TX 02 02 "6E" 03 "r"
RX 06 02 04 "6" 00 00 "8" 03 09
)"}});
  // A price rounded on the whole thousandths as the double holds them: 2.0035 * 1000 is
  // 2003.4999..., so 2003 where the default rounding gives 2004 (the price is 9 digits). The
  // driver is called itself: the component would round the price to its decimals first.
  const Protocolo porInteiro{"Imaginaria",
                             [] {
                               auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
                               p->Formatos["preco"].Arredondamento = TOrviECFArredondamento::ParNoInteiro;
                               return std::shared_ptr<const TOrviECFProtocolo>(p);
                             },
                             imaginaria.ativacao};
  auto vende = [](double qtd, double preco) {
    return [=](TOrviECF& e) { e.ECF().VendeItem("789", "ARROZ TIPO 1", "F1", qtd, preco, 0, "UN", "%", "D", 0); };
  };
  linhas.push_back({porInteiro, {"ArredondaNoInteiro", vende(2.5, 2.0035),
                                 R"(TX 02 "C1V789          ARROZ TIPO 1        F10002500000002003UND%0000000000" 03 "}"
RX 06 02 03 "1" 04 00 03 "5"
)"}});
  // An X reading on no variant, on "nova", then on "velha".
  const auto tresLeiturasX = [](TOrviECF& e) {
    auto& d = dynamic_cast<TOrviECFProtocoloClass&>(e.ECF());
    e.LeituraX();
    d.SetVariante("nova");
    e.LeituraX();
    d.SetVariante("velha");
    e.LeituraX();
  };
  // A parameter bound to a variant goes once the driver is on it.
  const Protocolo porVariante{"Imaginaria",
                              [] {
                                auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
                                for (auto& c : p->Comandos)
                                  if (c.Operacao == Op::LeituraX) c.Parametros = {{.Fixo = "S", .Variantes = {"nova"}}};
                                return std::shared_ptr<const TOrviECFProtocolo>(p);
                              },
                              imaginaria.ativacao};
  linhas.push_back({porVariante, {"ParametroDaVariante",
                                  tresLeiturasX,
                                  R"(TX 02 02 "1X" 03 "h"
RX 06 02 03 "1" 00 00 03 "1"
TX 02 03 "2XS" 03 "9"
RX 06 02 03 "2" 00 00 03 "2"
TX 02 02 "3X" 03 "j"
RX 06 02 03 "3" 00 00 03 "3"
)"}});
  // A command whose code differs by the variant: its own code once the driver is on it.
  const Protocolo codigoPorVariante{"Imaginaria",
                                    [] {
                                      auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
                                      for (auto& c : p->Comandos)
                                        if (c.Operacao == Op::LeituraX) c.CodigoNaVariante = {{"nova", "Y"}};
                                      return std::shared_ptr<const TOrviECFProtocolo>(p);
                                    },
                                    imaginaria.ativacao};
  linhas.push_back({codigoPorVariante, {"CodigoDaVariante",
                                        tresLeiturasX,
                                        R"(TX 02 02 "1X" 03 "h"
RX 06 02 03 "1" 00 00 03 "1"
TX 02 02 "2Y" 03 "j"
RX 06 02 03 "2" 00 00 03 "2"
TX 02 02 "3X" 03 "j"
RX 06 02 03 "3" 00 00 03 "3"
)"}});
  // Nothing goes out with a price wider than its place.
  linhas.push_back({porInteiro, {"PrecoQueNaoCabe", vende(1, 1000000), "", typeid(EOrviECFCMDInvalido),
                                 "Valor de valorUnitario não cabe em 9 dígitos: 1000000000"}});
  // Reader rows bound to the driver's variant: a set's row once the driver is on it.
  const Protocolo comParcelas{
      "Imaginaria",
      [] {
        auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
        p->Comandos.push_back({.Codigo = "Y", .Campos = {{"ICMS", 0, 4}, {"ISS", 4, 4}}, .Nome = "Acrescimos"});
        p->Leitores = {{.Informacao = In::TotalAcrescimos, .Comando = "Acrescimos", .Conversao = Cv::Valor,
                        .Decimais = 2, .Soma = {{1, 4}, {5, 4}}},
                       {.Informacao = In::TotalAcrescimos, .Comando = "Acrescimos", .Campo = "ISS",
                        .Conversao = Cv::Valor, .Decimais = 2, .Conjunto = "nova"}};
        p->LeitoresPorVariante = true;
        return std::shared_ptr<const TOrviECFProtocolo>(p);
      },
      imaginaria.ativacao};
  linhas.push_back({comParcelas, {"LeitoresPorVariante",
                                  [](TOrviECF& e) {
                                    EXPECT_DOUBLE_EQ(e.ECF().GetTotalAcrescimos(), 13.00);
                                    dynamic_cast<TOrviECFProtocoloClass&>(e.ECF()).SetVariante("nova");
                                    EXPECT_DOUBLE_EQ(e.ECF().GetTotalAcrescimos(), 0.66);
                                  },
                                  R"(TX 02 02 "1Y" 03 "i"
RX 06 02 0B "1" 00 00 "12340066" 03 "="
TX 02 02 "2Y" 03 "j"
RX 06 02 0B "2" 00 00 "12340066" 03 ">"
)"}});
  // One list adds places of a field and a further field: the places stand for the field's
  // own text, which is not added again; a place holding a letter counts 0.
  const Protocolo comLugaresECampo{
      "Imaginaria",
      [] {
        auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
        p->Comandos.push_back({.Codigo = "Y",
                               .Campos = {{.Nome = "AB", .Inicio = 0, .Tamanho = 8, .Opcional = true}, {"C", 8, 4}},
                               .Nome = "Acrescimos"});
        p->Leitores = {{.Informacao = In::TotalAcrescimos, .Comando = "Acrescimos", .Campo = "AB",
                        .Conversao = Cv::Valor, .Decimais = 2, .Soma = {{1, 4}, {5, 4}, "C"}}};
        return std::shared_ptr<const TOrviECFProtocolo>(p);
      },
      imaginaria.ativacao};
  linhas.push_back({comLugaresECampo, {"LeitorLugaresECampo",
                                       [](TOrviECF& e) {
                                         EXPECT_DOUBLE_EQ(e.ECF().GetTotalAcrescimos(), 14.00);
                                         EXPECT_DOUBLE_EQ(e.ECF().GetTotalAcrescimos(), 24.34);
                                       },
                                       R"(TX 02 02 "1Y" 03 "i"
RX 06 02 0F "1" 00 00 "123400660100" 03 "8"
TX 02 02 "2Y" 03 "j"
RX 06 02 0F "2" 00 00 "123400X61200" 03 "W"
)"}});
  // A flag by a bit of the answer's first byte.
  linhas.push_back({comLeitores,
                    {"LeitorBit",
                     [](TOrviECF& e) {
                       EXPECT_TRUE(e.ECF().GetArredonda());
                       EXPECT_FALSE(e.ECF().GetArredonda());
                     },
                     R"(TX 02 02 "1W" 03 "g"
RX 06 02 04 "1" 00 00 05 03 "3"
TX 02 02 "2W" 03 "d"
RX 06 02 04 "2" 00 00 02 03 "7"
)"}});
  // A field placed from a mark that moves ("!"), before it or after it; a register asked
  // again while its answer lacks the prefix; an amount that adds two fields of one answer.
  const Protocolo comMarco{
      "Imaginaria",
      [] {
        auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
        p->Registradores.Lista.push_back(
            {.Codigo = "M", .Campos = {{.Nome = "saldo", .Inicio = -4, .Tamanho = 4, .Marco = "!"}}});
        p->Leitores = {
            {.Informacao = In::Subtotal, .Registrador = "M", .Campo = "saldo", .Conversao = Cv::Valor, .Decimais = 2},
            {.Informacao = In::NumCCF, .Registrador = "L", .Campo = "loja", .Conversao = Cv::Zeros, .Digitos = 6,
             .Tentativas = 3, .PausaTentativas = 0},
            {.Informacao = In::TotalCancelamentos, .Registrador = "K", .Campo = "GT", .Conversao = Cv::Valor,
             .Decimais = 2, .Soma = {"CRZ"}},
        };
        return std::shared_ptr<const TOrviECFProtocolo>(p);
      },
      imaginaria.ativacao};
  linhas.push_back({comMarco,
                    {"LeitoresMarcoTentativasSoma",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       EXPECT_DOUBLE_EQ(d.GetSubtotal(), 12.5);
                       EXPECT_EQ(d.GetSubtotal(), 0);  // the mark too near the start
                       EXPECT_EQ(d.GetNumCCF(), "000007");
                       EXPECT_DOUBLE_EQ(d.GetTotalCancelamentos(), 12.9);
                     },
                     R"(TX 02 02 "1M" 03 "}"
RX 06 02 0A "1" 00 00 "AB1250!" 03 1C
TX 02 02 "2M" 03 "~"
RX 06 02 06 "2" 00 00 "12!" 03 15
TX 02 02 "3L" 03 "~"
RX 06 02 04 "3" 00 00 "X" 03 "l"
TX 02 02 "4L" 03 "y"
RX 06 02 04 "4" 00 00 "X" 03 "k"
TX 02 02 "5L" 03 "x"
RX 06 02 06 "5" 00 00 "L07" 03 "{"
TX 02 02 "6K" 03 "|"
RX 06 02 0F "6" 00 00 "000012340056" 03 "="
)"}});
  // A counter the printer refuses reads empty, and the next answer is read as usual; a row
  // without the flag lets the refusal through.
  const Protocolo comRecusa{
      "Imaginaria",
      [] {
        auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
        p->Leitores = {
            {.Informacao = In::NumCCF, .Registrador = "K", .Campo = "CRZ", .Recusa = ""},
            {.Informacao = In::NumCDC, .Registrador = "K", .Campo = "CRZ"},
        };
        return std::shared_ptr<const TOrviECFProtocolo>(p);
      },
      imaginaria.ativacao};
  linhas.push_back({comRecusa,
                    {"LeitorVazioSeRecusado",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       EXPECT_EQ(d.GetNumCCF(), "");
                       EXPECT_EQ(d.GetNumCCF(), "0056");
                       EXPECT_THROW(d.GetNumCDC(), EOrviECFErro);
                     },
                     R"(TX 02 02 "1K" 03 "{"
RX 06 02 03 "1" 00 04 03 "5"
TX 02 02 "2K" 03 "x"
RX 06 02 0F "2" 00 00 "000012340056" 03 "9"
TX 02 02 "3K" 03 "y"
RX 06 02 03 "3" 00 04 03 "7"
)"}});
  // A state whose letter needs another command's answer: that command is asked only when the
  // row's earlier conditions hold, and once per reading however many rows look at it.
  auto emDuas = [] {
    auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
    using Es = TOrviECFEstadoDescrito;
    p->Comandos.push_back({.Codigo = "E", .Nome = "Situacao"});
    p->Comandos.push_back({.Codigo = "O", .Nome = "Documento"});
    p->ComandoEstado = "Situacao";
    p->EstadosPorLetras = {
        {{{.Posicao = 1, .Letras = "V"}, {.Posicao = 1, .Letras = "N", .Comando = "Documento"}}, Es::NaoFiscal},
        {{{.Posicao = 1, .Letras = "V"}}, Es::Venda},
        {{{.Posicao = 1, .Letras = "P"}, {.Posicao = 1, .Letras = "X", .Comando = "Documento"}}, Es::Pagamento},
        {{{.Posicao = 1, .Letras = "P"}, {.Posicao = 2, .Letras = "Y", .Comando = "Documento"}}, Es::Relatorio},
        {{{.Posicao = 1, .Letras = "P"}}, Es::Bloqueada},
        {{{.Posicao = 1, .Letras = "c"}}, Es::Desconhecido},
        {{}, Es::Livre},
    };
    return std::shared_ptr<const TOrviECFProtocolo>(p);
  };
  TrocasImaginaria ativacaoEmDuas;
  ativacaoEmDuas.seq = '0';
  ativacaoEmDuas("E", std::string(2, '\0') + "L");
  TrocasImaginaria emDuasTrocas;
  for (const auto& [cmd, dados] : std::vector<std::pair<std::string, std::string>>{
           {"E", "V"}, {"O", "N"}, {"E", "V"}, {"O", "F"}, {"E", "L"}, {"E", "c"}, {"E", "P"}, {"O", "AY"}, {"E", "P"},
           {"O", "A"}, {"E", "V"}, {"O", ""}, {"E", ""}})
    emDuasTrocas(cmd, std::string(2, '\0') + dados);
  linhas.push_back({{"Imaginaria", emDuas, ativacaoEmDuas.t},
                    {"EstadoPorOutroComando",
                     [](TOrviECF& e) {
                       using E = TOrviECFEstado;
                       TOrviECFClass& d = e.ECF();
                       for (E esperado : {E::estNaoFiscal, E::estVenda, E::estLivre, E::estDesconhecido,
                                          E::estRelatorio, E::estBloqueada, E::estVenda, E::estLivre})
                         EXPECT_EQ(d.GetEstado(), esperado);
                     },
                     emDuasTrocas.t}});
  // A row whose asked field may hold several values, and a reader that holds only in a sale:
  // outside it nothing is asked and it reads 0.
  auto comValores = [] {
    auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
    p->Comandos.push_back({.Codigo = "E", .Campos = {{"letra", 0, 1}}, .Nome = "Situacao"});
    p->Comandos.push_back({.Codigo = "R", .Nome = "FechaRelatorio"});
    p->Comandos.push_back({.Codigo = "U", .Campos = {{"item", 0, 3}}, .Nome = "UltimoItem"});
    p->Acoes = {{.Acao = TOrviECFAcao::FechaRelatorio, .Comandos = {"FechaRelatorio"}, .SeComando = "Situacao",
                 .SeCampo = "letra", .SeValores = {"R", "V"}}};
    p->Leitores = {{.Informacao = In::NumUltItem, .Comando = "UltimoItem", .Campo = "item",
                    .Conversao = Cv::Inteiro, .Estado = TOrviECFEstado::estVenda}};
    return std::shared_ptr<const TOrviECFProtocolo>(p);
  };
  TrocasImaginaria valoresTrocas;
  for (const auto& [cmd, dados] : std::vector<std::pair<std::string, std::string>>{
           {"E", "R"}, {"R", ""}, {"E", "X"}, {"E", "V"}, {"R", ""}, {"S", ""}, {"S", std::string(1, '\x04')},
           {"U", "007"}})
    valoresTrocas(cmd, dados.empty() || dados[0] != '\x04' ? std::string(2, '\0') + dados : dados + '\0');
  linhas.push_back({{"Imaginaria", comValores, imaginaria.ativacao},
                    {"CampoEntreValoresELeitorNoEstado",
                     [](TOrviECF& e) {
                       TOrviECFClass& d = e.ECF();
                       d.FechaRelatorio();
                       d.FechaRelatorio();
                       d.FechaRelatorio();
                       EXPECT_EQ(d.GetNumUltItem(), 0);
                       EXPECT_EQ(d.GetNumUltItem(), 7);
                     },
                     valoresTrocas.t}});
  for (const Linha& l : LinhasBematech()) linhas.push_back(l);
  for (const Linha& l : LinhasBematechComandos()) linhas.push_back(l);
  for (const Linha& l : LinhasDaruma()) linhas.push_back(l);
  for (const Linha& l : LinhasDarumaRespostas()) linhas.push_back(l);
  for (const Linha& l : LinhasDarumaComandos()) linhas.push_back(l);
  for (const Linha& l : LinhasDarumaStatus()) linhas.push_back(l);
  for (const Linha& l : LinhasBemafi()) linhas.push_back(l);
  for (const Linha& l : LinhasDarumaFW()) linhas.push_back(l);
  for (const Linha& l : LinhasDarumaProgramacao()) linhas.push_back(l);
  for (const Linha& l : LinhasImaginariaSeparada()) linhas.push_back(l);
  for (const Linha& l : LinhasEpson()) linhas.push_back(l);
  for (const Linha& l : LinhasEpsonDocumentos()) linhas.push_back(l);
  for (const Linha& l : LinhasFiscNET()) linhas.push_back(l);
  for (const Linha& l : LinhasEscECF()) linhas.push_back(l);
  for (const Linha& l : LinhasSweda()) linhas.push_back(l);
  for (const Linha& l : LinhasSwedaLeituras()) linhas.push_back(l);
  for (const Linha& l : LinhasSwedaDocumentos()) linhas.push_back(l);
  for (const Linha& l : LinhasSwedaComandos()) linhas.push_back(l);
  for (const Linha& l : LinhasSwedaRegistros()) linhas.push_back(l);
  for (const Linha& l : LinhasSwedaDinheiro()) linhas.push_back(l);
  for (const Linha& l : LinhasSwedaSTX()) linhas.push_back(l);
  for (const Linha& l : LinhasSwedaSTXDocumentos()) linhas.push_back(l);
  for (const Linha& l : LinhasSwedaSTXReducao()) linhas.push_back(l);
  for (const Linha& l : LinhasSwedaSTXRegistros()) linhas.push_back(l);
  for (const Linha& l : LinhasUrano()) linhas.push_back(l);
  for (const Linha& l : LinhasNCR()) linhas.push_back(l);
  for (const Linha& l : LinhasICash()) linhas.push_back(l);
  for (const Linha& l : LinhasDataRegis()) linhas.push_back(l);
  for (const Linha& l : LinhasQuattro()) linhas.push_back(l);
  for (const Linha& l : LinhasSchalter()) linhas.push_back(l);
  for (const Linha& l : LinhasMecaf()) linhas.push_back(l);
  for (const Linha& l : LinhasYanco()) linhas.push_back(l);
  for (const Linha& l : LinhasImaginariaTexto()) linhas.push_back(l);
  return linhas;
}

// Bematech: no answer frame, one acknowledgement byte, the ESC or FS prefix found at
// activation (an FS printer here, MFD thermal by its model text).
const std::string kReativ = R"(TX 02 04 00 1C 13 "/" 00
RX 06 00 00 00 00
TX 02 05 00 1C "#)h" 00
RX 06 01 03 00 00 00 00 00
TX 02 05 00 1C "#<{" 00
RX 06 "BEMATECH       MP-4200 TH FI II           " 00 00 00 00
TX 02 05 00 1C "#" 0B "J" 00
RX 06 00 01 00 00 00 00
TX 02 05 00 1C "#(g" 00
RX 06 "BE091010100011200017" 00 00 00 00
)";
const std::string kAtivfs = R"(TX 02 04 00 1C 13 "/" 00
RX 06 00 00 00 00
TX 02 05 00 1C "#)h" 00
RX 06 01 03 00 00 00 00 00
TX 02 05 00 1C "#<{" 00
RX 06 "BEMATECH       MP-4200 TH FI II           " 00 00 00 00
TX 02 05 00 1C "#" 0B "J" 00
RX 06 00 01 00 00 00 00
TX 02 05 00 1C "#(g" 00
RX 06 "BE091010100011200017" 00 00 00 00
TX 02 05 00 1C "#" 11 "P" 00
RX 06 00 00 00 00 00
TX 02 05 00 1C "#A" 80 00
RX 06 00 00 00 00 00
TX 02 05 00 1C "#" 1B "Z" 00
RX 06 00 00 00 00 00 00 00
)";
const std::string kAtivesc = R"(TX 02 04 00 1C 13 "/" 00
RX 15
TX 02 04 00 1C 13 "/" 00
RX 15
TX 02 04 00 1C 13 "/" 00
RX 15
TX 02 04 00 1B 13 "." 00
RX 06 02 00
TX 02 05 00 1B "#)g" 00
RX 06 00 00 00 04 00
TX 02 05 00 1B "#" 01 "?" 00
RX 06 03 12 00 00
TX 02 05 00 1B "#" 0B "I" 00
RX 06 00 01 00 00
TX 02 05 00 1B "#" 00 ">" 00
RX 06 "BE0401SC11234  " 00 00
TX 02 05 00 1B "#" 11 "O" 00
RX 06 00 00 00
TX 02 05 00 1B "#" 1B "Y" 00
RX 06 00 00 00 00 00
)";
const std::string kAtivmudo = R"(TX 02 04 00 1C 13 "/" 00 02 04 00 1C 13 "/" 00 02 04 00 1C 13 "/" 00 02 04 00 1B 13 "." 00
RX 06 02 00
TX 02 05 00 1B "#)g" 00
RX 06 00 00 00 04 00
TX 02 05 00 1B "#" 01 "?" 00
RX 06 03 12 00 00
TX 02 05 00 1B "#" 0B "I" 00
RX 06 00 01 00 00
TX 02 05 00 1B "#" 00 ">" 00
RX 06 "BE0401SC11234  " 00 00
TX 02 05 00 1B "#" 11 "O" 00
RX 06 00 00 00
TX 02 05 00 1B "#" 1B "Y" 00
RX 06 00 00 00 00 00
)";
const std::string kCupom = R"(TX 02 04 00 1C 00 1C 00
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00 00 00
TX 02 05 00 1C "#" 1D "\" 00
RX 06 00 00 00 00 00 00
TX 02 04 00 1C 1A "6" 00
RX 06 00 18 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 "S" 00 1C "?FF0000049900002500000000000000000000000100000000000000000000UN789" 00 "ARROZ TIPO 1" 00 "k" 10
RX 06 00 00 00 00
TX 02 "M" 00 1C "?FF0000015000002000000000000000000000000100000000000000000000UN123" 00 "FEIJAO" 00 B7 0E
RX 06 00 00 00 00
TX 02 13 00 1C " d00000000000100A" 03
RX 06 00 00 00 00
TX 02 05 00 1C "#1p" 00
RX 06 "DINHEIRO        CARTAO                                                                                                                                                                                                                                                                                                          " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 " U                  " 00 00 00 00
TX 02 14 00 1C "H0100000000002000g" 03
RX 06 00 00 00 00
TX 02 11 00 1C 22 "Volte sempre" 0A FE 04
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00 00 00
)";
const std::string kCancelst363 = R"(TX 02 08 00 1C 1F "0001" FC 00
RX 06 00 01 "?" 00
)";
const std::string kCancelst35 = R"(TX 02 08 00 1C 1F "0001" FC 00
RX 06 00 00 05 00
)";
const std::string kCancelst3219 = R"(TX 02 08 00 1C 1F "0001" FC 00
RX 06 " " 00 DB 00
)";
const std::string kCancelst311 = R"(TX 02 08 00 1C 1F "0001" FC 00
RX 06 80 00 0B 00
)";
const std::string kCancelack255 = R"(TX 02 08 00 1C 1F "0001" FC 00
RX FF 00 00 00 00
TX 02 08 00 1C 1F "0001" FC 00
RX FF 00 00 00 00
TX 02 08 00 1C 1F "0001" FC 00
RX FF 00 00 00 00
)";
const std::string kCancelnak = R"(TX 02 08 00 1C 1F "0001" FC 00
RX 15
TX 02 08 00 1C 1F "0001" FC 00
RX 15
TX 02 08 00 1C 1F "0001" FC 00
RX 15
)";
const std::string kCancelacka = R"(TX 02 08 00 1C 1F "0001" FC 00
RX "A"
TX 02 08 00 1C 1F "0001" FC 00
RX "A"
TX 02 08 00 1C 1F "0001" FC 00
RX "A"
)";
const std::string kEscpapel = R"(TX 02 08 00 1B 1F "0001" FB 00
RX 06 81 00
)";
const std::string kEscaberto = R"(TX 02 08 00 1B 1F "0001" FB 00
RX 06 02 01
)";
const std::string kEscitem = R"(TX 02 05 00 1B "#" 1D "[" 00
RX 06 00 00 00 00
TX 02 04 00 1B 1A "5" 00
RX 06 00 18 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 07 00 1B ">3UN/" 01
RX 06 00 00
TX 02 "@" 00 1B 09 "789          ARROZ                        FF0002000001500000." 0A
RX 06 00 00
)";
const std::string kAliq = R"(TX 02 05 00 1C "#" 1D "\" 00
RX 06 00 00 00 00 00 00
TX 02 04 00 1C 1A "6" 00
RX 06 00 18 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
)";
const std::string kCooini = R"(TX 02 05 00 1C "#H" 87 00
RX 06 00 00 00 00 01 00 00 00 00 00
TX 02 04 00 1C 1E ":" 00
RX 06 00 01 01 00 00 00 00
)";
const std::string kNaofiscal = R"(TX 02 04 00 1C "Mi" 00
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00 00 00
TX 02 14 00 1C "N2900000000001000v" 03
RX 06 00 00 00 00
TX 02 13 00 1C "Oa00000000000000l" 03
RX 06 00 00 00 00
TX 02 14 00 1C "H0100000000001000f" 03
RX 06 00 00 00 00
TX 02 05 00 1C 22 0A "H" 00
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00 00 00
)";
const std::string kRelatorio = R"(TX 02 "\" 02 1C 14 "L00xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L01xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L02xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L03xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L04xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L05xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L06xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L07xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L08xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L09xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L10xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L11xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L12xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L13xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L14xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "6" 08
RX 06 00 00 00 00
TX 02 94 01 1C 14 "L15xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L16xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L17xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L18xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L19xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L20xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L21xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L22xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L23xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "FIMyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy" 05 B1
RX 06 00 00 00 00
)";
const std::string kTexto1000 = R"(L00xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L01xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L02xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L03xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L04xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L05xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L06xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L07xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L08xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L09xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L10xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L11xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L12xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L13xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L14xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L15xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L16xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L17xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L18xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L19xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L20xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L21xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L22xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
L23xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
FIMyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy)";
const std::string kDadosz = R"(TX 02 05 00 1C "#" 1D "\" 00
RX 06 00 00 00 00 00 00
TX 02 04 00 1C 1A "6" 00
RX 06 00 18 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 05 00 1C "#!`" 00
RX 06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 05 00 1C "#/n" 00
RX 06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 04 00 1C "Ws" 00
RX 06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 05 00 1C "#3r" 00
RX 06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 05 00 1C "#" 1A "Y" 00
RX 06 "'" 12 "&#Y" 00 00 00 00 00
TX 02 04 00 1C "Xt" 00
RX 06 00 00 02 00 "E" 00 01 "#" 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 12 "4Vx" 00 00 00 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 02 "P" 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 "P" 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "'" 12 "&" 00 00 00 00
)";
const std::string kCheque = R"(TX 02 "x" 00 1C "900000000012345JOSE DA SILVA                                                   CAMPINAS281220263" 0A 01 06 12 "26G" 02 05 08 0A 0C "REF. NF 1" F6 13
RX 06 00 00 00 00
)";
const std::string kVendeitemex = R"(TX 02 0E 02 1C 0A "789           7891234567895ARROZ TIPO 1                                                                                                            01UN000250000000499A$00000000100630005102000   0000000000000000                                                                                D350950230000400000000000000000000000000000000000000000000000000000000000000000000000000000000000123010000000000012480165000000000000021000000000000000000000000000000010000000000012480760000000000000095000000000000000000000000000000" BE "W"
RX 06 00 00 00 00
TX 02 05 00 1C "#" 0C "K" 00
RX 06 00 01 00 00 00 00
TX 02 10 00 1C ">_C0012300100" E3 02
RX 06 00 00 00 00
)";
const std::string kBilhete = R"(TX 02 96 01 1C "%011CAMPINAS                                SAO PAULO                               101                                                                                                                     AG1                                     281226231000123  3SP123                          JOSE                          RUA A                                                                           " 05 "9"
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00 00 00
)";

// Partial totals, tables and serial readings of an FS printer.
const std::string kParciais = R"(TX 02 05 00 1C "#" 1D "\" 00
RX 06 00 00 00 00 00 00
TX 02 04 00 1C 1A "6" 00
RX 06 00 18 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 04 00 1C "Ws" 00
RX 06 00 00 00 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 02 "P" 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 "P" 00 00 00 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "P" 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "u" 00 00 00 00 00 00 00 00 00 00 00 00 00
)";
const std::string kRelatorios = R"(TX 02 05 00 1C "#3r" 00
RX 06 00 03 "RELATORIO GERAL  " 00 FF "APAGADO          " 00 07 "TEF              " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 17 00 1C "R02FECHAMENTO       " 8A 04
RX 06 00 00 00 00
TX 02 05 00 1C "#3r" 00
RX 06 00 03 "RELATORIO GERAL  " 00 00 "FECHAMENTO       " 00 07 "TEF              " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
)";
const std::string kComprovantes = R"(TX 02 05 00 1C "#!`" 00
RX 06 00 02 00 00 00 00 00 00 00 12 "4" 00 "CONTA DE LUZ       " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 05 00 00 "RECEBIMENTO        " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 05 00 1C "#/n" 00
RX 06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 04 00 05 00 00 00 00
TX 02 04 00 1C "Ws" 00
RX 06 00 00 00 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 02 "P" 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 "P" 00 00 00 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "P" 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "u" 00 00 00 00 00 00 00 00 00 00 00 00 00
TX 02 19 00 1C "(05TROCO              " F0 03
RX 06 00 00 00 00
)";
const std::string kProgramaFpg = R"(TX 02 15 00 1C "GCHEQUE          1" 8F 03
RX 06 "03" 00 00 00 00
TX 02 05 00 1C "#1p" 00
RX 06 "DINHEIRO                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
)";
const std::string kXSerial = R"(TX 02 04 00 1C "Ea" 00
RX 06 00 00 00 00 "LEITURA X" 0D 0A "COO: 000123" 0D 0A 03
)";
const std::string kMFSerial = R"(TX 02 11 00 1C 08 "000001000010r" D8 02
RX 06 00 00 00 00 "MEMORIA FISCAL" 0D 0A "CRZ 0001" 0D 0A 03
)";
const std::string kMFDSerial = R"(TX 02 13 00 1C ">EC0000010000201V" 03
RX 06 00 00 00 00 "COO 000001" 0D 0A 03
)";

// ESC protocol: a search by description first has the printer program the form.
const std::string kEscFpg = R"(TX 02 14 00 1B "GCHEQUE          ]" 03
RX 06 "04" 00 00
TX 02 05 00 1B "# ^" 00
RX 06 " DINHEIRO                                        CHEQUE                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                              " 00 00
)";

// Counters and totals read from registers; a counter the printer refuses gives empty.
const std::string kLeitoresfs = R"(TX 02 05 00 1C "#7v" 00
RX 06 00 00 "B" 00 00 00 00
TX 02 05 00 1C "#6u" 00
RX 06 00 00 00 01 00 "?" 00
TX 02 05 00 1C "#4s" 00
RX 06 00 07 00 00 00 00
TX 02 05 00 1C "#:y" 00
RX 06 "BE091010100011200017" 00 00 00 00
TX 02 05 00 1C "#*i" 00
RX 06 "12.345.678/0001-95  " 00 00 00 00
TX 02 05 00 1C "#;z" 00
RX 06 01 "#" 00 00 00 00
TX 02 05 00 1C "#" 1E "]" 00
RX 06 00 00 00 00 00 12 "4" 00 00 00 00
TX 02 05 00 1C "#" 03 "B" 00
RX 06 00 00 00 00 12 "4Vx" 90 00 00 00 00
TX 02 05 00 1C ">0" 8A 00
RX 06 " " 00 00 00 00
TX 02 05 00 1C "#L" 8B 00
RX 06 10 00 00 00 00
TX 02 05 00 1C "#" 07 "F" 00
RX 06 00 00 09 00 00 00 00
)";
// The change total sits at bytes 1344-1353 of the 1925-byte payment-form register.
std::string TranscricaoTroco() {
  std::string rx = "RX 06";
  for (int i = 1; i <= 1925; ++i) rx += i == 1351 ? " 12" : i == 1352 ? " \"P\"" : " 00";
  return "TX 02 05 00 1C \"# _\" 00\n" + rx + " 00 00 00 00\n";
}
// Printed readings: the answer comes when the printer has finished.
const std::string kMFImpressa = R"(TX 02 11 00 1C 08 "000001000010i" CF 02
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
TX 02 11 00 1C 08 "011226281226I" CE 02
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
)";
// ESC protocol: CNPJ, IE and IM share register 2; the MFD counters are not asked.
const std::string kLeitoresesc = R"(TX 02 05 00 1B "#" 02 "@" 00
RX 06 "12.345.678/0001-95123.456.789.012" 00 00
TX 02 05 00 1B "#" 02 "@" 00
RX 06 "12.345.678/0001-95123.456.789.012" 00 00
TX 02 05 00 1B "#" 02 "@" 00
RX 06 "12.345.678/0001-95123.456.789.012" 00 00
TX 02 05 00 1B "#" 11 "O" 00
RX 06 01 00 00
)";

TOrviECFBematech& Bema(TOrviECF& e) { return dynamic_cast<TOrviECFBematech&>(e.ECF()); }
void CancelaItem(TOrviECF& e) { e.CancelaItemVendido(1); }

std::vector<Linha> LinhasBematech() {
  const Protocolo fs{"Bematech", ProtocoloBematech, kAtivfs, TOrviECFModelo::ecfBematech};
  const Protocolo esc{"BematechESC", ProtocoloBematech, kAtivesc, TOrviECFModelo::ecfBematech};
  const std::string erro = "Erro retornado pela Impressora: Bematech\r\n\r\n";
  std::vector<Linha> l = {
      {fs,
       {"Cupom",
        [](TOrviECF& e) {
          e.AbreCupom();
          Venda(e);
          e.VendeItem("123", "FEIJAO", "F", 2, 1.5);
          e.SubtotalizaCupom(-1);
          e.EfetuaPagamento("01", 20);
          e.FechaCupom("Volte sempre");
        },
        kCupom}},
      {fs, {"ErroST3", CancelaItem, kCancelst363, typeid(EOrviECFSemResposta), erro + "Bloqueio por RZ\r\n"}},
      // ST3 counts only with an error bit, and only within the table.
      {fs, {"ST3SemBitDeErro", CancelaItem, kCancelst35}},
      {fs, {"ST3ForaDaTabela", CancelaItem, kCancelst3219}},
      {fs, {"ST3SemPapel", CancelaItem, kCancelst311, typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      // 255 is what a wrong speed makes of a reply: never an acknowledgement.
      {fs,
       {"ACK255", CancelaItem, kCancelack255, typeid(EOrviECFSemResposta),
        "Erro. Resposta da Impressora Bematech inválida\r\n (ACK = 255)\r\nA resposta não segue o protocolo da "
        "impressora: verifique a velocidade e a paridade da porta <porta>."}},
      {fs,
       {"NAK", CancelaItem, kCancelnak, typeid(EOrviECFSemResposta),
        "Impressora Bematech não reconheceu o Comando\r\n (ACK = 21)"}},
      {fs,
       {"ACKInvalido", CancelaItem, kCancelacka, typeid(EOrviECFSemResposta),
        "Erro. Resposta da Impressora Bematech inválida\r\n (ACK = 65)\r\nA resposta não segue o protocolo da "
        "impressora: verifique a velocidade e a paridade da porta <porta>."}},
      // The last Z data of an MFD printer come from command "X" in BCD.
      {fs,
       {"DadosUltimaZ",
        [](TOrviECF& e) {
          const std::string ini = Bema(e).GetDadosUltimaReducaoZ();
          TOrviECFDadosRZ& z = e.ECF().DadosReducaoZClass();
          EXPECT_EQ(z.CRO, 2);
          EXPECT_EQ(z.CRZ, 45);
          EXPECT_EQ(z.COO, 123);
          EXPECT_EQ(z.ValorGrandeTotal, 123456.78);
          EXPECT_EQ(z.IsentoICMS, 1.5);
          EXPECT_EQ(z.DescontoICMS, 1.0);
          EXPECT_EQ(z.DataDoMovimento(), platform::sys::EncodeDate(2026, 12, 27));
          EXPECT_EQ(z.DataHoraEmissao, platform::sys::EncodeDateTime(2026, 12, 27, 23, 59, 0));
          ASSERT_EQ(z.TodasAliquotas().Count(), 3);
          EXPECT_EQ(z.TodasAliquotas()[0]->Total, 10.0);
          EXPECT_EQ(z.TodasAliquotas()[2]->Total, 2.5);
          EXPECT_NE(ini.find("[ECF]"), std::string::npos);
        },
        kDadosz}},
      // The bank's layout goes as 13 bytes after the date (built-in table: bank 001).
      {fs,
       {"Cheque",
        [](TOrviECF& e) { Bema(e).ImprimeCheque("1", 123.45, "JOSE DA SILVA", " CAMPINAS ", kDia, "REF. NF 1"); },
        kCheque}},
      // The full fiscal data in one command, then the CEST of the item just sold.
      {fs,
       {"VendeItemEx",
        [](TOrviECF& e) {
          TOrviECFItemEx i;
          i.Codigo = "789";
          i.EAN13 = "7891234567895";
          i.Descricao = "ARROZ TIPO 1";
          i.AliquotaICMS = "01";
          i.Unidade = "UN";
          i.Qtd = 2.5;
          i.CasasDecimaisQtde = 3;
          i.ValorUnitario = 4.99;
          i.CasasDecimaisValor = 2;
          i.TipoDescontoAcrescimo = "$";
          i.DescontoAcrescimo = "D";
          i.NCM = "10063000";
          i.CFOP = "5102";
          i.CST_ICMS = "00";
          i.CodigoIBGE = "3509502";
          i.ModalidadeBCICMS = 3;
          i.ModalidadeBCICMSST = 4;
          i.TotalDosTributos = 1.23;
          i.CST_PIS = "01";
          i.BaseCalculoPIS = 12.48;
          i.AliquotaPIS = 1.65;
          i.ValorPIS = 0.21;
          i.CST_COFINS = "01";
          i.BaseCalculoCOFINS = 12.48;
          i.AliquotaCOFINS = 7.6;
          i.ValorCOFINS = 0.95;
          i.CEST = "23.001.00";
          Bema(e).VendeItemEx(i);
        },
        kVendeitemex}},
      {fs,
       {"BilhetePassagem",
        [](TOrviECF& e) {
          Bema(e).AbreBilhetePassagem("CAMPINAS", "SAO PAULO", "101", "AG1", kDia, "12", "3",
                                      TOrviECFTipoBilhete::tbRodInterest, "SP", "123", "JOSE", "RUA A");
        },
        kBilhete}},
      // The driver refuses before it sends anything.
      {fs,
       {"QuantidadeDemais",
        [](TOrviECF& e) { Bema(e).VendeItem("789", "ARROZ", "FF", 10000, 1, 0, "UN", "$", "D", 0); }, "",
            typeid(EOrviECFCMDInvalido), "Quantidade deve ser inferior a 9999."}},
      {fs,
       {"TresAliquotas",
        [](TOrviECF& e) {
          e.CarregaAliquotas();
          const TOrviECFAliquotas& a = e.Aliquotas();
          ASSERT_EQ(a.Count(), 3);
          EXPECT_EQ(a[0]->Indice, "01");
          EXPECT_EQ(a[0]->Aliquota, 18.0);
          EXPECT_EQ(a[1]->Aliquota, 0.0);
          EXPECT_EQ(a[2]->Indice, "03");
          EXPECT_EQ(a[2]->Aliquota, 7.0);
        },
        kAliq}},
      {fs, {"COOInicial", [](TOrviECF& e) { EXPECT_EQ(e.NumCOOInicial(), "000101"); }, kCooini}},
      {fs,
       {"Leitores",
        [](TOrviECF& e) {
          TOrviECFBematech& b = Bema(e);
          EXPECT_EQ(b.GetNumCCF(), "000042");
          EXPECT_EQ(b.GetNumGRG(), "");
          EXPECT_EQ(b.GetNumCDC(), "0007");
          EXPECT_EQ(b.GetNumSerieMFD(), "BE091010100011200017");
          EXPECT_EQ(b.GetCNPJ(), "12.345.678/0001-95  ");  // as received
          EXPECT_EQ(b.GetNumCCDC(), "0000");
          EXPECT_EQ(b.GetNumReducoesZRestantes(), "0123");
          EXPECT_EQ(b.GetTotalAcrescimos(), 12.34);
          EXPECT_EQ(b.GetGrandeTotal(), 12345678.9);  // beyond an int of cents
          EXPECT_FALSE(b.GetChequePronto());
          EXPECT_TRUE(b.GetParamDescontoISSQN());
          EXPECT_EQ(b.GetNumGNF(), "000009");
        },
        kLeitoresfs}},
      // The registers of the other readers as received: cents, counters of two or three BCD
      // bytes, the ECF number read once, the cliché with its blanks.
      {fs,
       {"LeitoresRegistros",
        [](TOrviECF& e) {
          TOrviECFBematech& b = Bema(e);
          EXPECT_EQ(b.GetTotalCancelamentos(), 12.5);
          EXPECT_EQ(b.GetUsuarioAtual(), "0002");
          EXPECT_EQ(b.GetNumECF(), "0007");
          EXPECT_EQ(b.GetNumECF(), "0007");
          EXPECT_EQ(b.GetCliche(), "LOJA EXEMPLO" + std::string(174, ' '));
          EXPECT_EQ(b.GetNumCFC(), "0011");
          EXPECT_EQ(b.GetNumGNFC(), "0013");
          EXPECT_EQ(b.GetNumCFD(), "000056");
          EXPECT_EQ(b.GetNumNCN(), "0057");
        },
        R"(TX 02 05 00 1C "#" 04 "C" 00
RX 06 00 00 00 00 00 12 "P" 00 00 00 00
TX 02 05 00 1C "#" 0B "J" 00
RX 06 00 02 00 00 00 00
TX 02 05 00 1C "#" 0E "M" 00
RX 06 00 07 00 00 00 00
TX 02 05 00 1C "#" 0D "L" 00
RX 06 "LOJA EXEMPLO)" + std::string(174, ' ') + R"(" 00 00 00 00
TX 02 05 00 1C "#" 08 "G" 00
RX 06 00 11 00 00 00 00
TX 02 05 00 1C "#5t" 00
RX 06 00 13 00 00 00 00
TX 02 05 00 1C "#8w" 00
RX 06 00 00 "V" 00 00 00 00
TX 02 05 00 1C "#9x" 00
RX 06 00 "W" 00 00 00 00
)"}},
      // The rounding flag is read once per activation.
      {fs,
       {"ArredondaGuardado",
        [](TOrviECF& e) {
          EXPECT_TRUE(Bema(e).GetArredonda());
          EXPECT_TRUE(Bema(e).GetArredonda());
        },
        R"(TX 02 05 00 1C "#" 1C "[" 00
RX 06 01 00 00 00 00
)"}},
      {fs,
       {"LeituraMemoriaFiscalImpressa",
        [](TOrviECF& e) {
          e.LeituraMemoriaFiscal(1, 10, true);
          e.LeituraMemoriaFiscal(platform::sys::EncodeDate(2026, 12, 1), kDia, false);
        },
        kMFImpressa}},
      {fs, {"TotalTroco", [](TOrviECF& e) { EXPECT_EQ(Bema(e).GetTotalTroco(), 12.5); }, TranscricaoTroco()}},
      {esc,
       {"LeitoresESC",
        [](TOrviECF& e) {
          TOrviECFBematech& b = Bema(e);
          EXPECT_EQ(b.GetCNPJ(), "12.345.678/0001-95");
          EXPECT_EQ(b.GetIE(), "123.456.789.012");
          EXPECT_EQ(b.GetIM(), "");
          EXPECT_EQ(b.GetNumCCF(), "");
          EXPECT_EQ(b.GetNumSerieMFD(), "");
          EXPECT_FALSE(b.GetParamDescontoISSQN());
          EXPECT_EQ(b.GetDataHoraSB(), 0);  // a coupon is open
        },
        kLeitoresesc}},
      // Code 39 on firmware 10001 or later goes between "*"; older firmware cannot print it.
      {fs,
       {"Code39",
        [](TOrviECF& e) { EXPECT_TRUE(e.ECF().TraduzirTagBloco("<code39>", "ABC").ends_with("\x1DkE\x05*ABC*")); },
        ""}},
      {esc, {"Code39FirmwareAntigo", [](TOrviECF& e) { EXPECT_EQ(e.ECF().TraduzirTagBloco("<code39>", "ABC"), ""); }, ""}},
      {fs,
       {"NaoFiscal",
        [](TOrviECF& e) {
          TOrviECFBematech& b = Bema(e);
          b.AbreNaoFiscal("", "", "");
          b.RegistraItemNaoFiscal("SA", 10, "");
          b.SubtotalizaNaoFiscal(0, "");
          b.EfetuaPagamentoNaoFiscal("01", 10, "", false);
          b.FechaNaoFiscal("", 0);
        },
        kNaofiscal}},
      // A thermal printer takes at most 620 characters a piece, cut after a line feed.
      {fs, {"Relatorio1000", [](TOrviECF& e) { Bema(e).LinhaRelatorioGerencial(kTexto1000, 0); }, kRelatorio}},
      // The older protocol gathers one item and sends the receipt whole.
      {esc,
       {"NaoFiscalDoisItens",
        [](TOrviECF& e) {
          TOrviECFBematech& b = Bema(e);
          b.AbreNaoFiscal("", "", "");
          b.RegistraItemNaoFiscal("01", 5, "");
          b.RegistraItemNaoFiscal("02", 6, "");
        },
        "", typeid(EOrviECFErro), "Essa versão de ECF apenas permite o registro de 1 Item não Fiscal"}},
      {esc, {"Item", [](TOrviECF& e) { e.VendeItem("789", "ARROZ", "F", 2, 1.5); }, kEscitem}},
      // End of paper with another error bit: only the paper-out path runs.
      {esc, {"FimDePapel", CancelaItem, kEscpapel, typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      // "Cupom aberto" is an error outside the status request.
      {esc,
       {"CupomAberto", CancelaItem, kEscaberto, typeid(EOrviECFSemResposta),
        erro + "Comando não executado\r\nCupom aberto\r\n"}},
      // The partial totals are read once: the rates' totals and the twelve totals share them.
      {fs,
       {"TotaisParciais",
        [](TOrviECF& e) {
          TOrviECFBematech& b = Bema(e);
          b.LerTotaisAliquota();
          const TOrviECFAliquotas& a = e.Aliquotas();
          ASSERT_EQ(a.Count(), 3);
          EXPECT_EQ(a[0]->Total, 10.0);
          EXPECT_EQ(a[1]->Total, 0.0);
          EXPECT_EQ(a[2]->Total, 2.5);
          EXPECT_EQ(b.GetTotalIsencao(), 1.5);
          EXPECT_EQ(b.GetTotalNaoTributado(), 10.0);
          EXPECT_EQ(b.GetTotalCancelamentosOPNF(), 0.75);
          EXPECT_EQ(b.GetTotalSubstituicaoTributaria(), 0.0);
        },
        kParciais}},
      // Position "1" takes the first free index from 2 (an entry marked FF is free); a
      // description already there is refused before anything is sent.
      {fs,
       {"RelatoriosGerenciais",
        [](TOrviECF& e) {
          TOrviECFBematech& b = Bema(e);
          std::string d = " FECHAMENTO ";
          b.ProgramaRelatorioGerencial(d, "1");
          const TOrviECFRelatoriosGerenciais& r = b.RelatoriosGerenciais();
          ASSERT_EQ(r.Count(), 3);
          EXPECT_EQ(r[0]->Indice + r[0]->Descricao + std::to_string(r[0]->Contador), "01RELATORIO GERAL3");
          EXPECT_EQ(r[1]->Indice + r[1]->Descricao, "02FECHAMENTO");
          EXPECT_EQ(r[2]->Indice + r[2]->Descricao + std::to_string(r[2]->Contador), "03TEF7");
          std::string repetido = "relatorio geral";
          try {
            b.ProgramaRelatorioGerencial(repetido, "");
            ADD_FAILURE() << "programmed twice";
          } catch (const EOrviECFErro& x) {
            EXPECT_STREQ(x.what(), "Relatório Gerencial (relatorio geral) já existe.");
          }
        },
        kRelatorios}},
      {esc,
       {"RelatorioSemMFD",
        [](TOrviECF& e) {
          std::string d = "FECHAMENTO";
          Bema(e).ProgramaRelatorioGerencial(d, "");
        },
        "", typeid(EOrviECFErro), "Impressoras sem MFD não suportam Programação de Relatórios Gerenciais"}},
      // Withdrawal and supply first, with their totals from the partial totals and their
      // counters from register 47; an empty record keeps its number; a new one takes the next.
      {fs,
       {"ComprovantesNaoFiscais",
        [](TOrviECF& e) {
          TOrviECFBematech& b = Bema(e);
          b.CarregaComprovantesNaoFiscais();
          std::string d = "TROCO";
          b.ProgramaComprovanteNaoFiscal(d, "", "");
          std::string lista;
          for (const auto& c : b.ComprovantesNaoFiscais())
            lista += c->Indice + " " + c->Descricao + " " + std::to_string(c->Contador) + " " +
                     std::to_string(c->Total) + "\n";
          EXPECT_EQ(lista,
                    "SA Sangria 4 50.000000\nSU Suprimento 5 100.000000\n01 CONTA DE LUZ 2 12.340000\n"
                    "03 RECEBIMENTO 1 5.000000\n05 TROCO 0 0.000000\n");
        },
        kComprovantes}},
      // The printer answers the index; the list learns the new form.
      {fs,
       {"ProgramaFormaPagamento",
        [](TOrviECF& e) {
          std::string d = "CHEQUE";
          Bema(e).ProgramaFormaPagamento(d, true, "");
          EXPECT_EQ(d, "CHEQUE");
          TOrviECFFormaPagamento* f = e.ECF().AchaFPGIndice("03");
          ASSERT_NE(f, nullptr);
          EXPECT_EQ(f->Descricao, "CHEQUE");
          EXPECT_TRUE(f->PermiteVinculado);
          EXPECT_NE(e.ECF().AchaFPGIndice("01"), nullptr);
        },
        kProgramaFpg}},
      // Serial readings: an answer of any length up to ETX, split into lines.
      {fs,
       {"LeituraXSerial",
        [](TOrviECF& e) {
          std::vector<std::string> l{"velha"};
          Bema(e).LeituraXSerial(l);
          EXPECT_EQ(l, (std::vector<std::string>{"LEITURA X", "COO: 000123"}));
        },
        kXSerial}},
      {fs,
       {"LeituraMFSerial",
        [](TOrviECF& e) {
          std::vector<std::string> l;
          Bema(e).LeituraMemoriaFiscalSerial(1, 10, l, true);
          EXPECT_EQ(l, (std::vector<std::string>{"MEMORIA FISCAL", "CRZ 0001"}));
        },
        kMFSerial}},
      // By COO with the user number of register 11; the document filter is not sent.
      {fs,
       {"LeituraMFDSerial",
        [](TOrviECF& e) {
          std::vector<std::string> l;
          Bema(e).LeituraMFDSerial(1, 20, l, TOrviECFTipoDocumentoSet{});
          EXPECT_EQ(l, (std::vector<std::string>{"COO 000001"}));
        },
        kMFDSerial}},
      {esc,
       {"AchaFPGDescricaoPrograma",
        [](TOrviECF& e) {
          TOrviECFFormaPagamento* f = Bema(e).AchaFPGDescricao("CHEQUE", true);
          ASSERT_NE(f, nullptr);
          EXPECT_EQ(f->Indice, "04");
          EXPECT_TRUE(f->PermiteVinculado);
        },
        kEscFpg}},
      {esc,
       {"IgnoraFS", [](TOrviECF& e) { EXPECT_FALSE(Bema(e).ProtocoloFS()); }, "", typeid(void), "", kAtivmudo, 1}},
      // The cheque is ready while its state's busy bit (0x20) is clear.
      {fs,
       {"ChequePronto", [](TOrviECF& e) { EXPECT_TRUE(Bema(e).GetChequePronto()); }, R"(TX 02 05 00 1C ">0" 8A 00
RX 06 1F 00 00 00 00
)"}},
      // The activation names the variant the readers and the reductions' time-outs follow.
      {fs,
       {"VarianteMFD",
        [](TOrviECF& e) {
          EXPECT_EQ(Bema(e).Variante(), "MFD");
          EXPECT_EQ(Bema(e).TimeOutDe("ReducaoZ"), 30);
        },
        ""}},
      {esc,
       {"VarianteESC",
        [](TOrviECF& e) {
          EXPECT_EQ(Bema(e).Variante(), "ESC");
          EXPECT_EQ(Bema(e).TimeOutDe("ReducaoZAjustaHora"), 40);
        },
        ""}},
  };
  return l;
}

// Commands of the FS printer recorded from the driver.
const std::string kBemaPrgAliq = R"(TX 02 09 00 1C 07 "18501" 22 01
RX 06 00 00 00 00
)";
const std::string kBemaConsumidor = R"(TX 02 8F 00 1C 00 "12345678901                  JOSE                          RUA A                                                                           " B4 13
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
)";
const std::string kBemaDescItem = R"(TX 02 10 00 1C "]D00200000150" D5 02
RX 06 00 00 00 00
TX 02 05 00 1C "#" 0C "K" 00
RX 06 00 01 00 00 00 00
TX 02 0C 00 1C "]A0011000" 0C 02
RX 06 00 00 00 00
)";
const std::string kBemaCancela = R"(TX 02 05 00 1C "#" 11 "P" 00
RX 06 " " 00 00 00 00
TX 02 04 00 1C 0E "*" 00
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
TX 02 05 00 1C "#" 11 "P" 00
RX 06 00 00 00 00 00
TX 02 05 00 1C "#A" 80 00
RX 06 02 00 00 00 00
TX 02 04 00 1C 15 "1" 00
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
)";
const std::string kBemaGaveta = R"(TX 02 05 00 1C 16 "d" 96 00
RX 06 00 00 00 00
TX 02 04 00 1C 17 "3" 00
RX 06 01 00 00 00 00
)";
const std::string kBemaXZ = R"(TX 02 04 00 1C 06 22 00
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
TX 02 10 00 1C 05 "281226231000|" 02
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
TX 02 04 00 1C 05 "!" 00
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
)";
const std::string kBemaRelatorio = R"(TX 02 04 00 1C 14 "0" 00
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
TX 02 04 00 1C 15 "1" 00
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
)";
const std::string kBemaRelatorioIndice = R"(TX 02 06 00 1C "S03" D2 00
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
)";
const std::string kBemaChaves = R"(TX 02 04 00 1C 12 "." 00
RX 06 00 00 00 00
TX 02 05 00 1C "'" 01 "D" 00
RX 06 00 00 00 00
TX 02 "Y" 00 1C ">@abc                                       PAF 1.0                                   " 86 0C
RX 06 00 00 00 00
TX 02 05 00 1C ">1" 8B 00
RX 06 00 00 00 00
)";
const std::string kBemaNaoFiscalConsumidor = R"(TX 02 8F 00 1C "M12345678901                  JOSE                          RUA A                                                                           " 01 14
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
TX 02 04 00 1C "Qm" 00
RX 06 00 00 00 00
)";
const std::string kBemaVinculado = R"(TX 02 "(" 00 1C "BDINHEIRO        00000000001000000123w" 07
RX 06 00 00 00 00
TX 02 04 00 1C 13 "/" 00
RX 06 00 00
TX 02 0D 00 1C "CLINHA 1" 0A 0A "0" 02
RX 06 00 00 00 00
)";
const std::string kBemaSubtotal = R"(TX 02 05 00 1C "#A" 80 00
RX 06 00 00 00 00 00
TX 02 04 00 1C 1D "9" 00
RX 06 00 00 00 00 01 "#E" 00 00 00 00
)";
const std::string kBemaLeiturasPorData = R"(TX 02 12 00 1C ">ED011226281226D" 03
RX 06 00 00 00 00 "COO 000001" 0D 0A 03
TX 02 11 00 1C 08 "011226281226R" D7 02
RX 06 00 00 00 00 "MEMORIA FISCAL" 0D 0A 03
)";
// ESC protocol (firmware 0312).
const std::string kBemaEscAgulhas = R"(TX 02 05 00 1B "|3" CA 00
RX 06 00 00
)";
const std::string kBemaEscConsumidor = R"(TX 02 "!" 00 1B 00 "12345678901                  " 99 04
RX 06 00 00
TX 02 04 00 1B 13 "." 00
RX 06 00 00
)";
const std::string kBemaEscNaoFiscal = R"(TX 02 "$" 00 1B 19 "0100000000001000DINHEIRO        " 88 06
RX 06 00 00
TX 02 04 00 1B 13 "." 00
RX 06 00 00
)";
const std::string kBemaEscVinculado = R"(TX 02 "(" 00 1B "BDINHEIRO        00000000000550000042" 7F 07
RX 06 00 00
TX 02 04 00 1B 13 "." 00
RX 06 00 00
)";
const std::string kBemaEscItem3Decimais = R"(TX 02 "D" 00 1B "8789          ARROZ                        FF00020000150500000000" 22 0B
RX 06 00 00
)";
// The partial totals of the ESC protocol: 219 bytes, the exemption total at 113-119.
std::string TranscricaoParciaisESC() {
  std::string rx = "RX 06";
  for (int i = 1; i <= 219; ++i) rx += i == 118 ? " 01" : i == 119 ? " \"P\"" : " 00";
  return "TX 02 03 00 1B 1B 00\n" + rx + " 00 00\n";
}

// The last Z's data of an ESC printer: ">7" in BCD after the tables it places totals in, CRO and
// CRZ from their registers.
std::string TranscricaoDadosZESC() {
  auto tx = [](const std::string& c) { return "TX " + dev::BytesToNotation(TOrviECFBematech::Quadro(c, false)) + "\n"; };
  auto rx = [](const std::string& dados) { return "RX " + dev::BytesToNotation("\x06" + dados + std::string(2, '\0')) + "\n"; };
  std::string digitos(616, '0');
  for (const auto& [de, v] : std::vector<std::pair<std::size_t, std::string>>{{2, "000000000012345678"},
                                                                              {34, "00000000000100"},
                                                                              {112, "00000000001000"},
                                                                              {568, "000123"},
                                                                              {582, "271226"},
                                                                              {588, "00000000000050"}})
    digitos.replace(de, v.size(), v);
  std::string bcd;
  for (std::size_t i = 0; i < digitos.size(); i += 2)
    bcd += static_cast<char>(((digitos[i] - '0') << 4) | (digitos[i + 1] - '0'));
  std::string aliquotas(33, '\0');
  aliquotas[1] = 0x18;
  aliquotas[5] = 0x07;
  return tx("#\x1D") + rx(std::string(2, '\0')) + tx("\x1A") + rx(aliquotas) + tx("#!") + rx(std::string(1550, '\0')) +
         tx("\x1B") + rx(std::string(219, '\0')) + tx(">7") + rx(bcd) + tx("#\n") + rx(std::string("\x00\x02", 2)) +
         tx("#\x09") + rx(std::string("\x00\x45", 2));
}

// The lines of a transcript that start at the one beginning with `inicio`.
std::string Trecho(const std::string& t, const std::string& inicio, int linhas) {
  std::size_t de = t.find(inicio), ate = de;
  for (int i = 0; i < linhas && ate != std::string::npos; ++i) ate = t.find('\n', ate) + 1;
  return t.substr(de, ate - de);
}

// Every command the FS printer takes that the rows above leave out, as today's driver sends it.
std::vector<Linha> LinhasBematechComandos() {
  const Protocolo fs{"Bematech", ProtocoloBematech, kAtivfs, TOrviECFModelo::ecfBematech};
  const std::string formas = Trecho(kCupom, "TX 02 05 00 1C \"#1p\"", 2);
  const std::string relatorios = Trecho(kRelatorios, "TX 02 05 00 1C \"#3r\"", 2);
  const TDateTime inicio = platform::sys::EncodeDate(2026, 12, 1);
  std::vector<Linha> l;
  for (Caso c : std::vector<Caso>{
           {"ProgramaAliquota", [](TOrviECF& e) { Bema(e).ProgramaAliquota(18.5, 'S', ""); }, kBemaPrgAliq + kAliq},
           {"AbreCupomComConsumidor",
            [](TOrviECF& e) {
              Bema(e).Consumidor().AtribuiConsumidor("12345678901", "JOSE", "RUA A");
              Bema(e).AbreCupom();
              EXPECT_TRUE(Bema(e).Consumidor().Enviado());
            },
            kBemaConsumidor},
           {"DescontoItem",
            [](TOrviECF& e) {
              Bema(e).DescontoAcrescimoItemAnterior(1.5, "D", "$", 2);
              Bema(e).DescontoAcrescimoItemAnterior(10, "A", "%", 0);
            },
            kBemaDescItem},
           // Nothing open before the cancel; a report left open after it is closed.
           {"CancelaCupomFechaRelatorio", [](TOrviECF& e) { Bema(e).CancelaCupom(0); }, kBemaCancela},
           {"Gaveta",
            [](TOrviECF& e) {
              Bema(e).AbreGaveta();
              EXPECT_TRUE(Bema(e).GetGavetaAberta());
            },
            kBemaGaveta},
           {"LeituraXReducaoZ",
            [](TOrviECF& e) {
              Bema(e).LeituraX();
              Bema(e).ReducaoZ(kDia);
              Bema(e).ReducaoZ(0);
            },
            kBemaXZ},
           {"RelatorioSemIndice",
            [](TOrviECF& e) {
              Bema(e).AbreRelatorioGerencial(0);
              Bema(e).FechaRelatorio();
            },
            kBemaRelatorio},
           {"RelatorioPorIndice", [](TOrviECF& e) { Bema(e).AbreRelatorioGerencial(3); }, relatorios + kBemaRelatorioIndice},
           // The totals and counters come with the tables themselves.
           {"LerTotaisTabelas",
            [](TOrviECF& e) {
              Bema(e).LerTotaisRelatoriosGerenciais();
              ASSERT_EQ(Bema(e).RelatoriosGerenciais().Count(), 2);
              EXPECT_EQ(Bema(e).RelatoriosGerenciais()[1]->Contador, 7);
              Bema(e).LerTotaisFormaPagamento();
              EXPECT_NE(Bema(e).AchaFPGIndice("01"), nullptr);
            },
            relatorios + formas},
           {"RelatorioNaoCadastrado", [](TOrviECF& e) { Bema(e).AbreRelatorioGerencial(2); }, relatorios,
            typeid(EOrviECFErro), "Relatório Gerencial: 02 não foi cadastrado."},
           {"Chaves",
            [](TOrviECF& e) {
              Bema(e).MudaHorarioVerao();
              Bema(e).MudaArredondamento(true);
              Bema(e).IdentificaPAF("PAF 1.0", "abc");
              Bema(e).CancelaImpressaoCheque();
            },
            kBemaChaves},
           // Summer time by its wanted state: register 17's bit says it is on, so only leaving toggles.
           {"HorarioVeraoPara",
            [](TOrviECF& e) {
              Bema(e).MudaHorarioVerao(true);
              Bema(e).MudaHorarioVerao(false);
            },
            R"(TX 02 05 00 1C "#" 11 "P" 00
RX 06 04 00 00 00 00
TX 02 05 00 1C "#" 11 "P" 00
RX 06 04 00 00 00 00
TX 02 04 00 1C 12 "." 00
RX 06 00 00 00 00
)"},
           {"ImpactoAgulhasFS", [](TOrviECF& e) { Bema(e).ImpactoAgulhas(2); }, "", typeid(EOrviECFErro),
            "Comando para aumentar o impacto das agulhas não disponível neste modelo de ECF."},
           {"NaoFiscalComConsumidor",
            [](TOrviECF& e) {
              Bema(e).AbreNaoFiscal("12345678901", "JOSE", "RUA A");
              Bema(e).CancelaNaoFiscal();
            },
            kBemaNaoFiscalConsumidor},
           {"Vinculado",
            [](TOrviECF& e) {
              Bema(e).AbreCupomVinculado("123", "01", "", 10);
              Bema(e).LinhaCupomVinculado("LINHA 1\n");
            },
            formas + kBemaVinculado},
           {"VinculadoSemForma", [](TOrviECF& e) { Bema(e).AbreCupomVinculado("123", "07", "", 10); }, formas,
            typeid(EOrviECFErro), "Forma de Pagamento: 07 não foi cadastrada."},
           {"Subtotal", [](TOrviECF& e) { EXPECT_EQ(Bema(e).GetSubtotal(), 123.45); }, kBemaSubtotal},
           // A number the field cannot hold is refused before anything is sent: a negative
           // item or amount went out as its positive.
           {"ItemNegativo", [](TOrviECF& e) { Bema(e).CancelaItemVendido(-1); }, "", typeid(EOrviECFCMDInvalido),
            "Valor negativo em item"},
           {"PagamentoNegativo", [](TOrviECF& e) { Bema(e).EfetuaPagamento("01", -5, "", false, 0); }, "",
            typeid(EOrviECFCMDInvalido), "Valor negativo em valor"},
           {"ItemDeCincoDigitos", [](TOrviECF& e) { Bema(e).CancelaItemVendido(10000); }, "",
            typeid(EOrviECFCMDInvalido), "Valor de item não cabe em 4 dígitos: 10000"},
           {"LeiturasPorData",
            [inicio](TOrviECF& e) {
              std::vector<std::string> l;
              Bema(e).LeituraMFDSerial(inicio, kDia, l, TOrviECFTipoDocumentoSet{});
              EXPECT_EQ(l, (std::vector<std::string>{"COO 000001"}));
              Bema(e).LeituraMemoriaFiscalSerial(inicio, kDia, l, false);
              EXPECT_EQ(l, (std::vector<std::string>{"MEMORIA FISCAL"}));
            },
            kBemaLeiturasPorData},
       })
    l.push_back({fs, c});
  const Protocolo esc{"BematechESC", ProtocoloBematech, kAtivesc, TOrviECFModelo::ecfBematech};
  const std::string formasESC = Trecho(kEscFpg, "TX 02 05 00 1B \"# ^\"", 2);
  for (Caso c : std::vector<Caso>{
           {"ImpactoAgulhasAteTres", [](TOrviECF& e) { Bema(e).ImpactoAgulhas(5); }, kBemaEscAgulhas},
           // The older protocol takes the consumer's document only.
           {"AbreCupomComConsumidor",
            [](TOrviECF& e) {
              Bema(e).Consumidor().AtribuiConsumidor("12345678901", "JOSE", "RUA A");
              Bema(e).AbreCupom();
            },
            kBemaEscConsumidor},
           {"TotaisParciais", [](TOrviECF& e) { EXPECT_EQ(Bema(e).GetTotalIsencao(), 1.5); }, TranscricaoParciaisESC()},
           {"NaoFiscalCompleto", [](TOrviECF& e) { Bema(e).NaoFiscalCompleto("01", 10, "01", "", 0); },
            formasESC + kBemaEscNaoFiscal},
           {"VinculadoComCOO", [](TOrviECF& e) { Bema(e).AbreCupomVinculado("42", "01", "", 5.5); },
            formasESC + kBemaEscVinculado},
           {"DadosUltimaZ",
            [](TOrviECF& e) {
              Bema(e).GetDadosUltimaReducaoZ();
              TOrviECFDadosRZ& z = e.ECF().DadosReducaoZClass();
              EXPECT_EQ(z.ValorGrandeTotal, 123456.78);
              EXPECT_EQ(z.DescontoICMS, 1.0);
              EXPECT_EQ(z.AcrescimoICMS, 0.5);
              EXPECT_EQ(z.COO, 123);
              EXPECT_EQ(z.CRO, 2);
              EXPECT_EQ(z.CRZ, 45);
              EXPECT_EQ(z.DataDoMovimento(), platform::sys::EncodeDate(2026, 12, 27));
              ASSERT_EQ(z.TodasAliquotas().Count(), 3);
              EXPECT_EQ(z.TodasAliquotas()[0]->Total, 10.0);
              EXPECT_EQ(z.TodasAliquotas()[1]->Total, 0.0);
            },
            TranscricaoDadosZESC()},
           {"ItemTresDecimais",
            [](TOrviECF& e) { Bema(e).VendeItem("789", "ARROZ", "FF", 2, 1.505, 0, "", "$", "D", 0); },
            kBemaEscItem3Decimais},
       })
    l.push_back({esc, c});
  return l;
}

// Daruma: an MFD printer (MACH1) here; the older command sets are found by 1B C3.
const std::string kDarumaAtiv = R"(TX 1B EF 0D
RX ":0000002" 0D
TX 1D FF 0D
RX ":0000040" 0D
TX 1C "R" C8 "082" BC
RX ":" C8 "082010063" 0D
TX 1C "R" C8 "083" BD
RX ":" C8 "08301.00.05" 0D
TX 1C "R" C8 "139" BD
RX ":" C8 "13932" 0D
TX 1D 08 0D
RX ":" 0D
TX 1C "R" C8 "056" B5
RX ":" C8 "0560" 0D
TX 1D 06 1B
RX ":0000000" 0D
)";
const std::string kDarumaAtiv315 = R"(TX 1B EF 0D
RX ":0000002" 0D
TX 1D FF 0D
RX ":0000040" 0D
TX 1C "R" C8 "082" BC 1B C3 0D
RX ":10033" 0D
TX 1B EF 0D
RX ":0000002" 0D
TX 1D FF 0D
RX ":0000040" 0D
)";
const std::string kDarumaRetenta = R"(TX 1C "F" D5 "A" D2 1C 00
RX ":3500000" 0D
TX 1C "F" D5 "A" D2 1C 00
RX ":3500000" 0D
TX 1C "F" D5 "A" D2 1C 00
RX ":3500000" 0D
TX 1C "F" D5 "A" D2 1C 00
RX ":3500000" 0D
TX 1C "F" D5 "A" D2 1C 00
RX ":3500000" 0D
TX 1C "F" D5 "A" D2 1C 00
RX ":3500000" 0D
TX 1C "F" D5 "A" D2 1C 00
RX ":3500000" 0D
TX 1C "F" D5 "A" D2 1C 00
RX ":3500000" 0D
TX 1C "F" D5 "A" D2 1C 00
RX ":3500000" 0D
TX 1C "F" D5 "A" D2 1C 00
RX ":3500000" 0D
)";
const std::string kDarumaPapel = R"(TX 1C "F" D5 "A" D2 1C 00
RX ":0007200" 0D
)";
const std::string kDarumaEstendido = R"(TX 1C "F" D5 "A" D2 1C 00
RX ":1601400" 0D
)";
const std::string kDarumaAviso = R"(TX 1C "F" D5 "A" D2 1C 00
RX ":0000001" 0D
)";
const std::string kDarumaPagamento = R"(TX 1C "R" C8 "056" B5
RX ":" C8 "0561" 0D
TX 1C "R" C8 "057" B4
RX ":" C8 "0572" 0D
)";
const std::string kDarumaCupom = R"(TX 1C "F" C8 FF FF FF "m"
RX ":0000000 000123000045" 0D
TX 1D 06 1B
RX ":0000000" 0D
TX 1C "R" C8 "125" B0
RX ":" C8 "1250180000700                                                                      " 0D
TX 1C "F" CF "1700025000000049900000000000018789           UN TARROZ TIPO 1" FF "H"
RX ":0000000 00100000001248" 0D
TX 1C "F" CE "1000000000100" A4
RX ":0000000 000000001148" 0D
TX 1C "R" C8 "126" B3
RX ":" C8 "126DINHEIRO       CARTAO                                                                                                                                                                                                                                                                                       " 0D
TX 1C "R" C8 "127" B2
RX ":" C8 "127" 0D
TX 1C "F" D1 "01000000002000" FF "w"
RX ":0000000 -000000000852" 0D
TX 1C "F" D2 "0Volte sempre" 0D 0A FF "8"
RX ":0000000 000123000000001148" 0D
TX 1D 06 1B
RX ":0000000" 0D
)";
const std::string kDarumaItem345 = R"(TX 1B E7 0D
RX ":0A1800a0500" 0D
TX 1B E1 "F 789          00000000000004990001,25UNARROZ" FF 0D
RX ":0000" 0D
)";
const std::string kDarumaAtiv345 = R"(TX 1B EF 0D
RX ":0000002" 0D
TX 1D FF 0D
RX ":0000040" 0D
TX 1C "R" C8 "082" BC 1B C3 0D
RX ":10043" 0D
TX 1B EF 0D
RX ":0000002" 0D
TX 1D FF 0D
RX ":0000040" 0D
)";
const std::string kDarumaAliq = R"(TX 1C "R" C8 "125" B0
RX ":" C8 "125018001050000700                                                                 " 0D
)";
const std::string kDarumaRelatorio = R"(TX 1C "R" C8 "056" B5
RX ":" C8 "0564" 0D
TX 1C "F" E7 "L00xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L01xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L02xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L03xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L04xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L05xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L06xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L07xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L08xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L09xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L10xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L11xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L12xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L13xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L14xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A FF 00
RX ":0000000" 0D
TX 1C "F" E7 "L15xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L16xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L17xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L18xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L19xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L20xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L21xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L22xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "L23xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" 0A "FIMyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy" FF ";"
RX ":0000000" 0D
)";
const std::string kDarumaZ078 = R"(TX 1C "F" EA "281226231000" BD
RX ":1607800" 0D
TX 1D 06 1B
RX ":0000000" 0D
TX 1C "R" C8 "046" B4
RX ":" C8 "0461" 0D
TX 1D 06 1B
RX ":0000000" 0D
TX 1C "R" C8 "050" B3
RX ":" C8 "050000123" 0D
TX 1C "R" C8 "026" B2
RX ":" C8 "026000123" 0D
TX 1C "F" D3 89
RX ":0000000 000123000045000000000000" 0D
TX 1D 06 1B
RX ":0000000" 0D
TX 1C "R" C8 "056" B5
RX ":" C8 "0560" 0D
TX 1C "F" EA "281226231000" BD
RX ":1607800" 0D
TX 1D 06 1B
RX ":0000000" 0D
)";
const std::string kDarumaReativ = R"(TX 1B EF 0D
RX ":0000002" 0D
TX 1D FF 0D
RX ":0000040" 0D
TX 1C "R" C8 "082" BC
RX ":" C8 "082010063" 0D
TX 1C "R" C8 "083" BD
RX ":" C8 "08301.00.05" 0D
TX 1C "R" C8 "139" BD
RX ":" C8 "13932" 0D
TX 1D 08 0D
RX ":" 0D
)";
const std::string kDarumaNaoFiscal = R"(TX 1C "F" DB FF FF FF "~"
RX ":0000000" 0D
TX 1C "F" DC "0100000001000000000000000" B6
RX ":0000000" 0D
TX 1C "F" DF "1000000000000" B4
RX ":0000000" 0D
TX 1C "F" E1 "01000000001000" FF "D"
RX ":0000000" 0D
TX 1C "F" E2 "Obrigado" 0D 0A "Volte" FF "?"
RX ":0000000" 0D
TX 1C "F" E3 "00000005000TROCO" FF "6"
RX ":0000000" 0D
)";
const std::string kDarumaLeitores = R"(TX 1C "R" C8 "001" B7
RX ":" C8 "001000001234567" 0D
TX 1C "R" C8 "070" B1
RX ":" C8 "07001012000" 0D
TX 1C "R" C8 "024" B0
RX ":" C8 "0240045" 0D
TX 1C "R" C8 "078" B9
RX ":" C8 "078DR0911BR000000012345" 0D
TX 1C "R" C8 "066" B6
RX ":" C8 "06628122026231000" 0D
)";
const std::string kDarumaDadosZ = R"(TX 1C "R" C8 "125" B0
RX ":" C8 "1250180000700                                                                      " 0D
TX 1C "R" C8 "126" B3
RX ":" C8 "126" 0D
TX 1C "R" C8 "127" B2
RX ":" C8 "127" 0D
TX 1C "R" C8 "128" BD
RX ":" C8 "128" 0D
TX 1C "R" C8 "044" B6
RX ":" C8 "044" 0D
TX 1C "R" C8 "154" B6
RX ":" C8 "15427122026235900" 0D
TX 1C "R" C8 "140" B3
RX ":" C8 "140271220260000000000012345670000000000010000000000000000015000000000000000000000000000000000000000000000000000000000000000000000000000000000200000000000000700000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000100000000000000500000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000020046000000013000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000" 0D
)";

TOrviECFDaruma& Dar(TOrviECF& e) { return dynamic_cast<TOrviECFDaruma&>(e.ECF()); }
void ComandoFS(TOrviECF& e) { Dar(e).EnviaComando("\x1C" "F\xD5" "A\xD2"); }

// Serial readings, identification and cheque of an MFD printer.
const std::string kDarumaXSerial = R"(TX 1C "F" EB "1" 80
RX ":0000000LEITURA X" 0D 0A 1B "W1COO: 000123" 1B "W0" 0D 0A FF 0D
)";
const std::string kDarumaMFDSerial = R"(TX 1C "R" C9 "024000001000020120010000000000100001111111111111" 80
RX ":CUPOM FISCAL" 0D 0A 00 "SANGRIA" 0D 0A FF 0D
)";
const std::string kDarumaMFSerial = R"(TX 1C "F" E9 "0000001000010" 83
RX ":0000000MEMORIA FISCAL" 0D 0A FF 0D
)";
const std::string kDarumaPAF = R"(TX 1C "C" D6 "0123456789ABCDEF0123456789ABCDEF          MVNFCE 4.0                                " 96
RX ":0000000" 0D
)";
// Printed readings wait for the printer through the status command.
const std::string kDarumaMFImpressa = R"(TX 1C "F" E9 "2000001000010" 81
RX ":0000000" 0D
TX 1D 06 1B
RX ":0000000" 0D
TX 1C "F" E9 "3011226281226" 8B
RX ":0000000" 0D
TX 1D 06 1B
RX ":0000000" 0D
)";
// The cheque's fields, sent before the printer asks for the cheque.
const std::string kDarumaChequeCampos = R"(TX 1B BE "20" 0D
RX ":0000000" 0D
TX 1B "b001" 0D
RX ":0000000" 0D
TX 1B "cCAMPINAS" FF 0D
RX ":0000000" 0D
TX 1B "d28122026" 0D
RX ":0000000" 0D
TX 1B "fJOSE DA SILVA" FF 0D
RX ":0000000" 0D
)";
// The whole cheque: fields, the amount once positioned, then the endorsement.
const std::string kDarumaChequeImpresso = kDarumaChequeCampos + R"(TX 1B "v000000012345" 0D
RX ":0000000" 0D
TX 1D 06 1B
RX ":0000000" 0D
TX 1B "tREF. NF 1" FF 0D
RX ":0000000" 0D
TX 1D 06 1B
RX ":0000000" 0D
)";
const std::string kDarumaCheque = kDarumaChequeCampos + R"(TX 1B "mE" 0D
RX ":0000000" 0D
TX 1D 06 1B
RX ":0000000" 0D
)";

// The FS-345 set: counters and totals from one 1B F4 answer, the rest from their queries.
const std::string kDaruma244 = R"(TX 1B F4 0D
RX ":" 1B F4 "000101000000000007000000000000000000030045000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000012500000000000000" 0D
TX 1B EC 0D
RX ":V12345678" 0D
TX 1B E5 0D
RX ":XXXX11" 0D
TX 1B E5 0D
RX ":XXXX11" 0D
TX 1B E6 0D
RX ":281226231000" 0D
)";

// FS-345: a payment form that allows linking brings its linked receipt, which the linked
// coupon then finds by the form's description.
const std::string kDarumaVinculado345 = R"(TX 1B EE 0D
RX ":                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    XDINHEIRO                           XPAGAMENTO TIPO C                                                                                                                                                                                                                                           " 0D
TX 1B DA "PGVBCARTAO           " 0D
RX ":0000" 0D
TX 1B E2 "VCARTAO               " 0D
RX ":0000" 0D
TX 1B EE 0D
RX ":                                                                                                                                                                                                                                                                                                                                                                                    CARTAO                                                                                                                                                                                                                                                                                                                                          XDINHEIRO         VCARTAO                                                                                                                                                                                                                                                                       " 0D
TX 1B DB "AB000123000000001000" 0D
RX ":0000" 0D
TX 1D FF 0D
RX ":00000000" 0D
)";

// MFD: the totals of forms and receipts one register read each; summer time by FS C.
const std::string kDarumaTotaisFPG = R"(TX 1C "R" C8 "126" B3
RX ":" C8 "126DINHEIRO                                                                                                                                                                                                                                                                                                    " 0D
TX 1C "R" C8 "127" B2
RX ":" C8 "127CONTA                                                                                                                                                                                                                                                                                                       " 0D
TX 1C "R" C9 "00901" BF
RX ":" C9 "0090000000001234" 0D
TX 1C "R" C9 "01001" B7
RX ":" C9 "0100000000000500" 0D
TX 1C "R" C9 "01101" B6
RX ":" C9 "0110003" 0D
TX 1C "R" C9 "00901" BF
RX ":" C9 "0090000000001234" 0D
TX 1C "R" C9 "01001" B7
RX ":" C9 "0100000000000500" 0D
TX 1C "R" C9 "01101" B6
RX ":" C9 "0110003" 0D
TX 1C "C" C8 "1" A6
RX ":0000000" 0D
)";

// MFD device commands: a full cut after FS-700L ends with 01.
const std::string kDarumaComandos = R"(TX 1C "R" C8 "113" B5
RX ":" C8 "1131" 0D
TX 1C "N" CA 01 99
RX ":0000000" 0D
TX 1C "C" D1 "JOSE                " 9D
RX ":0000000" 0D
TX 1C "F" D8 82
RX ":0000000" 0D
)";

std::vector<Linha> LinhasDaruma() {
  const Protocolo mfd{"Daruma", ProtocoloDaruma, kDarumaAtiv, TOrviECFModelo::ecfDaruma};
  const std::string erro = "Erro retornado pela Impressora: Daruma\r\n\r\n";
  return {
      // Serial readings: the answer's own fields, the end mark and the print-control
      // sequences are not part of the lines.
      {mfd,
       {"LeituraXSerial",
        [](TOrviECF& e) {
          std::vector<std::string> l{"velha"};
          Dar(e).LeituraXSerial(l);
          EXPECT_EQ(l, (std::vector<std::string>{"LEITURA X", "COO: 000123"}));
        },
        kDarumaXSerial}},
      {mfd,
       {"LeituraMFDSerialFiltrada",
        [](TOrviECF& e) {
          std::vector<std::string> l;
          using D = TOrviECFTipoDocumento;
          Dar(e).LeituraMFDSerial(1, 20, l, TOrviECFTipoDocumentoSet{D::docCF, D::docSangria});
          EXPECT_EQ(l, (std::vector<std::string>{"CUPOM FISCAL", "SANGRIA"}));
        },
        kDarumaMFDSerial}},
      {mfd,
       {"LeituraMFSerial",
        [](TOrviECF& e) {
          std::vector<std::string> l;
          Dar(e).LeituraMemoriaFiscalSerial(1, 10, l, true);
          EXPECT_EQ(l, (std::vector<std::string>{"MEMORIA FISCAL"}));
        },
        kDarumaMFSerial}},
      {mfd,
       {"LeituraMFImpressa",
        [](TOrviECF& e) {
          e.LeituraMemoriaFiscal(1, 10, true);
          e.LeituraMemoriaFiscal(platform::sys::EncodeDate(2026, 12, 1), kDia, false);
        },
        kDarumaMFImpressa}},
      {mfd,
       {"ChequeImpresso",
        [](TOrviECF& e) {
          std::string estados;
          e.ECF().OnChequeEstado = [&estados](TOrviECFCHQEstado s, bool&) {
            estados += std::to_string(static_cast<int>(s));
          };
          Dar(e).ImprimeCheque("1", 123.45, " JOSE DA SILVA ", " CAMPINAS ", kDia, "REF. NF 1");
          EXPECT_EQ(estados, "01234");
        },
        kDarumaChequeImpresso}},
      // Refused at "position the cheque": the printer lets the cheque go and nothing is printed.
      {mfd,
       {"ChequeDesistido",
        [](TOrviECF& e) {
          std::string estados;
          e.ECF().OnChequeEstado = [&estados](TOrviECFCHQEstado s, bool& continuar) {
            estados += std::to_string(static_cast<int>(s));
            continuar = s != TOrviECFCHQEstado::chqPosicione;
          };
          Dar(e).ImprimeCheque("1", 123.45, " JOSE DA SILVA ", " CAMPINAS ", kDia, "REF. NF 1");
          EXPECT_EQ(estados, "01");
        },
        kDarumaCheque}},
      {mfd,
       {"Detecta",
        [](TOrviECF& e) {
          EXPECT_EQ(Dar(e).ModeloDaruma(), TOrviModelosDaruma::fsMACH1);
          EXPECT_TRUE(e.ECF().MFD());
          EXPECT_EQ(e.ECF().GetNumVersao(), "01.00.05");
          EXPECT_EQ(e.ECF().DecimaisQtd(), 3);
          EXPECT_EQ(e.ECF().DecimaisPreco(), 2);
          // The printer's decimals stand.
          e.ECF().SetDecimaisPreco(3);
          EXPECT_EQ(e.ECF().DecimaisPreco(), 2);
          e.ECF().SetDecimaisQtd(1);
          EXPECT_EQ(e.ECF().DecimaisQtd(), 3);
        },
        ""}},
      {mfd,
       {"FS315",
        [](TOrviECF& e) {
          EXPECT_EQ(Dar(e).ModeloDaruma(), TOrviModelosDaruma::fs315);
          EXPECT_EQ(e.ECF().GetNumVersao(), "315");
          EXPECT_TRUE(Dar(e).ConjuntoFS345());
          EXPECT_FALSE(e.ECF().MFD());
        },
        "", typeid(void), "", kDarumaAtiv315}},
      // Ten tries of a retryable code, each logged, and then the printer's error stands.
      {mfd,
       {"DezTentativas",
        [](TOrviECF& e) {
          const std::string log = Temporario() + "daruma_tentativas.log";
          std::remove(log.c_str());
          e.ECF().ArqLOG = log;
          try {
            ComandoFS(e);
          } catch (...) {
            std::ifstream f(log, std::ios::binary);
            const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            int falhas = 0, novamente = 0;
            for (std::size_t p = 0; (p = texto.find("Falha no Envio do CMD. Tentativa: ", p)) != std::string::npos; ++p)
              ++falhas;
            for (std::size_t p = 0; (p = texto.find("        Tentando novamente", p)) != std::string::npos; ++p)
              ++novamente;
            EXPECT_EQ(falhas, 10);
            EXPECT_EQ(novamente, 10);
            EXPECT_NE(texto.find("Tentativa: 10 - Erro: 35 - Estendido: 0 -> Erro não documentado Cod.Aviso: 0"),
                      std::string::npos);
            throw;
          }
        },
        kDarumaRetenta, typeid(EOrviECFSemResposta), erro + "Erro retornado pelo ECF: 35"}},
      {mfd, {"FimDePapelEstendido", ComandoFS, kDarumaPapel, typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      {mfd,
       {"ErroEstendido", ComandoFS, kDarumaEstendido, typeid(EOrviECFSemResposta),
        erro + "Erro de sintaxe no comando\r\nErro estendido (014 -> Comando não suportado)"}},
      {mfd, {"AvisoDePapel", ComandoFS, kDarumaAviso}},
      {mfd,
       {"Registro579", [](TOrviECF& e) { e.ECF().RetornaInfoECF("579"); }, "", typeid(EOrviECFErro),
        "Não existe nenhum Informação com o Registrador: 579(579)"}},
      {mfd,
       {"Cupom",
        [](TOrviECF& e) {
          e.AbreCupom();
          Venda(e);
          EXPECT_EQ(Dar(e).NumUltimoItem(), 1);
          e.SubtotalizaCupom(-1);
          EXPECT_EQ(Dar(e).TotalAPagar(), 11.48);
          e.EfetuaPagamento("01", 20);
          EXPECT_EQ(Dar(e).TotalAPagar(), -8.52);
          e.FechaCupom("Volte sempre");
        },
        kDarumaCupom}},
      {mfd,
       {"LeitoresFS345",
        [](TOrviECF& e) {
          TOrviECFDaruma& d = Dar(e);
          EXPECT_EQ(d.GetNumCRO() + "|" + d.GetNumCRZ() + "|" + d.GetNumGNF() + "|" + d.GetNumCOOInicial(),
                    "0003|0045|000007|000101");
          EXPECT_EQ(d.GetTotalTroco(), 12.5);
          EXPECT_EQ(d.GetNumSerie(), "12345678");
          EXPECT_TRUE(d.GetArredonda());
          EXPECT_TRUE(d.GetArredonda());  // read once
          EXPECT_TRUE(d.GetHorarioVerao());
          EXPECT_EQ(d.GetDataHora(), kDia);
          EXPECT_EQ(d.GetTotalPago(), 0.0);  // no subtotal yet
        },
        kDaruma244, typeid(void), "", kDarumaAtiv345}},
      {mfd,
       {"VinculadoFS345",
        [](TOrviECF& e) {
          TOrviECFDaruma& d = Dar(e);
          std::string desc = "CARTAO";
          d.ProgramaFormaPagamento(desc, true, "");
          ASSERT_NE(d.AchaCNFVincDescricao("cartao"), nullptr);
          EXPECT_EQ(d.AchaCNFVincDescricao("cartao")->Indice, "A");
          EXPECT_EQ(d.AchaFPGIndice("C"), nullptr);  // "PAGAMENTO TIPO C" is an empty slot
          d.AbreCupomVinculado("123", "B", "", 10);
          try {
            d.AbreCupomVinculado("123", "B", "Z", 10);
            ADD_FAILURE() << "unknown linked receipt";
          } catch (const EOrviECFErro& x) {
            EXPECT_STREQ(x.what(), "Comprovante NÃO Fiscal Vinculado: Z não cadastrado.");
          }
          try {
            d.AbreCupomVinculado("123", "Q", "", 10);
            ADD_FAILURE() << "unknown payment form";
          } catch (const EOrviECFErro& x) {
            EXPECT_STREQ(x.what(), "Forma de Pagamento: Q não foi cadastrada.");
          }
        },
        kDarumaVinculado345, typeid(void), "", kDarumaAtiv345}},
      {mfd,
       {"TotaisDasFormas",
        [](TOrviECF& e) {
          TOrviECFDaruma& d = Dar(e);
          d.LerTotaisFormaPagamento();
          ASSERT_EQ(d.FormasPagamento().Count(), 1);
          EXPECT_EQ(d.FormasPagamento()[0]->Total, 12.34);
          ASSERT_EQ(d.ComprovantesNaoFiscais().Count(), 1);
          EXPECT_EQ(d.ComprovantesNaoFiscais()[0]->Total, 5.0);
          EXPECT_EQ(d.ComprovantesNaoFiscais()[0]->Contador, 3);
          EXPECT_EQ(d.GetTotalNaoFiscal(), 5.0);
          d.MudaHorarioVerao(true);
        },
        kDarumaTotaisFPG}},
      {mfd,
       {"ComandosDoDispositivo",
        [](TOrviECF& e) {
          TOrviECFDaruma& d = Dar(e);
          d.CortaPapel(false);
          d.IdentificaOperador("JOSE");
          d.SegundaViaVinculado();
          std::string resposta;
          try {
            d.DecodificaTexto('V', "ABC", resposta);
            ADD_FAILURE() << "MACH1 decoded";
          } catch (const EOrviECFErro& x) {
            EXPECT_STREQ(x.what(), "Versão do Firmeware da Impressora não suporta este comando ! ");
          }
        },
        kDarumaComandos}},
      {mfd,
       {"ItemFS345", [](TOrviECF& e) { e.VendeItem("789", "ARROZ", "F", 1.25, 4.99); }, kDarumaItem345, typeid(void), "",
        kDarumaAtiv345}},
      {mfd,
       {"TresAliquotas",
        [](TOrviECF& e) {
          e.CarregaAliquotas();
          const TOrviECFAliquotas& a = e.Aliquotas();
          ASSERT_EQ(a.Count(), 3);
          const char* indices[] = {"01", "02", "03"};
          const double taxas[] = {18.0, 5.0, 7.0};
          const char tipos[] = {'T', 'S', 'T'};
          for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(a[i]->Indice, indices[i]);
            EXPECT_EQ(a[i]->Aliquota, taxas[i]);
            EXPECT_EQ(a[i]->Tipo(), tipos[i]);
          }
        },
        kDarumaAliq}},
      // 620 characters at most a block, cut after the last line feed that fits.
      {mfd, {"Relatorio1000", [](TOrviECF& e) { Dar(e).LinhaRelatorioGerencial(kTexto1000, 0); }, kDarumaRelatorio}},
      // Error 078 (coupon open): the coupon is cancelled and the Z tried once more; a second 078 stands.
      {mfd,
       {"ReducaoZ078", [](TOrviECF& e) { Dar(e).ReducaoZ(kDia); }, kDarumaZ078, typeid(EOrviECFSemResposta),
        erro + "Erro de sintaxe no comando\r\nErro estendido (078 -> CF aberto)"}},
      {mfd,
       {"NaoFiscalESangria",
        [](TOrviECF& e) {
          TOrviECFDaruma& d = Dar(e);
          d.AbreNaoFiscal("", "", "");
          d.RegistraItemNaoFiscal("01", 10, "");
          d.SubtotalizaNaoFiscal(0, "");
          d.EfetuaPagamentoNaoFiscal("01", 10, "", false);
          d.FechaNaoFiscal("Obrigado\nVolte", 0);
          d.Sangria(50, "TROCO", "", "", 0);
        },
        kDarumaNaoFiscal}},
      {mfd,
       {"BitmapForaDaFaixa", [](TOrviECF& e) { Dar(e).FechaNaoFiscal("Obrigado", 7); }, "", typeid(EOrviECFErro),
        "Indice do bitmap deve ser um valor entre 1 e 5, ou 0 para nenhum."}},
      // MFD readers are register reads; a movement date of 01/01/2000 means none.
      {mfd,
       {"Leitores",
        [](TOrviECF& e) {
          TOrviECFClass& d = e.ECF();
          EXPECT_EQ(d.GetGrandeTotal(), 12345.67);
          EXPECT_EQ(d.GetDataMovimento(), 0);
          EXPECT_EQ(d.GetNumCRZ(), "0045");
          EXPECT_EQ(d.GetNumSerie(), "DR0911BR000000012345");
          EXPECT_EQ(d.GetDataHora(), platform::sys::EncodeDateTime(2026, 12, 28, 23, 10, 0));
        },
        kDarumaLeitores}},
      // The last Z data of an MFD printer are register 140.
      {mfd,
       {"DadosUltimaZ",
        [](TOrviECF& e) {
          const std::string ini = e.ECF().GetDadosUltimaReducaoZ();
          TOrviECFDadosRZ& z = e.ECF().DadosReducaoZClass();
          EXPECT_EQ(z.DataDoMovimento(), platform::sys::EncodeDate(2026, 12, 27));
          EXPECT_EQ(z.ValorGrandeTotal, 12345.67);
          EXPECT_EQ(z.ValorVendaBruta, 2345.67);
          EXPECT_EQ(z.DescontoICMS, 1.5);
          EXPECT_EQ(z.SubstituicaoTributariaICMS, 1.5);
          EXPECT_EQ(z.CRO, 2);
          EXPECT_EQ(z.CRZ, 46);
          EXPECT_EQ(z.COO, 130);
          ASSERT_EQ(z.TodasAliquotas().Count(), 2);
          EXPECT_EQ(z.TodasAliquotas()[0]->Total, 20.0);
          EXPECT_EQ(z.TodasAliquotas()[1]->Total, 7.0);
          EXPECT_NE(ini.find("[ECF]"), std::string::npos);
        },
        kDarumaDadosZ}},
      {mfd, {"EmPagamento", [](TOrviECF& e) { EXPECT_EQ(e.Estado(), TOrviECFEstado::estPagamento); }, kDarumaPagamento}},
  };
}

// FS-2000: found by 1B C3 after the model query goes unanswered; its state is 1B EB, then 1D 05.
const std::string kDarumaAtiv2000 = kDarumaAtiv315.substr(0, kDarumaAtiv315.find("RX \":10033\"")) + R"(RX ":10004" 0D
TX 1B EB 0D
RX ":000000" 0D
TX 1D 05 0D
RX ":0000" 0D
)";

// How an answer's error fields read, command by command set: the code, the extended code
// and the warning of an FS command, ":E" of any answer, the code at 3-4 on the FS-2000.
std::vector<Linha> LinhasDarumaRespostas() {
  const Protocolo mfd{"Daruma", ProtocoloDaruma, kDarumaAtiv, TOrviECFModelo::ecfDaruma};
  const std::string erro = "Erro retornado pela Impressora: Daruma\r\n\r\n";
  const std::string fs = "TX 1C \"F\" D5 \"A\" D2 1C 00\nRX ";
  const std::string esc = "TX 1B E6 0D\nRX ";
  auto comandoESC = [](TOrviECF& e) { Dar(e).EnviaComando("\x1B\xE6"); };
  // Low paper is a notice, never an error.
  auto avisado = [](std::function<void(TOrviECF&)> acao, int avisos) {
    return [acao, avisos](TOrviECF& e) {
      int n = 0;
      e.ECF().OnMsgPoucoPapel = [&n] { ++n; };
      acao(e);
      EXPECT_EQ(n, avisos);
    };
  };
  struct Resposta {
    const char* nome;
    std::function<void(TOrviECF&)> acao;
    std::string transcricao;
    std::type_index erro = typeid(void);
    std::string mensagem{};
    std::string ativacao{};
    int timeOut = 0;
  };
  const Resposta respostas[] = {
      {"CodigoDoFS", ComandoFS, fs + R"(":1600000" 0D)", typeid(EOrviECFSemResposta), erro + "Erro de sintaxe no comando"},
      {"FimDePapel50", ComandoFS, fs + R"(":5000000" 0D)", typeid(EOrviECFSemPapel), "FIM DE PAPEL"},
      {"PoucoPapel21", avisado(ComandoFS, 1), fs + R"(":2100000" 0D)"},
      {"PoucoPapelNoAviso", avisado(ComandoFS, 1), fs + R"(":0000001" 0D)"},
      {"SemAviso", avisado(ComandoFS, 0), fs + R"(":0000000" 0D)"},
      {"CodigoForaDaTabela", ComandoFS, fs + R"(":0700000" 0D)", typeid(EOrviECFSemResposta),
       erro + "Erro retornado pelo ECF: 07"},
      {"EstendidoForaDaTabela", ComandoFS, fs + R"(":1618000" 0D)", typeid(EOrviECFSemResposta),
       erro + "Erro de sintaxe no comando\r\nErro estendido (180 -> Erro não documentado)"},
      // An extended code alone is not an error, but the end of paper.
      {"SoEstendido", ComandoFS, fs + R"(":0001400" 0D)"},
      {"RuidoAntesDaResposta", ComandoFS, fs + R"("xy:0000000" 0D)"},
      {"RespostaCurta", ComandoFS, fs + R"(":00" 0D)"},
      {"ErroDoESC", comandoESC, esc + R"(":E16" 0D)", typeid(EOrviECFSemResposta), erro + "Erro de sintaxe no comando"},
      {"ESCSemErro", comandoESC, esc + R"(":281226231000" 0D)"},
      {"ErroFS2000", comandoESC, esc + R"(":01600" 0D)", typeid(EOrviECFSemResposta), erro + "Erro de sintaxe no comando",
       kDarumaAtiv2000},
      // Code 08 is not an error on the FS-2000.
      {"Codigo08FS2000", comandoESC, esc + R"(":00800" 0D)", typeid(void), "", kDarumaAtiv2000},
      {"PoucoPapelFS2000", avisado(comandoESC, 1), esc + R"(":02100" 0D)", typeid(void), "", kDarumaAtiv2000},
      // Without its CR an answer never ends.
      {"SemFimDeLinha", ComandoFS, fs + R"(":0000000")", typeid(EOrviECFTimeOut),
       "Impressora Daruma não está respondendo\r\nA resposta recebida não segue o protocolo da impressora: verifique "
       "a velocidade e a paridade da porta <porta>.",
       "", 1},
  };
  std::vector<Linha> linhas;
  for (const Resposta& r : respostas)
    linhas.push_back({mfd, {r.nome, r.acao, r.transcricao + "\n", r.erro, r.mensagem, r.ativacao, r.timeOut}});
  return linhas;
}

// A row of the Daruma command tables: what is done, the exchange (where @X13@ stands for 13
// "X", @B16@ for 16 blanks and @O40@ for 40 "o"), the activation in place of the MFD's, and
// the error expected.
struct ComandoDaruma {
  const char* nome;
  std::function<void(TOrviECF&)> acao;
  std::string transcricao;
  std::string ativacao{};
  std::type_index erro = typeid(void);
  std::string mensagem{};
};

std::vector<Linha> LinhasDeComandosDaruma(const ComandoDaruma* de, const ComandoDaruma* ate) {
  const Protocolo mfd{"Daruma", ProtocoloDaruma, kDarumaAtiv, TOrviECFModelo::ecfDaruma};
  std::vector<Linha> linhas;
  for (const ComandoDaruma* c = de; c != ate; ++c) {
    std::string t = c->transcricao;
    for (std::size_t p; (p = t.find('@')) != std::string::npos;) {
      const std::size_t f = t.find('@', p + 1);
      const char ch = t[p + 1] == 'B' ? ' ' : t[p + 1] == 'O' ? 'o' : 'X';
      t.replace(p, f - p + 1, std::string(static_cast<std::size_t>(std::stoi(t.substr(p + 2, f - p - 2))), ch));
    }
    linhas.push_back({mfd, {c->nome, c->acao, t, c->erro, c->mensagem, c->ativacao}});
  }
  return linhas;
}

// The commands each set spells its own way, and those of one spelling; a printed reading
// then waits for the printer through the set's status command.
std::vector<Linha> LinhasDarumaComandos() {
  const Protocolo mfd{"Daruma", ProtocoloDaruma, kDarumaAtiv, TOrviECFModelo::ecfDaruma};
  const std::string ok = "RX \":0000000\" 0D\n";
  const std::string ok345 = "RX \":0000\" 0D\n";
  const std::string fimMFD = "TX 1D 06 1B\n" + ok, fim345 = "TX 1D FF 0D\nRX \":00000000\" 0D\n",
                    fim2000 = "TX 1D 05 0D\nRX \":00001\" 0D\n";
  // The FS-345 counters' query and its answer (the CRZ 0045 at 42).
  const std::string contadores345 = kDaruma244.substr(0, kDaruma244.find("TX 1B EC"));
  auto x = [](TOrviECF& e) { Dar(e).LeituraX(); };
  auto item = [](TOrviECF& e) { Dar(e).CancelaItemVendido(2); };
  auto cupom = [](TOrviECF& e) { Dar(e).CancelaCupom(0); };
  auto subtotalEPagamento = [](TOrviECF& e) {
    Dar(e).SubtotalizaCupom(-1, "");
    Dar(e).EfetuaPagamento("A", 20, std::string(48, 'x') + "CORTADO", false, 0);
  };
  const std::string obs48(48, 'x');
  using Comando = ComandoDaruma;
  const Comando comandos[] = {
      {"LeituraXMFD", x, "TX 1C \"F\" EB \"0\" 81\n" + ok + fimMFD},
      {"LeituraXFS345", x, "TX 1B CF 0D\n" + ok345 + fim345, kDarumaAtiv345},
      {"LeituraXFS2000", x, "TX 1B FA 0D\n" + ok345 + fim2000, kDarumaAtiv2000},
      {"CancelaItemMFD", item, "TX 1C \"F\" CB \"002\" A3\n" + ok},
      {"CancelaItemFS345", item, "TX 1B CD \"002\" 0D\n" + ok345, kDarumaAtiv345},
      {"CancelaItemFS2000", item, "TX 1B CC \"002\" 0D\n" + ok345, kDarumaAtiv2000},
      // An item number wider than the command's three digits is refused before sending.
      {"CancelaItem1000", [](TOrviECF& e) { Dar(e).CancelaItemVendido(1000); }, "", "", typeid(EOrviECFCMDInvalido),
       "Valor de item não cabe em 3 dígitos: 1000"},
      {"CancelaItemNaoFiscal1000", [](TOrviECF& e) { Dar(e).CancelaItemNaoFiscal(1000); }, "", "",
       typeid(EOrviECFCMDInvalido), "Valor de item não cabe em 3 dígitos: 1000"},
      {"CancelaCupomFS345", cupom, "TX 1B CE 0D\n" + ok345 + fim345 + "TX 1B EF 0D\nRX \":0000002\" 0D\n", kDarumaAtiv345},
      {"CancelaCupomFS2000", cupom, "TX 1B D3 0D\n" + ok345 + fim2000 + "TX 1B EB 0D\nRX \":000000\" 0D\n",
       kDarumaAtiv2000},
      {"NaoFiscalMFD",
       [](TOrviECF& e) {
         Dar(e).CancelaItemNaoFiscal(3);
         Dar(e).CancelaNaoFiscal();
       },
       "TX 1C \"F\" DD \"003\" B4\n" + ok + "TX 1C \"F\" E5 BF\n" + ok},
      // Firmware before the rounding letter (FS-600): the item without it.
      {"ItemMFDAntiga",
       [](TOrviECF& e) {
         Dar(e).VendeItem("789", "ARROZ", "17", 1.25, 4.99, 0, "UN", "$", "D", 0);
         EXPECT_EQ(Dar(e).NumUltimoItem(), 1);
       },
       R"(TX 1C "F" C9 "1700012500000049900000000000018789           UN ARROZ" FF "("
RX ":0000000 001" 0D
)",
       [] {
         std::string a = kDarumaAtiv;
         a.replace(a.find("082010063"), 9, "082010053");
         return a;
       }()},
      // A quantity wider than the command's seven digits (three of them decimals) is refused
      // before sending, never cut.
      {"Item10000", [](TOrviECF& e) { Dar(e).VendeItem("789", "ARROZ", "17", 10000, 4.99, 0, "UN", "$", "D", 0); }, "",
       "", typeid(EOrviECFCMDInvalido), "Valor de qtd não cabe em 7 dígitos: 10000000"},
      // The subtotal and a payment of the older sets; an observation keeps its first 48 characters.
      {"SubtotalEPagamentoFS345", subtotalEPagamento,
       "TX 1B F1 \"1000000000100\" 0D\n" + ok345 + "TX 1B EF 0D\nRX \":0000002\" 0D\nTX 1B F2 \"A000000002000" + obs48 +
           "\" FF 0D\n" + ok345,
       kDarumaAtiv345},
      {"SubtotalEPagamentoFS2000", subtotalEPagamento,
       "TX 1B CE \"1000000000100\" 0D\n" + ok345 + "TX 1B EB 0D\nRX \":000000\" 0D\nTX 1B CF \"A000000002000" + obs48 +
           "\" FF 0D\n" + ok345,
       kDarumaAtiv2000},
      // A discount or surcharge on an item sold: by amount (11 digits) or percentage (4 digits
      // and seven zeros); a percentage of 100 does not fit and is refused, never sent as 10.
      {"DescontoNoItem",
       [](TOrviECF& e) {
         Dar(e).DescontoAcrescimoItemAnterior(1.5, "D", "$", 2);
         Dar(e).DescontoAcrescimoItemAnterior(10, "A", "%", 1);
       },
       "TX 1C \"F\" CA \"002100000000150\" A7\n" + ok + "TX 1C \"F\" CA \"001210000000000\" A2\n" + ok},
      {"Desconto100PorCento", [](TOrviECF& e) { Dar(e).DescontoAcrescimoItemAnterior(100, "D", "%", 1); }, "", "",
       typeid(EOrviECFCMDInvalido), "Valor de valor não cabe em 4 dígitos: 10000"},
      {"Suprimento", [](TOrviECF& e) { Dar(e).Suprimento(25, "FUNDO", "", "", 0); },
       "TX 1C \"F\" EC \"00000002500FUNDO\" FF \"(\"\n" + ok},
      // The coupon's opening and closing, the Z and a report's closing of the FS-345 set.
      {"CupomFS345",
       [](TOrviECF& e) {
         Dar(e).AbreCupom();
         Dar(e).FechaCupom("Volte\nsempre", 0);
       },
       "TX 1B C8 0D\n" + ok345 + fim345 + "TX 1B F3 \"Volte\" 0D 0A \"sempre\" FF 0D\n" + ok345 + fim345, kDarumaAtiv345},
      {"ReducaoZFS345", [](TOrviECF& e) { Dar(e).ReducaoZ(kDia); },
       "TX 1B D0 \"281226231000\" 0D\n" + ok345 + fim345, kDarumaAtiv345},
      {"FechaRelatorioFS345", [](TOrviECF& e) { Dar(e).FechaRelatorio(); },
       "TX 1B EF 0D\nRX \":0000000\" 0D\nTX 1B D4 0D\n" + ok345 + fim345, kDarumaAtiv345},
      {"FechaRelatorioFS2000", [](TOrviECF& e) { Dar(e).FechaRelatorio(); },
       "TX 1B EB 0D\nRX \":000003\" 0D\nTX 1B D8 0D\n" + ok345 + fim2000, kDarumaAtiv2000},
      // The older sets' items: FS-2000 (code 18, discount field 10, price and quantity with
      // three decimals), FS-345 by its quantity (two decimals at most: E1 with the quantity as
      // text; more: DF) and the FS-315 (D7, description of 30).
      {"ItemFS2000Valor", [](TOrviECF& e) { Dar(e).VendeItem("789", "ARROZ", "F ", 1.25, 4.99, 0.5, "UN", "$", "D", 0); },
       "TX 1B CA \"F 789               1000000050000000499000001250UNARROZ\" FF 0D\n" + ok345, kDarumaAtiv2000},
      {"ItemFS2000Percentual",
       [](TOrviECF& e) { Dar(e).VendeItem("789", "ARROZ", "F ", 2, 4.99, 10, "KG", "%", "A", 0); },
       "TX 1B CA \"F 789               2000001000000000499000002000KGARROZ\" FF 0D\n" + ok345, kDarumaAtiv2000},
      {"ItemFS345Fracionado",
       [](TOrviECF& e) { Dar(e).VendeItem("789", "ARROZ", "F ", 1.255, 4.99, 10, "KG", "%", "D", 0); },
       "TX 1B DF \"F 789          01000000000499000001255KGARROZ\" FF 0D\n" + ok345, kDarumaAtiv345},
      {"ItemFS345Acrescimo", [](TOrviECF& e) { Dar(e).VendeItem("789", "ARROZ", "F ", 2, 5, 1, "UN", "$", "A", 0); },
       "TX 1B E1 \"F 789          00011000000005000000002UNARROZ\" FF 0D\n" + ok345, kDarumaAtiv345},
      {"ItemFS315", [](TOrviECF& e) { Dar(e).VendeItem("789", "ARROZ", "F ", 1.25, 4.99, 0, "UN", "$", "D", 0); },
       "TX 1B D7 \"F 789          0000000000000049900125UNARROZ                         \" 0D\n" + ok345, kDarumaAtiv315},
      // A value wider than its digits is refused before sending, never cut to its first digits.
      {"ItemFS345PrecoLargo",
       [](TOrviECF& e) { Dar(e).VendeItem("789", "ARROZ", "F ", 1, 1000000, 0, "UN", "$", "D", 0); }, "",
       kDarumaAtiv345, typeid(EOrviECFCMDInvalido), "Valor de valorUnitario não cabe em 9 dígitos: 1000000000"},
      {"ItemFS2000Desconto100PorCento",
       [](TOrviECF& e) { Dar(e).VendeItem("789", "ARROZ", "F ", 1, 5, 100, "UN", "%", "D", 0); }, "", kDarumaAtiv2000,
       typeid(EOrviECFCMDInvalido), "Valor de valor não cabe em 4 dígitos: 10000"},
      {"GavetaEReimpressao",
       [](TOrviECF& e) {
         Dar(e).AbreGaveta();
         Dar(e).ReimpressaoVinculado();
       },
       "TX 1B \"p000\" 0D\n" + ok + "TX 1B E6 0D\nRX \":281226231000\" 0D\nTX 1C \"F\" D9 83\n" + ok},
      // The non-fiscal receipt of the FS-345 set: opening, subtotal and closing send nothing,
      // the item is 1B D9 with its observation, the payment and the cancellation are the
      // coupon's. Each step makes the kept counters (1B F4) stale; a refused item does not.
      {"NaoFiscalFS345",
       [](TOrviECF& e) {
         TOrviECFDaruma& d = Dar(e);
         EXPECT_EQ(d.GetNumCRZ(), "0045");
         EXPECT_EQ(d.GetNumCRZ(), "0045");  // kept
         d.AbreNaoFiscal("123", "JOSE", "RUA A");
         EXPECT_EQ(d.GetNumCRZ(), "0045");
         d.RegistraItemNaoFiscal("01", 10.125, "TAXA");
         EXPECT_EQ(d.GetNumCRZ(), "0045");
         EXPECT_THROW(d.RegistraItemNaoFiscal("01", 10, ""), EOrviECFSemResposta);
         EXPECT_EQ(d.GetNumCRZ(), "0045");  // still kept
         d.SubtotalizaNaoFiscal(-1, "");
         EXPECT_EQ(d.GetNumCRZ(), "0045");
         d.EfetuaPagamentoNaoFiscal("A", 10, "", false);
         EXPECT_EQ(d.GetNumCRZ(), "0045");
         d.FechaNaoFiscal("FIM", 0);
         EXPECT_EQ(d.GetNumCRZ(), "0045");
         d.CancelaNaoFiscal();
         EXPECT_EQ(d.GetNumCRZ(), "0045");
       },
       contadores345 + contadores345 + "TX 1B D9 \"010000000000000000000001012TAXA\" FF 0D\n" + ok345 + contadores345 +
           "TX 1B D9 \"010000000000000000000001000\" FF 0D\nRX \":E16\" 0D\n" + contadores345 +
           "TX 1B F2 \"A000000001000\" FF 0D\n" + ok345 + contadores345 + contadores345 + "TX 1B CE 0D\n" + ok345 +
           fim345 + "TX 1B EF 0D\nRX \":0000002\" 0D\n" + contadores345,
       kDarumaAtiv345},
      // MFD: the consumer's blanks are taken off; the subtotal's kind is "1" for a discount or
      // none, "3" for a surcharge; amounts are rounded half to even.
      {"NaoFiscalMFDValores",
       [](TOrviECF& e) {
         TOrviECFDaruma& d = Dar(e);
         d.AbreNaoFiscal(" 123 ", " JOSE ", " RUA A ");
         d.RegistraItemNaoFiscal("02", 0.125, "");
         d.SubtotalizaNaoFiscal(-1.5, "");
         d.SubtotalizaNaoFiscal(2, "");
         d.EfetuaPagamentoNaoFiscal("02", 0.135, "OBS", false);
       },
       "TX 1C \"F\" DB \"123\" FF \"JOSE\" FF \"RUA A\" FF \"z\"\n" + ok +
           "TX 1C \"F\" DC \"0200000000012000000000000\" B7\n" + ok + "TX 1C \"F\" DF \"1000000000150\" B0\n" + ok +
           "TX 1C \"F\" DF \"3000000000200\" B4\n" + ok + "TX 1C \"F\" E1 \"02000000000014OBS\" FF 1D 00\n" + ok},
      // MFD: the COO the coupon's opening brought is forgotten as the receipt's opening is sent,
      // refused or not.
      {"NaoFiscalMFDRecusado",
       [](TOrviECF& e) {
         TOrviECFDaruma& d = Dar(e);
         d.AbreCupom();
         EXPECT_EQ(d.GetNumCupom(), "000123");
         EXPECT_THROW(d.AbreNaoFiscal("", "", ""), EOrviECFSemResposta);
         EXPECT_EQ(d.GetNumCupom(), "000124");
       },
       "TX 1C \"F\" C8 FF FF FF \"m\"\nRX \":0000000 000123000045\" 0D\n" + fimMFD +
           "TX 1C \"F\" DB FF FF FF \"~\"\nRX \":1600000\" 0D\nTX 1C \"R\" C8 \"026\" B2\nRX \":\" C8 \"026000124\" 0D\n"},
      // Summer time: printers before the FS-600 take it in the configuration places, the
      // others by FS C C8 (an older printer of an unknown header too); the toggle reads the
      // switch first.
      {"HorarioVeraoFS345",
       [](TOrviECF& e) {
         Dar(e).MudaHorarioVerao(true);
         Dar(e).MudaHorarioVerao();
       },
       "TX 1B E4 \"XXXXX1@X34@\" 0D\n" + ok345 + "TX 1B E5 0D\nRX \":XXXX11\" 0D\nTX 1B E4 \"XXXXX0@X34@\" 0D\n" + ok345,
       kDarumaAtiv345},
      {"HorarioVeraoFS2000", [](TOrviECF& e) { Dar(e).MudaHorarioVerao(); },
       "TX 1B E5 0D\nRX \":XXXXXXX0\" 0D\nTX 1B E4 \"XXXXX1@X34@\" 0D\n" + ok345, kDarumaAtiv2000},
      {"HorarioVeraoCabecalhoDesconhecido", [](TOrviECF& e) { Dar(e).MudaHorarioVerao(false); },
       "TX 1C \"C\" C8 \"0\" A7\n" + ok345,
       [] {
         std::string a = kDarumaAtiv345;
         a.replace(a.find("10043"), 5, "10099");
         return a;
       }()},
      // The reports' counters are read with their table (registers 128 and 044); the FS-345 has none.
      {"TotaisRelatorios",
       [](TOrviECF& e) {
         Dar(e).LerTotaisRelatoriosGerenciais();
         ASSERT_EQ(Dar(e).RelatoriosGerenciais().Count(), 1);
         EXPECT_EQ(Dar(e).RelatoriosGerenciais()[0]->Descricao, "FECHAMENTO");
         EXPECT_EQ(Dar(e).RelatoriosGerenciais()[0]->Contador, 7);
       },
       "TX 1C \"R\" C8 \"128\" BD\nRX \":\" C8 \"128FECHAMENTO     \" 0D\nTX 1C \"R\" C8 \"044\" B6\nRX \":\" C8 "
       "\"0440007\" 0D\n"},
      // The receipts are loaded with the forms (registers 126 and 127).
      {"ComprovantesComAsFormas",
       [](TOrviECF& e) {
         Dar(e).CarregaComprovantesNaoFiscais();
         ASSERT_EQ(Dar(e).ComprovantesNaoFiscais().Count(), 1);
         EXPECT_EQ(Dar(e).ComprovantesNaoFiscais()[0]->Descricao, "CONTA");
         EXPECT_EQ(Dar(e).FormasPagamento().Count(), 1);
       },
       kDarumaTotaisFPG.substr(0, kDarumaTotaisFPG.find("TX 1C \"R\" C9"))},
      {"TotaisRelatoriosFS345", [](TOrviECF& e) { Dar(e).LerTotaisRelatoriosGerenciais(); }, "", kDarumaAtiv345,
       typeid(EOrviECFErro), "ECF FS345 não suporta RelatorioGerencial"},
      {"HorarioVeraoFS600", [](TOrviECF& e) { Dar(e).MudaHorarioVerao(false); }, "TX 1C \"C\" C8 \"0\" A7\n" + ok,
       [] {
         std::string a = kDarumaAtiv;
         a.replace(a.find("082010063"), 9, "082010053");
         return a;
       }()},
  };
  std::vector<Linha> linhas;
  return LinhasDeComandosDaruma(std::begin(comandos), std::end(comandos));
}

// The status digits each set answers at its own places: the state when no document is
// open (1D 06 on the MFD, 1D 05 on the FS-2000, 1D FF on the FS-345), the drawer and the
// paper (1D 05 on the FS-2000, 1D FF on the others), and the end of printing a printed
// reading awaits; a place without a hexadecimal digit says nothing.
std::vector<Linha> LinhasDarumaStatus() {
  const Protocolo mfd{"Daruma", ProtocoloDaruma, kDarumaAtiv, TOrviECFModelo::ecfDaruma};
  using E = TOrviECFEstado;
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.Estado(), esperado); }; };
  // The answers to the drawer's and the paper's questions, in order.
  auto sensores = [](std::vector<bool> gaveta, std::vector<bool> papel) {
    return [gaveta, papel](TOrviECF& e) {
      for (bool g : gaveta) EXPECT_EQ(Dar(e).GetGavetaAberta(), g);
      for (bool p : papel) EXPECT_EQ(Dar(e).GetPoucoPapel(), p);
    };
  };
  const std::string doc = "TX 1C \"R\" C8 \"056\" B5\nRX \":\" C8 \"0560\" 0D\n";
  auto rx = [](const std::string& cmd, std::initializer_list<const char*> respostas) {
    std::string t;
    for (const char* r : respostas) t += "TX " + cmd + "\nRX \"" + r + "\" 0D\n";
    return t;
  };
  const std::string mfdSt = "1D 06 1B", st2000 = "1D 05 0D", st345 = "1D FF 0D";
  const std::string letra2000 = "1B EB 0D", letra345 = "1B EF 0D";
  auto x = [](TOrviECF& e) { Dar(e).LeituraX(); };
  struct Status {
    const char* nome;
    std::function<void(TOrviECF&)> acao;
    std::string transcricao;
    std::string ativacao{};
  };
  const Status casos[] = {
      // MFD: blocked (8) before Z pending (4); an answer without the digit is asked twice more.
      {"EstadoBloqueadaMFD", estado(E::estBloqueada), doc + rx(mfdSt, {":0008000"})},
      {"EstadoRequerZMFD", estado(E::estRequerZ), doc + rx(mfdSt, {":0004000"})},
      {"EstadoBloqueadaEZMFD", estado(E::estBloqueada), doc + rx(mfdSt, {":000C000"})},
      {"EstadoLivreMFD", estado(E::estLivre), doc + rx(mfdSt, {":0003000"})},
      {"EstadoSemDigitoMFD", estado(E::estRequerZ), doc + rx(mfdSt, {":00", ":00x", ":0004000"})},
      {"EstadoMudoMFD", estado(E::estLivre), doc + rx(mfdSt, {":00", ":00", ":00"})},
      // FS-2000: the state letter at 7 first; when free, blocked (4) or X pending (2 clear).
      {"EstadoBloqueadaFS2000", estado(E::estBloqueada), rx(letra2000, {":000000"}) + rx(st2000, {":0006"}),
       kDarumaAtiv2000},
      {"EstadoRequerXFS2000", estado(E::estRequerX), rx(letra2000, {":000000"}) + rx(st2000, {":0000"}),
       kDarumaAtiv2000},
      {"EstadoLivreFS2000", estado(E::estLivre), rx(letra2000, {":000000"}) + rx(st2000, {":0002"}), kDarumaAtiv2000},
      {"EstadoSemDigitoFS2000", estado(E::estLivre), rx(letra2000, {":000000"}) + rx(st2000, {":00"}), kDarumaAtiv2000},
      {"EstadoVendaFS2000", estado(E::estVenda), rx(letra2000, {":000001"}), kDarumaAtiv2000},
      {"EstadoRelatorioFS2000", estado(E::estRelatorio), rx(letra2000, {":000004"}), kDarumaAtiv2000},
      {"EstadoPagamentoFS2000", estado(E::estPagamento), rx(letra2000, {":000008"}), kDarumaAtiv2000},
      {"EstadoLetra6FS2000", estado(E::estDesconhecido), rx(letra2000, {":000006"}), kDarumaAtiv2000},
      // FS-345: the letter at 8; when free, an open coupon (5: 4) before blocked (7: 2),
      // Z pending (3: 2) and X pending (7: 4 clear).
      {"EstadoCupomFS345", estado(E::estVenda), rx(letra345, {":0000002"}) + rx(st345, {":0004020"}), kDarumaAtiv345},
      {"EstadoBloqueadaFS345", estado(E::estBloqueada), rx(letra345, {":0000002"}) + rx(st345, {":0020020"}),
       kDarumaAtiv345},
      {"EstadoRequerZFS345", estado(E::estRequerZ), rx(letra345, {":0000002"}) + rx(st345, {":0200040"}), kDarumaAtiv345},
      {"EstadoRequerXFS345", estado(E::estRequerX), rx(letra345, {":0000002"}) + rx(st345, {":0000000"}), kDarumaAtiv345},
      {"EstadoLivreFS345", estado(E::estLivre), rx(letra345, {":0000002"}) + rx(st345, {":0000040"}), kDarumaAtiv345},
      {"EstadoSemDigitoFS345", estado(E::estLivre), rx(letra345, {":0000002"}) + rx(st345, {":00"}), kDarumaAtiv345},
      {"EstadoVendaFS345", estado(E::estVenda), rx(letra345, {":0000001"}), kDarumaAtiv345},
      {"EstadoRelatorioFS345", estado(E::estRelatorio), rx(letra345, {":0000003"}), kDarumaAtiv345},
      // The drawer (2: 8) and the paper near its end (2: 1 or 3: 1; the FS-2000: 3: 1 or 2).
      {"SensoresMFD", sensores({true, false, false}, {true, true, false}),
       rx(st345, {":8000000", ":7000000", ":00"}) + rx(st345, {":0100000", ":1000000", ":0200000"})},
      {"SensoresFS345", sensores({true, false}, {true, false}), rx(st345, {":8000000", ":0700000"}) +
                                                                    rx(st345, {":0100000", ":0E00000"}),
       kDarumaAtiv345},
      // On the FS-2000 digits 3 and 4 of any answer are its error code: only a letter there reads as paper.
      {"SensoresFS2000", sensores({true, false}, {true, false}), rx(st2000, {":8000", ":7000"}) + rx(st2000, {":0A00", ":0C00"}),
       kDarumaAtiv2000},
      // A printed reading waits until the set's digit says printing is over (MFD 7: 1 clear,
      // FS-345 9: 1 clear, FS-2000 6: 1 set); a short answer is asked again.
      {"FimDaImpressaoMFD", x, "TX 1C \"F\" EB \"0\" 81\nRX \":0000000\" 0D\n" + rx(mfdSt, {":0000010", ":00", ":0000000"})},
      {"FimDaImpressaoFS345", x, "TX 1B CF 0D\nRX \":0000\" 0D\n" + rx(st345, {":00000001", ":0000000", ":00000000"}),
       kDarumaAtiv345},
      {"FimDaImpressaoFS2000", x, "TX 1B FA 0D\nRX \":0000\" 0D\n" + rx(st2000, {":00000", ":0000", ":00001"}),
       kDarumaAtiv2000},
  };
  std::vector<Linha> linhas;
  for (const Status& c : casos) linhas.push_back({mfd, {c.nome, c.acao, c.transcricao, typeid(void), "", c.ativacao}});
  // The readers of one MFD register each; the older sets have none of them and read their
  // constants without a word to the printer.
  auto registros = [](const std::string& esperado) {
    return [esperado](TOrviECF& e) {
      TOrviECFClass& d = e.ECF();
      // One after the other, in the order of the exchange.
      std::string lido = d.GetNumSerieMFD();
      lido += "|" + d.GetNumReducoesZRestantes();
      lido += "|" + d.GetPAF();
      lido += "|" + d.GetNumGRG();
      lido += "|" + d.GetNumCDC();
      lido += "|" + d.GetNumCFC();
      for (auto leitor : {&TOrviECFClass::GetTotalAcrescimosOPNF, &TOrviECFClass::GetTotalCancelamentosOPNF,
                          &TOrviECFClass::GetTotalDescontosOPNF, &TOrviECFClass::GetTotalAcrescimosISSQN,
                          &TOrviECFClass::GetTotalCancelamentosISSQN, &TOrviECFClass::GetTotalDescontosISSQN})
        lido += "|" + platform::sys::FormatFloat("0.00", (d.*leitor)());
      EXPECT_EQ(lido, esperado);
    };
  };
  std::string mfdRegistros;
  for (const auto& [n, soma, valor] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"077", "B6", "DR0911BR000000012345"}, {"025", "B1", "1234"}, {"131", "B5", " PAF 1.0 "},
           {"033", "B6", "000012"}, {"045", "B7", "0003"}, {"039", "BC", "0004"}, {"018", "BF", "000000001050"},
           {"019", "BE", "000000000075"}, {"017", "B0", "000000012345"}, {"015", "B2", "000000000001"},
           {"016", "B1", "000000000000"}, {"014", "B3", "000000001000"}})
    mfdRegistros += "TX 1C \"R\" C8 \"" + std::string(n) + "\" " + soma + "\nRX \":\" C8 \"" + n + valor + "\" 0D\n";
  linhas.push_back({mfd,
                    {"RegistrosMFD",
                     registros("DR0911BR000000012345|1234|PAF 1.0|000012|0003|0004|10,50|0,75|123,45|0,01|0,00|10,00"),
                     mfdRegistros}});
  linhas.push_back({mfd, {"RegistrosFS345", registros("|||0|0|0|0,00|0,00|0,00|0,00|0,00|0,00"), "", typeid(void), "",
                          kDarumaAtiv345}});
  linhas.push_back({mfd, {"RegistrosFS2000", registros("|||0|0|0|0,00|0,00|0,00|0,00|0,00|0,00"), "", typeid(void), "",
                          kDarumaAtiv2000}});
  return linhas;
}

// Bemafi32.dll through the simulator library: the driver hands the port over and takes
// it back, so every call that reaches the library shows a second activation.
struct Bemafi {
  std::string pasta = Temporario() + "bemafi/";
  std::string log = pasta + "chamadas.log";
  explicit Bemafi(TOrviECF& e) {
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    platform::lib::LibraryNames().Set("Bemafi32.dll", std::string(MVSIM_DIR) + "/libmvsim.so");
    ::setenv("MVSIM_LOG", log.c_str(), 1);
    e.ECF().SetPathDLL(pasta);
    TOrviECFContribuinte& c = e.ECF().Contribuinte;
    c = {.RazaoSocial = "MERCADO BOM PRECO LTDA", .Endereco = "RUA DAS FLORES", .Numero = "100", .Complemento = "",
         .Bairro = "CENTRO", .Cidade = "CAMPINAS", .CEP = "13010000", .Telefone = "1932000000", .Fax = "",
         .Contato = "MARIA", .CodigoMunicipio = "3509502"};
  }
  ~Bemafi() {
    for (const char* v : {"MVSIM_LOG", "MVSIM_VERSAO", "MVSIM_RET_Bematech_FI_AbrePortaSerial"}) ::unsetenv(v);
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
  }
  std::string Chamadas() const {
    std::ifstream f(log, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
};

const TDateTime kJan1 = platform::sys::EncodeDate(2026, 1, 1), kJan31 = platform::sys::EncodeDate(2026, 1, 31),
                kFev1 = platform::sys::EncodeDate(2026, 2, 1);

std::vector<Linha> LinhasBemafi() {
  const Protocolo fs{"Bemafi", ProtocoloBematech, kAtivfs, TOrviECFModelo::ecfBematech};
  using F = TOrviECFFinalizaArqMFD;
  return {
      {fs,
       {"SintegraCriaOINI",
        [](TOrviECF& e) {
          Bemafi b(e);
          ::setenv("MVSIM_RET_Bematech_FI_AbrePortaSerial", "-4,1", 1);
          const std::string arquivo = b.pasta + "sintegra.txt";
          e.ECF().ArquivoMFD_DLL(kJan1, kJan31, arquivo, {}, F::finSintegra);
          EXPECT_TRUE(std::filesystem::exists(arquivo));
          EXPECT_TRUE(e.ECF().Ativo());
          // Written with its own letter case when missing.
          platform::sys::TIniFile ini(b.pasta + "BemaFi32.INI");
          EXPECT_EQ(ini.ReadString("Sistema", "Porta"), e.Device().Porta());
          EXPECT_EQ(ini.ReadString("Sistema", "ControlePorta"), "1");
          EXPECT_EQ(ini.ReadString("Sistema", "Path"), b.pasta);
          EXPECT_EQ(ini.ReadString("Sistema", "ProtocoloUnico"), "0");
          const std::string c = b.Chamadas();
          EXPECT_NE(c.find("Bematech_FI_AbrePortaSerial\nBematech_FI_AbrePortaSerial\n"), std::string::npos) << c;
          EXPECT_NE(c.find("Bematech_FI_RelatorioSintegraMFD|63|" + arquivo +
                           "|01|2026|MERCADO BOM PRECO LTDA|RUA DAS FLORES|100||CENTRO|CAMPINAS|13010000|1932000000||MARIA"),
                    std::string::npos)
              << c;
          EXPECT_EQ(c.find("RAZAOSOCIAL"), std::string::npos);
          EXPECT_NE(c.find("Bematech_FI_FechaPortaSerial"), std::string::npos);
        },
        kReativ}},
      {fs,
       {"SintegraDoisMeses",
        [](TOrviECF& e) {
          Bemafi b(e);
          e.ECF().ArquivoMFD_DLL(kJan31, kFev1, b.pasta + "sintegra.txt", {}, F::finSintegra);
        },
        "", typeid(EOrviECFErro), "Permitido somente o período de um mês."}},
      {fs,
       {"SpedSemMunicipio",
        [](TOrviECF& e) {
          Bemafi b(e);
          e.ECF().Contribuinte.CodigoMunicipio.clear();
          e.ECF().ArquivoMFD_DLL(kJan1, kJan31, b.pasta + "sped.txt", {}, F::finSPED);
        },
        "", typeid(EOrviECFErro), "Dado do contribuinte não informado: CodigoMunicipio"}},
      {fs,
       {"VersaoAntiga",
        [](TOrviECF& e) {
          Bemafi b(e);
          ::setenv("MVSIM_VERSAO", "6,1,1,5", 1);
          try {
            e.ECF().ArquivoMF_Binario_DLL(b.pasta + "mf.bin");
          } catch (...) {
            EXPECT_TRUE(e.ECF().Ativo());
            throw;
          }
        },
        kReativ, typeid(EOrviECFErro), "A versão de Bemafi32.dll é: 6.1.1.5\r\nVocê deve atualizar para no mímimo: 6.1.1.6"}},
      {fs,
       {"VersoesAceitas",
        [](TOrviECF& e) {
          Bemafi b(e);
          for (const char* v : {"6.1.1.6", "6.2"}) {
            ::setenv("MVSIM_VERSAO", v, 1);
            e.ECF().ArquivoMF_Binario_DLL(b.pasta + "mf.bin");
            EXPECT_TRUE(std::filesystem::exists(b.pasta + "mf.bin")) << v;
          }
        },
        kReativ + kReativ}},
      // The key texts are settings, passed to the library and never logged.
      {fs,
       {"EspelhoComChaves",
        [](TOrviECF& e) {
          Bemafi b(e);
          const std::string log = b.pasta + "ecf.log";
          e.ECF().ArqLOG = log;
          e.ECF().ChaveMFD1 = std::string(256, 'A');
          e.ECF().ChaveMFD2 = std::string(255, '0') + "F";
          e.ECF().EspelhoMFD_DLL(1, 20, b.pasta + "espelho.txt", {});
          EXPECT_TRUE(std::filesystem::exists(b.pasta + "espelho.txt"));
          EXPECT_NE(b.Chamadas().find("Bematech_FI_EspelhoMFD|" + b.pasta + "espelho.txt|000001|000020|C|1"),
                    std::string::npos);
          std::ifstream f(log, std::ios::binary);
          const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
          EXPECT_NE(texto.find("xBematech_FI_AbrePortaSerial"), std::string::npos);
          EXPECT_EQ(texto.find("AAAAAAAAAAAAAAAA"), std::string::npos);
          EXPECT_EQ(texto.find("000000000000000F"), std::string::npos);
        },
        kReativ}},
      // A settings file in other letter case is the one written.
      {fs,
       {"INIEmOutraCaixa",
        [](TOrviECF& e) {
          Bemafi b(e);
          {
            std::ofstream f(b.pasta + "bemafi32.ini");
            f << "[Sistema]\nPorta=COM9\nModeloImpressora=MP-4200\n";
          }
          e.ECF().ArquivoMF_Binario_DLL(b.pasta + "mf.bin");
          platform::sys::TIniFile ini(b.pasta + "bemafi32.ini");
          EXPECT_EQ(ini.ReadString("Sistema", "Porta"), e.Device().Porta());
          EXPECT_EQ(ini.ReadString("Sistema", "ModeloImpressora"), "MP-4200");
          EXPECT_FALSE(std::filesystem::exists(b.pasta + "BemaFi32.INI"));
        },
        kReativ}},
      {fs,
       {"InativoFicaInativo",
        [](TOrviECF& e) {
          Bemafi b(e);
          e.Desativar();
          e.ECF().ArquivoMF_Binario_DLL(b.pasta + "mf.bin");
          EXPECT_FALSE(e.ECF().Ativo());
          EXPECT_NE(b.Chamadas().find("Bematech_FI_AbrePortaSerial"), std::string::npos);
          EXPECT_TRUE(std::filesystem::exists(b.pasta + "mf.bin"));
        },
        ""}},
  };
}

// DarumaFrameWork.dll through the simulator library.
struct DarumaFW {
  std::string pasta = Temporario() + "darumafw/";
  std::string log = pasta + "chamadas.log";
  explicit DarumaFW(const std::string& biblioteca = std::string(MVSIM_DIR) + "/libmvsim.so") {
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    platform::lib::LibraryNames().Set("DarumaFrameWork.dll", biblioteca);
    ::setenv("MVSIM_LOG", log.c_str(), 1);
  }
  ~DarumaFW() {
    ::unsetenv("MVSIM_LOG");
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
  }
  std::string Chamadas() const {
    std::ifstream f(log, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
};

// Programming, the operator, the older sets' configuration places, reports, linked
// receipts, the consumer at the coupon's end, memory readings and the reversal of linked
// receipts when a coupon is cancelled, as each set sends them.
std::vector<Linha> LinhasDarumaProgramacao() {
  const Protocolo mfd{"Daruma", ProtocoloDaruma, kDarumaAtiv, TOrviECFModelo::ecfDaruma};
  const std::string ok = "RX \":0000000\" 0D\n";
  const std::string ok345 = "RX \":0000\" 0D\n";
  const std::string fimMFD = "TX 1D 06 1B\n" + ok, fim345 = "TX 1D FF 0D\nRX \":00000000\" 0D\n",
                    fim2000 = "TX 1D 05 0D\nRX \":00001\" 0D\n";
  const std::string formas = R"(TX 1C "R" C8 "126" B3
RX ":" C8 "126DINHEIRO       " 0D
TX 1C "R" C8 "127" B2
RX ":" C8 "127CONTA          " 0D
)";
  auto consumidor = [](TOrviECF& e) {
    Dar(e).Consumidor().AtribuiConsumidor("123", "JOSE", "RUA A");
    Dar(e).FechaCupom("", 0);
  };
  auto relatorio = [](TOrviECF& e) {
    Dar(e).AbreRelatorioGerencial(0);
    Dar(e).LinhaRelatorioGerencial("ABC", 0);
  };
  using Comando = ComandoDaruma;
  const Comando comandos[] = {
      // A service rate goes with "S" before it; the rates are read back.
      {"ProgramaAliquotaFS345", [](TOrviECF& e) { Dar(e).ProgramaAliquota(12, 's', ""); },
       "TX 1B DC \"S1200\" 0D\n" + ok345 + "TX 1B E7 0D\nRX \":0A1800a0500\" 0D\n", kDarumaAtiv345},
      // A rate of 100% does not fit the four digits: refused, never sent as 10%.
      {"ProgramaAliquota100", [](TOrviECF& e) { Dar(e).ProgramaAliquota(100, 'T', ""); }, "", kDarumaAtiv345,
       typeid(EOrviECFCMDInvalido), "Valor de taxa não cabe em 4 dígitos: 10000"},
      {"OperadorEConfiguracaoFS345",
       [](TOrviECF& e) {
         Dar(e).IdentificaOperador("JOSE");
         Dar(e).ImpactoAgulhas(3);
         Dar(e).ImpactoAgulhas(1);
         Dar(e).MudaArredondamento(true);
         Dar(e).MudaHorarioVerao(false);
       },
       "TX 1B DA \"OJOSE@B16@\" 0D\n" + ok345 + "TX 1B E4 \"@X13@2@X26@\" 0D\n" + ok345 +
           "TX 1B E4 \"@X13@0@X26@\" 0D\n" + ok345 + "TX 1B E4 \"XXXX1@X35@\" 0D\n" + ok345 +
           "TX 1B E4 \"XXXXX0@X34@\" 0D\n" + ok345,
       kDarumaAtiv345},
      // The rounding switch is read once; a change makes it read again, and a short answer
      // is kept as off. The cheque is released by its own command.
      {"ArredondaEChequeFS345",
       [](TOrviECF& e) {
         EXPECT_TRUE(Dar(e).GetArredonda());
         EXPECT_TRUE(Dar(e).GetArredonda());
         Dar(e).MudaArredondamento(false);
         EXPECT_FALSE(Dar(e).GetArredonda());
         EXPECT_FALSE(Dar(e).GetArredonda());
         Dar(e).CancelaImpressaoCheque();
       },
       "TX 1B E5 0D\nRX \":00001\" 0D\nTX 1B E4 \"XXXX0@X35@\" 0D\n" + ok345 + "TX 1B E5 0D\nRX \":00\" 0D\n" +
           "TX 1B \"mE\" 0D\n" + ok345,
       kDarumaAtiv345},
      {"RelatorioFS345", relatorio, "TX 1B D3 0D\n" + ok345 + fim345 + "TX 1B D5 \"ABC\" 0A 0D\n" + ok345, kDarumaAtiv345},
      {"RelatorioFS2000", relatorio, "TX 1B D6 0D\n" + ok345 + fim2000 + "TX 1B D7 \"ABC\" 0A 0D\n" + ok345,
       kDarumaAtiv2000},
      {"RelatorioMFD", [](TOrviECF& e) { Dar(e).AbreRelatorioGerencial(0); }, "TX 1C \"F\" E6 \"01\" BD\n" + ok + fimMFD},
      {"VinculadoFS2000", [](TOrviECF& e) { Dar(e).AbreCupomVinculado("123", "A", "", 10); },
       "TX 1B D5 \"A000123000000001000\" 0D\n" + ok345 + fim2000, kDarumaAtiv2000},
      // A form given by its letter goes as its number.
      {"VinculadoMFD", [](TOrviECF& e) { Dar(e).AbreCupomVinculado("123", "B", "", 10); },
       "TX 1C \"F\" D4 \"0201000123000000001000\" FF FF FF \"s\"\n" + ok + fimMFD},
      {"ConsumidorFS345", consumidor,
       "TX 1B C9 \"JOSE@B80@RUA A@B79@123@B81@\" 0D\n" + ok345 + fim345 + "TX 1B F3 FF 0D\n" + ok345 + fim345,
       kDarumaAtiv345},
      {"ConsumidorFS2000", consumidor,
       "TX 1B D0 \"123@B24@JOSE@B38@RUA A@B37@@B42@\" 0D\n" + ok345 + fim2000 + "TX 1B D1 FF 0D\n" + ok345 + fim2000,
       kDarumaAtiv2000},
      // The observation keeps its first 40 characters.
      {"ItemNaoFiscalFS345", [](TOrviECF& e) { Dar(e).RegistraItemNaoFiscal("A", 10, std::string(45, 'o')); },
       "TX 1B D9 \"A0000000000000000000001000@O40@\" FF 0D\n" + ok345, kDarumaAtiv345},
      {"MemoriaFiscalFS345", [](TOrviECF& e) { Dar(e).LeituraMemoriaFiscal(1, 10, true); },
       "TX 1B D1 \"X000001000010\" 0D\n" + ok345 + fim345, kDarumaAtiv345},
      {"MemoriaFiscalFS2000", [](TOrviECF& e) { Dar(e).LeituraMemoriaFiscal(1, 10, false); },
       "TX 1B FB \"x000001000010\" 0D\n" + ok345 + fim2000, kDarumaAtiv2000},
      // By dates (ddmmyy each end); the printing takes a new COO.
      {"MemoriaFiscalPorDataFS345",
       [](TOrviECF& e) { Dar(e).LeituraMemoriaFiscal(platform::sys::EncodeDate(2026, 12, 1), kDia, true); },
       "TX 1B D1 \"X011226281226\" 0D\n" + ok345 + fim345, kDarumaAtiv345},
      {"MemoriaFiscalPorDataFS2000",
       [](TOrviECF& e) { Dar(e).LeituraMemoriaFiscal(platform::sys::EncodeDate(2026, 12, 1), kDia, false); },
       "TX 1B FB \"x011226281226\" 0D\n" + ok345 + fim2000, kDarumaAtiv2000},
      {"MemoriaFiscalPorDataNovoCOO",
       [](TOrviECF& e) {
         Dar(e).AbreCupom();
         Dar(e).LeituraMemoriaFiscal(kDia, kDia, true);
         EXPECT_EQ(Dar(e).GetNumCupom(), "000124");
       },
       "TX 1C \"F\" C8 FF FF FF \"m\"\nRX \":0000000 000123000045\" 0D\n" + fimMFD +
           "TX 1C \"F\" E9 \"2281226281226\" 81\n" + ok + fimMFD +
           "TX 1C \"R\" C8 \"026\" B2\nRX \":\" C8 \"026000124\" 0D\n"},
      {"CortaPapelParcial", [](TOrviECF& e) { Dar(e).CortaPapel(true); },
       "TX 1C \"R\" C8 \"113\" B5\nRX \":\" C8 \"1131\" 0D\nTX 1C \"N\" CA 98\n" + ok},
      // MFD programming by the first free position; the tables are read back.
      {"ProgramaFormaEComprovanteMFD",
       [](TOrviECF& e) {
         std::string forma = "CHEQUE", cnf = "SANGRIA";
         Dar(e).ProgramaFormaPagamento(forma, false, "");
         EXPECT_EQ(forma, "CHEQUE         ");
         Dar(e).ProgramaComprovanteNaoFiscal(cnf, "", "");
       },
       formas + "TX 1C \"C\" CB \"02CHEQUE         \" B9\n" + ok + formas +
           "TX 1C \"C\" CC \"03SANGRIA        \" D1\n" + ok + formas},
      {"ProgramaRelatorioMFD",
       [](TOrviECF& e) {
         std::string rg = "GERAL";
         Dar(e).ProgramaRelatorioGerencial(rg, "");
       },
       "TX 1C \"R\" C8 \"128\" BD\nRX \":\" C8 \"128RELATORIO      \" 0D\nTX 1C \"R\" C8 \"044\" B6\nRX \":\" C8 \"0440001\" 0D\n"
       "TX 1C \"C\" CD \"02GERAL          \" CD\n" + ok +
           "TX 1C \"R\" C8 \"128\" BD\nRX \":\" C8 \"128RELATORIO      \" 0D\nTX 1C \"R\" C8 \"044\" B6\nRX \":\" C8 \"0440001\" 0D\n"},
      // Readers: MFD sums of two totals of register 003, the day's sale as the grand total
      // less the day's start, a part of a register, a number kept for the activation, the
      // drawer and the paper from 1D FF's digits.
      {"LeitoresMFD",
       [](TOrviECF& e) {
         TOrviECFClass& d = e.ECF();
         EXPECT_EQ(d.GetTotalIsencao(), 4.0);
         EXPECT_EQ(d.GetVendaBruta(), 2345.67);
         EXPECT_EQ(d.GetIM(), "IM-12345");
         EXPECT_TRUE(d.GetHorarioVerao());
         EXPECT_EQ(d.GetNumECF(), "0007");
         EXPECT_EQ(d.GetNumECF(), "0007");
         EXPECT_TRUE(d.GetGavetaAberta());
         EXPECT_FALSE(d.GetPoucoPapel());
       },
       R"(TX 1C "R" C8 "003" B5
RX ":" C8 "00300000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001500000000000250" 0D
TX 1C "R" C8 "002" B4
RX ":" C8 "0021000000" 0D
TX 1C "R" C8 "001" B7
RX ":" C8 "0011234567" 0D
TX 1C "R" C8 "092" BD
RX ":" C8 "092XXXXXIM-12345" 0D
TX 1C "R" C8 "108" BF
RX ":" C8 "1081" 0D
TX 1C "R" C8 "107" B0
RX ":" C8 "1070007" 0D
TX 1D FF 0D
RX ":80000000" 0D
TX 1D FF 0D
RX ":80000000" 0D
)"},
      // The sums of register 003 on broken answers: a place cut short or holding a letter
      // counts 0, the other place still counts; an answer without either reads 0.
      {"LeitoresMFDSomaQuebrada",
       [](TOrviECF& e) {
         TOrviECFClass& d = e.ECF();
         EXPECT_EQ(d.GetTotalIsencao(), 1.5);
         EXPECT_EQ(d.GetTotalIsencao(), 2.5);
         EXPECT_EQ(d.GetTotalIsencao(), 0);
         EXPECT_EQ(d.GetTotalNaoTributadoISSQN(), 0.25);
       },
       [] {
         const std::string pedido = "TX 1C \"R\" C8 \"003\" B5\n";
         auto resposta = [](const std::string& dados) { return "RX \":\" C8 \"003" + dados + "\" 0D\n"; };
         const std::string antes(234, '0');
         return pedido + resposta(antes + "0000000000150" + "00000000002") + pedido +
                resposta(antes + "00000000001X0" + "0000000000250") + pedido + resposta("") + pedido +
                resposta(std::string(338, '0') + "0000000000025" + "00000000000-1");
       }()},
      // FS-2000 readers by place of 1B E9, 1B EB, 1B EC, 1B ED, 1B E5 and 1D 05; what the
      // set does not keep sends nothing.
      {"LeitoresFS2000",
       [](TOrviECF& e) {
         TOrviECFClass& d = e.ECF();
         EXPECT_EQ(d.GetNumECF(), "0007");
         EXPECT_EQ(d.GetNumECF(), "0007");
         EXPECT_EQ(d.GetNumSerie(), "AB123456");
         EXPECT_EQ(d.GetSubtotal(), 11.5);
         EXPECT_EQ(d.GetGrandeTotal(), 12345.67);
         EXPECT_EQ(d.GetNumUltItem(), 5);
         EXPECT_EQ(d.GetVendaBruta(), 2345.67);
         EXPECT_EQ(d.GetNumCRO(), "000003");
         EXPECT_EQ(d.GetNumCRO(), "000003");
         EXPECT_EQ(d.GetNumGNF() + "|" + d.GetNumCRZ() + "|" + d.GetNumCOOInicial(), "000007|000045|000101");
         EXPECT_TRUE(d.GetHorarioVerao());
         EXPECT_TRUE(d.GetGavetaAberta());
         EXPECT_FALSE(d.GetPoucoPapel());
         EXPECT_EQ(d.GetCNPJ(), "");
         EXPECT_EQ(d.GetDataHoraUltimaReducaoZ(), 0);
         EXPECT_EQ(d.GetTotalIsencao(), 0);
       },
       R"(TX 1B E9 0D
RX ":000000000000000AB123456XXXX0007" 0D
TX 1B E9 0D
RX ":000000000000000AB123456XXXX0007" 0D
TX 1B EB 0D
RX ":000000000123005000000000000000000001150000000000001234567" 0D
TX 1B EB 0D
RX ":000000000123005000000000000000000001150000000000001234567" 0D
TX 1B EB 0D
RX ":000000000123005000000000000000000001150000000000001234567" 0D
TX 1B EC 0D
RX ":00000000000000001000000" 0D
TX 1B EB 0D
RX ":000000000123005000000000000000000001150000000000001234567" 0D
TX 1B ED 0D
RX ":00000000101000000000007000000000000000000000000000003000045" 0D
TX 1B ED 0D
RX ":00000000101000000000007000000000000000000000000000003000045" 0D
TX 1B ED 0D
RX ":00000000101000000000007000000000000000000000000000003000045" 0D
TX 1B ED 0D
RX ":00000000101000000000007000000000000000000000000000003000045" 0D
TX 1B E5 0D
RX ":XXXXXXX1" 0D
TX 1D 05 0D
RX ":80000" 0D
TX 1D 05 0D
RX ":80000" 0D
)", kDarumaAtiv2000},
      // Cancelling reverses the linked receipts issued after the last fiscal document (050);
      // the printer is awaited after the first question.
      {"CancelaCupomComVinculado", [](TOrviECF& e) { Dar(e).CancelaCupom(0); },
       R"(TX 1C "R" C8 "046" B4
RX ":" C8 "0461" 0D
TX 1D 06 1B
RX ":0000000" 0D
TX 1C "R" C8 "050" B3
RX ":" C8 "050000122" 0D
TX 1C "R" C8 "026" B2
RX ":" C8 "026000123" 0D
TX 1C "F" D6 8C
RX ":0000000" 0D
TX 1C "F" DA "000123" FF FF FF 7F
RX ":0000000" 0D
TX 1C "F" D6 8C
RX ":0000000" 0D
TX 1C "F" D3 89
RX ":0000000" 0D
TX 1D 06 1B
RX ":0000000" 0D
TX 1C "R" C8 "056" B5
RX ":" C8 "0560" 0D
)"},
  };
  std::vector<Linha> linhas;
  return LinhasDeComandosDaruma(std::begin(comandos), std::end(comandos));
}

std::vector<Linha> LinhasDarumaFW() {
  const Protocolo mfd{"DarumaFW", ProtocoloDaruma, kDarumaAtiv, TOrviECFModelo::ecfDaruma};
  using F = TOrviECFFinalizaArqMFD;
  return {
      // The printer takes the application's lines; the library keeps them too.
      {mfd,
       {"IdentificaPAF",
        [](TOrviECF& e) {
          DarumaFW d;
          Dar(e).IdentificaPAF("MVNFCE 4.0", "0123456789ABCDEF0123456789ABCDEF");
          const std::string c = d.Chamadas();
          EXPECT_NE(c.find("regAlterarValor_Daruma|ECF\\MensagemApl1|0123456789ABCDEF0123456789ABCDEF"),
                    std::string::npos) << c;
          EXPECT_NE(c.find("regAlterarValor_Daruma|ECF\\MensagemApl2|MVNFCE 4.0"), std::string::npos) << c;
        },
        kDarumaPAF}},
      {mfd,
       {"SintegraCopiado",
        [](TOrviECF& e) {
          DarumaFW d;
          const std::string arquivo = d.pasta + "sintegra_janeiro.txt";
          e.ECF().ArquivoMFD_DLL(kJan1, kJan31, arquivo, {}, F::finSintegra);
          std::ifstream f(arquivo, std::ios::binary);
          const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
          EXPECT_EQ(texto, "SINTEGRA\r\n");
          EXPECT_FALSE(std::filesystem::exists(d.pasta + "SINTEGRA.TXT"));
          EXPECT_TRUE(e.ECF().Ativo());
          const std::string c = d.Chamadas();
          EXPECT_NE(c.find("rGerarRelatorio_ECF_Daruma|SINTEGRA|DATAM|01012026|31012026"), std::string::npos) << c;
          EXPECT_NE(c.find("regAlterarValor_Daruma|ECF\\PortaSerial|" + e.Device().Porta()), std::string::npos) << c;
          EXPECT_NE(c.find("regAlterarValor_Daruma|START\\LocalArquivos|" + d.pasta), std::string::npos) << c;
        },
        kDarumaReativ}},
      // Refused before the library is even looked for (the map points nowhere).
      {mfd,
       {"SpedPorContador",
        [](TOrviECF& e) {
          DarumaFW d("/nao/existe/libdaruma.so");
          e.ECF().ArquivoMFD_DLL(1, 10, d.pasta + "sped.txt", {}, F::finSPED, TOrviECFTipoContador::tpcCRZ);
        },
        "", typeid(EOrviECFErro), "Finalidades SINTEGRA e SPED somente podem ser utilizadas por DATA DE MOVIMENTO"}},
      {mfd,
       {"ForaDeLinha",
        [](TOrviECF& e) {
          DarumaFW d;
          e.Desativar();
          e.ECF().ArquivoMFD_DLL(3, 7, d.pasta + "ato.txt", {}, F::finMF, TOrviECFTipoContador::tpcCRZ);
          EXPECT_FALSE(e.ECF().Ativo());
          EXPECT_TRUE(std::filesystem::exists(d.pasta + "ato.txt"));
          EXPECT_NE(d.Chamadas().find("rGerarRelatorioOffline_ECF_Daruma|MF|CRZ|000003|000007|" + d.pasta + "Daruma.mf|" +
                                      d.pasta + "Daruma.mfd|" + d.pasta + "Daruma.inf"),
                    std::string::npos);
        },
        ""}},
  };
}

// Epson: the activation reads columns, decimals, abilities and identification, then the
// component asks the state. It ends with the printer's answer: the acknowledgement the
// driver sends back opens each case's first line (runs in one direction join a line).
const char* const kEpsonAtiv = R"(TX 02 82 09 05 1C 00 00 03 "00B1"
RX 06 02 82 00 00 1C C0 00 1C 1C 00 00 1C "57" 03 "0223"
TX 06 02 83 05 85 1C 00 00 03 "012E"
RX 06 02 83 00 00 1C C0 00 1C 1C 00 00 1C "3" 1C "2" 03 "0239"
TX 06 02 84 09 0A 1C 00 00 03 "00B8"
RX 06 02 84 00 00 1C C0 00 1C 1C 00 00 1C "N" 1C "N" 1C "N" 1C "N" 1C "S" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 03 "07D8"
TX 06 02 85 04 1B 02 1C 00 00 03 "00C7"
RX 06 02 85 00 00 1C C0 00 1C 1C 00 00 1C "EP0123456789" 1C "MFD0001" 1C "x" 1C "TM-T81 FBIII" 1C "x" 1C "01.00.00" 03 "0BFB"
TX 06 02 86 08 10 1C 00 00 03 "00BF"
RX 06 02 86 00 00 1C C0 00 1C 1C 00 00 1C "0" 03 "01EB"
)";

TOrviECFEstado EstadoEpson(TOrviECF& e) { return e.ECF().GetEstado(); }

std::vector<Linha> LinhasEpson() {
  const Protocolo epson{"Epson", ProtocoloEpson, kEpsonAtiv, TOrviECFModelo::ecfEpson};
  using E = TOrviECFEstado;
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(EstadoEpson(e), esperado); }; };
  // The X reading in the free-text form, answered with a return code (two bytes) and its sum.
  auto leituraX = [](TOrviECF& e) { e.EnviaComando(std::string("0802\x1C" "0000")); };
  auto comRetorno = [](const std::string& codigo, const std::string& soma) {
    return "TX 06 02 87 08 1B 02 1C 00 00 03 \"00CD\"\nRX 06 02 87 00 00 1C C0 00 1C 1C " + codigo + " 03 \"" +
           soma + "\"\nTX 06\n";
  };
  return {
      {epson,
       {"Ativacao",
        [](TOrviECF& e) {
          auto& d = dynamic_cast<TOrviECFEpson&>(e.ECF());
          EXPECT_EQ(d.Colunas(), 57);
          EXPECT_EQ(d.DecimaisQtd(), 3);
          EXPECT_EQ(d.DecimaisPreco(), 2);
          EXPECT_TRUE(d.ImprimeChequeHabilitado());
          EXPECT_FALSE(d.LeituraCMC7Habilitada());
          EXPECT_TRUE(d.IsFBIII());
          EXPECT_FALSE(d.UsarDLL());
          EXPECT_EQ(e.Device().Baud(), 38400);
        },
        "TX 06\n"}},
      // 38400 against a printer at 115200: the first identification goes unanswered.
      {epson,
       {"Velocidade", [](TOrviECF& e) { EXPECT_EQ(e.Device().Baud(), 115200); }, "TX 06\n", typeid(void), "",
        R"(TX 02 82 09 05 1C 00 00 03 "00B1" 02 83 09 05 1C 00 00 03 "00B2"
RX 06 02 83 00 00 1C C0 00 1C 1C 00 00 1C "57" 03 "0224"
TX 06 02 84 05 85 1C 00 00 03 "012F"
RX 06 02 84 00 00 1C C0 00 1C 1C 00 00 1C "3" 1C "2" 03 "023A"
TX 06 02 85 09 0A 1C 00 00 03 "00B9"
RX 06 02 85 00 00 1C C0 00 1C 1C 00 00 1C "N" 1C "N" 1C "N" 1C "N" 1C "S" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 1C "N" 03 "07D9"
TX 06 02 86 04 1B 02 1C 00 00 03 "00C8"
RX 06 02 86 00 00 1C C0 00 1C 1C 00 00 1C "EP0123456789" 1C "MFD0001" 1C "x" 1C "TM-T81 FBIII" 1C "x" 1C "01.00.00" 03 "0BFC"
TX 06 02 87 08 10 1C 00 00 03 "00C0"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 1C "0" 03 "01EC"
)",
        1}},
      {epson, {"EstadoVenda", estado(E::estVenda), R"(TX 06 02 87 08 10 1C 00 00 03 "00C0"
RX 06 02 87 00 00 1C C0 01 1C 1C 00 00 1C "0" 03 "01ED"
TX 06 02 88 0A 0A 1C 00 00 03 "00BD"
RX 06 02 88 00 00 1C C0 00 1C 1C 00 00 1C "0" 1C "0" 1C "0" 1C "0" 1C "0" 1C "0" 1C "0" 1C "0" 1C "0" 1C "0" 1C "1" 03 "04E6"
TX 06
)"}},
      {epson, {"Progresso", estado(E::estLivre), R"(TX 06 02 87 08 10 1C 00 00 03 "00C0"
RX 06 02 80 03 "0085" 02 87 00 00 1C C0 00 1C 1C 00 00 1C "0" 03 "01EC"
TX 06
)"}},
      // An answer to an earlier command is acknowledged and dropped.
      {epson, {"SequenciaAntiga", estado(E::estRequerZ), R"(TX 06 02 87 08 10 1C 00 00 03 "00C0"
RX 06 02 86 00 00 1C C0 00 1C 1C 00 00 1C "0" 03 "01EB"
TX 06
RX 02 87 00 00 1C C0 00 1C 1C 00 00 1C "4" 03 "01F0"
TX 06
)"}},
      // The frame in place of the acknowledgement: its STX is put back.
      {epson, {"SemACK", estado(E::estBloqueada), R"(TX 06 02 87 08 10 1C 00 00 03 "00C0"
RX 02 87 00 00 1C C0 00 1C 1C 00 00 1C "2" 03 "01EE"
TX 06
)"}},
      {epson, {"ChecksumErrado", estado(E::estRequerX), R"(TX 06 02 87 08 10 1C 00 00 03 "00C0"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 1C "3" 03 "ZZZZ"
TX 15
RX 02 87 00 00 1C C0 00 1C 1C 00 00 1C "3" 03 "01EF"
TX 06
)"}},
      {epson, {"BitsFiscais", estado(E::estDesconhecido), R"(TX 06 02 87 08 10 1C 00 00 03 "00C0"
RX 06 02 87 00 00 1C 80 00 1C 1C 00 00 1C "0" 03 "01AC"
TX 06
)"}},
      {epson, {"Intervencao", estado(E::estDesconhecido), R"(TX 06 02 87 08 10 1C 00 00 03 "00C0"
RX 06 02 87 00 00 1C C0 00 1C 1C 01 06 03 "01A7"
TX 06
)"}},
      // The free-text form of a command, and a return code with its text.
      {epson,
       {"ErroRetorno", [](TOrviECF& e) { e.EnviaComando(std::string("0802\x1C" "0000")); },
        R"(TX 06 02 87 08 1B 02 1C 00 00 03 "00CD"
RX 06 02 87 00 00 1C C0 00 1C 1C 0A 15 03 "01BF"
TX 06
)",
        typeid(EOrviECFSemResposta), "Erro retornado pela Impressora: Epson\r\n\r\nErro: 0A15 - Cancelamento de CDC necessária."}},
      // The paper-out code goes to the paper-end handling, not to the error text; a code the
      // table has no text for is a success.
      {epson, {"FaltaPapel", leituraX, comRetorno("03 04", "01A7"), typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      {epson, {"RetornoSemTexto", leituraX, comRetorno("04 04", "01A8")}},
      // A memory file on the serial port: the port is lent to the library and taken back, and
      // the driver comes back (only the sub-model is read again).
      {epson,
       {"EspelhoSerial",
        [](TOrviECF& e) {
          const std::string pasta = ::testing::TempDir() + "epsonserial" + std::to_string(::getpid()) + "/";
          const std::string log = pasta + "chamadas.log";
          std::filesystem::remove_all(pasta);
          std::filesystem::create_directories(pasta);
          platform::lib::LibraryNames().Set("InterfaceEpson.dll", std::string(MVSIM_DIR) + "/libmvsim.so");
          ::setenv("MVSIM_LOG", log.c_str(), 1);
          e.ECF().EspelhoMFD_DLL(1, 5, pasta + "espelho.txt", {});
          ::unsetenv("MVSIM_LOG");
          std::ifstream f(log, std::ios::binary);
          const std::string c((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
          // The library gets the port's number (the digits of its name).
          std::string numero;
          for (char ch : e.Device().Porta())
            if (ch >= '0' && ch <= '9') numero += ch;
          EXPECT_EQ(c, "EPSON_Serial_Abrir_Porta|38400|" + std::to_string(std::stoi("0" + numero)) +
                           "\nEPSON_Config_Habilita_EAD|0\n"
                           "EPSON_Obter_Dados_MF_MFD|000001|000005|2|65535|0|0|" + pasta + "Orvi\n"
                           "EPSON_Serial_Fechar_Porta\n");
          EXPECT_TRUE(std::filesystem::exists(pasta + "espelho.txt"));
          EXPECT_TRUE(e.ECF().Ativo());
          std::filesystem::remove_all(pasta);
        },
        R"(TX 06 02 87 04 1B 02 1C 00 00 03 "00C9"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 1C "EP0123456789" 1C "MFD0001" 1C "x" 1C "TM-T81 FBIII" 1C "x" 1C "01.00.00" 03 "0BFD"
TX 06
)"}},
      {epson,
       {"NACK", [](TOrviECF& e) { e.ECF().GetEstado(); }, R"(TX 06 02 87 08 10 1C 00 00 03 "00C0"
RX 15
)",
        typeid(EOrviECFSemResposta), "Impressora Epson não reconheceu o Comando\r\n (NACK)"}},
      // A Z two hours ahead of the printer's clock goes with the clock + 300 seconds.
      {epson,
       {"ReducaoZAdiantada",
        [](TOrviECF& e) { e.ECF().ReducaoZ(platform::sys::EncodeDateTime(2026, 12, 28, 12, 0, 0)); },
        R"(TX 06 02 87 05 1B 02 1C 00 00 03 "00CA"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 1C "28122026" 1C "100000" 03 "0490"
TX 06 02 88 08 01 1C 00 01 1C "28122026" 1C "100500" 03 "03A8"
RX 06 02 88 00 00 1C C0 00 1C 1C 00 00 03 "01A1"
TX 06
)"}},
  };
}

// Separated fields: an escaped separator stays in its field, an escaped end byte does not
// end the answer, a field the answer lacks is empty, a wrong hex sum is a broken answer.
std::vector<Linha> LinhasImaginariaSeparada() {
  const Protocolo imaginaria{"ImaginariaSeparada", ImaginariaSeparada, R"(TX 02 "0S" 03 "0088"
RX 06 02 "0" 00 00 03 "0035"
)"};
  const std::vector<Caso> casos = {
      {"Pagamento", [](TOrviECF& e) { e.ECF().EfetuaPagamento("0\x1C", 12.48, "ab", false, 0); },
       R"(TX 02 "1P0" 1B 1C 1C "1248" 1C "ab" 03 "02B7"
RX 06 02 "1" 00 00 03 "0036"
)"},
      {"CampoComEscapes", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumSerie(), "AB\x03" "12"); },
       R"(TX 02 "1N" 03 "0084"
RX 06 02 "1" 00 00 "X" 1C "AB" 1B 03 "12" 1C "Z" 03 "0224"
)"},
      {"CampoAusente", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumCupom(), ""); }, R"(TX 02 "1C" 03 "0079"
RX 06 02 "1" 00 00 03 "0036"
)"},
      {"PrimeiroCampo", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumCupom(), "0042"); }, R"(TX 02 "1C" 03 "0079"
RX 06 02 "1" 00 00 "0042" 03 "00FC"
)"},
      {"SomaErrada", [](TOrviECF& e) { e.ECF().GetNumSerie(); }, R"(TX 02 "1N" 03 "0084"
RX 06 02 "1" 00 00 "X" 1C "AB" 1B 03 "12" 1C "Z" 03 "0000"
)",
       typeid(EOrviECFSemResposta), "Erro. Resposta da Impressora Imaginaria IF-2 inválida: checksum"},
      {"ErroDoStatus", [](TOrviECF& e) { e.ECF().GetNumCupom(); }, R"(TX 02 "1C" 03 "0079"
RX 06 02 "1" 00 04 03 "003A"
)",
       typeid(EOrviECFErro), "Nenhum cupom fiscal aberto"},
  };
  std::vector<Linha> linhas;
  for (const Caso& c : casos) linhas.push_back({imaginaria, c});
  // Answers kept by name once accepted: the old ones forgotten first where the command says so,
  // none kept from a short answer that must be whole, nothing kept or forgotten on a refusal; the
  // item's discount by two of its arguments.
  using Ac = TOrviECFAcao;
  const auto comGuarda = [] {
    auto p = std::make_shared<TOrviECFProtocolo>(*ImaginariaSeparada());
    p->Formatos["item"] = {.Largura = 3};
    const std::vector<TOrviECFCampo> campos = {{.Nome = "SubTotal", .Ordem = 0}, {.Nome = "Cancelado", .Ordem = 1}};
    p->Comandos.push_back({.Codigo = "I", .Parametros = {{"item", "item"}}, .Campos = campos, .Nome = "CancelaItem",
                           .Guarda = true, .EsqueceAoAceitar = {"RespostasComando"}});
    p->Comandos.push_back({.Codigo = "K", .Parametros = {{"item", "item"}}, .Campos = campos, .Nome = "CancelaDesconto",
                           .Guarda = true, .GuardaInteira = true});
    p->Comandos.push_back({.Codigo = "DP", .Parametros = {{"item", "item"}, {"valor", "valor"}}, .Nome = "Percentual"});
    p->Comandos.push_back({.Codigo = "DV", .Parametros = {{"item", "item"}, {"valor", "valor"}}, .Nome = "Valor"});
    p->Acoes = {{.Acao = Ac::CancelaItemVendido, .Comandos = {"CancelaItem"}},
                {.Acao = Ac::CancelaDescontoAcrescimoItem, .Comandos = {"CancelaDesconto"}},
                {.Acao = Ac::DescontoAcrescimoItemAnterior, .Comandos = {"Percentual"},
                 .SeArgumentos = {{"descontoAcrescimo", "D"}, {"tipo", "%"}}},
                {.Acao = Ac::DescontoAcrescimoItemAnterior, .Comandos = {"Valor"}}};
    return std::shared_ptr<const TOrviECFProtocolo>(p);
  };
  using Guardadas = std::map<std::string, std::string>;
  const auto guardadas = [](TOrviECF& e) -> Guardadas& {
    return dynamic_cast<TOrviECFProtocoloClass&>(e.ECF()).RespostasComando;
  };
  const Protocolo guarda{"ImaginariaSeparada", comGuarda, imaginaria.ativacao};
  linhas.push_back({guarda,
                    {"GuardaAoAceitar",
                     [guardadas](TOrviECF& e) {
                       guardadas(e)["Antigo"] = "x";
                       e.ECF().CancelaItemVendido(2);
                       EXPECT_EQ(guardadas(e), (Guardadas{{"Cancelado", "250"}, {"SubTotal", "1000"}}));
                       e.ECF().CancelaDescontoAcrescimoItem(2, "D");
                       EXPECT_EQ(guardadas(e), (Guardadas{{"Cancelado", "250"}, {"SubTotal", "1000"}}));
                       e.ECF().DescontoAcrescimoItemAnterior(1.5, "D", "%", 2);
                       e.ECF().DescontoAcrescimoItemAnterior(1.5, "D", "$", 2);
                     },
                     R"(TX 02 "1I002" 03 "0111"
RX 06 02 "1" 00 00 "1000" 1C "250" 03 "01AA"
TX 02 "2K002" 03 "0114"
RX 06 02 "2" 00 00 "900" 03 "00D0"
TX 02 "3DP002" 1C "150" 03 "0210"
RX 06 02 "3" 00 00 03 "0038"
TX 02 "4DV002" 1C "150" 03 "0217"
RX 06 02 "4" 00 00 03 "0039"
)"}});
  linhas.push_back({guarda,
                    {"RecusadoNaoGuarda",
                     [guardadas](TOrviECF& e) {
                       guardadas(e)["Antigo"] = "x";
                       try {
                         e.ECF().CancelaItemVendido(2);
                       } catch (...) {
                         EXPECT_EQ(guardadas(e), (Guardadas{{"Antigo", "x"}}));
                         throw;
                       }
                     },
                     R"(TX 02 "1I002" 03 "0111"
RX 06 02 "1" 00 04 03 "003A"
)",
                     typeid(EOrviECFErro), "Nenhum cupom fiscal aberto"}});
  return linhas;
}

// Epson documents on the serial port, sequences going on from the activation's five
// commands: each operation's command, extension and fields, the answer fields it keeps
// and a command the printer refuses.
std::vector<Linha> LinhasEpsonDocumentos() {
  const Protocolo epson{"Epson", ProtocoloEpson, kEpsonAtiv, TOrviECFModelo::ecfEpson};
  // A cancellation keeps the amount the printer answers it took off.
  auto cancela = [](void (*acao)(TOrviECFEpson&), const char* cancelado) {
    return [acao, cancelado](TOrviECF& e) {
      auto& d = dynamic_cast<TOrviECFEpson&>(e.ECF());
      acao(d);
      EXPECT_EQ(d.RespostasComando["ValorCancelado"], cancelado);
    };
  };
  const std::vector<Caso> casos = {
      {"DocumentoCupom",
       [](TOrviECF& e) {
         auto& d = dynamic_cast<TOrviECFEpson&>(e.ECF());
         d.AbreCupom();
         d.VendeItem("789", "ARROZ TIPO 1", "T01", 2.5, 4.99, 0.5, "UN", "$", "D", 0);
         EXPECT_EQ(d.RespostasComando["SubTotal"], "1197");
         d.SubtotalizaCupom(-1.0, "");
         d.EfetuaPagamento("01", 20.0, "troco em notas", false, 0);
         EXPECT_EQ(d.RespostasComando["TotalTroco"], "903");
         d.FechaCupom("Volte sempre", 0);
         EXPECT_EQ(d.RespostasComando["NumCCF"], "000042");
         EXPECT_EQ(d.RespostasComando["TotalPago"], "2000");
       },
       R"(TX 06 02 87 0A 01 1C 00 00 1C 1C 03 "00EB"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 03 "01A0"
TX 06 02 88 0A 12 1C 00 00 1C "789" 1C "ARROZ TIPO 1" 1C "2500" 1C "UN" 1C "499" 1C "T01" 1C "3" 1C "2" 1C "N" 1C "N" 03 "0986"
RX 06 02 88 00 00 1C C0 00 1C 1C 00 00 1C "1" 03 "01EE"
TX 06 02 89 0A 07 1C 00 10 1C "0" 1C "50" 03 "0198"
RX 06 02 89 00 00 1C C0 00 1C 1C 00 00 1C "1197" 03 "0290"
TX 06 02 8A 0A 04 1C 00 06 1C "100" 03 "016C"
RX 06 02 8A 00 00 1C C0 00 1C 1C 00 00 1C "1097" 03 "0290"
TX 06 02 8B 0A 05 1C 00 00 1C "01" 1C "2000" 1C "troco em notas" 1C 03 "07AC"
RX 06 02 8B 00 00 1C C0 00 1C 1C 00 00 1C "0" 1C "903" 03 "02A8"
TX 06 02 8C 0A 22 1C 00 00 1C "Volte sempre" 1C 1C 1C 1C 1C 1C 1C 03 "066F"
RX 06 02 8C 00 00 1C C0 00 1C 1C 00 00 03 "01A5"
TX 06 02 8D 0A 06 1C 00 01 03 "00BF"
RX 06 02 8D 00 00 1C C0 00 1C 1C 00 00 1C "000042" 1C "2000" 1C "903" 03 "047E"
TX 06
)"},
      {"DocumentoCupomConsumidor",
       [](TOrviECF& e) {
         e.ECF().Consumidor().AtribuiConsumidor("12345678909", "FULANO DE TAL",
                                                "RUA DAS FLORES, 1234, APARTAMENTO 56, BLOCO B");
         e.ECF().AbreCupom();
       },
       R"(TX 06 02 87 0A " " 1C 00 01 1C "12345678909" 1C "FULANO DE TAL" 1C "RUA DAS FLORES, 1234, APARTAMENTO 56, BL" 1C "OCO B" 03 "1209"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 03 "01A0"
TX 06 02 88 0A 01 1C 00 00 1C 1C 03 "00EC"
RX 06 02 88 00 00 1C C0 00 1C 1C 00 00 03 "01A1"
TX 06
)"},
      {"DocumentoCancelaItem", cancela([](TOrviECFEpson& d) { d.CancelaItemVendido(2); }, "250"),
       R"(TX 06 02 87 0A 18 1C 00 04 1C "2" 03 "011C"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 1C "1000" 1C "250" 03 "0330"
TX 06
)"},
      {"DocumentoCancelaCupom", cancela([](TOrviECFEpson& d) { d.CancelaCupom(0); }, "1097"),
       R"(TX 06 02 87 0A 18 1C 00 08 1C "1" 03 "011F"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 1C "0" 1C "1097" 03 "02D9"
TX 06
)"},
      {"DocumentoRecusado",
       [](TOrviECF& e) { e.ECF().CancelaItemVendido(9); },
       R"(TX 06 02 87 0A 18 1C 00 04 1C "9" 03 "0123"
RX 06 02 87 00 00 1C C0 00 1C 1C 0E 13 03 "01C1"
TX 06
)",
       typeid(EOrviECFSemResposta), "Erro retornado pela Impressora: Epson\r\n\r\nErro: 0E13 - Não foi possível cancelar o item."},
      {"DocumentoNaoFiscal",
       [](TOrviECF& e) {
         auto& d = dynamic_cast<TOrviECFEpson&>(e.ECF());
         d.AbreNaoFiscal("", "", "");
         d.RegistraItemNaoFiscal("01", 10.0, "");
         d.SubtotalizaNaoFiscal(0.5, "");
         d.EfetuaPagamentoNaoFiscal("01", 10.5, "", false);
         d.FechaNaoFiscal("", 0);
       },
       R"(TX 06 02 87 0E 01 1C 00 00 1C 03 "00D3"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 03 "01A0"
TX 06 02 88 0E 15 1C 00 00 1C "01" 1C "1000" 03 "0226"
RX 06 02 88 00 00 1C C0 00 1C 1C 00 00 03 "01A1"
TX 06 02 89 0E 16 1C 00 07 1C "50" 03 "0156"
RX 06 02 89 00 00 1C C0 00 1C 1C 00 00 1C "1050" 03 "0284"
TX 06 02 8A 0E 1B 1A 1C 00 00 1C "01" 1C "1050" 1C 1C 03 "0285"
RX 06 02 8A 00 00 1C C0 00 1C 1C 00 00 1C "0" 1C "0" 03 "023B"
TX 06 02 8B 0E 06 1C 00 01 03 "00C1"
RX 06 02 8B 00 00 1C C0 00 1C 1C 00 00 03 "01A4"
TX 06
)"},
      {"DocumentoCancelaNaoFiscal",
       [](TOrviECF& e) { e.ECF().CancelaNaoFiscal(); },
       R"(TX 06 02 87 0E 18 1C 00 08 1C "1" 03 "0123"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 1C "0" 1C "1050" 03 "02CE"
TX 06
)"},
      {"DocumentoRelatorio",
       [](TOrviECF& e) {
         e.ECF().AbreRelatorioGerencial(1);
         e.ECF().LinhaRelatorioGerencial("Linha 1", 0);
         e.ECF().FechaRelatorio();
       },
       R"(TX 06 02 87 0E 01 1C 00 04 1C "1" 03 "0108"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 03 "01A0"
TX 06 02 88 0E 1B 02 1C 00 00 1C "Linha 1" 03 "032D"
RX 06 02 88 00 00 1C C0 00 1C 1C 00 00 03 "01A1"
TX 06 02 89 08 10 1C 00 00 03 "00C2"
RX 06 02 89 00 00 1C C0 1B 02 1C 1C 00 00 1C "0" 03 "020B"
TX 06 02 8A 0E 06 1C 00 01 03 "00C0"
RX 06 02 8A 00 00 1C C0 00 1C 1C 00 00 03 "01A3"
TX 06
)"},
      {"DocumentoLeituraX",
       [](TOrviECF& e) { e.ECF().LeituraX(); },
       R"(TX 06 02 87 08 10 1C 00 00 03 "00C0"
RX 06 02 87 00 00 1C C0 00 1C 1C 00 00 1C "0" 03 "01EC"
TX 06 02 88 08 1B 02 1C 00 00 03 "00CE"
RX 06 02 88 00 00 1C C0 00 1C 1C 00 00 03 "01A1"
TX 06
)"},
  };
  std::vector<Linha> linhas;
  for (const Caso& c : casos) linhas.push_back({epson, c});
  return linhas;
}

// FiscNET: text frames "{counter;name;params;length}". The activation reads the version,
// the PAF text, brand and model, then the component asks the state.
const char* const kFiscNETAtiv = R"(TX "{1;LeTexto;NomeTexto=" 22 "VersaoSW" 22 ";31}"
RX "{1;0;ValorTexto=" 22 "01.00.02" 22 ";26}"
TX "{2;LeTexto;NomeTexto=" 22 "TextoLivre" 22 ";33}"
RX "{2;0;ValorTexto=" 22 "MD5\x0APDV 1.0" 22 ";32}"
TX "{3;LeTexto;NomeTexto=" 22 "Marca" 22 ";28}"
RX "{3;0;ValorTexto=" 22 "ELGIN" 22 ";23}"
TX "{4;LeTexto;NomeTexto=" 22 "Modelo" 22 ";29}"
RX "{4;0;ValorTexto=" 22 "ELGIN K" 22 ";25}"
TX "{5;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX "{5;0;ValorInteiro=1;19}"
TX "{6;LeInteiro;NomeInteiro=" 22 "Indicadores" 22 ";38}"
RX "{6;0;ValorInteiro=0;19}"
)";

std::string AtivacaoFiscNET(const std::string& modelo, int tamanho) {
  std::string a = kFiscNETAtiv;
  const std::string de = "RX \"{4;0;ValorTexto=\" 22 \"ELGIN K\" 22 \";25}\"";
  a.replace(a.find(de), de.size(),
            "RX \"{4;0;ValorTexto=\" 22 \"" + modelo + "\" 22 \";" + std::to_string(tamanho) + "}\"");
  return a;
}

// Documents, reports and readings; counters go on from the activation's six commands.
const std::string kFiscNETCupom = R"(TX "{7;AbreCupomFiscal;;19}"
RX "{7;0;;5}"
TX "{8;VendeItem;CodAliquota=1 CodProduto=" 22 "789" 22 " NomeProduto=" 22 "ARROZ" 22 " PrecoUnitario=4,99 Quantidade=2,5 Unidade=" 22 "UN" 22 ";110}"
RX "{8;0;;5}"
TX "{9;AcresceItemFiscal;Cancelar=f ValorAcrescimo=1,5;50}"
RX "{9;0;;5}"
TX "{10;AcresceSubtotal;Cancelar=f ValorAcrescimo=-2;48}"
RX "{10;0;;6}"
TX "{11;PagaCupom;CodMeioPagamento=1 Valor=20;41}"
RX "{11;0;;6}"
TX "{12;ImprimeTexto;TextoLivre=" 22 "MD5\x0APDV 1.0\x0AVolte sempre\x0A" 22 ";64}"
RX "{12;0;;6}"
TX "{13;EncerraDocumento;;21}"
RX "{13;0;;6}"
)";
// The consumer cut to the printer's widths, a department, an empty unit, the item's
// percent discount and its cancel, an item cancelled and a payment with its text.
const std::string kFiscNETCupomConsumidor = R"(TX "{7;AbreCupomFiscal;IdConsumidor=" 22 "12345678901234567890123456789" 22 " NomeConsumidor=" 22 "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN" 22 " EnderecoConsumidor=" 22 "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE" 22 ";213}"
RX "{7;0;;5}"
TX "{8;VendeItem;CodDepartamento=3 CodAliquota=2 CodProduto=" 22 "7891234567890" 22 " NomeProduto=" 22 "FEIJAO" 22 " PrecoUnitario=7,125 Quantidade=1 Unidade=" 22 22 ";136}"
RX "{8;0;;5}"
TX "{9;AcresceItemFiscal;Cancelar=f ValorPercentual=-10;51}"
RX "{9;0;;5}"
TX "{10;AcresceItemFiscal;Cancelar=t NumItem=1;42}"
RX "{10;0;;6}"
TX "{11;AcresceItemFiscal;Cancelar=f NumItem=1 ValorAcrescimo=0,5;61}"
RX "{11;0;;6}"
TX "{12;CancelaItemFiscal;NumItem=1;31}"
RX "{12;0;;6}"
TX "{13;PagaCupom;CodMeioPagamento=3 TextoAdicional=" 22 "TROCO" 22 " Valor=12,345;68}"
RX "{13;0;;6}"
)";
const std::string kFiscNETCancelaEstorno = R"(TX "{7;CancelaCupom;;16}"
RX "{7;8086;NomeErro=" 22 "ErroCMDCancelamentoCCD" 22 ";41}"
TX "{8;LeInteiro;NomeInteiro=" 22 "COO" 22 ";30}"
RX "{8;0;ValorInteiro=3;19}"
TX "{9;EstornaCreditoDebito;COO=3;29}"
RX "{9;0;;5}"
TX "{10;EncerraDocumento;;21}"
RX "{10;0;;6}"
TX "{11;CancelaCupom;;17}"
RX "{11;0;;6}"
TX "{12;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";40}"
RX "{12;0;ValorInteiro=1;20}"
TX "{13;LeInteiro;NomeInteiro=" 22 "Indicadores" 22 ";39}"
RX "{13;0;ValorInteiro=0;20}"
)";
const std::string kFiscNETEstornaCCD = R"(TX "{7;LeInteiro;NomeInteiro=" 22 "TipoUltimoDocEmitido" 22 ";47}"
RX "{7;0;ValorInteiro=12;20}"
TX "{8;LeInteiro;NomeInteiro=" 22 "COO" 22 ";30}"
RX "{8;0;ValorInteiro=30;20}"
TX "{9;EstornaCreditoDebito;COO=30;30}"
RX "{9;0;;5}"
TX "{10;EncerraDocumento;;21}"
RX "{10;0;;6}"
TX "{11;EstornaCreditoDebito;COO=29;31}"
RX "{11;0;;6}"
TX "{12;EncerraDocumento;;21}"
RX "{12;0;;6}"
TX "{13;EstornaCreditoDebito;COO=28;31}"
RX "{13;8014;NomeErro=" 22 "ErroCMDCOOInvalido" 22 ";38}"
)";
const std::string kFiscNETLeituras = R"(TX "{7;EmiteReducaoZ;Hora=#23:10:00#;32}"
RX "{7;8092;NomeErro=" 22 "ErroCMDParametroInvalido" 22 ";43}"
TX "{8;EmiteReducaoZ;;17}"
RX "{8;0;;5}"
TX "{9;AvancaPapel;Avanco=210;25}"
RX "{9;0;;5}"
TX "{10;EmiteLeituraMF;Destino=" 22 "I" 22 " LeituraSimplificada=t ReducaoFinal=10 ReducaoInicial=1;85}"
RX "{10;0;;6}"
TX "{11;EmiteLeituraX;Destino=" 22 "S" 22 ";29}"
RX "{11;0;;6}"
TX "{12;LeImpressao;;16}"
RX "{12;0;TextoImpressao=" 22 "LEITURA X\x0ACOO: 000123" 22 ";47}"
TX "{13;LeImpressao;;16}"
RX "{13;0;TextoImpressao=" 22 22 ";23}"
)";
const std::string kFiscNETRelatorio = R"(TX "{7;ImprimeTexto;TextoLivre=" 22 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0Axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0Axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0Axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0Axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0Axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0Axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0Axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0Axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0Axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0A" 22 ";549}"
RX "{7;0;;5}"
TX "{8;ImprimeTexto;TextoLivre=" 22 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0Axxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0A" 22 ";133}"
RX "{8;0;;5}"
)";

TOrviECFFiscNET& FN(TOrviECF& e) { return dynamic_cast<TOrviECFFiscNET&>(e.ECF()); }

// A LeInteiro exchange with counter `c`: the register asked and the value the printer answers.
std::string TxInteiroFiscNET(int c, const std::string& nome) {
  const std::string n = std::to_string(c);
  const std::string pedido = "{" + n + ";LeInteiro;NomeInteiro=\"" + nome + "\"";
  return "TX \"{" + n + ";LeInteiro;NomeInteiro=\" 22 \"" + nome + "\" 22 \";" + std::to_string(pedido.size()) +
         "}\"\n";
}
std::string TrocaInteiroFiscNET(int c, const std::string& nome, int valor) {
  const std::string resposta = "{" + std::to_string(c) + ";0;ValorInteiro=" + std::to_string(valor);
  return TxInteiroFiscNET(c, nome) + "RX \"" + resposta + ";" + std::to_string(resposta.size()) + "}\"\n";
}

// The fiscal state register's values, and the indicators read when it is free or unknown;
// then the paper-out return codes, with no event to take them.
std::vector<Linha> LinhasFiscNETEstados(const Protocolo& fiscnet) {
  using E = TOrviECFEstado;
  struct Estado {
    const char* nome;
    int valor, indicadores;  // indicadores < 0: not read
    E esperado;
  };
  const Estado estados[] = {
      {"Estado0", 0, 0, E::estDesconhecido},          {"Estado1", 1, 0, E::estLivre},
      {"Estado1Indicador64", 1, 64, E::estLivre},     {"Estado1Indicador32", 1, 32, E::estBloqueada},
      {"Estado1Indicador128", 1, 128, E::estRequerZ}, {"Estado0Indicador32", 0, 32, E::estBloqueada},
      {"Estado2", 2, -1, E::estVenda},                {"Estado4", 4, -1, E::estPagamento},
      {"Estado16", 16, -1, E::estPagamento},          {"Estado32", 32, -1, E::estRelatorio},
      {"Estado64", 64, -1, E::estRelatorio},          {"Estado128", 128, -1, E::estNaoFiscal},
      {"Estado6", 6, 0, E::estDesconhecido},          {"Estado256Indicador128", 256, 128, E::estRequerZ},
  };
  std::vector<Linha> v;
  for (const Estado& s : estados) {
    std::string t = TrocaInteiroFiscNET(7, "EstadoFiscal", s.valor);
    if (s.indicadores >= 0) t += TrocaInteiroFiscNET(8, "Indicadores", s.indicadores);
    const E esperado = s.esperado;
    v.push_back({fiscnet, {s.nome, [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }, t}});
  }
  // The last document's type register, each value and one on either side of the list.
  using D = TOrviECFTipoDocumento;
  const D documentos[] = {D::docNenhum,         D::docLX,          D::docRZ,
                          D::docCF,             D::docCNF,         D::docCNF,
                          D::docCNF,            D::docCFCancelamento, D::docCFCancelamento,
                          D::docCNFCancelamento, D::docCupomAdicional, D::docLMF,
                          D::docCCD,            D::docCCD,         D::docCCD,
                          D::docRG,             D::docEstornoPagto, D::docEstornoCCD,
                          D::docNenhum};
  static const std::vector<std::string> nomes = [] {
    std::vector<std::string> n;
    for (int i = 0; i <= 18; ++i) n.push_back("TipoDocumento" + std::to_string(i));
    return n;
  }();
  for (int i = 0; i <= 18; ++i) {
    const D esperado = documentos[i];
    v.push_back({fiscnet,
                 {nomes[i].c_str(), [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetTipoUltimoDocumento(), esperado); },
                  TrocaInteiroFiscNET(7, "TipoUltimoDocEmitido", i)}});
  }
  struct SemPapel {
    const char* nome;
    const char* codigo;
  };
  for (const SemPapel& p : {SemPapel{"SemPapel7003", "7003"}, SemPapel{"SemPapel7004", "7004"}}) {
    const std::string resposta = std::string("{7;") + p.codigo + ";NomeErro=\"ErroSemPapel\"";
    const std::string rx = std::string("RX \"{7;") + p.codigo + ";NomeErro=\" 22 \"ErroSemPapel\" 22 \";" +
                           std::to_string(resposta.size()) + "}\"\n";
    v.push_back({fiscnet,
                 {p.nome, [](TOrviECF& e) { e.ECF().GetEstado(); }, TxInteiroFiscNET(7, "EstadoFiscal") + rx,
                  typeid(EOrviECFSemPapel), "FIM DE PAPEL"}});
  }
  return v;
}

std::vector<Linha> LinhasFiscNET() {
  const Protocolo fiscnet{"FiscNET", ProtocoloFiscNET, kFiscNETAtiv, TOrviECFModelo::ecfFiscNET,
                          [](TOrviECF& e) { e.Device().SetParity(dev::TParity::pNone); }};
  using E = TOrviECFEstado;
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }; };
  auto colunas = [](int n) { return [n](TOrviECF& e) { EXPECT_EQ(e.ECF().Colunas(), n); }; };
  const std::string prefixo = "Erro retornado pela Impressora: FiscNET: ELGIN - ELGIN K\r\n\r\n";
  std::vector<Linha> v = {
      {fiscnet,
       {"Ativacao",
        [](TOrviECF& e) {
          auto& d = dynamic_cast<TOrviECFFiscNET&>(e.ECF());
          EXPECT_EQ(d.Colunas(), 48);
          EXPECT_EQ(d.ModeloStr(), "FiscNET: ELGIN - ELGIN K");
          EXPECT_EQ(d.MarcaECF(), "elgin");
          EXPECT_EQ(d.ModeloECF(), "ELGIN K");
          EXPECT_EQ(d.DecimaisQtd(), 3);
          EXPECT_EQ(d.DecimaisPreco(), 3);
          EXPECT_EQ(e.Device().Baud(), 115200);
          EXPECT_EQ(e.Device().HandShake(), dev::THandShake::hsRTS_CTS);
        },
        ""}},
      {fiscnet,
       {"Cupom",
        [](TOrviECF& e) {
          TOrviECFFiscNET& d = FN(e);
          d.AbreCupom();  // no consumer: no parameters, and none identified at the close
          d.VendeItem("789", "ARROZ", "1", 2.5, 4.99, 1.5, "UN", "$", "A", -1);
          d.SubtotalizaCupom(-2, "");
          EXPECT_TRUE(d.EmPagamento());
          d.EfetuaPagamento("01", 20, "", false, 0);
          d.FechaCupom("Volte sempre", 0);  // the PAF text from the printer goes first
          EXPECT_FALSE(d.EmPagamento());
        },
        kFiscNETCupom}},
      {fiscnet,
       {"CupomComConsumidor",
        [](TOrviECF& e) {
          TOrviECFFiscNET& d = FN(e);
          d.Consumidor().AtribuiConsumidor("123456789012345678901234567890123", std::string(35, 'N'),
                                           std::string(85, 'E'));
          d.AbreCupom();
          EXPECT_TRUE(d.Consumidor().Enviado());
          d.VendeItem("7891234567890", "FEIJAO", "2", 1, 7.125, 10, "", "%", "D", 3);
          d.CancelaDescontoAcrescimoItem(1, "D");
          d.DescontoAcrescimoItemAnterior(0.5, "A", "$", 1);
          d.CancelaItemVendido(1);
          d.EfetuaPagamento("3", 12.345, "TROCO", false, 0);
        },
        kFiscNETCupomConsumidor}},
      // Linked receipts after the coupon are reversed downwards before it is cancelled.
      {fiscnet, {"CancelaComEstorno", [](TOrviECF& e) { FN(e).CancelaCupom(0); }, kFiscNETCancelaEstorno}},
      {fiscnet, {"EstornaCCD", [](TOrviECF& e) { EXPECT_EQ(FN(e).EstornaCCD(true), 2); }, kFiscNETEstornaCCD}},
      {fiscnet,
       {"LeiturasEPapel",
        [](TOrviECF& e) {
          TOrviECFFiscNET& d = FN(e);
          d.ReducaoZ(kDia);  // refused with 8092: asked again without the time
          d.PulaLinhas(0);
          d.LeituraMemoriaFiscal(1, 10, true);
          std::vector<std::string> l;
          d.LeituraXSerial(l);
          EXPECT_EQ(l, (std::vector<std::string>{"LEITURA X", "COO: 000123"}));
        },
        kFiscNETLeituras}},
      // 12 lines of 48 columns: a piece of 10 lines (at most 492 characters, ending at a line break), then 2.
      {fiscnet,
       {"RelatorioEmPedacos",
        [](TOrviECF& e) {
          std::string t;
          for (int i = 0; i < 12; ++i) t += (i ? "\n" : "") + std::string(48, 'x');
          FN(e).LinhaRelatorioGerencial(t, 0);
          EXPECT_FALSE(e.ECF().AguardaImpressao);
        },
        kFiscNETRelatorio}},
      {fiscnet, {"Colunas40", colunas(40), "", typeid(void), "", AtivacaoFiscNET("TPF2001", 25)}},
      {fiscnet, {"ColunasSimulador", colunas(48), "", typeid(void), "", AtivacaoFiscNET("Simulador FiscNET", 35)}},
      {fiscnet, {"Colunas57", colunas(57), "", typeid(void), "", AtivacaoFiscNET("IF ST1000", 27)}},
      // Bit 5 of the indicators (blocked) wins over bit 7 (Z pending).
      {fiscnet, {"EstadoBloqueada", estado(E::estBloqueada), R"(TX "{7;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX "{7;0;ValorInteiro=1;19}"
TX "{8;LeInteiro;NomeInteiro=" 22 "Indicadores" 22 ";38}"
RX "{8;0;ValorInteiro=160;21}"
)"}},
      {fiscnet, {"EstadoRequerZ", estado(E::estRequerZ), R"(TX "{7;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX "{7;0;ValorInteiro=0;19}"
TX "{8;LeInteiro;NomeInteiro=" 22 "Indicadores" 22 ";38}"
RX "{8;0;ValorInteiro=128;21}"
)"}},
      {fiscnet, {"EstadoPagamento", estado(E::estPagamento), R"(TX "{7;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX "{7;0;ValorInteiro=8;19}"
)"}},
      // A raw command text: name, then the encoded parameters one a line.
      {fiscnet,
       {"ErroRetornado", [](TOrviECF& e) { e.ECF().EnviaComando("LeInteiro;NomeInteiro=\"XX\""); },
        R"(TX "{7;LeInteiro;NomeInteiro=" 22 "XX" 22 ";29}"
RX "{7;8092;NomeErro=" 22 "ErroCMDRegistradorInexistente" 22 " Circunstancia=" 22 "Nome \" 22 "XX\" 22 " desconhecido" 22 ";89}"
)",
        typeid(EOrviECFSemResposta),
        prefixo + "Erro: 8092 - ErroCMDRegistradorInexistente\nNome \"XX\" desconhecido"}},
      {fiscnet,
       {"RespostaInvalida", estado(E::estDesconhecido), R"(TX "{7;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX "{7;X;;6}"
)",
        typeid(EOrviECFSemResposta), prefixo + "Resposta do ECF inválida\r\nCod.Retorno inválido"}},
      {fiscnet,
       {"FimDePapel", estado(E::estDesconhecido), R"(TX "{7;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX "{7;15011;NomeErro=" 22 "ErroMFDSemPapel" 22 ";35}"
)",
        typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      {fiscnet,
       {"FimDePapelComEvento",
        [](TOrviECF& e) {
          bool chamado = false;
          e.ECF().OnErrorSemPapel = [&chamado] { chamado = true; };
          e.ECF().GetEstado();
          EXPECT_TRUE(chamado);
        },
        R"(TX "{7;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX "{7;15011;NomeErro=" 22 "ErroMFDSemPapel" 22 ";35}"
TX "{8;LeInteiro;NomeInteiro=" 22 "Indicadores" 22 ";38}"
RX "{8;0;ValorInteiro=0;19}"
)"}},
      // An answer left from an earlier command is dropped and the right one read.
      {fiscnet, {"RespostaAntiga", estado(E::estVenda), R"(TX "{7;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX "{6;0;ValorInteiro=1;19}{7;0;ValorInteiro=2;19}"
)"}},
      // A "{" inside a value does not split the answer.
      {fiscnet,
       {"ChaveNoValor", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetCNPJ(), "a{b}c"); },
        R"(TX "{7;LeTexto;NomeTexto=" 22 "CNPJ" 22 ";27}"
RX "{6;0;ValorTexto=" 22 "x" 22 ";19}{7;0;ValorTexto=" 22 "a{b}c" 22 ";23}"
)"}},
      // A broken answer is dropped too; waiting for another ends with the time-out.
      {fiscnet,
       {"RespostaQuebrada", estado(E::estVenda), R"(TX "{7;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX "{7;0;ValorInteiro=2;25}"
)",
        typeid(EOrviECFTimeOut), "Impressora FiscNET: ELGIN - ELGIN K não está respondendo", "", 1}},
      // Bytes before the opening brace are line noise.
      {fiscnet, {"RuidoAntesDaResposta", estado(E::estVenda), R"(TX "{7;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX 00 FF "x;}{7;0;ValorInteiro=2;19}"
)"}},
      // An answer that never closes ends with the time-out.
      {fiscnet,
       {"RespostaCurta", estado(E::estVenda), R"(TX "{7;LeInteiro;NomeInteiro=" 22 "EstadoFiscal" 22 ";39}"
RX "{7;0;ValorInteiro=2;1"
)",
        typeid(EOrviECFTimeOut),
        "Impressora FiscNET: ELGIN - ELGIN K não está respondendo\r\nA resposta recebida não segue o protocolo da "
        "impressora: verifique a velocidade e a paridade da porta <porta>.",
        "", 1}},
  };
  for (Linha& l : LinhasFiscNETEstados(fiscnet)) v.push_back(std::move(l));
  return v;
}

// ESC/ECF: SOH SEQ CMD EXT TBR BRS CHK; the printer acknowledges, the program asks for
// each answer block with ENQ and the block number.
struct RoteiroEscECF {
  int seq;
  std::string texto;
  static std::string Tx(const std::string& b) { return "TX " + dev::BytesToNotation(b) + "\n"; }
  static std::string Rx(const std::string& b) { return "RX " + dev::BytesToNotation(b) + "\n"; }
  static std::string Pedido(int seq, int cmd, const std::vector<std::string>& params) {
    TOrviECFEscECFComando c;
    c.SetCMD(cmd);
    c.SetSEQ(seq);
    for (const std::string& p : params) c.AddParamString(p);
    return c.Comando();
  }
  static std::string Resposta(int seq, int cmd, int cat, int ecf, const std::string& brs) {
    std::string r{'\x01', static_cast<char>(seq), static_cast<char>(cmd), '\0', static_cast<char>(cat),
                  static_cast<char>(ecf), '\0', '\0', '\0', static_cast<char>(brs.size() & 0xFF),
                  static_cast<char>(brs.size() >> 8)};
    r += brs;
    unsigned soma = 0;
    for (std::size_t i = 1; i < r.size(); ++i) soma += static_cast<unsigned char>(r[i]);
    return r + static_cast<char>(soma & 0xFF);
  }
  static std::string Curta(char tipo, int cat = 0, int ecf = 0) {
    return std::string{tipo, static_cast<char>(cat), static_cast<char>(ecf), '\0', '\0', '\0'};
  }
  // The command, its acknowledgement, the status request and the answer.
  RoteiroEscECF& Troca(int cmd, const std::vector<std::string>& params, const std::string& brs, int cat = 0,
                       int ecf = 1) {
    texto += Tx(Pedido(seq, cmd, params)) + Rx("\x06") + Tx(std::string("\x05\x00", 2)) +
             Rx(Resposta(seq, cmd, cat, ecf, brs));
    seq = (seq + 1) & 0xFF;
    return *this;
  }
  RoteiroEscECF& Sincronismo(int ultimo) {
    texto += Tx("\x16") + Rx(std::string("\x16", 1) + static_cast<char>(ultimo));
    seq = (ultimo + 1) & 0xFF;
    return *this;
  }
};

// Register 15 with the brand, then the component's state (16|5, 16|4, 8).
std::string AtivacaoEscECF(const std::string& marca, int syn = 5) {
  RoteiroEscECF r{};
  r.Sincronismo(syn)
      .Troca(26, {"15|0"}, marca + "|IF-9|x|x|002|x|x|x|x|x|x|2|3|01.00.00|x|x|x|x|x|01.00|")
      .Troca(26, {"16|5"}, "0|")
      .Troca(26, {"16|4"}, "0|")
      .Troca(26, {"8|0"}, "28122026|1|000001|");
  return r.texto;
}

TOrviECFEscECF& EscECF(TOrviECF& e) { return dynamic_cast<TOrviECFEscECF&>(e.ECF()); }

std::vector<Linha> LinhasEscECF() {
  using R = RoteiroEscECF;
  const Protocolo esc{"EscECF", nullptr, AtivacaoEscECF("ACME"), TOrviECFModelo::ecfEscECF, [](TOrviECF& e) {
                        // The response memory of each row starts empty.
                        const std::string arq = Temporario() + "escecf_memoria.txt";
                        std::filesystem::remove(arq);
                        EscECF(e).NomeArqMemoria = arq;
                      }};
  auto troca = [](int seq, int cmd, const std::vector<std::string>& p, const std::string& brs, int cat = 0,
                  int ecf = 1) { return R{seq, ""}.Troca(cmd, p, brs, cat, ecf).texto; };
  const std::string x10 = R::Tx(R::Pedido(10, 20, {"0"}));
  const std::string erroX = "Erro retornado pela Impressora: ACME\r\n\r\n";
  std::string seisFalhas;
  for (int i = 0; i < 6; ++i) seisFalhas += R::Tx("\x16") + R::Rx(std::string("\x15\x00", 2));
  return {
      {esc,
       {"Ativacao",
        [](TOrviECF& e) {
          TOrviECFEscECF& d = EscECF(e);
          EXPECT_EQ(d.ModeloStr(), "ACME");
          EXPECT_EQ(d.Colunas(), 48);
          EXPECT_EQ(d.PaginaDeCodigo, 1252);
          EXPECT_EQ(d.DecimaisPreco(), 2);
          EXPECT_EQ(d.DecimaisQtd(), 3);
          EXPECT_EQ(d.GetNumECF(), "002");
          EXPECT_EQ(d.ArqMemoria(), Temporario() + "escecf_memoria.txt");
          EXPECT_EQ(e.Estado(), TOrviECFEstado::estLivre);
        },
        troca(10, 26, {"16|5"}, "0|") + troca(11, 26, {"16|4"}, "0|") + troca(12, 26, {"8|0"}, "28122026|1|000001|")}},
      {esc,
       {"AtivacaoEpson",
        [](TOrviECF& e) {
          EXPECT_EQ(EscECF(e).Colunas(), 57);
          EXPECT_EQ(EscECF(e).PaginaDeCodigo, 850);
          EXPECT_TRUE(EscECF(e).IsEpson());
        },
        "", typeid(void), "", AtivacaoEscECF("Epson")}},
      // CMD 2, EXT 0, SEQ 7 with "A" and "BC": the sum after SOH is 1CC.
      {esc,
       {"Quadro",
        [](TOrviECF& e) {
          TOrviECFEscECF& d = EscECF(e);
          d.EscECFComando().SetCMD(2);
          d.EscECFComando().AddParamString("A");
          d.EscECFComando().AddParamString("BC");
          d.Envia();
        },
        "TX 01 07 02 00 05 00 \"A|BC|\" CC\nRX 06\nTX 05 00\n" + R::Rx(R::Resposta(7, 2, 0, 1, "")), typeid(void), "",
        AtivacaoEscECF("ACME", 2)}},
      // A SYN answer 16 FF: the next frame carries 0.
      {esc, {"SincronismoFF", [](TOrviECF&) {}, "", typeid(void), "", AtivacaoEscECF("ACME", 0xFF)}},
      {esc,
       {"WAKAntesDoACK", [](TOrviECF& e) { e.LeituraX(); },
        x10 + R::Rx(R::Curta('\x11')) + x10 + "RX 06\nTX 05 00\n" + R::Rx(R::Resposta(10, 20, 0, 1, ""))}},
      {esc,
       {"WAKDepoisDoACK", [](TOrviECF& e) { e.LeituraX(); },
        x10 + "RX 06\nTX 05 00\n" + R::Rx(R::Curta('\x11')) + "TX 05 00\n" + R::Rx(R::Resposta(10, 20, 0, 1, ""))}},
      {esc,
       {"MultiBloco",
        [](TOrviECF& e) {
          EXPECT_EQ(EscECF(e).RetornaInfoECF("5"), "1000");
          EXPECT_EQ(EscECF(e).EscECFResposta().Params(), (std::vector<std::string>{"01", "T", "1800", "1000"}));
        },
        R::Tx(R::Pedido(10, 26, {"5|0"})) + "RX 06\nTX 05 00\n" + R::Rx(R::Resposta(10, 26, 0, 0, "01|T|1800|")) +
            "TX 05 01\n" + R::Rx(R::Resposta(10, 26, 0, 1, "1000|"))}},
      // An answer with the sequence of an earlier command is dropped and the status asked again.
      {esc,
       {"SequenciaErrada", [](TOrviECF& e) { e.LeituraX(); },
        x10 + "RX 06\nTX 05 00\n" + R::Rx(R::Resposta(9, 20, 0, 1, "")) + "TX 05 00\n" +
            R::Rx(R::Resposta(10, 20, 0, 1, ""))}},
      {esc,
       {"ErroCupomAberto", [](TOrviECF& e) { e.LeituraX(); }, troca(10, 20, {"0"}, "", 5, 1),
        typeid(EOrviECFSemResposta),
        erroX + "Categoria: 5-Erro em Cupom Fiscal\r\nMotivo: 1-Comando enviado não pode ser executado, pois existe "
                "um Cupom Fiscal aberto."}},
      {esc,
       {"SemPapel", [](TOrviECF& e) { e.LeituraX(); }, troca(10, 20, {"0"}, "", 12, 0), typeid(EOrviECFSemPapel),
        "FIM DE PAPEL"}},
      // A control character refused (CAT 15, reason 1): synchronised again and sent again.
      {esc,
       {"Ressincroniza", [](TOrviECF& e) { e.LeituraX(); },
        troca(10, 20, {"0"}, "", 15, 1) + R{}.Sincronismo(0x20).texto + troca(0x21, 20, {"0"}, "")}},
      // Six wrong SYN answers: the command never goes out with a sequence the printer does not expect.
      {esc,
       {"SincronismoFalha", [](TOrviECF& e) { e.LeituraX(); }, troca(10, 20, {"0"}, "", 15, 1) + seisFalhas,
        typeid(EOrviECFSemResposta),
        "Falha de sincronismo com a Impressora: ACME\r\n6 respostas inválidas ao SYN"}},
      // A refusal (NAK) ends the reading; without a category it is still an error.
      {esc,
       {"NAKSemCategoria", [](TOrviECF& e) { e.LeituraX(); }, x10 + R::Rx(R::Curta('\x15')),
        typeid(EOrviECFSemResposta), "Impressora ACME não reconheceu o Comando\r\n (NACK)"}},
      {esc,
       {"NAKComCategoria", [](TOrviECF& e) { e.LeituraX(); }, x10 + R::Rx(R::Curta('\x15', 1, 1)),
        typeid(EOrviECFSemResposta),
        erroX + "Categoria: 1-Comando Inválido\r\nMotivo: 1-O comando enviado para a impressora não existe no "
                "Software Básico"}},
      // Daruma's own resynchronisation error (16 / 140): synchronised and sent again.
      {esc,
       {"Daruma140", [](TOrviECF& e) { e.LeituraX(); },
        troca(10, 20, {"0"}, "", 16, 140) + R{}.Sincronismo(0x30).texto + troca(0x31, 20, {"0"}, ""), typeid(void),
        "", AtivacaoEscECF("DARUMA")}},
      // No answer to a status request within a second: an information register asks again,
      // any other command is sent again.
      {esc,
       {"StatusSemRespostaRegistro", [](TOrviECF& e) { EXPECT_EQ(EscECF(e).RetornaInfoECF("9"), "28122026231000"); },
        R::Tx(R::Pedido(10, 26, {"9|0"})) + "RX 06\nTX 05 00 05 00\n" +
            R::Rx(R::Resposta(10, 26, 0, 1, "28122026231000|"))}},
      {esc,
       {"StatusSemRespostaComando", [](TOrviECF& e) { e.LeituraX(); },
        x10 + "RX 06\n" + R::Tx(std::string("\x05\x00", 2) + R::Pedido(10, 20, {"0"})) + "RX 06\nTX 05 00\n" +
            R::Rx(R::Resposta(10, 20, 0, 1, ""))}},
      // A Z refused for its date is repeated without it, three times at most.
      {esc,
       {"ReducaoZRecusada", [](TOrviECF& e) { EscECF(e).ReducaoZ(kDia); },
        troca(10, 21, {"28122026", "231000", "0"}, "", 13, 3) + troca(11, 21, {"", "", "0"}, "", 13, 3) +
            troca(12, 21, {"", "", "0"}, "", 13, 3),
        typeid(EOrviECFSemResposta),
        erroX + "Categoria: 13-Relógio\r\nMotivo: 3-Relógio com data/hora anterior ao último documento gravado na "
                "MFD."}},
      // The CRO is asked once per activation (a blank answer is asked again); the movement date
      // of register 8 reads 0 when it holds no date or is too short.
      {esc,
       {"CROUmaVezPorAtivacao",
        [](TOrviECF& e) {
          TOrviECFEscECF& d = EscECF(e);
          EXPECT_EQ(d.GetNumCRO(), "");
          EXPECT_EQ(d.GetNumCRO(), "0003");
          EXPECT_EQ(d.GetNumCRO(), "0003");
          e.Desativar();
          e.Ativar();
          EXPECT_EQ(EscECF(e).GetNumCRO(), "0004");
        },
        troca(10, 26, {"1|3"}, "1||") + troca(11, 26, {"1|3"}, "1|0003|") + AtivacaoEscECF("ACME") +
            troca(10, 26, {"1|3"}, "1|0004|")}},
      {esc,
       {"DataMovimento",
        [](TOrviECF& e) {
          TOrviECFEscECF& d = EscECF(e);
          EXPECT_EQ(d.GetDataMovimento(), platform::sys::EncodeDate(2026, 12, 28));
          EXPECT_EQ(d.GetDataMovimento(), 0);
          EXPECT_EQ(d.GetDataMovimento(), 0);
        },
        troca(10, 26, {"8|0"}, "28122026|1|000001|") + troca(11, 26, {"8|0"}, "31022026|1|") + troca(12, 26, {"8|0"}, "")}},
      // Each brand keeps the shop number in a register of its own, asked again while it comes
      // blank (given as sent); another brand has none.
      {esc,
       {"LojaBematech",
        [](TOrviECF& e) {
          EXPECT_EQ(EscECF(e).GetNumLoja(), " ");  // as sent, and asked again
          EXPECT_EQ(EscECF(e).GetNumLoja(), "07");
          EXPECT_EQ(EscECF(e).GetNumLoja(), "07");
        },
        troca(10, 26, {"99|5"}, "x| |") + troca(11, 26, {"99|5"}, "x|07|"), typeid(void), "",
        AtivacaoEscECF("Bematech")}},
      {esc,
       {"LojaEpson", [](TOrviECF& e) { EXPECT_EQ(EscECF(e).GetNumLoja(), "0012"); },
        troca(10, 26, {"99|15"}, "1|2|3|4|5|6|7|8|9|0012|"), typeid(void), "", AtivacaoEscECF("Epson")}},
      {esc,
       {"LojaDaruma", [](TOrviECF& e) { EXPECT_EQ(EscECF(e).GetNumLoja(), "3"); },
        troca(10, 26, {"200|129"}, "3|"), typeid(void), "", AtivacaoEscECF("Daruma")}},
      {esc, {"LojaOutraMarca", [](TOrviECF& e) { EXPECT_EQ(EscECF(e).GetNumLoja(), ""); }, ""}},
  };
}

// ---- Sweda (ESC "." text protocol): answers are cut at fixed places, so they are built
// here from their fields (1-based places) rather than written out.
std::string SwedaTX(const std::string& cmd) { return "TX " + dev::BytesToNotation("\x1B." + cmd + "}") + "\n"; }
std::string SwedaRX(const std::string& texto) { return "RX " + dev::BytesToNotation(texto) + "\n"; }
std::string SwedaCampos(const std::string& inicio, int tamanho, const std::vector<std::pair<int, std::string>>& campos) {
  std::string r(tamanho, '0');
  r.replace(0, inicio.size(), inicio);
  for (const auto& [pos, texto] : campos) r.replace(pos - 1, texto.size(), texto);
  return r + "}";
}
std::string AtivacaoSweda(char letra, const std::string& versao, const std::string& versaoST = "") {
  std::string t = SwedaTX("271") + SwedaRX(SwedaCampos(".+C", 125, {{7, "1"}, {125, std::string(1, letra)}})) +
                  SwedaTX("27G");
  t += versao.empty() ? SwedaRX(".+T0000}") : SwedaRX(SwedaCampos(".+C", 30, {{7, "G"}, {28, versao}}));
  if (!versaoST.empty()) t += SwedaTX("27H") + SwedaRX(SwedaCampos(".+C", 39, {{7, "H"}, {28, versaoST}}));
  return t + SwedaTX("28") + SwedaRX(".+C000}");  // the component reads the state
}
// A "28" answer of a generation-B printer: the document letter at 10, its name after it,
// the "!" at 60 and the fields counted from it.
std::string SwedaEstado(char letra, const std::string& nome, const std::string& subtotal, const std::string& saldo,
                        const std::string& naoFiscal = "000000000000", char requerX = ' ', char diaFechado = ' ') {
  std::string nome8 = nome;
  nome8.resize(8, ' ');
  return SwedaCampos(".+0000", 137,
                     {{10, std::string(1, letra)}, {11, nome8}, {36, subtotal}, {60, "!"}, {112, saldo},
                      {124, naoFiscal}, {136, std::string(1, requerX)}, {137, std::string(1, diaFechado)}});
}

TOrviECFSweda& SW(TOrviECF& e) { return dynamic_cast<TOrviECFSweda&>(e.ECF()); }

std::vector<Linha> LinhasSweda() {
  using E = TOrviECFEstado;
  using SV = TOrviECFSwedaVersao;
  const Protocolo sweda{"Sweda", ProtocoloSweda, AtivacaoSweda('C', "1.1"), TOrviECFModelo::ecfSweda};
  auto geracao = [](SV v, bool arredonda, const std::string& modelo) {
    return [=](TOrviECF& e) {
      EXPECT_EQ(SW(e).VersaoSweda(), v);
      EXPECT_EQ(SW(e).GetArredonda(), arredonda);
      EXPECT_EQ(SW(e).ModeloStr(), modelo);
      EXPECT_EQ(SW(e).MFD(), v == SV::swdST);
      EXPECT_EQ(SW(e).Termica(), v == SV::swdST);
    };
  };
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }; };
  auto comando = [](const char* cmd) { return [cmd](TOrviECF& e) { e.ECF().EnviaComando(cmd); }; };
  const std::string prefixo = "Erro retornado pela Impressora: Sweda 7000-II / 9000-IIE (B)\r\n\r\n";
  const std::string checklist =
      "\r\nVerifique:\r\n- A impressora está ligada ? \r\n- A tampa está aberta ?\r\n- Os cabos estão conectados ?";
  return {
      {sweda,
       {"GeracaoB",
        [&](TOrviECF& e) {
          geracao(SV::swdB, false, "Sweda 7000-II / 9000-IIE (B)")(e);
          EXPECT_EQ(e.ECF().GetNumVersao(), "1.1");  // cached: nothing sent
          EXPECT_EQ(e.ECF().GetSubModeloECF(), "7000-II / 9000-IIE");
          EXPECT_EQ(SW(e).ModeloSweda(), 'C');
          EXPECT_EQ(e.Device().HandShake(), dev::THandShake::hsDTR_DSR);
          EXPECT_EQ(e.ECF().Colunas(), 40);
        },
        ""}},
      // Without a ".+C" answer to "27G" the version is "0.3".
      {sweda, {"GeracaoA", geracao(SV::swdA, true, "Sweda 7000-III (A)"), "", typeid(void), "", AtivacaoSweda('A', "")}},
      {sweda,
       {"Geracao1A", geracao(SV::swdB, true, "Sweda 7000-II / 9000-IIE (B)"), "", typeid(void), "",
        AtivacaoSweda('C', "1.A")}},
      {sweda,
       {"Geracao10", geracao(SV::swdB, true, "Sweda 7000-II / 9000-IIE (B)"), "", typeid(void), "",
        AtivacaoSweda('C', "1.0")}},
      {sweda,
       {"GeracaoC", geracao(SV::swdC, false, "Sweda 7000-IEE / 9000-II (C)"), "", typeid(void), "",
        AtivacaoSweda('E', "1.2")}},
      {sweda, {"GeracaoD", geracao(SV::swdD, false, "Sweda 9000-IIIE (D)"), "", typeid(void), "", AtivacaoSweda('F', "0.3")}},
      {sweda,
       {"GeracaoST",
        [&](TOrviECF& e) {
          geracao(SV::swdST, false, "Sweda ST100 (ST)")(e);
          EXPECT_EQ(e.ECF().GetNumVersao(), "01.00.050000");  // characters 28 to 39
        },
        "", typeid(void), "", AtivacaoSweda('H', "1.0", "01.00.05")}},
      {sweda, {"EstadoSemExclamacao", estado(E::estDesconhecido), SwedaTX("28") + SwedaRX(".+0000}")}},
      {sweda, {"EstadoLivre", estado(E::estLivre), SwedaTX("28") + SwedaRX(SwedaEstado('C', "", "000000000000", "000000000000"))}},
      {sweda,
       {"EstadoRequerZ", estado(E::estRequerZ),
        SwedaTX("28") + SwedaRX(SwedaEstado('E', "", "000000000000", "000000000000", "000000000000", 'F', 'F'))}},
      {sweda,
       {"EstadoBloqueada", estado(E::estBloqueada),
        SwedaTX("28") + SwedaRX(SwedaEstado('C', "", "000000000000", "000000000000", "000000000000", ' ', 'S'))}},
      {sweda,
       {"EstadoVenda", estado(E::estVenda),
        SwedaTX("28") + SwedaRX(SwedaEstado('V', "vendas", "000000001248", "000000001248"))}},
      {sweda,
       {"EstadoPagamento", estado(E::estPagamento),
        SwedaTX("28") + SwedaRX(SwedaEstado('V', "VENDAS", "000000001248", "000000000500"))}},
      {sweda,
       {"EstadoNaoFiscal", estado(E::estNaoFiscal),
        SwedaTX("28") + SwedaRX(SwedaEstado('V', "N.FISCAL", "000000000000", "000000000000", "000000000100"))}},
      {sweda,
       {"EstadoRelatorio", estado(E::estRelatorio),
        SwedaTX("28") + SwedaRX(SwedaEstado('V', "LEIT. X", "000000000000", "000000000000"))}},
      {sweda,
       {"ErroDaImpressora", comando("08"), SwedaTX("08") + SwedaRX(".-0003PARAMETRO INVALIDO}"),
        typeid(EOrviECFSemResposta), prefixo + "PARAMETRO INVALIDO"}},
      {sweda,
       {"NaoEnviado", comando("08"), SwedaTX("08") + SwedaRX(".-P002}"), typeid(EOrviECFSemResposta),
        prefixo + "Comando não foi enviado a Impressora." + checklist}},
      {sweda,
       {"SemResposta", comando("08"), SwedaTX("08") + SwedaRX(".-P006}"), typeid(EOrviECFSemResposta),
        prefixo + "Não foi recebida a resposta da Impressora." + checklist}},
      {sweda,
       {"ForaDeLinha", comando("08"), SwedaTX("08") + SwedaRX(".-P010C000}"), typeid(EOrviECFSemResposta),
        prefixo + "Impressora fora de linha\r\n" + checklist}},
      // Model B keeps something else in the fifth place: the same answer is no error there.
      {sweda,
       {"ForaDeLinhaModeloB", comando("08"), SwedaTX("08") + SwedaRX(".-P010C000}"), typeid(void), "",
        AtivacaoSweda('B', "1.1")}},
      {sweda,
       {"NaoPronta", comando("08"), SwedaTX("08") + SwedaRX(".-P600C000}"), typeid(EOrviECFSemResposta),
        prefixo + "Impressora não está pronta para aceitar novo comando\r\n" + checklist}},
      // Paper end with the token of the last good answer ("C000" of the activation's "27G").
      {sweda, {"FimDePapel", comando("08"), SwedaTX("08") + SwedaRX(".-P00500C000}"), typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      {sweda,
       {"PapelAcabando",
        [](TOrviECF& e) {
          int avisos = 0;
          e.ECF().OnMsgPoucoPapel = [&avisos] { ++avisos; };
          EXPECT_EQ(e.ECF().EnviaComando("08"), ".-P00500C999}");
          EXPECT_EQ(avisos, 1);
        },
        SwedaTX("08") + SwedaRX(".-P00500C999}")}},
      // The token of a good answer is what the next paper-end answer is compared with.
      {sweda,
       {"TokenDaUltimaResposta",
        [](TOrviECF& e) {
          e.ECF().EnviaComando("08");
          EXPECT_EQ(SW(e).OldSeq(), "C999");
          e.ECF().EnviaComando("08");
        },
        SwedaTX("08") + SwedaRX(".+C999}") + SwedaTX("08") + SwedaRX(".-P00500C999}"), typeid(EOrviECFSemPapel),
        "FIM DE PAPEL"}},
      {sweda,
       {"RelatorioSerial",
        [](TOrviECF& e) {
          std::vector<std::string> l{"velha"};
          SW(e).LeRelatorioSerial("15", l);
          EXPECT_EQ(l, (std::vector<std::string>{"LINHA UM", "LINHA DOIS"}));
        },
        SwedaTX("15") + SwedaRX(".+0001LINHA UM}") + SwedaTX("++") + SwedaRX(".+0002LINHA DOIS}") + SwedaTX("++") +
            SwedaRX(".]}")}},
      // A failing "++" ends the report with "41".
      {sweda,
       {"RelatorioSerialInterrompido",
        [](TOrviECF& e) {
          std::vector<std::string> l;
          SW(e).LeRelatorioSerial("15", l);
          EXPECT_EQ(l, (std::vector<std::string>{"LINHA UM"}));
        },
        SwedaTX("15") + SwedaRX(".+0001LINHA UM}") + SwedaTX("++") + SwedaRX(".-0099FALHA}") + SwedaTX("41") +
            SwedaRX(".+0000}")}},
      // The end of printing: the status "23" is asked until the printer is ready.
      {sweda,
       {"FimDeImpressao",
        [](TOrviECF& e) {
          e.ECF().AguardaImpressao = true;
          e.ECF().EnviaComando("08");
          EXPECT_FALSE(e.ECF().AguardaImpressao);
        },
        SwedaTX("08") + SwedaRX(".+C000}") + SwedaTX("23") + SwedaRX(".+0060}") + SwedaTX("23") + SwedaRX(".+0000}"),
        typeid(void), "", AtivacaoSweda('H', "1.0", "01.00.05")}},
      // An error answer asks no status.
      {sweda,
       {"ErroSemEsperaDeImpressao",
        [](TOrviECF& e) {
          e.ECF().AguardaImpressao = true;
          e.ECF().EnviaComando("08");
        },
        SwedaTX("08") + SwedaRX(".-0001X}"), typeid(EOrviECFSemResposta), "Erro retornado pela Impressora: Sweda ST100 (ST)\r\n\r\nX",
        AtivacaoSweda('H', "1.0", "01.00.05")}},
      // A 7000 with a 6-second time-out waits at least 1 second, and no wait is left after.
      {sweda,
       {"EsperaMinima",
        [](TOrviECF& e) {
          e.ECF().AguardaImpressao = true;
          const auto inicio = std::chrono::steady_clock::now();
          e.ECF().EnviaComando("08");
          EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(1000));
          EXPECT_EQ(SW(e).EsperaMinima(), 0);
        },
        SwedaTX("08") + SwedaRX(".+C000}") + SwedaTX("23") + SwedaRX(".+0000}"), typeid(void), "", "", 6}},
      {sweda,
       {"SemEsperaAposErro",
        [](TOrviECF& e) {
          e.ECF().AguardaImpressao = true;
          try {
            e.ECF().EnviaComando("08");
          } catch (const EOrviECFErro&) {
          }
          EXPECT_EQ(SW(e).EsperaMinima(), 0);
        },
        SwedaTX("08") + SwedaRX(".-0001X}"), typeid(void), "", "", 6}},
  };
}

// Sweda readings and tables: answers of blanks with fields in place.
std::string SwedaBranco(const std::string& inicio, int tamanho, const std::vector<std::pair<int, std::string>>& campos) {
  std::string r(tamanho, ' ');
  r.replace(0, inicio.size(), inicio);
  for (const auto& [pos, texto] : campos) r.replace(pos - 1, texto.size(), texto);
  return r + "}";
}
std::string SwedaTroca(const std::string& cmd, const std::string& resposta) { return SwedaTX(cmd) + SwedaRX(resposta); }
// The tax-rate chain of a generation above A: 4, 7 and 4 entries of 7 characters.
std::string SwedaAliquotas(const std::vector<std::string>& entradas) {
  std::string t;
  for (const std::string& e : entradas) t += e;
  t.resize(105, '0');
  return SwedaTroca("293", SwedaBranco(".+T", 76, {{49, t.substr(0, 28)}})) +
         SwedaTroca("294", SwedaBranco(".+T", 56, {{8, t.substr(28, 49)}})) +
         SwedaTroca("295", SwedaBranco(".+T", 35, {{8, t.substr(77, 28)}}));
}
std::string SwedaUsuarios(int preenchidos) {
  std::string t;
  for (int i = 0; i < 5; ++i) {
    const std::string letra(1, static_cast<char>('H' + i));
    t += SwedaTroca("29" + letra, i < preenchidos ? SwedaBranco(".+T", 66, {{7, letra}, {8, "CNPJ " + letra}, {30, "IE " + letra}, {51, "IM " + letra}})
                                                : SwedaBranco(".+T", 66, {{7, letra}}));
  }
  return t;
}
std::string SwedaCNF(bool quebra) {
  std::string nomes(120, ' ');
  nomes.replace(0, 7, "SANGRIA");
  nomes.replace(15, 10, "SUPRIMENTO");
  nomes.replace(30, 12, "+RECEBIMENTO");
  nomes.replace(45, 9, "ABRECEBER");
  std::string t = SwedaTroca("297", SwedaBranco(".+T", 127, {{8, nomes}}));
  for (const char* c : {"298", "299", "29A", "29B", "29C"}) {
    if (quebra && std::string(c) == "29B") return t + SwedaTroca(c, ".+C0000}");
    t += SwedaTroca(c, SwedaBranco(".+T", 127, {}));
  }
  return t + SwedaTroca("29D", SwedaBranco(".+T", 67, {}));
}

std::vector<Linha> LinhasSwedaLeituras() {
  const Protocolo sweda{"Sweda", ProtocoloSweda, AtivacaoSweda('C', "1.1"), TOrviECFModelo::ecfSweda};
  const std::string st = AtivacaoSweda('H', "1.0", "01.00.05");
  auto dado = [](const std::function<void(TOrviECFClass&)>& f) { return [f](TOrviECF& e) { f(e.ECF()); }; };
  return {
      {sweda,
       {"NumCupom", dado([](TOrviECFClass& d) { EXPECT_EQ(d.GetNumCupom(), "000123"); }),
        SwedaTroca("271", SwedaCampos(".+C", 124, {{7, "1"}, {14, "0123"}}))}},
      // No ".+C" answer: asked again, at most 3 times.
      {sweda,
       {"NumCupomSemResposta", dado([](TOrviECFClass& d) { EXPECT_EQ(d.GetNumCupom(), ""); }),
        SwedaTroca("271", ".+T0000}") + SwedaTroca("271", ".+T0000}") + SwedaTroca("271", ".+T0000}")}},
      {sweda,
       {"UsuarioAtual",
        dado([](TOrviECFClass& d) {
          EXPECT_EQ(d.GetUsuarioAtual(), "0003");
          EXPECT_EQ(d.GetCNPJ(), "CNPJ J                ");
        }),
        SwedaUsuarios(3) + SwedaUsuarios(3)}},
      {sweda,
       {"ReducoesRestantes", dado([](TOrviECFClass& d) { EXPECT_EQ(d.GetNumReducoesZRestantes(), "3600"); }),
        SwedaTroca("271", SwedaCampos(".+C", 124, {{7, "1"}, {41, "0093"}}))}},
      {sweda,
       {"TotalIsencao", dado([](TOrviECFClass& d) { EXPECT_EQ(d.GetTotalIsencao(), 0.0); }),
        SwedaTroca("273", SwedaCampos(".+C", 108, {{7, "3"}}))}},
      {sweda,
       {"SubtotalETotalPago",
        dado([](TOrviECFClass& d) {
          EXPECT_DOUBLE_EQ(d.GetSubtotal(), 12.48);
          EXPECT_DOUBLE_EQ(d.GetTotalPago(), 7.48);
        }),
        SwedaTroca("28", SwedaEstado('P', "VENDAS", "000000001248", "000000000500")) +
            SwedaTroca("28", SwedaEstado('P', "VENDAS", "000000001248", "000000000500"))}},
      // S01 at 12.00 is ISS; index 00 and the letter X are no rates.
      {sweda,
       {"Aliquotas",
        dado([](TOrviECFClass& d) {
          d.CarregaAliquotas();
          TOrviECFAliquotas& a = d.Aliquotas();
          ASSERT_EQ(a.Count(), 2);
          EXPECT_EQ(a[0]->Indice, "S01");
          EXPECT_DOUBLE_EQ(a[0]->Aliquota, 12.0);
          EXPECT_EQ(a[0]->Tipo(), 'S');
          EXPECT_EQ(a[1]->Indice, "T03");
          EXPECT_EQ(a[1]->Tipo(), 'T');
        }),
        SwedaAliquotas({"S011200", "T001800", "X021700", "T031800"})}},
      // T01 takes the number 1 for both letters.
      {sweda,
       {"ProgramaAliquotaSemPosicao",
        dado([](TOrviECFClass& d) {
          d.ProgramaAliquota(5, 's', "");
          EXPECT_NE(d.AchaICMSIndice("S02"), nullptr);
        }),
        SwedaAliquotas({"T011800"}) + SwedaTroca("33S020500", ".+C000}")}},
      {sweda,
       {"ProgramaAliquotaSemEspaco", dado([](TOrviECFClass& d) { d.ProgramaAliquota(5, 'T', ""); }),
        SwedaAliquotas({"T011800", "T021800", "T031800", "T041800", "T051800", "T061800", "T071800", "T081800",
                        "T091800", "T101800", "T111800", "T121800", "T131800", "T141800", "T151800"}),
        typeid(EOrviECFErro), "Não há espaço para programar novas Aliquotas"}},
      // Below C the table has no flags: the new form is put in position 1.
      {sweda,
       {"ProgramaFormaPagamento",
        dado([](TOrviECFClass& d) {
          std::string descricao = "CHEQUE";
          d.ProgramaFormaPagamento(descricao, false, "1");
          EXPECT_EQ(d.FormasPagamento().Count(), 3);
        }),
        SwedaTroca("295", SwedaBranco(".+T", 83, {{36, "DINHEIRO"}, {51, "CARTAO"}, {81, "NSS"}})) +
            SwedaTroca("296", SwedaBranco(".+T", 119, {})) +
            SwedaTroca("39CHEQUE         DINHEIRO       CARTAO         ", ".+C000}")}},
      {sweda,
       {"FormasPagamentoSemEspaco",
        dado([](TOrviECFClass& d) {
          std::string descricao = "CHEQUE";
          d.ProgramaFormaPagamento(descricao, true, "");
        }),
        SwedaTroca("295", SwedaBranco(".+T", 83, {{36, "F1"}, {51, "F2"}, {66, "F3"}, {81, "SSS"}})) +
            SwedaTroca("296", SwedaBranco(".+T", 119, {{8, "F4"}, {23, "F5"}, {38, "F6"}, {53, "F7"}, {68, "F8"},
                                                       {83, "F9"}, {98, "F10"}, {113, "SSSSSSS"}})),
        typeid(EOrviECFErro), "Não há espaço para programar novas Formas de Pagamento"}},
      {sweda,
       {"RelatorioGerencialPosicao2",
        dado([](TOrviECFClass& d) {
          d.CarregaRelatoriosGerenciais();
          ASSERT_EQ(d.RelatoriosGerenciais().Count(), 1);
          EXPECT_EQ(d.RelatoriosGerenciais()[0]->Indice, "02");
          EXPECT_EQ(d.RelatoriosGerenciais()[0]->Descricao, "TEF");
          EXPECT_EQ(d.RelatoriosGerenciais()[0]->Contador, 7);
        }),
        SwedaTroca("29M", SwedaBranco(".+T", 127, {{23, "TEF"}})) + SwedaTroca("29N", SwedaBranco(".+T", 127, {})) +
            SwedaTroca("29O", SwedaBranco(".+T", 127, {})) + SwedaTroca("29P", SwedaBranco(".+T", 97, {})) +
            SwedaTroca("27K", SwedaCampos(".+C", 127, {{12, "0007"}})),
        typeid(void), "", st}},
      {sweda,
       {"RelatorioGerencialSemMFD",
        dado([](TOrviECFClass& d) {
          std::string descricao = "TEF";
          d.ProgramaRelatorioGerencial(descricao, "");
        }),
        "", typeid(EOrviECFErro), "Impressoras sem MFD não suportam Programação de Relatórios Gerenciais"}},
      // A broken chain keeps the table; a description is found after its sign, not further in.
      {sweda,
       {"ComprovantesNaoFiscais",
        dado([](TOrviECFClass& d) {
          d.CarregaComprovantesNaoFiscais();
          d.CarregaComprovantesNaoFiscais();
          TOrviECFComprovantesNaoFiscais& c = d.ComprovantesNaoFiscais();
          ASSERT_EQ(c.Count(), 4);
          EXPECT_EQ(c[0]->Indice, "A ");
          EXPECT_EQ(c[1]->Indice, "B ");
          EXPECT_EQ(c[2]->Indice, "01");
          EXPECT_EQ(d.AchaCNFDescricao("recebimento", false, true), c[2]);
          EXPECT_EQ(d.AchaCNFDescricao("RECEBER", false, true), nullptr);
          EXPECT_EQ(d.AchaCNFDescricao("RECEB", true, true), nullptr);
        }),
        SwedaCNF(false) + SwedaCNF(true)}},
      {sweda,
       {"TipoDeCNFInvalido",
        dado([](TOrviECFClass& d) {
          std::string descricao = "VALE";
          d.ProgramaComprovanteNaoFiscal(descricao, "*", "");
        }),
        "", typeid(EOrviECFErro),
        "Os Tipos válidos para Sweda são:\r\n&  Criaçao de um novo Grupo (Titulo)\r\n+  Entrada de Recursos\r\n-  Saida "
        "de Recursos\r\n\r\nDentro de um Grupo (titulo) deve ter\r\napenas legendas de mesmo sinal"}},
  };
}

// Sweda counters, totals and header lines: each field alone among zeros (blanks for the
// "29x" blocks) at its place, so a reading cut at another place reads something else.
std::vector<Linha> LinhasSwedaRegistros() {
  const Protocolo sweda{"Sweda", ProtocoloSweda, AtivacaoSweda('C', "1.1"), TOrviECFModelo::ecfSweda};
  const std::string a = AtivacaoSweda('A', ""), st = AtivacaoSweda('H', "1.0", "01.00.05");
  using L = std::function<void(TOrviECFClass&)>;
  auto valor = [](double (TOrviECFClass::*g)(), double esperado) {
    return L([=](TOrviECFClass& d) { EXPECT_DOUBLE_EQ((d.*g)(), esperado); });
  };
  auto texto = [](std::string (TOrviECFClass::*g)(), const std::string& esperado) {
    return L([=](TOrviECFClass& d) { EXPECT_EQ((d.*g)(), esperado); });
  };
  auto c = [](const std::string& cmd, int tamanho, const std::vector<std::pair<int, std::string>>& campos) {
    std::vector<std::pair<int, std::string>> todos{{7, cmd.substr(2)}};
    todos.insert(todos.end(), campos.begin(), campos.end());
    return SwedaTroca(cmd, SwedaCampos(".+C", tamanho, todos));
  };
  const std::string linha40 = std::string(40, ' ');
  auto linha = [linha40](const std::string& t) { return t + linha40.substr(t.size()); };
  using D = TOrviECFClass;
  const struct {
    const char* nome;
    L confere;
    std::string troca, ativacao{};  // most cases read nothing at activation
  } casos[] = {
      {"GrandeTotal", valor(&D::GetGrandeTotal, 1234.56), c("271", 124, {{20, "00000000000123456"}})},
      {"VendaBruta", valor(&D::GetVendaBruta, 654.32), c("271", 124, {{45, "000000065432"}})},
      {"TotalTroco", valor(&D::GetTotalTroco, 11.5), c("277", 70, {{56, "000000001150"}})},
      {"TotalAcrescimos", valor(&D::GetTotalAcrescimos, 2.75), c("27F", 60, {{12, "000000000275"}})},
      {"TotalCancelamentos", valor(&D::GetTotalCancelamentos, 1.25),
       c("271", 124, {{61, "000000000100"}, {77, "000000000025"}})},
      {"TotalDescontos", valor(&D::GetTotalDescontos, 3.33), c("271", 124, {{93, "000000000333"}})},
      {"TotalST", valor(&D::GetTotalSubstituicaoTributaria, 4.12), c("273", 60, {{46, "000000000412"}})},
      {"TotalNT", valor(&D::GetTotalNaoTributado, 5.12), c("273", 60, {{34, "000000000512"}})},
      {"AcrescimosISSQN", valor(&D::GetTotalAcrescimosISSQN, 6.12), c("27F", 60, {{44, "000000000612"}})},
      {"CancelamentosISSQN", valor(&D::GetTotalCancelamentosISSQN, 7.12), c("272", 60, {{28, "000000000712"}})},
      {"DescontosISSQN", valor(&D::GetTotalDescontosISSQN, 8.12), c("272", 60, {{44, "000000000812"}})},
      {"IsencaoISSQN", valor(&D::GetTotalIsencaoISSQN, 9.12), c("27J", 95, {{80, "000000000912"}})},
      {"NaoTributadoISSQN", valor(&D::GetTotalNaoTributadoISSQN, 10.12), c("27J", 95, {{44, "000000001012"}})},
      {"SubstituicaoISSQN", valor(&D::GetTotalSubstituicaoTributariaISSQN, 11.12), c("27J", 95, {{8, "000000001112"}})},
      // A short answer holds no total; another prefix neither.
      {"TotalRespostaCurta", valor(&D::GetGrandeTotal, 0), SwedaTroca("271", ".+C0}")},
      // The two cancellation fields on broken answers: a field cut short or holding a letter
      // counts 0, the other field still counts.
      {"TotalCancelamentosCurta", valor(&D::GetTotalCancelamentos, 1.0), c("271", 80, {{61, "000000000100"}})},
      {"TotalCancelamentosLetra", valor(&D::GetTotalCancelamentos, 0.25),
       c("271", 124, {{61, "00000000X100"}, {77, "000000000025"}})},

      {"TotalOutroPrefixo", valor(&D::GetVendaBruta, 0), SwedaTroca("271", SwedaCampos(".+T", 124, {{45, "000000065432"}}))},
      {"NumECF", texto(&D::GetNumECF, "0007"), c("27F", 60, {{4, "007"}})},
      {"NumECFSemResposta", texto(&D::GetNumECF, ""), SwedaTroca("27F", ".+T0000}")},
      {"NumSerieB", texto(&D::GetNumSerie, "SW1234567"), c("273", 60, {{13, "SW1234567"}})},
      {"NumSerieA", texto(&D::GetNumSerie, "SWA12345678"), c("272", 60, {{8, "SWA12345678"}}), a},
      {"NumSerieST", texto(&D::GetNumSerie, "SWST10000000000004321"), c("27H", 90, {{8, "SWST10000000000004321"}}), st},
      {"NumCROB", texto(&D::GetNumCRO, "0042"), c("27G", 30, {{16, "0042"}})},
      {"NumCROA", texto(&D::GetNumCRO, "0043"), c("279", 124, {{116, "0043"}}), a},
      {"NumCCF", texto(&D::GetNumCCF, "000456"), c("271", 124, {{121, "0456"}})},
      {"NumGNF", texto(&D::GetNumGNF, "000789"), c("271", 124, {{117, "0789"}})},
      {"NumGRGSemMFD", texto(&D::GetNumGRG, ""), ""},
      {"NumCRZ", texto(&D::GetNumCRZ, "0093"), c("271", 124, {{41, "0093"}})},
      {"COOInicialA", texto(&D::GetNumCOOInicial, "0101"), c("271", 124, {{14, "0101"}}), a},
      {"COOInicialB", texto(&D::GetNumCOOInicial, "0100"), c("27G", 30, {{8, "0100"}})},
      {"COOInicialST", texto(&D::GetNumCOOInicial, "000200"), c("27H", 90, {{49, "000200"}}), st},
      {"NumCupomST", texto(&D::GetNumCupom, "000987"), c("27H", 90, {{73, "000987"}}), st},
      {"NumGNFST", texto(&D::GetNumGNF, "001234"), c("27H", 90, {{49, "001234"}}), st},
      {"NumGRGST", texto(&D::GetNumGRG, "000321"), c("27H", 90, {{55, "000321"}}), st},
      {"NumCCFST", texto(&D::GetNumCCF, "000654"), c("27H", 90, {{61, "000654"}}), st},
      {"NumCDCST", texto(&D::GetNumCDC, "0012"), c("27H", 90, {{79, "0012"}}), st},
      {"DataMovimento",
       L([](TOrviECFClass& d) { EXPECT_EQ(d.GetDataMovimento(), platform::sys::EncodeDate(2026, 12, 28)); }),
       c("271", 124, {{8, "281226"}})},
      {"Cliche",
       L([=](TOrviECFClass& d) {
         EXPECT_EQ(d.GetCliche(), linha("LOJA UM") + "\r\n" + linha("RUA DOIS") + "\r\n" + linha("CENTRO") + "\r\n" +
                                      linha("CNPJ") + "\r\n" + linha("FIM"));
       }),
       SwedaTroca("291", SwedaBranco(".+T", 92, {{12, "LOJA UM"}, {53, "RUA DOIS"}})) +
           SwedaTroca("292", SwedaBranco(".+T", 89, {{9, "CENTRO"}, {50, "CNPJ"}})) +
           SwedaTroca("293", SwedaBranco(".+T", 48, {{9, "FIM"}}))},
      // A line block of another prefix is left out.
      {"ClicheSemCabecalho", texto(&D::GetCliche, linha("FIM")),
       SwedaTroca("291", ".+C0000}") + SwedaTroca("292", ".+C0000}") +
           SwedaTroca("293", SwedaBranco(".+T", 48, {{9, "FIM"}}))},
  };
  std::vector<Linha> linhas;
  for (const auto& k : casos) {
    auto confere = k.confere;
    linhas.push_back({sweda, {k.nome, [confere](TOrviECF& e) { confere(e.ECF()); }, k.troca, typeid(void), "", k.ativacao}});
  }
  return linhas;
}

// Sweda documents. A printed command is followed by the status "23" until the printer is
// ready; the state waits read "28".
std::string SwedaImpresso(const std::string& cmd) { return SwedaTroca(cmd, ".+C000}") + SwedaTroca("23", ".+0000}"); }
std::string SwedaLivre() { return SwedaTroca("28", SwedaEstado('C', "", "000000000000", "000000000000")); }

std::vector<Linha> LinhasSwedaDocumentos() {
  const std::string st = AtivacaoSweda('H', "1.0", "01.00.05");
  const Protocolo sweda{"Sweda", ProtocoloSweda, st, TOrviECFModelo::ecfSweda};
  auto dado = [](const std::function<void(TOrviECFSweda&)>& f) { return [f](TOrviECF& e) { f(SW(e)); }; };
  auto item = [](TOrviECFSweda& d, double desconto = 0, const char* tipo = "$") {
    d.VendeItem("789", "ARROZ", "F", 1.5, 2.333, desconto, "UN", tipo, "D", 0);
  };
  const std::string venda = SwedaTroca("01789          0001500000002333000000000349~ARROZ UN               F", ".+C000}");
  const std::string vendaArredondada =
      SwedaTroca("01789          0001500000002333000000000350~ARROZ UN               F", ".+C000}");
  const std::string emVenda = SwedaTroca("28", SwedaEstado('V', "VENDAS", "000000000349", "000000000349"));
  return {
      // The coupon cycle: subtotal 0 sends only "10" and the payment asks nothing more.
      {sweda,
       {"Cupom",
        dado([&](TOrviECFSweda& d) {
          d.AbreCupom();
          item(d);
          d.SubtotalizaCupom(0, "");
          EXPECT_EQ(d.GetEstado(), TOrviECFEstado::estPagamento);
          d.EfetuaPagamento("01", 20, "", false, 0);
          EXPECT_DOUBLE_EQ(d.GetTotalPago(), 20.0);
          d.FechaCupom("Volte sempre", 0);
          EXPECT_DOUBLE_EQ(d.GetTotalPago(), 0.0);
        }),
        SwedaImpresso("17") + emVenda + venda + SwedaTroca("10", ".+C000}") +
            SwedaTroca("28", SwedaEstado('V', "VENDAS", "000000000349", "000000000349")) +
            SwedaTroca("1001000000002000", ".+C000}") +
            SwedaImpresso("12NN0Volte sempre                            ") + SwedaLivre() +
            SwedaTroca("28", SwedaEstado('C', "", "000000000000", "000000000000"))}},
      // A rounding printer (1.0) totals 1.5 x 2.333 as 3.50.
      {sweda,
       {"ItemArredondado", dado([&](TOrviECFSweda& d) { item(d); }), vendaArredondada, typeid(void), "",
        AtivacaoSweda('C', "1.0")}},
      // 10 % of 3.49 is 0.35.
      {sweda,
       {"DescontoPercentual", dado([&](TOrviECFSweda& d) { item(d, 10, "%"); }),
        venda + SwedaTroca("02" + platform::sys::FormatFloat("00.00", 10) + "     000000000035", ".+C000}"), typeid(void),
        "", AtivacaoSweda('C', "1.1")}},
      {sweda,
       {"QuantidadeDemais", dado([](TOrviECFSweda& d) { d.VendeItem("1", "X", "F", 10000, 1, 0, "", "$", "D", 0); }),
        "", typeid(EOrviECFCMDInvalido), "Quantidade deve ser inferior a 9999."}},
      {sweda,
       {"AcrescimoNoItem", dado([](TOrviECFSweda& d) { d.VendeItem("1", "X", "F", 1, 1, 1, "", "$", "A", 0); }), "",
        typeid(EOrviECFCMDInvalido), "ECF Sweda ST100 (ST) não permite Acréscimo por Item"}},
      // A "}" or an ESC in a text would end the command and start another (here a Z): nothing
      // goes, and a refused printed command leaves no print wait for the next one.
      {sweda,
       {"DescricaoQueEncerraOComando",
        dado([](TOrviECFSweda& d) { d.VendeItem("1", "ARROZ}\x1B.14}", "F", 1, 1, 0, "", "$", "D", 0); }), "",
        typeid(EOrviECFCMDInvalido), "Caractere não permitido pela impressora: código 125"}},
      {sweda,
       {"ObservacaoComEscape",
        dado([](TOrviECFSweda& d) {
          EXPECT_THROW(d.FechaCupom("OBRIGADO\x1B.14", 0), EOrviECFCMDInvalido);
          EXPECT_FALSE(d.AguardaImpressao);
          d.EnviaComando("08");
        }),
        SwedaTroca("08", ".+C000}")}},
      // Generation C takes one linked receipt per coupon.
      {sweda,
       {"DoisVinculadosNaC",
        dado([](TOrviECFSweda& d) {
          d.SubtotalizaCupom(0, "");
          d.EfetuaPagamento("02", 5, "", true, 0);
          d.EfetuaPagamento("03", 5, "", true, 0);
        }),
        SwedaTroca("10", ".+C000}") + SwedaTroca("1002000000000500", ".+C000}"), typeid(EOrviECFErro),
        "Já existe Forma de Pagamento com \r\ncomprovante NAO fiscal vinculado pendente. \r\nImpressora: Sweda "
        "7000-IEE / 9000-II (C) Modelo: E\r\n aceita apenas 1 Compr.NAO Fiscal Viculado por Cupom.",
        AtivacaoSweda('E', "1.2")}},
      {sweda,
       {"DoisVinculadosNaST",
        dado([](TOrviECFSweda& d) {
          d.SubtotalizaCupom(-1.5, "");
          d.EfetuaPagamento("02", 5, "", true, 0);
          d.EfetuaPagamento("03", 5, "", true, 0);
        }),
        SwedaTroca("030000000000000150", ".+C000}") + SwedaTroca("10", ".+C000}") +
            SwedaTroca("1002000000000500", ".+C000}") + SwedaTroca("1003000000000500", ".+C000}")}},
      // A 7000 refusing the cancellation in a sale: the subtotal is paid with form 01, closed, cancelled.
      {sweda,
       {"CancelaComRecuperacao", dado([](TOrviECFSweda& d) { d.CancelaCupom(0); }),
        SwedaTroca("05", ".-0001CUPOM EM VENDA}") +
            SwedaTroca("28", SwedaEstado('V', "VENDAS", "000000001248", "000000001248")) +
            SwedaTroca("1001000000001248", ".+C000}") + SwedaImpresso("12NN") + SwedaImpresso("05") +
            SwedaTroca("28", ".+C000}"),
        typeid(void), "", AtivacaoSweda('C', "1.1")}},
      {sweda,
       {"CancelaEstornandoCCD", dado([](TOrviECFSweda& d) { d.CancelaCupom(0); }),
        SwedaTroca("05", ".-0001ESTORNAR CCD}") + SwedaTroca("53", ".+C000}") + SwedaTroca("12", ".+C000}") +
            SwedaTroca("05", ".-0001ESTORNAR CCD}") + SwedaTroca("53", ".+C000}") + SwedaTroca("12", ".+C000}") +
            SwedaImpresso("05") + SwedaTroca("28", ".+C000}")}},
      {sweda,
       {"CancelaRecusado", dado([](TOrviECFSweda& d) { d.CancelaCupom(0); }), SwedaTroca("05", ".-0001SEM CUPOM}"),
        typeid(EOrviECFErro), "Erro retornado pela Impressora: Sweda ST100 (ST)\r\n\r\nSEM CUPOM"}},
      {sweda, {"PulaLinhas", dado([](TOrviECFSweda& d) { d.PulaLinhas(12); }), SwedaTroca("0899", ".+C000}")}},
      // A COO that is not a number goes as 4 blanks.
      {sweda,
       {"VinculadoSemCOO",
        dado([](TOrviECFSweda& d) {
          d.AbreCupomVinculado("ABC", "02", "", 10);
          d.LinhaCupomVinculado("LINHA");
          d.FechaRelatorio();
        }),
        SwedaImpresso("1900    02                    01") +
            SwedaTroca("28", SwedaEstado('V', "N.FISCAL", "000000000000", "000000000000", "000000001000")) +
            SwedaTroca("080LINHA                                   ", ".+C000}") +
            SwedaTroca("28", SwedaEstado('V', "N.FISCAL", "000000000000", "000000000000", "000000001000")) +
            SwedaImpresso("12N") + SwedaLivre()}},
      {sweda,
       {"LeiturasSeriais",
        dado([](TOrviECFSweda& d) {
          std::vector<std::string> l;
          d.LeituraMemoriaFiscalSerial(1, 10, l, true);
          EXPECT_EQ(l, (std::vector<std::string>{"MF"}));
          d.LeituraXSerial(l);
          EXPECT_EQ(l, (std::vector<std::string>{"X"}));
        }),
        SwedaTroca("1500010010|S", ".+0001MF}") + SwedaTroca("++", ".]}") + SwedaTroca("13|", ".+0001X}") +
            SwedaTroca("++", ".]}")}},
      {sweda,
       {"ReducaoZ", dado([](TOrviECFSweda& d) { d.ReducaoZ(kDia); }), SwedaImpresso("14N281226") + SwedaLivre()}},
      {sweda,
       {"IdentificaPAF", dado([](TOrviECFSweda& d) { d.IdentificaPAF("MVNFCe 1.0", "ABC"); }),
        SwedaTroca("57ABC                                       MVNFCe 1.0                                ", ".+C000}")}},
      // Below C the copies of a linked receipt are opened again with "1900" and closed one by one.
      {sweda,
       {"VinculadoTresVias",
        dado([](TOrviECFSweda& d) {
          d.PausaRelatorio = 0;
          d.AbreCupomVinculado("123", "02", "", 10);
          d.ListaCupomVinculado({"LINHA"}, 3);
        }),
        [] {
          const std::string n =
              SwedaTroca("28", SwedaEstado('V', "N.FISCAL", "000000000000", "000000000000", "000000001000"));
          const std::string linha = SwedaTroca("080LINHA" + std::string(35, ' '), ".+C000}");
          const std::string fecha = n + SwedaImpresso("12");
          return SwedaImpresso("1900012302" + std::string(20, ' ') + "01") + n + linha + SwedaTroca("0897", ".+C000}") +
                 SwedaImpresso("1900012302") + linha + SwedaTroca("0897", ".+C000}") + SwedaImpresso("1900012302") +
                 linha + fecha + SwedaTroca("13N", ".+C000}") + n + SwedaLivre() + fecha + SwedaLivre() + fecha +
                 SwedaLivre();
        }(),
        typeid(void), "", AtivacaoSweda('C', "1.1")}},
      {sweda,
       {"ChequeForaDoLugar",
        dado([](TOrviECFSweda& d) { d.ImprimeCheque("001", 150.5, "JOSE", "CAMPINAS", kDia, "REF"); }),
        SwedaTroca("23", ".+0010}"), typeid(EOrviECFErro), "Cheque não está posicionado"}},
      // Printed, then polled until the cheque has left the printer.
      {sweda,
       {"Cheque",
        dado([](TOrviECFSweda& d) {
          d.ImprimeCheque("1", 150.5, "JOSE DA SILVA", "CAMPINAS", kDia, "REF. NF 1");
          EXPECT_TRUE(d.Retentar == false);  // the transcript's setting, given back
        }),
        SwedaTroca("23", ".+0000}") +
            SwedaTroca("44" + std::string("JOSE DA SILVA") + std::string(67, ' ') + "CAMPINAS" + std::string(22, ' ') +
                           "Real" + std::string(16, ' ') + "Reais" + std::string(15, ' '),
                       ".+C000}") +
            SwedaImpresso("24001000000015050 REF. NF 1" + std::string(111, ' ') + "428122026") +
            SwedaTroca("23", ".+0010}")}},
      {sweda,
       {"RelatorioNaoCadastrado", dado([](TOrviECFSweda& d) { d.AbreRelatorioGerencial(3); }),
        SwedaTroca("29M", ".+C}"), typeid(EOrviECFErro), "Relatório Gerencial: 3 não foi cadastrado."}},
  };
}

// The Sweda commands with parameters, one case each: the bytes the operation sends on an ST
// printer (printed ones followed by the ready poll) and on the generations that differ.
std::vector<Linha> LinhasSwedaComandos() {
  const std::string st = AtivacaoSweda('H', "1.0", "01.00.05");
  const std::string c = AtivacaoSweda('C', "1.1"), a = AtivacaoSweda('A', "");
  const Protocolo sweda{"Sweda", ProtocoloSweda, st, TOrviECFModelo::ecfSweda};
  using D = TOrviECFSweda;
  using L = std::vector<std::string>;
  const TDateTime ontem = platform::sys::EncodeDateTime(2026, 12, 27, 8, 0, 0);
  auto serial = [](const std::function<void(D&, L&)>& f, const L& esperado) {
    return [f, esperado](TOrviECF& e) {
      L l{"velha"};
      f(SW(e), l);
      EXPECT_EQ(l, esperado);
    };
  };
  struct K {
    const char* nome;
    std::function<void(TOrviECF&)> acao;
    std::string troca, ativacao{};
    std::type_index erro = typeid(void);
    std::string mensagem{};
  };
  auto dado = [](const std::function<void(D&)>& f) { return [f](TOrviECF& e) { f(SW(e)); }; };
  const std::vector<K> casos = {
      {"LeituraX", dado([](D& d) { d.LeituraX(); }), SwedaImpresso("13N")},
      {"LeituraXSerialForaDaST", serial([](D& d, L& l) { d.LeituraXSerial(l); }, {}), "", c},
      {"MemoriaFiscalPorData", dado([ontem](D& d) { d.LeituraMemoriaFiscal(ontem, kDia, false); }),
       SwedaImpresso("16271226281226")},
      {"MemoriaFiscalSimplificadaPorData", dado([ontem](D& d) { d.LeituraMemoriaFiscal(ontem, kDia, true); }),
       SwedaImpresso("16271226281226NS")},
      {"MemoriaFiscalPorReducao", dado([](D& d) { d.LeituraMemoriaFiscal(3, 12, false); }),
       SwedaImpresso("1500030012")},
      {"MemoriaFiscalSimplificadaPorReducao", dado([](D& d) { d.LeituraMemoriaFiscal(3, 12, true); }),
       SwedaImpresso("1500030012NS")},
      // Below ST there is no simplified reading: the flag is not sent.
      {"MemoriaFiscalSerialPorDataNaC",
       serial([ontem](D& d, L& l) { d.LeituraMemoriaFiscalSerial(ontem, kDia, l, true); }, {"MF"}),
       SwedaTroca("16271226281226|", ".+0001MF}") + SwedaTroca("++", ".]}"), c},
      {"MemoriaFiscalSerialPorData",
       serial([ontem](D& d, L& l) { d.LeituraMemoriaFiscalSerial(ontem, kDia, l, true); }, {"MF", "DIA"}),
       SwedaTroca("16271226281226|S", ".+0001MF}") + SwedaTroca("++", ".+0001DIA}") + SwedaTroca("++", ".]}")},
      {"MemoriaFiscalSerialPorReducaoNaC",
       serial([](D& d, L& l) { d.LeituraMemoriaFiscalSerial(3, 12, l, true); }, {"MF"}),
       SwedaTroca("1500030012|", ".+0001MF}") + SwedaTroca("++", ".]}"), c},
      {"MFDSerialPorData", serial([ontem](D& d, L& l) { d.LeituraMFDSerial(ontem, kDia, l, {}); }, {"MFD"}),
       SwedaTroca("56271226281226#", ".+0001MFD}") + SwedaTroca("++", ".]}")},
      {"MFDSerialPorCOO", serial([](D& d, L& l) { d.LeituraMFDSerial(5, 1234, l, {}); }, {"MFD"}),
       SwedaTroca("55000005001234#", ".+0001MFD}") + SwedaTroca("++", ".]}")},
      {"MFDSerialForaDaST", serial([](D& d, L& l) { d.LeituraMFDSerial(5, 1234, l, {}); }, {}), "", c},
      // A refused serial reading ends the report with "41".
      {"MFDSerialRecusada", serial([](D& d, L& l) { d.LeituraMFDSerial(5, 1234, l, {}); }, {}),
       SwedaTroca("55000005001234#", ".-0001SEM DADOS}") + SwedaTroca("41", ".+C000}"), "", typeid(EOrviECFSemResposta),
       "Erro retornado pela Impressora: Sweda ST100 (ST)\r\n\r\nSEM DADOS"},
      {"EntraHorarioVerao", dado([](D& d) { d.MudaHorarioVerao(true); }), SwedaTroca("36S", ".+C000}")},
      {"SaiHorarioVerao", dado([](D& d) { d.MudaHorarioVerao(false); }), SwedaTroca("36N", ".+C000}")},
      // The toggle: the opposite of the flag 11 places after the "!" of "28".
      {"TrocaParaHorarioVerao", dado([](D& d) { d.MudaHorarioVerao(); }),
       SwedaTroca("28", SwedaCampos(".+0000", 137, {{60, "!"}})) + SwedaTroca("36S", ".+C000}")},
      {"TrocaParaHorarioNormal", dado([](D& d) { d.MudaHorarioVerao(); }),
       SwedaTroca("28", SwedaCampos(".+0000", 137, {{60, "!"}, {71, "S"}})) + SwedaTroca("36N", ".+C000}")},
      // The non-fiscal receipt opens with its first item: opening alone sends nothing.
      {"AbreNaoFiscalSemComando", dado([](D& d) { d.AbreNaoFiscal("", "", ""); }), ""},
      {"CancelaItem", dado([](D& d) { d.CancelaItemVendido(7); }), SwedaTroca("04007", ".+C000}")},
      {"CancelaCheque", dado([](D& d) { d.CancelaImpressaoCheque(); }), SwedaTroca("25", ".+C000}")},
      {"GavetaST100", dado([](D& d) { d.AbreGaveta(); }), SwedaTroca("21", ".+C000}")},
      {"GavetaST1000", dado([](D& d) { d.AbreGaveta(); }), SwedaTroca("42", ".+C000}"),
       AtivacaoSweda('G', "1.0", "01.00.05")},
      // A drawer that does not answer is no error.
      {"GavetaRecusada", dado([](D& d) { d.AbreGaveta(); }), SwedaTroca("21", ".-0001GAVETA}")},
      {"CortaPapel", dado([](D& d) { d.CortaPapel(false); }), SwedaTroca("087", ".+C000}")},
      {"PulaLinhasNaA", dado([](D& d) { d.PulaLinhas(3); }), SwedaTroca("089D3", ".+C000}"), a},
      {"PulaLinhasNegativo", dado([](D& d) { d.PulaLinhas(-2); }), SwedaTroca("0890", ".+C000}")},
      {"LinhaGerencialLonga", dado([](D& d) { d.LinhaRelatorioGerencial(std::string(45, 'X'), 0); }),
       SwedaTroca("080" + std::string(40, 'X'), ".+C000}") + SwedaTroca("080XXXXX" + std::string(35, ' '), ".+C000}")},
      {"RelatorioGerencialLivre", dado([](D& d) { d.AbreRelatorioGerencial(0); }), SwedaImpresso("13S")},
      // A counter wider than its place never goes out: the printer would take its first digits.
      {"CancelaItemLargoDemais", dado([](D& d) { d.CancelaItemVendido(1000); }), "", "", typeid(EOrviECFCMDInvalido),
       "Valor de item não cabe em 3 dígitos: 1000"},
      {"CancelaItemNegativo", dado([](D& d) { d.CancelaItemVendido(-1); }), "", "", typeid(EOrviECFCMDInvalido),
       "Valor negativo em item"},
      // Refused before printing: the next command is sent without waiting for a print.
      {"MemoriaFiscalReducaoLargaDemais",
       dado([](D& d) {
         EXPECT_THROW(d.LeituraMemoriaFiscal(1, 10000, false), EOrviECFCMDInvalido);
         d.CancelaImpressaoCheque();
       }),
       SwedaTroca("25", ".+C000}")},
      {"MFDSerialCOOLargoDemais", serial([](D& d, L& l) { d.LeituraMFDSerial(1, 1000000, l, {}); }, {}), "", "",
       typeid(EOrviECFCMDInvalido), "Valor de fim não cabe em 6 dígitos: 1000000"},
      // The consumer's document goes with the opening from generation B on.
      {"AbreCupomIdentificado",
       dado([](D& d) {
         d.Consumidor().AtribuiConsumidor("123.456.789-09", "", "");
         d.AbreCupom();
         EXPECT_TRUE(d.Consumidor().Enviado());
       }),
       SwedaImpresso("17123.456.789-09      ") +
           SwedaTroca("28", SwedaEstado('V', "VENDAS", "000000000000", "000000000000"))},
      {"ProgramaRelatorioGerencial", dado([](D& d) {
         std::string descricao = "TEF";
         d.ProgramaRelatorioGerencial(descricao, "");
       }),
       [] {
         const std::string vazia = SwedaTroca("29M", SwedaBranco(".+T", 127, {})) +
                                   SwedaTroca("29N", SwedaBranco(".+T", 127, {})) +
                                   SwedaTroca("29O", SwedaBranco(".+T", 127, {})) +
                                   SwedaTroca("29P", SwedaBranco(".+T", 97, {})) +
                                   SwedaTroca("27K", SwedaCampos(".+C", 127, {}));
         return vazia + SwedaTroca("32TEF            ", ".+C000}") +
                SwedaTroca("29M", SwedaBranco(".+T", 127, {{23, "TEF"}})) +
                SwedaTroca("29N", SwedaBranco(".+T", 127, {})) + SwedaTroca("29O", SwedaBranco(".+T", 127, {})) +
                SwedaTroca("29P", SwedaBranco(".+T", 97, {})) + SwedaTroca("27K", SwedaCampos(".+C", 127, {}));
       }()},
      {"CancelaDescontoSubtotal", dado([](D& d) { d.CancelaDescontoAcrescimoSubTotal('D'); }),
       SwedaTroca("630", ".+C000}")},
      {"GavetaAberta", dado([](D& d) { EXPECT_TRUE(d.GetGavetaAberta()); }), SwedaTroca("43", ".+G000}"), c},
      {"GavetaFechadaNaB", dado([](D& d) { EXPECT_FALSE(d.GetGavetaAberta()); }), SwedaTroca("22", ".+G001}"),
       AtivacaoSweda('B', "1.1")},
      {"CMC7", dado([](D& d) { EXPECT_EQ(d.LeituraCMC7(), "<12345678<"); }), SwedaTroca("492", ".{<12345678<}")},
      {"CMC7ForaDaST", dado([](D& d) { EXPECT_EQ(d.LeituraCMC7(), ""); }), "", c},
      {"IdentificaPAFCortado",
       dado([](D& d) { d.IdentificaPAF(std::string(50, 'N'), std::string(45, 'M')); }),
       SwedaTroca("57" + std::string(42, 'M') + std::string(42, 'N'), ".+C000}")},
  };
  std::vector<Linha> linhas;
  for (const K& k : casos) linhas.push_back({sweda, {k.nome, k.acao, k.troca, k.erro, k.mensagem, k.ativacao}});
  return linhas;
}

// The Sweda commands that carry amounts and the flags that change with the generation: one
// case per generation where the bytes differ (A, B, B with firmware 1.1, C, D and ST).
std::vector<Linha> LinhasSwedaDinheiro() {
  const std::string a = AtivacaoSweda('A', ""), b = AtivacaoSweda('C', "1.0"), b11 = AtivacaoSweda('C', "1.1"),
                    c = AtivacaoSweda('E', "1.2"), d = AtivacaoSweda('F', "0.3"), st = AtivacaoSweda('H', "1.0", "01.00.05");
  const Protocolo sweda{"Sweda", ProtocoloSweda, st, TOrviECFModelo::ecfSweda};
  using D = TOrviECFSweda;
  struct K {
    const char* nome;
    std::function<void(D&)> acao;
    std::string troca, ativacao;
    std::type_index erro = typeid(void);
    std::string mensagem{};
  };
  const std::string ok = ".+C000}";
  auto t = [&](const std::string& cmd) { return SwedaTroca(cmd, ok); };
  auto desconto = [](double v) { return [v](D& x) { x.SubtotalizaCupom(v, ""); }; };
  auto fecha = [](D& x) {
    x.SubtotalizaCupom(0, "");
    x.EfetuaPagamento("02", 5, "", true, 0);
    x.FechaCupom("Obrigado", 0);
  };
  const std::string obrigado = "0Obrigado" + std::string(32, ' ');
  const std::string livre = SwedaLivre();
  // Generation A: the print is over when "271" gives a COO; the state's letter is at 7.
  auto impressoA = [&](const std::string& cmd) { return t(cmd) + SwedaTroca("271", SwedaCampos(".+C", 17, {{14, "0001"}})); };
  const std::string livreA = SwedaTroca("28", SwedaCampos(".+0000", 137, {{7, "C"}, {60, "!"}}));
  const std::string naoFiscalA =
      SwedaTroca("28", SwedaCampos(".+0000", 137, {{7, "V"}, {8, "N.FISCAL"}, {60, "!"}, {124, "000000001000"}}));
  auto emNaoFiscal = SwedaTroca("28", SwedaEstado('V', "N.FISCAL", "000000000000", "000000000000", "000000001000"));
  auto vendas08 = [] {
    std::string r = SwedaEstado('V', "VENDAS", "000000000000", "000000000000");
    r.replace(19 - 1, 2, "08");
    return SwedaTroca("28", r);
  }();
  auto item = [](double desconto, const char* tipo) {
    return [=](D& x) { x.VendeItem("789", "ARROZ", "F", 1, 2.5, desconto, "", tipo, "D", 0); };
  };
  const std::string venda = t("01789          0001000000002500000000000250~ARROZ                  F");
  auto paga = [](const char* obs) {
    return [obs](D& x) {
      x.SubtotalizaCupom(0, "");
      x.EfetuaPagamento("01", 20, obs, false, 0);
    };
  };
  const std::vector<K> casos = {
      // The subtotal's discount, by generation; above A the subtotal "10" follows.
      {"DescontoSubtotalNaA", desconto(-1.5), t("03        R$000000000150"), a},
      {"DescontoSubtotalNaB", desconto(-1.5), t("03        R$000000000150S") + t("10"), b},
      {"DescontoSubtotalNaB11", desconto(-1.5), t("030000000000000150S") + t("10"), b11},
      {"DescontoSubtotalNaC", desconto(-1.5), t("03        R$000000000150S") + t("10"), c},
      {"DescontoSubtotalNaD", desconto(-1.5), t("030000000000000150S") + t("10"), d},
      {"DescontoSubtotalNaST", desconto(-1.5), t("030000000000000150") + t("10"), st},
      // The surcharge: 11 digits.
      {"AcrescimoSubtotalNaA", desconto(2.25), t("1153000000000000225   N"), a},
      {"AcrescimoSubtotalNaC", desconto(2.25), t("1151000000000000225S") + t("10"), c},
      {"AcrescimoSubtotalNaD", desconto(2.25), t("1151000000000000225") + t("10"), d},
      {"AcrescimoSubtotalNaST", desconto(2.25), t("1151000000000000225S") + t("10"), st},
      // Money is the amount's hundredths as the double holds them, a half to the even one.
      {"DescontoSubtotalMeioCentavo", desconto(-0.125), t("030000000000000012") + t("10"), st},
      // The item's discount: below D its percentage as text, from D on "0000".
      {"DescontoItemNaC", item(10, "%"),
       venda + t("02" + platform::sys::FormatFloat("00.00", 10) + "     000000000025"), c},
      {"DescontoItemNaD", item(10, "%"), venda + t("020000000000000025"), d},
      {"DescontoItemAnteriorNaC", [](D& x) { x.DescontoAcrescimoItemAnterior(1.5, "D", "$", 1); },
       t("02" + platform::sys::FormatFloat("00.00", 1.5) + "     000000000150"), c},
      {"DescontoItemAnteriorNaST", [](D& x) { x.DescontoAcrescimoItemAnterior(1.5, "D", "$", 1); },
       t("020000000000000150"), st},
      // Payments: the observation from B on; models B and C wait for the print.
      {"PagamentoComObservacao", paga("TROCO 5"), t("10") + t("1001000000002000{TROCO 5"), st},
      {"PagamentoComObservacaoNaA", paga("TROCO 5"), t("1001000000002000"), a},
      {"PagamentoObservacaoEmBranco", paga("   "), t("10") + t("1001000000002000"), st},
      {"PagamentoNoModeloC", paga(""), t("10") + SwedaImpresso("1001000000002000"), b11},
      // Outside a known payment phase the paid total is read until the printer has it.
      {"PagamentoSemSubtotal", [](D& x) {
         x.EfetuaPagamento("01", 20, "", false, 0);
         EXPECT_DOUBLE_EQ(x.GetTotalPago(), 20.0);
       },
       t("1001000000002000") +
           SwedaTroca("28", SwedaEstado('P', "VENDAS", "000000002000", "000000000000")), c},
      // The closing's flags: the linked-receipt one above A except on B 1.1 and D, then "N".
      {"FechaCupomNaA", fecha, t("1002000000000500") + impressoA("12" + obrigado) + livreA, a},
      {"FechaCupomNaB", fecha, t("10") + SwedaImpresso("1002000000000500") + SwedaImpresso("12SN" + obrigado) + livre, b},
      {"FechaCupomNaB11", fecha, t("10") + SwedaImpresso("1002000000000500") + SwedaImpresso("12N" + obrigado) + livre, b11},
      {"FechaCupomNaD", fecha, t("10") + t("1002000000000500") + SwedaImpresso("12N" + obrigado) + livre, d},
      {"FechaCupomNaST", fecha, t("10") + t("1002000000000500") + SwedaImpresso("12SN" + obrigado) + livre, st},
      // The cancellation's recovery closes with "12" and the generation's flags.
      {"CancelaComRecuperacaoNaA", [](D& x) { x.CancelaCupom(0); },
       SwedaTroca("05", ".-0001CUPOM EM VENDA}") +
           SwedaTroca("28", SwedaEstado('V', "VENDAS", "000000001248", "000000001248")) +
           t("1001000000001248") + impressoA("12") + impressoA("05") + SwedaTroca("28", ".+C000}"), a},
      {"CancelaComRecuperacaoNaD", [](D& x) { x.CancelaCupom(0); },
       SwedaTroca("05", ".-0001CUPOM EM VENDA}") +
           SwedaTroca("28", SwedaEstado('V', "VENDAS", "000000001248", "000000001248")) + t("1001000000001248") +
           SwedaImpresso("12N") + SwedaImpresso("05") + SwedaTroca("28", ".+C000}"), d},
      // A non-fiscal item opens its receipt ("19" + the group) when none is open.
      {"ItemNaoFiscal", [](D& x) { x.RegistraItemNaoFiscal("01", 10, ""); },
       SwedaTroca("28", ".+C000}") + SwedaCNF(false) + SwedaImpresso("1901") + t("0701000000001000" + std::string(40, ' ')), st},
      {"ItemNaoFiscalNaA", [](D& x) { x.RegistraItemNaoFiscal("01", 10, ""); },
       naoFiscalA + t("0701000000001000"), a},
      // The linked receipt's tail (20 blanks and "01") on B, D and ST only.
      {"VinculadoNaC", [](D& x) { x.AbreCupomVinculado("123", "02", "", 10); },
       SwedaImpresso("1900012302") + emNaoFiscal, c},
      {"VinculadoNaD", [](D& x) { x.AbreCupomVinculado("123", "02", "", 10); },
       SwedaImpresso("1900012302" + std::string(20, ' ') + "01") + emNaoFiscal, d},
      // The Z: "N" above A, the date when given.
      {"ReducaoZNaA", [](D& x) { x.ReducaoZ(kDia); }, impressoA("14281226") + livreA, a},
      {"ReducaoZSemData", [](D& x) { x.ReducaoZ(0); }, SwedaImpresso("14N") + livre, st},
      // A report closes with "12" and the generation's flags; D closes twice.
      {"FechaRelatorioNaB", [](D& x) { x.FechaRelatorio(); }, emNaoFiscal + SwedaImpresso("12NN") + livre, b},
      {"FechaRelatorioNaB11", [](D& x) { x.FechaRelatorio(); }, emNaoFiscal + SwedaImpresso("12") + livre, b11},
      {"FechaRelatorioNaD", [](D& x) { x.FechaRelatorio(); },
       emNaoFiscal + SwedaImpresso("12") + SwedaImpresso("12N") + livre, d},
      {"FechaRelatorioNaST", [](D& x) { x.FechaRelatorio(); }, vendas08 + SwedaImpresso("12N") + livre, st},
      // An amount or a counter wider than its place never goes out (the printer would read its
      // first digits as the value and the rest as the next field); nothing is left armed.
      {"VinculadoCOOLargoDemais",
       [](D& x) {
         EXPECT_THROW(x.AbreCupomVinculado("12345", "02", "", 10), EOrviECFCMDInvalido);
         x.CancelaImpressaoCheque();
       },
       t("25"), st},
      {"PagamentoLargoDemais",
       [](D& x) {
         try {
           x.EfetuaPagamento("01", 1e10, "", false, 0);
           ADD_FAILURE();
         } catch (const EOrviECFCMDInvalido& e) {
           EXPECT_STREQ(e.what(), "Valor de valor não cabe em 12 dígitos: 1000000000000");
         }
         x.CancelaImpressaoCheque();
       },
       t("25"), b11},
      {"PrecoLargoDemais", [](D& x) { x.VendeItem("1", "X", "F", 1, 1000000, 0, "", "$", "D", 0); }, "", st,
       typeid(EOrviECFCMDInvalido), "Valor de valorUnitario não cabe em 9 dígitos: 1000000000"},
      {"ChequeBancoLargoDemais",
       [](D& x) { x.ImprimeCheque("1234", 10, "JOSE", "CAMPINAS", kDia, ""); }, SwedaTroca("23", ".+0000}"), st,
       typeid(EOrviECFCMDInvalido), "Valor de banco não cabe em 3 dígitos: 1234"},
      {"FechaLeituraX", [](D& x) { x.FechaRelatorio(); },
       SwedaTroca("28", SwedaEstado('V', "LEIT. X", "000000000000", "000000000000")) + SwedaImpresso("08") + livre, st},
  };
  std::vector<Linha> linhas;
  for (const K& k : casos)
    linhas.push_back({sweda, {k.nome, [f = k.acao](TOrviECF& e) { f(SW(e)); }, k.troca, k.erro, k.mensagem, k.ativacao}});
  return linhas;
}

// ---- Sweda STX: every command is acknowledged, every answer block is acknowledged by the
// host; the sequence byte runs from 43 on the first command after the driver is made.
std::string StxBloco(unsigned char seq, const std::string& corpo) {
  std::string b = "\x02";
  b += static_cast<char>(seq);
  b += corpo + "\x03";
  b += static_cast<char>(TOrviECFSwedaSTX::CalcCheckSum(b));
  return b;
}
// A run in one direction joins a line, so the host's acknowledgement of a block opens the
// line of its next frame; it waits in `pendente` until then.
struct Stx {
  unsigned char seq = 42;
  std::string t, pendente;
  Stx& Tx(const std::string& cmd) {
    seq = seq == 254 ? 43 : static_cast<unsigned char>(seq + 1);
    t += "TX " + (pendente.empty() ? "" : pendente + " ") + dev::BytesToNotation(StxBloco(seq, cmd)) + "\n";
    pendente.clear();
    return *this;
  }
  Stx& Rx(const std::string& bytes) {
    if (!pendente.empty()) t += "TX " + pendente + "\n";
    pendente.clear();
    t += "RX " + dev::BytesToNotation(bytes) + "\n";
    return *this;
  }
  Stx& Ack(const char* byte = "06") {
    pendente = byte;
    return *this;
  }
  // The exchange so far, the next case to open with the acknowledgement still due.
  Stx Continua() const {
    Stx s;
    s.seq = seq;
    s.pendente = pendente;
    return s;
  }
  // A block of this command: task, type, error code and data.
  std::string Bloco(const std::string& tarefa, char tipo, const std::string& erro, const std::string& dados) const {
    return StxBloco(seq, tarefa + tipo + erro + dados);
  }
  // The command, its acknowledgement and one final block.
  Stx& Troca(const std::string& cmd, const std::string& dados = "", const std::string& erro = "0000", char tipo = '+') {
    Tx(cmd);
    Rx("\x06" + Bloco(cmd.substr(0, 2), tipo, erro, dados));
    return Ack();
  }
  Stx& Secao(const std::string& secao, const std::string& dados) { return Troca("34|" + secao, dados); }
  // The bare status: operation, document, flags and phase bytes.
  Stx& Status(char op = 'A', char doc = 'A', char flags = '\x80', char fase = '\x80') {
    return Troca("34", std::string{op, doc, flags, fase} + "0000");
  }
  operator std::string() const { return t + (pendente.empty() ? "" : "TX " + pendente + "\n"); }
};
// Fixed-position section data (1-based places) in a field of blanks.
std::string StxCampos(int tamanho, const std::vector<std::pair<int, std::string>>& campos) {
  std::string r(static_cast<std::size_t>(tamanho), ' ');
  for (const auto& [pos, texto] : campos) {
    if (r.size() < pos - 1 + texto.size()) r.resize(pos - 1 + texto.size(), ' ');
    r.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
  }
  return r;
}
// Activation: protocol letter, price decimals, quantity decimals, columns; then the component
// reads the state. Cases start on the sequence it leaves.
Stx AtivacaoSTX(char letra = 'F') {
  Stx s;
  s.Secao("I1", StxCampos(82, {{22, "ST120"}, {51, "SW031300000000012345"}, {73, "01.00.05"}, {82, {letra}}}))
      .Secao("H2", StxCampos(13, {{1, "00001"}, {6, "0007"}, {10, "S"}, {11, "N"}, {13, "S"}}))
      .Secao("U2", "3")
      .Secao("R2", StxCampos(48, {{36, "A"}, {37, "12"}, {45, "0576"}}))
      .Status();
  return s;
}
TOrviECFSwedaSTX& STXd(TOrviECF& e) { return dynamic_cast<TOrviECFSwedaSTX&>(e.ECF()); }

std::vector<Linha> LinhasSwedaSTX() {
  using E = TOrviECFEstado;
  const Stx ativ = AtivacaoSTX();
  const Protocolo stx{"SwedaSTX", ProtocoloSwedaSTX, ativ.t, TOrviECFModelo::ecfSwedaSTX};
  auto dado = [](const std::function<void(TOrviECFSwedaSTX&)>& f) { return [f](TOrviECF& e) { f(STXd(e)); }; };
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }; };
  auto comando = [](const char* cmd) { return [cmd](TOrviECF& e) { e.ECF().EnviaComando(cmd); }; };
  const std::string erro = "Erro retornado pela Impressora: SWEDA\r\n\r\n";
  auto c = [&] { return ativ.Continua(); };  // a case's exchange, on from the activation's
  std::vector<Linha> linhas = {
      {stx, {"Ativacao", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_EQ(d.VerProtocolo(), "F");
               EXPECT_EQ(d.Colunas(), 48);
               EXPECT_TRUE(d.MFD());
               EXPECT_TRUE(d.Termica());
               EXPECT_EQ(d.DecimaisPreco(), 2);
               EXPECT_EQ(d.DecimaisQtd(), 3);
               EXPECT_EQ(d.ModeloStr(), "SWEDA");
             }), c()}},
      // Without a protocol letter the printer is not taken.
      {stx, {"SemVersao",
             [](TOrviECF& e) {
               e.Desativar();
               struct Fim {
                 TOrviECF& e;
                 ~Fim() { EXPECT_FALSE(e.Ativo()); }
               } fim{e};
               e.Ativar();
             },
             Stx(c()).Secao("I1", StxCampos(82, {})), typeid(EOrviECFNaoInicializado),
             "Erro inicializando a impressora SWEDA"}},
      {stx, {"EstadoLivre", estado(E::estLivre), Stx(c()).Status()}},
      {stx, {"EstadoVenda", estado(E::estVenda), Stx(c()).Status('A', 'C', '\x80', '\x90')}},
      {stx, {"EstadoPagamento", estado(E::estPagamento), Stx(c()).Status('A', 'C', '\x80', '\xB0')}},
      {stx, {"EstadoCupomSemFase", estado(E::estDesconhecido), Stx(c()).Status('A', 'C')}},
      {stx, {"EstadoNaoFiscal", estado(E::estNaoFiscal), Stx(c()).Status('A', 'D')}},
      {stx, {"EstadoRelatorio", estado(E::estRelatorio), Stx(c()).Status('A', 'G')}},
      {stx, {"EstadoOutro", estado(E::estDesconhecido), Stx(c()).Status('A', 'B')}},
      {stx, {"EstadoBloqueada", estado(E::estBloqueada), Stx(c()).Status('B')}},
      {stx, {"EstadoRequerZ", estado(E::estRequerZ), Stx(c()).Status('C')}},
      {stx, {"EstadoCurto", estado(E::estDesconhecido), Stx(c()).Troca("34", std::string{'A', 'A', '\x80', '\x80'} + "00")}},
      // A status too short to hold the flags byte: no paper end, drawer and paper read as
      // nothing set (its checksum byte, 0xE4 here, is not taken for the flags).
      {stx, {"FlagsDeStatusCurto", [](TOrviECF& e) {
               EXPECT_FALSE(e.ECF().GetGavetaAberta());
               EXPECT_FALSE(e.ECF().GetPoucoPapel());
             }, Stx(c()).Troca("34", "]").Troca("34", "]")}},
      {stx, {"FlagsDeStatus", [](TOrviECF& e) {
               EXPECT_TRUE(e.ECF().GetGavetaAberta());
               EXPECT_FALSE(e.ECF().GetPoucoPapel());
               EXPECT_FALSE(e.ECF().GetGavetaAberta());
               EXPECT_TRUE(e.ECF().GetPoucoPapel());
             }, Stx(c()).Status('A', 'A', '\x84').Status('A', 'A', '\x84').Status('A', 'A', '\xA0').Status('A', 'A', '\xA0')}},
      {stx, {"ErroDaImpressora", comando("02"), Stx(c()).Troca("02", "", "0021"), typeid(EOrviECFSemResposta),
             erro + "Erro (0021) Alíquota de Imposto não programada"}},
      {stx, {"ErroForaDaTabela", comando("02"), Stx(c()).Troca("02", "", "0001"), typeid(EOrviECFSemResposta),
             erro + "Erro (0001) Consulte o manual"}},
      {stx, {"ErroNaoNumerico", comando("02"), Stx(c()).Troca("02", "", "00X1"), typeid(EOrviECFSemResposta),
             erro + "Erro (00X1) Erro na Interpretação da Resposta do ECF"}},
      {stx, {"SemPapelNoStatus", comando("34"), Stx(c()).Status('A', 'A', '\xC0'), typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
  };
  {
    // An answer of an earlier command is acknowledged and dropped.
    Stx s = c();
    s.Tx("34|A4");
    const unsigned char velho = static_cast<unsigned char>(s.seq - 1);
    s.Rx("\x06" + StxBloco(velho, "34+0000VELHO")).Ack().Rx(s.Bloco("34", '+', "0000", "NOVO")).Ack();
    linhas.push_back({stx, {"SequenciaVelha", dado([](TOrviECFSwedaSTX& d) { EXPECT_EQ(d.RetornaInfoECF("A4"), "NOVO"); }), s}});
  }
  {
    // Progress messages in "!" blocks of their own sequence: acknowledged, the reading goes on.
    Stx s = c();
    s.Tx("11");
    s.Rx("\x06" + StxBloco(200, "11!0098")).Ack().Rx(s.Bloco("11", '+', "0000", "")).Ack();
    linhas.push_back({stx, {"MensagemDeProgresso", comando("11"), s}});
  }
  {
    // A "!" block of no paper ends the reading and goes to the paper-out handling.
    Stx s = c();
    s.Tx("11");
    s.Rx("\x06" + StxBloco(200, "11!0125"));
    s.Ack();
    linhas.push_back({stx, {"SemPapel", comando("11"), s, typeid(EOrviECFSemPapel), "FIM DE PAPEL"}});
  }
  {
    // Four bad checksums are refused; the fifth raises.
    Stx s = c();
    s.Tx("11");
    std::string ruim = s.Bloco("11", '+', "0000", "");
    ruim.back() = static_cast<char>(ruim.back() + 1);
    s.Rx("\x06" + ruim);
    for (int i = 0; i < 4; ++i) s.Ack("15").Rx(ruim);
    linhas.push_back({stx, {"ChecksumErrado", comando("11"), s, typeid(EOrviECFSemResposta),
                            "Erro no digito Verificador da Resposta.\r\nFalha: 4"}});
  }
  {
    // A bad checksum, then the block again.
    Stx s = c();
    s.Tx("11");
    std::string ruim = s.Bloco("11", '+', "0000", "");
    ruim.back() = static_cast<char>(ruim.back() + 1);
    s.Rx("\x06" + ruim).Ack("15").Rx(s.Bloco("11", '+', "0000", "")).Ack();
    linhas.push_back({stx, {"ChecksumRefeito", comando("11"), s}});
  }
  {
    // A refused frame is sent again with the same sequence; the third refusal raises.
    Stx s = c();
    s.Tx("11");
    const std::string quadro = "TX " + dev::BytesToNotation(StxBloco(s.seq, "11")) + "\n";
    s.Rx("\x15");
    s.t += quadro;
    s.Rx("\x15");
    s.t += quadro;
    s.Rx("\x15");
    linhas.push_back({stx, {"ComandoRecusado", comando("11"), s, typeid(EOrviECFSemResposta),
                            "Impressora SWEDA não reconheceu o Comando\r\n (ACK = 21). Falha: 2"}});
  }
  {
    Stx s = c();
    s.Tx("11");
    const std::string quadro = "TX " + dev::BytesToNotation(StxBloco(s.seq, "11")) + "\n";
    s.Rx("\x07");
    s.t += quadro;
    s.Rx("\x06" + s.Bloco("11", '+', "0000", "")).Ack();
    linhas.push_back({stx, {"AckInvalidoUmaVez", comando("11"), s}});
  }
  {
    // Sections are kept until a command that is not a query; the clock never.
    Stx s = c();
    s.Secao("A4", "0001").Secao("I8", "relogio1").Secao("I8", "relogio2").Troca("11").Secao("A4", "0002");
    linhas.push_back({stx, {"CacheDeSecoes", dado([](TOrviECFSwedaSTX& d) {
                              EXPECT_EQ(d.RetornaInfoECF("A4"), "0001");
                              EXPECT_EQ(d.RetornaInfoECF("A4"), "0001");
                              EXPECT_EQ(d.RetornaInfoECF("I8"), "relogio1");
                              EXPECT_EQ(d.RetornaInfoECF("I8"), "relogio2");
                              d.EnviaComando("11");
                              EXPECT_EQ(d.RetornaInfoECF("A4"), "0002");
                            }), s}});
  }
  {
    // Intermediate blocks are gathered; the answer is every block, expanded.
    Stx s = c();
    s.Tx("34|A1");
    s.Rx("\x06" + s.Bloco("34", '0', "0000", "P1")).Ack().Rx(s.Bloco("34", '+', "0000", std::string("9\x1B\x22", 3))).Ack();
    linhas.push_back({stx, {"BlocosIntermediarios", dado([](TOrviECFSwedaSTX& d) {
                              const std::string r = d.EnviaComando("34|A1");
                              EXPECT_NE(r.find("P1"), std::string::npos);
                              EXPECT_NE(r.find("9999"), std::string::npos);
                            }), s}});
  }
  {
    // With the wait for the end of printing the status is asked until the document ends.
    Stx s = c();
    s.Troca("01").Status('A', 'B').Status('A', 'C', '\x80', '\x90');
    linhas.push_back({stx, {"FimDeImpressao", dado([](TOrviECFSwedaSTX& d) {
                              d.AguardaImpressao = true;
                              d.EnviaComando("01");
                            }), s}});
  }
  {
    // A "-" answer waits for nothing.
    Stx s = c();
    s.Troca("01", "", "0000", '-');
    linhas.push_back({stx, {"SemEsperaDeImpressao", dado([](TOrviECFSwedaSTX& d) {
                              d.AguardaImpressao = true;
                              d.EnviaComando("01");
                            }), s}});
  }
  {
    // An error in the status read while waiting is the command's error.
    Stx s = c();
    s.Troca("01").Troca("34", std::string{'A', 'A', '\x80', '\x80'} + "0000", "0124");
    linhas.push_back({stx, {"ErroNaEspera", dado([](TOrviECFSwedaSTX& d) {
                              d.AguardaImpressao = true;
                              d.EnviaComando("01");
                            }), s, typeid(EOrviECFSemResposta), erro + "Erro (0124) Tampa Aberta"}});
  }
  return linhas;
}

// Sweda STX readers, tables and documents. A printed command is followed by the status
// until the document letter says printing is over.
std::vector<Linha> LinhasSwedaSTXDocumentos() {
  const Stx ativ = AtivacaoSTX();
  const Protocolo stx{"SwedaSTX", ProtocoloSwedaSTX, ativ.t, TOrviECFModelo::ecfSwedaSTX};
  const Stx ativD = AtivacaoSTX('D'), ativE = AtivacaoSTX('E');
  auto dado = [](const std::function<void(TOrviECFSwedaSTX&)>& f) { return [f](TOrviECF& e) { f(STXd(e)); }; };
  auto c = [&] { return ativ.Continua(); };
  const std::string a4 = "00020012000001000002000003000004000123000300040005" "0007";
  std::vector<Linha> linhas = {
      {stx, {"Contadores", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_EQ(d.GetNumCRO(), "0002");
               EXPECT_EQ(d.GetNumCRZ(), "0012");
               EXPECT_EQ(d.GetNumCupom(), "000123");
               EXPECT_EQ(d.GetNumCCF(), "000003");
               EXPECT_EQ(d.GetNumCDC(), "0003");
               EXPECT_EQ(d.GetNumCFC(), "0007");
               EXPECT_EQ(d.GetNumReducoesZRestantes(), "3681");
               EXPECT_EQ(d.GetNumECF(), "0007");
               EXPECT_EQ(d.GetNumLoja(), "00001");
               EXPECT_EQ(d.GetNumSerie(), "SW031300000000012345");
               EXPECT_EQ(d.GetSubModeloECF(), "ST120");
               EXPECT_TRUE(d.GetParamDescontoISSQN());
             }),
             Stx(c()).Secao("A4", a4)}},
      {stx, {"ReducoesSemCRZ", dado([](TOrviECFSwedaSTX& d) { EXPECT_EQ(d.GetNumReducoesZRestantes(), "3693"); }),
             Stx(c()).Secao("A4", "0002XXXX")}},
      {stx, {"Datas", dado([](TOrviECFSwedaSTX& d) {
               using platform::sys::EncodeDateTime;
               EXPECT_EQ(d.GetDataHoraUltimaReducaoZ(), EncodeDateTime(2026, 12, 27, 23, 55, 1));
               EXPECT_EQ(d.GetDataMovimento(), EncodeDateTime(2026, 12, 28, 0, 0, 0));
               EXPECT_EQ(d.GetDataHora(), EncodeDateTime(2026, 12, 28, 23, 10, 0));
               EXPECT_TRUE(d.GetHorarioVerao());
             }),
             Stx(c()).Secao("A2", " 27/12/2026 23:55:01  28/12/2026").Secao("I8", "28/12/2026 23:10:00v")
                 .Secao("I8", "28/12/2026 23:10:00v")}},
      {stx, {"Totais", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_DOUBLE_EQ(d.GetGrandeTotal(), 1234.56);
               EXPECT_DOUBLE_EQ(d.GetVendaBruta(), 99.5);
               EXPECT_DOUBLE_EQ(d.GetSubtotal(), 12.48);
               EXPECT_DOUBLE_EQ(d.GetTotalPago(), 5);
             }),
             Stx(c()).Secao("A1", StxCampos(46, {{1, "000000000000123456"}, {33, "00000000009950"}}))
                 .Secao("L1", StxCampos(64, {{26, "0000000001248"}, {52, "0000000000500"}}))}},
      {stx, {"Aliquotas", dado([](TOrviECFSwedaSTX& d) {
               auto& l = d.Aliquotas();
               ASSERT_EQ(l.Count(), 3);
               EXPECT_EQ(l[1]->Indice, "T02");
               EXPECT_DOUBLE_EQ(l[1]->Aliquota, 7);
               EXPECT_EQ(l[2]->Indice, "S01");
               EXPECT_EQ(l[2]->Tipo(), 'S');
               EXPECT_EQ(l[2]->Sequencia, 1);
               d.LerTotaisAliquota();
               EXPECT_DOUBLE_EQ(l[2]->Total, 1.5);
               std::string t = "T2";
               ASSERT_NE(d.AchaICMSAliquota(t), nullptr);
               EXPECT_DOUBLE_EQ(d.AchaICMSAliquota(t)->Aliquota, 7);
               d.ProgramaAliquota(18, 'T', "");
             }),
             Stx(c()).Secao("D4", "18000700").Secao("E4", "0500").Secao("D2", std::string(13, '0') + "0000000000100")
                 .Secao("E2", "0000000000150").Secao("H8", "").Troca("32|T18,00")}},
      {stx, {"FormasPagamento", dado([](TOrviECFSwedaSTX& d) {
               auto& l = d.FormasPagamento();
               ASSERT_EQ(l.Count(), 2);
               EXPECT_EQ(l[1]->Indice, "02");
               EXPECT_EQ(l[1]->Descricao, "CARTAO");
               EXPECT_TRUE(l[1]->PermiteVinculado);
               EXPECT_FALSE(l[0]->PermiteVinculado);
             }),
             Stx(c()).Secao("B4", StxCampos(42, {{1, "DINHEIRO"}, {22, "CARTAO"}})).Secao("B2", "02")}},
      {stx, {"Totalizadores", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_DOUBLE_EQ(d.GetTotalSubstituicaoTributaria(), 3);
               EXPECT_EQ(d.TotalizadoresNaoTributados().Count(), 5);
             }),
             Stx(c()).Secao("H8", "211100")
                 .Secao("D1", std::string(39, '0') + "0000000000100" + "0000000000200" + std::string(91, '0'))
                 .Secao("E1", std::string(143, '0'))}},
      {stx, {"ItemLimite", dado([](TOrviECFSwedaSTX& d) {
               try {
                 d.VendeItem("1", "X", "F1", 9999.5, 1, 0, "UN", "$", "D", 0);
                 ADD_FAILURE();
               } catch (const EOrviECFCMDInvalido& e) {
                 EXPECT_STREQ(e.what(), "Quantidade deve ser inferior a 9999.");
               }
               d.VendeItem("1", "X", "F1", 9999, 1, 0, "UN", "$", "D", 0);
               d.ArredondaItemMFD = true;
               d.VendeItem("1", "X", "F1", 1, 1, 0, "UN", "$", "D", 0);
               d.CortaPapel(true);
               d.CortaPapel(false);
             }),
             Stx(c()).Troca("02|9999,000|1|1,00|UN|F1|X|T").Troca("02|1,000|1|1,00|UN|F1|X|A").Troca("62|1")
                 .Troca("62|2")}},
      {stx, {"ItemProtocoloD", dado([](TOrviECFSwedaSTX& d) {
               d.ArredondaItemMFD = true;
               d.VendeItem("1", "X", "F1", 1, 1, 0, "UN", "$", "D", 0);
               EXPECT_FALSE(d.ArredondaItemMFD);
               d.CortaPapel(true);
             }),
             Stx(ativD.Continua()).Troca("02|1,000|1|1,00|UN|F1|X").Troca("62"), typeid(void), "", ativD.t}},
      {stx, {"ItemComDesconto", dado([](TOrviECFSwedaSTX& d) {
               d.VendeItem("789", "ARROZ", "T01", 2, 4.99, 10, "UN", "%", "D", 0);
               EXPECT_THROW(d.VendeItem("789", "ARROZ", "T09", 2, 4.99, 0, "UN", "$", "D", 0), EOrviECFCMDInvalido);
             }),
             Stx(c()).Secao("D4", "1800").Secao("E4", "").Troca("02|2,000|789|4,99|UN|T18,00%|ARROZ|T")
                 .Troca("04|10,00%")}},
      {stx, {"RelatorioIndiceBaixo", dado([](TOrviECFSwedaSTX& d) {
               d.AbreRelatorioGerencial(0);
               d.AbreRelatorioGerencial(1);
             }),
             Stx(c()).Secao("F1", StxCampos(52, {{1, "GERAL"}, {27, "TEF"}})).Secao("F2", "00010002").Troca("43|TEF")
                 .Status('A', 'G').Troca("43|TEF").Status('A', 'G')}},
      {stx, {"RelatorioNaoCadastrado", dado([](TOrviECFSwedaSTX& d) { d.AbreRelatorioGerencial(5); }),
             Stx(c()).Secao("F1", StxCampos(26, {{1, "GERAL"}})).Secao("F2", "0001"), typeid(EOrviECFErro),
             "Relatório Gerencial: 5 não foi cadastrado."}},
      {stx, {"CancelaComVinculados", dado([](TOrviECFSwedaSTX& d) { d.CancelaCupom(0); }),
             Stx(c()).Status('A', 'C', '\x80', '\xA0').Secao("L8", "0002").Troca("07|").Status('A', 'C', '\x80', '\xA0')
                 .Troca("52").Troca("07|").Status('A', 'C', '\x80', '\xA0').Troca("07|").Status('A', 'C', '\x80', '\xA0')
                 .Troca("52").Troca("07|").Status('A', 'C', '\x80', '\xA0').Troca("08")}},
      {stx, {"IdentificaOperador", dado([](TOrviECFSwedaSTX& d) { d.IdentificaOperador("MARIA DA SILVA SAURO XAVIER"); }),
             Stx(c()).Troca("56|MARIA DA SILVA SAURO")}},
      {stx, {"NaoFiscalSemIndice", dado([](TOrviECFSwedaSTX& d) { d.RegistraItemNaoFiscal("07", 10, ""); }),
             Stx(c()).Secao("C4", StxCampos(20, {{2, "SANGRIA"}})), typeid(EOrviECFErro), "Indice não encontrado!"}},
      // The coupon's other commands, each with the amounts as the printer takes them.
      {stx, {"DescontosPagamentosECancelamentos", dado([](TOrviECFSwedaSTX& d) {
               d.DescontoAcrescimoItemAnterior(1.5, "A", "$", 0);
               d.DescontoAcrescimoItemAnterior(10, "D", "%", 3);
               d.SubtotalizaCupom(-2.5, "");
               d.SubtotalizaCupom(1.255, "");
               d.SubtotalizaCupom(0, "");
               d.CancelaItemVendido(2);
               d.CancelaDescontoAcrescimoItem(0, "");
               d.CancelaDescontoAcrescimoItem(2, "D");
               d.CancelaDescontoAcrescimoItem(2, "A");
               d.EfetuaPagamento("02", 10.125, "OBS", false, 0);
               d.AbreCupomVinculado("", "02", "", 5);
               d.CancelaImpressaoCheque();
               d.MudaHorarioVerao(true);
               d.MudaHorarioVerao(false);
               d.IdentificaPAF("PAF 1.0", "abc");
             }),
             Stx(c()).Troca("03|1,50").Troca("04|10,00%|3").Troca("55|2,50").Troca("64").Troca("54|1,25").Troca("64")
                 .Troca("64").Troca("05|2").Troca("69").Troca("69|2|2").Troca("69|2|1").Troca("06|02|10,12|OBS")
                 .Troca("50|02|5,00").Troca("47").Troca("35|S").Troca("35|N")
                 .Troca("39|D|" + StxCampos(48, {{1, "abc"}}) + StxCampos(48, {{1, "PAF 1.0"}}))}},
      {stx, {"Programacao", dado([](TOrviECFSwedaSTX& d) {
               d.ProgramaAliquota(18, 'T', "");
               d.ProgramaAliquota(5, 's', "");
               std::string cartao = "CARTAO", dinheiro = "DINHEIRO", tef = "TEF", sangria = "SANGRIA";
               d.ProgramaFormaPagamento(cartao, true, "");
               d.ProgramaFormaPagamento(dinheiro, false, "");
               d.ProgramaRelatorioGerencial(tef, "");
               d.ProgramaComprovanteNaoFiscal(sangria, "-", "");
             }),
             Stx(c()).Troca("32|T18,00").Troca("32|S05,00").Troca("36|2|CARTAO").Troca("36|0|DINHEIRO").Troca("42|TEF")
                 .Troca("37|-SANGRIA")}},
      {stx, {"LeiturasDeMemoria", dado([](TOrviECFSwedaSTX& d) {
               d.LeituraMemoriaFiscal(kDia - 1, kDia, true);
               d.LeituraMemoriaFiscal(1, 5, false);
               std::vector<std::string> linhas;
               d.LeituraMemoriaFiscalSerial(kDia - 1, kDia, linhas, false);
               d.LeituraMemoriaFiscalSerial(1, 5, linhas, true);
               d.LeituraMFDSerial(kDia - 1, kDia, linhas, {});
               d.LeituraMFDSerial(1, 3, linhas, {});
               d.LeituraX();
             }),
             Stx(c()).Troca("18|27/12/2026|28/12/2026|S").Status().Troca("17|1|5|C")
                 .Troca("18|27/12/2026|28/12/2026|C|TXT||CPWIN").Troca("17|1|5|S|TXT|CPWIN")
                 .Troca("45|27/12/2026|28/12/2026|TXT|CPWIN").Troca("44|1|3||TXT|CPWIN").Troca("15").Status()}},
  };
  {
    // A columns section that cannot be read leaves the default width (no division by a width of 0).
    Stx s;
    s.Secao("I1", StxCampos(82, {{82, "F"}})).Secao("H2", "").Secao("U2", "").Secao("R2", "").Status();
    linhas.push_back({stx, {"ColunasIlegiveis", dado([](TOrviECFSwedaSTX& d) { EXPECT_EQ(d.Colunas(), 56); }),
                            s.Continua(), typeid(void), "", s.t}});
  }
  {
    // A receipt that did not open is not cancelled: the cancel would reach the last coupon.
    Stx s = c();
    s.Troca("20", "", "0058");
    linhas.push_back({stx, {"NaoFiscalNaoAberto", [](TOrviECF& e) { e.NaoFiscalCompleto("01", 10, "01", "", 0); }, s,
                            typeid(EOrviECFSemResposta), "Erro retornado pela Impressora: SWEDA\r\n\r\nErro (0058) "
                                                         "Comando ou operação inválida!"}});
  }
  {
    // The CMC-7 reading comes after the command's answer, as a "!" block of code 110.
    Stx s = c();
    s.Troca("24|1|0|1000").Rx(StxBloco(200, "24!0110" "xxxxxxx" "<12345678<" "Z")).Ack();
    linhas.push_back({stx, {"LeituraCMC7", dado([](TOrviECFSwedaSTX& d) { EXPECT_EQ(d.LeituraCMC7(), "<12345678<"); }), s}});
  }
  linhas.push_back(
      {stx, {"Cheque", dado([](TOrviECFSwedaSTX& d) { d.ImprimeCheque("1", 150.5, "JOSE", "CAMPINAS", kDia, "REF"); }),
             Stx(c()).Troca("14|001|150,50|" + StxCampos(20, {{1, "Real"}}) + "|" + StxCampos(20, {{1, "Reais"}}) + "|" +
                            StxCampos(80, {{1, "JOSE"}}) + "|" + StxCampos(30, {{1, "CAMPINAS"}}) + "|28/12/2026|N|N|REF")}});
  {
    // A report of 2000 bytes with a line feed every 48: pieces end at the last one before 1190.
    Stx s = c();
    std::string linha = std::string(47, 'X') + "\n", texto;
    while (texto.size() < 2000) texto += linha;
    texto.resize(2000);
    const std::string ajustado = AjustaLinhas(texto, 48);
    std::string resto = ajustado;
    while (!resto.empty()) {
      std::string peca = resto.substr(0, std::min<std::size_t>(resto.size(), 1190));
      if (resto.size() > 1190) peca = peca.substr(0, peca.rfind('\n') + 1);
      s.Troca("25|" + peca);
      if (peca.size() / 48 / 4 > 3) s.Status('A', 'G');
      resto.erase(0, peca.size());
    }
    linhas.push_back({stx, {"RelatorioEmPecas", dado([texto](TOrviECFSwedaSTX& d) { d.LinhaRelatorioGerencial(texto, 0); }), s}});
  }
  {
    // Bar codes: the block travels inside the report's text.
    Stx s = c();
    s.Troca("10|C|000000000123|1|3|5|2|A|0").Troca("25|\n");  // the line feed the wrapping ends the text with
    linhas.push_back({stx, {"CodigoDeBarras", [](TOrviECF& e) {
                              auto& d = STXd(e);
                              TOrviECFConfigBarras b;
                              b.Altura = 2;
                              b.LarguraLinha = 7;
                              d.ConfigBarras = &b;
                              EXPECT_EQ(d.TraduzirTagBloco("<ean13>", "123"), "\x02" "10|C|000000000123|1|3|5|2|A|0\x03");
                              d.LinhaRelatorioGerencial(d.TraduzirTagBloco("<ean13>", "123"), 0);
                              b.Altura = 0;
                              b.LarguraLinha = 0;
                              EXPECT_EQ(d.MontaCodBarras('E', "AB", 0), "\x02" "10|E|AB|1|16|2|2|A|0\x03");
                              b.Altura = 40;
                              b.MostrarCodigo = false;
                              EXPECT_EQ(d.MontaCodBarras('E', "AB", 0), "\x02" "10|E|AB|1|32|2|0|A|0\x03");
                              EXPECT_EQ(d.TraduzirTagBloco("<code93>", "AB").substr(0, 6), "\x02" "10|I|");
                              EXPECT_EQ(d.TraduzirTag("<e>"), "\x16\xAB");
                              EXPECT_EQ(d.TraduzirTag("</n>"), "\x16\xAF");
                              EXPECT_EQ(d.TraduzirTag("<i>"), "");
                              d.ConfigBarras = nullptr;
                            }, s}});
    linhas.push_back({stx, {"Code93Antigo", dado([](TOrviECFSwedaSTX& d) {
                              EXPECT_EQ(d.TraduzirTagBloco("<code93>", "AB"), "");
                              EXPECT_EQ(d.TraduzirTagBloco("<code128>", "AB"), "");
                            }), ativE.Continua(), typeid(void), "", ativE.t}});
  }
  {
    // The coupon through the component, with the consumer at the opening.
    Stx s = c();
    s.Troca("12|12345678909|JOSE|RUA A, 1|0").Troca("01").Status('A', 'C', '\x80', '\x90').Secao("H8", "").Secao("D4", "1800")
        .Secao("E4", "").Troca("02|2,500|789|4,99|UN|T18,00%|ARROZ TIPO 1|T").Troca("64")
        .Secao("B4", StxCampos(21, {{1, "DINHEIRO"}})).Secao("B2", "0").Troca("06|01|12,48|").Troca("07|Volte sempre\n").Status();
    linhas.push_back({stx, {"Cupom", [](TOrviECF& e) {
                              e.AbreCupom("12345678909", "JOSE", "RUA A, 1");
                              e.VendeItem("789", "ARROZ TIPO 1", "T01", 2.5, 4.99);
                              e.SubtotalizaCupom();
                              e.EfetuaPagamento("01", 12.48);
                              e.FechaCupom("Volte sempre");
                            }, s}});
  }
  return linhas;
}

// Sweda STX readings, the Z and its data.
// Sweda STX section fields not read elsewhere: each section once (the cache serves the
// rest), every field with its own value.
std::vector<Linha> LinhasSwedaSTXRegistros() {
  const Stx ativ = AtivacaoSTX();
  const Protocolo stx{"SwedaSTX", ProtocoloSwedaSTX, ativ.t, TOrviECFModelo::ecfSwedaSTX};
  auto dado = [](const std::function<void(TOrviECFSwedaSTX&)>& f) { return [f](TOrviECF& e) { f(STXd(e)); }; };
  auto c = [&] { return ativ.Continua(); };
  const std::string a4 = "00020012000001000002000003000004000123000300040005" "0007";
  auto totais = [](const char* a, const char* d, const char* k) { return std::string(a) + d + k; };
  return {
      {stx, {"ContadoresA4", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_EQ(d.GetNumGNF(), "000001");
               EXPECT_EQ(d.GetNumGRG(), "000002");
               EXPECT_EQ(d.GetNumCFD(), "000004");
               EXPECT_EQ(d.GetNumNCN(), "0004");
               EXPECT_EQ(d.GetNumGNFC(), "0005");
             }),
             Stx(c()).Secao("A4", a4)}},
      {stx, {"SerieMFDEUsuario", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_EQ(d.GetNumSerieMFD(), "SWMFD0000000000000042");
               EXPECT_EQ(d.GetUsuarioAtual(), "01");
             }),
             Stx(c()).Secao("I32", "01SWMFD0000000000000042")}},
      {stx, {"TotaisICMS", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_DOUBLE_EQ(d.GetTotalAcrescimos(), 1);
               EXPECT_DOUBLE_EQ(d.GetTotalDescontos(), 2);
               EXPECT_DOUBLE_EQ(d.GetTotalCancelamentos(), 3);
             }),
             Stx(c()).Secao("D1", totais("0000000000100", "0000000000200", "0000000000300"))}},
      {stx, {"TotaisISSQN", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_DOUBLE_EQ(d.GetTotalAcrescimosISSQN(), 4);
               EXPECT_DOUBLE_EQ(d.GetTotalDescontosISSQN(), 5);
               EXPECT_DOUBLE_EQ(d.GetTotalCancelamentosISSQN(), 6);
             }),
             Stx(c()).Secao("E1", totais("0000000000400", "0000000000500", "0000000000600"))}},
      {stx, {"TotaisNaoFiscais", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_DOUBLE_EQ(d.GetTotalAcrescimosOPNF(), 7);
               EXPECT_DOUBLE_EQ(d.GetTotalDescontosOPNF(), 8);
               EXPECT_DOUBLE_EQ(d.GetTotalCancelamentosOPNF(), 9);
             }),
             Stx(c()).Secao("C1", totais("0000000000700", "0000000000800", "0000000000900"))}},
      {stx, {"Troco", dado([](TOrviECFSwedaSTX& d) { EXPECT_DOUBLE_EQ(d.GetTotalTroco(), 11.5); }),
             Stx(c()).Secao("B1", "00000000001150")}},
      // The registrations overlap as the printer gives them: the CNPJ runs into the IE.
      {stx, {"Inscricoes", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_EQ(d.GetCNPJ(), "11222333000144    ISE");
               EXPECT_EQ(d.GetIE(), "ISENTO               ");
               EXPECT_EQ(d.GetIM(), "IM123                ");
             }),
             Stx(c()).Secao("G64", StxCampos(62, {{3, "11222333000144"}, {21, "ISENTO"}, {42, "IM123"}}))}},
      {stx, {"DataHoraSB", dado([](TOrviECFSwedaSTX& d) {
               EXPECT_EQ(d.GetDataHoraSB(), platform::sys::EncodeDateTime(2026, 12, 28, 23, 10, 0));
             }),
             Stx(c()).Secao("J1", "SWEDA0001" "28/12/2026 23:10:00")}},
  };
}

std::vector<Linha> LinhasSwedaSTXReducao() {
  using platform::sys::EncodeDateTime;
  const Stx ativ = AtivacaoSTX();
  const Protocolo stx{"SwedaSTX", ProtocoloSwedaSTX, ativ.t, TOrviECFModelo::ecfSwedaSTX};
  auto dado = [](const std::function<void(TOrviECFSwedaSTX&)>& f) { return [f](TOrviECF& e) { f(STXd(e)); }; };
  auto c = [&] { return ativ.Continua(); };
  const std::string erro = "Erro retornado pela Impressora: SWEDA\r\n\r\n";
  // The reduction record starts at the answer's 17th byte: seven bytes of the data before it.
  auto registro = [](const std::vector<std::pair<int, std::string>>& campos, const std::string& totais) {
    return "1234567" + StxCampos(361, campos) + totais;
  };
  const std::string reg = registro({{51, "SW031300000000012345"}, {73, "007"}, {76, "MFD0001"}, {168, "0012"},
                                    {172, "27/12/2026"}, {183, "23:55:01"}, {193, "000130"}, {199, "27/12/2026"},
                                    {210, "000100"}, {216, "0002"}, {272, "000000000000009000"}, {344, "000000000000000500"}},
                                   "GT   000000000000123456VB   000000000000010000T1800000000000000001000"
                                   "F1   000000000000000250F2   000000000000000100DT   000000000000000100");
  // A Z refused for an open document: the coupon is cancelled and the Z sent again.
  auto recusaZ = [](Stx& s) {
    // The refusal still waits for the end of printing, then the cancel reads the state.
    s.Troca("16", "", "0058").Status().Status().Secao("L8", "0000").Troca("08");
  };
  std::vector<Linha> linhas = {
      {stx, {"ZComRelogio", dado([](TOrviECFSwedaSTX& d) { d.ReducaoZ(EncodeDateTime(2026, 12, 28, 23, 20, 0)); }),
             Stx(c()).Secao("I8", "28/12/2026 23:10:00 ").Troca("16|28/12/2026|23:15:00").Status('B')}},
      {stx, {"ZSemMomento", dado([](TOrviECFSwedaSTX& d) { d.ReducaoZ(0); }), Stx(c()).Troca("16").Status('B')}},
      {stx, {"LeituraXSerial", dado([](TOrviECFSwedaSTX& d) {
               std::vector<std::string> linhas;
               d.LeituraXSerial(linhas);
               EXPECT_EQ(linhas, (std::vector<std::string>{"LEITURA X", "TOTAL - 1,00"}));
             }),
             [&] {
               Stx s = c();
               s.Tx("15|TXT|CPWIN");
               s.Rx("\x06" + s.Bloco("15", '>', "x", "LEITURA X\r\n")).Ack();
               s.Rx(s.Bloco("15", '>', "x", "TOTAL \x97 1,00\r\n")).Ack();
               s.Rx(s.Bloco("15", '+', "0000", "")).Ack();
               return s;
             }()}},
      {stx, {"DadosUltimaReducaoZ", dado([](TOrviECFSwedaSTX& d) {
               const std::string t = d.GetDadosUltimaReducaoZ();
               const TOrviECFDadosRZ& z = d.DadosReducaoZClass();
               EXPECT_EQ(z.CRZ, 12);
               EXPECT_EQ(z.COO, 130);
               EXPECT_EQ(z.CRO, 2);
               EXPECT_EQ(z.NumeroDoECF, "007");
               // The header comes first; the record's own serial and ECF number win over it.
               EXPECT_EQ(z.DataDaImpressora, EncodeDateTime(2026, 12, 28, 23, 10, 0));
               EXPECT_EQ(z.NumeroDaLoja, "00001");
               EXPECT_EQ(z.NumeroCOOInicial, "000100");
               EXPECT_EQ(z.DataHoraEmissao, EncodeDateTime(2026, 12, 27, 23, 55, 1));
               EXPECT_DOUBLE_EQ(z.ValorGrandeTotal, 1234.56);
               EXPECT_DOUBLE_EQ(z.SubstituicaoTributariaICMS, 3.5);
               EXPECT_DOUBLE_EQ(z.TotalOperacaoNaoFiscal, 5);
               ASSERT_EQ(z.ICMS().size(), 1u);
               EXPECT_DOUBLE_EQ(z.ICMS()[0]->Total, 10);
               EXPECT_NE(t.find("NumCRZ"), std::string::npos);
             }),
             Stx(c()).Secao("I8", "28/12/2026 23:10:00 ").Secao("I32", "01SWMFD0000000000000042")
                 .Secao("D4", "1800").Secao("E4", "").Secao("D2", "0000000001000").Secao("E2", "")
                 .Troca("65|9999", reg)}},
      {stx, {"COOInicial", dado([reg](TOrviECFSwedaSTX& d) { EXPECT_EQ(d.GetNumCOOInicial(), "000100"); }),
             Stx(c()).Troca("65|0000", reg)}},
      {stx, {"HorarioVerao", dado([](TOrviECFSwedaSTX& d) { d.MudaHorarioVerao(); }),
             Stx(c()).Secao("I8", "28/12/2026 23:10:00V").Troca("35|N")}},
  };
  {
    // In an unknown state an X is issued; a clock far ahead (216) is set and the repair run again.
    Stx s = c();
    // The framework's repair reads the state four times (free after the first here).
    s.Status('A', 'B').Status().Status().Status().Status('A', 'B').Troca("15", "", "0216").Status()
        .Troca("23|28/12/2026|23:10:00").Status().Status().Status().Status();
    linhas.push_back({stx, {"CorrigeRelogio", dado([](TOrviECFSwedaSTX& d) {
                              platform::sys::SetFixedNow(kDia);
                              struct Fim {
                                ~Fim() { platform::sys::ClearFixedNow(); }
                              } fim;
                              d.CorrigeEstadoErro(true);
                            }),
                            s}});
  }
  {
    Stx s = c();
    recusaZ(s);
    s.Troca("16").Status('B');
    linhas.push_back({stx, {"ZComDocumentoAberto", dado([](TOrviECFSwedaSTX& d) { d.ReducaoZ(0); }), s}});
  }
  {
    // Bounded: the third refusal stands.
    Stx s = c();
    recusaZ(s);
    recusaZ(s);
    s.Troca("16", "", "0058").Status();
    linhas.push_back({stx, {"ZSempreRecusada", dado([](TOrviECFSwedaSTX& d) { d.ReducaoZ(0); }), s,
                            typeid(EOrviECFSemResposta), erro + "Erro (0058) Comando ou operação inválida!"}});
  }
  return linhas;
}

// ---- Urano (ESC "f"): one status byte and a known length; the state query answers alone.
std::string UrTX(const std::string& cmd) { return "TX " + dev::BytesToNotation("\x1B" "f" + cmd) + "\n"; }
std::string UrRX(const std::string& bytes) { return "RX " + dev::BytesToNotation(bytes) + "\n"; }
std::string UrTroca(const std::string& cmd, const std::string& resposta = "!") { return UrTX(cmd) + UrRX(resposta); }
std::string UrCampo(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}
std::string UrRegistro(const std::string& reg, const std::string& valor) {
  return UrTroca("24" + reg + "XXXXX", "!" + UrCampo(valor, 21));
}
TOrviECFUrano& UR(TOrviECF& e) { return dynamic_cast<TOrviECFUrano&>(e.ECF()); }

std::vector<Linha> LinhasUrano() {
  using E = TOrviECFEstado;
  const std::string ativ = UrRegistro("97", "01.00.00") + UrTroca("23XXXXX", "v");
  const Protocolo urano{"Urano", ProtocoloUrano, ativ, TOrviECFModelo::ecfUrano};
  auto dado = [](const std::function<void(TOrviECFUrano&)>& f) { return [f](TOrviECF& e) { f(UR(e)); }; };
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }; };
  const std::string prefixo = "Erro retornado pela Impressora: Urano\n\n";
  std::string relatorio, blocos;
  for (int i = 1; i <= 25; ++i) relatorio += "LINHA " + std::to_string(i) + "\n";
  {
    std::string b;
    for (int i = 1; i <= 25; ++i) {
      b += UrCampo("LINHA " + std::to_string(i), 48);
      if (i % 10 == 0 || i == 25) {
        b.resize(480, '\0');
        blocos += UrTroca("06" + b + "XXXXX");
        b.clear();
      }
    }
  }
  std::vector<Linha> linhas{
      {urano, {"Ativacao", dado([](TOrviECFUrano& d) {
                 EXPECT_EQ(d.GetNumVersao(), "01.00.00");
                 EXPECT_TRUE(d.IdentificaConsumidorRodape());
                 EXPECT_EQ(d.Device()->HandShake(), dev::THandShake::hsRTS_CTS);
               }),
               ""}},
      {urano, {"EstadoLivre", estado(E::estLivre), UrTroca("23XXXXX", "v")}},
      {urano, {"EstadoRelatorio", estado(E::estRelatorio), UrTroca("23XXXXX", "~")}},
      {urano, {"EstadoDesconhecido", estado(E::estDesconhecido), UrTroca("23XXXXX", "z")}},
      {urano, {"EstadoSemResposta", estado(E::estDesconhecido), UrTX("23XXXXX"), typeid(EOrviECFTimeOut),
               "Impressora Urano não está respondendo"}},
      {urano, {"ItemInteiro", dado([](TOrviECFUrano& d) { d.VendeItem("789", "ARROZ", "01", 2, 1.99, 0, "UN", "$", "D", 0); }),
               UrTroca("01" + UrCampo("789", 13) + UrCampo("ARROZ", 66) + "0000002" + "000000199" + "01UN0XXXXX")}},
      {urano, {"ItemFracionado", dado([](TOrviECFUrano& d) { d.VendeItem("789", "ARROZ", "01", 0.25, 1.99, 0, "KG", "$", "D", 0); }),
               UrTroca("01" + UrCampo("789", 13) + UrCampo("ARROZ", 66) + "000,250" + "000001990" + "01KG2XXXXX")}},
      {urano, {"ItemComDesconto", dado([](TOrviECFUrano& d) { d.VendeItem("1", "X", "01", 2, 5, 10, "UN", "%", "D", 0); }),
               UrTroca("01" + UrCampo("1", 13) + UrCampo("X", 66) + "0000002" + "000000500" + "01UN0XXXXX") +
                   UrTroca("030" + UrCampo("Desconto Aplicado", 26) + "00000000100XXXXX")}},
      {urano, {"AcrescimoNoItem", dado([](TOrviECFUrano& d) { d.VendeItem("1", "X", "01", 2, 5, 1, "UN", "$", "A", 0); }),
               "", typeid(EOrviECFCMDInvalido), "ECF Urano não permite Acréscimo por Item"}},
      {urano, {"SemPapel", dado([](TOrviECFUrano& d) { d.LeituraX(); }), UrTroca("23XXXXX", "v") + UrTroca("110XXXXX", "W"), typeid(EOrviECFSemPapel),
               "FIM DE PAPEL"}},
      {urano, {"CabecalhoJaImpresso", dado([](TOrviECFUrano& d) { d.AbreCupom(); }), UrTroca("00XXXXX", "I")}},
      {urano, {"ErroDaImpressora", dado([](TOrviECFUrano& d) { d.AbreCupom(); }), UrTroca("00XXXXX", "5"),
               typeid(EOrviECFSemResposta), prefixo + "Venda não iniciada (Abra o Cupom)"}},
      {urano, {"ErroForaDaTabela", dado([](TOrviECFUrano& d) { d.LeituraX(); }), UrTroca("23XXXXX", "v") + UrTroca("110XXXXX", "q"),
               typeid(EOrviECFSemResposta),
               prefixo + "Erro retornado pelo ECF: 113\r\n(código fora da tabela do protocolo: verifique a velocidade "
                         "e a paridade da porta <porta>)"}},
      {urano, {"Pagamentos", dado([](TOrviECFUrano& d) {
                 d.AbreCupom();
                 d.EfetuaPagamento("01", 12.34, "", false, 0);
                 d.EfetuaPagamento("02", 0.66, "", true, 0);
                 EXPECT_DOUBLE_EQ(d.GetTotalPago(), 13);
               }),
               UrTroca("00XXXXX") + UrTroca("0401" + std::string(17, ' ') + "000000012340XXXXX") +
                   UrTroca("0402" + std::string(17, ' ') + "000000000661XXXXX")}},
      {urano, {"RelatorioDe25Linhas", dado([relatorio](TOrviECFUrano& d) { d.LinhaRelatorioGerencial(relatorio, 0); }),
               blocos}},
      {urano, {"PulaLinhas", dado([](TOrviECFUrano& d) { d.PulaLinhas(0); }), UrTroca("20007XXXXX")}},
      {urano, {"Aliquotas", dado([](TOrviECFUrano& d) {
                 auto& l = d.Aliquotas();
                 ASSERT_EQ(l.Count(), 2);
                 EXPECT_EQ(l[0]->Indice, "00");
                 EXPECT_DOUBLE_EQ(l[0]->Aliquota, 18);
                 EXPECT_EQ(l[1]->Indice, "02");
                 EXPECT_EQ(l[1]->Tipo(), 'S');
               }),
               UrRegistro("34", "18,00") + UrRegistro("35", "0,00") + UrRegistro("36", "05,S") + UrRegistro("37", "") +
                   UrRegistro("38", "") + UrRegistro("39", "") + UrRegistro("40", "")}},
      // The coupon cycle through the component (the golden transcript of this driver).
      {urano, {"Cupom",
               [](TOrviECF& e) {
                 e.AbreCupom();
                 e.VendeItem("789", "ARROZ TIPO 1", "F", 2.5, 4.99);
                 e.SubtotalizaCupom();
                 e.EfetuaPagamento("00", 12.48);
                 e.FechaCupom("Volte sempre");
               },
               UrTroca("00XXXXX") +
                   UrTroca("01" + UrCampo("789", 13) + UrCampo("ARROZ TIPO 1", 66) + "002,500" + "000004990" + "16UN2XXXXX") +
                   UrRegistro("42", "DINHEIRO") + UrRegistro("43", "CARTAO") + UrRegistro("44", "") + UrRegistro("45", "") +
                   UrRegistro("46", "") + UrRegistro("47", "") + UrRegistro("48", "") + UrRegistro("49", "") +
                   UrRegistro("50", "") + UrRegistro("51", "") +
                   UrTroca("0400" + std::string(17, ' ') + "000000012480XXXXX") +
                   UrTroca("170" + UrCampo("Volte sempre\n", 192) + "XXXXX") + UrTroca("050" + std::string(8, ' ') + "XXXXX")}},
      {urano, {"CancelaLivre", dado([](TOrviECFUrano& d) {
                 d.Operador = "MARIA";
                 d.CancelaCupom(0);
               }),
               UrTroca("23XXXXX", "v") + UrTroca("081MARIA   XXXXX") + UrTroca("23XXXXX", "v")}},
  };
  // Every letter of the state query.
  struct CasoEstado {
    const char* nome;
    const char* letra;
    E estado;
  };
  for (const CasoEstado& c : std::vector<CasoEstado>{{"EstadoRequerZ", "2", E::estRequerZ},
                                                     {"EstadoVenda", "w", E::estVenda},
                                                     {"EstadoPagamentoX", "x", E::estPagamento},
                                                     {"EstadoPagamentoY", "y", E::estPagamento},
                                                     {"EstadoBloqueada", "|", E::estBloqueada},
                                                     {"EstadoRelatorio7D", "}", E::estRelatorio}})
    linhas.push_back({urano, {c.nome, estado(c.estado), UrTroca("23XXXXX", c.letra)}});
  // Refusals: the status byte's text, always EOrviECFSemResposta.
  struct CasoErro {
    const char* nome;
    const char* status;
    const char* texto;
  };
  for (const CasoErro& c : std::vector<CasoErro>{
           {"ErroAspas", "\"", "Cancelamento inválido"},
           {"ErroPercento", "%", "Erro na gravação da Memoria Fiscal"},
           {"ErroApostrofo", "'", "Erro na gravação da Memoria Fiscal"},
           {"ErroParentese", ")", "Erro na gravação da Memoria Fiscal"},
           {"ErroIgual", "=", "Desconto Inválido"},
           {"ErroZero", "0", "Comando aceito apenas durante Interveção Técnica"},
           {"ErroReducaoFeita", "3", "Fechamendo do dia (Redução Z) já realizada"},
           {"ErroCabecalhoForaDaAbertura", "I", "Cabeçalho já impresso"},
           {"ErroPapelAutenticar", "R", "Falta Papel para autenticar documento"},
           {"ErroCrase", "`", "Limite de autenticação alcançado"},
           {"ErroAcrescimoFinanceiro", "o", "Acrescimo financeiro não habilitado"}})
    linhas.push_back({urano, {c.nome, dado([](TOrviECFUrano& d) { d.AbreGaveta(); }), UrTroca("19XXXXX", c.status),
                              typeid(EOrviECFSemResposta), prefixo + c.texto}});
  // A NUL status is no answer: no hint about the port.
  linhas.push_back({urano, {"StatusNulo", dado([](TOrviECFUrano& d) { d.AbreGaveta(); }),
                            UrTroca("19XXXXX", std::string(1, '\0')), typeid(EOrviECFSemResposta),
                            prefixo + "Nenhuma resposta do ECF"}});
  // A control byte outside the table, its code in two digits.
  linhas.push_back({urano, {"ErroForaDaTabelaDoisDigitos", dado([](TOrviECFUrano& d) { d.AbreGaveta(); }),
                            UrTroca("19XXXXX", "\x05"), typeid(EOrviECFSemResposta),
                            prefixo + "Erro retornado pelo ECF: 05\r\n(código fora da tabela do protocolo: verifique a "
                                      "velocidade e a paridade da porta <porta>)"}});
  // A register answer shorter than its 21 bytes ends in the time-out.
  {
    Caso c{"RespostaCurta", [](TOrviECF& e) { e.ECF().GetNumCupom(); }, UrTroca("2418XXXXX", "!0001"),
           typeid(EOrviECFTimeOut),
           "Impressora Urano não está respondendo\r\nA resposta recebida não segue o protocolo da impressora: "
           "verifique a velocidade e a paridade da porta <porta>."};
    c.timeOut = 1;
    linhas.push_back({urano, c});
  }
  // A refused register read waits for its 21 bytes; the table, left unloaded, loads again.
  {
    Caso c{"AliquotaFalhaDescarta",
           dado([](TOrviECFUrano& d) {
             EXPECT_THROW(d.CarregaAliquotas(), EOrviECFTimeOut);
             EXPECT_EQ(d.Aliquotas().Count(), 1);
           }),
           UrRegistro("34", "18,00") + UrTroca("2435XXXXX", "8") + UrRegistro("34", "18,00") + UrRegistro("35", "") +
               UrRegistro("36", "") + UrRegistro("37", "") + UrRegistro("38", "") + UrRegistro("39", "") +
               UrRegistro("40", "")};
    c.timeOut = 1;
    linhas.push_back({urano, c});
  }
  // The registers, each read as the printer gives it.
  struct CasoRegistro {
    const char* nome;
    std::function<void(TOrviECFUrano&)> acao;
    std::string transcricao;
  };
  for (const CasoRegistro& c : std::vector<CasoRegistro>{
           {"NumCupom", [](TOrviECFUrano& d) { EXPECT_EQ(d.GetNumCupom(), "000123"); }, UrRegistro("18", "  000123")},
           {"NumSerie", [](TOrviECFUrano& d) { EXPECT_EQ(d.GetNumSerie(), "UR0001"); }, UrRegistro("25", "UR0001")},
           {"CNPJ", [](TOrviECFUrano& d) { EXPECT_EQ(d.GetCNPJ(), "12345678000199"); }, UrRegistro("30", "12345678000199")},
           {"IE", [](TOrviECFUrano& d) { EXPECT_EQ(d.GetIE(), "111222333"); }, UrRegistro("31", "111222333")},
           {"GNF", [](TOrviECFUrano& d) { EXPECT_EQ(d.GetNumGNF(), "000007"); }, UrRegistro("20", "000007")},
           {"CRZ", [](TOrviECFUrano& d) { EXPECT_EQ(d.GetNumCRZ(), "0042"); }, UrRegistro("24", "0042")},
           {"COOInicial", [](TOrviECFUrano& d) { EXPECT_EQ(d.GetNumCOOInicial(), "000100"); }, UrRegistro("17", "000100")},
           {"NumECFGuardado",
            [](TOrviECFUrano& d) {
              EXPECT_EQ(d.GetNumECF(), "001");
              EXPECT_EQ(d.GetNumECF(), "001");
            },
            UrRegistro("26", "001")},
           {"CROGuardado",
            [](TOrviECFUrano& d) {
              EXPECT_EQ(d.GetNumCRO(), "0003");
              EXPECT_EQ(d.GetNumCRO(), "0003");
            },
            UrRegistro("23", "0003")},
           {"VersaoGuardada", [](TOrviECFUrano& d) { EXPECT_EQ(d.GetNumVersao(), "01.00.00"); }, ""},
           {"Subtotal", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetSubtotal(), 12.35); }, UrRegistro("00", "12.345")},
           {"GrandeTotal", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetGrandeTotal(), 1500.5); }, UrRegistro("01", "1500.50")},
           {"Cancelamentos", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetTotalCancelamentos(), 2); }, UrRegistro("02", "2.00")},
           {"Descontos", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetTotalDescontos(), 0.4); }, UrRegistro("04", "0.40")},
           {"Acrescimos", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetTotalAcrescimos(), 0); }, UrRegistro("05", "X")},
           {"SubstituicaoTributaria", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetTotalSubstituicaoTributaria(), 3); },
            UrRegistro("15", "3")},
           {"NaoTributado", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetTotalNaoTributado(), 4.5); }, UrRegistro("14", "4.5")},
           {"Isencao", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetTotalIsencao(), 6); }, UrRegistro("13", "6.00")},
           {"VendaBruta", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetVendaBruta(), 90); },
            UrRegistro("01", "100.00") + UrRegistro("32", "10.00")},
           {"DataHora", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetDataHora(), kDia); },
            UrRegistro("27", "28/12/26") + UrRegistro("28", "23:10:00")},
           {"DataInvalida", [](TOrviECFUrano& d) { EXPECT_DOUBLE_EQ(d.GetDataHora(), 0); },
            UrRegistro("27", "99/99/99") + UrRegistro("28", "23:10:00")},
           {"PoucoPapel", [](TOrviECFUrano& d) { EXPECT_TRUE(d.GetPoucoPapel()); }, UrTroca("271XXXXX", "1")},
           {"PapelBastante", [](TOrviECFUrano& d) { EXPECT_FALSE(d.GetPoucoPapel()); }, UrTroca("271XXXXX", "0")},
           {"Fixos",
            [](TOrviECFUrano& d) {
              EXPECT_FALSE(d.GetGavetaAberta());
              EXPECT_FALSE(d.GetHorarioVerao());
              EXPECT_FALSE(d.GetArredonda());
              EXPECT_DOUBLE_EQ(d.GetTotalPago(), 0);
            },
            ""},
           {"TotaisAliquota",
            [](TOrviECFUrano& d) {
              d.LerTotaisAliquota();
              ASSERT_EQ(d.Aliquotas().Count(), 1);
              EXPECT_DOUBLE_EQ(d.Aliquotas()[0]->Total, 7.5);
            },
            UrRegistro("34", "18,00") + UrRegistro("35", "") + UrRegistro("36", "") + UrRegistro("37", "") +
                UrRegistro("38", "") + UrRegistro("39", "") + UrRegistro("40", "") + UrRegistro("06", "7.50")},
           {"FormasPagamento",
            [](TOrviECFUrano& d) {
              d.LerTotaisFormaPagamento();
              auto& l = d.FormasPagamento();
              ASSERT_EQ(l.Count(), 2);
              EXPECT_EQ(l[0]->Indice, "00");
              EXPECT_EQ(l[0]->Descricao, "DINHEIRO");
              EXPECT_EQ(l[1]->Indice, "03");
              EXPECT_DOUBLE_EQ(l[1]->Total, 2.25);
            },
            UrRegistro("42", "DINHEIRO") + UrRegistro("43", "") + UrRegistro("44", "") +
                UrRegistro("45", " CHEQUE              XYZ") + UrRegistro("46", "") + UrRegistro("47", "") +
                UrRegistro("48", "") + UrRegistro("49", "") + UrRegistro("50", "") + UrRegistro("51", "") +
                UrRegistro("52", "10.00") + UrRegistro("53", "2.25")},
           {"Comprovantes",
            [](TOrviECFUrano& d) {
              d.CarregaComprovantesNaoFiscais();
              auto& l = d.ComprovantesNaoFiscais();
              ASSERT_EQ(l.Count(), 1);
              EXPECT_EQ(l[0]->Indice, "14");
              EXPECT_EQ(l[0]->Descricao, "SANGRIA");
            },
            [] {
              std::string t;
              for (int i = 62; i < 76; ++i) t += UrRegistro(std::to_string(i), "");
              return t + UrRegistro("76", "SANGRIA");
            }()},
           {"AliquotasSemLetra",
            [](TOrviECFUrano& d) {
              std::string f = "F", i = "I1", n = "NN";
              EXPECT_EQ(d.AchaICMSAliquota(f), nullptr);
              EXPECT_EQ(d.AchaICMSAliquota(i), nullptr);
              EXPECT_EQ(d.AchaICMSAliquota(n), nullptr);
              EXPECT_EQ(f + i + n, "161718");
            },
            ""},
       })
    linhas.push_back({urano, {c.nome, dado(c.acao), c.transcricao}});
  // The commands, with their bytes.
  const std::string m = UrCampo("MARIA", 8);
  for (const CasoRegistro& c : std::vector<CasoRegistro>{
           {"SubtotalDesconto", [](TOrviECFUrano& d) { d.SubtotalizaCupom(-1.5, ""); },
            UrTroca("100" + std::string(10, ' ') + "0000000150XXXXX")},
           {"SubtotalAcrescimo", [](TOrviECFUrano& d) { d.SubtotalizaCupom(2, ""); },
            UrTroca("090" + std::string(10, ' ') + "0000000200XXXXX")},
           {"SubtotalSemValor", [](TOrviECFUrano& d) { d.SubtotalizaCupom(0, ""); }, ""},
           {"ItemDescontoValor", [](TOrviECFUrano& d) { d.VendeItem("1", "X", "01", 1, 5, 0.5, "UN", "$", "D", 0); },
            UrTroca("01" + UrCampo("1", 13) + UrCampo("X", 66) + "0000001" + "000000500" + "01UN0XXXXX") +
                UrTroca("030" + UrCampo("Desconto Aplicado", 26) + "000000050XXXXX")},
           {"ItemDescricaoLonga",
            [](TOrviECFUrano& d) { d.VendeItem("12345678901234", std::string(70, 'D'), "T01", 1, 0.01, 0, "UNID", "$", "D", 0); },
            UrTroca("01" + std::string("1234567890123") + std::string(66, 'D') + "0000001" + "000000001" + "T01UN0XXXXX")},
           {"PagamentoComObservacao", [](TOrviECFUrano& d) { d.EfetuaPagamento("03", 1.005, "CARTAO 1234", true, 0); },
            UrTroca("0403" + UrCampo("CARTAO 1234", 17) + "000000001001XXXXX")},
           {"FechaComCPF",
            [](TOrviECFUrano& d) {
              d.Operador = "MARIA";
              d.Consumidor().AtribuiConsumidor("12345678901", "JOSE", "RUA A");
              d.FechaCupom("", 0);
            },
            UrTroca("34" + UrCampo("IDENTIFICACAO DO CONSUMIDOR", 42) + "0" + UrCampo("12345678901", 18) +
                    std::string(84, ' ') + "XXXXX") +
                UrTroca("050" + UrCampo("MARIA", 8) + "XXXXX")},
           {"FechaComCNPJ",
            [](TOrviECFUrano& d) {
              d.Consumidor().AtribuiConsumidor("12345678000199", "", "");
              d.FechaCupom("OBS", 0);
            },
            UrTroca("34" + UrCampo("IDENTIFICACAO DO CONSUMIDOR", 42) + "1" + UrCampo("12345678000199", 18) +
                    std::string(84, ' ') + "XXXXX") +
                UrTroca("170" + UrCampo("OBS", 192) + "XXXXX") + UrTroca("050" + std::string(8, ' ') + "XXXXX")},
           {"CancelaVenda",
            [](TOrviECFUrano& d) {
              d.Operador = "MARIA";
              d.CancelaCupom(0);
            },
            UrTroca("23XXXXX", "w") + UrTroca("07" + m + "XXXXX") + UrTroca("23XXXXX", "v")},
           {"CancelaPagamento", [](TOrviECFUrano& d) { d.CancelaCupom(0); },
            UrTroca("23XXXXX", "y") + UrTroca("07" + std::string(8, ' ') + "XXXXX") + UrTroca("23XXXXX", "v")},
           {"CancelaEmRelatorio",
            [](TOrviECFUrano& d) {
              d.Operador = "MARIA";
              d.CancelaCupom(0);
            },
            UrTroca("23XXXXX", "~") + UrTroca("23XXXXX", "}") + UrTroca("12" + m + "XXXXX")},
           {"CancelaItem", [](TOrviECFUrano& d) { d.CancelaItemVendido(5); },
            UrTroca("02" + UrCampo("Item Cancelado", 22) + "005XXXXX")},
           {"ItemNaoFiscal", [](TOrviECFUrano& d) { d.RegistraItemNaoFiscal("01", 10, "X"); },
            UrTroca("4101" + std::string(20, ' ') + "000001000XXXXX")},
           {"Gaveta", [](TOrviECFUrano& d) { d.AbreGaveta(); }, UrTroca("19XXXXX")},
           {"LeituraX", [](TOrviECFUrano& d) { d.LeituraX(); }, UrTroca("23XXXXX", "v") + UrTroca("110XXXXX")},
           {"ReducaoZ", [](TOrviECFUrano& d) { d.ReducaoZ(kDia); }, UrTroca("111XXXXX")},
           {"FechaRelatorioLivre", [](TOrviECFUrano& d) { d.FechaRelatorio(); }, UrTroca("23XXXXX", "v")},
           {"LinhaVinculado", [](TOrviECFUrano& d) { d.LinhaCupomVinculado("VIA 1\n"); },
            [] {
              std::string b = UrCampo("VIA 1", 48);
              b.resize(480, '\0');
              return UrTroca("06" + b + "XXXXX");
            }()},
           {"MemoriaPorDatas",
            [](TOrviECFUrano& d) {
              d.LeituraMemoriaFiscal(platform::sys::EncodeDate(2026, 3, 1), platform::sys::EncodeDate(2026, 3, 3), true);
            },
            UrTroca("160" + std::string("010326") + "030326" + std::string(8, ' ') + "XXXXX")},
           {"MemoriaPorReducoes", [](TOrviECFUrano& d) { d.LeituraMemoriaFiscal(1, 3, false); },
            UrTroca("161" + std::string(12, ' ') + "00010003XXXXX")},
           {"MemoriaSerialPorReducoes",
            [](TOrviECFUrano& d) {
              std::vector<std::string> l{"x"};
              d.LeituraMemoriaFiscalSerial(1, 3, l, false);
              EXPECT_EQ(l, std::vector<std::string>{"x"});
            },
            ""},
           {"MemoriaSerialPorDatas",
            [](TOrviECFUrano& d) {
              std::vector<std::string> l;
              d.LeituraMemoriaFiscalSerial(platform::sys::EncodeDate(2026, 3, 1), platform::sys::EncodeDate(2026, 3, 3), l,
                                           false);
              EXPECT_EQ(l, (std::vector<std::string>{"MF", "Z 0001"}));
            },
            UrTroca("16" + std::string("010326") + "030326" + "00000000XXXXX", "!MF\r\nZ 0001")},
           {"NadaFazem",
            [](TOrviECFUrano& d) {
              std::string i = "01";
              d.ProgramaFormaPagamento(i, false, "");
              d.ProgramaComprovanteNaoFiscal(i, "", "");
              d.AbreNaoFiscal("", "", "");
              d.AbreRelatorioGerencial(0);
              d.MudaHorarioVerao();
              d.MudaHorarioVerao(true);
              d.MudaArredondamento(true);
            },
            ""},
       })
    linhas.push_back({urano, {c.nome, dado(c.acao), c.transcricao}});
  // An item number that does not fit its three digits is refused before anything is sent.
  linhas.push_back({urano, {"CancelaItemForaDaFaixa", dado([](TOrviECFUrano& d) { d.CancelaItemVendido(1000); }), "",
                            typeid(EOrviECFCMDInvalido), "Valor de item não cabe em 3 dígitos: 1000"}});
  linhas.push_back({urano, {"CancelaItemNegativo", dado([](TOrviECFUrano& d) { d.CancelaItemVendido(-1); }), "",
                            typeid(EOrviECFCMDInvalido), "Valor negativo em item"}});
  // A payment wider than its eleven digits is refused before anything is sent.
  linhas.push_back({urano, {"PagamentoForaDaFaixa", dado([](TOrviECFUrano& d) { d.EfetuaPagamento("00", 1e10, "", false, 0); }),
                            "", typeid(EOrviECFCMDInvalido), "Valor de valor não cabe em 11 dígitos: 1000000000000"}});
  linhas.push_back({urano, {"QuantidadeDemais",
                            dado([](TOrviECFUrano& d) { d.VendeItem("1", "X", "01", 10000, 1, 0, "UN", "$", "D", 0); }), "",
                            typeid(EOrviECFCMDInvalido), "Quantidade deve ser inferior a 9999."}});
  linhas.push_back({urano, {"VinculadoSemForma",
                            dado([](TOrviECFUrano& d) { d.AbreCupomVinculado("", "05", "", 0); }),
                            UrRegistro("42", "DINHEIRO") + UrRegistro("43", "") + UrRegistro("44", "") +
                                UrRegistro("45", "") + UrRegistro("46", "") + UrRegistro("47", "") + UrRegistro("48", "") +
                                UrRegistro("49", "") + UrRegistro("50", "") + UrRegistro("51", ""),
                            typeid(EOrviECFErro), "Forma de Pagamento: 05 não foi cadastrada."}});
  linhas.push_back({urano, {"Vinculado", dado([](TOrviECFUrano& d) { d.AbreCupomVinculado("", "00", "", 0); }),
                            UrRegistro("42", "DINHEIRO") + UrRegistro("43", "") + UrRegistro("44", "") +
                                UrRegistro("45", "") + UrRegistro("46", "") + UrRegistro("47", "") + UrRegistro("48", "") +
                                UrRegistro("49", "") + UrRegistro("50", "") + UrRegistro("51", "") +
                                UrTroca("4400000001XXXXX")}});
  std::string cnfs;
  for (int i = 62; i <= 76; ++i) cnfs += UrRegistro(std::to_string(i), i == 63 ? "RECEBIMENTO" : "");
  // The non-fiscal receipt in one call; a refused payment cancels it.
  std::string fpgs;
  for (int i = 42; i <= 51; ++i) fpgs += UrRegistro(std::to_string(i), i == 42 ? "DINHEIRO" : "");
  const std::string item = cnfs + UrTroca("4101" + std::string(20, ' ') + "000001000XXXXX") + fpgs;
  const std::string pagamento = UrTX("0400" + std::string(17, ' ') + "000000010000XXXXX");
  linhas.push_back({urano, {"NaoFiscalCompleto", [](TOrviECF& e) { e.NaoFiscalCompleto("01", 10, "00", "OBS", 0); },
                            item + pagamento + UrRX("!") + UrTroca("170" + UrCampo("OBS", 192) + "XXXXX") +
                                UrTroca("050" + std::string(8, ' ') + "XXXXX")}});
  linhas.push_back({urano, {"NaoFiscalRecusado", [](TOrviECF& e) { e.NaoFiscalCompleto("01", 10, "00", "OBS", 0); },
                            item + pagamento + UrRX("6") + UrTroca("23XXXXX", "w") +
                                UrTroca("07" + std::string(8, ' ') + "XXXXX") + UrTroca("23XXXXX", "v"),
                            typeid(EOrviECFSemResposta), prefixo + "Não houve pagamento"}});
  return linhas;
}

// NCR 7167/7197: SOH, sequence, code, length, parameters each ended by "\" and an 8-bit sum;
// the printer acknowledges the frame and the answer is asked for with ENQ. The builder
// numbers the frames as the printer does, from the number the synchronisation gave.
struct NcrRoteiro {
  int seq;
  int cmd = 0;
  std::string t{};
  static std::string Soma(std::string_view b) {
    unsigned s = 0;
    for (char c : b) s += static_cast<unsigned char>(c);
    return std::string(1, static_cast<char>(s & 0xFF));
  }
  static int Proxima(int s) { return s >= 255 ? 1 : s + 1; }
  NcrRoteiro& Quadro(int c, const std::vector<std::string>& params) {
    cmd = c;
    std::string bloco;
    for (const std::string& p : params) bloco += p + "\\";
    std::string q{static_cast<char>(seq), static_cast<char>(c), static_cast<char>(bloco.size() & 0xFF)};
    q += bloco;
    t += "TX " + dev::BytesToNotation("\x01" + q + Soma(q)) + "\n";
    return *this;
  }
  // The frame taken (ACK) and the answer asked for (ENQ).
  NcrRoteiro& Envio(int c, const std::vector<std::string>& params = {}) {
    Quadro(c, params);
    t += "RX 06\nTX 05\n";
    return *this;
  }
  NcrRoteiro& Dados(const std::string& dados, int seqResposta = -1) {
    std::string q{static_cast<char>(seqResposta < 0 ? seq : seqResposta), static_cast<char>(cmd),
                  static_cast<char>(dados.size() & 0xFF), static_cast<char>(dados.size() >> 8)};
    q += dados;
    t += "RX " + dev::BytesToNotation("\x01" + q + Soma(q)) + "\n";
    seq = Proxima(seq);
    return *this;
  }
  NcrRoteiro& Cmd(int c, const std::vector<std::string>& params, const std::string& dados) {
    return Envio(c, params).Dados(dados);
  }
  NcrRoteiro& Erro(int grupo, int numero) {
    t += "RX " +
         dev::BytesToNotation(std::string{0x18, static_cast<char>(seq), static_cast<char>(cmd),
                                          static_cast<char>(grupo), static_cast<char>(numero)}) +
         "\n";
    seq = Proxima(seq);
    return *this;
  }
  NcrRoteiro& Linha(const std::string& linha) {
    t += linha + "\n";
    return *this;
  }
  // The payment methods read: money (01) and card (02, with linked receipts).
  NcrRoteiro& DuasFormas() {
    return Cmd(167, {}, "02")
        .Cmd(168, {}, "")
        .Cmd(169, {}, "01")
        .Cmd(166, {"01"}, "0DINHEIRO       0000000000000")
        .Cmd(169, {}, "02")
        .Cmd(166, {"02"}, "1CARTAO         0000000000000");
  }
  // The rate table read with its one rate, 18% of total 10,00.
  NcrRoteiro& UmaAliquota() {
    return Cmd(160, {"1"}, "01")
        .Cmd(161, {"1", "01"}, "1800000000000")
        .Cmd(72, {"1", "18"}, std::string(18, '0') + "000000000000001000");
  }
  // 65 (day) and 64 (document) of a printer at rest.
  NcrRoteiro& Livre() { return Cmd(65, {}, "0281226").Cmd(64, {}, "1500000000"); }
};

// Command 187: columns at field 12, cheque at 3 and CMC-7 at 6.
std::string Ncr187(bool cheque, bool cmc7, const std::string& colunas) {
  return std::string("001") + "0" + (cheque ? "1" : "0") + "00" + (cmc7 ? "1" : "0") + "000" + "000" + "0" + colunas +
         "0000";
}

// The printer's counter is 2, so that the first command after activation carries 7.
std::string NcrAtivacao(bool cheque = false, bool cmc7 = false, const std::string& colunas = "42") {
  return NcrRoteiro{3, 0, "TX 16\nRX 16 02\n"}.Cmd(63, {}, "0").Cmd(187, {}, Ncr187(cheque, cmc7, colunas)).Livre().t;
}

// Command 60 with the last movement date; 12 with the printer's clock.
std::string Ncr60(const std::string& data) {
  return "0" + data + "000000000000" + "0" + "0000" + "000000" + "000" + std::string(18, '0') + "000000";
}

std::vector<Linha> LinhasNCR() {
  using E = TOrviECFEstado;
  const Protocolo ncr{"NCR", ProtocoloNCR, NcrAtivacao(), TOrviECFModelo::ecfNCR};
  auto rot = [] { return NcrRoteiro{7}; };
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }; };
  auto numCupom = [](TOrviECF& e) { EXPECT_EQ(e.NumCupom(), "000123"); };
  const std::string prefixo = "Erro retornado pela Impressora: NCR 7167/7197\n\n";
  auto dia = [](const std::string& d65) { return NcrRoteiro{7}.Cmd(65, {}, d65); };
  return {
      {ncr,
       {"Ativacao",
        [](TOrviECF& e) {
          auto& d = dynamic_cast<TOrviECFNCR&>(e.ECF());
          EXPECT_EQ(d.Colunas(), 42);
          EXPECT_EQ(d.ModeloStr(), "NCR 7167/7197");
          EXPECT_TRUE(d.MFD());
          EXPECT_FALSE(d.ImprimeChequeDisponivel());
          EXPECT_FALSE(d.LeituraCMC7Disponivel());
          EXPECT_EQ(e.Device().Baud(), 115200);
        },
        ""}},
      // Columns that do not read as a number are 48; the cheque and CMC-7 options.
      {ncr,
       {"AtivacaoOpcoes",
        [](TOrviECF& e) {
          auto& d = dynamic_cast<TOrviECFNCR&>(e.ECF());
          EXPECT_EQ(d.Colunas(), 48);
          EXPECT_TRUE(d.ImprimeChequeDisponivel());
          EXPECT_TRUE(d.LeituraCMC7Disponivel());
        },
        "", typeid(void), "", NcrAtivacao(true, true, "4x")}},
      // Command 220 "02" with sequence 7.
      {ncr, {"Quadro220", numCupom, "TX 01 07 DC 03 \"02\\\" A4\nRX 06\nTX 05\n" +
                                        NcrRoteiro{7, 220}.Dados("000123").t}},
      {ncr,
       {"ErroCAN", numCupom, rot().Envio(220, {"02"}).Erro(0x0C, 0x0F).t, typeid(EOrviECFSemResposta),
        prefixo + "Erro: 012/015 - O comando enviado não pode ser executado pois o ECF está em repouso."}},
      {ncr,
       {"ErroForaDaTabela", numCupom, rot().Envio(220, {"02"}).Erro(14, 0).t, typeid(EOrviECFSemResposta),
        prefixo + "Erro: 014/000 - "}},
      {ncr,
       {"SequenciaDiferente", numCupom, rot().Envio(220, {"02"}).Dados("000123", 8).t, typeid(EOrviECFSemResposta),
        prefixo + "Sequencia de Resposta diferente da enviada"}},
      // DC1: busy; the answer is asked for again, or the frame sent again.
      {ncr, {"OcupadaNaResposta", numCupom, rot().Envio(220, {"02"}).Linha("RX 11\nTX 05").Dados("000123").t}},
      {ncr,
       {"OcupadaNoACK", numCupom, rot().Quadro(220, {"02"}).Linha("RX 11").Envio(220, {"02"}).Dados("000123").t}},
      {ncr,
       {"NAK", numCupom, rot().Quadro(220, {"02"}).Linha("RX 15").t, typeid(EOrviECFSemResposta),
        "Impressora NCR 7167/7197 não reconheceu o Comando\r\n (NAK)"}},
      {ncr,
       {"ACKInvalido", numCupom, rot().Quadro(220, {"02"}).Linha("RX \"A\"").t, typeid(EOrviECFSemResposta),
        "Erro. Resposta da Impressora NCR 7167/7197 inválida\r\n (ACK = 65)"
        "\r\nA resposta não segue o protocolo da impressora: verifique a velocidade e a paridade da porta <porta>."}},
      {ncr,
       {"SOHInvalido", numCupom, rot().Envio(220, {"02"}).Linha("RX \"ABCDE\"").t, typeid(EOrviECFSemResposta),
        prefixo + "Erro. Resposta da Impressora NCR 7167/7197 inválida\r\n (SOH = 65)"
        "\r\nA resposta não segue o protocolo da impressora: verifique a velocidade e a paridade da porta <porta>."}},
      // At rest (012/015) the subtotal and the amount paid are 0.
      {ncr,
       {"SubtotalEmRepouso",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetSubtotal(), 0.0);
          EXPECT_EQ(e.ECF().GetTotalPago(), 0.0);
        },
        rot().Envio(70, {"95"}).Erro(12, 15).Envio(70, {"98"}).Erro(12, 15).t}},
      {ncr,
       {"Subtotal", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetSubtotal(), 1234.56); },
        rot().Cmd(70, {"95"}, "000000000000123456").t}},
      // The day may be worked until 02:00 of the day after its movement date.
      {ncr,
       {"EstadoBloqueada", estado(E::estBloqueada),
        dia("1000000").Cmd(60, {}, Ncr60("150324")).Cmd(12, {}, "1603240159000").t}},
      {ncr,
       {"EstadoRequerX", estado(E::estRequerX),
        dia("1000000").Cmd(60, {}, Ncr60("150324")).Cmd(12, {}, "1603240201000").t}},
      {ncr, {"EstadoRequerZ", estado(E::estRequerZ), dia("9281226").t}},
      {ncr, {"EstadoPagamento", estado(E::estPagamento), dia("0281226").Cmd(64, {}, "0405000000").t}},
      {ncr, {"EstadoVenda", estado(E::estVenda), dia("0281226").Cmd(64, {}, "0401000000").t}},
      {ncr, {"EstadoRelatorio", estado(E::estRelatorio), dia("0281226").Cmd(64, {}, "1400000000").t}},
      {ncr, {"EstadoNaoFiscal", estado(E::estNaoFiscal), dia("0281226").Cmd(64, {}, "0900000000").t}},
      // Without the cheque option nothing is sent.
      {ncr, {"ChequeSemOpcao", [](TOrviECF& e) { e.ECF().ImprimeCheque("001", 10, "FULANO", "SAO PAULO", kDia, ""); }, ""}},
      // The CMC-7 answer is not in the width table: its whole data block is the text.
      {ncr,
       {"CMC7", [](TOrviECF& e) { EXPECT_EQ(e.ECF().LeituraCMC7(), "<00100014<0180000035>000001234567:"); },
        rot().Cmd(216, {"0", ""}, "<00100014<0180000035>000001234567:").t, typeid(void), "",
        NcrAtivacao(true, true)}},
      // The golden coupon: truncated item totals (3 x 0,333 is 0,99; 1,15 x 100 is 115,00
      // though the product lies just below), the rate pair of a loaded rate, the item
      // discount in per cent, the subtotal discount and two lines of the observation.
      {ncr,
       {"Cupom",
        [](TOrviECF& e) {
          e.AbreCupom();
          e.VendeItem("789", "ARROZ", "F", 3, 0.333);
          e.VendeItem("790", "FEIJAO", "12", 1.15, 100, 0, "KG");
          e.VendeItem("791", "OLEO", "I", 1, 15.50, 10, "UN", "%", "D");
          e.VendeItem("792", "SAL", "N", 1, 2, 0.5, "UN", "$", "A");
          e.SubtotalizaCupom(-2.5);
          e.EfetuaPagamento("01", 150);
          e.FechaCupom("Linha um\nLinha dois\nLinha tres");
        },
        rot()
            .Cmd(21, {"4"}, "")
            .Cmd(160, {"1"}, "02")
            .Cmd(161, {"1", "01"}, "1800000000000")
            .Cmd(72, {"1", "18"}, std::string(18, '0') + "000000000000001000")
            .Cmd(161, {"1", "02"}, "1200000000000")
            .Cmd(72, {"1", "12"}, std::string(18, '0') + "000000000000000500")
            .Cmd(30, {"789", "ARROZ", "3", "UN", "0,333", "0,99", "3", "0,00"}, "")
            .Cmd(30, {"790", "FEIJAO", "1,15", "KG", "100", "115", "1", "12,00"}, "")
            .Cmd(30, {"791", "OLEO", "1", "UN", "15,5", "15,5", "2", "0,00"}, "")
            .Cmd(31, {"0", "1,55"}, "")
            .Cmd(30, {"792", "SAL", "1", "UN", "2", "2", "4", "0,00"}, "")
            .Cmd(33, {"0", "0,5"}, "")
            .Cmd(38, {"2,5"}, "")
            .Cmd(36, {}, "")
            .Cmd(167, {}, "02")
            .Cmd(168, {}, "")
            .Cmd(169, {}, "01")
            .Cmd(166, {"01"}, "0DINHEIRO       0000000000000")
            .Cmd(169, {}, "02")
            .Cmd(166, {"02"}, "1CARTAO         0000000000000")
            .Cmd(42, {"01", "1", "150", ""}, "")
            .Cmd(233, {"Linha um", "Linha dois"}, "")
            .Cmd(22, {}, "")
            .t}},
      // The linked receipt issued for a payment is reversed before the coupon is cancelled.
      {ncr,
       {"CancelaCupom", [](TOrviECF& e) { e.CancelaCupom(); },
        rot()
            .Cmd(68, {}, "1")
            .Cmd(224, {}, "000200000002")
            .Cmd(225, {"1"}, "01000" "01" + std::string(18, '0'))
            .Cmd(225, {"2"}, "02002" "02" + std::string(18, '0'))
            .Cmd(211, {"02", "1", "0"}, "")
            .Cmd(22, {}, "")
            .Cmd(37, {}, "")
            .t}},
      {ncr,
       {"CancelaSemDocumento", [](TOrviECF& e) { e.CancelaCupom(); }, rot().Cmd(68, {}, "0").t, typeid(EOrviECFErro),
        "Não existe documento para ser cancelado."}},
      {ncr,
       {"Vinculado", [](TOrviECF& e) { e.ECF().AbreCupomVinculado("", "02", "", 10); },
        rot()
            .Cmd(224, {}, "000200000002")
            .Cmd(225, {"1"}, "01000" "01" + std::string(18, '0'))
            .Cmd(225, {"2"}, "02000" "02" + std::string(18, '0'))
            .Cmd(210, {"02", "1", "0"}, "")
            .t}},
      {ncr,
       {"VinculadoSemPagamento", [](TOrviECF& e) { e.ECF().AbreCupomVinculado("", "03", "", 10); },
        rot().Cmd(224, {}, "000100000001").Cmd(225, {"1"}, "01000" "01" + std::string(18, '0')).t,
        typeid(EOrviECFErro), "Não registrado nenhum pagamento para comprovante vinculado."}},
      // A position out of 1-20 searches 2 to 20 among the indices the printer gives.
      {ncr,
       {"FormaPagamentoSemEspaco",
        [](TOrviECF& e) {
          std::string d = "VALE";
          e.ECF().ProgramaFormaPagamento(d, true, "25");
        },
        [] {
          NcrRoteiro r{7};
          r.Cmd(167, {}, "19").Cmd(168, {}, "");
          for (int i = 2; i <= 20; ++i) {
            const std::string indice = (i < 10 ? "0" : "") + std::to_string(i);
            r.Cmd(169, {}, indice).Cmd(166, {indice}, "1FORMA " + indice + "       0000000000000");
          }
          return r.t;
        }(),
        typeid(EOrviECFErro), "Não há espaço para programar novas Formas de Pagamento"}},
      {ncr,
       {"FormaPagamento",
        [](TOrviECF& e) {
          std::string d = "VALE REFEICAO DA EMPRESA";
          e.ECF().ProgramaFormaPagamento(d, false, "");
          ASSERT_EQ(e.ECF().FormasPagamento().Count(), 3);
          EXPECT_EQ(e.ECF().FormasPagamento()[2]->Indice, "3");
          EXPECT_EQ(e.ECF().FormasPagamento()[2]->Descricao, "VALE REFEICAO D");
        },
        rot()
            .Cmd(167, {}, "02")
            .Cmd(168, {}, "")
            .Cmd(169, {}, "01")
            .Cmd(166, {"01"}, "0DINHEIRO       0000000000000")
            .Cmd(169, {}, "02")
            .Cmd(166, {"02"}, "1CARTAO         0000000000000")
            .Cmd(109, {"3", "0", "VALE REFEICAO D"}, "")
            .t}},
      // X with the day open (19) and with no day open (18, the state read before).
      {ncr, {"LeituraX", [](TOrviECF& e) { e.LeituraX(); }, rot().Cmd(19, {}, "").t}},
      // The fixed commands of the day: one frame each, no parameter from the caller.
      {ncr, {"ReducaoZ", [](TOrviECF& e) { e.ECF().ReducaoZ(kDia); }, rot().Cmd(17, {"0", "0"}, "").t}},
      {ncr, {"AbreGaveta", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, rot().Cmd(206, {}, "").t}},
      {ncr, {"EntraHorarioVerao", [](TOrviECF& e) { e.ECF().MudaHorarioVerao(true); }, rot().Cmd(11, {"1"}, "").t}},
      {ncr,
       {"LeituraXAbreDia",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetEstado(), TOrviECFEstado::estRequerX);
          e.LeituraX();
        },
        dia("1000000").Cmd(60, {}, Ncr60("150324")).Cmd(12, {}, "1603240201000").Cmd(18, {}, "").t}},
      {ncr,
       {"FechaRelatorioEmRepouso", [](TOrviECF& e) { e.ECF().FechaRelatorio(); },
        rot().Envio(22, {}).Erro(12, 15).t}},
      {ncr,
       {"FechaRelatorioErro", [](TOrviECF& e) { e.ECF().FechaRelatorio(); }, rot().Envio(22, {}).Erro(21, 64).t,
        typeid(EOrviECFSemResposta), prefixo + "Erro: 021/064 - Fim de bobina."}},
      {ncr,
       {"Relatorio",
        [](TOrviECF& e) {
          e.ECF().AbreRelatorioGerencial(0);
          e.ECF().LinhaRelatorioGerencial("PRIMEIRA\nUMA LINHA LONGA QUE PASSA DAS QUARENTA E DUAS COLUNAS", 0);
        },
        rot()
            .Cmd(28, {"1"}, "")
            .Cmd(204, {"PRIMEIRA"}, "")
            .Cmd(204, {"UMA LINHA LONGA QUE PASSA DAS QUARENTA E"}, "")
            .Cmd(204, {"DUAS COLUNAS"}, "")
            .t}},
      // Store, CNPJ and IE come in one answer, read once.
      {ncr,
       {"Loja",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetCNPJ(), "12345678000195      ");
          EXPECT_EQ(e.ECF().GetIE(), "123456789           ");
          EXPECT_EQ(e.ECF().GetNumLoja(), "001");
          EXPECT_EQ(e.ECF().GetNumVersao(), "01.02.03");
          EXPECT_EQ(e.ECF().GetVendaBruta(), 50.0);
        },
        rot()
            .Cmd(3, {"0"}, "00112345678000195      123456789           ")
            .Cmd(189, {"0"}, "010203000000000000")
            .Cmd(71, {"10"}, "000000000000015000")
            .Cmd(69, {"10"}, "000000000000010000")
            .t}},
      {ncr,
       {"HorarioVerao",
        [](TOrviECF& e) {
          EXPECT_TRUE(e.ECF().GetHorarioVerao());
          e.ECF().MudaHorarioVerao();
        },
        rot().Cmd(12, {}, "2812262310001").Cmd(11, {"0"}, "").t}},
      // A printer that stays busy stops the wait at the time-out, in either phase.
      {ncr,
       {"OcupadaAteOTimeOut", numCupom, rot().Quadro(220, {"02"}).Linha("RX 11").Quadro(220, {"02"}).Linha("RX 11").t,
        typeid(EOrviECFTimeOut), "Impressora NCR 7167/7197 não está respondendo", "", 1}},
      {ncr,
       {"OcupadaNaRespostaAteOTimeOut", numCupom, rot().Envio(220, {"02"}).Linha("RX 11\nTX 05\nRX 11").t,
        typeid(EOrviECFTimeOut), "Impressora NCR 7167/7197 não está respondendo", "", 1}},
      // A rate index the printer does not have is refused before the sale goes out.
      {ncr,
       {"AliquotaInexistente", [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "05", 1, 1, 0, "UN", "%", "D", 0); },
        rot().Cmd(160, {"1"}, "00").t, typeid(EOrviECFCMDInvalido), "Alíquota 05 não programada na Impressora NCR 7167/7197"}},
      // An answer without the field asked for is the driver's clear error.
      {ncr,
       {"CampoAusente", numCupom,
        [] {
          NcrRoteiro r{7};
          r.Envio(220, {"02"}).cmd = 99;  // a code outside the width table
          return r.Dados("000123").t;
        }(),
        typeid(EOrviECFErro),
        "Resposta da Impressora NCR 7167/7197 ao comando 220 não tem o campo 1"}},
      // A silent printer at the frame, and one that falls silent inside its answer (an error cut short).
      {ncr,
       {"Silencio", numCupom, rot().Quadro(220, {"02"}).t, typeid(EOrviECFSemResposta),
        "Impressora NCR 7167/7197 não responde (ACK = 0)"}},
      {ncr,
       {"RespostaCurta", numCupom, rot().Envio(220, {"02"}).Linha("RX 18 07").t, typeid(EOrviECFTimeOut),
        "Impressora NCR 7167/7197 não está respondendo\r\nA resposta recebida não segue o protocolo da impressora: "
        "verifique a velocidade e a paridade da porta <porta>."}},
      // The non-fiscal receipt step by step: the consumer given at the opening goes out
      // once, before the observation, at the closing.
      {ncr,
       {"NaoFiscal",
        [](TOrviECF& e) {
          TOrviECFClass& d = e.ECF();
          d.AbreNaoFiscal("12345678909", "", "");
          d.RegistraItemNaoFiscal("03", 12.5, "");
          d.SubtotalizaNaoFiscal(1.5, "");
          d.EfetuaPagamentoNaoFiscal("01", 14, "", false);
          d.FechaNaoFiscal("OBS", 0);
        },
        rot()
            .Cmd(21, {"07"}, "")
            .Cmd(201, {"03", "", "12,5"}, "")
            .Cmd(40, {"1,5"}, "")
            .Cmd(36, {}, "")
            .Cmd(42, {"01", "1", "14", ""}, "")
            .Cmd(207, {"12345678909", "", "", ""}, "")
            .Cmd(233, {"OBS"}, "")
            .Cmd(22, {}, "")
            .t}},
      // A long consumer's texts are cut to their fields, the address in two; an item taken
      // back by its number; a surcharge on the subtotal.
      {ncr,
       {"CupomConsumidor",
        [](TOrviECF& e) {
          TOrviECFClass& d = e.ECF();
          d.Consumidor().AtribuiConsumidor("123.456.789-09", "JOSE DA SILVA SAURO DE OLIVEIRA E SOUZA",
                                           "RUA DAS FLORES DO CAMPO GRANDE NUMERO 1234 APARTAMENTO 56 BLOCO B");
          d.CancelaItemVendido(2);
          d.SubtotalizaCupom(2, "");
          d.FechaCupom("", 0);
        },
        rot()
            .Cmd(35, {"2"}, "")
            .Cmd(40, {"2"}, "")
            .Cmd(36, {}, "")
            .Cmd(207, {"123.456.789-09", "JOSE DA SILVA SAURO DE OLIVEIR", "RUA DAS FLORES DO CAMPO GRANDE NUMERO 12",
                       "34 APARTAMENTO 56 BLOCO B"}, "")
            .Cmd(22, {}, "")
            .t}},
      // Accents go out plain; a surcharge in per cent of the item's total.
      {ncr,
       {"VendaAcentuada",
        [](TOrviECF& e) {
          e.ECF().VendeItem("1", "AÇÚCAR CRISTAL", "I", 2, 3.5, 0, "KG", "%", "D", 0);
          e.ECF().VendeItem("2", "CAFÉ", "N", 1, 10, 5, "UN", "%", "A", 0);
        },
        rot()
            .Cmd(30, {"1", "ACUCAR CRISTAL", "2", "KG", "3,5", "7", "2", "0,00"}, "")
            .Cmd(30, {"2", "CAFE", "1", "UN", "10", "10", "4", "0,00"}, "")
            .Cmd(33, {"0", "0,5"}, "")
            .t}},
      // The fiscal memory by dates and by reductions, simplified and complete; paper fed.
      {ncr,
       {"MemoriaFiscal",
        [](TOrviECF& e) {
          TOrviECFClass& d = e.ECF();
          const TDateTime de = platform::sys::EncodeDate(2026, 3, 1), ate = platform::sys::EncodeDate(2026, 3, 31);
          d.LeituraMemoriaFiscal(de, ate, true);
          d.LeituraMemoriaFiscal(de, ate, false);
          d.LeituraMemoriaFiscal(1, 10, true);
          d.LeituraMemoriaFiscal(1, 10, false);
          d.PulaLinhas(3);
          d.PulaLinhas();
        },
        rot()
            .Cmd(23, {"010326", "310326"}, "")
            .Cmd(25, {"010326", "310326"}, "")
            .Cmd(24, {"1", "10"}, "")
            .Cmd(26, {"1", "10"}, "")
            .Cmd(205, {"3"}, "")
            .Cmd(205, {"7"}, "")
            .t}},
      // With the cheque option the payee and the city are cut to their fields.
      {ncr,
       {"Cheque",
        [](TOrviECF& e) {
          e.ECF().ImprimeCheque("001", 1234.5, "FULANO DE TAL DA SILVA SAURO DE OLIVEIRA SOUZA",
                                "SAO JOSE DOS CAMPOS DO RIO PRETO", kDia, "REF 1");
        },
        rot()
            .Cmd(232, {"1234,5", "FULANO DE TAL DA SILVA SAURO DE OLIVEIRA", "SAO JOSE DOS CAMPOS DO RIO PRE", "REF 1"},
                 "")
            .t,
        typeid(void), "", NcrAtivacao(true, false)}},
      // A rate programmed (ICMS "1", ISS "0") and the table read again.
      {ncr,
       {"ProgramaAliquota",
        [](TOrviECF& e) {
          e.ECF().ProgramaAliquota(18, 'T', "");
          e.ECF().ProgramaAliquota(7.5, 'S', "");
          ASSERT_EQ(e.ECF().Aliquotas().Count(), 1);
          EXPECT_EQ(e.ECF().Aliquotas()[0]->Aliquota, 18.0);
          EXPECT_EQ(e.ECF().Aliquotas()[0]->Total, 1000.0);
        },
        rot()
            .Cmd(100, {"1", "18"}, "")
            .UmaAliquota()
            .Cmd(100, {"0", "7,5"}, "")
            .UmaAliquota()
            .t}},
      // The non-fiscal receipts read, their totals, and a new one in the first free place.
      {ncr,
       {"ComprovantesNaoFiscais",
        [](TOrviECF& e) {
          TOrviECFClass& d = e.ECF();
          d.CarregaComprovantesNaoFiscais();
          d.LerTotaisComprovanteNaoFiscal();
          ASSERT_EQ(d.ComprovantesNaoFiscais().Count(), 2);
          EXPECT_EQ(d.ComprovantesNaoFiscais()[0]->Indice, "01");
          EXPECT_EQ(d.ComprovantesNaoFiscais()[0]->Descricao, "RECEBIMENTO    ");
          EXPECT_EQ(d.ComprovantesNaoFiscais()[0]->Contador, 3);
          EXPECT_EQ(d.ComprovantesNaoFiscais()[0]->Total, 12.5);
          EXPECT_EQ(d.ComprovantesNaoFiscais()[1]->Total, 0.0);
          std::string desc = "SANGRIA";
          d.ProgramaComprovanteNaoFiscal(desc, "", "");
          EXPECT_EQ(d.ComprovantesNaoFiscais().Count(), 3);
        },
        [] {
          NcrRoteiro r{7};
          auto carrega = [&r](int n) {
            r.Cmd(163, {}, "0" + std::to_string(n)).Cmd(164, {}, "");
            const char* nomes[] = {"RECEBIMENTO    ", "SUPRIMENTO     ", "SANGRIA        "};
            for (int i = 1; i <= n; ++i) {
              const std::string indice = "0" + std::to_string(i);
              r.Cmd(165, {}, indice).Cmd(162, {indice}, std::string(nomes[i - 1]) + "0000000000000");
            }
          };
          carrega(2);
          r.Cmd(76, {"01"}, "000003000000000000001250").Cmd(76, {"02"}, "000000" + std::string(18, '0'));
          r.Cmd(104, {"3", "SANGRIA"}, "");
          carrega(3);
          return r.t;
        }()}},
      // The payment methods' totals, one command each.
      {ncr,
       {"TotaisFormaPagamento",
        [](TOrviECF& e) {
          TOrviECFClass& d = e.ECF();
          d.CarregaFormasPagamento();
          d.LerTotaisFormaPagamento();
          ASSERT_EQ(d.FormasPagamento().Count(), 2);
          EXPECT_EQ(d.FormasPagamento()[0]->Total, 150.25);
          EXPECT_EQ(d.FormasPagamento()[1]->Total, 0.0);
          EXPECT_TRUE(d.FormasPagamento()[1]->PermiteVinculado);
          EXPECT_EQ(d.FormasPagamento()[1]->Descricao, "CARTAO         ");
        },
        rot()
            .DuasFormas()
            .Cmd(74, {"01"}, "000000000000015025" "0001" "0000" "0000" "0000")
            .Cmd(74, {"02"}, std::string(18, '0') + "0000000000000000")
            .t}},
      // The registers read one command each, their fields as the printer sends them.
      {ncr,
       {"Leitores",
        [](TOrviECF& e) {
          TOrviECFClass& d = e.ECF();
          EXPECT_EQ(d.GetDataHora(), kDia);
          EXPECT_FALSE(d.GetHorarioVerao());
          EXPECT_EQ(d.GetNumECF(), "005");
          EXPECT_EQ(d.GetNumSerie(), "NC0123456789ABCDEFGH");
          EXPECT_EQ(d.GetDataMovimento(), platform::sys::EncodeDate(2026, 12, 28));
          EXPECT_EQ(d.GetNumCRO(), "000002");
          EXPECT_EQ(d.GetNumCCF(), "000045");
          EXPECT_EQ(d.GetNumCRZ(), "000120");
          EXPECT_EQ(d.GetNumCOOInicial(), "000100");
          EXPECT_EQ(d.GetGrandeTotal(), 98765.43);
          EXPECT_EQ(d.GetTotalAcrescimos(), 1.5);
          EXPECT_EQ(d.GetTotalCancelamentos(), 2.25);
          EXPECT_EQ(d.GetTotalDescontos(), 3.0);
          EXPECT_EQ(d.GetTotalSubstituicaoTributaria(), 40.0);
          EXPECT_EQ(d.GetTotalNaoTributado(), 0.05);
          EXPECT_EQ(d.GetTotalIsencao(), 600.0);
          EXPECT_TRUE(d.GetGavetaAberta());
          EXPECT_TRUE(d.GetPoucoPapel());
          EXPECT_FALSE(d.GetChequePronto());
          EXPECT_EQ(d.GetTotalPago(), 10.0);
        },
        rot()
            .Cmd(12, {}, "2812262310000")
            .Cmd(7, {}, "005")
            .Cmd(1, {}, "NC0123456789ABCDEFGH" + std::string(79, '0'))
            .Cmd(65, {}, "0281226")
            .Cmd(220, {"01"}, "000002")
            .Cmd(220, {"05"}, "000045")
            .Cmd(220, {"03"}, "000120")
            .Cmd(221, {"02"}, "000100")
            .Cmd(69, {"10"}, "000000000009876543")
            .Cmd(69, {"08"}, "000000000000000150")
            .Cmd(69, {"09"}, "000000000000000225")
            .Cmd(69, {"07"}, "000000000000000300")
            .Cmd(69, {"02"}, "000000000000004000")
            .Cmd(69, {"03"}, "000000000000000005")
            .Cmd(69, {"01"}, "000000000000060000")
            .Cmd(67, {}, "1")
            .Cmd(66, {}, "100")
            .Cmd(66, {}, "100")
            .Cmd(70, {"98"}, "000000000000001000")
            .t}},
  };
}

// ICash: STX text ETX and the 16-bit sum high byte first; one acknowledgement byte, then ST1,
// ST2 and the data framed the same way (the program acknowledges it), or ST1 ST2 alone.
struct IcRoteiro {
  std::string t{};
  // Bytes in one direction after bytes in the same direction join their line, as recorded.
  IcRoteiro& Add(const std::string& dir, const std::string& bytes) {
    const std::size_t inicio = t.empty() ? std::string::npos : t.rfind('\n', t.size() - 2);
    const std::string ultima = t.substr(inicio == std::string::npos ? 0 : inicio + 1);
    if (ultima.starts_with(dir + " "))
      t.insert(t.size() - 1, " " + dev::BytesToNotation(bytes));
    else
      t += dir + " " + dev::BytesToNotation(bytes) + "\n";
    return *this;
  }
  static std::string Quadro(const std::string& texto) {
    const std::string q = "\x02" + texto + "\x03";
    unsigned s = 0;
    for (char c : q) s += static_cast<unsigned char>(c);
    return q + static_cast<char>((s / 256) % 256) + static_cast<char>(s % 256);
  }
  IcRoteiro& Tx(const std::string& cmd) { return Add("TX", Quadro(cmd)); }
  // The result is the data block without its first two bytes; the program acknowledges it.
  IcRoteiro& Cmd(const std::string& cmd, const std::string& resultado, char st1 = '0') {
    return Tx(cmd).Add("RX", std::string("\x06") + st1 + " " + Quadro("00" + resultado)).Add("TX", "\x06");
  }
  IcRoteiro& Curto(const std::string& cmd, char st1 = '0', char st2 = ' ') {
    return Tx(cmd).Add("RX", std::string("\x06") + st1 + st2);
  }
  // The 17 rate registers: 18 % at 1 and 12 % at 2, ISS 5 % at 5.
  IcRoteiro& Aliquotas() {
    for (int p = 1; p <= 17; ++p) {
      const std::string reg = "67" + std::string(p + 18 < 100 ? "0" : "") + std::to_string(p + 18);
      Cmd(reg, p == 1   ? "T18,00 0000000001000"
               : p == 2 ? "T12.00 0000000000500"
               : p == 5 ? "S05,00 0000000000000"
                        : "                    ");
    }
    return *this;
  }
  IcRoteiro& Formas() {
    for (int p = 1; p <= 10; ++p) {
      const std::string reg = "670" + std::to_string(64 + p);
      Cmd(reg, p == 1 ? "00000000012345 DINHEIRO       0"
               : p == 2 ? "00000000000000 CARTAO         1"
                        : std::string(31, ' '));
    }
    return *this;
  }
  // The 20 receipt registers: SANGRIA at 1, FUNDO DE CAIXA at 2.
  IcRoteiro& Comprovantes() {
    for (int p = 1; p <= 20; ++p) {
      const std::string reg = "670" + std::to_string(44 + p);
      Cmd(reg, p == 1   ? "0000000001000 0003SANGRIA        "
               : p == 2 ? "0000000000000 0000FUNDO DE CAIXA "
                        : std::string(33, ' '));
    }
    return *this;
  }
  // Report text ended by FF ST1 ST2, not acknowledged.
  IcRoteiro& Relatorio(const std::string& cmd, const std::string& texto) {
    return Tx(cmd).Add("RX", "\x06" "0 \x02" "00" + texto + "\x0C" "0 ");
  }
};

std::string IcAtivacao() { return IcRoteiro{}.Cmd("67089", "01.00.05").Curto("10").t; }

std::vector<Linha> LinhasICash() {
  using E = TOrviECFEstado;
  const Protocolo icash{"ICash", ProtocoloICash, IcAtivacao(), TOrviECFModelo::ecfICash};
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }; };
  const std::string prefixo = "Erro retornado pela Impressora: ICash\r\n\r\nErro..: ";
  std::vector<Linha> linhas = {
      {icash,
       {"Ativacao",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetNumVersao(), "01.00.05");  // read at activation
          EXPECT_EQ(e.ECF().ModeloStr(), "ICash");
          EXPECT_EQ(e.Device().HandShake(), dev::THandShake::hsNenhum);
          EXPECT_TRUE(e.ECF().GetArredonda());
        },
        ""}},
      // The status command "10".
      {icash, {"Quadro10", estado(E::estLivre), "TX 02 \"10\" 03 00 \"f\"\nRX 06 \"0 \"\n"}},
      {icash,
       {"ErroST2", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, IcRoteiro{}.Curto("45", '0', '$').t,
        typeid(EOrviECFSemResposta), prefixo + "Comando Inválido\r\nStatus: Em período de vendas"}},
      {icash,
       {"ErroST2ForaDaTabela", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, IcRoteiro{}.Curto("45", 'Z', 'Q').t,
        typeid(EOrviECFSemResposta), prefixo + "Erro retornado pelo ECF ICash: 81\r\nStatus: Status retornado pelo ECF ICash: 90"}},
      // Two silent resends, then the retry question (refused here).
      {icash,
       {"SemACK", [](TOrviECF& e) { e.ECF().AbreGaveta(); },
        IcRoteiro{}.Tx("45").Tx("45").Tx("45").t,
        typeid(EOrviECFSemResposta), "Impressora ICash não responde (ACK = 0)"}},
      {icash,
       {"NAKUmaVez", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, IcRoteiro{}.Tx("45").Add("RX", "\x15").Curto("45").t}},
      // A broken answer is refused with NAK and taken when the printer sends it again.
      {icash,
       {"RespostaComChecksumErrado", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumSerie(), "IC0001"); },
        [] {
          std::string q = IcRoteiro::Quadro("00IC0001");
          std::string ruim = q;
          ruim.back() = static_cast<char>(ruim.back() + 1);
          return IcRoteiro{}
              .Tx("67091")
              .Add("RX", "\x06" "0 " + ruim)
              .Add("TX", "\x15")
              .Add("RX", "0 " + q)
              .Add("TX", "\x06")
              .t;
        }()}},
      // The clock correction: 3 s behind the printer's clock, and 20 s ahead (at most 5).
      {icash,
       {"ReducaoZAtrasada",
        [](TOrviECF& e) { e.ECF().ReducaoZ(platform::sys::EncodeDateTime(2026, 12, 28, 23, 9, 57)); },
        IcRoteiro{}.Cmd("67081", "28122026231000").Curto("7213").t}},
      {icash,
       {"ReducaoZAdiantada",
        [](TOrviECF& e) { e.ECF().ReducaoZ(platform::sys::EncodeDateTime(2026, 12, 28, 23, 10, 20)); },
        IcRoteiro{}.Cmd("67081", "28122026231000").Curto("7205").t}},
      {icash, {"ReducaoZSemHora", [](TOrviECF& e) { e.ECF().ReducaoZ(0); }, IcRoteiro{}.Curto("7200").t}},
      {icash, {"PulaLinhas", [](TOrviECF& e) { e.ECF().PulaLinhas(150); }, IcRoteiro{}.Curto("4499").t}},
      {icash, {"Gaveta", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, IcRoteiro{}.Curto("45").t}},
      {icash, {"CancelaUltimo", [](TOrviECF& e) { e.ECF().CancelaCupom(0); }, IcRoteiro{}.Curto("10").Curto("2A").t}},
      {icash,
       {"CancelaAberto", [](TOrviECF& e) { e.ECF().CancelaCupom(0); }, IcRoteiro{}.Curto("10", '2').Curto("29").t}},
      {icash, {"FechaRelatorioSemRelatorio", [](TOrviECF& e) { e.ECF().FechaRelatorio(); }, IcRoteiro{}.Curto("10").t}},
      {icash,
       {"FechaRelatorioGerencial", [](TOrviECF& e) { e.ECF().FechaRelatorio(); },
        IcRoteiro{}.Curto("10", 'B').Curto("58", 'B').t}},
      // A value wider than its field would shift the fields after it: refused, nothing sent.
      {icash,
       {"PrecoLargoDemais", [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "F1     ", 1, 1234567.89, 0, "UN", "%", "D", 0); },
        "", typeid(EOrviECFCMDInvalido), "Valor 1234567,89 não cabe em 8 dígitos"}},
      {icash,
       {"QuantidadeDemais", [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "T01", 10000, 1, 0, "UN", "%", "D", 0); }, "",
        typeid(EOrviECFCMDInvalido), "Quantidade deve ser inferior a 9999."}},
      // The discount needs the item number of the sale's answer: without it nothing more goes out.
      {icash,
       {"ItemSemNumero",
        [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "F1     ", 1, 1, 10, "UN", "%", "D", 0); },
        IcRoteiro{}.Curto("211             X                           0001000UN 000001002F1     ").t,
        typeid(EOrviECFErro),
        "A Impressora ICash não informou o número do item vendido (\"\"): o desconto ou acréscimo não foi registrado."}},
      {icash,
       {"Totais",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetSubtotal(), 12.34);
          EXPECT_EQ(e.ECF().GetTotalSubstituicaoTributaria(), 3.0);
          EXPECT_EQ(e.ECF().GetNumCupom(), "000123");
        },
        IcRoteiro{}
            .Cmd("2E", "00000000001234" + std::string(14, '0') + "00000000000500")
            .Cmd("67036", "F1     0000000000100")
            .Cmd("67037", "F2     0000000000200")
            .Cmd("67002", "000100000123")
            .t}},
      // The golden coupon: the consumer once, rates and forms loaded on first use, items
      // with 2 and 3 price decimals, discounts in per cent and in money, the subtotal
      // discount, the payment and two observation blocks.
      {icash,
       {"Cupom",
        [](TOrviECF& e) {
          e.AbreCupom("999.999.999-99", "FULANO DE TAL", "RUA DAS FLORES, 10");
          e.VendeItem("789", "ARROZ", "18", 1.5, 2.50);
          e.VendeItem("790", "FEIJAO", "F", 1, 0.125, 10, "KG", "%", "D");
          e.VendeItem("791", "OLEO", "T02", 1, 5, 1.5, "UN", "$", "D");
          e.SubtotalizaCupom(-2.5);
          e.EfetuaPagamento("01", 10);
          e.FechaCupom("L1\nL2\nL3\nL4\nL5");
        },
        [] {
          auto bloco = [](std::vector<std::string> l) {
            std::string b;
            for (std::size_t i = 0; i < 4; ++i) {
              std::string x = i < l.size() ? l[i] : "";
              b += "0" + x + std::string(48 - x.size(), ' ');
            }
            return b;
          };
          return IcRoteiro{}
              .Curto("200")
              .Curto("2CFULANO DE TAL                 RUA DAS FLORES, 10" + std::string(61, ' ') + std::string(18, ' ') +
                     "999.999.999-99")
              .Aliquotas()
              .Cmd("21789           ARROZ                       0001500UN 000002502T18,00%", "001")
              .Cmd("21790           FEIJAO                      0001000KG 000001253F1     ", "002")
              .Curto("2611000000000000000002")
              .Cmd("21791           OLEO                        0001000UN 000005002T12,00%", "003")
              .Curto("2620000000000000150003")
              .Curto("2720000000000000250")
              .Formas()
              .Curto("2201" "0000000001000")
              .Curto("23" + bloco({"L1", "L2", "L3", "L4"}))
              .Curto("23" + bloco({"L5"}))
              .Curto("17")
              .t;
        }()}},
      // Any byte but ACK and NAK is resent like a missing one.
      {icash,
       {"ACKInvalido", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, IcRoteiro{}.Tx("45").Add("RX", "\x07").Curto("45").t}},
      // The register 67082: drawer, paper and summer time flags by position.
      {icash,
       {"Sinais110",
        [](TOrviECF& e) {
          EXPECT_TRUE(e.ECF().GetGavetaAberta());
          EXPECT_FALSE(e.ECF().GetPoucoPapel());
          EXPECT_FALSE(e.ECF().GetHorarioVerao());
        },
        IcRoteiro{}.Cmd("67082", "110").Cmd("67082", "110").Cmd("67082", "110").t}},
      {icash,
       {"Sinais001",
        [](TOrviECF& e) {
          EXPECT_FALSE(e.ECF().GetGavetaAberta());
          EXPECT_TRUE(e.ECF().GetPoucoPapel());
          EXPECT_TRUE(e.ECF().GetHorarioVerao());
        },
        IcRoteiro{}.Cmd("67082", "001").Cmd("67082", "001").Cmd("67082", "001").t}},
      // A one-byte register answer is shorter than any field read from it.
      {icash,
       {"RespostaCurta",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetNumCupom(), "");
          EXPECT_FALSE(e.ECF().GetHorarioVerao());
          EXPECT_EQ(e.ECF().GetTotalPago(), 0.0);
        },
        IcRoteiro{}.Cmd("67002", "1").Cmd("67082", "1").Cmd("2E", "X").t}},
      // ECF number, shop and CRO are read once per activation.
      {icash,
       {"Contadores",
        [](TOrviECF& e) {
          auto& d = e.ECF();
          EXPECT_EQ(d.GetNumCOOInicial(), "000100");
          EXPECT_EQ(d.GetNumCRZ(), "0042");
          EXPECT_EQ(d.GetNumGNF(), "000007");
          EXPECT_EQ(d.GetNumCCF(), "000099");
          EXPECT_EQ(d.GetNumGRG(), "000003");
          EXPECT_EQ(d.GetNumCDC(), "0002");
          EXPECT_EQ(d.GetNumECF(), "001");
          EXPECT_EQ(d.GetNumECF(), "001");
          EXPECT_EQ(d.GetNumLoja(), "0005");
          EXPECT_EQ(d.GetNumLoja(), "0005");
          EXPECT_EQ(d.GetNumCRO(), "0002");
          EXPECT_EQ(d.GetNumCRO(), "0002");
          EXPECT_EQ(d.GetCNPJ(), "12.345.678/0001-95");
          EXPECT_EQ(d.GetIE(), "123.456.789.110");
          EXPECT_EQ(platform::sys::FormatDateTime("dd/mm/yyyy", d.GetDataMovimento()), "27/12/2026");
          EXPECT_EQ(platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", d.GetDataHora()), "28/12/2026 23:10:05");
          EXPECT_EQ(d.GetGrandeTotal(), 123456.78);
          EXPECT_EQ(d.GetVendaBruta(), 1000.0);
          EXPECT_EQ(d.GetTotalCancelamentos(), 1.5);
          EXPECT_EQ(d.GetTotalDescontos(), 2.25);
          EXPECT_EQ(d.GetTotalAcrescimos(), 0.01);
          EXPECT_EQ(d.GetTotalIsencao(), 4.0);
          EXPECT_EQ(d.GetTotalNaoTributado(), 0.5);
          EXPECT_EQ(d.GetTotalPago(), 7.0);
        },
        IcRoteiro{}
            .Cmd("67002", "000100000123")
            .Cmd("67001", "0042")
            .Cmd("67003", "000007")
            .Cmd("67004", "000099")
            .Cmd("67005", "000003")
            .Cmd("67008", "0002")
            .Cmd("67086", "001")
            .Cmd("67085", "0005")
            .Cmd("67000", "0002")
            .Cmd("67094", "12.345.678/0001-95")
            .Cmd("67095", "123.456.789.110")
            .Cmd("67083", "27122026")
            .Cmd("67081", "28122026231005")
            .Cmd("67009", "000000012345678")
            .Cmd("67010", "000000000100000")
            .Cmd("67011", "000000000000150")
            .Cmd("67012", "000000000000225")
            .Cmd("67013", "000000000000001")
            .Cmd("67038", "I1     0000000000300")
            .Cmd("67039", "I2     0000000000100")
            .Cmd("67040", "N1     0000000000050")
            .Cmd("67041", "N2     0000000000000")
            .Cmd("2E", std::string(28, '0') + "00000000000700")
            .t}},
      // Tables: rates as "T01" / "S05", forms with their linked-receipt flag, receipts with counters.
      {icash,
       {"Tabelas",
        [](TOrviECF& e) {
          auto& d = e.ECF();
          d.CarregaAliquotas();
          ASSERT_EQ(d.Aliquotas().Count(), 3);
          EXPECT_EQ(d.Aliquotas()[0]->Indice, "T01");
          EXPECT_EQ(d.Aliquotas()[0]->Total, 10.0);
          EXPECT_EQ(d.Aliquotas()[1]->Aliquota, 12.0);  // a point reads too
          EXPECT_EQ(d.Aliquotas()[2]->Indice, "S05");
          d.CarregaFormasPagamento();
          ASSERT_EQ(d.FormasPagamento().Count(), 2);
          EXPECT_EQ(d.FormasPagamento()[0]->Total, 123.45);
          EXPECT_TRUE(d.FormasPagamento()[1]->PermiteVinculado);
          d.CarregaComprovantesNaoFiscais();
          ASSERT_EQ(d.ComprovantesNaoFiscais().Count(), 2);
          EXPECT_EQ(d.ComprovantesNaoFiscais()[0]->Contador, 3);
          EXPECT_EQ(d.ComprovantesNaoFiscais()[1]->Indice, "02");
        },
        IcRoteiro{}.Aliquotas().Formas().Comprovantes().t}},
      {icash,
       {"ProgramaAliquotaRecusada", [](TOrviECF& e) { e.ECF().ProgramaAliquota(18, 'T', ""); }, "",
        typeid(EOrviECFErro), "ECF ICash só permite programação de Aliquotas em Estado de Intervenção técnica."}},
      {icash,
       {"ProgramaFormaPagamento",
        [](TOrviECF& e) {
          std::string d = "CHEQUE";
          e.ECF().ProgramaFormaPagamento(d, true, "");
        },
        IcRoteiro{}.Formas().Curto("0A03CHEQUE         1").Formas().t}},
      {icash,
       {"ProgramaComprovante",
        [](TOrviECF& e) {
          std::string d = "TAXA";
          e.ECF().ProgramaComprovanteNaoFiscal(d, "-", "07");
        },
        IcRoteiro{}.Curto("09072TAXA           ").t}},
      {icash, {"AbreCupomSemConsumidor", [](TOrviECF& e) { e.ECF().AbreCupom(); }, IcRoteiro{}.Curto("200").t}},
      {icash, {"CancelaItem", [](TOrviECF& e) { e.ECF().CancelaItemVendido(3); }, IcRoteiro{}.Curto("25003").t}},
      // An item number outside the field's 3 digits would shift the command: refused, nothing sent.
      {icash,
       {"CancelaItemLargoDemais", [](TOrviECF& e) { e.ECF().CancelaItemVendido(1000); }, "",
        typeid(EOrviECFCMDInvalido), "Valor de item não cabe em 3 dígitos: 1000"}},
      {icash,
       {"CancelaItemNegativo", [](TOrviECF& e) { e.ECF().CancelaItemVendido(-1); }, "", typeid(EOrviECFCMDInvalido),
        "Valor negativo em item"}},
      {icash, {"SubtotalSemDesconto", [](TOrviECF& e) { e.ECF().SubtotalizaCupom(0, ""); }, ""}},
      {icash, {"SubtotalAcrescimo", [](TOrviECF& e) { e.ECF().SubtotalizaCupom(1.25, ""); },
               IcRoteiro{}.Curto("2740000000000000125").t}},
      // The non-fiscal receipt: the consumer goes after the opening, like the coupon's.
      {icash,
       {"NaoFiscal",
        [](TOrviECF& e) {
          auto& d = e.ECF();
          d.AbreNaoFiscal("12345678000195", "", "");
          d.RegistraItemNaoFiscal("02", 50, "");
          d.SubtotalizaNaoFiscal(-1, "");
          d.EfetuaPagamentoNaoFiscal("01", 49, "", false);
          d.FechaNaoFiscal("OBS", 0);
        },
        IcRoteiro{}
            .Curto("30")
            .Curto("2C" + std::string(109, ' ') + "12.345.678/0001-95" + std::string(14, ' '))
            .Curto("31" "000000005000" "02")
            .Curto("372" "0000" "000000000100")
            .Curto("3201" "0000000004900")
            .Curto("33" "0OBS" + std::string(45, ' ') + "0" + std::string(48, ' ') + "0" + std::string(48, ' ') + "0" +
                   std::string(48, ' '))
            .Curto("18")
            .t}},
      {icash, {"CancelaNaoFiscalAberto", [](TOrviECF& e) { e.ECF().CancelaNaoFiscal(); },
               IcRoteiro{}.Curto("10", '7').Curto("38", '7').t}},
      {icash, {"CancelaNaoFiscalUltimo", [](TOrviECF& e) { e.ECF().CancelaNaoFiscal(); },
               IcRoteiro{}.Curto("10").Curto("39").t}},
      {icash,
       {"Sangria", [](TOrviECF& e) { e.ECF().Sangria(25, "", "SANGRIA", "DINHEIRO", 0); },
        IcRoteiro{}.Comprovantes().Formas().Curto("410101" "0000000002500").t}},
      // "SUPRIMENTO" is the printer's "FUNDO DE CAIXA".
      {icash,
       {"Suprimento", [](TOrviECF& e) { e.ECF().Suprimento(100, "TROCO", "SUPRIMENTO", "DINHEIRO", 0); },
        IcRoteiro{}.Comprovantes().Formas()
            .Curto("410201" "0000000010000" "0TROCO" + std::string(43, ' ') + "0" + std::string(48, ' ') + "0" +
                   std::string(48, ' ') + "0" + std::string(48, ' '))
            .t}},
      {icash,
       {"SangriaSemComprovante", [](TOrviECF& e) { e.ECF().Sangria(25, "", "RETIRADA", "DINHEIRO", 0); },
        IcRoteiro{}.Comprovantes().t, typeid(EOrviECFErro),
        "Não existe nenhum Comprovante Não Fiscal cadastrado como: \"RETIRADA\""}},
      {icash, {"LeituraX", [](TOrviECF& e) { e.ECF().LeituraX(); }, IcRoteiro{}.Curto("510").t}},
      {icash,
       {"LeituraXSerial",
        [](TOrviECF& e) {
          std::vector<std::string> linhas;
          e.ECF().LeituraXSerial(linhas);
          EXPECT_EQ(linhas, (std::vector<std::string>{"LEITURA X", "GT 1 2"}));
        },
        IcRoteiro{}.Relatorio("650", std::string("LEITURA X\r\nGT 1\0" "2", 17)).t}},
      {icash,
       {"MemoriaFiscalSerial",
        [](TOrviECF& e) {
          std::vector<std::string> linhas;
          e.ECF().LeituraMemoriaFiscalSerial(1, 2, linhas, true);
          EXPECT_EQ(linhas, (std::vector<std::string>{"MF"}));
        },
        IcRoteiro{}.Relatorio("660", "MF").t}},
      {icash,
       {"MemoriaFiscalPorData",
        [](TOrviECF& e) {
          e.ECF().LeituraMemoriaFiscal(platform::sys::EncodeDate(2026, 12, 1), kDia, true);
        },
        IcRoteiro{}.Curto("550112202628122026" "1").t}},
      {icash,
       {"MemoriaFiscalPorReducao", [](TOrviECF& e) { e.ECF().LeituraMemoriaFiscal(3, 12, false); },
        IcRoteiro{}.Curto("5400030012" "0").t}},
      {icash,
       {"RelatorioGerencial",
        [](TOrviECF& e) {
          e.ECF().AbreRelatorioGerencial(1);
          e.ECF().LinhaRelatorioGerencial("LINHA", 0);
        },
        IcRoteiro{}.Curto("5601").Curto("570LINHA" + std::string(43, ' ')).t}},
      {icash,
       {"CupomVinculado",
        [](TOrviECF& e) {
          e.ECF().AbreCupomVinculado("000123", "02", "", 10);
          e.ECF().LinhaCupomVinculado("VIA");
        },
        IcRoteiro{}.Curto("4702010000000001000000123").Curto("420VIA" + std::string(45, ' ')).t}},
      {icash,
       {"FechaVinculado", [](TOrviECF& e) { e.ECF().FechaRelatorio(); },
        IcRoteiro{}.Curto("10", 'F').Curto("43", 'F').t}},
      // The operator is sent only when the printer's differs.
      {icash,
       {"OperadorIgual", [](TOrviECF& e) { e.ECF().IdentificaOperador("joao"); },
        IcRoteiro{}.Cmd("67090", "JOAO      ").t}},
      {icash,
       {"OperadorNovo", [](TOrviECF& e) { e.ECF().IdentificaOperador("MARIA"); },
        IcRoteiro{}.Cmd("67090", "JOAO      ").Curto("70MARIA").t}},
      {icash,
       {"HorarioVeraoJaAtivo", [](TOrviECF& e) { e.ECF().MudaHorarioVerao(true); },
        IcRoteiro{}.Cmd("67082", "001").t}},
      {icash,
       {"HorarioVeraoEntra", [](TOrviECF& e) { e.ECF().MudaHorarioVerao(true); },
        IcRoteiro{}.Cmd("67082", "000").Curto("71").t}},
  };
  // Every ST2 text, each with one ST1 text; the last rows are ST1 values with no ST2 left.
  struct CasoErro {
    const char* nome;
    char st2, st1;
    const char *erro, *status;
  };
  for (const CasoErro& c : std::vector<CasoErro>{
           {"ErroST2_23", '#', '1', "Tamanho do Comando Inválido", "Cupom Fiscal Aberto (Cabeçalho Impresso)"},
           {"ErroST2_25", '%', '2', "O Comando deve ser executado após zerar toda a memória",
            "Cupom Fiscal em Posição de Efetuar Venda"},
           {"ErroST2_26", '&', '3', "Não é após Redução Z", "Cupom Fiscal Totalizando Venda"},
           {"ErroST2_27", '\'', '4', "Erro de Cupom Aberto", "Cupom Fiscal Finalizando a Totalização (Formas de Pagamento)"},
           {"ErroST2_28", '(', '5', "Dados Numéricos Inválidos", "Cupom Fiscal com Totalização Finalizada"},
           {"ErroST2_29", ')', '6', "Data e Hora Inválida", "Cupom Não Fiscal Aberto"},
           {"ErroST2_2A", '*', '7', "Comando já executado ou proibido", "Cupom Não Fiscal em Posição de Efetuar Venda"},
           {"ErroST2_2B", '+', '8', "Erro de Texto Inválido", "Cupom Não Fiscal Totalizando Venda"},
           {"ErroST2_2C", ',', '9', "Erro de Sequencia de Operação", "Cupom Não Fiscal Finalizando a Totalização"},
           {"ErroST2_2D", '-', 'A', "Erro de Parametro Inválido", "Cupom Não Fiscal com Totalização Finalizada"},
           {"ErroST2_2F", '/', 'B', "Necessário Programação Prévia", "Emitindo Relatório Gerencial"},
           {"ErroST2_40", 0x40, 'C', "Jumper de Intervenção na Posição Errada", "Em Intervenção Técnica"},
           {"ErroST2_43", 'C', 'D', "Redução Z do Dia já Realizada", "Dia já Encerrado"},
           {"ErroST2_44", 'D', 'E', "Efetuar Redução Z", "Obrigatório Fechar Dia"},
           {"ErroST2_4F", 'O', 'F', "Erro não Definido!", "Comprovante de Crédito/Débito Aberto"},
           {"ErroST2_2E", '.', 'G', "Erro retornado pelo ECF ICash: 46", "Comprovante de Estorno Crédito/Débito Aberto"},
           {"ErroST2_30", '0', 'H', "Erro retornado pelo ECF ICash: 48", "Fora de Período de Vendas"},
           {"ErroST2_24", '$', '\0', "Comando Inválido", ""}})
    linhas.push_back({icash,
                      {c.nome, [](TOrviECF& e) { e.ECF().AbreGaveta(); },
                       IcRoteiro{}.Curto("45", c.st1, c.st2).t, typeid(EOrviECFSemResposta),
                       prefixo + c.erro + "\r\nStatus: " + c.status}});
  struct CasoEstado {
    const char* nome;
    char st1;
    E estado;
  };
  for (const CasoEstado& c : std::vector<CasoEstado>{{"Estado1", '1', E::estVenda},
                                                     {"Estado4", '4', E::estPagamento},
                                                     {"Estado7", '7', E::estNaoFiscal},
                                                     {"EstadoA", 'A', E::estNaoFiscal},
                                                     {"EstadoB", 'B', E::estRelatorio},
                                                     {"EstadoF", 'F', E::estRelatorio},
                                                     {"EstadoD", 'D', E::estBloqueada},
                                                     {"EstadoE", 'E', E::estRequerZ},
                                                     {"EstadoH", 'H', E::estLivre},
                                                     {"EstadoC", 'C', E::estDesconhecido},
                                                     {"EstadoZ", 'Z', E::estDesconhecido}})
    linhas.push_back({icash, {c.nome, estado(c.estado), IcRoteiro{}.Curto("10", c.st1).t}});
  return linhas;
}

// DataRegis: FE, sequence 1-250, letter, LEN, parameters and the sum of letter to the end;
// answers EOT, ACK (the driver asks the result with "R", two numbers on) or 08 with blocks
// (FE, sequence, letter, LEN, data, sum, SUB CR on the last), each acknowledged with EOT.
struct DrRoteiro {
  int seq = 0;
  std::string t{};
  DrRoteiro& Add(const std::string& dir, const std::string& bytes) {
    const std::size_t inicio = t.empty() ? std::string::npos : t.rfind('\n', t.size() - 2);
    const std::string ultima = t.substr(inicio == std::string::npos ? 0 : inicio + 1);
    if (ultima.starts_with(dir + " "))
      t.insert(t.size() - 1, " " + dev::BytesToNotation(bytes));
    else
      t += dir + " " + dev::BytesToNotation(bytes) + "\n";
    return *this;
  }
  static std::string Corpo(char letra, const std::string& dados) {
    std::string c = std::string(1, letra) + static_cast<char>(dados.size()) + dados;
    unsigned s = 0;
    for (char x : c) s += static_cast<unsigned char>(x);
    return c + static_cast<char>(s & 0xFF);
  }
  static std::string Quadro(int seq, const std::string& cmd) {
    return std::string("\xFE") + static_cast<char>(seq) + Corpo(cmd[0], cmd.substr(1));
  }
  static std::string Bloco(int seq, char letra, const std::string& dados, bool ultimo = true) {
    return std::string("\xFE") + static_cast<char>(seq) + Corpo(letra, dados) + (ultimo ? "\x1A\r" : "\r");
  }
  DrRoteiro& Tx(const std::string& cmd) {
    seq = seq >= 250 ? 1 : seq + 1;
    return Add("TX", Quadro(seq, cmd));
  }
  DrRoteiro& Dados(const std::string& cmd, const std::string& dados) {
    return Tx(cmd).Add("RX", "\x08\r" + Bloco(seq, cmd[0], dados)).Add("TX", "\x04");
  }
  // The command taken (ACK) and its result asked for: the status data, letter at 6.
  DrRoteiro& Ack(const std::string& cmd, const std::string& status = "LSNNNK") {
    Tx(cmd).Add("RX", "\x06\r");
    seq += 2;
    return Add("TX", Quadro(seq, "R")).Add("RX", Bloco(seq, 'R', status)).Add("TX", "\x04");
  }
  DrRoteiro& Status(const std::string& status = "LSNNNK") { return Dados("R", status); }
  // The end-of-printing poll: a status request straight to the port.
  DrRoteiro& FimImpressao(const std::string& status = "LSNNNK") { return Dados("R", status); }
};

// Firmware 01.06 (family 05/06); the state file given by the host, absent at first.
DrRoteiro DrAtivacao(const std::string& estado = "LSNNNK") {
  DrRoteiro r;
  r.Dados("PS", "01.06").Status(estado).Status(estado);
  return r;
}

// Firmware 04's "PA": version 1-5, ECF 7-9, serial 14-19, CNPJ 141-160, IE 161-180.
std::string Dr04Identificacao() {
  std::string r(180, ' ');
  r.replace(0, 5, "01.04");
  r.replace(6, 3, "001");
  r.replace(13, 6, "DR0012");
  r.replace(140, 20, "12345678000195      ");
  r.replace(160, 20, "ISENTO              ");
  return r;
}

// Firmware 04's "gSN": operator 8-13, CRZ 88-93, first COO 94-99, GT 118-133, gross sale
// 150-163, cancellations 164-177, surcharges 178-191, discounts 192-205.
std::string Dr04Totais() {
  std::string r(205, ' ');
  r.replace(7, 6, "000042");
  r.replace(87, 6, "000034");
  r.replace(93, 6, "000100");
  r.replace(117, 16, "0000000001234567");
  r.replace(149, 14, "00000000100000");
  r.replace(163, 14, "00000000000300");
  r.replace(177, 14, "00000000000500");
  r.replace(191, 14, "00000000000700");
  return r;
}

std::string DrArquivo() { return Temporario() + "dataregis.ini"; }

// The "l" answer: ECF 15-17, serial 32-38, version 39-43, CNPJ 195-214, IE 215-234.
std::string DrIdentificacao() {
  std::string r(234, ' ');
  r.replace(14, 3, "001");
  r.replace(31, 7, "DR00123");
  r.replace(38, 5, "01.06");
  r.replace(194, 20, "12345678000195      ");
  r.replace(214, 20, "ISENTO              ");
  return r;
}

// The recorder joins the last EOT of the activation with the case's first frame, so the
// activation's text ends before that EOT and every case starts with it.
std::string DrTextoAtivacao() {
  const std::string t = DrAtivacao().t;
  return t.substr(0, t.rfind("TX 04\n"));
}

std::vector<Linha> LinhasDataRegis() {
  using E = TOrviECFEstado;
  const Protocolo dr{"DataRegis", ProtocoloDataRegis, DrTextoAtivacao(), TOrviECFModelo::ecfDataRegis,
                     [](TOrviECF& e) {
                       std::filesystem::remove(DrArquivo());
                       dynamic_cast<TOrviECFDataRegis&>(e.ECF()).SetNomeArqINI(DrArquivo());
                     }};
  auto DR = [](TOrviECF& e) -> TOrviECFDataRegis& { return dynamic_cast<TOrviECFDataRegis&>(e.ECF()); };
  const std::string prefixo = "Erro retornado pela Impressora: DataRegis\n\n";
  auto gaveta = [](TOrviECF& e) { e.ECF().AbreGaveta(); };
  auto rot = [] { return DrAtivacao(); };
  auto depois = [](DrRoteiro r) { return r.t.substr(DrTextoAtivacao().size()); };
  // The result letters and their texts; "q" is none of them.
  const std::vector<std::pair<char, std::string>> letras = {
      {'A', "Memoria Fiscal Trocada"},
      {'B', "Buffer de impressão Cheia"},
      {'C', "Comando Não Executado"},
      {'D', "Desconto Acima do Permitido"},
      {'E', "EPROM Fiscal Desconectada"},
      {'F', "ERRO FISCAL"},
      {'G', "Sem CNPJ;IE/CCM"},
      {'H', "Quantidade ou´Número de Relatórios Gerenciais Inválido"},
      {'I', "COMANDO INVÁLIDO"},
      {'J', "Venda Sujeita ao ICMS sem Inscrição Estadual programada"},
      {'M', "Memória Fiscal sem Logotipo"},
      {'N', "ESTADO INVÁLIDO"},
      {'P', "FIM DE PAPEL"},
      {'R', "Redução Z Obrigatória"},
      {'S', "Venda Sujeita ao ISSQN sem Inscrição Municipal Programada"},
      {'T', "Indice do Tributo Inválido"},
      {'U', "Unidade de Medida Inválida"},
      {'V', "Valor Total do Item Acima do Permitido"},
      {'W', "Falta Senha para Permitir Gravação da Senha do Primeiro Usuário"},
      {'X', "Leitura X Obrigatória para abertura do Caixa"},
      {'Y', "Tentativa de Redução Z com Data/Hora anterior a última redução Gravada"},
      {'Z', "Redução Z Realizada"},
      {'a', "Sem Número de Fabricação"},
      {'b', "Item de Cancelamento não encontrado"},
      {'c', "Cancelamento Acima do Limite"},
      {'d', "Data Inválida"},
      {'e', "Versão Incorreta do Software Básico"},
      {'f', "Sem Cliche"},
      {'g', "Quantidade ou Número de Comprovante Inválido"},
      {'h', "Esgotado Número de Vias para o Vinculado"},
      {'i', "DADOS DO COMANDO INVÁLIDO"},
      {'n', "Número de Finalizadora Inválido"},
      {'p', "Falha na Impressora"},
      {'s', "Desconto em Subtotal com Venda Sujeita ao ICMS/ISSQN não Permitido"},
      {'t', "Palavra TOTAL e/ou suas variantes encontrada"},
      {'v', "Cancelamento do Cupom Totalizado em Zero"},
      {'y', "Tentativa de Ajusta Relógio com Data/Hora anterior a última redução Gravada"},
      {'z', "Esgotamento da Capacidade de Gravação de dados na MF"},
      {'q', "Erro Código (q)"},
      {'~', "Erro Código (~)"}};
  // Firmware 03 at activation.
  auto ativ03 = [] {
    DrRoteiro r;
    r.Dados("PS", "01.03").Status().Status();
    return r;
  };
  const std::string texto03 = [&] {
    const std::string t = ativ03().t;
    return t.substr(0, t.rfind("TX 04\n"));
  }();
  auto ativ04 = [] {
    DrRoteiro r;
    r.Dados("PS", "01.04").Status().Status();
    return r;
  };
  const std::string texto04 = [&] {
    const std::string t = ativ04().t;
    return t.substr(0, t.rfind("TX 04\n"));
  }();
  return {
      {dr,
       {"Ativacao",
        [DR](TOrviECF& e) {
          EXPECT_TRUE(DR(e).Versao0506());
          EXPECT_EQ(e.ECF().ModeloStr(), "DataRegis");
          EXPECT_EQ(e.ECF().Colunas(), 40);
          EXPECT_EQ(e.Device().HandShake(), dev::THandShake::hsDTR_DSR);
        },
        depois(rot())}},
      // ACK: the result comes with a status request two numbers on.
      {dr, {"ACKPedeStatus", gaveta, depois(rot().Ack("N"))}},
      {dr, {"EOT", gaveta, depois(rot().Tx("N").Add("RX", "\x04\r"))}},
      {dr,
       {"ErroDaLetra", gaveta, depois(rot().Ack("N", "LSNNNI")), typeid(EOrviECFSemResposta),
        prefixo + "COMANDO INVÁLIDO"}},
      {dr,
       {"LetraDesconhecida", gaveta, depois(rot().Ack("N", "LSNNNq")), typeid(EOrviECFSemResposta),
        prefixo + "Erro Código (q)"}},
      {dr, {"FimDePapel", gaveta, depois(rot().Ack("N", "LSNNNP")), typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      {dr,
       {"StatusCurto", gaveta, depois(rot().Ack("N", "LSN")), typeid(EOrviECFSemResposta),
        prefixo + "Não foi possivel detectar o Erro"}},
      {dr,
       {"LetraEcoadaErrada", [](TOrviECF& e) { e.ECF().GetNumCupom(); },
        [&] {
          DrRoteiro r = rot();
          r.Tx("d").Add("RX", "\x08\r" + DrRoteiro::Bloco(r.seq, 'x', "28/12/26 23:10000123")).Add("TX", "\x04");
          return depois(r);
        }(),
        typeid(EOrviECFSemResposta), prefixo + "Resposta do ECF inválida"}},
      // A garbled answer (sum or sequence) is asked again within the time-out.
      {dr,
       {"SomaErradaPerguntaDeNovo", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumCupom(), "000123"); },
        [&] {
          DrRoteiro r = rot();
          std::string ruim = DrRoteiro::Bloco(r.seq + 1, 'd', "28/12/26 23:10000123");
          ruim[ruim.size() - 3] = static_cast<char>(ruim[ruim.size() - 3] + 1);
          r.Tx("d").Add("RX", "\x08\r" + ruim).Add("TX", "\x04");
          r.Dados("d", "28/12/26 23:10000123");
          return depois(r);
        }()}},
      {dr,
       {"SequenciaErradaPerguntaDeNovo", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumCupom(), "000123"); },
        [&] {
          DrRoteiro r = rot();
          r.Tx("d").Add("RX", "\x08\r" + DrRoteiro::Bloco(r.seq + 7, 'd', "28/12/26 23:10000123")).Add("TX", "\x04");
          r.Dados("d", "28/12/26 23:10000123");
          return depois(r);
        }()}},
      {dr,
       {"SempreErrada", [](TOrviECF& e) { e.ECF().GetNumCupom(); },
        [&] {
          DrRoteiro r = rot();
          for (int i = 0; i < 3; ++i)
            r.Tx("d").Add("RX", "\x08\r" + DrRoteiro::Bloco(r.seq + 7, 'd', "28/12/26 23:10000123")).Add("TX", "\x04");
          return depois(r);
        }(),
        typeid(EOrviECFSemResposta), prefixo + "Resposta do ECF inválida"}},
      // Blocks: EOT after each, the data of all of them joined.
      {dr,
       {"DoisBlocos", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumCupom(), "000123"); },
        [&] {
          DrRoteiro r = rot();
          r.Tx("d")
              .Add("RX", "\x08\r" + DrRoteiro::Bloco(r.seq, 'd', "28/12/26 23:", false))
              .Add("TX", "\x04")
              .Add("RX", DrRoteiro::Bloco(r.seq, 'd', "10000123"))
              .Add("TX", "\x04");
          return depois(r);
        }()}},
      {dr,
       {"Identificacao",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetCNPJ(), "12345678000195      ");
          EXPECT_EQ(e.ECF().GetIE(), "ISENTO              ");  // after the CNPJ, not overlapping it
          EXPECT_EQ(e.ECF().GetNumSerie(), "DR00123");
        },
        depois(rot().Dados("l", DrIdentificacao()).Dados("l", DrIdentificacao()).Dados("l", DrIdentificacao()))}},
      {dr,
       {"Estados",
        [](TOrviECF& e) {
          for (E esperado : {E::estVenda, E::estPagamento, E::estRequerZ, E::estBloqueada, E::estRequerX,
                             E::estNaoFiscal, E::estRelatorio, E::estLivre, E::estDesconhecido})
            EXPECT_EQ(e.ECF().GetEstado(), esperado);
        },
        depois(rot()
                   .Status("VSNNNK")
                   .Status("FSNNNK")
                   .Status("OSNNNK")
                   .Status("XSNNNK")
                   .Status("ASNNNK")
                   .Status("ISNNNK")
                   .Status("RSNNNK")
                   .Status("LSNNNK")
                   .Status("?SNNNK"))}},
      // Bank "1" is row 001 of the built-in layouts.
      {dr,
       {"Cheque",
        [](TOrviECF& e) {
          e.ECF().ImprimeCheque("1", 150.75, "FULANO", "SAO PAULO", platform::sys::EncodeDate(2026, 12, 28), "");
        },
        depois(rot()
                   .Ack("UA02750412070010001325" "00000000015075" "FULANO" + std::string(44, ' ') + "SAO PAULO" +
                        std::string(11, ' ') + "281226")
                   .FimImpressao())}},
      // The open coupon survives a restart through the state file.
      {dr,
       {"CupomSobreviveAoReinicio",
        [DR](TOrviECF& e) {
          e.ECF().VendeItem("12", "ARROZ", "01", 2, 1.5, 0, "UN", "%", "D", 0);
          e.Desativar();
          e.Ativar();
          ASSERT_EQ(DR(e).ItensCupom().size(), 1u);
          EXPECT_EQ(DR(e).TotalAcumulado(), 3.0);
          e.ECF().CancelaItemVendido(1);
        },
        [&] {
          DrRoteiro r = rot();
          r.Dados("m", "01UN02KG");
          const std::string item = "000012 001 ARROZ" + std::string(20, ' ') + "01" "002000" "000000150" "0000" "01";
          r.Ack("A" + item).FimImpressao().Dados("l", DrIdentificacao()).Dados("l", DrIdentificacao());
          r.Dados("PS", "01.06").Status("VSNNNK").Dados("l", DrIdentificacao()).Dados("l", DrIdentificacao());
          // The component, finding a coupon in sale, reads its subtotal.
          r.Dados("C", "S00000000000300").Status("VSNNNK").Dados("C", "S00000000000300");
          r.Ack("b" + item).Dados("C", "S00000000000000");
          return depois(r);
        }()}},
      // The golden coupon through the component: tables and units loaded on first use, the
      // first item waits for the printing, a value discount as a percentage, a price of
      // three decimals, the subtotal discount carried to the payment.
      {dr,
       {"Cupom",
        [](TOrviECF& e) {
          e.AbreCupom();
          e.VendeItem("12", "ARROZ", "18", 2, 1.5);
          e.VendeItem("13", "FEIJAO", "F", 2, 1.5, 0.30, "KG", "$", "D");
          e.VendeItem("14", "OLEO", "18", 1, 1.255);
          e.SubtotalizaCupom(-1.5);
          e.EfetuaPagamento("00", 10);
          e.FechaCupom();
        },
        [&] {
          DrRoteiro r = rot();
          r.Status().Dados("l", DrIdentificacao()).Dados("l", DrIdentificacao());
          r.Dados("p", "T180000000000001000" "F000000000000000500" + std::string(14, '0'));
          r.Dados("m", "01UN02KG");
          auto texto = [](const std::string& t) { return t + std::string(36 - t.size(), ' '); };
          r.Ack("A" + texto("000012 001 ARROZ") + "00" "002000" "000000150" "0000" "01").FimImpressao();
          r.Ack("A" + texto("000013 002 FEIJAO") + "01" "002000" "000000150" "1000" "02");
          r.Ack("a" + texto("000014 003 OLEO") + "00" "001000" "000001255" "0000" "A" "01");
          r.Dados("L", "DINHEIRO      T00000000000000");
          r.Ack("c00" "00000000001000" "00000000000150" "D").FimImpressao();
          return depois(r);
        }()}},
      {dr,
       {"ItemForaDaLista", [](TOrviECF& e) { e.ECF().CancelaItemVendido(0); }, depois(rot()), typeid(EOrviECFErro),
        "Item (000) não encontrado"}},
      {dr,
       {"NaoFiscalForaDaFaixa", [](TOrviECF& e) { e.ECF().RegistraItemNaoFiscal("89", 1, ""); }, depois(rot()),
        typeid(EOrviECFErro), "CodCnf fora da faixa permitida de 90 a 99"}},
      {dr,
       {"NaoFiscal", [](TOrviECF& e) { e.ECF().RegistraItemNaoFiscal("90", 12.5, ""); },
        depois(rot().Ack("A" + std::string(36, '_') + "90" "001000" "000001250" "000000").FimImpressao())}},
      // An amount beyond the item's nine digits is refused, never sent cut to a tenth of itself.
      {dr,
       {"NaoFiscalValorGrande", [](TOrviECF& e) { e.ECF().RegistraItemNaoFiscal("90", 10000000, ""); }, depois(rot()),
        typeid(EOrviECFCMDInvalido), "Valor de valor não cabe em 9 dígitos: 1000000000"}},
      // A coupon in sale whose subtotal is 0 is paid and not cancelled.
      {dr,
       {"CancelaCupomZerado", [](TOrviECF& e) { e.ECF().CancelaCupom(0); },
        depois(rot()
                   .Status("VSNNNK")
                   .Dados("C", "S00000000000000")
                   .Dados("l", DrIdentificacao())
                   .Dados("l", DrIdentificacao())
                   .Ack("D00" "00000000000000")
                   .FimImpressao())}},
      // Every result letter the driver knows, with its text, and an unknown one by its character.
      {dr,
       {"TodasAsLetras",
        [gaveta, prefixo, letras](TOrviECF& e) {
          for (const auto& [letra, texto] : letras) {
            try {
              gaveta(e);
              ADD_FAILURE() << letra;
            } catch (const EOrviECFSemPapel& x) {
              EXPECT_EQ(letra, 'P');
              EXPECT_EQ(std::string(x.what()), texto);
            } catch (const EOrviECFSemResposta& x) {
              EXPECT_EQ(std::string(x.what()), prefixo + texto) << letra;
            }
          }
        },
        [&] {
          DrRoteiro r = rot();
          for (const auto& [letra, texto] : letras) r.Ack("N", std::string("LSNNN") + letra);
          return depois(r);
        }()}},
      // The status letters the driver reads: low paper at 2, the drawer at 4.
      {dr,
       {"SinaisDoStatus",
        [](TOrviECF& e) {
          EXPECT_FALSE(e.ECF().GetGavetaAberta());
          EXPECT_TRUE(e.ECF().GetGavetaAberta());
          EXPECT_FALSE(e.ECF().GetPoucoPapel());
          EXPECT_TRUE(e.ECF().GetPoucoPapel());
          EXPECT_FALSE(e.ECF().GetGavetaAberta());
        },
        depois(rot().Status("LSNNNK").Status("LSNSNK").Status("LSNNNK").Status("LNNNNK").Status("LS"))}},
      // A short answer leaves the fields it lacks empty.
      {dr,
       {"RespostaCurta",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetNumCupom(), "");
          EXPECT_EQ(e.ECF().GetGrandeTotal(), 0);
          EXPECT_EQ(e.ECF().GetNumCRO(), "0");
        },
        depois(rot().Dados("d", "28/12/26").Dados("d", "28/12/26 23:10").Dados("o", "0"))}},
      {dr,
       {"Leitores",
        [](TOrviECF& e) {
          EXPECT_NEAR(e.ECF().GetDataHora(), kDia, 1e-6);
          EXPECT_TRUE(e.ECF().GetHorarioVerao());
          EXPECT_EQ(e.ECF().GetNumCupom(), "000123");
          EXPECT_DOUBLE_EQ(e.ECF().GetGrandeTotal(), 12345.67);
          EXPECT_EQ(e.ECF().GetNumCRO(), "012");
          EXPECT_EQ(e.ECF().GetNumCRZ(), "0034");
          EXPECT_EQ(e.ECF().GetNumCCF(), "000056");
          EXPECT_EQ(e.ECF().GetNumCOOInicial(), "000100");
          EXPECT_DOUBLE_EQ(e.ECF().GetVendaBruta(), 1000.00);
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalCancelamentos(), 3.00);
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalAcrescimos(), 5.00);
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalDescontos(), 7.00);
          EXPECT_EQ(e.ECF().GetNumECF(), "001");
          EXPECT_EQ(dynamic_cast<TOrviECFDataRegis&>(e.ECF()).GetOperador(), 42);
          EXPECT_DOUBLE_EQ(e.ECF().GetSubtotal(), -2.5);
        },
        [&] {
          DrRoteiro r = rot();
          const std::string d = "28/12/26V23:10000123" "0000000001234567";
          r.Dados("d", d).Dados("d", d).Dados("d", d).Dados("d", d);
          const std::string o = "012" "0034" "000056" + std::string(24, ' ') + "000100";
          r.Dados("o", o).Dados("o", o).Dados("o", o).Dados("o", o);
          const std::string v = std::string(32, ' ') + "0000000000100000" "00000000000100" "00000000000200" +
                                "00000000000300" "00000000000200" "00000000000300" "00000000000400";
          r.Dados("V", v).Dados("V", v).Dados("V", v).Dados("V", v);
          std::string l = DrIdentificacao();
          l.replace(21, 10, "0000000042");
          r.Dados("l", l).Dados("l", l).Dados("C", "T00000000000250");
          return depois(r);
        }()}},
      // The sums of "V" on broken answers: a place cut short or holding a letter counts 0,
      // the other place still counts; an answer without either reads 0.
      {dr,
       {"SomasQuebradas",
        [](TOrviECF& e) {
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalCancelamentos(), 1.00);
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalCancelamentos(), 2.00);
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalDescontos(), 0);
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalAcrescimos(), 2.00);
        },
        [&] {
          DrRoteiro r = rot();
          const std::string inicio = std::string(32, ' ') + "0000000000100000";
          const std::string v = inicio + "00000000000100" "00000000000200" "00000000000300" "00000000000200";
          r.Dados("V", v.substr(0, 100));
          r.Dados("V", inicio + "0000000000X100" + v.substr(62));
          r.Dados("V", "");
          r.Dados("V", v + "0000000000030" "-");
          return depois(r);
        }()}},
      // Refusals made by the driver itself, before any byte.
      {dr,
       {"SemRecursoCancelaNaoFiscal", [](TOrviECF& e) { e.ECF().CancelaNaoFiscal(); }, depois(rot()),
        typeid(EOrviECFErro), "Impressora Dataregis não possui esse recurso"}},
      {dr,
       {"SemRecursoCancelaCheque", [](TOrviECF& e) { e.ECF().CancelaImpressaoCheque(); }, depois(rot()),
        typeid(EOrviECFErro),
        "Impressora DataRegis não possui comando para cancelar a impressão de cheques. \r\nPor favor desligue e ligue "
        "a impressora ou insira um documento."}},
      {dr,
       {"SemRecursoMFSerialPorReducao",
        [](TOrviECF& e) {
          std::vector<std::string> l;
          e.ECF().LeituraMemoriaFiscalSerial(1, 2, l, false);
        },
        depois(rot()), typeid(EOrviECFErro), "Impressora fiscal não possui este recurso"}},
      {dr,
       {"QuantidadeGrande", [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "01", 1000, 1, 0, "UN", "%", "D", 0); },
        depois(rot()), typeid(EOrviECFCMDInvalido), "Quantidade deve ser inferior a 9999."}},
      {dr,
       {"BancoSemModelo",
        [](TOrviECF& e) { e.ECF().ImprimeCheque("777", 1, "A", "B", platform::sys::EncodeDate(2026, 12, 28), ""); },
        depois(rot()), typeid(EOrviECFErro), "Modelo de cheque do Banco: 777 não encontrado"}},
      {dr,
       {"Operador",
        [DR](TOrviECF& e) {
          DR(e).SetOperador(42);
          e.ECF().IdentificaOperador("OP 7");
        },
        depois(rot().Tx("O0000000042").Add("RX", "\x04\r").Tx("O0000000007").Add("RX", "\x04\r"))}},
      {dr,
       {"LeituraX", [](TOrviECF& e) { e.ECF().LeituraX(); },
        depois(rot().Ack("G").FimImpressao().Dados("l", DrIdentificacao()).Dados("l", DrIdentificacao()))}},
      {dr,
       {"ReducaoZ", [](TOrviECF& e) { e.ECF().ReducaoZ(kDia); },
        depois(rot().Ack("H").FimImpressao().Dados("l", DrIdentificacao()).Dados("l", DrIdentificacao()))}},
      {dr,
       {"LeiturasSeriais",
        [](TOrviECF& e) {
          std::vector<std::string> l;
          e.ECF().LeituraXSerial(l);
          EXPECT_EQ(l, (std::vector<std::string>{"LEITURA X", "GT 1"}));
          e.ECF().LeituraMemoriaFiscalSerial(kDia - 1, kDia, l, false);
          EXPECT_EQ(l, (std::vector<std::string>{"MF", std::string("A\0B", 3)}));
        },
        depois(rot().Dados("GSN", "LEITURA X\nGT 1").Dados("IS271226281226", std::string("MF\nA\0B", 6)))}},
      {dr,
       {"LeiturasDaMemoria",
        [](TOrviECF& e) {
          e.ECF().LeituraMemoriaFiscal(kDia - 1, kDia, false);
          e.ECF().LeituraMemoriaFiscal(1, 2, false);
        },
        depois(rot().Ack("IN271226281226").FimImpressao().Ack("iN00010002"))}},
      {dr,
       {"Relatorio",
        [](TOrviECF& e) {
          e.ECF().AbreRelatorioGerencial(1);
          e.ECF().LinhaRelatorioGerencial("LINHA", 0);
          e.ECF().FechaRelatorio();
        },
        depois(rot()
                   .Ack("j00" + std::string(40, ' '))
                   .FimImpressao()
                   .Tx("j00LINHA" + std::string(35, ' '))
                   .Add("RX", "\x04\r")
                   .Status("RSNNNK")
                   .Ack("k")
                   .FimImpressao())}},
      // A closing the printer refuses as "k" (the printing awaited all the same) goes again as "K".
      {dr,
       {"FechaRelatorioOutraLetra", [](TOrviECF& e) { e.ECF().FechaRelatorio(); },
        depois(rot().Status("RSNNNK").Ack("k", "RSNNNC").FimImpressao().Ack("K").FimImpressao())}},
      {dr,
       {"Vinculado",
        [](TOrviECF& e) {
          e.ECF().AbreCupomVinculado("", "00", "", 10);
          e.ECF().LinhaCupomVinculado("TEF");
        },
        depois(rot()
                   .Dados("L", "DINHEIRO      T00000000000000")
                   .Ack("J00" + std::string(40, ' '))
                   .FimImpressao()
                   .Tx("J00TEF" + std::string(37, ' '))
                   .Add("RX", "\x04\r"))}},
      {dr,
       {"VinculadoSemForma", [](TOrviECF& e) { e.ECF().AbreCupomVinculado("", "05", "", 10); },
        depois(rot().Dados("L", "DINHEIRO      T00000000000000")), typeid(EOrviECFErro),
        "Forma de Pagamento: 05 não foi cadastrada."}},
      {dr,
       {"Tabelas",
        [](TOrviECF& e) {
          ASSERT_EQ(e.ECF().ComprovantesNaoFiscais().Count(), 3);
          EXPECT_EQ(e.ECF().ComprovantesNaoFiscais()[2]->Indice, "90");
          EXPECT_DOUBLE_EQ(e.ECF().ComprovantesNaoFiscais()[2]->Total, 1.5);
          e.ECF().ProgramaAliquota(18, 'T', "");
          std::string fpg = "CARTAO";
          e.ECF().ProgramaFormaPagamento(fpg, true, "");
          std::string cnf = "SANGRIA";
          e.ECF().ProgramaComprovanteNaoFiscal(cnf, "", "");
          std::string um = "KG";
          e.ECF().ProgramaUnidadeMedida(um);
        },
        [&] {
          DrRoteiro r = rot();
          const std::string q = "RECEBIMENTO         0000" "PAGAMENTO           0000";
          const std::string w = "SUPRIMENTO  00000000000150    ";
          r.Dados("q", q).Dados("W", w);
          r.Tx("Z01T1800").Add("RX", "\x04\r").Dados("p", "T180000000000001000" + std::string(14, '0'));
          r.Dados("L", "DINHEIRO      T00000000000000");
          r.Tx("t01TCARTAO        01").Add("RX", "\x04\r");
          r.Tx("e01SANGRIA             01").Add("RX", "\x04\r").Dados("q", q).Dados("W", w);
          r.Dados("m", "01UN").Tx("s01KG").Add("RX", "\x04\r").Dados("m", "01UN02KG");
          return depois(r);
        }()}},
      // The footer message: six lines of 40, each marked S (printed) or N.
      {dr,
       {"MensagemDoRodape", [](TOrviECF& e) { e.ECF().SubtotalizaCupom(0, "OBRIGADO"); },
        [&] {
          DrRoteiro r = rot();
          std::string t = "SSOBRIGADO" + std::string(32, ' ');
          for (int i = 0; i < 5; ++i) t += "N" + std::string(40, ' ');
          r.Tx(t).Add("RX", "\x04\r").Dados("l", DrIdentificacao()).Dados("l", DrIdentificacao());
          return depois(r);
        }()}},
      {dr,
       {"NaoFiscalCompleto", [](TOrviECF& e) { e.ECF().NaoFiscalCompleto("91", 10, "00", "", 0); },
        depois(rot()
                   .Ack("A" + std::string(36, '_') + "91" "001000" "000001000" "000000")
                   .FimImpressao()
                   .Ack("D00" "00000000001000")
                   .FimImpressao())}},
      // A coupon in sale with a subtotal is paid and then cancelled.
      {dr,
       {"CancelaCupom", [](TOrviECF& e) { e.ECF().CancelaCupom(0); },
        depois(rot()
                   .Status("VSNNNK")
                   .Dados("C", "S00000000000350")
                   .Dados("l", DrIdentificacao())
                   .Dados("l", DrIdentificacao())
                   .Ack("D00" "00000000000350")
                   .FimImpressao()
                   .Ack("F")
                   .FimImpressao())}},
      // Summer time: out of it at 23:10 it may enter; in it, after 23:00, it may leave.
      {dr,
       {"HorarioVerao",
        [](TOrviECF& e) {
          e.ECF().MudaHorarioVerao(true);
          e.ECF().MudaHorarioVerao();
        },
        [&] {
          DrRoteiro r = rot();
          r.Dados("d", "28/12/26 23:10000123").Dados("d", "28/12/26 23:10000123").Dados("d", "28/12/26 23:10000123");
          r.Ack("TA").FimImpressao();
          r.Dados("d", "28/12/26V23:10000123").Dados("d", "28/12/26V23:10000123").Ack("TD").FimImpressao();
          return depois(r);
        }()}},
      // Firmware 03: the identification is "PS", the readings "GNS" and "HN", the COO at 16.
      {dr,
       {"Versao03",
        [DR](TOrviECF& e) {
          EXPECT_TRUE(DR(e).Versao03());
          EXPECT_EQ(e.ECF().GetNumCupom(), "000123");
          e.ECF().LeituraX();
          e.ECF().ReducaoZ(kDia);
        },
        [&] {
          DrRoteiro r = ativ03();
          r.Dados("d", "28/12/26 23:10 000123");
          const std::string ps = "01.03 001    DR0012";
          r.Ack("GNS").FimImpressao().Dados("PS", ps).Dados("PS", ps).Ack("HN").FimImpressao();
          return r.t.substr(texto03.size());
        }(),
        typeid(void), "", texto03}},
      // Firmware 04: identification "PA", the day's totals in "gSN", the counters in "o",
      // a six-digit operator; its readers' places differ from those of 05/06.
      {dr,
       {"Versao04Leitores",
        [DR](TOrviECF& e) {
          EXPECT_TRUE(DR(e).Versao04());
          EXPECT_EQ(e.ECF().GetNumCupom(), "000123");
          EXPECT_TRUE(e.ECF().GetHorarioVerao());
          EXPECT_EQ(e.ECF().GetNumECF(), "001");
          EXPECT_EQ(e.ECF().GetNumECF(), "001");  // kept: asked once
          EXPECT_EQ(e.ECF().GetNumSerie(), "DR0012");
          EXPECT_EQ(e.ECF().GetCNPJ(), "12345678000195      ");
          EXPECT_EQ(e.ECF().GetIE(), "ISENTO              ");
          EXPECT_DOUBLE_EQ(e.ECF().GetGrandeTotal(), 12345.67);
          EXPECT_EQ(e.ECF().GetNumCRZ(), "000034");
          EXPECT_EQ(e.ECF().GetNumCOOInicial(), "000100");
          EXPECT_DOUBLE_EQ(e.ECF().GetVendaBruta(), 1000.00);
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalCancelamentos(), 3.00);
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalAcrescimos(), 5.00);
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalDescontos(), 7.00);
          EXPECT_EQ(DR(e).GetOperador(), 42);
          EXPECT_EQ(e.ECF().GetNumCRO(), "012");
          EXPECT_EQ(e.ECF().GetNumCCF(), "000056");
          DR(e).SetOperador(42);
          EXPECT_THROW(DR(e).SetOperador(1000000), EOrviECFErro);
        },
        [&] {
          DrRoteiro r = ativ04();
          const std::string d = "28/12/26 23:10V000123";
          r.Dados("d", d).Dados("d", d);
          r.Dados("PA", Dr04Identificacao()).Dados("PA", Dr04Identificacao()).Dados("PA", Dr04Identificacao());
          r.Dados("PA", Dr04Identificacao());
          const std::string g = Dr04Totais();
          for (int i = 0; i < 8; ++i) r.Dados("gSN", g);
          const std::string o = "012" "0034" "000056";
          r.Dados("o", o).Dados("o", o).Tx("O000042").Add("RX", "\x04\r");
          return r.t.substr(texto04.size());
        }(),
        typeid(void), "", texto04}},
      // Firmware 03 has no counters of operations: CRO and CCF read empty, with no command.
      {dr,
       {"Versao03SemContadores",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetNumCRO(), "");
          EXPECT_EQ(e.ECF().GetNumCCF(), "");
        },
        ativ03().t.substr(texto03.size()), typeid(void), "", texto03}},
      // Firmware 04's operations: the payment's observation (18), the report and the linked
      // receipt with their own layouts, the rate and payment tables of "Q", "GSN" and "f".
      {dr,
       {"Versao04Operacoes",
        [](TOrviECF& e) {
          e.ECF().EfetuaPagamento("00", 10, "OBS", false, 0);
          e.ECF().AbreRelatorioGerencial(1);
          e.ECF().LinhaRelatorioGerencial("LINHA", 0);
          EXPECT_DOUBLE_EQ(e.ECF().GetTotalSubstituicaoTributaria(), 2.5);
          ASSERT_EQ(e.ECF().FormasPagamento().Count(), 2);
          EXPECT_EQ(e.ECF().FormasPagamento()[1]->Indice, "01");
          EXPECT_EQ(e.ECF().FormasPagamento()[1]->Descricao, "CARTAO        ");
          EXPECT_DOUBLE_EQ(e.ECF().FormasPagamento()[1]->Total, 1.25);
          e.ECF().AbreCupomVinculado("", "00", "", 10);
          e.ECF().LinhaCupomVinculado("TEF");
          std::string fpg = "CHEQUE";
          e.ECF().ProgramaFormaPagamento(fpg, true, "");
          std::string um = "KG";
          e.ECF().ProgramaUnidadeMedida(um);
          e.ECF().VendeItem("12", "ARROZ", "00", 2, 1.5, 0, "UN", "%", "D", 0);
          e.ECF().LeituraX();
          e.ECF().ReducaoZ(kDia);
          std::vector<std::string> l;
          EXPECT_THROW(e.ECF().LeituraMemoriaFiscal(kDia - 1, kDia, false), EOrviECFErro);
          EXPECT_THROW(e.ECF().LeituraMemoriaFiscalSerial(kDia - 1, kDia, l, false), EOrviECFErro);
        },
        [&] {
          DrRoteiro r = ativ04();
          r.Ack("D00" "OBS" + std::string(15, ' ') + "00000000001000").FimImpressao();
          r.Dados("PA", Dr04Identificacao()).Dados("PA", Dr04Identificacao());
          r.Ack("j" + std::string(40, ' ')).FimImpressao();
          r.Tx("jLINHA" + std::string(35, ' ')).Add("RX", "\x04\r");
          std::string gsn(229, ' ');
          gsn += "T1800" "00000000001000" + std::string(14, ' ') + "F0000" "00000000000250";
          r.Dados("Q", "02T1800F0000").Dados("GSN", gsn);
          // Slots of 30; the total (18-31) takes the first byte of the next slot.
          std::string f = "00DINHEIRO      " " 0000000000000";
          f += "01CARTAO        " " 0000000000125";
          f += std::string(30 * 30, ' ');
          r.Dados("f", f);
          r.Ack("J00" + std::string(38, ' ')).FimImpressao();
          r.Tx("JTEF" + std::string(37, ' ')).Add("RX", "\x04\r");
          r.Tx("t01CHEQUE        /").Add("RX", "\x04\r");
          const std::string item = "000012 001 ARROZ" + std::string(20, ' ') + "00" "002000" "000000150" "0000";
          // The state file already knows the printer: no identification asked again.
          r.Ack("A" + item).FimImpressao().Ack("GNS").FimImpressao().Ack("HN").FimImpressao();
          return r.t.substr(texto04.size());
        }(),
        typeid(void), "", texto04}},
      // 04 prints no fiscal-memory reading by dates: refused with the driver's text before any byte.
      {dr,
       {"Versao04SemMemoriaPorData", [](TOrviECF& e) { e.ECF().LeituraMemoriaFiscal(kDia - 1, kDia, false); },
        ativ04().t.substr(texto04.size()), typeid(EOrviECFErro), "Essa Impressora Fiscal não possui este recurso",
        texto04}},
  };
}

// Quattro: ESC "." + text + "}"; answers ".+" (four characters, data), ".-P00n", ".-P" and
// ".-" + text + a three-digit code.
std::string QtTX(const std::string& cmd) { return "TX " + dev::BytesToNotation("\x1B." + cmd + "}") + "\n"; }
std::string QtRX(const std::string& texto) { return "RX " + dev::BytesToNotation(texto) + "\n"; }
std::string Qt(const std::string& cmd, const std::string& resposta) { return QtTX(cmd) + QtRX(resposta); }
// The end-of-printing poll "23": printing has ended with a "0" at 6.
std::string QtFim() { return Qt("23", ".+0000}"); }
// A "28" answer with the "!" at 10, the state letter at 18, the X flag at 124.
std::string Qt28(char s, char x = ' ') {
  std::string r = ".+C" + std::string(127, '0') + "}";
  r[9] = '!';
  r[17] = s;
  r[123] = x;
  return r;
}

std::vector<Linha> LinhasQuattro() {
  using E = TOrviECFEstado;
  const std::string ativacao = Qt("5604", ".+0401.05}") + Qt("28", ".+0000}");
  const Protocolo qt{"Quattro", ProtocoloQuattro, ativacao, TOrviECFModelo::ecfQuattro};
  const std::string prefixo = "Erro retornado pela Impressora: Quattro\r\n\r\n";
  const std::string checklist =
      "\r\nVerifique:\r\n- A impressora está ligada ? \r\n- A tampa está aberta ?\r\n- Os cabos estão conectados ?";
  auto gaveta = [](TOrviECF& e) { e.ECF().AbreGaveta(); };
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }; };
  auto QT = [](TOrviECF& e) -> TOrviECFQuattro& { return dynamic_cast<TOrviECFQuattro&>(e.ECF()); };
  // Rates: T01 18 %; forms: DINHEIRO, $CARTAO.
  const std::string aliquotas = Qt("293", ".+T" + std::string(45, ' ') + "T01     1800    " + std::string(48, '0') + "}") +
                                Qt("294", ".+T" + std::string(4, ' ') + std::string(112, '0') + "}") +
                                Qt("295", ".+T" + std::string(4, ' ') + std::string(64, '0') + "}");
  const std::string formas =
      Qt("295", ".+T" + std::string(68, ' ') + "DINHEIRO       $CARTAO        " + std::string(15, ' ') + "}") +
      Qt("296", ".+T" + std::string(4, ' ') + std::string(105, ' ') + "}");
  std::vector<Linha> v = {
      {qt,
       {"Ativacao",
        [QT](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetNumVersao(), "01.05");
          EXPECT_EQ(QT(e).OldSeq(), "0000");
          EXPECT_EQ(e.ECF().Colunas(), 40);
          EXPECT_EQ(e.Device().HandShake(), dev::THandShake::hsDTR_DSR);
        },
        ""}},
      {qt, {"Quadro5609", [](TOrviECF& e) { EXPECT_EQ(e.NumCupom(), "000123"); }, "TX 1B \".5609}\"\n" + QtRX(".+090123}")}},
      {qt,
       {"NaoEnviado", gaveta, Qt("21", ".-P002}"), typeid(EOrviECFSemResposta),
        prefixo + "Comando não foi enviado a Impressora." + checklist}},
      {qt, {"StatusSemTexto", gaveta, Qt("21", ".-P000}"), typeid(EOrviECFSemResposta), prefixo + checklist}},
      {qt,
       {"ForaDeLinha", gaveta, Qt("21", ".-P001  0000}"), typeid(EOrviECFSemResposta),
        prefixo + "Impressora fora de linha\r\n" + checklist}},
      // Paper: another sequence than the last good answer's warns; the same one is the end.
      {qt, {"PoucoPapel", gaveta, Qt("21", ".-P005  9999}")}},
      {qt, {"FimDePapel", gaveta, Qt("21", ".-P005  0000}"), typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      {qt, {"Erro68", gaveta, Qt("21", ".-0068SEM PAPEL 068}"), typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      {qt,
       {"Erro43", gaveta, Qt("21", ".-0043LEITURA X   043}"), typeid(EOrviECFSemResposta),
        prefixo + "É preciso tirar leitura X."}},
      {qt,
       {"Erro74", gaveta, Qt("21", ".-0074TEXTO DO ERRO074}"), typeid(EOrviECFSemResposta),
        prefixo + "TEXTO DO ERRO074"}},
      // A code the manual lists without a text of its own.
      {qt,
       {"Erro02", gaveta, Qt("21", ".-0002TEXTO DO ERRO002}"), typeid(EOrviECFSemResposta),
        prefixo + "Erro 2 retornado pela impressora."}},
      {qt,
       {"RelatorioSerial",
        [](TOrviECF& e) {
          std::vector<std::string> l;
          e.ECF().LeituraXSerial(l);
          EXPECT_EQ(l, (std::vector<std::string>{"LINHA UM", "LINHA DOIS"}));
        },
        Qt("13|", ".+0001LINHA UM}") + Qt("++", ".+0002LINHA DOIS}") + Qt("++", ".]}")}},
      {qt, {"EstadoRequerZ", estado(E::estRequerZ), Qt("28", Qt28('F'))}},
      {qt, {"EstadoRequerX", estado(E::estRequerX), Qt("28", Qt28(' ', 'N'))}},
      {qt, {"EstadoBloqueada", estado(E::estBloqueada), Qt("28", Qt28('S'))}},
      {qt, {"EstadoSemExclamacao", estado(E::estDesconhecido), Qt("28", ".+0000}")}},
      {qt, {"EstadoPagamento", estado(E::estPagamento), Qt("28", Qt28(' ')) + Qt("5608", ".+08SS}")}},
      {qt,
       {"EstadoVenda", estado(E::estVenda), Qt("28", Qt28(' ')) + Qt("5608", ".+08NN}") + Qt("5606", ".+06SS}")}},
      {qt,
       {"EstadoLivre", estado(E::estLivre),
        Qt("28", Qt28(' ')) + Qt("5608", ".+08NN}") + Qt("5606", ".+06NN}") + Qt("5605", ".+05N}")}},
      {qt,
       {"ItemComAcrescimo", [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "T01", 1, 1, 1, "UN", "$", "A", 0); }, "",
        typeid(EOrviECFCMDInvalido), "ECF Quattro não permite Acréscimo por Item"}},
      {qt, {"PulaLinhas", [](TOrviECF& e) { e.ECF().PulaLinhas(12); }, Qt("0899", ".+0000}")}},
      {qt, {"Arredondamento", [](TOrviECF& e) { e.ECF().MudaArredondamento(false); }, Qt("5701N", ".+0000}")}},
      // Bank 356 has two rows: the first is used.
      {qt,
       {"Cheque",
        [](TOrviECF& e) {
          e.ECF().ImprimeCheque("356", 10, "FULANO", "SAO PAULO", platform::sys::EncodeDate(2026, 12, 28), "OBS");
        },
        Qt("5901FULANO", ".+0000}") + Qt("5902SAO PAULO", ".+0000}") + Qt("5903281226", ".+0000}") +
            Qt("5904000000001000", ".+0000}") + Qt("5905OBS", ".+0000}") + Qt("5906", ".+0000}") +
            Qt("5907Real", ".+0000}") + Qt("5908Reais", ".+0000}") + Qt("5909356S08110506061005", ".+0000}") +
            QtFim()}},
      // The golden coupon: opening, the rate table and the rounding read on first use, an item
      // with a 10 % discount on 7,50, the subtotal discount, the payment with its "{", the close.
      {qt,
       {"Cupom",
        [](TOrviECF& e) {
          e.AbreCupom();
          e.VendeItem("789", "ARROZ", "T01", 3, 2.5, 10, "", "%", "D");
          e.SubtotalizaCupom(-1);
          e.EfetuaPagamento("01", 10);
          e.FechaCupom();
        },
        Qt("17", ".+0000}") + QtFim() + aliquotas + Qt("5610", ".+10S}") +
            Qt("01789          0003000000002500            ~ARROZ UN               T01", ".+0000}") +
            Qt("02          000000000075", ".+0000}") + Qt("03          000000000100", ".+0000}") + formas +
            // The component's closing text comes as two empty lines.
            Qt("1001000000001000{", ".+0000}") + Qt("120" + std::string(40, ' ') + "0" + std::string(40, ' '), ".+0000}") +
            QtFim()}},
  };
  // The registers' readers: each answer with its fields in place (from 1, ".+" included), a
  // short answer, and the answer of another register.
  auto em = [](std::string r, std::size_t tamanho, std::vector<std::pair<std::size_t, std::string>> campos) {
    r.resize(tamanho, ' ');
    for (const auto& [pos, t] : campos) r.replace(pos - 1, t.size(), t);
    return r + "}";
  };
  const std::string r271 = em(".+C", 125,
                              {{8, "281226"}, {14, "0042"}, {20, "00000000001234567"}, {45, "000000009900"},
                               {61, "000000000150"}, {77, "000000000025"}, {93, "000000000300"}, {121, "0077"}});
  const std::string r272 = em(".+C", 110, {{19, "000000000100"}, {31, "000000000200"}, {43, "000000000300"}});
  const std::string r28 = em(".+C", 130, {{10, "!"}, {11, "281226"}, {17, "1430"}, {54, "S"}, {100, "000000000250"}});
  const std::string r28Subtotal = em(".+C", 130, {{10, "!"}, {19, "000000001250"}, {100, "000000000250"}});
  const std::string r29 = em(".+T", 110, {{8, "12.345.678/0001-99"}, {30, "111.222.333.444"}, {61, std::string(22, '-')},
                                          {83, std::string(21, '-')}});
  auto igual = [](auto ler, auto esperado) {
    return [ler, esperado](TOrviECF& e) { EXPECT_EQ(ler(e.ECF()), esperado); };
  };
  auto perto = [](auto ler, double esperado) {
    return [ler, esperado](TOrviECF& e) { EXPECT_NEAR(ler(e.ECF()), esperado, 1e-9); };
  };
  using D = TOrviECFClass;
  const std::vector<std::pair<const char*, std::pair<std::function<void(TOrviECF&)>, std::string>>> leitores = {
      {"DataMovimento", {igual([](D& d) { return d.GetDataMovimento(); }, platform::sys::EncodeDate(2026, 12, 28)),
                         Qt("271", r271)}},
      {"COOInicial", {igual([](D& d) { return d.GetNumCOOInicial(); }, std::string("0042")), Qt("271", r271)}},
      {"GrandeTotal", {perto([](D& d) { return d.GetGrandeTotal(); }, 12345.67), Qt("271", r271)}},
      {"GrandeTotalCurto", {perto([](D& d) { return d.GetGrandeTotal(); }, 0), Qt("271", ".+C0001}")}},
      {"GrandeTotalOutroRegistro", {perto([](D& d) { return d.GetGrandeTotal(); }, 0), Qt("271", ".+T" + r271.substr(3))}},
      {"VendaBruta", {perto([](D& d) { return d.GetVendaBruta(); }, 99), Qt("271", r271)}},
      {"Cancelamentos", {perto([](D& d) { return d.GetTotalCancelamentos(); }, 1.75), Qt("271", r271)}},
      {"Descontos", {perto([](D& d) { return d.GetTotalDescontos(); }, 3), Qt("271", r271)}},
      {"NumCCF", {igual([](D& d) { return d.GetNumCCF(); }, std::string("000077")), Qt("271", r271)}},
      {"NumCCFOutroRegistro", {igual([](D& d) { return d.GetNumCCF(); }, std::string()), Qt("271", ".+0000}")}},
      {"Isencao", {perto([](D& d) { return d.GetTotalIsencao(); }, 1), Qt("272", r272)}},
      {"NaoTributado", {perto([](D& d) { return d.GetTotalNaoTributado(); }, 2), Qt("272", r272)}},
      {"Substituicao", {perto([](D& d) { return d.GetTotalSubstituicaoTributaria(); }, 3), Qt("272", r272)}},
      {"Acrescimos", {perto([](D& d) { return d.GetTotalAcrescimos(); }, 4.5), Qt("279", em(".+C", 90, {{76, "000000000450"}}))}},
      {"NumECF", {igual([](D& d) { return d.GetNumECF(); }, std::string("0012")), Qt("27", ".+C012}")}},
      {"NumSerie", {igual([](D& d) { return d.GetNumSerie(); }, std::string("QT1234")), Qt("5603", ".+03QT1234}")}},
      {"NumSerieOutroRegistro", {igual([](D& d) { return d.GetNumSerie(); }, std::string()), Qt("5603", ".+04QT1234}")}},
      {"NumCRO", {igual([](D& d) { return d.GetNumCRO(); }, std::string("0017")), Qt("5602", ".+020017}")}},
      {"NumCRZ", {igual([](D& d) { return d.GetNumCRZ(); }, std::string("0033")), Qt("5601", ".+010033}")}},
      {"NumCRZCurto", {igual([](D& d) { return d.GetNumCRZ(); }, std::string("0000")), Qt("5601", ".+01}")}},
      {"NumCupomCurto", {igual([](D& d) { return d.GetNumCupom(); }, std::string("000000")), Qt("5609", ".+09}")}},
      {"NumCupomOutroRegistro", {igual([](D& d) { return d.GetNumCupom(); }, std::string(6, ' ')), Qt("5609", ".+0000}")}},
      {"DataHora", {igual([](D& d) { return d.GetDataHora(); }, platform::sys::EncodeDateTime(2026, 12, 28, 14, 30, 0)),
                    Qt("28", r28)}},
      {"HorarioVerao", {igual([](D& d) { return d.GetHorarioVerao(); }, true), Qt("28", r28)}},
      {"Subtotal", {perto([](D& d) { return d.GetSubtotal(); }, 12.5), Qt("28", r28Subtotal)}},
      {"SubtotalSemExclamacao", {perto([](D& d) { return d.GetSubtotal(); }, 0), Qt("28", ".+C0001}")}},
      {"NumUltItem", {igual([](D& d) { return d.GetNumUltItem(); }, 7), Qt("28", ".+0007}")}},
      {"TotalPago", {perto([](D& d) { return d.GetTotalPago(); }, 10), Qt("5608", ".+08SS}") + Qt("28", r28Subtotal)}},
      {"TotalPagoSemPagamento", {perto([](D& d) { return d.GetTotalPago(); }, 0), Qt("5608", ".+08NN}")}},
      {"Arredonda", {igual([](D& d) { return d.GetArredonda(); }, true), Qt("5610", ".+10S}")}},
      // The paper runs low with a "5" at 6, a warning answer or not.
      {"LePoucoPapel", {igual([](D& d) { return d.GetPoucoPapel(); }, true), Qt("23", ".-P005  9999}")}},
      {"PapelBastante", {igual([](D& d) { return d.GetPoucoPapel(); }, false), Qt("23", ".+0000}")}},
      {"ChequePronto", {igual([](D& d) { return d.GetChequePronto(); }, true), ""}},
      {"NumCOOInicialComBrancos", {igual([](D& d) { return d.GetNumCOOInicial(); }, std::string(" 42 ")),
                                   Qt("271", em(".+C", 125, {{14, " 42 "}}))}},
      // The user blocks end at the first field of dashes: the one before it is the current.
      {"CNPJ", {igual([](D& d) { return d.GetCNPJ(); }, std::string("12.345.678/0001-99")), Qt("29A", r29)}},
      {"IE", {igual([](D& d) { return d.GetIE(); }, std::string("111.222.333.444")), Qt("29A", r29)}},
  };
  for (const auto& [nome, caso] : leitores) v.push_back({qt, {nome, caso.first, caso.second}});
  // The tables' totals: each register's part joined; one without its start is skipped.
  v.push_back({qt,
               {"TotaisAliquotas",
                [](TOrviECF& e) {
                  e.ECF().LerTotaisAliquota();
                  ASSERT_EQ(e.ECF().Aliquotas().Count(), 1);
                  EXPECT_NEAR(e.ECF().Aliquotas()[0]->Total, 10, 1e-9);
                },
                aliquotas + Qt("272", em(".+C", 110, {{95, "T01000000001000"}})) + Qt("273", ".+0000}") +
                    Qt("274", ".+C}") + Qt("275", ".+C}")}});
  v.push_back({qt,
               {"TotaisFormas",
                [](TOrviECF& e) {
                  e.ECF().LerTotaisFormaPagamento();
                  ASSERT_EQ(e.ECF().FormasPagamento().Count(), 2);
                  EXPECT_NEAR(e.ECF().FormasPagamento()[0]->Total, 5, 1e-9);
                  EXPECT_NEAR(e.ECF().FormasPagamento()[1]->Total, 7.5, 1e-9);
                },
                formas + Qt("275", em(".+C", 130, {{8, "0000000000000500"}, {24, "0000000000000750"}})) +
                    Qt("276", ".+C}")}});
  // The receipts: a register missing leaves the table empty; the totals come with their counters.
  const std::string cnf = Qt("297", em(".+T", 127, {{8, "+SANGRIA"}, {23, std::string(15, '-')}})) +
                          Qt("298", ".+T}") + Qt("299", ".+T}");
  v.push_back({qt,
               {"Comprovantes",
                [](TOrviECF& e) {
                  e.ECF().LerTotaisComprovanteNaoFiscal();
                  ASSERT_EQ(e.ECF().ComprovantesNaoFiscais().Count(), 1);
                  EXPECT_EQ(e.ECF().ComprovantesNaoFiscais()[0]->Descricao, "+SANGRIA");
                  EXPECT_EQ(e.ECF().ComprovantesNaoFiscais()[0]->Indice, "11");
                  EXPECT_EQ(e.ECF().ComprovantesNaoFiscais()[0]->Contador, 3);
                  EXPECT_NEAR(e.ECF().ComprovantesNaoFiscais()[0]->Total, 12, 1e-9);
                },
                cnf + Qt("276", em(".+C", 120, {{56, "0003000000001200"}})) + Qt("277", ".+C}") + Qt("278", ".+C}") +
                    Qt("279", ".+0000}")}});
  v.push_back({qt,
               {"ComprovantesSemRegistro",
                [](TOrviECF& e) { EXPECT_EQ(e.ECF().ComprovantesNaoFiscais().Count(), 0); },
                Qt("297", em(".+T", 127, {{8, "+SANGRIA"}})) + Qt("298", ".+0000}")}});
  // Commands of a code and flags: the printing ones are followed by the end-of-printing poll.
  const std::string ok = ".+0000}";
  const std::vector<std::pair<const char*, std::pair<std::function<void(TOrviECF&)>, std::string>>> comandos = {
      {"LeituraX", {[](TOrviECF& e) { e.ECF().LeituraX(); }, Qt("13N", ok) + QtFim()}},
      {"ReducaoZ", {[](TOrviECF& e) { e.ECF().ReducaoZ(kDia); }, Qt("14N", ok) + QtFim() + Qt("35231000281226", ok)}},
      {"ReducaoZSemHora", {[](TOrviECF& e) { e.ECF().ReducaoZ(0); }, Qt("14N", ok) + QtFim()}},
      // The clock's setting after the Z may be refused: the Z stands.
      {"ReducaoZHoraRecusada",
       {[](TOrviECF& e) { e.ECF().ReducaoZ(kDia); },
        Qt("14N", ok) + QtFim() + Qt("35231000281226", ".-0077COMANDO    077}")}},
      {"RelatorioGerencial", {[](TOrviECF& e) { e.ECF().AbreRelatorioGerencial(1); }, Qt("13S", ok) + QtFim()}},
      {"FechaRelatorio",
       {[](TOrviECF& e) { e.ECF().FechaRelatorio(); },
        Qt("5605", ".+05S}") + Qt("08", ok) + QtFim() + Qt("5606", ".+06SN}") + Qt("12", ok) + QtFim()}},
      {"FechaRelatorioNadaAberto",
       {[](TOrviECF& e) { e.ECF().FechaRelatorio(); }, Qt("5605", ".+05N}") + Qt("5606", ".+06N}")}},
      {"CancelaCupom",
       {[](TOrviECF& e) { e.ECF().CancelaCupom(0); },
        Qt("05", ok) + QtFim() + Qt("5605", ".+05N}") + Qt("5606", ".+06N}")}},
      {"EntraHorarioVerao", {[](TOrviECF& e) { e.ECF().MudaHorarioVerao(true); }, Qt("36S", ok)}},
      {"SaiHorarioVerao", {[](TOrviECF& e) { e.ECF().MudaHorarioVerao(false); }, Qt("36N", ok)}},
      {"MudaArredondamento", {[](TOrviECF& e) { e.ECF().MudaArredondamento(true); }, Qt("5701S", ok)}},
      {"AbreNaoFiscal", {[](TOrviECF& e) { e.ECF().AbreNaoFiscal("", "", ""); }, Qt("19", ok)}},
      {"FechaNaoFiscal", {[](TOrviECF& e) { e.ECF().FechaNaoFiscal("", 0); }, Qt("12", ok)}},
      {"PulaLinhasNenhuma", {[](TOrviECF& e) { e.ECF().PulaLinhas(-3); }, Qt("0890", ok)}},
      {"MemoriaFiscalPorData",
       {[](TOrviECF& e) {
          e.ECF().LeituraMemoriaFiscal(platform::sys::EncodeDate(2026, 12, 1), platform::sys::EncodeDate(2026, 12, 28),
                                       false);
        },
        Qt("16011226281226", ok) + QtFim()}},
  };
  for (const auto& [nome, caso] : comandos) v.push_back({qt, {nome, caso.first, caso.second}});
  // The commands carrying amounts: money in cents and quantities and prices in thousandths,
  // halves to the even neighbour; the rounding flag read before each item.
  auto item = [](double qtd, double preco, double desconto, std::string unidade, std::string tipo, std::string da) {
    return [=](TOrviECF& e) { e.ECF().VendeItem("7891234567890123", "FEIJAO", "T01", qtd, preco, desconto, unidade, tipo, da, 0); };
  };
  const std::string cod = "7891234567890";
  const std::vector<Caso> valores = {
      {"ItemDescontoEmValor", item(1.5, 0.99, 0.25, "KG", "$", "D"),
       Qt("5610", ".+10S}") + Qt("01" + cod + "0001500000000990" + std::string(12, ' ') + "~FEIJAO KG" + std::string(14, ' ') + "T01", ok) +
           Qt("02          000000000025", ok)},
      // Without the printer's rounding the item's total is cut to the cent: 0,999 gives 0,99.
      {"ItemTruncado", item(0.333, 3, 100, "", "%", "D"),
       Qt("5610", ".+10N}") + Qt("01" + cod + "0000333000003000" + std::string(12, ' ') + "~FEIJAO" + std::string(17, ' ') + "T01", ok) +
           Qt("02          000000000099", ok)},
      {"ItemArredondado", item(0.333, 3, 100, "", "%", "D"),
       Qt("5610", ".+10S}") + Qt("01" + cod + "0000333000003000" + std::string(12, ' ') + "~FEIJAO" + std::string(17, ' ') + "T01", ok) +
           Qt("02          000000000100", ok)},
      // Halves go to the even neighbour: 0,0125 x 1000 is 12,5, sent as 12.
      {"ItemMeioMilesimo", item(0.0125, 0.0005, 0, "", "$", "D"),
       Qt("5610", ".+10S}") + Qt("01" + cod + "0000012000000000" + std::string(12, ' ') + "~FEIJAO" + std::string(17, ' ') + "T01", ok)},
      {"ItemQuantidadeGrande", item(10000, 1, 0, "", "$", "D"), "", typeid(EOrviECFCMDInvalido),
       "Quantidade deve ser inferior a 9999."},
      {"ItemDescricaoGrande",
       [](TOrviECF& e) {
         e.ECF().DescricaoGrande = true;
         e.ECF().VendeItem("1", std::string(23, 'A') + std::string(50, 'B'), "T01", 1, 2.5, 0, "", "$", "D", 0);
       },
       Qt("5610", ".+10S}") + Qt("011" + std::string(12, ' ') + "0001000000002500" + std::string(12, ' ') + "~" +
                                      std::string(23, 'A') + "T01" + std::string(50, 'B') + std::string(30, ' '),
                                  ok)},
      {"ItemRecusado", item(1, 1, 0, "", "$", "D"),
       Qt("5610", ".+10S}") + Qt("01" + cod + "0001000000001000" + std::string(12, ' ') + "~FEIJAO" + std::string(17, ' ') + "T01",
                                 ".-0009TRIBUTACAO 009}"),
       typeid(EOrviECFSemResposta), prefixo + "O código de tributação não é válido."},
      // Texts are sized in characters: an accent takes one column, sent without it.
      {"ItemComAcento",
       [](TOrviECF& e) { e.ECF().VendeItem("1", "FEIJÃO", "T01", 1, 2.5, 0, "", "$", "D", 0); },
       Qt("5610", ".+10S}") + Qt("011" + std::string(12, ' ') + "0001000000002500" + std::string(12, ' ') + "~FEIJAO" +
                                      std::string(17, ' ') + "T01",
                                  ok)},
      {"PagamentoComAcento",
       [](TOrviECF& e) { e.ECF().EfetuaPagamento("01", 1, std::string(76, 'x') + "AÇÃOZ", false, 0); },
       Qt("1001000000000100{" + std::string(76, 'x') + "ACAO", ok)},
      {"ChequeComAcento",
       [](TOrviECF& e) {
         e.ECF().ImprimeCheque("1", 0.5, std::string(64, 'F') + "ÉZ", "SÃO PAULO", platform::sys::EncodeDate(2026, 1, 2),
                               std::string(59, 'o') + "ÇÃ" + std::string(59, 'p') + "ÍZ");
       },
       Qt("5901" + std::string(64, 'F') + "E", ok) + Qt("5902SAO PAULO", ok) + Qt("5903020126", ok) +
           Qt("5904000000000050", ok) + Qt("5905" + std::string(59, 'o') + "C", ok) +
           Qt("5906A" + std::string(59, 'p'), ok) + Qt("5907Real", ok) + Qt("5908Reais", ok) +
           Qt("5909001S08080607071005", ok) + QtFim()},
      {"ChequeBancoSemModelo",
       [](TOrviECF& e) { e.ECF().ImprimeCheque("777", 1, "", "", platform::sys::EncodeDate(2026, 1, 2), ""); },
       Qt("5901", ok) + Qt("5902", ok) + Qt("5903020126", ok) + Qt("5904000000000100", ok) + Qt("5905", ok) +
           Qt("5906", ok) + Qt("5907Real", ok) + Qt("5908Reais", ok) + Qt("5909777S", ok) + QtFim()},
      {"SubtotalAcrescimo", [](TOrviECF& e) { e.ECF().SubtotalizaCupom(2, ""); }, Qt("11  000000000000200", ok)},
      {"SubtotalSemValor", [](TOrviECF& e) { e.ECF().SubtotalizaCupom(0, ""); }, ""},
      {"SubtotalDescontoRecusado", [](TOrviECF& e) { e.ECF().SubtotalizaCupom(-50, ""); },
       Qt("03          000000005000", ".-0018DESCONTO   018}"), typeid(EOrviECFSemResposta),
       prefixo + "O desconto não pode ser maior ou igual ao total."},
      // The observation is cut at 80; 12,345 is just below the half and goes down.
      {"PagamentoComObservacao",
       [](TOrviECF& e) { e.ECF().EfetuaPagamento("02", 12.345, std::string(79, 'x') + "yz", false, 0); },
       Qt("1002000000001234{" + std::string(79, 'x') + "y", ok)},
      {"PagamentoMeioCentavo", [](TOrviECF& e) { e.ECF().EfetuaPagamento("01", 0.125, "", false, 0); },
       Qt("1001000000000012{", ok)},
      {"PagamentoRecusado", [](TOrviECF& e) { e.ECF().EfetuaPagamento("09", 1, "", false, 0); },
       Qt("1009000000000100{", ".-0055MODALIDADE  055}"), typeid(EOrviECFSemResposta),
       prefixo + "Modalidade de pagamento não ativa."},
      {"ItemNaoFiscal", [](TOrviECF& e) { e.ECF().RegistraItemNaoFiscal("11", 5.5, "nada"); }, Qt("0711000000000550", ok)},
      {"PagamentoNaoFiscal", [](TOrviECF& e) { e.ECF().EfetuaPagamentoNaoFiscal("01", 5.5, "obs", false); },
       Qt("1001000000000550{obs", ok)},
      {"CancelaItemVendido", [](TOrviECF& e) { e.ECF().CancelaItemVendido(7); }, Qt("04007", ok)},
      {"FechaCupomComObservacao", [](TOrviECF& e) { e.ECF().FechaCupom("linha um\r\nlinha dois", 0); },
       Qt("120linha um" + std::string(32, ' ') + "0linha dois" + std::string(30, ' '), ok) + QtFim()},
      {"AbreCupomComDocumento",
       [](TOrviECF& e) {
         e.ECF().Consumidor().AtribuiConsumidor("12345678901", "", "");
         e.ECF().AbreCupom();
         EXPECT_TRUE(e.ECF().Consumidor().Enviado());
       },
       Qt("1712345678901" + std::string(9, ' '), ok) + QtFim()},
      {"CupomVinculado", [](TOrviECF& e) { e.ECF().AbreCupomVinculado("123", "02", "", 10); }, Qt("1900012302", ok) + QtFim()},
      {"MemoriaFiscalPorReducao", [](TOrviECF& e) { e.ECF().LeituraMemoriaFiscal(1, 5, false); },
       Qt("1500010005", ok) + QtFim()},
      {"ProgramaAliquota", [](TOrviECF& e) { e.ECF().ProgramaAliquota(12, 't', ""); }, aliquotas + Qt("33T021200", ok)},
      {"ProgramaComprovanteTipoInvalido",
       [](TOrviECF& e) {
         std::string d = "TROCO";
         e.ECF().ProgramaComprovanteNaoFiscal(d, "+-", "");
       },
       "", typeid(EOrviECFErro),
       "Os Tipos válidos para Quattro são:\r\n&  Criaçao de um novo Grupo (Titulo)\r\n+  Entrada de Recursos\r\n-  "
       "Saida de Recursos"},
      // A cancel the printer answers with a warning in the middle of the payment: the rest is
      // paid with the first form, the coupon closed and cancelled.
      {"CancelaCupomEmPagamento", [](TOrviECF& e) { e.ECF().CancelaCupom(0); },
       Qt("05", ".-P005  9999}") + QtFim() + Qt("28", Qt28(' ')) + Qt("5608", ".+08SS}") + Qt("28", r28Subtotal) +
           Qt("1001000000001250", ok) + Qt("12", ok) + Qt("05", ok) + Qt("5605", ".+05N}") + Qt("5606", ".+06N}")},
  };
  for (const Caso& c : valores) v.push_back({qt, c});
  // A form or receipt programmed takes the slot the printer gives it: the table is read again,
  // so its index is the printer's and no other entry's (whether the table was read before or not).
  const std::string formasDepois =
      Qt("295", ".+T" + std::string(68, ' ') + "DINHEIRO       $CARTAO        $TICKET        }") +
      Qt("296", ".+T" + std::string(4, ' ') + std::string(105, ' ') + "}");
  auto indices = [](const auto& lista) {
    std::vector<std::string> r;
    for (const auto& x : lista) r.push_back(x->Indice + "=" + x->Descricao);
    return r;
  };
  for (bool lidaAntes : {true, false})
    v.push_back({qt,
                 {lidaAntes ? "ProgramaFormaPagamento" : "ProgramaFormaPagamentoSemTabela",
                  [lidaAntes, indices](TOrviECF& e) {
                    if (lidaAntes) e.ECF().FormasPagamento();
                    std::string d = "TICKET";
                    e.ECF().ProgramaFormaPagamento(d, true, "");
                    EXPECT_EQ(d, "$TICKET        ");
                    EXPECT_EQ(indices(e.ECF().FormasPagamento()),
                              (std::vector<std::string>{"01=DINHEIRO", "02=$CARTAO", "03=$TICKET"}));
                    EXPECT_TRUE(e.ECF().FormasPagamento()[2]->PermiteVinculado);
                  },
                  (lidaAntes ? formas : std::string()) + Qt("37$TICKET        ", ok) + formasDepois}});
  const std::string cnfDepois = Qt("297", em(".+T", 127, {{8, "+SANGRIA"}, {23, "+TROCO"}, {38, std::string(15, '-')}})) +
                                Qt("298", ".+T}") + Qt("299", ".+T}");
  for (bool lidaAntes : {true, false})
    v.push_back({qt,
                 {lidaAntes ? "ProgramaComprovante" : "ProgramaComprovanteSemTabela",
                  [lidaAntes, indices](TOrviECF& e) {
                    if (lidaAntes) e.ECF().ComprovantesNaoFiscais();
                    std::string d = "TROCO";
                    e.ECF().ProgramaComprovanteNaoFiscal(d, "", "");
                    EXPECT_EQ(indices(e.ECF().ComprovantesNaoFiscais()),
                              (std::vector<std::string>{"11=+SANGRIA", "12=+TROCO"}));
                  },
                  (lidaAntes ? Qt("297", em(".+T", 127, {{8, "+SANGRIA"}, {23, std::string(15, '-')}})) +
                                   Qt("298", ".+T}") + Qt("299", ".+T}")
                             : std::string()) +
                      Qt("38N+TROCO" + std::string(9, ' '), ok) + cnfDepois}});
  return v;
}

// Schalter: ESC "f" + code + parameters + the two's complement of the sum; text lines ESC "n"
// ... CR; answers one result byte or a data answer framed like the command.
std::string ScTX(const std::string& cmd) { return "TX " + dev::BytesToNotation(TOrviECFSchalter::MontaComando(cmd)) + "\n"; }
std::string ScRX(const std::string& bytes) { return "RX " + dev::BytesToNotation(bytes) + "\n"; }
// A data answer: the code echoed, the data, the sum.
std::string ScDados(const std::string& cmd, const std::string& dados) {
  return ScTX(cmd) + ScRX(TOrviECFSchalter::MontaComando(cmd.substr(0, 1) + dados));
}
std::string ScOk(const std::string& cmd) { return ScTX(cmd) + "RX 00\n"; }
// Identification: version at 31-34, serial at 36-45 (data from position 4).
std::string ScIdentificacao(const std::string& versao = "3.10") {
  std::string d(49, ' ');
  d.replace(27, 4, versao);
  d.replace(32, 10, "SC00012345");
  return ScDados("\xE4  ", d);
}
// Short status: user at 4, state at 6, flags at 7.
std::string ScStatus(char estado, char flags = 0) { return ScDados("\xDF  ", std::string("\x01") + " " + estado + flags); }

std::vector<Linha> LinhasSchalter() {
  using E = TOrviECFEstado;
  const Protocolo sc{"Schalter", ProtocoloSchalter, ScIdentificacao() + ScStatus('x'), TOrviECFModelo::ecfSchalter,
                     // A pseudo-terminal keeps no parity with RTS/CTS.
                     [](TOrviECF& e) { e.Device().SetParity(dev::TParity::pNone); }};
  const std::string prefixo = "Erro retornado pela Impressora: Schalter\n\n";
  // Names of the generated cases, kept for the whole run.
  auto nome = [](std::string n) {
    static std::vector<std::unique_ptr<std::string>> nomes;
    return nomes.emplace_back(std::make_unique<std::string>(std::move(n)))->c_str();
  };
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }; };
  auto subtotal = [](TOrviECF& e) { e.ECF().GetSubtotal(); };
  std::string longo(69, '0');
  longo[4] = '1';  // position 8: not a non-fiscal document
  std::string longoNF = longo;
  longoNF[4] = '0';
  std::string ruim = TOrviECFSchalter::MontaComando("\xE0" + longo);
  ruim.back() = static_cast<char>(ruim.back() + 1);
  std::vector<Linha> v = {
      {sc,
       {"Ativacao",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().ModeloStr(), "Schalter");
          EXPECT_EQ(e.ECF().RFDID(), "SC");
          EXPECT_EQ(e.ECF().Colunas(), 48);
          EXPECT_EQ(e.Device().HandShake(), dev::THandShake::hsRTS_CTS);
        },
        ""}},
      {sc, {"StatusCurto", [](TOrviECF& e) { EXPECT_TRUE(e.ECF().GetGavetaAberta()); }, ScStatus('x', 8)}},
      {sc, {"PoucoPapel", [](TOrviECF& e) { EXPECT_TRUE(e.ECF().GetPoucoPapel()); }, ScStatus('x', 2)}},
      // A single result byte ends the read of a longer answer.
      {sc,
       {"CodigoNoLugarDosDados", subtotal, ScTX("\xE0  ") + "RX \"A\"\n", typeid(EOrviECFSemResposta),
        prefixo + "Comando não permitido com a Impressora EM VENDA."}},
      // A bare NUL is no answer of a data command, nor one when more bytes follow it.
      {sc,
       {"NulNoLugarDosDados", subtotal, ScTX("\xE0  ") + "RX 00\n", typeid(EOrviECFSemResposta),
        "Erro. Resposta da Impressora Schalter inválida\r\n (código 0 no lugar dos dados)\r\nA resposta não segue o "
        "protocolo da impressora: verifique a velocidade e a paridade da porta <porta>."}},
      {sc,
       {"NulSeguidoDeRuido", [](TOrviECF& e) { e.ECF().PulaLinhas(2); }, ScTX("\xEC" "102") + "RX 00 FF 00 FF\n",
        typeid(EOrviECFSemResposta),
        "Erro. Resposta da Impressora Schalter inválida\r\n (código 0 seguido de outros bytes)\r\nA resposta não segue "
        "o protocolo da impressora: verifique a velocidade e a paridade da porta <porta>."}},
      {sc,
       {"ChecksumDoRetorno", subtotal, ScTX("\xE0  ") + ScRX(ruim), typeid(EOrviECFSemResposta),
        prefixo + "CheckSum do Retorno não é válido."}},
      {sc, {"Papel81", [](TOrviECF& e) { e.ECF().PulaLinhas(2); }, ScTX("\xEC" "102") + "RX \"Q\"\n", typeid(EOrviECFSemPapel),
            "FIM DE PAPEL"}},
      {sc,
       {"CodigoForaDaTabela", [](TOrviECF& e) { e.ECF().PulaLinhas(2); }, ScTX("\xEC" "102") + "RX 96\n",
        typeid(EOrviECFSemResposta),
        prefixo + "Erro na impressora Schalter (150)\r\n(código fora da tabela do protocolo: verifique a velocidade e "
                  "a paridade da porta <porta>)"}},
      {sc, {"EstadoPagamento", estado(E::estPagamento), ScStatus('{')}},
      {sc, {"EstadoRequerZ", estado(E::estRequerZ), ScStatus('q')}},
      {sc, {"EstadoLivre", estado(E::estLivre), ScStatus('x')}},
      {sc, {"EstadoVenda", estado(E::estVenda), ScStatus('A') + ScDados("\xE0  ", longo)}},
      {sc, {"EstadoNaoFiscal", estado(E::estNaoFiscal), ScStatus('A') + ScDados("\xE0  ", longoNF)}},
      // The printer's clock is not set from the computer's for a change of summer time.
      {sc,
       {"HorarioVerao", [](TOrviECF& e) { e.ECF().MudaHorarioVerao(); }, "", typeid(EOrviECFNaoImplementado),
        "Procedure: MudaHorarioVerao(EHorarioVerao: Boolean) \r\n não implementada para a Impressora: Schalter\r\n\r\n"
        "Ajude no desenvolvimento do OrviECF. \r\nAcesse nosso Forum em: " +
            TOrviECFClass::EnderecoForum}},
      // Current firmware: the item with its 7-character quantity and the price's decimals.
      {sc,
       {"Item",
        [](TOrviECF& e) {
          e.ECF().VendeItem("123", "ARROZ", "01", 1.5, 2.5, 0, "KG", "%", "D", 0);
          e.ECF().VendeItem("124", "SAL", "02", 1, 1.005, 0, "UN", "%", "D", 0);
        },
        ScIdentificacao() +
            ScOk("\xD0" + std::string(4, ' ') + "123" + std::string(10, ' ') + " " + "ARROZ" + std::string(57, ' ') +
                 "00001,5" "x" "KG" + std::string(9, ' ') + "2" "000000250" "01") +
            ScOk("\xD0" + std::string(4, ' ') + "124" + std::string(10, ' ') + " " + "SAL" + std::string(59, ' ') +
                 "0000001" "x" "UN" + std::string(9, ' ') + "3" "000001005" "02")}},
      {sc,
       {"SubtotalComDesconto", [](TOrviECF& e) { e.ECF().SubtotalizaCupom(-1.5, ""); },
        ScOk("\xD1 ") + ScStatus('{') + ScOk(std::string("\xD9\x00\x00", 3) + "Desconto:" + std::string(16, ' ') + "0000000150") +
            ScStatus('{')}},
      // After the Z the pending linked receipts are looked for (none pending here).
      {sc,
       {"ReducaoZ",
        [](TOrviECF& e) {
          e.ECF().Operador = "JOAO";
          e.ECF().ReducaoZ(0);
        },
        [] {
          std::string t = ScOk("\x13" "JOAO    ") + ScStatus('x') + ScOk("\xEC" "107") + ScIdentificacao();
          for (int i = 0; i < 30; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            t += ScDados("\xE7" + n, "N" + std::string(62, ' '));
          }
          return t;
        }()}},
  };
  // Every result code with its text: a one-byte refusal of a code-only command.
  const std::vector<std::pair<int, std::string>> erros = {
      {2, "Impressora não responde."},
      {65, "Comando não permitido com a Impressora EM VENDA."},
      {68, "Cabeçalho de Venda já impresso"},
      {69, "Cabeçalho de Venda ainda não foi impresso"},
      {70, "Valor da venda do Item é inválido"},
      {73, "Valor Total de Pagamentos\u201A inferior ao Total da Venda  Erro:(73)"},
      {79, "Checksum errado. Comando inválido"},
      {80, "A palavra \"TOTAL\" não pode ser enviada para a Impressora"},
      {86, "Nao houve nenhum pagamento. Impossível fechar o cupom."},
      {87, "Cupom já totalizado"},
      {88, "Não é possível cancelar VENDA, pois ainda não foi iniciada."},
      {89, "Comando incompleto"},
      {90, "Cupom ainda está aberto. Termine a venda primeiro, ou cancele-a."},
      {91, "Impossivel cancelar. Ultimo documento não é um Cupom Fiscal."},
      {92, "Aliquota nao programada  Erro:(92)"},
      {94, "Aliquota nao programada  Erro:(94)"},
      {99, "Impressora em Intervenção Técnica"},
      {100, "Impressora em periodo de Venda. É necessário a impressão de uma REDUÇAO Z"},
      {101, "Comando permitido somente sob Intervenção Técnica"},
      {102, "Desconto Inválido, Item já possui desconto"},
      {103, "Número de linhas comerciais excedido (8)"},
      {107, "Comando inexistente"},
      {108, "Não houve fechamento do dia Efetue uma Redução Z"},
      {110, "Data/Hora Inválida (110)"},
      {111, "Somente é permitida a alteração da hora para mais ou menos uma hora, uma vez por dia e após a Redução Z. "
            "(Horario de verão) Erro: (111)"},
      {112, "Aliquota nao programada  Erro:(112)"},
      {113, "Fechamento do dia anterior não foi realizado. Efetue uma REDUÇÃO Z para imprimir as Vendas de HOJE."},
      {114, "Dia já foi fechado (REDUÇÃO Z). Impossível vender hoje Impressora bloqueada até amanha"},
      {115, "Dia já foi fechado REDUÇÃO Z já foi efetuada"},
      {116, "Somente é permitida a alteração da hora para mais ou menos uma hora, uma vez por dia e após a Redução Z. "
            "(Horario de verão) Erro: (116)"},
      {118, "Valor Total de Pagamentos\u201A inferior ao Total da Venda  Erro:(118)"},
      {126, "Comando fora da sequencia"},
      {132, "Houve uma queda de energia"},
      {133, "Data/Hora Inválida (133)"},
      {136, "Parâmetros de Venda de Produtos errados (136)"},
      {137, "Valor da Venda muito alto"},
      {138, "Relógio fora de operação (138). Será necessária uma Intervenção Técnica."},
      {141, "Parâmetros de Venda de Produtos errados (141)"},
      {144, "Cupom Vinculado Pendente. Utilize a rotina CorrigeEstadoErro"},
      {146, "Não há Cupom Vinculado pendente"},
      {147, "Somente é permitida a alteração da hora para mais ou menos uma hora, uma vez por dia e após a Redução Z. "
            "(Horario de verão) Erro: (147)"},
      {148, "Relógio fora de operação (148). Será necessária uma Intervenção Técnica."},
      {149, "Nenhuma forma de pagamento foi programada"},
      // Next to the table's codes: outside it.
      {93, "Erro na impressora Schalter (93)\r\n(código fora da tabela do protocolo: verifique a velocidade e a "
           "paridade da porta <porta>)"}};
  for (const auto& [codigo, texto] : erros)
    v.push_back({sc,
                 {nome("Erro" + std::to_string(codigo)), [](TOrviECF& e) { e.ECF().PulaLinhas(2); },
                  ScTX("\xEC" "102") + ScRX(std::string(1, static_cast<char>(codigo))), typeid(EOrviECFSemResposta),
                  prefixo + texto}});
  // The state letter of the short status.
  for (const auto& [letra, esperado] : std::vector<std::pair<char, E>>{
           {'c', E::estDesconhecido}, {'s', E::estBloqueada}, {'z', E::estRelatorio}, {'|', E::estPagamento}})
    v.push_back({sc, {nome("Estado" + std::to_string(letra)), estado(esperado), ScStatus(letra)}});
  v.push_back({sc, {"EstadoVendaZ", estado(E::estVenda), ScStatus('Z') + ScDados("\xE0  ", longo)}});
  // The long status is asked only in a sale; any document there but '0' is the sale itself.
  std::string longoFechado = longo;
  longoFechado[4] = '2';
  const std::string recusa = prefixo + "Comando não permitido com a Impressora EM VENDA.";
  for (const Caso& c : std::vector<Caso>{
           {"EstadoVendaDocumento2", estado(E::estVenda), ScStatus('A') + ScDados("\xE0  ", longoFechado)},
           {"EstadoNaoFiscalZ", estado(E::estNaoFiscal), ScStatus('Z') + ScDados("\xE0  ", longoNF)},
           {"EstadoRecusado", estado(E::estLivre), ScTX("\xDF  ") + "RX \"A\"\n", typeid(EOrviECFSemResposta), recusa},
           {"EstadoLongoRecusado", estado(E::estVenda), ScStatus('A') + ScTX("\xE0  ") + "RX \"A\"\n",
            typeid(EOrviECFSemResposta), recusa},
           {"EstadoCurto", estado(E::estLivre), ScTX("\xDF  ") + ScRX("\x1B" "f\xDF\x01"), typeid(EOrviECFTimeOut),
            "Impressora Schalter não está respondendo\r\nA resposta recebida não segue o protocolo da impressora: "
            "verifique a velocidade e a paridade da porta <porta>.",
            "", 1},
           // After the subtotal the driver knows the coupon is paying: nothing is asked until it closes.
           {"EstadoAposSubtotal",
            [](TOrviECF& e) {
              e.ECF().SubtotalizaCupom(0, "");
              EXPECT_EQ(e.ECF().GetEstado(), E::estPagamento);
              EXPECT_EQ(e.ECF().GetEstado(), E::estPagamento);
            },
            ScOk("\xD1 ") + ScStatus('x')},
           // Outside a sale there is no last item, and nothing but the state is asked.
           {"UltimoItemForaDaVenda", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumUltItem(), 0); }, ScStatus('x')},
       })
    v.push_back({sc, c});
  // ESC alone where a result code was awaited: a data answer too short for its sum.
  v.push_back({sc, {"EscSozinho", [](TOrviECF& e) { e.ECF().PulaLinhas(2); }, ScTX("\xEC" "102") + "RX 1B\n",
                    typeid(EOrviECFSemResposta), prefixo + "CheckSum do Retorno não é válido."}});
  // An answer field at its 1-based position over the whole answer (ESC "f" code first).
  auto campos = [](const std::string& cmd, std::size_t tamanho, const std::vector<std::pair<std::size_t, std::string>>& cs) {
    std::string d(tamanho - 4, ' ');
    for (const auto& [pos, t] : cs) d.replace(pos - 4, t.size(), t);
    return ScDados(cmd, d);
  };
  auto impresso = [](const std::string& cmd, char estado = 'x') { return ScOk(cmd) + ScStatus(estado); };
  const std::string op8 = "JOAO    ";
  const std::string fim = ScOk("\xEC" "107");
  auto tabela = [&](const std::string& cmd, int n, std::size_t tamanho,
                    const std::map<int, std::vector<std::pair<std::size_t, std::string>>>& cheias) {
    std::string t;
    for (int i = 0; i < n; ++i) {
      const std::string ind = (i < 10 ? "0" : "") + std::to_string(i);
      auto it = cheias.find(i);
      t += campos(cmd + ind, tamanho, it == cheias.end() ? std::vector<std::pair<std::size_t, std::string>>{} : it->second);
    }
    return t;
  };
  const std::string aliquotas = tabela("\xE1", 16, 42, {{1, {{4, "T"}, {5, "18.00"}, {11, "000000000012,34"}}},
                                                      {3, {{4, "S"}, {5, "05.00"}}}});
  const std::string formas = tabela("\xE2", 20, 48, {{0, {{4, "S"}, {5, "N"}, {6, "DINHEIRO"}, {27, "1.234,56"}}},
                                                    {2, {{4, "S"}, {5, "S"}, {6, "CARTAO"}}},
                                                    {3, {{4, "N"}, {6, "APAGADA"}}}});
  const std::string comprovantes =
      tabela("\xE3", 20, 124, {{1, {{4, "S"}, {5, "SANGRIA"}, {30, "N"}, {31, "  "}, {34, "000012"}, {48, "50,00"}}},
                                {4, {{4, "S"}, {5, "TEF"}, {30, "S"}, {31, "02"}}}});
  std::string longoDados(69, '0');
  longoDados.replace(0, 4, "0007");
  longoDados[4] = '1';
  longoDados.replace(5, 6, "000123");
  longoDados.replace(13, 6, "231000");
  longoDados.replace(19, 8, "28/12/26");
  longoDados.replace(27, 21, "                12,48");
  longoDados.replace(51, 18, "      1.234.567,89");
  auto comOperador = [](std::function<void(TOrviECF&)> f) {
    return [f](TOrviECF& e) {
      e.ECF().Operador = "JOAO";
      f(e);
    };
  };
  const std::vector<Caso> operacoes = {
      {"StatusLongo",
       [](TOrviECF& e) {
         EXPECT_EQ(e.ECF().GetNumECF(), "0007");
         EXPECT_EQ(e.ECF().GetNumECF(), "0007");
         EXPECT_DOUBLE_EQ(e.ECF().GetSubtotal(), 12.48);
         EXPECT_DOUBLE_EQ(e.ECF().GetGrandeTotal(), 1234567.89);
         EXPECT_EQ(e.ECF().GetDataHora(), platform::sys::EncodeDateTime(2026, 12, 28, 23, 10, 0));
         EXPECT_EQ(e.ECF().GetNumCupom(), "000123");
       },
       ScDados("\xE0  ", longoDados) + ScDados("\xE0  ", longoDados) + ScDados("\xE0  ", longoDados) +
           ScDados("\xE0  ", longoDados) + ScDados("\xE0  ", longoDados)},
      // Position 8 "2" outside a sale: the counter already moved to the next coupon.
      {"NumCupomForaDaVenda", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumCupom(), "000122"); },
       ScDados("\xE0  ", [&] {
         std::string d = longoDados;
         d[4] = '2';
         return d;
       }()) + ScStatus('x')},
      {"DadosUsuario",
       [](TOrviECF& e) {
         EXPECT_EQ(e.ECF().GetNumLoja(), "0009");
         EXPECT_EQ(e.ECF().GetCNPJ(), "12.345.678/0001-90");
         EXPECT_EQ(e.ECF().GetIE(), "123.456.789.11 ");
       },
       ScStatus('x') + campos("\xE5" "01", 268, {{151, "0009"}, {161, "12.345.678/0001-90"}, {180, "123.456.789.11"}})},
      {"Aliquotas",
       [](TOrviECF& e) {
         TOrviECFAliquotas& a = e.ECF().Aliquotas();
         ASSERT_EQ(a.Count(), 2);
         EXPECT_EQ(a[0]->Indice, "01");
         EXPECT_DOUBLE_EQ(a[0]->Aliquota, 18);
         EXPECT_DOUBLE_EQ(a[0]->Total, 12.34);
         EXPECT_EQ(a[1]->Indice, "03");
         EXPECT_EQ(a[1]->Tipo(), 'S');
       },
       aliquotas},
      {"ProgramaAliquota", [](TOrviECF& e) { e.ECF().ProgramaAliquota(7, 't', ""); }, aliquotas + ScOk("\"00T0700")},
      {"FormasPagamento",
       [](TOrviECF& e) {
         TOrviECFFormasPagamento& f = e.ECF().FormasPagamento();
         ASSERT_EQ(f.Count(), 2);
         EXPECT_EQ(f[0]->Descricao, "DINHEIRO");
         EXPECT_DOUBLE_EQ(f[0]->Total, 1234.56);
         EXPECT_FALSE(f[0]->PermiteVinculado);
         EXPECT_EQ(f[1]->Indice, "02");
         EXPECT_TRUE(f[1]->PermiteVinculado);
       },
       ScIdentificacao() + formas},
      {"ProgramaFormaPagamento",
       [](TOrviECF& e) {
         std::string d = "CHEQUE";
         e.ECF().ProgramaFormaPagamento(d, false, "");
       },
       ScIdentificacao() + formas + ScOk("$01CHEQUE              ")},
      {"Comprovantes",
       [](TOrviECF& e) {
         TOrviECFComprovantesNaoFiscais& c = e.ECF().ComprovantesNaoFiscais();
         ASSERT_EQ(c.Count(), 2);
         EXPECT_EQ(c[0]->Descricao, "SANGRIA");
         EXPECT_EQ(c[0]->Contador, 12);
         EXPECT_DOUBLE_EQ(c[0]->Total, 50);
         EXPECT_TRUE(c[1]->PermiteVinculado);
         EXPECT_EQ(c[1]->FormaPagamento, "02");
       },
       comprovantes},
      {"ProgramaComprovante",
       [](TOrviECF& e) {
         std::string d = "SUPRIMENTO";
         e.ECF().ProgramaComprovanteNaoFiscal(d, "", "");
       },
       comprovantes + ScOk("#00SUPRIMENTO" + std::string(30, ' ') + "SSSNN-1")},
      {"Cupom",
       comOperador([](TOrviECF& e) {
         e.ECF().AbreCupom();
         e.ECF().VendeItem("1", "X", "01", 2, 1.5, 0.5, "UN", "$", "D", 0);
         e.ECF().SubtotalizaCupom(0, "");
         e.ECF().EfetuaPagamento("00", 5, "OBS", false, 0);
         e.ECF().FechaCupom("", 0);
       }),
       impresso("\x01\x92") + ScIdentificacao() +
           ScOk("\xD0" + std::string(4, ' ') + "1" + std::string(12, ' ') + " X" + std::string(61, ' ') + "0000002x" "UN" +
                std::string(9, ' ') + "2" "000000150" "01") +
           ScOk(std::string("\xD3\x03\x20\x00", 4) + std::string(65, ' ') + "000000050") + impresso("\xD1 ", '{') +
           impresso(std::string("\xD5\x00\x01\x00", 4) + std::string(10, ' ') + "00" "0000000500", '{') +
           impresso("nOBS" + std::string(45, ' '), '{') + impresso("\x06  " + op8) + fim},
      {"ConsumidorNoCupom",
       [](TOrviECF& e) {
         e.ECF().Consumidor().AtribuiConsumidor("12345678901", "", "");
         e.ECF().AbreCupom();
       },
       impresso("\x01\x92") + ScIdentificacao() + ScOk("\x05  " + std::string(18, ' ') + "12345678901")},
      // A refused consumer: the printer is polled until it answers, and the consumer stays unsent
      // for the footer; a printer that never answers again fails the opening instead of hanging it.
      {"ConsumidorRecusado",
       [](TOrviECF& e) {
         e.ECF().Consumidor().AtribuiConsumidor("12345678901", "", "");
         e.ECF().AbreCupom();
         EXPECT_FALSE(e.ECF().Consumidor().Enviado());
       },
       impresso("\x01\x92") + ScIdentificacao() + ScTX("\x05  " + std::string(18, ' ') + "12345678901") +
           "RX \"A\"\n" + ScDados("\xE0  ", longoDados) + ScStatus('x')},
      {"ConsumidorRecusadoImpressoraMuda",
       [](TOrviECF& e) {
         e.ECF().Consumidor().AtribuiConsumidor("12345678901", "", "");
         e.ECF().AbreCupom();
       },
       impresso("\x01\x92") + ScIdentificacao() + ScTX("\x05  " + std::string(18, ' ') + "12345678901") +
           "RX \"A\"\n" + [] {  // the coupon number asked three times of a silent printer
             const std::string f = TOrviECFSchalter::MontaComando("\xE0  ");
             return "TX " + dev::BytesToNotation(f + f + f) + "\n";
           }(),
       typeid(EOrviECFTimeOut), "Impressora Schalter não está respondendo"},
      {"ItemAcrescimo", [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "01", 1, 1, 1, "UN", "$", "A", 0); }, "",
       typeid(EOrviECFCMDInvalido), "ECF Schalter não permite Acréscimo por Item"},
      {"ItemQuantidade", [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "01", 100000, 1, 0, "UN", "$", "D", 0); }, "",
       typeid(EOrviECFCMDInvalido), "Quantidade deve ser inferior a 99999."},
      {"SubtotalComAcrescimo", [](TOrviECF& e) { e.ECF().SubtotalizaCupom(2, ""); },
       impresso("\xD1 ", '{') +
           impresso(std::string("\xD9\x01\x00", 3) + "Acrescimo:" + std::string(15, ' ') + "0000000200", '{')},
      // The adjustment in hundredths, a half to the even one by ABNT.
      {"SubtotalArredondado",
       [](TOrviECF& e) {
         e.ECF().SubtotalizaCupom(-0.125, "");
         e.ECF().SubtotalizaCupom(2.675, "");
       },
       impresso("\xD1 ", '{') +
           impresso(std::string("\xD9\x00\x00", 3) + "Desconto:" + std::string(16, ' ') + "0000000012", '{') +
           impresso("\xD1 ", '{') +
           impresso(std::string("\xD9\x01\x00", 3) + "Acrescimo:" + std::string(15, ' ') + "0000000268", '{')},
      {"CancelaItem", [](TOrviECF& e) { e.ECF().CancelaItemVendido(3); }, ScOk("\xD4" "0003" + std::string(30, ' '))},
      {"CancelaCupomEmVenda", comOperador([](TOrviECF& e) { e.ECF().CancelaCupom(0); }),
       ScStatus('A') + ScDados("\xE0  ", longo) + impresso("\x07  " + op8 + "    ") + fim + ScStatus('x') + ScStatus('x')},
      {"CancelaCupomFechado", comOperador([](TOrviECF& e) { e.ECF().CancelaCupom(0); }),
       ScStatus('x') + impresso("\xC7  " + op8) + fim + ScStatus('x') + ScStatus('x')},
      {"NaoFiscal",
       [](TOrviECF& e) {
         e.ECF().AbreNaoFiscal("", "", "");
         e.ECF().RegistraItemNaoFiscal("01", 5, "TAXA");
       },
       impresso("\x01\x92") + impresso("\xDD ") + impresso("\xD6" "TAXA" + std::string(74, ' ') + "000000500" "01")},
      // The observation is fitted to 78 characters as typed, then taken to the printer's letters;
      // the amount rounds to hundredths.
      {"ItemNaoFiscalAcentos", [](TOrviECF& e) { e.ECF().RegistraItemNaoFiscal("02", 1.005, "AÇÚCAR"); },
       impresso("\xD6" "ACUCAR" + std::string(72, ' ') + "000000100" "02")},
      {"Gaveta", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, impresso("\xFA  ")},
      {"LeituraX", comOperador([](TOrviECF& e) { e.ECF().LeituraX(); }), impresso("\x14" + op8) + fim},
      {"Relatorio",
       comOperador([](TOrviECF& e) {
         e.ECF().AbreRelatorioGerencial(0);
         e.ECF().LinhaRelatorioGerencial("LINHA", 0);
         e.ECF().FechaRelatorio();
       }),
       impresso("\x10" + op8, 'z') + ScOk("nLINHA" + std::string(43, ' ')) + ScStatus('z') + ScStatus('z') +
           ScOk("\x06  " + op8) + fim},
      // Only a report, a sale's end or a linked receipt is closed; a sale is not.
      {"FechaFimDaVenda", comOperador([](TOrviECF& e) { e.ECF().FechaRelatorio(); }),
       ScStatus('Z') + ScStatus('Z') + ScOk("\x06  " + op8) + fim},
      {"FechaVinculado", comOperador([](TOrviECF& e) { e.ECF().FechaRelatorio(); }),
       ScStatus('|') + ScStatus('|') + ScOk("\x06  " + op8) + fim},
      {"FechaNaVenda", comOperador([](TOrviECF& e) { e.ECF().FechaRelatorio(); }), ScStatus('A') + ScStatus('A')},
      // Whether or not it closes anything, the kept X-reading is read again after it.
      {"FechaEsqueceLeituraX",
       [](TOrviECF& e) {
         EXPECT_EQ(e.ECF().GetNumCRO(), "0003");
         EXPECT_EQ(e.ECF().GetNumCRO(), "0003");
         e.ECF().FechaRelatorio();
         EXPECT_EQ(e.ECF().GetNumCRO(), "0004");
       },
       campos("\x12 ", 748, {{16, "0003"}}) + ScStatus('x') + ScStatus('x') + campos("\x12 ", 748, {{16, "0004"}})},
      {"MemoriaFiscalPorReducao", [](TOrviECF& e) { e.ECF().LeituraMemoriaFiscal(1, 2, false); },
       impresso("\x15\x02" + std::string(12, '0') + "00010002")},
      {"MemoriaFiscalPorData",
       [](TOrviECF& e) {
         e.ECF().LeituraMemoriaFiscal(platform::sys::EncodeDate(2026, 12, 1), platform::sys::EncodeDate(2026, 12, 28), false);
       },
       impresso("\x15\x01" "011226281226" "00000000")},
      {"MemoriaFiscalSerial",
       [](TOrviECF& e) {
         std::vector<std::string> linhas;
         e.ECF().LeituraMemoriaFiscalSerial(1, 2, linhas, false);
         EXPECT_EQ(linhas.size(), 3u);
       },
       ScTX("\x15\x04" + std::string(12, '0') + "00010002") + ScRX("LINHA 1\r\nLINHA 2\r\n\x04")},
      {"MemoriaFiscalSerialPorData",
       [](TOrviECF& e) {
         std::vector<std::string> linhas;
         e.ECF().LeituraMemoriaFiscalSerial(platform::sys::EncodeDate(2026, 12, 1), platform::sys::EncodeDate(2026, 12, 28),
                                            linhas, false);
         EXPECT_EQ(linhas, (std::vector<std::string>{std::string("LIN\0HA 1", 8), "", "\x04"}));
       },
       ScTX("\x15\x03" "011226281226" "00000000") + ScRX(std::string("LIN\0HA 1\r\n\r\n\x04", 13))},
      // The X-reading's data: read once, kept until a coupon step; the Z counter is the next one's.
      {"DadosLeituraX",
       [](TOrviECF& e) {
         EXPECT_EQ(e.ECF().GetNumCRZ(), "0041");
         EXPECT_EQ(e.ECF().GetNumCRO(), "0003");
         EXPECT_EQ(e.ECF().GetNumCOOInicial(), "000100");
         EXPECT_EQ(e.ECF().GetDataMovimento(), platform::sys::EncodeDate(2026, 12, 27));
         EXPECT_DOUBLE_EQ(e.ECF().GetTotalCancelamentos(), 1234.56);
         EXPECT_DOUBLE_EQ(e.ECF().GetTotalDescontos(), 1.5);
         EXPECT_DOUBLE_EQ(e.ECF().GetTotalAcrescimos(), 0.25);
         EXPECT_DOUBLE_EQ(e.ECF().GetVendaBruta(), 98765.43);
         EXPECT_DOUBLE_EQ(e.ECF().GetTotalSubstituicaoTributaria(), 10);
         EXPECT_DOUBLE_EQ(e.ECF().GetTotalIsencao(), 0);
         EXPECT_DOUBLE_EQ(e.ECF().GetTotalNaoTributado(), 3.33);
         std::vector<std::string> linhas;
         e.ECF().LeituraXSerial(linhas);
         EXPECT_EQ(linhas.size(), 1u);
         e.ECF().AbreCupom();
         EXPECT_EQ(e.ECF().GetNumCRO(), "0004");
         EXPECT_EQ(e.ECF().GetNumSerie(), "SC00012345");
       },
       campos("\x12 ", 748,
              {{4, "0042"}, {8, "27/12/26"}, {16, "0003"}, {20, "000100"}, {38, "             1.234,56"},
               {59, "                 1,50"}, {80, "0,25"}, {101, "            98.765,43"}, {122, "            10,00"},
               {140, "        abc"}, {158, "3,33"}}) +
           impresso("\x01\x92") + ScIdentificacao() + campos("\x12 ", 748, {{16, "0004"}}) + ScIdentificacao()},
      // Firmware up to 3: the item's old form with its total, the payment without its method,
      // the header lines after the opening, money the only method, F the rate index 12.
      {"FirmwareAntigo",
       comOperador([](TOrviECF& e) {
         e.ECF().AbreCupom();
         e.ECF().VendeItem("1", "X", "01", 2, 1.5, 0, "UN", "%", "D", 0);
         e.ECF().EfetuaPagamento("00", 5, "OBS", false, 0);
         std::string f = "F";
         EXPECT_EQ(e.ECF().AchaICMSAliquota(f), nullptr);
         EXPECT_EQ(f, "12");
         TOrviECFFormasPagamento& formas = e.ECF().FormasPagamento();
         ASSERT_EQ(formas.Count(), 1);
         EXPECT_EQ(formas[0]->Indice, "00");
         EXPECT_EQ(formas[0]->Descricao, "Dinheiro");
       }),
       impresso("\x01\x92") + ScIdentificacao("2.10") +
           ScOk("nItem  Codigo      Descricao" + std::string(21, ' ')) +
           ScOk("n                    Qtd            Preco" + std::string(8, ' ')) +
           ScOk("\xD6" "1" + std::string(9, ' ') + "X" + std::string(47, ' ') + "     2,00" "      1,50" "0000000300" "01") +
           impresso(std::string("\xD5\x00\x00\x00", 4) + std::string(12, ' ') + "0000000500", '{')},
      // A linked receipt: the method's receipt found in the tables, then opened for the coupon.
      {"CupomVinculado",
       [](TOrviECF& e) { e.ECF().AbreCupomVinculado("123", "02", "", 10); },
       ScIdentificacao() + formas + comprovantes + impresso("\x01\x92") + impresso("\xDE" "000123" "04" "000001000")},
      // A number wider than its field, or negative, is refused before anything goes: cut to
      // its first digits or sent without its sign it would be another amount.
      {"PagamentoQueNaoCabe", [](TOrviECF& e) { e.ECF().EfetuaPagamento("00", 123456789.01, "", false, 0); },
       ScIdentificacao(), typeid(EOrviECFCMDInvalido), "Valor de valor não cabe em 10 dígitos: 12345678901"},
      {"LinhasQueNaoCabem", [](TOrviECF& e) { e.ECF().PulaLinhas(150); }, "", typeid(EOrviECFCMDInvalido),
       "Valor de linhas não cabe em 2 dígitos: 150"},
      {"ItemNegativo", [](TOrviECF& e) { e.ECF().CancelaItemVendido(-3); }, "", typeid(EOrviECFCMDInvalido),
       "Valor negativo em item"},
      // A data answer cut short: the line falls silent before its length.
      {"RespostaCurta", [](TOrviECF& e) { e.ECF().GetSubtotal(); }, ScTX("\xE0  ") + ScRX("\x1B" "f\xE0" "0007"),
       typeid(EOrviECFTimeOut),
       "Impressora Schalter não está respondendo\r\nA resposta recebida não segue o protocolo da impressora: verifique a "
       "velocidade e a paridade da porta <porta>.",
       "", 1},
  };
  for (const Caso& c : operacoes) v.push_back({sc, c});
  return v;
}

// Mecaf: STX ESC "$" + text + ETX; answers STX "+" or "-", four characters, the code or the
// data, ETX.
std::string MeTX(const std::string& cmd) { return "TX " + dev::BytesToNotation("\x02\x1B$" + cmd + "\x03") + "\n"; }
std::string Me(const std::string& cmd, const std::string& resposta) {
  return MeTX(cmd) + "RX " + dev::BytesToNotation("\x02" + resposta + "\x03") + "\n";
}
std::string MeOk(const std::string& cmd) { return Me(cmd, "+000000"); }
std::string MeReg(int n, const std::string& dados) {
  return Me("34M" + std::string(n < 10 ? "0" : "") + std::to_string(n), "+0000" + dados);
}
// Status "32": A at 6-7, D at 10-11, B at 12-13, C at 14-15 (hex).
std::string MeStatus(const std::string& a, const std::string& d = "00", const std::string& b = "00",
                     const std::string& c = "00") {
  return Me("32", "+0000" + a + "00" + d + b + c);
}
std::string MeAtivacao(const std::string& versao = "M100000") { return MeReg(47, versao) + MeStatus("00") + MeReg(84, "00"); }

std::vector<Linha> LinhasMecaf() {
  using E = TOrviECFEstado;
  const Protocolo me{"Mecaf", ProtocoloMecaf, MeAtivacao(), TOrviECFModelo::ecfMecaf};
  const std::string prefixo = "Erro retornado pela Impressora: Mecaf\n\n";
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }; };
  auto colunas = [](int n) { return [n](TOrviECF& e) { EXPECT_EQ(e.ECF().Colunas(), n); }; };
  // The low-paper notice, counted.
  auto avisos = [](TOrviECF& e, int& n) { e.ECF().OnMsgPoucoPapel = [&n] { ++n; }; };
  // A reader of the driver and what it gives.
  auto texto = [](std::string (TOrviECFClass::*f)(), std::string v) {
    return [f, v](TOrviECF& e) { EXPECT_EQ((e.ECF().*f)(), v); };
  };
  auto valor = [](double (TOrviECFClass::*f)(), double v) {
    return [f, v](TOrviECF& e) { EXPECT_DOUBLE_EQ((e.ECF().*f)(), v); };
  };
  auto sim = [](bool (TOrviECFClass::*f)()) { return [f](TOrviECF& e) { EXPECT_TRUE((e.ECF().*f)()); }; };
  // The day the list is built; the rows that compare the printer's day with today run on it,
  // so a run crossing midnight reads the same.
  const TDateTime dia = platform::sys::Date();
  const std::string hoje = platform::sys::FormatDateTime("dd/mm/yy", dia);
  const std::string ontem = platform::sys::FormatDateTime("dd/mm/yy", dia - 1);
  auto estadoNoDia = [dia](E esperado) {
    return [dia, esperado](TOrviECF& e) {
      platform::sys::SetFixedNow(dia + 0.5);
      struct Fim {
        ~Fim() { platform::sys::ClearFixedNow(); }
      } fim;
      EXPECT_EQ(e.ECF().GetEstado(), esperado);
    };
  };
  return {
      {me, {"Ativacao", colunas(40), ""}},
      {me, {"DialetoB", colunas(48), "", typeid(void), "", MeAtivacao("M201000")}},
      {me, {"Versao302", colunas(40), "", typeid(void), "", MeAtivacao("M302000")}},
      {me, {"Status", [](TOrviECF& e) { EXPECT_TRUE(e.ECF().GetGavetaAberta()); }, MeStatus("00", "02")}},
      {me,
       {"Recusa", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, Me("240\x14P", "-000022"), typeid(EOrviECFSemResposta),
        prefixo + "Necessário abrir cupom"}},
      {me, {"FimDePapel", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, Me("240\x14P", "-000033"), typeid(EOrviECFSemPapel),
            "FIM DE PAPEL"}},
      // Code 01 of a command's answer is low paper; "01" at the start of a register's data is not.
      {me,
       {"PoucoPapelSoNoStatus",
        [avisos](TOrviECF& e) {
          int n = 0;
          avisos(e, n);
          e.ECF().AbreGaveta();
          EXPECT_EQ(n, 1);
          e.ECF().ZeraUltimaMsgPoucoPapel();
          EXPECT_EQ(e.ECF().GetNumCupom(), "012345");
          EXPECT_EQ(n, 1);
        },
        Me("240\x14P", "+000001") + MeReg(41, "012345")}},
      {me, {"EstadoRequerZ", estado(E::estRequerZ), MeStatus("21")}},
      {me, {"EstadoBloqueada", estadoNoDia(E::estBloqueada), MeStatus("04") + MeReg(83, hoje)}},
      {me, {"EstadoLivre", estadoNoDia(E::estLivre), MeStatus("04") + MeReg(83, ontem) + MeReg(84, "00")}},
      {me, {"EstadoRelatorio", estado(E::estRelatorio), MeStatus("00") + MeReg(84, "02")}},
      {me, {"EstadoPagamento", estado(E::estPagamento), MeStatus("01", "00", "00", "10")}},
      {me, {"EstadoVenda", estado(E::estVenda), MeStatus("01")}},
      {me, {"TotalPago", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetTotalPago(), 7.5); },
            MeReg(97, "000000000000250-") + MeReg(96, "000000000001000")}},
      // The linked receipt of a payment: one per coupon ("Viculado" as the maker writes it).
      {me,
       {"DoisVinculados",
        [](TOrviECF& e) {
          e.ECF().EfetuaPagamento("01", 5, "", true, 0);
          e.ECF().EfetuaPagamento("01", 5, "", true, 0);
        },
        MeOk("0701000000000000500") + MeReg(97, "000000000000000+") + MeReg(96, "000000000001000"),
        typeid(EOrviECFErro),
        "Já existe Forma de Pagamento com \ncomprovante NAO fiscal vinculado pendente. \nImpressora: Mecaf aceita "
        "apenas um \nComprovante não Fiscal Viculado por Cupom."}},
      // Nothing sold (refusal 51): a one-cent item makes a coupon that can be cancelled.
      {me,
       {"CancelaComItemFicticio", [](TOrviECF& e) { e.ECF().CancelaCupom(0); },
        Me("14", "-000051") +
            MeOk("11G0001000" "00000000001" "NN" "%0000" "  " "00000        " "0" "CUPOM SERA CANCELADO") +
            MeOk("14") + MeReg(84, "00")}},
      // Refusals: a code outside the table, one that is no number, a refused register read.
      {me, {"RecusaForaDaTabela", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, Me("240\x14P", "-000051"),
            typeid(EOrviECFSemResposta), prefixo + "Erro retornado pelo ECF: 51"}},
      {me, {"RecusaSemCodigo", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, Me("240\x14P", "-0000XY"),
            typeid(EOrviECFSemResposta), prefixo + "Erro retornado pelo ECF: 0"}},
      {me, {"RecusaDeRegistro", texto(&TOrviECFClass::GetNumSerie, ""), Me("34M49", "-000018"),
            typeid(EOrviECFSemResposta), prefixo + "Aliquota não programada ou fora do Intervalo"}},
      {me, {"RecusaComAcento", [](TOrviECF& e) { e.ECF().AbreGaveta(); }, Me("240\x14P", "-000014"),
            typeid(EOrviECFSemResposta),
            prefixo + "A situação tributária deve iniciar com `T\u00B4, `F\u00B4,`I\u00B4 ou \u00B4N\u00B4"}},
      // Short answers: what is missing reads as empty or zero.
      {me, {"RespostaCurta", texto(&TOrviECFClass::GetNumCupom, "000000"), Me("34M41", "+")}},
      {me, {"RespostaCurtaSerie", texto(&TOrviECFClass::GetNumSerie, "12"), MeReg(49, "12")}},
      {me, {"RespostaCurtaValor", valor(&TOrviECFClass::GetGrandeTotal, 0), Me("34M39", "+00")}},
      // The readers, register by register.
      {me, {"NumECF", texto(&TOrviECFClass::GetNumECF, "0012"), MeReg(48, "000012")}},
      {me, {"NumSerie", texto(&TOrviECFClass::GetNumSerie, "ABC1234567"), MeReg(49, "ABC1234567XYZ")}},
      {me, {"NumCRO", texto(&TOrviECFClass::GetNumCRO, "0007"), MeReg(43, "7   ")}},
      {me, {"NumCCF", texto(&TOrviECFClass::GetNumCCF, "000321"), MeReg(82, "000321000100")}},
      {me, {"NumCOOInicial", texto(&TOrviECFClass::GetNumCOOInicial, "000100"), MeReg(82, "000321000100")}},
      {me, {"NumGNF", texto(&TOrviECFClass::GetNumGNF, "0042"), Me("31", "+0000" + std::string(346, '9') + "0042")}},
      {me, {"NumCRZ", texto(&TOrviECFClass::GetNumCRZ, "0015"), MeReg(42, "0015")}},
      {me,
       {"CNPJeIE",
        [](TOrviECF& e) {
          EXPECT_EQ(e.ECF().GetCNPJ(), "12.345.678/0001-90");
          EXPECT_EQ(e.ECF().GetIE(), "123.456.789.11 ");
        },
        MeReg(88, "12.345.678/0001-90" "123.456.789.11 ")}},
      {me, {"DataHora", [](TOrviECF& e) {
              EXPECT_EQ(platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", e.ECF().GetDataHora()), "28/12/2026 23:10:05");
            }, Me("33", "+0000" "28/12/26 23:10:05")}},
      {me, {"DataMovimento", [](TOrviECF& e) {
              EXPECT_EQ(platform::sys::FormatDateTime("dd/mm/yyyy", e.ECF().GetDataMovimento()), "27/12/2026");
            }, MeReg(83, "27/12/26")}},
      {me, {"Subtotal", valor(&TOrviECFClass::GetSubtotal, 12.34), MeReg(96, "000000000001234")}},
      {me, {"GrandeTotal", valor(&TOrviECFClass::GetGrandeTotal, 123456.78), MeReg(39, "0000000000012345678")}},
      {me, {"VendaBruta", valor(&TOrviECFClass::GetVendaBruta, 99.99), MeReg(40, "0000000000000009999")}},
      {me, {"Acrescimos", valor(&TOrviECFClass::GetTotalAcrescimos, 1.5), MeReg(37, "000000000000150")}},
      {me, {"Cancelamentos", valor(&TOrviECFClass::GetTotalCancelamentos, 2.5), MeReg(38, "000000000000250")}},
      {me, {"Descontos", valor(&TOrviECFClass::GetTotalDescontos, 3.5), MeReg(36, "000000000000350")}},
      {me, {"Substituicao", valor(&TOrviECFClass::GetTotalSubstituicaoTributaria, 4.5), MeReg(34, "000000000000450")}},
      {me, {"NaoTributado", valor(&TOrviECFClass::GetTotalNaoTributado, 5.5), MeReg(33, "000000000000550")}},
      {me, {"Isencao", valor(&TOrviECFClass::GetTotalIsencao, 6.5), MeReg(32, "000000000000650")}},
      {me, {"DescontosISSQN", valor(&TOrviECFClass::GetTotalDescontosISSQN, 0.01),
            MeReg(87, "000000000000001" "000000000000002" "000000000000003")}},
      {me, {"AcrescimosISSQN", valor(&TOrviECFClass::GetTotalAcrescimosISSQN, 0.02),
            MeReg(87, "000000000000001" "000000000000002" "000000000000003")}},
      {me, {"CancelamentosISSQN", valor(&TOrviECFClass::GetTotalCancelamentosISSQN, 0.03),
            MeReg(87, "000000000000001" "000000000000002" "000000000000003")}},
      // Status bits the driver reads besides the state.
      {me, {"PoucoPapel", sim(&TOrviECFClass::GetPoucoPapel), MeStatus("00", "40")}},
      {me, {"HorarioVerao", sim(&TOrviECFClass::GetHorarioVerao), MeStatus("40")}},
      {me, {"ChequePronto", sim(&TOrviECFClass::GetChequePronto), MeStatus("00", "00", "04")}},
      {me, {"GavetaFechada", [](TOrviECF& e) { EXPECT_FALSE(e.ECF().GetGavetaAberta()); }, MeStatus("00", "FD")}},
      {me, {"Arredonda", sim(&TOrviECFClass::GetArredonda), MeReg(84, "40")}},
      {me, {"EstadoRequerX", estado(E::estRequerX), MeStatus("00", "00", "80")}},
      {me, {"EstadoPagamentoBit1", estado(E::estPagamento), MeStatus("01", "00", "00", "02")}},
      {me, {"EstadoPagamentoBit5", estado(E::estPagamento), MeStatus("01", "00", "00", "20")}},
      {me, {"EstadoRelatorioBit0", estado(E::estRelatorio), MeStatus("00") + MeReg(84, "01")}},
      {me, {"EstadoRelatorioBit2", estado(E::estRelatorio), MeStatus("00") + MeReg(84, "04")}},
      {me, {"EstadoArredondaNaoERelatorio", estado(E::estLivre), MeStatus("00") + MeReg(84, "40")}},
      // Tables: rates with the ISS mask, their totals, programming in the first free slot.
      {me,
       {"Aliquotas",
        [](TOrviECF& e) {
          e.ECF().CarregaAliquotas();
          e.ECF().LerTotaisAliquota();
          const TOrviECFAliquotas& a = e.ECF().Aliquotas();
          ASSERT_EQ(a.Count(), 3);
          EXPECT_EQ(a[0]->Indice, "T00");
          EXPECT_EQ(a[0]->Tipo(), 'S');
          EXPECT_EQ(a[0]->Aliquota, 5);
          EXPECT_EQ(a[0]->Total, 1);
          EXPECT_EQ(a[1]->Indice, "T01");
          EXPECT_EQ(a[1]->Tipo(), 'T');
          EXPECT_EQ(a[1]->Aliquota, 18);
          EXPECT_EQ(a[1]->Total, 2);
          EXPECT_EQ(a[2]->Indice, "T09");
          EXPECT_EQ(a[2]->Tipo(), 'S');
          EXPECT_EQ(a[2]->Aliquota, 2);
          EXPECT_EQ(a[2]->Total, 0);
        },
        MeReg(86, "00" "0201") + Me("30", "+0000" "0500" "1800" + std::string(28, '0') + "0200" + std::string(24, '0')) +
            MeReg(0, "000000000000100") + MeReg(1, "000000000000200") + Me("34M09", "+0000")}},
      {me,
       {"ProgramaAliquota", [](TOrviECF& e) { e.ECF().ProgramaAliquota(12, 's', ""); },
        MeReg(86, "00" "0000") + Me("30", "+0000" "0500" "1800" + std::string(56, '0')) + MeOk("4602" "1200" "001")}},
      {me,
       {"ProgramaAliquotaNaPosicao", [](TOrviECF& e) { e.ECF().ProgramaAliquota(7, 'T', "5"); },
        MeReg(86, "00" "0000") + Me("30", "+0000" + std::string(64, '0')) + MeOk("4605" "0700" "000")}},
      {me,
       {"FormasPagamento",
        [](TOrviECF& e) {
          e.ECF().CarregaFormasPagamento();
          ASSERT_EQ(e.ECF().FormasPagamento().Count(), 2);
          EXPECT_EQ(e.ECF().FormasPagamento()[1]->Indice, "03");
          EXPECT_EQ(e.ECF().FormasPagamento()[1]->Descricao, "Cartao");
          EXPECT_EQ(e.ECF().FormasPagamento()[1]->Total, 12.5);
        },
        [] {
          std::string t;
          for (int i = 0; i <= 15; ++i)
            t += MeReg(50 + i, (i == 0   ? std::string("Dinheiro        ")
                                : i == 3 ? std::string("Cartao          ")
                                         : std::string(16, ' ')) +
                                   (i == 3 ? std::string("000000000001250") : std::string(15, '0')));
          return t;
        }()}},
      {me,
       {"ProgramaFormaPagamento",
        [](TOrviECF& e) {
          std::string d = "Cheque";
          e.ECF().ProgramaFormaPagamento(d, false, "");
          EXPECT_EQ(d, "Cheque          ");
        },
        [] {
          std::string t;
          for (int i = 0; i <= 15; ++i)
            t += MeReg(50 + i, (i == 0 ? std::string("Dinheiro        ") : std::string(16, ' ')) + std::string(15, '0'));
          return t + MeOk("2901Cheque          ");
        }()}},
      {me,
       {"ComprovantesNaoFiscais",
        [](TOrviECF& e) {
          e.ECF().CarregaComprovantesNaoFiscais();
          ASSERT_EQ(e.ECF().ComprovantesNaoFiscais().Count(), 1);
          EXPECT_EQ(e.ECF().ComprovantesNaoFiscais()[0]->Indice, "17");
          EXPECT_EQ(e.ECF().ComprovantesNaoFiscais()[0]->Descricao, "Sangria");
          EXPECT_EQ(e.ECF().ComprovantesNaoFiscais()[0]->Total, 3);
        },
        [] {
          std::string t;
          for (int i = 16; i <= 31; ++i)
            t += MeReg(50 + i, (i == 17 ? std::string("Sangria         ") : std::string(16, ' ')) +
                                   (i == 17 ? std::string("000000000000300") : std::string(15, '0')));
          return t;
        }()}},
      {me,
       {"ProgramaComprovante",
        [](TOrviECF& e) {
          std::string d = "Suprimento";
          e.ECF().ProgramaComprovanteNaoFiscal(d, "", "");
        },
        [] {
          std::string t;
          for (int i = 16; i <= 31; ++i)
            t += MeReg(50 + i, (i == 16 ? std::string("Sangria         ") : std::string(16, ' ')) + std::string(15, '0'));
          return t + MeOk("2917Suprimento      ");
        }()}},
      // The coupon's commands in both dialects.
      {me, {"AbreCupomComDocumento", [](TOrviECF& e) {
              e.ECF().Consumidor().AtribuiConsumidor("12345678909", "", "");
              e.ECF().AbreCupom();
            }, MeOk("10" "12345678909                 ")}},
      {me, {"AbreCupomDialetoB", [](TOrviECF& e) {
              e.ECF().Consumidor().AtribuiConsumidor("12345678909", "", "");
              e.ECF().AbreCupom();
            }, MeOk("10"), typeid(void), "", MeAtivacao("M201000")}},
      {me, {"ItemTresDecimaisPercentual", [](TOrviECF& e) {
              e.ECF().VendeItem("1", "LEITE", "FF", 1.5, 2.345, 10, "LT", "%", "D", 0);
            }, MeOk("11H0001500" "00000002345" "FF" "%1000" "LT" "1            " "0" "LEITE               ")}},
      {me, {"ItemDialetoB", [](TOrviECF& e) {
              e.ECF().VendeItem("2", "PAO", "TT01", 3, 0.5, 0.1, "UN", "$", "D", 0);
            }, MeOk("11-" "003000" "00000000050" "TT01" "&000000000000010" "UN" "2            " "0" "PAO                 "),
            typeid(void), "", MeAtivacao("M400000")}},
      {me, {"ItemDescricaoGrande", [](TOrviECF& e) {
              e.ECF().DescricaoGrande = true;
              e.ECF().VendeItem("3", std::string(45, 'X'), "II", 1, 1, 0, "UN", "$", "D", 0);
            }, MeOk("11G0001000" "00000000100" "II" "&000000000000000" "UN" "3            " "2" + std::string(45, 'X') +
                    std::string(31, ' '))}},
      {me, {"ItemQuantidadeGrande", [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "FF", 10000, 1, 0, "UN", "$", "D", 0); },
            "", typeid(EOrviECFCMDInvalido), "Quantidade deve ser inferior a 9999."}},
      {me, {"ItemComAcrescimo", [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "FF", 1, 1, 1, "UN", "$", "A", 0); },
            "", typeid(EOrviECFCMDInvalido), "ECF Mecaf não permite Acréscimo por Item"}},
      // Dialect B has six digits of quantity: a thousand units or more is refused, never sent cut
      // to a tenth of itself.
      {me, {"ItemDialetoBQuantidadeGrande",
            [](TOrviECF& e) { e.ECF().VendeItem("1", "X", "FF", 1500, 1, 0, "UN", "$", "D", 0); }, "",
            typeid(EOrviECFCMDInvalido), "Valor de qtd não cabe em 6 dígitos: 1500000", MeAtivacao("M400000")}},
      // A status answer without its bytes reads as no bit set.
      {me, {"EstadoStatusCurto", estado(E::estLivre), Me("32", "+0000") + MeReg(84, "00")}},
      {me, {"CancelaItem", [](TOrviECF& e) { e.ECF().CancelaItemVendido(2); }, MeOk("12002")}},
      // An item number that does not fit three digits is refused, never sent cut to another item's.
      {me, {"CancelaItemGrande", [](TOrviECF& e) { e.ECF().CancelaItemVendido(1234); }, "", typeid(EOrviECFCMDInvalido),
            "Valor de item não cabe em 3 dígitos: 1234"}},
      {me, {"CancelaItemNegativo", [](TOrviECF& e) { e.ECF().CancelaItemVendido(-5); }, "", typeid(EOrviECFCMDInvalido),
            "Valor negativo em item"}},
      {me, {"SubtotalDesconto", [](TOrviECF& e) { e.ECF().SubtotalizaCupom(-1.25, ""); }, MeOk("06&000000000000125")}},
      {me, {"SubtotalAcrescimo", [](TOrviECF& e) { e.ECF().SubtotalizaCupom(2, ""); }, MeOk("06@&000000000000200")}},
      {me, {"PagamentoComObservacao", [](TOrviECF& e) { e.ECF().EfetuaPagamento("02", 3, "Parcela única", false, 0); },
            MeOk("0702000000000000300" "2" "Parcela unica" + std::string(27, ' ')) + MeReg(97, "000000000000000+") +
                MeReg(96, "000000000000300")}},
      {me, {"PagamentoObservacaoLonga", [](TOrviECF& e) {
              e.ECF().EfetuaPagamento("02", 3, std::string(50, 'o'), false, 0);
            }, MeOk("0702000000000000300" "4" + std::string(50, 'o') + std::string(30, ' ')) +
                   MeReg(97, "000000000000000+") + MeReg(96, "000000000000300")}},
      {me, {"Fecha", [](TOrviECF& e) { e.ECF().FechaCupom("Obrigado", 0); },
            MeOk("08S041" "Obrigado" + std::string(32, ' ') + "\n")}},
      {me, {"CancelaCupom", [](TOrviECF& e) { e.ECF().CancelaCupom(0); }, MeOk("14") + MeReg(84, "02") + MeOk("21")}},
      // Non-fiscal receipts, reports, linked receipts.
      {me, {"NaoFiscal", [](TOrviECF& e) {
              e.ECF().AbreNaoFiscal("", "", "");
              e.ECF().RegistraItemNaoFiscal("16", 5, "Troco");
              e.ECF().SubtotalizaNaoFiscal(0, "");
              e.ECF().FechaNaoFiscal("", 0);
            }, MeOk("22") + MeOk("2316000000000000500&000000000000000") + MeOk("260Troco" + std::string(35, ' ')) +
                   MeOk("21")}},
      {me, {"CancelaNaoFiscal", [](TOrviECF& e) { e.ECF().CancelaNaoFiscal(); }, MeOk("25")}},
      {me, {"LeituraX", [](TOrviECF& e) { e.ECF().LeituraX(); }, MeStatus("00") + MeOk("150")}},
      {me, {"ReducaoZ", [](TOrviECF& e) { e.ECF().ReducaoZ(kDia); }, MeOk("160")}},
      {me, {"Relatorio", [](TOrviECF& e) {
              e.ECF().AbreRelatorioGerencial(1);
              e.ECF().LinhaRelatorioGerencial("Saúde", 0);
              e.ECF().FechaRelatorio();
            }, MeOk("151") + MeOk("260Saude" + std::string(35, ' ')) + MeReg(84, "01") + MeOk("21")}},
      {me, {"FechaRelatorioSemRelatorio", [](TOrviECF& e) { e.ECF().FechaRelatorio(); }, MeReg(84, "40")}},
      {me, {"Vinculado", [](TOrviECF& e) {
              e.ECF().AbreCupomVinculado("000123", "01", "", 10);
              e.ECF().LinhaCupomVinculado("Via do cliente");
            }, MeOk("20") + MeOk("260Via do cliente" + std::string(26, ' '))}},
      // Cheque, clock and rounding, memory readings.
      {me, {"Cheque", [](TOrviECF& e) {
              e.ECF().ImprimeCheque("001", 150.5, "Fulano", "Curitiba", kDia, "Obs");
            }, MeOk("011") + MeOk("02$KH\n$\n$$($$K" "000000000015050" "Fulano" + std::string(74, ' ') +
                                  "Curitiba" + std::string(12, ' ') + "1" "281226" "Obs")}},
      {me, {"CancelaCheque", [](TOrviECF& e) { e.ECF().CancelaImpressaoCheque(); }, MeOk("04")}},
      {me, {"EntraHorarioVerao", [](TOrviECF& e) { e.ECF().MudaHorarioVerao(); }, MeStatus("00") + MeOk("27+")}},
      {me, {"SaiHorarioVerao", [](TOrviECF& e) { e.ECF().MudaHorarioVerao(); }, MeStatus("40") + MeOk("27-")}},
      {me, {"Arredondamento", [](TOrviECF& e) {
              e.ECF().MudaArredondamento(true);
              e.ECF().MudaArredondamento(false);
            }, MeOk("501") + MeOk("500")}},
      {me, {"MemoriaPorData", [](TOrviECF& e) { e.ECF().LeituraMemoriaFiscal(kDia - 3, kDia, false); },
            MeOk("17" "251226" "281226")}},
      {me, {"MemoriaPorReducao", [](TOrviECF& e) { e.ECF().LeituraMemoriaFiscal(3, 12, true); }, MeOk("18" "0003" "0012")}},
      {me, {"MemoriaSerialPorData", [](TOrviECF& e) {
              std::vector<std::string> l;
              e.ECF().LeituraMemoriaFiscalSerial(kDia - 1, kDia, l, false);
              EXPECT_EQ(l, (std::vector<std::string>{"+0000LINHA 1", "LINHA 2"}));
            }, Me("36" "271226" "281226", std::string("+0000LINHA 1\r\nLINHA\0" "2", 21))}},
      {me, {"MemoriaSerialPorReducao", [](TOrviECF& e) {
              std::vector<std::string> l;
              e.ECF().LeituraMemoriaFiscalSerial(1, 2, l, false);
              EXPECT_EQ(l, (std::vector<std::string>{"+0000Z"}));
            }, Me("37" "0001" "0002", "+0000Z")}},
      // The golden coupon: rates loaded on first use, the item, the subtotal, the payment past the
      // subtotal ended by a zero cash payment, the close.
      {me,
       {"Cupom",
        [](TOrviECF& e) {
          e.AbreCupom();
          e.VendeItem("789", "ARROZ TIPO 1 5KG BRA", "T01", 2, 1.99, 0, "UN", "$", "D");
          e.SubtotalizaCupom(0);
          e.EfetuaPagamento("00", 10);
          e.FechaCupom();
        },
        [] {
          std::string t = MeOk("10") + MeReg(86, "00" "0000") + Me("30", "+0000" "0000" "1800" + std::string(56, '0'));
          t += MeOk("11G0002000" "00000000199" "T01" "&000000000000000" "UN" "789          " "0" "ARROZ TIPO 1 5KG BRA");
          t += MeOk("06&000000000000000");
          for (int i = 0; i <= 15; ++i)
            t += MeReg(50 + i, (i == 0 ? std::string("Dinheiro        ") : std::string(16, ' ')) + std::string(15, '0'));
          t += MeOk("0700000000000001000") + MeReg(97, "000000000000602+") + MeReg(96, "000000000000398") +
               MeOk("0700000000000000000");
          // The component's closing text comes as two empty lines.
          t += MeOk("08S082" + std::string(40, ' ') + "\n" + std::string(40, ' ') + "\n");
          return t;
        }()}},
  };
}

// Yanco: STX, a 4-digit sequence, the text, ETX and the 16-bit sum high byte first; the
// printer acknowledges with 14h and answers STX, the sequence, two characters, the data, ETX
// and the sum.
std::string YaSoma(const std::string& corpo) {
  unsigned s = 0;
  for (char c : corpo) s += static_cast<unsigned char>(c);
  return std::string{static_cast<char>((s >> 8) & 0xFF), static_cast<char>(s & 0xFF)};
}
std::string YaSeq(int seq) {
  std::string s = std::to_string(seq);
  return std::string(4 - s.size(), '0') + s;
}
std::string YaQuadro(int seq, const std::string& texto) {
  const std::string c = "\x02" + YaSeq(seq) + texto + "\x03";
  return c + YaSoma(c);
}
struct YaRoteiro {
  int seq = 0;
  std::string t{};
  YaRoteiro& Cmd(const std::string& cmd, const std::string& dados = "00") {
    ++seq;
    t += "TX " + dev::BytesToNotation(YaQuadro(seq, cmd)) + "\n";
    t += "RX " + dev::BytesToNotation("\x14" + YaQuadro(seq, "00" + dados)) + "\n";
    return *this;
  }
  YaRoteiro& Linha(const std::string& l) {
    t += l + "\n";
    return *this;
  }
};
// Status "25": day state at 3, drawer at 7, paper at 9, coupon at 11, movement date at 45-50.
std::string Ya25(char dia, char cupom = '0', char gaveta = '1', char papel = '0') {
  std::string r(50, '0');
  r[2] = dia;
  r[6] = gaveta;
  r[8] = papel;
  r[10] = cupom;
  r.replace(44, 6, "281226");
  return r;
}
YaRoteiro YaAtivacao() { return YaRoteiro{}.Cmd("1FORVI", "ORVI").Cmd("25", Ya25('2')); }
std::string YaArquivo() { return Temporario() + "yanco.ini"; }

std::vector<Linha> LinhasYanco() {
  using E = TOrviECFEstado;
  const Protocolo ya{"Yanco", ProtocoloYanco, YaAtivacao().t, TOrviECFModelo::ecfYanco, [](TOrviECF& e) {
                       std::filesystem::remove(YaArquivo());
                       dynamic_cast<TOrviECFYanco&>(e.ECF()).SetNomeArqINI(YaArquivo());
                     }};
  const std::string prefixo = "Erro retornado pela Impressora: Yanco\n\n";
  auto estado = [](E esperado) { return [esperado](TOrviECF& e) { EXPECT_EQ(e.ECF().GetEstado(), esperado); }; };
  auto depois = [](const YaRoteiro& r) { return r.t.substr(YaAtivacao().t.size()); };
  auto gaveta = [](TOrviECF& e) { e.ECF().AbreGaveta(); };
  auto texto = [](std::string (TOrviECFClass::*f)(), std::string v) {
    return [f, v](TOrviECF& e) { EXPECT_EQ((e.ECF().*f)(), v); };
  };
  auto valor = [](double (TOrviECFClass::*f)(), double v) {
    return [f, v](TOrviECF& e) { EXPECT_DOUBLE_EQ((e.ECF().*f)(), v); };
  };
  // Identification: the serial at 8-17 (blanks kept), the version at 18-19.
  const std::string ya2D0 = "XXXXXXXAB1234567 01";
  // Tables: thirteen rates of 5 from 2, thirty payment methods of 15 from 98, CRO and CRZ.
  const std::string ya2E = [] {
    std::string r(760, ' ');
    r.replace(1, 4, "1800");
    r.replace(6, 4, "0700");
    r.replace(97, 8, "DINHEIRO");
    r.replace(112, 3, "---");
    r.replace(127, 6, "CARTAO");
    r.replace(749, 4, "0007");
    r.replace(754, 4, "0042");
    return r;
  }();
  return {
      {ya, {"Ativacao", [](TOrviECF& e) { EXPECT_EQ(e.ECF().ModeloStr(), "Yanco"); }, ""}},
      {ya, {"EstadoVenda", estado(E::estVenda), depois(YaAtivacao().Cmd("25", Ya25('2', '2')))}},
      {ya, {"EstadoRequerX", estado(E::estRequerX), depois(YaAtivacao().Cmd("25", Ya25('3', '0')))}},
      {ya, {"EstadoBloqueada", estado(E::estBloqueada), depois(YaAtivacao().Cmd("25", Ya25('4')))}},
      {ya, {"EstadoPagamento", estado(E::estPagamento), depois(YaAtivacao().Cmd("25", Ya25('2', '4')))}},
      {ya, {"EstadoLivre", estado(E::estLivre), depois(YaAtivacao().Cmd("25", Ya25('2', '1')))}},
      // After the subtotal the driver knows the payment phase; the printer still says selling.
      {ya, {"EstadoNaFaseDePagamento",
            [](TOrviECF& e) {
              e.ECF().SubtotalizaCupom(0, "");
              EXPECT_EQ(e.ECF().GetEstado(), E::estPagamento);
            },
            depois(YaAtivacao().Cmd("25", Ya25('2', '2')))}},
      {ya, {"Gaveta", [](TOrviECF& e) { EXPECT_TRUE(e.ECF().GetGavetaAberta()); }, depois(YaAtivacao().Cmd("25", Ya25('2', '0', '0')))}},
      {ya, {"Erro50", gaveta, depois(YaAtivacao().Cmd("26", "50")), typeid(EOrviECFSemResposta), prefixo + "Necessita Redução Z"}},
      {ya, {"DadoDeUmCaractere", gaveta, depois(YaAtivacao().Cmd("26", "5"))}},
      {ya, {"FimDePapel", gaveta, depois(YaAtivacao().Cmd("26", "10")), typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      {ya,
       {"OutraSequencia", gaveta,
        [&] {
          YaRoteiro r = YaAtivacao();
          ++r.seq;
          r.Linha("TX " + dev::BytesToNotation(YaQuadro(r.seq, "26")));
          r.Linha("RX " + dev::BytesToNotation("\x14" + YaQuadro(r.seq + 1, "0000")));
          return depois(r);
        }(),
        typeid(EOrviECFSemResposta), prefixo + "Retorno da Impressora inválido."}},
      // A garbled answer is dropped and the next one taken; only garbled ones are the printer's error.
      {ya,
       {"SomaErradaDescartada", gaveta,
        [&] {
          YaRoteiro r = YaAtivacao();
          ++r.seq;
          std::string ruim = YaQuadro(r.seq, "0000");
          ruim.back() = static_cast<char>(ruim.back() + 1);
          r.Linha("TX " + dev::BytesToNotation(YaQuadro(r.seq, "26")));
          r.Linha("RX " + dev::BytesToNotation("\x14" + ruim + YaQuadro(r.seq, "0000")));
          return depois(r);
        }()}},
      {ya,
       {"SoSomaErrada", gaveta,
        [&] {
          YaRoteiro r = YaAtivacao();
          ++r.seq;
          std::string ruim = YaQuadro(r.seq, "0000");
          ruim.back() = static_cast<char>(ruim.back() + 1);
          r.Linha("TX " + dev::BytesToNotation(YaQuadro(r.seq, "26")));
          r.Linha("RX " + dev::BytesToNotation("\x14" + ruim));
          return depois(r);
        }(),
        typeid(EOrviECFSemResposta), prefixo + "Retorno da Impressora inválido.", "", 1}},
      {ya,
       {"NAK", gaveta,
        [&] {
          YaRoteiro r = YaAtivacao();
          ++r.seq;
          r.Linha("TX " + dev::BytesToNotation(YaQuadro(r.seq, "26"))).Linha("RX 15");
          return depois(r);
        }(),
        typeid(EOrviECFSemResposta), "Impressora Yanco não reconheceu o Comando"}},
      // The golden coupon: the item numbered by the driver, its discount, the subtotal discount,
      // the payment kept in the state file and reset at the close.
      {ya,
       {"Cupom",
        [](TOrviECF& e) {
          e.AbreCupom();
          e.VendeItem("789", "ARROZ TIPO 1 PACOTE DE CINCO QUILOS BRANCO", "T01", 2, 1.5, 10, "UN", "%", "D");
          e.SubtotalizaCupom(-2);
          e.EfetuaPagamento("01", 10);
          EXPECT_EQ(e.ECF().GetTotalPago(), 10.0);
          EXPECT_EQ(platform::sys::TIniFile(YaArquivo()).ReadFloat("Variaveis", "TotalPago"), 10.0);
          e.FechaCupom();
          EXPECT_EQ(platform::sys::TIniFile(YaArquivo()).ReadFloat("Variaveis", "TotalPago"), 0.0);
        },
        [&] {
          YaRoteiro r = YaAtivacao();
          r.Cmd("130");
          r.Cmd("14789          001 ARROZ TIPO 1 PACOTE DE CIN" "000001500" "0002000" "000000003000" "01" "0");
          r.Cmd("18000000000000" "1000" "1");
          r.Cmd("1B0000000002000" "0000" "0");
          r.Cmd("2E", std::string(97, ' ') + "DINHEIRO       " + std::string(15 * 29, ' '));
          r.Cmd("1501" "0000000010000");
          r.Cmd("1600" + std::string(168, ' '));
          return depois(r);
        }()}},
      // The readers: registers "34nnn", the identification "2D0", the tables "2E" and the status.
      {ya, {"NumSerieComBrancos", texto(&TOrviECFClass::GetNumSerie, "AB1234567 "), depois(YaAtivacao().Cmd("2D0", ya2D0))}},
      {ya, {"NumVersao", texto(&TOrviECFClass::GetNumVersao, "01"), depois(YaAtivacao().Cmd("2D0", ya2D0))}},
      {ya, {"NumSerieCurta", texto(&TOrviECFClass::GetNumSerie, "AB12"), depois(YaAtivacao().Cmd("2D0", "XXXXXXXAB12"))}},
      {ya, {"NumCupom", texto(&TOrviECFClass::GetNumCupom, "001234"), depois(YaAtivacao().Cmd("34077", "001234"))}},
      {ya, {"GrandeTotal", valor(&TOrviECFClass::GetGrandeTotal, 1234.56), depois(YaAtivacao().Cmd("34001", "000000123456"))}},
      // Every reader once more: the register's text as it came, amounts in cents (not a number: 0),
      // the documents after their two-letter label, the identification read once.
      {ya, {"NumECFGuardado",
            [](TOrviECF& e) {
              EXPECT_EQ(e.ECF().GetNumECF(), " 001");
              EXPECT_EQ(e.ECF().GetNumECF(), " 001");
            },
            depois(YaAtivacao().Cmd("34076", " 001"))}},
      {ya, {"VersaoGuardada",
            [](TOrviECF& e) {
              EXPECT_EQ(e.ECF().GetNumVersao(), "01");
              EXPECT_EQ(e.ECF().GetNumVersao(), "01");
            },
            depois(YaAtivacao().Cmd("2D0", "XXXXXXXAB1234567 01"))}},
      {ya, {"Subtotal", valor(&TOrviECFClass::GetSubtotal, 12.5), depois(YaAtivacao().Cmd("34072", "000000001250"))}},
      {ya, {"VendaBruta", valor(&TOrviECFClass::GetVendaBruta, 500), depois(YaAtivacao().Cmd("34003", "000000050000"))}},
      {ya, {"TotalDescontos", valor(&TOrviECFClass::GetTotalDescontos, 1.5),
            depois(YaAtivacao().Cmd("34006", "000000000100").Cmd("34007", "000000000050"))}},
      {ya, {"TotalSubstituicaoTributaria", valor(&TOrviECFClass::GetTotalSubstituicaoTributaria, 3),
            depois(YaAtivacao().Cmd("34067", "000000000300"))}},
      {ya, {"TotalNaoTributado", valor(&TOrviECFClass::GetTotalNaoTributado, 4.5),
            depois(YaAtivacao().Cmd("34069", "000000000450"))}},
      {ya, {"TotalIsencaoNaoNumero", valor(&TOrviECFClass::GetTotalIsencao, 0),
            depois(YaAtivacao().Cmd("34068", "00000000060X"))}},
      {ya, {"CNPJ", texto(&TOrviECFClass::GetCNPJ, "12345678000199"), depois(YaAtivacao().Cmd("34073", "  CN12345678000199 "))}},
      {ya, {"IE", texto(&TOrviECFClass::GetIE, "111222333"), depois(YaAtivacao().Cmd("34074", "IE111222333"))}},
      {ya, {"ChequeNuncaPronto", [](TOrviECF& e) { EXPECT_FALSE(e.ECF().GetChequePronto()); }, ""}},
      {ya, {"TotalCancelamentos", valor(&TOrviECFClass::GetTotalCancelamentos, 10.5),
            depois(YaAtivacao().Cmd("34008", "XYZ000000001050"))}},
      {ya, {"TotalAcrescimos", valor(&TOrviECFClass::GetTotalAcrescimos, 3.5),
            depois(YaAtivacao().Cmd("34004", "000000000100").Cmd("34005", "000000000250"))}},
      {ya, {"DataHora", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetDataHora(), kDia); },
            depois(YaAtivacao().Cmd("34071", "DATA 28/12/26").Cmd("34070", "23:10V"))}},
      {ya, {"HorarioVerao", [](TOrviECF& e) { EXPECT_TRUE(e.ECF().GetHorarioVerao()); }, depois(YaAtivacao().Cmd("34070", "23:10V"))}},
      {ya, {"EntraHorarioVerao", [](TOrviECF& e) { e.ECF().MudaHorarioVerao(true); },
            depois(YaAtivacao().Cmd("34070", "23:10").Cmd("34070", "23:10").Cmd("081"))}},
      {ya, {"DataMovimento", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetDataMovimento(), platform::sys::EncodeDate(2026, 12, 28)); },
            depois(YaAtivacao().Cmd("25", Ya25('2')))}},
      {ya, {"PoucoPapel", [](TOrviECF& e) { EXPECT_TRUE(e.ECF().GetPoucoPapel()); }, depois(YaAtivacao().Cmd("25", Ya25('2', '0', '1', '1')))}},
      {ya, {"EstadoDesconhecido", estado(E::estDesconhecido), depois(YaAtivacao().Cmd("25", Ya25('5')))}},
      {ya, {"EstadoSemDados", estado(E::estDesconhecido), depois(YaAtivacao().Cmd("25", "00"))}},
      {ya,
       {"Tabelas",
        [](TOrviECF& e) {
          std::string aliquotas;
          for (const auto& a : e.ECF().Aliquotas()) aliquotas += a->Indice + "=" + std::to_string(a->Aliquota).substr(0, 5) + " ";
          EXPECT_EQ(aliquotas, "01=18.00 02=7.000 ");
          std::string formas;
          for (const auto& f : e.ECF().FormasPagamento()) formas += f->Indice + "=" + f->Descricao + " ";
          EXPECT_EQ(formas, "01=DINHEIRO 03=CARTAO ");
          EXPECT_EQ(e.ECF().GetNumCRO(), "0007");
          EXPECT_EQ(e.ECF().GetNumCRZ(), "0042");
        },
        depois(YaAtivacao().Cmd("2E", ya2E).Cmd("2E", ya2E).Cmd("2E", ya2E).Cmd("2E", ya2E))}},
      // Items: a surcharge in value; an accented text fitted after its coding; an amount too big
      // for its field is refused before anything is sent.
      {ya,
       {"ItemComAcrescimo",
        [](TOrviECF& e) { e.ECF().VendeItem("1", "PAO", "F", 1, 2.5, 0.75, "UN", "$", "A", 0); },
        depois(YaAtivacao()
                   .Cmd("141            001 PAO                       " "000002500" "0001000" "000000002500" "F" "0")
                   .Cmd("18" "000000000750" "0000" "2"))}},
      {ya,
       {"ItemAcentuado",
        [](TOrviECF& e) { e.ECF().VendeItem("7", "PÃO DE AÇÚCAR", "01", 1, 3, 0, "UN", "$", "D", 0); },
        depois(YaAtivacao().Cmd("147            001 PAO DE ACUCAR             " "000003000" "0001000" "000000003000" "01" "0"))}},
      {ya,
       {"ItemCaroDemais", [](TOrviECF& e) { e.ECF().VendeItem("7", "OURO", "01", 1, 1000000, 0, "UN", "$", "D", 0); }, "",
        typeid(EOrviECFCMDInvalido), "Valor de valorUnitario não cabe em 9 dígitos: 1000000000"}},
      {ya, {"CancelaItem", [](TOrviECF& e) { e.ECF().CancelaItemVendido(3); }, depois(YaAtivacao().Cmd("35003" + std::string(20, ' ')))}},
      {ya,
       {"CancelaCupomEmPagamento", [](TOrviECF& e) { e.ECF().CancelaCupom(0); },
        depois(YaAtivacao().Cmd("25", Ya25('2', '1')).Cmd("1E").Cmd("25", Ya25('2')).Cmd("34072", "000000000000"))}},
      {ya,
       {"CancelaCupomVendendo", [](TOrviECF& e) { e.ECF().CancelaCupom(0); },
        depois(YaAtivacao().Cmd("25", Ya25('2', '2')).Cmd("1D").Cmd("25", Ya25('2', '2')).Cmd("34072", "000000000500"))}},
      // Readings and reports: the day opens with the "1" forms when an X reading is due.
      {ya, {"LeituraX", [](TOrviECF& e) { e.ECF().Operador = "MARIA"; e.ECF().LeituraX(); },
            depois(YaAtivacao().Cmd("25", Ya25('2')).Cmd("241MARIA        "))}},
      {ya, {"LeituraXAbreDia", [](TOrviECF& e) { e.ECF().LeituraX(); }, depois(YaAtivacao().Cmd("25", Ya25('3')).Cmd("121"))}},
      {ya, {"ReducaoZ", [](TOrviECF& e) { e.ECF().Operador = "MARIA"; e.ECF().ReducaoZ(kDia); },
            depois(YaAtivacao().Cmd("221MARIA        "))}},
      {ya,
       {"RelatorioGerencial",
        [](TOrviECF& e) {
          e.ECF().AbreRelatorioGerencial(1);
          e.ECF().LinhaRelatorioGerencial("TOTAL DO DIA", 0);
          e.ECF().FechaRelatorio();
        },
        depois(YaAtivacao()
                   .Cmd("25", Ya25('2'))
                   .Cmd("240" + std::string(13, ' '))
                   .Cmd("2A0TOTAL DO DIA" + std::string(34, ' '))
                   .Cmd("25", Ya25('2'))
                   .Cmd("2C"))}},
      {ya, {"RelatorioAbreDia", [](TOrviECF& e) { e.ECF().AbreRelatorioGerencial(1); },
            depois(YaAtivacao().Cmd("25", Ya25('3')).Cmd("120"))}},
      {ya, {"FechaRelatorioComCupom", [](TOrviECF& e) { e.ECF().FechaRelatorio(); },
            depois(YaAtivacao().Cmd("25", Ya25('2', '2')).Cmd("1600" + std::string(168, ' ')))}},
      {ya,
       {"Vinculado",
        [](TOrviECF& e) {
          e.ECF().AbreCupomVinculado("", "03", "", 10);
          e.ECF().LinhaCupomVinculado("VIA DO CLIENTE");
        },
        depois(YaAtivacao().Cmd("2E", ya2E).Cmd("132").Cmd("2B0VIA DO CLIENTE" + std::string(32, ' ')))}},
      {ya, {"VinculadoSemForma", [](TOrviECF& e) { e.ECF().AbreCupomVinculado("", "02", "", 10); },
            depois(YaAtivacao().Cmd("2E", ya2E)), typeid(EOrviECFErro), "Forma de Pagamento: 02 não foi cadastrada."}},
      {ya, {"MemoriaFiscalPorData", [](TOrviECF& e) { e.ECF().LeituraMemoriaFiscal(kDia - 2, kDia, false); },
            depois(YaAtivacao().Cmd("28" "261226" "281226" "00000000" "0"))}},
      {ya, {"MemoriaFiscalPorReducao", [](TOrviECF& e) { e.ECF().LeituraMemoriaFiscal(3, 7, false); },
            depois(YaAtivacao().Cmd("28000000000000" "0003" "0007" "1"))}},
      {ya,
       {"MemoriaFiscalSerial",
        [](TOrviECF& e) {
          std::vector<std::string> linhas;
          e.ECF().LeituraMemoriaFiscalSerial(1, 10, linhas, false);
          EXPECT_EQ(linhas, (std::vector<std::string>{"LINHA 1", "LINHA 2"}));
        },
        depois(YaAtivacao().Cmd("2F", "LINHA 1\r\nLINHA 2"))}},
      {ya, {"Operador", [](TOrviECF& e) { e.ECF().IdentificaOperador("JOAO"); }, depois(YaAtivacao().Cmd("11JOAO         "))}},
      // Refusals and a bad line: a code outside the table, paper end the host ignores, a silent
      // port, a stray byte in place of the acknowledgement, an answer too short to be whole.
      {ya, {"CodigoForaDaTabela", gaveta, depois(YaAtivacao().Cmd("26", "99")), typeid(EOrviECFSemResposta), prefixo + "Erro Código (99)"}},
      {ya, {"FimDePapelIgnorado", [](TOrviECF& e) { e.ECF().IgnorarErroSemPapel = true; e.ECF().AbreGaveta(); },
            depois(YaAtivacao().Cmd("26", "10"))}},
      {ya,
       {"PortaMuda", gaveta,
        [&] {
          YaRoteiro r = YaAtivacao();
          ++r.seq;
          return depois(r.Linha("TX " + dev::BytesToNotation(YaQuadro(r.seq, "26"))));
        }(),
        typeid(EOrviECFSemResposta), "Impressora Yanco não responde (ACK = 0)", "", 1}},
      {ya,
       {"ByteEstranho", gaveta,
        [&] {
          YaRoteiro r = YaAtivacao();
          ++r.seq;
          return depois(r.Linha("TX " + dev::BytesToNotation(YaQuadro(r.seq, "26"))).Linha("RX \"A\""));
        }(),
        typeid(EOrviECFSemResposta),
        "Erro. Resposta da Impressora Yanco inválida\r\nA resposta não segue o protocolo da impressora: verifique a "
        "velocidade e a paridade da porta <porta>."}},
      {ya,
       {"RespostaCurta", gaveta,
        [&] {
          YaRoteiro r = YaAtivacao();
          ++r.seq;
          r.Linha("TX " + dev::BytesToNotation(YaQuadro(r.seq, "26")));
          return depois(r.Linha("RX " + dev::BytesToNotation("\x14" + YaQuadro(r.seq, "00"))));
        }(),
        typeid(EOrviECFTimeOut),
        "Impressora Yanco não está respondendo\r\nA resposta recebida não segue o protocolo da impressora: verifique a "
        "velocidade e a paridade da porta <porta>.",
        "", 1}},
  };
}

// The made-up maker of text answers: a 3-digit ASCII sequence, the 16-bit sum high byte first
// over the whole frame, the acknowledgement alone before the answer, a text result code in a
// two-character data, garbled answers dropped.
std::shared_ptr<const TOrviECFProtocolo> ImaginariaTexto() {
  auto p = std::make_shared<TOrviECFProtocolo>();
  p->Modelo = {.ModeloStr = "Imaginaria IT-2"};
  p->Quadro = {.Inicio = "\x02", .Fim = "\x03", .Checksum = TOrviECFChecksum::Soma16Alto, .Sequencia = true,
               .ACK = "\x06", .NAK = "\x15", .DigitosSequencia = 3, .EsperaACK = 2, .DescartaSomaErrada = true,
               .ChecksumComInicio = true};
  p->Formatos = {{"obs", {.Tipo = T::Texto, .Largura = 10}}};
  p->Comandos = {{.Operacao = Op::LeituraX, .Codigo = "X"},
                 {.Operacao = Op::FechaCupom, .Codigo = "F", .Parametros = {{.Fixo = "00"}, {"observacao", "obs"}}},
                 {.Operacao = Op::NumCupom, .Codigo = "N", .Campos = {{.Nome = "COO", .Inicio = 0, .Tamanho = 6, .Opcional = true}}},
                 {.Operacao = Op::NumSerie, .Codigo = "I", .Campos = {{.Nome = "serie", .Inicio = 2, .Tamanho = 8, .Bruto = true}}},
                 {.Codigo = "G", .Nome = "Gaveta"}};
  p->Status = {.Bytes = 1,
               .Erros = {{.Classe = C::CMDInvalido, .Mensagem = "Comando desconhecido", .Texto = "E1"},
                         {.Classe = C::FimDePapel, .Mensagem = "Sem papel", .Texto = "PP"},
                         {.Classe = C::SemResposta, .Mensagem = "Resposta de outro comando", .Texto = "ZZ"}},
               .ErroDesconhecido = "código %d",
               .CodigoNosDados = 2,
               .CodigoSucesso = "OK",
               .CodigoRespostaInvalida = "ZZ",
               .PrefixoErro = "%s: "};
  return p;
}

std::string ItQuadro(int seq, const std::string& texto) {
  std::string n = std::to_string(seq);
  const std::string c = "\x02" + std::string(3 - n.size(), '0') + n + texto + "\x03";
  return c + YaSoma(c);
}
std::string ItTroca(int seq, const std::string& cmd, const std::string& resposta, int seqResposta = 0) {
  return "TX " + dev::BytesToNotation(ItQuadro(seq, cmd)) + "\nRX " +
         dev::BytesToNotation("\x06" + ItQuadro(seqResposta ? seqResposta : seq, " " + resposta)) + "\n";
}

std::vector<Linha> LinhasImaginariaTexto() {
  const Protocolo it{"ImaginariaTexto", ImaginariaTexto, ""};
  const Protocolo umByte{"ImaginariaTexto", [] {
                           auto p = std::make_shared<TOrviECFProtocolo>(*ImaginariaTexto());
                           p->Quadro.DigitosSequencia = 0;
                           p->Quadro.SequenciaInicial = '0';
                           p->Quadro.SequenciaFinal = '9';
                           return std::shared_ptr<const TOrviECFProtocolo>(p);
                         },
                         ""};
  auto x = [](TOrviECF& e) { e.ECF().LeituraX(); };
  const std::string garbled = [] {
    std::string r = ItQuadro(1, " OK");
    r.back() = static_cast<char>(r.back() ^ 1);
    return r;
  }();
  return {
      {it, {"Aceito", x, ItTroca(1, "X", "OK")}},
      {it, {"DadosLongosSaoSucesso", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumCupom(), "000123"); }, ItTroca(1, "N", "000123")}},
      {it, {"CampoOpcionalCurto", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumCupom(), "123"); }, ItTroca(1, "N", "123")}},
      {it, {"CampoBruto", [](TOrviECF& e) { EXPECT_EQ(e.ECF().GetNumSerie(), "AB12    "); }, ItTroca(1, "I", "XXAB12    ")}},
      {it, {"ParametroFixo", [](TOrviECF& e) { e.ECF().FechaCupom("Obrigado", 0); }, ItTroca(1, "F00Obrigado  ", "OK")}},
      {it, {"Recusado", x, ItTroca(1, "X", "E1"), typeid(EOrviECFCMDInvalido), "Imaginaria IT-2: Comando desconhecido"}},
      {it, {"CodigoForaDaTabela", x, ItTroca(1, "X", "Q9"), typeid(EOrviECFSemResposta), "Imaginaria IT-2: código Q9"}},
      {it, {"FimDePapel", x, ItTroca(1, "X", "PP"), typeid(EOrviECFSemPapel), "FIM DE PAPEL"}},
      {it, {"OutraSequencia", x, ItTroca(1, "X", "OK", 2), typeid(EOrviECFSemResposta), "Imaginaria IT-2: Resposta de outro comando"}},
      {it, {"SequenciaVolta",
            [](TOrviECF& e) {
              dynamic_cast<TOrviECFProtocoloClass&>(e.ECF()).SetNumeroSequencia(999);
              e.ECF().LeituraX();
            },
            ItTroca(1, "X", "OK")}},
      {it, {"NAK", x, "TX " + dev::BytesToNotation(ItQuadro(1, "X")) + "\nRX 15\n", typeid(EOrviECFSemResposta),
            "Impressora Imaginaria IT-2 não reconheceu o Comando"}},
      {it, {"SomaErradaDescartada", x,
            "TX " + dev::BytesToNotation(ItQuadro(1, "X")) + "\nRX " + dev::BytesToNotation("\x06" + garbled + ItQuadro(1, " OK")) + "\n"}},
      {it, {"SoSomaErrada", x, "TX " + dev::BytesToNotation(ItQuadro(1, "X")) + "\nRX " + dev::BytesToNotation("\x06" + garbled) + "\n",
            typeid(EOrviECFSemResposta), "Imaginaria IT-2: Resposta de outro comando", "", 1}},
      {it, {"PortaMuda", x, "TX " + dev::BytesToNotation(ItQuadro(1, "X")) + "\n", typeid(EOrviECFSemResposta),
            "Impressora Imaginaria IT-2 não responde (ACK = 0)", "", 1}},
      // The lone acknowledgement with a one-byte sequence: "0" to "9", the next command "1".
      {umByte, {"SequenciaDeUmByte", [](TOrviECF& e) { e.ECF().LeituraX(); e.ECF().LeituraX(); },
                [] {
                  auto q = [](const std::string& t) { const std::string c = "\x02" + t + "\x03"; return c + YaSoma(c); };
                  return "TX " + dev::BytesToNotation(q("0X")) + "\nRX " + dev::BytesToNotation("\x06" + q("0 OK")) +
                         "\nTX " + dev::BytesToNotation(q("1X")) + "\nRX " + dev::BytesToNotation("\x06" + q("1 OK")) + "\n";
                }()}},
  };
}

void PrintTo(const Linha& l, std::ostream* os) { *os << l.protocolo.nome << "_" << l.caso.nome; }

class Transcricao : public ::testing::TestWithParam<Linha> {};

TEST_P(Transcricao, ReplaysTheGoldenExchange) {
  const Linha& l = GetParam();
  // The simulated printer answers at once: the drivers' fixed pauses only make the replay wait.
  // A twentieth, not none, so that a loop that pauses until a time passes does not spin; whole
  // where the case waits out a time-out of its own (the polls its pauses fit in are its exchange).
  struct PausasCurtas {
    double antes;
    explicit PausasCurtas(bool curtas) : antes(DefineEscalaDasPausas(curtas ? 0.05 : 1)) {}
    ~PausasCurtas() { DefineEscalaDasPausas(antes); }
  } pausasCurtas(l.caso.timeOut == 0);
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  dev::TTranscriptRecorder gravador;
  peer->SetRecorder(&gravador);
  dev::TPtyPeer pty(peer);
  const std::string ativacao = l.caso.ativacao.empty() ? l.protocolo.ativacao : l.caso.ativacao;
  Roteiro(*peer, ativacao + l.caso.transcricao);

  TOrviECF ecf;
  PoeModelo(ecf, l.protocolo.modelo);
  ecf.Device().SetPorta(pty.SlavePath());
  if (l.protocolo.preparo) l.protocolo.preparo(ecf);
  // A described maker takes the place of a model's driver.
  if (l.protocolo.modelo == kModeloDescrito)
    ecf.UsaDriver(std::make_unique<TOrviECFProtocoloClass>(&ecf.Device(), l.protocolo.descricao()));
  ecf.ECF().Retentar = false;
  ecf.ECF().IntervaloAposComando = 0;
  if (std::getenv("MV_ECF_LOG")) ecf.ECF().ArqLOG = std::getenv("MV_ECF_LOG");
  if (l.caso.timeOut > 0) ecf.ECF().SetTimeOut(l.caso.timeOut);
  ecf.Ativar();
  std::type_index erro = typeid(void);
  std::string mensagem;
  try {
    l.caso.acao(ecf);
  } catch (const EOrviECFErro& e) {
    erro = typeid(e);
    mensagem = e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "outside the printer's errors: " << e.what();
  }
  // The pseudo-terminal's name and speed change from run to run.
  for (std::size_t p; (p = mensagem.find("porta " + pty.SlavePath() + " a ")) != std::string::npos;)
    mensagem.replace(p, mensagem.find(" bps", p) + 4 - p, "porta <porta>");
  EXPECT_EQ(erro, l.caso.erro) << mensagem;
  EXPECT_EQ(mensagem, l.caso.mensagem);
  // The last byte the program wrote (an acknowledgement) may still be on its way to the peer.
  for (int i = 0; i < 100 && !peer->ScriptDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(gravador.Text(), ativacao + l.caso.transcricao);
  EXPECT_TRUE(peer->Mismatches().empty());
  EXPECT_TRUE(peer->ScriptDone());
  EXPECT_FALSE(ecf.ECF().AguardandoResposta());
  ecf.Desativar();
}

INSTANTIATE_TEST_SUITE_P(Protocolos, Transcricao, ::testing::ValuesIn(Linhas()), [](const auto& info) {
  return std::string(info.param.protocolo.nome) + "_" + info.param.caso.nome;
});

// Every maker's answer reader against what a bad line gives: noise, the bytes a wrong
// speed turns replies into, and a port that stays silent. An X reading must fail (never
// report success), soon, and name the port's settings when bytes came.
struct Perturbacao {
  const char* nome;
  std::string resposta;
  bool nomeiaPorta;
};

struct LinhaRuido {
  Protocolo protocolo;
  Perturbacao perturbacao;
};

std::vector<LinhaRuido> LinhasRuido() {
  const Perturbacao perturbacoes[] = {{"Ruido", Bytes("A3 7E 11 5C 9D 3F 81 2A"), true},
                                      {"VelocidadeErrada", Bytes("FF 00 00 FF 00 00 00 FF"), true},
                                      {"PortaMuda", "", false}};
  std::vector<LinhaRuido> v;
  std::set<std::string> vistos;
  for (const Linha& l : Linhas()) {
    const std::string nome = l.protocolo.nome;
    // The library rows drive the same drivers as their makers' rows; the made-up maker
    // is the transcript table's own.
    if (nome == "Imaginaria" || nome == "ImaginariaTexto" || nome == "Bemafi" || nome == "DarumaFW" || !vistos.insert(nome).second) continue;
    for (const Perturbacao& p : perturbacoes) v.push_back({l.protocolo, p});
  }
  return v;
}

void PrintTo(const LinhaRuido& l, std::ostream* os) { *os << l.protocolo.nome << "_" << l.perturbacao.nome; }

class Ruido : public ::testing::TestWithParam<LinhaRuido> {};

TEST_P(Ruido, XReadingFailsSoonNamingThePort) {
  // Registered apart (devices_ecf_ruido_tests): its real time-outs take minutes.
  if (!std::getenv("MV_ECF_RUIDO")) GTEST_SKIP() << "run by devices_ecf_ruido_tests";
  const LinhaRuido& l = GetParam();
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  dev::TPtyPeer pty(peer);
  Roteiro(*peer, l.protocolo.ativacao);
  const std::string resposta = l.perturbacao.resposta;
  peer->SetResponder([resposta](std::string_view) { return resposta; });

  TOrviECF ecf;
  PoeModelo(ecf, l.protocolo.modelo);
  ecf.Device().SetPorta(pty.SlavePath());
  if (l.protocolo.preparo) l.protocolo.preparo(ecf);
  if (l.protocolo.modelo == kModeloDescrito)
    ecf.UsaDriver(std::make_unique<TOrviECFProtocoloClass>(&ecf.Device(), l.protocolo.descricao()));
  ecf.ECF().Retentar = false;
  ecf.ECF().IntervaloAposComando = 0;
  if (std::getenv("MV_ECF_LOG")) ecf.ECF().ArqLOG = std::getenv("MV_ECF_LOG");
  ecf.ECF().SetTimeOut(1);
  ecf.Ativar();
  for (int i = 0; i < 100 && !peer->ScriptDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(peer->ScriptDone());

  const auto inicio = std::chrono::steady_clock::now();
  std::string mensagem;
  try {
    ecf.LeituraX();
    ADD_FAILURE() << "the X reading reported success";
  } catch (const EOrviECFErro& e) {
    mensagem = e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "outside the printer's errors: " << e.what();
  }
  const auto segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  // A few tries of the port's time-out (1 s), not the reading's long wait: a printer that
  // answers a reading only once printed is asked first what it answers at once.
  const double limite = 12.0;
  std::cout << l.protocolo.nome << " " << l.perturbacao.nome << ": error after " << segundos << " s\n";
  EXPECT_LT(segundos, limite) << mensagem;
  if (l.perturbacao.nomeiaPorta) { EXPECT_NE(mensagem.find(pty.SlavePath()), std::string::npos) << mensagem; }
  EXPECT_FALSE(ecf.ECF().AguardandoResposta());
  ecf.Desativar();
}

// The operator ends a long wait: the reading's 30 s end at once with their own message.
// A reader's row of the driver's command set comes before its row without a set; a set
// with no row of either kind has the driver's own reader, and one row per reader and set.
// Flags that are "anything but" and dates whose parts are read each on its own.
TEST(LeitoresConversoes, OtherThanAValueAndDatesByParts) {
  using In = TOrviECFInformacao;
  using Cv = TOrviECFConversao;
  const TOrviECFLeitor diferente{.Informacao = In::GavetaAberta, .Conversao = Cv::Diferente, .Valor = "N", .Bruto = true};
  for (const auto& [texto, esperado] : std::vector<std::pair<std::string, bool>>{
           {"N", false}, {"S", true}, {" ", true}, {"", false}, {"n", true}})
    EXPECT_EQ(FlagLida(diferente, texto), esperado) << '"' << texto << '"';
  TOrviECFLeitor aparado = diferente;
  aparado.Bruto = false;
  EXPECT_FALSE(FlagLida(aparado, " "));
  EXPECT_FALSE(FlagLida(aparado, " N "));
  // A level above a threshold, compared as text.
  const TOrviECFLeitor acima{.Informacao = In::PoucoPapel, .Conversao = Cv::Maior, .Valor = "0", .Bruto = true};
  for (const auto& [texto, esperado] : std::vector<std::pair<std::string, bool>>{
           {"0", false}, {"1", true}, {"9", true}, {"00", true}, {"", false}, {" 1", false}, {"-1", false}, {"A", true}})
    EXPECT_EQ(FlagLida(acima, texto), esperado) << '"' << texto << '"';
  TOrviECFLeitor acimaAparado = acima;
  acimaAparado.Bruto = false;
  EXPECT_TRUE(FlagLida(acimaAparado, " 1"));

  const TOrviECFLeitor partes{.Informacao = In::DataHora, .Conversao = Cv::DataHora, .Mascara = "dd/mm/yy hh:nn",
                              .PartesSoltas = true};
  const double dia = platform::sys::EncodeDate(2026, 12, 28);
  struct Caso {
    const char* texto;
    double esperado;
  };
  for (const Caso& c : std::vector<Caso>{{"28/12/26 23:10", dia + (23 * 60 + 10) / 1440.0},
                                         {"28/12/26", dia},                       // no time: midnight
                                         {"28/12/26 2", dia + 2 / 24.0},          // a short hour as it is
                                         {"28/12/26 xx:10", dia + 10 / 1440.0},   // an unreadable hour is 0
                                         {"32/12/26 23:10", (23 * 60 + 10) / 1440.0},  // no such day: the time alone
                                         {"2a/12/26 01:00", 1 / 24.0},
                                         {"28/12/26 25:00", dia + 25 / 24.0},     // the time is not checked
                                         {"", 0}})
    EXPECT_DOUBLE_EQ(DataHoraLida(partes, c.texto), c.esperado) << c.texto;
  TOrviECFLeitor inteira = partes;
  inteira.PartesSoltas = false;
  EXPECT_EQ(DataHoraLida(inteira, "28/12/26"), 0);  // the whole mask or nothing
}

// A counter without digits, a count kept always without being kept, a stand-in for a
// register's silence on another source, and a query ahead that is missing or asks one itself.
TEST(Contadores, BrokenRowsAreRefused) {
  using In = TOrviECFInformacao;
  using Cv = TOrviECFConversao;
  const std::vector<TOrviECFLeitor> leitores = {
      {.Informacao = In::NumCRO, .Registrador = "K", .Campo = "CRZ", .Conversao = Cv::Contador},
      {.Informacao = In::NumCRO, .Registrador = "K", .Campo = "CRZ", .MemorizaSempre = true},
      {.Informacao = In::NumCRO, .Operacao = Op::NumCupom, .Campo = "COO", .SemResposta = ""},
  };
  for (const auto& l : leitores) {
    TOrviECFProtocolo p = *Imaginaria();
    p.Leitores = {l};
    EXPECT_THROW(p.Verifica(), EOrviECFErro);
    p.Leitores[0].Conversao = Cv::Texto, p.Leitores[0].MemorizaSempre = false, p.Leitores[0].SemResposta.reset();
    EXPECT_NO_THROW(p.Verifica());
  }
  // Ahead of the Z: an operation the table lacks, then one that asks the state first itself.
  auto z = [](TOrviECFProtocolo& p) -> TOrviECFComando& {
    for (auto& c : p.Comandos)
      if (c.Operacao == Op::ReducaoZ) return c;
    throw EOrviECFErro("sem Z");
  };
  TOrviECFProtocolo p = *Imaginaria();
  z(p).Antes = Op::Estado;
  EXPECT_NO_THROW(p.Verifica());
  z(p).Antes = Op::NumSerie;
  EXPECT_THROW(p.Verifica(), EOrviECFErro);
  z(p).Antes = Op::LeituraX;
  for (auto& c : p.Comandos)
    if (c.Operacao == Op::LeituraX) c.Antes = Op::Estado;
  EXPECT_THROW(p.Verifica(), EOrviECFErro);
}

TEST(LeitoresPorConjunto, TheSetsRowBeforeTheRowWithoutASet) {
  using In = TOrviECFInformacao;
  TOrviECFProtocolo p = *Imaginaria();
  p.Leitores = {LeitorConstante(In::NumGRG, std::string("0")),
                {.Informacao = In::NumGRG, .Constante = "7", .Conjunto = "B"},
                {.Informacao = In::NumCDC, .Constante = "1", .Conjunto = "B"}};
  EXPECT_NO_THROW(p.Verifica());
  EXPECT_EQ(*p.Leitor(In::NumGRG, "B")->Constante, "7");
  EXPECT_EQ(*p.Leitor(In::NumGRG, "A")->Constante, "0");
  EXPECT_EQ(*p.Leitor(In::NumGRG, "")->Constante, "0");
  EXPECT_EQ(*p.Leitor(In::NumCDC, "B")->Constante, "1");
  EXPECT_EQ(p.Leitor(In::NumCDC, "A"), nullptr);
  EXPECT_EQ(p.Leitor(In::NumCDC, ""), nullptr);
  p.Leitores.push_back({.Informacao = In::NumGRG, .Constante = "8", .Conjunto = "B"});
  EXPECT_THROW(p.Verifica(), EOrviECFErro);
}

// A register padded on the left is read from its first byte that is not a blank; a signed
// amount of implied decimals keeps its sign only where the row asks for it; a flag may take
// either case.
TEST(LeitoresComSinal, PaddedRegisterSignedAmountAndCaseOfAFlag) {
  using In = TOrviECFInformacao;
  using Cv = TOrviECFConversao;
  TOrviECFProtocolo p = *Imaginaria();
  TOrviECFRegistrador pad{"P", "", {CampoNaPosicao("total", 1, 14), CampoNaPosicao("verao", 15, 1)}};
  pad.Aparado = true;
  p.Registradores.Lista.push_back(pad);
  p.Registradores.Lista.push_back({"Q", "", {CampoNaPosicao("total", 1, 14)}});
  EXPECT_NO_THROW(p.Verifica());
  EXPECT_EQ(CampoRegistrador(p.Registradores, "P", "total", "   -0000000012345v  "), "-0000000012345");
  EXPECT_EQ(CampoRegistrador(p.Registradores, "P", "verao", "   -0000000012345v  "), "v");
  EXPECT_EQ(CampoRegistrador(p.Registradores, "P", "total", "    "), "");
  EXPECT_EQ(CampoRegistrador(p.Registradores, "Q", "total", "   -0000000012345v"), "   -0000000012");
  const TOrviECFLeitor comSinal{.Informacao = In::TotalTroco, .Registrador = "P", .Campo = "total",
                                .Conversao = Cv::Valor, .Decimais = 2, .ComSinal = true};
  TOrviECFLeitor semSinal = comSinal;
  semSinal.ComSinal = false;
  const struct {
    const char* texto;
    double com, sem;
  } valores[] = {
      {"-0000000012345", -123.45, 0}, {"+0000000012345", 123.45, 0}, {"0000000012345", 123.45, 123.45},
      {"-", 0, 0},                    {"--12", 0, 0},                {"12-3", 0, 0},
      {"", 0, 0},
  };
  for (const auto& v : valores) {
    EXPECT_DOUBLE_EQ(ValorLido(comSinal, v.texto), v.com) << v.texto;
    EXPECT_DOUBLE_EQ(ValorLido(semSinal, v.texto), v.sem) << v.texto;
  }
  TOrviECFLeitor verao{.Informacao = In::HorarioVerao, .Registrador = "P", .Campo = "verao", .Conversao = Cv::Igual,
                       .Valor = "V"};
  EXPECT_FALSE(FlagLida(verao, "v"));
  verao.IgnoraCaixa = true;
  EXPECT_TRUE(FlagLida(verao, "v"));
  EXPECT_TRUE(FlagLida(verao, "V"));
  EXPECT_FALSE(FlagLida(verao, "X"));
}

// A value refused by its format is named as the caller knows it, where the row gives that name.
TEST(Rotulo, ARefusedValueGoesByTheCallersName) {
  TOrviECFProtocolo p = *Imaginaria();
  const TOrviECFComando com{.Codigo = "W", .Parametros = {{.Valor = "avanco", .Formato = "item", .Rotulo = "linhas"}},
                            .Nome = "Avanca"};
  TOrviECFComando sem = com;
  sem.Parametros[0].Rotulo.clear();
  // What a command gives: its bytes, or the refusal's text; by both ways of building it.
  auto dito = [&p](const TOrviECFComando& c, double avanco) {
    std::string corpo, parametro;
    try {
      corpo = MontaCorpo(p, c, {{"avanco", avanco}});
    } catch (const EOrviECFCMDInvalido& e) {
      corpo = e.what();
    }
    try {
      parametro = "W" + ParametrosDoComando(p, c, {{"avanco", avanco}}).at(0);
    } catch (const EOrviECFCMDInvalido& e) {
      parametro = e.what();
    }
    EXPECT_EQ(corpo, parametro) << avanco;
    return corpo;
  };
  const struct {
    double avanco;
    const char *com, *sem;
  } casos[] = {{7, "W007", "W007"},
               {1000, "Valor de linhas não cabe em 3 dígitos: 1000", "Valor de avanco não cabe em 3 dígitos: 1000"},
               {-2, "Valor negativo em linhas", "Valor negativo em avanco"}};
  for (const auto& k : casos) {
    EXPECT_EQ(dito(com, k.avanco), k.com);
    EXPECT_EQ(dito(sem, k.avanco), k.sem);
  }
}

// A state named by letters and bits of the answer: the first row whose conditions all hold,
// a place the answer does not reach holding none.
TEST(EstadoPorLetras, TheFirstRowThatHoldsNamesTheState) {
  using Es = TOrviECFEstadoDescrito;
  TOrviECFProtocolo p = *Imaginaria();
  p.Comandos.push_back({.Codigo = "E", .Nome = "Situacao"});
  p.ComandoEstado = "Situacao";
  p.EstadosPorLetras = {
      {{{.Posicao = 1, .Letras = "B"}}, Es::Bloqueada},
      {{{.Posicao = 1, .Letras = "A"}, {.Posicao = 2, .Letras = "C"}, {.Posicao = 3, .Mascara = 0x20}}, Es::Pagamento},
      {{{.Posicao = 1, .Letras = "A"}, {.Posicao = 2, .Letras = "C"}}, Es::Venda},
      {{{.Posicao = 1, .Letras = "A"}, {.Posicao = 2, .Letras = "AX"}, {.Posicao = 4}}, Es::Livre},
  };
  EXPECT_NO_THROW(p.Verifica());
  const struct {
    const char* dados;
    std::optional<Es> estado;
  } casos[] = {
      {"BC ", Es::Bloqueada}, {"AC\x20", Es::Pagamento}, {"AC\x10", Es::Venda}, {"AC", Es::Venda},
      {"AA.Z", Es::Livre},    {"AX.Z", Es::Livre},        {"AA.", std::nullopt}, {"CA.Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(EstadoDasLetras(p.EstadosPorLetras, c.dados), c.estado) << c.dados;
  // A condition on another command's answer holds only where that answer can be asked for.
  p.EstadosPorLetras.insert(p.EstadosPorLetras.begin(),
                            {{{.Posicao = 1, .Letras = "B"}, {.Posicao = 1, .Letras = "N", .Comando = "Outro"}},
                             Es::NaoFiscal});
  EXPECT_THROW(p.Verifica(), EOrviECFErro);
  p.Comandos.push_back({.Codigo = "O", .Nome = "Outro"});
  EXPECT_NO_THROW(p.Verifica());
  EXPECT_EQ(EstadoDasLetras(p.EstadosPorLetras, "BC "), Es::Bloqueada);
  int perguntas = 0;
  auto outro = [&perguntas](const std::string& comando) {
    ++perguntas;
    return comando == "Outro" ? std::string("N") : std::string();
  };
  EXPECT_EQ(EstadoDasLetras(p.EstadosPorLetras, "BC ", outro), Es::NaoFiscal);
  EXPECT_EQ(EstadoDasLetras(p.EstadosPorLetras, "AC", outro), Es::Venda);
  EXPECT_EQ(perguntas, 1);
}

TEST(Espera, TheOperatorInterruptsAWaitForTheReading) {
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  dev::TPtyPeer pty(peer);
  Roteiro(*peer, R"(TX 02 02 "0S" 03 "b"
RX 06 02 03 "0" 00 00 03 "0"
)");
  peer->SetResponder([](std::string_view) { return std::string(); });
  TOrviECF ecf;
  PoeModelo(ecf, kModeloDescrito);
  ecf.Device().SetPorta(pty.SlavePath());
  ecf.UsaDriver(std::make_unique<TOrviECFProtocoloClass>(&ecf.Device(), Imaginaria()));
  ecf.ECF().Retentar = false;
  ecf.ECF().IntervaloAposComando = 0;
  ecf.Ativar();
  std::thread operador([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ecf.ECF().InterrompeEspera();
  });
  const auto inicio = std::chrono::steady_clock::now();
  try {
    ecf.LeituraX();
    ADD_FAILURE() << "the X reading reported success";
  } catch (const EOrviECFTimeOut& e) {
    EXPECT_STREQ(e.what(), "Espera pela impressora Imaginaria IF-1 interrompida pelo operador");
  }
  operador.join();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(), 3.0);
  EXPECT_FALSE(ecf.ECF().AguardandoResposta());
  ecf.Desativar();
}

// A printer that answers a reading only once printed: after the command it answers at
// once, the reading's long wait is the operator's to end.
TEST(Espera, TheOperatorInterruptsAReadingThatAnswersOnlyOncePrinted) {
  const std::pair<const char*, std::string> makers[] = {{"Urano", UrTroca("23XXXXX", "v")},
                                                        {"Mecaf", MeStatus("00")}};
  for (const auto& [nome, pergunta] : makers) {
    SCOPED_TRACE(nome);
    std::optional<Linha> linha;
    for (const Linha& l : Linhas())
      if (std::string(l.protocolo.nome) == nome && !linha) linha = l;
    ASSERT_TRUE(linha);
    auto peer = std::make_shared<dev::TSimulatedPeer>();
    dev::TPtyPeer pty(peer);
    Roteiro(*peer, linha->protocolo.ativacao + pergunta);
    peer->SetResponder([](std::string_view) { return std::string(); });
    TOrviECF ecf;
    PoeModelo(ecf, linha->protocolo.modelo);
    ecf.Device().SetPorta(pty.SlavePath());
    if (linha->protocolo.preparo) linha->protocolo.preparo(ecf);
    ecf.ECF().Retentar = false;
    ecf.ECF().IntervaloAposComando = 0;
    ecf.ECF().SetTimeOut(1);
    ecf.Ativar();
    std::thread operador([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      ecf.ECF().InterrompeEspera();
    });
    const auto inicio = std::chrono::steady_clock::now();
    try {
      ecf.LeituraX();
      ADD_FAILURE() << "the X reading reported success";
    } catch (const EOrviECFTimeOut& e) {
      EXPECT_EQ(std::string(e.what()), "Espera pela impressora " + ecf.ECF().ModeloStr() + " interrompida pelo operador");
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    operador.join();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(), 5.0);
    EXPECT_TRUE(peer->ScriptDone());
    EXPECT_FALSE(ecf.ECF().AguardandoResposta());
    ecf.Desativar();
  }
}

// A maker that frames a described command itself (here each parameter after a "|"): the
// operations and the commands run by name hand it the command's row, the operation's values
// and the command's time-out.
class TImaginariaDeBarras : public TOrviECFProtocoloClass {
 public:
  using TOrviECFProtocoloClass::TOrviECFProtocoloClass;
  std::vector<std::string> enviados;  // code and time-out of each command
  std::string Avanca(int linhas) { return Executa("Avanca", {{"linhas", static_cast<double>(linhas)}}); }

 protected:
  std::string EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) override {
    std::string corpo = c.Codigo;
    for (const std::string& p : ParametrosDoComando(Protocolo(), c, valores)) corpo += "|" + p;
    enviados.push_back(c.Codigo + std::to_string(timeOut));
    return EnviaComando(corpo);
  }
};

TEST(EnvioDescrito, EveryDescribedCommandGoesThroughTheMakersFraming) {
  auto p = std::make_shared<TOrviECFProtocolo>(*Imaginaria());
  p->Comandos.push_back({.Codigo = "W", .Parametros = {{"linhas", "item"}}, .Nome = "Avanca"});
  auto troca = [&](const std::string& corpo, char seq) {
    return "TX " + dev::BytesToNotation(MontaQuadro(p->Quadro, corpo, seq)) + "\nRX " +
           dev::BytesToNotation("\x06" + MontaQuadro(p->Quadro, std::string(2, '\0'), seq)) + "\n";
  };
  const std::string roteiro = troca("S", '0') + troca("A|              ", '1') + troca("I|007", '2') +
                              troca("X", '3') + troca("W|003", '4');
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  dev::TTranscriptRecorder gravador;
  peer->SetRecorder(&gravador);
  dev::TPtyPeer pty(peer);
  Roteiro(*peer, roteiro);
  TOrviECF ecf;
  PoeModelo(ecf, kModeloDescrito);
  ecf.Device().SetPorta(pty.SlavePath());
  auto driver = std::make_unique<TImaginariaDeBarras>(&ecf.Device(), p);
  TImaginariaDeBarras& d = *driver;
  ecf.UsaDriver(std::move(driver));
  d.Retentar = false;
  d.IntervaloAposComando = 0;
  ecf.Ativar();
  d.AbreCupom();
  d.CancelaItemVendido(7);
  d.LeituraX();
  d.Avanca(3);
  for (int i = 0; i < 100 && !peer->ScriptDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(gravador.Text(), roteiro);
  EXPECT_TRUE(peer->Mismatches().empty());
  EXPECT_EQ(d.enviados, (std::vector<std::string>{"S0", "A0", "I0", "X30", "W0"}));
  ecf.Desativar();
}

INSTANTIATE_TEST_SUITE_P(Makers, Ruido, ::testing::ValuesIn(LinhasRuido()), [](const auto& info) {
  return std::string(info.param.protocolo.nome) + "_" + info.param.perturbacao.nome;
});

// A printer that answers noise, or at another speed, from the start: the activation
// fails with the cause, naming the port's settings as the other makers' errors do.
TEST(AtivacaoComRuido, DataRegisAndNcrNameThePort) {
  const struct {
    TOrviECFModelo modelo;
    const char* nome;
  } modelos[] = {{TOrviECFModelo::ecfDataRegis, "DataRegis"}, {TOrviECFModelo::ecfNCR, "NCR"}};
  const Perturbacao perturbacoes[] = {{"Ruido", Bytes("A3 7E 11 5C 9D 3F 81 2A"), true},
                                      {"VelocidadeErrada", Bytes("FF 00 00 FF 00 00 00 FF"), true}};
  for (const auto& m : modelos) {
    for (const Perturbacao& p : perturbacoes) {
      SCOPED_TRACE(std::string(m.nome) + " " + p.nome);
      auto peer = std::make_shared<dev::TSimulatedPeer>();
      dev::TPtyPeer pty(peer);
      const std::string resposta = p.resposta;
      peer->SetResponder([resposta](std::string_view) { return resposta; });
      TOrviECF ecf;
      ecf.SetModelo(m.modelo);
      ecf.Device().SetPorta(pty.SlavePath());
      ecf.ECF().Retentar = false;
      ecf.ECF().IntervaloAposComando = 0;
      ecf.ECF().SetTimeOut(1);
      std::string mensagem;
      try {
        ecf.Ativar();
        ADD_FAILURE() << "activated on noise";
      } catch (const EOrviECFErro& e) {
        mensagem = e.what();
      }
      const std::string inicio = "Erro inicializando a impressora " + ecf.ECF().ModeloStr() + "\r\n";
      EXPECT_EQ(mensagem.rfind(inicio, 0), 0u) << mensagem;
      EXPECT_NE(mensagem.find("verifique a velocidade e a paridade da porta " + pty.SlavePath() + " a "),
                std::string::npos)
          << mensagem;
    }
  }
}

}  // namespace
}  // namespace devices::ecf
