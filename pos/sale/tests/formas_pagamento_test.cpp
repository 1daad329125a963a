// The payment rows of a sale on a demo database: replaced as a whole, the
// change row without card columns, nothing lost when an insert fails.
#include "pos/sale/formas_pagamento.h"

#include "pos/checkout/pagamento.h"
#include "pos/tests/station.h"

#include <gtest/gtest.h>

namespace pos {
namespace {

using checkout::TLinhaFormaPagamento;
using checkout::TPagamentoLinha;

// Saves payment rows and card change records through dm, then reads them back as text to compare
// the whole outcome. Linhas gives one line per row of a sale and prints null as a word, which
// keeps a null card column apart from an empty one. The tests save a valid set first, then replace
// it or make a write fail, and check both the stored rows and the notices gathered in avisos.
class FormasPagamento : public testing::Estacao {
protected:
    std::string Linhas(int codVenda) {
        platform::db::Database& db = tdb.Db();
        platform::db::TransactionScope scope(db.DefaultTransaction());
        platform::db::Query q(db);
        // The fixed order, highest value first and then by form, lets the tests compare the result
        // as one string.
        q.SetSQL("SELECT COD_FORMA, VALOR, COALESCE(TEF_BANDEIRA, 'null'), COALESCE(TEF_AUT, 'null') "
                 "FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = :V ORDER BY VALOR DESC, COD_FORMA");
        q.Params(0).SetAsInteger(codVenda);
        q.Open();
        std::string r;
        for (; !q.Eof(); q.Next())
            r += q.Fields(0).AsString() + " " + q.Fields(1).AsCurrency().ToString() + " " + q.Fields(2).AsString() +
                 " " + q.Fields(3).AsString() + "\n";
        q.Close();
        scope.Commit();
        return r;
    }
    static Currency C(const char* s) { return Currency::FromString(s); }
};

TEST_F(FormasPagamento, SubstituiAsLinhasDaVenda) {
    ASSERT_TRUE(GravaFormasPagamento(dm, 7, checkout::LinhasFormasPagamento({{1, C("80"), "", ""}}, C("50"), C("0"), 9)));
    ASSERT_TRUE(GravaFormasPagamento(dm, 8, {{1, C("5"), false, "", ""}}));
    const auto linhas =
        checkout::LinhasFormasPagamento({{1, C("20"), "", ""}, {3, C("30"), "02", "123456"}}, C("50"), C("0"), 9);
    ASSERT_TRUE(GravaFormasPagamento(dm, 7, linhas));
    // The earlier row of 80 is gone. The form 9 row has null card columns, while the cash row
    // holds empty texts, seen as two trailing spaces.
    EXPECT_EQ(Linhas(7), "3 30 02 123456\n1 20  \n9 0 null null\n");
    // Sale 8 shares the table and must survive the replacement of sale 7.
    EXPECT_EQ(Linhas(8), "1 5  \n");
    EXPECT_TRUE(avisos.empty());
}

TEST_F(FormasPagamento, FalhaNaoPerdeAsLinhasAnteriores) {
    ASSERT_TRUE(GravaFormasPagamento(dm, 7, {{1, C("50"), false, "", ""}, {9, C("0"), true, "", ""}}));
    // An authorisation code wider than its column fails the second insert.
    EXPECT_FALSE(GravaFormasPagamento(
        dm, 7, {{1, C("20"), false, "", ""}, {3, C("30"), false, "02", std::string(30, '9')}, {9, C("0"), true, "", ""}}));
    // The row of 20 came before the failing one, yet it is absent and the old 50 is back: the
    // replacement is undone as a whole.
    EXPECT_EQ(Linhas(7), "1 50  \n9 0 null null\n");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], "erro ao gravar as formas de pagamento");
}

TEST_F(FormasPagamento, TrocoNoCartao) {
    TTrocoCartaoH2 h2{1, 1, 123, 45, platform::sys::EncodeDate(2026, 12, 19), C("5"), "20370190000146",
                      "123.456.789-09", "TROCO EM CARTAO"};
    ASSERT_TRUE(GravaTrocoCartaoH2(dm, h2));
    EXPECT_EQ(Um("SELECT COD_EMP || '|' || COD_CAI || '|' || COO || '|' || CCF || '|' || DATA || '|' || VALOR || '|' || "
                 "CNPJ_CRED || '|' || CPF || '|' || TITULO FROM TROCO_CARTAO_H2"),
              "1|1|123|45|2026-12-19|5.0000|20370190000146|123.456.789-09|TROCO EM CARTAO");
    // One character more than the 14 stored above makes the insert fail; the first record stays
    // and a single notice is given.
    h2.CNPJ_CRED = std::string(15, '1');
    EXPECT_FALSE(GravaTrocoCartaoH2(dm, h2));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TROCO_CARTAO_H2"), "1");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], "Erro ao gravar o troco no cartão");
}

}  // namespace
}  // namespace pos
