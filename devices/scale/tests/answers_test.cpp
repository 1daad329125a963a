// Each protocol's answer frames and the weight or status they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <devices/scale/drivers/drivers.h>

namespace devices::scale {
namespace {

using M = TOrviBALModelo;
// Strings rather than characters, so that + joins them to the text. They stay apart from the
// digits because a hex escape takes in every hex digit that follows it: "\x0201234" as one literal
// would not be STX and five digits.
const std::string STX = "\x02", ETX = "\x03", CR = "\r", LF = "\n", SOH = "\x01";

// One answer and its decoded result. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct Row {
    const char* name;
    M modelo;
    std::string answer;
    // A negative value is usually a status code, though two Toledo2090 rows expect real negative
    // weights such as -1.5.
    double expected;
};

// The rows pin where each field starts. In Toledo9091SemDivisao position 4 is blank, so the six
// characters from 5 are read; in Toledo9091Quarto it is '0' and reading starts at 4. Both give
// 1500, since that driver does not divide. ToledoBCS21 reads " 01,500" from position 3 of the
// trimmed text, after "S+". Toledo2180SemAcento has no grave accent, so the driver substitutes "I"
// and gives 0. WT1000Curto is shorter than 25 characters and gives 0 as well.
std::vector<Row> Rows() {
    // Filler for the ToledoEth row, the same 48 characters that ToledoEthWinsOverALaterCR puts in
    // its frame.
    std::string x48(48, 'x');
    return {
        {"Filizola", M::balFilizola, STX + "01234" + ETX, 1.234},
        {"FilizolaComVirgula", M::balFilizola, STX + "12,345" + CR, 12.345},
        {"FilizolaInstavel", M::balFilizola, STX + "IIIII" + ETX, -1},
        {"FilizolaNegativo", M::balFilizola, STX + "NNNNN" + ETX, -2},
        {"FilizolaSobrepeso", M::balFilizola, STX + "SSSSS" + ETX, -10},
        {"FilizolaVazia", M::balFilizola, "", 0},
        {"Urano", M::balUrano, "T:01,234kg-PESO", 1.234},
        {"UranoInstavel", M::balUrano, "T:01,234kg  PESO", -1},
        {"UranoNegativo", M::balUrano, "T:-1,234kg-PESO", -2},
        {"UranoUDC", M::balUranoUDC, "T:01,234kg-PESO", 1.234},
        {"UranoPOP", M::balUranoPOP, "PESO L: 01,234kg", 1.234},
        {"UranoPOPSoKg", M::balUranoPOP, "01,500 kg", 1.5},
        {"UranoPOPTara", M::balUranoPOP, "TARA: 0,500kg", 0},
        {"Rinnert", M::balRinnert, "+0001,50" + ETX, 1.5},
        {"RinnertInstavel", M::balRinnert, "+I", -1},
        {"MullerSemETXPerdeVirgula", M::balMuller, "+0001,50" + ETX, 150},
        {"MullerComETX", M::balMuller, "+001,50" + ETX, 1.5},
        {"LucasTec", M::balLucasTec, STX + "N    2.000 kg L    0.000 kg T    2.000 kg B ", 2},
        {"LucasTecTaraMaior", M::balLucasTec, STX + "  0.000 kg L  3.000 kg T  2.000 kg B ", -2},
        {"LucasTecSemBruto", M::balLucasTec, STX + "  2.000 kg L", 0},
        {"Toledo2180", M::balToledo2180, "`01,500", 1.5},
        {"Toledo2180SemAcento", M::balToledo2180, "01,500", 0},
        {"ToledoTi420", M::balToledoTi420, "x`01,500", 1.5},
        {"Magna", M::balMagna, "\tP 01,500 kg\r", 1.5},
        {"MagnaNegativo", M::balMagna, "\tP N kg\r", -2},
        {"Digitron", M::balDigitron, STX + "01234" + ETX, 12.34},
        {"DigitronVazia", M::balDigitron, "", -9},
        {"DigitronInstavel", M::balDigitron, STX + "IIIII" + ETX, -1},
        {"DigitronLixo", M::balDigitron, "xyz", -9},
        {"DigitronUL", M::balDigitron_UL, "D01234", 12.34},
        {"DigitronULVazia", M::balDigitron_UL, "", -9},
        {"MagellanPonto", M::balMagellan, STX + "1.234" + ETX, 1.234},
        {"MagellanInteiro", M::balMagellan, STX + "1234" + CR, 1.234},
        {"Lider", M::balLider, SOH + "  1.234E" + STX, 1.234},
        {"LiderInstavel", M::balLider, SOH + "  1.234I" + STX, -1},
        {"LiderUltimoRegistro", M::balLider, SOH + "  9.999E" + STX + SOH + "  1.234E" + STX, 1.234},
        {"Toledo2090Negativo16", M::balToledo2090, "X\r\n" + STX + "Ar 0001500" + "00000", -1.5},
        {"Toledo2090Negativo17", M::balToledo2090, "X\r\n" + STX + "Ar 0001500" + "000000", -15},
        {"Toledo2090Sobrepeso", M::balToledo2090, "X\r\n" + STX + "As 0001500" + "00000", -10},
        {"Toledo2090Positivo", M::balToledo2090, "X\r\n" + STX + "Ax 0001500" + "00000", 1.5},
        {"Toledo2090SemSegundaLinha", M::balToledo2090, STX + "Ax 0001500" + "00000", -9},
        {"Toledo2090Vazia", M::balToledo2090, "", -9},
        {"Toledo2090N", M::balToledo2090N, STX + "a b001500000000" + ETX, 1.5},
        {"Toledo2090NInstavel", M::balToledo2090N, STX + "axb001500000000" + ETX, -1},
        {"Toledo2090NNegativo", M::balToledo2090N, STX + "arb001500000000" + ETX, -2},
        {"Toledo2090NTaraInstavel", M::balToledo2090N, STX + "ayb001500000200" + ETX, -1},
        {"Toledo2090NTaraS", M::balToledo2090N, STX + "asb001500000200" + ETX, 0},
        {"Toledo9091SemDivisao", M::balToledo9091_8530_8540, STX + "AB 001500", 1500},
        {"Toledo9091Quarto", M::balToledo9091_8530_8540, STX + "AB001500", 1500},
        {"Toledo9091SemSTX", M::balToledo9091_8530_8540, "AB 001500", -9},
        {"ToledoBCS21", M::balToledoBCS21, STX + "S+ 01,500" + CR, 1.5},
        {"ToledoBCS21Negativo", M::balToledoBCS21, STX + "S-" + CR, -2},
        {"ToledoBCS21Movimento", M::balToledoBCS21, STX + "D+" + CR, -1},
        {"ToledoBCS21Invalido", M::balToledoBCS21, STX + "S+abc" + CR, -9},
        {"PrecisionSemSTXComG", M::balPrecision, "G001500", 0},
        {"PrecisionSemSTX", M::balPrecision, " 001500", 1.5},
        {"PrecisionComSTX", M::balPrecision, STX + "x001500" + CR, 1.5},
        {"PrecisionInstavel", M::balPrecision, "A001500", -1},
        {"PrecisionNegativo", M::balPrecision, "H001500", -2},
        {"Lenke", M::balLenkeLK2500, STX + "001,500ST" + CR, 1.5},
        {"LenkeInstavel", M::balLenkeLK2500, STX + "001,500MP" + CR, -1},
        {"LenkeNegativo", M::balLenkeLK2500, STX + "001,500MN" + CR, -2},
        {"Saturno", M::balSaturno, "\xB1\xB2\xB3\xB4", 1234},
        {"SaturnoAteE", M::balSaturno, "1,234E", 1.234},
        {"SaturnoInstavel", M::balSaturno, "IIIII", -1},
        {"AFTS", M::balAFTS, "X432,100", 1.234},
        {"Micheletti", M::balMicheletti, "ABC 01,500", 1.5},
        {"AlfaDecimal", M::balAlfa, "ABCD01,500", 1.5},
        {"AlfaCentesimos", M::balAlfa, "ABCD001500", 15},
        {"AlfaStatusDaResposta", M::balAlfa, "IIIIIIIIII", -1},
        {"WT1000", M::balWeightechWT1000, "0" + std::string(17, 'x') + "001,500", 1.5},
        {"WT1000Movimento", M::balWeightechWT1000, "1" + std::string(17, 'x') + "001,500", -1},
        {"WT1000AposLF", M::balWeightechWT1000, "lixo\n0" + std::string(17, 'x') + "001,500", 1.5},
        {"WT1000Curto", M::balWeightechWT1000, "0001,500", 0},
        {"WT3000ABS", M::balWeightechWT3000_ABS, "0xxxxxx001,500xx", 1.5},
        {"Marel", M::balMarelCG62XL, STX + std::string(13, 'x') + "  1,500  ", 1.5},
        {"MarelInteiro", M::balMarelCG62XL, STX + std::string(13, 'x') + "   001500", 1500},
        {"MarelVazia", M::balMarelCG62XL, "", -9},
        {"LibratekWT3000IR", M::balLibratekWT3000IR, "ST,GS,+0001.500", 1.5},
        {"LibratekWT3000IRNegativo", M::balLibratekWT3000IR, "OL,GS,-0001.500", -2},
        {"LibratekWT3000IRSobrepeso", M::balLibratekWT3000IR, "OL,GS,+0001.500", -10},
        {"LibratekWT3000IRInstavel", M::balLibratekWT3000IR, "US,GS,+0001.500", -1},
        {"LibratekWT3000IRDesconhecido", M::balLibratekWT3000IR, "XX,GS,+0001.500", -9},
        {"WT27R", M::balWeightechWT27R_ETH, "ABCDEFGH 001500", 1.5},
        {"WT27RKg", M::balWeightechWT27R_ETH, "ABCkgFGH 001500", 1500},
        {"WT27RNegativo", M::balWeightechWT27R_ETH, "ABCDEFGH-001500", -2},
        {"WT27RSobrepeso", M::balWeightechWT27R_ETH, "ABCDEFGH 999999", -10},
        {"WT27RInstavel", M::balWeightechWT27R_ETH, "IBCDEFGH 001500", -1},
        {"Capital", M::balCapital, "E01,50X\r", 1.5},
        {"TRUTest", M::balWeighTRUTest, "[1.5]", 1.5},
        {"WT3000IRABS", M::balWeightechWT3000IR_ABS, "ST,GS,+0001.500  kg", 1.5},
        {"WT3000IRABSInstavel", M::balWeightechWT3000IR_ABS, "US,GS,+0001.500  kg", -1},
        {"WT3000IRABSNegativo", M::balWeightechWT3000IR_ABS, "OL,GS,-0001.500  kg", -2},
        {"WT3000IRABSSobrepeso", M::balWeightechWT3000IR_ABS, "OL,GS,+0001.500  kg", -10},
        {"WT3000IRABSInvalido", M::balWeightechWT3000IR_ABS, "XX,GS,+0001.500  kg", -9},
        {"WT3000IRABSComCRLF", M::balWeightechWT3000IR_ABS, "ST,GS,+0001.500  kg\r\n", 1.5},
        {"WT3000IRABSUltimoQuadro", M::balWeightechWT3000IR_ABS,
         "ST,GS,+0009.999  kg\r\nST,GS,+0001.500  kg\r\n", 1.5},
        {"ToledoEth", M::balToledo, STX + "02xxx001500" + x48 + ETX + CR, 1.5},
        {"ToledoB", M::balToledo, STX + "  1,500" + ETX, 1.5},
        {"ToledoC", M::balToledo, STX + " 1,500kg" + CR, 1.5},
        {"ToledoP03", M::balToledo, STX + "0xx001500yyyyyy" + CR, 1.5},
        {"ToledoInstavel", M::balToledo, STX + "+III,III" + ETX, -1},
        {"ToledoNegativo", M::balToledo, STX + "-III,III" + ETX, -2},
        {"ToledoSobrepeso", M::balToledo, STX + "+SSS,SSS" + ETX, -10},
        {"ToledoC11", M::balToledo, STX + "CCCCC" + ETX, -11},
        {"ToledoE12", M::balToledo, STX + "EEEEE" + ETX, -12},
        {"RamuzaSOF5A", M::balRamuza, STX + "  1,500" + ETX, 1.5},
        {"RamuzaSOF06", M::balRamuza, STX + "1,500kg" + CR, 1.5},
        {"SicilianoIP09", M::balSiciliano, STX + "abc 01,500xyz" + ETX, 1.5},
        {"SicilianoIP09Negativo", M::balSiciliano, STX + "abc-01,500xyz" + ETX, -2},
        {"SicilianoIP10Liquido", M::balSiciliano, STX + "ab 02,000xxxxx00,500" + ETX, 1.5},
        {"SicilianoIP10TaraMaior", M::balSiciliano, STX + "ab 01,000xxxxx02,500" + ETX, -2},
        {"Trentin", M::balTrentin, STX + "x0001500" + CR, 1.5},
        {"TrentinSemSTX", M::balTrentin, "xx001500\r", 1.5},
        {"TrentinOOO", M::balTrentin, STX + "xOOO" + CR, -10},
        {"TrentinMMM", M::balTrentin, STX + "xMMM" + CR, -11},
        {"TrentinDuasLetras", M::balTrentin, STX + "xOL" + CR, 0},
        {"MarteCampo", M::balMarte, "", 0},
    };
}

// Carries one Row per case. The parameterised cases run under the Protocolos prefix, so they form
// a suite apart from the plain Answers tests below.
class Answers : public ::testing::TestWithParam<Row> {};

TEST_P(Answers, GiveTheWeightOrStatus) {
    const Row& row = GetParam();
    // A new component for each row: some drivers keep a changed divisor between answers, which
    // would make the results depend on row order.
    TOrviBAL bal;
    // Allowed because nothing is active; no port is opened either, as the answer is handed
    // straight to the decoder.
    bal.SetModelo(row.modelo);
    // Compares within a few units in the last place, enough for the rounding of a division by 1000
    // but not for a wrong digit. The model name is printed on failure.
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(row.answer), row.expected) << bal.ModeloStr();
}

// The lambda names each case after its row, so a failure reads as Trentin or WT27RKg instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Protocolos, Answers, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Answers, GenericFieldBetweenPositions) {
    TOrviBAL bal;
    EXPECT_EQ(bal.InterpretarRepostaPeso("X001234Y"), 0);  // positions unset
    bal.SetPosIni(2);
    // Six characters from position 2, not up to position 6: "001234".
    bal.SetPosFim(6);
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso("X001234Y"), 1.234);
    // Also six characters wide, but the separator is already there, so the divisor of 1000 is not
    // applied.
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso("X01,234Y"), 1.234);
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso("XIIIIIIY"), -1);
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso("XNNNNNNY"), -2);
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso("XSSSSSSY"), -10);
    // SetModelo copies the positions into the new driver because they are not both 0.
    bal.SetModelo(TOrviBALModelo::balMarte);  // same rule, positions kept
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso("X001234Y"), 1.234);
}

TEST(Answers, ToledoProtocolAWithHundredthsStaysSoUntilTheModelChanges) {
    TOrviBAL bal;
    bal.SetModelo(TOrviBALModelo::balToledo);
    // The cast gives access to Protocolo(), which the base lacks, and throws if the factory built
    // another class. The reference dies with the driver at the next model change, so it must not
    // be used after that.
    auto& toledo = dynamic_cast<TOrviBALToledo&>(bal.BAL());
    std::string frame8 = STX + "x001234" + "8" + std::string(12, 'y') + CR;
    // Differs from frame8 only in the character after the weight, '0' against '8'.
    std::string frame0 = STX + "x001234" + "0" + std::string(12, 'y') + CR;
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(frame0), 1.234);
    EXPECT_EQ(toledo.Protocolo(), "Protocolo A");
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(frame8), 12.34);
    // The frame that gave 1.234 above now gives 12.34, because the divisor set by frame8 remains.
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(frame0), 12.34);
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(STX + "1234" + ETX), 12.34);
    // The detour is needed: SetModelo returns at once for the model already set, so the driver and
    // its divisor would stay. Switching away and back builds a new one, and frame0 is 1.234 again.
    bal.SetModelo(TOrviBALModelo::balRamuza);
    bal.SetModelo(TOrviBALModelo::balToledo);
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(frame0), 1.234);
}

TEST(Answers, ToledoEthWinsOverALaterCR) {
    TOrviBAL bal;
    bal.SetModelo(TOrviBALModelo::balToledo);
    bal.InterpretarRepostaPeso(STX + "02xxx001500" + std::string(48, 'x') + ETX + CR);
    EXPECT_EQ(dynamic_cast<TOrviBALToledo&>(bal.BAL()).Protocolo(), "Protocolo Eth");
    // Decoding itself stores the answer, cut before the ETX, though no device was read.
    EXPECT_EQ(bal.UltimaResposta(), STX + "02xxx001500" + std::string(48, 'x'));
}

TEST(Answers, MagellanStatusBitLowersTheDivisorForGood) {
    TOrviBAL bal;
    bal.SetModelo(TOrviBALModelo::balMagellan);
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(STX + "x001234" + "8" + std::string(13, 'y')), 12.34);
    // The row MagellanInteiro reads the same digits as 1.234 on a new driver; here the lower
    // divisor still holds.
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(STX + "1234" + ETX), 12.34);
}

TEST(Answers, DriverNamesFollowTheModel) {
    TOrviBAL bal;
    EXPECT_EQ(bal.ModeloStr(), "Generica");
    bal.SetModelo(TOrviBALModelo::balUranoPOP);
    // The name belongs to the driver, not to the enumerator, so it cannot be used to tell the
    // models apart.
    EXPECT_EQ(bal.ModeloStr(), "Urano");
    bal.SetModelo(TOrviBALModelo::balGenerica);
    EXPECT_EQ(bal.ModeloStr(), "Generica");
    // 200 fits the enum's one-byte type but matches no case, so the factory falls back to the base
    // driver.
    bal.SetModelo(static_cast<TOrviBALModelo>(200));
    EXPECT_EQ(bal.ModeloStr(), "Generica");
    bal.SetModelo(TOrviBALModelo::balLibratek);
    // The positions were still 0 on the earlier drivers, so SetModelo has nothing to carry over
    // and this driver's own 7 and 9 survive.
    EXPECT_EQ(bal.PosIni(), 7);
    EXPECT_EQ(bal.PosFim(), 9);
}

TEST(Answers, AFailedConversionReachesTheCallerAsALibraryException) {
    // Only through InterpretarRepostaPeso: LeSerial turns it into -9.
    TOrviBAL bal;
    bal.SetModelo(TOrviBALModelo::balSiciliano);
    // The x characters cannot be converted. Naming the library's base exception also accepts types
    // derived from it, so the test does not depend on the exact one.
    EXPECT_THROW(bal.InterpretarRepostaPeso(STX + "ab xx,xxxxxxxxx00,500" + ETX), platform::sys::Exception);
}

TEST(Answers, DriverNeedsTheComponent) {
    try {
        // The null owner must be refused before the constructor reaches for its device.
        TOrviBALClass orphan(nullptr);
        // Runs only if nothing was thrown; by default FAIL returns from the test rather than
        // throwing, so the handler below cannot hide it.
        FAIL();
    } catch (const platform::sys::Exception& e) {
        EXPECT_EQ(e.Message(), "Essa Classe deve ser instanciada por TOrviBAL");
    }
}

}  // namespace
}  // namespace devices::scale
