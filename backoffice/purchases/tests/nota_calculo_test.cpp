// The invoice arithmetic: item taxes under both readings of the reduction,
// the discount and freight shares, the note total, the instalment split,
// the book lines and the summary-map proposal.
#include <backoffice/purchases/nota_calculo.h>
#include <common/testing/cst_ipi.h>

#include <iterator>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace backoffice::purchases;
using platform::sys::Currency;
using platform::sys::EncodeDate;

// The cases write the decimal separator as a comma or as a point (1,65 and 3.33), so the parser
// has to take both.
Currency C(const char* s) { return Currency::FromString(s); }

// A plain sale line for the tests to alter. destacaIcms is set because a line without it gets a
// base, ICMS and rate of zero.
ItemCalculo Item(const char* quant, const char* unit, const char* aliq) {
    ItemCalculo i;
    i.quant = C(quant);
    i.unit = C(unit);
    i.aliq = C(aliq);
    i.destacaIcms = true;
    i.cfop = "5102";
    return i;
}

const RegraCalculo kNota{};  // invoice form: percent off the base, ST over the net value
// Reads reducaoIcms as the rate to arrive at: 12 against an aliq of 18 leaves a base of 100 x 12 /
// 18 = 66.67 and an ICMS of 12.
const RegraCalculo kDadosNota{LeituraReducaoIcms::AliquotaEfetiva, true};

struct CasoItem {
    const char* nome;
    ItemCalculo item;
    RegraCalculo regra;
    const char *base, *icms, *baseSt, *st, *total;
};

class ImpostosItem : public ::testing::TestWithParam<CasoItem> {};

TEST_P(ImpostosItem, BaseIcmsESubstituicao) {
    const auto& c = GetParam();
    // A one-item note with no freight or discount, so no share enters the tax figures; at(0)
    // throws instead of reading past an empty result.
    auto v = CalculaItens({c.item}, {}, c.regra).at(0);
    EXPECT_EQ(v.baseCalculo, C(c.base)) << v.baseCalculo.ToString();
    EXPECT_EQ(v.valorIcms, C(c.icms)) << v.valorIcms.ToString();
    EXPECT_EQ(v.baseSubtrib, C(c.baseSt)) << v.baseSubtrib.ToString();
    EXPECT_EQ(v.valorSubtrib, C(c.st)) << v.valorSubtrib.ToString();
    EXPECT_EQ(v.valorTotal, C(c.total)) << v.valorTotal.ToString();
}

ItemCalculo ComReducao(ItemCalculo i, const char* r) { i.reducaoIcms = C(r); return i; }
// The ST base is 100 raised by 40 %, 140. A destination rate of 0 falls back on the item's own 18
// %: 25.20 less the ICMS of 18 leaves 7.20. With 12 it is 16.80 less 18, -1.20, and the negative
// amount is kept, not cut to zero.
ItemCalculo ComSt(ItemCalculo i, const char* mva, const char* destino) {
    i.subTributaria = true;
    i.vrAgregado = C(mva);
    i.aliquotaForaEstado = C(destino);
    return i;
}
// The PIS and COFINS rates are filled in so that the zeros expected come from the missing destaque
// and not from missing rates.
ItemCalculo SemDestaque(ItemCalculo i) { i.destacaIcms = false; i.aliqPis = C("1,65"); i.aliqCofins = C("7,6"); return i; }

// GoogleTest builds the test names from nome, so these have to be unique and hold only ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImpostosItem,
    ::testing::Values(
        CasoItem{"tres_a_dez", Item("3", "10", "18"), kNota, "30", "5,4", "0", "0", "30"},
        // 30 − 9.999 = 20.001, rounded where it is made: base 20.00, ICMS 3.60 (from the base declared).
        CasoItem{"reducao_da_base", ComReducao(Item("3", "10", "18"), "33,33"), kNota, "20", "3,6", "0", "0", "30"},
        CasoItem{"st_mva_40", ComSt(Item("1", "100", "18"), "40", "0"), kNota, "100", "18", "140", "7,2", "107,2"},
        CasoItem{"st_destino_12", ComSt(Item("1", "100", "18"), "40", "12"), kNota, "100", "18", "140", "-1,2",
                 "98,8"},
        // The movement's invoice reads 12 as the effective rate.
        CasoItem{"aliquota_efetiva", ComReducao(Item("1", "100", "18"), "12"), kDadosNota, "66,67", "12", "0", "0",
                 "100"},
        CasoItem{"st_sobre_base", ComSt(Item("1", "100", "18"), "40", "0"), kDadosNota, "100", "18", "140", "7,2",
                 "107,2"},
        CasoItem{"sem_aliquota", Item("2", "10", "0"), kNota, "0", "0", "0", "0", "20"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(CalculaItens, CfopSemDestaqueZeraIcmsPisCofinsEAliquota) {
    auto v = CalculaItens({SemDestaque(Item("1", "100", "18"))}, {}, kNota).at(0);
    EXPECT_EQ(v.baseCalculo, Currency());
    EXPECT_EQ(v.valorIcms, Currency());
    EXPECT_EQ(v.aliq, Currency());
    EXPECT_EQ(v.valorPis, Currency());
    EXPECT_EQ(v.valorCofins, Currency());
}

TEST(CalculaItens, PisECofinsSobreABaseDoIcmsSoComPis) {
    auto com = Item("1", "100", "18");
    com.aliqPis = C("1,65");
    com.aliqCofins = C("7,6");
    auto sem = Item("1", "100", "18");
    // COFINS is typed without a PIS rate, and the amount expected for this item is then zero.
    sem.aliqCofins = C("7,6");
    auto v = CalculaItens({com, sem}, {}, kNota);
    EXPECT_EQ(v[0].bcPis, C("100"));
    EXPECT_EQ(v[0].valorPis, C("1,65"));
    EXPECT_EQ(v[0].valorCofins, C("7,6"));
    EXPECT_EQ(v[1].valorCofins, Currency());
}

TEST(CalculaItens, DescontoEFreteRateados) {
    auto a = Item("1", "100", "18");
    auto b = Item("1", "300", "18");
    // The extras are read as freight, discount and products total. The shares go by value: 40 x
    // 100 / 400 = 10 and 40 x 300 / 400 = 30, and the ICMS base falls with the net value, to 90.
    auto v = CalculaItens({a, b}, {Currency(), C("40"), C("400")}, kNota);
    EXPECT_EQ(v[0].liquido, C("90"));
    EXPECT_EQ(v[1].liquido, C("270"));
    EXPECT_EQ(v[0].baseCalculo, C("90"));
    // The stored discount is the share the value and base were lowered by, under either rule.
    EXPECT_EQ(v[0].desconto, C("10"));
    EXPECT_EQ(v[1].desconto, C("30"));
    auto p = CalculaItens({a, b}, {Currency(), C("40"), C("400")}, kDadosNota);
    EXPECT_EQ(p[0].desconto, C("10"));
    EXPECT_EQ(p[1].desconto, C("30"));

    auto f = CalculaItens({Item("1", "60", "0"), Item("1", "40", "0")}, {C("10"), Currency(), C("100")}, kNota);
    EXPECT_EQ(f[0].frete, C("6"));
    EXPECT_EQ(f[1].frete, C("4"));
}

TEST(CalculaItens, IsentasEOutrasPeloTipoDoGrupo) {
    auto ise = Item("1", "50", "0");
    ise.tipoGrp = "ISE ";
    auto st = Item("1", "20", "0");
    st.tipoGrp = "ST";
    auto tri = Item("1", "10", "18");
    tri.tipoGrp = "TRI";
    auto v = CalculaItens({ise, st, tri}, {}, kNota);
    EXPECT_EQ(v[0].isentas, C("50"));
    EXPECT_EQ(v[0].outras, Currency());
    EXPECT_EQ(v[1].outras, C("20"));
    EXPECT_EQ(v[2].isentas + v[2].outras, Currency());
}

// The CST IPI decides whether the rate typed is charged: a code is read trimmed, and an empty
// or unknown one is taken as 00 (taxed), as the NF-e takes it.
TEST(CalculaItens, IpiSoSobCstTributado) {
    std::vector<std::pair<const char*, bool>> casos(std::begin(common::testing::kCstsIpi),
                                                    std::end(common::testing::kCstsIpi));
    // 053 is not read as 53, which is untaxed, but as an unknown code, so its IPI is charged.
    casos.insert(casos.end(), {{" 53 ", false}, {"53 ", false}, {"", true}, {"06", true}, {"56", true},
                               {"5", true}, {"053", true}, {"XX", true}});
    for (const auto& [cst, tributado] : casos) {
        EXPECT_EQ(IpiTributado(cst), tributado) << "'" << cst << "'";
        auto i = Item("3", "10", "18");
        i.aliqIpi = C("10");
        i.ipiTributado = IpiTributado(cst);
        // IPI is 10 % of the gross 30, not of the value after the discount share. However the two
        // shares are rounded, they must add back to 3.33: 35 + 3 - 3.33 = 34.67, or 31.67 without
        // the IPI. A products total of zero does not stop the discount from being spread.
        const auto v = CalculaItens({i, Item("1", "5", "18")}, {Currency(), C("3.33"), Currency()}, kNota);
        EXPECT_EQ(v[0].valorIpi, tributado ? C("3") : Currency()) << "'" << cst << "'";
        EXPECT_EQ(OperacaoDoItem(v[0]) + OperacaoDoItem(v[1]), tributado ? C("34.67") : C("31.67")) << "'" << cst << "'";
    }
}

TEST(CalculaItens, NotaVaziaOuSemValorRecusada) {
    EXPECT_EQ(RecusaCalculo({}, {}), "Nota fiscal sem itens");
    EXPECT_EQ(RecusaCalculo({Item("1", "0", "18")}, {}), "Nota fiscal sem valor");
    // A freight to spread over a products total of zero is refused, though the item itself is
    // worth 10; the next line passes the same zero total without a freight.
    EXPECT_EQ(RecusaCalculo({Item("1", "10", "18")}, {C("5"), Currency(), Currency()}), "Nota fiscal sem valor");
    EXPECT_FALSE(RecusaCalculo({Item("1", "10", "18")}, {}).has_value());
    // Computing an empty note throws instead of giving an empty list; a caller that wants the
    // message asks RecusaCalculo first.
    EXPECT_THROW(CalculaItens({}, {}, kNota), std::invalid_argument);
}

TEST(SomaTotais, TotalDaNotaComAcrescimosEDesconto) {
    auto st = ComSt(Item("1", "100", "18"), "40", "0");
    st.aliqIpi = C("10");
    auto v = CalculaItens({st}, {}, kNota);
    // The ST stays 7.20 with an IPI of 10 on the item, so under this rule the IPI is not in the ST
    // base; with it the base would be 110 x 1.4 = 154 and the ST 9.72.
    auto t = SomaTotais(v, {C("5"), C("2"), C("1"), C("3")});
    EXPECT_EQ(t.totalProdutos, C("100"));
    EXPECT_EQ(t.ipi, C("10"));
    EXPECT_EQ(t.valorSub, C("7,2"));
    EXPECT_EQ(t.totalNota, C("122,2"));  // 1 + (2 + (5 + (100 + 10 + 7.2 − 3)))
}

struct CasoParcelas {
    const char* nome;
    const char *total, *frete;
    // Reads as number of instalments, days to the first, days between them, whether there is a
    // down payment, and its percentage.
    PlanoPagamento plano;
    std::vector<std::pair<int, const char*>> parcelas;
};

class Parcelas : public ::testing::TestWithParam<CasoParcelas> {};

TEST_P(Parcelas, Valores) {
    const auto& c = GetParam();
    auto p = DivideParcelas(C(c.total), C(c.frete), c.plano, EncodeDate(2026, 3, 1));
    ASSERT_EQ(p.size(), c.parcelas.size());
    for (std::size_t k = 0; k < p.size(); ++k) {
        EXPECT_EQ(p[k].numero, c.parcelas[k].first) << k;
        EXPECT_EQ(p[k].valor, C(c.parcelas[k].second)) << k << ": " << p[k].valor.ToString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Parcelas,
    ::testing::Values(
        CasoParcelas{"mil_em_tres", "1000", "0", {3, 30, 30, false, {}}, {{2, "333,34"}, {3, "333,33"}, {4, "333,33"}}},
        CasoParcelas{"cem_em_tres", "100", "0", {3, 30, 30, false, {}}, {{2, "33,34"}, {3, "33,33"}, {4, "33,33"}}},
        CasoParcelas{"entrada_um_por_cento", "100", "0", {3, 30, 30, true, C("1")},
                     {{1, "1"}, {2, "33"}, {3, "33"}, {4, "33"}}},
        CasoParcelas{"entrada_trinta", "1000", "0", {2, 30, 30, true, C("30")}, {{1, "300"}, {2, "350"}, {3, "350"}}},
        CasoParcelas{"frete_na_primeira", "1050", "50", {2, 30, 30, false, {}}, {{2, "550"}, {3, "500"}}},
        CasoParcelas{"frete_na_entrada", "1050", "50", {2, 30, 30, true, C("10")},
                     {{1, "150"}, {2, "450"}, {3, "450"}}},
        // 100 in 6: 16.67 each leaves −0.02 for the last.
        CasoParcelas{"diferenca_negativa", "100", "0", {6, 30, 30, false, {}},
                     {{2, "16,67"}, {3, "16,67"}, {4, "16,67"}, {5, "16,67"}, {6, "16,67"}, {7, "16,65"}}},
        CasoParcelas{"sem_plano", "100", "0", {0, 0, 0, false, {}}, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(DivideParcelas, VencimentosDoPlano) {
    // The intervals are counted in days, not months: 1 March plus 30 is the 31st, then 30 April
    // and 30 May.
    auto p = DivideParcelas(C("1000"), {}, {3, 30, 30, false, {}}, EncodeDate(2026, 3, 1));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].vencimento, EncodeDate(2026, 3, 31));
    EXPECT_EQ(p[1].vencimento, EncodeDate(2026, 4, 30));
    EXPECT_EQ(p[2].vencimento, EncodeDate(2026, 5, 30));
    auto e = DivideParcelas(C("100"), {}, {1, 10, 0, true, C("50")}, EncodeDate(2026, 3, 1));
    EXPECT_TRUE(e[0].entrada);
    EXPECT_EQ(e[0].vencimento, EncodeDate(2026, 3, 1));
}

TEST(LinhasLivro, GruposPorCfopEAliquotaComFrete) {
    auto a = Item("1", "100", "18");
    auto b = Item("1", "50", "12");
    auto c = Item("2", "25", "18");
    c.cfop = "6102";
    auto v = CalculaItens({a, b}, {}, kNota);
    // 15 over 150 is 10 %, added to the line's total (50 becomes 55) but not to its ICMS, which
    // stays 18 for the line of 100.
    const Currency fp = PercentualFrete(C("15"), C("150"), Currency());
    EXPECT_EQ(fp, C("10"));
    auto l = LinhasLivro({a, b}, v, fp, ValoresIcmsLivro::Somados);
    ASSERT_EQ(l.size(), 2u);
    // The lines come out ordered by rate, 12 before 18, though the items were given the other way
    // round; ordem counts from 1.
    EXPECT_EQ(l[0].aliquota, C("12"));
    EXPECT_EQ(l[0].valorTotal, C("55"));
    EXPECT_EQ(l[1].valorTotal, C("110"));
    EXPECT_EQ(l[1].valorIcms, C("18"));
    EXPECT_EQ(l[1].ordem, 2);

    // The two items of 5102 are not adjacent yet merge into one line of 200. SemDestaqueIcms
    // clears ICMS and rate but leaves the base. Items and results are parallel lists, so both
    // calls take the same order.
    auto v3 = CalculaItens({a, c, a}, {}, kNota);
    auto s = LinhasLivro({a, c, a}, v3, {}, ValoresIcmsLivro::SemDestaqueIcms);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].cfop, "5102");
    EXPECT_EQ(s[0].valorTotal, C("200"));
    EXPECT_EQ(s[0].baseCalculo, C("200"));
    EXPECT_EQ(s[0].valorIcms, Currency());
    EXPECT_EQ(s[0].aliquota, Currency());
    EXPECT_EQ(s[1].cfop, "6102");
    EXPECT_EQ(PercentualFrete({}, C("150"), {}), Currency());
}

// The exits book refuses to close a record whose lines do not add up to its total: a
// note's discount, other expenses and insurance must reach the lines, by value, in cents.
TEST(LinhasLivro, AjustadasAoTotalDaNota) {
    const auto linhas = [](std::vector<const char*> valores) {
        std::vector<LinhaLivroNota> l;
        for (const char* v : valores) l.push_back(LinhaLivroNota{0, "5102", C(v), {}, {}, {}, {}, {}});
        return l;
    };
    struct Caso {
        const char* nome;
        std::vector<const char*> valores, esperados;
        const char* total;
    };
    // The difference is spread by value in whole cents and the last line takes what is left: -5
    // over 100 and 200 puts -1.67 on the first and -3.33 on the second; -1 over three tens gives
    // -0.33 twice and -0.34 at the end.
    for (const Caso& c : {
             Caso{"discount 15 and other expenses 10 on 300", {"100", "200"}, {"98.33", "196.67"}, "295"},
             Caso{"only a discount, a third each", {"10", "10", "10"}, {"9.67", "9.67", "9.66"}, "29"},
             Caso{"the freight share already in, nothing to spread", {"55", "110"}, {"55", "110"}, "165"},
             Caso{"a share rounded past the cent", {"55.005", "110"}, {"55", "110"}, "165"},
             Caso{"one line takes it all", {"300"}, {"295"}, "295"},
         }) {
        auto l = linhas(c.valores);
        AjustaLinhasAoTotal(l, C(c.total));
        Currency soma;
        for (std::size_t k = 0; k < l.size(); ++k) {
            EXPECT_EQ(l[k].valorTotal, C(c.esperados[k])) << c.nome << ", line " << k;
            soma += l[k].valorTotal;
        }
        EXPECT_EQ(soma, C(c.total)) << c.nome;
    }
    std::vector<LinhaLivroNota> nenhuma;
    // With no line to carry it, the total of 10 is dropped and no line is made up.
    AjustaLinhasAoTotal(nenhuma, C("10"));
    EXPECT_TRUE(nenhuma.empty());
}

TEST(Mapa, PropostaDoMapaAnterior) {
    ContadoresMapa digitado{10, 20, 3, 1, C("5"), C("9")};
    // The day starts where the previous map stopped: final COO 1520 + 1, CRZ 87 + 1, and the
    // previous final GT of 150000 as the initial one. The CRO is carried over unchanged, so the
    // typed 1 gives way to 2.
    auto p = PropostaMapa(digitado, ContadoresMapa{1000, 1520, 87, 2, C("140000"), C("150000")});
    EXPECT_EQ(p.cooInicial, 1521);
    EXPECT_EQ(p.crz, 88);
    EXPECT_EQ(p.cro, 2);
    EXPECT_EQ(p.gtInicial, C("150000"));
    EXPECT_EQ(p.cooFinal, 20);  // what is typed for the day stays
    auto primeiro = PropostaMapa(digitado, std::nullopt);
    EXPECT_EQ(primeiro.cooInicial, 10);
    EXPECT_EQ(primeiro.crz, 3);
    EXPECT_EQ(primeiro.gtInicial, C("5"));
}

TEST(Mapa, ResumoSemTotalizadoresOnf) {
    // The day's total is the GT difference, 1250.50. The ONF entry, matched without its trailing
    // blank, stays out of the typed sum, so diferenca is 1000 - 1250.50, negative when less was
    // typed than the GT advanced.
    auto r = ResumeMapa(C("150000"), C("151250,5"), {{"TRI", C("1000")}, {"ONF ", C("250,5")}});
    EXPECT_EQ(r.totalDia, C("1250,5"));
    EXPECT_EQ(r.totalDigitado, C("1000"));
    EXPECT_EQ(r.diferenca, C("-250,5"));
}

}  // namespace
