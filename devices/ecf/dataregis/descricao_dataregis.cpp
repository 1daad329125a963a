// DataRegis as its manual describes it: the model, the frame's bytes, the result letters
// and the status data. The printer's answer cycle (EOT, ACK then a status request, 08 and blocks)
// and its firmware families stay in dataregis.cpp.
#include <utility>

#include <platform/device/params.h>

#include "devices/ecf/dataregis/dataregis.h"

namespace devices::ecf {

namespace dev = platform::device;
using C = TOrviECFClasseErro;

std::shared_ptr<const TOrviECFProtocolo> ProtocoloDataRegis() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = dev::THandShake::hsDTR_DSR, .Colunas = 40, .ModeloStr = "DataRegis", .RFDID = "DT"};

    // Command: FE, sequence 1-250, letter, LEN, parameters, 8-bit sum of letter to the
    // last parameter. LEN follows the letter and the sum leaves the sequence out, so
    // PreparaCmd places these bytes itself.
    d->Quadro = {.Inicio = "\xFE",
                 .BytesTamanho = 1,
                 .Checksum = TOrviECFChecksum::Soma8,
                 .Sequencia = true,
                 .SequenciaInicial = 1,
                 .SequenciaFinal = 250,
                 .Tentativas = 3};  // a garbled answer is asked again at most this often

    // Commands whose printing is awaited with status requests. The readings are those of
    // firmware 05/06; families 03 and 04 send "GNS" (75 s) and "HN" (145 s), kept in the driver.
    using Op = TOrviECFOperacao;
    using T = TOrviECFTipoParametro;
    d->Formatos = {
        {"texto", {.Tipo = T::Texto}},  // as it is given
        {"valor9", {.Largura = 9, .Decimais = 2}},
        {"valor14", {.Largura = 14, .Decimais = 2}},
        {"favorecido", {.Tipo = T::Texto, .Largura = 50}},
        {"cidade", {.Tipo = T::Texto, .Largura = 20}},
        {"reducao", {.Largura = 4}},
        {"data", {.Tipo = T::Data, .Mascara = "ddmmyy"}},
    };
    auto cmd = [](const char* nome, std::string codigo, std::vector<TOrviECFParametro> parametros = {},
                  int timeOut = 0) {
      return TOrviECFComando{.Codigo = std::move(codigo), .Parametros = std::move(parametros), .TimeOut = timeOut,
                             .Nome = nome};
    };
    auto fixo = [](std::string bytes) { return TOrviECFParametro{.Fixo = std::move(bytes)}; };
    d->Comandos = {
        {.Operacao = Op::LeituraX, .Codigo = "G", .TimeOut = 33},
        {.Operacao = Op::ReducaoZ, .Codigo = "H", .TimeOut = 35},
        {.Operacao = Op::CancelaCupom, .Codigo = "F", .TimeOut = 20},

        // Payments: form, observation (18 on families 03/04, else none), amount; "c" carries the
        // subtotal's discount ("D") or surcharge ("A") after it.
        cmd("Pagamento", "D", {{"formaPagamento", "texto"}, {"observacao", "texto"}, {"valor", "valor14"}}, 15),
        cmd("PagamentoComDesconto", "c",
            {{"formaPagamento", "texto"}, {"observacao", "texto"}, {"valor", "valor14"}, {"desconto", "valor14"},
             {"sinal", "texto"}},
            15),
        // The footer message: six lines, each "S" + 40 characters or "N" + 40 blanks.
        cmd("Rodape", "S", {{"linhas", "texto"}}),
        // A non-fiscal item: observation (36 or 76), receipt 90-99, quantity 1, amount, no discount.
        cmd("ItemNaoFiscal", "A",
            {{"observacao", "texto"}, {"comprovante", "texto"}, fixo("001000"), {"valor", "valor9"}, fixo("000000")}),
        cmd("Gaveta", "N"),
        // Cheque: the bank's layout, amount, payee (50), city (20), date.
        cmd("Cheque", "UA",
            {{"modelo", "texto"}, {"valor", "valor14"}, {"favorecido", "favorecido"}, {"cidade", "cidade"},
             {"data", "data"}},
            30),
        cmd("EntraHorarioVerao", "TA", {}, 10),
        cmd("SaiHorarioVerao", "TD", {}, 10),
        // Fiscal-memory readings: printed by dates ("IN") or reductions ("iN"), sent back by dates ("IS").
        cmd("MemoriaPorData", "IN", {{"inicio", "data"}, {"fim", "data"}}),
        cmd("MemoriaPorReducao", "iN", {{"inicio", "reducao"}, {"fim", "reducao"}}),
        cmd("MemoriaSerialPorData", "IS", {{"inicio", "data"}, {"fim", "data"}}),
    };

    // The result letter, the 6th byte of the status data ("K": done). Codes 1 and 2 are
    // the driver's own: an answer that is not the command's, a status too short.
    const C R = C::SemResposta;
    d->Status.Erros = {
        {1, R, "Resposta do ECF inválida"},
        {2, R, "Não foi possivel detectar o Erro"},
        {'A', R, "Memoria Fiscal Trocada"},
        {'B', R, "Buffer de impressão Cheia"},
        {'C', R, "Comando Não Executado"},
        {'D', R, "Desconto Acima do Permitido"},
        {'E', R, "EPROM Fiscal Desconectada"},
        {'F', R, "ERRO FISCAL"},
        {'G', R, "Sem CNPJ;IE/CCM"},
        {'H', R, "Quantidade ou´Número de Relatórios Gerenciais Inválido"},
        {'I', R, "COMANDO INVÁLIDO"},
        {'J', R, "Venda Sujeita ao ICMS sem Inscrição Estadual programada"},
        {'M', R, "Memória Fiscal sem Logotipo"},
        {'N', R, "ESTADO INVÁLIDO"},
        {'P', C::SemPapel, "FIM DE PAPEL"},
        {'R', R, "Redução Z Obrigatória"},
        {'S', R, "Venda Sujeita ao ISSQN sem Inscrição Municipal Programada"},
        {'T', R, "Indice do Tributo Inválido"},
        {'U', R, "Unidade de Medida Inválida"},
        {'V', R, "Valor Total do Item Acima do Permitido"},
        {'W', R, "Falta Senha para Permitir Gravação da Senha do Primeiro Usuário"},
        {'X', R, "Leitura X Obrigatória para abertura do Caixa"},
        {'Y', R, "Tentativa de Redução Z com Data/Hora anterior a última redução Gravada"},
        {'Z', R, "Redução Z Realizada"},
        {'a', R, "Sem Número de Fabricação"},
        {'b', R, "Item de Cancelamento não encontrado"},
        {'c', R, "Cancelamento Acima do Limite"},
        {'d', R, "Data Inválida"},
        {'e', R, "Versão Incorreta do Software Básico"},
        {'f', R, "Sem Cliche"},
        {'g', R, "Quantidade ou Número de Comprovante Inválido"},
        {'h', R, "Esgotado Número de Vias para o Vinculado"},
        {'i', R, "DADOS DO COMANDO INVÁLIDO"},
        {'n', R, "Número de Finalizadora Inválido"},
        {'p', R, "Falha na Impressora"},
        {'s', R, "Desconto em Subtotal com Venda Sujeita ao ICMS/ISSQN não Permitido"},
        {'t', R, "Palavra TOTAL e/ou suas variantes encontrada"},
        {'v', R, "Cancelamento do Cupom Totalizado em Zero"},
        {'y', R, "Tentativa de Ajusta Relógio com Data/Hora anterior a última redução Gravada"},
        {'z', R, "Esgotamento da Capacidade de Gravação de dados na MF"},
    };
    d->Status.ErroDesconhecido = "Erro Código (%s)";  // %s: the letter itself
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

const TOrviECFStatusDataRegis& StatusDataRegis() {
  static const TOrviECFStatusDataRegis s{.Estado = 0, .PoucoPapel = 1, .Gaveta = 3, .Resultado = 5};
  return s;
}

TOrviECFEstado EstadoDataRegis(char letra) {
  using E = TOrviECFEstado;
  static const std::pair<char, E> estados[] = {
      {'A', E::estRequerX},  // the day's first X reading pending
      {'F', E::estPagamento},
      {'I', E::estNaoFiscal},
      {'L', E::estLivre},
      {'O', E::estRequerZ},
      {'R', E::estRelatorio},
      {'V', E::estVenda},
      {'X', E::estBloqueada},
  };
  for (const auto& [l, e] : estados)
    if (l == letra) return e;
  return E::estDesconhecido;
}

}  // namespace devices::ecf
