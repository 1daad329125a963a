// Quattro printers as their manual gives them: the model row, the frame ESC "." + text + "}",
// the error codes of an answer ".-" + text + a three-digit code, and the registers the
// readers take their fields from (places from 1, ".+" included).
#include <platform/device/params.h>

#include "quattro.h"

namespace devices::ecf {

namespace {

using C = TOrviECFClasseErro;

// The codes the manual lists without a text of their own: they read "Erro nn retornado pela
// impressora." (ErroDesconhecido); a code outside the manual shows the answer's own text.
constexpr std::pair<int, int> kDocumentados[] = {{2, 20},  {23, 23}, {25, 29}, {31, 40}, {42, 45},
                                                 {49, 73}, {75, 81}, {83, 98}};

std::vector<TOrviECFRegistrador> Registradores() {
  const auto Em = CampoNaPosicao;
  std::vector<TOrviECFRegistrador> r = {
      // Counters and totals of the day.
      {"27", ".+C", {Em("ECF", 4, 3)}},
      {"271", ".+C",
       {Em("dataMovimento", 8, 6), Em("COOInicial", 14, 4), Em("grandeTotal", 20, 17), Em("vendaBruta", 45, 12),
        Em("cancelamentos", 61, 12), Em("cancelamentosNaoFiscais", 77, 12), Em("descontos", 93, 12), Em("CCF", 121, 4)}},
      {"272", ".+C",
       {Em("isencao", 19, 12), Em("naoTributado", 31, 12), Em("substituicao", 43, 12), Em("totaisAliquotas", 95, 15)}},
      {"273", ".+C", {Em("totaisAliquotas", 8, 115)}},
      {"274", ".+C", {Em("totaisAliquotas", 8, 115)}},
      {"275", ".+C", {Em("totaisAliquotas", 8, 115), Em("totaisFormas", 8, 119)}},
      {"276", ".+C", {Em("totaisFormas", 8, 48), Em("totaisComprovantes", 56, 64)}},
      {"277", ".+C", {Em("totaisComprovantes", 8, 112)}},
      {"278", ".+C", {Em("totaisComprovantes", 8, 112)}},
      {"279", ".+C", {Em("totaisComprovantes", 8, 60), Em("acrescimos", 76, 12)}},
      // The coupon's state: read whatever answer comes (the driver looks for the "!" itself).
      {"28", "", {Em("item", 3, 4), Em("estado", 18, 1), Em("subtotal", 19, 12), Em("verao", 54, 1),
                  Em("aPagar", 100, 12), Em("leituraX", 124, 1)}},
      // The programmed tables: rates of 16 bytes, forms and receipts of 15.
      {"293", ".+T", {Em("aliquotas", 49, 64)}},
      {"294", ".+T", {Em("aliquotas", 8, 112)}},
      {"295", ".+T", {Em("aliquotas", 8, 64), Em("formas", 72, 45)}},
      {"296", ".+T", {Em("formas", 8, 105)}},
      {"297", ".+T", {Em("comprovantes", 8, 120)}},
      {"298", ".+T", {Em("comprovantes", 8, 120)}},
      {"299", ".+T", {Em("comprovantes", 8, 60)}},
      // Single values.
      {"5601", ".+01", {Em("CRZ", 5, 4)}},
      {"5602", ".+02", {Em("CRO", 5, 4)}},
      {"5603", ".+03", {Em("serie", 5, 6)}},
      {"5604", ".+04", {Em("versao", 5, 5)}},
      {"5605", ".+05", {Em("relatorio", 5, 1)}},
      {"5606", ".+06", {Em("aberto", 5, 1), Em("venda", 6, 1), Em("relatorio", 7, 1)}},
      // Read whatever answer comes, as the driver always has.
      {"5608", "", {Em("pagamento", 5, 2)}},
      // The paper: "5" at 6 while it runs low, whatever the answer's shape.
      {"23", "", {Em("papel", 6, 1)}},
      {"5609", ".+09", {Em("COO", 5, 4)}},
      {"5610", ".+10", {Em("arredonda", 5, 1)}},
  };
  // The five user blocks, "29A" to "29E": two users each.
  for (char letra = 'A'; letra <= 'E'; ++letra)
    r.push_back({std::string("29") + letra, ".+T",
                 {Em("CNPJ1", 8, 22), Em("IE1", 30, 21), Em("CNPJ2", 61, 22), Em("IE2", 83, 21)}});
  return r;
}

// The readers of one register field each (amounts in cents).
std::vector<TOrviECFLeitor> Leitores() {
  using I = TOrviECFInformacao;
  auto valor = [](I i, const char* registrador, const char* campo) {
    return TOrviECFLeitor{.Informacao = i, .Registrador = registrador, .Campo = campo,
                          .Conversao = TOrviECFConversao::Valor, .Decimais = 2};
  };
  auto contador = [](I i, const char* registrador, const char* campo, int digitos, std::string semResposta,
                     bool memoriza = false) {
    return TOrviECFLeitor{.Informacao = i, .Registrador = registrador, .Campo = campo,
                          .Conversao = TOrviECFConversao::Contador, .Digitos = digitos, .Memoriza = memoriza,
                          .MemorizaSempre = memoriza, .SemResposta = std::move(semResposta)};
  };
  return {
      {.Informacao = I::NumVersao, .Registrador = "5604", .Campo = "versao", .Bruto = true, .Memoriza = true},
      {.Informacao = I::NumSerie, .Registrador = "5603", .Campo = "serie"},
      {.Informacao = I::NumCOOInicial, .Registrador = "271", .Campo = "COOInicial", .Bruto = true},
      valor(I::GrandeTotal, "271", "grandeTotal"),
      valor(I::VendaBruta, "271", "vendaBruta"),
      valor(I::TotalDescontos, "271", "descontos"),
      valor(I::TotalIsencao, "272", "isencao"),
      valor(I::TotalNaoTributado, "272", "naoTributado"),
      valor(I::TotalSubstituicaoTributaria, "272", "substituicao"),
      valor(I::TotalAcrescimos, "279", "acrescimos"),
      {.Informacao = I::PoucoPapel, .Registrador = "23", .Campo = "papel", .Conversao = TOrviECFConversao::Igual,
       .Valor = "5", .Bruto = true},
      LeitorConstante(I::ChequePronto, true),
      // The counters as numbers in their digits; a register that does not answer gives "" (the
      // COO six blanks), and the ECF and CRO are kept once their register answers.
      contador(I::NumCupom, "5609", "COO", 6, std::string(6, ' ')),
      contador(I::NumECF, "27", "ECF", 4, "", true),
      contador(I::NumCRO, "5602", "CRO", 4, "", true),
      contador(I::NumCCF, "271", "CCF", 6, ""),
      contador(I::NumCRZ, "5601", "CRZ", 4, ""),
  };
}

}  // namespace

std::shared_ptr<const TOrviECFProtocolo> ProtocoloQuattro() {
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = platform::device::THandShake::hsDTR_DSR, .Colunas = 40, .ModeloStr = "Quattro", .RFDID = "QT"};
    d->Quadro = {.Inicio = "\x1B.", .Fim = "}"};
    d->Status.PrefixoErro = "Erro retornado pela Impressora: %s\r\n\r\n";
    d->Status.ErroDesconhecido = "Erro %d retornado pela impressora.";
    d->Status.Erros = {
        {9, C::SemResposta, "O código de tributação não é válido."},
        {10, C::SemResposta, "O código de tributação não foi programado."},
        {17, C::SemResposta, "O cupom está aberto."},
        {18, C::SemResposta, "O desconto não pode ser maior ou igual ao total."},
        {28, C::SemResposta, "O cupom não está aberto."},
        {43, C::SemResposta, "É preciso tirar leitura X."},
        {44, C::SemResposta, "É preciso executar redução Z."},
        {45, C::SemResposta, "Não é possível executar duas reduções no mesmo dia."},
        {50, C::SemResposta, "Não é permitido entrar no horário de verão das 23 às 24h."},
        {51, C::SemResposta, "Não é permitido sair do horário de verão das 24h à 1h."},
        {55, C::SemResposta, "Modalidade de pagamento não ativa."},
        {59, C::SemResposta, "Cupom já foi totalizado. Falta fechar."},
        {61, C::SemResposta, "O dia já foi encerrado."},
        {68, C::FimDePapel, "Impressora sem papel."},
        {69, C::SemResposta, "Ocorreu falta de energia durante execução de comando."},
        {75, C::SemResposta, "Já se encontra no horário de verão"},
        {76, C::SemResposta, "Já saiu do horário de verão"},
        {77, C::SemResposta, "Comando não-definido"},
        {85, C::SemResposta, "Comando com tamanho errado"},
        {98, C::SemResposta, "Impressora não está respondendo."},
    };
    // The documented codes without a text: an empty message gives ErroDesconhecido's.
    for (const auto& [de, ate] : kDocumentados)
      for (int c = de; c <= ate; ++c)
        if (!d->Status.Erro(c)) d->Status.Erros.push_back({c, C::SemResposta, ""});
    d->Formatos = {
        {"flag", {.Tipo = TOrviECFTipoParametro::Texto, .Largura = 1}},  // "S" or "N"
        {"simNao", {.Tipo = TOrviECFTipoParametro::Logico, .Verdadeiro = "S", .Falso = "N"}},
        {"digito", {.Largura = 1}},
        {"data", {.Tipo = TOrviECFTipoParametro::Data, .Mascara = "ddmmyy"}},
        {"dataHora", {.Tipo = TOrviECFTipoParametro::Data, .Mascara = "hhnnssddmmyy"}},
        // Money in cents, quantities and prices in thousandths, zero-filled.
        {"valor", {.Largura = 12, .Decimais = 2}},
        {"valor11", {.Largura = 11, .Decimais = 2}},
        {"quantidade", {.Largura = 7, .Decimais = 3}},
        {"preco", {.Largura = 9, .Decimais = 3}},
        {"taxa", {.Largura = 4, .Decimais = 2}},
        {"numero2", {.Largura = 2}},
        {"numero3", {.Largura = 3}},
        {"numero4", {.Largura = 4}},
        {"codigo", {.Tipo = TOrviECFTipoParametro::Texto, .Largura = 13}},
        {"descricao", {.Tipo = TOrviECFTipoParametro::Texto, .Largura = 23}},
        {"nome", {.Tipo = TOrviECFTipoParametro::Texto, .Largura = 15}},
        {"documento", {.Tipo = TOrviECFTipoParametro::Texto, .Largura = 20}},
        {"texto", {.Tipo = TOrviECFTipoParametro::Texto}},
        {"texto30", {.Tipo = TOrviECFTipoParametro::Texto, .Maximo = 30}},
        {"texto60", {.Tipo = TOrviECFTipoParametro::Texto, .Maximo = 60}},
        {"texto65", {.Tipo = TOrviECFTipoParametro::Texto, .Maximo = 65}},
        {"texto80", {.Tipo = TOrviECFTipoParametro::Texto, .Maximo = 80}},
    };
    // The commands of a code and flags, with the seconds each may take.
    d->Comandos = {
        {.Codigo = "21", .TimeOut = 7, .Nome = "AbreGaveta"},
        {.Operacao = TOrviECFOperacao::LeituraX, .Codigo = "13N", .TimeOut = 45, .Imprime = true},
        {.Codigo = "14N", .TimeOut = 50, .Nome = "ReducaoZ"},
        {.Codigo = "35", .Parametros = {{"dataHora", "dataHora"}}, .Nome = "AcertaRelogio"},
        {.Codigo = "13S", .TimeOut = 50, .Nome = "AbreRelatorio", .Imprime = true},
        {.Codigo = "08", .TimeOut = 10, .Nome = "FechaRelatorio"},
        {.Codigo = "12", .TimeOut = 10, .Nome = "Fecha"},
        {.Codigo = "05", .TimeOut = 25, .Nome = "Cancela"},
        {.Codigo = "19", .TimeOut = 5, .Nome = "AbreNaoFiscal"},
        {.Codigo = "089", .Parametros = {{"linhas", "digito"}}, .Nome = "PulaLinhas"},
        {.Codigo = "36", .Parametros = {{"entrando", "simNao"}}, .TimeOut = 3, .Nome = "HorarioVerao"},
        {.Codigo = "5701", .Parametros = {{"arredondar", "flag"}}, .TimeOut = 3, .Nome = "Arredondamento"},
        // The time-out grows with the days read.
        {.Codigo = "16", .Parametros = {{"inicio", "data"}, {"fim", "data"}}, .Nome = "MemoriaFiscalPorData", .Imprime = true},
        {.Codigo = "15",
         .Parametros = {{"inicio", "numero4"}, {"fim", "numero4"}},
         .Nome = "MemoriaFiscalPorReducao",
         .Imprime = true},
    };
    const TOrviECFParametro brancos10{.Fixo = std::string(10, ' ')};
    // The coupon, the non-fiscal receipts and the tables: the amounts' commands.
    d->Comandos.insert(
        d->Comandos.end(),
        {
            {.Codigo = "17", .TimeOut = 10, .Nome = "AbreCupom"},
            {.Codigo = "17", .Parametros = {{"documento", "documento"}}, .TimeOut = 10, .Nome = "AbreCupomConsumidor"},
            // The description past its 23 columns follows the rate (as "extra").
            {.Codigo = "01",
             .Parametros = {{"codigo", "codigo"}, {"qtd", "quantidade"}, {"valorUnitario", "preco"},
                            {.Fixo = std::string(12, ' ') + "~"}, {"descricao", "descricao"}, {"aliquota", "texto"},
                            {"extra", "texto"}},
             .Nome = "VendeItem"},
            {.Codigo = "02", .Parametros = {brancos10, {"valor", "valor"}}, .Nome = "DescontoItem"},
            {.Codigo = "03", .Parametros = {brancos10, {"valor", "valor"}}, .TimeOut = 3, .Nome = "DescontoSubtotal"},
            {.Codigo = "11", .Parametros = {{.Fixo = "  0000"}, {"valor", "valor11"}}, .TimeOut = 3, .Nome = "AcrescimoSubtotal"},
            // The "{" goes also without an observation.
            {.Codigo = "10",
             .Parametros = {{"formaPagamento", "texto"}, {"valor", "valor"}, {.Fixo = "{"}, {"observacao", "texto80"}},
             .TimeOut = 5,
             .Nome = "Pagamento"},
            // The closing message: "0" and 40 columns a line.
            {.Codigo = "12", .Parametros = {{"linhas", "texto"}}, .TimeOut = 10, .Nome = "FechaComMensagem"},
            // What is left, paid in the first form: a coupon in its payment is cancelled so.
            {.Codigo = "1001", .Parametros = {{"valor", "valor"}}, .Nome = "PagaSubtotal"},
            {.Operacao = TOrviECFOperacao::CancelaItemVendido, .Codigo = "04", .Parametros = {{"item", "numero3"}}},
            {.Codigo = "07", .Parametros = {{"comprovante", "texto"}, {"valor", "valor"}}, .TimeOut = 3, .Nome = "ItemNaoFiscal"},
            {.Codigo = "1900", .Parametros = {{"coo", "numero4"}, {"formaPagamento", "texto"}}, .TimeOut = 10,
             .Nome = "AbreCupomVinculado"},
            {.Codigo = "33", .Parametros = {{"tipo", "flag"}, {"posicao", "numero2"}, {"aliquota", "taxa"}},
             .Nome = "ProgramaAliquota"},
            {.Codigo = "37", .Parametros = {{"descricao", "nome"}}, .Nome = "ProgramaFormaPagamento"},
            {.Codigo = "38N", .Parametros = {{"descricao", "nome"}}, .Nome = "ProgramaComprovante"},
            // The cheque: its fields one by one, then the print with the bank's layout.
            {.Codigo = "5901", .Parametros = {{"favorecido", "texto65"}}, .Nome = "ChequeFavorecido"},
            {.Codigo = "5902", .Parametros = {{"cidade", "texto30"}}, .Nome = "ChequeCidade"},
            {.Codigo = "5903", .Parametros = {{"data", "data"}}, .Nome = "ChequeData"},
            {.Codigo = "5904", .Parametros = {{"valor", "valor"}}, .Nome = "ChequeValor"},
            {.Codigo = "5905", .Parametros = {{"observacao", "texto60"}}, .Nome = "ChequeObservacao1"},
            {.Codigo = "5906", .Parametros = {{"observacao", "texto60"}}, .Nome = "ChequeObservacao2"},
            {.Codigo = "5907Real", .Nome = "ChequeMoeda"},
            {.Codigo = "5908Reais", .Nome = "ChequeMoedas"},
            {.Codigo = "5909", .Parametros = {{"banco", "numero3"}, {.Fixo = "S"}, {"modelo", "texto"}}, .TimeOut = 30,
             .Nome = "ImprimeCheque"},
        });
    d->Registradores.Lista = Registradores();
    d->Leitores = Leitores();
    // The operations beyond the engine's 13 that are one command, or another operation; the
    // non-fiscal item's texts in the code page.
    using A = TOrviECFAcao;
    d->Acoes = {
        {.Acao = A::AbreGaveta, .Comandos = {"AbreGaveta"}},
        {.Acao = A::AbreNaoFiscal, .Comandos = {"AbreNaoFiscal"}},
        {.Acao = A::RegistraItemNaoFiscal, .Comandos = {"ItemNaoFiscal"}, .PaginaDeCodigo = true},
        {.Acao = A::FechaNaoFiscal, .Comandos = {"Fecha"}},
        {.Acao = A::AbreRelatorioGerencial, .Comandos = {"AbreRelatorio"}},
        {.Acao = A::LinhaCupomVinculado, .Como = A::LinhaRelatorioGerencial},
        {.Acao = A::MudaHorarioVeraoPara, .Comandos = {"HorarioVerao"}},
        // The printed readings: 20 s and a second more per day or reduction of the range.
        {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaFiscalPorData"}, .TimeOut = 20,
         .TimeOutPorIntervalo = true},
        {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"MemoriaFiscalPorReducao"}, .TimeOut = 20,
         .TimeOutPorIntervalo = true},
    };
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

std::string MensagemErroQuattro(int codigo) {
  const TOrviECFStatus& st = ProtocoloQuattro()->Status;
  const TOrviECFCodigoErro* e = st.Erro(codigo);
  if (!e) return "";
  return e->Mensagem.empty() ? TextoErroDesconhecido(st.ErroDesconhecido, codigo, "Quattro") : e->Mensagem;
}

}  // namespace devices::ecf
