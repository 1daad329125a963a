/*
 * Sends a list of lines to the receipt output within one open and close pair.
 */
#include "pos/forms/caixa_forms.h"

namespace pos {

void ImprimeLinhas(TDMRelatorios& rel, const std::vector<std::string>& linhas) {
    rel.Abre_Simula();
    for (const std::string& l : linhas) rel.Imprime_Strings(l);
    rel.Fecha_Simula();
}

}  // namespace pos
