#include "platform/ui/thread.h"

#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <exception>
#include <future>

namespace platform::ui {

bool IsWindowThread() {
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void RunOnWindowThread(std::function<void()> f) {
    auto* app = QCoreApplication::instance();
    if (!app) {
        f();
        return;
    }
    QMetaObject::invokeMethod(app, [f = std::move(f)] {
        try {
            f();
        } catch (...) {
            Application::HandleException(std::current_exception());
        }
    }, Qt::QueuedConnection);
}

WorkerThread::WorkerThread(Work work) : work_(std::move(work)) {}

WorkerThread::~WorkerThread() {
    Terminate();
    if (thread_.joinable()) {
        WaitFor();
    }
}

void WorkerThread::Start() {
    if (started_.exchange(true)) return;
    thread_ = std::thread([this] {
        std::exception_ptr error;
        try {
            work_(*this);
        } catch (...) {
            error = std::current_exception();
        }
        finished_ = true;
        RunOnWindowThread([this, error] {
            if (error) Application::HandleException(error);
            if (OnTerminate) OnTerminate();
        });
    });
}

void WorkerThread::WaitFor() {
    if (!thread_.joinable()) return;
    if (IsWindowThread()) {
        while (!finished_) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    thread_.join();
    if (IsWindowThread()) QCoreApplication::processEvents();
}

void WorkerThread::Queue(std::function<void()> f) {
    if (IsWindowThread()) f();
    else RunOnWindowThread(std::move(f));
}

void WorkerThread::Synchronize(std::function<void()> f) {
    if (IsWindowThread()) {
        f();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto result = done->get_future();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [f = std::move(f), done] {
        try {
            f();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    }, Qt::QueuedConnection);
    result.get();  // an exception of f reaches the worker
}

}  // namespace platform::ui
