// Quattro printers as their manual gives them: the model row, the frame ESC "." + text + "}"
// and the error codes of an answer ".-" + text + a three-digit code.
#include <platform/device/params.h>

#include "quattro.h"

namespace devices::ecf {

namespace {

using C = TOrviECFClasseErro;

// The codes the manual lists without a text of their own: they read "Erro nn retornado pela
// impressora." (ErroDesconhecido); a code outside the manual shows the answer's own text.
constexpr std::pair<int, int> kDocumentados[] = {{2, 20},  {23, 23}, {25, 29}, {31, 40}, {42, 45},
                                                 {49, 73}, {75, 81}, {83, 98}};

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
