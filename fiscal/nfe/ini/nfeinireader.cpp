/*
 * Loads the text into an in-memory INI table, runs the form routines over it in reading mode, then
 * moves the finished document into NFe.
 */
#include "nfeinireader.h"

#include "iniform.h"

namespace fiscal::nfe {

bool TNFeIniReader::LerIni(std::string_view AIniString) {
  platform::sys::TMemIniFile tabela;
  ini::CarregarIni(AIniString, tabela);
  ini::Config cfg;
  cfg.versao = VersaoDFToStr(VersaoDF);
  cfg.ambiente = Ambiente;
  cfg.tpEmis = tpEmis;
  TNFe lido;
  ini::Form form(tabela, true);
  ini::SecoesNFe(form, lido, cfg);
  *NFe = std::move(lido);
  return true;
}

}  // namespace fiscal::nfe
