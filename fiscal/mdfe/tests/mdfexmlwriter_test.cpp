// The MDF-e writer's frame and its ide and emit groups.
#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/mdfe/mdfexmlwriter.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace fiscal::mdfe;
namespace dfe = fiscal::dfe;

namespace {

// Checks the writer's outer frame and its ide and emit groups, from the access key to the
// distribution root. A base manifest is built for a chosen layout version, and the writer works on
// that model by reference. It therefore stores the key, code and check digit back into the model,
// and it sees later changes when GerarXml is called again. Problems such as missing, short or
// excess values become alerts while the document is still produced. The random code is left unset
// here, so no case can compare the complete text.
TMDFe Manifesto(double versao) {
  TMDFe m;
  m.infMDFe.versao = versao;
  auto& ide = m.Ide;
  ide.cUF = 35;
  ide.tpAmb = dfe::taHomologacao;
  ide.tpEmit = teTranspCargaPropria;
  ide.tpTransp = ttETC;
  ide.modelo = "58";
  ide.serie = 1;
  ide.nMDF = 123;
  ide.dhEmi = 45414.6041666667;  // 02/05/2024 14:30
  ide.verProc = "MV 1.0";
  ide.UFIni = "SP";
  ide.UFFim = "PR";
  auto& c = ide.infMunCarrega.New();
  c.cMunCarrega = 3550308;
  c.xMunCarrega = "SAO PAULO";
  m.emit.CNPJCPF = "11222333000181";
  m.emit.IE = "110.042.490.114";
  m.emit.xNome = "TRANSPORTES TESTE LTDA";
  auto& e = m.emit.enderEmit;
  e.xLgr = "RUA A";
  e.nro = "7";
  e.xBairro = "CENTRO";
  e.cMun = 3550308;
  e.xMun = "SAO PAULO";
  e.CEP = 1001000;
  e.UF = "SP";
  return m;
}

size_t Conta(const std::string& s, const std::string& p) {
  size_t n = 0;
  for (size_t at = s.find(p); at != std::string::npos; at = s.find(p, at + 1)) ++n;
  return n;
}

// Searches for part of an alert, so callers do not depend on its full wording.
bool TemAlerta(const TMDFeXmlWriter& w, const std::string& trecho) {
  return std::any_of(w.ListaDeAlertas().begin(), w.ListaDeAlertas().end(),
                     [&](const std::string& a) { return a.find(trecho) != std::string::npos; });
}

}  // namespace

TEST(TMDFeXmlWriter, RandomCodeReachesTheKeyAndIde) {
  TMDFe m = Manifesto(3.00);
  TMDFeXmlWriter w(m);
  w.GerarXml();
  // The Id is "MDFe" followed by the 44-digit key, so the key starts at position 4.
  const std::string chave = m.infMDFe.Id.substr(4);
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_NE(m.Ide.cMDF, 0);
  char cod[16];
  // The code takes eight digits in the key, so a small one needs leading zeros: 1234 is compared
  // as 00001234.
  std::snprintf(cod, sizeof cod, "%08d", m.Ide.cMDF);
  // The parts ahead of the code take 2+4+14+2+3+9+1 = 35 digits. The code fills positions 35 to 42
  // and the check digit is at 43.
  EXPECT_EQ(chave.substr(35, 8), cod);
  EXPECT_EQ(std::to_string(m.Ide.cDV), chave.substr(43, 1));
  const std::string xml = w.Xml();
  EXPECT_NE(xml.find("<cMDF>" + std::string(cod) + "</cMDF>"), std::string::npos);
  EXPECT_NE(xml.find("<mod>58</mod>"), std::string::npos);
  EXPECT_NE(xml.find("<nro>7</nro>"), std::string::npos);
  EXPECT_NE(xml.find("<IE>110042490114</IE>"), std::string::npos);
  EXPECT_NE(xml.find("<CEP>01001000</CEP>"), std::string::npos);
  EXPECT_EQ(xml.find("xFant"), std::string::npos);
  EXPECT_NE(xml.find("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"" + m.infMDFe.Id +
                     "\" versao=\"3.00\"><ide>"), std::string::npos);
  // The same writer generates again with the option on, and the house number 7 is padded to three
  // digits.
  w.Opcoes().AjustarTagNro = true;
  w.GerarXml();
  EXPECT_NE(w.Xml().find("<nro>007</nro>"), std::string::npos);
}

TEST(TMDFeXmlWriter, LayoutOnlyGroups) {
  const auto antes = dfe::FusoHorarioConfigurado();
  // The offset appears in the expected 3.00 dates, so the zone must be fixed before generating.
  // The checks that follow do not return on failure, so the restore at the end is reached.
  dfe::ConfigurarFusoHorario({dfe::tzPCN, ""});  // the state's own offset
  TMDFe m3 = Manifesto(3.00);
  m3.Ide.dhIniViagem = 45414.75;
  TMDFeXmlWriter w3(m3);
  w3.GerarXml();
  const std::string x3 = w3.Xml();
  EXPECT_NE(x3.find("<tpTransp>1</tpTransp>"), std::string::npos);
  EXPECT_NE(x3.find("<dhEmi>2024-05-02T14:30:00-03:00</dhEmi>"), std::string::npos);
  EXPECT_NE(x3.find("<dhIniViagem>2024-05-02T18:00:00-03:00</dhIniViagem>"), std::string::npos);
  EXPECT_EQ(x3.find("indCarregaPosterior"), std::string::npos);

  TMDFe m1 = Manifesto(1.00);
  // Set to yes so that its absence from the output is due to layout 1.00 and not to the default.
  m1.Ide.indCanalVerde = dfe::tiSim;
  TMDFeXmlWriter w1(m1);
  w1.GerarXml();
  const std::string x1 = w1.Xml();
  EXPECT_EQ(x1.find("tpTransp"), std::string::npos);
  EXPECT_NE(x1.find("<dhEmi>2024-05-02T14:30:00</dhEmi>"), std::string::npos);
  EXPECT_EQ(x1.find("dhIniViagem"), std::string::npos);
  EXPECT_EQ(x1.find("indCanalVerde"), std::string::npos);

  TMDFe m4 = Manifesto(4.00);  // 1.00 rules, with the indicators
  m4.Ide.indCanalVerde = dfe::tiSim;
  TMDFeXmlWriter w4(m4);
  w4.GerarXml();
  // 4.00 falls back to the 1.00 layout, yet the indicator is written. That choice must therefore
  // depend on the numeric version, not on VersaoDF.
  EXPECT_EQ(w4.VersaoDF, ve100);
  EXPECT_NE(w4.Xml().find("<indCanalVerde>1</indCanalVerde>"), std::string::npos);
  dfe::ConfigurarFusoHorario(antes);
}

TEST(TMDFeXmlWriter, AlertsWithoutRefusing) {
  TMDFe m = Manifesto(3.00);
  // The base manifest already has one loading municipality, so 50 more make 51, one above the
  // limit. They are all written and a single alert is raised.
  for (int i = 0; i < 50; ++i) {
    auto& c = m.Ide.infMunCarrega.New();
    c.cMunCarrega = 3550308;
    c.xMunCarrega = "SAO PAULO";
  }
  // A required text left empty is written as an empty tag and reported, rather than dropped.
  m.emit.xNome.clear();
  // 37 characters fall short of the minimum length, which raises an alert; the value is still
  // written unchanged inside CDATA.
  m.infMDFeSupl.qrCodMDFe = std::string(37, 'q');
  TMDFeXmlWriter w(m);
  w.GerarXml();
  const std::string xml = w.Xml();
  EXPECT_EQ(Conta(xml, "<infMunCarrega>"), 51u);
  EXPECT_EQ(std::count_if(w.ListaDeAlertas().begin(), w.ListaDeAlertas().end(),
                          [](const std::string& a) { return a.find("Máximo 50") != std::string::npos; }),
            1);
  EXPECT_TRUE(TemAlerta(w, "xNome"));
  EXPECT_TRUE(TemAlerta(w, "Nenhum valor informado"));
  EXPECT_NE(xml.find("<xNome/>"), std::string::npos);
  EXPECT_TRUE(TemAlerta(w, "Tamanho menor que o mínimo permitido"));
  EXPECT_NE(xml.find("<qrCodMDFe><![CDATA[" + std::string(37, 'q') + "]]></qrCodMDFe>"), std::string::npos);
}

TEST(TMDFeXmlWriter, DistributionRootSignatureAndProtocol) {
  TMDFe m = Manifesto(3.00);
  TMDFeXmlWriter w(m);
  w.GerarXml();
  EXPECT_EQ(w.Document().root().localName(), "MDFe");
  EXPECT_EQ(w.Xml().find("Signature"), std::string::npos);  // not signed
  // The signature group is absent by default and has to be requested. Its URI must repeat the Id,
  // which the writer fills in during generation.
  w.Opcoes().GerarTagAssinatura = dfe::taSempre;
  // Filling the protocol in the model makes the next GerarXml wrap the manifest in mdfeProc,
  // without a new writer.
  m.procMDFe.nProt = "935240000000001";
  m.procMDFe.cStat = 100;
  m.procMDFe.xMotivo = "Autorizado o uso do MDF-e";
  m.procMDFe.dhRecbto = 45414.61;
  w.GerarXml();
  EXPECT_EQ(m.signature.URI, "#" + m.infMDFe.Id);
  const std::string xml = w.Xml();
  EXPECT_EQ(w.Document().root().localName(), "mdfeProc");
  const size_t mdfe = xml.find("<MDFe"), sig = xml.find("<Signature"), prot = xml.find("<protMDFe versao=\"3.00\">");
  ASSERT_NE(prot, std::string::npos);
  // Positions are compared because order matters: the signature belongs to the manifest, and the
  // protocol follows both.
  EXPECT_LT(mdfe, sig);
  EXPECT_LT(sig, prot);
  EXPECT_NE(xml.find("<cStat>100</cStat>"), std::string::npos);
  // The file name uses the key without its "MDFe" prefix.
  EXPECT_EQ(w.ObterNomeArquivo(), m.infMDFe.Id.substr(4) + "-mdfe.xml");
}
