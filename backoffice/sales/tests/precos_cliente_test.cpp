// A customer's price table on a database made from db/ and through its
// window: the product by code or bar code, a second add changing only the
// price, the normal price kept when not changed, nothing done without a
// product, and the removal asked first.
#include <backoffice/sales/precos_cliente_form.h>

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/ui/testing/uitest.h>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;

// Checks a customer's own prices, first through the lookup function alone and then through the
// window. Each test starts with the two products that SetUp inserts. In the window a product is
// searched, its price is accepted or changed, and the add button writes the row to CLIENTE_PRECO;
// the tests compare that table with what the window shows. COD_CLIENTE and Cliente are set before
// Show, because the window takes the customer from them.
class PrecosCliente : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The two products cross on purpose: 7 is the code of the first and the bar code of the
        // second. The same text must therefore find product 7 by code and 7890 by bar code.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, CODIGO_BARRA_PRO) VALUES (7, 'CAFE TORRADO', 18.9, "
            "'7890000001234')");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, CODIGO_BARRA_PRO) VALUES (7890, 'OUTRO', 1, '7')");
    }
    void Sql(const std::string& sql) {
        pdb::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        // Committed at once so that the change is not left pending in the default transaction when
        // the window or the next query reads.
        tdb.Db().DefaultTransaction().Commit();
    }
    std::string Texto(const std::string& sql) { return pdb::QueryString(tdb.Db(), sql); }
    db::testing::TempDatabase tdb;
};

TEST_F(PrecosCliente, TheProductByCodeOrBarCode) {
    struct Caso {
        const char* texto;
        bool barras;
        int esperado;  // 0: none
    };
    // The long bar code finds nothing when searched as a code, and neither does an empty text or
    // one with a quote in it; these give no product instead of an error.
    for (const Caso& c : {Caso{"7", false, 7}, Caso{"7", true, 7890}, Caso{"7890000001234", true, 7},
                          Caso{"7890000001234", false, 0}, Caso{"", false, 0}, Caso{"7'", false, 0}}) {
        // Names the case in a failure message, since all of them share the same check.
        SCOPED_TRACE(std::string(c.texto) + (c.barras ? " barras" : " código"));
        const auto p = v::BuscaProdutoPreco(tdb.Db(), c.texto, c.barras);
        EXPECT_EQ(p ? p->codigo : 0, c.esperado);
    }
}

TEST_F(PrecosCliente, AddingAgainChangesOnlyThePriceAndRemovingAsksFirst) {
    v::TFrmCadTabPreco f(nullptr, tdb.Db());
    f.COD_CLIENTE = 3;
    f.Cliente = "MARIA";
    f.Show();
    EXPECT_EQ(f.LCodCliente->Caption(), "3");
    // Nothing chosen: nothing done, nothing said.
    f.BtnAdicionarClick();
    EXPECT_TRUE(Messages().Shown().empty());
    f.EdtProduto->SetText("99");
    f.BuscaProduto();
    EXPECT_EQ(Messages().Last().text, "Produto não localizado");
    f.EdtProduto->SetText("7");
    f.BuscaProduto();
    EXPECT_EQ(f.EdtDescricao->Text(), "CAFE TORRADO");
    // The search proposes the product's normal price, which can then be accepted as it is.
    EXPECT_DOUBLE_EQ(f.EdtValorCliente->Value(), 18.9);
    f.BtnAdicionarClick();  // the normal price, unchanged
    EXPECT_EQ(Texto("SELECT PRODUTO || '|' || VALOR_VENDA || '|' || COD_BARRA || '|' || CLIENTE FROM CLIENTE_PRECO"),
              "CAFE TORRADO|18.90|7890000001234|MARIA");
    // Adding clears the chosen product, so another click would have nothing to add.
    EXPECT_EQ(f.COD_PRO, 0);
    // Renaming the product makes the next add telling: the stored row must keep the old name while
    // its price changes.
    Sql("UPDATE PRODUTO SET NOME_PRO = 'CAFE NOVO' WHERE COD_PRO = 7");
    // Index 1 searches by bar code, so the same product is now reached the other way.
    f.ComboLocalizar->SetItemIndex(1);
    f.EdtProduto->SetText("7890000001234");
    f.BuscaProduto();
    f.EdtValorCliente->SetValue(15.5);
    f.BtnAdicionarClick();
    // One row, the old name and 15.50: the second add updated the existing row and inserted none.
    EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || MIN(PRODUTO) || '|' || MIN(VALOR_VENDA) FROM CLIENTE_PRECO"),
              "1|CAFE TORRADO|15.50");
    ASSERT_EQ(f.Dados().RecordCount(), 1u);
    // The answer is queued before the click because the question is asked and answered inside it.
    Messages().Answer(ui::IDNO);
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do produto: \rCAFE TORRADO");
    EXPECT_EQ(Messages().Last().title, "Confirmar exclusão");
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CLIENTE_PRECO"), 1);
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CLIENTE_PRECO"), 0);
    // The window's own rows must follow the deletion too, not just the table.
    EXPECT_EQ(f.Dados().RecordCount(), 0u);
}

TEST_F(PrecosCliente, TypedAndClickedThenEscClosesTheTable) {
    v::TFrmCadTabPreco f(nullptr, tdb.Db());
    f.COD_CLIENTE = 3;
    f.Cliente = "MARIA";
    f.Show();
    // Pins the order of the Tab key: change customer, grid, search choice, and later price, add,
    // remove.
    EXPECT_LT(f.BtnTrocarCliente->TabOrder(), f.DBGrid1->TabOrder());
    EXPECT_LT(f.DBGrid1->TabOrder(), f.ComboLocalizar->TabOrder());
    EXPECT_LT(f.EdtValorCliente->TabOrder(), f.BtnAdicionar->TabOrder());
    EXPECT_LT(f.BtnAdicionar->TabOrder(), f.BtnExcluir->TabOrder());
    // Enter on the code looks the product up, Enter on the price adds it.
    Focus(*f.EdtProduto);
    Type("7");
    PressKey(ui::VK_RETURN);
    EXPECT_EQ(f.EdtDescricao->Text(), "CAFE TORRADO");
    f.EdtValorCliente->SetValue(12);
    // Enter acts on the focused control, so the price needs the focus before the key is pressed.
    Focus(*f.EdtValorCliente);
    PressKey(ui::VK_RETURN);
    EXPECT_EQ(Texto("SELECT PRODUTO || '|' || VALOR_VENDA FROM CLIENTE_PRECO WHERE COD_CLIENTE = 3"), "CAFE TORRADO|12.00");
    ASSERT_EQ(f.DBGrid1->RowCount(), 1);
    EXPECT_EQ(f.DBGrid1->CellText(2, 0), "CAFE TORRADO");
    EXPECT_EQ(f.EdtProduto->Text(), "");
    Messages().Answer(ui::IDYES);
    // Goes through the button itself, so its link to the handler is tested as well.
    f.BtnExcluir->Click();
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CLIENTE_PRECO"), 0);
    EXPECT_EQ(f.DBGrid1->RowCount(), 0);
    // The row set is still open although empty; without this the last check could pass for the
    // wrong reason.
    ASSERT_TRUE(f.Dados().Active());
    Focus(*f.EdtProduto);
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.Showing());
    EXPECT_FALSE(f.Dados().Active()) << "closing the table closes its rows";
}

}  // namespace
