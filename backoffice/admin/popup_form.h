#pragma once
// TPopup: the notice that slides up from the bottom-right corner when the
// company has overdue accounts (common's notice); a click on the text of a
// financial notice opens the financial summary.
#include <common/aviso.h>

#include <functional>

namespace backoffice::admin {

class TPopup : public common::TPopup {
public:
    explicit TPopup(platform::ui::Component* owner = nullptr) : common::TPopup(owner) {}
    // Run by a click on the text of a financial notice, before the summary opens.
    std::function<void()> AoAbrirResumo;

    void MenClick() override;
};

}  // namespace backoffice::admin
