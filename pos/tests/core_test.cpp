/*
 * Exercises the station's data module and the functions around it against a temporary Firebird
 * database and ini files in a scratch folder. Tests built on the Estacao fixture prepare rows with
 * Sql, call a method of dm, then read the outcome back through Um, the session fields or the
 * messages gathered in avisos. Entrada extends that fixture with a version file for the sign-in
 * tests, while the plain TEST cases build what they need themselves. Within a test the steps build
 * on each other: rows, generator values and session fields left by one step are the starting point
 * of the next, so reordering them changes what is proved.
 */
#include "pos/core/sessao.h"
#include "pos/core/texto.h"
#include "segunda_empresa.h"
#include "station.h"

#include <platform/db/dberror.h>
#include <platform/sys/ini.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <tuple>
#include <cstdio>
#include <memory>

namespace pos {
namespace {

using testing::Escreve;
using testing::Estacao;
namespace sys = platform::sys;

// GEN_ID(GNT_COD_VENDA, 0) as isql-fb reads it from the file.
std::string GeradorPeloIsql(const std::string& banco) {
    // The SQL sits in single quotes so that the shell leaves RDB$DATABASE alone instead of
    // expanding $DATABASE. Error output is merged into standard output, so the caller finds
    // isql-fb's complaint in the returned text.
    const std::string cmd = "echo 'SELECT GEN_ID(GNT_COD_VENDA, 0) FROM RDB$DATABASE;' | isql-fb -q -user SYSDBA '" +
                            banco + "' 2>&1";
    // pclose is the deleter, so the pipe is closed and the child waited for on return. If popen
    // gives null the deleter is not run, the loop below is skipped and the result is an empty
    // string.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    // fgets takes at most 255 characters a turn; a longer line arrives in pieces, which the
    // appending joins again.
    std::array<char, 256> buf{};
    while (p && fgets(buf.data(), buf.size(), p.get())) out += buf.data();
    return out;
}

// Matches a whole line after trimming, because isql-fb pads its columns with blanks. With numero
// "42", the line "     42" matches, while "142" or "42 rows" does not; a plain find would accept
// all three.
bool ContemNumero(const std::string& saida, const std::string& numero) {
    for (const std::string& l : platform::util::SplitLines(saida))
        if (platform::util::Trim(l) == numero) return true;
    return false;
}

// The register's scale is read on its own: its port and speed only below 7,
// no index means no scale, and a failing read leaves no scale with its message.
TEST_F(Estacao, IndiceDaBalancaLidoSozinhoCom7QuandoFalha) {
    // indice is SQL text rather than a number so that the third case can write an unquoted NULL
    // into the column. Index 7 and NULL both end as 7 with port and speed 0, although the row
    // holds 3 and 9600 in each case.
    const struct {
        const char* indice;
        int esperado, porta, baud;
    } casos[] = {{"2", 2, 3, 9600}, {"7", 7, 0, 0}, {"NULL", 7, 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indice);
        Sql({std::string("UPDATE CAIXA SET INDICE_BALANCA = ") + c.indice +
             ", PORTA_BALANCA = 3, BAUD_BALANCA = 9600 WHERE COD_CAI = 1 AND COD_EMP = 1"});
        // Starting values that no case expects: -1 is neither 2 nor 7, and 5 is neither 3, 9600
        // nor 0. A field that BuscaIndiceBalanca failed to write would therefore show.
        dm.sessao.IndiceBalanca = -1;
        dm.sessao.PortaBalanca = dm.sessao.BaudBalanca = 5;
        ASSERT_TRUE(dm.BuscaDadosECF());
        EXPECT_EQ(dm.sessao.IndiceBalanca, -1);  // the register's row leaves the scale alone
        dm.BuscaIndiceBalanca();
        EXPECT_EQ(dm.sessao.IndiceBalanca, c.esperado);
        EXPECT_EQ(dm.sessao.PortaBalanca, c.porta);
        EXPECT_EQ(dm.sessao.BaudBalanca, c.baud);
    }
    // A NULL index is an ordinary answer, not a failure, so none of the three cases may have
    // produced a message.
    EXPECT_TRUE(avisos.empty());
    // The row now holds 1, so a read that worked would not answer 7. Renaming the speed column is
    // what makes the read fail in the database.
    Sql({"UPDATE CAIXA SET INDICE_BALANCA = 1 WHERE COD_CAI = 1 AND COD_EMP = 1",
         "ALTER TABLE CAIXA ALTER COLUMN BAUD_BALANCA TO BAUD_BALANCA_X"});
    dm.BuscaIndiceBalanca();
    EXPECT_EQ(dm.sessao.IndiceBalanca, 7);
    EXPECT_EQ(avisos, std::vector<std::string>{"Erro ao buscar o Índice da Balança"});
}

TEST_F(Estacao, GeradorDeVendaSobeAteOMaximoENuncaVolta) {
    // Sale 42 is the highest code. The first call may raise the generator to it, but once the
    // generator stands at 50 the two further calls must leave it there: moving back to 42 would
    // hand out codes already taken from the generator.
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CANCELADA_VEN) VALUES (42, 1, 1, 0)"});
    dm.AjustaGeradorVenda();
    tdb.Db().SetGenerator("GNT_COD_VENDA", 50);
    dm.AjustaGeradorVenda();
    dm.AjustaGeradorVenda();
    // GEN_ID with a step of 0 reads the generator without advancing it, so the check does not
    // disturb the value.
    EXPECT_EQ(tdb.Db().GenId("GNT_COD_VENDA", 0), 50);
    // Put below the highest sale again, so the next call has to lift it from 0 to 42; that is the
    // value looked for in the file afterwards.
    tdb.Db().SetGenerator("GNT_COD_VENDA", 0);
    dm.AjustaGeradorVenda();
    // Both connections are closed first because a separate process is about to open the same
    // database file.
    tdb.Db().Close();
    dm.IBDatabaseServer().Close();
    const std::string saida = GeradorPeloIsql(tdb.Path());
    // The test is skipped only when the output lacks 42 and also reports an error; "rror" matches
    // both "Error" and "error". Output without an error and without 42 goes on to fail below.
    if (saida.find("42") == std::string::npos && saida.find("rror") != std::string::npos)
        GTEST_SKIP() << "isql-fb could not open the file: " << saida;
    EXPECT_TRUE(ContemNumero(saida, "42")) << saida;
}

TEST_F(Estacao, SegundaConexaoUsaAContaDasConfiguracoes) {
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CANCELADA_VEN) VALUES (61, 1, 1, 0)"});
    platform::db::Database& u = dm.UDataBase();
    // Addresses are compared here, which shows two Database objects; that they are also two
    // attachments on the server is shown further down by their connection numbers.
    EXPECT_NE(&u, &dm.IBDatabaseServer());
    EXPECT_EQ(u.Settings().user, tdb.Settings().user);
    EXPECT_EQ(u.Settings().password, tdb.Settings().password);
    platform::db::TransactionScope scope(u.DefaultTransaction());
    platform::db::Query q(u);
    // The server itself says who is connected, rather than the settings object. Filtering on
    // CURRENT_CONNECTION leaves one row, this attachment's own, and the count of sale 61 shows
    // that this connection reads the same database, where the row has been committed.
    q.SetSQL("SELECT CURRENT_USER, (SELECT COUNT(*) FROM VENDAS WHERE COD_VEN = 61), MON$ATTACHMENT_ID "
             "FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    q.Open();
    ASSERT_FALSE(q.Eof());
    // Firebird keeps an unquoted user name in capitals, so the configured name is raised to
    // capitals before comparing.
    EXPECT_EQ(q.Fields(0).AsString(), platform::util::UpperCase(tdb.Settings().user));
    EXPECT_EQ(q.Fields(1).AsInteger(), 1);
    // Copied into a string before the query is closed, since it is needed after this transaction
    // has ended.
    const std::string conexao = q.Fields(2).AsString();
    q.Close();
    scope.Commit();
    // A connection of its own, not the main one.
    platform::db::TransactionScope principal(dm.IBTransaction());
    platform::db::Query m(dm.IBDatabaseServer());
    m.SetSQL("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    m.Open();
    // MON$ATTACHMENT_ID and CURRENT_CONNECTION number the same thing, so the two values can be
    // compared directly; equal numbers would mean both objects share one attachment.
    EXPECT_NE(m.Fields(0).AsString(), conexao);
    m.Close();
    principal.Commit();
}

TEST_F(Estacao, ItensDeContaLevamSuasLinhasDeCozinha) {
    // Product 10 has a print place and product 20 has none. Both get an account item and a kitchen
    // line with the same account and ORDEM, which is what the later checks tell them apart by.
    Sql({"INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL) VALUES (1, 10, 1)",
         "INSERT INTO CONTA_CLIENTE (CODIGO, COD_EMP, STATUS) VALUES (1, 1, 0)",
         "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT) VALUES (1, 1, 1, 10, 1)",
         "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT) VALUES (1, 2, 1, 20, 1)",
         "INSERT INTO COZINHA (COD_EMP, CODIGO, ORDEM, COD_PRO, QUANT) VALUES (1, 1, 1, 10, 1)",
         "INSERT INTO COZINHA (COD_EMP, CODIGO, ORDEM, COD_PRO, QUANT) VALUES (1, 1, 2, 20, 1)"});
    // The INSERT above does not name IMPRESSO, so this "N" is supplied by the database.
    EXPECT_EQ(Um("SELECT IMPRESSO FROM COZINHA WHERE ORDEM = 1"), "N");
    // Only the account item is updated, and no method of dm is called: the kitchen line going from
    // 1 to 3 is the database's own doing. The two flags are joined in one query, so "SS" means
    // both are set.
    Sql({"UPDATE ITENS_CONTA_CLIENTE SET QUANT = 3 WHERE ORDEM = 1"});
    EXPECT_EQ(Um("SELECT QUANT FROM COZINHA WHERE ORDEM = 1"), "3");
    EXPECT_EQ(Um("SELECT COZINHA || COPA FROM COZINHA WHERE ORDEM = 1"), "SS");
    // A product without a print place: its line is still removed with the item.
    Sql({"DELETE FROM ITENS_CONTA_CLIENTE WHERE ORDEM = 2"});
    EXPECT_EQ(Um("SELECT COUNT(*) FROM COZINHA WHERE ORDEM = 2"), "0");
    // The total guards against a delete that takes too much: of the two kitchen lines, the one for
    // ORDEM 1 must remain.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM COZINHA"), "1");
}

TEST_F(Estacao, ContasFechadasHaDoisDiasVaoParaOArquivo) {
    // The two accounts lie on either side of the limit: closed two days ago is archived, closed
    // yesterday stays. Each has one item, so the items can be seen to follow their account.
    Sql({"INSERT INTO CONTA_CLIENTE (CODIGO, COD_EMP, STATUS, DATA_FECHAMENTO) VALUES (1, 1, 1, CURRENT_DATE - 2)",
         "INSERT INTO CONTA_CLIENTE (CODIGO, COD_EMP, STATUS, DATA_FECHAMENTO) VALUES (2, 1, 1, CURRENT_DATE - 1)",
         "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO) VALUES (1, 1, 1, 10)",
         "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO) VALUES (2, 1, 1, 10)"});
    dm.ExecutaBackupContaCliente();
    // LIST joins the codes with commas, so "1" proves both which account is there and that it is
    // alone; with both archived the answer would hold two codes.
    EXPECT_EQ(Um("SELECT LIST(CODIGO) FROM CONTA_CLIENTE_BACKUP"), "1");
    EXPECT_EQ(Um("SELECT LIST(CODIGO) FROM ITENS_CONTA_CLIENTE_BACKUP"), "1");
    EXPECT_EQ(Um("SELECT LIST(CODIGO) FROM CONTA_CLIENTE"), "2");
    EXPECT_EQ(Um("SELECT LIST(CODIGO) FROM ITENS_CONTA_CLIENTE"), "2");
}

TEST_F(Estacao, ArquivoDeContasETudoOuNada) {
    // Account 1 is already archived: the copy fails and nothing moves.
    Sql({"INSERT INTO CONTA_CLIENTE (CODIGO, COD_EMP, STATUS, DATA_FECHAMENTO) VALUES (1, 1, 1, CURRENT_DATE - 3)",
         "INSERT INTO CONTA_CLIENTE (CODIGO, COD_EMP, STATUS, DATA_FECHAMENTO) VALUES (3, 1, 1, CURRENT_DATE - 3)",
         "INSERT INTO ITENS_CONTA_CLIENTE_BACKUP (CODIGO, ORDEM) VALUES (1, 1)",
         "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO) VALUES (1, 1, 1, 10)"});
    // Account 3 has no clash of its own. It is there to show that an account which could have been
    // archived is held back as well when another one fails.
    EXPECT_ANY_THROW(dm.ExecutaBackupContaCliente());
    // Only the archive of items was filled beforehand, so this table started empty. A count of 0
    // means that no account copied during the failed run was kept.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CONTA_CLIENTE_BACKUP"), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CONTA_CLIENTE"), "2");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE"), "1");
}

TEST_F(Estacao, ComandoQueFalhaDeixaLinhaEmLogsESobe) {
    // Longer than what LOGS keeps: of the 60 letters 45 are stored in TABELA. The statement below,
    // with its 500 letters, likewise exceeds the 400 characters kept in OBS.
    const std::string nome(60, 'Q');
    platform::db::Query q(dm.IBDatabaseServer());
    q.SetSQL("UPDATE TABELA_QUE_NAO_EXISTE SET X = 1 WHERE Y = '" + std::string(500, 'a') + "'\nAND Z = 2");
    EXPECT_ANY_THROW(dm.EXECUTA_QUERY(q, nome));
    // Undoes the main transaction before LOGS is read. The row is still found afterwards, so it
    // must be written outside that transaction; written inside it, the record of the failure would
    // vanish with the failed work.
    dm.IBTransaction().Rollback();
    EXPECT_EQ(Um("SELECT MODULO FROM LOGS"), "MVNFCE");
    EXPECT_EQ(Um("SELECT TABELA FROM LOGS"), std::string(45, 'Q'));
    const std::string obs = Um("SELECT OBS FROM LOGS");
    EXPECT_EQ(obs.size(), 400u);
    // Each SQL line an item of one comma-separated line, quoted where it holds a blank.
    EXPECT_EQ(obs.rfind("\"UPDATE TABELA_QUE_NAO_EXISTE SET X = 1 WHERE Y = 'aaa", 0), 0u);
    EXPECT_EQ(Um("SELECT USUARIO || '/' || COD_EMP FROM LOGS"), "1/1");
    ASSERT_EQ(avisos.size(), 1u);
    // rfind with position 0 looks only at the start of the text, so a result of 0 means "begins
    // with". What follows the fixed opening is left unchecked.
    EXPECT_EQ(avisos[0].rfind("Erro de Execução! Informe a Dravelin Informatica \r\r", 0), 0u);

    // A unit of work whose second statement fails keeps nothing of the first; its LOGS row stays.
    {
        // This scope is left without Commit, which rolls back whatever was done in it.
        platform::db::TransactionScope scope(dm.IBTransaction());
        platform::db::Query a(dm.IBDatabaseServer());
        a.SetSQL("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CANCELADA_VEN) VALUES (71, 1, 1, 0)");
        dm.EXECUTA_QUERY(a, "VENDAS");
        platform::db::Query b(dm.IBDatabaseServer());
        // The same sale as in the first statement, so the duplicate key makes it fail after the
        // first one has already succeeded.
        b.SetSQL("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CANCELADA_VEN) VALUES (71, 1, 1, 0)");
        EXPECT_ANY_THROW(dm.EXECUTA_QUERY(b, "VENDAS"));
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS WHERE COD_VEN = 71"), "0");
    // One row, from the failing statement alone: the successful insert leaves no trace in LOGS.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOGS WHERE TABELA = 'VENDAS'"), "1");
}

TEST_F(Estacao, FalhaRegistradaComoListaDeLinhasEDetalhesSoParaOUsuario1) {
    std::vector<std::string> detalhes;
    dm.DetalhesDoErro = [&](const std::string& nome, const std::string& erro) { detalhes.push_back(nome + "|" + erro); };
    // Expected OBS for each statement. An item is quoted when it holds a blank, a comma or a
    // quote, and an inner quote is doubled: the line X,Y becomes "X,Y" in quotes, so its comma is
    // not taken for a separator, while SELECT and FROM stay bare.
    struct Caso {
        std::string sql, obs;
    } casos[] = {
        {"SELECT X FROM NAO_EXISTE", "\"SELECT X FROM NAO_EXISTE\""},
        {"SELECT\nX,Y\nFROM\nNAO_EXISTE\nWHERE A = '\"'", "SELECT,\"X,Y\",FROM,NAO_EXISTE,\"WHERE A = '\"\"'\""},
    };
    for (const Caso& c : casos) {
        // Emptied on each round so that the single value read by Um can only be the row of this
        // case.
        Sql({"DELETE FROM LOGS"});
        platform::db::Query q(dm.IBDatabaseServer());
        q.SetSQL(c.sql);
        EXPECT_ANY_THROW(dm.ABRE_QUERY(q, "QConsulta"));
        dm.IBTransaction().Rollback();
        EXPECT_EQ(Um("SELECT OBS FROM LOGS"), c.obs) << c.sql;
    }
    // One call for each of the two failures, made while the session still belongs to user 1.
    ASSERT_EQ(detalhes.size(), 2u);
    EXPECT_EQ(detalhes[0].rfind("QConsulta|", 0), 0u);
    EXPECT_NE(detalhes[0].find("NAO_EXISTE"), std::string::npos);
    // Another user sees the message only.
    dm.sessao.CodUsu = 2;
    platform::db::Query q(dm.IBDatabaseServer());
    q.SetSQL("SELECT X FROM NAO_EXISTE");
    EXPECT_ANY_THROW(dm.ABRE_QUERY(q, "QConsulta"));
    dm.IBTransaction().Rollback();
    EXPECT_EQ(detalhes.size(), 2u);
    // Three failures gave three messages but only two sets of details: changing the user holds
    // back the details, not the message.
    EXPECT_EQ(avisos.size(), 3u);
}

TEST_F(Estacao, CodigoDoProdutoPeloCodigoDeBarras) {
    Sql({"INSERT INTO PRODUTO (COD_PRO, CODIGO_BARRA_PRO, VALOR_PRO) VALUES (7, '789', 4.5)",
         "INSERT INTO PRODUTO (COD_PRO, CODIGO_BARRA_PRO, VALOR_PRO) VALUES (8, '12', 1)"});
    // Blanks around the scanned text are ignored. The search is by barcode only, so "7", the code
    // of this very product, finds nothing; 0 stands for no product, and neither a miss nor an
    // empty text produces a message.
    EXPECT_EQ(dm.BuscaCodigoProduto(" 789 "), 7);
    EXPECT_EQ(dm.BuscaCodigoProduto("7"), 0);
    EXPECT_EQ(dm.BuscaCodigoProduto(""), 0);
    EXPECT_TRUE(avisos.empty());
    // A text the column cannot hold fails in the database: said, and no product.
    EXPECT_EQ(dm.BuscaCodigoProduto(std::string(40, '9')), 0);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], "Erro ao buscar o código do produto");
}

// A value by two keys answers only the row of both; "DIVERSOS" is the product of that very name.
TEST_F(Estacao, ValorPorDuasChavesEProdutoDiversos) {
    Sql({"INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (7, 1, 'UM')",
         "INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI) VALUES (8, 2, 'DOIS')"});
    // Register 8 exists only in company 2. Asking for it in company 1 gives an empty string, which
    // shows that both keys are applied and not just the first.
    EXPECT_EQ(dm.RetornaStringTabela2("DESC_CAI", "CAIXA", "COD_CAI", 8, "COD_EMP", 2), "DOIS");
    EXPECT_EQ(dm.RetornaStringTabela2("DESC_CAI", "CAIXA", "COD_CAI", 8, "COD_EMP", 1), "");
    EXPECT_EQ(dm.LocalizaDiversos(), 0);
    // "DIVERSOS 2" gets the lower code on purpose: a search by prefix could answer 41, whereas an
    // exact match can only answer 42. Before these rows exist the answer is 0.
    Sql({"INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (41, 'DIVERSOS 2')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (42, 'DIVERSOS')"});
    EXPECT_EQ(dm.LocalizaDiversos(), 42);
}

TEST_F(Estacao, NomesDeTabelaECampoSaoConferidos) {
    // An ordinary call comes first, to show that the check lets normal names through. Table and
    // column names cannot be bound as parameters, so they become part of the SQL text and anything
    // beyond a name has to be refused with DbError; the next lines try this in the field, the new
    // column and its type.
    EXPECT_EQ(dm.RetornaStringTabela("RAZAO_EMP", "EMPRESA", "COD_EMP", 1).empty(), false);
    EXPECT_THROW(dm.RetornaStringTabela("RAZAO_EMP FROM EMPRESA --", "EMPRESA", "COD_EMP", 1), platform::db::DbError);
    EXPECT_THROW(dm.CriarCampoSenaoExistir("VENDAS", "X; DROP TABLE VENDAS", "INTEGER"), platform::db::DbError);
    EXPECT_THROW(dm.CriarCampoSenaoExistir("VENDAS", "X", "INTEGER; DROP TABLE VENDAS"), platform::db::DbError);
    EXPECT_EQ(dm.CriarCampoSenaoExistir("VENDAS", "DataValidacao", "TIMESTAMP"), 0);
    // After the refused calls the schema must still be complete, so none of the rejected texts was
    // partly carried out.
    EXPECT_TRUE(dm.VerificaEsquema().empty());
    EXPECT_EQ(TDM::RetiraPonto("1..2,,3.4"), "1234");
}

// The connection opened on another thread while the program makes its
// windows: Conecta with the same settings takes it, or throws what opening it
// threw (the same text a plain Conecta shows); other settings open anew; a
// data module left before Conecta waits for the opening and closes it.
TEST(ConexaoEmSegundoPlano, ConectaTomaAConexaoOuOErroDela) {
    // Declared before every TDM in this test, so it is destroyed last and the database file
    // outlives the connections made to it.
    db::testing::TempDatabase tdb;
    platform::db::ConnectionSettings ausente = tdb.Settings();
    ausente.database = tdb.Settings().database + ".nao-existe";
    // The reference text comes from a data module that never opened in the background. The
    // assertion after the catch makes sure the plain Conecta did throw; otherwise the later
    // comparison would be against an empty string.
    std::string erroDireto;
    try {
        TDM direto;
        direto.Conecta(ausente);
    } catch (const std::exception& e) {
        erroDireto = e.what();
    }
    ASSERT_FALSE(erroDireto.empty());

    // Reads the user name back from the server. USER_SESSION values belong to one attachment, so
    // finding the name proves that it was set on the very connection dm is using. The cursor is
    // closed before the commit, and the name is copied out before that.
    auto conexao = [](TDM& dm) {
        platform::db::TransactionScope scope(dm.IBTRLeitura());
        platform::db::Query q(dm.IBDatabaseServer(), dm.IBTRLeitura());
        q.SetSQL("SELECT RDB$GET_CONTEXT('USER_SESSION', 'USER_NAME') FROM RDB$DATABASE");
        q.Open();
        const std::string nome = q.Fields(0).AsString();
        q.Close();
        scope.Commit();
        return nome;
    };
    {
        // Each block has its own TDM, destroyed at the closing brace, so no connection or
        // background opening carries over to the next case.
        TDM dm;
        dm.AbreEmSegundoPlano(tdb.Settings());
        dm.sessao.NomeUsu = "ADM";  // the session's values are written at Conecta
        dm.Conecta(tdb.Settings());
        EXPECT_TRUE(dm.Conectado());
        EXPECT_EQ(conexao(dm), "ADM");
    }
    {
        TDM dm;
        dm.AbreEmSegundoPlano(ausente);
        try {
            dm.Conecta(ausente);
            // ADD_FAILURE records the failure without throwing by default, so reaching it does not
            // lead into the catch below.
            ADD_FAILURE() << "connected to a missing database";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), erroDireto);
        }
        EXPECT_FALSE(dm.Conectado());
    }
    {
        TDM dm;
        dm.AbreEmSegundoPlano(ausente);
        // The background opening of the missing file fails, but that error belongs to settings no
        // longer asked for, so it must not come out of this call.
        dm.Conecta(tdb.Settings());
        EXPECT_TRUE(dm.Conectado());
        EXPECT_EQ(dm.IBDatabaseServer().Settings().database, tdb.Settings().database);
    }
    {
        TDM dm;
        dm.AbreEmSegundoPlano(tdb.Settings());
        // The reverse case: a good connection is ready or on its way, yet it may not stand in for
        // the different settings asked for here. The call has to fail and leave the module
        // unconnected.
        EXPECT_THROW(dm.Conecta(ausente), std::exception);
        EXPECT_FALSE(dm.Conectado());
    }
    {
        TDM dm;
        // Conecta is not called, so the block's end destroys the module while the opening may
        // still be running. There is nothing to assert; the case passes by leaving the block
        // without a crash or a hang.
        dm.AbreEmSegundoPlano(tdb.Settings());
    }
}

TEST(Configuracao, ValoresPadraoSaoGravadosDeVolta) {
    sys::TempFolder pasta("pos-config");
    // The last key is present but empty, which counts as missing: the default is used and also
    // written back to the file.
    Escreve(pasta.File("PafEcf.ini"), "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=2\nCNPJ_CREDENCIADORA=\n");
    // "x" is not a usable value for the switch. It loads as false and is replaced on disk by "0".
    Escreve(pasta.File("dovuzazodav.ini"), "[REFORMA_FISCAL]\nATIVARCALCULO=x\n");
    const Configuracao c = CarregaConfiguracao(pasta.Path());
    EXPECT_EQ(c.CnpjCredenciadora, "20370190000146");
    EXPECT_EQ(c.CodCaixa, 2);
    EXPECT_FALSE(c.AtivarCalculo);
    // Skin pictures of the program folder, found whatever the letter case on disk.
    EXPECT_EQ(c.FundoCaixa, pasta.File("Skin/fundo.jpg"));
    EXPECT_EQ(c.LogoRestaurante, pasta.File("Skin/logores.jpg"));
    // Opened again from disk after the load, so the checks see what was written and not just what
    // the returned structure holds.
    sys::TIniFile paf(pasta.File("PafEcf.ini"));
    EXPECT_EQ(paf.ReadString("ConfiguracaoLocal", "CNPJ_CREDENCIADORA"), "20370190000146");
    // The section was not in the file written above, so all six pairs come from the defaults.
    // Comparing vectors also fixes their order and rules out extra keys.
    const std::vector<std::pair<std::string, std::string>> frx = {
        {"FRXsImpressora", "Default"}, {"FRXsVisualiza", "N"}, {"FRXsSetup", "N"},
        {"FRXMargem", "0"}, {"FRXTamanhoColuna", "40"}, {"FRXMargemColuna", "0"}};
    EXPECT_EQ(paf.ReadSectionValues("IMPRESSAO_FRX"), frx);
    EXPECT_EQ(sys::TIniFile(pasta.File("dovuzazodav.ini")).ReadString("REFORMA_FISCAL", "ATIVARCALCULO"), "0");
    // Neither this section nor the key was in the file, so the load created both. Only its
    // presence is checked, not its value.
    EXPECT_FALSE(sys::TIniFile(pasta.File("dovuzazodav.ini")).ReadString("ConfiguracaoLocal", "DATA_VERFICA_PENDENTES").empty());

    // An empty value gets a default, but a register number that is not a number is an error: the
    // load throws instead of carrying on with some other register.
    Escreve(pasta.File("PafEcf.ini"), "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=A\n");
    EXPECT_ANY_THROW(CarregaConfiguracao(pasta.Path()));
}

TEST(Configuracao, ChavesDeConfiguracaoSimplesOuEmbaralhadas) {
    sys::TempFolder pasta("pos-conf");
    Configuracao c;
    // The folder is still empty here; a missing file answers false rather than throwing.
    EXPECT_FALSE(BuscaParametrosConf(pasta.Path(), c));
    Escreve(pasta.File("PafEcf.ini"), "[OUTROS]\nPARAMETROS=SNS\n");
    EXPECT_TRUE(BuscaParametrosConf(pasta.Path(), c));
    // One letter for each flag, in order: "SNS" gives true, false, true.
    EXPECT_TRUE(c.ParametroConf1 && !c.ParametroConf2 && c.ParametroConf3);
    // An older file: scrambled, read with the key setting once and kept plain.
    Escreve(pasta.File("PafEcf.ini"), "[OUTROS]\nSTRING=" + Criptografa("NSN", "7391") + "\n");
    // The scrambled text is there but the key setting is not, so it cannot be read and the answer
    // is false. Adding the key in the other ini file is the only change before the same call
    // succeeds.
    EXPECT_FALSE(BuscaParametrosConf(pasta.Path(), c));
    Escreve(pasta.File("dovuzazodav.ini"), "[ConfiguracaoLocal]\nCHAVE_PARAMETROS=7391\n");
    EXPECT_TRUE(BuscaParametrosConf(pasta.Path(), c));
    EXPECT_TRUE(!c.ParametroConf1 && c.ParametroConf2 && !c.ParametroConf3);
    sys::TIniFile paf(pasta.File("PafEcf.ini"));
    // The successful read has replaced STRING by the plain PARAMETROS, so the key setting is no
    // longer needed for later reads.
    EXPECT_EQ(paf.ReadString("OUTROS", "PARAMETROS"), "NSN");
    EXPECT_FALSE(paf.ValueExists("OUTROS", "STRING"));
    // A letter other than S or N makes the whole text invalid, even though the first and last
    // letters are good.
    Escreve(pasta.File("PafEcf.ini"), "[OUTROS]\nPARAMETROS=SXN\n");
    EXPECT_FALSE(BuscaParametrosConf(pasta.Path(), c));
}

// Fixture for the sign-in tests: the station of Estacao plus control over its version file, so
// that a test can make the station agree or disagree with the rows in VERSAO.
class Entrada : public Estacao {
protected:
    // Writes just the version and release keys. The Produto key that a test finds afterwards has
    // therefore been added by VerificaVersao.
    void Versao(const std::string& versao, const std::string& release) {
        Escreve(pasta.File("versao.txt"), "[Controle]\nversao=" + versao + "\nRelease=" + release + "\n");
    }
};

TEST_F(Entrada, VersaoMaisNovaComparadaComoNumero) {
    Versao("7", "12");
    // The version ranks before the release: 7.12 is newer than 6.99 although 99 is greater than
    // 12. The station is at 7.12, so the answer is empty, meaning no objection.
    Sql({"DELETE FROM VERSAO", "INSERT INTO VERSAO (IDVERSAO, NUM_VERSAO, NUM_RELEASE) VALUES (1, '6', '99')",
         "INSERT INTO VERSAO (IDVERSAO, NUM_VERSAO, NUM_RELEASE) VALUES (2, '7', '12')"});
    EXPECT_EQ(VerificaVersao(dm, pasta.Path()), "");
    EXPECT_EQ(sys::TIniFile(pasta.File("versao.txt")).ReadString("Controle", "Produto"), "MVNFCE");
    // Release 9 has the highest id and would also be the greatest if compared as text, since "9"
    // sorts after "12". As a number it is older, so 7.12 remains the server's version and the
    // station is still accepted.
    Sql({"INSERT INTO VERSAO (IDVERSAO, NUM_VERSAO, NUM_RELEASE) VALUES (3, '7', '9')"});
    EXPECT_EQ(VerificaVersao(dm, pasta.Path()), "");
    Versao("7", "11");
    EXPECT_EQ(VerificaVersao(dm, pasta.Path()),
              "Versão do PDV difere da versão do SERVIDOR!\rVersão do PDV: 7.11\rVersão do Servidor: 7.12");
    sys::DeleteFile(pasta.File("versao.txt"));
    EXPECT_EQ(VerificaVersao(dm, pasta.Path()), "Arquivo versao.txt não encontrado!\rFavor reinstalar o sistema.");
}

TEST_F(Entrada, UsuarioSenhaESupervisor) {
    EXPECT_EQ(Entrar(dm, "NINGUEM", "1234"), ResultadoEntrada::UsuarioNaoCadastrado);
    EXPECT_EQ(Entrar(dm, "ADM", "123"), ResultadoEntrada::SenhaInvalida);
    // Cleared so that the 1 expected after the sign-in can only have been put there by Entrar. The
    // name is given with blanks around it, which are ignored.
    dm.sessao.CodUsu = 0;
    EXPECT_EQ(Entrar(dm, " ADM ", "1234"), ResultadoEntrada::Ok);
    EXPECT_EQ(dm.sessao.CodUsu, 1);
    EXPECT_EQ(Um("SELECT RDB$GET_CONTEXT('USER_SESSION', 'USER_COD') FROM RDB$DATABASE"), "");  // other attachment
    EXPECT_TRUE(UsuarioSupervisor(dm, 1));

    // A user whose password is right but whose group lacks the supervisor mark, needed to tell "no
    // permission" apart from "wrong password".
    Sql({"INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N')",
         "INSERT INTO USUARIO (COD_USU, NOME_USU, SENHA_USU, COD_GRUPO) VALUES (2, 'ANA', '" +
             platform::util::HashPassword("9", 1000) + "', 2)"});
    EXPECT_FALSE(UsuarioSupervisor(dm, 2));
    TAuthUser r;
    EXPECT_EQ(ConfereSupervisor(dm, "ANA", "9", r), ResultadoSupervisor::SemPermissao);
    // Unlike the name in Entrar, the password is compared as typed: the trailing blank alone makes
    // it wrong.
    EXPECT_EQ(ConfereSupervisor(dm, "ADM", "1234 ", r), ResultadoSupervisor::SenhaInvalida);
    EXPECT_EQ(ConfereSupervisor(dm, "ZE", "1", r), ResultadoSupervisor::NaoEncontrado);
    // The same r went through all three refusals, so none of them may have marked it as
    // authorised. Only the accepted call below sets the mark and the user code.
    EXPECT_FALSE(r.AUTORIZADO);
    EXPECT_EQ(ConfereSupervisor(dm, "ADM", "1234", r), ResultadoSupervisor::Ok);
    EXPECT_TRUE(r.AUTORIZADO);
    EXPECT_EQ(r.COD_USUARIO, 1);
}

TEST_F(Entrada, EmpresaECabecalhoDoCupom) {
    // Three stages: 0 means that no company is configured, 9 is configured but has no row, and 1
    // exists. The empty answer for the last also fills the session fields checked next.
    dm.config.CodEmp = 0;
    EXPECT_EQ(VerificaEmpresa(dm), "Empresa não configurada!");
    dm.config.CodEmp = 9;
    EXPECT_EQ(VerificaEmpresa(dm), "Empresa não cadastrada");
    dm.config.CodEmp = 1;
    EXPECT_EQ(VerificaEmpresa(dm), "");
    EXPECT_FALSE(dm.sessao.RazaoEmp.empty());
    EXPECT_EQ(dm.sessao.CnpjEmpNum, platform::util::OnlyNumbers(dm.sessao.CnpjEmp));
    GravarINI(dm, pasta.Path());
    sys::TIniFile ini(pasta.File("OrviECF001.ini"));
    // The expected header lines are put together from the company's row, so the test holds
    // whatever data the fixture loads, while the labels, separators and order are fixed here.
    EXPECT_EQ(ini.ReadString("Cabecalho", "LIN003"),
              "CNPJ: " + Um("SELECT CNPJ_EMP FROM EMPRESA WHERE COD_EMP = 1") + "   IE: " +
                  Um("SELECT INSC_EMP FROM EMPRESA WHERE COD_EMP = 1"));
    EXPECT_EQ(ini.ReadString("Cabecalho", "LIN001"),
              Um("SELECT END_EMP || ', ' || NUMERO_EMP || ' - ' || BAI_EMP FROM EMPRESA WHERE COD_EMP = 1"));
}

TEST_F(Entrada, TrocaDeSenhaGuardaOHash) {
    EXPECT_EQ(AlterarSenha(dm, "", "1234", "a", "a").mensagem, "Digite o Nome do Usuário");
    EXPECT_EQ(AlterarSenha(dm, "ADM", "1234", "novo", "outro").mensagem, "Nova Senha não Confere");
    EXPECT_EQ(AlterarSenha(dm, "ZE", "1", "n", "n").mensagem, "Usuário não Cadastrado");
    EXPECT_EQ(AlterarSenha(dm, "ADM", "errada", "n", "n").mensagem, "Senha atual não confere");
    // Blanks around the new password are dropped before the two entries are compared, so " nova "
    // and "nova" agree, and the sign-in below works with "nova". That the current password is
    // still accepted here shows that the four refusals above changed nothing.
    const auto r = AlterarSenha(dm, "ADM", "1234", " nova ", "nova");
    EXPECT_TRUE(r.gravou);
    EXPECT_EQ(r.mensagem, "Senha Atualizada com sucesso");
    // The stored text must not contain the typed word anywhere; the two sign-ins that follow show
    // that the new password works and the old one has stopped working.
    EXPECT_EQ(Um("SELECT SENHA_USU FROM USUARIO WHERE COD_USU = 1").find("nova"), std::string::npos);
    EXPECT_EQ(Entrar(dm, "ADM", "nova"), ResultadoEntrada::Ok);
    EXPECT_EQ(Entrar(dm, "ADM", "1234"), ResultadoEntrada::SenhaInvalida);
}

TEST_F(Entrada, TokenDeLinhaDeComandoValeUmaVezEComAsMesmasConferencias) {
    // EntrarPorToken checks the version as well, so the version file must be in place and match
    // before the token itself can be tested.
    Versao("7", "12");
    const std::string token = CriaTokenEntrada(pasta.Path(), "ADM");
    struct stat st {};
    ASSERT_EQ(::stat(token.c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits; 0600 lets only the owner read or
    // write the token.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    dm.sessao.CodUsu = 0;
    EXPECT_EQ(EntrarPorToken(dm, pasta.Path(), "ADM", token), "");
    EXPECT_EQ(dm.sessao.CodUsu, 1);
    // Using the token removes its file, which is what limits it to one use: the second attempt
    // with the same path is answered like a wrong password.
    EXPECT_FALSE(sys::FileExists(token));
    EXPECT_EQ(EntrarPorToken(dm, pasta.Path(), "ADM", token), "Senha Inválida");

    const std::string outro = CriaTokenEntrada(pasta.Path(), "ADM");
    // A token holds only for the user it was made for; offering it under another name is refused.
    EXPECT_FALSE(ConsomeTokenEntrada(outro, "ANA"));
    const std::string aberto = CriaTokenEntrada(pasta.Path(), "ADM");
    ::chmod(aberto.c_str(), 0644);
    // User and token match here, so the widened file mode is the only reason left for the refusal.
    EXPECT_FALSE(ConsomeTokenEntrada(aberto, "ADM"));
    // The version check holds for the command line too.
    Versao("7", "11");
    // The token is newly made for the right user, so the refusal comes from the version, now 7.11.
    EXPECT_NE(EntrarPorToken(dm, pasta.Path(), "ADM", CriaTokenEntrada(pasta.Path(), "ADM")), "");
}

TEST(RegrasDaEstacao, TefRelogioEscalaEPendentes) {
    // The code is compared as text, not as a number: "00001" gives 4 while "1" gives 1. Other
    // numbers pass through unchanged, and a blank text falls back to the second argument.
    EXPECT_EQ(TipoTEFDe("00001", 0), 4);
    EXPECT_EQ(TipoTEFDe("1", 0), 1);
    EXPECT_EQ(TipoTEFDe("99", 0), 99);
    EXPECT_EQ(TipoTEFDe("  ", 3), 3);

    // Times are counted in days, so 58.0 / 1440 is 58 minutes. A fixed moment at 14:00 keeps the
    // shifted times within the same day.
    const sys::TDateTime agora = sys::EncodeDateTime(2026, 12, 19, 14, 0, 0);
    EXPECT_TRUE(RelogioECFAceito(agora - 58.0 / 1440, agora));
    // The limit lies above 58 minutes, and a full hour is already too much.
    EXPECT_FALSE(RelogioECFAceito(agora - 60.0 / 1440, agora));
    EXPECT_TRUE(RelogioECFAceito(agora + 58.0 / 1440, agora));
    // The hour is the same but the day differs, so the date takes part in the comparison and not
    // only the time of day.
    EXPECT_FALSE(RelogioECFAceito(agora - 1, agora));

    EXPECT_DOUBLE_EQ(FatorAlturaForm(800, 600), 88.125);
    EXPECT_DOUBLE_EQ(FatorAlturaForm(1920, 1080), 164.0625);
    // 1024 by 768 is the size at which forms keep their height, a factor of 100; the smaller
    // screen comes out below it and the larger one above.
    EXPECT_DOUBLE_EQ(FatorAlturaForm(1024, 768), 100);

    // The count is padded to three digits, and exactly one pending document switches the whole
    // sentence to the singular.
    EXPECT_EQ(TextoNFCePendentes(12), "Foram encontradas no sistema: 012 NFC-e Pendentes!");
    EXPECT_EQ(TextoNFCePendentes(1), "Foi encontrado no sistema: 001 NFC-e Pendente!");
}

TEST_F(Estacao, ConsultasDaVendaEFichaDoDia) {
    Sql({"INSERT INTO PRODUTO (COD_PRO, CODIGO_BARRA_PRO, VALOR_PRO) VALUES (7, '789', 4.5)",
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (7, 1, 1, 2.5)",
         "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (7, 1, 2, -1)",
         "INSERT INTO TIPO_VENDA (COD_TPV, TABELA_PRECO_TPV) VALUES (2, 'P')",
         "INSERT INTO GRUPO_TECLAS (TECLA) VALUES ('A')"});
    // Currency counts in ten-thousandths, so raw 15000 is 1.5: the 2.5 and the -1 of the two
    // storage places added up. Company 2 has no stock row, which gives zero.
    EXPECT_EQ(dm.BuscaEstoqueProduto(7, 1), Currency::FromRaw(15000));
    EXPECT_EQ(dm.BuscaEstoqueProduto(7, 2), Currency());
    EXPECT_EQ(dm.BuscaValorProduto(" 789 "), Currency::FromRaw(45000));
    dm.TabelaPreco(2);
    EXPECT_EQ(dm.TabelaPrecoPrazo, 1);
    // Type 9 has no row. The value must go back to 0 instead of keeping the 1 left by type 2, or a
    // sale would use the previous type's price table.
    dm.TabelaPreco(9);
    EXPECT_EQ(dm.TabelaPrecoPrazo, 0);
    EXPECT_TRUE(dm.VerificaTecla(U'A'));
    EXPECT_FALSE(dm.VerificaTecla(U'B'));
    dm.VerificaFicha();
    // The second call on the same day must add nothing. The query below joins the row count and
    // the length of the code, so "1/3" means one row with a code of three characters.
    dm.VerificaFicha();
    EXPECT_EQ(Um("SELECT COUNT(*) || '/' || CHAR_LENGTH(MAX(CODIGO)) FROM FICHA_CV WHERE DATA = CURRENT_DATE"), "1/3");
    Sql({"UPDATE CAIXA SET TP_EMISSAO = 2"});
    // With TP_EMISSAO at 2 the answer is true although false is passed in, and the setting is
    // saved as "S" in the ini file.
    EXPECT_TRUE(dm.SetVendaEspelho(false));
    EXPECT_EQ(sys::TIniFile(pasta.File("PafEcf.ini")).ReadString("ConfiguracaoLocal", "VENDA_ESPELHO"), "S");
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Estacao, IndiceGerencialEPendentes) {
    Sql({"UPDATE CAIXA SET INDICE_GER_MESA = '07', INDICE_GER_OS = '03' WHERE COD_CAI = 1"});
    // A trailing blank does not matter but letter case does: "mesa" misses the register's "07" and
    // gets "01".
    EXPECT_EQ(dm.IndiceRelGerencial("MESA "), "07");
    EXPECT_EQ(dm.IndiceRelGerencial("mesa"), "01");
    EXPECT_EQ(dm.IndiceRelGerencial("OS"), "03");
    std::vector<std::string> vendas;
    // Twelve sales of today with a number and series, marked OFFLINE and without key or protocol.
    // They are the ones that must be counted; the thirteenth, added after the loop, must not.
    for (int i = 1; i <= 12; ++i)
        vendas.push_back("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, CANCELADA_VEN, NFCE_SERIE, NFCE_NUM, "
                         "NFCE_CANCELADA, INUTILIZADA, OFFLINE) VALUES (" + std::to_string(i) +
                         ", 1, 1, CURRENT_DATE, 0, 1, " + std::to_string(i) + ", 'N', 0, 1)");
    // Sent and authorised: not pending.
    vendas.push_back("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, CANCELADA_VEN, NFCE_SERIE, NFCE_NUM, "
                     "NFCE_CANCELADA, INUTILIZADA, OFFLINE, CHAVE_NFCE, NFCE_PROTOCOLO) VALUES (13, 1, 1, CURRENT_DATE, "
                     "0, 1, 13, 'N', 0, 0, 'K', 'P')");
    Sql(vendas);
    const int n = dm.ContaNFCePendentes(sys::Date());
    EXPECT_EQ(n, 12);
    EXPECT_EQ(TextoNFCePendentes(n), "Foram encontradas no sistema: 012 NFC-e Pendentes!");
    // The same rows asked for with tomorrow's date give 0, so the date passed in does restrict the
    // count.
    EXPECT_EQ(dm.ContaNFCePendentes(sys::Date() + 1), 0);
}

// Each company has its own register 1: its name and NFC-e series are this company's.
TEST_F(Estacao, ORegistradorEDaEmpresa) {
    pos::testing::GravaSegundaEmpresa(tdb.Db());
    Sql({"UPDATE CAIXA SET DESC_CAI = 'CAIXA DA SEGUNDA', NFCE_SERIE = 7 WHERE COD_EMP = 2",
         "UPDATE CAIXA SET DESC_CAI = 'CAIXA DA PRIMEIRA', NFCE_SERIE = 3 WHERE COD_EMP = 1"});
    for (const auto& [empresa, nome, serie] : {std::tuple{1, "CAIXA DA PRIMEIRA", "3"}, {2, "CAIXA DA SEGUNDA", "7"}}) {
        // Only the session's company changes between rounds, so a different name and series can
        // come from nothing but the company being part of the search.
        dm.sessao.CodEmp = empresa;
        EXPECT_EQ(dm.CampoDoCaixa("DESC_CAI"), nome);
        EXPECT_EQ(dm.CampoDoCaixa("NFCE_SERIE"), serie);
    }
    // Company 3 has no register row; the answer is an empty string, not another company's data.
    dm.sessao.CodEmp = 3;
    EXPECT_EQ(dm.CampoDoCaixa("DESC_CAI"), "");
}

TEST_F(Estacao, UltimoCupomDoDia) {
    EXPECT_EQ(dm.UltimoCOOVendido(), 0);
    // The sale of yesterday has the higher code, 9 against 5, and a greater coupon number. Getting
    // 321 shows that the day is applied before the last sale is picked.
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN) VALUES "
         "(5, 1, 1, CURRENT_DATE, 0, 321)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN) VALUES "
         "(9, 1, 1, CURRENT_DATE - 1, 0, 999)"});
    EXPECT_EQ(dm.UltimoCOOVendido(), 321);
    // Sale 6 is now today's last one and is cancelled. The answer becomes -1 and does not fall
    // back to the 321 of sale 5, so -1 is distinct from the 0 of a day without sales.
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN) VALUES "
         "(6, 1, 1, CURRENT_DATE, 1, 322)"});
    EXPECT_EQ(dm.UltimoCOOVendido(), -1);
    // Later sales of another company's register 1 and of this company's register 2 are not this register's.
    Sql({"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN) VALUES "
         "(7, 2, 1, CURRENT_DATE, 0, 500)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN) VALUES "
         "(8, 1, 2, CURRENT_DATE, 0, 600)"});
    // Both added sales have codes above 6; had either been counted, the answer would be 500 or
    // 600. The -1 shows that sale 6 is still this register's last.
    EXPECT_EQ(dm.UltimoCOOVendido(), -1);
}

}  // namespace
}  // namespace pos
