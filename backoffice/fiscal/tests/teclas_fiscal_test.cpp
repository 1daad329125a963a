// The keys of the fiscal files, books and tax reports, pressed on the
// running back office: each window opened by its menu item or ribbon button.
#include "backoffice/tests/estacao_teclas.h"

#include <platform/ui/messages.h>

#include <memory>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class TeclasFiscal : public EstacaoTeclas {
protected:
    // A message whose text starts as given was shown since the row began.
    std::function<std::string(ui::Form&)> DisseComeco(std::string inicio) {
        const std::size_t antes = Messages().Shown().size();
        return [this, inicio, antes](ui::Form&) -> std::string {
            const auto& v = Messages().Shown();
            for (std::size_t i = antes; i < v.size(); ++i)
                if (v[i].text.rfind(inicio, 0) == 0) return "";
            return "no box starting \"" + inicio + "\"";
        };
    }
};

// The period reports: Esc closes (where their Part says so) and "&Sair".
TEST_F(TeclasFiscal, PeriodReports) {
    struct Caso {
        const char *item, *janela;
        bool esc, enter;
    } casos[] = {
        {"R024", "Relatório do Livro de Entradas", false, false},
        {"R025", "Relatório do Livro de Saídas", false, false},
        {"R015", "Apuração ICMS", true, false},
        {"R026", "Rel.Mapa Resumo", true, false},
        {"R134", "Relatório do Resumo por Alíquota", true, false},
        {"R143", "Relatório das Notas Fiscais", true, false},
        {"R132", "Rel.de Vendas isentas de Pis/Cofins", true, true},
        {"R145", "Rel.Isentos Pis/Cofins nas Entradas", true, false},
        {"R142", "Rel.Vendas Bebidas e Fumo", true, false},
        {"ApuracaoPisCofins1", "Apuração Pis/Cofins", true, false},
        {"P011", "Gerar Reg.Saídas Mod.2 Série D", true, false},
        {"GerarLivroSaidasMapaResumo1", "Gerar Livro Saídas Mapa Resumo", true, false},
    };
    for (const auto& c : casos) {
        std::vector<LinhaTecla> linhas = {{c.janela, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""}};
        if (c.esc) linhas.push_back({c.janela, "EdtDataIni", "{Esc}", Efeito::Fecha, ""});
        if (c.enter) linhas.push_back({c.janela, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"});
        RodaTabela(linhas, DoMenu(c.item));
    }
    // The ICMS-group report closes only through "&Sair" and its close box: Esc leaves it open.
    RodaTabela({{"Relatório de Vendas por Grupo de ICMS", "EdtDataIni", "{Esc}", Efeito::Confere, "", {}, 0, {},
                 [](ui::Form& f) { return f.Showing() ? "" : "closed by Esc"; }},
                {"Relatório de Vendas por Grupo de ICMS", "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""}},
               DoMenu("R144"));
}

TEST_F(TeclasFiscal, SummaryMapAndCfopSummary) {
    const char* J = "Relatório do Mapa Resumo";
    RodaTabela(
        {
            {J, "EdtData", "{Enter}", Efeito::Foco, "EdtNumero"},
            {J, "EdtResp", "{Enter}", Efeito::Foco, "EdtFuncao"},
            {J, "EdtData", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtData", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("R133"));
    RodaTabela(
        {
            {"C229", "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {"C229", "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C229"));
}

TEST_F(TeclasFiscal, EntriesAndExitsRegister) {
    const char* J = "Registro de Entrada e Saída";
    RodaTabela(
        {
            {J, "chkNF", "{Enter}", Efeito::Foco, "chkNFCE"},
            {J, "cbMes", "{Enter}", Efeito::Foco, "cbAno"},
            {J, "chkNF", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R2"));
}

TEST_F(TeclasFiscal, Sintegra) {
    RodaTabela(
        {
            {"Gera Arquivo Sintegra", "Edtdataini", "{Esc}", Efeito::Fecha, ""},
            {"Gera Arquivo Sintegra", "Edtdataini", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("P003"));
}

TEST_F(TeclasFiscal, InvoiceCancellation) {
    const char* J = "Cancelamento de Nota Fiscal";
    RodaTabela(
        {
            // Enter in the number moves the focus on; it does not press OK.
            {J, "EdtNum", "123{Enter}", Efeito::Foco, "BtnOK", {}, 0, {},
             [this](ui::Form&) { return Messages().Shown().empty() ? "" : "OK was pressed"; }},
            {J, "EdtNum", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtNum", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("M020"));
}

// The EFD runs end with where the file went, in the program's own dialog.
TEST_F(TeclasFiscal, EfdRunsEndWithTheirFile) {
    auto texto = std::make_shared<std::string>();
    auto dialogo = [this, texto](ui::Form&) {
        OnNextModal([texto](ui::Form& d) {
            *texto = d.Caption() + ": " + Texto(d, "Men");
            d.SetModalResult(ui::mrOk);
        });
    };
    auto disse = [texto](ui::Form&) -> std::string {
        // "Arquivo gerado em : " and the file, or, on the demo's gaps, the same file marked as not to be sent.
        const bool nomeia = texto->rfind("Sped Fiscal: Arquivo gerado", 0) == 0 &&
                            texto->find("SPED_Fiscal/1SPEDFiscal_") != std::string::npos;
        return nomeia ? "" : "the dialog said \"" + *texto + "\"";
    };
    RodaTabela({{"Sped Fiscal", "", "", Efeito::Confere, "", {}, 0, dialogo, disse,
                 [](ui::Form& f) { Controle(f, "SpeedButton1").Click(); }}},
               DoBotao("BotaoSped"));
}

}  // namespace
}  // namespace backoffice::testing
