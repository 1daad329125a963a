// Non-fiscal receipts, withdrawals and supplies through the operation frame.
#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/component/ecf_detail.h"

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
  if (!ecf_->AchaCNFIndice(cod)) throw EOrviECFErro("Comprovante não fiscal: " + cod + " inválido");
  ecf_->RegistraItemNaoFiscal(cod, v, o);
  DoAtualizarValorGT();
}

void TOrviECF::CancelaItemNaoFiscal(int item) {
  SetComandoLOG("CancelaItemNaoFiscal");
  if (OnAntesCancelaItemNaoFiscal) OnAntesCancelaItemNaoFiscal(item);
  Guardado([&] { ecf_->CancelaItemNaoFiscal(item); }, OnErrorCancelaItemNaoFiscal);
  if (OnDepoisCancelaItemNaoFiscal) OnDepoisCancelaItemNaoFiscal(item);
}

void TOrviECF::SubtotalizaNaoFiscal(double descontoAcrescimo, const std::string& mensagemRodape) {
  double d = RoundTo2(descontoAcrescimo);
  mensagemRodape_ = QuebrasDeLinha(mensagemRodape);
  SetComandoLOG("SubtotalizaNaoFiscal( " + Num(d) + " , " + mensagemRodape_ + " )");
  if (OnAntesSubtotalizaNaoFiscal) OnAntesSubtotalizaNaoFiscal(d, mensagemRodape);
  Guardado([&] { ecf_->SubtotalizaNaoFiscal(d, mensagemRodape_); }, OnErrorSubtotalizaNaoFiscal);
  if (d > 0) DoAtualizarValorGT();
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
  TOrviECFFormaPagamento* fpg = ecf_->AchaFPGIndice(cod);
  if (!fpg) throw EOrviECFErro("Forma de Pagamento: " + cod + " inválida");
  if (imprimeVinculado && !fpg->PermiteVinculado)
    throw EOrviECFErro("Forma de Pagamento: " + cod + " \nnão permite Cupom Vinculado");
  std::string descricao = fpg->Descricao;
  if (OnAntesEfetuaPagamentoNaoFiscal) OnAntesEfetuaPagamentoNaoFiscal(cod, v, obs, imprimeVinculado);
  Guardado([&] { ecf_->EfetuaPagamentoNaoFiscal(cod, v, obs, imprimeVinculado); }, OnErrorEfetuaPagamentoNaoFiscal);
  if (RFDAtivo()) rfd_->EfetuaPagamento(descricao, v);
  if (OnDepoisEfetuaPagamentoNaoFiscal) OnDepoisEfetuaPagamentoNaoFiscal(cod, v, obs, imprimeVinculado);
}

void TOrviECF::FechaNaoFiscal(const std::string& observacao, int indiceBMP) {
  std::string obs = QuebrasDeLinha(util::TrimRight(observacao.empty() ? mensagemRodape_ : observacao));
  SetComandoLOG("FechaNaoFiscal( " + obs + " )");
  if (OnAntesFechaNaoFiscal) OnAntesFechaNaoFiscal(obs, indiceBMP);
  Guardado([&] { ecf_->FechaNaoFiscal(obs, indiceBMP); }, OnErrorFechaNaoFiscal);
  mensagemRodape_.clear();
  ecf_->Consumidor().Zera();
  ecf_->InfoRodapeCupom().Clear();
  if (OnDepoisFechaNaoFiscal) OnDepoisFechaNaoFiscal(obs, indiceBMP);
}

void TOrviECF::CancelaNaoFiscal() {
  SetComandoLOG("CancelaNaoFiscal");
  if (OnAntesCancelaNaoFiscal) OnAntesCancelaNaoFiscal();
  Guardado([&] { ecf_->CancelaNaoFiscal(); }, OnErrorCancelaNaoFiscal);
  if (RFDAtivo()) rfd_->Documento("NC");
  if (OnDepoisCancelaNaoFiscal) OnDepoisCancelaNaoFiscal();
}

int TOrviECF::EstornaCCD(bool todos) {
  SetComandoLOG("EstornaCCD( " + Bool(todos) + " )");
  RecarregaAAC();
  int resultado = 0;
  if (OnAntesCancelaNaoFiscal) OnAntesCancelaNaoFiscal();
  Guardado([&] { resultado = ecf_->EstornaCCD(todos); }, OnErrorCancelaNaoFiscal);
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
