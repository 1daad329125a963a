// The keys of the fiscal files, books and tax reports, pressed on the
// running back office: each window opened by its menu item or ribbon button.
#include "backoffice/tests/estacao_teclas.h"

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/edits.h>
#include <platform/ui/messages.h>
#include <platform/ui/stdctrls.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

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

// The EFD runs end with where the file went, in the program's own box.
class TeclasFiscalEfd : public TeclasFiscal {
protected:
    // The demo's closed month with documents: its four NFC-e (sold the day
    // before yesterday) on the last day of last month, whatever today is.
    void SetUp() override {
        TeclasFiscal::SetUp();
        ini_ = platform::sys::IncMonth(platform::sys::EncodeDate(Ano(), Mes(), 1), -1);
        fim_ = platform::sys::IncMonth(ini_, 1) - 1;
        Sql("UPDATE VENDAS SET DATA_VEN = '" + platform::sys::FormatDateTime("yyyy-mm-dd", fim_) +
            "' WHERE NFCE_NUM BETWEEN 101 AND 104");
    }
    void TearDown() override {
        Sql("UPDATE VENDAS SET DATA_VEN = CURRENT_DATE - 2 WHERE NFCE_NUM BETWEEN 101 AND 104");
        TeclasFiscal::TearDown();
    }
    static int Ano() { int a, m, d; platform::sys::DecodeDate(platform::sys::Date(), a, m, d); return a; }
    static int Mes() { int a, m, d; platform::sys::DecodeDate(platform::sys::Date(), a, m, d); return m; }
    static std::string Dia(platform::sys::TDateTime d) { return platform::sys::FormatDateTime("dd/mm/yyyy", d); }
    // The list's lines, one a line.
    static std::string Lista(ui::Form& f) {
        auto& l = dynamic_cast<ui::ListBox&>(Controle(f, "ListaErro"));
        std::string t;
        for (int i = 0; i < l.Items().Count(); ++i) t += l.Items()[i] + "\n";
        return t;
    }
    // The published checker over a file, when the tables are here ("" when it passes or is absent).
    static std::string Confere(const std::string& arquivo, const char* tipo) {
        const char* dados = std::getenv("MV_SHARED_DATA");
        const std::string checker = dados ? std::string(dados) + "/sped/check_fields.py" : std::string();
        if (checker.empty() || !std::filesystem::exists(checker)) return "";
        const std::string saida = arquivo + ".checker";
        const int rc = std::system(("python3 '" + checker + "' " + tipo + " '" + arquivo + "' > '" + saida + "' 2>&1").c_str());
        std::ifstream in(saida);
        std::stringstream ss;
        ss << in.rdbuf();
        return rc == 0 ? "" : "check_fields.py refused " + arquivo + ":\n" + ss.str();
    }
    static int Linhas(const std::string& arquivo, const std::string& inicio) {
        std::ifstream in(arquivo, std::ios::binary);
        int n = 0;
        for (std::string l; std::getline(in, l);) n += l.rfind(inicio, 0) == 0 ? 1 : 0;
        return n;
    }
    platform::sys::TDateTime ini_ = 0, fim_ = 0;
};

TEST_F(TeclasFiscalEfd, EfdIcmsIpiOfTheMonth) {
    auto texto = std::make_shared<std::string>();
    auto gerar = [](ui::Form& f) { Controle(f, "SpeedButton1").Click(); };
    const std::string arquivo = Home() + "SPED_Fiscal/1SPEDFiscal_" + platform::sys::FormatDateTime("ddmmyyyy", ini_) + ".txt";
    RodaTabela(
        {
            // The form's own period, today to today, is no month: the writer's checks say so, and the
            // file is said not to be fit to send.
            {"Sped Fiscal", "", "", Efeito::Confere, "", {}, 0, LeDialogo(texto),
             [texto](ui::Form& f) -> std::string {
                 const std::string l = Lista(f);
                 if (l.find("A data inicial deve corresponder ao primeiro dia do mês informado!") == std::string::npos ||
                     l.find("Sped Gerado com erros!") == std::string::npos)
                     return "the list:\n" + l;
                 return texto->rfind("Sped Fiscal: Arquivo gerado com erros, NÃO serve para envio", 0) == 0
                            ? "" : "the box said \"" + *texto + "\"";
             },
             gerar},
            // Last month, closed, with the shop's NFC-e: clean, the file named, every line as the layout wants.
            {"Sped Fiscal", "", "", Efeito::Confere, "", {}, 0,
             Depois(Depois(Poe("Data_INI", Dia(ini_)), Poe("Data_Fim", Dia(fim_))), LeDialogo(texto)),
             [texto, arquivo](ui::Form& f) -> std::string {
                 const std::string l = Lista(f);
                 if (l.find("Sped gerado com sucesso!") == std::string::npos) return "the list:\n" + l;
                 if (texto->rfind("Sped Fiscal: Arquivo gerado em :", 0) != 0 || texto->find(arquivo) == std::string::npos)
                     return "the box said \"" + *texto + "\"";
                 if (Linhas(arquivo, "|C100|1|0||65|00|") != 4) return "not the month's four NFC-e in " + arquivo;
                 return Confere(arquivo, "--icms");
             },
             gerar},
        },
        DoBotao("BotaoSped"));
}

TEST_F(TeclasFiscalEfd, EfdContribuicoesOfTheMonth) {
    auto texto = std::make_shared<std::string>();
    const std::string arquivo = Home() + "SPEDPisCofins/PIS_COFINS_" + platform::sys::FormatDateTime("ddmmyyyy", ini_) + ".txt";
    std::filesystem::create_directories(Home() + "SPEDPisCofins");
    RodaTabela(
        {
            // "Gerar": the file's place asked, the month generated, where it went said.
            {"Sped Pis Cofins", "", "", Efeito::Confere, "", {}, 0,
             Depois(
                 [this, arquivo](ui::Form& f) {
                     dynamic_cast<ui::DateTimePicker&>(Controle(f, "Data_INI")).SetDate(ini_);
                     dynamic_cast<ui::DateTimePicker&>(Controle(f, "Data_Fim")).SetDate(fim_);
                     OnNextFileDialog(arquivo);
                 },
                 LeDialogo(texto)),
             [texto, arquivo](ui::Form& f) -> std::string {
                 const std::string l = Lista(f);
                 if (l.find("Sped gerado com sucesso!") == std::string::npos) return "the list:\n" + l;
                 if (texto->rfind("Sped Pis Cofins: Arquivo gerado em :", 0) != 0 || texto->find(arquivo) == std::string::npos)
                     return "the box said \"" + *texto + "\"";
                 return Confere(arquivo, "--contribuicoes");
             },
             [](ui::Form& f) { Controle(f, "SpeedButton1").Click(); }},
            // Cancel in the save dialog: nothing written, nothing said.
            {"Sped Pis Cofins", "", "", Efeito::Confere, "", {}, 0,
             [this](ui::Form&) { OnNextFileDialog(std::nullopt); },
             [this](ui::Form& f) { return Messages().Shown().empty() && Lista(f).find("Sped") == std::string::npos ? "" : "a run"; },
             [](ui::Form& f) { Controle(f, "SpeedButton1").Click(); }},
        },
        DoBotao("AdvGlowButton13"));
}

}  // namespace
}  // namespace backoffice::testing
