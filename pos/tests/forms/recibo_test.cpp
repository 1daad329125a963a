#include "pos/forms/shells.h"
#include "pos/tests/station.h"

#include <platform/report/tests/support.h>

#include <filesystem>

namespace pos {
namespace {

namespace fs = std::filesystem;

// A sale of two items paid in cash and card with change, and the receipt
// templates of the repository in the station's Report folder.
class Recibo : public testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        Sql({"INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, UNIDADE_SAIDA_PRO) VALUES (901, 'CAFE', 'CAFÉ COADO', 'UN')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, UNIDADE_SAIDA_PRO) VALUES (902, 'PAO', 'PÃO DE QUEIJO', 'KG')",
             "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (91, 'DINHEIRO REC', 'DN')",
             "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (92, 'CARTAO REC', 'CA')",
             "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (93, 'TROCO REC', 'TR')",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, COD_USU, TOTAL_VEN, DESCONTO_VEN, "
             "CANCELADA_VEN, R04_CNPJ_CLIENTE) VALUES (7, 1, 1, '2026-12-18', '2026-12-18 10:20:30', 1, 17.50, 0, 0, "
             "'000.000.000-00')",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO, VENDA_CANCELADA) "
             "VALUES (7, 1, 901, 1, 2, 4.5, 0, 0, 0)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO, VENDA_CANCELADA) "
             "VALUES (7, 2, 902, 1, 0.5, 17, 0, 0, 0)",
             "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (7, 91, 20)",
             "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (7, 92, 0.5)",
             "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (7, 93, 3)"});
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        ASSERT_NE(fonte, nullptr) << "MV_SOURCE_DIR is not set";
        fs::create_directories(pasta.File("Report"));
        for (const char* t : {"PDV_Venda.rpt", "PDV_VendaMod1.rpt"})
            fs::copy_file(fs::path(fonte) / "Report" / t, fs::path(pasta.File("Report")) / t);
        rel.dm = &dm;
        rel.SaidaPdf = pasta.File("recibo.pdf");
    }
    std::string Texto() { return reporttest::pdfText(rel.SaidaPdf); }
    TDMRelatorios rel;
};

TEST_F(Recibo, LayoutDaEmpresaEscolheOModelo) {
    if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    // Any layout but 1 is the standard receipt.
    Sql({"UPDATE PARAMETROS SET TIPO_COMPROVANTE = 2 WHERE COD_EMP = 1"});
    ASSERT_TRUE(rel.ImprimirCupom(7, 1));
    std::string t = Texto();
    EXPECT_NE(t.find("COMPROVANTE DE VENDA Nº 7"), std::string::npos) << t;
    EXPECT_NE(t.find("CAFÉ COADO"), std::string::npos) << t;
    EXPECT_NE(t.find("PÃO DE QUEIJO"), std::string::npos) << t;
    EXPECT_NE(t.find("17,50"), std::string::npos) << t;
    EXPECT_NE(t.find("DINHEIRO REC"), std::string::npos) << t;
    EXPECT_NE(t.find("CARTAO REC"), std::string::npos) << t;
    // The change is the TROCO column, not a payment line.
    EXPECT_EQ(t.find("TROCO REC"), std::string::npos) << t;
    EXPECT_NE(t.find("3,00"), std::string::npos) << t;

    Sql({"UPDATE PARAMETROS SET TIPO_COMPROVANTE = 1 WHERE COD_EMP = 1"});
    fs::remove(rel.SaidaPdf);
    ASSERT_TRUE(rel.ImprimirCupom(7, 1));
    t = Texto();
    EXPECT_NE(t.find("PEDIDO DE VENDA Nº 7"), std::string::npos) << t;
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Recibo, ModeloAusenteAvisaENadaImprime) {
    Sql({"UPDATE PARAMETROS SET TIPO_COMPROVANTE = 0 WHERE COD_EMP = 1"});
    fs::remove(fs::path(pasta.File("Report")) / "PDV_Venda.rpt");
    EXPECT_FALSE(rel.ImprimirCupom(7, 1));
    EXPECT_EQ(avisos, (std::vector<std::string>{"Arquivo /Report/PDV_Venda.rpt não encontrado!"}));
    EXPECT_FALSE(fs::exists(rel.SaidaPdf));
}

}  // namespace
}  // namespace pos
