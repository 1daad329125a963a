#pragma once
// The PAF-ECF configuration parameters report: the program's identification
// and each parameter the tax authority may switch on, as one management
// report of the fiscal printer.
#include "pos/core/impressora.h"

#include <fiscal/paf/pafclass.h>

#include <string>
#include <vector>

namespace pos::paf {

// The PAF-ECF auxiliary file of the program folder: without it the station is
// not configured.
inline constexpr const char* kArquivoAuxiliar = "config_paf.mvpdv";

// The report's lines for a printer of `colunas` columns.
std::vector<std::string> LinhasConfiguracaoPAF(const fiscal::paf::TOrviECFInfoPaf& paf, int colunas);
// Prints them from the printer's auxiliary-file identification (TDM's
// ImprimeConfiguracaoPAF); nothing when the grand-total check refuses.
// Printer errors are raised.
void ImprimeConfiguracaoPAF(TFiscalECF& ecf);

}  // namespace pos::paf
