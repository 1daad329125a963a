// The invoice consult's search on a database made from db/: each kind over
// the same invoices (other company, other model, a supplier as recipient, a
// cancelled one), the total of those not cancelled, the items, the names.
#include "nfeprogram/tests/cons_nota_fiscal_fixture.h"
#include <nfeprogram/cons_nota_fiscal.h>

#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using namespace nfeprogram;
namespace pdb = platform::db;
namespace sys = platform::sys;

using nfeprogram::cons_nota_teste::Exec;

// Company 1's invoices 101-105 and 106 of company 2; number 500 in three models.
void NotasDeExemplo(pdb::Database& d) {
    // The rows differ where a filter or total could slip: 102 is cancelled, 103 has a supplier, no
    // customer and a NULL flag, 104 falls in April with kind 9, 105 has an empty flag, and 106
    // would add 999.00 if the company were ignored.
    const char* linhas[] = {
        "101, 1, 0, 500, '1', '55', 2, NULL, 1, '2026-03-10', 100.00, 'N', '35260312345678000190550010000005001000005001'",
        "102, 1, 3, 501, '1', '55', 2, NULL, 1, '2026-03-11', 50.00, 'S', NULL",
        "103, 1, 5, 500, '1', '01', NULL, 1, NULL, '2026-03-12', 30.00, NULL, NULL",
        "104, 1, 9, 502, '1', '55', 2, NULL, NULL, '2026-04-01', 10.00, 'N', NULL",
        "105, 1, 1, 500, '2', '65', 2, NULL, NULL, '2026-03-10', 7.50, '', NULL",
        "106, 2, 0, 500, '1', '55', 2, NULL, NULL, '2026-03-10', 999.00, 'N', NULL",
    };
    // Each string is pasted in as the VALUES list, so its order must follow the column names
    // below, with the access key last.
    for (const char* l : linhas)
        Exec(d, std::string("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA,"
                            " CODIFICACAO_FISCAL, COD_CLI, COD_FOR, COD_TRA, DATA_EMISSAO_NF, VALOR_TOTAL_NF,"
                            " CANCELADA_NF, CHAVE_ACESSO_NFE) VALUES (") + l + ")");
    // Item 2 goes in before item 1, so a list in ORDEM order cannot come from insertion order
    // alone. The two items make 12 x 3.5 + 2 x 25 = 92, not the invoice's 100.00, which tells a
    // total taken from the invoice apart from one summed over items.
    Exec(d, "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, UNIDADE, QUANT, UNIT)"
            " VALUES (101, 2, 1, 2702, 5405, 'LT', 12, 3.5)");
    Exec(d, "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, UNIDADE, QUANT, UNIT)"
            " VALUES (101, 1, 1, 2701, 5102, 'UN', 2, 25)");
    // A single item, so this invoice has a first CFOP and no second one.
    Exec(d, "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, UNIDADE, QUANT, UNIT)"
            " VALUES (102, 1, 1, 2701, 5202, 'UN', 1, 50)");
}

class ConsNotaFiscalTest : public db::testing::DatabaseTest {
protected:
    void SetUp() override {
        ::db::RunDemoScripts(db(), {"demo/0010_cfop.sql", "demo/0011_secoes_fabricantes.sql",
                                    "demo/0013_fornecedores_clientes.sql", "demo/0020_produtos.sql"});
        // Comes after the demo scripts, which supply the customers, suppliers, carriers and
        // products that these invoices refer to by code.
        NotasDeExemplo(db());
    }
    // Rewinds first, so it can follow another walk over the same query, and leaves the cursor at
    // the end.
    std::vector<int> Codigos(pdb::Query& q) {
        std::vector<int> v;
        for (q.First(); !q.Eof(); q.Next()) v.push_back(q.FieldByName("COD_NF").AsInteger());
        return v;
    }
};

TEST_F(ConsNotaFiscalTest, EachKindListsTheCompanysInvoicesAndTotalsThoseNotCancelled) {
    const auto dia = [](int m, int d) { return sys::EncodeDate(2026, m, d); };
    // Dates of 0 stand in the cases that search by code or number. Totals are written with a
    // decimal point and can be checked by hand: 10 to 12 March gives 100 + 30 + 7.50 = 137.50,
    // leaving out the cancelled 50.00, and customer 2 in March gives 100 + 7.50 = 107.50.
    struct Caso {
        ModoConsNotaFiscal modo;
        const char *numero, *cliente;
        sys::TDateTime ini, fim;
        std::vector<int> codigos;
        const char* total;
    } casos[] = {
        {ModoConsNotaFiscal::Codigo, "101", "", 0, 0, {101}, "100"},
        {ModoConsNotaFiscal::Codigo, " 106 ", "", 0, 0, {}, "0"},  // another company's
        // By period, ordered by number; the flag left empty or padded counts as not cancelled.
        {ModoConsNotaFiscal::DataEmissao, "", "", dia(3, 10), dia(3, 12), {101, 103, 105, 102}, "137.5"},
        {ModoConsNotaFiscal::DataEmissao, "", "", dia(3, 11), dia(3, 11), {102}, "0"},
        {ModoConsNotaFiscal::Cliente, "", "2", dia(3, 1), dia(3, 31), {101, 105, 102}, "107.5"},
        {ModoConsNotaFiscal::Cliente, "", "1", dia(3, 1), dia(3, 31), {}, "0"},
        // Every model with that number (kept so), this company only.
        {ModoConsNotaFiscal::Numero, "500", "", 0, 0, {101, 103, 105}, "137.5"},
        {ModoConsNotaFiscal::Cancelada, "", "", dia(3, 1), dia(4, 30), {102}, "0"},
        {ModoConsNotaFiscal::Cancelada, "", "", dia(3, 12), dia(4, 30), {}, "0"},
    };
    pdb::Transaction tr(db());
    tr.StartTransaction();
    // One query object serves all the cases, so each opening must fully replace the statement and
    // parameters of the case before.
    pdb::Query q(db(), tr);
    for (const auto& c : casos) {
        FiltroConsNotaFiscal f;
        f.modo = c.modo;
        f.numero = c.numero;
        f.codCli = c.cliente;
        f.inicio = c.ini;
        f.fim = c.fim;
        f.codEmp = 1;
        AbreConsNotaFiscal(q, f);
        // Listed by number (equal numbers in any order).
        std::vector<int> numeros;
        // The order is checked on the invoice numbers here, because the comparison of codes below
        // sorts both sides and would hide a wrong order.
        for (q.First(); !q.Eof(); q.Next()) numeros.push_back(q.FieldByName("NUMERO_NOTA_NF").AsInteger());
        EXPECT_TRUE(std::is_sorted(numeros.begin(), numeros.end()));
        auto lista = Codigos(q);
        // Copied because the case is const and the sort works in place. Invoices 101, 103 and 105
        // share number 500, so their order among themselves is not fixed.
        auto esperada = c.codigos;
        std::sort(lista.begin(), lista.end());
        std::sort(esperada.begin(), esperada.end());
        EXPECT_EQ(lista, esperada) << static_cast<int>(c.modo) << " " << c.numero << c.cliente;
        // Codigos has left the cursor past the last row, so the total must not depend on where the
        // query stands.
        EXPECT_EQ(TotalConsNotaFiscal(q), sys::Currency::FromString(c.total)) << static_cast<int>(c.modo);
    }
    tr.Commit();
}

TEST_F(ConsNotaFiscalTest, RowsCarryNamesKindAndTheItemsCfops) {
    pdb::Transaction tr(db());
    tr.StartTransaction();
    pdb::Query q(db(), tr);
    FiltroConsNotaFiscal f;
    f.modo = ModoConsNotaFiscal::DataEmissao;
    f.inicio = sys::EncodeDate(2026, 3, 1);
    f.fim = sys::EncodeDate(2026, 4, 30);
    f.codEmp = 1;
    AbreConsNotaFiscal(q, f);
    // Locate moves the cursor to the invoice that the following checks read; the assertion stops
    // the test if it is missing, before another row's fields are compared.
    ASSERT_TRUE(q.Locate("COD_NF", pdb::Value(101)));
    EXPECT_EQ(q.FieldByName("NOME_CLI").AsString(), "RESTAURANTE BOM SABOR LTDA");
    EXPECT_EQ(q.FieldByName("NOME_TRA").AsString(), "TRANSPORTES PAULISTA LTDA");
    EXPECT_EQ(q.FieldByName("CALC_TIPO").AsString(), "VENDAS");
    EXPECT_EQ(q.FieldByName("COD_CFO").AsInteger(), 5102);
    // Invoice 101 has items under 5102 and 5405, and the row carries both side by side. 5102 comes
    // first by ORDEM as well as by value.
    EXPECT_EQ(q.FieldByName("COD_CFO_2").AsInteger(), 5405);
    EXPECT_FALSE(NotaConsCancelada(q));
    ASSERT_TRUE(q.Locate("COD_NF", pdb::Value(102)));
    EXPECT_EQ(q.FieldByName("CALC_TIPO").AsString(), "DEVOLUÇÃO");
    EXPECT_EQ(q.FieldByName("COD_CFO").AsInteger(), 5202);
    EXPECT_TRUE(q.FieldByName("COD_CFO_2").IsNull());
    EXPECT_TRUE(NotaConsCancelada(q));
    ASSERT_TRUE(q.Locate("COD_NF", pdb::Value(103)));
    EXPECT_TRUE(q.FieldByName("NOME_CLI").IsNull());
    EXPECT_EQ(q.FieldByName("RAZAO_FOR").AsString(), "CEREALISTA SÃO JORGE LTDA");
    EXPECT_EQ(q.FieldByName("CALC_TIPO").AsString(), "ENTRADAS");
    // Invoice 103 has no items at all: it must still be listed, with its CFOP left NULL.
    EXPECT_TRUE(q.FieldByName("COD_CFO").IsNull());
    ASSERT_TRUE(q.Locate("COD_NF", pdb::Value(104)));
    // Kind 9 has no name, so the text is empty and the row stays in the list.
    EXPECT_EQ(q.FieldByName("CALC_TIPO").AsString(), "");

    pdb::Query itens(db(), tr);
    // Uses a second query in the same transaction, so the invoice list stays open while the items
    // are read.
    AbreItensConsNotaFiscal(itens, 101);
    std::vector<std::string> vistos;
    for (itens.First(); !itens.Eof(); itens.Next())
        vistos.push_back(itens.FieldByName("ORDEM").AsString() + " " + itens.FieldByName("COD_PRO").AsString() + " " +
                         itens.FieldByName("NOME_PRO").AsString() + " " + itens.FieldByName("UNIDADE").AsString());
    EXPECT_EQ(vistos, (std::vector<std::string>{"1 2701 ARROZ BRANCO TIPO 1 5KG UN",
                                                "2 2702 REFRIGERANTE COLA LATA 350ML LT"}));
    tr.Commit();
}

// These rules need no database, so the test runs without the fixture.
TEST(ConsNotaFiscalRegras, KindNamesAndEmptyBoxes) {
    const char* nomes[] = {"VENDAS",        "VENDAS C/CUPOM", "TRANSFERÊNCIA", "DEVOLUÇÃO",
                           "OUTRAS SAÍDAS", "ENTRADAS",       "ESTORNO",       "DEVOLUÇÃO ENT."};
    // The index is the value stored in TIPO_NOTA_FISCAL: 0, 3 and 5 are the kinds of invoices 101,
    // 102 and 103 above.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(TipoConsNotaFiscal(i), nomes[i]);
    // One step outside either end of 0 to 7 must give an empty name.
    EXPECT_EQ(TipoConsNotaFiscal(-1), "");
    EXPECT_EQ(TipoConsNotaFiscal(8), "");
    struct Caso {
        ModoConsNotaFiscal modo;
        const char* numero;
        const char* mensagem;
    } casos[] = {
        {ModoConsNotaFiscal::Codigo, " ", "Digite o código da nota fiscal"},
        {ModoConsNotaFiscal::Codigo, "7", ""},
        {ModoConsNotaFiscal::Numero, "", "Digite o número da nota fiscal"},
        {ModoConsNotaFiscal::DataEmissao, "", ""},
        {ModoConsNotaFiscal::Cancelada, "", ""},  // its box is not used by the search
    };
    for (const auto& c : casos) {
        FiltroConsNotaFiscal f;
        f.modo = c.modo;
        f.numero = c.numero;
        // An empty result means that the search may go ahead; otherwise it is the message to show.
        // A box holding just a space counts as empty, and the two period kinds pass with no
        // number.
        EXPECT_EQ(ConsNotaFiscalSemChave(f), c.mensagem);
    }
}

}  // namespace
