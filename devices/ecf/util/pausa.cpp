/*
 * Sleeps for the time asked multiplied by one atomic scale shared by the whole process.
 */
#include "devices/ecf/util/pausa.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace devices::ecf {

namespace {
std::atomic<double> escala{1.0};
}  // namespace

void Pausa(int ms) {
    const double e = escala.load(std::memory_order_relaxed);
    if (ms <= 0 || e <= 0) return;
    // Counting in microseconds keeps short scaled pauses: 1 ms at 0.25 sleeps 250.
    std::this_thread::sleep_for(std::chrono::microseconds(std::llround(ms * 1000.0 * e)));
}

double DefineEscalaDasPausas(double nova) { return escala.exchange(nova < 0 ? 0 : nova); }

}  // namespace devices::ecf
