// The demo's simulator program given the MDF-e package: its NFeConfig.ini
// carries the manifest services' homologation addresses too, and an MDF-e
// component set up from the station folder alone gets the status answer.
#include <fiscal/mdfe/orvimdfe.h>
#include <fiscal/mdfe/webservicesmdfe.h>

#include <fiscal/dfe/simuladorestacao.h>

#include <platform/sys/paths.h>
#include <platform/net/tests/free_port.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Returns the folder under schemas/<tipo> that contains the given xsd. Of several, the greatest
// path in text order wins whatever order the directory is listed in, for example ".../b" over
// ".../a". The result is empty when the variable is unset, the folder is missing or nothing
// matches, and the test then skips.
std::string Pacote(const std::string& tipo, const std::string& xsd) {
  const char* dados = std::getenv("MV_SHARED_DATA");
  std::string achada;
  if (!dados || !fs::is_directory(fs::path(dados) / "schemas" / tipo)) return achada;
  for (const auto& e : fs::directory_iterator(fs::path(dados) / "schemas" / tipo))
    if (fs::exists(e.path() / xsd) && e.path().string() > achada) achada = e.path().string();
  return achada;
}

// Starts the real program as a child process, waits for its configuration file, sets up a
// component from the folder, and finally ends the child and checks how it exited.
TEST(SimuladorProgramaMDFe, StationFolderAloneReachesTheManifestServices) {
  const std::string nfe = Pacote("nfe", "nfe_v4.00.xsd"), mdfe = Pacote("mdfe", "mdfe_v3.00.xsd");
  if (nfe.empty() || mdfe.empty()) GTEST_SKIP() << "NF-e or MDF-e schema package not found under $MV_SHARED_DATA/schemas";
  platform::sys::TempFolder dir{"simulador-mdfe"};
  const std::string home = dir.Path() + "estacao";
  const std::string porta = std::to_string(platform::net::testing::FreeLoopbackPort());
  const pid_t pid = fork();
  if (pid == 0) {
    execl(MV_SIMULADOR_SEFAZ, MV_SIMULADOR_SEFAZ, "--home", home.c_str(), "--schemas", nfe.c_str(), "--schemas-mdfe",
          mdfe.c_str(), "--porta", porta.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves without running the exit handlers the child
    // inherited from the test process.
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  const fs::path config = fs::path(home) / "NFeConfig.ini";
  // Polls for at most 300 times 50 ms, that is 15 seconds.
  for (int i = 0; i < 300 && !fs::exists(config); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(config)) << "the simulator wrote no NFeConfig.ini";
  std::ifstream in(config);
  const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(texto.find("[NFe_SP_H]"), std::string::npos);
  EXPECT_NE(texto.find("[MDFe_SP_H]"), std::string::npos);
  // The sections looked for above end in "_H]"; none may end in "_P]".
  EXPECT_EQ(texto.find("_P]"), std::string::npos);

  {
    fiscal::mdfe::TOrviMDFe componente;
    auto& c = componente.Configuracoes();
    c.ArquivoChaveCrypt = dir.File("chave.key");
    c.Arquivos().SetPathSchemas(dir.Path() + "Schemas/MDFe/");  // the station holds none
    c.WebServices().Ambiente = fiscal::dfe::taHomologacao;
    c.WebServices().SetUF("SP");
    c.WebServices().SetTimeOut(5000);
    ASSERT_TRUE(fiscal::dfe::UsarSimuladorEstacao(componente, home));
    // The folder set above has been replaced by the package given to the program as
    // --schemas-mdfe.
    EXPECT_EQ(fs::path(c.Arquivos().PathSchemas()), fs::path(mdfe + "/"));
    auto& s = componente.WebServices().StatusServico;
    ASSERT_TRUE(s.Executar()) << s.Msg();
    EXPECT_EQ(s.cStat, 107);
  }
  {
    // A component set to production must be refused, even with a valid station folder.
    fiscal::mdfe::TOrviMDFe producao;
    producao.Configuracoes().WebServices().Ambiente = fiscal::dfe::taProducao;
    EXPECT_FALSE(fiscal::dfe::UsarSimuladorEstacao(producao, home));
  }

  kill(pid, SIGTERM);
  int estado = 0;
  // Reaps the child. SIGTERM has to lead to an orderly exit with code 0; death by the signal
  // itself would make WIFEXITED false.
  ASSERT_EQ(waitpid(pid, &estado, 0), pid);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

}  // namespace
