// The finance and sales registers without windows, on a database made from
// db/: the cost-centre chart and its seeding from two stations, the cash
// and change forms, the brand terms, the instalment split, deletes refused
// while referenced, and each lookup's hand-back by Tag.
#include <backoffice/finance/registros.h>
#include <backoffice/sales/registros.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

namespace f = backoffice::finance;
namespace v = backoffice::sales;
namespace pdb = platform::db;

// Has no forms and so needs neither a home folder nor a window: the rules are called directly. The
// database is made anew for each test, which lets a test delete or add rows freely.
class Financeiro : public ::testing::Test {
protected:
    void SetUp() override {
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        // Cash as code 1, the consumer, the demo's finance codes and bank 77.
        db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql"});
    }
    // The hook set above is global to the process, so it is emptied again.
    void TearDown() override { common::DefineVerificaAcesso({}); }
    // Commits after each statement, so that the rows are visible to other transactions and
    // connections, and no lock is left behind for a later step to wait on.
    void Sql(const std::string& sql) {
        pdb::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    db::testing::TempDatabase tdb;
};

TEST_F(Financeiro, OpeningOnAnEmptyChartSeedsTheDefaultOnceWithoutAGenerator) {
    // The scripts must leave the chart empty; if they did not, the counts below would mean
    // something else.
    ASSERT_EQ(Int("SELECT COUNT(*) FROM CENTRO_CUSTO"), 0);
    // The result is the number of rows added, not the size of the chart. The later calls rely on
    // that difference, with 0 and 1.
    EXPECT_EQ(f::SemeiaCentrosCusto(tdb.Db()), 111);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CENTRO_CUSTO"), 111);
    EXPECT_EQ(Int("SELECT MIN(CODIGO) FROM CENTRO_CUSTO"), 1);
    EXPECT_EQ(Int("SELECT MAX(CODIGO) FROM CENTRO_CUSTO"), 111);
    // The inner ORDER BY fixes the order in which LIST joins the accounts, and TRIM drops any
    // padding, so the text can be compared as a whole. Just these two accounts are not
    // operational.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT LIST(TRIM(CONTA), ',') FROM (SELECT CONTA FROM CENTRO_CUSTO WHERE "
                                         "OPERACIONAL = 'E' ORDER BY CONTA)"),
              "401007,701004");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CENTRO_CUSTO WHERE TIPO <> 'A'"), 0);
    // Each group's revenue/expense and direction.
    for (auto [conta, rd, dc] : {std::tuple{"1", "R", 1}, {"301001", "D", 0}, {"601", "D", 0}, {"801005", "D", 1},
                                 {"10=TC", "R", 1}, {"30=RX", "D", 0}, {"80=RC", "D", 1}, {"701004", "R", 1}}) {
        SCOPED_TRACE(conta);
        // Kind and direction are separate values, and one does not follow from the other: 301001
        // and 801005 are both expenses (D), but the first has DEBCRED 0 and the second 1.
        auto r = pdb::QueryRow(tdb.Db(), "SELECT RECEITA_DESPESA, DEBCRED FROM CENTRO_CUSTO WHERE CONTA = :C",
                               {{"C", std::string(conta)}});
        // Stops before the row is dereferenced, since a missing account gives an empty result.
        ASSERT_TRUE(r);
        EXPECT_EQ((*r)["RECEITA_DESPESA"].AsString(), rd);
        EXPECT_EQ((*r)["DEBCRED"].AsInteger(), dc);
    }
    // Reads Firebird's own list of generators: the codes must come without this one being left in
    // the database.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_TMPCCUSTO_ID'"), 0);
    EXPECT_EQ(f::SemeiaCentrosCusto(tdb.Db()), 0);
    // A row a user deleted comes back, above the highest code; the others keep theirs.
    Sql("DELETE FROM CENTRO_CUSTO WHERE CONTA = '305019'");
    // Seeding goes by account and adds what is missing, so one deleted row gives 1. The freed code
    // is not used again: the highest is still 111, and the row returns as 112.
    EXPECT_EQ(f::SemeiaCentrosCusto(tdb.Db()), 1);
    EXPECT_EQ(Int("SELECT CODIGO FROM CENTRO_CUSTO WHERE CONTA = '305019'"), 112);
}

TEST_F(Financeiro, TwoStationsSeedingTogetherNeitherFailNorDoubleRows) {
    // A second station holds an uncommitted row of the chart: this one waits
    // for it, then adds the rest.
    pdb::Database outra(tdb.Settings());
    outra.Open();
    // Uses an explicit transaction, so that the row below stays uncommitted until tr.Commit, while
    // the other station is already working.
    pdb::Transaction tr(outra);
    tr.StartTransaction();
    pdb::Query q(outra, tr);
    // Takes both the code 1 and the account '1' that the seeding itself would use, so the two
    // stations compete for the same row.
    q.SetSQL("INSERT INTO CENTRO_CUSTO (CODIGO, CONTA, DESCRICAO, TIPO, RECEITA_DESPESA, DEBCRED, OPERACIONAL) "
             "VALUES (1, '1', 'RECEITA', 'A', 'R', 1, 'O')");
    q.ExecSQL();
    auto semeia = std::async(std::launch::async, [&] {
        // Opens a connection of its own inside the thread, as a second station would; none is
        // shared between threads.
        pdb::Database d(tdb.Settings());
        d.Open();
        return f::SemeiaCentrosCusto(d);
    });
    // Gives the other thread time to run into the uncommitted row. Should it start late, it finds
    // the row committed and the result is the same 110, so the pause affects what is exercised and
    // not the outcome.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    tr.Commit();
    // 111 minus the row already there. get() also rethrows whatever the thread threw, so a lock
    // error would fail the test here.
    EXPECT_EQ(semeia.get(), 110);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CENTRO_CUSTO"), 111);
    // Two at once on an empty chart: 111 rows between them.
    Sql("DELETE FROM CENTRO_CUSTO");
    auto uma = [&] {
        pdb::Database d(tdb.Settings());
        d.Open();
        return f::SemeiaCentrosCusto(d);
    };
    // With launch::async both calls run in threads of their own; the default policy could put them
    // off until get() and run them one after the other.
    auto a = std::async(std::launch::async, uma), b = std::async(std::launch::async, uma);
    // How the rows are shared out depends on timing, so the sum is checked and not the two parts.
    // A row inserted twice would push it above 111.
    EXPECT_EQ(a.get() + b.get(), 111);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CENTRO_CUSTO"), 111);
    // Shows that two stations numbering at the same time did not hand out one code twice.
    EXPECT_EQ(Int("SELECT COUNT(DISTINCT CODIGO) FROM CENTRO_CUSTO"), 111);
}

TEST_F(Financeiro, CostCentreLookupByKindLevelAndSyntheticRefusal) {
    f::SemeiaCentrosCusto(tdb.Db());
    Sql("INSERT INTO CENTRO_CUSTO (CODIGO, CONTA, DESCRICAO, TIPO, RECEITA_DESPESA, DEBCRED, OPERACIONAL) "
        "VALUES (500, '9', 'TITULO SINTETICO', 'S', 'D', 0, 'O')");
    pdb::Transaction tr(tdb.Db());
    pdb::Query q(tdb.Db(), tr);
    // Runs one search and returns it as "account|kind" lines. The kinds are 0 for the code, 1 for
    // the account and 2 for the description; the last argument keeps just the third level. The
    // query is closed at the end so that the next call can use it again.
    auto lista = [&](int tipo, const std::string& texto, bool nivel3) {
        f::PesquisaCentroCusto(q, tipo, texto, nivel3);
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) r.push_back(platform::util::Trim(q.FieldByName("CONTA").AsString()) + "|" +
                                               q.FieldByName("DR").AsString());
        q.Close();
        return r;
    };
    // The 111 seeded rows plus the synthetic one: empty text does not narrow the list.
    EXPECT_EQ(lista(0, "", false).size(), 112u);
    EXPECT_EQ(lista(0, "500", false), (std::vector<std::string>{"9|DESPESA"}));
    // Text that is not a number finds nothing when searching by code; it does not raise an error.
    EXPECT_EQ(lista(0, "X", false).size(), 0u);
    // The dots of the mask are dropped before comparing, so 2.01.001 finds the stored 201001.
    EXPECT_EQ(lista(1, "2.01.001", false), (std::vector<std::string>{"201001|RECEITA"}));
    EXPECT_EQ(lista(1, "", false).front(), "1|RECEITA");
    // The beginning of a description is enough. The text reaches as far as the P, which leaves out
    // 201001, "VENDA DE MERCADORIA A VISTA CX".
    EXPECT_EQ(lista(2, "VENDA DE MERCADORIA A P", false), (std::vector<std::string>{"201002|RECEITA"}));
    // With the account trimmed, a bar at position 6 means six digits before it.
    for (const auto& c : lista(0, "", true)) EXPECT_EQ(c.find('|'), 6u) << c;  // level 3 only
    EXPECT_EQ(lista(0, "", true).size(), 79u);
    tr.Commit();
    // A synthetic centre goes to the register only.
    common::Escolha e;
    e.codigo = "500";
    // The rule decides by the chosen row's TIPO, so the choice has to carry it along with the
    // code.
    e.linha["TIPO"] = "S";
    for (int tag : {0, 3, 8, 12}) {
        SCOPED_TRACE(tag);
        bool recebido = false;
        // Receivers are found by the lookup's name and the Tag. The lambda refers to the local
        // recebido, so it has to be removed before the round ends.
        common::ReceptoresDe("FrmConsCentroCusto").Registrar(tag, [&](const common::Escolha&) { recebido = true; });
        // For Tag 0, the register, the rule lets the row through. For the other Tags it stops the
        // hand-over: the receiver is not called, the lookup stays open and the message says why.
        const auto r = common::Entregar(f::ConsCentroCusto(), tag, e, f::RegraCentroCusto);
        EXPECT_EQ(recebido, tag == 0);
        EXPECT_EQ(r.fecha, tag == 0);
        EXPECT_EQ(r.mensagem, tag == 0 ? "" : "Conta Sintética");
        common::ReceptoresDe("FrmConsCentroCusto").Remover(tag);
    }
}

// Needs no database: the check looks at the typed text alone. The register's form applies the same
// lengths when the field is left.
TEST(ContaCentroCusto, TwoFourAndFiveDigitsAreRefused) {
    for (auto [conta, ok] : {std::pair{"", true}, {"1", true}, {"12", false}, {"123", true}, {"1234", false},
                             {"12345", false}, {"123456", true}})
        EXPECT_EQ(f::ContaValida(conta), ok) << conta;
    // The seeding tests rest on this size. Adding an account to the default chart also moves the
    // 111 rows, the 110 left for a second station and the 112 given to the next code.
    EXPECT_EQ(f::PlanoPadrao().size(), 111u);
}

TEST_F(Financeiro, OneCashAndOneChangeFormAndThePriceTableOfNone) {
    // The demo has "DINHEIRO" as code 1.
    f::RegistroFormaPagamento r(tdb.Db());
    // Builds the values as a caller would and passes them through AjustaFormaPagamento. No price
    // table is given here, yet -1 is stored for the card below.
    auto forma = [](const char* d, const char* tipo, const char* codigo = "") {
        common::Valores v{{"DESCRICAO", d}, {"TIPO", tipo}, {"CODIGO", codigo}};
        f::AjustaFormaPagamento(v);
        return v;
    };
    // Saved before the cases are built, because two of them need its code: one in the expected
    // message, the other as the row to alter.
    auto troco = r.Gravar(true, forma("TROCO", "TR"));
    ASSERT_TRUE(troco.ok) << troco.mensagem;
    // The cases run on the same database in this order. Cash and change may each exist once, and
    // the message names the form that already holds the type. Altering that form itself is
    // allowed, since it does not clash with its own row, but turning another form into cash is
    // refused just like a new one.
    struct Caso {
        const char* nome;
        bool inserindo;
        common::Valores v;
        std::string mensagem;  // "" saved
    } casos[] = {
        {"second cash", true, forma("DINHEIRO 2", "DN"), "Forma de pagamento com tipo Dinheiro já cadastrada no código: 1"},
        {"second change", true, forma("TROCO 2", "TR"),
         "Forma de pagamento com tipo Troco já cadastrada no código: " + std::to_string(troco.codigo)},
        {"altering the cash form itself", false, forma("DINHEIRO", "DN", "1"), ""},
        {"another form made cash", false, forma("TROCO", "DN", std::to_string(troco.codigo).c_str()),
         "Forma de pagamento com tipo Dinheiro já cadastrada no código: 1"},
        {"no type", true, forma("SEM TIPO", ""), "Erro ao Gravar a Forma de Pagamento"},
        {"no description", true, forma("", "CA"), "Digite o Nome da Conta"},
        {"a card", true, forma("CARTAO", "CA"), ""},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::optional<int> cod;
        // An alteration says which row it means; on an insert the code stays empty and the
        // register numbers the row itself.
        if (!c.inserindo) cod = std::stoi(c.v["CODIGO"]);
        const auto g = r.Gravar(c.inserindo, c.v, {}, cod);
        EXPECT_EQ(g.ok, c.mensagem.empty());
        EXPECT_EQ(g.mensagem, c.mensagem);
    }
    // Confirms in the table that the refused cases wrote nothing: the demo's cash form is still
    // the only one.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM FORMAS_PAGAMENTO WHERE TIPO = 'DN'"), 1);
    EXPECT_EQ(Int("SELECT TABELA_PRECO FROM FORMAS_PAGAMENTO WHERE DESCRICAO = 'CARTAO'"), -1);
    // An account that was not given is stored as NULL and not as 0.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM FORMAS_PAGAMENTO WHERE DESCRICAO = 'CARTAO' AND CODIGO_CONTA_CTR IS NULL"), 1);
}

TEST(TermosBandeira, KindCTakesTheCreditTermsTheOthersTheDebitOnes) {
    for (auto [tipo, taxa, dias, texto, consulta] :
         {std::tuple{"C", 3.5, 30, "CRÉDITO", "CRÉDITO"}, {"D", 1.2, 1, "DÉBITO", "DÉBITO"},
          {"A", 1.2, 1, "AMBOS", "CRÉDITO/DÉBITO"}, {"X", 1.2, 1, "", ""}}) {
        SCOPED_TRACE(tipo);
        // The four terms are the same for each kind, so the result shows which pair was taken: 3.5
        // and 30 for credit, 1.2 and 1 for debit. Kind A, which covers both, takes the debit pair,
        // and so does the unknown X, whose texts are empty.
        const auto t = f::TermosBandeira(tipo, 3.5, 30, 1.2, 1);
        EXPECT_DOUBLE_EQ(t.taxa, taxa);
        EXPECT_EQ(t.dias, dias);
        EXPECT_EQ(f::TextoTipoCartao(tipo), texto);
        // The lookup's text differs from the register's for kind A alone: CRÉDITO/DÉBITO in place
        // of AMBOS.
        EXPECT_EQ(f::TextoTipoCartaoConsulta(tipo), consulta);
    }
}

TEST_F(Financeiro, BrandCodesGrowAcrossAdministratorsAndKeepOnlyTheirKindsTerms) {
    // Removes the demo's brands, so that the numbering starts at 1.
    Sql("DELETE FROM BANDEIRAS_CARTAO");
    common::RegistroCadastro adm(tdb.Db(), f::AdministradoraCartao());
    const int a = adm.Gravar(true, {{"DESCRICAO", " REDE A "}, {"CODIGO_TEF", ""}}).codigo;
    const int b = adm.Gravar(true, {{"DESCRICAO", "REDE B"}, {"CODIGO_TEF", "02"}}).codigo;
    ASSERT_GT(b, a);
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DESCRICAO FROM ADMINISTRADORA_CARTAO WHERE CODIGO = :C", {{"C", a}}),
              "REDE A");
    // This one object is changed step by step and saved again, so each save carries whatever the
    // steps before it left.
    f::Bandeira x;
    x.administradora = a;
    x.descricao = "VISTA";
    x.tipo = "D";
    // Credit terms are given to a debit brand on purpose: they must come back as 0, while the
    // debit rate of 1.5 is kept.
    x.taxaCredito = 3;
    x.diasCredito = "30";
    x.taxaDebito = 1.5;
    const auto r1 = f::GravaBandeira(tdb.Db(), x);
    ASSERT_TRUE(r1.ok) << r1.mensagem;
    EXPECT_EQ(r1.codigo, 1);
    x.administradora = b;
    x.tipo = "A";
    const auto r2 = f::GravaBandeira(tdb.Db(), x);
    // The first brand of the second administrator gets 2, not 1: the numbering runs over the whole
    // table and does not start again for each administrator.
    EXPECT_EQ(r2.codigo, 2);
    auto l = f::BandeirasDe(tdb.Db(), a);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_DOUBLE_EQ(l[0].taxaCredito, 0);
    EXPECT_EQ(l[0].diasCredito, "0");
    // The debit days were not filled in, and a blank is stored as 0.
    EXPECT_EQ(l[0].diasDebito, "0");
    EXPECT_DOUBLE_EQ(l[0].taxaDebito, 1.5);
    // Days must be a whole number; "1,5" is refused and not rounded.
    x.diasDebito = "1,5";
    EXPECT_EQ(f::GravaBandeira(tdb.Db(), x).mensagem, "Erro ao Gravar a Bandeira");
    x.administradora = 0;
    // The days are still "1,5" here, yet the message speaks of the administrator, so that check
    // comes first.
    EXPECT_EQ(f::GravaBandeira(tdb.Db(), x).mensagem, "Selecione uma Administradora");
    // An administrator with brands is not deleted from under them.
    EXPECT_EQ(adm.Excluir(a).mensagem, common::kEmUso);
    // Once its one brand is gone, the administrator can be deleted.
    EXPECT_TRUE(f::ExcluiBandeira(tdb.Db(), r1.codigo).ok);
    EXPECT_TRUE(adm.Excluir(a).ok);
}

// Amounts are whole cents. 10000 in 3 gives 3333 each, 9999 together, and the missing cent goes to
// the first: 3334. 5000 in 3 rounds up to 1667, 5001 together, and the surplus cent comes off the
// last: 1666. With an entry of 33.33 % on 1000, the entry is 333 and the other 667 give 222 each,
// with 1 left over for the first share after the entry: 223.
TEST(Parcelamento, TheRemainderGoesToTheFirstShareOrTheLast) {
    const auto dia = platform::sys::EncodeDate(2026, 1, 10);
    struct Caso {
        const char* nome;
        std::int64_t centavos;
        // In order: the number of instalments, days to the first, days between them, whether there
        // is an entry, and its percentage. The entry comes on top of the number, so a plan of 2
        // with entry gives three shares.
        v::PlanoVenda plano;
        std::vector<std::int64_t> parcelas;
        std::vector<int> dias;
    } casos[] = {
        {"100,00 in 3", 10000, {3, 30, 30, false, 0}, {3334, 3333, 3333}, {30, 60, 90}},
        {"negative remainder on the last", 5000, {3, 0, 10, false, 0}, {1667, 1667, 1666}, {0, 10, 20}},
        {"entry of 10 %", 10000, {2, 30, 30, true, 10}, {1000, 4500, 4500}, {0, 30, 60}},
        {"entry of 33,33 % on 10,00", 1000, {3, 15, 0, true, 33.33}, {333, 223, 222, 222}, {0, 15, 15, 15}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = v::Parcelamento(c.centavos, c.plano, dia);
        ASSERT_EQ(r.size(), c.parcelas.size());
        std::int64_t soma = 0;
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].numero, static_cast<int>(i) + 1);
            EXPECT_EQ(r[i].centavos, c.parcelas[i]);
            // Due dates are compared as days from the sale. An entry falls on day 0, and the first
            // instalment keeps its own distance: 0, 30, 60. With 0 days between, the instalments
            // share one date: 15, 15, 15.
            EXPECT_EQ(static_cast<int>(r[i].vencimento - dia), c.dias[i]);
            soma += r[i].centavos;
        }
        // The rule behind the rounding: whatever the split, the shares add up to the amount sold,
        // to the cent.
        EXPECT_EQ(soma, c.centavos);
        EXPECT_EQ(r[0].entrada, c.plano.entrada);
    }
}

TEST_F(Financeiro, DeletingARowStillReferencedIsRefused) {
    // From here on, one reference is set up for each case: a cheque for the bank, a sale for the
    // payment form and for the sale type, a customer for the agreement and a payment form for the
    // cost centre.
    Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP) "
        "VALUES (1, 1, 1, 77, CURRENT_DATE, CURRENT_DATE, 10, 1)");
    Sql("INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (1, 1, 10)");
    Sql("INSERT INTO CONVENIO (COD_CON, NOME_CON, ATIVO_CON) VALUES (5, 'ASSOCIACAO', 'S')");
    Sql("UPDATE CLIENTE SET COD_CON = 5 WHERE COD_CLI = 1");
    Sql("INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, CODIGO_CLASSIFICACAO) VALUES (2, '30 DIAS', 1, 2)");
    Sql("INSERT INTO VENDAS (COD_VEN, COD_TPV) VALUES (999001, 2)");
    f::SemeiaCentrosCusto(tdb.Db());
    // The seeding chooses the code, so it is looked up by account before the payment form is
    // pointed at it.
    const int centro = static_cast<int>(Int("SELECT CODIGO FROM CENTRO_CUSTO WHERE CONTA = '201001'"));
    Sql("UPDATE FORMAS_PAGAMENTO SET CODIGO_CENTRO_CUSTO_CTR = " + std::to_string(centro) + " WHERE CODIGO = 1");
    struct Caso {
        const char* nome;
        common::DefinicaoCadastro def;
        int codigo;
        std::string tabela, chave;
    } casos[] = {
        {"bank named by a cheque", f::Banco(), 77, "BANCO", "COD_BAN"},
        {"payment form of a sale", f::FormaPagamento(), 1, "FORMAS_PAGAMENTO", "CODIGO"},
        {"sale type of a sale", v::TipoVenda(), 2, "TIPO_VENDA", "COD_TPV"},
        {"agreement of a customer", v::Convenio(), 5, "CONVENIO", "COD_CON"},
        {"cost centre of a payment form", f::CentroCusto(), centro, "CENTRO_CUSTO", "CODIGO"},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        common::RegistroCadastro r(tdb.Db(), c.def);
        EXPECT_EQ(r.Excluir(c.codigo).mensagem, common::kEmUso);
        // A refusal must also leave the row in place, so the table is counted as well as the
        // message read.
        EXPECT_EQ(Int("SELECT COUNT(*) FROM " + c.tabela + " WHERE " + c.chave + " = " + std::to_string(c.codigo)), 1);
    }
    // Unreferenced, the same rows go.
    Sql("DELETE FROM CHEQUE");
    // The cheque was what held the bank, so with it gone the same delete succeeds.
    EXPECT_TRUE(common::RegistroCadastro(tdb.Db(), f::Banco()).Excluir(77).ok);
}

TEST_F(Financeiro, RegistersKeepTheirRulesOfKeysAndValues) {
    // Highest + 1 from 1; a typed bank code; empty positions as 0; the
    // receivable classification trimmed, the charge type as typed.
    Sql("DELETE FROM TIPO_COBRANCA");
    common::RegistroCadastro cob(tdb.Db(), f::TipoCobranca());
    // The table was just emptied, so the first code is 1.
    EXPECT_EQ(cob.Gravar(true, {{"NOME_COB", " CARNE "}}).codigo, 1);
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT NOME_COB FROM TIPO_COBRANCA WHERE COD_COB = 1"), " CARNE ");
    common::RegistroCadastro cla(tdb.Db(), f::ClassifContasReceber());
    const int c = cla.Gravar(true, {{"DESCRICAO", "  A PRAZO "}}).codigo;
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DESCRICAO FROM CLASSIFICACAO_CONTAS_RECEBER WHERE CODIGO = :C", {{"C", c}}),
              "A PRAZO");
    // The text is trimmed before the check, so blanks alone count as no name.
    EXPECT_EQ(cla.Gravar(true, {{"DESCRICAO", "  "}}).mensagem, "Digite o Nome da Classificação");
    common::RegistroCadastro banco(tdb.Db(), f::Banco());
    common::Valores b{{"NOME_BAN", "BANCO NOVO"}, {"IMPRIMIR_PARCELA_BOLETO", "N"}};
    // Puts 0 in the positions the caller did not give; the name and the instalment option are the
    // ones given here.
    f::ZeraPosicoesVazias(b);
    EXPECT_TRUE(banco.Gravar(true, b, {}, 341).ok);
    // One sum checks three columns at once: if any of them were NULL, the sum would be NULL as
    // well.
    EXPECT_EQ(Int("SELECT LINHA_EMISSAO_BOLETO + COL_SACADO_BOLETO + LINHAS_FINAL_BOLETO FROM BANCO WHERE COD_BAN = 341"), 0);
    // A typed code that exists already is refused with the general error; the stored bank is not
    // overwritten.
    EXPECT_EQ(banco.Gravar(true, b, {}, 341).mensagem, f::kErroGravarBanco);
    // A sale type: no entry stores NULL, the days may be blank.
    common::RegistroCadastro tpv(tdb.Db(), v::TipoVenda());
    // The percentage is given as 0, but with POSSUI_ENTRADA "N" it is stored as NULL. The days to
    // the first instalment are not given, and become NULL too.
    const auto t = tpv.Gravar(true, {{"NOME_TPV", "3X"}, {"QTDPARCELAS_TPV", "3"}, {"POSSUI_ENTRADA", "N"},
                                     {"PERC_ENTRADA", "0"}, {"TABELA_PRECO_TPV", "P"}, {"CODIGO_CLASSIFICACAO", "2"}});
    ASSERT_TRUE(t.ok) << t.mensagem;
    EXPECT_EQ(Int("SELECT COUNT(*) FROM TIPO_VENDA WHERE COD_TPV = " + std::to_string(t.codigo) +
                  " AND PERC_ENTRADA IS NULL AND DIASPRIPARC_TPV IS NULL"),
              1);
    // A missing classification has its own message; with one given, an empty number of instalments
    // gets the general error.
    EXPECT_EQ(tpv.Gravar(true, {{"NOME_TPV", "3X"}, {"QTDPARCELAS_TPV", "3"}}).mensagem, "Digite a classificação");
    EXPECT_EQ(tpv.Gravar(true, {{"CODIGO_CLASSIFICACAO", "2"}, {"QTDPARCELAS_TPV", ""}, {"NOME_TPV", "X"}}).mensagem,
              "Erro ao Gravar o Tipo de Venda");
}

// Every Tag a lookup lists hands the chosen row to the receiver its caller
// registered and closes; any other Tag hands nothing and stays open.
TEST(Consultas, EachCallerTagReceivesTheChosenRow) {
    // Lists, for each lookup, the Tags its callers use. A new caller needs its Tag in the lookup's
    // definition as well as a registered receiver, or the chosen row goes nowhere.
    struct Caso {
        common::DefinicaoConsulta def;
        std::string nome;
        std::vector<int> tags;
    } casos[] = {
        {f::ConsTipoCobranca(), "FrmConsTipoCobranca", {0, 1, 2, 3, 4, 5}},
        {f::ConsClassifContasReceber(), "FrmConsClassifContasReceber", {0, 1, 2, 3}},
        {f::ConsTipoDoc(), "FrmConsTipoDoc", {0, 1, 2}},
        {f::ConsClassifContasPagar(), "FrmConsClassifContasPagar", {0, 1, 2, 3, 4}},
        {f::ConsBanco(), "FrmConsBanco", {0, 1, 2, 3, 4}},
        {f::ConsAdmCartaoCredito(), "FrmConsAdmCartaoCredito", {0, 4, 5, 6, 7}},
        {f::ConsBandeiraCartao(), "FrmConsBandeiraCartao", {0}},
        {f::ConsFormasPagamento(), "FrmConsFormasPagamento", {0, 1}},
        {f::ConsCentroCusto(), "FrmConsCentroCusto", {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13}},
        {v::ConsTipoVenda(), "FrmConsTipoVenda", {0, 1, 2, 3, 4, 9}},
        {v::ConsConvenio(), "FrmConsConvenio", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    common::Escolha e;
    e.codigo = "7";
    e.nome = "ESCOLHIDO";
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Receivers are registered under this name, so a definition whose name differs would not
        // find them.
        EXPECT_EQ(c.def.nome, c.nome);
        for (int tag = 0; tag <= 12; ++tag) {
            std::string recebido;
            // A receiver is registered for unlisted Tags too. If nothing arrives, it is because
            // the lookup does not know the Tag, not because no one was waiting.
            common::ReceptoresDe(c.nome).Registrar(tag, [&](const common::Escolha& x) { recebido = x.codigo + x.nome; });
            // No rule is passed here, unlike in the cost-centre test, so the list of Tags alone
            // decides and the choice needs no TIPO.
            const auto r = common::Entregar(c.def, tag, e);
            const bool listada = std::find(c.tags.begin(), c.tags.end(), tag) != c.tags.end();
            EXPECT_EQ(r.entregue, listada) << tag;
            EXPECT_EQ(r.fecha, listada) << tag;
            EXPECT_EQ(recebido, listada ? "7ESCOLHIDO" : "") << tag;
            // The lambda refers to a local string of this round, so it must not stay registered
            // after it.
            common::ReceptoresDe(c.nome).Remover(tag);
        }
    }
}

}  // namespace
