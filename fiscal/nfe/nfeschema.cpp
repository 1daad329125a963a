#include "nfeschema.h"

#include <platform/xml/document.h>

#include <memory>

namespace fiscal::nfe {

std::string NomeSchemaNFe(std::string_view xml) {
  platform::xml::Document doc = platform::xml::Document::parse(xml);
  return doc.root().localName() == "nfeProc" ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd";
}

platform::xml::ValidationResult ValidarSchemaNFe(std::string_view xml, const std::string& pathSchemas) {
  // Compiling the package takes a while; one set per folder is kept.
  thread_local std::string folder;
  thread_local std::unique_ptr<platform::xml::SchemaSet> schemas;
  if (!schemas || folder != pathSchemas) {
    schemas = std::make_unique<platform::xml::SchemaSet>(pathSchemas);
    folder = pathSchemas;
  }
  return schemas->validate(xml, NomeSchemaNFe(xml));
}

}  // namespace fiscal::nfe
