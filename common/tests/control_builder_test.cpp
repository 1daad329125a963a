// The plain dialog's keys: Enter goes through the controls in tab order and
// is eaten, other characters reach the control, Esc closes the form.
#include <common/control_builder.h>
#include <common/interposer.h>

#include <platform/ui/testing/uitest.h>

namespace {

namespace ui = platform::ui;

class ControlBuilder : public ui::testing::UiTest {};

TEST_F(ControlBuilder, EnterMovesToTheNextControlAndEscCloses) {
    common::TForm f(nullptr);
    auto* a = common::Cria<common::TEdit>(&f, &f, "A", 8, 8, 80);
    auto* b = common::Cria<common::TEdit>(&f, &f, "B", 8, 40, 80);
    f.SetKeyPreview(true);
    common::EscFechaEnterProximo(f);
    f.Show();
    Focus(*a);
    Type("1");
    PressKey(13);
    EXPECT_EQ(a->Text(), "1");
    EXPECT_EQ(f.ActiveControl(), b);
    PressKey(13);
    EXPECT_EQ(f.ActiveControl(), a);
    ASSERT_TRUE(f.Showing());
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.Showing());
}

}  // namespace
