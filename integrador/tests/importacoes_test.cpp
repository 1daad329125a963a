// The register imports against a database made from db/: the rows written,
// what an update leaves alone, the balance receivable, hashed passwords.
#include "integrador/importacoes.h"
#include "integrador/processos.h"
#include "integrador/tests/estacao.h"

#include <platform/db/lookup.h>
#include <platform/sys/process.h>
#include <platform/util/password.h>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace {

using namespace integrador;
using integrador::testing::Conta;
using integrador::testing::Sql;
namespace fs = std::filesystem;
namespace db = platform::db;
namespace sys = platform::sys;

class Importacao : public integrador::testing::Estacao {
protected:
    Importacao() {
        sys::SetFixedNow(sys::EncodeDateTime(2026, 12, 16, 21, 5, 9));
        // The tests count and list the receivables of customer 9001, so rows already there would
        // spoil the results.
        Sql(base_.Db(), "DELETE FROM CONTAS_RECEBER WHERE COD_CLI = 9001");
    }
    ~Importacao() override { sys::ClearFixedNow(); }
    // The data module connected to the station's database, as a cycle leaves it.
    TDM& Dm() {
        // Made on first use and then kept, so that a test can set callbacks on the module and
        // afterwards import with the same one.
        if (!dm_) dm_ = Conectado();
        return *dm_;
    }
    // Ends the module's connection. The tests call it after an import and before they read the
    // database, and the next Dm() builds a new module with no callbacks set.
    void Fecha() { dm_.reset(); }
    void Arquivo(const std::string& nome, const std::string& texto) {
        // Binary mode writes the \r\n exactly as given. The temporary stream closes at the end of
        // the statement, which matters because an import leaves alone a file that is still held
        // open.
        std::ofstream(Troca(nome), std::ios::binary) << texto;
    }
    db::Database& Base() {
        if (!base_.Db().Connected()) base_.Db().Open();
        return base_.Db();
    }
    std::string Texto(const std::string& sql) { return db::QueryString(Base(), sql); }
    // One line of CLIENTES.TXT. Only the fields that the tests vary are parameters: the operation,
    // the code, the balance, the days overdue and the blocking code. The rest is fixed, so the
    // expected rows can be spelled out.
    static std::string Cliente(const std::string& op, int cod, const std::string& saldo, const std::string& dias,
                               const std::string& bloq = "1") {
        return op + "||" + std::to_string(cod) + "||||Maria D'Avila|Rua das Flores, 10|12345678901|MG123|Centro|" +
               "30110012|Contagem|MG|(31)3333-4444||" + saldo + "|" + dias + "|500|" + bloq + "|30|\r\n";
    }
    std::unique_ptr<TDM> dm_;
};

TEST_F(Importacao, PaymentPlansComeInAndTheFileGoes) {
    Arquivo("FORMAS.TXT", "90|30/60 DIAS|1|33,6|2|30|30|\r\n91|A VISTA|0|0|1|0|0|\r\n92|CURTA|0|0|1|0\r\n\r\n");
    btnImportaFormasClick(Dm());
    Fecha();
    EXPECT_FALSE(fs::exists(Troca("FORMAS.TXT")));
    // The CAST to INTEGER rounds, so the 33,6 of the file shows as 34. The flag 1 in the third
    // field becomes S.
    EXPECT_EQ(Texto("SELECT NOME_TPV || '/' || POSSUI_ENTRADA || '/' || CAST(PERC_ENTRADA AS INTEGER) || '/' || "
                    "QTDPARCELAS_TPV || '/' || DIASPRIPARC_TPV || '/' || TABELA_PRECO_TPV FROM TIPO_VENDA WHERE COD_TPV = 90"),
              "30/60 DIAS/S/34/2/30/N");
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM TIPO_VENDA WHERE COD_TPV IN (91, 92)"), 1);
    const std::string log = Log();
    // The log is compared byte by byte, and its accented letters take one byte each: \xC7\xC3 is
    // the pair that would take four bytes in UTF-8.
    EXPECT_NE(log.find("  ->  IMPORTA\xC7\xC3O FORMAS INICIO\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("  ->  Arquivo FORMAS.TXT NCI  LinhaInv\xE1lida: 92|CURTA|0|0|1|0\r\n"), std::string::npos);
    EXPECT_NE(log.find("  ->  Importa\xE7\xE3o de FORMAS Concluida! \r\n"), std::string::npos);
}

TEST_F(Importacao, ACustomerUpdateKeepsWhatTheFileDoesNotCarryAndKeepsOneBalanceReceivable) {
    Arquivo("CLIENTES.TXT", Cliente("I", 9001, "150,00", "10", "5"));
    btnClientesClick(Dm());
    Fecha();
    // The register does not hold the raw fields: the apostrophe is dropped from the name, the 11
    // digits are punctuated as a person's number (F), the postal code gains its hyphen and the
    // telephone loses its own. Blocking code 5 gives S, and the next import shows that 7 gives N.
    EXPECT_EQ(Texto("SELECT NOME_CLI || '/' || CNPJ_CLI || '/' || FJ_CLI || '/' || CEPRES_CLI || '/' || TELRES_CLI || "
                    "'/' || BLOQUEADO_CLI || '/' || ATIVO_CLI || '/' || TIPO_CREDITO_CLI || '/' || CONTROLAR_LIMITE "
                    "FROM CLIENTE WHERE COD_CLI = 9001"),
              "Maria DAvila/123.456.789-01/F/30110-012/(31)33334444/S/S/PC/S");
    // The balance receivable is the one with no sale attached. Ten days overdue on 16 December
    // gives a due date of 6 December.
    EXPECT_EQ(Texto("SELECT VALOR_CTR || ' ' || DATA_CTR || ' ' || VENCTO_CTR FROM CONTAS_RECEBER "
                    "WHERE COD_CLI = 9001 AND COD_VENDA IS NULL"),
              "150.00 2026-12-01 2026-12-06");
    // A column the file does not carry survives the next import; 0 days overdue: due in a year.
    Sql(base_.Db(), "UPDATE CLIENTE SET EMAIL_CLI = 'maria@loja.com.br' WHERE COD_CLI = 9001");
    // A pending sale's receivable and another company's balance are not the served company's balance.
    Sql(base_.Db(), "INSERT INTO CONTAS_RECEBER (COD_CLI, COD_CTR, COD_EMP, SEQUENCIA_CTR, DATA_CTR, COD_VENDA, "
                    "VENCTO_CTR, VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (9001, 70001, 2, 1, "
                    "'2026-12-01', NULL, '2027-01-01', 80, 1, 1, 1)");
    Arquivo("CLIENTES.TXT", Cliente("I", 9001, "99,90", "0", "7"));
    btnClientesClick(Dm());
    Fecha();
    EXPECT_EQ(Texto("SELECT EMAIL_CLI || '/' || BLOQUEADO_CLI FROM CLIENTE WHERE COD_CLI = 9001"), "maria@loja.com.br/N");
    // LIST would join a second row with ';', so this single value proves that the old 150,00 was
    // replaced and not kept beside the new balance.
    EXPECT_EQ(Texto("SELECT LIST(VALOR_CTR || ' ' || VENCTO_CTR, ';') FROM CONTAS_RECEBER WHERE COD_CLI = 9001 "
                    "AND COD_EMP = 1"),
              "99.90 2027-12-16");
    // Balance 0: the balance receivable goes, the other company's stays.
    Arquivo("CLIENTES.TXT", Cliente("I", 9001, "0", "0"));
    btnClientesClick(Dm());
    Fecha();
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 9001 AND COD_EMP = 1"), 0);
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 9001 AND COD_EMP = 2"), 1);
    // "A" changes nothing, "E" deletes.
    Arquivo("CLIENTES.TXT", Cliente("A", 9001, "10", "0") + Cliente("E", 9002, "0", "0"));
    // Customer 9002 has to exist first, or the count of 1 below would not show that "E" removed
    // him.
    Sql(base_.Db(), "INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (9002, 'SAI')");
    btnClientesClick(Dm());
    Fecha();
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM CLIENTE WHERE COD_CLI IN (9001, 9002)"), 1);
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 9001 AND COD_EMP = 1"), 0);
}

// A customer whose code no register can hold: named in the log, skipped, and
// neither he nor a balance receivable of his is written; the file's other
// customer comes in and the file goes.
TEST_F(Importacao, ACustomerWithACodeNoRegisterHoldsIsNamedAndSkipped) {
    // The refused line comes first, so the arrival of 9001 also shows that the import carried on
    // after it.
    Arquivo("CLIENTES.TXT", Cliente("I", -5, "150,00", "10") + Cliente("I", 9001, "0", "0"));
    btnClientesClick(Dm());
    Fecha();
    EXPECT_FALSE(fs::exists(Troca("CLIENTES.TXT")));
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM CLIENTE WHERE COD_CLI < 1"), 0);
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI < 1"), 0);
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM CLIENTE WHERE COD_CLI = 9001"), 1);
    const std::string log = Log();
    EXPECT_NE(log.find("  ->  Arquivo CLIENTES.TXT ERRO  LinhaInv\xE1lida: I||-5||"), std::string::npos) << log;
    // The literal is split after \xF3 because a hex escape takes in every hex digit that follows,
    // and the d of "digo" is one.
    EXPECT_NE(log.find("  M: C\xF3" "digo -5 n\xE3o serve de chave do cadastro\r\n"), std::string::npos) << log;
}

TEST_F(Importacao, UsersArriveWithHashedPasswordsThatNeverReachTheLog) {
    Arquivo("USUARIOS.TXT", "I|901|  jo\xC3\xA3o da silva  | s3nh4 |S|\r\nI|902|x|s3nh4|N\r\nE|903|y|z|N|\r\n");
    Sql(base_.Db(), "INSERT INTO USUARIO (COD_USU, NOME_USU, SENHA_USU, COD_GRUPO) VALUES (903, 'SAI', 'x', 1)");
    btnUsuariosClick(Dm());
    Fecha();
    const auto r = db::QueryRow(Base(), "SELECT NOME_USU, SENHA_USU, OPERADOR_CAIXA, COD_GRUPO FROM USUARIO "
                                            "WHERE COD_USU = 901");
    ASSERT_TRUE(r);
    // The name is trimmed, put in capitals and cut to ten characters. The cut counts characters
    // and not bytes: the two-byte letter counts as one, and it keeps its lower case.
    EXPECT_EQ((*r)["NOME_USU"].AsString(), "JO\xC3\xA3O DA SI");
    // The column holds a hash, so the password can only be checked through VerifyPassword and not
    // by comparing texts.
    EXPECT_TRUE(platform::util::VerifyPassword("s3nh4", (*r)["SENHA_USU"].AsString()));
    EXPECT_EQ((*r)["SENHA_USU"].AsString().find("s3nh4"), std::string::npos);
    EXPECT_EQ((*r)["OPERADOR_CAIXA"].AsString(), "S");
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM EMPRESA_USUARIO WHERE COD_USU = 901 AND COD_EMP = 1"), 1);
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM USUARIO WHERE COD_USU IN (902, 903)"), 0);
    const std::string log = Log();
    // The logged line stops after the name: the password and what follows it are left out.
    EXPECT_NE(log.find("  ->  Arquivo USUARIOS.TXT NCI  LinhaInv\xE1lida: I|902|x|\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("s3nh4"), std::string::npos) << log;
}

TEST_F(Importacao, ASellerUpdateKeepsHisCommission) {
    // With the 5 bars before it this makes a line of 44 bars. The seller's code and name are the
    // only fields filled in.
    const std::string resto(39, '|');
    Arquivo("VENDEDORES.TXT", "I||||77|Carlos" + resto + "\r\n");
    btnvendedoresClick(Dm());
    Fecha();
    // Set between the two imports because the file has no value for it. The second import has to
    // change the name and leave this 3 alone.
    Sql(base_.Db(), "UPDATE VENDEDOR SET COMISSAO_VEND = 3 WHERE COD_VEND = 77");
    Arquivo("VENDEDORES.TXT", "I||||77|Carlos Lima" + resto + "\r\n");
    btnvendedoresClick(Dm());
    Fecha();
    EXPECT_EQ(Texto("SELECT NOME_VEND || '/' || ATIVO_VEND || '/' || CAST(COMISSAO_VEND AS INTEGER) FROM VENDEDOR "
                    "WHERE COD_VEND = 77"),
              "Carlos Lima/S/3");
}

TEST_F(Importacao, AFileItsWriterStillHoldsWaitsForALaterCycle) {
    Arquivo("FORMAS.TXT", "93|X|0|0|1|0|0|\r\n");
    TDM& dm = Dm();  // connected before the writer starts, which inherits no database of this test
    // The shell opens the file for appending on descriptor 3 and then becomes sleep through exec.
    // The process with this pid is therefore the one holding the file, and ending it lets the file
    // go.
    const auto escritor = sys::StartProcess("/bin/sh", {"-c", "exec 3>>'" + Troca("FORMAS.TXT") + "'; exec sleep 20"}, false);
    // Waits up to 100 x 20 ms = 2 s for the writer to have the file open. Without this the import
    // could run first and find a free file.
    for (int i = 0; i < 100 && !ArquivoEmUso(Troca("FORMAS.TXT")); ++i) usleep(20000);
    btnImportaFormasClick(dm);
    EXPECT_TRUE(fs::exists(Troca("FORMAS.TXT")));
    ::kill(escritor.pid, SIGTERM);
    // Once the process has been waited for, its descriptors are closed, so the second import
    // cannot still find the file in use.
    sys::WaitProcess(escritor.pid);
    btnImportaFormasClick(Dm());
    Fecha();
    EXPECT_FALSE(fs::exists(Troca("FORMAS.TXT")));
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM TIPO_VENDA WHERE COD_TPV = 93"), 1);
}

}  // namespace

namespace {

// The bar follows the records by whole percents and goes back to 0; asked to
// stop half way (the program ending), the import rolls back and keeps its file.
TEST_F(Importacao, AnImportMovesTheBarAndEndsAtOnceWhenTheProgramEnds) {
    std::string linhas;
    for (int i = 0; i < 40; ++i) linhas += Cliente("I", 9100 + i, "0", "0");
    Arquivo("CLIENTES.TXT", linhas);
    std::vector<std::pair<int, int>> passos;
    // The callbacks hold references to this test's locals, so the module must not outlive them.
    // Fecha destroys it well before they go.
    Dm().Progresso = [&](int p, int m) { passos.emplace_back(p, m); };
    int perguntas = 0;
    // Answers yes from the 21st question on, so some of the 40 customers have been handled by then
    // and the rollback has something to undo.
    Dm().Parar = [&] { return ++perguntas > 20; };
    btnClientesClick(Dm());
    Fecha();
    EXPECT_TRUE(fs::exists(Troca("CLIENTES.TXT")));
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM CLIENTE WHERE COD_CLI BETWEEN 9100 AND 9139"), 0);
    EXPECT_NE(Log().find("Erro Clientes: interrompida pelo encerramento do Integrador"), std::string::npos) << Log();
    ASSERT_FALSE(passos.empty());
    // The bar has to return to 0 after an interrupted import as well.
    EXPECT_EQ(passos.back(), std::make_pair(0, 0));

    passos.clear();
    // Fecha destroyed the module along with its Parar, so this one runs to the end. Progresso has
    // to be set again for the same reason.
    Dm().Progresso = [&](int p, int m) { passos.emplace_back(p, m); };
    btnClientesClick(Dm());
    Fecha();
    EXPECT_FALSE(fs::exists(Troca("CLIENTES.TXT")));
    EXPECT_EQ(Conta(base_.Db(), "SELECT COUNT(*) FROM CLIENTE WHERE COD_CLI BETWEEN 9100 AND 9139"), 40);
    // Guards the index size() - 2 below. With 40 records each one is worth 2.5 percent, so the
    // first and the last both move the bar: (1, 40) and (40, 40), followed by the return to (0,
    // 0).
    ASSERT_GE(passos.size(), 3u);
    EXPECT_EQ(passos.front(), std::make_pair(1, 40));
    EXPECT_EQ(passos[passos.size() - 2], std::make_pair(40, 40));
    EXPECT_EQ(passos.back(), std::make_pair(0, 0));
}

}  // namespace
