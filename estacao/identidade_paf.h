#pragma once
// The PAF identity of the station's programs, read by the configurator and
// by the point of sale's registers files.
#include <string>
#include <vector>

namespace estacao {

// The PAF identity values the point of sale does not take from the auxiliary
// file: PafEcf.ini [PAF] VERSAO_ER (used while the auxiliary file has none),
// ARQUIVOS_AUTENTICADOS (the programs digested into MVPDvGen.txt, ";"
// between names) and PRINCIPAL_EXE (the main program's entry).
struct TIdentidadePAF {
    std::string VersaoER = "1.12";
    std::vector<std::string> ArquivosAutenticados = {"MVNFe.exe", "MVPDV.exe", "MVBalcao.exe"};
    std::string PrincipalExe = "MVPDV.exe";
};
// `padrao` gives the values a missing key leaves (the point of sale's own by default).
TIdentidadePAF LeIdentidadePAF(const std::string& pastaPrograma, TIdentidadePAF padrao = {});

}  // namespace estacao
