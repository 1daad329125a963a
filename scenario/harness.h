#pragma once
// The shop-day scenario's tools: a demo station made by scripts/demo-lib.sh,
// the real programs started on it with the automation agent, driven through
// its socket, and the station's database read between their runs.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenario {

// Where the build and the sources are, and where pictures and logs go.
struct Paths {
    std::string source;  // MV_SOURCE_DIR
    std::string build;   // MV_SCENARIO_BUILD
    std::string output;  // MV_SCENARIO_OUT (kept after the test)
    static Paths FromEnvironment();
};

// A station in a temporary folder: MvDemoStation, MvDemoPdv and the
// simulators through the functions scripts/demo uses. The simulators live as
// long as this object (they end with the shell that started them). With
// server (as scripts/demo makes every station), the station's Firebird server
// too (demo_db_server, demo_db_connect), and every program and query goes
// through it, so they may run at once.
class Station {
public:
    explicit Station(const Paths& paths, bool server = false);
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    const std::string& Home() const { return home_; }        // MV_HOME, ends in '/'
    const std::string& Data() const { return data_; }        // MV_DATA, ends in '/'
    const std::string& Sockets() const { return sockets_; }  // the agent's folder (0700)
    const std::string& Log() const { return log_; }          // what the shell printed
    const std::string& Screen() const { return screen_; }    // the offscreen screen's settings
    const Paths& paths() const { return paths_; }
    bool Server() const { return !dbPassword_.empty(); }
    const std::string& DbPassword() const { return dbPassword_; }  // the server's SYSDBA, else ""

    // The tax-service simulator stopped (its port closed) and started again on
    // the same port and store, as a shop's link to the authority going down and up.
    void ParaSimuladorSefaz();
    void IniciaSimuladorSefaz();

    // Programs started on the station, for Sql to refuse while one runs.
    mutable std::vector<class Program*> programs;

private:
    Paths paths_;
    std::string root_, home_, data_, sockets_, log_, screen_, dbPassword_;
    std::vector<std::string> env_;
    int shell_ = -1;
    int shellIn_ = -1;
    void EncerraShell();  // lets go of the station's shell and waits for it to end
    // The shell of a simulator started again (it ends with it).
    int simShell_ = -1;
    int simShellIn_ = -1;
};

// One row per line, the columns as text (NULL as "").
using Rows = std::vector<std::vector<std::string>>;
// A query on the station's database (the one its dovuzazodav.ini names), in a
// read-only transaction: a flow reads what the programs wrote, it writes
// nothing itself (see Excecao). The embedded engine opens the file for one
// process at a time: without the station's server, run it while no program of
// the station is running. Values go in as parameters.
Rows Sql(const Station& s, const std::string& sql, const std::map<std::string, std::string>& params = {});

// Writes behind the programs' backs. A flow changes the station (its database,
// an INI, a settings file) only through the programs' own screens, except
// under one of the names of kExcecoes (harness.cpp), each with the reason no
// screen can do it; a name not on the list fails the step. The test
// Excecoes.ListaCurta keeps the list from growing, and Excecoes.SoPelaLista
// fails a flow file that writes a settings file or opens the database itself.
//
// A statement changing the station's database under the exception `nome`,
// committed; the rows it touched.
int Excecao(const Station& s, const std::string& nome, const std::string& sql,
            const std::map<std::string, std::string>& params = {});
// Any other write (a settings file, a catalogue) under the exception `nome`.
void Excecao(const std::string& nome, const std::function<void()>& escrita);
// The list: name -> why no program's screen makes that change.
const std::map<std::string, std::string>& Excecoes();

// A running program with the agent on its own socket.
class Program {
public:
    // exe: a file name under the build folder (found there), e.g. "MVNFCe".
    Program(const Station& s, std::string exe, std::vector<std::string> args = {});
    ~Program();  // ends it (SIGTERM, then SIGKILL) if still running
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Answers of the agent; a failure throws with the agent's text.
    void Keys(const std::string& sequence);
    std::string Text();
    void Click(const std::string& name);
    // Waits until the screen text matches the regex; false after ms, with
    // the last text in *last.
    bool Wait(const std::string& regex, int ms, std::string* last = nullptr);
    // The active window (and the whole screen beside it) to <output>/<name>.png.
    void Shot(const std::string& name);

    bool Running();
    // How it ended (status or signal) with the end of its output; "running" while it runs.
    std::string Ending();
    void Kill();  // SIGKILL: as a power cut
    // SIGTERM and the wait for its end; false when it had to be killed.
    bool Stop(int ms = 30000);
    int Pid() const { return pid_; }
    const std::string& LogFile() const { return log_; }

private:
    std::string Ask(const std::string& line, bool* ok);
    void Connect();
    const Station& station_;
    std::string name_, socket_, log_;
    int pid_ = -1;
    int fd_ = -1;
    bool exited_ = false;
    int status_ = 0;
};

// The steps of a flow, each with its name in every failure. A step named in
// the list of expected failures is reported SKIPPED with its reason and not
// run (MV_SCENARIO_TODOS=1 runs them too, to see which now pass).
class Steps {
public:
    explicit Steps(std::map<std::string, std::string> expectedFailures);
    // The same, a failure showing the screen of the first of these programs
    // that was started (its text, or how it ended), else "(not started)".
    Steps(std::map<std::string, std::string> expectedFailures,
          std::vector<const std::unique_ptr<Program>*> shown);
    // Runs the step unless marked or an earlier step failed; false when the
    // flow cannot go on.
    bool Run(const std::string& name, const std::function<void()>& body);
    // What a failure shows beside its text (the screen of the program in use).
    void SetContext(std::function<std::string()> context);
    ~Steps();

private:
    std::map<std::string, std::string> marked_;
    bool runMarked_ = false;
    bool stopped_ = false;
    std::function<std::string()> context_;
    std::vector<std::string> summary_;
};

// Thrown by the tools and by Expect: the step fails with this text.
struct StepFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
void Expect(bool condition, const std::string& what);

// The whole file, or "" when absent.
std::string ReadFile(const std::string& path);
// A value of one of the station's INI files, read only (what a shop reads off its own papers).
std::string LeIniDaEstacao(const Station& s, const std::string& arquivo, const std::string& secao,
                           const std::string& chave);
// The first page of a PDF as <png> (pdftoppm, when installed); false otherwise.
bool PdfToPng(const std::string& pdf, const std::string& png);

// Files below a folder whose name matches the regex.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& regex);

// Step helpers both days use.
constexpr int kJanela = 60000;  // a window or an answer, on a loaded machine
// The point of sale's main window, sale screen, checkout and change window on
// top, for the agent's waits (Espera, Wait, Mensagens), where `^` starts a line.
inline constexpr const char* kPrincipal = R"(^window [^\n]*\| TFrmPadraoPafECf[^\n]*\[active\])";
inline constexpr const char* kVendas = R"(^window [^\n]*\| TFrmVendasCaixa[^\n]*\[active\])";
inline constexpr const char* kCheckout = R"(\| TFrmFechaVenda[^\n]*\[active\])";
inline constexpr const char* kTroco = R"(\| TfrmTroco[^\n]*\[active\])";
// The demo's mineral water (2,00; 2,20 at the term price) by its bar code.
inline constexpr const char* kAgua = "7896065880014";

// The text as a regex matching it literally.
std::string Re(const std::string& s);
// A number as the database gives it ("27.90").
double Db(const std::string& s);
// An amount as the forms show it ("27,90").
std::string Valor(double v);
// The digits of a text: a date as typed into a masked field (the mask puts the bars), a CNPJ.
std::string Digitos(const std::string& s);
// Until the screen text matches (a window, a value).
void Espera(Program& p, const std::string& regex, const std::string& what, int ms = kJanela);
// Until the text no longer matches (a window closed).
void EsperaSumir(Program& p, const std::string& regex, const std::string& what, int ms = kJanela);
// Answers the message boxes on top ("Sim"/OK) until the screen matches `ate` (a regex, as
// Espera's) with no box on top; their texts. After ms the step fails naming
// what it waited for and the boxes answered. With `caixa` (a regex), not
// before a box matching it was answered (a message that ends a long task).
std::vector<std::string> Mensagens(Program& p, const std::string& ate, const std::string& what, int ms = kJanela,
                                   const std::string& caixa = {});
// The same until the screen no longer matches `sai` (a window closed).
std::vector<std::string> MensagensAteSumir(Program& p, const std::string& sai, const std::string& what, int ms = kJanela);
// The boxes answered until one showing `texto` was (then those shown at once
// after it); their texts.
std::vector<std::string> MensagensCom(Program& p, const std::string& texto, int ms = kJanela);
// The boxes on top now answered, until none is (the agent answers a key or a
// click once its handler ran or opened its next window); their texts.
std::vector<std::string> MensagensAgora(Program& p);
// A regex matching a screen text where `regex` does not match anywhere.
std::string Sem(const std::string& regex);
std::string Junta(const std::vector<std::string>& v);
// EAN-13 check digit of 12 digits.
std::string Ean13(const std::string& d12);
// A product's stock over all sectors.
double Estoque(const Station& st, const std::string& produto);
// A field clicked, its text replaced by what is typed (a date picker's date
// typed over its first section, its digits only).
void Digita(Program& p, const std::string& campo, const std::string& keys);
// In the back office's or MVNFe's sign-in, the demo's ADM signed in, up to the company choice.
void AteAEmpresa(Program& p);
// After the back office's company choice: its main window on top with `rodape`
// (a regex) ending a line of it (the user, the company). The notice of overdue
// accounts its start shows over it (on top, 20 s) is closed by its close
// picture, as the shop's user does.
void PrincipalDaRetaguarda(Program& ret, const std::string& rodape, const std::string& what);
// The back office started and signed in as the demo's ADM on its company (one
// Enter on the list chooses it); `ret` holds the program from the start, so a
// step that fails shows its windows.
void EntraNaRetaguarda(Station& st, std::unique_ptr<Program>& ret);
// At the point of sale's sign-in window, the demo's ADM and password typed.
void EntraComoADM(Program& pdv);
// The point of sale started and EntraComoADM.
void EntraNoPdv(Station& st, std::unique_ptr<Program>& pdv);
// The question to open the register, when it comes within ms, answered with the
// button `resposta` ("Sim", "Nao"); whether it came.
bool RespondeAberturaDoCaixa(Program& pdv, const std::string& resposta, int ms);
// In the cash opening, OK and its question answered until the window closes, with no error.
void ConfirmaAberturaDoCaixa(Program& pdv);
// The point of sale started and signed in as the demo's ADM without opening
// the register, its main window on top (the sale screen the start may open left with F1).
void NaJanelaPrincipal(Station& st, std::unique_ptr<Program>& pdv);
// The point of sale started and signed in as the demo's ADM without opening
// the register, and the table screen opened from the main window's menu item
// `item` ("Atendimento Mesas", "Atendimento Quartos"...).
void AbreAtendimento(Station& st, std::unique_ptr<Program>& pdv, const std::string& item);
// In the NFC-e manager on top: a placeholder sale for voiding made for the
// number of the series ("Utilitários"), the day's list shown ("Sim") and the
// placeholder's row chosen in it.
void GeraVendaParaInutilizacao(Program& pdv, const std::string& serie, const std::string& numero);
// The point of sale signed in as the demo's ADM, the day's register opened
// and the sale screen on top; the boxes the opening showed.
std::vector<std::string> AbreOCaixa(Program& pdv);
// The point of sale started, then AbreOCaixa.
std::vector<std::string> AbreOCaixa(Station& st, std::unique_ptr<Program>& pdv);
// From the point of sale's main window, `item` of its Movimentos menu, until
// its window (`janela`, a regex) is on top.
void PeloMenuMovimentos(Program& pdv, const std::string& item, const std::string& janela, const std::string& what);
// The point of sale's sale screen on top: the one its start-up opened (seen
// within ms of the main window), else opened from the main window's menu.
void ATelaDeVendas(Program& pdv, int ms = 0);
// From the point of sale's main window, the pre-sale window with customer,
// seller and sale type 1 typed: its header saved and numbered.
void AbrePreVenda(Program& pdv);

// "1.234,56" as a number.
double NumeroDaTela(std::string s);
// The value shown by the control of that name in a screen text.
std::string CampoDaTela(const std::string& text, const std::string& name);
// At the point of sale's sale screen: one product sold by its bar code and paid in cash,
// the screen back and empty; the coupon's total after it.
double VendeEmDinheiro(Program& pdv, const std::string& barras);
// The sale on the screen closed in cash (F5, Enter, F5), its messages and change window answered.
void FechaEmDinheiro(Program& pdv);
// The station configurator's window on top (the configuration tool's or the point of sale's):
// the demo's administrator password, "Configuração Inicial", this machine's server "." and
// "Conectar", until the page connected to the station's database.
void ConfiguradorConectado(Program& p);
// On that page: the first company, register `caixa`, "Configurar Caixa" clicked.
void ConfiguradorCaixa(Program& p, const std::string& caixa);
// In the checkout the value editor sits on the current payment row: Up and
// Down move it, Enter posts the value and moves on. The editor to the first
// row of that form (its name, or the start of it).
void LinhaDoCheckout(Program& pdv, const std::string& forma);
// After the checkout's OK: the messages (a card's "Confirmado: CRT ...") and
// the change window (shot as `troco` when named) answered until the sale screen is back.
std::vector<std::string> FechaCheckout(Program& pdv, const std::string& troco = "");
// From the point of sale's main window, its readings menu: the X reading's
// (or the Z reduction's, for the day shown in the cash closing) document
// text, shot as `foto`, its window closed again; for the Z, the closing's
// messages answered up to "Fechamento Concluído!" go to *mensagens.
std::string LeituraX(Program& pdv, const std::string& foto);
std::string ReducaoZ(Program& pdv, const std::string& foto, std::string* mensagens = nullptr);
// The fiscal menu's form `janela` (its class name) after its button that writes
// the day's PAF-ECF registers file was clicked: the file announced and signed
// (its last line the EAD), the form and the fiscal menu closed again with Esc.
void RegistrosPafDoDiaAssinados(Station& st, Program& pdv, const std::string& janela, const std::string& what);

// The NF-e schema package the simulator will use (MV_SHARED_DATA's, else the
// project's dados/), or "" with where it looked in *looked.
std::string SchemaPackage(const Paths& paths, std::string* looked = nullptr);

// A fresh station for each test, made as scripts/demo makes it (its Firebird
// server included); its pictures and logs in a folder of its own. Skipped at
// once, with the reason, when an input the programs need is missing. The
// flow's back office, point of sale and NF-e program, once started, are held
// here and ended before the station.
class ShopDay : public ::testing::Test {
protected:
    void SetUp() override;
    Paths paths_;
    std::unique_ptr<Station> station_;
    std::unique_ptr<Program> ret, pdv, nfe;
};
// Every station has its server now: the name stays for the flows written with it.
class ShopDayServidor : public ShopDay {};

}  // namespace scenario
