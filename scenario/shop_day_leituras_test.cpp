// The X reading and the Z reduction on a fresh demo station, through the
// real point of sale: three sales in cash, the X reading from the readings
// menu, a fourth sale, the cash closing (Z). Each shown document's net sale
// and cash are what was sold until then, and the Z's are what the database
// holds.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoLeituras = {};

const char* kPrincipal = R"(\| TFrmPadraoPafECf[^\n]*\[active\])";
const char* kVendas = R"(\| TFrmVendasCaixa[^\n]*\[active\])";

// The amount at the right of the document's line that begins so.
std::string NoDocumento(const std::string& text, const std::string& inicio) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(Re(inicio) + " *([\\d.]+,\\d\\d)")) ? m[1].str() : std::string();
}

// The reading's totals against the sales: the net sale and the cash are what
// the coupons charged; the gross less discounts and cancellations, plus
// surcharges, is the net.
void ConfereTotais(const std::string& t, const std::string& qual, double vendido) {
    const std::string liquida = NoDocumento(t, "Venda Líquida:");
    Expect(liquida == Valor(vendido), qual + "'s net sale " + liquida + " against the sales' " + Valor(vendido) + ":\n" + t);
    Expect(NoDocumento(t, "01  DINHEIRO") == Valor(vendido), qual + "'s cash " + NoDocumento(t, "01  DINHEIRO"));
    const double bruta = NumeroDaTela(NoDocumento(t, "Venda Bruta Diária:")), descontos = NumeroDaTela(NoDocumento(t, "Descontos:")),
                 cancelamentos = NumeroDaTela(NoDocumento(t, "Cancelamentos:")), acrescimos = NumeroDaTela(NoDocumento(t, "Acréscimos:"));
    Expect(bruta > 0 && std::fabs(bruta - descontos - cancelamentos + acrescimos - vendido) < 0.005,
           qual + ": gross " + Valor(bruta) + " less discounts " + Valor(descontos) + " is not the net " + Valor(vendido));
}

TEST_F(ShopDay, LeituraXEReducaoZComAsVendasDoDia) {
    Station& st = *station_;
    Steps steps(kAindaNaoLeituras, {&pdv});
    const Rows produtos = Sql(st,
                              "SELECT FIRST 2 TRIM(CODIGO_BARRA_PRO) FROM PRODUTO WHERE ATIVO_PRO = 'S' AND "
                              "PRODUTO_PESADO_PRO = 'N' AND CHAR_LENGTH(TRIM(COALESCE(CODIGO_BARRA_PRO, ''))) > 0 "
                              "AND VALOR_PRO > 0 ORDER BY COD_PRO");
    ASSERT_EQ(produtos.size(), 2u) << "the demo needs two products with a bar code";
    const Rows vendasAntes = Sql(st, "SELECT COALESCE(SUM(TOTAL_VEN), 0) FROM VENDAS");
    double vendido = 0;

    steps.Run("leituras: entrar, abrir o caixa e a tela de vendas", [&] {
        EntraNoPdv(st, pdv);
        RespondeAberturaDoCaixa(*pdv, "Sim", 15000);
        ConfirmaAberturaDoCaixa(*pdv);
        ATelaDeVendas(*pdv, 500);
    });
    steps.Run("leituras: três vendas em dinheiro", [&] {
        vendido += VendeEmDinheiro(*pdv, produtos[0][0]);
        vendido += VendeEmDinheiro(*pdv, produtos[1][0]);
        vendido += VendeEmDinheiro(*pdv, produtos[0][0]);
    });
    steps.Run("leituras: a leitura X mostra o que foi vendido", [&] {
        pdv->Keys("{F1}");
        Espera(*pdv, kPrincipal, "the main window");
        ConfereTotais(LeituraX(*pdv, "leitura-x"), "the X", vendido);
    });
    steps.Run("leituras: mais uma venda depois da leitura X", [&] {
        Espera(*pdv, kPrincipal, "the main window");
        PeloMenuMovimentos(*pdv, "Vendas ECF", kVendas, "the sale screen");
        vendido += VendeEmDinheiro(*pdv, produtos[1][0]);
        pdv->Keys("{F1}");
        Espera(*pdv, kPrincipal, "the main window");
    });
    steps.Run("leituras: a redução Z mostra o dia inteiro", [&] {
        std::string m;
        const std::string t = ReducaoZ(*pdv, "reducao-z", &m);
        ConfereTotais(t, "the Z", vendido);
        Expect(std::regex_search(t, std::regex("Redução Z Nº: *0001")), "the day's first Z:\n" + t);
        Expect(m.find("Fechamento Concluído!") != std::string::npos, "the closing concluded:\n" + m);
    });
    steps.Run("leituras: o dia da redução é o que o banco guarda", [&] {
        Expect(pdv->Stop(), "the point of sale ended on SIGTERM");
        const Rows v = Sql(st, "SELECT COALESCE(SUM(TOTAL_VEN), 0) FROM VENDAS");
        const double noBanco = Db(v[0][0]) - Db(vendasAntes[0][0]);
        Expect(std::fabs(noBanco - vendido) < 0.005, "the day's sales in the database " + Valor(noBanco) + " against " + Valor(vendido));
    });
}

}  // namespace
}  // namespace scenario
