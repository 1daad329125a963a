// Yanco printers as their manual gives them: STX, a 4-digit sequence, the command text,
// ETX and the 16-bit sum (high byte first); the printer acknowledges with 14h alone and then
// answers STX, the sequence, two characters, the data, ETX and the sum. A two-character data
// is the result code.
#include <platform/device/params.h>

#include "yanco.h"

namespace devices::ecf {

namespace {

using T = TOrviECFTipoParametro;
using C = TOrviECFClasseErro;
using I = TOrviECFInformacao;
using Cv = TOrviECFConversao;

// The fields of the status "25" (1-based in the manual: 3, 7, 9, 11 and 45-50).
std::vector<TOrviECFCampo> CamposStatus() {
  // Inicio counts from 0 inside the data, one less than the manual's position: "dia" is position 3
  // there and Inicio 2 here, and the movement date in positions 45-50 starts at 44 with six
  // characters. The names are looked up as text by the readers, the actions and the driver's own
  // status queries, so renaming one here breaks them at run time, not at compile time.
  // EstadosPorLetras reads "dia" and "cupom" again by position, so a field that moves must move in
  // both places.
  return {{.Nome = "dia", .Inicio = 2, .Tamanho = 1, .Opcional = true},  // "2" free, "3" X due, "4" blocked
          {.Nome = "gaveta", .Inicio = 6, .Tamanho = 1, .Opcional = true},  // "0" open
          {.Nome = "papel", .Inicio = 8, .Tamanho = 1, .Opcional = true},   // "1" low
          {.Nome = "cupom", .Inicio = 10, .Tamanho = 1, .Opcional = true},  // "1", "2" selling, "4" paying
          {.Nome = "movimento", .Inicio = 44, .Tamanho = 6, .Opcional = true}};  // ddmmyy
}

}  // namespace

// The one description shared by every Yanco driver object and by MensagemErroYanco. It holds only
// what is the same for all printers of the model; what changes during a sale (phases, item number,
// amount paid) lives in TOrviECFYanco, which is why the object can be shared and is handed out as
// const.
std::shared_ptr<const TOrviECFProtocolo> ProtocoloYanco() {
  // The lambda runs once, on the first call; the language makes the initialisation of a local
  // static thread-safe, and if building throws, the next call tries again. Later calls only copy
  // the pointer.
  static const auto p = [] {
    auto d = std::make_shared<TOrviECFProtocolo>();
    d->Modelo = {.HandShake = platform::device::THandShake::hsRTS_CTS, .ModeloStr = "Yanco", .RFDID = "YA"};

    // The sequence sits between STX and the command, so the status command with sequence 12 starts
    // as STX, "0012", "25". Soma16Alto sends the high byte first: a sum of 301 (012Dh) travels as
    // 01h, 2Dh. ChecksumComInicio makes the STX count in that sum, which shifts it by 2; with the
    // flag changed, the sums of driver and printer would no longer agree.
    d->Quadro = {.Inicio = "\x02",
                 .Fim = "\x03",
                 .Checksum = TOrviECFChecksum::Soma16Alto,
                 .Sequencia = true,
                 .ACK = "\x14",
                 .NAK = "\x15",
                 .DigitosSequencia = 4,
                 .EsperaACK = 5,
                 .DicaRetentar = "\r\n\r\nSe o problema persistir, verifique os cabos, ou\r\nexperimente desligar a "
                                 "impressora durante 5 seg,\r\nliga-la novamente, e repetir a operação...",
                 .BloqueioEnvio = 2000,
                 .DescartaSomaErrada = true,
                 .PausaAposSucesso = true,
                 .ChecksumComInicio = true};

    // The keys are the format names that the command parameters below refer to. Decimais scales
    // the number, as no decimal point is sent: 1.5 in "milesimos7" becomes 1500 thousandths in a
    // field of seven, and 10% in "centesimos4" becomes 1000. The width therefore bounds the value:
    // "centesimos4" ends at 99.99 and "milesimos7" at 9999.999. "texto" has no width and goes at
    // its own length; it serves the rate and payment indices, which the tables and
    // AchaICMSAliquota produce with two digits.
    d->Formatos = {
        {"n3", {.Largura = 3}},
        {"n4", {.Largura = 4}},
        {"milesimos7", {.Largura = 7, .Decimais = 3}},
        {"milesimos9", {.Largura = 9, .Decimais = 3}},
        {"milesimos12", {.Largura = 12, .Decimais = 3}},
        {"milesimos13", {.Largura = 13, .Decimais = 3}},
        {"centesimos4", {.Largura = 4, .Decimais = 2}},
        {"texto", {.Tipo = T::Texto}},
        {"t1", {.Tipo = T::Texto, .Largura = 1}},
        {"t13", {.Tipo = T::Texto, .Largura = 13}},
        {"t26", {.Tipo = T::Texto, .Largura = 26}},
        {"t46", {.Tipo = T::Texto, .Largura = 46}},
        {"t168", {.Tipo = T::Texto, .Largura = 168}},
        {"data", {.Tipo = T::Data, .Mascara = "ddmmyy"}},
    };

    // A command is its Codigo followed by its parameters in the order listed, Fixo being literal
    // text, so order and widths are the layout on the wire. Nome is the key used by Envia, the
    // readers and the actions; rows with an Operacao have none. A code may serve several names:
    // both "18" rows send twelve digits of amount, four of percentage and the kind, with zeros in
    // the half not used. Likewise "28" is two dates, two reduction numbers and a final 0 or 1, the
    // by-reduction row carrying the twelve zeros of the dates in its code.
    d->Comandos = {
        {.Codigo = "1FORVI", .Nome = "Eco"},  // answers "ORVI"
        {.Codigo = "25", .Campos = CamposStatus(), .Nome = "Status"},
        {.Codigo = "34", .Parametros = {{"registro", "n3"}}, .Nome = "Registro"},  // the data is the register
        {.Codigo = "2D0",
         .Campos = {{.Nome = "serie", .Inicio = 7, .Tamanho = 10, .Opcional = true, .Bruto = true},
                    {.Nome = "versao", .Inicio = 17, .Tamanho = 2, .Opcional = true, .Bruto = true}},
         .Nome = "Identificacao"},
        {.Codigo = "2E",
         .Campos = {{.Nome = "aliquota", .Inicio = 1, .Tamanho = 4, .Opcional = true, .Passo = 5},  // 13, hundredths
                    {.Nome = "forma", .Inicio = 97, .Tamanho = 15, .Opcional = true, .Passo = 15},   // 30
                    {.Nome = "CRO", .Inicio = 749, .Tamanho = 4, .Opcional = true, .Bruto = true},
                    {.Nome = "CRZ", .Inicio = 754, .Tamanho = 4, .Opcional = true, .Bruto = true}},
         .Nome = "Tabelas"},
        {.Codigo = "11", .Parametros = {{"nome", "t13"}}, .Nome = "Operador"},
        {.Operacao = TOrviECFOperacao::AbreCupom, .Codigo = "130", .TimeOut = 40},
        {.Codigo = "14",
         .Parametros = {{"codigo", "t13"},
                        {"item", "n3"},
                        {.Fixo = " "},
                        {"descricao", "t26"},
                        {"valorUnitario", "milesimos9"},
                        {"qtd", "milesimos7"},
                        {"total", "milesimos12"},
                        {"aliquota", "texto"},
                        {.Fixo = "0"}},
         .TimeOut = 12,
         .Nome = "VendeItem"},
        // The last digit: 1 a discount, 3 a surcharge.
        {.Codigo = "18",
         .Parametros = {{.Fixo = "000000000000"}, {"percentual", "centesimos4"}, {"tipo", "t1"}},
         .Nome = "DescontoItemPercentual"},
        // The last digit: 0 a discount, 2 a surcharge.
        {.Codigo = "18", .Parametros = {{"valor", "milesimos12"}, {.Fixo = "0000"}, {"tipo", "t1"}}, .Nome = "DescontoItemValor"},
        {.Codigo = "1B", .Parametros = {{"valor", "milesimos13"}, {.Fixo = "0000"}, {"tipo", "t1"}}, .Nome = "DescontoSubtotal"},
        {.Operacao = TOrviECFOperacao::EfetuaPagamento,
         .Codigo = "15",
         .Parametros = {{"formaPagamento", "texto"}, {"valor", "milesimos13"}},
         .TimeOut = 10},
        {.Codigo = "1600", .Parametros = {{"observacao", "t168"}}, .TimeOut = 40, .Nome = "FechaCupom"},
        {.Codigo = "1D", .TimeOut = 40, .Nome = "CancelaCupom"},
        {.Codigo = "1E", .TimeOut = 40, .Nome = "CancelaCupomEmPagamento"},  // the coupon's state "1"
        {.Operacao = TOrviECFOperacao::CancelaItemVendido, .Codigo = "35", .Parametros = {{"item", "n3"}, {.Fixo = std::string(20, ' ')}}},
        {.Codigo = "26", .Nome = "Gaveta"},
        // The readings and reports open the day with their "1" forms when an X reading is due.
        {.Codigo = "241", .Parametros = {{"operador", "t13"}}, .TimeOut = 40, .Nome = "LeituraX"},
        {.Codigo = "121", .TimeOut = 40, .Nome = "LeituraXAbreDia"},
        {.Codigo = "221", .Parametros = {{"operador", "t13"}}, .TimeOut = 40, .Nome = "ReducaoZ"},
        {.Codigo = "240", .Parametros = {{.Fixo = std::string(13, ' ')}}, .TimeOut = 40, .Nome = "AbreRelatorio"},
        {.Codigo = "120", .TimeOut = 40, .Nome = "AbreRelatorioAbreDia"},
        {.Codigo = "2A0", .Parametros = {{"linha", "t46"}}, .Nome = "LinhaRelatorio"},
        {.Codigo = "132", .TimeOut = 40, .Nome = "AbreVinculado"},
        {.Codigo = "2B0", .Parametros = {{"linha", "t46"}}, .Nome = "LinhaVinculado"},
        {.Codigo = "2C", .TimeOut = 40, .Nome = "FechaRelatorio"},
        {.Codigo = "080", .Nome = "SaiHorarioVerao"},
        {.Codigo = "081", .Nome = "EntraHorarioVerao"},
        {.Codigo = "28",
         .Parametros = {{"inicio", "data"}, {"fim", "data"}, {.Fixo = "00000000"}, {.Fixo = "0"}},
         .Nome = "MemoriaFiscalPorData"},
        {.Codigo = "28000000000000", .Parametros = {{"inicio", "n4"}, {"fim", "n4"}, {.Fixo = "1"}}, .Nome = "MemoriaFiscalPorReducao"},
        {.Codigo = "2F", .Nome = "MemoriaFiscalSerial"},
    };

    // The answer's two characters after the sequence carry nothing the driver reads.
    d->Status.Bytes = 2;
    // Only the length tells a result code from real data: data of exactly two characters is looked
    // up as a code, and anything longer is the answer's content.
    d->Status.CodigoNosDados = 2;
    // "EE" has its own row at the end of Status.Erros, so an invalid answer gets its message
    // through the same lookup as the printer's numeric codes. Change the two together.
    d->Status.CodigoRespostaInvalida = "EE";
    d->Status.PrefixoErro = "Erro retornado pela Impressora: %s\n\n";
    // For codes without a row below, such as 33, 58 to 61 and 66.
    d->Status.ErroDesconhecido = "Erro Código (%d)";
    // The state: a coupon paying ("cupom" 4) or selling (2), else the day's letter ("dia":
    // 3 the X reading due, 4 blocked, 2 free).
    using Es = TOrviECFEstadoDescrito;
    // Must name a row of Comandos; the positions in the table below are those of this command's
    // answer.
    d->ComandoEstado = "Status";
    // Posicao counts from 1, unlike Inicio in CamposStatus: 11 is "cupom" (Inicio 10) and 3 is
    // "dia" (Inicio 2). The coupon rows must stay ahead of the day rows, because a status with
    // "cupom" 2 and "dia" 2 fits both and has to mean a sale, not a free printer. A coupon digit
    // of "1" has no row, so the day's letter decides. TOrviECFYanco::GetEstado then puts the
    // driver's own payment phase over this result.
    d->EstadosPorLetras = {
        {{{.Posicao = 11, .Letras = "4"}}, Es::Pagamento}, {{{.Posicao = 11, .Letras = "2"}}, Es::Venda},
        {{{.Posicao = 3, .Letras = "3"}}, Es::RequerX},    {{{.Posicao = 3, .Letras = "4"}}, Es::Bloqueada},
        {{{.Posicao = 3, .Letras = "2"}}, Es::Livre},
    };
    // Texto is compared with the two characters of the answer. Only the end of paper has a class
    // of its own; all other rows share SemResposta, so code that handles errors by class can
    // single out "10" alone and must use the message or the code to tell the others apart.
    d->Status.Erros = {
        {.Classe = C::FimDePapel, .Mensagem = "Fim de Papel", .Texto = "10"},
        {.Classe = C::SemResposta, .Mensagem = "Função não permitida após totalização", .Texto = "31"},
        {.Classe = C::SemResposta, .Mensagem = "Função não permitida sem totalização", .Texto = "32"},
        {.Classe = C::SemResposta, .Mensagem = "Situação tributária inválida", .Texto = "34"},
        {.Classe = C::SemResposta, .Mensagem = "Campo numérico inválido", .Texto = "35"},
        {.Classe = C::SemResposta, .Mensagem = "Números não permitidos neste campo", .Texto = "36"},
        {.Classe = C::SemResposta, .Mensagem = "Mensagem inválida", .Texto = "37"},
        {.Classe = C::SemResposta, .Mensagem = "Tamanho Máximo do Valor Inválido", .Texto = "38"},
        {.Classe = C::SemResposta, .Mensagem = "Campo deve conter, no mínimo, um caractere", .Texto = "39"},
        {.Classe = C::SemResposta, .Mensagem = "Função inexistente", .Texto = "40"},
        {.Classe = C::SemResposta, .Mensagem = "Função não permitida sem inicio de operação Fiscal", .Texto = "41"},
        {.Classe = C::SemResposta, .Mensagem = "Função não permitida sem início de operação Não Fiscal", .Texto = "42"},
        {.Classe = C::SemResposta, .Mensagem = "Função não permitida durante operação Fiscal ou Não Fiscal", .Texto = "43"},
        {.Classe = C::SemResposta, .Mensagem = "Função não permitida sem início do Dia", .Texto = "44"},
        {.Classe = C::SemResposta,
         .Mensagem = "Função não permitida sem status de intervenção ou durante operação Fiscal ou Não-Fiscal",
         .Texto = "45"},
        {.Classe = C::SemResposta, .Mensagem = "Função não permitida com status de intervenção", .Texto = "46"},
        {.Classe = C::SemResposta, .Mensagem = "Função não permitida após o Início do Dia", .Texto = "47"},
        {.Classe = C::SemResposta, .Mensagem = "Não são permitidos mais comentários", .Texto = "48"},
        {.Classe = C::SemResposta, .Mensagem = "Não é permitido o Inicio do Dia após Redução Z", .Texto = "49"},
        {.Classe = C::SemResposta, .Mensagem = "Necessita Redução Z", .Texto = "50"},
        {.Classe = C::SemResposta, .Mensagem = "Hora / Data inválida", .Texto = "51"},
        {.Classe = C::SemResposta, .Mensagem = "Data menor que a da Memória Fiscal", .Texto = "52"},
        {.Classe = C::SemResposta, .Mensagem = "Última função não permite a execução deste comando", .Texto = "53"},
        {.Classe = C::SemResposta, .Mensagem = "Cupom aberto mas não finalizado", .Texto = "54"},
        {.Classe = C::SemResposta, .Mensagem = "Função não permitida sem abertura de Relatório X ou Z", .Texto = "55"},
        {.Classe = C::SemResposta, .Mensagem = "É permitido apenas quatro validações", .Texto = "56"},
        {.Classe = C::SemResposta, .Mensagem = "Tempo esgotado para este comando", .Texto = "57"},
        {.Classe = C::SemResposta, .Mensagem = "Memória Fiscal Esgotada", .Texto = "62"},
        {.Classe = C::SemResposta, .Mensagem = "Memória fiscal não disponível ou erro de leitura/gravação", .Texto = "63"},
        {.Classe = C::SemResposta, .Mensagem = "Equipamento necessita Intervenção Técnica", .Texto = "64"},
        {.Classe = C::SemResposta, .Mensagem = "Palavra de uso exclusivo do firmware fiscal", .Texto = "65"},
        {.Classe = C::SemResposta, .Mensagem = "Leitura da Memória Fiscal chegou ao fim", .Texto = "67"},
        {.Classe = C::SemResposta, .Mensagem = "Memória Fiscal não está esgotada", .Texto = "68"},
        {.Classe = C::SemResposta, .Mensagem = "Impressora de cheque não está pronta", .Texto = "69"},
        {.Classe = C::SemResposta, .Mensagem = "Impossível cancelar item", .Texto = "70"},
        {.Classe = C::SemResposta, .Mensagem = "Excedido limite de cupons não fiscais vinculados", .Texto = "71"},
        {.Classe = C::SemResposta, .Mensagem = "Retorno da Impressora inválido.", .Texto = "EE"},
    };
    // The readers. Register nnn ("34" + nnn) is its text, amounts in cents; the identification
    // and the counters of "2E" are read once per activation; register 8 brings three characters
    // before the cancelled amount.
    d->Comandos.push_back({.Codigo = "34",
                           .Parametros = {{.Fixo = "008"}},
                           .Campos = {{.Nome = "valor", .Inicio = 3, .Tamanho = 1000, .Opcional = true}},
                           .Nome = "RegistroCancelamentos"});
    // Builds the reader of one register. The number passes through the "n3" format, so 1 is sent
    // as "34" + "001". With Cv::Valor the two decimals turn the cents into an amount, "12345"
    // giving 123.45; with Cv::Texto the register's text is the result. Bruto and the two decimals
    // are the same for each register, and memoriza is for values that stay put while the printer
    // is active.
    auto registro = [](I leitor, int n, Cv conversao, bool memoriza = false) {
      return TOrviECFLeitor{.Informacao = leitor, .Comando = "Registro", .Valores = {{"registro", static_cast<double>(n)}},
                            .Conversao = conversao, .Decimais = 2, .Bruto = true, .Memoriza = memoriza};
    };
    // Comando and Campo must match names in Comandos. The Igual readers are true when the field
    // equals Valor: "gaveta" at "0" means open, "papel" at "1" means low. The cancellations use
    // their own command because the field starts at 3, past the leading characters, and its size
    // of 1000 simply takes the rest of the answer. Values that need two registers or a search
    // inside the text (date and time, CNPJ, IE, surcharges, discounts, summer time) have no row
    // here; the driver overrides their getters.
    d->Leitores = {
        registro(I::GrandeTotal, 1, Cv::Valor),
        registro(I::VendaBruta, 3, Cv::Valor),
        registro(I::TotalSubstituicaoTributaria, 67, Cv::Valor),
        registro(I::TotalIsencao, 68, Cv::Valor),
        registro(I::TotalNaoTributado, 69, Cv::Valor),
        registro(I::Subtotal, 72, Cv::Valor),
        registro(I::NumECF, 76, Cv::Texto, true),
        registro(I::NumCupom, 77, Cv::Texto),
        {.Informacao = I::TotalCancelamentos, .Comando = "RegistroCancelamentos", .Campo = "valor",
         .Conversao = Cv::Valor, .Decimais = 2},
        {.Informacao = I::NumSerie, .Comando = "Identificacao", .Campo = "serie", .Bruto = true},
        {.Informacao = I::NumVersao, .Comando = "Identificacao", .Campo = "versao", .Bruto = true, .Memoriza = true},
        {.Informacao = I::NumCRO, .Comando = "Tabelas", .Campo = "CRO", .Bruto = true, .Memoriza = true},
        {.Informacao = I::NumCRZ, .Comando = "Tabelas", .Campo = "CRZ", .Bruto = true, .Memoriza = true},
        {.Informacao = I::DataMovimento, .Comando = "Status", .Campo = "movimento", .Conversao = Cv::DataHora,
         .Mascara = "ddmmyy"},
        {.Informacao = I::GavetaAberta, .Comando = "Status", .Campo = "gaveta", .Conversao = Cv::Igual, .Valor = "0"},
        {.Informacao = I::PoucoPapel, .Comando = "Status", .Campo = "papel", .Conversao = Cv::Igual, .Valor = "1"},
        LeitorConstante(I::ChequePronto, false),
    };

    // The operations that are those commands, texts in the printer's code page. The drawer
    // wants 100 ms before the next command; a report opens the day when the status says an X
    // is due ("dia" 3); a coupon still selling ("cupom" 2) is closed by the coupon's closing; a
    // reading may take 10 s and a second more per day or reduction of its range; there is no
    // cheque printing to cancel.
    using A = TOrviECFAcao;
    // Where an action has two rows, the one with a condition comes first and the plain one is the
    // fallback: a report sends "120" when "dia" is "3" and "240" otherwise. With the plain row in
    // front, the condition would never be reached. Closing a report works the same way: "cupom" at
    // "2" sends the coupon's closing with an empty message, any other digit sends "2C".
    // PaginaDeCodigo marks the rows that carry free text, such as report lines and the operator's
    // name.
    d->Acoes = {
        {.Acao = A::AbreGaveta, .Comandos = {"Gaveta"}, .PausaApos = 100},
        {.Acao = A::AbreRelatorioGerencial, .Comandos = {"AbreRelatorioAbreDia"}, .SeComando = "Status",
         .SeCampo = "dia", .SeValor = "3"},
        {.Acao = A::AbreRelatorioGerencial, .Comandos = {"AbreRelatorio"}},
        {.Acao = A::LinhaRelatorioGerencial, .Comandos = {"LinhaRelatorio"}, .PaginaDeCodigo = true},
        {.Acao = A::LinhaCupomVinculado, .Comandos = {"LinhaVinculado"}, .PaginaDeCodigo = true},
        {.Acao = A::FechaRelatorio, .Comandos = {"FechaCupom"}, .Valores = {{"observacao", std::string()}},
         .SeComando = "Status", .SeCampo = "cupom", .SeValor = "2"},
        {.Acao = A::FechaRelatorio, .Comandos = {"FechaRelatorio"}},
        {.Acao = A::CancelaImpressaoCheque, .Nada = true},
        {.Acao = A::LeituraMemoriaFiscalPorData, .Comandos = {"MemoriaFiscalPorData"}, .TimeOut = 10,
         .TimeOutPorIntervalo = true},
        {.Acao = A::LeituraMemoriaFiscalPorReducao, .Comandos = {"MemoriaFiscalPorReducao"}, .TimeOut = 10,
         .TimeOutPorIntervalo = true},
        {.Acao = A::IdentificaOperador, .Comandos = {"Operador"}, .PaginaDeCodigo = true},
        // The X opens the day as the report does; the X and the Z take the operator's name, not the moment.
        {.Acao = A::LeituraX, .Comandos = {"LeituraXAbreDia"}, .SeComando = "Status", .SeCampo = "dia", .SeValor = "3"},
        {.Acao = A::LeituraX, .Comandos = {"LeituraX"}, .PaginaDeCodigo = true},
        {.Acao = A::ReducaoZ, .Comandos = {"ReducaoZ"}, .PaginaDeCodigo = true},
    };
    // The pointer becomes one to const without copying the object; from here on nothing can alter
    // the description through it.
    return std::shared_ptr<const TOrviECFProtocolo>(d);
  }();
  return p;
}

std::string MensagemErroYanco(const std::string& codigo) {
  // The reference outlives the temporary pointer, since the static inside ProtocoloYanco keeps the
  // object alive.
  const TOrviECFStatus& st = ProtocoloYanco()->Status;
  // Success has no row in Erros, so it must be tested before the lookup; otherwise it would come
  // out as an unknown error.
  if (codigo == st.CodigoSucesso) return "";
  if (const TOrviECFCodigoErro* e = st.Erro(codigo)) return e->Mensagem;
  // The code itself goes into the text, so an unlisted one can still be told from the message.
  return TextoErroDesconhecido(st.ErroDesconhecido, codigo, "Yanco");
}

}  // namespace devices::ecf
