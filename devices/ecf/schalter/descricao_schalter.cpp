// Schalter fiscal printers as the maker's manual gives them: the model's port settings, the
// result codes the printer answers in its first byte with their texts, and the queries with
// their answers' fields.
#include "devices/ecf/schalter/schalter.h"

#include <map>

namespace devices::ecf {

namespace dev = platform::device;
using C = TOrviECFClasseErro;

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSchalter() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = dev::THandShake::hsRTS_CTS, .Paridade = dev::TParity::pEven, .ModeloStr = "Schalter",
                 .RFDID = "SC"};
    // Code 0 is success and code 27 (ESC) opens a data answer: neither is in the table.
    // Every refusal reaches the program as "no answer"; 81 is the end of the paper.
    const std::string hora =
        "Somente é permitida a alteração da hora para mais ou menos uma hora, uma vez por dia e após a Redução Z. "
        "(Horario de verão) Erro: (";
    d->Status.Erros = {
        {2, C::SemResposta, "Impressora não responde."},
        {65, C::SemResposta, "Comando não permitido com a Impressora EM VENDA."},
        {68, C::SemResposta, "Cabeçalho de Venda já impresso"},
        {69, C::SemResposta, "Cabeçalho de Venda ainda não foi impresso"},
        {70, C::SemResposta, "Valor da venda do Item é inválido"},
        {73, C::SemResposta, "Valor Total de Pagamentos\u201A inferior ao Total da Venda  Erro:(73)"},
        {79, C::SemResposta, "Checksum errado. Comando inválido"},
        {80, C::SemResposta, "A palavra \"TOTAL\" não pode ser enviada para a Impressora"},
        {81, C::SemPapel, "Papel próximo do fim."},
        {86, C::SemResposta, "Nao houve nenhum pagamento. Impossível fechar o cupom."},
        {87, C::SemResposta, "Cupom já totalizado"},
        {88, C::SemResposta, "Não é possível cancelar VENDA, pois ainda não foi iniciada."},
        {89, C::SemResposta, "Comando incompleto"},
        {90, C::SemResposta, "Cupom ainda está aberto. Termine a venda primeiro, ou cancele-a."},
        {91, C::SemResposta, "Impossivel cancelar. Ultimo documento não é um Cupom Fiscal."},
        {92, C::SemResposta, "Aliquota nao programada  Erro:(92)"},
        {94, C::SemResposta, "Aliquota nao programada  Erro:(94)"},
        {99, C::SemResposta, "Impressora em Intervenção Técnica"},
        {100, C::SemResposta, "Impressora em periodo de Venda. É necessário a impressão de uma REDUÇAO Z"},
        {101, C::SemResposta, "Comando permitido somente sob Intervenção Técnica"},
        {102, C::SemResposta, "Desconto Inválido, Item já possui desconto"},
        {103, C::SemResposta, "Número de linhas comerciais excedido (8)"},
        {107, C::SemResposta, "Comando inexistente"},
        {108, C::SemResposta, "Não houve fechamento do dia Efetue uma Redução Z"},
        {110, C::SemResposta, "Data/Hora Inválida (110)"},
        {111, C::SemResposta, hora + "111)"},
        {112, C::SemResposta, "Aliquota nao programada  Erro:(112)"},
        {113, C::SemResposta,
         "Fechamento do dia anterior não foi realizado. Efetue uma REDUÇÃO Z para imprimir as Vendas de HOJE."},
        {114, C::SemResposta, "Dia já foi fechado (REDUÇÃO Z). Impossível vender hoje Impressora bloqueada até amanha"},
        {115, C::SemResposta, "Dia já foi fechado REDUÇÃO Z já foi efetuada"},
        {116, C::SemResposta, hora + "116)"},
        {118, C::SemResposta, "Valor Total de Pagamentos\u201A inferior ao Total da Venda  Erro:(118)"},
        {126, C::SemResposta, "Comando fora da sequencia"},
        {132, C::SemResposta, "Houve uma queda de energia"},
        {133, C::SemResposta, "Data/Hora Inválida (133)"},
        {136, C::SemResposta, "Parâmetros de Venda de Produtos errados (136)"},
        {137, C::SemResposta, "Valor da Venda muito alto"},
        {138, C::SemResposta, "Relógio fora de operação (138). Será necessária uma Intervenção Técnica."},
        {141, C::SemResposta, "Parâmetros de Venda de Produtos errados (141)"},
        {144, C::SemResposta, "Cupom Vinculado Pendente. Utilize a rotina CorrigeEstadoErro"},
        {146, C::SemResposta, "Não há Cupom Vinculado pendente"},
        {147, C::SemResposta, hora + "147)"},
        {148, C::SemResposta, "Relógio fora de operação (148). Será necessária uma Intervenção Técnica."},
        {149, C::SemResposta, "Nenhuma forma de pagamento foi programada"},
    };
    // The model before the code: filled by kind of mark, not in order.
    d->Status.ErroDesconhecido = "Erro na impressora %s (%d)";
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

// The queries: command bytes (an index follows for the table rows), the whole answer's
// length (ESC "f" code data sum) and its fields at their positions from 1, ESC included.
const std::map<std::string, TOrviECFSchalterConsulta>& ConsultasSchalter() {
  static const std::map<std::string, TOrviECFSchalterConsulta> c = {
      {"StatusCurto", {"\xDF  ", 8, 0, {{"usuario", 4, 1}, {"estado", 6, 1}, {"sinais", 7, 1}}}},
      {"StatusLongo",
       {"\xE0  ", 73, 0,
        {{"ecf", 4, 4}, {"documento", 8, 1}, {"coo", 9, 6}, {"hora", 17, 2}, {"minuto", 19, 2}, {"segundo", 21, 2},
         {"dia", 23, 2}, {"mes", 26, 2}, {"ano", 29, 2}, {"subtotal", 31, 21}, {"grandeTotal", 55, 18}}}},
      {"Identificacao", {"\xE4  ", 53, 0, {{"versao", 31, 4}, {"serie", 36, 10}}}},
      {"DadosUsuario", {"\xE5", 268, 60, {{"loja", 151, 4}, {"cnpj", 161, 18}, {"ie", 180, 15}}}},
      {"DadosLeituraX",
       {"\x12 ", 748, 5,
        {{"crz", 4, 4}, {"data", 8, 8}, {"cro", 16, 4}, {"cooInicial", 20, 6}, {"cancelamentos", 38, 21},
         {"descontos", 59, 21}, {"acrescimos", 80, 21}, {"vendaBruta", 101, 21}, {"substituicao", 122, 18},
         {"isencao", 140, 18}, {"naoTributado", 158, 18}}}},
      {"Aliquota", {"\xE1", 42, 0, {{"tipo", 4, 1}, {"aliquota", 5, 5}, {"total", 11, 16}}}},
      {"FormaPagamento", {"\xE2", 48, 0, {{"ativa", 4, 1}, {"vinculado", 5, 1}, {"descricao", 6, 20}, {"total", 27, 20}}}},
      {"Comprovante",
       {"\xE3", 124, 0,
        {{"ativo", 4, 1}, {"descricao", 5, 20}, {"vinculado", 30, 1}, {"formaPagamento", 31, 2}, {"contador", 34, 6},
         {"total", 48, 18}}}},
      // Its data answer is awaited as a lone result byte, as the driver always did.
      {"UltimoItem", {"\xE8  ", 1, 0, {{"item", 6, 3}}}},
      {"VinculadoPendente",
       {"\xE7", 67, 0, {{"pendente", 4, 1}, {"formaPagamento", 5, 2}, {"valor", 8, 20}, {"valor2", 29, 20}, {"coo", 50, 6}}}},
  };
  return c;
}

// The state letter of the short status; any other letter is a free printer.
const std::map<char, TOrviECFEstado>& EstadosSchalter() {
  using E = TOrviECFEstado;
  static const std::map<char, E> e = {{'A', E::estVenda},     {'Z', E::estVenda},      {'c', E::estDesconhecido},
                                      {'q', E::estRequerZ},   {'s', E::estBloqueada},  {'z', E::estRelatorio},
                                      {'{', E::estPagamento}, {'|', E::estPagamento}};
  return e;
}

}  // namespace devices::ecf
