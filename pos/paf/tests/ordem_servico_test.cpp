// Joining service orders on a database made from db/.
#include "pos/paf/ordem_servico.h"

#include "pos/tests/station.h"

#include <gtest/gtest.h>

namespace pos::paf {
namespace {

// Orders 1 and 2 belong to company 1 and order 3 to company 2. Orders 1 and 2 have one valid and
// one cancelled line each, and order 2 already carries number 9 from an earlier join. Codes and
// DAV numbers differ on purpose in the calls: the target is given by its code and the order to
// bring in by its number, so (1, 11) joins order 2 into order 1.
class OrdemServico : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        Sql({"INSERT INTO ORDEM_SERVICO (CODIGO, SEQUENCIA_DAV, DATA_ABERTURA, COD_EMP, FLAG_TRANSFERIDA) VALUES (1, "
             "10, CURRENT_DATE, 1, 0)",
             "INSERT INTO ORDEM_SERVICO (CODIGO, SEQUENCIA_DAV, DATA_ABERTURA, COD_EMP, FLAG_TRANSFERIDA) VALUES (2, "
             "11, CURRENT_DATE, 1, 0)",
             "INSERT INTO ORDEM_SERVICO (CODIGO, SEQUENCIA_DAV, DATA_ABERTURA, COD_EMP, FLAG_TRANSFERIDA) VALUES (3, "
             "12, CURRENT_DATE, 2, 0)",
             "INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR, CANCELADO) "
             "VALUES (1, 1, 7, 1, 1, 1, 10, 0)",
             "INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR, CANCELADO) "
             "VALUES (1, 2, 7, 1, 1, 1, 10, 1)",
             "INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR, CANCELADO) "
             "VALUES (2, 1, 8, 1, 2, 2, 5, 0)",
             "INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR, CANCELADO) "
             "VALUES (2, 2, 9, 1, 2, 1, 3, 1)",
             "INSERT INTO ORDEM_SERVICO_ANTERIOR (CODIGO, SEQUENCIA_DAV) VALUES (2, 9)"});
    }
};

TEST_F(OrdemServico, JoinCopiesCancelledLinesAndHistory) {
    EXPECT_EQ(JuntaOrdemServico(dm, 1, 10), "OS não encontrada");  // its own number
    EXPECT_EQ(JuntaOrdemServico(dm, 1, 12), "OS não encontrada");  // another company's
    // An empty string means success. Refusals come back as the text to show and not as exceptions.
    EXPECT_EQ(JuntaOrdemServico(dm, 1, 11), "");
    // The two lines of order 1 plus both lines of order 2, the cancelled one included.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_ORDEM_SERVICO WHERE CODIGO = 1"), "4");
    EXPECT_EQ(Um("SELECT COD_PRO FROM ITENS_ORDEM_SERVICO WHERE CODIGO = 1 AND ORDEM = 3"), "8");
    EXPECT_EQ(Um("SELECT CANCELADO FROM ITENS_ORDEM_SERVICO WHERE CODIGO = 1 AND ORDEM = 4"), "1");
    // The seller of a copied line stays the one who entered it in the source order.
    EXPECT_EQ(Um("SELECT COD_VEND FROM ITENS_ORDEM_SERVICO WHERE CODIGO = 1 AND ORDEM = 4"), "2");
    // Order 1 receives the joined order's own number, 11, and also the 9 inherited from it, so a
    // chain of joins keeps its whole history.
    EXPECT_EQ(Um("SELECT LIST(SEQUENCIA_DAV, ',') FROM (SELECT SEQUENCIA_DAV FROM ORDEM_SERVICO_ANTERIOR WHERE "
                 "CODIGO = 1 ORDER BY SEQUENCIA_DAV)"),
              "9,11");
    // The source order is not deleted, only flagged as transferred, and that flag is what keeps it
    // from being joined twice.
    EXPECT_EQ(Um("SELECT FLAG_TRANSFERIDA FROM ORDEM_SERVICO WHERE CODIGO = 2"), "1");
    // Once joined it is not found again.
    EXPECT_EQ(JuntaOrdemServico(dm, 1, 11), "OS não encontrada");
}

// A step of the join refused by the database names that step and leaves both
// orders as they were.
TEST_F(OrdemServico, JoinFailureNamesItsStepAndChangesNothing) {
    // Created once and raised by the trigger of every pass. The trigger itself is made and dropped
    // for each step.
    Sql({"CREATE EXCEPTION E_JUNTA 'recusado'"});
    // gatilho holds the table together with the event, since both are pasted behind FOR in the
    // CREATE TRIGGER statement.
    const struct {
        const char* gatilho;
        const char* esperado;
    } casos[] = {{"ITENS_ORDEM_SERVICO BEFORE INSERT", "Erro ao buscar os itens da OS"},
                 {"ORDEM_SERVICO_ANTERIOR BEFORE INSERT", "Erro ao gravar na tabela ordem_servico_anterior"},
                 {"ORDEM_SERVICO BEFORE UPDATE", "Erro ao atualizar a OS"}};
    for (const auto& c : casos) {
        // All passes share the same assertions, so the trace tells which refused step a failure
        // belongs to.
        SCOPED_TRACE(c.gatilho);
        Sql({std::string("CREATE TRIGGER T_JUNTA FOR ") + c.gatilho + " AS BEGIN EXCEPTION E_JUNTA; END"});
        EXPECT_EQ(JuntaOrdemServico(dm, 1, 11), c.esperado);
        // Dropped before the next pass, which creates a trigger of the same name on another table.
        Sql({"DROP TRIGGER T_JUNTA"});
        // Order 1 still has only its own two lines. Whichever step is refused, the work of the
        // others must be rolled back, so the items, the history and the flag are checked in every
        // pass.
        EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_ORDEM_SERVICO WHERE CODIGO = 1"), "2");
        EXPECT_EQ(Um("SELECT COUNT(*) FROM ORDEM_SERVICO_ANTERIOR WHERE CODIGO = 1"), "0");
        EXPECT_EQ(Um("SELECT FLAG_TRANSFERIDA FROM ORDEM_SERVICO WHERE CODIGO = 2"), "0");
    }
}

}  // namespace
}  // namespace pos::paf

namespace pos::paf {
namespace {

// Builds the print lines from plain structures without a database, so the layout alone is under
// test.
TEST(OrdemServicoDAVImpressao, HeaderOfTheObjectAndEarlierNumbers) {
    // The fields are filled by position, so their order must follow the structure. The name has
    // blanks around it to show that it is trimmed, and the two numbers at the end are the earlier
    // orders, printed after the total.
    TDadosImpressaoOS d{NumeroDAVOrcamento(7), " MARIA ", "123", "A VISTA", "FIAT", "UNO", "2010", "ABC-1234", "99", {3, 5}};
    std::vector<TItemDAV> itens(1);
    // By position: line number, description, quantity 1, price 80, no discount and not cancelled.
    itens[0] = {1, "TROCA DE OLEO", Currency(1), Currency(80), Currency(), false};
    const std::vector<std::string> l = LinhasOrdemServicoECF(d, itens);
    // The item and total lines fill the 48 columns of the rules exactly. The number is padded to
    // ten digits, and the earlier orders use the same form as the order itself.
    const std::vector<std::string> esperado{"DOCUMENTO AUXILIAR DE VENDA - ORDEM DE SERVIÇO",
                                            " ",
                                            "Número..: 0000000007",
                                            "Cliente.: MARIA",
                                            "CNPJ/CFP: 123",
                                            "Forma...: A VISTA",
                                            std::string(48, '-'),
                                            "Marca  : FIAT",
                                            "Modelo : UNO",
                                            "Ano Fab: 2010    Placa: ABC-1234",
                                            "Renavam: 99",
                                            std::string(48, '-'),
                                            "Item       Descrição       Qtd    Valor    Total",
                                            std::string(48, '-'),
                                            "001 TROCA DE OLEO       1,000    80,00     80,00",
                                            std::string(48, '-'),
                                            "                                TOTAL:     80,00",
                                            " ",
                                            "DAV-OS ANTERIORES",
                                            "Número..: 0000000003",
                                            "Número..: 0000000005",
                                            " ",
                                            "NÃO É VÁLIDO COMO RECIBO",
                                            "E COMO GARANTIA DE MERCADORIA ",
                                            "NÃO COMPROVA PAGAMENTO",
                                            " ",
                                            "----É VEDADA A AUTENTICAÇÃO DESTE DOCUMENTO----"};
    // The whole list is compared, so a line added, lost or moved fails as well as one with a wrong
    // text.
    EXPECT_EQ(l, esperado);
}

// Supplies the rows an order refers to, with product 20 typed as goods and product 21 typed as a
// service. The service type has a blank mark instead of 'S', which the totals below depend on.
class OrdemServicoEntrada : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (4, 'F', 'MARIA')",
             "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (6, 'JOAO', 'S')",
             "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV) VALUES (2, 'A VISTA', 'V')",
             "INSERT INTO MARCAS (CODIGO, DESCRICAO) VALUES (1, 'FIAT')",
             "INSERT INTO MODELOS (CODIGO, DESCRICAO) VALUES (1, 'UNO')",
             "INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (1, 'MERCADORIA', 'N')",
             "INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (2, 'SERVICO', ' ')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_TIPO) VALUES (20, 'FILTRO', 'FILTRO', 1)",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_TIPO) VALUES (21, 'MAO DE OBRA', 'MAO', 2)"});
    }
};

// Takes one order through its life: opened, refused while empty, filled, partly cancelled, closed
// and then looked up. The steps share the same object, so their order matters.
TEST_F(OrdemServicoEntrada, GoodsAndServicesTotalsCancellationAndClosing) {
    TOrdemServicoDAV os(dm);
    TCabecalhoOS c;
    c.CodCli = 4;
    c.CodTpv = 2;
    c.CodMarca = 1;
    c.CodModelo = 1;
    c.Placa = "ABC-1234";
    // Year, RENAVAM and serial number are left unset on purpose, because the query after opening
    // checks how such fields are stored.
    c.Data = platform::sys::Date();
    ASSERT_GT(os.Abre(c), 0);
    const std::string cod = std::to_string(os.Codigo());
    // Blank year, RENAVAM and serial are stored as NULL.
    EXPECT_EQ(Um("SELECT COALESCE(ANO_FABRICACAO, -1) || COALESCE(RENAVAM, 'n') || COALESCE(NUMERO_SERIE, 'n') || "
                 "COD_CAI || COD_EMP FROM ORDEM_SERVICO WHERE CODIGO = " + cod),
              "-1nn11");
    // An order without items cannot be closed. This one refusal is an exception, while GravaItem
    // and Junta return their message.
    EXPECT_THROW(os.Fecha(nullptr), std::runtime_error);  // "Ordem de Serviço sem itens"
    EXPECT_EQ(os.GravaItem(0, 20, 0, Currency(1), Currency(30), Currency(), false), "Digite o Código do Vendedor");
    EXPECT_EQ(os.GravaItem(0, 20, 6, Currency(2), Currency(30), Currency(5), false), "");
    EXPECT_EQ(os.GravaItem(0, 21, 6, Currency(1), Currency(80), Currency(), false), "");
    EXPECT_EQ(os.GravaItem(0, 21, 6, Currency(1), Currency(10), Currency(), false), "");
    TTotaisOS t = TOrdemServicoDAV::Totais(os.Itens());
    // Products and services are gross sums, 2 x 30 = 60 and 80 + 10 = 90. The discount of 5 is
    // kept apart and only comes off in Total().
    EXPECT_EQ(t.Produtos, Currency(60));
    EXPECT_EQ(t.Servicos, Currency(90));  // an empty type mark is a service
    EXPECT_EQ(t.Desconto, Currency(5));
    // The last line may be cancelled too.
    EXPECT_EQ(os.CancelaItem(3), "");
    // Without the cancelled 10 the sum is 60 + 80 - 5 = 135. Before the cancellation it would have
    // been 145.
    EXPECT_EQ(TOrdemServicoDAV::Totais(os.Itens()).Total(), Currency(135));
    EXPECT_EQ(os.Junta(""), "Digite o Número da OS");
    // The order's own number is caught here with its own message, unlike in JuntaOrdemServico,
    // which just reports it as not found.
    EXPECT_EQ(os.Junta(std::to_string(os.Sequencia())), "Verifique o Número da OS");
    EXPECT_EQ(os.Fecha(nullptr), Currency(135));
    // The two values are joined into one text: the total 135 and then -1, which stands for a COO
    // that is still NULL because the order was closed with a null argument.
    EXPECT_EQ(Um("SELECT CAST(TOTAL AS INTEGER) || COALESCE(COO, -1) FROM ORDEM_SERVICO WHERE CODIGO = " + cod), "135-1");
    // The consult by number and by opening date; open orders have no closing date.
    EXPECT_EQ(ConsultaOrdensServico(dm, 0, os.Sequencia(), 0, 0).size(), 1u);
    EXPECT_EQ(ConsultaOrdensServico(dm, 1, 0, platform::sys::Date(), platform::sys::Date()).size(), 1u);
    // Fecha stored the total but the order still does not appear under a closing date.
    EXPECT_EQ(ConsultaOrdensServico(dm, 2, 0, platform::sys::Date(), platform::sys::Date()).size(), 0u);
}

}  // namespace
}  // namespace pos::paf
