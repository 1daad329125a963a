/*
 * Checks that parsing refuses text with a DOCTYPE, whatever the declaration holds, while ordinary
 * entity and character references keep working. The parameterised suite feeds each text to
 * Document::parse and looks for the word DOCTYPE in the error; the plain tests cover malformed and
 * empty input.
 */
#include <platform/xml/document.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using platform::xml::Document;
using platform::xml::XmlError;

namespace {

struct HostileCase {
  // Becomes the suffix of the test name, so it must be unique and use only letters, digits or
  // underscores.
  const char* name;
  std::string text;
};

// A real file an external entity would disclose; removed at exit.
std::string secretFile() {
  struct Secret {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("mv_xml_secret_" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the path is handed out.
    Secret() { std::ofstream(path) << "SEGREDO"; }
    ~Secret() { std::filesystem::remove(path); }
  };
  static const Secret secret;
  return secret.path.string();
}

std::string billionLaughs() {
  std::string dtd = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    dtd += "<!ENTITY lol" + std::to_string(i) + " \"";
    // Level 1 refers ten times to the base entity and each later level ten times to the one
    // before, so lol9 stands for 10^9 copies from less than a kilobyte of text.
    for (int j = 0; j < 10; ++j) dtd += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
    dtd += "\">";
  }
  return "<?xml version=\"1.0\"?>" + dtd + "]><lolz>&lol9;</lolz>";
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, IsRefused) {
  try {
    Document doc = Document::parse(GetParam().text);
    FAIL() << "parsed: " << doc.toString();
  } catch (const XmlError& e) {
    // Matching the word shows that the declaration itself was refused, and not that a fetch or an
    // expansion failed later.
    EXPECT_NE(std::string(e.what()).find("DOCTYPE"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Parse, HostileInput,
    ::testing::Values(
        HostileCase{"ExternalEntity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secretFile() +
                                          "\">]><a>&x;</a>"},
        HostileCase{"BillionLaughs", billionLaughs()},
        HostileCase{"ParameterEntity", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"http://127.0.0.1:1/x.dtd\"> %p;]><a/>"},
        HostileCase{"ExternalDtd", "<!DOCTYPE a SYSTEM \"http://127.0.0.1:1/a.dtd\"><a/>"},
        HostileCase{"PlainDoctype", "<?xml version=\"1.0\"?><!DOCTYPE a><a>1</a>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Parse, MalformedTextGivesParserMessageWithLine) {
  try {
    Document::parse("<a>\n<b></a>");
    FAIL();
  } catch (const XmlError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("XML inválido"), std::string::npos) << msg;
    // The closing tag that does not match the open b is on the second line, and the message must
    // say so.
    EXPECT_NE(msg.find("linha 2"), std::string::npos) << msg;
  }
}

TEST(Parse, EmptyTextIsRefused) { EXPECT_THROW(Document::parse(""), XmlError); }

TEST(Parse, PredefinedAndCharacterReferencesStillWork) {
  Document doc = Document::parse("<a>&lt;x&gt; &amp; &#233;</a>");
  EXPECT_EQ(doc.root().text(), "<x> & \xC3\xA9");
}

}  // namespace
