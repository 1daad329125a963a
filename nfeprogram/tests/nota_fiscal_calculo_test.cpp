// The invoice form's rules without windows: the worked values.
#include <nfeprogram/nota_fiscal_calculo.h>

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

namespace {

using namespace nfeprogram;
using common::notas::ItemCalculo;
using platform::sys::Currency;

// Amounts are written as decimal text, so no expected value starts as a floating-point literal.
Currency C(const char* s) { return Currency::FromString(s); }

// All four pairs of same state and contributor, each with its own group and sales CFOP columns.
// EXPECT_STREQ compares the text, where EXPECT_EQ would compare pointers.
TEST(NotaFiscalCalculo, PerfilEColunas) {
    struct Caso {
        bool mesmoEstado, contribuinte;
        const char* grupo;
        const char* cfop;
    } casos[] = {{true, true, "ICMS_CONT_EST", "CFOP_VENDAS_CONT_EST"},
                 {true, false, "ICMS_CF_EST", "CFOP_VENDAS_CF_EST"},
                 {false, true, "ICMS_CONT_FORA", "CFOP_VENDAS_CONT_FORA"},
                 {false, false, "ICMS_CF_FORA", "CFOP_VENDAS_CF_FORA"}};
    for (const auto& c : casos) {
        auto col = ColunasDoPerfil(EscolhePerfil(c.mesmoEstado, c.contribuinte));
        EXPECT_STREQ(col.grupo, c.grupo);
        EXPECT_STREQ(col.cfopVendas, c.cfop);
    }
}

// The product's own values (5102, 000, 40) and those of the state row (6403, 010, 35) differ on
// purpose, so each result shows which source was used.
TEST(NotaFiscalCalculo, PerfilAplicado) {
    ProdutoPerfil p;
    p.codGrp = 3;
    p.cst = "000";
    p.cfopVendas = "5102";
    p.stContEst = true;
    p.vrAgregContEst = C("40");
    p.temAliquotaEstado = true;
    p.aliquotaEstado = C("12");
    p.cfopEstado = "6403";
    p.vrAgregadoEstado = C("35");
    p.cstEstado = "010";

    ItemNotaFiscal i;
    // Inside the state the product's own CFOP and 40 win, although a state row is present.
    AplicaPerfil(i, PerfilTributario::ContribuinteEstado, p, kTipoVendas, false, "5929");
    EXPECT_EQ(i.cfop, "5102");
    EXPECT_TRUE(i.st);
    EXPECT_EQ(i.vrAgregado, C("40"));

    ItemNotaFiscal fora;
    // For a contributor outside the state the state row replaces CFOP, CST and added value, and
    // its 12 becomes the destination rate.
    AplicaPerfil(fora, PerfilTributario::ContribuinteFora, p, kTipoVendas, false, "5929");
    EXPECT_EQ(fora.cfop, "6403");
    EXPECT_EQ(fora.cst, "010");
    EXPECT_EQ(fora.aliqEstDestino, C("12"));
    EXPECT_EQ(fora.vrAgregado, C("35"));

    // A final consumer elsewhere keeps the editor's substitution flag.
    ItemNotaFiscal cf;
    cf.st = true;
    cf.vrAgregado = C("20");
    // With the coupon type the CFOP is the last argument, neither the product's 5102 nor the state
    // row's 6403.
    AplicaPerfil(cf, PerfilTributario::ConsumidorFora, p, kTipoVendasCupom, false, "6929");
    EXPECT_TRUE(cf.st);
    EXPECT_EQ(cf.vrAgregado, C("20"));
    EXPECT_EQ(cf.cfop, "6929");

    // Another type clears the CFOP except for a contributor in the state.
    ItemNotaFiscal outro;
    outro.cfop = "5949";
    AplicaPerfil(outro, PerfilTributario::ConsumidorEstado, p, 4, false, "5929");
    EXPECT_EQ(outro.cfop, "");
    // Set again because the call before cleared it; otherwise the next check could not tell kept
    // from cleared.
    outro.cfop = "5949";
    AplicaPerfil(outro, PerfilTributario::ContribuinteEstado, p, 4, false, "5929");
    EXPECT_EQ(outro.cfop, "5949");
}

TEST(NotaFiscalCalculo, DescontoDaLinha) {
    ItemNotaFiscal i;
    i.quant = C("3");
    i.unit = C("10");
    i.percDesc = C("10");
    // Percentual derives the amount from the percentage: 3 x 10 = 30, 10% of it is 3.00, leaving
    // 27.00.
    RecalculaLinha(i, ModoLinha::Percentual);
    EXPECT_EQ(i.liquido, C("27.00"));
    EXPECT_EQ(i.desconto, C("3.00"));
    i.desconto = C("4");
    // Valor goes the other way and overwrites the old 10%: 4 / 30 gives 13.3333, kept to four
    // decimals, and 30 - 4 leaves 26.00.
    RecalculaLinha(i, ModoLinha::Valor);
    EXPECT_EQ(i.liquido, C("26.00"));
    EXPECT_EQ(i.percDesc, C("13.3333"));

    struct Recusa {
        const char* perc;
        const char* desc;
        const char* msg;
    } recusas[] = {{"100", "0", "O Desconto não pode ser maior ou igual ao total do item!"},
                   {"-1", "0", "O Desconto não pode ser negativo!"},
                   {"0", "-1", "O Desconto não pode ser inferior a 0"},
                   {"0", "31", "O Desconto não pode ser superior ao valor liquido da NF-e"}};
    // The lines are worth 30. Both limits on the percentage are checked in Valor mode too, and a
    // percentage of exactly 100 is already refused.
    for (const auto& r : recusas) {
        ItemNotaFiscal x;
        x.quant = C("3");
        x.unit = C("10");
        x.percDesc = C(r.perc);
        x.desconto = C(r.desc);
        try {
            RecalculaLinha(x, ModoLinha::Valor);
            ADD_FAILURE() << r.msg;
        } catch (const ErroLinhaNota& e) {
            EXPECT_STREQ(e.what(), r.msg);
            // A refusal also zeroes both discount fields of the caller's item, so the rejected
            // value does not stay in the line.
            EXPECT_EQ(x.desconto, Currency());
            EXPECT_EQ(x.percDesc, Currency());
        }
    }
}

TEST(NotaFiscalCalculo, TotaisSemItensExcluidos) {
    ItemNotaFiscal a, b;
    a.quant = b.quant = C("1");
    a.unit = C("100");
    b.unit = C("50");
    a.desconto = C("10");
    RecalculaLinha(a, ModoLinha::Valor);
    RecalculaLinha(b, ModoLinha::Valor);
    // Marked only after its values were calculated: the 50 must be left out because of the flag,
    // not because the line is empty. The percentage is then 10 over 100, not over 150.
    b.deletado = true;
    auto t = TotalizaItens({a, b});
    EXPECT_EQ(t.totalBruto, C("100"));
    EXPECT_EQ(t.valorDesc, C("10"));
    EXPECT_EQ(t.totalLiquido, C("90"));
    EXPECT_EQ(t.percDesc, C("10"));
}

// Builds an item with ICMS highlighted, since without that flag the base and rate come out as
// zero. The red and mva arguments are percentages; fora is the other state's rate, with 0 for
// none.
ItemCalculo Item(const char* q, const char* u, const char* aliq, const char* red, bool st = false,
                 const char* mva = "0", const char* fora = "0") {
    ItemCalculo i;
    i.quant = C(q);
    i.unit = C(u);
    i.aliq = C(aliq);
    i.reducaoIcms = C(red);
    i.destacaIcms = true;
    i.subTributaria = st;
    i.vrAgregado = C(mva);
    i.aliquotaForaEstado = C(fora);
    i.cfop = "5102";
    return i;
}

TEST(NotaFiscalCalculo, ImpostosDosItens) {
    // A 20% reduction turns 100 into 80, and 18% of that is 14.40. Substitution adds 40% to reach
    // 140: 18% is 25.20, less the 18 of own ICMS gives 7.20. With the other state's 12% it is
    // 16.80 - 18 = -1.20, and the negative result is kept.
    struct Caso {
        ItemCalculo item;
        const char *base, *icms, *st;
    } casos[] = {
        {Item("2", "50", "18", "0"), "100", "18", "0"},
        {Item("2", "50", "18", "20"), "80", "14.40", "0"},
        {Item("1", "100", "18", "0", true, "40"), "100", "18", "7.20"},
        {Item("1", "100", "18", "0", true, "40", "12"), "100", "18", "-1.20"},
    };
    for (const auto& c : casos) {
        auto v = common::notas::CalculaItens({c.item}, {}, RegraNotaFiscal());
        EXPECT_EQ(v[0].baseCalculo, C(c.base));
        EXPECT_EQ(v[0].valorIcms, C(c.icms));
        EXPECT_EQ(v[0].valorSubtrib, C(c.st));
    }
    auto semDestaque = Item("2", "50", "18", "0");
    semDestaque.destacaIcms = false;
    auto v = common::notas::CalculaItens({semDestaque}, {}, RegraNotaFiscal());
    EXPECT_EQ(v[0].baseCalculo, Currency());
    EXPECT_EQ(v[0].aliq, Currency());

    // PIS/COFINS on the gross value; without a PIS rate neither.
    auto pis = Item("1", "100", "18", "50");
    // The item has a 50% ICMS reduction, yet 1.65% still gives 1.65: PIS and COFINS are taken on
    // the full 100.
    pis.aliqPis = C("1.65");
    pis.aliqCofins = C("7.60");
    auto semPis = pis;
    // The COFINS rate of 7.60 stays in this copy, so the zero COFINS comes from the missing PIS
    // rate alone.
    semPis.aliqPis = Currency();
    v = common::notas::CalculaItens({pis, semPis}, {}, RegraNotaFiscal());
    EXPECT_EQ(v[0].valorPis, C("1.65"));
    EXPECT_EQ(v[0].valorCofins, C("7.60"));
    EXPECT_EQ(v[1].valorCofins, Currency());

    // Freight 10.00 over products of 100.00 and 300.00.
    common::notas::RateioNota r;
    // Each item gets freight by its part of totalProdutos: 10 x 100 / 400 = 2.50 and 10 x 300 /
    // 400 = 7.50.
    r.frete = C("10");
    r.totalProdutos = C("400");
    v = common::notas::CalculaItens({Item("1", "100", "0", "0"), Item("1", "300", "0", "0")}, r, RegraNotaFiscal());
    EXPECT_EQ(v[0].frete, C("2.50"));
    EXPECT_EQ(v[1].frete, C("7.50"));
}

TEST(NotaFiscalCalculo, Parcelas) {
    using common::notas::PlanoPagamento;
    const auto emissao = platform::sys::EncodeDate(2026, 3, 2);
    // Number 1 is kept for the down payment, so a plan without one starts at 2. Freight goes whole
    // into the first instalment: (110 - 10) / 2 = 50, plus 10 is 60. A cent short goes to the
    // first (33.34), but an excess comes off the last: 6 x 16.67 = 100.02, so it is 16.65.
    struct Caso {
        const char* total;
        const char* frete;
        PlanoPagamento plano;
        std::vector<int> numeros;
        std::vector<const char*> valores;
    } casos[] = {
        {"100", "0", {3, 30, 30, false, {}}, {2, 3, 4}, {"33.34", "33.33", "33.33"}},
        {"100", "0", {2, 30, 30, true, C("30")}, {1, 2, 3}, {"30", "35", "35"}},
        {"110", "10", {2, 30, 30, false, {}}, {2, 3}, {"60", "50"}},
        {"100", "0", {6, 30, 30, false, {}}, {2, 3, 4, 5, 6, 7},
         {"16.67", "16.67", "16.67", "16.67", "16.67", "16.65"}},
    };
    for (const auto& c : casos) {
        auto p = common::notas::DivideParcelas(C(c.total), C(c.frete), c.plano, emissao);
        // ASSERT stops the test here on a wrong count, before the loop indexes the expected lists.
        ASSERT_EQ(p.size(), c.numeros.size()) << c.total;
        for (std::size_t k = 0; k < p.size(); ++k) {
            EXPECT_EQ(p[k].numero, c.numeros[k]);
            EXPECT_EQ(p[k].valor, C(c.valores[k])) << c.total << " " << k;
        }
    }
    auto entrada = common::notas::DivideParcelas(C("100"), {}, {2, 30, 30, true, C("30")}, emissao);
    EXPECT_EQ(entrada[0].vencimento, emissao);
    // Index 0 is the down payment, due on the issue date; index 2 is the second instalment, 30
    // days to the first plus 30 more.
    EXPECT_EQ(entrada[2].vencimento, platform::sys::IncDay(emissao, 60));
}

TEST(NotaFiscalCalculo, LinhasDoLivro) {
    auto a = Item("1", "100", "18", "0");
    auto b = Item("1", "100", "12", "0");
    auto c = Item("1", "100", "0", "0");
    c.cfop = "5405";
    auto d = Item("1", "50", "18", "0");
    const std::vector<ItemCalculo> itens{a, b, c, d};
    auto v = common::notas::CalculaItens(itens, {}, RegraNotaFiscal());
    // Four items give three lines: a and d share CFOP 5102 and 18% and are joined, b stands apart
    // by its rate alone, and c has its own CFOP. The order number runs from 1.
    auto linhas = LinhasLivroNotaFiscal(kTipoVendas, itens, v, "5929");
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].ordem, 1);
    EXPECT_EQ(linhas[2].ordem, 3);
    EXPECT_EQ(linhas[2].cfop, "5405");

    // Freight 10.00 on 100.00: an exit's line carries the item's share, an entry's not; an
    // item's own discount comes off an exit's line.
    auto um = std::vector<ItemCalculo>{a};
    common::notas::RateioNota frete;
    frete.frete = C("10");
    frete.totalProdutos = C("100");
    auto vu = common::notas::CalculaItens(um, frete, RegraNotaFiscal());
    EXPECT_EQ(LinhasLivroNotaFiscal(0, um, vu, "")[0].valorTotal, C("110"));
    EXPECT_EQ(LinhasLivroNotaFiscal(5, um, vu, "")[0].valorTotal, C("100"));
    // The discount is set on the calculated values, not on the item, and the line follows it: 100
    // + 10 - 4 = 106.
    vu[0].desconto = C("4");
    EXPECT_EQ(LinhasLivroNotaFiscal(0, um, vu, "")[0].valorTotal, C("106"));

    // The same four items as a coupon invoice collapse into a single line under the CFOP passed
    // in, with zero values.
    auto cupom = LinhasLivroNotaFiscal(kTipoVendasCupom, itens, v, "5929");
    ASSERT_EQ(cupom.size(), 1u);
    EXPECT_EQ(cupom[0].cfop, "5929");
    EXPECT_EQ(cupom[0].valorTotal, Currency());
    EXPECT_EQ(cupom[0].baseCalculo, Currency());
}

TEST(NotaFiscalCalculo, TiposEReferencias) {
    EXPECT_EQ(TiposNotaFiscal().size(), 8u);
    EXPECT_EQ(TiposNotaFiscal()[2], "TRANSFERÊNCIA");
    // The two loops together cover indexes 0 to 7, one for each of the eight types, so a new type
    // needs a place in one of them.
    for (int t : {1, 3, 6, 7}) EXPECT_TRUE(MostraReferencias(t));
    for (int t : {0, 2, 4, 5}) EXPECT_FALSE(MostraReferencias(t));
    EXPECT_EQ(DocumentoReceber(125), "NF 125");
}

}  // namespace
