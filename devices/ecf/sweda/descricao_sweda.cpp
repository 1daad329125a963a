// Sweda printers of the ESC "." text protocol as the maker's manual gives them: the model's
// port settings, the command frame, the texts of the status answers and the "27x" counter
// and total registers and "29x" header blocks with their fields (places from 1, as the
// manual counts them in the answer text), the readers taken from them by generation, the
// commands with their parameters and the operations that are one command or none.
#include <set>

#include "devices/ecf/sweda/sweda.h"

namespace devices::ecf {

namespace dev = platform::device;
using C = TOrviECFClasseErro;

// The manual's places count from 1.
constexpr auto Em = CampoNaPosicao;

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSweda() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = dev::THandShake::hsDTR_DSR, .Colunas = 40, .ModeloStr = "Sweda", .RFDID = "SW"};
    // ESC "." text "}": no length, sequence or checksum. The answer is text from "." to
    // "}", read by the driver (TOrviECFSweda::EnviaComando_ECF).
    d->Quadro = {.Inicio = "\x1B.", .Fim = "}"};
    // Nothing marks a field's end: a "}" or an ESC in a text would end the command there and
    // the rest would go as another command.
    d->Quadro.Reservados = std::string("}\x1B");
    // A ".-P" status answer: the first of these digits found at places 4 to 6, in this
    // order. The seven-character ".-P00n" answer of the serial link: code 100 + n.
    d->Status.Erros = {
        {1, C::SemResposta, "Impressora fora de linha\r\n"},
        {2, C::SemResposta, "Time-out de Transmissao\r\n"},
        {6, C::SemResposta, "Impressora não está pronta para aceitar novo comando\r\n"},
        {102, C::SemResposta, "Comando não foi enviado a Impressora."},
        {106, C::SemResposta, "Não foi recebida a resposta da Impressora."},
    };
    std::vector<TOrviECFRegistrador>& r = d->Registradores.Lista;
    r = {
        {"271", ".+C",
         {Em("registro", 7, 1), Em("diaMovimento", 8, 2), Em("mesMovimento", 10, 2), Em("anoMovimento", 12, 2),
          Em("COO", 14, 4), Em("grandeTotal", 20, 17), Em("CRZ", 41, 4), Em("vendaBruta", 45, 12),
          Em("cancelamentos", 61, 12), Em("cancelamentosNaoFiscais", 77, 12), Em("descontos", 93, 12),
          Em("GNF", 117, 4), Em("CCF", 121, 4), Em("modelo", 125, 1)}},
        {"272", ".+C", {Em("serie", 8, 11), Em("cancelamentosISSQN", 28, 12), Em("descontosISSQN", 44, 12)}},
        {"273", ".+C",
         {Em("serie", 13, 9), Em("isencao", 22, 12), Em("naoTributado", 34, 12), Em("substituicao", 46, 12)}},
        {"277", ".+C", {Em("troco", 56, 12)}},
        {"279", ".+C", {Em("CRO", 116, 4)}},
        {"27F", ".+C", {Em("ECF", 4, 3), Em("acrescimos", 12, 12), Em("acrescimosISSQN", 44, 12)}},
        {"27G", ".+C", {Em("registro", 7, 1), Em("COOInicial", 8, 4), Em("CRO", 16, 4), Em("versao", 28, 3)}},
        // The detail-memory printers (ST): COO of the day and non-fiscal counter share a place.
        {"27H", ".+C",
         {Em("registro", 7, 1), Em("serie", 8, 21), Em("versao", 28, 12), Em("COOInicial", 49, 6), Em("GNF", 49, 6),
          Em("GRG", 55, 6), Em("CCF", 61, 6), Em("COO", 73, 6), Em("CDC", 79, 4)}},
        {"27J", ".+C",
         {Em("substituicaoISSQN", 8, 12), Em("naoTributadoISSQN", 44, 12), Em("isencaoISSQN", 80, 12)}},
        // The header lines.
        {"291", ".+T", {Em("linha1", 12, 40), Em("linha2", 53, 40)}},
        {"292", ".+T", {Em("linha3", 9, 40), Em("linha4", 50, 40)}},
        {"293", ".+T", {Em("linha5", 9, 40)}},
    };
    // The five user blocks, "29H" to "29L": the letter at 7, then the user's registrations.
    for (const char* c : {"29H", "29I", "29J", "29K", "29L"})
      r.push_back({c, ".+T", {Em("usuario", 7, 1), Em("CNPJ", 8, 22), Em("IE", 30, 21), Em("IM", 51, 16)}});
    // The document's state "28": its amounts, clock and summer-time flag count from the "!"
    // (1 is the "!"), whose place follows the document's name. Any answer holds them.
    auto trasDoSinal = [](const char* nome, int posicao, int tamanho) {
      return TOrviECFCampo{.Nome = nome, .Inicio = posicao - 1, .Tamanho = tamanho, .Marco = "!"};
    };
    r.push_back({"28", "",
                 {trasDoSinal("subtotal", -23, 12), trasDoSinal("momento", 2, 10), trasDoSinal("verao", 12, 1),
                  trasDoSinal("saldo", 53, 12), trasDoSinal("naoFiscal", 65, 12), trasDoSinal("requerX", 77, 1),
                  trasDoSinal("diaFechado", 78, 1)}});
    // The printer's status "23": the cheque at 5 ("0" in place), the paper at 6 ("5" low).
    r.push_back({"23", "", {Em("cheque", 5, 1), Em("papel", 6, 1)}});

    // The readers. Counters are zero-filled and asked up to 3 times while the printer gives
    // no ".+C"; the detail-memory printers (ST) keep theirs in "27H", generation A its serial
    // number in "272" and its CRO in "279". Amounts are hundredths.
    using In = TOrviECFInformacao;
    using Cv = TOrviECFConversao;
    auto contador = [](In i, const char* reg, const char* campo, int digitos, const char* conjunto = "") {
      return TOrviECFLeitor{.Informacao = i, .Registrador = reg, .Campo = campo, .Conversao = Cv::Zeros,
                            .Digitos = digitos, .Conjunto = conjunto, .Tentativas = 3};
    };
    auto bruto = [](In i, const char* reg, const char* campo, const char* conjunto = "") {
      return TOrviECFLeitor{.Informacao = i, .Registrador = reg, .Campo = campo, .Bruto = true, .Conjunto = conjunto};
    };
    auto texto = [](In i, const char* reg, const char* campo, const char* conjunto = "") {
      return TOrviECFLeitor{.Informacao = i, .Registrador = reg, .Campo = campo, .Conjunto = conjunto};
    };
    auto dinheiro = [](In i, const char* reg, const char* campo, std::vector<TOrviECFParcela> soma = {}) {
      return TOrviECFLeitor{.Informacao = i, .Registrador = reg, .Campo = campo, .Conversao = Cv::Valor,
                            .Decimais = 2, .Soma = std::move(soma)};
    };
    auto igual = [](In i, const char* reg, const char* campo, const char* valor) {
      return TOrviECFLeitor{.Informacao = i, .Registrador = reg, .Campo = campo, .Conversao = Cv::Igual, .Valor = valor};
    };
    auto registrado = [](In i, const char* reg, const char* campo, int digitos, const char* conjunto = "") {
      return TOrviECFLeitor{.Informacao = i, .Registrador = reg, .Campo = campo, .Conversao = Cv::Zeros,
                            .Digitos = digitos, .Memoriza = true, .Conjunto = conjunto};
    };
    auto vazio = [](In i) { return LeitorConstante(i, std::string()); };
    d->Leitores = {
        contador(In::NumCupom, "271", "COO", 6),
        contador(In::NumCupom, "27H", "COO", 6, "ST"),
        contador(In::NumCCF, "271", "CCF", 6),
        contador(In::NumCCF, "27H", "CCF", 6, "ST"),
        contador(In::NumGNF, "271", "GNF", 6),
        contador(In::NumGNF, "27H", "GNF", 6, "ST"),
        vazio(In::NumGRG),
        contador(In::NumGRG, "27H", "GRG", 6, "ST"),
        vazio(In::NumCDC),
        contador(In::NumCDC, "27H", "CDC", 4, "ST"),
        bruto(In::NumCRZ, "271", "CRZ"),
        bruto(In::NumCOOInicial, "27G", "COOInicial"),
        bruto(In::NumCOOInicial, "271", "COO", "A"),
        bruto(In::NumCOOInicial, "27H", "COOInicial", "ST"),
        // Kept for the activation once read.
        registrado(In::NumECF, "27F", "ECF", 4),
        registrado(In::NumCRO, "27G", "CRO", 4),
        registrado(In::NumCRO, "279", "CRO", 4, "A"),
        texto(In::NumSerie, "273", "serie"),
        texto(In::NumSerie, "272", "serie", "A"),
        texto(In::NumSerie, "27H", "serie", "ST"),
        dinheiro(In::GrandeTotal, "271", "grandeTotal"),
        dinheiro(In::VendaBruta, "271", "vendaBruta"),
        dinheiro(In::TotalCancelamentos, "271", "cancelamentos", {"cancelamentosNaoFiscais"}),
        dinheiro(In::TotalDescontos, "271", "descontos"),
        dinheiro(In::TotalTroco, "277", "troco"),
        dinheiro(In::TotalAcrescimos, "27F", "acrescimos"),
        dinheiro(In::TotalAcrescimosISSQN, "27F", "acrescimosISSQN"),
        dinheiro(In::TotalSubstituicaoTributaria, "273", "substituicao"),
        dinheiro(In::TotalNaoTributado, "273", "naoTributado"),
        dinheiro(In::TotalIsencao, "273", "isencao"),
        dinheiro(In::TotalCancelamentosISSQN, "272", "cancelamentosISSQN"),
        dinheiro(In::TotalDescontosISSQN, "272", "descontosISSQN"),
        dinheiro(In::TotalIsencaoISSQN, "27J", "isencaoISSQN"),
        dinheiro(In::TotalNaoTributadoISSQN, "27J", "naoTributadoISSQN"),
        dinheiro(In::TotalSubstituicaoTributariaISSQN, "27J", "substituicaoISSQN"),
        dinheiro(In::Subtotal, "28", "subtotal"),
        {.Informacao = In::DataHora, .Registrador = "28", .Campo = "momento", .Conversao = Cv::DataHora,
         .Mascara = "ddmmyyhhnn"},
        igual(In::HorarioVerao, "28", "verao", "S"),
        igual(In::ChequePronto, "23", "cheque", "0"),
        igual(In::PoucoPapel, "23", "papel", "5"),
    };

    // The commands with their parameters, fixed widths side by side. A counter wider than
    // its place is refused: the printer would read the first digits as the counter.
    using T = TOrviECFTipoParametro;
    d->Formatos = {
        {"data", {.Tipo = T::Data, .Mascara = "ddmmyy"}},
        {"dataHora", {.Tipo = T::Data, .Mascara = "hhnnssddmmyy"}},
        {"linhas", {.Largura = 1}},
        {"item", {.Largura = 3}},
        {"reducao", {.Largura = 4}},
        {"coo", {.Largura = 6}},
        {"opcao", {.Tipo = T::Texto}},  // a flag or a suffix, as it is ("" for none)
        {"simNao", {.Tipo = T::Logico, .Verdadeiro = "S", .Falso = "N"}},
        {"simplificada", {.Tipo = T::Logico, .Verdadeiro = "NS", .Falso = ""}},
        {"texto15", {.Tipo = T::Texto, .Largura = 15}},
        {"texto20", {.Tipo = T::Texto, .Largura = 20}},
        {"texto42", {.Tipo = T::Texto, .Largura = 42}},
        // Amounts: hundredths (prices and quantities thousandths) of the value as it stands,
        // a half to the even one; money 12 digits, the subtotal's surcharge 11.
        {"dinheiro", {.Largura = 12, .Decimais = 2, .Arredondamento = TOrviECFArredondamento::ParNoInteiro}},
        {"dinheiro11", {.Largura = 11, .Decimais = 2, .Arredondamento = TOrviECFArredondamento::ParNoInteiro}},
        {"quantidade", {.Largura = 7, .Decimais = 3, .Arredondamento = TOrviECFArredondamento::ParNoInteiro}},
        {"preco", {.Largura = 9, .Decimais = 3, .Arredondamento = TOrviECFArredondamento::ParNoInteiro}},
        {"coo4", {.Largura = 4}},
        {"banco", {.Largura = 3}},
        {"dataCheque", {.Tipo = T::Data, .Mascara = "ddmmyyyy"}},
        {"texto10", {.Tipo = T::Texto, .Largura = 10}},
        {"texto13", {.Tipo = T::Texto, .Largura = 13}},
        {"texto23", {.Tipo = T::Texto, .Largura = 23}},
        {"texto30", {.Tipo = T::Texto, .Largura = 30}},
        {"texto80", {.Tipo = T::Texto, .Largura = 80}},
        {"texto120", {.Tipo = T::Texto, .Largura = 120}},
        {"ate80", {.Tipo = T::Texto, .Maximo = 80}},
    };
    auto cmd = [](const char* nome, const char* codigo, std::vector<TOrviECFParametro> parametros = {},
                  int timeOut = 0) {
      return TOrviECFComando{.Codigo = codigo, .Parametros = std::move(parametros), .TimeOut = timeOut, .Nome = nome};
    };
    // The generations (TOrviECFSweda::Variante): A, B, "B11" (B with firmware 1.1), C, D, ST.
    const std::vector<std::string> acimaDeA = {"B", "B11", "C", "D", "ST"};
    auto so = [](std::vector<std::string> v, std::string fixo) {
      return TOrviECFParametro{.Fixo = std::move(fixo), .Variantes = std::move(v)};
    };
    d->Comandos = {
        // Readings: X printed or sent to the computer ("|"), fiscal memory by dates or by
        // reductions ("NS" simplified, "|" serial, "|S" serial simplified), detail memory ("#").
        {.Operacao = TOrviECFOperacao::LeituraX, .Codigo = "13N", .TimeOut = 120, .TimeOutNaVariante = {{"ST", 20}},
         .Imprime = true},
        cmd("LeituraXSerial", "13|"),
        // Printed, only ST reads simplified; sent to the computer, the option is the caller's.
        cmd("MemoriaFiscalPorData", "16",
            {{"inicio", "data"},
             {"fim", "data"},
             {.Valor = "tipo", .Formato = "opcao", .Opcional = true},
             {.Valor = "simplificada", .Formato = "simplificada", .Variantes = {"ST"}, .Opcional = true}}),
        cmd("MemoriaFiscalPorReducao", "15", {{"inicio", "reducao"}, {"fim", "reducao"}, {"tipo", "opcao"}}),
        cmd("MFDSerialPorData", "56", {{"inicio", "data"}, {"fim", "data"}, {.Fixo = "#"}}),
        cmd("MFDSerialPorCOO", "55", {{"inicio", "coo"}, {"fim", "coo"}, {.Fixo = "#"}}),
        // Reports and paper.
        cmd("AbreRelatorio", "13S"),
        cmd("AbreRelatorioNomeado", "13S", {{"descricao", "texto15"}}),
        cmd("LinhaRelatorio", "080", {{"linha", "opcao"}}),
        cmd("PulaLinhas", "089", {so({"A"}, "D"), {"linhas", "linhas"}}),
        cmd("CortaPapel", "087"),
        // The coupon: opened (with the consumer's document from generation B on), an item
        // cancelled, the subtotal's discount undone, a linked receipt reversed.
        cmd("AbreCupom", "17"),
        cmd("AbreCupomIdentificado", "17", {{"documento", "texto20"}}),
        {.Operacao = TOrviECFOperacao::CancelaItemVendido, .Codigo = "04", .Parametros = {{"item", "item"}}},
        cmd("CancelaDescontoSubtotal", "630"),
        cmd("EstornaVinculado", "53"),
        cmd("ProgramaRelatorio", "32", {{"descricao", "texto15"}}),
        // Cheque and drawer (models B, C, E and H open on "21"; model B is asked on "22").
        cmd("CancelaCheque", "25"),
        cmd("LeCMC7", "492"),
        cmd("AbreGaveta", "42"),
        cmd("AbreGavetaBCEH", "21"),
        cmd("EstadoGaveta", "43"),
        cmd("EstadoGavetaB", "22"),
        // Clock, summer time ("S" entering) and the application's identification.
        cmd("AcertaRelogio", "35", {{"agora", "dataHora"}}),
        cmd("HorarioVerao", "36", {{"entrando", "simNao"}}),
        cmd("IdentificaPAF", "57", {{"md5", "texto42"}, {"nome", "texto42"}}),
        // The item: code, quantity, unit price, total, "~", short description, tax rate and the
        // long description; its discount (below D the percentage as text, from D on "0000").
        cmd("VendeItem", "01",
            {{"codigo", "texto13"}, {"qtd", "quantidade"}, {"valorUnitario", "preco"}, {"total", "dinheiro"},
             {.Fixo = "~"}, {"descricao", "texto23"}, {"aliquota", "opcao"}, {"descricaoLonga", "opcao"}}),
        cmd("DescontoItem", "02",
            {{.Valor = "percentual", .Formato = "texto10", .Variantes = {"A", "B", "B11", "C"}},
             so({"D", "ST"}, "0000"), {"valor", "dinheiro"}}),
        // The subtotal: its discount, its surcharge, then the subtotal itself (above A).
        cmd("DescontoSubtotal", "03",
            {so({"A", "B", "C"}, "        R$"), so({"B11", "D", "ST"}, "0000"), {"valor", "dinheiro"},
             so({"B", "B11", "C", "D"}, "S")},
            10),
        cmd("AcrescimoSubtotal", "115",
            {so({"A"}, "3"), so(acimaDeA, "1"), {.Fixo = "0000"}, {"valor", "dinheiro11"}, so({"A"}, "   N"),
             so({"B", "B11", "C", "ST"}, "S")},
            3),
        cmd("Subtotal", "10"),
        // A payment: form, amount and, from B on, "{" and up to 80 characters of observation.
        cmd("Pagamento", "10",
            {{"formaPagamento", "opcao"}, {"valor", "dinheiro"},
             {.Valor = "observacao", .Formato = "ate80", .Variantes = acimaDeA, .Opcional = true, .Antes = "{"}}),
        // Closing the coupon: above A the linked-receipt flag (not on B 1.1 nor D) and "N",
        // then the message lines; closing to cancel, and the closings of a report.
        cmd("FechaCupom", "12", {{.Valor = "vinculado", .Formato = "opcao", .Variantes = {"B", "C", "ST"}},
                                 so(acimaDeA, "N"), {"linhas", "opcao"}}),
        cmd("FechaParaCancelar", "12", {so(acimaDeA, "N"), so({"B", "B11", "C"}, "N")}),
        cmd("FechaRelatorio", "12", {so({"B", "C", "ST"}, "N"), so({"B", "C"}, "N")}),
        cmd("FechaRelatorioN", "12N"),
        cmd("FechaLeituraX", "08"),
        cmd("Fecha", "12"),
        cmd("CancelaCupom", "05"),
        cmd("ReducaoZ", "14", {so(acimaDeA, "N"), {.Valor = "data", .Formato = "data", .Opcional = true}}),
        // Non-fiscal receipts: opened on the group, an item with its amount (40 blanks above A).
        cmd("AbreNaoFiscal", "19", {{"grupo", "opcao"}}),
        cmd("ItemNaoFiscal", "07", {{"cnf", "opcao"}, {"valor", "dinheiro"}, so(acimaDeA, std::string(40, ' '))}),
        // The linked receipt: COO (4 digits) and payment form, and on B, D and ST 20 blanks and "01";
        // its next copy below C is opened with the first two alone.
        cmd("AbreVinculado", "1900",
            {{"vinculado", "opcao"}, so({"B", "B11", "D", "ST"}, std::string(20, ' ') + "01")}),
        cmd("ReabreVinculado", "1900", {{"vinculado", "opcao"}}),
        // The cheque: its layout, then bank, amount, observation and date.
        cmd("LayoutCheque", "44",
            {{"favorecido", "texto80"}, {"cidade", "texto30"}, {.Fixo = "Real" + std::string(16, ' ')},
             {.Fixo = "Reais" + std::string(15, ' ')}}),
        cmd("Cheque", "24",
            {{"banco", "banco"}, {"valor", "dinheiro"}, {.Fixo = " "}, {"observacao", "texto120"}, {.Fixo = "4"},
             {"data", "dataCheque"}}),
    };
    // The seconds a command may take at least, and where a generation differs (the fiscal
    // memory's is the base to which the days or reductions read are added).
    const struct {
      const char* nome;
      int segundos;
      std::vector<std::pair<std::string, int>> variantes;
    } kTempos[] = {
        {"MemoriaFiscalPorData", 180, {{"B", 400}, {"B11", 400}, {"ST", 40}}},
        {"MemoriaFiscalPorReducao", 180, {{"B", 400}, {"B11", 400}, {"ST", 40}}},
        {"AbreRelatorio", 50, {{"ST", 10}}},
        {"AbreRelatorioNomeado", 50, {{"ST", 10}}},
        {"LinhaRelatorio", 6, {}},
        {"AbreCupom", 10, {{"ST", 5}}},
        {"AbreCupomIdentificado", 10, {{"ST", 5}}},
        {"LeCMC7", 13, {}},
        {"HorarioVerao", 3, {}},
        {"FechaCupom", 20, {{"ST", 5}}},
        {"FechaParaCancelar", 10, {}},
        {"FechaRelatorio", 10, {}},
        {"FechaRelatorioN", 10, {}},
        {"FechaLeituraX", 10, {}},
        {"CancelaCupom", 25, {{"ST", 10}}},
        {"ReducaoZ", 180, {}},
        {"AbreNaoFiscal", 15, {{"ST", 5}}},
        {"AbreVinculado", 10, {{"ST", 5}}},
        {"ReabreVinculado", 10, {}},
        {"Cheque", 25, {}},
    };
    for (const auto& t : kTempos)
      for (auto& c : d->Comandos)
        if (c.Nome == t.nome) {
          c.TimeOut = t.segundos;
          c.TimeOutNaVariante = t.variantes;
        }
    // The operations beyond the coupon that are one command, or none: the non-fiscal receipt
    // opens with its first item; a linked receipt's line is a report line.
    using A = TOrviECFAcao;
    d->Acoes = {
        {.Acao = A::CancelaImpressaoCheque, .Comandos = {"CancelaCheque"}},
        {.Acao = A::MudaHorarioVeraoPara, .Comandos = {"HorarioVerao"}},
        {.Acao = A::AbreNaoFiscal, .Nada = true},
        {.Acao = A::LinhaCupomVinculado, .Como = A::LinhaRelatorioGerencial},
        {.Acao = A::CancelaDescontoAcrescimoSubTotal, .Comandos = {"CancelaDescontoSubtotal"}},
        {.Acao = A::IdentificaPAF, .Comandos = {"IdentificaPAF"}},
        // The time-out grows by a second per day read.
        {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaFiscalPorData"}, .TimeOutPorIntervalo = true},
        // The counters come with the names: the totals are the table read again.
        {.Acao = A::LerTotaisRelatoriosGerenciais, .Como = A::CarregaRelatoriosGerenciais},
        // Only the detail-memory printers (ST) have a cutter; the others feed three blank lines.
        {.Acao = A::CortaPapel, .Comandos = {"CortaPapel"}, .Variantes = {"ST"}},
        {.Acao = A::CortaPapel, .Valores = {{"linha", std::string("\n\n\n")}}, .Como = A::LinhaRelatorioGerencial},
    };
    // The commands that print: the end of printing is awaited after each.
    const std::set<std::string> kImprimem = {
        "AbreCupom",      "AbreCupomIdentificado", "FechaCupom",     "FechaParaCancelar", "CancelaCupom",
        "AbreNaoFiscal",  "ReducaoZ",              "AbreRelatorio",  "AbreRelatorioNomeado", "AbreVinculado",
        "ReabreVinculado", "FechaRelatorio",       "FechaRelatorioN", "FechaLeituraX",     "MemoriaFiscalPorData",
        "MemoriaFiscalPorReducao"};
    for (auto& c : d->Comandos)
      if (kImprimem.contains(c.Nome)) c.Imprime = true;
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

std::string SubModeloSweda(char letra) {
  static const struct {
    char letra;
    const char* nome;
  } kModelos[] = {{'A', "7000-III"},          {'B', "7000-I / 9000-I"},   {'C', "7000-II / 9000-IIE"},
                  {'D', "7000-IE / 9000-IE"}, {'E', "7000-IEE / 9000-II"}, {'F', "9000-IIIE"},
                  {'G', "ST1000"},            {'H', "ST100"},              {'I', "ST200"},
                  {'J', "ST120"}};
  for (const auto& m : kModelos)
    if (m.letra == letra) return m.nome;
  return "???";
}

}  // namespace devices::ecf
