// The sale export on a seeded day: the file to the character, what is held,
// what blocks, and what a failure leaves.
#include "integrador/exportacao.h"
#include "integrador/tests/estacao.h"

#include <platform/db/lookup.h>

#include <gtest/gtest.h>

namespace {

using namespace integrador;
using integrador::testing::Conta;
using integrador::testing::LeArquivo;
using integrador::testing::Sql;
namespace fs = std::filesystem;
namespace db = platform::db;
namespace sys = platform::sys;

class Exportacao : public integrador::testing::Estacao {
protected:
    Exportacao() {
        // 21:05:09 is the moment against which the age of sale 9103 is measured, and it is also
        // the stamp expected in the log.
        sys::SetFixedNow(sys::EncodeDateTime(2026, 12, 16, 21, 5, 9));
        auto& b = base_.Db();
        // The demo's own sales are out of the way: this day's are the file.
        Sql(b, "UPDATE VENDAS SET STATUS_EXPORTA = 1, EXPORTA_CANCELADA = 1");
        // Kept as text because it is spliced both into the INSERTs and into the expected V
        // records.
        caixa_ = std::to_string(Conta(b, "SELECT FIRST 1 COD_CAI FROM CAIXA WHERE COD_EMP = 1 ORDER BY COD_CAI"));
        Sql(b, "UPDATE CAIXA SET R01_NUMERO_USUARIO = 1 WHERE COD_CAI = " + caixa_ + " AND COD_EMP = 1");
        Sql(b, "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO) VALUES (91, 'CHEQUE PRE')");
        Sql(b, "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO) VALUES (92, 'DINHEIRO')");
        // A sale on credit: two instalments and three cheques, one dated on the sale day.
        Venda(9101, "'2026-12-16 10:30:00'", "'2026-12-16 10:30:05'", "100.5", "1.5", "'ANA|MARIA'");
        Item(9101, 1, 501, "2", "10.5", "1");
        Item(9101, 2, 502, "1.25", "8", "0");
        Sql(b, "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (9101, 91, 70.5)");
        Sql(b, "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (9101, 92, 30)");
        // Form 999 gets no row in FORMAS_PAGAMENTO from this seeding, and the expected file has no
        // F record for it: a payment needs its form to be sent.
        Sql(b, "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (9101, 999, 1)");
        // Instalment 2 is inserted before instalment 1 on purpose. The file lists 1 first, so the
        // order has to come from the export and not from the order of insertion.
        Conta_(9101, 9201, 2, "'2027-02-15'", "20");
        Conta_(9101, 9202, 1, "'2027-01-15'", "20");
        Cheque(9301, 9101, "000101", "'2026-12-16'", "10");
        Cheque(9302, 9101, "000102", "'2027-01-16'", "10.25");
        Cheque(9303, 9101, "000103", "'2027-02-16'", "10.25");
        // A cash sale sold at midnight.
        Venda(9102, "'2026-12-16 00:00:00'", "NULL", "8", "NULL", "NULL");
        Item(9102, 1, 501, "1", "8", "NULL");
        Sql(b, "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (9102, 92, 8)");
        // Recorded 100 s ago: held.
        Venda(9103, "'2026-12-16 21:03:29'", "'2026-12-16 21:03:29'", "5", "0", "NULL");
        Item(9103, 1, 501, "1", "5", "0");
        // Nothing to send: no items, or a zero total.
        Venda(9104, "'2026-12-16 11:00:00'", "NULL", "5", "0", "NULL");
        Venda(9105, "'2026-12-16 11:00:00'", "NULL", "0", "0", "NULL");
        Item(9105, 1, 501, "1", "0", "0");
        b.Close();
    }
    // The fixed time is not held by the fixture, so it has to be cleared here or it would outlive
    // the test.
    ~Exportacao() override { sys::ClearFixedNow(); }
    // Dates, amounts and the name arrive as ready SQL text, so a caller can pass NULL, and a
    // string brings its own quotes. The coupon number is the code less 9000: sale 9101 gets coupon
    // 101, which the V record shows after the total.
    void Venda(int cod, const std::string& dataHora, const std::string& ins, const std::string& total,
               const std::string& desconto, const std::string& nome) {
        Sql(base_.Db(),
            "INSERT INTO VENDAS (COD_VEN, DATA_VEN, COD_EMP, COD_CAI, COD_CLI, COD_TPV, DESCONTO_VEN, TOTAL_VEN, "
            "CUPOM_FISCAL_VEN, DATA_HORA_VEN, DATA_HORA_INS, COD_USU, CANCELADA_VEN, COD_VEND, R04_CCF, "
            "R04_NOME_CLIENTE, CODIFICACAO_FISCAL, STATUS_EXPORTA, EXPORTA_CANCELADA) VALUES (" +
                std::to_string(cod) + ", '2026-12-16', 1, " + caixa_ + ", 1, 1, " + desconto + ", " + total + ", " +
                std::to_string(cod - 9000) + ", " + dataHora + ", " + ins + ", 1, 0, 2, 7, " + nome +
                ", '2D', 0, 0)");
    }
    void Item(int venda, int ordem, int pro, const std::string& q, const std::string& v, const std::string& d) {
        Sql(base_.Db(), "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR, DESCONTO, "
                        "PRODUTO_PROMOCAO, CANCELADO, VENDA_CANCELADA) VALUES (" +
                            std::to_string(venda) + ", " + std::to_string(ordem) + ", " + std::to_string(pro) +
                            ", 1, 2, " + q + ", " + v + ", " + d + ", 'N', 0, 0)");
    }
    // The trailing underscore matters: a member called Conta would hide the free function Conta,
    // which the constructor and N call by its bare name.
    void Conta_(int venda, int ctr, int parcela, const std::string& vencto, const std::string& valor) {
        Sql(base_.Db(), "INSERT INTO CONTAS_RECEBER (COD_CLI, COD_CTR, COD_EMP, SEQUENCIA_CTR, DATA_CTR, COD_VENDA, "
                        "VENCTO_CTR, VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (1, " +
                            std::to_string(ctr) + ", 1, 1, '2026-12-16', " + std::to_string(venda) + ", " + vencto +
                            ", " + valor + ", 1, " + std::to_string(parcela) + ", 1)");
    }
    // The number is quoted here, unlike vencto, which comes quoted from the caller. As text it
    // keeps its leading zeros, and the H records show 000101.
    void Cheque(int cod, int venda, const std::string& numero, const std::string& vencto, const std::string& valor) {
        Sql(base_.Db(), "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, NUMERO_CHE, EMISSAO_CHE, "
                        "VENCTO_CHE, VALOR_CHE, COD_EMP, COD_VENDA, DESC_CLI, DESC_EMI, DESC_BANCO) VALUES (" +
                            std::to_string(cod) + ", 1, 1, 1, '" + numero + "', '2026-12-16', " + vencto + ", " +
                            valor + ", 1, " + std::to_string(venda) + ", 'ANA', 'ANA', 'BANCO UM')");
    }
    // A pass as the cycle runs it: connected, this database's folder and company.
    void Passa() {
        // The temporary data module lives until the end of this statement, so its connection is
        // gone before the test's checks reopen the database.
        btnVendasClick(*Conectado());
    }
    long long N(const std::string& sql) { return Conta(base_.Db(), sql); }
    std::string caixa_;
};

TEST_F(Exportacao, ASeededDayGivesTheFileToTheCharacter) {
    Passa();
    const std::string c = caixa_;
    // In the V record of 9101, 60,5 matches the two instalments of 20 plus the two cheques of
    // 10,25, without the cheque dated on the sale day. The -0,5 matches the items' discount of 1
    // less the sale's 1,5. Item 501 totals 2 x 10,5 - 1 = 20. Sale 9102 happened at midnight, so
    // its moment is written as a bare date, and its NULL name and discount become empty fields.
    const std::string esperado =
        "V|9101|16/12/2026|1|" + c + "|1|1|1,5|100,5|101|16/12/2026 10:30:00||1|0|2|||7|ANA|MARIA||2D||1|60,5||-0,5|\r\n"
        "I|9101|501|1|1|1|2|10,5|N|0|2|0|20||\r\n"
        "I|9101|502|2|0|1|1,25|8|N|0|2|0|10||\r\n"
        "F|9101|91|70,5|CHEQUE PRE|\r\n"
        "F|9101|92|30|DINHEIRO|\r\n"
        "C|9101|1|15/01/2027|20|||\r\n"
        "C|9101|2|15/02/2027|20|||\r\n"
        "H|9101|000101|16/12/2026|16/12/2026|10|ANA|ANA|BANCO UM|2|\r\n"
        "H|9101|000102|16/12/2026|16/01/2027|10,25|ANA|ANA|BANCO UM|3|\r\n"
        "H|9101|000103|16/12/2026|16/02/2027|10,25|ANA|ANA|BANCO UM|4|\r\n"
        "V|9102|16/12/2026|1|" + c + "|1|1||8|102|16/12/2026||1|0|2|||7|||2D||1|0||0|\r\n"
        "I|9102|501|1||1|1|8|N|0|2|0|||\r\n"
        "F|9102|92|8|DINHEIRO|\r\n";
    EXPECT_EQ(LeArquivo(Troca("VENDAS.TXT")), esperado);
    // A leftover under the .tmp name would mean that the finished file was not moved into place.
    EXPECT_FALSE(fs::exists(Troca("VENDAS.TXT.tmp")));
    EXPECT_EQ(N("SELECT COUNT(*) FROM VENDAS WHERE COD_VEN IN (9101, 9102) AND STATUS_EXPORTA = 1"), 2);
    // Sales that were held or had nothing to send must keep their 0, or a later pass would not
    // look at them again.
    EXPECT_EQ(N("SELECT COUNT(*) FROM VENDAS WHERE COD_VEN IN (9103, 9104, 9105) AND STATUS_EXPORTA = 0"), 3);
    // Both stamps show the same second because the clock stands still during the pass.
    EXPECT_NE(Log().find("16/12/26 21:05:09  ->  16/12/26 21:05:09   EXPORTA VENDA: Arquivo salvo em : + " +
                         Troca("VENDAS.TXT") + "\r\n"),
              std::string::npos)
        << Log();
}

TEST_F(Exportacao, AWaitingFileBlocksTheNextPassAndKeepsTheReceivablesOfWhatItCarries) {
    Passa();
    const std::string primeiro = LeArquivo(Troca("VENDAS.TXT"));
    sys::SetFixedNow(sys::EncodeDateTime(2026, 12, 16, 21, 10, 0));  // 9103 is old enough now
    Passa();
    // At 21:10:00 sale 9103 is 391 s old and would go by its age alone. The unchanged file and the
    // mark still at 0 show that the waiting file is what stopped the pass.
    EXPECT_EQ(LeArquivo(Troca("VENDAS.TXT")), primeiro);
    EXPECT_EQ(N("SELECT STATUS_EXPORTA FROM VENDAS WHERE COD_VEN = 9103"), 0);
    // The outside system has not taken the file: the exported sale's receivables stay.
    EXPECT_EQ(N("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_VENDA = 9101"), 2);
    // Removing the file plays the outside system taking it. Only then may the next pass drop the
    // receivables of 9101 and write a new file.
    fs::remove(Troca("VENDAS.TXT"));
    Passa();
    EXPECT_EQ(N("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_VENDA = 9101"), 0);
    // rfind with position 0 tests for a prefix. The new file starts at 9103 because 9101 and 9102
    // were marked by the first pass.
    EXPECT_EQ(LeArquivo(Troca("VENDAS.TXT")).rfind("V|9103|", 0), 0u);
    EXPECT_EQ(N("SELECT STATUS_EXPORTA FROM VENDAS WHERE COD_VEN = 9103"), 1);
}

TEST_F(Exportacao, ACancelledSaleGoesOnceMoreAndThenNoMore) {
    Passa();
    fs::remove(Troca("VENDAS.TXT"));
    // STATUS_EXPORTA is already 1 here, so what makes the sale pending again is the cancellation
    // together with EXPORTA_CANCELADA still at 0. The pass sets that second mark, which is why the
    // third pass finds nothing to write.
    Sql(base_.Db(), "UPDATE VENDAS SET CANCELADA_VEN = 1 WHERE COD_VEN = 9102");
    Passa();
    const std::string arq = LeArquivo(Troca("VENDAS.TXT"));
    EXPECT_EQ(arq.rfind("V|9102|", 0), 0u) << arq;
    EXPECT_EQ(arq.find("V|9101|"), std::string::npos);
    EXPECT_EQ(N("SELECT EXPORTA_CANCELADA FROM VENDAS WHERE COD_VEN = 9102"), 1);
    fs::remove(Troca("VENDAS.TXT"));
    Passa();
    EXPECT_FALSE(fs::exists(Troca("VENDAS.TXT")));  // 9103 still young, nothing else pending
}

TEST_F(Exportacao, AFileThatCannotBeWrittenMarksNothing) {
    // Without the exchange folder the file cannot be created. The log lies one level up, in the
    // station's own folder, so the error can still be recorded.
    fs::remove_all(pasta_.File("troca"));
    Passa();
    // Marks and file stand or fall together: a sale marked without a file would never reach the
    // outside system.
    EXPECT_EQ(N("SELECT COUNT(*) FROM VENDAS WHERE COD_VEN IN (9101, 9102) AND STATUS_EXPORTA = 0"), 2);
    EXPECT_NE(Log().find("  ->  Erro exportando venda M:"), std::string::npos) << Log();
}

TEST(ValorDoArquivo, TextFormsOfTheValues) {
    struct Caso {
        db::Value v;
        const char* texto;
    };
    // Decimals use a comma and drop trailing zeros, so 20.0 gives "20". A date and time at exactly
    // midnight loses its time part and reads like a plain date. A null gives empty text, and a bar
    // inside a text is left as it is.
    const Caso casos[] = {{db::Value(), ""},
                          {db::Value(-12), "-12"},
                          {db::Value(sys::Currency::FromDouble(12.5)), "12,5"},
                          {db::Value(sys::Currency::FromDouble(3)), "3"},
                          {db::Value(20.0), "20"},
                          {db::Value::Date(sys::EncodeDate(2026, 1, 2)), "02/01/2026"},
                          {db::Value::DateTime(sys::EncodeDateTime(2026, 1, 2, 0, 0, 0)), "02/01/2026"},
                          {db::Value::DateTime(sys::EncodeDateTime(2026, 1, 2, 8, 5, 3)), "02/01/2026 08:05:03"},
                          {db::Value("a|b"), "a|b"}};
    for (const Caso& c : casos) EXPECT_EQ(TextoDoValor(c.v), c.texto);
}

}  // namespace

namespace {

class ExportacaoFalha : public Exportacao {};

// The mark of sale 9102 refused by the database: its records stay out of
// the file, the other sale goes, and 9102 waits for a later pass.
TEST_F(ExportacaoFalha, ASaleThatFailsDropsItsRecordsAndItsMark) {
    // The exception has to exist, and be committed, before the trigger that names it is created.
    // Sql commits after each statement, so two calls in this order are enough.
    Sql(base_.Db(), "CREATE EXCEPTION E_TESTE_EXPORTA 'recusada'");
    // The trigger fires on updates only and is created after the seeding, so the fixture's own
    // inserts and its blanket UPDATE are not touched. From here on, whatever updates sale 9102
    // fails, the export's mark included.
    Sql(base_.Db(), "CREATE TRIGGER T_TESTE_EXPORTA FOR VENDAS BEFORE UPDATE AS BEGIN "
                    "IF (NEW.COD_VEN = 9102) THEN EXCEPTION E_TESTE_EXPORTA; END");
    Passa();
    const std::string arq = LeArquivo(Troca("VENDAS.TXT"));
    EXPECT_EQ(arq.rfind("V|9101|", 0), 0u);
    EXPECT_EQ(arq.find("|9102|"), std::string::npos) << arq;
    EXPECT_EQ(N("SELECT STATUS_EXPORTA FROM VENDAS WHERE COD_VEN = 9101"), 1);
    EXPECT_EQ(N("SELECT STATUS_EXPORTA FROM VENDAS WHERE COD_VEN = 9102"), 0);
    EXPECT_NE(Log().find("  ->  Erro exportando vendas COD: 9102 COO : 2D M:"), std::string::npos) << Log();
}

}  // namespace
