#pragma once
// The MDF-e progress window: borderless, centred, one label; the back
// office creates it at start-up and the manifest form shows the
// component's state in it while a call to the tax service blocks.
#include <common/interposer.h>
#include <platform/ui/application.h>
#include <platform/ui/stdctrls.h>

#include <string>

namespace fiscal::mdfe {

class TfrmStatusMDFe : public common::TForm {
public:
    explicit TfrmStatusMDFe(platform::ui::Component* owner = nullptr) : TForm(owner) {
        SetName("frmStatusMDFe");
        SetCaption("Status");
        SetBorderStyle(platform::ui::BorderStyle::None);
        SetPosition(platform::ui::Position::ScreenCenter);
        SetClientSize(360, 60);
        lblStatus = new platform::ui::Label(this);
        lblStatus->SetName("lblStatus");
        lblStatus->SetBounds(16, 20, 330, 20);
        if (!Instancia()) Instancia() = this;
        Criado();
    }
    ~TfrmStatusMDFe() override {
        if (Instancia() == this) Instancia() = nullptr;
    }
    // The window the back office created at start-up, if any.
    static TfrmStatusMDFe*& Instancia() {
        static TfrmStatusMDFe* p = nullptr;
        return p;
    }
    // Puts the text in, shows the window in front and paints it at once.
    void MostrarStatus(const std::string& texto) {
        lblStatus->SetCaption(texto);
        if (!Visible()) Show();
        BringToFront();
        platform::ui::Application::ProcessMessages();
    }
    void Fechar() {
        if (Visible()) Hide();
        platform::ui::Application::ProcessMessages();
    }
    platform::ui::Label* lblStatus;
};

}  // namespace fiscal::mdfe
