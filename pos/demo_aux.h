#pragma once
// The demo station's PAF-ECF files: the installation's keys (paf_chaves.ini,
// owner-only, a fresh random cipher key and key pair) and the auxiliary file
// config_paf.mvpdv that marks the station as configured. Existing files are
// kept.
#include <string>

namespace pos {

void PreparaArquivoAuxiliarDemo(const std::string& home);

}  // namespace pos
