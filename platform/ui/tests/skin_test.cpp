#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/skin.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <QFont>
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

}  // namespace
}  // namespace platform::ui::testing
