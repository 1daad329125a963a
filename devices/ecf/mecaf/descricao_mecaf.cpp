// Mecaf as data: the model row, the command frame, the parameter formats, the commands the
// generic operations send, the status bits of "32" and the refusal texts as the maker
// spells them (backticks, U+00B4).
#include <platform/device/params.h>

#include "devices/ecf/mecaf/mecaf.h"

namespace devices::ecf {

namespace {

namespace dev = platform::device;
using Op = TOrviECFOperacao;
using S = TOrviECFSinal;
using C = TOrviECFClasseErro;

TOrviECFProtocolo Descricao() {
  TOrviECFProtocolo d;
  d.Modelo = {.HandShake = dev::THandShake::hsRTS_CTS, .Colunas = 40, .ModeloStr = "Mecaf"};

  // Command: STX ESC "$" text ETX; no length, sequence or checksum. The answer starts with
  // STX alone, so the driver reads it itself (mecaf.cpp).
  d.Quadro = {.Inicio = "\x02\x1B$", .Fim = "\x03"};

  using T = TOrviECFTipoParametro;
  d.Formatos = {
      {"item", {.Largura = 3}},
      {"texto", {.Tipo = T::Texto}},  // as it is given
      {"numero", {}},                 // digits as many as it takes
      {"posicao", {.Largura = 2}},
      {"taxa", {.Largura = 4, .Decimais = 2}},
      {"percentual", {.Largura = 4, .Decimais = 2}},
      {"valor", {.Largura = 15, .Decimais = 2}},
      {"quantidade", {.Largura = 7, .Decimais = 3}},
      {"quantidadeB", {.Largura = 6, .Decimais = 3}},
      {"preco", {.Largura = 11, .Decimais = 2}},
      {"preco3", {.Largura = 11, .Decimais = 3}},
      {"unidade", {.Tipo = T::Texto, .Largura = 2}},
      {"codigo", {.Tipo = T::Texto, .Largura = 13}},
      {"descricao16", {.Tipo = T::Texto, .Largura = 16}},
      {"documento", {.Tipo = T::Texto, .Largura = 28}},
      {"favorecido", {.Tipo = T::Texto, .Largura = 80}},
      {"cidade", {.Tipo = T::Texto, .Largura = 20}},
      {"tamanho", {.Largura = 3}},
      {"reducao", {.Largura = 4}},
      {"data", {.Tipo = T::Data, .Mascara = "ddmmyy"}},
  };

  // The answer as the driver keeps it: "+" or "-", four characters, then the data (place 6 on).
  auto dado = [](const char* nome, int posicao, int tamanho) {
    TOrviECFCampo c = CampoNaPosicao(nome, posicao, tamanho);
    c.Opcional = true;  // a short answer gives what it holds
    return c;
  };
  auto hex = [&](const char* nome, int posicao) {  // a byte as two hex digits, blanks kept
    TOrviECFCampo c = dado(nome, posicao, 2);
    c.Bruto = true;
    return c;
  };
  auto cmd = [](const char* nome, std::string codigo, std::vector<TOrviECFParametro> parametros = {}, int timeOut = 0) {
    return TOrviECFComando{.Codigo = std::move(codigo), .Parametros = std::move(parametros), .TimeOut = timeOut, .Nome = nome};
  };
  auto fixo = [](std::string bytes) { return TOrviECFParametro{.Fixo = std::move(bytes)}; };

  d.Comandos = {
      // Status: the bytes A, D, B, C in hex.
      {.Operacao = Op::Estado,
       .Codigo = "32",
       .Campos = {hex("A", 6), hex("D", 10), hex("B", 12), hex("C", 14)}},
      {.Operacao = Op::CancelaItemVendido, .Codigo = "12", .Parametros = {{"item", "item"}}, .TimeOut = 1},
      {.Operacao = Op::CancelaCupom, .Codigo = "14", .TimeOut = 18},
      // The reading answers only once printed: the status, answered at once, is asked first.
      {.Operacao = Op::LeituraX, .Codigo = "150", .TimeOut = 40, .Antes = Op::Estado},
      {.Operacao = Op::ReducaoZ, .Codigo = "160", .TimeOut = 40},

      // Clock "dd/mm/yy hh:nn:ss", the general counters (GNF at 352), the 16 rates in hundredths.
      {.Codigo = "33",
       .Campos = {[&] { auto c = dado("data", 6, 8); c.Bruto = true; return c; }(), dado("hora", 15, 2), dado("minuto", 18, 2), dado("segundo", 21, 2)},
       .Nome = "Relogio"},
      {.Codigo = "31", .Campos = {dado("GNF", 352, 4)}, .Nome = "Contadores"},
      {.Codigo = "30", .Campos = {[&] { auto c = dado("aliquota", 6, 4); c.Passo = 4; return c; }()}, .Nome = "Aliquotas"},

      // Tables: a rate ("001" when ISS), a payment form (00-15) or a receipt (16-31).
      cmd("ProgramaAliquota", "46", {{"posicao", "posicao"}, {"aliquota", "taxa"}, {"iss", "texto"}}),
      cmd("ProgramaTotalizador", "29", {{"posicao", "posicao"}, {"descricao", "descricao16"}}),

      // Coupon. The item: "G" prices in hundredths, "H" in thousandths; dialect B marks a short
      // description with "-" and takes six digits of quantity. The discount is "%" + percentage
      // or "&" + amount; the description comes in lines of 38 after their count.
      cmd("AbreCupom", "10", {}, 8),
      cmd("AbreCupomConsumidor", "10", {{"documento", "documento"}}, 8),
      cmd("VendeItem", "11",
          {fixo("G"), {"qtd", "quantidade"}, {"valorUnitario", "preco"}, {"aliquota", "texto"}, {"desconto", "texto"},
           {"unidade", "unidade"}, {"codigo", "codigo"}, {"linhas", "numero"}, {"descricao", "texto"}},
          2),
      cmd("VendeItemMilesimos", "11",
          {fixo("H"), {"qtd", "quantidade"}, {"valorUnitario", "preco3"}, {"aliquota", "texto"}, {"desconto", "texto"},
           {"unidade", "unidade"}, {"codigo", "codigo"}, {"linhas", "numero"}, {"descricao", "texto"}},
          2),
      cmd("VendeItemB", "11",
          {{"curta", "texto"}, {"qtd", "quantidadeB"}, {"valorUnitario", "preco"}, {"aliquota", "texto"},
           {"desconto", "texto"}, {"unidade", "unidade"}, {"codigo", "codigo"}, {"linhas", "numero"},
           {"descricao", "texto"}},
          2),
      cmd("Subtotaliza", "06", {{"acrescimo", "texto"}, fixo("&"), {"valor", "valor"}}, 2),
      // The observation: "2" + 40 characters or "4" + 80.
      cmd("Pagamento", "07", {{"formaPagamento", "texto"}, {"valor", "valor"}, {"observacao", "texto"}}, 5),
      cmd("Fecha", "08S", {{"tamanho", "tamanho"}, {"texto", "texto"}}),

      // Non-fiscal receipts, reports and linked receipts ("21" closes any of them).
      cmd("AbreNaoFiscal", "22", {}, 10),
      cmd("ItemNaoFiscal", "23", {{"indice", "texto"}, {"valor", "valor"}, fixo("&000000000000000")}, 5),
      cmd("FechaRelatorio", "21", {}, 12),
      cmd("CancelaNaoFiscal", "25", {}, 10),
      cmd("AbreRelatorio", "151", {}, 40),
      cmd("AbreVinculado", "20", {}, 8),

      // Drawer 0 with a pulse of 0x14; cheque (prepare, print, cancel); summer time; rounding.
      cmd("Gaveta", "240\x14P"),
      cmd("PreparaCheque", "011"),
      cmd("Cheque", "02",
          {fixo("$KH\n$\n$$($$K"), {"valor", "valor"}, {"favorecido", "favorecido"}, {"cidade", "cidade"}, fixo("1"),
           {"data", "data"}, {"observacao", "texto"}},
          10),
      cmd("CancelaCheque", "04"),
      cmd("EntraHorarioVerao", "27+", {}, 3),
      cmd("SaiHorarioVerao", "27-", {}, 3),
      cmd("Arredondamento", "50", {{"arredonda", "numero"}}),

      // Fiscal-memory readings, printed ("17", "18") or sent back ("36", "37"), by dates or reductions.
      cmd("MemoriaPorData", "17", {{"inicio", "data"}, {"fim", "data"}}),
      cmd("MemoriaPorReducao", "18", {{"inicio", "reducao"}, {"fim", "reducao"}}),
      cmd("MemoriaSerialPorData", "36", {{"inicio", "data"}, {"fim", "data"}}),
      cmd("MemoriaSerialPorReducao", "37", {{"inicio", "reducao"}, {"fim", "reducao"}}),
  };

  // The status bytes of "32", each two hex digits: A at 6-7, D at 10-11, B at 12-13,
  // C at 14-15 (indices 0-3 below). Only "32" carries them.
  enum { A, D, B, Cc };
  d.Status.Bytes = 4;
  d.Status.Bits = {
      {A, 0x01, S::CupomAberto}, {A, 0x04, S::Bloqueada},   {A, 0x20, S::RequerZ},
      {A, 0x40, S::HorarioVerao}, {D, 0x02, S::GavetaAberta}, {D, 0x40, S::PoucoPapel},
      {B, 0x04, S::ChequePronto}, {B, 0x80, S::RequerX},      {Cc, 0x02 | 0x10 | 0x20, S::Pagamento},
  };

  // Registers: "34M" + two digits, the data from place 6.
  auto reg = [&](int n, std::vector<TOrviECFCampo> campos) {
    d.Registradores.Lista.push_back(
        {.Codigo = "34M" + std::string(n < 10 ? "0" : "") + std::to_string(n), .Prefixo = "+", .Campos = std::move(campos)});
  };
  for (int n = 0; n <= 15; ++n) reg(n, {dado("total", 6, 15)});  // the rates' totals
  reg(32, {dado("valor", 6, 15)});  // exempt
  reg(33, {dado("valor", 6, 15)});  // not taxed
  reg(34, {dado("valor", 6, 15)});  // tax substitution
  reg(36, {dado("valor", 6, 15)});  // discounts
  reg(37, {dado("valor", 6, 15)});  // surcharges
  reg(38, {dado("valor", 6, 15)});  // cancellations
  reg(39, {dado("valor", 6, 19)});  // grand total
  reg(40, {dado("valor", 6, 19)});  // gross sales
  reg(41, {dado("COO", 6, 6)});
  reg(42, {dado("CRZ", 6, 4)});
  reg(43, {dado("CRO", 6, 4)});
  reg(47, {dado("versao", 6, 7)});
  reg(48, {dado("ECF", 6, 6)});
  reg(49, {dado("serie", 6, 10)});
  for (int n = 50; n <= 81; ++n) reg(n, {dado("descricao", 6, 16), dado("total", 22, 15)});  // forms, then receipts
  reg(82, {dado("CCF", 6, 6), dado("COOInicial", 12, 6)});
  reg(83, {dado("data", 6, 8)});  // the day's date, "dd/mm/yy"
  reg(84, {hex("flags", 6)});  // hex: 0x07 a report open, 0x40 rounding
  reg(86, {hex("issAltas", 8), hex("issBaixas", 10)});  // hex: the rates 8-15 and 0-7 of ISS
  reg(87, {dado("descontos", 6, 15), dado("acrescimos", 21, 15), dado("cancelamentos", 36, 15)});  // ISSQN
  reg(88, {dado("CNPJ", 6, 18), dado("IE", 24, 15)});
  reg(96, {dado("valor", 6, 15)});  // subtotal
  reg(97, {dado("valor", 6, 15)});  // the balance against the subtotal, its sign the answer's last byte

  // Readers: the register fields as they came, amounts in hundredths, the day's date, the bits of "32".
  using I = TOrviECFInformacao;
  using Cv = TOrviECFConversao;
  auto texto = [](I i, const char* registro, const char* campo, bool memoriza = false) {
    return TOrviECFLeitor{.Informacao = i, .Registrador = registro, .Campo = campo, .Bruto = true, .Memoriza = memoriza};
  };
  auto valor = [](I i, const char* registro, const char* campo = "valor") {
    return TOrviECFLeitor{.Informacao = i, .Registrador = registro, .Campo = campo, .Conversao = Cv::Valor, .Decimais = 2};
  };
  auto bit = [](I i, S s) {
    return TOrviECFLeitor{.Informacao = i, .Operacao = Op::Estado, .Conversao = Cv::Sinal, .Sinal = s};
  };
  d.Leitores = {
      texto(I::NumVersao, "34M47", "versao", true),
      texto(I::NumSerie, "34M49", "serie"),
      texto(I::NumCCF, "34M82", "CCF"),
      texto(I::NumCOOInicial, "34M82", "COOInicial"),
      texto(I::NumCRZ, "34M42", "CRZ"),
      valor(I::Subtotal, "34M96"),
      valor(I::TotalAcrescimos, "34M37"),
      valor(I::TotalCancelamentos, "34M38"),
      valor(I::TotalDescontos, "34M36"),
      valor(I::TotalSubstituicaoTributaria, "34M34"),
      valor(I::TotalNaoTributado, "34M33"),
      valor(I::TotalIsencao, "34M32"),
      valor(I::TotalDescontosISSQN, "34M87", "descontos"),
      valor(I::TotalAcrescimosISSQN, "34M87", "acrescimos"),
      valor(I::TotalCancelamentosISSQN, "34M87", "cancelamentos"),
      {.Informacao = I::DataMovimento, .Registrador = "34M83", .Campo = "data", .Conversao = Cv::DataHora,
       .Mascara = "dd/mm/yy"},
      bit(I::PoucoPapel, S::PoucoPapel),
      bit(I::GavetaAberta, S::GavetaAberta),
      bit(I::HorarioVerao, S::HorarioVerao),
      bit(I::ChequePronto, S::ChequePronto),
      // The counters as numbers in their digits, an unreadable one as zeros; ECF and CRO read
      // once per activation, whatever they give.
      {.Informacao = I::NumCupom, .Registrador = "34M41", .Campo = "COO", .Conversao = Cv::Contador, .Digitos = 6},
      {.Informacao = I::NumECF, .Registrador = "34M48", .Campo = "ECF", .Conversao = Cv::Contador, .Digitos = 4,
       .Memoriza = true, .MemorizaSempre = true},
      {.Informacao = I::NumCRO, .Registrador = "34M43", .Campo = "CRO", .Conversao = Cv::Contador, .Digitos = 4,
       .Memoriza = true, .MemorizaSempre = true},
      {.Informacao = I::NumGNF, .Comando = "Contadores", .Campo = "GNF", .Conversao = Cv::Contador, .Digitos = 4},
  };

  // The operations that are one of the commands above. The printer wants 300 ms of quiet
  // before the drawer's pulse; a reading may take 400 s (60 s sent back) and a second more per
  // day or reduction of its range; "21" closes a non-fiscal receipt as it closes a report.
  using Ac = TOrviECFAcao;
  d.Acoes = {
      {.Acao = Ac::AbreGaveta, .Comandos = {"Gaveta"}, .PausaAntes = 300},
      {.Acao = Ac::AbreNaoFiscal, .Comandos = {"AbreNaoFiscal"}},
      {.Acao = Ac::SubtotalizaNaoFiscal, .Nada = true},
      {.Acao = Ac::FechaNaoFiscal, .Comandos = {"FechaRelatorio"}},
      {.Acao = Ac::CancelaNaoFiscal, .Comandos = {"CancelaNaoFiscal"}},
      {.Acao = Ac::AbreRelatorioGerencial, .Comandos = {"AbreRelatorio"}},
      {.Acao = Ac::AbreCupomVinculado, .Comandos = {"AbreVinculado"}},
      {.Acao = Ac::LinhaCupomVinculado, .Como = Ac::LinhaRelatorioGerencial},
      {.Acao = Ac::CancelaImpressaoCheque, .Comandos = {"CancelaCheque"}},
      {.Acao = Ac::MudaHorarioVeraoPara, .Comandos = {"EntraHorarioVerao"}, .SeNao = {"SaiHorarioVerao"}},
      {.Acao = Ac::MudaArredondamento, .Comandos = {"Arredondamento"}},
      {.Acao = Ac::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaPorData"}, .TimeOut = 400, .TimeOutPorIntervalo = true},
      {.Acao = Ac::LeituraMemoriaFiscalPorReducao, .Comandos = {"MemoriaPorReducao"}, .TimeOut = 400,
       .TimeOutPorIntervalo = true},
      {.Acao = Ac::LeituraMemoriaFiscalSerialPorData, .Comandos = {"MemoriaSerialPorData"}, .TimeOut = 60,
       .TimeOutPorIntervalo = true},
      {.Acao = Ac::LeituraMemoriaFiscalSerialPorReducao, .Comandos = {"MemoriaSerialPorReducao"}, .TimeOut = 60,
       .TimeOutPorIntervalo = true},
      // The payment forms' and receipts' registers carry their totals: reading them is the load.
      {.Acao = Ac::LerTotaisFormaPagamento, .Como = Ac::CarregaFormasPagamento},
      {.Acao = Ac::LerTotaisComprovanteNaoFiscal, .Como = Ac::CarregaComprovantesNaoFiscais},
  };

  // Codes of a refused answer ("-"), positions 6-7.
  const C R = C::SemResposta;
  d.Status.Erros = {
      {1, R, "Cabeçalho contém caracteres inválidos"},
      {2, R, "Comando inexistente"},
      {3, R, "Valor não numérico em campo numérico"},
      {4, R, "Caracteres inválidos no Comando"},
      {5, R, "Campo deve iniciar com `@\u00B4, `&\u00B4 ou `%\u00B4"},
      {6, R, "Campo deve iniciar com `$\u00B4, `#\u00B4 ou `?\u00B4"},
      {7, R, "O intervalo é inconsistente"},
      {9, R, "A palavra TOTAL não é aceita"},
      {10, R, "A sintaxe do comando está errada"},
      {11, R, "Excedeu o nº máximo de linhas permitidas pelo comando"},
      {12, R, "O terminador enviado não está obedecendo o protocolo de comunicação"},
      {13, R, "O checksum enviado está incorreto"},
      {14, R, "A situação tributária deve iniciar com `T\u00B4, `F\u00B4,`I\u00B4 ou \u00B4N\u00B4"},
      {16, R, "Data Inválida"},
      {17, R, "Hora Inválida"},
      {18, R, "Aliquota não programada ou fora do Intervalo"},
      {20, R, "Comando só aceito em Intervenção Fiscal"},
      {21, R, "Comando só aceito em Modo Normal"},
      {22, R, "Necessário abrir cupom"},
      {23, R, "Comando não aceito durante Cupom Fiscal"},
      {26, R, "O relógio já está em horário de verão"},
      {27, R, "O relógio não está em horário de verão"},
      {28, R, "Necessário realizar Redução Z"},
      {29, R, "Fechamento diário (Redução Z) já realizada"},
      {31, R, "Item inexistente ou já cancelado"},
      {32, R, "Cupom anterior não pode ser cancelado"},
      {33, C::SemPapel, "Detectado falta de papel"},
      {37, R, "Necessário realizar intervenção fiscal"},
      {38, R, "Memória fiscal não permite mais realizar vendas. Só é possível efetuar Leitura X ou da Mem.Fiscal."},
      {39, R,
       "OCORREU ALGUM PROBLEMA NA MEMORIA FISCAL. Será necessário realizar uma Intervenção Técnica Só é possível "
       "efetuar Leitura X ou da Mem.Fiscal."},
      {40, R, "Necessário programar a Data do Relógio"},
      {41, R, "Número máximo de itens por cupom ultrapassado"},
      {44, R, "Impressora em Estado de impressão de cheque"},
      {46, R, "Necessário inserir o cheque"},
      {47, R, "Necessário inserir nova bobina"},
      {48, R, "Necessário executar uma Leitura X"},
      {49, R, "Detectado algum problema na Impressora. Papel encravado, sobretensão, etc..."},
      {50, R, "Cupom já foi totalizado"},
      {53, R, "Ocorreu erro de gravação na memória fiscal"},
      {58, R, "Falta completar valor do pagamento"},
      {61, R, "Troco não realizado"},
      {63, R, "Impressora não está respondendo"},
  };
  d.Status.ErroDesconhecido = "Erro retornado pelo ECF: %d";
  return d;
}

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloMecaf() {
  static const auto p = std::make_shared<const TOrviECFProtocolo>(Descricao());
  return p;
}

}  // namespace devices::ecf
