#pragma once
// TFrmMenu, the back office's main window: the ribbon of shortcut buttons,
// the main menu through which every function is reached (rows of
// menu_registry.h), three pop-up menus, and the status bar with the user,
// the company, the date, the time, the release and the updater panel.
#include "backoffice/admin/popup_form.h"
#include "backoffice/base/contexto_forms.h"
#include "backoffice/menu_registry.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

#include <map>
#include <string>
#include <vector>

namespace backoffice {

inline constexpr const char* kSemPermissao = "Você não tem permissão para efetuar esta operação.";

// A ribbon button or pop-up item: opens like a menu row ("as" an item), its
// own form, drops a pop-up down, closes the main form, or does nothing.
struct AtalhoMenu {
    enum class Tipo { ComoItem, Form, Popup, Fecha, Nada };
    const char* dono;   // ribbon page caption or pop-up name
    const char* nome;   // the control's or item's Name
    const char* texto;  // hint of a button, caption of a pop-up item
    Tipo tipo;
    const char* alvo;   // item code, form class or pop-up name
    Modo modo;
    int tag;
    const char* direito;
};
const std::vector<AtalhoMenu>& BotoesRibbon();
const std::vector<AtalhoMenu>& ItensPopup();

class TFrmMenu : public common::TForm {
    ContextoForms cx_;  // the database and session the menu works on

public:
    // On the program's own context (contexto_programa.h).
    explicit TFrmMenu(platform::ui::Component* owner = nullptr);
    TFrmMenu(platform::ui::Component* owner, const ContextoForms& cx);

    platform::ui::MainMenu* Menu;
    platform::ui::PageControl* AdvToolBarPager1;
    platform::ui::Panel* PnlAcessoRapido;
    platform::ui::PopupMenu *AdvPopupMenu_ct_receber, *AdvPopupMenu_ct_pagar, *AdvPopupMenu_NFe;
    platform::ui::StatusBar* StatusBar1;  // the status bar SB
    platform::ui::Label* LTitulo;
    platform::ui::Timer* TimerRelogio;     // Timer1
    platform::ui::Timer* ResumoFinaceiro;  // every ten minutes

    // True once the financial summary was opened from a notice.
    bool AbertoResumo = false;

    // The main-menu item, ribbon button or pop-up item of a Name (nullptr when none).
    platform::ui::MenuItem* Item(const std::string& nome) const;
    platform::ui::SpeedButton* Botao(const std::string& nome) const;
    platform::ui::MenuItem* ItemPopup(const std::string& nome) const;

    void FormShow();
    void AtualizaRelogio();
    // Opening of "Cadastros" / "Relatórios": the hotel items follow REST_TIPO.
    void C00Click();
    void R00Click();
    void SBDblClick(int painel);
    // The shut-down question: 1 backup (modal, tag 1) then close, 2 close, 3 stay.
    bool PodeFechar();
    // The overdue check (nothing once the summary was opened from a notice)
    // and the notice it slides up from the corner of the screen.
    void VerificaContas();
    void MostraPopUp(const std::string& titulo, const std::string& mensagem, bool financeiro);
    // The notice on screen (nullptr when none) and its slide timer.
    admin::TPopup* Aviso() const { return static_cast<admin::TPopup*>(avisos_.Aviso()); }
    platform::ui::Timer* Tempo() const { return avisos_.Tempo(); }
    void onTempo() { avisos_.onTempo(); }
    // Runs a ribbon button or pop-up item as a click does.
    void Aciona(const AtalhoMenu& atalho);

    static std::string GetAppVersion(const std::string& fileName);
    static bool Is4DigitYear();

private:
    void MontaMenu();
    void MontaRibbon();
    void MontaPopups();
    bool HotelAtivo();

    std::map<std::string, platform::ui::MenuItem*> itens_;
    std::map<std::string, platform::ui::SpeedButton*> botoes_;
    std::map<std::string, platform::ui::MenuItem*> itensPopup_;
    bool mostrado_ = false;
    common::TAvisoDeslizante avisos_;
};

// The main form, set by the start-up (the login and company choice write its status bar).
TFrmMenu* FrmMenu();
void SetFrmMenu(TFrmMenu* f);

}  // namespace backoffice
