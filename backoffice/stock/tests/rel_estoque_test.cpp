// The queries of the stock menu's reports, built from the selection and run
// on a seeded database: each case names the rows its filters must keep, so a
// condition, a parameter or an order that goes wrong shows here.
#include <backoffice/stock/listas.h>
#include <backoffice/stock/rel_estoque.h>

#include <backoffice/products/produto_regras.h>

#include "movimentos_fixture.h"

#include <platform/db/query.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace s = backoffice::stock;
using platform::sys::EncodeDate;

// Runs the reports' queries on a database small enough to work out the rows by hand. The Monta
// functions only turn a selection into a RelEstoque and read nothing; Linhas then applies its
// consulta to a query and reduces the result to one column as text. Comparing that text checks the
// filter and the order together.
class RelEstoqueTest : public s::testing::MovimentosTest {
protected:
    void SetUp() override {
        // Must come first: the UPDATE statements below change products that this class does not
        // insert.
        MovimentosTest::SetUp();
        // Products 1 to 3 are of section 1 and manufacturer 1, active and not weighed, with a
        // minimum of 5; 4 to 6 are of section 2 and manufacturer 2, inactive and weighed. Product
        // 6 gets its U after the P of its group, so those two statements must keep their order.
        // The line of product 3 is cancelled, and sale 3 is of April and company 2, so neither may
        // show in a report of March.
        Sql({"INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')",
             "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'BEBIDAS')",
             "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (2, 'LIMPEZA')",
             "INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (1, 1, 'CERVEJAS')",
             "INSERT INTO SECAO_GRUPO_SUBGRUPO (COD_SEC, COD_GRUPO, COD_SUBGRUPO, DESCRICAO) VALUES (1, 1, 1, 'LATA')",
             "INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (1, 'FABRICA A')",
             "INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (2, 'FABRICA B')",
             "INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (3, 'REVENDA', 'N')",
             "INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (1, 'INSUMO', 'N')",
             "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'TRIBUTADO', 'I', 18)",
             "UPDATE PRODUTO SET COD_SEC = 1, COD_LAB = 1, CODIGO_UNIDADE_SAIDA = 1, VALOR_PRO = 10,"
             " PRODUTO_PESADO_PRO = 'N', ATIVO_PRO = 'S', SAIR_TABELA_PRECO = 'S', ICMS_CF_EST = 1,"
             " ESTOQUE_MINIMO_PRO = 5 WHERE COD_PRO IN (1, 2, 3)",
             "UPDATE PRODUTO SET COD_SEC = 2, COD_LAB = 2, CODIGO_UNIDADE_SAIDA = 1, VALOR_PRO = 5,"
             " PRODUTO_PESADO_PRO = 'P', ATIVO_PRO = 'N', CODIGO_TIPO = 3 WHERE COD_PRO IN (4, 5, 6)",
             "UPDATE PRODUTO SET PRODUTO_PESADO_PRO = 'U' WHERE COD_PRO = 6",
             "UPDATE PRODUTO SET COD_GRUPO = 1, SUB_GRUPO = 1 WHERE COD_PRO = 2",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 2)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 2, 1, 9)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2, 1, 1, 7)",
             "INSERT INTO ESTOQUE_PRODUTO (COD_PRO, COD_EMP, PRECO_CUSTO) VALUES (1, 1, 4)",
             "INSERT INTO ESTOQUE_PRODUTO (COD_PRO, COD_EMP, PRECO_CUSTO) VALUES (4, 1, 2)",
             "INSERT INTO ESTOQUE_PRODUTO (COD_PRO, COD_EMP, PRECO_CUSTO) VALUES (5, 2, 2)",
             "INSERT INTO CUSTOS (COD_EMP, COD_PRO, PRECO_CUSTO, PRECO_CUSTO_MEDIO) VALUES (1, 1, 4, 4)",
             "INSERT INTO CUSTOS (COD_EMP, COD_PRO, PRECO_CUSTO, PRECO_CUSTO_MEDIO) VALUES (1, 4, 2, 2)",
             "INSERT INTO USUARIO (COD_USU, NOME_USU) VALUES (7, 'ANA')",
             "INSERT INTO USUARIO (COD_USU, NOME_USU) VALUES (105, 'BRUNO')",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_USU) VALUES (1, 1, '2026-03-10', 7)",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_USU) VALUES (2, 1, '2026-03-11', 105)",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_USU) VALUES (3, 2, '2026-04-10', 7)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
             " VENDA_CANCELADA) VALUES (1, 1, 1, 1, 2, 10, 1, 0, 0)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
             " VENDA_CANCELADA) VALUES (1, 2, 4, 1, 1, 5, 0, 0, 0)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
             " VENDA_CANCELADA) VALUES (1, 3, 3, 1, 9, 10, 0, 1, 0)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
             " VENDA_CANCELADA) VALUES (2, 1, 2, 1, 3, 10, 0, 0, 0)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
             " VENDA_CANCELADA) VALUES (3, 1, 1, 2, 100, 10, 0, 0, 0)"});
    }

    // The values of `coluna` in the rows the run reads, space separated.
    std::string Linhas(const s::RelEstoque& r, const char* coluna) {
        // Each call reads in a transaction of its own. An exception passes straight out to the
        // test, which the EXPECT_NO_THROW checks rely on.
        platform::db::Transaction t(Db());
        platform::db::TransactionScope scope(t);
        platform::db::Query q(Db(), t);
        // Gives q its SQL and parameters, so it has to come before Open.
        r.consulta.Aplica(q);
        q.Open();
        std::string v;
        // The column is looked up only when there is a row, so an empty result does not prove that
        // coluna exists.
        for (; !q.Eof(); q.Next()) v += (v.empty() ? "" : " ") + q.FieldByName(coluna).AsString();
        q.Close();
        scope.Commit();
        return v;
    }
};

// monta is a function and not a ready RelEstoque, so the selection is built inside the loop, under
// the trace with its name. linhas holds the values of coluna in row order, and modelo the report
// file the selection must choose.
struct Caso {
    const char* nome;
    std::function<s::RelEstoque()> monta;
    const char* coluna;
    const char* linhas;
    const char* modelo;
};

TEST_F(RelEstoqueTest, EachSelectionKeepsItsRows) {
    // "Todas as Empresas": user 1 of both companies.
    Sql({"UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)"});
    // Takes the options by value and returns the copy, so a case keeps its own choices and gains
    // only the dates.
    const auto marco = [](auto o) {
        o.inicio = EncodeDate(2026, 3, 1);
        o.fim = EncodeDate(2026, 3, 31);
        return o;
    };
    using PV = s::OpcoesProdutosVendidos;
    // Fields left out keep their defaults. The sold order 2 1 4 goes with quantities 3, 2 and 1;
    // the 100 units of April would put product 1 first. With estoque 0 only stock-controlled
    // products stay, so 4 drops out of the range 2 to 5; with 1 only product 4 stays. Product 1 is
    // below its minimum of 5 with the 2 of company 1, but not with 2 + 9 = 11 over both companies.
    const Caso casos[] = {
        {"sold, every section, one company", [&] { return s::MontaRelProdutosVendidos(marco(PV{.codEmp = 1})); },
         "COD_PRO", "2 1 4", "RelProdutosVendidos.rpt"},
        {"sold, every company", [&] { return s::MontaRelProdutosVendidos(marco(PV{.todasEmpresas = true, .codUsu = 1})); },
         "COD_PRO", "2 1 4", "RelProdutosVendidos.rpt"},
        {"sold, manufacturer 2", [&] {
             // Products 4, 5 and 6 are of manufacturer 2, and only 4 was sold in March.
             return s::MontaRelProdutosVendidos(marco(PV{.porFabricante = true, .codigo = 2, .codEmp = 1}));
         }, "COD_PRO", "4", "RelProdutosVendidos.rpt"},
        {"sold, section 0 is a code, not all", [&] {
             // No section has code 0, so nothing is found. Every section is what codigo asks for
             // when left at its default, as in the first case.
             return s::MontaRelProdutosVendidos(marco(PV{.codigo = 0, .codEmp = 1}));
         }, "COD_PRO", "", "RelProdutosVendidos.rpt"},
        {"sold, one operator", [&] {
             // The number in front of the name selects sale 2, whose only line is product 2.
             return s::MontaRelProdutosVendidos(marco(PV{.codEmp = 1, .operador = "105 - BRUNO"}));
         }, "COD_PRO", "2", "RelProdutosVendidos.rpt"},
        {"product list, weighed", [] { return s::MontaRelProd({.tipo = 0}); }, "COD_PRO", "4 5 6", "RelProd.rpt"},
        {"product list, not weighed by name", [] { return s::MontaRelProd({.tipo = 1, .porNome = true}); },
         "COD_PRO", "1 2 3", "RelProd.rpt"},
        {"product list, range controlling stock",
         [] { return s::MontaRelProd({.tipo = 3, .codIni = 2, .codFin = 5, .estoque = 0}); }, "COD_PRO", "2 3 5",
         "RelProd.rpt"},
        {"product list, section/group/subgroup",
         [] { return s::MontaRelProd({.tipo = 4, .secao = "1 - BEBIDAS", .grupo = "1 - CERVEJAS", .subGrupo = "1 - LATA"}); },
         "COD_PRO", "2", "RelProd.rpt"},
        {"product list, section 'TODOS'",
         [] { return s::MontaRelProd({.tipo = 4, .secao = "0 - TODOS", .estoque = 1}); }, "COD_PRO", "4",
         "RelProd.rpt"},
        {"product list, product type", [] { return s::MontaRelProd({.tipo = 5, .tipoProduto = "0003 - REVENDA"}); },
         "COD_PRO", "4 5 6", "RelProd.rpt"},
        {"margin, every section by name", [] { return s::MontaRelMargemLucro({.codEmp = 1, .porNome = true}); },
         "COD_PRO", "1 4", "RelMargemLucro.rpt"},
        {"margin, sections 2..2 grouped",
         [] { return s::MontaRelMargemLucro({.codEmp = 1, .todas = false, .secaoIni = 2, .secaoFin = 2, .agrupar = true}); },
         "COD_PRO", "4", "RelMargemLucro.rpt"},
        {"below minimum, one company", [] { return s::MontaRelAbaixoMinimo({.codEmp = 1}); }, "COD_PRO", "1",
         "RelEstoqueMinimo.rpt"},
        {"below minimum, every company", [] { return s::MontaRelAbaixoMinimo({.todasEmpresas = true, .codUsu = 1}); }, "COD_PRO",
         "", "RelEstoqueMinimo.rpt"},
        {"below minimum, a type no product below has",
         [] { return s::MontaRelAbaixoMinimo({.tipoProduto = 3, .codEmp = 1}); }, "COD_PRO", "",
         "RelEstoqueMinimo.rpt"},
        {"cost, all", [] { return s::MontaRelCusto({.codEmp = 1}); }, "COD_PRO", "1 4", "RelCusto.rpt"},
        {"cost, manufacturers 2..2", [] { return s::MontaRelCusto({.codEmp = 1, .por = 1, .ini = 2, .fin = 2}); },
         "COD_PRO", "4", "RelCusto.rpt"},
        {"cost, sections 1..1", [] { return s::MontaRelCusto({.codEmp = 1, .por = 2, .ini = 1, .fin = 1}); },
         "COD_PRO", "1", "RelCusto.rpt"},
        {"ICMS group, all", [] { return s::MontaRelProdGRP({}); }, "COD_PRO", "1 2 3", "RelProdGRP.rpt"},
        {"ICMS group 1 by name", [] { return s::MontaRelProdGRP({.todos = false, .grupo = 1, .porNome = true}); },
         "COD_PRO", "1 2 3", "RelProdGRP.rpt"},
        {"ICMS group, another column", [] { return s::MontaRelProdGRP({.tipo = 2}); }, "COD_PRO", "",
         "RelProdGRP.rpt"},
        {"price table, general", [] { return s::MontaRelProduto({}); }, "COD_PRO", "1 2 3 4 5 6",
         "RelProdutoGeral.rpt"},
        {"price table, active marked", [] { return s::MontaRelProduto({.ativo = 1, .marcados = 0}); }, "COD_PRO",
         "1 2 3", "RelProdutoGeral.rpt"},
        {"price table, not active weighed not marked",
         [] { return s::MontaRelProduto({.ativo = 2, .pesados = 0, .marcados = 1}); }, "COD_PRO", "4 5 6",
         "RelProdutoGeral.rpt"},
        {"price table, manufacturers 1..1", [] { return s::MontaRelProduto({.por = 1, .ini = 1, .fin = 1}); },
         "COD_PRO", "1 2 3", "RelProdLab.rpt"},
        {"price table, every section", [] { return s::MontaRelProduto({.por = 2, .todos = true, .ini = 9, .fin = 9}); },
         "COD_PRO", "1 2 3 4 5 6", "RelProdSecao.rpt"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const s::RelEstoque r = c.monta();
        EXPECT_EQ(Linhas(r, c.coluna), c.linhas);
        // For the price table the file depends on por: general when left out, RelProdLab for 1 and
        // RelProdSecao for 2.
        EXPECT_EQ(r.modelo, c.modelo);
    }
}

TEST_F(RelEstoqueTest, TitlesVariablesAndTheStoredProcedureRuns) {
    // 07 has to select operator 7: the rows are products 1 and 4, the lines of sale 1 that are not
    // cancelled. The title keeps the text as it was given.
    auto vendidos = s::MontaRelProdutosVendidos(
        {.inicio = EncodeDate(2026, 3, 1), .fim = EncodeDate(2026, 3, 31), .codEmp = 1, .operador = "07 - ANA"});
    EXPECT_EQ(vendidos.titulo,
              "Relatório de Produtos Vendidos no período: 01/03/2026 a 31/03/2026    Operador = 07 - ANA");
    EXPECT_EQ(Linhas(vendidos, "COD_PRO"), "1 4");
    auto lista = s::MontaRelProd({.tipo = 4, .secao = "1 - BEBIDAS", .grupo = "0 - TODOS", .subGrupo = "0 - TODOS"});
    // The order of the pairs counts too. ESTOQUE is there even when no stock choice was made, with
    // an empty value.
    EXPECT_EQ(lista.variaveis, (std::vector<std::pair<std::string, std::string>>{
                                   {"TIPO", "Secao/G/S: 1 - BEBIDAS/0 - TODOS/0 - TODOS"}, {"ESTOQUE", ""}}));
    EXPECT_EQ(Linhas(lista, "COD_PRO"), "1 2 3");
    EXPECT_EQ(s::MontaRelProdGRP({.tipo = 9}).variaveis.at(0).second, "Tipo = PJ fora do Estado");
    // The stored procedures take the parameters the forms give.
    for (bool fornecedor : {false, true}) {
        auto bal = s::MontaRelBal({.inicio = EncodeDate(2026, 3, 1), .fim = EncodeDate(2026, 3, 31),
                                   .porFornecedor = fornecedor, .codEmp = 1});
        // Only that the procedure runs is checked, not its rows. Its result column is CODPRO,
        // without the underscore of the tables.
        EXPECT_NO_THROW(Linhas(bal, "CODPRO")) << fornecedor;
    }
    auto giro = s::MontaRelGiro({.inicio = EncodeDate(2026, 3, 1), .fim = EncodeDate(2026, 3, 31), .codEmp = 1});
    EXPECT_EQ(giro.titulo, "Relatório de Giro no Período: 01/03/2026 a 31/03/2026");
    EXPECT_NO_THROW(Linhas(giro, "CODPRO"));
}

TEST_F(RelEstoqueTest, ListsAndGroupNames) {
    // Turns a list into text such as 1=BEBIDAS,2=LIMPEZA, so one comparison covers codes,
    // descriptions and order.
    auto texto = [](const std::vector<s::EntradaCodigo>& l) {
        std::string v;
        for (const auto& e : l) v += (v.empty() ? "" : ",") + e.codigoTexto + "=" + e.descricao;
        return v;
    };
    // Searched for as part of the text, which leaves room for other operators in the database. 7
    // stands before 105, which sorting the codes as text would reverse.
    EXPECT_EQ(texto(s::Operadores(Db())).find("7=ANA,105=BRUNO") != std::string::npos, true) << texto(s::Operadores(Db()));
    EXPECT_EQ(texto(s::Secoes(Db())), "1=BEBIDAS,2=LIMPEZA");
    EXPECT_EQ(texto(s::GruposDaSecao(Db(), 1)), "1=CERVEJAS");
    // A section without groups gives an empty list, not an error.
    EXPECT_EQ(texto(s::GruposDaSecao(Db(), 2)), "");
    EXPECT_EQ(texto(s::SubgruposDoGrupo(Db(), 1)), "1=LATA");
    // The types were inserted as 3 and then 1, so the order here is not that of insertion.
    EXPECT_EQ(texto(s::TiposProduto(Db(), true)), "1=INSUMO,3=REVENDA");
    // The code is the number in front of the dash, leading zeros ignored. An empty entry gives -1,
    // which keeps it apart from 0, a code that the sold report takes literally.
    EXPECT_EQ(s::CodigoDaEntrada("0012 - X"), 12);
    EXPECT_EQ(s::CodigoDaEntrada(""), -1);
    namespace p = backoffice::products;
    EXPECT_EQ(p::NomeGrupoSecao(Db(), 1, 1), "CERVEJAS");
    // A group code counts only within its section: group 1 exists in section 1 and not in 2. A
    // missing name is nullopt, not an empty string.
    EXPECT_EQ(p::NomeGrupoSecao(Db(), 2, 1), std::nullopt);
    EXPECT_EQ(p::NomeSubGrupoSecao(Db(), 1, 1, 1), "LATA");
    EXPECT_EQ(p::NomeSubGrupoSecao(Db(), 1, 1, 2), std::nullopt);
    // Every register list reads its table in both orders.
    for (const auto& l : s::ListasCadastro())
        for (int ordem : {0, 1}) {
            SCOPED_TRACE(std::string(l.classe) + " " + std::to_string(ordem));
            // Only consulta is filled in, which is all that Linhas uses.
            s::RelEstoque r;
            r.consulta = backoffice::reports::ConsultaRelatorio(s::ConsultaLista(l, ordem));
            // ordemCodigo doubles as the name of the column to read, which works while it is a
            // single column. The subgroup list sorts by three, and that text is no column name, so
            // COD_SEC is read instead. Wrapping the literal in std::string compares the texts and
            // not their addresses.
            EXPECT_NO_THROW(Linhas(r, l.ordemCodigo == std::string("S.COD_SEC, G.COD_GRUPO, SUB.COD_SUBGRUPO")
                                          ? "COD_SEC"
                                          : l.ordemCodigo));
        }
}

}  // namespace
