#pragma once
// Screen scaling of the forms designed for 1024 x 768, one for every program
// that scales its forms so (the point of sale, the kitchen monitor).
#include <common/fatores_tela.h>

#include <platform/ui/form.h>

namespace common {

// Scales the form and its controls (sizes rounded, halves to even): a full
// screen form by PW/PH from the corner, else its height by FatorAlturaForm and
// its width by PW, centred; its designed position is kept. Then each control
// from the last to the first: its bounds by PW/PH; labels' font by PW on 4:3
// or taller screens; data grids' font by the mean of PW and PH and their
// column widths by PW; status bars' panel widths by PW; the form's image
// lists by the mean, except "ImagensMesas". Last, depth first
// from the form, every control with a font of its own by the mean (a label or
// grid scaled before is scaled again).
void EscalaFormulario(platform::ui::Form& f, bool telaInteira, const FatoresTela& t);

}  // namespace common
