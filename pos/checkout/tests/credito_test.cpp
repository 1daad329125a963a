// Instalment plans, late interest, the customer situation and the cheque balance.
#include "pos/checkout/credito.h"

#include <gtest/gtest.h>

namespace pos::checkout {
namespace {

// Checks the credit arithmetic alone, without a database, through tables of cases. Amounts are
// written as text with a decimal comma and turned into Currency, so cents compare exactly.
// GeraParcelas splits an amount by a plan, ValorComJuros adds late interest to one debt, and
// SituacaoCliente combines a customer's open debts into a status, a total and a balance.
Currency C(const char* s) { return Currency::FromString(s); }

TEST(Parcelas, PlanosDeVenda) {
    struct Caso {
        const char* nome;
        TPlanoVenda plano;
        const char* valor;
        bool comEntrada;
        std::vector<TParcelaGerada> parcelas;
    };
    // A plan gives the count, days to the first instalment, days between them, the entry flag and
    // its percentage. In the last case 15 % of 99,99 is 14,9985, rounded to 15,00; the remaining
    // 84,99 makes three of 28,33, due at 10, 25 and 40 days.
    const std::vector<Caso> casos = {
        {"3 x 30/30", {3, 30, 30, "N", C("0")}, "100", true,
         {{1, 30, C("33,33"), false}, {2, 60, C("33,33"), false}, {3, 90, C("33,34"), false}}},
        {"entrada 10 %", {3, 30, 30, "S", C("10")}, "100", true,
         {{1, 0, C("10"), true}, {2, 30, C("30"), false}, {3, 60, C("30"), false}, {4, 90, C("30"), false}}},
        {"entrada fora da venda", {3, 30, 30, "S", C("10")}, "100", false,
         {{1, 30, C("33,33"), false}, {2, 60, C("33,33"), false}, {3, 90, C("33,34"), false}}},
        {"entrada 100 %", {3, 30, 30, "S", C("100")}, "100", true, {{1, 30, C("100"), false}}},
        {"sem parcelas", {0, 30, 30, "N", C("0")}, "100", true, {}},
        {"entrada que arredonda", {3, 10, 15, "S", C("15")}, "99,99", true,
         {{1, 0, C("15"), true}, {2, 10, C("28,33"), false}, {3, 25, C("28,33"), false}, {4, 40, C("28,33"), false}}},
    };
    for (const auto& c : casos) {
        const auto p = GeraParcelas(c.plano, C(c.valor), c.comEntrada);
        EXPECT_EQ(p, c.parcelas) << c.nome;
        Currency soma;
        for (const auto& x : p) soma += x.VALOR_CTR;
        // The instalments must add up to the amount, whatever the rounding. A plan without
        // instalments has nothing to add, so it is left out.
        if (!p.empty()) {
            EXPECT_EQ(soma, C(c.valor)) << c.nome;
        }
    }
}

TEST(Credito, JurosDepoisDaCarencia) {
    struct Caso { const char* valor; int dias, carencia; const char* juros; const char* conta; };
    // Interest starts only after the grace: 10 days late with 10 of grace adds none. For 250, 2 /
    // 30 x 45 = 3 %, so 257,5.
    const Caso casos[] = {
        {"100", 40, 10, "3", "104"},
        {"100", 5, 10, "3", "100"},
        {"100", 10, 10, "3", "100"},
        {"250", 45, 0, "2", "257,5"},
        {"100", -3, 0, "3", "100"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorComJuros(C(c.valor), c.dias, c.carencia, C(c.juros)), C(c.conta)) << c.valor << "/" << c.dias;
}

TEST(Credito, SituacaoDoCliente) {
    struct Caso {
        const char* nome;
        bool bloqueado;
        std::vector<TReceberAberto> abertos;
        const char* sit;
        bool vermelho;
        const char* divida;
        const char* saldo;
        int dias;
    };
    // Each debt has its own grace. In "20 dias", 100 becomes 102 while 50 stays, still within its
    // 5 days, and the largest delay is reported. Blocked outranks NEGATIVADO. A debt above the
    // limit only turns the balance negative.
    const std::vector<Caso> casos = {
        {"sem contas", false, {}, "OK", false, "0", "1000", 0},
        {"a vencer", false, {{C("200"), -5, 0, C("3")}}, "PENDENTE", false, "200", "800", 0},
        {"10 dias", false, {{C("100"), 10, 0, C("3")}}, "ATRASADO", false, "101", "899", 10},
        {"20 dias", false, {{C("100"), 20, 0, C("3")}, {C("50"), 2, 5, C("3")}}, "NEGATIVADO", true, "152", "848", 20},
        {"bloqueado", true, {{C("100"), 20, 0, C("3")}}, "BLOQUEADO", true, "102", "898", 20},
        {"acima do limite", false, {{C("1200"), 0, 0, C("3")}}, "PENDENTE", false, "1200", "-200", 0},
    };
    for (const auto& c : casos) {
        // The limit is 1000, and the 15 days separate ATRASADO at 10 from NEGATIVADO at 20.
        const auto s = SituacaoCliente(c.bloqueado, C("1000"), c.abertos, 15);
        EXPECT_EQ(s.LSit, c.sit) << c.nome;
        EXPECT_EQ(s.Vermelho, c.vermelho) << c.nome;
        EXPECT_EQ(s.Divida, C(c.divida)) << c.nome;
        EXPECT_EQ(s.Saldo, C(c.saldo)) << c.nome;
        EXPECT_EQ(s.DiasAtraso, c.dias) << c.nome;
    }
    EXPECT_EQ(SaldoCheques(C("1000"), C("300"), C("200")), C("500"));
    EXPECT_EQ(DescricaoTipoCredito("CH"), "CHEQUE");
    EXPECT_EQ(DescricaoTipoCredito("PC"), "PROMISSÓRIA/CHEQUE");
}

}  // namespace
}  // namespace pos::checkout
