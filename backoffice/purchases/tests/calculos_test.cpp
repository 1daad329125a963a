// The purchase arithmetic as plain functions: document masks, the item's
// base under "BCR(%)", the header shares and the unit cost, the
// apportioning of a past purchase, the book lines per group and the
// supplier line's taxes and recalculation.
#include <backoffice/purchases/custos.h>
#include <backoffice/purchases/importacao.h>
#include <backoffice/purchases/livro.h>

#include <gtest/gtest.h>

namespace {

using namespace backoffice::purchases;
using platform::sys::Currency;

Currency M(const char* s) { return Currency::FromString(s); }

TEST(MascaraCPFCNPJ, PorQuantidadeDeDigitos) {
    struct { const char *in, *out; } casos[] = {
        {"11222333000181", "11.222.333/0001-81"}, {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"12345678909", "123.456.789-09"},       {"1234567890", "012.345.678-90"},
        {"222333000181", "00.222.333/0001-81"},  {"123456789", ""},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(MascaraCPFCNPJ(c.in), c.out) << c.in;
    EXPECT_EQ(FormataCNPJ("12345678901"), "");
    EXPECT_EQ(FormataCPF("123456789"), "");
}

TEST(ItemEntrada, BaseComBcrEGrupoSimples) {
    ItemEntrada i;
    i.quant = M("10");
    i.unit = M("16");
    i.stValor = M("10");
    i.bcr = M("12");
    i.aliquota = M("18");
    i.tipoGrupo = "TRI";
    const auto v = CalculaItem(i, {});
    EXPECT_EQ(v.total, M("170"));  // goods + ST, IPI apart
    EXPECT_EQ(v.base, M("106,6667"));  // two thirds of 160
    EXPECT_EQ(v.icms, M("19,2"));      // 12 % of 160
    i.tipoGrupo = "SN ";
    const auto sn = CalculaItem(i, {});
    EXPECT_EQ(sn.base, Currency());
    EXPECT_EQ(sn.icms, Currency());
    i.tipoGrupo = "TRI";
    i.bcr = Currency();
    EXPECT_EQ(CalculaItem(i, {}).base, M("160"));
}

TEST(ItemEntrada, TaxasDoCabecalhoECusto) {
    CabecalhoEntrada c{M("1000"), M("20"), M("50"), M("30"), M("80"), true, false, false};
    const auto t = BuscaTaxas(c);
    EXPECT_EQ(t.acrescimo, M("2"));
    EXPECT_EQ(t.desconto, M("5"));
    EXPECT_EQ(t.frete, M("3"));
    EXPECT_EQ(t.subTrib, Currency());  // not included
    EXPECT_EQ(BuscaTaxas({}).frete, Currency());  // no products: no share, no division

    // unit 10, qty 4, discount 4 (1/unit), IPI 10 % of (10 − 1), surcharge 2 % and freight 3 % of 10.
    EXPECT_EQ(CalculaCusto(t, false, M("10"), M("4"), M("4"), Currency(), M("10"), Currency(), Currency(), Currency()),
              M("10,4"));
    // Without the discount: neither in the cost nor under the IPI.
    EXPECT_EQ(CalculaCusto(t, true, M("10"), M("4"), M("4"), Currency(), M("10"), Currency(), Currency(), Currency()),
              M("11,5"));
    EXPECT_EQ(CalculaCusto(t, false, M("10"), Currency(), M("4"), Currency(), Currency(), Currency(), Currency(),
                           Currency()),
              M("10,5"));  // quantity 0: no per-unit shares
}

TEST(ItemEntrada, RecalculoSemItemSTZeraTaxa) {
    EXPECT_EQ(TaxaSubstituicao(M("30"), Currency()), Currency());
    EXPECT_EQ(TaxaSubstituicao(M("30"), M("300")), M("10"));
    CabecalhoEntrada c;
    c.totalProdutos = M("200");
    c.frete = M("20");  // not included: no cost, but the share is written
    ItemRecalculo i{M("2"), M("50"), Currency(), Currency(), M("10"), Currency(), M("18"), "ST"};
    const auto r = RecalculaItem(i, c, BuscaTaxas(c), M("10"));
    EXPECT_EQ(r.frete, M("10"));
    EXPECT_EQ(r.percSt, M("10"));
    EXPECT_EQ(r.total, M("110"));
    EXPECT_EQ(r.custo, M("60"));  // 50 + IPI 5 + ST 5
    i.tipoGrupo = "TRI";
    EXPECT_EQ(RecalculaItem(i, c, BuscaTaxas(c), M("10")).percSt, Currency());
}

TEST(ItemEntrada, CfopPorEstadoEGrupo) {
    CfopsTipoES c{1102, 1403, 2102, 2403};
    EXPECT_EQ(BuscaCFOP(c, true, "ST "), 1403);
    EXPECT_EQ(BuscaCFOP(c, true, "TRI"), 1102);
    EXPECT_EQ(BuscaCFOP(c, false, "ST"), 2403);
    EXPECT_EQ(BuscaCFOP(c, false, "ISE"), 2102);
}

TEST(Rateio, ExemploDaCompra) {
    const auto r = CalculaRateio({M("1100"), M("50"), M("100"), Currency(), M("20"), true, true});
    EXPECT_EQ(r.percFrete, M("4,5455"));
    EXPECT_EQ(r.mercadorias, M("1020"));
    EXPECT_EQ(r.percSub, M("9,8039"));
    EXPECT_EQ(r.percDesconto, M("1,9608"));
    const auto u = ValoresPorUnidade(r, M("10"), Currency(), Currency());
    EXPECT_EQ(u.frete.RoundTo(2), M("0,45"));
    EXPECT_EQ(u.desconto.RoundTo(2), M("0,2"));
    EXPECT_EQ(u.subTrib.RoundTo(2), M("0,98"));
    // Freight not included: 0; nothing to divide by: 0.
    EXPECT_EQ(CalculaRateio({M("1100"), M("50"), Currency(), Currency(), Currency(), false, false}).percFrete, Currency());
    const auto zero = CalculaRateio({Currency(), M("50"), Currency(), Currency(), Currency(), true, false});
    EXPECT_EQ(zero.percFrete, Currency());
}

TEST(Livro, LinhaPorTipoDeGrupo) {
    struct Caso {
        const char* tipo;
        bool outras;
        const char *total, *isentas, *outrasV, *retido;
    } casos[] = {
        {"ISE", false, "110", "100", "0", "0"}, {"NT ", false, "110", "100", "0", "0"},
        {"OUT", false, "110", "0", "110", "0"}, {"ST", false, "110", "0", "110", "7"},
        {"TRI", false, "110", "40", "10", "0"}, {"TRI", true, "110", "0", "50", "0"},
        {"SN", false, "110", "0", "110", "0"},
    };
    for (const auto& c : casos) {
        GrupoLivro g{1102, c.tipo, M("18"), M("100"), M("60"), M("10,8"), M("10"), Currency()};
        const auto l = CalculaLinhaLivro(g, c.outras, M("7"), M("70"));
        EXPECT_EQ(l.valorTotal, M(c.total)) << c.tipo;
        EXPECT_EQ(l.isentas, M(c.isentas)) << c.tipo;
        EXPECT_EQ(l.outras, M(c.outrasV)) << c.tipo;
        EXPECT_EQ(l.icmsRetido, M(c.retido)) << c.tipo;
    }
    // The typed IPI wins over the one from the rates.
    GrupoLivro g{1102, "OUT", M("0"), M("100"), Currency(), Currency(), M("10"), M("3")};
    EXPECT_EQ(CalculaLinhaLivro(g, false, {}, {}).outras, M("103"));
}

TEST(Livro, CfopDeEntrada) {
    for (const char* ok : {"1102", "2403", " 1910"}) EXPECT_TRUE(CfopValidoParaEntradas(ok)) << ok;
    // Kept as the register has it: 3xxx is refused here although the entry taxes allow it.
    for (const char* nao : {"5102", "6102", "7102", "3102", ""}) EXPECT_FALSE(CfopValidoParaEntradas(nao)) << nao;
}

// GCC 12 sees the short strings assigned below as read before they are set
// (its inlined copy of the small-string buffer): a false positive.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
TEST(Importacao, TributosDaLinha) {
    TributacaoEntrada t;
    t.origem = "0";
    t.cstDentro = "00";
    t.cstFora = "20";
    t.icmsDentro = 1;
    t.icmsFora = 2;
    t.cfopDentro = 1102;
    t.cfopFora = 2102;
    t.aliqIcmsDentro = M("18");
    t.aliqIcmsFora = M("12");
    t.reduFora = M("10");
    t.temSubstituicao = true;
    t.agregDentro = M("40");
    t.destacaIcmsDentro = t.destacaIcmsFora = true;
    t.pisDentro = true;
    t.pis = M("1,65");
    t.cofins = M("7,6");
    const auto d = TributosDaLinha(t, true);
    EXPECT_EQ(d.cfop, 1102);
    EXPECT_EQ(d.cst, "000");
    EXPECT_EQ(d.percSt, M("40"));
    EXPECT_EQ(d.aliqPis, M("1,65"));
    const auto f = TributosDaLinha(t, false);
    EXPECT_EQ(f.cfop, 2102);
    EXPECT_EQ(f.cst, "020");
    EXPECT_EQ(f.percBcr, M("10"));
    EXPECT_EQ(f.percSt, Currency());  // never substitution from outside
    EXPECT_EQ(f.aliqPis, Currency());
    t.destacaIcmsDentro = false;
    const auto n = TributosDaLinha(t, true);
    EXPECT_EQ(n.cst, "040");
    EXPECT_EQ(n.percIcms, Currency());
}
#pragma GCC diagnostic pop

TEST(Importacao, RecalculoETotais) {
    LinhaGravada l{M("10"), M("10"), M("10"), M("18"), M("10"), M("40"), M("5"), M("1,65"), M("7,6"), true};
    const auto r = RecalculaLinha(l, true);
    EXPECT_EQ(r.liquido, M("90"));
    EXPECT_EQ(r.base, M("81"));  // 10 % off the base
    EXPECT_EQ(r.icms, M("14,58"));
    EXPECT_EQ(r.baseSt, M("113,4"));
    EXPECT_EQ(r.st, M("5,832"));
    EXPECT_EQ(r.ipi, M("4,5"));
    EXPECT_EQ(r.total, M("95,832"));
    // No substitution from another state; no ICMS when the CFOP does not highlight it.
    EXPECT_EQ(RecalculaLinha(l, false).st, Currency());
    l.destacaIcms = false;
    EXPECT_EQ(RecalculaLinha(l, true).icms, Currency());

    // The header: discount and taxes once, freight, insurance and other charges kept.
    LinhaGravada g;
    g.quant = g.unit = g.desconto = M("10");
    const auto t = TotalizaEntrada({r}, {g}, M("7"), M("2"), M("1"));
    EXPECT_EQ(t.produtos, M("100"));
    EXPECT_EQ(t.desconto, M("10"));
    EXPECT_EQ(t.total, M("95,832") + M("4,5") + M("10"));
}

}  // namespace
