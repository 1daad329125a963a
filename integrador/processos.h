#pragma once
// The processes and files the integrator watches: the monitor program by
// its exact executable path (a name alone would match strangers), and an
// exchange file that its writer still holds open.
#include <string>

namespace integrador {

// Running processes of this user whose executable is `caminho` (resolved);
// zombies do not count.
int ContaProcessos(const std::string& caminho);
// Asks the first n of them to end (SIGTERM) and waits at most `esperaMs`
// for them to go; true when none of those is left.
bool EncerraProcesso(const std::string& caminho, int n, int esperaMs = 5000);
// Waits, checking every `passoMs`, at most `limiteMs` until no process runs
// `caminho`; true when none is left.
bool AguardaSemProcessos(const std::string& caminho, int limiteMs, int passoMs = 500);
// Starts `caminho` without arguments in its own folder, not waited for (it
// is reaped when it ends). False when it cannot be started.
bool IniciaPrograma(const std::string& caminho);
// True when another process has the file open or holds a lock on it.
// Throws "O arquivo \"path\" não existe" when it is not there.
bool ArquivoEmUso(const std::string& caminho);

}  // namespace integrador
