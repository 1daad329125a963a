// The printer as the RFD journal reads it: each reading goes to the driver
// as it is, without the component's log labels or trimming.
#include "devices/ecf/component/ecf.h"

namespace devices::ecf {

bool TOrviECF::MFDImpressora() { return ecf_->MFD(); }
// One maker's printers do not answer CNPJ and IE.
bool TOrviECF::ContribuinteNaImpressora() const { return modelo_ != TOrviECFModelo::ecfSchalter; }
std::string TOrviECF::RFDIDImpressora() { return ecf_->RFDID(); }
std::string TOrviECF::LeNumSerie() { return ecf_->GetNumSerie(); }
std::string TOrviECF::LeCNPJ() { return ecf_->GetCNPJ(); }
std::string TOrviECF::LeIE() { return ecf_->GetIE(); }
std::string TOrviECF::LeNumCRO() { return ecf_->GetNumCRO(); }
std::string TOrviECF::LeNumCRZ() { return ecf_->GetNumCRZ(); }
std::string TOrviECF::LeNumCupom() { return ecf_->GetNumCupom(); }
std::string TOrviECF::LeNumCCF() { return ecf_->GetNumCCF(); }
std::string TOrviECF::LeNumGNF() { return ecf_->GetNumGNF(); }
std::string TOrviECF::LeNumGRG() { return ecf_->GetNumGRG(); }
std::string TOrviECF::LeNumCDC() { return ecf_->GetNumCDC(); }
std::string TOrviECF::LeNumVersao() { return ecf_->GetNumVersao(); }
std::string TOrviECF::LeNumECF() { return ecf_->GetNumECF(); }
TDateTime TOrviECF::LeDataMovimento() { return ecf_->GetDataMovimento(); }
double TOrviECF::LeSubtotal() { return ecf_->GetSubtotal(); }
std::string TOrviECF::LeDadosUltimaReducaoZ() { return ecf_->GetDadosUltimaReducaoZ(); }

fiscal::paf::TOrviRFDConsumidor TOrviECF::LeConsumidor() {
  const auto& c = ecf_->Consumidor();
  return {c.Atribuido(), c.Nome(), c.Documento()};
}

}  // namespace devices::ecf
