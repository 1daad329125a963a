#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/table_register_forms.h>

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/scriptrunner.h>
#include <platform/ui/messages.h>
#include <platform/ui/testing/uitest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace ui = platform::ui;

// A form with a kind's code and name, a lookup button and a field after them.
class TFrmTeste : public common::TForm {
public:
    explicit TFrmTeste(ui::Component* owner) : TForm(owner) {
        SetName("FrmTeste");
        codigo = new common::TEdit(this);
        codigo->SetName("EdtCodTipo");
        nome = new common::TEdit(this);
        nome->SetName("EdtNomeTipo");
        botao = new ui::Button(this);
        botao->SetName("BtnTipo");
        depois = new common::TEdit(this);
        depois->SetName("EdtDepois");
        for (auto* c : std::initializer_list<ui::Control*>{codigo, nome, botao, depois}) c->SetParent(this);
    }
    common::TEdit *codigo, *nome, *depois;
    ui::Button* botao;
};

class CampoCodigoTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::db::ScriptRunner(tdb.Db()).Run(
            "CREATE TABLE TESTE_TIPO (COD INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), LADO CHAR(1));"
            "INSERT INTO TESTE_TIPO VALUES (1, 'COMPRA', 'E');"
            "INSERT INTO TESTE_TIPO VALUES (2, 'VENDA', 'S');");
        ui::SetMessageService(&msgs);
        form = std::make_unique<TFrmTeste>(nullptr);
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(tdb.Db(), "TESTE_TIPO", "COD", "NOME", {{"LADO", "E"}});
        d.mensagem = "Tipo não Cadastrado";
        d.consulta = "FrmConsTesteTipo";
        d.tag = 7;
        d.criaConsulta = [this]() -> ui::Form* {
            ++consultas;
            auto* f = new ui::Form(nullptr);
            f->OnShow = [this, f](ui::Component&) {
                // The lookup hands its row back to whoever registered under its Tag.
                if (auto* r = common::ReceptoresDe("FrmConsTesteTipo").Busca(f->Tag()))
                    (*r)(common::Escolha{"1", "COMPRA", {}});
                f->Close();
            };
            return f;
        };
        d.abreCadastro = [this] { ++cadastros; };
        d.focoAposConsulta = form->depois;
        campo = std::make_unique<common::CampoCodigo>(*form->codigo, *form->nome, d, form->botao);
        form->Show();
    }
    void TearDown() override {
        campo.reset();
        form.reset();
        ui::SetMessageService(nullptr);
        UiTest::TearDown();
    }
    // Types a code in the field and leaves it.
    void Sai(const std::string& texto) {
        Focus(*form->codigo);
        form->codigo->SetText(texto);
        Focus(*form->depois);
    }

    db::testing::TempDatabase tdb;
    ui::ScriptedMessages msgs;
    std::unique_ptr<TFrmTeste> form;
    std::unique_ptr<common::CampoCodigo> campo;
    int consultas = 0, cadastros = 0;
};

TEST_F(CampoCodigoTest, LeavingTheCodeLooksItUp) {
    struct Caso {
        const char* texto;
        const char* nome;
        bool mensagem;
    } casos[] = {
        {"1", "COMPRA", false},
        {" 1 ", "COMPRA", false},
        {"2", "", true},     // another kind's row: not this field's
        {"99", "", true},
        {"", "", false},     // empty: nothing asked
        {"9999999999", "", true},  // too big for the column
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        msgs.Clear();
        form->nome->SetText("OLD");
        Sai(c.texto);
        EXPECT_EQ(form->nome->Text(), c.nome);
        ASSERT_EQ(msgs.Shown().size(), c.mensagem ? 1u : 0u);
        if (c.mensagem) {
            EXPECT_EQ(msgs.Last().text, "Tipo não Cadastrado");
            EXPECT_TRUE(form->codigo->Focused());  // the focus comes back
            EXPECT_EQ(form->codigo->Text(), c.texto);  // the code stays for correcting
        } else {
            EXPECT_TRUE(form->depois->Focused());
        }
    }
}

TEST_F(CampoCodigoTest, KeysLookupRegisterAndStates) {
    Focus(*form->codigo);
    form->codigo->SetText("");
    Type("a1-");
    EXPECT_EQ(form->codigo->Text(), "1");  // only digits are typed
    form->codigo->SetText("");
    PressKey(ui::VK_F2);
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(form->codigo->Text(), "1");
    EXPECT_EQ(form->nome->Text(), "COMPRA");
    EXPECT_TRUE(form->depois->Focused());
    // The receiver goes with the lookup.
    EXPECT_EQ(common::ReceptoresDe("FrmConsTesteTipo").Busca(7), nullptr);
    Focus(*form->codigo);
    PressKey(ui::VK_F3);
    EXPECT_EQ(cadastros, 1);
    form->botao->Click();
    EXPECT_EQ(consultas, 2);

    // Read-only: no keys, no button, no look-up on leaving.
    campo->SomenteLeitura(true);
    EXPECT_FALSE(form->botao->Enabled());
    Focus(*form->codigo);
    PressKey(ui::VK_F2);
    PressKey(ui::VK_F3);
    EXPECT_EQ(consultas, 2);
    EXPECT_EQ(cadastros, 1);
    form->codigo->SetText("99");
    Focus(*form->depois);
    EXPECT_TRUE(msgs.Shown().empty());
    campo->SomenteLeitura(false);

    // Required: an empty code is refused like one not found.
    campo->Obrigatorio(true);
    Sai("");
    ASSERT_EQ(msgs.Shown().size(), 1u);
    EXPECT_EQ(msgs.Last().text, "Tipo não Cadastrado");
    EXPECT_FALSE(campo->Verifica());
}

// The additions a richer field uses: a lookup opened the program's way with
// the chosen row looked up again and followed up, a found code refused by
// the form's rule, an empty code's own message, a failed look-up's message,
// the form's own refocus and the keys a previewing form leaves to the field.
TEST_F(CampoCodigoTest, OpenedByTheProgramRefusedByTheFormAndOwnMessages) {
    Focus(*form->depois);
    auto& d = campo->Definicao();
    int abertas = 0, seguidas = 0, voltas = 0;
    d.criaConsulta = {};
    d.abreConsulta = [&] {
        ++abertas;
        if (auto* r = common::ReceptoresDe("FrmConsTesteTipo").Busca(7)) (*r)(common::Escolha{"1", "ESCOLHIDO", {}});
    };
    d.verificaAposConsulta = true;
    d.aposConsulta = [&] { ++seguidas; };
    // The form hears of the choice only with the look-up's row (not the lookup's first).
    std::vector<std::string> achados;
    d.aoAchar = [&](const common::CodigoAchado& a) { achados.push_back(a.nome); };
    d.confere = [](const common::CodigoAchado& a) { return a.nome == "VENDA" ? "Tipo de Saída" : ""; };
    d.busca = common::BuscaNaTabela(tdb.Db(), "TESTE_TIPO", "COD", "NOME");
    d.mensagemVazio = "Digite o Tipo";
    d.vazioSemMensagem = false;
    d.volta = [&](ui::Control& c) {
        ++voltas;
        c.SetFocus();
    };
    EXPECT_FALSE(campo->UsaTecla(ui::VK_F2));  // not focused
    Focus(*form->codigo);
    EXPECT_TRUE(campo->UsaTecla(ui::VK_F2));
    EXPECT_TRUE(campo->UsaTecla(ui::VK_F3));
    EXPECT_FALSE(campo->UsaTecla(ui::VK_F5));
    PressKey(ui::VK_F2);
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(form->nome->Text(), "COMPRA");  // the look-up's name, not the lookup's
    ASSERT_FALSE(achados.empty());
    EXPECT_EQ(std::count(achados.begin(), achados.end(), "COMPRA"), static_cast<long>(achados.size()));
    EXPECT_EQ(seguidas, 1);
    EXPECT_TRUE(form->depois->Focused());
    EXPECT_EQ(common::ReceptoresDe("FrmConsTesteTipo").Busca(7), nullptr);

    struct Caso {
        const char* texto;
        const char* nome;
        const char* mensagem;
    } casos[] = {
        {"1", "COMPRA", ""},
        {"2", "VENDA", "Tipo de Saída"},  // found, refused: the name stays
        {"", "", "Digite o Tipo"},
        {"99", "", "Tipo não Cadastrado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        msgs.Clear();
        voltas = 0;
        Sai(c.texto);
        EXPECT_EQ(form->nome->Text(), c.nome);
        const bool recusa = *c.mensagem != 0;
        ASSERT_EQ(msgs.Shown().size(), recusa ? 1u : 0u);
        if (recusa) {
            EXPECT_EQ(msgs.Last().text, c.mensagem);
        }
        EXPECT_EQ(voltas, recusa ? 1 : 0);
        EXPECT_EQ(form->codigo->Focused(), recusa);
    }
    d.vazioSoVolta = true;
    msgs.Clear();
    Sai("");
    EXPECT_TRUE(msgs.Shown().empty());
    EXPECT_TRUE(form->codigo->Focused());
    d.mensagemErro = "Erro ao buscar o Tipo";
    d.busca = [](const std::string&) -> std::optional<common::CodigoAchado> { throw std::runtime_error("lost"); };
    msgs.Clear();
    Sai("1");
    ASSERT_EQ(msgs.Shown().size(), 1u);
    EXPECT_EQ(msgs.Last().text, "Erro ao buscar o Tipo");
    campo->SomenteLeitura(true);
    EXPECT_FALSE(campo->UsaTecla(ui::VK_F2));
}

// The program's own notice in place of the message box; a look-up that
// shows its own refusal (no message of the field's); a code with no name beside it.
TEST_F(CampoCodigoTest, OwnNoticeSelfReportingLookUpAndCodeWithoutName) {
    auto& d = campo->Definicao();
    std::vector<std::string> avisos;
    d.mostra = [&](const std::string& t) { avisos.push_back(t); };
    Sai("99");
    EXPECT_EQ(avisos, std::vector<std::string>{"Tipo não Cadastrado"});
    EXPECT_TRUE(msgs.Shown().empty());
    EXPECT_TRUE(form->codigo->Focused());
    d.mensagem.clear();
    d.busca = [&](const std::string& c) -> std::optional<common::CodigoAchado> {
        avisos.push_back("recusado " + c);  // as a service with messages of its own
        return std::nullopt;
    };
    avisos.clear();
    Sai("5");
    EXPECT_EQ(avisos, std::vector<std::string>{"recusado 5"});
    EXPECT_TRUE(form->codigo->Focused());
    EXPECT_TRUE(msgs.Shown().empty());

    campo.reset();
    common::DefinicaoCampoCodigo s;
    s.busca = common::BuscaNaTabela(tdb.Db(), "TESTE_TIPO", "COD", "NOME");
    s.consulta = "FrmConsTesteTipo";
    s.tag = 7;
    s.abreConsulta = [] {
        if (auto* r = common::ReceptoresDe("FrmConsTesteTipo").Busca(7)) (*r)(common::Escolha{"2", "VENDA", {}});
    };
    form->nome->SetText("");
    campo = std::make_unique<common::CampoCodigo>(*form->codigo, std::move(s));
    Sai("1");
    EXPECT_EQ(campo->Nome(), "COMPRA");
    EXPECT_EQ(form->nome->Text(), "");  // the form's other edit is not the field's
    Focus(*form->codigo);
    PressKey(ui::VK_F2);
    EXPECT_EQ(campo->Texto(), "2");
    EXPECT_EQ(campo->Nome(), "VENDA");
}

// A rule on the typed code, a look-up that fails and a stored code shown again.
TEST_F(CampoCodigoTest, RuleFailureAndStoredCode) {
    auto& d = campo->Definicao();
    d.recusa = [](const std::string& c) -> std::optional<std::string> {
        if (c[0] == '5') return std::string("Tipo nao é Válido");
        return std::nullopt;
    };
    d.mensagemErro = "Erro ao buscar o Tipo";
    struct Caso {
        const char* texto;
        bool falha;           // the look-up throws
        const char* nome;     // what the name shows after leaving
        const char* mensagem; // "" for none
    } casos[] = {
        {"1", false, "COMPRA", ""},
        {"51", false, "OLD", "Tipo nao é Válido"},  // refused before the look-up: the name is left
        {"99", false, "", "Tipo não Cadastrado"},
        {"1", true, "", "Erro ao buscar o Tipo"},
    };
    const auto busca = d.busca;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        msgs.Clear();
        d.busca = c.falha ? common::BuscaDeCodigo([](const std::string&) -> std::optional<common::CodigoAchado> {
            throw std::runtime_error("connection lost");
        })
                          : busca;
        form->nome->SetText("OLD");
        Sai(c.texto);
        EXPECT_EQ(form->nome->Text(), c.nome);
        if (*c.mensagem) {
            ASSERT_EQ(msgs.Shown().size(), 1u);
            EXPECT_EQ(msgs.Last().text, c.mensagem);
            EXPECT_TRUE(form->codigo->Focused());
        } else {
            EXPECT_TRUE(msgs.Shown().empty());
        }
    }
    d.busca = busca;
    msgs.Clear();
    for (auto [codigo, nome] : {std::pair{"1", "COMPRA"}, {"99", ""}, {"", ""}}) {
        campo->Mostra(codigo);
        EXPECT_EQ(form->codigo->Text(), codigo);
        EXPECT_EQ(form->nome->Text(), nome);
    }
    EXPECT_TRUE(msgs.Shown().empty());
}

}  // namespace

// Another window taking the focus (a modal form, the menu, the form closing)
// does not leave the field; an empty code refused once is not refused again
// on every move; a form that frees its field before its controls survives
// the focus leaving them.
TEST_F(CampoCodigoTest, OtherWindowsAndAnEmptyCodeRefusedOnce) {
    campo->Definicao().vazioSemMensagem = false;
    ui::Form outra(nullptr);
    auto* edt = new common::TEdit(&outra);
    edt->SetParent(&outra);
    outra.Show();
    for (const char* texto : {"", "99"}) {
        SCOPED_TRACE(texto);
        msgs.Clear();
        Focus(*form->codigo);
        form->codigo->SetText(texto);
        Focus(*edt);  // the other window activated
        EXPECT_TRUE(msgs.Shown().empty());
        EXPECT_TRUE(edt->Focused());
    }
    form->codigo->SetText("");
    msgs.Clear();
    Sai("");
    ASSERT_EQ(msgs.Shown().size(), 1u);
    EXPECT_EQ(msgs.Last().text, "Tipo não Cadastrado");
    EXPECT_TRUE(form->codigo->Focused());
    Focus(*form->depois);  // still empty: let go
    EXPECT_EQ(msgs.Shown().size(), 1u);
    EXPECT_TRUE(form->depois->Focused());
    EXPECT_FALSE(campo->Verifica());  // asked outright (a save), it still refuses
    EXPECT_EQ(msgs.Shown().size(), 2u);
    Sai("99");  // a code typed is looked up again
    EXPECT_EQ(msgs.Shown().size(), 3u);

    // The form shutting the empty field (Cancelar disables its panel, the focus
    // moves on by itself): nothing asked either.
    form->codigo->SetText("");
    Focus(*form->codigo);
    msgs.Clear();
    form->codigo->SetEnabled(false);
    ProcessEvents();
    EXPECT_TRUE(msgs.Shown().empty()) << msgs.Last().text;
    form->codigo->SetEnabled(true);

    // The form closed with the empty field focused: nothing asked.
    form->codigo->SetText("");
    Focus(*form->codigo);
    msgs.Clear();
    CloseBox(*form);
    EXPECT_TRUE(msgs.Shown().empty());
    form->Show();

    // The field gone before its edit: its handlers do nothing.
    campo.reset();
    msgs.Clear();
    Focus(*form->codigo);
    form->codigo->SetText("");
    Type("5");
    Focus(*form->depois);
    EXPECT_TRUE(msgs.Shown().empty());
    EXPECT_EQ(form->codigo->Text(), "5");
}
