// Example: the register list template over an in-memory dataset, written
// as PDF and PNG pages into the folder given on the command line.
//   listreport_example <Report/ListaCadastro.rpt> <output folder>
#include <iostream>

#include <platform/db/memdataset.h>
#include <platform/report/engine.h>
#include <platform/report/render.h>
#include <platform/report/template.h>

using namespace platform::report;

// Returns 2 for wrong arguments and 1 when loading, preparing or exporting throws, so a calling
// script can tell the two apart.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: " << argv[0] << " <modelo.rpt> <pasta de saída>\n";
        return 2;
    }
    try {
        platform::db::MemDataSet q;
        q.AddFieldDef("CODIGO", platform::db::DataType::Integer);
        q.AddFieldDef("NOME", platform::db::DataType::String, 60);
        // The field definitions come first, then the dataset is created from them, and rows
        // follow.
        q.CreateDataSet();
        for (int i = 1; i <= 60; ++i) {
            q.Append();
            q.FieldByName("CODIGO").SetAsInteger(i);
            q.FieldByName("NOME").SetAsString("Seção de exemplo nº " + std::to_string(i));
            q.Post();
        }
        Report report = loadTemplate(argv[1]);
        // Names are bound before prepare(), which throws for a dataset or variable that the
        // template uses but nobody supplied.
        report.bindDataSet("Q", q);
        report.setVariable("EMPRESA", "Loja Modelo Ltda");
        report.setVariable("TITULO", "Lista de Seções");
        // Laid out once; both exports draw from the same pages.
        const PreparedReport pages = prepare(report);
        const std::string folder = argv[2];
        exportPdf(pages, folder + "/lista.pdf");
        // Prints the name of each file the export reports, one per line.
        for (const std::string& f : exportPng(pages, folder + "/lista.png", 100)) std::cout << f << "\n";
        std::cout << folder << "/lista.pdf\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
