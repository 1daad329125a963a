// The generic driver on a pseudo-terminal: each row replays a golden transcript of one
// protocol description against the component, and checks what the program sent, the
// order of the exchange and the error an answer maps to. The made-up maker "Imaginaria"
// stands for a real one: a frame with length, sequence and XOR checksum, ACK/NAK, two
// status bytes (bits, then an error code).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <platform/device/ptypeer.h>
#include <platform/device/transcript.h>
#include <platform/sys/datetime.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {
namespace {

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
  return p;
}

// Bytes from the transcript notation: hexadecimal pairs and double-quoted runs.
std::string Bytes(std::string_view nota) {
  std::string out;
  for (std::size_t i = 0; i < nota.size();) {
    if (nota[i] == ' ') {
      ++i;
    } else if (nota[i] == '"') {
      std::size_t fim = nota.find('"', i + 1);
      out += nota.substr(i + 1, fim - i - 1);
      i = fim + 1;
    } else {
      out += static_cast<char>(std::stoi(std::string(nota.substr(i, 2)), nullptr, 16));
      i += 2;
    }
  }
  return out;
}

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

struct Protocolo {
  const char* nome;
  std::function<std::shared_ptr<const TOrviECFProtocolo>()> descricao;
  std::string ativacao;  // the state read when the component activates
};

struct Caso {
  const char* nome;
  std::function<void(TOrviECF&)> acao;
  std::string transcricao;
  std::type_index erro = typeid(void);  // void: no error
  std::string mensagem{};
};

struct Linha {
  Protocolo protocolo;
  Caso caso;
};

const TDateTime kDia = platform::sys::EncodeDateTime(2026, 12, 28, 23, 10, 0);

void Venda(TOrviECF& e) { e.VendeItem("789", "ARROZ TIPO 1", "F", 2.5, 4.99); }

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
  };
  std::vector<Linha> linhas;
  for (const Caso& c : casos) linhas.push_back({imaginaria, c});
  return linhas;
}

class Transcricao : public ::testing::TestWithParam<Linha> {};

TEST_P(Transcricao, ReplaysTheGoldenExchange) {
  const Linha& l = GetParam();
  auto peer = std::make_shared<dev::TSimulatedPeer>();
  dev::TTranscriptRecorder gravador;
  peer->SetRecorder(&gravador);
  dev::TPtyPeer pty(peer);
  Roteiro(*peer, l.protocolo.ativacao + l.caso.transcricao);

  TOrviECF ecf;
  // A described maker takes the place of a model's driver.
  ecf.SetModelo(TOrviECFModelo::ecfEscECF);
  ecf.Device().SetPorta(pty.SlavePath());
  ecf.UsaDriver(std::make_unique<TOrviECFProtocoloClass>(&ecf.Device(), l.protocolo.descricao()));
  ecf.ECF().Retentar = false;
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
  EXPECT_EQ(erro, l.caso.erro) << mensagem;
  EXPECT_EQ(mensagem, l.caso.mensagem);
  EXPECT_EQ(gravador.Text(), l.protocolo.ativacao + l.caso.transcricao);
  EXPECT_TRUE(peer->Mismatches().empty());
  EXPECT_TRUE(peer->ScriptDone());
  EXPECT_FALSE(ecf.ECF().AguardandoResposta());
  ecf.Desativar();
}

INSTANTIATE_TEST_SUITE_P(Protocolos, Transcricao, ::testing::ValuesIn(Linhas()), [](const auto& info) {
  return std::string(info.param.protocolo.nome) + "_" + info.param.caso.nome;
});

}  // namespace
}  // namespace devices::ecf
