/*
 * Tests the thread list with real threads, from their start to the destruction of the list.
 * OnStatus can be called from a worker, so Eventos guards its counts with a mutex and lets a test
 * wait for a given number of them. Gate holds workers back until the running state has been
 * checked. After a stop or a destruction the tests check at once, which proves that the call
 * itself waited.
 */
#include <common/thread_list.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using common::TListaMultiThread;

// Records the counts OnStatus reports, from whichever thread.
struct Eventos {
    std::mutex m;
    std::condition_variable cv;
    std::vector<int> counts;
    void Add(int n) {
        {
            std::lock_guard<std::mutex> g(m);
            counts.push_back(n);
        }
        cv.notify_all();
    }
    bool WaitSize(std::size_t n) {
        std::unique_lock<std::mutex> g(m);
        // The limit of five seconds turns a missing event into a failed assertion instead of a
        // hang.
        return cv.wait_for(g, 5s, [&] { return counts.size() >= n; });
    }
    std::vector<int> Get() {
        std::lock_guard<std::mutex> g(m);
        return counts;
    }
};

// A gate the workers wait on until the test opens it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void Wait() {
        std::unique_lock<std::mutex> g(m);
        // The predicate lets a worker that arrives after Open pass at once and ignores spurious
        // wake-ups.
        cv.wait(g, [&] { return open; });
    }
    void Open() {
        {
            std::lock_guard<std::mutex> g(m);
            open = true;
        }
        cv.notify_all();
    }
};

TEST(TListaMultiThread, EmptyStartDoesNothing) {
    TListaMultiThread lista;
    Eventos ev;
    lista.SetOnStatus([&](TListaMultiThread&, int n) { ev.Add(n); });
    lista.Start({});
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_TRUE(ev.Get().empty());
}

TEST(TListaMultiThread, ThreadsThatEndLeaveTheList) {
    TListaMultiThread lista;
    Eventos ev;
    Gate gate;
    lista.SetOnStatus([&](TListaMultiThread&, int n) { ev.Add(n); });
    lista.Start({[&] { gate.Wait(); }, [&] { gate.Wait(); }});
    // Read without waiting: Start has reported each added thread by the time it returns, and the
    // closed gate keeps both from ending.
    EXPECT_EQ(ev.Get(), (std::vector<int>{1, 2}));
    EXPECT_EQ(lista.Count(), 2);
    gate.Open();
    // The last two events come from the ending threads, so the test has to wait for them.
    ASSERT_TRUE(ev.WaitSize(4));
    EXPECT_EQ(ev.Get(), (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(lista.Count(), 0);
}

TEST(TListaMultiThread, AnExceptionEndsTheThreadQuietly) {
    TListaMultiThread lista;
    Eventos ev;
    lista.SetOnStatus([&](TListaMultiThread&, int n) { ev.Add(n); });
    lista.Start({[] { throw std::runtime_error("falhou"); }});
    ASSERT_TRUE(ev.WaitSize(2));
    EXPECT_EQ(ev.Get(), (std::vector<int>{1, 0}));
}

TEST(TListaMultiThread, RemoverStopsWaitsAndReleases) {
    TListaMultiThread lista;
    Eventos ev;
    std::atomic<bool> viuTerminated{false};
    lista.SetOnStatus([&](TListaMultiThread&, int n) { ev.Add(n); });
    lista.Start({[&] {
        auto* self = TListaMultiThread::CurrentThread();
        while (!self->Terminated()) std::this_thread::sleep_for(1ms);
        viuTerminated = true;
    }});
    lista.Remover(5);  // out of range: nothing but the event
    EXPECT_EQ(lista.Count(), 1);
    lista.Remover(0);
    EXPECT_TRUE(viuTerminated);
    EXPECT_EQ(lista.Count(), 0);
    // One for the start, an unchanged 1 for the index out of range, 0 after the removal.
    EXPECT_EQ(ev.Get(), (std::vector<int>{1, 1, 0}));
}

TEST(TListaMultiThread, TerminarTodosWaitsForProceduresThatDoNotPoll) {
    Eventos ev;
    std::atomic<int> terminados{0};
    {
        TListaMultiThread lista;
        lista.SetOnStatus([&](TListaMultiThread&, int n) { ev.Add(n); });
        std::vector<std::function<void()>> procs(3, [&] {
            std::this_thread::sleep_for(50ms);
            ++terminados;
        });
        lista.Start(procs);
        lista.TerminarTodos();
        EXPECT_EQ(terminados, 3);
        EXPECT_EQ(lista.Count(), 0);
    }
    // No event for threads stopped through the list.
    EXPECT_EQ(ev.Get(), (std::vector<int>{1, 2, 3}));
}

// A thread ending by itself while the list is being stopped must not wait
// for the stopper, nor the stopper for it.
TEST(TListaMultiThread, SelfEndingDuringStopDoesNotDeadlock) {
    // The outcome depends on timing, so fifty rounds mix workers that end at once with one that
    // lasts about a millisecond.
    for (int i = 0; i < 50; ++i) {
        TListaMultiThread lista;
        lista.Start({[] {}, [] { std::this_thread::sleep_for(1ms); }, [] {}});
        lista.TerminarTodos();
        EXPECT_EQ(lista.Count(), 0);
    }
}

TEST(TListaMultiThread, DestructionWaitsForARunningWorker) {
    // Declared outside the block so that it outlives the list and the worker that writes to it.
    std::atomic<bool> fim{false};
    {
        TListaMultiThread lista;
        lista.Start({[&] {
            std::this_thread::sleep_for(30ms);
            fim = true;
        }});
    }
    EXPECT_TRUE(fim);
}

}  // namespace
