/*
 * Prints sales receipts, tickets, account statements and card vouchers through `rel`, then checks
 * the text of the PDFs it writes. The fixture fills the database with sale 7 and copies the
 * templates; the tests change parameters with Sql, call a print method and read the result back
 * with Texto. Documents printed by one `rel` are numbered: the first is recibo.pdf, the next
 * recibo-2.pdf, so the order of the print calls decides which file a check must open. Messages are
 * compared through avisos, and questions through perguntas, with resposta as the answer given.
 */
#include "pos/core/sessao.h"
#include "pos/forms/modulos.h"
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
        // GoogleTest calls just the most derived SetUp, so the base one has to be called here,
        // ahead of the inserts and copies that go through its Sql and pasta.
        Estacao::SetUp();
        // The amounts agree with each other: 2 x 4.50 + 0.5 x 17 = 17.50, and the payments 20 +
        // 0.50 less the change of 3 give the same 17.50. The change is stored as a positive
        // payment of type TR, so a changed figure here must be balanced in the others.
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
        // A fatal failure leaves SetUp at once, so a null pointer never reaches fs::path, and
        // GoogleTest then doesn't run the test body.
        ASSERT_NE(fonte, nullptr) << "MV_SOURCE_DIR is not set";
        // copy_file doesn't create folders, so Report must exist first. Tests remove templates
        // from this copy, which leaves the source folder as it was.
        fs::create_directories(pasta.File("Report"));
        for (const char* t : {"PDV_Venda.rpt", "PDV_VendaMod1.rpt", "FichaPedido.rpt", "PDV_SemConsumo.rpt"})
            fs::copy_file(fs::path(fonte) / "Report" / t, fs::path(pasta.File("Report")) / t);
        // `rel` keeps a pointer to the inherited dm. Members of the derived class are destroyed
        // before the base, so dm outlives it.
        rel.dm = &dm;
        rel.SaidaPdf = pasta.File("recibo.pdf");
    }
    // Reads the n-th document printed in the test: 1 is SaidaPdf itself, 3 is recibo-3.pdf. The
    // tests that use it first skip when pdftotext is absent.
    std::string Texto(int documento = 1) {
        std::string pdf = rel.SaidaPdf;
        if (documento > 1) pdf = pasta.File("recibo-" + std::to_string(documento) + ".pdf");
        // Blanks of the page layout collapse to one.
        std::string t;
        // A blank is dropped only when the text so far already ends in one; line breaks stay. In
        // UTF-8 the blank's byte never occurs inside an accented letter, so going byte by byte is
        // enough.
        for (char c : reporttest::pdfText(pdf))
            if (c != ' ' || t.empty() || t.back() != ' ') t += c;
        return t;
    }
    // Sale 8: one product, `quant` units; the register prints tickets.
    void VendaDeUmProduto(const std::string& quant) {
        // UPDATE OR INSERT with MATCHING changes the register's row if it exists and creates it
        // otherwise. `quant` is joined into the SQL text, so it must be a numeric literal with a
        // point for decimals. The sale's total stays 13.50, which is 3 x 4.50, whatever the
        // quantity.
        Sql({"UPDATE OR INSERT INTO CAIXA (COD_CAI, COD_EMP, IMPRIME_FICHA) VALUES (1, 1, 'S') MATCHING (COD_CAI, COD_EMP)",
             "UPDATE PARAMETROS SET CODIGO_FICHA = ' A17 ' WHERE COD_EMP = 1",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, COD_USU, TOTAL_VEN, CANCELADA_VEN) "
             "VALUES (8, 1, 1, '2026-12-18', '2026-12-18 11:00:00', 1, 13.50, 0)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO, VENDA_CANCELADA) "
             "VALUES (8, 1, 901, 1, " + quant + ", 4.5, 0, 0, 0)"});
        // Stands in for the question box: it records "text|title" and returns resposta as it is at
        // that moment, so a test can change the answer between two prints.
        dm.Pergunta = [this](const std::string& texto, const std::string& titulo) {
            perguntas.push_back(texto + "|" + titulo);
            return resposta;
        };
    }
    std::vector<std::string> perguntas;
    // True prints one ticket per unit; false joins the units of a line in one ticket.
    bool resposta = true;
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
    ASSERT_TRUE(rel.ImprimirCupom(7, 1));
    // The second print of the same `rel` does not overwrite the first, so the other layout is read
    // from recibo-2.pdf.
    t = Texto(2);
    EXPECT_NE(t.find("PEDIDO DE VENDA Nº 7"), std::string::npos) << t;
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Recibo, ModeloAusenteAvisaENadaImprime) {
    Sql({"UPDATE PARAMETROS SET TIPO_COMPROVANTE = 0 WHERE COD_EMP = 1"});
    // Layout 0 also uses PDV_Venda.rpt, so removing that single file is enough to reach the
    // refusal: a false result, exactly one message and no PDF.
    fs::remove(fs::path(pasta.File("Report")) / "PDV_Venda.rpt");
    EXPECT_FALSE(rel.ImprimirCupom(7, 1));
    EXPECT_EQ(avisos, (std::vector<std::string>{"Arquivo /Report/PDV_Venda.rpt não encontrado!"}));
    EXPECT_FALSE(fs::exists(rel.SaidaPdf));
}

TEST_F(Recibo, FichasSeparadasPorUnidadeOuJuntas) {
    if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    VendaDeUmProduto("3");
    // The result is the number of tickets printed: 3 units answered with yes give 3 documents,
    // numbered 1 to 3, each with a quantity of 1,000.
    EXPECT_EQ(rel.ImprimeFicha(8, 0), 3);
    EXPECT_EQ(perguntas, (std::vector<std::string>{"Imprimir FICHAS Separadamente?|Imprimir Fichas"}));
    for (int n = 1; n <= 3; ++n) {
        const std::string t = Texto(n);
        EXPECT_NE(t.find("FICHA A17"), std::string::npos) << t;
        EXPECT_NE(t.find(std::to_string(n) + " CAFÉ COADO"), std::string::npos) << t;
        EXPECT_NE(t.find("1,000"), std::string::npos) << t;
    }

    resposta = false;
    EXPECT_EQ(rel.ImprimeFicha(8, 0), 1);
    // The separate tickets took documents 1 to 3, so the joined one is the fourth. The absence of
    // a fifth confirms that the 3 units went into a single ticket.
    const std::string t = Texto(4);
    EXPECT_NE(t.find("1 CAFÉ COADO"), std::string::npos) << t;
    EXPECT_NE(t.find("3,000"), std::string::npos) << t;
    EXPECT_FALSE(fs::exists(pasta.File("recibo-5.pdf")));
}

TEST_F(Recibo, UmaUnidadeSemPerguntaEReciboComFichas) {
    if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    VendaDeUmProduto("1");
    // Tag 0: the receipt, then the ticket, without the question.
    ASSERT_TRUE(rel.ImprimirCupom(8, 0));
    EXPECT_NE(Texto().find("Nº 8"), std::string::npos);
    EXPECT_NE(Texto(2).find("1 CAFÉ COADO"), std::string::npos) << Texto(2);
    EXPECT_TRUE(perguntas.empty());

    // A register that does not print tickets.
    Sql({"UPDATE CAIXA SET IMPRIME_FICHA = 'N' WHERE COD_CAI = 1 AND COD_EMP = 1"});
    // The receipt and its ticket were documents 1 and 2, so anything printed from here on would
    // appear as recibo-3.pdf.
    EXPECT_EQ(rel.ImprimeFicha(8, 0), 0);
    EXPECT_FALSE(fs::exists(pasta.File("recibo-3.pdf")));

    // Tickets must be switched on again first: with 'N' the result is already 0, and the missing
    // template would not be what the check below exercises.
    Sql({"UPDATE CAIXA SET IMPRIME_FICHA = 'S' WHERE COD_CAI = 1 AND COD_EMP = 1"});
    fs::remove(fs::path(pasta.File("Report")) / "FichaPedido.rpt");
    EXPECT_EQ(rel.ImprimeFicha(8, 0), 0);
    EXPECT_EQ(avisos, (std::vector<std::string>{"Arquivo FichaPedido.rpt não encontrado!"}));
}

TEST_F(Recibo, ExtratoDaContaComOuSemModelo) {
    if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    Sql({"INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, STATUS, DATA_ABERTURA, TOTAL) "
         "VALUES (55, 3, 1, 1, 0, '2026-12-18', 9)",
         "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, VALOR, CANCELADO) "
         "VALUES (55, 1, 1, 901, 2, 4.5, 0)"});
    ASSERT_TRUE(rel.ImprimirSemConsumo(55));
    std::string t = Texto();
    // The statement shows the account's CODIGO, 55, and not its CONTA, 3. The total checked below
    // is 2 x 4.50 = 9,00.
    EXPECT_NE(t.find("CONTA 55 - SEM CONSUMO"), std::string::npos) << t;
    EXPECT_NE(t.find("1 CAFÉ COADO UN"), std::string::npos) << t;
    EXPECT_NE(t.find("9,00"), std::string::npos) << t;

    // Without the file the module's own statement serves, without a message.
    fs::remove(fs::path(pasta.File("Report")) / "PDV_SemConsumo.rpt");
    ASSERT_TRUE(rel.ImprimirSemConsumo(55));
    t = Texto(2);
    EXPECT_NE(t.find("EXTRATO DA CONTA 55"), std::string::npos) << t;
    EXPECT_NE(t.find("CAFÉ COADO UN"), std::string::npos) << t;
    EXPECT_TRUE(avisos.empty());

    // No account 56 was inserted: the call returns false and leaves no third document, even though
    // a statement without a template has just worked for 55.
    EXPECT_FALSE(rel.ImprimirSemConsumo(56));
    EXPECT_FALSE(fs::exists(pasta.File("recibo-3.pdf")));
}

TEST_F(Recibo, MesaEConferenciaDaContaFechadaPelaVenda) {
    if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    Sql({"UPDATE PARAMETROS SET TIPO_COMPROVANTE = 0, REST_TIPO = 'MESA' WHERE COD_EMP = 1",
         "UPDATE VENDAS SET CUPOM_FISCAL_VEN = 321 WHERE COD_VEN = 7",
         "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (5, 1, 'MESA05')",
         "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, STATUS, DATA_ABERTURA, COO_VENDA, COO) "
         "VALUES (60, 5, 1, 1, 1, '2026-12-18', 321, 654)",
         // Another register's account with the same coupon is not the sale's.
         "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, STATUS, DATA_ABERTURA, COO_VENDA) "
         "VALUES (61, 5, 1, 2, 1, '2026-12-18', 321)"});
    // The sale finds its account through the coupon: CUPOM_FISCAL_VEN 321 equals COO_VENDA of
    // account 60, whose CONTA 5 is the COD of MESA05. Account 61 has no COO, so the 654 in the
    // text can only come from account 60.
    ASSERT_TRUE(rel.ImprimirCupom(7, 1));
    EXPECT_NE(Texto().find("MESA: MESA05 COO CONFERÊNCIA:654"), std::string::npos) << Texto();
    Sql({"UPDATE CONTA_CLIENTE SET COO = NULL WHERE CODIGO = 60"});
    ASSERT_TRUE(rel.ImprimirCupom(7, 1));
    EXPECT_NE(Texto(2).find("MESA: MESA05 SEM CONFERÊNCIA"), std::string::npos) << Texto(2);
    // A sale without a table account (no coupon) shows neither.
    Sql({"UPDATE VENDAS SET CUPOM_FISCAL_VEN = 0 WHERE COD_VEN = 7",
         "UPDATE CONTA_CLIENTE SET COO_VENDA = 0"});
    // Sale and accounts now all hold 0, so a plain comparison of the two columns would match. Zero
    // has to count as no coupon, or the receipt would name a table.
    ASSERT_TRUE(rel.ImprimirCupom(7, 1));
    EXPECT_EQ(Texto(3).find("CONFERÊNCIA"), std::string::npos) << Texto(3);
    EXPECT_EQ(Texto(3).find("MESA:"), std::string::npos) << Texto(3);
}

TEST_F(Recibo, AgrupamentoDaEmpresaUmaLinhaPorItemIgual) {
    if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    VendaDeUmProduto("1");
    Sql({"INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO, VENDA_CANCELADA) "
         "VALUES (8, 2, 901, 1, 2, 4.5, 0.5, 0, 0)",
         "UPDATE PARAMETROS SET PDV_AGRUPAR_ITENS = 'S', TIPO_COMPROVANTE = 0 WHERE COD_EMP = 1"});
    // Brings the grouping parameter into dm.sessao, so it must come after the UPDATE and before
    // the print. An empty string means the company check had nothing to report.
    ASSERT_EQ(VerificaEmpresa(dm), "");
    ASSERT_TRUE(dm.sessao.AgruparItens);
    resposta = false;
    ASSERT_TRUE(rel.ImprimirCupom(8, 0));
    const std::string t = Texto();
    // One line: the last order, 3 units, 13,50 less 0,50.
    EXPECT_NE(t.find("2 CAFÉ COADO UN 3,000 4,50 13,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("1 CAFÉ COADO"), std::string::npos) << t;
    // The ticket of one line of 3 units still asks, and joined shows 3.
    EXPECT_EQ(perguntas.size(), 1u);
    EXPECT_NE(Texto(2).find("3,000"), std::string::npos) << Texto(2);
}

TEST_F(Recibo, ViasTefImpressasJuntasEApagadas) {
    if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    // With no voucher in the list, printing does nothing and uses no document number, so the two
    // vouchers below still go to recibo.pdf, both in one document.
    rel.VerificaImpressaoTEF();
    EXPECT_FALSE(fs::exists(rel.SaidaPdf));
    rel.InsereViaTEF("VIA CLIENTE\nREDE TESTE\nVALOR 10,00");
    rel.InsereViaTEF("VIA ESTABELECIMENTO\nAUT 123456");
    rel.VerificaImpressaoTEF();
    const std::string t = Texto();
    EXPECT_NE(t.find("VIA CLIENTE"), std::string::npos) << t;
    EXPECT_NE(t.find("VALOR 10,00"), std::string::npos) << t;
    EXPECT_LT(t.find("VIA CLIENTE"), t.find("VIA ESTABELECIMENTO")) << t;
    rel.LimpaTEF();
    EXPECT_TRUE(rel.ViasTEF().empty());
    // After LimpaTEF the list is empty again, so this call must not print the earlier vouchers a
    // second time as recibo-2.pdf.
    rel.VerificaImpressaoTEF();
    EXPECT_FALSE(fs::exists(pasta.File("recibo-2.pdf")));
}

TEST_F(Recibo, SimulacaoSemLinhaNadaImprime) {
    rel.Saida = pasta.File("ImpressoraRecibos.txt");
    rel.Abre_Simula();
    // Closing without having written a line leaves no file behind, not even an empty one; the same
    // object can then be opened again.
    rel.Fecha_Simula();
    EXPECT_FALSE(fs::exists(rel.Saida));
    rel.Abre_Simula();
    rel.Imprime_Linha(" TOTAL ", true);
    rel.Fecha_Simula();
    ASSERT_TRUE(fs::exists(rel.Saida));
    // The blank line is a second CR LF, so the size is 39 + 2 + 2 = 43 bytes. Any change to the
    // centring or the line ends alters it.
    EXPECT_EQ(fs::file_size(rel.Saida), 43u);  // the centred line (39), CR LF, and the blank line after
}

TEST_F(Recibo, ComVisualizacaoMostraEmVezDeImprimirMenosAsViasTef) {
    dm.config.FRXsVisualiza = true;
    int previas = 0;
    // The callback takes the prepared report in place of the printer. It holds the local counter
    // by reference, so it must not be called once this test body has ended.
    rel.Previa = [&](const platform::report::PreparedReport& p) {
        ++previas;
        EXPECT_FALSE(p.pages.empty());
    };
    VendaDeUmProduto("1");
    ASSERT_TRUE(rel.ImprimirCupom(8, 0));  // the receipt and its ticket
    EXPECT_EQ(previas, 2);
    EXPECT_FALSE(fs::exists(rel.SaidaPdf));
    // The card vouchers print without preview.
    rel.InsereViaTEF("VIA CLIENTE");
    rel.VerificaImpressaoTEF();
    EXPECT_EQ(previas, 2);
    // The previews wrote no PDF and took no number, so the voucher is the first document and lands
    // in SaidaPdf, while the preview count stays at 2.
    EXPECT_TRUE(fs::exists(rel.SaidaPdf));
}

}  // namespace
}  // namespace pos
