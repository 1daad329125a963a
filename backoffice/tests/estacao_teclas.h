#pragma once
// The back office as the program starts it on a demo station, signed in once
// for the whole test program (the login and the company choice answered as a
// user answers them), for the windows' key tables: each window is opened as
// its opener opens it, its main menu row above all.
#include <backoffice/dm.h>
#include <backoffice/main_form.h>
#include <backoffice/menu_registry.h>

#include <platform/ui/automation.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/menus.h>
#include <platform/ui/messages.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/tabela_teclas.h>
#include <platform/ui/testing/uitest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::testing {

namespace ui = platform::ui;
using platform::ui::testing::AbreJanela;
using platform::ui::testing::ControleDe;
using platform::ui::testing::Efeito;
using platform::ui::testing::LinhaTecla;

class EstacaoTeclas : public platform::ui::testing::UiTest {
protected:
    using Form = platform::ui::Form;
    using Passo = std::function<void(Form&)>;
    using Juizo = std::function<std::string(Form&)>;

    void SetUp() override;
    void TearDown() override;

    // The test's windows may refuse to close by design (a total still owed):
    // after each row they are closed without asking, as no failure.
    static void FechaAForca(bool on);
    // UiTest's, with the rows counted (MV_TECLAS_LINHAS=1 prints each test's count).
    void RodaTabela(const std::vector<LinhaTecla>& linhas, const AbreJanela& abre);
    static TDM& Dm();
    static TFrmMenu& Menu();
    static std::string Home();
    static void Sql(const std::string& sql);
    // The first column of the first row ("<none>" without rows, "<null>").
    static std::string Um(const std::string& sql);

    // The window the menu item opens, as choosing the item opens it (modal
    // or shown, with the row's tag and adjustments).
    AbreJanela DoMenu(const std::string& item);
    // The window a ribbon button or pop-up item opens (TFrmMenu's names).
    AbreJanela DoBotao(const std::string& nome);
    AbreJanela DoPopup(const std::string& nome);
    // The supplier XML import of the note in `arquivo`, as the purchase entry
    // opens it: F7, "Importar XML", the path typed, "Importar".
    AbreJanela ImportacaoPelaEntrada(std::string arquivo);
    // A window another one opens: `abre` opens the opener, `passos` does
    // what the user does there until the window shows (a modal one is met
    // inside its loop).
    // `aoVoltar`, once the window's loop ended: what the opener shows then
    // ("" when right), the end of the flow on the opener's side.
    AbreJanela DeOutra(AbreJanela abre, Passo passos, Juizo aoVoltar = {});
    // A window shown through `mostra` (an opener's hook, clicks): the form it
    // shows, made the active one; a shown one still up after the row goes.
    AbreJanela Por(std::function<void()> mostra);

    // Closes a window a step left open, answering what closing asks by default.
    void Fecha(Form& f);

    // A button's click seen without its action (a row checks the key
    // pressed it): `antes` swaps its handler for a flag, `confere` reads it.
    struct Clique {
        std::string botao;
        std::shared_ptr<int> vezes = std::make_shared<int>(0);
    };
    static Passo ContaCliques(const Clique& c);
    static Juizo Clicado(const Clique& c);
    // A row for every button named with the letter its caption marks ("&OK":
    // 'o'): Alt with the letter presses it once (the focus where the window
    // put it, or on `foco`).
    static std::vector<LinhaTecla> Atalhos(const std::string& janela,
                                           const std::vector<std::pair<std::string, char>>& botoes,
                                           const std::string& foco = {});

    // How a lookup's row is chosen: its "Localizar" button, or a double click on its list.
    enum class Como { Localizar, DuploClique };
    // The lookup the next keys open: its search kind `tipo` picked, `busca`
    // typed, "OK" clicked and the current row chosen; a lookup with nothing to
    // choose fails the row and is cancelled.
    void ProximaConsulta(std::string busca = {}, std::string tipo = {}, Como como = Como::Localizar);
    // The same as a row's `antes`.
    Passo EscolheNaConsulta(std::string busca = {}, std::string tipo = {}, Como como = Como::Localizar);
    Passo EscolheNaConsulta(Como como) { return EscolheNaConsulta({}, {}, como); }

    // Two steps of a row's `antes`, in order.
    static Passo Depois(Passo a, Passo b);
    // A row's `mouse`: a double click on the row of the grid.
    static Passo DuploClique(const std::string& grade, int linha = 0);
    // Keys typed as the agent types them, inside a row's `antes`.
    static Passo Teclas(std::string teclas);
    // A key pressed, inside a row's `antes`.
    static Passo Tecla(ui::Word k);
    // Fields typed as a user types them (each focused, what it held replaced),
    // then `depois`.
    static Passo Digita(std::vector<std::pair<const char*, std::string>> campos, Passo depois = {});
    // A click as the automation agent gives it (a control by name or caption).
    static void Clica(const std::string& nome);
    // A list item chosen as the user picks it (the item current, then the list's
    // "activated"): the first whose text begins with `prefixo`, or equals it when `inteiro`.
    static void EscolheItem(Form& f, const char* nome, const std::string& prefixo, bool inteiro = false);
    // On the sale entry (M002): a sale of the default customer, sale type 1 and
    // seller 1 (dated `data`, typed as digits, when given) with one item 2704,
    // then F12 to its closing.
    static Passo VendaAteOFechamento(std::string data = {});
    // The duplicates (M037) of `venda` listed and its first instalment's change opened.
    static Passo AlteraParcelaDaVenda(std::string venda);
    // A lookup's search kind picked from its list.
    static void EscolheTipo(Form& m, const std::string& tipo);
    // The Tag and caption of the next modal window, which is then cancelled.
    Passo AnotaModal(int& tag, std::string& caption);

    // The keys of a register on the base register form: F5 Novo (the focus
    // on `primeiro`), F6 Gravar on the empty record (`gravaVazio` said), F7
    // Cancelar, F2 Consultar (`consulta` opens), Esc; with a saved record
    // chosen through its lookup (`comRegistro`), F8 Alterar and F9 Excluir
    // (`exclusao` asked, answered No).
    struct Registro {
        std::string janela, primeiro, consulta, gravaVazio;
        std::string exclusao = "Confirma a Exclusão?";
        bool comRegistro = true;
        std::string busca = {};  // what the lookup searches for the record shown
        std::string primeiroAlterar = {};  // the focus after F8 ("" = primeiro)
    };
    std::vector<LinhaTecla> LinhasDoRegistro(const Registro& r);
    // The keys of a lookup on the base lookup form: Esc closes, F2 in the
    // grid back to the text, Enter on the grid and a double click choose
    // (`escolha` judges the choice), after a search of `busca`.
    struct Consulta {
        std::string janela;
        std::string busca = {};
        Juizo escolha = {};
        Efeito efeito = Efeito::Confere;
        std::string esperado = {};
    };
    std::vector<LinhaTecla> LinhasDaConsulta(const Consulta& c);

    // A row's `confere`: a window whose "caption | name" matches `regex`
    // shows (at once or from the events after the keys), and is closed again.
    static Juizo Abriu(std::string regex);

    // The program folder's report files are the station's; with this the
    // reports a run shows are kept by their titles instead of previewed.
    void ComRelatorios();
    // "Gerar Sintegra" switched in the settings window (Configurações > Gerais), as a user does.
    void GeraSintegra(bool on);
    // A row's check: one report shown since the row began, its title starting with `titulo`.
    Juizo Relatorio(std::string titulo);
    // The same, and one of its printed lines holding `texto`.
    Juizo RelatorioCom(std::string titulo, std::string texto);

    // The text a control shows (its caption for a label or button).
    static std::string Texto(Form& f, const std::string& nome);
    static ui::Control& Controle(Form& f, const std::string& nome);
    // The window's grid / edit of that name (a row without it throws, and fails).
    static ui::DBGrid& Grade(Form& f, const std::string& nome);
    static ui::CustomEdit& Campo(Form& f, const std::string& nome);
    // A row: a date that is none typed in `campo`, then `teclas` (the window's
    // cancel letter, Esc) close the window without "Data Inválida".
    platform::ui::testing::LinhaTecla FechaSemRecusa(const std::string& janela, const std::string& campo,
                                                     const std::string& teclas);
    // The shop's own set-up, through its windows: a field of the settings
    // window (a check box "S" or "N", a text as typed) saved with OK; a
    // payment form registered in its register (once) with its kind.
    void Configura(const std::string& campo, const std::string& valor);
    void FormaCadastrada(const std::string& nome, const std::string& tipo);
    // The sale entry from its menu row: a sale of 5 waters (11,00) to
    // `cliente` typed field by field (the customer's situation answered when it
    // shows: for every customer but the consumer, "1"), the item saved, F12:
    // the closing.
    platform::ui::testing::AbreJanela Fechamento(const std::string& cliente);
    // The closing paid wholly with the form `forma` (its amount typed in the
    // forms' grid, the others 0), then "&OK": the window it opens (`aoVoltar`:
    // what the closing shows once that window is gone).
    platform::ui::testing::AbreJanela Pago(const std::string& cliente, const std::string& forma,
                                           std::function<std::string(platform::ui::Form&)> aoVoltar = {});
    // A row's `antes`: the common message box (TfrmDialog) the keys raise is
    // read into `texto` (its caption, ": " and its text) and closed with OK.
    std::function<void(platform::ui::Form&)> LeDialogo(std::shared_ptr<std::string> texto);
    // A row's `antes` putting text in an edit as a paste would (no key, no exit).
    static Passo Poe(std::string campo, std::string texto);

private:
    std::size_t linhasRodadas_ = 0;
    struct Mostrado {
        std::string titulo;
        std::vector<std::string> linhas;
    };
    std::vector<Mostrado> relatorios_;
};

}  // namespace backoffice::testing
