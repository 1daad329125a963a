#include "pos/forms/janelas.h"

#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

namespace pos {
namespace {

namespace ui = platform::ui;

class Janelas : public ui::testing::UiTest {};

TEST_F(Janelas, MenuBalcaoSaiPelaImagem) {
    TfrmMenuBalcao f;
    EXPECT_EQ(f.LTitulo->Caption(), "Pdv 1.0 - Balcão");
    EXPECT_EQ(f.Botoes[1]->Hint(), "Consulta Pré Venda");
    f.Botoes[0]->Click();  // no action yet
    EXPECT_FALSE(ui::Application::Terminated());
    f.Image8->Click();
    EXPECT_TRUE(ui::Application::Terminated());
}

TEST_F(Janelas, CarregaMostraCadaPasso) {
    TfrmCarrega c;
    EXPECT_EQ(c.Caption(), "Aguarde, Carregando...");
    EXPECT_EQ(c.BorderStyle(), ui::BorderStyle::None);
    c.Show();
    c.Passo("Conectando ao banco");
    EXPECT_EQ(c.Men->Caption(), "Conectando ao banco");
    c.Close();
    EXPECT_EQ(TfrmStatus().Caption(), "Comunicação com WebService");
    EXPECT_EQ(TfrmStatusGerando().pnl1->Caption(), "Aguarde...");
}

TEST_F(Janelas, AvisoSobeDoCantoESoUmPorVez) {
    MostraPopUp("MVPDV", "12 NFC-e\rpendentes", false);
    TPopup* aviso = AvisosPDV().Aviso();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->Men->Caption(), "12 NFC-e\npendentes");
    EXPECT_EQ(aviso->Top(), ui::Screen::Height());
    EXPECT_EQ(aviso->Left(), ui::Screen::Width() - aviso->Width());
    for (int i = 0; i < 100 && AvisosPDV().Tempo()->Enabled(); ++i) Fire(*AvisosPDV().Tempo());
    EXPECT_LE(aviso->Top(), ui::Screen::Height() - aviso->Height());
    EXPECT_GT(aviso->Top(), ui::Screen::Height() - aviso->Height() - 4);
    aviso->Men->Click();  // nothing to open at the point of sale
    EXPECT_EQ(AvisosPDV().Aviso(), aviso);
    // A second notice replaces the first.
    MostraPopUp("MVPDV", "outro", false);
    ProcessEvents();
    ASSERT_NE(AvisosPDV().Aviso(), nullptr);
    EXPECT_EQ(AvisosPDV().Aviso()->Mensagen, "outro");
    AvisosPDV().Aviso()->Image2->Click();
    ProcessEvents();
    EXPECT_EQ(AvisosPDV().Aviso(), nullptr);
}

}  // namespace
}  // namespace pos
