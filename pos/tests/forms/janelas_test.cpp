/*
 * Drives the small windows of the point of sale and checks their texts and how they react to
 * clicks. Message boxes get their answer through Messages() and modal forms get a handler through
 * OnNextModal; both are set before the call that opens the window, because that call waits until
 * the window is closed. The rising notice is shared state reached through AvisosPDV(), and the
 * test moves it by firing its timer by hand.
 */
#include "pos/forms/janelas.h"

#include <platform/ui/application.h>
#include <platform/ui/edits.h>
#include <platform/ui/messages.h>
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

TEST_F(Janelas, DetalhesDoErroPerguntadosEMostradosParaCopiar) {
    // Cancel: nothing more.
    Messages().Answer(ui::IDCANCEL);
    DetalhesDoErroSQL("QConsulta", "Dynamic SQL Error");
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().text, "Deseja visualizar os detalhes?");
    EXPECT_EQ(Messages().Last().title, "SQL");
    EXPECT_EQ(Messages().Last().Buttons(), (std::vector<int>{ui::IDOK, ui::IDCANCEL}));
    EXPECT_EQ(Messages().Last().Icon(), ui::MsgIcon::Question);
    // OK: the error text in a box captioned with the query's name.
    Messages().Answer(ui::IDOK);
    std::string caption, texto;
    // The handler runs while the window is open, so it copies the caption and text out to be
    // compared after DetalhesDoErroSQL returns. Escape then closes the window and lets that call
    // go on.
    OnNextModal([&](ui::Form& f) {
        caption = f.Caption();
        for (std::size_t i = 0; i < f.ComponentCount(); ++i)
            if (auto* e = dynamic_cast<ui::MaskEdit*>(f.Components(i)); e && e->Name() == "Edit") texto = e->Text();
        PressKey(ui::VK_ESCAPE);
    });
    DetalhesDoErroSQL("QConsulta", "Dynamic SQL Error");
    EXPECT_EQ(caption, "QConsulta");
    EXPECT_EQ(texto, "Dynamic SQL Error");
}

TEST_F(Janelas, AvisoSobeDoCantoESoUmPorVez) {
    MostraPopUp("MVPDV", "12 NFC-e\rpendentes", false);
    TPopup* aviso = AvisosPDV().Aviso();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->Men->Caption(), "12 NFC-e\npendentes");
    EXPECT_EQ(aviso->Top(), ui::Screen::Height());
    EXPECT_EQ(aviso->Left(), ui::Screen::Width() - aviso->Width());
    // The loop ends when the notice disables its own timer; the cap of 100 keeps a timer that
    // never stops from hanging the test.
    for (int i = 0; i < 100 && AvisosPDV().Tempo()->Enabled(); ++i) Fire(*AvisosPDV().Tempo());
    // The last step may pass the resting place by up to 3 pixels: on a screen 768 high, a notice
    // 100 high ends with Top between 665 and 668.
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
