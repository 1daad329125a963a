#pragma once
// Schema check of a written NF-e/NFC-e against the official layout 4.00
// package kept in the configured schema folder (PathSchemas). The package is
// published by the tax authority on the NF-e portal; see README.md.

#include <platform/xml/schema.h>

#include <string>
#include <string_view>

namespace fiscal::nfe {

// "procNFe_v4.00.xsd" for a distribution document (root nfeProc), else "nfe_v4.00.xsd".
std::string NomeSchemaNFe(std::string_view xml);

// Validates against the schema of NomeSchemaNFe in pathSchemas. A missing
// folder or schema file throws platform::xml::XmlError; an invalid document
// gives a result with the schema engine's messages.
platform::xml::ValidationResult ValidarSchemaNFe(std::string_view xml, const std::string& pathSchemas);

}  // namespace fiscal::nfe
