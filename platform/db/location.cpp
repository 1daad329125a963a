/*
 * Reads and writes connection names, combining a server setting and a path into one location and
 * telling whether its host is this machine.
 */
#include <platform/db/location.h>

#include <platform/util/text.h>

#include <unistd.h>

namespace platform::db {

std::string DatabaseName(const DatabaseLocation& loc, int defaultPort) {
    if (loc.Embedded()) return loc.path;
    // Port 0 means none was named. Host srv, port 3051 and path /d/x.fdb give srv/3051:/d/x.fdb;
    // with both ports 0 the slash part is left out.
    const int p = loc.port ? loc.port : defaultPort;
    return loc.host + (p ? "/" + std::to_string(p) : std::string()) + ":" + loc.path;
}

bool OnThisMachine(const DatabaseLocation& loc) {
    if (loc.Embedded()) return false;
    const std::string h = platform::util::LowerCase(loc.host);
    if (h == "localhost" || h == "::1" || h.rfind("127.", 0) == 0) return true;
    // Zero-filled and passed one byte short, so the name stays terminated even if it is cut.
    char nome[256] = {};
    return ::gethostname(nome, sizeof nome - 1) == 0 && h == platform::util::LowerCase(nome);
}

DatabaseLocation LocateDatabase(std::string_view server, std::string_view path, bool serverWins) {
    const std::string servidor = platform::util::Trim(server);
    const std::string caminho = platform::util::Trim(path);
    DatabaseLocation loc;
    if (caminho.empty()) return loc;
    loc = ParseDatabaseName(caminho);
    if (servidor.empty() || servidor == "." || (!loc.Embedded() && !serverWins)) return loc;
    // The server setting read as a name's host part: "host" or "host/port".
    const DatabaseLocation host = ParseDatabaseName(servidor + ":x");
    // Host and port are replaced together, so a port from the path is not kept with another host;
    // the path stays.
    loc.host = host.host;
    loc.port = host.port;
    return loc;
}

}  // namespace platform::db
