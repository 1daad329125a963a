// The sale screen's product look-ups over a station database.
#include "pos/forms/consulta_produtos.h"

#include "pos/tests/station.h"

#include <gtest/gtest.h>

namespace pos {
namespace {

using platform::sys::Currency;

// The expected lists are exact, so the products carry a ZQ prefix and high codes to keep the
// station's own rows out of the results.
class ConsultaProdutos_ : public testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        // 99901 has no promotion, stock in two locations and a package of six; 99902 has a
        // promotion and no stock row; 99903 is inactive.
        Sql({"INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, CODIGO_BARRA_PRO, REFERENCIA_PRO, VALOR_PRO, "
             "PROMOCAO_PRO) VALUES (99901, 'ZQCAFE MOIDO', 'S', '7899999999901', 'ZQREF-CAFE', 12.5, 0)",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, CODIGO_BARRA_PRO, REFERENCIA_PRO, VALOR_PRO, "
             "PROMOCAO_PRO) VALUES (99902, 'ZQCAFE SOLUVEL', 'S', '7899999999902', 'ZQREF-SOL', 20, 18)",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, CODIGO_BARRA_PRO, VALOR_PRO) VALUES (99903, "
             "'ZQCAFE VELHO', 'N', '7899999999903', 9)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (99901, 1, 1, 3)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (99901, 1, 2, 2)",
             "INSERT INTO PRODUTO_EMBALAGENS (CODIGO, COD_PRO, DESCRICAO, QUANT, CODIGO_BARRA) VALUES (99901, 99901, "
             "'CAIXA COM 6', 6, '17899999999901')"});
    }
};

TEST_F(ConsultaProdutos_, ByCodeNameOrReferenceActiveOnlyAndWithStockWhenAsked) {
    // `tipo` picks the search: 0 by code, 1 by name, 2 by reference. The argument that search does
    // not use is left at 0 or empty.
    struct Caso {
        int tipo, codigo;
        std::string texto;
        bool comEstoque;
        std::vector<int> esperados;
    } casos[] = {
        {0, 99901, "", false, {99901}},
        {0, 99903, "", false, {}},  // inactive
        {1, 0, "ZQCAFE", false, {99901, 99902}},
        {1, 0, "ZQCAFE", true, {99901}},
        {2, 0, "ZQREF-S", false, {99902}},
        {1, 0, "ZQCHA", false, {}},
        {1, 0, "' OR 1=1 --", false, {}},  // text is a parameter, never SQL
    };
    // Whole vectors are compared, so order counts too. "ZQCAFE" gives 99901 then 99902; asking for
    // stock drops 99902, and 99903 is out either way.
    for (const Caso& c : casos) {
        std::vector<int> achados;
        for (const TProdutoConsultado& p :
             ConsultaProdutos(dm.IBDatabaseServer(), 1, c.tipo, c.codigo, c.texto, c.comEstoque))
            achados.push_back(p.CodPro);
        EXPECT_EQ(achados, c.esperados) << c.tipo << " " << c.codigo << " " << c.texto;
    }
    const auto um = ConsultaProdutos(dm.IBDatabaseServer(), 1, 0, 99901, "", false);
    // Two stock rows must still give one product: 3 in location 1 and 2 in location 2 make the 5
    // below.
    ASSERT_EQ(um.size(), 1u);
    EXPECT_EQ(um[0].Estoque, Currency(5));  // summed over the company's locations
    EXPECT_EQ(um[0].Referencia, "ZQREF-CAFE");
    EXPECT_EQ(um[0].Iat, "T");
}

TEST_F(ConsultaProdutos_, PriceByBarcodeOrPackageWithThePromotion) {
    const TPrecoProduto cafe = PrecoPorCodigoBarra(dm.IBDatabaseServer(), "7899999999901");
    ASSERT_TRUE(cafe.Achou);
    EXPECT_EQ(cafe.Nome, "ZQCAFE MOIDO");
    EXPECT_EQ(cafe.Preco, Currency::FromString("12,5"));
    EXPECT_FALSE(cafe.Promocao);
    // This barcode is found in PRODUTO_EMBALAGENS, not in PRODUTO: 6 units at 12.50 make 75.
    const TPrecoProduto caixa = PrecoPorCodigoBarra(dm.IBDatabaseServer(), "17899999999901");
    ASSERT_TRUE(caixa.Achou);
    EXPECT_EQ(caixa.Preco, Currency(75));  // six at the unit price
    // PROMOCAO_PRO is 18 against a VALOR_PRO of 20, and the promotion is the price returned. The
    // first product's 0 there means none.
    const TPrecoProduto promo = PrecoPorCodigoBarra(dm.IBDatabaseServer(), "7899999999902");
    EXPECT_TRUE(promo.Promocao);
    EXPECT_EQ(promo.Preco, Currency(18));
    // An unknown barcode is reported through `Achou`, not by an exception, so callers test it
    // before using the price.
    EXPECT_FALSE(PrecoPorCodigoBarra(dm.IBDatabaseServer(), "000").Achou);
}

}  // namespace
}  // namespace pos
