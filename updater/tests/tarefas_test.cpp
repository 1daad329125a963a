// The task list with a window thread of the test's own (this thread), so it
// builds without the window library and runs under ThreadSanitizer too.
#include "updater/tarefas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <stdexcept>

namespace {

using updater::TBrenzoTSP;
using updater::TBrenzoTSPList;

// Queue of closures standing in for a window's message loop. Worker threads add to it through
// Posta or Sincroniza, and the thread that built the object drains it by calling Atende, so a
// posted notice waits until someone serves the queue.
class JanelaDeTeste : public updater::JanelaTarefas {
public:
    // Blocks the caller until f has run in the window thread. Called from that thread it runs f
    // directly, because waiting there would stop the only thread that serves the queue.
    void Sincroniza(const std::function<void()>& f) override {
        if (NaJanela()) {
            f();
            return;
        }
        std::mutex m;
        std::condition_variable cv;
        bool feito = false;
        std::exception_ptr erro;
        // Capturing the locals by reference works because this call does not return before feito
        // is set, which is the closure's last write to them.
        Posta([&] {
            try {
                f();
            } catch (...) {
                // An exception goes back to the waiting caller. Left to escape, it would unwind
                // Atende and skip setting feito, so the caller would wait forever.
                erro = std::current_exception();
            }
            // Notifying with m held keeps the waiter from returning and destroying cv while
            // notify_one is still using it.
            std::lock_guard<std::mutex> g(m);
            feito = true;
            cv.notify_one();
        });
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [&] { return feito; });
        if (erro) std::rethrow_exception(erro);
    }
    void Posta(std::function<void()> f) override {
        std::lock_guard<std::mutex> g(m_);
        fila_.push_back(std::move(f));
        cv_.notify_one();
    }
    void Atende() override {
        std::deque<std::function<void()>> agora;
        {
            std::unique_lock<std::mutex> g(m_);
            cv_.wait_for(g, std::chrono::milliseconds(1), [this] { return !fila_.empty(); });
            // Taking the whole queue and running it unlocked lets a closure call Posta without
            // deadlocking on m_. What it posts is left for the next Atende. After a timeout the
            // swapped queue is simply empty.
            agora.swap(fila_);
        }
        for (auto& f : agora) f();
    }
    bool NaJanela() const override { return std::this_thread::get_id() == janela_; }

    // Serves the notices until `pronto` holds (a bounded wait).
    template <class F>
    bool AtendeAte(F pronto) {
        // The limit is tested only between rounds, so it does not interrupt a closure that blocks
        // inside Atende.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!pronto()) {
            if (std::chrono::steady_clock::now() > limite) return false;
            Atende();
        }
        return true;
    }

private:
    std::thread::id janela_ = std::this_thread::get_id();
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> fila_;
};

// What the listeners saw, in order (window thread only).
struct Registro {
    std::vector<std::string> eventos;
    // The handlers keep a pointer to this Registro, so it must outlive the list; the tests declare
    // it first for that reason.
    void Liga(TBrenzoTSPList& l) {
        l.OnInicioTSP = [this](TBrenzoTSP&, int i, const std::string& d) {
            eventos.push_back("inicio " + d + " " + std::to_string(i));
        };
        l.OnFimTSP = [this](TBrenzoTSP&, int i, const std::string& d) {
            eventos.push_back("fim " + d + " " + std::to_string(i));
        };
        l.OnChangeCount = [this](TBrenzoTSPList&, int n) { eventos.push_back("count " + std::to_string(n)); };
    }
};

TEST(TarefasTest, AnEmptyListStopsAndGoesAtOnce) {
    JanelaDeTeste janela;
    Registro r;
    {
        TBrenzoTSPList lista(janela);
        r.Liga(lista);
        lista.PararTodas();
        EXPECT_EQ(lista.Count(), 0);
    }
    EXPECT_TRUE(r.eventos.empty());
}

TEST(TarefasTest, IndexFollowsTheTasksThatLeftBeforeIt) {
    JanelaDeTeste janela;
    Registro r;
    TBrenzoTSPList lista(janela);
    r.Liga(lista);
    std::atomic<bool> soltaA{false}, soltaB{false};
    auto espera = [](std::atomic<bool>& f) {
        return [&f](TBrenzoTSP& t) {
            while (!f && !t.Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
    };
    lista.NovaTarefa(espera(soltaA), "A", "m");
    // Waiting for both of A's events before adding B fixes the order of the log.
    ASSERT_TRUE(janela.AtendeAte([&] { return r.eventos.size() >= 2; }));
    lista.NovaTarefa(espera(soltaB), "B", "m");
    ASSERT_TRUE(janela.AtendeAte([&] { return r.eventos.size() >= 4; }));
    EXPECT_EQ(r.eventos, (std::vector<std::string>{"count 1", "inicio A 0", "count 2", "inicio B 1"}));
    soltaA = true;
    ASSERT_TRUE(janela.AtendeAte([&] { return lista.Count() == 1; }));
    soltaB = true;
    ASSERT_TRUE(janela.AtendeAte([&] { return lista.Count() == 0; }));
    // B started at index 1 but ends at 0, since A left before it. The end notice carries the index
    // held before removal and precedes the new count.
    EXPECT_EQ(r.eventos, (std::vector<std::string>{"count 1", "inicio A 0", "count 2", "inicio B 1", "fim A 0",
                                                   "count 1", "fim B 0", "count 0"}));
}

TEST(TarefasTest, AProcedureThatRaisesEndsAsAnyOther) {
    JanelaDeTeste janela;
    Registro r;
    TBrenzoTSPList lista(janela);
    r.Liga(lista);
    lista.NovaTarefa([](TBrenzoTSP&) { throw std::runtime_error("falhou"); }, "X", "m");
    ASSERT_TRUE(janela.AtendeAte([&] { return lista.Count() == 0 && r.eventos.size() == 4; }));
    EXPECT_EQ(r.eventos, (std::vector<std::string>{"count 1", "inicio X 0", "fim X 0", "count 0"}));
}

TEST(TarefasTest, DestroyingTheListStopsARunningTask) {
    JanelaDeTeste janela;
    Registro r;
    std::atomic<bool> rodando{false}, voltou{false};
    {
        TBrenzoTSPList lista(janela);
        r.Liga(lista);
        lista.NovaTarefa(
            [&](TBrenzoTSP& t) {
                rodando = true;
                while (!t.Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                voltou = true;
            },
            "L", "m");
        // Ensures the destructor meets a procedure already in its loop.
        ASSERT_TRUE(janela.AtendeAte([&] { return rodando.load(); }));
    }
    // True only if the destructor waited for the procedure to return.
    EXPECT_TRUE(voltou);
    // The last two events arrive during destruction, as the test serves no notices after the wait
    // above.
    EXPECT_EQ(r.eventos, (std::vector<std::string>{"count 1", "inicio L 0", "fim L 0", "count 0"}));
}

TEST(TarefasTest, ProgressWithoutAHandlerOnlyTakesTheLock) {
    JanelaDeTeste janela;
    TBrenzoTSPList lista(janela);
    std::atomic<bool> feito{false};
    lista.NovaTarefa(
        [&](TBrenzoTSP& t) {
            t.Progresso(50, "meio");
            t.ProgressoAtual(7);
            feito = true;
        },
        "P", "m");
    ASSERT_TRUE(janela.AtendeAte([&] { return feito && lista.Count() == 0; }));
    // With a handler the progress reaches it in the window thread, Status untouched.
    std::vector<std::string> vistos;
    // Set while the list is empty, so no task is running that could read the handler during the
    // assignment.
    lista.OnProgresso = [&](TBrenzoTSP& t, int i, const std::string& d, const std::string& s, int p) {
        vistos.push_back(d + " " + std::to_string(i) + " " + s + " " + std::to_string(p) + " " + t.Status);
    };
    lista.NovaTarefa([](TBrenzoTSP& t) { t.Progresso(30, "passo"); }, "Q", "m");
    ASSERT_TRUE(janela.AtendeAte([&] { return lista.Count() == 0; }));
    EXPECT_EQ(vistos, (std::vector<std::string>{"Q 0 passo 30 Iniciando..."}));
}

}  // namespace
