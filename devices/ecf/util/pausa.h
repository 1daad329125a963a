#pragma once
// The drivers' fixed pauses (between a command and its status, before a retry,
// while a printer feeds paper), in one place so that a replay against a
// simulated printer can shorten them: a pause is never a time-out, which is
// waited for on the port and stays as it is.
namespace devices::ecf {

// Sleeps `ms` milliseconds times the scale (1 unless a test set another).
void Pausa(int ms);

// The scale of every later Pausa (0: none), for replays; returns the former one.
double DefineEscalaDasPausas(double escala);

}  // namespace devices::ecf
