#include "nfeprogram/ger_onvio_form.h"

#include <common/em_construcao.h>

namespace nfeprogram {

void MostraGerOnvio(TDM&) {
    common::TFrmEmConstrucao f(nullptr, "TFrmGerOnvio", "Consulta Contábil");
    f.ShowModal();
}

}  // namespace nfeprogram
