// Regions offscreen on a database made from db/: the register starts a new
// region at once, its municipalities only while one is edited (kept when the
// edit is cancelled), the lookup's LIKE pattern, and the seller register's
// region through the lookup's Tag 2.
#include <backoffice/sales/regioes_form.h>
#include <backoffice/sales/vendedores_form.h>

#include <common/dialog.h>
#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;

class Regioes : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        Sql("INSERT INTO MUNICIPIOS (CODIGO_MUNICIPIO, DESCRICAO, UF) VALUES (4314902, 'PORTO ALEGRE', 'RS')");
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) {
        pdb::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    platform::sys::TempFolder home{"mvreg"};
    db::testing::TempDatabase tdb;

    // The city lookup the next "Nova Cidade" opens: searched by name, the first row chosen.
    void EscolheCidade(const std::string& nome) {
        OnNextModal([nome](ui::Form& m) {
            auto& c = static_cast<common::TFrmConsTabela&>(m);
            c.ComboCons->SetItemIndex(1);
            c.EdtCons->SetText(nome);
            c.BtnOKClick();
            c.BtnLocalizarClick();
        });
    }
};

TEST_F(Regioes, ANewRegionItsCitiesWhileEditedAndTheLookupPattern) {
    v::TfrmCadRegiao f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    EXPECT_EQ(f.EstadoAtual(), v::TfrmCadRegiao::Estado::Inserindo);
    EXPECT_TRUE(f.PnlAviso->Visible());
    f.EdtDescricao->SetText("sul");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.EdtCodigo->Text(), "1");
    f.BtnNovoClick();
    f.EdtDescricao->SetText("extremo sul");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.EdtCodigo->Text(), "2");
    f.BtnAlterarClick();
    EXPECT_EQ(f.EstadoAtual(), v::TfrmCadRegiao::Estado::Editando);
    EXPECT_FALSE(f.PnlAviso->Visible());
    EscolheCidade("PORTO");
    f.NovaCidadeClick();
    EXPECT_EQ(f.Cidades().RecordCount(), 1u);
    f.BtnCancelarClick();
    // Cancelling the edit keeps the municipality.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT COD_REGIAO || '|' || COD_MUNICIPIO || '|' || DESCRICAO FROM REGIAO_CIDADES"),
              "2|4314902|PORTO ALEGRE");
    struct Caso {
        const char* texto;
        std::size_t linhas;
    };
    for (const Caso& c : {Caso{"SUL", 1}, Caso{"%SUL%", 2}, Caso{"", 2}, Caso{"EXTREMO%", 1}, Caso{"S_L", 1}}) {
        SCOPED_TRACE(c.texto);
        v::TfrmConsRegiao r(nullptr, tdb.Db());
        r.Show();
        r.EdtCons->SetText(c.texto);
        r.BtnOKClick();
        EXPECT_EQ(r.Dados().RecordCount(), c.linhas);
    }
    // The seller register takes a region through the lookup's Tag 2.
    v::TFrmCadVend vend(nullptr, tdb.Db());
    vend.SetTag(0);
    vend.Show();
    OnNextModal([](ui::Form& m) {
        auto& c = static_cast<v::TfrmConsRegiao&>(m);
        c.EdtCons->SetText("EXTREMO%");
        c.BtnOKClick();
        c.BtnLocalizarClick();
    });
    vend.BtnConsRegiao->Click();
    EXPECT_EQ(vend.EdtCodRegiao->Text(), "2");
    EXPECT_EQ(vend.EdtRegiao->Text(), "EXTREMO SUL");
    vend.EdtNome->SetText("ZE DO SUL");
    ASSERT_TRUE(vend.BtnGravarClick());
    // A region a seller names is not deleted.
    EXPECT_THROW(v::ExcluiRegiao(tdb.Db(), 2), std::runtime_error);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM REGIAO_CIDADES WHERE COD_REGIAO = 2"), 1);
    v::ExcluiRegiao(tdb.Db(), 1);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM REGIAO"), 1);
}

// The toolbar's delete asks the register's own dialog: "no" keeps the region,
// "yes" deletes it with its municipalities and browses the rest; after a save
// the municipalities stay hidden until the region is altered.
TEST_F(Regioes, TheToolbarDeleteAsksItsOwnDialog) {
    v::TfrmCadRegiao f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    f.EdtDescricao->SetText("norte");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.EstadoAtual(), v::TfrmCadRegiao::Estado::Navegando);
    EXPECT_TRUE(f.PnlAviso->Visible());
    EXPECT_FALSE(f.GridCidades->Visible());
    f.BtnNovoClick();
    f.EdtDescricao->SetText("oeste");
    ASSERT_TRUE(f.BtnGravarClick());
    f.BtnAlterarClick();
    ASSERT_TRUE(f.GridCidades->Visible());
    EscolheCidade("PORTO");
    f.NovaCidadeClick();
    ASSERT_TRUE(f.BtnGravarClick());

    std::vector<std::string> perguntas;
    for (bool sim : {false, true})
        OnNextModal([&perguntas, sim](ui::Form& d) {
            auto& dlg = dynamic_cast<common::TfrmDialog&>(d);
            perguntas.push_back(dlg.Caption() + ": " + dlg.Men->Caption());
            (sim ? dlg.Sim : dlg.Nao)->Click();
        });
    f.BtnExcluirClick();
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM REGIAO"), 2);
    EXPECT_EQ(f.EdtCodigo->Text(), "2");
    f.BtnExcluirClick();
    EXPECT_EQ(perguntas, std::vector<std::string>(2, "Cadastro de Região: Tem certeza que deseja excluir este registro?"));
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT LIST(DESCRICAO) FROM REGIAO"), "NORTE");
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM REGIAO_CIDADES"), 0);
    EXPECT_EQ(f.EdtCodigo->Text(), "1");
    EXPECT_EQ(f.EstadoAtual(), v::TfrmCadRegiao::Estado::Navegando);
    f.Close();
}

}  // namespace
