#include "detail/fb.h"

#include <platform/db/engine.h>

#include <ibase.h>

#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform::db {

namespace {

struct Shutdown {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    int rc = 0;
};

}  // namespace

bool EndEngine(std::chrono::milliseconds bound) {
    static std::mutex once;
    static std::optional<bool> answer;
    const std::lock_guard<std::mutex> g(once);
    if (answer) return *answer;
    // Our own objects first, while the engine still answers: each connection
    // rolls back and detaches as its own Close does.
    detail::CloseAllConnections();
    if (!detail::ClientUsed()) return *(answer = true);
    // The shutdown on a thread of its own: one that never returns (an engine
    // thread that never ends) must not keep this process from ending.
    auto s = std::make_shared<Shutdown>();
    const auto ms = static_cast<unsigned>(bound.count());
    std::thread([s, ms] {
        const int rc = fb_shutdown(ms, fb_shutrsn_app_stopped);
        const std::lock_guard<std::mutex> l(s->m);
        s->done = true;
        s->rc = rc;
        s->cv.notify_all();
    }).detach();
    std::unique_lock<std::mutex> l(s->m);
    // The engine's own bound, and as much again for the threads it joins.
    const bool ended = s->cv.wait_for(l, 2 * bound, [&] { return s->done; }) && s->rc == 0;
    return *(answer = ended);
}

void ExitAfterEngine(int rc, std::chrono::milliseconds bound) {
    if (EndEngine(bound)) std::exit(rc);
    std::cout.flush();
    std::cerr << "O motor do banco de dados não terminou em " << 2 * bound.count() / 1000
              << " s: o programa termina sem esperá-lo." << std::endl;
    std::fflush(nullptr);
    ::_exit(rc != 0 ? rc : 1);
}

}  // namespace platform::db
