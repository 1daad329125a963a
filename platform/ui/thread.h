#pragma once
// A worker thread whose results reach the window thread safely: refresh
// threads and polling loops run Execute on their own thread and hand
// results to the forms with Queue (no wait) or Synchronize (waits).

#include <atomic>
#include <functional>
#include <thread>

namespace platform::ui {

class WorkerThread {
public:
    using Work = std::function<void(WorkerThread&)>;
    explicit WorkerThread(Work work);
    ~WorkerThread();  // Terminate and WaitFor
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Start();
    // Asks the work to stop; the work polls Terminated().
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    bool Finished() const { return finished_; }
    // Waits for the end; on the window thread, events keep running meanwhile
    // so that Synchronize calls of the worker cannot dead-lock.
    void WaitFor();

    // From the worker: runs f on the window thread, later (Queue) or now
    // while the worker waits (Synchronize). From the window thread both run f at once.
    void Queue(std::function<void()> f);
    void Synchronize(std::function<void()> f);

    // Runs on the window thread after the work ended (also after an exception,
    // which goes to Application::HandleException first).
    std::function<void()> OnTerminate;

private:
    Work work_;
    std::thread thread_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> started_{false};
};

// Runs f on the window thread as soon as the event loop runs.
void RunOnWindowThread(std::function<void()> f);
bool IsWindowThread();

}  // namespace platform::ui
