#pragma once
// A small input dialog with an edit mask, sized in dialog units of its font.
#include <platform/ui/types.h>

#include <string>

namespace common {

struct TamanhoCaractere {
    int largura = 0;  // average character width
    int altura = 0;   // text height
};

// The average width of "A".."Z" + "a".."z" and the text height in the font.
TamanhoCaractere TamanhoMedioCaractere(const platform::ui::Font& fonte);

// Asks for a value through a masked edit ("*" shown when senha is set). On
// "Ok" valor takes the text and the answer is true; on "Cancelar" or Esc
// valor stays as it was and the answer is false.
bool InputBoxMascara(const std::string& titulo, const std::string& prompt, const std::string& mascara,
                     std::string& valor, bool senha = false);

}  // namespace common
