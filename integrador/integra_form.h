#pragma once
// The integrator's small window: status line and progress bar over the
// worker's cycle, which starts with the window and stops before it goes.
// It lives in the notification area (`Tray`, menu PMenu "Abrir Integrador" /
// "Sair"): it starts hidden and closing it only hides it. Where the desktop
// has no notification area the window stays open, says so, and closing it
// ends the program, since nothing could bring it back.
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
class TrayIcon;
}  // namespace platform::ui

namespace integrador {

class TfrmIntegra : public common::TForm {
public:
    // `iniciaTrabalho` false leaves the monitor and the worker alone (tests
    // that drive the cycle themselves).
    TfrmIntegra(platform::ui::Component* owner, TDM& dm, bool iniciaTrabalho = true);
    ~TfrmIntegra() override;

    platform::ui::Label *lblStatus, *Label1;
    // Shown only where there is no notification area.
    platform::ui::Label* lblSemBandeja = nullptr;
    // Shown while a database cannot be opened: which one and why.
    platform::ui::Label* lblBanco = nullptr;
    std::unique_ptr<platform::ui::TrayIcon> Tray;
    platform::ui::ProgressBar* RzProgressBar1;
    platform::ui::Button *btnImportaFormas, *btnClientes, *btnProdutos, *btnvendedores, *btnUsuarios, *btnLimpa,
        *btnVendas, *btnStop;
    platform::ui::PopupMenu* PMenu;
    platform::ui::MenuItem *A1, *S1;

    // Callable from any thread; the change is made in the window thread.
    void AtualizaStatus(const std::string& texto);
    void Animar(bool ligar);
    void Progresso(int posicao, int maximo);
    // "" hides the line.
    void AvisoBanco(const std::string& texto);
    bool Animando() const { return animando_; }
    // Whether the window hides to the notification area.
    bool NaBandeja() const { return naBandeja_; }
    // Stops the worker and waits for it (also done on destruction).
    void ParaTrabalho();

private:
    void NaJanela(std::function<void()> f);
    TDM& dm_;
    std::shared_ptr<bool> viva_ = std::make_shared<bool>(true);
    bool animando_ = false;
    bool trabalhando_ = false;
    bool naBandeja_ = false;
    bool mostrada_ = false;
    int altura_ = 0;  // the client height without the database's line
};

}  // namespace integrador
