/*
 * Resizes a finished form for the actual screen: its own bounds first, then one pass over its
 * components for bounds, images, columns and panels, and last a recursive walk over the control
 * tree for fonts. It works from the current sizes, so a second call on the same form would scale
 * it again.
 */
#include "common/escala_tela.h"

#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/imagelist.h>
#include <platform/ui/stdctrls.h>

#include <algorithm>
#include <cmath>

namespace common {

namespace ui = platform::ui;

namespace {

// Halves go to the even neighbour, as the screen scaling always did.
int Arredonda(double v) { return static_cast<int>(std::nearbyint(v)); }

void EscalaFonte(ui::Control& c, double fator) {
    ui::Font f = c.Font();
    f.size = std::max(1, Arredonda(f.size * fator / 100));
    c.SetFont(f);
}

void Fontes(ui::Control& c, double media) {
    if (c.HasOwnFont()) EscalaFonte(c, media);
    for (ui::Control* filho : c.Controls()) Fontes(*filho, media);
}

}  // namespace

void EscalaFormulario(ui::Form& f, bool telaInteira, const FatoresTela& t) {
    // Divided as double: in integers 768 / 1024 would be 0.
    const double ratio = static_cast<double>(t.altura) / t.largura;
    const double media = (t.PW + t.PH) / 2;
    f.SetPosition(ui::Position::Designed);
    if (telaInteira) {
        f.SetBounds(0, 0, Arredonda(f.Width() * t.PW / 100), Arredonda(f.Height() * t.PH / 100));
    } else {
        // At 800 x 600 PW is 78.125 and the height factor 88.125, so a 400 x 300 form becomes 312
        // x 264 (312.5 goes to the even side), placed at 244, 168.
        const int h = Arredonda(FatorAlturaForm(t) * f.Height() / 100), w = Arredonda(f.Width() * t.PW / 100);
        f.SetBounds((t.largura - w) / 2, (t.altura - h) / 2, w, h);
    }
    for (std::size_t i = f.ComponentCount(); i-- > 0;) {
        // The tables' pictures keep the size they were drawn for.
        if (auto* l = dynamic_cast<ui::ImageList*>(f.Components(i)); l && l->Name() != "ImagensMesas")
            l->SetSize(Arredonda(l->Width() * media / 100), Arredonda(l->Height() * media / 100));
        auto* c = dynamic_cast<ui::Control*>(f.Components(i));
        if (!c) continue;
        c->SetBounds(Arredonda(c->Left() * t.PW / 100), Arredonda(c->Top() * t.PH / 100),
                     Arredonda(c->Width() * t.PW / 100), Arredonda(c->Height() * t.PH / 100));
        if (auto* l = dynamic_cast<ui::Label*>(c); l && ratio >= 0.75) EscalaFonte(*l, t.PW);
        if (auto* g = dynamic_cast<ui::DBGrid*>(c)) {
            EscalaFonte(*g, media);
            for (auto& col : g->Columns()) col.width = Arredonda(col.width * t.PW / 100);
            g->ApplyColumns();
        }
        if (auto* s = dynamic_cast<ui::StatusBar*>(c))
            for (int p = 0; p < s->PanelCount(); ++p) s->SetPanelWidth(p, Arredonda(s->PanelWidth(p) * t.PW / 100));
    }
    // Runs after the loop and so works on its results: at 800 x 600 a label of size 12 becomes 9
    // there and 7 here.
    Fontes(f, media);
}

}  // namespace common
