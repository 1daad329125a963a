#pragma once
// HabilitaMenu: trims a main menu to the signed-in user's rights. Every
// item at every level is visited (the pop-up menus are not): a super group
// keeps the menu as designed; otherwise items named in FUNCOES are hidden
// unless granted, and B002-B004 are disabled. Hiding a heading hides what
// is under it. Hiding only trims what is seen: the right to open is asked
// again by AbreForm (menu_registry.h), whatever the route.
#include "backoffice/dm.h"

#include <platform/ui/menus.h>

#include <initializer_list>

namespace backoffice {

void HabilitaMenu(platform::ui::MainMenu& menu, const DireitosMenu& direitos);
// The number of menu items the main form owns: the main menu's at every
// level and those of its pop-up menus.
int ContaMenus(platform::ui::MainMenu& menu, std::initializer_list<platform::ui::PopupMenu*> popups = {});

}  // namespace backoffice
