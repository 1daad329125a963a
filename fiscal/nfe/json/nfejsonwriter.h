#pragma once
// Writer of the NF-e JSON form.

#include <fiscal/nfe/nfe.h>

#include <string>

namespace fiscal::nfe {

class TNFeJSONWriter {
 public:
  // Bound to the document, which it only reads.
  explicit TNFeJSONWriter(const TNFe* AOwner) : NFe(AOwner) {}

  const TNFe* NFe;

  // {"NFe":{"infNFe":{...},"infNFeSupl":{...}}}, compact, keys in the
  // layout's order. Date-times carry the offset of the configured time zone
  // (fiscal/dfe/fusohorario.h). Raises EOrviNFeException for an item whose
  // ICMS situation has no group in the layout.
  std::string GerarJSON() const;
};

}  // namespace fiscal::nfe
