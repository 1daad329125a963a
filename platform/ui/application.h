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
    static std::string ExeName();   // full path of the running program
    static std::string ExeFolder(); // its folder, ending in '/'

    // Shows the main form and runs the event loop until Terminate or until
    // the main form closes; returns the exit code.
    static int Run(Form& mainForm);
    static void Terminate();
    static bool Terminated();
    static void ProcessMessages();

    // Shows an exception as an error message box (title = application
    // title), or hands it to the handler set with SetOnException.
    static void HandleException(std::exception_ptr e);
    static void SetOnException(std::function<void(std::exception_ptr)> handler);

    // Called when a form is about to run modally; tests use it to script
    // modal forms (the hook runs inside the modal loop).
    using ModalHook = std::function<void(Form&)>;
    static void SetModalHook(ModalHook hook);
    static const ModalHook& GetModalHook();
};

// The text of an exception for a message box.
std::string ExceptionMessage(std::exception_ptr e);

class Screen {
public:
    static int Width();
    static int Height();
    static ui::Cursor Cursor();
    static void SetCursor(ui::Cursor c);
    static Form* ActiveForm();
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
