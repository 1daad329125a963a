// Printer base: logo lookup, output names and the export operations, through
// a printer that records what it was asked to produce.
#include <gtest/gtest.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "boleto/boletofc.h"
#include "fixtures.h"

namespace boleto {
namespace {

using namespace boleto::testing;

// Keeps the settings in force at the moment of printing, because the export methods put them back
// before they return. The base Imprimir runs first, so a job that its checks refuse is not
// recorded.
class RecordingPrinter : public TOrviBoletoFCClass {
public:
    using TOrviBoletoFCClass::Imprimir;
    void Imprimir() override {
        TOrviBoletoFCClass::Imprimir();
        filtros.push_back(Filtro);
        nomes.push_back(NomeArquivo());
        previews.push_back(MostrarPreview);
        // Thrown after recording, so a test can still see which filter the failed job used.
        if (falhar) throw EOrviBoleto("falhou");
    }
    std::vector<TOrviBoletoFCFiltro> filtros;
    std::vector<std::string> nomes;
    std::vector<bool> previews;
    bool falhar = false;
};

// fc is declared after b and so is destroyed first, while the component it is linked to still
// exists.
class Printer : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoInter);
        FillCedente(b);
        fc.SetOrviBoleto(&b);
        // The numbers 1, 22 and 333 differ in length and digits, so an output name shows which
        // title was chosen.
        for (const char* doc : {"NF-1", "NF-22", "NF-333"}) AddTitulo(b, doc, "1", "10", 0);
    }
    TempDir dir;
    TOrviBoleto b;
    RecordingPrinter fc;
};

TEST_F(Printer, LogoLookupPrefersPng) {
    fc.SetDirLogo(dir.path() + "//\\");
    EXPECT_EQ(fc.DirLogo(), dir.path());
    // With no logo in the folder the .bmp name is returned all the same, and CarregaLogo leaves
    // the picture as it was.
    EXPECT_EQ(fc.ArquivoLogo(), dir.path() + "/077.bmp");
    std::string picture = "antes";
    fc.CarregaLogo(picture, 77);
    EXPECT_EQ(picture, "antes");
    std::ofstream(dir.path() + "/077.bmp") << "BMP";
    std::ofstream(dir.path() + "/077.png") << "PNG";
    EXPECT_EQ(fc.ArquivoLogo(), dir.path() + "/077.png");
    fc.CarregaLogo(picture, 77);
    EXPECT_EQ(picture, "PNG");
    // The event goes before the files: 077.png is still there, but the picture comes from the
    // handler.
    fc.OnObterLogo = [](std::string& p, int n) { p = "evento " + std::to_string(n); };
    fc.CarregaLogo(picture, 77);
    EXPECT_EQ(picture, "evento 77");
}

TEST_F(Printer, NomeArquivoDefaultsAndNumCopias) {
    EXPECT_EQ(fc.NomeArquivo(), platform::sys::ProgramFolder() + "boleto");
    fc.SetNumCopias(-3);
    // A negative number of copies is stored as 0.
    EXPECT_EQ(fc.NumCopias(), 0);
}

TEST_F(Printer, GerarPdfOfAllTitles) {
    // The extension is replaced by the export's own, and this change remains after the call,
    // unlike the filter and the preview.
    fc.SetNomeArquivo(dir.path() + "/saida.txt");
    EXPECT_EQ(fc.GerarPDF(), dir.path() + "/saida.pdf");
    EXPECT_EQ(fc.filtros.back(), fiPDF);
    EXPECT_FALSE(fc.previews.back());
    EXPECT_EQ(fc.Filtro, fiNenhum);
    EXPECT_TRUE(fc.MostrarPreview);
    EXPECT_EQ(fc.NomeArquivo(), dir.path() + "/saida.pdf");
}

TEST_F(Printer, GerarPdfOfOneTitleNamesItByDocument) {
    fc.SetNomeArquivo(dir.path() + "/boleto.pdf");
    // The index counts from 0, so 2 is NF-333, and the digits of its document number go into the
    // name. The name set before comes back afterwards.
    EXPECT_EQ(fc.GerarPDF(2), dir.path() + "/boleto_333.pdf");
    EXPECT_EQ(fc.nomes.back(), dir.path() + "/boleto_333.pdf");
    EXPECT_EQ(fc.NomeArquivo(), dir.path() + "/boleto.pdf");
    EXPECT_EQ(fc.IndiceImprimirIndividual, -1);
    b.ListadeBoletos()[0].NumeroDocumento = "sem";
    // "sem" has no digits, so nothing follows the underscore.
    EXPECT_EQ(fc.GerarPDF(0), dir.path() + "/boleto_.pdf");
}

TEST_F(Printer, ExportsRestoreSettingsAfterAnError) {
    fc.SetNomeArquivo(dir.path() + "/b");
    fc.falhar = true;
    fc.PrinterName = "EPSON";
    EXPECT_THROW(fc.GerarHTML(), EOrviBoleto);
    EXPECT_EQ(fc.filtros.back(), fiHTML);
    EXPECT_EQ(fc.Filtro, fiNenhum);
    EXPECT_EQ(fc.PrinterName, "EPSON");
    EXPECT_EQ(fc.NomeArquivo(), dir.path() + "/b.html");  // the new extension stays
    // The name made for the single title is undone even when printing throws, and so is the index,
    // back to -1.
    EXPECT_THROW(fc.GerarPDF(1), EOrviBoleto);
    EXPECT_EQ(fc.IndiceImprimirIndividual, -1);
    EXPECT_EQ(fc.NomeArquivo(), dir.path() + "/b.html");
}

TEST_F(Printer, BaseChecks) {
    TOrviBoletoFCClass solto;
    try {
        solto.Imprimir();
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Componente não está associado a OrviBoleto");
    }
    try {
        fc.Imprimir(nullptr);
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Stream não pode ser nulo");
    }
    // The printer stays linked, so the empty list is what stops the export, and the filter must be
    // back at fiNenhum afterwards.
    b.ListadeBoletos().Clear();
    try {
        fc.GerarPDF();
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Lista de Boletos está vazia");
    }
    EXPECT_EQ(fc.Filtro, fiNenhum);
}

}  // namespace
}  // namespace boleto
