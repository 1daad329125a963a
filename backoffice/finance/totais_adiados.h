#pragma once
// The open list's totals read apart from its first page.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/receber.h"

#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>

namespace backoffice::finance {

// The open list's totals read in slices on the event loop once its first
// page shows (at once when that page held every row); `pronto` receives them.
// A new search, Cancela or the window's end drops a pending one; what needs
// the figures calls Termina first, which finishes it here and now.
class TotaisAdiados {
public:
    using Pronto = std::function<void(const TotaisAReceber&)>;
    explicit TotaisAdiados(ui::Component* dono);
    void Inicia(std::unique_ptr<LeituraAReceber> leitura, Pronto pronto);
    void Cancela();
    bool Pendente() const { return leitura_ != nullptr; }
    bool Termina();  // true when one was pending

private:
    void Fatia();
    ui::Timer* timer_;
    std::unique_ptr<LeituraAReceber> leitura_;
    Pronto pronto_;
};

}  // namespace backoffice::finance
