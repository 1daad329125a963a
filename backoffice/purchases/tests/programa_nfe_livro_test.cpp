/*
 * Runs the same incomplete header through two entry-book forms, the shared one and the one the
 * NF-e program opens. The shared form must refuse to save without the required series and clear
 * the painted field on cancel. The program's form must save the row and leave the colour as it
 * was. The row count after each half tells the two apart.
 */
#include "backoffice/purchases/programa_nfe.h"

#include "backoffice/purchases/tests/compras_fixture.h"
#include <common/register_forms.h>
#include <platform/ui/testing/uitest.h>

namespace {

namespace ui = platform::ui;
namespace c = backoffice::purchases;
namespace programa_nfe = backoffice::purchases::programa_nfe;

class LivroNFe : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Grants all access for the test; the check is shared state, so TearDown clears it.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        b.Cadastros();
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    // A header with the series left empty and marked required, and a field
    // still painted by an earlier failed check.
    static void Prepara(c::TFrmRegEntradas& f) {
        // BtnNovoClick has to come first, as the fields belong to a new record.
        f.BtnNovoClick();
        f.EdtCNPJ->SetText("11222333000181");
        f.EdtCNPJExit();
        f.EdtNumNF->SetText("55");
        f.EdtCodModelo->SetText("55");
        f.EdtTotalNF->SetValue(100);
        f.EdtSerie->SetObrigatorio(true);
        f.EdtInscricao->SetColor(common::COR_OBRIGATORIO);
    }
    db::testing::TempDatabase tdb;
    c::testing::ComprasBanco b{tdb};
};

TEST_F(LivroNFe, SemCoresNemCamposObrigatoriosDaBase) {
    {
        c::TFrmRegEntradas base(nullptr, tdb.Db(), 1);
        base.Show();
        Prepara(base);
        // Queued before the save because the warning is modal and needs an answer while
        // BtnGravarClick is still running.
        OnNextModal([](ui::Form& m) { m.Close(); });  // "Preencha todos os campos obrigatórios!..."
        EXPECT_FALSE(base.BtnGravarClick());
        EXPECT_EQ(base.CampoObrigatorio(), "EdtSerie");
        base.BtnCancelarClick();
        EXPECT_EQ(base.EdtInscricao->Color(), ui::clWindow);
        base.Close();
    }
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS"), 0);

    c::TFrmRegEntradas* f = programa_nfe::AbreRegEntradas(tdb.Db(), 1);
    ASSERT_TRUE(f->Showing());
    EXPECT_EQ(f->Tag(), 0);
    EXPECT_EQ(f->Caption(), "Registro de Entradas");
    Prepara(*f);
    EXPECT_EQ(f->EdtInscricao->Color(), common::COR_OBRIGATORIO);
    ASSERT_TRUE(f->BtnGravarClick());
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS"), 1);
    EXPECT_EQ(f->EdtInscricao->Color(), common::COR_OBRIGATORIO);
    f->Close();
}

}  // namespace
