#pragma once
// How a sales window wires its events: its buttons to their handlers and
// what it lets go of as it closes.
#include <common/campo_codigo.h>
#include <common/eventos_form.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/form.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace backoffice::sales {

using common::Liga;
template <class Form>
void Cliques(Form* f, common::HandlersDoForm<Form> botoes) {
    common::AoClicar<Form>(f, botoes);
}

// The code field's lookup key opens its lookup before the form's own keys see it.
inline void ConsultaNaTecla(platform::ui::Form& f, const std::unique_ptr<common::CampoCodigo>& campo) {
    f.OnKeyDown = [&campo, teclas = f.OnKeyDown](platform::ui::Component& c, platform::ui::Word& key,
                                                  platform::ui::ShiftState s) {
        if (campo->UsaTecla(key)) {
            key = 0;
            campo->AbreConsulta();
            return;
        }
        if (teclas) teclas(c, key, s);
    };
}

// As it closes: its queries closed, its transaction committed, then its own last step.
inline void FechaAoSair(platform::ui::Form& f, platform::db::Transaction& tr,
                        std::initializer_list<platform::db::Query*> consultas = {}, std::function<void()> depois = {}) {
    f.OnClose = [&tr, qs = std::vector<platform::db::Query*>(consultas), depois = std::move(depois)](
                    platform::ui::Component&, platform::ui::CloseAction&) {
        for (auto* q : qs) q->Close();
        if (tr.InTransaction()) tr.Commit();
        if (depois) depois();
    };
}

}  // namespace backoffice::sales
