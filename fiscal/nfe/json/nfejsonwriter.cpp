#include "nfejsonwriter.h"

#include "jsonform.h"

namespace fiscal::nfe {

std::string TNFeJSONWriter::GerarJSON() const {
  js::Json nfe = js::Json::object();
  js::Form form(nfe, false);
  // The group routines take the model by reference for both directions;
  // writing only reads it.
  js::GruposNFe(form, const_cast<TNFe&>(*NFe));
  js::Json raiz = js::Json::object();
  raiz["NFe"] = std::move(nfe);
  return js::Serializar(raiz);
}

}  // namespace fiscal::nfe
