/*
 * Runs the station's database work for the point-of-sale windows: lookups, log rows,
 * connection-loss handling, sale cancellation and the loading of register settings into the
 * session. Work is spread over separate transactions: the default one for most register lookups
 * and writes, server_ for a few reads, logs_ for LOGS rows, and the read-only leitura_ for product
 * and payment-form lookups. Most methods open a TransactionScope, bind company and register from
 * sessao, read, close and commit, so an exception leaves before the commit. Some methods turn a
 * failure into a message and a neutral value, while others let it reach the caller. Messages go
 * out through the Aviso callback.
 */
#include "pos/core/contexto_janelas.h"

#include "pos/core/consulta.h"
#include "pos/core/ini_estacao.h"
#include "pos/core/dm.h"

#include <platform/db/dberror.h>
#include <platform/db/lookup.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <fstream>
#include <random>

namespace pos {

using platform::db::Transaction;

namespace {

// Stored in MODULO by both inserts into LOGS, the failure rows and the action notes.
constexpr const char* kModulo = "MVNFCE";

// The SQL text as one comma-separated line, at most 400 characters, for the
// LOGS row: a line holding a blank, a control character, a comma or a double
// quote goes in double quotes, its quotes doubled, as a string list's comma
// text puts it.
std::string SqlEmUmaLinha(const std::string& sql) {
    // The lines "SELECT A" and "FROM T" become "SELECT A","FROM T", both quoted because of their
    // blank. An empty line needs no quotes and adds nothing between its commas, so a blank line in
    // the statement shows as two commas in a row.
    std::string out;
    bool primeira = true;
    for (const std::string& linha : util::SplitLines(sql)) {
        if (!primeira) out += ",";
        primeira = false;
        const bool aspas = std::any_of(linha.begin(), linha.end(), [](char c) {
            // The cast matters where char is signed: the bytes of an accented letter would be
            // negative, compare below the blank and force quotes on a line that needs none.
            return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"';
        });
        if (!aspas) {
            out += linha;
            continue;
        }
        out += '"';
        for (char c : linha) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    // The cut comes after quoting, so the added quotes and commas count towards the 400 and a long
    // statement may end inside an open quote.
    return util::Copy(out, 1, 400);
}

}  // namespace

// The database comes first because the transactions and the query cache are built on it. logs_ is
// apart from the others so that a LOGS row can be committed while the failed work is rolled back.
ContextoJanelas::ContextoJanelas() : db_(std::make_unique<platform::db::Database>()) {
    server_ = std::make_unique<Transaction>(*db_);
    logs_ = std::make_unique<Transaction>(*db_);
    leitura_ = std::make_unique<Transaction>(*db_, platform::db::Isolation::ReadOnlyCommitted);
    leituras_ = std::make_unique<platform::db::QueryCache>(*db_);
}

// Members are destroyed in reverse order of declaration: the cached queries go first, then the
// transactions, and the database they refer to last.
ContextoJanelas::~ContextoJanelas() = default;

namespace {

// A column of this register's INDICE_FORMA_PAGAMENTO row of a payment form;
// `coluna` is one of the fixed names of the callers.
std::string ColunaDaForma(platform::db::Database& db, platform::db::Transaction& tr, const Sessao& sessao,
                          int codForma, const char* coluna) {
    // The query below is given no transaction, so `tr` has to be the database's default one, as
    // the caller in this class passes it.
    TransactionScope scope(tr);
    Query q(db);
    // A column name can't be a bound parameter, so it is joined into the text; the values are
    // bound.
    q.SetSQL(std::string("SELECT ") + coluna +
             " FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = :CODCAI AND COD_EMP = :CODEMP AND COD_FORMA = :COD");
    q.ParamByName("CODCAI").SetAsInteger(sessao.CodCaixa);
    q.ParamByName("CODEMP").SetAsInteger(sessao.CodEmp);
    q.ParamByName("COD").SetAsInteger(codForma);
    q.Open();
    // A missing row and a blank column both give "".
    std::string r = q.Eof() ? "" : util::Trim(q.FieldByName(coluna).AsString());
    q.Close();
    scope.Commit();
    return r;
}

}  // namespace

namespace {

// One value of one row in the default transaction; the neutral value and
// the message when the lookup fails.
template <class F>
auto Consulta(ContextoJanelas& dm, const std::string& sql, F&& parametros, const char* erro) -> platform::db::Value {
    // Works on the read-only transaction, so rows the sale has written but not committed are not
    // seen here. `parametros` binds the values after the SQL is set and before the query opens.
    // `erro` decides what a failure does: with a text, the text is shown and a null Value
    // returned; with nullptr, the exception goes on to the caller.
    try {
        TransactionScope scope(dm.IBTRLeitura());
        Query q(dm.IBDatabaseServer(), dm.IBTRLeitura());
        q.SetSQL(sql);
        parametros(q);
        q.Open();
        // No row gives a default Value, which the callers test with IsNull together with a NULL
        // column, so both end as the same neutral result.
        platform::db::Value v = q.Eof() ? platform::db::Value() : q.Fields(0).GetValue();
        q.Close();
        scope.Commit();
        return v;
    } catch (const std::exception&) {
        if (erro && dm.Aviso) dm.Aviso(erro, "", "ERRO");
        // A bare throw keeps the exception's own type, so ConexaoEncerrada can still recognise a
        // DbError further up.
        if (!erro) throw;
        return platform::db::Value();
    }
}

}  // namespace

bool ContextoJanelas::Conectado() const { return db_->Connected(); }

// The answer concerns `e` alone, while the flag stays set once raised: a later unrelated error
// returns false here, yet the overload without arguments still reports the connection as ended. An
// exception that is not a DbError never counts.
bool ContextoJanelas::ConexaoEncerrada(const std::exception& e) {
    const auto* erro = dynamic_cast<const platform::db::DbError*>(&e);
    if (erro && erro->ConnectionLost()) conexaoEncerrada_ = true;
    return erro && erro->ConnectionLost();
}

bool ContextoJanelas::SemConexao(const std::exception& e) {
    if (!ConexaoEncerrada(e)) return false;
    if (semConexaoAvisada_) return true;
    // Set before the message is shown, so that another failure arriving while the notice is open
    // returns at the test above instead of opening a second notice or calling AoPerderConexao
    // again.
    semConexaoAvisada_ = true;
    Mostra(e.what(), "MVPDV - Aviso", "ERRO");
    if (AoPerderConexao) AoPerderConexao();
    return true;
}

// Without an Aviso callback the message is dropped, so the class also works where no window is
// attached.
void ContextoJanelas::Mostra(const std::string& texto, const std::string& titulo, const std::string& tipo) {
    if (Aviso) Aviso(texto, titulo, tipo);
}

// Called from inside the catch blocks of EXECUTA_QUERY and ABRE_QUERY, which raise the error again
// afterwards; it reports and records but does not settle the failure.
void ContextoJanelas::LogaFalha(Query& q, const std::string& nome, const std::exception& erro) {
    // Without a connection there is nowhere to log it: the caller ends on the error.
    if (ConexaoEncerrada(erro)) return;
    Mostra("Erro de Execução! Informe a Dravelin Informatica \r\r" + std::string(erro.what()), "Atenção!", "ERRO");
    if (sessao.CodUsu == 1 && DetalhesDoErro) DetalhesDoErro(nome, erro.what());
    // Written in a scope on logs_, so the row stays even when the caller rolls back the
    // transaction in which the statement failed.
    db::Execute(db::Scoped{*logs_},
                " INSERT INTO LOGS (COD_EMP, MODULO, TABELA, USUARIO, OBS)    VALUES(:COD_EMP, :MODULO, :TABELA, "
                ":USUARIO, :OBS)",
                {{"COD_EMP", sessao.CodEmp},
                 {"MODULO", kModulo},
                 {"TABELA", util::Copy(nome, 1, 45)},
                 {"USUARIO", sessao.CodUsu},
                 {"OBS", SqlEmUmaLinha(q.SQL())}});
}

void ContextoJanelas::EXECUTA_QUERY(Query& q, const std::string& nome) {
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        LogaFalha(q, nome, e);
        // Raised again unchanged, so the caller's own scope ends without a commit and SemConexao
        // can still examine the original error.
        throw;
    }
}

// The counterpart of EXECUTA_QUERY for statements that return rows. `nome` only labels the failure
// in LOGS and in DetalhesDoErro; it does not affect the query.
void ContextoJanelas::ABRE_QUERY(Query& q, const std::string& nome) {
    try {
        q.Open();
    } catch (const std::exception& e) {
        LogaFalha(q, nome, e);
        throw;
    }
}

// Uses logs_ like the failure rows, so the note is committed on its own, whatever becomes of the
// action it describes. Table name and text are cut to 45 and 250 characters; `acao` goes in as
// given.
void ContextoJanelas::gravaLOG(const std::string& tabela, const std::string& acao, const std::string& obs) {
    try {
        db::Execute(db::Scoped{*logs_},
                    "INSERT INTO LOGS (COD_EMP, MODULO, TABELA, USUARIO, ACAO, OBS) "
                    "VALUES (:COD_EMP, :MODULO, :TABELA, :USUARIO, :ACAO, :OBS)",
                    {{"COD_EMP", sessao.CodEmp},
                     {"MODULO", kModulo},
                     {"TABELA", util::Copy(tabela, 1, 45)},
                     {"USUARIO", sessao.CodUsu},
                     {"ACAO", acao},
                     {"OBS", util::Copy(obs, 1, 250)}});
    } catch (const std::exception&) {
        // An action note never stops the action it describes.
    }
}

void ContextoJanelas::TextoLog(const std::string& texto) {
    const std::string arquivo = ini::Arquivo(Pasta, "logPDV.txt");
    // Append mode keeps earlier entries. Binary mode keeps the "\r\n" written below as it is; in
    // text mode Windows would turn its "\n" into a second "\r\n".
    std::ofstream out(arquivo, std::ios::app | std::ios::binary);
    if (!out) throw sys::Exception("Não foi possível abrir " + arquivo);
    out << sys::DateToStr(sys::Date()) << ' ' << sys::TimeToStr(sys::Now()) << ": " << texto << "\r\n";
    if (!out) throw sys::Exception("Não foi possível gravar " + arquivo);
}

// Owns the unit of work: it picks the transaction, lets the overload below do the read, then
// commits. A failure has already been shown and logged by ABRE_QUERY when it leaves here.
std::string ContextoJanelas::RetornaStringTabela(const std::string& campo, const std::string& tabela, const std::string& chave,
                                     int valor, bool server) {
    Transaction& t = server ? *server_ : IBTransaction();
    TransactionScope scope(t);
    std::string r = RetornaStringTabela(t, campo, tabela, chave, valor, server);
    scope.Commit();
    return r;
}

// Neither commits nor rolls back: a transaction started here stays open for the caller to end.
// This lets a read join work already under way in `t`.
std::string ContextoJanelas::RetornaStringTabela(Transaction& t, const std::string& campo, const std::string& tabela,
                                     const std::string& chave, int valor, bool server) {
    t.EnsureActive();
    Query q(*db_, t);
    // Identifiers can't be bound, so each name passes through NomeSQL, which throws on anything
    // but a plain SQL name; only the key value is a parameter.
    q.SetSQL("SELECT " + NomeSQL(campo) + " FROM " + NomeSQL(tabela) + " WHERE " + NomeSQL(chave) + " = :cod");
    q.ParamByName("cod").SetAsInteger(valor);
    // The label ends in TABELA of the LOGS row and tells which of the two transactions the failed
    // read was meant for.
    ABRE_QUERY(q, server ? "QConsultaServer" : "QConsulta");
    std::string r = q.Eof() ? "" : q.Fields(0).AsString();
    q.Close();
    return r;
}

// A missing row, a NULL and a stored 0 all return 0, so a caller can't tell them apart.
int ContextoJanelas::RetornaIntegerTabela(const std::string& campo, const std::string& tabela, const std::string& chave, int valor) {
    TransactionScope scope(IBTransaction());
    Query q(*db_);
    q.SetSQL("SELECT " + NomeSQL(campo) + " FROM " + NomeSQL(tabela) + " WHERE " + NomeSQL(chave) + " = :cod");
    q.ParamByName("cod").SetAsInteger(valor);
    ABRE_QUERY(q, "QConsulta");
    int r = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    scope.Commit();
    return r;
}

// Both keys must match. The read has its own scope on the default transaction, and no row gives
// "".
std::string ContextoJanelas::RetornaStringTabela2(const std::string& campo, const std::string& tabela,
                                                  const std::string& chave1, int valor1, const std::string& chave2,
                                                  int valor2) {
    TransactionScope scope(IBTransaction());
    Query q(*db_);
    q.SetSQL("SELECT " + NomeSQL(campo) + " FROM " + NomeSQL(tabela) + " WHERE " + NomeSQL(chave1) + " = :cod1" +
             "   AND " + NomeSQL(chave2) + " = :cod2");
    q.ParamByName("cod1").SetAsInteger(valor1);
    q.ParamByName("cod2").SetAsInteger(valor2);
    ABRE_QUERY(q, "QConsulta");
    std::string r = q.Eof() ? "" : q.Fields(0).AsString();
    q.Close();
    scope.Commit();
    return r;
}

// The register number alone would not identify the row, hence the company in the WHERE. A missing
// row and a NULL both give "", which CasasDaQuantidade relies on for its default.
std::string ContextoJanelas::CampoDoCaixa(const std::string& campo) {
    TransactionScope scope(IBTransaction());
    Query q(*db_);
    q.SetSQL("SELECT " + NomeSQL(campo) + " FROM CAIXA WHERE COD_CAI = :CAI AND COD_EMP = :EMP");
    q.ParamByName("CAI").SetAsInteger(sessao.CodCaixa);
    q.ParamByName("EMP").SetAsInteger(sessao.CodEmp);
    ABRE_QUERY(q, "QConsulta");
    std::string r = q.Eof() || q.Fields(0).IsNull() ? "" : q.Fields(0).AsString();
    q.Close();
    scope.Commit();
    return r;
}

int ContextoJanelas::CasasDaQuantidade() {
    try {
        // Only an exact 2 gives 2: "2" returns 2, while "", "abc" and "4" all return 3.
        return sys::StrToIntDef(CampoDoCaixa("CASAS_DECIMAIS"), 3) == 2 ? 2 : 3;
    } catch (const std::exception&) {
        return 3;
    }
}

// Drops both separators without regard to which is the decimal one: "1.234,56" becomes "123456".
// The number of decimals is lost, so the caller has to know it.
std::string ContextoJanelas::RetiraPonto(std::string_view texto) {
    std::string r;
    for (char c : texto)
        if (c != '.' && c != ',') r += c;
    return r;
}

// Uses a transaction of its own, committed at once. The USER_SESSION values belong to the
// connection and outlive it, so no caller's work is touched.
void ContextoJanelas::GravarDadosSessaoUsuario() {
    if (!db_->Connected()) return;
    Transaction t(*db_);
    GravarDadosSessaoUsuario(t);
    t.Commit();
}

void ContextoJanelas::GravarDadosSessaoUsuario(Transaction& t) {
    if (!db_->Connected()) return;
    t.EnsureActive();
    Query q(*db_, t);
    // The SELECT is run for its side effect: rdb$database holds a single row, so each Open sets
    // one variable. The result is not read, and the query is closed before the next pair is bound.
    q.SetSQL("select rdb$set_context('USER_SESSION', :VAR_NAME, :VALOR ) from rdb$database");
    for (auto [nome, valor] : {std::pair<std::string, std::string>{"USER_NAME", sessao.NomeUsu},
                               {"USER_COD", std::to_string(sessao.CodUsu)}}) {
        q.ParamByName("VAR_NAME").SetAsString(nome);
        q.ParamByName("VALOR").SetAsString(valor);
        q.Open();
        q.Close();
    }
}

// USER_TRANSACTION values last only as long as the transaction, so they have to be written again
// in each new one that needs them. `usuario` and `codigo` are passed in and may differ from the
// session's user.
void ContextoJanelas::GravarDadosTrasacaoUsuario(Transaction& t, const std::string& usuario, int codigo) {
    if (!db_->Connected()) return;
    t.EnsureActive();
    Query q(*db_, t);
    q.SetSQL("select rdb$set_context('USER_TRANSACTION', :VAR_NAME, :VALOR ) from rdb$database");
    for (auto [nome, valor] : {std::pair<std::string, std::string>{"TRANS_USER_NAME", usuario},
                               {"TRANS_USER_COD", std::to_string(codigo)}}) {
        q.ParamByName("VAR_NAME").SetAsString(nome);
        q.ParamByName("VALOR").SetAsString(valor);
        q.Open();
        q.Close();
    }
}

// The returned query belongs to the cache and is shared by callers with the same SQL text, so each
// use binds, opens and closes it before the next.
Query& ContextoJanelas::Leitura(const std::string& sql) { return leituras_->Get(*leitura_, sql); }

TFormaPagamento ContextoJanelas::FormaUsaTEF(int codigo) {
    TransactionScope scope(*leitura_);
    TFormaPagamento f = FormaUsaTEF(codigo, *leitura_);
    scope.Commit();
    return f;
}

// An unknown code returns the defaults: no TEF and an empty description. USA_TEF is true only for
// exactly "S". The cached query is closed before returning, while the transaction is left as it
// stands.
TFormaPagamento ContextoJanelas::FormaUsaTEF(int codigo, Transaction& t) {
    TFormaPagamento f;
    t.EnsureActive();
    Query& q = leituras_->Get(t, "SELECT USA_TEF, DESCRICAO FROM FORMAS_PAGAMENTO WHERE CODIGO=:COD");
    q.ParamByName("COD").SetAsInteger(codigo);
    q.Open();
    if (!q.Eof()) {
        f.USA_TEF = q.FieldByName("USA_TEF").AsString() == "S";
        f.Descricao = util::UpperCase(q.FieldByName("DESCRICAO").AsString());
    }
    q.Close();
    return f;
}

int ContextoJanelas::BuscaFormaPagamento(std::string_view tipo) {
    try {
        // On the read-only transaction as it is left open (the checkout asks between two
        // read-write commits: a transaction started here would cost the next a forced write).
        leitura_->EnsureActive();
        // With several forms of the same TIPO, the lowest CODIGO wins, so the choice is stable. 0
        // stands for no such form and also for a failed read, which is told apart only by its
        // message.
        Query& q = Leitura("SELECT FIRST 1 CODIGO FROM FORMAS_PAGAMENTO WHERE TIPO = :TIPO ORDER BY CODIGO");
        q.ParamByName("TIPO").SetAsString(util::Trim(tipo));
        q.Open();
        int r = q.Eof() ? 0 : q.FieldByName("CODIGO").AsInteger();
        q.Close();
        return r;
    } catch (const std::exception&) {
        Mostra("erro ao buscar o código da forma de pagamento", "", "ERRO");
        return 0;
    }
}

// Counts openings dated today, so a register opened yesterday and not opened again does not count
// as open.
bool ContextoJanelas::VerificaCaixaAberto() {
    return db::QueryInt(db::Scoped{IBTransaction()},
                        "SELECT COUNT(*) AS N FROM ABRE_FECHA_CAIXA WHERE DATA_ABRE = :DATA AND COD_EMP = :CODEMP AND "
                        "COD_CAI = :CODCAI",
                        {{"DATA", db::Value::Date(sys::Date())}, {"CODEMP", sessao.CodEmp}, {"CODCAI", sessao.CodCaixa}}) > 0;
}

// The column comes from the fixed names below and not from `tipo`, so the caller's text never
// reaches the SQL. An unknown kind returns "01" without a query, and a failed read returns it
// after a message.
std::string ContextoJanelas::IndiceRelGerencial(const std::string& tipo) {
    const std::string t = util::Trim(tipo);
    std::string coluna;
    if (t == "OS") coluna = "INDICE_GER_OS";
    else if (t == "ORCAMENTO") coluna = "INDICE_GER_ORCAMENTO";
    else if (t == "MESA") coluna = "INDICE_GER_MESA";
    else return "01";
    try {
        return util::Trim(db::QueryString(db::Scoped{IBTransaction()},
                                          "SELECT " + coluna + " AS INDICE FROM CAIXA WHERE COD_CAI = :CODCAI AND COD_EMP = :CODEMP",
                                          {{"CODCAI", sessao.CodCaixa}, {"CODEMP", sessao.CodEmp}}));
    } catch (const std::exception&) {
        Mostra("Erro ao buscar o índice", "", "ERRO");
        return "01";
    }
}

// Counts this register's sales that have an NFC-e number, are neither cancelled nor voided, and
// are still offline or lack a key or a protocol. For instance, a numbered sale with a key but no
// protocol counts; once the protocol is stored and OFFLINE is no longer 1, it drops out.
int ContextoJanelas::ContaNFCePendentes(sys::TDateTime desde) {
    TransactionScope scope(*server_);
    Query q(*db_, *server_);
    q.SetSQL("SELECT NFCE_SERIE FROM CAIXA WHERE COD_EMP = :CODEMP AND COD_CAI = :CODCAI");
    q.ParamByName("CODEMP").SetAsInteger(sessao.CodEmp);
    q.ParamByName("CODCAI").SetAsInteger(sessao.CodCaixa);
    q.Open();
    // Without a CAIXA row the series is 0, and the count below then looks for sales of series 0.
    const int serie = q.Eof() ? 0 : q.FieldByName("NFCE_SERIE").AsInteger();
    q.Close();
    // The COALESCE calls matter because a comparison with NULL is not true in SQL. Without the one
    // on CHAVE_NFCE in the <> test, sales with a NULL key would be left out, though a missing key
    // is one of the things that make a sale pending.
    q.SetSQL("SELECT COUNT(*) AS N FROM VENDAS WHERE COD_EMP = :CODEMP AND COD_CAI = :CODCAI AND NFCE_SERIE = :SERIE "
             "AND COALESCE(NFCE_CANCELADA, 'N') = 'N' AND COALESCE(CANCELADA_VEN, 0) = 0 AND COALESCE(INUTILIZADA, 0) = 0 "
             "AND NFCE_NUM IS NOT NULL "
             "AND COALESCE(CHAVE_NFCE, '') <> 'LANCAMENTO PARA INUTILIZACAO' AND DATA_VEN >= :DATA "
             "AND (OFFLINE = 1 OR COALESCE(CHAVE_NFCE, '') = '' OR COALESCE(NFCE_PROTOCOLO, '') = '')");
    q.ParamByName("CODEMP").SetAsInteger(sessao.CodEmp);
    q.ParamByName("CODCAI").SetAsInteger(sessao.CodCaixa);
    q.ParamByName("SERIE").SetAsInteger(serie);
    q.ParamByName("DATA").SetAsDate(desde);
    q.Open();
    const int n = q.FieldByName("N").AsInteger();
    q.Close();
    scope.Commit();
    return n;
}

int ContextoJanelas::UltimoCOOVendido() {
    TransactionScope scope(IBTransaction());
    // MAX also takes in cancelled sales, on purpose for the result: if sale 57 is today's last and
    // is cancelled, the answer is -1 and not the coupon of sale 56.
    Query q(*db_);
    // This register's: each company numbers its registers from 1.
    q.SetSQL("SELECT MAX(COD_VEN) CODVEN FROM VENDAS WHERE COD_EMP = :EMP AND COD_CAI = :CAI AND DATA_VEN = :DATA");
    q.ParamByName("EMP").SetAsInteger(sessao.CodEmp);
    q.ParamByName("CAI").SetAsInteger(sessao.CodCaixa);
    q.ParamByName("DATA").SetAsDate(sys::Date());
    q.Open();
    // An aggregate returns one row even when there are no sales, so Eof needs no test; the value
    // is then NULL and the check below treats it as no sale.
    const int venda = q.FieldByName("CODVEN").AsInteger();
    q.Close();
    int coo = 0;
    if (venda > 0) {
        q.SetSQL("SELECT CUPOM_FISCAL_VEN FROM VENDAS WHERE COD_VEN = :CODVEN AND CANCELADA_VEN = 0");
        q.ParamByName("CODVEN").SetAsInteger(venda);
        q.Open();
        // A cancelled sale yields no row, because of the CANCELADA_VEN condition, and a sale
        // without a coupon has no number above 0; both give -1.
        coo = !q.Eof() && q.FieldByName("CUPOM_FISCAL_VEN").AsInteger() > 0 ? q.FieldByName("CUPOM_FISCAL_VEN").AsInteger()
                                                                             : -1;
        q.Close();
    }
    scope.Commit();
    return coo;
}

// "" may mean no row, an empty column or a failure; only the failure shows `erro`.
std::string ContextoJanelas::ColunaDaFormaOuAviso(int codForma, const char* coluna, const char* erro) {
    try {
        return ColunaDaForma(*db_, IBTransaction(), sessao, codForma, coluna);
    } catch (const std::exception&) {
        Mostra(erro, "", "ERRO");
        return "";
    }
}

std::string ContextoJanelas::BuscaIndiceForma(int codForma) {
    return ColunaDaFormaOuAviso(codForma, "INDICE", "erro ao buscar o indice da forma de pagamento");
}

std::string ContextoJanelas::BuscaDescricaoFormaNaECF(int codForma) {
    return ColunaDaFormaOuAviso(codForma, "DESCRICAO_ECF", "erro ao buscar a Descrição da forma de pagamento no ECF");
}

// Lookup, `estorno` and both updates sit in one scope with a single commit at the end. An
// exception from any of them leaves before that commit, so a sale is not marked cancelled without
// its items.
int ContextoJanelas::CancelaVenda(int coo, const std::function<void(int)>& estorno) {
    TransactionScope scope(IBTransaction());
    Query q(*db_);
    // Coupon numbers are per printer: another register's sale may carry the same one.
    q.SetSQL("SELECT COD_VEN FROM VENDAS WHERE CUPOM_FISCAL_VEN = :COO AND DATA_VEN = :DATA AND COD_EMP = :COD_EMP "
             "AND COD_CAI = :COD_CAI AND COALESCE(CANCELADA_VEN, 0) = 0");
    q.ParamByName("COO").SetAsInteger(coo);
    q.ParamByName("DATA").SetAsDate(sys::Date());
    q.ParamByName("COD_EMP").SetAsInteger(sessao.CodEmp);
    q.ParamByName("COD_CAI").SetAsInteger(sessao.CodCaixa);
    q.Open();
    const int cod = q.Eof() ? 0 : q.FieldByName("COD_VEN").AsInteger();
    q.Close();
    if (cod > 0) {
        // Runs before the sale is marked, and only when one was found. If it throws, neither
        // update is executed.
        if (estorno) estorno(cod);
        q.SetSQL("UPDATE VENDAS SET CANCELADA_VEN = 1 WHERE COD_VEN = :COD");
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
        q.SetSQL("UPDATE ITENS_VENDA SET VENDA_CANCELADA = 1 WHERE COD_VEN = :COD");
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
    }
    scope.Commit();
    return cod;
}

// SUM over no rows is NULL, so a product without stock rows gives zero, as does a failed read
// after its message.
Currency ContextoJanelas::BuscaEstoqueProduto(int codPro, int codEmp) {
    const auto v = Consulta(
        *this, "SELECT SUM(ESTOQUE) FROM ESTOQUE WHERE COD_PRO = :CODPRO AND COD_EMP = :CODEMP",
        [&](Query& q) {
            q.ParamByName("CODPRO").SetAsInteger(codPro);
            q.ParamByName("CODEMP").SetAsInteger(codEmp);
        },
        "Erro ao buscar o estoque do produto");
    return v.IsNull() ? Currency() : v.AsCurrency();
}

// Zero is returned for an unknown barcode, a NULL price and a failed read; only the last shows a
// message.
Currency ContextoJanelas::BuscaValorProduto(const std::string& codBarra) {
    const auto v = Consulta(
        *this, "SELECT FIRST 1 VALOR_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :COD",
        [&](Query& q) { q.ParamByName("COD").SetAsString(util::Trim(codBarra)); }, "Erro ao buscar o valor do produto");
    return v.IsNull() ? Currency() : v.AsCurrency();
}

int ContextoJanelas::BuscaCodigoProduto(const std::string& codBarra) {
    const auto v = Consulta(
        *this, "SELECT COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :COD",
        [&](Query& q) { q.ParamByName("COD").SetAsString(util::Trim(codBarra)); }, "Erro ao buscar o código do produto");
    return v.IsNull() ? 0 : v.AsInteger();
}

int ContextoJanelas::LocalizaDiversos() {
    const auto v = Consulta(
        *this, "SELECT FIRST 1 COD_PRO FROM PRODUTO WHERE NOME_PRO = 'DIVERSOS'", [](Query&) {}, nullptr);
    return v.IsNull() ? 0 : v.AsInteger();
}

void ContextoJanelas::TabelaPreco(int codTpv) {
    // The assignment happens only after the query has succeeded, so a database error leaves the
    // earlier TabelaPrecoPrazo in place. Any value other than "P", a missing sale type included,
    // sets 0.
    TabelaPrecoPrazo = util::Trim(db::QueryString(db::Scoped{*server_}, "SELECT TABELA_PRECO_TPV FROM TIPO_VENDA WHERE COD_TPV = :COD",
                                                  {{"COD", codTpv}})) == "P"
                           ? 1
                           : 0;
}

// Encodes the key as UTF-8 to compare it with TECLA. "A" stays one byte; "ç" (U+00E7) takes two,
// C3 A7; "€" (U+20AC) takes three, E2 82 AC. Three bytes, the longest form here, reach up to
// U+FFFF. A database error goes to the caller.
bool ContextoJanelas::VerificaTecla(char32_t tecla) {
    std::string t;
    if (tecla < 0x80) t = static_cast<char>(tecla);
    else if (tecla < 0x800) t = {static_cast<char>(0xC0 | (tecla >> 6)), static_cast<char>(0x80 | (tecla & 0x3F))};
    else
        t = {static_cast<char>(0xE0 | (tecla >> 12)), static_cast<char>(0x80 | ((tecla >> 6) & 0x3F)),
             static_cast<char>(0x80 | (tecla & 0x3F))};
    const auto v = Consulta(
        *this, "SELECT COUNT(*) FROM GRUPO_TECLAS WHERE TECLA = :TECLA",
        [&](Query& q) { q.ParamByName("TECLA").SetAsString(t); }, nullptr);
    return !v.IsNull() && v.AsInteger() > 0;
}

// "" means that no index is set for this register, company and group; a database error is raised,
// not shown.
std::string ContextoJanelas::BuscaIndiceRR(int codCai, int codEmp, int codGrp) {
    const auto v = Consulta(
        *this, "SELECT INDICE_R03 FROM INDICE_ECF WHERE COD_CAI = :CODCAI AND COD_EMP = :CODEMP AND COD_GRP = :CODGRP",
        [&](Query& q) {
            q.ParamByName("CODCAI").SetAsInteger(codCai);
            q.ParamByName("CODEMP").SetAsInteger(codEmp);
            q.ParamByName("CODGRP").SetAsInteger(codGrp);
        },
        nullptr);
    return v.IsNull() ? "" : v.AsString();
}

void ContextoJanelas::VerificaFicha() {
    static const char* kSimbolos = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device rd;
    // The range matches the 36 symbols, both ends included: 0 picks "1", 9 picks "0", 10 picks "A"
    // and 35 picks "Z". Widening it without lengthening kSimbolos would read past the string.
    std::uniform_int_distribution<int> d(0, 35);
    std::string codigo;
    for (int i = 0; i < 3; ++i) codigo += kSimbolos[d(rd)];
    try {
        db::Execute(db::Scoped{IBTransaction()}, "execute procedure SP_ATUALIZA_FICHA(:CODEMP, :CODIGO, :DATA);",
                    {{"CODEMP", sessao.CodEmp}, {"CODIGO", codigo}, {"DATA", db::Value::Date(sys::Date())}});
    } catch (const std::exception& e) {
        // A failure is shown and goes no further, so the caller carries on without knowing that
        // the code was not stored.
        Mostra(e.what(), "", "ERRO");
    }
}

// The company's TP_EMISSAO overrides the request; with any other value, or when the read fails,
// `pedido` stands. For instance, a request for true with TP_EMISSAO 1 returns false.
bool ContextoJanelas::SetVendaEspelho(bool pedido) {
    bool espelho = pedido;
    try {
        const auto tipo = db::QueryInt(db::Scoped{IBTransaction()}, "SELECT FIRST 1 TP_EMISSAO FROM CAIXA WHERE COD_EMP = :COD",
                                       {{"COD", sessao.CodEmp}});
        if (tipo == 1) espelho = false;
        if (tipo == 2) espelho = true;
    } catch (const std::exception& e) {
        Mostra(e.what(), "", "ERRO");
    }
    // Setting and file are updated even after a failed read, so both hold the value returned. The
    // file is written outside the try, so an error there reaches the caller with config already
    // changed.
    config.VendaEspelho = espelho;
    sys::TIniFile(ini::Arquivo(Pasta, ini::kPafEcf)).WriteString(ini::kLocal, "VENDA_ESPELHO", ini::Flag(espelho));
    return espelho;
}

bool ContextoJanelas::BuscaDadosECF() {
    TransactionScope scope(IBTransaction());
    Query q(*db_);
    q.SetSQL("SELECT R01_MARCA_ECF, ECF_MFD, INDICE_GAVETA, TAMANHO_DESC_CUPOM, TRUNCAR_CAI, TEF_CAI, "
             "IP_SERVIDOR_TEF, ID_LOJA_TEF, ID_TERMINAL_TEF "
             "FROM CAIXA WHERE COD_CAI = :CODCAI AND COD_EMP = :CODEMP");
    q.ParamByName("CODCAI").SetAsInteger(sessao.CodCaixa);
    q.ParamByName("CODEMP").SetAsInteger(sessao.CodEmp);
    q.Open();
    // Without a row the session keeps its earlier values. The scope is still committed, so the
    // read ends normally.
    if (q.Eof()) {
        q.Close();
        scope.Commit();
        return false;
    }
    Sessao& s = sessao;
    s.EcfMFD = ini::Ligado(q.FieldByName("ECF_MFD").AsString());
    s.IndiceGaveta = q.FieldByName("INDICE_GAVETA").AsInteger();
    s.TamanhoDescCupom = q.FieldByName("TAMANHO_DESC_CUPOM").AsInteger();
    s.TruncarCaixa = ini::Ligado(q.FieldByName("TRUNCAR_CAI").AsString());
    s.TefCaixa = ini::Ligado(q.FieldByName("TEF_CAI").AsString());
    const std::string idLoja = q.FieldByName("ID_LOJA_TEF").AsString();
    // The current type is passed along with the store id, and the store id goes in untrimmed; the
    // trimmed form is what the session keeps.
    s.TipoTEF = TipoTEFDe(idLoja, s.TipoTEF);
    s.IPServidorTEF = util::Trim(q.FieldByName("IP_SERVIDOR_TEF").AsString());
    s.IdLojaTEF = util::Trim(idLoja);
    s.IdTerminalTEF = util::Trim(q.FieldByName("ID_TERMINAL_TEF").AsString());
    q.Close();
    scope.Commit();
    return true;
}

void ContextoJanelas::BuscaIndiceBalanca() {
    Sessao& s = sessao;
    // Cleared first, so that a register without a scale doesn't keep the port and speed of an
    // earlier read.
    s.PortaBalanca = s.BaudBalanca = 0;
    try {
        TransactionScope scope(IBTransaction());
        Query q(*db_);
        q.SetSQL("SELECT INDICE_BALANCA, PORTA_BALANCA, BAUD_BALANCA FROM CAIXA WHERE COD_CAI = :CODCAI AND COD_EMP = :CODEMP");
        q.ParamByName("CODCAI").SetAsInteger(sessao.CodCaixa);
        q.ParamByName("CODEMP").SetAsInteger(sessao.CodEmp);
        q.Open();
        // No row or no index: no scale.
        s.IndiceBalanca = q.Eof() || q.FieldByName("INDICE_BALANCA").IsNull() ? 7 : q.FieldByName("INDICE_BALANCA").AsInteger();
        // Port and speed are taken only for an index below 7, the value that stands for no scale.
        if (s.IndiceBalanca < 7) {
            s.PortaBalanca = q.FieldByName("PORTA_BALANCA").AsInteger();
            s.BaudBalanca = q.FieldByName("BAUD_BALANCA").AsInteger();
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        s.IndiceBalanca = 7;
        Mostra("Erro ao buscar o Índice da Balança", "MVPDV - Aviso", "ERRO");
    }
}

}  // namespace pos
