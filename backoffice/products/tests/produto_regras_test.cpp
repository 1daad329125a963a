// The product register's rules on a database made from db/.
#include "backoffice/products/cfop_lista.h"
#include "backoffice/products/produto_regras.h"
#include "backoffice/products/tests/registros_fixture.h"

#include <gtest/gtest.h>

namespace p = backoffice::products;

namespace {

// Checks the product register's rules against a real database: saving, replicating, price and
// margin, tax presets, shortcut keys and the reads that fill its lists. The fixture seeds one row
// for each register code a valid product names, so Novo() gives a map that Grava() accepts as it
// stands. Tests of saving spoil one value of that map, save it, then compare the returned message
// or the row read back through Um(). Codes are predictable because the first product inserted gets
// 1, and many expected strings rest on that.
class RegrasProduto : public backoffice::testing::RegistrosTest {
protected:
    // The registers the codes of Novo() name.
    void SetUp() override {
        // The base runs first, since the inserts below go through its Sql helper.
        RegistrosTest::SetUp();
        Sql("INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (1, 'DIVERSOS')");
        Sql("INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')");
        Sql("INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (1, 'LOJA', 1)");
        Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')");
        // Only code 1 exists here, so any other group, such as the 5 used in
        // SaveStepsStopBeforeWriting, counts as not registered.
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'T18', 'N', 18)");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (5102, 'VENDA')");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (6102, 'VENDA FORA')");
    }
    // A product as the new-record preparation leaves it, with a name and a price.
    common::Valores Novo(const std::string& nome = "CAFE TORRADO") {
        common::Valores v;
        // "1" fits the whole list: each register has a row with code 1, and the entry quantity
        // only has to be other than zero.
        for (const char* c : {"COD_LAB", "COD_SEC", "CODIGO_UNIDADE_ENTRADA", "CODIGO_UNIDADE_SAIDA",
                              "CODIGO_SETOR_ESTOQUE", "QUANT_UNIDADE_ENTRADA", "ICMS_CONT_EST", "ICMS_CF_EST",
                              "ICMS_CONT_FORA", "ICMS_CF_FORA"})
            v[c] = "1";
        v["CFOP_VENDAS_CONT_EST"] = v["CFOP_VENDAS_CF_EST"] = "5102";
        v["CFOP_VENDAS_CONT_FORA"] = v["CFOP_VENDAS_CF_FORA"] = "6102";
        v["NOME_PRO"] = v["DESC_CUPOM"] = nome;
        // Values are text as typed on screen, with a decimal comma.
        v["VALOR_PRO"] = "12,50";
        v["ATIVO_PRO"] = v["CONTROLA_ESTOQUE_PRO"] = "S";
        // This is a date mask with nothing typed in it; the save must store it as null, which the
        // first save test reads back.
        v["DATA_VALIDADE"] = "  /  /    ";
        return v;
    }
    // Answers yes to every question, so a zero price alone does not stop a save made here. The map
    // goes in by reference because Gravar fills it:
    // ReplicateKeepsTheStockProductOnlyWithTheSetting copies a saved map and finds in it a stock
    // product that Novo() never set.
    common::Resultado Grava(bool inserindo, common::Valores& v) {
        p::GravacaoProduto g(tdb.Db(), 1);
        return g.Gravar(inserindo, v, [](const std::string&) { return true; });
    }
};

TEST_F(RegrasProduto, EveryColumnOfTheStatementExistsWithItsWidth) {
    for (const auto& c : p::ColunasProduto()) {
        SCOPED_TRACE(c.nome);
        // In Firebird the width belongs to the field's domain in RDB$FIELDS, so the column has to
        // be joined to it through RDB$FIELD_SOURCE.
        const std::string largura =
            Um(std::string("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                           "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'PRODUTO' AND "
                           "R.RDB$FIELD_NAME = '") + c.nome + "'");
        // COUNT gives a row even when nothing matches, so a column missing from the table shows up
        // as "0" and ends the test by name.
        ASSERT_NE(Um(std::string("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PRODUTO' "
                                 "AND RDB$FIELD_NAME = '") + c.nome + "'"),
                  "0");
        // A tamanho of zero means the list declares no width for the column, and there is nothing
        // to compare.
        if (c.tamanho) {
            EXPECT_EQ(largura, std::to_string(c.tamanho));
        }
    }
    // Adding or removing a column in the list means changing this number as well.
    EXPECT_EQ(p::ColunasProduto().size(), 89u);  // the insert list and the unit text
}

TEST_F(RegrasProduto, EmptyBarcodeBecomesTheCodeUnlessAPackageHasIt) {
    auto v = Novo();
    // With the replica setting untouched, an insert drops this 77 and stores the product's own
    // code, 1.
    v["COD_PRODUTO_ESTOQUE"] = "77";
    auto r = Grava(true, v);
    ASSERT_TRUE(r.ok) << r.mensagem;
    EXPECT_EQ(r.codigo, 1);
    // Null joined with || makes the whole string null in SQL, hence the COALESCE on columns that
    // may be null. In the result, UN is the description of unit 1, and 999999 is the three CST
    // columns holding 99 each.
    EXPECT_EQ(Um("SELECT CODIGO_BARRA_PRO || '|' || COD_PRODUTO_ESTOQUE || '|' || UNIDADE_SAIDA_PRO || '|' || CSOSN "
                 "|| '|' || CST_PIS || CST_COFINS || CST_IPI || '|' || ORIG || '|' || ALIQ_IBPT_NAC || '|' || "
                 "COALESCE(REGIME, 'null') || '|' || CREDITO_ICMS || '|' || COALESCE(DATA_VALIDADE, 'null') "
                 "FROM PRODUTO WHERE COD_PRO = 1"),
              "1|1|UN|400|999999|0|0.00|null|0.0000|null");

    // The next code is 2: a package already holding "2" stops the save, nothing written.
    Sql("INSERT INTO PRODUTO_EMBALAGENS (CODIGO, COD_PRO, DESCRICAO, QUANT, CODIGO_BARRA) VALUES (9, 1, 'CX', 12, '2')");
    auto w = Novo("LEITE");
    r = Grava(true, w);
    EXPECT_FALSE(r.ok);
    // The 9 is the CODIGO of the package row, whose COD_PRO is 1.
    EXPECT_EQ(r.mensagem, "Codigo de Barras cadastrado no Produto cod.: 9");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO"), "1");

    // A typed bar code of another product is refused at save as well.
    w["CODIGO_BARRA_PRO"] = "1";
    r = Grava(true, w);
    EXPECT_EQ(r.mensagem, "Codigo de Barras cadastrado no Produto cod.: 1");

    // Update: an empty bar code stays empty; a blank stock product gives the own code.
    auto u = Novo();
    // An update finds its row by the COD_PRO in the map.
    u["COD_PRO"] = "1";
    u["CODIGO_BARRA_PRO"] = "";
    u["COD_PRODUTO_ESTOQUE"] = "";
    r = Grava(false, u);
    ASSERT_TRUE(r.ok) << r.mensagem;
    // The refused inserts left product 1 alone in the table, so no WHERE is needed. The result
    // starts with "|" and not "null|", which shows the bar code stored as an empty string.
    EXPECT_EQ(Um("SELECT COALESCE(CODIGO_BARRA_PRO, 'null') || '|' || COD_PRODUTO_ESTOQUE FROM PRODUTO"), "|1");
    // Its own bar code while altering is no clash.
    EXPECT_EQ(p::GravacaoProduto(tdb.Db(), 1).CodigoBarra("1", false, 1), "");
}

TEST_F(RegrasProduto, ReplicateKeepsTheStockProductOnlyWithTheSetting) {
    auto base = Novo();
    ASSERT_TRUE(Grava(true, base).ok);
    for (const char* replica : {"S", "N"}) {
        SCOPED_TRACE(replica);
        Sql(std::string("UPDATE PARAMETROS SET REPLICA_COD_ESTOQUE = '") + replica + "' WHERE COD_EMP = 1");
        // A fresh copy each round keeps the " R" suffix from piling up on the name.
        auto v = base;
        p::PreparaReplica(v);
        EXPECT_EQ(v["NOME_PRO"], "CAFE TORRADO R");
        // The copy must lose the original's bar code, or the insert would clash with product 1;
        // left empty, it takes the new code.
        EXPECT_EQ(v["CODIGO_BARRA_PRO"], "");
        v["VALOR_PRO"] = "3";
        auto r = Grava(true, v);
        ASSERT_TRUE(r.ok) << r.mensagem;
        // With "S" the copy gets code 2 and still points to stock product 1. With "N" it gets code
        // 3 and points to itself.
        EXPECT_EQ(Um("SELECT COD_PRODUTO_ESTOQUE FROM PRODUTO WHERE COD_PRO = " + std::to_string(r.codigo)),
                  std::string(replica) == "S" ? "1" : std::to_string(r.codigo));
    }
}

TEST_F(RegrasProduto, SaveStepsStopBeforeWriting) {
    struct Caso {
        const char* coluna;
        const char* valor;
        const char* mensagem;
    };
    // Each row changes one column of a valid product and gives the message that must stop it. Zero
    // and a lone space count as not filled, and a code that is not a number, such as "1A", counts
    // as not registered. The width cases are one character over: 11 for a limit of 10, and 8 for
    // 7.
    const Caso casos[] = {
        {"COD_SEC", "", "Preencha todos os campos obrigatórios! campo: Seção"},
        {"QUANT_UNIDADE_ENTRADA", "0", "Preencha todos os campos obrigatórios! campo: Qtde Entrada"},
        {"CFOP_VENDAS_CF_FORA", " ", "Preencha todos os campos obrigatórios! campo: CFOP Consumidor Final (Vendas Fora "
                                     "do Estado)"},
        // a code must name a row of its register
        {"COD_SEC", "9", "Seção não Cadastrada"},
        {"COD_LAB", "1A", "Fabricante não Cadastrado"},
        {"CODIGO_SETOR_ESTOQUE", "2", "Setor de Estoque não Cadastrado"},
        {"CODIGO_UNIDADE_SAIDA", "3", "Unidade não Cadastrada"},
        {"ICMS_CF_FORA", "5", "Grupo de ICMS não Cadastrado"},
        {"CFOP_VENDAS_CONT_EST", "5405", "CFOP não Cadastrado"},
        {"ST_CONT_EST", "S", "Parâmetro ST está marcado, é necessário digitar valor de MVA"},
        {"TAMANHO", "12345678901", "O campo Tamanho aceita no máximo 10 caracteres"},
        {"CEST", "12345678", "O campo CEST aceita no máximo 7 caracteres"},
        {"NOME_PRO", "", "O campo Produto aceita no máximo 80 caracteres"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        auto v = Novo();
        v[c.coluna] = c.valor;
        // The name is built here, so its value in the table is unused: 79 letters plus " R" make
        // 81 characters, one over the limit, as replicating a 79-letter name would.
        if (std::string(c.coluna) == "NOME_PRO") v[c.coluna] = std::string(79, 'A') + " R";
        EXPECT_EQ(Grava(true, v).mensagem, c.mensagem);
    }
    // A zero price asks; No stops on the price.
    auto v = Novo();
    v["VALOR_PRO"] = "0,00";
    std::string perguntado;
    auto r = p::GravacaoProduto(tdb.Db(), 1).Gravar(true, v, [&](const std::string& t) {
        perguntado = t;
        return false;
    });
    EXPECT_EQ(perguntado, "Valor do produto esta zerado. Deseja continuar?");
    EXPECT_EQ(r.campo, "VALOR_PRO");
    // The right "I" is asked on insert.
    common::DefineVerificaAcesso([](std::string_view f, std::string_view t) { return !(f == "C007" && t == "I"); });
    v = Novo();
    EXPECT_EQ(Grava(true, v).mensagem, common::kSemPermissao);
    // Covers every save tried in this test, the table's cases included.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTO"), "0");
}

TEST_F(RegrasProduto, PriceAndMarginRules) {
    common::Valores v{{"PRECO_CUSTO", "10,00"}, {"VALOR_PRO", "15,00"}, {"PRECO_PRAZO_PRO", "0"}};
    p::AoSairPreco(v);
    // (15 - 10) / 10 gives 50 percent, and the zero in PRECO_PRAZO_PRO is replaced by the price.
    EXPECT_EQ(v["PERC_MARGEM_BRUTA"], "50,00");
    EXPECT_EQ(v["PRECO_PRAZO_PRO"], "15,00");
    v["PERC_MARGEM_BRUTA"] = "30";
    p::AoSairMargem(v);
    // The same map goes on: 10,00 plus 30 percent is 13,00, and PRECO_PRAZO_PRO moves with it
    // although it already held 15,00.
    EXPECT_EQ(v["VALOR_PRO"], "13,00");
    EXPECT_EQ(v["PRECO_PRAZO_PRO"], "13,00");
    // With a cost of zero a margin has nothing to apply to, so the typed price must survive.
    common::Valores semCusto{{"PRECO_CUSTO", "0"}, {"VALOR_PRO", "9"}, {"PERC_MARGEM_BRUTA", "5"}};
    p::AoSairMargem(semCusto);
    EXPECT_EQ(semCusto["VALOR_PRO"], "9");
}

TEST_F(RegrasProduto, RegimePresetsAndTheCfopLoadOffer) {
    struct Caso {
        int item, tipoEmp;
        bool propria;
        const char *icms, *cfop, *cst, *st, *pis, *cofins;
    };
    // Item 0 appears twice because only propria turns ST on. Item 3 appears twice because tipoEmp
    // decides the PIS and COFINS codes: 70 and 49 for 2, 07 and 07 for 1.
    const Caso casos[] = {
        {0, 0, true, "1", "5405", "060", "S", "", ""},
        {0, 0, false, "1", "5405", "060", "", "", ""},
        {1, 1, false, "2", "5102", "040", "", "", ""},
        {2, 0, false, "8", "5102", "090", "", "", ""},
        {3, 2, false, "23", "5102", "000", "", "70", "49"},
        {3, 1, false, "23", "5102", "000", "", "07", "07"},
    };
    for (const auto& c : casos) {
        // A trace of 31 means item 3 with tipoEmp 1; the first two rows both print 0 and differ in
        // propria.
        SCOPED_TRACE(c.item * 10 + c.tipoEmp);
        // The map starts empty, so a column the preset leaves alone reads as "".
        common::Valores v;
        p::AplicaRegime(c.item, c.propria, c.tipoEmp, v);
        EXPECT_EQ(v["ICMS_CF_FORA"], c.icms);
        EXPECT_EQ(v["CFOP_VENDAS_CF_EST"], c.cfop);
        EXPECT_EQ(v["CST_CONT_FORA"], c.cst);
        EXPECT_EQ(v["ST_CONT_EST"], c.st);
        EXPECT_EQ(v["CST_PIS"], c.pis);
        EXPECT_EQ(v["CST_COFINS"], c.cofins);
    }
    Sql("DELETE FROM CFOP");
    Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (5405, 'MINHA')");
    Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (6403, 'X')");
    Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (5102, 'Y')");
    EXPECT_TRUE(p::OfereceCargaCfop(tdb.Db()));
    // The three rows already present stay and 57 are added, which gives the 60 counted below. Once
    // they are in, the load is no longer offered.
    EXPECT_EQ(p::CarregaCfop(tdb.Db(), 0), 57);
    EXPECT_FALSE(p::OfereceCargaCfop(tdb.Db()));
    // The load must not overwrite a name the user gave to a code.
    EXPECT_EQ(Um("SELECT NOME_CFO FROM CFOP WHERE COD_CFO = 5405"), "MINHA");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CFOP"), "60");
}

TEST_F(RegrasProduto, KeyMapAndKeyCheck) {
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SETOR, TECLA_ATALHO_PRO) VALUES (1, 'A', 3, 5)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SETOR, TECLA_ATALHO_PRO) VALUES (2, 'B', 3, 130)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SETOR, TECLA_ATALHO_PRO) VALUES (3, 'C', 4, 7)");
    const auto t = p::BuscaTeclas(tdb.Db(), 3);
    for (int k = 1; k <= 192; ++k) {
        // Keys 5 and 130 belong to products of sector 3, while 64, 128 and 192 are marked as taken
        // with no product on them. Key 7 is used only in sector 4 and stays free here. Key k sits
        // at index k - 1.
        const bool tomada = k == 5 || k == 64 || k == 128 || k == 130 || k == 192;
        EXPECT_EQ(t[k - 1], tomada ? std::to_string(k) : "") << k;
    }
    // The key is trimmed before the check, so " 192 " is refused like the others.
    for (const char* k : {"64", "128", " 192 "}) EXPECT_EQ(p::VerificaTecla(tdb.Db(), k, 3, "FRIOS", 0), "Tecla Inválida");
    EXPECT_EQ(p::VerificaTecla(tdb.Db(), "5", 3, " FRIOS ", 0), "Esta Tecla já está cadastrada no setor FRIOS");
    // The last argument is the product being edited: product 1 may keep its own key 5, while 0
    // stands for no product and clashes.
    EXPECT_EQ(p::VerificaTecla(tdb.Db(), "5", 3, "FRIOS", 1), "");
    EXPECT_EQ(p::VerificaTecla(tdb.Db(), "5", 4, "PADARIA", 0), "");
    EXPECT_EQ(p::VerificaTecla(tdb.Db(), "", 3, "FRIOS", 0), "");
}

}  // namespace

namespace {

// What the register reads to fill its lists and a new record: each read with
// the company's row present, without one, and with its values null.
TEST_F(RegrasProduto, TheRegistersListsAndCompanyPresets) {
    Sql("INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (3, ' CAFES ', 'N')");
    Sql("INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (0, 'MERCADORIA', 'N')");
    // The rows went in as 3 and then 0, so this also checks the order by code, the padding to two
    // digits and the trimmed description.
    EXPECT_EQ(p::ItensTipoProduto(tdb.Db()), (std::vector<std::string>{"[00] MERCADORIA", "[03] CAFES"}));
    // Stray spaces and nulls are deliberate: ' HOTEL' must still match, '1 ' must come back
    // trimmed, and the nulls must read as 0 or as empty text.
    Sql("UPDATE PARAMETROS SET REST_TIPO = ' HOTEL', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, ALIQUOTA_IR = NULL,"
        " ALIQUOTA_CSLL = 1, ALIQUOTA_OUTRAS = 0, PADROES_ICMS_D = '1 ', PADROES_ICMS_F = NULL, PADROES_CFOP_D = '5102',"
        " PADROES_CFOP_F = '6102', PADROES_CST_D = '000', PADROES_CST_F = '010' WHERE COD_EMP = 1");
    EXPECT_TRUE(p::RestauranteHotel(tdb.Db(), 1));
    EXPECT_FALSE(p::RestauranteHotel(tdb.Db(), 99));
    const auto a = p::AliquotasLucroReal(tdb.Db(), 1);
    // Stops here when there is no value, because the next line dereferences it.
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, (std::array<double, 5>{1.65, 7.6, 0, 1, 0}));
    // A missing row gives no result at all, unlike a null rate in an existing row, which reads as
    // 0.
    EXPECT_FALSE(p::AliquotasLucroReal(tdb.Db(), 99));
    const auto d = p::LePadroesFiscais(tdb.Db(), 1);
    // The separators keep an empty field in its place: "1||5102" shows that icmsFora is the blank
    // one.
    EXPECT_EQ(d.icmsDentro + "|" + d.icmsFora + "|" + d.cfopDentro + "|" + d.cfopFora + "|" + d.cstDentro + "|" +
                  d.cstFora,
              "1||5102|6102|000|010");
    const auto nenhum = p::LePadroesFiscais(tdb.Db(), 99);
    EXPECT_EQ(nenhum.icmsDentro + nenhum.cfopFora + nenhum.cstFora, "");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (1, 'CAFE')");
    EXPECT_TRUE(p::NomeProdutoCadastrado(tdb.Db(), "CAFE"));
    // The name must match whole and in the same case: neither a longer name that starts with it
    // nor its lower-case form counts.
    EXPECT_FALSE(p::NomeProdutoCadastrado(tdb.Db(), "CAFE PILAO"));
    EXPECT_FALSE(p::NomeProdutoCadastrado(tdb.Db(), "cafe"));
}

}  // namespace
