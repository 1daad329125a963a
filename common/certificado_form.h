#pragma once
// The certificate store's picker ("Selecione o Certificado"): the certificates
// of the store's folder that open with the password given, one row each
// (serial number, holder, CNPJ, valid until). OK, Enter or a double click
// answers the row's serial number; Cancelar or Esc answers nothing.
#include "common/interposer.h"

#include <platform/cert/store.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <string>
#include <vector>

namespace common {

class TFrmSelCertificado : public TForm {
public:
    TFrmSelCertificado(platform::ui::Component* owner, std::vector<platform::cert::StoreEntry> certificados);

    // The serial number of the row chosen; empty when none is.
    std::string Escolhido() const;

    platform::ui::StringGrid* gridCertificados;
    platform::ui::Button *BtnOk, *BtnCancelar;

private:
    std::vector<platform::cert::StoreEntry> lista_;
};

// The picker over the store in `pasta` with `senha`; the serial chosen, empty
// when cancelled. A folder that is not there raises CertNotFoundError.
std::string SelecionarCertificado(platform::ui::Component* owner, const std::string& pasta, const std::string& senha);

}  // namespace common
