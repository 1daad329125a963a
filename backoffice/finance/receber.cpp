/*
 * Reads and changes the receivables table for the finance windows: hand entry, the open list with
 * its interest, settlement, boletos, the launch lookup, cancellations and instalment changes. A
 * receivable is identified by its code plus a sequence, and a null payment date means it is open.
 * The open list is planned by PreparaLeitura and fed row by row by FonteAReceber; its totals come
 * from the rows already listed or from one grouped query in the same snapshot. Writes run inside
 * Transacao, except Baixa, which handles its own transaction to return a richer result.
 */
#include "backoffice/finance/receber.h"
#include "backoffice/finance/comum_receber.h"
#include "backoffice/base/empresas_usuario.h"

#include <common/data_helpers.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

namespace {

// Cuts a date-time to its whole day, so that two moments of one day compare as equal: 45000.75 and
// 45000.0 both give 45000, and a due date on the day of issue is not taken as earlier.
int Dia(TDateTime d) { return static_cast<int>(std::floor(d)); }

// Text typed by the user is stored trimmed, and blank text becomes null: "  " is written as null
// and " A1 " as "A1".
db::Value Texto(const std::string& s) {
    const std::string t = Trim(s);
    return t.empty() ? db::Value() : db::Value(t);
}

using detail::Recusa;

using detail::Transacao;

// The column name is spliced into the statement, so it must be a literal of this code and not user
// input. The read goes through the database object, not through a caller's transaction. Callers
// compare the trimmed result with "S", so a different value counts as no.
std::string Parametro(db::Database& base, int codEmp, const char* coluna) {
    return Trim(db::QueryString(base, std::string("SELECT ") + coluna + " FROM PARAMETROS WHERE COD_EMP = :E",
                                {{"E", codEmp}}));
}

// What the lists show as the document: an invoice's receivable is keyed by
// the note's code ("NF 4"), the user knows the note by its number ("NF 3").
// Only a document starting "NF " runs the note's lookup: on every other row
// the subquery would run for nothing.
const std::string kDocumentoNf =
    "CASE WHEN R.NUMDOCUMENTO_CTR STARTING WITH 'NF ' THEN COALESCE((SELECT 'NF ' || N.NUMERO_NOTA_NF "
    "FROM NOTA_FISCAL N WHERE N.COD_NF = CASE WHEN R.NUMDOCUMENTO_CTR SIMILAR TO 'NF [0-9]{1,9}' "
    "THEN CAST(SUBSTRING(R.NUMDOCUMENTO_CTR FROM 4) AS INTEGER) END), R.NUMDOCUMENTO_CTR) "
    "ELSE R.NUMDOCUMENTO_CTR END AS DOCUMENTO_NF, ";

// The columns copied from the select, with their kinds in the list.
struct ColunaLista {
    // The field's name both in the select and in the list; FonteAReceber finds the source field by
    // it, and a name the select does not give is filled in from elsewhere.
    const char* nome;
    db::DataType tipo;
    // Characters for a string column, 0 for the other kinds.
    int tamanho;
};
// The order is a contract. FonteAReceber addresses these columns by position (2 is COD_EMP, 7 is
// VALOR_CTR, 14 is DEVOLUCAO_CTR) and writes the derived fields right after the last one. Its
// static_assert covers some of the positions; the rest have to be recounted by hand when a column
// is inserted or moved.
constexpr ColunaLista kColunasAReceber[] = {
    {"COD_CTR", db::DataType::Integer, 0},         {"SEQUENCIA_CTR", db::DataType::Integer, 0},
    {"COD_EMP", db::DataType::Integer, 0},         {"DATA_CTR", db::DataType::Date, 0},
    {"COD_VENDA", db::DataType::Integer, 0},       {"COD_CLI", db::DataType::Integer, 0},
    {"VENCTO_CTR", db::DataType::Date, 0},         {"VALOR_CTR", db::DataType::Currency, 0},
    {"OBS_CTR", db::DataType::String, 60},         {"NUMDOCUMENTO_CTR", db::DataType::String, 20},
    {"COD_COB", db::DataType::Integer, 0},         {"PARCELA_CTR", db::DataType::Integer, 0},
    {"CAIXA_EMISSAO_CTR", db::DataType::Integer, 0}, {"CODIGO_DUPLICATA", db::DataType::Integer, 0},
    {"DEVOLUCAO_CTR", db::DataType::Currency, 0},  {"CODIGO_CLASSIFICACAO", db::DataType::Integer, 0},
    {"COD_BOLETO", db::DataType::Integer, 0},      {"JUROS_ATRASO", db::DataType::Float, 0},
    {"DIAS_CARENCIA", db::DataType::Integer, 0},   {"NOME_CLI", db::DataType::String, 60},
    {"ENDRES_CLI", db::DataType::String, 50},      {"NUMRES_CLI", db::DataType::String, 10},
    {"BAIRES_CLI", db::DataType::String, 30},      {"CIDRES_CLI", db::DataType::String, 30},
    {"ESTRES_CLI", db::DataType::String, 2},       {"CNPJ_CLI", db::DataType::String, 18},
    {"CEPRES_CLI", db::DataType::String, 9},       {"DESC_PESSOA_AUTORIZADA", db::DataType::String, 60},
    {"NOME_TPV", db::DataType::String, 50},        {"DESCRICAO", db::DataType::String, 60},
    {"PARC", db::DataType::String, 5},             {"DIAS_ATRASO", db::DataType::Integer, 0},
    {"DOCUMENTO_NF", db::DataType::String, 20},
};

// The open list's WHERE without its companies, with its values.
std::string FiltroDasLinhas(const FiltroAReceber& f, db::Binds& b) {
    // Open is checked on each row the order's index gives (through the
    // customer's index with it the customer's open rows would be sorted first).
    std::string sql = " WHERE R.DTPAGTO_CTR + 0 IS NULL";
    // A document number replaces the customer condition. Otherwise the customer is matched when
    // one is given, or when there is no period either: with no document, customer or period the
    // list is bound to customer 0 instead of reading the open rows of all customers. A period
    // alone adds no customer condition.
    if (f.documento) {
        sql += " AND R.NUMDOCUMENTO_CTR = :DOC";
        b.emplace_back("DOC", Trim(*f.documento));
    } else if (f.codCli || !f.vencimento) {
        sql += " AND R.COD_CLI = :CODCLI";
        b.emplace_back("CODCLI", f.codCli.value_or(0));
    }
    // Both ends of the period are included, and the period can be combined with a document or a
    // customer.
    if (f.vencimento) {
        sql += " AND R.VENCTO_CTR BETWEEN :INI AND :FIM";
        b.emplace_back("INI", db::Value::Date(f.vencimento->first));
        b.emplace_back("FIM", db::Value::Date(f.vencimento->second));
    }
    return sql;
}

// A period is walked down its due-date index and the company checked on the
// way: matched through its index every row of the company's period would be
// read first.
const char* ColunaEmpresa(const FiltroAReceber& f) { return f.vencimento ? "R.COD_EMP + 0" : "R.COD_EMP"; }

// The open list's WHERE, with its values; both whole reads of the list and
// the totals use it.
std::string FiltroSql(const FiltroAReceber& f, db::Binds& b) {
    std::string sql = FiltroDasLinhas(f, b);
    // Without a company in the filter the fourth argument is true and the condition covers the
    // companies of f.codUsu; with one, that company alone is matched.
    AcrescentaEmpresas(sql, b, ColunaEmpresa(f), !f.codEmp, f.codEmp.value_or(0), f.codUsu);
    // CALC_JUROS does not appear in the WHERE built here: it is a parameter of the totals' select
    // list, and is bound here because Soma fills that whole statement from these values.
    b.emplace_back("CALC_JUROS", f.calculaJuros ? "S" : "N");
    return sql;
}

// Due date then key; one customer's list leads with the customer (the same
// order, as the code is fixed) so that its index gives the rows in order.
std::string OrdemAReceber(const FiltroAReceber& f) {
    // PreparaLeitura decides by the same test whether the rows share one customer's columns, so
    // the two conditions have to change together. A customer combined with a period is ordered by
    // due date.
    const bool cliente = !f.documento && !f.vencimento;
    return cliente ? " ORDER BY R.COD_CLI, R.VENCTO_CTR, R.COD_CTR, R.SEQUENCIA_CTR"
                   : " ORDER BY R.VENCTO_CTR, R.COD_CTR, R.SEQUENCIA_CTR";
}

// The interest of one row from its columns, as the list shows it.
struct Derivados {
    ParcelaAberta p;
    // The days counted by CalculaJuros, shown as DIAS. They are kept apart from p.diasAtraso,
    // which is the plain distance between the server's date and the due date.
    int dias = 0;
};
// The listed rows and the totals' groups both go through here, so an instalment has the same
// interest in the grid and in the sum, whichever way the totals are obtained.
Derivados Deriva(Currency valor, Currency devolucao, TDateTime vencto, int diasAtraso, double juros, int carencia,
                 TDateTime dataJuros) {
    Derivados d;
    d.p.valor = valor;
    d.p.devolucao = devolucao;
    d.p.vencto = vencto;
    d.p.diasAtraso = diasAtraso;
    const JurosParcela j = CalculaJuros(valor, devolucao, juros, carencia, vencto, dataJuros);
    d.p.acrescimo = j.acrescimo;
    d.p.total = j.total;
    d.dias = j.dias;
    return d;
}

// Rebuilds the list's structure from nothing, since a window reuses its dataset from one search to
// the next. The copied columns come first, in the order of kColunasAReceber, because the row
// source writes by position.
void DefineListaAReceber(db::MemDataSet& lista) {
    lista.Close();
    lista.ClearFieldDefs();
    for (const auto& c : kColunasAReceber) lista.AddFieldDef(c.nome, c.tipo, c.tamanho);
    // With n copied columns, DIAS, ACRESCIMO, TOTAL and VALOR sit at n to n + 3, which is where
    // FonteAReceber::Next puts them. VALOR is the instalment less its return, while VALOR_CTR
    // stays the full amount. MARCA_BOLETO is not filled by the source.
    lista.AddFieldDef("DIAS", db::DataType::Integer);
    lista.AddFieldDef("ACRESCIMO", db::DataType::Currency);
    lista.AddFieldDef("TOTAL", db::DataType::Currency);
    lista.AddFieldDef("VALOR", db::DataType::Currency);
    lista.AddFieldDef("MARCA_BOLETO", db::DataType::String, 1);  // the " Boleto" column: its picture alone
}

// Looks the table up in Firebird's system catalogue within the caller's transaction. The catalogue
// holds unquoted names in capitals, so the name must be passed that way.
bool TabelaExisteNaTransacao(db::Transaction& tr, const char* tabela) {
    return db::QueryExists(tr, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T", {{"T", std::string(tabela)}});
}

}  // namespace

// ---------------------------------------------------------------- hand entry

LancContasReceber::LancContasReceber(db::Database& base, int codEmp, int codCaixa)
    : db_(base), codEmp_(codEmp), codCaixa_(codCaixa) {}

bool LancContasReceber::DevolucaoHabilitada() { return Parametro(db_, codEmp_, "HABILITAR_DEVOLUCAO") == "S"; }

bool LancContasReceber::LancamentoContabil() { return Parametro(db_, codEmp_, "LANC_CONTABIL") == "S"; }

// The join to the agreement is an inner one, so a customer whose COD_CON matches no agreement is
// reported as not found, just like an unknown code.
std::optional<ClienteLancamento> LancContasReceber::Cliente(int codCli) {
    auto r = db::QueryRow(db_,
                          "SELECT C.NOME_CLI, V.NOME_CON FROM CLIENTE C JOIN CONVENIO V ON V.COD_CON = C.COD_CON "
                          "WHERE C.COD_CLI = :CODCLI",
                          {{"CODCLI", codCli}});
    if (!r) return std::nullopt;
    return ClienteLancamento{Trim((*r)["NOME_CLI"].AsString()), Trim((*r)["NOME_CON"].AsString())};
}

// Sums the face value of the customer's open instalments over all companies, without interest and
// without deducting returns. With no open row there is no sum to read, and zero is returned.
Currency LancContasReceber::TotalAberto(int codCli) {
    auto v = db::QueryValue(db_, "SELECT SUM(VALOR_CTR) FROM CONTAS_RECEBER WHERE COD_CLI = :CODCLI AND DTPAGTO_CTR IS NULL",
                            {{"CODCLI", codCli}});
    return v ? v->AsCurrency() : Currency();
}

// Permission, dates and return value are checked before a transaction is started; a refusal names
// the field it is about in its third part. Equal values pass: due on the day of issue, or a return
// as large as the instalment. `l` changes in one case, a successful insert, which gives it its
// code.
ResultadoReceber LancContasReceber::Grava(LancamentoReceber& l, bool inserindo) {
    if (!common::Acesso(kAcessoLancContasReceber, inserindo ? "I" : "A")) return {false, common::kSemPermissao, ""};
    if (Dia(l.vencto) < Dia(l.emissao)) return {false, "O vencimento não pode ser menor que a data de emissão", "EdtVenc"};
    if (l.valor < l.devolucao)
        return {false, "O valor da devolução não pode ser maior que o valor da parcela", "EdtDevolucao"};
    if (inserindo) {
        int codigo = 0;
        auto r = Transacao(db_, "Erro ao gravar o Lançamento", [&](db::Transaction& tr) {
            // A required code, instalment number or date still at zero ends the attempt before the
            // procedure is called.
            if (l.codCli <= 0 || l.codCob <= 0 || l.codCla <= 0 || l.parcela <= 0 || l.emissao == 0 || l.vencto == 0)
                throw std::invalid_argument("campos");
            auto v = db::QueryValue(tr,
                                    "SELECT CODCTR FROM SP_INSERT_CONTAS_RECEBER(:SEQ, :EMP, :DATA, :CLI, :VENC, :VALOR, "
                                    ":DOC, :OBS, :COB, :CAIXA, :PARCELA, :DEVOL, :CLA)",
                                    {{"SEQ", l.sequencia}, {"EMP", codEmp_}, {"DATA", db::Value::Date(l.emissao)},
                                     {"CLI", l.codCli}, {"VENC", db::Value::Date(l.vencto)}, {"VALOR", l.valor},
                                     {"DOC", Texto(l.documento)}, {"OBS", Texto(l.obs)}, {"COB", l.codCob},
                                     {"CAIXA", codCaixa_}, {"PARCELA", l.parcela}, {"DEVOL", l.devolucao},
                                     {"CLA", l.codCla}});
            // The procedure hands back the code of the new row. Without one the window could not
            // address the entry later, so the insert is treated as failed.
            if (!v) throw std::runtime_error("sem código");
            codigo = v->AsInteger();
        });
        // The code is passed on once the transaction has succeeded; after a failure the caller's
        // entry keeps the code it had, and a new attempt starts from the same state.
        if (r.ok) l.codigo = codigo;
        return r;
    }
    return Transacao(db_, "Erro ao Gravar o Lançamento", [&](db::Transaction& tr) {
        if (l.codCli <= 0 || l.codCob <= 0 || l.codCla <= 0 || l.parcela <= 0 || l.emissao == 0 || l.vencto == 0)
            throw std::invalid_argument("campos");
        // The company and the issuing cash register are not among the columns, so a change keeps
        // those of the original entry even when it is made at another register.
        db::Execute(tr,
                    "UPDATE CONTAS_RECEBER SET DATA_CTR = :DATA, COD_CLI = :CLI, VENCTO_CTR = :VENC, VALOR_CTR = :VALOR, "
                    "NUMDOCUMENTO_CTR = :DOC, OBS_CTR = :OBS, COD_COB = :COB, PARCELA_CTR = :PARCELA, "
                    "DEVOLUCAO_CTR = :DEVOL, CODIGO_CLASSIFICACAO = :CLA WHERE COD_CTR = :COD AND SEQUENCIA_CTR = :SEQ",
                    {{"DATA", db::Value::Date(l.emissao)}, {"CLI", l.codCli}, {"VENC", db::Value::Date(l.vencto)},
                     {"VALOR", l.valor}, {"DOC", Texto(l.documento)}, {"OBS", Texto(l.obs)}, {"COB", l.codCob},
                     {"PARCELA", l.parcela}, {"DEVOL", l.devolucao}, {"CLA", l.codCla}, {"COD", l.codigo},
                     {"SEQ", l.sequencia}});
    });
}

ResultadoReceber LancContasReceber::Exclui(int codigo, int sequencia) {
    if (!common::Acesso(kAcessoLancContasReceber, "E")) return {false, common::kSemPermissao, ""};
    return Transacao(db_, "Erro ao excluir o Lançamento", [&](db::Transaction& tr) {
        db::Query q(db_, tr);
        // A received instalment is cancelled at the cancellation of its receipt, never deleted here.
        q.SetSQL("DELETE FROM CONTAS_RECEBER WHERE COD_CTR = :COD AND SEQUENCIA_CTR = :SEQ AND DTPAGTO_CTR IS NULL");
        q.ParamByName("COD").SetAsInteger(codigo);
        q.ParamByName("SEQ").SetAsInteger(sequencia);
        q.ExecSQL();
        // Zero rows means that the instalment does not exist or has been received since the window
        // read it. Throwing turns that into a failure, so the user is not told that something was
        // deleted.
        if (q.RowsAffected() != 1) throw std::runtime_error("nenhuma linha");
    });
}

// ---------------------------------------------------------------- receipt screen

std::string TotaisCheques::Situacao() const {
    // The worst condition wins, so the order of the tests matters: with 200.00 open and 50.00
    // returned a second time the answer is "2ª DEVOLUÇÃO", not "EM ABERTO". Deposited and paid
    // cheques do not affect it.
    if (devolvidosSeg > Currency()) return "2ª DEVOLUÇÃO";
    if (devolvidosPri > Currency()) return "1ª DEVOLUÇÃO";
    if (abertos > Currency()) return "EM ABERTO";
    return "OK";
}

Recebimento::Recebimento(db::Database& base, int codEmp, int codCaixa, int codUsu)
    : db_(base), codEmp_(codEmp), codCaixa_(codCaixa), codUsu_(codUsu) {}

// Reads the company's settings for the receipt screen in one row. A company without a settings row
// gets the defaults of ParametrosRecebimento; an error while reading ends in one general message,
// whatever its cause.
ParametrosRecebimento Recebimento::Parametros() {
    try {
        auto r = db::QueryRow(db_,
                              "SELECT DIAS_NEGATIVACAO, LINHAS_FINAL, TAMANHO_COMPROVANTE, HABILITAR_DEVOLUCAO, "
                              "PERGUNTA_PARCELA_PENDENTE, MANTER_DATA_NOTINHA, IMP_RECIBO_PAGAMENTO, IMPRIMIR_PARCELAS_PENDENTES "
                              "FROM PARAMETROS WHERE COD_EMP = :E",
                              {{"E", codEmp_}});
        ParametrosRecebimento p;
        if (!r) return p;
        using P = ParametrosRecebimento;
        // Pairs each yes/no column with the member it fills, so one loop below reads them all. A
        // new setting of this kind needs its column in the select as well as a pair here.
        const std::pair<const char*, bool P::*> sims[] = {
            {"HABILITAR_DEVOLUCAO", &P::habilitarDevolucao}, {"PERGUNTA_PARCELA_PENDENTE", &P::perguntaPendente},
            {"MANTER_DATA_NOTINHA", &P::manterData},         {"IMP_RECIBO_PAGAMENTO", &P::imprimeRecibo},
            {"IMPRIMIR_PARCELAS_PENDENTES", &P::imprimePendentes}};
        p.diasNegativacao = (*r)["DIAS_NEGATIVACAO"].AsInteger();
        p.linhasFinal = (*r)["LINHAS_FINAL"].AsInteger();
        p.tamanhoComprovante = Trim((*r)["TAMANHO_COMPROVANTE"].AsString());
        for (auto [coluna, campo] : sims) p.*campo = Trim((*r)[coluna].AsString()) == "S";
        return p;
    } catch (const std::exception&) {
        throw std::runtime_error("erro ao buscar os parâmetros");
    }
}

std::optional<ClienteRecebimento> Recebimento::Cliente(int codCli) {
    auto r = db::QueryRow(db_,
                          "SELECT NOME_CLI, LIMITE_CLI, BLOQUEADO_CLI, TIPO_CREDITO_CLI, LIMITE_CHEQUE FROM CLIENTE "
                          "WHERE COD_CLI = :CODCLI",
                          {{"CODCLI", codCli}});
    if (!r) return std::nullopt;
    ClienteRecebimento c;
    c.nome = Trim((*r)["NOME_CLI"].AsString());
    c.tipoCredito = Trim((*r)["TIPO_CREDITO_CLI"].AsString());
    c.limite = (*r)["LIMITE_CLI"].AsCurrency();
    c.limiteCheque = (*r)["LIMITE_CHEQUE"].AsCurrency();
    c.bloqueado = Trim((*r)["BLOQUEADO_CLI"].AsString()) == "S";
    return c;
}

// ---- the open list read lazily, its totals apart

struct LeituraAReceber::Base {
    // The snapshot shared by the list's row source and the totals' reader, both of which hold this
    // struct by shared_ptr. It ends when the last of them lets go, so the grid can go on fetching
    // rows after the totals are done.
    db::Transaction tr;
    db::Value hoje;  // the server's date of the list's statement, once it gave a row
    SomadorAReceber daLista;  // the rows listed so far
    bool listaLida = false;   // every row listed
    // Read only: no forced write to start or end a search.
    Base(db::Database& d, TDateTime hojeTotais) : tr(d, db::Isolation::ReadOnlySnapshot), daLista(hojeTotais) {
        tr.StartTransaction();
    }
    // An exception must not leave a destructor, so a commit that fails is swallowed here.
    ~Base() {
        try {
            if (tr.InTransaction()) tr.Commit();
        } catch (const std::exception&) {
            // Nothing was written: the handle rolls back.
        }
    }
};

namespace {

// A window's kept statement run in `tr` (made at the first search), its text `sql`.
std::shared_ptr<db::Query> NaLeitura(std::shared_ptr<db::Query>* mantida, db::Transaction& tr, const std::string& sql) {
    // Gives a statement ready to be bound and opened. With no place to keep it (`mantida` null)
    // the caller gets one of its own; otherwise the window's statement is created once, then moved
    // to the new search's transaction. Sharing ownership lets a row source go on holding a
    // statement that the window also keeps.
    std::shared_ptr<db::Query> q;
    if (mantida && *mantida) {
        q = *mantida;
        q->SetTransaction(tr);  // a previous search's rows end here
    } else {
        q = std::make_shared<db::Query>(tr.Owner(), tr);
        if (mantida) *mantida = q;
    }
    // The text is set again only when it differs, so repeated searches of the same shape go on
    // with the statement as it is and just bind new values.
    if (q->SQL() != sql) q->SetSQL(sql);
    return q;
}

// A company of the list with its interest settings, as the list shows them.
struct EmpresaDaLista {
    int codigo = 0;
    // The rate is 0 when the filter asks for no interest, which leaves the rest of the calculation
    // unchanged; the grace days are read either way.
    db::Value juros, carencia;
};

// The companies the list reads that have their settings, with those
// settings (their columns as the joined row gave them).
std::vector<EmpresaDaLista> EmpresasDaLista(const FiltroAReceber& f, db::Transaction& tr, std::shared_ptr<db::Query>* mantida) {
    // A company without a row in PARAMETROS does not come back from here, and its receivables are
    // then left out of the list. The totals' query gets the same effect from its inner join, so
    // list and totals cover the same companies.
    std::string sql = "SELECT P.COD_EMP, CASE WHEN :CALC_JUROS = 'S' THEN COALESCE(P.JUROS_ATRASO, 0) ELSE 0 END, "
                      "COALESCE(P.DIAS_CARENCIA, 0) FROM PARAMETROS P WHERE P.COD_EMP IS NOT NULL";
    db::Binds b{{"CALC_JUROS", f.calculaJuros ? "S" : "N"}};
    AcrescentaEmpresas(sql, b, "P.COD_EMP", !f.codEmp, f.codEmp.value_or(0), f.codUsu);
    auto q = NaLeitura(mantida, tr, sql);
    for (const auto& [nome, valor] : b) q->ParamByName(nome).SetValue(valor);
    std::vector<EmpresaDaLista> v;
    for (q->Open(); !q->Eof(); q->Next()) v.push_back({q->Fields(0).AsInteger(), q->Fields(1).GetValue(), q->Fields(2).GetValue()});
    q->Close();
    return v;
}

// The receivables' classifications with their descriptions (a few rows, read
// once per search in the list's snapshot, not joined on each row).
std::unordered_map<int, db::Value> ClassesDaLista(db::Transaction& tr, std::shared_ptr<db::Query>* mantida) {
    auto q = NaLeitura(mantida, tr,
                       "SELECT CL.CODIGO, CL.DESCRICAO FROM CLASSIFICACAO_CONTAS_RECEBER CL WHERE CL.CODIGO IS NOT NULL");
    std::unordered_map<int, db::Value> v;
    // A classification whose description is null still gets an entry, so its receivables stay in
    // the list; it is a code with no entry that drops a row.
    for (q->Open(); !q->Eof(); q->Next()) v.emplace(q->Fields(0).AsInteger(), q->Fields(1).GetValue());
    q->Close();
    return v;
}

// The list's select for a read as the grid asks: outer joins keep the
// instalments the stream the order's index walks (inner ones let the engine
// join and sort every row before the first), so the names are read for the
// rows fetched only; a row the whole read's inner joins would drop has a null
// key of the joined row and is skipped as it is read. The company's settings
// and the classification's description come from the companies and the
// classifications read before (not joined on each row).
// Its statement's server date goes to the totals' read (a row's days late do
// not change between the two reads at midnight), and to the row's days late
// and its padded instalment, worked out as each row is read (in the engine they
// cost a tenth of the page). The sale type's name is looked up once per type
// in the search (a few; joined, a lookup on every row). One customer's list
// has its customer's columns from ClienteDaLista instead of the join.
std::string SelectListaAReceber(bool doCliente) {
    // The text stops after the joins so that PreparaLeitura can append the conditions, the
    // companies and the order. COD_TPV_VENDA, HOJE and CHAVE_CLI are not columns of the list: the
    // row source uses them to name the sale type, count the days late and notice a missing
    // customer. CHAVE_CLI is absent from one customer's list, where ClienteDaLista has already
    // checked the customer.
    return std::string("SELECT R.COD_CTR, R.SEQUENCIA_CTR, R.COD_EMP, R.DATA_CTR, R.COD_VENDA, R.COD_CLI, R.VENCTO_CTR, "
                       "R.VALOR_CTR, R.OBS_CTR, R.NUMDOCUMENTO_CTR, R.COD_COB, R.PARCELA_CTR, R.CAIXA_EMISSAO_CTR, "
                       "R.CODIGO_DUPLICATA, COALESCE(R.DEVOLUCAO_CTR, 0) AS DEVOLUCAO_CTR, R.CODIGO_CLASSIFICACAO, "
                       "R.COD_BOLETO, ") +
           (doCliente ? "" : "C.NOME_CLI, C.ENDRES_CLI, C.NUMRES_CLI, C.BAIRES_CLI, C.CIDRES_CLI, C.ESTRES_CLI, C.CNPJ_CLI, "
                             "C.CEPRES_CLI, ") +
           "VE.DESC_PESSOA_AUTORIZADA, VE.COD_TPV AS COD_TPV_VENDA, " + kDocumentoNf + "CURRENT_DATE AS HOJE" +
           (doCliente ? " FROM CONTAS_RECEBER R " : ", C.COD_CLI AS CHAVE_CLI FROM CONTAS_RECEBER R LEFT JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI ") +
           "LEFT JOIN VENDAS VE ON VE.COD_VEN = R.COD_VENDA";
}

// One customer's list: the customer's columns the grid shows, read once per
// search (joined on each row they cost a third of the page), at their
// positions in kColunasAReceber; none when there is no such customer (the
// whole read's inner join gives no row then).
constexpr const char* kColunasCliente[] = {"NOME_CLI", "ENDRES_CLI", "NUMRES_CLI", "BAIRES_CLI",
                                           "CIDRES_CLI", "ESTRES_CLI", "CNPJ_CLI", "CEPRES_CLI"};
std::optional<std::vector<db::Value>> ClienteDaLista(int codCli, db::Transaction& tr, std::shared_ptr<db::Query>* mantida) {
    std::string sql = "SELECT";
    // "SELECT" is 6 characters long, so the first column is added without a comma and the
    // following ones with it: "SELECT C.NOME_CLI, C.ENDRES_CLI" and so on.
    for (const char* c : kColunasCliente) sql += std::string(sql.size() > 6 ? ", C." : " C.") + c;
    auto q = NaLeitura(mantida, tr, sql + " FROM CLIENTE C WHERE C.COD_CLI = :CODCLI");
    q->ParamByName("CODCLI").SetAsInteger(codCli);
    q->Open();
    std::optional<std::vector<db::Value>> v;
    if (!q->Eof()) {
        // The vector has a place for each list column, not just the customer's, so the row source
        // can use one index for both. Places that this statement has no field for stay null.
        v.emplace(std::size(kColunasAReceber));
        for (std::size_t i = 0; i < std::size(kColunasAReceber); ++i)
            if (auto* c = q->FindField(kColunasAReceber[i].nome)) (*v)[i] = c->GetValue();
    }
    q->Close();
    return v;
}

// What a read of the open list runs: its statement with its values, the
// companies and classifications its rows are checked against, and the
// columns every row shares (one customer's).
struct LeituraDaLista {
    std::string sql;
    db::Binds binds;
    std::vector<EmpresaDaLista> empresas;  // none: no rows
    std::unordered_map<int, db::Value> classes;
    std::vector<db::Value> fixas;  // by position in kColunasAReceber; null where the row gives it
};

// Plans one read: the companies first, since without them nothing else is needed, then the
// customer, the statement and the classifications. All of it runs in `tr`, so the settings belong
// to the same snapshot as the rows. `mantidas` is null for a read that keeps no statements between
// searches.
LeituraDaLista PreparaLeitura(const FiltroAReceber& f, db::Transaction& tr, LeituraAReceber::Mantidas* mantidas) {
    LeituraDaLista l;
    l.fixas.resize(std::size(kColunasAReceber));
    l.empresas = EmpresasDaLista(f, tr, mantidas ? &mantidas->empresas : nullptr);
    const bool doCliente = !f.documento && !f.vencimento;
    if (doCliente && !l.empresas.empty()) {
        auto cliente = ClienteDaLista(f.codCli.value_or(0), tr, mantidas ? &mantidas->cliente : nullptr);
        // An unknown customer clears the companies, which is the sign for "no rows" that
        // FonteAReceber understands.
        if (cliente) l.fixas = std::move(*cliente);
        else l.empresas.clear();
    }
    // The companies bound by value, checked on each row the order's index gives.
    l.sql = SelectListaAReceber(doCliente) + FiltroDasLinhas(f, l.binds) + " AND R.COD_EMP + 0 IN (";
    // Companies 3 and 7 give "IN (:EMP0, :EMP1)" with 3 and 7 bound. With no company the text ends
    // in "IN ()", which is not valid SQL; that does no harm because the row source returns before
    // it sets or opens the statement.
    for (std::size_t i = 0; i < l.empresas.size(); ++i) {
        const std::string nome = "EMP" + std::to_string(i);
        l.sql += (i ? ", :" : ":") + nome;
        l.binds.emplace_back(nome, l.empresas[i].codigo);
    }
    l.sql += ")" + OrdemAReceber(f);
    if (!l.empresas.empty()) l.classes = ClassesDaLista(tr, mantidas ? &mantidas->classes : nullptr);
    return l;
}

// The instalment as LPAD(CAST(n AS VARCHAR(10)), 5, '0') gives it: zeros on
// the left up to 5 characters, a longer number cut to its first 5.
std::string ParcelaComZeros(int n) {
    // 7 becomes "00007", 12345 stays as it is, and 123456 is cut to "12345".
    const std::string s = std::to_string(n);
    return s.size() >= 5 ? s.substr(0, 5) : std::string(5 - s.size(), '0') + s;
}

// The list's rows from a cursor in `tr`, each with its company's settings,
// its classification's description and its derived columns worked out as it
// is read. No company: no rows. A lazy read's rows go to its shared snapshot's
// running totals (`base`), a whole read's instalments to `parcelas`.
class FonteAReceber : public db::MemDataSet::Source {
public:
    FonteAReceber(db::Transaction& tr, std::shared_ptr<LeituraAReceber::Base> base, LeituraDaLista leitura,
                  TDateTime dataJuros, LeituraAReceber::Mantidas* mantidas, std::vector<ParcelaAberta>* parcelas = nullptr)
        : tr_(tr), base_(std::move(base)), empresas_(std::move(leitura.empresas)), classes_(std::move(leitura.classes)),
          fixas_(std::move(leitura.fixas)), tiposMantida_(mantidas ? &mantidas->tipos : &tiposProprio_),
          dataJuros_(dataJuros), parcelas_(parcelas) {
        // With no company q_ stays null, and Next answers at once that there are no more rows.
        if (empresas_.empty()) return;
        q_ = NaLeitura(mantidas ? &mantidas->lista : nullptr, tr_, leitura.sql);
        for (const auto& [nome, valor] : leitura.binds) q_->ParamByName(nome).SetValue(valor);
        q_->Open();
        // A column that the select does not give is stored as a null pointer, at the same position
        // as in kColunasAReceber. These are the settings, the descriptions and the computed
        // columns, plus the customer's columns when the list is one customer's.
        for (const auto& c : kColunasAReceber) origem_.push_back(q_->FindField(c.nome));
        chaveCli_ = q_->FindField("CHAVE_CLI");
        hoje_ = &q_->FieldByName("HOJE");
        codTpv_ = &q_->FieldByName("COD_TPV_VENDA");
    }
    ~FonteAReceber() override {
        try {
            Fim();
        } catch (const std::exception&) {
        }
    }
    // Delivers the next row that the whole set of joins would keep, or false at the end. It skips
    // unmatched rows, copies the fields, fills in what was read beforehand, works out the interest
    // and passes the instalment on to whoever is summing.
    bool Next(std::vector<db::Value>& row) override {
        if (!q_) {
            // Reached when there was no company to read and also when Next is called again after
            // the end, since Fim drops the statement. In both cases the running totals are
            // complete.
            if (base_) base_->listaLida = true;
            return false;
        }
        // Another search on the same window moves the kept statement to its own transaction, which
        // ends this cursor. Without this check the remaining rows would be missing while the list
        // looked complete.
        if (!q_->Active()) throw db::DataSetError("The rows' transaction ended before they were all read");
        // Open already stands on the first row, so the cursor is advanced from the second call on;
        // otherwise the first row would be lost.
        if (iniciada_) q_->Next();
        iniciada_ = true;
        // The date is taken before unmatched rows are skipped, so the totals get the list's date
        // even when the first rows read are not shown.
        if (base_ && !q_->Eof() && base_->hoje.IsNull()) base_->hoje = q_->FieldByName("HOJE").GetValue();
        const EmpresaDaLista* empresa = nullptr;
        const db::Value* classe = nullptr;
        for (; !q_->Eof(); q_->Next()) {
            // A null customer key means that the outer join found no customer. Without a
            // classification code there is nothing to look up, so that row is dropped too.
            if ((chaveCli_ && chaveCli_->IsNull()) || origem_[kClasse]->IsNull()) continue;
            // As the classification's inner join drops it.
            const auto c = classes_.find(origem_[kClasse]->AsInteger());
            if (c == classes_.end()) continue;
            // The statement already restricts the companies; the search here is for the settings
            // that go with the row. The list is one user's companies, so walking it is enough.
            const int cod = origem_[kEmpresa]->AsInteger();
            const auto e = std::find_if(empresas_.begin(), empresas_.end(), [&](const EmpresaDaLista& x) { return x.codigo == cod; });
            if (e == empresas_.end()) continue;  // as the settings' inner join drops it
            empresa = &*e;
            classe = &c->second;
            break;
        }
        if (q_->Eof()) {
            // The cursor is closed as soon as the last row has been read, not when the list is
            // closed.
            Fim();
            if (base_) base_->listaLida = true;
            return false;
        }
        const std::size_t n = origem_.size();
        // The value comes from the row if the select has the column, otherwise from the customer
        // read beforehand. Columns that neither of them gives are null at this point, and the
        // assignments below replace them, so this loop has to run first.
        for (std::size_t i = 0; i < n; ++i) row[i] = origem_[i] ? origem_[i]->GetValue() : fixas_[i];
        row[kJuros] = empresa->juros;
        row[kCarencia] = empresa->carencia;
        row[kDescricao] = *classe;
        row[kNomeTpv] = NomeDoTipo();
        // The days late below are negative while the instalment is not yet due: with the server at
        // the 10th and a due date on the 15th the result is -5. Rounding keeps a difference of
        // 9.9999 days from being cut to 9.
        const TDateTime vencto = origem_[kVencto]->AsDateTime();
        // The server's date less the due date, both whole days.
        const int diasAtraso = static_cast<int>(std::lround(hoje_->AsDateTime() - vencto));
        row[kParc] = db::Value(ParcelaComZeros(origem_[kParcela]->AsInteger()));
        row[kDiasAtraso] = db::Value(diasAtraso);
        // Positions 7 and 14 are VALOR_CTR and DEVOLUCAO_CTR in kColunasAReceber, and no
        // static_assert covers them.
        const Derivados d = Deriva(origem_[7]->AsCurrency(), origem_[14]->AsCurrency(), vencto, diasAtraso,
                                   empresa->juros.AsFloat(), empresa->carencia.AsInteger(), dataJuros_);
        // The 33 copied columns occupy 0 to 32, so DIAS goes to 33 and VALOR to 36, in the order
        // in which DefineListaAReceber adds them. An instalment of 100.00 with a return of 20.00
        // shows a VALOR of 80.00.
        row[n] = db::Value(d.dias);
        row[n + 1] = db::Value(d.p.acrescimo);
        row[n + 2] = db::Value(d.p.total);
        row[n + 3] = db::Value(d.p.valor - d.p.devolucao);
        // Just the rows handed to the list are added. While the user has not scrolled to the end
        // this is a partial sum, which is why LeituraAReceber::Soma looks at listaLida before
        // using it.
        if (base_) base_->daLista.Soma(d.p);
        if (parcelas_) parcelas_->push_back(d.p);
        return true;
    }

private:
    // The sale type's name as the outer join gave it: none without a sale, a
    // type or such a type.
    db::Value NomeDoTipo() {
        if (codTpv_->IsNull()) return db::Value::Null();
        const int cod = codTpv_->AsInteger();
        auto i = tipos_.find(cod);
        // A type that was not found is remembered as null, so it is not searched for again on
        // later rows.
        if (i != tipos_.end()) return i->second;
        auto q = NaLeitura(tiposMantida_, tr_, "SELECT TV.NOME_TPV FROM TIPO_VENDA TV WHERE TV.COD_TPV = :C");
        q->ParamByName("C").SetAsInteger(cod);
        q->Open();
        db::Value v = q->Eof() ? db::Value::Null() : q->Fields(0).GetValue();
        q->Close();
        return tipos_.emplace(cod, std::move(v)).first->second;
    }
    void Fim() {
        // The pointers refer to fields of the statement, so they are dropped together with it;
        // Next does not touch them once q_ is null. Calling this twice is harmless, which the
        // destructor relies on after a complete read.
        origem_.clear();
        chaveCli_ = nullptr;
        hoje_ = nullptr;
        codTpv_ = nullptr;
        // A kept statement already running the next search's read is that read's.
        if (q_ && &q_->GetTransaction() == &tr_) q_->Close();
        // Gives up this source's share of the statement. One kept by the window lives on for the
        // next search, while one of this read's own is freed.
        q_.reset();
    }
    // Positions in kColunasAReceber.
    static constexpr std::size_t kEmpresa = 2, kVencto = 6, kParcela = 11, kClasse = 15, kJuros = 17, kCarencia = 18,
                                 kNomeTpv = 28, kDescricao = 29, kParc = 30, kDiasAtraso = 31;
    static_assert(std::string_view(kColunasAReceber[kNomeTpv].nome) == "NOME_TPV" &&
                  std::string_view(kColunasAReceber[kParc].nome) == "PARC" &&
                  std::string_view(kColunasAReceber[kDiasAtraso].nome) == "DIAS_ATRASO" &&
                  std::string_view(kColunasAReceber[kParcela].nome) == "PARCELA_CTR" &&
                  std::string_view(kColunasAReceber[kVencto].nome) == "VENCTO_CTR");
    db::Transaction& tr_;
    // In a lazy read this keeps alive the transaction that tr_ refers to. It is null in a whole
    // read, where the caller owns the transaction and must keep it until the rows have been read.
    std::shared_ptr<LeituraAReceber::Base> base_;
    std::vector<EmpresaDaLista> empresas_;
    std::unordered_map<int, db::Value> classes_;
    std::vector<db::Value> fixas_;
    std::shared_ptr<db::Query> q_;
    std::vector<db::Field*> origem_;
    db::Field* chaveCli_ = nullptr;
    db::Field* hoje_ = nullptr;
    db::Field* codTpv_ = nullptr;
    // The sale types' names read in this search, by the window's kept statement or one of this read's.
    std::shared_ptr<db::Query> tiposProprio_;
    // Points either to the window's kept statement or to tiposProprio_ in this same object. The
    // second case means that a source must not be copied or moved, and the first that the window's
    // statements must outlive it.
    std::shared_ptr<db::Query>* tiposMantida_;
    std::unordered_map<int, db::Value> tipos_;
    TDateTime dataJuros_;
    // Where a whole read collects its instalments, null otherwise. The vector belongs to the
    // caller and has to exist for as long as rows are being read.
    std::vector<ParcelaAberta>* parcelas_;
    bool iniciada_ = false;
};

// The totals from one aggregate over the list's rows (its joins, so the same
// rows): instalments alike in what their interest depends on are one group,
// summed here times its count, so the period's rows stay in the engine. No
// order: a sum of money does not depend on it.
constexpr const char* kSelectTotaisAReceber =
    "SELECT R.VALOR_CTR, COALESCE(R.DEVOLUCAO_CTR, 0) AS DEVOLUCAO_CTR, R.VENCTO_CTR, "
    "CAST(:HOJE AS DATE) - R.VENCTO_CTR AS DIAS_ATRASO, "
    "CASE WHEN :CALC_JUROS = 'S' THEN COALESCE(P.JUROS_ATRASO, 0) ELSE 0 END AS JUROS_ATRASO, "
    "COALESCE(P.DIAS_CARENCIA, 0) AS DIAS_CARENCIA, COUNT(*) AS LINHAS "
    "FROM CONTAS_RECEBER R "
    "JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI "
    "JOIN PARAMETROS P ON P.COD_EMP = R.COD_EMP "
    "JOIN CLASSIFICACAO_CONTAS_RECEBER CL ON CL.CODIGO = R.CODIGO_CLASSIFICACAO";
// The date and the interest switch are the same for the whole query, so grouping by the columns
// they are combined with is enough. For example, 300 instalments of 50.00 with one due date,
// return and company setting come back as one row with LINHAS 300. A null return and a return of 0
// form two groups, which add up to the same result.
constexpr const char* kGruposTotaisAReceber =
    " GROUP BY R.VENCTO_CTR, R.VALOR_CTR, R.DEVOLUCAO_CTR, P.JUROS_ATRASO, P.DIAS_CARENCIA";

}  // namespace

// Starts the snapshot and attaches the row source to the list, which then asks for rows as they
// are needed. The totals are left to Soma, so the window can show the first page without waiting
// for them.
LeituraAReceber::LeituraAReceber(db::Database& base, db::MemDataSet& lista, const FiltroAReceber& f, Currency limite,
                                 TDateTime hoje, Mantidas* mantidas)
    : base_(std::make_shared<Base>(base, hoje)), somador_(hoje), limite_(limite), dataJuros_(f.dataJuros) {
    // The condition and its values are stored because the totals' statement is opened later, when
    // the filter may no longer exist.
    where_ = FiltroSql(f, binds_);
    // The source is built, and its statement opened, before the list is closed, so a search that
    // fails here leaves the list's fields as they were. When the previous source ends afterwards,
    // Fim sees the kept statement in another transaction and leaves it running.
    auto fonte = std::make_unique<FonteAReceber>(base_->tr, base_, PreparaLeitura(f, base_->tr, mantidas), f.dataJuros,
                                                 mantidas);
    db::ControlsDisabled carga(lista);
    DefineListaAReceber(lista);
    lista.Fill(std::move(fonte));
    lista.First();
}

// Reads the whole list at once in the caller's transaction and returns the instalments with their
// interest, in the list's order. A transaction in progress is committed and a new one started, so
// the rows are current and not those of an older snapshot.
std::vector<ParcelaAberta> Recebimento::BuscaAReceber(db::Transaction& tr, db::MemDataSet& lista, const FiltroAReceber& f) {
    if (tr.InTransaction()) tr.Commit();
    tr.StartTransaction();
    FiltroAReceber doUsuario = f;  // without a company: this service's user's companies
    doUsuario.codUsu = codUsu_;
    std::vector<ParcelaAberta> linhas;
    auto fonte = std::make_unique<FonteAReceber>(tr, nullptr, PreparaLeitura(doUsuario, tr, nullptr), f.dataJuros, nullptr, &linhas);
    {
        db::ControlsDisabled carga(lista);
        DefineListaAReceber(lista);
        lista.Fill(std::move(fonte));
        // The source writes to the local vector `linhas`, so the rows must all be read before this
        // method returns.
        lista.FillAll();
    }
    lista.First();
    return linhas;
}

// The totals' statement runs in the shared snapshot, so it is closed while base_ still holds the
// transaction.
LeituraAReceber::~LeituraAReceber() {
    try {
        if (soma_) soma_->Close();
    } catch (const std::exception&) {
    }
    soma_.reset();
}

// Works out the totals in slices of at most `linhas` groups, so the window can stay responsive
// between calls; it is called until it returns true. With 1200 groups and slices of 500, the calls
// read 500, 500 and 200, and the third one finishes. Calls after that return at once.
bool LeituraAReceber::Soma(std::size_t linhas) {
    if (pronta_) return true;
    // The shortcut applies as long as the grouped query has not been started. The listed rows and
    // the groups are added up in separate accumulators, so a list completed halfway through the
    // slices cannot be counted twice.
    if (!soma_ && base_->listaLida) {
        // Every row is in the list: its totals are theirs.
        totais_ = base_->daLista.Totais(limite_);
        pronta_ = true;
        base_.reset();
        return true;
    }
    if (!soma_) {
        // Opened at the first slice: the snapshot is the list's all the same.
        soma_ = std::make_unique<db::Query>(base_->tr.Owner(), base_->tr);
        soma_->SetSQL(std::string(kSelectTotaisAReceber) + where_ + kGruposTotaisAReceber);
        for (const auto& [nome, valor] : binds_) soma_->ParamByName(nome).SetValue(valor);
        // No date: the list's statement gave no row, and neither will this one.
        soma_->ParamByName("HOJE").SetValue(base_->hoje.IsNull() ? db::Value::Date(somador_.Hoje()) : base_->hoje);
        soma_->Open();
    }
    db::Query& q = *soma_;
    // The fields are taken by position, so their order has to follow kSelectTotaisAReceber.
    db::Field& valor = q.Fields(0);
    db::Field& devolucao = q.Fields(1);
    db::Field& vencto = q.Fields(2);
    db::Field& atraso = q.Fields(3);
    db::Field& juros = q.Fields(4);
    db::Field& carencia = q.Fields(5);
    db::Field& vezes = q.Fields(6);
    // Interest is worked out for one instalment of the group and then multiplied by the number of
    // rows, which gives the same as rounding and adding them one at a time.
    for (std::size_t k = 0; k < linhas && !q.Eof(); ++k, q.Next())
        somador_.Soma(Deriva(valor.AsCurrency(), devolucao.AsCurrency(), vencto.AsDateTime(), atraso.AsInteger(),
                             juros.AsFloat(), carencia.AsInteger(), dataJuros_)
                          .p,
                      vezes.AsInt64());
    // Groups remain: the partial sum stays in somador_, the cursor keeps its place and the next
    // call goes on from there.
    if (!q.Eof()) return false;
    totais_ = somador_.Totais(limite_);
    pronta_ = true;
    q.Close();
    soma_.reset();
    base_.reset();  // the list's source keeps the snapshot while rows are left
    return true;
}

// Lists what a customer has paid from `desde` on, with no upper limit, in the caller's query. The
// sale and its type are outer joins because a hand entry may have no sale. QTD_PARC shows "2/6"
// for the second instalment of a six-instalment type, and just "2" when there is no type or its
// count is not above 0.
void Recebimento::BuscaRecebidas(db::Query& q, int codCli, TDateTime desde, std::optional<int> codEmp) {
    std::string sql =
        "SELECT R.COD_CTR, R.SEQUENCIA_CTR, R.COD_EMP, R.PARCELA_CTR, R.DATA_CTR, R.COD_VENDA, R.VENCTO_CTR, "
        "R.VALOR_CTR, R.DTPAGTO_CTR, R.VLRPAGO_CTR, R.ACRESCIMO_CTR, R.DESCONTO_CTR, R.NUMDOCUMENTO_CTR, "
        "R.ACRESCIMO_RECEBIDO_CTR, R.DESCONTO_CONCEDIDO_CTR, R.COD_CAI, R.CAIXA_EMISSAO_CTR, R.DEVOLUCAO_CTR, "
        "R.OBS_CTR, VE.DESC_PESSOA_AUTORIZADA, TV.NOME_TPV, CL.DESCRICAO, " + kDocumentoNf +
        "CASE WHEN TV.QTDPARCELAS_TPV > 0 THEN R.PARCELA_CTR || '/' || TV.QTDPARCELAS_TPV "
        "ELSE CAST(R.PARCELA_CTR AS VARCHAR(12)) END AS QTD_PARC "
        "FROM CONTAS_RECEBER R JOIN CLASSIFICACAO_CONTAS_RECEBER CL ON CL.CODIGO = R.CODIGO_CLASSIFICACAO "
        "LEFT JOIN VENDAS VE ON VE.COD_VEN = R.COD_VENDA LEFT JOIN TIPO_VENDA TV ON TV.COD_TPV = VE.COD_TPV "
        "WHERE R.COD_CLI = :CODCLI AND R.DTPAGTO_CTR >= :DATA";
    db::Binds b{{"CODCLI", codCli}, {"DATA", db::Value::Date(desde)}};
    AcrescentaEmpresas(sql, b, "R.COD_EMP", !codEmp, codEmp.value_or(0), codUsu_);
    sql += " ORDER BY R.DTPAGTO_CTR, R.COD_CTR, R.SEQUENCIA_CTR";
    detail::Reabre(q, sql, b);
}

void Recebimento::BuscaRecebidasPeriodo(db::Query& q, TDateTime inicio, TDateTime fim, std::optional<int> codCli,
                                        std::optional<int> codEmp) {
    std::string sql = "SELECT R.COD_CTR, R.SEQUENCIA_CTR, R.COD_EMP, R.DATA_CTR, R.COD_VENDA, R.VENCTO_CTR, R.VALOR_CTR, "
                      "R.DTPAGTO_CTR, R.VLRPAGO_CTR, R.ACRESCIMO_CTR, R.DESCONTO_CTR, R.ACRESCIMO_RECEBIDO_CTR, "
                      "R.DESCONTO_CONCEDIDO_CTR, R.COD_CAI, R.COD_COB, R.DEVOLUCAO_CTR, C.NOME_CLI FROM CONTAS_RECEBER R "
                      "JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI WHERE R.DTPAGTO_CTR BETWEEN :INI AND :FIM";
    if (codCli) sql += " AND R.COD_CLI = :CODCLI";
    db::Binds b{{"INI", db::Value::Date(inicio)}, {"FIM", db::Value::Date(fim)}};
    // Bound under the same condition that put :CODCLI into the text, since a value without its
    // parameter, or the reverse, would not match the statement.
    if (codCli) b.emplace_back("CODCLI", *codCli);
    AcrescentaEmpresas(sql, b, "R.COD_EMP", !codEmp, codEmp.value_or(0), codUsu_);
    sql += " ORDER BY R.DTPAGTO_CTR";
    detail::Reabre(q, sql, b);
}

// Adds up the rows by walking the dataset itself, so its current row is lost and it ends on the
// first one. A closed dataset gives zeros.
TotaisRecebidas Recebimento::SomaRecebidas(db::DataSet& q) {
    TotaisRecebidas t;
    if (!q.Active()) return t;
    for (q.First(); !q.Eof(); q.Next()) {
        t.bruto += q.FieldByName("VALOR_CTR").AsCurrency();
        t.acrescimo += q.FieldByName("ACRESCIMO_RECEBIDO_CTR").AsCurrency();
        t.desconto += q.FieldByName("DESCONTO_CONCEDIDO_CTR").AsCurrency();
        t.devolucao += q.FieldByName("DEVOLUCAO_CTR").AsCurrency();
        t.recebido += q.FieldByName("VLRPAGO_CTR").AsCurrency();
    }
    q.First();
    return t;
}

// Copies the list's current row into the form that Planeja, Baixa and the boleto methods work
// with. It needs a dataset laid out by DefineListaAReceber, because it reads ACRESCIMO, TOTAL and
// DIAS_ATRASO besides the table's own columns. Null integers become 0.
LinhaRecebimento Recebimento::LinhaDe(const db::DataSet& l) {
    LinhaRecebimento r;
    auto inteiro = [&](const char* c) { return l.FieldByName(c).IsNull() ? 0 : l.FieldByName(c).AsInteger(); };
    r.codigo = inteiro("COD_CTR");
    r.sequencia = inteiro("SEQUENCIA_CTR");
    r.codEmp = inteiro("COD_EMP");
    r.codCli = inteiro("COD_CLI");
    r.caixaEmissao = inteiro("CAIXA_EMISSAO_CTR");
    r.codCob = inteiro("COD_COB");
    r.codCla = inteiro("CODIGO_CLASSIFICACAO");
    r.parcela = inteiro("PARCELA_CTR");
    r.codBoleto = inteiro("COD_BOLETO");
    // The sale stays empty when there is none, unlike the other codes, so that Baixa writes null
    // and not sale 0 on a remainder.
    if (!l.FieldByName("COD_VENDA").IsNull()) r.codVenda = l.FieldByName("COD_VENDA").AsInteger();
    r.documento = l.FieldByName("NUMDOCUMENTO_CTR").AsString();
    r.obs = l.FieldByName("OBS_CTR").AsString();
    r.emissao = l.FieldByName("DATA_CTR").AsDateTime();
    r.vencto = l.FieldByName("VENCTO_CTR").AsDateTime();
    r.valores.valor = l.FieldByName("VALOR_CTR").AsCurrency();
    r.valores.devolucao = l.FieldByName("DEVOLUCAO_CTR").AsCurrency();
    r.valores.acrescimo = l.FieldByName("ACRESCIMO").AsCurrency();
    r.valores.total = l.FieldByName("TOTAL").AsCurrency();
    r.valores.vencto = r.vencto;
    r.valores.diasAtraso = inteiro("DIAS_ATRASO");
    return r;
}

// A company code of 0 in EMPRESA_USUARIO is skipped, as it would add the totals of the whole
// database to those of the user's companies. The COALESCEs turn the null sums of a user without
// companies into 0.
TotaisCheques Recebimento::TotaisDeCheques(int codCli, std::optional<int> codEmp) {
    // The procedure's 0 is every company of the database: without a company,
    // its totals of each of the user's companies are added up.
    auto r = codEmp ? db::QueryRow(db_, "SELECT * FROM SP_TOTAIS_CHEQUE(:CODCLI, :CODEMP)",
                                   {{"CODCLI", codCli}, {"CODEMP", *codEmp}})
                    : db::QueryRow(db_,
                                   "SELECT COALESCE(SUM(T.ABERTOS), 0) ABERTOS, COALESCE(SUM(T.DEPOSITADOSPRI), 0) "
                                   "DEPOSITADOSPRI, COALESCE(SUM(T.DEPOSITADOSSEG), 0) DEPOSITADOSSEG, "
                                   "COALESCE(SUM(T.PAGOS), 0) PAGOS, COALESCE(SUM(T.DEVOLVIDOSPRI), 0) DEVOLVIDOSPRI, "
                                   "COALESCE(SUM(T.DEVOLVIDOSSEG), 0) DEVOLVIDOSSEG, COALESCE(SUM(T.QTDCHEQUE), 0) "
                                   "QTDCHEQUE FROM EMPRESA_USUARIO EU CROSS JOIN SP_TOTAIS_CHEQUE(:CODCLI, EU.COD_EMP) T "
                                   "WHERE EU.COD_USU = :USU AND EU.COD_EMP > 0",
                                   {{"CODCLI", codCli}, {"USU", codUsu_}});
    TotaisCheques t;
    if (!r) return t;
    t.abertos = (*r)["ABERTOS"].AsCurrency();
    t.depositadosPri = (*r)["DEPOSITADOSPRI"].AsCurrency();
    t.depositadosSeg = (*r)["DEPOSITADOSSEG"].AsCurrency();
    t.pagos = (*r)["PAGOS"].AsCurrency();
    t.devolvidosPri = (*r)["DEVOLVIDOSPRI"].AsCurrency();
    t.devolvidosSeg = (*r)["DEVOLVIDOSSEG"].AsCurrency();
    t.quantidade = (*r)["QTDCHEQUE"].AsInteger();
    return t;
}

void Recebimento::BuscaCheques(db::Query& q, int codCli, std::optional<int> codEmp, int opcao) {
    // "WHERE 1 = 1" gives the company condition something to follow. Without a company the
    // procedure gets 0, and its rows are then narrowed to the user's companies through S.EMPRESA.
    std::string sql = "SELECT * FROM SP_CONTAS_RECEBER_CHEQUES(:CODCLI, :CODEMP, :OPCAO) S WHERE 1 = 1";
    db::Binds b{{"CODCLI", codCli}, {"CODEMP", codEmp.value_or(0)}, {"OPCAO", opcao}};
    if (!codEmp) AcrescentaEmpresas(sql, b, "S.EMPRESA", true, 0, codUsu_);
    detail::Reabre(q, sql, b);
}

// The update names the code and not the sequence, so the note is written to all sequences of the
// receivable, remainders included. A blank note clears the column.
ResultadoReceber Recebimento::GravaObservacao(int codCtr, const std::string& obs) {
    return Transacao(db_, "Erro ao gravar o observação", [&](db::Transaction& tr) {
        db::Query q(db_, tr);
        q.SetSQL("UPDATE CONTAS_RECEBER SET OBS_CTR = :OBS WHERE COD_CTR = :CODCTR");
        q.ParamByName("OBS").SetValue(Texto(obs));
        q.ParamByName("CODCTR").SetAsInteger(codCtr);
        q.ExecSQL();
    });
}

// Creates one boleto per receivable that has none yet, with the terms of the company's default
// cedente. The rows are written in one transaction, so an error on one leaves none behind.
// `gerados` may be null; otherwise it is zeroed first and set only after success.
ResultadoReceber Recebimento::GeraBoletos(const std::vector<LinhaRecebimento>& linhas, int* gerados) {
    if (gerados) *gerados = 0;
    const int cedente = static_cast<int>(
        db::QueryInt(db_, "SELECT COD_CEDENTE FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp_}}));
    auto s = db::QueryRow(db_, "SELECT * FROM BOLETOS_SACADO WHERE COD = :C", {{"C", cedente}});
    if (!s) return {false, kCedentePadraoNaoEncontrado, ""};
    // TIPO_REMESSA 2 means that no remittance is sent: the boleto starts as issued ("EM") and gets
    // no protest date. Other types start with the status "RR", waiting to be registered.
    const bool semRemessa = (*s)["TIPO_REMESSA"].AsInteger() == 2;
    const int diasProtesto = (*s)["DIAS_PROTESTO"].AsInteger();
    int n = 0;
    auto r = Transacao(db_, "Erro ao gerar os boletos", [&](db::Transaction& tr) {
        db::Query ins(db_, tr);
        ins.SetSQL("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, NUMERO_DOC, "
                   "ESPECIE_DOC, ACEITE, DATA_PROCESSAMENTO, CARTEIRA, VALOR_DOCUMENTO, LOCAL_PAGAMENTO, VALOR_MORA_JURUS, "
                   "VALOR_DESCONTO, DATA_MORA_JUROS, DATA_PROTESTO, PORCENTUAL_MULTA, OCORRENCIA, STATUS) VALUES (:EMP, "
                   ":CED, :CTR, :CLI, :DOC, :VENC, '', :ESPECIE, :ACEITE, :PROC, :CARTEIRA, :VALOR, :LOCAL, :MORA, 0, "
                   ":VENC, :PROTESTO, :MULTA, :OCORRENCIA, :STATUS)");
        for (const auto& l : linhas) {
            // Read again in this transaction: another station's boleto of the row stands.
            auto b = db::QueryValue(tr, "SELECT COD_BOLETO FROM CONTAS_RECEBER WHERE COD_CTR = :C AND SEQUENCIA_CTR = :S",
                                    {{"C", l.codigo}, {"S", l.sequencia}});
            // A receivable that already has a boleto is skipped without an error, so the number
            // reported can be lower than the number of rows passed in.
            if (b && b->AsInteger() != 0) continue;
            ins.ParamByName("EMP").SetAsInteger(codEmp_);
            ins.ParamByName("CED").SetAsInteger(cedente);
            ins.ParamByName("CTR").SetAsInteger(l.codigo);
            ins.ParamByName("CLI").SetAsInteger(l.codCli);
            ins.ParamByName("DOC").SetAsDate(l.emissao);
            // VENC occurs twice in the statement: it is the due date and also the date from which
            // late interest runs.
            ins.ParamByName("VENC").SetAsDate(l.vencto);
            ins.ParamByName("ESPECIE").SetValue((*s)["ESPECIE_DOC"]);
            ins.ParamByName("ACEITE").SetValue((*s)["ACEITE"]);
            ins.ParamByName("PROC").SetAsDateTime(platform::sys::Now());
            ins.ParamByName("CARTEIRA").SetValue((*s)["CARTEIRA"]);
            // The document is issued for the full face value; neither the interest shown in the
            // list nor a return is taken into account.
            ins.ParamByName("VALOR").SetAsCurrency(l.valores.valor);
            ins.ParamByName("LOCAL").SetValue((*s)["MENSAGEM_PAGAMENTO"]);
            ins.ParamByName("MORA").SetValue((*s)["VALOR_DIA_ATRASO"]);
            // The protest date is the due date plus the cedente's days: due on 10 March with 5
            // days gives 15 March. With no days configured it is written as null.
            if (semRemessa || diasProtesto <= 0) ins.ParamByName("PROTESTO").Clear();
            else ins.ParamByName("PROTESTO").SetAsDate(platform::sys::IncDay(l.vencto, diasProtesto));
            ins.ParamByName("MULTA").SetValue((*s)["MULTA_ATRASO"]);
            ins.ParamByName("OCORRENCIA").SetAsString(semRemessa ? "Emitido" : "Remessa Registrar ( Aguarda )");
            ins.ParamByName("STATUS").SetAsString(semRemessa ? "EM" : "RR");
            ins.ExecSQL();
            ++n;
        }
    });
    if (r.ok && gerados) *gerados = n;
    return r;
}

// Deletes the boletos of the given receivables, or none of them: a refusal on one row throws, and
// that undoes the rows handled before it. Receivables without a boleto are passed over.
ResultadoReceber Recebimento::ExcluiBoletos(const std::vector<LinhaRecebimento>& linhas) {
    return Transacao(db_, "Erro ao excluir os boletos", [&](db::Transaction& tr) {
        db::Query q(db_, tr);
        for (const auto& l : linhas) {
            auto b = db::QueryValue(tr, "SELECT COD_BOLETO FROM CONTAS_RECEBER WHERE COD_CTR = :C AND SEQUENCIA_CTR = :S",
                                    {{"C", l.codigo}, {"S", l.sequencia}});
            const int cod = b ? b->AsInteger() : 0;
            if (cod == 0) continue;
            auto bol = db::QueryRow(tr, "SELECT REMESSA, DATA_PAGAMENTO, VALOR_RECEBIDO FROM BOLETOS WHERE COD = :B",
                                    {{"B", cod}});
            if (bol && !(*bol)["REMESSA"].IsNull())
                throw Recusa("O boleto " + std::to_string(cod) + " está na remessa " + (*bol)["REMESSA"].AsString() +
                             ": não pode ser excluído");
            // Either sign counts as paid, a payment date or a received amount above zero.
            if (bol && (!(*bol)["DATA_PAGAMENTO"].IsNull() || (*bol)["VALOR_RECEBIDO"].AsCurrency() > Currency()))
                throw Recusa("O boleto " + std::to_string(cod) + " já foi pago: não pode ser excluído");
            // The remittance table need not exist in a database, and a select on a missing table
            // would fail, so the catalogue is asked first.
            if (TabelaExisteNaTransacao(tr, "REMESSAS_BOLETOS") &&
                db::QueryExists(tr, "SELECT 1 FROM REMESSAS_BOLETOS WHERE COD_BOLETO = :B", {{"B", cod}}))
                throw Recusa("O boleto " + std::to_string(cod) + " está numa remessa: não pode ser excluído");
            // The receivable lets go of the boleto before the boleto is deleted, so it does not
            // point to a missing row at any moment. This also clears a link whose boleto no longer
            // exists.
            q.SetSQL("UPDATE CONTAS_RECEBER SET COD_BOLETO = NULL WHERE COD_CTR = :COD_CTR AND SEQUENCIA_CTR = :SEQUENCIA_CTR");
            q.ParamByName("COD_CTR").SetAsInteger(l.codigo);
            q.ParamByName("SEQUENCIA_CTR").SetAsInteger(l.sequencia);
            q.ExecSQL();
            q.SetSQL("DELETE FROM BOLETOS WHERE COD = :COD");
            q.ParamByName("COD").SetAsInteger(cod);
            q.ExecSQL();
        }
    });
}

void Recebimento::BuscaBoletos(db::Query& q, int codCli, std::optional<int> codEmp) {
    db::Binds b{{"CODCLI", codCli}};
    // Built apart because the company condition has to stand between the customer condition and
    // the ORDER BY. In the PAGAMENTO column a bank payment date is tested first and so prevails
    // over a settlement at the register.
    std::string empresas;
    AcrescentaEmpresas(empresas, b, "B.COD_EMP", !codEmp, codEmp.value_or(0), codUsu_);
    detail::Reabre(q,
                   // A paid boleto says so beside its remittance status (which stays the bank's).
                   std::string("SELECT B.*, BB.SACADO_NOME, CL.NOME_CLI, CL.CNPJ_CLI, CL.ENDRES_CLI, CL.NUMRES_CLI, "
                               "CL.BAIRES_CLI, CL.CIDRES_CLI, CL.CEPRES_CLI, CL.ESTRES_CLI, CAST(CASE WHEN "
                               "B.DATA_PAGAMENTO IS NOT NULL THEN 'Pago (retorno do banco)' WHEN ") +
                       kBoletoQuitadoSql +
                       " THEN 'Pago no caixa' ELSE '' END AS VARCHAR(30)) AS PAGAMENTO FROM BOLETOS B "
                               "JOIN BOLETOS_SACADO BB ON BB.COD = B.COD_CEDENTE JOIN CLIENTE CL ON CL.COD_CLI = "
                               "B.COD_CLI WHERE B.COD_CLI = :CODCLI" +
                       empresas + " ORDER BY B.VENCIMENTO, B.COD_CTR",
                   b);
}

std::pair<std::string, std::string> Recebimento::EmpresaDoRecibo() {
    auto r = db::QueryRow(db_, "SELECT RAZAO_EMP, CID_EMP, EST_EMP FROM EMPRESA WHERE COD_EMP = :E", {{"E", codEmp_}});
    if (!r) return {};
    // The second text is "city - state" for the receipt's date line; a missing company gives two
    // empty texts instead.
    return {Trim((*r)["RAZAO_EMP"].AsString()), Trim((*r)["CID_EMP"].AsString()) + " - " + Trim((*r)["EST_EMP"].AsString())};
}

std::vector<FormaRecebimento> Recebimento::Formas() {
    db::Transaction tr(db_, db::Isolation::ReadOnlyCommitted);
    tr.StartTransaction();
    db::Query q(db_, tr);
    q.SetSQL("SELECT CODIGO, DESCRICAO, TIPO FROM FORMAS_PAGAMENTO WHERE USAR_CONTAS_RECEBER = 'S' ORDER BY CODIGO");
    std::vector<FormaRecebimento> v;
    for (q.Open(); !q.Eof(); q.Next()) {
        FormaRecebimento f;
        f.codigo = q.Fields(0).AsInteger();
        std::string cod = std::to_string(f.codigo);
        // Pads the code to two digits, so 3 is listed as "03-" plus its description and 12 as
        // "12-".
        if (cod.size() < 2) cod = "0" + cod;
        f.item = cod + "-" + Trim(q.Fields(1).AsString());
        f.tipo = Trim(q.Fields(2).AsString());
        v.push_back(std::move(f));
    }
    q.Close();
    tr.Commit();
    return v;
}

// Applies the user's rights to the request and asks PlanejaBaixa how the money is divided. It
// changes `p` itself, so the caller goes on with the corrected date, surcharge and discount and
// does not settle with values the user had no right to enter.
PlanoBaixa Recebimento::Planeja(PedidoBaixa& p) {
    Currency juros;
    for (const auto& l : p.linhas) juros += l.valores.acrescimo;
    if (!common::Acesso(kAcessoDataRecebimento, "I")) p.data = platform::sys::Date();
    // Without the right to change them, the surcharge is exactly the listed interest and the
    // discount is zero. The net amount shown is dropped as well, since it may come from the values
    // just replaced.
    if (!common::Acesso(kAcessoAcrescimoDesconto, "I")) {
        p.acrescimo = juros;
        p.desconto = Currency();
        p.liquidoMostrado.reset();
    }
    EntradaBaixa e;
    // The order of the request's rows is kept, because Baixa pairs each part of the plan with the
    // row at the same index.
    for (const auto& l : p.linhas) e.linhas.push_back(l.valores);
    e.recebido = p.recebido;
    e.acrescimo = p.acrescimo;
    e.desconto = p.desconto;
    e.liquidoMostrado = p.liquidoMostrado;
    return PlanejaBaixa(e);
}

// Settles the chosen instalments in one transaction, all of them or none, and opens a new
// instalment for a remainder if one is asked for. The request is taken by value because Planeja
// corrects it. Refusals found before the transaction carry a message and, where there is one, the
// field concerned.
ResultadoBaixa Recebimento::Baixa(PedidoBaixa p) {
    ResultadoBaixa r;
    if (!common::Acesso(kAcessoRecebimento, "I")) {
        r.mensagem = common::kSemPermissao;
        return r;
    }
    if (p.linhas.empty()) {
        r.mensagem = "Nenhuma parcela selecionada";
        return r;
    }
    const PlanoBaixa plano = Planeja(p);
    if (!plano.ok()) {
        r.mensagem = plano.recusa;
        r.campo = plano.campo;
        return r;
    }
    std::string tipoForma;
    db::Transaction tr(db_);
    try {
        db::TransactionScope scope(tr);
        // The payment form is read with the settlement: one unknown writes nothing.
        auto forma = db::QueryRow(tr, "SELECT TIPO FROM FORMAS_PAGAMENTO WHERE CODIGO = :C", {{"C", p.codForma}});
        if (!forma) throw std::runtime_error("forma de pagamento");
        tipoForma = Trim((*forma)["TIPO"].AsString());
        db::Query u(db_, tr);
        // The condition on the null payment date makes the check and the settlement one statement,
        // so no other station can come in between. ACRESCIMO_CTR records the interest that was
        // due, ACRESCIMO_RECEBIDO_CTR the surcharge the plan assigned to this instalment.
        u.SetSQL("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = :DATA, VLRPAGO_CTR = :PAGO, ACRESCIMO_CTR = :ACRES, "
                 "DESCONTO_CTR = 0, ACRESCIMO_RECEBIDO_CTR = :ACRESREC, DESCONTO_CONCEDIDO_CTR = :DESCCONC, "
                 "COD_CAI = :CAIXA, CODIGO_FORMA_PAGAMENTO = :FORMA "
                 "WHERE COD_CTR = :COD AND SEQUENCIA_CTR = :SEQ AND DTPAGTO_CTR IS NULL");
        const LinhaRecebimento* ultima = nullptr;
        // The plan decides how many instalments are settled. Parts and rows are matched by index,
        // so there must not be more parts than rows; rows beyond the last part stay open.
        for (std::size_t i = 0; i < plano.partes.size(); ++i) {
            const auto& l = p.linhas[i];
            const auto& parte = plano.partes[i];
            u.ParamByName("DATA").SetAsDate(p.data);
            u.ParamByName("PAGO").SetAsCurrency(parte.pago);
            u.ParamByName("ACRES").SetAsCurrency(l.valores.acrescimo);
            u.ParamByName("ACRESREC").SetAsCurrency(parte.acrescimoRecebido);
            u.ParamByName("DESCCONC").SetAsCurrency(parte.descontoConcedido);
            u.ParamByName("CAIXA").SetAsInteger(codCaixa_);
            u.ParamByName("FORMA").SetAsInteger(p.codForma);
            u.ParamByName("COD").SetAsInteger(l.codigo);
            u.ParamByName("SEQ").SetAsInteger(l.sequencia);
            const auto recebidaEmOutra = [&] {
                return Recusa("A parcela " + std::to_string(l.codigo) + "/" + std::to_string(l.sequencia) +
                              " já foi recebida em outra estação. Nenhuma parcela foi baixada.");
            };
            // Being received at another station this very moment (its change
            // holds the row) is the same as received there.
            try {
                u.ExecSQL();
            } catch (const std::exception& e) {
                // Just a lock conflict is read as a receipt at another station; other errors go on
                // to the general message.
                if (common::ErroDeConflitoDeTrava(e)) throw recebidaEmOutra();
                throw;
            }
            // Received meanwhile at another station: that receipt stands, this one is refused whole.
            if (u.RowsAffected() != 1) throw recebidaEmOutra();
            r.codigos.push_back(l.codigo);
            ultima = &l;
        }
        // A remainder is recorded when the plan leaves an amount, the request wants it and at
        // least one instalment was settled. It is attached to the last one settled.
        const bool gera = plano.pendente > Currency() && p.pendente.tipo != Pendente::Tipo::Nenhuma && ultima;
        if (gera) {
            const auto& l = *ultima;
            Currency valor = plano.pendente;
            TDateTime emissao = platform::sys::Date(), vencto = platform::sys::IncDay(emissao, 30);
            // By default the remainder is dated today and due 30 days later: settled on 5 April,
            // it falls due on 5 May. Values entered by the user replace the amount and both dates.
            // With MANTER_DATA_NOTINHA set to "S", the dates of the settled instalment are kept
            // and the plan's amount stands.
            if (p.pendente.tipo == Pendente::Tipo::Informada) {
                valor = p.pendente.valor;
                emissao = p.pendente.emissao;
                vencto = p.pendente.vencto;
            } else if (Parametro(db_, codEmp_, "MANTER_DATA_NOTINHA") == "S") {
                emissao = l.emissao;
                vencto = l.vencto;
            }
            // The next sequence inside the settlement: the row just updated keeps
            // another station's settlement of the same code waiting on this one.
            const int seq = static_cast<int>(db::QueryInt(
                tr, "SELECT MAX(SEQUENCIA_CTR) FROM CONTAS_RECEBER WHERE COD_CTR = :C", {{"C", l.codigo}})) + 1;
            db::Query ins(db_, tr);
            // The remainder keeps the code, instalment number, document and customer under a new
            // sequence: with sequences 1 and 2 present it becomes 3. It has no payment date, so it
            // appears in the open list, and its return is 0, leaving the return with the earlier
            // sequence.
            ins.SetSQL("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, "
                       "VENCTO_CTR, VALOR_CTR, NUMDOCUMENTO_CTR, OBS_CTR, COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, "
                       "CAIXA_EMISSAO_CTR, CODIGO_CLASSIFICACAO) VALUES (:COD, :SEQ, :EMP, :DATA, :VENDA, :CLI, "
                       ":VENC, :VALOR, :DOC, :OBS, :COB, :PARCELA, 0, :CAIXA, :CLA)");
            ins.ParamByName("COD").SetAsInteger(l.codigo);
            ins.ParamByName("SEQ").SetAsInteger(seq);
            ins.ParamByName("EMP").SetAsInteger(l.codEmp);
            ins.ParamByName("DATA").SetAsDate(emissao);
            if (l.codVenda) ins.ParamByName("VENDA").SetAsInteger(*l.codVenda);
            else ins.ParamByName("VENDA").Clear();
            ins.ParamByName("CLI").SetAsInteger(l.codCli);
            ins.ParamByName("VENC").SetAsDate(vencto);
            ins.ParamByName("VALOR").SetAsCurrency(valor);
            ins.ParamByName("DOC").SetValue(Texto(l.documento));
            ins.ParamByName("OBS").SetValue(Texto(l.obs));
            ins.ParamByName("COB").SetAsInteger(l.codCob);
            ins.ParamByName("PARCELA").SetAsInteger(l.parcela);
            ins.ParamByName("CAIXA").SetAsInteger(l.caixaEmissao);
            ins.ParamByName("CLA").SetAsInteger(l.codCla);
            ins.ExecSQL();
            r.codPendente = l.codigo;
            r.seqPendente = seq;
        }
        scope.Commit();
    } catch (const Recusa& e) {
        // A new result is returned rather than `r`, which may already hold codes of instalments
        // whose settlement has been undone. The text of a Recusa is meant for the user and is
        // passed on as it is.
        return {false, e.what(), "", false, 0, 0, {}};
    } catch (const std::exception&) {
        return {false, kErroBaixa, "", false, 0, 0, {}};
    }
    r.ok = true;
    // Set after the commit, so the cheque entry is not offered for a settlement that failed.
    r.abreCheque = tipoForma == "CH";
    return r;
}

// ---------------------------------------------------------------- launch lookup

std::optional<std::string> BuscaLancamentos(db::Query& q, const FiltroLancamentos& f) {
    // Choices 0 and 1 search by issue date and due date, 2 by code, 3 by customer within an issue
    // period and 4 by document. The result is a message when the input is not usable, in which
    // case `q` is not reopened, and empty when the query has been run.
    const bool periodo = f.escolha == 0 || f.escolha == 1 || f.escolha == 3;
    if (periodo && Dia(f.fim) < Dia(f.inicio)) return "A data final não pode ser menor que a data inicial";
    if (f.escolha == 2 && Trim(f.codigo).empty()) return "Digite o Código do Lançamento";
    int codigo = 0;
    if (f.escolha == 2 && !platform::sys::TryStrToInt(Trim(f.codigo), codigo)) return "Digite o Código do Lançamento";
    std::vector<std::string> w;
    std::string ordem;
    switch (f.escolha) {
    case 0: w.push_back("C.DATA_CTR BETWEEN :INI AND :FIM"); ordem = "C.DATA_CTR, C.COD_CTR, C.SEQUENCIA_CTR"; break;
    case 1: w.push_back("C.VENCTO_CTR BETWEEN :INI AND :FIM"); ordem = "C.VENCTO_CTR, C.COD_CTR, C.SEQUENCIA_CTR"; break;
    case 2: w.push_back("C.COD_CTR = :COD"); ordem = "C.COD_CTR, C.SEQUENCIA_CTR"; break;
    case 3:
        w.push_back("C.COD_CLI = :CLI AND C.DATA_CTR BETWEEN :INI AND :FIM");
        ordem = "C.DATA_CTR, C.COD_CTR, C.SEQUENCIA_CTR";
        break;
    case 4: w.push_back("C.NUMDOCUMENTO_CTR = :DOC"); ordem = "C.DATA_CTR, C.COD_CTR, C.SEQUENCIA_CTR"; break;
    default: break;
    }
    // The cancellation lists receipts only, whatever the choice.
    // Checked as the date index is walked (through an index they would have
    // every such row read first).
    if (f.cancelamento) w.push_back("C.DTPAGTO_CTR + 0 IS NOT NULL");
    if (f.escolha >= 0 && f.codEmp) w.push_back("C.COD_EMP + 0 = :EMP");
    if (f.escolha >= 0 && !f.codEmp) w.push_back(EmpresasDoUsuario("C.COD_EMP + 0"));
    // Outer joins keep the receivables the stream the date index walks (inner
    // ones let the engine join and sort the whole period before the first
    // row); a row without its customer, charge type or classification is left
    // out as the inner joins did (no foreign keys; each joins one row by key).
    w.insert(w.begin(), "CL.COD_CLI IS NOT NULL AND T.COD_COB IS NOT NULL AND CC.CODIGO IS NOT NULL");
    std::string sql = "SELECT C.*, CL.NOME_CLI, T.NOME_COB, CC.DESCRICAO FROM CONTAS_RECEBER C "
                      "LEFT JOIN CLIENTE CL ON CL.COD_CLI = C.COD_CLI LEFT JOIN TIPO_COBRANCA T ON T.COD_COB = C.COD_COB "
                      "LEFT JOIN CLASSIFICACAO_CONTAS_RECEBER CC ON CC.CODIGO = C.CODIGO_CLASSIFICACAO";
    // The condition on the joined keys was put in front, so there is at least one entry and WHERE
    // is written exactly once.
    for (std::size_t i = 0; i < w.size(); ++i) sql += (i ? " AND " : " WHERE ") + w[i];
    if (!ordem.empty()) sql += " ORDER BY " + ordem;
    db::Binds b;
    // The values follow the same tests as the conditions above, so each parameter in the text gets
    // its value. A change to one of these tests needs the matching change here.
    if (periodo) {
        b.emplace_back("INI", db::Value::Date(f.inicio));
        b.emplace_back("FIM", db::Value::Date(f.fim));
    }
    if (f.escolha == 2) b.emplace_back("COD", codigo);
    if (f.escolha == 3) b.emplace_back("CLI", f.codCli);
    if (f.escolha == 4) b.emplace_back("DOC", Trim(f.documento));
    if (f.escolha >= 0 && f.codEmp) b.emplace_back("EMP", *f.codEmp);
    if (f.escolha >= 0 && !f.codEmp) b.emplace_back(kParamUsuarioEmpresas, f.codUsu);
    detail::Reabre(q, sql, b);
    return std::nullopt;
}

// Turns the current row of the lookup into the entry that LancContasReceber::Grava takes for a
// change. The code and the sequence come along because they are the key of its update.
LancamentoReceber LancamentoDe(const db::DataSet& q) {
    LancamentoReceber l;
    auto inteiro = [&](const char* c) { return q.FieldByName(c).IsNull() ? 0 : q.FieldByName(c).AsInteger(); };
    l.codigo = inteiro("COD_CTR");
    l.sequencia = inteiro("SEQUENCIA_CTR");
    l.emissao = q.FieldByName("DATA_CTR").AsDateTime();
    l.vencto = q.FieldByName("VENCTO_CTR").AsDateTime();
    l.parcela = inteiro("PARCELA_CTR");
    l.codCli = inteiro("COD_CLI");
    l.codCla = inteiro("CODIGO_CLASSIFICACAO");
    l.codCob = inteiro("COD_COB");
    l.documento = Trim(q.FieldByName("NUMDOCUMENTO_CTR").AsString());
    l.obs = Trim(q.FieldByName("OBS_CTR").AsString());
    l.valor = q.FieldByName("VALOR_CTR").AsCurrency();
    l.devolucao = q.FieldByName("DEVOLUCAO_CTR").AsCurrency();
    return l;
}

// ---------------------------------------------------------------- cancellation, returns

ResultadoReceber CancelaRecebimento(db::Database& base, int codigo, int sequencia) {
    if (!common::Acesso(kAcessoCancelaRecebimento, "A")) return {false, common::kSemPermissao, ""};
    const char* erro = "Erro ao cancelar o recebimento";
    return Transacao(base, erro, [&](db::Transaction& tr) {
        // A later sequence settled on its own keeps its receipt: it is cancelled first, never deleted here.
        auto paga = db::QueryValue(tr,
                                   "SELECT MIN(SEQUENCIA_CTR) FROM CONTAS_RECEBER WHERE COD_CTR = :C AND "
                                   "SEQUENCIA_CTR > :S AND DTPAGTO_CTR IS NOT NULL",
                                   {{"C", codigo}, {"S", sequencia}});
        // The earliest received sequence is named. With sequences 2 and 3 both received,
        // cancelling 1 points to 2, and cancelling 2 then points to 3, so receipts are undone from
        // the last one back.
        if (paga)
            throw Recusa("A sequência " + paga->AsString() + " da parcela " + std::to_string(codigo) +
                         " já foi recebida: cancele antes o recebimento dela");
        db::Query q(base, tr);
        erro = "Erro ao excluir as sequências posteriores";
        // Later sequences are remainders of the receipt being undone. If 60.00 of 100.00 was
        // received, sequence 2 holds the other 40.00; reopening the first row for 100.00 while
        // keeping it would charge those 40.00 twice.
        q.SetSQL("DELETE FROM CONTAS_RECEBER WHERE COD_CTR = :CODCTR AND SEQUENCIA_CTR > :SEQ");
        q.ParamByName("CODCTR").SetAsInteger(codigo);
        q.ParamByName("SEQ").SetAsInteger(sequencia);
        q.ExecSQL();
        erro = "Erro ao cancelar o recebimento";
        q.SetSQL("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = NULL, VLRPAGO_CTR = NULL, ACRESCIMO_CTR = NULL, "
                 "DESCONTO_CTR = NULL, ACRESCIMO_RECEBIDO_CTR = NULL, DESCONTO_CONCEDIDO_CTR = NULL, "
                 "CODIGO_FORMA_PAGAMENTO = NULL WHERE COD_CTR = :CODCTR AND SEQUENCIA_CTR = :SEQ");
        q.ParamByName("CODCTR").SetAsInteger(codigo);
        q.ParamByName("SEQ").SetAsInteger(sequencia);
        q.ExecSQL();
        // If the instalment itself is not there, the exception also takes back the deletion of the
        // later sequences.
        if (q.RowsAffected() != 1) throw std::runtime_error("parcela");
    });
}

// The limit is tested twice: first against the value the window shows, for a message tied to the
// field, then in the UPDATE against the stored value. An instalment that was settled or reduced in
// the meantime matches no row, and the change fails.
ResultadoReceber GravaDevolucao(db::Database& base, int codigo, int sequencia, Currency valorParcela, Currency devolucao) {
    if (devolucao > valorParcela)
        return {false, "O valor da devolução não pode ser maior que o valor da parcela", "EdtDevolucao"};
    return Transacao(base, "Erro ao gravar a devolução", [&](db::Transaction& tr) {
        if (db::Execute(tr,
                        "UPDATE CONTAS_RECEBER SET DEVOLUCAO_CTR = :DEVOL WHERE COD_CTR = :COD AND SEQUENCIA_CTR = :SEQ "
                        "AND DTPAGTO_CTR IS NULL AND VALOR_CTR >= :DEVOL",
                        {{"DEVOL", devolucao}, {"COD", codigo}, {"SEQ", sequencia}}) != 1)
            throw std::runtime_error("parcela");
    });
}

// ---------------------------------------------------------------- changes

ResultadoReceber AlteraParcela(db::Database& base, const AlteracaoParcela& a) {
    if (a.valor == Currency()) return {false, "Digite o valor", "EdtValor"};
    if (a.emissao == 0) return {false, "Digite a data de emissão", "EdtEmissao"};
    if (a.vencto == 0) return {false, "Digite a data de vencimento", "EdtVenc"};
    const char* erro = "erro ao alterar a parcela";
    return Transacao(base, erro, [&](db::Transaction& tr) {
        db::Query q(base, tr);
        // While a sale is being closed the payment is rewritten along with the instalment;
        // otherwise the payment columns are left out of the statement and keep their values.
        q.SetSQL(a.fechamentoVenda
                     ? "UPDATE CONTAS_RECEBER SET DATA_CTR = :EMISSAO, VENCTO_CTR = :VENC, VALOR_CTR = :VALOR, "
                       "DTPAGTO_CTR = :PAGTO, VLRPAGO_CTR = :PAGO WHERE COD_CTR = :COD AND SEQUENCIA_CTR = :SEQ"
                     : "UPDATE CONTAS_RECEBER SET DATA_CTR = :EMISSAO, VENCTO_CTR = :VENC, VALOR_CTR = :VALOR "
                       "WHERE COD_CTR = :COD AND SEQUENCIA_CTR = :SEQ");
        q.ParamByName("EMISSAO").SetAsDate(a.emissao);
        q.ParamByName("VENC").SetAsDate(a.vencto);
        q.ParamByName("VALOR").SetAsCurrency(a.valor);
        if (a.fechamentoVenda) {
            // A payment date marks the instalment as paid in full at its new value. Without one,
            // date and paid amount are both cleared, so they do not contradict each other.
            if (a.pagto) {
                q.ParamByName("PAGTO").SetAsDate(*a.pagto);
                q.ParamByName("PAGO").SetAsCurrency(a.valor);
            } else {
                q.ParamByName("PAGTO").Clear();
                q.ParamByName("PAGO").Clear();
            }
        }
        q.ParamByName("COD").SetAsInteger(a.codigo);
        q.ParamByName("SEQ").SetAsInteger(a.sequencia);
        q.ExecSQL();
        if (q.RowsAffected() != 1) throw std::runtime_error("parcela");
        // Positive when the instalment became smaller: from 100.00 to 80.00 leaves 20.00 for the
        // sale's instalments to absorb. When the value did not change, the rest is skipped.
        const Currency diferenca = a.valorOriginal - a.valor;
        if (diferenca != Currency()) {
            erro = "Erro ao atualizar as parcelas";
            auto venda = db::QueryValue(tr, "SELECT COD_VENDA FROM CONTAS_RECEBER WHERE COD_CTR = :C AND SEQUENCIA_CTR = :S",
                                        {{"C", a.codigo}, {"S", a.sequencia}});
            // An instalment entered by hand belongs to no sale, so there is nothing to spread and
            // its new value simply stands.
            if (venda) {
                std::vector<ParcelaDaVenda> linhas;
                q.SetSQL("SELECT COD_CTR, SEQUENCIA_CTR, PARCELA_CTR, VALOR_CTR, DTPAGTO_CTR FROM CONTAS_RECEBER "
                         "WHERE COD_VENDA = :V ORDER BY COD_CTR, SEQUENCIA_CTR, PARCELA_CTR");
                q.ParamByName("V").SetValue(*venda);
                // Read after the update and in the same transaction, so the changed instalment is
                // already here with its new value. The last member tells whether the row has been
                // paid.
                for (q.Open(); !q.Eof(); q.Next())
                    linhas.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger(),
                                      q.Fields(3).AsCurrency(), !q.Fields(4).IsNull()});
                q.Close();
                const Espalhamento e = EspalhaDiferenca(linhas, a.parcela, diferenca);
                // Refusing here also undoes the change to the instalment itself, so the sale is
                // not left with just half of the adjustment.
                if (!e.recusa.empty()) throw Recusa(e.recusa);
                q.SetSQL("UPDATE CONTAS_RECEBER SET VALOR_CTR = :VALOR WHERE COD_CTR = :COD AND SEQUENCIA_CTR = :SEQ");
                // `i` is the index of the row in `linhas`, from which its code and sequence are
                // taken; just the rows with a new value are written.
                for (const auto& [i, valor] : e.novos) {
                    q.ParamByName("VALOR").SetAsCurrency(valor);
                    q.ParamByName("COD").SetAsInteger(linhas[i].codigo);
                    q.ParamByName("SEQ").SetAsInteger(linhas[i].sequencia);
                    q.ExecSQL();
                }
            }
        }
    });
}

// Sets one charge type on the listed instalments, given as pairs of code and sequence, in a single
// transaction. The payment date is not part of the condition, so received instalments are changed
// as well.
ResultadoReceber TrocaCobranca(db::Database& base, const std::string& codCob, const std::vector<std::pair<int, int>>& parcelas) {
    return Transacao(base, "Erro ao trocar o tipo de cobrança", [&](db::Transaction& tr) {
        const int cob = platform::sys::StrToInt(Trim(codCob));  // empty or not a number: refused whole
        db::Query q(base, tr);
        q.SetSQL("UPDATE CONTAS_RECEBER SET COD_COB = :COB WHERE COD_CTR = :COD AND SEQUENCIA_CTR = :SEQ");
        for (const auto& [cod, seq] : parcelas) {
            q.ParamByName("COB").SetAsInteger(cob);
            q.ParamByName("COD").SetAsInteger(cod);
            q.ParamByName("SEQ").SetAsInteger(seq);
            q.ExecSQL();
        }
    });
}

}  // namespace backoffice::finance
