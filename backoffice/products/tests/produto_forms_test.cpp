// The product register, its lookup, "Tributos Produto" and the promotion
// forms on a database made from db/, in offscreen windows.
#include "backoffice/products/cadastro_produto_form.h"
#include "backoffice/products/consulta_produto_form.h"
#include "backoffice/products/especificacoes_form.h"
#include "backoffice/products/formularios.h"
#include "backoffice/products/produto_regras.h"
#include "backoffice/products/promocoes_form.h"
#include "backoffice/products/tests/registros_fixture.h"
#include "backoffice/purchases/tests/consulta_simulada.h"

#include <common/dialog.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>

#include <common/consulta_produto_form.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace p = backoffice::products;
namespace ui = platform::ui;

namespace {

// Each test starts from a database seeded by SetUp, drives a form through its own handlers or
// through simulated keys and focus moves, and then checks the controls, the recorded message boxes
// (Messages()) and the stored rows (Um()). A window shown modally holds its caller until it ends,
// so the step that answers it is queued with OnNextModal before the action that opens it. Answers
// to question boxes are queued the same way with Messages().Answer. NovoProduto and ProdutoCafe
// save through the register instead of by SQL, so their products carry the form's defaults.
class ProdutoForms : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        // The test framework calls just this override, so the base's preparation has to be invoked
        // here, ahead of the first Sql.
        RegistrosTest::SetUp();
        // Codes 1 of manufacturer, section and unit are the ones a new product proposes, and tests
        // compare their names (DIVERSOS, MERCEARIA, UN). Changing a code or a name here changes
        // what those tests expect.
        Sql("INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (1, 'DIVERSOS')");
        Sql("INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')");
        Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')");
        Sql("INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (1, 'LOJA', 1)");
        // The second type has code 3 on purpose: its position in the combo is 1, so a save that
        // stored the position instead of the code would be noticed.
        Sql("INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (0, 'MERCADORIA', 'N')");
        Sql("INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (3, 'CAFES', 'N')");
        // Group 4 is the one the company defaults below point to. Group 1 is the alternative that
        // tests type or choose when they need a value different from the default.
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'SUBSTITUICAO', 'N', 0)");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (4, 'TRIBUTADO 18', 'N', 18)");
        // Codes beginning with 5 and 6 are for goods going out, 1 and 2 for goods coming in. Just
        // 1102 and 2102 are entry codes, which is why the "Tributos Produto" test counts two items
        // in its list.
        for (const char* c : {"5102", "6102", "5405", "6403", "1102", "2102"})
            Sql(std::string("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (") + c + ", 'CFOP " + c + "')");
        Sql("INSERT INTO SETOR_BALANCA (COD_SET, NOME_SET) VALUES (2, 'ACOUGUE')");
        // This changes the existing row of company 1 instead of adding one. A new product takes
        // these values: ICMS group 4, CFOP 5102 inside the state and 6102 outside it, CST 000.
        Sql("UPDATE PARAMETROS SET PADROES_ICMS_D = '4', PADROES_ICMS_F = '4', PADROES_CFOP_D = '5102', "
            "PADROES_CFOP_F = '6102', PADROES_CST_D = '000', PADROES_CST_F = '000' WHERE COD_EMP = 1");
    }
    void Png(ui::Form& f, const std::string& nome) {
        SavePng(f, home.File(nome));
        // With the variable set, a second copy of the picture goes to that directory under the
        // same name; unset, getenv gives null and only the copy in the test's home is made.
        if (const char* dir = std::getenv("MV_UI_PNG_DIR")) SavePng(f, std::string(dir) + "/" + nome);
    }
    // The promotion tests' product, saved through its register (at 9,90).
    void ProdutoCafe() {
        p::TFrmCadProduto r(nullptr, tdb.Db(), 1, 1);
        // Left at its default, this hook opens the specifications window after a save. Emptying it
        // lets the save finish without a queued modal step.
        r.AposGravar = {};
        // The Tag chooses how the register opens: 0 starts a new product straight away, 1 opens
        // for altering. It is set before Show so that it is in place when the window appears.
        r.SetTag(0);
        r.Show();
        NovoProduto(r, "CAFE");
        r.Close();
    }
    // A product made through the register, its code.
    std::string NovoProduto(p::TFrmCadProduto& f, const std::string& nome, const std::string& barra = "") {
        // Starting with Novo lets one test call this several times on the same open form, each
        // call giving a separate product.
        f.BtnNovoClick();
        f.EdtNome->SetText(nome);
        f.EdtDescCupom->SetText(nome);
        // With no bar code given, the save uses the product's own code: the first product gets bar
        // code 1, the third gets 3.
        f.EdtCodBarra->SetText(barra);
        f.EdtValor->SetValue(9.9);
        // A non-fatal check is needed because the fatal ASSERT macros only compile in functions
        // returning void. The message list is tested for empty first, as a save can fail without
        // having shown a box.
        EXPECT_TRUE(f.BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
        // The code is on the screen only after the save has assigned it. Callers splice this text
        // into their SQL conditions.
        return f.cod_pro->Text();
    }
};

// The coupon text proposed from the name on entering its field is selected: what the user types
// replaces it.
TEST_F(ProdutoForms, TypingOverTheProposedCouponTextReplacesIt) {
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    f.BtnNovoClick();
    f.EdtNome->SetText("CAFE TORRADO E MOIDO 500G");
    // Entering the field is what triggers the proposal, so the name must be set before the focus
    // moves.
    Focus(*f.EdtDescCupom);
    EXPECT_EQ(f.EdtDescCupom->Text(), "CAFE TORRADO E MOIDO 500G");
    // Type sends characters to the focused control, so the selection decides the result:
    // unselected text would be kept and added to. SetText would replace the content either way and
    // prove nothing.
    Type("CAFE 500G");
    EXPECT_EQ(f.EdtDescCupom->Text(), "CAFE 500G");
    f.BtnCancelarClick();
    f.Close();
}

// Novo is not pressed here: Tag 0 alone must open the form with the defaults filled. The test then
// follows item texts such as "07 - ..." down to the bare codes stored in the row.
TEST_F(ProdutoForms, ANewProductTakesItsDefaultsAndTheItemsBecomeCodes) {
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    EXPECT_EQ(f.EdtNomeLab->Text(), "DIVERSOS");
    // The parameters hold only the group code 4, so seeing its name shows that the default was
    // also looked up in GRUPO_ICMS.
    EXPECT_EQ(f.EdtNomeICMSContEST->Text(), "TRIBUTADO 18");
    EXPECT_EQ(f.CST_PIS->Text(), "07 - Operação Isenta da Contribuição");
    EXPECT_EQ(f.edtcst_ipi->Text(), "53 - Saída não-tributada");
    // The exemption box and the PIS rate go together: while it is checked the rate cannot be
    // edited.
    EXPECT_TRUE(f.CheckPisCofins->Checked());
    EXPECT_FALSE(f.EdtAliqPis->Enabled());
    EXPECT_EQ(f.ComboTipoProducao->Text(), "TERCEIROS");
    EXPECT_EQ(f.PC->Pages(p::TFrmCadProduto::pgUltimaCompra).Caption(), "Ultima Compra/Venda");
    f.EdtNome->SetText("CAFE TORRADO 500G");
    f.EdtDescCupom->SetText("CAFE TORRADO 500G");
    f.EdtValor->SetValue(18.9);
    f.ComboTipo->SetItemIndex(1);
    Png(f, "cadastro_produto.png");
    // Showing the fiscal page sets bFiscal. The regime presets depend on this page having been
    // shown, as the preset test below demonstrates.
    f.PC->SetActivePageIndex(p::TFrmCadProduto::pgFiscal);
    EXPECT_TRUE(f.bFiscal);
    EXPECT_FALSE(f.rgRegimeItens[2]->Enabled());  // "2 - Outros" only for the Simples Nacional
    Png(f, "cadastro_produto_fiscal.png");
    f.PC->SetActivePageIndex(p::TFrmCadProduto::pgProduto);
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    EXPECT_EQ(f.cod_pro->Text(), "1");
    EXPECT_EQ(f.EdtCodBarra->Text(), "1");
    // Expected, in order: type 3 (second combo item), production T for TERCEIROS, origin 0, CSOSN
    // 102, then PIS 07, COFINS 07 and IPI 53 run together as 070753, no regime, CST 000, ICMS
    // group 4, unit UN and the bar code taken from the product code. COALESCE is needed because a
    // null operand would turn the whole concatenation into null.
    EXPECT_EQ(Um("SELECT CODIGO_TIPO || '|' || TIPO_PRODUCAO || '|' || ORIG || '|' || CSOSN || '|' || CST_PIS || "
                 "CST_COFINS || CST_IPI || '|' || COALESCE(REGIME, 'nulo') || '|' || CST_CONT_EST || '|' || "
                 "ICMS_CF_FORA || '|' || UNIDADE_SAIDA_PRO || '|' || CODIGO_BARRA_PRO FROM PRODUTO"),
              "3|T|0|102|070753|nulo|000|4|UN|1");
    // A save ends the editing state: Gravar shuts and Alterar opens, so a further change needs
    // Alterar first.
    EXPECT_FALSE(f.BtnGravar->Enabled());
    EXPECT_TRUE(f.BtnAlterar->Enabled());
}

// A shop without manufacturer 1 gets no made-up default; an empty required
// field is named by its caption and a code not registered is refused, with
// nothing saved.
TEST_F(ProdutoForms, DefaultsOnlyWhereTheyExistAndCodesCheckedBeforeTheSave) {
    // The row goes before the form is opened, because the defaults are filled in while it opens
    // and when Novo is pressed.
    Sql("DELETE FROM LABORATORIO");
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    f.BtnNovoClick();
    EXPECT_EQ(f.cod_lab->Text(), "");
    EXPECT_EQ(f.EdtNomeLab->Text(), "");
    // A missing default affects its own field only; the section is still proposed with its name.
    EXPECT_EQ(f.Cod_sec->Text(), "1");
    EXPECT_EQ(f.EdtNomeSec->Text(), "MERCEARIA");
    f.EdtNome->SetText("CAFE");
    f.EdtDescCupom->SetText("CAFE");
    f.EdtValor->SetValue(9.9);
    std::string dialogo;
    // Keeps the question's text for the checks after the save and closes the dialog with Sim. It
    // captures by reference, so one lambda can serve both refused saves.
    auto responde = [&](ui::Form& m) {
        auto& d = dynamic_cast<common::TfrmDialog&>(m);
        dialogo = d.Men->Caption();
        d.SimClick();
    };
    // A queued step answers one modal window, so it is queued again before the second refused
    // save.
    OnNextModal(responde);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(dialogo, "Preencha todos os campos obrigatórios! campo: Fabricante");
    // The refused field is also painted in the required-field colour, so the user can find it
    // behind the dialog.
    EXPECT_EQ(f.cod_lab->Color(), common::COR_OBRIGATORIO);
    // The manufacturer is still blank at this point, yet the dialog names the CFOP. With more than
    // one required field empty a single field is reported, and of these two it is the CFOP.
    f.EdtCFOPVForaCF->SetText("");
    OnNextModal(responde);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(dialogo, "Preencha todos os campos obrigatórios! campo: CFOP Consumidor Final (Vendas Fora do Estado)");
    f.EdtCFOPVForaCF->SetText("6102");
    f.cod_lab->SetText("7");
    // No modal step is queued here: a filled but unregistered code is reported by a plain message
    // box, unlike an empty required field.
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Fabricante não Cadastrado");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO"), "0");
    Sql("INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (7, 'CAFEEIRA')");
    // Nothing on the screen changed since the refusal, only the table did. The save therefore has
    // to check the code against the database each time and not reuse an earlier answer.
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    EXPECT_EQ(Um("SELECT COD_LAB FROM PRODUTO"), "7");
}

TEST_F(ProdutoForms, ARegimePresetFillsTheTaxesOnlyOnceTheFiscalPageWasShown) {
    // The last argument is 2 here, while the other register tests pass 1. The PIS and COFINS texts
    // expected below belong to that kind of company.
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 2);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    f.rgRegimeItens[3]->SetChecked(true);
    // The handler is called explicitly after the item is checked in code. This first call comes
    // before the fiscal page was shown, so it must leave the tax fields alone.
    f.rgRegimeClick(3);
    EXPECT_EQ(f.EdtCSTContEst->Text(), "000");  // the defaults stay: no presets before the page
    f.PC->SetActivePageIndex(p::TFrmCadProduto::pgFiscal);
    // The preset for item 3 fills in group 23, which SetUp does not register. It has to exist
    // before the second click for its name to be shown.
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (23, 'TRIBUTADO', 'N', 18)");
    f.rgRegimeItens[3]->SetChecked(true);
    f.rgRegimeClick(3);
    EXPECT_EQ(f.EdtICMSContEst->Text(), "23");
    EXPECT_EQ(f.EdtNomeICMSContEST->Text(), "TRIBUTADO");
    // kept as given for a Lucro Presumido company
    EXPECT_EQ(f.CST_PIS->Text(), "70 - Operação de Aquisição sem Direito a Crédito");
    EXPECT_EQ(f.CST_COFINS->Text(), "49 - Outras Operações de Saída");
    // LeValores gives the regime as the item's full text, number and name.
    EXPECT_EQ(f.LeValores()["REGIME"], "3 - Tributado");
}

TEST_F(ProdutoForms, ADeleteAnsweredNoKeepsTheProductShown) {
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    const std::string cod = NovoProduto(f, "ARROZ 5KG");
    // The reply is queued before the click because the question is asked and answered inside
    // BtnExcluirClick.
    Messages().Answer(ui::IDNO);
    f.BtnExcluirClick();
    EXPECT_EQ(f.cod_pro->Text(), cod);
    EXPECT_EQ(f.EdtNome->Text(), "ARROZ 5KG");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO"), "1");
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO"), "0");
    // After a confirmed delete the form is emptied too, so no code of a vanished product stays on
    // the screen.
    EXPECT_EQ(f.cod_pro->Text(), "");
}

// A product altered on the screen is saved and read back; a zero price
// answered No saves nothing and shows no box; a register opened for altering
// (Tag 1) closes once the product is saved.
TEST_F(ProdutoForms, AnAlteredProductIsSavedAndTheOneOpenedForAlteringClosesOnceSaved) {
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    const std::string cod = NovoProduto(f, "FEIJAO 1KG");
    f.BtnAlterarClick();
    EXPECT_TRUE(f.EdtNome->Focused());
    EXPECT_TRUE(f.btnNovoEdit->Enabled());
    f.EdtNome->SetText("FEIJAO CARIOCA 1KG");
    f.EdtValor->SetValue(7.5);
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    // The same code and a row count of 1 together show that altering updated the product and did
    // not insert a second one.
    EXPECT_EQ(f.cod_pro->Text(), cod);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO"), "1");
    // The price is multiplied by 100 and cast to an integer, so the comparison does not depend on
    // how decimals are printed: 7.5 becomes 750.
    EXPECT_EQ(Um("SELECT NOME_PRO || '|' || CAST(VALOR_PRO * 100 AS INTEGER) FROM PRODUTO WHERE COD_PRO = " + cod),
              "FEIJAO CARIOCA 1KG|750");
    EXPECT_TRUE(f.BtnAlterar->Enabled());
    EXPECT_FALSE(f.BtnGravar->Enabled());

    auto naoContinua = [](ui::Form& m) { dynamic_cast<common::TfrmDialog&>(m).NaoClick(); };
    f.BtnAlterarClick();
    f.EdtValor->SetValue(0);
    // Earlier boxes are dropped so that the emptiness check below speaks about this save alone.
    // The zero-price question is a modal form and does not count as a message box.
    Messages().Clear();
    OnNextModal(naoContinua);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_TRUE(Messages().Shown().empty()) << Messages().Last().text;
    EXPECT_TRUE(f.EdtValor->Focused());
    EXPECT_TRUE(f.BtnGravar->Enabled()) << "still editing";
    EXPECT_EQ(Um("SELECT CAST(VALOR_PRO * 100 AS INTEGER) FROM PRODUTO WHERE COD_PRO = " + cod), "750");
    // Taken while the price on the screen is still 0. Form g is filled from these values later,
    // and that zero is what makes its first save ask the price question again.
    const auto linha = f.LeValores();
    // The right withdrawn while altering: the save is refused, nothing written.
    common::DefineVerificaAcesso([](std::string_view fn, std::string_view tipo) {
        // Rights are asked by function name and a type letter: "I" to insert, "A" to alter, "E" to
        // delete. Only altering products is refused here.
        return !(fn == p::kAcessoProduto && tipo == "A");
    });
    f.EdtNome->SetText("FEIJAO PRETO 1KG");
    f.EdtValor->SetValue(7.5);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().title, "Aviso");
    EXPECT_EQ(Um("SELECT NOME_PRO FROM PRODUTO WHERE COD_PRO = " + cod), "FEIJAO CARIOCA 1KG");
    // The check is set by a free function and not on the form, so it would also bind form g below,
    // which needs the altering right to open and save.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    f.BtnCancelarClick();

    p::TFrmCadProduto g(nullptr, tdb.Db(), 1, 1);
    g.AposGravar = {};
    g.SetTag(1);
    g.Show();
    // With Tag 1 the form is ready to save as soon as it is shown, without a click on Alterar.
    EXPECT_TRUE(g.BtnGravar->Enabled()) << "opened for altering";
    g.Preenche(linha);
    // The values copied from the first form carry price 0, so the save asks again and the No
    // leaves the form open.
    OnNextModal(naoContinua);
    EXPECT_FALSE(g.BtnGravarClick());
    EXPECT_TRUE(g.Showing()) << "a refused field keeps it open";
    g.EdtValor->SetValue(8.25);
    ASSERT_TRUE(g.BtnGravarClick()) << Messages().Last().text;
    // The queued events are run before looking, so that a close requested during the save has
    // taken effect.
    ProcessEvents();
    EXPECT_FALSE(g.Showing());
    EXPECT_EQ(Um("SELECT CAST(VALOR_PRO * 100 AS INTEGER) FROM PRODUTO WHERE COD_PRO = " + cod), "825");
}

// Each right of the product register refused in turn: the "Aviso" box and
// nothing changed.
TEST_F(ProdutoForms, EachActionWithoutItsRightIsRefused) {
    // Inserted by SQL because the cases below withdraw the rights that the register itself would
    // need.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (60, 'SAL 1KG')");
    using F = p::TFrmCadProduto;
    // One refused action: the right withdrawn, the Tag the form opens with, and what the user does
    // next. An empty action means that opening the form is itself what gets refused.
    struct Caso {
        const char* nome;
        const char* tipo;
        int tag;
        std::function<void(F&)> acao;
        bool editando;  // the toolbar after the refusal
    };
    // Puts the stored product on the screen directly, without going through the lookup window.
    auto mostra = [](F& f) { f.Preenche({{"COD_PRO", "60"}, {"NOME_PRO", "SAL 1KG"}}); };
    // The last column follows from the opening. Replicar and Excluir run on a form opened for
    // altering, whose right is intact, so their refusal leaves it editing. Where the refused right
    // is the one needed to start editing, Gravar stays shut.
    const Caso casos[] = {
        {"opened new", "I", 0, [](F&) {}, false},
        {"Novo", "I", 2, [](F& f) { f.BtnNovoClick(); }, false},
        {"Replicar", "I", 1, [&](F& f) { mostra(f); f.btnNovoEditClick(); }, true},
        {"opened for altering", "A", 1, [](F&) {}, false},
        {"Alterar", "A", 2, [&](F& f) { mostra(f); f.BtnAlterarClick(); }, false},
        {"Excluir", "E", 1, [&](F& f) { mostra(f); f.BtnExcluirClick(); }, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The refused letter is copied into the check, so the function does not depend on the
        // loop's variables after the iteration that installed it.
        common::DefineVerificaAcesso([t = std::string(c.tipo)](std::string_view fn, std::string_view tipo) {
            return !(fn == p::kAcessoProduto && tipo == t);
        });
        Messages().Clear();
        F f(nullptr, tdb.Db(), 1, 1);
        f.AposGravar = {};
        f.SetTag(c.tag);
        f.Show();
        ProcessEvents();
        c.acao(f);
        ASSERT_FALSE(Messages().Shown().empty());
        EXPECT_EQ(Messages().Last().text, common::kSemPermissao);
        EXPECT_EQ(Messages().Last().title, "Aviso");
        EXPECT_EQ(f.BtnGravar->Enabled(), c.editando);
        // One group with count 1 and the old name: a deleted or renamed product, or a second one
        // of the same name, would give a different text.
        EXPECT_EQ(Um("SELECT COUNT(*) || '|' || NOME_PRO FROM PRODUTO GROUP BY NOME_PRO"), "1|SAL 1KG");
        f.Close();
        ProcessEvents();
    }
}

TEST_F(ProdutoForms, TheKeyMapShowsTheSectorsKeysAndRefusesTheReservedOnes) {
    // Both products sit in sector 2, on keys 5 and 130, so the map has taken keys in separate
    // stretches of its range.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SETOR, TECLA_ATALHO_PRO) VALUES (50, 'PICANHA', 2, 5)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SETOR, TECLA_ATALHO_PRO) VALUES (51, 'ALCATRA', 2, 130)");
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    f.ComboPeso->SetItemIndex(1);
    // Choosing the item in code is followed by an explicit call of the change handler, after which
    // the scale sector can be filled in.
    f.ComboPesoChange();
    f.cod_set->SetText("2");
    // The exit handler returns whether the sector was accepted. It also fills in the sector's
    // name, and the map read below shows that sector's keys.
    ASSERT_TRUE(f.CodSetExit());
    EXPECT_EQ(f.EdtNomeSetor->Text(), "ACOUGUE");
    std::string tomadas;
    // A taken or reserved cell carries its key number and a free one is blank. Joining the texts
    // of all 192 cells gives 5 and 130 from the products and 64, 128 and 192, which are reserved.
    for (int i = 0; i < 192; ++i)
        if (!f.Teclas[static_cast<std::size_t>(i)]->Text().empty())
            tomadas += (tomadas.empty() ? "" : ",") + f.Teclas[static_cast<std::size_t>(i)]->Text();
    EXPECT_EQ(tomadas, "5,64,128,130,192");
    for (const char* k : {"64", "128", "192"}) {
        f.EdtTecla->SetText(k);
        EXPECT_FALSE(f.EdtTeclaExit());
        EXPECT_EQ(Messages().Last().text, "Tecla Inválida");
    }
    // Key 130 belongs to ALCATRA, so the refusal names the sector; 131, the next one, is free and
    // passes.
    f.EdtTecla->SetText("130");
    EXPECT_FALSE(f.EdtTeclaExit());
    EXPECT_EQ(Messages().Last().text, "Esta Tecla já está cadastrada no setor ACOUGUE");
    f.EdtTecla->SetText("131");
    EXPECT_TRUE(f.EdtTeclaExit());
    // The recipe index is a registered recipe; blank is none.
    Sql("INSERT INTO RECEITAS (COD_RECEITA, INGREDIENTES) VALUES (7, 'FARINHA, SAL')");
    f.PC->SetActivePageIndex(p::TFrmCadProduto::pgBalanca);
    Focus(*f.EdtCodReceita);
    for (auto [codigo, aceito] : {std::pair{"7", true}, {"", true}, {"8", false}}) {
        SCOPED_TRACE(codigo);
        // Messages from the earlier refusals are still in the list, so the accepted cases compare
        // its length and do not look at the last entry.
        const auto antes = Messages().Shown().size();
        f.EdtCodReceita->SetText(codigo);
        EXPECT_EQ(f.EdtCodReceitaExit(), aceito);
        if (aceito) {
            EXPECT_EQ(Messages().Shown().size(), antes);
        } else {
            EXPECT_EQ(Messages().Last().text, "Receita não Cadastrada");
        }
    }
}

TEST_F(ProdutoForms, F2OnTheScaleSectorOpensTheSectorLookupAndTakesItsChoice) {
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    f.PC->SetActivePageIndex(p::TFrmCadProduto::pgBalanca);
    f.ComboPeso->SetItemIndex(1);
    f.ComboPesoChange();
    Focus(*f.cod_set);
    // The key press goes to whatever has the focus. Asserting it first separates a focus problem
    // from a lookup that failed to open.
    ASSERT_EQ(f.ActiveControl(), f.cod_set);
    ASSERT_TRUE(f.cod_set->Enabled());
    std::string consulta;
    // The step acts as the user: choose the search by name, type a prefix, search with OK and take
    // the found row with Localizar. ACO matches ACOUGUE, sector 2.
    OnNextModal([&](ui::Form& m) {
        consulta = m.Caption();
        EXPECT_EQ(m.Tag(), 2);
        auto& c = dynamic_cast<common::TFrmConsTabela&>(m);
        c.ComboCons->SetItemIndex(1);  // "Nome"
        c.EdtCons->SetText("ACO");
        c.BtnOKClick();
        c.BtnLocalizarClick();
    });
    PressKey(ui::VK_F2);
    EXPECT_EQ(consulta, "Consulta de Setores de Balança");
    EXPECT_EQ(f.cod_set->Text(), "2");
    EXPECT_EQ(f.EdtNomeSetor->Text(), "ACOUGUE");
    // The focus moves on to the shortcut key, the field to fill in after the sector.
    EXPECT_EQ(f.ActiveControl(), f.EdtTecla);
}

TEST_F(ProdutoForms, TheLookupHandsTheWholeProductToTheRegister) {
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    // The two names share the prefix CAFE, so the search below must list both. Only the first has
    // a bar code of its own.
    NovoProduto(f, "CAFE EXTRA FORTE", "7891000100103");
    NovoProduto(f, "CAFE SUAVE");
    f.BtnCancelarClick();
    OnNextModal([&](ui::Form& m) {
        auto& c = dynamic_cast<p::TFrmConsProd&>(m);
        c.ComboCons->SetItemIndex(1);  // "NOME"
        c.ComboConsChange();
        c.EdtCons->SetText("CAFE");
        c.BtnOkClick();
        EXPECT_EQ(c.DBGrid->RowCount(), 2);
        // The list fetches of the product what the grid shows; the choice is read whole.
        for (const auto& col : c.DBGrid->Columns()) EXPECT_NE(c.Dados().FindField(col.fieldName), nullptr) << col.fieldName;
        // The tax code is not among the listed fields, but the register shows it after the choice.
        // That is only possible if the chosen product is read again in full.
        EXPECT_EQ(c.Dados().FindField("CST_PIS"), nullptr);
        Png(c, "consulta_produto.png");
        // No row is selected beforehand, so the grid's first row is taken; that is CAFE EXTRA
        // FORTE, product 1.
        c.BtnLocalizarClick();
    });
    f.BtnConsultarClick();
    EXPECT_EQ(f.cod_pro->Text(), "1");
    EXPECT_EQ(f.EdtNome->Text(), "CAFE EXTRA FORTE");
    EXPECT_EQ(f.EdtCodBarra->Text(), "7891000100103");
    EXPECT_EQ(f.CST_PIS->Text(), "07 - Operação Isenta da Contribuição");
    // The code tables' names come with the row.
    EXPECT_EQ(f.EdtNomeUndSaida->Text(), Um("SELECT DESCRICAO FROM UNIDADE_MEDIDA WHERE CODIGO = "
                                            "(SELECT CODIGO_UNIDADE_SAIDA FROM PRODUTO WHERE COD_PRO = 1)"));
    EXPECT_FALSE(f.EdtNomeUndSaida->Text().empty());
    // A looked-up product is opened as an existing one: the next save updates it, and Gravar is
    // already available.
    EXPECT_FALSE(f.inserindo);
    EXPECT_TRUE(f.BtnGravar->Enabled());
    EXPECT_TRUE(f.btnNovoEdit->Enabled());
    // "Replicar": a new product copied from this one
    f.btnNovoEditClick();
    // The copy gets " R" after its name and loses its code and bar code, since both belong to the
    // original product alone.
    EXPECT_EQ(f.EdtNome->Text(), "CAFE EXTRA FORTE R");
    EXPECT_EQ(f.EdtCodBarra->Text(), "");
    EXPECT_EQ(f.cod_pro->Text(), "");
    f.EdtValor->SetValue(21);
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    // Products 1 and 2 exist already, so the copy is number 3, and its blank bar code becomes 3 as
    // well.
    EXPECT_EQ(Um("SELECT NOME_PRO || '|' || CODIGO_BARRA_PRO FROM PRODUTO WHERE COD_PRO = 3"), "CAFE EXTRA FORTE R|3");
}

// A shop's whole catalogue listed: the lookup shows its first page without reading the rest.
TEST_F(ProdutoForms, TheLookupOfEveryProductReadsOnlyWhatItShows) {
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    NovoProduto(f, "CAFE");
    f.BtnCancelarClick();
    // Rows are written by SQL to reach a large catalogue quickly. Each copies the ICMS group and
    // unit codes of product 1, so the codes it carries are registered ones.
    for (int i = 1; i <= 600; ++i)
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, "
            "CODIGO_UNIDADE_SAIDA) SELECT " + std::to_string(1000 + i) + ", 'ITEM " + std::to_string(1000 + i) +
            "', 'S', ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, CODIGO_UNIDADE_SAIDA FROM PRODUTO WHERE COD_PRO = 1");
    OnNextModal([&](ui::Form& m) {
        auto& c = dynamic_cast<p::TFrmConsProd&>(m);
        c.ComboCons->SetItemIndex(1);  // "NOME", no text: every product
        c.ComboConsChange();
        c.EdtCons->SetText("");
        c.BtnOkClick();
        // The grid knows its total of at least 600 rows while it has read fewer than 200. The
        // scroll range is thus available without loading the whole list.
        EXPECT_FALSE(c.DBGrid->AllRowsRead());
        EXPECT_LT(c.DBGrid->RowsRead(), 200);
        EXPECT_GE(c.DBGrid->RowCount(), 600);
        // Leaves without choosing a product, so the register receives nothing.
        c.BtnSair->Click();
    });
    f.BtnConsultarClick();
}

TEST_F(ProdutoForms, APhotoIsCopiedUnderTheProgramFolderAndLimpaForgetsIt) {
    platform::sys::TempFolder origem{"mvfoto"};
    const std::string foto = origem.File("cafe.png");
    {
        ui::Form tela;
        tela.SetClientSize(8, 8);
        SavePng(tela, foto);  // any picture will do
    }
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    f.BtnNovoClick();
    // An empty optional stands for a file dialog that the user cancelled; the photo path has to
    // stay empty.
    OnNextFileDialog(std::nullopt);
    f.BuscaFoto();
    EXPECT_EQ(f.CaminhoFoto(), "");
    OnNextFileDialog(foto);
    f.BuscaFoto();
    // The copy keeps the file's own name under FOTOS/PRODUTOS in the test's home.
    const std::string copia = home.File("FOTOS/PRODUTOS/cafe.png");
    EXPECT_EQ(f.CaminhoFoto(), copia);
    EXPECT_TRUE(platform::sys::FileExists(copia));
    f.EdtNome->SetText("CAFE");
    f.EdtDescCupom->SetText("CAFE");
    f.EdtValor->SetValue(3);
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    // The path stored is that of the copy, so the product's photo does not depend on the folder it
    // was picked from.
    EXPECT_EQ(Um("SELECT CAMINHO_FOTO_PRO FROM PRODUTO"), copia);
    f.BtnAlterarClick();
    f.LimpaFoto();
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    // Um prints a database null as "<null>", so a cleared photo is stored as null and not as an
    // empty text.
    EXPECT_EQ(Um("SELECT CAMINHO_FOTO_PRO FROM PRODUTO"), "<null>");
}

TEST_F(ProdutoForms, TheEntryTaxPageKeepsOneRowPerCompanyAndCopiesTheCfopTemplate) {
    // The template differs from what a new row starts with: it has ICMS group 4, CST 20,
    // substitution on and no PIS/COFINS exemption. Copied values can therefore be told from
    // untouched ones.
    Sql("INSERT INTO CFOP_TRIBUTACOES (COD, COD_CFOP, COD_EMP, ORIGEM, ICMS_DENTRO, CST_DENTRO, IPI_DENTRO, "
        "REDU_ICMS_DENTRO, TEM_SUBSTITUICAO, CST_IPI, CST_PIS, CST_COFINS, ISENTO_PIS_COFINS) VALUES (1, 2102, 1, '0', "
        "4, '20', 5, 10, 'S', '49', '50', '50', 'N')");
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    f.PC->SetActivePageIndex(p::TFrmCadProduto::pgFiscalEntrada);
    // The entry-tax row belongs to a saved product, so the page opens no row while the product has
    // no code.
    EXPECT_FALSE(f.Entrada().Aberta());  // a new product has no row yet
    const std::string cod = NovoProduto(f, "FEIJAO 1KG");
    f.BtnAlterarClick();
    f.PC->SetActivePageIndex(p::TFrmCadProduto::pgFiscalEntrada);
    ASSERT_TRUE(f.Entrada().Aberta());
    // A fresh row starts as exempt, and the panel with the rates is hidden while that is so.
    EXPECT_TRUE(f.Ent.EntIsento->Checked());
    EXPECT_FALSE(f.Ent.EntPainelTaxas->Visible());
    OnNextModal([](ui::Form& d) {
        auto& dlg = dynamic_cast<common::TfrmDialog&>(d);
        EXPECT_EQ(dlg.Men->Caption(), "Pegar Tributações do CFOP?");
        dlg.Sim->Click();
    });
    // Items read as code, dash and name; the name "CFOP 2102" is the one SetUp gave to code 2102.
    f.Ent.EntCfopFora->SetItemIndex(f.Ent.EntCfopFora->Items().IndexOf("2102 - CFOP 2102"));
    // The argument true stands for the outside-the-state side. The change asks whether to copy the
    // CFOP's taxes, which is why the dialog step is queued first.
    f.EntCfopChange(true);
    EXPECT_EQ(f.Ent.EntIcmsFora->Text(), "4");
    EXPECT_EQ(f.Ent.EntNomeIcmsFora->Text(), "TRIBUTADO 18");
    EXPECT_FALSE(f.Ent.EntST->Checked());  // substitution is not copied outside
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO_TRIBUTACOES_ENT"), "1");
    // "4|20|N|2102" is the template's ICMS group and CST in the outside columns, the exemption
    // turned from checked to N, and the chosen CFOP.
    EXPECT_EQ(Um("SELECT ICMS_FORA || '|' || CST_FORA || '|' || ISENTO_PIS_COFINS || '|' || COD_CFOP_FORA FROM "
                 "PRODUTO_TRIBUTACOES_ENT WHERE COD_PROD = " + cod),
              "4|20|N|2102");
}

// The entry-tax page's two ICMS groups open the group lookup, by F2 and by
// the button beside the name, under Tags 22 (inside) and 23 (outside); the
// chosen group comes back into the row and is saved with the product.
TEST_F(ProdutoForms, TheEntryTaxGroupsOpenTheGroupLookupUnderTheirTags) {
    p::JanelasDoCadastro j;
    j.consultaGrupoIcms = [](ui::Component* o, platform::db::Database& d) {
        return p::CriaTFrmConsLab(o, d);  // any lookup: the step below answers for it
    };
    // This replaces the windows for the whole program, not for one form. The last line of the test
    // puts the defaults back.
    p::DefineJanelasDoCadastro(j);
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    const std::string cod = NovoProduto(f, "FEIJAO 1KG");
    f.BtnAlterarClick();
    f.PC->SetActivePageIndex(p::TFrmCadProduto::pgFiscalEntrada);
    ASSERT_TRUE(f.Entrada().Aberta());
    std::vector<int> tags;
    // The step runs after escolhe has returned, so the tag, code and name are captured by value.
    // Only tags, which lives in the test body, is captured by reference.
    const auto escolhe = [&](int tag, const char* codigo, const char* nome) {
        OnNextModal([&tags, tag, codigo, nome](ui::Form& m) {
            tags.push_back(m.Tag());
            // The choice travels by the receiver registered for "FrmConsGRP" under the window's
            // Tag. The same lookup can serve two fields because each field has a Tag of its own.
            if (const auto* r = common::ReceptoresDe("FrmConsGRP").Busca(tag)) (*r)({codigo, nome, {}});
            m.SetModalResult(ui::mrOk);
        });
    };
    f.Ent.EntPaginas->SetActivePageIndex(0);
    Focus(*f.Ent.EntIcmsDentro);
    escolhe(22, "4", "TRIBUTADO 18");
    PressKey(ui::VK_F2);
    EXPECT_EQ(f.Ent.EntIcmsDentro->Text(), "4");
    EXPECT_EQ(f.Ent.EntNomeIcmsDentro->Text(), "TRIBUTADO 18");
    f.Ent.EntPaginas->SetActivePageIndex(1);
    ASSERT_NE(f.Ent.EntBtnConsIcmsFora, nullptr);
    EXPECT_EQ(f.Ent.EntBtnConsIcmsFora->Hint(), "Consultar Grupo de ICMS");
    escolhe(23, "4", "TRIBUTADO 18");
    f.Ent.EntBtnConsIcmsFora->Click();
    EXPECT_EQ(f.Ent.EntIcmsFora->Text(), "4");
    // Two entries in this order mean that each way of opening ran once and under its own Tag.
    EXPECT_EQ(tags, (std::vector<int>{22, 23}));
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    EXPECT_EQ(Um("SELECT ICMS_DENTRO || '|' || ICMS_FORA FROM PRODUTO_TRIBUTACOES_ENT WHERE COD_PROD = " + cod), "4|4");
    // Saved, the inputs are shut: the button opens nothing (an opened lookup would fail the test).
    f.PC->SetActivePageIndex(p::TFrmCadProduto::pgFiscalEntrada);
    ASSERT_FALSE(f.Ent.EntIcmsFora->Enabled());
    f.Ent.EntBtnConsIcmsFora->Click();
    EXPECT_EQ(tags.size(), 2u);
    f.Close();
    p::DefineJanelasDoCadastro({});
}

// Leaving the validity date: a whole date that does not exist says so and
// stays to be corrected; an incomplete year is the mask's refusal, which
// clears it; a real one and an untouched mask pass without a word.
TEST_F(ProdutoForms, AnImpossibleValidityDateIsRefusedOnLeaving) {
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    // The column limpa tells whether the refused text is erased. An impossible date keeps its
    // digits for correcting, while the incomplete year is wiped.
    const struct {
        const char* texto;
        const char* mensagem;  // "" = accepted
        bool limpa;
    } casos[] = {{"31/02/2027", "Data inválida", false},
                 {"99/99/2027", "Data inválida", false},
                 {"12/05/20", "Data Inválida!", true},
                 {"28/02/2027", "", false},
                 {"", "", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        Focus(*f.EdtDataValidade);
        f.EdtDataValidade->SetText(c.texto);
        // Cleared after the text is set and before the field is left, so that the count of one
        // below covers only the refusal on leaving.
        Messages().Clear();
        Focus(*f.EdtNome);
        // The focus comes back to the date only once the pending events have run, so the active
        // control is checked after this.
        ProcessEvents();
        if (*c.mensagem) {
            ASSERT_EQ(Messages().Shown().size(), 1u);
            EXPECT_EQ(Messages().Last().text, c.mensagem);
            // The edit's text still contains the mask's separators. Stripping everything but
            // digits tells a cleared field from one that kept its content.
            EXPECT_EQ(platform::util::OnlyNumbers(f.EdtDataValidade->EditText()).empty(), c.limpa);
            EXPECT_EQ(f.ActiveControl(), f.EdtDataValidade);
        } else {
            EXPECT_TRUE(Messages().Shown().empty());
        }
    }
    f.BtnCancelarClick();
    f.Close();
}

TEST_F(ProdutoForms, TributosProdutoCancelledRemovesTheRowItMade) {
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (7, 'MILHO')");
    {
        p::TfrmSelecionaCFOPS f(nullptr, tdb.Db(), 1);
        f.Cod_produto = 7;
        f.Descricao_produto = "MILHO";
        // Cancels as soon as the window opens. The form makes a row for the product when it has
        // none, and cancelling must take that row away again, leaving the table empty.
        OnNextModal([](ui::Form& m) { dynamic_cast<p::TfrmSelecionaCFOPS&>(m).BitBtn2Click(); });
        EXPECT_EQ(f.ShowModal(), ui::mrCancel);
        EXPECT_EQ(f.LProduto->Caption(), "MILHO");
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO_TRIBUTACOES_ENT"), "0");
    {
        p::TfrmSelecionaCFOPS f(nullptr, tdb.Db(), 1);
        f.Cod_produto = 7;
        OnNextModal([this](ui::Form& m) {
            auto& s = dynamic_cast<p::TfrmSelecionaCFOPS&>(m);
            EXPECT_EQ(s.Ent.EntCfopDentro->Items().Count(), 2);  // only entry CFOPs
            // Group 1 alone is filled in, so the four remaining fields are missing and get
            // reported one at a time.
            s.Ent.EntIcmsDentro->SetText("1");
            // Only the ICMS group: each page's CST and CFOP are asked, in order, on their page.
            struct Caso {
                common::TComboBox* campo;
                int pagina;
                const char* mensagem;
            } casos[] = {{s.Ent.EntCstDentro, 0, "Informe o CST de entrada Dentro do Estado"},
                         {s.Ent.EntCfopDentro, 0, "Informe o CFOP de entrada Dentro do Estado"},
                         {s.Ent.EntCstFora, 1, "Informe o CST de entrada Fora do Estado"},
                         {s.Ent.EntCfopFora, 1, "Informe o CFOP de entrada Fora do Estado"}};
            // Each round fills in the field just reported, so the following click reaches the next
            // check. The order of the table is therefore the order in which the form checks.
            for (const auto& c : casos) {
                SCOPED_TRACE(c.mensagem);
                // The other page is shown before saving, so ending on the expected page proves
                // that the refusal switched to it.
                s.Ent.EntPaginas->SetActivePageIndex(c.pagina == 0 ? 1 : 0);
                s.BitBtn1Click();
                EXPECT_EQ(Messages().Last().text, c.mensagem);
                EXPECT_EQ(s.Ent.EntPaginas->ActivePageIndex(), c.pagina);
                // A refusal leaves the modal result unset, which is what keeps the window open for
                // the next round.
                EXPECT_EQ(s.ModalResult(), ui::mrNone);
                c.campo->SetItemIndex(c.campo->Items().Count() - 1);
            }
            s.BitBtn1Click();
        });
        EXPECT_EQ(f.ShowModal(), ui::mrOk);
    }
    // "1NS" is ICMS group 1, no substitution and PIS/COFINS exempt; the last two were never
    // touched in the window.
    EXPECT_EQ(Um("SELECT ICMS_DENTRO || TEM_SUBSTITUICAO || ISENTO_PIS_COFINS FROM PRODUTO_TRIBUTACOES_ENT"), "1NS");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO_TRIBUTACOES_ENT WHERE COD_CFOP_DENTRO > 0 AND COD_CFOP_FORA > 0 "
                 "AND CST_DENTRO <> '' AND CST_FORA <> ''"), "1");
}

TEST_F(ProdutoForms, EverySaveShowsTheSpecificationsWithThePrintPlacesAndComposition) {
    Sql("INSERT INTO REST_LOCAIS_IMP (COD_EMP, COD, DESCRICAO) VALUES (1, 1, 'COPA')");
    Sql("INSERT INTO REST_LOCAIS_IMP (COD_EMP, COD, DESCRICAO) VALUES (1, 2, 'COZINHA')");
    // Company 2 has a place with the same code 1. The window opened for company 1 must not list
    // it.
    Sql("INSERT INTO REST_LOCAIS_IMP (COD_EMP, COD, DESCRICAO) VALUES (2, 1, 'BAR')");
    // Product 91 does not exist yet: it is the code the register will give after 90. This row of
    // company 2 has to survive both saves made under company 1.
    Sql("INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL) VALUES (2, 91, 1)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (90, 'PAO')");
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    // AposGravar is deliberately left as it is here, because the window it opens after a save is
    // what this test is about.
    f.SetTag(0);
    f.Show();
    int aberturas = 0;
    // One step serves both saves and uses the counter to tell them apart. The first opening marks
    // a place and edits the composition, and the second checks that the mark was stored.
    auto especificacoes = [&](ui::Form& m) {
        auto& d = dynamic_cast<p::TFrmDefProduto&>(m);
        ++aberturas;
        ASSERT_EQ(d.cLocaisImp.size(), 2u);  // the company's places only
        if (aberturas == 1) {
            d.cLocaisImp[1]->SetChecked(true);
            d.LocaisChange();
            d.PC->SetActivePageIndex(1);
            d.EdtCodPro->SetText("90");
            // A quantity of zero is refused before anything is written; 0.25 then gives the single
            // row that the remaining checks count on.
            d.EdtQuant->SetValue(0);
            d.BtnGravaClick();
            EXPECT_EQ(Messages().Last().text, "Verifique a quantidade");
            d.EdtQuant->SetValue(0.25);
            d.BtnGravaClick();
            EXPECT_EQ(d.DBGridComp->RowCount(), 1);
            d.EdtCodPro->SetText("90");
            d.EdtQuant->SetValue(1);
            d.BtnGravaClick();  // the same component again: refused by the key
            EXPECT_EQ(Messages().Last().text, "Erro ao gravar o Produto \r\nVerifique se está gravado");
            EXPECT_EQ(d.DBGridComp->RowCount(), 1);
            // The delete button asks first; "no" keeps the component.
            Messages().Answer(ui::IDNO);
            d.BtnExclui->Click();
            EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Produto?");
            EXPECT_EQ(d.DBGridComp->RowCount(), 1);
        } else {
            EXPECT_FALSE(d.cLocaisImp[0]->Checked());
            EXPECT_TRUE(d.cLocaisImp[1]->Checked());
            // Only the second place was checked on entry, and the final query finds both places of
            // company 1 stored, so this button adds the one left out.
            d.BitBtn2Click();
        }
        d.BtnConcluir->Click();
        EXPECT_FALSE(d.Composicao().Active()) << "closing closes the composition";
    };
    OnNextModal(especificacoes);
    const std::string cod = NovoProduto(f, "SANDUICHE");
    // The highest code so far was 90, which makes this product 91, the one the prepared row of
    // company 2 refers to.
    EXPECT_EQ(cod, "91");
    f.BtnAlterarClick();
    OnNextModal(especificacoes);
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(aberturas, 2);
    // LIST follows the order of its source rows, so the sorting is done in the inner query. The
    // result is places 1 and 2 of company 1 and the untouched place 1 of company 2.
    EXPECT_EQ(Um("SELECT LIST(COD_EMP || ':' || COD_LOCAL, ' ') FROM (SELECT * FROM PRODUTO_REST_IMP WHERE COD_PRO IN (1, 91) "
                 "ORDER BY COD_EMP, COD_LOCAL)"),
              "1:1 1:2 2:1");
    EXPECT_EQ(Um("SELECT COD_PRO || '|' || COD_PRO_COMPOSICAO || '|' || QUANT FROM PRODUTOS_COMPOSICAO"), "91|90|0.250");
}

TEST_F(ProdutoForms, ThePeriodFormWritesOneRowPerMarkedProduct) {
    for (int i = 1; i <= 3; ++i)
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO) VALUES (" + std::to_string(i) + ", 'P" +
            std::to_string(i) + "', 10)");
    const std::string amanha = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date() + 1);
    p::TFrmAuxPromocao f(nullptr, tdb.Db(), {1, 2, 3});
    // The step works on f directly, as the window shown modally is that same form.
    OnNextModal([&](ui::Form&) {
        f.EdtInicio->SetText(amanha);
        f.EdtTermino->SetText(amanha);
        // With price 0 the first OK neither closes the window nor writes a row. The count of
        // exactly 3 at the end would reveal an extra batch.
        f.EdtPromocao->SetValue(0);
        f.BtnOKClick();  // no price: nothing
        f.EdtPromocao->SetValue(7.5);
        f.ComboTipo->SetItemIndex(1);
        Messages().Answer(ui::IDYES);
        f.BtnOKClick();
    });
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    // "3|7.50|1|0" means three rows, the price, the second type by its index, and no company:
    // COUNT of a column skips nulls, so 0 says that COD_EMP is null in each row.
    EXPECT_EQ(Um("SELECT COUNT(*) || '|' || MIN(VALOR_PROMOCAO) || '|' || MIN(TIPO_PROMOCAO) || '|' || "
                 "COUNT(COD_EMP) FROM PROMOCOES"),
              "3|7.50|1|0");
    // the period comes back next time
    p::TFrmAuxPromocao g(nullptr, tdb.Db(), {1});
    OnNextModal([&](ui::Form& m) {
        EXPECT_EQ(g.EdtInicio->EditText(), amanha);
        m.SetModalResult(ui::mrCancel);
    });
    g.ShowModal();
}

// F3 in the promotion's product opens the product register; F2 in its company
// the company lookup (Tag 3), whose choice is shown with the focus on the start.
TEST_F(ProdutoForms, APromotionsProductF3AndCompanyF2OpenTheirWindows) {
    backoffice::testing::ConsultaSimulada consulta;
    p::TFrmCadPromocao f(nullptr, tdb.Db(), 1);
    f.AbreForm = [&consulta](const std::string& c, int t) { consulta(c, t); };
    f.Show();
    using Aberto = std::pair<std::string, int>;
    Focus(*f.EdtCodProd);
    PressKey(ui::VK_F3);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadProduto", 0}));
    Focus(*f.EdtCodEmp);
    // The choice carries a code but an empty name. The company name expected below therefore has
    // to come from the form's own lookup.
    consulta.escolha = {"1", "", {}};
    PressKey(ui::VK_F2);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsEmp", 3}));
    EXPECT_EQ(f.EdtCodEmp->Text(), "1");
    EXPECT_EQ(f.EdtNomeEmp->Text(), Um("SELECT RAZAO_EMP FROM EMPRESA WHERE COD_EMP = 1"));
    EXPECT_TRUE(f.EdtInicio->Focused());
    f.Close();
}

// A product chosen in the lookup does what its typed code does: the sale price
// shows (9,90) and a promotion below it is taken. The focus may stay in the
// code when the lookup closes (a real display gives the window back later),
// so the choice may not wait for the field's exit.
TEST_F(ProdutoForms, APromotionProductChosenByTheLookupShowsItsPriceAsTheTypedCode) {
    ProdutoCafe();
    struct Caso {
        const char* via;
        bool focoSai;  // the field after the code can take the focus
    } casos[] = {{"typed", true}, {"lookup", true}, {"lookup, the focus staying", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.via);
        p::TFrmCadPromocao f(nullptr, tdb.Db(), 1);
        f.Show();
        // Disabling the company field leaves the focus no next field to go to, which reproduces a
        // lookup that closes with the focus still on the code.
        f.EdtCodEmp->SetEnabled(c.focoSai);
        Focus(*f.EdtCodProd);
        if (std::string(c.via) == "typed") {
            Type("1");
            // The exit handler is called directly, so the typed code is looked up without moving
            // the focus.
            ASSERT_TRUE(f.EdtCodProdExit());
        } else {
            OnNextModal([this](ui::Form& m) {
                auto& l = dynamic_cast<common::consultas::TFrmConsProd&>(m);
                l.ComboCons->SetItemIndex(1);  // "NOME"
                l.ComboConsChange();
                l.EdtCons->SetText("CAFE");
                l.BtnOkClick();
                // If the search found nothing, this shows the last message as the reason, ahead of
                // the less telling failures that would follow.
                EXPECT_TRUE(l.Dados().Active() && !l.Dados().IsEmpty()) << Messages().Last().text;
                l.BtnLocalizarClick();
                if (m.Visible()) m.Close();
            });
            PressKey(ui::VK_F2);
        }
        EXPECT_EQ(f.EdtNomeProd->Text(), "CAFE");
        EXPECT_DOUBLE_EQ(f.EdtPrecoVenda->Value(), 9.9);
        // Below the sale price: the confirmation, not the refusal (not confirmed here).
        f.EdtPromocao->SetValue(5);
        // Answering No keeps the promotion from being stored. The question appearing at all shows
        // that 5 was compared with 9,90 and not with a blank sale price.
        Messages().Answer(ui::IDNO);
        f.EdtPromocaoExit();
        EXPECT_EQ(Messages().Last().text, "Confirma a Promoção?");
        f.Close();
    }
}

TEST_F(ProdutoForms, ThePromotionRegisterRefusesAPriceAboveTheSalePriceAndAPastEnd) {
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO) VALUES (1, 'CAFE', 10)");
    p::TFrmCadPromocao f(nullptr, tdb.Db(), 1);
    f.Show();
    f.EdtCodProd->SetText("1");
    ASSERT_TRUE(f.EdtCodProdExit());
    EXPECT_EQ(f.EdtNomeProd->Text(), "CAFE");
    // One cent above the sale price of 10, the smallest excess; exactly 10 is accepted further
    // down.
    f.EdtPromocao->SetValue(10.01);
    f.EdtPromocaoExit();
    EXPECT_EQ(Messages().Last().text, "O preço de promocional está maior que o preco de venda");
    f.EdtTermino->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date() - 1));
    // The start is put before the end, and the price of 9 is a valid one, so only the rule about
    // an end already past can refuse this entry.
    f.EdtInicio->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date() - 2));
    f.EdtPromocao->SetValue(9);
    f.EdtPromocaoExit();
    EXPECT_EQ(Messages().Last().text, "O término tem que ser maior ou igual hoje");
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    f.EdtInicio->SetText(hoje);
    f.EdtTermino->SetText(hoje);
    f.EdtPromocao->SetValue(10);  // equal to the sale price: accepted
    Messages().Answer(ui::IDYES);
    f.EdtPromocaoExit();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PROMOCOES"), "1");
    // The saved promotion appears in the grid at once, without reopening the form.
    EXPECT_EQ(f.DBGrid1->RowCount(), 1);
    EXPECT_EQ(f.DBGrid1->CellText(8, 0), "PANFLETO");
}

// A start typed as 31/02/2027 and left by a click in the next field: the save
// says "Data Inválida" and stores nothing (before, 1899-12-30 was saved).
TEST_F(ProdutoForms, APromotionsImpossibleStartLeftByAClickIsRefusedAtTheSave) {
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO) VALUES (1, 'CAFE', 10)");
    p::TFrmCadPromocao f(nullptr, tdb.Db(), 1);
    f.Show();
    f.EdtCodProd->SetText("1");
    ASSERT_TRUE(f.EdtCodProdExit());
    // The same mistake is tried in each of the two date fields. Both dates are reset to today
    // first, so only the field under test is wrong.
    for (auto* campo : {f.EdtInicio, f.EdtTermino}) {
        SCOPED_TRACE(campo->Name());
        const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
        f.EdtInicio->SetText(hoje);
        f.EdtTermino->SetText(hoje);
        campo->SetText("31/02/2027");
        Focus(*f.EdtPromocao);  // the click: no keyboard exit
        f.EdtPromocao->SetValue(9);
        Messages().Clear();
        // A Yes is ready in case the form asks for confirmation, so an empty table means that the
        // date stopped the save and not a missing answer.
        Messages().Answer(ui::IDYES);
        f.EdtPromocaoExit();
        bool recusou = false;
        // All shown messages are searched because other boxes may come before or after the one
        // about the date.
        for (const auto& m : Messages().Shown()) recusou = recusou || m.text == "Data Inválida";
        EXPECT_TRUE(recusou);
        EXPECT_EQ(Um("SELECT COUNT(*) FROM PROMOCOES"), "0");
    }
    f.Close();
}

// The price left by Enter or Tab starts the entry (the keys pass over
// Cancelar); left for Cancelar by a click, nothing is saved and Cancelar clears.
TEST_F(ProdutoForms, ThePromotionIsSavedByTheKeysFromThePriceAndNotWhenCancelarIsClicked) {
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO) VALUES (1, 'CAFE', 10)");
    p::TFrmCadPromocao f(nullptr, tdb.Db(), 1);
    f.Show();
    struct Caso {
        const char* como;
        std::function<void()> sai;
        const char* promocoes;
    };
    // The expected counts build up over the rounds: Enter saves the first promotion, Tab the
    // second, and Cancelar must leave the total at 2.
    const Caso casos[] = {
        {"Enter", [] { PressKey(ui::VK_RETURN); }, "1"},
        {"Tab", [] { PressKey(ui::VK_TAB); }, "2"},
        {"Cancelar", [&] {
             Focus(*f.BtnCancelar);
             f.BtnCancelar->Click();
         }, "2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        f.EdtCodProd->SetText("1");
        ASSERT_TRUE(f.EdtCodProdExit());
        Focus(*f.EdtPromocao);
        f.EdtPromocao->SetValue(7);
        if (std::string(c.como) != "Cancelar") Messages().Answer(ui::IDYES);
        c.sai();
        ProcessEvents();
        EXPECT_EQ(Um("SELECT COUNT(*) FROM PROMOCOES"), c.promocoes);
        // Whichever way the price was left, the form ends empty with the focus on the product
        // code, ready for the next entry.
        EXPECT_EQ(f.EdtCodProd->Text(), "");
        EXPECT_EQ(f.ActiveControl(), f.EdtCodProd);
    }
    f.Close();
}

// A product chosen in the lookup (F2) comes with its sale price, as one
// typed does, so its promotion is checked against that price and saved.
TEST_F(ProdutoForms, APromotionOfAProductChosenInTheLookupIsSaved) {
    ProdutoCafe();
    p::TFrmCadPromocao f(nullptr, tdb.Db(), 1);
    f.Show();
    f.EdtCodProd->SetText("1");
    ASSERT_TRUE(f.EdtCodProdExit());
    // This first promotion, typed at 5, shows that a lookup works after an earlier save on the
    // same form. The one made through the lookup uses 7, so the final query can tell them apart.
    f.EdtPromocao->SetValue(5);
    Messages().Answer(ui::IDYES);
    f.EdtPromocaoExit();
    Focus(*f.EdtCodProd);
    OnNextModal([&](ui::Form& m) {
        auto& c = dynamic_cast<p::TFrmConsProd&>(m);
        c.ComboCons->SetItemIndex(1);  // "NOME"
        c.ComboConsChange();
        c.EdtCons->SetText("CAFE");
        c.BtnOkClick();
        ASSERT_EQ(c.DBGrid->RowCount(), 1);
        c.BtnLocalizarClick();
    });
    PressKey(ui::VK_F2);
    ProcessEvents();
    EXPECT_EQ(f.EdtCodProd->Text(), "1");
    EXPECT_EQ(f.EdtNomeProd->Text(), "CAFE");
    EXPECT_EQ(f.EdtPrecoVenda->Value(), 9.9);
    // The chosen product sends the focus on to the company, just as leaving a typed code would.
    EXPECT_EQ(f.ActiveControl(), f.EdtCodEmp);
    Focus(*f.EdtPromocao);
    f.EdtPromocao->SetValue(7);
    Messages().Answer(ui::IDYES);
    // Enter in the price field starts the save, so no exit handler is called by hand here.
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PROMOCOES WHERE COD_PRO = 1 AND VALOR_PROMOCAO = 7"), "1");
    f.Close();
}

// The listed row is altered in place (its code kept) and deleted after the
// question; a refused right is the service's plain message.
TEST_F(ProdutoForms, ThePromotionRegisterAltersAndDeletesTheListedRow) {
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO) VALUES (1, 'CAFE', 10)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO) VALUES (2, 'ACUCAR', 8)");
    p::TFrmCadPromocao f(nullptr, tdb.Db(), 1);
    f.Show();
    for (const char* cod : {"1", "2"}) {
        f.EdtCodProd->SetText(cod);
        ASSERT_TRUE(f.EdtCodProdExit());
        f.EdtPromocao->SetValue(7);
        Messages().Answer(ui::IDYES);
        f.EdtPromocaoExit();
    }
    const auto promocoes = [&] {
        // Gives every promotion as code, product and price in code order, so that one text
        // comparison shows a changed, added or missing row.
        return Um("SELECT LIST(COD_PROMOCAO || ':' || COD_PRO || ':' || VALOR_PROMOCAO, ' ') FROM "
                  "(SELECT * FROM PROMOCOES ORDER BY COD_PROMOCAO)");
    };
    ASSERT_EQ(promocoes(), "1:1:7.00 2:2:7.00");
    ASSERT_EQ(f.DBGrid1->CellText(2, 0), "ACUCAR");  // by name: the second promotion first
    // Altera acts on the grid's current row, which is the first: ACUCAR, promotion 2.
    f.BtnAlteraClick();
    EXPECT_EQ(f.cod_promocao->Text(), "2");
    // The row brings back the product code but the sale price is read when the code is left.
    // Without this call the new price would have nothing to be compared with.
    ASSERT_TRUE(f.EdtCodProdExit());  // the sale price comes back with the product
    f.EdtPromocao->SetValue(6.5);
    Messages().Answer(ui::IDYES);
    f.EdtPromocaoExit();
    EXPECT_EQ(promocoes(), "1:1:7.00 2:2:6.50");
    // After saving the change the form is back to entering a new promotion, so the next save will
    // not overwrite promotion 2.
    EXPECT_TRUE(f.inserindo);
    EXPECT_EQ(f.EdtCodProd->Text(), "");

    Messages().Answer(ui::IDNO);
    f.BtnDeleteClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão da Promoção?");
    // The second button is the default one, so pressing Enter by habit answers No and deletes
    // nothing.
    EXPECT_EQ(Messages().Last().flags, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2);
    EXPECT_EQ(promocoes(), "1:1:7.00 2:2:6.50");
    Messages().Answer(ui::IDYES);
    // The grid still stands on the ACUCAR row, so promotion 2 is deleted and CAFE remains as the
    // only row.
    f.BtnDeleteClick();
    EXPECT_EQ(promocoes(), "1:1:7.00");
    EXPECT_EQ(f.DBGrid1->RowCount(), 1);

    common::DefineVerificaAcesso([](std::string_view, std::string_view tipo) { return tipo != "E"; });
    Messages().Answer(ui::IDYES);
    f.BtnDeleteClick();
    EXPECT_EQ(Messages().Last().text, common::kSemPermissao);
    // The product register titles its refusals "Aviso"; this register passes on the service's
    // message under a different title.
    EXPECT_NE(Messages().Last().title, "Aviso");
    EXPECT_EQ(promocoes(), "1:1:7.00");
    f.Close();
}

}  // namespace

namespace {

// F2 in the group lists the typed section's groups, in the subgroup the typed
// group's subgroups (Tag 1); without the codes they hang on nothing opens. The
// buttons beside the code edits open the lookup and the register.
TEST_F(ProdutoForms, GroupLookupsNeedTheirSectionAndTheCodeButtonsOpenTheirWindows) {
    Sql("INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (1, 1, 'GRAOS')");
    Sql("INSERT INTO SECAO_GRUPO_SUBGRUPO (COD_SEC, COD_GRUPO, COD_SUBGRUPO, DESCRICAO) VALUES (1, 1, 2, 'FEIJAO')");
    p::JanelasDoCadastro j;
    // Both lookups get the same substitute window, so the queued step tells them apart by the
    // receiver name it is given.
    j.consultaGrupo = j.consultaSubGrupo = [](ui::Component* o, platform::db::Database& d) {
        return p::CriaTFrmConsLab(o, d);  // any lookup: the step below answers for it
    };
    p::DefineJanelasDoCadastro(j);
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    std::map<std::string, platform::db::Value> filtros;
    const auto escolhe = [&](const char* consulta, const char* codigo, const char* nome) {
        OnNextModal([&, consulta, codigo, nome](ui::Form& m) {
            auto& c = dynamic_cast<common::TFrmConsTabela&>(m);
            EXPECT_EQ(c.Tag(), 1);
            // The filters are copied out while the window exists, so they can be checked after it
            // has closed.
            filtros = c.filtros;
            if (const auto* r = common::ReceptoresDe(consulta).Busca(1)) (*r)({codigo, nome, {}});
            m.SetModalResult(ui::mrOk);
        });
    };
    f.Cod_sec->SetText("");
    Focus(*f.EdtCodGrupo);
    PressKey(ui::VK_F2);  // no section: nothing opens (an opened one would fail the test)
    // Set by code without leaving the field: the group lookup reads the section from the edit at
    // the moment F2 is pressed.
    f.Cod_sec->SetText("1");
    Focus(*f.EdtCodGrupo);
    escolhe("FrmConsGrupo", "1", "GRAOS");
    PressKey(ui::VK_F2);
    EXPECT_EQ(f.EdtCodGrupo->Text(), "1");
    EXPECT_EQ(f.EdtNomeGrupo->Text(), "GRAOS");
    // The section reaches the lookup as a filter value named SEC; the subgroup lookup gets the
    // group in the same way under GRUPO.
    EXPECT_EQ(filtros["SEC"].AsInteger(), 1);
    Focus(*f.EdtCodSubGrupo);
    escolhe("FrmConsSubGrupo", "2", "FEIJAO");
    PressKey(ui::VK_F2);
    EXPECT_EQ(f.EdtNomeSubGrupo->Text(), "FEIJAO");
    EXPECT_EQ(filtros["GRUPO"].AsInteger(), 1);
    // The stock sector's register opens by its button.
    const auto& botoes = f.BotoesDosCodigos();
    // The buttons are found through the code field they belong to, so the order of the list does
    // not matter here.
    const auto setor = std::find_if(botoes.begin(), botoes.end(), [&](const auto& b) { return b.codigo == f.EdtCodSetorEstoque; });
    ASSERT_NE(setor, botoes.end());
    OnNextModal([](ui::Form& m) {
        // The class of the opened window is checked, not just that something opened.
        EXPECT_NE(dynamic_cast<p::TFrmCadSetorEstoque*>(&m), nullptr);
        m.SetModalResult(ui::mrCancel);
    });
    setor->cadastrar->Click();
    EXPECT_EQ(botoes.size(), 13u);  // five on page "Produto", four ICMS groups and four CFOPs
    f.BtnCancelarClick();
    f.Close();
    // The substitute lookups are registered for the whole program, so the defaults are restored
    // before the test ends.
    p::DefineJanelasDoCadastro({});
}

// Each code field of the register looks its name up on leaving: a code not
// registered shows the field's message and takes the focus back; a group
// needs its section first; the first ICMS group of a new product fills the
// other three.
TEST_F(ProdutoForms, TheCodeFieldsLookUpTheirNamesOnLeaving) {
    // Stored with blanks around it: the name shown for the group must be trimmed to GRAOS.
    Sql("INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (1, 1, ' GRAOS ')");
    p::TFrmCadProduto f(nullptr, tdb.Db(), 1, 1);
    f.AposGravar = {};
    f.SetTag(0);
    f.Show();
    // One visit to a code field: the page it is on, the text typed, the control the focus moves
    // to, and the message and name expected. The last member defaults to blank, so accepted cases
    // can leave it out.
    struct Caso {
        int pagina;
        common::TEdit *codigo, *nome;
        ui::Control* depois;
        const char* texto;
        const char* mensagem;  // nullptr: found
        const char* esperado;  // the name shown
        const char* correcao = "";  // typed after a refusal, so that leaving it is quiet again
    };
    using F = p::TFrmCadProduto;
    // The cases share one form, so their order counts. A blank manufacturer is refused like an
    // unknown one, "01" finds stock sector 1 because the code is compared as a number, and the
    // ICMS case with group 1 comes after the one that restores 4, so that its copying shows at the
    // end.
    const Caso casos[] = {
        {F::pgProduto, f.cod_lab, f.EdtNomeLab, f.EdtNome, "9", "Fabricante não Cadastrado", "", "1"},
        {F::pgProduto, f.cod_lab, f.EdtNomeLab, f.EdtNome, "", "Fabricante não Cadastrado", "", "1"},
        {F::pgProduto, f.cod_lab, f.EdtNomeLab, f.EdtNome, "1", nullptr, "DIVERSOS"},
        {F::pgProduto, f.Cod_sec, f.EdtNomeSec, f.EdtNome, "9", "Seção não Cadastrada", "", "1"},
        {F::pgProduto, f.EdtCodUndSaida, f.EdtNomeUndSaida, f.EdtNome, "9", "Unidade não Cadastrada", "", "1"},
        {F::pgProduto, f.EdtCodSetorEstoque, f.EdtNomeSetorEstoque, f.EdtNome, "01", nullptr, "LOJA"},
        {F::pgFiscal, f.EdtCFOPVEstCont, f.EdtNomeCFOPVEstCont, f.EdtNCM, "9999", "CFOP não Cadastrado", "", "5102"},
        {F::pgFiscal, f.EdtCFOPVEstCont, f.EdtNomeCFOPVEstCont, f.EdtNCM, "5405", nullptr, "CFOP 5405"},
        {F::pgFiscal, f.EdtICMSCFFora, f.EdtNomeICMSCFFora, f.EdtNCM, "8", "Grupo de ICMS não Cadastrado", "", "4"},
        {F::pgFiscal, f.EdtICMSContEst, f.EdtNomeICMSContEST, f.EdtNCM, "1", nullptr, "SUBSTITUICAO"},
        {F::pgEstoque, f.EdtProdEstoque, f.EdtNomeProdEstoque, f.EdtNomeProdEstoque, "55", "Produto não Cadastrado", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo->Name() + " \"" + c.texto + "\"");
        // The page has to be shown before its field can take the focus.
        f.PC->SetActivePageIndex(c.pagina);
        Focus(*c.codigo);
        c.codigo->SetText(c.texto);
        const auto antes = Messages().Shown().size();
        Focus(*c.depois);
        ProcessEvents();
        EXPECT_EQ(c.nome->Text(), c.esperado);
        if (c.mensagem) {
            ASSERT_EQ(Messages().Shown().size(), antes + 1);
            EXPECT_EQ(Messages().Last().text, c.mensagem);
            EXPECT_EQ(f.ActiveControl(), c.codigo);
            EXPECT_EQ(c.codigo->Text(), c.texto);  // kept for correcting
            // The refused code would be refused again when the next case moves the focus away,
            // adding a message to its count. A valid code avoids that.
            c.codigo->SetText(c.correcao);
        } else {
            EXPECT_EQ(Messages().Shown().size(), antes);
        }
    }
    // the first ICMS group typed on a new product is every profile's
    EXPECT_EQ(f.EdtICMSCFEst->Text() + f.EdtICMSContFora->Text() + f.EdtICMSCFFora->Text(), "111");
    // groups: the section first, then the section's own groups
    f.PC->SetActivePageIndex(F::pgProduto);
    f.Cod_sec->SetText("");
    Focus(*f.EdtCodGrupo);
    f.EdtCodGrupo->SetText("1");
    Focus(*f.EdtNome);
    // Without a section the typed group is cleared and the focus goes to the section, since a
    // group code has meaning only inside its section.
    EXPECT_EQ(f.EdtCodGrupo->Text(), "");
    EXPECT_EQ(f.ActiveControl(), f.Cod_sec);
    f.Cod_sec->SetText("1");
    for (auto [codigo, mensagem, nome] : {std::tuple{"2", "Grupo não Cadastrado", ""}, {"1", "", "GRAOS"}}) {
        Focus(*f.EdtCodGrupo);
        f.EdtCodGrupo->SetText(codigo);
        const auto antes = Messages().Shown().size();
        Focus(*f.EdtNome);
        EXPECT_EQ(f.EdtNomeGrupo->Text(), nome) << codigo;
        if (*mensagem) {
            EXPECT_EQ(Messages().Last().text, mensagem);
            // Unlike the other code fields, which keep the wrong text for correcting, the group is
            // cleared when it is not found.
            EXPECT_EQ(f.EdtCodGrupo->Text(), "");
            EXPECT_EQ(f.ActiveControl(), f.EdtCodGrupo);
        } else {
            EXPECT_EQ(Messages().Shown().size(), antes);
        }
    }
}

// The promotion register names the typed product (with its sale price) and
// company, or refuses the code with the field's message.
TEST_F(ProdutoForms, ThePromotionRegisterNamesTheProductAndTheCompany) {
    // The blanks around the name show a difference between the two product fields: the entry field
    // trims it to CAFE, the other shows it as stored.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO) VALUES (1, ' CAFE ', 10)");
    p::TFrmCadPromocao f(nullptr, tdb.Db(), 1);
    f.Show();
    const std::string empresa = Um("SELECT RAZAO_EMP FROM EMPRESA WHERE COD_EMP = 1");
    struct Caso {
        common::TEdit *codigo, *nome;
        ui::Control* depois;
        const char* texto;
        const char* mensagem;
        std::string esperado;
        double preco;
    };
    // The price column is compared only for the entry's product. An unknown product must bring the
    // sale price back to 0, and an empty company is accepted, with a blank name.
    const Caso casos[] = {
        {f.EdtCodProd, f.EdtNomeProd, f.EdtCodEmp, "1", nullptr, "CAFE", 10},
        {f.EdtCodProd, f.EdtNomeProd, f.EdtCodEmp, "9", "Produto não Cadastrado", "", 0},
        {f.EdtCodEmp, f.EdtNomeEmp, f.EdtInicio, "9", "Empresa não Cadastrada", "", 0},
        {f.EdtCodEmp, f.EdtNomeEmp, f.EdtInicio, "1", nullptr, empresa, 0},
        {f.EdtCodEmp, f.EdtNomeEmp, f.EdtInicio, "", nullptr, "", 0},
        {f.EdtCodProd1, f.EdtNomeProd1, f.EdtData, "9", "Produto não Cadastrado", "", 0},
        {f.EdtCodProd1, f.EdtNomeProd1, f.EdtData, "1", nullptr, " CAFE ", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo->Name() + " \"" + c.texto + "\"");
        Focus(*c.codigo);
        c.codigo->SetText(c.texto);
        const auto antes = Messages().Shown().size();
        Focus(*c.depois);
        ProcessEvents();
        EXPECT_EQ(c.nome->Text(), c.esperado);
        // The other code fields do not set the sale price, so it is checked only when the entry's
        // product was the one left.
        if (c.codigo == f.EdtCodProd) {
            EXPECT_EQ(f.EdtPrecoVenda->Value(), c.preco);
        }
        if (c.mensagem) {
            EXPECT_EQ(Messages().Last().text, c.mensagem);
            EXPECT_EQ(f.ActiveControl(), c.codigo);
            // Code 1 exists both as a product and as a company, so this one correction suits every
            // refused field and leaving it stays quiet.
            c.codigo->SetText("1");
        } else {
            EXPECT_EQ(Messages().Shown().size(), antes);
        }
    }
    // A refused code, left for the promotional price still empty: the code's
    // message once and the focus back on it (the price's own check waits).
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    // A wrong text in a field, the message it must give, and the valid text that lets the next
    // round start without a refusal.
    struct Volta {
        ui::CustomEdit* campo;
        const char *texto, *mensagem;
        std::string correcao;
    };
    for (const auto& v : {Volta{f.EdtCodEmp, "9", "Empresa não Cadastrada", "1"},
                          Volta{f.EdtCodProd, "9", "Produto não Cadastrado", "1"},
                          Volta{f.EdtInicio, "99/99/9999", "Data Inválida", hoje}}) {
        SCOPED_TRACE(v.campo->Name());
        Focus(*v.campo);
        v.campo->SetText(v.texto);
        // A price of 0 would draw its own complaint when left. Exactly one message below shows
        // that this check does not run while the focus is on its way back to the refused field.
        f.EdtPromocao->SetValue(0);
        const auto antes = Messages().Shown().size();
        Focus(*f.EdtPromocao);
        ProcessEvents();
        ASSERT_EQ(Messages().Shown().size(), antes + 1);
        EXPECT_EQ(Messages().Last().text, v.mensagem);
        EXPECT_EQ(f.ActiveControl(), v.campo);
        v.campo->SetText(v.correcao);
    }
    f.Close();
}

}  // namespace
