/*
 * Carries a program from main() to its exit code. ProgramMain wraps the given function so the
 * database engine ends after it, whether it returns or throws. RunProgram takes the station's
 * lock, starts the application, installs the rights check, and enters the event loop only when
 * Start gives no exit code. The default Start checks the version before either sign-in, and both
 * sign-ins report the user through SignedIn.
 */
#include "common/program_shell.h"

#include "common/dialog.h"
#include "common/login_form.h"
#include "common/register_forms.h"
#include "common/thread_list.h"

#include <platform/db/engine.h>
#include <platform/sys/paths.h>
#include <platform/sys/single_instance.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

namespace common {

namespace sys = platform::sys;
namespace ui = platform::ui;
namespace util = platform::util;

std::string ShellProgram::Folder() const { return sys::ProgramFolder(); }

std::optional<int> ShellProgram::Start(const std::vector<std::string>& args) {
    // Database() runs when a step calls the opener, so an exception from it during the version
    // check reaches the catch below and ends with 1.
    const DatabaseOpener banco = [this]() -> platform::db::Database& { return Database(); };
    try {
        const VersionAnswer v = CheckVersion(banco, Folder(), Version());
        if (!v.ok) {
            MensagemDialogo(v.message, v.title, "ERRO");
            return 1;
        }
    } catch (...) {
        ui::Application::HandleException(std::current_exception());
        return 1;
    }
    // A refused token ends the program; it does not fall back to the login window.
    if (args.size() >= 2 && !args[0].empty() && !args[1].empty()) {
        SignedUser u;
        const SignInResult r = SignInWithToken(banco, util::Trim(args[0]), args[1], u);
        if (r != SignInResult::Ok) {
            ShowSignInRefusal(Look().refusalTitle, r);
            return 1;
        }
        SignedIn(u);
        return std::nullopt;
    }
    LoginWork work;
    work.signIn = [this, banco](const std::string& usuario, const std::string& senha) {
        SignedUser u;
        const SignInResult r = SignIn(banco, util::Trim(usuario), senha, u);
        if (r == SignInResult::Ok) SignedIn(u);
        return r;
    };
    work.changePassword = [banco](const std::string& u, const std::string& a, const std::string& n,
                                  const std::string& r) { return ChangePassword(banco, u, a, n, r); };
    TFrmLogin login(nullptr, Look(), std::move(work));
    login.ShowModal();
    // Termination is tested as well, so a program told to end during the login opens no main
    // window.
    if (!login.SignedIn() || ui::Application::Terminated()) return 0;
    return std::nullopt;
}

int RunProgram(ShellProgram& program, int argc, char** argv) {
    // Declared at function level so the lock outlives Stop().
    std::optional<sys::SingleInstance> copia;
    if (const std::string nome = program.SingleInstance(); !nome.empty()) {
        copia.emplace(nome);
        if (copia->AlreadyRunning()) return 0;  // silently: one copy per station
    }
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    ui::Application::Initialize(argc, argv);
    if (const std::string titulo = program.Title(); !titulo.empty()) ui::Application::SetTitle(titulo);
    program.ApplicationStarted();
    ListaThreads();  // created before anything else, started by nobody yet
    const auto direitos = program.Rights();
    if (direitos) DefineVerificaAcesso(direitos);
    int rc = 0;
    try {
        const std::optional<int> fim = program.Start(args);
        // MainWindow() is called only when Start returned nothing; a returned 0 ends the program
        // without it.
        rc = fim ? *fim : ui::Application::Run(program.MainWindow());
    } catch (...) {
        program.Stop();
        if (direitos) DefineVerificaAcesso({});
        throw;
    }
    program.Stop();
    // From here Acesso denies everything and no longer calls into the program.
    if (direitos) DefineVerificaAcesso({});
    return rc;
}

int ProgramMain(int argc, char** argv, const std::function<int(int, char**)>& run) {
    ui::Application::BlockTerminationSignals();
    int rc = 0;
    try {
        rc = run(argc, argv);
    } catch (...) {
        // The exception leaves this function, so ExitAfterEngine below is not reached and the
        // engine has to end here.
        platform::db::EndEngine();
        throw;
    }
    // The program's connections went with its objects; the engine ends here,
    // not in the library's exit handlers.
    platform::db::ExitAfterEngine(rc);
}

}  // namespace common
