// The key-table runner on a small window: each effect it checks, right and wrong.
#include "sample_form.h"

#include <platform/ui/automation.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace platform::ui::testing {
namespace {

// Enter moves on (SampleForm); F5 asks; F2 opens a modal lookup; Esc closes;
// a click on "Confirmar" and a double click on the CPF write in the name.
class JanelaDeTeclas : public SampleForm {
public:
    // Runs after SampleForm's constructor, so the handlers assigned there already exist and can be
    // replaced or wrapped here.
    JanelaDeTeclas() {
        BtnOK->OnClick = [this](Component&) { EdtNome->SetText("CLICADO"); };
        EdtCPF->OnDblClick = [this](Component&) { EdtNome->SetText("DUPLO"); };
        // A copy of the base handler, captured by value below because it must outlive this
        // constructor; it still provides Esc.
        auto anterior = OnKeyDown;
        OnKeyDown = [this, anterior](Component& c, Word& key, ShiftState s) {
            if (key == VK_F5) {
                // Zeroed before the box opens, so the edit does not also handle F5 once the box is
                // answered.
                key = 0;
                if (MessageBox("Confirma?", "Aviso", MB_YESNO) == IDYES) EdtNome->SetText("SIM");
                return;
            }
            if (key == VK_F6) {  // the program's own message window
                key = 0;
                // A local form is enough: ShowModal blocks until it is dismissed, so the reference
                // captured by the button below stays valid while it can be clicked.
                Form caixa;
                caixa.SetCaption("Aviso");
                auto* texto = new Label(&caixa);
                texto->SetParent(&caixa);
                texto->SetCaption("Gravar o registro?\nConfirme");
                auto* sim = new Button(&caixa);
                sim->SetParent(&caixa);
                sim->SetCaption("&Sim");
                sim->SetDefault(true);
                // This button has no modal result of its own: the handler writes the name first
                // and then ends the box. "Não" ends it through its result alone and leaves the
                // name empty.
                sim->OnClick = [this, &caixa](Component&) {
                    EdtNome->SetText("GRAVADO");
                    caixa.SetModalResult(mrOk);
                };
                auto* nao = new Button(&caixa);
                nao->SetParent(&caixa);
                nao->SetCaption("&Não");
                nao->SetCancel(true);
                nao->SetModalResult(mrCancel);
                caixa.ShowModal();
                return;
            }
            if (key == VK_F2) {
                key = 0;
                Form consulta;
                consulta.SetName("FrmConsulta");
                consulta.SetCaption("Consulta de Clientes");
                if (consulta.ShowModal() == mrCancel) EdtNome->SetText("CONSULTADO");
                return;
            }
            // Keys not handled above go on to SampleForm's handler; F5 returns earlier, so its log
            // entry is not made in this window.
            anterior(c, key, s);
        };
    }
};

class TabelaTeclasTest : public UiTest {
protected:
    // Returns an opener: each call builds a new window, shows it, lends it to the callback and
    // destroys it afterwards. Text left by one opening cannot reach the next, and the callback
    // must not keep the reference.
    AbreJanela Abre() {
        return [](const std::function<void(Form&)>& naJanela) {
            auto f = std::make_unique<JanelaDeTeclas>();
            f->Show();
            naJanela(*f);
        };
    }
};

TEST_F(TabelaTeclasTest, EachEffectIsCheckedOnTheRealWindow) {
    // A row gives the window, the control to focus, the keys, the effect and its expected text.
    // Then come the control whose text is read, the answer to a box, an optional check and, last,
    // a mouse action. The check returns an empty string when content, or else what it found.
    RodaTabela(
        {
            {"amostra", "EdtNome", "{Enter}", Efeito::Foco, "EdtCPF"},
            {"amostra", "EdtNome", "ab", Efeito::Valor, "AB", "EdtNome"},
            {"amostra", "EdtNome", "{F5}", Efeito::Mensagem, "Confirma?", {}, IDYES,
             {}, [](Form& f) {
                 // Seeing the box is not enough: "SIM" is written only when MessageBox returns
                 // IDYES, so this proves that the row's answer reached the program.
                 const std::string v = automation::WidgetText(ControleDe(f, "EdtNome")->Widget());
                 return v == "SIM" ? std::string() : "EdtNome shows " + v;
             }},
            {"amostra", "EdtNome", "{F2}", Efeito::Abre, "^Consulta de Clientes \\| FrmConsulta$"},
            // A message window of the program's own: its text ("\r" as a line break) and its answer.
            {"amostra", "EdtNome", "{F6}", Efeito::Mensagem, "Gravar o registro?\rConfirme", {}, IDYES, {},
             [](Form& f) {
                 const std::string v = automation::WidgetText(ControleDe(f, "EdtNome")->Widget());
                 return v == "GRAVADO" ? std::string() : "EdtNome shows " + v;
             }},
            {"amostra", "EdtNome", "{F6}", Efeito::Mensagem, "Gravar o registro?\rConfirme", {}, IDNO, {},
             [](Form& f) {
                 // Answered with IDNO, the box closes through its cancel button, and the name must
                 // still be empty.
                 const std::string v = automation::WidgetText(ControleDe(f, "EdtNome")->Widget());
                 return v.empty() ? std::string() : "EdtNome shows " + v;
             }},
            {"amostra", "EdtNome", "{Esc}", Efeito::Fecha, ""},
            // The mouse: a button by its caption, a double click by the control's name.
            {"amostra", "EdtNome", "", Efeito::Valor, "CLICADO", "EdtNome", 0, {}, {}, "Confirmar"},
            {"amostra", "", "", Efeito::Valor, "DUPLO", "EdtNome", 0, {}, {}, "2x EdtCPF"},
        },
        Abre());
}

// A window whose buttons, list and pop-up answer the mouse.
class JanelaDeCliques : public SampleForm {
public:
    JanelaDeCliques() {
        auto* item = new MenuItem(Popup->Items());
        item->SetCaption("Marcar Todos");
        item->OnClick = [this](Component&) { EdtNome->SetText("TODOS"); };
        // SampleForm leaves the list unnamed, and the click rows find it by this name.
        LstItens->SetName("LstItens");
        LstItens->SetPopupMenu(Popup);
        LstItens->OnDblClick = [this](Component&) { EdtNome->SetText("DUPLO"); };
        // Clears the mrOk set by SampleForm, so the click only opens the lookup and does not also
        // give this window a result.
        BtnOK->SetModalResult(mrNone);
        BtnOK->OnClick = [this](Component&) {
            Form consulta;
            consulta.SetCaption("Consulta");
            consulta.ShowModal();
        };
    }
};

TEST_F(TabelaTeclasTest, ClicksOfTheMouseAreRowsToo) {
    const AbreJanela abre = [](const std::function<void(Form&)>& naJanela) {
        auto f = std::make_unique<JanelaDeCliques>();
        f->Show();
        naJanela(*f);
    };
    RodaTabela(
        {
            {"cliques", "", "", Efeito::Abre, "^Consulta", {}, 0, {}, {}, "Confirmar"},
            {"cliques", "", "", Efeito::Valor, "DUPLO", "EdtNome", 0, {}, {}, "2x LstItens"},
            {"cliques", "", "", Efeito::Valor, "TODOS", "EdtNome", 0, {}, {}, "dir LstItens ; Marcar Todos"},
        },
        abre);
    // The macro demands exactly one failure containing this text, so the row must report the
    // missing control and add no second failure about its effect.
    EXPECT_NONFATAL_FAILURE(RodaTabela({{"cliques", "", "", Efeito::Foco, "EdtNome", {}, 0, {}, {}, "Inexistente"}}, abre),
                            "no visible control named Inexistente");
}

// A program's own message window: a modal form holding its text in a label.
class CaixaPropria : public Form {
public:
    explicit CaixaPropria(const std::string& texto) {
        // Texto is created by its member initializer before this body runs, so its caption can be
        // set here.
        SetName("CaixaPropria");
        Texto->SetCaption(texto);
    }
    Label* Texto = new Label(this);
    bool sim = false;
};

TEST_F(TabelaTeclasTest, AProgramsOwnBoxIsAMessageOfTheRow) {
    // Lets the runner recognise and answer the program's own boxes: nullopt means that the window
    // is not such a box, and a string is the message it showed.
    CaixasDoPrograma([](Form& f, int resposta) -> std::optional<std::string> {
        auto* c = dynamic_cast<CaixaPropria*>(&f);
        if (!c) return std::nullopt;
        // An answer of 0, the value of a row that gives none, counts as yes.
        c->sim = resposta == 0 || resposta == IDYES;
        // The modal result is what ends the box's ShowModal and tells the waiting key handler
        // which answer was given.
        c->SetModalResult(c->sim ? mrYes : mrNo);
        return c->Texto->Caption();
    });
    const AbreJanela abre = [](const std::function<void(Form&)>& naJanela) {
        auto f = std::make_unique<SampleForm>();
        // Capturing the pointer by reference works because f lives until naJanela has returned.
        // This handler replaces SampleForm's, so F5 is the one key it treats specially.
        f->OnKeyDown = [&f](Component&, Word& key, ShiftState) {
            if (key != VK_F5) return;
            key = 0;
            CaixaPropria c("Confirma?");
            if (c.ShowModal() == mrYes) f->EdtNome->SetText("SIM");
        };
        f->Show();
        naJanela(*f);
    };
    // The second row looks at the value and not at the message, but still gives IDNO for the box
    // that opens on the way; the name must stay empty.
    RodaTabela({{"propria", "EdtNome", "{F5}", Efeito::Mensagem, "Confirma?", {}, IDYES},
                {"propria", "EdtNome", "{F5}", Efeito::Valor, "", "EdtNome", IDNO}},
               abre);
    // A box the row did not ask for is a fault.
    EXPECT_NONFATAL_FAILURE(RodaTabela({{"propria", "EdtNome", "{F5}", Efeito::Valor, "SIM", "EdtNome"}}, abre),
                            "no message box");
}

// A row whose effect does not come fails, naming the row and what was found.
TEST_F(TabelaTeclasTest, ARowWhoseEffectDoesNotComeFails) {
    // Pairs a row that must fail with a part of the message it must produce. Some miss narrowly:
    // the box says "Confirma?" where "Confirma" is expected, and a typed "b" shows as "B" where
    // "A" is expected.
    const struct {
        LinhaTecla linha;
        const char* falta;
    } casos[] = {
        {{"amostra", "EdtNome", "{Tab}", Efeito::Foco, "EdtValor"}, "expected the focus on EdtValor"},
        {{"amostra", "EdtNome", "x", Efeito::Fecha, ""}, "expected the window closed"},
        {{"amostra", "EdtNome", "{Enter}", Efeito::Abre, "Consulta"}, "expected a window matching /Consulta/"},
        {{"amostra", "EdtNome", "{F5}", Efeito::Mensagem, "Confirma", {}, IDNO}, "expected the box \"Confirma\""},
        {{"amostra", "EdtNome", "b", Efeito::Valor, "A", "EdtNome"}, "EdtNome showing \"A\" (it shows \"B\")"},
        {{"amostra", "Inexistente", "{Enter}", Efeito::Foco, "EdtCPF"}, "the window has no control Inexistente"},
        {{"amostra", "", "", Efeito::Foco, "EdtCPF", {}, 0, {}, {}, "Inexistente"}, "[click Inexistente]: no visible control"},
    };
    // Each row runs in its own call because the macro accepts exactly one failure; running them
    // together would produce several.
    for (const auto& c : casos) EXPECT_NONFATAL_FAILURE(RodaTabela({c.linha}, Abre()), c.falta);
}

// A double click on a grid lands on its current row (the first after its titles when none).
TEST_F(TabelaTeclasTest, ADoubleClickOnAGridIsOnItsRow) {
    auto abre = [](const std::function<void(Form&)>& naJanela) {
        auto f = std::make_unique<JanelaDeTeclas>();
        f->SbtBusca->SetName("SbtBusca");
        f->Grid->SetName("Grid");
        // Captures the plain pointer because a unique_ptr cannot be copied into a handler; the
        // window owns the handler, so the pointer stays valid as long as it can run.
        f->SbtBusca->OnClick = [p = f.get()](Component&) { p->EdtNome->SetText("CLICADO"); };
        // Writes the row the grid reports. Row 0 holds the titles, so with no row chosen
        // beforehand the double click must give "LINHA 1".
        f->Grid->OnDblClick = [p = f.get()](Component&) { p->EdtNome->SetText("LINHA " + std::to_string(p->Grid->Row())); };
        f->Show();
        naJanela(*f);
    };
    RodaTabela(
        {
            {"amostra", "EdtNome", "", Efeito::Valor, "CLICADO", "EdtNome", 0, {}, {}, "SbtBusca"},
            {"amostra", "EdtNome", "", Efeito::Valor, "LINHA 1", "EdtNome", 0, {}, {}, "2x Grid"},
        },
        abre);
    // The focus expected here is where the row starts, so the failure must come from the control
    // that cannot be found.
    EXPECT_NONFATAL_FAILURE(RodaTabela({{"amostra", "EdtNome", "", Efeito::Foco, "EdtNome", {}, 0, {}, {}, "Nenhum"}}, abre),
                            "no visible control named Nenhum");
}

}  // namespace
}  // namespace platform::ui::testing
