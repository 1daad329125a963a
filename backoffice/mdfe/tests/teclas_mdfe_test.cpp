// The keys of the MDF-e manifest form, pressed on the running back office:
// the form opened by its ribbon button.
#include "backoffice/tests/estacao_teclas.h"

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;

class TeclasMdfe : public EstacaoTeclas {};

TEST_F(TeclasMdfe, ManifestForm) {
    const char* J = "Manifesto de Transporte";
    RodaTabela(
        {
            // Esc closes (pending edits are discarded), also while a row is being entered.
            {J, "", "{Esc}", Efeito::Fecha, ""},
            {J, "", "{Esc}", Efeito::Fecha, "", {}, 0, [](ui::Form& f) { Controle(f, "btnIncluir").Click(); }},
            // The captions' "F2", "F3" and "Del" are text only: the keys change nothing.
            {J, "Grade", "{F2}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "btnIncluir").Enabled() ? "" : "F2 started a row"; }},
            {J, "Grade", "{F3}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "bgravar").Enabled() ? "F3 started an edit" : ""; }},
        },
        DoBotao("btnMDFe"));
}

}  // namespace
}  // namespace backoffice::testing
