/*
 * Turns ticket lines that are already laid out into a printable report, choosing the template by
 * paper width. Each line becomes one row of an in-memory dataset, which feeds the template's line
 * band while the company and title go in as variables.
 */
#include "pos/mesas/moldura.h"
#include "pos/mesas/mesas.h"

#include <platform/db/memdataset.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/paths.h>

namespace pos::mesas {

namespace sys = platform::sys;
namespace db = platform::db;

std::string ModeloMoldura(int colunas) { return colunas == 35 ? "TituloRodape35.rpt" : "TituloRodape40.rpt"; }

platform::report::PreparedReport Emoldura(const std::string& pasta, int colunas, const std::string& empresa,
                                          const std::string& titulo, const std::vector<std::string>& linhas) {
    const std::string modelo = sys::FindFileNoCase(sys::IncludeTrailingPathDelimiter(pasta) + "Report", ModeloMoldura(colunas));
    if (!sys::FileExists(modelo)) throw ErroMesas("Arquivo " + ModeloMoldura(colunas) + " não encontrado!");
    auto r = platform::report::loadTemplate(modelo);
    db::MemDataSet ds;
    ds.AddFieldDef("LINHA", db::DataType::String, 200);
    ds.CreateDataSet();
    for (const auto& l : linhas) {
        ds.Append();
        ds.FieldByName("LINHA").SetAsString(l);
        ds.Post();
    }
    // Appending leaves the cursor on the last row, so it goes back to the first before the report
    // reads them. The dataset is a local, so prepare has to run here, while the bound rows still
    // exist.
    ds.First();
    r.bindDataSet("Linhas", ds);
    r.setVariable("EMPRESA", empresa);
    r.setVariable("TITULO", titulo);
    return platform::report::prepare(r);
}

}  // namespace pos::mesas
