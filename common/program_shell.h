#pragma once
// The start of every program: termination signals through the event loop,
// one copy per station where the program wants it, the application, the
// rights check for forms, the program's own start (settings, connection, the
// version against the database, the sign-in, the company) and its main
// window. A program supplies what is its own by deriving from ShellProgram;
// its start is made of the windowless steps of shell_steps.h and TFrmLogin.
#include "common/shell_steps.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {
class Form;
}

namespace common {

struct LoginLook;

// ---- The program

class ShellProgram {
public:
    virtual ~ShellProgram() = default;

    // The application title, set right after the application starts; "" when
    // the program sets it itself.
    virtual std::string Title() const { return {}; }
    // The lock a second copy finds taken: it ends at once, silently, with 0.
    // "" lets copies run side by side.
    virtual std::string SingleInstance() const { return {}; }
    // The rights check of the forms (common::Acesso); empty: all denied.
    virtual std::function<bool(std::string_view form, std::string_view kind)> Rights() { return {}; }

    // The program's database, its version rule and its sign-in's look.
    virtual platform::db::Database& Database() = 0;
    virtual const VersionRule& Version() const = 0;
    virtual const LoginLook& Look() const = 0;
    // Where versao.txt is: the program's folder.
    virtual std::string Folder() const;
    // A user signed in at the default start.
    virtual void SignedIn(const SignedUser&) {}

    // The start after the shell's part, with the command line's arguments
    // (without the program's name): nothing to go on to MainWindow(), else
    // the exit code. The default connects, checks the version (a refusal is
    // shown and ends with 1) and signs in: with the one-time token when the
    // arguments are a user and a token file (a refusal is shown and ends with
    // 1), else with TFrmLogin (leaving ends with 0).
    virtual std::optional<int> Start(const std::vector<std::string>& args);
    // Right after the application starts (this copy holds the station's lock,
    // the locale and environment are settled), before Start: work that may run
    // beside the making of the windows, such as opening the database.
    virtual void ApplicationStarted() {}
    virtual platform::ui::Form& MainWindow() = 0;
    // After the main window, also after a start that ended: releases what the
    // program holds (the single-instance lock goes after it).
    virtual void Stop() {}
};

// The whole program; its exit code.
int RunProgram(ShellProgram& program, int argc, char** argv);

// main(): SIGTERM and SIGINT blocked before Qt and the first attach, so they
// end the program through its event loop as its own exit does; then `run`,
// and the process ends with its code once the database engine has ended
// (platform/db/engine.h).
[[noreturn]] int ProgramMain(int argc, char** argv, const std::function<int(int, char**)>& run);

}  // namespace common
