#pragma once
// What the program hands the supplier-XML import: the entry-taxation form,
// the product lookup (Tag 98) and the product register on a line's product.
#include <backoffice/purchases/importxml_form.h>

namespace backoffice {

struct ContextoForms;

purchases::ContextoImportacao ContextoImportacaoDoPrograma(const ContextoForms& cx);
// The same with the program's own context (the start-up's data module).
purchases::ContextoImportacao ContextoImportacaoDoPrograma();

}  // namespace backoffice
