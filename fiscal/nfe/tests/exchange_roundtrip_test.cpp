// Every golden document of the writer, written to its INI form and to its
// JSON form and read back from each into a new document, is written as the
// same XML, byte for byte.
#include <fiscal/nfe/ini/nfeinireader.h>
#include <fiscal/nfe/ini/nfeiniwriter.h>
#include <fiscal/nfe/json/nfejsonreader.h>
#include <fiscal/nfe/json/nfejsonwriter.h>
#include <fiscal/nfe/nfexmlwriter.h>
#include <fiscal/nfe/readers/nfexmlreader.h>

#include <fiscal/dfe/fusohorario.h>
#include <platform/xml/document.h>

#include "goldenlist.h"
#include "nfebuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fiscal::nfe {
namespace {

using testing::FirstDifference;
using testing::GoldenDocuments;
using testing::ReadFile;

class ExchangeRoundTrip : public testing::StateTimeZone {
 protected:
  static std::string Xml(TNFe& nfe) {
    TNFeXmlWriter writer(nfe);
    writer.IdCSRT = nfe.infRespTec.idCSRT;
    writer.CSRT = testing::kToken;
    writer.GerarXml();
    platform::xml::WriteOptions indented;
    indented.indent = true;
    return platform::xml::Document::parse(writer.Xml()).toString(indented);
  }

  // Each golden document through `ida` (model to text) and `volta` (text into
  // a new model), then written as XML again.
  void EveryGolden(const std::function<std::string(const TNFe&)>& ida,
                   const std::function<void(const std::string&, TNFe&)>& volta) {
    const auto names = GoldenDocuments();
    if (names.empty()) GTEST_SKIP() << "no golden documents in " << testing::GoldenPath("");
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const std::string golden = ReadFile(testing::GoldenPath(name));
      TNFe lido;
      TNFeXmlReader reader(&lido);
      reader.Arquivo = golden;
      ASSERT_TRUE(reader.LerXml());
      const std::string texto = ida(lido);
      TNFe novo;
      volta(texto, novo);
      const std::string again = Xml(novo);
      EXPECT_TRUE(again == golden) << FirstDifference(golden, again) << "\n" << texto.substr(0, 20000);
    }
  }
};

TEST_F(ExchangeRoundTrip, IniGivesTheSameXml) {
  EveryGolden([](const TNFe& nfe) { return TNFeIniWriter(&nfe).GravarIni(); },
              [](const std::string& texto, TNFe& nfe) { ASSERT_TRUE(TNFeIniReader(&nfe).LerIni(texto)); });
}

// The JSON form carries the document, not the authorisation protocol that an
// nfeProc holds beside it: the protocol is carried over as the list would.
TEST_F(ExchangeRoundTrip, JsonGivesTheSameXml) {
  TProcNFe protocolo;
  EveryGolden(
      [&](const TNFe& nfe) {
        protocolo = nfe.procNFe;
        return TNFeJSONWriter(&nfe).GerarJSON();
      },
      [&](const std::string& texto, TNFe& nfe) {
        ASSERT_TRUE(TNFeJSONReader(&nfe).LerJSON(texto));
        nfe.procNFe = protocolo;
      });
}

}  // namespace
}  // namespace fiscal::nfe
