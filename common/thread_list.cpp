/*
 * Runs each procedure on a detached thread and tracks the unfinished ones in a state block shared
 * by the list and its threads. Start adds an entry; its thread runs Execute, which raises a
 * signal, then DoTerminate, which removes the entry and fires the event. Remover and TerminarTodos
 * instead mark the entry, wait for the signal and remove it themselves. The state's lock guards
 * the entries, the handler and the owner, and Fire is called with it held.
 */
#include "common/thread_list.h"

#include <condition_variable>
#include <thread>

namespace common {

// Has a mutex of its own, so that Execute can signal its end while a stopper holds the list's
// lock.
struct TMyThread::Sinal {
    std::mutex m;
    std::condition_variable cv;
    bool pronto = false;
};

struct TMyThread::Estado {
    std::mutex lock;
    std::vector<std::shared_ptr<TMyThread>> items;
    TListaMultiThread::TOnStatusThreadsNew onStatus;
    TListaMultiThread* owner = nullptr;

    void Fire() {
        if (onStatus && owner) onStatus(*owner, static_cast<int>(items.size()));
    }
};

namespace {
thread_local TMyThread* tCurrent = nullptr;
}

TMyThread::TMyThread(std::function<void()> proc, std::shared_ptr<Estado> lista)
    : proc_(std::move(proc)), lista_(std::move(lista)), fim_(std::make_shared<Sinal>()) {}

void TMyThread::Execute() {
    tCurrent = this;
    try {
        if (proc_) proc_();
    } catch (...) {
        // A worker's failure is not shown; the thread just ends.
    }
    tCurrent = nullptr;
    {
        std::lock_guard<std::mutex> g(fim_->m);
        // Set under m, so that a waiter cannot test pronto, miss the notify and then sleep for
        // good.
        fim_->pronto = true;
    }
    fim_->cv.notify_all();
}

void TMyThread::DoTerminate() {
    // Whether the thread was stopped is decided under the list's lock: a
    // stopper sets Terminated while holding it and waits only for Execute,
    // so the two never wait for each other.
    auto estado = lista_;
    std::lock_guard<std::mutex> g(estado->lock);
    if (terminated_.load()) return;
    auto& items = estado->items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->get() == this) {
            items.erase(it);
            break;
        }
    }
    estado->Fire();
}

void TMyThread::WaitFor() {
    std::unique_lock<std::mutex> g(fim_->m);
    fim_->cv.wait(g, [this] { return fim_->pronto; });
}

TListaMultiThread::TListaMultiThread() : estado_(std::make_shared<TMyThread::Estado>()) { estado_->owner = this; }

TListaMultiThread::~TListaMultiThread() {
    TerminarTodos();
    std::lock_guard<std::mutex> g(estado_->lock);
    // A stopped thread may still hold the state after the list is gone; without an owner Fire does
    // nothing.
    estado_->owner = nullptr;
}

void TListaMultiThread::SetOnStatus(TOnStatusThreadsNew handler) {
    std::lock_guard<std::mutex> g(estado_->lock);
    estado_->onStatus = std::move(handler);
}

void TListaMultiThread::Start(const std::vector<std::function<void()>>& procs) {
    std::lock_guard<std::mutex> g(estado_->lock);
    for (const auto& proc : procs) {
        // The constructor is private, which rules out make_shared; the friend class calls new
        // itself.
        std::shared_ptr<TMyThread> t(new TMyThread(proc, estado_));
        // Added under the lock before the thread exists, so DoTerminate finds the entry however
        // quickly the procedure ends.
        estado_->items.push_back(t);
        // The thread keeps its own reference until its last line.
        std::thread([t] {
            t->Execute();
            t->DoTerminate();
        }).detach();
        estado_->Fire();
    }
}

void TListaMultiThread::Remover(int index) {
    std::lock_guard<std::mutex> g(estado_->lock);
    auto& items = estado_->items;
    try {
        if (index >= 0 && index < static_cast<int>(items.size())) {
            auto t = items[static_cast<std::size_t>(index)];
            t->terminated_ = true;
            t->WaitFor();
            items.erase(items.begin() + index);
        }
    } catch (...) {
    }
    estado_->Fire();
}

void TListaMultiThread::TerminarTodos() {
    std::lock_guard<std::mutex> g(estado_->lock);
    auto& items = estado_->items;
    while (!items.empty()) {
        auto t = items.back();
        t->terminated_ = true;
        t->WaitFor();
        items.pop_back();
    }
}

int TListaMultiThread::Count() const {
    std::lock_guard<std::mutex> g(estado_->lock);
    return static_cast<int>(estado_->items.size());
}

TMyThread* TListaMultiThread::CurrentThread() { return tCurrent; }

TListaMultiThread& ListaThreads() {
    static TListaMultiThread lista;
    return lista;
}

}  // namespace common
