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
  if (bobina_.EmUso()) {
    bobina_.Operacao = "abrecupom";
    bobina_.IniciaDocumento();
    if (!util::Trim(cpfCnpj).empty()) {
      bobina_.AdicionaLinha("CPF/CNPJ Consumidor: " + util::LeftStr(cpfCnpj, static_cast<std::size_t>(bobina_.Colunas)));
      bobina_.AdicionaLinha("<hr>");
    }
    bobina_.AdicionaTitulo(modelo_ == TOrviECFModelo::ecfNaoFiscal ? "CUPOM NAO FISCAL" : "CUPOM FISCAL");
    bobina_.AdicionaLinha(bobina_.CabItens);
  }
  if (RFDAtivo()) rfd_->AbreCupom();
  if (OnDepoisAbreCupom) OnDepoisAbreCupom(cpfCnpj, nome, endereco);
}

void TOrviECF::AbreBilhetePassagem(const std::string& origem, const std::string& destino, const std::string& linha,
                                   const std::string& agencia, TDateTime dataHora, const std::string& poltrona,
                                   const std::string& plataforma, TOrviECFTipoBilhete tipo,
                                   const std::string& ufDestino, const std::string& passageiroRG,
                                   const std::string& passageiroNome, const std::string& passageiroEnd) {
  SetComandoLOG("AbreBilhetePassagem( " + origem + ", " + destino + ", " + linha + ", " + agencia + ", " +
                sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", dataHora) + ", " + poltrona + ", " + plataforma + ", " +
                std::to_string(static_cast<int>(tipo)) + ", " + ufDestino + ", " + passageiroRG + ", " +
                passageiroNome + ", " + passageiroEnd + " )");
  numSerieCache_.clear();
  DoVerificaValorGT();
  if (OnAntesAbreBilhetePassagem)
    OnAntesAbreBilhetePassagem(origem, destino, linha, agencia, dataHora, poltrona, plataforma, tipo, ufDestino,
                               passageiroRG, passageiroNome, passageiroEnd);
  Guardado(
      [&] {
        ecf_->AbreBilhetePassagem(origem, destino, linha, agencia, dataHora, poltrona, plataforma, tipo, ufDestino,
                                  passageiroRG, passageiroNome, passageiroEnd);
      },
      OnErrorAbreCupom);
  if (bobina_.EmUso()) {
    bobina_.Operacao = "abrebilhetepassagem";
    bobina_.IniciaDocumento();
    bobina_.AdicionaTitulo(modelo_ == TOrviECFModelo::ecfNaoFiscal ? "CUPOM NAO FISCAL" : "CUPOM FISCAL");
    bobina_.AdicionaLinha(bobina_.CabItens);
  }
  if (RFDAtivo()) rfd_->AbreCupom();
  if (OnDepoisAbreCupom) OnDepoisAbreCupom(passageiroRG, passageiroNome, passageiroEnd);
}

void TOrviECF::TestaPodeAbrirCupom() {
  SetComandoLOG("TestaPodeAbrirCupom");
  ecf_->TestaPodeAbrirCupom();
}

void TOrviECF::LegendaInmetroProximoItem() {
  SetComandoLOG("LegendaInmetroProximoItem");
  ecf_->LegendaInmetroProximoItem();
}

// Normalisation, log text, checks and the rate lookup of a sale: a refused item leaves
// the printer untouched. Returns the rate text for the printer.
std::string TOrviECF::PreparaVendeItem(TOrviECFItemEx& i) {
  i.AliquotaICMS = util::UpperCase(util::Trim(i.AliquotaICMS));
  i.DescontoAcrescimo = util::UpperCase(util::Trim(i.DescontoAcrescimo));
  if (i.DescontoAcrescimo.empty()) i.DescontoAcrescimo = "D";
  if (i.TipoDescontoAcrescimo.empty()) i.TipoDescontoAcrescimo = "%";
  if (util::Trim(i.Unidade).empty()) i.Unidade = "UN";
  i.Qtd = RoundToN(i.Qtd, ecf_->DecimaisQtd());
  i.ValorUnitario = RoundToN(i.ValorUnitario, ecf_->DecimaisPreco());
  SetComandoLOG("VendeItem( " + i.Codigo + " , " + i.Descricao + " , " + i.AliquotaICMS + " , " + Num(i.Qtd) + " , " +
                Num(i.ValorUnitario) + " , " + Num(i.ValorDescontoAcrescimo) + " , " + i.Unidade + " , " +
                i.TipoDescontoAcrescimo + " , " + i.DescontoAcrescimo + " , " + std::to_string(i.CodDepartamento) +
                " )");
  RecarregaAAC();
  if (i.Qtd <= 0) throw EOrviECFCMDInvalido("Quantidade deve ser superior a 0.");
  if (i.ValorUnitario <= 0) throw EOrviECFCMDInvalido("Valor Unitario deve ser superior a 0.");
  if (i.ValorDescontoAcrescimo < 0) throw EOrviECFCMDInvalido("ValorDescontoAcrescimo deve ser positivo");
  if (i.AliquotaICMS.empty()) throw EOrviECFCMDInvalido("Aliquota de ICMS não pode ser vazia.");
  ChecaDescontoAcrescimo(i.DescontoAcrescimo, i.TipoDescontoAcrescimo);
  std::string aliquotaECF = i.AliquotaICMS;
  ecf_->AchaICMSAliquota(aliquotaECF);
  if (ecf_->ArredondaPorQtd && !Arredonda()) ArredondarPorQtd(i.Qtd, i.ValorUnitario, -2);
  if (OnAntesVendeItem)
    OnAntesVendeItem(i.Codigo, i.Descricao, aliquotaECF, i.Qtd, i.ValorUnitario, i.ValorDescontoAcrescimo, i.Unidade,
                     i.TipoDescontoAcrescimo, i.DescontoAcrescimo);
  return aliquotaECF;
}

// After the printer: grand total, mirror, after event and the RFD item.
void TOrviECF::ConcluiVendeItem(const TOrviECFItemEx& i) {
  DoAtualizarValorGT();
  if (bobina_.EmUso())
    BobinaItem(i.Codigo, i.Descricao, i.AliquotaICMS, i.Qtd, i.ValorUnitario, i.ValorDescontoAcrescimo, i.Unidade,
               i.TipoDescontoAcrescimo, i.DescontoAcrescimo);
  if (OnDepoisVendeItem)
    OnDepoisVendeItem(i.Codigo, i.Descricao, i.AliquotaICMS, i.Qtd, i.ValorUnitario, i.ValorDescontoAcrescimo,
                      i.Unidade, i.TipoDescontoAcrescimo, i.DescontoAcrescimo);
  if (RFDAtivo()) {
    double desconto = 0;
    if (i.ValorDescontoAcrescimo > 0) {
      desconto = i.TipoDescontoAcrescimo[0] == '%'
                     ? RoundTo2(sys::RoundABNT(i.ValorUnitario * i.Qtd, 2) * i.ValorDescontoAcrescimo / 100)
                     : i.ValorDescontoAcrescimo;
      if (i.DescontoAcrescimo[0] == 'D') desconto = -desconto;
    }
    rfd_->VendeItem(i.Codigo, i.Descricao, i.Qtd, i.ValorUnitario, i.Unidade, desconto, AliquotaRFD(i.AliquotaICMS));
  }
}

void TOrviECF::VendeItem(std::string codigo, std::string descricao, std::string aliquotaICMS, double qtd,
                         double valorUnitario, double valorDescontoAcrescimo, std::string unidade,
                         std::string tipoDescontoAcrescimo, std::string descontoAcrescimo, int codDepartamento) {
  TOrviECFItemEx i;
  i.Codigo = std::move(codigo);
  i.Descricao = std::move(descricao);
  i.AliquotaICMS = std::move(aliquotaICMS);
  i.Qtd = qtd;
  i.ValorUnitario = valorUnitario;
  i.ValorDescontoAcrescimo = valorDescontoAcrescimo;
  i.Unidade = std::move(unidade);
  i.TipoDescontoAcrescimo = std::move(tipoDescontoAcrescimo);
  i.DescontoAcrescimo = std::move(descontoAcrescimo);
  i.CodDepartamento = codDepartamento;
  std::string aliquotaECF = PreparaVendeItem(i);
  Guardado(
      [&] {
        ecf_->VendeItem(i.Codigo, ecf_->CodificarPaginaDeCodigoECF(i.Descricao), aliquotaECF, i.Qtd, i.ValorUnitario,
                        i.ValorDescontoAcrescimo, i.Unidade, i.TipoDescontoAcrescimo, i.DescontoAcrescimo,
                        i.CodDepartamento);
      },
      OnErrorVendeItem);
  ConcluiVendeItem(i);
}

void TOrviECF::VendeItemEx(TOrviECFItemEx item) {
  std::string aliquotaECF = PreparaVendeItem(item);
  if (item.CasasDecimaisQtde == 0) item.CasasDecimaisQtde = ecf_->DecimaisQtd();
  if (item.CasasDecimaisValor == 0) item.CasasDecimaisValor = ecf_->DecimaisPreco();
  if (item.ArredondaTrunca != 'A' && item.ArredondaTrunca != 'T') item.ArredondaTrunca = Arredonda() ? 'A' : 'T';
  Guardado(
      [&] {
        TOrviECFItemEx paraImpressora = item;
        paraImpressora.Descricao = ecf_->CodificarPaginaDeCodigoECF(item.Descricao);
        paraImpressora.AliquotaICMS = aliquotaECF;
        ecf_->VendeItemEx(paraImpressora);
      },
      OnErrorVendeItem);
  ConcluiVendeItem(item);
}

// The item's mirror lines: the mask filled, cut to the columns, and the discount or surcharge line.
void TOrviECF::BobinaItem(const std::string& codigo, const std::string& descricao, const std::string& aliquota,
                          double qtd, double valorUnitario, double valorDescontoAcrescimo, const std::string& unidade,
                          const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo) {
  using B = TOrviECFBobina;
  bobina_.Operacao = "vendeitem";
  ++bobina_.Itens;
  std::string qtdTexto = qtd == std::round(qtd) ? B::Dinheiro("#######0", qtd) : B::Dinheiro("###0.000", qtd);
  std::string vuTexto =
      RoundTo2(valorUnitario) != valorUnitario ? B::Dinheiro("##,##0.000", valorUnitario) : B::Dinheiro("###,##0.00", valorUnitario);
  double total = Arredonda() ? sys::RoundABNT(qtd * valorUnitario, 2) : sys::TruncTo(qtd * valorUnitario, 2);
  char item[16];
  std::snprintf(item, sizeof item, "%03d", bobina_.Itens);
  const std::string& m = bobina_.MascItens;
  std::string linha = m;
  linha = B::PreencheMascaraItem(linha, m, 'I', false, item);
  linha = B::PreencheMascaraItem(linha, m, 'C', false, codigo);
  linha = B::PreencheMascaraItem(linha, m, 'D', false, descricao);
  linha = B::PreencheMascaraItem(linha, m, 'Q', true, qtdTexto);
  linha = B::PreencheMascaraItem(linha, m, 'U', false, unidade);
  linha = B::PreencheMascaraItem(linha, m, 'V', false, vuTexto);
  linha = B::PreencheMascaraItem(linha, m, 'A', false, aliquota);
  linha = B::PreencheMascaraItem(linha, m, 'T', true, B::Dinheiro("###,##0.00", total));
  std::string pedacos;
  std::size_t colunas = static_cast<std::size_t>(std::max(bobina_.Colunas, 1));
  for (std::size_t i = 0, n = util::Length(linha); i < n; i += colunas)
    pedacos += util::Copy(linha, static_cast<long>(i) + 1, static_cast<long>(colunas)) + "\r\n";
  bobina_.AdicionaLinha(pedacos);
  if (valorDescontoAcrescimo <= 0) return;
  double percentual, valor;
  if (tipoDescontoAcrescimo[0] != '%') {
    percentual = -RoundTo2(valorDescontoAcrescimo / total * 100);
    valor = -valorDescontoAcrescimo;
  } else {
    percentual = -valorDescontoAcrescimo;
    double v = total * valorDescontoAcrescimo / 100;
    valor = -(Arredonda() ? RoundTo2(v) : sys::TruncTo(v, 2));
  }
  std::string rotulo = "DESCONTO";
  if (descontoAcrescimo[0] != 'D') {
    percentual = -percentual;
    valor = -valor;
    rotulo = "ACRESCIMO";
  }
  total = RoundTo2(total + valor);
  bobina_.AdicionaLinha("<table width=100%><tr><td align=left>" + rotulo + " " + B::Dinheiro("#0.00", percentual) +
                        "%</td><td align=center>" + B::Dinheiro("##,##0.00", valor) + "</td><td align=right>" +
                        B::Dinheiro("###,##0.00", total) + "</td></tr></table>");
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
  if (bobina_.EmUso()) {
    bobina_.Operacao = "descontoacrescimoitemanterior";
    bobina_.AdicionaLinha(std::string(descontoAcrescimo[0] == 'D' ? "DESCONTO" : "ACRESCIMO") + " " +
                          TOrviECFBobina::Dinheiro("##,##0.00", valor));
  }
}

void TOrviECF::CancelaItemVendido(int numItem) {
  SetComandoLOG("CancelaItemVendido( " + std::to_string(numItem) + " )");
  RecarregaAAC();
  if (OnAntesCancelaItemVendido) OnAntesCancelaItemVendido(numItem);
  Guardado([&] { ecf_->CancelaItemVendido(numItem); }, OnErrorCancelaItemVendido);
  if (bobina_.EmUso()) {
    char n[16];
    std::snprintf(n, sizeof n, "%03d", numItem);
    bobina_.Operacao = "cancelaitemvendido";
    bobina_.AdicionaLinha(std::string("<b>CANCELADO ITEM:</b> ") + n);
  }
  if (RFDAtivo()) rfd_->CancelaItemVendido(numItem);
  if (OnDepoisCancelaItemVendido) OnDepoisCancelaItemVendido(numItem);
}

void TOrviECF::CancelaItemVendidoParcial(int numItem, double quantidade) {
  SetComandoLOG("CancelaItemVendidoParcial");
  RecarregaAAC();
  ecf_->CancelaItemVendidoParcial(numItem, quantidade);
  if (bobina_.EmUso()) {
    char n[16];
    std::snprintf(n, sizeof n, "%03d", numItem);
    bobina_.Operacao = "cancelaitemvendidoparcial";
    bobina_.AdicionaLinha(std::string("<b>CANC PARCIAL DE ITEM:</b> ") + n);
  }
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
  double novoSubtotal = bobina_.EmUso() ? d + ecf_->GetSubtotal() : 0;
  RecarregaAAC();
  ecf_->ModoPreVenda = false;
  if (OnAntesSubtotalizaCupom) OnAntesSubtotalizaCupom(d, mensagemRodape);
  Guardado([&] { ecf_->SubtotalizaCupom(d, mensagemRodape_); }, OnErrorSubtotalizaCupom);
  if (d > 0) DoAtualizarValorGT();
  if (bobina_.EmUso()) {
    bobina_.SubTotalPagto = novoSubtotal;
    bobina_.Subtotaliza(d);
  }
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
  double novoPago = bobina_.EmUso() ? v + ecf_->GetTotalPago() : 0;
  RecarregaAAC();
  TOrviECFFormaPagamento* fpg = ecf_->AchaFPGIndice(cod);
  if (!fpg) throw EOrviECFErro("Forma de Pagamento: " + cod + " inválida");
  if (imprimeVinculado && !fpg->PermiteVinculado)
    throw EOrviECFErro("Forma de Pagamento: " + cod + " \nnão permite Cupom Vinculado");
  std::string descricao = fpg->Descricao;
  if (OnAntesEfetuaPagamento) OnAntesEfetuaPagamento(cod, v, obs, imprimeVinculado);
  Guardado([&] { ecf_->EfetuaPagamento(cod, v, obs, imprimeVinculado, codMeioPagamento); }, OnErrorEfetuaPagamento);
  if (bobina_.EmUso()) {
    bobina_.TotalPago = novoPago;
    bobina_.Pagamento(descricao, obs, v);
  }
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
  } else if (ecf_->IdentificaConsumidorRodape() && bobina_.EmUso()) {
    std::string consumidor;
    if (!c.Documento().empty()) consumidor += "|CPF/CNPJ consumidor: " + c.Documento();
    if (!c.Nome().empty()) consumidor += "|Nome: " + c.Nome();
    if (!c.Endereco().empty()) consumidor += "|Endereco: " + c.Endereco();
    consumidor = util::Trim(ecf_->DecodificarPaginaDeCodigoECF(QuebrasDeLinha(consumidor)));
    bobina_.AdicionaLinha(AjustaLinhas(consumidor, bobina_.Colunas, 8));
  }
  if (!util::Trim(obs).empty()) {
    for (std::size_t p; (p = obs.find("\r\n")) != std::string::npos;) obs.replace(p, 2, "\n");
    for (char& ch : obs)
      if (ch == '\r') ch = '\n';
  }
  for (char& ch : obs)
    if (ch == '|') ch = '\n';
  std::string rodapePaf = util::Trim(GetRodapePaf());
  if (!rodapePaf.empty()) obs = rodapePaf + "\n" + obs;
  if (ecf_->NumMaxLinhasRodape() > 0) obs = AjustaLinhas(obs, ecf_->Colunas(), ecf_->NumMaxLinhasRodape());
  SetComandoLOG("FechaCupom( " + obs + " )");
  RecarregaAAC();
  if (OnAntesFechaCupom) OnAntesFechaCupom(obs, indiceBMP);
  Guardado([&] { ecf_->FechaCupom(DecodificarTagsFormatacao(obs), indiceBMP); }, OnErrorFechaCupom);
  if (bobina_.EmUso()) {
    bobina_.Operacao = "fechacupom";
    bobina_.AdicionaLinha(AjustaLinhas(obs, bobina_.Colunas, ecf_->NumMaxLinhasRodape()) + "\r\n" + bobina_.Rodape);
  }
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
  TOrviECFEstado anterior = TOrviECFEstado::estDesconhecido;
  double subtotal = 0;
  std::string cooTexto;
  int coo = 0;
  if (RFDAtivo() || bobina_.EmUso()) {
    anterior = Estado();
    subtotal = ecf_->GetSubtotal();
    coo = sys::StrToIntDef(util::Trim(ecf_->GetNumCupom()), 0);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", coo);
    cooTexto = buf;
  }
  if (OnAntesCancelaCupom) OnAntesCancelaCupom();
  Guardado([&] { ecf_->CancelaCupom(numCOOCancelar); }, OnErrorCancelaCupom);
  DoAtualizarValorGT();
  if (RFDAtivo()) rfd_->CancelaCupom(coo);
  mensagemRodape_.clear();
  ecf_->Consumidor().Zera();
  ecf_->InfoRodapeCupom().Clear();
  if (bobina_.EmUso()) {
    bobina_.Operacao = "cancelacupom";
    bool aberto = anterior == TOrviECFEstado::estVenda || anterior == TOrviECFEstado::estPagamento;
    BobinaCancelamento(aberto, anterior == TOrviECFEstado::estVenda, "*** CUPOM CANCELADO ***", "",
                       "COO do Cupom Cancelado:", cooTexto, subtotal);
  }
  if (OnDepoisCancelaCupom) OnDepoisCancelaCupom();
}

// The mirror of a cancelled coupon or receipt: an open one gets its titles (and the
// TOTAL while items were sold); a closed one a new document with its COO and value.
void TOrviECF::BobinaCancelamento(bool aberto, bool emVenda, const std::string& titulo1, const std::string& titulo2,
                                  const std::string& rotuloCOO, const std::string& coo, double subtotal) {
  if (!aberto) bobina_.IniciaDocumento();
  bobina_.AdicionaTitulo(titulo1);
  if (!titulo2.empty()) bobina_.AdicionaTitulo(titulo2);
  if (aberto) {
    if (emVenda)
      bobina_.AdicionaLinha("<table width=100%><tr><td align=left>TOTAL R$</td><td align=right><b>" +
                            TOrviECFBobina::Dinheiro("###,##0.00", subtotal) + "</b></td></tr></table>");
    bobina_.AdicionaLinha(bobina_.Rodape);
    return;
  }
  bobina_.AdicionaLinha("<table width=100%><tr><td align=left>" + rotuloCOO + "</td><td align=right><b>" + coo +
                        "</b></td></tr></table>\r\n\r\n<table width=100%><tr><td align=left>Valor da Operacao  "
                        "R$:</td><td align=right><b>" +
                        TOrviECFBobina::Dinheiro("#,###,##0.00", subtotal) + "</b></td></tr></table>\r\n\r\n" +
                        bobina_.Rodape);
}

}  // namespace devices::ecf
