#include "pos/forms/escala.h"

#include <common/interposer.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

namespace pos {
namespace {

namespace ui = platform::ui;

class Escala : public ui::testing::UiTest {};

struct Janela : common::TForm {
    ui::Label* rotulo = new ui::Label(this);
    ui::Edit* campo = new ui::Edit(this);
    Janela() {
        SetBounds(0, 0, 640, 400);
        rotulo->SetParent(this);
        rotulo->SetBounds(100, 100, 80, 20);
        ui::Font f;
        f.size = 10;
        rotulo->SetFont(f);
        campo->SetParent(this);
        campo->SetBounds(200, 100, 100, 24);
    }
};

TEST_F(Escala, FatoresDeAlturaPorTela) {
    Janela a;
    ScaleForm(a, false, FatoresDaTela(800, 600));
    EXPECT_EQ(a.Height(), 352);  // 88.125 % of 400, half to even
    EXPECT_EQ(a.Width(), 500);
    EXPECT_EQ(a.Left(), 150);
    EXPECT_EQ(a.campo->Left(), 156);
    // 10 x 78.125 % (label, 4:3), then x 78.125 % again (own font).
    EXPECT_EQ(a.rotulo->Font().size, 6);

    Janela b;
    ScaleForm(b, false, FatoresDaTela(1920, 1080));
    EXPECT_EQ(b.Height(), 656);  // 164.0625 % of 400
    EXPECT_EQ(b.rotulo->Font().size, 16);  // mean only: wide screen

    Janela c;
    ScaleForm(c, false, FatoresDaTela(1024, 768));
    EXPECT_EQ(c.Height(), 400);
    EXPECT_EQ(c.rotulo->Font().size, 10);
}

}  // namespace
}  // namespace pos
