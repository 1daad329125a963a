// A stand-in for the outside monitor program: notes that it started in its
// own folder and runs until it is asked to end.
#include <csignal>
#include <fstream>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t fim = 0;
void Fim(int) { fim = 1; }
}  // namespace

int main() {
    std::signal(SIGTERM, Fim);
    std::signal(SIGINT, Fim);
    std::ofstream("monitor_iniciado.txt", std::ios::app) << ::getpid() << "\n";
    while (!fim) ::usleep(20000);
    return 0;
}
