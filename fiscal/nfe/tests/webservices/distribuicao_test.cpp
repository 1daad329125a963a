// The DF-e distribution request and answer, and the batch submission answer.
#include <fiscal/dfe/configuracoes.h>
#include <fiscal/dfe/distdfeint.h>
#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/gzip.h>
#include <fiscal/dfe/nomearquivo.h>
#include <fiscal/dfe/orvidfe.h>
#include <fiscal/dfe/retenvio.h>
#include <fiscal/nfe/eventosnfe.h>

#include <platform/cert/crypto.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <string>

namespace fiscal::nfe {
namespace {

using dfe::TDistDFeInt;
using dfe::TRetDistDFeInt;

const char* const kChave = "35240511222333000181550010000010011123456787";

// Supplies the names that vary by document type: the schema version, the namespace attribute, the
// wrapper element, and the group and element that carry an access key.
TDistDFeInt NovoPedido() {
  return TDistDFeInt("1.01", "xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "nfeDadosMsg", "consChNFe", "chNFe",
                     true);
}

TEST(DistDFeInt, RequestTexts) {
  TDistDFeInt p = NovoPedido();
  p.tpAmb = taHomologacao;
  p.cUFAutor = 35;
  // The punctuation is dropped on writing: the expected CNPJ element has just the 14 digits.
  p.CNPJCPF = "11.222.333/0001-81";
  EXPECT_EQ(p.GerarXML(),
            "<nfeDadosMsg><distDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
            "<cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ><distNSU><ultNSU>000000000000000</ultNSU></distNSU>"
            "</distDFeInt></nfeDadosMsg>");

  // NSUs are 15-digit values: one past 32 bits is written as it is.
  p.ultNSU = "2147483648";
  EXPECT_NE(p.GerarXML().find("<distNSU><ultNSU>000002147483648</ultNSU></distNSU>"), std::string::npos);
  // Eighteen characters go in and fifteen come out, so the value is read as a number and padded
  // again, not copied as text.
  p.ultNSU = "000000002147483648";
  EXPECT_NE(p.GerarXML().find("<ultNSU>000002147483648</ultNSU>"), std::string::npos);
  // Text that is not a number is written as zero and does not raise.
  p.ultNSU = "12x";
  EXPECT_NE(p.GerarXML().find("<ultNSU>000000000000000</ultNSU>"), std::string::npos);

  // `ultNSU` is still set here, so a key takes precedence over it and the request asks for one
  // document by key.
  p.Chave = kChave;
  EXPECT_NE(p.GerarXML().find(std::string("<consChNFe><chNFe>") + kChave + "</chNFe></consChNFe></distDFeInt>"),
            std::string::npos);
  // The key is still set as well: a specific NSU outranks both the key and `ultNSU`. The order of
  // choice is therefore NSU, then key, then last NSU.
  p.NSU = "123";
  EXPECT_NE(p.GerarXML().find("<consNSU><NSU>000000000000123</NSU></consNSU></distDFeInt>"), std::string::npos);

  struct Doc {
    const char* entrada;
    const char* saida;
  };
  // The digit count picks the element and the padding: 13 digits become a 14-digit CNPJ, while 10
  // digits become an 11-digit CPF. Empty input still writes a CPF element, with nothing in it.
  for (const Doc& d : {Doc{"123.456.789-09", "<CPF>12345678909</CPF>"}, Doc{"1122233300018", "<CNPJ>01122233300018</CNPJ>"},
                       Doc{"2345678909", "<CPF>02345678909</CPF>"}, Doc{"", "<CPF></CPF>"}}) {
    p.CNPJCPF = d.entrada;
    EXPECT_NE(p.GerarXML().find(std::string("</tpAmb><cUFAutor>35</cUFAutor>") + d.saida), std::string::npos)
        << d.entrada;
  }
  // Zero means that no state was given, and the element is left out instead of being written as 0.
  p.cUFAutor = 0;
  EXPECT_EQ(p.GerarXML().find("cUFAutor"), std::string::npos);
}

std::string Gzip(const std::string& texto) { return dfe::CompactarGzip(texto); }

// Packs a document as the answer carries it: gzip first, then base64. The reader has to undo the
// two steps in the opposite order.
std::string DocZip(const std::string& nsu, const std::string& schema, const std::string& xml) {
  return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" + platform::cert::base64Encode(Gzip(xml)) +
         "</docZip>";
}

// Wraps the given docZip elements in an answer with status 138. Both NSU values exceed the signed
// 32-bit maximum of 2147483647, so a reader that narrowed them to int would not return them
// intact.
std::string Resposta(const std::string& docs) {
  return "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
         "<verAplic>AN_1.5.0</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
         "<dhResp>2024-05-10T15:00:00-03:00</dhResp><ultNSU>000000002147483648</ultNSU>"
         "<maxNSU>000000002147483650</maxNSU><loteDistDFeInt>" + docs + "</loteDistDFeInt></retDistDFeInt>";
}

// The key is inserted unchecked, so a test can also build a summary whose key is malformed.
std::string ResNFe(const std::string& chave) {
  return "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + chave +
         "</chNFe><CNPJ>11222333000181</CNPJ><xNome>EMPRESA TESTE LTDA</xNome><IE>110042490114</IE>"
         "<dhEmi>2024-05-10T14:30:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.00</vNF><digVal>abc=</digVal>"
         "<dhRecbto>2024-05-10T14:31:02-03:00</dhRecbto><nProt>135240000000011</nProt><cSitNFe>1</cSitNFe></resNFe>";
}

// The Id is "ID", the event type 210210, the 44-digit key and the two-digit sequence 01. Those 52
// digits reappear as the start of the expected file name.
const std::string kProcEvento =
    std::string("<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
                "<infEvento Id=\"ID210210") + kChave + "01\"><cOrgao>91</cOrgao><tpAmb>2</tpAmb>"
    "<CNPJ>33000167000101</CNPJ><chNFe>" + kChave + "</chNFe><dhEvento>2024-05-10T16:00:00-03:00</dhEvento>"
    "<tpEvento>210210</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
    "<descEvento>Ciencia da Operacao</descEvento></detEvento></infEvento></evento><retEvento versao=\"1.00\">"
    "<infEvento><tpAmb>2</tpAmb><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>" + kChave +
    "</chNFe><tpEvento>210210</tpEvento><nSeqEvento>1</nSeqEvento><nProt>891240000000001</nProt></infEvento>"
    "</retEvento></procEventoNFe>";

TEST(RetDistDFeInt, SummaryAndEventWithTheirFileNames) {
  platform::sys::TempFolder dir("dist");
  dfe::TOrviDFe dfe;
  dfe::TArquivosConf& arq = dfe.Configuracoes().Arquivos();
  // Expected paths start at this temporary folder, which ties the names checked below to this
  // test's own configuration.
  arq.SetPathSalvar(dir.Path());
  TRetDistDFeInt r(&dfe, "NFe");
  r.XmlRetorno = Resposta(DocZip("000000002147483649", "resNFe_v1.01.xsd", ResNFe(kChave)) +
                          DocZip("000000002147483650", "procEventoNFe_v1.00.xsd", kProcEvento));
  // ASSERT stops the test here on failure, since the checks below index into `docZip`.
  ASSERT_TRUE(r.LerXml()) << r.MsgErro;
  EXPECT_EQ(r.cStat, 138);
  EXPECT_EQ(r.ultNSU, "000000002147483648");
  EXPECT_EQ(r.maxNSU, "000000002147483650");
  ASSERT_EQ(r.docZip.Count(), 2);
  const auto& res = r.docZip[0];
  EXPECT_EQ(res.NSU, "000000002147483649");
  EXPECT_EQ(res.schema, dfe::schresNFe);
  EXPECT_EQ(res.resDFe.chDFe, kChave);
  EXPECT_EQ(res.resDFe.vNF, platform::sys::Currency::FromString("150"));
  EXPECT_EQ(res.resDFe.tpNF, tnSaida);
  // The inflated summary had no XML declaration; the stored text has one in front.
  EXPECT_EQ(res.XML.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe", 0), 0u);
  // The expected folder is computed from the values just parsed, using the same configuration
  // object. The test thus checks which fields choose the folder without fixing the folder layout.
  const std::string pastaDoc = arq.GetPathDownload(res.resDFe.xNome, res.resDFe.CNPJCPF, res.resDFe.IE, res.resDFe.dhEmi);
  EXPECT_EQ(pastaDoc.rfind(dir.Path(), 0), 0u);
  // The separator is added just when the folder does not already end in one, so the comparison
  // holds for both forms.
  EXPECT_EQ(res.NomeArq, pastaDoc + (pastaDoc.back() == '/' ? "" : "/") + kChave + "-resNFe.xml");
  const auto& eve = r.docZip[1];
  EXPECT_EQ(eve.schema, dfe::schprocEventoNFe);
  EXPECT_EQ(eve.procEvento.tpEvento, teManifDestCiencia);
  EXPECT_EQ(eve.procEvento.RetinfEvento.nProt, "891240000000001");
  EXPECT_EQ(eve.procEvento.detEvento.descEvento, "Ciencia da Operacao");
  const std::string pastaEve = arq.GetPathDownloadEvento(teManifDestCiencia, "", "33000167000101", "", eve.procEvento.dhEvento);
  EXPECT_EQ(eve.NomeArq, pastaEve + (pastaEve.back() == '/' ? "" : "/") + "210210" + kChave + "01-procEventoNFe.xml");
  // `XML` on the answer itself holds the text of the last docZip, here the event, and without the
  // declaration that the entry's own `XML` receives.
  EXPECT_EQ(r.XML.rfind("<procEventoNFe", 0), 0u);
}

TEST(RetDistDFeInt, FullDocumentAndEventSummary) {
  const std::string proc =
      std::string("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe") +
      kChave + "\" versao=\"4.00\"><ide><dhEmi>2024-05-10T14:30:00-03:00</dhEmi><tpNF>1</tpNF></ide><emit>"
      "<CNPJ>11222333000181</CNPJ><xNome>EMPRESA</xNome><IE>1</IE></emit><total><ICMSTot><vNF>9.90</vNF>"
      "</ICMSTot></total></infNFe></NFe><protNFe><infProt><nProt>1</nProt><cStat>100</cStat></infProt></protNFe>"
      "</nfeProc>";
  const std::string resEvento =
      std::string("<resEvento versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>11222333000181</CNPJ><chNFe>") + kChave +
      "</chNFe><dhEvento>2024-05-11T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
      "<xEvento>Cancelamento</xEvento></resEvento>";
  // With no component there is no configured folder, so the `NomeArq` values below are bare file
  // names.
  TRetDistDFeInt r(nullptr, "NFe");
  r.XmlRetorno = Resposta(DocZip("1", "procNFe_v4.00.xsd", proc) + DocZip("2", "resEvento_1.01.xsd", resEvento));
  ASSERT_TRUE(r.LerXml()) << r.MsgErro;
  ASSERT_EQ(r.docZip.Count(), 2);
  EXPECT_EQ(r.docZip[0].resDFe.chDFe, kChave);
  // The full document has no cSitNFe element, unlike the summary, yet it reads as authorised; its
  // protocol carries cStat 100.
  EXPECT_EQ(r.docZip[0].resDFe.cSitDFe, snAutorizado);
  EXPECT_EQ(r.docZip[0].resDFe.vNF, platform::sys::Currency::FromString("9.9"));
  EXPECT_EQ(r.docZip[0].NomeArq, std::string(kChave) + "-nfe.xml");
  // This summary has no Id attribute to take digits from. The name is built from the event type,
  // the key and nSeqEvento, with 1 padded to "01".
  EXPECT_EQ(r.docZip[1].NomeArq, std::string("110111") + kChave + "01-resEventoNFe.xml");
}

TEST(RetDistDFeInt, PeerDataNeverBecomesAPath) {
  TRetDistDFeInt r(nullptr, "NFe");
  r.XmlRetorno = Resposta(DocZip("1", "resNFe_v1.01.xsd", ResNFe(kChave)) +
                          DocZip("2", "resNFe_v1.01.xsd", ResNFe("../../etc/cron.d/x")));
  // One bad key makes the whole read answer false, even though the first entry was good.
  EXPECT_FALSE(r.LerXml());
  EXPECT_NE(r.MsgErro.find("Chave de acesso inválida"), std::string::npos) << r.MsgErro;
  // The rejected entry stays in the list with an empty `NomeArq`, so callers must look at the
  // result or the name before writing a file. The entry read before it keeps its valid name.
  ASSERT_EQ(r.docZip.Count(), 2);
  EXPECT_EQ(r.docZip[0].NomeArq, std::string(kChave) + "-resNFe.xml");
  EXPECT_EQ(r.docZip[1].NomeArq, "");
}

TEST(NomeArquivo, OnlyDigitsFromThePeer) {
  const std::string id = std::string("110111") + kChave + "01";
  EXPECT_EQ(dfe::PrefixoArquivoEvento("<infEvento Id=\"ID" + id + "\">"), id);
  // A missing Id is not an error here: the prefix comes back empty, and the caller has to handle
  // that case.
  EXPECT_EQ(dfe::PrefixoArquivoEvento("<infEvento>"), "");
  EXPECT_THROW(dfe::PrefixoArquivoEvento("<infEvento Id=\"ID../../../../../../etc/passwd.........................\">"),
               dfe::EOrviDFeException);
  // Digits alone are not enough. An Id with just the six-digit event type is refused because the
  // key and the sequence are absent.
  EXPECT_THROW(dfe::PrefixoArquivoEvento("<infEvento Id=\"ID110111\">"), dfe::EOrviDFeException);
  EXPECT_EQ(dfe::ChaveParaNomeArquivo(kChave, "x"), kChave);
  EXPECT_THROW(dfe::ChaveParaNomeArquivo("3524/../0511222333000181550010000010011123", "x"), dfe::EOrviDFeException);
}

TEST(RetDistDFeInt, FailuresAnswerFalse) {
  TRetDistDFeInt r(nullptr, "NFe");
  // Nothing has been assigned to `XmlRetorno` yet, and empty text is a failed read.
  EXPECT_FALSE(r.LerXml());

  // An answer without loteDistDFeInt is still a successful read; it simply yields no documents.
  r.XmlRetorno = "<retDistDFeInt versao=\"1.01\"><tpAmb>1</tpAmb><cStat>137</cStat></retDistDFeInt>";
  EXPECT_TRUE(r.LerXml());
  EXPECT_EQ(r.docZip.Count(), 0);

  r.XmlRetorno = Resposta(DocZip("1", "resNFeX_v1.01.xsd", ResNFe(kChave)));
  EXPECT_FALSE(r.LerXml());
  // The schema name is cut at the underscore and prefixed with "sch" before the lookup:
  // "resNFeX_v1.01.xsd" becomes "schresNFeX", which matches no enum value.
  EXPECT_EQ(r.MsgErro, "\"schresNFeX\" não é um valor TSchemaDFe válido.");

  // "***" is not base64, so decoding fails before there is anything to inflate.
  r.XmlRetorno = Resposta("<docZip NSU=\"1\" schema=\"resNFe_v1.01.xsd\">***</docZip>");
  EXPECT_FALSE(r.LerXml());

  // A small docZip inflating past the limit is refused, not unpacked.
  const std::string bomba = Gzip(std::string(TRetDistDFeInt::kTamanhoMaximoDocumento + 1, ' '));
  // Confirms that the compressed input is small, so the refusal below has to come from the
  // inflated size, which is one byte over the limit.
  EXPECT_LT(bomba.size(), 100000u);
  r.XmlRetorno = Resposta("<docZip NSU=\"1\" schema=\"resNFe_v1.01.xsd\">" + platform::cert::base64Encode(bomba) +
                          "</docZip>");
  EXPECT_FALSE(r.LerXml());
  EXPECT_NE(r.MsgErro.find("maior que o limite"), std::string::npos) << r.MsgErro;
}

TEST(RetEnvDFe, ReceiptAnswer) {
  dfe::TretEnvDFe r;
  // As with the distribution answer, reading before any text is assigned returns false.
  EXPECT_FALSE(r.LerXml());
  r.XmlRetorno =
      "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
      "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"
      "<cUF>35</cUF><dhRecbto>2024-05-10T14:31:00-03:00</dhRecbto><infRec><nRec>351000000000001</nRec>"
      "<tMed>1</tMed></infRec></retEnviNFe>";
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.versao, "4.00");
  EXPECT_EQ(r.cStat, 103);
  EXPECT_EQ(r.cUF, 35);
  EXPECT_EQ(r.tpAmb, taHomologacao);
  EXPECT_EQ(r.infRec().nRec, "351000000000001");
  EXPECT_EQ(r.infRec().tMed, 1);
  // The receipt time is read inside infRec only.
  EXPECT_EQ(r.infRec().dhRecbto, 0);
}

TEST(RetEnvDFe, ForeignOrMissingEnvironmentFails) {
  dfe::TretEnvDFe r;
  // 3 is neither of the environment codes 1 and 2. The fields are filled in order: versao is read
  // before the failure, while cStat, which comes after tpAmb, is still 0.
  r.XmlRetorno = "<retEnviNFe versao=\"4.00\"><tpAmb>3</tpAmb><cStat>103</cStat></retEnviNFe>";
  EXPECT_FALSE(r.LerXml());
  EXPECT_EQ(r.versao, "4.00");
  EXPECT_EQ(r.cStat, 0);
  try {
    // Called directly to pin the exact message; `LerXml` reports the same failure just as false.
    dfe::CodigoToTipoAmbiente("3");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Valor string inválido para TOrviTipoAmbiente: 3");
  }
  dfe::TretEnvDFe s;
  // A missing tpAmb fails like an unknown one, again after versao has been stored.
  s.XmlRetorno = "<retEnviNFe versao=\"4.00\"><cStat>103</cStat></retEnviNFe>";
  EXPECT_FALSE(s.LerXml());
  EXPECT_EQ(s.versao, "4.00");
  s.XmlRetorno = "<retEnviNFe";
  EXPECT_FALSE(s.LerXml());
}

}  // namespace
}  // namespace fiscal::nfe
