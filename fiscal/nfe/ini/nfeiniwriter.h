#pragma once
// Writer of the NF-e INI form.

#include <fiscal/nfe/nfe.h>

#include <string>

namespace fiscal::nfe {

class TNFeIniWriter {
 public:
  // Bound to the document, which it only reads.
  explicit TNFeIniWriter(const TNFe* AOwner) : NFe(AOwner) {}

  const TNFe* NFe;

  // The INI text: "[section]" and "key=value" lines joined by CR LF, no
  // blank line, one line break at the end. Numbers and dates in the fixed
  // Brazilian form ("10,5", "dd/mm/yyyy hh:nn:ss"); values holding a line
  // break, starting with "[" or with blanks at an edge are escaped "\xHH".
  // Raises EOrviNFeException "NFe Inconsistente para gerar INI. Chave
  // Inválida." when infNFe's ID is no valid access key.
  std::string GravarIni() const;
};

}  // namespace fiscal::nfe
