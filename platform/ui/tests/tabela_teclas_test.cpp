// The key-table runner on a small window: each effect it checks, right and wrong.
#include "sample_form.h"

#include <platform/ui/automation.h>
#include <platform/ui/testing/mouse.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

namespace platform::ui::testing {
namespace {

// Enter moves on (SampleForm); F5 asks; F2 opens a modal lookup; Esc closes.
class JanelaDeTeclas : public SampleForm {
public:
    JanelaDeTeclas() {
        auto anterior = OnKeyDown;
        OnKeyDown = [this, anterior](Component& c, Word& key, ShiftState s) {
            if (key == VK_F5) {
                key = 0;
                if (MessageBox("Confirma?", "Aviso", MB_YESNO) == IDYES) EdtNome->SetText("SIM");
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
            anterior(c, key, s);
        };
        Grid->OnDblClick = [this](Component&) { EdtNome->SetText("LINHA " + std::to_string(Grid->Row())); };
    }
};

class TabelaTeclasTest : public UiTest {
protected:
    AbreJanela Abre() {
        return [](const std::function<void(Form&)>& naJanela) {
            auto f = std::make_unique<JanelaDeTeclas>();
            f->Show();
            naJanela(*f);
        };
    }
};

TEST_F(TabelaTeclasTest, EachEffectIsCheckedOnTheRealWindow) {
    RodaTabela(
        {
            {"amostra", "EdtNome", "{Enter}", Efeito::Foco, "EdtCPF"},
            {"amostra", "EdtNome", "ab", Efeito::Valor, "AB", "EdtNome"},
            {"amostra", "EdtNome", "{F5}", Efeito::Mensagem, "Confirma?", {}, IDYES,
             {}, [](Form& f) {
                 const std::string v = automation::WidgetText(ControleDe(f, "EdtNome")->Widget());
                 return v == "SIM" ? std::string() : "EdtNome shows " + v;
             }},
            {"amostra", "EdtNome", "{F2}", Efeito::Abre, "^Consulta de Clientes \\| FrmConsulta$"},
            {"amostra", "EdtNome", "{Esc}", Efeito::Fecha, ""},
        },
        Abre());
}

// A row's mouse part comes after its keys: a double click on the grid's current row.
TEST_F(TabelaTeclasTest, ARowsDoubleClickComesAfterItsKeys) {
    LinhaTecla duplo{"amostra", "Grade", "{Down}", Efeito::Valor, "LINHA 2", "EdtNome"};
    duplo.antes = [](Form& f) {
        auto& g = *static_cast<JanelaDeTeclas&>(f).Grid;
        g.SetName("Grade");
        g.SetRowCount(4);
        g.SetRow(1);
    };
    duplo.mouse = [](Form& f) { MouseDoubleClick(*static_cast<JanelaDeTeclas&>(f).Grid); };
    RodaTabela({duplo}, Abre());
}

// A row whose effect does not come fails, naming the row and what was found.
TEST_F(TabelaTeclasTest, ARowWhoseEffectDoesNotComeFails) {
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
    };
    for (const auto& c : casos) EXPECT_NONFATAL_FAILURE(RodaTabela({c.linha}, Abre()), c.falta);
}

}  // namespace
}  // namespace platform::ui::testing
