// The composition of the price list's current product, on screen.
#include "backoffice/stock/prices/composition_form.h"

#include <common/table_register.h>

#include "../../../products/tests/registros_fixture.h"

#include "../../../products/files/tests/report_texts.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

namespace {

namespace ui = platform::ui;
namespace pr = backoffice::stock::prices;

// Pictures go where MV_UI_PNG_DIR says, else into the test's folder.
std::string Png(const std::string& pasta, const std::string& nome) {
    // With the variable unset, getenv gives a null pointer, hence the test of d before a path is
    // built from it.
    const char* d = std::getenv("MV_UI_PNG_DIR");
    return (std::filesystem::path(d ? d : pasta) / nome).string();
}

// Product 1 starts with one component, FEIJAO at quantity 1. ARROZ (3) exists but is left outside,
// so the tests have something valid to add.
class Composicao : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        for (const char* s : {
                 "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'CESTAS')",
                 "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (3, 'ICMS 18', 'I', 18)",
                 "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (4, 'KG')",
                 "INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (5, 'DEPOSITO', 1)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA, "
                 "CODIGO_SETOR_ESTOQUE, ATIVO_PRO) VALUES (1, 'CESTA BASICA', 1, 3, 4, 5, 'S')",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_UNIDADE_SAIDA) VALUES (2, 'FEIJAO', 4)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_UNIDADE_SAIDA) VALUES (3, 'ARROZ', 4)",
                 "INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (1, 2, 1)",
             })
            Sql(s);
        // The price list is brought to product 1 by the steps a user would take: criterion, code,
        // OK. The composition window takes its product from the list's current row, so each test
        // depends on this having found product 1.
        form = std::make_unique<pr::TFrmAlteraPreco>(nullptr, tdb.Db(), 1, 0);
        form->Show();
        form->ComboCons->SetItemIndex(pr::crCodInterno);
        form->ComboConsChange();
        form->EdtCons->SetText("1");
        form->BtnOkClick();
    }
    void TearDown() override {
        // The form works on tdb.Db(), so it is destroyed before the base class tears down. Left to
        // the fixture's destructor, it would outlive that step.
        form.reset();
        RegistrosTest::TearDown();
    }
    std::unique_ptr<pr::TFrmAlteraPreco> form;
};

TEST_F(Composicao, F9AddsAndRemovesComponentsOfTheCurrentProduct) {
    auto& lista = *form;
    // The handler has to be in place before F9 is pressed further down, because the window is
    // modal: everything done to it happens in here, while the key press is still being handled.
    OnNextModal([&](ui::Form& j) {
        auto& f = dynamic_cast<pr::TFrmProdutosComposicao&>(j);
        ASSERT_EQ(f.DBGrid1->RowCount(), 1);
        Focus(*f.EdtCodPro);
        // Code 9 is not among the products inserted. Moving the focus to the quantity is what
        // triggers the check.
        f.EdtCodPro->SetText("9");
        Focus(*f.EdtQuant);
        EXPECT_EQ(Messages().Last().text, "Produto não Cadastrado");
        f.EdtCodPro->SetText("3");
        // Called directly, the exit check reports success by its result and fills in the name and
        // the unit. KG comes from the product's sale unit, 4.
        EXPECT_TRUE(f.SaiCodigo());
        EXPECT_EQ(f.EdtNomePro->Text(), "ARROZ");
        EXPECT_EQ(f.LabelUnd->Caption(), "KG");
        // Zero and a negative quantity are refused alike. The code stays in its box after both
        // refusals, which is why the save with 2.5 needs no retyping.
        f.EdtQuant->SetValue(0);
        f.BtnGravaClick();
        EXPECT_EQ(Messages().Last().text, "Verifique a quantidade");
        f.EdtQuant->SetValue(-1);
        f.BtnGravaClick();
        EXPECT_EQ(Messages().Last().text, "Verifique a quantidade");
        f.EdtQuant->SetValue(2.5);
        f.BtnGravaClick();
        // Ordered by name, the cursor on the last row.
        ASSERT_EQ(f.DBGrid1->RowCount(), 2);
        // ARROZ was stored after FEIJAO yet comes first. The cursor is therefore on FEIJAO, not on
        // the row just added, and the delete further down relies on that.
        EXPECT_EQ(f.DBGrid1->CellText(1, 0), "ARROZ");
        EXPECT_EQ(f.DBGrid1->CellText(2, 0), "2,500");
        EXPECT_EQ(f.DBGrid1->SelectedRow(), 1);
        SavePng(f, Png(home.Path(), "TFrmProdutosComposicao.png"));
        EXPECT_EQ(f.EdtCodPro->Text(), "");
        // A component held already: the two-line message, the row unchanged.
        f.EdtCodPro->SetText("2");
        // A quantity of 7 passes the quantity check, so the refusal can only be about the
        // component already being there. The stored 1 shows that the save does not turn into an
        // update.
        f.EdtQuant->SetValue(7);
        f.BtnGravaClick();
        EXPECT_EQ(Messages().Last().text, "Erro ao gravar o Produto \nVerifique se está gravado");
        EXPECT_EQ(Um("SELECT QUANT FROM PRODUTOS_COMPOSICAO WHERE COD_PRO_COMPOSICAO = 2"), "1");
        // The click runs inside the helper, which hands back the texts of the report it produced.
        // Each expected text must equal a whole item, not just be part of one.
        const auto textos = backoffice::testing::TextosDoRelatorio(home.Path(), [&] { f.Button1Click(); });
        for (const char* t : {"Relatório de Produtos Compostos", "1 - CESTA BASICA", "ARROZ", "FEIJAO", "2,500", "KG"})
            EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
        // Removing the last row (FEIJAO).
        Messages().Answer(ui::IDYES);
        // The answer is queued before the click, since the question is asked and answered within
        // it. What remains afterwards is component 3, ARROZ.
        f.BtnExcluiClick();
        EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Produto?");
        EXPECT_EQ(Um("SELECT LIST(COD_PRO_COMPOSICAO) FROM PRODUTOS_COMPOSICAO"), "3");
        f.Close();
    });
    Focus(*lista.DBGrid1);
    PressKey(ui::VK_F9);
    // The rows are deleted behind the form's back, so that the second opening starts with an empty
    // list.
    Sql("DELETE FROM PRODUTOS_COMPOSICAO");
    OnNextModal([&](ui::Form& j) {
        auto& f = dynamic_cast<pr::TFrmProdutosComposicao&>(j);
        // Counting the messages is needed here: Last() would still return one from the first
        // opening, and could not show that nothing new was asked.
        const auto antes = Messages().Shown().size();
        f.BtnExcluiClick();  // an empty list asks nothing
        EXPECT_EQ(Messages().Shown().size(), antes);
        f.Close();
    });
    Focus(*lista.DBGrid1);
    PressKey(ui::VK_F9);
}

// Without the right to alter prices neither a save nor a delete reaches the
// database, and what was typed stays; the rows saved are there when opened again.
TEST_F(Composicao, TheRightIsAskedBeforeEachChangeAndTheRowsReadBack) {
    // Just one pair is refused, the price function with type "A". Other rights are granted, so a
    // refusal in this test comes from that one.
    const auto sem = [](std::string_view funcao, std::string_view tipo) {
        return !(funcao == pr::kAcessoAlteraPreco && tipo == "A");
    };
    OnNextModal([&](ui::Form& j) {
        auto& f = dynamic_cast<pr::TFrmProdutosComposicao&>(j);
        // Installed from inside the handler, when the window is already open, so the refusal bears
        // on the buttons and not on the opening.
        common::DefineVerificaAcesso(sem);
        struct Caso {
            const char* acao;
            std::function<void()> faz;
        };
        // Both changes go through the same checks below. The delete has a Yes queued, so that an
        // unchanged table cannot be put down to the question having been declined.
        for (const Caso& c : {Caso{"gravar", [&] { f.BtnGrava->Click(); }},
                              Caso{"excluir", [&] {
                                       Messages().Answer(ui::IDYES);
                                       f.BtnExclui->Click();
                                   }}}) {
            f.EdtCodPro->SetText("3");
            f.EdtQuant->SetValue(4);
            c.faz();
            EXPECT_EQ(Messages().Last().text, common::kSemPermissao) << c.acao;
            // One string checks both which components are left and their quantities: FEIJAO at 1
            // and no ARROZ. Joined to text in SQL, the quantity shows its three decimals, whereas
            // the plain field read in the test above gives "1".
            EXPECT_EQ(Um("SELECT LIST(COD_PRO_COMPOSICAO || '=' || QUANT) FROM PRODUTOS_COMPOSICAO"), "2=1.000") << c.acao;
            EXPECT_EQ(f.EdtCodPro->Text(), "3") << c.acao;
            EXPECT_EQ(f.DBGrid1->RowCount(), 1) << c.acao;
        }
        // With the right granted again, the same kind of save goes through. It supplies the row
        // that the second opening looks for.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        f.EdtCodPro->SetText("3");
        f.EdtQuant->SetValue(0.5);
        f.BtnGrava->Click();
        f.Close();
    });
    Focus(*form->DBGrid1);
    PressKey(ui::VK_F9);
    OnNextModal([&](ui::Form& j) {
        auto& f = dynamic_cast<pr::TFrmProdutosComposicao&>(j);
        ASSERT_EQ(f.DBGrid1->RowCount(), 2);
        // Each entry is column, row and text. The columns are code, name, quantity and unit, and
        // ARROZ again precedes FEIJAO by name.
        for (auto [col, row, texto] : {std::tuple{0, 0, "3"}, {1, 0, "ARROZ"}, {2, 0, "0,500"}, {3, 0, "KG"},
                                       {0, 1, "2"}, {1, 1, "FEIJAO"}, {2, 1, "1,000"}})
            EXPECT_EQ(f.DBGrid1->CellText(col, row), texto) << col << "," << row;
        f.Close();
    });
    Focus(*form->DBGrid1);
    PressKey(ui::VK_F9);
}

// F2 and F3 on the component code go to the product windows the program installs.
TEST_F(Composicao, F2AndF3OnTheComponentCodeOpenTheInstalledProductWindows) {
    int cadastros = 0;
    // The first function returns the code of the product picked, here 3, and answers F2. The
    // second stands for the product register, and is merely counted on F3.
    pr::DefineJanelasProdutoComposicao({[] { return 3; }, [&] { ++cadastros; }});
    OnNextModal([&](ui::Form& j) {
        auto& f = dynamic_cast<pr::TFrmProdutosComposicao&>(j);
        Focus(*f.EdtCodPro);
        PressKey(ui::VK_F2);
        EXPECT_EQ(f.EdtCodPro->Text(), "3");
        EXPECT_EQ(f.EdtNomePro->Text(), "ARROZ");
        EXPECT_EQ(f.LabelUnd->Caption(), "KG");
        // A code picked with F2 is looked up at once and the focus moves on to the save button.
        // That is why the code box must be focused again before F3.
        EXPECT_EQ(f.ActiveControl(), f.BtnGrava);
        Focus(*f.EdtCodPro);
        PressKey(ui::VK_F3);
        EXPECT_EQ(cadastros, 1);
        f.Close();
    });
    Focus(*form->DBGrid1);
    PressKey(ui::VK_F9);
    // The second function holds a reference to the local counter, so the pair is cleared before
    // the test returns and the counter ceases to exist.
    pr::DefineJanelasProdutoComposicao({});
}

}  // namespace
