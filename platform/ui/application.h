#pragma once
// The application object and the screen, as the forms use them.

#include <platform/ui/types.h>

#include <exception>
#include <functional>
#include <string>

namespace platform::ui {

class Form;

class Application {
public:
    // Creates the Qt application once (argv may be null: a test or tool).
    static void Initialize(int argc = 0, char** argv = nullptr);
    static bool Initialized();

    static std::string Title();
    static void SetTitle(std::string title);
    // Off: no window of the program shows a task-bar button (each form's own setting aside).
    static bool ShowInTaskBar();
    static void SetShowInTaskBar(bool on);
    static std::string ExeName();   // full path of the running program
    static std::string ExeFolder(); // its folder, ending in '/'

    // Shows the main form and runs the event loop until Terminate or until
    // the main form closes; returns the exit code.
    static int Run(Form& mainForm);
    static void Terminate();
    static bool Terminated();

    // Ending on SIGTERM and SIGINT as from the program's own exit. Call it
    // first in main, before Qt starts and before the first database attach:
    // the Firebird client installs handlers of its own inside that attach
    // (they shut the connection and leave the process running), and every
    // thread started later inherits the block, so no handler runs anywhere.
    // Initialize then takes the signals synchronously (a signalfd) into the
    // event loop: on the main thread every event loop is told to end (Run and
    // ShowModal return, Terminated() is true) and the open windows close as
    // on the program's own exit; main then unwinds its forms and data module.
    // Children started through platform/sys get the signals back.
    static void BlockTerminationSignals();
    // The signal that ended the program (SIGTERM, SIGINT); 0 while none came.
    static int TerminationSignal();
    // Ends the program as a termination signal does, without one: at the event
    // loop's next round every loop ends and the open windows close, topmost first.
    static void EndInOrder();
    static void ProcessMessages();
    // Loads the image format plugins now, on this thread. A program that
    // opens its database on another thread while its windows are made calls
    // it first: the engine's library search holds the loader's lock through
    // hundreds of dlopen calls, and the windows' first image would wait on it.
    static void LoadImagePlugins();

    // Shows an exception as an error message box (title = application
    // title), or hands it to the handler set with SetOnException.
    static void HandleException(std::exception_ptr e);
    static void SetOnException(std::function<void(std::exception_ptr)> handler);
    // The program's own look at each exception HandleException gets, before the
    // handler above: true takes it (nothing more is shown). Empty: none.
    static void SetExceptionFilter(std::function<bool(std::exception_ptr)> filter);

    // Called when a form is about to run modally; tests use it to script
    // modal forms (the hook runs inside the modal loop).
    using ModalHook = std::function<void(Form&)>;
    static void SetModalHook(ModalHook hook);
    static const ModalHook& GetModalHook();
};

namespace detail {
// Test harness: each test starts with an application not terminated (and
// its windows with task-bar buttons).
void ResetTerminated();
}  // namespace detail

// The text of an exception for a message box.
std::string ExceptionMessage(std::exception_ptr e);

class Screen {
public:
    static int Width();
    static int Height();
    // The part of the screen windows may take (without the taskbar and docks).
    static void WorkArea(int& left, int& top, int& width, int& height);
    static ui::Cursor Cursor();
    static void SetCursor(ui::Cursor c);
    static Form* ActiveForm();
    // Where the mouse pointer is, in screen coordinates.
    static void CursorPos(int& x, int& y);
};

// Shows the hour glass while in scope.
class BusyCursor {
public:
    BusyCursor() : previous_(Screen::Cursor()) { Screen::SetCursor(Cursor::HourGlass); }
    ~BusyCursor() { Screen::SetCursor(previous_); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Cursor previous_;
};

}  // namespace platform::ui
