// Schalter fiscal printers as the maker's manual gives them: the model's port settings, the
// frame, the queries with their answers' fields, the readers, and the result codes the printer
// answers in its first byte with their texts.
#include "devices/ecf/schalter/schalter.h"

#include <map>

namespace devices::ecf {

namespace dev = platform::device;
using C = TOrviECFClasseErro;

namespace {

using I = TOrviECFInformacao;
using Cv = TOrviECFConversao;

// An answer field at its place from 1 over the whole answer (ESC "f" code first), as the
// manual counts; a shorter answer gives what it holds of it, blanks kept.
TOrviECFCampo Pos(const char* nome, int posicao, int tamanho) {
  TOrviECFCampo c = CampoNaPosicao(nome, posicao, tamanho);
  c.Opcional = true;
  c.Bruto = true;
  return c;
}

// A query: its code (an index of two digits follows for the table rows), the whole answer's
// length (ESC "f" code data sum), the seconds it may take and its fields.
TOrviECFComando Consulta(const char* nome, std::string codigo, bool indice, int tamanho, int timeOut,
                         std::vector<TOrviECFCampo> campos) {
  TOrviECFComando c{.Codigo = std::move(codigo), .Campos = std::move(campos), .TimeOut = timeOut, .Nome = nome,
                    .BytesResposta = tamanho};
  if (indice) c.Parametros = {{"indice", "indice"}};
  return c;
}

// A command that prints, whose printing is awaited after its answer.
TOrviECFComando Imprime(const char* nome, std::string codigo, std::vector<TOrviECFParametro> parametros, int timeOut = 0) {
  return {.Codigo = std::move(codigo), .Parametros = std::move(parametros), .TimeOut = timeOut, .Nome = nome,
          .Imprime = true};
}
TOrviECFComando Envia(const char* nome, std::string codigo, std::vector<TOrviECFParametro> parametros, int timeOut = 0) {
  return {.Codigo = std::move(codigo), .Parametros = std::move(parametros), .TimeOut = timeOut, .Nome = nome};
}
TOrviECFComando Devolve(const char* nome, std::string codigo, std::vector<TOrviECFParametro> parametros) {
  return {.Codigo = std::move(codigo), .Parametros = std::move(parametros), .Nome = nome, .BytesResposta = -1};
}
TOrviECFParametro Fixo(std::string bytes) { return {.Fixo = std::move(bytes)}; }
TOrviECFParametro Brancos(std::size_t n) { return {.Fixo = std::string(n, ' ')}; }
// A text the driver gives blank-filled to its field, then in the printer's code page.
TOrviECFParametro Texto(const char* valor) { return {valor, "texto"}; }

// A reader of a query's field: as it came, or an amount ("1.234,56").
TOrviECFLeitor Lido(I i, const char* consulta, const char* campo, bool memoriza = false) {
  return {.Informacao = i, .Comando = consulta, .Campo = campo, .Bruto = true, .Memoriza = memoriza};
}
TOrviECFLeitor Valor(I i, const char* consulta, const char* campo) {
  return {.Informacao = i, .Comando = consulta, .Campo = campo, .Conversao = Cv::Valor, .SeparadorDecimal = ',',
          .SeparadorMilhar = '.'};
}
TOrviECFLeitor Bit(I i, unsigned char mascara) {
  return {.Informacao = i, .Comando = "StatusCurto", .Campo = "sinais", .Conversao = Cv::Bit, .Bits = mascara};
}

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSchalter() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = dev::THandShake::hsRTS_CTS, .Paridade = dev::TParity::pEven, .ModeloStr = "Schalter",
                 .RFDID = "SC"};
    // A command: ESC "f", its code and parameters, and the byte that brings the frame's sum to
    // 0 modulo 256. A text line: ESC, "n", the text, CR. A data answer is framed like a command
    // with the command's code, its length the command's.
    d->Quadro = {.Inicio = "\x1B" "f", .Checksum = TOrviECFChecksum::Soma8Complemento, .ChecksumComInicio = true,
                 .FimPeloComando = true};
    d->QuadrosDoComando = {{.Prefixo = "n", .Quadro = {.Inicio = "\x1B", .Fim = "\r"}}};
    using T = TOrviECFTipoParametro;
    d->Formatos = {
        {"indice", {.Tipo = T::Texto, .Largura = 2}},
        {"texto", {.Tipo = T::Texto}},
        {"documento18", {.Tipo = T::Texto, .Largura = 18}},
        {"documento11", {.Tipo = T::Texto, .Largura = 11}},
        {"sim", {.Tipo = T::Byte}},  // 1 yes, 0 no
        {"data", {.Tipo = T::Data, .Mascara = "ddmmyy"}},
        // Whole numbers, amounts in hundredths, zero-filled.
        {"n1", {.Largura = 1}},
        {"n2", {.Largura = 2}},
        {"n4", {.Largura = 4}},
        {"n6", {.Largura = 6}},
        {"n9", {.Largura = 9}},
        {"n10", {.Largura = 10}},
        {"centavos9", {.Largura = 9, .Decimais = 2}},
        {"centavos10", {.Largura = 10, .Decimais = 2}},
    };
    d->Comandos = {
        // User at 4, state letter at 6, flags at 7 (bit 1 paper low, bit 3 drawer open).
        Consulta("StatusCurto", "\xDF  ", false, 8, 0, {Pos("usuario", 4, 1), Pos("estado", 6, 1), Pos("sinais", 7, 1)}),
        Consulta("StatusLongo", "\xE0  ", false, 73, 0,
                 {Pos("ecf", 4, 4), Pos("documento", 8, 1), Pos("coo", 9, 6), Pos("dataHora", 17, 14),
                  Pos("subtotal", 31, 21), Pos("grandeTotal", 55, 18)}),
        Consulta("Identificacao", "\xE4  ", false, 53, 0, {Pos("versao", 31, 4), Pos("serie", 36, 10)}),
        // The index is the user's, from the short status.
        Consulta("DadosUsuario", "\xE5", true, 268, 60, {Pos("loja", 151, 4), Pos("cnpj", 161, 18), Pos("ie", 180, 15)}),
        Consulta("DadosLeituraX", "\x12 ", false, 748, 5,
                 {Pos("crz", 4, 4), Pos("data", 8, 8), Pos("cro", 16, 4), Pos("cooInicial", 20, 6),
                  Pos("cancelamentos", 38, 21), Pos("descontos", 59, 21), Pos("acrescimos", 80, 21),
                  Pos("vendaBruta", 101, 21), Pos("substituicao", 122, 18), Pos("isencao", 140, 18),
                  Pos("naoTributado", 158, 18)}),
        Consulta("Aliquota", "\xE1", true, 42, 0, {Pos("tipo", 4, 1), Pos("aliquota", 5, 5), Pos("total", 11, 16)}),
        Consulta("FormaPagamento", "\xE2", true, 48, 0,
                 {Pos("ativa", 4, 1), Pos("vinculado", 5, 1), Pos("descricao", 6, 20), Pos("total", 27, 20)}),
        Consulta("Comprovante", "\xE3", true, 124, 0,
                 {Pos("ativo", 4, 1), Pos("descricao", 5, 20), Pos("vinculado", 30, 1), Pos("formaPagamento", 31, 2),
                  Pos("contador", 34, 6), Pos("total", 48, 18)}),
        // Its data answer is awaited as a lone result byte, as the driver always did.
        Consulta("UltimoItem", "\xE8  ", false, 1, 0, {Pos("item", 6, 3)}),
        Consulta("VinculadoPendente", "\xE7", true, 67, 0,
                 {Pos("pendente", 4, 1), Pos("formaPagamento", 5, 2), Pos("valor", 8, 20), Pos("valor2", 29, 20),
                  Pos("coo", 50, 6)}),
    };
    // The short status once more, asked at a report's end: the printing is awaited after its
    // answer, and the kept X-reading is stale.
    TOrviECFComando aguardado = *d->Comando(std::string_view("StatusCurto"));
    aguardado.Nome = "StatusAguardado";
    aguardado.Imprime = true;
    aguardado.Esquece = {"DadosLeituraX"};
    d->Comandos.push_back(aguardado);
    // The operations. "operador" is the operator's name in 8 characters.
    const std::vector<TOrviECFParametro> operador = {Texto("operador")};
    std::vector<TOrviECFComando> operacoes = {
        Imprime("Abre", "\x01\x92", {}, 10),
        // A line of text (its own frame: ESC "n" text CR), printed at once or awaited.
        Envia("Linha", "n", {Texto("texto")}),
        Imprime("LinhaImpressa", "n", {Texto("texto")}),
        // The consumer: a CNPJ in the first field, a CPF in the second, the other blank.
        Envia("Consumidor", "\x05  ", {{"cnpj", "documento18"}, {"cpf", "documento11"}}),
        Imprime("ConsumidorNaoFiscal", "\x05  ", {{"cnpj", "documento18"}, {"cpf", "documento11"}}, 5),
        // Firmware above 3: the quantity in 7 characters, the price with its decimals (2 or 3).
        Envia("VendeItem", "\xD0",
              {Brancos(4), Texto("codigo"), Brancos(1), Texto("descricao"), Texto("quantidade"), Fixo("x"),
               Texto("unidade"), Brancos(9), {"casas", "n1"}, {"preco", "n9"}, Texto("aliquota")}),
        // Older firmware: quantity and price as printed, then the item's total.
        Envia("VendeItemAntigo", "\xD6",
              {Texto("codigo"), Texto("descricao"), Texto("quantidade"), Texto("preco"), {"total", "n10"},
               Texto("aliquota")}),
        Envia("DescontoItem", std::string("\xD3\x03\x20\x00", 4), {Brancos(65), {"valor", "n9"}}),
        Imprime("Subtotal", "\xD1 ", {}),
        Imprime("DescontoSubtotal", std::string("\xD9\x00\x00", 3) + "Desconto:" + std::string(16, ' '),
                {{"valor", "centavos10"}}),
        Imprime("AcrescimoSubtotal", std::string("\xD9\x01\x00", 3) + "Acrescimo:" + std::string(15, ' '),
                {{"valor", "centavos10"}}),
        // Firmware above 3 ("atual") names the method and says whether a line of text follows.
        Imprime("Pagamento", std::string("\xD5\x00", 2),
                {{.Valor = "observacao", .Formato = "sim", .Variantes = {"atual"}},
                 {.Fixo = std::string(1, '\0'), .Variantes = {"atual"}},
                 {.Fixo = std::string(10, ' '), .Variantes = {"atual"}},
                 {.Valor = "formaPagamento", .Formato = "texto", .Variantes = {"atual"}},
                 {.Fixo = std::string(2, '\0') + std::string(12, ' '), .Variantes = {"antiga"}},
                 {"valor", "n10"}},
                5),
        Imprime("Fecha", "\x06  ", operador, 10),
        Envia("FechaRelatorio", "\x06  ", operador, 10),
        Imprime("CancelaVenda", "\x07  ", {Texto("operador"), Brancos(4)}, 15),
        Imprime("CancelaCupom", "\xC7  ", operador, 15),
        {.Operacao = TOrviECFOperacao::CancelaItemVendido, .Codigo = "\xD4", .Parametros = {{"item", "n4"}, Brancos(30)}},
        Imprime("AbreNaoFiscal", "\xDD ", {}, 5),
        Imprime("ItemNaoFiscal", "\xD6", {Texto("observacao"), {"valor", "centavos9"}, Texto("comprovante")}, 5),
        Imprime("AbreVinculado", "\xDE", {{"coo", "n6"}, Texto("comprovante"), {"valor", "n9"}}, 10),
        Imprime("Gaveta", "\xFA  ", {}),
        Imprime("LeituraX", "\x14", operador, 35),
        Imprime("ReducaoZ", "\x13", operador, 45),
        Imprime("AbreRelatorio", "\x10", operador, 35),
        // The paper advanced by the operation's count (LinhasEntreCupons for 0), refused as "linhas".
        Envia("AvancaLinhas", "\xEC" "1", {{.Valor = "avanco", .Formato = "n2", .Rotulo = "linhas"}}),
        // Tables: the row's index, then its contents.
        Envia("ProgramaAliquota", "\"", {{"indice", "indice"}, Texto("tipo"), {"taxa", "n4"}}),
        Envia("ProgramaFormaPagamento", "$", {{"indice", "indice"}, Texto("descricao")}),
        // Flags D A C P V ("S" or "N"), then the linked method's index ("-1": none).
        Envia("ProgramaComprovante", "#",
              {{"indice", "indice"}, Texto("descricao"), Brancos(20), Texto("flags"), Texto("formaPagamento")}),
        // The fiscal memory by dates or by Z numbers, printed, or sent back to the computer.
        Imprime("MemoriaFiscalPorData", "\x15\x01", {{"inicio", "data"}, {"fim", "data"}, Fixo("00000000")}),
        Imprime("MemoriaFiscalPorReducao", "\x15\x02" + std::string(12, '0'), {{"inicio", "n4"}, {"fim", "n4"}}),
        // Sent back to the computer: no length, the reading ends with EOT.
        Devolve("MemoriaFiscalSerialPorData", "\x15\x03", {{"inicio", "data"}, {"fim", "data"}, Fixo("00000000")}),
        Devolve("MemoriaFiscalSerialPorReducao", "\x15\x04" + std::string(12, '0'), {{"inicio", "n4"}, {"fim", "n4"}}),
    };
    d->Comandos.insert(d->Comandos.end(), operacoes.begin(), operacoes.end());
    using A = TOrviECFAcao;
    d->Acoes = {
        // The drawer's pulse wants 100 ms of quiet before the next command.
        {.Acao = A::AbreGaveta, .Comandos = {"Gaveta"}, .PausaApos = 100},
        // The report opens with the operator's name in 8 characters, then in the code page.
        {.Acao = A::AbreRelatorioGerencial, .Comandos = {"AbreRelatorio"}, .PaginaDeCodigo = true,
         .Ajustados = {{"operador", 8}}},
        // A receipt's item: its observation in 78 characters, then in the code page.
        {.Acao = A::RegistraItemNaoFiscal, .Comandos = {"ItemNaoFiscal"}, .PaginaDeCodigo = true,
         .Ajustados = {{"observacao", 78}}},
        // The readings take the operator's name as the report does, and advance the paper after.
        {.Acao = A::LeituraX, .Comandos = {"LeituraX"}, .PaginaDeCodigo = true, .Ajustados = {{"operador", 8}},
         .Depois = A::PulaLinhas},
        {.Acao = A::ReducaoZ, .Comandos = {"ReducaoZ"}, .PaginaDeCodigo = true, .Ajustados = {{"operador", 8}},
         .Depois = A::PulaLinhas},
        {.Acao = A::PulaLinhas, .Comandos = {"AvancaLinhas"}},
        // Only a report, a sale's end or a linked receipt (Z, z or | at 6) is closed, and the
        // paper advanced after.
        {.Acao = A::FechaRelatorio, .Comandos = {"FechaRelatorio"}, .PaginaDeCodigo = true,
         .SeComando = "StatusAguardado", .SeCampo = "estado", .Ajustados = {{"operador", 8}}, .Depois = A::PulaLinhas,
         .SeValores = {"Z", "z", "|"}},
        // The subtotal, then a discount or a surcharge by its sign, each its own command.
        {.Acao = A::SubtotalizaCupom, .Comandos = {"Subtotal"}, .SeArgumento = "valor", .SeIgual = "0"},
        {.Acao = A::SubtotalizaCupom, .Comandos = {"Subtotal", "DescontoSubtotal"}, .SeArgumento = "descontoAcrescimo",
         .SeIgual = "D"},
        {.Acao = A::SubtotalizaCupom, .Comandos = {"Subtotal", "AcrescimoSubtotal"}},
        // A non-fiscal receipt has no subtotal step here.
        {.Acao = A::SubtotalizaNaoFiscal, .Nada = true},
        // A linked receipt's lines are report lines.
        {.Acao = A::LinhaCupomVinculado, .Como = A::LinhaRelatorioGerencial},
        // The totals come in the tables' rows: reading them reads the table again.
        {.Acao = A::LerTotaisAliquota, .Como = A::CarregaAliquotas},
        {.Acao = A::LerTotaisFormaPagamento, .Como = A::CarregaFormasPagamento},
        {.Acao = A::LerTotaisComprovanteNaoFiscal, .Como = A::CarregaComprovantesNaoFiscais},
        // 40 seconds and one more for each day or Z of the span.
        {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaFiscalPorData"}, .TimeOut = 40,
         .TimeOutPorIntervalo = true},
        {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"MemoriaFiscalPorReducao"}, .TimeOut = 40,
         .TimeOutPorIntervalo = true},
        // Sent back: 60 seconds and one more for each day or Z of the span; the lines as they came, NULs too.
        {.Acao = A::LeituraMemoriaFiscalSerialPorData, .Comandos = {"MemoriaFiscalSerialPorData"}, .TimeOut = 60,
         .TimeOutPorIntervalo = true, .ComNulos = true},
        {.Acao = A::LeituraMemoriaFiscalSerialPorReducao, .Comandos = {"MemoriaFiscalSerialPorReducao"}, .TimeOut = 60,
         .TimeOutPorIntervalo = true, .ComNulos = true},
    };
    // The state is the short status's letter at 6; a sale whose long status names no fiscal
    // document (0 at 8) is a non-fiscal receipt. Any other letter is a free printer.
    using Es = TOrviECFEstadoDescrito;
    d->ComandoEstado = "StatusCurto";
    d->EstadosPorLetras = {
        {{{.Posicao = 6, .Letras = "AZ"}, {.Posicao = 8, .Letras = "0", .Comando = "StatusLongo"}}, Es::NaoFiscal},
        {{{.Posicao = 6, .Letras = "AZ"}}, Es::Venda},
        {{{.Posicao = 6, .Letras = "{|"}}, Es::Pagamento},
        {{{.Posicao = 6, .Letras = "z"}}, Es::Relatorio},
        {{{.Posicao = 6, .Letras = "q"}}, Es::RequerZ},
        {{{.Posicao = 6, .Letras = "s"}}, Es::Bloqueada},
        {{{.Posicao = 6, .Letras = "c"}}, Es::Desconhecido},
        {{}, Es::Livre},
    };
    d->Leitores = {
        Lido(I::NumECF, "StatusLongo", "ecf", true),
        Valor(I::Subtotal, "StatusLongo", "subtotal"),
        Valor(I::GrandeTotal, "StatusLongo", "grandeTotal"),
        {.Informacao = I::DataHora, .Comando = "StatusLongo", .Campo = "dataHora", .Conversao = Cv::DataHora,
         .Mascara = "hhnnssdd/mm/yy"},
        {.Informacao = I::NumSerie, .Comando = "Identificacao", .Campo = "serie"},
        Lido(I::NumLoja, "DadosUsuario", "loja"),
        Lido(I::CNPJ, "DadosUsuario", "cnpj"),
        Lido(I::IE, "DadosUsuario", "ie"),
        Lido(I::NumCRO, "DadosLeituraX", "cro"),
        Lido(I::NumCOOInicial, "DadosLeituraX", "cooInicial"),
        Valor(I::VendaBruta, "DadosLeituraX", "vendaBruta"),
        Valor(I::TotalAcrescimos, "DadosLeituraX", "acrescimos"),
        Valor(I::TotalCancelamentos, "DadosLeituraX", "cancelamentos"),
        Valor(I::TotalDescontos, "DadosLeituraX", "descontos"),
        Valor(I::TotalSubstituicaoTributaria, "DadosLeituraX", "substituicao"),
        Valor(I::TotalNaoTributado, "DadosLeituraX", "naoTributado"),
        Valor(I::TotalIsencao, "DadosLeituraX", "isencao"),
        // Outside a sale there is no last item, and nothing is asked.
        {.Informacao = I::NumUltItem, .Comando = "UltimoItem", .Campo = "item", .Conversao = Cv::Inteiro,
         .Estado = TOrviECFEstado::estVenda},
        Bit(I::GavetaAberta, 8),
        Bit(I::PoucoPapel, 2),
        LeitorConstante(I::HorarioVerao, false),
        LeitorConstante(I::Arredonda, true),
    };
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

}  // namespace devices::ecf
