/*
 * Checks the service status query and the batch receipt query in both directions. A request is
 * filled in, generated and compared as whole text, and some are also checked against their schema;
 * an answer is given as text, read, and compared field by field. The two request classes differ:
 * TConsStatServ returns the text from GerarXML, while TConsReciDFe returns success or failure and
 * leaves the text in its Gerador.
 */
#include <fiscal/dfe/consrecidfe.h>
#include <fiscal/dfe/consstatserv.h>

#include <platform/sys/datetime.h>

#include "xmllint.h"

#include <gtest/gtest.h>

namespace fiscal::dfe {
namespace {

// The whole attribute, name included: the classes place it in the opening tag as it is, before
// versao.
constexpr const char* kNs = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

// A result starting with skip: is only logged, so a passing run does not prove that the schema was
// checked; any other text that is not empty fails the test. The xml argument is evaluated again
// when the check fails, so it should be an expression that can be repeated.
#define EXPECT_SCHEMA_OK(xml, schema)                                     \
  do {                                                                    \
    const std::string r = testing::ValidarComXmllint(xml, schema);        \
    if (r.rfind("skip:", 0) == 0) GTEST_LOG_(INFO) << r;                  \
    else EXPECT_EQ(r, "") << xml;                                         \
  } while (0)

TEST(ConsStatServ, RequestTextWithAndWithoutCUF) {
  // The third argument is added to the root's name and the last says whether cUF is written.
  TConsStatServ com("4.00", kNs, "", true);
  com.tpAmb = taHomologacao;
  com.cUF = 35;
  EXPECT_EQ(com.GerarXML(),
            "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
            "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
  EXPECT_SCHEMA_OK(com.GerarXML(), "consStatServ_v4.00.xsd");
  // With MDFe and false the root becomes consStatServMDFe and has no cUF; tpAmb, not set here,
  // comes out as 1.
  TConsStatServ sem("3.00", "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"", "MDFe", false);
  EXPECT_EQ(sem.GerarXML(),
            "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>1</tpAmb>"
            "<xServ>STATUS</xServ></consStatServMDFe>");
  // The file name is made from the current time, so the clock is fixed; it must be released
  // afterwards or later tests in this process would run at that time.
  platform::sys::SetFixedNow(platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 0));
  EXPECT_EQ(com.ObterNomeArquivo(), "20240510143000-ped-sta.xml");
  platform::sys::ClearFixedNow();
}

TEST(RetConsStatServ, ReadsTheAnswer) {
  TRetConsStatServ r;
  r.XmlRetorno =
      "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
      "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF>"
      "<dhRecbto>2024-05-10T14:30:05-03:00</dhRecbto><tMed>2</tMed><dhRetorno>2024-05-10T15:00:00-03:00</dhRetorno>"
      "<xObs>obs</xObs></retConsStatServ>";
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.versao, "4.00");
  EXPECT_EQ(r.tpAmb, taHomologacao);
  EXPECT_EQ(r.cStat, 107);
  EXPECT_EQ(r.xMotivo, "Serviço em Operação");
  EXPECT_EQ(r.cUF, 35);
  EXPECT_DOUBLE_EQ(r.dhRecbto, platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 5));
  EXPECT_EQ(r.tMed, 2);
  EXPECT_EQ(r.xObs, "obs");

  // Fields missing from the answer read as 0 or empty and do not make the reading fail.
  TRetConsStatServ curto;
  curto.XmlRetorno = "<retConsStatServ versao=\"4.00\"><tpAmb>1</tpAmb><cStat>107</cStat></retConsStatServ>";
  ASSERT_TRUE(curto.LerXml());
  EXPECT_EQ(curto.tMed, 0);
  EXPECT_EQ(curto.xObs, "");
  EXPECT_EQ(curto.dhRetorno, 0);

  // Empty text, text that is not XML and an answer with tpAmb 3 all give false, not an exception.
  for (const char* ruim : {"", "isto não é XML", "<retConsStatServ><tpAmb>3</tpAmb></retConsStatServ>"}) {
    TRetConsStatServ x;
    x.XmlRetorno = ruim;
    EXPECT_FALSE(x.LerXml()) << ruim;
  }
}

TEST(ConsReciDFe, RequestThroughTheTextWriter) {
  TConsReciDFe c("4.00", kNs, "NFe");
  c.tpAmb = taHomologacao;
  c.nRec = "351000012345678";
  EXPECT_TRUE(c.GerarXML());
  EXPECT_EQ(c.Gerador.ArquivoFormatoXML,
            "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
            "<nRec>351000012345678</nRec></consReciNFe>");
  EXPECT_SCHEMA_OK(c.Gerador.ArquivoFormatoXML, "consReciNFe_v4.00.xsd");
  // Named after the receipt number, so no fixed clock is needed.
  EXPECT_EQ(c.ObterNomeArquivo(), "351000012345678-ped-rec.xml");
  c.nRec = "1234";
  // Four digits are too few for nRec: GerarXML reports it by returning false, yet the text is
  // still produced.
  EXPECT_FALSE(c.GerarXML());
  EXPECT_EQ(c.Gerador.ArquivoFormatoXML.find("<consReciNFe"), 0u);  // the text starts anew
}

// chave must have at least 40 characters, or substr(40) throws. The first 15 make the Id and what
// follows the 40th ends nProt: a key ending in 0011 gives 13524000000011.
std::string Prot(const std::string& chave, int cStat) {
  return "<protNFe versao=\"4.00\"><infProt Id=\"ID" + chave.substr(0, 15) + "\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
         "<chNFe>" + chave + "</chNFe><dhRecbto>2024-05-10T14:31:00-03:00</dhRecbto><nProt>1352400000" +
         chave.substr(40) + "</nProt><digVal>abc=</digVal><cStat>" + std::to_string(cStat) +
         "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cMsg>9</cMsg><xMsg>aviso</xMsg></infProt></protNFe>";
}

// The batch itself has no cMsg, so one read into the batch could only come from a protocol.
std::string RetConsReci(int cStat, const std::string& prots) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><nRec>351000012345678</nRec><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
         "<dhRecbto>2024-05-10T14:31:00-03:00</dhRecbto>" + prots + "</retConsReciNFe>";
}

TEST(RetConsReciDFe, ProtocolsOnlyWhenTheBatchIsProcessed) {
  const std::string k1 = "35240511222333000181550010000000101000000011";
  const std::string k2 = "35240511222333000181550010000000111000000021";
  const std::string k3 = "35240511222333000181550010000000121000000031";
  TRetConsReciDFe r("NFe");
  // The third protocol has a status of its own, 302, inside a batch whose status is 104.
  r.Leitor.Arquivo = RetConsReci(104, Prot(k1, 100) + Prot(k2, 100) + Prot(k3, 302));
  ASSERT_TRUE(r.LerXML());
  EXPECT_EQ(r.versao, "4.00");
  EXPECT_EQ(r.nRec, "351000012345678");
  EXPECT_EQ(r.cStat, 104);
  EXPECT_EQ(r.cUF, 35);
  EXPECT_EQ(r.cMsg, 0);  // a protocol's cMsg is not the batch's
  // ASSERT, because the lines below index the list.
  ASSERT_EQ(r.ProtDFe.Count(), 3);
  EXPECT_EQ(r.ProtDFe[0].chDFe, k1);
  EXPECT_EQ(r.ProtDFe[2].chDFe, k3);
  EXPECT_EQ(r.ProtDFe[2].cStat, 302);
  // The protocol's own text is kept exactly, outer tags included.
  EXPECT_EQ(r.ProtDFe[1].XMLprotDFe, Prot(k2, 100));
  EXPECT_EQ(r.ProtDFe[0].Id, "ID352405112223330");
  EXPECT_EQ(r.ProtDFe[0].tpAmb, taHomologacao);
  EXPECT_EQ(r.ProtDFe[0].digVal, "abc=");
  EXPECT_EQ(r.ProtDFe[0].cMsg, 9);
  EXPECT_DOUBLE_EQ(r.ProtDFe[0].dhRecbto, platform::sys::EncodeDateTime(2024, 5, 10, 14, 31, 0));

  TRetConsReciDFe emProcessamento("NFe");
  // The answer does carry a protocol, but with status 105 it is not read.
  emProcessamento.Leitor.Arquivo = RetConsReci(105, Prot(k1, 100));
  ASSERT_TRUE(emProcessamento.LerXML());
  EXPECT_EQ(emProcessamento.cStat, 105);
  EXPECT_EQ(emProcessamento.ProtDFe.Count(), 0);

  TRetConsReciDFe semInfProt("NFe");
  // A protocol without infProt still counts as an item: its text is kept and its fields stay
  // empty.
  semInfProt.Leitor.Arquivo = RetConsReci(104, "<protNFe versao=\"4.00\"></protNFe>");
  ASSERT_TRUE(semInfProt.LerXML());
  ASSERT_EQ(semInfProt.ProtDFe.Count(), 1);
  EXPECT_EQ(semInfProt.ProtDFe[0].XMLprotDFe, "<protNFe versao=\"4.00\"></protNFe>");
  EXPECT_EQ(semInfProt.ProtDFe[0].chDFe, "");

  TRetConsReciDFe outro("NFe");
  // An answer with another root is refused.
  outro.Leitor.Arquivo = "<retConsStatServ><cStat>107</cStat></retConsStatServ>";
  EXPECT_FALSE(outro.LerXML());
}

}  // namespace
}  // namespace fiscal::dfe
