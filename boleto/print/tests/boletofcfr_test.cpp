// The report-template printer: a printed boleto's rendered page carries the
// title's bar code and PIX QR code (read back with zbarimg), the tables it
// fills, and its template errors.
#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include <QImage>

#include <platform/sys/datetime.h>

#include "boleto/print/boletofcfr.h"
#include "../../tests/fixtures.h"

namespace boleto {
namespace {

using namespace boleto::testing;
using platform::sys::EncodeDate;

// Returns what the command writes to standard output, or an empty text if the pipe cannot be
// opened. The exit status is dropped, so a test that needs it appends "echo rc=$?" to the command.
std::string Shell(const std::string& command) {
    std::array<char, 4096> buf{};
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    while (std::fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    return out;
}

// "command -v" prints something only when the shell finds the tool, so empty output means that it
// is not installed.
bool HaveTool(const char* tool) { return !Shell(std::string("command -v ") + tool + " 2>/dev/null").empty(); }

// Without MV_SOURCE_DIR the path is relative, so the tests must then start in the source root.
std::string TemplatePath() {
    const char* src = std::getenv("MV_SOURCE_DIR");
    return std::string(src ? src : ".") + "/boleto/print/tests/data/boleto_teste.rpt";
}

// Gives each test a printer linked to a component with two titles. Only the second has a PIX QR
// code, so the two pages differ in the codes they carry.
class Impressao : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestLayout(b);
        FillCedente(b);
        fc.SetOrviBoleto(&b);
        fc.FastReportFile = TemplatePath();
        fc.SetDirLogo(dir.path());
        TOrviTitulo& t1 = AddTitulo(b, "NF-1001", "1001", "150,00", EncodeDate(2027, 1, 15));
        t1.Mensagem() = {"Referente à NF 1001"};
        TOrviTitulo& t2 = AddTitulo(b, "NF-1002", "1002", "1234,56", EncodeDate(2027, 2, 15));
        t2.QrCode().PIXQRCodeDinamico("https://qr.banco.com/cobv/7f3a", "TX1002", t2);
    }
    // Renders the PDF's page n and returns zbarimg's lines for it.
    std::vector<std::string> Codes(const std::string& pdf, int page) {
        // zbarimg's lines are sorted because the order in which it finds the codes is no part of
        // the test. An expected list with more than one code must be sorted the same way.
        const std::string stem = dir.path() + "/page" + std::to_string(page);
        // With -singlefile pdftoppm adds no page number to the name, so the picture is exactly
        // stem + ".png", the name zbarimg is given next.
        Shell("pdftoppm -r 300 -gray -png -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile '" +
            pdf + "' '" + stem + "'");
        std::istringstream lines(Shell("zbarimg --quiet '" + stem + ".png' 2>/dev/null"));
        std::vector<std::string> out;
        for (std::string l; std::getline(lines, l);) out.push_back(l);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Members are destroyed in reverse order: the printer goes before the component it points to,
    // and the folder goes last, after both.
    TempDir dir;
    TOrviBoleto b;
    TOrviBoletoFCFR fc;
};

TEST_F(Impressao, PdfCarriesBarcodeAndPixQrCode) {
    if (!HaveTool("zbarimg") || !HaveTool("pdftoppm")) GTEST_SKIP() << "zbarimg or pdftoppm is not installed";
    fc.SetNomeArquivo(dir.path() + "/boletos");
    const std::string pdf = fc.GerarPDF();
    // The name was set without an extension, and the export adds ".pdf".
    ASSERT_EQ(pdf, dir.path() + "/boletos.pdf");
    const std::string barras1 = b.Banco().MontarCodigoBarras(b.ListadeBoletos()[0]);
    const std::string barras2 = b.Banco().MontarCodigoBarras(b.ListadeBoletos()[1]);
    ExpectBarcodeAndLineAgree(barras1, b.Banco().MontarLinhaDigitavel(barras1, b.ListadeBoletos()[0]));
    ExpectBarcodeAndLineAgree(barras2, b.Banco().MontarLinhaDigitavel(barras2, b.ListadeBoletos()[1]));
    // Comparing the whole list also proves that page 1 has no QR code, as its title has no PIX
    // data.
    EXPECT_EQ(Codes(pdf, 1), (std::vector<std::string>{"I2/5:" + barras1}));
    std::vector<std::string> expected{"I2/5:" + barras2, "QR-Code:" + b.ListadeBoletos()[1].QrCode().emv};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Codes(pdf, 2), expected);
}

TEST_F(Impressao, PdfIntoAStream) {
    std::ostringstream out;
    fc.GerarPDF(&out);
    EXPECT_EQ(out.str().substr(0, 5), "%PDF-");
    // The export filter is back at fiNenhum after the call, so a later Imprimir does not export
    // again by accident.
    EXPECT_EQ(fc.Filtro, fiNenhum);
}

TEST_F(Impressao, OneTitleByIndex) {
    fc.SetNomeArquivo(dir.path() + "/boleto.pdf");
    // Index 1 is the second title. Its number is put before the extension, turning boleto.pdf into
    // boleto_1002.pdf.
    EXPECT_EQ(fc.GerarPDF(1), dir.path() + "/boleto_1002.pdf");
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/boleto_1002.pdf"));
}

TEST_F(Impressao, PreviewGetsThePreparedPages) {
    std::size_t paginas = 0;
    std::string legenda;
    fc.TituloPreview = "Boletos de dezembro";
    fc.CustomPreview = [&](const platform::report::PreparedReport& r, const std::string& caption) {
        paginas = r.pages.size();
        legenda = caption;
    };
    b.Banco().SetTipoCobranca(cobBancoInter);  // Imprimir of the component needs a bank
    UseTestLayout(b);
    // Goes through the component rather than fc, so the test also covers the link that
    // SetOrviBoleto made.
    b.Imprimir();
    EXPECT_EQ(paginas, 2u);
    EXPECT_EQ(legenda, "Boletos de dezembro");
}

TEST_F(Impressao, HtmlAndJpgKeepTheirFirstFileName) {
    fc.SetNomeArquivo(dir.path() + "/a");
    fc.GerarHTML();
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/a.html"));
    fc.SetNomeArquivo(dir.path() + "/b");
    fc.GerarHTML();
    // The second HTML export writes to the first name again and sets NomeArquivo back to it, which
    // is why b.html must not exist.
    EXPECT_EQ(fc.NomeArquivo(), dir.path() + "/a.html");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/b.html"));
    // JPG remembers a name of its own, so the earlier HTML name does not apply and c is used. Each
    // page becomes a file, here c-1 and c-2.
    fc.SetNomeArquivo(dir.path() + "/c");
    fc.GerarJPG();
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/c-1.jpg"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/c-2.jpg"));
}

// Covers three cases: a blank setting, a template name whose file is missing, and a text that is
// no template name. The spelling "Fr3" shows that the extension is matched in any case.
TEST_F(Impressao, TemplateErrors) {
    fc.SetNomeArquivo(dir.path() + "/x");
    fc.FastReportFile = "  ";
    try {
        fc.GerarPDF();
        FAIL();
    } catch (const EOrviBoletoFCFR& e) {
        EXPECT_STREQ(e.what(), "Caminho ou o arquivo de impressão do boleto não assinalado.");
    }
    fc.FastReportFile = dir.path() + "/Falta.Fr3";
    try {
        fc.GerarPDF();
        FAIL();
    } catch (const EOrviBoletoFCFR& e) {
        EXPECT_EQ(std::string(e.what()), "Caminho do arquivo de impressão do boleto \"" + dir.path() + "/Falta.Fr3\" inválido.");
    }
    fc.FastReportFile = dir.path() + "/falta.txt";  // taken as template text: the engine refuses it
    EXPECT_THROW(fc.GerarPDF(), platform::report::ReportError);
    // The filter is reset even though the export ended in an exception.
    EXPECT_EQ(fc.Filtro, fiNenhum);
}

// The logo file is named after the bank number, here 999. The export part checks only that
// printing with a logo raises nothing, not that the picture appears.
TEST_F(Impressao, LogoFromTheLogoFolder) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(QString::fromStdString(dir.path() + "/999.png")));
    std::string loaded;
    fc.CarregaLogo(loaded, 999);
    EXPECT_FALSE(loaded.empty());
    std::ostringstream out;
    EXPECT_NO_THROW(fc.GerarPDF(&out));
}

}  // namespace
}  // namespace boleto

namespace boleto {
namespace {

TEST_F(Impressao, PdfWithPasswordOpensOnlyWithIt) {
    if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
    fc.PdfSenha = "s3nha";
    fc.SetNomeArquivo(dir.path() + "/protegido");
    const std::string pdf = fc.GerarPDF();
    // The diagnostics are merged into the output so that a failed expectation shows them. The rc
    // line carries the exit status, which must not be 0 without the password.
    const std::string semSenha = Shell("pdftoppm -r 20 -png -f 1 -l 1 '" + pdf + "' '" + dir.path() + "/x' 2>&1; echo rc=$?");
    EXPECT_EQ(semSenha.find("rc=0"), std::string::npos) << semSenha;
    const std::string comSenha =
        Shell("pdftoppm -upw s3nha -r 20 -png -f 1 -l 1 '" + pdf + "' '" + dir.path() + "/y' 2>&1; echo rc=$?");
    EXPECT_NE(comSenha.find("rc=0"), std::string::npos) << comSenha;
}

}  // namespace
}  // namespace boleto

namespace boleto {
namespace {

// Flattens a page into its lines, so the tests below compare whole lines and not parts of them.
std::vector<std::string> Texts(const platform::report::PreparedPage& page) {
    std::vector<std::string> out;
    for (const auto& it : page.items)
        for (const auto& l : it.lines) out.push_back(l);
    return out;
}

TEST_F(Impressao, OneRowForTheIndexedTitleAndBankDigitX) {
    platform::report::PreparedReport captured;
    // The pages are copied because the reference belongs to the preview call. The second Imprimir
    // replaces the copy.
    fc.CustomPreview = [&](const platform::report::PreparedReport& r, const std::string&) { captured = r; };
    fc.MostrarPreview = true;
    fc.IndiceImprimirIndividual = 1;
    fc.Imprimir();
    ASSERT_EQ(captured.pages.size(), 1u);
    const auto texts = Texts(captured.pages[0]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "999-1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Nosso número: 0000001002   Documento: NF-1002"), texts.end());

    b.Banco().SetTipoCobranca(cobSicred);  // check digit 10
    b.ListadeBoletos()[0].SetNossoNumero("1");
    fc.IndiceImprimirIndividual = 0;
    fc.Imprimir();
    const auto sicredi = Texts(captured.pages.at(0));
    EXPECT_NE(std::find(sicredi.begin(), sicredi.end(), "748-X"), sicredi.end());
}

// The title's own message and the text generated from the 5 protest days must appear as separate
// lines, which also exercises the line break that joins them.
TEST_F(Impressao, MessagesJoinTheStandardTexts) {
    platform::report::PreparedReport captured;
    fc.CustomPreview = [&](const platform::report::PreparedReport& r, const std::string&) { captured = r; };
    TOrviTitulo& t = b.ListadeBoletos()[0];
    t.SetDiasDeProtesto(5);
    fc.Imprimir();
    const auto texts = Texts(captured.pages.at(0));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Referente à NF 1001"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Protestar em 5 dias corridos após o vencimento"), texts.end());
}

}  // namespace
}  // namespace boleto

namespace boleto {
namespace {

// ModoThread must win over MostrarPreview. The printer name does not exist, so the error proves
// that the print path was taken, without needing a real printer.
TEST_F(Impressao, ThreadModePrintsInsteadOfPreviewing) {
    bool previewed = false;
    fc.CustomPreview = [&](const platform::report::PreparedReport&, const std::string&) { previewed = true; };
    fc.ModoThread = true;
    fc.MostrarPreview = true;
    fc.Impressora = "Impressora Inexistente";
    try {
        fc.Imprimir();
        FAIL();
    } catch (const platform::report::ReportError& e) {
        EXPECT_STREQ(e.what(), "Impressora \"Impressora Inexistente\" não encontrada.");
    }
    EXPECT_FALSE(previewed);
}

}  // namespace
}  // namespace boleto
