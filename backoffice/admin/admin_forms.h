#pragma once
// The about box TFrmSobre, the shut-down question TfEncerraSistema and the
// register of cash-register messages TfrmMensagens.
#include "backoffice/base/contexto_forms.h"

#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace backoffice::admin {

class TFrmSobre : public common::TForm {
    ContextoForms cx_;  // the database and session it works on

public:
    TFrmSobre(platform::ui::Component* owner, const ContextoForms& cx);
    platform::ui::Panel* Panel1;
    platform::ui::Label *LTitulo, *LSubtitulo, *LLinha1, *LLinha2;
    platform::ui::Label *LSistema, *lblRelease, *Lbanco;
    platform::ui::Label *LNFe, *LBoletos, *LSintegra;  // the three pictures' places, with their hints

    void FormShow();
};

class TfEncerraSistema : public common::TForm {
public:
    explicit TfEncerraSistema(platform::ui::Component* owner = nullptr);
    platform::ui::Label *LPergunta, *LAviso;
    platform::ui::BitBtn *sBitBtn1, *sBitBtn2, *sBitBtn3;
    // 1 backup and close, 2 close without backup, 3 do not close.
    unsigned char vretorno = 3;
};

class TfrmMensagens : public common::TForm {
    ContextoForms cx_;  // the database and session it works on

public:
    TfrmMensagens(platform::ui::Component* owner, const ContextoForms& cx);
    platform::ui::Label* Label1;
    common::TEdit* Edit1;
    platform::ui::SpeedButton *sSpeedButton1, *sSpeedButton2;
    platform::db::MemDataSet CDSMen;
    platform::ui::DataSource* DSMen;
    platform::ui::DBGrid* DBGrid1;

    void FormShow();
    void AtualizaMens();
    void AdicionaClick();
    void ExcluiClick();
};

}  // namespace backoffice::admin
