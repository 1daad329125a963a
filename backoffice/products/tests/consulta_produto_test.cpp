// The product lookup's searches and hand-over rules on a database made from db/.
#include "backoffice/products/consulta_produto.h"
#include "backoffice/products/tests/registros_fixture.h"

#include <db/testing/leituras.h>

#include <gtest/gtest.h>

#include <vector>

namespace p = backoffice::products;

namespace {

class ConsultaProd : public backoffice::testing::RegistrosTest {
protected:
    // The units and the ICMS group have to exist for the products to be listed at all, because the
    // lookup leaves out a product whose unit or group is missing.
    void SetUp() override {
        RegistrosTest::SetUp();
        Sql("INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (1, 'GERAL')");
        Sql("INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'T18', 'N', 18)");
        Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')");
        Sql("INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (1, 'LOJA', 1)");
        // The four differ so that each filter separates them: 1 and 4 are active, 3 alone has type
        // 1, and 4 has CAFE as its second word, which a search by the start of the name must not
        // find.
        Produto(1, "CAFE PILAO", "S", 3, "REF1");
        Produto(2, "CAFE MOIDO", "N", 3, "REF2");
        Produto(3, "CAFE SOLUVEL", "N", 1, "REF3");
        // The reference really contains a percent sign. A search for "REF%" by equality would list
        // product 4 alone, while as a pattern it lists all four.
        Produto(4, "ACUCAR CAFE", "S", 3, "REF%");
        // Company 1 has 4 and 1.5 in two locations, 5.5 together. The 100 of company 2 must not
        // enter the sum.
        Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 4)");
        Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 2, 1.5)");
        Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 2, 1, 100)");
        Sql("INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA) "
            "VALUES (1, 1, 1, 1, 1, 2, 1)");
    }
    // The bar code is "789" followed by the product code, so product 2 has 7892. The texts are
    // joined into the SQL as they are, so a name or reference with a single quote would break the
    // statement.
    void Produto(int cod, const char* nome, const char* ativo, int tipo, const char* ref) {
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, CODIGO_TIPO, REFERENCIA_PRO, COD_LAB, COD_SEC, "
            "ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, CODIGO_UNIDADE_SAIDA, CODIGO_SETOR_ESTOQUE, CODIGO_BARRA_PRO) "
            "VALUES (" + std::to_string(cod) + ", '" + nome + "', '" + ativo + "', " + std::to_string(tipo) + ", '" +
            ref + "', 1, 1, 1, 1, 1, 1, '789" + std::to_string(cod) + "')");
    }
    // The codes listed, in order.
    std::string Lista(const p::FiltroConsProd& f) {
        platform::db::Query q(tdb.Db());
        const auto c = p::MontaConsProd(f, 1);
        // A refused filter returns its message in place of the codes, so one expected string can
        // cover both outcomes. An empty string means that the search ran and found nothing.
        if (!p::AbreConsProd(q, c)) return c.mensagem;
        std::string r;
        for (; !q.Eof(); q.Next()) r += (r.empty() ? "" : ",") + q.FieldByName("COD_PRO").AsString();
        q.Close();
        return r;
    }
};

TEST_F(ConsultaProd, ClassificationInactiveAndNameAreParameters) {
    p::FiltroConsProd f{p::Nome, "CAF", "", 3, p::Desativados};
    const auto c = p::MontaConsProd(f, 1);
    // Only the part after the base SELECT is compared, so columns can be added to the base without
    // touching this test. It relies on the SQL beginning with the base text.
    const std::string cauda = c.sql.substr(p::SqlBaseConsProd().size());
    // The name is tested twice: STARTING WITH narrows the rows by the fixed start of the text, and
    // LIKE applies the whole pattern.
    EXPECT_EQ(cauda, " WHERE P.CODIGO_TIPO = :CLASSIF AND P.ATIVO_PRO = 'N' AND P.NOME_PRO STARTING WITH :PREFIXO "
                     "AND P.NOME_PRO LIKE :TEXTO ORDER BY P.NOME_PRO");
    // Four parameters, though the tail names three; the first three are those of the tail, in the
    // order in which they appear.
    ASSERT_EQ(c.parametros.size(), 4u);
    EXPECT_EQ(c.parametros[0].first, "CLASSIF");
    EXPECT_EQ(c.parametros[0].second.AsInteger(), 3);
    EXPECT_EQ(c.parametros[1].second.AsString(), "CAF");
    EXPECT_EQ(c.parametros[2].second.AsString(), "CAF%");
    // Product 2 is the only one that is inactive, of type 3 and starts with CAF: 1 and 4 are
    // active, and 3 is of type 1.
    EXPECT_EQ(Lista(f), "2");
    // A quote in the text is only text.
    f.texto = "CAF' OR 1=1 --";
    // The typed text travels as a parameter, so it is looked for as a name and matches none,
    // instead of widening the condition.
    EXPECT_EQ(Lista(f), "");
}

TEST_F(ConsultaProd, ModesAndFilters) {
    struct Caso {
        int modo;
        const char *texto, *codigo;
        int ativo;
        const char* esperado;
    };
    // Name searches come back in alphabetical order: MOIDO, PILAO, SOLUVEL gives 2,1,3. "3X" finds
    // nothing rather than product 3, blanks around a bar code are ignored, and a manufacturer code
    // of only blanks counts as not typed.
    const Caso casos[] = {
        {p::Codigo, "", "", p::Ativos, "1,4"},
        {p::Codigo, "", "", p::Todos, "1,2,3,4"},
        {p::Codigo, "3", "", p::Todos, "3"},
        {p::Codigo, "3X", "", p::Todos, ""},
        {p::Nome, "CAFE", "", p::Todos, "2,1,3"},
        // A typed "%" or "_" is still a wildcard, before or after the text it starts with.
        {p::Nome, "CAFE_", "", p::Todos, "2,1,3"},
        {p::Nome, "CAFE%M", "", p::Todos, "2"},
        {p::Nome, "CA%SOL", "", p::Todos, "3"},
        {p::Nome, "%PILAO", "", p::Todos, "1"},
        {p::Nome, "_CUCAR", "", p::Todos, "4"},
        {p::Referencia, "RE_3", "", p::Todos, "3"},
        {p::CodBarra, "78_2", "", p::Todos, "2"},
        {p::PalavraChave, "CAFE", "", p::Ativos, "4,1"},
        {p::Referencia, "REF", "", p::Todos, ""},
        {p::Referencia, "REF%", "", p::Todos, "1,2,3,4"},
        {p::CodBarra, " 7892 ", "", p::Todos, "2"},
        {p::PorFabricante, "", " ", p::Todos, "Digite o código do fabricante"},
        {p::Secao, "", "", p::Todos, "Digite o código da seção"},
        {p::Secao, "", "1", p::Ativos, "4,1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.modo) + " " + c.texto);
        // A classification of 0 sets no filter, which is why products of types 1 and 3 appear
        // together.
        std::string r = Lista({c.modo, c.texto, c.codigo, 0, c.ativo});
        if (c.modo == p::Referencia && std::string(c.texto) == "REF%") {
            // Four one-digit codes and three commas make seven characters.
            EXPECT_EQ(r.size(), 7u);  // the four codes, in no set order
            continue;
        }
        EXPECT_EQ(r, c.esperado);
    }
}

// A name typed late in the alphabet reads its own range of the name index,
// not every name before it.
TEST_F(ConsultaProd, TheNamePrefixReadsOnlyItsRangeOfTheIndex) {
    // The 2000 names starting with ARROZ sort before CAFE, so a search that walked the index from
    // its beginning would read them all. Their codes start at 1001, clear of the fixture's.
    Sql("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 2000) DO BEGIN I = I + 1; "
        "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, COD_LAB, COD_SEC, ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, "
        "CODIGO_UNIDADE_SAIDA, CODIGO_SETOR_ESTOQUE) VALUES (1000 + ::I, 'ARROZ ' || ::I, 'S', 1, 1, 1, 1, 1, 1); END END");
    const auto lidas = [this] { return db::testing::RegistrosLidos(tdb.Db()); };
    // The second text has a wildcard inside, so only its start, CAF, can narrow the range. Of the
    // three names in that range only CAFE PILAO has LA further on.
    for (const char* texto : {"CAFE", "CAF%LA"}) {
        SCOPED_TRACE(texto);
        // Taken after the inserts, so the difference covers the search alone.
        const long long antes = lidas();
        EXPECT_EQ(Lista({p::Nome, texto, "", 0, p::Todos}), std::string(texto) == "CAFE" ? "2,1,3" : "1");
        // The limit leaves room for the rows of the joined tables, yet is far below the 2000 names
        // that have to be skipped.
        EXPECT_LT(lidas() - antes, 100);
    }
}

// A product saved without section, manufacturer or stock sector (the
// registers a new shop has not filled) is still found, with those names empty.
TEST_F(ConsultaProd, AProductWithoutSectionManufacturerOrSectorIsFound) {
    // Product 5 leaves the section, manufacturer and stock sector codes unset, while product 6 has
    // the code 9 in all three, for which there is no row. Both have to be found.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, "
        "CODIGO_UNIDADE_SAIDA) VALUES (5, 'CAFE SEM SECAO', 'S', 1, 1, 1)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, COD_SEC, COD_LAB, ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, "
        "CODIGO_UNIDADE_SAIDA, CODIGO_SETOR_ESTOQUE) VALUES (6, 'CAFE COM CODIGOS APAGADOS', 'S', 9, 9, 1, 1, 1, 9)");
    // Sorted by name: COM CODIGOS, PILAO, SEM SECAO. Products 2 and 3 are inactive, and the name
    // of 4 does not start with CAFE.
    EXPECT_EQ(Lista({p::Nome, "CAFE", "", 0, p::Ativos}), "6,1,5");
    platform::db::Query q(tdb.Db());
    ASSERT_TRUE(p::AbreConsProd(q, p::MontaConsProd({p::Codigo, "5", "", 0, p::Todos}, 1)));
    ASSERT_FALSE(q.Eof());
    for (const char* nome : {"NOME_SEC", "NOME_LAB", "SETOR_ESTOQUE"}) EXPECT_EQ(q.FieldByName(nome).AsString(), "") << nome;
    EXPECT_EQ(q.FieldByName("UND_SAIDA").AsString(), "UN");
}

// The names of the codes a product has, each from its own row: units apart or
// alike, the section's group and subgroup; a product whose unit or ICMS group
// does not exist stays out, as before.
TEST_F(ConsultaProd, EachCodeGivesItsOwnNameAndAMissingUnitOrGroupLeavesTheProductOut) {
    Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (2, 'CX')");
    Sql("INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (1, 3, 'GRAOS')");
    Sql("INSERT INTO SECAO_GRUPO_SUBGRUPO (COD_SEC, COD_GRUPO, COD_SUBGRUPO, DESCRICAO) VALUES (1, 3, 4, 'MOIDOS')");
    Sql("INSERT INTO SETOR_BALANCA (COD_SET, NOME_SET) VALUES (7, 'FRIOS')");
    // The entry unit is 2 and the exit unit 1, so exchanged joins would show as CX and UN in the
    // wrong columns.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, COD_SEC, COD_GRUPO, SUB_GRUPO, COD_SETOR, ICMS_CF_EST, "
        "CODIGO_UNIDADE_ENTRADA, CODIGO_UNIDADE_SAIDA) VALUES (7, 'CAFE EM CAIXA', 'S', 1, 3, 4, 7, 1, 2, 1)");
    // Products 8 to 11 each lack one thing: the entry unit, the exit unit, the ICMS group, and an
    // entry unit code at all. All are active and start with CAFE, so nothing else keeps them out
    // of the list.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, "
        "CODIGO_UNIDADE_SAIDA) VALUES (8, 'CAFE SEM UNIDADE DE ENTRADA', 'S', 1, 99, 1)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, "
        "CODIGO_UNIDADE_SAIDA) VALUES (9, 'CAFE SEM UNIDADE DE SAIDA', 'S', 1, 1, 99)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, "
        "CODIGO_UNIDADE_SAIDA) VALUES (10, 'CAFE SEM GRUPO DE ICMS', 'S', 99, 1, 1)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA) "
        "VALUES (11, 'CAFE SEM UNIDADE NENHUMA', 'S', 1, 1)");
    EXPECT_EQ(Lista({p::Nome, "CAFE ", "", 0, p::Ativos}), "7,1") << "1 is the fixture's";
    platform::db::Query q(tdb.Db());
    ASSERT_TRUE(p::AbreConsProd(q, p::MontaConsProd({p::Codigo, "7", "", 0, p::Todos}, 1)));
    ASSERT_FALSE(q.Eof());
    // DESCRICAO holds the section's group and DESCRICAO1 its subgroup; the column names alone do
    // not tell them apart.
    const std::pair<const char*, const char*> nomes[] = {{"UND_ENTRADA", "CX"},   {"UND_SAIDA", "UN"},
                                                         {"DESCRICAO", "GRAOS"},  {"DESCRICAO1", "MOIDOS"},
                                                         {"NOME_SET", "FRIOS"},   {"NOME_SEC", "MERCEARIA"},
                                                         {"NOME_GRP", "T18"}};
    for (const auto& [campo, nome] : nomes) EXPECT_EQ(q.FieldByName(campo).AsString(), nome) << campo;
}

TEST_F(ConsultaProd, StockSumsAreTheCompanys) {
    platform::db::Query q(tdb.Db());
    ASSERT_TRUE(p::AbreConsProd(q, p::MontaConsProd({p::PorFabricante, "", "1", 0, p::Ativos}, 1)));
    // ACUCAR CAFE sorts before CAFE PILAO, so product 4 comes first and the row with stock is the
    // next one.
    ASSERT_EQ(q.FieldByName("COD_PRO").AsInteger(), 4);
    q.Next();
    EXPECT_EQ(q.FieldByName("ESTOQUE").AsString(), "5,5");  // company 2's 100 left out
    // The consigned quantity has its own column and is not taken off the 5.5 in stock.
    EXPECT_EQ(q.FieldByName("ESTOQUE_CONSIGNADO").AsFloat(), 2.0);
    EXPECT_EQ(q.FieldByName("UND_SAIDA").AsString(), "UN");
    // Product 1 was saved without an exemption mark; a product marked 'S' reads ISENTO, as the
    // next test shows.
    EXPECT_EQ(q.FieldByName("CALC_PIS_COFINS").AsString(), "NORMAL");
}

// The grid's list gives the rows of the whole-row text in its order, each of
// its columns with the same value; the hand-over reads the chosen row whole.
TEST_F(ConsultaProd, TheGridListMatchesTheWholeRowAndTheChoiceIsReadWhole) {
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, ICMS_CF_EST, CODIGO_UNIDADE_ENTRADA, "
        "CODIGO_UNIDADE_SAIDA, PRECO_CUSTO, ISENTO_PIS_COFINS_PRO) VALUES (5, 'CAFE SEM SECAO', 'S', 1, 1, 1, 3.5, 'S')");
    // Rows are compared by position, so these filters need a fixed order; the search by reference,
    // which has none, is absent.
    const p::FiltroConsProd filtros[] = {{p::Nome, "", "", 0, p::Todos},
                                         {p::Nome, "CAFE", "", 0, p::Ativos},
                                         {p::Codigo, "", "", 3, p::Todos},
                                         {p::PalavraChave, "CAFE", "", 0, p::Ativos},
                                         {p::Secao, "", "1", 0, p::Todos}};
    for (const auto& f : filtros) {
        SCOPED_TRACE(std::to_string(f.modo) + " " + f.texto);
        platform::db::Query lista(tdb.Db()), inteira(tdb.Db());
        ASSERT_TRUE(p::AbreConsProd(lista, p::MontaListaConsProd(f, 1)));
        ASSERT_TRUE(p::AbreConsProd(inteira, p::MontaConsProd(f, 1)));
        // Keeps the grid's list narrow: a column added to it for every row counts against this
        // limit.
        EXPECT_LT(lista.FieldCount(), 40u);
        int linhas = 0;
        // The walk stops at the shorter result, so the check after the loop is what catches an
        // extra row on either side.
        for (; !lista.Eof() && !inteira.Eof(); lista.Next(), inteira.Next(), ++linhas)
            for (std::size_t i = 0; i < lista.FieldCount(); ++i) {
                const auto& campo = lista.Fields(i).FieldName();
                EXPECT_EQ(lista.Fields(i).AsString(), inteira.FieldByName(campo).AsString()) << campo;
            }
        EXPECT_TRUE(lista.Eof() && inteira.Eof());
        // Two empty results would agree on everything, so at least one row is required.
        EXPECT_GT(linhas, 0);
    }
    platform::db::Query lista(tdb.Db()), inteira(tdb.Db());
    // "CAFE S" finds SEM SECAO and SOLUVEL; the first in order is product 5, the row that the
    // choice is made from.
    ASSERT_TRUE(p::AbreConsProd(lista, p::MontaListaConsProd({p::Nome, "CAFE S", "", 0, p::Todos}, 1)));
    ASSERT_TRUE(p::AbreConsProd(inteira, p::MontaConsProd({p::Codigo, "5", "", 0, p::Todos}, 1)));
    ASSERT_EQ(lista.FieldByName("COD_PRO").AsInteger(), 5);
    // Takes the current row of the narrow list but has to return the same row that the full text
    // gives for product 5, compared field by field through linha.
    const auto e = p::EscolhaConsProd(lista, 1);
    EXPECT_EQ(e.codigo, "5");
    EXPECT_EQ(e.linha, common::EscolhaAtual(inteira, "COD_PRO", "NOME_PRO").linha);
    EXPECT_EQ(e["PRECO_CUSTO"], "3,5");
    EXPECT_EQ(e["CALC_PIS_COFINS"], "ISENTO");
}

TEST_F(ConsultaProd, EveryTagReachesItsReceiverUnlessRefused) {
    std::vector<int> recebidos;
    auto& rec = common::ReceptoresDe("FrmConsProd");
    // The receivers keep a reference to the local vector and a copy of their tag, so they must not
    // outlive the test.
    for (int t : p::ConsProd().tags) rec.Registrar(t, [&recebidos, t](const common::Escolha&) { recebidos.push_back(t); });
    common::Escolha ativo{"1", "CAFE PILAO", {{"ATIVO_PRO", "S"}, {"ESTOQUE", "5,5"}}};
    // The mark carries a trailing blank and still counts as inactive, and the empty stock counts
    // as no stock.
    common::Escolha inativo{"2", "CAFE MOIDO", {{"ATIVO_PRO", "N "}, {"ESTOQUE", ""}}};
    const auto regra = p::RegraConsProd(false);
    for (int t : p::ConsProd().tags) {
        SCOPED_TRACE(t);
        const auto e = common::Entregar(p::ConsProd(), t, ativo, regra);
        EXPECT_TRUE(e.entregue && e.fecha);
    }
    // Equal vectors mean that each tag reached its own receiver once and in the order of the list.
    EXPECT_EQ(recebidos, p::ConsProd().tags);
    EXPECT_EQ(p::ConsProd().tags.size(), 32u);

    // Cleared so that the final comparison sees only what the refused and repeated deliveries
    // below add.
    recebidos.clear();
    auto e = common::Entregar(p::ConsProd(), 2, inativo, regra);
    EXPECT_EQ(e.mensagem, "Produto não Ativo");
    EXPECT_FALSE(e.entregue || e.fecha);
    // These two tags are judged by stock: the same inactive product that tag 2 refuses as inactive
    // is refused here for lack of stock, and is handed over once the rule is built with true.
    for (int t : {9, 16}) {
        e = common::Entregar(p::ConsProd(), t, inativo, regra);
        EXPECT_EQ(e.mensagem, "Produto sem estoque");
        EXPECT_FALSE(e.fecha);
        EXPECT_TRUE(common::Entregar(p::ConsProd(), t, inativo, p::RegraConsProd(true)).entregue);
    }
    // Only to look (the sale's Tag 999): nothing handed over, the lookup stays open.
    e = common::Entregar(p::ConsProd(), 999, ativo, regra);
    EXPECT_FALSE(e.entregue || e.fecha);
    // Only the two deliveries under the second rule arrived; the refusals and tag 999 reached no
    // receiver.
    EXPECT_EQ(recebidos, (std::vector<int>{9, 16}));
    // Taken out before the vector goes away. The checks above are EXPECT and not ASSERT, so a
    // failed one still gets here.
    for (int t : p::ConsProd().tags) rec.Remover(t);
}

}  // namespace
