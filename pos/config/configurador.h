#pragma once
// The station configurator lives below the programs (estacao/), shared with
// the configuration tool; the point of sale keeps its names.
#include <estacao/configurador.h>

namespace pos {
namespace config = ::estacao;
}  // namespace pos
