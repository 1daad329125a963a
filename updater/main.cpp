// DravelinAtualiza, the database updater: brings the station's database up
// to the reference database shipped beside it and records the version.
#include "updater/status_form.h"

#include <common/login_form.h>
#include <common/program_shell.h>
#include <platform/sys/paths.h>

#include <memory>

namespace {

// No sign-in and no version check: the updater is what makes the versions agree.
class DravelinAtualiza : public common::ShellProgram {
public:
    platform::db::Database& Database() override { return nenhum_; }
    const common::VersionRule& Version() const override { return regra_; }
    const common::LoginLook& Look() const override { return aparencia_; }
    std::optional<int> Start(const std::vector<std::string>& args) override {
        janela_ = std::make_unique<updater::TfrmStatusAtualizar>(
            nullptr, updater::ConfigAtualizacao::Le(platform::sys::ProgramFolder()), args);
        return std::nullopt;
    }
    platform::ui::Form& MainWindow() override { return *janela_; }
    void Stop() override {
        if (janela_) codigo_ = janela_->CodigoSaida();
        janela_.reset();
    }
    int Codigo() const { return codigo_; }

private:
    platform::db::Database nenhum_;
    common::VersionRule regra_;
    common::LoginLook aparencia_;
    std::unique_ptr<updater::TfrmStatusAtualizar> janela_;
    int codigo_ = 1;
};

int Executa(int argc, char** argv) {
    DravelinAtualiza programa;
    const int rc = common::RunProgram(programa, argc, argv);
    return rc != 0 ? rc : programa.Codigo();
}

}  // namespace

int main(int argc, char** argv) { return common::ProgramMain(argc, argv, Executa); }
