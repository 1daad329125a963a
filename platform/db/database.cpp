#include "detail/fb.h"
#include "detail/sqllex.h"

#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <ibase.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace platform::db {

using namespace Firebird;

namespace {
IProvider* Dispatcher() {
    static IProvider* provider = detail::Master()->getDispatcher();
    return provider;
}

// Every Database of this process while it is connected, for the engine's end.
struct Connections {
    std::mutex m;
    std::vector<Database*> open;
};
Connections& Registry() {
    static auto* c = new Connections;  // outlives every static Database
    return *c;
}
void Register(Database* db) {
    const std::lock_guard<std::mutex> g(Registry().m);
    Registry().open.push_back(db);
}
void Unregister(Database* db) {
    const std::lock_guard<std::mutex> g(Registry().m);
    std::erase(Registry().open, db);
}
}  // namespace

namespace detail {
std::size_t OpenConnectionCount() {
    const std::lock_guard<std::mutex> g(Registry().m);
    return Registry().open.size();
}

void CloseAllConnections() {
    std::vector<Database*> open;
    {
        const std::lock_guard<std::mutex> g(Registry().m);
        open = Registry().open;
    }
    // The latest first: a connection made for another's work goes before it.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        try {
            (*it)->Close();
        } catch (const DbError&) {
            // The engine ends next and takes what is left.
        }
    }
}
}  // namespace detail

DatabaseLocation ParseDatabaseName(std::string_view name) {
    DatabaseLocation loc;
    if (name.empty()) throw DbError("No database name given");
    const std::size_t colon = name.find(':');
    const bool drive = colon == 1 && std::isalpha(static_cast<unsigned char>(name[0])) &&
                       (name.size() == 2 || name[2] == '\\' || name[2] == '/');
    if (colon == std::string_view::npos || drive) {
        loc.path = std::string(name);
        return loc;
    }
    std::string_view host = name.substr(0, colon);
    loc.path = std::string(name.substr(colon + 1));
    // "SERVIDOR:CaminhoBanco" with no server: the file on this machine.
    if (host.empty()) {
        if (loc.path.empty()) throw DbError("Invalid database name '" + std::string(name) + "'");
        return loc;
    }
    if (const std::size_t slash = host.find('/'); slash != std::string_view::npos) {
        const std::string_view port = host.substr(slash + 1);
        host = host.substr(0, slash);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(std::string(port)) > 65535)
            throw DbError("Invalid port in database name '" + std::string(name) + "'");
        loc.port = std::stoi(std::string(port));
    }
    if (host.empty() || loc.path.empty())
        throw DbError("Invalid database name '" + std::string(name) + "'");
    loc.host = std::string(host);
    return loc;
}

void CheckIdentifier(std::string_view s) {
    const bool ok = !s.empty() && s.size() <= 63 && detail::IsIdentStartAscii(s[0]) &&
                    std::all_of(s.begin(), s.end(), detail::IsIdentCharAscii);
    if (!ok) throw DbError("Invalid identifier '" + std::string(s) + "'");
}

Database::Database(ConnectionSettings settings) : settings_(std::move(settings)) {}

Database::~Database() {
    try {
        Close();
    } catch (const DbError&) {
        // Nothing useful to do with a failed disconnect while destroying.
    }
    // A Close that failed (its connection cut) left this in the list: the
    // engine's end would close it after it is gone.
    Unregister(this);
    // The default transaction leaves the list of transactions while the list still exists.
    default_.reset();
}

void Database::Attach(bool create, int pageSize) {
    if (attachment_) throw DbError("Database is already connected");
    bool embedded = false;
    const std::string name = detail::ClientName(settings_.database, &embedded);
    detail::Xpb dpb(IXpbBuilder::DPB);
    if (!settings_.user.empty()) dpb.Str(isc_dpb_user_name, settings_.user);
    if (!settings_.password.empty()) dpb.Str(isc_dpb_password, settings_.password);
    if (!settings_.role.empty()) dpb.Str(isc_dpb_sql_role_name, settings_.role);
    dpb.Str(isc_dpb_lc_ctype, settings_.charset.empty() ? "UTF8" : settings_.charset);
    // A plain path must never reach a server: only the in-process engine.
    if (embedded) dpb.Str(isc_dpb_config, "Providers=Engine12");
    if (create) {
        dpb.Str(isc_dpb_set_db_charset, "UTF8");
        dpb.Int(isc_dpb_page_size, pageSize);
        dpb.Int(isc_dpb_sql_dialect, 3);
        if (settings_.asyncWrites) dpb.Int(isc_dpb_force_write, 0);
    }
    auto att = std::make_unique<detail::Attachment>();
    try {
        att->att = detail::Call([&](ThrowStatusWrapper* s) {
            return create ? Dispatcher()->createDatabase(s, name.c_str(), dpb.Length(), dpb.Buffer())
                          : Dispatcher()->attachDatabase(s, name.c_str(), dpb.Length(), dpb.Buffer());
        });
    } catch (const DbError& e) {
        if (!e.ConnectionLost()) throw;
        // No connection was ever made, so none was ended: say that it could not be made, and to what.
        std::string motor = e.what();
        if (const auto fim = motor.find('\n'); fim != std::string::npos) motor.erase(0, fim + 1);
        throw DbError("Não foi possível conectar ao banco de dados " + settings_.database +
                          ": o servidor não respondeu (fora do ar, nome ou porta errados, ou a rede não o alcança).\n" +
                          motor,
                      e.SqlCode(), e.GdsCode(), false);
    }
    attachment_ = std::move(att);
    Register(this);
}

void Database::Open() {
    if (!attachment_) Attach(false, 0);
}

void Database::Create(int pageSize) { Attach(true, pageSize); }

bool Database::Connected() const { return attachment_ != nullptr; }

void Database::RollbackAll() {
    for (Transaction* t : std::vector(transactions_))
        if (t->InTransaction()) t->Rollback();
}

void Database::Close() {
    if (!attachment_) return;
    RollbackAll();
    attachment_.reset();
    Unregister(this);
}

void Database::Drop() {
    detail::Attachment& a = Handle();
    RollbackAll();
    detail::Call([&](ThrowStatusWrapper* s) { a.att->dropDatabase(s); });
    a.att = nullptr;  // dropDatabase released it
    attachment_.reset();
    Unregister(this);
}

detail::Attachment& Database::Handle() const {
    if (!attachment_) throw DbError("Database not connected");
    return *attachment_;
}

Transaction& Database::DefaultTransaction() {
    if (!default_) default_ = std::make_unique<Transaction>(*this);
    return *default_;
}

std::int64_t Database::GenId(std::string_view generator, std::int64_t step) {
    CheckIdentifier(generator);
    // Generator names cannot be parameters; the name was checked above.
    Query q(*this);
    q.SetSQL("SELECT GEN_ID(" + std::string(generator) + ", " + std::to_string(step) +
             ") FROM RDB$DATABASE");
    q.Open();
    return q.Fields(0).AsInt64();
}

void Database::SetGenerator(std::string_view generator, std::int64_t value) {
    CheckIdentifier(generator);
    Transaction t(*this);
    t.StartTransaction();
    Query q(*this, t);
    // Both parts are safe: a checked identifier and a formatted integer.
    q.SetSQL("SET GENERATOR " + std::string(generator) + " TO " + std::to_string(value));
    q.ExecSQL();
    t.Commit();
}

namespace {

// One numeric item of the database's information, read without a transaction.
std::int64_t InfoNumber(const detail::Attachment& a, unsigned char item) {
    unsigned char buf[32] = {};
    detail::Call([&](ThrowStatusWrapper* s) { a.att->getInfo(s, 1, &item, sizeof buf, buf); });
    // item, 2-byte length, the value (little-endian, variable length)
    const int n = buf[0] == item ? static_cast<int>(isc_portable_integer(buf + 1, 2)) : 0;
    if (n <= 0 || n > 8) throw DbError("The engine gave no value for information item " + std::to_string(item));
    return isc_portable_integer(buf + 3, static_cast<short>(n));
}

}  // namespace

std::int64_t Database::NextTransaction() const { return InfoNumber(Handle(), isc_info_next_transaction); }

std::int64_t Database::PageWrites() const { return InfoNumber(Handle(), isc_info_writes); }

}  // namespace platform::db
