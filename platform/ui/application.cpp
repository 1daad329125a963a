#include "platform/ui/application.h"

#include "platform/ui/automation.h"
#include "platform/ui/detail/qt.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/skin.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QCursor>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace platform::ui {

namespace {
struct State {
    std::string title;
    bool terminated = false;
    bool taskBar = true;
    int terminationSignal = 0;
    ui::Cursor cursor = ui::Cursor::Default;
    std::function<void(std::exception_ptr)> onException;
    std::function<bool(std::exception_ptr)> exceptionFilter;
    QObject* running = nullptr;  // lives while Run runs
    Application::ModalHook modalHook;
    int argc = 1;
    char arg0[8] = "mvsuite";
    char* argv[2] = {arg0, nullptr};
};
State& St() {
    static State s;
    return s;
}
// Never destroyed: Qt objects freed at static destruction would outlive it.
QApplication*& App() {
    static QApplication* app = nullptr;
    return app;
}

sigset_t TerminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

bool TerminationSignalsBlocked() {
    sigset_t current;
    pthread_sigmask(SIG_BLOCK, nullptr, &current);
    return sigismember(&current, SIGTERM) == 1 && sigismember(&current, SIGINT) == 1;
}

// On the main thread, from the event loop.
void EndInOrderNow() {
    State& s = St();
    s.terminated = true;
    // Every loop ends first, so a window that asks before closing (its own
    // loop returns at once) or refuses cannot keep the program alive...
    QCoreApplication::exit(0);
    // ...then the windows close as on the program's own exit, the topmost first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QWidget* w = *it;
        if (!w->isVisible()) continue;
        if (auto* form = dynamic_cast<Form*>(ControlOf(w))) Control::Guard([form] { form->Close(); });
    }
}

void EndOnSignal(int signo) {
    St().terminationSignal = signo;
    EndInOrderNow();
}

// The blocked signals, read from a signalfd whenever the event loop runs.
void RouteTerminationSignals() {
    const sigset_t set = TerminationSignals();
    const int fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0) return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, App());
    QObject::connect(notifier, &QSocketNotifier::activated, [fd] {
        signalfd_siginfo info;
        while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
            EndOnSignal(static_cast<int>(info.ssi_signo));
    });
}
}  // namespace

void detail::ResetTerminated() {
    St().terminated = false;
    St().taskBar = true;
    St().terminationSignal = 0;
}

void Application::BlockTerminationSignals() {
    const sigset_t set = TerminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int Application::TerminationSignal() { return St().terminationSignal; }

void Application::EndInOrder() {
    Initialize();
    // Not from inside the caller's event handler: its windows close once it has
    // returned. A program that ends before then takes the call with it.
    QTimer::singleShot(0, St().running ? St().running : App(), [] { EndInOrderNow(); });
}

void Application::Initialize(int argc, char** argv) {
    if (QApplication::instance()) return;
    State& s = St();
    if (argc > 0 && argv) {
        s.argc = argc;
        App() = new QApplication(s.argc, argv);
    } else {
        App() = new QApplication(s.argc, s.argv);
    }
    // QApplication takes the environment's locale; with pt_BR the C library would
    // then read and print numbers with a decimal comma, under every fiscal format.
    std::setlocale(LC_NUMERIC, "C");
    Skin::Install();
    if (TerminationSignalsBlocked()) RouteTerminationSignals();
    // Every program gets the agent here, with no change to its own start-up.
    automation::StartFromEnvironment();
}

bool Application::Initialized() { return QApplication::instance() != nullptr; }

std::string Application::Title() {
    State& s = St();
    if (!s.title.empty()) return s.title;
    return std::filesystem::path(ExeName()).stem().string();
}
void Application::SetTitle(std::string title) {
    St().title = std::move(title);
    if (QApplication::instance()) QApplication::setApplicationDisplayName(detail::Q(St().title));
}

bool Application::ShowInTaskBar() { return St().taskBar; }
void Application::SetShowInTaskBar(bool on) { St().taskBar = on; }

std::string Application::ExeName() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string Application::ExeFolder() {
    std::string f = std::filesystem::path(ExeName()).parent_path().string();
    return f + "/";
}

int Application::Run(Form& mainForm) {
    Initialize();
    St().terminated = false;
    QObject running;
    St().running = &running;
    struct Volta {
        ~Volta() { St().running = nullptr; }
    } volta;
    mainForm.Show();
    QObject::connect(mainForm.Widget(), &QObject::destroyed, [] { QApplication::quit(); });
    mainForm.SetOnClosed([] { QApplication::quit(); });
    return QApplication::exec();
}

void Application::Terminate() {
    St().terminated = true;
    QApplication::quit();
}
bool Application::Terminated() { return St().terminated; }

void Application::LoadImagePlugins() {
    // An image of no known format makes the reader ask every plugin.
    QByteArray nada;
    QBuffer b(&nada);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    (void)r.canRead();
}

void Application::ProcessMessages() {
    if (QApplication::instance()) QApplication::processEvents();
}

std::string ExceptionMessage(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
    }
    return "Erro desconhecido";
}

void Application::HandleException(std::exception_ptr e) {
    if (St().exceptionFilter && St().exceptionFilter(e)) return;
    if (St().onException) {
        St().onException(e);
        return;
    }
    MessageBox(ExceptionMessage(e), Title(), MB_OK | MB_ICONERROR);
}

void Application::SetOnException(std::function<void(std::exception_ptr)> handler) {
    St().onException = std::move(handler);
}

void Application::SetExceptionFilter(std::function<bool(std::exception_ptr)> filter) {
    St().exceptionFilter = std::move(filter);
}

void Application::SetModalHook(ModalHook hook) { St().modalHook = std::move(hook); }
const Application::ModalHook& Application::GetModalHook() { return St().modalHook; }

int Screen::Width() {
    auto* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}
int Screen::Height() {
    auto* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}
void Screen::WorkArea(int& left, int& top, int& width, int& height) {
    auto* s = QGuiApplication::primaryScreen();
    const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    left = r.left();
    top = r.top();
    width = r.width();
    height = r.height();
}
ui::Cursor Screen::Cursor() { return St().cursor; }
void Screen::SetCursor(ui::Cursor c) {
    State& s = St();
    if (c == s.cursor) return;
    if (QApplication::instance()) {
        if (s.cursor != ui::Cursor::Default) QApplication::restoreOverrideCursor();
        if (c == ui::Cursor::HourGlass) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    s.cursor = c;
}

void Screen::CursorPos(int& x, int& y) {
    const QPoint p = QCursor::pos();
    x = p.x();
    y = p.y();
}

Form* Screen::ActiveForm() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    return w ? dynamic_cast<Form*>(ControlOf(w)) : nullptr;
}

}  // namespace platform::ui
