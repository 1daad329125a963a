#pragma once
// Test support: a private Firebird server on 127.0.0.1 for one test.
//
// It gets its own root folder (a copy of the installed layout with its own
// firebird.conf: a free port, loopback only, and a security database made
// for it with a SYSDBA password set here), is started directly as a child
// process and stopped when the object goes away.

#include <filesystem>
#include <string>

namespace platform::db::testing {

class FirebirdServer {
public:
    // False when the server or isql binaries are not installed.
    static bool Available();

    // Starts the server under dir (created when missing); throws on failure.
    explicit FirebirdServer(const std::filesystem::path& dir);
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    int Port() const { return port_; }
    const std::string& User() const { return user_; }
    const std::string& Password() const { return password_; }
    // "localhost/<port>:<path>" for a database file under the server's folder.
    std::string DatabaseName(const std::string& fileName) const;
    std::filesystem::path DataDir() const { return dir_ / "data"; }

private:
    void WriteRoot();
    void CreateSecurityDatabase();
    void Start();
    void WaitUntilListening();

    std::filesystem::path dir_;
    std::filesystem::path root_;
    std::string user_ = "SYSDBA";
    std::string password_;
    int port_ = 0;
    int pid_ = 0;
};

}  // namespace platform::db::testing
