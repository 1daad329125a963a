/*
 * Runs the price list's queries on a small temporary database: selecting products, filling the
 * grid's columns, switching products on and off, and naming groups. The fixture inserts its rows
 * before each test, and ListaPrecos returns either rows or a message asking for a missing code.
 * Results come ordered by product name, so the expected codes are not in numeric order.
 */
#include <gtest/gtest.h>

#include "backoffice/stock/prices/price_list.h"
#include "db/testing/temp_database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/datetime.h"

namespace backoffice::stock::prices {
namespace {

Currency C(const char* text) { return Currency::FromString(text); }

// Runs all the statements in one transaction. The commit is what makes them visible to the
// functions under test, which are given just the database.
void Exec(platform::db::Database& db, const std::vector<std::string>& sqls) {
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    platform::db::Query q(db, tr);
    for (const auto& s : sqls) {
        q.SetSQL(s);
        q.ExecSQL();
    }
    tr.Commit();
}

// Two complete products (one inactive, without a group), one without a stock
// sector (listed all the same) and one without a sale unit; stock in two
// companies.
struct ListaFixture : ::testing::Test {
    db::testing::TempDatabase tdb{false};
    // A fixed day, so the results do not hang on the clock.
    platform::sys::TDateTime hoje = platform::sys::EncodeDate(2026, 12, 19);
    void SetUp() override {
        Exec(tdb.Db(), {
            "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')",
            "INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (1, 2, 'GRAOS')",
            "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (3, 'ICMS 18', 'I', 18)",
            "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (4, 'KG')",
            "INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (5, 'DEPOSITO', 1)",
            "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, COD_GRUPO, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA, "
            "CODIGO_SETOR_ESTOQUE, ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO, PRECO_CUSTO, ISENTO_PIS_COFINS_PRO) "
            "VALUES (1, 'ARROZ TIPO 1', 1, 2, 3, 4, 5, 'S', 20, 18, 15, 'S')",
            "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA, "
            "CODIGO_SETOR_ESTOQUE, ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO) "
            "VALUES (2, 'FEIJAO E ARROZ', 1, 3, 4, 5, 'N', 7, 6)",
            "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA, ATIVO_PRO) "
            "VALUES (3, 'ARROZ SEM SETOR', 1, 3, 4, 'S')",
            "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, ICMS_CF_EST, CODIGO_SETOR_ESTOQUE, ATIVO_PRO) "
            "VALUES (4, 'ARROZ SEM UNIDADE', 1, 3, 5, 'S')",
            "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 2.5)",
            "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 2, 1)",
            "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 2, 1, 100)",
        });
    }
    std::vector<int> Codigos(const SelecaoLista& s) {
        std::vector<int> v;
        // Company 1 is the one signed in; its number decides which stock is summed.
        for (const auto& l : ListaPrecos(tdb.Db(), s, 1, hoje).Linhas) v.push_back(l.CODPRO);
        return v;
    }
};

TEST_F(ListaFixture, SelectionsListProductsWithSaleUnitAndGroupByName) {
    using V = std::vector<int>;
    // Lower case finds the upper-case names, and ARROZ SEM SETOR sorts before ARROZ TIPO 1.
    // Product 2 is inactive and 4 has no sale unit.
    EXPECT_EQ(Codigos({crPalavraChave, "arroz", "", "", faAtivos}), V({3, 1}));
    // The keyword matches anywhere in the name, which brings in FEIJAO E ARROZ. The search by name
    // below matches the start, and so leaves it out.
    EXPECT_EQ(Codigos({crPalavraChave, "arroz", "", "", faTodos}), V({3, 1, 2}));
    EXPECT_EQ(Codigos({crPalavraChave, "ARROZ", "", "", faDesativados}), V({2}));
    EXPECT_EQ(Codigos({crNome, "arroz", "", "", faTodos}), V({3, 1}));
    // Blanks around the code are dropped before it is used.
    EXPECT_EQ(Codigos({crCodInterno, " 2 ", "", "", faTodos}), V({2}));
    EXPECT_EQ(Codigos({crCodInterno, "3", "", "", faTodos}), V({3}));  // no stock sector, still listed
    EXPECT_EQ(Codigos({crCodInterno, "4", "", "", faTodos}), V());     // no sale unit
    EXPECT_EQ(Codigos({crSecao, "1", "", "", faTodos}), V({3, 1, 2}));
    EXPECT_EQ(Codigos({crSecao, "1", "2", "", faTodos}), V({1}));
    EXPECT_EQ(Codigos({crGrupoIcms, "3", "", "", faTodos}), V({3, 1, 2}));
    // Product 4 belongs to sector 5 as well, but the missing sale unit still keeps it out.
    EXPECT_EQ(Codigos({crSetorEstoque, "5", "", "", faTodos}), V({1, 2}));
    // Text that could change a statement is only a value.
    EXPECT_EQ(Codigos({crPalavraChave, "' OR 1=1 --", "", "", faTodos}), V());
    // A code that is not a number, or an empty one under this criterion, gives an empty list and
    // not an error.
    EXPECT_EQ(Codigos({crFabricante, "12a", "", "", faTodos}), V());
    EXPECT_EQ(Codigos({crFabricante, "", "", "", faTodos}), V());

    // A code of blanks counts as not typed and asks for one, unlike a code that is merely not
    // found. A group without its section is likewise a question for the section.
    EXPECT_EQ(ListaPrecos(tdb.Db(), {crCodInterno, " ", "", "", faTodos}, 1, hoje).Mensagem, kMsgDigiteCodigo);
    EXPECT_EQ(ListaPrecos(tdb.Db(), {crSecao, "", "2", "", faTodos}, 1, hoje).Mensagem, kMsgDigiteSecao);
}

TEST_F(ListaFixture, RowsCarryTheGridColumns) {
    const auto r = ListaPrecos(tdb.Db(), {crSetorEstoque, "5", "", "", faTodos}, 1, hoje).Linhas;
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].UNIDADE, "KG");
    EXPECT_EQ(r[0].NOMESECAO, "MERCEARIA");
    EXPECT_EQ(r[0].NOMEGRUPO, "GRAOS");
    EXPECT_EQ(r[1].NOMEGRUPO, "");  // outer join: no group, still listed
    EXPECT_EQ(r[0].NOMEALIQUOTA, "ICMS 18");
    EXPECT_EQ(r[0].ALIQUOTAGRP, C("18"));
    EXPECT_EQ(r[0].NOMESETORESTOQUE, "DEPOSITO");
    // 2,5 + 1 from the two locations of company 1; the 100 held by company 2 stay out.
    EXPECT_EQ(r[0].ESTOQUE, C("3,5"));  // the signed-in company's locations only
    // Product 2 has no stock rows, which reads as zero and does not drop it from the list.
    EXPECT_EQ(r[1].ESTOQUE, C("0"));
    // The percentage is taken on the price: (20 - 15) / 20. On the cost it would be 33,33.
    EXPECT_EQ(r[0].PERCLUCROLIQ, C("25"));
    EXPECT_EQ(r[0].CalcPisCofins(), "ISENTO");
    EXPECT_EQ(r[1].CalcPisCofins(), "NORMAL");
    const auto semSetor = ListaPrecos(tdb.Db(), {crCodInterno, "3", "", "", faTodos}, 1, hoje).Linhas;
    ASSERT_EQ(semSetor.size(), 1u);
    EXPECT_EQ(semSetor[0].NOMESETORESTOQUE, "");
    EXPECT_EQ(semSetor[0].NOMESECAO, "MERCEARIA");
}

TEST_F(ListaFixture, ActivationTogglesEachRowAndKeepsPrices) {
    auto r = ListaPrecos(tdb.Db(), {crSetorEstoque, "5", "", "", faTodos}, 1, hoje).Linhas;
    ASSERT_EQ(r.size(), 2u);
    // The rows are passed by address, so r must stay untouched until the call returns; it is read
    // again only afterwards. The result is the number of products changed.
    EXPECT_EQ(AtivaDesativa(tdb.Db(), {&r[0], &r[1]}), 2);
    r = ListaPrecos(tdb.Db(), {crSetorEstoque, "5", "", "", faTodos}, 1, hoje).Linhas;
    EXPECT_EQ(r[0].ATIVO, "N");
    EXPECT_EQ(r[0].VALOR, C("20"));  // deactivating no longer clears the prices
    EXPECT_EQ(r[0].PROMOCAO, C("18"));
    EXPECT_EQ(r[1].ATIVO, "S");
    EXPECT_EQ(r[1].VALOR, C("7"));
    // An empty selection is accepted and changes nothing.
    EXPECT_EQ(AtivaDesativa(tdb.Db(), {}), 0);
}

// A group names itself only under its own section; a subgroup under its
// section and group; an empty description names nothing.
TEST_F(ListaFixture, GroupNamesHangOnTheirSection) {
    Exec(tdb.Db(), {
        "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (2, 'BEBIDAS')",
        "INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (2, 2, 'SUCOS')",
        "INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (2, 3, '')",
        "INSERT INTO SECAO_GRUPO_SUBGRUPO (COD_SEC, COD_GRUPO, COD_SUBGRUPO, DESCRICAO) VALUES (1, 2, 7, 'INTEGRAL')",
    });
    struct Caso {
        int sec, grupo;
        // Without a subgroup the group's own name is asked for.
        std::optional<int> sub;
        std::optional<std::string> nome;
    };
    // Group 2 exists in both sections under different names, so a lookup by group alone would mix
    // them up. Subgroup 7 belongs to 1/2 and is not found under 2/2. An unknown subgroup, 1/2/8,
    // gives nothing and does not fall back to GRAOS.
    const Caso casos[] = {
        {1, 2, std::nullopt, "GRAOS"},    {2, 2, std::nullopt, "SUCOS"}, {1, 9, std::nullopt, std::nullopt},
        {2, 3, std::nullopt, std::nullopt}, {1, 2, 7, "INTEGRAL"},       {2, 2, 7, std::nullopt},
        {1, 2, 8, std::nullopt},          {-1, -1, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NomeGrupo(tdb.Db(), c.sec, c.grupo, c.sub), c.nome) << c.sec << "/" << c.grupo << "/" << c.sub.value_or(0);
}

}  // namespace
}  // namespace backoffice::stock::prices
