// Every golden document of the writer, read back and written again, gives
// the same bytes: nothing the writer puts out is lost or changed by the reader.
#include <fiscal/nfe/nfexmlwriter.h>
#include <fiscal/nfe/readers/nfexmlreader.h>

#include <fiscal/dfe/fusohorario.h>
#include <platform/xml/document.h>

#include "golden.h"
#include "nfebuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fiscal::nfe {
namespace {

std::vector<std::string> GoldenDocuments() {
  std::vector<std::string> names;
  auto dir = testing::GoldenPath("");
  if (!std::filesystem::is_directory(dir)) return names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".xml") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    bool ge = static_cast<bool>(std::getline(e, le)), ga = static_cast<bool>(std::getline(a, la));
    if (!ge && !ga) return "differs after the last line";
    if (le != la || ge != ga)
      return "line " + std::to_string(line) + "\n expected: " + le + "\n   actual: " + la;
  }
}

class RoundTrip : public ::testing::Test {
 protected:
  // The golden documents carry the offsets of the issuer's state.
  void SetUp() override {
    saved_ = dfe::FusoHorarioConfigurado();
    dfe::ConfigurarFusoHorario({dfe::tzPCN, ""});
  }
  void TearDown() override { dfe::ConfigurarFusoHorario(saved_); }

 private:
  dfe::TTimeZoneConf saved_;
};

TEST_F(RoundTrip, EveryGoldenDocumentIsWrittenBackByteForByte) {
  std::vector<std::string> names = GoldenDocuments();
  if (names.empty()) GTEST_SKIP() << "no golden documents in " << testing::GoldenPath("");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string golden = ReadFile(testing::GoldenPath(name));
    TNFe nfe;
    TNFeXmlReader reader(&nfe);
    reader.Arquivo = golden;
    ASSERT_TRUE(reader.LerXml());
    // Written from the model, not given back as read.
    nfe.XMLOriginal.clear();

    TNFeXmlWriter writer(nfe);
    // The token itself is not in the document, only its hash and identifier.
    writer.IdCSRT = nfe.infRespTec.idCSRT;
    writer.CSRT = testing::kToken;
    writer.GerarXml();
    platform::xml::WriteOptions indented;
    indented.indent = true;
    const std::string again = platform::xml::Document::parse(writer.Xml()).toString(indented);
    EXPECT_TRUE(again == golden) << FirstDifference(golden, again);
  }
}

}  // namespace
}  // namespace fiscal::nfe
