#pragma once
// "Vendas do Período", EFD choice: the sales of a period of the signed-in
// company as an EFD ICMS/IPI file (blocks 0, C, E, H and 1), signed and announced.
#include "pos/core/impressora.h"

#include <fiscal/sped/efdicms/spedfiscal.h>

#include <string>

namespace pos::paf {

using platform::sys::TDateTime;

// True for the CFOPs whose ICMS is a debit of the period: 5xxx, 6xxx and 1605.
bool CfopDebito(std::string_view cfop);
// The partial-totalizer number of C420: the first two characters of a taxed-rate
// code longer than 6 with "S" or "T" (01T1700 gives 1), else 0.
int NumeroTotalizador(std::string_view codigo);

// Fills the writer's blocks from the database. False (nothing filled) when the
// company's accountant data are missing; database errors raise.
bool MontaEFD(ContextoJanelas& dm, fiscal::sped::efdicms::TOrviSPEDFiscal& sped, TDateTime inicio, TDateTime fim);

// The whole file in the program folder; its full name, "" when nothing was
// written. Errors of the accountant data or of the writer are told and the file
// is neither signed nor announced; database errors raise with no file left.
std::string GeraEFD(ContextoJanelas& dm, TFiscalECF& ecf, TDateTime inicio, TDateTime fim);

}  // namespace pos::paf
