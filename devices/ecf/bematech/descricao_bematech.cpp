// Bematech printers, as their manual gives them: the frame, the commands with their
// fixed-width fields and answer lengths, the registers read by "#", the status bits' texts
// and the error numbers of the FS protocol.
#include <platform/device/params.h>

#include "bematech.h"

namespace devices::ecf {

// The embedded message table (mensagens_st3.txt, one message a line).
extern const char* const kMensagensST3Bematech;

namespace {

using Op = TOrviECFOperacao;
using T = TOrviECFTipoParametro;
using C = TOrviECFClasseErro;
using I = TOrviECFInformacao;
using Cv = TOrviECFConversao;

// Cuts a text into its lines, one string each, without the line feeds. A blank line in the middle
// is kept as an empty string, so an entry's index stays equal to its line's place in the text,
// which the ST3 error numbers depend on. "a\n\nb\n" gives "a", "", "b": the final line feed adds
// no empty entry. A carriage return would stay at the end of its line. The text must be non-null
// and end in NUL.
std::vector<std::string> Linhas(const char* texto) {
  std::vector<std::string> r;
  std::string_view s(texto);
  // An empty text skips the loop and gives an empty vector. After a final line feed nothing is
  // left of the view, so the loop ends here and not at the break.
  while (!s.empty()) {
    std::size_t fim = s.find('\n');
    // With no line feed left, fim is npos and substr takes all the rest, so a last line without
    // its line feed is not lost. The characters are copied into the string; the result does not
    // point into the source text.
    r.emplace_back(s.substr(0, fim));
    // Must come before the prefix is removed: npos + 1 wraps round to 0, nothing would be cut off
    // and the loop would add the last line for ever.
    if (fim == std::string_view::npos) break;
    // Drops the line and its line feed. fim is a valid index here, so fim + 1 is at most the size
    // of the view.
    s.remove_prefix(fim + 1);
  }
  return r;
}

// A field of text blank-filled to its width.
TOrviECFFormato Texto(int largura) { return {.Tipo = T::Texto, .Largura = largura}; }

}  // namespace

// Eight texts, as many as a status byte has bits, with no number written beside them: a text is
// known by its place alone. Reword entries freely, but keep their order and count. Not all of them
// tell of a failure: an open coupon and low paper are mere states.
const std::vector<std::string>& MensagensST1Bematech() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost nothing. The language makes this first construction safe between threads.
  static const std::vector<std::string> t = {
      "Número de parâmetros de CMD inválido", "Cupom aberto",    "Comando inexistente",
      "Primeiro dado de CMD não foi ESC (27d)", "Impressora em erro", "Erro no relógio",
      "Pouco papel",                            "Fim de papel"};
  return t;
}

// The second set of eight texts, kept like the first: place is meaning, and the one vector is
// shared by all callers. These tell mostly why a command was not carried out, such as a rate that
// is not programmed or a full fiscal memory.
const std::vector<std::string>& MensagensST2Bematech() {
  static const std::vector<std::string> t = {"Comando não executado",
                                             "CGC/IE do proprietário não programados",
                                             "Cancelamento não permitido",
                                             "Capacidade de alíquotas programáveis lotada",
                                             "Alíquota não programada",
                                             "Erro na Memória RAM CMOS não volátil",
                                             "Memória fiscal lotada",
                                             "Tipo de parâmetro de CMD inválido"};
  return t;
}

// Error texts indexed by error number, split once from the embedded table by Linhas. Entry 11 is
// the twelfth line of the table, since the index starts at 0. Inserting or deleting a line there
// shifts the number of all the texts after it, so an unused number has to keep its line, even if
// blank.
const std::vector<std::string>& MensagensST3Bematech() {
  static const std::vector<std::string> t = Linhas(kMensagensST3Bematech);
  return t;
}

// Register number, answer bytes, BCD; a number missing here answers 2 BCD bytes.
namespace {
// Ties a register number to the shape of its answer. The numbers have gaps, so the array's index
// can't stand for the register and the number is stored.
struct LinhaRegistro {
  int Numero;
  // Length in bytes as they come over the line, then whether these are BCD. BCD packs two digits
  // in a byte, so {9, true} means 18 digits, while {20, false} means 20 bytes taken as they are.
  TOrviBematechRegistro Registro;
};
// The lengths have to agree with those of the table commands further down, which read some of
// these registers under names of their own: register 49 has 620 bytes here and in
// "FormasPagamentoFS", whose code "#1" ends in the character numbered 49. Likewise 32 is the
// blank, 33 "!", 47 "/" and 51 "3". Change a length in both places.
constexpr LinhaRegistro kRegistros[] = {
    {0, {15, false}},  {1, {2, true}},    {2, {33, false}},   {3, {9, true}},     {4, {7, true}},
    {5, {7, true}},    {6, {3, true}},    {7, {3, true}},     {13, {186, false}}, {16, {2, false}},
    {17, {1, false}},  {20, {1, false}},  {21, {1, false}},   {22, {7, true}},    {23, {6, true}},
    {24, {18, true}},  {25, {171, true}}, {26, {6, true}},    {27, {3, true}},    {28, {1, false}},
    {29, {2, false}},  {30, {7, true}},   {31, {3, true}},    {32, {1925, false}}, {33, {1550, false}},
    {34, {600, false}}, {40, {20, false}}, {41, {3, true}},   {42, {20, false}},  {43, {20, false}},
    {44, {20, false}}, {47, {60, true}},  {48, {570, false}}, {49, {620, false}}, {50, {780, false}},
    {51, {570, false}}, {54, {3, true}},  {55, {3, true}},    {56, {3, true}},    {58, {20, false}},
    {60, {42, false}}, {61, {6, false}},  {62, {10, false}},  {63, {10, false}},  {64, {6, true}},
    {65, {1, false}},  {66, {7, true}},   {67, {3, true}},    {68, {9, true}},    {70, {2, false}},
    {72, {6, true}},   {73, {18, true}},  {74, {1, false}},   {75, {1, false}},   {76, {1, false}},
    {77, {7, true}},   {78, {7, true}},   {79, {7, true}},    {80, {7, true}},    {81, {7, true}},
    {82, {7, true}},   {253, {3, true}},  {254, {1, false}},
};
}  // namespace

// Gives the answer's length and coding for a register, by a plain search of kRegistros. It has no
// failure result: an unknown or negative number gets the default shape too, so a caller can't tell
// from the answer whether the register exists.
TOrviBematechRegistro RegistroBematech(int n) {
  // The first match wins, so a second row for the same number would have no effect. The rows need
  // not be sorted.
  for (const auto& r : kRegistros)
    if (r.Numero == n) return r.Registro;
  // The 2 BCD bytes come from the default member values of TOrviBematechRegistro, not from this
  // table. Registers used below without a row, such as 9, 10, 14, 15, 52 and 59, rely on them and
  // read as four digits; changing those defaults changes them all.
  return {};
}

// Builds the whole description of the protocol as data: the frame, named formats, commands,
// errors, readers and actions. The parts are tied by strings: an action or reader names a command
// by its Nome, a reader may name one of that command's Campos, and a parameter names an entry of
// Formatos. The compiler doesn't check these names, so a renamed entry has to be changed wherever
// it is used.
std::shared_ptr<const TOrviECFProtocolo> ProtocoloBematech() {
  // The lambda runs once, on the first call, and fills the object while it can still be changed.
  // Should it throw, the static stays unset and the next call builds it afresh.
  static const std::shared_ptr<const TOrviECFProtocolo> p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    // RTS/CTS leaves the flow control to the serial lines, so the printer can hold back the
    // sender. Texts for the printer are in code page 850, where an accented letter takes a single
    // byte, as fixed-width fields need.
    d->Modelo = {.HandShake = platform::device::THandShake::hsRTS_CTS,
                 .ModeloStr = "Bematech",
                 .RFDID = "BE",
                 .ConsumidorRodape = true,
                 .PaginaDeCodigo = 850};
    // STX, n = command + 2 (the sum), the command, its 16-bit sum; no end byte.
    d->Quadro = {.Inicio = "\x02",
                 .BytesTamanho = 2,
                 .Checksum = TOrviECFChecksum::Soma16,
                 .TamanhoComChecksum = true,
                 .ChecksumSoCorpo = true};

    // The names that the parameters below refer to. Largura is a fixed width and Maximo just an
    // upper limit, so "texto80" takes 80 places while "ate80" takes at most 80. With Decimais = 2
    // the number is sent without its point: a rate of 12.50 goes as 1250 in "centesimos4", and
    // 12.50 in money has the same digits in the wider "centavos" fields. In the masks "nn" stands
    // for minutes, as "mm" is the month. "impressaSimplificada" differs in case alone: "i" for
    // true, "I" for false.
    d->Formatos = {
        {"texto", {.Tipo = T::Texto}},  // as given
        {"texto1", Texto(1)},
        {"texto2", Texto(2)},
        {"texto3", Texto(3)},
        {"texto4", Texto(4)},
        {"texto8", Texto(8)},
        {"texto13", Texto(13)},
        {"texto14", Texto(14)},
        {"texto16", Texto(16)},
        {"texto17", Texto(17)},
        {"texto19", Texto(19)},
        {"texto29", Texto(29)},
        {"texto30", Texto(30)},
        {"texto40", Texto(40)},
        {"texto42", Texto(42)},
        {"texto45", Texto(45)},
        {"texto80", Texto(80)},
        {"texto120", Texto(120)},
        {"ate80", {.Tipo = T::Texto, .Maximo = 80}},
        {"ate120", {.Tipo = T::Texto, .Maximo = 120}},
        {"ate200", {.Tipo = T::Texto, .Maximo = 200}},
        {"numero", {}},
        {"numero1", {.Largura = 1}},
        {"numero2", {.Largura = 2}},
        {"numero3", {.Largura = 3}},
        {"numero4", {.Largura = 4}},
        {"numero6", {.Largura = 6}},
        {"numero7", {.Largura = 7}},
        {"numero8", {.Largura = 8}},
        {"numero15", {.Largura = 15}},
        {"centesimos4", {.Largura = 4, .Decimais = 2}},  // rates and percentages
        {"centavos8", {.Largura = 8, .Decimais = 2}},
        {"centavos14", {.Largura = 14, .Decimais = 2}},
        {"centavos15", {.Largura = 15, .Decimais = 2}},
        {"byte", {.Tipo = T::Byte}},
        {"ddmmyy", {.Tipo = T::Data, .Mascara = "ddmmyy"}},
        {"impressaSimplificada", {.Tipo = T::Logico, .Verdadeiro = "i", .Falso = "I"}},
        {"hhnnss", {.Tipo = T::Data, .Mascara = "hhnnss"}},
        {"ddmmyyyy", {.Tipo = T::Data, .Mascara = "ddmmyyyy"}},
        {"ddmmyyhhnnss", {.Tipo = T::Data, .Mascara = "ddmmyyhhnnss"}},
    };

    // The consumer's fields of a coupon or receipt opening, as far as they are given.
    const std::vector<TOrviECFParametro> documento = {{"documento", "texto29"}};
    // Fields have no separators, only their order and width, so a name can't be given without the
    // document field before it. The command then carries 29 + 30 = 59 characters after its code.
    // These lists serve both the coupon's opening and the non-fiscal receipt's.
    const std::vector<TOrviECFParametro> nome = {{"documento", "texto29"}, {"nome", "texto30"}};
    // The longest form, 29 + 30 + 80 = 139 characters after the code. It repeats the two fields of
    // the shorter form in the same order.
    const std::vector<TOrviECFParametro> endereco = {{"documento", "texto29"}, {"nome", "texto30"}, {"endereco", "texto80"}};
    // Makes the field list shared by the two commands for partial totals; a field is its name,
    // where it starts and how long it is. Places count bytes here, not digits: the 16 rates of 7
    // bytes fill 0 to 111, so "isencao" starts at 112, and the third rate would be at 2 * 7 = 14.
    // Withdrawals and supplies are parameters because they move: bytes 392 and 399 in the answer
    // to "W", 196 and 203 in the answer to 0x1B.
    auto parciais = [](const char* sangria, int deSangria, const char* suprimento, int deSuprimento) {
      return std::vector<TOrviECFCampo>{{"aliquotas", 0, 7},  // 16 of them
                                        {"isencao", 112, 7},
                                        {"naoTributado", 119, 7},
                                        {"substituicao", 126, 7},
                                        {"isencaoISSQN", 133, 7},
                                        {"naoTributadoISSQN", 140, 7},
                                        {"substituicaoISSQN", 147, 7},
                                        {"descontosISSQN", 175, 7},
                                        {"acrescimosISSQN", 182, 7},
                                        {"cancelamentosISSQN", 189, 7},
                                        {"descontosOPNF", 406, 7},
                                        {"acrescimosOPNF", 413, 7},
                                        {"cancelamentosOPNF", 420, 7},
                                        {sangria, deSangria, 7},
                                        {suprimento, deSuprimento, 7}};
    };
    // The MFD and FS readings answer up to ETX.
    constexpr int kAteETX = -1;

    // A row is found by its Operacao or its Nome, not by its code: several rows share one, such as
    // 0x08 or "M", and differ in parameters or answer. BytesResposta counts bytes even where
    // Campos count digits: the 621 bytes of "X" are 1242 digits, and "dataMovimento" ends there,
    // 1236 + 6. In a table with Registro, places are within one record: 1550 / 31 gives 50
    // totalisers. The zero code needs std::string(1, '\0'), as a literal would end at once and be
    // empty. "\x16" "d" is split because d is a hex digit and would join the escape.
    d->Comandos = {
        {.Operacao = Op::CancelaItemVendido, .Codigo = "\x1F", .Parametros = {{"item", "numero4"}}},

        // Status and readers.
        {.Codigo = "\x13", .Nome = "Status"},
        {.Codigo = "#", .Parametros = {{"numero", "byte"}}, .Nome = "Registro"},  // length by kRegistros
        {.Codigo = "\x1E", .Nome = "NumCupom", .BytesResposta = 3},
        {.Codigo = "\x1D", .Nome = "Subtotal", .BytesResposta = 7},
        {.Codigo = "\x17", .Nome = "EstadoGaveta", .BytesResposta = 1},
        {.Codigo = ">0", .Nome = "EstadoCheque", .BytesResposta = 1},
        {.Codigo = "\x1A", .Nome = "Aliquotas", .BytesResposta = 33},
        // The tables' registers. Runs of equal fields are given by their first.
        {.Codigo = "#1",  // register 49: 20 forms, their totals in BCD, "U" where a linked receipt goes
         .Campos = {{"descricao", 0, 16}, {"total", 320, 7}, {"vinculado", 600, 1}},
         .Nome = "FormasPagamentoFS",
         .BytesResposta = 620},
        {.Codigo = "# ",  // register 32: 50 forms, their totals with four decimals, the change total
         .Campos = {{"descricao", 1, 16}, {"total", 833, 10}, {"troco", 1343, 10}},
         .Nome = "FormasPagamento",
         .BytesResposta = 1925},
        {.Codigo = "#3",  // register 51: records of the reports (FF: a free one)
         .Campos = {{"contador", 0, 2}, {"livre", 1, 1}, {"descricao", 2, 17}},
         .Registro = 19,
         .Nome = "RelatoriosGerenciais",
         .BytesResposta = 570},
        {.Codigo = "#!",  // register 33: records of the non-fiscal totalisers
         .Campos = {{"contador", 0, 2}, {"total", 2, 10}, {"descricao", 12, 19}},
         .Registro = 31,
         .Nome = "ComprovantesNaoFiscais",
         .BytesResposta = 1550},
        {.Codigo = "#/",  // register 47 in BCD: the withdrawal and supply counters
         .Campos = {{"sangria", 112, 4}, {"suprimento", 116, 4}},
         .Nome = "ContadoresNaoFiscais",
         .BytesResposta = 60},
        // The last Z's data, in BCD: the fields count the digits; a run of equal fields is
        // given by its first.
        {.Codigo = "X",
         .Campos = {{"CRO", 2, 4},
                    {"CRZ", 6, 4},
                    {"COO", 10, 6},
                    {"GNF", 16, 6},
                    {"CCF", 22, 6},
                    {"GRG", 28, 6},
                    {"CFD", 34, 6},
                    {"GNFC", 40, 4},
                    {"CFC", 44, 4},
                    {"contadoresNaoFiscais", 48, 4},
                    {"contadorSangriaSuprimento", 160, 4},
                    {"contadoresRelatorios", 168, 4},
                    {"CDC", 288, 4},
                    {"NCN", 292, 4},
                    {"CCDC", 296, 4},
                    {"grandeTotal", 300, 18},
                    {"aliquotas", 318, 14},
                    {"isentoICMS", 542, 14},
                    {"naoTributadoICMS", 556, 14},
                    {"substituicaoICMS", 570, 14},
                    {"isentoISSQN", 584, 14},
                    {"naoTributadoISSQN", 598, 14},
                    {"substituicaoISSQN", 612, 14},
                    {"descontoICMS", 626, 14},
                    {"descontoISSQN", 640, 14},
                    {"acrescimoICMS", 654, 14},
                    {"acrescimoISSQN", 668, 14},
                    {"cancelamentoICMS", 682, 14},
                    {"cancelamentoISSQN", 696, 14},
                    {"totaisNaoFiscais", 710, 14},
                    {"totalSangriaSuprimento", 1102, 14},
                    {"descontoOPNF", 1130, 14},
                    {"acrescimoOPNF", 1144, 14},
                    {"cancelamentoOPNF", 1158, 14},
                    {"dataMovimento", 1236, 6}},
         .TimeOut = 5,
         .Nome = "DadosUltimaReducaoMFD",
         .BytesResposta = 621},
        {.Codigo = ">7",
         .Campos = {{"grandeTotal", 2, 18},
                    {"cancelamentoICMS", 20, 14},
                    {"descontoICMS", 34, 14},
                    {"aliquotas", 112, 14},
                    {"isentoICMS", 336, 14},
                    {"naoTributadoICMS", 350, 14},
                    {"substituicaoICMS", 364, 14},
                    {"totaisNaoFiscais", 378, 14},
                    {"COO", 568, 6},
                    {"dataMovimento", 582, 6},
                    {"acrescimoICMS", 588, 14}},
         .TimeOut = 5,
         .Nome = "DadosUltimaReducao",
         .BytesResposta = 308},
        // The partial totals, 7 BCD bytes each: the same places on both protocols but for
        // the withdrawals and supplies.
        {.Codigo = "W", .Campos = parciais("sangria", 392, "suprimento", 399), .TimeOut = 5, .Nome = "TotaisParciaisMFD",
         .BytesResposta = 436},
        {.Codigo = "\x1B", .Campos = parciais("sangria", 196, "suprimento", 203), .TimeOut = 15, .Nome = "TotaisParciais",
         .BytesResposta = 219},

        // Tables.
        {.Codigo = "\x07", .Parametros = {{"aliquota", "centesimos4"}, {"iss", "texto1"}}, .Nome = "ProgramaAliquota"},
        {.Codigo = "G", .Parametros = {{"descricao", "texto16"}}, .Nome = "ProgramaForma", .BytesResposta = 2},
        {.Codigo = "G",
         .Parametros = {{"descricao", "texto16"}, {"vinculado", "texto1"}},  // "1" permits, "2" not
         .Nome = "ProgramaFormaFS",
         .BytesResposta = 2},
        {.Codigo = "R", .Parametros = {{"posicao", "numero2"}, {"descricao", "texto17"}}, .Nome = "ProgramaRelatorio"},
        {.Codigo = "\x28", .Parametros = {{"posicao", "numero2"}, {"descricao", "texto19"}}, .Nome = "ProgramaComprovante"},

        // The coupon.
        {.Codigo = std::string(1, '\0'), .TimeOut = 10, .Nome = "AbreCupom"},
        {.Codigo = std::string(1, '\0'), .Parametros = documento, .TimeOut = 10, .Nome = "AbreCupomDocumento"},
        {.Codigo = std::string(1, '\0'), .Parametros = nome, .TimeOut = 10, .Nome = "AbreCupomNome"},
        {.Codigo = std::string(1, '\0'), .Parametros = endereco, .TimeOut = 10, .Nome = "AbreCupomEndereco"},
        {.Codigo = "%011",
         .Parametros = {{"origem", "texto40"},     {"destino", "texto40"},    {"linha", "texto40"},
                        {"reservado", "texto80"},  {"agencia", "texto40"},    {"data", "ddmmyy"},
                        {"hora", "hhnnss"},        {"poltrona", "texto2"},    {"plataforma", "texto3"},
                        {"tipo", "numero1"},       {"ufDestino", "texto2"},   {"rg", "texto29"},
                        {"nome", "texto30"},       {"endereco", "texto80"}},
         .TimeOut = 10,
         .Nome = "AbreBilhetePassagem"},
        {.Codigo = ">3", .Parametros = {{"unidade", "texto2"}}, .Nome = "UnidadeProximoItem"},
        {.Codigo = ">4", .Parametros = {{"descricao", "ate200"}}, .Nome = "DescricaoProximoItem"},
        {.Codigo = "\x0A",
         .Parametros = {{"codigo", "texto14"},
                        {"ean13", "texto13"},
                        {"descricao", "texto120"},
                        {"aliquota", "texto2"},
                        {"unidade", "texto2"},
                        {"qtd", "numero7"},  // scaled by the item's decimals
                        {"valorUnitario", "numero8"},
                        {"arredondaTrunca", "texto1"},
                        {"tipoDescontoAcrescimo", "texto1"},
                        {"valorDescontoAcrescimo", "centavos8"},
                        {"ncm", "texto8"},
                        {"cfop", "texto4"},
                        {"cstICMS", "texto2"},
                        {"origem", "numero"},
                        {"csosn", "texto3"},
                        {"baseCalculoSN", "centavos8"},
                        {"icmsRetidoSN", "centavos8"},
                        {"informacaoAdicional", "texto80"},
                        {"descontoAcrescimo", "texto1"},
                        {"ibge", "texto"},
                        {"modalidadeBC", "numero"},
                        {"reducaoBC", "centesimos4"},
                        {"modalidadeBCST", "numero"},
                        {"margemST", "centesimos4"},
                        {"reducaoBCST", "centesimos4"},
                        {"valorReducaoBCST", "centavos15"},
                        {"aliquotaST", "centesimos4"},
                        {"valorST", "centavos15"},
                        {"icmsDesonerado", "centavos15"},
                        {"motivoDesoneracao", "numero2"},
                        {"aliquotaCreditoSN", "centesimos4"},
                        {"creditoSN", "centavos15"},
                        {"tributos", "centavos8"},
                        {"cstPIS", "texto2"},
                        {"baseCalculoPIS", "centavos15"},
                        {"aliquotaPIS", "centesimos4"},
                        {"valorPIS", "centavos15"},
                        {"qtdPIS", "centavos15"},
                        {"valorAliquotaPIS", "centavos15"},
                        {"cstCOFINS", "texto2"},
                        {"baseCalculoCOFINS", "centavos15"},
                        {"aliquotaCOFINS", "centesimos4"},
                        {"valorCOFINS", "centavos15"},
                        {"qtdCOFINS", "centavos15"},
                        {"valorAliquotaCOFINS", "centavos15"}},
         .Nome = "VendeItemCompleto"},
        {.Codigo = ">_C", .Parametros = {{"item", "numero3"}, {"cest", "texto"}}, .Nome = "CEST"},
        {.Codigo = "]",
         .Parametros = {{"descontoAcrescimo", "texto1"}, {"item", "numero3"}, {"percentual", "centesimos4"}},
         .Nome = "DescontoItemPercentual"},
        {.Codigo = "]",
         .Parametros = {{"descontoAcrescimo", "texto1"}, {"item", "numero3"}, {"valor", "centavos8"}},
         .Nome = "DescontoItemValor"},
        // "d" discount, "a" surcharge.
        {.Codigo = "\x20", .Parametros = {{"descontoAcrescimo", "texto1"}, {"valor", "centavos14"}}, .Nome = "Subtotaliza"},
        {.Operacao = Op::EfetuaPagamento,
         .Codigo = "H",
         .Parametros = {{"formaPagamento", "texto"}, {"valor", "centavos14"}, {"observacao", "ate80"}}},
        // The closing text: the consumer not printed yet, the observation, the operator.
        {.Operacao = Op::FechaCupom, .Codigo = "\x22", .Parametros = {{"observacao", "texto"}}, .TimeOut = 15},
        {.Operacao = Op::CancelaCupom, .Codigo = "\x0E", .TimeOut = 15},
        {.Codigo = "f", .TimeOut = 5, .Nome = "EncerraVinculado"},

        // Non-fiscal receipts.
        {.Codigo = "\x19",
         .Parametros = {{"comprovante", "texto"}, {"valor", "centavos14"}, {"formaPagamento", "texto16"}},
         .TimeOut = 13,
         .Nome = "NaoFiscalCompleto"},
        {.Codigo = "M", .TimeOut = 5, .Nome = "AbreNaoFiscal"},
        {.Codigo = "M", .Parametros = documento, .TimeOut = 5, .Nome = "AbreNaoFiscalDocumento"},
        {.Codigo = "M", .Parametros = nome, .TimeOut = 5, .Nome = "AbreNaoFiscalNome"},
        {.Codigo = "M", .Parametros = endereco, .TimeOut = 5, .Nome = "AbreNaoFiscalEndereco"},
        {.Codigo = "N", .Parametros = {{"comprovante", "texto"}, {"valor", "centavos14"}}, .Nome = "ItemNaoFiscal"},
        {.Codigo = "O", .Parametros = {{"descontoAcrescimo", "texto1"}, {"valor", "centavos14"}}, .Nome = "SubtotalizaNaoFiscal"},
        {.Codigo = "Q", .Nome = "CancelaNaoFiscal"},

        // Reports and linked receipts.
        // The MFD printers are the quicker ones.
        {.Operacao = Op::LeituraX, .Codigo = "\x06", .TimeOut = 40, .TimeOutNaVariante = {{"MFD", 20}}, .Imprime = true},
        {.Codigo = "\x05", .TimeOut = 40, .Nome = "ReducaoZ", .TimeOutNaVariante = {{"MFD", 30}}, .Imprime = true},
        {.Codigo = "\x05",
         .Parametros = {{"dataHora", "ddmmyyhhnnss"}},
         .TimeOut = 40,
         .Nome = "ReducaoZAjustaHora",
         .TimeOutNaVariante = {{"MFD", 30}},
         .Imprime = true},
        {.Codigo = "S", .Parametros = {{"indice", "numero2"}}, .TimeOut = 10, .Nome = "AbreRelatorio"},
        {.Codigo = "\x14", .TimeOut = 30, .Nome = "AbreRelatorioLeituraX"},
        {.Codigo = "\x14", .Parametros = {{"texto", "texto"}}, .Nome = "LinhaRelatorio"},
        {.Codigo = "\x15", .TimeOut = 10, .Nome = "FechaRelatorio", .Imprime = true},
        {.Codigo = "B", .Parametros = {{"formaPagamento", "texto16"}}, .TimeOut = 10, .Nome = "AbreVinculado"},
        {.Codigo = "B",
         .Parametros = {{"formaPagamento", "texto16"}, {"valor", "centavos14"}, {"coo", "texto"}},
         .TimeOut = 10,
         .Nome = "AbreVinculadoCOO"},
        {.Codigo = "C", .Parametros = {{"texto", "texto"}}, .Nome = "LinhaVinculado"},

        // Readings: printed, or sent back up to ETX.
        {.Codigo = "E", .TimeOut = 10, .Nome = "LeituraXSerial", .BytesResposta = kAteETX},
        {.Codigo = "\x08",
         .Parametros = {{"inicio", "ddmmyy"}, {"fim", "ddmmyy"}, {"simplificada", "impressaSimplificada"}},
         .Nome = "LeituraMFData",
         .Imprime = true},
        {.Codigo = "\x08",
         .Parametros = {{"inicio", "numero6"}, {"fim", "numero6"}, {"simplificada", "impressaSimplificada"}},
         .Nome = "LeituraMFReducao",
         .Imprime = true},
        {.Codigo = "\x08",
         .Parametros = {{"inicio", "ddmmyy"}, {"fim", "ddmmyy"}, {"tipo", "texto1"}},
         .Nome = "LeituraMFDataSerial",
         .BytesResposta = kAteETX},
        {.Codigo = "\x08",
         .Parametros = {{"inicio", "numero6"}, {"fim", "numero6"}, {"tipo", "texto1"}},
         .Nome = "LeituraMFReducaoSerial",
         .BytesResposta = kAteETX},
        {.Codigo = ">ED", .Parametros = {{"inicio", "ddmmyy"}, {"fim", "ddmmyy"}}, .Nome = "LeituraMFDData", .BytesResposta = kAteETX},
        {.Codigo = ">EC",
         .Parametros = {{"inicio", "numero6"}, {"fim", "numero6"}, {"usuario", "texto"}},
         .Nome = "LeituraMFDCOO",
         .BytesResposta = kAteETX},

        // The printer's switches.
        {.Codigo = "\x16" "d", .Nome = "AbreGaveta"},
        {.Codigo = "\x12", .Nome = "HorarioVerao"},
        {.Codigo = "\x27", .Parametros = {{"arredonda", "byte"}}, .Nome = "Arredondamento"},
        {.Codigo = "\x7C", .Parametros = {{"nivel", "numero1"}}, .Nome = "ImpactoAgulhas"},
        {.Codigo = ">@", .Parametros = {{"md5", "texto42"}, {"nomeVersao", "texto42"}}, .Nome = "IdentificaPAF"},
        {.Codigo = "F", .Nome = "CorrigeEstado"},

        // Cheque: the bank's layout as 13 bytes after the date.
        {.Codigo = ">1", .Nome = "CancelaCheque"},
        {.Codigo = "9",
         .Parametros = {{"valor", "centavos14"},        {"favorecido", "texto45"},      {"cidade", "texto"},
                        {"data", "ddmmyyyy"},           {"colunaValor", "byte"},        {"colunaExtenso1", "byte"},
                        {"colunaExtenso2", "byte"},     {"colunaFavorecido", "byte"},   {"colunaLocal", "byte"},
                        {"colunaDia", "byte"},          {"colunaMes", "byte"},          {"colunaAno", "byte"},
                        {"linhaValor", "byte"},         {"linhaExtenso1", "byte"},      {"linhaExtenso2", "byte"},
                        {"linhaFavorecido", "byte"},    {"linhaLocal", "byte"},         {"observacao", "ate120"}},
         .Nome = "ImprimeCheque"},
    };

    // ST3 of the FS protocol: the error number, 1 to 218 (11: end of paper).
    const auto& st3 = MensagensST3Bematech();
    // Starts at 1 because 0 is not an error number, so the table's first line is never used as
    // one. Apart from end of paper, all numbers go in as SemResposta and differ only by number and
    // text. The cast is needed, as braces don't allow a size_t to narrow to int. An empty table
    // adds no errors.
    for (std::size_t i = 1; i < st3.size(); ++i)
      d->Status.Erros.push_back({static_cast<int>(i), i == 11 ? C::SemPapel : C::SemResposta, st3[i]});
    // The readers of one register, as it answers (BCD as its digits); amounts in cents; the ECF
    // and shop numbers and the CRO read once per activation. The documents counter CCDC is not
    // kept by these printers.
    const struct {
      // The information this row answers. Rows here belong to no variant, so the same register
      // serves "ESC", "FS" and "MFD".
      I leitor;
      // Sent as the "numero" parameter of "Registro". The number also settles the answer's length:
      // 3 has a row in kRegistros and gives 9 BCD bytes, 18 digits; 14 has none and gives 2 bytes,
      // 4 digits.
      int registro;
      // Valor reads the digits as cents, so 12345 becomes 123.45. The counters and the ECF and
      // shop numbers are Texto, which keeps their leading zeros: 0042 stays "0042".
      Cv conversao;
      // False unless a row says otherwise. Set it only for values that can't change while the
      // printer is active; a counter that moves with the documents would go stale.
      bool memoriza = false;
    } registros[] = {
        {I::GrandeTotal, 3, Cv::Valor},       {I::TotalCancelamentos, 4, Cv::Valor},
        {I::TotalDescontos, 5, Cv::Valor},    {I::NumGNF, 7, Cv::Texto},
        {I::NumCFC, 8, Cv::Texto},            {I::NumCRZ, 9, Cv::Texto},
        {I::NumCRO, 10, Cv::Texto, true},     {I::UsuarioAtual, 11, Cv::Texto},
        {I::NumUltItem, 12, Cv::Inteiro},     {I::Cliche, 13, Cv::Texto},
        {I::NumECF, 14, Cv::Texto, true},     {I::NumLoja, 15, Cv::Texto, true},
        {I::TotalAcrescimos, 30, Cv::Valor},  {I::NumGNFC, 53, Cv::Texto},
        {I::NumCFD, 56, Cv::Texto},           {I::NumNCN, 57, Cv::Texto},
    };
    // Turns the short rows into full readers, all through the single "Registro" command. The
    // register becomes a double because Valores holds its numbers so; small whole numbers are
    // exact in it. Adding a plain register takes one row above, and one in kRegistros if its
    // answer is not 2 BCD bytes.
    for (const auto& r : registros)
      d->Leitores.push_back({.Informacao = r.leitor, .Comando = "Registro",
                             .Valores = {{"numero", static_cast<double>(r.registro)}}, .Conversao = r.conversao,
                             .Decimais = 2, .Bruto = true, .Memoriza = r.memoriza});
    // A constant reader, so asking for this counter sends nothing to the printer. Four zeros give
    // it the look of the other four-digit counters, and std::string makes it text like them.
    d->Leitores.push_back(LeitorConstante(I::NumCCDC, std::string("0000")));
    // The readers by the driver's variant: "ESC" (the older protocol), "FS" and "MFD" (the FS
    // protocol on an MFD thermal printer); a reader without a row for the variant takes the
    // one without a set.
    d->LeitoresPorVariante = true;
    // The partial totals, 7 BCD bytes each in cents: "W" on the FS protocol, else 0x1B.
    const struct {
      // The total this row answers. Unlike the registers above, it is cut out of one long answer
      // holding many totals.
      I leitor;
      // Has to match a field name in the parciais lambda letter for letter; "isencao", for one,
      // leads to the 7 bytes from 112 on.
      const char* campo;
    } parciais_[] = {
        {I::TotalIsencao, "isencao"},
        {I::TotalNaoTributado, "naoTributado"},
        {I::TotalSubstituicaoTributaria, "substituicao"},
        {I::TotalIsencaoISSQN, "isencaoISSQN"},
        {I::TotalNaoTributadoISSQN, "naoTributadoISSQN"},
        {I::TotalSubstituicaoTributariaISSQN, "substituicaoISSQN"},
        {I::TotalDescontosISSQN, "descontosISSQN"},
        {I::TotalAcrescimosISSQN, "acrescimosISSQN"},
        {I::TotalCancelamentosISSQN, "cancelamentosISSQN"},
        {I::TotalDescontosOPNF, "descontosOPNF"},
        {I::TotalAcrescimosOPNF, "acrescimosOPNF"},
        {I::TotalCancelamentosOPNF, "cancelamentosOPNF"},
    };
    // Gives each total three readers, 12 * 3 = 36 in all. The empty set is the fallback, which
    // "ESC" takes for want of rows of its own. "FS" and "MFD" both need their row, or they would
    // fall back to 0x1B as well. The test on *conjunto looks at the first character: it is NUL in
    // the empty string, which picks "TotaisParciais", and a letter in the others, which picks
    // "TotaisParciaisMFD".
    for (const auto& p : parciais_)
      for (const char* conjunto : {"", "FS", "MFD"})
        d->Leitores.push_back({.Informacao = p.leitor,
                               .Comando = *conjunto ? "TotaisParciaisMFD" : "TotaisParciais",
                               .Campo = p.campo,
                               .Conversao = Cv::Valor,
                               .Decimais = 2,
                               .Conjunto = conjunto});
    // Registers only MFD printers keep: the others read empty (or false).
    auto mfd = [](TOrviECFLeitor l) {
      // The reader came in by value, so this marks a copy, and the lambda can be wrapped round a
      // reader built in place or one made by bit. The string has to equal the driver's variant
      // name exactly.
      l.Conjunto = "MFD";
      return l;
    };
    // Register 58 stands in kRegistros as 20 bytes that are not BCD, so the serial number comes as
    // characters and may hold letters.
    d->Leitores.push_back(mfd({.Informacao = I::NumSerieMFD, .Comando = "Registro", .Valores = {{"numero", 58.0}},
                               .Bruto = true}));
    // The row without a set, which "ESC" and "FS" fall back to. Without it they would have no
    // reader for this information at all; with it they get an empty text and no command is sent.
    d->Leitores.push_back(LeitorConstante(I::NumSerieMFD, std::string()));
    // Register 59 has no row in kRegistros, so the reductions left are read as 2 BCD bytes, four
    // digits: 0x12 0x34 gives "1234".
    d->Leitores.push_back(mfd({.Informacao = I::NumReducoesZRestantes, .Comando = "Registro",
                               .Valores = {{"numero", 59.0}}, .Bruto = true}));
    // Empty and not "0" for the other variants, so that an unknown number can't be taken for a
    // fiscal memory with no reductions left.
    d->Leitores.push_back(LeitorConstante(I::NumReducoesZRestantes, std::string()));
    // Counters of MFD printers that some firmware refuses: a refusal reads empty.
    for (const auto& [leitor, registro] : {std::pair{I::NumCCF, 55.0}, {I::NumCDC, 52.0}, {I::NumGRG, 54.0}}) {
      // Registers 55 and 54 answer 3 BCD bytes, six digits; 52 is not in kRegistros and answers
      // four. Recusa turns the printer's refusal into an empty text, the same result the other
      // variants get, so a caller has one case to handle for a counter that is not there.
      d->Leitores.push_back(mfd({.Informacao = leitor, .Comando = "Registro", .Valores = {{"numero", registro}},
                                 .Bruto = true, .Recusa = ""}));
      // Runs inside the loop, so each of the three counters gets its own fallback beside its MFD
      // reader.
      d->Leitores.push_back(LeitorConstante(leitor, std::string()));
    }
    // Flags: summer time is bit 2 of register 17, rounding any bit of register 28 (read once),
    // the drawer any bit of its state's byte.
    auto bit = [](I leitor, std::string comando, TOrviECFValores valores, unsigned char bits, bool memoriza = false) {
      // Makes a reader of a flag: true when a bit of the mask is set in the answer's byte. With
      // the mask 0x04, an answer of 0x05 reads true and 0x03 reads false. Bruto keeps the byte as
      // it came, since a mask means nothing on converted digits. No set is given, so the reader
      // serves all variants unless it is passed through mfd.
      return TOrviECFLeitor{.Informacao = leitor, .Comando = std::move(comando), .Valores = std::move(valores),
                            .Conversao = Cv::Bit, .Bruto = true, .Memoriza = memoriza, .Bits = bits};
    };
    // 0x04 is 1 << 2, the mask for bit 2. The value is not memorised, since the action
    // MudaHorarioVerao can change it while the printer is active.
    d->Leitores.push_back(bit(I::HorarioVerao, "Registro", {{"numero", 17.0}}, 0x04));
    // The mask 0xFF takes in all eight bits, so any value but zero reads true. The last argument
    // asks for the value to be kept after the first reading.
    d->Leitores.push_back(bit(I::Arredonda, "Registro", {{"numero", 28.0}}, 0xFF, true));
    // "EstadoGaveta" has no parameters, hence the empty values, and answers a single byte of its
    // own instead of a register. It is asked anew each time, as the drawer moves without the
    // program.
    d->Leitores.push_back(bit(I::GavetaAberta, "EstadoGaveta", {}, 0xFF));
    // Whether ISS items take discounts: bit 4 of register 76, kept by MFD printers only.
    d->Leitores.push_back(mfd(bit(I::ParamDescontoISSQN, "Registro", {{"numero", 76.0}}, 0x10)));
    // A flag's fallback is false, not an empty text, so the information has the same type on all
    // variants.
    d->Leitores.push_back(LeitorConstante(I::ParamDescontoISSQN, false));
    // The cheque is ready while bit 5 of its state (busy) is clear.
    TOrviECFLeitor cheque = bit(I::ChequePronto, "EstadoCheque", {}, 0x20);
    // Turns the test round: true when the masked bit is clear. A state of 0x20 reads false, 0x00
    // reads true, and so does 0x01, as the other bits are not looked at.
    cheque.BitsApagados = true;
    // The list stores a copy, so BitsApagados has to be set before this line; a later change to
    // cheque would not reach the protocol.
    d->Leitores.push_back(cheque);

    // Operations that are one command each; the drawer wants 100 ms after its pulse; the
    // printed fiscal memory takes 80 s and a second more per day or reduction of its range.
    using A = TOrviECFAcao;
    // Comandos name rows of d->Comandos. Como instead hands the action over to another one: the
    // totals are fields of the same answers that load the tables, so reading them again means
    // loading the table again. The 80 s are given here because the two fiscal memory commands have
    // no TimeOut of their own; with TimeOutPorIntervalo a range of 30 days waits 80 + 30 = 110 s.
    // A fixed limit would cut off long ranges while the printer is still at work.
    d->Acoes = {{.Acao = A::AbreGaveta, .Comandos = {"AbreGaveta"}, .PausaApos = 100},
                {.Acao = A::FechaRelatorio, .Comandos = {"FechaRelatorio"}},
                {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"LeituraMFData"}, .TimeOut = 80,
                 .TimeOutPorIntervalo = true},
                {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"LeituraMFReducao"}, .TimeOut = 80,
                 .TimeOutPorIntervalo = true},
                // The totals come with the tables themselves.
                {.Acao = A::LerTotaisFormaPagamento, .Como = A::CarregaFormasPagamento},
                {.Acao = A::LerTotaisComprovanteNaoFiscal, .Como = A::CarregaComprovantesNaoFiscais},
                {.Acao = A::LerTotaisRelatoriosGerenciais, .Como = A::CarregaRelatoriosGerenciais},
                {.Acao = A::MudaHorarioVerao, .Comandos = {"HorarioVerao"}},
                {.Acao = A::MudaArredondamento, .Comandos = {"Arredondamento"}},
                {.Acao = A::CancelaImpressaoCheque, .Comandos = {"CancelaCheque"}}};
    // The pointer becomes one to const on its way into p, so nothing can change the description
    // through it after this.
    return d;
  }();
  // Callers get a copy of the pointer, not of the description: they all share one object. The
  // static holds a reference of its own, so the object outlives any caller that lets go of its
  // copy.
  return p;
}

}  // namespace devices::ecf
