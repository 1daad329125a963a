#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/skin.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <QFont>
#include <QLabel>
#include <QWidget>

namespace platform::ui::testing {
namespace {

class SkinTest : public UiTest {
protected:
    void TearDown() override {
        Skin::SetActive(true);
        UiTest::TearDown();
    }
};

// The login switches the skin after the main window exists: a caption set
// big and bold before the switch must stay so, on and off, shown or not.
TEST_F(SkinTest, SwitchingKeepsFontsSetOnExistingControls) {
    Form f(nullptr);
    auto* panel = new Panel(&f);
    auto* title = new Label(&f);
    title->SetParent(panel);
    Font big;
    big.name = "Arial";
    big.size = 20;
    big.bold = true;
    title->SetFont(big);
    title->SetCaption("Retaguarda");
    ASSERT_EQ(title->Widget()->font().pointSize(), 20);
    for (bool shown : {false, true}) {
        if (shown) f.Show();
        for (bool on : {true, false, true, true}) {
            Skin::SetActive(on);
            ProcessEvents();
            const QFont q = title->Widget()->font();
            EXPECT_EQ(q.pointSize(), 20) << "shown=" << shown << " skin=" << on;
            EXPECT_TRUE(q.bold()) << "shown=" << shown << " skin=" << on;
        }
    }
}

// The sale screen's product caption is a panel's own text: under the look's
// sheet the panel's font must still reach it.
TEST_F(SkinTest, PanelCaptionTakesThePanelsFont) {
    Form f(nullptr);
    auto* panel = new Panel(&f);
    Font big;
    big.size = 24;
    big.bold = true;
    big.color = 0x0000FF;
    panel->SetFont(big);
    panel->SetCaption("CAIXA LIVRE");
    f.Show();
    ProcessEvents();
    auto* caption = panel->Widget()->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->font().pointSize(), 24);
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
}

}  // namespace
}  // namespace platform::ui::testing
