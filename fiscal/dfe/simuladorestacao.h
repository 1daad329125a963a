#pragma once
// The training set-up of a demo station: where scripts/demo started the
// tax-service simulator, the station folder holds simulador.ini
// ([Certificado] ArquivoPFX, Senha, ArquivoCA; [Simulador] Schemas,
// SchemasMDFe; [NFCe] IdCSC, CSC) and an NFeConfig.ini pointing the homologation addresses at it.
// A component in homologation takes that certificate (unless its serial number
// and password name another of the station's store, the certificate's folder,
// which it then keeps), that authority and that service table (and the simulator's schema folder of its kind of document
// when its own holds none);
// a component in production is never redirected.

#include "orvidfe.h"

#include <string>

namespace fiscal::dfe {

struct TSimuladorEstacao {
  std::string ArquivoPFX, Senha, ArquivoCA, Schemas, SchemasMDFe, IniServicos, IdCSC, CSC;
};

// The station's simulator settings; false when the folder holds no complete
// set (simulador.ini with a certificate and its authority, NFeConfig.ini).
bool LerSimuladorEstacao(const std::string& pastaEstacao, TSimuladorEstacao& s);

// Applies them to a component in homologation; false (nothing changed) in
// production or without a complete set.
bool UsarSimuladorEstacao(TOrviDFe& dfe, const std::string& pastaEstacao, TSimuladorEstacao* lido = nullptr);

}  // namespace fiscal::dfe
