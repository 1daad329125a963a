// The MDF-e reader: writer then reader gives the same document, and the
// reading rules of missing, odd and older values.
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/mdfe/mdfexmlreader.h>
#include <fiscal/mdfe/mdfexmlwriter.h>

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace fiscal::mdfe;
namespace dfe = fiscal::dfe;

namespace {

// Reads MDF-e text into the model and checks it in two ways: by writing the model again and
// comparing the text, and by feeding small hand-made documents with odd values. The round trip
// uses the golden road manifest, which the writer's modal tests compare against and can
// regenerate. The fixture fixes the time zone, because the dates in that text carry an offset. An
// unreadable golden file gives an empty string, which the round trip rejects before parsing.
std::string Golden() {
  const char* s = std::getenv("MV_SOURCE_DIR");
  std::ifstream in(std::string(s ? s : ".") + "/fiscal/mdfe/tests/golden/mdfe_rodo01.xml", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Uses a new reader per call but keeps the caller's model, so values already in m show whether
// reading replaces or keeps them.
void Ler(TMDFe& m, const std::string& xml) {
  TMDFeXmlReader r(&m);
  r.Arquivo = xml;
  r.LerXml();
}

// Takes a non-const model because the writer stores generated values, such as the Id, back into
// it.
std::string Escrever(TMDFe& m) {
  TMDFeXmlWriter w(m);
  w.GerarXml();
  return w.Xml();
}

// versao is text rather than a number so that odd forms such as "3,00" can be passed. resto lands
// after ide but still inside infMDFe.
std::string Mini(const std::string& ide, const std::string& resto = {}, const std::string& versao = "3.00") {
  return "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe1\" versao=\"" + versao + "\"><ide>" +
         ide + "</ide>" + resto + "</infMDFe></MDFe>";
}

// The time zone is process-wide state. Restoring it in TearDown also covers a test that leaves
// early on a failed ASSERT.
class Leitor : public ::testing::Test {
 protected:
  void SetUp() override {
    antes_ = dfe::FusoHorarioConfigurado();
    dfe::ConfigurarFusoHorario({dfe::tzPCN, ""});
  }
  void TearDown() override { dfe::ConfigurarFusoHorario(antes_); }
  dfe::TTimeZoneConf antes_;
};

}  // namespace

TEST_F(Leitor, WriterThenReaderGivesTheSameDocument) {
  const std::string original = Golden();
  ASSERT_FALSE(original.empty());
  TMDFe m;
  Ler(m, original);
  EXPECT_EQ(m.Ide.cMDF, 12345678);
  EXPECT_EQ(m.rodo.veicTracao.condutor[0].xNome, "JOAO DA SILVA");
  EXPECT_EQ(m.infDoc.infMunDescarga[0].infNFe.Count(), 1);
  // Comparing the whole text also covers fields that have no check of their own, including their
  // order and number format.
  EXPECT_EQ(Escrever(m), original);

  // With a protocol the distribution document reads back the same too.
  m.procMDFe.nProt = "935240000000001";
  m.procMDFe.cStat = 100;
  m.procMDFe.xMotivo = "Autorizado o uso do MDF-e";
  // .625 of a day is 15:00 and is exact in binary, so no rounding can shift the second between the
  // two writes.
  m.procMDFe.dhRecbto = 45414.625;
  m.procMDFe.tpAmb = dfe::taHomologacao;
  const std::string proc = Escrever(m);
  TMDFe lido;
  Ler(lido, proc);
  EXPECT_EQ(lido.procMDFe.nProt, "935240000000001");
  EXPECT_EQ(lido.procMDFe.cStat, 100);
  EXPECT_EQ(Escrever(lido), proc);
}

TEST_F(Leitor, FrameAndErrors) {
  TMDFe m;
  TMDFeXmlReader r(&m);
  // Arquivo is still empty at this point. The same reader is used again below, so a failed read
  // must not block a later one.
  EXPECT_THROW(r.LerXml(), std::exception);  // no text
  r.Arquivo = "<enviMDFe><idLote>1</idLote></enviMDFe>";
  try {
    r.LerXml();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Arquivo xml incorreto.");
  }
  // A distribution document holding just the protocol is accepted: the protocol is read and the
  // manifest's Id stays empty.
  r.Arquivo = "<mdfeProc><protMDFe><infProt><tpAmb>2</tpAmb><nProt>9</nProt></infProt></protMDFe></mdfeProc>";
  EXPECT_TRUE(r.LerXml());
  EXPECT_EQ(m.procMDFe.nProt, "9");
  EXPECT_EQ(m.infMDFe.Id, "");
  // A null destination is accepted by the constructor and reported by LerXml.
  TMDFeXmlReader nulo(nullptr);
  nulo.Arquivo = "<MDFe/>";
  try {
    nulo.LerXml();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Destino não informado, informe a classe [TMDFe] de destino.");
  }
}

TEST_F(Leitor, ValueRules) {
  TMDFe m;
  // The text below has neither seg nor infAdic. The list is expected to be emptied while the plain
  // text field keeps its old value, so reading into a used model is not a full reset.
  m.seg.New().xSeg = "ANTIGA";
  m.infAdic.infCpl = "MANTIDO";
  // Each odd value has a defined outcome: -35 loses its sign, the unknown issuer type 9 becomes
  // teTransportadora, "1.234,56" reads as 1234.56, "abc" as 0 and version "3,00" as 3.0.
  std::string texto = Mini("<cUF>-35</cUF><tpEmit>9</tpEmit><modal>2</modal><dhEmi>2024-05-01T10:00:00-03:00</dhEmi>"
              "<indCanalVerde>1</indCanalVerde>",
              "<infModal versaoModal=\"3.00\"><rodo><codAgPorto>X</codAgPorto></rodo><aereo><nac>PR</nac></aereo></infModal>"
              "<tot><vCarga>1.234,56</vCarga><qCarga>abc</qCarga></tot>",
              "3,00");
  // Inserting before the last closing MDFe tag puts the supplement beside infMDFe, not inside it.
  texto.insert(texto.rfind("</MDFe>"), "<infMDFeSupl><qrCodMDFe><![CDATA[abc]]></qrCodMDFe></infMDFeSupl>");
  Ler(m, texto);
  EXPECT_EQ(m.infMDFe.versao, 3.0);
  EXPECT_EQ(m.Ide.cUF, 35);
  EXPECT_EQ(m.Ide.tpEmit, teTransportadora);
  EXPECT_EQ(m.Ide.modal, moAereo);
  EXPECT_EQ(m.aereo.nac, "PR");
  EXPECT_EQ(m.rodo.codAgPorto, "");  // the road group of an air manifest is ignored
  EXPECT_EQ(platform::sys::FormatDateTime("yyyy-mm-dd hh:nn:ss", m.Ide.dhEmi), "2024-05-01 10:00:00");
  EXPECT_EQ(m.Ide.indCanalVerde, dfe::tiSim);
  EXPECT_EQ(m.Ide.indCarregaPosterior, dfe::tiNao);
  EXPECT_DOUBLE_EQ(m.tot.vCarga, 1234.56);
  EXPECT_EQ(m.tot.qCarga, 0);
  EXPECT_EQ(m.seg.Count(), 0);
  EXPECT_EQ(m.infAdic.infCpl, "MANTIDO");
  EXPECT_EQ(m.infMDFeSupl.qrCodMDFe, "abc");

  TMDFe v1;
  Ler(v1, Mini("<indCanalVerde>1</indCanalVerde>", "", "1.00"));
  EXPECT_EQ(v1.Ide.indCanalVerde, dfe::tiNao);  // read only from version 3 on

  TMDFe r;
  Ler(r, Mini("<modal>1</modal>",
              "<infModal><rodo><infANTT><valePed><disp><CNPJForn>1</CNPJForn><CPFPg>12345678909</CPFPg></disp></valePed>"
              "<infPag><indAltoDesemp>1</indAltoDesemp><indAntecipaAdiant></indAntecipaAdiant></infPag></infANTT></rodo></infModal>"
              "<seg><nAver> 123 </nAver></seg><infAdic><infCpl> ABC </infCpl></infAdic>"));
  // A payer given as CPFPg lands in CNPJPg, the one field for both kinds of number.
  EXPECT_EQ(r.rodo.infANTT.valePed.disp[0].CNPJPg, "12345678909");
  EXPECT_EQ(r.rodo.infANTT.infPag[0].indAltoDesemp, dfe::tiSim);
  // An empty indicator tag reads as no, the same as a missing one.
  EXPECT_EQ(r.rodo.infANTT.infPag[0].indAntecipaAdiant, dfe::tiNao);
  // Spaces are kept in nAver but trimmed from infCpl, so the two fields must not be read by the
  // same rule.
  EXPECT_EQ(r.seg[0].aver[0].nAver, " 123 ");
  EXPECT_EQ(r.infAdic.infCpl, "ABC");
}
