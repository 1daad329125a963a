// The tax reports as the back office opens them from its menu on the demo
// station: the registered class, the data module's company and the export
// folder of the program's settings.
#include "backoffice/tests/form_station.h"

#include <backoffice/fiscal/entrada_saida_form.h>
#include <backoffice/fiscal/rel_nf_form.h>
#include <backoffice/fiscal/rel_pis_cofins_form.h>

#include <backoffice/reports/relatorio.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>

#include <filesystem>

namespace backoffice {
namespace {

// Runs on top of the demo station: SetUp puts the report templates in place, each test opens a
// form by its class name through AbreForm, and the outcome is read from the message log or from a
// presentation callback that stands in for the preview.
class RelatoriosFiscaisPrograma : public testing::FormStation {
protected:
    // The installation's templates, as the demo copies them beside the program.
    void SetUp() override {
        // The base SetUp comes first because the copy below writes under station_.home. The Report
        // folder must exist on both sides: directory_iterator throws when it cannot open its
        // folder, and copy_file creates no directories.
        FormStation::SetUp();
        const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report";
        for (const auto& e : std::filesystem::directory_iterator(src))
            if (e.path().extension() == ".rpt" || e.path().extension() == ".fr3")
                std::filesystem::copy_file(e.path(), station_.home + "Report/" + e.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(RelatoriosFiscaisPrograma, TheInvoiceReportExportsIntoTheConfiguredFolder) {
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, COD_TRA, DATA_EMISSAO_NF, VALOR_TOTAL_NF)"
        " VALUES (90001, 1, 777, NULL, CURRENT_DATE, 12.34)");
    AberturaForm a;
    a.classe = "TFrmRelNF";
    // The cast gives null when another class was opened, so the assertion has to stop the test
    // before f is used.
    auto* f = dynamic_cast<fiscal::TFrmRelNF*>(AbreForm(a));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Relatório das Notas Fiscais");
    EXPECT_EQ(f->PastaExportacao, platform::sys::MapWindowsPath("C:\\"));
    f->BitBtn1->Click();
    const std::string dia = platform::sys::FormatDateTime("dd_mm_yyyy", platform::sys::Date());
    // The message separates its lines with a bare CR, and the file names are joined straight to
    // PastaExportacao, which must therefore end in a separator.
    EXPECT_EQ(Messages().Last().text, "Arquivos gerados :\r" + f->PastaExportacao + "Notas_" + dia + ".txt\r" +
                                          f->PastaExportacao + "Itens_" + dia + ".txt");
    EXPECT_TRUE(platform::sys::FileExists(f->PastaExportacao + "Notas_" + dia + ".txt"));
    f->Close();
}

TEST_F(RelatoriosFiscaisPrograma, TheTaxReportsOpenWithTheirCaptionsAndRunOnTheDemo) {
    struct { const char *classe, *caption; } casos[] = {
        {"TFrmRelPisCofins", "Rel.de Vendas isentas de Pis/Cofins"},
        {"TFrmIsentasPisEntradas", "Rel.Isentos Pis/Cofins nas Entradas"},
        {"TFrmApuracaoPisCofins", "Apuração Pis/Cofins"},
        {"TFrmRelVendasGrupoICMS", "Relatório de Vendas por Grupo de ICMS"},
        {"TFrmRelBebidasFumo", "Rel.Vendas Bebidas e Fumo"},
    };
    std::vector<std::string> titulos;
    // The callback holds a reference to the local titulos, so it is replaced by an empty one
    // before the test returns.
    reports::DefineApresentacao([&](const platform::report::PreparedReport&, reports::SaidaRelatorio,
                                    const std::string& t) { titulos.push_back(t); });
    for (const auto& c : casos) {
        AberturaForm a;
        a.classe = c.classe;
        // The five forms are driven through their common base, which is enough to reach BtnVis and
        // Close.
        auto* f = dynamic_cast<fiscal::TFrmRelFiscalPeriodo*>(AbreForm(a));
        ASSERT_NE(f, nullptr) << c.classe;
        EXPECT_EQ(f->Caption(), c.caption);
        ProcessEvents();
        f->BtnVis->Click();
        f->Close();
        ProcessEvents();
    }
    reports::DefineApresentacao({});
    // One presentation per table row: five forms, five titles.
    EXPECT_EQ(titulos.size(), std::size(casos));
}

TEST_F(RelatoriosFiscaisPrograma, TheEntriesAndExitsRegisterOpensModallyAndPrintsTheDemosMonth) {
    std::vector<std::string> titulos;
    reports::DefineApresentacao([&](const platform::report::PreparedReport& p, reports::SaidaRelatorio,
                                    const std::string& t) {
        // The page count goes behind the title, so one comparison below checks both.
        titulos.push_back(t + " " + std::to_string(p.pages.size()));
    });
    bool aberto = false;
    // Registered before AbreForm, since a modal opening does not return until its form closes; the
    // handler has to click and close from inside.
    OnNextModal([&](platform::ui::Form& m) {
        auto* f = dynamic_cast<fiscal::TFrmRelEntradaSaida*>(&m);
        ASSERT_NE(f, nullptr);
        // A failed ASSERT in the lambda leaves just the lambda, and a form that does not open
        // never calls it. This flag lets the test body notice both cases.
        aberto = true;
        EXPECT_EQ(f->Caption(), "Registro de Entrada e Saída");
        f->BtnVis->Click();
        f->Close();
    });
    AberturaForm a;
    a.classe = "TFrmRelEntradaSaida";
    a.modo = Modo::Modal;
    AbreForm(a);
    reports::DefineApresentacao({});
    EXPECT_TRUE(aberto);
    ASSERT_EQ(titulos.size(), 1u);
    EXPECT_EQ(titulos[0], "Registro de Entrada e Saída 1");
}

}  // namespace
}  // namespace backoffice
