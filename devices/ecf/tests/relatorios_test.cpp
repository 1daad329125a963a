/*
 * Drives the printer component over a virtual printer that records each block of text reaching it,
 * so the tests can compare exactly how reports, linked receipts and DAV documents are split and
 * laid out. Text enters through the component, which translates tags and cuts lines, and comes out
 * in the recorded list. That list grows until a test clears it, so block indexes count from the
 * last clear. The clock is fixed because the DAV prints its date.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/emulated/ecfvirtual.h"

namespace devices::ecf {
namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;

// The virtual printer, keeping every report and receipt block it prints.
class Impressos : public TOrviECFVirtualClass {
 public:
  Impressos() : TOrviECFVirtualClass(nullptr) {}
  std::vector<std::string> blocos;
  int fecharNoBloco = -1;  // closes the report and fails on that block (once)
  void LinhaRelatorioGerencial(const std::string& linha, int bmp) override {
    // The size of the list is the index of the block about to arrive. Resetting the trigger before
    // throwing lets the same block pass when it is sent again, and the default of -1 matches no
    // size.
    if (static_cast<int>(blocos.size()) == fecharNoBloco) {
      fecharNoBloco = -1;
      FechaRelatorio();
      throw EOrviECFErro("Relatório não aberto");
    }
    blocos.push_back(linha);
    TOrviECFVirtualClass::LinhaRelatorioGerencial(linha, bmp);
  }
  void LinhaCupomVinculado(const std::string& linha) override { blocos.push_back(linha); }
  // A printer without translations of its own: the component's defaults apply.
  std::string TraduzirTag(const std::string&) override { return ""; }
  std::string TraduzirTagBloco(const std::string&, const std::string& conteudo) override { return conteudo; }
};

// Counts line ends, so a last line without one is not counted.
int Linhas(const std::string& bloco) { return static_cast<int>(std::count(bloco.begin(), bloco.end(), '\n')); }

class RelatoriosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.Path();
    sys::SetFixedNow(sys::EncodeDateTime(2026, 3, 10, 9, 0, 0));
    ecf_.SetModelo(TOrviECFModelo::ecfMecaf);
    auto drv = std::make_unique<Impressos>();
    drv->SetNomeArqINI((dir_ / "orviecf001.ini").string());
    // The component takes ownership below; this raw pointer stays usable only while the component
    // keeps the driver.
    drv_ = drv.get();
    ecf_.UsaDriver(std::move(drv));
    ecf_.Ativar();
  }
  void TearDown() override {
    // Deactivated first, while the folder holding the driver's INI file still exists.
    ecf_.Desativar();
    sys::ClearFixedNow();
    fs::remove_all(dir_);
  }
  sys::TempFolder tmp_{"relatorios"};
  fs::path dir_;
  TOrviECF ecf_;
  Impressos* drv_ = nullptr;
};

const char* kSete = "1\n2\n3\n4\n5\n6\n7";

TEST_F(RelatoriosTest, BlocksOfMaxLinhasBuffer) {
  drv_->MaxLinhasBuffer = 3;
  ecf_.AbreRelatorioGerencial(1);
  ecf_.LinhaRelatorioGerencial(kSete, 0);
  ecf_.FechaRelatorio();
  ASSERT_EQ(drv_->blocos.size(), 3u);
  EXPECT_EQ(drv_->blocos[0], "1\n2\n3\n");
  EXPECT_EQ(Linhas(drv_->blocos[1]), 3);
  EXPECT_EQ(drv_->blocos[2], "7\n");

  // A linked receipt goes as 1, 3 and 3 lines.
  std::string cartao = "CARTAO";
  drv_->ProgramaFormaPagamento(cartao, true, "");
  ecf_.AbreCupom();
  ecf_.VendeItem("1", "A", "F1", 1, 10, 0, "UN");
  ecf_.SubtotalizaCupom();
  ecf_.EfetuaPagamento("02", 10);
  ecf_.FechaCupom();
  drv_->blocos.clear();
  // Blanks around the payment code and a third decimal in the value must not stop the receipt from
  // matching payment 02 of 10.00.
  ecf_.AbreCupomVinculado(drv_->GetNumCupom(), " 02 ", 10.004);
  EXPECT_EQ(drv_->ComandoLOG.substr(0, 19), "AbreCupomVinculado(");
  ecf_.LinhaCupomVinculado(kSete);
  ecf_.FechaRelatorio();
  ASSERT_EQ(drv_->blocos.size(), 3u);
  EXPECT_EQ(drv_->blocos[0], "1\r\n");
  EXPECT_EQ(drv_->blocos[1], "2\r\n3\r\n4\r\n");
  EXPECT_EQ(drv_->blocos[2], "5\r\n6\r\n7\r\n");

  // Without blocks a long line goes whole; with them it is cut at the columns.
  drv_->MaxLinhasBuffer = 0;
  drv_->blocos.clear();
  ecf_.AbreRelatorioGerencial(1);
  ecf_.LinhaRelatorioGerencial(std::string(60, 'x'), 0);
  drv_->MaxLinhasBuffer = 3;
  ecf_.LinhaRelatorioGerencial(std::string(60, 'x'), 0);
  ecf_.FechaRelatorio();
  ASSERT_EQ(drv_->blocos.size(), 2u);
  EXPECT_EQ(drv_->blocos[0], std::string(60, 'x'));
  // 60 characters over 48 columns give one full line and one of 12, each with its own line end.
  EXPECT_EQ(drv_->blocos[1], std::string(48, 'x') + "\n" + std::string(12, 'x') + "\n");
}

TEST_F(RelatoriosTest, AReportClosedBetweenBlocksIsReopenedWithTheSameIndex) {
  std::string outro = "OUTRO";
  drv_->ProgramaRelatorioGerencial(outro, "");
  drv_->MaxLinhasBuffer = 3;
  drv_->fecharNoBloco = 1;
  std::vector<int> abertos;
  ecf_.OnAntesAbreRelatorioGerencial = [&](int i) { abertos.push_back(i); };
  ecf_.AbreRelatorioGerencial(2);
  ecf_.LinhaRelatorioGerencial(kSete, 0);
  // Block 0 prints, block 1 finds the report closed, and the component opens index 2 again and
  // resends it. The event therefore fires twice, while the list holds each block once.
  EXPECT_EQ(abertos, (std::vector<int>{2, 2}));
  ASSERT_EQ(drv_->blocos.size(), 3u);
  EXPECT_EQ(drv_->blocos[1], "4\n5\n6\n");
  EXPECT_EQ(drv_->RelatoriosGerenciais()[1]->Contador, 2);
  ecf_.FechaRelatorio();

  // In any other state the printer's message comes back.
  drv_->blocos.clear();
  drv_->fecharNoBloco = 0;
  ecf_.AbreCupom();
  // With a coupon open, reopening a report is not an option, so the error must reach the caller.
  EXPECT_THROW(ecf_.LinhaRelatorioGerencial("x", 0), EOrviECFErro);
  ecf_.CancelaCupom();
}

TEST_F(RelatoriosTest, TagDefaultsAndDAV) {
  ecf_.AbreRelatorioGerencial(1);
  ecf_.LinhaRelatorioGerencial("</linha_dupla><ad>AB</ad>", 0);
  ecf_.FechaRelatorio();
  // The double line fills all 48 columns and no line end follows it; AB is right-aligned by 46
  // blanks.
  EXPECT_EQ(drv_->blocos.back(), std::string(48, '=') + std::string(46, ' ') + "AB");

  auto dav = [&](bool doisItens) {
    drv_->blocos.clear();
    ecf_.DAV_Abrir(sys::EncodeDateTime(2026, 3, 10, 8, 5, 0), "ORCAMENTO", "123", "", std::string(50, 'V'), "",
                   "123.456.789-09", "CLIENTE", "RUA B", "", "", "", "", "", "", 1);
    ecf_.DAV_RegistrarItem("789", "ARROZ", "UN", 2, 5, 0, 0, false);
    if (doisItens) ecf_.DAV_RegistrarItem("790", "FEIJAO", "KG", 1.5, 4, 0, 0, true);
    ecf_.DAV_Fechar("", 0, 0);
    std::string t;
    for (const auto& b : drv_->blocos) t += b + "\n";
    return t;
  };
  std::string um = dav(false);
  // The 10-character label leaves 38 of the 48 columns, so the 50-character name is cut.
  EXPECT_NE(um.find("Vendedor: " + std::string(38, 'V') + "\n"), std::string::npos);
  EXPECT_EQ(um.find("VEÍCULO"), std::string::npos);
  EXPECT_EQ(um.find("OBJETO DE CONSERTO"), std::string::npos);
  EXPECT_NE(um.find("Emissao.: 10/03/2026 08:05"), std::string::npos);
  // The 15-character title leaves 33 blanks; the odd one goes to the right.
  EXPECT_NE(um.find(std::string(16, ' ') + "ORCAMENTO N.123" + std::string(17, ' ')), std::string::npos);
  EXPECT_NE(um.find("          2 UN R$       5,00R$       10,00"), std::string::npos);
  EXPECT_NE(um.find("1 item      " + std::string(9, ' ') + "Valor Total: R$       10,00"), std::string::npos);
  std::string dois = dav(true);
  EXPECT_NE(dois.find("      1,500 KG R$       4,00R$        6,00 Cancelado"), std::string::npos);
  // The cancelled item still counts as an item, but its 1.5 x 4 = 6.00 stays out of the total.
  EXPECT_NE(dois.find("2 itens     " + std::string(9, ' ') + "Valor Total: R$       10,00"), std::string::npos);
  EXPECT_EQ(ecf_.Estado(), TOrviECFEstado::estLivre);
  try {
    // Closing the DAV ends it, so another item is refused until a new one is opened.
    ecf_.DAV_RegistrarItem("1", "X", "UN", 1, 1, 0, 0, false);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Efetue a abertura do DAV antes de continuar.");
  }
}

}  // namespace
}  // namespace devices::ecf
