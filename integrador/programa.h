#pragma once
// Integrador's start: one copy per station, the configuration read (a
// missing CONFIG1 says "Faltando Configurações" and ends), no sign-in (it
// runs unattended), then the window whose creation starts the worker.
#include "integrador/integra_form.h"

#include <common/login_form.h>
#include <common/program_shell.h>

#include <memory>

namespace integrador {

class Integrador : public common::ShellProgram {
public:
    std::string Title() const override { return "Integrador MVPDV"; }
    std::string SingleInstance() const override { return "Integrador"; }
    platform::db::Database& Database() override { return nenhum_; }
    const common::VersionRule& Version() const override { return regra_; }
    const common::LoginLook& Look() const override { return aparencia_; }
    std::optional<int> Start(const std::vector<std::string>& args) override;
    platform::ui::Form& MainWindow() override { return *janela_; }
    void Stop() override;

    TDM* Dm() { return dm_.get(); }
    TfrmIntegra* Janela() { return janela_.get(); }

private:
    platform::db::Database nenhum_;
    common::VersionRule regra_;
    common::LoginLook aparencia_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TfrmIntegra> janela_;
};

}  // namespace integrador
