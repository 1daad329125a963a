#pragma once
// The Firebird services manager: backup and restore of a database to a
// backup file. For a plain path it runs in the embedded engine; for
// "host:path" on that host's server.

#include <platform/db/database.h>

#include <functional>
#include <string>

namespace platform::db {

class Services {
public:
    // Told of each line of the service's verbose output as it comes.
    using OutputLine = std::function<void(const std::string& line)>;

    // settings.database names a database ("host[/port]:path", or a plain path
    // for the embedded engine) whose server's services manager is used; only
    // its host and port count. user/password authenticate on a server.
    explicit Services(ConnectionSettings settings) : settings_(std::move(settings)) {}

    // databasePath and backupFile are paths on the service's machine.
    // noGarbageCollect skips the collection of old record versions.
    void Backup(const std::string& databasePath, const std::string& backupFile,
                const OutputLine& onLine = {}, bool noGarbageCollect = false);
    // Creates databasePath from backupFile; replace = overwrite an existing file.
    void Restore(const std::string& backupFile, const std::string& databasePath,
                 bool replace = false, const OutputLine& onLine = {});

private:
    ConnectionSettings settings_;
};

}  // namespace platform::db
