#pragma once
// Failures reported by the Firebird client, as exceptions.

#include <platform/sys/error.h>

#include <cstdint>
#include <string>

namespace platform::db {

// what() is Firebird's own message text (all lines of the status vector,
// joined by "\n"); SqlCode is the SQLCODE (e.g. -803 for a duplicate key),
// GdsCode the first ISC error code (e.g. 335544665).
class DbError : public platform::sys::Exception {
public:
    DbError(const std::string& message, int sqlCode = 0, std::intptr_t gdsCode = 0, bool connectionLost = false)
        : platform::sys::Exception(message), sqlCode_(sqlCode), gdsCode_(gdsCode), connectionLost_(connectionLost) {}
    int SqlCode() const { return sqlCode_; }
    std::intptr_t GdsCode() const { return gdsCode_; }
    // The connection is gone (ended by the server or another attachment, or
    // the network lost): nothing more can be done on it.
    bool ConnectionLost() const { return connectionLost_; }

private:
    int sqlCode_;
    std::intptr_t gdsCode_;
    bool connectionLost_;
};

inline bool ConnectionLost(const DbError& e) { return e.ConnectionLost(); }

// A statement of a script failed; what() is "[<file>, ]line N: <Firebird message>".
class ScriptError : public DbError {
public:
    ScriptError(const std::string& message, int line, int sqlCode, std::intptr_t gdsCode)
        : DbError(message, sqlCode, gdsCode), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

}  // namespace platform::db
