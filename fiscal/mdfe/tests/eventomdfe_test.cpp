// The MDF-e event request: Id, author, date-time form and detail groups,
// signed and validated against the event schemas.
#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/mdfe/eventomdfe.h>
#include <platform/cert/tests/testpki.h>
#include <platform/cert/xmlsign.h>
#include <platform/xml/schema.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace fiscal::mdfe;
namespace dfe = fiscal::dfe;

namespace {
// Builds MDF-e event requests from a shared closing event and compares the generated text with
// exact fragments. One helper fills the event, each test changes what it needs, and GerarXml then
// writes Id into the item and the request into XmlEnvio. The first case also signs the request and
// validates it against the schemas when the schema package is present. The second reuses one event
// for several types, so fields set for an earlier type are still there when a later type is
// generated.
const std::string kChave = "35240511222333000181580010000000151123456789";

// The returned reference points into e's own list, so it is usable only while e lives and keeps
// that item. The author and the issuing body are left unset on purpose, so that the request has to
// get them elsewhere.
TInfEventoCollectionItem& Encerramento(TEventoMDFe& e) {
  auto& item = e.Evento.New();
  auto& ev = item.InfEvento;
  ev.tpAmb = dfe::taHomologacao;
  ev.chMDFe = kChave;
  // Dates are day counts with the time as a fraction: 45414 is 2024-05-02 and .75 of a day is
  // 18:00.
  ev.dhEvento = 45414.75;
  ev.tpEvento = dfe::teEncerramento;
  ev.nSeqEvento = 1;
  ev.detEvento.nProt = "935240000000001";
  ev.detEvento.dtEnc = 45414;
  ev.detEvento.cUF = 41;
  ev.detEvento.cMun = 4106902;
  return item;
}
}  // namespace

TEST(TEventoMDFe, ClosingEventRequest) {
  const auto antes = dfe::FusoHorarioConfigurado();
  dfe::ConfigurarFusoHorario({dfe::tzPCN, ""});
  TEventoMDFe e;
  auto& item = Encerramento(e);
  ASSERT_TRUE(e.GerarXml());
  // Put back before the checks because GTEST_SKIP further down returns from the test, and a
  // restore placed after it would be missed.
  dfe::ConfigurarFusoHorario(antes);
  EXPECT_EQ(item.InfEvento.Id, "ID110112" + kChave + "01");
  // 54 is "ID" (2) plus the event type (6), the key (44) and a sequence padded to two digits (2).
  EXPECT_EQ(item.InfEvento.Id.size(), 54u);
  const std::string& x = e.XmlEnvio;
  EXPECT_EQ(x.find('\n'), std::string::npos);
  // cOrgao 35 and the CNPJ were not set by the helper; both match digits of the key, its first two
  // and the fourteen from position 6. The 41 in cUF belongs to the closing place and must not leak
  // into cOrgao.
  EXPECT_NE(x.find("<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chMDFe>" + kChave +
                   "</chMDFe><dhEvento>2024-05-02T18:00:00-03:00</dhEvento><tpEvento>110112</tpEvento>"
                   "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"3.00\"><evEncMDFe>"
                   "<descEvento>Encerramento</descEvento><nProt>935240000000001</nProt><dtEnc>2024-05-02</dtEnc>"
                   "<cUF>41</cUF><cMun>4106902</cMun></evEncMDFe>"),
            std::string::npos)
      << x;
  EXPECT_TRUE(e.ListaDeAlertas().empty()) << e.ListaDeAlertas().front();

  const char* dados = std::getenv("MV_SHARED_DATA");
  // A std::string cannot be built from a null pointer, hence the fallback to empty text; the null
  // test below then skips before the path is used.
  const std::string pasta = std::string(dados ? dados : "") + "/schemas/mdfe/PL_MDFe_300a";
  if (!dados || !std::filesystem::exists(pasta + "/eventoMDFe_v3.00.xsd"))
    GTEST_SKIP() << "MDF-e schema package not found under $MV_SHARED_DATA/schemas/mdfe";
  const auto& pki = platform::cert::testing::TestPki::shared();
  auto cert = platform::cert::Certificate::fromPkcs12File(pki.company.p12.string(), pki.password);
  platform::cert::SignOptions o;
  o.element = "infEvento";
  o.signatureParent = "eventoMDFe";
  platform::xml::SchemaSet schemas(pasta);
  const auto r = schemas.validate(platform::cert::signXml(x, cert, o), "eventoMDFe_v3.00.xsd");
  EXPECT_TRUE(r.valid) << r.message();
  // The closing tag is 12 characters long, so fim lies just past it. Skipping the 11 of the
  // opening tag keeps the content and the closing tag, and a new opening tag declares the
  // namespace that the cut fragment no longer inherits.
  const size_t ini = x.find("<evEncMDFe>"), fim = x.find("</evEncMDFe>") + 12;
  const std::string det = "<evEncMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" + x.substr(ini + 11, fim - ini - 11);
  const auto rd = schemas.validate(det, "evEncMDFe_v3.00.xsd");
  EXPECT_TRUE(rd.valid) << rd.message();
}

TEST(TEventoMDFe, AuthorTextsAndOtherGroups) {
  TEventoMDFe e;
  e.Versao = "1.00";
  auto& item = Encerramento(e);
  auto& ev = item.InfEvento;
  // A three-digit sequence is written whole, so this Id ends in 100 and is one character longer
  // than in the closing case.
  ev.nSeqEvento = 100;
  ev.tpEvento = dfe::teInclusaoCondutor;
  ev.detEvento.xNome = "MARIA";
  ev.detEvento.CPF = "12345678909";
  // The punctuation has to be removed and the 11 remaining digits select the CPF tag instead of
  // CNPJ.
  ev.CNPJCPF = "123.456.789-09";
  e.GerarXml();
  EXPECT_EQ(ev.Id, "ID110114" + kChave + "100");
  EXPECT_NE(e.XmlEnvio.find("<CPF>12345678909</CPF><chMDFe>"), std::string::npos);
  // Layout 1.00 writes no offset, so this case does not need to configure a time zone.
  EXPECT_NE(e.XmlEnvio.find("<dhEvento>2024-05-02T18:00:00</dhEvento>"), std::string::npos);
  EXPECT_NE(e.XmlEnvio.find("<evIncCondutorMDFe><descEvento>Inclusao Condutor</descEvento><condutor><xNome>MARIA"),
            std::string::npos);
  // nProt is still filled by the helper, which shows that the detail group follows tpEvento and
  // not whichever fields hold values.
  EXPECT_EQ(e.XmlEnvio.find("<nProt>"), std::string::npos);
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(dfe::teCancelamento), "CANCELAMENTO DO MDF-e");
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(dfe::teNaoMapeado), "Não Definido");

  // An unmapped type raises an alert but still yields a request, with an empty detEvento.
  ev.tpEvento = dfe::teNaoMapeado;
  e.GerarXml();
  EXPECT_TRUE(std::any_of(e.ListaDeAlertas().begin(), e.ListaDeAlertas().end(),
                          [](const std::string& a) { return a.find("ID de Evento inválido") != std::string::npos; }));
  EXPECT_NE(e.XmlEnvio.find("<detEvento versaoEvento=\"1.00\"/>"), std::string::npos);

  ev.tpEvento = dfe::tePagamentoOperacao;
  // Trip numbers are padded to five digits, so 1 becomes 00001. indPag is not set here and comes
  // out as 0.
  ev.detEvento.infViagens.qtdViagens = 1;
  ev.detEvento.infViagens.nroViagem = 2;
  auto& pag = ev.detEvento.infPag.New();
  pag.CNPJCPF = "11222333000181";
  pag.vContrato = 100;
  pag.infBanc.codBanco = "001";
  pag.infBanc.codAgencia = "1234";
  e.GerarXml();
  EXPECT_NE(e.XmlEnvio.find("<infViagens><qtdViagens>00001</qtdViagens><nroViagem>00002</nroViagem></infViagens>"
                            "<infPag><CNPJ>11222333000181</CNPJ><vContrato>100.00</vContrato><indPag>0</indPag>"
                            "<infBanc><codBanco>001</codBanco><codAgencia>1234</codAgencia></infBanc></infPag>"),
            std::string::npos)
      << e.XmlEnvio;
}
