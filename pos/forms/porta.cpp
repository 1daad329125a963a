/*
 * Passes an empty code even without a data module; `dm` is tested before being dereferenced.
 */
#include "pos/forms/porta.h"

#include <common/register_forms.h>

namespace pos {

bool EntraNoForm(ContextoJanelas* dm, std::string_view codigo) {
    if (codigo.empty()) return true;
    if (dm && PodeAbrirNoPDV(*dm, codigo)) return true;
    common::MostraSemPermissao();
    return false;
}

}  // namespace pos
