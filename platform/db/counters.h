#pragma once
// Counts kept by the database layer for checks that must not depend on the
// machine's speed.
#include <cstdint>
#include <functional>
#include <string>

namespace platform::db {

// How many statements this process has prepared so far (queries and
// procedures, on every connection): a loop that should prepare once shows
// as no change between two readings around its later rounds.
std::uint64_t StatementsPrepared();

// While set, hears every statement this process prepares: its text as the
// engine got it ('?' for parameters) and the engine's plan of it (empty for
// a statement without one). Asking for the plan costs a round of its own, so
// only checks of what a path sends set it; one observer at a time, set and
// cleared while no other thread prepares.
using PrepareObserver = std::function<void(const std::string& sql, const std::string& plan)>;
void SetPrepareObserver(PrepareObserver observer);

}  // namespace platform::db
