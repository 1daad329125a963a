#pragma once
// A panel of a purchase posting (the entry's, the invoice's header and item
// panels) as a table: its controls in tab order, each with its kind, name,
// caption and place.
#include "backoffice/purchases/form_helpers.h"

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace backoffice::purchases::detail {

// An edit, a value, a masked edit or a combo (a drop-down list) under its
// caption (none when empty; `y` is the caption's); a check box, a button, a
// label or a radio group showing it (`y` is its own). The kind is the
// member's.
struct ControleDoPainel {
    std::variant<common::TEdit**, common::TCurrencyEdit**, common::TMaskEdit**, common::TComboBox**, ui::CheckBox**,
                 ui::Button**, ui::Label**, ui::RadioGroup**>
        controle;
    const char* nome;
    const char* texto;
    int x, y, w;
    bool soLeitura = false;
    int casas = -1;               // decimal places; -1 the value's own
    int maximo = 0;               // the longest text; 0 no limit
    const char* mascara = nullptr;
    std::vector<std::string> itens = {};  // a combo's or a radio group's
    int colunas = 0;              // a radio group's; 0 its own
    int altura = 0;               // a label's or a radio group's; 0 a label's 15

    ControleDoPainel& SoLeitura() { return soLeitura = true, *this; }
    ControleDoPainel& Casas(int n) { return casas = n, *this; }
    ControleDoPainel& Maximo(int n) { return maximo = n, *this; }
    ControleDoPainel& Mascara(const char* m) { return mascara = m, *this; }
    ControleDoPainel& Itens(std::vector<std::string> i) { return itens = std::move(i), *this; }
    ControleDoPainel& Colunas(int n) { return colunas = n, *this; }
    ControleDoPainel& Altura(int h) { return altura = h, *this; }
};

// The panel `nome` on `pai` with its controls made in the table's order.
inline ui::Panel* PainelDoLancamento(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w,
                                     int h, std::initializer_list<ControleDoPainel> controles) {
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
                } else if constexpr (std::is_same_v<T, ui::Label>) {
                    *alvo = Poe<ui::Label>(dono, painel, c.nome, c.x, c.y, c.w, c.altura ? c.altura : 15);
                    if (*c.texto) (*alvo)->SetCaption(c.texto);
                } else if constexpr (std::is_same_v<T, ui::RadioGroup>) {
                    auto* r = Poe<ui::RadioGroup>(dono, painel, c.nome, c.x, c.y, c.w, c.altura);
                    r->SetCaption(c.texto);
                    if (c.colunas) r->SetColumns(c.colunas);
                    for (const std::string& i : c.itens) r->Items().Add(i);
                    *alvo = r;
                } else {
                    T* e = Cria<T>(dono, painel, c.nome, c.texto, c.x, c.y, c.w);
                    if constexpr (std::is_same_v<T, common::TComboBox>) {
                        e->SetStyle(ui::ComboStyle::DropDownList);
                        for (const std::string& i : c.itens) e->Items().Add(i);
                    } else {
                        if (c.soLeitura) e->SetReadOnly(true);
                    }
                    if constexpr (std::is_same_v<T, common::TCurrencyEdit>) {
                        if (c.casas >= 0) e->SetDecimalPlaces(c.casas);
                    }
                    if constexpr (std::is_same_v<T, common::TEdit>) {
                        if (c.maximo > 0) e->SetMaxLength(c.maximo);
                    }
                    if constexpr (std::is_same_v<T, common::TMaskEdit>) {
                        if (c.mascara) e->SetEditMask(c.mascara);
                    }
                    *alvo = e;
                }
            },
            c.controle);
    return painel;
}

}  // namespace backoffice::purchases::detail
