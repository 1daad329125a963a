/*
 * Checks, stores and queries bank account postings and works out the balances a statement shows.
 * The balance arithmetic sits in free functions that work on values already read; the service
 * methods build the SQL, and those returning postings share one SELECT and one row reader, so
 * their lines carry the same fields. A save passes the rights and field checks, then writes the
 * posting and its shares in one transaction, the posting first because the shares need its code.
 * Extrato yields both the lines and the earlier sums that CalculaExtrato takes as input.
 */
#include "backoffice/finance/contas_corrente.h"
#include "backoffice/finance/comum_pagar.h"
#include "backoffice/base/empresas_usuario.h"

#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

// Being an ErroFinanceiro, it is also caught by a handler for that type, so a form that shows
// refusals differently must catch SemPermissao first.
SemPermissao::SemPermissao() : ErroFinanceiro(common::kSemPermissao) {}

void ExigeAcesso(const char* codigo, const char* tipo) {
    if (!common::Acesso(codigo, tipo)) throw SemPermissao();
}

// Both values are cut to the day, so an issue at 10:30 and a due date at midnight of the same day
// still count as equal.
int ConciliadoPelasDatas(TDateTime emissao, TDateTime vencimento) {
    return platform::sys::DateOf(emissao) == platform::sys::DateOf(vencimento) ? kConciliado : kPendente;
}

// Any `dc` other than kCredito takes the minus sign: 50 with kDebito gives -50.
Currency ValorComSinal(int dc, Currency valor) { return dc == kCredito ? valor : -valor; }

std::string TextoDC(int dc) { return dc == kCredito ? "CRÉDITO" : "DÉBITO"; }

std::string FormataValor(Currency v) { return platform::sys::FormatCurr("#,##0.00", v); }

// Example: earlier credits 100 and debits 30, both reconciled, open at 70. A reconciled credit of
// 50 and a pending debit of 20 close at 70 + 50 - 20 = 100, while the reconciled balance closes at
// 70 + 50 = 120.
SaldosExtrato CalculaExtrato(const Anteriores& a, const std::vector<LinhaExtrato>& linhas, bool modoConciliacao) {
    SaldosExtrato s;
    s.saldoAnterior = a.creditos - a.debitos;
    Currency credConc, debConc;
    for (const auto& l : linhas) {
        (l.dc == kCredito ? s.creditos : s.debitos) += l.valor;
        // The period's reconciled sums are kept apart from `creditos` and `debitos`, which take in
        // pending lines too.
        if (modoConciliacao && l.conciliado == kConciliado) (l.dc == kCredito ? credConc : debConc) += l.valor;
    }
    s.saldoAtual = s.saldoAnterior + s.creditos - s.debitos;
    if (modoConciliacao) {
        s.saldoAnteriorConciliado = a.creditosConciliados - a.debitosConciliados;
        s.saldoAtualConciliado = s.saldoAnteriorConciliado + credConc - debConc;
    }
    return s;
}

// Follows the order of `linhas`, so they must come in statement order. From 100, a credit of 50
// and a debit of 30 give 150, 120. `inicial` is a copy used as the accumulator; the caller's value
// stays.
std::vector<Currency> SaldoCorrido(Currency inicial, const std::vector<LinhaExtrato>& linhas) {
    std::vector<Currency> r;
    r.reserve(linhas.size());
    for (const auto& l : linhas) r.push_back(inicial += ValorComSinal(l.dc, l.valor));
    return r;
}

namespace {

// Ends without a WHERE: each caller appends its own and can use the aliases L, T and C. The inner
// joins drop a posting whose document type or account has no matching row.
const char* kSelectLinhas =
    "SELECT L.COD_LAN, L.COD_CONTA, L.DATAEMI_LAN, L.DATAVENC_LAN, L.NUM_CHEQUE_LAN, L.VALOR_LAN, L.CONCILIADO_LAN,"
    " L.DC_LAN, L.HISTORICO_LAN, L.COD_DOC, L.DOCUMENTO_LAN, L.COD_EMP, T.NOME_DOC, C.NOME_CONTA"
    " FROM LANCAMENTOS_CONTAS_CORRENTE L INNER JOIN TIPO_DOCUMENTO T ON (T.COD_DOC = L.COD_DOC)"
    " INNER JOIN CONTAS_CORRENTE C ON (C.COD_CONTA = L.COD_CONTA)";

// Columns are matched by name with the list in kSelectLinhas; a field added to one needs its
// counterpart in the other.
LinhaExtrato LeLinha(const db::Query& q) {
    using L = LinhaExtrato;
    L l;
    LeCampos<L>(q, l,
                {{"COD_LAN", &L::codLan}, {"COD_CONTA", &L::codConta}, {"DATAEMI_LAN", &L::emissao},
                 {"DATAVENC_LAN", &L::vencimento}, {"NUM_CHEQUE_LAN", &L::numCheque}, {"VALOR_LAN", &L::valor},
                 {"CONCILIADO_LAN", &L::conciliado}, {"DC_LAN", &L::dc}, {"HISTORICO_LAN", &L::historico},
                 {"COD_DOC", &L::codDoc}, {"DOCUMENTO_LAN", &L::documento}, {"COD_EMP", &L::codEmp},
                 {"NOME_DOC", &L::tipoDocumento}, {"NOME_CONTA", &L::nomeConta}});
    return l;
}

std::vector<LinhaExtrato> Linhas(db::Database& base, db::Transaction& t, const std::string& sql,
                                 const db::Binds& binds) {
    return LeTodos<LinhaExtrato>(base, t, sql, binds, [](db::Query& q) { return LeLinha(q); });
}

}  // namespace

std::optional<std::string> ContasCorrenteService::NomeConta(int codConta) {
    auto v = db::QueryValue(db_, "SELECT NOME_CONTA FROM CONTAS_CORRENTE WHERE COD_CONTA = :C", {{"C", codConta}});
    if (!v) return std::nullopt;
    return v->AsString();
}

// The right is asked first, so a user without it gets that refusal before any message about the
// fields. Code 0 asks for "I", any other code for "A".
void ContasCorrenteService::Confere(const Lancamento& l) {
    ExigeAcesso("M016", l.codLan == 0 ? "I" : "A");
    // Compared by day: a due time earlier than the issue time on the same day passes.
    if (platform::sys::DateOf(l.emissao) > platform::sys::DateOf(l.vencimento))
        throw ErroFinanceiro("A data de vencimento não pode ser menor que a data de emissão");
    if (Trim(l.historico).empty()) throw ErroFinanceiro("Digite o Histórico");
}

// Code 0 inserts and any other code updates. The shared binds hold what both statements use; each
// branch adds just the parameters its own SQL names.
int ContasCorrenteService::Grava(db::Transaction& t, const Lancamento& l) {
    db::Binds b = {{"CODCONTA", l.codConta},
                   {"DATAEMI", db::Value::Date(l.emissao)},
                   {"DATAVENC", db::Value::Date(l.vencimento)},
                   {"NUMCHEQUE", TextoOuNulo(l.numCheque)},
                   {"VALOR", db::Value(l.valor)},
                   {"DC", l.dc},
                   {"HIST", Trim(l.historico)},
                   {"CODDOC", l.codDoc},
                   {"DOC", TextoOuNulo(l.documento)}};
    if (l.codLan != 0) {
        // The reconciliation the user made stays: only a new posting takes it from its dates.
        b.push_back({"COD", l.codLan});
        // Neither CONCILIADO_LAN nor COD_EMP is in the SET list, so an altered posting also stays
        // with its company. A code that matches no row gives a count of 0 and is reported as a
        // failure instead of passing silently.
        if (Executa(db_, t,
                    "UPDATE LANCAMENTOS_CONTAS_CORRENTE SET COD_CONTA = :CODCONTA, DATAEMI_LAN = :DATAEMI,"
                    " DATAVENC_LAN = :DATAVENC, NUM_CHEQUE_LAN = :NUMCHEQUE, VALOR_LAN = :VALOR, DC_LAN = :DC,"
                    " HISTORICO_LAN = :HIST, COD_DOC = :CODDOC, DOCUMENTO_LAN = :DOC WHERE COD_LAN = :COD",
                    b) != 1)
            throw ErroFinanceiro("Erro ao Gravar o Lançamento");
        return l.codLan;
    }
    b.push_back({"CONC", ConciliadoPelasDatas(l.emissao, l.vencimento)});
    b.push_back({"CODEMP", codEmp_});
    // The procedure returns the new code as a row. If none comes back, at(0) throws, which
    // GravaLancamentoComRateio turns into its save error; a direct caller of GravaNaTransacao gets
    // the exception itself.
    return LeTodos<int>(db_, t,
                        "SELECT CODIGO FROM SP_INSERT_CONTAS_CORRENTE(:CODCONTA, :DATAEMI, :DATAVENC, :NUMCHEQUE,"
                        " :VALOR, :CONC, :DC, :HIST, :CODDOC, :DOC, :CODEMP)",
                        b, [](db::Query& q) { return q.FieldByName("CODIGO").AsInteger(); })
        .at(0);
}

// Neither commits nor rolls back: that stays with the owner of `t`. Shares are only inserted, so
// those already stored for an altered posting remain.
int ContasCorrenteService::GravaNaTransacao(db::Transaction& t, const Lancamento& l, const std::vector<Rateio>& rateio) {
    const int cod = Grava(t, l);
    db::Query q(db_, t);
    q.SetSQL("INSERT INTO LANCAMENTOS_CENTRO_CUSTO (COD_LAN, COD_CENTRO_CUSTO, VALOR) VALUES (:L, :C, :V)");
    for (const auto& r : rateio) {
        q.ParamByName("L").SetAsInteger(cod);
        q.ParamByName("C").SetAsInteger(r.codCentroCusto);
        q.ParamByName("V").SetAsCurrency(r.valor);
        q.ExecSQL();
    }
    return cod;
}

int ContasCorrenteService::GravaLancamento(const Lancamento& l) { return GravaLancamentoComRateio(l, {}); }

// Confere runs outside the try so its specific messages reach the form; inside, every standard
// exception becomes the one general save error.
int ContasCorrenteService::GravaLancamentoComRateio(const Lancamento& l, const std::vector<Rateio>& rateio) {
    Confere(l);
    db::Transaction t(db_);
    int cod = 0;
    try {
        db::TransactionScope s(t);
        cod = GravaNaTransacao(t, l, rateio);
        // Reached only when the posting and all shares were written; an exception before it leaves
        // the scope uncommitted.
        s.Commit();
    } catch (const std::exception&) {
        throw ErroFinanceiro("Erro ao Gravar o Lançamento");
    }
    return cod;
}

void ContasCorrenteService::ExcluiLancamento(int codLan) {
    // Asked before the delete is attempted, so a refusal arrives as SemPermissao and not as the
    // delete's own error text.
    ExigeAcesso("M016", "E");
    ExecutaSozinho(db_, "DELETE FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = :C", {{"C", codLan}},
                   "Erro ao excluir o lançamento", 1);
}

// The search is by code alone, with no company condition; an unknown code gives nullopt.
std::optional<LinhaExtrato> ContasCorrenteService::LeLancamento(int codLan) {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    auto v = Linhas(db_, t, std::string(kSelectLinhas) + " WHERE L.COD_LAN = :C", {{"C", codLan}});
    if (v.empty()) return std::nullopt;
    return v.front();
}

// Each case opens the WHERE and binds its own values, the company condition follows, and the ORDER
// BY must come last.
std::vector<LinhaExtrato> ContasCorrenteService::ConsultaLancamentos(const FiltroLancamentosCC& f) {
    std::string sql = kSelectLinhas;
    db::Binds b;
    switch (f.tipo) {
    case 0:
        if (f.codigo == 0) throw ErroFinanceiro("Digite o Código do Lançamento");
        sql += " WHERE L.COD_LAN = :COD";
        b.push_back({"COD", f.codigo});
        break;
    case 1:
        if (f.codConta == 0) throw ErroFinanceiro("Conta Corrente não Cadastrada");
        sql += " WHERE L.COD_CONTA = :CONTA AND L.DATAEMI_LAN BETWEEN :I AND :F";
        b.push_back({"CONTA", f.codConta});
        break;
    case 2: sql += " WHERE L.DATAEMI_LAN BETWEEN :I AND :F"; break;
    case 3: sql += " WHERE L.DATAVENC_LAN BETWEEN :I AND :F"; break;
    case 4:
        sql += " WHERE L.DOCUMENTO_LAN = :TEXTO";
        b.push_back({"TEXTO", Trim(f.texto)});
        break;
    default:
        sql += " WHERE L.NUM_CHEQUE_LAN = :TEXTO";
        b.push_back({"TEXTO", Trim(f.texto)});
        break;
    }
    if (f.tipo >= 1 && f.tipo <= 3) {
        b.push_back({"I", db::Value::Date(f.inicio)});
        b.push_back({"F", db::Value::Date(f.fim)});
    }
    AcrescentaEmpresas(sql, b, "L.COD_EMP", f.todasEmpresas, codEmp_, codUsu_, "EMP");
    static const char* ordem[] = {"", " ORDER BY L.DATAEMI_LAN", " ORDER BY L.DATAEMI_LAN, L.COD_LAN",
                                  " ORDER BY L.DATAVENC_LAN, L.COD_LAN", " ORDER BY L.DATAEMI_LAN",
                                  " ORDER BY L.DATAEMI_LAN"};
    // Kinds outside 0 to 5 use entry 5, matching the switch's default: both -1 and 7 search by
    // cheque number. Entry 0 is empty because a search by code needs no order.
    sql += ordem[f.tipo < 0 || f.tipo > 5 ? 5 : f.tipo];
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    return Linhas(db_, t, sql, b);
}

// Code and amount are checked before the database is touched; code 0 means no cost centre was
// chosen.
void ContasCorrenteService::GravaRateio(int codLan, int codCentroCusto, Currency valor) {
    if (codCentroCusto == 0) throw ErroFinanceiro("Digite o Centro de custo");
    if (valor == Currency()) throw ErroFinanceiro("Digite o Valor");
    ExecutaSozinho(db_, "INSERT INTO LANCAMENTOS_CENTRO_CUSTO (COD_LAN, COD_CENTRO_CUSTO, VALOR) VALUES (:L, :C, :V)",
                   {{"L", codLan}, {"C", codCentroCusto}, {"V", valor}}, "Erro ao gravar o centro de custo");
}

void ContasCorrenteService::ExcluiRateio(int codLan, int codCentroCusto) {
    ExecutaSozinho(db_, "DELETE FROM LANCAMENTOS_CENTRO_CUSTO WHERE COD_LAN = :L AND COD_CENTRO_CUSTO = :C",
                   {{"L", codLan}, {"C", codCentroCusto}}, "Erro ao excluir o centro de custo");
}

// Leaves `q` open on the first row for the caller to walk or display, so the caller's query and
// transaction must outlive that use.
void ContasCorrenteService::AbreRateios(db::Query& q, int codLan) {
    q.SetSQL("SELECT R.COD_CENTRO_CUSTO, TRIM(C.CONTA) AS CODIGO, C.DESCRICAO, R.VALOR FROM LANCAMENTOS_CENTRO_CUSTO R"
             " INNER JOIN CENTRO_CUSTO C ON (C.CODIGO = R.COD_CENTRO_CUSTO) WHERE R.COD_LAN = :L ORDER BY C.CONTA");
    q.ParamByName("L").SetAsInteger(codLan);
    q.Open();
}

// Reads through AbreRateios, so this list and a grid opened on the same posting share columns and
// order.
std::vector<Rateio> ContasCorrenteService::Rateios(int codLan) {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    std::vector<Rateio> r;
    for (AbreRateios(q, codLan); !q.Eof(); q.Next())
        r.push_back({q.FieldByName("COD_CENTRO_CUSTO").AsInteger(), q.FieldByName("CODIGO").AsString(),
                     q.FieldByName("DESCRICAO").AsString(), q.FieldByName("VALOR").AsCurrency()});
    return r;
}

// Trim removes any padding around the stored flag; anything but "S", an empty result included,
// means the mode is off.
bool ContasCorrenteService::ModoConciliacao() {
    return Trim(db::QueryString(db_, "SELECT SALDO_CONCILIADO_CC FROM PARAMETROS WHERE COD_EMP = :E",
                                {{"E", codEmp_}})) == "S";
}

std::vector<LinhaExtrato> ContasCorrenteService::Extrato(int codConta, TDateTime inicio, TDateTime fim,
                                                         Anteriores* anteriores, bool modoConciliacao,
                                                         std::optional<int> soEmpresa) {
    if (platform::sys::DateOf(inicio) > platform::sys::DateOf(fim))
        throw ErroFinanceiro("A data final não pode ser menor que a data inicial");
    // A snapshot keeps the sums and the lines on the same state of the data: a posting saved by
    // someone else between the queries cannot appear in one and be missing from the other.
    db::Transaction t(db_, db::Isolation::Snapshot);
    t.StartTransaction();
    const std::string empresa = soEmpresa ? " AND L.COD_EMP = :E" : "";
    // Adds :E only when the SQL text has it, keeping binds and placeholders in step for the sums
    // and the lines alike.
    auto binds = [&](db::Binds b) {
        if (soEmpresa) b.push_back({"E", *soEmpresa});
        return b;
    };
    if (anteriores) {
        // Strictly before the start date, while the lines begin on it, so nothing counts twice:
        // for a period from 1 March, a posting due that day is a line and one due on 28 February
        // is in the sum. No value counts as zero.
        auto soma = [&](int dc, bool conciliado) {
            auto v = db::QueryValue(t,
                                    "SELECT SUM(L.VALOR_LAN) FROM LANCAMENTOS_CONTAS_CORRENTE L WHERE L.COD_CONTA = :C"
                                    " AND L.DATAVENC_LAN < :I AND L.DC_LAN = :DC" +
                                        std::string(conciliado ? " AND L.CONCILIADO_LAN = 0" : "") + empresa,
                                    binds({{"C", codConta}, {"I", db::Value::Date(inicio)}, {"DC", dc}}));
            return v ? v->AsCurrency() : Currency();
        };
        *anteriores = {};
        anteriores->creditos = soma(kCredito, false);
        anteriores->debitos = soma(kDebito, false);
        // Without the mode two of the four queries are spared and the reconciled sums stay at the
        // zero just assigned.
        if (modoConciliacao) {
            anteriores->creditosConciliados = soma(kCredito, true);
            anteriores->debitosConciliados = soma(kDebito, true);
        }
    }
    auto r = Linhas(db_, t,
                    std::string(kSelectLinhas) + " WHERE L.COD_CONTA = :C AND L.DATAVENC_LAN BETWEEN :I AND :F" +
                        empresa + " ORDER BY L.DATAVENC_LAN, L.COD_LAN",
                    binds({{"C", codConta}, {"I", db::Value::Date(inicio)}, {"F", db::Value::Date(fim)}}));
    t.Commit();
    return r;
}

// Passes the start date as both ends, which satisfies the period check. The lines of that one day
// are read and dropped; only the sums before it matter.
Currency ContasCorrenteService::SaldoAnterior(int codConta, TDateTime inicio, std::optional<int> soEmpresa) {
    Anteriores a;
    Extrato(codConta, inicio, inicio, &a, false, soEmpresa);
    return a.creditos - a.debitos;
}

// The flip happens inside the UPDATE, so no state read earlier can be stale. The new state is read
// back in the same transaction, before the commit, and is therefore the result of this very
// change.
int ContasCorrenteService::AlternaConciliacao(int codLan) {
    db::Transaction t(db_);
    db::TransactionScope s(t);
    if (db::Execute(t, "UPDATE LANCAMENTOS_CONTAS_CORRENTE SET CONCILIADO_LAN = IIF(CONCILIADO_LAN = 0, 1, 0)"
                       " WHERE COD_LAN = :C", {{"C", codLan}}) != 1)
        throw ErroFinanceiro("Lançamento não encontrado");
    const int novo = static_cast<int>(db::QueryInt(
        t, "SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = :C", {{"C", codLan}}));
    s.Commit();
    return novo;
}

// These balances come from a database procedure and not from CalculaExtrato; a change to the rules
// here does not reach them.
std::vector<SaldoConta> ContasCorrenteService::Saldos() {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL("SELECT * FROM SP_SALDO_CONTAS_CORRENTE ORDER BY CODIGO_CONTA");
    std::vector<SaldoConta> r;
    for (q.Open(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName("CODIGO_CONTA").AsInteger(), q.FieldByName("NOME_CONTA").AsString(),
                     q.FieldByName("SALDO_CONCILIADO").AsCurrency(), q.FieldByName("SALDO").AsCurrency()});
    return r;
}

std::vector<LinhaExtrato> ContasCorrenteService::ChequesEmAberto(int codConta, bool todos, TDateTime inicio,
                                                                 TDateTime fim) {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Binds b = {{"C", codConta}};
    if (!todos) b.insert(b.end(), {{"I", db::Value::Date(inicio)}, {"F", db::Value::Date(fim)}});
    return Linhas(db_, t,
                  std::string(kSelectLinhas) + " WHERE L.DC_LAN = 0 AND L.CONCILIADO_LAN = 1 AND L.COD_CONTA = :C" +
                      (todos ? "" : " AND L.DATAVENC_LAN BETWEEN :I AND :F") + " ORDER BY L.DATAVENC_LAN, L.COD_LAN",
                  b);
}

// Sets the reconciled state outright where AlternaConciliacao flips it, so repeating the call on a
// settled cheque leaves it settled.
void ContasCorrenteService::BaixaCheque(int codLan) {
    ExecutaSozinho(db_, "UPDATE LANCAMENTOS_CONTAS_CORRENTE SET CONCILIADO_LAN = 0 WHERE COD_LAN = :C", {{"C", codLan}},
                   "Erro ao baixar o cheque");
}

}  // namespace backoffice::finance
