// The table service on a database made from db/: kitchen rows and tickets,
// cancellation, conference data, split, transfer, join and the refresh pass.
#include "pos/mesas/atualiza.h"
#include "pos/mesas/demo_mesas.h"
#include "pos/mesas/mesas.h"

#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/prepared.h>
#include <platform/report/textoutput.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace pos::mesas {
namespace {

namespace pdb = platform::db;

Currency C(const char* s) { return Currency::FromString(s); }
// The repository, whose Report/ holds the templates (CTest sets it).
std::string Fonte() {
    // getenv returns null for an unset variable, and a std::string can't be built from null. The
    // empty result makes SetUp skip the test.
    const char* f = std::getenv("MV_SOURCE_DIR");
    return f ? f : "";
}

// A ticket as the recording printer saw it.
struct Ticket {
    std::string impressora, local, texto;
};

// Each test gets its own database, a service on that database's connection, and a list of the
// tickets it printed. Tests that need a second station open another connection from
// tdb.Settings().
class Mesas : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip inside SetUp returns from it at once and keeps the test body from running, so no
        // test sees a half-filled database.
        if (Fonte().empty()) GTEST_SKIP() << "MV_SOURCE_DIR is not set";
        ::db::RunDemoScripts(tdb.Db(), {"demo/0010_cfop.sql", "demo/0011_secoes_fabricantes.sql", "demo/0012_tipos_es.sql",
                                        "demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql", "demo/0020_produtos.sql",
                                        "demo/0055_mesas.sql"});
        GravaDadosDemoMesas(tdb.Db());
        s.Pasta = Fonte();
        // Takes the place of a real printer: the prepared report is rendered to text and kept in
        // the order of printing. The tests can then search the words of a ticket and count the
        // tickets.
        s.Imprime = [this](const std::string& impressora, const std::string& local, const platform::report::PreparedReport& p) {
            tickets.push_back({impressora, local, platform::report::renderText(p, {})});
        };
    }
    // The -1 is the fallback value. It keeps a query without an answer apart from a real count or
    // status of 0.
    std::int64_t Int(const std::string& sql, const pdb::Binds& b = {}) { return pdb::QueryInt(tdb.Db(), sql, b, -1); }
    // Runs one statement in a transaction of its own. The commit makes the change visible to the
    // service and to other connections, and is not reached when ExecSQL throws.
    void Sql(const std::string& sql) {
        pdb::Transaction tr(tdb.Db());
        pdb::TransactionScope sc(tr);
        pdb::Query q(tdb.Db(), tr);
        q.SetSQL(sql);
        q.ExecSQL();
        sc.Commit();
    }
    // Opens the account on codServida, the table that serves the one asked for, which differs from
    // its own number after a join. The result is the account's code, not the table number: the
    // queries below filter CODIGO by it.
    int Abre(const std::string& numero) {
        const auto m = s.BuscaMesa(numero);
        EXPECT_TRUE(m.has_value()) << numero;
        return s.AbreConta(m->codServida, std::nullopt, {}, std::nullopt, "N");
    }
    NovoItem Item(int pro, const char* quant, const char* valor) {
        NovoItem i;
        i.codPro = pro;
        i.quant = C(quant);
        i.valor = C(valor);
        return i;
    }

    // Must stay declared before the service, which is built from its connection. Members are
    // destroyed in reverse order, so the database also outlives the service.
    db::testing::TempDatabase tdb;
    TServicoMesas s{tdb.Db(), {1, 1, 1}};
    std::vector<Ticket> tickets;
};

TEST_F(Mesas, DoisItensComDoisLocaisEOPedidoFechadoNoF4) {
    const int conta = Abre("1");
    // Starts without a number. The first LancaItem gives it one and the later calls with the same
    // object reuse it, which is how several items end up in one order.
    Pedido pedido;
    s.LancaItem(conta, Item(2702, "1", "3,99"), pedido);
    s.LancaItem(conta, Item(2702, "2", "3,99"), pedido);
    s.LancaItem(conta, Item(2701, "1", "27,90"), pedido);  // no print place: no kitchen row
    EXPECT_GT(pedido.numero, 0);
    // Three items but two kitchen rows, both still open.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE CODIGO = :C AND PEDIDO_FECHADO = 0", {{"C", conta}}), 2);
    EXPECT_EQ(Int("SELECT COUNT(DISTINCT PEDIDO_NUMERO) FROM COZINHA WHERE CODIGO = :C", {{"C", conta}}), 1);
    // The line number counts items of the account, so the item without a kitchen row takes number
    // 3 all the same.
    EXPECT_EQ(Int("SELECT MAX(ORDEM) FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :C", {{"C", conta}}), 3);
    // Nothing is printed while the order is open.
    EXPECT_EQ(s.ImprimePedidosCopa(conta), 0);

    // Closing marks both rows with PEDIDO_FECHADO = 1 and fills PEDIDO_MESA. Only then does
    // ImprimePedidosCopa pick them up.
    s.FechaPedido(conta, "");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE CODIGO = :C AND PEDIDO_FECHADO = 1 AND PEDIDO_MESA IS NOT NULL",
                  {{"C", conta}}),
              2);
    // The result counts tickets, not lines: the two lines share one ticket at each of the two
    // places, so 2 and not 4.
    EXPECT_EQ(s.ImprimePedidosCopa(conta), 2);
    ASSERT_EQ(tickets.size(), 2u);
    // The tickets come in a fixed order, COPA first. The checks by index below depend on it.
    EXPECT_EQ(tickets[0].impressora, "COPA");
    EXPECT_EQ(tickets[1].impressora, "COZINHA");
    EXPECT_NE(tickets[1].texto.find("REFRIGERANTE COLA"), std::string::npos) << tickets[1].texto;
    EXPECT_NE(tickets[1].texto.find("000001"), std::string::npos) << tickets[1].texto;
    // Printing marks the rows and stamps the hour. These marks are what makes the next call return
    // 0.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE CODIGO = :C AND IMPRESSO = 'S' AND HORA_ENTREGUE IS NOT NULL",
                  {{"C", conta}}),
              2);
    // Printed lines print once.
    EXPECT_EQ(s.ImprimePedidosCopa(conta), 0);

    // A new visit takes the day's next number.
    Pedido outro;
    // A Pedido without a number asks for a new one, even on the same account. This order is left
    // open, so its line stays out of the tickets printed below.
    s.LancaItem(conta, Item(2702, "1", "3,99"), outro);
    EXPECT_EQ(outro.numero, pedido.numero + 1);

    // A cancelled item comes back to its places as a cancellation.
    tickets.clear();
    // The second argument is the line number within the account. Its kitchen row was already
    // printed, yet the cancellation has to reach both places again, so two more tickets follow.
    s.CancelaItem(conta, 1);
    EXPECT_EQ(Int("SELECT CANCELADO FROM COZINHA WHERE CODIGO = :C AND ORDEM = 1", {{"C", conta}}), 1);
    EXPECT_EQ(s.ImprimePedidosCopa(conta), 2);
    EXPECT_NE(tickets[0].texto.find("**CANCELADO**"), std::string::npos) << tickets[0].texto;
    // A line number the account doesn't have is an error, not a silent no-op.
    EXPECT_THROW(s.CancelaItem(conta, 99), ErroMesas);
}

// Follows one closed order through a missing template, a place without a printer, and places that
// are not printed from here. A line may be marked as printed only when a ticket came out.
TEST_F(Mesas, TicketsSemModeloOuSemImpressora) {
    const int conta = Abre("2");
    Pedido p;
    s.LancaItem(conta, Item(2702, "1", "3,99"), p);
    s.FechaPedido(conta, "12");
    Sql("UPDATE REST_LOCAIS_IMP SET IMPRESSORA = NULL WHERE DESCRICAO = 'COPA'");
    // A folder without templates: the print call must throw and name the template it looked for.
    s.Pasta = "/nao/existe";
    try {
        s.ImprimePedidosCopa(conta);
        // Reached only if nothing was thrown. ADD_FAILURE records the failure and lets the rest of
        // the test run.
        ADD_FAILURE() << "no template, no error";
    } catch (const ErroMesas& e) {
        EXPECT_STREQ(e.what(), "Arquivo VuzuDedovuv.rpt não encontrado!");
    }
    // The failed attempt marked nothing, so the same line can still be printed once the folder is
    // right.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE CODIGO = :C AND IMPRESSO = 'S'", {{"C", conta}}), 0);
    s.Pasta = Fonte();
    // The place without a printer is skipped and its line stays unprinted.
    EXPECT_EQ(s.ImprimePedidosCopa(conta), 1);
    EXPECT_EQ(tickets.at(0).local, "COZINHA");
    // Without any place printed by the point of sale, nothing is printed.
    Sql("UPDATE REST_LOCAIS_IMP SET UTILIZA_MONITOR = 'SIM'");
    // Clears the marks of the ticket printed above. Without this the 0 below could come from lines
    // already printed and would prove nothing about UTILIZA_MONITOR.
    Sql("UPDATE COZINHA SET IMPRESSO = 'N', HORA_ENTREGUE = NULL");
    EXPECT_EQ(s.ImprimePedidosCopa(conta), 0);
}

// Two stations draw order numbers at the same time. The test asks for distinct numbers only, not
// for numbers without gaps or in any order between the stations.
TEST_F(Mesas, PedidosDeDuasEstacoesNuncaRepetemONumero) {
    std::vector<int> a, b;
    // Each thread opens its own connection, as a separate station would, and fills its own vector,
    // so the vectors need no lock.
    auto estacao = [this](std::vector<int>& numeros) {
        pdb::Database outra(tdb.Settings());
        outra.Open();
        TServicoMesas e(outra, {1, 1, 1});
        for (int i = 0; i < 15; ++i) numeros.push_back(e.ProximoPedido());
    };
    std::thread t1(estacao, std::ref(a)), t2(estacao, std::ref(b));
    // Both threads must end before the vectors are read.
    t1.join();
    t2.join();
    std::vector<int> todos = a;
    todos.insert(todos.end(), b.begin(), b.end());
    // Sorting brings equal numbers side by side, and adjacent_find compares only neighbours. The
    // size check, 2 x 15 = 30, shows that no draw was lost.
    std::sort(todos.begin(), todos.end());
    EXPECT_EQ(std::adjacent_find(todos.begin(), todos.end()), todos.end());
    EXPECT_EQ(todos.size(), 30u);
}

// First an account with a cancelled line and an advance is totalled and then cancelled. Then the
// service charge is worked out on a second account.
TEST_F(Mesas, ConferenciaDaConta) {
    const int conta = Abre("3");
    Pedido p;
    s.LancaItem(conta, Item(2704, "2", "10"), p);
    s.LancaItem(conta, Item(2704, "1", "5"), p);
    s.CancelaItem(conta, 2);
    // Written straight into the table, so the totals are tested against a stored advance.
    Sql("INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, DESCRICAO, DATA) VALUES (" + std::to_string(conta) +
        ", 1, 5, 'SINAL', CURRENT_DATE)");
    const auto d = s.Conferencia(conta, Modo::Mesa);
    const auto t = TotaisDaConta(d);
    // 2 x 10 = 20. The cancelled line of 5 is left out, or the total would be 25. Less the advance
    // of 5, 15 is still to be paid.
    EXPECT_EQ(t.total, C("20"));
    EXPECT_EQ(t.adiantamentos, C("5"));
    EXPECT_EQ(t.faltaPagar, C("15"));
    EXPECT_EQ(d.mesa, "000003");
    for (const auto& l : LinhasConferencia(d)) EXPECT_LE(Largura(l), 40u) << l;
    s.GravaConferencia(conta, 120, 7);
    // ContaAtual is asked with the table's code, 3, and not with the account's. It returns nothing
    // when the table has no open account, as the check after the cancellation shows.
    const auto c = s.ContaAtual(3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->coo, 120);
    EXPECT_EQ(c->cer, 7);

    // F10: STATUS 2 with who and when; the table is free again.
    EXPECT_TRUE(s.CancelaConta(conta, 0));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTA_CLIENTE WHERE CODIGO = :C AND STATUS = 2 AND CANCELADA_USU = 1 "
                  "AND CANCELADA_DH IS NOT NULL",
                  {{"C", conta}}),
              1);
    EXPECT_FALSE(s.ContaAtual(3));
    // The state is 2 once no account is open. An open table reads as 0 in the grid test below.
    EXPECT_EQ(s.EstadoDaMesa(3, Modo::Mesa), 2);
    // Only an open account can be cancelled; a repeat reports false and does not throw.
    EXPECT_FALSE(s.CancelaConta(conta, 0));
    // The service charge counts only chargeable items.
    const int outra = Abre("4");
    s.LancaItem(outra, Item(2704, "2", "10"), p);
    // Cancelled two lines below. Had it counted, 10% of 70 would give a charge of 7.
    s.LancaItem(outra, Item(2702, "1", "50"), p);
    s.CancelaItem(outra, 2);
    // Product 2703 becomes the service charge item, at 10 per cent.
    Sql("UPDATE PARAMETROS SET REST_USA_COMISSAO = 'S', REST_SERVICO = '2703', REST_COMISSAO = 10 WHERE COD_EMP = 1");
    // With null in this column the products still count as chargeable.
    Sql("UPDATE PRODUTO SET NAO_COBRAR_GARCON = NULL");
    EXPECT_TRUE(s.GeraComissao(outra, false));
    // Running it again is deliberate: after both runs there is one charge line of 2, which is 10%
    // of the 20 left on the account.
    EXPECT_TRUE(s.GeraComissao(outra, false));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :C AND COD_PRO = 2703 AND VALOR = 2", {{"C", outra}}), 1);
}

TEST_F(Mesas, AbrirDuasVezesDevolveAMesmaConta) {
    const int a = Abre("5");
    // A second opening of an occupied table finds the open account and returns its code. A second
    // account would split the table's items.
    const int b = Abre("5");
    EXPECT_EQ(a, b);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTA_CLIENTE WHERE CONTA = 5 AND STATUS = 0"), 1);
    // Reservation advances go in with the account.
    const int quarto = s.AbreConta(101, std::nullopt, C("150"), std::nullopt, "N", C("40"));
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DESCRICAO FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = :C", {{"C", quarto}}),
              "ADIANTAMENTO RESERVA");
}

TEST_F(Mesas, DesmembraJuntaESepara) {
    // The return value counts the tables created, not the numbers asked for: 15 to 17 gives 1
    // below.
    ASSERT_EQ(s.CriaMesas(15, 16, false), 2);
    EXPECT_EQ(s.CriaMesas(15, 17, false), 1);  // 15 and 16 exist: skipped
    EXPECT_EQ(s.Desmembra({15}), std::vector<int>{2015});
    // Splitting a table that came from a split moves to the next generation: 15 gives 2015, and
    // 2015 gives 3015.
    EXPECT_EQ(s.Desmembra({2015}), std::vector<int>{3015});
    EXPECT_TRUE(s.Desmembra({15}).empty());  // 2015 exists
    EXPECT_THROW(s.Junta({3}, "7"), ErroMesas);  // no table 7 yet
    // The refused join changed nothing: table 3 still serves itself.
    EXPECT_EQ(s.BuscaMesa("3")->codServida, 3);
    s.CriaMesas(7, 7, false);
    s.Junta({3}, "7");
    // Joining only points table 3 at table 7. Separa points it back to itself.
    EXPECT_EQ(s.BuscaMesa("3")->codServida, 7);
    s.Separa({3});
    EXPECT_EQ(s.BuscaMesa("3")->codServida, 3);
    // Only free tables are deleted.
    Abre("16");
    // Table 16 has an open account and is passed over without an error, so only 17 goes and the
    // count is 1.
    EXPECT_EQ(s.ExcluiMesas({16, 17}, Modo::Mesa), 1);
    EXPECT_TRUE(s.BuscaMesa("16"));
    EXPECT_FALSE(s.BuscaMesa("17"));
    // Returns the state after the switch: true for blocked, then false. The table is named by its
    // six-digit description.
    EXPECT_TRUE(s.AlternaBloqueio("000015"));
    EXPECT_FALSE(s.AlternaBloqueio("000015"));
}

// A transfer that breaks off halfway must leave no trace; the same transfer is then repeated to
// the end. This guards against an item being lost, or charged on two accounts.
TEST_F(Mesas, TransferenciaInterrompidaDeixaOItemNumaContaSo) {
    const int origem = Abre("1");
    Pedido p;
    s.LancaItem(origem, Item(2702, "1", "3,99"), p);
    s.LancaItem(origem, Item(2701, "1", "27,90"), p);
    // The hook runs inside the transfer just before the items are deleted from the source, the
    // point where a copy could already stand in the other account.
    s.AntesDeApagar = [] { throw std::runtime_error("queda"); };
    EXPECT_THROW(s.TransfereItens(origem, "2", {1}), std::runtime_error);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :C", {{"C", origem}}), 2);
    // Counted over all accounts: 3 would mean that the copy in the destination survived the
    // failure.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE"), 2);
    // The transfer record and the kitchen row belong to the same unit of work, so both are back as
    // before.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM TRANSFERENCIA_ITENS"), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE CODIGO = :C AND ORDEM = 1", {{"C", origem}}), 1);

    // An empty hook is skipped, and the transfer runs through.
    s.AntesDeApagar = nullptr;
    // The test never opened table 2: the transfer itself provides the account there and returns
    // its code.
    const int destino = s.TransfereItens(origem, "2", {1});
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :C", {{"C", origem}}), 1);
    EXPECT_EQ(Int("SELECT CONTA_ORIGEM FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :C", {{"C", destino}}), 1);
    // The kitchen row follows its item, so the source account keeps none.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE CODIGO = :C", {{"C", destino}}), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE CODIGO = :C", {{"C", origem}}), 0);
    // One of two items was moved. The kind is recorded as partial because the source still holds
    // an item.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT TIPO_TRANSF FROM TRANSFERENCIA_ITENS"), "PARCIAL");
    const auto itens = s.Itens(destino);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].Descricao(Modo::Mesa), "REFRIGERANTE LATA 350ML TRANSF. DA Mesa 000001");
    // The source's stored total is brought up to date: 31,89 less the 3,99 moved.
    EXPECT_EQ(pdb::QueryValue(tdb.Db(), "SELECT TOTAL FROM CONTA_CLIENTE WHERE CODIGO = :C", {{"C", origem}})->AsCurrency(),
              C("27,90"));
}

TEST_F(Mesas, JuntarContasLevaItensEPedidos) {
    const int a = Abre("1"), b = Abre("2");
    Pedido p;
    s.LancaItem(a, Item(2702, "1", "3,99"), p);
    s.LancaItem(b, Item(2702, "2", "3,99"), p);
    // The first argument is the account that stays, the second the one emptied into it.
    Sql("EXECUTE PROCEDURE SP_JUNTA_CONTAS_CLIENTES(" + std::to_string(a) + ", " + std::to_string(b) + ")");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :C", {{"C", a}}), 2);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE CODIGO = :C AND ORDEM = 2", {{"C", a}}), 1);
    // The emptied account is closed with status 1, which keeps it apart from a cancelled one,
    // status 2.
    EXPECT_EQ(Int("SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = :C", {{"C", b}}), 1);
}

// The grid is read through a second connection while the fixture's service makes the changes, as
// with two stations.
TEST_F(Mesas, PassagemDaGradeVeMesaDeOutraConexao) {
    pdb::Database tela(tdb.Settings());
    tela.Open();
    TServicoMesas leitor(tela, {1, 1, 1});
    pdb::Transaction tr(tela, pdb::Isolation::ReadOnlyCommitted);
    // Each pass opens and ends the transaction around one read, so it sees what was committed
    // since the pass before and holds nothing open between passes. The rows are already copied
    // into r when the commit comes.
    auto passagem = [&](Filtro f, Modo m = Modo::Mesa) {
        pdb::TransactionScope sc(tr);
        auto r = leitor.LeMesas(tr, false, f, m);
        sc.Commit();
        return r;
    };
    const auto antes = passagem(Filtro::Todos);
    s.CriaMesas(2015, 2015, false);
    s.CriaMesas(9001, 9001, false);
    const auto depois = passagem(Filtro::Todos);
    ASSERT_EQ(depois.size(), antes.size() + 2);
    EXPECT_EQ(depois.front().cod, 9001);  // no grid order: first, as the engine sorts nulls
    Abre("2");
    const auto abertos = passagem(Filtro::Aberto);
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].cod, 2);
    EXPECT_EQ(abertos[0].estado, 0);
    // Every table but the one just opened, so the open and the free filter together cover the
    // whole grid.
    EXPECT_EQ(passagem(Filtro::Livre).size(), depois.size() - 1);
    // A joined table has no account of its own. In the grid it names the table that serves it and
    // takes that table's open state, 0.
    s.Junta({4}, "2");
    for (const auto& e : passagem(Filtro::Todos))
        if (e.cod == 4) {
            EXPECT_EQ(e.junta, "000002");
            EXPECT_EQ(e.estado, 0);
        }
    // A row in this table gives the room state 4 in hotel mode.
    Sql("INSERT INTO QUARTO_LIMPEZA (CONTA) VALUES (101)");
    for (const auto& e : passagem(Filtro::Todos, Modo::Hotel))
        if (e.cod == 101) {
            EXPECT_EQ(e.estado, 4);
            EXPECT_EQ(e.legenda, "[101]\nAGUA MINERAL 500ML");
        }
}

TEST_F(Mesas, ModeloDaGradeSobreviveAConexaoDerrubada) {
    // The model holds its own connection, made from the settings, so it can drop and reopen it
    // without touching the fixture's.
    TModeloMesas modelo(tdb.Settings(), {1, 1, 1});
    std::vector<std::string> log;
    modelo.Log = [&](const std::string& l) { log.push_back(l); };
    const auto a = modelo.Passagem(false, Filtro::Todos, Modo::Mesa);
    ASSERT_TRUE(a.ok);
    s.CriaMesas(40, 40, false);  // another station
    const auto b = modelo.Passagem(false, Filtro::Todos, Modo::Mesa);
    ASSERT_EQ(b.mesas.size(), a.mesas.size() + 1);
    // The engine drops the pass's connection: the pass fails quietly into the
    // log, waits, and the next one connects again.
    const auto id = pdb::QueryInt(*modelo.Conexao(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    // In Firebird, deleting a row of MON$ATTACHMENTS closes that connection. The fixture's
    // connection does it, so the model learns of the loss only when it next uses its own.
    Sql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(id));
    const auto c = modelo.Passagem(false, Filtro::Todos, Modo::Mesa);
    // The failure comes back as ok = false, not as an exception, so a caller that repeats passes
    // keeps running.
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(modelo.Espera(), std::chrono::milliseconds(500));
    // Espera only tells how long to wait and does not block. The test goes on at once, and this
    // pass reconnects.
    const auto d = modelo.Passagem(false, Filtro::Todos, Modo::Mesa);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.mesas.size(), b.mesas.size());
    // One good pass sets the wait back to zero.
    EXPECT_EQ(modelo.Espera(), std::chrono::milliseconds(0));
}

TEST_F(Mesas, ItensEscolhidosSaemDaConta) {
    const int conta = Abre("1");
    Pedido p;
    s.LancaItem(conta, Item(2702, "3", "3,99"), p);
    s.LancaItem(conta, Item(2704, "3", "2"), p);
    s.BaixaItensEscolhidos(conta, {{1, C("1")}, {2, C("3")}});
    EXPECT_EQ(pdb::QueryValue(tdb.Db(), "SELECT QUANT FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :C AND ORDEM = 1", {{"C", conta}})->AsCurrency(),
              C("2"));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :C AND ORDEM = 2", {{"C", conta}}), 0);
    // What is left is 2 x 3,99.
    EXPECT_EQ(pdb::QueryValue(tdb.Db(), "SELECT TOTAL FROM CONTA_CLIENTE WHERE CODIGO = :C", {{"C", conta}})->AsCurrency(), C("7,98"));
    // More than there is: nothing changes.
    EXPECT_THROW(s.BaixaItensEscolhidos(conta, {{1, C("1")}, {1, C("5")}}), ErroMesas);
    EXPECT_EQ(pdb::QueryValue(tdb.Db(), "SELECT QUANT FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :C AND ORDEM = 1", {{"C", conta}})->AsCurrency(),
              C("2"));
}

TEST_F(Mesas, ReservaSobrepostaERecusadaECheckInLevaOAdiantamento) {
    // All dates share the hour 14:00, so one stay can end at the very moment another begins.
    auto d = [](int dia) { return platform::sys::EncodeDateTime(2026, 3, dia, 14, 0, 0); };
    TServicoMesas::Reserva r;
    r.quarto = 101;
    r.nome = "ANA";
    r.entrada = d(12);
    r.saida = d(14);
    r.adiantamento = C("80");
    const int primeira = s.Reserva_(r);
    EXPECT_FALSE(s.QuartoDisponivel(101, d(10), d(20)));  // lies inside the wanted period
    // The first stay ends on the 14th at 14:00 and this one starts then: touching periods don't
    // overlap.
    EXPECT_TRUE(s.QuartoDisponivel(101, d(14), d(16)));
    TServicoMesas::Reserva outra = r;
    outra.entrada = d(10);
    outra.saida = d(20);
    // Reserva_ checks the period itself, so a caller that didn't ask QuartoDisponivel is refused
    // as well.
    EXPECT_THROW(s.Reserva_(outra), ErroMesas);
    // Two stations booking the same days: one of them gets the room.
    outra.entrada = d(20);
    outra.saida = d(22);
    // Atomic because both threads may count at the same time.
    std::atomic<int> feitas{0}, recusadas{0};
    // Each station has its own connection. Only ErroMesas counts as a refusal; any other exception
    // would leave the thread and end the program.
    auto estacao = [&] {
        pdb::Database c(tdb.Settings());
        c.Open();
        TServicoMesas e(c, {1, 1, 1});
        try {
            e.Reserva_(outra);
            ++feitas;
        } catch (const ErroMesas&) {
            ++recusadas;
        }
    };
    std::thread t1(estacao), t2(estacao);
    t1.join();
    t2.join();
    EXPECT_EQ(feitas.load(), 1);
    EXPECT_EQ(recusadas.load(), 1);
    // Check-in opens the room's account and carries the reservation's advance into it as a row of
    // its own.
    const int conta = s.CheckIn(primeira);
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DESCRICAO FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = :C", {{"C", conta}}),
              "ADIANTAMENTO RESERVA");
    EXPECT_EQ(Int("SELECT STATUS FROM HOTEL_RESERVAS WHERE COD_RESERVA = :R", {{"R", primeira}}), 1);
    // The reservation now has status 1, so a second check-in is refused and can't open another
    // account with the same advance.
    EXPECT_THROW(s.CheckIn(primeira), ErroMesas);
}

TEST_F(Mesas, FechamentoDoQuartoGravaUmaVezOItemDeDiarias) {
    const int conta = s.AbreConta(101, std::nullopt, {}, std::nullopt, "N", C("30"));
    Pedido p;
    s.LancaItem(conta, Item(2702, "2", "3,99"), p);
    Sql("UPDATE CONTA_CLIENTE SET VALOR_DIARIA = 100 WHERE CODIGO = " + std::to_string(conta));
    auto d = s.DadosFechamentoQuarto(conta);
    EXPECT_EQ(d.quarto, "000101");
    EXPECT_EQ(d.consumo, C("7,98"));
    EXPECT_EQ(d.adiantamentos, C("30"));
    EXPECT_EQ(d.valorDiaria, C("100"));
    // Three days, one of courtesy, discount of 20: two days are charged.
    auto f = s.FinalizaFechamento(d, 3, 1, C("20"));
    EXPECT_EQ(f.diariasCobradas, 2);
    EXPECT_EQ(f.totalPagar, C("157,98"));  // 200 + 7,98 - 30 - 20
    // A second closing of the same stay updates the item: one daily-rate line.
    d = s.DadosFechamentoQuarto(conta);
    // The first closing stored the daily-rate item in the account. It must not come back as
    // consumption, or the next closing would charge the days twice.
    EXPECT_EQ(d.consumo, C("7,98"));
    s.FinalizaFechamento(d, 4, 9, C("20"));  // courtesy beyond the days: all of them, no discount
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :C AND COD_PRO = 2704", {{"C", conta}}), 1);
    // Two columns in one number: 4 days x 10 + 4 courtesy days = 44. The 9 asked for was cut to
    // the 4 days of the stay.
    EXPECT_EQ(Int("SELECT DIARIAS_CALC * 10 + DIARIAS_CORTESIA FROM CONTA_CLIENTE WHERE CODIGO = :C", {{"C", conta}}), 44);
    // With no day charged there is nothing to discount, so the 20 passed in is stored as zero.
    EXPECT_EQ(pdb::QueryValue(tdb.Db(), "SELECT DESCONTO FROM CONTA_CLIENTE WHERE CODIGO = :C", {{"C", conta}})->AsCurrency(), Currency());
    // A failure reaches the caller (nothing is written).
    EXPECT_THROW(s.DadosFechamentoQuarto(999999), ErroMesas);
}

TEST_F(Mesas, CadastroRapidoAlteraSoOQueEditaENumeraSemRepetir) {
    std::string f;
    // The result holds the message of the error, and no value means accepted. The length decides
    // which document is meant: 3 digits are judged as a CPF, 13 as a CNPJ.
    EXPECT_EQ(ValidaDocumentoCliente("123", false, true, f), "CPF Inválido! Deve possuir 11 dígitos.");
    EXPECT_EQ(ValidaDocumentoCliente("1234567890123", false, true, f), "CNPJ Inválido! Deve possuir 14 dígitos.");
    EXPECT_TRUE(ValidaDocumentoCliente("", false, true, f).has_value());
    EXPECT_FALSE(ValidaDocumentoCliente("", true, true, f).has_value());
    // Eleven digits, so the length passes; the check digits fail.
    EXPECT_EQ(ValidaDocumentoCliente("11111111112", false, true, f), "CPF Inválido! Verifique os números digitados.");
    EXPECT_FALSE(ValidaDocumentoCliente("52998224725", false, true, f).has_value());
    // An accepted document comes back through f in its punctuated form.
    EXPECT_EQ(f, "529.982.247-25");

    TServicoMesas::ClienteRapido c;
    c.nome = "MARIA";
    c.cnpj = "529.982.247-25";
    // Without a code set in c this registers a new customer and returns the code given to it. With
    // c.cod set, further down, it changes that customer.
    const int cod = s.GravaClienteRapido(c);
    // Joins four columns to check the defaults at once: F, N, PR and BRASIL.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT FJ_CLI || BLOQUEADO_CLI || TIPO_CREDITO_CLI || PAIS FROM CLIENTE WHERE COD_CLI = :C",
                               {{"C", cod}}),
              "FNPRBRASIL");
    // Sets columns that ClienteRapido is not given here to values other than the defaults, so an
    // update that wrote the defaults again would show.
    Sql("UPDATE CLIENTE SET BLOQUEADO_CLI = 'S', TIPO_CREDITO_CLI = 'CH', DATACADASTRO_CLI = '2020-01-02' WHERE COD_CLI = " +
        std::to_string(cod));
    c.cod = cod;
    c.nome = "MARIA DA SILVA";
    EXPECT_EQ(s.GravaClienteRapido(c), cod);
    // The name is new; S, CH and the year 2020 are kept.
    EXPECT_EQ(pdb::QueryString(tdb.Db(),
                               "SELECT NOME_CLI || '/' || BLOQUEADO_CLI || TIPO_CREDITO_CLI || '/' || EXTRACT(YEAR FROM DATACADASTRO_CLI) "
                               "FROM CLIENTE WHERE COD_CLI = :C",
                               {{"C", cod}}),
              "MARIA DA SILVA/SCH/2020");
    // Two stations registering at once get two codes.
    std::vector<int> codigos(2);
    // The vector has its two places before the threads start and each thread writes only its own,
    // so no lock is needed.
    auto estacao = [&](int i) {
        pdb::Database outra(tdb.Settings());
        outra.Open();
        TServicoMesas e(outra, {1, 1, 1});
        TServicoMesas::ClienteRapido n;
        n.nome = "NOVO " + std::to_string(i);
        codigos[static_cast<std::size_t>(i)] = e.GravaClienteRapido(n);
    };
    std::thread t1(estacao, 0), t2(estacao, 1);
    t1.join();
    t2.join();
    EXPECT_NE(codigos[0], codigos[1]);
}

TEST_F(Mesas, ComandaImprimeAMesaDoPedido) {
    Sql("UPDATE PARAMETROS SET REST_TIPO = 'COMANDA' WHERE COD_EMP = 1");
    // A number is padded to six digits, and other text is printed as given, up to the length of
    // the column.
    const struct {
        const char *resposta, *impresso;
    } casos[] = {{"12", "000012"}, {"N/A", "N/A"}, {"VARANDA DOS FUNDOS", "VARANDA"}};
    int mesa = 1;
    for (const auto& c : casos) {
        tickets.clear();
        // Each case opens another table, so no line of an earlier case can appear on its tickets.
        const int conta = Abre(std::to_string(mesa++));
        Pedido p;
        s.LancaItem(conta, Item(2702, "1", "3,99"), p);
        s.FechaPedido(conta, c.resposta);
        ASSERT_EQ(s.ImprimePedidosCopa(conta), 2) << c.resposta;
        EXPECT_NE(tickets[0].texto.find(c.impresso), std::string::npos) << tickets[0].texto;
        // The prefix fits all three cases: tables 1 to 3 print as 000001 to 000003.
        EXPECT_NE(tickets[0].texto.find("Comanda: 00000"), std::string::npos) << tickets[0].texto;
    }
    // The column holds 10 characters: a longer answer is cut.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT FIRST 1 PEDIDO_MESA FROM COZINHA WHERE PEDIDO_MESA LIKE 'VARANDA%'"), "VARANDA DO");
}

// The delivery ticket framed by the template of its width: the slot's
// customer, the items and the company's name; none without a customer; a
// missing template is named.
TEST_F(Mesas, EntregaEmolduradaPeloModeloDaLargura) {
    // The third argument, true here, makes delivery slots instead of tables.
    s.CriaMesas(50, 50, true);
    // The second argument is the customer. The account opened on slot 51 below has none.
    const int conta = s.AbreConta(50, 1, {}, std::nullopt, "S");
    Pedido p;
    NovoItem i;
    i.codPro = 2704;
    i.quant = C("2");
    i.valor = C("2,5");
    s.LancaItem(conta, i, p, false);
    Sql("UPDATE EMPRESA SET FANTASIA_EMP = 'LOJA DEMO' WHERE COD_EMP = 1");
    for (int colunas : {35, 40}) {
        tickets.clear();
        // The total on the ticket is 2 x 2,50 plus the delivery charge of 3, which gives the 8,00
        // searched for.
        ASSERT_TRUE(s.ImprimeEntrega(conta, Modo::Mesa, C("3"), colunas, 0, false, "RECIBOS"));
        ASSERT_EQ(tickets.size(), 1u);
        EXPECT_EQ(tickets[0].impressora, "RECIBOS");
        const std::string& t = tickets[0].texto;
        for (const char* esperado : {"LOJA DEMO", "Delivery: 000050", "Cliente: CONSUMIDOR FINAL", "TAXA DE ENTREGA:", "8,00"})
            EXPECT_NE(t.find(esperado), std::string::npos) << colunas << ": " << esperado << "\n" << t;
    }
    // An account of a slot without a customer prints nothing.
    s.CriaMesas(51, 51, true);
    // False tells the caller that nothing was printed; a missing customer is not an error here.
    EXPECT_FALSE(s.ImprimeEntrega(s.AbreConta(51, std::nullopt, {}, std::nullopt, "S"), Modo::Mesa, {}, 40, 0, false));
    platform::sys::TempFolder vazia("pos-mesas-moldura");
    // An existing but empty folder: the error must name the template, whose name carries the paper
    // width asked for, 35.
    s.Pasta = vazia.Path();
    try {
        s.ImprimeEntrega(conta, Modo::Mesa, {}, 35, 0, false);
        ADD_FAILURE() << "no template";
    } catch (const ErroMesas& e) {
        EXPECT_STREQ(e.what(), "Arquivo TituloRodape35.rpt não encontrado!");
    }
}

}  // namespace
}  // namespace pos::mesas
