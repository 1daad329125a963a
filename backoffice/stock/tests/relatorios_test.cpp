// The stock history reports and the inventory on a seeded database: the
// statement's running balance, the purchase and sale balance, the inventory
// generation and its book read back from the PDF.
#include "movimentos_fixture.h"

#include <backoffice/stock/inventario.h>
#include <backoffice/stock/movimentos.h>
#include <backoffice/stock/recalculo.h>
#include <backoffice/stock/relatorios.h>
#include <backoffice/stock/relatorios_produtos.h>

#include <platform/report/engine.h>
#include <platform/report/format.h>
#include <platform/report/render.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>

namespace {

namespace s = backoffice::stock;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

// Runs a shell command and returns what it wrote to standard output. The exit status is not passed
// on, so callers judge by the text alone: an empty string stands for no output as well as for a
// pipe that did not open. The command goes through the shell, hence the quotes callers put round
// file paths.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    // p is tested before each read, so a null pipe ends the loop at once with out still empty, and
    // unique_ptr does not call pclose on a null pointer. A short read is still appended by its own
    // length n; the zero at the end of the output stops the loop.
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// Quantities as the expected strings show them, with three decimals and a decimal comma: "10,000"
// below is ten, not ten thousand.
std::string Q3(platform::sys::Currency c) { return platform::sys::FormatFloat(",#0.000", c.ToDouble()); }

class Relatorios : public s::testing::MovimentosTest {
protected:
    // Purchases and other exits are tables of other modules; a bare form of
    // them serves until they are in the database.
    void GaranteTabelasDeOutrosModulos() {
        // Creates a table only when Firebird's catalogue does not list it, so calling this again,
        // or on a schema that already has the real table, changes nothing. The name is passed in
        // capitals because the catalogue stores unquoted names that way and the comparison is
        // exact.
        auto cria = [&](const char* tabela, const char* ddl) {
            if (Um(std::string("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '") + tabela + "'") == "0")
                Sql({ddl});
        };
        cria("ENTRADAS", "CREATE TABLE ENTRADAS (COD_ENT INTEGER, COD_EMP INTEGER, DATAENT_ENT DATE, NUMNF_ENT VARCHAR(15))");
        cria("ITENS_ENTRADA", "CREATE TABLE ITENS_ENTRADA (COD_ENT INTEGER, COD_EMP INTEGER, ORDEM INTEGER,"
                              " COD_PRO INTEGER, QTD_PRO NUMERIC(18,3), CODIGO_LOCAL_ESTOQUE INTEGER)");
        cria("OUTRAS_SAIDAS", "CREATE TABLE OUTRAS_SAIDAS (COD_OUTRA INTEGER, DATA_OUTRA DATE, COD_EMP INTEGER)");
        cria("ITENS_OUTRAS_SAIDAS", "CREATE TABLE ITENS_OUTRAS_SAIDAS (COD_OUTRA INTEGER, ORDEM INTEGER, COD_PRO INTEGER,"
                                    " QUANT_ITEM NUMERIC(18,3), COD_EMP INTEGER, CODIGO_LOCAL_ESTOQUE INTEGER,"
                                    " CANCELADO INTEGER)");
    }
};

// One product is taken through each kind of movement, and three readers of the same rows must
// agree: the rebuilt stock, the period's balance and the statement. The rows are cut down halfway,
// so the statement's figures differ from the balance's.
TEST_F(Relatorios, BalanceEndsWithThePeriodsStockAndTheStatementRunsItsBalance) {
    GaranteTabelasDeOutrosModulos();
    // 10 before the period; in March 5 bought, 2 sold, 1 other exit, 1 adjustment entry.
    Sql({"UPDATE PRODUTO SET REFERENCIA_PRO = 'REF-1', COD_SEC = 1 WHERE COD_PRO = 1",
         "INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, '2026-02-20', 1, 1)",
         "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, 1, 1, 10, 1, 1)",
         "INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAENT_ENT, NUMNF_ENT) VALUES (1, 1, '2026-03-02', '123')",
         "INSERT INTO ITENS_ENTRADA (COD_ENT, COD_EMP, ORDEM, COD_PRO, QTD_PRO, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, 1, 1, 5, 1)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN) VALUES (1, 1, '2026-03-05')",
         "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, CANCELADO, VENDA_CANCELADA) VALUES (1, 1, 1, 1, 2, 0, 0)",
         "INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_EMP) VALUES (1, '2026-03-06', 1)",
         "INSERT INTO ITENS_OUTRAS_SAIDAS (COD_OUTRA, ORDEM, COD_PRO, QUANT_ITEM, COD_EMP, CODIGO_LOCAL_ESTOQUE, CANCELADO) VALUES (1, 1, 1, 1, 1, 1, 0)",
         "INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (2, 1, '2026-03-07', 1, 1)",
         "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (2, 1, 1, 1, 1, 1, 1)",
         // A later movement the period leaves out, and the stock as booked.
         "INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (3, 2, '2026-04-02', 1, 1)",
         "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (3, 1, 1, 2, 4, 1, 1)",
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 9)"});
    // The stock rebuilt from the same rows agrees with the booked one.
    s::RecalculaEstoque(Db(), {1, 1, 1});
    // 10 + 5 - 2 - 1 + 1 - 4 = 9, where reason 1 adds to the stock and reason 2, used for the 4 in
    // April, takes from it. The rebuild has no end date, so April counts here though the balance
    // below leaves it out.
    EXPECT_EQ(Um("SELECT CAST(ESTOQUE AS VARCHAR(20)) FROM ESTOQUE WHERE COD_PRO = 1"), "9.000");

    // Section 1 holds the product updated above, so exactly one line is expected, and the ASSERT
    // on the size keeps linhas[0] from being read on an empty result.
    auto linhas = s::BalancoCompraVenda(Db(), 1, s::BalancoPor::Secao, 1, EncodeDate(2026, 3, 1),
                                        EncodeDate(2026, 3, 31), s::OrdemBalanco::Codigo);
    ASSERT_EQ(linhas.size(), 1u);
    const auto& b = linhas[0];
    EXPECT_EQ(b.referencia, "REF-1");
    // In the order previous, purchases, sales, other exits, other entries, final: 10 + 5 - 2 - 1 +
    // 1 = 13. The final figure is the stock at the end of March, not the 9 booked after April's
    // exit.
    EXPECT_EQ(Q3(b.estoqueAnterior) + " " + Q3(b.compras) + " " + Q3(b.vendas) + " " + Q3(b.outrasSaidas) + " " +
                  Q3(b.outrasEntradas) + " " + Q3(b.estoqueFinal),
              "10,000 5,000 2,000 1,000 1,000 13,000");
    // Another company has nothing.
    EXPECT_EQ(s::BalancoCompraVenda(Db(), 2, s::BalancoPor::Secao, 0, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31),
                                    s::OrdemBalanco::Nome)[0].estoqueFinal, platform::sys::Currency());

    // From 2 March: 10 before, the purchase (type 1) and the sale (type 7).
    Sql({"DELETE FROM ITENS_OUTRAS_SAIDAS", "DELETE FROM ITENS_ACERTO_ESTOQUE WHERE COD_ACE > 1",
         "UPDATE ESTOQUE SET ESTOQUE = 13"});
    // The booked stock was set to 13 so that it agrees with the rows that are left, 10 + 5 - 2.
    // Whoever changes the seeded movements has to change that figure with them.
    std::string saldos, tipos;
    for (const auto& l : s::ExtratoEstoque(Db(), 1, 1, EncodeDate(2026, 3, 2))) {
        saldos += (saldos.empty() ? "" : " ") + Q3(l.saldo);
        tipos += l.data + "|" + Q3(l.entradas) + "|" + Q3(l.saidas) + "|" + l.historico + ";";
    }
    // Each balance is the one before plus entries minus exits: 10, then 10 + 5 = 15, then 15 - 2 =
    // 13.
    EXPECT_EQ(saldos, "10,000 15,000 13,000");
    // The opening line has no date and no quantities, just the balance brought forward. The other
    // texts are built from the rows: the purchase shows its invoice number 123, the sale its own
    // code 1.
    EXPECT_EQ(tipos, "|0,000|0,000|Saldo Anterior;02/03/2026|5,000|0,000|Compra NF 123;05/03/2026|0,000|2,000|Venda 1;");
}

// Here the entry comes from a production record instead of a purchase, and the statement spans two
// companies, so movements of both have to be merged by date into a single running balance.
TEST_F(Relatorios, StatementWithPreviousTenEntryFiveAndExitThree) {
    Sql({"INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, '2026-02-20', 1, 1)",
         "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, 1, 1, 10, 1, 1)",
         "INSERT INTO REGISTRO_PRODUCAO (CODIGO, DATA, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, '2026-03-02', 1, 1)",
         "INSERT INTO ITENS_REGISTRO_PRODUCAO (CODIGO, ORDEM, COD_PRO, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, 1, 5, 1, 1)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN) VALUES (1, 1, '2026-03-03')",
         "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, CANCELADO, VENDA_CANCELADA) VALUES (1, 1, 1, 1, 3, 0, 0)",
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 12)",
         // Every company is the user's: 1 and 2, the second with a sale of its own on the 4th.
         "UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 1) MATCHING (COD_USU, COD_EMP)",
         "UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN) VALUES (2, 2, '2026-03-04')",
         "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, CANCELADO, VENDA_CANCELADA) VALUES (2, 1, 1, 2, 1, 0, 0)",
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 2, 1, -1)"});
    std::string saldos;
    // Company 0 asks for the companies linked to the user in the last argument, which is why the
    // EMPRESA_USUARIO rows are seeded for user 1.
    for (const auto& l : s::ExtratoEstoque(Db(), 0, 1, EncodeDate(2026, 3, 2), 1)) saldos += Q3(l.saldo) + " ";
    // 10 brought forward, + 5 produced = 15, - 3 sold = 12, - 1 sold by company 2 = 11. The last
    // balance equals the two booked stocks together, 12 + (-1).
    EXPECT_EQ(saldos, "10,000 15,000 12,000 11,000 ");
}

// Seeds a stock whose totals can be worked out by hand. Group g holds 4 products × 2 units × cost
// g = 8g, so the groups together come to 8 × (1 + ... + 12) = 8 × 78 = 624, the figure the tests
// below look for.
class Inventario : public s::testing::MovimentosTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: product 1, updated at the end of this method, is not
        // inserted here and comes from there.
        MovimentosTest::SetUp();
        Sql({"INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')"});
        // 12 groups of 4 products, cost = the group's code, 2 in stock each.
        for (int g = 1; g <= 12; ++g) {
            // The number in the name is padded to two digits so that no group's name is the
            // beginning of another's: an unpadded "GRUPO 1" would also be found inside "GRUPO 12".
            Sql({"INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (" +
                 std::to_string(g) + ", 'GRUPO " + (g < 10 ? "0" : "") + std::to_string(g) + "', 'I', 18)"});
            for (int i = 0; i < 4; ++i) {
                // Codes run from 110 (group 1, first product) to 223 (group 12, last). The last
                // digit is i, at most 3, so groups cannot overlap, and the codes stay clear of the
                // fixture's own low ones. Product 123 is thus group 2, fourth product.
                const std::string p = std::to_string(100 + g * 10 + i);
                // The first product of each four is marked exempt and the other three are not,
                // which gives the PIS/COFINS totals their ratio of 1 to 3.
                Sql({"INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CONTROLA_ESTOQUE_PRO, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA,"
                     " PRECO_CUSTO, VALOR_PRO, ISENTO_PIS_COFINS_PRO) VALUES (" + p + ", 'ITEM " + p + "', 'S', " +
                     std::to_string(g) + ", 1, " + std::to_string(g) + ", 9.99, '" + (i == 0 ? "S" : "N") + "')",
                     "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (" + p + ", 1, 1, 2)"});
            }
        }
        // Without a group: a line of the inventory, in no listing.
        Sql({"INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 7)",
             "UPDATE PRODUTO SET PRECO_CUSTO = 100, ISENTO_PIS_COFINS_PRO = 'X' WHERE COD_PRO = 1"});
    }
    // Renders the report to a PDF and reads it back as text. With -layout pdftotext keeps the
    // columns of a printed line on one text line, which the patterns in the tests rely on, and it
    // ends pages with a form feed, which the book's test splits on. The file name is fixed, so a
    // second call in the same test overwrites the first PDF, whose text has been read by then.
    std::string Pdf(platform::report::Report& r) {
        const std::string pdf = home.File("livro.pdf");
        platform::report::exportPdf(platform::report::prepare(r), pdf);
        return Executa("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    }
    platform::sys::TempFolder home{"mvinv"};
};

TEST_F(Inventario, GenerationKeepsOrLeavesOutZeroStockAndDeletesWhole) {
    // The last argument says whether products with zero stock are kept. The returned code
    // identifies the inventory in the queries below, so the two generated for the same company and
    // date stay apart.
    const int semZero = s::GeraInventario(Db(), 1, EncodeDate(2026, 12, 1), false);
    const int comZero = s::GeraInventario(Db(), 1, EncodeDate(2026, 12, 1), true);
    // The 48 group products hold 2 each and product 1 holds 7; the fixture's other controlled products
    // (2, 3, 5, 6) hold nothing and product 4 does not control its stock.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_INVENTARIO_ESTOQUE WHERE COD_INVENTARIO = " + std::to_string(semZero)), "49");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_INVENTARIO_ESTOQUE WHERE COD_INVENTARIO = " + std::to_string(comZero)), "53");
    // Product 123 belongs to group 2, so its line must carry quantity 2, cost 2 and price 9.99.
    // The values are copied into the inventory's own rows, which is where the query reads them.
    EXPECT_EQ(Um("SELECT CAST(QUANT AS VARCHAR(20)) || '@' || CAST(CUSTO AS VARCHAR(20)) || '/' ||"
                 " CAST(PRECO_VENDA AS VARCHAR(20)) FROM ITENS_INVENTARIO_ESTOQUE WHERE COD_PRO = 123 AND COD_INVENTARIO = " +
                 std::to_string(semZero)),
              "2.000@2.00/9.99");
    // Exempt: one product per group, 2 × (1 + ... + 12); not exempt: three times that; "X" in neither.
    auto pis = s::ResumoPisCofins(Db(), semZero);
    // 156 + 468 = 624, the value of the grouped products. Product 1 would add 7 × 100 = 700 if its
    // "X" were counted on either side, too much to go unnoticed.
    EXPECT_EQ(pis.isentos.ToString(), "156");
    EXPECT_EQ(pis.naoIsentos.ToString(), "468");
    s::ExcluiInventario(Db(), comZero);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_INVENTARIO_ESTOQUE WHERE COD_INVENTARIO = " + std::to_string(comZero)), "0");
    // The other inventory's header must survive the deletion; a count of 2 would mean the header
    // of the deleted one had stayed behind without its lines.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM INVENTARIO_ESTOQUE"), "1");
}

TEST_F(Inventario, BookShowsItsPagesTotalsAndEveryGroupInTheSummary) {
    // "command -v" prints the program's path, or nothing when the shell does not find it, so empty
    // text means the PDF cannot be read back. The test is then skipped rather than failed.
    if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
    const int cod = s::GeraInventario(Db(), 1, EncodeDate(2026, 12, 1), false);
    s::RelatorioInventario inv(Db(), cod, true);
    ASSERT_EQ(inv.Grupos().size(), 12u);
    platform::sys::Currency soma;
    for (const auto& g : inv.Grupos()) soma += g.second;
    EXPECT_EQ(soma.ToString(), "624");
    // The total comes from the groups: with product 1 in it, the figure would be 624 + 700 = 1324.
    EXPECT_EQ(soma, inv.Total());  // the product without a group is in no total
    // The 5 is the number of the first page, checked below as 5 + i.
    auto r = inv.Livro({"MERCADO MODELO LTDA", "12.345.678/0001-95", "123.456.789.110"}, {true, true, 5});
    const std::string txt = Pdf(r);
    for (const char* t : {"LIVRO REGISTRO DE INVENTÁRIO - RI - MODELO P7", "Firma:", "MERCADO MODELO LTDA", "Insc.Est:",
                          "123.456.789.110", "CNPJ:", "12.345.678/0001-95", "Estoque existente em:", "01/12/2026",
                          "TOTAL GERAL:", "****** Resumo ******"})
        EXPECT_NE(txt.find(t), std::string::npos) << t << "\n" << txt;
    // The space after the 1 matters: without it the search would also hit "ITEM 110" and its
    // neighbours, which do belong in the book.
    EXPECT_EQ(txt.find("ITEM 1 "), std::string::npos);
    EXPECT_EQ(txt.find("PRODUTO 1"), std::string::npos);

    // Pages numbered from the start page, each with its total and the running total.
    std::vector<std::string> paginas;
    // Cuts the text at the form feeds. A last piece without one runs to the end of the text, and a
    // piece of blanks and line breaks is dropped, because find_first_not_of then gives a position
    // at or past b, or npos. What follows the final form feed therefore does not count as a page.
    for (std::size_t a = 0, b; a < txt.size(); a = b + 1) {
        b = txt.find('\f', a);
        if (b == std::string::npos) b = txt.size();
        if (txt.find_first_not_of(" \n", a) < b) paginas.push_back(txt.substr(a, b - a));
    }
    // With a single page neither the running subtotal nor the group heading repeated at the top
    // would be put to the test.
    ASSERT_GE(paginas.size(), 2u);
    const std::regex pagina(R"(Página:\s+(\d+))"), total(R"(Total da Página:\s+([\d.,]+))"),
        subtotal(R"(Subtotal do Inventário:\s+([\d.,]+))");
    double acumulado = 0;
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(paginas[i], m, pagina)) << paginas[i];
        EXPECT_EQ(m[1], std::to_string(5 + i));
        ASSERT_TRUE(std::regex_search(paginas[i], m, total)) << paginas[i];
        // The printed page total has to be read before the next search, which overwrites m. Adding
        // up the printed figures, instead of the seeded ones, proves that the pages agree with
        // each other.
        acumulado += platform::sys::Currency::FromString(m[1].str()).ToDouble();
        ASSERT_TRUE(std::regex_search(paginas[i], m, subtotal)) << paginas[i];
        EXPECT_EQ(m[1].str(), platform::report::formatNumber(acumulado, ",#0.00")) << "page " << i + 1;
    }
    // Each product line is worth 2 × its group's number, a whole amount, so the sum in double is
    // exact. The loop covers the summary's page too, so that page must print both figures and add
    // nothing to the sum.
    EXPECT_DOUBLE_EQ(acumulado, 624);
    // Every page after the first starts with the group it goes on with (or the one it opens).
    const std::regex grupo(R"(\d+ - GRUPO \d+)");
    for (std::size_t i = 1; i < paginas.size(); ++i) {
        if (paginas[i].find("ITEM") == std::string::npos) continue;  // the summary's page
        std::smatch m;
        ASSERT_TRUE(std::regex_search(paginas[i], m, grupo)) << paginas[i];
        // The heading must stand above the first item, so a group that runs over the page break is
        // named again before its remaining products.
        EXPECT_LT(static_cast<size_t>(m.position(0)), paginas[i].find("ITEM")) << paginas[i];
        // Kept in a named string because the matches in n point into it, and regex_search does not
        // accept a temporary together with a match result.
        const std::string seguinte = m.suffix();
        std::smatch n;
        if (std::regex_search(seguinte, n, grupo)) {
            // When a new group begins exactly at a page break, the repeated heading and the
            // group's own could both be printed. The second heading on a page must therefore name
            // another group.
            EXPECT_NE(n.str(), m.str()) << "the group shown twice at the top of page " << i + 1;
        }
    }

    // The summary: one line per group, all twelve, then "Total:" with their sum.
    const std::string resumo = txt.substr(txt.find("****** Resumo ******"));
    for (int g = 1; g <= 12; ++g) {
        const std::string nome = std::string("GRUPO ") + (g < 10 ? "0" : "") + std::to_string(g);
        // 4 products × 2 units × cost g: 8,00 for group 1 up to 96,00 for group 12.
        const std::regex linha(nome + R"(\s+)" + platform::report::formatNumber(8.0 * g, ",#0.00"));
        EXPECT_TRUE(std::regex_search(resumo, linha)) << nome << "\n" << resumo;
    }
    EXPECT_TRUE(std::regex_search(resumo, std::regex(R"(Total:\s+624,00)"))) << resumo;
}

TEST_F(Inventario, SalePriceLayoutAndPisCofinsPage) {
    if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
    const int cod = s::GeraInventario(Db(), 1, EncodeDate(2026, 12, 1), false);
    const s::DadosEmpresa empresa{"MERCADO MODELO LTDA", "12.345.678/0001-95", "123.456.789.110"};
    // The same inventory is printed with and without groups. The flag goes both to the constructor
    // and to PrecoVenda; item lines and the grand total must be the same either way.
    for (bool agrupar : {true, false}) {
        s::RelatorioInventario inv(Db(), cod, agrupar);
        auto r = inv.PrecoVenda(empresa, agrupar);
        const std::string txt = Pdf(r);
        for (const char* t : {"MERCADO MODELO LTDA", "CNPJ: 12.345.678/0001-95", "Insc.Estadual: 123.456.789.110",
                              "Inventário de Estoque no dia: 01/12/2026", "Pr. Venda"})
            EXPECT_NE(txt.find(t), std::string::npos) << t << "\n" << txt;
        // Item 123: group 2, cost 2, 2 in stock, sold at 9,99.
        EXPECT_TRUE(std::regex_search(txt, std::regex(R"(123\s+ITEM 123\s+UN\s+2,00\s+2,000\s+4,00\s+9,99\s+19,98)")))
            << txt;
        // 48 products × 2 × 9,99 for sale.
        EXPECT_TRUE(std::regex_search(txt, std::regex(R"(TOTAL:\s+624,00\s+959,04)"))) << txt;
        // Group 2's subtotal: 4 × 4,00 = 16,00 at cost and 4 × 19,98 = 79,92 at sale. Comparing
        // with agrupar checks both directions: the subtotal is there with groups and absent
        // without them.
        EXPECT_EQ(std::regex_search(txt, std::regex(R"(TOTAL:\s+16,00\s+79,92)")), agrupar) << txt;
        EXPECT_EQ(txt.find("2 - GRUPO 02") != std::string::npos, agrupar);
    }
    auto pagina = s::PaginaPisCofins("MERCADO MODELO LTDA", EncodeDate(2026, 12, 1), s::ResumoPisCofins(Db(), cod));
    const std::string txt = Pdf(pagina);
    EXPECT_NE(txt.find("Resumo Pis/Co"), std::string::npos) << txt;  // "fi" comes back joined
    EXPECT_NE(txt.find("Inventário de Estoque no dia: 01/12/2026"), std::string::npos) << txt;
    EXPECT_TRUE(std::regex_search(txt, std::regex(R"(Total dos Produtos Isentos PIS/COFINS\s+R\$ 156,00)"))) << txt;
    EXPECT_TRUE(std::regex_search(txt, std::regex(R"(Total dos Produtos não Isentos PIS/COFINS\s+R\$ 468,00)"))) << txt;
    // 156,00 + 468,00, the same 624,00 as the inventory's total at cost.
    EXPECT_TRUE(std::regex_search(txt, std::regex(R"(TOTAL GERAL\s+R\$ 624,00)"))) << txt;
}

// Both ends of the period belong to it: product 1 changed in its last second and product 3 in its
// first are listed, while product 2, changed one second after the end, is not. Product 1 has two
// changes and still gives one line.
TEST_F(Relatorios, ChangedProductsCountTheWholeLastSecondAndEachProductOnce) {
    Sql({"INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')",
         "UPDATE PRODUTO SET COD_SEC = 1, VALOR_PRO = 4.5 WHERE COD_PRO IN (1, 2, 3)",
         "UPDATE PRODUTO SET COD_SEC = 9 WHERE COD_PRO = 5",
         "INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA) VALUES (1, '2026-03-31 23:59:59')",
         "INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA) VALUES (1, '2026-03-10 08:00:00')",
         "INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA) VALUES (2, '2026-04-01 00:00:00')",
         "INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA) VALUES (3, '2026-03-01 00:00:00')",
         "INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA) VALUES (5, '2026-03-15 00:00:00')"});
    // The transaction is declared before the query that uses it, so at the end of the test the
    // query is destroyed first.
    platform::db::Transaction t(Db());
    platform::db::Query q(Db(), t);
    t.StartTransaction();
    s::AbreProdutosAlterados(q, platform::sys::EncodeDateTime(2026, 3, 1, 0, 0, 0),
                             platform::sys::EncodeDateTime(2026, 3, 31, 23, 59, 59), true);
    std::string lista;
    for (; !q.Eof(); q.Next()) lista += q.FieldByName("COD_PRO").AsString() + " ";
    // Product 5's section is not registered.
    EXPECT_EQ(lista, "1 3 ");
}

TEST_F(Relatorios, ConsignedLinesOlderThanTwoDaysArePainted) {
    const TDateTime hoje = EncodeDate(2026, 12, 19);
    // A date counts in days, so hoje - 3 is three days ago. Exactly two days is not yet old, and a
    // line without a date counts as old. The first entry spells out its type and the others take
    // theirs from it.
    for (auto [data, antigo] : {std::pair{std::optional<TDateTime>(hoje - 3), true}, {hoje - 2, false}, {hoje, false},
                                {std::nullopt, true}})
        EXPECT_EQ(s::ConsignadoAntigo(data, hoje), antigo);
    // Packing the three channels into one number lets a single comparison cover the whole colour;
    // each is below 256, so they do not run into each other.
    EXPECT_EQ(s::kCorConsignadoAntigo.r * 65536 + s::kCorConsignadoAntigo.g * 256 + s::kCorConsignadoAntigo.b,
              255 * 65536 + 187 * 256 + 187);
    Sql({"INSERT INTO CLIENTE (COD_CLI, NOME_CLI, TELRES_CLI) VALUES (7, 'MARIA', '1133334444')",
         "INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA, DATA)"
         " VALUES (1, 1, 1, 1, 7, 2, 10, '2026-12-10')",
         "INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA, DATA)"
         " VALUES (2, 1, 1, 1, 8, 1, 11, '2026-12-11')",
         "INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA)"
         " VALUES (3, 2, 1, 1, 7, 1, 12)"});
    platform::db::Transaction t(Db());
    platform::db::Query q(Db(), t);
    t.StartTransaction();
    s::AbreResumoConsignado(q, 1);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("NOME_CLI").AsString() + "/" + q.FieldByName("NOME_PRO").AsString(), "MARIA/PRODUTO 1");
    q.Next();
    EXPECT_TRUE(q.Eof());  // customer 8 is not registered; line 3 is another company's
}

// Adds to the report fixture one day with a sale and a return, and another with a cancelled sale.
// Recorded cost and last cost differ on purpose (31 and 30), so a result shows which of them a
// report used.
class Vendas : public Relatorios {
protected:
    void SetUp() override {
        Relatorios::SetUp();
        if (Um("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ITENS_NOTA_FISCAL'") == "0")
            Sql({"CREATE TABLE ITENS_NOTA_FISCAL (COD_NF INTEGER, ORDEM INTEGER, COD_EMP INTEGER, COD_PRO INTEGER,"
                 " QUANT NUMERIC(18,3), VALOR_TOTAL NUMERIC(18,2))"});
        // Day 10: product 1 sold 2 × 50 (recorded cost 31 each, last cost 30); product 2 returned on a
        // sale-return invoice (1 × 10, cost 6). Day 11: a cancelled sale.
        Sql({"UPDATE PRODUTO SET PRECO_CUSTO = 30 WHERE COD_PRO = 1", "UPDATE PRODUTO SET PRECO_CUSTO = 6 WHERE COD_PRO = 2",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, CANCELADA_VEN, COD_CLI) VALUES (1, 1, '2026-03-10', 0, 7)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, VALOR_CUSTO, CANCELADO, VENDA_CANCELADA)"
             " VALUES (1, 1, 1, 1, 2, 50, 31, 0, 0)",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, CANCELADA_VEN) VALUES (2, 1, '2026-03-11', 1)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, VALOR_CUSTO, CANCELADO, VENDA_CANCELADA)"
             " VALUES (2, 1, 1, 1, 9, 50, 31, 0, 1)",
             "INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, DATA_EMISSAO_NF, VALOR_TOTAL_PROD_NF, CANCELADA_NF)"
             " VALUES (1, 1, 3, '2026-03-10', 10, 'N')",
             "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, QUANT, VALOR_TOTAL) VALUES (1, 1, 1, 2, 1, 10)"});
    }
};

TEST_F(Vendas, ASaleReturnLowersTheDaysNetSalesAndCost) {
    platform::db::Transaction t(Db());
    platform::db::Query q(Db(), t);
    s::AbreCustoAcumulado(q, 1, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    ASSERT_FALSE(q.Eof());
    // Reads from the row the query stands on, so the checks must come before q.Next().
    auto v = [&](const char* c) { return q.FieldByName(c).AsCurrency().ToString(); };
    EXPECT_EQ(q.FieldByName("DATA").AsDateTime(), EncodeDate(2026, 3, 10));
    // Gross 2 × 50 = 100, returned 10, net 90. Cost is 2 × 31 - 1 × 6 = 56, with the cost recorded
    // on the sale (the last cost would give 54), and profit 90 - 56 = 34.
    EXPECT_EQ(v("VENDA_BRUTA") + " " + v("DEV_SAIDA") + " " + v("VENDA_LIQ") + " " + v("CUSTOVENDA") + " " + v("LUCRO"),
              "100 10 90 56 34");
    q.Next();
    EXPECT_TRUE(q.Eof());  // the cancelled sale of day 11 leaves no line
}

TEST_F(Vendas, AbcProfitIsOverTheNetSaleAndZeroWithoutOne) {
    platform::db::Transaction t(Db());
    platform::db::Query q(Db(), t);
    s::FiltroCurvaABC f;
    f.codEmp = 1;
    f.inicio = EncodeDate(2026, 3, 1);
    f.fim = EncodeDate(2026, 3, 31);
    // Reopens the query on each call and takes f by reference, so a change to the filter between
    // calls applies to the next one.
    auto linhas = [&] {
        s::AbreCurvaABC(q, f);
        std::string r;
        for (; !q.Eof(); q.Next()) {
            auto v = [&](const char* c) { return q.FieldByName(c).AsCurrency().ToString(); };
            r += q.FieldByName("COD_PRO").AsString() + ":" + v("VENDA_BRUTA") + "/" + v("DEVOLUCAO") + "/" +
                 v("CUSTO_LIQ") + "/" + v("QTD_DEV") + "/" + v("PERC_LUCRO") + " ";
        }
        return r;
    };
    // 100 − 60 / 100 × 100; product 2 only came back, net ≤ 0.
    EXPECT_EQ(linhas(), "1:100/0/60/0/40 2:0/10/-6/1/0 ");
    f.lucroDaVenda = false;
    f.custoDaVenda = true;
    // With the sale's recorded cost, 2 × 31 = 62. With lucroDaVenda off the percentage is no
    // longer the profit's 38 but 62, the share of the cost in the net sale of 100.
    EXPECT_EQ(linhas(), "1:100/0/62/0/62 2:0/10/-6/1/0 ");
    f.codCli = 8;
    // The seeded sale is customer 7's and the return names no customer, so a filter on customer 8
    // removes both products.
    EXPECT_EQ(linhas(), "");
}

TEST_F(Vendas, AbcTemplateOfOurOwnFormatPrintsTheLinesAndTheAverage) {
    if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
    // The template is looked up under MV_SOURCE_DIR, or under the current directory when the
    // variable is not set, so without it the test has to run from the folder that contains Report.
    const char* dados = std::getenv("MV_SOURCE_DIR");
    const std::string modelo = std::string(dados ? dados : ".") + "/Report/EstoqueCurvaABC.rpt";
    platform::db::Transaction t(Db());
    platform::db::Query q(Db(), t);
    s::FiltroCurvaABC f;
    f.codEmp = 1;
    f.inicio = EncodeDate(2026, 3, 1);
    f.fim = EncodeDate(2026, 3, 31);
    s::AbreCurvaABC(q, f);
    auto r = platform::report::loadTemplate(modelo);
    r.bindDataSet("ABC", q);
    r.setVariable("EMPRESA", "MERCADO MODELO LTDA");
    r.setVariable("DATAINI", "01/03/2026");
    r.setVariable("DATAFIM", "31/03/2026");
    r.setVariable("LUCRO", "Lucro Venda %");
    // The average is worked out here from the same open query and handed to the template as a
    // variable. The report must still print both products afterwards.
    r.setVariable("MEDIA", s::MediaPercentualPositivo(q));
    platform::sys::TempFolder pasta{"mvabc"};
    platform::report::exportPdf(platform::report::prepare(r), pasta.File("abc.pdf"));
    const std::string txt = Executa("pdftotext -layout '" + pasta.File("abc.pdf") + "' - 2>/dev/null");
    for (const char* t : {"MERCADO MODELO LTDA", "Relatório de Curva ABC no período: 01/03/2026 a 31/03/2026",
                          "Lucro Venda %", "PRODUTO 1", "PRODUTO 2", "SubTotal:"})
        EXPECT_NE(txt.find(t), std::string::npos) << t << "\n" << txt;
    // Line 1: net 100, cost 60, 40 %; the summary's average counts only the positive percentage.
    EXPECT_TRUE(std::regex_search(txt, std::regex(R"(100,00\s+60,00\s+0,000\s+40,00\s+40,00)"))) << txt;
    // The totals include the return: net 100 - 10 = 90, cost 60 - 6 = 54, profit 36,00. The
    // average stays at 40,00; counting product 2's zero would make it 20,00. The dot does not
    // match a line break, so both figures must be on the SubTotal line.
    EXPECT_TRUE(std::regex_search(txt, std::regex(R"(SubTotal:.*36,00\s+40,00)"))) << txt;
}

TEST_F(Relatorios, StockReportAndConsultSumEveryCompanysRowsInTheirScope) {
    // "Todas as Empresas": user 1 of both companies.
    Sql({"UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)"});
    Sql({"INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')",
         "UPDATE PRODUTO SET CODIGO_UNIDADE_SAIDA = 1, REFERENCIA_PRO = 'R' || COD_PRO WHERE COD_PRO <> 6",
         "UPDATE PRODUTO SET COD_LAB = 3 WHERE COD_PRO = 2",
         // Product 1: 4 + 3 in location 1 of two companies and -10 in location 2; product 2 has 0 in
         // location 1; product 3 has stock only in location 2; product 6 has no sale unit.
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 4)",
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 2, 1, 3)",
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 2, -10)",
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2, 1, 1, 0)",
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (3, 1, 2, 5)",
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (6, 1, 1, 9)"});
    platform::db::Transaction t(Db());
    platform::db::Query q(Db(), t);
    t.StartTransaction();
    // Reads the query to its end. A missing stock is written "-" to tell it from a booked zero:
    // product 2 has a row with 0, product 4 has no row.
    auto lista = [&] {
        std::string r;
        for (; !q.Eof(); q.Next())
            r += q.FieldByName("COD_PRO").AsString() + "=" +
                 (q.FieldByName("ESTOQUE").IsNull() ? "-" : q.FieldByName("ESTOQUE").AsCurrency().ToString()) + " ";
        return r;
    };
    using F = s::FiltroRelEstoque;
    // The filters below are filled by position, so the order of the fields in FiltroRelEstoque
    // matters here; fields left out at the end keep their defaults.
    struct Caso {
        F filtro;
        const char* esperado;
    };
    // Over both companies and locations product 1 has 4 + 3 - 10 = -3; in location 1 alone it has
    // 7, so the sign filter acts on the sum within the chosen location. The filter for zero stock
    // also takes products without a row there, such as 3. A code of 0 means no restriction.
    // Product 6 is missing throughout for want of a sale unit.
    for (const auto& c : {Caso{{}, "1=-3 2=0 3=5 4=- 5=- "},
                          Caso{{F::Por::Secao, true, 0, 0, 0, 0, 1, F::Sinal::Zerados}, "2=0 3=- 4=- 5=- "},
                          Caso{{F::Por::Secao, true, 0, 0, 0, 0, 1, F::Sinal::ComEstoque}, "1=7 "},
                          Caso{{F::Por::Secao, true, 0, 0, 0, 0, 0, F::Sinal::Negativos}, "1=-3 "},
                          Caso{{F::Por::Setor, false, 0, 0, 0, 2}, "5=- "},
                          Caso{{F::Por::Fabricante, false, 0, 0, 0, 0}, "1=-3 2=0 3=5 4=- 5=- "},
                          Caso{{F::Por::Fabricante, false, 0, 0, 0, 3}, "2=0 "}}) {
        s::AbreRelatorioEstoque(q, c.filtro);
        EXPECT_EQ(lista(), c.esperado);
    }
    EXPECT_EQ(s::MargemEstoque(Q("150"), Q("100")).ToString(), "50");
    // A zero second amount gives 0 rather than a division by zero.
    EXPECT_EQ(s::MargemEstoque(Q("150"), Q("0")).ToString(), "0");

    // The consult: only products with stock rows, the company's or all.
    s::AbreConsultaEstoque(q, 0, "", 1, false);
    EXPECT_EQ(lista(), "1=-6 2=0 3=5 6=9 ");
    // With the flag on, the companies of user 1 are added together: 4 - 10 + 3 = -3. Mode 0 takes
    // the text as a product code, and an empty text, as above, does not restrict.
    s::AbreConsultaEstoque(q, 0, "1", 1, true, 1);
    EXPECT_EQ(lista(), "1=-3 ");
    // Mode 2 finds the text inside the name, not just at its start, and mode 3 below looks at the
    // reference, seeded as "R" plus the code.
    s::AbreConsultaEstoque(q, 2, "TO 3", 1, false);
    EXPECT_EQ(lista(), "3=5 ");
    s::AbreConsultaEstoque(q, 3, "R2", 1, false);
    EXPECT_EQ(lista(), "2=0 ");
}

}  // namespace
