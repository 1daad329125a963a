// The tasks' window thread in the program: the application's event loop.
#include "updater/tarefas.h"

#include <platform/ui/application.h>
#include <platform/ui/thread.h>

#include <chrono>
#include <exception>
#include <future>

namespace updater {

namespace {

class JanelaDoAplicativo : public JanelaTarefas {
public:
    // On the window thread f runs in place: queueing it and then waiting would block the very
    // thread that has to run it.
    void Sincroniza(const std::function<void()>& f) override {
        if (platform::ui::IsWindowThread()) {
            f();
            return;
        }
        std::promise<void> feito;
        auto espera = feito.get_future();
        // The references to f and feito hold because the caller stays blocked in get() until a
        // result is set.
        platform::ui::RunOnWindowThread([&f, &feito] {
            try {
                f();
                feito.set_value();
            } catch (...) {
                // An exception from f travels through the promise, so get() rethrows it in the
                // calling thread.
                feito.set_exception(std::current_exception());
            }
        });
        espera.get();
    }
    void Posta(std::function<void()> f) override { platform::ui::RunOnWindowThread(std::move(f)); }
    void Atende() override {
        platform::ui::Application::ProcessMessages();
        // The pause keeps a loop around Atende from spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool NaJanela() const override { return platform::ui::IsWindowThread(); }
};

}  // namespace

JanelaTarefas& JanelaDaAplicacao() {
    static JanelaDoAplicativo janela;
    return janela;
}

}  // namespace updater
