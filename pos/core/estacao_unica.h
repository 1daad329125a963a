#pragma once
// One station per register and one register per NFC-e series: the start-up
// refuses a station whose register is in use at another station, or whose
// series another register of the company issues in (both would number the
// same documents).
#include <platform/db/transaction.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace pos {

class ContextoJanelas;

// Marks this connection as the station `estacao` of the session's register and
// checks the rules; "" when the start may go on, else the refusal naming the other
// station or register.
std::string VerificaEstacaoUnica(ContextoJanelas& dm, const std::string& estacao);
// The same in `t` (started when not active, left to the caller to end; it must
// not have read the monitoring tables before: see common::ClaimSeat).
std::string VerificaEstacaoUnica(ContextoJanelas& dm, platform::db::Transaction& t, const std::string& estacao);

// The seat's heartbeat: the holding station renews it every kPulsoIntervalo
// seconds on its seat's connection (RenovaPulsoDoAssento); a holder whose
// heartbeat is kPulsoParado seconds old, by the server's clock, has stopped.
inline constexpr int kPulsoIntervalo = 3, kPulsoParado = 15;
// Safe from any thread while the connection's owner works on it.
void RenovaPulsoDoAssento(platform::db::Database& db);

// Renews the heartbeat on a thread of its own while it lives, so a window
// thread held by a long wait (a card, a modal box) never lets the seat go.
// Ended (and joined) before the connection closes.
class PulsoDoAssento {
public:
    explicit PulsoDoAssento(platform::db::Database& db);
    ~PulsoDoAssento();
    PulsoDoAssento(const PulsoDoAssento&) = delete;
    PulsoDoAssento& operator=(const PulsoDoAssento&) = delete;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool fim_ = false;
    std::thread thread_;
};

// The machine's name, the station's name in the refusal.
std::string NomeDaEstacao();

}  // namespace pos
