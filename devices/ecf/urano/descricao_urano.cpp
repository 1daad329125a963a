// Urano printers of the ESC "f" protocol, as their manual gives them: the frame, the
// commands of fixed-width fields and the status byte's texts.
#include <platform/device/params.h>

#include "urano.h"

namespace devices::ecf {

namespace {

using Op = TOrviECFOperacao;
using T = TOrviECFTipoParametro;
using C = TOrviECFClasseErro;
using I = TOrviECFInformacao;
using Cv = TOrviECFConversao;

// A fixed text of a command, blank-filled to its field.
std::string Fixo(std::string texto, std::size_t largura) {
  texto.resize(largura, ' ');
  return texto;
}

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloUrano() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = platform::device::THandShake::hsRTS_CTS, .ModeloStr = "Urano", .RFDID = "UR"};

    // Command: ESC "f", the command text, "XXXXX"; no length, checksum, sequence or ACK.
    d->Quadro = {.Inicio = "\x1B" "f", .Fim = "XXXXX"};

    d->Formatos = {
        {"item", {.Tipo = T::Numero, .Largura = 3}},
        {"indice", {.Tipo = T::Texto}},  // as the table gave it
        {"observacao17", {.Tipo = T::Texto, .Largura = 17}},
        {"centavos11", {.Tipo = T::Numero, .Largura = 11}},  // the amount in hundredths
        {"sim1", {.Tipo = T::Texto, .Largura = 1}},           // "1" yes, "0" no
        {"operador", {.Tipo = T::Texto, .Largura = 8}},
        // Hundredths with ties to the even neighbour, as the printer's own rounding.
        {"centavos10", {.Tipo = T::Numero, .Largura = 10, .Decimais = 2,
                        .Arredondamento = TOrviECFArredondamento::SeisCasasEPar}},
        {"documento18", {.Tipo = T::Texto, .Largura = 18}},
        {"observacao192", {.Tipo = T::Texto, .Largura = 192}},
    };

    d->Comandos = {
        {.Operacao = Op::Estado, .Codigo = "23"},  // one letter, no status byte
        {.Operacao = Op::AbreCupom, .Codigo = "00"},
        {.Operacao = Op::CancelaItemVendido,
         .Codigo = "02" + Fixo("Item Cancelado", 22),
         .Parametros = {{"item", "item"}}},
        {.Operacao = Op::EfetuaPagamento,
         .Codigo = "04",
         .Parametros = {{"formaPagamento", "indice"},
                        {"observacao", "observacao17"},
                        {"valor", "centavos11"},
                        {"vinculado", "sim1"}}},
        {.Operacao = Op::FechaCupom, .Codigo = "050", .Parametros = {{"operador", "operador"}}, .TimeOut = 10},
        // The reading answers only once printed: the state, answered at once, is asked first.
        {.Operacao = Op::LeituraX, .Codigo = "110", .TimeOut = 35, .Antes = Op::Estado},
        {.Operacao = Op::ReducaoZ, .Codigo = "111", .TimeOut = 35},  // the moment is not sent
        // The coupon's steps the driver picks: a surcharge or a discount on the subtotal, the
        // consumer's line ("0" a CPF of 11 digits, "1" a CNPJ) and the message before the closing,
        // the cancel of the last coupon or of the open one.
        {.Codigo = "090" + Fixo("", 10), .Parametros = {{"valor", "centavos10"}}, .Nome = "AcrescimoSubtotal"},
        {.Codigo = "100" + Fixo("", 10), .Parametros = {{"valor", "centavos10"}}, .Nome = "DescontoSubtotal"},
        {.Codigo = "34" + Fixo("IDENTIFICACAO DO CONSUMIDOR", 42),
         .Parametros = {{"tipo", "sim1"}, {"documento", "documento18"}, {.Fixo = Fixo("", 84)}},
         .Nome = "Consumidor"},
        {.Codigo = "170", .Parametros = {{"observacao", "observacao192"}}, .TimeOut = 10, .Nome = "Mensagem"},
        {.Codigo = "081", .Parametros = {{"operador", "operador"}}, .TimeOut = 20, .Nome = "CancelaUltimo"},
        {.Codigo = "07", .Parametros = {{"operador", "operador"}}, .TimeOut = 20, .Nome = "CancelaAberto"},
    };

    // The answer: one status byte ("!" accepted), then the command's data.
    d->Status.Bytes = 1;
    d->Status.Erros = {
        {0, C::SemResposta, "Nenhuma resposta do ECF"},
        {'"', C::SemResposta, "Cancelamento inválido"},
        {'#', C::SemResposta, "Abertura do Dia inválida"},
        {'$', C::SemResposta, "Aliquota inexistente"},
        {'%', C::SemResposta, "Erro na gravação da Memoria Fiscal"},
        {'\'', C::SemResposta, "Erro na gravação da Memoria Fiscal"},
        {')', C::SemResposta, "Erro na gravação da Memoria Fiscal"},
        {'(', C::SemResposta, "Impressora em intervenção técnica"},
        {'*', C::SemResposta, "Indice de Aliquota inválido"},
        {',', C::SemResposta, "Desconto Inválido"},
        {'=', C::SemResposta, "Desconto Inválido"},
        {'/', C::SemResposta, "Violaçao da memoria RAM"},
        {'0', C::SemResposta, "Comando aceito apenas durante Interveção Técnica"},
        {'2', C::SemResposta, "Fechamendo do dia (Redução Z) não realizada"},
        {'3', C::SemResposta, "Fechamendo do dia (Redução Z) já realizada"},
        {'4', C::SemResposta, "Comando fora da sequência"},
        {'5', C::SemResposta, "Venda não iniciada (Abra o Cupom)"},
        {'6', C::SemResposta, "Não houve pagamento"},
        {'7', C::SemResposta, "Cupom já totalizado"},
        {'8', C::SemResposta, "Comando inexistente"},
        {'9', C::SemResposta, "TimeOut de transmissão de Comando"},
        {'?', C::SemResposta, "Cancelamento de Cupom Inválido"},
        {'A', C::SemResposta, "Alteração do Horário de Verão não permitida nesse momento"},
        {'B', C::SemResposta, "Aliquota já programada"},
        {'E', C::SemResposta, "Memória fiscal cheia"},
        {'G', C::SemResposta, "Código de Produto inválido"},
        {'H', C::SemResposta, "Limite do Valor Total por Item ultrapassado"},
        {'I', C::SemResposta, "Cabeçalho já impresso"},
        {'J', C::SemResposta, "Alteração do Horário de Verão, somente após Redução Z"},
        {'K', C::SemResposta, "Alteração do Horário de Verão, permitida apenas 1 vez ao dia"},
        {'L', C::SemResposta, "Relógio Inconsistente"},
        {'R', C::SemResposta, "Falta Papel para autenticar documento"},
        {'S', C::SemResposta, "Não há item a descontar"},
        {'T', C::SemResposta, "Item a cancelar inexistente"},
        {'U', C::SemResposta, "Item já cancelado"},
        {'W', C::SemPapel, "Falta de Papel"},
        {'X', C::SemResposta, "Acrescimo no SubTotal inválido"},
        {'Y', C::SemResposta, "Desconto no SubTotal inválido"},
        {'[', C::SemResposta, "Total do Item Vendido resulta em Zero"},
        {']', C::SemResposta, "Indice de Forma de Pagamento inválido"},
        {'^', C::SemResposta, "Indice de Forma de Pagamento já programado"},
        {'`', C::SemResposta, "Limite de autenticação alcançado"},
        {'a', C::SemResposta, "Indice de Forma de Pagamento não programado"},
        {'b', C::SemResposta, "Valor Unitário inválido"},
        {'c', C::SemResposta, "Quantidade inválida"},
        {'d', C::SemResposta, "Aliquota inválida"},
        {'i', C::SemResposta, "Vinculado não encontrado"},
        {'j', C::SemResposta, "Valor da Aliquota inválido"},
        {'m', C::SemResposta, "Número de Vinculados por cupom, excedido"},
        {'n', C::SemResposta, "Vinculado cheio"},
        {'o', C::SemResposta, "Acrescimo financeiro não habilitado"},
    };
    // %d: the byte's code in two digits at least.
    d->Status.ErroDesconhecido = "Erro retornado pelo ECF: %d";
    // The state is the one letter "23" answers: 2 Z due, v free, w sale, x/y payment, | blocked,
    // } and ~ a report.
    using Es = TOrviECFEstadoDescrito;
    d->EstadosPorLetras = {
        {{{.Posicao = 1, .Letras = "2"}}, Es::RequerZ},    {{{.Posicao = 1, .Letras = "v"}}, Es::Livre},
        {{{.Posicao = 1, .Letras = "w"}}, Es::Venda},      {{{.Posicao = 1, .Letras = "xy"}}, Es::Pagamento},
        {{{.Posicao = 1, .Letras = "|"}}, Es::Bloqueada}, {{{.Posicao = 1, .Letras = "}~"}}, Es::Relatorio},
    };
    // The readers. Register nn is read by "24" + nn: 21 bytes after the status byte, trimmed;
    // amounts with "." as the decimal point, rounded to cents. The identification is read
    // once per activation. "271" answers "1" alone when the paper is low.
    const struct {
      I leitor;
      const char* registrador;
      Cv conversao;
      bool memoriza = false;
    } registros[] = {
        {I::Subtotal, "00", Cv::Valor},
        {I::GrandeTotal, "01", Cv::Valor},
        {I::TotalCancelamentos, "02", Cv::Valor},
        {I::TotalDescontos, "04", Cv::Valor},
        {I::TotalAcrescimos, "05", Cv::Valor},
        {I::TotalIsencao, "13", Cv::Valor},
        {I::TotalNaoTributado, "14", Cv::Valor},
        {I::TotalSubstituicaoTributaria, "15", Cv::Valor},
        {I::NumCOOInicial, "17", Cv::Texto},
        {I::NumCupom, "18", Cv::Texto},
        {I::NumGNF, "20", Cv::Texto},
        {I::NumCRO, "23", Cv::Texto, true},
        {I::NumCRZ, "24", Cv::Texto},
        {I::NumSerie, "25", Cv::Texto},
        {I::NumECF, "26", Cv::Texto, true},
        {I::CNPJ, "30", Cv::Texto},
        {I::IE, "31", Cv::Texto},
        {I::NumVersao, "97", Cv::Texto, true},
    };
    for (const auto& r : registros) {
      const std::string codigo = std::string("24") + r.registrador;
      d->Registradores.Lista.push_back({.Codigo = codigo});
      d->Leitores.push_back({.Informacao = r.leitor, .Registrador = codigo, .Conversao = r.conversao,
                             .SeparadorDecimal = '.', .Memoriza = r.memoriza});
    }
    d->Comandos.push_back({.Codigo = "271", .Nome = "PoucoPapel"});
    d->Leitores.push_back({.Informacao = I::PoucoPapel, .Comando = "PoucoPapel", .Conversao = Cv::Igual,
                           .Valor = "1", .Bruto = true});

    // The operations of one command, and those the printer has no command for (its tables are
    // not programmed from here): the non-fiscal
    // receipt and the report open with their first item or line, summer time and rounding are
    // not the printer's, and the serial reading by reductions gives nothing. A report is closed
    // only while open, with the operator's name; a linked receipt's lines are report lines.
    using A = TOrviECFAcao;
    d->Comandos.push_back({.Codigo = "19", .TimeOut = 5, .Nome = "Gaveta"});
    d->Comandos.push_back({.Codigo = "12", .Parametros = {{"operador", "operador"}}, .TimeOut = 5, .Nome = "FechaRelatorio"});
    d->Acoes = {
        {.Acao = A::AbreGaveta, .Comandos = {"Gaveta"}},
        {.Acao = A::FechaRelatorio, .Comandos = {"FechaRelatorio"}, .Estado = TOrviECFEstado::estRelatorio},
        {.Acao = A::LinhaCupomVinculado, .Como = A::LinhaRelatorioGerencial},
        {.Acao = A::AbreNaoFiscal, .Nada = true},
        {.Acao = A::AbreRelatorioGerencial, .Nada = true},
        {.Acao = A::MudaHorarioVerao, .Nada = true},
        {.Acao = A::MudaHorarioVeraoPara, .Nada = true},
        {.Acao = A::MudaArredondamento, .Nada = true},
        {.Acao = A::LeituraMemoriaFiscalSerialPorReducao, .Nada = true},
        {.Acao = A::ProgramaFormaPagamento, .Nada = true},
        {.Acao = A::ProgramaComprovanteNaoFiscal, .Nada = true},
    };

    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

}  // namespace devices::ecf
