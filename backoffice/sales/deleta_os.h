#pragma once
// TfrmDeletaOS ("Senha de exclusão"): the supervisor-password prompt for
// deletions, created at start-up and kept until the end. Its prompt and
// check come with the service-order forms.
#include <common/interposer.h>

namespace backoffice::sales {

class TfrmDeletaOS : public common::TForm {
public:
    explicit TfrmDeletaOS(platform::ui::Component* owner = nullptr) : TForm(owner) {
        SetName("frmDeletaOS");
        SetCaption("Senha de exclusão");
        SetBorderStyle(platform::ui::BorderStyle::Single);
        SetPosition(platform::ui::Position::ScreenCenter);
        Criado();
    }
};

}  // namespace backoffice::sales
