#include "backoffice/menu_rights.h"

namespace backoffice {

namespace {

template <class F>
void Visita(platform::ui::MenuItem& item, const F& f) {
    for (int i = 0; i < item.Count(); ++i) {
        f(item.Items(i));
        Visita(item.Items(i), f);
    }
}

}  // namespace

void HabilitaMenu(platform::ui::MainMenu& menu, const DireitosMenu& direitos) {
    Visita(menu.Items(), [&](platform::ui::MenuItem& it) {
        it.SetVisible(direitos.Visivel(it.Name(), it.Visible()));
        if (!direitos.Habilitado(it.Name())) it.SetEnabled(false);
    });
}

int ContaMenus(platform::ui::MainMenu& menu, std::initializer_list<platform::ui::PopupMenu*> popups) {
    int n = 0;
    const auto conta = [&](platform::ui::MenuItem&) { ++n; };
    Visita(menu.Items(), conta);
    for (auto* p : popups)
        if (p) Visita(p->Items(), conta);
    return n;
}

}  // namespace backoffice
