// One label per language printed to a file port, compared byte for byte.
#include <gtest/gtest.h>

#include <devices/labels/etq.h>
#include <devices/labels/imagem.h>

#include "fixtures.h"

namespace devices::labels {
namespace {

using namespace devices::labels::testing;
using O = TOrviETQOrientacao;

// One parameter of the suite; name serves both as the test's suffix and as the start of the golden
// file's name.
struct Language {
    const char* name;
    TOrviETQModelo modelo;
};

class Golden : public ::testing::TestWithParam<Language> {
protected:
    // A fresh folder for each parameter, so one language's port file cannot mix with another's.
    TTempDir dir_;
};

TEST_P(Golden, OneLabelWithEveryKindOfCall) {
    TOrviETQ etq;
    etq.SetModelo(GetParam().modelo);
    // A plain file path as port captures the exact bytes a printer would receive.
    etq.SetPorta(dir_.File("porta.prn"));
    etq.DefinirDimensoes(500, 300, 30, 0);
    etq.IniciarEtiqueta();
    // Accented letters bring the text's character conversion into the compared bytes.
    etq.ImprimirTexto(O::orNormal, 2, 1, 1, 100, 50, "Pão de Açúcar");
    etq.ImprimirBarras(O::orNormal, TOrviTipoCodBarra::barEAN13, 2, 2, 200, 50, "7891234567895", 100,
                       TOrviETQBarraExibeCodigo::becSIM);
    etq.ImprimirCaixa(10, 10, 480, 280, 3, 3, 0);
    etq.ImprimirLinha(150, 10, 480, 5);
    etq.ImprimirImagem(1, 20, 400, "LOGO");
    etq.Imprimir(2, 0);
    // Deactivated before the file is read, so the comparison sees the finished output.
    etq.Desativar();
    ExpectGolden(ReadFile(dir_.File("porta.prn")), std::string(GetParam().name) + "01.prn");
    // Printing must leave the command list empty, or the next label would start with leftovers.
    EXPECT_EQ(etq.ListaCmd().Count(), 0u);
}

// The generator returns the language name, so ppla reads ppla01.prn. Names must stay unique and
// free of punctuation, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Linguagens, Golden,
                         ::testing::Values(Language{"ppla", TOrviETQModelo::etqPpla},
                                           Language{"zplii", TOrviETQModelo::etqZPLII},
                                           Language{"esclabel", TOrviETQModelo::etqEscLabel},
                                           Language{"epl2", TOrviETQModelo::etqEpl2},
                                           Language{"tspl", TOrviETQModelo::etqTSPL}),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture: 10 x 4 pixels, one bit each.
std::string Seta() { return ReadFile(SourcePath("data/seta.bmp")); }

TEST(ImageGolden, RasterOfTheSmallPicture) {
    TRasterMono r = BMPMonoParaRaster(Seta(), true);
    EXPECT_EQ(r.Largura, 10);
    EXPECT_EQ(r.Altura, 4);
    // Ten one-bit pixels need two bytes, with six padding bits at the end of the row.
    EXPECT_EQ(r.BytesPorLinha, 2);
    std::string hex;
    // Hex with one row per line keeps the golden file readable as text.
    for (const auto& row : r.Linhas) hex += HexMaiusculo(row) + "\n";
    ExpectGolden(hex, "seta_raster.txt");
}

TEST(ImageGolden, UploadBytesPerLanguage) {
    TTempDir dir;
    struct Case {
        TOrviETQModelo modelo;
        const char* file;
        bool flipped;
        const char* golden;
    };
    // The picture format follows the driver: BMP for PPLA and ZPL II, PCX for EPL2 and TSPL. PPLA
    // runs twice to cover the flipped flag.
    const Case cases[] = {
        {TOrviETQModelo::etqPpla, "seta.bmp", false, "seta_ppla.prn"},
        {TOrviETQModelo::etqPpla, "seta.bmp", true, "seta_ppla_flipped.prn"},
        {TOrviETQModelo::etqZPLII, "seta.bmp", false, "seta_zplii.prn"},
        {TOrviETQModelo::etqEpl2, "ponto.pcx", false, "ponto_epl2.prn"},
        {TOrviETQModelo::etqTSPL, "ponto.pcx", false, "ponto_tspl.prn"},
    };
    for (const Case& c : cases) {
        TOrviETQ etq;
        etq.SetModelo(c.modelo);
        std::string port = dir.File(c.golden);
        etq.SetPorta(port);
        // Set again for every case because a driver may rewrite the name during the upload. The
        // space checks that names get cleaned.
        std::string nome = "Seta 1";
        etq.CarregarImagem(SourcePath(std::string("data/") + c.file), nome, c.flipped);
        etq.Desativar();
        ExpectGolden(ReadFile(port), c.golden);
    }
}

}  // namespace
}  // namespace devices::labels
