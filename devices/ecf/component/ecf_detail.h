#pragma once
// Helpers the component's operation files share (not part of the interface).
#include <string>

#include <platform/sys/currency.h>

#include "devices/ecf/component/ecf.h"

namespace devices::ecf::detail {

// RoundTo 2: exact halves go to the even neighbour.
inline double RoundTo2(double v) { return platform::sys::Currency::FromDouble(v).RoundHalfEven(2).ToDouble(); }
inline std::string Bool(bool b) { return b ? "-1" : "0"; }

// CR LF and "|" become line feeds.
inline std::string QuebrasDeLinha(std::string t) {
  for (std::size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "\n");
  for (char& c : t)
    if (c == '|') c = '\n';
  return t;
}

// The guarded driver call: a handled error lets the operation go on as if the driver had succeeded.
template <class F>
void Guardado(F chamada, const TOrviECF::TOrviECFEventoOnError& erro) {
  try {
    chamada();
  } catch (...) {
    bool tratado = false;
    if (erro) erro(tratado);
    if (!tratado) throw;
  }
}

}  // namespace devices::ecf::detail
