/*
 * Runs multi-statement SQL scripts through the fixture and checks what they leave in the database.
 * One script builds a table, a trigger and two procedures, which are then read back through plain
 * queries and through StoredProc, both as a row source and as a single call. A second script fails
 * halfway, to pin down the reported line and what survives the failure. Each test starts by
 * running its script, as the later steps depend on those objects.
 */
#include "fixture.h"

#include <platform/db/dberror.h>
#include <platform/db/storedproc.h>

using namespace platform::db;
using platform::db::testing::DbTest;

namespace {

// The rows are inserted without an ID, so the trigger numbers them 1 to 4 in script order. Company
// 1 therefore owns IDs 1, 2 and 4, and company 2 owns ID 3. Changing the order or the amounts
// changes the expected values in the tests below.
const char* const kScript = R"(
CREATE TABLE VENDA (ID INTEGER NOT NULL PRIMARY KEY, CODEMP INTEGER, TOTAL NUMERIC(18,4),
  CRIADO VARCHAR(20));
CREATE GENERATOR GEN_VENDA;

SET TERM ^ ;

/* fills ID and a marker; ';' inside the body must not split it */
CREATE TRIGGER VENDA_BI FOR VENDA ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_VENDA, 1);
  NEW.CRIADO = 'trigger';
END^

CREATE PROCEDURE VENDAS_EMPRESA (CODEMP INTEGER, MINIMO NUMERIC(18,4))
RETURNS (ID INTEGER, TOTAL NUMERIC(18,4), DOBRO NUMERIC(18,4)) AS
BEGIN
  FOR SELECT ID, TOTAL FROM VENDA WHERE CODEMP = :CODEMP AND TOTAL >= :MINIMO ORDER BY ID
      INTO :ID, :TOTAL DO
  BEGIN
    DOBRO = TOTAL * 2;
    SUSPEND;
  END
END^

CREATE PROCEDURE SOMA_EMPRESA (CODEMP INTEGER) RETURNS (QTD INTEGER, SOMA NUMERIC(18,4)) AS
BEGIN
  SELECT COUNT(*), SUM(TOTAL) FROM VENDA WHERE CODEMP = :CODEMP INTO :QTD, :SOMA;
END^

SET TERM ; ^

INSERT INTO VENDA (CODEMP, TOTAL) VALUES (1, 10.5);
INSERT INTO VENDA (CODEMP, TOTAL) VALUES (1, 99.9999);
INSERT INTO VENDA (CODEMP, TOTAL) VALUES (2, 50);
INSERT INTO VENDA (CODEMP, TOTAL) VALUES (1, 3);
COMMIT;
)";

class ScriptTest : public DbTest {};

TEST_F(ScriptTest, SetTermScriptCreatesTriggerAndSelectableProcedure) {
    Run(kScript);
    Query q(*db_);
    q.SetSQL("SELECT ID, TOTAL, DOBRO FROM VENDAS_EMPRESA(:CODEMP, :MINIMO)");
    q.ParamByName("codemp").SetAsInteger(1);
    // The text "5" has to reach a NUMERIC parameter as a number. It drops the sale of 3 and keeps
    // 10.5 and 99.9999, whose doubles are 21 and 199.9998.
    q.ParamByName("MINIMO").SetAsString("5");
    q.Open();
    std::vector<std::pair<int, std::string>> rows;
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.FieldByName("ID").AsInteger(), q.FieldByName("DOBRO").AsString());
    // The expected text has a decimal comma and no trailing zeros, so 21.0000 reads as "21".
    EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{{1, "21"}, {2, "199,9998"}}));

    Query t(*db_);
    t.SetSQL("SELECT DISTINCT CRIADO FROM VENDA");
    t.Open();
    EXPECT_EQ(t.FieldByName("CRIADO").AsString(), "trigger");
    EXPECT_EQ(t.RecordCount(), 1u);
}

TEST_F(ScriptTest, StoredProcSelectableAndExecutable) {
    Run(kScript);
    StoredProc sel(*db_, "vendas_empresa");
    sel.ParamByName("CODEMP").SetAsInteger(1);
    sel.ParamByName("MINIMO").SetAsInteger(0);
    sel.Open();
    EXPECT_EQ(sel.RecordCount(), 3u);
    sel.Close();

    StoredProc exec(*db_, "SOMA_EMPRESA");
    exec.ParamByName("CODEMP").SetAsInteger(1);
    exec.ExecProc();
    EXPECT_EQ(exec.ParamByName("QTD").AsInteger(), 3);
    // Raw counts ten-thousandths: 10.5 + 99.9999 + 3 gives 113.4999, held as 1134999.
    EXPECT_EQ(exec.ParamByName("SOMA").AsCurrency().Raw(), 1134999);  // 113,4999

    EXPECT_THROW(StoredProc(*db_, "NAO_EXISTE").ExecProc(), DbError);
    // No ExecProc here: the constructor itself must refuse a name that is not a plain identifier.
    EXPECT_THROW(StoredProc(*db_, "P; DROP TABLE VENDA"), DbError);
}

TEST_F(ScriptTest, FailingStatementNamesItsLineAndRollsBack) {
    const std::string script =
        "CREATE TABLE A (X INTEGER);\n"
        "INSERT INTO A VALUES (1);\n"
        "\n"
        "INSERT INTO NADA\n"
        "  VALUES (2);\n";
    try {
        Run(script);
        FAIL() << "bad script ran";
    } catch (const ScriptError& e) {
        // Lines count from 1 and include the blank one, and a statement is placed by its first
        // line, not by the line of its VALUES.
        EXPECT_EQ(e.Line(), 4);
        EXPECT_EQ(std::string(e.what()).rfind("line 4: ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("NADA"), std::string::npos) << e.what();
    }
    Query q(*db_);
    q.SetSQL("SELECT COUNT(*) FROM A");  // DDL stayed, the uncommitted insert did not
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);
}

}  // namespace
