/*
 * Checks the checkout's rules with GoogleTest, from reading a typed or scanned code through
 * pricing, discounts and receipt lines to fiscal codes and spreading a discount over the items.
 * The tests pass literal inputs to free functions and compare exact results, so a change in
 * rounding, padding or spacing shows up as a failure. They share no fixture or mutable state, only
 * the money helper, and can run in any order.
 */
#include "pos/sale/fiscal.h"
#include "pos/sale/regras.h"

#include <gtest/gtest.h>

namespace pos::venda {
namespace {

// Money and quantities are written as text with a decimal comma, so expected values never pass
// through binary floating point.
Currency C(const char* s) { return Currency::FromString(s); }

TEST(Prefixos, PeQPedemPrecoEQuantidade) {
    struct Caso {
        const char* texto;
        bool pq;
        const char* codigo;
        bool preco, quantidade;
    } casos[] = {
        {"Q7891", false, "7891", false, true},  {"PQ7891", false, "7891", true, true},
        {"qp7891", false, "7891", false, true},  // a "P" counts only in first place, and still goes
        {"7891", false, "7891", false, false},   {"7891", true, "7891", true, true},
        {"pq", false, "", true, true},
    };
    for (const Caso& c : casos) {
        const CodigoDigitado d = Prefixos(c.texto, c.pq);
        EXPECT_EQ(d.codigo, c.codigo) << c.texto;
        EXPECT_EQ(d.pedirPreco, c.preco) << c.texto;
        EXPECT_EQ(d.pedirQuantidade, c.quantidade) << c.texto;
    }
    // Padding only lengthens: a code already over the width comes back whole, not cut.
    EXPECT_EQ(CompletaZeros("123", 6), "000123");
    EXPECT_EQ(CompletaZeros("1234567", 6), "1234567");
}

TEST(EtiquetaDeBalanca, PesoOuPrecoNasPosicoesOitoADoze) {
    // Digits 2 to 6, 00123, give the code, and digits 8 to 12, 01234, give the value: 1,234 as a
    // weight with three decimals, or 12,34 as a price with two. The last digit plays no part in
    // the result; the EAN-13 check digit here would be 2, yet the label is accepted.
    auto peso = LeEtiquetaBalanca("2001230012345", 5, 1, false, 0);
    ASSERT_TRUE(peso);
    EXPECT_EQ(peso->codigo, "123");
    EXPECT_TRUE(peso->peso);
    EXPECT_EQ(peso->valor, C("1,234"));
    auto preco = LeEtiquetaBalanca("2001230012345", 5, 0, true, 6);
    ASSERT_TRUE(preco);
    EXPECT_EQ(preco->codigo, "000123");
    EXPECT_FALSE(preco->peso);
    EXPECT_EQ(preco->valor, C("12,34"));
    EXPECT_EQ(QuantidadeDaEtiqueta(C("12,34"), C("10")), C("1,234"));
    // To the register's quantity decimals: 12,34 / 39,90 = 0,30927...
    EXPECT_EQ(QuantidadeDaEtiqueta(C("12,34"), C("39,9"), 3), C("0,309"));
    EXPECT_EQ(QuantidadeDaEtiqueta(C("12,34"), C("39,9"), 2), C("0,31"));
    // A zero unit price must give a zero quantity instead of a division by zero.
    EXPECT_EQ(QuantidadeDaEtiqueta(C("12,34"), Currency(), 3), Currency());
    // Refused in turn: a first digit other than 2, twelve digits, fourteen digits, and a letter
    // among the code digits.
    for (const char* nao : {"1001230012345", "200123001234", "20012300123456", "20012A0012345"})
        EXPECT_FALSE(LeEtiquetaBalanca(nao, 5, 1, false, 0)) << nao;
}

TEST(TotaisDoItem, TruncadoOuArredondadoEDescontos) {
    // The flag selects truncation: 3 x 0,333 = 0,999 becomes 0,99 with it and 1,00 without.
    EXPECT_EQ(TotalItemCupom(C("3"), C("0,333"), true), C("0,99"));
    EXPECT_EQ(TotalItemCupom(C("3"), C("0,333"), false), C("1,00"));
    EXPECT_EQ(TotalItemCupom(C("1"), C("2,675"), false), C("2,68"));  // half to even
    EXPECT_EQ(TotalItemCupom(C("1"), C("2,665"), false), C("2,66"));
    EXPECT_EQ(DescontoDigitado(C("3"), C("2,50"), C("10"), "%"), C("0,75"));
    // An empty type counts as a percentage: 10% of 3 x 2,50 = 0,75. With "$" the typed amount
    // applies once to the whole line, not to each unit.
    EXPECT_EQ(DescontoDigitado(C("3"), C("2,50"), C("10"), ""), C("0,75"));
    EXPECT_EQ(DescontoDigitado(C("3"), C("2,50"), C("1,5"), "$"), C("1,5"));
    EXPECT_EQ(TotalItemEdicao(C("2"), C("10"), C("10"), "%"), C("18"));
    EXPECT_EQ(TotalItemEdicao(C("2"), C("10"), C("1,5"), "$"), C("18,5"));
    // "$" 1,50 and a reduction of 0,10 on 3 units.
    EXPECT_EQ(*LinhaAjusteItem(DescontoDigitado(C("3"), C("1"), C("1,5"), "$") + ReducaoPromocional(C("0,1"), C("3"))),
              "Desconto Item                                   1,80");
    // The sign picks the label, and a surcharge prints without its minus. Zero yields no line at
    // all.
    EXPECT_EQ(*LinhaAjusteItem(C("-2")), "Acréscimo Item                                  2,00");
    EXPECT_FALSE(LinhaAjusteItem(Currency()));
}

TEST(CupomDaTela, LinhasDoItem) {
    const auto cab = CabecalhoCupom();
    ASSERT_EQ(cab.size(), 5u);
    EXPECT_EQ(cab[0], "                C U P O M  F I S C A L");
    EXPECT_EQ(cab[3], "QTD.  UND.   VL.UNIT(  R$)      ST      VL.ITEM(  R$)");
    EXPECT_EQ(cab[4], std::string(54, '-'));
    LinhaItem i{12, "7891000315507", "CERVEJA LATA 350ML ESPECIAL PURO MALTE", "UN", true, C("1234,5"), C("3,5"),
                C("4320,75")};
    const auto l = LinhasItemCupom(i);
    // The barcode is zero-filled to 14 digits and the description cut to 24 characters. An empty
    // barcode still prints 14 zeros, which keeps the columns after it in place.
    EXPECT_EQ(l[0], "12  07891000315507 Pp CERVEJA LATA 350ML ESPEC");
    EXPECT_EQ(l[1], "    1.234,500 UN X           3,50             4.320,75");
    i.codigoBarra.clear();
    i.promocao = false;
    i.quantidade = C("1");
    i.unidade.clear();
    EXPECT_EQ(LinhasItemCupom(i)[0].substr(0, 19), "12  00000000000000 ");
    EXPECT_EQ(LinhasItemCupom(i)[1].substr(0, 14), "      1,000   ");
    EXPECT_EQ(LinhaCancelamentoItem(3), "     Cancelamento do Item: 3");
}

}  // namespace
}  // namespace pos::venda

namespace pos {
namespace {

TEST(DocumentoDaVenda, CodigosEChaves) {
    // The number is zero-filled to 12 digits before the check digit: 12 + 3 x 16 = 60, a multiple
    // of 10, so the digit is 0.
    EXPECT_EQ(GeraCodigoEAN13("1234567"), "0000012345670");
    EXPECT_TRUE(EAN13Valido("7891000315507"));
    for (const char* nao : {"7891000315508", "78910003", "", "789100031550A"}) EXPECT_FALSE(EAN13Valido(nao)) << nao;
    const std::string chave = "35261211222333000181650010000001231000001239";
    EXPECT_EQ(ExtraiChaveAcesso("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe:" + chave + "]"),
              chave);
    // The key may also sit inside quotes, after a word; the bracketed text that follows must not
    // be taken for it.
    EXPECT_EQ(ExtraiChaveAcesso("Duplicidade \"chave " + chave + "\" [nRec:123]"), chave);
    EXPECT_EQ(ExtraiChaveAcesso("sozinha"), "");
    // Weights rise from 2 at the right: 3x2 + 2x3 + 1x4 + 1x5 = 21, and 11 - 10 = 1. A remainder
    // of 0 would give 11, which becomes 0.
    EXPECT_EQ(DigitoModulo11("1123"), 1);  // 21 % 11 = 10
    EXPECT_EQ(DigitoModulo11("0"), 0);
    EXPECT_EQ(TextoDAVRodape(123), "0000000123" + std::string(38, ' '));
    struct {
        const char* descricao;
        const char* tPag;
    } pag[] = {{"DINHEIRO", "01"},       {"CARTAO DEBITO", "04"}, {"CARTÃO CREDITO", "03"}, {"A PRAZO", "05"},
               {"PIX", "17"},            {"CHEQUE", "99"},        {"CARTAO A PRAZO", "05"}};
    // "CARTAO A PRAZO" matches two kinds, and the deferred payment must win over the card.
    for (const auto& p : pag) EXPECT_EQ(TipoPagamentoNFCe(p.descricao), p.tPag) << p.descricao;
}

// The checkout's discount over the items: the equal share where an item can
// take it, never more than an item's value less one cent, the total kept.
TEST(RateioDoDesconto, CotaIgualOndeCabeENuncaAcimaDoItem) {
    using venda::C;
    struct Caso {
        const char* nome;
        std::vector<const char*> valores;
        const char* desconto;
        std::vector<const char*> cotas;
    };
    // In the second case the share 3,33 exceeds what the 2,00 item can take, so it gets 1,99 and
    // the other 8,01 is split as 4,00 and 4,01. A new case needs a discount no larger than the sum
    // of the values less one cent per item, or the limit and the total cannot both hold.
    const std::vector<Caso> casos = {
        {"equal, the cent on the last", {"27,90", "27,90", "27,90"}, "10", {"3,33", "3,33", "3,34"}},
        {"one item below the share", {"27,90", "2,00", "27,90"}, "10", {"4,00", "1,99", "4,01"}},
        {"three items far below", {"27,90", "2,00", "2,00", "2,00"}, "20", {"14,03", "1,99", "1,99", "1,99"}},
        {"a one-cent item takes nothing", {"0,01", "10,00"}, "1", {"0", "1"}},
        {"the rest goes back over the share", {"9,99", "0,50", "9,99"}, "6", {"2,76", "0,49", "2,75"}},
        {"no discount", {"5,00", "5,00"}, "0", {"0", "0"}},
        {"rounded down, the cent taken back", {"1,00", "1,00", "1,00"}, "0,02", {"0,01", "0,01", "0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<Currency> valores;
        for (const char* v : c.valores) valores.push_back(C(v));
        const std::vector<Currency> cotas = venda::RateiaDesconto(valores, C(c.desconto));
        // Shares match items by position, so a size mismatch must stop the test before the
        // indexing below.
        ASSERT_EQ(cotas.size(), valores.size());
        Currency soma;
        for (std::size_t i = 0; i < cotas.size(); ++i) {
            EXPECT_EQ(cotas[i], C(c.cotas[i])) << "item " << i + 1;
            EXPECT_LE(cotas[i], valores[i] - C("0,01")) << "item " << i + 1;
            soma += cotas[i];
        }
        EXPECT_EQ(soma, C(c.desconto));
    }
}

}  // namespace
}  // namespace pos
