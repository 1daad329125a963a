// The customer of a sale on credit on the demo database: instalments written
// as receivables, the credit check and the supervisor release, the
// customer's situation from the two procedures, and the coupon's consumer.
#include "pos/checkout/cliente.h"
#include "pos/sale/tests/venda_fixture.h"

#include <platform/util/password.h>

#include <gtest/gtest.h>

namespace pos::checkout {
namespace {

// Takes a sale on credit through TDadosCliente on the demo database. A test sets ValorParcelar,
// finds the customer and then the plan, and Confirma writes the instalments to CONTAS_RECEBER,
// which Parcelas reads back as one string. When the customer's balance calls for a release,
// Confirma first asks for a user and password through PedeLiberacao. SituacaoDoCliente works out a
// customer's standing from stored receivables, cheques and parameters, and VerificaConsumidor
// checks the coupon's document without a database. Grace days, interest and the consumer's data
// travel in the sale state returned by Venda().
class Credito : public pos::testing::VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        // Customer 5 buys on PR credit with a controlled limit of 500 and a separate cheque limit
        // of 1000. Plans 3 and 4 both have three instalments 30 days apart; only plan 4 has an
        // entry, of 10 %.
        Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, LIMITE_CLI, "
             "CONTROLAR_LIMITE, LIMITE_CHEQUE, CNPJ_CLI, ENDRES_CLI, BAIRES_CLI, CIDRES_CLI, ESTRES_CLI) VALUES "
             "(5, 'F', 'JOAO CREDITO', 'S', 'PR', 500, 'S', 1000, '111.444.777-35', 'RUA A, 1', 'CENTRO', "
             "'SAO PAULO', 'SP') MATCHING (COD_CLI)",
             "UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
             "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (3, '3X', 'P', 3, 30, 30, "
             "'N', 0, 1) MATCHING (COD_TPV)",
             "UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
             "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (4, 'ENTRADA + 3X', 'P', 3, "
             "30, 30, 'S', 10, 1) MATCHING (COD_TPV)"});
        Abre();
        tela->EntraCodigo("7896006711117");
    }
    // PARCELA/VALOR/days to the due date/paid of the sale's receivables.
    std::string Parcelas() {
        // The inner ORDER BY fixes the order in which LIST joins the rows. With no receivables the
        // result reads as an empty string, which the tests use to show that nothing was written.
        return Um("SELECT LIST(PARCELA_CTR || '/' || VALOR_CTR || '/' || (VENCTO_CTR - DATA_CTR) || '/' || "
                  "IIF(DTPAGTO_CTR IS NULL, '-', VLRPAGO_CTR), ';') FROM (SELECT * FROM CONTAS_RECEBER WHERE "
                  "COD_VENDA = " + std::to_string(Venda().CodVenda) + " ORDER BY PARCELA_CTR)");
    }
};

TEST_F(Credito, ParcelasComESemEntrada) {
    TDadosCliente d(dm);
    // The amount to split comes from the caller, not from the sale's total: here 100,00 is split
    // on a sale holding one item.
    d.ValorParcelar = C("100");
    ASSERT_TRUE(d.BuscaCliente(5)) << Avisos();
    ASSERT_TRUE(d.BuscaTipoVenda(3));
    ASSERT_TRUE(d.Confirma()) << Avisos();
    // The cent left by 100 / 3 goes to the last instalment: 33.33 + 33.33 + 33.34.
    EXPECT_EQ(Parcelas(), "1/33.33/30/-;2/33.33/60/-;3/33.34/90/-");
    EXPECT_EQ(Um("SELECT COD_TPV || '/' || COD_CLI FROM VENDAS WHERE COD_VEN = " + std::to_string(Venda().CodVenda)),
              "3/5");
    // Confirming again replaces them: the entry of 10 % is paid today.
    ASSERT_TRUE(d.BuscaTipoVenda(4));
    ASSERT_TRUE(d.Confirma());
    // The entry takes number 1 and the plan's three instalments move to 2 to 4, each (100 - 10) /
    // 3 = 30. Their terms still start at 30 days.
    EXPECT_EQ(Parcelas(), "1/10.00/0/10.00;2/30.00/30/-;3/30.00/60/-;4/30.00/90/-");
    // Leaving the form copies the customer into the sale's consumer data, with the address parts
    // joined into one line.
    d.Sair();
    EXPECT_EQ(Venda().DadosConsumidor.Nome, "JOAO CREDITO");
    EXPECT_EQ(Venda().DadosConsumidor.Endereco, "RUA A, 1 - CENTRO - SAO PAULO- SP");
    EXPECT_EQ(Venda().DadosConsumidor.Documento, "111.444.777-35");
    // Cancelling removes the receivables that Confirma had already stored.
    d.Cancela();
    EXPECT_EQ(Parcelas(), "");
}

TEST_F(Credito, ClienteRecusadoEJurosDeAtraso) {
    TDadosCliente d(dm);
    // A zero limit refuses the customer only while the limit is controlled; with CONTROLAR_LIMITE
    // at 'N' the same customer is accepted.
    Sql({"UPDATE CLIENTE SET LIMITE_CLI = 0 WHERE COD_CLI = 5"});
    EXPECT_FALSE(d.BuscaCliente(5));
    EXPECT_EQ(avisos.back(), "Cliente Bloqueado,\nou está com o limite zerado\nVerifique com a Gerência");
    Sql({"UPDATE CLIENTE SET CONTROLAR_LIMITE = 'N' WHERE COD_CLI = 5"});
    EXPECT_TRUE(d.BuscaCliente(5));
    EXPECT_FALSE(d.BuscaCliente(1));  // the default customer has no credit kind
    EXPECT_EQ(avisos.back(), "Cliente não Cadastrado");

    // 100,00 overdue 40 days with 10 days of grace and 3 % a month: 104,00.
    Sql({"UPDATE CLIENTE SET LIMITE_CLI = 500, CONTROLAR_LIMITE = 'S' WHERE COD_CLI = 5",
         "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
         "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (900, 1, 1, CURRENT_DATE - 70, 5, CURRENT_DATE - 40, 100, "
         "1, 1, 1)"});
    EstadoVenda& v = Venda();
    // Both values must be set before BuscaCliente, which works out the debt during the lookup.
    v.DiasCarencia = 10;
    v.JurosAtraso = C("3");
    ASSERT_TRUE(d.BuscaCliente(5));
    // Grace only decides whether interest is due. Once past it, all 40 days count and not just the
    // 30 beyond: 3 / 30 x 40 = 4 %, so 104, and the balance is 500 - 104 = 396.
    EXPECT_EQ(d.Cliente.Divida, C("104"));
    EXPECT_EQ(d.Cliente.Saldo, C("396"));
    EXPECT_EQ(d.Cliente.DiasAtraso, 40);
    // The same 40 days now exceed the maximum delay, so the lookup fails and FechaJanela is set.
    v.AtrasoMaximo = 30;
    EXPECT_FALSE(d.BuscaCliente(5));
    EXPECT_EQ(avisos.back(), "O Cliente ultrapassou o atrazo máximo que é de 30 dias");
    EXPECT_TRUE(d.FechaJanela);
}

TEST_F(Credito, LiberacaoPeloSupervisorFicaNoLog) {
    // An open debt of 600 against the limit of 500 leaves the balance at -100. User 2 belongs to a
    // group that is not a supervisor's.
    Sql({"INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
         "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (901, 1, 1, CURRENT_DATE, 5, CURRENT_DATE + 5, 600, 1, 1, "
         "1)",
         "INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N')",
         "INSERT INTO USUARIO (COD_USU, NOME_USU, SENHA_USU, COD_GRUPO) VALUES (2, 'ANA', '" +
             platform::util::HashPassword("9", 1000) + "', 2)"});
    dm.sessao.CodUsu = 2;
    TDadosCliente d(dm);
    d.ValorParcelar = C("100");
    // A negative balance does not refuse the customer at the lookup; it makes the sale need a
    // release.
    ASSERT_TRUE(d.BuscaCliente(5));
    ASSERT_TRUE(d.BuscaTipoVenda(3));
    EXPECT_TRUE(d.PrecisaLiberacao());  // 500 - 600
    // The cashier's own password, or none, releases nothing.
    int pedidos = 0;
    std::string quem = "ANA", senha = "9";
    // quem and senha are captured by reference, so changing them below changes the next answer.
    // Returning true means the question was answered, not that the release is granted.
    d.PedeLiberacao = [&](TLiberacao, std::string& u, std::string& s) {
        ++pedidos;
        u = quem;
        s = senha;
        return true;
    };
    EXPECT_FALSE(d.Confirma());
    EXPECT_EQ(avisos.back(), "Senha Inválida");
    // A refused release must leave no instalments behind.
    EXPECT_EQ(Parcelas(), "");
    quem = "adm";
    senha = "1234";
    // The user is typed in lower case and logged as ADM, together with the code of the operator
    // who asked.
    ASSERT_TRUE(d.Confirma()) << Avisos();
    EXPECT_EQ(Um("SELECT USUARIO || '/' || ACAO || '/' || OBS FROM LOGS WHERE ACAO = 'LIBERAR VENDA'"),
              "1/LIBERAR VENDA/Venda " + std::to_string(Venda().CodVenda) + " liberada por ADM (operador 2)");
    // Released once for the sale: no second question.
    ASSERT_TRUE(d.Confirma());
    // One question was refused and one accepted; the third Confirma asked nothing.
    EXPECT_EQ(pedidos, 2);
    EXPECT_FALSE(d.ConfirmaSozinho() && d.PrecisaLiberacao());
}

TEST_F(Credito, SituacaoPelosProcedimentos) {
    // Here the grace, interest and limit of days come from PARAMETROS, not from the sale state.
    Sql({"UPDATE PARAMETROS SET DIAS_NEGATIVACAO = 15, DIAS_CARENCIA = 10, JUROS_ATRASO = 3 WHERE COD_EMP = 1",
         "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
         "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (902, 1, 1, CURRENT_DATE - 50, 5, CURRENT_DATE - 20, 100, "
         "1, 1, 1)",
         "INSERT INTO BANCO (COD_BAN, NOME_BAN) VALUES (1, 'BANCO')",
         "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP, "
         "PRIDEP_CHE, PRIDEV_CHE) VALUES (1, 5, 5, 1, CURRENT_DATE, CURRENT_DATE, 200, 1, CURRENT_DATE, CURRENT_DATE)",
         "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP) "
         "VALUES (2, 5, 5, 1, CURRENT_DATE, CURRENT_DATE, 300, 1)",
         "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP, "
         "PRIDEP_CHE) VALUES (3, 5, 5, 1, CURRENT_DATE, CURRENT_DATE, 50, 1, CURRENT_DATE)"});
    auto s = SituacaoDoCliente(dm, 5);
    ASSERT_TRUE(s) << Avisos();
    // 20 days overdue pass the 15 set above. Raising that limit to 30 below turns the same debt
    // into ATRASADO.
    EXPECT_EQ(s->Credito.LSit, "NEGATIVADO");
    EXPECT_TRUE(s->Credito.Vermelho);
    EXPECT_EQ(s->Credito.DiasAtraso, 20);
    EXPECT_EQ(s->Credito.Divida, C("102"));  // 100 x (1 + 3 / 30 x 20 / 100)
    EXPECT_EQ(s->TipoCredito, "PROMISSÓRIA");
    EXPECT_EQ(s->ChequesDevidos, C("300"));
    EXPECT_EQ(s->ChequesDevolvidos, C("200"));
    // 1000 of cheque limit - 300 open - 200 returned; the deposited 50 is left out.
    EXPECT_EQ(s->SaldoCheques, C("500"));
    Sql({"UPDATE PARAMETROS SET DIAS_NEGATIVACAO = 30 WHERE COD_EMP = 1"});
    EXPECT_EQ(SituacaoDoCliente(dm, 5)->Credito.LSit, "ATRASADO");
}

TEST(Consumidor, DocumentoDoCupom) {
    // An empty document passes because the consumer need not be identified. Repeated digits such
    // as 999.999.999-99 satisfy the check-digit sum, so they need a refusal of their own.
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {"111.444.777-35", ""},
        {"11.222.333/0001-81", ""},
        {"999.999.999-99", "CPF/CNPJ inválido"},
        {"111.444.777-36", "CPF/CNPJ inválido"},
        {"1234", "CPF/CNPJ inválido"},
    };
    for (const auto& [doc, msg] : casos) EXPECT_EQ(VerificaConsumidor(doc), msg) << doc;
}

}  // namespace
}  // namespace pos::checkout
