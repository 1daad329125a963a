#pragma once
// Binds each value to its parameter by name (a query's or a procedure's), in
// place of one ParamByName line a value.
#include <platform/db/lookup.h>

namespace backoffice {

template <class Comando>
void Liga(Comando& c, const platform::db::Binds& valores) {
    for (const auto& [nome, valor] : valores) c.ParamByName(nome).SetValue(valor);
}

// `binds` with `mais` after them: a statement's shared values and its own.
inline platform::db::Binds Com(platform::db::Binds binds, const platform::db::Binds& mais) {
    binds.insert(binds.end(), mais.begin(), mais.end());
    return binds;
}

}  // namespace backoffice
