/*
 * Tests the modal input box: accepting and cancelling, a masked value, hidden text and sizes taken
 * from the font. Each callback given to OnNextModal plays the user inside the box, so it is
 * registered before the InputBoxMascara call it serves. The text comes back through the last
 * string argument, which a cancel leaves as it was.
 */
#include <common/input_mascara.h>

#include <platform/ui/edits.h>
#include <platform/ui/testing/uitest.h>

namespace {

namespace ui = platform::ui;

class InputMascara : public ui::testing::UiTest {};

// Gives null both when the name is missing and when the component is not a T; Edit() dereferences
// the result, so it needs a MaskEdit named "Edit".
template <class T = ui::Component> T* Acha(ui::Form& f, const std::string& nome) {
    for (std::size_t i = 0; i < f.ComponentCount(); ++i)
        if (f.Components(i)->Name() == nome) return dynamic_cast<T*>(f.Components(i));
    return nullptr;
}

ui::MaskEdit& Edit(ui::Form& f) { return *Acha<ui::MaskEdit>(f, "Edit"); }

TEST_F(InputMascara, OkTakesTheTypedTextAndEscKeepsTheValue) {
    std::string valor = "12";
    OnNextModal([](ui::Form& f) {
        EXPECT_EQ(f.Caption(), "Mesa");
        ui::MaskEdit& e = Edit(f);
        EXPECT_EQ(e.Text(), "12");
        EXPECT_TRUE(e.Focused());
        Type("34");  // the whole value is selected: typing replaces it
        PressKey(ui::VK_RETURN);
    });
    EXPECT_TRUE(common::InputBoxMascara("Mesa", "Número da mesa:", "", valor));
    EXPECT_EQ(valor, "34");

    OnNextModal([](ui::Form&) {
        Type("99");
        PressKey(ui::VK_ESCAPE);
    });
    EXPECT_FALSE(common::InputBoxMascara("Mesa", "Número da mesa:", "", valor));
    EXPECT_EQ(valor, "34");
}

TEST_F(InputMascara, MaskPasswordAndDialogUnits) {
    std::string valor;
    const common::TamanhoCaractere u = common::TamanhoMedioCaractere(ui::Font{});
    ASSERT_GT(u.largura, 0);
    ASSERT_GT(u.altura, 0);
    OnNextModal([u](ui::Form& f) {
        ui::MaskEdit& e = Edit(f);
        // Dialog units to pixels, rounded to the nearest: a quarter of the character width across,
        // an eighth of its height down. A width of 7 gives (180 * 7 + 2) / 4 = 315.
        EXPECT_EQ(f.ClientWidth(), (180 * u.largura + 2) / 4);
        auto* ok = Acha<ui::Button>(f, "Ok");
        auto* cancelar = Acha<ui::Button>(f, "Cancelar");
        ASSERT_TRUE(ok && cancelar);
        EXPECT_EQ(cancelar->Caption(), "Cancelar");
        EXPECT_EQ(ok->Top(), (41 * u.altura + 4) / 8);
        EXPECT_EQ(cancelar->Left(), (92 * u.largura + 2) / 4);
        Type("1234");
        EXPECT_EQ(e.EditText(), "12-34");
        ok->Click();
    });
    EXPECT_TRUE(common::InputBoxMascara("Hora", "Hora:", "99-99;0;_", valor));
    // The dash belongs to the mask: it shows in EditText but is left out of the returned value.
    EXPECT_EQ(valor, "1234");

    std::string senha = "velha";
    OnNextModal([](ui::Form& f) {
        Type("abc");
        EXPECT_NE(Edit(f).EditText(), "abc");  // shown hidden
        PressKey(ui::VK_RETURN);
    });
    EXPECT_TRUE(common::InputBoxMascara("Senha", "Senha:", "", senha, true));
    EXPECT_EQ(senha, "abc");

    ui::Font grande;
    grande.size = 20;
    const common::TamanhoCaractere g = common::TamanhoMedioCaractere(grande);
    EXPECT_GT(g.largura, u.largura);
    EXPECT_GT(g.altura, u.altura);
}

}  // namespace
