#pragma once
// Screen scaling of the point of sale's forms, designed for 1024 x 768:
// PW = screen width x 100 / 1024, PH = screen height x 100 / 768.
#include <platform/ui/form.h>

namespace pos {

struct FatoresTela {
    int largura = 1024, altura = 768;
    double PW = 100, PH = 100;
};
FatoresTela FatoresDaTela(int largura, int altura);
// The station's screen.
FatoresTela FatoresDaTela();

// Scales the form and its controls (sizes rounded, halves to even): a full
// screen form by PW/PH from the corner; otherwise its height by the
// height factor (FatorAlturaForm) and its width by PW, centred. Controls
// get their bounds scaled, labels their font by PW on 4:3 screens, and every
// control with a font of its own the mean of PW and PH.
void ScaleForm(platform::ui::Form& f, bool telaInteira, const FatoresTela& t = FatoresDaTela());

}  // namespace pos
