#pragma once
// A form's handlers tied to its controls' events from one list.
#include <platform/ui/component.h>

#include <initializer_list>
#include <utility>

namespace common {

template <class Form>
using HandlersDoForm = std::initializer_list<std::pair<platform::ui::Control*, void (Form::*)()>>;

// Each control's `evento` runs its handler of the form.
template <class Form>
void Liga(Form* f, platform::ui::NotifyEvent platform::ui::Control::*evento, HandlersDoForm<Form> controles) {
    for (auto [c, h] : controles) c->*evento = [f, h](platform::ui::Component&) { (f->*h)(); };
}

// Each control's click runs its handler of the form.
template <class Form>
void AoClicar(Form* f, HandlersDoForm<Form> controles) {
    Liga(f, &platform::ui::Control::OnClick, controles);
}

// Leaving each control runs its handler of the form.
template <class Form>
void AoSair(Form* f, HandlersDoForm<Form> controles) {
    Liga(f, &platform::ui::Control::OnExit, controles);
}

template <class Form>
void AoDuploClique(Form* f, HandlersDoForm<Form> controles) {
    Liga(f, &platform::ui::Control::OnDblClick, controles);
}

}  // namespace common
