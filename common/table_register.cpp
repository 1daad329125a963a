/*
 * Builds and runs the SQL of a table register and of its lookup windows from definitions held as
 * data, so a new table needs a definition instead of code. A write goes through permission,
 * required fields, SQL text and then Executa, which converts the typed texts and binds them.
 * Writes share the member statement and transaction tr_, which are ended before a method returns,
 * while checks and reads open short transactions of their own. Failures while writing come back as
 * a Resultado with a message. The lookup half filters a query, turns its current row into an
 * Escolha and hands that to the receiver registered under a name and tag.
 */
#include <common/table_register.h>

#include <common/data_helpers.h>
#include <common/lookup_form.h>
#include <common/register_forms.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cctype>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace common {

namespace db = platform::db;
using platform::util::Trim;

namespace {

bool Vazio(const std::string& s) { return Trim(s).empty(); }

// A column absent from the map reads as empty text, so its conversion decides between Null, zero,
// empty text and an error.
std::string Texto(const Valores& v, const std::string& coluna) {
    auto it = v.find(coluna);
    return it == v.end() ? std::string() : it->second;
}

// An untouched edit mask still holds its punctuation, so emptiness is judged by digits: "  /  /
// " is empty, while "01/  /    " is not and goes on to be parsed.
bool MascaraDataVazia(const std::string& s) {
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// Turns the text of one field into the value bound for its column. It throws on text that does not
// fit; Executa calls it before the statement runs, so the save then ends in the error answer with
// nothing written.
db::Value Converte(Conversao c, const std::string& texto) {
    switch (c) {
    case Conversao::Texto: return db::Value(texto);
    case Conversao::TextoAparado: return db::Value(Trim(texto));
    case Conversao::TextoOuNulo: return Vazio(texto) ? db::Value::Null() : db::Value(Trim(texto));
    case Conversao::Inteiro:
    case Conversao::InteiroOuNulo: {
        const std::string t = Trim(texto);
        // Only InteiroOuNulo takes blank text as Null; for Inteiro the empty text goes on to the
        // number check.
        if (t.empty() && c == Conversao::InteiroOuNulo) return db::Value::Null();
        int n = 0;
        if (!platform::sys::TryStrToInt(t, n)) throw std::invalid_argument("'" + t + "' não é um número inteiro");
        return db::Value(n);
    }
    case Conversao::Decimal: {
        const std::string t = Trim(texto);
        return db::Value(t.empty() ? 0.0 : platform::sys::StrToFloat(t));
    }
    case Conversao::DecimalOuNulo: {
        const std::string t = Trim(texto);
        const double d = t.empty() ? 0.0 : platform::sys::StrToFloat(t);
        // A typed zero becomes Null just as blank text does, so the column cannot tell the two
        // apart.
        return d == 0.0 ? db::Value::Null() : db::Value(d);
    }
    case Conversao::Data:
    case Conversao::DataOuNula: {
        if (MascaraDataVazia(texto)) {
            // A mask without digits is Null only for DataOuNula; Data demands a date and throws.
            if (c == Conversao::DataOuNula) return db::Value::Null();
            throw std::invalid_argument("Data Inválida");
        }
        return db::Value::Date(platform::sys::StrToDate(Trim(texto)));
    }
    case Conversao::MascaraOuNula:
        // The text is kept with its mask punctuation; only a mask without any digit becomes Null.
        return MascaraDataVazia(texto) ? db::Value::Null() : db::Value(texto);
    // Keeps the digits alone, so "12.345-6" is stored as "123456"; text without digits becomes
    // Null.
    case Conversao::Digitos: {
        std::string d;
        for (char ch : texto)
            if (std::isdigit(static_cast<unsigned char>(ch))) d += ch;
        return d.empty() ? db::Value::Null() : db::Value(d);
    }
    // Nothing is trimmed here: text of blanks alone is stored as blanks, unlike TextoOuNulo, which
    // makes it Null.
    case Conversao::TextoNuloSeVazio: return texto.empty() ? db::Value::Null() : db::Value(texto);
    // Same digits as Digitos, but text without any is stored as empty text and not as Null.
    case Conversao::DigitosOuVazio: {
        std::string d;
        for (char ch : texto)
            if (std::isdigit(static_cast<unsigned char>(ch))) d += ch;
        return db::Value(d);
    }
    }
    return db::Value(texto);
}

// True only when the table and each listed column exist. Firebird keeps unquoted names in upper
// case in its system tables, so the names are upper-cased before they are compared.
bool TabelaExiste(db::Database& banco, const std::string& tabela, const std::vector<std::string>& colunas) {
    db::Transaction tr(banco);
    db::Query q(banco, tr);
    tr.StartTransaction();
    q.SetSQL("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T");
    q.ParamByName("T").SetAsString(platform::util::UpperCase(tabela));
    q.Open();
    bool existe = q.Fields(0).AsInteger() > 0;
    q.Close();
    for (const auto& c : colunas) {
        // The first missing name settles the answer; the remaining columns are not queried.
        if (!existe) break;
        q.SetSQL("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND RDB$FIELD_NAME = :C");
        q.ParamByName("T").SetAsString(platform::util::UpperCase(tabela));
        q.ParamByName("C").SetAsString(platform::util::UpperCase(c));
        q.Open();
        existe = q.Fields(0).AsInteger() > 0;
        q.Close();
    }
    tr.Commit();
    return existe;
}

RegistroCadastro::RegistroCadastro(db::Database& banco, DefinicaoCadastro def)
    : db_(banco), def_(std::move(def)), tr_(banco), stmt_(banco, tr_), codigo_(banco) {
    // These names are joined into SQL text, where a bound parameter cannot stand, so each passes
    // CheckIdentifier once here. The SQL builders below rely on that and join them unchecked.
    db::CheckIdentifier(def_.tabela);
    db::CheckIdentifier(def_.chave);
    for (auto& p : def_.pais) db::CheckIdentifier(p);
    for (auto& c : def_.campos) db::CheckIdentifier(c.coluna);
    for (const auto* lista : {&def_.usos, &def_.excluiJunto})
        for (auto& u : *lista) {
            db::CheckIdentifier(u.tabela);
            for (auto& c : u.colunas) db::CheckIdentifier(c);
        }
}

bool RegistroCadastro::Permite(const char* tipo) const { return common::Acesso(def_.acesso, tipo); }

// A definition with no acesso has no access control, so each operation is allowed.
bool RegistroCadastro::Pode(const char* tipo) const { return def_.acesso.empty() || Permite(tipo); }

Resultado RegistroCadastro::Recusado() {
    Resultado r;
    r.mensagem = kSemPermissao;
    r.titulo = "Aviso";
    return r;
}

// Answers the first unmet requirement in the order of the definition, with its column in campo.
// When aparado is false, a text of blanks counts as filled in.
Resultado RegistroCadastro::Verifica(const Valores& v) const {
    for (const auto& e : def_.exigencias) {
        const std::string t = Texto(v, e.coluna);
        if (e.aparado ? Vazio(t) : t.empty()) {
            Resultado r;
            r.mensagem = e.mensagem;
            r.campo = e.coluna;
            return r;
        }
    }
    Resultado ok;
    ok.ok = true;
    return ok;
}

// With parents A and B and key C this gives "A = :P0 AND B = :P1 AND C = :COD". The parameter
// names must stay in step with the ones bound in Executa, ExcluiChave and LeChave.
std::string RegistroCadastro::Chaves() const {
    std::string w;
    for (std::size_t i = 0; i < def_.pais.size(); ++i) w += def_.pais[i] + " = :P" + std::to_string(i) + " AND ";
    return w + def_.chave + " = :COD";
}

// Runs one insert or update inside the transaction the caller has started, and leaves commit and
// rollback to the caller. It throws when no row was affected, so the caller rolls back and reports
// an error.
void RegistroCadastro::Executa(const std::string& sql, const Valores& v, const std::vector<int>& pais,
                                const db::Value& chave) {
    stmt_.Close();
    stmt_.SetSQL(sql);
    for (std::size_t i = 0; i < def_.pais.size(); ++i)
        stmt_.ParamByName("P" + std::to_string(i)).SetAsInteger(i < pais.size() ? pais[i] : 0);
    stmt_.ParamByName("COD").SetValue(chave);
    // V numbers follow the position in def_.campos, not the position in the SQL. Atualizacao
    // leaves out the insert-only fields, so with the second of three marked that way only V0 and
    // V2 exist; FindParam passes over the gap and that field is not even converted.
    for (std::size_t i = 0; i < def_.campos.size(); ++i)
        if (auto* p = stmt_.FindParam("V" + std::to_string(i)))
            p->SetValue(Converte(def_.campos[i].conversao, Texto(v, def_.campos[i].coluna)));
    stmt_.ExecSQL();
    // An update of a row another station deleted meanwhile saved nothing.
    const bool nenhuma = stmt_.RowsAffected() == 0;
    stmt_.Close();
    if (nenhuma) throw std::runtime_error("registro não encontrado");
}

// Reads in a transaction of its own, so it does not see uncommitted work in tr_. The number is a
// proposal and not a reservation: another station may take it before the insert, which is why
// Gravar retries.
int RegistroCadastro::ProximoNoPai(const std::vector<int>& pais) {
    db::Transaction tr(db_);
    db::Query q(db_, tr);
    tr.StartTransaction();
    std::string w;
    for (std::size_t i = 0; i < def_.pais.size(); ++i)
        w += (i ? " AND " : " WHERE ") + def_.pais[i] + " = :P" + std::to_string(i);
    q.SetSQL("SELECT MAX(" + def_.chave + ") FROM " + def_.tabela + w);
    for (std::size_t i = 0; i < def_.pais.size(); ++i) q.ParamByName("P" + std::to_string(i)).SetAsInteger(pais.at(i));
    q.Open();
    // MAX over no rows gives one row holding Null, so the first child of a parent gets 1; with a
    // highest code of 7 the answer is 8.
    const int n = q.Fields(0).IsNull() ? 1 : q.Fields(0).AsInteger() + 1;
    q.Close();
    tr.Commit();
    return n;
}

// The lists of columns and values are built in the same order: parents, key, fields. One parent A,
// key C and fields X and Y give "(A, C, X, Y) VALUES (:P0, :COD, :V0, :V1)".
std::string RegistroCadastro::Insercao() const {
    std::string colunas, valores;
    for (std::size_t i = 0; i < def_.pais.size(); ++i) {
        colunas += def_.pais[i] + ", ";
        valores += ":P" + std::to_string(i) + ", ";
    }
    colunas += def_.chave;
    valores += ":COD";
    for (std::size_t i = 0; i < def_.campos.size(); ++i) {
        colunas += ", " + def_.campos[i].coluna;
        valores += ", :V" + std::to_string(i);
    }
    return "INSERT INTO " + def_.tabela + " (" + colunas + ") VALUES (" + valores + ")";
}

// Parents and key appear only in the WHERE, so an update does not move a row to another key.
// Fields marked soNaInsercao keep the value they were inserted with.
std::string RegistroCadastro::Atualizacao() const {
    std::string sets;
    for (std::size_t i = 0; i < def_.campos.size(); ++i)
        if (!def_.campos[i].soNaInsercao) sets += (sets.empty() ? "" : ", ") + def_.campos[i].coluna + " = :V" + std::to_string(i);
    return "UPDATE " + def_.tabela + " SET " + sets + " WHERE " + Chaves();
}

// Permission is asked before the required fields, so a user without it gets no field message. With
// a code the row is written under exactly that code; without one only an insert is possible, and
// the new number lands in r.codigo.
Resultado RegistroCadastro::Gravar(bool inserindo, const Valores& v, const std::vector<int>& pais,
                                   std::optional<int> codigo) {
    if (!Pode(inserindo ? "I" : "A")) return Recusado();
    if (auto r = Verifica(v); !r.ok) return r;
    const std::string insert = Insercao();
    if (codigo) {
        auto r = GravaChave(inserindo ? insert : Atualizacao(), v, pais, db::Value(*codigo));
        if (r.ok) r.codigo = *codigo;
        return r;
    }
    Resultado r;
    try {
        // An update needs to know its row; the throw goes to the catch below and becomes the
        // ordinary save error.
        if (!inserindo) throw std::invalid_argument("sem código");
        if (def_.pais.empty()) {
            r.codigo = common::GravaComProximoCodigo(def_.tabela, def_.chave, codigo_, tr_,
                                                     [&](int c) {
                                                         // The row goes in first and aoInserir then runs on
                                                         // the same transaction, so it can already refer to
                                                         // the new row.
                                                         Executa(insert, v, pais, db::Value(c));
                                                         if (def_.aoInserir) def_.aoInserir(tr_, c);
                                                     });
        } else {
            // Numbers restart in each parent: highest of the parent + 1, retried
            // above a code another station took meanwhile.
            std::mt19937 rnd(std::random_device{}());
            int proximo = ProximoNoPai(pais);
            for (int tentativa = 0;; ++tentativa) {
                try {
                    // tr_ may still be active from earlier work; ending it first gives each
                    // attempt a transaction that holds this insert alone.
                    if (tr_.InTransaction()) tr_.Commit();
                    tr_.StartTransaction();
                    Executa(insert, v, pais, db::Value(proximo));
                    tr_.Commit();
                    r.codigo = proximo;
                    break;
                } catch (const std::exception& e) {
                    if (tr_.InTransaction()) tr_.Rollback();
                    // Only a duplicate key is worth another try; other errors leave at once.
                    // Counting starts at 0, so the tenth failed attempt is passed to the outer
                    // catch.
                    if (tentativa >= 9 || !common::ErroDeChaveDuplicada(e)) throw;
                    // A random wait of 5 to 24 ms keeps two stations that collided from retrying
                    // in step.
                    std::this_thread::sleep_for(std::chrono::milliseconds(5 + rnd() % 20));
                    // The number must rise even when the other station's row is not yet visible.
                    // After failing with 8, a MAX still reading 7 would propose 8 again, but this
                    // takes 9; if others have reached 12, it takes 13.
                    proximo = std::max(proximo + 1, ProximoNoPai(pais));
                }
            }
        }
        r.ok = true;
        return r;
    } catch (const std::exception& e) {
        // The retry loop has already rolled back its own failures, hence the test. The result is
        // then reset so that no code from a failed save reaches the caller.
        if (tr_.InTransaction()) tr_.Rollback();
        stmt_.Close();
        r = {};
        r.mensagem = def_.erroGravar + (def_.causaNoErro ? e.what() : "");
        return r;
    }
}

// Same checks as Gravar, for a key the user types. The key is trimmed here as in LerTexto and
// ExcluirTexto, so a blank typed at its end does not make a different key.
Resultado RegistroCadastro::GravarTexto(bool inserindo, const Valores& v, const std::string& chave,
                                   const std::vector<int>& pais) {
    if (!Pode(inserindo ? "I" : "A")) return Recusado();
    if (auto r = Verifica(v); !r.ok) return r;
    return GravaChave(inserindo ? Insercao() : Atualizacao(), v, pais, db::Value(Trim(chave)));
}

// Writes one row under a known key in one transaction and does not retry: a duplicate key is
// reported as erroGravar, followed by the exception's text when causaNoErro is set.
Resultado RegistroCadastro::GravaChave(const std::string& sql, const Valores& v, const std::vector<int>& pais,
                                       const db::Value& chave) {
    Resultado r;
    try {
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        Executa(sql, v, pais, chave);
        tr_.Commit();
        r.ok = true;
        return r;
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        stmt_.Close();
        r.mensagem = def_.erroGravar + (def_.causaNoErro ? e.what() : "");
        return r;
    }
}

Resultado RegistroCadastro::PodeExcluir(int codigo, const std::vector<int>& pais) {
    auto r = PodeExcluirChave(pais, db::Value(codigo));
    if (r.ok) r.codigo = codigo;
    return r;
}

namespace {
// "A = :K0 AND B = :K1 ..." over the columns.
std::string Iguais(const std::vector<std::string>& colunas) {
    std::string w;
    for (std::size_t i = 0; i < colunas.size(); ++i) w += (i ? " AND " : "") + colunas[i] + " = :K" + std::to_string(i);
    return w;
}
// The parents' codes, then the key, for the columns of a use.
void PoeIguais(db::Query& q, const std::vector<std::string>& colunas, const std::vector<int>& pais,
               const db::Value& chave) {
    // Columns are matched to values by position, so a use must list its parent columns first. With
    // parents 3 and 5 and columns A, B and C, K0 is 3, K1 is 5 and K2 is the key; columns beyond
    // the parents all receive the key.
    for (std::size_t i = 0; i < colunas.size(); ++i)
        q.ParamByName("K" + std::to_string(i)).SetValue(i < pais.size() ? db::Value(pais[i]) : chave);
}
}  // namespace

// Checks the permission and then each use in turn, stopping at the first table that still refers
// to the row. It deletes nothing, so a form can call it before asking the user to confirm.
Resultado RegistroCadastro::PodeExcluirChave(const std::vector<int>& pais, const db::Value& chave) {
    if (!Pode("E")) return Recusado();
    for (const auto& u : def_.usos) {
        // A database without the table or one of its columns cannot hold such a use, and querying
        // it would fail, so that use is passed over.
        if (!TabelaExiste(db_, u.tabela, u.colunas)) continue;
        db::Transaction tr(db_);
        db::Query q(db_, tr);
        tr.StartTransaction();
        // One matching row is enough to refuse, so the query stops there and does not count them.
        q.SetSQL("SELECT FIRST 1 1 FROM " + u.tabela + " WHERE " + Iguais(u.colunas));
        PoeIguais(q, u.colunas, pais, chave);
        q.Open();
        const bool usado = !q.Eof();
        q.Close();
        tr.Commit();
        if (usado) {
            Resultado r;
            r.mensagem = kEmUso;
            return r;
        }
    }
    Resultado ok;
    ok.ok = true;
    return ok;
}

Resultado RegistroCadastro::Excluir(int codigo, const std::vector<int>& pais) {
    auto r = ExcluiChave(pais, db::Value(codigo));
    if (r.ok) r.codigo = codigo;
    return r;
}

Resultado RegistroCadastro::PodeExcluirTexto(const std::string& chave, const std::vector<int>& pais) {
    return PodeExcluirChave(pais, db::Value(Trim(chave)));
}

Resultado RegistroCadastro::ExcluirTexto(const std::string& chave, const std::vector<int>& pais) {
    return ExcluiChave(pais, db::Value(Trim(chave)));
}

// Repeats the check of PodeExcluirChave itself, so callers need not have asked first. The
// dependent rows and the row itself go in one transaction: a failure anywhere restores them all
// and answers erroExcluir. A row that is already gone counts as deleted.
Resultado RegistroCadastro::ExcluiChave(const std::vector<int>& pais, const db::Value& chave) {
    if (auto r = PodeExcluirChave(pais, chave); !r.ok) return r;
    try {
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        // Dependent rows go before the main row, because a foreign key pointing at it could
        // otherwise refuse the last delete.
        for (const auto& j : def_.excluiJunto) {
            stmt_.Close();
            stmt_.SetSQL("DELETE FROM " + j.tabela + " WHERE " + Iguais(j.colunas));
            PoeIguais(stmt_, j.colunas, pais, chave);
            stmt_.ExecSQL();
        }
        stmt_.Close();
        stmt_.SetSQL("DELETE FROM " + def_.tabela + " WHERE " + Chaves());
        for (std::size_t i = 0; i < def_.pais.size(); ++i) stmt_.ParamByName("P" + std::to_string(i)).SetAsInteger(pais.at(i));
        stmt_.ParamByName("COD").SetValue(chave);
        stmt_.ExecSQL();
        stmt_.Close();
        tr_.Commit();
        Resultado ok;
        ok.ok = true;
        return ok;
    } catch (const std::exception&) {
        if (tr_.InTransaction()) tr_.Rollback();
        stmt_.Close();
        Resultado r;
        r.mensagem = def_.erroExcluir;
        return r;
    }
}

std::optional<Valores> RegistroCadastro::Ler(int codigo, const std::vector<int>& pais) {
    return LeChave(pais, db::Value(codigo));
}

std::optional<Valores> RegistroCadastro::LerTexto(const std::string& chave, const std::vector<int>& pais) {
    return LeChave(pais, db::Value(Trim(chave)));
}

// Gives nothing when the row does not exist. Otherwise the map holds each column of the table
// under its field name, with Null read as empty text, so the two look alike to the caller.
std::optional<Valores> RegistroCadastro::LeChave(const std::vector<int>& pais, const db::Value& chave) {
    db::Transaction tr(db_);
    db::Query q(db_, tr);
    tr.StartTransaction();
    q.SetSQL("SELECT * FROM " + def_.tabela + " WHERE " + Chaves());
    for (std::size_t i = 0; i < def_.pais.size(); ++i) q.ParamByName("P" + std::to_string(i)).SetAsInteger(pais.at(i));
    q.ParamByName("COD").SetValue(chave);
    q.Open();
    std::optional<Valores> v;
    if (!q.Eof()) {
        v.emplace();
        for (std::size_t i = 0; i < q.FieldCount(); ++i)
            (*v)[q.Fields(i).FieldName()] = q.Fields(i).IsNull() ? std::string() : q.Fields(i).AsString();
    }
    q.Close();
    tr.Commit();
    return v;
}

// ---- lookups ----

void Pesquisa(const DefinicaoConsulta& d, db::Query& q, int tipo, const std::string& texto,
              const std::map<std::string, db::Value>& filtros) {
    // With comecaCom, type 0 is handed to the filter builder as type 1; the tests below still use
    // the type the caller passed.
    auto f = common::MontaFiltroConsulta(d.comecaCom && tipo == 0 ? 1 : tipo, d.colunaNome, d.colunaCodigo, texto);
    // Type 2 searches by code. With comecaCom the code is compared as text by its beginning, so
    // "12" finds 12, 120 and 1234, and text that is not a number needs no special case.
    const bool codigoComeca = d.comecaCom && tipo == 2 && f.usaValor;
    if (codigoComeca) {
        f.where = " WHERE CAST(" + d.colunaCodigo + " AS VARCHAR(20)) STARTING WITH :VALOR";
        f.valor = Trim(texto);
    }
    bool nada = false;
    int numero = 0;
    // Text that is no integer cannot match a numeric code. The query then gets the condition 1 = 0
    // and opens empty instead of raising an error. When the text is a number, this same call fills
    // numero for the binding below.
    if (tipo == 2 && f.usaValor && !d.codigoTexto && !codigoComeca && !platform::sys::TryStrToInt(Trim(texto), numero))
        nada = true;
    std::string where = f.where;
    // The first condition opens the WHERE and later ones are added with AND, so it does not matter
    // whether the search itself produced a condition.
    auto junta = [&](const std::string& cond) { where += (where.empty() ? " WHERE " : " AND ") + cond; };
    for (const auto& c : d.filtros) junta(c);
    if (nada) junta("1 = 0");
    if (q.Active()) q.Close();
    // The definition's select becomes a derived table, so conditions and ordering use its output
    // column names, even where those are expressions, and a WHERE of its own does not clash with
    // the one added here.
    q.SetSQL("SELECT * FROM (" + d.select + ") CONSULTA" + where + f.orderBy);
    if (f.usaValor && !nada) {
        if (tipo == 2 && !d.codigoTexto && !codigoComeca)
            q.ParamByName("VALOR").SetAsInteger(numero);
        else
            q.ParamByName("VALOR").SetAsString(f.valor);
    }
    // A filter whose name is not a parameter of this SQL is skipped, so callers may pass more
    // filters than a given lookup uses.
    for (const auto& [nome, valor] : filtros)
        if (auto* p = q.FindParam(nome)) p->SetValue(valor);
    // The transaction is started only when needed and is not ended here, since the caller goes on
    // reading the open query.
    if (!q.GetTransaction().InTransaction()) q.GetTransaction().StartTransaction();
    common::AbreConsulta(q);
}

namespace {
platform::sys::TIniFile IniDe(const DefinicaoConsulta& d) {
    return platform::sys::TIniFile(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), d.ini));
}
}  // namespace

// Gives the saved position in the combo box, counted from 0, not the search type itself. A
// missing, unreadable or outdated entry falls back to 0: with tipos 4 and primeiroTipo 1,
// positions 0 to 2 are accepted and 3 becomes 0.
int LeTipoConsulta(const DefinicaoConsulta& d) {
    if (d.ini.empty()) return 0;
    const int i = platform::sys::StrToIntDef(IniDe(d).ReadString("PosicaoCombobox", d.nome + ".ComboCons"), 0);
    return i >= 0 && i < d.tipos - d.primeiroTipo ? i : 0;
}

void GravaTipoConsulta(const DefinicaoConsulta& d, int tipo) {
    if (d.ini.empty()) return;
    IniDe(d).WriteString("PosicaoCombobox", d.nome + ".ComboCons", std::to_string(tipo));
}

// Copies the current row whole, so the choice outlives the closing of the dataset. A closed or
// empty dataset gives an Escolha with nothing filled in.
Escolha EscolhaAtual(db::DataSet& ds, const std::string& colunaCodigo, const std::string& colunaNome) {
    Escolha e;
    if (!ds.Active() || ds.IsEmpty()) return e;
    for (std::size_t i = 0; i < ds.FieldCount(); ++i)
        e.linha[ds.Fields(i).FieldName()] = ds.Fields(i).IsNull() ? std::string() : ds.Fields(i).AsString();
    // Firebird pads CHAR columns with blanks, so the code is trimmed before others compare it; the
    // name is kept as read.
    e.codigo = Trim(e[colunaCodigo]);
    e.nome = e[colunaNome];
    return e;
}

// The pointer leads into porTag_ and holds only as long as that entry stays there; null means that
// nothing is registered for the tag.
const Receptor* Receptores::Busca(int tag) const {
    auto it = porTag_.find(tag);
    return it == porTag_.end() ? nullptr : &it->second;
}

std::vector<int> Receptores::Tags() const {
    std::vector<int> v;
    for (const auto& [tag, r] : porTag_) v.push_back(tag);
    return v;
}

namespace {
// The map is built on the first call, so receivers may register during static initialisation of
// other source files without depending on its order.
std::map<std::string, Receptores>& TodosOsReceptores() {
    static std::map<std::string, Receptores> todos;
    return todos;
}
}  // namespace

// Asking for an unknown name creates an empty entry, which is why NomesComReceptores leaves out
// names without tags. A std::map keeps its elements in place, so the reference stays good while
// other names are added.
Receptores& ReceptoresDe(const std::string& nome) { return TodosOsReceptores()[nome]; }

std::vector<std::string> NomesComReceptores() {
    std::vector<std::string> v;
    for (const auto& [nome, r] : TodosOsReceptores())
        if (!r.Tags().empty()) v.push_back(nome);
    return v;
}

// Takes a choice through three gates: the tag must be listed in the definition, the optional rule
// must not refuse, and a receiver must be registered. An unknown tag or a missing receiver gives
// the default answer without a message.
Entrega Entregar(const DefinicaoConsulta& d, int tag, const Escolha& e, const Regra& regra) {
    Entrega r;
    bool conhecida = false;
    for (int t : d.tags) conhecida = conhecida || t == tag;
    if (!conhecida) return r;
    if (regra) {
        // A refusal stops the delivery before the receiver runs, and the rule itself decides
        // through fecha whether the window closes.
        if (auto recusa = regra(tag, e)) {
            r.mensagem = recusa->mensagem;
            r.fecha = recusa->fecha;
            return r;
        }
    }
    if (const Receptor* rec = ReceptoresDe(d.nome).Busca(tag)) {
        (*rec)(e);
        r.entregue = true;
        r.fecha = true;
    }
    return r;
}

}  // namespace common
