// Every golden document of the writer, read back and written again, gives
// the same bytes: nothing the writer puts out is lost or changed by the reader.
#include <fiscal/nfe/nfexmlwriter.h>
#include <fiscal/nfe/readers/nfexmlreader.h>

#include <fiscal/dfe/fusohorario.h>
#include <platform/xml/document.h>

#include "goldenlist.h"
#include "nfebuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fiscal::nfe {
namespace {

using testing::FirstDifference;
using testing::GoldenDocuments;
using testing::ReadFile;

using RoundTrip = testing::StateTimeZone;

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
