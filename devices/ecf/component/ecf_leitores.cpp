// The component's settings with a rule of their own and its printer readers.
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/component/ecf_detail.h"

namespace devices::ecf {

namespace util = platform::util;
using detail::RoundTo2;

// Accepts 0 to 3 inclusive. The range is tested before the driver is touched, so a rejected value
// such as -1 or 4 throws and leaves the driver's current setting as it was.
void TOrviECF::SetDecimaisPreco(int v) {
  if (v < 0 || v > 3) throw EOrviECFErro("Valor de DecimaisPreco deve estar entre 0-3");
  ecf_->SetDecimaisPreco(v);
}

// Same contract as SetDecimaisPreco, but quantities may carry one more decimal: 4 is accepted here
// and 5 throws.
void TOrviECF::SetDecimaisQtd(int v) {
  if (v < 0 || v > 4) throw EOrviECFErro("Valor de DecimaisQtd deve estar entre 0-4");
  ecf_->SetDecimaisQtd(v);
}

// Caps the value instead of throwing: with a driver TimeOut of 3, asking for 5 stores 3 and asking
// for 2 stores 2. The cap uses the TimeOut in force at this moment, so a TimeOut lowered
// afterwards does not pull the stored value down with it.
void TOrviECF::SetTempoInicioMsg(int v) { ecf_->TempoInicioMsg = std::min(v, ecf_->TimeOut()); }

// The simple readers share one shape: Le receives a name, a flag and a lambda. The driver getter
// sits inside the lambda, so it is not called until the lambda is invoked, and a new reader should
// keep its driver access in there too.
TDateTime TOrviECF::DataHora() { return Le("DataHora", false, [&] { return ecf_->GetDataHora(); }); }
std::string TOrviECF::NumCupom() { return Le("NumCupom", false, [&] { return ecf_->GetNumCupom(); }); }
std::string TOrviECF::NumECF() { return Le("NumECF", false, [&] { return ecf_->GetNumECF(); }); }
std::string TOrviECF::NumLoja() { return Le("NumLoja", false, [&] { return ecf_->GetNumLoja(); }); }
std::string TOrviECF::NumSerie() { return Le("NumSerie", false, [&] { return ecf_->GetNumSerie(); }); }
TDateTime TOrviECF::DataMovimento() { return Le("DataMovimento", false, [&] { return ecf_->GetDataMovimento(); }); }
TDateTime TOrviECF::DataHoraUltimaReducaoZ() {
  return Le("DataHoraUltimaReducaoZ", false, [&] { return ecf_->GetDataHoraUltimaReducaoZ(); });
}
TOrviECFTipoDocumento TOrviECF::TipoUltimoDocumento() {
  return Le("TipoUltimoDocumento", false, [&] { return ecf_->GetTipoUltimoDocumento(); });
}
std::string TOrviECF::UsuarioAtual() { return Le("UsuarioAtual", false, [&] { return ecf_->GetUsuarioAtual(); }); }
bool TOrviECF::PoucoPapel() { return Le("PoucoPapel", false, [&] { return ecf_->GetPoucoPapel(); }); }
bool TOrviECF::HorarioVerao() { return Le("HorarioVerao", false, [&] { return ecf_->GetHorarioVerao(); }); }
std::string TOrviECF::DadosReducaoZ() { return Le("DadosReducaoZ", false, [&] { return ecf_->GetDadosReducaoZ(); }); }
std::string TOrviECF::DadosUltimaReducaoZ() {
  return Le("DadosUltimaReducaoZ", false, [&] { return ecf_->GetDadosUltimaReducaoZ(); });
}
// The surrounding blanks are trimmed inside the lambda, so the value that leaves it is already the
// trimmed one.
std::string TOrviECF::CNPJ() { return Le("CNPJ", false, [&] { return util::Trim(ecf_->GetCNPJ()); }); }
std::string TOrviECF::IE() { return Le("IE", false, [&] { return util::Trim(ecf_->GetIE()); }); }
std::string TOrviECF::IM() { return Le("IM", true, [&] { return util::Trim(ecf_->GetIM()); }); }

// Reads the total with the driver's out-of-paper error ignored for the duration of this one read,
// then rounds to two decimals, exact halves going to the even neighbour: 0.125 becomes 0.12 and
// 0.375 becomes 0.38.
double TOrviECF::GrandeTotal() {
  return Le("GrandeTotal", false, [&] {
    // The caller's own choice is remembered because the flag belongs to the driver and also
    // governs later commands.
    bool ignorar = ecf_->IgnorarErroSemPapel;
    ecf_->IgnorarErroSemPapel = true;
    try {
      double gt = ecf_->GetGrandeTotal();
      ecf_->IgnorarErroSemPapel = ignorar;
      return RoundTo2(gt);
    } catch (...) {
      // The flag has to be restored on the failure path as well. Otherwise one failed read would
      // leave the driver ignoring the out-of-paper error from then on.
      ecf_->IgnorarErroSemPapel = ignorar;
      throw;
    }
  });
}

// Derives the value from the serial number instead of asking the printer for a separate field: a
// serial ending in "123A" gives "A", one ending in "1234" gives an empty string.
std::string TOrviECF::MFAdicional() {
  return Le("MF Adicional", false, [&] {
    std::string serie = ecf_->GetNumSerie();
    // An empty serial has no last character, and back() on it would be undefined, so a NUL stands
    // in; it is not a letter and leads to the empty result.
    char c = serie.empty() ? '\0' : serie.back();
    // The cast matters where char is signed: a byte above 127 would reach isalpha as a negative
    // number, which is undefined.
    return std::isalpha(static_cast<unsigned char>(c)) ? std::string(1, c) : std::string();
  });
}

std::string TOrviECF::Cliche() {
  return Le("Cliche", true, [&] {
    std::string bytes = ecf_->GetCliche();
    // NUL bytes go before decoding, because a std::string keeps them as ordinary characters and
    // they would otherwise travel on into the text.
    std::erase(bytes, '\0');
    return ecf_->DecodificarPaginaDeCodigoECF(bytes);
  });
}

std::string TOrviECF::NumCRO() { return Le("NumCRO", true, [&] { return ecf_->GetNumCRO(); }); }
std::string TOrviECF::NumCCF() { return Le("NumCCF", true, [&] { return ecf_->GetNumCCF(); }); }
std::string TOrviECF::NumGNF() { return Le("NumGNF", true, [&] { return ecf_->GetNumGNF(); }); }
std::string TOrviECF::NumGNFC() { return Le("NumGNFC", true, [&] { return ecf_->GetNumGNFC(); }); }
std::string TOrviECF::NumGRG() { return Le("NumGRG", true, [&] { return ecf_->GetNumGRG(); }); }
std::string TOrviECF::NumCDC() { return Le("NumCDC", true, [&] { return ecf_->GetNumCDC(); }); }
std::string TOrviECF::NumCFC() { return Le("NumCFC", true, [&] { return ecf_->GetNumCFC(); }); }
std::string TOrviECF::NumCFD() { return Le("NumCFD", true, [&] { return ecf_->GetNumCFD(); }); }
std::string TOrviECF::NumNCN() { return Le("NumNCN", true, [&] { return ecf_->GetNumNCN(); }); }
std::string TOrviECF::NumCCDC() { return Le("NumCCDC", true, [&] { return ecf_->GetNumCCDC(); }); }
std::string TOrviECF::NumCRZ() { return Le("NumCRZ", true, [&] { return ecf_->GetNumCRZ(); }); }
std::string TOrviECF::NumCOOInicial() { return Le("NumCOOInicial", true, [&] { return ecf_->GetNumCOOInicial(); }); }
std::string TOrviECF::NumSerieMFD() { return Le("NumSerieMFD", true, [&] { return ecf_->GetNumSerieMFD(); }); }
std::string TOrviECF::NumVersao() { return Le("NumVersao", true, [&] { return ecf_->GetNumVersao(); }); }
std::string TOrviECF::NumReducoesZRestantes() {
  return Le("NumReducoesZRestantes", true, [&] { return ecf_->GetNumReducoesZRestantes(); });
}
std::string TOrviECF::SubModeloECF() { return Le("SubModeloECF", true, [&] { return ecf_->GetSubModeloECF(); }); }
std::string TOrviECF::PAF() { return Le("PAF", true, [&] { return ecf_->GetPAF(); }); }
TDateTime TOrviECF::DataHoraSB() { return Le("DataHoraSB", true, [&] { return ecf_->GetDataHoraSB(); }); }
// The name given to Le is "NumUltimoItem", not the method's own name; ParamDescontoISSQN and
// MFAdicional differ in the same way, which matters when searching for these names.
int TOrviECF::NumUltItem() { return Le("NumUltimoItem", true, [&] { return ecf_->GetNumUltItem(); }); }
bool TOrviECF::ParamDescontoISSQN() {
  return Le("ParamDescontoISSQNClass", true, [&] { return ecf_->GetParamDescontoISSQN(); });
}
// Bypasses Le: the command label is set directly and the driver's object is handed out by
// reference, not as a copy.
TOrviECFTotalizadoresNaoTributados& TOrviECF::TotalizadoresNaoTributados() {
  SetComandoLOG("TotalizadoresNaoTributados");
  return ecf_->TotalizadoresNaoTributados();
}

// Generates one reader per total. MV_ECF_TOTAL(TotalTroco) expands to TotalTroco(), which calls
// GetTotalTroco() under the name "TotalTroco" and rounds the result like GrandeTotal, though
// without touching IgnorarErroSemPapel. A new entry therefore needs a matching declaration in the
// class and a Get-prefixed getter in the driver.
#define MV_ECF_TOTAL(Nome) \
  double TOrviECF::Nome() { return Le(#Nome, true, [&] { return RoundTo2(ecf_->Get##Nome()); }); }
MV_ECF_TOTAL(VendaBruta)
MV_ECF_TOTAL(TotalAcrescimos)
MV_ECF_TOTAL(TotalCancelamentos)
MV_ECF_TOTAL(TotalCancelamentosEmAberto)
MV_ECF_TOTAL(TotalDescontos)
MV_ECF_TOTAL(TotalTroco)
MV_ECF_TOTAL(TotalSubstituicaoTributaria)
MV_ECF_TOTAL(TotalNaoTributado)
MV_ECF_TOTAL(TotalIsencao)
MV_ECF_TOTAL(TotalNaoFiscal)
MV_ECF_TOTAL(TotalAcrescimosISSQN)
MV_ECF_TOTAL(TotalCancelamentosISSQN)
MV_ECF_TOTAL(TotalDescontosISSQN)
MV_ECF_TOTAL(TotalSubstituicaoTributariaISSQN)
MV_ECF_TOTAL(TotalIsencaoISSQN)
MV_ECF_TOTAL(TotalNaoTributadoISSQN)
MV_ECF_TOTAL(TotalAcrescimosOPNF)
MV_ECF_TOTAL(TotalCancelamentosOPNF)
MV_ECF_TOTAL(TotalDescontosOPNF)
#undef MV_ECF_TOTAL

TOrviECFDadosRZ& TOrviECF::DadosReducaoZClass() {
  // The label is set only when none is pending, so a label placed by an enclosing operation
  // survives this call.
  if (ecf_->ComandoLOG.empty()) SetComandoLOG("DadosReducaoZClass");
  return ecf_->DadosReducaoZClass();
}

void TOrviECF::CancelaImpressaoCheque() {
  SetComandoLOG("CancelaImpressaoCheque");
  ecf_->CancelaImpressaoCheque();
}

}  // namespace devices::ecf
