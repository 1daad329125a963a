#include "sample_register.h"

#include <common/table_register_service.h>
#include <platform/sys/format.h>

#include <map>

#include <common/alterar_senha.h>
#include <common/aviso.h>
#include <common/dialog.h>
#include <common/lookup_form.h>

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/memdataset.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>

namespace {

namespace ui = platform::ui;
using common::testing::TFrmCadGrupo;

class Forms : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::Application::SetTitle("Mirvanel");
        common::DefineVerificaAcesso([this](std::string_view, std::string_view tipo) { return permitido.find(tipo[0]) != std::string::npos; });
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    int Grupos() {
        platform::db::Query q(tdb.Db());
        q.SetSQL("SELECT COUNT(*) FROM GRUPO_USUARIO");
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return n;
    }
    std::string OutPng(const std::string& name) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : ".") + "/" + name;
    }

    std::string permitido = "IAEC";
    db::testing::TempDatabase tdb;
};

// The main form goes (its slider with it) while a notice still slides: the
// notice closes and its timer no longer reaches the slider.
TEST_F(Forms, ANoticeOutlivingItsSliderIsClosed) {
    struct Aviso : common::TPopup {
        explicit Aviso(bool& fim) : TPopup(nullptr), fim_(fim) {}
        ~Aviso() override { fim_ = true; }
        bool& fim_;
    };
    bool fim = false;
    {
        common::TAvisoDeslizante avisos;
        avisos.MostraPopUp(new Aviso(fim), "Aviso", "contas", true);
        ASSERT_NE(avisos.Tempo(), nullptr);
        ASSERT_TRUE(avisos.Tempo()->Enabled());
    }
    WaitUntil([&] { return fim; }, 500);  // the notice frees itself, its slide timer with it
    EXPECT_TRUE(fim);
}

TEST_F(Forms, InterposerColours) {
    TFrmCadGrupo f(nullptr, tdb.Db());
    f.SetTag(5);  // opened by nobody: no toolbar state yet
    EXPECT_EQ(f.EdtCadastro->Color(), common::COR_SOMENTE_LEITURA);
    EXPECT_EQ(f.EdtNome->Color(), ui::clWindow);
    f.Show();
    f.BtnNovo->Click();
    EXPECT_EQ(f.EdtCadastro->Color(), common::COR_SOMENTE_LEITURA_CADASTRO);
    Focus(*f.EdtNome);
    EXPECT_EQ(f.EdtNome->Color(), common::COR_FOCO);
    PressKey(ui::VK_RETURN);  // Enter works as Tab
    EXPECT_TRUE(f.ComboSuper->Focused());
    EXPECT_EQ(f.EdtNome->Color(), ui::clWindow);
    EXPECT_EQ(f.ComboSuper->Color(), common::COR_FOCO);
    // Clicking a disabled control does nothing; an enabled one takes the focus.
    f.EdtNome->Click();
    EXPECT_TRUE(f.EdtNome->Focused());
}

TEST_F(Forms, RequiredFieldsTurnRedAndTheMessageNamesTheLastOne) {
    TFrmCadGrupo f(nullptr, tdb.Db());
    f.Show();  // tag 0: new record
    EXPECT_TRUE(f.cod_grupo->Focused());
    Focus(*f.cod_grupo);
    OnNextModal([&](ui::Form& m) {
        auto& d = static_cast<common::TfrmDialog&>(m);
        // The field named by its caption, not its control's name.
        EXPECT_EQ(d.Men->Caption(), "Preencha todos os campos obrigatórios! campo: Super");
        EXPECT_EQ(d.Caption(), "Mirvanel");
        EXPECT_EQ(d.Sim->Caption(), "OK");
        SavePng(f, OutPng("backoffice_register_required.png"));
        d.Sim->Click();
    });
    PressKey(ui::VK_F6);
    EXPECT_EQ(f.EdtNome->Color(), common::COR_OBRIGATORIO);
    EXPECT_EQ(f.ComboSuper->Color(), common::COR_OBRIGATORIO);
    EXPECT_EQ(f.CampoObrigatorio(), "ComboSuper");
    EXPECT_EQ(Grupos(), 1);
    // A red field stays red across a visit.
    Focus(*f.EdtNome);
    Focus(*f.ComboSuper);
    EXPECT_EQ(f.EdtNome->Color(), common::COR_OBRIGATORIO);
    // Cancelar repaints in the normal colours.
    f.BtnCancelar->Click();
    EXPECT_EQ(f.EdtNome->Color(), ui::clWindow);
}

TEST_F(Forms, RegisterFlowSavesUnderTheNextCodeAndDeleteAnsweredNoChangesNothing) {
    TFrmCadGrupo f(nullptr, tdb.Db());
    f.Show();
    Focus(*f.cod_grupo);
    PressKey(ui::VK_F2);  // no lookup while a new record is typed
    Focus(*f.EdtNome);
    Type("gerentes");
    f.ComboSuper->SetItemIndex(1);
    PressKey(ui::VK_F6);
    EXPECT_EQ(f.cod_grupo->Text(), "2");
    EXPECT_EQ(Grupos(), 2);
    EXPECT_FALSE(f.BtnGravar->Enabled());
    EXPECT_TRUE(f.BtnAlterar->Enabled());
    EXPECT_TRUE(f.BtnExcluir->Enabled());
    EXPECT_FALSE(f.EdtNome->Enabled());

    Messages().Answer(ui::IDNO);
    PressKey(ui::VK_F9);
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão?");
    EXPECT_EQ(Messages().Last().title, "Exclusão");
    EXPECT_EQ(Messages().Last().DefaultButton(), ui::IDNO);
    EXPECT_EQ(Grupos(), 2);
    EXPECT_EQ(f.EdtNome->Text(), "GERENTES");
    EXPECT_TRUE(f.BtnAlterar->Enabled());

    Messages().Answer(ui::IDYES);
    PressKey(ui::VK_F9);
    EXPECT_EQ(Grupos(), 1);
    EXPECT_EQ(f.EdtNome->Text(), "");
    EXPECT_EQ(f.ComboSuper->ItemIndex(), -1);
    EXPECT_FALSE(f.BtnExcluir->Enabled());
    PressKey(ui::VK_F6);  // Gravar is off in state "E"
    EXPECT_EQ(Grupos(), 1);
}

TEST_F(Forms, ARefusedRightChangesNothing) {
    permitido = "";
    Messages().Answer(ui::IDOK);
    TFrmCadGrupo f(nullptr, tdb.Db());
    f.Show();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(Messages().Last().title, "Aviso");
    EXPECT_EQ(Messages().Last().Icon(), ui::MsgIcon::Information);
    EXPECT_FALSE(f.BtnGravar->Enabled());
    EXPECT_FALSE(f.EdtNome->Enabled());
}

// "Novo" without the right on a record shown: by default the record stays
// to be altered; a register that asks it cancels as its opening refused does.
class TFrmCadGrupoNovoCancela : public common::testing::TFrmCadGrupo {
public:
    TFrmCadGrupoNovoCancela(ui::Component* owner, platform::db::Database& db, bool cancela)
        : TFrmCadGrupo(owner, db) {
        novoSemDireitoCancela_ = cancela;
    }
};

TEST_F(Forms, NewWithoutTheRightKeepsOrCancelsTheRecordShown) {
    for (const bool cancela : {false, true}) {
        SCOPED_TRACE(cancela);
        permitido = "IAEC";
        TFrmCadGrupoNovoCancela f(nullptr, tdb.Db(), cancela);
        ASSERT_TRUE(f.MostraCodigo(1));
        const std::string nome = f.EdtNome->Text();
        ASSERT_FALSE(nome.empty());
        permitido = "AEC";
        Messages().Clear();
        f.BtnNovoClick();
        ASSERT_EQ(Messages().Shown().size(), 1u);
        EXPECT_EQ(Messages().Last().title, "Aviso");
        EXPECT_EQ(f.EdtNome->Text(), cancela ? "" : nome);
        EXPECT_EQ(f.BtnAlterar->Enabled(), !cancela);
        EXPECT_FALSE(f.BtnGravar->Enabled());
        EXPECT_EQ(Grupos(), 1);
        f.Close();
    }
}

// A register's own delete question, asked by the engine with No by default;
// an input focused is not the toolbar, so its exit checks.
class TFrmCadGrupoPergunta : public common::testing::TFrmCadGrupo {
public:
    TFrmCadGrupoPergunta(ui::Component* owner, platform::db::Database& db) : TFrmCadGrupo(owner, db) {
        perguntaExclusao_ = "Confirma a Exclusão do Grupo?";
    }
    using TFrmCadGrupo::NaBarra;
};

TEST_F(Forms, TheDeleteAsksTheRegistersOwnQuestion) {
    TFrmCadGrupoPergunta f(nullptr, tdb.Db());
    f.Show();
    Focus(*f.EdtNome);
    EXPECT_FALSE(f.NaBarra());
    ASSERT_TRUE(f.MostraCodigo(1));
    Messages().Answer(ui::IDNO);
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Grupo?");
    EXPECT_EQ(Messages().Last().title, "Exclusão");
    EXPECT_EQ(Messages().Last().DefaultButton(), ui::IDNO);
    EXPECT_EQ(Grupos(), 1);
    f.Close();
}

// A register over a service of its own (rows in memory here): the service's
// refusals, its save and its delete under the engine's cycle.
class RegistroEmMemoria : public common::RegistroServico {
public:
    explicit RegistroEmMemoria(platform::db::Database& db) : RegistroServico(db, common::testing::GrupoUsuario()) {}
    common::Resultado Gravar(bool, const common::Valores& v, const std::vector<int>&,
                             std::optional<int> codigo) override {
        const std::string nome = Texto(v, "NOME_GRUPO");
        if (nome == "SEM DIREITO") return Falha(common::kSemPermissao);
        if (nome.empty()) return Falha("Digite o Nome", "NOME_GRUPO");
        const int cod = codigo.value_or(static_cast<int>(linhas.size()) + 1);
        linhas[cod] = nome;
        return Gravado(cod);
    }
    using RegistroServico::Inteiro;
    using RegistroServico::Numero;
    std::map<int, std::string> linhas;

protected:
    common::Resultado ExcluiNoServico(int codigo, const std::vector<int>&) override {
        linhas.erase(codigo);
        return Gravado(codigo);
    }
};

class TFrmCadEmMemoria : public common::TFrmCadastroTabela {
public:
    TFrmCadEmMemoria(ui::Component* owner, platform::db::Database& db)
        : TFrmCadastroTabela(owner, db, std::make_unique<RegistroEmMemoria>(db), "cod") {
        EdtNome = Texto("NOME_GRUPO", "EdtNome", "Nome", 0);
        focoNovo_ = EdtNome;
        Termina();
    }
    RegistroEmMemoria& Servico() { return static_cast<RegistroEmMemoria&>(Logica()); }
    common::TEdit* EdtNome;
};

TEST_F(Forms, ARegisterOverAServiceSavesAndDeletesThroughIt) {
    TFrmCadEmMemoria f(nullptr, tdb.Db());
    f.Show();
    struct Recusa {
        const char* nome;
        const char* texto;
        const char* titulo;
    };
    for (const Recusa& r : {Recusa{"", "Digite o Nome", "Mirvanel"},
                            Recusa{"SEM DIREITO", "Você não tem permissão para efetuar esta operação.", "Aviso"}}) {
        SCOPED_TRACE(r.nome);
        f.EdtNome->SetText(r.nome);
        Messages().Clear();
        EXPECT_FALSE(f.BtnGravarClick());
        EXPECT_EQ(Messages().Last().text, r.texto);
        EXPECT_EQ(Messages().Last().title, r.titulo);
        EXPECT_TRUE(f.BtnGravar->Enabled());
    }
    f.EdtNome->SetText("CAIXAS");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.codigo->Text(), "1");
    EXPECT_EQ(f.Servico().linhas, (std::map<int, std::string>{{1, "CAIXAS"}}));

    // The delete asks the right "E" before the question; then the service deletes.
    permitido = "IAC";
    Messages().Clear();
    f.BtnExcluirClick();
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().title, "Aviso");
    EXPECT_EQ(f.Servico().linhas.size(), 1u);
    EXPECT_FALSE(f.Servico().Excluir(1).ok) << "the delete itself asks the right too";
    permitido = "IAEC";
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão?");
    EXPECT_TRUE(f.Servico().linhas.empty());
    EXPECT_EQ(f.codigo->Text(), "");
    f.Close();

    // The form's texts read back by column: a value as the form writes it,
    // blanks trimmed, the default where there is no number.
    const common::Valores v{{"N", " 12 "}, {"X", "abc"}, {"V", platform::sys::FloatToStr(250.5)}};
    EXPECT_EQ(RegistroEmMemoria::Inteiro(v, "N"), 12);
    EXPECT_EQ(RegistroEmMemoria::Inteiro(v, "X", 1), 1);
    EXPECT_EQ(RegistroEmMemoria::Inteiro(v, "ausente", 1), 1);
    EXPECT_DOUBLE_EQ(RegistroEmMemoria::Numero(v, "V"), 250.5);
    EXPECT_DOUBLE_EQ(RegistroEmMemoria::Numero(v, "X"), 0);
}

// A register laid out its own way: its caption and input columns, an input
// on a page tied by hand, a column worked out and a check of its own before
// the save.
class TFrmCadGrupoPaginas : public common::TFrmCadastroTabela {
public:
    TFrmCadGrupoPaginas(ui::Component* owner, platform::db::Database& db)
        : TFrmCadastroTabela(owner, db,
                             std::make_unique<common::RegistroCadastro>(db, common::testing::GrupoUsuario()),
                             "cod_grupo", false, {20, 90, 110, 34, 70}) {
        Paginas = new ui::PageControl(this);
        Paginas->SetParent(Panel1);
        Paginas->SetBounds(10, y_, 400, 80);
        auto* aba = new ui::TabSheet(*Paginas);
        aba->SetCaption("Grupo");
        EdtNome = new common::TEdit(this);
        EdtNome->SetName("EdtNome");
        EdtNome->SetParent(aba);
        EdtNome->SetBounds(8, 8, 200, 22);
        Liga("NOME_GRUPO", EdtNome);
        Super = new ui::CheckBox(this);
        Super->SetParent(aba);
        focoNovo_ = EdtNome;
        Termina(460, 220);
    }
    ui::PageControl* Paginas;
    common::TEdit* EdtNome;
    ui::CheckBox* Super;
    int chamadas = 0;

protected:
    common::Resultado AntesDeGravar(common::Valores& v) override {
        ++chamadas;
        common::Resultado r;
        if (v["NOME_GRUPO"] == "TESTE") {
            r.mensagem = "Nome reservado";
            r.campo = "NOME_GRUPO";
            return r;
        }
        v["SUPER_GRUPO"] = Super->Checked() ? "S" : "N";
        r.ok = true;
        return r;
    }
};

TEST_F(Forms, RegisterLaysOutItsOwnWayAndChecksBeforeTheSave) {
    TFrmCadGrupoPaginas f(nullptr, tdb.Db());
    f.Show();
    EXPECT_EQ(f.codigo->Left(), 110);
    EXPECT_EQ(f.codigo->Width(), 70);
    EXPECT_EQ(f.Paginas->Top(), 44);  // one step of 34 below the code
    EXPECT_EQ(f.ClientHeight(), 220);
    EXPECT_TRUE(f.EdtNome->Focused());

    f.EdtNome->SetText("TESTE");
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Nome reservado");
    EXPECT_TRUE(f.EdtNome->Focused());
    EXPECT_EQ(Grupos(), 1);

    f.EdtNome->SetText("CAIXAS");
    f.Super->SetChecked(true);
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.codigo->Text(), "2");
    f.EdtNome->SetText("");
    ASSERT_TRUE(f.MostraCodigo(2));
    EXPECT_EQ(f.EdtNome->Text(), "CAIXAS");
    platform::db::Query q(tdb.Db());
    q.SetSQL("SELECT SUPER_GRUPO FROM GRUPO_USUARIO WHERE COD_GRUPO = 2");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "S");
    q.Close();
    tdb.Db().DefaultTransaction().Commit();

    // Without the right the refusal comes first and the register's step never runs.
    permitido = "";
    const int antes = f.chamadas;
    Messages().Answer(ui::IDOK);
    f.inserindo = false;
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().title, "Aviso");
    EXPECT_EQ(f.chamadas, antes);
}

// A register converting its values its own way reads the ties back: the
// builders' and Liga's, in the order they were made.
TEST_F(Forms, TheTiesAreListedInTheOrderTheyWereMade) {
    struct Registro : TFrmCadGrupo {
        Registro(platform::db::Database& db) : TFrmCadGrupo(nullptr, db) {
            Marca = new ui::CheckBox(this);
            Marca->SetParent(Panel1);
            Liga("ATIVO", Marca);
        }
        using TFrmCadastroTabela::Ligados;
        ui::CheckBox* Marca;
    } f(tdb.Db());
    const std::vector<std::pair<std::string, ui::Control*>> esperado = {
        {"NOME_GRUPO", f.EdtNome}, {"SUPER_GRUPO", f.ComboSuper}, {"ATIVO", f.Marca}};
    EXPECT_EQ(f.Ligados(), esperado);
}

// A failed save names its cause when the table asks for it, on both ways of
// saving (the typed code, the next one); nothing is written.
TEST_F(Forms, ASaveErrorNamesItsCauseWhenAsked) {
    for (bool causa : {false, true})
        for (std::optional<int> codigo : {std::optional<int>(7), std::optional<int>()}) {
            SCOPED_TRACE(std::to_string(causa) + (codigo ? " typed" : " next"));
            auto d = common::testing::GrupoUsuario();
            d.campos = {{"NOME_GRUPO", common::Conversao::Inteiro}, {"SUPER_GRUPO"}};
            d.causaNoErro = causa;
            common::RegistroCadastro r(tdb.Db(), d);
            const auto g = r.Gravar(true, {{"NOME_GRUPO", "ADM"}, {"SUPER_GRUPO", "N"}}, {}, codigo);
            EXPECT_FALSE(g.ok);
            EXPECT_EQ(g.mensagem, causa ? "Erro ao Gravar o Grupo'ADM' não é um número inteiro" : "Erro ao Gravar o Grupo");
            EXPECT_EQ(Grupos(), 1);
        }
}

// A register's own check that told the user itself: the base shows nothing
// more, saves nothing and leaves the focus where the check put it.
TEST_F(Forms, ARefusalAlreadyToldShowsNothingMore) {
    struct Avisa : TFrmCadGrupo {
        using TFrmCadGrupo::TFrmCadGrupo;
        common::Resultado AntesDeGravar(common::Valores&) override {
            common::Resultado r;
            r.avisado = true;
            r.campo = "NOME_GRUPO";
            ComboSuper->SetFocus();
            return r;
        }
    } f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    f.EdtNome->SetText("CAIXAS");
    f.ComboSuper->SetItemIndex(1);
    Messages().Clear();
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_TRUE(Messages().Shown().empty());
    EXPECT_TRUE(f.ComboSuper->Focused());
    EXPECT_EQ(Grupos(), 1);
    EXPECT_EQ(f.rotuloCodigo->Caption(), "Código");
    f.Close();
}

TEST_F(Forms, DeleteFailureIsRolledBackAndReported) {
    TFrmCadGrupo f(nullptr, tdb.Db());
    f.SetTag(5);
    f.Show();
    ASSERT_TRUE(f.MostraCodigo(1));
    // Another station holds the row: the database refuses the delete.
    platform::db::Transaction outra(tdb.Db());
    outra.StartTransaction();
    platform::db::Query u(tdb.Db(), outra);
    u.SetSQL("UPDATE GRUPO_USUARIO SET NOME_GRUPO = NOME_GRUPO WHERE COD_GRUPO = 1");
    u.ExecSQL();
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDOK);
    f.BtnExcluir->Click();
    EXPECT_EQ(Messages().Last().text, "Erro ao Excluir");
    EXPECT_EQ(f.cod_grupo->Text(), "1");
    EXPECT_EQ(f.EdtNome->Text(), "ADMINISTRADORES");
    outra.Rollback();
    EXPECT_EQ(Grupos(), 1);
}

// A register under a letter whose rows own item rows: the key is bound as
// text and a delete takes the items with it, all or nothing.
TEST_F(Forms, ATextKeyIsSavedReadAndDeletedWithItsItems) {
    namespace pdb = platform::db;
    common::DefinicaoCadastro d{"GRUPO_TECLAS", "TECLA", {}, "", {{"DESCRICAO"}}, {}, "Erro ao Gravar o Grupo"};
    d.excluiJunto = {{"GRUPO_TECLAS_DETALHES", {"TECLA"}}};
    d.erroExcluir = "Erro ao excluir o grupo";
    common::RegistroCadastro reg(tdb.Db(), d);
    pdb::Transaction t(tdb.Db());
    auto itens = [&](const char* tecla) {
        return pdb::QueryInt(pdb::Scoped{t}, "SELECT COUNT(*) FROM GRUPO_TECLAS_DETALHES WHERE TECLA = :T",
                             {{"T", std::string(tecla)}});
    };

    for (const char* tecla : {" B ", "C"}) ASSERT_TRUE(reg.GravarTexto(true, {{"DESCRICAO", "BEBIDAS"}}, tecla).ok);
    EXPECT_EQ(reg.GravarTexto(true, {{"DESCRICAO", "OUTRA"}}, "B").mensagem, "Erro ao Gravar o Grupo");
    ASSERT_TRUE(reg.GravarTexto(false, {{"DESCRICAO", "LANCHES"}}, "B").ok);
    ASSERT_TRUE(reg.LerTexto("B"));
    EXPECT_EQ((*reg.LerTexto("B"))["DESCRICAO"], "LANCHES");
    EXPECT_EQ((*reg.LerTexto("C"))["DESCRICAO"], "BEBIDAS");
    EXPECT_FALSE(reg.LerTexto("D"));
    for (const auto& [tecla, numero] : std::vector<std::pair<std::string, int>>{{"B", 0}, {"B", 1}, {"C", 0}})
        pdb::Execute(pdb::Scoped{t}, "INSERT INTO GRUPO_TECLAS_DETALHES (TECLA, NUMERO) VALUES (:T, :N)",
                     {{"T", tecla}, {"N", numero}});

    // Another station holds the group: its items stay with it.
    pdb::Transaction outra(tdb.Db());
    outra.StartTransaction();
    pdb::Execute(outra, "UPDATE GRUPO_TECLAS SET DESCRICAO = DESCRICAO WHERE TECLA = 'C'");
    EXPECT_EQ(reg.ExcluirTexto("C").mensagem, "Erro ao excluir o grupo");
    outra.Rollback();
    EXPECT_EQ(itens("C"), 1);
    EXPECT_TRUE(reg.LerTexto("C"));

    ASSERT_TRUE(reg.ExcluirTexto("B").ok);
    EXPECT_FALSE(reg.LerTexto("B"));
    EXPECT_EQ(itens("B"), 0);
    EXPECT_EQ(itens("C"), 1);
}

// A register under a letter typed in its own input: the form's cycle
// saves, reads back and deletes by the text key, the group's items with it,
// after a question of the register's own.
class TFrmCadTecla : public common::TFrmCadastroTabela {
public:
    TFrmCadTecla(ui::Component* owner, platform::db::Database& db, common::DefinicaoCadastro d)
        : TFrmCadastroTabela(owner, db, std::make_unique<common::RegistroCadastro>(db, std::move(d)), "TECLA") {
        y_ = 10;
        EdtTecla = Texto("", "EdtTecla", "Tecla", 1, true, 40);
        ChaveTexto(EdtTecla);
        EdtDescricao = Texto("DESCRICAO", "EdtDescricao", "Descrição", 30);
        focoNovo_ = EdtTecla;
        Termina();
    }
    common::TEdit *EdtTecla, *EdtDescricao;
    int perguntas = 0;
    bool responde = true;

protected:
    bool ConfirmaExclusao() override {
        ++perguntas;
        return responde;
    }
};

TEST_F(Forms, ATextKeyedRegisterRunsTheWholeCycle) {
    namespace pdb = platform::db;
    common::DefinicaoCadastro d{"GRUPO_TECLAS", "TECLA", {}, "C1031", {{"DESCRICAO"}}, {}, "Erro ao gravar o grupo"};
    d.excluiJunto = {{"GRUPO_TECLAS_DETALHES", {"TECLA"}}};
    TFrmCadTecla f(nullptr, tdb.Db(), d);
    f.Show();
    EXPECT_FALSE(f.codigo->Visible());
    EXPECT_FALSE(f.rotuloCodigo->Visible());
    EXPECT_EQ(f.EdtTecla->Top(), 10);
    EXPECT_TRUE(f.EdtTecla->Focused());
    auto linha = [&](const char* sql) { return pdb::QueryString(tdb.Db(), sql); };

    f.EdtTecla->SetText("q");
    f.EdtDescricao->SetText("bebidas");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(linha("SELECT TECLA || DESCRICAO FROM GRUPO_TECLAS"), "QBEBIDAS");
    EXPECT_EQ(f.codigo->Text(), "");
    f.BtnAlterarClick();
    EXPECT_TRUE(f.EdtTecla->ReadOnly());
    f.EdtDescricao->SetText("LANCHES");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(linha("SELECT DESCRICAO FROM GRUPO_TECLAS WHERE TECLA = 'Q'"), "LANCHES");

    f.EdtDescricao->SetText("");
    ASSERT_TRUE(f.MostraChave(" Q "));
    EXPECT_EQ(f.EdtTecla->Text(), "Q");
    EXPECT_EQ(f.EdtDescricao->Text(), "LANCHES");
    EXPECT_FALSE(f.MostraChave("Z"));
    pdb::Execute(tdb.Db(), "INSERT INTO GRUPO_TECLAS_DETALHES (TECLA, NUMERO) VALUES ('Q', 1)");

    // The question answered no keeps everything; yes takes the items too.
    f.responde = false;
    f.BtnExcluirClick();
    EXPECT_EQ(f.perguntas, 1);
    EXPECT_EQ(linha("SELECT COUNT(*) FROM GRUPO_TECLAS"), "1");
    EXPECT_EQ(f.EdtTecla->Text(), "Q");
    f.responde = true;
    f.BtnExcluirClick();
    EXPECT_EQ(linha("SELECT COUNT(*) FROM GRUPO_TECLAS"), "0");
    EXPECT_EQ(linha("SELECT COUNT(*) FROM GRUPO_TECLAS_DETALHES"), "0");
    EXPECT_EQ(f.EdtTecla->Text(), "");

    // Without the right "E" nothing is asked and nothing goes.
    ASSERT_TRUE(common::RegistroCadastro(tdb.Db(), d).GravarTexto(true, {{"DESCRICAO", "X"}}, "R").ok);
    ASSERT_TRUE(f.MostraChave("R"));
    permitido = "IAC";
    Messages().Answer(ui::IDOK);
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().title, "Aviso");
    EXPECT_EQ(f.perguntas, 2);
    EXPECT_EQ(linha("SELECT COUNT(*) FROM GRUPO_TECLAS"), "1");
}

// Codes that restart inside a parent (a company's stations): the form's
// delete takes the row of its own parent only.
class TFrmCadCaixaDe : public common::TFrmCadastroTabela {
public:
    TFrmCadCaixaDe(ui::Component* owner, platform::db::Database& db, int emp)
        : TFrmCadastroTabela(owner, db,
                             std::make_unique<common::RegistroCadastro>(
                                 db, common::DefinicaoCadastro{"CAIXA", "COD_CAI", {"COD_EMP"}, "",
                                                               {{"DESC_CAI"}, {"INDICE_BALANCA", common::Conversao::Inteiro}},
                                                               {}, "Erro ao Gravar o Caixa"}),
                             "cod_cai", true),
          emp_(emp) {
        EdtDescricao = Texto("DESC_CAI", "EdtDescricao", "Descrição", 50);
        // A list tied without codes: its position is the column's value.
        ComboBalanca = new common::TComboBox(this);
        ComboBalanca->SetParent(Panel1);
        for (const char* b : {"NENHUMA", "A", "B"}) ComboBalanca->Items().Add(b);
        Liga("INDICE_BALANCA", ComboBalanca);
        Termina();
    }
    common::TEdit* EdtDescricao;
    common::TComboBox* ComboBalanca;

protected:
    std::vector<int> Pais() const override { return {emp_}; }
    // A date typed that is not one.
    common::Valores LeValores() const override {
        auto v = TFrmCadastroTabela::LeValores();
        if (v["DESC_CAI"] == "DATA") throw std::invalid_argument("32/13/2026");
        return v;
    }

private:
    int emp_;
};

TEST_F(Forms, ParentsAndFailuresOfTheSaveAndTheDelete) {
    namespace pdb = platform::db;
    for (int emp : {1, 2})
        pdb::Execute(tdb.Db(), "INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (7, " + std::to_string(emp) + ", 'C')");
    auto caixas = [&] { return pdb::QueryString(tdb.Db(), "SELECT LIST(COD_EMP || '=' || DESC_CAI) FROM CAIXA WHERE COD_CAI = 7"); };
    TFrmCadCaixaDe f(nullptr, tdb.Db(), 2);
    f.Show();
    ASSERT_TRUE(f.MostraCodigo(7));
    for (int posicao : {2, -1}) {
        f.BtnAlterarClick();
        f.ComboBalanca->SetItemIndex(posicao);
        ASSERT_TRUE(f.BtnGravarClick());
        EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT INDICE_BALANCA FROM CAIXA WHERE COD_EMP = 2"), std::to_string(posicao));
        f.ComboBalanca->SetItemIndex(0);
        ASSERT_TRUE(f.MostraCodigo(7));
        EXPECT_EQ(f.ComboBalanca->ItemIndex(), posicao);
    }
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(caixas(), "1=C");

    // An update of a row another station deleted meanwhile is a failed save.
    pdb::Execute(tdb.Db(), "INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (7, 2, 'C')");
    ASSERT_TRUE(f.MostraCodigo(7));
    f.BtnAlterarClick();
    pdb::Execute(tdb.Db(), "DELETE FROM CAIXA WHERE COD_EMP = 2");
    f.EdtDescricao->SetText("NOVA");
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Erro ao Gravar o Caixa");
    EXPECT_EQ(caixas(), "1=C");

    // A value the form cannot convert fails the save with its message.
    f.EdtDescricao->SetText("DATA");
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Erro ao Gravar o Caixa");
    EXPECT_TRUE(f.BtnGravar->Enabled());
}

// A register whose service refuses the save with its own warning.
class RegistroComAlerta : public common::RegistroCadastro {
public:
    explicit RegistroComAlerta(platform::db::Database& db) : RegistroCadastro(db, common::testing::GrupoUsuario("")) {}
    common::Resultado Gravar(bool, const common::Valores&, const std::vector<int>&, std::optional<int>) override {
        common::Resultado r;
        r.mensagem = "Erro ao Gravar o Grupo: chave duplicada";
        r.titulo = "Aviso";
        r.alerta = true;
        return r;
    }
};

TEST_F(Forms, ASaveFailureToldInAWarningKeepsTheFormEditing) {
    common::TFrmCadastroTabela f(nullptr, tdb.Db(), std::make_unique<RegistroComAlerta>(tdb.Db()), "cod_grupo");
    f.Show();
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Erro ao Gravar o Grupo: chave duplicada");
    EXPECT_EQ(Messages().Last().title, "Aviso");
    EXPECT_EQ(Messages().Last().Icon(), ui::MsgIcon::Warning);
    EXPECT_TRUE(f.BtnGravar->Enabled());
    EXPECT_EQ(Grupos(), 1);
}

TEST(Converte, TheRegistersTextRules) {
    namespace pdb = platform::db;
    struct Caso {
        common::Conversao c;
        const char* texto;
        std::optional<std::string> valor;  // nullopt: NULL
    };
    const Caso casos[] = {
        {common::Conversao::TextoNuloSeVazio, "", std::nullopt},
        {common::Conversao::TextoNuloSeVazio, "  RUA A ", "  RUA A "},
        {common::Conversao::TextoNuloSeVazio, " ", " "},
        {common::Conversao::DigitosOuVazio, "", ""},
        {common::Conversao::DigitosOuVazio, "__.___.___/____-__", ""},
        {common::Conversao::DigitosOuVazio, "11.222.333/0001-81", "11222333000181"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const pdb::Value v = common::Converte(c.c, c.texto);
        EXPECT_EQ(v.IsNull(), !c.valor);
        if (c.valor) { EXPECT_EQ(v.AsString(), *c.valor); }
    }
}

TEST_F(Forms, MessageDialogKinds) {
    OnNextModal([](ui::Form& m) {
        auto& d = static_cast<common::TfrmDialog&>(m);
        EXPECT_EQ(d.Caption(), "Mirvanel");
        EXPECT_FALSE(d.Nao->Visible());
        EXPECT_EQ(d.ClientWidth(), 200);  // a one-word text
        d.Sim->Click();
    });
    EXPECT_TRUE(common::MensagemDialogo("ok"));
    OnNextModal([](ui::Form& m) { CloseBox(m); });
    EXPECT_FALSE(common::MensagemDialogo("fechada", "Título", "INFO"));
    // A question answered with Enter, focus untouched, answers No.
    OnNextModal([](ui::Form& m) {
        auto& d = static_cast<common::TfrmDialog&>(m);
        EXPECT_TRUE(d.Nao->Focused());
        EXPECT_EQ(d.Sim->Caption(), "&Sim");
        PressKey(ui::VK_RETURN);
    });
    EXPECT_FALSE(common::MensagemDialogo("Continua?", "Pergunta", "PERGUNTA"));
    // Unknown kinds ("info" in lower case, "AVISO") behave as a question.
    for (const char* kind : {"info", "AVISO"}) {
        OnNextModal([](ui::Form& m) {
            auto& d = static_cast<common::TfrmDialog&>(m);
            EXPECT_TRUE(d.Nao->Visible());
            EXPECT_TRUE(d.ICOQ->Visible());
            d.Sim->Click();
        });
        EXPECT_TRUE(common::MensagemDialogo("x", "t", kind));
    }
    OnNextModal([&](ui::Form& m) {
        auto& d = static_cast<common::TfrmDialog&>(m);
        EXPECT_TRUE(d.IcoE->Visible());
        EXPECT_EQ(d.ClientWidth(), d.Men->Width() + 80);
        SavePng(d, OutPng("backoffice_dialog_error.png"));
        d.Sim->Click();
    });
    EXPECT_TRUE(common::MensagemDialogo(
        "Versão do Retaguarda difere da versão do banco de dados!\rVersão do Retaguarda: 7.11\rVersão do Banco: 7.12",
        "Mirvanel - Versão", "ERRO"));
}

TEST_F(Forms, LimpaCamposByKind) {
    common::TForm f;
    auto* lista = new common::TComboBox(&f);
    lista->SetStyle(ui::ComboStyle::DropDownList);
    lista->Items().Add("01 - A");
    lista->SetItemIndex(0);
    auto* livre = new common::TComboBox(&f);
    livre->SetText("texto");
    auto* valor = new common::TCurrencyEdit(&f);
    valor->SetValue(12.5);
    auto* codigo = new common::TAlignedit(&f);
    codigo->SetText("7");
    f.Criado();
    f.LimpaCampos();
    EXPECT_EQ(lista->ItemIndex(), -1);
    EXPECT_EQ(livre->Text(), "");
    EXPECT_EQ(valor->Text(), "0,00");
    EXPECT_EQ(codigo->Text(), "");
    codigo->SetReadOnly(true);
    f.HabilitaCampos(false);
    EXPECT_FALSE(lista->Enabled());
    EXPECT_TRUE(codigo->Enabled());
    EXPECT_TRUE(codigo->ReadOnly());
    // Coded lists: the last item whose code matches wins.
    lista->Items().Add("01 - B");
    lista->Items().Add("02 - C");
    common::PosicionaCombo(*lista, "01");
    EXPECT_EQ(lista->ItemIndex(), 1);
    common::PosicionaCombo(*lista, "99");
    EXPECT_EQ(lista->ItemIndex(), -1);
}

TEST_F(Forms, ReportBaseFormAndGridHelpers) {
    common::TFrmRelatorio r;
    r.Criado();
    r.Show();
    EXPECT_EQ(r.Rdg->ItemIndex(), 0);
    EXPECT_EQ(r.Caption(), "Relatório");
    Focus(*r.BtnVis);
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(r.Showing());

    common::TForm f;
    auto* grid = new ui::DBGrid(&f);
    EXPECT_EQ(common::UltimaColunaVisivel(*grid), -1);
    grid->AddColumn("A");
    grid->AddColumn("B");
    grid->AddColumn("C").visible = false;
    EXPECT_EQ(common::UltimaColunaVisivel(*grid), 1);

    auto* cod = new common::TAlignedit(&f);
    cod->SetText("1");
    platform::db::Query q(tdb.Db());
    EXPECT_EQ(common::BuscaDescricao("GRUPO_USUARIO", *cod, "COD_GRUPO", "NOME_GRUPO", tdb.Db().DefaultTransaction(), q),
              "ADMINISTRADORES");
}

TEST_F(Forms, LookupBaseForm) {
    platform::sys::TempFolder home("mvcons");
    ::setenv("MV_HOME", home.Path().c_str(), 1);
    common::TFrmConsNovo f;
    f.SetName("FrmConsSecao");
    f.Criado();
    f.Show();
    EXPECT_EQ(f.ComboCons->ItemIndex(), 0);
    EXPECT_EQ(f.LTipo->Caption(), "Palavra chave");
    Focus(*f.EdtCons);
    Type("ação 1.2");
    EXPECT_EQ(f.EdtCons->Text(), "AÇÃO 1.2");
    f.ComboCons->SetItemIndex(2);  // as the user picks it
    f.ComboConsChange();
    EXPECT_EQ(f.EdtCons->Text(), "");
    EXPECT_EQ(f.LTipo->Caption(), "Código");
    Focus(*f.EdtCons);
    Type("a1.b2");
    EXPECT_EQ(f.EdtCons->Text(), "1.2");
    f.GravaPosicaoCombo();
    EXPECT_EQ(f.LePosicaoCombo(), 2);
    platform::sys::TIniFile(home.Path() + "dovuzazodav.ini").WriteString("PosicaoCombobox", "FrmConsSecao.ComboCons", "x");
    EXPECT_EQ(f.LePosicaoCombo(), 0);
    Focus(*f.DBGrid);
    PressKey(ui::VK_F2);
    EXPECT_TRUE(f.EdtCons->Focused());
    EXPECT_EQ(f.EdtCons->Text(), "1.2");  // back to the search as it was
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.Showing());
    ::unsetenv("MV_HOME");
}

// A lookup laying out its own controls: the base builds none, and any list
// of it is remembered under the form's name, out-of-range values read as none.
TEST_F(Forms, LookupWithItsOwnLayoutRemembersItsLists) {
    platform::sys::TempFolder home("mvcons2");
    ::setenv("MV_HOME", home.Path().c_str(), 1);
    struct Propria : common::TFrmConsNovo {
        Propria() : TFrmConsNovo(nullptr, LayoutProprio{}) { SetName("FrmConsProd"); }
    } f;
    EXPECT_EQ(f.ComponentCount(), 0u);
    EXPECT_EQ(f.DBGrid, nullptr);
    EXPECT_EQ(f.LePosicao("ComboClassif", 5), std::nullopt);
    f.GravaPosicao("ComboClassif", 4);
    EXPECT_EQ(f.LePosicao("ComboClassif", 5), 4);
    EXPECT_EQ(f.LePosicao("ComboClassif", 4), std::nullopt);
    EXPECT_EQ(f.LePosicao("ComboCons", 5), std::nullopt);
    const std::string ini = home.Path() + "dovuzazodav.ini";
    for (const char* v : {"-1", "x", ""}) {
        platform::sys::TIniFile(ini).WriteString("PosicaoCombobox", "FrmConsProd.ComboClassif", v);
        EXPECT_EQ(f.LePosicao("ComboClassif", 5), std::nullopt) << v;
    }
    ::unsetenv("MV_HOME");
}

TEST_F(Forms, LookupBaseLooks) {
    common::TFrmConsNovo padrao;
    EXPECT_TRUE(padrao.Panel3->Visible());
    EXPECT_TRUE(padrao.StatusBar1->Visible());
    EXPECT_TRUE(padrao.BtnOK->Visible());
    EXPECT_TRUE(padrao.BtnSair->Visible());
    EXPECT_EQ(padrao.BtnOK->Caption(), "&OK");
    EXPECT_EQ(padrao.BtnLocalizar->Caption(), "&Localizar");
    EXPECT_EQ(padrao.BtnLocalizar->Parent(), padrao.Panel2);

    // One column searched by "Localizar" beside the text: the label stays put.
    common::AparenciaConsulta a;
    a.tipoBusca = false;
    a.rotulo = "Descrição";
    a.barraStatus = false;
    a.botaoSair = false;
    a.localizarBusca = true;
    a.legendaEscolha = "Localizar";
    common::TFrmConsNovo f(nullptr, a);
    f.Show();
    EXPECT_FALSE(f.Panel3->Visible());
    EXPECT_FALSE(f.StatusBar1->Visible());
    EXPECT_FALSE(f.BtnSair->Visible());
    EXPECT_FALSE(f.BtnOK->Visible());
    EXPECT_EQ(f.BtnLocalizar->Parent(), f.Panel1);
    EXPECT_EQ(f.BtnLocalizar->Left(), f.BtnOK->Left());
    EXPECT_EQ(f.BtnLocalizar->Caption(), "Localizar");
    EXPECT_EQ(f.LTipo->Caption(), "Descrição");
    EXPECT_TRUE(f.EdtCons->Focused());
    f.ComboConsChange();
    EXPECT_EQ(f.LTipo->Caption(), "Descrição");
    // Enter from the text leads to "Localizar"; Enter there presses it.
    int localizou = 0;
    f.BtnLocalizar->OnClick = [&localizou](ui::Component&) { ++localizou; };
    Focus(*f.EdtCons);
    Type("ARROZ");
    PressKey(ui::VK_RETURN);
    EXPECT_EQ(localizou, 0);
    ASSERT_TRUE(f.BtnLocalizar->Focused());
    PressKey(ui::VK_RETURN);
    EXPECT_EQ(localizou, 1);
    EXPECT_TRUE(f.Visible());
    f.Close();
}

// An own layout wires only the pieces it made: search, choice by button and
// by double click, exit; a missing grid or button is skipped.
TEST_F(Forms, LookupWithItsOwnLayoutWiresItsSearchAndChoice) {
    struct Propria : common::TFrmConsNovo {
        int pesquisas = 0, escolhas = 0;
        explicit Propria(bool comGrade) : TFrmConsNovo(nullptr, LayoutProprio{}) {
            BtnOK = new ui::Button(this);
            BtnLocalizar = new ui::Button(this);
            BtnSair = new ui::Button(this);
            if (comGrade) DBGrid = new ui::DBGrid(this);
            LigaPesquisaEscolha([this] { ++pesquisas; }, [this] { ++escolhas; });
        }
    };
    for (bool comGrade : {true, false}) {
        Propria f(comGrade);
        f.BtnOK->Click();
        f.BtnLocalizar->Click();
        if (comGrade) f.DBGrid->OnDblClick(*f.DBGrid);
        EXPECT_EQ(f.pesquisas, 1);
        EXPECT_EQ(f.escolhas, comGrade ? 2 : 1);
        int fechou = 0;
        f.OnClose = [&](ui::Component&, ui::CloseAction&) { ++fechou; };
        f.Show();
        f.BtnSair->Click();
        EXPECT_EQ(fechou, 1);
    }
}

// An own layout's rows, colour key and totals: the grid shows the base's
// rows, each piece sits where the windows placed it by hand, and a search
// without a choice leaves the grid's double click alone.
TEST_F(Forms, LookupWithItsOwnLayoutKeepsItsRowsKeyAndTotals) {
    struct Propria : common::TFrmConsNovo {
        int pesquisas = 0;
        ui::Label *total = nullptr, *a = nullptr, *b = nullptr;
        Propria() : TFrmConsNovo(nullptr, LayoutProprio{}) {
            LinhasConsulta().AddFieldDef("COD", platform::db::DataType::Integer);
            LinhasConsulta().CreateDataSet();
            CriaGradeLinhas(this, "DBGrid1", 8, 62, 400, 200);
            BtnOK = new ui::Button(this);
            BtnSair = new ui::Button(this);
            LigaPesquisa([this] { ++pesquisas; });
            CriaLegenda(this, 8, 488, {{"PnlDebito", ui::TColor(0x9191FF), "Débito", 60},
                                       {"PnlCredito", ui::TColor(0xBBFFBB), "Crédito", 60}});
            total = CriaTotal(this, "LTotal", 300, 494, 120);
            CriaTotais(this, {8, 456, 130, 110, true}, {{&a, "Bruto", "LblBruto"}, {&b, "Líquido", "LblLiquido"}});
        }
        using TFrmConsNovo::LinhasConsulta;
    };
    Propria f;
    auto peca = [&f](const std::string& nome) -> ui::Control* {
        for (std::size_t i = 0; i < f.ComponentCount(); ++i)
            if (f.Components(i)->Name() == nome) return dynamic_cast<ui::Control*>(f.Components(i));
        return nullptr;
    };
    ASSERT_EQ(f.DBGrid->Name(), "DBGrid1");
    for (int cod : {7, 9}) {
        f.LinhasConsulta().Append();
        f.LinhasConsulta().FieldByName("COD").SetValue(platform::db::Value(cod));
        f.LinhasConsulta().Post();
    }
    EXPECT_EQ(f.DBGrid->RowCount(), 2);
    f.BtnOK->Click();
    EXPECT_EQ(f.pesquisas, 1);
    EXPECT_FALSE(f.DBGrid->OnDblClick);

    struct Peca {
        const char* nome;
        int x, y, w;  // w 0: a caption sized to its text
    };
    for (const Peca& p : {Peca{"PnlDebito", 8, 488, 14}, Peca{"PnlCredito", 90, 488, 14}, Peca{"LTotal", 342, 494, 120},
                          Peca{"LblBruto", 8, 474, 0}, Peca{"LblLiquido", 138, 474, 0}}) {
        auto* c = peca(p.nome);
        ASSERT_NE(c, nullptr) << p.nome;
        EXPECT_EQ(c->Left(), p.x) << p.nome;
        EXPECT_EQ(c->Top(), p.y) << p.nome;
        if (p.w) { EXPECT_EQ(c->Width(), p.w) << p.nome; }
    }
    EXPECT_EQ(peca("PnlCredito")->Color(), ui::TColor(0xBBFFBB));
    EXPECT_EQ(f.total, peca("LTotal"));
    EXPECT_EQ(f.a->Caption(), "0,00");
    EXPECT_EQ(f.b, peca("LblLiquido"));
}

// A lookup fed by a service: the rows with their suffix and colour (none
// left from an earlier search), the choice button following them, the choice
// vetoed or handed over, and a typed letter, with and without a title row.
// A described layout: the base makes every piece in the list's order (its
// tab order), the group's inside it, and wires search, choice, exit and keys.
TEST_F(Forms, LookupWithADescribedLayoutBuildsAndWiresIt) {
    struct Descrita : common::TFrmConsNovo {
        int pesquisas = 0, escolhas = 0, imprimiu = 0;
        ui::GroupBox* Grp = nullptr;
        ui::GroupBox* GrpPeriodo = nullptr;
        ui::RadioGroup* Rdg = nullptr;
        ui::Label* Total = nullptr;
        ui::DateTimePicker *Ini = nullptr, *Fim = nullptr;
        ui::Button* BtnImp = nullptr;
        ui::DBGrid* Itens = nullptr;
        ui::DataSource* fonte = nullptr;
        platform::db::MemDataSet dados;
        Descrita() : TFrmConsNovo(nullptr, LayoutDescrito{}) {
            dados.AddFieldDef("COD", platform::db::DataType::Integer);
            dados.CreateDataSet();
            LinhasConsulta().AddFieldDef("VALOR", platform::db::DataType::Currency);
            LinhasConsulta().CreateDataSet();
            using namespace common;
            MontaLayout({.nome = "FrmConsDescrita", .titulo = "Consulta Descrita", .largura = 600, .altura = 440,
                   .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
                   .pecas = {PecaRotulo("Consultar por", 8, 4),
                             PecaLista<TComboBox>(ComboCons, "ComboCons", {8, 20, 150}, {"CÓDIGO", "DATA"}),
                             Peca(Grp, "Grp", {166, 4, 300, 50}, "Chave")
                                 .Com({Peca<TEdit>(EdtCons, "EdtCons", {8, 20, 120}, {},
                                                   [](TEdit& e) { e.SetCharCase(ui::CharCase::UpperCase); })}),
                             PecaLista(Rdg, "Rdg", {8, 60, 300, 40}, {"Ativos", "Todos"}, 2, "Tipo"),
                             PecaPeriodo("GrpPeriodo", "Período", 316, 56, Ini, Fim, &GrpPeriodo),
                             PecaBotao(BtnOK, "BtnOK", "&OK", {480, 18, 90, 28}),
                             PecaGradeLinhas(DBGrid, "DBGrid1", {8, 110, 584, 200},
                                         {{"VALOR", "VALOR", 90, ",#0.00", ui::Alignment::RightJustify}}),
                             PecaGrade(Itens, "DBGridItens", {8, 314, 584, 80}, dados, {{"COD", "CÓD.", 60}}, &fonte),
                             PecaRotulo(Total, "0,00", 8, 404, 80),
                             PecaBotao(BtnImp, "BtnImp", "&Imprimir", {300, 400, 90, 28}, [this] { ++imprimiu; }),
                             PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {396, 400, 90, 28}),
                             PecaBotao(BtnSair, "BtnSair", "&Sair", {492, 400, 90, 28})},
                   .pesquisa = [this] { ++pesquisas; }, .escolha = [this] { ++escolhas; }, .enterComoTab = true,
                   .escFecha = true});
        }
    } f;
    EXPECT_EQ(f.Name(), "FrmConsDescrita");
    EXPECT_EQ(f.Caption(), "Consulta Descrita");
    EXPECT_EQ(f.ClientWidth(), 600);
    EXPECT_EQ(f.ClientHeight(), 440);
    EXPECT_TRUE(f.KeyPreview());
    // Every piece in its place, in the order listed, the group's inside it.
    const struct {
        ui::Control* c;
        ui::Control* pai;
        int ordem, x, y, w;
    } pecas[] = {{f.ComboCons, &f, 1, 8, 20, 150},      {f.Grp, &f, 2, 166, 4, 300},
                 {f.EdtCons, f.Grp, 0, 8, 20, 120},      {f.Rdg, &f, 3, 8, 60, 300},
                 {f.GrpPeriodo, &f, 4, 316, 56, 250},     {f.Fim, f.GrpPeriodo, 2, 134, 20, 105},
                 {f.BtnOK, &f, 5, 480, 18, 90},           {f.DBGrid, &f, 6, 8, 110, 584},
                 {f.Itens, &f, 7, 8, 314, 584},           {f.Total, &f, 8, 8, 404, 80},
                 {f.BtnImp, &f, 9, 300, 400, 90},         {f.BtnSair, &f, 11, 492, 400, 90}};
    for (const auto& p : pecas) {
        ASSERT_NE(p.c, nullptr);
        SCOPED_TRACE(p.c->Name());
        EXPECT_EQ(p.c->Parent(), p.pai);
        EXPECT_EQ(p.c->TabOrder(), p.ordem);
        EXPECT_EQ(p.c->Left(), p.x);
        EXPECT_EQ(p.c->Top(), p.y);
        EXPECT_EQ(p.c->Width(), p.w);
    }
    EXPECT_EQ(f.ComboCons->Style(), ui::ComboStyle::DropDownList);
    EXPECT_EQ(f.ComboCons->Items().Count(), 2);
    EXPECT_EQ(f.Grp->Caption(), "Chave");
    EXPECT_EQ(f.Rdg->Caption(), "Tipo");
    EXPECT_EQ(f.Rdg->Items()[1], "Todos");
    EXPECT_EQ(f.GrpPeriodo->Caption(), "Período");
    EXPECT_EQ(f.Total->Caption(), "0,00");
    EXPECT_EQ(f.Itens->Source(), f.fonte);
    EXPECT_EQ(f.fonte->DataSet(), &f.dados);
    ASSERT_EQ(f.Itens->Columns().size(), 1u);
    EXPECT_EQ(f.Itens->Columns()[0].title, "CÓD.");
    ASSERT_EQ(f.DBGrid->Columns().size(), 1u);
    EXPECT_EQ(f.DBGrid->Columns()[0].displayFormat, ",#0.00");
    EXPECT_EQ(f.DBGrid->Columns()[0].alignment, ui::Alignment::RightJustify);
    EXPECT_EQ(f.DBGrid->Columns()[0].width, 90);
    // What the buttons and the grid run.
    f.Show();
    f.BtnOK->Click();
    f.BtnLocalizar->Click();
    f.DBGrid->OnDblClick(*f.DBGrid);
    f.BtnImp->Click();
    EXPECT_EQ(f.pesquisas, 1);
    EXPECT_EQ(f.escolhas, 2);
    EXPECT_EQ(f.imprimiu, 1);
    // Enter moves on, Esc closes.
    Focus(*f.ComboCons);
    PressKey(ui::VK_RETURN);
    EXPECT_TRUE(f.EdtCons->Focused());
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.Showing());
    // Without a choice, the grid's double click is left alone; Sair closes.
    struct SoPesquisa : common::TFrmConsNovo {
        SoPesquisa() : TFrmConsNovo(nullptr, LayoutDescrito{}) {
            MontaLayout({.nome = "FrmSo", .titulo = "Só", .largura = 300, .altura = 200,
                   .pecas = {PecaBotao(BtnSair, "BtnSair", "&Sair", {8, 8, 80, 26})}});
        }
    } s;
    s.Show();
    s.BtnSair->Click();
    EXPECT_FALSE(s.Showing());
}

TEST_F(Forms, LookupRowsFromAServiceShowSuffixColourAndVeto) {
    struct Servico : common::TFrmConsNovo {
        explicit Servico(int titulos) : TFrmConsNovo(nullptr, LayoutProprio{}) {
            Grade = new ui::StringGrid(this);
            Grade->SetParent(this);
            Grade->SetColCount(2);
            BtnLocalizar = new ui::Button(this);
            BtnLocalizar->SetParent(this);
            LigaLinhas(Grade, titulos, 1);
        }
        ui::StringGrid* Grade;
        using TFrmConsNovo::EscolheLinha;
        using TFrmConsNovo::LinhaAtual;
        using TFrmConsNovo::MostraLinhas;
        using TFrmConsNovo::PoeLinhas;
        using TFrmConsNovo::VaiParaLetra;
    };
    for (int titulos : {0, 1}) {
        SCOPED_TRACE(titulos);
        Servico f(titulos);
        f.Show();
        EXPECT_EQ(f.LinhaAtual(), std::nullopt);
        EXPECT_FALSE(f.EscolheLinha([](std::size_t) { ADD_FAILURE(); }));
        ASSERT_TRUE(f.MostraLinhas({{{"1", "ARROZ"}},
                                    {{"2", "BANANA"}, "  (BLOQUEADO)", ui::clRed},
                                    {{"3", "BOLACHA"}}}));
        EXPECT_EQ(f.Grade->RowCount(), titulos + 3);
        EXPECT_EQ(f.Grade->Cells(1, titulos + 1), "BANANA  (BLOQUEADO)");
        EXPECT_EQ(f.Grade->Cells(0, titulos + 1), "2");
        EXPECT_EQ(f.Grade->RowColor(titulos + 1), std::optional<ui::TColor>(ui::clRed));
        EXPECT_EQ(f.Grade->Row(), titulos);
        EXPECT_TRUE(f.Grade->Focused());
        EXPECT_TRUE(f.BtnLocalizar->Enabled());
        // Letters: by the name without its suffix, any case; none found moves nothing.
        const struct {
            char32_t tecla;
            bool move;
            int linha;
        } letras[] = {{U'b', true, 1}, {U'A', true, 0}, {U'z', false, 0}, {U'1', false, 0}, {U'é', false, 0}};
        for (const auto& l : letras) {
            EXPECT_EQ(f.VaiParaLetra(l.tecla), l.move) << static_cast<int>(l.tecla);
            EXPECT_EQ(f.LinhaAtual(), std::optional<std::size_t>(l.linha)) << static_cast<int>(l.tecla);
        }
        // The veto keeps the row; without one it is handed over.
        f.Grade->SetRow(titulos + 1);
        std::vector<std::size_t> entregues;
        auto entrega = [&](std::size_t i) { entregues.push_back(i); };
        EXPECT_FALSE(f.EscolheLinha(entrega, [](std::size_t i) { return i == 1; }));
        EXPECT_TRUE(entregues.empty());
        EXPECT_TRUE(f.EscolheLinha(entrega));
        EXPECT_EQ(entregues, std::vector<std::size_t>{1});
        // A second search: no colour left behind, fewer rows to choose from.
        ASSERT_TRUE(f.MostraLinhas({{{"4", "CAFE"}}, {{"5", "DOCE"}}}));
        EXPECT_EQ(f.Grade->Cells(1, titulos + 1), "DOCE");
        EXPECT_EQ(f.Grade->RowColor(titulos + 1), std::nullopt);
        EXPECT_FALSE(f.VaiParaLetra(U'B'));
        // Nothing found: no row to choose, the choice disabled.
        EXPECT_FALSE(f.MostraLinhas({}));
        EXPECT_EQ(f.Grade->RowCount(), titulos);
        EXPECT_FALSE(f.BtnLocalizar->Enabled());
        EXPECT_EQ(f.LinhaAtual(), std::nullopt);
        // Rows merely put leave the choice button as it was.
        EXPECT_TRUE(f.PoeLinhas({{{"6", "FEIJAO"}, "", ui::clRed}}));
        EXPECT_FALSE(f.BtnLocalizar->Enabled());
        EXPECT_EQ(f.LinhaAtual(), std::optional<std::size_t>(0));
        EXPECT_EQ(f.Grade->RowColor(titulos), std::optional<ui::TColor>(ui::clRed));
        EXPECT_FALSE(f.PoeLinhas({}));
        EXPECT_EQ(f.LinhaAtual(), std::nullopt);
        f.Close();
    }
}

// A lookup that lists the current row's items in a second grid: a grid row
// maps to the row shown (none outside them, the titles included), and the
// items go under the titles with their colours, none left from the row before.
TEST_F(Forms, LookupRowsWithTheirItemsBelow) {
    struct Contas : common::TFrmConsNovo {
        Contas() : TFrmConsNovo(nullptr, LayoutProprio{}) {
            Grade = new ui::StringGrid(this);
            Grade->SetParent(this);
            Grade->SetColCount(2);
            Itens = new ui::StringGrid(this);
            Itens->SetParent(this);
            Itens->SetColCount(2);
            Itens->SetRowCount(1);
            Itens->SetCells(0, 0, "ITEM");
            LigaLinhas(Grade, 1, 1);
        }
        ui::StringGrid *Grade, *Itens;
        using TFrmConsNovo::LinhaDa;
        using TFrmConsNovo::PoeItens;
        using TFrmConsNovo::PoeLinhas;
    };
    Contas f;
    f.Show();
    EXPECT_EQ(f.LinhaDa(1), std::nullopt);  // nothing shown yet
    ASSERT_TRUE(f.PoeLinhas({{{"1", "MESA 1"}}, {{"2", "MESA 2"}}}));
    const struct {
        int linhaDaGrade;
        std::optional<std::size_t> linha;
    } casos[] = {{0, std::nullopt}, {1, 0}, {2, 1}, {3, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : casos) EXPECT_EQ(f.LinhaDa(c.linhaDaGrade), c.linha) << c.linhaDaGrade;
    Contas::PoeItens(*f.Itens, {{{"1", "ARROZ"}}, {{"2", "FEIJAO"}, "", ui::clRed}});
    ASSERT_EQ(f.Itens->RowCount(), 3);
    EXPECT_EQ(f.Itens->Cells(0, 0), "ITEM");
    EXPECT_EQ(f.Itens->Cells(1, 2), "FEIJAO");
    EXPECT_EQ(f.Itens->RowColor(2), std::optional<ui::TColor>(ui::clRed));
    Contas::PoeItens(*f.Itens, {{{"3", "CAFE"}}, {{"4", "DOCE"}}});
    EXPECT_EQ(f.Itens->Cells(1, 2), "DOCE");
    EXPECT_EQ(f.Itens->RowColor(2), std::nullopt);
    Contas::PoeItens(*f.Itens, {});
    EXPECT_EQ(f.Itens->RowCount(), 1);
    // Fewer rows shown: a row beyond them maps to none.
    ASSERT_TRUE(f.PoeLinhas({{{"3", "MESA 3"}}}));
    EXPECT_EQ(f.LinhaDa(2), std::nullopt);
    EXPECT_EQ(f.LinhaDa(1), std::optional<std::size_t>(0));
    f.Close();
}

TEST_F(Forms, LookupFiltersByKind) {
    {
        platform::db::Query q(tdb.Db());
        q.SetSQL("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO) VALUES (2, 'CAIXAS 100%')");
        q.ExecSQL();
        q.SetSQL("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO) VALUES (3, 'GERENTES')");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    auto busca = [&](int tipo, const std::string& texto) {
        const auto f = common::MontaFiltroConsulta(tipo, "NOME_GRUPO", "COD_GRUPO", texto);
        platform::db::Query q(tdb.Db());
        q.SetSQL("SELECT COD_GRUPO FROM GRUPO_USUARIO" + f.where + f.orderBy);
        if (f.usaValor) q.ParamByName("VALOR").SetAsString(f.valor);
        common::AbreConsulta(q);
        std::string out;
        for (; !q.Eof(); q.Next()) out += q.Fields(0).AsString();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return out;
    };
    EXPECT_EQ(busca(0, "ENTE"), "3");
    EXPECT_EQ(busca(0, "0%"), "2");
    EXPECT_EQ(busca(0, "%"), "2");  // the text is no wildcard
    EXPECT_EQ(busca(1, "ADM"), "1");
    EXPECT_EQ(busca(1, "ENTE"), "");
    EXPECT_EQ(busca(2, "3"), "3");
    EXPECT_EQ(busca(2, ""), "123");
    EXPECT_THROW(common::MontaFiltroConsulta(0, "NOME_GRUPO OR 1=1", "COD_GRUPO", ""), platform::sys::Exception);
    // Longer than the column (50 characters): too many characters, or too many bytes.
    for (const std::string& longo : {std::string(51, 'A'), std::string(201, 'A')})
        for (int tipo : {0, 1}) {
            try {
                busca(tipo, longo);
                ADD_FAILURE() << longo.size();
            } catch (const platform::sys::Exception& e) {
                EXPECT_STREQ(e.what(), common::kTextoPesquisaGrande) << longo.size();
            }
            tdb.Db().DefaultTransaction().Rollback();
        }
}

TEST_F(Forms, PasswordChangeFormShowsTheAnswer) {
    std::vector<std::string> chamadas;
    common::TFrmAlterarSenha f(nullptr, [&](const std::string& u, const std::string& a, const std::string& n,
                                            const std::string& r) {
        chamadas.push_back(u + "|" + a + "|" + n + "|" + r);
        common::ResultadoSenha res;
        res.mensagem = "Senha atual não confere";
        res.foco = common::ResultadoSenha::Foco::SenhaAtual;
        return res;
    });
    f.Show();
    Focus(*f.EdtUsuario);
    Type("adm");
    PressKey(ui::VK_RETURN);
    Type("1");
    Messages().Answer(ui::IDOK);
    f.BtnOK->Click();
    EXPECT_EQ(chamadas, (std::vector<std::string>{"ADM|1||"}));
    EXPECT_EQ(Messages().Last().text, "Senha atual não confere");
    EXPECT_TRUE(f.EdtSenhaAtual->Focused());
    EXPECT_EQ(f.Caption(), "Alterar Senha");
}

}  // namespace

namespace {

TEST(FiltraTeclaGrid, KeysThatWouldAddARow) {
    platform::db::MemDataSet ds;
    ds.AddFieldDef("COD", platform::db::DataType::Integer);
    ds.CreateDataSet();
    for (int i = 1; i <= 2; ++i) {
        ds.Append();
        ds.FieldByName("COD").SetAsInteger(i);
        ds.Post();
    }
    const struct {
        bool editavel;
        std::size_t registro;
        int coluna;
        ui::Word tecla, esperado;
    } casos[] = {
        {false, 2, 3, ui::VK_INSERT, ui::VK_INSERT},  // not editable: every key passes
        {true, 1, 0, ui::VK_INSERT, 0},
        {true, 1, 3, ui::VK_DOWN, ui::VK_DOWN},
        {true, 2, 0, ui::VK_DOWN, 0},
        {true, 2, 2, ui::VK_TAB, ui::VK_TAB},
        {true, 2, 3, ui::VK_TAB, 0},
        {true, 1, 3, ui::VK_TAB, ui::VK_TAB},
        {true, 2, 3, ui::VK_RETURN, ui::VK_RETURN},
    };
    for (const auto& c : casos) {
        ds.SetRecNo(c.registro);
        EXPECT_EQ(common::FiltraTeclaGrid(c.editavel, ds, c.coluna, 3, c.tecla), c.esperado)
            << c.editavel << " " << c.registro << " " << c.coluna << " " << c.tecla;
    }
}

}  // namespace
