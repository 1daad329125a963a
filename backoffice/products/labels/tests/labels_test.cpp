/*
 * Checks the clothing labels through the bytes they send and the queue layouts through their
 * results. The Clothing fixture points the port at a file in a temporary folder; Sent reads that
 * file back, Labels cuts it into printed rows of drawing commands, and Texts picks the texts at
 * one vertical position. The layout tests need no fixture and build their input with Row.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backoffice/products/labels/clothing_labels.h"
#include "backoffice/products/labels/queue_layouts.h"
#include "platform/sys/error.h"
#include "platform/sys/paths.h"

namespace backoffice::products::labels {
namespace {

using devices::labels::TOrviETQ;
using devices::labels::TOrviETQModelo;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A PPLA command of a recorded label: kind letter, V, H and content.
struct Cmd {
    char kind;
    int v, h;
    std::string content;
};

// The labels the port received, each as its drawing commands.
std::vector<std::vector<Cmd>> Labels(const std::string& sent) {
    // Starts with one open label; each "E" line ends it and opens the next. One entry is a whole
    // printed row, so it can hold two or three labels side by side.
    std::vector<std::vector<Cmd>> labels(1);
    std::stringstream ss(sent);
    std::string line;
    while (std::getline(ss, line, '\r')) {
        if (line == "E") {
            // V is read from offsets 7 to 10, H from 11 to 14 and the content from 15 on. With
            // "0500" and "0005" there, the command is at v 500, h 5. The length test comes first,
            // because substr(15) throws on a shorter line. A digit in second place is recorded as
            // kind 'T'.
            labels.emplace_back();
        } else if (line.size() >= 15 && line[0] == '1' && (line[1] == 'D' || line[1] == 'F' || line[1] == 'Y' ||
                                                           (line[1] >= '0' && line[1] <= '9'))) {
            const char kind = line[1] == 'D' || line[1] == 'F' || line[1] == 'Y' ? line[1] : 'T';
            labels.back().push_back({kind, std::stoi(line.substr(7, 4)), std::stoi(line.substr(11, 4)), line.substr(15)});
        }
    }
    // Drops the label opened after the last "E", along with commands that no "E" followed.
    labels.pop_back();
    return labels;
}

// etq_ is declared before labels_ because members are built in declaration order and labels_
// receives it. The wait callback only adds up the milliseconds, so the tests do not sleep and can
// check the total.
class Clothing : public ::testing::Test {
protected:
    Clothing() : labels_(etq_) {
        labels_.Porta = dir_.File("etq.prn");
        labels_.Esperar = [this](int ms) { waited_ += ms; };
    }
    std::vector<std::vector<Cmd>> Sent() { return Labels(ReadFile(dir_.File("etq.prn"))); }
    static LabelRecord Record(int cod, const std::string& nome) {
        LabelRecord r;
        r.COD_PRO = cod;
        // The blanks around the name are there to be trimmed: the tests expect the printed text to
        // start with its first letter.
        r.NOOME = "  " + nome + " ";
        r.valorV = 59.9;
        r.VALOR_ATACADO = Currency::FromString("12,50");
        r.COR = "Azul";
        r.TAMANHO = "M";
        r.REFERENCIA = "R-77";
        return r;
    }
    platform::sys::TempFolder dir_{"mvlabels"};
    TOrviETQ etq_;
    TClothingLabels labels_;
    int waited_ = 0;
};

// Keeps the order of sending, so with labels sent left to right index 0 is the leftmost one.
std::vector<Cmd> Texts(const std::vector<Cmd>& label, int v) {
    std::vector<Cmd> out;
    for (const auto& c : label)
        if (c.kind == 'T' && c.v == v) out.push_back(c);
    return out;
}

TEST_F(Clothing, FiftyBySeventyRowsOfTwoWithLogoAndCodes) {
    const std::string nome40 = "CAMISA POLO MASCULINA MANGA CURTA ALGODAO";  // 41 with the blank trimmed below
    std::vector<LabelRecord> rs;
    // Five records at two a row make three rows, the last with one label. That means three
    // activations and two full rows, hence 1000 ms of waiting.
    for (int i = 0; i < 5; ++i) rs.push_back(Record(123 + i, nome40.substr(0, 40)));
    labels_.ImpEtq5x7(rs);
    EXPECT_FALSE(etq_.Ativo());
    EXPECT_EQ(waited_, 200 * 3 + 200 * 2);  // after each activation and after each full row

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        const auto name1 = Texts(sent[row], 500);
        ASSERT_EQ(name1.size(), row < 2 ? 2u : 1u) << "row " << row;
        EXPECT_EQ(name1[0].h, 5);
        // The 40 characters are split 32 + 8, the rest going to the line at 450.
        EXPECT_EQ(name1[0].content, nome40.substr(0, 32));
        EXPECT_EQ(Texts(sent[row], 450)[0].content, nome40.substr(32, 8));
        if (row < 2) {
            EXPECT_EQ(name1[1].h, 505);
        }
    }
    std::vector<int> logos, codes;
    std::string barcode;
    for (const auto& c : sent[0]) {
        if (c.kind == 'Y') logos.push_back(c.h);
        if (c.kind == 'D' && barcode.empty()) barcode = c.content;
    }
    // The second label repeats the first one 500 further right: logos at 160 and 660, names at 5
    // and 505.
    EXPECT_EQ(logos, (std::vector<int>{160, 660}));
    EXPECT_EQ(barcode, "000000000123");
    EXPECT_EQ(Texts(sent[0], 195)[0].content, "COD: ERMP");  // 12.50 -> 1250 in the shop's letters
    EXPECT_EQ(Texts(sent[0], 10)[0].content, "R$ :59,90");
    EXPECT_EQ(Texts(sent[0], 10)[1].h, 510);
    EXPECT_EQ(Texts(sent[0], 390)[0].content, "Cor:Azul Tam.:M");
}

TEST_F(Clothing, ThirtyFiveBySixtyRowsOfThree) {
    const std::string nome50 = "VESTIDO LONGO ESTAMPADO FLORAL COM ALCAS FINAS P A";
    ASSERT_EQ(nome50.size(), 50u);
    // Four records at three a row make two rows, the second holding only "MEIA".
    labels_.ImpEtq3x6({Record(123, nome50), Record(124, "SAIA"), Record(125, "BLUSA"), Record(126, "MEIA")});
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    const auto l1 = Texts(sent[0], 430);
    ASSERT_EQ(l1.size(), 3u);
    EXPECT_EQ((std::vector<int>{l1[0].h, l1[1].h, l1[2].h}), (std::vector<int>{5, 350, 685}));
    // The 50 characters take three lines of 21, 22 and 7, at 430, 400 and 370.
    EXPECT_EQ(l1[0].content, nome50.substr(0, 21));
    EXPECT_EQ(Texts(sent[0], 400)[0].content, nome50.substr(21, 22));
    EXPECT_EQ(Texts(sent[0], 370)[0].content, nome50.substr(43, 7));
    // Stops at the first bar code, since the next ones belong to other products. The code is
    // padded to 8 digits here, against 12 on the 50 x 70 mm label.
    for (const auto& c : sent[0])
        if (c.kind == 'D') {
            EXPECT_EQ(c.content, "00000123");
            break;
        }
    EXPECT_EQ(Texts(sent[1], 430).size(), 1u);
}

TEST_F(Clothing, TestLabelsAndErrorsClosePort) {
    labels_.TesteEtq5x7();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Texts(sent[0], 230).size(), 2u);
    EXPECT_FALSE(etq_.Ativo());

    // A printing error leaves no port open and reaches the window.
    labels_.Modelo = TOrviETQModelo::etqNenhum;
    EXPECT_THROW(labels_.ImpEtq5x7({Record(1, "X")}), std::exception);
    EXPECT_FALSE(etq_.Ativo());
    // The model is put back first, so that the failure below comes from the port and not from the
    // model.
    labels_.Modelo = TOrviETQModelo::etqPpla;
    labels_.Porta = dir_.File("no/such/folder/etq.prn");
    try {
        labels_.TesteEtq3x6();
        FAIL() << "an unreachable port must fail";
    } catch (const platform::sys::Exception& e) {
        // rfind with position 0 tests only the start of the message; what follows the "\r" is left
        // open.
        EXPECT_EQ(e.Message().rfind("Erro ao imprimir teste!\r", 0), 0u) << e.Message();
    }
    EXPECT_FALSE(etq_.Ativo());
}

// Prices are texts with a decimal comma, as in "1234,5"; fields not named here keep the defaults
// of QueueRow.
QueueRow Row(int cod, int quant, const char* desc, const char* valor, const char* promo) {
    QueueRow r;
    r.COD_PRO = cod;
    r.QUANT_ETQ = quant;
    r.DESCRICAO = desc;
    r.VALOR_PRO = Currency::FromString(valor);
    r.PROMOCAO_PRO = Currency::FromString(promo);
    return r;
}

TEST(QueueLayouts, MatrixLabelsOneARow) {
    platform::sys::TempFolder dir("mvlabels");
    common::TMatrixPrinter printer;
    PrintMatrix107x37(printer, dir.File("lpt"), {Row(7, 3, "ARROZ TIPO 1", "1234,5", "0")});
    const std::string sent = ReadFile(dir.File("lpt"));
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent.substr(0, 2), "\x1b@");
    EXPECT_EQ(sent.back(), '\f');
    // The literal is split before "E" because E is a hex digit and would otherwise be read as part
    // of the \x1b escape.
    EXPECT_EQ(sent.find("\x1b@\x1b@\x1bP\x1b" "E"), 0u);  // begin, initialise, 10 cpi, bold
    std::size_t count = 0;
    for (auto p = sent.find("R$ 1.234,50"); p != std::string::npos; p = sent.find("R$ 1.234,50", p + 1)) ++count;
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(printer.PRow(), 22);  // the third label's description at 18 + 4
}

TEST(QueueLayouts, StripOfFiveAndPromotionPrice) {
    auto pages = Strip27x15({Row(12, 6, "FEIJAO CARIOCA TIPO 1 KG", "8,5", "0")}, "MERCADO", 3);
    ASSERT_EQ(pages.size(), 2u);
    // Sub-layout 3 puts four texts on a label, so the full page has 20 and the sixth label alone
    // makes 4. Index 4 on the first page is therefore the start of the second label, at column 25.
    EXPECT_EQ(pages[0].size(), 5u * 4);
    ASSERT_EQ(pages[1].size(), 4u);
    EXPECT_EQ(pages[1][0].column, 1);
    EXPECT_EQ(pages[0][4].column, 25);
    EXPECT_EQ(pages[0][2].text, "00012");
    EXPECT_EQ(pages[0][3].text, "8,50");
    // The cut falls after exactly 20 characters and keeps the blank at the end.
    EXPECT_EQ(pages[0][1].text, "FEIJAO CARIOCA TIPO ");
    pages = Strip27x15({Row(12, 1, "X", "8,5", "4,99")}, "MERCADO", 2);
    EXPECT_EQ(pages[0][2].text, "R$ 4,99");
    EXPECT_TRUE(pages[0][2].bold && pages[0][2].condensed);
    // An unknown sub-layout still opens the page for its two labels but puts no text on it.
    pages = Strip27x15({Row(12, 2, "X", "8,5", "0")}, "MERCADO", 9);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].empty());

    auto table = LabelTable({Row(12, 3, "X", "8,5", "0")}, false);
    EXPECT_EQ(table.size(), 3u);
}

}  // namespace
}  // namespace backoffice::products::labels
