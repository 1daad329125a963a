#pragma once
// Shared plumbing over the Firebird OO API. Internal to platform/db.

#include <firebird/Interface.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace platform::db::detail {

Firebird::IMaster* Master();
Firebird::IUtil* Util();
// Whether this process used the client library (and so may have an engine).
bool ClientUsed();
// Closes every Database of this process still connected (engine.cpp).
void CloseAllConnections();
// How many Databases of this process are listed as connected for that end.
std::size_t OpenConnectionCount();

// A status wrapper for one call; the status object is reused per thread.
Firebird::IStatus* ThreadStatus();

// Turns Firebird's error into DbError (message, SQLCODE, GDS code).
[[noreturn]] void Raise(const Firebird::FbException& e);
[[noreturn]] void Raise(const Firebird::IStatus* status);

// Runs f(&status) and converts a Firebird failure into DbError.
template <class F>
decltype(auto) Call(F&& f) {
    Firebird::ThrowStatusWrapper status(ThreadStatus());
    try {
        return std::forward<F>(f)(&status);
    } catch (const Firebird::FbException& e) {
        Raise(e);
    }
}

// A number no other connection of this process had: what was prepared on
// one connection is known as such after it closed and another opened.
std::uint64_t NextAttachmentSerial();

struct Attachment {
    Firebird::IAttachment* att = nullptr;
    std::uint64_t serial = NextAttachmentSerial();
    ~Attachment();
};

struct TransactionHandle {
    Firebird::ITransaction* tra = nullptr;
    ~TransactionHandle();
};

// Delphi day numbers <-> Firebird dates (days since 1858-11-17) and times
// (ten-thousandths of a second since midnight).
constexpr int kDelphiEpochInFirebirdDays = 15018;
double FromFbDate(int days);
double FromFbTime(unsigned fraction);
int ToFbDate(double dateTime);
unsigned ToFbTime(double dateTime);

// Builds a DPB/SPB with the client's XPB builder, disposed with the holder.
class Xpb {
public:
    explicit Xpb(unsigned kind);
    ~Xpb();
    Xpb(const Xpb&) = delete;
    Xpb& operator=(const Xpb&) = delete;
    Xpb& Tag(unsigned char tag);
    Xpb& Str(unsigned char tag, const std::string& s);
    Xpb& Int(unsigned char tag, int v);
    unsigned Length() const;
    const unsigned char* Buffer() const;

private:
    Firebird::IXpbBuilder* b_;
};

// Parsed database name in the form the client library expects, plus the
// DPB item that keeps plain paths in the embedded engine.
std::string ClientName(const std::string& database, bool* embedded);

}  // namespace platform::db::detail
