/*
 * Holds the parts every Firebird call leans on: the client's master and utility interfaces,
 * fetched once per process, and one status object per thread. A failed status goes to Raise, which
 * turns it into a DbError carrying the text, the SQL code, the engine code and whether the
 * connection is lost. The handle destructors detach or roll back without throwing. The rest
 * converts between Delphi day numbers and Firebird's dates and times, builds parameter blocks, and
 * turns a database name into the form the client takes.
 */
#include "detail/fb.h"

#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/db/location.h>
#include <platform/sys/paths.h>

#include <ibase.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

namespace platform::db::detail {

using namespace Firebird;

namespace {
std::atomic<bool> clientUsed{false};
}  // namespace

IMaster* Master() {
    // The comma expression sets clientUsed before the first call into the library, so EndEngine
    // knows that there is a client to shut down. The static runs this once, even with several
    // threads.
    static IMaster* master = (clientUsed = true, fb_get_master_interface());
    return master;
}

bool ClientUsed() { return clientUsed; }

IUtil* Util() {
    static IUtil* util = Master()->getUtilInterface();
    return util;
}

namespace {
struct StatusHolder {
    IStatus* status = Master()->getStatus();
    ~StatusHolder() { status->dispose(); }
};
}  // namespace

IStatus* ThreadStatus() {
    // Made on the thread's first use and disposed when the thread ends. Callers on one thread
    // share it, so an error must be read before the next call that writes to it.
    thread_local StatusHolder holder;
    return holder.status;
}

namespace {

// Whether the status vector carries the code anywhere (the engine puts the
// cause after the operation that failed).
bool HasCode(const intptr_t* v, intptr_t code) {
    // Entries are a tag and a value, two slots, except isc_arg_cstring, which takes three: tag,
    // length and pointer. With gds, A, gds, B, end, a search for B looks at slots 0 and 2 and
    // matches at 2.
    for (int i = 0; v[i] != isc_arg_end && i < 64;) {
        if (v[i] == isc_arg_gds && v[i + 1] == code) return true;
        i += v[i] == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

}  // namespace

[[noreturn]] void Raise(const IStatus* status) {
    char text[2048];
    Util()->formatStatus(text, sizeof text, const_cast<IStatus*>(status));
    const intptr_t* errors = const_cast<IStatus*>(status)->getErrors();
    // The status vector is ISC_STATUS[]: isc_arg_gds, code, ...
    const ISC_LONG sqlCode = isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(errors));
    // This is the first code, the operation that failed, or 0 when the vector does not start with
    // one. The HasCode tests look further down for the cause.
    const intptr_t gds = errors[0] == isc_arg_gds ? errors[1] : 0;
    std::string message = text;
    // The engine's words name neither the cause nor the way out a shop needs.
    if (HasCode(errors, isc_already_opened))
        message = "O banco de dados já está aberto por outro programa com o motor embutido, que o abre para um "
                  "programa de cada vez: feche o outro programa ou ligue os programas da estação a um servidor "
                  "Firebird.\n" + message;
    // Any one of these codes marks the connection as lost; the flag also travels in the DbError,
    // so callers need not read the text.
    const bool perdida = HasCode(errors, isc_att_shutdown) || HasCode(errors, isc_network_error) ||
                         HasCode(errors, isc_net_read_err) || HasCode(errors, isc_net_write_err) ||
                         HasCode(errors, isc_lost_db_connection) || HasCode(errors, isc_shutdown);
    // Every later call on the connection fails alike: the operator must know it is gone.
    if (perdida)
        message = "A conexão com o banco de dados foi encerrada (pelo servidor, por outro programa ou pela rede): "
                  "feche o programa e abra-o novamente.\n" + message;
    throw DbError(message, static_cast<int>(sqlCode), gds, perdida);
}

[[noreturn]] void Raise(const FbException& e) {
    Raise(e.getStatus());
}

// Serials start at 1, so the 0 that a Statement starts with matches no connection.
std::uint64_t NextAttachmentSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

Attachment::~Attachment() {
    if (!att) return;
    CheckStatusWrapper st(ThreadStatus());
    att->detach(&st);
    // A successful detach gives up the reference itself, so it is released here just when detach
    // failed. CheckStatusWrapper records errors instead of throwing, which a destructor needs.
    if (st.getState() & IStatus::STATE_ERRORS) att->release();
}

TransactionHandle::~TransactionHandle() {
    if (!tra) return;
    CheckStatusWrapper st(ThreadStatus());
    tra->rollback(&st);
    // As with detach: a rollback that succeeds has already released the interface.
    if (st.getState() & IStatus::STATE_ERRORS) tra->release();
}

double FromFbDate(int days) {
    return static_cast<double>(days - kDelphiEpochInFirebirdDays);
}

// Counts ten-thousandths of a second since midnight: 06:00 is 216,000,000 of 864,000,000, which
// gives 0.25.
double FromFbTime(unsigned fraction) {
    return static_cast<double>(fraction) / (86400.0 * ISC_TIME_SECONDS_PRECISION);
}

// Delphi keeps the time of day in the fraction's magnitude, also before 1899.
int ToFbDate(double dateTime) {
    // trunc goes towards zero, so -1.25 is day -1 at 06:00. With 10.99999999999 the time rounds to
    // midnight and the day becomes 11; the test against 0.5 tells that from a true midnight, whose
    // time is 0 as well.
    double days = std::trunc(dateTime);
    // A fraction that rounds to the next midnight belongs to the next day.
    if (ToFbTime(dateTime) == 0 && std::fabs(dateTime - days) > 0.5)
        days += 1;
    return static_cast<int>(days) + kDelphiEpochInFirebirdDays;
}

unsigned ToFbTime(double dateTime) {
    const double frac = std::fabs(dateTime - std::trunc(dateTime));
    const double perDay = 86400.0 * ISC_TIME_SECONDS_PRECISION;
    auto t = static_cast<long long>(std::llround(frac * perDay));
    // A fraction that rounds up to a whole day wraps to 0, as a Firebird time must stay below 24
    // hours. ToFbDate relies on this 0 to move the date on.
    if (t >= static_cast<long long>(perDay)) t = 0;
    return static_cast<unsigned>(t);
}

Xpb::Xpb(unsigned kind) {
    b_ = Call([&](ThrowStatusWrapper* s) { return Util()->getXpbBuilder(s, kind, nullptr, 0); });
}

// The pointer from Buffer belongs to the builder, so it must not be used after the Xpb is gone.
Xpb::~Xpb() { b_->dispose(); }

Xpb& Xpb::Tag(unsigned char tag) {
    Call([&](ThrowStatusWrapper* s) { b_->insertTag(s, tag); });
    return *this;
}

Xpb& Xpb::Str(unsigned char tag, const std::string& v) {
    Call([&](ThrowStatusWrapper* s) { b_->insertString(s, tag, v.c_str()); });
    return *this;
}

Xpb& Xpb::Int(unsigned char tag, int v) {
    Call([&](ThrowStatusWrapper* s) { b_->insertInt(s, tag, v); });
    return *this;
}

unsigned Xpb::Length() const {
    return Call([&](ThrowStatusWrapper* s) { return b_->getBufferLength(s); });
}

const unsigned char* Xpb::Buffer() const {
    return Call([&](ThrowStatusWrapper* s) { return b_->getBuffer(s); });
}

std::string ClientName(const std::string& database, bool* embedded) {
    const DatabaseLocation loc = ParseDatabaseName(database);
    *embedded = loc.Embedded();
    // An embedded path with a drive letter (C:\dados\x.fdb) or a leading double backslash is
    // mapped to a local one; other paths pass unchanged. A server's path is left alone, since it
    // is the server that reads it.
    if (loc.Embedded()) {
        const std::string& p = loc.path;
        const bool drive = p.size() >= 2 && p[1] == ':';
        const bool unc = p.rfind("\\\\", 0) == 0;
        return drive || unc ? platform::sys::MapWindowsPath(p) : p;
    }
    return DatabaseName(loc);
}

}  // namespace platform::db::detail
