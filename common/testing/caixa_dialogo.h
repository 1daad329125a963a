#pragma once
// The common message box (MensagemDialogo) for the key tables: given a modal
// form, its text as shown (line breaks as "\n") when it is the box, answered
// Sim/OK for 0, IDYES and IDOK and Não (or its close box) otherwise; its
// title kept in `titulos` when given.
#include <common/dialog.h>

#include <platform/ui/messages.h>

#include <optional>
#include <string>
#include <vector>

namespace common::testing {

inline std::optional<std::string> CaixaDoDialogo(platform::ui::Form& f, int resposta,
                                                 std::vector<std::string>* titulos = nullptr) {
    auto* d = dynamic_cast<TfrmDialog*>(&f);
    if (!d) return std::nullopt;
    if (titulos) titulos->push_back(d->Caption());
    const std::string texto = d->Men->Caption();
    if (resposta == 0 || resposta == platform::ui::IDYES || resposta == platform::ui::IDOK) d->SimClick();
    else if (d->Nao->Visible()) d->NaoClick();
    else d->Close();
    return texto;
}

}  // namespace common::testing
