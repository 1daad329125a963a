// A template that names what is not there fails with a clear error, never
// with a blank page.
#include <gtest/gtest.h>

#include <fstream>

#include <platform/db/memdataset.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>

#include "support.h"

using namespace platform::report;

namespace {

// One broken template per entry; name also becomes the suffix of the generated test's name, so it
// has to be unique and made of letters and digits.
struct BadTemplate {
    const char* name;
    const char* body;      // appended to a header with a dataset band
    const char* message;   // part of the error text
};

class BrokenTemplates : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(BrokenTemplates, FailNamingWhatIsMissing) {
    platform::db::MemDataSet ds;
    // NOME is the only field and no row is appended, so a wrong field or key has to be reported
    // even when there is nothing to print.
    ds.AddFieldDef("NOME", platform::db::DataType::String, 40);
    ds.CreateDataSet();
    // The header takes up two lines, so body begins on the third: that is where the "linha 3" in
    // the expected messages comes from. Another header line would shift them all.
    const std::string text = std::string("report title=\"Clientes\"\nband kind=MasterData dataset=Q height=5\n") +
                             GetParam().body + "\n";
    // Parsing, binding and preparing share one try because the cases don't say which step has to
    // notice the fault. An exception that is not a ReportError escapes the catch and fails the
    // test, so the invalid expression must arrive as a ReportError too.
    try {
        Report r = parseTemplate(text, "clientes.rpt");
        r.bindDataSet("Q", ds);
        prepare(r, {reporttest::kFixedNow});
        FAIL() << "no error for " << GetParam().name;
    } catch (const ReportError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The two key cases open a second band and differ only in which side names COD, a field Q lacks:
// master=COD must be reported as a master field, detail=COD as "Q.COD".
INSTANTIATE_TEST_SUITE_P(Cases, BrokenTemplates, ::testing::Values(
    BadTemplate{"field", "  text name=Memo1 x=0 y=0 w=50 h=5 text=\"[Q.NOME_CLI]\"",
                "campo \"Q.NOME_CLI\" não existe (objeto \"Memo1\")"},
    BadTemplate{"dataset", "  text x=0 y=0 w=50 h=5 text=\"[CLI.NOME]\"", "conjunto de dados \"CLI\" não foi vinculado"},
    BadTemplate{"variable", "  text x=0 y=0 w=50 h=5 text=\"[EMPRESA]\"", "variável \"EMPRESA\" não definida"},
    BadTemplate{"expression", "  text x=0 y=0 w=50 h=5 text=\"[Q.NOME +]\"", "Expressão inválida"},
    BadTemplate{"picture", "  picture name=ImgLogo x=0 y=0 w=10 h=10 source=\"/nao/existe/logo.png\"",
                "imagem \"/nao/existe/logo.png\" não encontrada (objeto \"ImgLogo\")"},
    BadTemplate{"attribute", "  text x=0 y=0 w=50 h=5 colour=red", "linha 3: atributo desconhecido \"colour\""},
    BadTemplate{"keyword", "  memo x=0", "linha 3: palavra desconhecida \"memo\""},
    BadTemplate{"number", "  text x=abc", "linha 3: valor numérico inválido"},
    BadTemplate{"font", "  text x=0 y=0 w=50 h=5 font=Verdana text=x",
                "linha 3: Fonte \"Verdana\" não disponível para impressão"},
    BadTemplate{"quote", "  text text=\"aberto", "linha 3: texto sem aspas"},
    BadTemplate{"masterkey", "band kind=DetailData dataset=Q master=COD detail=NOME height=5", "campo mestre \"COD\""},
    BadTemplate{"detailkey", "band kind=DetailData dataset=Q master=NOME detail=COD height=5", "campo \"Q.COD\" não existe"},
    BadTemplate{"ean", "  barcode x=0 y=0 w=40 h=10 type=ean13 data=\"12AB\"", "código de barras \"12AB\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissingTemplate, RaisesTheDefaultMessageWithTheFileName) {
    try {
        loadTemplate("/nao/existe/ListaClientes.rpt");
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_STREQ(e.what(), "Arquivo de relatório \"/nao/existe/ListaClientes.rpt\" não encontrado.");
    }
}

TEST(MissingTemplate, RaisesTheCallersMessage) {
    const std::string message = "Caminho do arquivo de impressão do DANFE \"%s\" inválido.";
    reporttest::TempDir dir;
    const std::string path = dir.file("DANFeRetrato.rpt");
    try {
        loadTemplate(path, message);
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(std::string(e.what()), "Caminho do arquivo de impressão do DANFE \"" + path + "\" inválido.");
    }
}

// The file is written as Lista.rpt and asked for as lista.RPT. No logo.png is created, so loading
// must resolve the picture's path without needing the picture itself.
TEST(MissingTemplate, RelativePicturesComeFromTheTemplatesFolder) {
    reporttest::TempDir dir;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before loadTemplate reads it.
    std::ofstream(dir.file("Lista.rpt")) << "band kind=Title height=10\n  picture name=Logo w=10 h=10 source=\"logo.png\"\n";
    Report r = loadTemplate(dir.file("lista.RPT"));
    // The cast gives null for a missing object as well as for one of another type, so the
    // assertion below covers both.
    const auto* logo = dynamic_cast<PictureObject*>(r.findObject("Logo"));
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->source, dir.file("logo.png"));
}

}  // namespace
