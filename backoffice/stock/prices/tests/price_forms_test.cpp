// The price windows on screen over a database made from db/: the list with
// its multiple selection and keys, the single-product price change and the
// price formation with the statement of the worked example.
#include "backoffice/stock/prices/price_forms.h"

#include "../../../products/tests/registros_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

namespace ui = platform::ui;
namespace pr = backoffice::stock::prices;
using platform::sys::Currency;

Currency C(const char* t) { return Currency::FromString(t); }

// Four products of one section whose names sort in the order of their codes, so grid row n holds
// product n + 1. ARROZ carries the complete set of rates for the statement, CAFE is the inactive
// one and DOCE has just a sale price.
class Precos : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        for (const char* s : {
                 "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')",
                 "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (3, 'ICMS 18', 'I', 18)",
                 "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (4, 'UN')",
                 "INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (5, 'DEPOSITO', 1)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA, CODIGO_SETOR_ESTOQUE, "
                 "ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO, PRECO_PROGRAMADO, PRECO_CUSTO, MARGEM_LUCRO_PRO, ALIQUOTA_PIS, "
                 "ALIQUOTA_COFINS, ALIQUOTA_IR, ALIQUOTA_CSLL, ALIQUOTA_OUTRAS, CREDITO_ICMS, ISENTO_PIS_COFINS_PRO) "
                 "VALUES (1, 'ARROZ', 1, 3, 4, 5, 'S', 20, 18, 0, 10, 25, 1.65, 7.6, 15, 9, 5, 1.8, 'N')",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA, CODIGO_SETOR_ESTOQUE, "
                 "ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO, PRECO_CUSTO) VALUES (2, 'BISCOITO', 1, 3, 4, 5, 'S', 15, 14, 10)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA, CODIGO_SETOR_ESTOQUE, "
                 "ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO) VALUES (3, 'CAFE', 1, 3, 4, 5, 'N', 9, 8)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA, CODIGO_SETOR_ESTOQUE, "
                 "ATIVO_PRO, VALOR_PRO) VALUES (4, 'DOCE', 1, 3, 4, 5, 'S', 4)",
             })
            Sql(s);
    }
    // Lists every product of the section, active or not.
    void Lista(pr::TFrmAlteraPreco& f) {
        f.Show();
        f.ComboCons->SetItemIndex(pr::crSecao);
        // Setting the index from code is followed by the change handler called by hand, as in the
        // real choice of a criterion; the section box is filled after it.
        f.ComboConsChange();
        f.EdtCodSec->SetText("1");
        f.RdgAtivo->SetItemIndex(pr::faTodos);
        f.BtnOkClick();
    }
    // Pictures go where MV_UI_PNG_DIR says, else into the test's folder.
    std::string Png(const std::string& nome) {
        const char* d = std::getenv("MV_UI_PNG_DIR");
        return (std::filesystem::path(d ? d : home.Path()) / nome).string();
    }
};

TEST_F(Precos, F12TogglesOnlyTheSelectedRowsAndKeepsTheirPrices) {
    pr::TFrmAlteraPreco f(nullptr, tdb.Db(), 1, 0);
    Lista(f);
    ASSERT_EQ(f.DBGrid1->RowCount(), 4);
    EXPECT_EQ(f.DBGrid1->ColumnTitle(1), "Descrição do Produto");
    EXPECT_EQ(f.DBGrid1->CellText(6, 0), "20,00");
    EXPECT_EQ(f.DBGrid1->RowColor(2), ui::clRed);  // CAFE is inactive
    EXPECT_EQ(f.DBGrid1->RowColor(0), std::nullopt);

    // The cursor on a row is no selection.
    Focus(*f.DBGrid1);
    // The window must have the grid focused for the key to reach it.
    PressKey(ui::VK_F12);
    EXPECT_EQ(Messages().Last().text, "Nenhum produto selecionado");

    // Rows 0, 2 and 3 are products 1, 3 and 4. The last toggle also leaves the cursor on product
    // 4, which the end of the test relies on.
    f.DBGrid1->SelectRow(0);
    f.DBGrid1->ToggleRow(2);
    f.DBGrid1->ToggleRow(3);
    ASSERT_EQ(f.Selecionadas().size(), 3u);
    SavePng(f, Png("TFrmAlteraPreco.png"));

    // The states read in code order are S, S, N, S. Answering No must leave that string as it is.
    Messages().Answer(ui::IDNO);
    PressKey(ui::VK_F12);
    EXPECT_EQ(Um("SELECT LIST(ATIVO_PRO, '') FROM (SELECT ATIVO_PRO FROM PRODUTO ORDER BY COD_PRO)"), "SSNS");

    // Without the right nothing changes.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return false; });
    // A Yes is queued here too, so the refusal and the unchanged rows are due to the missing right
    // and not to the answer.
    Messages().Answer(ui::IDYES);
    PressKey(ui::VK_F12);
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(Um("SELECT LIST(ATIVO_PRO, '') FROM (SELECT ATIVO_PRO FROM PRODUTO ORDER BY COD_PRO)"), "SSNS");

    // Grants exactly one pair, function C018 with type "A". If the form asked for another, the
    // toggle would be refused and the states below would not change.
    common::DefineVerificaAcesso([](std::string_view f, std::string_view t) { return f == "C018" && t == "A"; });
    Messages().Answer(ui::IDYES);
    Focus(*f.DBGrid1);
    PressKey(ui::VK_F12);
    // The question itself is the last message: no other follows a successful change.
    EXPECT_EQ(Messages().Last().text, "Deseja Ativar/Desativar o(s) Produto(s)?");
    // Each selected row is flipped from its own state, so 1 and 4 go off while 3 comes on. Product
    // 2 was not selected and stays S.
    EXPECT_EQ(Um("SELECT LIST(ATIVO_PRO, '') FROM (SELECT ATIVO_PRO FROM PRODUTO ORDER BY COD_PRO)"), "NSSN");
    EXPECT_EQ(Um("SELECT LIST(CAST(VALOR_PRO AS INTEGER) || '/' || CAST(PROMOCAO_PRO AS INTEGER), ' ') FROM "
                 "(SELECT VALOR_PRO, PROMOCAO_PRO FROM PRODUTO WHERE COD_PRO IN (1, 3) ORDER BY COD_PRO)"),
              "20/18 9/8");
    // The list was read again: nothing selected, the cursor back on the product it stood on.
    EXPECT_EQ(f.DBGrid1->SelectedCount(), 0);
    ASSERT_NE(f.Atual(), nullptr);
    EXPECT_EQ(f.Atual()->CODPRO, 4);
    // Row 0 is ARROZ, switched off a moment ago. The red shows that colours follow the rows as
    // read again.
    EXPECT_EQ(f.DBGrid1->RowColor(0), ui::clRed);
    f.Close();
}

TEST_F(Precos, EnterOpensThePriceFormOfTheRegimeAndTheListComesBackToTheProduct) {
    // Type 0 opens the simple price change and type 1 the formation. Both passes use the same
    // database, so what the first one saves is what the second one finds.
    for (int tipoEmp : {0, 1}) {
        pr::TFrmAlteraPreco f(nullptr, tdb.Db(), 1, tipoEmp);
        Lista(f);
        f.DBGrid1->SelectRow(1);
        std::string aberta;
        OnNextModal([&](ui::Form& janela) {
            aberta = janela.Caption();
            if (auto* a = dynamic_cast<pr::TFrmAltPreco*>(&janela)) {
                EXPECT_EQ(a->LProduto->Caption(), "2 - BISCOITO");
                EXPECT_EQ(a->EdtValor->Text(), "15,00");
                // (15 - 10) / 10, from the cost of 10 that the list row passes on.
                EXPECT_EQ(a->EdtMLVarejoNormal->Text(), "50,00");
                Focus(*a->EdtValor);
                a->EdtValor->SetText("16");
                a->BtnOKClick();
            } else {
                // Cast as a reference, so any third kind of window throws instead of passing
                // unnoticed.
                auto& p = dynamic_cast<pr::TFrmFormacaoPreco&>(janela);
                // Tag 1 makes the formation start from the product's registered prices. Tag 0 is
                // the opening from a purchase item, tested at the end.
                EXPECT_EQ(p.Tag(), 1);
                EXPECT_EQ(p.EdtNomeProd->Text(), "BISCOITO");
                p.Close();
            }
        });
        Focus(*f.DBGrid1);
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(aberta, tipoEmp == 0 ? "Altera Preço" : "Formação de Preço de Venda");
        ASSERT_NE(f.Atual(), nullptr);
        EXPECT_EQ(f.Atual()->CODPRO, 2);
        // In the first pass this is the price just saved, read back into the list. In the second
        // the formation was closed without saving, so the 16 is the one left by the first pass.
        EXPECT_EQ(f.DBGrid1->CellText(6, 1), "16,00");
        f.Close();
    }
}

TEST_F(Precos, MinimumStockPanelF3HookAndTheCriterionKeptBetweenOpenings) {
    int ultima = 0;
    // The list hands the hook itself and the code of its current product; what opens is up to
    // whoever installs it.
    pr::DefineAbreUltimaCompra([&](pr::TFrmAlteraPreco&, int cod) { ultima = cod; });
    {
        pr::TFrmAlteraPreco f(nullptr, tdb.Db(), 1, 0);
        Lista(f);
        f.DBGrid1->SelectRow(3);
        Focus(*f.DBGrid1);
        PressKey(ui::VK_F3);
        EXPECT_EQ(ultima, 4);
        PressKey(ui::VK_F11);
        ASSERT_TRUE(f.PnlEstMinimo->Visible());
        // While the panel is open, Escape closes just the panel. The form staying visible is what
        // tells the two meanings of the key apart.
        PressKey(ui::VK_ESCAPE);  // hides the panel, the list stays
        EXPECT_FALSE(f.PnlEstMinimo->Visible());
        EXPECT_TRUE(f.Visible());
        PressKey(ui::VK_F11);
        f.EdtEstMinimo->SetValue(7.5);
        f.BtnConfirma->Click();
        EXPECT_FALSE(f.PnlEstMinimo->Visible());
        EXPECT_EQ(Um("SELECT ESTOQUE_MINIMO_PRO FROM PRODUTO WHERE COD_PRO = 4"), "7,5");
        // After the save the list still stands on product 4 and shows the new minimum with three
        // decimals.
        EXPECT_EQ(f.Atual()->CODPRO, 4);
        EXPECT_EQ(f.DBGrid1->CellText(4, 3), "7,500");
        f.Close();
    }
    // Emptied because the function refers to a local variable of this test.
    pr::DefineAbreUltimaCompra({});
    pr::TFrmAlteraPreco g(nullptr, tdb.Db(), 1, 0);
    g.Show();
    // The first form is already destroyed, and nothing has chosen a criterion on this one. The
    // choice is therefore kept outside the form, and the visible boxes are set to match it on
    // showing.
    EXPECT_EQ(g.ComboCons->ItemIndex(), pr::crSecao);
    EXPECT_EQ(g.GroupCons->Caption(), "Seção/Grupo/Sub-Grupo");
    EXPECT_FALSE(g.EdtCons->Visible());
    // An empty section is asked for; an unknown one is refused on leaving.
    g.BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "Digite a Seção");
    // Text set from code is not checked by itself. The focus has to enter the section box and
    // leave it for the message to appear.
    g.EdtCodSec->SetText("9");
    Focus(*g.EdtCodSec);
    Focus(*g.EdtCodGrupo);
    EXPECT_EQ(Messages().Last().text, "Seção não cadastrada");
    g.Close();
}

TEST_F(Precos, SinglePriceChangeKeepsFourDecimalsBehindTwoShown) {
    pr::TFrmAltPreco f(nullptr, tdb.Db());
    // The values come from the caller and not from the table, where product 1 costs 10 but sells
    // at 20. The order is sale, two further prices left at 0, and cost.
    f.Carrega(1, "ARROZ", C("15"), C("0"), C("0"), C("10"));
    f.Show();
    EXPECT_EQ(f.EdtMLVarejoNormal->Text(), "50,00");
    EXPECT_EQ(f.EdtMLVarejoNormalReal->Text(), "33,33");
    EXPECT_EQ(f.EdtLucroVarejoNormal->Text(), "5,00");
    EXPECT_EQ(f.EdtMLVarejoPro->Text(), "");  // a price of 0 has no figures
    SavePng(f, Png("TFrmAltPreco.png"));
    Focus(*f.EdtMLVarejoNormalReal);
    f.EdtMLVarejoNormalReal->SetText("25");
    Focus(*f.EdtMLVarejoNormal);  // leaving the margin
    EXPECT_EQ(f.EdtValor->Text(), "13,33");
    // The box shows two places while the model keeps four. Were the price read back from its box,
    // the margin would be worked from 13,33 and come out near 24,98.
    EXPECT_EQ(f.Modelo().Preco[pr::lnVenda], C("13,3333"));
    EXPECT_EQ(f.EdtMLVarejoNormal->Text(), "33,33");
    EXPECT_EQ(*f.Modelo().MargemReal[pr::lnVenda], C("24,9998"));
    // A margin of 100 is a message, the price stays.
    Focus(*f.EdtMLVarejoNormalReal);
    // A margin of 100 would need a division by zero to find its price.
    f.EdtMLVarejoNormalReal->SetText("100");
    Focus(*f.EdtMLVarejoNormal);
    EXPECT_EQ(Messages().Last().text, "A margem de lucro deve ser menor que 100%!");
    EXPECT_EQ(f.Modelo().Preco[pr::lnVenda], C("13,3333"));
    // The fifth decimal rounds up here, to 10,1235.
    f.EdtCusto->SetText("10,12345");  // typed: read as shown, four places
    f.BtnOKClick();
    // The register keeps sale prices with two places, the cost with four.
    EXPECT_EQ(Um("SELECT VALOR_PRO || ' ' || PRECO_CUSTO FROM PRODUTO WHERE COD_PRO = 1"), "13.33 10.1235");

    pr::TFrmAltPreco g(nullptr, tdb.Db());
    g.Carrega(1, "ARROZ", C("15"), C("0"), C("0"), C("10"));
    g.Show();
    Focus(*g.EdtMLVarejoNormal);
    // 10 plus 40 per cent; as with the margin, the new price appears on leaving the box.
    g.EdtMLVarejoNormal->SetText("40");
    Focus(*g.EdtMLVarejoNormalReal);
    EXPECT_EQ(g.EdtValor->Text(), "14,00");
    g.Close();
}

TEST_F(Precos, FormationShowsTheWorkedStatementAndStoresTheCredit) {
    Sql("UPDATE PRODUTO SET VALOR_PRO = 20 WHERE COD_PRO = 1");
    pr::TFrmFormacaoPreco f(nullptr, tdb.Db());
    f.Produto(1, "ARROZ");
    // The tag is set before Show, which uses it to choose the starting price: 1 selects the sale
    // price of 20.
    f.SetTag(1);
    f.Show();
    EXPECT_EQ(f.RdgPreco->ItemIndex(), 1);
    EXPECT_EQ(f.LPrecoVenda->Caption(), "R$ 20,00");
    EXPECT_EQ(f.LPisCofins->Caption(), "NORMAL");
    // 10 / (1 - 25 / 100), from the cost and the margin stored for the product.
    EXPECT_EQ(f.EdtSugestao->Text(), "13,3333");
    // The same figures as in the calculation test, but here the rates are read from the product
    // row and the 18 from its ICMS group. The last entry is shown with two places, the others with
    // four.
    const std::vector<std::pair<common::TCurrencyEdit*, const char*>> esperado = {
        {f.EdtCredIcms, "1,8000"},   {f.EdtCredPis, "0,1650"},     {f.EdtCredCofins, "0,7600"},
        {f.EdtDebIcms, "3,6000"},    {f.EdtDebPis, "0,3300"},      {f.EdtDebCofins, "1,5200"},
        {f.EdtReceita, "14,5500"},   {f.EdtCustoLiq, "7,2750"},    {f.EdtLucroBruto, "7,2750"},
        {f.EdtDespesas, "1,0000"},   {f.EdtLucroAntes, "6,2750"},  {f.EdtCSocial, "0,5648"},
        {f.EdtIR, "0,9412"},         {f.EdtLucroLiq, "4,7690"},    {f.EdtLucroPerc, "23,85"},
    };
    for (const auto& [e, t] : esperado) EXPECT_EQ(e->Text(), t);
    // The box holds 23,845 behind the 23,85 on screen, so further arithmetic must take Valor and
    // not the text.
    EXPECT_EQ(f.Valor(*f.EdtLucroPerc), C("23,845"));
    SavePng(f, Png("TFrmFormacaoPreco.png"));

    // Choosing a price of 0 clears the statement.
    f.RdgPreco->SetItemIndex(4);
    f.Calcula();
    EXPECT_EQ(f.EdtLucroLiq->Text(), "");

    Focus(*f.EdtMargemLucro);
    PressKey(ui::VK_F4);
    ASSERT_TRUE(f.PnlCredito->Visible());
    f.EdtCredito->SetValue(2);
    // Saving the credit asks for confirmation, and the answer has to be waiting before the click.
    Messages().Answer(ui::IDYES);
    f.BtnGravarClick();
    EXPECT_FALSE(f.PnlCredito->Visible());
    EXPECT_EQ(Um("SELECT CREDITO_ICMS FROM PRODUTO WHERE COD_PRO = 1"), "2");
    f.RdgPreco->SetItemIndex(1);
    f.Calcula();
    // The credit is an amount per unit: 2 typed gives 2 in the statement, where a percentage of
    // the cost of 10 would give 0,2.
    EXPECT_EQ(f.EdtCredIcms->Text(), "2,0000");

    // No keeps the form open and writes nothing; Yes writes the prices.
    f.EdtPrecoVenda->SetText("21");
    Messages().Answer(ui::IDNO);
    f.BtnGravaClick();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(Um("SELECT VALOR_PRO FROM PRODUTO WHERE COD_PRO = 1"), "20");
    Messages().Answer(ui::IDYES);
    f.BtnGravaClick();
    // Cost and margin were not touched but are written along with the price. The decimals are
    // those of the columns: two for price and margin, four for cost.
    EXPECT_EQ(Um("SELECT VALOR_PRO || ' ' || PRECO_CUSTO || ' ' || MARGEM_LUCRO_PRO FROM PRODUTO WHERE COD_PRO = 1"),
              "21.00 10.0000 25.00");
}

TEST_F(Precos, FormationFromAPurchaseTakesTheItemCostAndCreditPerUnit) {
    pr::TFrmFormacaoPreco f(nullptr, tdb.Db());
    f.Produto(1, "ARROZ");
    f.SetTag(0);
    // The item must be given before Show. It carries the cost 8, the credit 3 and the quantity 2,
    // so the credit per unit is 3 / 2 = 1,5, used instead of the 1,8 registered. The cost of 8
    // likewise replaces the registered 10.
    f.ItemCompra(C("8"), C("3"), C("2"));
    f.Show();
    EXPECT_EQ(f.RdgPreco->ItemIndex(), 0);
    EXPECT_EQ(f.EdtCusto->Text(), "8,0000");
    EXPECT_EQ(f.Taxas().CreditoIcms, C("1,5"));
    EXPECT_EQ(f.EdtSugestao->Text(), "10,6667");  // 8 / (1 - 25 / 100)
    f.Close();

    // No ICMS group: nothing is read and the statement stays empty.
    Sql("UPDATE PRODUTO SET ICMS_CF_EST = 99 WHERE COD_PRO = 2");
    pr::TFrmFormacaoPreco g(nullptr, tdb.Db());
    g.Produto(2, "BISCOITO");
    g.SetTag(1);
    g.Show();
    EXPECT_EQ(g.EdtPrecoVenda->Text(), "");
    EXPECT_EQ(g.EdtLucroLiq->Text(), "");
    g.Close();
}

}  // namespace
