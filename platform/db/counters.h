#pragma once
// Counts kept by the database layer for checks that must not depend on the
// machine's speed.
#include <cstdint>

namespace platform::db {

// How many statements this process has prepared so far (queries and
// procedures, on every connection): a loop that should prepare once shows
// as no change between two readings around its later rounds.
std::uint64_t StatementsPrepared();

}  // namespace platform::db
