// The product-file windows on screen over a database made from db/.
#include "backoffice/products/files/file_forms.h"

#include "../../tests/registros_fixture.h"

#include <platform/sys/ini.h>

#include "report_texts.h"

#include <algorithm>
#include <filesystem>

#include <fstream>

namespace {

namespace ui = platform::ui;
namespace f = backoffice::products::files;

// Pictures go where MV_UI_PNG_DIR says, else into the test's folder.
std::string Png(const std::string& pasta, const std::string& nome) {
    const char* d = std::getenv("MV_UI_PNG_DIR");
    return (std::filesystem::path(d ? d : pasta) / nome).string();
}

// Fixture with three active products that differ where the windows care. ARROZ and BISCOITO are
// marked and CAFE has a null mark; only ARROZ has a wholesale price and a coupon description; CAFE
// has no bar code.
class Arquivos : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, SAIR_TABELA_PRECO, VALOR_PRO, VALOR_ATACADO, ATIVO_PRO, "
            "CODIGO_BARRA_PRO, DESC_CUPOM) VALUES (1, 'ARROZ', 'S', 20, 18, 'S', '7891234567895', 'ARROZ 5KG')");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, SAIR_TABELA_PRECO, VALOR_PRO, ATIVO_PRO, CODIGO_BARRA_PRO) "
            "VALUES (2, 'BISCOITO', 'S', 3, 'S', '78900012')");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, ATIVO_PRO) VALUES (3, 'CAFE', 9, 'S')");
    }
};

TEST_F(Arquivos, MarkingTogglesWithEnterAndTheCursorGoesToTheNextProduct) {
    f::TFrmMarcarProd m(nullptr, tdb.Db());
    m.Show();
    // The window opens on the marked products, ordered by name.
    EXPECT_EQ(m.RDGTipo->ItemIndex(), 0);
    EXPECT_EQ(m.RDGOrdem->ItemIndex(), 1);
    m.BtnOKClick();
    ASSERT_EQ(m.DBGrid1->RowCount(), 2);
    EXPECT_EQ(m.DBGrid1->ColumnTitle(3), "ATACADO");
    EXPECT_EQ(m.DBGrid1->CellText(3, 0), "18,00");
    SavePng(m, Png(home.Path(), "TFrmMarcarProd.png"));
    // The key goes to the focused control, so the grid needs the focus before Enter is sent.
    Focus(*m.DBGrid1);
    PressKey(ui::VK_RETURN);  // ARROZ leaves "Só Marcados"
    EXPECT_EQ(m.DBGrid1->RowCount(), 1);
    EXPECT_EQ(m.CodigoAtual(), 2);
    EXPECT_EQ(Um("SELECT SAIR_TABELA_PRECO FROM PRODUTO WHERE COD_PRO = 1"), "N");
    // Index 1 lists the unmarked products: ARROZ, just set to "N", and CAFE.
    m.RDGTipo->SetItemIndex(1);
    m.BtnOKClick();
    ASSERT_EQ(m.DBGrid1->RowCount(), 2);  // "N" and null
    // Ordered by name, row 1 is CAFE.
    m.DBGrid1->SelectRow(1);
    // With access denied the toggle must do nothing. COALESCE turns the null into "-", so an
    // unchanged null can be told from an "N".
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return false; });
    m.DBGrid1DblClick();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(Um("SELECT COALESCE(SAIR_TABELA_PRECO, '-') FROM PRODUTO WHERE COD_PRO = 3"), "-");
    // Access is granted again, and the same row now goes from null to "S".
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    m.DBGrid1DblClick();
    EXPECT_EQ(Um("SELECT SAIR_TABELA_PRECO FROM PRODUTO WHERE COD_PRO = 3"), "S");
    m.Close();

    f::TFrmDesativarProdutos d(nullptr, tdb.Db());
    d.Show();
    d.EdtData->SetDate(platform::sys::EncodeDate(2026, 1, 1));
    d.BtnOKClick();
    EXPECT_EQ(d.SB->SimpleText(), "Concluído");
    SavePng(d, Png(home.Path(), "TFrmDesativarProdutos.png"));
    // No sales since the date: all deactivated, prices kept.
    EXPECT_EQ(Um("SELECT LIST(ATIVO_PRO || CAST(VALOR_PRO AS INTEGER), ' ') FROM (SELECT * FROM PRODUTO ORDER BY COD_PRO)"),
              "N20 N3 N9");
    d.Close();
}

TEST_F(Arquivos, CollectorFilesGoWhereTheSettingsSayAndCountsComeBack) {
    // The setting has to be in the file before ArquivoColetor is called.
    platform::sys::TIniFile(home.File("dovuzazodav.ini"))
        .WriteString("configuracaolocal", "ArquivoColetor", home.File("produtos.txt"));
    EXPECT_EQ(f::ArquivoColetor(), home.File("produtos.txt"));
    f::TFrmExpImpProduto e(nullptr, tdb.Db());
    e.Show();
    SavePng(e, Png(home.Path(), "TFrmExpImpProduto.png"));
    e.Button1Click();
    EXPECT_EQ(Messages().Last().text, "Processo Concluído");
    std::ifstream in(home.File("produtos.txt"), std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(in)), {});
    // BISCOITO has no coupon description, so its 14 name columns stay blank. CAFE, without a bar
    // code, has no line.
    EXPECT_EQ(texto, "78900012     " "              " "     3,00\r\n"
                     "7891234567895ARROZ 5KG     " "    20,00\r\n");

    // The first line matches BISCOITO once its leading zeros are dropped; the second has a zero
    // count and stores nothing.
    std::ofstream(home.File("contagem.txt"), std::ios::binary) << "0078900012,2.5\r\n7891234567895,0\r\n";
    // The file choice and both answers are queued first, because the click runs through all its
    // dialogs before it returns.
    OnNextFileDialog(home.File("contagem.txt"));
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDYES);
    e.BtnColetadosClick();
    EXPECT_EQ(Messages().Last().text, "Processo Concluido");
    EXPECT_EQ(Um("SELECT LIST(COD_PRO || '=' || QUANT) FROM PRODUTOS_COLETADOS"), "2=2.500");
    // The cost is set so that the report has a 1,200 to show beside the count 2,500 and the price
    // 3,00.
    Sql("UPDATE PRODUTO SET PRECO_CUSTO = 1.2 WHERE COD_PRO = 2");
    // The report's pages are captured as texts while the click runs.
    const auto textos = backoffice::testing::TextosDoRelatorio(home.Path(), [&] { e.BtnImprimirClick(); });
    for (const char* t : {"Relatório de Produtos Coletados", "BISCOITO", "2,500", "1,200", "3,00", "Total Geral"})
        EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;

    e.Close();
}

}  // namespace
