// Epson fiscal printers as the maker's manual gives them: the model's port and printer
// settings, the frame, the commands (code, extension, fields, answer fields) and the
// return codes (group byte, item byte) with their texts.
#include <tuple>

#include "devices/ecf/epson/epson.h"

namespace devices::ecf {

namespace dev = platform::device;
using C = TOrviECFClasseErro;
using T = TOrviECFTipoParametro;

namespace {

// The first parameter of every row is the command's extension (four hex digits).
TOrviECFParametro Ext(const char* fixo) { return {.Fixo = fixo}; }
TOrviECFParametro Fixo(const char* campo) { return {.Fixo = campo}; }  // a field always the same
TOrviECFParametro Par(const char* valor, const char* formato) { return {valor, formato}; }
// Answer fields by their place among the FS-separated data, as the printer sent them.
TOrviECFCampo Resp(const char* nome, int ordem) { return {.Nome = nome, .Bruto = true, .Ordem = ordem}; }
TOrviECFComando Cmd(const char* nome, const char* codigo, std::vector<TOrviECFParametro> parametros,
                    std::vector<TOrviECFCampo> campos = {}) {
  return {.Codigo = codigo, .Parametros = std::move(parametros), .Campos = std::move(campos), .Nome = nome};
}
// A command after which the driver's kept answers (counters, totals, fiscal day, the last
// operations' fields) are stale, and what else it makes stale.
TOrviECFComando Muda(TOrviECFComando c, std::vector<std::string> tambem = {}) {
  c.Esquece = {"Totais", "Contadores", "Jornada", "RespostasComando"};
  c.Esquece.insert(c.Esquece.end(), tambem.begin(), tambem.end());
  return c;
}
// A command whose answer fields the driver keeps by name (RespostasComando) once accepted.
TOrviECFComando Guarda(TOrviECFComando c) {
  c.Guarda = true;
  return c;
}
// The same, the kept answers (counters, totals, fiscal day and, unless `respostas` is false, the
// last operations' fields) and what else it makes stale forgotten first; a refusal leaves them.
TOrviECFComando Aceita(TOrviECFComando c, std::vector<std::string> tambem = {}, bool respostas = true) {
  c.Guarda = true;
  c.EsqueceAoAceitar = {"Totais", "Contadores", "Jornada"};
  if (respostas) c.EsqueceAoAceitar.push_back("RespostasComando");
  c.EsqueceAoAceitar.insert(c.EsqueceAoAceitar.end(), tambem.begin(), tambem.end());
  return c;
}

TOrviECFComando Inteira(TOrviECFComando c) {  // kept only when the answer holds every field
  c.GuardaInteira = true;
  return c;
}

// Numbers go as integers of their implied decimals (quantity and price scaled by the
// printer's own decimals before); texts cut at the field's size, never filled.
std::map<std::string, TOrviECFFormato> FormatosEpson() {
  return {{"inteiro", {}},
          {"valor", {.Decimais = 2}},
          {"texto", {.Tipo = T::Texto}},
          {"texto20", {.Tipo = T::Texto, .Maximo = 20}},
          {"texto30", {.Tipo = T::Texto, .Maximo = 30}},
          {"texto40", {.Tipo = T::Texto, .Maximo = 40}},
          {"texto233", {.Tipo = T::Texto, .Maximo = 233}},
          {"data", {.Tipo = T::Data, .Mascara = "ddmmyyyy"}},
          {"hora", {.Tipo = T::Data, .Mascara = "hhnnss"}}};
}

std::vector<TOrviECFComando> ComandosEpson() {
  const TOrviECFParametro ext = Par("extensao", "texto");
  std::vector<TOrviECFComando> c = {
      // identification and state
      Cmd("Colunas", "0905", {Ext("0000")}, {Resp("colunas", 0)}),
      Cmd("Decimais", "0585", {Ext("0000")}, {Resp("quantidade", 0), Resp("preco", 1)}),
      Cmd("Capacidades", "090A", {Ext("0000")}, {Resp("cheque", 4), Resp("cmc7", 14)}),
      Cmd("DadosEquipamento", "0402", {Ext("0000")},
          {Resp("serie", 0), Resp("serieMFD", 1), Resp("submodelo", 3), Resp("versao", 5), Resp("dataSB", 8)}),
      Cmd("EstadoFiscal", "0810", {Ext("0000")}, {Resp("jornada", 0)}),
      Cmd("EstadoCupom", "0A0A", {Ext("0000")}, {Resp("TotalPago", 2), Resp("fase", 10)}),
      Cmd("EstadoNaoFiscal", "0E0B", {Ext("0000")}, {Resp("TotalPago", 2)}),
      Cmd("StatusImpressora", "0001", {Ext("0000")}),
      // coupon
      Cmd("Consumidor", "0A20",
          {ext, Par("documento", "texto20"), Par("nome", "texto30"), Par("endereco", "texto40"),
           Par("endereco2", "texto40")}),
      Cmd("AbreCupom", "0A01", {Ext("0000"), Par("vazio", "texto"), Par("vazio", "texto")}),
      // an item answers its number (an empty answer keeps nothing) and makes the paid sum stale
      Inteira(Aceita(Cmd("VendeItem", "0A02",
                         {Ext("0000"), Par("codigo", "texto"), Par("descricao", "texto233"), Par("qtd", "inteiro"),
                          Par("unidade", "texto"), Par("valorUnitario", "inteiro"), Par("aliquota", "texto")},
                         {Resp("NumUltItem", 0)}),
                     {"TotalPago"})),
      Inteira(Aceita(Cmd("VendeItemFBIII", "0A12",
                         {Ext("0000"), Par("codigo", "texto"), Par("descricao", "texto233"), Par("qtd", "inteiro"),
                          Par("unidade", "texto"), Par("valorUnitario", "inteiro"), Par("aliquota", "texto"),
                          Par("decimaisQtd", "inteiro"), Par("decimaisPreco", "inteiro"), Par("arredonda", "texto"),
                          Par("fabricacaoPropria", "texto")},
                         {Resp("NumUltItem", 0)}),
                     {"TotalPago"})),
      // the extension tells discount from surcharge, amount from percentage, item from subtotal;
      // an item's adjustment keeps the last operations' fields, the subtotal's starts them anew
      Aceita(Cmd("DescontoAcrescimo", "0A04", {ext, Par("valor", "valor")}, {Resp("SubTotal", 0)}), {}, false),
      Aceita(Cmd("DescontoSubtotal", "0A04", {ext, Par("valor", "valor")}, {Resp("SubTotal", 0)})),
      Aceita(Cmd("DescontoAcrescimoItem", "0A07", {ext, Par("item", "inteiro"), Par("valor", "valor")},
                 {Resp("SubTotal", 0)}),
             {}, false),
      Aceita(Cmd("Pagamento", "0A05",
                 {Ext("0000"), Par("formaPagamento", "texto"), Par("valor", "valor"), Par("observacao", "texto40"),
                  Par("observacao2", "texto40")},
                 {Resp("TotalAPagar", 0), Resp("TotalTroco", 1)})),
      Cmd("Rodape", "0A22",
          {Ext("0000"), Par("linha1", "texto"), Par("linha2", "texto"), Par("linha3", "texto"), Par("linha4", "texto"),
           Par("linha5", "texto"), Par("linha6", "texto"), Par("linha7", "texto"), Par("linha8", "texto")}),
      Cmd("LinhasPAF", "0A23", {Ext("0000"), Par("md5", "texto"), Par("programa", "texto")}),
      Aceita(Cmd("FechaCupom", "0A06", {Ext("0001")}, {Resp("NumCCF", 0), Resp("TotalPago", 1), Resp("TotalTroco", 2)}),
             {"TotalPago"}),
      Guarda(Cmd("CancelaCupom", "0A18", {Ext("0008"), Par("documentos", "inteiro")},
                 {Resp("SubTotal", 0), Resp("ValorCancelado", 1)})),
      Aceita(Cmd("CancelaItem", "0A18", {Ext("0004"), Par("item", "inteiro")},
                 {Resp("SubTotal", 0), Resp("ValorCancelado", 1)})),
      Aceita(Cmd("CancelaDescontoItem", "0A18", {ext, Par("item", "inteiro")},
                 {Resp("SubTotal", 0), Resp("ValorCancelado", 1)})),
      // non-fiscal receipt, reports and linked receipts
      Cmd("AbreNaoFiscal", "0E01", {Ext("0000"), Par("vazio", "texto")}),
      Muda(Cmd("ItemNaoFiscal", "0E15", {Ext("0000"), Par("comprovante", "texto"), Par("valor", "valor")}),
           {"TotalPago"}),
      Aceita(Cmd("DescontoNaoFiscal", "0E16", {ext, Par("valor", "valor")}, {Resp("SubTotal", 0)})),
      Aceita(Cmd("PagamentoNaoFiscal", "0E1A",
                 {Ext("0000"), Par("formaPagamento", "texto"), Par("valor", "valor"), Par("observacao", "texto40"),
                  Par("observacao2", "texto40")},
                 {Resp("TotalAPagar", 0), Resp("TotalTroco", 1)})),
      Cmd("FechaNaoFiscal", "0E06", {Ext("0001")}),
      Aceita(Cmd("CancelaNaoFiscal", "0E18", {Ext("0008"), Par("documentos", "inteiro")},
                 {Resp("SubTotal", 0), Resp("ValorCancelado", 1)})),
      Cmd("CancelaItemNaoFiscal", "0E18", {Ext("0004"), Par("item", "inteiro")}),
      Cmd("AbreRelatorio", "0E01", {Ext("0004"), Par("indice", "inteiro")}),
      Cmd("LinhaRelatorio", "0E02", {Ext("0000"), Par("linha", "texto")}),
      Cmd("AbreVinculado", "0E30",
          {Ext("0000"), Par("formaPagamento", "texto"), Par("valor", "valor"), Par("parcelas", "inteiro"),
           Par("vazio", "texto")}),
      Cmd("EstornoVinculado", "0E30",
          {Ext("0001"), Par("vazio", "texto"), Par("vazio", "texto"), Par("vazio", "texto"), Par("coo", "inteiro")}),
      // paper, drawer, readings and settings
      Cmd("PulaLinhas", "0701", {Ext("0000"), Par("avanco", "inteiro")}),
      Cmd("CortaPapel", "0702", {Ext("0000")}),
      // the drawer's pulse: on, then off
      Cmd("GavetaLiga", "0707", {Ext("0000")}),
      Cmd("GavetaDesliga", "0707", {Ext("0001")}),
      Cmd("LeituraX", "0802", {Ext("0000")}),
      Cmd("LeituraXPendente", "0805", {Ext("0000")}),
      Cmd("ReducaoZ", "0801", {Ext("0001"), Par("dataHora", "data"), Par("dataHora", "hora")}),
      Cmd("ReducaoZSemData", "0801", {Ext("0000"), Par("vazio", "texto"), Par("vazio", "texto")}),
      // summer time: the one command toggles it
      Cmd("HorarioVerao", "0510", {Ext("0000")}),
      Cmd("CorrigeEstado", "0210", {Ext("0000")}),
      Cmd("Operador", "0551", {Ext("0000")}, {Resp("nome", 0)}),
      Cmd("DefineOperador", "0550", {Ext("0001"), Par("nome", "texto20")}),
      Cmd("DataHora", "0502", {Ext("0000")}, {Resp("data", 0), Resp("hora", 1)}),
      Cmd("UltimoDocumento", "0908", {Ext("0000")}, {Resp("tipo", 0)}),
      Cmd("LeHorarioVerao", "0511", {Ext("0000")}, {Resp("verao", 0)}),
      Cmd("Contadores", "0907", {Ext("0000")},
          {Resp("COO", 0), Resp("CRZ", 1), Resp("CRO", 2), Resp("GNF", 3), Resp("CDC", 4), Resp("GNFC", 5),
           Resp("GRG", 6), Resp("CCF", 7), Resp("CFC", 8), Resp("CFD", 9), Resp("NCN", 11), Resp("CCDInicial", 12)}),
      // readers and tables
      // the totals in cents, each signed
      Cmd("Totais", "0906", {Ext("0000")},
          {Resp("GT", 0), Resp("VendaBruta", 1), Resp("Cancelamentos", 2), Resp("Descontos", 3),
           Resp("CancelamentosISSQN", 5), Resp("DescontosISSQN", 6), Resp("Acrescimos", 8),
           Resp("AcrescimosISSQN", 9), Resp("CancelamentosOPNF", 11), Resp("DescontosOPNF", 12),
           Resp("AcrescimosOPNF", 13), Resp("Troco", 14), Resp("ST", 15), Resp("Isencao", 16),
           Resp("NaoTributado", 17), Resp("STISSQN", 18), Resp("IsencaoISSQN", 19), Resp("NaoTributadoISSQN", 20)}),
      Cmd("Jornada", "080A", {Ext("0000")},
          {Resp("data", 0), Resp("hora", 1), Resp("dataZ", 2), Resp("horaZ", 3), Resp("COOInicial", 4),
           Resp("reducoesRestantes", 7)}),
      Cmd("DadosProprietario", "0507", {Ext("0000")},
          {Resp("cliche", 0), Resp("CNPJ", 5), Resp("IE", 6), Resp("IM", 7), Resp("ECF", 8), Resp("loja", 9),
           Resp("usuario", 11)}),
      Guarda(Cmd("SubTotal", "0A03", {Ext("0000")}, {Resp("SubTotal", 0)})),
      Guarda(Cmd("SubTotalNaoFiscal", "0E03", {Ext("0000")}, {Resp("SubTotal", 0)})),
      Guarda(Cmd("UltimoItem", "0903", {Ext("0000")}, {Resp("NumUltItem", 0)})),
      Cmd("LeGaveta", "0708", {Ext("0000")}, {Resp("aberta", 0)}),
      Cmd("LeDescontoISSQN", "0513", {Ext("0000")}, {Resp("issqn", 0)}),
      // the rates come as one list of index, rate and total
      Cmd("Aliquotas", "0542", {Ext("0000")}),
      Cmd("ProgramaAliquota", "0540", {ext, Par("aliquota", "valor")}),
      Cmd("QuantidadeFormas", "0901", {Ext("0000")}, {Resp("quantidade", 0)}),
      Cmd("FormaPagamento", "050D", {Ext("0000"), Par("posicao", "inteiro")}, {Resp("descricao", 0), Resp("vinculado", 1)}),
      Cmd("TotalForma", "0902", {Ext("0000"), Par("posicao", "inteiro")}, {Resp("total", 1)}),
      Cmd("ProgramaFormaPagamento", "050C", {ext, Par("posicao", "inteiro"), Par("descricao", "texto")}),
      Cmd("ComprovanteNaoFiscal", "0902", {Ext("0001"), Par("posicao", "inteiro")},
          {Resp("descricao", 0), Resp("total", 1), Resp("contador", 2)}),
      Cmd("ProgramaComprovante", "0572", {Ext("0000"), Par("descricao", "texto")}),
      Cmd("QuantidadeRelatorios", "0901", {Ext("0002")}, {Resp("quantidade", 0)}),
      Cmd("RelatorioGerencial", "0902", {Ext("0002"), Par("posicao", "inteiro")},
          {Resp("descricao", 0), Resp("contador", 1)}),
      Cmd("ProgramaRelatorio", "0570", {Ext("0000"), Par("descricao", "texto")}),
      // the extension picks printed or serial, full or simplified, by reductions or by dates
      Cmd("LeituraMemoriaFiscal", "0910",
          {ext, Par("reducaoInicial", "texto"), Par("reducaoFinal", "texto"), Par("dataInicial", "texto"),
           Par("dataFinal", "texto")}),
      // the printed readings, by reductions or by dates (the extension from the operation's row)
      Muda(Cmd("LeituraMFPorReducao", "0910",
               {ext, Par("inicio", "inteiro"), Par("fim", "inteiro"), Par("vazio", "texto"), Par("vazio", "texto")})),
      Muda(Cmd("LeituraMFPorData", "0910",
               {ext, Par("vazio", "texto"), Par("vazio", "texto"), Par("inicio", "data"), Par("fim", "data")})),
      Cmd("LeituraXSerial", "0802", {ext}),
      Cmd("DadosReducaoZ", "090D", {ext, Par("crz", "texto")}),
      // cheque and CMC-7: the places of the amount, the payee's lines and the rest come from the
      // bank's position record (x and y, the date's day, month and year offsets), then the print
      Cmd("ChequePosicoesValor", "EE18",
          {Ext("0000"), Fixo("01"), Par("valx", "texto"), Par("valy", "texto"), Par("fexx", "texto"),
           Par("fexy", "texto"), Par("sex", "texto"), Par("sey", "texto")}),
      Cmd("ChequePosicoesTextos", "EE1A",
          {Ext("0001"), Fixo("01"), Par("tox", "texto"), Par("toy", "texto"), Par("citx", "texto"),
           Par("city", "texto"), Par("daof", "texto"), Par("moof", "texto"), Par("yoff", "texto"),
           Par("addx", "texto"), Par("addy", "texto")}),
      Cmd("ImprimeCheque", "EE10",
          {Ext("0000"), Fixo("01"), Par("valor", "inteiro"), Par("favorecido", "texto40"), Par("cidade", "texto30"),
           Par("observacao", "texto"), Par("vazio", "texto"), Par("data", "data")}),
      Cmd("CancelaCheque", "EE12", {Ext("0000")}),
      Cmd("LeituraCMC7", "0721", {Ext("0000"), Par("leituras", "inteiro"), Par("nao", "texto"), Par("nao", "texto")}),
      Cmd("CodigoCMC7", "0724", {Ext("0000")}, {Resp("codigo", 0)}),
      Cmd("FimCMC7", "0722", {Ext("0000")}),
  };
  return c;
}

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloEpson() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = dev::THandShake::hsDTR_DSR,
                 .Baud = 38400,
                 .Paridade = dev::TParity::pNone,
                 .Colunas = 48,
                 .ModeloStr = "Epson",
                 .RFDID = "EP",
                 .MFD = true,
                 .Termica = true,
                 .ConsumidorRodape = true,
                 .PaginaDeCodigo = 850};
    // STX, the sequence 81-FF, the code and extension as two bytes each and the fields, all
    // FS-separated, ETX and the sum from STX to ETX as four hex digits; an ESC goes before
    // STX, ETX and 1A-1F in a field.
    d->Quadro = {.Inicio = "\x02", .Fim = "\x03", .Checksum = TOrviECFChecksum::Soma16Hex, .Sequencia = true,
                 .SequenciaInicial = 0x81, .SequenciaFinal = 0xFF, .ACK = "\x06", .NAK = "\x15",
                 .ChecksumComInicio = true, .Escape = "\x1B", .Escapados = "\x02\x03\x1A\x1B\x1C\x1D\x1E\x1F"};
    d->Separador = "\x1C";
    d->Formatos = FormatosEpson();
    d->Comandos = ComandosEpson();
    // The operations beyond the document's that are one or two commands, or another operation.
    using A = TOrviECFAcao;
    d->Acoes = {
        {.Acao = A::AbreGaveta, .Comandos = {"GavetaLiga", "GavetaDesliga"}},
        {.Acao = A::CortaPapel, .Comandos = {"CortaPapel"}, .PausaApos = 100},  // the printer wants 100 ms after the cut
        {.Acao = A::CancelaItemNaoFiscal, .Comandos = {"CancelaItemNaoFiscal"}},
        {.Acao = A::CancelaItemVendido, .Comandos = {"CancelaItem"}},
        // the extension tells a discount's cancellation from a surcharge's
        {.Acao = A::CancelaDescontoAcrescimoItem, .Comandos = {"CancelaDescontoItem"},
         .Valores = {{"extensao", std::string("0000")}}, .SeArgumento = "tipo", .SeIgual = "D"},
        {.Acao = A::CancelaDescontoAcrescimoItem, .Comandos = {"CancelaDescontoItem"},
         .Valores = {{"extensao", std::string("0001")}}},
        // the open receipt, one document
        {.Acao = A::CancelaNaoFiscal, .Comandos = {"CancelaNaoFiscal"}, .Valores = {{"documentos", 1.0}}},
        {.Acao = A::RegistraItemNaoFiscal, .Comandos = {"ItemNaoFiscal"}},
        {.Acao = A::PulaLinhas, .Comandos = {"PulaLinhas"}},
        // the extension: full 0000/0001 or simplified 0002/0003, by reductions or by dates
        {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"LeituraMFPorReducao"},
         .Valores = {{"extensao", std::string("0002")}, {"vazio", std::string()}}, .SeArgumento = "simplificada",
         .SeIgual = "1"},
        {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"LeituraMFPorReducao"},
         .Valores = {{"extensao", std::string("0000")}, {"vazio", std::string()}}},
        {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"LeituraMFPorData"},
         .Valores = {{"extensao", std::string("0003")}, {"vazio", std::string()}}, .SeArgumento = "simplificada",
         .SeIgual = "1"},
        {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"LeituraMFPorData"},
         .Valores = {{"extensao", std::string("0001")}, {"vazio", std::string()}}},
        {.Acao = A::LinhaCupomVinculado, .Como = A::LinhaRelatorioGerencial},
        // the toggle is the only command: the form with the wanted state sends it only when the state differs
        {.Acao = A::MudaHorarioVerao, .Comandos = {"HorarioVerao"}},
        // those totals come with the table's own load
        {.Acao = A::LerTotaisAliquota, .Como = A::CarregaAliquotas},
        {.Acao = A::LerTotaisComprovanteNaoFiscal, .Como = A::CarregaComprovantesNaoFiscais},
        {.Acao = A::LerTotaisRelatoriosGerenciais, .Como = A::CarregaRelatoriosGerenciais},
    };
    // The counters as the printer sent them (the answer cached by the driver).
    using I = TOrviECFInformacao;
    for (const auto& [i, campo] : std::initializer_list<std::pair<I, const char*>>{
             {I::NumCupom, "COO"}, {I::NumCRZ, "CRZ"}, {I::NumCRO, "CRO"}, {I::NumGNF, "GNF"}, {I::NumCDC, "CDC"},
             {I::NumGNFC, "GNFC"}, {I::NumGRG, "GRG"}, {I::NumCCF, "CCF"}, {I::NumCFC, "CFC"}, {I::NumCFD, "CFD"},
             {I::NumNCN, "NCN"}})
      d->Leitores.push_back({.Informacao = i, .Comando = "Contadores", .Campo = campo, .Bruto = true});
    // The flags: an "S" as the printer sent it.
    for (const auto& [i, comando, campo] : std::initializer_list<std::tuple<I, const char*, const char*>>{
             {I::GavetaAberta, "LeGaveta", "aberta"},
             {I::HorarioVerao, "LeHorarioVerao", "verao"},
             {I::ParamDescontoISSQN, "LeDescontoISSQN", "issqn"}})
      d->Leitores.push_back({.Informacao = i, .Comando = comando, .Campo = campo,
                             .Conversao = TOrviECFConversao::Igual, .Valor = "S", .Bruto = true});
    // The totals: cents, a sign before the digits when negative (the answer cached by the driver).
    for (const auto& [i, campo] : std::initializer_list<std::pair<I, const char*>>{
             {I::GrandeTotal, "GT"},
             {I::VendaBruta, "VendaBruta"},
             {I::TotalCancelamentos, "Cancelamentos"},
             {I::TotalDescontos, "Descontos"},
             {I::TotalCancelamentosISSQN, "CancelamentosISSQN"},
             {I::TotalDescontosISSQN, "DescontosISSQN"},
             {I::TotalAcrescimos, "Acrescimos"},
             {I::TotalAcrescimosISSQN, "AcrescimosISSQN"},
             {I::TotalCancelamentosOPNF, "CancelamentosOPNF"},
             {I::TotalDescontosOPNF, "DescontosOPNF"},
             {I::TotalAcrescimosOPNF, "AcrescimosOPNF"},
             {I::TotalTroco, "Troco"},
             {I::TotalSubstituicaoTributaria, "ST"},
             {I::TotalIsencao, "Isencao"},
             {I::TotalNaoTributado, "NaoTributado"},
             {I::TotalSubstituicaoTributariaISSQN, "STISSQN"},
             {I::TotalIsencaoISSQN, "IsencaoISSQN"},
             {I::TotalNaoTributadoISSQN, "NaoTributadoISSQN"}})
      d->Leitores.push_back({.Informacao = i, .Comando = "Totais", .Campo = campo,
                             .Conversao = TOrviECFConversao::Valor, .Decimais = 2, .ComSinal = true});
    // The fiscal day's moment and the last reduction's, each a date and a time.
    d->Leitores.push_back({.Informacao = I::DataMovimento, .Comando = "Jornada", .Campo = "data",
                           .Conversao = TOrviECFConversao::DataHora, .Mascara = "ddmmyyyyhhnnss",
                           .CampoSeguinte = "hora"});
    d->Leitores.push_back({.Informacao = I::DataHoraUltimaReducaoZ, .Comando = "Jornada", .Campo = "dataZ",
                           .Conversao = TOrviECFConversao::DataHora, .Mascara = "ddmmyyyyhhnnss",
                           .CampoSeguinte = "horaZ"});
    // The owner data (one answer kept by the driver): the ECF number as it came, the shop's digits.
    for (const auto& [i, campo] : std::initializer_list<std::pair<I, const char*>>{
             {I::Cliche, "cliche"}, {I::CNPJ, "CNPJ"}, {I::IE, "IE"}, {I::IM, "IM"}, {I::UsuarioAtual, "usuario"}})
      d->Leitores.push_back({.Informacao = i, .Comando = "DadosProprietario", .Campo = campo});
    d->Leitores.push_back({.Informacao = I::NumECF, .Comando = "DadosProprietario", .Campo = "ECF", .Bruto = true});
    d->Leitores.push_back(
        {.Informacao = I::NumLoja, .Comando = "DadosProprietario", .Campo = "loja", .SoAlgarismos = true});
    // The equipment data: the serials asked each time, the sub-model and version kept.
    d->Leitores.push_back({.Informacao = I::NumSerie, .Comando = "DadosEquipamento", .Campo = "serie"});
    d->Leitores.push_back({.Informacao = I::NumSerieMFD, .Comando = "DadosEquipamento", .Campo = "serieMFD"});
    d->Leitores.push_back(
        {.Informacao = I::SubModeloECF, .Comando = "DadosEquipamento", .Campo = "submodelo", .Memoriza = true});
    d->Leitores.push_back(
        {.Informacao = I::NumVersao, .Comando = "DadosEquipamento", .Campo = "versao", .Memoriza = true});
    d->Leitores.push_back({.Informacao = I::NumCOOInicial, .Comando = "Jornada", .Campo = "COOInicial", .Bruto = true});
    d->Leitores.push_back(
        {.Informacao = I::NumReducoesZRestantes, .Comando = "Jornada", .Campo = "reducoesRestantes", .Bruto = true});
    // Code 0000 is success and a code without a row passes as one. Every refusal reaches
    // the program as "no answer"; 0304 is the end of the paper.
    d->Status.Erros = {
        {0x0001, C::SemResposta, "Erro interno."},
        {0x0002, C::SemResposta, "Erro de iniciação do equipamento."},
        {0x0003, C::SemResposta, "Erro de processo interno."},
        {0x0101, C::SemResposta, "Comando inválido para estado atual."},
        {0x0102, C::SemResposta, "Comando inválido para documento atual."},
        {0x0106, C::SemResposta, "Comando aceito apenas fora de intervenção."},
        {0x0107, C::SemResposta, "Comando aceito apenas dentro de intervenção."},
        {0x0108, C::SemResposta, "Comando inválido durante processo de scan."},
        {0x0109, C::SemResposta, "Exceço de intervenções."},
        {0x0201, C::SemResposta, "Comando com Frame inválido."},
        {0x0202, C::SemResposta, "Comando inválido."},
        {0x0203, C::SemResposta, "Campos em excesso."},
        {0x0204, C::SemResposta, "Campos em falta."},
        {0x0205, C::SemResposta, "Campo não opcional."},
        {0x0206, C::SemResposta, "Campo alfanumérico inválido."},
        {0x0207, C::SemResposta, "Campo alfabético inválido."},
        {0x0208, C::SemResposta, "Campo numérico inválido."},
        {0x0209, C::SemResposta, "Campo binário inválido."},
        {0x020A, C::SemResposta, "Campo imprimível inválido."},
        {0x020B, C::SemResposta, "Campo hexadecimal inválido."},
        {0x020C, C::SemResposta, "Campo data inválido."},
        {0x020D, C::SemResposta, "Campo hora inválido."},
        {0x020E, C::SemResposta, "Campos com atributos de impressão inválido."},
        {0x020F, C::SemResposta, "Campo booleano inválido."},
        {0x0210, C::SemResposta, "Campo com tamanho inválido."},
        {0x0211, C::SemResposta, "Extensão de comando inválida."},
        {0x0212, C::SemResposta, "Código de barras não permitido."},
        {0x0213, C::SemResposta, "Atributos de impressão não permitidos."},
        {0x0214, C::SemResposta, "Atributos de impressão inválidos."},
        {0x0215, C::SemResposta, "Código de barras incorretamente definido."},
        {0x0216, C::SemResposta, "Comando inválido para a porta selecionada."},
        {0x0301, C::SemResposta, "Erro de hardware."},
        {0x0302, C::SemResposta, "Impressora não está pronta."},
        {0x0303, C::SemResposta, "Erro de Impressão."},
        {0x0304, C::SemPapel, "Falta de papel."},
        {0x0305, C::SemResposta, "Pouco papel disponível."},
        {0x0306, C::SemResposta, "Erro em carga ou expulsão do papel."},
        {0x0307, C::SemResposta, "Característica não suportada pela impressora."},
        {0x0308, C::SemResposta, "Erro de display."},
        {0x0309, C::SemResposta, "Sequência de scan inválida."},
        {0x030A, C::SemResposta, "Número de área de recorte inválido."},
        {0x030B, C::SemResposta, "Scanner não preparado."},
        {0x030C, C::SemResposta, "Qualidade de logotipo não suportado pela impressora."},
        {0x030E, C::SemResposta, "Erro de leitura de microcódigo."},
        {0x0401, C::SemResposta, "Número de série inválido."},
        {0x0402, C::SemResposta, "Requer dados de fiscalização já configurados."},
        {0x0501, C::SemResposta, "Data / Hora não configurada."},
        {0x0502, C::SemResposta, "Data inválida."},
        {0x0503, C::SemResposta, "Data em intervalo inválido."},
        {0x0504, C::SemResposta, "Nome operador inválido."},
        {0x0505, C::SemResposta, "Número de caixa inválido."},
        {0x0508, C::SemResposta, "Dados de Cabeçalho ou rodapé inválidos."},
        {0x0509, C::SemResposta, "Excesso de fiscalização."},
        {0x050C, C::SemResposta, "Número máximo de meios de pagamento já definidos."},
        {0x050D, C::SemResposta, "Meio de pagamento já definido."},
        {0x050E, C::SemResposta, "Meio de pagamento inválido."},
        {0x050F, C::SemResposta, "Descrição do meio de pagamento inválido."},
        {0x0510, C::SemResposta, "Valor máximo de desconto inválido."},
        {0x0513, C::SemResposta, "Logotipo do usuário inválido."},
        {0x0514, C::SemResposta, "Seqüência de logotipo inválido."},
        {0x0515, C::SemResposta, "Configuração de display inválida."},
        {0x0516, C::SemResposta, "Dados do MICR inválidos."},
        {0x0517, C::SemResposta, "Campo de endereço inválido."},
        {0x0518, C::SemResposta, "Nome da loja não definido."},
        {0x0519, C::SemResposta, "Dados fiscais não definidos."},
        {0x051A, C::SemResposta, "Número seqüencial do ECF inválido."},
        {0x051B, C::SemResposta, "Simbologia do GT inválida, devem ser todos diferentes."},
        {0x051C, C::SemResposta, "Número de CNPJ inválido."},
        {0x051D, C::SemResposta, "Senha de fiscalização inválida."},
        {0x051E, C::SemResposta, "Último documento deve ser uma redução Z."},
        {0x051F, C::SemResposta, "Símbolo da moeda igual ao atualmente cadastrado."},
        {0x0520, C::SemResposta, "Identificação da alíquota não cadastrada."},
        {0x0521, C::SemResposta, "Alíquota não cadastrada."},
        {0x0601, C::SemResposta, "Memória de Fita-detalhe esgotada."},
        {0x0605, C::SemResposta, "Número de série invalido para a Memória de Fita-detalhe."},
        {0x0606, C::SemResposta, "Memória de Fita-detalhe não iniciada."},
        {0x0607, C::SemResposta, "Memória de Fita-detalhe não pode estar iniciada."},
        {0x0608, C::SemResposta, "Número de série da Memória de Fita-detalhe não confere."},
        {0x0609, C::SemResposta, "Erro Interno na Memória de Fita-detalhe."},
        {0x0701, C::SemResposta, "Valor inválido para o número do registro."},
        {0x0702, C::SemResposta, "Valor inválido para o número do item."},
        {0x0703, C::SemResposta, "Intervalo inválido para a leitura da MFD."},
        {0x0704, C::SemResposta, "Número de usuário inválido para MFD."},
        {0x0801, C::SemResposta, "Comando inválido com jornada fiscal fechada."},
        {0x0802, C::SemResposta, "Comando inválido com jornada fiscal aberta."},
        {0x0803, C::SemResposta, "Memória Fiscal esgotada."},
        {0x0804, C::SemResposta, "Jornada fiscal deve ser fechada."},
        {0x0805, C::SemResposta, "Não há meios de pagamento definidos."},
        {0x0806, C::SemResposta, "Excesso de meios de pagamento utilizados na jornada fiscal."},
        {0x0807, C::SemResposta, "Jornada fiscal sem movimento de vendas."},
        {0x0808, C::SemResposta, "Intervalo de jornada fiscal inválido."},
        {0x0809, C::SemResposta, "Existem mais dados para serem lidos."},
        {0x080A, C::SemResposta, "Não existem mais dados para serem lidos."},
        {0x080B, C::SemResposta, "Não pode abrir jornada fiscal."},
        {0x080C, C::SemResposta, "Não pode fechar jornada fiscal."},
        {0x080D, C::SemResposta, "Limite máximo do período fiscal atingido."},
        {0x080E, C::SemResposta, "Limite máximo do período fiscal não atingido."},
        {0x080F, C::SemResposta, "Abertura da jornada fiscal não permitida."},
        {0x0901, C::SemResposta, "Valor muito grande."},
        {0x0902, C::SemResposta, "Valor muito pequeno."},
        {0x0903, C::SemResposta, "Itens em excesso."},
        {0x0904, C::SemResposta, "Alíquotas em excesso."},
        {0x0905, C::SemResposta, "Desconto ou acréscimos em excesso."},
        {0x0906, C::SemResposta, "Meios de pagamento em excesso."},
        {0x0907, C::SemResposta, "Item não encontrado."},
        {0x0908, C::SemResposta, "Meio de pagamento não encontrado."},
        {0x0909, C::SemResposta, "Total nulo."},
        {0x090C, C::SemResposta, "Tipo de pagamento não definido."},
        {0x090F, C::SemResposta, "Alíquota não encontrada."},
        {0x0910, C::SemResposta, "Alíquota inválida."},
        {0x0911, C::SemResposta, "Excesso de meios de pagamento com CDC."},
        {0x0912, C::SemResposta, "Meio de pagamento com CDC já emitido."},
        {0x0913, C::SemResposta, "Meio de pagamento com CDC ainda não emitido."},
        {0x0914, C::SemResposta, "Leitura da Memória Fiscal – intervalo CRZ inválido."},
        {0x0915, C::SemResposta, "Leitura da Memória Fiscal – intervalo de data inválido."},
        {0x0A01, C::SemResposta, "Operação não permitida após desconto / acréscimo."},
        {0x0A02, C::SemResposta, "Operação não permitida após registro de pagamentos.s"},
        {0x0A03, C::SemResposta, "Tipo de item inválido."},
        {0x0A04, C::SemResposta, "Linha de descrição em branco."},
        {0x0A05, C::SemResposta, "Quantidade muito pequena."},
        {0x0A06, C::SemResposta, "Quantidade muito grande."},
        {0x0A07, C::SemResposta, "Total do item com valor muito alto."},
        {0x0A08, C::SemResposta, "Operação não permitida antes do registro de pagamentos."},
        {0x0A09, C::SemResposta, "Registro de pagamento incompleto."},
        {0x0A0A, C::SemResposta, "Registro de pagamento finalizado."},
        {0x0A0B, C::SemResposta, "Valor pago inválido."},
        {0x0A0C, C::SemResposta, "Valor de desconto ou acréscimo não permitido."},
        {0x0A0E, C::SemResposta, "Valor não pode ser zero."},
        {0x0A0F, C::SemResposta, "Operação não permitida antes do registro de itens."},
        {0x0A11, C::SemResposta, "Cancelamento de desconto e acréscimo somente para item atual."},
        {0x0A12, C::SemResposta, "Não foi possível cancelar último Cupom Fiscal."},
        {0x0A13, C::SemResposta, "Último Cupom Fiscal não encontrado."},
        {0x0A14, C::SemResposta, "Último Comprovante Não-Fiscal não encontrado."},
        {0x0A15, C::SemResposta, "Cancelamento de CDC necessária."},
        {0x0A16, C::SemResposta, "Número de item em Cupom Fiscal inválido."},
        {0x0A17, C::SemResposta, "Operação somente permitida após subtotalização."},
        {0x0A18, C::SemResposta, "Operação somente permitida durante a venda de itens."},
        {0x0A19, C::SemResposta, "Operação não permitida em item com desconto ou acréscimo."},
        {0x0A1A, C::SemResposta, "Dígitos de quantidade inválidos."},
        {0x0A1B, C::SemResposta, "Dígitos de valor unitário inválido."},
        {0x0A1C, C::SemResposta, "Não há desconto ou acréscimo a cancelar."},
        {0x0A1D, C::SemResposta, "Não há item para cancelar."},
        {0x0A1E, C::SemResposta, "Desconto ou acréscimo somente no item atual."},
        {0x0A1F, C::SemResposta, "Desconto ou acréscimo já efetuado."},
        {0x0A20, C::SemResposta, "Desconto ou acréscimo nulo não permitido."},
        {0x0A21, C::SemResposta, "Valor unitário inválido."},
        {0x0A22, C::SemResposta, "Quantidade inválida."},
        {0x0A23, C::SemResposta, "Código de item inválido."},
        {0x0A24, C::SemResposta, "Descrição inválida."},
        {0x0A25, C::SemResposta, "Operação de desconto ou acréscimo não permitida."},
        {0x0A26, C::SemResposta, "Mensagem promocional já impressa."},
        {0x0A27, C::SemResposta, "Mensagem promocional não pode ser impressa."},
        {0x0A28, C::SemResposta, "Dados do consumidor já impresso."},
        {0x0A29, C::SemResposta, "Dados do consumidor somente no fim do documento."},
        {0x0A2A, C::SemResposta, "Dados do consumidor somente no inicio do documento."},
        {0x0A2B, C::SemResposta, "Comando Inválido para o item."},
        {0x0E01, C::SemResposta, "Número de linhas em documento excedido."},
        {0x0E02, C::SemResposta, "Número do relatório inválido."},
        {0x0E03, C::SemResposta, "Operação não permitida após registro de itens."},
        {0x0E04, C::SemResposta, "Registro de valor nulo não permitido."},
        {0x0E05, C::SemResposta, "Não há desconto a cancelar."},
        {0x0E06, C::SemResposta, "Não há acréscimo a cancelar."},
        {0x0E07, C::SemResposta, "Operação somente permitida após subtotalização."},
        {0x0E08, C::SemResposta, "Operação somente permitida durante registro de itens."},
        {0x0E09, C::SemResposta, "Operação não-fiscal inválida."},
        {0x0E0A, C::SemResposta, "Último comprovante Não-Fiscal não encontrado."},
        {0x0E0B, C::SemResposta, "Meio de pagamento não encontrado."},
        {0x0E0C, C::SemResposta, "Não foi possível imprimir nova via."},
        {0x0E0D, C::SemResposta, "Não foi possível realizar reimpressão."},
        {0x0E0E, C::SemResposta, "Não foi possível imprimir nova parcela."},
        {0x0E0F, C::SemResposta, "Não há mais parcelas a imprimir."},
        {0x0E10, C::SemResposta, "Registro de item Não-Fiscal inválido."},
        {0x0E11, C::SemResposta, "Desconto ou acréscimo já efetuado."},
        {0x0E12, C::SemResposta, "Valor de desconto ou acréscimo inválido."},
        {0x0E13, C::SemResposta, "Não foi possível cancelar o item."},
        {0x0E14, C::SemResposta, "Itens em excesso."},
        {0x0E15, C::SemResposta, "Operação Não-Fiscal não cadastrada."},
        {0x0E16, C::SemResposta, "Excesso de relatórios / operações não-fiscais cadastradas."},
        {0x0E17, C::SemResposta, "Relatório não encontrado."},
        {0x0E18, C::SemResposta, "Comando não permitido."},
        {0x0E19, C::SemResposta, "Comando não permitido em operações não-fiscais para movimento de monetário."},
        {0x0E1A, C::SemResposta, "Comando permitido apenas em operações não-fiscais para movimento de monetário."},
        {0x0E1B, C::SemResposta, "Número de parcelas inválido para a emissão de CCD"},
        {0x0E1C, C::SemResposta, "Operação não fiscal já cadastrada."},
        {0x0E1D, C::SemResposta, "Relatório gerencial já cadastrado."},
        {0x0E1E, C::SemResposta, "Relatório Gerencial Inválido."},
        {0x1201, C::SemResposta, "Configuração de cheque não registrada."},
        {0x1202, C::SemResposta, "Configuração de cheque não encontrada."},
        {0x1203, C::SemResposta, "Valor do cheque já impresso."},
        {0x1204, C::SemResposta, "Nominal ao cheque já impresso."},
        {0x1205, C::SemResposta, "Linhas adicionais no cheque já impresso."},
        {0x1206, C::SemResposta, "Autenticação já impressa."},
        {0x1207, C::SemResposta, "Número máximo de autenticações já impresso."},
        {0xFFFF, C::SemResposta, "Erro desconhecido."},
    };
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

}  // namespace devices::ecf
