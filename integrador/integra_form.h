#pragma once
// The integrator's small window: status line and progress bar over the
// worker's cycle, which starts with the window and stops before it goes.
// There is no notification area here: the window itself carries the menu
// (PMenu, "Abrir Integrador" / "Sair"), and closing it ends the program.
#include "integrador/integracao.h"

#include <common/interposer.h>

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class MenuItem;
class PopupMenu;
class ProgressBar;
}  // namespace platform::ui

namespace integrador {

class TfrmIntegra : public common::TForm {
public:
    // `iniciaTrabalho` false leaves the monitor and the worker alone (tests
    // that drive the cycle themselves).
    TfrmIntegra(platform::ui::Component* owner, TDM& dm, bool iniciaTrabalho = true);
    ~TfrmIntegra() override;

    platform::ui::Label *lblStatus, *Label1;
    platform::ui::ProgressBar* RzProgressBar1;
    platform::ui::Button *btnImportaFormas, *btnClientes, *btnProdutos, *btnvendedores, *btnUsuarios, *btnLimpa,
        *btnVendas, *btnStop;
    platform::ui::PopupMenu* PMenu;
    platform::ui::MenuItem *A1, *S1;

    // Callable from any thread; the change is made in the window thread.
    void AtualizaStatus(const std::string& texto);
    void Animar(bool ligar);
    void Progresso(int posicao, int maximo);
    bool Animando() const { return animando_; }
    // Stops the worker and waits for it (also done on destruction).
    void ParaTrabalho();

private:
    void NaJanela(std::function<void()> f);
    TDM& dm_;
    std::shared_ptr<bool> viva_ = std::make_shared<bool>(true);
    bool animando_ = false;
    bool trabalhando_ = false;
};

}  // namespace integrador
