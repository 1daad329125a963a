// A product's history and the cost reports on data entered through the
// services: purchases through the entry service, stock through the
// adjustments, costs through the price change; the sale items as the point
// of sale writes them. The lookups and the statement through their windows,
// the reports read back from the prepared pages.
#include <backoffice/stock/historico_produto.h>
#include <backoffice/stock/historico_produto_forms.h>
#include <backoffice/stock/movimentos.h>
#include <backoffice/stock/prices/price_change.h>
#include <backoffice/stock/relatorios_forms.h>

#include <backoffice/purchases/entradas.h>
#include <backoffice/reports/relatorio.h>

#include "../../products/tests/registros_fixture.h"
#include "../../purchases/tests/compras_fixture.h"
#include "movimentos_fixture.h"

#include <platform/report/prepared.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

namespace s = backoffice::stock;
namespace rep = backoffice::reports;
namespace pur = backoffice::purchases;
using platform::sys::Currency;
using platform::sys::TDateTime;

// Amounts are given as text, so they are parsed as decimals and do not pass through a double.
Currency M(const char* v) { return Currency::FromString(v); }

// Gives each test a database with products, sections, tills and users, plus a copy of the report
// templates. The helpers below then book purchases, adjustments and sales on days counted back
// from today, and turn printed pages into plain lines for the assertions.
class Historico : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        // MV_SOURCE_DIR names the folder that holds Report; when it is unset the current folder is
        // used. A missing Report folder makes the iterator throw, which fails the test before any
        // form opens.
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        std::filesystem::create_directories(home.File("Report"));
        for (const auto& t : std::filesystem::directory_iterator(std::string(fonte ? fonte : ".") + "/Report"))
            if (t.is_regular_file())  // the templates, not the folders of other programs' ones
                std::filesystem::copy_file(t.path(), home.File("Report/") + t.path().filename().string());
        // Both seedings come before the statements below, because the UPDATE of PRODUTO changes
        // only rows that already exist and would pass silently without them.
        s::testing::SemeiaCadastros(tdb.Db());
        compras.Cadastros();
        // UPDATE OR INSERT with MATCHING works whether or not the seeding above already created
        // the row, where a plain INSERT could hit a duplicate key.
        for (const char* c :
             {"INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')",
              "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'BEBIDAS')",
              "INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (1, 'FABRICA A')",
              "UPDATE PRODUTO SET COD_SEC = 1, COD_LAB = 1, CODIGO_UNIDADE_SAIDA = 1, VALOR_PRO = 10 WHERE COD_PRO IN (1, 3)",
              "UPDATE OR INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (1, 1, 'FRENTE') MATCHING (COD_CAI, COD_EMP)",
              "UPDATE OR INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (2, 1, 'FUNDOS') MATCHING (COD_CAI, COD_EMP)",
              "INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (1, 'CONSUMIDOR')",
              "INSERT INTO USUARIO (COD_USU, NOME_USU) VALUES (7, 'ANA')",
              // "Todas as Empresas": user 1 of both companies.
              "UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)"})
            Sql(c);
    }

    s::ContextoRelEstoque Ctx() { return {tdb.Db(), {tdb.Db().DefaultTransaction(), "MERCADO MODELO", 1}, 1}; }
    // Counts back from today, so Dia(0) is today and a negative argument lies ahead: Dia(-1) is
    // tomorrow.
    TDateTime Dia(int antes) { return platform::sys::Date() - antes; }

    // A purchase of one line through the entry service.
    void Compra(const std::string& numero, int dias, int codPro, const char* quant, const char* custo, int emp = 1) {
        // The header goes in first because the code it returns ties the item to the entry. Each
        // call makes an entry of exactly one line, so the number of entries equals the number of
        // calls.
        pur::CabecalhoGravar c;
        c.codEmp = emp;
        c.codFor = 901;
        c.codigoES = 1;
        c.emissao = c.entrada = Dia(dias);
        c.numero = numero;
        c.serie = "1";
        c.modelo = "55";
        pur::EntradaService e(tdb.Db());
        pur::ItemGravar i;
        i.codEnt = e.InsereCabecalho(c);
        i.codEmp = emp;
        i.ordem = 1;
        i.codPro = codPro;
        i.local = 1;
        i.cst = "000";
        i.quant = M(quant);
        i.unit = i.custo = M(custo);
        // Quantity times unit cost: 2 at 6 gives the 12,00 that the entries report prints.
        i.valores.total = i.quant * i.unit;
        e.GravaItem(i, true);
    }
    // An adjustment: reason 1 adds, 2 takes.
    void Acerto(int motivo, int dias, int codPro, const char* quant) {
        s::AcertoEstoque a(tdb.Db());
        const int cod = a.Insere({0, motivo, Dia(dias), 1, "", 1});
        a.GravaItem(cod, codPro, M(quant));
    }
    // Adds one line of product 1 at a value of 10 with a discount of 1, so 2 units are worth 19
    // and 1.5 units 14. The two flags mark the item as cancelled or as belonging to a cancelled
    // sale.
    void Venda(int codVen, int dias, int caixa, int ordem, const char* quant, int cancelado = 0, int vendaCancelada = 0) {
        const std::string data = platform::sys::FormatDateTime("yyyy-mm-dd", Dia(dias));
        // The sale header is written only the first time a code is seen. A later call with the
        // same codVen adds another item, and its day and till are then ignored.
        if (Um("SELECT COD_VEN FROM VENDAS WHERE COD_VEN = " + std::to_string(codVen)) == "<null>")
            Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_USU, COD_CLI, COD_CAI, CUPOM_FISCAL_VEN) VALUES (" +
                std::to_string(codVen) + ", 1, '" + data + "', 7, 1, " + std::to_string(caixa) + ", " +
                std::to_string(100 + codVen) + ")");
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
            " VENDA_CANCELADA) VALUES (" + std::to_string(codVen) + ", " + std::to_string(ordem) + ", 1, 1, " + quant +
            ", 10, 1, " + std::to_string(cancelado) + ", " + std::to_string(vendaCancelada) + ")");
    }

    // The texts of the prepared pages, one "a|b|c" per line, left to right.
    static std::vector<std::string> Linhas(const platform::report::PreparedReport& p) {
        std::vector<std::string> out;
        for (const auto& pg : p.pages) {
            // Texts are grouped by height in half-unit steps, so small differences still share a
            // row: 10.0 and 10.2 both give 20, while 10.3 gives 21. The map keeps the keys sorted,
            // so rows come out from top to bottom within each page.
            std::map<long, std::vector<const platform::report::PreparedItem*>> porLinha;
            for (const auto& it : pg.items)
                if (it.kind == platform::report::ObjectKind::Text && !it.lines.empty())
                    porLinha[std::lround(it.y * 2)].push_back(&it);
            for (auto& [y, itens] : porLinha) {
                std::sort(itens.begin(), itens.end(), [](auto* a, auto* b) { return a->x < b->x; });
                std::string l;
                // Only the first line of a wrapped text is taken. The strings are copied, so the
                // result does not depend on the prepared report, which the item pointers refer to.
                for (auto* it : itens) l += (l.empty() ? "" : "|") + it->lines.front();
                out.push_back(l);
            }
        }
        return out;
    }
    // Replaces the presentation step with one that captures the pages, and returns no lines when
    // the form never gets as far as presenting.
    std::vector<std::string> Imprime(rep::TFrmSelecaoRelatorio& f) {
        std::vector<std::string> linhas;
        rep::DefineApresentacao([&](const platform::report::PreparedReport& p, rep::SaidaRelatorio, const std::string&) {
            linhas = Linhas(p);
        });
        f.Executa(rep::SaidaRelatorio::Visualizar);
        // The callback holds a reference to the local linhas, so it has to be removed before this
        // function returns.
        rep::DefineApresentacao({});
        return linhas;
    }
    // Looks for a part of a row, so an expected text may start or end in the middle of one.
    static bool Tem(const std::vector<std::string>& linhas, const std::string& texto) {
        return std::any_of(linhas.begin(), linhas.end(), [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    }

    pur::testing::ComprasBanco compras{tdb};
};

TEST_F(Historico, EntriesAndSalesLookupsCountAndSumTheProductsItems) {
    // The first three purchases are the ones that count: 2 + 3.5 + 4 = 9.5 units in 3 entries. The
    // other three each fail a single condition, so a filter that stops working shows up in the
    // count or the sum.
    Compra("11", 20, 1, "2", "6");
    Compra("12", 10, 1, "3.5", "5");
    Compra("13", 5, 1, "4", "4");
    Compra("14", 50, 1, "9", "4");     // before the period
    Compra("15", 5, 3, "9", "4");      // another product
    Compra("16", 5, 1, "7", "4", 2);   // another company
    Venda(1, 3, 1, 1, "2");
    Venda(1, 3, 1, 2, "5", 1);         // a cancelled item
    Venda(2, 2, 2, 1, "1.5");
    Venda(3, 2, 2, 1, "8", 0, 1);      // an item of a cancelled sale

    s::TFrmConsEntradasProduto e(nullptr, Ctx());
    e.Show();
    EXPECT_EQ(static_cast<long>(e.EdtDataIni->Date()), static_cast<long>(Dia(30)));
    EXPECT_FALSE(e.CheckEmp->Checked());
    e.BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "Digite o Código do Produto");
    e.Produto.cod->SetText("1");
    // The start is yesterday and the end two days ago, which puts the end before the start.
    e.EdtDataIni->SetDate(Dia(1));
    e.EdtDataFin->SetDate(Dia(2));
    e.BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
    e.EdtDataIni->SetDate(Dia(30));
    e.EdtDataFin->SetDate(Dia(0));
    e.BtnOkClick();
    ASSERT_EQ(e.DBGrid1->RowCount(), 3);
    // Cells are addressed by column and then row. The rows follow the order 11, 12, 13, so row 1
    // is the purchase of 3.5 units at 5.
    EXPECT_EQ(e.DBGrid1->CellText(3, 0), "2,00");
    EXPECT_EQ(e.DBGrid1->CellText(4, 1), "5,0000");
    EXPECT_EQ(e.DBGrid1->CellText(2, 2), "DISTRIBUIDORA MODELO LTDA");
    EXPECT_EQ(e.LQtdEntradas->Caption(), "3 Entrada(s)");
    EXPECT_EQ(e.LQtdItens->Caption(), "9,50 UN Comprados(as)");
    // Purchase 16 of company 2 now joins in, because SetUp links user 1 to that company as well.
    e.CheckEmp->SetChecked(true);
    e.BtnOkClick();
    EXPECT_EQ(e.LQtdEntradas->Caption(), "4 Entrada(s)");
    e.Close();

    s::TFrmConsProdVenda v(nullptr, Ctx());
    v.Show();
    ASSERT_EQ(v.ComboCaixa->Items().Count(), 3);
    EXPECT_EQ(v.ComboCaixa->Items()[0], "TODOS");
    EXPECT_EQ(v.ComboCaixa->Items()[1], "01-FRENTE");
    v.Produto.cod->SetText("1");
    struct Caso {
        int caixa;
        const char* contagem;
        const char* quantidade;
    };
    // The two valid lines are 2 units at till 1 and 1.5 at till 2, together 3.5. The cancelled
    // item of 5 and the line of 8 from a cancelled sale must appear in none of the cases.
    for (const Caso& c : {Caso{0, "2 Venda(s)", "3,50 UN Vendidas(os)"}, Caso{1, "1 Venda(s)", "2,00 UN Vendidas(os)"},
                          Caso{2, "1 Venda(s)", "1,50 UN Vendidas(os)"}}) {
        v.ComboCaixa->SetItemIndex(c.caixa);
        v.BtnOkClick();
        EXPECT_EQ(v.LQtdVendas->Caption(), c.contagem) << c.caixa;
        EXPECT_EQ(v.LQtdItens->Caption(), c.quantidade) << c.caixa;
    }
    v.Close();
}

TEST_F(Historico, LookupAsksForItsRight) {
    // Refuses just this one function and grants the others.
    common::DefineVerificaAcesso([](std::string_view f, std::string_view) { return f != s::kFuncaoConsEntradasProduto; });
    s::TFrmConsEntradasProduto e(nullptr, Ctx());
    e.Show();
    // The product is filled in so that the message can only come from the refused right and not
    // from a missing code.
    e.Produto.cod->SetText("1");
    e.BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(e.DBGrid1->RowCount(), 0);
    e.Close();
}

TEST_F(Historico, EntriesAndSalesReportsPrintTheItemsAndTotals) {
    Compra("11", 0, 1, "2", "6");
    Compra("12", 0, 1, "3", "5");
    Venda(1, 0, 1, 1, "2");
    Venda(2, 0, 2, 1, "1.5");
    Venda(2, 0, 2, 2, "4", 1);
    {
        s::TFrmRelEntradasProduto r(nullptr, Ctx());
        r.Show();
        // Run without a product first: the form has to ask for the code instead of printing.
        r.Executa(rep::SaidaRelatorio::Visualizar);
        EXPECT_EQ(Messages().Last().text, "Digite o Código do Produto");
        r.Produto.cod->SetText("1");
        r.Produto.nome->SetText("PRODUTO 1");
        const auto l = Imprime(r);
        const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", Dia(0));
        EXPECT_TRUE(Tem(l, "Relatório de Entradas por Produto no Período: " + hoje + " à " + hoje));
        EXPECT_TRUE(Tem(l, "Produto: 1- PRODUTO 1"));
        EXPECT_TRUE(Tem(l, "|11|DISTRIBUIDORA MODELO LTDA|2,000|6,00|12,00|6,00"));
        // 2 at 6 plus 3 at 5 gives 5 units and 12 + 15 = 27.
        EXPECT_TRUE(Tem(l, "Total|5,000|27,00"));
        // A start after the end: an empty report, no message.
        const auto mensagens = Messages().Shown().size();
        // Tomorrow lies after the end of the period, which is still today as the title above
        // shows.
        r.EdtDataIni->SetDate(Dia(-1));
        EXPECT_FALSE(Tem(Imprime(r), "DISTRIBUIDORA"));
        EXPECT_EQ(Messages().Shown().size(), mensagens);
        r.Close();
    }
    s::TFrmRelVendasProduto r(nullptr, Ctx());
    r.Show();
    r.Produto.cod->SetText("1");
    r.Produto.nome->SetText("PRODUTO 1");
    auto l = Imprime(r);
    EXPECT_TRUE(Tem(l, "Caixa: TODOS"));
    EXPECT_TRUE(Tem(l, "CONSUMIDOR|2,000|10,000|1,00|19,00"));
    // The lines are worth 19 and 14, which makes 33 over 3.5 units; the cancelled item of 4 is
    // left out.
    EXPECT_TRUE(Tem(l, "Total|3,500|33,00"));
    r.ComboCaixa->SetItemIndex(2);
    l = Imprime(r);
    EXPECT_TRUE(Tem(l, "Caixa: 02-FUNDOS"));
    EXPECT_TRUE(Tem(l, "Total|1,500|14,00"));
    r.Close();
}

TEST_F(Historico, StockStatementRunsTheBalanceFromTheDate) {
    // The stock start date is set before the form is created, since the form is expected to
    // display it as soon as it is shown.
    Sql("UPDATE PARAMETROS SET DATA_INICIO_ESTOQUE = '" + platform::sys::FormatDateTime("yyyy-mm-dd", Dia(7)) +
        "' WHERE COD_EMP = 1");
    Acerto(1, 10, 1, "10");
    Compra("21", 5, 1, "5", "4");
    Acerto(2, 2, 1, "3");
    s::TFrmExtratoEstoque f(nullptr, Ctx());
    f.Show();
    EXPECT_EQ(f.EdtInicioEstoque->Text(), platform::sys::FormatDateTime("dd/mm/yyyy", Dia(7)));
    EXPECT_EQ(f.SG->Cells(2, 0), "SAÍDAS");
    f.BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "Digite o código do produto");
    f.Produto.cod->SetText("1");
    // February has no 31st day, so leaving the field must report the date and return false.
    f.EdtData->SetText("31/02/2026");
    EXPECT_FALSE(f.EdtDataExit());
    EXPECT_EQ(Messages().Last().text, "Data Inválida");
    // One day before the stock start is refused, and the grid keeps its heading and a single row.
    f.EdtData->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", Dia(8)));
    f.BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "A data não pode ser menor que a data inicial do estoque");
    EXPECT_EQ(f.SG->RowCount(), 2);
    f.EdtData->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", Dia(7)));
    f.BtnOkClick();
    // The heading, the previous balance and two movements make four rows. The adjustment of 10
    // days ago precedes the date and becomes the opening 10; the purchase adds 5 for 15, and the
    // last adjustment takes 3 for 12.
    ASSERT_EQ(f.SG->RowCount(), 4);
    std::vector<std::string> saldos, linhas;
    for (int r = 1; r < 4; ++r) saldos.push_back(f.SG->Cells(3, r));
    EXPECT_EQ(saldos, (std::vector<std::string>{"10,000", "15,000", "12,000"}));
    EXPECT_EQ(f.SG->Cells(4, 1), "Saldo Anterior");
    EXPECT_EQ(f.SG->Cells(1, 2), "5,000");
    EXPECT_EQ(f.SG->Cells(2, 2), "0,000");
    EXPECT_EQ(f.SG->Cells(2, 3), "3,000");
    f.Close();
}

TEST_F(Historico, MarginAndCostReportsFollowTheServices) {
    // Nothing booked yet: no cost rows, both reports empty.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CUSTOS"), "0");
    Acerto(1, 10, 1, "10");  // stock booked: the company's cost rows, the product's cost
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ESTOQUE_PRODUTO WHERE COD_PRO = 1 AND COD_EMP = 1"), "1");
    s::prices::TAltPrecoModel preco;
    preco.Custo = M("4");
    preco.Preco = {M("10"), M("0"), M("0")};
    // Gravar returns a false value when the price was saved; the cost of 4 read back below
    // confirms it.
    ASSERT_FALSE(preco.Gravar(tdb.Db(), 1));
    Compra("31", 5, 1, "5", "6");
    Compra("32", 4, 1, "15", "2");
    Compra("33", 3, 3, "2", "7", 2);  // product 3 bought by company 2 only
    // The average covers the purchases only: (5 × 6 + 15 × 2) / 20 = 3. The 10 adjusted units do
    // not enter it, and the purchases leave the product's own cost at 4.
    EXPECT_EQ(Um("SELECT PRECO_CUSTO_MEDIO FROM CUSTOS WHERE COD_EMP = 1 AND COD_PRO = 1"), "3");
    EXPECT_EQ(Um("SELECT PRECO_CUSTO FROM ESTOQUE_PRODUTO WHERE COD_EMP = 1 AND COD_PRO = 1"), "4");

    s::TFrmRelMargemLucro m(nullptr, Ctx());
    m.Show();
    const auto margem = Imprime(m);
    EXPECT_TRUE(Tem(margem, "PRODUTO 1")) << "the margin report lists the company's product";
    EXPECT_FALSE(Tem(margem, "PRODUTO 3"));
    EXPECT_EQ(m.Dados().FieldByName("PRECO_CUSTO").AsString(), "4");
    m.Close();

    s::TFrmRelCusto c(nullptr, Ctx());
    c.Show();
    auto custo = Imprime(c);
    EXPECT_TRUE(Tem(custo, "PRODUTO 1|4,0000|3,0000"));
    EXPECT_FALSE(Tem(custo, "PRODUTO 3"));
    // A new cost and a deleted purchase line change both at once.
    preco.Custo = M("4.5");
    ASSERT_FALSE(preco.Gravar(tdb.Db(), 1));
    // Entry 32 has a single line, so only purchase 31 is left and the average becomes 30 / 5 = 6.
    pur::EntradaService(tdb.Db()).ExcluiItem(std::stoi(Um("SELECT COD_ENT FROM ENTRADAS WHERE NUMNF_ENT = '32'")), 1);
    // The same open form prints again, so this also checks that each run reads the data afresh.
    custo = Imprime(c);
    EXPECT_TRUE(Tem(custo, "PRODUTO 1|4,5000|6,0000"));
    c.Close();
}

}  // namespace
