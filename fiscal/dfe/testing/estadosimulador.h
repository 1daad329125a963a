#pragma once
// The simulator's memory between runs: what it authorised, cancelled and
// voided, as records of text fields in a small file of the station. Each
// write goes to a temporary file that is flushed to disk and renamed over the
// old one, so a crash leaves either the old store or the new one.

#include <string>
#include <vector>

namespace fiscal::dfe::testing {

using Registro = std::vector<std::string>;

// A missing file is an empty store; a damaged one raises std::runtime_error
// (the simulator refuses to start rather than forget documents silently).
std::vector<Registro> LerRegistros(const std::string& arquivo);
// Raises std::runtime_error when the store cannot be written durably.
void GravarRegistros(const std::string& arquivo, const std::vector<Registro>& registros);

}  // namespace fiscal::dfe::testing
