// XML Schema (XSD) validation against schema files of one folder.
#pragma once

#include <platform/xml/document.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::xml {

struct ValidationResult {
  bool valid = true;
  std::vector<std::string> errors;  // the schema engine's messages, one per problem
  // The messages joined by line breaks (empty when valid).
  std::string message() const;
};

// Compiles each schema file once and validates documents against it.
// Schema includes and imports are read from local files only.
class SchemaSet {
 public:
  explicit SchemaSet(std::string folder);
  ~SchemaSet();
  SchemaSet(const SchemaSet&) = delete;
  SchemaSet& operator=(const SchemaSet&) = delete;

  const std::string& folder() const { return folder_; }

  // schemaFile is a name inside the folder or an absolute path. A missing
  // or broken schema throws XmlError; an invalid document does not.
  ValidationResult validate(const Document& doc, const std::string& schemaFile);
  ValidationResult validate(std::string_view xmlText, const std::string& schemaFile);

 private:
  struct Compiled;
  Compiled& load(const std::string& schemaFile);
  std::string folder_;
  std::map<std::string, std::unique_ptr<Compiled>> cache_;
};

}  // namespace platform::xml
