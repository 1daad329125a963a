// The sales report: the document kinds as one IN list (on a fixture the
// appended OR would get wrong), the totals with a cancelled sale and a
// return, the "|" export into the configured folder, the picking list of
// chosen sales with its codes bound; and the form offscreen, rendered to PDF
// and read back with pdftotext, refused without the right.
#include <backoffice/sales/rel_vendas.h>
#include <backoffice/sales/rel_vendas_form.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "rel_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;
namespace r = backoffice::reports;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using backoffice::sales::testing::Comando;
using backoffice::sales::testing::RelatorioBanco;

// The text and money rules of the report, checked without a database.
TEST(RelVendasRegras, DocumentoSubtotalEValores) {
    struct {
        bool nfce, nf, espelho;
        const char* texto;
    } casos[] = {{false, false, false, "Todos"},
                 {true, false, false, "NFCE"},
                 {true, true, false, "NFCE, Nota Fiscal"},
                 {false, true, true, " Nota Fiscal, Espelho da Nota"},
                 {true, true, true, "NFCE, Nota Fiscal, Espelho da Nota"}};
    for (const auto& c : casos) {
        v::OpcoesRelVendas o;
        o.nfce = c.nfce;
        o.notaFiscal = c.nf;
        o.espelho = c.espelho;
        EXPECT_EQ(v::DocumentoRelVendas(o), c.texto);
    }
    // Three ticks mean the same as none for the query: DocumentosDoRelVendas hands back all flags
    // off, while DocumentoRelVendas above still names the three for these same options.
    v::OpcoesRelVendas todos;
    todos.nfce = todos.notaFiscal = todos.espelho = true;
    const auto n = v::DocumentosDoRelVendas(todos);
    EXPECT_FALSE(n.nfce || n.notaFiscal || n.espelho);

    const auto C = [](const char* t) { return Currency::FromString(t); };
    // 100 + 50 - 20 = 130: a return is taken off, and the cancelled 30 is left out altogether,
    // neither added nor subtracted.
    EXPECT_EQ(v::SubtotalRelVendas({{"A VISTA", C("100")}, {"PRAZO", C("50")}, {"CANCELADA", C("30")},
                                    {"DEVOLUCAO", C("20")}}),
              C("130"));
    // This format has no dot between thousands, unlike the lines per kind in the next check, where
    // the same amount reads 1.234,50.
    EXPECT_EQ(v::ReaisRelVendas(C("1234,5")), "R$ 1234,50");
    // The blank at the end of the kind's name is trimmed before the colon, and the last line is
    // the subtotal, 1234,50 - 20,00. There is no line break after it.
    EXPECT_EQ(v::TotaisRelVendas({{"A VISTA ", C("1234,5")}, {"DEVOLUCAO", C("20")}}),
              "A VISTA: 1.234,50\nDEVOLUCAO: 20,00\nSUBTOTAL: R$ 1214,50");
    // With nothing sold the subtotal line is still written, so the report never ends without one.
    EXPECT_EQ(v::TotaisRelVendas({}), "SUBTOTAL: R$ 0,00");
    // Trailing blanks of the stored setting do not matter, and an empty setting falls back to
    // tables.
    EXPECT_EQ(v::ModuloRelVendas("HOTEL  "), "Quarto");
    EXPECT_EQ(v::ModuloRelVendas("COMANDA"), "Comanda");
    EXPECT_EQ(v::ModuloRelVendas(""), "Mesa");
}

// The demo database: the demo seller's sale of yesterday is listed and totalled.
TEST(RelVendasDemo, VendaDeOntemListada) {
    db::testing::TempDatabase tdb;
    // The scripts run in the order given, people before the sales that refer to them.
    db::RunDemoScripts(tdb.Db(), {"demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql",
                                  "demo/0059_comissoes.sql", "demo/0069_relatorio_vendas.sql"});
    v::OpcoesRelVendas o;
    // The demo sale is dated relative to the day of the run, so the period must be too. Start and
    // end on the same day take in that whole day.
    o.inicio = o.fim = platform::sys::IncDay(platform::sys::Date(), -1);
    o.codEmp = 1;
    const auto rel = v::MontaRelVendas(o);
    pdb::Transaction t(tdb.Db());
    t.StartTransaction();
    pdb::Query q(tdb.Db(), t);
    rel.formas.Aplica(q);
    q.Open();
    // Fatal on purpose: the fields below can only be read when there is a row.
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("FORMA").AsString(), "A VISTA");
    EXPECT_EQ(q.FieldByName("VALOR").AsCurrency(), Currency(93));
    t.Commit();
}

// Sales and invoices of two companies, with tables, payments and cities, shared by the query tests
// and, through RelVendasForm, by the form tests. The expected lists below are written against
// exactly these rows, so a new sale in December for company 1 changes many of them.
class RelVendasDb : public RelatorioBanco {
protected:
    void SetUp() override {
        RelatorioBanco::SetUp();
        // The table number is reached in two steps: the coupon 501 of sale 101 matches COO_VENDA
        // of account 1, whose CONTA points to the table with COD 1, described as '5'. Sale 103
        // gets to table '7' by coupon 503 in the same way, and sale 102 has no account. The items
        // of 101 add up to its total: 2 x 25.125 + 50.25 = 100.50.
        Sql({
                 "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, CIDRES_CLI) VALUES (1, 'MARIA', 'ITU')",
                 "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, CIDRES_CLI) VALUES (2, 'JOSE', 'SALTO')",
                 "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV) VALUES (1, 'A VISTA')",
                 "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV) VALUES (2, 'PRAZO')",
                 "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_UNIDADE_SAIDA) VALUES (10, 'ARROZ 5KG',"
                 " 'ARROZ', 1)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_UNIDADE_SAIDA) VALUES (11, 'FEIJAO 1KG',"
                 " 'FEIJAO', 1)",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'DN')",
                 // Company 1 in December: a valid NFC-e sale on table 5, a cancelled one, a sale without
                 // NFC-e on table 7; one of company 2 and one out of the period.
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, COD_USU, COD_CLI, COD_VEND,"
                 " COD_TPV, TOTAL_VEN, DESCONTO_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN, NFCE_NUM, CHAVE_NFCE)"
                 " VALUES (101, 1, 1, '2026-12-05', '2026-12-05 10:30:00', 1, 1, 3, 1, 100.50, 2.5, 0, 501, 9001,"
                 " 'CHAVE1')",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " CANCELADA_VEN, CUPOM_FISCAL_VEN) VALUES (102, 1, 1, '2026-12-06', 1, 2, 1, 30, 1, 502)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " CANCELADA_VEN, CUPOM_FISCAL_VEN) VALUES (103, 1, 1, '2026-12-07', 1, 1, 2, 40, 0, 503)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " CANCELADA_VEN) VALUES (104, 2, 1, '2026-12-07', 1, 1, 1, 900, 0)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " CANCELADA_VEN) VALUES (105, 1, 1, '2026-11-30', 1, 1, 1, 800, 0)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
                 " VENDA_CANCELADA) VALUES (101, 1, 10, 1, 2, 25.125, 0, 0, 0)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
                 " VENDA_CANCELADA) VALUES (101, 2, 11, 1, 1, 50.25, 0, 0, 0)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
                 " VENDA_CANCELADA) VALUES (103, 1, 10, 1, 3, 13.333, 0, 0, 0)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (101, 1, 100.50)",
                 "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (1, 1, '5')",
                 "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (2, 1, '7')",
                 "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COO_VENDA) VALUES (1, 1, 1, 1, 501)",
                 "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COO_VENDA) VALUES (2, 2, 1, 1, 503)",
                 // An invoice of two lines and a return in the period; an invoice of company 2.
                 "INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, COD_CLI,"
                 " COD_TPV, DATA_EMISSAO_NF, CANCELADA_NF, VALOR_TOTAL_PROD_NF) VALUES (201, 1, 0, 77, '1', 2, 2,"
                 " '2026-12-08', 'N', 60)",
                 "INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, COD_CLI,"
                 " COD_TPV, DATA_EMISSAO_NF, CANCELADA_NF, VALOR_TOTAL_PROD_NF) VALUES (202, 1, 3, 78, '1', 2, 2,"
                 " '2026-12-09', 'N', 15)",
                 "INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, COD_CLI,"
                 " COD_TPV, DATA_EMISSAO_NF, CANCELADA_NF, VALOR_TOTAL_PROD_NF) VALUES (203, 2, 0, 79, '1', 2, 2,"
                 " '2026-12-09', 'N', 700)",
                 "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, QUANT, UNIT, VALOR_TOTAL) VALUES"
                 " (201, 1, 1, 10, 1, 25, 25)",
                 "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, QUANT, UNIT, VALOR_TOTAL) VALUES"
                 " (201, 2, 1, 11, 1, 35, 35)",
                 "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, QUANT, UNIT, VALOR_TOTAL) VALUES"
                 " (202, 1, 1, 10, 1, 15, 15)",
                 "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, QUANT, UNIT, VALOR_TOTAL) VALUES"
                 " (203, 1, 2, 10, 1, 700, 700)",
        });
    }
    // The starting options of most tests: December, company 1 and every other filter at its
    // default. Tests change a copy, so one case does not leak into the next.
    v::OpcoesRelVendas Dezembro() const {
        v::OpcoesRelVendas o;
        o.inicio = EncodeDate(2026, 12, 1);
        o.fim = EncodeDate(2026, 12, 31);
        o.codEmp = 1;
        return o;
    }
};

TEST_F(RelVendasDb, ListaTotaisECancelada) {
    // One call prepares the four queries of the report: the list, the totals per kind, the items
    // and the payments. They share the same options, so the printed parts describe the same sales.
    const auto rel = v::MontaRelVendas(Dezembro());
    // Sales and invoices come in one list, told apart by TIPO. The state is added to the name of
    // the sale type, and CONTA is 0 where there is no table.
    EXPECT_EQ(Linhas(rel.vendas, {"COD_VEN", "TIPO", "NOME_TPV", "TOTAL_VEN", "CONTA"}),
              (std::vector<std::string>{"101 PDV A VISTA 100,5 5", "102 PDV A VISTA - CANCELADA 30 0",
                                        "103 PDV PRAZO 40 7", "201 NF PRAZO 60 0",
                                        "202 NF PRAZO - DEVOLUCAO 15 0"}));
    // PRAZO joins both sources: 40 of sale 103 and 60 of invoice 201. The cancelled sale and the
    // return get lines of their own and leave the line of their sale type.
    const auto formas = Linhas(rel.formas, {"FORMA", "VALOR"});
    EXPECT_EQ(formas, (std::vector<std::string>{"A VISTA 100,5", "CANCELADA 30", "DEVOLUCAO 15", "PRAZO 100"}));
    // 100,50 + 100 - 15 = 185,50, the same figure the form test looks for in the PDF.
    EXPECT_EQ(v::SubtotalRelVendas({{"A VISTA", Currency::FromString("100,5")},
                                    {"CANCELADA", Currency::FromString("30")},
                                    {"DEVOLUCAO", Currency::FromString("15")},
                                    {"PRAZO", Currency::FromString("100")}}),
              Currency::FromString("185,5"));
    // Details keyed by code and kind: the sale 101 and the invoice 201 keep their own lines.
    EXPECT_EQ(Linhas(rel.itens, {"COD_VEN", "TIPO", "COD_PRO", "TOTAL"}),
              (std::vector<std::string>{"101 PDV 10 50,25", "101 PDV 11 50,25", "103 PDV 10 40", "201 NF 10 25",
                                        "201 NF 11 35", "202 NF 10 15"}));
    // Sale 101 shows its recorded payment. Invoices have no payment row in this data and appear
    // under their sale type with their total. Sale 103 has no recorded payment and therefore no
    // line.
    EXPECT_EQ(Linhas(rel.formasVendas, {"COD_VEN", "TIPO", "DESCRICAO", "VALOR"}),
              (std::vector<std::string>{"101 PDV DINHEIRO 100,5", "201 NF PRAZO 60", "202 NF PRAZO 15"}));
}

// A back-office sale opened and left without closing stays out; an NF-e
// cancelled at the authority and a note cancelled in the books are listed as
// cancelled and leave the totals of their kind of sale.
// Each company has its own station 1: another company's account closed with
// the same coupon there is not this sale's table.
TEST_F(RelVendasDb, AContaDaVendaEDaSuaEmpresa) {
    // Coupon 502 at station 1 is also that of sale 102. Were the account matched by station and
    // coupon alone, 102 would show table 99 of company 2; the expected 0 proves the company is
    // part of the match.
    Sql({"INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (3, 2, '99')",
         "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COO_VENDA) VALUES (3, 3, 2, 1, 502)"});
    const auto rel = v::MontaRelVendas(Dezembro());
    EXPECT_EQ(Linhas(rel.vendas, {"COD_VEN", "CONTA"}),
              (std::vector<std::string>{"101 5", "102 0", "103 7", "201 0", "202 0"}));
}

TEST_F(RelVendasDb, VendaAbertaForaENotasCanceladasComoCanceladas) {
    // Sale 106 has an item but total 0 and coupon 0, which marks it as still open here. The two
    // invoices are cancelled in different columns: 204 only by STATUS_CANCELADO, 205 only by
    // CANCELADA_NF, so each flag is tested by itself.
    Sql({
        "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN, DESCONTO_VEN,"
        " CANCELADA_VEN, CUPOM_FISCAL_VEN) VALUES (106, 1, 1, '2026-12-10', 1, 1, 1, 0, 0, 0, 0)",
        "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
        " VENDA_CANCELADA) VALUES (106, 1, 10, 1, 9, 2, 0, 0, 0)",
        "INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, COD_CLI, COD_TPV,"
        " DATA_EMISSAO_NF, CANCELADA_NF, STATUS_CANCELADO, VALOR_TOTAL_PROD_NF) VALUES (204, 1, 0, 80, '1', 1, 1,"
        " '2026-12-11', 'N', 'S', 12)",
        "INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, COD_CLI, COD_TPV,"
        " DATA_EMISSAO_NF, CANCELADA_NF, VALOR_TOTAL_PROD_NF) VALUES (205, 1, 0, 81, '1', 1, 1, '2026-12-12', 'S', 5)",
        "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, QUANT, UNIT, VALOR_TOTAL) VALUES"
        " (204, 1, 1, 10, 1, 12, 12)",
        "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, QUANT, UNIT, VALOR_TOTAL) VALUES"
        " (205, 1, 1, 10, 1, 5, 5)",
    });
    const auto rel = v::MontaRelVendas(Dezembro());
    // CANCELADA_VEN carries three states in the list: 0 valid, 1 cancelled, 2 return. Sale 106
    // does not appear.
    EXPECT_EQ(Linhas(rel.vendas, {"COD_VEN", "TIPO", "NOME_TPV", "TOTAL_VEN", "CANCELADA_VEN"}),
              (std::vector<std::string>{"101 PDV A VISTA 100,5 0", "102 PDV A VISTA - CANCELADA 30 1",
                                        "103 PDV PRAZO 40 0", "201 NF PRAZO 60 0", "202 NF PRAZO - DEVOLUCAO 15 2",
                                        "204 NF A VISTA - CANCELADA 12 1", "205 NF A VISTA - CANCELADA 5 1"}));
    // The cancelled line becomes 30 + 12 + 5 = 47. A VISTA stays at 100,5 although both new
    // invoices are of that type.
    EXPECT_EQ(Linhas(rel.formas, {"FORMA", "VALOR"}),
              (std::vector<std::string>{"A VISTA 100,5", "CANCELADA 47", "DEVOLUCAO 15", "PRAZO 100"}));
}

TEST_F(RelVendasDb, TiposDeDocumentoNaoEscapamDosFiltros) {
    // The three tick boxes, a table number where 0 means no table filter, and the sale codes
    // expected in order.
    struct Caso {
        bool nfce, nf, espelho;
        int conta;
        std::vector<std::string> codigos;
    };
    // Each row must keep the period and company as well: the codes 104, 105 and 203 are in none of
    // the lists, whatever is ticked.
    const Caso casos[] = {
        {true, false, false, 0, {"101"}},                            // only sales with an NFC-e
        {false, false, true, 0, {"102", "103"}},                     // only sales without one
        {true, false, true, 0, {"101", "102", "103"}},               // both: every sale
        {false, true, false, 0, {"201", "202"}},
        {true, true, false, 5, {"101"}},  // table 5: the invoices (CONTA 0) stay out
        {true, true, true, 0, {"101", "102", "103", "201", "202"}},  // all three: no condition
    };
    // The flags and the table go into the failure message, because the row of the table could not
    // be told from the line number.
    for (const auto& c : casos) {
        auto o = Dezembro();
        o.nfce = c.nfce;
        o.notaFiscal = c.nf;
        o.espelho = c.espelho;
        o.conta = c.conta;
        EXPECT_EQ(Linhas(v::MontaRelVendas(o).vendas, {"COD_VEN"}), c.codigos)
            << c.nfce << c.nf << c.espelho << " conta " << c.conta;
    }
    // The appended " AND TIPO = 'PDV' OR TIPO = 'NF'" lets the invoices past the table filter.
    auto o = Dezembro();
    o.nfce = o.notaFiscal = true;
    o.conta = 5;
    auto rel = v::MontaRelVendas(o);
    // A copy of the text, so the replacement below does not touch the query built for the report.
    std::string sql = rel.vendas.Sql();
    const std::string lista = " AND (R.TIPO IN ('PDV', 'NF'))";
    // Fatal because the replacement needs a valid position: with the condition not found, replace
    // would throw instead of reporting a plain failure.
    ASSERT_NE(sql.find(lista), std::string::npos) << sql;
    // AND binds tighter than OR, so without the parentheses the table condition holds only for the
    // 'PDV' side and each invoice passes by itself. Three rows come back instead of sale 101
    // alone, which shows that this data can tell the two forms apart.
    r::ConsultaRelatorio solto(sql.replace(sql.find(lista), lista.size(), " AND R.TIPO = 'PDV' OR R.TIPO = 'NF'"));
    // A query made from bare SQL text starts with no values, so the four parameters it names are
    // bound again by hand.
    solto.Parametro("DATAINI", pdb::Value::Date(o.inicio)).Parametro("DATAFIM", pdb::Value::Date(o.fim));
    solto.Parametro("CODEMP", 1).Parametro("CONTA", 5);
    EXPECT_EQ(Linhas(solto, {"COD_VEN"}).size(), 3u) << "the fixture shows the fault";
    // Filters as values: a customer, a station, an operator, a seller.
    auto f = Dezembro();
    // Customer 2 has the cancelled sale 102 and both invoices of company 1, so the filter reaches
    // both sources.
    f.codCli = 2;
    EXPECT_EQ(Linhas(v::MontaRelVendas(f).vendas, {"COD_VEN"}), (std::vector<std::string>{"102", "201", "202"}));
    f = Dezembro();
    // Only sale 101 was inserted with a seller.
    f.vendedor = 3;
    EXPECT_EQ(Linhas(v::MontaRelVendas(f).vendas, {"COD_VEN"}), (std::vector<std::string>{"101"}));
    // Every company: those of the user, another company's once the user is tied to it.
    f = Dezembro();
    // Company 0 means every company the given user is tied to, not every company in the database.
    // Before any link is inserted the list is therefore empty.
    f.codEmp = 0;
    f.usuarioEmpresas = 1;
    EXPECT_EQ(Linhas(v::MontaRelVendas(f).vendas, {"COD_VEN"}).size(), 0u);
    Sql({"INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 1)"});
    EXPECT_EQ(Linhas(v::MontaRelVendas(f).vendas, {"COD_VEN"}), (std::vector<std::string>{"101", "102", "103", "201", "202"}));
    EXPECT_EQ(Linhas(v::MontaRelVendas(f).formas, {"FORMA", "VALOR"}),
              (std::vector<std::string>{"A VISTA 100,5", "CANCELADA 30", "DEVOLUCAO 15", "PRAZO 100"}));
    // The second link adds sale 104 and invoice 203 to the five rows of company 1, making 7; sale
    // 105 stays out by its date.
    Sql({"INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)"});
    EXPECT_EQ(Linhas(v::MontaRelVendas(f).vendas, {"COD_VEN"}).size(), 7u);
}

TEST_F(RelVendasDb, ExportaTextoNaPastaConfigurada) {
    // Nothing here creates the folder, so the export has to make it.
    const std::string pasta = home.File("exporta");
    // The day used in the file names is passed in, which keeps them fixed whatever day the test
    // runs.
    const auto hoje = EncodeDate(2026, 12, 28);
    // A period without sales reports 0 and leaves no sales file behind.
    const auto nada = v::ExportaVendasTexto(tdb.Db(), 1, EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 2), pasta, hoje);
    EXPECT_EQ(nada.quantidade, 0);
    EXPECT_FALSE(std::filesystem::exists(pasta + "/Vendas_28_12_2026.txt"));

    const auto e = v::ExportaVendasTexto(tdb.Db(), 1, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 31), pasta, hoje);
    // Sales 101, 102 and 103. The invoices of the same period are not counted.
    EXPECT_EQ(e.quantidade, 3);
    EXPECT_EQ(e.vendas, pasta + "/Vendas_28_12_2026.txt");
    EXPECT_EQ(e.itens, pasta + "/Itens_28_12_2026.txt");
    // Binary mode keeps the "\r\n" line ends as written on every platform; the checks below search
    // for them.
    auto le = [](const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };
    // Keeps empty fields, so positions stay true: "a||b" gives three parts. The local vector hides
    // the namespace alias of the same name inside this lambda.
    auto separa = [](const std::string& linha) {
        std::vector<std::string> v;
        std::string::size_type i = 0, j;
        while ((j = linha.find('|', i)) != std::string::npos) {
            v.push_back(linha.substr(i, j - i));
            i = j + 1;
        }
        // The part after the last separator, which the loop never reaches. With n separators there
        // are n + 1 fields.
        v.push_back(linha.substr(i));
        return v;
    };
    const std::string vendas = le(e.vendas);
    const std::string primeira = vendas.substr(0, vendas.find("\r\n"));
    const auto campos = separa(primeira);
    // Fatal, since the checks below index into the fields up to 11. It also pins the layout: a
    // field added or dropped anywhere changes the count.
    ASSERT_EQ(campos.size(), 25u) << primeira;
    EXPECT_EQ(campos[0], "101");
    EXPECT_EQ(campos[1], "101");
    EXPECT_EQ(campos[2], "05/12/2026");
    // Amounts use the decimal comma and drop the trailing zero.
    EXPECT_EQ(campos[8], "100,5");
    EXPECT_EQ(campos[11], "05/12/2026 10:30:00");
    EXPECT_NE(vendas.find("\r\n102|102|06/12/2026|"), std::string::npos) << "cancelled sales too";
    const std::string itens = le(e.itens);
    const auto item = separa(itens.substr(0, itens.find("\r\n")));
    // The items file has its own layout of 13 fields, beginning with the sale code and then the
    // product code.
    ASSERT_EQ(item.size(), 13u) << itens;
    EXPECT_EQ(item[0], "101");
    EXPECT_EQ(item[1], "10");
}

TEST_F(RelVendasDb, RomaneioPorCidadeEPorVendas) {
    v::OpcoesRomaneio o;
    o.inicio = EncodeDate(2026, 12, 1);
    o.fim = EncodeDate(2026, 12, 31);
    o.codEmp = 1;
    // Products are added up across sales: the 5 of rice are 2 from sale 101 and 3 from sale 103.
    EXPECT_EQ(Linhas(v::MontaRomaneio(o), {"COD_PRO", "DESC_CUPOM", "QUANT"}),
              (std::vector<std::string>{"10 ARROZ 5", "11 FEIJAO 1"}));
    // The city accepts a pattern. "SAL%" finds SALTO, where customer 2 lives, but the only sale of
    // that customer is cancelled and has no items, so nothing is to be picked.
    o.cidade = "SAL%";
    EXPECT_TRUE(Linhas(v::MontaRomaneio(o), {"COD_PRO"}).empty());
    // Placed in the SQL text, the quote would end the string and the OR would match everything.
    // Bound as a value it is merely a city where no customer lives.
    o.cidade = "' OR 1=1 --";
    EXPECT_TRUE(Linhas(v::MontaRomaneio(o), {"COD_PRO"}).empty()) << "typed text is a value";
    // The city from the step above is still set, yet products come back below, so the city filter
    // does not apply to chosen sales.
    o.tipo = v::TipoRomaneio::Vendas;
    o.vendas = {103, 105};  // no period for chosen sales
    const auto c = v::MontaRomaneio(o);
    // Each chosen code gets its own numbered parameter, so the text of the query grows with the
    // list while the codes stay out of it.
    EXPECT_NE(c.Sql().find("V.COD_VEN IN (:V0, :V1)"), std::string::npos) << c.Sql();
    // Only the 3 of sale 103: sale 105 is accepted despite its November date but has no items in
    // this data.
    EXPECT_EQ(Linhas(c, {"COD_PRO", "QUANT"}), (std::vector<std::string>{"10 3"}));
}

// The rest of the line of `t` from the first `com` on.
std::string Linha(const std::string& t, const std::string& com) {
    // Returns an empty string when `com` is absent, which makes a following search for a value
    // fail as it should.
    const auto i = t.find(com);
    if (i == std::string::npos) return {};
    // On the last line there is no '\n'; the count is then larger than what is left, and substr
    // stops at the end of the text.
    return t.substr(i, t.find('\n', i) - i);
}

// Adds the form and the PDF models to the sales data above. Its tests read what a user would see,
// so they depend on the layouts as well as on the queries.
class RelVendasForm : public RelVendasDb {
protected:
    void SetUp() override {
        RelVendasDb::SetUp();
        // A skip raised in SetUp keeps the test body from running at all, so the tests need no
        // check of their own.
        if (!ModelosEmPdf({"VendasSimples.fr3", "VendasDetalhadas.fr3", "VendasDetalhadasModulo.fr3", "Romaneio.fr3"}))
            GTEST_SKIP() << "pdftotext is not installed";
    }
    // Builds and shows the form for company 1 with December filled in. The caller owns it, and it
    // must not outlive the fixture, whose members the callback below reads.
    std::unique_ptr<v::TFrmRelVendas> Form() {
        v::ContextoRelVendas c;
        c.codEmp = 1;
        c.pastaExportacao = home.File("exporta");
        // Stands in for the sale search dialog. It reads `proxima` when called, not when the form
        // is built, so a test can choose the sale afterwards.
        c.escolheVenda = [this]() -> std::optional<int> { return proxima; };
        auto f = std::make_unique<v::TFrmRelVendas>(nullptr, tdb.Db(),
                                                    Ctx("MERCADO DEMO"), c);
        f->Show();
        f->EdtDataIni->SetDate(EncodeDate(2026, 12, 1));
        f->EdtDataFin->SetDate(EncodeDate(2026, 12, 31));
        return f;
    }
    // The code the search answers with; the test sets it before pressing the search button.
    int proxima = 0;
};

TEST_F(RelVendasForm, SimplesDetalhadoERomaneio) {
    auto f = Form();
    // The two sale types plus a first entry, so the types start at index 1, with the code padded
    // to two digits.
    EXPECT_EQ(f->ComboTipoVenda->Items().Count(), 3);
    EXPECT_EQ(f->ComboTipoVenda->Items()[1], "01 - A VISTA");
    f->chkNFCE->SetChecked(true);
    f->chkNF->SetChecked(true);
    f->chkEspelhoNFCE->SetChecked(true);
    f->BtnVis->Click();
    EXPECT_FALSE(f->chkNFCE->Checked() || f->chkNF->Checked() || f->chkEspelhoNFCE->Checked());
    std::string t = Pdf();
    EXPECT_NE(t.find("MERCADO DEMO"), std::string::npos) << t;
    EXPECT_NE(t.find("A VISTA - CANCELADA"), std::string::npos) << t;
    EXPECT_NE(t.find("PRAZO - DEVOLUCAO"), std::string::npos) << t;
    EXPECT_NE(t.find("R$ 185,50"), std::string::npos) << t;  // 100,50 + 100 - 15
    EXPECT_NE(t.find("Documento: Todos"), std::string::npos) << t;
    // The simple layout: title with the period, the filter line, the columns, "Total:" and the totals per kind.
    EXPECT_NE(t.find("Relatório de Vendas no Período: 01/12/2026 a 31/12/2026"), std::string::npos) << t;
    EXPECT_NE(t.find("Caixa: Todos"), std::string::npos) << t;
    for (const char* titulo : {"Data", "Cliente", "Emp.", "Tipo de Venda", "Total"})
        EXPECT_NE(Linha(t, "Cód.").find(titulo), std::string::npos) << titulo << "\n" << t;
    // The blank after 101 ties the search to the code as a whole word, not to a longer number
    // beginning with the same digits.
    EXPECT_NE(Linha(t, "101 ").find("A VISTA"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "101 ").find("100,50"), std::string::npos) << t;
    // The listed rows but the cancelled one (30,00): 100,50 + 40 + 60 + 15.
    EXPECT_NE(Linha(t, "Total:").find("215,50"), std::string::npos) << t;
    // The subtotal differs from the 215,50 above by 30,00, twice the return of 15,00: the list
    // total adds it and the subtotal takes it off.
    for (const char* l : {"A VISTA: 100,50", "CANCELADA: 30,00", "DEVOLUCAO: 15,00", "PRAZO: 100,00",
                          "SUBTOTAL: R$ 185,50"})
        EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;

    // A day whose only sale was cancelled: listed as cancelled, and no total at all.
    f->EdtDataIni->SetDate(EncodeDate(2026, 12, 6));
    f->EdtDataFin->SetDate(EncodeDate(2026, 12, 6));
    f->BtnVis->Click();
    t = Pdf();
    EXPECT_NE(t.find("A VISTA - CANCELADA"), std::string::npos) << t;
    EXPECT_NE(Linha(t, "Total:").find("0,00"), std::string::npos) << t;
    // Needed next to the check above, because "0,00" is also found inside "30,00". Only the two
    // together prove the total is zero.
    EXPECT_EQ(Linha(t, "Total:").find("30,00"), std::string::npos) << t;
    EXPECT_NE(t.find("SUBTOTAL: R$ 0,00"), std::string::npos) << t;
    // Back to the whole month, since the detailed and module reports below are checked against
    // December.
    f->EdtDataIni->SetDate(EncodeDate(2026, 12, 1));
    f->EdtDataFin->SetDate(EncodeDate(2026, 12, 31));

    // The detailed report prints the full product name and the payment, both absent from the
    // simple list.
    f->btnDetalhado->Click();
    t = Pdf();
    EXPECT_NE(t.find("ARROZ 5KG"), std::string::npos) << t;
    EXPECT_NE(t.find("DINHEIRO"), std::string::npos) << t;

    // The module report of table 5: only the sale closed from it.
    f->chkModulo->SetChecked(true);
    // Tables 5 and 7 plus a first entry. Fatal, because index 1 is selected next and must be table
    // 5.
    ASSERT_EQ(f->cbModulo->Items().Count(), 3);
    f->cbModulo->SetItemIndex(1);
    f->btnDetalhado->Click();
    t = Pdf();
    EXPECT_NE(t.find("Mesa 5"), std::string::npos) << t;
    EXPECT_EQ(t.find("PRAZO - DEVOLUCAO"), std::string::npos) << t;
    // Unticking also puts the list back to its first entry, so no table stays chosen behind a
    // disabled option.
    f->chkModulo->SetChecked(false);
    EXPECT_EQ(f->cbModulo->ItemIndex(), 0);

    // Chosen sales: none in the list does nothing; one gives its products.
    const int antes = mostrados;
    // Registered before the click, because the click opens the dialog and the handler has to
    // answer it. Here it is accepted with no sale in the list, and no report may be shown.
    OnNextModal([](ui::Form& sel) { sel.SetModalResult(ui::mrOk); });
    f->Button4->Click();
    EXPECT_EQ(mostrados, antes);
    proxima = 103;
    // The search button adds sale 103 through the callback, then the second button accepts the
    // list. The cast holds only while this button opens that very dialog first.
    OnNextModal([](ui::Form& sel) {
        static_cast<v::TfrmSelVendasRel&>(sel).BtnLocalizar->Click();
        static_cast<v::TfrmSelVendasRel&>(sel).BtnGerar->Click();
    });
    f->Button4->Click();
    EXPECT_EQ(mostrados, antes + 1);
    t = Pdf();
    EXPECT_NE(t.find("Romaneio Por vendas"), std::string::npos) << t;
    EXPECT_NE(t.find("ARROZ"), std::string::npos) << t;
    // Sale 103 holds rice only; beans in the text would mean that sale 101 of the same period had
    // slipped in.
    EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;

    // "Gerar TXT" into the configured folder, with its message.
    f->Button1->Click();
    // Unlike the direct export test, the form uses the current day, so the expected names are
    // built from it.
    const std::string hoje = platform::sys::FormatDateTime("dd_mm_yyyy", platform::sys::Date());
    // The message parts its lines with "\r" alone, and the comparison is exact, path included.
    EXPECT_EQ(Messages().Last().text, "Arquivos gerados :\r" + home.File("exporta") + "/Vendas_" + hoje + ".txt\r" +
                                          home.File("exporta") + "/Itens_" + hoje + ".txt");
}

TEST_F(RelVendasForm, SemDireitoNadaRoda) {
    auto f = Form();
    // Taken away once the form is open, so the refusal has to come from the buttons themselves.
    permite = false;
    f->BtnVis->Click();
    f->Button1->Click();
    // Neither button got as far as a report, and the missing folder below shows that the export
    // stopped before writing anything.
    EXPECT_EQ(mostrados, 0);
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_FALSE(std::filesystem::exists(home.File("exporta")));
}

TEST_F(RelVendasForm, TelaComFiltros) {
    auto f = Form();
    // The picture goes to the test's own folder; this proves the form can be drawn, not what it
    // looks like.
    SavePng(*f, home.File("TFrmRelVendas.png"));
    EXPECT_TRUE(std::filesystem::exists(home.File("TFrmRelVendas.png")));
    // With MV_SCREENSHOTS set, a second copy goes to that folder for a person to look at. Unset,
    // the test leaves nothing there.
    if (const char* d = std::getenv("MV_SCREENSHOTS")) SavePng(*f, std::string(d) + "/TFrmRelVendas.png");
}

}  // namespace
