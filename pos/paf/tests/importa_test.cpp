// The sale-file import on a database made from db/ and files in a temp folder.
#include "pos/paf/importa_venda.h"

#include "pos/sale/venda.h"
#include "pos/tests/station.h"

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

namespace pos::paf {
namespace {

namespace sys = platform::sys;

// CamposRegistro drops the record letter, so six quoted fields give five values and r[0] is the
// field after "R". An empty field keeps its place, and the thousands point is taken out of
// amounts: "1.234,50" becomes "1234,50".
TEST(ImportaVendaRegras, RecordsAndPaymentWords) {
    const auto r = CamposRegistro(R"("R";"1";"CARTAO CREDITO";"1.234,50";"";"3")");
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1], "CARTAO CREDITO");
    EXPECT_EQ(r[2], "1234,50");
    EXPECT_EQ(r[4], "3");
    // The second argument of FormaDaPalavra is the previous payment form. This empty pair stands
    // for the first line of a file, where there is none yet.
    const std::pair<std::string, std::string> nada;
    // The word is looked for inside the text and without regard to case, so "cartao credito" and
    // "A PRAZO" match. "CHEQUE PRE" is a cheque and not a term payment.
    EXPECT_EQ(FormaDaPalavra("cartao credito", nada), (std::pair<std::string, std::string>{"CARTAO", "CA"}));
    EXPECT_EQ(FormaDaPalavra("CHEQUE PRE", nada), (std::pair<std::string, std::string>{"CHEQUE", "CH"}));
    EXPECT_EQ(FormaDaPalavra("A PRAZO", nada), (std::pair<std::string, std::string>{"PRAZO", "PR"}));
    EXPECT_EQ(FormaDaPalavra("dinheiro", nada), (std::pair<std::string, std::string>{"DINHEIRO", "DN"}));
    EXPECT_EQ(FormaDaPalavra("TICKET", nada), (std::pair<std::string, std::string>{"TICKET", "TI"}));
    // An unknown word returns the previous form unchanged: an empty pair when there was none, and
    // the cheque in the next check.
    EXPECT_EQ(FormaDaPalavra("PIX", nada), nada);
    EXPECT_EQ(FormaDaPalavra("PIX", {"CHEQUE", "CH"}), (std::pair<std::string, std::string>{"CHEQUE", "CH"}));
}

// Each string is one line of the file and its first field selects the record. A letter the parser
// does not know, such as X here, is skipped without an error.
TEST(ImportaVendaRegras, FileParsing) {
    const TVendaImportada v = LeArquivoVenda({
        R"("V";"0";"1";"2";"3";"PEDIDO 77";"";"5,00";"2,00";"")",
        R"("C";"1";"CONSUMIDOR";"";"";"";"";"";"";"";"";"";"";"";"")",
        R"("X";"ignorada")",
        R"("P";"2702";"REFRI";"";"UN";"4,50";"0,50";"2,000";"18,00";"";"789";"0";"00";"";"";"";"T";"";"";"N";"1,00";"")",
        R"("R";"1";"dinheiro";"8,50";"";"3")",
        R"("R";"2";"OUTRA";"1,00";"";"4")",
        R"("H";"1";"PR";"8,50";"10/02/2027";"DOC1";"")",
    });
    EXPECT_EQ(v.Auxiliar, "PEDIDO 77");
    // The seller and the customer are both 1 here but come from different records: the seller from
    // the V line and the customer from the C line.
    EXPECT_EQ(v.CodVendedor, 1);
    // A line discount cancels the sale-level amounts.
    EXPECT_EQ(v.Desconto, Currency());
    EXPECT_EQ(v.CodCliente, 1);
    ASSERT_EQ(v.Produtos.size(), 1u);
    // "2,000" is the quantity two with three decimals and a decimal comma, not two thousand. The
    // rate beside it stays as the text of the file.
    EXPECT_EQ(v.Produtos[0].Quantidade, Currency(2));
    EXPECT_EQ(v.Produtos[0].Aliquota, "18,00");
    ASSERT_EQ(v.Formas.size(), 2u);
    EXPECT_EQ(v.Formas[0].Tipo, "DN");
    EXPECT_EQ(v.Formas[1].Tipo, "DN");  // an unknown word keeps the previous
    EXPECT_EQ(v.Formas[0].TipoVenda, 3);
    ASSERT_EQ(v.Parcelas.size(), 1u);
    // Dates in the file are day first, so 10/02/2027 is the tenth of February.
    EXPECT_EQ(v.Parcelas[0].Vencimento, sys::EncodeDate(2027, 2, 10));
    // A C record with too few fields rejects the whole file instead of being filled up with
    // blanks.
    EXPECT_THROW(LeArquivoVenda({R"("C";"1";"CURTO")"}), std::runtime_error);
    EXPECT_THROW(LeArquivoVenda({R"("V";"0";"1";"2";"3";"";"";"0";"0";"")"}), std::runtime_error);  // no customer
}

// Adds what the import looks up by code: customer 1 and product 2702 with its tax group and a
// stock of 240. The unit CX used in the files is not among the inserted rows.
class ImportaVenda : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (1, 'F', 'CONSUMIDOR FINAL')",
             "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) VALUES (91, "
             "'TRIBUTADO 18%', 'N', 18, 'TRI')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, ICMS_CF_EST) VALUES (2702, 'REFRI', 'REFRI', 91)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE, ESTOQUE_INICIAL) VALUES (2702, 1, "
             "1, 240, 240)"});
        // The folder has to exist before Arquivo writes into it.
        sys::ForceDirectories(pasta.Path() + "vendas");
    }
    // Writes a complete sale file in which only the name and the product code vary, so a test can
    // make the product lookup fail and keep all else valid. The item comes to 2 x 4,50 = 9,00
    // while the payment says 1.234,50, and the import accepts that difference.
    std::string Arquivo(const std::string& nome, const std::string& produto) {
        const std::string a = pasta.Path() + "vendas/" + nome;
        pos::testing::Escreve(
            a, "\"V\";\"0\";\"1\";\"2\";\"3\";\"PEDIDO 77\";\"\";\"0\";\"0\";\"\"\r\n"
               "\"C\";\"1\";\"CONSUMIDOR\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"\r\n"
               "\"P\";\"" + produto + "\";\"REFRI\";\"\";\"CX\";\"4,50\";\"0\";\"2,000\";\"18,00\";\"\";\"789\";\"0\";"
               "\"00\";\"\";\"\";\"\";\"T\";\"\";\"\";\"N\";\"1,00\";\"\"\r\n"
               "\"R\";\"1\";\"CARTAO CREDITO\";\"1.234,50\";\"\";\"3\"\r\n");
        return a;
    }
};

TEST_F(ImportaVenda, BudgetRecordedFileDeletedStockUntouched) {
    const std::string a = Arquivo("venda1.txt", "2702");
    TImportaVenda imp(dm);
    // The amount shown is that of the payment line, 1.234,50, and not the 9,00 of the item.
    EXPECT_EQ(imp.ListaArquivos(pasta.Path() + "vendas"),
              std::vector<std::string>{"venda1.txt ( CONSUMIDOR  R$ 1.234,50 )"});
    long long aberto = 0;
    // The callback receives the DAV number and tells whether the sale screen opened the sale.
    // False leaves the budget recorded but hands nothing over to Venda().
    imp.ImprimeOrcamento = [&](long long seq) {
        aberto = seq;
        return false;
    };
    // The second argument is true for an import from the list and false for one from the command
    // line. The result is the budget's code, or 0 when nothing was imported.
    const int cod = imp.Importa(a, true);
    ASSERT_GT(cod, 0) << (avisos.empty() ? "" : avisos.back());
    // The sale screen finds the budget by its DAV number.
    EXPECT_EQ(std::to_string(aberto), Um("SELECT SEQUENCIA_DAV FROM ORCAMENTO WHERE CODIGO = " + std::to_string(cod)));
    EXPECT_FALSE(Venda().ListaFormas);  // no sale opened: the sale takes nothing
    // The file is deleted once the budget is recorded, even though no sale was opened from it.
    EXPECT_FALSE(sys::FileExists(a));
    // The payment lines stay readable in the importer itself, whatever the sale took.
    ASSERT_EQ(imp.ListaFormas.size(), 1u);
    EXPECT_EQ(imp.ListaFormas[0].Forma, "CARTAO");
    EXPECT_EQ(imp.ListaFormas[0].Tipo, "CA");
    EXPECT_EQ(imp.ListaFormas[0].Valor, Currency::FromString("1234,50"));
    EXPECT_EQ(Um("SELECT COD_TPV FROM ORCAMENTO WHERE CODIGO = " + std::to_string(cod)), "3");
    EXPECT_EQ(Um("SELECT AUXILIAR FROM ORCAMENTO WHERE CODIGO = " + std::to_string(cod)), "PEDIDO 77");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_ORCAMENTO WHERE CODIGO = " + std::to_string(cod)), "1");
    // The import creates a unit of measure that it does not find, here CX.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM UNIDADE_MEDIDA WHERE DESCRICAO = 'CX'"), "1");
    // Recording a budget does not move stock. The cast drops the decimals so that the text
    // compares as "240".
    EXPECT_EQ(Um("SELECT CAST(ESTOQUE AS INTEGER) FROM ESTOQUE WHERE COD_PRO = 2702"), "240");
}

// Once the sale screen opened the sale, the file's discount, payment lines and
// (list import only) instalments are the sale's; the command line's import takes no instalments.
TEST_F(ImportaVenda, OpenedSaleTakesDiscountPaymentsAndInstalments) {
    // Venda() is state shared between passes and tests, so the lists are cleared before each pass
    // and once more after the loop. Otherwise the instalments of the list import would still be
    // there when the command-line pass checks that it has none.
    for (const bool lista : {true, false}) {
        Venda().ListaFormas.reset();
        Venda().ListaParcelas.reset();
        const std::string a = pasta.Path() + "vendas/venda3.txt";
        // Written again in each pass because a successful import deletes the file. Its numbers
        // agree with each other: 2 x 4,50 less the discount of 1,50 is 7,50, paid as 3,00 by
        // cheque and 4,50 on term.
        pos::testing::Escreve(
            a, "\"V\";\"0\";\"1\";\"2\";\"3\";\"\";\"\";\"1,50\";\"0\";\"\"\r\n"
               "\"C\";\"1\";\"CONSUMIDOR\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"\r\n"
               "\"P\";\"2702\";\"REFRI\";\"\";\"UN\";\"4,50\";\"0\";\"2,000\";\"18,00\";\"\";\"789\";\"0\";"
               "\"00\";\"\";\"\";\"\";\"T\";\"\";\"\";\"N\";\"1,00\";\"\"\r\n"
               "\"R\";\"1\";\"CHEQUE\";\"3,00\";\"\";\"1\"\r\n"
               "\"R\";\"2\";\"A PRAZO\";\"4,50\";\"\";\"1\"\r\n"
               "\"H\";\"1\";\"PR\";\"4,50\";\"10/02/2027\";\"DOC1\";\"\"\r\n");
        TImportaVenda imp(dm);
        // True reports that the sale was opened, which is what lets the import pass its data on to
        // Venda().
        imp.ImprimeOrcamento = [](long long) { return true; };
        ASSERT_GT(imp.Importa(a, lista), 0) << (avisos.empty() ? "" : avisos.back());
        const EstadoVenda& v = Venda();
        EXPECT_EQ(v.DescontoImportado, Currency::FromString("1,50")) << lista;
        // With two payment lines the sale's form is that of the last one, PR, and not that of the
        // cheque.
        EXPECT_EQ(v.CodFormaPagamento, dm.BuscaFormaPagamento("PR")) << lista;
        // Asserted because the lines below dereference the pointer, which is empty until a sale
        // takes the list.
        ASSERT_TRUE(v.ListaFormas) << lista;
        EXPECT_EQ(v.ListaFormas->Count(), 2) << lista;
        EXPECT_EQ(v.ListaFormas->BuscaValor("CH"), Currency::FromString("3")) << lista;
        EXPECT_EQ(v.ListaFormas->BuscaValor("PR"), Currency::FromString("4,50")) << lista;
        if (!lista) {
            EXPECT_FALSE(v.ListaParcelas);
            continue;
        }
        ASSERT_TRUE(v.ListaParcelas);
        // The file has one H line yet two instalments result. The cheque has no H line of its own
        // and gets an entry with the number N/A, counted as paid in full.
        ASSERT_EQ(v.ListaParcelas->Count(), 2);
        EXPECT_EQ(v.ListaParcelas->Objects(0).Tipo, "CH");
        EXPECT_EQ(v.ListaParcelas->Objects(0).Num, "N/A");
        EXPECT_EQ(v.ListaParcelas->Objects(0).ValorPago, Currency::FromString("3"));
        EXPECT_EQ(v.ListaParcelas->Objects(1).Num, "DOC1");
        EXPECT_EQ(v.ListaParcelas->Objects(1).Vencimento, sys::EncodeDate(2027, 2, 10));
        // The term instalment from the H line is still owed, so its paid value is zero while the
        // cheque's is 3.
        EXPECT_EQ(v.ListaParcelas->Objects(1).ValorPago, Currency());
    }
    Venda().ListaFormas.reset();
    Venda().ListaParcelas.reset();
    Venda().DescontoImportado = Currency();
}

// An unknown product rejects the import as a whole: the result is 0, the file stays in place for
// another attempt, no budget row remains, and the last notice names the missing code.
TEST_F(ImportaVenda, MissingProductLeavesTheFile) {
    const std::string a = Arquivo("venda2.txt", "9999");
    TImportaVenda imp(dm);
    EXPECT_EQ(imp.Importa(a, true), 0);
    EXPECT_TRUE(sys::FileExists(a));
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), " Produto não encontrado:9999");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORCAMENTO"), "0");
}

}  // namespace
}  // namespace pos::paf
