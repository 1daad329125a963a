#pragma once
// The end of the Firebird client and embedded engine in this process.
//
// A process that leaves the engine to the library's exit handlers can hang in
// them (joining an engine thread from inside exit), still holding the
// engine's shared memory in its lock folder: every later embedded attach on
// the machine then waits on it. So every program and test program ends the
// engine itself, last, in order: its connections detached, then the engine
// and its threads shut down, within a bound.

#include <chrono>

namespace platform::db {

// Closes every connection of this process still open (rolling back what is
// open in it), then shuts the client and the engine down, waiting at most
// `bound`. True when the engine ended in time, or was never used. No attach
// works after it; a second call gives the first one's answer at once.
bool EndEngine(std::chrono::milliseconds bound = std::chrono::seconds(20));

// The end of a main(): EndEngine, then the process ends with rc. When the
// engine did not end within the bound, says so on stderr and ends at once,
// without exit handlers (they would wait on the same engine), with rc, or 1
// when rc was 0.
[[noreturn]] void ExitAfterEngine(int rc, std::chrono::milliseconds bound = std::chrono::seconds(20));

}  // namespace platform::db
