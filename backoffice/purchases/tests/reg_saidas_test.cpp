// The exits-book register on screen over a database made from db/: a record
// of 1000.00 with one line of 600.00 neither closes nor takes "Novo" until a
// line of 400.00 completes it; CFOPs of entries refused; the last number
// taken from the first; the customer found before the supplier by CNPJ; the
// consult hands a record back.
#include <backoffice/purchases/reg_saidas_form.h>

#include "backoffice/products/tests/registros_fixture.h"
#include "backoffice/purchases/tests/consulta_simulada.h"


#include <cstdlib>

namespace {

namespace ui = platform::ui;
namespace bp = backoffice::purchases;

class LivroSaidas : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (5102, 'VENDA')");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (6102, 'VENDA FORA')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, ESTRES_CLI, INSC_ESTADUAL) VALUES (1, "
            "'CLIENTE SP', 'J', '33.000.167/0001-01', 'SP', '')");
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, EST_FOR, INSC_FOR) VALUES (5, 'FORNECEDOR RJ', "
            "'33.000.167/0001-01', 'RJ', '123')");
    }
    void Linha(bp::TFrmRegSaidas& f, const char* cfop, double valor) {
        f.EdtCFOP->SetText(cfop);
        f.EdtValorContabil->SetValue(valor);
        f.BtnGravaClick();
    }
};

TEST_F(LivroSaidas, RegistroSoFechaEAceitaNovoQuandoAsLinhasSomamOTotal) {
    bp::TFrmRegSaidas f(nullptr, tdb.Db(), 1);
    f.Show();
    EXPECT_EQ(f.ComboEmitente->Text(), "Próprio");
    f.EdtCNPJ->SetText("33000167000101");
    f.EdtCNPJExit();
    EXPECT_EQ(f.EdtNome->Text(), "CLIENTE SP");  // the customer before the supplier
    EXPECT_EQ(f.EdtInscricao->Text(), "ISENTO");
    EXPECT_EQ(f.EdtUF->Text(), "SP");
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Digite o número da Nota");
    f.EdtNFInicial->SetText("120");
    f.EdtCodModelo->SetText("55");
    f.EdtTotalNF->SetValue(1000);
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    const std::string cod = f.EdtCod->Text();
    EXPECT_EQ(Um("SELECT NUMERO_NOTA_FINAL || EMITENTE || SITUACAO || CODIGO_EMPRESA FROM REGISTRO_LIVRO_SAIDAS"),
              "120PN1");

    Focus(*f.EdtCFOP);
    f.EdtCFOP->SetText("1102");
    f.EdtCFOPExit();
    EXPECT_EQ(Messages().Last().text, "CFOP nao é Válido para Saídas");
    Linha(f, "5102", 600);
    EXPECT_FALSE(f.Equilibrado());
    f.BtnNovoClick();
    EXPECT_EQ(Messages().Last().text, "Verifique os Valores Digitados");
    EXPECT_EQ(f.EdtCod->Text(), cod);
    f.Close();
    EXPECT_EQ(Messages().Last().text, "Verifique os valores digitados");
    EXPECT_TRUE(f.Visible());
    Linha(f, "6102", 400);
    EXPECT_TRUE(f.Equilibrado());
    EXPECT_EQ(f.Itens().RecordCount(), 2);
    const char* png = std::getenv("MV_UI_PNG_DIR");
    SavePng(f, (png ? std::string(png) + "/" : tdb.Folder()) + "FrmRegSaidas.png");

    // The consult finds it and hands it back.
    int escolhido = 0;
    bp::TFrmConsRegSaidas c(nullptr, tdb.Db(), 1, [&](const bp::RegistroSaidas& r) { escolhido = r.codigo; });
    c.Show();
    c.BtnOkClick();
    ASSERT_EQ(c.Linhas().size(), 1u);
    c.BtnLocalizarClick();
    EXPECT_EQ(std::to_string(escolhido), cod);
    // The search button runs the same search.
    c.Show();
    c.BtnOk->Click();
    EXPECT_EQ(c.Linhas().size(), 1u);
    // By the keyboard: Enter in the list chooses, and Esc closes from any control.
    escolhido = 0;
    Focus(*c.Grid);
    PressKey(ui::VK_RETURN);
    EXPECT_EQ(std::to_string(escolhido), cod);
    c.Show();
    Focus(*c.EdtCNPJ);
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(c.Showing());

    // Deleting clears the balance flag, so the form may close.
    Linha(f, "5102", 1);
    EXPECT_FALSE(f.Equilibrado());
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_TRUE(f.Equilibrado());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_SAIDAS"), "0");
}


// F2 in the model and in the line's CFOP opens their lookups under the exits
// book's Tags (4, 12) and takes the choice, the focus then on the series and
// on the accounting value; F3 in the CFOP opens its register, in the CNPJ
// nothing.
TEST_F(LivroSaidas, OsCamposDoLivroAbremSuasConsultasECadastros) {
    backoffice::testing::ConsultaSimulada consulta;
    using Aberto = std::pair<std::string, int>;
    bp::TFrmRegSaidas f(nullptr, tdb.Db(), 1);
    f.AbreForm = [&consulta](const std::string& classe, int tag) { consulta(classe, tag); };
    f.Show();
    Focus(*f.EdtCNPJ);
    PressKey(ui::VK_F3);
    EXPECT_TRUE(consulta.abertos.empty());
    f.EdtNFInicial->SetText("120");
    Focus(*f.EdtCodModelo);
    consulta.escolha = {"55", "NOTA FISCAL ELETRONICA", {}};
    PressKey(ui::VK_F2);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsModelo", 4}));
    EXPECT_EQ(f.EdtCodModelo->Text(), "55");
    EXPECT_TRUE(f.EdtSerie->Focused());
    f.EdtTotalNF->SetValue(100);
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    Focus(*f.EdtCFOP);
    consulta.escolha = {"5102", "", {}};
    PressKey(ui::VK_F2);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsCFOP", 12}));
    EXPECT_EQ(f.EdtCFOP->Text(), "5102");
    EXPECT_TRUE(f.EdtValorContabil->Focused());
    Focus(*f.EdtCFOP);
    PressKey(ui::VK_F3);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadCFOP", 0}));
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
}

}  // namespace
