/*
 * Builds small menu trees in memory and checks how backoffice::ContaMenus counts their items and
 * how backoffice::HabilitaMenu hides and disables them by the codes in a DireitosMenu. The count
 * takes in headings, nested items and hidden items, and the rights are then applied to the same
 * tree that was counted.
 */
#include <backoffice/menu_rights.h>

#include <platform/ui/testing/uitest.h>

namespace {

namespace ui = platform::ui;

class MenuRights : public ui::testing::UiTest {};

ui::MenuItem& Item(ui::MenuItem& pai, const char* nome, bool visivel = true) {
    auto* it = new ui::MenuItem(pai);
    it->SetName(nome);
    it->SetCaption(nome);
    it->SetVisible(visivel);
    return *it;
}

TEST_F(MenuRights, EveryLevelIsTrimmed) {
    ui::Form f;
    ui::MainMenu menu(&f);
    auto& cadastros = Item(menu.Items(), "Cadastros");
    auto& c009 = Item(cadastros, "C009");
    auto& b002 = Item(cadastros, "B002");
    auto& s002 = Item(cadastros, "S002");
    auto& nota = Item(menu.Items(), "NotaFiscal2", false);
    auto& m019 = Item(nota, "M019", false);
    EXPECT_EQ(backoffice::ContaMenus(menu), 6);
    ui::PopupMenu popup(&f);
    Item(popup.Items(), "Pop1");
    EXPECT_EQ(backoffice::ContaMenus(menu, {&popup}), 7);  // pop-up items count too

    backoffice::DireitosMenu d;
    d.funcoes = {"C009", "B002", "M019", "NAOEXISTE"};
    d.concedidas = {"M019"};
    // A code listed in funcoes but missing from concedidas is hidden, as C009 and B002 are. S002
    // is in neither list and stays visible, and NAOEXISTE matches no item here.
    backoffice::HabilitaMenu(menu, d);
    EXPECT_TRUE(cadastros.Visible());
    EXPECT_FALSE(c009.Visible());
    EXPECT_FALSE(b002.Visible());
    EXPECT_FALSE(b002.Enabled());
    EXPECT_TRUE(s002.Visible());
    EXPECT_TRUE(m019.Visible());     // granted, yet under a hidden heading
    EXPECT_FALSE(nota.Visible());

    ui::MainMenu outro(&f);
    auto& b003 = Item(outro.Items(), "b003");
    d.super = true;
    backoffice::HabilitaMenu(outro, d);
    EXPECT_TRUE(b003.Visible());
    EXPECT_TRUE(b003.Enabled());
}

}  // namespace
