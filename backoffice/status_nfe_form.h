#pragma once
// TFrmStatusNfe: the borderless window that names what the NF-e component
// is doing with SEFAZ. While it shows, the window that started the call
// takes no input, so the same call cannot be started twice.
#include <common/interposer.h>

#include <platform/ui/stdctrls.h>

#include <string>

namespace backoffice {

class TDMFiscal;

class TFrmStatusNfe : public common::TForm {
public:
    explicit TFrmStatusNfe(platform::ui::Component* owner = nullptr);
    platform::ui::Label* LblStatus;

    // Shows the text and blocks the active window; "" hides and unblocks.
    void Mostra(const std::string& texto);

private:
    platform::ui::Form* bloqueada_ = nullptr;
};

// Gives the fiscal components their window layer: the message box, this
// window (created on first need, reused) and the repaint.
void LigaJanelasFiscais(TDMFiscal& f);

}  // namespace backoffice
