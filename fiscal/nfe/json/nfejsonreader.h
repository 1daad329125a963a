#pragma once
// Reader of the NF-e JSON form.

#include <fiscal/nfe/nfe.h>

#include <string_view>

namespace fiscal::nfe {

class TNFeJSONReader {
 public:
  // Bound to the document, which it does not own.
  explicit TNFeJSONReader(TNFe* AOwner) : NFe(AOwner) {}

  TNFe* NFe;

  // Reads the JSON text, or the file a short text names. The text is read
  // into a fresh document that replaces the bound one only when the whole
  // text was read: a failure leaves the bound document as it was. Returns
  // true; failures are exceptions: "String JSON informada não é válida",
  // "Objeto JSON incorreto ou inválido", "Objeto JSON incorreto. Chave
  // \"NFe\" não encontrada" (or "infNFe"), the JSON library's parse and
  // type errors, a strict code's "Valor string inválido para ..." and the
  // conversion errors of dates and numbers given as text.
  bool LerJSON(std::string_view AJSONString);
};

}  // namespace fiscal::nfe
