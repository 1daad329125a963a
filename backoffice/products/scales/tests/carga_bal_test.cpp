/*
 * Checks the scale load files by comparing them with golden files, by measuring their lines and by
 * looking at single fields. Most tests fill a TOrviCargaBal through testing::FillFixture, change
 * what the case needs, generate into a temporary folder and read the result back. Lines turns the
 * Windows-1252 bytes into UTF-8 and Mid cuts by characters, so the positions in the tests are
 * zero-based character offsets. GoldenFiles covers whole files model by model, and the tests after
 * it pin the rules behind single records.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "backoffice/products/scales/carga_bal.h"
#include "backoffice/products/scales/fields.h"
#include "backoffice/products/scales/tests/fixture.h"
#include "platform/sys/encoding.h"
#include "platform/sys/paths.h"

namespace backoffice::products::scales {
namespace {

namespace fs = std::filesystem;
using platform::sys::TempFolder;

// Binary mode keeps CR LF as written on every platform. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Lines of a Windows-1252 file, each checked to end with CR LF, as UTF-8.
std::vector<std::string> Lines(const std::string& path) {
    const std::string data = ReadFile(path);
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < data.size()) {
        // Searching for the pair and not for a line feed alone keeps Urano records whole, since
        // their kind character can itself be 0x0A.
        const auto end = data.find("\r\n", start);
        // EXPECT and not ASSERT, because a function that returns a value cannot use the latter;
        // the break below then drops the unfinished line.
        EXPECT_NE(end, std::string::npos) << path << ": last line without CR LF";
        if (end == std::string::npos) break;
        out.push_back(platform::sys::Cp1252ToUtf8(data.substr(start, end - start)));
        start = end + 2;
    }
    return out;
}

// Characters [pos, pos + n) of UTF-8 text.
std::string Mid(const std::string& s, std::size_t pos, std::size_t n) {
    return platform::sys::CodePointsToUtf8(platform::sys::Utf8ToCodePoints(s).substr(pos, n));
}

std::string Golden(const std::string& name) {
    // Without the variable the path is relative, so the tests must then be started from the source
    // root.
    const char* src = std::getenv("MV_SOURCE_DIR");
    return std::string(src ? src : ".") + "/backoffice/products/scales/tests/golden/" + name;
}

// FromRaw counts in ten-thousandths: 123490 is 12.3490, times 100 is 1234.90, cut to 1234.
TEST(FieldKinds, TableOfCases) {
    EXPECT_EQ(FieldD(Currency::FromRaw(123490), 6, 2), "001234");  // truncated, never rounded
    // The sign belongs to the digits and the zeros go in front of it, which puts "-" inside the
    // field.
    EXPECT_EQ(FieldD(Currency::FromRaw(-123490), 6, 2), "0-1234");
    EXPECT_EQ(FieldD(1.05, 3, 1), "010");
    // 0.29 * 100 falls just below 29 in binary and would truncate to 28; rounding to four places
    // as a currency first gives 0.2900 and so 29.
    EXPECT_EQ(FieldD(0.29, 3, 2), "029");  // no binary noise
    EXPECT_EQ(FieldD(Currency::FromRaw(150), 5, 4), "00150");
    EXPECT_EQ(FieldZ(-5, 4), "00-5");
    EXPECT_EQ(FieldZ(1234567, 4), "1234");  // leading digits survive
    EXPECT_EQ(FieldT("Pão", 5), "Pão  ");
    EXPECT_EQ(FieldT("", 3), "   ");
    EXPECT_EQ(FieldT("Açúcar mascavo", 6), "Açúcar");
    EXPECT_EQ(FieldX("77", 5), "00077");
    EXPECT_EQ(FieldX("123456", 4), "1234");
    EXPECT_EQ(FieldB(42, 5), "   42");
}

TEST(CargaBal, ChecksInOrderBeforeWriting) {
    TOrviCargaBal bal;
    // The same object without products is used for all three calls, so each call gets one check
    // further than the one before.
    auto message = [&](const std::string& dir) {
        try {
            bal.GerarArquivos(dir);
        } catch (const EOrviCargaBal& e) {
            return e.Message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("  "), "Informe o diretório onde serão gerados os arquivos de carga!");
    TempFolder tmp("mvscale");
    EXPECT_EQ(message(tmp.File("absent")), "Diretorio informado não existe!");
    EXPECT_EQ(message(tmp.Path()), "Não foram informados os produtos para a geração!");
    // The checks must all pass before the first file is created, so the failed calls leave the
    // folder empty.
    EXPECT_TRUE(fs::is_empty(tmp.Path()));
}

// The folder names both the golden subfolder and the test instance, so it may hold only letters,
// digits and underscores. The keys of lengths are the complete set of files expected from the
// model.
struct ModelCase {
    TOrviCargaBalModelo modelo;
    const char* folder;
    std::map<std::string, std::size_t> lengths;  // 0: framed records of varying length
};

class GoldenFiles : public ::testing::TestWithParam<ModelCase> {};

TEST_P(GoldenFiles, EveryFileMatchesAndEveryLineHasItsLength) {
    const ModelCase& c = GetParam();
    TOrviCargaBal bal;
    bal.Modelo = c.modelo;
    testing::FillFixture(bal);
    TempFolder tmp("mvscale");
    bal.GerarArquivos(tmp.Path().substr(0, tmp.Path().size() - 1));  // without the delimiter

    std::vector<std::string> names;
    for (const auto& p : bal.ArquivosGerados) names.push_back(fs::path(p).filename().string());
    std::vector<std::string> expected;
    for (const auto& [name, len] : c.lengths) expected.push_back(name);
    // ArquivosGerados is in writing order, while the map yields its names sorted; sorting a copy
    // makes the two comparable, so a missing file fails here as well as an extra one.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);

    // Setting the variable to any value, even an empty one, rewrites the golden files. The copy
    // happens before the comparison, which then passes, so in that mode only the file names and
    // line lengths are really checked.
    const bool update = std::getenv("MV_UPDATE_GOLDEN") != nullptr;
    for (const auto& path : bal.ArquivosGerados) {
        const std::string name = fs::path(path).filename().string();
        const std::string golden = Golden(std::string(c.folder) + "/" + name);
        if (update) {
            fs::create_directories(fs::path(golden).parent_path());
            fs::copy_file(path, golden, fs::copy_options::overwrite_existing);
        }
        EXPECT_EQ(ReadFile(path), ReadFile(golden)) << c.folder << "/" << name;
        // A file not in the table makes at() throw, instead of passing as one of varying length.
        const std::size_t len = c.lengths.at(name);
        if (len == 0) continue;
        for (const auto& line : Lines(path)) EXPECT_EQ(CharCount(line), len) << c.folder << "/" << name << ": " << line;
    }
}

// Lengths count characters without CR LF and are the sums of the field widths. For CADTXT.TXT of
// Filizola that is 6 + 1 + 22 + 7 + 3 + 126 + 4 = 169, so changing a width in a layout means
// changing the number here and the golden file.
INSTANTIATE_TEST_SUITE_P(
    Models, GoldenFiles,
    ::testing::Values(
        ModelCase{modToledo, "toledo", {{"TXITENS.TXT", 320}}},
        ModelCase{modToledoMGV5Ver1, "mgv5v1",
                  {{"ITENSMGV.TXT", 113}, {"DEPTO.TXT", 42}, {"TXINFO.TXT", 946}, {"INFNUTRI.TXT", 45},
                   {"TARA.TXT", 30}, {"TXFORN.TXT", 384}, {"FRACIONA.TXT", 272}, {"CONSERVA.TXT", 272}}},
        ModelCase{modToledoMGV5, "mgv5",
                  {{"ITENSMGV.TXT", 150}, {"DEPTO.TXT", 42}, {"TXINFO.TXT", 946}, {"INFNUTRI.TXT", 45},
                   {"TARA.TXT", 30}, {"TXFORN.TXT", 384}, {"FRACIONA.TXT", 272}, {"CONSERVA.TXT", 272},
                   {"TXTECLAS.TXT", 291}}},
        ModelCase{modToledoMGV6, "mgv6",
                  {{"ITENSMGV.TXT", 150}, {"DEPTO.TXT", 42}, {"TXINFO.TXT", 946}, {"INFNUTRI.TXT", 45},
                   {"TARA.TXT", 38}, {"TXFORN.TXT", 384}, {"FRACIONA.TXT", 272}, {"CONSERVA.TXT", 272},
                   {"CAMPEXT1.TXT", 384}, {"CAMPEXT2.TXT", 384}, {"TXTECLAS.TXT", 0}, {"Opecad.txt", 65}}},
        ModelCase{modToledoMGV7, "mgv7",
                  {{"ITENSMGV.TXT", 150}, {"DEPTO.TXT", 42}, {"TXINFO.TXT", 946}, {"INFNUTRI.TXT", 111},
                   {"TARA.TXT", 38}, {"TXFORN.TXT", 384}, {"FRACIONA.TXT", 272}, {"CONSERVA.TXT", 272},
                   {"CAMPEXT1.TXT", 384}, {"CAMPEXT2.TXT", 384}, {"TXTECLAS.TXT", 0}, {"Opecad.txt", 105}}},
        ModelCase{modTriunfoRdc429, "triunfo",
                  {{"ITENSMGV.TXT", 150}, {"DEPTO.TXT", 42}, {"TXINFO.TXT", 946}, {"INFNUTRI.TXT", 106},
                   {"TARA.TXT", 30}, {"TXFORN.TXT", 384}, {"FRACIONA.TXT", 272}, {"CONSERVA.TXT", 272},
                   {"CAMPEXT1.TXT", 384}, {"CAMPEXT2.TXT", 384}, {"TXTECLAS.TXT", 0}}},
        ModelCase{modFilizola, "filizola",
                  {{"CADTXT.TXT", 169}, {"SETORTXT.TXT", 25}, {"REC_ASS.TXT", 865}, {"NUTRI.TXT", 131}}},
        ModelCase{modUrano, "urano", {{"PRODUTOS.TXT", 0}}},
        ModelCase{modUranoS, "uranos", {{"PRODUTOS.TXT", 0}}},
        ModelCase{modUranoURF32, "urf32",
                  {{"PRODUTOS.TXT", 43}, {"INFORMACOESNUTRICIONAIS.TXT", 57},
                   {"PRODUTOSINFORMACOESNUTRICIONAIS.TXT", 11}, {"RECEITAS.TXT", 259},
                   {"PRODUTOSRECEITAS.TXT", 11}}},
        ModelCase{modRamuza, "ramuza", {{"RAMUZA_ORIGINAL.TXT", 192}}}),
    [](const auto& info) { return std::string(info.param.folder); });

// Generates one model from the fixture and returns the lines of one file.
std::vector<std::string> Generate(TOrviCargaBalModelo m, const std::string& file,
                                  void (*tweak)(TOrviCargaBal&) = nullptr) {
    // The tweak runs after the fixture is filled and before the files are written. It is a plain
    // function pointer, so the lambdas passed in cannot capture. A file that was not written gives
    // an empty list, the same as an empty file.
    TOrviCargaBal bal;
    bal.Modelo = m;
    testing::FillFixture(bal);
    if (tweak) tweak(bal);
    TempFolder tmp("mvscale");
    bal.GerarArquivos(tmp.Path());
    // The lines are read before tmp is destroyed at the end of the function.
    return fs::exists(tmp.File(file)) ? Lines(tmp.File(file)) : std::vector<std::string>{};
}

TEST(ToledoLayouts, RecordsThatShowTheRules) {
    // The fixture has two products, so items[0] and items[1] are their records in list order.
    auto items = Generate(modToledoMGV6, "ITENSMGV.TXT");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Mid(items[0], 9, 6), "001234");       // price truncated
    EXPECT_EQ(Mid(items[0], 68, 6), "000123");      // extra information code = product code
    EXPECT_EQ(Mid(items[1], 68, 6), "000000");      // two-character recipe: code 0
    EXPECT_EQ(Generate(modToledoMGV6, "DEPTO.TXT").size(), 1u);  // shared sector written once
    EXPECT_EQ(Generate(modToledoMGV6, "TARA.TXT").size(), 1u);
    EXPECT_EQ(Generate(modToledoMGV6, "TXINFO.TXT").size(), 1u);
    // Tare kind 0: the maximum is zeros whatever it holds.
    EXPECT_EQ(Mid(Generate(modToledoMGV6, "TARA.TXT")[0], 12, 6), "000000");

    auto keys = Generate(modToledoMGV6, "TXTECLAS.TXT");
    // One title serves both keys and stands first, as AddHeadUnique provides; then comes one
    // record for each key.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], "OBS01" + FieldT("TECLADO 1", 100));
    // The 04 and 05 are the keys and the last six digits the product codes, the same values the
    // Filizola sector records show.
    EXPECT_EQ(Mid(keys[1], 0, 11), "01104000123");
    EXPECT_EQ(Mid(keys[2], 0, 11), "01105004567");
    EXPECT_EQ(Generate(modToledoMGV5, "TXTECLAS.TXT").size(), 2u);  // keys only

    // EAN-13 unit sale kind.
    auto ean = Generate(modToledoMGV6, "ITENSMGV.TXT", [](TOrviCargaBal& b) { b.Produtos[0].Tipo = tpvEAN13Und; });
    EXPECT_EQ(ean[0][2], '5');
    auto old = Generate(modToledo, "TXITENS.TXT", [](TOrviCargaBal& b) { b.Produtos[0].Tipo = tpvEAN13Und; });
    EXPECT_EQ(old[0][4], '5');

    // MGV5 version 1: nutrition code in 4 digits in the product, 6 in its record.
    EXPECT_EQ(Mid(Generate(modToledoMGV5Ver1, "ITENSMGV.TXT")[0], 77, 4), "0005");
    EXPECT_EQ(Mid(Generate(modToledoMGV5Ver1, "INFNUTRI.TXT")[0], 0, 7), "N000005");

    // A key of 0 writes no key record.
    EXPECT_TRUE(Generate(modToledoMGV5, "TXTECLAS.TXT", [](TOrviCargaBal& b) {
                    // Both keys have to go, since a single one left would still produce a record.
                    b.Produtos[0].Teclado.Tecla = 0;
                    b.Produtos[1].Teclado.Tecla = 0;
                }).empty());

    // MGV7 with the extended values: 131 characters.
    auto ext = Generate(modToledoMGV7, "INFNUTRI.TXT",
                        [](TOrviCargaBal& b) { b.Produtos[0].Nutricional.ImprimeCamposEstendido = true; });
    // Twenty more than the 111 in the table for this file. Only the first product has the flag
    // set, so only its line is measured.
    EXPECT_EQ(CharCount(ext[0]), 131u);
}

TEST(ToledoLayouts, OperatorsOnlyWhenGivenAndNamesShortened) {
    auto ops = Generate(modToledoMGV7, "Opecad.txt");
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(Mid(ops[0], 0, 25), "007Ana         1N0012S005");
    // The word ending at character 40 goes too.
    EXPECT_EQ(Mid(ops[0], 25, 40), FieldT("Ana Maria Souza Ferreira Albuquerque", 40));
    EXPECT_EQ(EncurtarNome("Curto", 40), "Curto");
    // No operators means no file for MGV6. The MGV5 layout writes none even though the fixture has
    // an operator.
    EXPECT_TRUE(Generate(modToledoMGV6, "Opecad.txt", [](TOrviCargaBal& b) { b.Operadores.Clear(); }).empty());
    EXPECT_TRUE(Generate(modToledoMGV5, "Opecad.txt").empty());
}

TEST(OtherLayouts, RecordsThatShowTheRules) {
    // Filizola: a sector record per product, each with its own position.
    auto setores = Generate(modFilizola, "SETORTXT.TXT");
    ASSERT_EQ(setores.size(), 2u);
    // Starts after the 12 characters of the sector name: product code 000123, position 0001, key
    // 004.
    EXPECT_EQ(Mid(setores[0], 12, 13), "0001230001004");
    EXPECT_EQ(Mid(setores[1], 12, 13), "0045670002005");
    // Name and key are both cleared because either one alone is enough for a sector record.
    EXPECT_TRUE(Generate(modFilizola, "SETORTXT.TXT", [](TOrviCargaBal& b) {
                    for (int i = 0; i < 2; ++i) {
                        b.Produtos[i].Setor.Descricao.clear();
                        b.Produtos[i].Teclado.Tecla = 0;
                    }
                }).empty());
    // Recipes of three characters are written, of two are not.
    EXPECT_EQ(Generate(modFilizola, "REC_ASS.TXT", [](TOrviCargaBal& b) { b.Produtos[1].InformacaoExtra.Receita = "abc"; })
                  .size(),
              2u);

    // Urano (S): price with "." whatever the settings.
    auto s = Generate(modUranoS, "PRODUTOS.TXT", [](TOrviCargaBal& b) { b.Produtos[0].ValorVenda = Currency::FromRaw(125000); });
    // Raw 125000 is 12.50, padded to six integer digits.
    EXPECT_NE(s[0].find("000012.50"), std::string::npos);
    auto u = Generate(modUrano, "PRODUTOS.TXT");
    // The fixture price of 12.349 is rounded here, while the Toledo test above sees the same price
    // truncated to 001234.
    EXPECT_NE(u[0].find("000012,35"), std::string::npos);
    // Product 1: product and nutrition records; product 2 (no portion): recipe with the 209 blanks.
    ASSERT_EQ(u.size(), 5u);
    // All records share one file and stay grouped by product: u[0] to u[2] belong to the first,
    // u[3] and u[4] to the second. Its two-character recipe is written too, since Urano takes any
    // text that is not empty.
    EXPECT_EQ(u[1][0], '\x0b');
    EXPECT_EQ(u[2][0], '\x0c');
    EXPECT_EQ(u[3][0], '\x0a');
    EXPECT_EQ(u[4][0], '\x0c');
    // Kind and 0x02, the 40 shared characters, the recipe, four checksum digits and 0x03 make 662.
    // The next check adds the 209 blanks for 871.
    EXPECT_EQ(CharCount(u[2]), 2 + 40u + 615 + 4 + 1);
    EXPECT_EQ(CharCount(u[4]), 2 + 40u + 209 + 615 + 4 + 1);

    // A body adding up past FFFF carries five hexadecimal digits.
    const std::string body(20, 'z');
    // 10 + 2 for the kind and 0x02 plus 20 * 122 for the body is 2452, or 0994 in hexadecimal.
    EXPECT_EQ(UranoFrame('\x0a', body, true, true), "\x0a\x02" + body + "0994\x03");
    const std::string heavy = FieldT("€€€€€€€€€€", 20);
    // FieldT fills the ten signs up with ten blanks. The sum is 12 + 83640 + 320 = 83972, or
    // 14804, and must appear in full because four digits are only the minimum.
    unsigned sum = 10 + 2 + 10 * 0x20AC + 10 * ' ';
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", sum);
    ASSERT_EQ(std::string(hex).size(), 5u);
    EXPECT_EQ(UranoFrame('\x0a', heavy, true, true), "\x0a\x02" + heavy + hex + "\x03");
    // Here kind and 0x02 stay out of the sum and the digits are in lower case, as in the UranoS
    // product record.
    EXPECT_EQ(UranoFrame('\x10', "zz", false, false), "\x10\x02zz00f4\x03");

    // URF32 price grouped and with "," for ".".
    auto urf = Generate(modUranoURF32, "PRODUTOS.TXT", [](TOrviCargaBal& b) { b.Produtos[0].ValorVenda = Currency::FromRaw(12345000); });
    // The price starts at 28, after 6 + 1 + 1 + 20 characters. 1234.50 takes eight characters when
    // grouped, so one blank fills the ninth.
    EXPECT_EQ(Mid(urf[0], 28, 9), " 1,234,50");
    EXPECT_EQ(urf[1].back(), 'M');

    // Ramuza tare.
    EXPECT_EQ(Mid(Generate(modRamuza, "RAMUZA_ORIGINAL.TXT")[0], 35, 5), "00150");
}

TEST(CargaBal, FilesOfOtherLayoutsStayAndProgressIsReported) {
    TempFolder tmp("mvscale");
    { std::ofstream(tmp.File("TARA.TXT")) << "old"; }
    // Modelo keeps its default, whose layout does not write TARA.TXT, so the file put there
    // beforehand must survive.
    TOrviCargaBal bal;
    testing::FillFixture(bal);
    std::vector<std::string> events;
    bal.OnProgresso = [&](const std::string& m, int a, int t) {
        events.push_back(m + "|" + std::to_string(a) + "/" + std::to_string(t));
    };
    bal.GerarArquivos(tmp.Path());
    EXPECT_EQ(ReadFile(tmp.File("TARA.TXT")), "old");
    // The number before the slash counts the products already done, so the first product reports
    // 0/2 and only the closing message reaches 2/2.
    EXPECT_EQ(events, (std::vector<std::string>{"Iniciando a geração dos arquivos|0/2",
                                                "Gerando produto 000123 Queijo Minas Frescal Açougue|0/2",
                                                "Gerando produto 004567 Pão Francês|1/2", "Terminado|2/2"}));
    bal.Modelo = modToledoMGV6;
    events.clear();
    bal.GerarArquivos(tmp.Path());
    // The first three events are the start and the two products. The operators then count from 0
    // again, against their own total.
    EXPECT_EQ(events[3], "Gerando operador 7 Ana Maria|0/1");
}

TEST(CargaBal, AFileErrorPropagatesAndEarlierFilesAreListed) {
    TempFolder tmp("mvscale");
    // A directory cannot be opened as a file, which makes the writing of this name fail.
    fs::create_directory(tmp.File("DEPTO.TXT"));  // a folder in the way of the second file
    TOrviCargaBal bal;
    bal.Modelo = modToledoMGV6;
    testing::FillFixture(bal);
    EXPECT_THROW(bal.GerarArquivos(tmp.Path()), platform::sys::Exception);
    // The product file comes before the sector file, so it is complete and listed when the error
    // arrives; the failed one is not in the list.
    ASSERT_EQ(bal.ArquivosGerados.size(), 1u);
    EXPECT_EQ(fs::path(bal.ArquivosGerados[0]).filename(), "ITENSMGV.TXT");
}

TEST(CargaBal, ListsCheckTheirIndex) {
    TOrviCargaBal bal;
    // A new item starts with set defaults, such as the lot "0" and keyboard 1, and not with empty
    // values.
    EXPECT_EQ(bal.Produtos.New().Lote, "0");
    EXPECT_EQ(bal.Produtos[0].ImpValidade, 1);
    EXPECT_EQ(bal.Produtos[0].Teclado.Codigo_Teclado, 1);
    // The list holds one item, so index 1 is the first one out of range.
    EXPECT_THROW(bal.Produtos[1], platform::sys::Exception);
    bal.Modelo = modTriunfoRdc429;
    EXPECT_EQ(bal.ModeloStr(), "Triunfo MGV5 Ver2 RDC429");
}

}  // namespace
}  // namespace backoffice::products::scales
