/*
 * Checks the text of three requests and the reading of their answers: number invalidation,
 * taxpayer registry query and CSC administration. A test fills a record's fields and compares
 * `GerarXML` with the exact expected text. For answers it loads the XML and inspects the parsed
 * fields, including what happens when elements are missing or a second answer is read into the
 * same object. Two of the requests are also validated against their schemas, and the invalidation
 * has to be signed first.
 */
#include <fiscal/nfe/webservices/admcsc.h>
#include <fiscal/nfe/webservices/conscad.h>
#include <fiscal/nfe/webservices/inutnfe.h>

#include <fiscal/dfe/tests/xmllint.h>

#include <platform/cert/tests/testpki.h>
#include <platform/net/dfessl.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

namespace fiscal::nfe {
namespace {

// An empty result means valid, and one starting with "skip:" is logged without failing the test.
// The block declares its own `r`, so an argument that mentions a variable called r would bind to
// this one.
#define EXPECT_SCHEMA_OK(xml, schema)                                  \
  do {                                                                 \
    const std::string r = dfe::testing::ValidarComXmllint(xml, schema); \
    if (r.rfind("skip:", 0) == 0) GTEST_LOG_(INFO) << r;               \
    else EXPECT_EQ(r, "") << xml;                                      \
  } while (0)

// The year has four digits and the CNPJ keeps its punctuation, so tests that start from this
// record also exercise how `GerarXML` normalises both.
TinutNFe Exemplo() {
  TinutNFe i;
  i.tpAmb = dfe::taHomologacao;
  i.cUF = 35;
  i.ano = 2024;
  i.CNPJ = "11.222.333/0001-81";
  i.modelo = 55;
  i.serie = 1;
  i.nNFIni = 10;
  i.nNFFin = 20;
  i.xJust = "Numeracao pulada por falha do sistema";
  i.Versao = "4.00";
  return i;
}

TEST(InutNFe, IdAndRequestOfTheExample) {
  TinutNFe i = Exemplo();
  const std::string xml = i.GerarXML();
  // The Id joins "ID", state 35, year 24, the 14-digit CNPJ, model 55, series 001 and the two
  // numbers padded to nine digits: 2+2+2+14+2+3+9+9 = 43 characters.
  EXPECT_EQ(i.ID, "ID3524" "11222333000181" "55001000000010000000020");
  EXPECT_EQ(i.ID.size(), 43u);
  // `GerarXML` changes the record: 2024 has been reduced to 24 in the field itself.
  EXPECT_EQ(i.ano, 24);
  EXPECT_EQ(xml,
            "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"" + i.ID +
                "\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>24</ano><CNPJ>11222333000181</CNPJ>"
                "<mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>20</nNFFin>"
                "<xJust>Numeracao pulada por falha do sistema</xJust></infInut></inutNFe>");
  // Again: the same Id and ano.
  const std::string id = i.ID;
  // The second call starts from the already reduced year 24 and must leave it alone.
  i.GerarXML();
  EXPECT_EQ(i.ID, id);
  EXPECT_EQ(i.ano, 24);
  // The file name drops the two letters "ID" and keeps the digits.
  EXPECT_EQ(i.ObterNomeArquivo(), id.substr(2) + "-ped-inu.xml");

  // Signed with the test certificate, the request is what the schema asks for.
  platform::net::TDFeSSL ssl;
  // The certificate and its password must be in place before `Assinar`. The request is signed
  // because the schema requires a Signature element, which the text from `GerarXML` lacks.
  ssl.SetArquivoPFX(platform::cert::testing::TestPki::shared().company.p12.string());
  ssl.SetSenha(platform::cert::testing::TestPki::shared().password);
  EXPECT_SCHEMA_OK(ssl.Assinar(xml, "inutNFe", "infInut"), "inutNFe_v4.00.xsd");
}

TEST(InutNFe, CpfOfMatoGrossoAndEscapedJustification) {
  TinutNFe mt = Exemplo();
  // State 51 is the case in which an 11-digit number is written as CPF. In the Id it is padded to
  // 14 digits, so the length stays 43.
  mt.cUF = 51;
  mt.CNPJ = "123.456.789-09";
  std::string xml = mt.GerarXML();
  EXPECT_EQ(mt.ID, "ID5124" "00012345678909" "55001000000010000000020");
  EXPECT_NE(xml.find("<CPF>12345678909</CPF>"), std::string::npos);
  TinutNFe sp = Exemplo();
  // With state 35 the same 11 digits stay in the CNPJ element and enter the Id without padding,
  // which makes it 40 characters long.
  sp.CNPJ = "123.456.789-09";
  xml = sp.GerarXML();
  EXPECT_NE(xml.find("<CNPJ>12345678909</CNPJ>"), std::string::npos);
  EXPECT_EQ(sp.ID, "ID3524" "12345678909" "55001000000010000000020");

  // A justification cannot change the request.
  TinutNFe malicioso = Exemplo();
  malicioso.xJust = "texto</xJust><cUF>99</cUF><xJust>mais texto";
  xml = malicioso.GerarXML();
  EXPECT_NE(xml.find("<xJust>texto&lt;/xJust&gt;&lt;cUF&gt;99&lt;/cUF&gt;&lt;xJust&gt;mais texto</xJust>"),
            std::string::npos);
  EXPECT_EQ(xml.find("<cUF>99</cUF>"), std::string::npos);
}

TEST(InutNFe, ReadsARequestAndAProcInutNFe) {
  const std::string pedido =
      "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"ID35241122233300018155001000000010000000020\">"
      "<tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>24</ano><CNPJ>11222333000181</CNPJ><mod>55</mod>"
      "<serie>1</serie><nNFIni>10</nNFIni><nNFFin>20</nNFFin><xJust>Justificativa do pedido</xJust></infInut>"
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#ID35241122233300018155001000000010000000020\">"
      "<DigestValue>dig=</DigestValue></Reference></SignedInfo><SignatureValue>sig=</SignatureValue></Signature></inutNFe>";
  // Builds the answer half. `xJust` is a whole element or nothing, so one helper covers answers
  // with and without a justification.
  auto resposta = [](const std::string& xJust) {
    return "<retInutNFe versao=\"4.00\"><infInut Id=\"ID135240000000099\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
           "<cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo><cUF>35</cUF><ano>24</ano>"
           "<CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>20</nNFFin>"
           "<dhRecbto>2024-05-10T14:30:00-03:00</dhRecbto><nProt>135240000000099</nProt>" + xJust +
           "</infInut></retInutNFe>";
  };
  TinutNFe i;
  ASSERT_TRUE(i.LerXMLFromString("<procInutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + pedido +
                                 resposta("") + "</procInutNFe>"));
  EXPECT_EQ(i.Versao, "4.00");
  // Both halves contain an infInut with an Id; this field takes the one from the request, not
  // "ID135240000000099".
  EXPECT_EQ(i.ID, "ID35241122233300018155001000000010000000020");
  EXPECT_EQ(i.nNFFin, 20);
  EXPECT_EQ(i.CNPJ, "11222333000181");
  EXPECT_EQ(i.signature.DigestValue, "dig=");
  EXPECT_EQ(i.RetInutNFe.cStat, 102);
  EXPECT_EQ(i.RetInutNFe.nProt, "135240000000099");
  EXPECT_EQ(i.RetInutNFe.xJust, "Justificativa do pedido");  // the answer had none
  TinutNFe j;
  ASSERT_TRUE(j.LerXMLFromString("<procInutNFe versao=\"4.00\">" + pedido + resposta("<xJust>Da resposta</xJust>") +
                                 "</procInutNFe>"));
  // The answer's own justification wins; the request's text is a fallback for when the answer has
  // none.
  EXPECT_EQ(j.RetInutNFe.xJust, "Da resposta");
  // A request read back keeps its signature when written again.
  EXPECT_NE(j.GerarXML().find("<SignatureValue>sig=</SignatureValue>"), std::string::npos);
  // Text that is not XML gives false, with no exception reaching the caller.
  TinutNFe ruim;
  EXPECT_FALSE(ruim.LerXMLFromString("não é XML"));
}

TEST(ConsCad, RequestAndAnswer) {
  TConsCad c;
  c.UF = "SP";
  c.IE = "110042490114";
  c.CNPJ = "11222333000181";
  c.Versao = "2.00";
  // `IE` and `CNPJ` are both set, yet one identifier is written: the state registration comes
  // first.
  EXPECT_EQ(c.GerarXML(),
            "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ>"
            "<UF>SP</UF><IE>110042490114</IE></infCons></ConsCad>");
  EXPECT_SCHEMA_OK(c.GerarXML(), "consCad_v2.00.xsd");
  // With `IE` empty the CNPJ is used, and with both empty the request falls through to CPF, which
  // is written even when it has no value.
  c.IE.clear();
  EXPECT_NE(c.GerarXML().find("<CNPJ>11222333000181</CNPJ>"), std::string::npos);
  // This value is escaped but not reduced to digits, unlike the CNPJ of the invalidation request.
  c.CNPJ = "1<2";
  EXPECT_NE(c.GerarXML().find("<CNPJ>1&lt;2</CNPJ>"), std::string::npos);
  c.CNPJ.clear();
  EXPECT_NE(c.GerarXML().find("<CPF></CPF>"), std::string::npos);

  auto infCad = [](const std::string& cnpj, bool ender) {
    return "<infCad><IE>1</IE><CNPJ>" + cnpj + "</CNPJ><UF>SP</UF><cSit>1</cSit><indCredNFe>1</indCredNFe>"
           "<indCredCTe>4</indCredCTe><xNome>EMPRESA</xNome><CNAE>4711301</CNAE><dIniAtiv>2001-02-03</dIniAtiv>" +
           std::string(ender ? "<ender><xLgr>RUA A</xLgr><nro>10</nro><cMun>3550308</cMun><xMun>SAO PAULO</xMun>"
                               "<CEP>01310100</CEP></ender>" : "") + "</infCad>";
  };
  TRetConsCad r;
  // The documents here lack their leading zeros: 13 digits are restored to a 14-digit CNPJ and 9
  // digits to an 11-digit CPF. The entries' CNPJ gets the same padding.
  r.XmlRetorno = "<retConsCad versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>SP</verAplic>"
                 "<cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo><UF>SP</UF>"
                 "<CNPJ>1222333000181</CNPJ><CPF>123456789</CPF><dhCons>2024-05-10T10:00:00-03:00</dhCons><cUF>35</cUF>" +
                 infCad("1222333000181", true) + infCad("11222333000181", false) + infCad("2", true) +
                 "</infCons></retConsCad>";
  ASSERT_TRUE(r.LerXML());
  EXPECT_EQ(r.cStat, 111);
  EXPECT_EQ(r.CNPJ, "01222333000181");
  EXPECT_EQ(r.CPF, "00123456789");
  ASSERT_EQ(r.InfCad.Count(), 3);
  EXPECT_EQ(r.InfCad[0].CNPJ, "01222333000181");
  EXPECT_EQ(r.InfCad[0].cMun, 3550308);
  EXPECT_EQ(r.InfCad[0].CEP, "01310100");
  EXPECT_EQ(r.InfCad[0].CNAE, 4711301);
  EXPECT_DOUBLE_EQ(r.InfCad[0].dIniAtiv, platform::sys::EncodeDate(2001, 2, 3));
  // The second entry has no ender element, so its address fields stay empty or zero and take
  // nothing from the entry before it.
  EXPECT_EQ(r.InfCad[1].xLgr, "");
  EXPECT_EQ(r.InfCad[1].cMun, 0);
  // Reading into the same object replaces the list: the count becomes 1, not 4.
  r.XmlRetorno = "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat>" + infCad("11222333000181", false) +
                 "</infCons></retConsCad>";
  ASSERT_TRUE(r.LerXML());
  EXPECT_EQ(r.InfCad.Count(), 1);
  TRetConsCad semInfCons;
  // A well-formed answer without infCons is still a successful read; empty text, checked next, is
  // not.
  semInfCons.XmlRetorno = "<retConsCad versao=\"2.00\"/>";
  EXPECT_TRUE(semInfCons.LerXML());
  TRetConsCad vazio;
  EXPECT_FALSE(vazio.LerXML());
}

TEST(AdmCSC, RequestAndAnswer) {
  TAdmCSCNFCe a;
  a.Versao = "1.00";
  a.tpAmb = dfe::taHomologacao;
  a.raizCNPJ = "11222333";
  a.idCsc = 2;
  a.codigoCsc = "A<B";
  // The operation was not set, so the default query applies, and the CSC data is left out although
  // both of its fields are filled.
  EXPECT_EQ(a.GerarXML(),
            "<admCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp>"
            "<raizCNPJ>11222333</raizCNPJ></admCscNFCe>");
  // Revoking writes dadosCsc, with the identifier padded to six digits: 2 becomes 000002.
  a.indOP = ioRevogaCSC;
  EXPECT_EQ(a.GerarXML(),
            "<admCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb><indOp>3</indOp>"
            "<raizCNPJ>11222333</raizCNPJ><dadosCsc><idCsc>000002</idCsc><codigoCsc>A&lt;B</codigoCsc></dadosCsc>"
            "</admCscNFCe>");
  // The file name is built from the current time, so the clock is fixed for this check. It is
  // process-wide state and must be released afterwards, or later tests would see this date.
  platform::sys::SetFixedNow(platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 0));
  EXPECT_EQ(a.ObterNomeArquivo(), "20240510143000-ped-csc.xml");
  platform::sys::ClearFixedNow();

  TRetAdmCSCNFCe r;
  r.XmlRetorno = "<retAdmCscNFCe versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp><cStat>150</cStat>"
                 "<xMotivo>Consulta realizada</xMotivo><dadosCsc><idCsc>1</idCsc><codigoCsc>AAA</codigoCsc></dadosCsc>"
                 "<dadosCsc><idCsc>2</idCsc><codigoCsc>BBB</codigoCsc></dadosCsc></retAdmCscNFCe>";
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.cStat, 150);
  ASSERT_EQ(r.dadosCsc.Count(), 2);
  EXPECT_EQ(r.dadosCsc[1].idCsc, 2);
  EXPECT_EQ(r.dadosCsc[1].codigoCsc, "BBB");
  // Unknown codes do not fail this reader: environment 9 becomes production and operation 7
  // becomes query. The entries from the previous answer are gone too.
  r.XmlRetorno = "<retAdmCscNFCe versao=\"1.00\"><tpAmb>9</tpAmb><indOp>7</indOp><cStat>151</cStat></retAdmCscNFCe>";
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.dadosCsc.Count(), 0);
  EXPECT_EQ(r.tpAmb, dfe::taProducao);
  EXPECT_EQ(r.indOP, ioConsultaCSC);
}

}  // namespace
}  // namespace fiscal::nfe
