// ICash fiscal printers as the manual gives them: the model row, the two status bytes
// (ST1 the state of the day and the document, ST2 the result of the command) with their
// texts, and the commands whose bytes the description builds.
//
// Frame of a command:  STX text ETX, then the 16-bit sum of STX to ETX, high byte first.
// The printer acknowledges a frame with ACK (06h) or NAK (15h), then answers
//   ST1 ST2                          (no data)
//   ST1 ST2 STX data ETX sum-high sum-low   (data; the program acknowledges it)
//   report text FF ST1 ST2           (readings sent to the computer)
// The status bytes come before the answer's frame, and report text ends with FF ST1 ST2,
// so the exchange stays in icash.cpp and the description's Quadro is left empty.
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

    // The commands: code, fields side by side, seconds the printer may take. Amounts are
    // digits with their decimals implied; a value that does not fit would shift every field
    // after it, so it is refused with the maker's text naming it.
    using T = TOrviECFTipoParametro;
    const std::string naoCabe = "Valor %s não cabe em %d dígitos";
    auto numero = [&](int largura, int decimais) {
      return TOrviECFFormato{.Largura = largura, .Decimais = decimais, .TextoNaoCabe = naoCabe};
    };
    auto texto = [](int largura) { return TOrviECFFormato{.Tipo = T::Texto, .Largura = largura}; };
    d->Formatos = {
        {"item", {.Tipo = T::Numero, .Largura = 3}},
        {"texto", {.Tipo = T::Texto}},  // as it is given
        {"numero", {}},                 // digits as many as it takes
        {"quantidade", numero(7, 3)},
        {"preco", numero(8, 2)},
        {"preco3", numero(8, 3)},
        {"percentual", numero(4, 2)},
        {"valor12", numero(12, 2)},
        {"valor13", numero(13, 2)},
        {"codigo", texto(14)},
        {"descricao", texto(28)},
        {"descricao15", texto(15)},
        {"unidade", texto(3)},
        {"nome", texto(30)},
        {"endereco", texto(79)},
        {"linhas", {.Largura = 2, .Limita = true}},
        {"logico", {.Tipo = T::Logico}},
        {"reducao", {.Largura = 4}},
        {"data", {.Tipo = T::Data, .Mascara = "ddmmyyyy"}},
    };
    auto cmd = [](const char* nome, std::string codigo, std::vector<TOrviECFParametro> parametros = {},
                  int timeOut = 0) {
      return TOrviECFComando{.Codigo = std::move(codigo), .Parametros = std::move(parametros), .TimeOut = timeOut,
                             .Nome = nome};
    };
    auto fixo = [](std::string bytes) { return TOrviECFParametro{.Fixo = std::move(bytes)}; };
    using O = TOrviECFOperacao;
    d->Comandos = {
        {.Operacao = O::Estado, .Codigo = "10"},  // the state is ST1
        {.Operacao = O::CancelaItemVendido, .Codigo = "25", .Parametros = {{"item", "item"}}, .TimeOut = 10},
        {.Operacao = O::LeituraX, .Codigo = "510", .TimeOut = 50},

        // Subtotal at 1-14, amount paid at 29-42.
        {.Codigo = "2E",
         .Campos = {{.Nome = "subtotal", .Inicio = 0, .Tamanho = 14, .Opcional = true},
                    {.Nome = "pago", .Inicio = 28, .Tamanho = 14, .Opcional = true}},
         .Nome = "Totais"},

        // Tables: a form ("1" permits a linked receipt), a receipt ("1" entry, "2" withdrawal).
        cmd("ProgramaForma", "0A", {{"posicao", "texto"}, {"descricao", "descricao15"}, {"vinculado", "texto"}}),
        cmd("ProgramaComprovante", "09", {{"posicao", "texto"}, {"tipo", "texto"}, {"descricao", "descricao15"}}),

        // Coupon. The consumer: name, address, the document field (18 blanks + CPF, or CNPJ + 14 blanks).
        cmd("AbreCupom", "200", {}, 10),
        cmd("Consumidor", "2C", {{"nome", "nome"}, {"endereco", "endereco"}, {"documento", "texto"}}, 5),
        // The item, its price's decimals after it; the answer is the item's number (1-3).
        [&] {
          auto c = cmd("VendeItem", "21",
                       {{"codigo", "codigo"}, {"descricao", "descricao"}, {"qtd", "quantidade"}, {"unidade", "unidade"},
                        {"valorUnitario", "preco"}, fixo("2"), {"aliquota", "texto"}},
                       7);
          c.Campos = {{.Nome = "item", .Inicio = 0, .Tamanho = 3, .Opcional = true, .Bruto = true}};
          return c;
        }(),
        [&] {
          auto c = cmd("VendeItemMilesimos", "21",
                       {{"codigo", "codigo"}, {"descricao", "descricao"}, {"qtd", "quantidade"}, {"unidade", "unidade"},
                        {"valorUnitario", "preco3"}, fixo("3"), {"aliquota", "texto"}},
                       7);
          c.Campos = {{.Nome = "item", .Inicio = 0, .Tamanho = 3, .Opcional = true, .Bruto = true}};
          return c;
        }(),
        // An item's discount ("1" per cent, "2" amount) or surcharge ("3", "4"), then the item's number.
        cmd("DescontoItemPercentual", "26",
            {{"tipo", "texto"}, {"valor", "percentual"}, fixo(std::string(12, '0')), {"item", "texto"}}, 4),
        cmd("DescontoItemValor", "26", {{"tipo", "texto"}, fixo("0000"), {"valor", "valor12"}, {"item", "texto"}}, 4),
        // The subtotal's discount ("2") or surcharge ("4").
        cmd("Subtotaliza", "27", {{"tipo", "texto"}, fixo("0000"), {"valor", "valor12"}}),
        {.Operacao = TOrviECFOperacao::EfetuaPagamento, .Codigo = "22",
         .Parametros = {{"formaPagamento", "texto"}, {"valor", "valor13"}}},
        // The observation in blocks of four lines, then the close.
        cmd("Observacao", "23", {{"bloco", "texto"}}, 6),
        cmd("FechaCupom", "17", {}, 5),
        cmd("CancelaUltimo", "2A", {}, 20),
        cmd("CancelaAberto", "29", {}, 8),

        // Non-fiscal receipts, withdrawals and supplies.
        cmd("AbreNaoFiscal", "30", {}, 10),
        cmd("ItemNaoFiscal", "31", {{"valor", "valor12"}, {"comprovante", "texto"}}),
        cmd("SubtotalizaNaoFiscal", "37", {{"tipo", "texto"}, fixo("0000"), {"valor", "valor12"}}),
        cmd("PagamentoNaoFiscal", "32", {{"formaPagamento", "texto"}, {"valor", "valor13"}}),
        cmd("ObservacaoNaoFiscal", "33", {{"bloco", "texto"}}, 6),
        cmd("FechaNaoFiscal", "18", {}, 5),
        cmd("CancelaNaoFiscalAberto", "38", {}, 16),
        cmd("CancelaNaoFiscalUltimo", "39", {}, 16),
        cmd("Sangria", "41",
            {{"comprovante", "texto"}, {"formaPagamento", "texto"}, {"valor", "valor13"}, {"bloco", "texto"}}, 15),

        // Reports and readings. The Z takes the clock's correction: "1" back or "0" ahead, seconds (0-5).
        cmd("Gaveta", "45"),
        cmd("LeituraXSerial", "650", {}, 20),
        cmd("MemoriaSerial", "660", {}, 20),
        cmd("ReducaoZ", "72", {{"sentido", "texto"}, {"segundos", "numero"}}, 50),
        cmd("AbreRelatorio", "5601", {}, 50),
        cmd("AbreVinculado", "47", {{"formaPagamento", "texto"}, fixo("01"), {"valor", "valor13"}, {"coo", "texto"}}),
        cmd("FechaRelatorio", "58"),
        cmd("FechaVinculado", "43"),
        cmd("PulaLinhas", "44", {{"linhas", "linhas"}}),
        cmd("MemoriaPorData", "55", {{"inicio", "data"}, {"fim", "data"}, {"simplificada", "logico"}}),
        cmd("MemoriaPorReducao", "54", {{"inicio", "reducao"}, {"fim", "reducao"}, {"simplificada", "logico"}}),
        cmd("Operador", "70", {{"nome", "texto"}}, 10),
        cmd("HorarioVerao", "71", {}, 3),
    };

    // The operations that are one of those commands, texts in the printer's code page. The
    // non-fiscal receipt is cancelled open or, once closed, as the last one; a reading may take
    // 60 s and a second more per day or reduction of its range; the summer-time command toggles.
    using A = TOrviECFAcao;
    d->Acoes = {
        {.Acao = A::AbreGaveta, .Comandos = {"Gaveta"}},
        {.Acao = A::RegistraItemNaoFiscal, .Comandos = {"ItemNaoFiscal"}, .PaginaDeCodigo = true},
        {.Acao = A::EfetuaPagamentoNaoFiscal, .Comandos = {"PagamentoNaoFiscal"}, .PaginaDeCodigo = true},
        {.Acao = A::CancelaNaoFiscal, .Comandos = {"CancelaNaoFiscalAberto"}, .Estado = TOrviECFEstado::estNaoFiscal},
        {.Acao = A::CancelaNaoFiscal, .Comandos = {"CancelaNaoFiscalUltimo"}},
        // The coupon's cancel: the last one while the printer is free, else the open one.
        {.Acao = A::CancelaCupom, .Comandos = {"CancelaUltimo"}, .Estado = TOrviECFEstado::estLivre},
        {.Acao = A::CancelaCupom, .Comandos = {"CancelaAberto"}},
        // The subtotal's adjustment, of the coupon or the receipt: none for a zero, the type "2" a
        // discount, "4" a surcharge.
        {.Acao = A::SubtotalizaCupom, .Nada = true, .SeArgumento = "valor", .SeIgual = "0"},
        {.Acao = A::SubtotalizaCupom, .Comandos = {"Subtotaliza"}, .Valores = {{"tipo", std::string("2")}},
         .SeArgumento = "descontoAcrescimo", .SeIgual = "D"},
        {.Acao = A::SubtotalizaCupom, .Comandos = {"Subtotaliza"}, .Valores = {{"tipo", std::string("4")}}},
        {.Acao = A::SubtotalizaNaoFiscal, .Nada = true, .SeArgumento = "valor", .SeIgual = "0"},
        {.Acao = A::SubtotalizaNaoFiscal, .Comandos = {"SubtotalizaNaoFiscal"}, .Valores = {{"tipo", std::string("2")}},
         .SeArgumento = "descontoAcrescimo", .SeIgual = "D"},
        {.Acao = A::SubtotalizaNaoFiscal, .Comandos = {"SubtotalizaNaoFiscal"}, .Valores = {{"tipo", std::string("4")}}},
        {.Acao = A::AbreRelatorioGerencial, .Comandos = {"AbreRelatorio"}},
        {.Acao = A::AbreCupomVinculado, .Comandos = {"AbreVinculado"}, .PaginaDeCodigo = true},
        {.Acao = A::PulaLinhas, .Comandos = {"PulaLinhas"}},
        {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaPorData"}, .TimeOut = 60,
         .TimeOutPorIntervalo = true},
        {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"MemoriaPorReducao"}, .TimeOut = 60,
         .TimeOutPorIntervalo = true},
        {.Acao = A::MudaHorarioVerao, .Comandos = {"HorarioVerao"}},
        // The tables' registers carry their totals: reading them is the load.
        {.Acao = A::LerTotaisAliquota, .Como = A::CarregaAliquotas},
        {.Acao = A::LerTotaisFormaPagamento, .Como = A::CarregaFormasPagamento},
        {.Acao = A::LerTotaisComprovanteNaoFiscal, .Como = A::CarregaComprovantesNaoFiscais},
    };

    // Registers: "67" + the number in 3 digits, the answer the register's text.
    using R = TOrviECFICashRegistro;
    auto reg = [](R r) {
      const std::string n = std::to_string(static_cast<int>(r));
      return "67" + std::string(3 - n.size(), '0') + n;
    };
    for (R r : {R::CRO, R::CRZ, R::GNF, R::CCF, R::GRG, R::CDC, R::GrandeTotal, R::VendaBruta, R::Cancelamentos,
                R::Descontos, R::Acrescimos, R::Movimento, R::Loja, R::ECF, R::Versao, R::Serie, R::CNPJ, R::IE})
      d->Registradores.Lista.push_back({.Codigo = reg(r)});
    d->Registradores.Lista.push_back({.Codigo = reg(R::COO), .Campos = {CampoNaPosicao("inicial", 1, 6), CampoNaPosicao("atual", 7, 6)}});
    d->Registradores.Lista.push_back({.Codigo = reg(R::Sinais),
                                      .Campos = {CampoNaPosicao("gaveta", 1, 1), CampoNaPosicao("papel", 2, 1),
                                                 CampoNaPosicao("verao", 3, 1)}});

    // Readers: registers as they came (the ECF number, shop, CRO and version once per activation),
    // amounts in hundredths, flags by their character.
    using I = TOrviECFInformacao;
    using Cv = TOrviECFConversao;
    auto lido = [&](I i, R r, const char* campo = "", bool memoriza = false) {
      return TOrviECFLeitor{.Informacao = i, .Registrador = reg(r), .Campo = campo, .Bruto = true, .Memoriza = memoriza};
    };
    auto valor = [&](I i, R r) {
      return TOrviECFLeitor{.Informacao = i, .Registrador = reg(r), .Conversao = Cv::Valor, .Decimais = 2};
    };
    auto flag = [&](I i, const char* campo, const char* igual) {
      return TOrviECFLeitor{.Informacao = i, .Registrador = reg(R::Sinais), .Campo = campo, .Conversao = Cv::Igual,
                            .Valor = igual, .Bruto = true};
    };
    auto total = [](I i, const char* campo) {
      return TOrviECFLeitor{.Informacao = i, .Comando = "Totais", .Campo = campo, .Conversao = Cv::Valor, .Decimais = 2};
    };
    d->Leitores = {
        lido(I::NumCupom, R::COO, "atual"),
        lido(I::NumCOOInicial, R::COO, "inicial"),
        lido(I::NumECF, R::ECF, "", true),
        lido(I::NumLoja, R::Loja, "", true),
        lido(I::NumCRO, R::CRO, "", true),
        lido(I::NumVersao, R::Versao, "", true),
        lido(I::NumSerie, R::Serie),
        lido(I::NumCRZ, R::CRZ),
        lido(I::NumGNF, R::GNF),
        lido(I::NumCCF, R::CCF),
        lido(I::NumGRG, R::GRG),
        lido(I::NumCDC, R::CDC),
        lido(I::CNPJ, R::CNPJ),
        lido(I::IE, R::IE),
        {.Informacao = I::DataMovimento, .Registrador = reg(R::Movimento), .Conversao = Cv::DataHora,
         .Mascara = "ddmmyyyy"},
        total(I::Subtotal, "subtotal"),
        total(I::TotalPago, "pago"),
        valor(I::GrandeTotal, R::GrandeTotal),
        valor(I::VendaBruta, R::VendaBruta),
        valor(I::TotalCancelamentos, R::Cancelamentos),
        valor(I::TotalDescontos, R::Descontos),
        valor(I::TotalAcrescimos, R::Acrescimos),
        flag(I::GavetaAberta, "gaveta", "1"),
        flag(I::PoucoPapel, "papel", "0"),
        flag(I::HorarioVerao, "verao", "1"),
        LeitorConstante(I::Arredonda, true),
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
