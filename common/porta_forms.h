#pragma once
// The one door every form of the programs opens through: the access code of
// the function a form serves is asked before the form is made, whatever the
// route (menu row, ribbon button, pop-up item, key, another form's hook).
// Refused, the "Aviso" box and nothing opens. The actions that move money or
// fiscal documents ask their right again in their service.
#include <functional>
#include <string>
#include <string_view>

namespace common {

// Whether the signed-in user may open the function of an access code. A
// program sets its own (the back office reads it in a transaction of its
// own); unset, the forms' rights check with kind "C" (Acesso).
using PodeAbrirForm = std::function<bool(std::string_view codigo)>;
void DefinePortaForms(PodeAbrirForm f);

// The question alone: "" (a window of a form, a lookup for a choice: no
// function of its own) passes; any other code passes only when granted.
bool PortaAberta(std::string_view codigo);
// The door: asks; refused, shows "Você não tem permissão para efetuar esta
// operação." and answers false.
bool EntraNoForm(std::string_view codigo);

}  // namespace common
