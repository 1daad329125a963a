// Reading MDF-e events and the event, situation and not-closed answers.
#include <fiscal/mdfe/retornosmdfe.h>

#include <gtest/gtest.h>

using namespace fiscal::mdfe;
namespace dfe = fiscal::dfe;

namespace {
// The 44-digit access key used throughout: it begins with state code 35 and holds CNPJ
// 11222333000181, the same CNPJ the last test writes into its events.
const std::string kChave = "35240511222333000181580010000000151123456789";
const std::string kNs = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";

// Builds the service's infEvento for one event, with only the status code variable. Type 110112
// and protocol 935240000000009 are fixed text, so a test that needs others replaces them in the
// returned string.
std::string Resultado(int cStat) {
  return "<infEvento Id=\"ID935240000000009\"><tpAmb>2</tpAmb><verAplic>SIM</verAplic><cOrgao>35</cOrgao><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>Evento registrado e vinculado a MDF-e</xMotivo><chMDFe>" + kChave +
         "</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento><nSeqEvento>1</nSeqEvento>"
         "<dhRegEvento>2024-05-02T18:01:00-03:00</dhRegEvento><nProt>935240000000009</nProt></infEvento>";
}
}  // namespace

// Goes from writing to reading: an event is generated from fields, wrapped with a result in a
// procEventoMDFe, and parsed back. Both the request side (InfEvento) and the result side
// (retEvento) must come out of that one text.
TEST(RetornosMDFe, EventWithItsResult) {
  TEventoMDFe e;
  auto& ev = e.Evento.New().InfEvento;
  ev.tpAmb = dfe::taHomologacao;
  ev.chMDFe = kChave;
  ev.tpEvento = dfe::teEncerramento;
  ev.nSeqEvento = 1;
  ev.detEvento.nProt = "935240000000001";
  ev.detEvento.cUF = 41;
  ev.detEvento.cMun = 4106902;
  ev.detEvento.indEncPorTerceiro = dfe::tiSim;
  e.GerarXml();
  // Keeps the text from the eventoMDFe root on, because an XML declaration may not stand inside
  // another element.
  const std::string evento = e.XmlEnvio.substr(e.XmlEnvio.find("<eventoMDFe"));
  TRetEventoMDFe r;
  r.XmlRetorno = "<procEventoMDFe " + kNs + " versao=\"3.00\">" + evento + "<retEventoMDFe versao=\"3.00\">" +
                 Resultado(135) + "</retEventoMDFe></procEventoMDFe>";
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.versao, "3.00");
  // The Id is generated, not set above: "ID", type 110112, the key, then the sequence in two
  // digits, so nSeqEvento 1 ends it in "01".
  EXPECT_EQ(r.InfEvento.Id, "ID110112" + kChave + "01");
  EXPECT_EQ(r.InfEvento.tpEvento, dfe::teEncerramento);
  EXPECT_EQ(r.InfEvento.detEvento.cMun, 4106902);
  EXPECT_EQ(r.InfEvento.detEvento.indEncPorTerceiro, dfe::tiSim);
  EXPECT_EQ(r.InfEvento.versaoEvento, "3.00");
  // An assertion rather than an expectation, since the next line indexes the list.
  ASSERT_EQ(r.retEvento.Count(), 1);
  EXPECT_EQ(r.retEvento[0].RetInfEvento.nProt, "935240000000009");
  // The holder retEventoMDFe has no cStat of its own, so the answer's 135 comes from the infEvento
  // inside it.
  EXPECT_EQ(r.cStat, 135);
  EXPECT_NE(r.retEvento[0].RetInfEvento.XML.find("<xEvento>Encerramento</xEvento>"), std::string::npos);

  // Unclosed elements and an empty XmlRetorno both have to make LerXml return false.
  TRetEventoMDFe ruim;
  ruim.XmlRetorno = "<retEventoMDFe><infEvento>";
  EXPECT_FALSE(ruim.LerXml());
  TRetEventoMDFe vazio;
  EXPECT_FALSE(vazio.LerXml());
}

// Uses the flat form, where protMDFe and procEventoMDFe hold their content directly. Three
// different codes (132 for the answer, 100 for the protocol, 135 for the event) show that no level
// takes its value from another.
TEST(RetornosMDFe, SituationAndNotClosedAnswers) {
  TRetConsSitMDFe s;
  s.XmlRetorno = "<retConsSitMDFe " + kNs + " versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>SIM</verAplic><cStat>132</cStat>"
                 "<xMotivo>Encerramento de MDF-e homologado</xMotivo><cUF>35</cUF>"
                 "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><chMDFe>" + kChave +
                 "</chMDFe><nProt>935240000000001</nProt><cStat>100</cStat></infProt></protMDFe>"
                 "<procEventoMDFe versao=\"3.00\"><eventoMDFe><infEvento Id=\"X\"><tpAmb>2</tpAmb><tpEvento>110112"
                 "</tpEvento></infEvento></eventoMDFe><retEventoMDFe>" + Resultado(135) +
                 "</retEventoMDFe></procEventoMDFe></retConsSitMDFe>";
  ASSERT_TRUE(s.LerXml());
  EXPECT_EQ(s.cStat, 132);
  EXPECT_EQ(s.protMDFe.nProt, "935240000000001");
  EXPECT_EQ(s.protMDFe.Versao(), "3.00");
  ASSERT_EQ(s.procEventoMDFe.Count(), 1);
  EXPECT_EQ(s.procEventoMDFe[0].RetEventoMDFe->retEvento[0].RetInfEvento.cStat, 135);

  // Two infMDFe elements must give two entries in the order of the text; the second is recognised
  // by its protocol "2".
  TRetConsMDFeNaoEnc n;
  n.XmlRetorno = "<retConsMDFeNaoEnc " + kNs + " versao=\"3.00\"><tpAmb>2</tpAmb><cStat>111</cStat><cUF>35</cUF>"
                 "<infMDFe><chMDFe>" + kChave + "</chMDFe><nProt>1</nProt></infMDFe><infMDFe><chMDFe>2</chMDFe>"
                 "<nProt>2</nProt></infMDFe></retConsMDFeNaoEnc>";
  ASSERT_TRUE(n.LerXml());
  EXPECT_EQ(n.cStat, 111);
  ASSERT_EQ(n.InfMDFe.Count(), 2);
  EXPECT_EQ(n.InfMDFe[1].nProt, "2");
  // The same object is reused after a successful read, so the false result must come from this
  // text and not from what was read before.
  n.XmlRetorno = "<retConsMDFeNaoEnc><tpAmb>7</tpAmb></retConsMDFeNaoEnc>";
  EXPECT_FALSE(n.LerXml());  // an environment outside its table
}

// The schema's form: the protocol and each event inside a holder of the same
// name; both events keep their keys and results.
TEST(RetornosMDFe, SituationAnswerInTheSchemaFormKeepsItsEvents) {
  // Makes one event with its result in the doubled form. The replacements count characters: 6 for
  // the type "110112", and 22 for "<nProt>" (7) plus the 15 protocol digits, leaving the closing
  // tag in place.
  auto evento = [](const std::string& tipo, const std::string& nProt) {
    std::string ret = Resultado(135);
    ret.replace(ret.find("110112"), 6, tipo);
    ret.replace(ret.find("<nProt>935240000000009"), 22, "<nProt>" + nProt);
    return "<procEventoMDFe versao=\"3.00\"><procEventoMDFe " + kNs + " versao=\"3.00\"><eventoMDFe versao=\"3.00\">"
           "<infEvento Id=\"ID" + tipo + kChave + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chMDFe>" +
           kChave + "</chMDFe><dhEvento>2024-05-02T18:00:00-03:00</dhEvento><tpEvento>" + tipo +
           "</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"3.00\"/></infEvento></eventoMDFe>"
           "<retEventoMDFe versao=\"3.00\">" + ret + "</retEventoMDFe></procEventoMDFe></procEventoMDFe>";
  };
  TRetConsSitMDFe s;
  // The answer says 101 and its protocol 100, followed by a closing (110112) and a cancellation
  // (110111), each with its own protocol so that a mix-up would show.
  s.XmlRetorno = "<retConsSitMDFe " + kNs + " versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>SIM</verAplic><cStat>101</cStat>"
                 "<xMotivo>Cancelamento de MDF-e homologado</xMotivo><cUF>35</cUF>"
                 "<protMDFe versao=\"3.00\"><protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><chMDFe>" + kChave +
                 "</chMDFe><nProt>935240000000001</nProt><cStat>100</cStat></infProt></protMDFe></protMDFe>" +
                 evento("110112", "935240000000002") + evento("110111", "935240000000003") + "</retConsSitMDFe>";
  ASSERT_TRUE(s.LerXml());
  EXPECT_EQ(s.protMDFe.nProt, "935240000000001");
  EXPECT_EQ(s.protMDFe.chDFe, kChave);
  ASSERT_EQ(s.procEventoMDFe.Count(), 2);
  // Listed in the order in which the events stand in the answer, because the loop compares by
  // index.
  const struct {
    dfe::TOrviTipoEvento tipo;
    const char* nProt;
  } esperados[] = {{dfe::teEncerramento, "935240000000002"}, {dfe::teCancelamento, "935240000000003"}};
  for (int i = 0; i < 2; ++i) {
    // Each entry holds its event through a pointer; the request's key and type and the service's
    // result are read from the same object.
    const TRetEventoMDFe& r = *s.procEventoMDFe[i].RetEventoMDFe;
    EXPECT_EQ(r.InfEvento.chMDFe, kChave) << i;
    EXPECT_EQ(r.InfEvento.tpEvento, esperados[i].tipo) << i;
    ASSERT_EQ(r.retEvento.Count(), 1) << i;
    EXPECT_EQ(r.retEvento[0].RetInfEvento.nProt, esperados[i].nProt) << i;
    EXPECT_EQ(r.retEvento[0].RetInfEvento.cStat, 135) << i;
  }
}
