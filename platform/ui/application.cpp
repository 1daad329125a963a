#include "platform/ui/application.h"

#include "platform/ui/detail/qt.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/skin.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <clocale>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace platform::ui {

namespace {
struct State {
    std::string title;
    bool terminated = false;
    ui::Cursor cursor = ui::Cursor::Default;
    std::function<void(std::exception_ptr)> onException;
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
}  // namespace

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
    if (St().onException) {
        St().onException(e);
        return;
    }
    MessageBox(ExceptionMessage(e), Title(), MB_OK | MB_ICONERROR);
}

void Application::SetOnException(std::function<void(std::exception_ptr)> handler) {
    St().onException = std::move(handler);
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

Form* Screen::ActiveForm() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    return w ? dynamic_cast<Form*>(ControlOf(w)) : nullptr;
}

}  // namespace platform::ui
