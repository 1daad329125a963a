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

}  // namespace
}  // namespace pos
