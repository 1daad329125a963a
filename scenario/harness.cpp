/*
 * Drives the shop's real programs from outside: it makes a throwaway demo station under /tmp,
 * starts executables against it and talks to each over a local socket, sending keys and clicks and
 * matching screen text with regular expressions. A Station must exist first, since a Program takes
 * its folders and database password from it and enters itself in its list of programs. Helpers
 * report trouble by throwing StepFailure; Steps::Run catches it, records the screen and holds back
 * the later steps. The functions after those classes build sign-in, message answering, sales and
 * fiscal reports from Program's Wait, Click, Keys and Text.
 */
#include "scenario/harness.h"

#include <platform/db/database.h>
#include <platform/db/location.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/net/tests/free_port.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <thread>

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace scenario {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// An empty variable counts as unset: MV_SCENARIO_KEEP= does not keep the station.
std::string Env(const char* name, const std::string& def = {}) {
    const char* v = std::getenv(name);
    return v && *v ? v : def;
}

// An empty path stays empty. Were it turned into "/", a variable that is not set would look like
// the root folder and pass the callers' empty() checks.
std::string WithSlash(std::string s) {
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

// The environment of this process with some names replaced.
std::vector<std::string> Environment(const std::map<std::string, std::string>& set) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string name = kv.substr(0, kv.find('='));
        // Left out here and appended below, so that a replaced name occurs once. With two entries
        // of one name, which of them counts would depend on the program reading them.
        if (!set.count(name)) out.push_back(kv);
    }
    for (const auto& [k, v] : set) out.push_back(k + "=" + v);
    return out;
}

// Starts a child that ends with this process; stdin from a pipe when asked.
int Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& cwd,
          const std::string& log, int* stdinWrite) {
    int in[2] = {-1, -1};
    // Close-on-exec keeps the write end out of children started later. A copy held by one of them
    // would keep the pipe open, and closing it here would no longer end the shell that reads it.
    if (stdinWrite && ::pipe2(in, O_CLOEXEC) != 0) throw StepFailure("pipe: " + std::string(std::strerror(errno)));
    // Opened in the parent, where a failure can still be thrown. Appending lets the child's two
    // output streams share the file, and also means that a caller must empty an old log itself.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) throw StepFailure("cannot write " + log);
    // The pointer arrays are built before the fork, because between fork and exec a child of a
    // threaded process may use only async-signal-safe calls, which excludes allocating. They point
    // into argv and env, which outlive the exec.
    std::vector<char*> a, e;
    for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (const auto& s : env) e.push_back(const_cast<char*>(s.c_str()));
    e.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) throw StepFailure("fork: " + std::string(std::strerror(errno)));
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before prctl took effect sends no death signal any more. The child
        // then has another parent, sees it here and ends instead of staying behind.
        if (::getppid() != parent) ::_exit(127);
        // A blocked signal stays blocked across exec. With SIGTERM blocked in the starting thread,
        // the child would ignore Program::Stop and have to be killed.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // dup2 gives a descriptor without close-on-exec, so of the files opened here the program
        // inherits 0, 1 and 2 and nothing else.
        if (stdinWrite) ::dup2(in[0], 0);
        else {
            const int null = ::open("/dev/null", O_RDONLY);
            ::dup2(null, 0);
        }
        ::dup2(out, 1);
        ::dup2(out, 2);
        // From here the child can report a failure only as exit status 127. execve does not search
        // PATH, so argv[0] must be a path, as /bin/bash and the result of FindExecutable are.
        if (::chdir(cwd.c_str()) != 0) ::_exit(127);
        ::execve(a[0], a.data(), e.data());
        ::_exit(127);
    }
    ::close(out);
    // The caller owns the write end from now on; closing it gives the child its end of file.
    if (stdinWrite) {
        ::close(in[0]);
        *stdinWrite = in[1];
    }
    return pid;
}

// Finds the first executable regular file of this name below the build folder. The cache is keyed
// by the name alone, so a process must keep to one build folder.
std::string FindExecutable(const std::string& build, const std::string& name) {
    static std::map<std::string, std::string> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Other tests make and remove folders under the build while the walk runs;
    // one that vanishes ends the walk, so it is tried again.
    for (int vez = 0; vez < 5; ++vez) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(build, fs::directory_options::skip_permission_denied, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (it->is_regular_file(ec) && it->path().filename() == name && ::access(it->path().c_str(), X_OK) == 0)
                return cache[name] = it->path().string();
        }
        // A failed step puts the iterator at its end, the same as a finished walk. ec is what
        // tells them apart: a complete walk that found nothing is not repeated, a walk cut short
        // is.
        if (!ec) break;
    }
    throw StepFailure(name + " is not built in " + build);
}

// A child that ended is reaped by this call, so its status is delivered once. A later call gets
// ECHILD, still answers true and leaves *status alone, which is why callers remember that the
// child is gone.
bool Exited(int pid, int* status = nullptr) {
    int st = 0;
    const int r = ::waitpid(pid, &st, WNOHANG);
    if (r == pid && status) *status = st;
    return r == pid || (r < 0 && errno == ECHILD);
}

}  // namespace

Paths Paths::FromEnvironment() {
    // CTest's environment for the test, one NAME=value a line. An output folder
    // given to the test itself stays: a second run of the same cases beside it
    // (the fixed-clock ones) must not clear the first one's folders.
    const std::string saidaDoTeste = Env("MV_SCENARIO_OUT");
    if (const std::string file = Env("MV_SCENARIO_AMBIENTE"); !file.empty()) {
        std::istringstream in(ReadFile(file));
        // Split at the first equals sign, so "A=b=c" sets A to "b=c". Lines without one, or
        // beginning with one, are passed over.
        for (std::string line; std::getline(in, line);)
            if (const auto eq = line.find('='); eq != std::string::npos && eq > 0)
                ::setenv(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str(), 1);
    }
    if (!saidaDoTeste.empty()) ::setenv("MV_SCENARIO_OUT", saidaDoTeste.c_str(), 1);
    Paths p;
    p.source = WithSlash(Env("MV_SOURCE_DIR"));
    p.build = WithSlash(Env("MV_SCENARIO_BUILD"));
    // The output folder has a default and is created here. source and build may come back empty,
    // and the tests check for that before they start anything.
    p.output = WithSlash(Env("MV_SCENARIO_OUT", fs::temp_directory_path().string() + "/mv_scenario_out"));
    fs::create_directories(p.output);
    return p;
}

namespace {

// The station the run made once (scenario/estacao_modelo.sh, MV_SCENARIO_MODELO)
// copied into home and data, its settings' folders made these; false (nothing
// copied) when there is none. Its demo data are dated by the clock it was made
// at: it serves only the same day, within half an hour, by this process's clock
// (a run under a fixed clock makes its own).
bool CopiaEstacaoModelo(const std::string& modelo, const std::string& root, const std::string& home,
                        const std::string& data) {
    if (modelo.empty()) return false;
    // The mark holds the time the station was made, in seconds since the epoch. ReadFile gives ""
    // for a missing file, so a run without a station ends here.
    const std::string feita = ReadFile(modelo + "/feita");
    if (feita.empty()) return false;
    const std::time_t quando = std::atoll(feita.c_str());
    const std::time_t agora = std::time(nullptr);
    // A time in the future is refused too. An age of 1800 s still serves, 1801 s does not.
    if (agora < quando || agora - quando > 1800) return false;
    std::tm a{}, b{};
    ::localtime_r(&quando, &a);
    ::localtime_r(&agora, &b);
    // Half an hour may span midnight: a station made at 23:50 is fifteen minutes old at 00:05, yet
    // its data belong to the day before.
    if (a.tm_year != b.tm_year || a.tm_yday != b.tm_yday) return false;
    std::error_code ec;
    fs::copy(modelo + "/station", home, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::copy(modelo + "/data", data, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    // With its closing slash the folder does not match a longer neighbour: "/x/modelo/" is not
    // found in "/x/modelo2/". root ends with a slash as well, so the paths stay whole.
    const std::string de = WithSlash(modelo);
    for (auto it = fs::recursive_directory_iterator(home, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Files above 1 MiB are left as copied, unread. The walk covers home alone; nothing in
        // data is rewritten.
        if (!it->is_regular_file(ec) || it->file_size(ec) > (1 << 20)) continue;
        std::string texto = ReadFile(it->path().string());
        if (texto.find(de) == std::string::npos) continue;
        // The search resumes after the inserted root, so a root that itself contained the old
        // folder would not be replaced again without end.
        for (std::size_t at = 0; (at = texto.find(de, at)) != std::string::npos; at += root.size())
            texto.replace(at, de.size(), root);
        std::ofstream out(it->path(), std::ios::binary | std::ios::trunc);
        out << texto;
        if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) return true;
    // A copy that failed half-way leaves nothing behind: the station is made instead.
    for (const std::string& pasta : {home, data}) {
        fs::remove_all(pasta, ec);
        fs::create_directories(pasta, ec);
    }
    return false;
}

}  // namespace

Station::Station(const Paths& paths, bool server) : paths_(paths) {
    // Keep this path short: the agents' socket paths lie under it, and sockaddr_un holds 108 bytes
    // on Linux, the closing zero included.
    char tmpl[] = "/tmp/mv_scenario_XXXXXX";
    if (!::mkdtemp(tmpl)) throw StepFailure("mkdtemp failed");
    root_ = WithSlash(tmpl);
    home_ = root_ + "station/";
    data_ = root_ + "data/";
    sockets_ = root_ + "agent/";
    fs::create_directories(home_);
    fs::create_directories(data_);
    fs::create_directories(sockets_);
    ::chmod(sockets_.c_str(), 0700);
    // The shop's screen, 1024 x 768, for the offscreen windows and their pictures.
    screen_ = root_ + "tela.json";
    std::ofstream(screen_) << R"({"screens":[{"name":"Tela","x":0,"y":0,"width":1024,"height":768,"logicalDpi":96}]})";
    log_ = paths_.output + "station.log";
    // Spawn appends to the log. A ready mark left by an earlier run in the same output folder
    // would end the wait below at once.
    std::ofstream(log_, std::ios::trunc).flush();
    const bool copiada = CopiaEstacaoModelo(Env("MV_SCENARIO_MODELO"), root_, home_, data_);
    // As scripts/demo: with the server, this shell holds the station's use
    // lock, so the server ends with it.
    const std::string script =
        "source \"$0/scripts/demo-lib.sh\" || exit 1\n"
        + std::string(server ? "demo_db_use\n" : "") +
        (copiada ? "echo \"demo: the run's station copied\"\n" : "demo_station \"$1\" || exit 1\n")
        + std::string(server ? "nome=\"$(demo_db_server)\" || exit 1\ndemo_db_connect \"$nome\" || exit 1\n" : "") +
        "demo_simulators \"$1\"\n"
        "echo MV_SCENARIO_PRONTO\n"
        // Kept alive by the test's pipe: the simulators end with this shell.
        "exec cat >/dev/null\n";
    // Ports free at this moment let several stations run side by side. Another process can still
    // take one before its simulator binds it, which is the case ShopDay::SetUp tries again.
    std::map<std::string, std::string> set{{"MV_HOME", home_},
                                           {"MV_DATA", data_},
                                           {"MV_SEFAZ_PORTA", std::to_string(platform::net::testing::FreeLoopbackPort())},
                                           {"MV_TEF_PORTA", std::to_string(platform::net::testing::FreeLoopbackPort())},
                                           {"MV_BANCO_PORTA", std::to_string(platform::net::testing::FreeLoopbackPort())},
                                           // Thrown away after the test: no commit of its programs waits for the disk.
                                           {"MV_DEMO_ESCRITA_ASSINCRONA", "1"}};
    // An override of the project's own schema package only when the run names one.
    if (!Env("MV_SHARED_DATA").empty()) set["MV_SHARED_DATA"] = Env("MV_SHARED_DATA");
    // Kept in the station, as IniciaSimuladorSefaz must give the restarted simulator the same port
    // and folders.
    env_ = Environment(set);
    shell_ = Spawn({"/bin/bash", "-c", script, paths_.source, paths_.build}, env_, root_, log_, &shellIn_);
    const auto end = Clock::now() + std::chrono::minutes(4);
    for (;;) {
        if (ReadFile(log_).find("MV_SCENARIO_PRONTO") != std::string::npos) break;
        if (Exited(shell_)) {
            // Exited has reaped the shell, so its number may already belong to another process and
            // must not be signalled.
            shell_ = -1;
            throw StepFailure("the demo station was not made:\n" + ReadFile(log_));
        }
        if (Clock::now() > end) throw StepFailure("the demo station took too long:\n" + ReadFile(log_));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The programs read the simulators' certificate and settings once at their start:
    // a station whose simulators are not serving yet would fail far from the cause.
    if (ReadFile(log_).find("simulator did not start") != std::string::npos) {
        // The log is copied before the shell is ended. EncerraShell is called by hand because no
        // destructor runs for a constructor that throws.
        const std::string log = ReadFile(log_);
        EncerraShell();
        throw StepFailure("a simulator of the demo station is not serving:\n" + log);
    }
    if (server) {
        dbPassword_ = ReadFile(home_ + "BancoServidor/senha");
        if (dbPassword_.empty()) throw StepFailure("the station's database server has no password:\n" + ReadFile(log_));
    }
}

namespace {

// The process of this station's tax-service simulator (its --home is the station's), or -1.
int SimuladorDaEstacao(const std::string& home) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string nome = e.path().filename().string();
        // In /proc the folders whose names are all digits are the processes.
        if (nome.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string cmd = ReadFile(e.path().string() + "/cmdline");
        std::vector<std::string> args;
        // The kernel writes the arguments one after the other, each closed by a zero byte:
        // "a\0--home\0/x/\0" gives three. The last zero leaves nothing to split, so no empty
        // argument is added.
        for (std::size_t at = 0; at < cmd.size();) {
            const std::size_t fim = cmd.find('\0', at);
            args.push_back(cmd.substr(at, fim - at));
            at = fim == std::string::npos ? cmd.size() : fim + 1;
        }
        if (args.empty() || fs::path(args[0]).filename() != "MvSimuladorSefaz") continue;
        // Stops one short of the end so that --home has a value after it. The slash is added
        // before comparing, as the simulator may have been given the folder without one.
        for (std::size_t i = 1; i + 1 < args.size(); ++i)
            if (args[i] == "--home" && WithSlash(args[i + 1]) == home) {
                // A zombie waiting for its parent is gone.
                const std::string stat = ReadFile(e.path().string() + "/stat");
                // The state letter follows the program's name, which stands in parentheses and may
                // itself contain spaces and parentheses; only the last ")" surely closes it. In
                // "12 (a) b) Z 1" the letter is two places after that one.
                const auto fecha = stat.rfind(')');
                if (fecha != std::string::npos && stat.size() > fecha + 2 && stat[fecha + 2] == 'Z') break;
                return std::stoi(nome);
            }
    }
    return -1;
}

}  // namespace

void Station::ParaSimuladorSefaz() {
    const int pid = SimuladorDaEstacao(home_);
    if (pid < 0) throw StepFailure("no tax-service simulator runs for " + home_);
    ::kill(pid, SIGTERM);
    const auto end = Clock::now() + std::chrono::seconds(30);
    // The simulator was started by the station's shell and not by this process, so waitpid cannot
    // report its end and /proc is asked instead. A zombie counts as gone there, so a shell slow to
    // reap it does not hold this up.
    while (SimuladorDaEstacao(home_) == pid) {
        if (Clock::now() > end) throw StepFailure("the tax-service simulator did not end on SIGTERM");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void Station::IniciaSimuladorSefaz() {
    // A second simulator for the same home would contend for the same port, so ParaSimuladorSefaz
    // must come first.
    if (SimuladorDaEstacao(home_) >= 0) throw StepFailure("the tax-service simulator already runs");
    const std::string log = paths_.output + "simulador-de-novo.log";
    const std::string script =
        "source \"$0/scripts/demo-lib.sh\" || exit 1\n"
        "demo_tax_simulator \"$1\"\n"
        "echo MV_SCENARIO_PRONTO\n"
        "exec cat >/dev/null\n";
    // A shell of its own, with its own pipe: the simulator lives until the destructor closes
    // simShellIn_.
    simShell_ = Spawn({"/bin/bash", "-c", script, paths_.source, paths_.build}, env_, root_, log, &simShellIn_);
    const auto end = Clock::now() + std::chrono::minutes(2);
    while (ReadFile(log).find("MV_SCENARIO_PRONTO") == std::string::npos) {
        if (Exited(simShell_) || Clock::now() > end) throw StepFailure("the tax-service simulator did not start again:\n" + ReadFile(log));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The mark shows only that the script went through; the simulator's own "pronto em" line shows
    // that it came up.
    if (ReadFile(log).find("pronto em") == std::string::npos)
        throw StepFailure("the tax-service simulator did not start again:\n" + ReadFile(log));
}

// Closing the pipe gives the shell's cat its end of file, the shell ends and the simulators with
// it. After ten seconds it is killed. Both members go back to -1, so the destructor's call after
// an earlier one does nothing.
void Station::EncerraShell() {
    if (shellIn_ >= 0) ::close(shellIn_);
    shellIn_ = -1;
    if (shell_ > 0) {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!Exited(shell_) && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!Exited(shell_)) {
            ::kill(shell_, SIGKILL);
            ::waitpid(shell_, nullptr, 0);
        }
    }
    shell_ = -1;
}

// The order matters: the shells are ended first, so that they let go of the station, then the
// database server, then the logs are copied, and the folder goes last.
Station::~Station() {
    if (simShellIn_ >= 0) ::close(simShellIn_);
    if (simShell_ > 0) {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!Exited(simShell_) && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!Exited(simShell_)) {
            ::kill(simShell_, SIGKILL);
            ::waitpid(simShell_, nullptr, 0);
        }
    }
    EncerraShell();
    // The simulators' logs join the kept output before the station goes.
    std::error_code ec;
    // The constructor reads a password only for a station with a server, so this is also the test
    // for having one.
    if (!dbPassword_.empty()) {
        // The server's watcher stops it once the shell let go of the station, and
        // removes the pid file once it ended: its files go only after that (a
        // server whose root went away mid-shutdown hung there for good). The
        // station is thrown away and its programs have ended: the server is
        // killed rather than waited for through its orderly shutdown (1-2 s).
        const std::string pid = ReadFile(home_ + "BancoServidor/pid");
        // Zero is excluded because kill(0) would signal this whole process group, and the command
        // line is checked because the number may have passed to another process. A station to be
        // kept is left to the orderly shutdown, as its database will be looked at.
        if (const int p = std::atoi(pid.c_str()); p > 0 && Env("MV_SCENARIO_KEEP").empty() &&
                                                  ReadFile("/proc/" + std::to_string(p) + "/cmdline").find("firebird") != std::string::npos)
            ::kill(p, SIGKILL);
        const auto end = Clock::now() + std::chrono::seconds(60);
        // Waits for both signs, the pid file removed and the process gone; signal 0 sends nothing
        // and only asks whether the process exists. After 60 s the destructor goes on regardless.
        while (!pid.empty() && (fs::exists(home_ + "BancoServidor/pid") || ::kill(std::atoi(pid.c_str()), 0) == 0) &&
               Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Copied after the server ended, so that the log has its last lines.
        fs::copy_file(home_ + "BancoServidor/servidor.log", paths_.output + "servidor-banco.log",
                      fs::copy_options::overwrite_existing, ec);
    }
    for (const char* f : {"simulador.log", "simulador-tef.log"})
        if (fs::exists(home_ + f)) fs::copy_file(home_ + f, paths_.output + f, fs::copy_options::overwrite_existing, ec);
    if (Env("MV_SCENARIO_KEEP").empty()) fs::remove_all(root_, ec);
    else std::cout << "[scenario] station kept in " << root_ << "\n";
}

std::string LeIniDaEstacao(const Station& s, const std::string& arquivo, const std::string& secao,
                           const std::string& chave) {
    return platform::sys::TIniFile(s.Home() + arquivo).ReadString(secao, chave);
}

namespace {

// The station's database as its dovuzazodav.ini names it (read as the
// programs read it), and a statement on it in a transaction of `isolation`.
void OnDatabase(const Station& s, const std::string& sql, const std::map<std::string, std::string>& params,
                platform::db::Isolation isolation,
                const std::function<void(platform::db::Transaction&, platform::db::Query&)>& run) {
    // A second process on the file would only meet the engine's lock: say why.
    if (!s.Server())
        for (Program* p : s.programs)
            if (p->Running()) throw StepFailure("query while " + std::to_string(p->Pid()) + " holds the database: " + sql);
    platform::sys::TIniFile ini(s.Home() + "dovuzazodav.ini");
    platform::db::ConnectionSettings cs;
    const std::string user = ini.ReadString("ConfiguracaoLocal", "USUARIO_BANCO");
    // A blank entry keeps the user that ConnectionSettings starts with.
    if (!user.empty()) cs.user = user;
    // A server station uses the password read when it was made. Otherwise the environment comes
    // first and the settings file is the fallback.
    cs.password = s.Server() ? s.DbPassword() : Env("MV_DB_PASSWORD", ini.ReadString("ConfiguracaoLocal", "SENHA_BANCO"));
    try {
        cs.database = platform::db::DatabaseName(platform::db::LocateDatabase(
            ini.ReadString("ConfiguracaoLocal", "SERVIDOR"), ini.ReadString("ConfiguracaoLocal", "CaminhoBanco")));
        platform::db::Database db(cs);
        db.Open();
        platform::db::Transaction t(db, isolation);
        t.StartTransaction();
        platform::db::Query q(db, t);
        q.SetSQL(sql);
        // Values are bound as text and the database converts them to the column's type, so numbers
        // can be given as strings and quotes need no escaping.
        for (const auto& [k, v] : params) q.ParamByName(k).SetAsString(v);
        // Nothing is committed after this call. A callback that writes must commit by itself, as
        // the one in Excecao does.
        run(t, q);
    } catch (const std::exception& e) {
        throw StepFailure("query failed: " + sql + ": " + e.what());
    }
}

// Writes behind the programs' backs, each with why no screen of the suite can
// make it. Keep it short: Excecoes.ListaCurta fails when it grows.
const std::map<std::string, std::string> kExcecoes = {
    {"catalogo-impressora",
     "the printer catalogue (dadosconfig.s3db) is shipped with the installation and no program edits it; the "
     "shop's printer model is added to it as a newer catalogue would bring it"},
    {"hotel-reserva",
     "no program of the suite takes hotel reservations (HOTEL_RESERVAS comes from the hotel's own system); the "
     "point of sale only checks them in"},
    {"hotel-modo",
     "the hotel's check-in hours (PARAMETROS.REST_HORA_ENTRA / REST_HORA_SAI) have no screen in any program, and a "
     "check-in is refused outside them; the hotel mode and the consumption limit go with them (the back office's "
     "settings window has those two)"},
    {"venda-antiga",
     "the integrator exports only sales older than 200 s; the sale is dated back rather than waited for"},
    {"dois-bancos",
     "a second issuer whose boletos' numbers overlap the first's, and one number issued twice: the registers now "
     "refuse both (the counter never goes back), so the overlap the bank files must survive is made before the day"},
    {"cliente-sem-cep",
     "the demo's customers all carry a postcode; one is emptied for the NF-e to a customer without one, so the "
     "flow stays on the invoice windows it checks"},
    {"ie-invalida",
     "the tax service's refusal needs the company's IE with a wrong check digit; no screen of the point of sale "
     "reaches the company's register, and a shop never types such an IE on purpose"},
    {"estacao-sem-sincronizacao",
     "a station set up before the XML synchronisation question has no SINCRONIZA_XML key; the demo station writes "
     "it answered, and no screen takes the answer back"},
};

// Both forms of Excecao call this for their log line before they write, so a name missing from the
// list throws with nothing changed.
const std::string& RazaoDaExcecao(const std::string& nome) {
    const auto it = kExcecoes.find(nome);
    if (it == kExcecoes.end())
        throw StepFailure("a write behind the programs' backs that is not on the list of exceptions: \"" + nome +
                          "\" (scenario/harness.cpp, kExcecoes): make it through the program's screens");
    return it->second;
}

}  // namespace

// Each row comes back as text in the order of the selected columns. NULL becomes "", the same as
// an empty string, so a statement that must tell them apart has to ask the database, with IS NULL
// for instance.
Rows Sql(const Station& s, const std::string& sql, const std::map<std::string, std::string>& params) {
    Rows rows;
    OnDatabase(s, sql, params, platform::db::Isolation::ReadOnlyCommitted, [&](platform::db::Transaction&, platform::db::Query& q) {
        q.Open();
        for (; !q.Eof(); q.Next()) {
            std::vector<std::string> row;
            for (std::size_t i = 0; i < q.FieldCount(); ++i)
                row.push_back(q.Fields(i).IsNull() ? std::string() : q.Fields(i).AsString());
            rows.push_back(std::move(row));
        }
    });
    return rows;
}

// Returns the number of rows touched. A statement that matched none is no failure here, so a
// caller that counts on a change must check for it.
int Excecao(const Station& s, const std::string& nome, const std::string& sql,
            const std::map<std::string, std::string>& params) {
    std::cout << "[scenario] exception " << nome << ": " << RazaoDaExcecao(nome) << std::endl;
    int n = 0;
    OnDatabase(s, sql, params, platform::db::Isolation::ReadCommitted, [&](platform::db::Transaction& t, platform::db::Query& q) {
        q.ExecSQL();
        n = static_cast<int>(q.RowsAffected());
        t.Commit();
    });
    return n;
}

// The form for writes that are not one statement on the station's database. What escrita throws
// goes on to the caller.
void Excecao(const std::string& nome, const std::function<void()>& escrita) {
    std::cout << "[scenario] exception " << nome << ": " << RazaoDaExcecao(nome) << std::endl;
    escrita();
}

const std::map<std::string, std::string>& Excecoes() { return kExcecoes; }

Program::Program(const Station& s, std::string exe, std::vector<std::string> args) : station_(s), name_(std::move(exe)) {
    // One counter for all programs of the process, so a second start does not meet the first one's
    // socket or log: "Mirvanel-1", then "MVNFCe-2", then "MVNFCe-3".
    static int serial = 0;
    const std::string tag = name_ + "-" + std::to_string(++serial);
    socket_ = s.Sockets() + tag + ".sock";
    log_ = s.paths().output + tag + ".log";
    // Spawn appends, and a log left by an earlier run would be quoted by Ending as this program's
    // output.
    std::ofstream(log_, std::ios::trunc).flush();
    std::vector<std::string> argv{FindExecutable(s.paths().build, name_)};
    for (auto& a : args) argv.push_back(std::move(a));
    std::map<std::string, std::string> set{{"MV_HOME", s.Home()},
                                           {"MV_DATA", s.Data()},
                                           {"QT_QPA_PLATFORM", "offscreen:configfile=" + s.Screen()},
                                           {"MV_AUTOMACAO", socket_}};
    if (s.Server()) set["MV_DB_PASSWORD"] = s.DbPassword();
    // On an X display (an Xvfb of one's own) for pictures of the real windows.
    if (const std::string x = Env("MV_SCENARIO_DISPLAY"); !x.empty()) {
        set["QT_QPA_PLATFORM"] = "xcb";
        set["DISPLAY"] = x;
    }
    const auto env = Environment(set);
    pid_ = Spawn(argv, env, s.Home(), log_, nullptr);
    try {
        Connect();
    } catch (...) {
        Kill();  // no destructor runs for a constructor that throws
        throw;
    }
    // Entered only once its agent answers. OnDatabase goes through this list to refuse a query
    // while a program holds a database that has no server.
    station_.programs.push_back(this);
}

// Leaves the station's list first, so that the station keeps no pointer to a destroyed object,
// then asks the process to end and kills it after 20 s. The Station must therefore outlive its
// programs.
Program::~Program() {
    std::erase(station_.programs, this);
    if (fd_ >= 0) ::close(fd_);
    if (!exited_ && pid_ > 0) Stop(20000);
}

// The agent listens some time after the process starts, so refused attempts are repeated for up to
// 90 s. A program that dies meanwhile is reported at once, with its output, instead of after the
// whole wait.
void Program::Connect() {
    const auto end = Clock::now() + std::chrono::seconds(90);
    while (Clock::now() < end) {
        if (!Running()) throw StepFailure("before its agent answered: " + Ending());
        // A new socket for each attempt, as POSIX leaves the state of a socket unspecified after a
        // failed connect.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // The structure is zeroed and one byte is left over, so the path stays terminated.
        std::strncpy(a.sun_path, socket_.c_str(), sizeof a.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            fd_ = fd;
            return;
        }
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw StepFailure(name_ + ": its automation agent did not answer on " + socket_);
}

// Sends one line and reads one answer: a head line with a word and a byte count, then that many
// bytes. "ok 5\nhello" sets *ok and returns "hello"; another word than ok clears it. The count is
// needed because screen text has line breaks of its own. ok must not be null.
std::string Program::Ask(const std::string& line, bool* ok) {
    if (fd_ < 0) throw StepFailure(name_ + " is not connected");
    // A line break would make two commands of it, and the second one's answer would be taken for
    // the answer to the next question.
    if (line.find('\n') != std::string::npos) throw StepFailure("a command is one line: " + line);
    const std::string msg = line + "\n";
    // Without MSG_NOSIGNAL, writing to an agent that has gone would raise SIGPIPE and end the
    // whole test process.
    if (::send(fd_, msg.data(), msg.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(msg.size()))
        throw StepFailure(name_ + ": the agent is gone (" + line + ")");
    // Generous: a key may start a long task (a document sent) before it answers.
    int timeoutMs = 180000;
    // The last word of a wait is its own time limit, which comes on top: "wait abc 5000" may take
    // 185000 ms before the agent is given up.
    if (line.rfind("wait ", 0) == 0) timeoutMs += std::atoi(line.substr(line.rfind(' ') + 1).c_str());
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string buf;
    std::size_t need = std::string::npos, headEnd = 0;
    char chunk[65536];
    // npos in need means that the head line is not complete yet. After it, the loop runs until the
    // announced bytes are there, however the socket cuts them up.
    while (need == std::string::npos || buf.size() < headEnd + need) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) throw StepFailure(name_ + ": no answer to \"" + line + "\"");
        pollfd p{fd_, POLLIN, 0};
        // Waits at most a second at a time, so that a program that died is noticed soon and not
        // after the full three minutes.
        if (::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000))) == 0) {
            if (!Running()) throw StepFailure("while answering \"" + line + "\": " + Ending());
            continue;
        }
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            // Closed: the program is ending or gone.
            for (int i = 0; i < 50 && Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // The pause above gives the program up to 5 s to end, so that the message can carry
            // its exit status and not just say that it is running.
            throw StepFailure("the agent closed while answering \"" + line + "\": " + Ending());
        }
        buf.append(chunk, static_cast<std::size_t>(n));
        if (need == std::string::npos) {
            const auto nl = buf.find('\n');
            if (nl == std::string::npos) continue;
            const std::string head = buf.substr(0, nl);
            *ok = head.rfind("ok ", 0) == 0;
            need = std::stoul(head.substr(head.find(' ') + 1));
            headEnd = nl + 1;
        }
    }
    return buf.substr(headEnd, need);
}

void Program::Keys(const std::string& sequence) {
    bool ok = false;
    const std::string r = Ask("keys " + sequence, &ok);
    if (!ok) throw StepFailure(name_ + ": keys " + sequence + ": " + r);
}

// The ok flag is read and dropped: whatever the agent answers is returned as the screen.
std::string Program::Text() {
    bool ok = false;
    return Ask("text", &ok);
}

// A refused click is reported together with the screen as it stands, which usually shows the
// window in the way.
void Program::Click(const std::string& name) {
    bool ok = false;
    const std::string r = Ask("click " + name, &ok);
    if (!ok) throw StepFailure(name_ + ": click " + name + ": " + r + "\n" + Text());
}

// Running out of time gives false, not a failure; Espera is the form that throws. With ms at 0 it
// asks about the screen as it is now. `last` is filled in both cases, and Mensagens reads it as
// the screen text.
bool Program::Wait(const std::string& regex, int ms, std::string* last) {
    bool ok = false;
    const std::string r = Ask("wait " + regex + " " + std::to_string(ms), &ok);
    if (last) *last = r;
    return ok;
}

// Takes two pictures into the output folder, name.png by the agent's "shot" command and
// name-tela.png by its "screen" command.
void Program::Shot(const std::string& name) {
    bool ok = false;
    std::string r = Ask("shot " + station_.paths().output + name + ".png", &ok);
    if (!ok) throw StepFailure(name_ + ": shot " + name + ": " + r);
    r = Ask("screen " + station_.paths().output + name + "-tela.png", &ok);
    if (!ok) throw StepFailure(name_ + ": screen " + name + ": " + r);
}

bool Program::Running() {
    if (exited_ || pid_ <= 0) return false;
    // Asking also reaps the child. The status arrives once, so it is stored along with exited_;
    // afterwards the process number is not used again, as the system may give it to another
    // program.
    if (Exited(pid_, &status_)) exited_ = true;
    return !exited_;
}

std::string Program::Ending() {
    if (Running()) return name_ + " is running";
    std::string how = WIFSIGNALED(status_) ? "ended by signal " + std::to_string(WTERMSIG(status_))
                                           : "exited with status " + std::to_string(WEXITSTATUS(status_));
    std::string log = ReadFile(log_);
    // Just the last 3000 bytes, where the cause of an ending is most likely to stand.
    if (log.size() > 3000) log = "..." + log.substr(log.size() - 3000);
    return name_ + " " + how + "; its output:\n" + log;
}

// Running comes first, so a process that was already reaped is not signalled. waitpid blocks here
// until the kill has taken effect, and the status then shows signal 9.
void Program::Kill() {
    if (!Running()) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
    exited_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// True when the program ended on SIGTERM within ms, or had ended before; false when it had to be
// killed. A test can thus check for an orderly end.
bool Program::Stop(int ms) {
    if (!Running()) return true;
    ::kill(pid_, SIGTERM);
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Running() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Running()) return true;
    Kill();
    return false;
}

Steps::Steps(std::map<std::string, std::string> expectedFailures)
    : marked_(std::move(expectedFailures)), runMarked_(!Env("MV_SCENARIO_TODOS").empty()) {}

// Takes the addresses of the pointers and not the programs, since steps create and replace them
// later; the pointers must outlive this object. The first one that is set gives the screen for a
// failure report, so the order of the list decides.
Steps::Steps(std::map<std::string, std::string> expectedFailures, std::vector<const std::unique_ptr<Program>*> shown)
    : Steps(std::move(expectedFailures)) {
    context_ = [shown = std::move(shown)] {
        for (const auto* p : shown)
            if (*p) return (*p)->Running() ? (*p)->Text() : (*p)->Ending();
        return std::string("(not started)");
    };
}

void Steps::SetContext(std::function<std::string()> context) { context_ = std::move(context); }

// Runs one step and tells whether the flow may go on: true for a step that passed or was skipped
// as marked, false for one that failed or was held back. After the first failure no later body
// runs, since steps build on the state left by those before.
bool Steps::Run(const std::string& name, const std::function<void()>& body) {
    const auto marked = marked_.find(name);
    if (stopped_) {
        summary_.push_back("NOT RUN  " + name + " (an earlier step failed)");
        return false;
    }
    // A marked step is a known failure, and its reason goes to the summary. It answers true so
    // that the following steps still run; with MV_SCENARIO_TODOS set it is run like the others.
    if (marked != marked_.end() && !runMarked_) {
        summary_.push_back("SKIPPED  " + name + ": " + marked->second);
        std::cout << "[scenario] SKIPPED " << name << ": " << marked->second << std::endl;
        return true;
    }
    std::cout << "[scenario] step " << name << std::endl;
    const auto start = Clock::now();
    std::string fault;
    try {
        body();
    } catch (const std::exception& e) {
        fault = e.what();
    }
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    char took[32];
    std::snprintf(took, sizeof took, " (%.1f s)", s);
    if (fault.empty()) {
        summary_.push_back((marked != marked_.end() ? "PASSES NOW (unmark it)  " : "ok       ") + name + took);
        return true;
    }
    std::string screen;
    // Reading the screen talks to the program that may just have died or hung, so it can throw
    // too. That is caught here, as it must not hide the step's own fault.
    if (context_) {
        try {
            screen = context_();
        } catch (const std::exception& e) {
            screen = std::string("(no screen: ") + e.what() + ")";
        }
    }
    stopped_ = true;
    // A marked step that still fails is noted without a test failure, but it stops the flow all
    // the same, because stopped_ is already set.
    if (marked != marked_.end()) {
        summary_.push_back("STILL FAILING  " + name + ": " + fault + " (marked: " + marked->second + ")");
        std::cout << "[scenario] still failing " << name << ": " << fault << "\n" << screen << std::endl;
        return false;
    }
    summary_.push_back("FAILED   " + name + took + ": " + fault);
    ADD_FAILURE() << "step \"" << name << "\" failed: " << fault << "\n--- screen ---\n" << screen;
    return false;
}

// Printed from the destructor so that the summary also appears when the test returns early.
Steps::~Steps() {
    std::cout << "[scenario] steps:\n";
    for (const auto& s : summary_) std::cout << "  " << s << "\n";
    std::cout.flush();
}

// Throws instead of recording a test failure, so that Steps::Run ends the step at this point and
// adds the screen.
void Expect(bool condition, const std::string& what) {
    if (!condition) throw StepFailure(what);
}

// A missing or unreadable file gives "", the same as an empty one, and the polling loops rely on
// it while a file does not exist yet. It reads to the end of the stream without asking for the
// size, which /proc files report as 0.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool PdfToPng(const std::string& pdf, const std::string& png) {
    std::string stem = png;
    // pdftoppm appends ".png" to the name it is given, so "nota.png" is passed as "nota". For a
    // name without that ending the picture would land elsewhere, and the exists() check below
    // returns false.
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
    std::vector<std::string> argv{"pdftoppm", "-png", "-r", "110", "-f", "1", "-l", "1", "-singlefile", pdf, stem};
    std::vector<char*> a;
    for (auto& x : argv) a.push_back(x.data());
    a.push_back(nullptr);
    pid_t pid = 0;
    // False as well when pdftoppm is not installed, so a caller cannot tell that from a PDF that
    // would not convert.
    if (::posix_spawnp(&pid, "pdftoppm", nullptr, nullptr, a.data(), environ) != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(png);
}

// The expression is searched for in the file's name, not in its path, and need not match all of
// it. A folder that does not exist gives an empty list.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& regex) {
    std::vector<std::string> out;
    const std::regex re(regex);
    std::error_code ec;
    if (!fs::exists(folder, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec) break;
        if (it->is_regular_file(ec) && std::regex_search(it->path().filename().string(), re))
            out.push_back(it->path().string());
    }
    // Directory order is unspecified; sorted paths make the first and last entries the same on
    // every machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Step helpers.

std::string Re(const std::string& s) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    // "$&" stands for the matched character and the backslash goes before it: "deseja abrir?"
    // becomes "deseja abrir\?".
    return std::regex_replace(s, special, R"(\$&)");
}

// For numbers without thousands points: "12,50" and "12.50" both give 12.5, but "1.234,50" would
// stop at the second point and give 1.234. NumeroDaTela reads that form.
double Db(const std::string& s) {
    std::string t = s;
    for (char& c : t)
        if (c == ',') c = '.';
    return std::atof(t.c_str());
}

// Strips the punctuation of formatted numbers: "123.456-7" becomes "1234567".
std::string Digitos(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Two decimals, a comma and no thousands point: 1234.5 becomes "1234,50". It looks for the point
// that snprintf writes, so the process must stay in the C numeric locale.
std::string Valor(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    std::string s = b;
    s[s.find('.')] = ',';
    return s;
}

void Espera(Program& p, const std::string& regex, const std::string& what, int ms) {
    std::string last;
    if (!p.Wait(regex, ms, &last)) throw StepFailure(what + " not seen in " + std::to_string(ms / 1000) + " s");
}

// Matches here with std::regex and not in the agent, so the expression must be valid in ECMAScript
// syntax; the anchor \A that Sem uses would not do.
void EsperaSumir(Program& p, const std::string& regex, const std::string& what, int ms) {
    const std::regex re(regex);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::regex_search(p.Text(), re)) {
        if (std::chrono::steady_clock::now() > end) throw StepFailure(what + " still shown after " + std::to_string(ms / 1000) + " s");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

namespace {
// A message box shown, active or about to be (its window listed).
const char* kMensagemVista = R"(^window [^\n]*\| (TfrmDialog|QMessageBox)\b)";

// The first message box's part of the screen text, or "" when none is shown.
std::string CaixaVista(const std::string& t) {
    static const std::regex re(R"((^|\n)window [^\n]*\| (TfrmDialog|QMessageBox)\b)");
    std::smatch m;
    if (!std::regex_search(t, m, re)) return {};
    // The match may begin with the line break before "window". Group 1 is then one character long
    // and is skipped, so the part starts at the word itself.
    const std::size_t at = static_cast<std::size_t>(m.position(0)) + (m[1].length() ? 1 : 0);
    const std::size_t end = t.find("\nwindow ", at);
    return t.substr(at, end == std::string::npos ? std::string::npos : end - at);
}
}  // namespace

// Answers message boxes one after another, with Sim where a box offers it and OK otherwise, and
// returns their texts in order once `ate` matches and no box is left. With `caixa` given, a box
// matching it must have been answered before `ate` counts. ms covers the whole sequence, not each
// box.
std::vector<std::string> Mensagens(Program& p, const std::string& ate, const std::string& what, int ms,
                                   const std::string& caixa) {
    std::vector<std::string> textos;
    bool vista = caixa.empty();
    const std::regex esperada(caixa.empty() ? std::string(".") : caixa);
    // An empty `ate` makes the second branch match whatever is shown, so the wait returns at once
    // and only the boxes decide whether the loop goes on.
    const std::string alvo = std::string("(?:") + kMensagemVista + ")|(?:" + ate + ")";
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        std::string t;
        // Until the expected message was answered, only a message ends the wait.
        if (left <= 0 || !p.Wait(vista ? alvo : std::string(kMensagemVista), static_cast<int>(std::max<long long>(left, 1)), &t))
            throw StepFailure(what + " not seen in " + std::to_string(ms / 1000) + " s" +
                              (vista ? std::string() : " after a message matching " + caixa) +
                              (textos.empty() ? std::string() : "; messages answered:\n" + Junta(textos)));
        const std::string texto = CaixaVista(t);
        // No box in the text means that `ate` ended the wait. A box is looked for first, so one
        // standing over the awaited window is answered before this returns.
        if (texto.empty()) return textos;
        textos.push_back(texto);
        vista = vista || std::regex_search(texto, esperada);
        // The agent answers a click once its handler ran or opened the next window.
        p.Click(std::regex_search(texto, std::regex(R"(( Sim|: Sim)(:| \[focus\])?)")) ? "Sim" : "OK");
    }
}

// The text is escaped because it is meant literally. With an empty `ate`, this returns once that
// message was answered and no further box is shown.
std::vector<std::string> MensagensCom(Program& p, const std::string& texto, int ms) {
    return Mensagens(p, "", "the message \"" + texto + "\"", ms, Re(texto));
}

std::vector<std::string> MensagensAgora(Program& p) { return Mensagens(p, "", "no message box on top"); }

// A pattern that matches when the given one occurs nowhere in the text. [\s\S] lets the lookahead
// cross line breaks, and \A ties it to the start; without it the search would move on to a place
// past the last occurrence and succeed there.
std::string Sem(const std::string& regex) { return "\\A(?![\\s\\S]*(?:" + regex + "))"; }

std::vector<std::string> MensagensAteSumir(Program& p, const std::string& sai, const std::string& what, int ms) {
    return Mensagens(p, Sem(sai), what + " closed", ms);
}

std::string Junta(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + "\n";
    return s;
}

// Weights the twelve digits 1 and 3 in turn and adds what is missing to the next ten. For
// 789600671111 the sum is 24 + 3 x 23 = 93, so the check digit is 7. The outer remainder turns 10
// into 0 when the sum already ends in 0. d12 must be exactly twelve digits.
std::string Ean13(const std::string& d12) {
    int soma = 0;
    for (std::size_t i = 0; i < 12; ++i) soma += (d12[i] - '0') * (i % 2 ? 3 : 1);
    return d12 + std::to_string((10 - soma % 10) % 10);
}

// Adds up the product's ESTOQUE rows without filtering by company. SUM over no rows is NULL, which
// COALESCE turns into 0, so a product never moved reads as zero.
double Estoque(const Station& st, const std::string& produto) {
    const Rows r = Sql(st, "SELECT COALESCE(SUM(ESTOQUE), 0) FROM ESTOQUE WHERE COD_PRO = :P", {{"P", produto}});
    return r.empty() ? 0 : Db(r[0][0]);
}

// Replaces what the field holds: {Home} and {Shift+End} select it and the typed keys overwrite it.
// `keys` may end in {Tab} for fields that act when they are left.
void Digita(Program& p, const std::string& campo, const std::string& keys) {
    p.Click(campo);
    // A date picker takes a date typed over its first section, as from a
    // keyboard; a whole text selected there takes no digit.
    const bool data = std::regex_search(p.Text(), std::regex("\\n  DateTimePicker " + Re(campo) + ": "));
    p.Keys((data ? "{Home}{Shift+Right}{Shift+Right}" : "{Home}{Shift+End}") + keys);
}

void AteAEmpresa(Program& p) {
    Espera(p, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window");
    p.Click("Edtusu");
    p.Keys("{Home}{Shift+End}ADM{Tab}1234{Enter}");
    Espera(p, R"(\| TFrmSelEmp [^\n]*\[active\])", "the company choice");
}

void EntraNaRetaguarda(Station& st, std::unique_ptr<Program>& ret) {
    // A program that fails to start throws before the assignment, so `ret` keeps its former value
    // and a failure report shows that or "(not started)".
    ret = std::make_unique<Program>(st, "Mirvanel");
    AteAEmpresa(*ret);
    ret->Keys("{Enter}{Enter}");  // to "Entrar", then pressing it
    PrincipalDaRetaguarda(*ret, "ADM", "the main window with the user");
}

// The main window may come up alone or under a notice, so either is waited for first; the notice
// is closed if it is the active one, and then the main window itself must be active. `rodape` goes
// into the patterns unescaped and is read as a regular expression.
void PrincipalDaRetaguarda(Program& ret, const std::string& rodape, const std::string& what) {
    const std::string principal = R"(^window [^\n]*\| TFrmMenu [^\n]*\[active\][\s\S]*: )" + rodape + R"(\n)";
    const std::string aviso = R"(^window [^\n]*\| TPopup Popup [^\n]*\[active\][\s\S]*\| TFrmMenu [\s\S]*: )" + rodape + R"(\n)";
    Espera(ret, "(" + principal + ")|(" + aviso + ")", what);
    if (ret.Wait(aviso, 0)) ret.Click("Image2");
    Espera(ret, principal, what);
}

void EntraComoADM(Program& pdv) {
    Espera(pdv, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window");
    pdv.Keys("ADM{Enter}1234{Enter}");
}

void EntraNoPdv(Station& st, std::unique_ptr<Program>& pdv) {
    pdv = std::make_unique<Program>(st, "MVNFCe");
    EntraComoADM(*pdv);
}

// False when the question does not come within ms, which is no failure: the register may be open
// already. `resposta` is the name of the button to click.
bool RespondeAberturaDoCaixa(Program& pdv, const std::string& resposta, int ms) {
    std::string t;
    if (!pdv.Wait("Caixa ainda não foi aberto, deseja abrir o caixa\\?", ms, &t)) return false;
    pdv.Click(resposta);
    return true;
}

void ConfirmaAberturaDoCaixa(Program& pdv) {
    Espera(pdv, R"(\| TFrmAberturaCaixa[^\n]*\[active\])", "the cash opening");
    pdv.Click("BtnOk");
    const std::string m = Junta(MensagensAteSumir(pdv, R"(\| TFrmAberturaCaixa)", "the cash opening"));
    // Mensagens answers an error box with OK as readily as a question, so the collected texts are
    // checked: the question must have come and none may speak of an error.
    Expect(m.find("Deseja abrir o Caixa?") != std::string::npos && m.find("Erro") == std::string::npos,
           "the register opened:\n" + m);
}

void NaJanelaPrincipal(Station& st, std::unique_ptr<Program>& pdv) {
    EntraNoPdv(st, pdv);
    Espera(*pdv, R"(\| TFrmPadraoPafECf[^\n]*\n[\s\S]*: ADM\n)", "the main window with the user");
    // Declines to open the register if asked. The three seconds pass in vain when the question
    // does not come.
    RespondeAberturaDoCaixa(*pdv, "Nao", 3000);
    std::string t;
    // The program may have gone to its sale screen by itself; {F1} leaves it for the main window.
    if (pdv->Wait(R"(\| TFrmVendasCaixa[^\n]*\[active\])", 0, &t)) pdv->Keys("{F1}");
    Espera(*pdv, R"(\| TFrmPadraoPafECf[^\n]*\[active\])", "the main window");
}

void AbreAtendimento(Station& st, std::unique_ptr<Program>& pdv, const std::string& item) {
    NaJanelaPrincipal(st, pdv);
    PeloMenuMovimentos(*pdv, item, R"(\| TFrmMesas[^\n]*\[active\])", "the table screen");
}

// Makes a placeholder sale for a single number, giving it as both the first and the last of the
// range, and leaves its row chosen in the list for the step that follows.
void GeraVendaParaInutilizacao(Program& pdv, const std::string& serie, const std::string& numero) {
    pdv.Click("Utilitários > Gerar Venda pra Inutilização");
    // Each question of the manager's small input box ("Edit1", OK).
    const std::pair<const char*, std::string> perguntas[] = {{"Serie", serie}, {"Número Inicial", numero}, {"Número Final", numero}};
    for (const auto& [pergunta, valor] : perguntas) {
        Espera(pdv, "Label Label1: " + Re(pergunta) + "\\n", std::string("the box asking ") + pergunta);
        Digita(pdv, "Edit1", valor);
        pdv.Click("BtnOk");
    }
    Espera(pdv, "Venda para inutilização criada, deseja selecionar os dados \\?", "the placeholder sale announced");
    pdv.Click("Sim");
    // Its row in the day's list: status, date, sale, series, number.
    const std::string linha = "DBGrid1 \\[\\d+\\*?\\]: ([^|\\n]*\\|){3}\\s*0*" + serie + "\\s*\\|\\s*0*" + numero + "\\s*\\|";
    Espera(pdv, linha, "the placeholder's row listed");
    const std::regex escolhida("DBGrid1 \\[\\d+\\*\\]: ([^|\\n]*\\|){3}\\s*0*" + serie + "\\s*\\|\\s*0*" + numero + "\\s*\\|");
    pdv.Click("DBGrid1");
    pdv.Keys("{Home}");
    // Walks down from the first row, reading the screen before each key, for at most 20 rows. The
    // check after the loop catches a row further down.
    for (int i = 0; i < 20 && !std::regex_search(pdv.Text(), escolhida); ++i) pdv.Keys("{Down}");
    Expect(std::regex_search(pdv.Text(), escolhida), "the placeholder's row chosen");
}

// Expects the register to be closed: the question to open it must come after the sign-in, or the
// wait fails. Returns the messages answered while opening it, for the caller to check.
std::vector<std::string> AbreOCaixa(Program& pdv) {
    EntraComoADM(pdv);
    Espera(pdv, "Caixa ainda não foi aberto, deseja abrir o caixa\\?", "the question to open the register");
    pdv.Click("Sim");
    Espera(pdv, R"(\| TFrmAberturaCaixa[^\n]*\[active\])", "the cash opening");
    pdv.Click("BtnOk");
    std::vector<std::string> vistas = MensagensAteSumir(pdv, R"(\| TFrmAberturaCaixa)", "the cash opening");
    ATelaDeVendas(pdv);
    return vistas;
}

void PeloMenuMovimentos(Program& pdv, const std::string& item, const std::string& janela, const std::string& what) {
    pdv.Click("Movimentos");
    pdv.Click(item);
    Espera(pdv, janela, what);
}

std::vector<std::string> AbreOCaixa(Station& st, std::unique_ptr<Program>& pdv) {
    pdv = std::make_unique<Program>(st, "MVNFCe");
    return AbreOCaixa(*pdv);
}

void ATelaDeVendas(Program& pdv, int ms) {
    Espera(pdv, std::string("(") + kVendas + ")|(" + kPrincipal + ")", "the sale screen or the main window");
    // The main window may be a passing stage before the sale screen opens by itself, so that gets
    // ms to happen before the menu is used.
    if (!pdv.Wait(kVendas, ms)) {
        PeloMenuMovimentos(pdv, "Vendas ECF", kVendas, "the sale screen");
    }
}

void AbrePreVenda(Program& pdv) {
    PeloMenuMovimentos(pdv, "Pré-Venda", R"(\| TFrmPreVenda[^\n]*\[active\])", "the pre-sale window");
    // Customer, seller and sale type: the third field's exit saves the header.
    Digita(pdv, "EdtCodcli", "1{Tab}");
    Digita(pdv, "EdtCodVend", "1{Tab}");
    Digita(pdv, "EdtCodTPV", "1{Tab}");
    Espera(pdv, "EdtSequencia: \\S+", "the pre-sale's number");
}

// Returns the folder whose path sorts last among those holding the 4.00 schema. The roots are
// tried in order and the first with a package wins, even if the second has a later one. When none
// has any, the result is empty and `looked` receives the places searched.
std::string SchemaPackage(const Paths& paths, std::string* looked) {
    std::vector<std::string> roots;
    if (!Env("MV_SHARED_DATA").empty()) roots.push_back(WithSlash(Env("MV_SHARED_DATA")));
    roots.push_back(paths.source + "dados/");
    std::string where;
    for (const std::string& root : roots) {
        std::string found;
        std::error_code ec;
        // With ec given, a root without this folder yields an empty loop instead of an exception.
        for (const auto& e : fs::directory_iterator(root + "schemas/nfe", ec))
            if (fs::is_regular_file(e.path() / "nfe_v4.00.xsd", ec) && e.path().string() > found) found = e.path().string();
        if (!found.empty()) return found;
        where += (where.empty() ? "" : ", ") + root + "schemas/nfe/*/";
    }
    if (looked) *looked = where;
    return {};
}

void ShopDay::SetUp() {
    paths_ = Paths::FromEnvironment();
    if (paths_.build.empty() || paths_.source.empty()) GTEST_SKIP() << "MV_SCENARIO_BUILD / MV_SOURCE_DIR not set (run through CTest)";
    // Without it no document is authorised and every sale waits for screens that never come.
    std::string looked;
    if (SchemaPackage(paths_, &looked).empty())
        GTEST_SKIP() << "no NF-e schema package (nfe_v4.00.xsd) in " << looked << ": run scripts/setup";
    // A folder for each test, emptied before use, so that files and pictures found there come from
    // this run.
    paths_.output += ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string("/");
    fs::remove_all(paths_.output);
    fs::create_directories(paths_.output);
    for (int vez = 1;; ++vez) {
        try {
            station_ = std::make_unique<Station>(paths_, true);
            break;
        } catch (const StepFailure& e) {
            // A free port chosen for a simulator or the database server that another test bound first.
            const std::string m = e.what();
            // The station's failure text includes its log, where these two messages stand when a
            // port was taken. The third such failure and those of another kind are passed on, as
            // trying again would only hide them.
            if (vez < 3 && (m.find("já está em uso") != std::string::npos ||
                            m.find("is in use by another program") != std::string::npos))
                continue;
            throw;
        }
    }
}

// Reads a number as the screen shows it, dropping the thousands points: "1.234,56" gives 1234.56.
// An empty text gives 0.
double NumeroDaTela(std::string s) {
    std::string t;
    for (char c : s)
        if (c == ',') t += '.';
        else if (c != '.') t += c;
    return std::atof(t.c_str());
}

// Reads a control's value from a screen line such as "  Edit EdtTotalVenda: 12,50 [focus]", giving
// "12,50". The focus mark is matched apart so that it does not end up in the value. A control that
// is not shown gives "", the same as an empty one.
std::string CampoDaTela(const std::string& text, const std::string& name) {
    std::smatch m;
    return std::regex_search(text, m, std::regex("\\n  [^\\n:]* " + Re(name) + ": ([^\\n]*?)( \\[focus\\])?\\n"))
               ? m[1].str()
               : std::string();
}

double VendeEmDinheiro(Program& pdv, const std::string& barras) {
    const double antes = NumeroDaTela(CampoDaTela(pdv.Text(), "EdtTotalVenda"));
    pdv.Keys(barras + "{Enter}");
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela);
    double total = antes;
    // The item is on the coupon once the total has grown, so it must have a price above zero.
    // Returns the total before payment.
    while (total <= antes) {
        if (std::chrono::steady_clock::now() > fim) throw StepFailure("the item " + barras + " not on the coupon");
        std::string t;
        // Serves as the pause between looks at the total: up to 300 ms while it is below 1,00. Its
        // result is not used, since the total is read from the screen anyway.
        pdv.Wait("EdtTotalVenda: [1-9]", 300, &t);
        total = NumeroDaTela(CampoDaTela(pdv.Text(), "EdtTotalVenda"));
    }
    FechaEmDinheiro(pdv);
    return total;
}

// Must run before ConfiguradorCaixa, which uses the company panel that appears once the page is
// connected.
void ConfiguradorConectado(Program& p) {
    Digita(p, "edtSenha", "1234");
    p.Click("sSpeedButton1");
    Espera(p, "Configurando PC :  ", "the server page");
    Digita(p, "edtNomeServidor", ".");
    p.Click("btnConectar");
    // Connected: the company panel and "Limpar a Base de Dados" are shown.
    Espera(p, R"(Button btnLimpa: Limpar a Base de Dados)", "the page connected to the station's database");
}

void ConfiguradorCaixa(Program& p, const std::string& caixa) {
    p.Click("edtEmpresa");
    p.Keys("{Down}{Enter}");
    Digita(p, "edtNumCaixa", caixa);
    p.Click("btnGravaCaixa");
}

// Goes to the top first, as the current row is not known: twelve {Up} reach it from as far down as
// the thirteenth row. Then it steps down until the starred row begins with `forma`, a regular
// expression.
void LinhaDoCheckout(Program& pdv, const std::string& forma) {
    const std::regex atual("DBGridFormas \\[\\d+\\*\\]: " + forma);
    for (int i = 0; i < 12; ++i) pdv.Keys("{Up}");
    for (int i = 0; i < 20; ++i) {
        if (std::regex_search(pdv.Text(), atual)) return;
        pdv.Keys("{Down}");
    }
    throw StepFailure("no payment row " + forma);
}

// Answers messages until the sale screen is back, confirming the change window if it comes, all
// within one limit of 180 s. Messages can follow the change window, hence the loop. `troco` names
// a picture of that window; empty takes none.
std::vector<std::string> FechaCheckout(Program& pdv, const std::string& troco) {
    std::vector<std::string> textos;
    const std::string janelaTroco = R"(\| TfrmTroco[^\n]*\[active\])";
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(180000);
    std::string t;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        for (const auto& m : Mensagens(pdv, std::string("(") + kVendas + ")|(" + janelaTroco + ")",
                                       "the sale screen after the checkout", static_cast<int>(std::max<long long>(left, 1))))
            textos.push_back(m);
        if (pdv.Wait(kVendas, 0, &t)) return textos;
        if (!troco.empty()) pdv.Shot(troco);
        pdv.Keys("{Enter}");
        // The window must be gone before the next look. Seen a second time, it would get another
        // {Enter}, which could land in the sale screen behind it.
        EsperaSumir(pdv, janelaTroco, "the change window");
    }
}

void FechaEmDinheiro(Program& pdv) {
    const char* vendas = R"(\| TFrmVendasCaixa[^\n]*\[active\])";
    const char* troco = R"(\| TfrmTroco[^\n]*\[active\])";
    pdv.Keys("{F5}");
    Espera(pdv, R"(\| TFrmFechaVenda[^\n]*\[active\])", "the checkout");
    pdv.Keys("{Enter}");
    // The default row has taken the whole amount; {F5} would not finish a sale with something left
    // to pay.
    Espera(pdv, "edtTotVenda: 0,00", "nothing left to pay");
    pdv.Keys("{F5}");
    // The sale's messages and the change window answered until the sale screen is back, empty.
    const std::string fechada = std::string("(") + vendas + "[\\s\\S]*EdtTotalVenda: 0,00)|(" + troco + ")";
    const auto fimVenda = std::chrono::steady_clock::now() + std::chrono::milliseconds(180000);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(fimVenda - std::chrono::steady_clock::now()).count();
        Mensagens(pdv, fechada, "the sale closed", static_cast<int>(std::max<long long>(left, 1)));
        if (!pdv.Wait(troco, 0)) return;
        pdv.Keys("{Enter}");
        EsperaSumir(pdv, troco, "the change window");
    }
}

namespace {
const char* const kDocumentoLeitura = R"(\| TFrmDocumentoLeitura[^\n]*\[active\])";
}

void RegistrosPafDoDiaAssinados(Station& st, Program& pdv, const std::string& janela, const std::string& what) {
    const std::string m =
        Junta(Mensagens(pdv, R"(\| )" + janela + R"([^\n]*\[active\])", what, kJanela, "gerado com sucesso"));
    Expect(m.find("gerado com sucesso") != std::string::npos, "the file announced:\n" + m);
    const std::time_t agora = std::time(nullptr);
    char dia[16];
    std::strftime(dia, sizeof dia, "%d%m%Y", std::localtime(&agora));
    // The name carries the first and the last day of the period, here the same one: for 5 March
    // 2030 it is RegistrosPAF0503203005032030.TXT.
    const std::string arquivo = st.Data() + "c/PAF_ECF/RegistrosPAF" + dia + dia + ".TXT";
    std::string ultima;
    std::ifstream in(arquivo, std::ios::binary);
    // Keeps the last line that has content. The file is read in binary, so a blank line may still
    // hold a carriage return and is passed over too.
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l != "\r") ultima = l;
    Expect(ultima.starts_with("EAD"), "the file " + arquivo + " ends with its EAD line (last line: " + ultima + ")");
    // The two windows are closed one at a time, waiting in between, so that the second {Esc}
    // reaches the fiscal menu and not the window still closing above it.
    pdv.Keys("{Esc}");
    EsperaSumir(pdv, R"(\| )" + janela, what);
    pdv.Keys("{Esc}");
    EsperaSumir(pdv, R"(\| TFrmMenuFiscal)", "the fiscal menu");
}

std::string LeituraX(Program& pdv, const std::string& foto) {
    pdv.Click("Leituras ECF");
    pdv.Click("Leitura X");
    Mensagens(pdv, kDocumentoLeitura, "the X reading's window");
    Espera(pdv, "LEITURA X", "the X reading's document");
    // Text and picture are taken while the document is open, as nothing of it is on the screen
    // after "Fechar".
    const std::string t = pdv.Text();
    pdv.Shot(foto);
    pdv.Click("Fechar");
    EsperaSumir(pdv, kDocumentoLeitura, "the X reading's window");
    return t;
}

std::string ReducaoZ(Program& pdv, const std::string& foto, std::string* mensagens) {
    pdv.Click("Leituras ECF");
    pdv.Click("Fechamento do Caixa (Redução Z)");
    Espera(pdv, R"(\| TFrmFechamento[^\n]*\[active\])", "the cash closing");
    // The date is filled in after the window opens, and the closing is confirmed only once it is
    // there.
    Espera(pdv, R"(EdtData: \d\d/\d\d/\d\d)", "the day's date in the cash closing");
    pdv.Click("BtnOk");
    Mensagens(pdv, kDocumentoLeitura, "the Z reading's window");
    Espera(pdv, "REDUÇÃO Z", "the Z reading's document");
    const std::string t = pdv.Text();
    pdv.Shot(foto);
    pdv.Click("Fechar");
    // The closing is announced after the document's window is shut, so this message is awaited by
    // its text and not taken for granted. `mensagens` may be null when the caller does not need
    // the texts.
    const std::string m = Junta(MensagensCom(pdv, "Fechamento Concluído!"));
    if (mensagens) *mensagens = m;
    return t;
}

}  // namespace scenario
