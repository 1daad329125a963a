#pragma once
// Where a matrix printout goes, with its preview: the programs' receipts,
// statements and coupon copies.
#include "common/matriz.h"
#include "common/matrix_printer.h"

#include <platform/ui/component.h>

#include <string>

namespace common {

// The page in a fixed font; "&Imprimir" sends it to the port (`continuo`
// leaves out the form feeds), "&Fechar" closes. Failures are shown.
void PreviaMatricial(platform::ui::Component* dono, const char* titulo, const TMatriz& pagina, const std::string& porta,
                     bool continuo);
// A matrix printout as the station's settings ask (LeSaidaMatricial):
// the preview, whose "&Imprimir" sends the page to the printer's port, or
// straight to the port on continuous paper. Failures are shown.
void SaidaMatriz(platform::ui::Component* owner, const char* titulo, const TMatriz& pagina);
// The same with the way out given (the preview or straight to the port);
// `continuo` leaves out the form feeds from either.
void SaidaMatriz(platform::ui::Component* owner, const char* titulo, const TMatriz& pagina,
                 const SaidaMatricial& saida, bool continuo);

}  // namespace common
