#pragma once
// The Z-reduction record, written by the printer's reduction event and the
// cash-register day alike.
#include "pos/core/dm.h"

#include <devices/ecf/driver/tabelas.h>
#include <platform/sys/ini.h>

namespace pos {

// Closes the register's open ABRE_FECHA_CAIXA rows on the day of `data` at
// the time of day of `hora`; raises when the database refuses.
void FechaDiaDoCaixa(ContextoJanelas& dm, platform::sys::TDateTime data, platform::sys::TDateTime hora);

// The Z-reduction record: closes the day's ABRE_FECHA_CAIXA rows, inserts
// MAPA_RESUMO and one ITENS_MAPA_RESUMO row per configured totaliser.
void GravaReducaoZ(ContextoJanelas& dm, const devices::ecf::TOrviECFAliquotas& aliquotas, const platform::sys::TMemIniFile& ini);

}  // namespace pos
