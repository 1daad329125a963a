// The simulator program of the demo: started as scripts/demo does, it writes
// the demo certificate, its authority and NFeConfig.ini into a station
// folder, and the NF-e component configured from those files alone gets the
// status answer; it ends with the process that started it.
#include <fiscal/nfe/webservices/orvinfe.h>

#include <fiscal/dfe/fusohorario.h>

#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/net/tests/free_port.h>

#include "../nfexmlwriter_docs.h"
#include "../schemafolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fiscal::nfe {
namespace {

namespace fs = std::filesystem;

// An NFC-e component of a station in SP, its files in `dir`.
void ConfigurarNFCe(TOrviNFe& nfe, const platform::sys::TempFolder& dir, const std::string& home,
                    dfe::TOrviTipoAmbiente ambiente) {
  // Keeps the key file, the saved XML and the issued documents inside the test's own folder. The
  // time zone set here reaches beyond this component, so the callers read the configured zone
  // first and put it back at the end.
  TConfiguracoesNFe& c = nfe.Configuracoes();
  c.ArquivoChaveCrypt = dir.File("chave.key");
  c.Geral().SetModeloDF(moNFCe);
  c.Arquivos().SetPathSchemas(home + "/Schemas/ve400/");
  c.Arquivos().SetPathSalvar(dir.Path() + "xml");
  c.Arquivos().PathNFe = dir.Path() + "nfce";
  c.WebServices().Ambiente = ambiente;
  c.WebServices().SetUF("SP");
  c.WebServices().TimeZoneConf = {dfe::tzPCN, ""};
  c.WebServices().SetTimeOut(5000);
}

// porta 0: the station's own setting; saida: the program's stderr goes there.
pid_t Iniciar(const std::string& home, const std::string& schemas, int porta = platform::net::testing::FreeLoopbackPort(),
              const std::string& saida = {}) {
  // Starts the simulator as a child and returns its pid at once, without waiting for it to be
  // ready. The port text is built before the fork because the child uses it directly in its
  // arguments.
  const std::string p = std::to_string(porta);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!saida.empty()) {
      const int fd = open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // The program started by execl inherits this descriptor, so its messages end up in the file,
      // which the test reads after the program has ended.
      dup2(fd, 2);
    }
    if (porta)
      execl(MV_SIMULADOR_SEFAZ, MV_SIMULADOR_SEFAZ, "--home", home.c_str(), "--schemas", schemas.c_str(), "--porta",
            p.c_str(), static_cast<char*>(nullptr));
    else
      execl(MV_SIMULADOR_SEFAZ, MV_SIMULADOR_SEFAZ, "--home", home.c_str(), "--schemas", schemas.c_str(),
            static_cast<char*>(nullptr));
    // Reached only when execl failed. 127 is the shell's usual code for a command that could not
    // be run, and _exit leaves without running the exit handlers copied from the test program.
    _exit(127);
  }
  // The parent continues here, also with -1 when the fork failed; several callers check for a
  // positive pid.
  return pid;
}

// Asks the program to end and waits until it has. The result is its exit code, or -1 if a signal
// ended it or the wait failed, so a 0 shows that the program handled SIGTERM and left in order.
int Parar(pid_t pid) {
  kill(pid, SIGTERM);
  int estado = 0;
  if (waitpid(pid, &estado, 0) != pid) return -1;
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Polls a condition up to 300 times with 50 ms between tries, about 15 seconds in all, and returns
// as soon as it holds.
bool Esperar(const std::function<bool()>& cond) {
  for (int i = 0; i < 300; ++i) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Signal 0 delivers nothing and only checks whether the process exists. An error other than ESRCH,
// such as a missing permission, still means that it does. A process that ended but was not yet
// reaped also counts as alive.
bool Vivo(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

TEST(SimuladorPrograma, DemoSettingsGetTheStatusAnswer) {
  const std::string schemas = testing::NewestSchemaFolder();
  if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  platform::sys::TempFolder dir{"simulador-programa"};
  const std::string home = dir.Path() + "estacao";
  const pid_t pid = Iniciar(home, schemas);
  ASSERT_GT(pid, 0);
  const fs::path config = fs::path(home) / "NFeConfig.ini";
  // The tests take the appearance of this file as the sign that the simulator is ready, and read
  // simulador.ini and connect only afterwards.
  ASSERT_TRUE(Esperar([&] { return fs::exists(config); })) << "the simulator wrote no NFeConfig.ini";

  platform::sys::TIniFile ini((fs::path(home) / "simulador.ini").string());
  const std::string senha = ini.ReadString("Certificado", "Senha");
  EXPECT_GE(senha.size(), 16u);
  EXPECT_EQ(fs::status(fs::path(home) / "simulador.ini").permissions() & fs::perms::others_read, fs::perms::none);

  // Only homologation addresses point at the simulator.
  std::ifstream in(config);
  const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(texto.find("[NFe_SP_H]"), std::string::npos);
  EXPECT_NE(texto.find("[NFCe_SP_H]"), std::string::npos);
  // Production sections end in _P, so their absence from the whole text shows that no production
  // address is redirected to the simulator.
  EXPECT_EQ(texto.find("_P]"), std::string::npos);
  // The address in the table must be the base address from simulador.ini followed by the state,
  // the environment H and the service name.
  EXPECT_NE(texto.find(ini.ReadString("Simulador", "URL") + "/ws/SP/H/NFeStatusServico4"), std::string::npos);

  {
    // The block ends the component's life before the simulator is told to stop.
    TOrviNFe nfe;
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.ArquivoChaveCrypt = dir.File("chave.key");
    c.Certificados().SetArquivoPFX(ini.ReadString("Certificado", "ArquivoPFX"));
    c.Certificados().SetSenha(senha);
    // The simulator's server certificate comes from its own authority, so the connection needs
    // that authority's file to verify it.
    nfe.SSL().SetArquivoCA(ini.ReadString("Certificado", "ArquivoCA"));
    c.Arquivos().SetPathSchemas(schemas);
    c.Arquivos().SetIniServicos(config.string());
    c.WebServices().Ambiente = dfe::taHomologacao;
    c.WebServices().SetUF("SP");
    c.WebServices().SetTimeOut(5000);
    TNFeStatusServico& s = nfe.WebServices->StatusServico;
    ASSERT_TRUE(s.Executar()) << s.Msg();
    // 107 is the status for a service in operation, and 35 is the code of SP, the state configured
    // above.
    EXPECT_EQ(s.cStat, 107);
    EXPECT_EQ(s.cUF, 35);
  }

  kill(pid, SIGTERM);
  int estado = 0;
  ASSERT_EQ(waitpid(pid, &estado, 0), pid);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

TEST(SimuladorPrograma, EndsWithTheProcessThatStartedIt) {
  const std::string schemas = testing::NewestSchemaFolder();
  if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  platform::sys::TempFolder dir{"simulador-pai"};
  const std::string home = dir.Path() + "estacao";
  // Carries the simulator's pid back to the test: only the process in the middle starts it and
  // learns the number.
  int canal[2];
  ASSERT_EQ(pipe(canal), 0);
  const pid_t pai = fork();
  if (pai == 0) {  // stands for the demo shell: starts the simulator, then ends
    close(canal[0]);
    const pid_t filho = Iniciar(home, schemas);
    // The pid is sent before the wait below, so the test knows which process to watch even if the
    // simulator does not get ready.
    if (write(canal[1], &filho, sizeof filho) != sizeof filho) _exit(1);
    // Stays alive until the simulator has written its settings, or for about 15 seconds. Otherwise
    // the test could not tell a simulator that ended with its parent from one that had not yet
    // started.
    for (int i = 0; i < 300 && !fs::exists(fs::path(home) / "NFeConfig.ini"); ++i) usleep(50000);
    _exit(0);
  }
  // The test only reads. With its own copy of the write end closed, the read can see the end of
  // the pipe if the process in the middle sends nothing.
  close(canal[1]);
  pid_t filho = 0;
  ASSERT_EQ(read(canal[0], &filho, sizeof filho), static_cast<ssize_t>(sizeof filho));
  close(canal[0]);
  int estado = 0;
  // From here on the starting process is gone, which is the event the simulator has to notice.
  ASSERT_EQ(waitpid(pai, &estado, 0), pai);
  ASSERT_TRUE(fs::exists(fs::path(home) / "NFeConfig.ini"));
  // The simulator is a grandchild, so waitpid cannot be used on it; its end is found by polling.
  EXPECT_TRUE(Esperar([&] { return !Vivo(filho); })) << "the simulator outlived its parent";
  // Leaves no process behind when the expectation above has failed.
  if (Vivo(filho)) kill(filho, SIGKILL);
}

// A program set up as the point of sale is on the demo station (homologation,
// no certificate, a schema folder that is not there, no CSC) issues an
// authorised NFC-e once it has read the station's simulator settings; in
// production it is left as it was.
TEST(SimuladorPrograma, TheStationIssuesThroughTheSimulator) {
  const std::string schemas = testing::NewestSchemaFolder();
  if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  platform::sys::TempFolder dir{"simulador-estacao"};
  const std::string home = dir.Path() + "estacao";
  // The time zone is shared by the whole test program and the components below change it, so it is
  // remembered here and restored at the end.
  const dfe::TTimeZoneConf fuso = dfe::FusoHorarioConfigurado();
  const pid_t pid = Iniciar(home, schemas);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(Esperar([&] { return fs::exists(fs::path(home) / "NFeConfig.ini"); }));

  auto configurar = [&](TOrviNFe& nfe, dfe::TOrviTipoAmbiente ambiente) { ConfigurarNFCe(nfe, dir, home, ambiente); };
  {
    TOrviNFe producao;
    configurar(producao, dfe::taProducao);
    // In production the call refuses and leaves the certificate unset, even though the folder does
    // hold a running simulator's settings.
    EXPECT_FALSE(producao.UsarSimuladorEstacao(home));
    EXPECT_TRUE(producao.Configuracoes().Certificados().ArquivoPFX().empty());
  }
  {
    TOrviNFe nfe;
    configurar(nfe, dfe::taHomologacao);
    EXPECT_FALSE(nfe.UsarSimuladorEstacao(dir.Path() + "outra"));  // no simulator there
    ASSERT_TRUE(nfe.UsarSimuladorEstacao(home));
    // No CSC was configured, so this one was filled in from the station's settings.
    EXPECT_FALSE(nfe.Configuracoes().Geral().CSC().empty());
    NotaFiscal& n = nfe.NotasFiscais.Add();
    testing::makeNFCe01(n.NFe);
    // The sample document is given a current issue time before it is sent.
    testing::emitidaAgora(n.NFe);
    ASSERT_TRUE(nfe.Enviar("1", false, true)) << nfe.WebServices->Enviar.Msg();
    EXPECT_EQ(n.cStat(), 100);
    EXPECT_FALSE(n.NFe.procNFe.nProt.empty());
    EXPECT_NE(n.XMLOriginal().find("<qrCode>"), std::string::npos);
  }
  {
    // The simulator checks the QR code's hash with the station's CSC: another token of the
    // same id, or an id the company has not, is refused with the rule's code.
    const platform::sys::TIniFile ini((fs::path(home) / "simulador.ini").string());
    const std::string id = ini.ReadString("NFCe", "IdCSC");
    ASSERT_FALSE(id.empty());
    struct Caso {
      std::string idCSC, csc;
      const char* motivo;
    };
    // Each case breaks one half of the pair: the first keeps the station's id with another token,
    // the second keeps the token but uses the next id. With an id of 1, for example, the second
    // case sends 2.
    const Caso casos[] = {{id, "OUTROCSC0123456789", "Código de Hash no QR-Code difere do calculado"},
                          {std::to_string(std::stoi(id) + 1), ini.ReadString("NFCe", "CSC"),
                           "Código Identificador do CSC no QR-Code não cadastrado na SEFAZ"}};
    // The cases use the numbers 901 and 902, apart from the document already authorised above, so
    // that a refusal is about the CSC and not about a repeated number.
    int numero = 900;
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.motivo);
      TOrviNFe nfe;
      configurar(nfe, dfe::taHomologacao);
      // Id and token are set before the station's settings are read, because an existing CSC is
      // kept and only a missing one is filled in.
      nfe.Configuracoes().Geral().SetIdCSC(caso.idCSC);
      nfe.Configuracoes().Geral().SetCSC(caso.csc);
      ASSERT_TRUE(nfe.UsarSimuladorEstacao(home));
      EXPECT_EQ(nfe.Configuracoes().Geral().CSC(), caso.csc);  // a CSC of the station's own is kept
      NotaFiscal& n = nfe.NotasFiscais.Add();
      testing::makeNFCe01(n.NFe);
      testing::emitidaAgora(n.NFe);
      n.NFe.Ide.nNF = ++numero;
      // A refusal reaches the caller as an exception whose text holds the rule's message. Coming
      // back normally from the sending is therefore the failure.
      try {
        nfe.Enviar("1", false, true);
        ADD_FAILURE() << "authorised with a CSC the simulator does not hold";
      } catch (const dfe::EOrviDFeException& e) {
        EXPECT_NE(std::string(e.what()).find(caso.motivo), std::string::npos) << e.what();
      }
      EXPECT_NE(n.cStat(), 100);
    }
  }
  // Puts back the zone read at the start, so that later tests in the same program do not run with
  // this one's.
  dfe::ConfigurarFusoHorario(fuso);
  kill(pid, SIGTERM);
  int estado = 0;
  ASSERT_EQ(waitpid(pid, &estado, 0), pid);
}

// A company that chose a certificate of the station's store (its serial and
// its password) signs with it; any other choice signs with the simulator's.
TEST(SimuladorPrograma, ACompanysOwnCertificateInTheStationsStoreIsKept) {
  const std::string schemas = testing::NewestSchemaFolder();
  if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  platform::sys::TempFolder dir{"simulador-certificados"};
  const std::string home = dir.Path() + "estacao";
  const dfe::TTimeZoneConf fuso = dfe::FusoHorarioConfigurado();
  const pid_t pid = Iniciar(home, schemas);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(Esperar([&] { return fs::exists(fs::path(home) / "NFeConfig.ini"); }));
  const platform::sys::TIniFile ini((fs::path(home) / "simulador.ini").string());
  // The station's store holds a second certificate with its own password, described in its own
  // section of simulador.ini.
  const std::string senhaOutra = ini.ReadString("OutroCertificado", "Senha");
  ASSERT_FALSE(senhaOutra.empty());
  EXPECT_NE(senhaOutra, ini.ReadString("Certificado", "Senha"));
  EXPECT_EQ(ini.ReadString("OutroCertificado", "CNPJ"), "33000167000101");
  EXPECT_TRUE(fs::exists(ini.ReadString("OutroCertificado", "ArquivoPFX")));
  // The file holds a private key, so the group must have no permission at all on it.
  EXPECT_EQ(fs::status(ini.ReadString("OutroCertificado", "ArquivoPFX")).permissions() & fs::perms::group_all,
            fs::perms::none);

  struct Caso {
    const char* oque;
    std::string serie, senha, cnpj;
  };
  // The last value tells which certificate must end up in use: the second company's when serial
  // and password both fit, the simulator's own in the other cases. For the comparison, 0b:ee:f0:0d
  // loses its colons and leading zero and, ignoring case, equals BEEF00D.
  const Caso casos[] = {
      {"the second company's, by its serial and password", "BEEF00D", senhaOutra, "33000167000101"},
      {"the same serial with colons and leading zeros", "0b:ee:f0:0d", senhaOutra, "33000167000101"},
      {"its serial with a wrong password", "BEEF00D", "errada", "11222333000181"},
      {"a serial the store does not hold", "ABCDEF12", senhaOutra, "11222333000181"},
      {"none chosen", "", "", "11222333000181"},
  };
  // Gives the five documents the numbers 701 to 705, since they all go to the same simulator.
  int numero = 700;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.oque);
    TOrviNFe nfe;
    ConfigurarNFCe(nfe, dir, home, dfe::taHomologacao);
    TConfiguracoesNFe& c = nfe.Configuracoes();
    // A component that served another company first keeps nothing of it.
    c.Certificados().SetArquivoPFX(ini.ReadString("Certificado", "ArquivoPFX"));
    c.Certificados().SetNumeroSerie(caso.serie);
    c.Certificados().SetSenha(caso.senha);
    ASSERT_TRUE(nfe.UsarSimuladorEstacao(home));
    // Asks the loaded certificate itself for its CNPJ, which shows the choice directly and before
    // anything is signed.
    EXPECT_EQ(nfe.SSL().CertCNPJ(), caso.cnpj);
    NotaFiscal& n = nfe.NotasFiscais.Add();
    testing::makeNFCe01(n.NFe);
    testing::emitidaAgora(n.NFe);
    // The issuer is made to match the certificate expected to sign, so that the document and its
    // signature speak for the same company.
    n.NFe.Emit.CNPJCPF = caso.cnpj;
    n.NFe.Ide.nNF = ++numero;
    ASSERT_TRUE(nfe.Enviar("1", false, true)) << nfe.WebServices->Enviar.Msg();
    EXPECT_EQ(n.cStat(), 100) << n.XMLOriginal();
  }
  dfe::ConfigurarFusoHorario(fuso);
  EXPECT_EQ(Parar(pid), 0);
}

// A restart keeps the address and what was authorised: the station's NFC-e is
// found, cancelled and shown cancelled by the next runs of the program.
TEST(SimuladorPrograma, ARestartKeepsTheAddressAndTheDocuments) {
  const std::string schemas = testing::NewestSchemaFolder();
  if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  platform::sys::TempFolder dir{"simulador-reinicio"};
  const std::string home = dir.Path() + "estacao";
  const fs::path config = fs::path(home) / "NFeConfig.ini";
  const dfe::TTimeZoneConf fuso = dfe::FusoHorarioConfigurado();
  auto iniciar = [&](int porta) {
    // Without this the wait below would be satisfied at once by the file of the run before, while
    // the new one is still starting.
    fs::remove(config);  // as scripts/demo does
    const pid_t pid = Iniciar(home, schemas, porta);
    // An EXPECT is used because the lambda returns a value; the ASSERT macros work only in
    // functions that return void.
    EXPECT_TRUE(Esperar([&] { return fs::exists(config); })) << "the simulator did not start";
    return pid;
  };
  // Reads the ini again on every call, so it gives the address as the current run has written it.
  auto url = [&] { return platform::sys::TIniFile((fs::path(home) / "simulador.ini").string()).ReadString("Simulador", "URL"); };
  auto configurar = [&](TOrviNFe& nfe) {
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.ArquivoChaveCrypt = dir.File("chave.key");
    c.Geral().SetModeloDF(moNFCe);
    c.Arquivos().SetPathSalvar(dir.Path() + "xml");
    c.Arquivos().PathNFe = dir.Path() + "nfce";
    c.Arquivos().PathEvento = dir.Path() + "eventos";
    c.WebServices().Ambiente = dfe::taHomologacao;
    c.WebServices().SetUF("SP");
    c.WebServices().TimeZoneConf = {dfe::tzPCN, ""};
    c.WebServices().SetTimeOut(5000);
    ASSERT_TRUE(nfe.UsarSimuladorEstacao(home));
  };

  // Chosen here instead of by Iniciar's default because the test needs the number to check the
  // address. The later runs pass 0.
  const int porta = platform::net::testing::FreeLoopbackPort();
  pid_t pid = iniciar(porta);
  const std::string endereco = url();
  // A client that kept the authority's file of the first run.
  const fs::path caGuardada = dir.Path() + "ca-guardada.pem";
  // Copied during the first run, so that the last run can be checked against the authority exactly
  // as it was then.
  fs::copy_file(fs::path(home) / "Certificados" / "simulador-ca.pem", caGuardada);
  EXPECT_EQ(endereco, "https://127.0.0.1:" + std::to_string(porta));
  // Declared outside the block because the key and the protocol have to outlive the component that
  // obtained them.
  std::string chave, nProt;
  {
    TOrviNFe nfe;
    configurar(nfe);
    NotaFiscal& n = nfe.NotasFiscais.Add();
    testing::makeNFCe01(n.NFe);
    testing::emitidaAgora(n.NFe);
    ASSERT_TRUE(nfe.Enviar("1", false, true)) << nfe.WebServices->Enviar.Msg();
    ASSERT_EQ(n.cStat(), 100);
    chave = n.NumID();
    nProt = n.NFe.procNFe.nProt;
  }
  EXPECT_EQ(Parar(pid), 0);

  pid = iniciar(0);  // the port the station's settings now name
  EXPECT_EQ(url(), endereco);
  {
    TOrviNFe nfe;
    configurar(nfe);
    // This component is new and is given only the key, so the authorised status and the protocol
    // can only come from what the simulator kept.
    ASSERT_TRUE(nfe.Consultar(chave)) << nfe.WebServices->Consulta.Msg();
    EXPECT_EQ(nfe.WebServices->Consulta.cStat, 100);
    EXPECT_EQ(nfe.WebServices->Consulta.Protocolo, nProt);
    TInfEvento& canc = nfe.EventoNFe.Evento.New().InfEvento;
    canc.chNFe = chave;
    canc.setcOrgao(35);
    // The event's time is the present one as counted in state 35, the state that also receives the
    // event.
    canc.dhEvento = testing::agoraNoEstado(35);
    canc.tpEvento = dfe::teCancelamento;
    canc.versaoEvento = "1.00";
    // The cancellation has to name the protocol of the authorisation it cancels, here the one kept
    // from the first run.
    canc.detEvento.nProt = nProt;
    canc.detEvento.xJust = "Cancelamento por erro de digitacao";
    ASSERT_TRUE(nfe.EnviarEvento(1)) << nfe.WebServices->EnvEvento.Msg();
    // 135 means that the event was registered and linked to the document. It is read from the
    // event's own result, apart from the success of the sending.
    EXPECT_EQ(nfe.EventoNFe.Evento[0].RetInfEvento.cStat, 135);
  }
  EXPECT_EQ(Parar(pid), 0);

  pid = iniciar(0);
  {
    TOrviNFe nfe;
    configurar(nfe);
    // Set after configurar, so that the copy from the first run is the authority file used for the
    // connection.
    nfe.SSL().SetArquivoCA(caGuardada.string());  // the same authority: no "unknown ca"
    ASSERT_TRUE(nfe.Consultar(chave)) << nfe.WebServices->Consulta.Msg();
    // 101 is the status of a cancelled document. The cancellation was made in the second run, so
    // it too survived a restart.
    EXPECT_EQ(nfe.WebServices->Consulta.cStat, 101);
    // The cancellation of the run before is in the answer.
    EXPECT_NE(nfe.WebServices->Consulta.RetWS().find("<tpEvento>110111</tpEvento>"), std::string::npos);
    // A new document gets a protocol number the earlier runs did not give.
    NotaFiscal& n = nfe.NotasFiscais.Add();
    testing::makeNFCe01(n.NFe);
    testing::emitidaAgora(n.NFe);
    // The sample again starts from the same number as the first document, so the number is moved
    // on to make this a different document.
    n.NFe.Ide.nNF += 1;
    ASSERT_TRUE(nfe.Enviar("2", false, true)) << nfe.WebServices->Enviar.Msg();
    ASSERT_EQ(n.cStat(), 100);
    EXPECT_NE(n.NFe.procNFe.nProt, nProt);
  }
  EXPECT_EQ(Parar(pid), 0);
  dfe::ConfigurarFusoHorario(fuso);
}

// A port already in use ends the program at once with a message that names it.
TEST(SimuladorPrograma, ABusyPortIsRefusedWithAMessage) {
  const std::string schemas = testing::NewestSchemaFolder();
  if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  platform::sys::TempFolder dir{"simulador-porta"};
  // Holds a port for the whole life of the simulator, so that the program meets a real conflict.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(fd, 1), 0);
  // The address was bound with port 0, which lets the system choose a free one. Only this call
  // tells which, in network byte order, hence the ntohs below.
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  const int porta = ntohs(a.sin_port);
  const std::string saida = dir.File("erro.txt");
  const pid_t pid = Iniciar(dir.Path() + "estacao", schemas, porta, saida);
  int estado = 0;
  // No signal is sent: the program has to end by itself, or the wait would not return.
  ASSERT_EQ(waitpid(pid, &estado, 0), pid);
  close(fd);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 1);
  std::ifstream in(saida);
  const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(texto.find("a porta " + std::to_string(porta) + " de 127.0.0.1 já está em uso"), std::string::npos) << texto;
  // The settings must not appear when the port cannot be taken, since the other tests, and the
  // demo's clients, treat that file as the sign of a running simulator.
  EXPECT_FALSE(fs::exists(dir.Path() + "estacao/NFeConfig.ini"));
}

}  // namespace
}  // namespace fiscal::nfe
