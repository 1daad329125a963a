#pragma once
// What the programs' start-up benchmarks share (header only, for one target
// made by mv_benchmark each): a program's start-up to its sign-in window,
// against a bare Qt window opened by the same build, both offscreen and both
// from the exec of a new process (the benchmark again) to its window on
// screen, and the database's first attach alone; the ratios are printed at
// the end. Each program's file gives what is its own (`Programa`) to `Main`.
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/form.h>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <typeinfo>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform::ui::testing::partida {

using Relogio = std::chrono::steady_clock;

struct Programa {
    const char* pastas;  // the demo station's temporary folders: "<pastas>" and "<pastas>-dados"
    // Makes the demo station in the two folders; false when it could not.
    std::function<bool(const std::string& home, const std::string& dados)> preparaEstacao;
    const char* nome;  // the program's argv[0] and the bare window's title
    std::function<void(int argc, char** argv)> roda;  // the program's start-up
    // In a child of its own: the first attach, ending through JanelaNaTela
    // with the time it measured; the exit code when it failed.
    std::function<int()> primeiraConexao;
    const char* partida;  // how the figure names the start-up: "start-up"
};

namespace detalhe {

inline const Programa*& Atual() {
    static const Programa* p = nullptr;
    return p;
}

inline std::map<std::string, double>& Medias() {
    static std::map<std::string, double> m;
    return m;
}

// The demo station's folders, made on first use and removed at exit.
struct EstacaoDemo {
    platform::sys::TempFolder home{Atual()->pastas}, dados{std::string(Atual()->pastas) + "-dados"};
    bool pronta = false;
    EstacaoDemo() { pronta = Atual()->preparaEstacao(home.Path(), dados.Path()); }
};

inline EstacaoDemo& Estacao() {
    static EstacaoDemo e;
    return e;
}

// The child writes the moment its window is up (steady clock, which is the
// same clock in every process) to this descriptor, then ends.
constexpr int kFdJanela = 3;

}  // namespace detalhe

// In the child: the window is up now (`aparte`: a time measured apart).
[[noreturn]] inline void JanelaNaTela(Relogio::duration aparte = {}) {
    const std::int64_t dados[2] = {Relogio::now().time_since_epoch().count(), aparte.count()};
    const bool ok = ::write(detalhe::kFdJanela, dados, sizeof dados) == static_cast<ssize_t>(sizeof dados);
    std::_Exit(ok ? 0 : 4);
}

namespace detalhe {

// Runs this program with `modo`: seconds from the spawn to the child's window
// on screen (its exit and teardown are not start-up), or a negative value on
// failure; `aparte` gets the seconds the child measured apart.
inline double Roda(const char* modo, double* aparte = nullptr) {
    const std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> ambiente{"QT_QPA_PLATFORM=offscreen", "MV_HOME=" + Estacao().home.Path(),
                                      "MV_DATA=" + Estacao().dados.Path()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "MV_HOME=", 8) != 0 && std::strncmp(*e, "MV_DATA=", 8) != 0 &&
            std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            ambiente.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : ambiente) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string m = modo;
    char* argv[] = {const_cast<char*>(programa.c_str()), m.data(), nullptr};
    int canal[2];
    if (::pipe(canal) != 0) return -1;
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, canal[1], kFdJanela);
    const auto t0 = Relogio::now();
    pid_t pid = 0;
    const int erro = ::posix_spawn(&pid, programa.c_str(), &acoes, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&acoes);
    ::close(canal[1]);
    std::int64_t lido[2] = {0, 0};  // the moment; a time measured apart by the child
    const bool leu = erro == 0 && ::read(canal[0], lido, sizeof lido) == static_cast<ssize_t>(sizeof lido);
    ::close(canal[0]);
    if (erro != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!leu || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    if (aparte) *aparte = std::chrono::duration<double>(Relogio::duration(lido[1])).count();
    return std::chrono::duration<double>(Relogio::time_point(Relogio::duration(lido[0])) - t0).count();
}

inline void Mede(benchmark::State& state, const char* modo, const char* nome) {
    if (!Estacao().pronta) {
        state.SkipWithError("the demo station could not be made");
        return;
    }
    double total = 0, totalAparte = 0;
    int n = 0;
    for (auto _ : state) {
        double aparte = 0;
        const double s = Roda(modo, &aparte);
        if (s < 0) {
            state.SkipWithError((std::string(modo) + " failed").c_str());
            return;
        }
        state.SetIterationTime(s);
        total += s;
        totalAparte += aparte;
        ++n;
    }
    if (n > 0) Medias()[nome] = total / n;
    if (n > 0 && totalAparte > 0) Medias()[std::string(nome) + ".aparte"] = totalAparte / n;
}

inline void Partida(benchmark::State& state) { Mede(state, "--filho-partida", "Partida"); }
inline void JanelaQt(benchmark::State& state) { Mede(state, "--filho-janela", "JanelaQt"); }
// The embedded engine's first attach of the station's database, alone in a new
// process (the same program): a cost the start-up cannot shed, as the version
// check needs the database before the sign-in shows. About half of it is the
// engine looking for its text library under some 80 fixed version names (over
// 500 failed library loads) before it finds the installed one; no setting of
// the engine changes that search.
inline void PrimeiraConexao(benchmark::State& state) { Mede(state, "--filho-banco", "PrimeiraConexao"); }

// The children: each reports and ends (exit 0) once its event loop shows the window.
inline int FilhoPartida() {
    // The start-up's first modal form is its sign-in window.
    platform::ui::Application::SetModalHook([](platform::ui::Form& f) {
        std::fprintf(stderr, "first window: %s (%s)\n", f.Caption().c_str(), typeid(f).name());
        std::fflush(stderr);
        JanelaNaTela();
    });
    std::string nome = Atual()->nome;
    char* argv[] = {nome.data(), nullptr};
    Atual()->roda(1, argv);
    return 3;  // ended without showing it
}

inline int FilhoJanela(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.setWindowTitle(Atual()->nome);
    janela.resize(400, 300);
    janela.show();
    QTimer::singleShot(0, [] { JanelaNaTela(); });
    app.exec();
    return 3;
}

}  // namespace detalhe

[[noreturn]] inline int Main(int argc, char** argv, const Programa& programa) {
    using namespace detalhe;
    Atual() = &programa;
    if (argc > 1 && std::string(argv[1]) == "--filho-partida") platform::db::ExitAfterEngine(FilhoPartida());
    if (argc > 1 && std::string(argv[1]) == "--filho-janela") platform::db::ExitAfterEngine(FilhoJanela(argc, argv));
    if (argc > 1 && std::string(argv[1]) == "--filho-banco") platform::db::ExitAfterEngine(programa.primeiraConexao());
    benchmark::RegisterBenchmark("Partida", Partida)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
    benchmark::RegisterBenchmark("JanelaQt", JanelaQt)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
    benchmark::RegisterBenchmark("PrimeiraConexao", PrimeiraConexao)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    const int rc = platform::db::testing::RunBenchmarks(argc, argv);
    const auto& m = Medias();
    if (m.count("Partida") && m.count("JanelaQt"))
        std::printf("%s to the sign-in window %.1f ms / bare Qt window %.1f ms = %.2fx\n", programa.partida,
                    m.at("Partida") * 1e3, m.at("JanelaQt") * 1e3, m.at("Partida") / m.at("JanelaQt"));
    if (m.count("Partida") && m.count("JanelaQt") && m.count("PrimeiraConexao.aparte"))
        std::printf("the engine's first attach alone %.1f ms; start-up less it %.1f ms = %.2fx the bare window\n",
                    m.at("PrimeiraConexao.aparte") * 1e3, (m.at("Partida") - m.at("PrimeiraConexao.aparte")) * 1e3,
                    (m.at("Partida") - m.at("PrimeiraConexao.aparte")) / m.at("JanelaQt"));
    platform::db::ExitAfterEngine(rc);
}

}  // namespace platform::ui::testing::partida
