// The remittance manager as the back office opens it from the menu on the
// demo station: the issuer loaded by the data module's boleto component and
// the demo's open remittance generated into the company's remittance folder.
#include "form_station.h"

#include <backoffice/finance/remessa_form.h>
#include <backoffice/nfe_setup.h>

#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/sys/datetime.h>

#include <fstream>

namespace backoffice {
namespace {

class RemessasPrograma : public testing::FormStation {
protected:
    void SetUp() override {
        FormStation::SetUp();
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return dm_->Acesso(f, t); });
        fiscal_ = std::make_unique<TDMFiscal>(*dm_);
        fiscal_->Mensagem = [this](const std::string& t, const std::string&, const std::string&) { avisos_.push_back(t); };
        SetDMFiscal(fiscal_.get());
    }
    void TearDown() override {
        SetDMFiscal(nullptr);
        fiscal_.reset();
        common::DefineVerificaAcesso({});
        FormStation::TearDown();
    }
    std::unique_ptr<TDMFiscal> fiscal_;
    std::vector<std::string> avisos_;
};

TEST_F(RemessasPrograma, TheMenusManagerGeneratesTheDemosOpenRemittanceThroughTheDataModule) {
    AberturaForm a;
    a.classe = "TfrmGerenciaRemessas";
    auto* g = dynamic_cast<finance::TfrmGerenciaRemessas*>(AbreForm(a));
    ASSERT_NE(g, nullptr);
    ProcessEvents();
    ASSERT_EQ(g->CmbCedente->Items().Count(), 1);
    EXPECT_EQ(g->CmbCedente->Items()[0], "001 - 4567.MERCADO DEMONSTRACAO LTDA");
    ASSERT_EQ(g->DBGrid1->RowCount(), 2);
    EXPECT_EQ(g->DBGrid1->CellText(2, 0), "GERADA");
    EXPECT_EQ(g->DBGrid1->CellText(2, 1), "ABERTA");
    if (const char* dir = std::getenv("MV_UI_PNG_DIR")) SavePng(*g, std::string(dir) + "/TfrmGerenciaRemessas_demo.png");

    // Without the issuer's boleto template the data module refuses, and nothing is generated.
    g->DBGrid1->SelectRow(1);
    g->BtnGerarClick();
    ASSERT_EQ(avisos_.size(), 1u);
    EXPECT_EQ(avisos_[0].rfind("Arquivo de relatório não encontrado.", 0), 0u) << avisos_[0];
    EXPECT_EQ(g->DBGrid1->CellText(2, 1), "ABERTA");

    platform::sys::ForceDirectories(station_.home + "Report");
    std::ofstream(station_.home + "Report/BoletoFR.fr3") << "modelo";
    std::vector<std::string> caixas;
    OnNextModal([&](platform::ui::Form& m) {
        auto& d = static_cast<common::TfrmDialog&>(m);
        caixas.push_back(d.Men->Caption());
        d.Sim->Click();
    });
    g->BtnGerarClick();
    const std::string nome = Um("SELECT NUMER_REMESSA FROM REMESSAS WHERE COD = 2") + "A" +
                             platform::sys::FormatDateTime("ddmmyy", platform::sys::Date()) + ".rem";
    ASSERT_EQ(caixas.size(), 1u);
    // The file's folder on this machine, under the data folder, not the setting's Windows path.
    EXPECT_EQ(caixas[0], "Gerado com sucesso em : \n" + platform::sys::MapWindowsPath("c:\\MVNFCe\\Remessas\\Cedente001\\") + nome);
    EXPECT_EQ(caixas[0].find("c:\\"), std::string::npos);
    EXPECT_TRUE(platform::sys::FileExists(platform::sys::MapWindowsPath("c:\\MVNFCe\\Remessas\\Cedente001\\") + nome));
    EXPECT_EQ(g->DBGrid1->CellText(2, 1), "GERADA");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM BOLETOS WHERE REMESSA = 2 AND STATUS = 'BR'"), "1");
    g->Close();
}

}  // namespace
}  // namespace backoffice
