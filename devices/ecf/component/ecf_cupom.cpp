// The fiscal coupon through the component's operation frame.
#include <cmath>
#include <cstdio>

#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/component/ecf_detail.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;
using detail::Bool;
using detail::Guardado;
using detail::QuebrasDeLinha;
using detail::RoundTo2;

namespace {

double RoundToN(double v, int n) {
  return n >= 0 && n <= 4 ? sys::Currency::FromDouble(v).RoundHalfEven(n).ToDouble() : sys::RoundABNT(v, n);
}

void ChecaDescontoAcrescimo(const std::string& descontoAcrescimo, const std::string& tipo) {
  if (descontoAcrescimo[0] != 'A' && descontoAcrescimo[0] != 'D')
    throw EOrviECFCMDInvalido("DescontoAcrescimo deve ser \"A\"-Acrescimo, ou \"D\"-Desconto");
  if (tipo[0] != '%' && tipo[0] != '$')
    throw EOrviECFCMDInvalido("TipoDescontoAcrescimo deve ser \"%\"-Porcentagem, ou \"$\"-Valor");
}

}  // namespace

bool TOrviECF::Arredonda() { return ecf_->GetArredonda() || (ecf_->MFD() && ecf_->ArredondaItemMFD); }

void TOrviECF::IdentificaConsumidor(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) {
  ecf_->Consumidor().AtribuiConsumidor(cpfCnpj, ecf_->CodificarPaginaDeCodigoECF(nome),
                                       ecf_->CodificarPaginaDeCodigoECF(endereco));
}

void TOrviECF::AbreCupom(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco,
                         bool modoPreVenda) {
  SetComandoLOG("AbreCupom( " + cpfCnpj + ", " + nome + ", " + endereco + " )");
  VerificacoesDeAbertura();
  if (OnAntesAbreCupom) OnAntesAbreCupom(cpfCnpj, nome, endereco);
  if (!util::Trim(cpfCnpj).empty()) IdentificaConsumidor(cpfCnpj, nome, endereco);
  if (identificarOperador_ && !ecf_->Operador.empty()) {
    try {
      IdentificaOperador(ecf_->Operador);
    } catch (...) {
    }
  }
  ecf_->ModoPreVenda = modoPreVenda;
  Guardado([&] { ecf_->AbreCupom(); }, OnErrorAbreCupom);
  if (RFDAtivo()) rfd_->AbreCupom();
  if (OnDepoisAbreCupom) OnDepoisAbreCupom(cpfCnpj, nome, endereco);
}

void TOrviECF::TestaPodeAbrirCupom() {
  SetComandoLOG("TestaPodeAbrirCupom");
  ecf_->TestaPodeAbrirCupom();
}

void TOrviECF::LegendaInmetroProximoItem() {
  SetComandoLOG("LegendaInmetroProximoItem");
  ecf_->LegendaInmetroProximoItem();
}

void TOrviECF::VendeItem(std::string codigo, std::string descricao, std::string aliquotaICMS, double qtd,
                         double valorUnitario, double valorDescontoAcrescimo, std::string unidade,
                         std::string tipoDescontoAcrescimo, std::string descontoAcrescimo, int codDepartamento) {
  // Normalisation, log, checks: a refused item leaves the printer untouched.
  aliquotaICMS = util::UpperCase(util::Trim(aliquotaICMS));
  descontoAcrescimo = util::UpperCase(util::Trim(descontoAcrescimo));
  if (descontoAcrescimo.empty()) descontoAcrescimo = "D";
  if (tipoDescontoAcrescimo.empty()) tipoDescontoAcrescimo = "%";
  if (util::Trim(unidade).empty()) unidade = "UN";
  qtd = RoundToN(qtd, ecf_->DecimaisQtd());
  valorUnitario = RoundToN(valorUnitario, ecf_->DecimaisPreco());
  SetComandoLOG("VendeItem( " + codigo + " , " + descricao + " , " + aliquotaICMS + " , " + Num(qtd) + " , " +
                Num(valorUnitario) + " , " + Num(valorDescontoAcrescimo) + " , " + unidade + " , " +
                tipoDescontoAcrescimo + " , " + descontoAcrescimo + " , " + std::to_string(codDepartamento) + " )");
  RecarregaAAC();
  if (qtd <= 0) throw EOrviECFCMDInvalido("Quantidade deve ser superior a 0.");
  if (valorUnitario <= 0) throw EOrviECFCMDInvalido("Valor Unitario deve ser superior a 0.");
  if (valorDescontoAcrescimo < 0) throw EOrviECFCMDInvalido("ValorDescontoAcrescimo deve ser positivo");
  if (aliquotaICMS.empty()) throw EOrviECFCMDInvalido("Aliquota de ICMS não pode ser vazia.");
  ChecaDescontoAcrescimo(descontoAcrescimo, tipoDescontoAcrescimo);
  std::string aliquotaECF = aliquotaICMS;
  ecf_->AchaICMSAliquota(aliquotaECF);
  if (ecf_->ArredondaPorQtd && !Arredonda()) ArredondarPorQtd(qtd, valorUnitario, -2);
  if (OnAntesVendeItem)
    OnAntesVendeItem(codigo, descricao, aliquotaECF, qtd, valorUnitario, valorDescontoAcrescimo, unidade,
                     tipoDescontoAcrescimo, descontoAcrescimo);

  Guardado(
      [&] {
        ecf_->VendeItem(codigo, ecf_->CodificarPaginaDeCodigoECF(descricao), aliquotaECF, qtd, valorUnitario,
                        valorDescontoAcrescimo, unidade, tipoDescontoAcrescimo, descontoAcrescimo, codDepartamento);
      },
      OnErrorVendeItem);

  DoAtualizarValorGT();
  if (OnDepoisVendeItem)
    OnDepoisVendeItem(codigo, descricao, aliquotaICMS, qtd, valorUnitario, valorDescontoAcrescimo, unidade,
                      tipoDescontoAcrescimo, descontoAcrescimo);
  if (RFDAtivo()) {
    double desconto = 0;
    if (valorDescontoAcrescimo > 0) {
      desconto = tipoDescontoAcrescimo[0] == '%'
                     ? RoundTo2(sys::RoundABNT(valorUnitario * qtd, 2) * valorDescontoAcrescimo / 100)
                     : valorDescontoAcrescimo;
      if (descontoAcrescimo[0] == 'D') desconto = -desconto;
    }
    rfd_->VendeItem(codigo, descricao, qtd, valorUnitario, unidade, desconto, AliquotaRFD(aliquotaICMS));
  }
}

// The RFD's rate text: "F1", "I1", "N1", or sequence + type + rate x 100 ("01T1800").
std::string TOrviECF::AliquotaRFD(const std::string& aliquotaICMS) {
  char c = aliquotaICMS.empty() ? '\0' : aliquotaICMS[0];
  if (c == 'F' || c == 'I' || c == 'N') return std::string(1, c) + "1";
  std::string texto = aliquotaICMS;
  TOrviECFAliquota* a = nullptr;
  try {
    a = ecf_->AchaICMSAliquota(texto);
  } catch (const EOrviECFErro&) {
  }
  if (!a) return "";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%c%04lld", a->Sequencia, a->Tipo(), std::llround(a->Aliquota * 100));
  return buf;
}

void TOrviECF::DescontoAcrescimoItemAnterior(double valor, std::string descontoAcrescimo,
                                             std::string tipoDescontoAcrescimo, int numItem) {
  descontoAcrescimo = util::UpperCase(descontoAcrescimo);
  if (descontoAcrescimo.empty()) descontoAcrescimo = "D";
  if (tipoDescontoAcrescimo.empty()) tipoDescontoAcrescimo = "%";
  SetComandoLOG("DescontoAcrescimoItemAnterior( " + Num(valor) + " , " + descontoAcrescimo + " , " +
                tipoDescontoAcrescimo + " , " + std::to_string(numItem) + " )");
  RecarregaAAC();
  if (valor <= 0) throw EOrviECFCMDInvalido("ValorDescontoAcrescimo deve ser positivo");
  ChecaDescontoAcrescimo(descontoAcrescimo, tipoDescontoAcrescimo);
  ecf_->DescontoAcrescimoItemAnterior(valor, descontoAcrescimo, tipoDescontoAcrescimo, numItem);
  if (descontoAcrescimo[0] != 'D') DoAtualizarValorGT();
}

void TOrviECF::CancelaItemVendido(int numItem) {
  SetComandoLOG("CancelaItemVendido( " + std::to_string(numItem) + " )");
  RecarregaAAC();
  if (OnAntesCancelaItemVendido) OnAntesCancelaItemVendido(numItem);
  Guardado([&] { ecf_->CancelaItemVendido(numItem); }, OnErrorCancelaItemVendido);
  if (RFDAtivo()) rfd_->CancelaItemVendido(numItem);
  if (OnDepoisCancelaItemVendido) OnDepoisCancelaItemVendido(numItem);
}

void TOrviECF::CancelaItemVendidoParcial(int numItem, double quantidade) {
  SetComandoLOG("CancelaItemVendidoParcial");
  RecarregaAAC();
  ecf_->CancelaItemVendidoParcial(numItem, quantidade);
}

void TOrviECF::CancelaDescontoAcrescimoItem(int numItem, const std::string& tipo) {
  SetComandoLOG("CancelaDescontoAcrescimoItem");
  RecarregaAAC();
  ecf_->CancelaDescontoAcrescimoItem(numItem, tipo);
}

void TOrviECF::CancelaDescontoAcrescimoSubTotal(char tipo) {
  SetComandoLOG("CancelaDescontoAcrescimoSubTotal");
  RecarregaAAC();
  ecf_->CancelaDescontoAcrescimoSubTotal(tipo);
}

void TOrviECF::SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) {
  double d = RoundTo2(descontoAcrescimo);
  mensagemRodape_ = QuebrasDeLinha(mensagemRodape);
  SetComandoLOG("SubtotalizaCupom( " + Num(d) + " , " + mensagemRodape_ + " )");
  RecarregaAAC();
  ecf_->ModoPreVenda = false;
  if (OnAntesSubtotalizaCupom) OnAntesSubtotalizaCupom(d, mensagemRodape);
  Guardado([&] { ecf_->SubtotalizaCupom(d, mensagemRodape_); }, OnErrorSubtotalizaCupom);
  if (d > 0) DoAtualizarValorGT();
  if (RFDAtivo()) rfd_->SubTotalizaCupom(d);
  if (OnDepoisSubtotalizaCupom) OnDepoisSubtotalizaCupom(d, mensagemRodape_);
}

void TOrviECF::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                               bool imprimeVinculado, int codMeioPagamento) {
  std::string cod = util::Trim(codFormaPagto), obs = util::TrimRight(observacao);
  std::erase(obs, '\r');
  std::erase(obs, '\n');
  double v = RoundTo2(valor);
  SetComandoLOG("EfetuaPagamento( " + cod + " , " + Num(v) + " , " + obs + ", " + Bool(imprimeVinculado) + ", " +
                std::to_string(codMeioPagamento) + " )");
  RecarregaAAC();
  TOrviECFFormaPagamento* fpg = ecf_->AchaFPGIndice(cod);
  if (!fpg) throw EOrviECFErro("Forma de Pagamento: " + cod + " inválida");
  if (imprimeVinculado && !fpg->PermiteVinculado)
    throw EOrviECFErro("Forma de Pagamento: " + cod + " \nnão permite Cupom Vinculado");
  std::string descricao = fpg->Descricao;
  if (OnAntesEfetuaPagamento) OnAntesEfetuaPagamento(cod, v, obs, imprimeVinculado);
  Guardado([&] { ecf_->EfetuaPagamento(cod, v, obs, imprimeVinculado, codMeioPagamento); }, OnErrorEfetuaPagamento);
  if (RFDAtivo()) rfd_->EfetuaPagamento(descricao, v);
  if (OnDepoisEfetuaPagamento) OnDepoisEfetuaPagamento(cod, v, obs, imprimeVinculado);
}

void TOrviECF::EstornaPagamento(const std::string& estornar, const std::string& efetivar, double valor,
                                const std::string& observacao) {
  std::string cod = util::Trim(estornar), obs = util::TrimRight(observacao);
  std::erase(obs, '\r');
  std::erase(obs, '\n');
  double v = RoundTo2(valor);
  SetComandoLOG("EstornaPagamento( " + cod + ", " + efetivar + ", " + Num(v) + " , " + obs + " )");
  RecarregaAAC();
  ecf_->EstornaPagamento(cod, efetivar, v, obs);
}

void TOrviECF::FechaCupom(const std::string& observacao, int indiceBMP) {
  std::string obs = observacao.empty() ? mensagemRodape_ : observacao;
  TOrviECFConsumidor& c = ecf_->Consumidor();
  if (!c.Enviado() && !ecf_->IdentificaConsumidorRodape()) {
    if (!c.Documento().empty()) obs += "|CPF/CNPJ consumidor: " + c.Documento();
    if (!c.Nome().empty()) obs += "|Nome: " + c.Nome();
    if (!c.Endereco().empty()) obs += "|Endereco: " + c.Endereco();
  }
  if (!util::Trim(obs).empty()) {
    for (std::size_t p; (p = obs.find("\r\n")) != std::string::npos;) obs.replace(p, 2, "\n");
    for (char& ch : obs)
      if (ch == '\r') ch = '\n';
  }
  for (char& ch : obs)
    if (ch == '|') ch = '\n';
  if (ecf_->NumMaxLinhasRodape() > 0) obs = AjustaLinhas(obs, ecf_->Colunas(), ecf_->NumMaxLinhasRodape());
  SetComandoLOG("FechaCupom( " + obs + " )");
  RecarregaAAC();
  if (OnAntesFechaCupom) OnAntesFechaCupom(obs, indiceBMP);
  Guardado([&] { ecf_->FechaCupom(obs, indiceBMP); }, OnErrorFechaCupom);
  if (RFDAtivo()) rfd_->FechaCupom();
  if (OnDepoisFechaCupom) OnDepoisFechaCupom(ecf_->DecodificarPaginaDeCodigoECF(obs), indiceBMP);
  mensagemRodape_.clear();
  c.Zera();
  ecf_->InfoRodapeCupom().Clear();
}

void TOrviECF::CancelaCupom(int numCOOCancelar) {
  SetComandoLOG("CancelaCupom");
  RecarregaAAC();
  if (RFDAtivo()) rfd_->VerificaParametros();
  int coo = 0;
  if (RFDAtivo()) coo = sys::StrToIntDef(util::Trim(ecf_->GetNumCupom()), 0);
  if (OnAntesCancelaCupom) OnAntesCancelaCupom();
  Guardado([&] { ecf_->CancelaCupom(numCOOCancelar); }, OnErrorCancelaCupom);
  DoAtualizarValorGT();
  if (RFDAtivo()) rfd_->CancelaCupom(coo);
  mensagemRodape_.clear();
  ecf_->Consumidor().Zera();
  ecf_->InfoRodapeCupom().Clear();
  if (OnDepoisCancelaCupom) OnDepoisCancelaCupom();
}

}  // namespace devices::ecf
