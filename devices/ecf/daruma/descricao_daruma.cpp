// Daruma as data: the model row, the frames of its three kinds of command, the printer's
// error codes with the extended and the maker's reason codes (each table a text file of
// "code TAB text" lines, embedded at build time), and the commands that need no choice
// beyond the command set: MFD, FS-2000 and FS-345 (the older ESC set).
#include <platform/device/params.h>

#include "devices/ecf/daruma/daruma.h"

namespace devices::ecf {

// The embedded message tables.
extern const char* const kErrosDaruma;
extern const char* const kErrosEstendidosDaruma;
extern const char* const kErrosFabricanteDaruma;

namespace {

namespace dev = platform::device;
using C = TOrviECFClasseErro;
using T = TOrviECFTipoParametro;

// The class of one row of a table read from text.
void Classe(std::vector<TOrviECFCodigoErro>& erros, int codigo, C classe) {
  for (auto& e : erros)
    if (e.Codigo == codigo) e.Classe = classe;
}

TOrviECFProtocolo Descricao() {
  TOrviECFProtocolo d;
  d.Modelo = {.HandShake = dev::THandShake::hsRTS_CTS,
              .ModeloStr = "Daruma",
              .RFDID = "DR",
              .ConsumidorRodape = true,
              .PaginaDeCodigo = 28591,
              // Register 139's decimals, read at detection, stand whatever the caller asks.
              .DecimaisDaImpressora = true};

  // ESC and GS commands end with CR; FS commands and GS 06 with the XOR of their bytes, and
  // an FS command whose XOR is ESC, FS or GS with a NUL after it. The answer is the text from
  // its colon to the CR, read by the driver (daruma.cpp).
  d.Quadro = {.Fim = "\r"};
  d.QuadrosDoComando = {{"\x1D\x06", {.Checksum = TOrviECFChecksum::Xor8}},
                        {"\x1C", {.Checksum = TOrviECFChecksum::Xor8}, "\x1B\x1C\x1D"}};

  // Quantities and prices go as whole numbers the driver scaled by the printer's own decimals.
  d.Formatos = {{"item", {.Largura = 3}},
                {"registro", {.Largura = 3}},
                {"quantidade", {.Largura = 7}},
                {"preco", {.Largura = 8}},
                {"texto", {.Tipo = T::Texto}},
                {"codigo", {.Tipo = T::Texto, .Largura = 14}},
                {"unidade", {.Tipo = T::Texto, .Largura = 3}},
                {"centavos", {.Largura = 12}},
                {"documento", {.Tipo = T::Texto, .Maximo = 20}},
                {"nome", {.Tipo = T::Texto, .Maximo = 30}},
                {"endereco", {.Tipo = T::Texto, .Maximo = 79}},
                {"observacao", {.Tipo = T::Texto, .Maximo = 84}},
                {"observacaoESC", {.Tipo = T::Texto, .Maximo = 48}},
                {"centavos11", {.Largura = 11}},
                {"percentual", {.Largura = 4}},
                {"texto619", {.Tipo = T::Texto, .Maximo = 619}},
                {"codigo13", {.Tipo = T::Texto, .Largura = 13}},
                {"codigo18", {.Tipo = T::Texto, .Largura = 18}},
                {"unidade2", {.Tipo = T::Texto, .Largura = 2}},
                {"descricao30", {.Tipo = T::Texto, .Largura = 30}},
                {"centavos9", {.Largura = 9}},
                {"preco9", {.Largura = 9}},
                {"preco10", {.Largura = 10}},
                {"quantidade8", {.Largura = 8}},
                {"indice2", {.Largura = 2}},
                {"coo", {.Largura = 6}},
                {"banco", {.Largura = 3}},
                {"descricao15", {.Tipo = T::Texto, .Largura = 15}},
                {"descricao17", {.Tipo = T::Texto, .Largura = 17}},
                {"descricao21", {.Tipo = T::Texto, .Largura = 21}},
                {"texto20", {.Tipo = T::Texto, .Largura = 20}},
                {"texto27", {.Tipo = T::Texto, .Largura = 27}},
                {"texto42", {.Tipo = T::Texto, .Largura = 42}},
                {"texto84", {.Tipo = T::Texto, .Largura = 84}},
                {"texto40", {.Tipo = T::Texto, .Maximo = 40}},
                {"flag", {.Tipo = T::Logico}},
                {"impacto", {.Tipo = T::Logico, .Verdadeiro = "2", .Falso = "0"}}};
  // The non-fiscal receipt's amounts in reais, to cents rounded half to even; the MFD
  // consumer's texts without their blanks.
  d.Formatos.insert({{"reais11", {.Largura = 11, .Decimais = 2, .Arredondamento = TOrviECFArredondamento::SeisCasasEPar}},
                     {"reais12", {.Largura = 12, .Decimais = 2, .Arredondamento = TOrviECFArredondamento::SeisCasasEPar}},
                     {"textoAparado", {.Tipo = T::Texto, .Apara = true}}});

  // The consumer: document, name and address, each ended by FF.
  const std::vector<TOrviECFParametro> consumidor = {{"documento", "documento"}, {.Fixo = "\xFF"}, {"nome", "nome"},
                                                     {.Fixo = "\xFF"}, {"endereco", "endereco"}, {.Fixo = "\xFF"}};
  // Subtotal: "1" discount or "3" surcharge, then the amount in cents.
  const std::vector<TOrviECFParametro> subtotal = {{"tipo", "texto"}, {"valor", "centavos"}};
  auto pagamento = [](const char* observacao) {
    return std::vector<TOrviECFParametro>{
        {"formaPagamento", "texto"}, {"valor", "centavos"}, {"observacao", observacao}, {.Fixo = "\xFF"}};
  };

  // The MFD item: rate, quantity, price, twelve zeros (no discount here), the description's
  // size ("00" long, "18" short), code, unit, the rounding letter of newer firmware, and the
  // description up to FF.
  const std::vector<TOrviECFParametro> item = {{"aliquota", "texto"}, {"qtd", "quantidade"}, {"valorUnitario", "preco"},
                                               {.Fixo = "000000000000"}, {"tamanho", "texto"}, {"codigo", "codigo"},
                                               {"unidade", "unidade"}};
  auto comDescricao = [](std::vector<TOrviECFParametro> p) {
    p.push_back({"descricao", "texto"});
    p.push_back({.Fixo = "\xFF"});
    return p;
  };
  std::vector<TOrviECFParametro> itemArredonda = item;
  itemArredonda.push_back({"arredonda", "texto"});

  // The older sets' items. FS-2000: code, the discount field (its kind, then the amount in 9
  // digits, or "00000" and the percentage in 4), price and quantity with three decimals, and
  // the description up to FF. FS-345: the discount as "0" (discount) or "1" (surcharge) and a
  // percentage; a quantity of two decimals at most goes as text ("001,25") after a code with
  // three zeros, a finer one with three implied decimals; the FS-315 has a price of two
  // decimals and a description of 30.
  auto itemESC = [](const char* codigo, std::vector<TOrviECFParametro> meio, const char* descricao) {
    std::vector<TOrviECFParametro> p = {{"aliquota", "texto"}, {"codigo", codigo}};
    p.insert(p.end(), meio.begin(), meio.end());
    p.insert(p.end(), {{"unidade", "unidade2"}, {"descricao", descricao}});
    if (std::string_view(descricao) == "texto") p.push_back({.Fixo = "\xFF"});
    return p;
  };
  const TOrviECFParametro tipo = {"tipo", "texto"}, percentual = {"valor", "percentual"},
                          preco3 = {"valorUnitario", "preco10"}, qtd3 = {"qtd", "quantidade8"};

  // Named by the operation and the command set (".MFD", ".FS2000", ".FS345").
  d.Comandos = {
      {.Codigo = "\x1CR\xC8", .Parametros = {{"registro", "registro"}}, .Nome = "Registro"},
      {.Codigo = "\x1D\x08", .Nome = "EmLinha"},
      // The status of each set: the MFD's state (answered at once), the FS-2000's, and the
      // FS-345's, which the MFD answers too for its drawer and paper.
      {.Codigo = "\x1D\x06", .TimeOut = 1, .Nome = "Status.MFD"},
      {.Codigo = "\x1D\x05", .Nome = "Status.FS2000"},
      {.Codigo = "\x1D\xFF", .Nome = "Status"},
      {.Codigo = "\x1Bp000", .Nome = "Gaveta"},
      // The clock's query after the drawer's pulse waits for it, 5 s at most.
      {.Codigo = "\x1B\xE6", .TimeOut = 5, .Nome = "EsperaGaveta"},
      // The X by the set; it prints, and takes a new COO and new FS-345 counters.
      {.Operacao = TOrviECFOperacao::LeituraX, .Codigo = "\x1B\xCF", .TimeOut = 40,
       .TimeOutNaVariante = {{"MFD", 0}}, .Imprime = true,
       .CodigoNaVariante = {{"MFD", "\x1C" "F\xEB" "0"}, {"FS2000", "\x1B\xFA"}},
       .Esquece = {"NumCupom", "Contadores.FS345"}},
      // The operations' rows: the code by the set (the driver's variant, from detection).
      {.Operacao = TOrviECFOperacao::CancelaItemVendido, .Codigo = "\x1C" "F\xCB", .Parametros = {{"item", "item"}},
       .CodigoNaVariante = {{"FS2000", "\x1B\xCC"}, {"FS345", "\x1B\xCD"}, {"FS315", "\x1B\xCD"}}},
      {.Codigo = "\x1C" "F\xDD", .Parametros = {{"item", "item"}}, .Nome = "CancelaItemNaoFiscal"},
      {.Codigo = "\x1C" "F\xD3", .TimeOut = 15, .Nome = "CancelaCupom.MFD"},
      {.Codigo = "\x1B\xD3", .TimeOut = 15, .Nome = "CancelaCupom.FS2000"},
      {.Codigo = "\x1B\xCE", .TimeOut = 15, .Nome = "CancelaCupom.FS345"},
      {.Codigo = "\x1C" "F\xE5", .Nome = "CancelaNaoFiscal.MFD", .Esquece = {"NumCupom"}},
      // The copy and the reprint of a linked receipt take a new COO.
      {.Codigo = "\x1C" "F\xD8", .Nome = "SegundaViaVinculado", .Esquece = {"NumCupom"}},
      {.Codigo = "\x1C" "F\xD9", .Nome = "ReimpressaoVinculado", .Esquece = {"NumCupom"}},
      {.Codigo = "\x1BmE", .Nome = "CancelaCheque"},
      {.Codigo = "\x1C" "F\xCF", .Parametros = comDescricao(itemArredonda), .Nome = "VendeItem.MFD"},
      {.Codigo = "\x1C" "F\xC9", .Parametros = comDescricao(item), .Nome = "VendeItem.MFDAntiga"},
      {.Codigo = "\x1B\xCA",
       .Parametros = itemESC("codigo18", {tipo, {"valor", "centavos9"}, preco3, qtd3}, "texto"),
       .Nome = "VendeItem.FS2000"},
      {.Codigo = "\x1B\xCA",
       .Parametros = itemESC("codigo18", {tipo, {.Fixo = "00000"}, percentual, preco3, qtd3}, "texto"),
       .Nome = "VendeItemPercentual.FS2000"},
      {.Codigo = "\x1B\xE1",
       .Parametros = itemESC("codigo13", {{.Fixo = "000"}, tipo, percentual, {"valorUnitario", "preco9"}, {"qtd", "texto"}},
                             "texto"),
       .Nome = "VendeItem.FS345"},
      {.Codigo = "\x1B\xDF", .Parametros = itemESC("codigo13", {tipo, percentual, preco3, qtd3}, "texto"),
       .Nome = "VendeItemFracionado.FS345"},
      {.Codigo = "\x1B\xD7",
       .Parametros = itemESC("codigo13", {{.Fixo = "000"}, tipo, percentual, {"valorUnitario", "preco9"}, {"qtd", "texto"}},
                             "descricao30"),
       .Nome = "VendeItemAntigo.FS345"},
      // The answers: ":" code, extended code, warning, a blank, then the data at 9 (0-based).
      {.Codigo = "\x1C" "F\xC8",
       .Parametros = consumidor,
       .Campos = {{"COO", 9, 6, true}, {"CCF", 15, 6, true}},
       .Nome = "AbreCupom.MFD"},
      {.Codigo = "\x1C" "F\xF0", .Parametros = consumidor, .Nome = "Consumidor.MFD"},
      {.Codigo = "\x1C" "F\xCE", .Parametros = subtotal, .Campos = {{"subtotal", 9, 12, true}}, .TimeOut = 5,
       .Nome = "Subtotaliza.MFD"},
      {.Codigo = "\x1B\xCE", .Parametros = subtotal, .TimeOut = 5, .Nome = "Subtotaliza.FS2000"},
      {.Codigo = "\x1B\xF1", .Parametros = subtotal, .TimeOut = 5, .Nome = "Subtotaliza.FS345"},
      // The amount still to pay after a payment: its sign at 9, the amount at 10.
      {.Codigo = "\x1C" "F\xD1",
       .Parametros = pagamento("observacao"),
       .Campos = {{"sinal", 9, 1, true}, {"falta", 10, 12, true}},
       .TimeOut = 2,
       .Nome = "Pagamento.MFD"},
      {.Codigo = "\x1B\xCF", .Parametros = pagamento("observacaoESC"), .TimeOut = 2, .Nome = "Pagamento.FS2000"},
      {.Codigo = "\x1B\xF2", .Parametros = pagamento("observacaoESC"), .TimeOut = 2, .Nome = "Pagamento.FS345"},
      // Discount ("0" %, "1" amount) or surcharge ("2" %, "3" amount) on an item already sold.
      {.Codigo = "\x1C" "F\xCA", .Parametros = {{"item", "item"}, {"tipo", "texto"}, {"valor", "centavos11"}},
       .Nome = "DescontoItem.MFD"},
      {.Codigo = "\x1C" "F\xCA",
       .Parametros = {{"item", "item"}, {"tipo", "texto"}, {"valor", "percentual"}, {.Fixo = "0000000"}},
       .Nome = "DescontoItemPercentual.MFD"},
      // Non-fiscal receipts of the MFD set: item (receipt, amount in 11 digits, twelve zeros),
      // subtotal and payment as in the coupon; withdrawal and supply with their text up to FF.
      {.Codigo = "\x1C" "F\xDC", .Parametros = {{"comprovante", "texto"}, {"valor", "reais11"}, {.Fixo = "000000000000"}},
       .Nome = "ItemNaoFiscal.MFD"},
      {.Codigo = "\x1C" "F\xDF", .Parametros = {{"tipo", "texto"}, {"valor", "reais12"}}, .Nome = "SubtotalizaNaoFiscal.MFD"},
      {.Codigo = "\x1C" "F\xE1",
       .Parametros = {{"formaPagamento", "texto"}, {"valor", "reais12"}, {"observacao", "observacao"}, {.Fixo = "\xFF"}},
       .Nome = "PagamentoNaoFiscal.MFD"},
      {.Codigo = "\x1C" "F\xE3", .Parametros = {{"valor", "centavos11"}, {"texto", "texto619"}, {.Fixo = "\xFF"}},
       .Nome = "Sangria.MFD"},
      {.Codigo = "\x1C" "F\xEC", .Parametros = {{"valor", "centavos11"}, {"texto", "texto619"}, {.Fixo = "\xFF"}},
       .Nome = "Suprimento.MFD"},
      // Closing a coupon: the message lines (CR LF between them, an optional bitmap before) up to FF;
      // the MFD answer brings the coupon's total at 15.
      {.Codigo = "\x1C" "F\xD2" "0", .Parametros = {{"texto", "texto"}}, .Campos = {{"total", 15, 12, true}},
       .TimeOut = 5, .Nome = "FechaCupom.MFD"},
      {.Codigo = "\x1B\xD1", .Parametros = {{"texto", "texto"}}, .TimeOut = 10, .Nome = "FechaCupom.FS2000"},
      {.Codigo = "\x1B\xF3", .Parametros = {{"texto", "texto"}}, .TimeOut = 10, .Nome = "FechaCupom.FS345"},
      // The Z with the date and time it closes (ddmmyyhhnnss, or none).
      {.Codigo = "\x1C" "F\xEA", .Parametros = {{"dataHora", "texto"}}, .TimeOut = 15, .Nome = "ReducaoZ.MFD"},
      {.Codigo = "\x1B\xFC", .Parametros = {{"dataHora", "texto"}}, .TimeOut = 180, .Nome = "ReducaoZ.FS2000"},
      {.Codigo = "\x1B\xD0", .Parametros = {{"dataHora", "texto"}}, .TimeOut = 180, .Nome = "ReducaoZ.FS345"},
      {.Codigo = "\x1B\xC8", .TimeOut = 8, .Nome = "AbreCupom.ESC"},
      // Closing what is open: MFD by the document kind of register 056.
      {.Codigo = "\x1C" "F\xE2", .TimeOut = 8, .Nome = "FechaNaoFiscal.MFD"},
      {.Codigo = "\x1C" "F\xD6", .TimeOut = 8, .Nome = "FechaVinculado.MFD"},
      {.Codigo = "\x1C" "F\xE8", .TimeOut = 8, .Nome = "FechaRelatorio.MFD"},
      {.Codigo = "\x1B\xD8", .TimeOut = 8, .Nome = "FechaRelatorio.FS2000"},
      {.Codigo = "\x1B\xD4", .TimeOut = 8, .Nome = "FechaRelatorio.FS345"},
  };

  // Queries of the older sets, whose answers the readers and loaders take apart, and the
  // indexed register reads of the MFD.
  const TOrviECFParametro fimFF = {.Fixo = "\xFF"};
  d.Comandos.insert(d.Comandos.end(), {
      {.Codigo = "\x1B\xC3", .Nome = "Identificacao.ESC"},
      {.Codigo = "\x1B\xEB", .Nome = "Estado.FS2000"},
      {.Codigo = "\x1B\xEF", .Nome = "Estado.FS345"},
      {.Codigo = "\x1B\xE7", .Nome = "Aliquotas.ESC"},
      {.Codigo = "\x1B\xEA", .Nome = "Tabelas.FS2000"},
      {.Codigo = "\x1B\xEE", .Nome = "Tabelas.FS345"},
      {.Codigo = "\x1B\xE6", .Nome = "DataHora.ESC"},
      {.Codigo = "\x1B\xDD", .Nome = "DataHoraSB.ESC"},
      {.Codigo = "\x1B\xE9", .Nome = "Identificacao.FS2000"},
      {.Codigo = "\x1B\xEC", .Nome = "Totais.FS2000"},
      {.Codigo = "\x1B\xED", .Nome = "Contadores.FS2000"},
      {.Codigo = "\x1B\xEC", .Nome = "NumSerie.FS345"},
      {.Codigo = "\x1B\xF0", .Nome = "Totais.FS345"},
      {.Codigo = "\x1B\xF4", .Nome = "Contadores.FS345"},
      {.Codigo = "\x1B\xE5", .Nome = "Configuracao.ESC"},
      {.Codigo = "\x1B\xE8", .Nome = "Cliche.FS345"},
      {.Codigo = "\x1B\xFA", .Nome = "DataMovimento.FS345"},
      // The user's record (00: the current owner's CNPJ, IE and IM).
      {.Codigo = "\x1B\xFB", .Parametros = {{"usuario", "indice2"}}, .Nome = "Usuario.FS345"},
      // A register with an index: a form's or a receipt's total, a receipt's counter.
      {.Codigo = "\x1CR\xC9", .Parametros = {{"registro", "registro"}, {"indice", "indice2"}}, .Nome = "RegistroIndexado"},
  });

  // Programming: rates ("S" before a service rate), payment forms, receipts and reports by
  // position; the FS-345 form says "V" when it permits a linked receipt, "X" when not.
  d.Comandos.insert(d.Comandos.end(), {
      {.Codigo = "\x1B\xDC", .Parametros = {{.Valor = "tipo", .Formato = "texto", .Opcional = true}, {"taxa", "percentual"}},
       .Nome = "ProgramaAliquota.ESC"},
      {.Codigo = "\x1C" "C\xCB", .Parametros = {{"posicao", "indice2"}, {"descricao", "descricao15"}},
       .Nome = "ProgramaForma.MFD"},
      {.Codigo = "\x1B\xDA" "PG", .Parametros = {{"vinculado", "texto"}, {"letra", "texto"}, {"descricao", "descricao17"}},
       .Nome = "ProgramaForma.FS345"},
      {.Codigo = "\x1C" "C\xCC", .Parametros = {{"posicao", "indice2"}, {"descricao", "descricao15"}},
       .Nome = "ProgramaComprovante.MFD"},
      {.Codigo = "\x1B\xE2", .Parametros = {{"tipo", "texto"}, {"descricao", "descricao21"}},
       .Nome = "ProgramaComprovante.FS345"},
      {.Codigo = "\x1C" "C\xCD", .Parametros = {{"posicao", "indice2"}, {"descricao", "descricao15"}},
       .Nome = "ProgramaRelatorio.MFD"},
      {.Codigo = "\x1C" "C\xE2" "1", .Nome = "PreVenda.MFD"},
      {.Codigo = "\x1C" "C\xDB" "A", .Nome = "ArredondaItem.MFD"},
      {.Codigo = "\x1C" "C\xC8", .Parametros = {{"entrando", "flag"}}, .Nome = "HorarioVerao.MFD"},
      // The FS sets' configuration: 40 places, "X" keeping a place as it is.
      {.Codigo = "\x1B\xE4" "XXXXX", .Parametros = {{"entrando", "flag"}, {.Fixo = std::string(34, 'X')}},
       .Nome = "HorarioVerao.ESC"},
      {.Codigo = "\x1B\xE4" "XXXX", .Parametros = {{"arredonda", "flag"}, {.Fixo = std::string(35, 'X')}},
       .Nome = "Arredondamento.ESC", .Esquece = {"Arredonda"}},
      {.Codigo = "\x1B\xE4" + std::string(13, 'X'), .Parametros = {{"forte", "impacto"}, {.Fixo = std::string(26, 'X')}},
       .Nome = "ImpactoAgulhas.ESC"},
      {.Codigo = "\x1B\xDA" "O", .Parametros = {{"nome", "texto20"}}, .Nome = "Operador",
       .CodigoNaVariante = {{"MFD", "\x1C" "C\xD1"}}},
      {.Codigo = "\x1C" "C\xD6", .Parametros = {{"md5", "texto42"}, {"nome", "texto42"}}, .Nome = "IdentificaPAF.MFD"},
      {.Codigo = "\x1C" "N\xCA", .Nome = "CorteParcial.MFD"},
      {.Codigo = "\x1C" "N\xCA\x01", .Nome = "CorteTotal.MFD"},
      {.Codigo = "\x1C" "F\xF4", .Parametros = {{"operacao", "texto"}, {"texto", "texto"}, fimFF}, .TimeOut = 10,
       .Nome = "Decodifica.MFD"},
  });

  // The consumer of the older sets at the coupon's end: FS-345 name, address and document
  // in 84 each; FS-2000 document, name and address in 27, 42 and 42, blank up to 153.
  // Non-fiscal receipts, linked receipts and reports.
  d.Comandos.insert(d.Comandos.end(), {
      {.Codigo = "\x1B\xC9", .Parametros = {{"nome", "texto84"}, {"endereco", "texto84"}, {"documento", "texto84"}},
       .Nome = "Consumidor.FS345"},
      {.Codigo = "\x1B\xD0",
       .Parametros = {{"documento", "texto27"}, {"nome", "texto42"}, {"endereco", "texto42"}, {.Fixo = std::string(42, ' ')}},
       .Nome = "Consumidor.FS2000"},
      // The receipt's opening forgets the COO and the subtotal the coupon's answers brought.
      {.Codigo = "\x1C" "F\xDB",
       .Parametros = {{"documento", "textoAparado"}, fimFF, {"nome", "textoAparado"}, fimFF,
                      {"endereco", "textoAparado"}, fimFF},
       .Nome = "AbreNaoFiscal.MFD", .Esquece = {"NumCupom", "Subtotal"}},
      {.Codigo = "\x1B\xD9",
       .Parametros = {{"comprovante", "texto"}, {.Fixo = std::string(13, '0')}, {"valor", "reais12"},
                      {"observacao", "texto40"}, fimFF},
       .Nome = "ItemNaoFiscal.ESC"},
      {.Codigo = "\x1C" "F\xE2", .Parametros = {{"texto", "texto"}, fimFF}, .Nome = "FechaNaoFiscalTexto.MFD"},
      // Reversing a linked receipt of a cancelled coupon, by its COO.
      {.Codigo = "\x1C" "F\xDA", .Parametros = {{"coo", "coo"}, {.Fixo = "\xFF\xFF\xFF"}}, .TimeOut = 15,
       .Nome = "EstornoVinculado.MFD"},
      // A linked receipt: MFD form, "01", COO, amount and the consumer; FS-2000 form, COO and
      // amount; FS-345 the linked receipt's letter first.
      {.Codigo = "\x1C" "F\xD4",
       .Parametros = [&] {
         std::vector<TOrviECFParametro> v = {{"formaPagamento", "texto"}, {.Fixo = "01"}, {"coo", "texto"}, {"valor", "centavos"}};
         v.insert(v.end(), consumidor.begin(), consumidor.end());
         return v;
       }(),
       .Nome = "AbreVinculado.MFD"},
      {.Codigo = "\x1B\xD5", .Parametros = {{"formaPagamento", "texto"}, {"coo", "texto"}, {"valor", "centavos"}},
       .TimeOut = 8, .Nome = "AbreVinculado.FS2000"},
      {.Codigo = "\x1B\xDB",
       .Parametros = {{"comprovante", "texto"}, {"formaPagamento", "texto"}, {"coo", "texto"}, {"valor", "centavos"}},
       .TimeOut = 8, .Nome = "AbreVinculado.FS345"},
      {.Codigo = "\x1C" "F\xE6", .Parametros = {{"indice", "indice2"}}, .TimeOut = 5, .Nome = "AbreRelatorio.MFD"},
      {.Codigo = "\x1B\xD6", .TimeOut = 30, .Nome = "AbreRelatorio.FS2000"},
      {.Codigo = "\x1B\xD3", .TimeOut = 30, .Nome = "AbreRelatorio.FS345"},
      {.Codigo = "\x1C" "F\xE7", .Parametros = {{"texto", "texto"}, fimFF}, .Nome = "LinhaRelatorio.MFD"},
      {.Codigo = "\x1C" "F\xD5", .Parametros = {{"texto", "texto"}, fimFF}, .Nome = "LinhaVinculado.MFD"},
      {.Codigo = "\x1B\xD7", .Parametros = {{"texto", "texto"}, {.Fixo = "\n"}}, .Nome = "LinhaRelatorio.FS2000"},
      {.Codigo = "\x1B\xD5", .Parametros = {{"texto", "texto"}, {.Fixo = "\n"}}, .Nome = "LinhaRelatorio.FS345"},
  });

  // Readings of the fiscal memory by Z range or dates (faixa: both ends, 6 digits each):
  // printed (MFD "2" simplified, "3" whole; older sets "X" / "x") or sent down the line
  // (MFD "0" / "1"; older sets "S" / "s"); the MFD's documents by COO ("12") or dates ("11")
  // with the filter of document kinds; the X reading sent down the line.
  d.Comandos.insert(d.Comandos.end(), {
      {.Codigo = "\x1C" "F\xE9", .Parametros = {{"tipo", "texto"}, {"faixa", "texto"}}, .Nome = "LeituraMF.MFD"},
      {.Codigo = "\x1B\xFB", .Parametros = {{"tipo", "texto"}, {"faixa", "texto"}}, .Nome = "LeituraMF.FS2000"},
      {.Codigo = "\x1B\xD1", .Parametros = {{"tipo", "texto"}, {"faixa", "texto"}}, .Nome = "LeituraMF.FS345"},
      {.Codigo = "\x1CR\xC9" "024", .Parametros = {{"faixa", "texto"}, {"tipo", "texto"}, {"filtro", "texto"}},
       .Nome = "LeituraMFD.MFD"},
      {.Codigo = "\x1C" "F\xEB" "1", .TimeOut = 10, .Nome = "LeituraXSerial.MFD"},
  });

  // The cheque, a command per field: mode, bank, city, date (ddmmyyyy), payee, then the
  // amount once the cheque is in place, and the text on its back.
  d.Comandos.insert(d.Comandos.end(), {
      {.Codigo = "\x1B\xBE" "20", .Nome = "Cheque.Modo"},
      {.Codigo = "\x1B" "b", .Parametros = {{"banco", "banco"}}, .Nome = "Cheque.Banco"},
      {.Codigo = "\x1B" "c", .Parametros = {{"cidade", "texto"}, fimFF}, .Nome = "Cheque.Cidade"},
      {.Codigo = "\x1B" "d", .Parametros = {{"data", "texto"}}, .Nome = "Cheque.Data"},
      {.Codigo = "\x1B" "f", .Parametros = {{"favorecido", "texto"}, fimFF}, .Nome = "Cheque.Favorecido"},
      {.Codigo = "\x1Bv", .Parametros = {{"valor", "centavos"}}, .Nome = "Cheque.Valor"},
      {.Codigo = "\x1Bt", .Parametros = {{"texto", "texto"}, fimFF}, .Nome = "Cheque.Verso"},
  });

  // The status digits, counted from the answer's colon (1) and listed in the order the state
  // is read: a document open, blocked, Z pending, X pending.
  using S = TOrviECFSinal;
  d.Digitos = {
      {"Status.MFD", {{5, 8, S::Bloqueada}, {5, 4, S::RequerZ}, {7, 1, S::ImpressaoConcluida, true}}},
      {"Status.FS2000",
       {{5, 4, S::Bloqueada},
        {5, 2, S::RequerX, true},
        {6, 1, S::ImpressaoConcluida},
        {2, 8, S::GavetaAberta},
        {3, 3, S::PoucoPapel}}},
      {"Status",
       {{5, 4, S::CupomAberto},
        {7, 2, S::Bloqueada},
        {3, 2, S::RequerZ},
        {7, 4, S::RequerX, true},
        {9, 1, S::ImpressaoConcluida, true},
        {2, 8, S::GavetaAberta},
        {3, 1, S::PoucoPapel},
        {2, 1, S::PoucoPapel}}},
  };

  // The readers of one MFD register (its text, or an amount in cents); the older sets have no
  // such registers and read the constants.
  using I = TOrviECFInformacao;
  using Cv = TOrviECFConversao;
  auto registro = [](I i, int n, Cv conversao = Cv::Texto) {
    return TOrviECFLeitor{.Informacao = i, .Comando = "Registro", .Valores = {{"registro", static_cast<double>(n)}},
                          .Conversao = conversao, .Decimais = conversao == Cv::Valor ? 2 : 0, .Conjunto = "MFD"};
  };
  d.Leitores = {registro(I::NumSerieMFD, 77),
                registro(I::NumReducoesZRestantes, 25),
                registro(I::PAF, 131),
                registro(I::NumGRG, 33),
                registro(I::NumCDC, 45),
                registro(I::NumCFC, 39),
                registro(I::TotalAcrescimosOPNF, 18, Cv::Valor),
                registro(I::TotalCancelamentosOPNF, 19, Cv::Valor),
                registro(I::TotalDescontosOPNF, 17, Cv::Valor),
                registro(I::TotalAcrescimosISSQN, 15, Cv::Valor),
                registro(I::TotalCancelamentosISSQN, 16, Cv::Valor),
                registro(I::TotalDescontosISSQN, 14, Cv::Valor),
                LeitorConstante(I::NumSerieMFD, std::string()),
                LeitorConstante(I::NumReducoesZRestantes, std::string()),
                LeitorConstante(I::PAF, std::string()),
                LeitorConstante(I::NumGRG, std::string("0")),
                LeitorConstante(I::NumCDC, std::string("0")),
                LeitorConstante(I::NumCFC, std::string("0")),
                LeitorConstante(I::TotalAcrescimosOPNF, 0.0),
                LeitorConstante(I::TotalCancelamentosOPNF, 0.0),
                LeitorConstante(I::TotalDescontosOPNF, 0.0),
                LeitorConstante(I::TotalAcrescimosISSQN, 0.0),
                LeitorConstante(I::TotalCancelamentosISSQN, 0.0),
                LeitorConstante(I::TotalDescontosISSQN, 0.0)};

  // The readers of the other MFD registers, and of the older sets' answers by place (1 the
  // colon, as the manuals count; a short answer holds nothing). The sets: "FS2000", "FS345"
  // (firmware past 344) and "FS315" (the older FS-345 set); a reader without a row of its
  // set takes the row without a set.
  auto memo = [](TOrviECFLeitor l) {
    l.Memoriza = true;
    return l;
  };
  auto trecho = [](I i, const char* comando, int posicao, int largura, Cv conversao = Cv::Texto) {
    return TOrviECFLeitor{.Informacao = i, .Comando = comando, .Conversao = conversao,
                          .Decimais = conversao == Cv::Valor ? 2 : 0, .Bruto = conversao == Cv::Texto,
                          .Posicao = posicao, .Largura = largura};
  };
  auto em = [&d](std::initializer_list<const char*> conjuntos, TOrviECFLeitor l) {
    for (const char* c : conjuntos) {
      l.Conjunto = c;
      d.Leitores.push_back(l);
    }
  };
  auto data = [](TOrviECFLeitor l) {
    l.Conversao = Cv::DataHora;
    l.Mascara = "ddmmyyyyhhnnss";
    return l;
  };
  auto igual1 = [](TOrviECFLeitor l) {
    l.Conversao = Cv::Igual;
    l.Valor = "1";
    return l;
  };
  // Register 003: the totals of the rates, then the non-taxed F1 F2 I1 I2 N1 N2 and their
  // ISSQN pairs, 13 digits each from 209.
  auto soma = [&registro](I i, int primeiro) {
    TOrviECFLeitor l = registro(i, 3, Cv::Valor);
    l.Soma = {{primeiro, 13}, {primeiro + 13, 13}};
    return l;
  };
  const std::initializer_list<const char*> fs345 = {"FS345", "FS315"};
  const char* const contadores345 = "Contadores.FS345";
  d.Leitores.insert(d.Leitores.end(),
                    {memo(registro(I::NumECF, 107)),
                     memo(registro(I::NumLoja, 129)),
                     registro(I::NumSerie, 78),
                     registro(I::CNPJ, 90),
                     registro(I::IE, 91),
                     [&] {
                       TOrviECFLeitor l = registro(I::IM, 92);
                       l.Posicao = 6, l.Largura = 20, l.Parcial = true, l.Bruto = true;
                       return l;
                     }(),
                     registro(I::Cliche, 132),
                     data(registro(I::DataHora, 66)),
                     data(registro(I::DataHoraSB, 85)),
                     data(registro(I::DataHoraUltimaReducaoZ, 154)),
                     registro(I::Subtotal, 47, Cv::Valor),
                     registro(I::TotalPago, 48, Cv::Valor),
                     registro(I::GrandeTotal, 1, Cv::Valor),
                     memo(registro(I::NumCRO, 23)),
                     registro(I::NumGNF, 28),
                     registro(I::NumCRZ, 24),
                     [&] {
                       TOrviECFLeitor l = registro(I::VendaBruta, 2, Cv::Valor);
                       l.Minuendo = I::GrandeTotal;
                       return l;
                     }(),
                     registro(I::TotalTroco, 7, Cv::Valor),
                     registro(I::TotalAcrescimos, 12, Cv::Valor),
                     registro(I::TotalCancelamentos, 13, Cv::Valor),
                     registro(I::TotalDescontos, 11, Cv::Valor),
                     soma(I::TotalSubstituicaoTributaria, 209),
                     soma(I::TotalIsencao, 235),
                     soma(I::TotalNaoTributado, 261),
                     soma(I::TotalSubstituicaoTributariaISSQN, 287),
                     soma(I::TotalIsencaoISSQN, 313),
                     soma(I::TotalNaoTributadoISSQN, 339),
                     igual1(registro(I::HorarioVerao, 108)),
                     // The drawer and the paper: 1D FF's digits, 1D 05's on the FS-2000.
                     {.Informacao = I::GavetaAberta, .Comando = "Status", .Conversao = Cv::Sinal, .Sinal = S::GavetaAberta},
                     {.Informacao = I::PoucoPapel, .Comando = "Status", .Conversao = Cv::Sinal, .Sinal = S::PoucoPapel},
                     {.Informacao = I::GavetaAberta, .Comando = "Status.FS2000", .Conversao = Cv::Sinal,
                      .Sinal = S::GavetaAberta, .Conjunto = "FS2000"},
                     {.Informacao = I::PoucoPapel, .Comando = "Status.FS2000", .Conversao = Cv::Sinal,
                      .Sinal = S::PoucoPapel, .Conjunto = "FS2000"},
                     // What the older sets do not keep.
                     LeitorConstante(I::CNPJ, std::string()),
                     LeitorConstante(I::IE, std::string()),
                     LeitorConstante(I::IM, std::string()),
                     LeitorConstante(I::Cliche, std::string()),
                     {.Informacao = I::DataHoraUltimaReducaoZ, .Constante = "", .Conversao = Cv::DataHora, .Mascara = "ddmmyyyy"},
                     LeitorConstante(I::TotalAcrescimos, 0.0),
                     LeitorConstante(I::TotalCancelamentos, 0.0),
                     LeitorConstante(I::TotalDescontos, 0.0),
                     LeitorConstante(I::TotalSubstituicaoTributaria, 0.0),
                     LeitorConstante(I::TotalNaoTributado, 0.0),
                     LeitorConstante(I::TotalIsencao, 0.0),
                     LeitorConstante(I::TotalSubstituicaoTributariaISSQN, 0.0),
                     LeitorConstante(I::TotalIsencaoISSQN, 0.0),
                     LeitorConstante(I::TotalNaoTributadoISSQN, 0.0),
                     {.Informacao = I::NumUltItem, .Constante = "0", .Conversao = Cv::Inteiro},
                     // The counters of the older sets: 1B F4 for all (the troco too), 1B ED on the FS-2000.
                     trecho(I::TotalTroco, contadores345, 274, 14, Cv::Valor)});
  // FS-2000: 1B E9 (serial and ECF number), 1B EB (state, COO, item, subtotal, grand
  // total), 1B EC (the grand total at the day's start), 1B ED (counters), 1B E5 (switches).
  em({"FS2000"}, memo(trecho(I::NumECF, "Identificacao.FS2000", 29, 4)));
  em({"FS2000"}, trecho(I::NumSerie, "Identificacao.FS2000", 17, 8));
  em({"FS2000"}, trecho(I::Subtotal, "Estado.FS2000", 29, 12, Cv::Valor));
  em({"FS2000"}, trecho(I::GrandeTotal, "Estado.FS2000", 41, 18, Cv::Valor));
  em({"FS2000"}, trecho(I::NumUltItem, "Estado.FS2000", 14, 3, Cv::Inteiro));
  em({"FS2000"}, [&] {
    TOrviECFLeitor l = trecho(I::VendaBruta, "Totais.FS2000", 7, 18, Cv::Valor);
    l.Minuendo = I::GrandeTotal;
    return l;
  }());
  em({"FS2000"}, memo(trecho(I::NumCRO, "Contadores.FS2000", 49, 6)));
  em({"FS2000"}, trecho(I::NumGNF, "Contadores.FS2000", 19, 6));
  em({"FS2000"}, trecho(I::NumCRZ, "Contadores.FS2000", 55, 6));
  em({"FS2000"}, trecho(I::NumCOOInicial, "Contadores.FS2000", 7, 6));
  em({"FS2000"}, igual1(trecho(I::HorarioVerao, "Configuracao.ESC", 9, 1)));
  // FS-345: 1B EF (state, ECF number, COO, subtotal, grand total), 1B F0 (totals), 1B F4
  // (counters), 1B EC (":V" and the serial), 1B E5 (switches); the newer firmware's owner
  // (1B FB 00) and header (1B E8).
  em(fs345, memo(trecho(I::NumECF, "Estado.FS345", 4, 4)));
  em({"FS345"}, trecho(I::Subtotal, "Estado.FS345", 29, 14, Cv::Valor));
  em(fs345, trecho(I::GrandeTotal, "Estado.FS345", 43, 18, Cv::Valor));
  em(fs345, [&] {
    TOrviECFLeitor l = trecho(I::VendaBruta, "Totais.FS345", 4, 18, Cv::Valor);
    l.Minuendo = I::GrandeTotal;
    return l;
  }());
  em({"FS345"}, trecho(I::TotalDescontos, "Totais.FS345", 22, 14, Cv::Valor));
  em({"FS345"}, trecho(I::TotalCancelamentos, "Totais.FS345", 36, 14, Cv::Valor));
  em(fs345, trecho(I::TotalIsencao, "Totais.FS345", 50, 14, Cv::Valor));
  em(fs345, trecho(I::TotalNaoTributado, "Totais.FS345", 64, 14, Cv::Valor));
  em({"FS345"}, trecho(I::TotalSubstituicaoTributaria, "Totais.FS345", 78, 14, Cv::Valor));
  em({"FS345"}, trecho(I::TotalAcrescimos, "Totais.FS345", 316, 14, Cv::Valor));
  em(fs345, trecho(I::NumCOOInicial, contadores345, 4, 6));
  em(fs345, trecho(I::NumGNF, contadores345, 16, 6));
  em(fs345, trecho(I::NumCRO, contadores345, 38, 4));
  em(fs345, trecho(I::NumCRZ, contadores345, 42, 4));
  em(fs345, igual1(trecho(I::HorarioVerao, "Configuracao.ESC", 7, 1)));
  for (auto [conjunto, largura] : {std::pair{"FS345", 8}, std::pair{"FS315", 6}}) {
    TOrviECFLeitor l = trecho(I::NumSerie, "NumSerie.FS345", 3, largura);
    l.Prefixo = ":V", l.Parcial = true;
    em({conjunto}, l);
  }
  auto usuario = [&trecho](I i, int posicao, int largura) {
    TOrviECFLeitor l = trecho(i, "Usuario.FS345", posicao, largura);
    l.Valores = {{"usuario", 0.0}};
    return l;
  };
  em({"FS345"}, usuario(I::CNPJ, 7, 18));
  em({"FS345"}, usuario(I::IE, 30, 15));
  em({"FS345"}, usuario(I::IM, 56, 15));
  em({"FS345"}, trecho(I::Cliche, "Cliche.FS345", 2, 144));

  // The printer's code: 50 is the end of paper, 21 paper near its end (a notice).
  d.Status.Erros = ErrosDoTexto(kErrosDaruma, C::SemResposta);
  Classe(d.Status.Erros, 50, C::FimDePapel);
  Classe(d.Status.Erros, 21, C::PoucoPapel);
  d.Status.ErroDesconhecido = "Erro retornado pelo ECF: %d";
  d.Status.PrefixoErro = "Erro retornado pela Impressora: %s\r\n\r\n";

  // The extended code of FS answers (72 is the end of paper too), and the maker's reason codes.
  TOrviECFTabelaErros estendido{.Nome = "estendido", .Erros = ErrosDoTexto(kErrosEstendidosDaruma, C::SemResposta),
                                .ErroDesconhecido = "Erro não documentado"};
  Classe(estendido.Erros, 72, C::FimDePapel);
  d.TabelasErro = {std::move(estendido),
                   {.Nome = "fabricante", .Erros = ErrosDoTexto(kErrosFabricanteDaruma), .ErroDesconhecido = "Erro não catalogado!"}};

  // The operations beyond the 13 that are one command of every set.
  using A = TOrviECFAcao;
  d.Acoes = {{.Acao = A::SegundaViaVinculado, .Comandos = {"SegundaViaVinculado"}},
             {.Acao = A::ReimpressaoVinculado, .Comandos = {"ReimpressaoVinculado"}},
             {.Acao = A::CancelaImpressaoCheque, .Comandos = {"CancelaCheque"}},
             {.Acao = A::CancelaItemNaoFiscal, .Comandos = {"CancelaItemNaoFiscal"}},
             {.Acao = A::IdentificaOperador, .Comandos = {"Operador"}},
             {.Acao = A::MudaArredondamento, .Comandos = {"Arredondamento.ESC"}},
             // A linked receipt's lines go as a report's.
             {.Acao = A::LinhaCupomVinculado, .Como = A::LinhaRelatorioGerencial},
             {.Acao = A::AbreGaveta, .Comandos = {"Gaveta", "EsperaGaveta"}},
             // The receipts come in the forms' answer, their totals in the forms' totals' answers,
             // the reports' counters in register 044 with the reports' table: read together.
             {.Acao = A::CarregaComprovantesNaoFiscais, .Como = A::CarregaFormasPagamento},
             {.Acao = A::LerTotaisComprovanteNaoFiscal, .Como = A::LerTotaisFormaPagamento},
             {.Acao = A::LerTotaisRelatoriosGerenciais, .Como = A::CarregaRelatoriosGerenciais}};

  // The non-fiscal receipt: the MFD's own commands; the older sets open, subtotal and close
  // none (the receipt opens with its first item) and pay and cancel it as a coupon. Each step
  // makes the FS-345 counters (1B F4) stale once it went through; the older sets' opening
  // forgets the COO and the subtotal too, the MFD's commands as they are sent.
  const std::vector<std::string> mfd = {"MFD"}, contadores = {"Contadores.FS345"};
  auto comTipo = [](const char* t) { return TOrviECFValores{{"tipo", std::string(t)}}; };
  d.Acoes.insert(d.Acoes.end(), {
      {.Acao = A::AbreNaoFiscal, .Comandos = {"AbreNaoFiscal.MFD"}, .Variantes = mfd, .EsqueceApos = contadores},
      {.Acao = A::AbreNaoFiscal, .Nada = true, .EsqueceApos = {"NumCupom", "Subtotal", "Contadores.FS345"}},
      {.Acao = A::RegistraItemNaoFiscal, .Comandos = {"ItemNaoFiscal.MFD"}, .Variantes = mfd, .EsqueceApos = contadores},
      {.Acao = A::RegistraItemNaoFiscal, .Comandos = {"ItemNaoFiscal.ESC"}, .EsqueceApos = contadores},
      // The subtotal's kind: "1" a discount or none, "3" a surcharge.
      {.Acao = A::SubtotalizaNaoFiscal, .Comandos = {"SubtotalizaNaoFiscal.MFD"}, .Valores = comTipo("1"),
       .SeArgumento = "valor", .SeIgual = "0", .Variantes = mfd, .EsqueceApos = contadores},
      {.Acao = A::SubtotalizaNaoFiscal, .Comandos = {"SubtotalizaNaoFiscal.MFD"}, .Valores = comTipo("1"),
       .SeArgumento = "descontoAcrescimo", .SeIgual = "D", .Variantes = mfd, .EsqueceApos = contadores},
      {.Acao = A::SubtotalizaNaoFiscal, .Comandos = {"SubtotalizaNaoFiscal.MFD"}, .Valores = comTipo("3"), .Variantes = mfd,
       .EsqueceApos = contadores},
      {.Acao = A::SubtotalizaNaoFiscal, .Nada = true, .EsqueceApos = contadores},
      {.Acao = A::EfetuaPagamentoNaoFiscal, .Comandos = {"PagamentoNaoFiscal.MFD"}, .Variantes = mfd,
       .EsqueceApos = contadores},
      {.Acao = A::EfetuaPagamentoNaoFiscal, .Como = A::EfetuaPagamento, .EsqueceApos = contadores},
      {.Acao = A::CancelaNaoFiscal, .Comandos = {"CancelaNaoFiscal.MFD"}, .Variantes = mfd, .EsqueceApos = contadores},
      {.Acao = A::CancelaNaoFiscal, .Como = A::CancelaCupom, .EsqueceApos = contadores},
      // Summer time: the printers before the FS-600 take it in the configuration places (1B E4),
      // the others (an MFD of a model not named, an older set of an unknown header) by FS C C8.
      {.Acao = A::MudaHorarioVeraoPara, .Comandos = {"HorarioVerao.ESC"}, .Modelos = {"FS-315", "FS-345", "FS-2000"}},
      {.Acao = A::MudaHorarioVeraoPara, .Comandos = {"HorarioVerao.MFD"}},
  });
  return d;
}

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloDaruma() {
  static const auto p = std::make_shared<const TOrviECFProtocolo>(Descricao());
  return p;
}

}  // namespace devices::ecf
