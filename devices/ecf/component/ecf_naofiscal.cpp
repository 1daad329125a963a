// Non-fiscal receipts, withdrawals and supplies through the operation frame.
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

std::string TOrviECF::Num(double v) const { return sys::FloatToStr(v, Formato); }

void TOrviECF::VerificacoesDeAbertura() {
  if (RFDAtivo()) rfd_->VerificaParametros();
  numSerieCache_.clear();
  DoVerificaValorGT();
}

void TOrviECF::AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) {
  SetComandoLOG("AbreNaoFiscal( " + cpfCnpj + "," + nome + "," + endereco + " )");
  VerificacoesDeAbertura();
  if (OnAntesAbreNaoFiscal) OnAntesAbreNaoFiscal(cpfCnpj, nome, endereco);
  Guardado([&] { ecf_->AbreNaoFiscal(cpfCnpj, nome, endereco); }, OnErrorAbreNaoFiscal);
  if (bobina_.EmUso()) {
    bobina_.Operacao = "abrenaofiscal";
    bobina_.IniciaDocumento();
    if (!util::Trim(cpfCnpj).empty()) {
      bobina_.AdicionaLinha("CPF/CNPJ Consumidor: " + util::LeftStr(cpfCnpj, static_cast<std::size_t>(bobina_.Colunas)));
      bobina_.AdicionaLinha("<hr>");
    }
    bobina_.AdicionaTitulo("CUPOM NAO FISCAL");
  }
  if (RFDAtivo()) {
    rfd_->Documento("CN");
    registrouRFDCNF_ = true;
  }
  if (OnDepoisAbreNaoFiscal) OnDepoisAbreNaoFiscal(cpfCnpj, nome, endereco);
}

void TOrviECF::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) {
  std::string cod = util::Trim(codCNF), o = util::TrimRight(obs);
  double v = RoundTo2(valor);
  SetComandoLOG("RegistraItemNaoFiscal( " + cod + " , " + Num(v) + " , " + o + " )");
  TOrviECFComprovanteNaoFiscal* cnf = ecf_->AchaCNFIndice(cod);
  if (!cnf) throw EOrviECFErro("Comprovante não fiscal: " + cod + " inválido");
  std::string descricao = cnf->Descricao;
  ecf_->RegistraItemNaoFiscal(cod, v, o);
  DoAtualizarValorGT();
  if (bobina_.EmUso()) {
    char n[16];
    std::snprintf(n, sizeof n, "%03d", ++bobina_.Itens);
    bobina_.AdicionaLinha(std::string("<table width=100%><tr><td align=left>") + n + "</td><td align=left>" +
                          descricao + "</td><td align=right>" + TOrviECFBobina::Dinheiro("#,###,##0.00", v) +
                          "</td></tr></table>" + (util::Trim(o).empty() ? "" : "\r\n" + o));
  }
}

void TOrviECF::CancelaItemNaoFiscal(int item) {
  SetComandoLOG("CancelaItemNaoFiscal");
  if (OnAntesCancelaItemNaoFiscal) OnAntesCancelaItemNaoFiscal(item);
  Guardado([&] { ecf_->CancelaItemNaoFiscal(item); }, OnErrorCancelaItemNaoFiscal);
  if (bobina_.EmUso()) {
    char n[16];
    std::snprintf(n, sizeof n, "%03d", item);
    bobina_.Operacao = "CancelaItemNaoFiscal";
    bobina_.AdicionaLinha(std::string("<b>CANCELADO ITEM:</b> ") + n);
  }
  if (OnDepoisCancelaItemNaoFiscal) OnDepoisCancelaItemNaoFiscal(item);
}

void TOrviECF::SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) {
  double d = RoundTo2(descontoAcrescimo);
  mensagemRodape_ = QuebrasDeLinha(mensagemRodape);
  SetComandoLOG("SubtotalizaNaoFiscal( " + Num(d) + " , " + mensagemRodape_ + " )");
  double novoSubtotal = bobina_.EmUso() ? d + ecf_->GetSubtotal() : 0;
  if (OnAntesSubtotalizaNaoFiscal) OnAntesSubtotalizaNaoFiscal(d, mensagemRodape);
  Guardado([&] { ecf_->SubtotalizaNaoFiscal(d, mensagemRodape_); }, OnErrorSubtotalizaNaoFiscal);
  if (d > 0) DoAtualizarValorGT();
  if (bobina_.EmUso()) {
    bobina_.SubTotalPagto = novoSubtotal;
    bobina_.Subtotaliza(d);
  }
  if (OnDepoisSubtotalizaNaoFiscal) OnDepoisSubtotalizaNaoFiscal(d, mensagemRodape);
}

void TOrviECF::EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                        bool imprimeVinculado) {
  std::string cod = util::Trim(codFormaPagto), obs = util::TrimRight(observacao);
  std::erase(obs, '\r');
  std::erase(obs, '\n');
  double v = RoundTo2(valor);
  SetComandoLOG("EfetuaPagamentoNaoFiscal( " + cod + " , " + Num(v) + " , " + obs + ", " + Bool(imprimeVinculado) +
                " )");
  double novoPago = bobina_.EmUso() ? v + ecf_->GetTotalPago() : 0;
  TOrviECFFormaPagamento* fpg = ecf_->AchaFPGIndice(cod);
  if (!fpg) throw EOrviECFErro("Forma de Pagamento: " + cod + " inválida");
  if (imprimeVinculado && !fpg->PermiteVinculado)
    throw EOrviECFErro("Forma de Pagamento: " + cod + " \nnão permite Cupom Vinculado");
  std::string descricao = fpg->Descricao;
  if (OnAntesEfetuaPagamentoNaoFiscal) OnAntesEfetuaPagamentoNaoFiscal(cod, v, obs, imprimeVinculado);
  Guardado([&] { ecf_->EfetuaPagamentoNaoFiscal(cod, v, obs, imprimeVinculado); }, OnErrorEfetuaPagamentoNaoFiscal);
  if (bobina_.EmUso()) {
    bobina_.TotalPago = novoPago;
    bobina_.Pagamento(descricao, obs, v);
  }
  if (RFDAtivo()) rfd_->EfetuaPagamento(descricao, v);
  if (OnDepoisEfetuaPagamentoNaoFiscal) OnDepoisEfetuaPagamentoNaoFiscal(cod, v, obs, imprimeVinculado);
}

void TOrviECF::FechaNaoFiscal(const std::string& observacao, int indiceBMP) {
  std::string obs = QuebrasDeLinha(util::TrimRight(observacao.empty() ? mensagemRodape_ : observacao));
  SetComandoLOG("FechaNaoFiscal( " + obs + " )");
  if (OnAntesFechaNaoFiscal) OnAntesFechaNaoFiscal(obs, indiceBMP);
  Guardado([&] { ecf_->FechaNaoFiscal(DecodificarTagsFormatacao(obs), indiceBMP); }, OnErrorFechaNaoFiscal);
  mensagemRodape_.clear();
  ecf_->Consumidor().Zera();
  ecf_->InfoRodapeCupom().Clear();
  if (bobina_.EmUso()) {
    bobina_.Operacao = "fechanaofiscal";
    bobina_.AdicionaLinha(AjustaLinhas(obs, bobina_.Colunas, 8) + "\r\n" + bobina_.Rodape);
  }
  if (OnDepoisFechaNaoFiscal) OnDepoisFechaNaoFiscal(ecf_->DecodificarPaginaDeCodigoECF(obs), indiceBMP);
}

void TOrviECF::CancelaNaoFiscal() {
  SetComandoLOG("CancelaNaoFiscal");
  TOrviECFEstado anterior = TOrviECFEstado::estDesconhecido;
  double subtotal = 0;
  std::string coo;
  if (bobina_.EmUso()) {
    anterior = Estado();
    subtotal = ecf_->GetSubtotal();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", sys::StrToIntDef(util::Trim(ecf_->GetNumCupom()), 0));
    coo = buf;
  }
  if (OnAntesCancelaNaoFiscal) OnAntesCancelaNaoFiscal();
  Guardado([&] { ecf_->CancelaNaoFiscal(); }, OnErrorCancelaNaoFiscal);
  if (bobina_.EmUso()) {
    bobina_.Operacao = "CancelaNaoFiscal";
    BobinaCancelamento(anterior == TOrviECFEstado::estNaoFiscal, false, "* COMPROVANTE NÃO-FISCAL *",
                       "***      CANCELADO     ***", "COO do CNF Cancelado:", coo, subtotal);
  }
  if (RFDAtivo()) rfd_->Documento("NC");
  if (OnDepoisCancelaNaoFiscal) OnDepoisCancelaNaoFiscal();
}

int TOrviECF::EstornaCCD(bool todos) {
  SetComandoLOG("EstornaCCD( " + Bool(todos) + " )");
  RecarregaAAC();
  int resultado = 0, coo = -1;
  if (bobina_.EmUso()) coo = sys::StrToIntDef(util::Trim(ecf_->GetNumCupom()), 0);
  if (OnAntesCancelaNaoFiscal) OnAntesCancelaNaoFiscal();
  Guardado([&] { resultado = ecf_->EstornaCCD(todos); }, OnErrorCancelaNaoFiscal);
  if (bobina_.EmUso()) {
    bobina_.Operacao = "EstornaCCD";
    for (int i = 1; i <= resultado; ++i) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%06d", coo - i + 1);
      bobina_.AdicionaTitulo("*** ESTORNO de CCD  ****");
      bobina_.AdicionaLinha(std::string("       COO: ") + buf);
      bobina_.AdicionaLinha(bobina_.Rodape);
    }
  }
  if (RFDAtivo()) rfd_->Documento("NC");
  if (OnDepoisCancelaNaoFiscal) OnDepoisCancelaNaoFiscal();
  return resultado;
}

void TOrviECF::NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                                 const std::string& obs, int indiceBMP) {
  std::string cnf = util::Trim(codCNF), fpg = util::Trim(codFormaPagto), o = util::TrimRight(obs);
  double v = RoundTo2(valor);
  SetComandoLOG("NaoFiscalCompleto(" + cnf + " , " + Num(v) + " , " + fpg + " , " + o + " )");
  VerificacoesDeAbertura();
  try {
    ecf_->NaoFiscalCompleto(cnf, v, fpg, o, indiceBMP);
  } catch (...) {
    registrouRFDCNF_ = false;
    throw;
  }
  // A driver that does the receipt in one command never called AbreNaoFiscal back.
  if (RFDAtivo() && !registrouRFDCNF_) rfd_->Documento("CN");
  registrouRFDCNF_ = false;
}

// Withdrawal and supply share every step but their names and events.
void TOrviECF::SangriaSuprimento(bool sangria, double valor, const std::string& obs, const std::string& descricaoCNF,
                                 const std::string& descricaoFPG, int indiceBMP) {
  double v = RoundTo2(valor);
  std::string o = util::TrimRight(obs), fpg = descricaoFPG.empty() ? "DINHEIRO" : descricaoFPG;
  std::string cnf = descricaoCNF.empty() ? (sangria ? "SANGRIA" : "SUPRIMENTO") : descricaoCNF;
  SetComandoLOG(std::string(sangria ? "Sangria( " : "Suprimento( ") + Num(v) + ", " + o + ", " + cnf + ", " + fpg +
                " )");
  RecarregaAAC();
  const TOrviECFOnSangria& antes = sangria ? OnAntesSangria : OnAntesSuprimento;
  const TOrviECFOnSangria& depois = sangria ? OnDepoisSangria : OnDepoisSuprimento;
  if (antes) antes(v, o, cnf, fpg);
  Guardado(
      [&] {
        if (sangria)
          ecf_->Sangria(v, o, cnf, fpg, indiceBMP);
        else
          ecf_->Suprimento(v, o, cnf, fpg, indiceBMP);
      },
      sangria ? OnErrorSangria : OnErrorSuprimento);
  if (depois) depois(v, o, cnf, fpg);
}

void TOrviECF::Sangria(double valor, const std::string& obs, const std::string& descricaoCNF,
                       const std::string& descricaoFPG, int indiceBMP) {
  SangriaSuprimento(true, valor, obs, descricaoCNF, descricaoFPG, indiceBMP);
}

void TOrviECF::Suprimento(double valor, const std::string& obs, const std::string& descricaoCNF,
                          const std::string& descricaoFPG, int indiceBMP) {
  SangriaSuprimento(false, valor, obs, descricaoCNF, descricaoFPG, indiceBMP);
}

}  // namespace devices::ecf
