#pragma once
// Where a station's database is, from the two settings its programs keep: a
// server ("host" or "host/port"; "" or "." for this machine's engine) and a
// path that may carry a host of its own ("srv:C:\...",
// "localhost/53050:/dados/x.fdb", as the configuration tool and the demo
// write it). Every program makes its connection name here, so none doubles
// or drops the host.

#include <platform/db/database.h>

#include <string>
#include <string_view>

namespace platform::db {

// Both settings trimmed. A host inside the path wins over the server, unless
// serverWins (a program whose own file keeps the server as the rule). An
// empty path gives an empty location (no database named); a bad port throws.
DatabaseLocation LocateDatabase(std::string_view server, std::string_view path, bool serverWins = false);

// "host[/port]:path" (defaultPort when the location names none and it is
// not 0), or the bare path for the embedded engine.
std::string DatabaseName(const DatabaseLocation& loc, int defaultPort = 0);

// A server on this machine: localhost, a loopback address or this host's name.
bool OnThisMachine(const DatabaseLocation& loc);

}  // namespace platform::db
