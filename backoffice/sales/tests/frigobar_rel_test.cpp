// Minibar restocking and the minibar report on a database made from db/:
// consumption is the valid items ordered after the last restocking (the
// restocking form over every account of the room, the report over the open
// ones), a room restocked today asks again, none chosen says so; the room
// lookup hands its room back under Tag 1 and the report is read back from
// its PDF.
#include <backoffice/sales/frigobar_rel.h>
#include <backoffice/sales/frigobar_rel_form.h>
#include <common/dialog.h>
#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>

#include "hotel_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;

// The rows are chosen so that each filter has something to leave out: a cancelled item, an item
// before the restocking, a closed account, a room never restocked, a room without a minibar and a
// room of another company.
class FrigobarRelDb : public backoffice::sales::testing::HotelBanco {
protected:
    void SetUp() override {
        // The base set-up runs first because the inserts below need its database.
        HotelBanco::SetUp();
        // CONTA in an account holds the room's COD, so accounts 1 and 2 are of room 000101 and
        // account 3 of room 000102. STATUS 1 is the closed one; 0 and 4 both count as open. COD 1
        // exists in companies 1 and 2, so a query that forgot COD_EMP would mix two rooms. The
        // model holds 4 waters and 2 soft drinks.
        Sql({"INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (10, 'AGUA', 'AGUA')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (11, 'REFRIGERANTE', 'REFRI')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (50, 'SUITE LUXO', 'SUITE')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (51, 'STANDARD', 'STD')",
             "INSERT INTO FRIGOBAR (IDFRIGOBAR, COD_EMP, DESCRICAO) VALUES (1, 1, 'PADRAO')",
             "INSERT INTO ITENS_FRIGOBAR (IDFRIGOBAR, COD_EMP, ORDEM, COD_PRO, QUANTIDADE) VALUES (1, 1, 1, 10, 4)",
             "INSERT INTO ITENS_FRIGOBAR (IDFRIGOBAR, COD_EMP, ORDEM, COD_PRO, QUANTIDADE) VALUES (1, 1, 2, 11, 2)",
             "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO, COD_PRO, IDFRIGOBAR, DATA_HORA_ABASTECIMENTO)"
             " VALUES (1, 1, '000101', 50, 1, '2026-12-10 12:00:00')",
             "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO, COD_PRO, IDFRIGOBAR) VALUES (2, 1, '000102', 51, 1)",
             "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO, COD_PRO) VALUES (3, 1, '000103', 51)",
             "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO, COD_PRO, IDFRIGOBAR) VALUES (1, 2, '000201', 51, 1)",
             "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, STATUS) VALUES (1, 1, 1, 0)",
             "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, STATUS) VALUES (2, 1, 1, 1)",
             "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, STATUS) VALUES (3, 2, 1, 4)",
             "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, STATUS) VALUES (4, 1, 2, 0)",
             // Room 101: one water after the restocking, a cancelled five, one before it; a soft drink.
             "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, CANCELADO, PEDIDO_DATA_HORA)"
             " VALUES (1, 1, 1, 10, 1, 0, '2026-12-10 13:00:00')",
             "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, CANCELADO, PEDIDO_DATA_HORA)"
             " VALUES (1, 2, 1, 10, 5, 1, '2026-12-10 13:00:00')",
             "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, CANCELADO, PEDIDO_DATA_HORA)"
             " VALUES (1, 3, 1, 10, 1, 0, '2026-12-10 11:00:00')",
             "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, CANCELADO, PEDIDO_DATA_HORA)"
             " VALUES (1, 4, 1, 11, 1, 0, '2026-12-11 09:00:00')",
             // Its closed account: two more waters, for the restocking form only.
             "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, CANCELADO, PEDIDO_DATA_HORA)"
             " VALUES (2, 1, 1, 10, 2, 0, '2026-12-11 10:00:00')",
             // Room 102 was never restocked: nothing is counted.
             "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, CANCELADO, PEDIDO_DATA_HORA)"
             " VALUES (3, 1, 1, 10, 1, 0, '2026-12-11 10:00:00')"});
    }
};

// The same balance query is run in its two variants, then the room list, the report and the room
// lookup, so their different ideas of which rooms belong can be compared on one set of rows.
TEST_F(FrigobarRelDb, SaldoDeCadaVariante) {
    using V = v::VarianteSaldoFrigobar;
    const std::vector<const char*> cols = {"QUARTO", "DESC_PROD", "QTDE_ENTRADA", "QTDE_SAIDA", "QTDE_ATUAL"};
    // Water: 1 from the open account plus 2 from the closed one makes 3 out, so 4 − 3 = 1 is left.
    // The cancelled five and the one ordered at 11:00, before the restocking at 12:00, are not
    // counted.
    EXPECT_EQ(Linhas(v::MontaSaldoFrigobar(1, 1, V::Reabastecimento, false), cols),
              (std::vector<std::string>{"000101 AGUA 4 3 1", "000101 REFRIGERANTE 2 1 1"}));
    // The report variant leaves out the closed account, so only 1 water is out and 3 remain. The
    // soft drink is on the open account and gives the same line in both variants.
    EXPECT_EQ(Linhas(v::MontaSaldoFrigobar(1, 1, V::Relatorio, false), cols),
              (std::vector<std::string>{"000101 AGUA 4 1 3", "000101 REFRIGERANTE 2 1 1"}));
    // Room 000102 has an ordered water but no restocking time to count from, so nothing is out and
    // both products show their full quantity.
    EXPECT_EQ(Linhas(v::MontaSaldoFrigobar(1, 2, V::Reabastecimento, false), cols),
              (std::vector<std::string>{"000102 AGUA 4 0 4", "000102 REFRIGERANTE 2 0 2"}));
    // The last argument keeps only products with some consumption, which leaves nothing for this
    // room.
    EXPECT_TRUE(Linhas(v::MontaSaldoFrigobar(1, 2, V::Reabastecimento, true), cols).empty());
    // Room 0 stands for every room of the company. With the consumption filter on, only room 1
    // remains.
    EXPECT_EQ(Linhas(v::MontaSaldoFrigobar(1, 0, V::Relatorio, true), {"COD", "DESC_PROD"}),
              (std::vector<std::string>{"1 AGUA", "1 REFRIGERANTE"}));
    // Without the filter it is 2 rooms × 2 products = 4 lines; room 3 has no model and adds none.
    EXPECT_EQ(Linhas(v::MontaSaldoFrigobar(1, 0, V::Relatorio, false), {"COD"}).size(), 4u);

    // Room 000103 is missing because it has no minibar, and the room of company 2 because of its
    // company.
    EXPECT_EQ(Linhas(v::MontaQuartosFrigobar(1, ""), {"COD", "QUARTO", "TIPO"}),
              (std::vector<std::string>{"1 000101 SUITE LUXO", "2 000102 STANDARD"}));
    // What is typed becomes a room number without leading zeros: 0102 gives 102. Empty text, a
    // bare zero or text that is not all digits gives an empty number, which means no room filter.
    // The thirteen digits do not fit a 32-bit integer; they stay text and simply find no room.
    struct Caso {
        const char* digitado;
        std::string numero;
        std::vector<std::string> quartos;
    } casos[] = {
        {"101", "101", {"000101 - SUITE LUXO"}},
        {"0102", "102", {"000102 - STANDARD"}},
        {"", "", {"000101 - SUITE LUXO", "000102 - STANDARD"}},
        {"0", "", {"000101 - SUITE LUXO", "000102 - STANDARD"}},
        {"1' OR '1'='1", "", {"000101 - SUITE LUXO", "000102 - STANDARD"}},
        {"103", "103", {}},
        {"1234567890123", "1234567890123", {}},
    };
    // Each number goes straight into the report query, so the table proves the pair: how the text
    // is read and which rooms that reading selects.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(v::NumeroDoQuarto(c.digitado), c.numero);
        EXPECT_EQ(Linhas(v::MontaRelFrigobar(1, c.numero), {"QUARTO"}), c.quartos);
    }
    // Account 3 is the only one of room 000102, so closing it takes the room off the report. Room
    // 000101 has a closed account too, but stays because its other one is open.
    Sql({"UPDATE CONTA_CLIENTE SET STATUS = 1 WHERE CODIGO = 3"});
    EXPECT_EQ(Linhas(v::MontaRelFrigobar(1, ""), {"QUARTO", "FRIGOBAR"}),
              (std::vector<std::string>{"000101 - SUITE LUXO PADRAO"}))
        << "a room whose accounts are all closed is not occupied";
    // The search text matches inside the room type and ignores case: "lux" finds SUITE LUXO.
    EXPECT_EQ(Linhas(v::MontaConsQuarto(1, "lux"), {"QUARTO", "TIPO"}), (std::vector<std::string>{"000101 SUITE LUXO"}));
    // The lookup lists all three rooms of company 1, also the one without a minibar.
    EXPECT_EQ(Linhas(v::MontaConsQuarto(1, ""), {"QUARTO"}).size(), 3u);
}

// Drives the restocking form from the empty choice to a stored restocking time, then repeats it on
// the same day. Each expected message box gets its answer from Caixa before the click that opens
// it, and caixas keeps the texts in the order shown.
TEST_F(FrigobarRelDb, ReabasteceOsEscolhidos) {
    auto* f = new v::TfrmReabastecimento(nullptr, tdb.Db(), 1);
    f->Show();
    ASSERT_EQ(f->DBGridQuartos->RowCount(), 2);
    EXPECT_EQ(f->DBGridQuartos->CellText(1, 0), "SUITE LUXO");
    EXPECT_EQ(f->DBGridSaldo->RowCount(), 2);
    // Cells are given as column, then row. The 3 waters out show that the form uses the restocking
    // variant, which includes the closed account.
    EXPECT_EQ(f->DBGridSaldo->CellText(2, 0), "3,000");
    f->chkConsumidos->SetChecked(true);
    f->DBGridQuartos->SelectRow(1);
    EXPECT_EQ(f->DBGridSaldo->RowCount(), 0) << "room 102 consumed nothing";

    // Selecting a row to see its balance also counts as choosing it, so the selection is cleared
    // before the "none chosen" message is tried.
    f->DBGridQuartos->ClearSelection();
    Caixa();
    f->BtnReabastecer->Click();
    EXPECT_EQ(caixas.back(), "Nenhum quarto selecionado!");

    f->MarcarTodos->Click();
    EXPECT_EQ(f->DBGridQuartos->SelectedCount(), 2);
    f->DesmarcarTodos->Click();
    EXPECT_EQ(f->DBGridQuartos->SelectedCount(), 0);
    f->DBGridQuartos->ToggleRow(1);
    Caixa();
    f->BtnReabastecer->Click();
    EXPECT_EQ(caixas.back(), "Frigobar do(s) quarto(s) reabastecido. ");
    const std::string hoje = platform::sys::FormatDateTime("yyyy-mm-dd", platform::sys::Date());
    // Reads the stored time of a room of company 1. The company is part of the condition because
    // COD 1 is also a room of company 2.
    auto quando = [this](int cod) {
        return pdb::QueryString(tdb.Db(),
                                "SELECT CAST(DATA_HORA_ABASTECIMENTO AS VARCHAR(30)) FROM MESAS_ADICIONAIS"
                                " WHERE COD = :C AND COD_EMP = 1",
                                {{"C", cod}});
    };
    // The first time is kept whole, not just its date, so that a second write on the same day
    // would show up in the comparison further down.
    const std::string primeiro = quando(2);
    EXPECT_EQ(primeiro.substr(0, 10), hoje);
    // Room 1 was not chosen and must keep its old time.
    EXPECT_EQ(quando(1).substr(0, 10), "2026-12-10");

    // Restocked today: asked again; "no" leaves it and counts nothing.
    f->DBGridQuartos->ClearSelection();
    // Two boxes will follow one click, so two answers are lined up in order: "no" to restocking
    // again, then the closing of the notice that no room was left to restock. That is why the
    // question is read as the last but one.
    f->DBGridQuartos->ToggleRow(1);
    Caixa(false);
    Caixa();
    f->BtnReabastecer->Click();
    ASSERT_GE(caixas.size(), 2u);
    EXPECT_EQ(caixas[caixas.size() - 2], "Quarto 000102 já foi abastecido hoje. \nDeseja abastecer novamente?");
    EXPECT_EQ(caixas.back(), "Nenhum quarto selecionado!");
    EXPECT_EQ(quando(2), primeiro);

    // A typed room narrows the list.
    Focus(*f->EdtQuarto);
    Type("101");
    f->BtnPesquisar->Click();
    EXPECT_EQ(f->EdtTipo->Text(), "SUITE LUXO");
    EXPECT_EQ(f->DBGridQuartos->RowCount(), 1);
    // The room is checked when the focus leaves the field, so the focus is moved to another
    // control to set off the message.
    Focus(*f->EdtQuarto);
    f->EdtQuarto->SetText("999");
    Focus(*f->chkConsumidos);
    EXPECT_EQ(Messages().Last().text, "Quarto não existente");

    // A missing right is reported through Messages, not through a message box, so no Caixa answer
    // is needed.
    permite = false;
    f->BtnReabastecer->Click();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    f->Close();
}

// Covers the report from the missing template to the finished text. The pages are read back
// through pdftotext, and the test is skipped where that tool is not installed.
TEST_F(FrigobarRelDb, RelatorioComConsultaDeQuartos) {
    if (!ModelosEmPdf({})) GTEST_SKIP() << "pdftotext is not installed";
    const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report/Hotel";
    // Only the folder is made at first. The template is copied in after the first attempt, so that
    // attempt has to end in the "not found" box.
    std::filesystem::create_directories(home.File("Report/Hotel"));
    auto* f = new v::TFrmRelFrigobar(nullptr, tdb.Db(), Ctx("HOTEL DEMO"), 1);
    f->Show();
    Caixa();
    f->BtnVisualizar->Click();
    EXPECT_EQ(caixas.back(), "Arquivo Frigobar.fr3 não encontrado!");
    std::filesystem::copy_file(src / "Frigobar.fr3", home.File("Report/Hotel/Frigobar.fr3"));

    // F2: the room lookup under Tag 1 hands its room back.
    Focus(*f->EdtQuarto);
    // The handler is set before F2 is pressed, because the lookup is modal and the key press
    // returns only after it closes.
    OnNextModal([](ui::Form& m) {
        auto& c = static_cast<v::TFrmConsQuarto&>(m);
        EXPECT_EQ(c.Tag(), 1);
        // The plain look: one labelled text, "Localizar" beside it, the grid.
        EXPECT_TRUE(c.EdtCons->Focused());
        EXPECT_EQ(c.LTipo->Caption(), "Descrição");
        EXPECT_EQ(c.BtnLocalizar->Caption(), "Localizar");
        // The four controls are joined with "or", so the check fails as soon as one of them is
        // visible.
        EXPECT_FALSE(c.Panel3->Visible() || c.BtnOK->Visible() || c.BtnSair->Visible() || c.StatusBar1->Visible());
        EXPECT_EQ(c.DBGrid->Columns().size(), 2u);
        // LUXO leaves one room, and choosing it closes the lookup and fills both the room and its
        // type on the report form.
        c.EdtCons->SetText("LUXO");
        c.BtnLocalizar->Click();
        c.Escolhe();
    });
    PressKey(ui::VK_F2);
    EXPECT_EQ(f->EdtQuarto->Text(), "000101");
    EXPECT_EQ(f->EdtTipo->Text(), "SUITE LUXO");

    // The room came back as 000101, so the report must hold that room and its products but nothing
    // of 000102. The page text is added to each check to show what was really printed.
    f->BtnVisualizar->Click();
    std::string t = Pdf();
    EXPECT_NE(t.find("HOTEL DEMO"), std::string::npos) << t;
    EXPECT_NE(t.find("000101 - SUITE LUXO"), std::string::npos) << t;
    EXPECT_NE(t.find("REFRIGERANTE"), std::string::npos) << t;
    EXPECT_EQ(t.find("000102"), std::string::npos) << t;
    // An emptied room field means every occupied room, which brings 000102 into the second report.
    f->EdtQuarto->SetText("");
    f->BtnVisualizar->Click();
    t = Pdf();
    EXPECT_NE(t.find("000102 - STANDARD"), std::string::npos) << t;
    // Two previews were shown; the attempt without a template does not count. The refused print
    // below must leave the number as it is.
    EXPECT_EQ(mostrados, 2);
    permite = false;
    f->BtnImprimir->Click();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(mostrados, 2);

    // "Abastecer" opens the restocking form.
    permite = true;
    // The handler closes the restocking form itself; otherwise the click would wait in the modal
    // form and the test would not go on.
    OnNextModal([](ui::Form& m) {
        EXPECT_EQ(m.Caption(), "Reabastecimento do Frigobar");
        m.Close();
    });
    f->BtnAbastecer->Click();
    f->Close();
}

}  // namespace
