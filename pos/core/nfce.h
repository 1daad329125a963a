#pragma once
// The NFC-e component of the data module: its set-up from the company's
// parameters (ConfiguraNFCe) and the texts of its status window.
#include "pos/core/dm.h"

#include <fiscal/nfe/webservices/orvinfe.h>

#include <string>

namespace pos {

// The company's NFC-e folders below the XML root "c:\MVNFCe\XMLs\" (mapped).
struct PastasNFCe {
    std::string Eventos, Inutilizadas, Autorizadas, EnvioRetorno, PDF;
};
PastasNFCe PastasDaEmpresa(const std::string& cnpjNum);

// Folders (created), PARAMETROS of the company (certificate, environment,
// CSC), model 65 with layout 4.00 and QR code 2.00, the schemas under the
// program folder, the station's NFeConfig.ini as the service table.
PastasNFCe ConfiguraNFCe(ContextoJanelas& dm, fiscal::nfe::TOrviNFe& nfce);

// The status window's text; "" hides it (idle) or shows nothing (later states).
std::string TextoStatusNFCe(fiscal::nfe::TStatusOrviNFe status);

// Captions of the PAF configuration printout, each ": " and the text;
// a value without a caption gives "".
std::string TextoSimNao(bool valor);
std::string TextoIntegracaoPAF(int valor);
std::string TextoTipoDesenvolvimento(int valor);
std::string TextoTipoFuncionamento(int valor);

}  // namespace pos
