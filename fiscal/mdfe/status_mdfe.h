#pragma once
// The MDF-e windows the back office creates or opens: the status window
// (created at start-up, kept until the end) and the manifest form. Their
// content comes with the MDF-e forms.
#include <common/interposer.h>

namespace fiscal::mdfe {

class TfrmStatusMDFe : public common::TForm {
public:
    explicit TfrmStatusMDFe(platform::ui::Component* owner = nullptr) : TForm(owner) {
        SetName("frmStatusMDFe");
        SetCaption("Status");
        SetBorderStyle(platform::ui::BorderStyle::None);
        SetPosition(platform::ui::Position::ScreenCenter);
        Criado();
    }
};

class TfrmMDFe : public common::TForm {
public:
    explicit TfrmMDFe(platform::ui::Component* owner = nullptr) : TForm(owner) {
        SetName("frmMDFe");
        SetCaption("Manifesto de Transporte");
        Criado();
    }
};

}  // namespace fiscal::mdfe
