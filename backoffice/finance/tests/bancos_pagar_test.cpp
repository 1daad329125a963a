// Bank postings and the statement, the cash book with its opening and
// closing, and the payables, on a database made from db/.
#include <backoffice/finance/contas_corrente.h>
#include <backoffice/finance/contas_pagar.h>
#include <backoffice/finance/fluxo_caixa.h>
#include <backoffice/finance/registros.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/util/password.h>

#include <gtest/gtest.h>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

// Amounts are given as text, so a value such as 20.10 never passes through a floating-point
// literal.
Currency R(const char* s) { return Currency::FromString(s); }
// Fixed days in rising order; the first three are consecutive. Tests rely on that order to put a
// due date before, on or after an issue date or a period limit.
const TDateTime D1 = EncodeDate(2026, 3, 1), D2 = EncodeDate(2026, 3, 2), D3 = EncodeDate(2026, 3, 3),
                D10 = EncodeDate(2026, 3, 10);

// ---- rules ----------------------------------------------------------------

TEST(RegrasBancos, ReconciliationSignAndBalances) {
    // The flag reads backwards from its name: 0 is reconciled and 1 is pending. A posting due on
    // its issue day starts as 0, one due later starts as 1.
    EXPECT_EQ(f::ConciliadoPelasDatas(D1, D1), 0);
    EXPECT_EQ(f::ConciliadoPelasDatas(D1, D2), 1);
    EXPECT_EQ(f::ValorComSinal(1, R("10")), R("10"));
    EXPECT_EQ(f::ValorComSinal(0, R("10")), R("-10"));
    EXPECT_EQ(f::TextoDC(0), "DÉBITO");
    EXPECT_EQ(f::TextoDC(1), "CRÉDITO");
    EXPECT_EQ(f::FormataValor(R("-1234.5")), "-1.234,50");

    // One credit of 100 and two debits of 30 and 20, with the 30 pending, so the full and the
    // reconciled balances must come out different.
    std::vector<f::LinhaExtrato> linhas(3);
    linhas[0].dc = 1, linhas[0].valor = R("100"), linhas[0].conciliado = 0;
    linhas[1].dc = 0, linhas[1].valor = R("30"), linhas[1].conciliado = 1;
    linhas[2].dc = 0, linhas[2].valor = R("20"), linhas[2].conciliado = 0;
    // The pairs are credits and debits, first in full and then reconciled alone: 50 - 10 opens at
    // 40, and 40 - 10 opens the reconciled balance at 30.
    f::Anteriores a{R("50"), R("10"), R("40"), R("10")};
    const auto s = f::CalculaExtrato(a, linhas, true);
    EXPECT_EQ(s.saldoAnterior, R("40"));
    EXPECT_EQ(s.saldoAnteriorConciliado, R("30"));
    EXPECT_EQ(s.creditos, R("100"));
    EXPECT_EQ(s.debitos, R("50"));
    // 40 + 100 - 50 = 90. The reconciled figure below runs from its own opening: 30 + 100 - 20 =
    // 110.
    EXPECT_EQ(s.saldoAtual, R("90"));
    EXPECT_EQ(s.saldoAtualConciliado, R("110"));  // the pending 30 not counted
    // With the last argument false both reconciled balances stay at zero, whatever the lines and
    // the opening hold.
    const auto sem = f::CalculaExtrato(a, linhas, false);
    EXPECT_EQ(sem.saldoAnteriorConciliado, Currency());
    EXPECT_EQ(sem.saldoAtualConciliado, Currency());
    // One balance per line, in line order: 40 + 100 = 140, then 140 - 30 = 110, then 110 - 20 =
    // 90. The last equals saldoAtual, and pending lines count here.
    EXPECT_EQ(f::SaldoCorrido(R("40"), linhas), (std::vector<Currency>{R("140"), R("110"), R("90")}));
}

TEST(RegrasPagar, AmountPaidIsBoundedAndTheEntryProposesItsInvoice) {
    struct Caso { const char *total, *acres, *desc, *pago; };
    // Paid = total + surcharge - discount, so 100 + 5 - 2 = 103. A discount equal to the total is
    // still accepted and gives 0.
    for (auto c : {Caso{"100", "5", "2", "103"}, {"100", "0", "100", "0"}, {"50", "0", "0", "50"}}) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(f::ValorPagoDe(R(c.total), R(c.acres), R(c.desc)), R(c.pago));
    }
    // One cent of discount above the total is refused, and so is a negative surcharge or discount.
    // The fourth field stays empty because no result is compared.
    for (auto c : {Caso{"100", "0", "100.01", ""}, {"100", "-1", "0", ""}, {"100", "0", "-1", ""}}) {
        SCOPED_TRACE(c.desc);
        EXPECT_THROW(f::ValorPagoDe(R(c.total), R(c.acres), R(c.desc)), f::ErroFinanceiro);
    }
    // With false, the issue date comes from the second date, the due date is 30 days after the
    // first (1 March gives 31 March), and the invoice amount is proposed.
    const auto p = f::PropostaDaEntrada(false, D1, D3, "4711", R("350"));
    EXPECT_EQ(p.emissao, D3);
    EXPECT_EQ(p.vencimento, platform::sys::IncDay(D1, 30));
    EXPECT_EQ(p.valor, R("350"));
    EXPECT_EQ(p.numDoc, "4711");
    // With true, the first date becomes the issue date, while due date and amount are left at zero
    // for the same input.
    const auto q = f::PropostaDaEntrada(true, D1, D3, "4711", R("350"));
    EXPECT_EQ(q.emissao, D1);
    EXPECT_EQ(q.vencimento, 0);
    EXPECT_EQ(q.valor, Currency());
    // The first argument is the day to open, the second the current day: the same day or a later
    // one passes, an earlier one does not.
    EXPECT_TRUE(f::PodeAbrirDia(D2, D2));
    EXPECT_TRUE(f::PodeAbrirDia(D3, D2));
    EXPECT_FALSE(f::PodeAbrirDia(D1, D2));
}

// ---- database ---------------------------------------------------------------

class Bancos : public ::testing::Test {
protected:
    void SetUp() override {
        // Grants everything except the one right whose code and type, joined, equal negado, for
        // example "M016" + "I". The lambda reads the member at each call, so a test can withdraw
        // or restore a right halfway through.
        common::DefineVerificaAcesso([this](std::string_view c, std::string_view t) {
            return negado.empty() || negado != std::string(c) + std::string(t);
        });
        // The tests lean on rows from these scripts, such as supplier 1 and document type 1, so
        // they must run before any posting is made.
        db::RunDemoScripts(tdb.Db(), {"demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql",
                                      "demo/0050_financeiro.sql"});
        f::SemeiaCentrosCusto(tdb.Db());
        Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (10, 'CONTA TESTE')");
        Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (11, 'OUTRA')");
    }
    // The installed callback holds this fixture's address, so it has to be replaced before the
    // fixture is destroyed.
    void TearDown() override { common::DefineVerificaAcesso({}); }
    // Runs one statement in its own transaction and commits before returning, so the services and
    // later queries see the change.
    void Sql(const std::string& sql, const pdb::Binds& b = {}) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
        q.ExecSQL();
        s.Commit();
    }
    std::int64_t Int(const std::string& sql, const pdb::Binds& b = {}) { return pdb::QueryInt(tdb.Db(), sql, b); }
    // Builds a posting without a codLan, which makes GravaLancamento insert it. dc is 1 for credit
    // and 0 for debit; the spaces around the history let a test see that it is stored trimmed.
    f::Lancamento Lanc(int dc, const char* valor, TDateTime emi, TDateTime venc, int conta = 10) {
        f::Lancamento l;
        l.codConta = conta, l.dc = dc, l.codDoc = 1, l.emissao = emi, l.vencimento = venc;
        l.valor = R(valor);
        l.historico = "  TESTE  ";
        return l;
    }
    // Returns the code of the n-th cost centre of type 'A', counting from 0. ROWS counts from 1
    // and includes both ends, so n = 2 asks for ROWS 3 TO 3. The ordering by code keeps different
    // n on different centres.
    int Analitico(int n = 0) {
        return static_cast<int>(Int("SELECT CODIGO FROM CENTRO_CUSTO WHERE TIPO = 'A' ORDER BY CODIGO ROWS " +
                                    std::to_string(n + 1) + " TO " + std::to_string(n + 1)));
    }
    // Must stay declared above cc: members are built in declaration order, and the initialiser of
    // cc calls tdb.Db().
    db::testing::TempDatabase tdb;
    // Empty means that no right is denied.
    std::string negado;
    f::ContasCorrenteService cc{tdb.Db(), 1};
};

TEST_F(Bancos, PostingsTakeTheirStateFromTheDatesOnlyWhenNew) {
    const int hoje = cc.GravaLancamento(Lanc(1, "100", D1, D1));
    const int depois = cc.GravaLancamento(Lanc(0, "40", D1, D3));
    EXPECT_EQ(Int("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = :C", {{"C", hoje}}), 0);
    EXPECT_EQ(Int("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = :C", {{"C", depois}}), 1);
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT HISTORICO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = :C",
                               {{"C", hoje}}),
              "TESTE");
    EXPECT_GT(depois, hoje);  // both from GNT_COD_CC

    // The user reconciles the later one; altering its amount keeps that.
    EXPECT_EQ(cc.AlternaConciliacao(depois), 0);
    // The dates D1 and D3 would give state 1 on a new posting. Setting codLan turns this into an
    // update, which must leave the user's 0 alone.
    auto l = Lanc(0, "45", D1, D3);
    l.codLan = depois;
    cc.GravaLancamento(l);
    EXPECT_EQ(Int("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = :C", {{"C", depois}}), 0);
    EXPECT_EQ(cc.LeLancamento(depois)->valor, R("45"));

    // Issue after due: refused before writing.
    const auto antes = Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE");
    // Try and catch instead of EXPECT_THROW, because the message is checked too; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        cc.GravaLancamento(Lanc(1, "5", D3, D1));
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "A data de vencimento não pode ser menor que a data de emissão");
    }
    auto semHist = Lanc(1, "5", D1, D1);
    // A history of spaces alone counts as missing.
    semHist.historico = "   ";
    EXPECT_THROW(cc.GravaLancamento(semHist), f::ErroFinanceiro);
    // Account 999 is not among those the fixture creates, so the write fails and comes back as the
    // general saving error.
    auto semConta = Lanc(1, "5", D1, D1, 999);
    try {
        cc.GravaLancamento(semConta);
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "Erro ao Gravar o Lançamento");
    }
    negado = "M016I";
    EXPECT_THROW(cc.GravaLancamento(Lanc(1, "5", D1, D1)), f::SemPermissao);
    negado = "M016E";
    EXPECT_THROW(cc.ExcluiLancamento(hoje), f::SemPermissao);
    // The count was taken after the two good postings, so it shows both that no refused insert
    // left a row and that the refused deletion removed none.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE"), antes);
}

TEST_F(Bancos, ApportionmentRefusesACostCentreTwiceAndGoesWithItsPosting) {
    const int cod = cc.GravaLancamento(Lanc(0, "100", D1, D1));
    cc.GravaRateio(cod, Analitico(0), R("60"));
    cc.GravaRateio(cod, Analitico(1), R("40"));
    try {
        cc.GravaRateio(cod, Analitico(0), R("1"));
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "Erro ao gravar o centro de custo");
    }
    const auto r = cc.Rateios(cod);
    ASSERT_EQ(r.size(), 2u);
    // The shares are added up, so the check does not depend on the order in which Rateios returns
    // them.
    EXPECT_EQ(r[0].valor + r[1].valor, R("100"));

    // A posting with its shares: one share failing leaves neither.
    const auto antes = Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE");
    // The two halves add up to the posting's 100, so the repeated cost centre is what gets
    // refused. Posting and shares are one unit: the posting must not remain when its second share
    // fails.
    std::vector<f::Rateio> dobrado{{Analitico(2), "", "", R("50")}, {Analitico(2), "", "", R("50")}};
    EXPECT_THROW(cc.GravaLancamentoComRateio(Lanc(0, "100", D1, D1), dobrado), f::ErroFinanceiro);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE"), antes);
    const int com = cc.GravaLancamentoComRateio(Lanc(0, "100", D1, D1), {{Analitico(2), "", "", R("100")}});
    EXPECT_EQ(cc.Rateios(com).size(), 1u);

    // Deleting the posting has to take its 60 and 40 shares along, or they would be left pointing
    // at a posting that is gone.
    cc.ExcluiLancamento(cod);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CENTRO_CUSTO WHERE COD_LAN = :C", {{"C", cod}}), 0);
}

TEST_F(Bancos, StatementBalancesAreCreditsMinusDebitsAndThePrintedOpeningFollowsTheLines) {
    cc.GravaLancamento(Lanc(1, "500", D1, D1));         // before, reconciled
    cc.GravaLancamento(Lanc(0, "50", D1, D2));          // before (due D2), pending
    cc.GravaLancamento(Lanc(1, "200", D3, D3));         // in period, reconciled
    cc.GravaLancamento(Lanc(0, "80", D3, D10));         // in period, pending
    cc.GravaLancamento(Lanc(1, "999", D3, D3, 11));     // another account
    {
        f::ContasCorrenteService outra(tdb.Db(), 2);    // another company, same account
        outra.GravaLancamento(Lanc(1, "1000", D1, D1));
    }
    // Extrato returns the lines of the period and fills this with the sums from before it;
    // CalculaExtrato needs both.
    f::Anteriores a;
    const auto linhas = cc.Extrato(10, D3, D10, &a, true);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].tipoDocumento, "DEPOSITO");
    const auto s = f::CalculaExtrato(a, linhas, true);
    EXPECT_EQ(s.saldoAnterior, R("1450"));           // 500 + 1000 - 50, every company
    // 500 + 1000: the debit of 50 is pending and is left out.
    EXPECT_EQ(s.saldoAnteriorConciliado, R("1500"));
    // 1450 + 200 - 80 = 1570. The reconciled balance skips the pending 80: 1500 + 200 = 1700.
    EXPECT_EQ(s.saldoAtual, R("1570"));
    EXPECT_EQ(s.saldoAtualConciliado, R("1700"));
    // A posting due on the start date is in the period, not before it.
    EXPECT_EQ(cc.Extrato(10, D2, D2, &a).size(), 1u);
    // The second call refilled the sums. The debit of 50 due on D2 is now a line of the period, so
    // counting it in the opening as well would take it off twice.
    EXPECT_EQ(a.debitos, Currency());
    // The printed statement of company 1 alone: lines and opening of company 1.
    EXPECT_EQ(cc.SaldoAnterior(10, D3, 1), R("450"));
    // Without a company the opening covers all of them: 450 from company 1 plus 1000 from company
    // 2.
    EXPECT_EQ(cc.SaldoAnterior(10, D3), R("1450"));
    try {
        cc.Extrato(10, D10, D3);
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "A data final não pode ser menor que a data inicial");
    }
    // No period is given here, so these totals take in all postings: account 10 must agree with
    // the statement's closing figures, and account 11 holds its single credit.
    const auto saldos = cc.Saldos();
    ASSERT_EQ(saldos.size(), 2u);
    EXPECT_EQ(saldos[0].saldo, R("1570"));
    EXPECT_EQ(saldos[0].saldoConciliado, R("1700"));
    EXPECT_EQ(saldos[1].saldo, R("999"));
}

TEST_F(Bancos, OpenOwnChequesAreClearedOneByOne) {
    // A debit due after its issue date starts pending, and together with the cheque number this
    // makes it an open cheque.
    auto cheque = Lanc(0, "80", D1, D3);
    cheque.numCheque = "000123";
    const int c1 = cc.GravaLancamento(cheque);
    cheque.vencimento = D10;
    cc.GravaLancamento(cheque);
    cc.GravaLancamento(Lanc(1, "80", D1, D3));  // a pending credit is no cheque of ours
    // With true the dates are ignored, hence the zeros. With false they limit the due date, both
    // ends included, so D3 to D3 finds the first cheque and not the one due on D10.
    EXPECT_EQ(cc.ChequesEmAberto(10, true, 0, 0).size(), 2u);
    EXPECT_EQ(cc.ChequesEmAberto(10, false, D3, D3).size(), 1u);
    cc.BaixaCheque(c1);
    EXPECT_EQ(cc.ChequesEmAberto(10, true, 0, 0).size(), 1u);
}

TEST_F(Bancos, CashBookOpensWithYesterdaysRemainderAndClosesOnce) {
    f::FluxoCaixaService fc(tdb.Db(), 1);
    // The real current date, not the fixed days above: InsereMovimento takes no date, and its
    // movements are read back below under today.
    const TDateTime hoje = platform::sys::Date();
    // Yesterday cannot be opened; a day without yesterday's closing starts from 0.
    try {
        fc.AbreCaixa(platform::sys::IncDay(hoje, -1), R("10"), hoje);
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "Você não pode abrir o caixa desta data ");
    }
    fc.AbreCaixa(hoje, R("100"), hoje);
    auto a = fc.AberturaDoDia(hoje);
    ASSERT_TRUE(a);
    // No closing exists for yesterday, so nothing is carried over and the total is just the 100
    // put in.
    EXPECT_EQ(a->restanteAnterior, Currency());
    EXPECT_EQ(a->total, R("100"));

    const int centro = Analitico();
    fc.InsereMovimento({"VENDA AVULSA", "DINHEIRO", true, R("50.25"), centro, true});
    fc.InsereMovimento({"COMPRA DE CAFE", "DINHEIRO", false, R("20.10"), centro, true});
    // Each entry leaves a single field unfilled, so the message must name exactly that field. An
    // amount of zero counts as not filled in.
    for (auto [ruim, campo] : {std::pair{f::NovoMovimento{"", "DINHEIRO", true, R("1"), centro, true}, "Motivo do movimento"},
                               {f::NovoMovimento{"X", "DINHEIRO", true, Currency(), centro, true}, "Valor do Movimento"},
                               {f::NovoMovimento{"X", "", true, R("1"), centro, true}, "Espécie"},
                               {f::NovoMovimento{"X", "DINHEIRO", true, R("1"), 0, false}, "Centro de Custo"}}) {
        try {
            fc.InsereMovimento(ruim);
            ADD_FAILURE();
        } catch (const f::ErroFinanceiro& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Preencha todos os campos! campo: ") + campo);
        }
    }
    EXPECT_THROW(fc.InsereMovimento({"X", "DINHEIRO", true, R("-1"), centro, true}), f::ErroFinanceiro);
    EXPECT_EQ(fc.Movimentos(hoje).size(), 2u);
    auto s = fc.Soma(hoje);
    EXPECT_EQ(s.totalC, R("50.25"));
    EXPECT_EQ(s.totalD, R("20.10"));
    EXPECT_EQ(s.valorInicial, R("100"));
    // 100 opening + 50.25 in - 20.10 out = 130.15.
    EXPECT_EQ(s.valorTotal, R("130.15"));

    EXPECT_FALSE(fc.FechamentoDoDia(hoje));
    fc.FechaCaixa(hoje, R("30"));
    auto fe = fc.FechamentoDoDia(hoje);
    ASSERT_TRUE(fe);
    EXPECT_EQ(fe->retirado, R("30"));
    // 130.15 - 30 = 100.15, the amount carried to the next day.
    EXPECT_EQ(fe->restante, R("100.15"));  // subtotal - taken out
    EXPECT_THROW(fc.FechaCaixa(hoje, R("1")), f::ErroFinanceiro);
    // The refused second closing must not have added another 'F' row.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM FLUXO_ABRE_FECHA WHERE AF = 'F'"), 1);

    // Tomorrow opens with today's remainder added.
    const TDateTime amanha = platform::sys::IncDay(hoje, 1);
    fc.AbreCaixa(amanha, R("10"), hoje);
    EXPECT_EQ(fc.AberturaDoDia(amanha)->restanteAnterior, R("100.15"));
    // The stored opening value already includes the remainder: 10 + 100.15 = 110.15.
    EXPECT_EQ(pdb::QueryValue(tdb.Db(), "SELECT VALOR_INICIAL FROM FLUXO_ABRE_FECHA WHERE DATA = :D",
                              {{"D", pdb::Value::Date(amanha)}})->AsCurrency(),
              R("110.15"));
    EXPECT_THROW(fc.AbreCaixa(amanha, R("-5"), hoje), f::ErroFinanceiro);
    // Every write asks the right again.
    negado = "M015I";
    // Inserting a movement, closing and opening all depend on this same right.
    EXPECT_THROW(fc.InsereMovimento({"X", "DINHEIRO", true, R("1"), centro, true}), f::SemPermissao);
    EXPECT_THROW(fc.FechaCaixa(amanha, R("1")), f::SemPermissao);
    EXPECT_THROW(fc.AbreCaixa(platform::sys::IncDay(hoje, 2), R("1"), hoje), f::SemPermissao);
    EXPECT_EQ(fc.Movimentos(hoje).size(), 2u);
}

TEST_F(Bancos, CashMovementIsDeletedOnlyWithTheRightAndTheHashedPassword) {
    f::FluxoCaixaService fc(tdb.Db(), 1);
    // The parameter holds a hash, not the plain password, so ExcluiMovimento has to verify what
    // was typed against the hash.
    Sql("UPDATE PARAMETROS SET SENHA_EXCLUIR_VENDA = :S WHERE COD_EMP = 1",
        {{"S", platform::util::HashPassword("LIBERA", 1000)}});
    fc.InsereMovimento({"VENDA", "DINHEIRO", true, R("5"), Analitico(), true});
    const int cod = fc.Movimentos(platform::sys::Date()).at(0).cod;
    // The password given below is the correct one, so the refusal comes from the missing right
    // alone.
    negado = "M015E";
    try {
        fc.ExcluiMovimento(cod, "LIBERA");
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "Você não tem permisão para está operação");
    }
    negado.clear();
    // A wrong or empty password is answered with false, not with an exception, and the movement
    // stays, as the successful deletion afterwards proves.
    EXPECT_FALSE(fc.ExcluiMovimento(cod, "ERRADA"));
    EXPECT_FALSE(fc.ExcluiMovimento(cod, ""));
    EXPECT_TRUE(fc.ExcluiMovimento(cod, "LIBERA"));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM FLUXO_CAIXA"), 0);
}

// Adds payables to the bank fixture. The base part, with its database, is built first, so the
// service here can take tdb.Db() in its initialiser.
class Pagar : public Bancos {
protected:
    // Saves an open payable for supplier 1 and returns its code. The document number is padded
    // with spaces so that trimming can be checked.
    int Nova(const char* valor, TDateTime venc = D3) {
        f::ContaPagar c;
        c.data = D1, c.vencimento = venc, c.codFor = 1, c.codClassificacao = 1, c.valor = R(valor);
        c.numDoc = " 1001 ";
        return cp.Grava(c);
    }
    // Reads the table directly and gives nullopt while there is no payment date, so an open
    // payable is told apart from one paid with an amount of zero.
    std::optional<Currency> Pago(int cod) {
        auto v = pdb::QueryValue(tdb.Db(), "SELECT VALOR_PAGO_CTP FROM CONTAS_PAGAR WHERE COD_CPT = :C AND"
                                           " DTPAGTO_CTP IS NOT NULL", {{"C", cod}});
        if (!v) return std::nullopt;
        return v->AsCurrency();
    }
    f::ContasPagarService cp{tdb.Db(), 1, 1};
};

TEST_F(Pagar, NewPayablesAreNumberedAboveTheHighestAndStartOpen) {
    // A row written around the service with code 40: the next code must come from the highest one
    // present, so 41.
    Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, DATA_CTP, COD_FOR, VALOR_CTP, DTVENCTO_CTP,"
        " COD_CLASSIFICACAO, DUPLICATA_PENDENTE) VALUES (40, 1, 1, CURRENT_DATE, 1, 10, CURRENT_DATE, 1, 'S')");
    const int cod = Nova("100");
    EXPECT_EQ(cod, 41);
    const auto c = cp.Le(cod, 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->numDoc, "1001");
    EXPECT_FALSE(c->pagamento);
    EXPECT_EQ(c->valorPago, Currency());
    EXPECT_TRUE(c->pendente);
    // Supplier and classification are filled in, so the missing amount is what gets reported.
    f::ContaPagar zero;
    zero.codFor = 1, zero.codClassificacao = 1;
    try {
        cp.Grava(zero);
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "Digite o Valor");
    }
    f::ContaPagar semFornecedor = *c;
    // Code 0 makes the copy a new payable; otherwise it would be an update of the one just read.
    semFornecedor.codCpt = 0, semFornecedor.codFor = 0;
    EXPECT_THROW(cp.Grava(semFornecedor), f::ErroFinanceiro);
    cp.AlternaPendente(cod, 1);
    EXPECT_FALSE(cp.Le(cod, 1)->pendente);
    cp.AlternaPendente(cod, 1);
    EXPECT_TRUE(cp.Le(cod, 1)->pendente);
}

TEST_F(Pagar, PaymentsAreWholeAndOnlyOfOpenPayables) {
    const int a = Nova("100"), b = Nova("50"), c = Nova("70");
    f::Pagamento p;
    p.data = D2, p.codFormaPagamento = 1, p.cheque = " 555 ", p.acrescimo = R("5"), p.desconto = R("2");
    // 100 + 5 - 2 = 103 is what gets stored as paid.
    cp.Paga({{a, 1}}, p);
    EXPECT_EQ(Pago(a), R("103"));

    // a is paid already: paying it again with b fails and leaves b open.
    p.acrescimo = p.desconto = Currency();
    try {
        // b comes first on purpose: its payment is under way when a is refused, so b staying open
        // shows that the whole batch is undone.
        cp.Paga({{b, 1}, {a, 1}}, p);
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "Erro ao efetuar os Pagamentos");
    }
    EXPECT_FALSE(Pago(b));
    EXPECT_EQ(Pago(a), R("103"));

    cp.Paga({{b, 1}, {c, 1}}, p);
    for (int cod : {b, c}) {
        const auto x = cp.Le(cod, 1);
        EXPECT_EQ(*x->pagamento, D2);
        EXPECT_EQ(x->codFormaPagamento, 1);
        EXPECT_EQ(x->cheque, "555");
        // Surcharge and discount were reset to zero, so each payable is paid at its own amount.
        EXPECT_EQ(x->valorPago, x->valor);
    }
    // A discount above the amount is refused, nothing written.
    const int d = Nova("10");
    p.desconto = R("11");
    EXPECT_THROW(cp.Paga({{d, 1}}, p), f::ErroFinanceiro);
    EXPECT_FALSE(Pago(d));
    try {
        cp.Paga({}, p);
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "Selecione a(s) Contas");
    }

    // A paid payable is neither altered nor deleted.
    auto paga = *cp.Le(a, 1);
    // The copy keeps its code, so this is an attempt to alter the stored payable, whose amount
    // must still read 100 afterwards.
    paga.valor = R("1");
    EXPECT_THROW(cp.Grava(paga), f::ErroFinanceiro);
    EXPECT_THROW(cp.Exclui(a, 1), f::ErroFinanceiro);
    EXPECT_EQ(cp.Le(a, 1)->valor, R("100"));
    // d is still open because its payment was refused, so unlike a it can be deleted.
    cp.Exclui(d, 1);
    EXPECT_FALSE(cp.Le(d, 1));
}

TEST_F(Pagar, OpenPayablesOfAPeriodOrSupplier) {
    Nova("100", D2);
    const int pago = Nova("50", D3);
    Nova("70", D10);
    f::Pagamento p;
    p.data = D3;
    cp.Paga({{pago, 1}}, p);
    f::FiltroPagamento fl;
    fl.inicio = D1, fl.fim = D3;
    // The period applies to the due date. Two payables fall within D1 to D3, but the one due on D3
    // is paid, which leaves the one due on D2.
    EXPECT_EQ(cp.Abertas(fl).size(), 1u);
    fl.fim = D10;
    // The end date is included: the payable due on D10 now counts.
    EXPECT_EQ(cp.Abertas(fl).size(), 2u);
    std::swap(fl.inicio, fl.fim);
    try {
        cp.Abertas(fl);
        ADD_FAILURE();
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "A data final não pode ser menor que a data incial");
    }
    fl.porFornecedor = true;
    EXPECT_THROW(cp.Abertas(fl), f::ErroFinanceiro);
    // Nova uses supplier 1, so a search for supplier 2 comes back empty and raises no error.
    fl.codFor = 2;
    // Puts the two dates back in order after the reversed-period check.
    std::swap(fl.inicio, fl.fim);
    EXPECT_TRUE(cp.Abertas(fl).empty());
}

}  // namespace
