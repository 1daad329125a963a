// Mecaf as data: the model row, the command frame, the parameter formats, the commands the
// generic operations send, the status bits of "32" and the refusal texts as the maker
// spells them (backticks, U+00B4).
#include <platform/device/params.h>

#include "devices/ecf/mecaf/mecaf.h"

namespace devices::ecf {

namespace {

namespace dev = platform::device;
using Op = TOrviECFOperacao;
using S = TOrviECFSinal;
using C = TOrviECFClasseErro;

TOrviECFProtocolo Descricao() {
  TOrviECFProtocolo d;
  d.Modelo = {.HandShake = dev::THandShake::hsRTS_CTS, .Colunas = 40, .ModeloStr = "Mecaf"};

  // Command: STX ESC "$" text ETX; no length, sequence or checksum. The answer starts with
  // STX alone, so the driver reads it itself (mecaf.cpp).
  d.Quadro = {.Inicio = "\x02\x1B$", .Fim = "\x03"};

  d.Formatos = {{"item", {.Largura = 3}}};

  d.Comandos = {
      {.Operacao = Op::Estado, .Codigo = "32"},
      {.Operacao = Op::CancelaItemVendido, .Codigo = "12", .Parametros = {{"item", "item"}}, .TimeOut = 1},
      {.Operacao = Op::CancelaCupom, .Codigo = "14", .TimeOut = 18},
      {.Operacao = Op::LeituraX, .Codigo = "150", .TimeOut = 40},
      {.Operacao = Op::ReducaoZ, .Codigo = "160", .TimeOut = 40},
  };

  // The status bytes of "32", each two hex digits: A at 6-7, D at 10-11, B at 12-13,
  // C at 14-15 (indices 0-3 below). Only "32" carries them.
  enum { A, D, B, Cc };
  d.Status.Bytes = 4;
  d.Status.Bits = {
      {A, 0x01, S::CupomAberto}, {A, 0x04, S::Bloqueada}, {A, 0x20, S::RequerZ}, {D, 0x40, S::PoucoPapel},
      {B, 0x80, S::RequerX},     {Cc, 0x02 | 0x10 | 0x20, S::Pagamento},
  };

  // Codes of a refused answer ("-"), positions 6-7.
  const C R = C::SemResposta;
  d.Status.Erros = {
      {1, R, "Cabeçalho contém caracteres inválidos"},
      {2, R, "Comando inexistente"},
      {3, R, "Valor não numérico em campo numérico"},
      {4, R, "Caracteres inválidos no Comando"},
      {5, R, "Campo deve iniciar com `@\u00B4, `&\u00B4 ou `%\u00B4"},
      {6, R, "Campo deve iniciar com `$\u00B4, `#\u00B4 ou `?\u00B4"},
      {7, R, "O intervalo é inconsistente"},
      {9, R, "A palavra TOTAL não é aceita"},
      {10, R, "A sintaxe do comando está errada"},
      {11, R, "Excedeu o nº máximo de linhas permitidas pelo comando"},
      {12, R, "O terminador enviado não está obedecendo o protocolo de comunicação"},
      {13, R, "O checksum enviado está incorreto"},
      {14, R, "A situação tributária deve iniciar com `T\u00B4, `F\u00B4,`I\u00B4 ou \u00B4N\u00B4"},
      {16, R, "Data Inválida"},
      {17, R, "Hora Inválida"},
      {18, R, "Aliquota não programada ou fora do Intervalo"},
      {20, R, "Comando só aceito em Intervenção Fiscal"},
      {21, R, "Comando só aceito em Modo Normal"},
      {22, R, "Necessário abrir cupom"},
      {23, R, "Comando não aceito durante Cupom Fiscal"},
      {26, R, "O relógio já está em horário de verão"},
      {27, R, "O relógio não está em horário de verão"},
      {28, R, "Necessário realizar Redução Z"},
      {29, R, "Fechamento diário (Redução Z) já realizada"},
      {31, R, "Item inexistente ou já cancelado"},
      {32, R, "Cupom anterior não pode ser cancelado"},
      {33, C::SemPapel, "Detectado falta de papel"},
      {37, R, "Necessário realizar intervenção fiscal"},
      {38, R, "Memória fiscal não permite mais realizar vendas. Só é possível efetuar Leitura X ou da Mem.Fiscal."},
      {39, R,
       "OCORREU ALGUM PROBLEMA NA MEMORIA FISCAL. Será necessário realizar uma Intervenção Técnica Só é possível "
       "efetuar Leitura X ou da Mem.Fiscal."},
      {40, R, "Necessário programar a Data do Relógio"},
      {41, R, "Número máximo de itens por cupom ultrapassado"},
      {44, R, "Impressora em Estado de impressão de cheque"},
      {46, R, "Necessário inserir o cheque"},
      {47, R, "Necessário inserir nova bobina"},
      {48, R, "Necessário executar uma Leitura X"},
      {49, R, "Detectado algum problema na Impressora. Papel encravado, sobretensão, etc..."},
      {50, R, "Cupom já foi totalizado"},
      {53, R, "Ocorreu erro de gravação na memória fiscal"},
      {58, R, "Falta completar valor do pagamento"},
      {61, R, "Troco não realizado"},
      {63, R, "Impressora não está respondendo"},
  };
  d.Status.ErroDesconhecido = "Erro retornado pelo ECF: %d";
  return d;
}

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloMecaf() {
  static const auto p = std::make_shared<const TOrviECFProtocolo>(Descricao());
  return p;
}

}  // namespace devices::ecf
