#pragma once
// The Sintegra day's fixture: the purchase and the invoice steps live in two
// units (the entry's cost header cannot share one with the invoice calculation's).
#include "backoffice/tests/dia_loja.h"

#include <string>
#include <vector>

namespace backoffice::testing {

class SintegraDoDia : public DiaDaLoja {
protected:
    // The next `n` modal windows are closed, their captions kept in `vistos_`.
    void FechaModais(int n) {
        for (int i = 0; i < n; ++i)
            OnNextModal([this](platform::ui::Form& m) {
                vistos_.push_back(m.Caption());
                m.Close();
            });
    }
    std::string Vistos() const {
        std::string s;
        for (const auto& v : vistos_) s += "[" + v + "]";
        return s;
    }
    std::vector<std::string> vistos_;
    // The menu's purchase entry: supplier 1's note 2210 of 10 x 19,50, finished.
    void CompraFinalizada();
    // The menu's invoice to customer 2 of 12 cans, finished, its NF-e sent when `enviar`;
    // the note's code.
    std::string NotaFinalizada(bool enviar);
    std::vector<platform::ui::Form*> abertos_;
};

}  // namespace backoffice::testing
