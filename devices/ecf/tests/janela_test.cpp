#include <chrono>
#include <functional>

#include <platform/sys/paths.h>
#include <platform/ui/form.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include "devices/ecf/ui/janela.h"

namespace devices::ecf {
namespace {

class Janela : public platform::ui::testing::UiTest {
 protected:
  TOrviECFClass driver{nullptr};
};

// The window that takes its picture and presses ENTER once it was first painted.
class JanelaFotografada : public TOrviECFJanelaForm {
 public:
  using TOrviECFJanelaForm::TOrviECFJanelaForm;
  std::function<void()> aoPintar;
  bool fotografada = false;
  void Pinta(const std::string& texto) override {
    TOrviECFJanelaForm::Pinta(texto);
    if (fotografada || !Form()) return;
    fotografada = true;
    aoPintar();
  }
};

TEST_F(Janela, CountdownShownAndEnterEndsThePause) {
  JanelaFotografada janela(driver);
  driver.Janela = &janela;
  driver.PausaRelatorio = 5;
  platform::sys::TempFolder dir("ecf-janela");
  std::string png = std::getenv("MV_ECF_JANELA_PNG") ? std::getenv("MV_ECF_JANELA_PNG") : dir.File("janela.png");
  driver.FormMsgColor = platform::ui::clYellow;
  driver.FormMsgFonte.size = 12;
  driver.FormMsgFonte.bold = true;
  janela.aoPintar = [&] {
    EXPECT_EQ(janela.Form()->Color(), platform::ui::clYellow);
    EXPECT_EQ(janela.Form()->Font().size, 12);
    EXPECT_TRUE(janela.Form()->Font().bold);
    SavePng(*janela.Form(), png);
    PressKey(platform::ui::VK_RETURN);
  };
  OnNextModal([](platform::ui::Form&) {});  // the window's own timer runs the procedure
  auto inicio = std::chrono::steady_clock::now();
  driver.FormMsgDoProcedure([&] { driver.AguardaPausaRelatorio(1); }, 0);
  EXPECT_TRUE(janela.fotografada);
  EXPECT_EQ(janela.Texto(), "Destaque a 1ª via, <ENTER> proxima, 4 seg.");
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(3));
  EXPECT_TRUE(platform::sys::FileExists(png));
}

TEST_F(Janela, ErrorInsideTheProcedure) {
  TOrviECFJanelaForm janela(driver);
  driver.Janela = &janela;
  OnNextModal([](platform::ui::Form&) {});
  try {
    driver.FormMsgDoProcedure([] { throw EOrviECFSemResposta("Impressora desligada"); }, 0);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Impressora desligada");
  }
  EXPECT_EQ(janela.Form(), nullptr);
}

TEST_F(Janela, QuestionsGoThroughTheMessageService) {
  TOrviECFMensagensUI mensagens;
  driver.Mensagens = &mensagens;
  Messages().Answer(platform::ui::IDYES);
  EXPECT_TRUE(driver.DoOnMsgRetentar("A impressora Não Definido não está pronta.", "VerEmLinha"));
}

}  // namespace
}  // namespace devices::ecf
