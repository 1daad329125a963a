// Entry taxes per company, the CFOP template copies, the PIS/COFINS codes
// and the product-change log, on a database made from db/.
#include "backoffice/products/tests/registros_fixture.h"
#include "backoffice/products/tributacao_entrada.h"

#include <platform/db/transaction.h>

#include <gtest/gtest.h>

namespace p = backoffice::products;

namespace {

// Company 1 has the only CFOP template, and no entry-tax row exists for product 10, so the first
// Abre in a test has to create it.
class Entrada : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        // The company may already exist in the new database, so this updates or inserts by code
        // instead of failing on a duplicate key.
        Sql("UPDATE OR INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP) VALUES (2, 'LOJA DOIS') MATCHING (COD_EMP)");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (10, 'CAFE')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (4, 'TRIBUTADO 18', 'N', 18)");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (1102, 'COMPRA P/ COMERCIALIZACAO')");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (2102, 'COMPRA P/ COMERCIALIZACAO')");
        // The out-of-state ICMS and CST are NULL on purpose: a copy that read those columns
        // instead of the in-state ones would come out blank and be noticed.
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (5102, 'VENDAS MERCADORIA')");
        // The template keeps one set of values in its in-state columns.
        Sql("INSERT INTO CFOP_TRIBUTACOES (COD, COD_CFOP, COD_EMP, ORIGEM, ICMS_DENTRO, CST_DENTRO, IPI_DENTRO, "
            "REDU_ICMS_DENTRO, TEM_SUBSTITUICAO, AGREG_DENTRO, ICMS_FORA, CST_FORA, CST_IPI, CST_PIS, CST_COFINS, "
            "ISENTO_PIS_COFINS, PIS, COFINS, IR, CONT_SOCIAL, OUTRAS) VALUES (1, 2102, 1, '0', 4, '20', 5, 33.33, 'S', "
            "40, NULL, NULL, '49', '50', '50', 'N', 1.65, 7.6, 1.2, 1.08, 0.5)");
    }
};

TEST_F(Entrada, CstsFitTheColumnInOneRule) {
    // Too long keeps the right end, "060" to "60"; too short gains zeros on the left after
    // trimming, " 6 " to "06"; blank stays blank and does not become "00".
    const struct {
        const char* cst;
        std::size_t largura;
        const char* esperado;
    } casos[] = {{"060", 2, "60"}, {"60", 3, "060"}, {" 6 ", 2, "06"}, {"", 2, ""}, {"000", 3, "000"}, {"5", 3, "005"}};
    for (const auto& c : casos) EXPECT_EQ(p::AjustaCst(c.cst, c.largura), c.esperado) << c.cst;
}

TEST_F(Entrada, PisCofinsCodesAreSeededAndShownWithTheirWords) {
    // The codes come with the database scripts. Adding one there means changing this count and the
    // size expected from ItensCST below.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CST_PIS_COFINS WHERE TIPO = 'PIS'"), "33");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CST_PIS_COFINS WHERE TIPO = 'COFINS'"), "33");
    EXPECT_EQ(p::carregaCST(tdb.Db(), "07", "PIS"), "07 - Operação Isenta da Contribuição");
    EXPECT_EQ(p::carregaCST(tdb.Db(), "70", "PIS"), "70 - Operação de Aquisição sem Direito a Crédito");
    EXPECT_EQ(p::carregaCST(tdb.Db(), "49", "COFINS"), "49 - Outras Operações de Saída");
    // A pair that does not exist gives an empty text and no error.
    EXPECT_EQ(p::carregaCST(tdb.Db(), "07", "IPI"), "");
    // A try block is used because the text of the exception matters, not just that one is thrown.
    try {
        p::carregaCST(tdb.Db(), "007", "PIS");  // wider than the column: the read fails
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Erro ao buscar o CST!");
    }
    const auto itens = p::ItensCST(tdb.Db(), "COFINS");
    // ASSERT stops the test here, since front() and back() on an empty list are undefined.
    ASSERT_EQ(itens.size(), 33u);
    EXPECT_EQ(itens.front(), "01 - Operação Tributável com Alíquota Básica");
    EXPECT_EQ(itens.back(), "99 - Outras Operações");
}

TEST_F(Entrada, TheRowIsMadeOncePerCompanyAndGoesWithACancelledForm) {
    {
        p::TributacaoEntrada t(tdb.Db(), 1);
        platform::db::Transaction tr(tdb.Db());
        EXPECT_TRUE(t.Abre(tr, 10));
        // These values come from the insert and are read back into linha, so the form shows them
        // at once.
        EXPECT_EQ(t.linha["TEM_SUBSTITUICAO"], "N");
        EXPECT_EQ(t.linha["ISENTO_PIS_COFINS"], "S");
        tr.Commit();
        platform::db::Transaction tr2(tdb.Db());
        // False means the row was already there, committed by the first transaction.
        EXPECT_FALSE(t.Abre(tr2, 10));
        tr2.Commit();
    }
    {
        // "Tributos Produto" cancelled: the row it made is rolled back.
        p::TributacaoEntrada t(tdb.Db(), 2);
        platform::db::Transaction tr(tdb.Db());
        // Company 2 gets a row of its own although company 1 already has one for this product.
        EXPECT_TRUE(t.Abre(tr, 10));
        tr.Rollback();
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO_TRIBUTACOES_ENT WHERE COD_PROD = 10 AND COD_EMP = 1"), "1");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO_TRIBUTACOES_ENT WHERE COD_EMP = 2"), "0");
}

TEST_F(Entrada, TheOutsideCopyTakesTheTemplatesInStateColumns) {
    p::TributacaoEntrada t(tdb.Db(), 1);
    platform::db::Transaction tr(tdb.Db());
    t.Abre(tr, 10);
    // The template's in-state ICMS 4 and CST 20 must land in the outside columns.
    ASSERT_TRUE(t.CopiaCfop(2102, true));
    EXPECT_EQ(t.linha["ICMS_FORA"], "4");
    EXPECT_EQ(t.linha["CST_FORA"], "20");
    EXPECT_EQ(t.linha["CST_IPI"], "49");
    EXPECT_EQ(t.linha["ISENTO_PIS_COFINS"], "N");
    // substitution and added value stay, the in-state side too
    EXPECT_EQ(t.linha["TEM_SUBSTITUICAO"], "N");
    EXPECT_EQ(t.linha["AGREG_DENTRO"], "");
    EXPECT_EQ(t.linha["ICMS_DENTRO"], "");
    t.Grava(tr);
    tr.Commit();
    // The casts fix two decimals, so 5 reads 5.00 and 7.6 reads 7.60. COALESCE shows the untouched
    // in-state ICMS as -1; a NULL there would blank the whole string.
    EXPECT_EQ(Um("SELECT ICMS_FORA || '|' || CST_FORA || '|' || CAST(REDU_ICMS_FORA AS NUMERIC(9,2)) || '|' || "
                 "CAST(IPI_FORA AS NUMERIC(9,2)) || '|' || CAST(COFINS AS NUMERIC(9,2)) || '|' || "
                 "COALESCE(ICMS_DENTRO, -1) FROM PRODUTO_TRIBUTACOES_ENT WHERE COD_PROD = 10"),
              "4|20|33.33|5.00|7.60|-1");
}

TEST_F(Entrada, TheInsideCopyTakesSubstitutionAndACfopWithoutTemplateChangesNothing) {
    p::TributacaoEntrada t(tdb.Db(), 1);
    platform::db::Transaction tr(tdb.Db());
    t.Abre(tr, 10);
    // The whole map is kept so that a failed copy can be compared across every column.
    const auto antes = t.linha;
    EXPECT_FALSE(t.CopiaCfop(1102, false));
    EXPECT_EQ(t.linha, antes);
    ASSERT_TRUE(t.CopiaCfop(2102, false));
    EXPECT_EQ(t.linha["TEM_SUBSTITUICAO"], "S");
    EXPECT_EQ(t.linha["ICMS_DENTRO"], "4");
    EXPECT_EQ(t.linha["ICMS_FORA"], "");
    // The copy brought an added value of 40; once substitution is no longer "S", AoMudarST must
    // turn it into 0.
    t.linha["TEM_SUBSTITUICAO"] = "N";
    t.AoMudarST();
    EXPECT_EQ(t.linha["AGREG_DENTRO"], "0");
    tr.Rollback();
    EXPECT_EQ(p::NomeGrupoIcms(tdb.Db(), "4"), "TRIBUTADO 18");
    // Blank and unknown codes give the same text, so a caller cannot tell them apart.
    EXPECT_EQ(p::NomeGrupoIcms(tdb.Db(), ""), "Grupo não Encontrado");
    EXPECT_EQ(p::NomeGrupoIcms(tdb.Db(), "99"), "Grupo não Encontrado");
    const auto cfops = p::CfopsEntrada(tdb.Db());
    ASSERT_EQ(cfops.size(), 2u);  // 5102 is not an entry CFOP
    EXPECT_EQ(cfops[0].first, "1102 - COMPRA P/ COMERCIALIZACAO");
    EXPECT_EQ(cfops[0].second, "1102");
}

// The product is touched with plain SQL only, so the log entries are written by the database
// itself. After both updates there are three: two without a previous name and one holding "CAFE".
TEST_F(Entrada, ProductChangesAreLoggedInBothShapes) {
    Sql("UPDATE PRODUTO SET VALOR_PRO = 5 WHERE COD_PRO = 10");
    Sql("UPDATE PRODUTO SET NOME_PRO = 'CAFE TORRADO' WHERE COD_PRO = 10");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTOS_ALTERADOS WHERE COD_PRO = 10 AND DATA_HORA IS NOT NULL"), "3");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTOS_ALTERADOS WHERE COD_PRO = 10 AND DESCRICAO_ANT IS NULL"), "2");
    // TRIM removes the padding Firebird adds when IIF chooses between literals of different
    // lengths.
    EXPECT_EQ(Um("SELECT DESCRICAO_ANT || '|' || TRIM(IIF(DATA_INI = CURRENT_DATE AND DATA_FIN = CURRENT_DATE, 'hoje', "
                 "'outro')) FROM PRODUTOS_ALTERADOS WHERE DESCRICAO_ANT IS NOT NULL"),
              "CAFE|hoje");
}

}  // namespace
