// Key tables of the fiscal documents' windows: the fiscal menu and the forms
// its buttons open, the readings and the printer's programming forms of the
// main window, the NFC-e manager and its windows, the TEF administration.
#include "pos/tests/forms/teclas.h"

#include "pos/forms/ecf_programacao.h"
#include "pos/forms/leituras_mf.h"
#include "pos/forms/menu_fiscal.h"

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasFiscal : public testing::TeclasPDV {
protected:
    // The fiscal menu as the main window's "Menu Fiscal" opens it.
    testing::AbreJanela MenuFiscal() {
        return Modal([this] { P().FrmPadraoPafECf->F000->Click(); });
    }
    // A button of the fiscal menu pressed by Enter opens its window.
    testing::AbreJanela PeloMenuFiscal(const char* botao) { return PelaTecla(MenuFiscal(), botao, "{Enter}"); }
};

// The fiscal menu: Esc, and each of its buttons that opens a window.
TEST_F(TeclasFiscal, MenuFiscal) {
    NoPrograma([&](Programa&) {
        RodaTabela(
            {
                {"fiscal menu: Esc", "BtnLMFC", "{Esc}", Efeito::Fecha, ""},
                {"fiscal menu: LMFC", "BtnLMFC", "{Enter}", Efeito::Abre,
                 "^Leitura de Memória Fiscal Completa \\(LMFC\\)"},
                {"fiscal menu: LMFS", "BtnLMFS", "{Enter}", Efeito::Abre,
                 "^Leitura de Memória Fiscal Simplificaca \\(LMFS\\)"},
                {"fiscal menu: Arq. MFD", "BtnArquivoMFD", "{Enter}", Efeito::Abre, "^Arquivo MFD"},
                {"fiscal menu: Vendas do Período", "BtnVendasPeriodo", "{Enter}", Efeito::Abre, "FrmVendasPeriodo"},
                {"fiscal menu: Registros do PAF-ECF", "btnRegistrosPafEcf", "{Enter}", Efeito::Abre,
                 "frmRegistrosDoPafEcf"},
            },
            MenuFiscal());

        // The readings of the fiscal memory: Esc; the counters take digits.
        LinhaTecla crz{"fiscal memory reading: the counters take digits", "EdtCRZInicial", "a1b", Efeito::Valor, "1",
                       "EdtCRZInicial"};
        crz.antes = [](ui::Form& f) { dynamic_cast<TFrmLMF&>(f).RdgCRZ->SetChecked(true); };
        RodaTabela({{"fiscal memory reading: Esc", "", "{Esc}", Efeito::Fecha, ""}, crz}, PeloMenuFiscal("BtnLMFC"));
        // "Adicionar" of the partial page: the product lookup with Tag 888.
        LinhaTecla adicionar{"registers file: Adicionar opens the product lookup", "Button1", "{Enter}", Efeito::Abre,
                             "FrmConsProd"};
        adicionar.antes = [](ui::Form& f) {
            dynamic_cast<TfrmRegistrosDoPafEcf&>(f).PageControl1->SetActivePageIndex(1);
        };
        RodaTabela({{"MFD file: Esc", "", "{Esc}", Efeito::Fecha, ""}}, PeloMenuFiscal("BtnArquivoMFD"));
        RodaTabela({{"sales of the period: Esc", "", "{Esc}", Efeito::Fecha, ""}}, PeloMenuFiscal("BtnVendasPeriodo"));
        RodaTabela(
            {
                {"registers file: Esc", "", "{Esc}", Efeito::Fecha, ""},
                adicionar,
            },
            PeloMenuFiscal("btnRegistrosPafEcf"));
    });
}

// The main window's readings and the printer's programming forms: Esc
// closes all but the daylight-saving form, "&Menu Fiscal" or F10 the menu.
TEST_F(TeclasFiscal, LeiturasEProgramacao) {
    NoPrograma([&](Programa&) {
        for (const auto& [item, nome] : {std::pair{"L003", "readings by reduction"}, std::pair{"L004", "readings by date"},
                                        std::pair{"L011", "tax rates"},
                                        std::pair{"ProgramarRelatriogerencial1", "management report"}}) {
            const std::string n = nome;
            RodaTabela(
                {
                    {n + ": Esc", "", "{Esc}", Efeito::Fecha, ""},
                    {n + ": Enter on Menu Fiscal", "BtnMenuFiscal", "{Enter}", Efeito::Abre, "FrmMenuFiscal"},
                },
                PeloMenu(item));
        }
        RodaTabela(
            {
                {"daylight saving: Esc does not close", "", "{Esc}", Efeito::Confere, ""},
                {"daylight saving: Enter on Menu Fiscal", "BtnMenuFiscal", "{Enter}", Efeito::Abre, "FrmMenuFiscal"},
            },
            PeloMenu("L009"));
        RodaTabela(
            {
                {"management report: the index takes digits", "EdtIndice", "a1b", Efeito::Valor, "1", "EdtIndice"},
            },
            PeloMenu("ProgramarRelatriogerencial1"));
        RodaTabela(
            {
                {"coupon cancellation: Esc", "", "{Esc}", Efeito::Fecha, ""},
                {"coupon cancellation: F10", "", "{F10}", Efeito::Abre, "FrmMenuFiscal"},
            },
            PeloMenu("L006"));
    });
}

}  // namespace
}  // namespace pos
