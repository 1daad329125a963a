// The NCM correction of an invoice's products on a database made from db/:
// the typed NCM reduced to its digits, the rules of what is written, the
// whole grid in one transaction, and the form offscreen.
#include <nfeprogram/itens_venda_nfe.h>
#include <nfeprogram/itens_venda_nfe_form.h>

#include <common/dialog.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/testing/uitest.h>

namespace {

namespace ui = platform::ui;
namespace pdb = platform::db;
using namespace nfeprogram;

void Exec(pdb::Database& d, const std::string& sql) {
    pdb::Transaction t(d);
    pdb::TransactionScope s(t);
    pdb::Query q(d, t);
    q.SetSQL(sql);
    q.ExecSQL();
    s.Commit();
}

std::string Ncm(pdb::Database& d, int codPro) {
    return pdb::QueryString(d, "SELECT COD_NCM FROM PRODUTO WHERE COD_PRO = :P", {{"P", codPro}});
}

// Invoice 700: rice, soft drink, cheese twice (items 1-4).
class ItensVendaNfe : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::db::RunDemoScripts(db(), {"demo/0014_venda.sql", "demo/0020_produtos.sql"});
        const int produtos[] = {2701, 2702, 2703, 2703};
        for (int k = 0; k < 4; ++k)
            Exec(db(), "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, QUANT, UNIT) VALUES (700, " +
                           std::to_string(k + 1) + ", 1, " + std::to_string(produtos[k]) + ", 1, 10)");
    }
    pdb::Database& db() { return tdb_.Db(); }
    db::testing::TempDatabase tdb_;
};

TEST_F(ItensVendaNfe, NcmReducedToDigitsAndRefusedUnlessEightDigits) {
    struct Caso {
        const char* digitado;
        const char* guardado;
        bool aceito;
    } casos[] = {
        {"0101.21.00", "01012100", true},  // the leading zero kept
        {"22021000", "22021000", true},
        {"", "", true},                    // not written
        {"0101.21.0", "0101210", false},   // seven digits
        {"010121000", "010121000", false},
        {"NCM", "", true},                 // nothing typed that counts
    };
    for (const auto& c : casos) {
        ItemNcmNota i{3, 2703, "QUEIJO MUSSARELA", DigitosNcm(c.digitado)};
        EXPECT_EQ(i.ncm, c.guardado) << c.digitado;
        EXPECT_EQ(RecusaNcm(i).empty(), c.aceito) << c.digitado;
    }
    ItemNcmNota sete{3, 2703, "QUEIJO MUSSARELA", "0101210"};
    EXPECT_EQ(RecusaNcm(sete), "O NCM \"0101210\" do item 3 não é válido: informe os 8 dígitos do NCM.");
}

TEST_F(ItensVendaNfe, GridWrittenIntoTheProductsInOneTransaction) {
    auto itens = LeItensNcm(db(), 700);
    ASSERT_EQ(itens.size(), 4u);
    EXPECT_EQ(itens[0].ordem, 1);
    EXPECT_EQ(itens[0].codPro, 2701);
    EXPECT_EQ(itens[0].descCupom, "ARROZ BRANCO 5KG");
    EXPECT_EQ(itens[0].ncm, "10063021");
    EXPECT_EQ(itens[3].codPro, 2703);
    EXPECT_TRUE(LeItensNcm(db(), 701).empty());

    // A bad row refuses the whole grid: the rows before it keep their NCM too.
    itens[0].ncm = "01012100";
    itens[2].ncm = "1234";
    try {
        GravaNcmItens(db(), itens);
        ADD_FAILURE();
    } catch (const ErroNcmItens& e) {
        EXPECT_EQ(e.linha, 2);
    }
    EXPECT_EQ(Ncm(db(), 2701), "10063021");

    // An emptied row is not written; the later of two rows of one product wins.
    itens[1].ncm = "";
    itens[2].ncm = "04061010";
    itens[3].ncm = "04069000";
    GravaNcmItens(db(), itens);
    EXPECT_EQ(Ncm(db(), 2701), "01012100");
    EXPECT_EQ(Ncm(db(), 2702), "22021000");
    EXPECT_EQ(Ncm(db(), 2703), "04069000");
}

TEST_F(ItensVendaNfe, FormEditsOnlyTheNcmAndWritesOnGravar) {
    {
        TfrmItensVendaNfe f(nullptr, db());
        f.Carrega(700);
        EXPECT_EQ(f.Caption(), "Itens da NF-e");
        EXPECT_EQ(f.ClientHeight(), 20 * 4 + 149);
        EXPECT_EQ(f.BtnGravar->Caption(), "Gravar e fechar");
        EXPECT_EQ(f.BtnCancelar->Caption(), "Cancelar e Fechar");
        EXPECT_EQ(f.GridItens->Cells(0, 0), "N.Item");
        EXPECT_EQ(f.GridItens->Cells(1, 0), "Código");
        EXPECT_EQ(f.GridItens->Cells(2, 0), "Descrição");
        EXPECT_EQ(f.GridItens->Cells(3, 0), "NCM");
        EXPECT_EQ(f.GridItens->Cells(2, 2), "REFRIGERANTE LATA 350ML");
        OnNextModal([&](ui::Form&) {
            f.GridItens->SetRow(1);
            EXPECT_EQ(f.EdtNCM->Text(), "10063021");
            Focus(*f.EdtNCM);
            f.EdtNCM->SetText("");
            Type("0101.21.00");
            PressKey(ui::VK_RETURN);  // posts the row and goes to the next
            EXPECT_EQ(f.GridItens->Cells(3, 1), "01012100");
            EXPECT_EQ(f.GridItens->Row(), 2);
            EXPECT_EQ(f.EdtNCM->Text(), "22021000");
            // Delete removes no row.
            Focus(*f.GridItens);
            PressKey(ui::VK_DELETE);
            EXPECT_EQ(f.GridItens->RowCount(), 5);
            EXPECT_EQ(f.cdsItens.size(), 4u);
            // A refused NCM: the message, nothing written, the form stays.
            f.GridItens->SetRow(3);
            f.EdtNCM->SetText("0406");
            OnNextModal([&](ui::Form& m) {
                auto& d = dynamic_cast<common::TfrmDialog&>(m);
                EXPECT_EQ(d.Men->Caption(), "O NCM \"0406\" do item 3 não é válido: informe os 8 dígitos do NCM.");
                d.SimClick();
            });
            f.BtnGravar->Click();
            EXPECT_TRUE(f.Showing());
            EXPECT_EQ(Ncm(db(), 2701), "10063021");
            f.EdtNCM->SetText("0406.10.10");
            f.BtnGravar->Click();
        });
        f.ShowModal();
        EXPECT_EQ(Ncm(db(), 2701), "01012100");
        EXPECT_EQ(Ncm(db(), 2703), "04061010");
    }
    TfrmItensVendaNfe g(nullptr, db());
    g.Carrega(700);
    OnNextModal([&](ui::Form&) {
        g.GridItens->SetRow(1);
        g.EdtNCM->SetText("99999999");
        g.BtnCancelar->Click();
    });
    g.ShowModal();
    EXPECT_EQ(Ncm(db(), 2701), "01012100");
}

}  // namespace
