// The printer's tables through the component: log texts, trimmed indexes and
// descriptions converted to and from the printer's code page.
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/component/ecf_detail.h"

namespace devices::ecf {

namespace util = platform::util;
using detail::Bool;

namespace {

// Loads a table and decodes its descriptions; a driver that leaves the table
// unloaded makes its accessor ask again, which then only loads.
template <class C, class L>
void CarregaDecodificando(TOrviECFClass& ecf, bool& carregando, C carrega, L lista) {
  // Reached when the outer call's accessor asks for its table again. Just the load runs here, and
  // the outer call's pass below still decodes the entries. The callers pass the same flag,
  // carregandoTabela_, so a nested load of a different table takes this branch too.
  if (carregando) {
    carrega();
    return;
  }
  // Set ahead of the load, because the nested request comes from inside carrega or lista. Set any
  // later, it would let that request start a second full pass.
  carregando = true;
  try {
    carrega();
    // The list is fetched after the load, and each description is replaced through the entry's
    // pointer, so the driver's own table ends up with the decoded text. An empty list just ends
    // the pass.
    for (const auto& r : lista()) r->Descricao = ecf.DecodificarPaginaDeCodigoECF(r->Descricao);
  } catch (...) {
    // A failed load has to give the flag back before the exception goes on. Left set, it would
    // send later loads through the short branch above, and their descriptions would stay in the
    // printer's code page.
    carregando = false;
    throw;
  }
  carregando = false;
}

}  // namespace

// Keeps a text that is already waiting, so a search made in the course of a larger command does
// not replace that command's log text. Methods that call SetComandoLOG directly overwrite it.
void TOrviECF::LogSeVazio(const std::string& texto) {
  if (ecf_->ComandoLOG.empty()) SetComandoLOG(texto);
}

TOrviECFAliquotas& TOrviECF::Aliquotas() {
  SetComandoLOG("Aliquotas");
  return ecf_->Aliquotas();
}
// Goes straight to the driver, without the decoding pass that payment forms, reports, receipts and
// units get.
void TOrviECF::CarregaAliquotas() {
  SetComandoLOG("CarregaAliquotas");
  ecf_->CarregaAliquotas();
}
void TOrviECF::LerTotaisAliquota() {
  SetComandoLOG("LerTotaisAliquota");
  ecf_->LerTotaisAliquota();
}
// The argument is a reference because the driver may rewrite it into the code the printer expects:
// the Daruma driver turns "F1" into "17" on its MFD models. The log text is built first and so
// shows what the caller asked for.
TOrviECFAliquota* TOrviECF::AchaICMSAliquota(std::string& aliquotaICMS) {
  LogSeVazio("AchaICMSAliquota( " + aliquotaICMS + " )");
  return ecf_->AchaICMSAliquota(aliquotaICMS);
}
TOrviECFAliquota* TOrviECF::AchaICMSAliquota(double aliquota, char tipo) {
  LogSeVazio("AchaICMSAliquota( " + Num(aliquota) + " , " + std::string(1, tipo) + " )");
  return ecf_->AchaICMSAliquota(aliquota, tipo);
}
// The index is trimmed once, and the same text serves the log and the search: " 05 " is logged and
// looked up as "05".
TOrviECFAliquota* TOrviECF::AchaICMSIndice(const std::string& indice) {
  std::string i = util::Trim(indice);
  LogSeVazio("AchaICMSIndice( " + i + " )");
  return ecf_->AchaICMSIndice(i);
}
void TOrviECF::ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) {
  SetComandoLOG("ProgramaAliquota( " + Num(aliquota) + " , " + std::string(1, tipo) + " , " + posicao + " )");
  ecf_->ProgramaAliquota(aliquota, tipo, posicao);
}

void TOrviECF::CarregaTotalizadoresNaoTributados() {
  SetComandoLOG("CarregaTotalizadoresNaoTributados");
  ecf_->CarregaTotalizadoresNaoTributados();
}
void TOrviECF::LerTotaisTotalizadoresNaoTributados() {
  SetComandoLOG("LerTotaisTotalizadoresNaoTributados");
  ecf_->LerTotaisTotalizadoresNaoTributados();
}
TOrviECFTotalizadorNaoTributado* TOrviECF::AchaTotalizadorNaoTributadoIndice(const std::string& indice) {
  std::string i = util::Trim(indice);
  LogSeVazio("AchaTotalizadorNaoTributadoIndice( " + i + " )");
  return ecf_->AchaTotalizadorNaoTributadoIndice(i);
}
// Sets no log text, so the sum runs under whatever text stands at that moment.
double TOrviECF::SomaTotalizadorNaoTributadoIndice(const std::string& indice) {
  return ecf_->SomaTotalizadorNaoTributadoIndice(util::Trim(indice));
}

TOrviECFFormasPagamento& TOrviECF::FormasPagamento() {
  SetComandoLOG("FormasPagamento");
  return ecf_->FormasPagamento();
}
void TOrviECF::CarregaFormasPagamento() {
  SetComandoLOG("CarregaFormasPagamento");
  // The second lambda asks the driver for the list, not this class's FormasPagamento(), which
  // would overwrite the log text just set. Its auto& return type hands on the driver's list itself
  // instead of a copy.
  CarregaDecodificando(
      *ecf_, carregandoTabela_, [&] { ecf_->CarregaFormasPagamento(); }, [&]() -> auto& { return ecf_->FormasPagamento(); });
}
void TOrviECF::LerTotaisFormaPagamento() {
  SetComandoLOG("LerTotaisFormaPagamento");
  ecf_->LerTotaisFormaPagamento();
}
TOrviECFFormaPagamento* TOrviECF::AchaFPGDescricao(const std::string& descricao, bool buscaExata, bool ignorarCase,
                                                   bool ignorarAcentos) {
  // The description is neither trimmed nor encoded here; the caller's text reaches the driver as
  // it came, with the three search switches.
  LogSeVazio("AchaFPGDescricao( " + descricao + ", " + Bool(buscaExata) + ", " + Bool(ignorarCase) + ", " +
             Bool(ignorarAcentos) + " )");
  return ecf_->AchaFPGDescricao(descricao, buscaExata, ignorarCase, ignorarAcentos);
}
TOrviECFFormaPagamento* TOrviECF::AchaFPGIndice(const std::string& indice) {
  std::string i = util::Trim(indice);
  LogSeVazio("AchaFPGIndice( " + i + " )");
  return ecf_->AchaFPGIndice(i);
}
void TOrviECF::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) {
  SetComandoLOG("ProgramaFormaPagamento( " + descricao + " , " + Bool(permiteVinculado) + " , " + posicao + " )");
  // Encoding comes after the log text, which therefore stays readable. The caller's own string is
  // changed: on return it holds the printer's code page, and the driver, which also takes it by
  // reference, may have changed it further.
  descricao = ecf_->CodificarPaginaDeCodigoECF(descricao);
  ecf_->ProgramaFormaPagamento(descricao, permiteVinculado, posicao);
}

TOrviECFRelatoriosGerenciais& TOrviECF::RelatoriosGerenciais() {
  SetComandoLOG("RelatoriosGerenciais");
  return ecf_->RelatoriosGerenciais();
}
void TOrviECF::CarregaRelatoriosGerenciais() {
  SetComandoLOG("CarregaRelatoriosGerenciais");
  // A driver may refuse this load altogether, as the Daruma one does for sets without such
  // reports. The exception then reaches the caller with the loading flag already cleared.
  CarregaDecodificando(
      *ecf_, carregandoTabela_, [&] { ecf_->CarregaRelatoriosGerenciais(); }, [&]() -> auto& { return ecf_->RelatoriosGerenciais(); });
}
void TOrviECF::LerTotaisRelatoriosGerenciais() {
  SetComandoLOG("LerTotaisRelatoriosGerenciais");
  ecf_->LerTotaisRelatoriosGerenciais();
}
TOrviECFRelatorioGerencial* TOrviECF::AchaRGDescricao(const std::string& descricao, bool buscaExata,
                                                      bool ignorarCase) {
  LogSeVazio("AchaRGDescricao( " + descricao + ", " + Bool(buscaExata) + ", " + Bool(ignorarCase) + " )");
  return ecf_->AchaRGDescricao(descricao, buscaExata, ignorarCase);
}
TOrviECFRelatorioGerencial* TOrviECF::AchaRGIndice(const std::string& indice) {
  std::string i = util::Trim(indice);
  LogSeVazio("AchaRGIndice( " + i + " )");
  return ecf_->AchaRGIndice(i);
}
void TOrviECF::ProgramaRelatoriosGerenciais(std::string& descricao, const std::string& posicao) {
  SetComandoLOG("ProgramaRelatoriosGerenciais( " + descricao + " , " + posicao + " )");
  // As with the payment forms, the caller's description is overwritten by its encoded form, after
  // the log text has taken the readable one.
  descricao = ecf_->CodificarPaginaDeCodigoECF(descricao);
  ecf_->ProgramaRelatorioGerencial(descricao, posicao);
}

TOrviECFComprovantesNaoFiscais& TOrviECF::ComprovantesNaoFiscais() {
  SetComandoLOG("ComprovantesNaoFiscais");
  return ecf_->ComprovantesNaoFiscais();
}
void TOrviECF::CarregaComprovantesNaoFiscais() {
  SetComandoLOG("CarregaComprovantesNaoFiscais");
  CarregaDecodificando(
      *ecf_, carregandoTabela_, [&] { ecf_->CarregaComprovantesNaoFiscais(); }, [&]() -> auto& { return ecf_->ComprovantesNaoFiscais(); });
}
void TOrviECF::LerTotaisComprovanteNaoFiscal() {
  SetComandoLOG("LerTotaisComprovanteNaoFiscal");
  ecf_->LerTotaisComprovanteNaoFiscal();
}
TOrviECFComprovanteNaoFiscal* TOrviECF::AchaCNFDescricao(const std::string& descricao, bool buscaExata,
                                                         bool ignorarCase) {
  LogSeVazio("AchaCNFDescricao( " + descricao + ", " + Bool(buscaExata) + ", " + Bool(ignorarCase) + " )");
  return ecf_->AchaCNFDescricao(descricao, buscaExata, ignorarCase);
}
TOrviECFComprovanteNaoFiscal* TOrviECF::AchaCNFIndice(const std::string& indice) {
  std::string i = util::Trim(indice);
  LogSeVazio("AchaCNFIndice( " + i + " )");
  return ecf_->AchaCNFIndice(i);
}
TOrviECFComprovanteNaoFiscal* TOrviECF::AchaCNFFormaPagamento(const std::string& codFPG) {
  std::string c = util::Trim(codFPG);
  // Unlike the searches by index or description, this one replaces a waiting log text.
  SetComandoLOG("AchaCNFFormaPagamento( " + c + " )");
  return ecf_->AchaCNFFormaPagamento(c);
}
void TOrviECF::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                            const std::string& posicao) {
  SetComandoLOG("ProgramaComprovanteNaoFiscal( " + descricao + " , " + tipo + " , " + posicao + " )");
  // Just the description is encoded; type and position go to the driver as given, and it is the
  // driver that judges them.
  descricao = ecf_->CodificarPaginaDeCodigoECF(descricao);
  ecf_->ProgramaComprovanteNaoFiscal(descricao, tipo, posicao);
}

TOrviECFUnidadesMedida& TOrviECF::UnidadesMedida() {
  SetComandoLOG("UnidadesMedida");
  return ecf_->UnidadesMedida();
}
void TOrviECF::CarregaUnidadesMedida() {
  SetComandoLOG("CarregaUnidadesMedida");
  CarregaDecodificando(
      *ecf_, carregandoTabela_, [&] { ecf_->CarregaUnidadesMedida(); }, [&]() -> auto& { return ecf_->UnidadesMedida(); });
}
TOrviECFUnidadeMedida* TOrviECF::AchaUMDDescricao(const std::string& descricao) {
  LogSeVazio("AchaUMDDescricao( " + descricao + " )");
  return ecf_->AchaUMDDescricao(descricao);
}
TOrviECFUnidadeMedida* TOrviECF::AchaUMDIndice(const std::string& indice) {
  std::string i = util::Trim(indice);
  LogSeVazio("AchaUMDIndice( " + i + " )");
  return ecf_->AchaUMDIndice(i);
}
void TOrviECF::ProgramaUnidadeMedida(std::string& descricao) {
  SetComandoLOG("ProgramaUnidadeMedida( " + descricao + " )");
  // The encoded text stays in the caller's variable, so a caller that wants to show the name
  // afterwards has to keep its own copy.
  descricao = ecf_->CodificarPaginaDeCodigoECF(descricao);
  ecf_->ProgramaUnidadeMedida(descricao);
}

}  // namespace devices::ecf
