// The tax reports as the back office opens them from its menu on the demo
// station: the registered class, the data module's company and the export
// folder of the program's settings.
#include "backoffice/tests/form_station.h"

#include <backoffice/fiscal/rel_nf.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>

namespace backoffice {
namespace {

class RelatoriosFiscaisPrograma : public testing::FormStation {};

TEST_F(RelatoriosFiscaisPrograma, TheInvoiceReportExportsIntoTheConfiguredFolder) {
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, COD_TRA, DATA_EMISSAO_NF, VALOR_TOTAL_NF)"
        " VALUES (90001, 1, 777, NULL, CURRENT_DATE, 12.34)");
    AberturaForm a;
    a.classe = "TFrmRelNF";
    auto* f = dynamic_cast<fiscal::TFrmRelNF*>(AbreForm(a));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Relatório das Notas Fiscais");
    EXPECT_EQ(f->PastaExportacao, platform::sys::MapWindowsPath("C:\\"));
    f->BitBtn1->Click();
    const std::string dia = platform::sys::FormatDateTime("dd_mm_yyyy", platform::sys::Date());
    EXPECT_EQ(Messages().Last().text, "Arquivos gerados :\r" + f->PastaExportacao + "Notas_" + dia + ".txt\r" +
                                          f->PastaExportacao + "Itens_" + dia + ".txt");
    EXPECT_TRUE(platform::sys::FileExists(f->PastaExportacao + "Notas_" + dia + ".txt"));
    f->Close();
}

}  // namespace
}  // namespace backoffice
