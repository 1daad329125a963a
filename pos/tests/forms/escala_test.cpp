#include "pos/forms/escala.h"

#include <common/interposer.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/imagelist.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace pos {
namespace {

namespace ui = platform::ui;

class Escala : public ui::testing::UiTest {};

struct Janela : common::TForm {
    ui::Label* rotulo = new ui::Label(this);
    ui::Edit* campo = new ui::Edit(this);
    Janela() {
        SetBounds(0, 0, 640, 400);
        rotulo->SetParent(this);
        rotulo->SetBounds(100, 100, 80, 20);
        ui::Font f;
        f.size = 10;
        rotulo->SetFont(f);
        campo->SetParent(this);
        campo->SetBounds(200, 100, 100, 24);
    }
};

TEST_F(Escala, FatoresDeAlturaPorTela) {
    Janela a;
    ScaleForm(a, false, FatoresDaTela(800, 600));
    EXPECT_EQ(a.Height(), 352);  // 88.125 % of 400, half to even
    EXPECT_EQ(a.Width(), 500);
    EXPECT_EQ(a.Left(), 150);
    EXPECT_EQ(a.campo->Left(), 156);
    // 10 x 78.125 % (label, 4:3), then x 78.125 % again (own font).
    EXPECT_EQ(a.rotulo->Font().size, 6);

    Janela b;
    ScaleForm(b, false, FatoresDaTela(1920, 1080));
    EXPECT_EQ(b.Height(), 656);  // 164.0625 % of 400
    EXPECT_EQ(b.rotulo->Font().size, 16);  // mean only: wide screen

    Janela c;
    ScaleForm(c, false, FatoresDaTela(1024, 768));
    EXPECT_EQ(c.Height(), 400);
    EXPECT_EQ(c.rotulo->Font().size, 10);
}

// What the scaling does beyond bounds and fonts: a data grid's font (by the
// mean, then again as its own font) and its column widths, a status bar's
// panel widths; the kitchen monitor scales its forms with the same code.
TEST_F(Escala, GradesEBarrasDeStatus) {
    struct Caso {
        int w, h;
        int fonte, col0, col1, painel0, painel1;
    };
    const Caso casos[] = {
        {1024, 768, 14, 70, 300, 100, 200},
        {800, 600, 9, 55, 234, 78, 156},      // 78,125 %: 14 -> 11 -> 9
        {1920, 1080, 38, 131, 562, 188, 375},  // columns and panels by 187,5 %, the font twice by 164,0625 %
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        common::TForm f;
        f.SetBounds(0, 0, 1024, 768);
        auto* grade = new ui::DBGrid(&f);
        grade->SetParent(&f);
        grade->SetBounds(10, 10, 600, 400);
        ui::Font fonte;
        fonte.size = 14;
        grade->SetFont(fonte);
        grade->AddColumn("MESA", " Mesa", 70);
        grade->AddColumn("NOME_PRO", " Descrição Produto", 300);
        auto* barra = new ui::StatusBar(&f);
        barra->SetParent(&f);
        barra->AddPanel(100, "um");
        barra->AddPanel(200, "dois");
        ScaleForm(f, true, FatoresDaTela(c.w, c.h));
        EXPECT_EQ(grade->Font().size, c.fonte);
        EXPECT_EQ(grade->Columns()[0].width, c.col0);
        EXPECT_EQ(grade->Columns()[1].width, c.col1);
        EXPECT_EQ(barra->PanelWidth(0), c.painel0);
        EXPECT_EQ(barra->PanelWidth(1), c.painel1);
        EXPECT_EQ(grade->Width(), static_cast<int>(std::nearbyint(600 * c.w / 1024.0)));
    }
}

// A form's image lists scale by the mean of the two factors, their pictures
// with them; the one named "ImagensMesas" keeps its size.
TEST_F(Escala, ListasDeImagensMenosAsDasMesas) {
    const struct {
        const char* nome;
        int w, h, largura, altura;
    } casos[] = {{"Imagens", 1920, 1080, 26, 39}, {"Imagens", 800, 600, 12, 19}, {"ImagensMesas", 1920, 1080, 16, 24}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(c.w));
        common::TForm f;
        f.SetBounds(0, 0, 1024, 768);
        auto* lista = new ui::ImageList(16, 24, &f);
        lista->SetName(c.nome);
        lista->AddBadge(ui::clRed, ui::clWhite, "E");
        ScaleForm(f, true, FatoresDaTela(c.w, c.h));
        EXPECT_EQ(lista->Width(), c.largura);
        EXPECT_EQ(lista->Height(), c.altura);
        ASSERT_NE(lista->Pixmap(0), nullptr);
    }
}

// A 100 x 50 skin picture, the left half red, the right half green.
TEST_F(Escala, FigurasDoSkinNaEscalaDaTelaECorDoFundo) {
    platform::sys::TempFolder pasta("pos-skin");
    const std::string arquivo = pasta.File("fundo.ppm");
    {
        std::ofstream out(arquivo, std::ios::binary);
        out << "P6\n100 50\n255\n";
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x) out << (x < 50 ? std::string("\xff\x00\x00", 3) : std::string("\x00\xff\x00", 3));
    }
    const FatoresTela grande = FatoresDaTela(1920, 1080);
    ImagemSkin img = CarregaImagem(arquivo, grande);
    EXPECT_EQ(img.Largura(), 188);  // 187.5 to the even
    EXPECT_EQ(img.Altura(), 70);    // 70.3125
    EXPECT_EQ(BuscaCor(arquivo, 10, 10, grande), ui::RGB(255, 0, 0));
    EXPECT_EQ(BuscaCor(arquivo, 180, 60, grande), ui::RGB(0, 255, 0));
    EXPECT_EQ(CarregaImagem(arquivo, FatoresDaTela(800, 600)).Largura(), 78);

    // Not a picture: nothing loaded, the colour black; no picture to draw into.
    ImagemSkin antes = CarregaImagem(arquivo, grande);
    EXPECT_FALSE(CarregaImagem2(pasta.File("falta.jpg"), antes, grande));
    EXPECT_EQ(antes.Largura(), 188);
    EXPECT_TRUE(CarregaImagem(pasta.File("falta.jpg")).Vazia());
    EXPECT_EQ(BuscaCor(pasta.File("falta.jpg"), 1, 1), ui::clBlack);
    CarregaImagem3(arquivo, nullptr, grande);
    CarregaImagem3(arquivo, &antes, FatoresDaTela(1024, 768));
    EXPECT_EQ(antes.Largura(), 100);
}

}  // namespace
}  // namespace pos
