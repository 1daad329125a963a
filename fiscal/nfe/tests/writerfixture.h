#pragma once
// Fixture of the writer tests: state time-zone offsets, alerts laid out as
// "%ID% %TAG% %MSG%", and the written document read back as a tree.

#include <fiscal/nfe/nfexmlwriter.h>

#include <fiscal/dfe/fusohorario.h>
#include <platform/xml/document.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fiscal::nfe::testing {

using platform::xml::Document;
using platform::xml::Node;

class NFeWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = dfe::FusoHorarioConfigurado();
    dfe::ConfigurarFusoHorario({dfe::tzPCN, ""});
  }
  void TearDown() override { dfe::ConfigurarFusoHorario(saved_); }

  // Writes the document and reads the result back as a tree.
  Document Write(TNFe& nfe, TNFeXmlWriter* keep = nullptr) {
    TNFeXmlWriter local(nfe);
    TNFeXmlWriter& w = keep ? *keep : local;
    w.IdCSRT = idCSRT;
    w.CSRT = csrt;
    w.Opcoes().FormatoAlerta = "%ID% %TAG% %MSG%";
    w.GerarXml();
    alerts = w.ListaDeAlertas();
    xml = w.Xml();
    return Document::parse(xml);
  }
  std::string Indented(TNFe& nfe) {
    Document d = Write(nfe);
    platform::xml::WriteOptions o;
    o.indent = true;
    return d.toString(o);
  }
  bool HasAlert(const std::string& text) const {
    return std::find(alerts.begin(), alerts.end(), text) != alerts.end();
  }
  static std::string Text(const Document& d, const char* name) { return d.root().findFirst(name).text(); }
  static bool Has(const Document& d, const char* name) { return !d.root().findFirst(name).isNull(); }

  int idCSRT = 0;
  std::string csrt;
  std::vector<std::string> alerts;
  std::string xml;
  dfe::TTimeZoneConf saved_;
};

// Local names of the element children of a node, in order.
inline std::vector<std::string> Names(const Node& n) {
  std::vector<std::string> out;
  for (const Node& c : n.children()) out.push_back(c.localName());
  return out;
}

}  // namespace fiscal::nfe::testing
