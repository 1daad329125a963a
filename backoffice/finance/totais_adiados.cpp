/*
 * Adds up a list's totals in short slices on a timer. Inicia drops a pending reading, takes the
 * new one and starts the timer; each tick runs Fatia until the reading reports that it is done,
 * and then the callback gets the totals. Termina reads the rest at once and delivers through the
 * same Fatia.
 */
#include "backoffice/finance/totais_adiados.h"

#include <chrono>
#include <limits>

#include <platform/ui/messages.h>

namespace backoffice::finance {

// ================================================================= the open list's totals apart

TotaisAdiados::TotaisAdiados(ui::Component* dono) : timer_(new ui::Timer(dono)) {
    timer_->SetEnabled(false);
    timer_->SetInterval(1);
    timer_->OnTimer = [this](ui::Component&) { Fatia(); };
}

void TotaisAdiados::Inicia(std::unique_ptr<LeituraAReceber> leitura, Pronto pronto) {
    Cancela();
    leitura_ = std::move(leitura);
    pronto_ = std::move(pronto);
    timer_->SetEnabled(true);
}

void TotaisAdiados::Cancela() {
    timer_->SetEnabled(false);
    leitura_.reset();
    pronto_ = nullptr;
}

void TotaisAdiados::Fatia() {
    if (!leitura_) return Cancela();
    // A slice of about a frame, so the window keeps answering meanwhile.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(15);
    bool pronta = false;
    try {
        do pronta = leitura_->Soma(512);
        while (!pronta && std::chrono::steady_clock::now() < fim);
    } catch (const std::exception& e) {
        Cancela();
        return ui::ShowMessage(e.what());
    }
    if (!pronta) return;
    timer_->SetEnabled(false);
    const TotaisAReceber t = leitura_->Totais();
    // The callback is moved out and the state emptied before the call, so a callback that starts
    // another reading with Inicia does not have it wiped afterwards.
    auto pronto = std::move(pronto_);
    leitura_.reset();
    pronto_ = nullptr;
    if (pronto) pronto(t);
}

bool TotaisAdiados::Termina() {
    if (!leitura_) return false;
    try {
        leitura_->Soma(std::numeric_limits<std::size_t>::max());
    } catch (const std::exception& e) {
        Cancela();
        ui::ShowMessage(e.what());
        return true;
    }
    Fatia();
    return true;
}

}  // namespace backoffice::finance
