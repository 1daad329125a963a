#pragma once
// One statement run beside a connection's owner, from a thread of its own.
#include <string>

namespace platform::db {

class Database;

// Runs `sql` (no parameters, no result) in a read-only transaction of its own,
// straight on the connection's attachment: the client serialises the calls of
// one attachment, so another thread may call this while the connection's owner
// works on. No Transaction object is made, so neither the connection's list of
// transactions nor the commit observer hears of it. The connection must stay
// open while it runs; a failure raises DbError.
void ExecuteBeside(Database& db, const std::string& sql);

}  // namespace platform::db
