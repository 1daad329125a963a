#pragma once
// HabilitaMenu: trims a main menu to the signed-in user's rights. Every
// item at every level is visited (the pop-up menus are not): a super group
// keeps the menu as designed; otherwise items named in FUNCOES are hidden
// unless granted, and B002-B004 are disabled. Hiding a heading hides what
// is under it.
#include "backoffice/dm.h"

#include <platform/ui/menus.h>

namespace backoffice {

void HabilitaMenu(platform::ui::MainMenu& menu, const DireitosMenu& direitos);
// The number of items of the main menu, every level.
int ContaMenus(platform::ui::MainMenu& menu);

}  // namespace backoffice
