/*
 * Checks how a web service's address, version and SOAP names are looked up, and what the NF-e
 * component then sends, logs and stores. The lookup tests drive ComponenteNFe over a table that
 * comes from the built-in resource, from an ini file or from lines placed in Params, and the
 * version passed in can come back changed. The later tests configure a full TOrviNFe and answer
 * its requests through OnTransmit, so the answers are fixed texts. Params must be filled before
 * CarregarIniServicos, and the settings, hooks and query values are in place before a service is
 * executed.
 */
#include "componente.h"
#include "../schemafolder.h"

#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/gzip.h>
#include <fiscal/nfe/webservices/orvinfe.h>

#include <platform/cert/crypto.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fiscal::nfe {
namespace {

using dfe::EOrviDFeException;
using dfe::taHomologacao;
using dfe::taProducao;
using testing::ComponenteNFe;

// Turns an expected EOrviDFeException into its text so that a test can compare the whole message.
// When nothing is thrown the marker text comes back, and the comparison fails showing it.
// Exceptions of other types pass through to the test framework.
std::string Erro(const std::function<void()>& f) {
  try {
    f();
  } catch (const EOrviDFeException& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(TabelaServicos, StateSectionDelegatesToTheSharedAuthoriser) {
  ComponenteNFe c;
  c.Config().Arquivos().SetIniServicos("/nao/existe/NFeConfig.ini");  // the built-in table
  double versao = 4.00;
  std::string url, servico, acao;
  // The version is an in-out argument: it goes in as the layout wanted and comes back as the one
  // found. The longer form also fills the service namespace and the SOAP action; the calls further
  // down leave those two out.
  c.LerServicoDeParams("NFe", "AC", taProducao, "NfeStatusServico", versao, url, servico, acao);
  // The state's section holds just the redirect key, so the address has to be read from the
  // section the redirect leads to, NFe_SVRS_P.
  EXPECT_EQ(c.IniParams().ReadSection("NFe_AC_P"), (std::vector<std::string>{"Usar"}));
  // Table keys carry the version as a suffix with two decimals: service NfeStatusServico at 4.00
  // is the key NfeStatusServico_4.00.
  EXPECT_EQ(url, c.IniParams().ReadString("NFe_SVRS_P", "NfeStatusServico_4.00"));
  EXPECT_NE(url.find("svrs.rs.gov.br"), std::string::npos);
  // The service is the WSDL namespace, and the action is that same text followed by a slash and
  // the operation name.
  EXPECT_EQ(servico, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
  EXPECT_EQ(acao, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
  EXPECT_DOUBLE_EQ(versao, 4.00);
  // The table names the built-in resource in its messages.
  EXPECT_EQ(Erro([&] { c.LerServicoDeParams("NFe", "AC", taProducao, "Inexistente", versao, url); }),
            "URL para o serviço \"Inexistente\" não encontrada na sessão \"NFe_SVRS_P\" no arquivo \"OrviNFeServicos\"");
  // The arguments are checked before the table is searched: the service X is not looked for, and
  // the message is about the empty model. The next check shows the same for the state.
  EXPECT_EQ(Erro([&] { c.LerServicoDeParams("", "AC", taProducao, "X", versao, url); }), "ModeloDFe não pode ser vazio");
  EXPECT_EQ(Erro([&] { c.LerServicoDeParams("NFe", "", taProducao, "X", versao, url); }), "UF não pode ser vazia");
}

// Fixture for lookups in a small table written by the test itself, so that the expected section,
// key and version are visible beside the check.
class TabelaPropria : public ::testing::Test {
 protected:
  // Replaces the whole table, so one test can go through several tables with the same component.
  // The reload must follow the assignment, because lookups work on the table already loaded.
  void Usar(std::vector<std::string> linhas) {
    c.Config().WebServices().Params = std::move(linhas);
    c.CarregarIniServicos(false);
  }
  ComponenteNFe c;
  // Goes into each lookup and may come back lowered to the version found, which is why the tests
  // set it again before a check that depends on it.
  double versao = 0;
  std::string url;
};

TEST_F(TabelaPropria, CircularAndMissingSections) {
  // The lookup goes from NFe_SP_H to NFe_B_H and back to NFe_SP_H. The message names the section
  // met for the second time, and the lookup ends with an error instead of looping.
  Usar({"[NFe_SP_H]", "Usar=NFe_B_H", "[NFe_B_H]", "Usar=NFe_SP_H"});
  versao = 4;
  EXPECT_EQ(Erro([&] { c.LerServicoDeParams("NFe", "SP", taHomologacao, "NfeStatusServico", versao, url); }),
            "Redirecionamento circular detectado: Sessão \"NFe_SP_H\" no arquivo \"OrviNFeServicos\"");
  // Here the redirect leads to a section that does not exist, and the message names that target,
  // not the section where the search began.
  Usar({"[NFe_SP_H]", "Usar=NFe_Falta_H"});
  EXPECT_EQ(Erro([&] { c.LerServicoDeParams("NFe", "SP", taHomologacao, "NfeStatusServico", versao, url); }),
            "Sessão \"NFe_Falta_H\", não encontrada no arquivo \"OrviNFeServicos\"");
  // Without any redirect the missing section is the one built from the arguments: model NFe, state
  // RJ and the homologation suffix H give NFe_RJ_H.
  EXPECT_EQ(Erro([&] { c.LerServicoDeParams("NFe", "RJ", taHomologacao, "NfeStatusServico", versao, url); }),
            "Sessão \"NFe_RJ_H\", não encontrada no arquivo \"OrviNFeServicos\"");
}

TEST_F(TabelaPropria, VersionsFallBackAndKeysIgnoreCase) {
  // The status service exists only at 3.10, while the registry query has one key without a version
  // and one at 2.00. The checks below depend on these exact gaps.
  Usar({"[NFe_SP_P]", "NfeStatusServico_3.10=https://v310", "NfeConsultaCadastro=https://semversao",
        "NfeConsultaCadastro_2.00=https://v200"});
  versao = 4.00;
  // Two rules at once: NFeStatusServico matches the key NfeStatusServico although the case
  // differs, and the request for 4.00 falls back to 3.10, which is also written to versao.
  c.LerServicoDeParams("NFe", "SP", taProducao, "NFeStatusServico", versao, url);
  EXPECT_EQ(url, "https://v310");
  EXPECT_DOUBLE_EQ(versao, 3.10);
  // The fallback only goes down. The single key is at 3.10, above the 2.00 requested, so the
  // lookup fails instead of choosing a newer layout.
  versao = 2.00;
  EXPECT_EQ(Erro([&] { c.LerServicoDeParams("NFe", "SP", taProducao, "NfeStatusServico", versao, url); }),
            "URL para o serviço \"NfeStatusServico\" não encontrada na sessão \"NFe_SP_P\" no arquivo \"OrviNFeServicos\"");
  // Version 0 selects the key without a suffix, even though a 2.00 key exists, and versao stays 0.
  versao = 0;
  c.LerServicoDeParams("NFe", "SP", taProducao, "NfeConsultaCadastro", versao, url);
  EXPECT_EQ(url, "https://semversao");
  EXPECT_DOUBLE_EQ(versao, 0);
  versao = 4.00;
  // With a version requested, the highest key not above it wins over the key without a suffix:
  // 4.00 finds 2.00. LerURLDeParams returns the address of that key and LerVersaoDeParams its
  // version.
  EXPECT_EQ(c.LerURLDeParams("NFe", "SP", taProducao, "NFECONSULTACADASTRO", 4.00), "https://v200");
  EXPECT_DOUBLE_EQ(c.LerVersaoDeParams("NFe", "SP", taProducao, "NfeConsultaCadastro", 4.00), 2.00);
}

TEST_F(TabelaPropria, TheSchemaFolderDecidesTheVersion) {
  platform::sys::TempFolder schemas("schemas");
  c.Config().Arquivos().SetPathSchemas(schemas.Path());
  // The start of the schema's file name; together with the version it gives names such as
  // consStatServ_v3.10.xsd, the file created below.
  c.SchemaStatus = "consStatServ";
  Usar({"[NFe_SP_P]", "NfeStatusServico_4.00=https://v400", "NfeStatusServico_3.10=https://v310"});
  versao = 4.00;
  // The table does have an address for 4.00, yet the lookup fails, because the folder is still
  // empty and no schema can confirm a version.
  EXPECT_EQ(Erro([&] { c.LerServicoDeParams("NFe", "SP", taProducao, "NfeStatusServico", versao, url); }),
            "Nenhum arquivo de Schema encontrado na pasta: \r\n" + schemas.Path());
  // The version is taken from the file name; the content is a mere placeholder element, and the
  // lookup still accepts the file.
  std::ofstream(schemas.File("consStatServ_v3.10.xsd")) << "<x/>";
  c.LerServicoDeParams("NFe", "SP", taProducao, "NfeStatusServico", versao, url);
  // Address and version are decided separately: the address is the one listed for the 4.00
  // requested, and the version then drops to 3.10, the only schema in the folder.
  EXPECT_EQ(url, "https://v400");
  EXPECT_DOUBLE_EQ(versao, 3.10);  // the newest schema at hand
}

TEST(TabelaServicos, AFileBesideTheProgramReplacesTheBuiltInTable) {
  platform::sys::TempFolder dir("nfeconfig");
  const std::string arquivo = dir.File("NFeConfig.ini");
  std::ofstream(arquivo) << "[NFe_SP_P]\nNfeStatusServico_4.00=https://arquivo/status\n";
  ComponenteNFe c;
  c.Config().Arquivos().SetIniServicos(arquivo);
  EXPECT_EQ(c.LerURLDeParams("NFe", "SP", taProducao, "NfeStatusServico", 4.00), "https://arquivo/status");
  // The second lookup gives the same answer without the file, so the table is read once and then
  // kept in memory.
  std::remove(arquivo.c_str());
  EXPECT_EQ(c.LerURLDeParams("NFe", "SP", taProducao, "NfeStatusServico", 4.00), "https://arquivo/status");
  // Emptying Params and loading again drops the table kept in memory. The file is gone by now, so
  // its address must no longer be found.
  c.Config().WebServices().Params.clear();
  c.CarregarIniServicos(false);
  EXPECT_NE(c.LerURLDeParams("NFe", "SP", taProducao, "NfeStatusServico", 4.00), "https://arquivo/status");
}

TEST(TabelaServicos, EveryStateAndAuthoriserOfThePublicListResolves) {
  const char* shared = std::getenv("MV_SHARED_DATA");
  // Without the variable the stream is opened on an empty path and fails, which leads to the same
  // skip as a missing file.
  std::ifstream in(shared ? std::string(shared) + "/sefaz/autorizadores.json" : std::string());
  if (!in) GTEST_SKIP() << "autorizadores.json not found under $MV_SHARED_DATA/sefaz";
  const nlohmann::json lista = nlohmann::json::parse(in);
  ComponenteNFe c;
  c.Config().Arquivos().SetIniServicos("/nao/existe/NFeConfig.ini");
  int resolvidos = 0;
  for (const auto& [modelo, ufs] : lista.items()) {
    // The list is keyed by document model: 65 is the NFC-e and uses the NFCe sections, any other
    // key uses the NFe sections.
    const std::string prefixo = modelo == "65" ? "NFCe" : "NFe";
    for (const auto& [uf, autorizador] : ufs.items()) {
      // The national environment serves events and distribution only.
      if (uf == "AN") continue;
      // The list writes the two contingency authorisers without a hyphen, while the table's
      // sections have one; the other names are the same in both.
      const std::string chave = uf == "SVCAN" ? "SVC-AN" : uf == "SVCRS" ? "SVC-RS" : uf;
      // Two environments times two services give four lookups for each entry of the list.
      for (auto amb : {taProducao, taHomologacao})
        for (const char* servico : {"NfeStatusServico", "NfeAutorizacao"}) {
          // Set anew for every lookup, because a fallback in one would otherwise lower the version
          // requested by the next.
          double versao = 4.00;
          std::string url, ns, acao;
          ASSERT_NO_THROW(c.LerServicoDeParams(prefixo, chave, amb, servico, versao, url, ns, acao))
              << prefixo << " " << uf << " " << servico;
          // Searching backwards from position 0 can only match at the start, so this tests that
          // the address begins with https.
          EXPECT_EQ(url.rfind("https://", 0), 0u) << prefixo << " " << uf << " " << servico;
          EXPECT_FALSE(ns.empty()) << prefixo << " " << uf;
          EXPECT_EQ(acao.rfind(ns + "/", 0), 0u) << prefixo << " " << uf;
          EXPECT_DOUBLE_EQ(versao, 4.00);
          ++resolvidos;
        }
    }
  }
  // Guards against a list that parses but is almost empty. At four lookups an entry, more than 200
  // needs at least 51 entries.
  EXPECT_GT(resolvidos, 200);
  // Bahia's NF-e actions come from its own section; the NFC-e consult address stays with the state.
  EXPECT_EQ(c.IniParams().ReadString("NFe_BA_P", "SoapAction"), "SOAP_V4_BA_NFe");
  EXPECT_FALSE(c.IniParams().ReadString("NFCe_AC_P", "URL-QRCode").empty());
}

// An SVRS status answer more than 50 minutes off the station's clock, outside
// summer time, is taken an hour back; any other answer is kept.
TEST(StatusServico, TheSvrsHourIsCorrectedOutsideSummerTime) {
  const std::string pasta = testing::NewestSchemaFolder();
  if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  struct Caso {
    const char* uf;
    int ano, mes, dia;
    const char* dhRecbto;  // the station's clock is 12:00 that day
    int horaEsperada, minutoEsperado;
  } casos[] = {
      {"SC", 2026, 7, 10, "2026-07-10T13:10:00-03:00", 12, 10},  // 70 min ahead: one hour back
      {"SC", 2026, 7, 10, "2026-07-10T10:50:00-03:00", 9, 50},   // 70 min behind: one hour back as well
      {"SC", 2026, 7, 10, "2026-07-10T12:40:00-03:00", 12, 40},  // 40 min: kept
      {"SP", 2026, 7, 10, "2026-07-10T13:10:00-03:00", 13, 10},  // not SVRS: kept
      {"SC", 2018, 12, 10, "2018-12-10T13:10:00-02:00", 13, 10}, // summer time in SC: kept
  };
  // Each case gets its own component, so no setting or answer of one case reaches the next.
  for (const Caso& c : casos) {
    TOrviNFe nfe;
    nfe.Configuracoes().WebServices().SetUF(c.uf);
    nfe.Configuracoes().WebServices().Ambiente = taHomologacao;
    nfe.Configuracoes().Geral().Salvar = false;
    nfe.Configuracoes().Arquivos().SetPathSchemas(pasta);
    // Fixes the station's clock at noon of the case's day. The difference to dhRecbto then does
    // not depend on when the test runs, and summer time is judged for that date.
    nfe.Relogio = [&] { return platform::sys::EncodeDateTime(c.ano, c.mes, c.dia, 12, 0, 0); };
    std::string url;
    // Takes the place of the transmission: it records the address the component chose and hands
    // back the answer with HTTP status 200 and internal code 0.
    nfe.OnTransmit = [&](const std::string&, const std::string& u, const std::string&, const std::string&,
                         std::string& resposta, int& http, int& interno) {
      url = u;
      // The answer differs between cases only in dhRecbto; cUF stays 42 even for SP. The expected
      // difference between SC and SP therefore does not come from the answer's state code.
      resposta = std::string("<nfeResultMsg><retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>X</verAplic>"
                             "<cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>42</cUF><dhRecbto>") +
                 c.dhRecbto + "</dhRecbto><tMed>1</tMed></retConsStatServ></nfeResultMsg>";
      http = 200;
      interno = 0;
    };
    TNFeStatusServico& s = nfe.WebServices->StatusServico;
    ASSERT_TRUE(s.Executar()) << s.Msg();
    // Confirms the premise of the case: SC is served by the SVRS address and SP is not. A change
    // in the built-in table would show here before the hour is compared.
    EXPECT_EQ(url.find("svrs.rs.gov.br") != std::string::npos, std::string(c.uf) == "SC") << url;
    int h = 0, m = 0, seg = 0, ms = 0;
    platform::sys::DecodeTime(s.dhRecbto, h, m, seg, ms);
    // Hour and minute are compared as minutes of the day, so one check covers both: 12:10 is 730
    // and 9:50 is 590.
    EXPECT_EQ(h * 60 + m, c.horaEsperada * 60 + c.minutoEsperado) << c.uf << " " << c.dhRecbto;
  }
}

// Below layout 4.00 the status service keeps its older names: Bahia's own
// service for NF-e 3.10 in normal emission, the "2" service everywhere else.
TEST(StatusServico, ServiceAndActionOfEachLayout) {
  const std::string pasta = testing::NewestSchemaFolder();
  if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  const std::string wsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";
  struct Caso {
    const char* uf;
    TpcnModeloDF modelo;
    TpcnVersaoDF versao;
    dfe::TOrviTipoEmissao forma;
    // The complete SOAP action expected. In some cases it is the namespace plus an operation, in
    // others the namespace alone.
    std::string acao;
  } casos[] = {
      {"BA", moNFe, ve310, dfe::teNormal, wsdl + "NfeStatusServico/NfeStatusServicoNF"},
      {"BA", moNFe, ve310, dfe::teContingencia, wsdl + "NfeStatusServico2"},
      {"BA", moNFCe, ve310, dfe::teNormal, wsdl + "NfeStatusServico2"},
      {"SP", moNFe, ve310, dfe::teNormal, wsdl + "NfeStatusServico2"},
      {"SP", moNFe, ve400, dfe::teNormal, wsdl + "NFeStatusServico4/nfeStatusServicoNF"},
  };
  for (const Caso& c : casos) {
    TOrviNFe nfe;
    auto& cfg = nfe.Configuracoes();
    cfg.WebServices().SetUF(c.uf);
    cfg.WebServices().Ambiente = taHomologacao;
    cfg.Geral().Salvar = false;
    cfg.Geral().SetModeloDF(c.modelo);
    cfg.Geral().VersaoDF = c.versao;
    cfg.Geral().FormaEmissao = c.forma;
    cfg.Arquivos().SetPathSchemas(pasta);
    // The section name follows model, state and environment: BA with moNFCe gives NFCe_BA_H. It
    // must match the settings above, or the lookup finds no section.
    const std::string sec = std::string(c.modelo == moNFCe ? "NFCe_" : "NFe_") + c.uf + "_H";
    // Both layouts have an address and the section gives no SOAP names, so the action expected in
    // each case does not come from these lines.
    cfg.WebServices().Params = {"[" + sec + "]", "NfeStatusServico_3.10=https://127.0.0.1/status310",
                                "NfeStatusServico_4.00=https://127.0.0.1/status400"};
    nfe.CarregarIniServicos(false);
    std::string acao;
    nfe.OnTransmit = [&](const std::string&, const std::string&, const std::string& a, const std::string&,
                         std::string& resposta, int& http, int& interno) {
      acao = a;
      // The same answer serves every case, with layout 4.00 and state 29 throughout. It only has
      // to be accepted; what is under test is the request.
      resposta = "<nfeResultMsg><retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>X</verAplic>"
                 "<cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>29</cUF></retConsStatServ>"
                 "</nfeResultMsg>";
      http = 200;
      interno = 0;
    };
    TNFeStatusServico& s = nfe.WebServices->StatusServico;
    ASSERT_TRUE(s.Executar()) << c.uf << " " << s.Msg();
    // The action is checked twice: as the service object reports it, and as it was handed to the
    // transmission hook.
    EXPECT_EQ(s.SoapAction(), c.acao) << c.uf << " " << c.modelo << " " << c.versao << " " << c.forma;
    EXPECT_EQ(acao, c.acao);
  }
}

// The log text of each answer, line by line as the support reads it.
TEST(StatusServico, LogTextsOfTheStatusAndTheRegistryQuery) {
  const std::string pasta = testing::NewestSchemaFolder();
  if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  TOrviNFe nfe;
  nfe.Configuracoes().WebServices().SetUF("SP");
  nfe.Configuracoes().WebServices().Ambiente = taHomologacao;
  nfe.Configuracoes().Geral().Salvar = false;
  nfe.Configuracoes().Arquivos().SetPathSchemas(pasta);
  std::vector<std::string> logs;
  // Keeps each log text in order. The bool argument is left as it came.
  nfe.OnGerarLog = [&](const std::string& l, bool&) { logs.push_back(l); };
  std::string resposta;
  // The hook reads resposta through a reference at the moment of the call, so the same hook serves
  // both queries once the text is replaced between them.
  nfe.OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, std::string& r,
                       int& http, int& interno) {
    r = resposta;
    http = 200;
    interno = 0;
  };
  resposta = "<nfeResultMsg><retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL</verAplic>"
             "<cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF>"
             "<dhRecbto>2026-07-10T12:00:01-03:00</dhRecbto><tMed>2</tMed>"
             "<dhRetorno>2026-07-10T14:00:00-03:00</dhRetorno><xObs>Parada programada</xObs></retConsStatServ>"
             "</nfeResultMsg>";
  ASSERT_TRUE(nfe.WebServices->StatusServico.Executar());
  // Searches all entries, because other texts may be logged around this one. The match is exact,
  // including the space that some lines have before the line break and the dates turned from
  // 2026-07-10T12:00:01-03:00 into 10/07/2026 12:00:01.
  EXPECT_NE(std::find(logs.begin(), logs.end(),
                      "Versão Layout: 4.00 \r\nAmbiente: 2\r\nVersão Aplicativo: SP_NFE_PL \r\nStatus Código: 107\r\n"
                      "Status Descrição: Servico em Operacao\r\nUF: SP\r\nRecebimento: 10/07/2026 12:00:01\r\n"
                      "Tempo Médio: 2\r\nRetorno: 10/07/2026 14:00:00\r\nObservação: Parada programada\r\n"),
            logs.end())
      << (logs.empty() ? std::string() : logs.back());

  // Emptied so that the search, and the entry printed on failure, concern the registry query
  // alone.
  logs.clear();
  resposta = "<nfeResultMsg><retConsCad versao=\"2.00\"><infCons><verAplic>SP-CAD</verAplic><cStat>111</cStat>"
             "<xMotivo>Consulta cadastro com uma ocorrencia</xMotivo><UF>SP</UF><CNPJ>11222333000181</CNPJ>"
             "<dhCons>2026-07-10T12:00:02-03:00</dhCons><cUF>35</cUF><infCad><IE>111111111111</IE>"
             "<CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit><indCredNFe>1</indCredNFe>"
             "<indCredCTe>4</indCredCTe><xNome>EMPRESA</xNome></infCad></infCons></retConsCad></nfeResultMsg>";
  TNFeConsultaCadastro& cad = nfe.WebServices->ConsultaCadastro;
  cad.SetCNPJ("11222333000181");
  ASSERT_TRUE(cad.Executar()) << cad.Msg();
  // The registry text covers the head of the answer only; the taxpayer data inside infCad, such as
  // IE and xNome, does not appear in it.
  EXPECT_NE(std::find(logs.begin(), logs.end(),
                      "Versão Layout: 2.00 \r\nVersão Aplicativo: SP-CAD \r\nStatus Código: 111 \r\n"
                      "Status Descrição: Consulta cadastro com uma ocorrencia \r\nUF: SP \r\n"
                      "Consulta: 10/07/2026 12:00:02 \r\n"),
            logs.end())
      << (logs.empty() ? std::string() : logs.back());
}

// The distribution files go to the download folders dated by the day they came,
// or by the document's (else the event's) date when EmissaoPathNFe is on; an
// event summary is named in ListaArqs but written only with SalvarEvento.
TEST(Distribuicao, DownloadFoldersByTheDayOrTheDocumentsDate) {
  const std::string pasta = testing::NewestSchemaFolder();
  if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  const std::string chave = "35240511222333000181550010000010011123456787";
  const std::string ns = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
  // Builds one document of the answer as the distribution service carries it: the XML is gzipped,
  // then written in base64 inside docZip.
  auto docZip = [](const std::string& nsu, const std::string& schema, const std::string& xml) {
    return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" +
           platform::cert::base64Encode(dfe::CompactarGzip(xml)) + "</docZip>";
  };
  // The dates are spread on purpose over two months: the document is of May 2024 and the event of
  // June 2024. A path built from the wrong one of the two would be noticed.
  const std::string resposta =
      "<nfeResultMsg><retDistDFeInt " + ns + " versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>AN</verAplic>"
      "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo><dhResp>2024-05-12T10:00:00-03:00</dhResp>"
      "<ultNSU>000000000000002</ultNSU><maxNSU>000000000000002</maxNSU><loteDistDFeInt>" +
      docZip("000000000000001", "resNFe_v1.01.xsd",
             "<resNFe " + ns + " versao=\"1.01\"><chNFe>" + chave + "</chNFe><CNPJ>11222333000181</CNPJ>"
             "<xNome>EMPRESA</xNome><IE>111111111111</IE><dhEmi>2024-05-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
             "<vNF>10.00</vNF><digVal>x</digVal><dhRecbto>2024-05-10T10:00:05-03:00</dhRecbto><nProt>1</nProt>"
             "<cSitNFe>1</cSitNFe></resNFe>") +
      docZip("000000000000002", "resEvento_v1.01.xsd",
             "<resEvento " + ns + " versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>11222333000181</CNPJ><chNFe>" + chave +
             "</chNFe><dhEvento>2024-06-11T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
             "<nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento>"
             "<dhRecbto>2024-06-11T10:00:05-03:00</dhRecbto><nProt>2</nProt></resEvento>") +
      "</loteDistDFeInt></retDistDFeInt></nfeResultMsg>";
  // Year and month as six digits, the name of the month folder expected when files are dated by
  // the day they came.
  const std::string hoje = platform::sys::FormatDateTime("yyyymm", platform::sys::Now());
  for (const bool pelaEmissao : {false, true}) {
    // A new folder for each pass, so the checks for existing files cannot find something written
    // by the pass before.
    platform::sys::TempFolder dir("distribuicao");
    TOrviNFe nfe;
    auto& cfg = nfe.Configuracoes();
    cfg.ArquivoChaveCrypt = dir.File("chave.key");
    cfg.WebServices().SetUF("SP");
    cfg.WebServices().Ambiente = taHomologacao;
    cfg.Geral().Salvar = false;
    cfg.Arquivos().SetPathSchemas(pasta);
    cfg.Arquivos().SetPathSalvar(dir.File("docs"));
    cfg.Arquivos().DownloadDFe.PathDownload = dir.File("down");
    cfg.Arquivos().SetSepararPorMes(true);
    cfg.Arquivos().EmissaoPathNFe = pelaEmissao;
    cfg.Arquivos().SalvarEvento = false;
    // Although the station is in SP, the distribution is looked up in the national environment's
    // section, so that is the one section the table needs.
    cfg.WebServices().Params = {"[NFe_AN_H]", "NFeDistribuicaoDFe_1.01=https://127.0.0.1/dist"};
    nfe.CarregarIniServicos(false);
    nfe.OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&,
                         std::string& r, int& http, int& interno) {
      r = resposta;
      http = 200;
      interno = 0;
    };
    ASSERT_TRUE(nfe.DistribuicaoDFe(35, "11222333000181", "0", "", ""));
    const TDistribuicaoDFe& d = nfe.WebServices->DistribuicaoDFe;
    // Must stop the test on failure, because the next lines read both elements.
    ASSERT_EQ(d.ListaArqs().size(), 2u);
    const std::string doc = d.ListaArqs()[0], evento = d.ListaArqs()[1];
    EXPECT_EQ(platform::sys::ExtractFileName(doc), chave + "-resNFe.xml");
    // The event's name is its type, the document's key and the sequence number in two digits:
    // 110111, the key, then 01.
    EXPECT_EQ(platform::sys::ExtractFileName(evento), "110111" + chave + "01-resEventoNFe.xml");
    const std::string mesDoc = pelaEmissao ? "202405" : hoje, mesEvento = pelaEmissao ? "202406" : hoje;
    // The slashes on both sides make sure the month is a folder of its own and not a run of digits
    // inside the file name.
    EXPECT_NE(doc.find("/" + mesDoc + "/"), std::string::npos) << doc;
    EXPECT_NE(evento.find("/" + mesEvento + "/"), std::string::npos) << evento;
    EXPECT_TRUE(std::filesystem::exists(doc)) << doc;
    EXPECT_FALSE(std::filesystem::exists(evento)) << evento;
    // NomeArq holds the path of the last document handled, here the event, even though that file
    // was not written.
    EXPECT_EQ(d.NomeArq(), evento);
  }
}

}  // namespace
}  // namespace fiscal::nfe
