// Duplicates and carnets on a database made from db/: the reference and the
// amount in words on their lines, the duplicate numbers drawn once and kept,
// the document number, and the pages on the 36 x 140 grid against a golden
// text (MV_UPDATE_GOLDEN=1 rewrites it).
#include <backoffice/finance/duplicata.h>

#include <common/amount_words.h>
#include <db/create_database.h>
#include "backoffice/finance/tests/cobranca_sql.h"

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;
namespace sys = platform::sys;

// The cases fix the order of choice: the invoice number wins over the coupon, and with neither the
// reference is empty. Blanks count as no invoice and a coupon of 0 or below as no coupon. Numbers
// are filled with zeros to six digits, and longer ones are kept whole, as 1234567 shows.
// Instalment and count are not padded.
TEST(RegrasDuplicata, ReferenceOfTheSale) {
    struct Caso {
        const char* nf;
        int cupom, parcela, n;
        const char* esperado;
    };
    const Caso casos[] = {{"123", 0, 2, 3, "NF-000123-2/3"},
                          {"123", 4521, 2, 3, "NF-000123-2/3"},  // the invoice first
                          {"", 4521, 2, 3, "C-004521-2/3"},
                          {"", 0, 1, 1, ""},
                          {"  ", -1, 1, 1, ""},
                          {"1234567", 0, 10, 12, "NF-1234567-10/12"}};
    for (const auto& c : casos) EXPECT_EQ(f::ReferenciaDuplicata(c.nf, c.cupom, c.parcela, c.n), c.esperado) << c.nf;
}

// The limit is 73 characters for the first line, and a text that fits is not split even if it has
// a blank. At 74 the cut falls after the last blank inside the limit: 37 characters stay and 37 go
// to the second line.
TEST(RegrasDuplicata, TheAmountInWordsBreaksAtTheLastBlankWithin73) {
    const std::string de73 = std::string(36, 'A') + " " + std::string(36, 'B');
    ASSERT_EQ(de73.size(), 73u);
    EXPECT_EQ(f::QuebraExtenso(de73), std::make_pair(de73, std::string()));
    const std::string de74 = de73 + "C";
    EXPECT_EQ(f::QuebraExtenso(de74), std::make_pair(std::string(36, 'A') + " ", std::string(36, 'B') + "C"));
    // A blank at column 73 stays on the first line; the rest may pass 73.
    const std::string longo = std::string(72, 'X') + " " + std::string(80, 'Y');
    EXPECT_EQ(f::QuebraExtenso(longo).first, std::string(72, 'X') + " ");
    // The second line is 80 characters long here and is not broken again.
    EXPECT_EQ(f::QuebraExtenso(longo).second, std::string(80, 'Y'));
    const auto real = common::ExtensoMaiusculo(987654.32);
    // Without a text longer than 73 the checks below would not test a break at all.
    ASSERT_GT(real.size(), 73u);
    const auto [l1, l2] = f::QuebraExtenso(real);
    EXPECT_LE(l1.size(), 73u);
    EXPECT_EQ(l1.back(), ' ');
    // Both parts together give back the text, so the break neither drops nor adds a character.
    EXPECT_EQ(l1 + l2, real);
}

// Two sales cover the two kinds of customer: sale 10 of a company, with an invoice and three
// instalments, and sale 11 of a person, with a coupon and one receivable. The tests work on the
// service itself, without a form.
class Duplicatas : public ::testing::Test {
protected:
    void SetUp() override {
        db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql"});
        Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ENDRES_CLI, BAIRES_CLI, CIDRES_CLI, CEPRES_CLI, ESTRES_CLI,"
            " CNPJ_CLI, INSC_ESTADUAL, NUMRES_CLI) VALUES (30, 'J', 'PADARIA ESTRELA LTDA', 'RUA DAS FLORES', 'CENTRO',"
            " 'SAO PAULO', '01001-000', 'SP', '11.222.333/0001-81', '110.042.490.114', '100')");
        // A person whose state registration is filled in, so the page test can show that it is not
        // printed for a person.
        Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI, INSC_ESTADUAL) VALUES (31, 'F', 'ANA', "
            "'390.533.447-05', 'ISENTO')");
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, NUMERO_NOTA_NF) VALUES (5, 123)");
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, COD_CLI, COD_TPV, COD_NF, CUPOM_FISCAL_VEN)"
            " VALUES (10, 1, '2024-01-10', 300, 30, 1, 5, 0)");
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, COD_CLI, COD_TPV, CUPOM_FISCAL_VEN)"
            " VALUES (11, 1, '2024-01-10', 50, 31, 1, 4521)");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (7, 'PAO FRANCES')");
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, CANCELADO) VALUES (10, 1, 7, 2.5, 120, 0)");
        // CANCELADO 1 makes this the item that Itens has to leave out.
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, CANCELADO) VALUES (10, 2, 7, 1, 9, 1)");
        // Due dates are 30 days apart, counted from 2024-01-10: 2024-02-09, 2024-03-10 and
        // 2024-04-09.
        for (int p = 1; p <= 3; ++p)
            Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR,"
                " VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (:C, 1, 1, '2024-01-10', 10, 30,"
                " :V, 100, 1, :P, 2)",
                {{"C", 100 + p}, {"V", pdb::Value::Date(sys::IncDay(sys::EncodeDate(2024, 1, 10), 30 * p))}, {"P", p}});
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR,"
            " VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (200, 1, 1, '2024-01-10', 11, 31,"
            " '2024-02-09', 50, 1, 1, 2)");
    }
    void Sql(const std::string& sql, const pdb::Binds& b = {}) { backoffice::finance::testing::ExecutaSql(tdb.Db(), sql, b); }
    static std::string Linha(const std::string& texto, int pagina, int linha) {
        std::istringstream in(texto);
        std::string pg;
        for (int p = 0; p <= pagina; ++p) std::getline(in, pg, '\f');
        std::istringstream l(pg);
        std::string s;
        for (int i = 0; i < linha; ++i) std::getline(l, s);
        return s;
    }
    db::testing::TempDatabase tdb;
    // Declared after tdb because it is built from tdb.Db(); members are initialised in the order
    // of declaration.
    f::DuplicataService dup{tdb.Db()};
};

TEST_F(Duplicatas, TheSaleItsInstalmentsAndItsItems) {
    const auto v = dup.Venda(10);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->notaFiscal, "123");
    EXPECT_EQ(v->cliente, "PADARIA ESTRELA LTDA");
    EXPECT_EQ(v->tipoVenda, "A VISTA");
    // An unknown sale gives an empty result, not an exception.
    EXPECT_FALSE(dup.Venda(999));
    const auto p = dup.Parcelas(10);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[2].parcela, 3);
    EXPECT_EQ(p[0].classificacao, "VENDAS A PRAZO");
    // The total of the sale, repeated on the instalment, and not the instalment's own 100.
    EXPECT_EQ(p[0].totalVenda, sys::Currency::FromString("300,00"));
    const auto itens = dup.Itens(10);
    ASSERT_EQ(itens.size(), 1u);  // the cancelled item is left out
    EXPECT_EQ(itens[0].nome, "PAO FRANCES");

    // Blanks around the text are trimmed before it is stored, and a text of blanks alone is stored
    // as NULL and not as an empty string.
    dup.GravaNumDocumento(101, 1, "  DOC 77 ");
    EXPECT_EQ(dup.Parcelas(10)[0].numDocumento, "DOC 77");
    dup.GravaNumDocumento(101, 1, " ");
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = 101 AND NUMDOCUMENTO_CTR IS NULL"), 1);
}

TEST_F(Duplicatas, NumbersAreDrawnOnceAndAFailureDrawsNone) {
    // The numbers come back in the order of the request, not of the codes. The reversed request
    // below must therefore return the same two numbers reversed.
    const auto a = dup.Numera({{101, 1}, {102, 1}});
    ASSERT_EQ(a.size(), 2u);
    EXPECT_NE(a[0], a[1]);
    EXPECT_EQ(dup.Parcelas(10)[0].duplicata, a[0]);
    // Reprints (and the single page) keep the stored number.
    EXPECT_EQ(dup.Numera({{102, 1}, {101, 1}}), (std::vector<int>{a[1], a[0]}));
    EXPECT_EQ(dup.Lancamento(101, 1)->duplicata, a[0]);
    // An unknown instalment in the batch: nothing drawn for the others either.
    try {
        // 103 exists and comes first, so a number could already have been drawn for it when 999
        // fails. The last check shows that it was not kept.
        dup.Numera({{103, 1}, {999, 1}});
        ADD_FAILURE() << "instalment 999 does not exist";
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "erro incluindo número da duplicata");
    }
    EXPECT_FALSE(dup.Parcelas(10)[2].duplicata);
}

TEST_F(Duplicatas, PagesOnTheMatrixGridMatchTheGolden) {
    const auto v = dup.Venda(10);
    const auto p = dup.Parcelas(10);
    const auto numeros = dup.Numera({{p[0].codCtr, p[0].seq}, {p[1].codCtr, p[1].seq}});
    std::vector<f::PaginaDuplicata> paginas;
    // 3 is the number of instalments of the sale, not of pages printed, so the references read 1/3
    // and 2/3.
    for (int i = 0; i < 2; ++i) paginas.push_back(f::PaginaDaParcela(p[i], *v, 3, numeros[i]));
    // A person's single duplicate: no state registration.
    const auto avulsa = dup.Lancamento(200, 1);
    ASSERT_TRUE(avulsa);
    // An empty sale brings neither reference nor total, so both are filled in by hand below. 42 is
    // a fixed number, drawn from no table.
    f::PaginaDuplicata g = f::PaginaDaParcela(*avulsa, f::VendaDuplicata{}, 1, 42);
    g.valorTopo = avulsa->valor;
    g.referencia = "DOC-200";
    paginas.push_back(g);
    const auto m = f::MontaDuplicatas(paginas);
    EXPECT_EQ(m.Colunas(), 140);
    const std::string texto = m.Texto();
    EXPECT_EQ(Linha(texto, 1, 13).substr(44, 13), "NF-000123-2/3");
    EXPECT_EQ(Linha(texto, 0, 13).substr(24, 12), "      300,00");
    EXPECT_EQ(Linha(texto, 0, 8).substr(70, 10), "10/01/2024");
    EXPECT_EQ(Linha(texto, 0, 24).substr(82), "110.042.490.114");
    // 35 columns before the number and the 14 characters of the CPF: the line ends there, so the
    // person's ISENTO was not printed.
    EXPECT_EQ(Linha(texto, 2, 24).size(), 35u + 14u);  // CPF only
    EXPECT_EQ(Linha(texto, 0, 26).substr(31), "CEM REAIS");

    const std::string golden = std::string(MV_COBRANCA_GOLDEN) + "/duplicatas.txt";
    // The variable counts as set whatever its value. The stream closes at the end of the
    // statement, so the same run reads the new file back and passes; a rewritten golden has to be
    // compared by hand.
    if (std::getenv("MV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << texto;
    // Binary mode on both sides keeps line ends and form feeds as they are, so the comparison is
    // byte for byte.
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(texto, esperado);  // each test database draws duplicate numbers from 1
}

}  // namespace
