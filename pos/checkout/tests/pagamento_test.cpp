// Change breakdown, currencies, split payment, the grid's payment kinds and
// the card limits of the confirmation.
#include "pos/checkout/pagamento.h"

#include <gtest/gtest.h>

#include <optional>

namespace pos::checkout {
namespace {

// Amounts are written as text with a decimal comma, so the expected values never pass through a
// double.
Currency C(const char* s) { return Currency::FromString(s); }

// A row is kind, quantity, value: "N" counts notes valued in reais, "M" counts coins valued in
// centavos, so {"M", 1, 100} is a one-real coin. The vectors are compared whole, so the order,
// largest first and notes before coins, is part of the expectation.
struct CasoTroco {
    double troco;
    bool novo;
    std::vector<TLinhaTroco> linhas;
};

TEST(CalculaTroco, NotasEMoedasDasDuasListas) {
    // The two lists differ in the one-real piece: for 3.05 the standard list gives notes of 2 and
    // 1, the new one a note of 2 and a 100-centavo coin. In 400.99 the 99 centavos break down as
    // 50 + 25 + 2x10 + 4x1; a double cannot hold that amount exactly, so losing a fraction would
    // show up as a missing centavo.
    const std::vector<CasoTroco> casos = {
        {3.05, false, {{"N", 1, 2}, {"N", 1, 1}, {"M", 1, 5}}},
        {3.05, true, {{"N", 1, 2}, {"M", 1, 100}, {"M", 1, 5}}},
        {187.35, false, {{"N", 1, 100}, {"N", 1, 50}, {"N", 1, 20}, {"N", 1, 10}, {"N", 1, 5}, {"N", 1, 2},
                         {"M", 1, 25}, {"M", 1, 10}}},
        {187.35, true, {{"N", 1, 100}, {"N", 1, 50}, {"N", 1, 20}, {"N", 1, 10}, {"N", 1, 5}, {"N", 1, 2},
                        {"M", 1, 25}, {"M", 1, 10}}},
        {400.99, false, {{"N", 4, 100}, {"M", 1, 50}, {"M", 1, 25}, {"M", 2, 10}, {"M", 4, 1}}},
        {0.0, false, {}},
    };
    for (const auto& c : casos) {
        TCalculaTroco t;
        if (c.novo) t.CalcularTrocoNovo(c.troco); else t.CalcularTroco(c.troco);
        EXPECT_EQ(t.DBtroco, c.linhas) << c.troco << (c.novo ? " new" : " standard");
    }
}

TEST(CalculaTroco, Textos) {
    // One object serves every call here, so each calculation has to replace the text and rows of
    // the one before.
    TCalculaTroco t;
    t.CalcularTroco(0);
    // Zero change still writes the heading and the line breaks of the empty note and coin blocks.
    EXPECT_EQ(t.TrocoSTR, "Troco = R$ 0\r\n\r\n\r\n");
    t.CalcularTroco(3.05);
    EXPECT_EQ(t.TrocoSTR,
              "Troco = R$ 3,05\r\n\r\n1 nota(s) de R$ 2\r\n1 nota(s) de R$ 1\r\n\r\n1 moeda(s) de 5 centavo(s)\r\n");
    // The amount due comes first and the amount paid second: 40,5 against 50 leaves 9,5 missing.
    t.CalcularTrocoCompleto(50, 40.5);
    EXPECT_EQ(t.TrocoSTR, "Pagamento insuficiente, faltam R$ 9,5");
    // The rows of the 3.05 breakdown must not survive an insufficient payment.
    EXPECT_TRUE(t.DBtroco.empty());
    // 50 - 46.95 in doubles need not be exactly 3.05, yet the 5-centavo coin has to come out.
    t.CalcularTrocoCompleto(46.95, 50);
    EXPECT_EQ(t.DBtroco, (std::vector<TLinhaTroco>{{"N", 1, 2}, {"N", 1, 1}, {"M", 1, 5}}));
}

TEST(Moedas, ConversaoNosDoisSentidos) {
    // The factor says how the rate applies going from reais to the currency: "D" divides (100 / 5
    // = 20), "M" multiplies (100 x 0,5 = 50). 10 / 3 shows the result kept to four decimals.
    struct Caso { const char* reais; const char* fator; const char* cotacao; const char* moeda; };
    const Caso casos[] = {
        {"100", "D", "5", "20"},
        {"100", "M", "0,5", "50"},
        {"10", "D", "3", "3,3333"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ConverteParaMoeda(C(c.reais), c.fator, C(c.cotacao)), C(c.moeda)) << c.reais << c.fator;
    // Paying 10 dollars at 5 records 50 reais of cash.
    EXPECT_EQ(ConverteParaReais(C("10"), "D", C("5")), C("50"));
    // The way back inverts the factor, so "M" divides here: 50 / 0,5 = 100.
    EXPECT_EQ(ConverteParaReais(C("50"), "M", C("0,5")), C("100"));
}

TEST(Divisao, UltimaParteLevaOResto) {
    // The third argument is the number of decimals of each part. Two parts of 33,33 make 66,66,
    // and the last takes the remaining 33,34, so the parts add up to the total again.
    EXPECT_EQ(DivideComResto(C("100"), 3, 2), (std::vector<Currency>{C("33,33"), C("33,33"), C("33,34")}));
    EXPECT_EQ(DivideComResto(C("100"), 3, 4), (std::vector<Currency>{C("33,3333"), C("33,3333"), C("33,3334")}));
    EXPECT_EQ(DivideComResto(C("10"), 1, 2), (std::vector<Currency>{C("10")}));
    // Zero parts give an empty list instead of a division by zero.
    EXPECT_TRUE(DivideComResto(C("10"), 0, 2).empty());
}

TEST(Divisao, CadaPessoaPagaSuaParte) {
    TDivisao d;
    EXPECT_FALSE(d.Inicia(C("100"), 0));
    ASSERT_TRUE(d.Inicia(C("100"), 3));
    EXPECT_EQ(d.TotalPessoa(), C("33,33"));
    // Paying more than the share is accepted and the excess returned at once: 50 - 33,33 = 16,67.
    // The excess does not reduce the next person's share.
    auto r = d.Recebe(C("50"));
    EXPECT_TRUE(r.Aceito);
    EXPECT_EQ(r.Troco, C("16,67"));
    // One centavo short is refused, and a refusal does not advance the count: the same person is
    // still to pay 33,33.
    r = d.Recebe(C("33,32"));
    EXPECT_FALSE(r.Aceito);
    EXPECT_EQ(r.Mensagem, "Valor menor do que o Total");
    EXPECT_EQ(d.NumPag(), 1);
    EXPECT_TRUE(d.Recebe(C("33,33")).Aceito);
    // The third and last person carries the rounding remainder.
    EXPECT_EQ(d.TotalPessoa(), C("33,34"));
    EXPECT_TRUE(d.Recebe(C("33,34")).Aceito);
    EXPECT_TRUE(d.Terminou());
}

// The first five kinds show for every credit type, even an empty one. "CH" brings CC along with
// it, "PC" opens all the credit kinds together, and TR and TV show for none of these types.
TEST(Grade, FormasPeloTipoDeCredito) {
    const char* tipos[] = {"DN", "CA", "CV", "TI", "PI", "PR", "CH", "CC", "BO", "TR", "TV"};
    struct Caso { const char* credito; const char* vistos; };
    const Caso casos[] = {
        {"", "DN CA CV TI PI"},
        {"PR", "DN CA CV TI PI PR"},
        {"CH", "DN CA CV TI PI CH CC"},
        {"BO", "DN CA CV TI PI BO"},
        {"PC", "DN CA CV TI PI PR CH CC BO"},
    };
    for (const auto& c : casos) {
        std::string vistos;
        // The text is built in the order of `tipos`, so the expected strings must list the kinds
        // in that order.
        for (const char* t : tipos)
            if (FormaNaGrade(c.credito, t)) {
                if (!vistos.empty()) vistos += ' ';
                vistos += t;
            }
        EXPECT_EQ(vistos, c.vistos) << c.credito;
    }
}

TEST(LimitesCartao, TrocoNoCartaoERecusas) {
    // `ca` is the card total and `cc` the cheque total. A negative `falta` means overpaid: 100 due
    // with 105 in the grid gives -5.
    struct Caso {
        const char *ca, *cc, *soma, *devido, *falta;
        bool padrao, trocoEmCartao;
        const char* mensagem;
        const char* troco;
        const char* informado = nullptr;  // every row's sum; null: the grid sum
    };
    // The messages are compared character by character, so they must match the checkout's texts
    // exactly, accents and spelling included.
    const char* excede = "Pagamento com cartão não pode exceder valor a ser pago!";
    const char* limite = "Troco no cartão não pode exeder o valor de R$10,00";
    const char* ambos = "Você só não pode ter Cheque e Cartão na mesma venda!";
    // Exactly 10,00 of change still goes on the card; 10,01 does not. Card change needs the card
    // alone to exceed the amount due: a card of 10 against 57,8 gives none, though the grid is 2,2
    // over. Card and cheque together are refused even when 50 + 50 pays exactly 100.
    const Caso casos[] = {
        {"105", "0", "105", "100", "-5", false, true, "", "5"},
        {"110", "0", "110", "100", "-10", false, true, "", "10"},
        {"110,01", "0", "110,01", "100", "-10,01", false, true, limite, "0"},
        {"105", "0", "105", "100", "-5", true, true, excede, "0"},
        // The overpayment check for the default customer comes before the R$ 10,00 one.
        {"110,01", "0", "110,01", "100", "-10,01", true, true, excede, "0"},
        {"100", "0", "100", "100", "0", true, false, "", "0"},
        // Change on the card for an identified customer whether or not the
        // identification allows it; beyond R$ 10,00 without it, no change on the card.
        {"105", "0", "105", "100", "-5", false, false, "", "5"},
        {"115", "0", "115", "100", "-15", false, false, "", "0"},
        // Cash covered the sale and the card row came after: the grid sum
        // stops at the cash, but the card would be all change in cash: refused
        // for the default customer, cash change for an identified one.
        {"10", "0", "50", "50", "-10", true, false, excede, "0", "60"},
        {"10", "0", "50", "50", "-10", false, false, "", "0", "60"},
        // The grid sum beyond the amount due with a card: refused for the
        // default customer only.
        {"10", "0", "60", "57,8", "-2,2", true, false, excede, "0"},
        {"10", "0", "60", "57,8", "-2,2", false, true, "", "0"},
        {"120", "0", "120", "100", "-20", true, true, excede, "0"},
        {"0", "120", "120", "100", "-20", true, false, excede, "0"},
        {"0", "120", "120", "100", "-20", false, false, "", "0"},
        {"50", "60", "110", "100", "-10", false, false, ambos, "0"},
        {"50", "50", "100", "100", "0", true, false, ambos, "0"},
        // Still something to pay while a card or cheque is beyond the amount due.
        {"105", "0", "100", "100", "5", true, false, "Verifique o total dos cartões", "0"},
        {"105", "0", "100", "100", "5", true, true, "", "0"},
        {"0", "105", "100", "100", "5", false, false, "Verifique o total do consulta cheque", "0"},
        {"0", "105", "100", "100", "0", false, false, "", "0"},
    };
    for (const auto& c : casos) {
        TLimitesCartao l;
        l.CA = C(c.ca);
        l.CC = C(c.cc);
        l.SomaGrade = C(c.soma);
        // The rows can add up to more than the grid sum: a card of 10 after 50 in cash informs 60
        // while the grid sum stays at 50.
        l.Informado = C(c.informado ? c.informado : c.soma);
        l.Devido = C(c.devido);
        l.FaltaPagar = C(c.falta);
        l.ClientePadrao = c.padrao;
        l.TrocoEmCartao = c.trocoEmCartao;
        const auto r = VerificaLimitesCartao(l);
        // An empty message means the confirmation may go on.
        EXPECT_EQ(r.Mensagem, c.mensagem) << c.ca << "/" << c.soma;
        // The card change is checked on refusals too, where it must be zero.
        EXPECT_EQ(r.TrocoCartao, C(c.troco)) << c.ca << "/" << c.soma;
    }
}

TEST(Bandeiras, TEFEPOS) {
    // The two code tables are separate: ELO has no code of its own here and falls to "99", but is
    // "06" in the POS table. Unknown and empty names also give "99".
    const std::pair<const char*, const char*> tef[] = {
        {"VISA Electron", "01"}, {"MAESTRO", "02"}, {"AMEX", "03"}, {"SOROCRED", "04"},
        {"Mastercard", "99"}, {"ELO", "99"}, {"", "99"},
    };
    for (const auto& [nome, codigo] : tef) EXPECT_EQ(BandeiraTEF(nome), codigo) << nome;
    const std::pair<const char*, const char*> pos[] = {
        {"VISA", "01"}, {"ELO", "06"}, {"CABAL", "09"}, {"OUTROS", "99"}, {"", "99"},
    };
    for (const auto& [nome, codigo] : pos) EXPECT_EQ(CodigoBandeiraPOS(nome), codigo) << nome;
}

TEST(FormasPagamento, LinhasEOTroco) {
    // Codes of the payment forms; `tr` and `tv` are the two that can receive the change row.
    const int dn = 1, ca = 3, tr = 9, tv = 10;
    struct Caso {
        const char* nome;
        std::vector<TPagamentoLinha> pagos;
        const char *total, *ajuste;
        int troco;
        std::vector<TLinhaFormaPagamento> linhas;
    };
    // The change is what was paid minus the total plus the adjustment: 45 - (50 - 5) = 0. Its row,
    // marked true, closes the list even at zero, while payments of zero are dropped.
    const std::vector<Caso> casos = {
        {"cash exact", {{dn, C("50"), "", ""}}, "50", "0", tr,
         {{dn, C("50"), false, "", ""}, {tr, C("0"), true, "", ""}}},
        {"voucher change", {{dn, C("60"), "", ""}}, "50", "0", tv,
         {{dn, C("60"), false, "", ""}, {tv, C("10"), true, "", ""}}},
        {"discount, zero rows skipped, card data", {{dn, C("0"), "", ""}, {ca, C("45"), "02", "123456"}}, "50", "-5", tr,
         {{ca, C("45"), false, "02", "123456"}, {tr, C("0"), true, "", ""}}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LinhasFormasPagamento(c.pagos, C(c.total), C(c.ajuste), c.troco), c.linhas) << c.nome;
}

// The printer takes no payment once paid in full: the one reaching the total goes last.
TEST(FormasPagamento, OrdemNaImpressora) {
    using Ordem = std::optional<std::vector<std::size_t>>;
    // Each queue entry is an amount and whether it is cash; `ordem` holds indexes into the queue,
    // and nullopt means no order works.
    struct Caso {
        const char* nome;
        std::vector<TPagamentoNaFila> fila;
        const char* devido;
        Ordem ordem;
    };
    // The last payment must be larger than the change, or the others would already cover the
    // total. With 5, 30 and 30 against 57,8 the change is 7,2, so the cash of 5 cannot close and
    // the cash of 30 does. With three of 30 against 50 the change is 40 and none can. An empty
    // queue is an empty order, not a failure.
    const std::vector<Caso> casos = {
        {"short of the total: as they came", {{C("30"), true}, {C("20"), false}}, "57,8", Ordem{{0, 1}}},
        {"exact", {{C("37,8"), true}, {C("20"), false}}, "57,8", Ordem{{0, 1}}},
        {"cash covers, card past it: cash last", {{C("57,8"), true}, {C("10"), false}}, "57,8", Ordem{{1, 0}}},
        {"card covers, cash smaller than the change: card last", {{C("10"), true}, {C("57,8"), false}}, "57,8",
         Ordem{{0, 1}}},
        {"neither alone: cash last", {{C("40"), true}, {C("20"), false}}, "57,8", Ordem{{1, 0}}},
        {"the first cash above the change", {{C("5"), true}, {C("30"), false}, {C("30"), true}}, "57,8",
         Ordem{{0, 1, 2}}},
        {"no cash: the first above the change", {{C("50"), false}, {C("20"), false}}, "57,8", Ordem{{1, 0}}},
        {"every payment below the change", {{C("30"), true}, {C("30"), false}, {C("30"), false}}, "50", std::nullopt},
        {"nothing", {}, "10", Ordem{std::vector<std::size_t>{}}},
    };
    for (const auto& c : casos) EXPECT_EQ(OrdemNaImpressora(c.fila, C(c.devido)), c.ordem) << c.nome;
}

TEST(FormasPagamento, RecebiveisDoCartao) {
    // The last argument is the interval in days, multiplied by the instalment number: 30, 60, 90.
    // Values are split to four decimals, with the remainder in the last instalment.
    EXPECT_EQ(ParcelasCartao(C("100"), 3, 30),
              (std::vector<TParcelaCartao>{{1, 30, C("33,3333")}, {2, 60, C("33,3333")}, {3, 90, C("33,3334")}}));
    EXPECT_EQ(ParcelasCartao(C("80"), 1, 1), (std::vector<TParcelaCartao>{{1, 1, C("80")}}));
}

}  // namespace
}  // namespace pos::checkout
