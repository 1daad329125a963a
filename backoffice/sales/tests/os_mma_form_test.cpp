// The service-order window offscreen on a database made from db/: an order
// opened from the opening panel, its header typed, lines added and one
// deleted, an event of the history, then saved and read back from the tables.
#include <backoffice/sales/os_mma_form.h>

#include <platform/ui/messages.h>

#include "venda_fixture.h"

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;

// Walks one order through the window in the order a user would: open it, type the header, add and
// delete lines, note an event, save. Most steps call the window's own handlers directly, so each
// handler has to run after the inputs it reads have been set. The checks look at the controls and
// in-memory rows first and at the database after the save, where Linhas turns the rows into plain
// text. The base class supplies the database and the context, and JanelaVenda wraps it for the
// window tests.
class BaseJanelaOS : public venda_teste::BaseVenda {
protected:
    BaseJanelaOS() : BaseVenda({"demo/0066_ordem_servico.sql", "demo/0071_ordem_servico_mma.sql"}) {}
    v::ContextoOS Ctx() const { return {1, 1, 1, {false, false, true}}; }
    // Gives one string per row with the fields joined by "|", such as "100|CLIENTE AVISADO". Rows
    // keep the query's order, and the queries below have no ORDER BY, so they suit tables that
    // hold a single row.
    std::vector<std::string> Linhas(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            for (std::size_t i = 0; i < q.FieldCount(); ++i) l += (i ? "|" : "") + q.Fields(i).AsString();
            r.push_back(l);
        }
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return r;
    }
};
using JanelaOS = venda_teste::JanelaVenda<BaseJanelaOS>;

TEST_F(JanelaOS, AnOrderTypedWithLinesAndHistoryIsSavedAndReadBack) {
    v::TFrmMMA_OS w(nullptr, tdb.Db(), Ctx());
    w.Show();
    // Registered before the click because the question for the first number opens inside
    // BtnNovoClick. The 100 typed here becomes the order's number, checked below in EdtCodigo and
    // Atual.
    OnNextModal([](ui::Form& m) {
        EXPECT_EQ(m.Caption(), "Parametrização");
        Type("100");
        PressKey(ui::VK_RETURN);
    });
    w.BtnNovoClick();
    ASSERT_TRUE(w.PnlAbertura->Visible());
    w.EdtAbCodCli->SetText("1");
    w.EdtAbCodVend->SetText("1");
    w.BtnAbConfirmarClick();
    ASSERT_TRUE(w.Inserindo());
    ASSERT_FALSE(w.PnlAbertura->Visible());
    EXPECT_EQ(w.EdtCodigo->Text(), "100");
    // Only the codes were typed in the opening panel; both names are looked up from them.
    EXPECT_EQ(w.EdtNomeCli->Text(), "CONSUMIDOR FINAL");
    EXPECT_EQ(w.EdtNomeResp->Text(), "CAIXA");
    EXPECT_EQ(w.PgManutencao->ActivePage(), w.TabOS);

    w.EdtTelefone->SetText("3333-4444");
    w.EdtCarModelo->SetText("GOL");
    // This text is read back after the save from CARRO_CHASSI.
    w.EdtCarPlaca->SetText("ABC1234");
    w.MemoDefeito->SetText("BARULHO NO MOTOR");
    w.MemoObs->SetText("CLIENTE AGUARDA");

    w.PgManutencao->SetActivePage(w.TabItens);
    // A line: the product's code fills its unit and price; the second is deleted again.
    struct Linha {
        const char* quant;
        bool cobrar;
    };
    for (const auto& l : {Linha{"2", true}, Linha{"1", false}}) {
        w.EdtCodPro->SetText("2705");
        // SetText does not move the focus, so the exit handler that looks the product up is called
        // by hand.
        w.EdtCodProExit();
        EXPECT_EQ(w.EdtDescricao->Text(), "MAO DE OBRA REVISAO");
        EXPECT_EQ(w.EdtUnid->Text(), "UN");
        w.EdtQuant->SetValue(std::stod(l.quant));
        w.ChkCobrar->SetChecked(l.cobrar);
        w.BtnAdicionarItemClick();
        EXPECT_EQ(w.EdtCodPro->Text(), "") << "the line's inputs are cleared";
    }
    ASSERT_EQ(w.Itens().RecordCount(), 2u);
    EXPECT_EQ(w.DBGridItens->RowCount(), 2);
    // The deletion works on the current row, so the cursor goes to the second line first. The
    // charged line of 2 x 120 = 240 must be the one left.
    w.Itens().Last();
    w.BtnExcluirItemClick();
    ASSERT_EQ(w.Itens().RecordCount(), 1u);
    // Adding both totals keeps the check independent of whether the product counts as goods or as
    // a service.
    EXPECT_EQ(w.EdtTotalProd->Value() + w.EdtTotalServ->Value(), 240.0);

    w.PgManutencao->SetActivePage(w.TabHistorico);
    w.EdtEvento->SetText("CLIENTE AVISADO");
    w.BtnAddEventoClick();
    EXPECT_EQ(w.Historico().RecordCount(), 1u);
    EXPECT_EQ(w.EdtEvento->Text(), "");

    w.BtnSalvarClick();
    EXPECT_FALSE(w.Editando());
    EXPECT_EQ(w.Atual(), 100);
    EXPECT_EQ(Linhas("SELECT STATUS, COD_CLI, CLIENTE, TELEFONE, CARRO_MODELO, CARRO_CHASSI, DEFEITO_RECLAMADO, OBS "
                     "FROM MMA_ORDEM_SERVICO"),
              (std::vector<std::string>{"ABERTA|1|CONSUMIDOR FINAL|3333-4444|GOL|ABC1234|BARULHO NO MOTOR|CLIENTE AGUARDA"}));
    // The unit price of 120 was never typed: it came with the product code. The S is the ticked
    // ChkCobrar.
    EXPECT_EQ(Linhas("SELECT COD_OS, COD_PROD, DESCRICAO, UNID, QUANT, VALOR_UNID, VALOR_TOTAL, COBRAR "
                     "FROM MMA_ORDEM_ITENS"),
              (std::vector<std::string>{"100|2705|MAO DE OBRA REVISAO|UN|2|120|240|S"}));
    EXPECT_EQ(Linhas("SELECT COD_OS, DESCRICAO FROM MMA_ORDEM_HISTORICO"),
              (std::vector<std::string>{"100|CLIENTE AVISADO"}));
    // The saved order shows again with its line and event.
    EXPECT_EQ(w.Itens().RecordCount(), 1u);
    EXPECT_EQ(w.Historico().RecordCount(), 1u);
    w.Close();
    // The window object still exists here, so it is Close, not the destructor, that must close
    // both row sets.
    EXPECT_FALSE(w.Itens().Active() || w.Historico().Active()) << "closing the window closes its lines";
}

}  // namespace
