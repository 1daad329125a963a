// The data module's settings, connection name and helpers.
#include "kitchen/udm.h"

#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <QImage>

#include <fstream>
#include <sstream>

namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;
using kitchen::Tdm;

// Returns the file byte for byte, so key order and line ends count in a comparison. A file that
// can't be opened gives an empty string, not an error.
std::string Le(const std::string& arquivo) {
    std::ifstream f(arquivo);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Compares the raw text and not parsed values: a changed key order, a missing key or LF in place
// of CRLF fails here.
TEST(TdmConfig, FirstStartWritesEveryKeyWithItsDefault) {
    sys::TempFolder pasta("cozinha-ini");
    Tdm dm(pasta.Path());
    dm.CarregaConfig();
    EXPECT_EQ(Le(pasta.File("ConfigCopa_Cozinha.ini")),
              "[DADOS]\r\nBASEDADOS=C:\\Mirvanel\\Database\\Banco.gdb\r\nSERVIDOR=localhost\r\n[CONFIG]\r\nCOPA=S\r\n"
              "COZINHA=S\r\nEMPRESA=1\r\nIMPRESSORA=Default\r\nIMPRIMIR=S\r\nMINIMIZADO=N\r\nVISUALIZAR=S\r\n"
              "MENS_CONFIRMACAO=N\r\nMODO_IMPRESSAO=0\r\nLOCAL_IMPRESSAO=1\r\nLIMITE_QTDE_PEDIDO=0\r\n"
              "MINUTO_TEMPO_LIMITE=0\r\nLAYOUT=Padrao\r\n");
    EXPECT_TRUE(dm.Copa && dm.Cozinha && dm.ImprimirPedidos && dm.VisualizarImpressao);
    EXPECT_FALSE(dm.IniciarMinimizado || dm.MensagemConfirmacao);
    // Server and path are joined by a colon. The colon after the drive letter C does not pass for
    // a host, so localhost still goes in front.
    EXPECT_EQ(dm.NomeConexao(), "localhost:C:\\Mirvanel\\Database\\Banco.gdb");
}

// Each flag has its own rule for spaces, and the keys it could not accept are written back in
// normal form. The quotes in the input keep the spaces inside the values.
TEST(TdmConfig, FlagsFollowTheirOwnReadingAndOtherKeysStay) {
    sys::TempFolder pasta("cozinha-ini");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the settings are read.
    std::ofstream(pasta.File("ConfigCopa_Cozinha.ini"))
        << "[CONFIG]\nCOPA=\" S \"\nCOZINHA=s\nIMPRIMIR=\" S\"\nMINIMIZADO=s\nVISUALIZAR=N\nMENS_CONFIRMACAO=S\n"
           "EMPRESA=abc\nLOCAL_IMPRESSAO=7\nLIMITE_QTDE_PEDIDO=3\nMINUTO_TEMPO_LIMITE=5\nLAYOUT=L2\nOUTRA=fica\n"
           "[DADOS]\nSERVIDOR=\nBASEDADOS=srv01:C:\\Mirvanel\\DataBase\\BANCO.GDB\n";
    Tdm dm(pasta.Path());
    dm.CarregaConfig();
    EXPECT_TRUE(dm.Copa);               // trimmed
    EXPECT_FALSE(dm.Cozinha);           // "s" is not "S"
    EXPECT_FALSE(dm.ImprimirPedidos);   // not trimmed
    EXPECT_FALSE(dm.IniciarMinimizado);
    EXPECT_FALSE(dm.VisualizarImpressao);
    EXPECT_TRUE(dm.MensagemConfirmacao);
    EXPECT_EQ(dm.iEmp, 1);  // no number: the default
    EXPECT_EQ(dm.iLocalImpressao, 7);
    EXPECT_EQ(dm.iLimiteQtdePedido, 3);
    EXPECT_EQ(dm.iTempoLimitePedido, 5);
    EXPECT_EQ(dm.Layout, "L2");
    // SERVIDOR is empty here, and the host already inside BASEDADOS makes the name complete.
    EXPECT_EQ(dm.NomeConexao(), "srv01:C:\\Mirvanel\\DataBase\\BANCO.GDB");
    // Read again from disk, to check what the load wrote back: " S" for IMPRIMIR was read as false
    // and is now N, "abc" for EMPRESA became 1, and the unknown key OUTRA survived.
    const sys::TIniFile ini(pasta.File("ConfigCopa_Cozinha.ini"));
    EXPECT_EQ(ini.ReadString("CONFIG", "OUTRA"), "fica");
    EXPECT_EQ(ini.ReadString("CONFIG", "COPA"), "S");
    EXPECT_EQ(ini.ReadString("CONFIG", "IMPRIMIR"), "N");
    EXPECT_EQ(ini.ReadString("CONFIG", "EMPRESA"), "1");
}

// With no kitchen file yet, the database comes from the station's own settings file in the same
// folder, in place of the built-in default.
TEST(TdmConfig, AFirstStartOnAStationTakesItsDatabase) {
    sys::TempFolder pasta("cozinha-ini");
    std::ofstream(pasta.File("dovuzazodav.ini")) << "[ConfiguracaoLocal]\nSERVIDOR=\nCaminhoBanco=/dados/BANCO.FDB\n";
    Tdm dm(pasta.Path());
    dm.CarregaConfig();
    EXPECT_EQ(dm.BaseDados, "/dados/BANCO.FDB");
    // The station's empty server is taken as it is, not replaced by localhost, so the connection
    // name is the path alone.
    EXPECT_EQ(dm.Servidor, "");
    EXPECT_EQ(dm.NomeConexao(), "/dados/BANCO.FDB");
    // Once written, the kitchen's own file rules.
    sys::TIniFile(pasta.File("ConfigCopa_Cozinha.ini")).WriteString("DADOS", "SERVIDOR", "srv02");
    // The same object loads again. The path is the one its first load wrote; only the server was
    // changed in between.
    dm.CarregaConfig();
    EXPECT_EQ(dm.NomeConexao(), "srv02:/dados/BANCO.FDB");
}

// The station's address as the other programs read it: a port after the host stays.
TEST(TdmConfig, AFirstStartKeepsTheStationsServerPort) {
    // A path that already names a host is used whole, even when SERVIDOR says localhost. In the
    // third row "C:" is a drive, so srv01 is put before it.
    const struct {
        const char *servidor, *caminho, *conexao;
    } casos[] = {
        {"", "127.0.0.1/53050:/dados/BANCO.FDB", "127.0.0.1/53050:/dados/BANCO.FDB"},
        {"localhost", "srv9/3051:C:\\Dados\\BANCO.FDB", "srv9/3051:C:\\Dados\\BANCO.FDB"},
        {"srv01", "C:\\Dados\\BANCO.FDB", "srv01:C:\\Dados\\BANCO.FDB"},
        {"", "srv02:/dados/BANCO.FDB", "srv02:/dados/BANCO.FDB"},
    };
    for (const auto& c : casos) {
        // A new folder for each row: a kitchen file left by the row before would win over the
        // station's file.
        sys::TempFolder pasta("cozinha-ini");
        std::ofstream(pasta.File("dovuzazodav.ini"))
            << "[ConfiguracaoLocal]\nSERVIDOR=" << c.servidor << "\nCaminhoBanco=" << c.caminho << "\n";
        Tdm dm(pasta.Path());
        dm.CarregaConfig();
        EXPECT_EQ(dm.NomeConexao(), c.conexao) << c.caminho;
        // The file written keeps it for the next start.
        Tdm outra(pasta.Path());
        // This load finds the kitchen file written by the first one, so the name must survive
        // being saved and read back.
        outra.CarregaConfig();
        EXPECT_EQ(outra.NomeConexao(), c.conexao) << c.caminho;
    }
}

// A text of zeros alone becomes empty, not "0"; zeros after the first other character stay, as in
// "0A0".
TEST(Tdm, TiraZerosDropsOnlyLeadingZeros) {
    const std::pair<const char*, const char*> casos[] = {
        {"007", "7"}, {"0A0", "A0"}, {"000", ""}, {"", ""}, {"0012", "12"}, {"0", ""}, {"120", "120"}};
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(Tdm::TiraZeros(texto), esperado) << texto;
}

class Escala : public ui::testing::UiTest {};

// A form of the 1024 x 768 design: a label and an edit with fonts of their
// own, a panel following its parent's font, a grid with two columns.
struct Desenho {
    // Declared first because the controls below take its address in their initialisers, and
    // members are initialised in the order of declaration.
    ui::Form form;
    ui::Label* rotulo = new ui::Label(&form);
    ui::Edit* campo = new ui::Edit(&form);
    ui::Label* semFonte = new ui::Label(&form);
    ui::DBGrid* grade = new ui::DBGrid(&form);
    Desenho() {
        form.SetBounds(0, 0, 1024, 768);
        rotulo->SetBounds(200, 100, 80, 16);
        ui::Font f;
        f.size = 12;
        rotulo->SetFont(f);
        campo->SetBounds(40, 40, 120, 24);
        f.size = 16;
        campo->SetFont(f);
        semFonte->SetBounds(10, 10, 64, 16);
        grade->SetBounds(205, 149, 749, 418);
        f.size = 14;
        grade->SetFont(f);
        grade->AddColumn("MESA", " Mesa", 70);
        grade->AddColumn("NOME_PRO", " Descrição Produto", 300);
    }
};

TEST_F(Escala, ScaleFormOnTheThreeScreens) {
    struct Caso {
        int w, h;
        int formW, formH;
        int rotuloL, rotuloT, rotuloW, rotuloH, rotuloFonte;
        int campoL, campoW, campoFonte;
        int gradeFonte, col0, col1;
    };
    // Exact halves go to the even neighbour: 16 x 1.40625 = 22.5 gives 22, 300 x 1.875 = 562.5
    // gives 562, and 70 x 1.25 = 87.5 gives 88.
    const Caso casos[] = {
        // 1024 x 768: nothing moves.
        {1024, 768, 1024, 768, 200, 100, 80, 16, 12, 40, 120, 16, 14, 70, 300},
        // 1920 x 1080 (ratio 0.5625): widths x1.875, heights x1.40625, own fonts x1.640625, no label step.
        {1920, 1080, 1920, 1080, 375, 141, 150, 22, 20, 75, 225, 26, 38, 131, 562},
        // 1280 x 1024 (ratio 0.8): a label with its own font x1.25 and then x1.291666...
        {1280, 1024, 1280, 1024, 250, 133, 100, 21, 19, 50, 150, 21, 23, 88, 375},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Tdm dm("/tmp");
        // The screen size is given by hand and before scaling, so the results don't depend on the
        // monitor the test runs on.
        dm.DefineTela(c.w, c.h);
        // Built afresh for each screen, since ScaleForm changes the form and its controls in
        // place.
        Desenho d;
        dm.ScaleForm(d.form, true);
        EXPECT_EQ(d.form.Left(), 0);
        EXPECT_EQ(d.form.Width(), c.formW);
        EXPECT_EQ(d.form.Height(), c.formH);
        EXPECT_EQ(d.rotulo->Left(), c.rotuloL);
        EXPECT_EQ(d.rotulo->Top(), c.rotuloT);
        EXPECT_EQ(d.rotulo->Width(), c.rotuloW);
        EXPECT_EQ(d.rotulo->Height(), c.rotuloH);
        // At 1280 x 1024 the size goes 12 x 1.25 = 15, then 15 x 1.291666 = 19.4, so 19. At 1920 x
        // 1080 there is one step: 12 x 1.640625 = 19.7, so 20.
        EXPECT_EQ(d.rotulo->Font().size, c.rotuloFonte);
        EXPECT_EQ(d.campo->Left(), c.campoL);
        EXPECT_EQ(d.campo->Width(), c.campoW);
        EXPECT_EQ(d.campo->Font().size, c.campoFonte);
        // The expected grid font has the mean factor applied twice: 14 x 1.640625 gives 23, and 23
        // x 1.640625 gives 38. At 1280 x 1024 it goes 14, 18, 23.
        EXPECT_EQ(d.grade->Font().size, c.gradeFonte);
        EXPECT_EQ(d.grade->Columns()[0].width, c.col0);
        EXPECT_EQ(d.grade->Columns()[1].width, c.col1);
    }
}

// With false the form keeps its proportions to the screen and is centred, where true put it at the
// left edge.
TEST_F(Escala, AWindowedFormIsCentred) {
    Tdm dm("/tmp");
    dm.DefineTela(1280, 1024);  // ratio 0.8, PW 125: height x125
    ui::Form form;
    form.SetBounds(0, 0, 400, 300);
    dm.ScaleForm(form, false);
    EXPECT_EQ(form.Width(), 500);
    // 300 x 1.25; the screen's own height factor, 1.3333, would give 400.
    EXPECT_EQ(form.Height(), 375);
    EXPECT_EQ(form.Left(), 390);
    // (1024 - 375) / 2 is 324.5, and the half is dropped.
    EXPECT_EQ(form.Top(), 324);
    dm.DefineTela(1920, 1080);  // ratio 0.5625: height by the mean, 164.0625
    ui::Form largo;
    largo.SetBounds(0, 0, 400, 300);
    dm.ScaleForm(largo, false);
    // 300 x 1.640625 = 492.19, the mean of 1.875 and 1.40625. The top then follows from this
    // height: (1080 - 492) / 2 = 294.
    EXPECT_EQ(largo.Height(), 492);
    EXPECT_EQ(largo.Width(), 750);
    EXPECT_EQ(largo.Top(), 294);
}

TEST_F(Escala, CarregaImagem2StretchesByTheScreenFactors) {
    sys::TempFolder pasta("cozinha-img");
    QImage origem(100, 50, QImage::Format_RGB32);
    origem.fill(Qt::red);
    ASSERT_TRUE(origem.save(QString::fromStdString(pasta.File("fundo.jpg"))));
    Tdm dm(pasta.Path());
    dm.DefineTela(1920, 1080);
    // ImgTemp is dereferenced just below, so it has to be created first.
    dm.CriaImg();
    ASSERT_TRUE(dm.CarregaImagem2(pasta.File("fundo.jpg"), *dm.ImgTemp));
    EXPECT_EQ(dm.ImgTemp->Largura(), 188);  // 187.5 to the even neighbour
    // 50 x 1.40625 = 70.3: the height has its own factor, so the picture's proportions are not
    // kept.
    EXPECT_EQ(dm.ImgTemp->Altura(), 70);
    kitchen::ImagemCozinha outra;
    // A file that does not exist is reported by the return value, and the target picture stays
    // empty.
    EXPECT_FALSE(dm.CarregaImagem2(pasta.File("nada.jpg"), outra));
    EXPECT_TRUE(outra.Vazia());
    dm.DestroyImg();
    // The pointer is reset as well as the picture released, so a later check for null can be
    // relied on.
    EXPECT_EQ(dm.ImgTemp, nullptr);
}

}  // namespace
