// The rules the point of sale's windows share, swept over every window the
// main window's menus open: Esc closes where the window's keys say so, and
// Enter moves on from the field the window opens on where they say Enter
// moves on.
#include "pos/tests/forms/teclas.h"

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasVarredura : public testing::TeclasPDV {};

TEST_F(TeclasVarredura, JanelasDosMenus) {
    NoPrograma([&](Programa& p) {
        AbreODia();
        struct Janela {
            const char* item;  // the menu row ("F000": the "Menu Fiscal" picture button)
            bool esc, enter;
        };
        const Janela janelas[] = {
            {"L001", true, true},   // register opening
            {"L003", true, false},  // fiscal-memory reading by reduction
            {"L004", true, false},  // fiscal-memory reading by date
            {"L013", true, false},  // withdrawal ("ESC p/sair")
            {"L014", true, false},  // supply
            {"L006", true, false},  // last coupon's cancellation
            {"L007", true, true},   // register closing
            {"L011", true, false},  // tax rates
            {"ProgramarRelatriogerencial1", true, false},
            {"L009", false, false},  // daylight saving: not closed by Esc
            {"A1", true, false},     // tables screen: Enter on its empty table number asks for one (its own table)
            {"SelfService1", false, true},
            {"M003", true, true},   // PED entry
            {"M004", true, false},  // PED consult
            {"M006", false, true},  // pre-sale (Esc only hides its join panel)
            {"M007", true, true},   // pre-sale consult
            {"M009", false, true},  // service order
            {"M010", true, true},   // service-order consult
            {"M012", false, false},  // budget: opens on its customer, whose empty code Enter refuses (its own table)
            {"M013", true, true},   // budget consult
            {"C001", true, true},   // sales summary
            {"C1", true, true},     // sales consult
            {"F000", true, false},  // fiscal menu
        };
        for (const Janela& j : janelas) {
            const std::string n = j.item;
            const auto abre = n == "F000" ? Modal([&p] { p.FrmPadraoPafECf->F000->Click(); }) : PeloMenu(j.item);
            std::vector<LinhaTecla> linhas;
            if (j.esc) linhas.push_back({n + ": Esc closes", "", "{Esc}", Efeito::Fecha, ""});
            if (j.enter) {
                auto antes = std::make_shared<std::string>();
                LinhaTecla enter{n + ": Enter moves on", "", "{Enter}", Efeito::Confere, ""};
                enter.antes = [antes](ui::Form&) {
                    ProcessEvents();
                    *antes = ui::testing::NomeDoFoco();
                };
                enter.confere = [antes](ui::Form&) {
                    const std::string agora = ui::testing::NomeDoFoco();
                    if (antes->empty()) return std::string("no field focused at opening");
                    return agora != *antes ? std::string() : "the focus stayed on " + agora;
                };
                linhas.push_back(enter);
            }
            RodaTabela(linhas, abre);
        }
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

}  // namespace
}  // namespace pos
