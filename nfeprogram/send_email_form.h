#pragma once
// TFrmSendEmail ("Email"): the e-mail form callers fill (recipient,
// subject, text, attachments) and show modally. Sending through the
// signed-in user's mail account comes with the NF-e program's forms.
#include <common/interposer.h>

#include <platform/ui/stdctrls.h>

namespace nfeprogram {

class TFrmSendEmail : public common::TForm {
public:
    explicit TFrmSendEmail(platform::ui::Component* owner = nullptr) : TForm(owner) {
        namespace ui = platform::ui;
        SetName("FrmSendEmail");
        SetCaption("Email");
        EdtPara = new common::TEdit(this);
        EdtPara->SetName("EdtPara");
        EdtPara->SetParent(this);
        EdtAssunto = new common::TEdit(this);
        EdtAssunto->SetName("EdtAssunto");
        EdtAssunto->SetParent(this);
        MemoMensagem = new common::TMemo(this);
        MemoMensagem->SetName("MemoMensagem");
        MemoMensagem->SetParent(this);
        LbAnexos = new ui::ListBox(this);
        LbAnexos->SetName("LbAnexos");
        LbAnexos->SetParent(this);
        Criado();
    }
    common::TEdit* EdtPara;
    common::TEdit* EdtAssunto;
    common::TMemo* MemoMensagem;
    platform::ui::ListBox* LbAnexos;  // full file paths, one per entry
};

}  // namespace nfeprogram
