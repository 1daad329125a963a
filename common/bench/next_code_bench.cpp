// Next codes under load: eight processes save new user groups back to back on
// one database of a loopback Firebird server, each through
// GravaComProximoCodigo; the run reports the saves and the saves that failed
// after every try. Once on a table without a generator (highest + 1 with a
// random pause between tries) and once with GEN_GRUPO_USUARIO_ID.
//
//   common_next_code_bench [--benchmark_filter=...]
//   (MV_BENCH_SAVES=<saves per process>, default 400)

#include <common/data_helpers.h>
#include <db/create_database.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/testing/firebird_server.h>
#include <platform/db/transaction.h>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::db::testing::FirebirdServer;

// Measures how many inserts with a freshly drawn code get through when several processes compete
// for the same table. RunStations sets up a temporary server and database, then starts this same
// program again once per station with "--worker", which main routes to Worker. Each worker sends
// its two counts back through a pipe on its standard output. The parent adds them up, counts the
// rows really in the table and hands the totals to Report, which turns them into benchmark
// counters.
constexpr int kProcesses = 8;

// Text that is not a number, zero or a negative value falls back to 400.
int SavesPerProcess() {
    const char* v = std::getenv("MV_BENCH_SAVES");
    return v && std::atoi(v) > 0 ? std::atoi(v) : 400;
}

platform::db::ConnectionSettings Settings(const std::string& name, const std::string& user, const std::string& pass) {
    platform::db::ConnectionSettings s;
    s.database = name;
    s.user = user;
    s.password = pass;
    return s;
}

// One station: saves back to back; prints "<saves> <failures>".
int Worker(const std::string& name, const std::string& user, const std::string& pass, int saves) {
    platform::db::Database base(Settings(name, user, pass));
    // Outside the try below: an exception here ends the worker before it prints its line, and
    // RunStations then counts all its saves as failed.
    base.Open();
    platform::db::Transaction trabalho(base);
    platform::db::Query codigo(base);
    int ok = 0, falhas = 0;
    for (int i = 0; i < saves; ++i) {
        try {
            // The insert runs in trabalho, the same transaction handed to GravaComProximoCodigo,
            // so code and row stand or fall together. The query is built inside the lambda, so
            // each call starts with a new one for the code it is given.
            common::GravaComProximoCodigo("GRUPO_USUARIO", "COD_GRUPO", codigo, trabalho, [&](int c) {
                platform::db::Query q(base, trabalho);
                q.SetSQL("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (:C, :N, 'N')");
                q.ParamByName("C").SetAsInteger(c);
                // Process id and loop index keep the names of different stations and saves apart.
                q.ParamByName("N").SetAsString("P" + std::to_string(::getpid()) + "-" + std::to_string(i));
                q.ExecSQL();
            });
            ++ok;
        } catch (const std::exception& e) {
            // A failed save is counted and the loop goes on; only the first three messages are
            // printed, so that a bad run does not flood the error output.
            ++falhas;
            if (falhas <= 3) std::fprintf(stderr, "save failed: %s\n", e.what());
        }
    }
    // Standard output is the pipe to the parent, which reads exactly these two numbers; anything
    // printed there earlier would break the count.
    std::printf("%d %d\n", ok, falhas);
    return 0;
}

// Totals over all stations. The rows come from the table itself and so check the saves the workers
// claim.
struct Outcome {
    long saves = 0, failures = 0, rows = 0;
};

Outcome RunStations(bool withGenerator) {
    std::string tmpl = (fs::temp_directory_path() / "mvnextcode-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    Outcome out;
    {
        // The server lives in this inner block so that it is gone before its directory is removed
        // below.
        FirebirdServer server(tmpl);
        const std::string name = server.DatabaseName("CODIGOS.FDB");
        db::CreateOptions options;
        options.adminPassword = "segredo";
        options.hashIterations = 1000;
        options.user = server.User();
        options.password = server.Password();
        db::CreateDatabase(name, options);
        if (withGenerator) {
            platform::db::Database base(Settings(name, server.User(), server.Password()));
            base.Open();
            platform::db::Query ddl(base);
            ddl.SetSQL("CREATE SEQUENCE GEN_GRUPO_USUARIO_ID");
            ddl.ExecSQL();
            // Committed so that the workers, each on a connection of its own, find the sequence.
            base.DefaultTransaction().Commit();
        }
        const int saves = SavesPerProcess();
        std::vector<std::pair<pid_t, FILE*>> stations;
        for (int p = 0; p < kProcesses; ++p) {
            int fds[2];
            if (::pipe(fds) != 0) std::abort();
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::dup2(fds[1], STDOUT_FILENO);
                ::close(fds[0]);
                ::close(fds[1]);
                // A fresh program: the client library is never used across a fork.
                const std::string n = std::to_string(saves);
                ::setenv("MV_BENCH_DB_PASSWORD", server.Password().c_str(), 1);  // not on the command line
                ::execl("/proc/self/exe", "next_code_bench", "--worker", name.c_str(), server.User().c_str(),
                        n.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            ::close(fds[1]);
            // The parent's write end is closed before the next fork, so no later station inherits
            // it and a worker that dies shows up as end of file instead of a read that hangs.
            stations.emplace_back(pid, ::fdopen(fds[0], "r"));
        }
        // Reading in starting order loses nothing: a worker that ends early leaves its short line
        // waiting in the pipe.
        for (auto& [pid, f] : stations) {
            long ok = 0, bad = 0;
            // No readable line means the worker broke down, so its whole share counts as failed.
            if (std::fscanf(f, "%ld %ld", &ok, &bad) != 2) bad = saves;
            std::fclose(f);
            ::waitpid(pid, nullptr, 0);
            out.saves += ok;
            out.failures += bad;
        }
        // Opened after every worker has ended, so the count sees all they committed.
        platform::db::Database base(Settings(name, server.User(), server.Password()));
        base.Open();
        platform::db::Query q(base);
        q.SetSQL("SELECT COUNT(*) FROM GRUPO_USUARIO");
        q.Open();
        out.rows = q.Fields(0).AsInteger();
    }
    fs::remove_all(tmpl);
    return out;
}

void Report(benchmark::State& state, const Outcome& o) {
    state.counters["saves"] = static_cast<double>(o.saves);
    state.counters["failures"] = static_cast<double>(o.failures);
    // 3168 saves and 32 failures give 1.0; the floor of 1 avoids a division by zero when there are
    // neither.
    state.counters["failed_pct"] = 100.0 * o.failures / std::max<long>(1, o.saves + o.failures);
    state.counters["rows_ok"] = o.rows == o.saves + 1 ? 1 : 0;  // every save is one row, plus ADMINISTRADORES
    state.counters["saves_per_s"] = benchmark::Counter(static_cast<double>(o.saves), benchmark::Counter::kIsRate);
}

void BM_NextCode8Stations_HighestPlusOne(benchmark::State& state) {
    if (!FirebirdServer::Available()) {
        platform::db::testing::Skip(state, "Firebird server not installed");
        return;
    }
    for (auto _ : state) Report(state, RunStations(false));
}
// Report assigns the counters and does not add to them, so with more than one iteration only the
// last would show.
BENCHMARK(BM_NextCode8Stations_HighestPlusOne)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_NextCode8Stations_Generator(benchmark::State& state) {
    if (!FirebirdServer::Available()) {
        platform::db::testing::Skip(state, "Firebird server not installed");
        return;
    }
    for (auto _ : state) Report(state, RunStations(true));
}
BENCHMARK(BM_NextCode8Stations_Generator)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // The five arguments match the execl call in RunStations: program, "--worker", database, user
    // and saves.
    if (argc == 5 && std::strcmp(argv[1], "--worker") == 0) {
        const char* pass = std::getenv("MV_BENCH_DB_PASSWORD");
        // Must not return: a worker that came back would go on to run the benchmarks itself.
        platform::db::ExitAfterEngine(Worker(argv[2], argv[3], pass ? pass : "", std::atoi(argv[4])));
    }
    platform::db::ExitAfterEngine(platform::db::testing::RunBenchmarks(argc, argv));
}
