// The keys of the receivables windows, pressed on the running back office:
// each window opened as its menu item (or its opener) opens it, each row a
// key of the window with the effect it has.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/finance/receber_form.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
namespace f = backoffice::finance;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class TeclasReceber : public EstacaoTeclas {
protected:
    // The receipt screen on customer 53 (the demo's three open instalments), as typed.
    static void Cliente53(ui::Form& janela) {
        auto& r = dynamic_cast<f::TFrmContasRecRec&>(janela);
        if (!r.RdgCliente->Checked()) r.RdgCliente->Click();  // the mode the last closing kept
        Focus(*r.EdtCodCli);
        Type("53");
        PressKey(ui::VK_TAB);
        ProcessEvents();
    }
    static std::function<void(ui::Form&)> Depois(std::function<void(ui::Form&)> a, std::function<void(ui::Form&)> b) {
        return [a, b](ui::Form& j) {
            a(j);
            b(j);
        };
    }
};

TEST_F(TeclasReceber, ReceiptScreen) {
    const char* J = "Contas a Receber [Recebimento]";
    auto rec = [](ui::Form& j) -> f::TFrmContasRecRec& { return dynamic_cast<f::TFrmContasRecRec&>(j); };
    auto pagina = [rec](const char* qual) {
        return [rec, qual](ui::Form& j) {
            auto& r = rec(j);
            const std::string q = qual;
            if (q == "Cheque") r.PageControl1->SetActivePage(r.TabCheque);
            else r.PageCredito->SetActivePage(q == "Recebidas" ? r.TabRecebidas : r.TabBoletos);
            ProcessEvents();
        };
    };
    std::vector<LinhaTecla> linhas = {
        // F2 in the customer code: the customer lookup.
        {J, "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
        // F2 in any grid: back to the customer code.
        {J, "DBGridARec", "{F2}", Efeito::Foco, "EdtCodCli", {}, 0, Cliente53},
        {J, "DBGridRec", "{F2}", Efeito::Foco, "EdtCodCli", {}, 0, Depois(Cliente53, pagina("Recebidas"))},
        {J, "DBGridBoletos", "{F2}", Efeito::Foco, "EdtCodCli", {}, 0, Depois(Cliente53, pagina("Boletos"))},
        {J, "DBGridCheque", "{F2}", Efeito::Foco, "EdtCodCli", {}, 0, Depois(Cliente53, pagina("Cheque"))},
        // Esc with the observation panel shown: the panel hidden, the focus on the grid.
        {J, "EdtObs", "{Esc}", Efeito::Foco, "DBGridARec", {}, 0,
         Depois(Cliente53, [rec](ui::Form& j) { rec(j).BtnObs->Click(); }),
         [rec](ui::Form& j) { return rec(j).PanelObs->Visible() ? "the panel still shows" : ""; }},
        // Esc otherwise: the screen closes.
        {J, "EdtCodCli", "{Esc}", Efeito::Fecha, ""},
        // Enter moves on: from the code (looked up and searched: the grid), the dates and the boxes.
        {J, "EdtCodCli", "53{Enter}", Efeito::Foco, "DBGridARec"},
        {J, "EdtDataRecebidas", "{Enter}", Efeito::Foco, "EdtDataJuros"},
        {J, "EdtDataJuros", "{Enter}", Efeito::Foco, "CheckEmp"},
        {J, "CheckEmp", "{Enter}", Efeito::Foco, "chkCalcJuros"},
        {J, "chkCalcJuros", "{Enter}", Efeito::Foco, "BtnOk"},
        // A date before today is refused on leaving, the focus kept.
        {J, "EdtDataJuros",
         platform::sys::FormatDateTime("ddmmyyyy", platform::sys::IncDay(platform::sys::Date(), -1)) + "{Enter}",
         Efeito::Mensagem, "A data referência para juros não pode ser menor que hoje", {}, 0, {},
         [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtDataJuros" ? "" : "the focus left the date"; }},
        // Leaving the document field searches.
        {J, "EdtDocumento", "CARNE 530{Tab}", Efeito::Confere, "", {}, 0,
         [rec](ui::Form& j) { rec(j).RdgDocumento->Click(); },
         [rec](ui::Form& j) {
             return rec(j).DBGridARec->RowCount() == 3 ? "" : "the document's instalments not listed";
         }},
    };
    // The buttons by the letters their captions mark (with the customer's list shown).
    for (auto& l : Atalhos(J, {{"BtnOk", 'o'}, {"BtnSair", 's'}, {"BtnAlterarSituacao", 'a'}, {"BtnRec", 'r'},
                               {"BtnExt", 'e'}, {"BtnItens", 'i'}, {"BtnFicha", 'f'}, {"BtnObs", 'b'}})) {
        l.antes = Depois(Cliente53, l.antes);
        linhas.push_back(std::move(l));
    }
    RodaTabela(linhas, DoMenu("M009"));
}

}  // namespace
}  // namespace backoffice::testing
