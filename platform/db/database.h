#pragma once
// A connection to one Firebird database.
//
// The database name is "host:path", "host/port:path" or a plain path. A plain
// path is opened with the embedded engine in this process (no server); a
// host name goes through the network. A Windows drive or UNC path given to
// the embedded engine is mapped below the data root (MV_DATA), as every
// Windows path setting is. Connections always use UTF8 text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

class Transaction;

namespace detail { struct Client; struct Attachment; }

// Filled by the programs from their INI files.
struct ConnectionSettings {
    std::string database;            // "host:path", "host/port:path" or path
    std::string user = "SYSDBA";
    std::string password;            // ignored by the embedded engine
    std::string role;
    std::string charset = "UTF8";    // the layer reads and writes UTF-8 text
    // At creation: the engine writes pages without waiting for the disk (a
    // database made again rather than recovered, as a test's or a demo's).
    bool asyncWrites = false;
};

// How a database name was understood.
struct DatabaseLocation {
    std::string host;  // empty for the embedded engine
    int port = 0;      // 0 = the default port
    std::string path;
    bool Embedded() const { return host.empty(); }
};
// "C:\..." and "C:/..." are drive paths, not a host named "C"; ":path" (an
// empty server name) is a path on this machine.
DatabaseLocation ParseDatabaseName(std::string_view name);

class Database {
public:
    explicit Database(ConnectionSettings settings = {});
    ~Database();  // rolls back open transactions and disconnects
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    ConnectionSettings& Settings() { return settings_; }
    const ConnectionSettings& Settings() const { return settings_; }

    void Open();
    void Close();
    bool Connected() const;

    // Creates a new database file (UTF8 default character set, dialect 3)
    // and stays connected to it. Fails when the file exists.
    void Create(int pageSize = 8192);
    // Removes the database file; the connection must be open to it.
    void Drop();

    // The transaction queries use when given none.
    Transaction& DefaultTransaction();

    // GEN_ID(name, step) in the default transaction (started if needed).
    // The name must be a plain identifier; it cannot go in as a parameter.
    std::int64_t GenId(std::string_view generator, std::int64_t step = 1);
    // SET GENERATOR name TO value.
    void SetGenerator(std::string_view generator, std::int64_t value);

    // The engine's transaction counter of the database (its header's "next
    // transaction"), read without starting one: two readings count the
    // transactions any connection started between them (each start writes
    // the header page, a forced write when forced writes are on).
    std::int64_t NextTransaction() const;
    // The pages the engine wrote to the database's file since it opened it in
    // this process (every connection's): with forced writes on, each a write
    // the engine waited for.
    std::int64_t PageWrites() const;

    detail::Attachment& Handle() const;  // for the layer's own classes

private:
    friend class Transaction;
    void Attach(bool create, int pageSize);
    void RollbackAll();

    ConnectionSettings settings_;
    std::unique_ptr<detail::Attachment> attachment_;
    std::unique_ptr<Transaction> default_;
    std::vector<Transaction*> transactions_;  // every transaction on this connection
};

// Throws DbError unless s is a plain SQL identifier (letter, then letters,
// digits, '_' or '$', at most 63 characters).
void CheckIdentifier(std::string_view s);

}  // namespace platform::db
