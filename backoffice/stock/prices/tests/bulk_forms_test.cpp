// The section move and the tax change opened from the price list over its
// selection, on screen over a database made from db/.
#include "backoffice/stock/prices/bulk_forms.h"

#include "../../../products/tests/registros_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

namespace ui = platform::ui;
namespace pr = backoffice::stock::prices;

// Pictures go where MV_UI_PNG_DIR says, else into the test's folder.
std::string Png(const std::string& pasta, const std::string& nome) {
    // getenv gives null when the variable is not set, and then the caller's folder is used.
    const char* d = std::getenv("MV_UI_PNG_DIR");
    return (std::filesystem::path(d ? d : pasta) / nome).string();
}

// Shows the price list filtered by section 1 over three active products that all belong to it. A
// product moved to section 2 therefore drops out of the list at the next reload, which the move
// test uses to see that the reload took place.
class Lote : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        // The base class goes first because the inserts and the form below work on the database it
        // holds.
        RegistrosTest::SetUp();
        for (const char* s : {
                 "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')",
                 "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (2, 'BEBIDAS')",
                 "INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (2, 1, 'SUCOS')",
                 "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (3, 'ICMS 18', 'I', 18)",
                 "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (4, 'UN')",
                 "INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (5, 'DEPOSITO', 1)",
                 "INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (6, 'LOJA', 1)",
             })
            Sql(s);
        for (int cod : {1, 2, 3})
            Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA, "
                "CODIGO_SETOR_ESTOQUE, ATIVO_PRO, ALIQUOTA_PIS) VALUES (" + std::to_string(cod) + ", 'PRODUTO " +
                std::to_string(cod) + "', 1, 3, 4, 5, 'S', 1.65)");
        form = std::make_unique<pr::TFrmAlteraPreco>(nullptr, tdb.Db(), 1, 0);
        form->Show();
        form->ComboCons->SetItemIndex(pr::crSecao);
        form->ComboConsChange();
        form->EdtCodSec->SetText("1");
        form->BtnOkClick();
    }
    void TearDown() override {
        // The form keeps a reference to the test database, so it must be gone before the base
        // class tears that down.
        form.reset();
        RegistrosTest::TearDown();
    }
    std::unique_ptr<pr::TFrmAlteraPreco> form;
};

TEST_F(Lote, SectionMoveStartsFromTheCurrentRowAndMovesTheSelection) {
    auto& lista = *form;
    // The marks end on rows 0 and 2, while toggling row 1 twice leaves it current but unmarked.
    // Current row and selection thus differ, and the test can tell which of them the move follows.
    lista.DBGrid1->SelectRow(0);
    lista.DBGrid1->ToggleRow(2);
    lista.DBGrid1->ToggleRow(1);
    lista.DBGrid1->ToggleRow(1);  // the current row, not selected
    ASSERT_EQ(lista.Atual()->CODPRO, 2);
    int vezes = 0;
    auto abre = [&](std::function<void(pr::TFrmAlterarSecao&)> f) {
        // The handler has to be in place before F7, since the key press returns only after the
        // modal form has closed. The counter guards against a form that never opened, whose checks
        // would otherwise be skipped silently. The cast to a reference throws if another form
        // appears.
        OnNextModal([&vezes, f](ui::Form& j) {
            ++vezes;
            f(dynamic_cast<pr::TFrmAlterarSecao&>(j));
        });
        Focus(*lista.DBGrid1);
        PressKey(ui::VK_F7);
    };
    abre([&](pr::TFrmAlterarSecao& f) {
        EXPECT_EQ(f.Caption(), "Alterar Seção/Setor Estoque");
        EXPECT_EQ(f.EdtCodSec->Text(), "1");
        EXPECT_EQ(f.EdtNomeSec->Text(), "MERCEARIA");
        EXPECT_EQ(f.EdtNomeSetor->Text(), "DEPOSITO");
        SavePng(f, Png(home.Path(), "TFrmAlterarSecao.png"));
        // An unknown group is refused on leaving it.
        Focus(*f.EdtCodGrupo);
        // No group 9 is inserted. Moving the focus to the sector triggers the lookup, which
        // reports the code and clears it.
        f.EdtCodGrupo->SetText("9");
        Focus(*f.EdtCodSetor);
        EXPECT_EQ(Messages().Last().text, "Grupo não Cadastrado");
        EXPECT_EQ(f.EdtCodGrupo->Text(), "");
        // Group 1 exists only under section 2, so the section has to change before the group is
        // looked up.
        f.EdtCodSec->SetText("2");
        f.EdtCodGrupo->SetText("1");
        EXPECT_TRUE(f.SaiCodigo(*f.EdtCodGrupo));
        EXPECT_EQ(f.EdtNomeGrupo->Text(), "SUCOS");
        f.EdtCodSetor->SetText("6");
        // The answer is queued ahead of the click because the question is asked inside BtnOKClick.
        Messages().Answer(ui::IDNO);  // No closes and writes nothing
        f.BtnOKClick();
    });
    // LIST joins the three section codes without a separator, so "111" means that no product
    // moved.
    EXPECT_EQ(Um("SELECT LIST(COD_SEC, '') FROM PRODUTO"), "111");
    abre([&](pr::TFrmAlterarSecao& f) {
        f.EdtCodSec->SetText("2");
        f.EdtCodGrupo->SetText("1");
        f.EdtCodSetor->SetText("6");
        Messages().Answer(ui::IDYES);
        f.BtnOKClick();
    });
    EXPECT_EQ(vezes, 2);
    // The question is still the last message, so no error followed the answer Yes.
    EXPECT_EQ(Messages().Last().text, "Confirma a Atualização da Seção?");
    // Products 1 and 3 moved to section 2, group 1, sector 6. Product 2, current but unmarked,
    // keeps section 1, its null group shown as "-", and sector 5.
    EXPECT_EQ(Um("SELECT LIST(COD_SEC || '/' || COALESCE(COD_GRUPO, '-') || '/' || CODIGO_SETOR_ESTOQUE, ' ') FROM "
                 "(SELECT * FROM PRODUTO ORDER BY COD_PRO)"),
              "2/1/6 1/-/5 2/1/6");
    // The list, still over section 1, lists the one product left.
    ASSERT_EQ(lista.DBGrid1->RowCount(), 1);

    // Nothing selected: the message, and the form stays open.
    abre([&](pr::TFrmAlterarSecao& f) {
        // One product is still listed, but nothing is marked after the reload, and the move does
        // not fall back on the current row.
        f.BtnOKClick();
        EXPECT_EQ(Messages().Last().text, "Nenhum produto selecionado");
        EXPECT_TRUE(f.Visible());
        // The refused move left the form open, so the test closes it itself to end the modal call.
        f.Close();
    });
}

TEST_F(Lote, TaxPanelsAreIndependentAndAskTheirRight) {
    auto& lista = *form;
    lista.DBGrid1->SelectRow(1);
    // Only registers the checks; they run later, inside the F8 key press at the end of the test.
    OnNextModal([&](ui::Form& j) {
        auto& f = dynamic_cast<pr::TFrmAlterarGRP&>(j);
        EXPECT_EQ(f.EdtICMSContEst->Text(), "");
        SavePng(f, Png(home.Path(), "TFrmAlterarGRP.png"));
        // Leaving towards "&Cancelar" looks nothing up; a CFOP's name goes, a group's stays.
        f.EdtNomeICMS[0]->SetText("NOME DO GRUPO");
        f.EdtNomeCFOP[0]->SetText("NOME DO CFOP");
        for (auto* cod : {f.EdtICMS[0], f.EdtCFOP[0]}) {
            // 999 is not an inserted ICMS group, so a lookup on leaving the field would raise a
            // message. The empty message list checked below shows that none ran, and it has to be
            // checked before the OK click adds one.
            cod->SetText("999");
            Focus(*cod);
            Focus(*f.BtnCancelarGRP);
        }
        EXPECT_EQ(f.EdtNomeICMS[0]->Text(), "NOME DO GRUPO");
        EXPECT_EQ(f.EdtNomeCFOP[0]->Text(), "");
        EXPECT_TRUE(Messages().Shown().empty());
        for (auto* cod : {f.EdtICMS[0], f.EdtCFOP[0]}) cod->SetText("");
        f.BtnOKGRPClick();
        EXPECT_EQ(Messages().Last().text, "Verifique se os campos, tem que preencher todos");
        // The federal panel needs nothing of the ICMS one.
        f.CheckPisCofins->SetChecked(true);
        f.CheckPisCofinsClick();
        EXPECT_FALSE(f.EdtAliqPis->Enabled());
        f.EdtAliqIR->SetValue(15);
        // The refusing check stays in force until the next DefineVerificaAcesso, so the permissive
        // one must be set before the second attempt.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return false; });
        Messages().Answer(ui::IDYES);
        f.BtnOKImpostosClick();
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
        // The question was answered Yes and the flag is still null, so the refusal alone kept the
        // change from being written.
        EXPECT_EQ(Um("SELECT ISENTO_PIS_COFINS_PRO FROM PRODUTO WHERE COD_PRO = 2"), "<null>");
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        Messages().Answer(ui::IDYES);
        f.BtnOKImpostosClick();
        // The question being last again shows that this time neither a refusal nor an error came
        // after it.
        EXPECT_EQ(Messages().Last().text, "Confirma a Atualização dos Impostos?");
        f.Close();
    });
    Focus(*lista.DBGrid1);
    PressKey(ui::VK_F8);
    // Product 2 goes from a null flag, PIS 1.65 and no IR to S, 0.00 and 15.00. The others keep
    // their null flag, shown as "-", and their 1.65, as only row 1 was selected.
    EXPECT_EQ(Um("SELECT LIST(COALESCE(ISENTO_PIS_COFINS_PRO, '-') || ALIQUOTA_PIS || '/' || COALESCE(ALIQUOTA_IR, 0), ' ') "
                 "FROM (SELECT * FROM PRODUTO ORDER BY COD_PRO)"),
              "-1.65/0.00 S0.00/15.00 -1.65/0.00");
    // The refused OK of the ICMS panel left its column null, read here as 0, although the federal
    // panel of the same form did save.
    EXPECT_EQ(Um("SELECT COALESCE(ICMS_CONT_EST, 0) FROM PRODUTO WHERE COD_PRO = 2"), "0");
    // Closing reloads the list back on the product.
    EXPECT_EQ(lista.Atual()->CODPRO, 2);
}

}  // namespace
