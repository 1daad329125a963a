// Regions offscreen on a database made from db/: the register starts a new
// region at once, its municipalities only while one is edited (kept when the
// edit is cancelled), the lookup's LIKE pattern, and the seller register's
// region through the lookup's Tag 2.
#include <backoffice/sales/regioes_form.h>
#include <backoffice/sales/vendedores_form.h>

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
    OnNextModal([](ui::Form& m) {
        auto& c = static_cast<common::TFrmConsTabela&>(m);
        c.ComboCons->SetItemIndex(1);
        c.EdtCons->SetText("PORTO");
        c.BtnOKClick();
        c.BtnLocalizarClick();
    });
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

}  // namespace
