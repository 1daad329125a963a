#include "nfeschema.h"

#include <platform/xml/document.h>

#include <memory>

namespace fiscal::nfe {

namespace {

std::string NomeSchemaDe(const platform::xml::Document& doc) {
  return doc.root().localName() == "nfeProc" ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd";
}

}  // namespace

std::string NomeSchemaNFe(std::string_view xml) { return NomeSchemaDe(platform::xml::Document::parse(xml)); }

platform::xml::ValidationResult ValidarSchemaNFe(std::string_view xml, const std::string& pathSchemas) {
  // Compiling the package takes a while; one set per folder is kept.
  thread_local std::string folder;
  thread_local std::unique_ptr<platform::xml::SchemaSet> schemas;
  if (!schemas || folder != pathSchemas) {
    schemas = std::make_unique<platform::xml::SchemaSet>(pathSchemas);
    folder = pathSchemas;
  }
  // One parse picks the schema and is checked against it.
  const platform::xml::Document doc = platform::xml::Document::parse(xml);
  return schemas->validate(doc, NomeSchemaDe(doc));
}

}  // namespace fiscal::nfe
