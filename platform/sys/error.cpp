/*
 * Prints a failed assertion to standard error and returns, so MV_ASSERT can run its action.
 */
#include "platform/sys/error.h"

#include <cstdio>

namespace platform::sys::detail {

void AssertFailed(const char* expr, const char* file, int line) noexcept {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expr);
}

}  // namespace platform::sys::detail
