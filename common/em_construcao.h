#pragma once
// The stand-in of a form not built yet: it names the form, says the function
// is not available in this version and closes with its button or Esc.
#include "common/interposer.h"

#include <string>

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace common {

class TFrmEmConstrucao : public TForm {
public:
    TFrmEmConstrucao(platform::ui::Component* owner, const std::string& classe, const std::string& titulo);
    const std::string& Classe() const { return classe_; }
    platform::ui::Label* LMensagem;
    platform::ui::Button* BtnFechar;

private:
    std::string classe_;
};

}  // namespace common
