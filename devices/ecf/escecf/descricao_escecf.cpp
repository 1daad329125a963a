// ESC/ECF printers as the protocol gives them: SOH, the sequence, the command number and
// its extension, the length of the parameters (two bytes, low first), the parameters each
// ended by "|", and the sum of every byte after SOH. The printer acknowledges (ACK), or
// answers WAK while busy and NAK when it refuses; each answer block is asked for with ENQ
// and its number. An answer carries a category and a four-byte return block (ECF, fiscal,
// block number, maker) before its length; category and reason name the error.
#include <platform/device/params.h>

#include "protocolo_escecf.h"

namespace devices::ecf {

namespace {

using T = TOrviECFTipoParametro;
using C = TOrviECFClasseErro;

// The command number and its extension (0 below 255).
std::string Codigo(int cmd) { return std::string{static_cast<char>(cmd), '\0'}; }

// The answer fields, in the order the printer sends them.
std::vector<TOrviECFCampo> Campos(std::initializer_list<const char*> nomes) {
  std::vector<TOrviECFCampo> c;
  int ordem = 0;
  for (const char* n : nomes) c.push_back({.Nome = n, .Ordem = ordem++});
  return c;
}

const std::vector<TOrviECFParametro> kConsumidor = {{"documento", "documento"}, {"nome", "nome"}, {"endereco", "endereco"}};

std::vector<TOrviECFParametro> ComConsumidor(std::vector<TOrviECFParametro> antes) {
  antes.insert(antes.end(), kConsumidor.begin(), kConsumidor.end());
  return antes;
}

const char* const O1 = "Comando enviado não pode ser executado, pois existe um Cupom Fiscal aberto.";
const char* const O2 = "Comando enviado não pode ser executado, pois existe um Comprovante Não Fiscal aberto.";
const char* const O3 = "Comando enviado não pode ser executado, pois existe um Comprovante de Crédito ou Débito aberto.";
const char* const O4 =
    "Comando enviado não pode ser executado, pois existe um Estorno de Comprovante de Crédito ou Débito aberto.";
const char* const O5 = "Comando enviado não pode ser executado, pois existe um Relatório Gerencial aberto.";
const char* const P1 =
    "A quantidade de parcelas somente pode ser especificada para os pagamentos que envolvam meios que aceitem a "
    "emissão de CCD.";
const char* const P2 = "Limite máximo de pagamentos por documento já foi atingido.";
const char* const P3 = "Comando não pode ser executado em documento não pago.";
const char* const P4 = "Comando não pode ser executado após desconto ou acréscimo em Subtotal";
const char* const P5 = "Comando de acréscimo/desconto já executado.";
const char* const P6 = "Comando de consumidor já executado no clichê";

// A command whose answer fields go to the response memory once accepted (a whole answer's only):
// `nova`, the memory starts anew first; `arquivo`, the memory file is written after it; `renova`,
// with the gross sale asked afresh.
TOrviECFComando Memoria(TOrviECFComando c, bool nova = false, bool arquivo = true, bool renova = false) {
  c.Guarda = c.GuardaInteira = true;
  c.GuardaAvisa = arquivo;
  c.GuardaRenova = renova;
  if (nova) c.EsqueceAoAceitar = {"RespostasComando"};
  return c;
}

// A command that ends the coupon's payment phase the driver follows ("EmPagamento").
TOrviECFComando FimPagamento(TOrviECFComando c) {
  c.EsqueceAoAceitar.push_back("EmPagamento");
  return c;
}

// The reasons of one category ("categoria N"), all of the plain error class.
TOrviECFTabelaErros Motivos(int cat, std::initializer_list<std::pair<int, const char*>> motivos) {
  TOrviECFTabelaErros t{.Nome = "categoria " + std::to_string(cat)};
  for (const auto& [n, texto] : motivos) t.Erros.push_back({n, C::Erro, texto});
  return t;
}

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloEscECF() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = platform::device::THandShake::hsDTR_DSR,
                 .Colunas = 48,
                 .ModeloStr = "EscECF",
                 .MFD = true,
                 .Termica = true,
                 .ConsumidorRodape = true,
                 .PaginaDeCodigo = 1252};

    d->Quadro = {.Inicio = "\x01",
                 .BytesTamanho = 2,
                 .Checksum = TOrviECFChecksum::Soma8,
                 .Sequencia = true,
                 .SequenciaInicial = 0,
                 .SequenciaFinal = 0xFF,
                 .ACK = "\x06",
                 .NAK = "\x15",
                 .TamanhoAposCodigo = 2};
    d->Separador = "|";

    // Amounts in hundredths and quantities in thousandths, truncated; texts cut at their
    // width in characters, trailing blanks dropped.
    d->Formatos = {{"inteiro", {}},
                   {"valor", {.Decimais = 2, .Trunca = true}},
                   {"quantidade", {.Decimais = 3, .Trunca = true}},
                   {"texto", {.Tipo = T::Texto}},
                   // Fields the driver joins itself ("register|index"): their "|" stays.
                   {"campos", {.Tipo = T::Texto}},
                   {"documento", {.Tipo = T::Texto, .Maximo = 14}},
                   {"nome", {.Tipo = T::Texto, .Maximo = 30}},
                   {"descricao", {.Tipo = T::Texto, .Maximo = 233}},
                   {"endereco", {.Tipo = T::Texto, .Maximo = 79}},
                   {"observacao", {.Tipo = T::Texto, .Maximo = 84}},
                   {"operador", {.Tipo = T::Texto, .Maximo = 20}},
                   {"data", {.Tipo = T::Data, .Mascara = "ddmmyyyy"}},
                   {"hora", {.Tipo = T::Data, .Mascara = "hhnnss"}},
                   // a fiscal-memory reading: 2 simplified, 1 complete
                   {"simplificada", {.Tipo = T::Logico, .Verdadeiro = "2", .Falso = "1"}}};

    const auto documento = Campos({"COO", "DataHora", "VendaBruta", "NumSerie"});
    const auto fechamento = Campos({"COO", "DataHora", "VendaBruta"});
    const auto item = Campos({"TotalItem", "SubTotal"});
    const auto subtotal = Campos({"SubTotal"});
    auto comando = [](const char* nome, int cmd, std::vector<TOrviECFParametro> par = {},
                      std::vector<TOrviECFCampo> campos = {}) {
      return TOrviECFComando{.Codigo = Codigo(cmd), .Parametros = std::move(par), .Campos = std::move(campos), .Nome = nome};
    };
    d->Comandos = {
        FimPagamento(Memoria(comando("AbreCupom", 1, kConsumidor, documento), true)),
        // The quantity and the price as whole numbers with their decimals after each; "A"
        // rounds the item's total, "T" truncates it.
        // an item asks the gross sale afresh for the memory's stamp
        FimPagamento(Memoria(comando("VendeItem", 2,
                {{"codigo", "texto"},
                 {"descricao", "descricao"},
                 {"aliquota", "texto"},
                 {"unidade", "texto"},
                 {"quantidade", "texto"},
                 {"decimaisQtd", "inteiro"},
                 {"preco", "texto"},
                 {"decimaisPreco", "inteiro"},
                 {"arredonda", "texto"}},
                Campos({"NumUltItem", "TotalItem", "SubTotal"})),
                false, true, true)),
        Memoria(comando("CancelaItem", 3, {{"item", "inteiro"}}, subtotal)),
        comando("Pagamento", 4,
                {{"forma", "texto"}, {"valor", "valor"}, {.Fixo = "1"}, {"observacao", "observacao"}, {"meio", "inteiro"}},
                Campos({"TotalAPagar"})),
        FimPagamento(Memoria(comando("FechaCupom", 5, {{.Fixo = "0"}, {.Fixo = "1"}, {"observacao", "texto"}}, fechamento))),
        comando("AbreGaveta", 6),
        comando("CancelaCupomAnterior", 7, {{"coo", "inteiro"}}),
        // the driver marks the payment's record before the memory is written
        Memoria(comando("AbreVinculado", 8, ComConsumidor({{"sequencia", "inteiro"}, {"forma", "texto"}, {.Fixo = "1"}, {.Fixo = "1"}}),
                        Campos({"COO", "DataHora", "VendaBruta", "NumSerie", "SeqPagto", "NumParcela", "NumParcelaFalta"})),
                false, false),
        comando("Texto", 9, {{"texto", "texto"}}),
        FimPagamento(Memoria(comando("FechaRelatorio", 10, {{.Fixo = "1"}}, fechamento))),
        comando("CortaPapel", 11),
        Memoria(comando("AbreRelatorio", 12, {{"indice", "inteiro"}}, documento), true),
        // the report it opens is closed next, and the memory written then
        Memoria(comando("EstornaCCD", 13, ComConsumidor({{"coo", "inteiro"}}),
                        Campos({"COO", "DataHora", "VendaBruta", "NumSerie", "SeqPagto", "NumParcela"})),
                true, false),
        comando("SegundaVia", 14),
        comando("Reimpressao", 15),
        FimPagamento(Memoria(comando("AbreNaoFiscal", 16, kConsumidor, documento), true)),
        FimPagamento(Memoria(comando("ItemNaoFiscal", 17, {{"comprovante", "texto"}, {"valor", "valor"}},
                                     Campos({"NumUltItem", "SubTotal"})),
                             false, true, true)),
        FimPagamento(Memoria(comando("FechaNaoFiscal", 18, {{.Fixo = "1"}, {"observacao", "texto"}}, fechamento))),
        Memoria(comando("EstornaPagamento", 19,
                        {{"estornar", "texto"}, {"efetivar", "texto"}, {"valor", "valor"}, {.Fixo = "1"}, {"observacao", "observacao"}},
                        documento)),
        // saida: 0 printed, 1 returned in the answer.
        comando("LeituraX", 20, {{"saida", "inteiro"}}),
        {.Operacao = TOrviECFOperacao::LeituraX, .Codigo = Codigo(20), .Parametros = {{.Fixo = "0"}}},
        comando("ReducaoZ", 21, {{"data", "data"}, {"hora", "hora"}, {.Fixo = "0"}}),
        comando("ReducaoZSemData", 21, {{"data", "texto"}, {"hora", "texto"}, {.Fixo = "0"}}),
        // By dates (1) or by reductions (2), complete or simplified.
        comando("LeituraMFPorData", 22,
                {{"saida", "inteiro"}, {"simplificada", "simplificada"}, {.Fixo = "1"}, {"inicio", "data"}, {"fim", "data"}}),
        comando("LeituraMFPorCRZ", 22,
                {{"saida", "inteiro"}, {"simplificada", "simplificada"}, {.Fixo = "2"}, {"inicio", "inteiro"}, {"fim", "inteiro"}}),
        // tipo: 1 supply, 2 withdrawal.
        Memoria(comando("SuprimentoSangria", 23, {{"tipo", "inteiro"}, {"valor", "valor"}, {"observacao", "texto"}}, documento),
                true),
        comando("IdentificaPAF", 24, {{"texto", "texto"}}),
        // The information registers: "register|index", the answer's fields in the register's order.
        comando("LeInformacao", 26, {{"registrador", "campos"}}, Campos({"1", "2", "3"})),
        // 0 discount, 1 surcharge; 0 percentage, 1 amount.
        Memoria(comando("DescontoItem", 27,
                        {{"descontoAcrescimo", "inteiro"}, {"tipo", "inteiro"}, {"valor", "valor"}, {"item", "inteiro"}}, item)),
        Memoria(comando("CancelaDescontoItem", 28, {{"descontoAcrescimo", "inteiro"}, {"item", "inteiro"}}, item)),
        Memoria(comando("DescontoSubtotal", 29, {{"descontoAcrescimo", "inteiro"}, {.Fixo = "1"}, {"valor", "valor"}}, subtotal)),
        Memoria(comando("CancelaDescontoSubtotal", 30, {{"descontoAcrescimo", "inteiro"}}, subtotal)),
        comando("CancelaCupom", 31),
        // 1 summer time on, 0 off.
        comando("HorarioVerao", 80, {{"entrando", "inteiro"}}),
        // The tables: the position, then the rate as 4 digits in hundredths with its kind "T" or
        // "S", a payment form with 1 when it takes a linked receipt, a non-fiscal receipt with
        // "E" (in) or "S" (out).
        comando("ProgramaAliquota", 81, {{"posicao", "inteiro"}, {"tipo", "texto"}, {"aliquota", "texto"}}),
        comando("ProgramaFormaPagamento", 84, {{"posicao", "inteiro"}, {"descricao", "texto"}, {"vinculado", "inteiro"}}),
        comando("ProgramaNaoFiscal", 85, {{"posicao", "inteiro"}, {"descricao", "texto"}, {"tipo", "texto"}}),
        comando("ProgramaRelatorio", 86, {{"posicao", "inteiro"}, {"descricao", "texto"}}),
        comando("Consumidor", 149, kConsumidor),
        comando("CapturaXML", 150, {{"tipo", "inteiro"}, {"inicial", "texto"}, {"final", "texto"}}),
        Memoria(comando("CancelaItemParcial", 151, {{"item", "inteiro"}, {"quantidade", "quantidade"}}, item)),
        comando("Operador", 154, {{"nome", "operador"}}),
    };
    // The operations beyond the document's that are one command, or another operation.
    using A = TOrviECFAcao;
    d->Acoes = {
        {.Acao = A::AbreGaveta, .Comandos = {"AbreGaveta"}},
        {.Acao = A::SegundaViaVinculado, .Comandos = {"SegundaVia"}},
        {.Acao = A::ReimpressaoVinculado, .Comandos = {"Reimpressao"}},
        {.Acao = A::CortaPapel, .Comandos = {"CortaPapel"}, .PausaApos = 100},  // the printer wants 100 ms after the cut
        {.Acao = A::MudaHorarioVeraoPara, .Comandos = {"HorarioVerao"}},
        // the printed fiscal-memory readings: output 0
        {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"LeituraMFPorData"}, .Valores = {{"saida", 0.0}}},
        {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"LeituraMFPorCRZ"}, .Valores = {{"saida", 0.0}}},
        // a linked receipt's lines go as a report's, in the same blocks of at most 512 bytes
        {.Acao = A::LinhaCupomVinculado, .Como = A::LinhaRelatorioGerencial},
        // those totals come with the table's own load
        {.Acao = A::LerTotaisAliquota, .Como = A::CarregaAliquotas},
        {.Acao = A::LerTotaisTotalizadoresNaoTributados, .Como = A::CarregaTotalizadoresNaoTributados},
        // the item's steps; a receipt's item is cancelled as a coupon's
        {.Acao = A::CancelaItemVendido, .Comandos = {"CancelaItem"}},
        {.Acao = A::RegistraItemNaoFiscal, .Comandos = {"ItemNaoFiscal"}},
        {.Acao = A::FechaRelatorio, .Comandos = {"FechaRelatorio"}},
        {.Acao = A::CancelaItemNaoFiscal, .Comandos = {"CancelaItem"}},
        {.Acao = A::CancelaItemVendidoParcial, .Comandos = {"CancelaItemParcial"}},
        {.Acao = A::EstornaPagamento, .Comandos = {"EstornaPagamento"}},
        // 0 a discount, 1 a surcharge; 0 by percentage, 1 by amount
        {.Acao = A::CancelaDescontoAcrescimoItem, .Comandos = {"CancelaDescontoItem"},
         .Valores = {{"descontoAcrescimo", 0.0}}, .SeArgumento = "tipo", .SeIgual = "D"},
        {.Acao = A::CancelaDescontoAcrescimoItem, .Comandos = {"CancelaDescontoItem"}, .Valores = {{"descontoAcrescimo", 1.0}}},
        {.Acao = A::CancelaDescontoAcrescimoSubTotal, .Comandos = {"CancelaDescontoSubtotal"},
         .Valores = {{"descontoAcrescimo", 0.0}}, .SeArgumento = "tipo", .SeIgual = "D"},
        {.Acao = A::CancelaDescontoAcrescimoSubTotal, .Comandos = {"CancelaDescontoSubtotal"},
         .Valores = {{"descontoAcrescimo", 1.0}}},
        {.Acao = A::DescontoAcrescimoItemAnterior, .Comandos = {"DescontoItem"},
         .Valores = {{"descontoAcrescimo", 0.0}, {"tipo", 0.0}}, .SeArgumentos = {{"descontoAcrescimo", "D"}, {"tipo", "%"}}},
        {.Acao = A::DescontoAcrescimoItemAnterior, .Comandos = {"DescontoItem"},
         .Valores = {{"descontoAcrescimo", 0.0}, {"tipo", 1.0}}, .SeArgumento = "descontoAcrescimo", .SeIgual = "D"},
        {.Acao = A::DescontoAcrescimoItemAnterior, .Comandos = {"DescontoItem"},
         .Valores = {{"descontoAcrescimo", 1.0}, {"tipo", 0.0}}, .SeArgumento = "tipo", .SeIgual = "%"},
        {.Acao = A::DescontoAcrescimoItemAnterior, .Comandos = {"DescontoItem"},
         .Valores = {{"descontoAcrescimo", 1.0}, {"tipo", 1.0}}},
    };

    // The readers that are one register's field ("register|index"; the field by its place,
    // none: the whole answer), as the printer sent them; amounts in hundredths.
    using I = TOrviECFInformacao;
    auto registro = [](I i, const char* registrador, const char* campo = "") {
      return TOrviECFLeitor{.Informacao = i,
                            .Comando = "LeInformacao",
                            .Valores = {{"registrador", std::string(registrador)}},
                            .Campo = campo,
                            .Bruto = true};
    };
    auto valor = [&](I i, const char* registrador) {
      TOrviECFLeitor l = registro(i, registrador, "2");
      l.Conversao = TOrviECFConversao::Valor;
      l.Decimais = 2;
      return l;
    };
    TOrviECFLeitor gaveta = registro(I::GavetaAberta, "16|1");
    gaveta.Conversao = TOrviECFConversao::Igual;
    gaveta.Valor = "1";
    // any level of paper above "0" is low paper
    TOrviECFLeitor papel = registro(I::PoucoPapel, "16|2");
    papel.Conversao = TOrviECFConversao::Maior;
    papel.Valor = "0";
    d->Leitores = {
        papel,
        registro(I::NumSerie, "15|4"),
        registro(I::CNPJ, "15|8"),
        registro(I::IE, "15|9"),
        registro(I::IM, "15|10"),
        registro(I::NumGNF, "1|2", "2"),
        // the CRO changes only with an intervention: asked once per activation
        [&] {
          TOrviECFLeitor l = registro(I::NumCRO, "1|3", "2");
          l.Memoriza = true;
          return l;
        }(),
        registro(I::NumCRZ, "1|4", "2"),
        registro(I::NumCCF, "1|5", "2"),
        registro(I::NumCFD, "1|7", "2"),
        registro(I::NumCDC, "1|8", "2"),
        registro(I::NumGRG, "1|9", "2"),
        registro(I::NumGNFC, "1|10", "2"),
        registro(I::NumCFC, "1|11", "2"),
        registro(I::NumNCN, "1|14", "2"),
        registro(I::NumReducoesZRestantes, "1|15", "2"),
        registro(I::NumCOOInicial, "8", "3"),
        valor(I::GrandeTotal, "4|1"),
        valor(I::VendaBruta, "4|2"),
        valor(I::TotalCancelamentos, "4|3"),
        valor(I::TotalDescontos, "4|4"),
        valor(I::TotalCancelamentosISSQN, "4|5"),
        valor(I::TotalDescontosISSQN, "4|6"),
        valor(I::TotalAcrescimos, "4|8"),
        valor(I::TotalAcrescimosISSQN, "4|9"),
        valor(I::TotalTroco, "7|21"),
        gaveta,
        LeitorConstante(I::UsuarioAtual, std::string("1")),
        LeitorConstante(I::ParamDescontoISSQN, true),
    };

    // The category of an answer, then its reason (RET's ECF byte) in the category's table.
    // Category 16 is the maker's own: its reasons are the maker's tables (Epson's return
    // codes, Daruma's errors).
    d->TabelasErro = {
        {.Nome = "categorias",
         .Erros = {{1, C::Erro, "Comando Inválido"},
                   {2, C::Erro, "Erro em parâmetro do comando"},
                   {3, C::Erro, "Overflow de capacidade"},
                   {4, C::Erro, "Erro de contexto"},
                   {5, C::Erro, "Erro em Cupom Fiscal"},
                   {6, C::Erro, "Erro em Comprovante Não Fiscal"},
                   {7, C::Erro, "Erro em Relatório Gerencial ou CCD"},
                   {8, C::Erro, "Erro em Redução Z"},
                   {9, C::Erro, "Integridade"},
                   {10, C::Erro, "Cheque/CMC-7"},
                   {11, C::Erro, "Autenticação"},
                   {12, C::FimDePapel, "Sem Papel"},
                   {13, C::Erro, "Relógio"},
                   {14, C::Erro, "Programação"},
                   {15, C::Erro, "Protocolo"},
                   {16, C::Erro, "Erro específico do Fabricante"}}},
        Motivos(1, {{1, "O comando enviado para a impressora não existe no Software Básico"}}),
        Motivos(2, {{1, "Conteúdo de parâmetro inválido no comando."},
                    {2, "Falta parâmetro no comando"},
                    {3, "Excesso de parâmetros no comando"},
                    {4, "COO inicial maior que COO final."},
                    {5, "CRZ inicial maior que CRZ final"},
                    {6, "Data inicial maior que Data final"}}),
        Motivos(3, {{1, "Excedeu a capacidade máxima do totalizador."}}),
        Motivos(4, {{1, "Comando só pode ser executado em intervenção"},
                    {2, "Comando não pode ser executado em intervenção"},
                    {3, "Comando não pode ser executado localmente"},
                    {4, "Comando não pode ser executado remotamente"}}),
        Motivos(5, {{1, O1},
                    {2, O2},
                    {3, O3},
                    {4, O4},
                    {5, O5},
                    {6, "Comando enviado não pode ser executado, pois o ECF está em repouso."},
                    {7, "A quantidade máxima de itens em um Cupom Fiscal foi ultrapassada."},
                    {8, P1},
                    {9, P2},
                    {10, "Cancelamento de um Cupom Fiscal somente será permitido após o estorno de todos os CCDs emitidos."},
                    {11, P3},
                    {12, P4},
                    {13, P5},
                    {14, P6}}),
        Motivos(6, {{1, O1},
                    {2, O2},
                    {3, O3},
                    {4, O4},
                    {5, O5},
                    {6, "A quantidade máxima de itens em um Comprovante Não Fiscal foi ultrapassada."},
                    {7, P1},
                    {8, P2},
                    {9, "Cancelamento de um Comprovante Não Fiscal somente será permitido após o estorno de todos os CCDs "
                        "emitidos."},
                    {10, P3},
                    {11, P4},
                    {12, P5},
                    {13, P6}}),
        Motivos(7, {{1, O1},
                    {2, O2},
                    {3, O3},
                    {4, O4},
                    {5, O5},
                    {6, "Não existe CCD para o pagamento especificado."},
                    {7, "CCD especificado já foi impresso."},
                    {8, "CCD especificado já foi re-impresso"},
                    {9, "CCD especificado já foi estornado."},
                    {10, "CDD não especificado no estorno não foi impresso"},
                    {11, "limite máximo de CCD’s por cupom foi excedido."},
                    {12, "Comando enviado não pode ser executado dentro de CCD"},
                    {13, "Documento anterior diferente de Cupom Fiscal e Comprovante Não fiscal."},
                    {14, "Envio de texto genérico para CCD ou Relatório Gerencial já fechado."}}),
        Motivos(8, {{1, "Redução Z pendente ou já realizada na data"}}),
        Motivos(9, {{1, "Memória Fiscal inicializada em outro ECF"},
                    {2, "Memória de Fita Detalhe inicializada em outro de ECF."},
                    {3, "Marca do ECF, Tipo ou Modelo incompatível com o gravado na Memória Fiscal."},
                    {4, "Número de série da MF diferente do gravado na MFD."},
                    {5, "Não foi localizado o número de série na MF."},
                    {6, "Não foi localizado na MF o registro do BR."},
                    {7, "Não foi localizado na MF o Símbolo da moeda."},
                    {8, "Não foram localizados na MF os símbolos de criptografia do GT."},
                    {9, "Não foi localizado na MF o CNPJ/ IE ou IM do usuário"},
                    {10, "Versão do Software básico inválida."},
                    {11, "Memória Fiscal foi desconectada."},
                    {12, "MFD foi desconectada"},
                    {13, "Erro de gravação na Memória fiscal."},
                    {14, "Erro de gravação na MFD"},
                    {15, "Erro na recuperação de dados da MF."},
                    {16, "Erro na recuperação de dados da MFD"},
                    {17, "Checksum inválido no comando recebido pelo ECF."}}),
        Motivos(10, {{1, "Documento não inserido"}}),
        Motivos(11, {{1, "Excedida a quantidade permitida."}, {2, "Não permitida na condição"}}),
        Motivos(13, {{1, "Qualquer alteração do relógio não permitida."},
                     {2, "Entrada ou saída de verão não permitida"},
                     {3, "Relógio com data/hora anterior ao último documento gravado na MFD."},
                     {4, "Data/hora do relógio inválida"}}),
        Motivos(14, {{1, "Índice de alíquota de ICMS já existente."},
                     {2, "Índice de alíquota de ISSQN já existente  "},
                     {3, "Índice de ISSQN não permitido."},
                     {4, "Índice de Meio de pagamento já existente"},
                     {5, "Índice de Não Fiscal já existente."},
                     {6, "Índice de relatório gerencial já existente"},
                     {7, "Excedida a quantidade máxima"}}),
        Motivos(15, {{1, "Caractere de controle inválido no comando recebido pelo ECF."},
                     {2, "Checksum inválido no comando recebido pelo ECF"}}),
    };
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

}  // namespace devices::ecf
