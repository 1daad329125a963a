// The invoice form's references through MVNFe's real start-up on the demo
// station: started by the point of sale's command line, coupons imported from
// a text file, a key added, one removed with Delete, and the invoice saved.
#include <nfeprogram/nota_fiscal_form.h>
#include <nfeprogram/startup.h>

#include <common/dialog.h>
#include <common/entrada_token.h>
#include <db/demo_station.h>
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "programa_nfe_test.h"

namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;

// Adds nothing to the base fixture; the class exists to give these tests a suite name of their
// own, while home_, station_ and the modal helpers are inherited.
class PartidaNotaFiscal : public nfeprogram::testing::ProgramaNFeTest {
};

TEST_F(PartidaNotaFiscal, CuponsDoTxtEChaveGravadosPelaNotaDoPrograma) {
    const std::string arquivo = home_.File("cupons.txt");
    // Binary mode keeps the \r\n exactly as written on every platform. The stream is a temporary,
    // so the file is closed at the end of this statement, before the import reads it.
    std::ofstream(arquivo, std::ios::binary) << "2D;02/03/2026;12;345\r\n2D;02/03/2026;12;346\r\n";
    const char* const chave = "35260312345678000190550010000001231000012345";
    // Set as the handler's last step. Without it, a run that never opened the form, or left the
    // handler early at the ASSERT, could not be told from a complete one by the exit code alone.
    bool viu = false;
    // The handler has to be registered before RunMVNFe, which opens the form. It captures locals
    // by reference, which works because they outlive that call.
    OnNextModal([&](ui::Form& form) {
        auto& f = dynamic_cast<nfeprogram::TFrmNotaFiscal&>(form);
        f.ComboTipo->SetItemIndex(nfeprogram::kTipoVendasCupom);
        f.ComboTipo->OnSelect(*f.ComboTipo);
        f.Paginas->SetActivePage(f.TabComplementares);
        // The file choice and the message's answer are queued before the click, since the click
        // itself opens both dialogs.
        OnNextFileDialog(arquivo);
        Messages().Answer(ui::IDOK);
        f.BtnImportarTxt->Click();
        EXPECT_EQ(Messages().Last().text, "Importação Concluida");
        Focus(*f.edtRefChave);
        Type(chave);
        f.BtnIncluirRef->Click();
        // One header row, two coupons and the key make 4 rows. Row 3 below is coupon 346 although
        // the key was added last, so the grid lists keys ahead of coupons.
        ASSERT_EQ(f.GridReferencias->RowCount(), 4);
        // The second coupon goes.
        OnNextModal([](ui::Form& d) { dynamic_cast<common::TfrmDialog&>(d).SimClick(); });
        f.GridReferencias->SetRow(3);
        Focus(*f.GridReferencias);
        PressKey(ui::VK_DELETE);
        EXPECT_EQ(f.GridReferencias->RowCount(), 3);

        f.Paginas->SetActivePage(f.TabNota);
        Focus(*f.EdtCliFor);
        Type("2");
        Focus(*f.EdtCodTPV);
        f.itNovo->Click();
        f.EdtCodPro->SetText("2701");
        f.EdtCodProExit();
        f.EdtQuant->SetValue(1);
        f.itGravar->Click();
        // Queued just before the save that asks the question; answering No ends the save without
        // going on to send the invoice.
        OnNextModal([](ui::Form& d) { dynamic_cast<common::TfrmDialog&>(d).NaoClick(); });  // "Enviar a NF-e?"
        EXPECT_TRUE(f.BtnGravarClick());
        viu = true;
    });
    const std::string token = common::CriaTokenEntrada(home_.Path(), "ADM");
    std::vector<std::string> args{"MVNFe", "ADM", token, "1"};
    // The pointers refer to the strings inside args, so args must not grow or change after this
    // loop. The closing null follows the convention of main and is not counted in the argc passed.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(nfeprogram::RunMVNFe(static_cast<int>(args.size()), argv.data()), 0);
    EXPECT_TRUE(viu);
    ui::detail::ResetTerminated();

    // A separate connection reads the result, so the counts below show what the program committed.
    // Coupon 345 and the key remain, 346 does not.
    platform::db::ConnectionSettings cs;
    cs.database = station_.database;
    platform::db::Database banco(cs);
    banco.Open();
    // The invoice just saved is taken to be the one with the highest code in company 1.
    const auto cod = platform::db::QueryInt(banco, "SELECT MAX(COD_NF) FROM NOTA_FISCAL WHERE COD_EMP = 1");
    EXPECT_EQ(platform::db::QueryInt(banco, "SELECT COUNT(*) FROM NOTA_FISCAL_REF WHERE COD_EMP = 1 AND COD_NF = :N",
                                     {{"N", cod}}), 2);
    EXPECT_EQ(platform::db::QueryInt(banco, "SELECT COUNT(*) FROM NOTA_FISCAL_REF WHERE COD_EMP = 1 AND COD_NF = :N "
                                            "AND CHAVE IS NULL AND ECF = '12' AND COO = 345", {{"N", cod}}), 1);
    EXPECT_EQ(platform::db::QueryInt(banco, "SELECT COUNT(*) FROM NOTA_FISCAL_REF WHERE COD_EMP = 1 AND COD_NF = :N "
                                            "AND CHAVE = :K", {{"N", cod}, {"K", chave}}), 1);
}

}  // namespace
