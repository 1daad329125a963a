#pragma once
// Small windows of the start-up: the counter menu, the loading window, the
// web-service status and the progress window; the sliding notice.
#include <common/aviso.h>
#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <string>

namespace pos {

// The counter menu: its buttons have no action yet; Image8 ends the program.
class TfrmMenuBalcao : public common::TForm {
public:
    explicit TfrmMenuBalcao(platform::ui::Component* owner = nullptr);
    platform::ui::Label *LTitulo, *Label1, *sLabelFX2;
    platform::ui::SpeedButton* Botoes[4];
    platform::ui::Image* Image8;
};

// "Aguarde, Carregando...": the caller shows it, writes each step with
// Passo (pending window messages run) and closes it.
class TfrmCarrega : public common::TForm {
public:
    explicit TfrmCarrega(platform::ui::Component* owner = nullptr);
    void Passo(const std::string& texto);
    platform::ui::Label* Men;
    platform::ui::Timer* tmr1;
};

// "Comunicação com WebService".
class TfrmStatus : public common::TForm {
public:
    explicit TfrmStatus(platform::ui::Component* owner = nullptr);
    platform::ui::Label* lblStatus;
};

// "Aguarde...": the panel's caption carries the step being run.
class TfrmStatusGerando : public common::TForm {
public:
    explicit TfrmStatusGerando(platform::ui::Component* owner = nullptr);
    platform::ui::Panel* pnl1;
};

// The point of sale's notices slide up as the back office's do; it has no
// financial summary to open.
using TPopup = common::TPopup;
using TAvisoPDV = common::TAvisoDeslizante;
// The station's one slide (a notice at a time).
TAvisoPDV& AvisosPDV();
void MostraPopUp(const std::string& titulo, const std::string& mensagem, bool financeiro);

// The details of a failed logged statement for user 1: "Deseja visualizar os
// detalhes?" (OK / Cancel, titled "SQL"); on OK a text box captioned with the
// query's name holds the error text for copying.
void DetalhesDoErroSQL(const std::string& nome, const std::string& erro);

}  // namespace pos
