/*
 * Runs a private Firebird server as a child process, from a root folder built under the given
 * directory. The constructor picks a password and port, writes the root, has isql create the
 * security database, then starts the server and polls until it accepts connections. Both programs
 * go through Spawn, which points them at the private root by environment variables. The destructor
 * stops the child and reaps it.
 */
#include <platform/db/testing/firebird_server.h>
#include <platform/net/tests/free_port.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform::db::testing {

namespace fs = std::filesystem;

namespace {

const fs::path kServerBinary = "/usr/sbin/firebird";
const fs::path kIsqlBinary = "/usr/bin/isql-fb";
const fs::path kInstalledRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const fs::path kInstalledConf = "/etc/firebird/3.0/firebird.conf";

bool Listening(int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A completed TCP connect to the loopback address is the sign of readiness; nothing is sent.
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    return ok;
}

std::string RandomPassword() {
    std::random_device rd;
    std::string p = "T";
    // Letters only, so the password can stand between quotes in the SQL script without escaping.
    for (int i = 0; i < 11; ++i) p += static_cast<char>('a' + rd() % 26);
    return p;
}

// Runs exe with args and the server's private environment; stdin from a file.
int Spawn(const fs::path& exe, const std::vector<std::string>& args, const fs::path& root,
          const fs::path& input, const fs::path& log, bool wait) {
    // The result has two meanings: the child's pid when wait is false, its exit code when true. A
    // child ended by a signal counts as 128, so it is never mistaken for success.
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        setenv("FIREBIRD", root.c_str(), 1);
        setenv("FIREBIRD_LOCK", (root / "lock").c_str(), 1);
        setenv("FIREBIRD_TMP", (root / "tmp").c_str(), 1);
        // After fork the child leaves with _exit, so the parent's exit handlers and unflushed
        // stdio buffers are not run a second time. 126 marks a failed redirection, 127 a failed
        // execv.
        if (!input.empty() && !freopen(input.c_str(), "r", stdin)) _exit(126);
        if (!freopen(log.c_str(), "a", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    if (!wait) return pid;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace

bool FirebirdServer::Available() {
    // The configuration file counts as well, because WriteRoot copies it and would throw without
    // it.
    return fs::exists(kServerBinary) && fs::exists(kIsqlBinary) && fs::exists(kInstalledConf);
}

// The order is fixed: the port goes into the configuration, the password into the security
// database, and both must exist before the server starts.
FirebirdServer::FirebirdServer(const fs::path& dir) : dir_(dir), root_(dir / "root") {
    password_ = RandomPassword();
    port_ = platform::net::testing::FreeLoopbackPort();
    WriteRoot();
    CreateSecurityDatabase();
    Start();
    WaitUntilListening();
}

FirebirdServer::~FirebirdServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Allows about 5 seconds (100 waits of 50 ms) for an orderly stop before SIGKILL; the waitpid
    // calls also keep a zombie from being left behind.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

std::string FirebirdServer::DatabaseName(const std::string& fileName) const {
    return "localhost/" + std::to_string(port_) + ":" + (DataDir() / fileName).string();
}

void FirebirdServer::WriteRoot() {
    fs::create_directories(root_ / "lock");
    fs::create_directories(root_ / "tmp");
    fs::create_directories(DataDir());
    // Links rather than copies, skipping entries the installation lacks. The root must be new:
    // create_symlink and copy_file both throw when their target already exists.
    for (const char* entry : {"intl", "lib", "plugins", "UDF", "firebird.msg", "plugins.conf", "fbtrace.conf"})
        if (fs::exists(kInstalledRoot / entry)) fs::create_symlink(kInstalledRoot / entry, root_ / entry);
    fs::copy_file(kInstalledConf, root_ / "firebird.conf");
    std::ofstream conf(root_ / "firebird.conf", std::ios::app);
    // The leading newline keeps the first setting off the copied file's last line, should that
    // lack a line end.
    conf << "\nRemoteServicePort = " << port_ << "\n"
         << "RemoteBindAddress = 127.0.0.1\n"
         << "SecurityDatabase = " << (root_ / "security3.fdb").string() << "\n"
         << "ServerMode = Super\n";
    std::ofstream(root_ / "databases.conf") << "";
}

void FirebirdServer::CreateSecurityDatabase() {
    // isql in the private root: the new file becomes its own security
    // database, and the SRP user manager keeps SYSDBA there.
    const fs::path script = root_ / "security.sql";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before isql reads it.
    std::ofstream(script) << "CREATE DATABASE '" << (root_ / "security3.fdb").string() << "' USER 'SYSDBA';\n"
                          << "CREATE USER SYSDBA PASSWORD '" << password_ << "' USING PLUGIN Srp;\n"
                          << "COMMIT;\nEXIT;\n";
    const int rc = Spawn(kIsqlBinary, {"-q"}, root_, script, dir_ / "isql.log", true);
    // Removed before the result is checked, so the script with the password does not remain after
    // a failure either.
    fs::remove(script);
    if (rc != 0 || !fs::exists(root_ / "security3.fdb"))
        throw std::runtime_error("could not create the security database (see " + (dir_ / "isql.log").string() + ")");
}

void FirebirdServer::Start() {
    pid_ = Spawn(kServerBinary, {"-e", root_.string(), "-el", (root_ / "lock").string()}, root_, {},
                 dir_ / "server.log", false);
}

void FirebirdServer::WaitUntilListening() {
    // Polls for about 10 seconds, 200 rounds of 50 ms.
    for (int i = 0; i < 200; ++i) {
        if (Listening(port_)) return;
        // A server that died at once is noticed here without waiting out the loop. This waitpid
        // has reaped it, so pid_ is cleared: the number no longer names our child.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = 0;
            throw std::runtime_error("the Firebird server stopped at start (see " + (dir_ / "server.log").string() + ")");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("the Firebird server did not listen on port " + std::to_string(port_));
}

}  // namespace platform::db::testing
