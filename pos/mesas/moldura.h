#pragma once
// The frame of the point of sale's line tickets: Report/TituloRodape35.rpt
// (narrow printers) or TituloRodape40.rpt around lines already laid out.
#include <platform/report/prepared.h>

#include <string>
#include <vector>

namespace pos::mesas {

// The template of a width: 35 gives TituloRodape35.rpt, anything else 40.
std::string ModeloMoldura(int colunas);
// The lines framed, ready to print; a missing template raises ErroMesas
// naming it.
platform::report::PreparedReport Emoldura(const std::string& pasta, int colunas, const std::string& empresa,
                                          const std::string& titulo, const std::vector<std::string>& linhas);

}  // namespace pos::mesas
