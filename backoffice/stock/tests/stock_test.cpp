// The section register with its groups and subgroups form, and the
// adjustment reason's kind, on screen over a database made from db/.
#include <backoffice/stock/formularios.h>

#include "../../products/tests/registros_fixture.h"

namespace {

namespace ui = platform::ui;
namespace s = backoffice::stock;

class Estoque : public backoffice::testing::RegistrosTest {};

TEST_F(Estoque, EachSaveOfASectionOpensItsGroupsNumberedInsideIt) {
    s::TFrmCadSecao f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    f.BtnGravar->Click();
    EXPECT_EQ(Messages().Last().text, "Digite o Nome da Seção");
    std::vector<std::string> titulos;
    auto grupos = [&](std::vector<std::string> nomes) {
        OnNextModal([&titulos, nomes](ui::Form& janela) {
            auto& g = dynamic_cast<s::TFrmSecaoGrupo&>(janela);
            titulos.push_back(g.Caption());
            for (const auto& n : nomes) {
                g.EdtNomeGrupo->SetText(n);
                g.BtnGravaGrupoClick();
            }
            g.EdtNomeSubGrupo->SetText("SUB");
            g.Button1Click();
            g.Close();
        });
    };
    for (auto [nome, codigo] : {std::pair{"BEBIDAS", ""}, std::pair{"LIMPEZA", "7"}}) {
        grupos({"REFRIGERANTE", "SUCO"});
        f.EdtNome->SetText(nome);
        f.codigo->SetText(codigo);
        ASSERT_TRUE(f.BtnGravarClick());
        f.BtnNovo->Click();
    }
    EXPECT_EQ(titulos, (std::vector<std::string>{"Grupo/subGrupo da Seção BEBIDAS", "Grupo/subGrupo da Seção LIMPEZA"}));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM SECAO_GRUPO WHERE COD_GRUPO = 1 AND DESCRICAO = 'REFRIGERANTE' AND COD_SEC IN (1, 7)"), "2");
    EXPECT_EQ(Um("SELECT MAX(COD_GRUPO) FROM SECAO_GRUPO WHERE COD_SEC = 7"), "2");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM SECAO_GRUPO_SUBGRUPO WHERE COD_SUBGRUPO = 1"), "2");
    EXPECT_EQ(Um("SELECT BEBIDAS_FUMO_SEC || COALESCE(CAMINHO_FOTO_SEC, '-') FROM SECAO WHERE COD_SEC = 1"), "N-");
    // A section with groups is kept.
    f.Botoes('C');
    ASSERT_TRUE(f.MostraCodigo(7));
    f.BtnExcluir->Click();
    EXPECT_EQ(Messages().Last().text, "Registro em uso: não pode ser excluído.");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM SECAO WHERE COD_SEC = 7"), "1");
    f.Close();
}

TEST_F(Estoque, ReasonStartsAsExitAndShowsAnythingButEAsExit) {
    s::TFrmCadMotivo f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    EXPECT_EQ(f.ComboMotivo->Text(), "SAÍDA");
    f.EdtNome->SetText("QUEBRA");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(Um("SELECT ENTSAI_MOT FROM MOTIVO_ACERTO"), "S");
    Sql("UPDATE MOTIVO_ACERTO SET ENTSAI_MOT = 'X'");
    f.Botoes('C');
    ASSERT_TRUE(f.MostraCodigo(1));
    EXPECT_EQ(f.ComboMotivo->Text(), "SAÍDA");
    Sql("UPDATE MOTIVO_ACERTO SET ENTSAI_MOT = 'E'");
    ASSERT_TRUE(f.MostraCodigo(1));
    EXPECT_EQ(f.ComboMotivo->Text(), "ENTRADA");
    f.Close();
}

}  // namespace
