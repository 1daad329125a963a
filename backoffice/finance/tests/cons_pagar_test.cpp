// The payables lookups on a database made from db/: the launch lookup's
// kinds (paid ones only for the cancellation), the period lookup with its
// total, and the payment cancellation they lead to; the windows offscreen.
#include <backoffice/finance/cons_pagar_form.h>
#include <backoffice/finance/contas_corrente.h>

#include <common/cancela_pagto_form.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/counters.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/ui/testing/uitest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;
using K = f::ConsultaLancPagar;

Currency R(const char* s) { return Currency::FromString(s); }
// The days the fixture's issue, due and payment dates are built around; D20 closes most of the
// periods searched.
const TDateTime D1 = EncodeDate(2026, 3, 1), D5 = EncodeDate(2026, 3, 5), D9 = EncodeDate(2026, 3, 9),
                D20 = EncodeDate(2026, 3, 20);

// Five instalments over two companies and two suppliers, chosen so that issue, due and payment
// dates select different rows. Keys are written code/instalment, as in "1/2".
class ConsPagar : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The check reads negado at the moment it is asked, so a test can deny one right and give
        // it back without installing another check.
        common::DefineVerificaAcesso([this](std::string_view c, std::string_view) { return c != negado; });
        // These scripts run before the rows below, which name suppliers 1 and 2 and classification
        // 1.
        db::RunDemoScripts(tdb.Db(), {"demo/0013_fornecedores_clientes.sql", "demo/0050_financeiro.sql"});
        // The signed-in user is tied to both companies of the rows ("Todas as Empresas").
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        // code, seq, company, issue, due, paid, supplier, document, amount, paid amount, pending
        Conta(1, 1, 1, "2026-03-01", "2026-03-05", nullptr, 1, "100", "10", nullptr, "N");
        // Issued on 1 March but due on 5 April: found by issue date, left out of a search by due
        // date up to 20 March. It is also marked pending.
        Conta(1, 2, 1, "2026-03-01", "2026-04-05", nullptr, 1, "100", "10", nullptr, "S");
        // The paid amount differs from the face amount: 250.50 plus the surcharge of 5 less the
        // discount of 2 gives 253.50, so a total over the wrong column shows.
        Conta(2, 1, 1, "2026-03-05", "2026-03-09", "2026-03-09", 2, "200", "250.50", "253.50", "N");
        // The one row of company 2, open and pending; it tells a search over one company from a
        // search over all.
        Conta(3, 1, 2, "2026-03-05", "2026-03-20", nullptr, 2, "300", "70", nullptr, "S");
        // Issued in February, due and paid in March, so a March search finds it by due or payment
        // date but not by issue date.
        Conta(4, 1, 1, "2026-02-20", "2026-03-05", "2026-03-06", 1, "400", "40", "40", "N");
    }
    // The access check captures this fixture, so it is dropped before the fixture goes away.
    void TearDown() override {
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    }
    // Writes one instalment. A null pago makes it open: surcharge, discount, payment form and
    // cheque are then NULL, otherwise they are 5, 2, 1 and 'CH-9'. The classification is 1 for all
    // of them; a test that needs another changes it afterwards.
    void Conta(int cod, int seq, int emp, const char* emi, const char* venc, const char* pago, int forn,
               const char* doc, const char* valor, const char* valorPago, const char* pend) {
        // Quotes a text, or gives a bare NULL for a null pointer, as a quoted 'NULL' would be a
        // text and not a missing date.
        auto txt = [](const char* v) { return v ? "'" + std::string(v) + "'" : std::string("NULL"); };
        Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, DATA_CTP, DTVENCTO_CTP, DTPAGTO_CTP, COD_FOR,"
            " NUM_DOC_CTP, VALOR_CTP, VALOR_PAGO_CTP, ACRESCIMO_CTP, DESCONTO_CTP, CODIGO_FORMA_PAGAMENTO, CHEQUE,"
            " COD_CLASSIFICACAO, DUPLICATA_PENDENTE) VALUES (" +
            std::to_string(cod) + ", " + std::to_string(seq) + ", " + std::to_string(emp) + ", '" + emi + "', '" +
            venc + "', " + txt(pago) + ", " + std::to_string(forn) + ", '" + doc + "', " + valor + ", " +
            (valorPago ? valorPago : "NULL") + ", " + (pago ? "5, 2, 1, 'CH-9'" : "NULL, NULL, NULL, NULL") + ", 1, '" +
            pend + "')");
    }
    // Keys in the order of the list, so comparing two results checks the rows and their order at
    // once.
    static std::vector<std::string> Chaves(const std::vector<f::ContaPagar>& v) {
        std::vector<std::string> r;
        for (const auto& c : v) r.push_back(std::to_string(c.codCpt) + "/" + std::to_string(c.seq));
        return r;
    }
    // The right refused by the access check; left empty, it refuses none of the rights the tests
    // ask for.
    std::string negado;
    db::testing::TempDatabase tdb;
    // Company 1 and user 1. The company matters when a search is limited to one, the user when it
    // covers all companies.
    f::ConsultaPagarService cons{tdb.Db(), 1, 1};
};

TEST_F(ConsPagar, EachKindOfTheLaunchLookupWithTheCompanyAndTheCancellationsPaidOnly) {
    using V = std::vector<std::string>;
    // The fields follow the order of FiltroConsLancPagar, into which a case is copied member by
    // member below.
    struct Caso {
        K tipo;
        TDateTime ini, fim;
        const char* texto;
        int codFor;
        bool todas, pagas;
        V esperado;
    };
    // By issue date from 1 to 5 March, code 1 and codes 2 and 3 qualify and 4/1, of February, does
    // not. Limiting to the company drops 3/1, and asking for paid ones leaves 2/1. The code " 1 "
    // shows that blanks around the typed text do not count, and the code and document cases show
    // that the period does not limit them.
    const Caso casos[] = {
        {K::Emissao, D1, D5, "", 0, true, false, {"1/1", "1/2", "2/1", "3/1"}},
        {K::Emissao, D1, D5, "", 0, false, false, {"1/1", "1/2", "2/1"}},
        {K::Emissao, D1, D5, "", 0, true, true, {"2/1"}},
        {K::Vencimento, D5, D9, "", 0, true, false, {"4/1", "1/1", "2/1"}},  // by issue date
        {K::Codigo, D1, D1, " 1 ", 0, true, false, {"1/1", "1/2"}},
        {K::Codigo, D1, D1, "1", 0, true, true, {}},
        {K::Fornecedor, D1, D20, "", 2, false, false, {"2/1"}},
        {K::Pendentes, D1, D20, "", 0, false, false, {"1/2", "3/1"}},  // every company's
        {K::NumeroDocumento, D1, D1, "400", 0, true, false, {"4/1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        f::FiltroConsLancPagar fl{c.tipo, c.ini, c.fim, c.texto, c.codFor, c.todas, c.pagas};
        auto r = Chaves(cons.Lancamentos(fl));
        if (c.tipo == K::Codigo) std::sort(r.begin(), r.end());  // no order asked
        EXPECT_EQ(r, c.esperado);
    }
    // Returns the message of a refused search, or an empty text when it is accepted. Other
    // exceptions pass through and fail the test.
    auto erro = [&](f::FiltroConsLancPagar fl) {
        try {
            cons.Lancamentos(fl);
        } catch (const f::ErroFinanceiro& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // The period is checked even for a search by code, which makes no use of it, and a valid code
    // does not save it.
    EXPECT_EQ(erro({K::Codigo, D5, D1, "1", 0, true, false}), "A data final não pode ser menor que a data inicial");
    EXPECT_EQ(erro({K::Codigo, D1, D1, "", 0, true, false}), "Digite o Código do Lançamento");
    // A document number of blanks counts as none typed.
    EXPECT_EQ(erro({K::NumeroDocumento, D1, D1, " ", 0, true, false}), "Digite o Número do Documento!");
}

TEST_F(ConsPagar, OpenOrPaidOfAPeriodWithTheirTotals) {
    // The filter's values are, in order: paid, start, end, supplier (0 for any), all companies,
    // pending.
    f::FiltroConsPagar fl{false, D1, D20, 0, true, false};
    auto abertas = cons.Contas(fl);
    EXPECT_EQ(Chaves(abertas), (std::vector<std::string>{"1/1", "3/1"}));
    // 10 of 1/1 plus 70 of 3/1. The open list adds up the face amounts.
    EXPECT_EQ(f::TotalConsPagar(abertas, false), R("80"));
    fl.todasEmpresas = false;
    EXPECT_EQ(Chaves(cons.Contas(fl)), (std::vector<std::string>{"1/1"}));
    fl = {true, D1, D20, 0, true, false};
    auto pagas = cons.Contas(fl);
    EXPECT_EQ(Chaves(pagas), (std::vector<std::string>{"4/1", "2/1"}));  // by payment date
    // The paid list adds up what was paid: 40 of 4/1 plus 253.50 of 2/1, not its face amount of
    // 250.50.
    EXPECT_EQ(f::TotalConsPagar(pagas, true), R("293.50"));
    fl.codFor = 2;
    EXPECT_EQ(Chaves(cons.Contas(fl)), (std::vector<std::string>{"2/1"}));
    // Two open rows are pending, 1/2 and 3/1, but 1/2 is due on 5 April and falls outside the
    // period.
    fl = {false, D1, D20, 0, true, true};
    EXPECT_EQ(Chaves(cons.Contas(fl)), (std::vector<std::string>{"3/1"}));
    fl.inicio = D20, fl.fim = D1;
    EXPECT_THROW(cons.Contas(fl), f::ErroFinanceiro);
}

// The lists the screens read as the grid wants them: the same rows in the same
// order as the whole reads, the same checks, and the engine's total the same sum.
TEST_F(ConsPagar, ListsReadAsWantedMatchTheWholeReadsAndTheirTotals) {
    std::vector<f::ContaPagar> vistas;
    // Called for a row as it is read. It fills the single column of the test's dataset and keeps
    // the payable itself, which is moved only after its code has been used.
    auto cada = [&](f::ContaPagar c, std::vector<pdb::Value>& row) {
        row[0] = pdb::Value(std::to_string(c.codCpt));
        vistas.push_back(std::move(c));
    };
    // Reads a source to its end through a fresh dataset and returns the keys its callback saw.
    // RecordCount is asked before vistas is examined because the callback runs as the rows are
    // fetched, and the two counts must agree: one call per row.
    auto le = [&](std::unique_ptr<pdb::QuerySource> fonte) {
        vistas.clear();
        pdb::MemDataSet ds;
        ds.AddFieldDef("C", pdb::DataType::String);
        ds.Fill(std::move(fonte));
        const std::size_t n = ds.RecordCount();
        EXPECT_EQ(n, vistas.size());
        return Chaves(vistas);
    };
    for (K k : {K::Emissao, K::Vencimento, K::Fornecedor, K::Pendentes})
        for (bool pagas : {false, true}) {
            SCOPED_TRACE(static_cast<int>(k));
            // Company and paid switch together: first company 1 with open and paid rows, then
            // every tied company with paid rows alone. Supplier 2 has an effect for the supplier
            // kind.
            const f::FiltroConsLancPagar fl{k, D1, D20, "", 2, pagas, pagas};
            EXPECT_EQ(le(cons.LancamentosAoLer(fl, cada)), Chaves(cons.Lancamentos(fl)));
        }
    // The refusal comes from the call itself; no dataset has begun reading yet.
    EXPECT_THROW(cons.LancamentosAoLer({K::Codigo, D1, D1, "", 0, true, false}, cada), f::ErroFinanceiro);
    // The last filter asks for payments made on 20 March, of which there are none, so an empty
    // list and its zero total are compared as well.
    const f::FiltroConsPagar filtros[] = {{false, D1, D20, 0, true, false}, {false, D1, D20, 0, false, false},
                                          {true, D1, D20, 0, true, false},  {true, D1, D20, 2, true, false},
                                          {false, D1, D20, 0, true, true},  {true, D20, D20, 0, true, false}};
    for (const auto& fl : filtros) {
        SCOPED_TRACE(std::to_string(fl.pagas) + std::to_string(fl.codFor) + std::to_string(fl.todasEmpresas));
        const auto todas = cons.Contas(fl);
        EXPECT_EQ(le(cons.ContasAoLer(fl, cada)), Chaves(todas));
        EXPECT_EQ(cons.TotalContas(fl), f::TotalConsPagar(todas, fl.pagas));
    }
    EXPECT_THROW(cons.ContasAoLer({false, D20, D1, 0, true, false}, cada), f::ErroFinanceiro);
    EXPECT_THROW(cons.TotalContas({false, D20, D1, 0, true, false}), f::ErroFinanceiro);
    // A user tied to no company: "Todas as Empresas" lists and adds up nothing.
    f::ConsultaPagarService semEmpresas{tdb.Db(), 1, 9};
    EXPECT_TRUE(semEmpresas.Contas(filtros[0]).empty());
    EXPECT_EQ(semEmpresas.TotalContas(filtros[0]), Currency());
    EXPECT_EQ(le(semEmpresas.ContasAoLer(filtros[0], cada)), std::vector<std::string>{});
}

// The lists name their rows by key as they are fetched; without foreign keys a
// payable whose supplier is gone must still be left out (the classification
// and the cost centre were outer joins: kept, empty), in the same order.
TEST_F(ConsPagar, ListsLeaveOutRowsWithoutTheirSupplierAsTheJoinDid) {
    Sql("INSERT INTO CENTRO_CUSTO (CODIGO, CONTA, DESCRICAO, TIPO, RECEITA_DESPESA, DEBCRED, OPERACIONAL) VALUES (5, '101001', 'ALUGUEL', 'A', 'D', 0, 'O')");
    // Supplier 99 is the missing one. There is an open payable and a paid, pending one, so the
    // different searches each have a row to leave out.
    Conta(5, 1, 1, "2026-03-05", "2026-03-09", nullptr, 99, "SEM FORN", "50", nullptr, "N");
    Conta(6, 1, 1, "2026-03-05", "2026-03-09", "2026-03-09", 99, "SEM FORN", "60", "60", "S");
    Conta(7, 1, 1, "2026-03-05", "2026-03-09", nullptr, 1, "SEM CLASSE", "70", nullptr, "N");
    // Row 7/1 keeps a real supplier but names a classification and a cost centre that do not
    // exist; it must stay listed with those texts empty.
    Sql("UPDATE CONTAS_PAGAR SET COD_CLASSIFICACAO = 55, CODIGO_CENTRO_CUSTO = 77 WHERE COD_CPT = 7");
    // Gives 2/1 a real cost centre, for the name checks, and makes it pending, so the paid and
    // pending search still has a row once 6/1 is left out.
    Sql("UPDATE CONTAS_PAGAR SET CODIGO_CENTRO_CUSTO = 5, DUPLICATA_PENDENTE = 'S' WHERE COD_CPT = 2");
    // The reference result: the full joined SELECT with a condition written by hand, read row by
    // row to its end. It sets a parameter for each bind it is given.
    auto antes = [&](const std::string& where, const pdb::Binds& b) {
        std::vector<f::ContaPagar> v;
        pdb::Query q(tdb.Db());
        q.SetSQL(std::string(f::kSelectContasPagar) + " WHERE " + where);
        for (const auto& [nome, valor] : b) q.ParamByName(nome).SetValue(valor);
        for (q.Open(); !q.Eof(); q.Next()) v.push_back(f::LeContaPagar(q));
        q.Close();
        return v;
    };
    // Adds the looked-up texts to the key, so a right row with a wrong supplier, classification or
    // centre is caught too.
    auto linhas = [](const std::vector<f::ContaPagar>& v) {
        std::vector<std::string> r;
        for (const auto& c : v)
            r.push_back(std::to_string(c.codCpt) + "/" + std::to_string(c.seq) + " " + c.razaoFor + " " + c.classificacao +
                        " " + c.centroCusto + " " + c.conta);
        return r;
    };
    const pdb::Binds periodo{{"I", pdb::Value::Date(D1)}, {"F", pdb::Value::Date(D20)}};
    // Each filter is paired with the condition and order it must amount to. Code 6 and document
    // 'SEM FORN' point just at payables whose supplier is missing.
    const std::pair<f::FiltroConsLancPagar, std::string> lancamentos[] = {
        {{K::Emissao, D1, D20, "", 0, true, false}, "C.DATA_CTP BETWEEN :I AND :F ORDER BY C.DATA_CTP, C.COD_CPT, C.SEQUENCIA_CTP"},
        {{K::Vencimento, D1, D20, "", 0, false, true},
         "C.DTVENCTO_CTP BETWEEN :I AND :F AND C.DTPAGTO_CTP IS NOT NULL AND C.COD_EMP = 1 "
         "ORDER BY C.DATA_CTP, C.COD_CPT, C.SEQUENCIA_CTP"},
        {{K::Pendentes, D1, D20, "", 0, true, false},
         "C.DATA_CTP BETWEEN :I AND :F AND C.DUPLICATA_PENDENTE = 'S' ORDER BY C.DATA_CTP, C.COD_CPT, C.SEQUENCIA_CTP"},
        {{K::Codigo, D1, D20, "6", 0, true, false}, "C.COD_CPT = 6"},
        {{K::NumeroDocumento, D1, D20, "SEM FORN", 0, true, false}, "C.NUM_DOC_CTP = 'SEM FORN'"},
    };
    // The screens read with kept statements, the names looked up by key once a
    // search: the joins' texts (an unknown key empty), a rename seen by the next search.
    pdb::Transaction trLista(tdb.Db(), pdb::Isolation::ReadOnlyCommitted);
    // The four statements share one read-only transaction and are declared after it, so they are
    // destroyed before it.
    pdb::Query lista(tdb.Db(), trLista), empresas(tdb.Db(), trLista), classe(tdb.Db(), trLista), centro(tdb.Db(), trLista);
    pdb::MemDataSet ds;
    ds.AddFieldDef("C", pdb::DataType::String);
    // Bundles the list's statement, a way to close the dataset still reading from it, and the
    // statements for the companies, classifications and cost centres. The same bundle serves all
    // the searches below, which is what makes them reuse the statements.
    f::ConsultaPagarService::ListaMantida m{lista, [&] { ds.Close(); }, &empresas, &classe, &centro};
    std::vector<f::ContaPagar> vistas;
    auto cada = [&](f::ContaPagar c, std::vector<pdb::Value>& row) {
        row[0] = pdb::Value(std::to_string(c.codCpt));
        vistas.push_back(std::move(c));
    };
    // Fill hands the source to the dataset and FillAll reads it to the end; without that, vistas
    // could hold just the rows fetched so far. The result is a copy, as the next call clears
    // vistas.
    auto naTela = [&](std::unique_ptr<pdb::QuerySource> fonte) {
        vistas.clear();
        ds.Fill(std::move(fonte));
        ds.FillAll();
        return vistas;
    };
    for (const auto& [fl, where] : lancamentos) {
        SCOPED_TRACE(where);
        const auto esperadas = linhas(antes(where, where.find(":I") == std::string::npos ? pdb::Binds{} : periodo));
        EXPECT_EQ(linhas(cons.Lancamentos(fl)), esperadas);
        // The same filter again through the kept statements, which must give the same rows, texts
        // and order as the plain read above.
        EXPECT_EQ(linhas(naTela(cons.LancamentosAoLer(fl, cada, &m))), esperadas);
    }
    const std::pair<f::FiltroConsPagar, std::string> contas[] = {
        {{false, D1, D20, 0, true, false},
         "C.DTVENCTO_CTP BETWEEN :I AND :F AND C.DTPAGTO_CTP IS NULL ORDER BY C.DTVENCTO_CTP, C.COD_CPT, C.SEQUENCIA_CTP"},
        {{true, D1, D20, 0, false, false},
         "C.DTPAGTO_CTP BETWEEN :I AND :F AND C.COD_EMP = 1 ORDER BY C.DTPAGTO_CTP, C.COD_CPT, C.SEQUENCIA_CTP"},
        {{true, D1, D20, 0, true, true},
         "C.DTPAGTO_CTP BETWEEN :I AND :F AND C.DUPLICATA_PENDENTE = 'S' ORDER BY C.DTPAGTO_CTP, C.COD_CPT, C.SEQUENCIA_CTP"},
    };
    for (const auto& [fl, where] : contas) {
        SCOPED_TRACE(where);
        const auto esperadas = antes(where, periodo);
        // Two empty lists would be equal and prove nothing, so each of these periods must have
        // rows.
        EXPECT_FALSE(esperadas.empty());
        EXPECT_EQ(linhas(cons.Contas(fl)), linhas(esperadas));
        EXPECT_EQ(linhas(naTela(cons.ContasAoLer(fl, cada, &m))), linhas(esperadas));
        // The total must also leave out the payables without a supplier: the expected sum is made
        // from the reference rows.
        EXPECT_EQ(cons.TotalContas(fl), f::TotalConsPagar(esperadas, fl.pagas));
    }
    // The paid list of company 1, which contains 2/1 with cost centre 5 and classification 1, the
    // two records renamed next.
    const auto& [pagas, ondePagas] = contas[1];
    // Both renames are committed between two searches that use the same kept statements; names
    // remembered from the last search would show here.
    Sql("UPDATE CENTRO_CUSTO SET DESCRICAO = 'ALUGUEL DA LOJA', CONTA = '101002' WHERE CODIGO = 5");
    Sql("UPDATE CLASSIFICACAO_CONTAS_PAGAR SET DESCRICAO = 'OUTRA' WHERE CODIGO = 1");
    const auto renomeadas = linhas(naTela(cons.ContasAoLer(pagas, cada, &m)));
    EXPECT_EQ(renomeadas, linhas(antes(ondePagas, periodo)));
    // Equality with the reference alone would not show that the new names are there, so 2/1 is
    // looked for by its prefix and must carry the new classification, centre and account.
    EXPECT_NE(std::find_if(renomeadas.begin(), renomeadas.end(),
                           [](const std::string& l) {
                               return l.rfind("2/1 ", 0) == 0 && l.find(" OUTRA ALUGUEL DA LOJA 101002") != std::string::npos;
                           }),
              renomeadas.end());
    ds.Close();
}

TEST_F(ConsPagar, TheCancellationEmptiesOnlyAStillPaidInstalmentAndAsksItsRight) {
    common::CancelaPagtoService s(tdb.Db(), "M007");
    // The code denied is the one the service was built with, so the refusal comes before the
    // payment is touched and the cancellation below still finds it paid.
    negado = "M007";
    EXPECT_THROW(s.Cancela("2", "1"), common::SemDireitoCancelaPagto);
    negado.clear();
    s.Cancela("2", "1");
    // A NULL reads as no value.
    EXPECT_FALSE(pdb::QueryValue(tdb.Db(), "SELECT DTPAGTO_CTP FROM CONTAS_PAGAR WHERE COD_CPT = 2").has_value());
    // Cancelled meanwhile at another station: refused, nothing written.
    EXPECT_THROW(s.Cancela("2", "1"), std::exception);
    // Instalment 1/1 was open from the start; it is refused like the one already cancelled.
    EXPECT_THROW(s.Cancela("1", "1"), std::exception);
}

TEST_F(ConsPagar, TheLaunchLookupHandsTheRowToTheRegisterOrOpensTheCancellation) {
    auto* l = new f::TFrmConsLancPagar(nullptr, tdb.Db(), 1, {}, 1);
    l->Show();
    ProcessEvents();
    EXPECT_EQ(l->Caption(), "Consulta Lançamentos Contas Pagar");
    EXPECT_EQ(l->ComboCons->Text(), "DATA EMISSÃO");
    EXPECT_EQ(l->GB2->Caption(), "Data de Emissão");
    EXPECT_TRUE(l->CheckEmp->Checked());
    EXPECT_FALSE(l->BtnItens->Enabled());
    EXPECT_EQ(l->DBGrid1->ColumnTitle(12), "TOTAL PAGO");
    // Setting the index is followed by a direct call of the change handler, which switches the
    // groups: index 2 is the search by code, so the date group is disabled.
    l->ComboCons->SetItemIndex(2);
    l->ComboConsChange();
    EXPECT_EQ(l->GB3->Caption(), "Código");
    EXPECT_FALSE(l->GB2->Enabled());
    // The code is still empty, so the search is refused with the service's own message.
    l->BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "Digite o Código do Lançamento");
    l->EdtCod->SetText("1");
    l->BtnOkClick();
    ASSERT_EQ(l->DBGrid1->RowCount(), 2);
    // Row 1 is expected to be 1/2, the pending instalment, shown in red.
    EXPECT_EQ(l->DBGrid1->RowColor(1), ui::clRed);
    // The pending flag toggled, and the cursor back on the same code.
    l->DBGrid1->SelectRow(1);
    l->BtnPendenteClick();
    // Code 1 began with one pending instalment, 1/2. Toggling that one leaves none; toggling 1/1
    // by mistake would leave two.
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_PAGAR WHERE DUPLICATA_PENDENTE = 'S' AND COD_CPT = 1"),
              0);
    std::optional<f::ContaPagar> escolhida;
    // Copies the row, as the handler receives it by reference and the checks come after the click
    // has returned.
    l->aoEscolher = [&](const f::ContaPagar& c) { escolhida = c; };
    l->DBGrid1->SelectRow(0);
    l->BtnLocalizarClick();
    ASSERT_TRUE(escolhida);
    EXPECT_EQ(escolhida->codCpt, 1);
    ProcessEvents();

    // The cancellation (Tag 1): paid rows only, the chosen one in the cancellation form.
    auto* c = new f::TFrmConsLancPagar(nullptr, tdb.Db(), 1, {}, 1);
    // The tag is set before the window is shown; it turns the lookup into the cancellation's,
    // where choosing a row opens the cancellation form.
    c->SetTag(1);
    c->Show();
    c->EdtDataIni->SetDate(D1);
    c->EdtDataFin->SetDate(D20);
    c->BtnOkClick();
    // By issue date from 1 to 20 March the one paid row is 2/1; 4/1 is paid too but was issued in
    // February.
    ASSERT_EQ(c->DBGrid1->RowCount(), 1);
    // Registered before the click that opens the form, because the click returns only when the
    // modal form has closed. The form must arrive filled with the chosen row and without its
    // search button.
    OnNextModal([&](ui::Form& m) {
        auto& cp = dynamic_cast<common::TFrmCancelaPagto&>(m);
        EXPECT_FALSE(cp.BtnBuscaDados->Visible());
        EXPECT_EQ(cp.EdtCod->Text(), "2");
        EXPECT_EQ(cp.EdtSeq->Text(), "1");
        EXPECT_EQ(cp.EdtValorPago->Text(), "253,50");
        EXPECT_EQ(cp.EdtCheque->Text(), "CH-9");
        // The answer is queued first, since the confirmation is asked inside BtnOkClick.
        Messages().Answer(ui::IDYES);
        cp.BtnOkClick();
        m.Close();
    });
    c->BtnLocalizarClick();
    EXPECT_EQ(Messages().Last().text, "Confirma o Cancelamento?");
    // Two payables were paid at the start, 2/1 and 4/1; one remains after the cancellation.
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_PAGAR WHERE DTPAGTO_CTP IS NOT NULL"), 1);
    c->Close();
    ProcessEvents();
}

TEST_F(ConsPagar, ThePeriodLookupTotalsAndDisablesItsButtonsOnNothing) {
    auto* p = new f::TFrmConsPagar(nullptr, tdb.Db(), 1, {}, 1);
    p->Show();
    ProcessEvents();
    EXPECT_EQ(p->Caption(), "Consulta de Contas a Pagar");
    // Index 1 lists the open ones and index 0 the paid ones.
    EXPECT_EQ(p->RDG->ItemIndex(), 1);
    EXPECT_EQ(p->LTotal->Caption(), "0,00");
    EXPECT_EQ(p->DBGrid1->ColumnTitle(16), "EMP");
    p->BtnOkClick();  // today: nothing
    EXPECT_EQ(p->LTotal->Caption(), "0,00");
    EXPECT_FALSE(p->BtnItens->Enabled());
    EXPECT_FALSE(p->BtnPendente->Enabled());
    p->EdtDataIni->SetDate(D1);
    p->EdtDataFin->SetDate(D20);
    p->RDG->SetItemIndex(0);
    p->BtnOkClick();
    // Paid between 1 and 20 March: 4/1 with 40 and 2/1 with 253,50, together the 293,50 checked
    // next.
    EXPECT_EQ(p->DBGrid1->RowCount(), 2);
    EXPECT_EQ(p->LTotal->Caption(), "293,50");
    EXPECT_TRUE(p->BtnPendente->Enabled());
    p->EdtDataIni->SetDate(D20);
    p->EdtDataFin->SetDate(D1);
    // The inverted period is refused with a message; the window stays usable and is closed
    // normally.
    p->BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
    p->Close();
    ProcessEvents();
}

// The list is put in its grid silent and shown once: the grid is told of new
// data once or twice for a whole search, not once per payable.
TEST_F(ConsPagar, ASearchIsShownOnceNotRowByRow) {
    for (int i = 0; i < 30; ++i) Conta(100 + i, 1, 1, "2026-03-02", "2026-03-10", nullptr, 1, "NF", "10", nullptr, "N");
    auto* l = new f::TFrmConsLancPagar(nullptr, tdb.Db(), 1, {}, 1);
    l->Show();
    ProcessEvents();
    l->EdtDataIni->SetDate(D1);
    l->EdtDataFin->SetDate(D20);
    // Counts both kinds of notice a dataset can send here, a change of the whole and an appended
    // row, so filling row by row would be seen whichever one it used.
    struct Ouvinte : pdb::DataSetListener {
        int eventos = 0;
        void DataChanged(pdb::DataSet&) override { ++eventos; }
        void RecordAppended(pdb::DataSet&) override { ++eventos; }
    } ouvinte;
    // The listener goes on the very dataset the grid shows. It is a local object, so it is taken
    // off right after the search.
    pdb::DataSet& linhas = *l->DBGrid1->Source()->DataSet();
    linhas.AddListener(&ouvinte);
    l->BtnOkClick();
    linhas.RemoveListener(&ouvinte);
    // The 30 new rows plus 1/1, 1/2, 2/1 and 3/1; 4/1 was issued before the period.
    EXPECT_EQ(l->DBGrid1->RowCount(), 34);
    EXPECT_LE(ouvinte.eventos, 2);
    l->Close();
    ProcessEvents();
}

// Each payables lookup keeps its list's statement: a search again prepares
// no list and commits no read-write transaction, shows what was committed
// meanwhile, and a search refused (an inverted period) leaves the last
// search's rows shown.
TEST_F(ConsPagar, ASearchAgainPreparesNoListAndWritesNothing) {
    for (int i = 0; i < 60; ++i) Conta(100 + i, 1, 1, "2026-03-02", "2026-03-10", nullptr, 1, "NF", "10", nullptr, "N");
    auto* l = new f::TFrmConsLancPagar(nullptr, tdb.Db(), 1, {}, 1);
    auto* p = new f::TFrmConsPagar(nullptr, tdb.Db(), 1, {}, 1);
    // Counts on across both windows, so each pass adds a payable under a code of its own.
    int nova = 900;
    for (f::TFrmConsPagarBase* j : std::initializer_list<f::TFrmConsPagarBase*>{l, p}) {
        SCOPED_TRACE(j->Name());
        j->Show();
        ProcessEvents();
        j->EdtDataIni->SetDate(D1);
        j->EdtDataFin->SetDate(D20);
        j->BtnOkClick();
        ProcessEvents();
        const int antes = j->DBGrid1->RowCount();
        // Committed before the observers are set, so this insert's own statement and transaction
        // are not counted as the search's.
        Conta(nova++, 1, 1, "2026-03-02", "2026-03-10", nullptr, 1, "NF", "10", nullptr, "N");
        std::vector<std::string> listas;
        int escritas = 0;
        pdb::SetPrepareObserver([&](const std::string& sql, const std::string&) {
            // Recognises the list by its text; other statements may be prepared.
            if (sql.find("FROM CONTAS_PAGAR C LEFT JOIN FORNECEDOR") != std::string::npos) listas.push_back(sql);
        });
        // Read-only commits are allowed; a transaction that could write counts as one.
        pdb::SetCommitObserver([&](const pdb::Transaction& t) { escritas += t.ReadOnly() ? 0 : 1; });
        j->BtnOkClick();
        ProcessEvents();
        // Both observers refer to locals of this pass, so they are removed before the checks and
        // before the pass ends.
        pdb::SetPrepareObserver({});
        pdb::SetCommitObserver({});
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(listas.empty()) << listas.front();
        EXPECT_EQ(escritas, 0);
        EXPECT_EQ(j->DBGrid1->RowCount(), antes + 1);
        // The end now lies before the start of 1 March. The search is refused, and the count must
        // stay at that of the last good one.
        j->EdtDataFin->SetDate(EncodeDate(2026, 2, 1));
        j->BtnOkClick();
        ProcessEvents();
        EXPECT_EQ(j->DBGrid1->RowCount(), antes + 1);
        j->Close();
        ProcessEvents();
    }
}

// "Todas as Empresas" in each payables lookup: the user's companies are read
// on each search (a company untied between two searches drops its rows), the
// rows of every tied company shown and none of another, a user tied to none
// shown nothing; the period's total is the rows'.
TEST_F(ConsPagar, AllCompaniesAreTheUsersOnEachSearch) {
    Conta(5, 1, 3, "2026-03-02", "2026-03-10", nullptr, 1, "NF", "500", nullptr, "N");  // a company the user is not tied to
    auto* l = new f::TFrmConsLancPagar(nullptr, tdb.Db(), 1, {}, 1);
    auto* p = new f::TFrmConsPagar(nullptr, tdb.Db(), 1, {}, 1);
    for (f::TFrmConsPagarBase* j : std::initializer_list<f::TFrmConsPagarBase*>{l, p}) {
        SCOPED_TRACE(j->Name());
        // The first window's pass ends with the user tied to no company, so both ties are put back
        // before the second window's.
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 1) MATCHING (COD_USU, COD_EMP)");
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        j->Show();
        ProcessEvents();
        ASSERT_TRUE(j->CheckEmp->Checked());
        // February to April covers the issue and due dates of all the rows, so the differences
        // below come from the companies alone.
        j->EdtDataIni->SetDate(EncodeDate(2026, 2, 1));
        j->EdtDataFin->SetDate(EncodeDate(2026, 4, 30));
        // Searches again and collects the company of every row shown. A multiset keeps repeats, so
        // it tells how many rows each company has.
        const auto empresas = [&] {
            j->BtnOkClick();
            ProcessEvents();
            std::multiset<int> v;
            pdb::DataSet& ds = *j->DBGrid1->Source()->DataSet();
            for (ds.First(); !ds.Eof(); ds.Next()) v.insert(ds.FieldByName("COD_EMP").AsInteger());
            return v;
        };
        // The launch lookup lists by issue, paid ones too; the period lookup the open ones by due date.
        const bool lanc = j == l;
        // The launch lookup has 1/1, 1/2, 2/1 and 4/1 of company 1 and 3/1 of company 2. The
        // period lookup leaves out the paid 2/1 and 4/1. The payable of company 3 appears in
        // neither.
        EXPECT_EQ(empresas(), lanc ? std::multiset<int>({1, 1, 1, 1, 2}) : std::multiset<int>({1, 1, 2}));
        if (!lanc) {
            // The total is worked out apart from the list, so it is brought to its end before the
            // label is read: 10 + 10 + 70 = 90, and without company 2 below, 20.
            p->TerminaTotal();
            EXPECT_EQ(p->LTotal->Caption(), "90,00");
        }
        Sql("DELETE FROM EMPRESA_USUARIO WHERE COD_USU = 1 AND COD_EMP = 2");
        EXPECT_EQ(empresas(), lanc ? std::multiset<int>({1, 1, 1, 1}) : std::multiset<int>({1, 1}));
        if (!lanc) {
            p->TerminaTotal();
            EXPECT_EQ(p->LTotal->Caption(), "20,00");
        }
        // Without any tie the lookup must show nothing, rather than treat an empty set of
        // companies as no restriction.
        Sql("DELETE FROM EMPRESA_USUARIO WHERE COD_USU = 1");
        EXPECT_TRUE(empresas().empty());
        j->Close();
        ProcessEvents();
    }
}

// Over more than a page, the days tied across many codes and two instalments
// of one code on one day: each lookup shows its first page without reading the
// whole period, the keys walk every row of the period in date then key order,
// and the total is the whole period's.
TEST_F(ConsPagar, APeriodOverMoreThanAPageShowsItsFirstPageAndKeysGiveTheWholePeriodInOrder) {
    struct Linha {
        int cod, seq, emp, emissao, vencimento, pago;  // days of May 2026 (pago 0: open)
        int valor, valorPago;
    };
    // A copy in memory of what is inserted, from which the expected rows and totals are worked out
    // without asking the database.
    std::vector<Linha> linhas;
    {
        // All rows go in through one statement and one transaction, where Conta would open a
        // transaction for each.
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope sc(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, DATA_CTP, DTVENCTO_CTP, DTPAGTO_CTP, COD_FOR,"
                 " NUM_DOC_CTP, VALOR_CTP, VALOR_PAGO_CTP, COD_CLASSIFICACAO, DUPLICATA_PENDENTE) VALUES (:C, :S, :E,"
                 " :EMI, :VEN, :PAG, 1, 'NF', :V, :VP, 1, 'N')");
        auto dia = [](int d) { return pdb::Value::Date(EncodeDate(2026, 5, static_cast<unsigned short>(d))); };
        // Inserts a row and records it in linhas together, so the two cannot drift apart. Day 0 as
        // payment means open: payment date and paid amount are then both NULL.
        auto poe = [&](const Linha& l) {
            q.ParamByName("C").SetValue(l.cod);
            q.ParamByName("S").SetValue(l.seq);
            q.ParamByName("E").SetValue(l.emp);
            q.ParamByName("EMI").SetValue(dia(l.emissao));
            q.ParamByName("VEN").SetValue(dia(l.vencimento));
            q.ParamByName("PAG").SetValue(l.pago ? dia(l.pago) : pdb::Value::Null());
            q.ParamByName("V").SetValue(l.valor);
            q.ParamByName("VP").SetValue(l.pago ? pdb::Value(l.valorPago) : pdb::Value::Null());
            q.ExecSQL();
            linhas.push_back(l);
        };
        // Codes out of step with the days; every third code has a second instalment on the same days.
        for (int i = 0; i < 360; ++i) {
            // As 7919 shares no factor with 360, the remainders run through 0 to 359 once each and
            // the codes do not repeat. They fall as i rises: i = 1 gives code 1359, issued on day
            // 2, due on day 4 and open; i = 2 gives 1358, issued, due and paid on day 3. With four
            // days for all the codes, each day has many ties to be settled by the key.
            const Linha l{1000 + (i * 7919) % 360, 1, i % 5 == 0 ? 2 : 1, 1 + i % 4, 1 + (i * 3) % 4,
                          i % 2 == 0 ? 1 + i % 4 : 0, 10 + i % 7, 11 + i % 5};
            poe(l);
            // Adds 120 second instalments to the 360 first ones, with the same dates and amounts
            // one higher, so the instalment number has to settle the order within a code.
            if (i % 3 == 0) poe({l.cod, 2, l.emp, l.emissao, l.vencimento, l.pago, l.valor + 1, l.valorPago + 1});
        }
        // All three of its dates are day 10, outside the period of days 1 to 4 searched below;
        // reading on past the end would show it.
        poe({2000, 1, 1, 10, 10, 10, 50, 50});  // after the period
        sc.Commit();
    }
    struct Caso {
        const char* nome;
        bool lancamentos;      // the launch lookup by issue date, else the period lookup
        bool pagas, todasEmpresas;
    };
    for (const Caso c : {Caso{"launch lookup, one company", true, false, false},
                         Caso{"open by due date, every company", false, false, true},
                         Caso{"paid by payment date, one company", false, true, false}}) {
        SCOPED_TRACE(c.nome);
        // The date a case searches and sorts by: issue for the launch lookup, otherwise payment or
        // due date.
        auto data = [&](const Linha& l) {
            return c.lancamentos ? l.emissao : c.pagas ? l.pago : l.vencimento;
        };
        // Repeats the search's rules over the rows in memory. The launch lookup takes open and
        // paid alike; the period lookup takes one or the other. This gives 384, 240 and 192 rows
        // for the three cases.
        std::vector<Linha> esperado;
        for (const Linha& l : linhas)
            if (data(l) >= 1 && data(l) <= 4 && (c.todasEmpresas || l.emp == 1) && (c.lancamentos || c.pagas == (l.pago != 0)))
                esperado.push_back(l);
        // Date, then code, then instalment. No two rows share a key, so the order is fully
        // determined.
        std::sort(esperado.begin(), esperado.end(), [&](const Linha& a, const Linha& b) {
            return std::make_tuple(data(a), a.cod, a.seq) < std::make_tuple(data(b), b.cod, b.seq);
        });
        const int n = static_cast<int>(esperado.size());
        // Both windows are driven through their common base; periodo is set just for the period
        // lookup, which alone has the total and the open or paid choice.
        f::TFrmConsPagarBase* janela = nullptr;
        f::TFrmConsPagar* periodo = nullptr;
        if (c.lancamentos) janela = new f::TFrmConsLancPagar(nullptr, tdb.Db(), 1, {}, 1);
        else janela = periodo = new f::TFrmConsPagar(nullptr, tdb.Db(), 1, {}, 1);
        janela->Show();
        ProcessEvents();
        janela->EdtDataIni->SetDate(EncodeDate(2026, 5, 1));
        janela->EdtDataFin->SetDate(EncodeDate(2026, 5, 4));
        janela->CheckEmp->SetChecked(c.todasEmpresas);
        if (periodo) periodo->RDG->SetItemIndex(c.pagas ? 0 : 1);
        janela->BtnOkClick();
        // Checked before any event has run: the list is already up while the total is still to
        // come.
        if (periodo) { EXPECT_EQ(periodo->LTotal->Caption(), "..."); }
        ProcessEvents();
        ui::DBGrid& g = *janela->DBGrid1;
        // The rows fetched so far, not the size of the result. Being above zero and under half of
        // n, fewer than 96 in the smallest case, shows that the first page came without the rest.
        const int pagina = g.RowsRead();
        EXPECT_GT(pagina, 0);
        EXPECT_LT(pagina, n / 2);
        for (int r = 0; r < pagina; ++r) {
            ASSERT_EQ(g.CellText(0, r), std::to_string(esperado[r].cod)) << r;
            ASSERT_EQ(g.CellText(1, r), std::to_string(esperado[r].seq)) << r;
        }
        // The key presses below go to the control with the focus.
        Focus(g);
        // Walks the whole result with the keyboard, which makes the grid fetch as the cursor goes
        // down. At each step the window's current payable must be the expected one, so a row
        // skipped, repeated or out of order at a page boundary stops the test there.
        for (int i = 0; i < n; ++i) {
            ASSERT_NE(janela->Atual(), nullptr) << i;
            ASSERT_EQ(std::make_pair(janela->Atual()->codCpt, janela->Atual()->seq),
                      std::make_pair(esperado[i].cod, esperado[i].seq))
                << i;
            // One press fewer than there are rows, so the cursor ends on the last one.
            if (i + 1 < n) PressKey(ui::VK_DOWN);
        }
        EXPECT_TRUE(g.AllRowsRead());
        // Exactly n rows were read, so none was fetched twice.
        EXPECT_EQ(g.RowsRead(), n);
        if (periodo) {
            while (periodo->SomandoTotal()) ProcessEvents();
            Currency total;
            // The total follows the list: paid amounts for the paid ones, face amounts for the
            // open ones, over the whole period and not just the first page.
            for (const Linha& l : esperado) total += R(std::to_string(c.pagas ? l.valorPago : l.valor).c_str());
            EXPECT_EQ(periodo->LTotal->Caption(), f::FormataValor(total));
        }
        janela->Close();
        ProcessEvents();
    }
}

}  // namespace
