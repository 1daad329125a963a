#pragma once
// The point of sale's side of the forms' door: every menu row, key, button
// and hook that opens a function's form asks its code (core/direitos.h)
// first; refused, common's "Aviso" box ("Você não tem permissão para efetuar
// esta operação.") and nothing opens. Without a data module nobody is signed
// in, so nothing opens either.
#include "pos/core/direitos.h"

#include <string_view>

namespace pos {

bool EntraNoForm(ContextoJanelas* dm, std::string_view codigo);
inline bool EntraNoForm(ContextoJanelas& dm, std::string_view codigo) { return EntraNoForm(&dm, codigo); }

}  // namespace pos
