// The customer lookup by its opener's Tag, the price-table choice and the
// payment-means totals, on the demo database.
#include "pos/checkout/consultas.h"
#include "pos/checkout/demo_fechamento.h"
#include "pos/sale/tests/venda_fixture.h"

#include <gtest/gtest.h>

namespace pos::checkout {
namespace {

// Runs the lookups used around the checkout on the demo database: customers, price tables and
// totals by means of payment. TConsCli filters by the Tag set before Pesquisa and leaves its
// result in Linhas, while PodeEscolher decides separately whether a found row may be taken. The
// price-table test loads the demo payment forms, changes their tables and checks what a choice
// writes to the sale and to dm. The totals are grouped from rows of several dates, companies and
// registers.
class Consultas : public pos::testing::VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        // All three names match PAUL. Customer 6 has credit kind CH, 7 has PR and is blocked, and
        // 8 is inactive, so it appears in no result.
        Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, CNPJ_CLI) VALUES "
             "(6, 'F', 'PAULO CHEQUE', 'S', 'CH', '111.444.777-35') MATCHING (COD_CLI)",
             "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, BLOQUEADO_CLI) "
             "VALUES (7, 'F', 'PAULA BLOQUEADA', 'S', 'PR', 'S') MATCHING (COD_CLI)",
             "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI) VALUES "
             "(8, 'F', 'PAULO INATIVO', 'N', 'PR') MATCHING (COD_CLI)"});
    }
    std::vector<int> Codigos(const TConsCli& c) {
        std::vector<int> r;
        for (const auto& l : c.Linhas) r.push_back(l.COD_CLI);
        return r;
    }
};

TEST_F(Consultas, ClientePelaTagDeQuemAbre) {
    TConsCli c(dm);
    struct Caso {
        int tag;
        std::vector<int> codigos;
    };
    // Tag 0 finds only the PR customer and 3, 4 and 5 only the CH one, while 1 and 9 find both,
    // PAULA before PAULO. The blocked customer is still listed.
    const Caso casos[] = {{0, {7}}, {3, {6}}, {4, {6}}, {5, {6}}, {1, {7, 6}}, {9, {7, 6}}};
    for (const Caso& k : casos) {
        c.Tag = k.tag;
        // The same object serves every Tag, so each search has to replace the rows of the one
        // before.
        ASSERT_TRUE(c.Pesquisa("Nome", "PAUL")) << k.tag;
        EXPECT_EQ(Codigos(c), k.codigos) << k.tag;
    }
    c.Tag = 11;  // the sales consult: outside the contract, no search
    EXPECT_FALSE(c.Pesquisa("Nome", "PAUL"));
    c.Tag = 3;
    ASSERT_TRUE(c.Pesquisa("CPF/CNPJ", "111.444.777-35"));
    EXPECT_EQ(Codigos(c), std::vector<int>{6});
    // A blank value is refused before any search, so the earlier rows stay.
    EXPECT_FALSE(c.Pesquisa("CPF/CNPJ", " "));
    EXPECT_EQ(avisos.back(), "Digite o CNPJ/CPF");
    EXPECT_EQ(Codigos(c), std::vector<int>{6});  // the grid as it was
    ASSERT_TRUE(c.Pesquisa("Código", "6"));
    EXPECT_EQ(Codigos(c), std::vector<int>{6});
    // Injected text is only a value.
    ASSERT_TRUE(c.Pesquisa("Nome", "' OR 1=1 --"));
    EXPECT_TRUE(c.Linhas.empty());

    c.Tag = 1;
    ASSERT_TRUE(c.Pesquisa("Nome", "PAULA"));
    ASSERT_EQ(c.Linhas.size(), 1u);
    // Being blocked does not hide a customer from the list; it stops the choice.
    EXPECT_FALSE(c.PodeEscolher(c.Linhas[0]));
    EXPECT_EQ(avisos.back(), "Cliente Bloqueado \nVerifique com a Gerência");
}

TEST_F(Consultas, TabelaDePrecoEMeiosDePagamento) {
    // The demo forms must be in place first, as the UPDATEs below only change existing rows.
    GravaDadosDemoFechamento(tdb.Db());
    // Only form 7 is left on the credit price table; the others use the cash one.
    Sql({"UPDATE FORMAS_PAGAMENTO SET TABELA_PRECO = 1 WHERE CODIGO = 7",
         "UPDATE FORMAS_PAGAMENTO SET TABELA_PRECO = 0 WHERE CODIGO <> 7"});
    std::vector<TFormaTabela> formas;
    ASSERT_TRUE(FormasTabelaPreco(dm, formas));
    // Forms 20 and 21 are those the checkout records for change, in cash and as a voucher, so they
    // are not offered as a way to pay.
    for (const auto& f : formas) EXPECT_TRUE(f.CODIGO != 20 && f.CODIGO != 21) << f.DESCRICAO;
    EXPECT_EQ(formas.front().CALC_TABELA, "TABELA - A VISTA");
    // False here means that the cash table stays in use, not that the call failed.
    EXPECT_FALSE(EscolheTabelaPreco(dm, formas.front()));
    const auto prazo = std::find_if(formas.begin(), formas.end(), [](const auto& f) { return f.CODIGO == 7; });
    ASSERT_NE(prazo, formas.end());
    EXPECT_EQ(prazo->CALC_TABELA, "TABELA - A PRAZO");
    // Choosing a form on the credit table stores its code on the sale and switches the price table
    // in dm.
    EXPECT_TRUE(EscolheTabelaPreco(dm, *prazo));
    EXPECT_EQ(Venda().CodFormaPagamento, 7);
    EXPECT_EQ(dm.TabelaPrecoPrazo, 1);

    // Station 1 of company 1; the same register of company 2 and register 2 of
    // company 1 are other printers.
    Sql({"INSERT INTO MEIOS_PAGAMENTOS_ECF (CODIGO, MEIO_PAGAMENTO, VALOR_PAGO, DATA, TIPO_DOCUMENTO, COD_EMP, COD_CAI) "
         "VALUES (1, 'DINHEIRO', 10, CURRENT_DATE, 'CUPOM FISCAL', 1, 1)",
         "INSERT INTO MEIOS_PAGAMENTOS_ECF (CODIGO, MEIO_PAGAMENTO, VALOR_PAGO, DATA, TIPO_DOCUMENTO, COD_EMP, COD_CAI) "
         "VALUES (2, 'DINHEIRO', 5.5, CURRENT_DATE, 'CUPOM FISCAL', 1, 1)",
         "INSERT INTO MEIOS_PAGAMENTOS_ECF (CODIGO, MEIO_PAGAMENTO, VALOR_PAGO, DATA, TIPO_DOCUMENTO, COD_EMP, COD_CAI) "
         "VALUES (3, 'CARTAO', 20, CURRENT_DATE, 'CUPOM FISCAL', 1, 1)",
         "INSERT INTO MEIOS_PAGAMENTOS_ECF (CODIGO, MEIO_PAGAMENTO, VALOR_PAGO, DATA, TIPO_DOCUMENTO, COD_EMP, COD_CAI) "
         "VALUES (4, 'DINHEIRO', 99, CURRENT_DATE - 10, 'CUPOM FISCAL', 1, 1)",
         "INSERT INTO MEIOS_PAGAMENTOS_ECF (CODIGO, MEIO_PAGAMENTO, VALOR_PAGO, DATA, TIPO_DOCUMENTO, COD_EMP, COD_CAI) "
         "VALUES (5, 'DINHEIRO', 700, CURRENT_DATE, 'CUPOM FISCAL', 2, 1)",
         "INSERT INTO MEIOS_PAGAMENTOS_ECF (CODIGO, MEIO_PAGAMENTO, VALOR_PAGO, DATA, TIPO_DOCUMENTO, COD_EMP, COD_CAI) "
         "VALUES (6, 'PIX', 800, CURRENT_DATE, 'CUPOM FISCAL', 1, 2)"});
    devices::ecf::TOrviECFFormasPagamento lista;
    TotaisMeiosPagamento(dm, platform::sys::Date() - 1, platform::sys::Date(), lista);
    // Rows 1 and 2 add up to DINHEIRO 10 + 5.5 = 15.5 and row 3 is CARTAO. Row 4 is ten days old,
    // row 5 belongs to company 2 and row 6 to register 2, so none of them counts.
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[0]->Descricao, "CARTAO");
    EXPECT_EQ(lista[1]->Total, 15.5);
    // Without a fiscal printer nothing is printed.
    EXPECT_FALSE(ImprimeMeiosPagamento(dm, ecf, platform::sys::Date(), platform::sys::Date()));
}

}  // namespace
}  // namespace pos::checkout
