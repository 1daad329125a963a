// NCR 7167/7197 printers as their manual gives them: the model row, per command code the
// widths of the fixed fields of its answer, and the commands by name with their parameters.
#include <platform/device/params.h>

#include <string>
#include <string_view>
#include <vector>

#include "ncr.h"

namespace devices::ecf {

extern const char* const kErrosNCR;

namespace {

// The manual's error list, "ggg/nnn TAB text" a line ("ggg/*": every number of the group
// has that text), as rows of code group * 1000 + number.
std::vector<TOrviECFCodigoErro> ErrosCAN() {
  std::vector<TOrviECFCodigoErro> erros;
  std::string_view texto(kErrosNCR);
  while (!texto.empty()) {
    const std::size_t fim = texto.find('\n');
    const std::string_view linha = texto.substr(0, fim);
    texto.remove_prefix(fim == std::string_view::npos ? texto.size() : fim + 1);
    const std::size_t tab = linha.find('\t');
    if (linha.size() < 8 || tab == std::string_view::npos) continue;
    const int grupo = std::stoi(std::string(linha.substr(0, 3)));
    const std::string mensagem(linha.substr(tab + 1));
    if (linha[4] == '*')
      for (int n = 0; n <= 255; ++n) erros.push_back({.Codigo = grupo * 1000 + n, .Mensagem = mensagem});
    else
      erros.push_back({.Codigo = grupo * 1000 + std::stoi(std::string(linha.substr(4, 3))), .Mensagem = mensagem});
  }
  return erros;
}

// A command's answer fields "1", "2", ... of these widths, side by side.
TOrviECFComando Resposta(int codigo, std::initializer_list<int> larguras) {
  TOrviECFComando c{.Codigo = std::to_string(codigo), .Nome = std::to_string(codigo)};
  int inicio = 0;
  for (int largura : larguras) {
    c.Campos.push_back({.Nome = std::to_string(c.Campos.size() + 1), .Inicio = inicio, .Tamanho = largura});
    inicio += largura;
  }
  return c;
}

// A parameter sent as it is, and one the driver gives by name in a format of the table.
TOrviECFParametro P(const char* fixo) { return {.Fixo = fixo}; }
TOrviECFParametro V(const char* valor, const char* formato = "Numero") { return {.Valor = valor, .Formato = formato}; }

// A command run by its name, its parameters each ended by "\".
TOrviECFComando Cmd(const char* nome, int codigo, std::vector<TOrviECFParametro> params = {}) {
  return {.Codigo = std::to_string(codigo), .Parametros = std::move(params), .Nome = nome};
}

// A command of one of the engine's operations, which the generic driver runs.
TOrviECFComando Operacao(TOrviECFOperacao op, int codigo, std::vector<TOrviECFParametro> params = {}) {
  return {.Operacao = op, .Codigo = std::to_string(codigo), .Parametros = std::move(params)};
}

using I = TOrviECFInformacao;
using Cv = TOrviECFConversao;

// A reader taking field n (from 1) of a named command's answer: as it came, an amount in
// cents, a DDMMYY date or a flag that is "1".
TOrviECFLeitor Texto(I i, const char* comando, const char* campo = "1") {
  return {.Informacao = i, .Comando = comando, .Campo = campo, .Bruto = true};
}
TOrviECFLeitor Valor(I i, const char* comando) {
  return {.Informacao = i, .Comando = comando, .Campo = "1", .Conversao = Cv::Valor, .Decimais = 2};
}
TOrviECFLeitor Data(I i, const char* comando, const char* campo) {
  return {.Informacao = i, .Comando = comando, .Campo = campo, .Conversao = Cv::DataHora, .Mascara = "ddmmyy"};
}
TOrviECFLeitor Flag(I i, const char* comando, const char* campo) {
  return {.Informacao = i, .Comando = comando, .Campo = campo, .Conversao = Cv::Igual, .Valor = "1"};
}
// A reader whose register the printer refuses with that error, then read as 0; and one that
// is another reader's distance from it.
TOrviECFLeitor Recusado(TOrviECFLeitor l, const char* erro) {
  l.Recusa = erro;
  return l;
}
TOrviECFLeitor Distancia(TOrviECFLeitor l, I de) {
  l.Minuendo = de;
  l.Distancia = true;
  return l;
}

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloNCR() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.Baud = 115200, .Paridade = platform::device::TParity::pNone, .ModeloStr = "NCR 7167/7197", .MFD = true,
                 .Termica = true, .ConsumidorRodape = true, .DecimaisQtd = 3, .DecimaisPreco = 2};
    // Numbers go in their shortest form; texts cut to the fields the printer takes.
    using T = TOrviECFTipoParametro;
    d->Formatos = {
        {"Numero", {.Tipo = T::Curto}},
        {"Texto", {.Tipo = T::Texto}},
        {"Data", {.Tipo = T::Data, .Mascara = "ddmmyy"}},
        {"Codigo", {.Tipo = T::Texto, .Maximo = 14}},
        {"Descricao", {.Tipo = T::Texto, .Maximo = 233}},
        {"Unidade", {.Tipo = T::Texto, .Maximo = 3}},
        {"Documento", {.Tipo = T::Texto, .Maximo = 20}},
        {"Nome", {.Tipo = T::Texto, .Maximo = 30}},
        {"Endereco", {.Tipo = T::Texto, .Maximo = 40}},
        {"Favorecido", {.Tipo = T::Texto, .Maximo = 40}},
        {"Cidade", {.Tipo = T::Texto, .Maximo = 30}},
        {"FormaPagamento", {.Tipo = T::Texto, .Maximo = 15}},
    };
    d->Comandos = {
        Resposta(1, {20, 1, 20, 7, 20, 19, 6, 6, 1}),
        Resposta(3, {3, 20, 20, 20, 18, 6, 6, 1}),
        Resposta(7, {3}),
        Resposta(12, {6, 6, 1}),
        Resposta(15, {4}),
        Resposta(60, {1, 6, 6, 6, 1, 4, 6, 3, 18, 6}),
        Resposta(63, {1}),
        Resposta(64, {2, 2, 4, 1, 1}),
        Resposta(65, {1, 6}),
        Resposta(66, {1, 1, 1}),
        Resposta(67, {1}),
        Resposta(68, {1}),
        Resposta(69, {18}),
        Resposta(70, {18}),
        Resposta(71, {18}),
        Resposta(72, {18, 18}),
        Resposta(74, {18, 4, 4, 4, 4}),
        Resposta(76, {6, 18}),
        Resposta(160, {2}),
        Resposta(161, {4, 6, 6, 1}),
        Resposta(162, {15, 6, 6, 1}),
        Resposta(163, {2}),
        Resposta(165, {2}),
        Resposta(166, {1, 15, 6, 6, 1}),
        Resposta(167, {2}),
        Resposta(169, {2}),
        Resposta(187, {3, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 2, 4}),
        Resposta(189, {2, 2, 2, 6, 6, 1}),
        Resposta(220, {6}),
        Resposta(221, {6}),
        Resposta(224, {4, 4, 4}),
        Resposta(225, {2, 2, 1, 2, 18}),
        Resposta(226, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
        // The day's readings, the drawer, the report and the clock.
        Cmd("LeituraX", 19),
        Cmd("LeituraXAbreDia", 18),
        Cmd("ReducaoZ", 17, {P("0"), P("0")}),
        Cmd("AbreGaveta", 206),
        Cmd("AbreRelatorio", 28, {P("1")}),
        Cmd("EntraHorarioVerao", 11, {P("1")}),
        Cmd("SaiHorarioVerao", 11, {P("0")}),
        // The coupon: 21 opens a document of the type given (4 coupon, 07 non-fiscal receipt).
        Operacao(TOrviECFOperacao::AbreCupom, 21, {P("4")}),
        Cmd("AbreNaoFiscal", 21, {P("07")}),
        // Type 1 taxed at the rate, 2 exempt, 3 substitution, 4 not taxed.
        Cmd("VendeItem", 30,
            {V("codigo", "Codigo"), V("descricao", "Descricao"), V("qtd"), V("unidade", "Unidade"),
             V("valorUnitario"), V("total"), V("tipo", "Texto"), V("taxa", "Texto")}),
        Cmd("DescontoItem", 31, {P("0"), V("valor")}),
        Cmd("AcrescimoItem", 33, {P("0"), V("valor")}),
        Operacao(TOrviECFOperacao::CancelaItemVendido, 35, {V("item")}),
        Cmd("Subtotaliza", 36),
        Cmd("CancelaCupom", 37),
        Cmd("DescontoSubtotal", 38, {V("valor")}),
        Cmd("AcrescimoSubtotal", 40, {V("valor")}),
        Cmd("Pagamento", 42, {V("formaPagamento", "Texto"), P("1"), V("valor"), V("observacao", "Texto")}),
        Cmd("Consumidor", 207,
            {V("documento", "Documento"), V("nome", "Nome"), V("endereco", "Endereco"), V("endereco2", "Texto")}),
        Cmd("Observacao", 233, {V("linha1", "Texto")}),
        Cmd("Observacao2", 233, {V("linha1", "Texto"), V("linha2", "Texto")}),
        Cmd("FechaCupom", 22),
        Cmd("CancelaDocumento", 20),
        Cmd("ItemNaoFiscal", 201, {V("comprovante", "Texto"), V("complemento", "Texto"), V("valor")}),
        // Linked receipts and reports.
        Cmd("AbreVinculado", 210, {V("sequencia", "Texto"), P("1"), P("0")}),
        Cmd("EstornaVinculado", 211, {V("sequencia", "Texto"), P("1"), P("0")}),
        Cmd("LinhaRelatorio", 204, {V("linha", "Texto")}),
        Cmd("PulaLinhas", 205, {V("avanco")}),
        Cmd("MemoriaFiscalDatasSimplificada", 23, {V("inicio", "Data"), V("fim", "Data")}),
        Cmd("MemoriaFiscalReducoesSimplificada", 24, {V("inicio"), V("fim")}),
        Cmd("MemoriaFiscalDatas", 25, {V("inicio", "Data"), V("fim", "Data")}),
        Cmd("MemoriaFiscalReducoes", 26, {V("inicio"), V("fim")}),
        Cmd("Cheque", 232, {V("valor"), V("favorecido", "Favorecido"), V("cidade", "Cidade"), V("observacao", "Texto")}),
        Cmd("LeituraCMC7", 216, {P("0"), V("complemento", "Texto")}),
        // Programming: rate type 1 ICMS, 0 ISS.
        Cmd("ProgramaAliquota", 100, {V("tipo", "Texto"), V("aliquota")}),
        Cmd("ProgramaComprovante", 104, {V("posicao"), V("descricao", "Texto")}),
        Cmd("ProgramaFormaPagamento", 109, {V("posicao"), V("vinculado", "Texto"), V("descricao", "FormaPagamento")}),
        // Tables: a count, a restart, then the next index and its record.
        Cmd("NumAliquotas", 160, {P("1")}),
        Cmd("Aliquota", 161, {P("1"), V("indice", "Texto")}),
        Cmd("TotalAliquota", 72, {P("1"), V("aliquota")}),
        Cmd("NumComprovantes", 163),
        Cmd("InicioComprovantes", 164),
        Cmd("ProximoComprovante", 165),
        Cmd("Comprovante", 162, {V("indice", "Texto")}),
        Cmd("TotalComprovante", 76, {V("indice", "Texto")}),
        Cmd("NumFormasPagamento", 167),
        Cmd("InicioFormasPagamento", 168),
        Cmd("ProximaFormaPagamento", 169),
        Cmd("FormaPagamento", 166, {V("indice", "Texto")}),
        Cmd("TotalFormaPagamento", 74, {V("indice", "Texto")}),
        Cmd("DocumentoAberto", 68),
        Cmd("NumPagamentos", 224),
        Cmd("PagamentoDoDocumento", 225, {V("sequencia")}),
        // Registers: one command each, or a counter or totalizer by its number.
        Cmd("NumSerie", 1),
        Cmd("Loja", 3, {P("0")}),
        Cmd("NumECF", 7),
        Cmd("DataHora", 12),
        Cmd("UltimaReducao", 60),
        Cmd("ModoIntervencao", 63),
        Cmd("Documento", 64),
        Cmd("Dia", 65),
        Cmd("Sensores", 66),
        Cmd("Gaveta", 67),
        Cmd("GrandeTotal", 69, {P("10")}),
        Cmd("TotalAcrescimos", 69, {P("08")}),
        Cmd("TotalCancelamentos", 69, {P("09")}),
        Cmd("TotalDescontos", 69, {P("07")}),
        Cmd("TotalSubstituicao", 69, {P("02")}),
        Cmd("TotalNaoTributado", 69, {P("03")}),
        Cmd("TotalIsencao", 69, {P("01")}),
        Cmd("Subtotal", 70, {P("95")}),
        Cmd("TotalPago", 70, {P("98")}),
        Cmd("GrandeTotalInicial", 71, {P("10")}),
        Cmd("Opcoes", 187),
        Cmd("Versao", 189, {P("0")}),
        Cmd("NumCRO", 220, {P("01")}),
        Cmd("NumCupom", 220, {P("02")}),
        Cmd("NumCRZ", 220, {P("03")}),
        Cmd("NumCCF", 220, {P("05")}),
        Cmd("NumCOOInicial", 221, {P("02")}),
    };
    // A CAN answer's group and number; a code the manual does not list has no text.
    d->TabelasErro = {{.Nome = "CAN", .Erros = ErrosCAN(), .ErroDesconhecido = ""}};
    // A named command's answer has the fields of its code's row.
    for (TOrviECFComando& c : d->Comandos)
      if (c.Campos.empty() && c.Nome != c.Codigo)
        if (const TOrviECFComando* r = d->Comando(c.Codigo)) c.Campos = r->Campos;
    // The operations beyond the engine's 13 that are one command, or another operation.
    using A = TOrviECFAcao;
    d->Acoes = {
        {.Acao = A::AbreGaveta, .Comandos = {"AbreGaveta"}},
        {.Acao = A::AbreRelatorioGerencial, .Comandos = {"AbreRelatorio"}},
        {.Acao = A::RegistraItemNaoFiscal, .Comandos = {"ItemNaoFiscal"}, .Valores = {{"complemento", std::string()}}},
        {.Acao = A::LinhaCupomVinculado, .Como = A::LinhaRelatorioGerencial},
        // The rates' totals come with the rates, each asked for by its value.
        {.Acao = A::LerTotaisAliquota, .Como = A::CarregaAliquotas},
        // The non-fiscal receipt is subtotalled, closed and cancelled as the coupon is.
        {.Acao = A::SubtotalizaNaoFiscal, .Como = A::SubtotalizaCupom},
        {.Acao = A::FechaNaoFiscal, .Como = A::FechaCupom},
        {.Acao = A::CancelaNaoFiscal, .Como = A::CancelaCupom},
        // A report line goes as one command per piece of the columns' width; 0 lines to skip
        // are the driver's LinhasEntreCupons.
        {.Acao = A::LinhaRelatorioGerencial, .Comandos = {"LinhaRelatorio"}, .PorLinha = true},
        {.Acao = A::PulaLinhas, .Comandos = {"PulaLinhas"}},
        // Code 11 takes the new state of summer time; the simplified readings have codes of their own.
        {.Acao = A::MudaHorarioVeraoPara, .Comandos = {"EntraHorarioVerao"}, .SeNao = {"SaiHorarioVerao"}},
        {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaFiscalDatasSimplificada"},
         .SeNao = {"MemoriaFiscalDatas"}},
        {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"MemoriaFiscalReducoesSimplificada"},
         .SeNao = {"MemoriaFiscalReducoes"}},
    };
    d->Leitores = {
        Texto(I::NumCupom, "NumCupom"),
        Texto(I::NumECF, "NumECF"),
        Texto(I::NumSerie, "NumSerie"),
        Texto(I::NumCRO, "NumCRO"),
        Texto(I::NumCCF, "NumCCF"),
        Texto(I::NumCRZ, "NumCRZ"),
        Texto(I::NumCOOInicial, "NumCOOInicial"),
        Valor(I::GrandeTotal, "GrandeTotal"),
        Valor(I::TotalAcrescimos, "TotalAcrescimos"),
        Valor(I::TotalCancelamentos, "TotalCancelamentos"),
        Valor(I::TotalDescontos, "TotalDescontos"),
        Valor(I::TotalSubstituicaoTributaria, "TotalSubstituicao"),
        Valor(I::TotalNaoTributado, "TotalNaoTributado"),
        Valor(I::TotalIsencao, "TotalIsencao"),
        Data(I::DataMovimento, "Dia", "2"),
        Flag(I::GavetaAberta, "Gaveta", "1"),
        Flag(I::PoucoPapel, "Sensores", "1"),
        Flag(I::ChequePronto, "Sensores", "3"),
        // At rest (no document, error 012/015) the printer refuses the document's totals: 0.
        Recusado(Valor(I::Subtotal, "Subtotal"), "012/015"),
        Recusado(Valor(I::TotalPago, "TotalPago"), "012/015"),
        // The gross sale is the grand total's distance from the one at the day's start.
        Distancia(Valor(I::VendaBruta, "GrandeTotalInicial"), I::GrandeTotal),
    };
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

}  // namespace devices::ecf
