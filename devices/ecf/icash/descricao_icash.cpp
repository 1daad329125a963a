// ICash fiscal printers as the manual gives them: the model row, the two status bytes
// (ST1 the state of the day and the document, ST2 the result of the command) with their
// texts, and the commands whose bytes the description builds.
//
// Frame of a command:  STX text ETX, then the 16-bit sum of STX to ETX, high byte first.
// The printer acknowledges a frame with ACK (06h) or NAK (15h), then answers
//   ST1 ST2                          (no data)
//   ST1 ST2 STX data ETX sum-high sum-low   (data; the program acknowledges it)
//   report text FF ST1 ST2           (readings sent to the computer)
// The description's frame puts the status bytes inside the frame and sums low byte first,
// so the frame stays in icash.cpp and the description's Quadro is left empty.
#include "devices/ecf/icash/icash.h"

namespace devices::ecf {

namespace dev = platform::device;

std::shared_ptr<const TOrviECFProtocolo> ProtocoloICash() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = dev::THandShake::hsNenhum, .ModeloStr = "ICash", .RFDID = "IC", .ConsumidorRodape = true};

    // ST2: the result of the command. A blank (20h) is success; every other code refuses the
    // command. The driver checks it, as success is not 0 here.
    d->Status.Bytes = 2;
    d->Status.ByteErro = 1;
    using C = TOrviECFClasseErro;
    d->Status.Erros = {
        {'#', C::SemResposta, "Tamanho do Comando Inválido"},
        {'$', C::SemResposta, "Comando Inválido"},
        {'%', C::SemResposta, "O Comando deve ser executado após zerar toda a memória"},
        {'&', C::SemResposta, "Não é após Redução Z"},
        {'\'', C::SemResposta, "Erro de Cupom Aberto"},
        {'(', C::SemResposta, "Dados Numéricos Inválidos"},
        {')', C::SemResposta, "Data e Hora Inválida"},
        {'*', C::SemResposta, "Comando já executado ou proibido"},
        {'+', C::SemResposta, "Erro de Texto Inválido"},
        {',', C::SemResposta, "Erro de Sequencia de Operação"},
        {'-', C::SemResposta, "Erro de Parametro Inválido"},
        {'/', C::SemResposta, "Necessário Programação Prévia"},
        {0x40, C::SemResposta, "Jumper de Intervenção na Posição Errada"},
        {'C', C::SemResposta, "Redução Z do Dia já Realizada"},
        {'D', C::SemResposta, "Efetuar Redução Z"},
        {'O', C::SemResposta, "Erro não Definido!"},
    };
    // Also for a missing ST2 (0); this text names the model before the code.
    d->Status.ErroDesconhecido = "Erro retornado pelo ECF %s: %d";

    // The commands sent through the description (code, fields side by side, seconds the
    // printer may take). The others need the printer's state or their own layout and stay
    // in operacoes_icash.cpp.
    d->Formatos = {{"item", {.Tipo = TOrviECFTipoParametro::Numero, .Largura = 3}}};
    using O = TOrviECFOperacao;
    d->Comandos = {
        {.Operacao = O::CancelaItemVendido, .Codigo = "25", .Parametros = {{"item", "item"}}, .TimeOut = 10},
        {.Operacao = O::LeituraX, .Codigo = "510", .TimeOut = 50},
    };
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

// ST1: the printer's state. It is a code, not a set of bits, and no error by itself: its
// text goes into an ST2 error, its state to GetEstado. The status table holds error codes
// only, so this one stays here.
const std::vector<TOrviECFICashST1>& EstadosICash() {
  using E = TOrviECFEstado;
  static const std::vector<TOrviECFICashST1> t = {
      {0, "", E::estDesconhecido},
      {'0', "Em período de vendas", E::estLivre},
      {'1', "Cupom Fiscal Aberto (Cabeçalho Impresso)", E::estVenda},
      {'2', "Cupom Fiscal em Posição de Efetuar Venda", E::estVenda},
      {'3', "Cupom Fiscal Totalizando Venda", E::estPagamento},
      {'4', "Cupom Fiscal Finalizando a Totalização (Formas de Pagamento)", E::estPagamento},
      {'5', "Cupom Fiscal com Totalização Finalizada", E::estPagamento},
      {'6', "Cupom Não Fiscal Aberto", E::estNaoFiscal},
      {'7', "Cupom Não Fiscal em Posição de Efetuar Venda", E::estNaoFiscal},
      {'8', "Cupom Não Fiscal Totalizando Venda", E::estNaoFiscal},
      {'9', "Cupom Não Fiscal Finalizando a Totalização", E::estNaoFiscal},
      {'A', "Cupom Não Fiscal com Totalização Finalizada", E::estNaoFiscal},
      {'B', "Emitindo Relatório Gerencial", E::estRelatorio},
      {'C', "Em Intervenção Técnica", E::estDesconhecido},
      {'D', "Dia já Encerrado", E::estBloqueada},
      {'E', "Obrigatório Fechar Dia", E::estRequerZ},
      {'F', "Comprovante de Crédito/Débito Aberto", E::estRelatorio},
      {'G', "Comprovante de Estorno Crédito/Débito Aberto", E::estDesconhecido},
      {'H', "Fora de Período de Vendas", E::estLivre},
  };
  return t;
}

const char* const kST1DesconhecidoICash = "Status retornado pelo ECF %s: %d";

}  // namespace devices::ecf
