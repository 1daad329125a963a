#pragma once
// The floor a CNAB benchmark is measured against in the same run: the time of
// a system tool (dd, wc) doing the plain byte work on a file of the same size.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "boleto/cedente.h"

extern char** environ;

namespace boleto_bench {

// The benchmarks' payee: a company on agency 1234-5, account 0012345-6,
// convênio 1234567, payee code 4567.
inline void Beneficiario(boleto::TOrviCedente& c) {
    c.Nome = "Padaria Estrela Ltda";
    c.TipoInscricao = boleto::pJuridica;
    c.SetCNPJCPF("11.222.333/0001-81");
    c.SetAgencia("1234");
    c.AgenciaDigito = "5";
    c.SetConta("0012345");
    c.ContaDigito = "6";
    c.Convenio = "1234567";
    c.CodigoCedente = "4567";
}

// Seconds the command took, run without a shell; a negative answer when it
// could not be run or failed.
inline double TempoDoComando(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
    const auto inicio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int erro = posix_spawnp(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// A kB figure of /proc/self/status ("VmRSS:", "VmHWM:"); -1 when absent.
inline long StatusKb(const std::string& nome) {
    std::ifstream f("/proc/self/status");
    std::string l;
    while (std::getline(f, l))
        if (l.rfind(nome, 0) == 0) return std::stol(l.substr(nome.size()));
    return -1;
}
// Starts the high-water mark of the resident set again from what is resident now.
inline void ReiniciarPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// One return read as the first of a process does (the previous titles freed and their memory
// given back): its seconds and the resident set it added; `erro` says why it failed.
struct Leitura {
    double segundos = 0;
    std::size_t pico = 0;  // bytes
    std::string erro;
};
template <class Boleto>
Leitura LeRetornoMedido(Boleto& b) {
    Leitura l;
    b.ListadeBoletos().Clear();
    malloc_trim(0);
    ReiniciarPico();
    const long base = StatusKb("VmRSS:");
    const auto inicio = std::chrono::steady_clock::now();
    try {
        b.LerRetorno();
    } catch (const std::exception& e) {
        l.erro = e.what();
        return l;
    }
    l.segundos = Segundos(inicio);
    l.pico = static_cast<std::size_t>(std::max(0L, StatusKb("VmHWM:") - base)) * 1024;
    return l;
}

}  // namespace boleto_bench
