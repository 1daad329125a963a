/*
 * Runs SchemaSet against the schema files of the test folder and checks which failures come back
 * as a result and which are thrown. Each test makes its own set, so no compiled schema carries
 * over from one to the next.
 */
#include <platform/xml/schema.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using platform::xml::SchemaSet;
using platform::xml::XmlError;

namespace {

std::string schemaFolder() {
  // Without the variable the path is relative, so the tests then have to be started from the
  // source root.
  const char* src = std::getenv("MV_SOURCE_DIR");
  return std::string(src ? src : ".") + "/platform/xml/tests/schemas";
}

constexpr const char* kValid =
    R"(<pedido xmlns="http://example.com/pedido" versao="1.00"><numero>12</numero>)"
    R"(<cliente>Maria</cliente></pedido>)";

}  // namespace

TEST(SchemaSet, ValidDocumentPasses) {
  SchemaSet schemas(schemaFolder());
  auto result = schemas.validate(std::string_view(kValid), "pedido.xsd");
  EXPECT_TRUE(result.valid) << result.message();
  EXPECT_TRUE(result.errors.empty());
}

TEST(SchemaSet, MissingRequiredElementNamesIt) {
  SchemaSet schemas(schemaFolder());
  auto result = schemas.validate(
      std::string_view(R"(<pedido xmlns="http://example.com/pedido" versao="1.00"><numero>12</numero></pedido>)"),
      "pedido.xsd");
  ASSERT_FALSE(result.valid);
  // The wording is the schema engine's own, so this line depends on libxml2's message text.
  EXPECT_NE(result.message().find("Missing child element"), std::string::npos) << result.message();
  EXPECT_NE(result.message().find("cliente"), std::string::npos) << result.message();
}

TEST(SchemaSet, TypeFromIncludedSchemaIsChecked) {
  SchemaSet schemas(schemaFolder());
  // Differs from kValid only in numero, A1 instead of 12, so the error has to name that element.
  auto result = schemas.validate(
      std::string_view(R"(<pedido xmlns="http://example.com/pedido" versao="1.00"><numero>A1</numero>)"
                       R"(<cliente>Maria</cliente></pedido>)"),
      "pedido.xsd");
  ASSERT_FALSE(result.valid);
  EXPECT_NE(result.message().find("numero"), std::string::npos) << result.message();
}

TEST(SchemaSet, MissingSchemaFileIsAnError) {
  SchemaSet schemas(schemaFolder());
  // The constructor does not look for files; the missing schema is noticed only when validate
  // loads it.
  EXPECT_THROW(schemas.validate(std::string_view(kValid), "nao_existe.xsd"), XmlError);
}

TEST(SchemaSet, MalformedDocumentIsReportedNotThrown) {
  SchemaSet schemas(schemaFolder());
  // Parsing fails before the schema is loaded, and the parser's message becomes the single entry
  // of the result.
  auto result = schemas.validate(std::string_view("<pedido><numero>"), "pedido.xsd");
  EXPECT_FALSE(result.valid);
  EXPECT_FALSE(result.message().empty());
}
