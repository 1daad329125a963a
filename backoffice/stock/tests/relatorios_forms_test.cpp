// The report forms of the stock, product and sales menus on a seeded
// database: each family's queries run through its form, the printed title
// and lines read back from the PDF with pdftotext.
#include <backoffice/stock/consultas_forms.h>
#include <backoffice/stock/listas_forms.h>
#include <backoffice/stock/movimentos_forms.h>
#include <backoffice/stock/relatorios_forms.h>

#include <backoffice/products/formularios.h>
#include <backoffice/reports/relatorio.h>

#include "../../products/tests/registros_fixture.h"
#include "movimentos_fixture.h"

#include <platform/report/render.h>
#include <platform/sys/datetime.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <tuple>

namespace {

namespace ui = platform::ui;
namespace s = backoffice::stock;
namespace rep = backoffice::reports;
using platform::sys::EncodeDate;

// Runs cmd through the system shell and collects its standard output until fread gives 0. If popen
// fails, p is null, the loop never starts and the result is empty, so a caller sees the same as
// from a command that printed nothing.
std::string Shell(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

// A report family's case: the form made and set, the texts its pages must
// show (each "a|b|c" on one line, in that order) and must not show.
struct Caso {
    // Prefixes each failure message, so it must tell the case from the others in the same list.
    const char* nome;
    // Must hand over a form already shown and set: Roda goes straight to Executa. It runs only
    // when Roda reaches the case, so everything it captures has to live until then.
    std::function<std::unique_ptr<rep::TFrmSelecaoRelatorio>()> form;
    std::vector<std::string> linhas;
    // Searched in the whole text, not line by line, and as plain substrings: "49,00" here would
    // also be met by a printed "1.049,00".
    std::vector<std::string> ausentes = {};
    int paginas = 0;  // 0: any
};

// Fixture of the report tests. SetUp seeds registers and sales, a test adds rows of its own, and
// Roda takes each case through Imprime, which turns the report into text, and ConfereLinhas, which
// looks for the expected rows. Forms are used directly as well where the test is about their
// controls rather than a printed page.
class RelatoriosForms : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        // GTEST_SKIP returns from SetUp and the test body is not run. It comes after the base
        // SetUp, which has then done its part, and before the templates are copied and the rows
        // seeded.
        if (Shell("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
        // The program's Report folder: the templates of the source tree.
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        // The folder must exist before the copies below. copy_file is called without an overwrite
        // option, so a template already present under the same name would make it throw.
        std::filesystem::create_directories(home.File("Report"));
        for (const auto& t : std::filesystem::directory_iterator(std::string(fonte ? fonte : ".") + "/Report"))
            if (t.is_regular_file())  // the templates, not the folders of other programs' ones
                std::filesystem::copy_file(t.path(), home.File("Report/") + t.path().filename().string());
        // The registers come first, since the UPDATE statements below change products by code and
        // would touch no row if the products were not there yet.
        s::testing::SemeiaCadastros(tdb.Db());
        // Order matters: sections, makers and the unit before the products that name them, sales
        // before their items. In company 1 product 1 sells 2 x 10 - 1 = 19 and 3 x 10 = 30, so 5
        // units for 49,00, and product 4 sells 1 for 5,00. The cancelled 9 units of product 3 and
        // the 100 units sold by company 2 are there to be left out.
        for (const char* c :
             {"INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')",
              "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'BEBIDAS')",
              "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (2, 'LIMPEZA')",
              "INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (1, 'FABRICA A')",
              "INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (2, 'FABRICA B')",
              "UPDATE PRODUTO SET COD_SEC = 1, COD_LAB = 1, CODIGO_UNIDADE_SAIDA = 1, VALOR_PRO = 10, PRECO_CUSTO = 4,"
              " PRODUTO_PESADO_PRO = 'N' WHERE COD_PRO IN (1, 2, 3)",
              "UPDATE PRODUTO SET COD_SEC = 2, COD_LAB = 2, CODIGO_UNIDADE_SAIDA = 1, VALOR_PRO = 5, PRECO_CUSTO = 0,"
              " PRODUTO_PESADO_PRO = 'P' WHERE COD_PRO IN (4, 5, 6)",
              "UPDATE PRODUTO SET PRODUTO_PESADO_PRO = 'U' WHERE COD_PRO = 6",
              "INSERT INTO USUARIO (COD_USU, NOME_USU) VALUES (7, 'ANA')",
              "INSERT INTO USUARIO (COD_USU, NOME_USU) VALUES (105, 'BRUNO')",
              "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_USU) VALUES (1, 1, '2026-03-10', 7)",
              "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_USU) VALUES (2, 1, '2026-03-11', 105)",
              "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_USU) VALUES (3, 2, '2026-03-10', 7)",
              "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
              " VENDA_CANCELADA) VALUES (1, 1, 1, 1, 2, 10, 1, 0, 0)",
              "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
              " VENDA_CANCELADA) VALUES (1, 2, 4, 1, 1, 5, 0, 0, 0)",
              "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
              " VENDA_CANCELADA) VALUES (1, 3, 3, 1, 9, 10, 0, 1, 0)",
              "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
              " VENDA_CANCELADA) VALUES (2, 1, 1, 1, 3, 10, 0, 0, 0)",
              "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
              " VENDA_CANCELADA) VALUES (3, 1, 1, 2, 100, 10, 0, 0, 0)",
              // "Todas as Empresas": user 1 of both companies.
              "UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)"})
            Sql(c);
    }

    // Built anew for each form over the fixture's database and its default transaction. The name
    // given here stands in for the signed-in company's, and company 1 is the one whose sales the
    // reports are expected to count.
    s::ContextoRelEstoque Ctx() { return {tdb.Db(), {tdb.Db().DefaultTransaction(), "MERCADO MODELO", 1}, 1}; }

    // Takes any period form, shows it and gives it back as the base type Roda works with. March
    // 2026 covers both seeded sale days, the 10th and the 11th.
    template <class F>
    std::unique_ptr<rep::TFrmSelecaoRelatorio> Periodo(std::unique_ptr<F> f) {
        // Shown before the dates are set, so that nothing done on opening can replace them.
        f->Show();
        f->EdtDataIni->SetDate(EncodeDate(2026, 3, 1));
        f->EdtDataFin->SetDate(EncodeDate(2026, 3, 31));
        return f;
    }

    // Runs the report through `executa` and gives the PDF's text.
    std::string Imprime(const std::function<void()>& executa) {
        const std::string pdf = home.File("rel.pdf");
        // The same path serves each run. Without removing the old PDF, a report that prints
        // nothing would be read back as the one before it.
        std::remove(pdf.c_str());
        // Zeroed for the same reason: it stays 0 when the report never reaches the handler, which
        // is how the refused stock report is recognised.
        paginas_ = 0;
        // Takes the place of the preview or printer: the prepared report is written to the PDF and
        // its pages counted. The output kind and the text argument are ignored. The handler has to
        // be in place before executa, which is what leads to it being called.
        rep::DefineApresentacao([&](const platform::report::PreparedReport& p, rep::SaidaRelatorio, const std::string&) {
            platform::report::exportPdf(p, pdf);
            paginas_ = static_cast<int>(p.pages.size());
        });
        executa();
        // An empty handler goes back in because the one above refers to the local pdf, which ends
        // with this call.
        rep::DefineApresentacao({});
        // -layout keeps the columns of a printed row on one text line, which ConfereLinhas depends
        // on, and "-" sends the text to standard output. Pages come separated by form feeds. With
        // no PDF the error goes to /dev/null and the text is empty.
        std::string texto = Shell("pdftotext -layout '" + pdf + "' - 2>/dev/null");
        // The PDF's font joins "fi" and "fl"; read them back as letters.
        for (const auto& [lig, letras] : {std::pair<std::string, std::string>{"\uFB01", "fi"}, {"\uFB02", "fl"}})
            for (size_t p; (p = texto.find(lig)) != std::string::npos;) texto.replace(p, lig.size(), letras);
        return texto;
    }

    // Every "a|b|c" must be on one line of `texto`, its parts in that order.
    static void ConfereLinhas(const std::string& texto, const std::vector<std::string>& linhas, const char* caso) {
        // Each expected row is searched from the top of the text, so the order of the rows in the
        // list is not checked, only the order of the parts within a row.
        for (const auto& esperado : linhas) {
            std::vector<std::string> partes;
            std::stringstream ss(esperado);
            // Cuts the row at the bars: "Total:|6,000|54,00" gives three parts. A bar can
            // therefore never be part of an expected text.
            for (std::string p; std::getline(ss, p, '|');) partes.push_back(p);
            bool achou = false;
            std::stringstream linhasTexto(texto);
            // Stops at the first line that holds all the parts. achou is tested after getline, so
            // the line that matched ends the search on the next turn.
            for (std::string l; std::getline(linhasTexto, l) && !achou;) {
                size_t pos = 0;
                // Each line counts as a match until a part is missing from it.
                achou = true;
                for (const auto& p : partes) {
                    // A part is a substring, not a whole column: "5,000" is also found in
                    // "105,000". That is why the products sold case lists "105,000" among the
                    // absent texts; the row alone would still match if company 2's 100 units were
                    // added.
                    pos = l.find(p, pos);
                    if (pos == std::string::npos) {
                        achou = false;
                        break;
                    }
                    // Goes on after the part just found, so equal values need separate columns: in
                    // "10,00|10,00|100,00" the second 10,00 cannot be met by the first one again.
                    pos += p.size();
                }
            }
            // EXPECT rather than ASSERT, so the remaining rows are still checked and one run shows
            // all that are missing. The full text is printed with the failure.
            EXPECT_TRUE(achou) << caso << ": no line with \"" << esperado << "\" in\n" << texto;
        }
    }

    void Roda(const std::vector<Caso>& casos) {
        // Cases run in turn, each with its own form, closed before the next one is made. paginas_
        // belongs to the latest Imprime, so it is compared before another case runs.
        for (const auto& c : casos) {
            auto f = c.form();
            const std::string texto = Imprime([&] { f->Executa(rep::SaidaRelatorio::Visualizar); });
            ConfereLinhas(texto, c.linhas, c.nome);
            for (const auto& a : c.ausentes)
                EXPECT_EQ(texto.find(a), std::string::npos) << c.nome << ": \"" << a << "\" shown in\n" << texto;
            // 0 is the default and leaves the page count unchecked.
            if (c.paginas) {
                EXPECT_EQ(paginas_, c.paginas) << c.nome;
            }
            f->Close();
        }
    }

    // Pictures go to MV_UI_PNG_DIR when it is set, to be looked at after the run, and otherwise to
    // the test's home folder. The folder is not created here.
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : home.Path().c_str()) + "/" + nome;
    }

    // Pages of the last report passed to Imprime's handler, 0 if the run was refused or printed
    // nothing.
    int paginas_ = 0;
};

TEST_F(RelatoriosForms, SalesTurnoverAndBalanceReports) {
    // The balance: 10 before March, then an adjustment entry of 1 and the sales of 2 + 3 in March.
    Sql("INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, '2026-03-05', 1, 1)");
    Sql("INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE)"
        " VALUES (1, 1, 1, 1, 1, 1, 1)");
    // The stock of 6 is the closing balance of the month. With 1 adjusted in and 2 + 3 sold, the
    // opening is 6 - 1 + 5 = 10, and the balance row must run from 10,000 to 6,000.
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 6)");
    // Turnover of product 1: sales 49, cost 5 x 4 = 20, profit 49 - 20 = 29, and 29 / 20 = 145,00
    // per cent. Product 4 has cost 0, where the percentage cannot be divided out and must print as
    // 0,00. The profits add up to 29 + 5 = 34.
    Roda({
        {"products sold",
         [&] { return Periodo(std::make_unique<s::TFrmRelProdutosVendidos>(nullptr, Ctx())); },
         {"Relatório de Produtos Vendidos no período: 01/03/2026 a 31/03/2026|Operador = TODOS", "1 - BEBIDAS",
          "1|PRODUTO 1|5,000|UN|49,00", "2 - LIMPEZA", "4|PRODUTO 4|1,000|UN|5,00", "Total:|1,000|5,00",
          "Total:|6,000|54,00"},
         {"PRODUTO 3", "105,000"}},
        {"products sold by one cashier of three digits, by manufacturer",
         [&] {
             // These settings are made before Periodo shows the form, so the operator list has to
             // be filled by the constructor and opening must not reset the choice. User 105 made
             // only sale 2, so 3 x 10 = 30,00 is left and product 4, sold by user 7, drops out.
             auto f = std::make_unique<s::TFrmRelProdutosVendidos>(nullptr, Ctx());
             f->RdgTipo->SetItemIndex(1);
             f->todosop->SetChecked(false);
             // Chosen by its text, so the test does not depend on where the user stands in the
             // list.
             f->Operador->SetItemIndex(f->Operador->Items().IndexOf("105 - BRUNO"));
             return Periodo(std::move(f));
         },
         {"Operador = 105 - BRUNO", "1 - FABRICA A", "1|PRODUTO 1|3,000|UN|30,00"},
         {"PRODUTO 4", "49,00"}},
        {"turnover",
         [&] { return Periodo(std::make_unique<s::TFrmRelGiro>(nullptr, Ctx())); },
         {"Relatório de Giro no Período: 01/03/2026 a 31/03/2026", "1|PRODUTO 1|5,000|49,00|4,0000|29,00|145,00",
          "4|PRODUTO 4|1,000|5,00|0,0000|5,00|0,00", "SubTotal|5,00|5,00", "Total|54,00|34,00"}},
        {"balance by section",
         [&] { return Periodo(std::make_unique<s::TFrmRelBal>(nullptr, Ctx())); },
         {"Relatório de Balanço de Compra e Venda por Produto no Período: 01/03/2026 a 31/03/2026", "Seção: Todas",
          "1|PRODUTO 1|10,000|1,000|0,000|0,000|5,000|6,000"}},
    });
}

TEST_F(RelatoriosForms, StockReportLayoutsLocationAndSign) {
    Sql("UPDATE PRODUTO SET DATA_VALIDADE = '2026-12-31' WHERE COD_PRO = 1");
    // Product 1 has 6 in company 1 at location 1 and 4 in company 2 at location 2; product 4 has 3
    // at location 2. The plain report must add over both companies, 6 + 4 = 10,00, and show
    // product 2, without any row, as 0,00.
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 6)");
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 2, 2, 4)");
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (4, 1, 2, 3)");
    // Makes a factory for Roda. ajusta is copied into the inner lambda because the parameter is
    // gone by the time Roda calls the factory.
    auto novo = [&](std::function<void(s::TFrmRelEstoque&)> ajusta) {
        return [&, ajusta] {
            auto f = std::make_unique<s::TFrmRelEstoque>(nullptr, Ctx());
            // Opened first, then adjusted, so the case's choices are made on top of the opening
            // defaults.
            f->Show();
            ajusta(*f);
            return std::unique_ptr<rep::TFrmSelecaoRelatorio>(std::move(f));
        };
    };
    // With cost and sale, product 1 gives 10 x 10 = 100 in sales and 10 x 4 = 40 in cost, a margin
    // of (100 - 40) / 40 = 150,00. Product 4 has no cost, so its margin is 0,00. The totals are
    // 100 + 15 = 115 and 40.
    Roda({
        {"plain, with the expiry date",
         novo([](s::TFrmRelEstoque& f) { f.CheckValidade->SetChecked(true); }),
         {"Relatório de Estoque", "Local de Estoque: Todos", "Seção: Todas", "1|PRODUTO 1|UN|10,00|31/12/2026",
          "2|PRODUTO 2|UN|0,00", "4|PRODUTO 4|UN|3,00"}},
        {"sale price, one location, only with stock",
         novo([](s::TFrmRelEstoque& f) {
             // Location 2 alone leaves 4 of product 1 and 3 of product 4: 4 x 10 = 40 and 3 x 5 =
             // 15, a total of 55,00.
             f.CheckPrecoVenda->SetChecked(true);
             f.CheckLocal->SetChecked(false);
             f.Local.cod->SetText("2");
             // SetText only fills in the code; Verifica does the lookup that gives the header its
             // name, DEPOSITO.
             f.Local.campo->Verifica();
             f.Rdg1->SetItemIndex(3);
         }),
         {"Local de Estoque: DEPOSITO", "1|PRODUTO 1|UN|4,00|10,00|40,00", "4|PRODUTO 4|UN|3,00|5,00|15,00",
          "Total Geral|55,00"},
         {"PRODUTO 2"}},
        {"cost and sale, a section, zero stock only",
         novo([](s::TFrmRelEstoque& f) {
             // Here the last column must be 0,00 although the unit prices of 10 and 4 are printed:
             // with no stock both amounts are 0. The section keeps product 4 out, the zero stock
             // filter product 1.
             f.CheckCustoVenda->SetChecked(true);
             f.CheckSecao->SetChecked(false);
             f.EdtCodSec->SetText("1");
             f.EdtNomeSec->SetText("BEBIDAS");
             f.Rdg1->SetItemIndex(1);
         }),
         {"Seção: BEBIDAS", "2|PRODUTO 2|UN|0,00|10,00|0,00|4,00|0,00|0,00"},
         {"PRODUTO 1", "PRODUTO 4"}},
        {"cost and sale margin of a stocked product",
         novo([](s::TFrmRelEstoque& f) {
             f.CheckCustoVenda->SetChecked(true);
             f.Rdg1->SetItemIndex(3);
         }),
         {"1|PRODUTO 1|UN|10,00|10,00|100,00|4,00|40,00|150,00", "4|PRODUTO 4|UN|3,00|5,00|15,00|0,00|0,00|0,00",
          "Total Geral|115,00|40,00"}},
    });
    s::TFrmRelEstoque f(nullptr, Ctx());
    f.Show();
    SavePng(f, Png("rel_estoque.png"));
    // Denies just the stock report's function and grants the others, so the refusal can only come
    // from the form's own access check.
    common::DefineVerificaAcesso([](std::string_view funcao, std::string_view) { return funcao != s::kFuncaoRelEstoque; });
    // The returned text is not needed: what counts is the message and that no page was prepared.
    Imprime([&] { f.Executa(rep::SaidaRelatorio::Visualizar); });
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(paginas_, 0);
    f.Close();
}

TEST_F(RelatoriosForms, ProductListMarginAndBelowMinimum) {
    // The resale price of 8 gives product 1 a second margin: over its cost of 4, the sale price of
    // 10 yields 6 / 4 = 150,00 and the resale price 4 / 4 = 100,00.
    Sql("UPDATE PRODUTO SET PRECO_REVENDA = 8, UNIDADE_SAIDA_PRO = 'UN' WHERE COD_PRO IN (1, 4)");
    Sql("INSERT INTO ESTOQUE_PRODUTO (COD_PRO, COD_EMP, PRECO_CUSTO) VALUES (1, 1, 4)");
    Sql("INSERT INTO ESTOQUE_PRODUTO (COD_PRO, COD_EMP, PRECO_CUSTO) VALUES (4, 1, 0)");
    // Product 2 has a cost row in company 2 only, so the margin report of company 1 must not list
    // it.
    Sql("INSERT INTO ESTOQUE_PRODUTO (COD_PRO, COD_EMP, PRECO_CUSTO) VALUES (2, 2, 4)");
    // Minimums: 1 short in company 1 only; 2 at its minimum; 3 without any stock row.
    Sql("UPDATE PRODUTO SET ESTOQUE_MINIMO_PRO = 5 WHERE COD_PRO IN (1, 2, 3)");
    // Product 1 holds 2 in company 1, 3 short of its minimum of 5, but 2 + 4 = 6 over both
    // companies, which is enough. So it appears in the report of the signed-in company and not in
    // the one over all of them.
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 2)");
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 2, 1, 4)");
    // Exactly at the minimum of 5, so not below it.
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2, 1, 1, 5)");
    Sql("UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'N' WHERE COD_PRO = 5");
    // tipo and estoque are copied into the factory, since Roda calls it after lista has returned.
    // With tipo 0 the case expects product 6, marked 'U', and not product 4, marked 'P'; with tipo
    // 1 it expects the products marked 'N'.
    auto lista = [&](int tipo, int estoque) {
        return [&, tipo, estoque] {
            auto f = std::make_unique<s::TFrmRelProd>(nullptr, Ctx());
            f->Show();
            f->RdgTipo->SetItemIndex(tipo);
            f->RdgEstoque->SetItemIndex(estoque);
            return std::unique_ptr<rep::TFrmSelecaoRelatorio>(std::move(f));
        };
    };
    // todas ticks the box that makes the report add up the stock of every company before comparing
    // it with the minimum.
    auto minimo = [&](bool todas) {
        return [&, todas] {
            auto f = std::make_unique<s::TFrmRelAbaixoMinimo>(nullptr, Ctx());
            f->Show();
            f->CheckEmp->SetChecked(todas);
            return std::unique_ptr<rep::TFrmSelecaoRelatorio>(std::move(f));
        };
    };
    Roda({
        {"weighed products that control stock", lista(0, 0),
         {"Relatório de Produto", "Tipo: Pesados", "Produtos que controlam estoque", "6|PRODUTO 6|UN|5,00"},
         {"PRODUTO 4", "PRODUTO 5", "PRODUTO 1"}},
        {"not weighed", lista(1, 2), {"Tipo: Não Pesados", "1|PRODUTO 1|UN|10,00", "3|PRODUTO 3"}, {"PRODUTO 4"}},
        {"section 0 lists every product", lista(4, 2), {"Secao/G/S: 0 - TODOS/0 - TODOS/0 - TODOS", "6|PRODUTO 6"}},
        {"margin over the company's cost",
         [&] {
             auto f = std::make_unique<s::TFrmRelMargemLucro>(nullptr, Ctx());
             f->Show();
             return std::unique_ptr<rep::TFrmSelecaoRelatorio>(std::move(f));
         },
         {"Relatório de Produto [Margem de Lucro]", "1|PRODUTO 1|UN|4,00|10,00|150,00|8,00|100,00",
          "4|PRODUTO 4|UN|0,00|5,00|0,00|8,00|0,00"},
         {"PRODUTO 2"}},
        {"below minimum in the signed-in company", minimo(false),
         {"Relatório de Estoque Mínimo", "Seção: Todas", "Classificação: [00] TODOS", "1|PRODUTO 1|5,00|2,00|3,00"},
         {"PRODUTO 2", "PRODUTO 3"}},
        {"below minimum over every company", minimo(true), {"Relatório de Estoque Mínimo"}, {"PRODUTO 1", "PRODUTO 2"}},
    });
}

TEST_F(RelatoriosForms, RegisterListsPrintTheirTablesInBothOrders) {
    Sql("INSERT INTO CLASSIF_CLIENTE (COD_CLA, NOME_CLA) VALUES (1, 'VAREJO')");
    Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (1, 'CAIXA GERAL')");
    Sql("INSERT INTO CLASSIFICACAO_CONTAS_RECEBER (CODIGO, DESCRICAO) VALUES (1, 'VENDAS')");
    Sql("INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (1, 1, 'CERVEJAS')");
    Sql("INSERT INTO SECAO_GRUPO_SUBGRUPO (COD_SEC, COD_GRUPO, COD_SUBGRUPO, DESCRICAO) VALUES (1, 1, 1, 'LATA')");
    // Read from the database, as the company's row is not written by this test. TRIM takes off
    // padding that would not be printed the same way.
    const std::string empresa = Um("SELECT TRIM(RAZAO_EMP) FROM EMPRESA WHERE COD_EMP = 1");
    // Each list's title and a row it must show.
    const std::vector<std::pair<std::string, std::vector<std::string>>> esperado = {
        {"Relatório de Empresa", {"1|" + empresa}},
        {"Relatório de Fornecedor", {}},
        {"Relatório de Convênio", {}},
        {"Relatório de Fabricante", {"2|FABRICA B"}},
        {"Relatório de Grupo de ICMS", {}},
        {"Relatório de Seção", {"Seção|1|BEBIDAS", "Grupo|1|CERVEJAS", "SubGrupo|1|LATA", "Seção|2|LIMPEZA"}},
        {"Relatório de Classificação de Cliente", {"1|VAREJO"}},
        {"Relatório de Banco", {}},
        {"Relatório de Contas Corrente", {"1|CAIXA GERAL"}},
        {"Relatório de Motivo de Acerto", {"1|CONTAGEM|E", "2|QUEBRA|S"}},
        {"Relatório de Funcionário", {}},
        {"Relatório de Tipo de Venda", {}},
    };
    // The lists are paired with the expectations by position, so both must have the same length
    // and order. ASSERT stops here because the loop would otherwise index past the shorter one.
    ASSERT_EQ(s::ListasCadastro().size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        const auto& lista = s::ListasCadastro()[i];
        // A row must be printed whichever order is chosen; the order itself is checked at the end
        // of the test.
        for (int ordem : {0, 1}) {
            s::TFrmRelCadastro f(nullptr, tdb.Db(), {tdb.Db().DefaultTransaction(), "MERCADO MODELO"}, lista);
            f.Show();
            EXPECT_EQ(f.Caption(), lista.caption);
            f.Rdg->SetItemIndex(ordem);
            const std::string texto = Imprime([&] { f.Executa(rep::SaidaRelatorio::Visualizar); });
            // A copy, because the header texts are added to it and the next order starts from the
            // table again. A list with no expected rows is still checked for its company name and
            // title.
            auto linhas = esperado[i].second;
            linhas.push_back("MERCADO MODELO");
            linhas.push_back(esperado[i].first);
            ConfereLinhas(texto, linhas, lista.classe);
            f.Close();
        }
    }
    // "Nome" orders the sections by name: LIMPEZA after BEBIDAS either way, so add one before both.
    Sql("INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (9, 'ACOUGUE')");
    s::TFrmRelCadastro f(nullptr, tdb.Db(), {tdb.Db().DefaultTransaction(), "MERCADO MODELO"}, *s::ListaDaClasse("TFrmRelSecao"));
    f.Show();
    // ACOUGUE has the highest section code, 9, so only an order by name can put it before BEBIDAS,
    // whose code is 1.
    f.Rdg->SetItemIndex(1);
    const std::string texto = Imprime([&] { f.Executa(rep::SaidaRelatorio::Visualizar); });
    // If ACOUGUE were not printed at all, find would give npos, the largest value, and the
    // comparison would fail.
    EXPECT_LT(texto.find("ACOUGUE"), texto.find("BEBIDAS"));
    f.Close();
}

TEST_F(RelatoriosForms, CostIcmsGroupAndPriceTable) {
    // Product 1 has a cost that differs from its average cost, and with four decimals, so swapped
    // or rounded columns would show. The row of company 2 must stay out of company 1's report.
    Sql("INSERT INTO CUSTOS (COD_EMP, COD_PRO, PRECO_CUSTO, PRECO_CUSTO_MEDIO) VALUES (1, 1, 4.1234, 3.5)");
    Sql("INSERT INTO CUSTOS (COD_EMP, COD_PRO, PRECO_CUSTO, PRECO_CUSTO_MEDIO) VALUES (1, 4, 2, 2)");
    Sql("INSERT INTO CUSTOS (COD_EMP, COD_PRO, PRECO_CUSTO, PRECO_CUSTO_MEDIO) VALUES (2, 2, 9, 9)");
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'TRIBUTADO 18', 'I', 18)");
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (2, 'ISENTO', 'I', 0)");
    // Products 1 and 2 sit in group 1 in one column and in group 2 in the other, which tells apart
    // the column each report type reads. Product 3 gets no group and must be missing even when all
    // groups are asked for.
    Sql("UPDATE PRODUTO SET ICMS_CF_EST = 1, ICMS_CONT_FORA = 2 WHERE COD_PRO IN (1, 2)");
    Sql("UPDATE PRODUTO SET ICMS_CF_EST = 2 WHERE COD_PRO = 4");
    // Three different prices, 10, 9 and 11, so that each price column of the table can be
    // recognised in the expected row.
    Sql("UPDATE PRODUTO SET ATIVO_PRO = 'S', SAIR_TABELA_PRECO = 'S', PROMOCAO_PRO = 9, PRECO_PRAZO_PRO = 11,"
        " CODIGO_BARRA_PRO = '7890000000017' WHERE COD_PRO = 1");
    Sql("UPDATE PRODUTO SET ATIVO_PRO = 'N', SAIR_TABELA_PRECO = 'N' WHERE COD_PRO = 2");
    // Enough products of one section for the price table to go on to a second page.
    for (int i = 0; i < 60; ++i)
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, COD_LAB, CODIGO_UNIDADE_SAIDA, VALOR_PRO, ATIVO_PRO)"
            " VALUES (" + std::to_string(200 + i) + ", 'ITEM " + std::to_string(200 + i) + "', 1, 1, 1, 1, 'S')");
    auto custo = [&](int tipo) {
        return [&, tipo] {
            auto f = std::make_unique<s::TFrmRelCusto>(nullptr, Ctx());
            f->Show();
            f->ComboTipo->SetItemIndex(tipo);
            // Called directly after the index is set, as the form's reaction to a changed type,
            // before the range fields are filled in.
            f->ComboTipoChange();
            // Type 0 lists everything and has no range. For the others the range 1 to 1 keeps a
            // single manufacturer or section, which leaves product 4 out, as it belongs to number
            // 2 of both.
            if (tipo) {
                f->Ini.cod->SetText("1");
                f->Fin.cod->SetText("1");
            }
            return std::unique_ptr<rep::TFrmSelecaoRelatorio>(std::move(f));
        };
    };
    // cod is kept as a pointer, so it must outlive the factory; the callers pass string literals.
    // An empty one leaves the box for all groups ticked.
    auto grupo = [&](int tipo, const char* cod) {
        return [&, tipo, cod] {
            auto f = std::make_unique<s::TFrmRelProdGRP>(nullptr, Ctx());
            f->Show();
            f->RdgTipo->SetItemIndex(tipo);
            if (*cod) {
                f->CheckGrupos->SetChecked(false);
                f->Grupo.cod->SetText(cod);
                f->Grupo.campo->Verifica();
            }
            return std::unique_ptr<rep::TFrmSelecaoRelatorio>(std::move(f));
        };
    };
    // The cases read marcados 0 as marked, 1 as not marked and 2 as both. ativo 1 keeps the active
    // products, while with 0 the inactive product 2 is listed too.
    auto tabela = [&](int tipo, int ativo, int marcados) {
        return [&, tipo, ativo, marcados] {
            auto f = std::make_unique<s::TFrmRelProduto>(nullptr, Ctx());
            f->Show();
            f->ComboTipo->SetItemIndex(tipo);
            f->ComboTipoChange();
            // Grouped by manufacturer or section, the box is ticked to take in all of them: the
            // manufacturer case expects both FABRICA A and FABRICA B.
            if (tipo) f->Check->SetChecked(true);
            f->ComboAtivo->SetItemIndex(ativo);
            f->ComboMarcados->SetItemIndex(marcados);
            return std::unique_ptr<rep::TFrmSelecaoRelatorio>(std::move(f));
        };
    };
    // The absent text "PRODUTO 1 " ends in a space so that a longer name beginning the same way,
    // such as "PRODUTO 10", would not count as product 1. The last case also checks the page
    // count, as its 60 extra items must fill exactly two pages.
    Roda({
        {"every cost of the company", custo(0),
         {"Relatório de Custo dos Produtos", "1|PRODUTO 1|4,1234|3,5000", "4|PRODUTO 4|2,0000|2,0000"},
         {"PRODUTO 2", "1 - FABRICA A"}},
        {"cost of one manufacturer", custo(1), {"1 - FABRICA A", "1|PRODUTO 1|4,1234"}, {"PRODUTO 4"}},
        {"cost of one section", custo(2), {"1 - BEBIDAS", "1|PRODUTO 1|4,1234"}, {"PRODUTO 4"}},
        {"every product of a group column", grupo(0, ""),
         {"Relatório de Produto por Grupo de ICMS", "Grupo de ICMS = TODOS", "Tipo = PF no Estado",
          "1|PRODUTO 1|TRIBUTADO 18", "4|PRODUTO 4|ISENTO"},
         {"PRODUTO 3"}},
        {"one group of another column", grupo(3, "2"),
         {"Grupo de ICMS = ISENTO", "Tipo = PJ fora do Estado", "1|PRODUTO 1|ISENTO", "2|PRODUTO 2|ISENTO"},
         {"PRODUTO 4"}},
        {"price table, active and marked", tabela(0, 1, 0),
         {"Tabela de Preço", "1|PRODUTO 1|7890000000017|UN|10,00|9,00|11,00"}, {"PRODUTO 2", "ITEM 200"}},
        {"price table, not marked (null mark included)", tabela(0, 0, 1), {"2|PRODUTO 2", "ITEM 259"}, {"PRODUTO 1 "}},
        {"by manufacturer", tabela(1, 0, 2),
         {"Relatório de Produto agrupado por Fabricante", "1 - FABRICA A", "2 - FABRICA B", "4|PRODUTO 4"}},
        {"by section, the section repeated on the next page", tabela(2, 1, 2),
         {"Relatório de Produto agrupado por Seção", "1 - BEBIDAS", "ITEM 259"},
         {},
         2},
    });
    // The section's line is at the top of the second page too, and only once on the first.
    auto f = tabela(2, 1, 2)();
    const std::string texto = Imprime([&] { f->Executa(rep::SaidaRelatorio::Visualizar); });
    // pdftotext ends each page with a form feed, so the first one divides page one from what
    // follows.
    const size_t quebra = texto.find('\f');
    ASSERT_NE(quebra, std::string::npos);
    const std::string primeira = texto.substr(0, quebra), segunda = texto.substr(quebra);
    // find and rfind give the same place only if the text does not occur twice.
    EXPECT_EQ(primeira.find("1 - BEBIDAS"), primeira.rfind("1 - BEBIDAS"));
    EXPECT_NE(segunda.find("1 - BEBIDAS"), std::string::npos) << segunda;
    // The section's line has to come before the first item of the page, not just be somewhere on
    // it.
    EXPECT_LT(segunda.find("1 - BEBIDAS"), segunda.find("ITEM"));
    f->Close();
}

TEST_F(RelatoriosForms, ChangedProductsAccumulatedCostAndAbcCurve) {
    // The last second of the period is inside it and midnight of 1 April, two rows below, is
    // outside. The form opens with the hours 00:00:00 to 23:59:59, which this case leaves alone.
    Sql("INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA) VALUES (1, '2026-03-31 23:59:59')");
    Sql("INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA) VALUES (1, '2026-03-20 10:00:00')");
    Sql("INSERT INTO PRODUTOS_ALTERADOS (COD_PRO, DATA_HORA) VALUES (4, '2026-04-01 00:00:00')");
    // Gives the sold items of product 1 a cost: 2 x 4 = 8 on the 10th and 3 x 4 = 12 on the 11th.
    Sql("UPDATE ITENS_VENDA SET VALOR_CUSTO = 4 WHERE COD_PRO = 1");
    // The 10th sells 2 x 10 + 5 = 25, less a cost of 8 leaves 17; the 11th sells 30, less 12
    // leaves 18; together 55, 20 and 35. The absent "1.000,00" is company 2's sale of 100 x 10.
    Roda({
        {"changed products by section",
         [&] {
             auto f = std::make_unique<s::TFrmRelProdutosAlterados>(nullptr, Ctx());
             f->Show();
             f->EdtDtIni->SetText("01/03/2026");
             f->EdtDtFin->SetText("31/03/2026");
             f->CheckSecao->SetChecked(true);
             return std::unique_ptr<rep::TFrmSelecaoRelatorio>(std::move(f));
         },
         {"Relatório de Produtos Alterados no Período: 01/03/2026 a 31/03/2026", "1 - BEBIDAS", "1|PRODUTO 1|10,00"},
         {"PRODUTO 4"}},
        {"accumulated cost of the company's days",
         [&] { return Periodo(std::make_unique<s::TFrmRelVendasCustoAcumulado>(nullptr, Ctx())); },
         {"Relatório de Vendas / Custo Acumulado", "Período: 01/03/2026 a 31/03/2026",
          "10/03/2026|25,00|0,00|25,00|8,00|17,00", "11/03/2026|30,00|0,00|30,00|12,00|18,00", "Total|55,00|0,00|55,00|20,00|35,00"},
         {"1.000,00"}},
        {"ABC curve, profit over the sale",
         [&] { return Periodo(std::make_unique<s::TFrmRelCurvaABC>(nullptr, Ctx())); },
         {"Relatório de Curva ABC no período: 01/03/2026 a 31/03/2026", "Produto: Todos", "PRODUTO 1", "PRODUTO 4"}},
    });
}

TEST_F(RelatoriosForms, EveryFormOpensWithItsCaptionAndDefaults) {
    using Cria = std::function<ui::Form*()>;
    // Each entry makes its form only when called, so one form at a time is open in the loop below.
    const std::vector<std::pair<std::string, Cria>> forms = {
        {"Relatório de Produtos Vendidos", [&] { return new s::TFrmRelProdutosVendidos(nullptr, Ctx()); }},
        {"Relatorio [Giro dos Produtos]", [&] { return new s::TFrmRelGiro(nullptr, Ctx()); }},
        {"Relatório de Balanço de Compra e Venda por Produto", [&] { return new s::TFrmRelBal(nullptr, Ctx()); }},
        {"Relatório de Estoque", [&] { return new s::TFrmRelEstoque(nullptr, Ctx()); }},
        {"Relatório de Produtos", [&] { return new s::TFrmRelProd(nullptr, Ctx()); }},
        {"Relatório de Margem de Lucro", [&] { return new s::TFrmRelMargemLucro(nullptr, Ctx()); }},
        {"Rel. de Prod. Abaixo do Mínimo", [&] { return new s::TFrmRelAbaixoMinimo(nullptr, Ctx()); }},
        {"Relatório de Custo/Custo Médio dos Produtos", [&] { return new s::TFrmRelCusto(nullptr, Ctx()); }},
        {"Relatório de Produtos por Grupo de ICMS", [&] { return new s::TFrmRelProdGRP(nullptr, Ctx()); }},
        {"Relatório da Tabela de Preço", [&] { return new s::TFrmRelProduto(nullptr, Ctx()); }},
        {"Relatório de Produtos Alterados", [&] { return new s::TFrmRelProdutosAlterados(nullptr, Ctx()); }},
        {"Relatório Custo Acumulado de Vendas", [&] { return new s::TFrmRelVendasCustoAcumulado(nullptr, Ctx()); }},
        {"Relatório de Curva ABC", [&] { return new s::TFrmRelCurvaABC(nullptr, Ctx()); }},
    };
    for (const auto& [caption, cria] : forms) {
        // Takes ownership of the bare pointer at once, so the form is deleted even if a later step
        // throws.
        std::unique_ptr<ui::Form> f(cria());
        f->Show();
        EXPECT_EQ(f->Caption(), caption);
        SavePng(*f, Png(f->Name() + ".png"));
        f->Close();
    }
    // Defaults the forms set on opening.
    s::TFrmRelBal bal(nullptr, Ctx());
    bal.Show();
    EXPECT_TRUE(bal.Check->Checked());
    // Changing the choice alone must turn the group and its box from section to supplier; no
    // handler is called here.
    bal.RDG->SetItemIndex(1);
    EXPECT_EQ(bal.GB.grupo->Caption(), "Fornecedor");
    EXPECT_EQ(bal.Check->Caption(), "Todos os Fornecedores");
    // The supplier's F2 is the supplier lookup, under Tag 19; a supplier not
    // registered is this form's own message.
    bal.Check->SetChecked(false);
    // The click handler is called by hand after the box is cleared, and the code field then takes
    // the focus.
    bal.Check->OnClick(*bal.Check);
    Focus(*bal.GB.cod);
    Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR) VALUES (3, 'DISTRIBUIDORA')");
    // Registered before the key is pressed, because the lookup is modal and the test can only act
    // on it from inside. The function plays the user: it hands supplier 3 to the receiver kept
    // under tag 19, then closes the window with OK. Without such a receiver nothing is delivered
    // and the code checked below stays unset.
    OnNextModal([](ui::Form& f) {
        EXPECT_EQ(f.Name(), "FrmConsFor");
        EXPECT_EQ(f.Tag(), 19);
        if (const auto* r = common::ReceptoresDe("FrmConsFor").Busca(19)) (*r)({"3", "DISTRIBUIDORA", {}});
        f.SetModalResult(ui::mrOk);
    });
    PressKey(ui::VK_F2);
    EXPECT_EQ(bal.GB.cod->Text(), "3");
    // A found supplier completes the filter, so the focus must have moved on to the view button.
    EXPECT_TRUE(bal.BtnVis->Focused());
    Focus(*bal.GB.cod);
    bal.GB.cod->SetText("99");
    // Moving the focus away is what makes the form check code 99.
    Focus(*bal.BtnVis);
    EXPECT_EQ(Messages().Last().text, "Fornecedor não cadastrado");
    bal.Close();
    s::TFrmRelMargemLucro margem(nullptr, Ctx());
    margem.Show();
    EXPECT_EQ(margem.RdgOrdem->ItemIndex(), 1);
    EXPECT_TRUE(margem.CheckAgrupar->Enabled());
    margem.Check->SetChecked(false);
    // With the box unticked, grouping is forced on and locked, so the user cannot switch it off.
    EXPECT_TRUE(margem.CheckAgrupar->Checked());
    EXPECT_FALSE(margem.CheckAgrupar->Enabled());
    margem.Close();
    s::TFrmRelProdutosAlterados alt(nullptr, Ctx());
    alt.Show();
    EXPECT_EQ(alt.EdtHoraIni->Text(), "00:00:00");
    EXPECT_EQ(alt.EdtHoraFin->Text(), "23:59:59");
    alt.Close();
    // Products by ICMS group: an unknown group is refused on leaving, an empty one stops the run.
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'TRIBUTADO', 'I', 18)");
    s::TFrmRelProdGRP grp(nullptr, Ctx());
    grp.Show();
    grp.CheckGrupos->SetChecked(false);
    grp.Grupo.cod->SetText("9");
    // Verifica gives false for a code it cannot find, and the message must be the form's own.
    EXPECT_FALSE(grp.Grupo.campo->Verifica());
    EXPECT_EQ(Messages().Last().text, "Grupo de ICMS não cadastrado");
    grp.Grupo.cod->SetText("");
    std::string erro;
    // With one group asked for and no code typed, the conversion of the empty text throws before
    // anything is printed. If nothing were thrown, erro would stay empty and the comparison below
    // would fail.
    try {
        grp.Executa(rep::SaidaRelatorio::Visualizar);
    } catch (const std::exception& e) {
        erro = e.what();
    }
    EXPECT_EQ(erro, "'' is not a valid integer value");
    grp.Close();
    // The stock report: a group is looked up only within the typed section.
    Sql("INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (1, 1, 'CERVEJAS')");
    s::TFrmRelEstoque est(nullptr, Ctx());
    est.Show();
    est.CheckSecao->SetChecked(false);
    est.EdtCodGrupo->SetText("1");
    // No section is typed yet, so the group cannot be looked up: the exit check fails and empties
    // the field.
    EXPECT_FALSE(est.EdtCodGrupoExit());
    EXPECT_EQ(est.EdtCodGrupo->Text(), "");
    est.EdtCodSec->SetText("2");
    est.EdtCodGrupo->SetText("1");
    // Group 1 exists, but in section 1. Under section 2 it must be refused, which shows that the
    // lookup uses both codes.
    EXPECT_FALSE(est.EdtCodGrupoExit());
    EXPECT_EQ(Messages().Last().text, "Grupo não Cadastrado");
    est.EdtCodSec->SetText("1");
    est.EdtCodGrupo->SetText("1");
    EXPECT_TRUE(est.EdtCodGrupoExit());
    EXPECT_EQ(est.EdtNomeGrupo->Text(), "CERVEJAS");
    // A subgroup typed before its section is kept; before its group it is emptied; none clears its name.
    for (auto [sec, grupo, fica] : {std::tuple{"", "1", "5"}, std::tuple{"1", "", ""}}) {
        // First turn: no section, so the check fails but the 5 stays. Second turn: a section and
        // no group, so it fails and the 5 is emptied.
        est.EdtCodSec->SetText(sec);
        est.EdtCodGrupo->SetText(grupo);
        est.EdtCodSub->SetText("5");
        EXPECT_FALSE(est.EdtCodSubExit());
        EXPECT_EQ(est.EdtCodSub->Text(), fica);
    }
    // Relies on the turn above having left the subgroup code empty. An empty code is accepted, and
    // the stale name has to go with it.
    est.EdtNomeSub->SetText("X");
    EXPECT_TRUE(est.EdtCodSubExit());
    EXPECT_EQ(est.EdtNomeSub->Text(), "");
    est.EdtCodSec->SetText("1");
    // F2 opens the section's groups and takes the chosen one back.
    est.EdtCodGrupo->SetText("");
    est.EdtNomeGrupo->SetText("");
    // The cast is to a reference, so any other window opening here would throw. BtnOKClick runs
    // the search and BtnLocalizarClick hands back the row it stands on, the only group of section
    // 1.
    OnNextModal([](ui::Form& f) {
        auto& c = dynamic_cast<common::TFrmConsTabela&>(f);
        c.BtnOKClick();
        c.BtnLocalizarClick();
    });
    Focus(*est.EdtCodGrupo);
    PressKey(ui::VK_F2);
    EXPECT_EQ(est.EdtCodGrupo->Text(), "1");
    EXPECT_EQ(est.EdtNomeGrupo->Text(), "CERVEJAS");
    est.Close();
    // The cost report's first manufacturer from the lookup, the focus then on the last one.
    s::TFrmRelCusto custo(nullptr, Ctx());
    custo.Show();
    custo.ComboTipo->SetItemIndex(1);
    custo.ComboTipoChange();
    OnNextModal([](ui::Form& f) {
        auto& c = dynamic_cast<common::TFrmConsTabela&>(f);
        c.BtnOKClick();
        c.BtnLocalizarClick();
    });
    Focus(*custo.Ini.cod);
    PressKey(ui::VK_F2);
    // The lookup's first row is taken, so the expected name is read with the same order, by name,
    // instead of being written out.
    EXPECT_EQ(custo.Ini.nome->Text(), Um("SELECT FIRST 1 NOME_LAB FROM LABORATORIO ORDER BY NOME_LAB"));
    EXPECT_TRUE(custo.Fin.cod->Focused());
    custo.Close();
    s::TFrmRelProdutosVendidos vend(nullptr, Ctx());
    vend.Show();
    // The period ends one day before it starts; Executa must answer with the message instead of a
    // report.
    vend.EdtDataIni->SetDate(EncodeDate(2026, 3, 2));
    vend.EdtDataFin->SetDate(EncodeDate(2026, 3, 1));
    vend.Executa(rep::SaidaRelatorio::Visualizar);
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
    vend.Close();
}

TEST_F(RelatoriosForms, StockConsultConsignedSummaryAndProductionLookup) {
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 6)");
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 2, 2, 4)");
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (4, 2, 1, 3)");
    {
        s::TFrmConsEstoque c(nullptr, tdb.Db(), 1, 1);
        c.Show();
        EXPECT_EQ(c.GB3->Caption(), "Código");
        // With no code typed and only company 1 asked for, just product 1 has a stock row, with 6.
        c.BtnOkClick();  // every product with stock rows in the company
        ASSERT_EQ(c.DBGrid1->RowCount(), 1);
        EXPECT_EQ(c.DBGrid1->CellText(2, 0), "6,000");
        // A code too long for the field is named, not the conversion's text.
        c.EdtCod->SetText("99999999999");
        c.BtnOkClick();
        EXPECT_EQ(Messages().Last().text,
                  "Código inválido: \"99999999999\" não é um código de produto (campo Código, até 2147483647)");
        c.EdtCod->SetText("");
        // Over all companies product 1 adds up to 6 + 4 = 10 and product 4 joins in with its 3
        // from company 2.
        c.CheckEmp->SetChecked(true);
        c.BtnOkClick();
        ASSERT_EQ(c.DBGrid1->RowCount(), 2);  // product 2 has no stock row anywhere
        EXPECT_EQ(c.DBGrid1->CellText(2, 0), "10,000");
        c.ComboCons->SetItemIndex(2);
        c.ComboConsChange();
        EXPECT_EQ(c.GB3->Caption(), "Palavra Chave");
        // A piece from the middle of the name, so the search must match anywhere in it. The box
        // for all companies is still ticked, and has to be: product 4 has stock in company 2 only.
        c.EdtCod->SetText("DUTO 4");
        c.BtnOkClick();
        ASSERT_EQ(c.DBGrid1->RowCount(), 1);
        EXPECT_EQ(c.DBGrid1->CellText(1, 0), "PRODUTO 4");
        c.Close();
        s::TFrmConsEstoque d(nullptr, tdb.Db(), 1, 1);
        d.Show();
        EXPECT_EQ(d.ComboCons->ItemIndex(), 2);  // kept in the station's INI file
        d.Close();
    }
    {
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, TELRES_CLI) VALUES (1, 'MARIA', '3333-4444')");
        const auto hoje = platform::sys::Date();
        // Gives a quoted date so many days back. The dates hang on today because the summary marks
        // rows by their age when it is opened.
        auto data = [&](int dias) { return "'" + platform::sys::FormatDateTime("yyyy-mm-dd", hoje - dias) + "'"; };
        Sql("INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA, DATA)"
            " VALUES (1, 1, 1, 1, 1, 2, 10, " + data(3) + ")");
        Sql("INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA, DATA)"
            " VALUES (2, 1, 1, 1, 1, 1, 11, " + data(2) + ")");
        Sql("INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA)"
            " VALUES (3, 1, 1, 1, 1, 1, 12)");
        Sql("INSERT INTO ESTOQUE_CONSIGNADO (COD, COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, COD_CLI, QUANT, COD_VENDA, DATA)"
            " VALUES (4, 2, 1, 1, 1, 1, 13, " + data(0) + ")");
        s::TfrmResumoConsignado r(nullptr, tdb.Db());
        // Set before Show, so that opening loads this company's rows. The fourth row, of company
        // 2, must not be counted among the 3.
        r.COD_EMP = 1;
        r.Show();
        ASSERT_EQ(r.DBGrid1->RowCount(), 3);
        const ui::TColor marca = 255 | (187 << 8) | (187 << 16);
        // Ordered by date: the one without a date, three days ago (both marked), two days ago.
        std::vector<std::optional<ui::TColor>> cores;
        for (int i = 0; i < 3; ++i) cores.push_back(r.DBGrid1->RowBackground(i));
        // The limit is more than 2 days: the row of 3 days and the one without a date are marked,
        // the row of exactly 2 days is not.
        EXPECT_EQ(std::count(cores.begin(), cores.end(), std::optional<ui::TColor>(marca)), 2);
        for (int i = 0; i < 3; ++i) {
            // The unmarked row is found by its printed date rather than by its position.
            if (r.DBGrid1->CellText(3, i) == platform::sys::FormatDateTime("dd/mm/yyyy", hoje - 2)) {
                EXPECT_EQ(r.DBGrid1->RowBackground(i), std::nullopt);
            }
        }
        EXPECT_EQ(r.LblLegenda->Caption(), "Consignados a mais de 2 dias.");
        SavePng(r, Png("resumo_consignado.png"));
        r.Close();
    }
    {
        const std::string hoje = "'" + platform::sys::FormatDateTime("yyyy-mm-dd", platform::sys::Date()) + "'";
        Sql("INSERT INTO REGISTRO_PRODUCAO (CODIGO, DATA, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (7, " + hoje + ", 2, 2)");
        Sql("INSERT INTO REGISTRO_PRODUCAO (CODIGO, DATA, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (8, " + hoje + ", 1, 2)");
        // The entry form is declared before the lookup that points to it through origem, so it is
        // destroyed after it.
        s::TFrmRegistroProducao p(nullptr, tdb.Db(), {1, 1});
        // Starts at 0 so that a change to 1 shows that the lookup has handed a record over.
        p.SetTag(0);
        p.Show();
        s::TFrmConsRegistroProducao c(nullptr, tdb.Db(), {1, 1});
        c.SetTag(0);
        c.origem = &p;
        c.Show();
        EXPECT_EQ(c.Caption(), "Consulta Registro de Produção");
        // Only record 8 belongs to company 1; ticking the box for all companies brings in record 7
        // as well.
        c.BtnOKClick();
        EXPECT_EQ(c.DBGrid1->RowCount(), 1);
        c.CheckTodas->SetChecked(true);
        c.BtnOKClick();
        ASSERT_EQ(c.DBGrid1->RowCount(), 2);
        EXPECT_EQ(c.DBGrid1->CellText(2, 0), "DEPOSITO");
        // A record of another company may be listed but not opened: the message names both
        // companies and the entry form keeps its tag of 0.
        c.BtnLocalizarClick();  // record 7, of company 2
        EXPECT_EQ(Messages().Last().text, "Você está logado na empresa 1\rEste Registro pertence à empresa 2");
        EXPECT_EQ(p.Tag(), 0);
        // Moves the result's cursor to record 8, which BtnLocalizarClick then passes to the entry
        // form.
        c.Resultado().Next();
        c.BtnLocalizarClick();
        EXPECT_EQ(p.Tag(), 1);
        EXPECT_EQ(p.EdtCodigo->Text(), "8");
        EXPECT_EQ(p.EdtNomeLocal->Text(), "DEPOSITO");
        p.Close();
    }
}

}  // namespace

namespace {

// The ABC curve's group and subgroup belong to the chosen section: each
// refusal names what is missing, and a code not found leaves the focus where
// the user sent it.
TEST_F(RelatoriosForms, AbcCurveGroupsWithinTheirSection) {
    // Only group 1 and subgroup 3 exist under section 1, so group 2 and subgroup 4 in the table
    // are the unknown codes.
    Sql("INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (1, 1, 'CERVEJAS')");
    Sql("INSERT INTO SECAO_GRUPO_SUBGRUPO (COD_SEC, COD_GRUPO, COD_SUBGRUPO, DESCRICAO) VALUES (1, 1, 3, 'LATA')");
    s::TFrmRelCurvaABC f(nullptr, Ctx());
    f.Show();
    // Hides the report case of the same name inside this test. codGrupo is the code left in the
    // field: an unknown group and a 0 are emptied, while a group typed without a section stays.
    struct Caso {
        const char *secao, *grupo, *sub;
        bool grupoOk, subOk;
        const char* mensagem;  // the last one shown, "" for none
        const char *nomeGrupo, *nomeSub, *codGrupo;
    };
    const Caso casos[] = {
        {"", "1", "", false, true, "Selecione uma seção!", "", "", "1"},
        {"1", "2", "", false, true, "Grupo não Cadastrado", "", "", ""},
        {"1", "0", "", true, true, "", "", "", ""},
        {"1", "1", "3", true, true, "", "CERVEJAS", "LATA", "1"},
        {"1", "1", "4", true, false, "SubGrupo não cadastrado", "CERVEJAS", "", "1"},
        {"1", "", "3", true, false, "Selecione um grupo!", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.secao) + "/" + c.grupo + "/" + c.sub);
        f.SecaoAbc.cod->SetText(c.secao);
        f.edtCodGrupo->SetText(c.grupo);
        // The group's name is cleared so that only this row's lookup can fill it. The subgroup's
        // is not, so the LATA left by one row must be gone in the next, where subgroup 4 is
        // refused.
        f.edtGrupo->SetText("");
        // Counted first so that an older message is not taken for this row's: with no new one, the
        // empty text is compared.
        const auto antes = Messages().Shown().size();
        EXPECT_EQ(f.edtCodGrupoExit(), c.grupoOk);
        f.edtCodSubGrupo->SetText(c.sub);
        // The subgroup is checked only after a group that was accepted; in the rows with a refused
        // group subOk is not read.
        if (c.grupoOk) {
            EXPECT_EQ(f.edtCodSubGrupoExit(), c.subOk);
        }
        EXPECT_EQ(Messages().Shown().size() > antes ? Messages().Last().text : std::string(), c.mensagem);
        EXPECT_EQ(f.edtGrupo->Text(), c.nomeGrupo);
        EXPECT_EQ(f.edtSubGrupo->Text(), c.nomeSub);
        EXPECT_EQ(f.edtCodGrupo->Text(), c.codGrupo);
    }
    // Leaving an unknown group for the period keeps the focus there.
    f.SecaoAbc.cod->SetText("1");
    Focus(*f.edtCodGrupo);
    f.edtCodGrupo->SetText("7");
    Focus(*f.EdtDataIni);
    EXPECT_EQ(Messages().Last().text, "Grupo não Cadastrado");
    // The refused group gives its message but does not pull the focus back, so the user can go on
    // to the period.
    EXPECT_EQ(f.ActiveControl(), f.EdtDataIni);
    f.Close();
}

}  // namespace

namespace {

// One line per control of a shown form: kind, name, parent, bounds, tab
// order, visible/enabled and what it shows; the form's own line first.
void Descreve(const ui::Component& c, std::ostringstream& o) {
    // Walks the components in their stored order and goes into each one right after its own line,
    // so a change in the order of creation changes the description too.
    for (size_t i = 0; i < c.ComponentCount(); ++i) {
        auto* comp = c.Components(i);
        if (auto* ctl = dynamic_cast<ui::Control*>(comp)) {
            std::string tipo = "Control", texto;
            auto lista = [](ui::Strings& s) {
                std::string r;
                for (int k = 0; k < s.Count(); ++k) r += (k ? "|" : "") + s[k];
                return r;
            };
            // The first cast that succeeds names the kind, so a derived class must be tried before
            // its base, as a masked edit before the general one. A control of no listed kind stays
            // "Control" with no text.
            if (auto* r = dynamic_cast<ui::RadioGroup*>(ctl)) {
                tipo = "RadioGroup";
                texto = r->Caption() + " [" + lista(r->Items()) + "] " + std::to_string(r->ItemIndex());
            } else if (auto* k = dynamic_cast<ui::CheckBox*>(ctl)) {
                tipo = "CheckBox";
                texto = k->Caption() + (k->Checked() ? " [x]" : " [ ]");
            } else if (auto* cb = dynamic_cast<ui::ComboBox*>(ctl)) {
                tipo = "ComboBox";
                texto = "[" + lista(cb->Items()) + "] " + std::to_string(cb->ItemIndex());
            } else if (auto* m = dynamic_cast<ui::MaskEdit*>(ctl)) {
                tipo = "MaskEdit";
                texto = m->EditMask() + " " + m->Text();
            } else if (auto* e = dynamic_cast<ui::CustomEdit*>(ctl)) {
                tipo = "Edit";
                texto = e->Text() + (e->CharCase() == ui::CharCase::UpperCase ? " (upper)" : "");
            } else if (auto* g = dynamic_cast<ui::GroupBox*>(ctl)) {
                tipo = "GroupBox";
                texto = g->Caption();
            } else if (auto* p = dynamic_cast<ui::Panel*>(ctl)) {
                tipo = "Panel";
                texto = p->Caption();
            } else if (auto* b = dynamic_cast<ui::Button*>(ctl)) {
                tipo = "Button";
                texto = b->Caption();
            } else if (auto* l = dynamic_cast<ui::Label*>(ctl)) {
                tipo = "Label";
                texto = l->Caption();
            } else if (dynamic_cast<ui::DateTimePicker*>(ctl)) {
                // No text is added for the date, which would otherwise differ with the day of the
                // run.
                tipo = "DateTimePicker";
            }
            o << tipo << " " << ctl->Name() << " in " << (ctl->Parent() ? ctl->Parent()->Name() : std::string("-"))
              << " " << ctl->Left() << "," << ctl->Top() << "," << ctl->Width() << "," << ctl->Height() << " tab "
              << ctl->TabOrder() << (ctl->Visible() ? "" : " hidden") << (ctl->Enabled() ? "" : " disabled") << " "
              << texto << "\n";
        }
        // Outside the test for a control, so controls owned by a component that is not one itself
        // are reached as well.
        Descreve(*comp, o);
    }
}

// Each report window, as it opens, against its golden description
// (tests/golden/<form>.txt; MV_WRITE_GOLDEN=1 writes them afresh).
TEST_F(RelatoriosForms, EveryFormLaysOutItsFilterPageAsBefore) {
    Sql("INSERT INTO TIPO_PRODUTO (CODIGO, DESCRICAO, SERVICO) VALUES (1, 'REVENDA', 'N')");
    using Cria = std::function<ui::Form*()>;
    const std::vector<Cria> forms = {
        [&] { return new s::TFrmRelProdutosVendidos(nullptr, Ctx()); },
        [&] { return new s::TFrmRelGiro(nullptr, Ctx()); },
        [&] { return new s::TFrmRelBal(nullptr, Ctx()); },
        [&] { return new s::TFrmRelEstoque(nullptr, Ctx()); },
        [&] { return new s::TFrmRelProd(nullptr, Ctx()); },
        [&] { return new s::TFrmRelMargemLucro(nullptr, Ctx()); },
        [&] { return new s::TFrmRelAbaixoMinimo(nullptr, Ctx()); },
        [&] { return new s::TFrmRelCusto(nullptr, Ctx()); },
        [&] { return new s::TFrmRelProdGRP(nullptr, Ctx()); },
        [&] { return new s::TFrmRelProduto(nullptr, Ctx()); },
        [&] { return new s::TFrmRelProdutosAlterados(nullptr, Ctx()); },
        [&] { return new s::TFrmRelVendasCustoAcumulado(nullptr, Ctx()); },
        [&] { return new s::TFrmRelCurvaABC(nullptr, Ctx()); },
    };
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    const std::string pasta = std::string(fonte ? fonte : ".") + "/backoffice/stock/tests/golden/";
    // Only the variable's presence counts, so any value, even 0, makes the files be written.
    const bool grava = std::getenv("MV_WRITE_GOLDEN") != nullptr;
    for (const auto& cria : forms) {
        std::unique_ptr<ui::Form> f(cria());
        f->Show();
        std::ostringstream o;
        o << "Form " << f->Name() << " " << f->ClientWidth() << "x" << f->ClientHeight()
          << (f->KeyPreview() ? " keys" : "") << " " << f->Caption() << "\n";
        Descreve(*f, o);
        // The changed products' period opens on today.
        std::string texto = o.str();
        const std::string hoje = platform::sys::DateToStr(platform::sys::Date());
        // Makes the description the same on any day. The replacement holds no date, so the loop
        // comes to an end.
        for (size_t p; (p = texto.find(hoje)) != std::string::npos;) texto.replace(p, hoje.size(), "<today>");
        const std::string arquivo = pasta + f->Name() + ".txt";
        if (grava) {
            std::filesystem::create_directories(pasta);
            // The temporary stream is closed at the end of the statement, so the file is complete
            // when it is read back below. Binary on both sides keeps the line ends as they are.
            std::ofstream(arquivo, std::ios::binary) << texto;
        }
        std::ifstream in(arquivo, std::ios::binary);
        std::stringstream esperado;
        // A golden file that does not exist gives an empty text, so a form with no description yet
        // fails the comparison.
        esperado << in.rdbuf();
        EXPECT_EQ(texto, esperado.str()) << arquivo;
        f->Close();
    }
}

}  // namespace
