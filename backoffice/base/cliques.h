#pragma once
// A window's buttons wired to its own handlers from one list, in place of
// one OnClick lambda a button.
#include <platform/ui/component.h>
#include <common/eventos_form.h>

#include <initializer_list>
#include <utility>

namespace backoffice {

template <class Janela>
void LigaCliques(Janela* janela, common::HandlersDoForm<Janela> botoes) {
    common::AoClicar<Janela>(janela, botoes);
}

}  // namespace backoffice
