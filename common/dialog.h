#pragma once
// The common message box: MensagemDialogo shows a text with a title and an
// icon kind and answers whether Sim (or OK) closed it.
#include "common/interposer.h"

#include <platform/ui/extctrls.h>

#include <string>

namespace common {

class TfrmDialog : public TForm {
public:
    explicit TfrmDialog(platform::ui::Component* owner = nullptr);

    platform::ui::Label* ICOQ;
    platform::ui::Label* IcoE;
    platform::ui::Label* IcoI;
    platform::ui::Label* Men;
    platform::ui::Panel* Panel1;
    platform::ui::Panel* Panel2;
    platform::ui::Button* Nao;
    platform::ui::Button* Sim;

    int OP = 0;
    std::string ICONE;

    // Sizes the box to the text and sets icon and buttons by ICONE:
    // "PERGUNTA" Sim and Não; "ERRO" and "INFO" one "OK"; anything else
    // keeps the question look.
    void FormShow();
    // Height of the text + 120, width of the text + 80 (at least 200).
    void Dimensiona();
    void SimClick();
    void NaoClick();
};

// Empty title: the application's; empty kind: "INFO". "\r" in the text is a
// line break. True when Sim/OK closed the box; the close box answers false.
bool MensagemDialogo(const std::string& texto, const std::string& titulo = "", const std::string& icone = "INFO");

}  // namespace common
