#pragma once
// MVVelkastoConfigNew's start on the one program shell: the title, no
// sign-in and no version check (the tool is what sets a station up), the
// window over the program folder.
#include "configtool/principal_form.h"

#include <common/login_form.h>
#include <common/program_shell.h>

#include <memory>

namespace configtool {

class Programa : public common::ShellProgram {
public:
    // The window's own caption: the title bar shows it once, not twice.
    std::string Title() const override { return "Configurador MVPDV"; }
    platform::db::Database& Database() override { return nenhum_; }
    const common::VersionRule& Version() const override { return regra_; }
    const common::LoginLook& Look() const override { return aparencia_; }
    std::optional<int> Start(const std::vector<std::string>& args) override;
    platform::ui::Form& MainWindow() override { return *janela_; }
    void Stop() override { janela_.reset(); }
    TfrmPrincipal* Janela() { return janela_.get(); }

private:
    platform::db::Database nenhum_;  // the window holds the server's connection
    common::VersionRule regra_;
    common::LoginLook aparencia_;
    std::unique_ptr<TfrmPrincipal> janela_;
};

// The whole program; its exit code.
int RunMVVelkastoConfigNew(int argc, char** argv);

}  // namespace configtool
