/*
 * Drives the MDF-e component from the outside: a golden manifest is loaded into the Manifestos
 * list, signed, checked against schemas, printed, mailed or sent, and the results are read back
 * from the component, from disk and from what a tax-service simulator received. One fixture gives
 * each test a new component and an emptied temporary folder; a second builds on it with the
 * simulator, a test certificate and a recorded wait in place of a real one. The service tests
 * depend on order, since an event, a situation query or a download needs the protocol or key of a
 * manifest authorised earlier in the same test. Tests that need the official schema package are
 * skipped when it is not found.
 */
#include <fiscal/dfe/exceptions.h>
#include <fiscal/mdfe/orvimdfe.h>
#include <platform/cert/tests/testpki.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace fiscal::mdfe;
namespace dfe = fiscal::dfe;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that line ends compare byte for byte. A file that cannot be opened gives an
// empty string, not an exception, so a missing file shows up as a failed comparison in the caller.
std::string Ler(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Without MV_SOURCE_DIR the path is taken from the current directory, so the test program must
// then be started at the source root.
std::string Golden() {
  const char* s = std::getenv("MV_SOURCE_DIR");
  return Ler(std::string(s ? s : ".") + "/fiscal/mdfe/tests/golden/mdfe_rodo01.xml");
}

// The empty string is the signal for "no package": callers test it to skip. The folder counts only
// if the main schema file is in it, and an unset MV_SHARED_DATA gives empty without looking at the
// disk.
std::string PastaSchemas() {
  const char* dados = std::getenv("MV_SHARED_DATA");
  const std::string pasta = std::string(dados ? dados : "") + "/schemas/mdfe/PL_MDFe_300a";
  return dados && fs::exists(pasta + "/mdfe_v3.00.xsd") ? pasta : std::string();
}

// Empty when xmllint finds the answer valid against the MDF-e package's schema.
std::string ValidoMDFe(const std::string& xml, const std::string& schema, const fs::path& pasta) {
  // On a machine without xmllint the result is also empty, so callers that expect "" pass there
  // without the schema having been applied.
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return {};
  // filename() drops the folders of the schema name, so
  // "../PL_MDFeDistDFe_100/retDistDFeInt_v1.00.xsd" still gives an answer file directly inside the
  // test folder.
  const fs::path arquivo = pasta / ("resposta-" + fs::path(schema).filename().string() + ".xml"), saida = pasta / "xmllint.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before xmllint opens it.
  std::ofstream(arquivo, std::ios::binary) << xml;
  const std::string cmd = "xmllint --noout --schema '" + PastaSchemas() + "/" + schema + "' '" + arquivo.string() + "' >'" +
                          saida.string() + "' 2>&1";
  // The exit code decides; on failure xmllint's own output, with stderr redirected into the same
  // file, becomes the returned text and so appears in the test message.
  return std::system(cmd.c_str()) == 0 ? std::string() : Ler(saida.string());
}

// Base fixture. GoogleTest builds a new object for each test, so no manifest, setting or status
// carries over. TearDown runs before the members are destroyed: the folder goes while mdfe still
// exists, so nothing may count on files there afterwards.
class Componente : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps parallel runs apart, as in "orvimdfe-4242-NotClosedQuery".
    // The folder is removed before it is created because a process id can come round again with
    // old files still in place.
    pasta_ = fs::temp_directory_path() /
             ("orvimdfe-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    auto& c = mdfe.Configuracoes();
    c.Arquivos().SetPathSalvar(pasta_.string());
    c.Arquivos().PathMDFe = (pasta_ / "mdfe").string();
    c.Arquivos().SetSepararPorMes(true);
    c.Arquivos().AdicionarLiteral = true;
    c.WebServices().SetUF("SP");
    c.WebServices().Ambiente = dfe::taHomologacao;
    // Names a file in the folder that was just emptied, so it does not exist; the addresses the
    // tests see must come from somewhere else than this file.
    c.Arquivos().SetIniServicos((pasta_ / "nenhum.ini").string());
    const std::string schemas = PastaSchemas();
    // Without the package the path points at the temporary folder, which is enough for tests that
    // only build schema file names and never open one.
    c.Arquivos().SetPathSchemas(schemas.empty() ? pasta_.string() : schemas);
  }
  void TearDown() override { fs::remove_all(pasta_); }
  // Kept out of SetUp because tests of names, loading and printing need no key; a test that signs
  // must call it first.
  void Certificado() {
    const auto& pki = platform::cert::testing::TestPki::shared();
    mdfe.SSL().SetArquivoPFX(pki.company.p12.string());
    mdfe.SSL().SetSenha(pki.password);
  }
  fs::path pasta_;
  TOrviMDFe mdfe;
};

// Print component that only records the pointer it was handed, null included. It does not own the
// manifests, so the pointers are good for comparison while the list still holds them.
class DAMDFEFalso : public TOrviMDFeDAMDFeClass {
 public:
  void ImprimirDAMDFe(const TMDFe* m) override { impressos.push_back(m); }
  void ImprimirDAMDFePDF(const TMDFe* m) override { pdfs.push_back(m); }
  std::vector<const TMDFe*> impressos, pdfs;
};

}  // namespace

// The status predicates are separate questions: 110 is processed yet not confirmed, and 135 is not
// a cancellation while 155 is.
TEST_F(Componente, StatusCodesModalSchemasAndNames) {
  EXPECT_EQ(mdfe.GetNomeModeloDFe(), "MDFe");
  EXPECT_EQ(mdfe.GetNameSpaceURI(), "http://www.portalfiscal.inf.br/mdfe");
  EXPECT_FALSE(TOrviMDFe::cStatConfirmado(110));
  EXPECT_TRUE(TOrviMDFe::cStatProcessado(110));
  EXPECT_TRUE(TOrviMDFe::cStatConfirmado(150));
  EXPECT_FALSE(TOrviMDFe::cStatCancelado(135));
  EXPECT_TRUE(TOrviMDFe::cStatCancelado(155));

  // The blank between infModal and its child is deliberate: the modal must still be recognised
  // when white space precedes its element.
  const std::string aereo = "<MDFe><infModal versaoModal=\"3.00\"> <aereo><nac>1</nac></aereo></infModal></MDFe>";
  EXPECT_EQ(TOrviMDFe::IdentificaSchemaModal(aereo), schmdfeModalAereo);
  const std::string base = fs::path(mdfe.Configuracoes().Arquivos().PathSchemas()).string();
  // The version number is written with two decimals, so 3 gives "_v3.00". A text without a modal
  // still yields a name, starting with "Erro", while version 0 yields an empty name.
  EXPECT_EQ(fs::path(mdfe.GerarNomeArqSchemaModal(aereo, 3)).filename(), "mdfeModalAereo_v3.00.xsd");
  EXPECT_EQ(fs::path(mdfe.GerarNomeArqSchemaModal("<MDFe/>", 1)).filename(), "Erro_v1.00.xsd");
  EXPECT_EQ(mdfe.GerarNomeArqSchemaModal(aereo, 0), "");
  EXPECT_EQ(mdfe.ObterSchemaDoServico("MDFeRecepcaoSinc"), "MDFe");
  EXPECT_EQ(mdfe.ObterSchemaDoServico("MDFeConsultaProtocolo"), "consSitMDFe");

  // Three calls give two notifications: idle to service status counts, the repeated status does
  // not, and the return to idle counts again.
  int mudancas = 0;
  mdfe.OnStatusChange = [&] { ++mudancas; };
  mdfe.SetStatus(stMDFeStatusServico);
  mdfe.SetStatus(stMDFeStatusServico);
  mdfe.SetStatus(stMDFeIdle);
  EXPECT_EQ(mudancas, 2);
}

TEST_F(Componente, ConfigurationIniAndServiceTable) {
  if (PastaSchemas().empty()) GTEST_SKIP() << "MDF-e schema package not found under $MV_SHARED_DATA/schemas/mdfe";
  EXPECT_EQ(mdfe.Configuracoes().Geral().VersaoDF, ve300);
  {
    // The inner scope ends this ini object before the same path is opened again below, so anything
    // it writes on destruction is on disk by then.
    dfe::TIniFile ini((pasta_ / "conf.ini").string());
    mdfe.Configuracoes().Arquivos().SalvarApenasMDFeProcessados = true;
    mdfe.Configuracoes().GravarIni(ini);
    // Written after GravarIni so that it replaces the stored version. A new component starts at
    // ve300, as checked above, so reading ve100 from the 0 proves that the value came from the
    // file and not from the default.
    ini.WriteInteger("MDFe", "VersaoDF", 0);
  }
  TOrviMDFe outro;
  dfe::TIniFile ini((pasta_ / "conf.ini").string());
  outro.Configuracoes().LerIni(ini);
  EXPECT_EQ(outro.Configuracoes().Geral().VersaoDF, ve100);
  EXPECT_TRUE(outro.Configuracoes().Arquivos().SalvarApenasMDFeProcessados);
  EXPECT_EQ(outro.Configuracoes().Arquivos().PathMDFe, mdfe.Configuracoes().Arquivos().PathMDFe);

  double versao = 0;
  std::string url;
  // versao and url are output arguments. The address depends on state, service, environment and
  // version together; here these are SP, the homologation environment set in SetUp, and 3.00.
  mdfe.LerServicoDeParams(LayMDFeRecepcaoSinc, versao, url);
  EXPECT_EQ(url, "https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx");
  EXPECT_EQ(versao, 3.0);
  mdfe.LerServicoDeParams(LayMDFeConsulta, versao, url);
  EXPECT_EQ(url, "https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeConsulta/MDFeConsulta.asmx");

  // Version and environment are changed on the same component without reloading, so the next
  // lookups must read the current settings. With 1.00 chosen the synchronous reception has no
  // usable entry and the lookup throws instead of giving an address of another version.
  mdfe.Configuracoes().Geral().VersaoDF = ve100;
  mdfe.Configuracoes().WebServices().Ambiente = dfe::taProducao;
  mdfe.LerServicoDeParams(LayMDFeStatusServico, versao, url);
  EXPECT_EQ(url, "https://mdfe.svrs.rs.gov.br/ws/MDFeStatusServico/MDFeStatusServico.asmx");
  EXPECT_EQ(mdfe.LerVersaoDeParams(LayMDFeStatusServico), "1.00");
  EXPECT_THROW(mdfe.LerServicoDeParams(LayMDFeRecepcaoSinc, versao, url), dfe::EOrviDFeException);
}

TEST_F(Componente, SignReadBackQrCodeValidateAndSave) {
  if (PastaSchemas().empty()) GTEST_SKIP() << "MDF-e schema package not found under $MV_SHARED_DATA/schemas/mdfe";
  Certificado();
  mdfe.Configuracoes().Arquivos().Salvar = false;
  ASSERT_TRUE(mdfe.Manifestos.LoadFromString(Golden()));
  // This reference is used again after Manifestos.Add() below, so the test relies on the list
  // keeping its elements in place when it grows.
  TManifesto& m = mdfe.Manifestos[0];
  const std::string chave = m.NumID();
  ASSERT_EQ(chave.size(), 44u);
  // Signing does more than add a signature: it also fills the QR code address, and the original
  // text becomes the signed one. The checks below pin all three. NumID() is the bare 44-digit key,
  // which is why "MDFe" is put in front of it for the signature's URI.
  mdfe.Manifestos.Assinar();
  EXPECT_EQ(m.MDFe.signature.URI, "#MDFe" + chave);
  EXPECT_FALSE(m.MDFe.signature.DigestValue.empty());
  EXPECT_FALSE(m.MDFe.signature.X509Certificate.empty());
  EXPECT_EQ(m.MDFe.infMDFeSupl.qrCodMDFe,
            "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + chave + "&tpAmb=2");
  EXPECT_EQ(m.XMLAssinado(), m.XMLOriginal());
  EXPECT_NE(m.XMLAssinado().find("<qrCodMDFe>"), std::string::npos);
  // rfind with position 0 can only match at the very start, so it works as a "starts with" test
  // without searching the rest of the text. The same form is used for messages further down.
  EXPECT_EQ(m.XMLAssinado().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
  std::string erro;
  EXPECT_TRUE(mdfe.SSL().VerificarAssinatura(m.XMLAssinado(), erro, "infMDFe")) << erro;
  EXPECT_NO_THROW(mdfe.Manifestos.Validar());

  // A broken modal group fails the modal step with the document number.
  TManifesto& ruim = mdfe.Manifestos.Add();
  std::string x = m.XMLAssinado();
  // Both tags are renamed so the text stays well-formed and the fault is left for the schema to
  // find. The lengths 7 and 8 are those of the two tags. The first replace adds one character
  // before the closing tag; C++17 runs it before the second find, so that position is already the
  // shifted one.
  x.replace(x.find("<RNTRC>"), 7, "<RNTRCx>").replace(x.find("</RNTRC>"), 8, "</RNTRCx>");
  ruim.LerXML(x);
  // With this off the test looks for the short message in the exception and for the schema detail,
  // which names the bad element, in ErroValidacaoCompleto.
  mdfe.Configuracoes().Geral().ExibirErroSchema = false;
  try {
    ruim.Validar();
    ADD_FAILURE() << "no error";
  } catch (const EOrviMDFeException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Falha na validação do Modal do Manifesto: 15\r\n", 0), 0u) << e.what();
    EXPECT_NE(ruim.ErroValidacaoCompleto.find("RNTRCx"), std::string::npos);
  }

  // GravarXML writes the signed text unchanged and leaves the full path in NomeArq. The file is
  // named after the key, and its folder is "MDFe", a level below the configured lower-case "mdfe".
  ASSERT_TRUE(m.GravarXML());
  EXPECT_EQ(fs::path(m.NomeArq).filename(), chave + "-mdfe.xml");
  EXPECT_EQ(fs::path(m.NomeArq).parent_path().filename(), "MDFe");
  EXPECT_EQ(Ler(m.NomeArq), m.XMLOriginal());
}

TEST_F(Componente, ContingencyQrCodeIsSigned) {
  if (PastaSchemas().empty()) GTEST_SKIP() << "MDF-e schema package not found under $MV_SHARED_DATA/schemas/mdfe";
  Certificado();
  // A document outside the list is enough here: the QR code is built from its fields, with the key
  // taken from Id without the "MDFe" prefix.
  TMDFe m;
  m.Ide.cUF = 35;
  m.Ide.tpAmb = dfe::taProducao;
  m.infMDFe.Id = "MDFe35240511222333000181580010000000152123456789";
  EXPECT_EQ(mdfe.GetURLQRCode(m), "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe="
                                  "35240511222333000181580010000000152123456789&tpAmb=1");
  // Only the emission type changes, so the added "&sign=" part is due to it. That part is a
  // signature, which is why the certificate had to be set above.
  m.Ide.tpEmis = dfe::teContingencia;
  const std::string qr = mdfe.GetURLQRCode(m);
  const auto p = qr.find("&sign=");
  ASSERT_NE(p, std::string::npos);
  // 2048 bits are 256 bytes, or 344 Base64 characters; with the 6 of "&sign=" that is at least
  // 350, so 300 leaves room without accepting an empty or cut signature.
  EXPECT_GT(qr.size() - p, 300u);  // Base64 of a 2048-bit RSA signature
}

TEST_F(Componente, SeveralDocumentsPerFileAndNames) {
  const std::string doc = Golden();
  // Cutting from "<MDFe" drops the XML declaration, which is not allowed in the middle of a
  // document and would spoil the wrapper built next.
  const std::size_t ini = doc.find("<MDFe");
  const std::string corpo = doc.substr(ini);
  const std::string proc = "<mdfeProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" + corpo +
                           "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>X</verAplic>"
                           "<chMDFe>35240511222333000181580010000000151123456789</chMDFe>"
                           "<dhRecbto>2024-05-10T10:00:00-03:00</dhRecbto><nProt>935240000000001</nProt>"
                           "<digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>"
                           "</infProt></protMDFe></mdfeProc>";
  const fs::path arquivo = pasta_ / "dois.xml";
  // The same processed document is put in twice under an unrelated root. Both must be loaded:
  // neither the wrapper nor the repeated key may hide one of them, and each gets the file's name
  // and the protocol data found next to it.
  std::ofstream(arquivo, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><lote>" << proc << proc
                                           << "</lote>";
  ASSERT_TRUE(mdfe.Manifestos.LoadFromFile(arquivo.string()));
  ASSERT_EQ(mdfe.Manifestos.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    TManifesto& m = mdfe.Manifestos[i];
    EXPECT_EQ(m.NomeArq, arquivo.string());
    EXPECT_EQ(m.cStat(), 100);
    EXPECT_TRUE(m.Confirmado());
    EXPECT_EQ(m.Msg(), "Autorizado o uso do MDF-e");
    EXPECT_EQ(m.MDFe.procMDFe.nProt, "935240000000001");
  }
  TManifesto& m = mdfe.Manifestos[0];
  // A bare name is joined to the given folder, while a name that already has a path keeps it and
  // ignores the folder. With no arguments the name comes from the key.
  EXPECT_EQ(m.CalcularNomeArquivoCompleto("a.xml", "/x"), "/x/a.xml");
  EXPECT_EQ(m.CalcularNomeArquivoCompleto("/y/a.xml", "/x"), "/y/a.xml");
  EXPECT_EQ(fs::path(m.CalcularNomeArquivoCompleto()).filename(),
            "35240511222333000181580010000000151123456789-mdfe.xml");

  // A text without a document adds nothing; an empty Id cannot be saved.
  EXPECT_FALSE(mdfe.Manifestos.LoadFromString("<nada/>"));
  TManifesto& vazio = mdfe.Manifestos.Add();
  EXPECT_THROW(vazio.CalcularNomeArquivoCompleto(), EOrviMDFeException);
  try {
    vazio.CalcularNomeArquivoCompleto();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "ID Inválido. Impossível Salvar XML");
  }
}

TEST_F(Componente, DamdfeLinkIsTwoWay) {
  mdfe.Manifestos.Add();
  try {
    mdfe.Manifestos.Imprimir();
    ADD_FAILURE() << "no error";
  } catch (const EOrviMDFeException& e) {
    EXPECT_STREQ(e.what(), "Componente DAMDFE não associado.");
  }
  {
    // Declared in an inner scope on purpose, so that its destruction while linked can be observed
    // from mdfe afterwards.
    DAMDFEFalso d;
    mdfe.SetDAMDFE(&d);
    EXPECT_EQ(d.OrviMDFe(), &mdfe);
    // The two ways of printing differ in their argument: a single manifest passes its own
    // document, while the list makes one call with a null pointer instead of naming a document.
    mdfe.Manifestos[0].Imprimir();
    mdfe.Manifestos.ImprimirPDF();
    ASSERT_EQ(d.impressos.size(), 1u);
    EXPECT_EQ(d.impressos[0], &mdfe.Manifestos[0].MDFe);
    ASSERT_EQ(d.pdfs.size(), 1u);
    EXPECT_EQ(d.pdfs[0], nullptr);
    TOrviMDFe outro;
    // Setting the link from the print side must undo the old owner's side too; otherwise mdfe
    // would keep pointing at a component that now belongs to another. It is moved back before the
    // scope closes because outro is destroyed before d.
    d.SetOrviMDFe(&outro);
    EXPECT_EQ(mdfe.DAMDFE(), nullptr);
    EXPECT_EQ(outro.DAMDFE(), &d);
    d.SetOrviMDFe(&mdfe);
    EXPECT_EQ(outro.DAMDFE(), nullptr);
  }
  EXPECT_EQ(mdfe.DAMDFE(), nullptr);  // the print component went away
}

// --- services through the tax-service simulator ---

#include <fiscal/dfe/gzip.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/mdfe/webservicesmdfe.h>
#include <platform/cert/crypto.h>

#include <random>

namespace {

// Returns what stands between the mdfeDadosMsg tags. The search for '>' skips the attributes: a
// body holding <mdfeDadosMsg xmlns="u">QUJD</mdfeDadosMsg> gives QUJD. The element must be present
// and written without a prefix, since a body without it comes back whole.
std::string DadosMsg(const std::string& corpo) {
  const std::size_t i = corpo.find("<mdfeDadosMsg");
  const std::size_t a = corpo.find('>', i) + 1;
  return corpo.substr(a, corpo.find("</mdfeDadosMsg>") - a);
}

// Adds the simulator to the base fixture. The skip inside SetUp keeps the test body from running,
// so the tests below need no check of their own for the schema package.
class Servicos : public Componente {
 protected:
  void SetUp() override {
    Componente::SetUp();
    if (PastaSchemas().empty()) GTEST_SKIP() << "MDF-e schema package not found under $MV_SHARED_DATA/schemas/mdfe";
    sim.HabilitarMDFe(PastaSchemas());
    Certificado();
    const auto& pki = platform::cert::testing::TestPki::shared();
    mdfe.SSL().SetArquivoCA(pki.caCert.string());
    auto& c = mdfe.Configuracoes();
    c.ArquivoChaveCrypt = (pasta_ / "chave.key").string();
    c.Certificados().SetArquivoPFX(pki.company.p12.string());
    c.Certificados().SetSenha(pki.password);
    c.WebServices().SetTimeOut(3000);
    // The table has to be in Params before CarregarIniServicos reads it; from then on the services
    // resolve to the simulator. The restart test repeats these two steps in the same order to
    // switch to another simulator.
    c.WebServices().Params = sim.TabelaServicosMDFe();
    mdfe.CarregarIniServicos(false);
    // Replaces the wait between polls: no time passes, and the requested milliseconds are kept so
    // a test can check them in order.
    mdfe.Pausar = [this](unsigned ms) { pausas.push_back(ms); };
  }
  // The golden road manifest, signed and authorised by the simulator; its key.
  std::string EnviarGolden() {
    // Emptied first because sending refuses more than one manifest. Checks use EXPECT, not ASSERT,
    // since ASSERT needs a function returning void.
    mdfe.Manifestos.Clear();
    EXPECT_TRUE(mdfe.Manifestos.LoadFromString(Golden()));
    EXPECT_TRUE(mdfe.Enviar(1, false, true));
    return mdfe.Manifestos[0].NumID();
  }
  fiscal::dfe::testing::SimuladorSefaz sim{""};
  std::vector<unsigned> pausas;
};

}  // namespace

TEST_F(Servicos, StatusOfTheService) {
  // With this switch on, the status call also sets the wait used before asking for a receipt,
  // which reads 1000 afterwards. The polling test leaves it off, and its first recorded wait is 0.
  mdfe.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
  TMDFeStatusServico& s = mdfe.WebServices().StatusServico;
  ASSERT_TRUE(s.Executar()) << s.Msg();
  EXPECT_EQ(s.cStat, 107);
  EXPECT_EQ(s.xMotivo, "Serviço em Operação");
  EXPECT_EQ(mdfe.Configuracoes().WebServices().AguardarConsultaRet, 1000u);
  EXPECT_EQ(mdfe.Status(), stMDFeIdle);
  const auto pedidos = sim.Requisicoes();
  ASSERT_EQ(pedidos.size(), 1u);
  const auto& q = pedidos[0];
  EXPECT_NE(q.soapAction.find("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF"),
            std::string::npos);
  EXPECT_NE(q.body.find("<cUF>35</cUF><versaoDados>3.00</versaoDados>"), std::string::npos);
  EXPECT_NE(q.body.find("<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                        "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe>"),
            std::string::npos)
      << q.body;
}

TEST_F(Servicos, SendRefusesTwoManifestsAndSendsOneGzipped) {
  ASSERT_TRUE(mdfe.Manifestos.LoadFromString(Golden()));
  // An empty second manifest is enough: the count is refused before anything reaches the network,
  // as the empty request list shows.
  mdfe.Manifestos.Add();
  try {
    mdfe.Enviar(1, false, false);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(),
                 "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2");
  }
  EXPECT_TRUE(sim.Requisicoes().empty());
  mdfe.Manifestos.Clear();
  ASSERT_TRUE(mdfe.Manifestos.LoadFromString(Golden()));
  const std::string chave = mdfe.Manifestos[0].NumID();

  // Asking for the asynchronous road still sends synchronously and never polls an empty receipt.
  mdfe.Configuracoes().Geral().Salvar = true;
  mdfe.Configuracoes().WebServices().Salvar = true;
  // A folder of its own, so the scan below finds just the files of this one sending.
  mdfe.Configuracoes().Arquivos().SetPathSalvar((pasta_ / "salvos").string());
  ASSERT_TRUE(mdfe.Enviar(1, false, false));
  // The saved request is the XML itself; the packed text is in the SOAP copy only.
  std::string pedidoSalvo, soapSalvo;
  for (const auto& e : fs::recursive_directory_iterator(pasta_ / "salvos")) {
    const std::string nome = e.path().filename().string();
    // Compares the last 12 characters, the length of "-env-lot.xml". The size test comes first
    // because size() is unsigned and the subtraction would wrap round for a shorter name.
    if (nome.size() > 12 && nome.compare(nome.size() - 12, 12, "-env-lot.xml") == 0) pedidoSalvo = Ler(e.path().string());
    if (nome.find("-env-lot-soap.xml") != std::string::npos) soapSalvo = Ler(e.path().string());
  }
  EXPECT_EQ(pedidoSalvo.substr(pedidoSalvo.find("?>") + 2), mdfe.WebServices().Enviar.MsgUnZip);
  EXPECT_NE(soapSalvo.find("mdfeDadosMsg"), std::string::npos);
  ASSERT_EQ(sim.Requisicoes().size(), 1u);
  EXPECT_EQ(sim.MDFe().Pedidos("consReciMDFe"), 0);
  EXPECT_TRUE(sim.MDFe().Autorizado(chave));
  const auto pedidos = sim.Requisicoes();
  const auto& q = pedidos[0];
  EXPECT_NE(q.soapAction.find("/wsdl/MDFeRecepcaoSinc/mdfeRecepcao"), std::string::npos);
  // Undoes the packing in reverse order: the text is taken out of the SOAP body, Base64-decoded
  // and then unzipped. The result must equal MsgUnZip, the unpacked text the service keeps.
  const std::string gz = platform::cert::base64Decode(DadosMsg(q.body));
  // A gzip stream without optional fields has a 10-byte header and an 8-byte trailer, so anything
  // up to 18 bytes carries no data.
  ASSERT_GT(gz.size(), 18u);
  // The explicit length is required: the literal contains zero bytes, and without it the string
  // would end at the first one.
  EXPECT_EQ(gz.substr(0, 10), std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\xFF", 10));
  const std::string xml = fiscal::dfe::DescompactarGzip(gz, 1 << 22);
  EXPECT_EQ(xml, mdfe.WebServices().Enviar.MsgUnZip);
  EXPECT_EQ(xml.rfind("<MDFe xmlns=", 0), 0u);

  TManifesto& m = mdfe.Manifestos[0];
  EXPECT_EQ(m.cStat(), 100);
  ASSERT_EQ(m.MDFe.procMDFe.nProt.size(), 15u);
  // The synchronous answer is also copied into Retorno, though no receipt was polled, so callers
  // can read the protocol from the same place on either road.
  EXPECT_EQ(mdfe.WebServices().Retorno.Protocolo, m.MDFe.procMDFe.nProt);
  EXPECT_EQ(mdfe.WebServices().Retorno.cStat, 100);
  EXPECT_EQ(fs::path(m.NomeArq).filename(), chave + "-mdfe.xml");
  const std::string salvo = Ler(m.NomeArq);
  EXPECT_NE(salvo.find("<mdfeProc"), std::string::npos);
  EXPECT_NE(salvo.find("<nProt>" + m.MDFe.procMDFe.nProt + "</nProt>"), std::string::npos);
  EXPECT_EQ(mdfe.Status(), stMDFeIdle);

  // The same manifest again: the duplicate is refused with the first protocol in the reason.
  const std::string nProt = m.MDFe.procMDFe.nProt;
  // The list is loaded afresh, so the manifest has no protocol of its own, but its key is the one
  // the simulator has already authorised.
  mdfe.Manifestos.Clear();
  ASSERT_TRUE(mdfe.Manifestos.LoadFromString(Golden()));
  try {
    mdfe.Enviar(2, false, true);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Rejeição: Duplicidade de MDF-e [nProt:" + nProt, 0), 0u)
        << e.what();
  }
  EXPECT_EQ(mdfe.WebServices().Retorno.cStat, 204);
}

TEST_F(Servicos, RequestDataAbove2MegabytesIsRefusedBeforeSending) {
  // A fixed seed gives the same text on each run. Random choices among 64 letters carry 6 bits
  // each, so gzip can get 2,200,000 characters down to about 1,650,000 bytes at best, and Base64
  // brings that back to about 2,200,000. That is some 2148 Kbytes, so the limit is passed whether
  // the plain or the packed text is measured.
  std::mt19937 g(7);
  const char* alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string ruido(2200000, 'A');
  for (char& c : ruido) c = alfabeto[g() % 64];
  TManifesto& m = mdfe.Manifestos.Add();
  m.MDFe.Ide.cUF = 35;
  m.MDFe.Ide.tpAmb = fiscal::dfe::taHomologacao;
  m.SetXMLOriginal("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe1\"><x>" + ruido +
                   "</x></infMDFe><Signature/></MDFe>");
  try {
    // Calls the service directly instead of mdfe.Enviar, so this made-up document gets as far as
    // the size check.
    mdfe.WebServices().Enviar.Executar();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    const std::string msg = e.what();
    const std::string inicio = "Tamanho do XML de Dados superior a 2048 Kbytes. Tamanho atual: ";
    ASSERT_EQ(msg.rfind(inicio, 0), 0u) << msg;
    // stoi reads the leading digits and stops at the blank before "Kbytes". The ASSERT above
    // guarantees that the message is long enough for this substr.
    EXPECT_GT(std::stoi(msg.substr(inicio.size())), 2048);
    EXPECT_EQ(msg.substr(msg.size() - 7), " Kbytes");
  }
  EXPECT_TRUE(sim.Requisicoes().empty());
}

// These request classes build their XML from their own fields, so no component, certificate or
// simulator is needed.
TEST(PedidosMDFe, SituationAndNotClosedRequests) {
  TConsSitMDFe s;
  s.tpAmb = fiscal::dfe::taHomologacao;
  s.chMDFe = "35240511222333000181580010000000151123456789";
  s.Versao = "3.00";
  EXPECT_EQ(s.GerarXML(), "<consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                          "<xServ>CONSULTAR</xServ><chMDFe>35240511222333000181580010000000151123456789</chMDFe>"
                          "</consSitMDFe>");
  TConsMDFeNaoEnc n;
  n.tpAmb = fiscal::dfe::taProducao;
  n.CNPJCPF = "123.456.789-09";
  n.Versao = "3.00";
  EXPECT_EQ(n.GerarXML(), "<consMDFeNaoEnc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>1</tpAmb>"
                          "<xServ>CONSULTAR NÃO ENCERRADOS</xServ><CPF>12345678909</CPF></consMDFeNaoEnc>");
  // Punctuation is removed before the number is judged: 11 digits are written as CPF, 14 as CNPJ.
  // The same object is reused, so the element is chosen anew at each GerarXML.
  n.CNPJCPF = "11.222.333/0001-81";
  EXPECT_NE(n.GerarXML().find("<CNPJ>11222333000181</CNPJ>"), std::string::npos);
}

// The table key says "MDFeConsultaProtocolo", the namespace and action "MDFeConsulta".
TEST_F(Servicos, SituationQueryNamesAndProtocolTakenOver) {
  const std::string chave = EnviarGolden();
  const std::string nProt = mdfe.Manifestos[0].MDFe.procMDFe.nProt;
  // Reloaded from the golden text so that the manifest has no protocol; the one found after the
  // query can only have come from the answer.
  mdfe.Manifestos.Clear();
  ASSERT_TRUE(mdfe.Manifestos.LoadFromString(Golden()));
  TManifesto& m = mdfe.Manifestos[0];
  TMDFeConsulta& c = mdfe.WebServices().Consulta;
  // Only the check digit is wrong. For the golden key the modulo 11 sum is 508, the remainder 2
  // and the digit 11 - 2 = 9, so a final 0 is refused before any request. The setter also accepts
  // the key with "MDFe" in front.
  EXPECT_THROW(c.SetMDFeChave("35240511222333000181580010000000151123456780"), EOrviMDFeException);
  c.SetMDFeChave("MDFe" + chave);
  ASSERT_TRUE(c.Executar()) << c.Msg();
  EXPECT_EQ(c.cStat, 100);
  EXPECT_EQ(c.Protocolo, nProt);
  EXPECT_EQ(m.MDFe.procMDFe.nProt, nProt);
  EXPECT_NE(m.XMLOriginal().find("<mdfeProc"), std::string::npos);
  const auto pedidos = sim.Requisicoes();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_NE(pedidos[1].soapAction.find("/wsdl/MDFeConsulta/mdfeConsultaMDF"), std::string::npos);
  EXPECT_EQ(pedidos[1].soapAction.find("MDFeConsultaProtocolo"), std::string::npos);
  EXPECT_NE(pedidos[1].body.find("<xServ>CONSULTAR</xServ><chMDFe>" + chave + "</chMDFe>"), std::string::npos);

  // A key the service does not know is a false result, not an error.
  c.SetMDFeChave("35240511222333000181580010000000161123456786");
  EXPECT_FALSE(c.Executar());
  EXPECT_EQ(c.cStat, 217);
}

TEST_F(Servicos, NotClosedQuery) {
  TMDFeConsultaMDFeNaoEnc& c = mdfe.WebServices().ConsMDFeNaoEnc;
  // The same service object is run twice. The second answer, with one open manifest, must replace
  // the empty list left by the first.
  c.CNPJCPF = "11.222.333/0001-81";
  EXPECT_TRUE(c.Executar()) << c.Msg();  // none open is an answer too
  EXPECT_EQ(c.cStat, 112);
  EXPECT_EQ(c.InfMDFe.Count(), 0);
  const std::string chave = EnviarGolden();
  ASSERT_TRUE(c.Executar()) << c.Msg();
  EXPECT_EQ(c.cStat, 111);
  ASSERT_EQ(c.InfMDFe.Count(), 1);
  EXPECT_EQ(c.InfMDFe[0].chMDFe, chave);
  EXPECT_EQ(c.InfMDFe[0].nProt, mdfe.Manifestos[0].MDFe.procMDFe.nProt);
  const auto pedidos = sim.Requisicoes();
  EXPECT_NE(pedidos[0].soapAction.find("/wsdl/MDFeConsNaoEnc/mdfeConsNaoEnc"), std::string::npos);
  EXPECT_NE(pedidos[0].body.find("<CNPJ>11222333000181</CNPJ>"), std::string::npos);
}

// The table key says "RecepcaoEvento", the namespace and action "MDFeRecepcaoEvento".
TEST_F(Servicos, ClosingEventSignedCheckedSentAndSaved) {
  const std::string chave = EnviarGolden();
  // The event is filled in through this reference and read again after sending, because Executar
  // writes the Id into it.
  auto& ev = mdfe.EventoMDFe.Evento.New().InfEvento;
  ev.tpAmb = fiscal::dfe::taHomologacao;
  ev.CNPJCPF = "11222333000181";
  ev.chMDFe = chave;
  // A count of days with the time as the fraction: .75 is 18:00, and day 45414 falls in May 2024,
  // which is why the extracted event is expected under 202405.
  ev.dhEvento = 45414.75;
  ev.tpEvento = fiscal::dfe::teEncerramento;
  ev.nSeqEvento = 1;
  ev.versaoEvento = "3.00";
  // A closing must quote the authorisation's protocol, so the manifest has to be sent before the
  // event can be built.
  ev.detEvento.nProt = mdfe.Manifestos[0].MDFe.procMDFe.nProt;
  ev.detEvento.dtEnc = 45414;
  // The two codes belong together: a municipality code begins with its state's code, here 41 and
  // 4106902.
  ev.detEvento.cUF = 41;
  ev.detEvento.cMun = 4106902;
  mdfe.Configuracoes().Arquivos().SalvarEvento = true;
  mdfe.Configuracoes().Arquivos().PathEvento = (pasta_ / "eventos").string();
  TMDFeEnvEvento& e = mdfe.WebServices().EnvEvento;
  e.idLote = 7;
  ASSERT_TRUE(e.Executar()) << e.Msg();
  EXPECT_EQ(e.cStat, 135);
  EXPECT_TRUE(sim.MDFe().Encerrado(chave));
  // The Id is "ID", the event type, the key and the sequence in two digits, so type 110112 and
  // sequence 1 give "ID110112", the 44 digits and "01". The file name below uses the same parts
  // without "ID".
  EXPECT_EQ(ev.Id, "ID110112" + chave + "01");
  auto& ret = mdfe.EventoMDFe.Evento[0].RetInfEvento;
  EXPECT_EQ(ret.nProt.size(), 15u);
  EXPECT_EQ(fs::path(ret.NomeArquivo).filename(), "110112" + chave + "01-procEventoMDFe.xml");
  const std::string salvo = Ler(ret.NomeArquivo);
  EXPECT_NE(salvo.find("<procEventoMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><eventoMDFe"),
            std::string::npos);
  std::string erro;
  // Checked on the file as read from disk: wrapping the event together with its answer must not
  // alter a byte that the signature covers.
  EXPECT_TRUE(mdfe.SSL().VerificarAssinatura(salvo, erro, "infEvento")) << erro;
  const auto pedidos = sim.Requisicoes();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_NE(pedidos[1].soapAction.find("/wsdl/MDFeRecepcaoEvento/mdfeRecepcaoEvento"), std::string::npos);

  // A closed manifest: the situation answers 132 (a true result) and it is no longer open.
  TMDFeConsulta& c = mdfe.WebServices().Consulta;
  c.SetMDFeChave(chave);
  ASSERT_TRUE(c.Executar()) << c.Msg();
  EXPECT_EQ(c.cStat, 132);
  EXPECT_EQ(c.Protocolo, ret.nProt);  // the closing's protocol, not the authorisation's
  EXPECT_EQ(c.procEventoMDFe.Count(), 1);
  EXPECT_EQ(c.RetMDFeDFe.rfind("<MDFeDFe><procMDFe versao=\"3.00\"><MDFe", 0), 0u) << c.RetMDFeDFe.substr(0, 80);
  EXPECT_NE(c.RetMDFeDFe.find("</protMDFe></procMDFe><procEventoMDFe versao=\"3.00\"><procEventoMDFe"), std::string::npos);
  // The combined text is stored next to the manifest's own file, so it depends on NomeArq having
  // been set by the sending.
  const fs::path junto = fs::path(mdfe.Manifestos[0].NomeArq).parent_path() / (chave + "-MDFeDFe.xml");
  EXPECT_NE(Ler(junto.string()).find(c.RetMDFeDFe), std::string::npos);

  // Asked to extract them, each event is saved on its own under its type, key and
  // sequence, in the folder of the event's date.
  auto extraidos = [&] {
    // Scans the disk anew at each call. The copy written when the event was sent has the same file
    // name, so it is left out by its full path and just the extracted ones remain.
    std::vector<fs::path> r;
    for (const auto& e : fs::recursive_directory_iterator(pasta_ / "eventos"))
      if (e.path().filename() == "110112" + chave + "01-procEventoMDFe.xml" && e.path() != ret.NomeArquivo)
        r.push_back(e.path());
    return r;
  };
  EXPECT_TRUE(extraidos().empty());
  // Extraction has to be asked for: the query above ran without it and left no file, as the check
  // before this line shows.
  c.ExtrairEventos = true;
  ASSERT_TRUE(c.Executar()) << c.Msg();
  ASSERT_EQ(extraidos().size(), 1u);
  EXPECT_NE(extraidos()[0].string().find("/202405/"), std::string::npos) << extraidos()[0];
  const std::string extraido = Ler(extraidos()[0].string());
  EXPECT_NE(extraido.find("<procEventoMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><eventoMDFe"),
            std::string::npos);
  EXPECT_TRUE(mdfe.SSL().VerificarAssinatura(extraido, erro, "infEvento")) << erro;

  // Without manifests in the list the events are saved all the same.
  fs::remove(extraidos()[0]);
  // The extracted file was removed first, so finding one again proves that this query wrote it.
  // The query still holds the key set earlier and needs no manifest in the list.
  mdfe.Manifestos.Clear();
  ASSERT_TRUE(c.Executar()) << c.Msg();
  EXPECT_EQ(extraidos().size(), 1u);
  TMDFeConsultaMDFeNaoEnc& n = mdfe.WebServices().ConsMDFeNaoEnc;
  n.CNPJCPF = "11222333000181";
  EXPECT_TRUE(n.Executar());
  EXPECT_EQ(n.cStat, 112);

  // A detail the schema refuses is never sent.
  ev.detEvento.nProt = "12";
  EXPECT_THROW(e.Executar(), EOrviMDFeException);
  // One sending, one event, three situation queries and one query for open manifests make 6. The
  // refused event adds none, so it was stopped before the network.
  EXPECT_EQ(sim.Requisicoes().size(), 6u);
}

// Each kind of answer the MDF-e services of the simulator give, against its official schema.
TEST_F(Servicos, EveryKindOfAnswerIsValidAgainstItsSchema) {
  auto& ws = mdfe.WebServices();
  ASSERT_TRUE(ws.StatusServico.Executar()) << ws.StatusServico.Msg();
  EXPECT_EQ(ValidoMDFe(ws.StatusServico.RetWS(), "retConsStatServMDFe_v3.00.xsd", pasta_), "");
  const std::string chave = EnviarGolden();
  EXPECT_EQ(ValidoMDFe(ws.Enviar.RetWS(), "retMDFe_v3.00.xsd", pasta_), "") << ws.Enviar.RetWS();
  // Asked here while the manifest is open and again after the closing, so both forms of the
  // answer, with and without an entry, go through the schema.
  ws.ConsMDFeNaoEnc.CNPJCPF = "11222333000181";
  ASSERT_TRUE(ws.ConsMDFeNaoEnc.Executar());
  EXPECT_EQ(ValidoMDFe(ws.ConsMDFeNaoEnc.RetWS(), "retConsMDFeNaoEnc_v3.00.xsd", pasta_), "");
  auto& ev = mdfe.EventoMDFe.Evento.New().InfEvento;
  ev.tpAmb = fiscal::dfe::taHomologacao;
  ev.CNPJCPF = "11222333000181";
  ev.chMDFe = chave;
  ev.dhEvento = 45414.75;
  ev.tpEvento = fiscal::dfe::teEncerramento;
  ev.nSeqEvento = 1;
  ev.versaoEvento = "3.00";
  ev.detEvento.nProt = mdfe.Manifestos[0].MDFe.procMDFe.nProt;
  ev.detEvento.dtEnc = 45414;
  ev.detEvento.cUF = 41;
  ev.detEvento.cMun = 4106902;
  ASSERT_TRUE(ws.EnvEvento.Executar()) << ws.EnvEvento.Msg();
  EXPECT_EQ(ValidoMDFe(ws.EnvEvento.RetWS(), "retEventoMDFe_v3.00.xsd", pasta_), "");
  ws.Consulta.SetMDFeChave(chave);
  ASSERT_TRUE(ws.Consulta.Executar()) << ws.Consulta.Msg();
  EXPECT_EQ(ValidoMDFe(ws.Consulta.RetWS(), "retConsSitMDFe_v3.00.xsd", pasta_), "") << ws.Consulta.RetWS();
  EXPECT_EQ(ws.Consulta.procEventoMDFe.Count(), 1);
  ws.ConsMDFeNaoEnc.CNPJCPF = "11222333000181";
  ASSERT_TRUE(ws.ConsMDFeNaoEnc.Executar());
  EXPECT_EQ(ValidoMDFe(ws.ConsMDFeNaoEnc.RetWS(), "retConsMDFeNaoEnc_v3.00.xsd", pasta_), "");
}

// A simulator started again on the same store knows the manifest and its closing.
TEST_F(Servicos, ARestartedSimulatorKeepsTheManifestAndItsClosing) {
  const std::string estado = (pasta_ / "estado").string();
  // The store is attached before the first sending, so that both the authorisation and the closing
  // are written to it.
  sim.GuardarEm(estado);
  const std::string chave = EnviarGolden();
  auto& ev = mdfe.EventoMDFe.Evento.New().InfEvento;
  ev.tpAmb = fiscal::dfe::taHomologacao;
  ev.CNPJCPF = "11222333000181";
  ev.chMDFe = chave;
  ev.dhEvento = 45414.75;
  ev.tpEvento = fiscal::dfe::teEncerramento;
  ev.nSeqEvento = 1;
  ev.versaoEvento = "3.00";
  ev.detEvento.nProt = mdfe.Manifestos[0].MDFe.procMDFe.nProt;
  ev.detEvento.dtEnc = 45414;
  ev.detEvento.cUF = 41;
  ev.detEvento.cMun = 4106902;
  ASSERT_TRUE(mdfe.WebServices().EnvEvento.Executar()) << mdfe.WebServices().EnvEvento.Msg();
  const std::string nProtEnc = mdfe.EventoMDFe.Evento[0].RetInfEvento.nProt;

  fiscal::dfe::testing::SimuladorSefaz outro{""};
  outro.GuardarEm(estado);
  outro.HabilitarMDFe(PastaSchemas());
  EXPECT_TRUE(outro.MDFe().Autorizado(chave));
  EXPECT_TRUE(outro.MDFe().Encerrado(chave));
  // Points the component at the second simulator and reloads the table. Without this the query
  // would go to the first one, which still runs and knows the manifest anyway.
  mdfe.Configuracoes().WebServices().Params = outro.TabelaServicosMDFe();
  mdfe.CarregarIniServicos(false);
  TMDFeConsulta& c = mdfe.WebServices().Consulta;
  c.SetMDFeChave(chave);
  ASSERT_TRUE(c.Executar()) << c.Msg();
  EXPECT_EQ(c.cStat, 132);
  EXPECT_EQ(c.Protocolo, nProtEnc);
  EXPECT_EQ(c.procEventoMDFe.Count(), 1);
}

// A batch sent through the generic call, its receipt polled until processed,
// queried once more on its own, and the manifest fetched by the distribution.
// A batch refused by the authority (the same manifest again): the poll fails
// with each manifest not confirmed, by number, status and reason.
TEST_F(Servicos, BatchReceiptListsTheManifestsNotConfirmed) {
  ASSERT_TRUE(mdfe.Manifestos.LoadFromString(Golden()));
  // The generic call sends the text it is given, so signing, the batch envelope, the address and
  // the SOAP action are supplied by hand here.
  mdfe.Manifestos.Assinar();
  TManifesto& m = mdfe.Manifestos[0];
  const std::string& x = m.XMLAssinado();
  const std::size_t i = x.find("<MDFe");
  TMDFeEnvioWebService& g = mdfe.WebServices().EnvioWebService;
  // Cuts from "<MDFe" through the 7 characters of "</MDFe>", leaving out the XML declaration so
  // that the signed manifest can sit inside the envelope untouched.
  g.XMLEnvio = "<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><idLote>1</idLote>" +
               x.substr(i, x.find("</MDFe>") + 7 - i) + "</enviMDFe>";
  g.URLEnvio = sim.URL() + "/mdfe/MDFeRecepcao";
  g.SoapActionEnvio = "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcao";
  TMDFeRetRecepcao& r = mdfe.WebServices().Retorno;
  // The same text is sent twice. Both batches are received and get a receipt; only the poll tells
  // them apart, true for the first and false for the duplicate.
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_TRUE(g.Executar()) << g.Msg();
    // Clears what the previous round left behind. It must come before the new receipt is set.
    r.Clear();
    r.Recibo = g.RetWS().substr(g.RetWS().find("<nRec>") + 6, 15);
    EXPECT_EQ(r.Executar(), vez == 0) << r.Msg();
  }
  EXPECT_EQ(m.cStat(), 204);
  EXPECT_NE(m.Msg().find("Duplicidade de MDF-e"), std::string::npos) << m.Msg();
  // One line per manifest: number, "->", status, "-" and reason, so here it begins "15->204-".
  EXPECT_EQ(r.Msg(), "Manifesto(s) não confirmado(s):\r\n" + std::to_string(m.MDFe.Ide.nMDF) + "->204-" + m.Msg() +
                         "\r\n");
  EXPECT_EQ(r.cStat, 204);
}

TEST_F(Servicos, BatchReceiptPollingReceiptQueryAndDistribution) {
  ASSERT_TRUE(mdfe.Manifestos.LoadFromString(Golden()));
  mdfe.Manifestos.Assinar();
  TManifesto& m = mdfe.Manifestos[0];
  const std::string chave = m.NumID();
  const std::string& x = m.XMLAssinado();
  const std::size_t i = x.find("<MDFe");
  // The first poll will be told that the batch is still being processed, which forces one more
  // round.
  sim.MDFe().SetEmProcessamento(1);
  TMDFeEnvioWebService& g = mdfe.WebServices().EnvioWebService;
  g.XMLEnvio = "<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><idLote>1</idLote>" +
               x.substr(i, x.find("</MDFe>") + 7 - i) + "</enviMDFe>";
  g.URLEnvio = sim.URL() + "/mdfe/MDFeRecepcao";
  g.SoapActionEnvio = "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcao";
  ASSERT_TRUE(g.Executar()) << g.Msg();
  EXPECT_EQ(g.Versao(), "3.00");
  EXPECT_NE(sim.Requisicoes()[0].body.find("<versaoDados>3.00</versaoDados>"), std::string::npos);
  const std::string nRec = g.RetWS().substr(g.RetWS().find("<nRec>") + 6, 15);
  ASSERT_NE(g.RetWS().find("<cStat>103</cStat>"), std::string::npos) << g.RetWS();
  // The generic answer holds more than the element wanted, so retEnviMDFe is cut out before
  // validation; 14 is the length of its closing tag.
  const std::string recebido = g.RetWS().substr(g.RetWS().find("<retEnviMDFe"),
                                                g.RetWS().find("</retEnviMDFe>") + 14 - g.RetWS().find("<retEnviMDFe"));
  EXPECT_EQ(ValidoMDFe(recebido, "retEnviMDFe_v3.00.xsd", pasta_), "");

  TMDFeRetRecepcao& r = mdfe.WebServices().Retorno;
  r.Recibo = nRec;
  mdfe.Configuracoes().WebServices().SetTentativas(3);
  ASSERT_TRUE(r.Executar()) << r.Msg();
  EXPECT_EQ(pausas, (std::vector<unsigned>{0u, 1000u}));  // the wait, then one 105 before the 104
  EXPECT_EQ(sim.MDFe().Pedidos("consReciMDFe"), 2);
  // After polling, cStat is the manifest's own result. The plain receipt query further down keeps
  // the batch's status instead, 104 for the same receipt.
  EXPECT_EQ(r.cStat, 100);
  EXPECT_EQ(r.ChaveMDFe, chave);
  EXPECT_EQ(r.Protocolo.size(), 15u);
  EXPECT_TRUE(m.Confirmado());
  EXPECT_EQ(m.MDFe.procMDFe.nProt, r.Protocolo);
  EXPECT_NE(Ler(m.NomeArq).find("<nProt>" + r.Protocolo + "</nProt>"), std::string::npos);
  EXPECT_EQ(mdfe.Status(), stMDFeIdle);

  TMDFeRecibo& q = mdfe.WebServices().Recibo;
  q.Recibo = nRec;
  ASSERT_TRUE(q.Executar()) << q.Msg();
  EXPECT_EQ(q.cStat, 104);
  EXPECT_EQ(ValidoMDFe(q.RetWS(), "retConsReciMDFe_v3.00.xsd", pasta_), "");
  ASSERT_EQ(q.MDFeRetorno().ProtDFe.Count(), 1);
  EXPECT_EQ(q.MDFeRetorno().ProtDFe[0].nProt, r.Protocolo);
  // An unknown receipt is an ordinary false result with its status readable, not an exception.
  q.Recibo = "350000000000999";
  EXPECT_FALSE(q.Executar());
  EXPECT_EQ(q.cStat, 106);

  TDistribuicaoDFe& d = mdfe.WebServices().DistribuicaoDFe;
  mdfe.Configuracoes().Arquivos().DownloadDFe.PathDownload = (pasta_ / "down").string();
  d.CNPJCPF = "11222333000181";
  d.chMDFe = chave;
  ASSERT_TRUE(d.Executar()) << d.Msg();
  EXPECT_EQ(d.retDistDFeInt().cStat, 138);
  // The distribution schema belongs to a sibling package, hence the step up from the manifest
  // package's folder.
  EXPECT_EQ(ValidoMDFe(d.RetWS(), "../PL_MDFeDistDFe_100/retDistDFeInt_v1.00.xsd", pasta_), "") << d.RetWS().substr(0, 300);
  EXPECT_NE(sim.Requisicoes().back().body.find("<consChMDFe><chMDFe>" + chave + "</chMDFe></consChMDFe>"),
            std::string::npos);
  // The table keys say "MDFeRetRecepcao" and "MDFeDistDFeInt", the actions "MDFeRetRecepcao" and "MDFeDistribuicaoDFe".
  EXPECT_NE(sim.Requisicoes()[1].soapAction.find("/wsdl/MDFeRetRecepcao/mdfeRetRecepcao"), std::string::npos);
  EXPECT_NE(sim.Requisicoes().back().soapAction.find("/wsdl/MDFeDistribuicaoDFe/mdfeDistDFeInteresse"),
            std::string::npos);
  EXPECT_NE(sim.Requisicoes().back().path.find("/mdfe/MDFeDistDFeInt"), std::string::npos);
  // ListaArqs gives bare file names; the full path of a downloaded document is in the NomeArq of
  // its docZip entry.
  ASSERT_EQ(d.ListaArqs(), (std::vector<std::string>{chave + "-mdfe.xml"}));
  ASSERT_EQ(d.retDistDFeInt().docZip.Count(), 1);
  const std::string baixado = d.retDistDFeInt().docZip[0].NomeArq;
  EXPECT_NE(baixado.find((pasta_ / "down").string()), std::string::npos) << baixado;
  EXPECT_NE(Ler(baixado).find("<nProt>" + r.Protocolo + "</nProt>"), std::string::npos);
}

// --- e-mail through a loopback SMTP sink ---

#include <platform/net/orvimail.h>
#include <platform/net/tests/smtp_sink.h>

TEST_F(Componente, EmailShowsItsStatusAndGoesBackToIdleEvenOnFailure) {
  platform::net::testing::SmtpSink sink({});
  platform::net::TOrviMail mail;
  mail.Smtp.host = "127.0.0.1";
  mail.Smtp.port = sink.port();
  mail.Smtp.security = platform::net::SmtpSecurity::None;
  mail.Smtp.authenticate = false;
  mail.From = "mdfe@empresa.com.br";
  try {
    // With no mail component set the call fails and the status stays idle. The subject and body do
    // not matter here.
    mdfe.EnviarEmail("cliente@example.com", "MDF-e", "");
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Componente OrviMail não associado");
  }
  EXPECT_EQ(mdfe.Status(), stMDFeIdle);
  mdfe.SetMAIL(&mail);
  std::vector<TStatusOrviMDFe> estados;
  // Records the status seen at each change, so the order can be checked as well as the final
  // state.
  mdfe.OnStatusChange = [&] { estados.push_back(mdfe.Status()); };
  const std::string xml = Golden();
  // The XML goes in by pointer together with the attachment's name, so the string must stay alive
  // until the call returns.
  mdfe.EnviarEmail("cliente@example.com", "MDF-e 15", "<p>Segue o manifesto</p>", nullptr, nullptr, &xml,
                   "35240511222333000181580010000000151123456789-mdfe.xml");
  EXPECT_EQ(estados, (std::vector<TStatusOrviMDFe>{stMDFeEmail, stMDFeIdle}));
  const auto mails = sink.mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].rcptTo, (std::vector<std::string>{"cliente@example.com"}));
  EXPECT_NE(mails[0].data.find("35240511222333000181580010000000151123456789-mdfe.xml"), std::string::npos);

  // Port 1 replaces the sink's port to make the connection fail. The record is cleared first so
  // that it holds just the changes of this attempt, which must again end in idle.
  mail.Smtp.port = 1;
  estados.clear();
  EXPECT_THROW(mdfe.EnviarEmail("cliente@example.com", "MDF-e 15", ""), std::exception);
  EXPECT_EQ(estados, (std::vector<TStatusOrviMDFe>{stMDFeEmail, stMDFeIdle}));
}

// An authorised manifest signed again is written inside its mdfeProc, where the
// namespace sits on the outer element: the MDFe cut out of it keeps the namespace.
TEST_F(Servicos, AManifestSentAgainFromItsProcessedTextKeepsItsNamespace) {
  EnviarGolden();
  const std::string nProt = mdfe.Manifestos[0].MDFe.procMDFe.nProt;
  try {
    // Sends the manifest already in the list, without reloading it. The refusal as a duplicate is
    // expected; what matters is the text that was sent, which MsgUnZip still holds after the
    // exception.
    mdfe.Enviar(2, false, true);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Rejeição: Duplicidade de MDF-e [nProt:" + nProt, 0), 0u) << e.what();
  }
  const std::string xml = mdfe.WebServices().Enviar.MsgUnZip;
  EXPECT_EQ(xml.rfind("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">", 0), 0u) << xml.substr(0, 80);
}
