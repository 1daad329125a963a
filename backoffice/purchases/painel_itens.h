#pragma once
// The item panel of a purchase posting (the entry, the invoice) as a table:
// its controls in tab order, each with its kind, name, caption and place.
#include "backoffice/purchases/form_helpers.h"

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <initializer_list>
#include <type_traits>
#include <variant>

namespace backoffice::purchases::detail {

// An edit or a value under its caption (none when empty; `y` is the
// caption's), or a check box or a button showing it (`y` is its own).
struct ControleDoPainel {
    std::variant<common::TEdit**, common::TCurrencyEdit**, ui::CheckBox**, ui::Button**> controle;
    const char* nome;
    const char* texto;
    int x, y, w;
    bool soLeitura = false;
    int casas = -1;  // decimal places; -1 the value's own
    int maximo = 0;  // the longest text; 0 no limit

    ControleDoPainel& SoLeitura() { return soLeitura = true, *this; }
    ControleDoPainel& Casas(int n) { return casas = n, *this; }
    ControleDoPainel& Maximo(int n) { return maximo = n, *this; }
};

// The panel `nome` on `pai` with its controls made in the table's order.
inline ui::Panel* PainelDeItens(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w, int h,
                                std::initializer_list<ControleDoPainel> controles) {
    auto* painel = Poe<ui::Panel>(dono, pai, nome, x, y, w, h);
    for (const ControleDoPainel& c : controles)
        std::visit(
            [&](auto** alvo) {
                using T = std::remove_pointer_t<std::remove_pointer_t<decltype(alvo)>>;
                if constexpr (std::is_same_v<T, ui::Button>) {
                    *alvo = Botao(dono, painel, c.nome, c.texto, c.x, c.y, c.w);
                } else if constexpr (std::is_same_v<T, ui::CheckBox>) {
                    *alvo = Poe<ui::CheckBox>(dono, painel, c.nome, c.x, c.y, c.w, 20);
                    (*alvo)->SetCaption(c.texto);
                } else {
                    T* e = Cria<T>(dono, painel, c.nome, c.texto, c.x, c.y, c.w);
                    if (c.soLeitura) e->SetReadOnly(true);
                    if constexpr (std::is_same_v<T, common::TCurrencyEdit>) {
                        if (c.casas >= 0) e->SetDecimalPlaces(c.casas);
                    } else {
                        if (c.maximo > 0) e->SetMaxLength(c.maximo);
                    }
                    *alvo = e;
                }
            },
            c.controle);
    return painel;
}

}  // namespace backoffice::purchases::detail
