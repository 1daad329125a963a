// Promotional prices on a database made from db/.
#include "backoffice/products/promocoes.h"
#include "backoffice/products/tests/registros_fixture.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace p = backoffice::products;
using platform::sys::EncodeDate;

namespace {

// Each test starts with a fresh fixture and products 1 to 3, all priced 10 with a promotional
// price of 0, so a later price other than 0.00 must come from the code under test.
class Promocoes : public backoffice::testing::RegistrosTest {
protected:
    // The base step has to run first, since it grants the rights. Each insert goes through Sql,
    // which commits, so the transactions opened later by the tested functions can see the
    // products.
    void SetUp() override {
        RegistrosTest::SetUp();
        for (int c = 1; c <= 3; ++c)
            Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, PROMOCAO_PRO) VALUES (" + std::to_string(c) +
                ", 'P" + std::to_string(c) + "', 10, 0)");
    }
    // The current day is passed in as an argument, so the expected results do not depend on the
    // machine's clock.
    const platform::sys::TDateTime hoje = EncodeDate(2026, 12, 5);
};

TEST_F(Promocoes, EntryChecks) {
    struct Caso {
        int inicio, termino;
        const char *preco, *venda, *mensagem, *campo;
    };
    // The numbers are days of December 2026 and hoje is the 5th. {3, 4} fails because 4 is before
    // 5; {6, 5} passes that check and fails because the start is after the end. Both point at the
    // start field. The zero prices expect a field but no message, so looking at mensagem alone
    // would miss them.
    const Caso casos[] = {
        {5, 5, "9,99", "10,00", "", ""},        // ends today, the same day it starts
        {5, 6, "10,00", "10,00", "", ""},       // equal to the sale price
        {3, 4, "5", "10", "O término tem que ser maior ou igual hoje", "EdtInicio"},
        {6, 5, "5", "10", "O término tem que ser maior que o início", "EdtInicio"},
        {5, 6, "10,01", "10,00", "O preço de promocional está maior que o preco de venda", "EdtPromocao"},
        {5, 6, "0,00", "10", "", "EdtPromocao"},
        {5, 6, "0", "10", "", "EdtPromocao"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.preco) + " " + std::to_string(c.termino));
        // The price is text as typed, with a decimal comma; the empty string is the company and
        // the last number the kind.
        p::Promocao pr{1, EncodeDate(2026, 12, c.inicio), EncodeDate(2026, 12, c.termino), c.preco, "", 0};
        const auto v = p::VerificaPromocao(pr, hoje, std::string(c.venda));
        EXPECT_EQ(v.mensagem, c.mensagem);
        EXPECT_EQ(v.campo, c.campo);
    }
    // The period form has no sale price to compare with.
    p::Promocao pr{0, hoje, hoje, "99", "", 0};
    // Even 99 passes, because leaving out the third argument skips the comparison; the dates hold
    // at equality.
    EXPECT_TRUE(p::VerificaPromocao(pr, hoje).ok());
}

TEST_F(Promocoes, SaveAlterBatchAndDeleteAskTheirRights) {
    p::Promocao pr{1, hoje, EncodeDate(2026, 12, 10), "8,50", "", 1};
    // Without a code the call inserts, and r.codigo returns the new key used by the later calls.
    auto r = p::GravaPromocao(tdb.Db(), pr);
    ASSERT_TRUE(r.ok) << r.mensagem;
    EXPECT_GT(r.codigo, 0);
    // COALESCE is needed because joining a NULL makes the whole string NULL in Firebird. The empty
    // company is stored as NULL and "8,50" as 8.50.
    EXPECT_EQ(Um("SELECT COD_PRO || '|' || VALOR_PROMOCAO || '|' || COALESCE(COD_EMP, 'null') || '|' || TIPO_PROMOCAO "
                 "FROM PROMOCOES"),
              "1|8.50|null|1");
    pr.codEmp = "1";
    pr.preco = "7";
    // Passing the code changes that row instead of adding one.
    ASSERT_TRUE(p::GravaPromocao(tdb.Db(), pr, r.codigo).ok);
    EXPECT_EQ(Um("SELECT VALOR_PROMOCAO || '|' || COD_EMP FROM PROMOCOES"), "7.00|1");

    // Three marked products: three rows with the same period, price, company and kind.
    ASSERT_TRUE(p::GravaPromocoes(tdb.Db(), {1, 2, 3}, pr).ok);
    // The total is 4 because the altered row now has price 7 and company 1 as well, and kept kind
    // 1: 1 + 3.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PROMOCOES WHERE VALOR_PROMOCAO = 7 AND COD_EMP = 1 AND TIPO_PROMOCAO = 1"), "4");

    // A batch that fails on one row writes none of them.
    Sql("CREATE EXCEPTION E_TESTE 'recusado'");
    // The refused product 0 sits in the middle of the batch, so a row written before it would
    // remain if rows were committed one by one.
    Sql("CREATE TRIGGER T_TESTE FOR PROMOCOES BEFORE INSERT AS BEGIN IF (NEW.COD_PRO = 0) THEN EXCEPTION E_TESTE; END");
    const auto falha = p::GravaPromocoes(tdb.Db(), {1, 0, 2}, pr);
    EXPECT_FALSE(falha.ok);
    // The caller gets the general message, not the 'recusado' text raised by the trigger.
    EXPECT_EQ(falha.mensagem, "Erro ao gravar a Promoção");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PROMOCOES"), "4");

    ASSERT_TRUE(p::ExcluiPromocao(tdb.Db(), r.codigo).ok);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PROMOCOES"), "3");

    // Rights are asked in each action, whoever opened the form.
    for (const char* tipo : {"I", "A", "E"}) {
        SCOPED_TRACE(tipo);
        const std::string negado = tipo;
        // Everything is granted except one letter of C031. The lambda holds its own copy of negado
        // because the checker stays installed after the loop body has ended.
        common::DefineVerificaAcesso([negado](std::string_view f, std::string_view t) { return !(f == "C031" && t == negado); });
        p::ResultadoPromocao x;
        // Only the action whose right is denied runs in each turn: the batch insert for I, the
        // change for A, the deletion for E.
        if (negado == "I") x = p::GravaPromocoes(tdb.Db(), {1}, pr);
        if (negado == "A") x = p::GravaPromocao(tdb.Db(), pr, 2);
        if (negado == "E") x = p::ExcluiPromocao(tdb.Db(), 2);
        EXPECT_EQ(x.mensagem, "Você não tem permissão para efetuar esta operação.");
    }
    // Still 3 rows, so a refused action wrote and deleted nothing.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PROMOCOES"), "3");
}

TEST_F(Promocoes, UpdateLeavesTheOneEndingSoonestInForce) {
    p::Promocao a{1, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 10), "8", "", 0};
    p::Promocao b{1, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 20), "9", "", 0};
    p::Promocao outraEmpresa{2, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 20), "5", "2", 0};
    p::Promocao futura{3, EncodeDate(2026, 12, 6), EncodeDate(2026, 12, 20), "5", "", 0};
    // b is saved before a, so simply taking the first row recorded would give 9 instead of the
    // expected 8.
    for (const auto& x : {b, a, outraEmpresa, futura}) ASSERT_TRUE(p::GravaPromocao(tdb.Db(), x).ok);
    // A leftover price of 3 shows that the zeroing happens: futura starts on the 6th and cannot
    // replace it on the 5th.
    Sql("UPDATE PRODUTO SET PROMOCAO_PRO = 3 WHERE COD_PRO = 3");
    int passos = 0;  // the window's "Incluindo as Promoções" step, once, between zeroing and applying
    ASSERT_TRUE(p::AtualizaPromocoes(tdb.Db(), hoje, hoje, 1, [&] { ++passos; }).ok);
    EXPECT_EQ(passos, 1);
    // LIST takes its order from the sorted subquery. Product 1 gets 8.00 because that promotion
    // ends on the 10th, before the 20th; product 2 stays at zero because its promotion belongs to
    // company 2 and the update is for company 1.
    EXPECT_EQ(Um("SELECT LIST(COD_PRO || '=' || PROMOCAO_PRO) FROM (SELECT * FROM PRODUTO ORDER BY COD_PRO)"),
              "1=8.00,2=0.00,3=0.00");
    // On the 15th only the promotion ending on the 20th is still in force.
    ASSERT_TRUE(p::AtualizaPromocoes(tdb.Db(), EncodeDate(2026, 12, 15), hoje, 1).ok);
    EXPECT_EQ(Um("SELECT PROMOCAO_PRO || '' FROM PRODUTO WHERE COD_PRO = 1"), "9.00");
}

}  // namespace

namespace {

// What the register shows: the product typed, the list in force and the
// consigned stock; the scheduled prices move in one transaction.
TEST_F(Promocoes, ListProductScheduledPricesAndConsignedStock) {
    // Padding in the name must be trimmed, and a NULL price must read as 0.
    Sql("UPDATE PRODUTO SET NOME_PRO = ' CAFE ', VALOR_PRO = NULL WHERE COD_PRO = 2");
    const auto cafe = p::ProdutoDaPromocao(tdb.Db(), 2);
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->nome, "CAFE");
    EXPECT_EQ(cafe->preco, 0);
    EXPECT_EQ(p::ProdutoDaPromocao(tdb.Db(), 1)->preco, 10);
    EXPECT_FALSE(p::ProdutoDaPromocao(tdb.Db(), 99));

    int chave = 0;
    // With hoje on the 5th, the row ending on the 4th must drop out and the one ending on the 5th
    // must stay. Kind 5 has no wording, so its CALC_TIPO comes out empty.
    for (auto [cod, termino, tipo] : {std::tuple{1, "2026-12-04", 0}, {1, "2026-12-05", 1}, {3, "2026-12-31", 2},
                                      {2, "2026-12-20", 5}})
        Sql("INSERT INTO PROMOCOES (COD_PROMOCAO, COD_PRO, DATA_INICIO, DATA_TERMINO, VALOR_PROMOCAO, TIPO_PROMOCAO)"
            " VALUES (" + std::to_string(++chave) + ", " + std::to_string(cod) + ", '2026-12-01', '" + termino +
            "', 5, " + std::to_string(tipo) + ")");
    struct Caso {
        std::optional<int> produto;
        const char* linhas;  // COD_PRO:CALC_TIPO by product name
    };
    for (const auto& c : {Caso{std::nullopt, "2:,1:DA CASA,3:VENCIMENTO"}, Caso{1, "1:DA CASA"}, Caso{99, ""}}) {
        platform::db::Transaction tr(tdb.Db());
        platform::db::TransactionScope scope(tr);
        platform::db::Query q(tdb.Db(), tr);
        // The function only prepares the query; opening, closing and the transaction are left to
        // the caller.
        p::PreparaListaPromocoes(q, c.produto, hoje);
        q.Open();
        std::string v;
        for (; !q.Eof(); q.Next())
            v += (v.empty() ? "" : ",") + q.FieldByName("COD_PRO").AsString() + ":" + q.FieldByName("CALC_TIPO").AsString();
        EXPECT_EQ(v, c.linhas) << (c.produto ? *c.produto : 0);
        q.Close();
        scope.Commit();
    }

    Sql("UPDATE PRODUTO SET PRECO_PROGRAMADO = 12.5 WHERE COD_PRO = 3");
    // Product 3 takes 12.50 and its scheduled price is cleared. Product 1 has nothing scheduled
    // and keeps 10.00, so a missing schedule must not overwrite the price.
    p::AplicaPrecosProgramados(tdb.Db());
    EXPECT_EQ(Um("SELECT LIST(COD_PRO || ':' || COALESCE(VALOR_PRO, 0) || ':' || COALESCE(PRECO_PROGRAMADO, 0), ' ')"
                 " FROM (SELECT * FROM PRODUTO ORDER BY COD_PRO)"),
              "1:10.00:0.00 2:0.00:0.00 3:12.50:0.00");

    Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (4, 'ANA')");
    // Both rows are for product 3 but in different companies. The query below asks for company 1,
    // so only quantity 2 may appear, not 7.
    for (auto [cod, emp, quant] : {std::tuple{1, 1, 2}, {2, 2, 7}})
        Sql("INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA) VALUES (" +
            std::to_string(cod) + ", " + std::to_string(emp) + ", 3, 1, 4, " + std::to_string(quant) + ", 1)");
    platform::db::Transaction tr(tdb.Db());
    platform::db::TransactionScope scope(tr);
    platform::db::Query q(tdb.Db(), tr);
    p::PreparaEstoqueConsignado(q, 3, 1);
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("NOME_CLI").AsString() + "|" + q.FieldByName("QUANT").AsString() + "|" +
                  q.FieldByName("NOME_PRO").AsString(),
              "ANA|2|P3");
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.Close();
    scope.Commit();
}

}  // namespace
