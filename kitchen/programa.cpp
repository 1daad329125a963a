/*
 * Starts the monitor on the shared program shell. Start creates the data module first, because the
 * window built next takes a reference to it, and leaves both in members that Database and
 * MainWindow hand to the shell. An exit code from Start means there is no window to run, while
 * nullopt lets the program go on. Stop takes the two down in the reverse order.
 */
#include "kitchen/programa.h"

#include "kitchen/principal.h"
#include "kitchen/touch.h"
#include "kitchen/udm.h"

#include <common/login_form.h>
#include <common/program_shell.h>

#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>

#include <memory>

namespace kitchen {

namespace ui = platform::ui;

namespace {

// No sign-in: the screen serves whoever stands at it; the settings say
// which company and print location.
class MVVuzuDedovuv : public common::ShellProgram {
public:
    std::string Title() const override { return "MVVuzuDedovuv"; }
    // Until Start has made the module, and again after Stop, the shell gets the unopened nenhum_
    // instead of a null dereference.
    platform::db::Database& Database() override { return dm_ ? dm_->Conec : nenhum_; }
    const common::VersionRule& Version() const override { return regra_; }
    const common::LoginLook& Look() const override { return aparencia_; }

    std::optional<int> Start(const std::vector<std::string>& args) override {
        dm_ = std::make_unique<Tdm>(platform::sys::ProgramFolder());
        try {
            dm_->DataModuleCreate();
        } catch (...) {
            // The windows would find no database: the error, and the end.
            ui::Application::HandleException(std::current_exception());
            return 1;
        }
        if (dm_->sLocalImpressao == kNaoEncontrado) {
            ui::ShowMessage(kLocalNaoCadastrado);
            return 1;
        }
        const std::string chave = args.empty() ? std::string() : args[0];
        // The match is exact: "TOUCH" opens the board, while "touch" falls to the last branch and
        // ends with code 0.
        if (chave.empty())
            janela_ = std::make_unique<TfrmPrincipal>(nullptr, *dm_);
        else if (chave == "TOUCH")
            janela_ = std::make_unique<TfrmTouch>(nullptr, *dm_);
        else
            return 0;  // any other switch opens no window
        return std::nullopt;
    }
    ui::Form& MainWindow() override { return *janela_; }
    void Stop() override {
        // The window goes first because it still refers to the module.
        janela_.reset();
        dm_.reset();
    }

private:
    platform::db::Database nenhum_;
    common::VersionRule regra_;
    common::LoginLook aparencia_;
    std::unique_ptr<Tdm> dm_;
    std::unique_ptr<ui::Form> janela_;
};

}  // namespace

int RunMVVuzuDedovuv(int argc, char** argv) {
    MVVuzuDedovuv programa;
    return common::RunProgram(programa, argc, argv);
}

}  // namespace kitchen
