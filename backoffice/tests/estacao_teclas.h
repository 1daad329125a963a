#pragma once
// The back office as the program starts it on a demo station, signed in once
// for the whole test program (the login and the company choice answered as a
// user answers them), for the windows' key tables: each window is opened as
// its opener opens it, its main menu row above all.
#include <backoffice/dm.h>
#include <backoffice/main_form.h>
#include <backoffice/menu_registry.h>

#include <platform/ui/testing/uitest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace backoffice::testing {

class EstacaoTeclas : public platform::ui::testing::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static TDM& Dm();
    static TFrmMenu& Menu();
    static std::string Home();
    void Sql(const std::string& sql);
    // The first column of the first row ("<none>" without rows, "<null>").
    std::string Um(const std::string& sql);

    // The window the menu item opens, as choosing the item opens it (modal
    // or shown, with the row's tag and adjustments).
    platform::ui::testing::AbreJanela DoMenu(const std::string& item);
    // The window a ribbon button or pop-up item opens (TFrmMenu's names).
    platform::ui::testing::AbreJanela DoBotao(const std::string& nome);
    platform::ui::testing::AbreJanela DoPopup(const std::string& nome);
    // A window another one opens: `abre` opens the opener, `passos` does
    // what the user does there until the window shows (a modal one is met
    // inside its loop).
    platform::ui::testing::AbreJanela DeOutra(platform::ui::testing::AbreJanela abre,
                                             std::function<void(platform::ui::Form&)> passos);
    // A window shown through `mostra` (an opener's hook): the form it shows.
    platform::ui::testing::AbreJanela Por(std::function<void()> mostra);

    // A button's click seen without its action (a row checks the key
    // pressed it): `antes` swaps its handler for a flag, `confere` reads it.
    struct Clique {
        std::string botao;
        std::shared_ptr<int> vezes = std::make_shared<int>(0);
    };
    static std::function<void(platform::ui::Form&)> ContaCliques(const Clique& c);
    static std::function<std::string(platform::ui::Form&)> Clicado(const Clique& c);
    // A row for every button named with the letter its caption marks ("&OK":
    // 'o'): Alt with the letter presses it once (the focus where the window
    // put it, or on `foco`).
    static std::vector<platform::ui::testing::LinhaTecla> Atalhos(
        const std::string& janela, const std::vector<std::pair<std::string, char>>& botoes,
        const std::string& foco = {});

    // The text a control shows (its caption for a label or button).
    static std::string Texto(platform::ui::Form& f, const std::string& nome);
    static platform::ui::Control& Controle(platform::ui::Form& f, const std::string& nome);
};

}  // namespace backoffice::testing
