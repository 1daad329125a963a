/*
 * Runs a status query through the web service call base and checks what goes out, what is saved
 * and how failures are reported. Status supplies the steps the base leaves open, and Executar
 * drives them: address, service and action, message, sending, then reading the answer. The Chamada
 * fixture points the component at a local SOAP server whose rules choose the reply, and saves into
 * a temporary folder. Later tests put an event handler or a linked Integrador in place of the HTTP
 * transport.
 */
#include <fiscal/dfe/consstatserv.h>
#include <fiscal/dfe/dfewebservice.h>

#include <platform/cert/crypto.h>
#include <platform/cert/tests/testpki.h>
#include <platform/net/tests/flood_server.h>
#include <platform/net/tests/soap_test_server.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "xmllint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fiscal::dfe {
namespace {

namespace fs = std::filesystem;
using platform::cert::testing::TestPki;
using platform::net::testing::SoapRule;
using platform::net::testing::SoapTestServer;

constexpr const char* kNFe = "http://www.portalfiscal.inf.br/nfe";

// The least a component must supply for these calls: its model name, its namespace and the schema
// name of the one service used.
class Componente : public TOrviDFe {
 public:
  std::string GetNomeModeloDFe() const override { return "NFe"; }
  std::string GetNameSpaceURI() const override { return kNFe; }
  std::string ObterSchemaDoServico(const std::string& s) const override {
    return s == "NfeStatusServico" ? "consStatServ" : std::string();
  }
};

// The status query as the NF-e services build it, on the call base.
class Status : public TDFeWebService {
 public:
  explicit Status(TOrviDFe& owner) : TDFeWebService(owner) {
    // These become the name endings of the saved files, after the time stamp:
    // 20240510143000-ped-sta.xml for the request and 20240510143000-sta.xml for the answer.
    FPArqEnv = "ped-sta";
    FPArqResp = "sta";
  }
  TRetConsStatServ Retorno;
  // When empty, the action is derived from the service name. Other text is sent in its place,
  // which lets a test pick the server rule that answers.
  std::string AcaoFixa;  // "*" sends none
  // Without a header element name the envelope is built with no Header at all.
  void SemCabecalho() { FPHeaderElement.clear(); }

 protected:
  // Looks up the address for the configured state and environment. FPVersaoServico is set here,
  // and the message and the header both use it, so this step has to come before them.
  void DefinirURL() override {
    double versao = 4.00;
    const TWebServicesConf& ws = FPConfiguracoes->WebServices();
    Owner().LerServicoDeParams("NFe", ws.UF(), ws.Ambiente, "NfeStatusServico", versao, FPURL, FPServico,
                               FPSoapAction);
    // Formatted after the lookup, from the value versao holds by then.
    FPVersaoServico = Owner().FormatarVersao(versao);
  }
  void DefinirServicoEAction() override {
    // Replaces what the lookup left in both fields. The service name is also the namespace of the
    // header and body elements in the envelope.
    FPServico = GerarURLWSDL() + "NFeStatusServico4";
    FPSoapAction = AcaoFixa.empty() ? FPServico + "/nfeStatusServicoNF" : AcaoFixa;
  }
  void DefinirDadosMsg() override {
    TConsStatServ c(FPVersaoServico, "xmlns=\"" + std::string(kNFe) + "\"", "", true);
    c.tpAmb = FPConfiguracoes->WebServices().Ambiente;
    c.cUF = FPConfiguracoes->WebServices().UFCodigo();
    FPDadosMsg = c.GerarXML();
  }
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>" + FPVersaoServico + "</versaoDados>"; }
  // Cuts the service's own return out of the SOAP answer and reads it. The call succeeds only with
  // status 107; another status makes this return false, with the reason in FPMsg.
  bool TratarResposta() override {
    const std::size_t a = FPRetornoWS.find("<retConsStatServ");
    const std::size_t b = FPRetornoWS.find("</retConsStatServ>");
    // Both tags are needed. The length runs from the start of the opening tag to the end of the
    // closing one, hence the size of the closing tag added to b.
    if (a != std::string::npos && b != std::string::npos)
      FPRetWS = FPRetornoWS.substr(a, b + std::string("</retConsStatServ>").size() - a);
    // Has to come before LerXml: an answer without the return raises its error here instead of
    // being parsed as empty.
    VerificarSemResposta();
    Retorno.XmlRetorno = FPRetWS;
    Retorno.LerXml();
    FPMsg = Retorno.xMotivo;
    return Retorno.cStat == 107;
  }
};

// Overrides nothing, so the call base has to complain about the first step it needs. The class
// name is part of the expected message.
class Incompleto : public TDFeWebService {
 public:
  using TDFeWebService::TDFeWebService;
};

// Binary mode keeps the bytes as saved, line ends included. A file that cannot be opened reads as
// an empty string, so the comparison fails rather than the read.
std::string Ler(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a configured component, a server with one working rule and an empty folder.
// Without the schema package the tests are skipped, not failed.
class Chamada : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string schemas = testing::PastaSchemasNFe();
    if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
    const TestPki& pki = TestPki::shared();
    TConfiguracoes& c = dfe.Configuracoes();
    c.Arquivos().SetPathSchemas(schemas);
    c.Arquivos().SetPathSalvar(dir.Path());
    c.Certificados().SetArquivoPFX(pki.company.p12.string());
    c.Certificados().SetSenha(pki.password);
    c.WebServices().Salvar = true;
    c.WebServices().SetTimeOut(2000);
    // The local server is to be verified against the test PKI's own authority.
    dfe.SSL().SetArquivoCA(pki.caCert.string());
    Tabela(servidor.url("/ws/NFeStatusServico4"));
    SoapRule r;
    // The derived action is a full address ending in this name, so the rule matches on a part of
    // it. A test that sets AcaoFixa to other text needs a rule of its own.
    r.soapAction = "nfeStatusServicoNF";
    r.fixtureFile = "retConsStatServ.xml";
    servidor.addRule(r);
  }
  void Tabela(const std::string& url) {
    // The section for SP only redirects, through Usar, to the one that holds the address. The key
    // there is the service name, an underscore and the version.
    dfe.Configuracoes().WebServices().Params = {"[NFe_SP_H]", "Usar=NFe_SVRS_H", "[NFe_SVRS_H]",
                                                "NfeStatusServico_4.00=" + url};
    // The load comes after Params is set, so that it sees the new address; tests may call Tabela
    // again to move to another server.
    dfe.CarregarIniServicos(false);
  }
  std::vector<std::string> Arquivos() const {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(dir.Path())) nomes.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting allows comparison with a fixed list.
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }
  // Declared first and so destroyed last, after the component that writes into it.
  platform::sys::TempFolder dir{"chamada"};
  Componente dfe;
  SoapTestServer servidor;
};

TEST_F(Chamada, StatusQueryEnvelopeFilesAndAnswer) {
  // This call sends no action, so the rule from SetUp cannot match; this one goes by the body.
  SoapRule semAcao;
  semAcao.bodyContains = "<consStatServ";
  semAcao.fixtureFile = "retConsStatServ.xml";
  servidor.addRule(semAcao);
  // The saved files take their prefix from the clock. Fixing it at 14:30:00 on 10 May 2024 gives
  // 20240510143000.
  platform::sys::SetFixedNow(platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 0));
  Status s(dfe);
  s.AcaoFixa = "*";
  ASSERT_TRUE(s.Executar()) << s.Msg();
  platform::sys::ClearFixedNow();
  EXPECT_EQ(s.Retorno.cStat, 107);
  EXPECT_EQ(s.Msg(), "Serviço em Operação");
  EXPECT_EQ(s.VersaoServico(), "4.00");

  const std::string ns = std::string(kNFe) + "/wsdl/NFeStatusServico4";
  const std::string dados =
      "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
      "<xServ>STATUS</xServ></consStatServ>";
  const std::string envelope =
      std::string("<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                  "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">") +
      "<soap12:Header><nfeCabecMsg xmlns=\"" + ns + "\"><cUF>35</cUF><versaoDados>4.00</versaoDados></nfeCabecMsg>" +
      "</soap12:Header><soap12:Body><nfeDadosMsg xmlns=\"" + ns + "\">" + dados +
      "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
  EXPECT_EQ(s.DadosMsg(), dados);
  EXPECT_EQ(s.EnvelopeSoap(), envelope);
  const auto pedidos = servidor.requests();
  ASSERT_EQ(pedidos.size(), 1u);
  // The XML declaration is added on sending; EnvelopeSoap leaves it out.
  EXPECT_EQ(pedidos[0].body, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + envelope);
  EXPECT_EQ(pedidos[0].soapAction, "");  // "*": no action at all
  EXPECT_EQ(pedidos[0].path, "/ws/NFeStatusServico4");
  // The server saw the company's certificate, so the client did present it.
  EXPECT_NE(pedidos[0].clientSubject.find("EMPRESA TESTE LTDA"), std::string::npos);

  // Two files each way: the whole SOAP text, and the inner message alone.
  EXPECT_EQ(Arquivos(), (std::vector<std::string>{"20240510143000-ped-sta-soap.xml", "20240510143000-ped-sta.xml",
                                                   "20240510143000-sta-soap.xml", "20240510143000-sta.xml"}));
  EXPECT_EQ(Ler(dir.File("20240510143000-ped-sta.xml")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + dados);
  EXPECT_EQ(Ler(dir.File("20240510143000-sta.xml")).find("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsStatServ"),
            0u);
  // An empty result means the return is valid; one starting with skip: means the validation did
  // not run, which is not a failure.
  const std::string r = testing::ValidarComXmllint(s.RetWS(), "retConsStatServ_v4.00.xsd");
  if (r.rfind("skip:", 0) != 0) {
    EXPECT_EQ(r, "");
  }
}

TEST_F(Chamada, WithoutHeaderElementOrFileNames) {
  Status s(dfe);
  s.SemCabecalho();
  // Saving is switched off in both places, general and web services, before an empty folder is
  // expected.
  dfe.Configuracoes().Geral().Salvar = false;
  dfe.Configuracoes().WebServices().Salvar = false;
  ASSERT_TRUE(s.Executar());
  EXPECT_EQ(s.EnvelopeSoap().find("Header"), std::string::npos);
  EXPECT_EQ(servidor.requests()[0].soapAction, std::string(kNFe) + "/wsdl/NFeStatusServico4/nfeStatusServicoNF");
  EXPECT_TRUE(Arquivos().empty());
}

TEST_F(Chamada, TimeOutHttpErrorAndDroppedConnection) {
  struct Caso {
    const char* acao;
    SoapRule regra;
  };
  SoapRule lenta;
  lenta.soapAction = "Lento";
  lenta.fixtureFile = "retConsStatServ.xml";
  // Ten times the 300 ms time-out set below, so the client gives up long before the answer is due.
  lenta.delayMs = 3000;
  SoapRule erro500;
  erro500.soapAction = "Erro500";
  erro500.status = 500;
  erro500.fixtureFile = "soapFault.xml";
  SoapRule caida;
  caida.soapAction = "Caida";
  caida.dropConnection = true;
  for (auto& r : {lenta, erro500, caida}) servidor.addRule(r);
  dfe.Configuracoes().WebServices().SetTimeOut(300);

  Status s(dfe);
  s.AcaoFixa = "Lento";
  try {
    s.Executar();
    FAIL() << "no time-out";
  } catch (const EOrviDFeExceptionTimeOut& e) {
    EXPECT_STREQ(e.what(), "Connection Time Out");
  }
  // The time-out shows in two ways: its own exception type and this internal error code.
  EXPECT_EQ(dfe.SSL().InternalErrorCode(), 10060);

  std::string mensagem500, mensagemCaida;
  s.AcaoFixa = "Erro500";
  try {
    s.Executar();
    // Records the failure without leaving the test, unlike FAIL, so the dropped connection is
    // still tried.
    ADD_FAILURE() << "HTTP 500 accepted";
  } catch (const EOrviDFeException& e) {
    mensagem500 = e.what();
  }
  EXPECT_EQ(dfe.SSL().HTTPResultCode(), 500);
  s.AcaoFixa = "Caida";
  try {
    s.Executar();
    ADD_FAILURE() << "dropped connection accepted";
  } catch (const EOrviDFeException& e) {
    mensagemCaida = e.what();
  }
  EXPECT_NE(mensagem500, "");
  EXPECT_NE(mensagemCaida, "");
  // A server that answers with an error and one that hangs up must be told apart by the message.
  EXPECT_NE(mensagem500, mensagemCaida);
  EXPECT_NE(mensagem500.find("500"), std::string::npos) << mensagem500;
  // The requests were saved; no answer file for a call that got none.
  for (const std::string& f : Arquivos()) EXPECT_NE(f.find("ped-sta"), std::string::npos) << f;
}

TEST_F(Chamada, AnswerWithoutTheServiceReturnIsNamedWithoutItsBytes) {
  SoapRule pagina;
  pagina.soapAction = "Pagina";
  pagina.fixtureFile = "soapFault.xml";
  servidor.addRule(pagina);
  Status s(dfe);
  s.AcaoFixa = "Pagina";
  try {
    s.Executar();
    FAIL() << "an answer without the return accepted";
  } catch (const EOrviDFeException& e) {
    const std::string m = e.what();
    // A search limited to position 0 tests how the text starts. The message gives the size of the
    // answer but, as the check for an opening bracket shows, none of its markup.
    EXPECT_EQ(m.rfind("Erro ao obter resposta do webservice.\r\nA resposta recebida (", 0), 0u) << m;
    EXPECT_NE(m.find(" bytes) não traz o retorno do serviço."), std::string::npos) << m;
    EXPECT_EQ(m.find('<'), std::string::npos) << m;
  }
}

TEST_F(Chamada, AnAnswerBeyondTheLimitFailsTheCallWithoutBeingKept) {
  // The station's own client, with its default limit: never-ending, then declared too big.
  const std::pair<std::string, std::size_t> casos[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml\r\nConnection: close\r\n\r\n", 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: 238000000\r\nConnection: close\r\n\r\n", 238000000}};
  // Raised well above the fixture's two seconds, so that the size limit ends the call and not the
  // clock. The limit of 10240 KB is 10,485,760 bytes; the second case declares 238,000,000.
  dfe.Configuracoes().WebServices().SetTimeOut(20000);
  for (const auto& [cabecalho, total] : casos) {
    platform::net::testing::FloodServer inundacao(cabecalho, total);
    Tabela(inundacao.url());
    Status s(dfe);
    try {
      s.Executar();
      ADD_FAILURE() << "a flood taken as an answer";
    } catch (const EOrviDFeException& e) {
      EXPECT_NE(std::string(e.what()).find("Resposta de " + inundacao.url() + " maior que o permitido (10240 KB)"),
                std::string::npos)
          << e.what();
    }
  }
  // Only request files may exist: the part of the flood already received must not be saved as an
  // answer.
  for (const std::string& f : Arquivos()) EXPECT_NE(f.find("ped-sta"), std::string::npos) << f;
}

TEST_F(Chamada, ExpiredCertificateIsRefusedBeforeSending) {
  const TestPki& pki = TestPki::shared();
  dfe.Configuracoes().Certificados().SetArquivoPFX(pki.expired.p12.string());
  // Read from the certificate itself, so the expected message holds whatever date the test PKI
  // gave it.
  const std::string venc = platform::sys::FormatDateTime(
      "dd/mm/yyyy", platform::cert::Certificate::fromPkcs12File(pki.expired.p12, pki.password).validUntil());
  Status s(dfe);
  try {
    s.Executar();
    FAIL() << "expired certificate used";
  } catch (const EOrviDFeException& e) {
    EXPECT_EQ(std::string(e.what()), "Data de Validade do Certificado já expirou: " + venc);
  }
  EXPECT_TRUE(servidor.requests().empty());
  // With VerificarValidade off the check is skipped (the server may still refuse it).
  dfe.Configuracoes().Certificados().VerificarValidade = false;
  // Success and failure are both accepted here; only the date message must be gone.
  try {
    s.Executar();
  } catch (const EOrviDFeException& e) {
    EXPECT_EQ(std::string(e.what()).find("Data de Validade"), std::string::npos);
  }
}

TEST_F(Chamada, RetriesAskedForByTheErrorHandlerAreCapped) {
  SoapRule erro;
  erro.soapAction = "Erro500";
  erro.status = 500;
  erro.responseBody = "<falha/>";
  servidor.addRule(erro);
  Status s(dfe);
  s.AcaoFixa = "Erro500";
  int chamadas = 0;
  dfe.OnTransmitError = [&](int http, int, const std::string&, const std::string&, const std::string&, bool& retentar,
                            bool&) {
    EXPECT_EQ(http, 500);
    // True on the first failure and false on the second: one send, one retry, two requests.
    retentar = ++chamadas == 1;
  };
  EXPECT_THROW(s.Executar(), EOrviDFeException);
  EXPECT_EQ(servidor.requests().size(), 2u);

  // One that always asks again is stopped after Tentativas sends.
  dfe.Configuracoes().WebServices().SetTentativas(3);
  dfe.OnTransmitError = [](int, int, const std::string&, const std::string&, const std::string&, bool& retentar,
                           bool&) { retentar = true; };
  EXPECT_THROW(s.Executar(), EOrviDFeException);
  // The two requests from before plus the three allowed by Tentativas.
  EXPECT_EQ(servidor.requests().size(), 5u);
}

TEST_F(Chamada, AHandledLogLineStillFailsTheCall) {
  SoapRule erro;
  erro.soapAction = "Erro500";
  erro.status = 500;
  erro.responseBody = "<falha/>";
  servidor.addRule(erro);
  std::vector<std::string> log;
  dfe.OnGerarLog = [&](const std::string& l, bool& tratado) {
    log.push_back(l);
    // Marks only the error line as handled. Executar then returns false instead of raising, and
    // the reason stays in Msg.
    tratado = l.rfind("ERRO: ", 0) == 0;
  };
  Status s(dfe);
  s.AcaoFixa = "Erro500";
  EXPECT_FALSE(s.Executar());
  EXPECT_NE(s.Msg(), "");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Inicio Status");
  EXPECT_EQ(log.back().rfind("ERRO: ", 0), 0u);

  // The transport event replaces the HTTP transport.
  const auto antes = servidor.requests().size();
  dfe.OnTransmit = [](const std::string& dados, const std::string&, const std::string&, const std::string&,
                      std::string& resposta, int& http, int& interno) {
    EXPECT_NE(dados.find("<consStatServ"), std::string::npos);
    resposta = "<x><retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><cStat>107</cStat></retConsStatServ></x>";
    http = 200;
    interno = 0;
  };
  // The handler's answer carries status 107, so the same object now succeeds, and the unchanged
  // request count shows that nothing reached the server.
  EXPECT_TRUE(s.Executar());
  EXPECT_EQ(servidor.requests().size(), antes);
}

// Needs no fixture: the call stops at its first missing step, before an address exists.
TEST(ChamadaBase, MissingStepsAreNamed) {
  Componente dfe;
  Incompleto s(dfe);
  try {
    s.Executar();
    FAIL() << "no exception";
  } catch (const EOrviDFeException& e) {
    EXPECT_STREQ(e.what(), "DefinirURL não implementado para: Incompleto");
  }
}

// An Integrador that answers from memory with the fields it is given.
class IntegradorFalso : public TIntegradorDFe {
 public:
  // Records what the call passed in and hands back the prepared fields through Respostas. The test
  // reads the service's return from those fields, not from the text returned here.
  std::string Enviar(bool adicionarNumeroSessao) override {
    enviados.push_back(Parametros);
    sessao.push_back(adicionarNumeroSessao);
    Respostas = campos;
    return "x";
  }
  std::vector<std::string> campos;
  std::vector<std::vector<std::string>> enviados;
  std::vector<bool> sessao;
};

TEST_F(Chamada, ThroughALinkedIntegrador) {
  const std::string resposta =
      "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><retConsStatServ versao=\"4.00\" "
      "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>X</verAplic><cStat>107</cStat>"
      "<xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF></retConsStatServ></soap:Body></soap:Envelope>";
  IntegradorFalso integrador;
  // Left over on purpose, to show that a call does not inherit the method name of an earlier one.
  integrador.NomeMetodo = "restos de outra chamada";
  // Passed as a pointer to a local object, so it stays the test's own and has to live through the
  // calls below.
  dfe.SetIntegrador(&integrador);
  Status s(dfe);
  // The answer in the seventh field, taken as it is when it is not Base64.
  integrador.campos = {"1", "AP", "ok", "", "", "", resposta};
  ASSERT_TRUE(s.Executar()) << s.Msg();
  EXPECT_EQ(s.Retorno.cStat, 107);
  EXPECT_TRUE(servidor.requests().empty());
  ASSERT_EQ(integrador.enviados.size(), 1u);
  EXPECT_EQ(integrador.sessao, std::vector<bool>{true});
  EXPECT_TRUE(integrador.NomeMetodo.empty());  // cleared for the call
  const std::vector<std::string>& p = integrador.enviados[0];
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], "versaoDados=4.00");
  EXPECT_EQ(p[1], "cUF=35");
  // The message goes as Base64 of the same text the HTTP transport sends, XML declaration
  // included.
  EXPECT_EQ(p[2], "dados=" + platform::cert::base64Encode("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + s.EnvelopeSoap()));
  // In Base64 it is decoded.
  integrador.campos[6] = platform::cert::base64Encode(resposta);
  ASSERT_TRUE(s.Executar()) << s.Msg();
  EXPECT_EQ(integrador.Parametro("versaoDados"), "4.00");

  // A transport handler of the program still comes first.
  dfe.OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&,
                       std::string& r, int&, int&) { r = resposta; };
  ASSERT_TRUE(s.Executar());
  // Still the two calls from before: with a handler set, the Integrador is not asked.
  EXPECT_EQ(integrador.enviados.size(), 2u);
}

}  // namespace
}  // namespace fiscal::dfe
