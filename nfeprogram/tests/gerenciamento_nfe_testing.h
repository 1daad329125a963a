#pragma once
// What the manager's window tests share: the common message box answered
// with its text kept.
#include <common/dialog.h>

#include <platform/ui/form.h>

#include <functional>
#include <string>
#include <vector>

namespace nfeprogram::testing {

// A modal step: the message box's text into `avisos` and OK pressed; any
// other window is named and closed.
inline std::function<void(platform::ui::Form&)> GuardaAviso(std::vector<std::string>& avisos) {
    return [&avisos](platform::ui::Form& f) {
        auto* d = dynamic_cast<common::TfrmDialog*>(&f);
        avisos.push_back(d ? d->Men->Caption() : "(outra janela: " + f.Caption() + ")");
        if (d) d->Sim->Click();
        else f.Close();
    };
}

}  // namespace nfeprogram::testing
