// What the program hands the supplier-XML import, through the real product
// forms on the demo station: the entry-taxation form, the product lookup
// with Tag 98 and the product register on a line's product.
#include <backoffice/forms_compras.h>
#include <backoffice/products/cadastro_produto_form.h>
#include <backoffice/products/consulta_produto_form.h>
#include <backoffice/purchases/importxml_form.h>
#include <common/table_register_forms.h>

#include "backoffice/tests/form_station.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
namespace p = backoffice::products;

// ctx_ comes from the program's own factory and not from stubs, so a callback left unwired fails
// the ASSERT_TRUE at the start of a test. The tests share one seeded product, number 7, whose
// entry quantity of 12 is the value checked by the lookup and register tests.
class ImportacaoHooks : public backoffice::testing::FormStation {
protected:
    // The base SetUp runs first because the statements go through its station. The reference rows
    // use UPDATE OR INSERT with MATCHING, so a row already there is overwritten. Product 7 is a
    // plain INSERT and must not exist yet; it comes last because it refers to code 1 of the tables
    // before it.
    void SetUp() override {
        FormStation::SetUp();
        for (const char* s : {"UPDATE OR INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (1, 'DIVERSOS') MATCHING (COD_LAB)",
                              "UPDATE OR INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA') MATCHING (COD_SEC)",
                              "UPDATE OR INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN') MATCHING (CODIGO)",
                              "UPDATE OR INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (1, 'LOJA', 1) "
                              "MATCHING (CODIGO)",
                              "UPDATE OR INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) "
                              "VALUES (1, 'TRIBUTADO', 'N', 18) MATCHING (COD_GRP)",
                              "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_LAB, COD_SEC, ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, "
                              "CODIGO_UNIDADE_SAIDA, CODIGO_SETOR_ESTOQUE, QUANT_UNIDADE_ENTRADA, ATIVO_PRO) "
                              "VALUES (7, 'MILHO VERDE', 1, 1, 1, 1, 1, 1, 12, 'S')"})
            Sql(s);
        ctx_ = backoffice::ContextoImportacaoDoPrograma();
    }
    backoffice::purchases::ContextoImportacao ctx_;
};

TEST_F(ImportacaoHooks, TheTaxCheckOpensTheEntryTaxationFormOnTheLinesProduct) {
    ASSERT_TRUE(ctx_.verificaTributacao);
    std::string titulo;
    // The handler is registered before the call, because the callback shows the form modally and
    // returns only once it is closed. It writes to titulo by reference, so the caption can be
    // compared afterwards.
    OnNextModal([&](ui::Form& m) {
        auto& f = dynamic_cast<p::TfrmSelecionaCFOPS&>(m);
        titulo = f.LProduto->Caption();
        f.BitBtn2Click();
    });
    // The name passed differs from the stored 'MILHO VERDE', so the caption shows that the form
    // takes the text of the line and not the one in PRODUTO.
    EXPECT_FALSE(ctx_.verificaTributacao(7, "MILHO VERDE NOTA"));
    EXPECT_EQ(titulo, "MILHO VERDE NOTA");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO_TRIBUTACOES_ENT"), "0");
    OnNextModal([](ui::Form& m) {
        auto& f = dynamic_cast<p::TfrmSelecionaCFOPS&>(m);
        // The last entry of each of the four lists is picked, so the test depends on no particular
        // code. With 5 entries the index is 4.
        for (auto* c : {f.Ent.EntCstDentro, f.Ent.EntCfopDentro, f.Ent.EntCstFora, f.Ent.EntCfopFora})
            c->SetItemIndex(c->Items().Count() - 1);
        f.BitBtn1Click();
    });
    EXPECT_TRUE(ctx_.verificaTributacao(7, "MILHO VERDE NOTA"));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO_TRIBUTACOES_ENT WHERE COD_PROD = 7"), "1");
}

TEST_F(ImportacaoHooks, TheLookupWithTag98HandsBackTheProductAndItsEntryFactor) {
    ASSERT_TRUE(ctx_.consultaProduto);
    OnNextModal([](ui::Form& m) {
        auto& c = dynamic_cast<p::TFrmConsProd&>(m);
        EXPECT_EQ(c.Tag(), 98);
        EXPECT_TRUE(c.Men->Visible());
        EXPECT_EQ(c.Men->Caption(), "ASSOCIAÇÃO : MILHO NOTA");
        // The change handler is called by hand after the index is set, so the search by name is in
        // force before the text is typed and searched.
        c.ComboCons->SetItemIndex(1);  // "Nome"
        c.ComboConsChange();
        c.EdtCons->SetText("MILHO");
        c.BtnOkClick();
        c.BtnLocalizarClick();
    });
    int cod = 0;
    // Starts at 1, a value other than the product's 12, so the comparison below can only pass if
    // the callback wrote the factor.
    platform::sys::Currency fator(1);
    EXPECT_TRUE(ctx_.consultaProduto("ASSOCIAÇÃO : MILHO NOTA", cod, fator));
    EXPECT_EQ(cod, 7);
    EXPECT_EQ(fator, platform::sys::Currency(12));
    // closed without a choice: nothing changes
    OnNextModal([](ui::Form& m) { m.Close(); });
    // Set back to 0 because the first lookup left 7 here; otherwise a callback that wrote 7 again
    // would go unnoticed.
    cod = 0;
    EXPECT_FALSE(ctx_.consultaProduto("ASSOCIAÇÃO : MILHO NOTA", cod, fator));
    EXPECT_EQ(cod, 0);
}

// The entry-type lookup of the import (Tag 9) hands the row chosen by a double click on its list back to
// the type field; an exit type is refused there and the lookup stays open.
TEST_F(ImportacaoHooks, TheEntryTypeLookupHandsTheChosenRowBack) {
    backoffice::purchases::TImportXML f(nullptr, dm_->IBDatabase(), ctx_);
    f.Show();
    // An empty `esperado` means that no message is checked. The final Close is for the refused
    // type: the lookup is still showing then, and its modal loop would not end by itself.
    auto escolhe = [&](int codEs, const char* esperado) {
        OnNextModal([&, codEs, esperado](ui::Form& m) {
            auto& c = dynamic_cast<common::TFrmConsTabela&>(m);
            EXPECT_EQ(c.Tag(), 9);
            c.BtnOKClick();
            ASSERT_TRUE(c.Dados().Locate("COD_ES", codEs));
            c.DBGrid->OnDblClick(*c.DBGrid);
            if (*esperado) { EXPECT_EQ(Messages().Last().text, esperado); }
            if (c.Showing()) c.Close();
        });
        f.BtnConsTipo->Click();
    };
    escolhe(3, "Este tipo pertence a Saídas");
    EXPECT_EQ(f.EdtCodTipo->Text(), "");
    escolhe(1, "");
    EXPECT_EQ(f.EdtCodTipo->Text(), "1");
    EXPECT_EQ(f.EdtNomeTipo->Text(), "COMPRA PARA REVENDA");
    f.Close();
}

TEST_F(ImportacaoHooks, TheFactorEditOpensTheRegisterOnTheProduct) {
    ASSERT_TRUE(ctx_.editaProduto);
    std::string nome, fator;
    // Neither -1 is an expected result, so a register that never opened fails the checks on tag
    // and page.
    int tag = -1, pagina = -1;
    OnNextModal([&](ui::Form& m) {
        auto& f = dynamic_cast<p::TFrmCadProduto&>(m);
        nome = f.EdtNome->Text();
        fator = f.EdtQuantEnt->Text();
        tag = f.Tag();
        pagina = f.PC->ActivePageIndex();
        f.Close();
    });
    ctx_.editaProduto(7);
    EXPECT_EQ(nome, "MILHO VERDE");
    EXPECT_EQ(fator, "12,00");
    EXPECT_EQ(tag, 1);
    EXPECT_EQ(pagina, p::TFrmCadProduto::pgProduto);
}

}  // namespace
