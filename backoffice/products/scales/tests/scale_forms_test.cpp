// The scale-file generation and the scale-sector register on screen over a
// database made from db/.
#include "backoffice/products/scales/scale_forms.h"

#include "../../tests/registros_fixture.h"

#include <platform/sys/ini.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace ui = platform::ui;
namespace sc = backoffice::products::scales;

// Pictures go where MV_UI_PNG_DIR says, else into the test's folder.
std::string Png(const std::string& pasta, const std::string& nome) {
    // A variable that is set but empty still counts as set: the picture then lands in the current
    // directory.
    const char* d = std::getenv("MV_UI_PNG_DIR");
    return (std::filesystem::path(d ? d : pasta) / nome).string();
}

class Balanca : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        // Of the four products only 10 and 11 are expected in a load. Product 12 is marked 'N',
        // and 13 names sector 9, which no row here creates.
        for (const char* s : {
                 "INSERT INTO SETOR_BALANCA (COD_SET, NOME_SET) VALUES (1, 'ACOUGUE')",
                 "INSERT INTO RECEITAS (COD_RECEITA, INGREDIENTES) VALUES (1, 'CARNE BOVINA')",
                 // weighed, with a recipe and a promotion
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, PRODUTO_PESADO_PRO, COD_SETOR, VALOR_PRO, "
                 "PROMOCAO_PRO, DIAS_VALIDADE_PRO, INDICE_RECEITA_PRO, CODIGO_BARRA_PRO) "
                 "VALUES (10, 'PATINHO', 'PATINHO MOIDO', 'P', 1, 30, 27.5, 3, 1, '123456')",
                 // by unit, no promotion, a long bar code
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, PRODUTO_PESADO_PRO, COD_SETOR, VALOR_PRO, "
                 "PROMOCAO_PRO, CODIGO_BARRA_PRO) VALUES (11, 'QUEIJO', 'QUEIJO', 'U', 1, 12, 0, '7891234567895')",
                 // not sold by scale, and without an existing sector
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, PRODUTO_PESADO_PRO, COD_SETOR) VALUES (12, 'ARROZ', 'N', 1)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, PRODUTO_PESADO_PRO, COD_SETOR) VALUES (13, 'PAO', 'P', 9)",
             })
            Sql(s);
    }
};

TEST_F(Balanca, ProductsOfTheScalesGoToTheChosenModelsFiles) {
    const std::string dir = home.Path() + "carga";
    std::filesystem::create_directory(dir);
    sc::TFrmGeraBalanca f(nullptr, tdb.Db(), 1);
    f.Show();
    EXPECT_EQ(f.ComboBalanca->ItemIndex(), 0);
    // Seven models, so the valid indexes run from 0 to 6 and the choice of 6 below is the last
    // entry.
    EXPECT_EQ(f.ComboBalanca->Items().Count(), 7);
    // The component's own checks reach the user.
    f.GerarProdutos();
    EXPECT_EQ(Messages().Last().text, "Informe o diretório onde serão gerados os arquivos de carga!");
    // A folder that is never created, so the path is filled in but missing, which has a message of
    // its own.
    f.DirBalanca->SetText(dir + "/falta");
    f.GerarProdutos();
    EXPECT_EQ(Messages().Last().text, "Diretorio informado não existe!");

    f.DirBalanca->SetText(dir);
    f.ComboBalanca->SetItemIndex(6);  // UranoURF32
    f.GerarProdutos();
    EXPECT_EQ(Messages().Last().text, "processo concluido");
    ASSERT_EQ(f.Carga().Produtos.Count(), 2);
    const auto& p = f.Carga().Produtos[0];
    EXPECT_EQ(p.Codigo, 10);
    EXPECT_EQ(p.Tipo, sc::tpvPeso);
    // The promotion price of 27.5 wins over the normal price of 30. Product 11 has a promotion of
    // 0 and keeps its 12.
    EXPECT_EQ(p.ValorVenda, platform::sys::Currency::FromString("27,5"));
    EXPECT_EQ(p.Validade, 3);
    EXPECT_EQ(p.InformacaoExtra.Receita, "CARNE BOVINA");
    EXPECT_EQ(p.Setor.Descricao, "ACOUGUE");
    EXPECT_EQ(f.Carga().Produtos[1].Tipo, sc::tpvUnidade);
    EXPECT_EQ(f.Carga().Produtos[1].ValorVenda, platform::sys::Currency(12));
    EXPECT_FALSE(f.Carga().ArquivosGerados.empty());
    SavePng(f, Png(home.Path(), "TFrmGeraBalanca.png"));
    // A listed name is not enough; each path has to be a file on disk.
    for (const auto& a : f.Carga().ArquivosGerados) EXPECT_TRUE(std::filesystem::exists(a)) << a;

    // Keyed by bar code: the 13-digit one is reported and passed over.
    Sql("UPDATE EMPRESA SET TIPO_CARGA_BALANCA = 1 WHERE COD_EMP = 1");
    // The company setting changed while the form was open, so the result below holds only if it is
    // read after the form was shown.
    f.ComboBalanca->SetItemIndex(0);
    f.GerarProdutos();
    // One more message follows the warning, so the warning is second from the end. The size check
    // also keeps the unsigned subtraction below from wrapping.
    ASSERT_GE(Messages().Shown().size(), 2u);
    EXPECT_EQ(Messages().Shown()[Messages().Shown().size() - 2].text, "Verifique o Código de Barras do produto 11");
    // One product and not three: the second run replaces the two of the first instead of adding to
    // them.
    ASSERT_EQ(f.Carga().Produtos.Count(), 1);
    // The bar code '123456' now stands as the product's code, where the first run had 10.
    EXPECT_EQ(f.Carga().Produtos[0].Codigo, 123456);
    f.Close();
    // The folder is kept for the station.
    sc::TFrmGeraBalanca g(nullptr, tdb.Db(), 1);
    g.Show();
    // A new form object shows the folder, so it was stored outside the first form.
    EXPECT_EQ(g.DirBalanca->Text(), dir);
    g.Close();
}

TEST_F(Balanca, SectorRegisterRefusesAnEmptyNameAndSavesTheNameInCapitals) {
    sc::TFrmCadSetor f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    f.BtnNovo->Click();
    // Called directly rather than through Click, because the method returns whether the record was
    // saved, which the second try asserts.
    f.BtnGravarClick();
    EXPECT_EQ(Messages().Last().text, "Digite o Nome do Setor");
    f.EdtNome->SetText("padaria");
    SavePng(f, Png(home.Path(), "TFrmCadSetor.png"));
    ASSERT_TRUE(f.BtnGravarClick());
    // The fixture holds sector 1, so the new one gets 2; the refused try did not use up a code.
    EXPECT_EQ(Um("SELECT NOME_SET FROM SETOR_BALANCA WHERE COD_SET = 2"), "PADARIA");
    f.Close();
}

}  // namespace
