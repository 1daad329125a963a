#pragma once
// Worker-thread list: runs procedures in background threads and keeps the
// ones still running, so that the program can stop them all at shut-down.
//
// A thread that ends by itself leaves the list and is released; a thread
// stopped through the list (Remover, TerminarTodos) is released by the list
// after its procedure has returned. Stopping only sets Terminated(), which
// a procedure may poll; the stopper waits until the procedure returns.
// Exceptions of a procedure are swallowed. OnStatus fires with the number of
// threads in the list after a change, on the thread that made the change and
// while the list is locked: a handler must not call back into the list, and
// must hand any window work over to the window thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace common {

class TListaMultiThread;

class TMyThread {
public:
    // True once the list asked this thread to stop.
    bool Terminated() const { return terminated_.load(); }

private:
    friend class TListaMultiThread;
    struct Sinal;
    struct Estado;
    TMyThread(std::function<void()> proc, std::shared_ptr<Estado> lista);
    void Execute();
    void DoTerminate();
    void WaitFor();

    std::function<void()> proc_;
    std::shared_ptr<Estado> lista_;  // the list's state outlives the list for a finishing thread
    std::atomic<bool> terminated_{false};
    std::shared_ptr<Sinal> fim_;  // set when the procedure has returned
};

class TListaMultiThread {
public:
    using TOnStatusThreadsNew = std::function<void(TListaMultiThread& sender, int numThreads)>;

    TListaMultiThread();
    ~TListaMultiThread();  // stops and waits for the threads still in the list
    TListaMultiThread(const TListaMultiThread&) = delete;
    TListaMultiThread& operator=(const TListaMultiThread&) = delete;

    void SetOnStatus(TOnStatusThreadsNew handler);
    // One thread per procedure, in order; an empty list does nothing.
    void Start(const std::vector<std::function<void()>>& procs);
    // Stops the thread at index, waits for it and releases it; a bad index
    // changes nothing (the event still fires).
    void Remover(int index);
    // Stops every thread, last first, waiting for each; no event.
    void TerminarTodos();
    int Count() const;

    // The thread that runs the caller, or nullptr outside a worker.
    static TMyThread* CurrentThread();

private:
    friend class TMyThread;
    std::shared_ptr<TMyThread::Estado> estado_;
};

// The program's one list, created on first use and stopped at exit.
TListaMultiThread& ListaThreads();

}  // namespace common
