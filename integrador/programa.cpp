#include "integrador/programa.h"

#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>

namespace integrador {

std::optional<int> Integrador::Start(const std::vector<std::string>&) {
    try {
        dm_ = std::make_unique<TDM>(ConfigIntegrador::Le(platform::sys::ProgramFolder()));
    } catch (const FaltandoConfiguracoes& e) {
        platform::ui::ShowMessage(e.what());
        return 1;
    } catch (const std::exception& e) {
        // A ZEROSRETIRA that is not a number: the conversion error, and the end.
        platform::ui::MessageBox(e.what(), platform::ui::Application::Title(), platform::ui::MB_ICONERROR);
        return 1;
    }
    janela_ = std::make_unique<TfrmIntegra>(nullptr, *dm_);
    return std::nullopt;
}

void Integrador::Stop() {
    if (janela_) janela_->ParaTrabalho();
    janela_.reset();
    dm_.reset();
}

}  // namespace integrador
