#include "nfeiniwriter.h"

#include "iniform.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/nfe/exceptions.h>

namespace fiscal::nfe {

std::string TNFeIniWriter::GravarIni() const {
  if (!dfe::ValidarChave(NFe->infNFe.ID))
    throw EOrviNFeException("NFe Inconsistente para gerar INI. Chave Inválida.");
  platform::sys::TMemIniFile tabela;
  ini::Form form(tabela, false);
  // The form routines take the model by reference for both directions;
  // writing only reads it.
  ini::SecoesNFe(form, const_cast<TNFe&>(*NFe), ini::Config{});
  return tabela.GetText();
}

}  // namespace fiscal::nfe
