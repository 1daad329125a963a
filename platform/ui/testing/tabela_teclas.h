#pragma once
// A window's keys as a table of cases: each row puts the focus on a control,
// presses keys as a keyboard gives them (or clicks a control as the mouse
// does) and checks what the window did.
// Rows run through UiTest::RodaLinha / RodaTabela on the real window.

#include <platform/ui/form.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform::ui::testing {

enum class Efeito {
    Foco,      // the focus ends on the control named `esperado`
    Fecha,     // the window is closed (hidden, freed, or its modal result set)
    Abre,      // a window whose caption or name matches the regex `esperado` opens;
               // a modal one is cancelled again, a modeless one closed
    Mensagem,  // a message box whose text is exactly `esperado` is shown (answered `resposta`), or a
               // modal message window showing it in a caption (yes/OK: its default button, else its cancel)
    Valor,     // the control `campo` shows exactly `esperado`
    Confere,   // only `confere` judges
};

// A row's mouse, after its keys: the automation agent's clicks, " ; " between them (a
// visible control by name or caption, a page tab, a menu item; "2x " first for a double
// click, "dir " for the right button, its pop-up menu then shown for the next click), or
// what the clicks cannot name (a double click on a grid's row) as a function of the window.
struct ParteDoMouse {
    std::string cliques;
    std::function<void(Form&)> acao;

    ParteDoMouse() = default;
    ParteDoMouse(const char* c) : cliques(c) {}
    ParteDoMouse(std::string c) : cliques(std::move(c)) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Form&>>>
    ParteDoMouse(F f) : acao(std::move(f)) {}
};

struct LinhaTecla {
    std::string janela;  // the window, as a failure names it
    std::string foco;    // the control focused before the keys ("" = where the window put it)
    std::string teclas;  // the automation agent's syntax: "{Enter}", "{Alt+M}", "12{Tab}", "{Ctrl+F5}"
    Efeito efeito = Efeito::Foco;
    std::string esperado;
    std::string campo = {};                             // Valor: the control read
    int resposta = 0;                                   // the answer to the boxes the keys raise (0 = default button)
    std::function<void(Form&)> antes = {};              // run on the window before the focus and the keys
    std::function<std::string(Form&)> confere = {};     // "" when right, else the fault; runs for every effect
    // The mouse's part of the row, after the keys (ParteDoMouse).
    ParteDoMouse mouse = {};
};

// Opens the window and calls `naJanela` with it once shown (inside its modal
// loop for a modal one); RodaTabela opens it afresh for every row.
using AbreJanela = std::function<void(const std::function<void(Form&)>& naJanela)>;

// The control of `form` named `name` (any depth of ownership), or nullptr.
Control* ControleDe(Form& form, const std::string& name);

// The name of the focused control of the application ("" when none).
std::string NomeDoFoco();

}  // namespace platform::ui::testing
