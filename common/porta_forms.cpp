/*
 * Holds one process-wide access question; PortaAberta asks it, or Acesso with kind "C" while none
 * is set, and EntraNoForm adds the refusal box.
 */
#include "common/porta_forms.h"

#include "common/register_forms.h"

namespace common {

namespace {

PodeAbrirForm& Porta() {
    static PodeAbrirForm f;
    return f;
}

}  // namespace

void DefinePortaForms(PodeAbrirForm f) { Porta() = std::move(f); }

bool PortaAberta(std::string_view codigo) {
    if (codigo.empty()) return true;
    return Porta() ? Porta()(codigo) : Acesso(codigo, "C");
}

bool EntraNoForm(std::string_view codigo) {
    if (PortaAberta(codigo)) return true;
    MostraSemPermissao();
    return false;
}

}  // namespace common
