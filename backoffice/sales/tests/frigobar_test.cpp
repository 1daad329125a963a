// The grid register base and the minibar models on a database made from db/:
// the filter pattern and toolbar of each state, the models saved per
// company with their duplicate check bound, a model a room uses kept, its
// items checked and numbered; the register driven through its controls,
// a refused insert leaving the list browsing.
#include <backoffice/sales/cadastro_grade.h>
#include <backoffice/sales/frigobar.h>
#include <backoffice/sales/frigobar_form.h>
#include <common/dialog.h>
#include <platform/db/lookup.h>

#include "hotel_fixture.h"

#include <string>
#include <vector>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::db::DataSetState;
using platform::sys::Currency;

TEST(CadastroGrade, PadraoEBotoes) {
    EXPECT_EQ(v::PadraoFiltroGrade(""), "%");
    EXPECT_EQ(v::PadraoFiltroGrade("LUXO"), "%LUXO%");
    struct Caso {
        DataSetState estado;
        v::BotoesGrade botoes;
        const char* direito;
    } casos[] = {
        {DataSetState::Inactive, {}, ""},
        {DataSetState::Browse, {true, false, false, true, true, true}, ""},
        {DataSetState::Insert, {false, true, true, false, true, false}, "I"},
        {DataSetState::Edit, {false, true, true, false, true, false}, "A"},
    };
    for (const auto& c : casos) {
        // The state is added as a number to tell which row of the table failed.
        EXPECT_EQ(v::BotoesDoEstado(c.estado), c.botoes) << static_cast<int>(c.estado);
        EXPECT_STREQ(v::DireitoDoEstado(c.estado), c.direito);
    }
}

// Company 2 is there to show that names and codes are kept per company. Room 101 starts without a
// model, so the tests decide when a model is in use.
class FrigobarDb : public backoffice::sales::testing::HotelBanco {
protected:
    void SetUp() override {
        HotelBanco::SetUp();
        Sql({"INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP) VALUES (2, 'FILIAL')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (10, 'AGUA', 'AGUA')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (11, 'REFRIGERANTE', 'REFRI')",
             "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (101, 1, '000101')"});
    }
    // Returns the single number a query yields, so it serves for counts and also to read a code.
    long long Conta(const std::string& sql) {
        return pdb::QueryInt(tdb.Db(), sql);
    }
};

// Saves through two services on one database, one per company. With true the model is inserted and
// gets the next code of its company, whatever code is passed; with false the given code is updated
// and returned.
TEST_F(FrigobarDb, ModelosPorEmpresa) {
    v::FrigobarService s1(tdb.Db(), 1), s2(tdb.Db(), 2);
    EXPECT_EQ(s1.GravaModelo(true, 0, " luxo ", "dois quartos"), 1);
    EXPECT_EQ(s1.GravaModelo(true, 0, "SIMPLES", ""), 2);
    // The typed text is bound: a quote is only a character of the name.
    EXPECT_EQ(s1.GravaModelo(true, 0, "D'OURO", ""), 3);
    // " luxo " was saved above, so "Luxo" is a duplicate: outer spaces and case make no
    // difference. The exception is caught by hand, not with EXPECT_THROW, because its text and
    // title are checked as well.
    try {
        s1.GravaModelo(true, 0, "Luxo", "");
        ADD_FAILURE() << "duplicate saved";
    } catch (const v::RecusaFrigobar& r) {
        EXPECT_STREQ(r.what(), "Frigobar já está cadastrado. ");
        EXPECT_EQ(r.titulo, "Atenção");
    }
    // The duplicate check has to cope with the quote too, so the same name is saved a second time.
    EXPECT_THROW(s1.GravaModelo(true, 0, "D'OURO", ""), v::RecusaFrigobar);
    EXPECT_EQ(s2.GravaModelo(true, 0, "LUXO", ""), 1) << "another company reuses the name and starts at 1";
    EXPECT_EQ(s1.GravaModelo(false, 2, "SIMPLES II", "x"), 2);
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DESCRICAO FROM FRIGOBAR WHERE IDFRIGOBAR = 2 AND COD_EMP = 1"),
              "SIMPLES II");
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT OBS FROM FRIGOBAR WHERE IDFRIGOBAR = 1 AND COD_EMP = 1"),
              "dois quartos");
    // The first right asked for is the one to insert, under code C1032.
    EXPECT_EQ(pedidos.front(), "C1032/I");

    pdb::MemDataSet ds;
    s1.LeModelos(ds);
    EXPECT_EQ(ds.RecordCount(), 3u) << "only the signed-in company's models";
    // OUR becomes %OUR% and finds only D'OURO, in the middle of the name.
    s1.LeModelos(ds, "DESCRICAO", v::PadraoFiltroGrade("OUR"));
    ASSERT_EQ(ds.RecordCount(), 1u);
    EXPECT_EQ(ds.FieldByName("IDFRIGOBAR").AsInteger(), 3);
    // A column name cannot be bound as a parameter the way the pattern is, so the service refuses
    // text that is not a known column before any query uses it.
    EXPECT_THROW(s1.LeModelos(ds, "DESCRICAO) OR (1=1", "%"), std::invalid_argument);

    negado = "I";
    EXPECT_THROW(s1.GravaModelo(true, 0, "NOVO", ""), v::SemDireitoFrigobar);
    // Three models of company 1 and one of company 2: neither the refused duplicates nor the
    // insert without a right left a row.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FRIGOBAR"), 4);
}

// Takes items through checks, numbering and deletion, then the models that own them. The order is
// needed: model 1 is first in use by a room, and is freed only when the refusal should come from
// the missing right.
TEST_F(FrigobarDb, ItensEExclusao) {
    v::FrigobarService s(tdb.Db(), 1);
    const int luxo = s.GravaModelo(true, 0, "LUXO", "");
    const int simples = s.GravaModelo(true, 0, "SIMPLES", "");
    // Each row breaks one rule. The quantity must be at least one: 0,5 and −3 get the same message
    // as zero, while the 2,5 inserted further down is accepted, so fractions as such are allowed.
    struct Caso {
        int codPro;
        const char* qtd;
        const char* mensagem;
    } casos[] = {
        {0, "2", "Favor informar um Produto!"},
        {10, "0", "Quantidade não pode ser igual a zero!"},
        {10, "0,5", "Quantidade não pode ser igual a zero!"},
        {10, "-3", "Quantidade não pode ser igual a zero!"},
    };
    for (const auto& c : casos) {
        try {
            s.InsereItem(luxo, c.codPro, Currency::FromString(c.qtd));
            ADD_FAILURE() << c.qtd;
        } catch (const v::RecusaFrigobar& r) {
            EXPECT_STREQ(r.what(), c.mensagem);
        }
    }
    // InsereItem returns the identifier of the new item, which ExcluiItem later takes alone,
    // without the model.
    const int a = s.InsereItem(luxo, 10, Currency(4));
    const int b = s.InsereItem(luxo, 11, Currency::FromString("2,5"));
    s.InsereItem(simples, 10, Currency(1));
    EXPECT_NE(a, b);
    // AbreItens reads on a query and transaction owned by the caller. Both are finished before the
    // service writes again.
    pdb::Transaction t(tdb.Db());
    t.StartTransaction();
    pdb::Query q(tdb.Db(), t);
    s.AbreItens(q, luxo);
    std::vector<std::string> linhas;
    // ORDEM runs 1, 2 inside the model, and the second quantity keeps its fraction as 2,5.
    for (; !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("ORDEM").AsString() + " " + q.FieldByName("NOME_PRO").AsString() + " " +
                         q.FieldByName("QUANTIDADE").DisplayText());
    q.Close();
    t.Commit();
    EXPECT_EQ(linhas, (std::vector<std::string>{"1 AGUA 4", "2 REFRIGERANTE 2,5"}));
    // All three items, from both models, carry the current date.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_FRIGOBAR WHERE DATA_MOVIMENTO = CURRENT_DATE"), 3);

    s.ExcluiItem(a);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_FRIGOBAR WHERE IDFRIGOBAR = 1"), 1);

    // Puts the model coded 1 in the room of company 1. The same code asked through company 2 is
    // not in use, as that room belongs to another company.
    Sql({"UPDATE MESAS_ADICIONAIS SET IDFRIGOBAR = 1 WHERE COD = 101"});
    EXPECT_TRUE(s.ModeloEmUso(luxo));
    EXPECT_FALSE(v::FrigobarService(tdb.Db(), 2).ModeloEmUso(luxo));
    try {
        s.ExcluiModelo(luxo);
        ADD_FAILURE() << "a model in use was deleted";
    } catch (const v::RecusaFrigobar& r) {
        // The service separates the two sentences with \r; the message box in the form test shows
        // \n at that place.
        EXPECT_STREQ(r.what(), "Frigobar está sendo utilizado!\rPara excluí-lo é necessário deletar este frigobar"
                               " dos quartos. ");
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FRIGOBAR"), 2);
    // The model goes with its items, so a later model of its code starts empty.
    s.ExcluiModelo(simples);
    // With model 2 gone the highest code is 1, so the next model gets code 2 again. Items left
    // behind would then appear in the new model.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_FRIGOBAR WHERE IDFRIGOBAR = 2"), 0);
    EXPECT_EQ(s.GravaModelo(true, 0, "NOVO", ""), 2);
    negado = "E";
    // The room is freed first, so the deletion can only be refused for the missing right.
    Sql({"UPDATE MESAS_ADICIONAIS SET IDFRIGOBAR = NULL"});
    EXPECT_THROW(s.ExcluiModelo(luxo), v::SemDireitoFrigobar);
    // Adding and removing an item both ask for the right to alter, since each changes the model
    // that holds it.
    negado = "A";
    EXPECT_THROW(s.InsereItem(luxo, 10, Currency(1)), v::SemDireitoFrigobar);
    EXPECT_THROW(s.ExcluiItem(b), v::SemDireitoFrigobar);
    // Only item b is left: a was deleted, the item of SIMPLES went with its model, and the refused
    // calls changed nothing.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_FRIGOBAR"), 1);
}

// One long session at the form, each step starting from the state the last one left: refused
// insert, new model, its items, search and filter, duplicate name, deletion and closing. Caixa
// sets the answer before the click that opens a box, and caixas keeps the texts.
TEST_F(FrigobarDb, CadastroPelaTela) {
    auto* f = new v::TfrmCadFrigobar(nullptr, tdb.Db(), 1);
    f->Show();
    EXPECT_EQ(f->Caption(), "Cadastro do Frigobar");
    EXPECT_EQ(f->Paginas->ActivePage(), f->TabConsulta);
    EXPECT_EQ(f->Busca_campo, "IDFRIGOBAR");
    EXPECT_FALSE(f->BtnSalvar->Enabled());
    EXPECT_TRUE(f->BtnNovo->Enabled());

    // No right to insert: the refusal, and the list stays browsing.
    negado = "I";
    Caixa();
    f->BtnNovo->Click();
    EXPECT_EQ(caixas.back(), "Você não tem permissão para esta função");
    EXPECT_EQ(f->Modelos().State(), DataSetState::Browse);
    EXPECT_TRUE(f->BtnNovo->Enabled());
    negado.clear();

    // Written straight to the table, so the form sees it only after BtnAtualizar. Its code 7 also
    // makes 8 the code of the next model.
    Sql({"INSERT INTO FRIGOBAR (IDFRIGOBAR, COD_EMP, DESCRICAO, OBS) VALUES (7, 1, 'ANTIGO', 'NOTA ANTIGA')"});
    f->BtnAtualizar->Click();
    ASSERT_EQ(f->VisualizaConsulta->RowCount(), 1);
    EXPECT_EQ(f->DBEdtObs->Text(), "NOTA ANTIGA");
    f->BtnNovo->Click();
    EXPECT_EQ(f->Paginas->ActivePage(), f->TabManutencao);
    EXPECT_EQ(f->DBEdtObs->Text(), "") << "the new row shown, not the one the list was on";
    // Items need the code of a saved model, so their group stays disabled until the save.
    EXPECT_FALSE(f->GrpItens->Enabled());
    EXPECT_TRUE(f->BtnSalvar->Enabled());
    Focus(*f->DBEdtDescricao);
    Type("luxo");
    f->BtnSalvar->Click();
    EXPECT_EQ(f->Modelos().State(), DataSetState::Browse);
    // The name typed as "luxo" is stored in capitals, and a note left empty is stored as NULL, not
    // as empty text.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FRIGOBAR WHERE DESCRICAO = 'LUXO' AND COD_EMP = 1 AND OBS IS NULL"), 1);
    EXPECT_EQ(Conta("SELECT IDFRIGOBAR FROM FRIGOBAR WHERE DESCRICAO = 'LUXO'"), 8);
    EXPECT_TRUE(f->GrpItens->Enabled());
    EXPECT_TRUE(f->InserindoItem()) << "a new item is started after the save";

    // An item: the product looked up on leaving, then saved.
    Focus(*f->EdtCodPro);
    // Leaving the code field looks the product up. An unknown code is cleared and the focus goes
    // back to the field, which is why the next Type follows without a Focus.
    Type("99");
    Focus(*f->EdtQuantidade);
    EXPECT_EQ(Messages().Last().text, "Produto não cadastrado");
    EXPECT_EQ(f->EdtCodPro->Text(), "");
    Type("10");
    Focus(*f->EdtQuantidade);
    EXPECT_EQ(f->EdtNomePro->Text(), "AGUA");
    // The product is now valid but the quantity is still zero, so the save is refused and the item
    // stays open to be completed.
    Caixa();
    f->BtnSalvarItem->Click();
    EXPECT_EQ(caixas.back(), "Quantidade não pode ser igual a zero!");
    f->EdtQuantidade->SetValue(3);
    f->BtnSalvarItem->Click();
    EXPECT_FALSE(f->InserindoItem());
    ASSERT_EQ(f->DBGridItens->RowCount(), 1);
    EXPECT_EQ(f->DBGridItens->CellText(1, 0), "AGUA");

    // A second item, then the line's buttons in their order; the rows read back from the table.
    f->BtnNovoItem->Click();
    Focus(*f->EdtCodPro);
    Type("11");
    Focus(*f->EdtQuantidade);
    f->EdtQuantidade->SetValue(2);
    f->BtnSalvarItem->Click();
    ASSERT_EQ(f->DBGridItens->RowCount(), 2);
    // Tab must go through the buttons in the order new, delete, save, cancel and then reach the
    // grid.
    EXPECT_LT(f->BtnNovoItem->TabOrder(), f->BtnExcluirItem->TabOrder());
    EXPECT_LT(f->BtnExcluirItem->TabOrder(), f->BtnSalvarItem->TabOrder());
    EXPECT_LT(f->BtnSalvarItem->TabOrder(), f->BtnCancelarItem->TabOrder());
    EXPECT_LT(f->BtnCancelarItem->TabOrder(), f->DBGridItens->TabOrder());
    // Joins the items of model 8 into one text, such as "10:3.00 11:2.00". The inner query sorts
    // by ORDEM so that the order is checked along with the values, and the cast fixes two
    // decimals.
    const std::string itens = "SELECT LIST(COD_PRO || ':' || CAST(QUANTIDADE AS NUMERIC(9, 2)), ' ') FROM"
                              " (SELECT COD_PRO, QUANTIDADE FROM ITENS_FRIGOBAR WHERE IDFRIGOBAR = 8 ORDER BY ORDEM)";
    EXPECT_EQ(pdb::QueryString(tdb.Db(), itens), "10:3.00 11:2.00");
    // Deleting the current item: "no" keeps it, "yes" deletes it and reads the rest again.
    for (bool sim : {false, true}) {
        // The cursor goes to the last item, product 11, in both rounds. "No" comes first, so the
        // round with "yes" still finds both items.
        f->Itens().Last();
        Caixa(sim);
        f->BtnExcluirItem->Click();
        EXPECT_EQ(caixas.back(), "Deseja excluir este registro?");
        EXPECT_EQ(pdb::QueryString(tdb.Db(), itens), sim ? "10:3.00" : "10:3.00 11:2.00");
        EXPECT_EQ(f->DBGridItens->RowCount(), sim ? 1 : 2);
    }

    // The list: the fine search on the clicked column, the filter on Enter.
    f->Paginas->SetActivePage(f->TabConsulta);
    // Clicking a title chooses the column that the search and the filter work on, here the
    // description in place of the code.
    f->VisualizaConsulta->ClickTitle(1);
    EXPECT_EQ(f->Busca_campo, "DESCRICAO");
    // Starting from the first row, ANTIGO, shows that typing "lu" really moves the cursor to LUXO;
    // case is ignored.
    f->Modelos().First();
    f->Localizar->SetText("lu");
    EXPECT_EQ(f->Modelos().FieldByName("IDFRIGOBAR").AsInteger(), 8);
    Focus(*f->edtFiltro);
    // TIG stands in the middle of ANTIGO, so the filter finds it where a match on the start of the
    // name would not.
    Type("TIG");
    PressKey(ui::VK_RETURN);
    EXPECT_EQ(f->VisualizaConsulta->RowCount(), 1);
    EXPECT_EQ(f->StringSearch(), "%TIG%");
    f->edtFiltro->SetText("");
    f->btnFiltrar->Click();
    ASSERT_EQ(f->VisualizaConsulta->RowCount(), 2);
    // Puts the cursor back on model 8, the row that the deletion below is meant for.
    f->Localizar->SetText("LUXO");

    // The second model's name may not repeat.
    f->BtnNovo->Click();
    Focus(*f->DBEdtDescricao);
    Type("LUXO");
    Caixa();
    f->BtnSalvar->Click();
    EXPECT_EQ(caixas.back(), "Frigobar já está cadastrado. ");
    // After the refusal the row is still being inserted, so the user can correct the name. It
    // takes BtnCancelar to give it up.
    EXPECT_EQ(f->Modelos().State(), DataSetState::Insert);
    f->BtnCancelar->Click();

    // In use by a room: not deleted.
    Sql({"UPDATE MESAS_ADICIONAIS SET IDFRIGOBAR = 8 WHERE COD = 101"});
    f->Paginas->SetActivePage(f->TabConsulta);
    // A precondition for the deletions: on another row they would test the unused model ANTIGO.
    ASSERT_EQ(f->Modelos().FieldByName("IDFRIGOBAR").AsInteger(), 8);
    Caixa();
    f->BtnExcluir->Click();
    EXPECT_EQ(caixas.back(), "Frigobar está sendo utilizado!\nPara excluí-lo é necessário deletar este frigobar dos"
                             " quartos. ");
    Sql({"UPDATE MESAS_ADICIONAIS SET IDFRIGOBAR = NULL"});
    // With the room freed the form goes on to ask for confirmation, and "yes" removes the model
    // together with its one remaining item.
    Caixa(true);
    f->BtnExcluir->Click();
    EXPECT_EQ(caixas.back(), "Tem certeza que deseja excluir este registro?");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FRIGOBAR WHERE IDFRIGOBAR = 8"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_FRIGOBAR"), 0);

    // Closing while a row is being inserted asks first; "no" keeps the form.
    f->BtnNovo->Click();
    // Two answers to the same question: "no" leaves the window open with the row still being
    // inserted, "yes" drops the row and closes it.
    Caixa(false);
    f->Close();
    EXPECT_EQ(caixas.back(), "Registro está sendo editado e será cancelado.");
    EXPECT_TRUE(f->Showing());
    EXPECT_EQ(f->Modelos().State(), DataSetState::Insert);
    Caixa(true);
    f->Close();
    EXPECT_FALSE(f->Showing());
}

// A model with one item is saved before the form opens, so the items dataset is active from the
// start and its closing can be seen.
TEST_F(FrigobarDb, EscClosesTheWindowAndItsItems) {
    v::FrigobarService s(tdb.Db(), 1);
    s.InsereItem(s.GravaModelo(true, 0, "LUXO", ""), 10, Currency(2));
    auto* f = new v::TfrmCadFrigobar(nullptr, tdb.Db(), 1);
    f->Show();
    ASSERT_TRUE(f->Itens().Active());
    EXPECT_EQ(f->DBGridItens->RowCount(), 1);
    // The key is sent from a field inside the form, so Escape has to work while the user is typing
    // a filter.
    Focus(*f->edtFiltro);
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f->Showing());
    EXPECT_FALSE(f->Itens().Active()) << "closing the window closes its items";
}

}  // namespace
