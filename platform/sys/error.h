#pragma once
// Base exception of the suite and a logging assert.
#include <stdexcept>
#include <string>

namespace platform::sys {

// Every failure the suite raises derives from Exception; Message() is the
// text a form shows in its message box.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

namespace detail {
// Writes "file:line: assertion failed: expr" to standard error.
void AssertFailed(const char* expr, const char* file, int line) noexcept;
}  // namespace detail

}  // namespace platform::sys

// MV_ASSERT(cond, action): when cond is false, logs file and line and runs
// action (return, continue, throw ...) instead of crashing.
#define MV_ASSERT(cond, action)                                              \
    do {                                                                     \
        if (!(cond)) {                                                       \
            ::platform::sys::detail::AssertFailed(#cond, __FILE__, __LINE__); \
            action;                                                          \
        }                                                                    \
    } while (false)
