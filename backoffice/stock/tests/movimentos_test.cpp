// Stock booking of the movement documents and the recalculation, on a
// database made from db/.
#include "movimentos_fixture.h"

#include <backoffice/stock/movimentos.h>
#include <backoffice/stock/recalculo.h>

#include <platform/sys/datetime.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

namespace {

namespace s = backoffice::stock;
using platform::sys::EncodeDate;

// Judges RecalculaEstoque against two independent results: the plain SQL sum below, and the stock
// that the document classes book as they save. The tests compare through Estoques(), whose text
// reads product:location=quantity, so 1:2=7.500 is product 1 at location 2. SemeiaMovimentos books
// nothing, so the stock disagrees with its movements until Recalcula runs.
class Movimentos : public s::testing::MovimentosTest {
protected:
    // Movement rows as their writers leave them, with a stale stock.
    void SemeiaMovimentos() {
        // The period counts from 2026-02-01, the date the plain sum also uses: sale 2 falls one
        // day before it, sale 3 on it, and sale 4 belongs to company 2.
        Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN) VALUES (1, 1, '2026-02-10')",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN) VALUES (2, 1, '2026-01-31')",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN) VALUES (3, 1, '2026-02-01')",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN) VALUES (4, 2, '2026-02-10')"});
        // Several lines have a single reason to be left out: 5 is cancelled by line, 7 by sale, 11
        // is too old and 13 is of company 2. As the sizes differ, a wrong sum points to the line
        // that slipped in. Only the first element spells std::tuple; the list takes its type from
        // it and converts the others.
        for (auto [ven, ordem, pro, emp, quant, cancelado, vendaCancelada] :
             {std::tuple{1, 1, 2, 1, "2", 0, 0}, {1, 2, 1, 1, "3", 0, 0}, {1, 3, 1, 1, "5", 1, 0},
              {1, 4, 1, 1, "7", 0, 1}, {2, 1, 1, 1, "11", 0, 0}, {3, 1, 1, 1, "1", 0, 0}, {4, 1, 1, 2, "13", 0, 0},
              {1, 5, 4, 1, "1", 0, 0}})
            Sql({"INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, CANCELADO, VENDA_CANCELADA) VALUES (" +
                 std::to_string(ven) + ", " + std::to_string(ordem) + ", " + std::to_string(pro) + ", " +
                 std::to_string(emp) + ", " + quant + ", " + std::to_string(cancelado) + ", " +
                 std::to_string(vendaCancelada) + ")"});
        // Reason 1 adds and reason 2 takes away. Adjustment 3 puts 6 in location 2, and adjustment
        // 4, of January, would add 100 if the start date were ignored. The 50 in stock for product
        // 1 fits none of its movements and has to be replaced.
        Sql({"INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, '2026-02-05', 1, 1)",
             "INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (2, 2, '2026-02-06', 1, 1)",
             "INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (3, 1, '2026-02-06', 1, 2)",
             "INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (4, 1, '2026-01-15', 1, 1)",
             "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, 1, 1, 10, 1, 1)",
             "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 2, 3, 1, 4, 1, 1)",
             "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (2, 1, 1, 2, 2.5, 1, 1)",
             "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (3, 1, 1, 1, 6, 1, 2)",
             "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (4, 1, 1, 1, 100, 1, 1)",
             "INSERT INTO REGISTRO_PRODUCAO (CODIGO, DATA, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, '2026-02-07', 1, 1)",
             "INSERT INTO ITENS_REGISTRO_PRODUCAO (CODIGO, ORDEM, COD_PRO, QUANT, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, 2, 4, 1, 1)",
             "INSERT INTO TRANSFERENCIA_LOCAL_ESTOQUE (CODIGO, DATA, CODIGO_LOCAL_ORIGEM, CODIGO_LOCAL_DESTINO, COD_EMP) VALUES (1, '2026-02-08', 1, 2, 1)",
             "INSERT INTO ITENS_TRANSF_LOCAIS_ESTOQUE (CODIGO, ORDEM, COD_PRO, QUANT, COD_EMP, CODIGO_LOCAL_ORIGEM, CODIGO_LOCAL_DESTINO) VALUES (1, 1, 1, 1.5, 1, 1, 2)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (1, 1, 1, 50)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (4, 1, 1, 99)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (5, 1, 1, 8)"});
    }
    // Company is fixed at 1; the numbers go in as company, location and sector, and the count of
    // products replayed comes back.
    int Recalcula(int local, int setor = 1, const s::StatusRecalculo& status = {}) {
        return s::RecalculaEstoque(Db(), {1, local, setor}, status);
    }
};

// The same sums written plainly, as a clerk would check them with isql.
constexpr const char* kSomaPlana = R"(
SELECT 'S' || P.COD_PRO || '=' || CAST(
   COALESCE((SELECT SUM(IA.QUANT * IIF(M.ENTSAI_MOT = 'E', 1, -1)) FROM ITENS_ACERTO_ESTOQUE IA
      JOIN ACERTO_ESTOQUE A ON A.COD_ACE = IA.COD_ACE JOIN MOTIVO_ACERTO M ON M.COD_MOT = A.COD_MOT
      WHERE IA.COD_PRO = P.COD_PRO AND IA.COD_EMP = 1 AND IA.CODIGO_LOCAL_ESTOQUE = 1 AND A.DATA_ACE >= '2026-02-01'), 0)
 - COALESCE((SELECT SUM(IV.QUANT) FROM ITENS_VENDA IV JOIN VENDAS V ON V.COD_VEN = IV.COD_VEN
      WHERE IV.COD_PRO = P.COD_PRO AND IV.COD_EMP = 1 AND IV.CANCELADO = 0 AND IV.VENDA_CANCELADA = 0
        AND V.DATA_VEN >= '2026-02-01'), 0)
 - COALESCE((SELECT SUM(IV.QUANT * C.QUANT) FROM ITENS_VENDA IV JOIN VENDAS V ON V.COD_VEN = IV.COD_VEN
      JOIN PRODUTOS_COMPOSICAO C ON C.COD_PRO = IV.COD_PRO
      WHERE C.COD_PRO_COMPOSICAO = P.COD_PRO AND IV.COD_EMP = 1 AND IV.CANCELADO = 0 AND IV.VENDA_CANCELADA = 0
        AND V.DATA_VEN >= '2026-02-01'), 0)
 + COALESCE((SELECT SUM(IR.QUANT) FROM ITENS_REGISTRO_PRODUCAO IR JOIN REGISTRO_PRODUCAO R ON R.CODIGO = IR.CODIGO
      WHERE IR.COD_PRO = P.COD_PRO AND IR.COD_EMP = 1 AND IR.CODIGO_LOCAL_ESTOQUE = 1 AND R.DATA >= '2026-02-01'), 0)
 - COALESCE((SELECT SUM(IR.QUANT * C.QUANT) FROM ITENS_REGISTRO_PRODUCAO IR JOIN REGISTRO_PRODUCAO R ON R.CODIGO = IR.CODIGO
      JOIN PRODUTOS_COMPOSICAO C ON C.COD_PRO = IR.COD_PRO
      WHERE C.COD_PRO_COMPOSICAO = P.COD_PRO AND IR.COD_EMP = 1 AND IR.CODIGO_LOCAL_ESTOQUE = 1 AND R.DATA >= '2026-02-01'), 0)
 + COALESCE((SELECT SUM(IIF(IT.CODIGO_LOCAL_DESTINO = 1, IT.QUANT, -IT.QUANT)) FROM ITENS_TRANSF_LOCAIS_ESTOQUE IT
      JOIN TRANSFERENCIA_LOCAL_ESTOQUE T ON T.CODIGO = IT.CODIGO
      WHERE IT.COD_PRO = P.COD_PRO AND IT.COD_EMP = 1 AND 1 IN (IT.CODIGO_LOCAL_ORIGEM, IT.CODIGO_LOCAL_DESTINO)
        AND T.DATA >= '2026-02-01'), 0) AS NUMERIC(18,3))
 || ' E' || CAST(COALESCE((SELECT ESTOQUE FROM ESTOQUE E WHERE E.COD_PRO = P.COD_PRO AND E.COD_EMP = 1
      AND E.CODIGO_LOCAL_ESTOQUE = 1), 0) AS NUMERIC(18,3)) AS LINHA
FROM PRODUTO P WHERE P.CODIGO_SETOR_ESTOQUE = 1 AND P.CONTROLA_ESTOQUE_PRO = 'S' ORDER BY P.COD_PRO;
)";

// Returns what isql-fb prints, errors included. No failure is signalled: a missing tool or script
// only gives a text without the expected lines, so the caller has to look for a marker such as
// S1=. The file name is appended to pasta as it is, so pasta must end in a separator.
std::string Isql(const std::string& banco, const std::string& sql, const std::string& pasta) {
    const std::string arquivo = pasta + "soma.sql";
    if (FILE* f = std::fopen(arquivo.c_str(), "w")) {
        std::fputs(sql.c_str(), f);
        // Closing flushes the script to the file; isql-fb, another process, could otherwise find
        // it empty or cut.
        std::fclose(f);
    }
    const std::string cmd = "isql-fb -q -user SYSDBA -i '" + arquivo + "' '" + banco + "' 2>&1";
    // pclose also waits for the tool. unique_ptr does not call it on null and the loop tests p, so
    // a failed popen gives an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p.get())) out += buf.data();
    return out;
}

// Location 1 is compared again after location 2 is recalculated, so a run that touched the other
// location would show. The isql-fb part comes last because it closes the database.
TEST_F(Movimentos, RecalculationRebuildsEachLocationFromItsMovements) {
    SemeiaMovimentos();
    std::vector<std::string> status;
    // The 4 counts products, not movements: 1, 2, 3 and 6. Product 6 has no movement here and
    // still counts.
    EXPECT_EQ(Recalcula(1, 1, [&](const std::string& t) { status.push_back(t); }), 4);
    // Product 1: sales -3 and -1 (on the start date), adjustments +10 and -2,5, transfer -1,5; cancelled
    // items, cancelled sales, older movements, location 2 and company 2 do not count. Product 2 sold 2
    // and produced 4; its component 3 gives 1 to that sale and 2 to that production, and had +4.
    // Product 4 is not stock-controlled; product 5 is of another sector and keeps its stock.
    EXPECT_EQ(Estoques(), "1:1=2.000 2:1=2.000 3:1=1.000 5:1=8.000");
    // Location 2 is not the sales location: no sale counts there.
    EXPECT_EQ(Recalcula(2), 4);
    // Product 1 at location 2 is the adjustment of 6 plus the 1.5 transferred in.
    EXPECT_EQ(Estoques(), "1:1=2.000 1:2=7.500 2:1=2.000 3:1=1.000 5:1=8.000");
    // The texts must match whole, double space and accents included, but their order is not
    // checked.
    EXPECT_NE(std::find(status.begin(), status.end(), "Produto: 1  [Acerto de Estoque - Saídas]"), status.end());
    EXPECT_NE(std::find(status.begin(), status.end(), "Produto Composição: 3  [Vendas]"), status.end());

    // The engine's own tool, reading the file, finds the same sums.
    const std::string pasta = tdb.Folder(), banco = tdb.Path();
    // The path is copied before the connection closes, and no call through Db() may follow: the
    // rest reads only the text of isql-fb.
    tdb.Db().Close();
    const std::string saida = Isql(banco, kSomaPlana, pasta);
    // Without S1= the tool never showed the data, so the test ends as skipped, with the output as
    // its reason. Failures recorded above still count.
    if (saida.find("S1=") == std::string::npos) GTEST_SKIP() << "isql-fb could not read the file: " << saida;
    // S is the sum computed afresh from the movements and E the stored stock, both for company 1
    // at location 1. A missing stock row reads as 0 through COALESCE, so product 6 shows E0.000
    // with or without one.
    for (const char* linha : {"S1=2.000 E2.000", "S2=2.000 E2.000", "S3=1.000 E1.000", "S6=0.000 E0.000"})
        EXPECT_NE(saida.find(linha), std::string::npos) << linha << "\n" << saida;
}

// The documents book their stock as they are saved, and the recalculation has to reach the same
// figures from the rows alone, both before and after three documents are deleted.
TEST_F(Movimentos, RecalculationAfterTheDocumentsBookedChangesNothing) {
    const auto dia = EncodeDate(2026, 2, 10);
    s::AcertoEstoque acerto(Db());
    // The code goes in as 0 and the one Insere returns is used from there on. entrada adds at
    // location 1; saida, with reason 2, takes from location 2.
    int entrada = acerto.Insere({0, 1, dia, 1, "contagem", 1});
    int saida = acerto.Insere({0, 2, dia, 1, "", 2});
    acerto.GravaItem(entrada, 1, Q("10"));
    acerto.GravaItem(entrada, 6, Q("2"), true);
    acerto.GravaItem(saida, 1, Q("1,25"));
    // GravaItem returns the line's ORDEM, which ExcluiItem needs. The 9 is booked and taken back,
    // so product 3 must show no trace of it.
    int apagada = acerto.GravaItem(entrada, 3, Q("9"));
    acerto.ExcluiItem(entrada, apagada);
    s::RegistroProducao producao(Db());
    int prod = producao.Insere(dia, 1, 1);
    producao.GravaItem(prod, 2, Q("3"));
    s::TransferenciaLocais transf(Db());
    int t = transf.Insere(dia, 1, 2, 1, 1);
    transf.GravaItem(t, 1, Q("4"));
    transf.GravaItem(t, 6, Q("-1"));  // a negative quantity moves the other way
    // A sale booked the way the point of sale books it.
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN) VALUES (1, 1, '2026-02-10')",
         "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, CANCELADO, VENDA_CANCELADA) VALUES (1, 1, 2, 1, 2, 0, 0)"});
    {
        // The inserts above move no stock, so it is booked here: BaixaProduto takes 2 from product
        // 2 and BaixaComponentes takes 2 x 0.5 = 1 from its component 3. The quantity is signed,
        // negative for what leaves. Both share one transaction, and without the Commit neither
        // would last.
        platform::db::Transaction tr(Db());
        platform::db::TransactionScope scope(tr);
        s::BaixaProduto(tr, 1, 2, -Q("2"), 1);
        s::BaixaComponentes(tr, 1, 2, -Q("2"), 1);
        scope.Commit();
    }
    // Product 1 is 10 - 4 = 6 at location 1 and 4 - 1.25 = 2.75 at location 2. Product 2 is 3 - 2
    // = 1, and product 3 is -1.5 for the production and -1 for the sale. Product 6 enters as 2 x
    // 12 = 24 and gains 1 from the reversed transfer, which leaves location 2 at -1.
    const std::string booked = "1:1=6.000 1:2=2.750 2:1=1.000 3:1=-2.500 6:1=25.000 6:2=-1.000";
    EXPECT_EQ(Estoques(), booked);
    Recalcula(1);
    Recalcula(2);
    EXPECT_EQ(Estoques(), booked);

    // Deleting documents takes their lines and their stock with them, in one go.
    producao.Exclui(prod);
    transf.Exclui(t);
    acerto.Exclui(saida);
    // No count is negative, so a sum of 0 means that each is 0. RDB$DATABASE is Firebird's one-row
    // system table.
    EXPECT_EQ(Um("SELECT (SELECT COUNT(*) FROM ITENS_REGISTRO_PRODUCAO) + (SELECT COUNT(*) FROM REGISTRO_PRODUCAO)"
                 " + (SELECT COUNT(*) FROM ITENS_TRANSF_LOCAIS_ESTOQUE) + (SELECT COUNT(*) FROM ACERTO_ESTOQUE WHERE"
                 " COD_ACE = " + std::to_string(saida) + ") FROM RDB$DATABASE"),
              "0");
    // Without the production, product 2 is 1 - 3 = -2 and product 3 is -2.5 + 1.5 = -1. Location 2
    // ends at 2.75 - 4 + 1.25 = 0 for product 1, and a balance of zero does not appear in the
    // text.
    const std::string depois = "1:1=10.000 2:1=-2.000 3:1=-1.000 6:1=24.000";
    EXPECT_EQ(Estoques(), depois);
    Recalcula(1);
    Recalcula(2);
    EXPECT_EQ(Estoques(), depois);
}

// Two ways to stop a recalculation, an exception from the status callback and a sector it refuses;
// after each, the stale stock must still be there.
TEST_F(Movimentos, AFailedRecalculationLeavesTheStockAsItWas) {
    SemeiaMovimentos();
    const std::string antes = Estoques();
    // The callback runs inside the recalculation, so throwing from it stops the work part way. The
    // text must equal a message the run really sends, or nothing is thrown and EXPECT_THROW fails.
    auto falha = [](const std::string& t) {
        if (t == "Produto: 3  [Acerto de Estoque - Saídas]") throw std::runtime_error("queda");
    };
    EXPECT_THROW(Recalcula(1, 1, falha), std::runtime_error);
    EXPECT_EQ(Estoques(), antes);
    // A sector without a start date stops before anything changes.
    try {
        Recalcula(1, 3);
        // Reached only when nothing was thrown. The try block stands in for EXPECT_THROW so that
        // the message can be compared too.
        ADD_FAILURE();
    } catch (const s::ErroMovimento& e) {
        EXPECT_STREQ(e.what(), "Setor de Estoque sem data de início do estoque");
    }
    EXPECT_EQ(Estoques(), antes);
}

TEST_F(Movimentos, CollectorImportBooksTheReadLinesAndReportsTheSkippedOnes) {
    s::AcertoEstoque acerto(Db());
    int ace = acerto.Insere({0, 1, EncodeDate(2026, 2, 10), 1, "", 2});
    std::vector<int> progresso;
    // One line of seven is good: a leading zero before the barcode of product 6 does not stop it
    // from being found. The last line has two commas and is expected to fail on its product, not
    // on its form.
    auto r = acerto.ImportaColetor(ace,
                                   {"07891234567895,2.5", "7891234567895,0", "7891234567895,-1", "sem virgula",
                                    "123,1", "12,1.000.5", "0000000012,1,5"},
                                   [&](int n) { progresso.push_back(n); });
    EXPECT_EQ(r.gravadas, 1);
    std::ostringstream ig;
    for (auto& l : r.ignoradas) ig << l.numero << ":" << l.motivo << ";";
    EXPECT_EQ(ig.str(), "2:quantidade não positiva;3:quantidade não positiva;4:linha ilegível;"
                        "5:produto não cadastrado;6:linha ilegível;7:produto não cadastrado;");
    // Skipped lines report progress too.
    EXPECT_EQ(progresso.size(), 7u);
    // Cost 0 and the header's location; the stock follows.
    EXPECT_EQ(Um("SELECT COD_PRO || '/' || CAST(QUANT AS VARCHAR(20)) || '/' || CAST(VALOR_CUSTO AS VARCHAR(20)) || '/' ||"
                 " CODIGO_LOCAL_ESTOQUE || '/' || COD_MOT FROM ITENS_ACERTO_ESTOQUE"),
              "6/2.500/0.00/2/1");
    EXPECT_EQ(Estoques(), "6:2=2.500");
    try {
        // An empty list is an error, not a result with gravadas at 0.
        acerto.ImportaColetor(ace, {});
        ADD_FAILURE();
    } catch (const s::ErroMovimento& e) {
        EXPECT_STREQ(e.what(), "arquivo vazio");
    }
}

TEST_F(Movimentos, TypedLinesCarryTheCostAndTheEntryFactor) {
    s::AcertoEstoque acerto(Db());
    int ace = acerto.Insere({0, 2, EncodeDate(2026, 2, 10), 1, "  quebra  ", 1});
    // GravaItem returns ORDEM, 1 and then 2. The entry factor makes 2 x 12 = 24 of the first
    // quantity, while the cost stays 3.25 on both lines.
    EXPECT_EQ(acerto.GravaItem(ace, 6, Q("2"), true), 1);
    EXPECT_EQ(acerto.GravaItem(ace, 6, Q("2")), 2);
    EXPECT_EQ(Um("SELECT LIST(CAST(QUANT AS VARCHAR(20)) || '@' || CAST(VALOR_CUSTO AS VARCHAR(20)), ' ')"
                 " FROM ITENS_ACERTO_ESTOQUE"),
              "24.000@3.25 2.000@3.25");
    // The lines keep positive quantities and reason 2 gives the sign: -(24 + 2) = -26.
    EXPECT_EQ(Estoques(), "6:1=-26.000");
    // Only date and observation change; the reason stays.
    acerto.Altera(ace, EncodeDate(2026, 2, 11), " recontado ");
    auto c = acerto.Le(ace);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->observacao, "recontado");
    EXPECT_EQ(c->codMot, 2);
    EXPECT_EQ(c->data, EncodeDate(2026, 2, 11));

    // The product field: up to 7 characters a code, 8 or more a barcode.
    platform::db::Transaction t(Db());
    // Not found shows as 0, the codPro of the empty ProdutoDigitado. Leading zeros matter here:
    // 00000012 is the barcode of product 1, while 12 is read as a code that no product has.
    for (auto [texto, codigo] : {std::pair{"6", 6}, {" 0000012", 0}, {"00000012", 1}, {"7891234567895", 6}, {"99", 0},
                                 {"12", 0}})
        EXPECT_EQ(s::BuscaProdutoDigitado(t, texto).value_or(s::ProdutoDigitado{}).codPro, codigo) << texto;
}

TEST_F(Movimentos, LookupsAndTransfersRefuseWhatIsNotTheirs) {
    // The company logged in comes first, the document's second. An empty string means they agree;
    // otherwise it is the text to show.
    EXPECT_EQ(s::EmpresaDiferente(1, 1, s::kAcertoPertence), "");
    EXPECT_EQ(s::EmpresaDiferente(1, 2, s::kAcertoPertence),
              "Você está logado na empresa 1\rEste Acerto de Estoque pertence à empresa 2");
    s::TransferenciaLocais transf(Db());
    try {
        transf.Insere(EncodeDate(2026, 2, 10), 2, 2, 1, 1);
        ADD_FAILURE();
    } catch (const s::ErroMovimento& e) {
        EXPECT_STREQ(e.what(), s::kOrigemIgualDestino);
    }
    // The refused transfer must leave no header behind.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TRANSFERENCIA_LOCAL_ESTOQUE"), "0");
}

}  // namespace

namespace {

// The selects the movement forms show: each document's lines by ORDEM, the
// adjustment lookup by company, period and code, the production lookup and
// the default transfer locations.
class LeiturasMovimentos : public backoffice::stock::testing::MovimentosTest {
protected:
    // The open query's rows as "a|b|c" lines joined by spaces.
    static std::string Linhas(platform::db::Query& q, std::initializer_list<const char*> campos) {
        // A bar goes in only when l already holds text, so the first column of a case has to be a
        // filled one, such as ORDEM. A null further on still leaves its bar: 2|1| is a line
        // without a unit.
        std::string r;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            for (const char* c : campos) l += (l.empty() ? "" : "|") + q.FieldByName(c).AsString();
            r += (r.empty() ? "" : " ") + l;
        }
        // The next case reuses the same query, so it is closed once read.
        q.Close();
        return r;
    }
};

TEST_F(LeiturasMovimentos, LinesLookupsAndDefaults) {
    // The lines of adjustment 1 go in as ORDEM 2 and then 1, so the order read must come from the
    // select. Adjustment 3 has no location and must still be listed, with an empty DESCRICAO.
    Sql({"INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')",
         "UPDATE PRODUTO SET CODIGO_UNIDADE_SAIDA = 1 WHERE COD_PRO = 2",
         "INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, '2026-02-05', 1, 1)",
         "INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (2, 2, '2026-02-06', 2, 2)",
         "INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP) VALUES (3, 1, '2026-03-01', 1)",
         "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP) VALUES (1, 2, 6, 1, 4, 1)",
         "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP) VALUES (1, 1, 1, 1, 2, 1)",
         "INSERT INTO ITENS_ACERTO_ESTOQUE (COD_ACE, ORDEM, COD_PRO, COD_MOT, QUANT, COD_EMP) VALUES (2, 1, 3, 2, 9, 2)",
         "INSERT INTO REGISTRO_PRODUCAO (CODIGO, DATA, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (1, '2026-02-05', 1, 1)",
         "INSERT INTO REGISTRO_PRODUCAO (CODIGO, DATA, COD_EMP, CODIGO_LOCAL_ESTOQUE) VALUES (2, '2026-02-07', 2, 2)",
         "INSERT INTO ITENS_REGISTRO_PRODUCAO (CODIGO, ORDEM, COD_PRO, QUANT) VALUES (1, 1, 2, 4)",
         "INSERT INTO TRANSFERENCIA_LOCAL_ESTOQUE (CODIGO, DATA, CODIGO_LOCAL_ORIGEM, CODIGO_LOCAL_DESTINO, COD_EMP)"
         " VALUES (1, '2026-02-05', 1, 2, 1)",
         "INSERT INTO ITENS_TRANSF_LOCAIS_ESTOQUE (CODIGO, ORDEM, COD_PRO, QUANT, COD_EMP) VALUES (1, 1, 2, 3, 1)",
         "INSERT INTO ITENS_TRANSF_LOCAIS_ESTOQUE (CODIGO, ORDEM, COD_PRO, QUANT, COD_EMP) VALUES (1, 2, 1, 1, 1)",
         // "Todas as Empresas" below: user 1 of both companies.
         "UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)"});
    platform::db::Transaction t(Db());
    platform::db::Query q(Db(), t);
    t.StartTransaction();
    // abre opens q, and Linhas reads campos from it and must give esperado. Copying an
    // initializer_list does not copy its elements, which live as long as casos, so no Caso may be
    // kept beyond it.
    struct Caso {
        const char* nome;
        std::function<void()> abre;
        std::initializer_list<const char*> campos;
        const char* esperado;
    } casos[] = {
        {"adjustment lines by order", [&] { s::LeItensAcerto(q, 1); }, {"ORDEM", "COD_PRO", "NOME_PRO"},
         "1|1|PRODUTO 1 2|6|PRODUTO 6"},
        {"another adjustment's lines", [&] { s::LeItensAcerto(q, 2); }, {"ORDEM", "COD_PRO"}, "1|3"},
        {"production lines", [&] { s::LeItensProducao(q, 1); }, {"ORDEM", "NOME_PRO"}, "1|PRODUTO 2"},
        {"transfer lines with the sale unit", [&] { s::LeItensTransferencia(q, 1); }, {"ORDEM", "COD_PRO", "DESCRICAO"},
         "1|2|UN 2|1|"},
        {"no lines", [&] { s::LeItensProducao(q, 9); }, {"ORDEM"}, ""},
        {"the company's adjustments by code", [&] { s::ConsultaAcertos(q, {1, false, false, 0, 0, std::nullopt}); },
         {"COD_ACE", "NOME_MOT", "DESCRICAO"}, "1|CONTAGEM|LOJA 3|CONTAGEM|"},
        {"every company's", [&] { s::ConsultaAcertos(q, {1, true, false, 0, 0, std::nullopt, 1}); }, {"COD_ACE"},
         "1 2 3"},
        {"one code, of the company only", [&] { s::ConsultaAcertos(q, {1, false, false, 0, 0, 2}); }, {"COD_ACE"}, ""},
        {"one code, every company", [&] { s::ConsultaAcertos(q, {1, true, false, 0, 0, 2, 1}); },
         {"COD_ACE", "COD_EMP", "NOME_MOT"}, "2|2|QUEBRA"},
        {"a period by date", [&] {
             // Both ends count: adjustment 2 is dated on the first day and 3 on the last, while 1
             // is a day too early.
             s::ConsultaAcertos(q, {1, true, true, EncodeDate(2026, 2, 6), EncodeDate(2026, 3, 1), std::nullopt, 1});
         },
         {"COD_ACE"}, "2 3"},
        {"production of the company in a period",
         [&] { s::ConsultaProducoes(q, 1, false, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28)); },
         {"CODIGO", "DESCRICAO"}, "1|LOJA"},
        {"production of every company",
         [&] { s::ConsultaProducoes(q, 1, true, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28), 1); },
         {"CODIGO", "COD_EMP"}, "1|1 2|2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.abre();
        EXPECT_EQ(Linhas(q, c.campos), c.esperado);
    }
    // Ends the shared read before the parameters are changed below.
    t.Commit();

    EXPECT_FALSE(s::LocaisPadraoTransferencia(Db(), 7).has_value());  // no parameters row
    // Origin gets the larger number, so swapped columns would show.
    Sql({"UPDATE PARAMETROS SET DEFAULT_LOCAL_ORIGEM = 2, DEFAULT_LOCAL_DESTINO = 1 WHERE COD_EMP = 1"});
    const auto padrao = s::LocaisPadraoTransferencia(Db(), 1);
    ASSERT_TRUE(padrao.has_value());
    EXPECT_EQ(padrao->origem, "2");
    EXPECT_EQ(padrao->destino, "1");
}

}  // namespace
