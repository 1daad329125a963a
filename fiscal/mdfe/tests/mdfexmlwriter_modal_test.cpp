// Modal groups, and a road manifest as the manifest form builds it: golden
// file reviewed by hand, signed with the test certificate and validated
// against the MDF-e 3.00 and road-modal schemas.
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/mdfe/mdfexmlwriter.h>
#include <platform/cert/tests/testpki.h>
#include <platform/cert/xmlsign.h>
#include <platform/xml/schema.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace fiscal::mdfe;
namespace dfe = fiscal::dfe;

namespace {

// Covers the modal groups of the MDF-e writer, starting from a complete road manifest that
// individual cases alter. The road case compares the full text with a golden file, then signs it
// and validates both the document and its rodo group when the schemas are present. The other cases
// search the output for fragments that depend on layout version, payment type or modal. A fixture
// fixes the time zone so that written dates are repeatable. Golden paths start from MV_SOURCE_DIR,
// or from the current directory when it is unset.
std::string Fonte() {
  const char* s = std::getenv("MV_SOURCE_DIR");
  return s ? s : ".";
}

// One loading and one unloading municipality, one NF-e key, one vehicle, one driver.
TMDFe Rodoviario() {
  TMDFe m;
  m.infMDFe.versao = 3.00;
  auto& ide = m.Ide;
  ide.cUF = 35;
  ide.tpAmb = dfe::taHomologacao;
  ide.tpEmit = teTranspCargaPropria;
  ide.modelo = "58";
  ide.serie = 1;
  ide.nMDF = 15;
  // A fixed code keeps the key the same on each run. Left at zero, the writer would draw a random
  // one and the golden comparison could not hold.
  ide.cMDF = 12345678;
  // The fraction .6041666667 of a day is 14.5 hours, so this is 2024-05-02 14:30.
  ide.dhEmi = 45414.6041666667;
  ide.verProc = "MVBackOffice 1.0";
  ide.UFIni = "SP";
  ide.UFFim = "PR";
  auto& c = ide.infMunCarrega.New();
  c.cMunCarrega = 3550308;
  c.xMunCarrega = "SAO PAULO";
  m.emit.CNPJCPF = "11222333000181";
  m.emit.IE = "110042490114";
  m.emit.xNome = "EMPRESA TESTE LTDA";
  auto& e = m.emit.enderEmit;
  e.xLgr = "RUA DAS FLORES";
  e.nro = "100";
  e.xBairro = "CENTRO";
  e.cMun = 3550308;
  e.xMun = "SAO PAULO";
  // The CEP is a number, so its leading zero is left out; writing 01001000 here would make it an
  // octal literal.
  e.CEP = 1001000;
  e.UF = "SP";
  auto& v = m.rodo.veicTracao;
  v.placa = "ABC1D23";
  v.tara = 8000;
  v.capKG = 20000;
  v.tpRod = dfe::trTruck;
  v.tpCar = dfe::tcFechada;
  v.UF = "SP";
  auto& cond = v.condutor.New();
  cond.xNome = "JOAO DA SILVA";
  cond.CPF = "12345678909";
  m.rodo.infANTT.RNTRC = "12345678";
  auto& mun = m.infDoc.infMunDescarga.New();
  mun.cMunDescarga = 4106902;
  mun.xMunDescarga = "CURITIBA";
  mun.infNFe.New().chNFe = "35240511222333000181550010000010011123456787";
  m.tot.qNFe = 1;
  m.tot.vCarga = 1235.30;
  m.tot.cUnid = dfe::uKG;
  m.tot.qCarga = 350;
  m.prodPred.tpCarga = tcCargaGeral;
  m.prodPred.xProd = "MERCADORIAS DIVERSAS";
  m.prodPred.infLocalCarrega.CEP = 1001000;
  m.prodPred.infLocalDescarrega.CEP = 80010000;
  return m;
}

// The zone is shared by the whole process, so the old setting is saved first and restored in
// TearDown, which also runs after a skip or a failed ASSERT.
class FusoDoEstado : public ::testing::Test {
 protected:
  void SetUp() override {
    antes_ = dfe::FusoHorarioConfigurado();
    dfe::ConfigurarFusoHorario({dfe::tzPCN, ""});
  }
  void TearDown() override { dfe::ConfigurarFusoHorario(antes_); }
  dfe::TTimeZoneConf antes_;
};

// Returns just the text. A test that needs the alerts must hold its own writer, as this one ends
// with the call.
std::string Gerar(TMDFe& m) {
  TMDFeXmlWriter w(m);
  w.GerarXml();
  return w.Xml();
}

}  // namespace

TEST_F(FusoDoEstado, RoadManifestGoldenAndSchemas) {
  TMDFe m = Rodoviario();
  TMDFeXmlWriter w(m);
  w.GerarXml();
  const std::string xml = w.Xml();
  // The streamed message is evaluated only on failure, when the list has at least one alert, so
  // front() is not called on an empty list.
  EXPECT_TRUE(w.ListaDeAlertas().empty()) << w.ListaDeAlertas().front();
  const std::string golden = Fonte() + "/fiscal/mdfe/tests/golden/mdfe_rodo01.xml";
  // Setting the variable to any value, even an empty one, rewrites the golden file. The comparison
  // below then matches what was just written, so the new file must be read by a person.
  if (std::getenv("MV_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read back. Binary mode on both sides prevents newline conversion.
    std::ofstream(golden, std::ios::binary) << xml;
  }
  std::ifstream in(golden, std::ios::binary);
  std::stringstream esperado;
  esperado << in.rdbuf();
  EXPECT_EQ(xml, esperado.str());

  const char* dados = std::getenv("MV_SHARED_DATA");
  const std::string pasta = std::string(dados ? dados : "") + "/schemas/mdfe/PL_MDFe_300a";
  // The golden comparison has already run here; a missing package skips only the signing and
  // schema checks.
  if (!dados || !std::filesystem::exists(pasta + "/mdfe_v3.00.xsd"))
    GTEST_SKIP() << "MDF-e schema package not found under $MV_SHARED_DATA/schemas/mdfe";
  const auto& pki = platform::cert::testing::TestPki::shared();
  auto cert = platform::cert::Certificate::fromPkcs12File(pki.company.p12.string(), pki.password);
  platform::cert::SignOptions o;
  // The signature covers infMDFe and is placed under MDFe, beside the signed element and not
  // inside it.
  o.element = "infMDFe";
  o.signatureParent = "MDFe";
  const std::string assinado = platform::cert::signXml(xml, cert, o);
  platform::xml::SchemaSet schemas(pasta);
  const auto r = schemas.validate(assinado, "mdfe_v3.00.xsd");
  EXPECT_TRUE(r.valid) << r.message();
  // The modal group against its own schema, as the manifest list checks it.
  const size_t ini = xml.find("<rodo>"), fim = xml.find("</rodo>");
  // Stops here if there is no rodo group, since the substr below needs a valid start.
  ASSERT_NE(ini, std::string::npos);
  // The opening tag is 6 characters long, so ini + 6 is where the content begins. The group is
  // wrapped again because it becomes a root element and must declare the namespace it used to
  // inherit.
  const std::string rodo = "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" +
                           xml.substr(ini + 6, fim - ini - 6) + "</rodo>";
  const auto rm = schemas.validate(rodo, "mdfeModalRodoviario_v3.00.xsd");
  EXPECT_TRUE(rm.valid) << rm.message();
}

TEST_F(FusoDoEstado, RoadGroupsByLayout) {
  TMDFe m = Rodoviario();
  // Without an RNTRC or other ANTT data the whole infANTT group has to disappear, not be written
  // empty.
  m.rodo.infANTT.RNTRC.clear();
  std::string x = Gerar(m);
  EXPECT_EQ(x.find("infANTT"), std::string::npos);
  m.infMDFe.versao = 1.00;
  // Layout 1.00 takes the RNTRC directly from rodo, while 3.00 keeps it inside infANTT, so the
  // model has a field for each.
  m.rodo.RNTRC = "87654321";
  x = Gerar(m);
  EXPECT_EQ(x.find("infANTT"), std::string::npos);
  EXPECT_NE(x.find("<infModal versaoModal=\"1.00\"><rodo><RNTRC>87654321</RNTRC><veicTracao>"), std::string::npos);

  TMDFe p = Rodoviario();
  auto& d11 = p.rodo.infANTT.valePed.disp.New();
  d11.CNPJForn = "11222333000181";
  // The payer's tag depends on the length: these 11 digits give CPFPg, and the 14 of the next
  // entry give CNPJPg.
  d11.CNPJPg = "12345678909";
  d11.vValePed = 10;
  p.rodo.infANTT.valePed.disp.New().CNPJPg = "11222333000181";
  auto& ct = p.rodo.infANTT.infContratante.New();
  ct.CNPJCPF = "11222333000181";
  // A contract number on its own is not enough for infContrato to be written.
  ct.infContrato.NroContrato = "C1";
  auto& pag = p.rodo.infANTT.infPag.New();
  pag.CNPJCPF = "11222333000181";
  pag.indPag = ipVista;
  // The instalment is present from the start but is left out while payment is at sight. Changing
  // just indPag at the end of the test makes it appear, numbered 001.
  pag.infPrazo.New().nParcela = 1;
  // PIX and bank code are both filled to show that PIX wins and the bank code is left out.
  pag.infBanc.PIX = "chave@pix.com.br";
  pag.infBanc.codBanco = "001";
  // Four trailers are one above the limit of 3; they are all written, and the excess is reported
  // as an alert.
  for (int i = 0; i < 4; ++i) p.rodo.veicReboque.New().placa = "REB000" + std::to_string(i);
  p.rodo.veicTracao.prop.xNome = "DONO";
  // The word ISENTO must survive as it is, although the writer reduces a punctuated IE to its
  // digits.
  p.rodo.veicTracao.prop.IE = "ISENTO";
  TMDFeXmlWriter w(p);
  w.GerarXml();
  x = w.Xml();
  EXPECT_NE(x.find("<CPFPg>12345678909</CPFPg>"), std::string::npos);
  EXPECT_NE(x.find("<CNPJPg>11222333000181</CNPJPg>"), std::string::npos);
  EXPECT_EQ(x.find("infContrato"), std::string::npos);
  EXPECT_EQ(x.find("infPrazo"), std::string::npos);
  EXPECT_NE(x.find("<infBanc><PIX>chave@pix.com.br</PIX></infBanc>"), std::string::npos);
  EXPECT_NE(x.find("<IE>ISENTO</IE>"), std::string::npos);
  size_t reboques = 0;
  for (size_t at = x.find("<veicReboque>"); at != std::string::npos; at = x.find("<veicReboque>", at + 1)) ++reboques;
  EXPECT_EQ(reboques, 4u);
  EXPECT_TRUE(std::any_of(w.ListaDeAlertas().begin(), w.ListaDeAlertas().end(),
                          [](const std::string& a) { return a.find("veicReboque") != std::string::npos &&
                                                            a.find("Máximo 3") != std::string::npos; }));
  pag.indPag = ipPrazo;
  EXPECT_NE(Gerar(p).find("<infPrazo><nParcela>001</nParcela>"), std::string::npos);
}

TEST_F(FusoDoEstado, AirWaterAndRail) {
  TMDFe m = Rodoviario();
  m.Ide.modal = moFerroviario;
  m.ferrov.xPref = "PREFIXO0000001";
  // Only the series is filled. Layout 3.00 writes the two weights as 0.000 ahead of it, and 1.00
  // leaves both out.
  m.ferrov.vag.New().serie = "ABC";
  std::string x = Gerar(m);
  EXPECT_NE(x.find("<infModal versaoModal=\"3.00\"><ferrov><trem><xPref>PREFIXO0000001</xPref><xOri/>"),
            std::string::npos);
  EXPECT_NE(x.find("<vag><pesoBC>0.000</pesoBC><pesoR>0.000</pesoR><serie>ABC</serie>"), std::string::npos);
  m.infMDFe.versao = 1.00;
  EXPECT_NE(Gerar(m).find("<vag><serie>ABC</serie>"), std::string::npos);

  TMDFe a = Rodoviario();
  a.Ide.modal = moAquaviario;
  // Both identifiers are filled so that the layout alone decides: irin is written in 3.00 and
  // CNPJAgeNav in 1.00.
  a.aquav.irin = "IRIN1";
  a.aquav.CNPJAgeNav = "11222333000181";
  x = Gerar(a);
  EXPECT_NE(x.find("<aquav><irin>IRIN1</irin>"), std::string::npos);
  EXPECT_EQ(x.find("CNPJAgeNav"), std::string::npos);
  a.infMDFe.versao = 1.00;
  x = Gerar(a);
  EXPECT_NE(x.find("<aquav><CNPJAgeNav>11222333000181</CNPJAgeNav><tpEmb/>"), std::string::npos);

  TMDFe ar = Rodoviario();
  ar.Ide.modal = moAereo;
  ar.aereo.nac = "PR";
  EXPECT_NE(Gerar(ar).find("<aereo><nac>PR</nac>"), std::string::npos);
}
