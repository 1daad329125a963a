// Operations of the component that log and hand over to the driver.
#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/component/ecf_detail.h"

namespace devices::ecf {

namespace sys = platform::sys;

using detail::Bool;
// Money that passes through this component is brought to two decimals with this, both for values
// read and for the cheque amount. Being const, the name stays local to its source file.
const auto Centavos = detail::RoundTo2;

// The label is set before the driver is called, here and in the other operations, so it already
// names the command if the call throws.
std::string TOrviECF::EnviaComando(const std::string& cmd) {
  SetComandoLOG("EnviaComando( " + cmd + " )");
  return ecf_->EnviaComando(cmd);
}

// The timeout applies through the driver's own overload; the component's configured one is not
// changed here.
std::string TOrviECF::EnviaComando(const std::string& cmd, int lTimeOut) {
  SetComandoLOG("EnviaComando( " + cmd + ", " + std::to_string(lTimeOut) + " )");
  return ecf_->EnviaComando(cmd, lTimeOut);
}

void TOrviECF::CorrigeEstadoErro(bool reducaoZ) {
  SetComandoLOG("CorrigeEstadoErro");
  ecf_->CorrigeEstadoErro(reducaoZ);
}

void TOrviECF::AbreGaveta() {
  SetComandoLOG("AbreGaveta");
  ecf_->AbreGaveta();
}

// Some drawers report the opposite signal. With GavetaSinalInvertido set, a driver answer of false
// means open.
bool TOrviECF::GavetaAberta() {
  SetComandoLOG("GavetaAberta");
  bool aberta = ecf_->GetGavetaAberta();
  return GavetaSinalInvertido ? !aberta : aberta;
}

bool TOrviECF::ChequePronto() {
  SetComandoLOG("ChequePronto");
  return ecf_->GetChequePronto();
}

// Rounded to cents for the application, whereas LeSubtotal gives the RFD journal the driver's
// value untouched.
double TOrviECF::Subtotal() {
  SetComandoLOG("Subtotal");
  return Centavos(ecf_->GetSubtotal());
}

double TOrviECF::TotalPago() {
  SetComandoLOG("TotalPago");
  return Centavos(ecf_->GetTotalPago());
}

void TOrviECF::ImpactoAgulhas(int nivelForca) {
  SetComandoLOG("ImpactoAgulhas( " + std::to_string(nivelForca) + " )");
  ecf_->ImpactoAgulhas(nivelForca);
}

void TOrviECF::ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido,
                             const std::string& cidade, TDateTime data, const std::string& observacao) {
  // The note must be a single line. Trailing blanks go first, then line breaks are removed with
  // nothing in their place, so "ab\r\ncd" becomes "abcd".
  std::string obs = platform::util::TrimRight(observacao);
  std::erase(obs, '\r');
  std::erase(obs, '\n');
  // Rounded once, so the log and the cheque carry the same amount.
  double v = Centavos(valor);
  SetComandoLOG("ImprimeCheque( " + banco + " , " + sys::FloatToStr(v) + " , " + favorecido + " , " + cidade + " , " +
                sys::DateToStr(data) + " , " + obs + " )");
  ecf_->ImprimeCheque(banco, v, favorecido, cidade, data, obs);
}

std::string TOrviECF::LeituraCMC7() {
  SetComandoLOG("LeituraCMC7");
  return ecf_->LeituraCMC7();
}

void TOrviECF::MudaHorarioVerao() {
  SetComandoLOG("MudaHorarioVerao");
  ecf_->MudaHorarioVerao();
}

// This form names the wanted state; the one without an argument passes no state to the driver.
void TOrviECF::MudaHorarioVerao(bool eHorarioVerao) {
  SetComandoLOG("MudaHorarioVerao( " + Bool(eHorarioVerao) + " )");
  ecf_->MudaHorarioVerao(eHorarioVerao);
}

void TOrviECF::MudaArredondamento(bool arredondar) {
  SetComandoLOG("MudaArredondamento( " + Bool(arredondar) + " )");
  ecf_->MudaArredondamento(arredondar);
}

void TOrviECF::PreparaTEF() {
  SetComandoLOG("PreparaTEF");
  ecf_->PreparaTEF();
}

// The name is stored and the pending flag cleared only after the driver accepted it. If the driver
// throws, both keep their values.
void TOrviECF::IdentificaOperador(const std::string& nome) {
  SetComandoLOG("IdentificaOperador(" + nome + ")");
  ecf_->IdentificaOperador(nome);
  ecf_->Operador = nome;
  identificarOperador_ = false;
}

std::string TOrviECF::RetornaInfoECF(const std::string& registrador) {
  SetComandoLOG("RetornaInfoECF(" + registrador + ")");
  return ecf_->RetornaInfoECF(registrador);
}

// The bool is the driver's result, and the decoded text comes back through resposta. The label
// leaves out the operation and the text.
bool TOrviECF::DecodificaTexto(char operacao, const std::string& texto, std::string& resposta) {
  SetComandoLOG("DecodificaTexto");
  return ecf_->DecodificaTexto(operacao, texto, resposta);
}

void TOrviECF::ProgramarBitmapPromocional(int indice, const std::string& pathArquivo, TOrviAlinhamento alinhamento) {
  // Only the log uses this name, and any alignment other than right or left is shown as "Centro".
  // The driver receives the enum value itself.
  const char* nome = alinhamento == TOrviAlinhamento::alDireita    ? "Direita"
                     : alinhamento == TOrviAlinhamento::alEsquerda ? "Esquerda"
                                                                    : "Centro";
  SetComandoLOG("ProgramarBitmapPromocional(" + std::to_string(indice) + "," + pathArquivo + "," + nome + ")");
  ecf_->ProgramarBitmapPromocional(indice, pathArquivo, alinhamento);
}

}  // namespace devices::ecf
