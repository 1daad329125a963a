// The component, the driver base and each language's rules.
#include <gtest/gtest.h>

#include <functional>

#include <devices/labels/etq.h>
#include <devices/labels/imagem.h>
#include <devices/labels/zpl/zplii.h>

#include "fixtures.h"

namespace devices::labels {
namespace {

using namespace devices::labels::testing;
using O = TOrviETQOrientacao;
using U = TOrviETQUnidade;
using B = TOrviETQBarraExibeCodigo;
// The control byte that opens some PPLA commands, kept apart so the expected strings stay
// readable.
const std::string STX = "\x02";

// Returns the exception's text, or a marker when nothing is thrown, so one comparison checks both
// that the call failed and why. Exceptions of other types pass through and fail the test.
std::string Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::sys::Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

// gtest builds a new fixture for each test, so settings and pending commands do not leak between
// tests. dir_ is declared before etq_, so the component is destroyed first, while the folder with
// its port file still exists.
class Label : public ::testing::Test {
protected:
    // For tests that send something. Those that just look at command strings call SetModelo alone
    // and need no port.
    void Use(TOrviETQModelo modelo) {
        etq_.SetModelo(modelo);
        etq_.SetPorta(dir_.File("porta.prn"));
    }
    std::string Sent() { return ReadFile(dir_.File("porta.prn")); }
    // Fetch it after SetModelo, since the driver's type depends on the model.
    TOrviETQClass& Driver() { return etq_.ETQ(); }
    TTempDir dir_;
    TOrviETQ etq_;
};

// ---- driver base -------------------------------------------------------

struct Conversion {
    U unidade;
    TOrviETQDPI dpi;
    int value;
    U target;
    int expected;
};

// The millimetre rows show the rounding rule: 25 tenths are 2.5 mm and give 2, while 35 tenths are
// 3.5 mm and give 4. Rounding halves up would turn the first into 3. The last row has equal source
// and target units and must return its value untouched.
TEST_F(Label, UnitConversionRoundsHalvesToEven) {
    const Conversion cases[] = {
        {U::etqMilimetros, TOrviETQDPI::dpi203, 10, U::etqDots, 80},
        {U::etqMilimetros, TOrviETQDPI::dpi300, 10, U::etqDots, 118},
        {U::etqMilimetros, TOrviETQDPI::dpi600, 10, U::etqDots, 236},
        {U::etqDecimoDeMilimetros, TOrviETQDPI::dpi203, 100, U::etqDots, 80},
        {U::etqDecimoDeMilimetros, TOrviETQDPI::dpi203, 5, U::etqDots, 4},
        {U::etqPolegadas, TOrviETQDPI::dpi203, 1, U::etqDots, 203},
        {U::etqPolegadas, TOrviETQDPI::dpi300, 1, U::etqDots, 300},
        {U::etqPolegadas, TOrviETQDPI::dpi600, 1, U::etqDots, 600},
        {U::etqDecimoDeMilimetros, TOrviETQDPI::dpi203, 25, U::etqMilimetros, 2},
        {U::etqDecimoDeMilimetros, TOrviETQDPI::dpi203, 35, U::etqMilimetros, 4},
        {U::etqDots, TOrviETQDPI::dpi203, 80, U::etqMilimetros, 10},
        {U::etqDots, TOrviETQDPI::dpi203, 77, U::etqDots, 77},
    };
    for (const auto& c : cases) {
        // Unit and DPI are read at conversion time, so the same driver can serve every row.
        Driver().Unidade = c.unidade;
        Driver().DPI = c.dpi;
        EXPECT_EQ(Driver().ConverterUnidade(c.target, c.value), c.expected) << c.value;
    }
}

// Smallest driver that yields visible blocks. Commands it does not override come from the base
// class and add nothing to the joined text.
class Stub : public TOrviETQClass {
public:
    using TOrviETQClass::TOrviETQClass;
    std::string ComandoAbertura() override { return "OPEN"; }
    // The base call is there for its range check; the comma operator drops its result and returns
    // the short text instead.
    std::string ComandoCopias(int n) override { return TOrviETQClass::ComandoCopias(n), "C" + std::to_string(n); }
    std::string ComandoAvancarEtiqueta(int a) override { return "A" + std::to_string(a); }
};

TEST_F(Label, BlocksJoinOnlyNonEmptyCommands) {
    Stub stub(&etq_);
    // One command makes a block without any line break around it.
    EXPECT_EQ(stub.ComandosIniciarEtiqueta(), "OPEN");
    stub.Avanco = 5;
    // Zero means "not given" for both arguments: copies become 1 and the feed falls back to
    // Avanco, here 5. The next check passes 7, which wins over Avanco.
    EXPECT_EQ(stub.ComandosFinalizarEtiqueta(0, 0), "C1\r\nA5");
    EXPECT_EQ(stub.ComandosFinalizarEtiqueta(2, 7), "C2\r\nA7");
    EXPECT_EQ(Message([&] { stub.ComandosFinalizarEtiqueta(1000, 0); }), "NumCopias deve ser de 1 a 999");
}

TEST_F(Label, BaseDriverFacts) {
    EXPECT_EQ(Driver().ConverterQRCodeErrorLevel(0), "L");
    EXPECT_EQ(Driver().ConverterQRCodeErrorLevel(1), "M");
    EXPECT_EQ(Driver().ConverterQRCodeErrorLevel(2), "Q");
    EXPECT_EQ(Driver().ConverterQRCodeErrorLevel(3), "H");
    // A level outside 0 to 3 falls back to L rather than raising an error.
    EXPECT_EQ(Driver().ConverterQRCodeErrorLevel(7), "L");
    // CR LF, a lone CR and a lone LF all end up as the base driver's single LF.
    EXPECT_EQ(Driver().TratarComandoAntesDeEnviar("A\r\nB\rC\n"), "A\nB\nC\n");
    EXPECT_EQ(etq_.ModeloStr(), "Não Definida");
    // The base driver refuses drawing commands, and the message names both the method and the
    // model.
    EXPECT_EQ(Message([&] { etq_.ImprimirTexto(O::orNormal, 1, 1, 1, 0, 0, "x"); }),
              "Metodo: ComandoImprimirTexto não implementada em: Não Definida");
    // A driver needs its component; a null owner is refused in the constructor.
    EXPECT_EQ(Message([] { TOrviETQClass orphan(nullptr); }), "Essa Classe deve ser instanciada por TOrviETQ");
    TOrviETQCor cor;
    // Red sits in the lowest byte and blue in the third, so 0x00332211 has red 0x11 and blue 0x33.
    // Setting green to 0xFF replaces the middle byte alone.
    cor.SetColor(0x00332211);
    EXPECT_EQ(cor.R(), 0x11);
    EXPECT_EQ(cor.B(), 0x33);
    cor.SetG(0xFF);
    EXPECT_EQ(cor.Color(), 0x0033FF11u);
}

// ---- component ---------------------------------------------------------

TEST_F(Label, NothingComposedPrintsABlankLabel) {
    Use(TOrviETQModelo::etqEpl2);
    etq_.Imprimir();
    EXPECT_EQ(Sent(), "R0,0\nO\nN\nD10\nZB\nP1\nN\n");
    EXPECT_FALSE(etq_.EtqInicializada());
}

// A start block that comes late is inserted at the front, since settings must precede the drawing
// they apply to. Once the label has started, a further start block is appended at the end instead.
TEST_F(Label, DrawingBeforeTheStartStaysAfterTheStartBlock) {
    Use(TOrviETQModelo::etqEpl2);
    Driver().Unidade = U::etqDots;
    etq_.ImprimirLinha(1, 2, 3, 4);
    etq_.IniciarEtiqueta();
    ASSERT_EQ(etq_.ListaCmd().Count(), 2u);
    EXPECT_EQ(etq_.ListaCmd()[0], "R0,0\r\nO\r\nN\r\nD10\r\nZB");
    // Called with vertical 1 and horizontal 2; EPL2 wants the horizontal position first.
    EXPECT_EQ(etq_.ListaCmd()[1], "LO2,1,3,4");
    etq_.IniciarEtiqueta();
    ASSERT_EQ(etq_.ListaCmd().Count(), 3u);
    EXPECT_EQ(etq_.ListaCmd()[2], etq_.ListaCmd()[0]);
}

// Shows which copy count wins when a label is finished before printing: Imprimir(1) keeps the 3
// from the finish, while Imprimir(5) replaces it.
TEST_F(Label, CopiesOfAFinishedLabel) {
    Use(TOrviETQModelo::etqEpl2);
    etq_.FinalizarEtiqueta(3, 0);
    etq_.Imprimir(1);
    EXPECT_NE(Sent().find("\nP3\n"), std::string::npos);
    etq_.FinalizarEtiqueta(3, 0);
    etq_.Imprimir(5);
    EXPECT_NE(Sent().find("\nP5\n"), std::string::npos);
    etq_.IniciarEtiqueta();
    etq_.FinalizarEtiqueta(2, 0);
    etq_.IniciarEtiqueta();  // a second label in the batch: the first one's finish goes in first
    // Entry 0 is the first start block, so the finish must sit directly after it.
    EXPECT_EQ(etq_.ListaCmd()[1], "P2");
}

// Some settings survive a change of model and others return to the default: Temperatura stays at 7
// while Guilhotina falls back to false.
TEST_F(Label, ModelChangeKeepsSixSettings) {
    Driver().Temperatura = 7;
    Driver().Guilhotina = true;
    etq_.SetModelo(TOrviETQModelo::etqPpla);
    EXPECT_EQ(Driver().Unidade, U::etqDecimoDeMilimetros);
    EXPECT_EQ(Driver().Temperatura, 7);
    EXPECT_FALSE(Driver().Guilhotina);
    EXPECT_EQ(etq_.ModeloStr(), "PPLA");
    etq_.SetModelo(TOrviETQModelo::etqPplb);
    // etqPplb is served by the EPL2 driver and reports that name.
    EXPECT_EQ(etq_.ModeloStr(), "EPL2");
    etq_.SetPorta(dir_.File("x.prn"));
    // From here on the port is active and the model is locked. The refused change must leave the
    // earlier driver in place.
    etq_.Ativar();
    EXPECT_EQ(Message([&] { etq_.SetModelo(TOrviETQModelo::etqTSPL); }),
              "Não é possível mudar o Modelo com OrviETQ Ativo");
    EXPECT_EQ(etq_.ModeloStr(), "EPL2");
}

TEST_F(Label, FontNumberMarginAndCodePage) {
    Use(TOrviETQModelo::etqZPLII);
    Driver().Unidade = U::etqDots;
    etq_.MargemEsquerda = 20;
    etq_.ImprimirTexto(O::orNormal, 10, 1, 1, 5, 100, "x");
    // Font number 10 becomes the letter A. The left margin of 20 is added to the horizontal 100,
    // giving 120, and the vertical 5 is unaffected.
    EXPECT_EQ(etq_.ListaCmd()[0], "^FO120,5^AAN,1,1^FDx^FS");
    // The same letter has a different byte in each code page: E7 in 1252 and 87 in 850. The page
    // is taken when the text is added, so changing it later does not alter entries already in the
    // list.
    Driver().PaginaDeCodigo = TOrviETQPaginaCodigo::pce1252;
    etq_.ImprimirTexto(O::orNormal, "0", 1, 1, 0, 0, "ç");
    EXPECT_EQ(etq_.ListaCmd()[1], "^FO20,0^A0N,1,1^FH\\^FD\\E7^FS");
    Driver().PaginaDeCodigo = TOrviETQPaginaCodigo::pce850;
    etq_.ImprimirTexto(O::orNormal, "0", 1, 1, 0, 0, "ç");
    EXPECT_EQ(etq_.ListaCmd()[2], "^FO20,0^A0N,1,1^FH\\^FD\\87^FS");
    // Accents are stripped to the base letter. The tab and the euro sign each become one space,
    // hence the two trailing spaces.
    EXPECT_EQ(detail::SemAcentos("Pão de Açúcar\t€"), "Pao de Acucar  ");
}

// Bar widths given as text use one character, with letters going on after 9, so B is 11. An empty
// width counts as 10.
TEST_F(Label, BarWidthsAsTextAndUnknownSymbologies) {
    Use(TOrviETQModelo::etqEpl2);
    Driver().Unidade = U::etqDots;
    etq_.ImprimirBarras(O::orNormal, "1", "B", "3", 0, 0, "123", 10, B::becNAO);
    EXPECT_EQ(etq_.ListaCmd()[0], "B0,0,0,1,3,11,10,N,\"123\"");
    etq_.ImprimirBarras(O::orNormal, "1", "", "3", 0, 0, "123", 10, B::becNAO);
    EXPECT_EQ(etq_.ListaCmd()[1], "B0,0,0,1,3,10,10,N,\"123\"");
    EXPECT_EQ(Message([&] { etq_.ImprimirBarras(O::orNormal, TOrviTipoCodBarra::barCODE11, 2, 2, 0, 0, "1", 10); }),
              "Código barCODE11não suportado por: EPL2");
    // The unsupported symbology was refused before anything reached the list.
    EXPECT_EQ(etq_.ListaCmd().Count(), 2u);
}

TEST_F(Label, AFailedPrintStillEmptiesTheList) {
    Use(TOrviETQModelo::etqZPLII);
    etq_.ImprimirLinha(0, 0, 10, 10);
    // Set after the line was accepted, so the failure comes while Imprimir builds the start block.
    Driver().Velocidade = 13;
    EXPECT_EQ(Message([&] { etq_.Imprimir(); }), "Velocidade deve ser de 2 a 12 ");
    // List and both flags are reset even on the error path; otherwise the next print would repeat
    // the failed label's commands.
    EXPECT_EQ(etq_.ListaCmd().Count(), 0u);
    EXPECT_FALSE(etq_.EtqInicializada());
    EXPECT_FALSE(etq_.EtqFinalizada());
}

TEST_F(Label, Base64StreamInsteadOfThePort) {
    // Inputs of six, two and one bytes cover the three padding cases: none, one and two equal
    // signs.
    EXPECT_EQ(Base64("foobar"), "Zm9vYmFy");
    EXPECT_EQ(Base64("fo"), "Zm8=");
    EXPECT_EQ(Base64("f"), "Zg==");
    Use(TOrviETQModelo::etqEpl2);
    // Here the CR LF pairs remain, unlike in bytes sent to a port. The second check confirms that
    // the port received nothing.
    EXPECT_EQ(etq_.GerarStreamBase64(), Base64("R0,0\r\nO\r\nN\r\nD10\r\nZB\r\nP1\r\nN\r\n"));
    EXPECT_EQ(Sent(), "");
}

TEST_F(Label, MissingImageFileAndLogLines) {
    Use(TOrviETQModelo::etqPpla);
    std::string nome = "x";
    std::string missing = dir_.File("nada.bmp");
    EXPECT_EQ(Message([&] { etq_.CarregarImagem(missing, nome, false); }), "Arquivo " + missing + " não encontrado");
    std::vector<std::string> lines;
    // Setting tratado tells the component that the line has been dealt with here.
    etq_.OnGravarLog = [&](const std::string& line, bool& tratado) {
        lines.push_back(line);
        tratado = true;
    };
    etq_.ApagarImagem("*");
    // Fatal on purpose: the following checks index the vector and must not run on an empty one.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "- ApagarImagem:*");
    // Control bytes are spelled out in the log, while the printer gets the real byte.
    EXPECT_EQ(lines.back(), "[STX]qA");
    etq_.OnGravarLog = nullptr;  // lines goes before the component
}

// ---- PPLA ----------------------------------------------------------------

TEST_F(Label, PplaRecords) {
    etq_.SetModelo(TOrviETQModelo::etqPpla);
    TOrviETQClass& d = Driver();
    // Reads as orientation 1, font 2, multipliers 1 and 1, subfont 000, vertical 0600, horizontal
    // 0280, then the text. Fields have fixed widths, so a value with too many digits would shift
    // everything after it.
    EXPECT_EQ(d.ComandoImprimirTexto(O::orNormal, "2", 1, 1, 600, 280, "ABC", 0, false), "121100006000280ABC");
    // A5 switches reverse on and is not repeated for the second reversed text; A1 switches it off
    // before the next normal one.
    EXPECT_EQ(d.ComandoImprimirTexto(O::orNormal, "2", 1, 1, 0, 0, "R", 0, true), "A5\r\n121100000000000R");
    EXPECT_EQ(d.ComandoImprimirTexto(O::orNormal, "2", 1, 1, 0, 0, "R", 0, true), "121100000000000R");
    EXPECT_EQ(d.ComandoImprimirTexto(O::orNormal, "2", 1, 1, 0, 0, "N", 0, false), "A1\r\n121100000000000N");
    // Multipliers have a single character, so 10 is A and 23 is N. The subfont 7 is padded to
    // three digits, and a quarter turn is written as 4.
    EXPECT_EQ(d.ComandoImprimirTexto(O::or90, "9", 10, 23, 0, 0, "x", 7, false), "49AN00700000000x");
    EXPECT_EQ(Message([&] { d.ComandoImprimirTexto(O::orNormal, "2", 24, 1, 0, 0, "x", 0, false); }),
              "Informe um valor entre 0 e 24");
    EXPECT_EQ(Message([&] { d.ComandoImprimirTexto(O::orNormal, "A", 1, 1, 0, 0, "x", 0, false); }),
              "Fonte deve ser de 0 a 9");
    EXPECT_EQ(Message([&] { d.ComandoImprimirLinha(10000, 0, 1, 1); }), "Vertical deve ser de 0 a 9999");
    EXPECT_EQ(Message([&] { d.ComandoImprimirLinha(0, 10000, 1, 1); }), "Horizontal deve ser de 0 a 9999");
    // The largest position that still fits the four-digit fields.
    EXPECT_EQ(d.ComandoImprimirLinha(9999, 9999, 1, 1), "1X1100099999999L001001");
    EXPECT_EQ(Message([&] { d.ComandoImprimirCaixa(0, 0, 1000, 1, 1, 1, 0); }), "Largura deve ser de 0 a 999");
    // Both thicknesses are out of range; the horizontal one is reported first.
    EXPECT_EQ(Message([&] { d.ComandoImprimirCaixa(0, 0, 1, 1, 1000, 1000, 0); }),
              "Espessura Horizontal deve ser de 0 a 999");
    // Space and dot are dropped from the name and the rest is put in capitals.
    EXPECT_EQ(d.ComandoApagarImagem("logo 1.bmp"), STX + "xAGLOGO1BMP\r");
    // After the type come wide bar 3, narrow bar 1 and the height in three digits, then the eight
    // position digits.
    EXPECT_EQ(d.ComandoImprimirBarras(O::orNormal, "f", 3, 1, 0, 0, "12", 50, B::becSIM), "1F31050" "00000000" "12");
    EXPECT_EQ(d.ComandoImprimirBarras(O::orNormal, "F", 3, 1, 0, 0, "12", 50, B::becNAO), "1f31050" "00000000" "12");
    EXPECT_EQ(Message([&] { d.ComandoImprimirBarras(O::orNormal, "U", 3, 1, 0, 0, "12", 50, B::becSIM); }),
              "Tipo Cod.Barras deve ser de \"A\" a \"T\"");
    // Error level 1 appears as M, and the vertical 10 precedes the horizontal 20 in the position.
    EXPECT_EQ(d.ComandoImprimirQRCode(10, 20, "abc", 4, 1, 2), "1W1D44000" "00100020" "2,MA,abc");
    d.Unidade = U::etqDots;
    // 80 dots are 10 mm, or 100 tenths. One dot is about 1.25 tenths and rounds to 001.
    EXPECT_EQ(d.ComandoImprimirLinha(80, 0, 1, 1), "1X1100001000000L001001");
    d.Velocidade = 5;
    EXPECT_EQ(Message([&] { d.ComandoVelocidade(); }), "Velocidade deve ser de 1 a 4 ");
    d.Velocidade = 2;
    // Speeds are sent as letters, so 2 becomes B.
    EXPECT_EQ(d.ComandoVelocidade(), "PB");
    EXPECT_EQ(Message([&] { d.ComandoGravaRFIDASCII("x"); }), "Metodo: ComandoGravaRFIDASCII não implementada em: PPLA");
}

// The feed value is 220 plus the advance. An advance of 779 gives 999, the last value with three
// digits, so 780 is refused.
TEST_F(Label, PplaFinishBlock) {
    etq_.SetModelo(TOrviETQModelo::etqPpla);
    EXPECT_EQ(Driver().ComandosFinalizarEtiqueta(2, 0), "Q0002\r\nE\r\n" + STX + "f220");
    EXPECT_EQ(Driver().ComandosFinalizarEtiqueta(2, 600), "Q0002\r\nE\r\n" + STX + "f820");
    EXPECT_EQ(Message([&] { Driver().ComandosFinalizarEtiqueta(2, 780); }), "Avanço de Etiquetas deve ser de 0 a 779");
    // PPLA raises the copy limit above the 999 of the base class, matching its four-digit field.
    EXPECT_EQ(Message([&] { Driver().ComandoCopias(10000); }), "NumCopias deve ser de 1 a 9999");
}

// ---- ZPL II and EscLabel ------------------------------------------------------

TEST_F(Label, ZplFieldsAndLimits) {
    etq_.SetModelo(TOrviETQModelo::etqZPLII);
    // The helper methods tested below belong to the ZPL class. Casting to a reference throws if
    // the model did not produce that driver.
    auto& z = dynamic_cast<TOrviETQZplII&>(Driver());
    // Positions are converted from tenths to dots, 100 to 80 and 50 to 40, but the font
    // multipliers are not.
    EXPECT_EQ(z.ComandoImprimirTexto(O::orNormal, "0", 30, 20, 100, 50, "ABC", 0, false), "^FO40,80^A0N,30,20^FDABC^FS");
    // Caret and tilde start ZPL commands, so they go out as hex codes after a backslash. The
    // backslash then needs escaping too, as 5C.
    EXPECT_EQ(detail::CampoZPL("a^b"), "^FH\\^FDa\\5Eb^FS");
    EXPECT_EQ(detail::CampoZPL("c:\\~"), "^FH\\^FDc:\\5C\\7E^FS");
    EXPECT_EQ(Message([&] { z.ComandoCoordenadas(32001, 0); }), "Vertical deve estar entre 0 e 32000");
    EXPECT_EQ(Message([&] { z.ComandoCoordenadas(0, -1); }), "Horizontal deve estar entre 0 e 32000");
    EXPECT_EQ(Message([&] { z.ComandoFonte("0", 32001, O::orNormal, 3); }),
              "Multiplicador Vertical deve estar entre 10 e 32000");
    // An empty font becomes A, and a multiplier of 0 is raised to 1.
    EXPECT_EQ(z.ComandoFonte("", 3, O::or90, 0), "^AAR,3,1");
    EXPECT_EQ(Message([&] { z.ComandoFonte("a", 3, O::orNormal, 3); }), "Fonte deve \"0\" a \"9\" e \"A\" a \"Z\"");
    z.Velocidade = 1;
    // Too low a speed is lifted to 2, a negative one emits no command and one above 12 is an
    // error.
    EXPECT_EQ(z.ComandoVelocidade(), "^PR2");
    z.Velocidade = -1;
    EXPECT_EQ(z.ComandoVelocidade(), "");
    z.Velocidade = 13;
    EXPECT_EQ(Message([&] { z.ComandoVelocidade(); }), "Velocidade deve ser de 2 a 12 ");
    // The thicker side decides the border: 5 tenths round to 4 dots. A corner value of 9 is
    // reduced to 8.
    EXPECT_EQ(z.ComandoImprimirCaixa(0, 0, 100, 100, 2, 5, 9), "^FO0,0^GB80,80,4,B,8^FS^FS");
    // The usual check input for CRC-16; 31C3 is the result of the XMODEM variant.
    EXPECT_EQ(z.CalcularCRC16("123456789"), "31C3");
    EXPECT_EQ(z.ComandoImprimirQRCode(0, 0, "x", 3, 2, 2), "^FO0,0^BQN,2,3,^FDQA,x^FS");
}

TEST_F(Label, ZplImageDeletionOutsideALabel) {
    Use(TOrviETQModelo::etqZPLII);
    etq_.ApagarImagem("Logo.bmp");
    // Outside a label the deletion is sent at once, in its own ^XA and ^XZ pair. The name is put
    // in capitals and .bmp gives way to .GRF.
    EXPECT_EQ(Sent(), "^XA^IDR:LOGO.GRF^FS^XZ");
    etq_.IniciarEtiqueta();
    Driver().LimparMemoria = false;
    // With LimparMemoria off the deletion targets E: instead of the R: seen above.
    EXPECT_EQ(Driver().ComandoApagarImagem("*"), "^IDE:*.*^FS");
}

// Builds a PNG signature and header chunk for a 2 x 2 greyscale picture, without pixel data: 34
// bytes, enough for code that looks at the header. Lengths are passed to std::string because the
// literals contain zero bytes, which would otherwise end them.
std::string Png(char bitDepth) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0d", 4) + "IHDR" + std::string("\0\0\0\x02\0\0\0\x02", 8) + bitDepth + '\0';
    return png + std::string(8, '\0');
}

TEST_F(Label, PngUploads) {
    etq_.SetModelo(TOrviETQModelo::etqZPLII);
    std::string png = Png(1), nome = "marca.png";
    std::string b64 = Base64(png);
    // The declared size is 34 + 6 = 40 here. The checksum covers the Base64 text, not the raw
    // picture.
    EXPECT_EQ(Driver().ComandoCarregarImagem(png, nome, false, ""),
              "^IDR:MARCA.PNG^FS~DYR:MARCA.PNG,P,P," + std::to_string(png.size() + 6) + ",0,:B64:" + b64 + ":" +
                  dynamic_cast<TOrviETQZplII&>(Driver()).CalcularCRC16(b64));
    // The caller's variable is rewritten, so later print calls can use the name as stored.
    EXPECT_EQ(nome, "MARCA.PNG");
    nome = "cor.png";
    EXPECT_EQ(Message([&] { Driver().ComandoCarregarImagem(Png(8), nome, false, ""); }), "Imagem não é PNG Monocromático");
    nome = "x.jpg";
    // With no type given, the extension decides, so valid PNG bytes under a .jpg name are refused.
    EXPECT_EQ(Message([&] { Driver().ComandoCarregarImagem(png, nome, false, ""); }),
              "Formato de Imagem deve ser: PNG, BMP, GRF ou PCX e Monocromática");
    etq_.SetModelo(TOrviETQModelo::etqEscLabel);
    nome = "cor.png";
    // EscLabel accepts the 8-bit picture that ZPL II refused, sends it raw and declares its plain
    // size.
    EXPECT_EQ(Driver().ComandoCarregarImagem(Png(8), nome, false, ""),
              "^IDR:COR.PNG^FS~DYR:COR.PNG,B,P," + std::to_string(Png(8).size()) + ",0," + Png(8));
    // The contents are checked as well, so a PNG name does not let other data through.
    EXPECT_EQ(Message([&] { Driver().ComandoCarregarImagem("GIF89a", nome, false, ""); }), "Imagem não é PNG");
}

TEST_F(Label, EscLabelOwnCommands) {
    etq_.SetModelo(TOrviETQModelo::etqEscLabel);
    // A value of -1 leaves a dimension unset, so one command comes out; 500 tenths are 400 dots.
    etq_.DefinirDimensoes(500, -1, -1, -1);
    EXPECT_EQ(Driver().ComandoDimensoes(), "^S(CLS,P,400");
    etq_.DefinirCor(0x123456, 9, 0x000000, 1);
    // Restores the defaults, so none of the colours set just before may appear in the command.
    etq_.DefinirCorPadrao();
    EXPECT_EQ(dynamic_cast<TOrviETQZplII&>(Driver()).ComandoCor(), "^F(C0,0,0,255,D,255,255,255,0,D");
    Driver().DPI = TOrviETQDPI::dpi300;
    EXPECT_EQ(Driver().ComandoResolucao(), "^S(CLR,R,300\r\n^S(CLR,P,300\r\n^S(CLR,Z,300");
    Driver().Velocidade = 15;
    EXPECT_EQ(Message([&] { Driver().ComandoVelocidade(); }), "Velocidade deve ser de 1 a 14");
    Driver().PaginaDeCodigo = TOrviETQPaginaCodigo::pce1250;
    EXPECT_EQ(Driver().ComandoPaginaDeCodigo(), "^CI31");
    // Returns an empty command, where PPLA raises an error.
    EXPECT_EQ(Driver().ComandoGravaRFIDASCII("x"), "");
}

// ---- EPL2 ------------------------------------------------------------------

TEST_F(Label, Epl2Rules) {
    etq_.SetModelo(TOrviETQModelo::etqEpl2);
    TOrviETQClass& d = Driver();
    d.Unidade = U::etqDots;
    // Font 0 is replaced by 3, and inner quotes get a backslash.
    EXPECT_EQ(d.ComandoImprimirTexto(O::orNormal, "0", 1, 1, 0, 0, "Caixa \"10\"", 0, false),
              "A0,0,0,3,1,1,N,\"Caixa \\\"10\\\"\"");
    // Text already enclosed in quotes is taken as it stands, without a second pair or any escapes.
    EXPECT_EQ(d.ComandoImprimirTexto(O::orNormal, "1", 1, 1, 0, 0, "\"pronto\"", 0, true), "A0,0,0,1,1,1,R,\"pronto\"");
    // Font 5 forces capitals. The backslash is doubled, and 24 is the largest multiplier allowed.
    EXPECT_EQ(d.ComandoImprimirTexto(O::or270, "5", 1, 24, 0, 0, "a\\b", 0, false), "A0,0,3,5,1,24,N,\"A\\\\B\"");
    EXPECT_EQ(Message([&] { d.ComandoImprimirTexto(O::orNormal, "6", 1, 1, 0, 0, "x", 0, false); }),
              "Fonte deve ser de \"0\" a \"5\"");
    EXPECT_EQ(Message([&] { d.ComandoImprimirTexto(O::orNormal, "1", 25, 1, 0, 0, "x", 0, false); }),
              "Multiplicador deve ser de 1 a 24");
    d.Velocidade = 0;
    // Zero is a real speed in EPL2; a negative value means no command.
    EXPECT_EQ(d.ComandoVelocidade(), "S0");
    d.Velocidade = -1;
    EXPECT_EQ(d.ComandoVelocidade(), "");
    d.Velocidade = 7;
    EXPECT_EQ(Message([&] { d.ComandoVelocidade(); }), "Velocidade deve ser de 0 a 6");
    // The narrow-bar range depends on the symbology: E30 and 2 start at 2, while 2G starts at 3.
    EXPECT_EQ(Message([&] { d.ComandoImprimirBarras(O::orNormal, "E30", 2, 1, 0, 0, "1", 10, B::becSIM); }),
              "Barra Fina para o Cod.Barras E30 deve ser de 2 a 4");
    EXPECT_EQ(Message([&] { d.ComandoImprimirBarras(O::orNormal, "2", 2, 1, 0, 0, "1", 10, B::becSIM); }),
              "Barra Fina para o Cod.Barras 2 deve ser de 2 a 4");
    EXPECT_EQ(Message([&] { d.ComandoImprimirBarras(O::orNormal, "2G", 4, 2, 0, 0, "1", 10, B::becSIM); }),
              "Barra Fina para o Cod.Barras 2G deve ser de 3 a 4");
    EXPECT_EQ(Message([&] { d.ComandoImprimirBarras(O::orNormal, "1", 31, 1, 0, 0, "1", 10, B::becSIM); }),
              "Barra Larga deve ser de 2 a 30");
    EXPECT_EQ(Message([&] { d.ComandoImprimirBarras(O::orNormal, "1", 2, 3, 0, 0, "1", 10, B::becSIM); }),
              "Barra Fina deve ser inferior ou Igual a Barra Larga");
    EXPECT_EQ(d.ComandoImprimirBarras(O::orNormal, "1", 2, 1, 0, 0, "1", 10, B::becSIM), "B0,0,0,1,1,2,10,B,\"1\"");
    // EPL2 takes the opposite corner, not a size: 20 + 100 = 120 and 10 + 50 = 60. A thickness of
    // 0 becomes 1.
    EXPECT_EQ(d.ComandoImprimirCaixa(10, 20, 100, 50, 0, 0, 0), "X20,10,1,120,60");
    // The delete command is expected twice in a row, and the dot is removed from the name.
    EXPECT_EQ(d.ComandoApagarImagem("logo.pcx"), "GK\"LOGOPCX\"\nGK\"LOGOPCX\"\n");
    EXPECT_EQ(d.ComandoImprimirQRCode(1, 2, "x", 3, 3, 2), "b2,1,Q,m2,s3,eH,iA,\"x\"");
}

// ---- TSPL ------------------------------------------------------------------

TEST_F(Label, TsplRules) {
    etq_.SetModelo(TOrviETQModelo::etqTSPL);
    TOrviETQClass& d = Driver();
    d.Unidade = U::etqDots;
    d.Velocidade = 7;
    EXPECT_EQ(Message([&] { d.ComandoVelocidade(); }), "Velocidade inválida. Valores permitidos: 1,2,3,4,5,6,8,10,12");
    d.Velocidade = 8;
    EXPECT_EQ(d.ComandoVelocidade(), "SPEED 8");
    // TSPL escapes a quote as a bracketed sequence. Text that already contains the sequence, as in
    // the next check, is not escaped again.
    EXPECT_EQ(d.ComandoImprimirTexto(O::orNormal, "3", 1, 1, 0, 0, "a\"b", 0, false), "TEXT 0,0,\"3\",0,1,1,\"a\\[\"]b\"");
    EXPECT_EQ(d.ComandoImprimirTexto(O::or90, "3", 1, 1, 0, 0, "a\\[\"]b", 0, false),
              "TEXT 0,0,\"3\",90,1,1,\"a\\[\"]b\"");
    EXPECT_EQ(d.ComandoImprimirTexto(O::orNormal, "3", 1, 1, 50, 100, "ABC", 0, true),
              "TEXT 100,50,\"3\",0,1,1,\"ABC\"\nREVERSE 97,49,79,20");
    EXPECT_EQ(Message([&] { d.ComandoImprimirTexto(O::orNormal, "9", 1, 1, 0, 0, "x", 0, false); }),
              "Fonte deve ser de \"0\" a \"8\"");
    EXPECT_EQ(d.ComandoImprimirCaixa(10, 20, 100, 50, 3, 1, 0), "BOX 20,10,120,60,3");
    // The short code 128 gets the same narrow-bar range as CODE128, whereas EAN13 below accepts 1.
    EXPECT_EQ(Message([&] { d.ComandoImprimirBarras(O::orNormal, "128", 2, 1, 0, 0, "1", 10, B::becSIM); }),
              "Barra Fina para o Cod.Barras 128 deve ser de 2 a 4");
    EXPECT_EQ(d.ComandoImprimirBarras(O::orNormal, "EAN13", 2, 1, 0, 0, "1", 10, B::becPadrao),
              "BARCODE 0,0,\"EAN13\",10,0,0,1,2,\"1\"");
    // Without a chosen page the start block has no CODEPAGE line, leaving the printer's own page
    // in force.
    EXPECT_EQ(d.ComandosIniciarEtiqueta().find("CODEPAGE"), std::string::npos);
    d.PaginaDeCodigo = TOrviETQPaginaCodigo::pce850;
    EXPECT_NE(d.ComandosIniciarEtiqueta().find("CODEPAGE 850"), std::string::npos);
}

}  // namespace
}  // namespace devices::labels
