// DataRegis as its manual describes it: the model, the frame's bytes, the commands of each
// firmware family with their answer fields, the readers, the result letters and the state
// letters. The printer's answer cycle (EOT, ACK then a status request, 08 and blocks) stays
// in dataregis.cpp.
#include <functional>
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

    // The firmware families differ in letters, layouts and time-outs: the driver's variant
    // is "03", "04" or "0506" (any other firmware: "", which takes the 05/06 rows).
    const std::vector<std::string> F0304 = {"03", "04"}, F0506 = {"0506", ""};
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
        {"operador6", {.Largura = 6}},
        {"operador10", {.Largura = 10}},
        {"letra", {.Tipo = T::Texto, .Largura = 1}},
        {"aliquota", {.Largura = 4, .Decimais = 2}},
        {"vinculado", {.Tipo = T::Logico, .Verdadeiro = "T", .Falso = "N"}},
    };
    auto cmd = [](const char* nome, std::string codigo, std::vector<TOrviECFParametro> parametros = {},
                  int timeOut = 0) {
      return TOrviECFComando{.Codigo = std::move(codigo), .Parametros = std::move(parametros), .TimeOut = timeOut,
                             .Nome = nome};
    };
    auto fixo = [](std::string bytes, std::vector<std::string> variantes = {}) {
      return TOrviECFParametro{.Fixo = std::move(bytes), .Variantes = std::move(variantes)};
    };
    auto em = [](TOrviECFParametro p, std::vector<std::string> variantes) {
      p.Variantes = std::move(variantes);
      return p;
    };
    // Answer fields as the manual counts them (from 1); a short answer leaves them empty or cut.
    auto campo = [](const char* nome, int posicao, int tamanho) {
      TOrviECFCampo c = CampoNaPosicao(nome, posicao, tamanho);
      c.Opcional = c.Bruto = true;
      return c;
    };
    auto comCampos = [](TOrviECFComando c, std::vector<TOrviECFCampo> campos) {
      c.Campos = std::move(campos);
      return c;
    };
    auto imprime = [](TOrviECFComando c) {  // its printing is awaited
      c.Imprime = true;
      return c;
    };
    auto naVariante = [](TOrviECFComando c, std::vector<std::pair<std::string, int>> t) {
      c.TimeOutNaVariante = std::move(t);
      return c;
    };
    const std::string brancos40(40, ' ');
    d->Comandos = {
        // Readings: 03/04 print X as "GNS" (75 s) and Z as "HN" (145 s).
        naVariante({.Operacao = Op::LeituraX, .Codigo = "G", .Parametros = {fixo("NS", F0304)}, .TimeOut = 33},
                   {{"03", 75}, {"04", 75}}),
        naVariante({.Operacao = Op::ReducaoZ, .Codigo = "H", .Parametros = {fixo("N", F0304)}, .TimeOut = 35},
                   {{"03", 145}, {"04", 145}}),
        {.Operacao = Op::CancelaCupom, .Codigo = "F", .TimeOut = 20},

        // Payments: form, observation (18 characters, families 03/04 only), amount; "c" carries the
        // subtotal's discount ("D") or surcharge ("A") after it.
        cmd("Pagamento", "D",
            {{"formaPagamento", "texto"}, em({"observacao", "texto"}, F0304), {"valor", "valor14"}}, 15),
        cmd("PagamentoComDesconto", "c",
            {{"formaPagamento", "texto"}, em({"observacao", "texto"}, F0304), {"valor", "valor14"},
             {"desconto", "valor14"}, {"sinal", "texto"}},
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
        imprime(cmd("MemoriaPorData", "IN", {{"inicio", "data"}, {"fim", "data"}})),
        cmd("MemoriaPorReducao", "iN", {{"inicio", "reducao"}, {"fim", "reducao"}}),
        cmd("MemoriaSerialPorData", "IS", {{"inicio", "data"}, {"fim", "data"}}),
        cmd("LeituraXSerial", "GSN", {}, 15),

        // Reports and linked receipts: 03/04 without the "00" of the report's number, the
        // linked receipt naming its payment form; each line goes with the same head.
        naVariante(imprime(cmd("AbreRelatorio", "j", {fixo("00", F0506), fixo(brancos40)}, 15)), {{"03", 75}, {"04", 75}}),
        cmd("LinhaRelatorio", "j", {fixo("00", F0506)}),
        cmd("AbreVinculado", "J",
            {em({"formaPagamento", "texto"}, F0304), fixo(std::string(38, ' '), F0304),
             em({"comprovante", "texto"}, F0506), fixo(brancos40, F0506)},
            15),
        cmd("LinhaVinculado", "J", {fixo("00", F0506)}),
        cmd("FechaRelatorio", "k", {}, 15),
        cmd("FechaRelatorioOutraLetra", "K", {}, 15),
        cmd("Operador", "O", {em({"codigo", "operador6"}, F0304), em({"codigo", "operador10"}, F0506)}),

        // Programming: a rate (type letter, percent), a payment form of 14 characters (03/04:
        // the text and "/"; else linked-receipt flag, text, "01"), a non-fiscal receipt of 20,
        // a unit of 2 (05/06 only). The driver fills the texts, as it gives them back.
        cmd("ProgramaAliquota", "Z01", {{"letra", "letra"}, {"aliquota", "aliquota"}}, 20),
        cmd("ProgramaForma", "t01",
            {em({"vinculado", "vinculado"}, F0506), {"descricao", "texto"}, fixo("/", F0304), fixo("01", F0506)}),
        cmd("ProgramaComprovante", "e01", {{"descricao", "texto"}, fixo("01")}),
        cmd("ProgramaUnidade", "s01", {{"descricao", "texto"}}),

        // Registers read by the readers below.
        comCampos(cmd("Status", "R"),
                  {campo("estado", 1, 1), campo("poucoPapel", 2, 1), campo("gaveta", 4, 1), campo("resultado", 6, 1)}),
        // Date, time and the counters of the day: 05/06 and 03/04 place them apart.
        comCampos(cmd("Relogio", "d"), {campo("momento", 1, 14), campo("verao", 9, 1), campo("COO", 15, 6),
                                        campo("GT", 21, 16), campo("verao0304", 15, 1), campo("COO0304", 16, 6)}),
        comCampos(cmd("Identificacao", "l"), {campo("ECF", 15, 3), campo("operador", 22, 10), campo("serie", 32, 7),
                                              campo("CNPJ", 195, 20), campo("IE", 215, 20)}),
        // Families 03 ("PS") and 04 ("PA").
        comCampos(cmd("Identificacao0304", "P", {fixo("S", {"03"}), fixo("A", {"04"})}),
                  {campo("ECF", 7, 3), campo("serie", 14, 6), campo("CNPJ", 141, 20), campo("IE", 161, 20)}),
        comCampos(cmd("Contadores", "o"),
                  {campo("CRO", 1, 3), campo("CRZ", 4, 4), campo("CCF", 8, 6), campo("COOInicial", 38, 6)}),
        // The day's sales: gross 33-48, then ICMS cancellations, surcharges and discounts
        // (49, 63, 77) and the ISSQN ones (91, 105, 119), 14 each.
        comCampos(cmd("Vendas", "V"), {campo("vendaBruta", 33, 16)}),
        // The day's totals of 03/04.
        comCampos(cmd("Totais0304", "gSN"),
                  {campo("operador", 8, 6), campo("CRZ", 88, 6), campo("COOInicial", 94, 6), campo("GT", 118, 16),
                   campo("vendaBruta", 150, 14), campo("cancelamentos", 164, 14), campo("acrescimos", 178, 14),
                   campo("descontos", 192, 14)}),
    };

    // Operations beyond the coupon's that are one command each, and those the printer lacks
    // (refused before any byte). 03/04 print no reading by dates; a printed reading may take
    // a second more a day, half a second more a reduction.
    using A = TOrviECFAcao;
    d->Acoes = {{.Acao = A::AbreGaveta, .Comandos = {"Gaveta"}},
                {.Acao = A::LeituraXSerial, .Comandos = {"LeituraXSerial"}},
                {.Acao = A::AbreRelatorioGerencial, .Comandos = {"AbreRelatorio"}},
                // The rates are read back from the printer after programming.
                {.Acao = A::ProgramaAliquota, .Comandos = {"ProgramaAliquota"}, .PaginaDeCodigo = true,
                 .Depois = A::CarregaAliquotas},
                // The totals come with the tables themselves.
                {.Acao = A::LerTotaisFormaPagamento, .Como = A::CarregaFormasPagamento},
                {.Acao = A::LerTotaisComprovanteNaoFiscal, .Como = A::CarregaComprovantesNaoFiscais},
                {.Acao = A::CancelaNaoFiscal, .Recusa = "Impressora Dataregis não possui esse recurso"},
                {.Acao = A::CancelaImpressaoCheque,
                 .Recusa = "Impressora %s não possui comando para cancelar a impressão de cheques. \r\nPor favor "
                           "desligue e ligue a impressora ou insira um documento."},
                {.Acao = A::LeituraMemoriaFiscalSerialPorReducao, .Recusa = "Impressora fiscal não possui este recurso"},
                // Sent back by dates on 05/06 only: 10 s and one more for every two days; NULs kept.
                {.Acao = A::LeituraMemoriaFiscalSerialPorData,
                 .Recusa = "Essa Impressora Fiscal não possui este recurso",
                 .Variantes = F0304},
                {.Acao = A::LeituraMemoriaFiscalSerialPorData, .Comandos = {"MemoriaSerialPorData"}, .TimeOut = 10,
                 .TimeOutPorIntervalo = true, .IntervaloPor = 2, .ComNulos = true},
                {.Acao = A::LeituraMemoriaFiscalPorData,
                 .Recusa = "Essa Impressora Fiscal não possui este recurso",
                 .Variantes = F0304},
                {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaPorData"}, .TimeOut = 20,
                 .TimeOutPorIntervalo = true},
                {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"MemoriaPorReducao"}, .TimeOut = 10,
                 .TimeOutPorIntervalo = true, .IntervaloPor = 2}};

    // The readers: rows of a family ("03", "04", "0506") before the row without one.
    using In = TOrviECFInformacao;
    using Cv = TOrviECFConversao;
    auto texto = [](In i, const char* comando, const char* c, const std::string& conjunto = "") {
      return TOrviECFLeitor{.Informacao = i, .Comando = comando, .Campo = c, .Bruto = true, .Conjunto = conjunto};
    };
    auto valor = [](In i, const char* comando, const char* c, const std::string& conjunto = "") {
      return TOrviECFLeitor{.Informacao = i, .Comando = comando, .Campo = c, .Conversao = Cv::Valor, .Decimais = 2,
                            .Conjunto = conjunto};
    };
    // Of "V": the ICMS and the ISSQN amounts added (places as the manual counts them).
    auto somaDeV = [](In i, int icms, int iss) {
      return TOrviECFLeitor{.Informacao = i, .Comando = "Vendas", .Conversao = Cv::Valor, .Decimais = 2,
                            .Soma = {{icms, 14}, {iss, 14}}};
    };
    auto lido = [](TOrviECFLeitor l, const std::function<void(TOrviECFLeitor&)>& muda) {
      muda(l);
      return l;
    };
    auto relogio = [](In i) {
      return TOrviECFLeitor{.Informacao = i, .Comando = "Relogio", .Campo = "momento", .Conversao = Cv::DataHora,
                            .Mascara = "dd/mm/yy hh:nn", .Bruto = true, .PartesSoltas = true};
    };
    d->LeitoresPorVariante = true;
    d->Leitores = {
        relogio(In::DataHora),
        relogio(In::DataMovimento),  // the printer's day is its clock's
        texto(In::NumCupom, "Relogio", "COO"),
        lido(texto(In::HorarioVerao, "Relogio", "verao"), [](auto& l) { l.Conversao = Cv::Igual, l.Valor = "V"; }),
        valor(In::GrandeTotal, "Relogio", "GT"),
        lido(texto(In::NumECF, "Identificacao", "ECF"), [](auto& l) { l.Memoriza = true; }),
        lido(texto(In::NumSerie, "Identificacao", "serie"), [](auto& l) { l.Bruto = false; }),
        texto(In::CNPJ, "Identificacao", "CNPJ"),
        texto(In::IE, "Identificacao", "IE"),
        LeitorConstante(In::NumCRO, std::string()),  // none before 04
        texto(In::NumCRO, "Contadores", "CRO", "04"),
        texto(In::NumCRO, "Contadores", "CRO", "0506"),
        LeitorConstante(In::NumCCF, std::string()),
        texto(In::NumCCF, "Contadores", "CCF", "04"),
        texto(In::NumCCF, "Contadores", "CCF", "0506"),
        texto(In::NumCRZ, "Contadores", "CRZ"),
        texto(In::NumCOOInicial, "Contadores", "COOInicial"),
        valor(In::VendaBruta, "Vendas", "vendaBruta"),
        somaDeV(In::TotalCancelamentos, 49, 91),
        somaDeV(In::TotalAcrescimos, 63, 105),
        somaDeV(In::TotalDescontos, 77, 119),
        lido(texto(In::PoucoPapel, "Status", "poucoPapel"), [](auto& l) { l.Conversao = Cv::Igual, l.Valor = "N"; }),
        lido(texto(In::GavetaAberta, "Status", "gaveta"), [](auto& l) { l.Conversao = Cv::Diferente, l.Valor = "N"; }),
        LeitorConstante(In::Arredonda, true),
        LeitorConstante(In::ChequePronto, true),
    };
    for (const std::string& f : F0304) {
      d->Leitores.push_back(texto(In::NumCupom, "Relogio", "COO0304", f));
      d->Leitores.push_back(lido(texto(In::HorarioVerao, "Relogio", "verao0304", f),
                                 [](auto& l) { l.Conversao = Cv::Igual, l.Valor = "V"; }));
      d->Leitores.push_back(lido(texto(In::NumECF, "Identificacao0304", "ECF", f), [](auto& l) { l.Memoriza = true; }));
      d->Leitores.push_back(
          lido(texto(In::NumSerie, "Identificacao0304", "serie", f), [](auto& l) { l.Bruto = false; }));
      d->Leitores.push_back(texto(In::CNPJ, "Identificacao0304", "CNPJ", f));
      d->Leitores.push_back(texto(In::IE, "Identificacao0304", "IE", f));
      d->Leitores.push_back(valor(In::GrandeTotal, "Totais0304", "GT", f));
      d->Leitores.push_back(texto(In::NumCRZ, "Totais0304", "CRZ", f));
      d->Leitores.push_back(texto(In::NumCOOInicial, "Totais0304", "COOInicial", f));
      d->Leitores.push_back(valor(In::VendaBruta, "Totais0304", "vendaBruta", f));
      d->Leitores.push_back(valor(In::TotalCancelamentos, "Totais0304", "cancelamentos", f));
      d->Leitores.push_back(valor(In::TotalAcrescimos, "Totais0304", "acrescimos", f));
      d->Leitores.push_back(valor(In::TotalDescontos, "Totais0304", "descontos", f));
    }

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
    // The state is the first letter of the status "R": A the day's first X reading pending,
    // F payment, I non-fiscal, L free, O Z due, R report, V sale, X blocked.
    using Es = TOrviECFEstadoDescrito;
    d->ComandoEstado = "Status";
    d->EstadosPorLetras = {
        {{{.Posicao = 1, .Letras = "A"}}, Es::RequerX}, {{{.Posicao = 1, .Letras = "F"}}, Es::Pagamento},
        {{{.Posicao = 1, .Letras = "I"}}, Es::NaoFiscal}, {{{.Posicao = 1, .Letras = "L"}}, Es::Livre},
        {{{.Posicao = 1, .Letras = "O"}}, Es::RequerZ}, {{{.Posicao = 1, .Letras = "R"}}, Es::Relatorio},
        {{{.Posicao = 1, .Letras = "V"}}, Es::Venda},   {{{.Posicao = 1, .Letras = "X"}}, Es::Bloqueada},
    };
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

}  // namespace devices::ecf
