/*
 * Compiles XSD files with libxml2 and checks documents against them, turning the engine's error
 * callbacks into plain strings. Both validate overloads go through load, which finds or builds the
 * compiled schema in the cache, so a file is parsed once per normalised path for the life of the
 * set. Trouble with the document comes back inside the result instead of being thrown.
 */
#include "schema.h"

#include "detail/libxml.h"

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <filesystem>

namespace platform::xml {

namespace {

std::string cleanMessage(const xmlError* error) {
  std::string msg = error && error->message ? error->message : "erro de schema";
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  return msg;
}

// Runs as a callback from inside libxml2, with userData pointing at the vector registered beside
// it. Warnings are dropped, so they never make an error list non-empty.
void collect(void* userData, xmlError* error) {
  auto* errors = static_cast<std::vector<std::string>*>(userData);
  if (error && error->level >= XML_ERR_ERROR) errors->push_back(cleanMessage(error));
}

}  // namespace

std::string ValidationResult::message() const {
  std::string out;
  for (const auto& e : errors) {
    if (!out.empty()) out += "\n";
    out += e;
  }
  return out;
}

struct SchemaSet::Compiled {
  xmlSchema* schema = nullptr;
  ~Compiled() {
    if (schema) xmlSchemaFree(schema);
  }
};

SchemaSet::SchemaSet(std::string folder) : folder_(std::move(folder)) { detail::ensureInitialised(); }

SchemaSet::~SchemaSet() = default;

SchemaSet::Compiled& SchemaSet::load(const std::string& schemaFile) {
  namespace fs = std::filesystem;
  fs::path path = fs::path(schemaFile).is_absolute() ? fs::path(schemaFile) : fs::path(folder_) / schemaFile;
  // The normalised path is the cache key, so "a.xsd" and "./a.xsd" share one compiled schema.
  std::string key = path.lexically_normal().string();
  if (auto it = cache_.find(key); it != cache_.end()) return *it->second;
  if (!fs::exists(path)) throw XmlError("Schema não encontrado: " + key);

  std::vector<std::string> errors;
  xmlSchemaParserCtxt* pctxt = xmlSchemaNewParserCtxt(key.c_str());
  xmlSchemaSetParserStructuredErrors(pctxt, collect, &errors);
  auto compiled = std::make_unique<Compiled>();
  compiled->schema = xmlSchemaParse(pctxt);
  xmlSchemaFreeParserCtxt(pctxt);
  if (!compiled->schema) {
    std::string why = errors.empty() ? std::string() : ": " + errors.front();
    throw XmlError("Schema inválido: " + key + why);
  }
  return *cache_.emplace(key, std::move(compiled)).first->second;
}

ValidationResult SchemaSet::validate(const Document& doc, const std::string& schemaFile) {
  Compiled& compiled = load(schemaFile);
  ValidationResult result;
  xmlSchemaValidCtxt* vctxt = xmlSchemaNewValidCtxt(compiled.schema);
  xmlSchemaSetValidStructuredErrors(vctxt, collect, &result.errors);
  int rc = xmlSchemaValidateDoc(vctxt, doc.raw());
  xmlSchemaFreeValidCtxt(vctxt);
  // libxml2 returns 0 for a valid document, a positive code for an invalid one and -1 for an
  // internal failure. That last case may report no message, so the line below supplies one.
  result.valid = rc == 0;
  if (!result.valid && result.errors.empty()) result.errors.push_back("Falha interna na validação do schema");
  return result;
}

ValidationResult SchemaSet::validate(std::string_view xmlText, const std::string& schemaFile) {
  Document doc;
  try {
    doc = Document::parse(xmlText);
  } catch (const XmlError& e) {
    return ValidationResult{false, {e.what()}};
  }
  // Stays outside the try block so that an XmlError about the schema still reaches the caller;
  // only a failed parse of the text becomes a result.
  return validate(doc, schemaFile);
}

}  // namespace platform::xml
