/*
 * Puts a long digit string and accented two-line text on the clipboard in turn, expects each to
 * read back unchanged, then checks that after Clear the clipboard reads as an empty string.
 */
#include <platform/ui/clipboard.h>
#include <platform/ui/testing/uitest.h>

namespace platform::ui::testing {
namespace {

class ClipboardTest : public UiTest {};

TEST_F(ClipboardTest, TextRoundTripsAsUtf8AndClears) {
    Clipboard().SetText("35201212345678000199650010000001231000001234");
    EXPECT_EQ(Clipboard().AsText(), "35201212345678000199650010000001231000001234");
    Clipboard().SetText("Rejeição: Duplicidade de NF-e\ncom diferença na chave");
    EXPECT_EQ(Clipboard().AsText(), "Rejeição: Duplicidade de NF-e\ncom diferença na chave");
    Clipboard().Clear();
    EXPECT_EQ(Clipboard().AsText(), "");
}

}  // namespace
}  // namespace platform::ui::testing
