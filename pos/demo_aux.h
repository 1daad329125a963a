#pragma once
// The demo station's PAF-ECF files: the installation's keys (paf_chaves.ini,
// owner-only, a fresh random cipher key and key pair) and the auxiliary file
// config_paf.mvpdv that marks the station as configured. Existing files are
// kept.
#include <platform/db/database.h>

#include <string>

namespace pos {

void PreparaArquivoAuxiliarDemo(const std::string& home);

// The demo station's printer, set up as the station configurator sets up a
// printer: PafEcf.ini [ECF] (the virtual printer on ArquivoECF.txt, unless the
// station names another model), the printer's 18 % ICMS rate and the payment
// forms of the register programmed on it, INDICE_ECF / INDICE_FORMA_PAGAMENTO
// rewritten from the printer's tables, the serial in CAIXA and the printer
// authorised in the auxiliary file. Run after the demo's sale data.
void PreparaImpressoraDemo(const std::string& home, platform::db::Database& db);

// What the station configurator needs on the demo station, where missing:
// the printer catalogue dadosconfig.s3db, the demo's administrator password
// (the ADM user's "1234", as a salted hash), the software house of the demo's
// auxiliary file and the database's path for the server "." (this machine).
void PreparaConfiguradorDemo(const std::string& home);

}  // namespace pos
