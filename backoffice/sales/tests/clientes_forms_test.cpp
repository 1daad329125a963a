// The customer and seller windows offscreen, on a database made from db/:
// a bad CPF refused with its message then a good one saved under code 1,
// the lookup's refusals and hand-back by Tag, the seller's password kept as
// a salted hash, and the supervisor password of the signed-in company.
#include <backoffice/products/consulta_receita_form.h>
#include <backoffice/sales/clientes_form.h>
#include <backoffice/sales/deleta_os.h>
#include <backoffice/sales/vendedores_form.h>

#include <common/cep_client.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>
#include <platform/util/password.h>

#include <QComboBox>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "../../products/tests/receita_stub.h"

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;

// Each test gets a new fixture object, and so its own temporary home and database. The tests lean
// on the same rows: company 1, and customer 3, the demo's person, who has one open instalment.
// Windows are driven by calling their handlers directly. Whatever answers a modal window or a
// message box has to be arranged before the call that opens it, because that call does not return
// until it is closed.
class ClientesForms : public ui::testing::UiTest {
protected:
    // The demo scripts run before the two statements after them, which change company 1 and attach
    // an instalment to customer 3.
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // Grants every right by default. The check is kept outside the fixture, so a test that
        // replaces it affects what follows until it is defined again.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql", "demo/0052_clientes_vendedores.sql"});
        // The test of the bad CPF depends on the check of digits being on for company 1.
        Sql("UPDATE EMPRESA SET VALIDA_CPFCNPJ = 'S', CADASTRAR_CLIENTE_SEM_CPF = 'N' WHERE COD_EMP = 1");
        // The demo's person customer with an instalment ten days overdue.
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (1, 1, 1, CURRENT_DATE - 40, 3, CURRENT_DATE - 10, 150, "
            "1, 1, 2)");
    }
    // Undoes what SetUp left outside the fixture's own members: an empty function takes the place
    // of the access check, and the environment variable goes.
    void TearDown() override {
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Commits at once, so that a window opened or searched afterwards reads the change. The text
    // runs as given, without parameters, so callers put the quotes in themselves.
    void Sql(const std::string& sql) {
        pdb::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    std::string Texto(const std::string& sql) { return pdb::QueryString(tdb.Db(), sql); }
    // Pictures go to the folder named by MV_UI_PNG_DIR when it is set, otherwise into the test's
    // temporary home.
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : home.Path().c_str()) + "/" + nome;
    }
    // The next message box of the common dialog: its title and text.
    void EsperaDialogo(std::string& titulo, std::string& texto) {
        // Only arms the handler; the dialog comes later, inside the caller's save. Both strings
        // are held by reference and must still exist then. Clicking Sim ends the dialog so that
        // the save can return.
        OnNextModal([&](ui::Form& m) {
            auto& d = static_cast<common::TfrmDialog&>(m);
            titulo = d.Caption();
            texto = d.Men->Caption();
            d.Sim->Click();
        });
    }
    // The register's Consultar: the lookup by code, the customer `cod` chosen
    // (*tipo: the kind the lookup opened with).
    void ConsultaPorCodigo(v::TFrmCadCli& f, const char* cod, std::string* tipo = nullptr) {
        // The opening kind is read before index 0 replaces it, otherwise *tipo would report the
        // test's own choice. ComboConsChange is called by hand after the index is set, and before
        // the text goes in, so that the window has already switched to the new kind.
        OnNextModal([cod, tipo](ui::Form& m) {
            auto& c = static_cast<v::TFrmConsCli&>(m);
            if (tipo) *tipo = c.ComboCons->Text();
            c.ComboCons->SetItemIndex(0);
            c.ComboConsChange();
            c.EdtCons->SetText(cod);
            c.BtnOkClick();
            c.BtnLocalizarClick();
        });
        // The handler above runs inside this call; when it returns, the chosen customer is already
        // in the register.
        f.BtnConsultarClick();
    }
    // Declared before tdb, so it is built first and outlives the database.
    platform::sys::TempFolder home{"mvcli"};
    db::testing::TempDatabase tdb;
};

// A new customer starts in the company's state; "ES" when the company has none.
TEST_F(ClientesForms, ANewCustomerStartsInTheCompanysState) {
    for (const auto& [uf, esperado] : std::vector<std::pair<const char*, const char*>>{{"SP", "SP"}, {"", "ES"}}) {
        SCOPED_TRACE(uf);
        pdb::Query q(tdb.Db());
        q.SetSQL("UPDATE EMPRESA SET EST_EMP = :U WHERE COD_EMP = 1");
        q.ParamByName("U").SetAsString(uf);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
        // Built after the commit in each round, so the form meets the state just stored.
        v::TFrmCadCli f(nullptr, tdb.Db(), {1});
        // Tag 0 makes Show open a new record. The tests that load customer 3 through MudaCadastro
        // use Tag 1 instead.
        f.SetTag(0);
        f.Show();
        EXPECT_EQ(f.ComboEstRes->Text(), esperado);
        EXPECT_EQ(f.ComboEstCom->Text(), esperado);
        f.Close();
    }
}

// The nickname proposed from the name on entering its field is selected: what the user types
// replaces it, it is not appended to it.
TEST_F(ClientesForms, TypingOverTheProposedNicknameReplacesIt) {
    v::TFrmCadCli f(nullptr, tdb.Db(), {1});
    f.SetTag(0);
    f.Show();
    f.EdtNome->SetText("MARIA CENARIO");
    // The proposal comes from entering the field, so the focus really has to move. Type then sends
    // keys to the focused field; were the proposal not selected, the result would hold both texts
    // instead of MARIA alone.
    Focus(*f.EdtFant);
    EXPECT_EQ(f.EdtFant->Text(), "MARIA CENARIO");
    Type("MARIA");
    EXPECT_EQ(f.EdtFant->Text(), "MARIA");
    f.Close();
}

// Follows one new record through two warnings, two refusals and a save. The form stays open
// throughout, so what was typed before a refusal has to survive it.
TEST_F(ClientesForms, ABadCpfIsRefusedThenAGoodOneIsSavedUnderTheNextCode) {
    // The highest code before the test: it must be unchanged after the refusals, and the saved
    // customer must get this value plus one.
    const auto antes = pdb::QueryInt(tdb.Db(), "SELECT MAX(COD_CLI) FROM CLIENTE");
    v::TFrmCadCli f(nullptr, tdb.Db(), {1});
    f.SetTag(0);
    f.Show();
    EXPECT_EQ(f.Caption(), "Cadastro de Cliente");
    EXPECT_EQ(f.ComboFJ->Text(), "FÍSICA");
    EXPECT_EQ(f.ComboCredito->Text(), "A VISTA [DINHEIRO, CARTAO, TICKET]");
    EXPECT_EQ(f.ComboEstRes->Text(), v::EstadoPadraoCliente(tdb.Db(), 1));
    // A name or a document already registered warns while inserting; neither blocks the save.
    f.EdtNome->SetText("MARIA APARECIDA DOS SANTOS");
    // The answer is queued before the exit handler runs, since the box is answered within it. No
    // is also expected to be the default button.
    Messages().Answer(ui::IDNO);
    f.EdtNomeExit();
    EXPECT_EQ(Messages().Last().text, "Cliente Cadastrado, deseja continuar?");
    EXPECT_EQ(Messages().Last().title, "Atenção");
    EXPECT_EQ(Messages().Last().DefaultButton(), ui::IDNO);
    // This is customer 3's own CPF. The same number is typed again for the final save and
    // accepted, which shows that the warning alone does not stop a duplicate.
    f.EdtCNPJ->SetText("52998224725");
    f.EdtCNPJExit();
    EXPECT_EQ(Messages().Last().text, "CNPJ/CPF cadastrado");
    f.EdtNome->SetText("JOANA CENARIO");
    f.EdtFant->SetText("JOANA");
    f.cod_cla->SetText("1");
    f.EdtCodConvenio->SetText("1");
    // Ten digits, one short: the length is refused with its own message, apart from the one for
    // wrong check digits.
    f.EdtCNPJ->SetText("1234567890");
    std::string titulo, texto;
    EsperaDialogo(titulo, texto);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(titulo, "Validação CPF/CNPJ");
    EXPECT_EQ(texto, "CPF Inválido! Deve possuir 11 dígitos.");
    // Eleven digits with wrong check digits, while the company checks them.
    f.EdtCNPJ->SetText("11122233344");
    // The nine digits 111222333 weighted 10 down to 2 add up to 90, and 90 * 10 mod 11 is 9, but
    // the first check digit typed is 4.
    EsperaDialogo(titulo, texto);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(texto, "CPF Inválido! Verifique os números digitados.");
    // Neither refusal may leave a row behind.
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT MAX(COD_CLI) FROM CLIENTE"), antes);
    f.EdtCNPJ->SetText("52998224725");
    f.EdtDoc->SetText("RG 123");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.cod_cli->Text(), std::to_string(antes + 1));
    // Joining with || gives NULL as soon as one part is NULL, so the state registration, expected
    // to be empty here, goes through COALESCE. The CPF typed as bare digits is stored with its
    // punctuation, the cash credit type as DN, and the last two letters are active S and blocked
    // N.
    EXPECT_EQ(Texto("SELECT FJ_CLI || '|' || NOME_CLI || '|' || CNPJ_CLI || '|' || DOC_CLI || '|' || "
                    "COALESCE(INSC_ESTADUAL, '<null>') || '|' || ESTRES_CLI || '|' || TIPO_CREDITO_CLI || '|' || "
                    "ATIVO_CLI || BLOQUEADO_CLI FROM CLIENTE WHERE COD_CLI = " + std::to_string(antes + 1)),
              "F|JOANA CENARIO|529.982.247-25|RG 123|<null>|SP|DN|SN");
    f.SetClientSize(760, 560);
    SavePng(f, Png("TFrmCadCli.png"));
}

// The same blocked customer is chosen from two openers: Tag 10, the sale, refuses him and Tag 7,
// the receipt, takes him.
TEST_F(ClientesForms, TheLookupRefusesABlockedCustomerToTheSaleAndHandsItToTheReceipt) {
    Sql("UPDATE CLIENTE SET BLOQUEADO_CLI = 'S' WHERE COD_CLI = 3");
    std::string recebido;
    // Receivers are found by window name and Tag. They write to the string above by reference, so
    // it is declared before them.
    common::ReceptorTemporario r7("FrmConsCli", 7, [&](const common::Escolha& e) { recebido = v::NomeComTipoCredito(e); });
    common::ReceptorTemporario r10("FrmConsCli", 10, [&](const common::Escolha& e) { recebido = "venda " + e.codigo; });
    // The order matters: the refusal under 10 is proved by the string still being empty, which can
    // only be seen before the round with 7 fills it.
    for (int tag : {10, 7}) {
        SCOPED_TRACE(tag);
        // Made without an owner, so the unique_ptr alone deletes it.
        std::unique_ptr<v::TFrmConsCli> c(v::CriaTFrmConsCli(nullptr, tdb.Db(), tag, 1));
        c->Show();
        EXPECT_EQ(c->DiasNegativacao(), 30);
        c->ComboCons->SetItemIndex(1);
        c->ComboConsChange();
        c->EdtCons->SetText("MARIA");
        c->BtnOkClick();
        ASSERT_EQ(c->Dados().RecordCount(), 1u);
        // The instalment from SetUp fell due 10 days ago, fewer than the 30 of DiasNegativacao,
        // and the row reads ATRASADO.
        EXPECT_EQ(c->Dados().FieldByName("CALC_SITUACAO").AsString(), "ATRASADO");
        // Drops earlier messages, so that the checks below see only what the choice itself shows.
        Messages().Clear();
        c->BtnLocalizarClick();
        if (tag == 10) {
            EXPECT_EQ(Messages().Last().text, "Cliente Bloqueado");
            EXPECT_TRUE(c->Showing());
            EXPECT_EQ(recebido, "");
        } else {
            EXPECT_TRUE(Messages().Shown().empty());
            EXPECT_FALSE(c->Showing());
            EXPECT_EQ(recebido, "MARIA APARECIDA DOS SANTOS - PR");
        }
    }
    // A choice on an empty result hands nothing back.
    recebido.clear();
    std::unique_ptr<v::TFrmConsCli> c(v::CriaTFrmConsCli(nullptr, tdb.Db(), 7, 1));
    c->Show();
    c->ComboCons->SetItemIndex(1);
    c->ComboConsChange();
    c->EdtCons->SetText("NINGUEM");
    c->BtnOkClick();
    c->BtnLocalizarClick();
    // The receiver for Tag 7 is still registered, so a hand-back would have filled the string. The
    // window also stays open for another search.
    EXPECT_EQ(recebido, "");
    EXPECT_TRUE(c->Showing());
}

// The grid's rows carry only what it shows; the receiver gets the whole customer.
TEST_F(ClientesForms, TheLookupListsWhatItShowsAndHandsOverTheWholeCustomer) {
    Sql("UPDATE CLIENTE SET OBS_CLI = 'ENTREGAR NA PORTARIA', EMAIL_CLI = 'maria@exemplo.com.br' WHERE COD_CLI = 3");
    common::Escolha recebida;
    // Keeps the whole choice, not just a name, so that its row can be compared with the table
    // after the window has closed.
    common::ReceptorTemporario r("FrmConsCli", 7, [&](const common::Escolha& e) { recebida = e; });
    std::unique_ptr<v::TFrmConsCli> c(v::CriaTFrmConsCli(nullptr, tdb.Db(), 7, 1));
    c->Show();
    c->ComboCons->SetItemIndex(1);
    c->ComboConsChange();
    c->EdtCons->SetText("MARIA");
    c->BtnOkClick();
    ASSERT_EQ(c->Dados().RecordCount(), 1u);
    EXPECT_EQ(c->Dados().FieldCount(), 13u);
    // The note is not in the grid's dataset, so the value the receiver gets for OBS_CLI below
    // cannot have been copied from the grid row.
    EXPECT_EQ(c->Dados().FindField("OBS_CLI"), nullptr);
    c->BtnLocalizarClick();
    EXPECT_FALSE(c->Showing());
    EXPECT_EQ(recebida.codigo, "3");
    EXPECT_EQ(recebida.nome, "MARIA APARECIDA DOS SANTOS");
    EXPECT_EQ(recebida["OBS_CLI"], "ENTREGAR NA PORTARIA");
    EXPECT_EQ(recebida["EMAIL_CLI"], "maria@exemplo.com.br");
    EXPECT_EQ(recebida["CNPJ_CLI"], "529.982.247-25");
    EXPECT_EQ(recebida["NOME_CLA"], "VAREJO");
    EXPECT_EQ(recebida["CALC_SITUACAO"], "ATRASADO");
    // The expected size is counted from Firebird's system table: the columns of CLIENTE plus three
    // further fields. A column added to the table therefore raises both sides and does not break
    // the test.
    EXPECT_EQ(recebida.linha.size(),
              static_cast<std::size_t>(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                                               "RDB$RELATION_NAME = 'CLIENTE'")) + 3);
}

// The row colours by kind of customer: a blocked, inactive or cheque
// customer's colour wins over a dependant's white on the legend colour.
TEST_F(ClientesForms, TheLookupColoursEachKindOfCustomer) {
    std::unique_ptr<v::TFrmConsCli> c(v::CriaTFrmConsCli(nullptr, tdb.Db(), 7, 1));
    c->Show();
    // dep is pasted into the SQL without quotes, so it is either the word NULL or a code, while
    // the other values are quoted. An empty texto means the row keeps its default colour; fundo
    // says whether it has a background. Two cases fix the precedence: blocked and inactive gives
    // red, not green, and a cheque dependant gets the cheque colour but keeps the dependant's
    // background.
    const struct {
        const char *nome, *dep, *bloq, *ativo, *cred;
        std::optional<ui::TColor> texto;
        bool fundo;
    } casos[] = {
        {"plain", "NULL", "N", "S", "PR", std::nullopt, false},
        {"dependant", "1", "N", "S", "PR", ui::clWhite, true},
        {"blocked dependant", "1", "S", "S", "PR", ui::clRed, true},
        {"inactive", "NULL", "N", "N", "PR", ui::clGreen, false},
        {"blocked and inactive", "NULL", "S", "N", "PR", ui::clRed, false},
        {"cheque", "NULL", "N", "S", "CH", common::consultas::kCorFundoDoSistema, false},
        {"cheque dependant", "1", "N", "S", "CH", common::consultas::kCorFundoDoSistema, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        Sql(std::string("UPDATE CLIENTE SET COD_DEPENDENTE = ") + k.dep + ", BLOQUEADO_CLI = '" + k.bloq +
            "', ATIVO_CLI = '" + k.ativo + "', TIPO_CREDITO_CLI = '" + k.cred + "' WHERE COD_CLI = 3");
        // The search is repeated in each round because the rows already loaded still hold the
        // previous case's values.
        c->ComboCons->SetItemIndex(0);
        c->ComboConsChange();
        c->EdtCons->SetText("3");
        // Index 2 lists active and inactive customers alike. The cases use both S and N, and each
        // must find its one row.
        c->RdgAtivo->SetItemIndex(2);
        c->BtnOkClick();
        ASSERT_EQ(c->Dados().RecordCount(), 1u);
        EXPECT_EQ(c->DBGrid->OnRowColor(c->Dados()), k.texto);
        // Only the presence of a background is compared, not which colour it is.
        EXPECT_EQ(c->DBGrid->OnRowBackground(c->Dados()).has_value(), k.fundo);
    }
}

// EscolheCliente opens the lookup modally and returns the choice, or nothing when the window is
// closed without one. Both ends are tried here.
TEST_F(ClientesForms, TheReceiptScreenChoosesACustomerWithItsCreditType) {
    OnNextModal([](ui::Form& m) {
        auto& c = static_cast<v::TFrmConsCli&>(m);
        EXPECT_EQ(c.Tag(), 7);
        // No kind is set first: the window is expected to open searching by name, so MARIA finds
        // her.
        c.EdtCons->SetText("MARIA");
        c.BtnOkClick();
        c.BtnLocalizarClick();
    });
    const auto e = v::EscolheCliente(nullptr, tdb.Db(), 7, 1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->codigo, "3");
    EXPECT_EQ(v::NomeComTipoCredito(*e), "MARIA APARECIDA DOS SANTOS - PR");
    // An OnNextModal handler serves one window, so the second opening needs its own.
    OnNextModal([](ui::Form& m) { CloseBox(m); });
    EXPECT_FALSE(v::EscolheCliente(nullptr, tdb.Db(), 7, 1));
}

// Searching by class replaces the free text with a code and a name, and the code can come from a
// second lookup opened over the first.
TEST_F(ClientesForms, TheLookupByClassTakesTheClassFromTheClassLookup) {
    std::unique_ptr<v::TFrmConsCli> c(v::CriaTFrmConsCli(nullptr, tdb.Db(), 7, 1));
    c->Show();
    c->ComboCons->SetItemIndex(3);
    c->ComboConsChange();
    EXPECT_EQ(c->GrpBusca->Caption(), "Classificação");
    EXPECT_FALSE(c->EdtCons->Visible());
    // Answers the class lookup that AbreConsulta opens. Its Tag 2 identifies this opener, and the
    // row chosen there fills both the code and the name.
    OnNextModal([](ui::Form& m) {
        auto& l = static_cast<common::TFrmConsTabela&>(m);
        EXPECT_EQ(l.Tag(), 2);
        l.ComboCons->SetItemIndex(2);
        l.EdtCons->SetText("1");
        l.BtnOKClick();
        l.BtnLocalizarClick();
    });
    ASSERT_TRUE(c->codigoBusca->AbreConsulta());
    EXPECT_EQ(c->edtcod->Text(), "1");
    EXPECT_EQ(c->EdtNome->Text(), "VAREJO");
    c->RdgAtivo->SetItemIndex(2);
    c->BtnOkClick();
    EXPECT_EQ(c->Dados().RecordCount(), 2u);  // the consumer and the person of the demo
    // A class code with no class: its message, the focus kept.
    c->edtcod->SetText("9");
    // Removes older messages, so that the text read below can only come from this check.
    Messages().Clear();
    EXPECT_FALSE(c->codigoBusca->Verifica());
    EXPECT_EQ(Messages().Last().text, "Classificação não Cadastrada");
}

// Covers the way from the lookup into the register and back to the table: a field lost while
// loading would show up in the row read after the save.
TEST_F(ClientesForms, TheRegisterLoadsACustomerChosenInItsLookup) {
    v::TFrmCadCli f(nullptr, tdb.Db(), {1});
    f.SetTag(0);
    f.Show();
    std::string tipo;
    ConsultaPorCodigo(f, "3", &tipo);
    EXPECT_EQ(tipo, "NOME");  // no kind kept yet: by name
    EXPECT_EQ(f.cod_cli->Text(), "3");
    EXPECT_EQ(f.EdtNome->Text(), "MARIA APARECIDA DOS SANTOS");
    EXPECT_EQ(f.EdtNomeCla->Text(), "VAREJO");
    EXPECT_EQ(f.edtVend->Text(), "CAIXA");
    EXPECT_EQ(f.ComboCredito->Text(), "PROMISSORIA");
    EXPECT_EQ(f.EdtCNPJ->Text(), "529.982.247-25");
    // A loaded customer is only shown; his fields stay disabled until BtnAlterarClick.
    EXPECT_FALSE(f.EdtNome->Enabled());
    // Altered and saved again: seller, country and the rest kept.
    f.BtnAlterarClick();
    f.EdtFant->SetText("MARIAZINHA");
    ASSERT_TRUE(f.BtnGravarClick());
    // Only the nickname was changed. Seller 1, country 1058 and the municipality code have to come
    // back just as they were loaded.
    EXPECT_EQ(Texto("SELECT NOME_FANTASIA || '|' || COD_VENDEDOR || '|' || COD_PAIS || '|' || PAIS || '|' || "
                    "CODIGO_IBGE FROM CLIENTE WHERE COD_CLI = 3"),
              "MARIAZINHA|1|1058|BRASIL|3550308");
}

// The holder code on leaving it: a known code brings the holder's name, an
// unknown one says so in the holder search's box and clears code and name.
TEST_F(ClientesForms, AnUnknownHolderCodeIsClearedWithTheHolderSearchsMessage) {
    v::TFrmCadCli f(nullptr, tdb.Db(), {1});
    f.SetTag(1);
    f.Show();
    // Loads customer 3 without the lookup. BtnAlterarClick must follow, because the holder code is
    // then typed as part of an alteration.
    f.MudaCadastro(3);
    f.BtnAlterarClick();
    f.cod_dependente->SetText("1");
    EXPECT_TRUE(f.titular->Verifica());
    // Compared with the table rather than with a fixed text, so the demo's name for customer 1 may
    // change.
    EXPECT_EQ(f.nome_dependente->Text(), Texto("SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = 1"));
    f.cod_dependente->SetText("99");
    Messages().Clear();
    EXPECT_FALSE(f.titular->Verifica());
    const auto& m = Messages().Last();
    EXPECT_EQ(m.text, "Cliente não encontrado!");
    EXPECT_EQ(m.title, "Localizar Cliente");
    // The mask 0xF0 keeps just the icon bits of the message box flags; the buttons and the default
    // button lie in other bits and are not compared.
    EXPECT_EQ(m.flags & 0xF0u, ui::MB_ICONINFORMATION);
    EXPECT_EQ(f.cod_dependente->Text(), "");
    EXPECT_EQ(f.nome_dependente->Text(), "");
}

// The credit type's list opened with the mouse while editing stays on its
// page and takes the choice; only the next-field key moves to the address page.
TEST_F(ClientesForms, TheCreditTypeIsChosenWithTheMouseAndTabMovesOn) {
    v::TFrmCadCli f(nullptr, tdb.Db(), {1});
    f.SetTag(0);
    f.Show();
    ConsultaPorCodigo(f, "3");
    f.BtnAlterarClick();
    f.Paginas->SetActivePage(f.TabDados);
    // Starts on another field, so that the list receives the focus by a real change, carrying Qt's
    // mouse reason.
    Focus(*f.EdtNome);
    // A click on the list: the focus goes from the name to it, then to its drop-down.
    static_cast<QWidget*>(f.ComboCredito->Widget())->setFocus(Qt::MouseFocusReason);
    ProcessEvents();
    auto* combo = static_cast<QComboBox*>(f.ComboCredito->Widget());
    // Opening the drop-down takes the focus away from the combo itself. That loss must not count
    // as moving on to the next field, or the page would change before a choice could be made.
    combo->showPopup();
    ProcessEvents();
    EXPECT_EQ(f.Paginas->ActivePage(), f.TabDados);
    // The choice is made on the Qt widget, as the user's would be, and must reach the form's own
    // Text.
    combo->setCurrentIndex(2);
    combo->hidePopup();
    ProcessEvents();
    EXPECT_EQ(f.Paginas->ActivePage(), f.TabDados);
    EXPECT_EQ(f.ComboCredito->Text(), "CHEQUE");
    // A click on another field of the page stays on the page too.
    static_cast<QWidget*>(f.EdtFant->Widget())->setFocus(Qt::MouseFocusReason);
    ProcessEvents();
    EXPECT_EQ(f.Paginas->ActivePage(), f.TabDados);
    // The same field is now left with the key, and only this way leads to the address page.
    Focus(*f.ComboCredito);
    PressKey(ui::VK_TAB);
    EXPECT_EQ(f.Paginas->ActivePage(), f.TabEndereco);
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(Texto("SELECT TIPO_CREDITO_CLI FROM CLIENTE WHERE COD_CLI = 3"), "CH");
}

// The variant for the NF-e program shares the form but hides a page, does not mark the name as
// required and words its refusals differently.
TEST_F(ClientesForms, TheNfeProgramsFormAsksClassAndAgreementAndKeepsSellerAndCountry) {
    v::TFrmCadCli f(nullptr, tdb.Db(), {1, v::VarianteCliente::ProgramaNFe});
    EXPECT_FALSE(f.TabOutros->TabVisible());
    EXPECT_FALSE(f.EdtNome->Obrigatorio());
    f.SetTag(1);
    f.MudaCadastro(3);
    f.BtnAlterarClick();
    // The two codes are emptied one at a time, the first put back before the second goes, so each
    // refusal has a single cause.
    f.cod_cla->SetText("");
    Messages().Clear();
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Informa o código de Classificação ");
    f.cod_cla->SetText("1");
    f.EdtCodConvenio->SetText("");
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Informa o código de convênio ");
    f.EdtCodConvenio->SetText("1");
    // Wrong check digits pass the save (no ValidaDocumento) but not the field's exit.
    f.EdtCNPJ->SetText("11122233344");
    Messages().Clear();
    f.EdtCNPJExit();
    EXPECT_EQ(Messages().Last().text, "CPF Inválido");
    // Emptied on purpose: a save that wrote these two fields would lose seller 1 and country 1058,
    // and the comparison below would fail.
    f.edtCodVend->SetText("");
    f.edtCodPais->SetText("");
    ASSERT_TRUE(f.BtnGravarClick());
    // The seller and the country it neither shows nor writes stay as stored.
    EXPECT_EQ(Texto("SELECT CNPJ_CLI || '|' || COD_VENDEDOR || '|' || COD_PAIS FROM CLIENTE WHERE COD_CLI = 3"),
              "111.222.333-44|1|1058");
}

// The instalment from SetUp names customer 3, and that alone must stop the deletion.
TEST_F(ClientesForms, ACustomerWithReceivablesIsNotDeleted) {
    v::TFrmCadCli f(nullptr, tdb.Db(), {1});
    f.SetTag(1);
    f.MudaCadastro(3);
    Messages().Clear();
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, common::kEmUso);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CLIENTE WHERE COD_CLI = 3"), 1);
    // One no one names goes, after the question.
    Sql("DELETE FROM CONTAS_RECEBER WHERE COD_CLI = 3");
    Messages().Clear();
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão?");
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CLIENTE WHERE COD_CLI = 3"), 0);
}

// Whatever else still names a customer keeps him: a dependant, his price
// table; each removed again, he goes.
TEST_F(ClientesForms, ADependantOrAPriceTableKeepsTheCustomer) {
    // Without this the instalment would refuse the deletion in both rounds and hide whether the
    // dependant or the price table does so.
    Sql("DELETE FROM CONTAS_RECEBER WHERE COD_CLI = 3");
    // usa creates a reference to customer 3 and solta removes it again, so that each round tests
    // one kind of reference by itself.
    const struct {
        const char *nome, *usa, *solta;
    } usos[] = {{"dependant", "UPDATE CLIENTE SET COD_DEPENDENTE = 3 WHERE COD_CLI = 1",
                 "UPDATE CLIENTE SET COD_DEPENDENTE = NULL WHERE COD_CLI = 1"},
                {"price table", "INSERT INTO CLIENTE_PRECO (COD, COD_CLIENTE, VALOR_VENDA) VALUES (1, 3, 2)",
                 "DELETE FROM CLIENTE_PRECO"}};
    v::TFrmCadCli f(nullptr, tdb.Db(), {1});
    f.SetTag(1);
    for (const auto& u : usos) {
        SCOPED_TRACE(u.nome);
        Sql(u.usa);
        f.MudaCadastro(3);
        Messages().Clear();
        f.BtnExcluirClick();
        EXPECT_EQ(Messages().Last().text, common::kEmUso);
        Sql(u.solta);
    }
    // He is still there after both refusals. The deletion that follows then works, which shows
    // that no reference was left over.
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CLIENTE WHERE COD_CLI = 3"), 1);
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CLIENTE WHERE COD_CLI = 3"), 0);
}

// A save a value or the database refuses says why, in each program's words,
// and changes nothing; the code and its caption stand on the first page.
TEST_F(ClientesForms, AFailedSaveSaysWhyInEachProgramsWords) {
    // The nickname is altered in the form before both failures, so finding this old value
    // afterwards proves that nothing was written.
    const std::string antes = Texto("SELECT NOME_FANTASIA FROM CLIENTE WHERE COD_CLI = 3");
    // Both variants go through the same failures and differ in how the error begins.
    for (const auto& [variante, inicio] :
         {std::pair<v::VarianteCliente, std::string>{v::VarianteCliente::Retaguarda, "Erro ao Gravar o Cliente:"},
          {v::VarianteCliente::ProgramaNFe, "Erro ao Gravar o Cliente, Erro: "}}) {
        SCOPED_TRACE(inicio);
        v::TFrmCadCli f(nullptr, tdb.Db(), {1, variante});
        EXPECT_EQ(f.cod_cli->Parent(), f.TabDados);
        EXPECT_EQ(f.rotuloCodigo->Parent(), f.TabDados);
        f.SetTag(1);
        f.MudaCadastro(3);
        f.BtnAlterarClick();
        f.EdtFant->SetText("OUTRO NOME");
        // An impossible date is named before the save, its field focused.
        f.EdtNasc->SetText("31/02/2000");
        Messages().Clear();
        EXPECT_FALSE(f.BtnGravarClick());
        EXPECT_EQ(Messages().Last().text, "Data Inválida");
        EXPECT_TRUE(f.EdtNasc->Focused());
        EXPECT_EQ(Texto("SELECT NOME_FANTASIA FROM CLIENTE WHERE COD_CLI = 3"), antes);
        // A value the register cannot convert: the save error and its cause.
        f.EdtNasc->SetText("");
        // The birth date was emptied first, since the impossible one would stop the save again
        // before this value is reached. X is not a number.
        f.EdtAtraso->SetText("X");
        Messages().Clear();
        EXPECT_FALSE(f.BtnGravarClick());
        const std::string m = Messages().Last().text;
        // rfind with position 0 matches at the start only, so this asks whether the message begins
        // with the variant's words. The next check asks for something after them: the cause.
        EXPECT_EQ(m.rfind(inicio, 0), 0u) << m;
        EXPECT_GT(m.size(), inicio.size()) << m;
        EXPECT_EQ(Texto("SELECT NOME_FANTASIA FROM CLIENTE WHERE COD_CLI = 3"), antes);
        // The form is still in alteration, so the value can be corrected and saved again.
        EXPECT_TRUE(f.BtnGravar->Enabled());
    }
}

// Saves a seller twice, the second time without touching the password, and then loads him again.
TEST_F(ClientesForms, TheSellerPasswordIsASaltedHashKeptWhenNotRetyped) {
    v::TFrmCadVend f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    EXPECT_EQ(f.ComboAtivo->Text(), "SIM");
    f.EdtNome->SetText("PEDRO VENDEDOR");
    f.EdtComissao->SetValue(2.5);
    f.EdtCodRegiao->SetText("1");
    f.EdtSenha->SetText("segredo");
    ASSERT_TRUE(f.BtnGravarClick());
    const std::string cod = f.codigo->Text();
    // The demo's own seller has code 1.
    EXPECT_EQ(cod, "2");
    const std::string hash = Texto("SELECT SENHA_VEND FROM VENDEDOR WHERE COD_VEND = 2");
    EXPECT_NE(hash, "segredo");
    // The stored text is checked by verifying the password against it; with a salt, a fresh hash
    // of the same word would not be equal to it.
    EXPECT_TRUE(platform::util::VerifyPassword("segredo", hash));
    EXPECT_EQ(Texto("SELECT COD_REGIAO FROM VENDEDOR WHERE COD_VEND = 2"), "1");
    f.BtnAlterarClick();
    // Leaving the region empty must store NULL, read below as -1 through COALESCE. Verifica stands
    // in for leaving the field.
    f.EdtCodRegiao->SetText("");
    f.regiao->Verifica();
    ASSERT_TRUE(f.BtnGravarClick());
    // The same text, not merely a matching password: hashing again would use another salt and
    // change it.
    EXPECT_EQ(Texto("SELECT SENHA_VEND FROM VENDEDOR WHERE COD_VEND = 2"), hash);
    EXPECT_EQ(Texto("SELECT COALESCE(COD_REGIAO, -1) FROM VENDEDOR WHERE COD_VEND = 2"), "-1");
    // Shown again from its code: the password field stays empty.
    EXPECT_TRUE(f.MostraCodigo(2));
    EXPECT_EQ(f.EdtSenha->Text(), "");
    EXPECT_EQ(f.EdtRegiao->Text(), "");
    // The sale entry's lookup refuses a blocked seller; another opener takes it.
    Sql("UPDATE VENDEDOR SET ATIVO_VEND = 'N' WHERE COD_VEND = 2");
    // A choice made by hand, code, name and row, is enough for the rule, which returns a refusal
    // with its message or nothing. Tag 2 refuses this seller and Tag 7 does not.
    common::Escolha e{"2", "PEDRO VENDEDOR", {{"ATIVO_VEND", "N"}}};
    EXPECT_EQ(v::RegraConsVend(2, e)->mensagem, "Vendedor Bloqueado");
    EXPECT_FALSE(v::RegraConsVend(7, e));
}

// Two companies get different passwords, so a release proves which company's settings were read.
// The log count rises by one for each release and stays put on a refusal.
TEST_F(ClientesForms, TheSupervisorPasswordIsTheSignedInCompanysHashAndAReleaseIsLogged) {
    Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP) VALUES (2, 'FILIAL')");
    // The second company's settings: a copy of the first's.
    std::string colunas;
    pdb::Query q(tdb.Db());
    // Takes the column names from the system table, so the copy follows the table as it grows.
    // TRIM removes the padding of the fixed-width names.
    q.SetSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAMETROS' AND "
             "RDB$FIELD_NAME <> 'COD_EMP'");
    // Each name brings its own leading comma, so the list fits directly after COD_EMP and after
    // the 2: with columns A and B it reads SELECT 2, A, B.
    for (q.Open(); !q.Eof(); q.Next()) colunas += ", " + q.Fields(0).AsString();
    q.Close();
    tdb.Db().DefaultTransaction().Commit();
    Sql("INSERT INTO PARAMETROS (COD_EMP" + colunas + ") SELECT 2" + colunas + " FROM PARAMETROS WHERE COD_EMP = 1");
    Sql("UPDATE PARAMETROS SET SENHA_EXCLUIR_VENDA = '" + platform::util::HashPassword("MATRIZ") + "' WHERE COD_EMP = 1");
    Sql("UPDATE PARAMETROS SET SENHA_EXCLUIR_VENDA = '" + platform::util::HashPassword("FILIAL") + "' WHERE COD_EMP = 2");
    auto logs = [&] { return pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM LOGS WHERE MODULO = 'MIRVANEL'"); };
    v::TFrmSenhaLiberaVenda p(nullptr, tdb.Db(), 2, 1);
    // Starts as true, so that false afterwards proves the callback ran and reported the refusal.
    bool flag = true;
    p.aoResponder = [&](bool ok) { flag = ok; };
    p.Show();
    // Another company's password releases nothing here.
    p.EdtSenha->SetText("MATRIZ");
    p.Confere();
    EXPECT_FALSE(flag);
    EXPECT_EQ(Messages().Last().text, "Senha Inválida");
    // A refused password is cleared from the field, and the window can take the next one.
    EXPECT_EQ(p.EdtSenha->Text(), "");
    EXPECT_EQ(logs(), 0);
    p.EdtSenha->SetText("FILIAL");
    p.Confere();
    EXPECT_TRUE(flag);
    EXPECT_TRUE(p.Liberada);
    EXPECT_EQ(logs(), 1);
    // The deletion prompt: the answer as typed, empty when cancelled.
    v::TfrmDeletaOS d;
    // The prompt only collects the text; SenhaExclusaoConfere decides with it, for the company it
    // is given.
    d.Show();
    d.EdtSenha->SetText("MATRIZ");
    d.BtnConfirmar->Click();
    EXPECT_EQ(d.Resposta, "MATRIZ");
    EXPECT_TRUE(v::SenhaExclusaoConfere(tdb.Db(), 1, 1, d.Resposta, "EXCLUIR OS 7"));
    EXPECT_FALSE(v::SenhaExclusaoConfere(tdb.Db(), 2, 1, d.Resposta, "EXCLUIR OS 7"));
    // The same prompt is used again while Resposta still holds MATRIZ, so cancelling has to empty
    // it.
    d.Show();
    d.EdtSenha->SetText("X");
    d.BtnCancelar->Click();
    EXPECT_EQ(d.Resposta, "");
    EXPECT_FALSE(v::SenhaExclusaoConfere(tdb.Db(), 1, 1, d.Resposta, "EXCLUIR OS 7"));
    // One release from the window and one from the prompt; the wrong company and the empty answer
    // add nothing.
    EXPECT_EQ(logs(), 2);
    // A password kept as typed by an older database still releases once, and is hashed then.
    Sql("UPDATE PARAMETROS SET SENHA_EXCLUIR_VENDA = 'ANTIGA' WHERE COD_EMP = 1");
    // One letter short is refused, so the old text has to match in full.
    EXPECT_FALSE(v::SenhaExclusaoConfere(tdb.Db(), 1, 1, "ANTIG", "EXCLUIR OS 8"));
    EXPECT_TRUE(v::SenhaExclusaoConfere(tdb.Db(), 1, 1, "ANTIGA", "EXCLUIR OS 8"));
    const std::string h = Texto("SELECT SENHA_EXCLUIR_VENDA FROM PARAMETROS WHERE COD_EMP = 1");
    EXPECT_NE(h, "ANTIGA");
    EXPECT_TRUE(platform::util::VerifyPassword("ANTIGA", h));
    // The same password now passes against the hash that replaced the text.
    EXPECT_TRUE(v::SenhaExclusaoConfere(tdb.Db(), 1, 1, "ANTIGA", "EXCLUIR OS 8"));
    // The two before, plus the two releases with ANTIGA.
    EXPECT_EQ(logs(), 4);
}

// The steps come in order: password, question, right, and then the change. Each failing step must
// leave the stored state as it was.
TEST_F(ClientesForms, BlockingACustomerAsksThePasswordTheQuestionAndTheRight) {
    Sql("UPDATE PARAMETROS SET SENHA_EXCLUIR_VENDA = '" + platform::util::HashPassword("LIBERA") + "' WHERE COD_EMP = 1");
    auto situacao = [&] { return Texto("SELECT BLOQUEADO_CLI FROM CLIENTE WHERE COD_CLI = 3"); };
    // Arms the password window for the next call. A wrong password leaves it open, so the handler
    // closes it; otherwise the modal call would not return.
    auto senha = [this](const char* s) {
        OnNextModal([s](ui::Form& m) {
            auto& p = static_cast<v::TFrmSenhaLiberaVenda&>(m);
            EXPECT_EQ(p.Tag(), 5);
            p.EdtSenha->SetText(s);
            p.Confere();
            if (!p.Liberada) p.Close();
        });
    };
    // A wrong password: nothing asked, nothing changed.
    senha("ERRADA");
    EXPECT_FALSE(v::AlteraSituacaoCliente(nullptr, tdb.Db(), 1, 1, 3));
    EXPECT_EQ(situacao(), "N");
    senha("LIBERA");
    Messages().Answer(ui::IDYES);
    // The result is the new state, or nothing when no change was made.
    EXPECT_EQ(v::AlteraSituacaoCliente(nullptr, tdb.Db(), 1, 1, 3), "S");
    EXPECT_EQ(Messages().Last().text, "Deseja Bloquear o Cliente?");
    EXPECT_EQ(situacao(), "S");
    // Without the customer register's right "A": refused, unchanged.
    common::DefineVerificaAcesso([](std::string_view f, std::string_view t) { return !(f == "C009" && t == "A"); });
    // Password and question are both answered in favour here, so the refusal can only come from
    // the missing right.
    senha("LIBERA");
    Messages().Answer(ui::IDYES);
    EXPECT_FALSE(v::AlteraSituacaoCliente(nullptr, tdb.Db(), 1, 1, 3));
    EXPECT_EQ(Messages().Last().text, common::kSemPermissao);
    EXPECT_EQ(situacao(), "S");
    // Another station unblocked it meanwhile: this change does not overwrite it.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    // The last argument is the state the caller believes in. The row holds S, not N, so nothing is
    // updated and the result is false. The rights were granted again just before, so they are not
    // the reason.
    EXPECT_FALSE(v::DefineBloqueio(tdb.Db(), 3, false, "N"));
    EXPECT_EQ(situacao(), "S");
}

TEST_F(ClientesForms, LocalizarFillsTheCompanyFromTheCompanyDataWindow) {
    auto receita = backoffice::testing::ServicoReceita();
    auto cep = backoffice::testing::ServicoCep();
    // The postal code settings belong to the process, not to the form, so the old ones are kept to
    // be put back.
    const auto cepAntes = common::ConfiguracaoCep();
    common::CepConfiguracao cfg;
    cfg.endpoint = cep.Url("/cep");
    cfg.timeoutMs = 3000;
    common::DefineConfiguracaoCep(cfg);
    v::TFrmCadCli f(nullptr, tdb.Db(), {1});
    f.SetTag(0);
    f.Show();
    // Switches from a person to a company, so that the document is taken as a CNPJ.
    f.ComboFJ->SetItemIndex(1);
    f.ComboFJChange();
    f.EdtCNPJ->SetText("11.222.333/0001-81");
    OnNextModal([&](ui::Form& janela) {
        // A cast to a reference throws if another window opened, and so stops the test at the
        // wrong window.
        auto& r = dynamic_cast<backoffice::products::TfmConsultaReceita&>(janela);
        EXPECT_EQ(r.TipoConsulta, backoffice::products::TTipoConsultaReceita::consCNPJ);
        EXPECT_EQ(r.EditCNPJ->EditText(), "11.222.333/0001-81");
        // The window reaches this state by itself after opening, so the test waits for it, ten
        // seconds at most. A failed ASSERT leaves only this handler, not the test.
        ASSERT_TRUE(WaitUntil([&] { return r.lblStatus->Caption() == "Captcha Pronto..."; }, 10000));
        backoffice::testing::UsaServico(r, receita);
        r.EditCaptcha->SetText("ab12");
        r.ButBuscarClick();
        // The search finishes after the click has returned. The wait keeps the handler from ending
        // before the window has accepted the result.
        EXPECT_TRUE(WaitUntil([&] { return r.ModalResult() == ui::mrOk; }, 10000));
    });
    f.BuscaCnpjClick();
    // Put back as soon as the search is over, before any result is compared.
    common::DefineConfiguracaoCep(cepAntes);
    const std::vector<std::pair<common::TEdit*, std::string>> campos = {
        {f.EdtNome, "ATACADO CENTRAL LTDA"}, {f.EdtFant, "ATACADAO"}, {f.EdtEndRes, "PRACA DA SE"},
        {f.EdtNumRes, "10"},               {f.EdtBaiRes, "SE"},      {f.EdtCidRes, "SAO PAULO"},
        {f.EdtIBGE, "3550308"}};
    // The field's name is added to a failure, since all of them share this one check.
    for (const auto& [campo, valor] : campos) EXPECT_EQ(campo->Text(), valor) << campo->Name();
    EXPECT_EQ(f.EdtCepRes->EditText(), "01001-000");
    EXPECT_EQ(f.ComboEstRes->Text(), "SP");
    f.Close();
}

}  // namespace
