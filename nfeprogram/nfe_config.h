#pragma once
// The NF-e program's NF-e component with its two DANFE printers, the
// settings fixed on them, and ConfiguraNFe: the current company's settings
// applied before every NF-e operation (sign-in, company choice, manager,
// emission, correction letter).
#include "nfeprogram/dm.h"

// The NF-e models have a member named emit, a keyword macro of the window
// library: hide it while they are read, whatever came first.
#pragma push_macro("emit")
#undef emit
#include <fiscal/nfe/danfe/danfefr.h>
#include <fiscal/nfe/danfe/danferl.h>
#include <fiscal/nfe/webservices/orvinfe.h>
#pragma pop_macro("emit")

#include <functional>
#include <string>

namespace nfeprogram {

struct ComponentesNFe {
    ComponentesNFe();
    ComponentesNFe(const ComponentesNFe&) = delete;
    ComponentesNFe& operator=(const ComponentesNFe&) = delete;

    ::fiscal::nfe::TOrviNFe OrviNFe1;
    ::fiscal::nfe::danfe::TOrviNFeDANFEFR Danfe;
    ::fiscal::nfe::danfe::TOrviNFeDANFeRL danferl;
};

// A printer's margins in centimetres (the printers keep millimetres).
Margens MargensDe(const ::fiscal::nfe::danfe::TOrviDFeReport& r);
void AplicaMargens(::fiscal::nfe::danfe::TOrviDFeReport& r, const Margens& m);

// The label of the status window for a status of the component; "" hides it.
std::string TextoStatusNfe(::fiscal::nfe::TStatusOrviNFe status);

// The fixed root of the XML and PDF folders ("c:\Mirvanel" unless
// dovuzazodav.ini [MVNFe] PastaRaiz names another), mapped below the data root.
std::string PastaRaizNFe(const TDM& dm);

// The technical responsible's CSRT of an environment (dovuzazodav.ini
// [CSRT] ID_HOMOLOGACAO / TOKEN_HOMOLOGACAO, ID_PRODUCAO / TOKEN_PRODUCAO;
// identifiers 2 and 3 by default).
struct CSRT {
    int Id = 0;
    std::string Token;
};
CSRT CSRTDoAmbiente(const TDM& dm, bool producao);

// The window the set-up may speak through: the message box (text, title,
// kind). Unset: nothing shown.
using AvisoNFe = std::function<void(const std::string&, const std::string&, const std::string&)>;

// ConfiguraNFe: the company's PARAMETROS row on the component, its state,
// the folders (created), the templates, schemas and service table. False
// when a step failed: the steps before it stay applied, nothing is shown.
// An expired certificate is warned through `aviso` ("Certificado Vencido!").
bool ConfiguraNFe(TDM& dm, const AvisoNFe& aviso = {});

}  // namespace nfeprogram
