// The cheque deposit on a database made from db/: the list, the step each
// cheque takes, the postings the parameters ask for, and all or nothing.
#include <backoffice/finance/deposito.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <gtest/gtest.h>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

// Amounts are parsed from text, so sums such as 60.60 compare exactly.
Currency R(const char* s) { return Currency::FromString(s); }
// D1 to D9 serves as the listing period, D5 lies inside it and D20 outside. D9 is also the deposit
// date.
const TDateTime D1 = EncodeDate(2026, 3, 1), D5 = EncodeDate(2026, 3, 5), D9 = EncodeDate(2026, 3, 9),
                D20 = EncodeDate(2026, 3, 20);

// Checks the pure rules without a database: which step a cheque takes next, and how the history
// texts are built and cut.
TEST(RegrasDeposito, StepAndHistories) {
    const std::optional<TDateTime> n, d = D1;
    // The arguments are the dates of the first deposit, the second deposit and the payment. The
    // first empty one decides the step, and with all three filled no step is left.
    EXPECT_EQ(f::PassoDoDeposito(n, n, n), f::PassoDeposito::PrimeiroDeposito);
    EXPECT_EQ(f::PassoDoDeposito(d, n, n), f::PassoDeposito::SegundoDeposito);
    EXPECT_EQ(f::PassoDoDeposito(d, d, n), f::PassoDeposito::Pagamento);
    EXPECT_EQ(f::PassoDoDeposito(d, d, d), f::PassoDeposito::Nenhum);
    EXPECT_EQ(f::HistoricoChequeDepositado("ANA"), "DEPÓSITO CHEQUE DE ANA");
    // The blanks around the account name are removed before it goes into the parentheses.
    EXPECT_EQ(f::HistoricoFluxoDeposito(D5, " CONTA  "), "DEPÓSITO EFETUADO EM 05/03/2026 (CONTA)");
    // Cut by characters, never through the two bytes of a letter.
    const auto longo = f::HistoricoFluxoDeposito(D5, "BANCO DA PRAÇA AGÊNCIA CENTRAL DE SÃO PAULO");
    // The limit is 60 characters: 33 up to and including the opening parenthesis, then 27 of the
    // name. The closing parenthesis is lost in the cut.
    EXPECT_EQ(longo, "DEPÓSITO EFETUADO EM 05/03/2026 (BANCO DA PRAÇA AGÊNCIA CENT");
    EXPECT_EQ(f::PrimeirosCaracteres(longo + "XYZ", 60), longo);
    // Ç and Ã take two bytes each in UTF-8, so two characters are four bytes here; a cut by bytes
    // would keep Ç alone.
    EXPECT_EQ(f::PrimeirosCaracteres("ÇÃO", 2), "ÇÃ");
    // A text shorter than the limit comes back unchanged.
    EXPECT_EQ(f::PrimeirosCaracteres("AB", 5), "AB");
}

// Gives each test a fresh database and a deposit service on it. The tests write cheques in a
// chosen state, run the service and count rows.
class Deposito : public ::testing::Test {
protected:
    void SetUp() override {
        // Refuses the one right whose code stands in negado, read at each call; while negado is
        // empty, the coded rights are granted.
        common::DefineVerificaAcesso([this](std::string_view c, std::string_view) { return c != negado; });
        db::RunDemoScripts(tdb.Db(), {"demo/0050_financeiro.sql"});
        // "Todas as Empresas": user 1 of both companies.
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        // The name is long enough for the cash movement's history to be cut.
        Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (10, "
            "'CONTA DE MOVIMENTO DA LOJA CENTRO COM NOME LONGO')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (20, 'CLIENTE UM')");
        // Customer and issuer are different people, so a test can tell which of the two names the
        // list or a posting uses.
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (21, 'EMITENTE DOIS')");
        // The blank after the first 'S' is deliberate: the parameter has to count as yes with
        // trailing blanks too.
        Sql("UPDATE PARAMETROS SET LANCAR_CHEQUES_CC = 'S ', LANCAR_CHEQUE_CAIXA = 'S', COD_DOC = 1");
    }
    void TearDown() override { common::DefineVerificaAcesso({}); }
    void Sql(const std::string& sql, const pdb::Binds& b = {}) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
        q.ExecSQL();
        s.Commit();
    }
    // Makes a cheque issued on D1 by customer 21 and received from customer 20, numbered N plus
    // its code. The extra text is the SET part of a second UPDATE, used to place the cheque at a
    // later step.
    void Cheque(int cod, const char* valor, TDateTime venc, int emp = 1, const char* extra = "") {
        Sql(std::string("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, NUMERO_CHE, EMISSAO_CHE,"
                        " VENCTO_CHE, VALOR_CHE, COD_EMP) VALUES (:C, 20, 21, 77, :N, :E, :V, :VAL, :EMP)"),
            {{"C", cod}, {"N", "N" + std::to_string(cod)}, {"E", pdb::Value::Date(D1)}, {"V", pdb::Value::Date(venc)},
             {"VAL", R(valor)}, {"EMP", emp}});
        if (*extra) Sql(std::string("UPDATE CHEQUE SET ") + extra + " WHERE COD_CHE = :C", {{"C", cod}});
    }
    std::int64_t Int(const std::string& sql, const pdb::Binds& b = {}) { return pdb::QueryInt(tdb.Db(), sql, b); }
    // Keeps the order of the list, so the comparisons check the sorting as well as the selection.
    std::vector<int> Codigos(const f::FiltroDeposito& fl) {
        std::vector<int> r;
        for (const auto& c : dep.Lista(fl)) r.push_back(c.codigo);
        return r;
    }
    std::string negado;
    db::testing::TempDatabase tdb;
    // Declared after the database it is built from, because members are constructed in the order
    // of declaration.
    f::DepositoService dep{tdb.Db(), 1, 4, 1};
};

// A cheque not yet deposited is listed when it is due within the period. A returned one is listed
// on request whatever its due date, and one deposited without a return is not listed.
TEST_F(Deposito, ListHonoursPeriodReturnsCustomerAndCompany) {
    Cheque(1, "10", D5);
    Cheque(2, "20", D20);                                          // out of the period
    // Returned after its first deposit and due outside the period, so it shows that returned
    // cheques are not held to the dates.
    Cheque(3, "30", D20, 1, "PRIDEP_CHE = '2026-02-01', PRIDEV_CHE = '2026-02-03'");
    Cheque(4, "40", D1, 1, "PRIDEP_CHE = '2026-02-01', PRIDEV_CHE = '2026-02-03', SEGDEP_CHE = '2026-02-05',"
                           " SEGDEV_CHE = '2026-02-07'");
    Cheque(5, "50", D5, 1, "PRIDEP_CHE = '2026-02-01'");            // deposited, not returned
    Cheque(6, "60", D1, 2);                                        // another company
    // In order: start, end, customer with 0 for everyone, all companies, and returned cheques
    // included.
    f::FiltroDeposito fl{D1, D9, 0, true, false};
    // Ordered by due date: cheque 6 on 1 March, then cheque 1 on 5 March.
    EXPECT_EQ(Codigos(fl), (std::vector<int>{6, 1}));
    fl.incluirDevolvidos = true;
    EXPECT_EQ(Codigos(fl), (std::vector<int>{4, 6, 1, 3}));
    fl.todasEmpresas = false;
    EXPECT_EQ(Codigos(fl), (std::vector<int>{4, 1, 3}));
    // 40 + 10 + 30, with the 60 of company 2 left out.
    EXPECT_EQ(f::TotalDeposito(dep.Lista(fl)), R("80"));
    fl.codCli = 21;  // the issuer is not matched
    EXPECT_TRUE(Codigos(fl).empty());
    fl.codCli = 20;
    EXPECT_EQ(Codigos(fl).size(), 3u);
    const auto l = dep.Lista(fl);
    EXPECT_EQ(l[0].cliente, "CLIENTE UM");
    EXPECT_EQ(l[0].emitente, "EMITENTE DOIS");
    EXPECT_EQ(l[0].banco, "BANCO DA PRAÇA");
    try {
        dep.Lista({D9, D1, 0, true, false});
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "A data final não pode ser menor que a data inicial");
    }
}

// One call takes three cheques that stand at three different steps. Each moves one step on and
// gets its own account posting, while the cash flow gets a single entry for the sum.
TEST_F(Deposito, ThreeChequesPostThreeCreditsAndOneCashMovementAndReturnsStepOn) {
    Cheque(1, "10.10", D5);
    Cheque(2, "20.20", D5, 1, "PRIDEP_CHE = '2026-02-01', PRIDEV_CHE = '2026-02-03', COD_CONTA = NULL");
    // Returned twice, so the next step is the payment and not another deposit.
    Cheque(3, "30.30", D5, 1, "PRIDEP_CHE = '2026-02-01', PRIDEV_CHE = '2026-02-03', SEGDEP_CHE = '2026-02-05',"
                              " SEGDEV_CHE = '2026-02-07'");
    // 10.10 + 20.20 + 30.30; the call returns the total deposited.
    EXPECT_EQ(dep.Deposita({1, 2, 3}, 10, D9), R("60.60"));
    const auto data = pdb::Value::Date(D9);
    // The deposit date must land in exactly one column per cheque, the one of its step, and the
    // later column stays empty.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CHEQUE WHERE COD_CHE = 1 AND PRIDEP_CHE = :D AND SEGDEP_CHE IS NULL", {{"D", data}}), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CHEQUE WHERE COD_CHE = 2 AND SEGDEP_CHE = :D AND PAGTODEV_CHE IS NULL", {{"D", data}}), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CHEQUE WHERE COD_CHE = 3 AND PAGTODEV_CHE = :D", {{"D", data}}), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CHEQUE WHERE COD_CONTA = 10"), 3);
    // The history names the issuer and not the customer who handed the cheque over, and both the
    // issue and due dates are the deposit date.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE WHERE DC_LAN = 1 AND CONCILIADO_LAN = 1"
                  " AND HISTORICO_LAN = 'DEPÓSITO CHEQUE DE EMITENTE DOIS' AND DOCUMENTO_LAN = 'DEPÓSITO'"
                  " AND COD_DOC = 1 AND DATAEMI_LAN = :D AND DATAVENC_LAN = :D AND COD_EMP = 1",
                  {{"D", data}}),
              3);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE WHERE NUM_CHEQUE_LAN = 'N2' AND VALOR_LAN = 20.20"), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM FLUXO_CAIXA"), 1);
    const auto fl = pdb::QueryRow(tdb.Db(), "SELECT MOTIVO, VALOR_MOVIMENTO, DC FROM FLUXO_CAIXA");
    // Cut at 60 characters, which here falls just after a blank; the blank stays because trimming
    // happens before the cut.
    EXPECT_EQ(fl->At(0).AsString(), "DEPÓSITO EFETUADO EM 09/03/2026 (CONTA DE MOVIMENTO DA LOJA ");
    EXPECT_EQ(fl->At(1).AsCurrency(), R("60.60"));
    EXPECT_EQ(fl->At(2).AsString(), "C");
    // They left the list, the paid one for good.
    EXPECT_EQ(Codigos({D1, D20, 0, true, true}), std::vector<int>{});
    // Nothing left to move: refused whole.
    EXPECT_THROW(dep.Deposita({3}, 10, D9), f::ErroFinanceiro);
}

// The refusals run first on the same cheque that is deposited at the end, so the final success
// also shows that they left it untouched.
TEST_F(Deposito, ParametersNOnlyMoveTheChequeAndRefusalsWriteNothing) {
    Sql("UPDATE PARAMETROS SET LANCAR_CHEQUES_CC = 'N', LANCAR_CHEQUE_CAIXA = 'N'");
    Cheque(1, "10", D5);
    struct Caso { std::vector<int> cods; int conta; const char* msg; };
    // Account 0 and an empty selection have their own messages; account 999, which does not exist,
    // ends in the general one.
    for (const auto& c : {Caso{{1}, 0, "Digite Número da Conta"}, Caso{{}, 10, "Selecione o(s) Cheques"},
                          Caso{{1}, 999, "Erro ao Depositar os Cheques"}}) {
        try {
            dep.Deposita(c.cods, c.conta, D9);
            ADD_FAILURE() << c.msg;
        } catch (const f::ErroFinanceiro& e) {
            EXPECT_STREQ(e.what(), c.msg);
        }
    }
    // Withdraws the right the deposit asks for; clearing it below grants it again.
    negado = "M004";
    EXPECT_THROW(dep.Deposita({1}, 10, D9), f::SemPermissao);
    negado.clear();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CHEQUE WHERE PRIDEP_CHE IS NOT NULL"), 0);
    // With both parameters at 'N' the cheque still moves a step, but neither the account nor the
    // cash flow gets an entry.
    dep.Deposita({1}, 10, D9);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CHEQUE WHERE PRIDEP_CHE IS NOT NULL"), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE"), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM FLUXO_CAIXA"), 0);
}

// Forces a database error in the middle of a deposit to prove that it is one transaction: cheques,
// postings and cash movement are kept together or not at all.
TEST_F(Deposito, AFailureAtTheThirdPostingLeavesEveryChequeUndeposited) {
    for (int i = 1; i <= 3; ++i) Cheque(i, "10", D5);
    // The exception has to exist before the trigger that names it can be created.
    Sql("CREATE EXCEPTION E_TESTE_DEPOSITO 'falha de teste'");
    // Fires on cheque number N3, so the postings for N1 and N2 pass the trigger and have to be
    // undone.
    Sql("CREATE TRIGGER T_TESTE_DEPOSITO FOR LANCAMENTOS_CONTAS_CORRENTE BEFORE INSERT AS BEGIN"
        " IF (NEW.NUM_CHEQUE_LAN = 'N3') THEN EXCEPTION E_TESTE_DEPOSITO; END");
    try {
        dep.Deposita({1, 2, 3}, 10, D9);
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        // The caller sees the general message and not the text raised by the trigger.
        EXPECT_STREQ(e.what(), "Erro ao Depositar os Cheques");
    }
    // Both the step date and the account must be empty again on all three cheques.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CHEQUE WHERE PRIDEP_CHE IS NULL AND COD_CONTA IS NULL"), 3);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE"), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM FLUXO_CAIXA"), 0);
}

}  // namespace
