// Accounting entries on a database made from db/: the standard posting fills
// the accounts and the history, INSERT_LANCAMENTOS_CONTABEIS writes a debit
// and a credit row linked to the receivable, and the screen refuses to close
// until the debits and the credits each equal the receivable's total; the
// receivable entry opens it after a save when LANC_CONTABIL is "S".
#include <backoffice/finance/contab.h>
#include <backoffice/finance/contab_form.h>
#include <backoffice/finance/receber_form.h>

#include "backoffice/finance/tests/relatorios_teste.h"

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <string>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDate;

// Amounts are given as text, so no binary floating point value comes between the test and
// Currency.
Currency R(const char* s) { return Currency::FromString(s); }

// Only 1 reads as a debit here; 0 and the unexpected 7 both read as a credit.
TEST(RegrasContab, TextsBalanceAndUpperCase) {
    EXPECT_EQ(f::TextoDCContabil(1), "DÉBITO");
    EXPECT_EQ(f::TextoDCContabil(0), "CRÉDITO");
    EXPECT_EQ(f::TextoDCContabil(7), "CRÉDITO");
    struct Caso {
        const char *total, *deb, *cred;
        bool fecha;
    };
    // Each side is compared with the total on its own. With 100, 100 and 60 the debits match but
    // the credits are 40 short, so the entry stays open; 100, 40 and 100 is the mirror case. Three
    // zeros balance.
    for (auto c : {Caso{"0", "0", "0", true}, Caso{"100", "100", "100", true}, Caso{"100", "100", "60", false},
                   Caso{"100", "40", "100", false}, Caso{"100", "0", "0", false}})
        EXPECT_EQ(f::LancamentosFecham(R(c.total), R(c.deb), R(c.cred)), c.fecha) << c.total << c.deb << c.cred;
    // Only the unaccented letters are raised: in "ação" the a and the o change while ç and ã stay,
    // giving "AçãO".
    EXPECT_EQ(f::HistoricoMaiusculo("venda a prazo nº 12 ação"), "VENDA A PRAZO Nº 12 AçãO");
}

// Seeds two accounts (11 and 31), history 1 and two standard postings. Posting 5 is complete;
// posting 6 names history 99, which is not inserted, so it stands for a posting that can no longer
// be used.
class Contab : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Reads negado at each call, so a test can withdraw a right halfway by assigning its
        // letter.
        common::DefineVerificaAcesso([this](std::string_view, std::string_view t) { return t != negado; });
        Sql("INSERT INTO PLANO_CONTAS (COD_CTA, NUMERO_CTA, NOME_CTA) VALUES (11, '1.1.02.001', 'CLIENTES')");
        Sql("INSERT INTO PLANO_CONTAS (COD_CTA, NUMERO_CTA, NOME_CTA) VALUES (31, '3.1.01.001', 'RECEITA DE VENDAS')");
        Sql("INSERT INTO HISTORICO_PADRAO (COD_HIS, NOME_HIS) VALUES (1, 'VENDA A PRAZO')");
        Sql("INSERT INTO LANCAMENTO_PADRAO (COD_LAN, NOME_LAN, COD_HIS, CONTA_DEBITO, CONTA_CREDITO)"
            " VALUES (5, 'VENDA A PRAZO', 1, 11, 31)");
        Sql("INSERT INTO LANCAMENTO_PADRAO (COD_LAN, NOME_LAN, COD_HIS, CONTA_DEBITO, CONTA_CREDITO)"
            " VALUES (6, 'SEM HISTORICO', 99, 11, 31)");
    }
    void TearDown() override {
        // The last test's hook refers to that test's local variables, which are gone by now.
        // TearDown also runs when an ASSERT ends a test early, so clearing it here covers that
        // case too.
        f::Ganchos().lancamentoContabil = {};
        // The check holds a pointer to this fixture and must be dropped before the fixture is
        // destroyed.
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) { backoffice::finance::teste::Sql(tdb.Db(), sql); }
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    // The one access letter refused; the starting "-" lets these tests write until one of them
    // sets another.
    std::string negado = "-";
    db::testing::TempDatabase tdb;
};

TEST_F(Contab, PostingWritesADebitAndACreditLinkedToTheReceivable) {
    f::LancContabilService s(tdb.Db(), 1);
    const auto p = s.Padrao(5);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->debito, 11);
    EXPECT_EQ(p->historico, "VENDA A PRAZO");
    EXPECT_FALSE(s.Padrao(6).has_value()) << "its history no longer exists";
    f::LancamentoContabil l{EncodeDate(2024, 3, 4), 11, 31, R("100"), "VENDA A PRAZO"};
    // One call writes two rows of 100 under the key 0, 880, 1. Lista with the same three numbers
    // gives the debit first (dc 1), then the credit (dc 0); changing the last number to 2 finds
    // nothing.
    s.Grava(0, 880, 1, l);
    const auto linhas = s.Lista(0, 880, 1);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].dc, 1);
    EXPECT_EQ(linhas[0].numeroCta, "1.1.02.001");
    EXPECT_EQ(linhas[1].dc, 0);
    EXPECT_EQ(linhas[1].nomeCta, "RECEITA DE VENDAS");
    EXPECT_TRUE(s.Lista(0, 880, 2).empty());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTABEIS WHERE COD_EMP = 1 AND HISTORICO_LAN = 'VENDA A PRAZO'"), 2);
    struct Caso {
        int deb, cred;
        const char* hist;
        const char* msg;
    };
    // In the second row a history of two spaces counts as empty, and having account 11 alone
    // brings up the history message, not the one about accounts.
    for (auto c : {Caso{0, 0, "X", "Digite ao menos uma conta"}, Caso{11, 0, "  ", "Digite o Histórico"}}) {
        try {
            s.Grava(0, 880, 1, {EncodeDate(2024, 3, 4), c.deb, c.cred, R("1"), c.hist});
            ADD_FAILURE() << c.msg;
        } catch (const f::ErroFinanceiro& e) {
            EXPECT_STREQ(e.what(), c.msg);
        }
    }
    // An account not in the chart: refused whole, with the database's reason.
    try {
        // Debit account 11 exists and credit account 999 does not. The count of 2 further down
        // shows that no debit half was left behind.
        s.Grava(0, 880, 1, {EncodeDate(2024, 3, 4), 11, 999, R("5"), "X"});
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        // A find from position 0 that returns 0 means "starts with". The rest of the message is
        // the database's own wording and is not compared.
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao gravar o Lançamento: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTABEIS"), 2);
    // The very entry accepted earlier is now refused, so the right to insert is checked at each
    // save.
    negado = "I";
    EXPECT_THROW(s.Grava(0, 880, 1, l), f::SemPermissao);
}

TEST_F(Contab, ScreenStaysOpenUntilDebitsAndCreditsEqualTheTotal) {
    f::TFrmLancContabil t(nullptr, tdb.Db(), 1);
    t.SetTag(0);
    // Defined before Show, so the screen opens with the value field already holding the
    // receivable's total.
    t.Define(880, 1, EncodeDate(2024, 3, 4), R("100"));
    t.Show();
    EXPECT_DOUBLE_EQ(t.EdtValor->Value(), 100.0);
    // The posting code is looked up when focus leaves its field, so the test moves to the value
    // field instead of calling the lookup.
    Focus(*t.EdtCodLan);
    t.EdtCodLan->SetText("6");
    Focus(*t.EdtValor);
    EXPECT_EQ(Messages().Last().text, "Lançamento Padrão não Cadastrado");
    t.EdtCodLan->SetText("5");
    Focus(*t.EdtValor);
    EXPECT_EQ(t.EdtNomeLan->Text(), "VENDA A PRAZO");
    EXPECT_EQ(t.EdtContaDeb->Text(), "11");
    EXPECT_EQ(t.EdtNomeDeb->Text(), "CLIENTES");
    EXPECT_EQ(t.EdtNomeCred->Text(), "RECEITA DE VENDAS");
    EXPECT_EQ(t.EdtHistorico->Text(), "VENDA A PRAZO");
        // A picture is saved only when MV_UI_PNG_DIR is set; otherwise the line does nothing.
        if (const char* d = std::getenv("MV_UI_PNG_DIR")) SavePng(t, std::string(d) + "/TFrmLancContabil.png");
    // Not balanced yet: refused.
    Messages().Clear();
    // Nothing has been posted, so both sides stand at 0 against a total of 100.
    t.Close();
    EXPECT_TRUE(t.Showing());
    EXPECT_EQ(Messages().Last().text, "O Valor dos Lançamentos difere do Total");
    // Typed lower case becomes upper case.
    Focus(*t.EdtHistorico);
    // The field still holds the posting's history and is emptied first. The text then goes in as
    // keystrokes, since the raising of letters while typing is what is being tested.
    t.EdtHistorico->SetText("");
    Type("venda nf 12");
    EXPECT_EQ(t.EdtHistorico->Text(), "VENDA NF 12");
    // One save adds a debit row and a credit row of 100, so each total reaches 100 and the screen
    // may close.
    t.BtnGravarClick();
    EXPECT_EQ(t.DBGrid1->RowCount(), 2);
    EXPECT_DOUBLE_EQ(t.EdtTotalDeb->Value(), 100.0);
    EXPECT_DOUBLE_EQ(t.EdtTotalCred->Value(), 100.0);
    EXPECT_TRUE(t.EdtCodLan->Text().empty());  // cleared for the next posting
    EXPECT_TRUE(t.PodeFechar());
    // Deleting one entry unbalances it again.
    t.DBGrid1->SelectRow(1);
    // The answer is queued before the click because the question is asked during it.
    Messages().Answer(ui::IDYES);
    t.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().title, "Atenção");
    EXPECT_EQ(t.DBGrid1->RowCount(), 1);
    EXPECT_FALSE(t.PodeFechar());
    // The earlier refused close gave this same text; clearing makes sure the message checked below
    // comes from this close.
    Messages().Clear();
    t.Close();
    EXPECT_TRUE(t.Showing());
    EXPECT_EQ(Messages().Last().text, "O Valor dos Lançamentos difere do Total");

    // A receivable of zero with no entries closes at once.
    f::TFrmLancContabil z(nullptr, tdb.Db(), 1);
    z.Define(881, 1, EncodeDate(2024, 3, 4), Currency());
    z.Show();
    EXPECT_TRUE(z.PodeFechar()) << z.EdtValorTotal->Value() << " " << z.EdtTotalDeb->Value() << " " << z.EdtTotalCred->Value();
    Messages().Clear();
    z.Close();
    // Turns each message shown into a failure carrying its text, so the close has to be silent as
    // well as accepted.
    for (const auto& m : Messages().Shown()) ADD_FAILURE() << m.text;
    EXPECT_FALSE(z.Showing());
}

TEST_F(Contab, StandardPostingAndHistoryRegisters) {
    f::TFrmCadLancContabil c(nullptr, tdb.Db());
    c.SetTag(0);
    c.Show();
    EXPECT_EQ(c.Caption(), "Cadastro de Lançamento Contábil");
    // The spaces around the name are dropped and the letters raised: "  recebimento  " is stored
    // as "RECEBIMENTO". The new posting gets code 7, following the seeded 5 and 6.
    c.EdtNome->SetText("  recebimento  ");
    c.EdtCodHis->SetText("1");
    c.EdtDebito->SetText("31");
    c.EdtCredito->SetText("11");
    ASSERT_TRUE(c.BtnGravarClick());
    const auto cod = Int("SELECT MAX(COD_LAN) FROM LANCAMENTO_PADRAO");
    EXPECT_EQ(cod, 7);
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT NOME_LAN FROM LANCAMENTO_PADRAO WHERE COD_LAN = 7"), "RECEBIMENTO");
    // Consultar with Tag 1 loads the chosen posting with its history's text.
    OnNextModal([](ui::Form& form) {
        auto& l = dynamic_cast<common::TFrmConsTabela&>(form);
        EXPECT_EQ(l.Tag(), 1);
        // Of the postings present, 5, 6 and the new 7, only number 5 has a name beginning with
        // this text, so the row located is known.
        l.EdtCons->SetText("VENDA");
        l.BtnOKClick();
        l.BtnLocalizarClick();
    });
    // The handler above has to be in place first, because the list opens and closes within this
    // click and the fields are read right after it.
    c.BtnConsultarClick();
    EXPECT_EQ(c.EdtNome->Text(), "VENDA A PRAZO");
    EXPECT_EQ(c.EdtNomeHis->Text(), "VENDA A PRAZO");
    c.Close();

    // A history that a standard posting names is not deleted.
    f::TFrmCadHistorico h(nullptr, tdb.Db());
    EXPECT_EQ(h.Caption(), "Cadastro de Historico");
    // Its lookup searches by "Nome" (the start of the name) and "Código" (digits only).
    OnNextModal([this](ui::Form& form) {
        auto& l = dynamic_cast<common::TFrmConsTabela&>(form);
        ASSERT_EQ(l.ComboCons->Items().Count(), 2);
        EXPECT_EQ(l.ComboCons->Items()[0], "Nome");
        EXPECT_EQ(l.ComboCons->Items()[1], "Código");
        // An empty text under "Código" lists the whole table, so that count is queried instead of
        // written as a fixed number.
        struct Caso {
            int item;
            const char* texto;
            std::int64_t linhas;
        } casos[] = {{0, "VENDA", 1},
                     {0, "PRAZO", 0},  // inside the name, not at its start
                     {1, "1", 1},
                     {1, "", Int("SELECT COUNT(*) FROM HISTORICO_PADRAO")}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.texto);
            l.ComboCons->SetItemIndex(c.item);
            l.ComboConsChange();
            l.EdtCons->SetText(c.texto);
            l.BtnOKClick();
            EXPECT_EQ(l.Dados().RecordCount(), c.linhas);
        }
        // The loop ended on item 1 with an empty text. The label therefore reads "Código", and
        // typing "1A" leaves just "1", the letter being dropped.
        EXPECT_EQ(l.LTipo->Caption(), "Código");
        Focus(*l.EdtCons);
        Type("1A");
        EXPECT_EQ(l.EdtCons->Text(), "1");
        l.Close();
    });
    h.BtnConsultarClick();
    // History 1 is named by posting 5 and by the one saved above. The answer comes back as a
    // result with its message, and no deletion is attempted.
    auto r = h.Logica().PodeExcluir(1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, common::kEmUso);
}

TEST_F(Contab, ReceivableEntryOpensTheScreenAfterASaveWhenTheCompanyKeepsEntries) {
    db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql", "demo/0053_contas_receber.sql"});
    Sql("UPDATE PARAMETROS SET LANC_CONTABIL = 'S' WHERE COD_EMP = 1");
    int aberto = 0;
    Currency visto;
    // Stands in for opening the screen: it counts the calls and keeps the total passed, so the
    // test needs no second window.
    f::Ganchos().lancamentoContabil = [&](int, int seq, platform::sys::TDateTime, Currency total) {
        ++aberto;
        visto = total;
        EXPECT_EQ(seq, 1);
    };
    f::TFrmLancContasReceber l(nullptr, tdb.Db(), 1, 2);
    l.SetTag(0);
    l.Show();
    ProcessEvents();
    l.EdtEmissao->SetText("01/03/2026");
    ASSERT_TRUE(l.EmissaoExit());
    // Each code is typed with its field focused, and moving to the next field makes the form
    // handle the one just left. The last move, to the document field, does this for EdtCodCob.
    l.EdtCodCli->SetFocus();
    l.EdtCodCli->SetText("53");
    l.EdtCodClassif->SetFocus();
    l.EdtCodClassif->SetText("2");
    l.EdtCodCob->SetFocus();
    l.EdtCodCob->SetText("1");
    l.EdtDocumento->SetFocus();
    ProcessEvents();
    l.EdtValor->SetValue(80);
    // The value is set from code, so the recalculation is called by hand before saving; the hook
    // must then receive 80.
    l.Recalcula();
    ASSERT_TRUE(l.BtnGravarClick());
    EXPECT_EQ(aberto, 1);
    EXPECT_EQ(visto, R("80"));
    // Without the setting nothing follows the save.
    Sql("UPDATE PARAMETROS SET LANC_CONTABIL = 'N' WHERE COD_EMP = 1");
    // The form is the one opened while the setting was "S", so the change to "N" has to take
    // effect without reopening it.
    l.BtnNovoClick();
    l.EdtCodCli->SetFocus();
    l.EdtCodCli->SetText("53");
    l.EdtCodClassif->SetFocus();
    l.EdtCodClassif->SetText("2");
    l.EdtCodCob->SetFocus();
    l.EdtCodCob->SetText("1");
    l.EdtDocumento->SetFocus();
    ProcessEvents();
    l.EdtValor->SetValue(20);
    l.Recalcula();
    ASSERT_TRUE(l.BtnGravarClick());
    // The second receivable, of 20, was saved too, but the count stays at 1; a call to the hook
    // would have made it 2.
    EXPECT_EQ(aberto, 1);
    l.Close();
}

}  // namespace
