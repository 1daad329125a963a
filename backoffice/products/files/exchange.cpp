/*
 * Writes the product tables to a semicolon-separated text file and reads such a file back into the
 * database. Both directions go through LeTabela, which builds a table's key and column list from
 * the catalogue; that list fixes the order of the fields on a line, so the exporting and the
 * importing database must list their columns alike. Valor turns a field into text by its type
 * letter and Define turns the text back into a parameter. The export reads inside one transaction;
 * the import tries an insert and then an update for a usable line, collects the problems and
 * commits once at the end.
 */
#include "backoffice/products/files/exchange.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "backoffice/products/files/collector.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/datetime.h"
#include "platform/sys/encoding.h"
#include "platform/sys/error.h"
#include "platform/sys/format.h"

namespace backoffice::products::files {

namespace {

using platform::db::Database;
using platform::db::Query;
using platform::db::Transaction;

// Tipo is the first letter of TIPO_CAMPO. Valor and Define act on it, and an empty TIPO_CAMPO
// counts as S.
struct Coluna {
    std::string Nome;
    char Tipo = 'S';
};

// Colunas keeps the order of TABELAS_CAMPOS.CODIGO. LeTabela hands out a Tabela only when it has a
// key and at least one column, so callers may use Colunas.front().
struct Tabela {
    std::string Nome;
    std::string Chave;  // primary-key column
    std::vector<Coluna> Colunas;
};

// Text made only of blanks returns early; without that check substr would start at npos and throw.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Only a to z change, so the bytes of accented UTF-8 letters stay as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Firebird matches quoted identifiers with their case, which is why LeTabela upper-cases the
// column names before they come here.
std::string Quoted(const std::string& identifier) { return "\"" + identifier + "\""; }

// The table's definition from the database catalogue and TABELAS_CAMPOS; only
// columns the table really has are kept. Empty for a table not in the list.
std::optional<Tabela> LeTabela(Database& db, Transaction& tr, const std::string& nome) {
    // The import passes names read from the file, so a name must equal a listed table before any
    // SQL is run or built with it.
    const auto& tabelas = ExchangeTables();
    if (std::find(tabelas.begin(), tabelas.end(), nome) == tabelas.end()) return std::nullopt;
    Tabela t;
    t.Nome = nome;
    Query q(db, tr);
    q.SetSQL("SELECT TRIM(S.RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_CONSTRAINTS C "
             "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
             "WHERE C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
             "ORDER BY S.RDB$FIELD_POSITION");
    q.ParamByName("TABELA").SetAsString(nome);
    q.Open();
    // Takes the first column of the primary key; the import updates by this column alone.
    if (!q.Eof()) t.Chave = q.FieldByName("CAMPO").AsString();
    q.Close();
    q.SetSQL("SELECT TRIM(T.NOME_CAMPO) AS NOME_CAMPO, T.TIPO_CAMPO FROM TABELAS_CAMPOS T "
             "WHERE UPPER(TRIM(T.NOME_TABELA)) = :TABELA AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F "
             "WHERE F.RDB$RELATION_NAME = :TABELA AND TRIM(F.RDB$FIELD_NAME) = UPPER(TRIM(T.NOME_CAMPO))) "
             "ORDER BY T.CODIGO");
    q.ParamByName("TABELA").SetAsString(nome);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const std::string tipo = q.FieldByName("TIPO_CAMPO").AsString();
        t.Colunas.push_back({Upper(q.FieldByName("NOME_CAMPO").AsString()), tipo.empty() ? 'S' : tipo[0]});
    }
    q.Close();
    // Without a key or columns no statement could be built. The export then skips the table, and
    // the import reports its lines as a table not foreseen.
    if (t.Colunas.empty() || t.Chave.empty()) return std::nullopt;
    return t;
}

std::string Lista(const Tabela& t) {
    std::string s;
    for (const auto& c : t.Colunas) s += (s.empty() ? "" : ", ") + Quoted(c.Nome);
    return s;
}

// NULL becomes the bare word null, which Define reads back as NULL. An N value of 1234.5 is
// written with two decimals and a D value as day, month and four-digit year.
std::string Valor(const platform::db::Field& f, char tipo) {
    if (f.IsNull()) return "null";
    switch (tipo) {
        case 'N': return platform::sys::FormatFloat("0.00", f.AsFloat(), platform::sys::FormatSettings{});
        case 'D': return platform::sys::FormatDateTime("dd/mm/yyyy", f.AsDateTime(), platform::sys::FormatSettings{});
        case 'S': {
            std::string s = f.AsString();
            // The importer reads line by line, so a CR LF inside a value would cut the record in
            // two: "A\r\nB" becomes "A B".
            for (auto p = s.find("\r\n"); p != std::string::npos; p = s.find("\r\n", p)) s.replace(p, 2, " ");
            return QuoteField(s);
        }
        default: return f.AsString();
    }
}

// The text is trimmed before it is compared with null and converted, so blanks around a field do
// not matter.
void Define(platform::db::Param& p, const std::string& texto, char tipo) {
    const std::string v = Trim(texto);
    if (v == "null") {
        p.Clear();
        return;
    }
    switch (tipo) {
        case 'I': p.SetAsInt64(platform::sys::StrToInt64(v)); break;
        case 'N': p.SetAsCurrency(platform::sys::Currency::FromString(v)); break;
        case 'D': p.SetAsDate(platform::sys::StrToDate(v, platform::sys::FormatSettings{})); break;
        case 'S': p.SetAsString(v); break;
        default: p.Clear(); break;  // no value is defined for other kinds
    }
}

}  // namespace

const std::vector<std::string>& ExchangeTables() {
    static const std::vector<std::string> tabelas = {"LABORATORIO", "SECAO", "CFOP", "GRUPO_ICMS", "PRODUTO",
                                                     "CODIGO_BARRA"};
    return tabelas;
}

int ExportExchangeFile(Database& db, const std::string& path, const ExchangeProgress& progress) {
    // Binary mode keeps the CR LF written below exactly as it is on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw platform::sys::Exception("Não foi possível criar o arquivo \"" + path + "\"");
    Transaction tr(db);
    tr.StartTransaction();
    int linhas = 0;
    for (const auto& nome : ExchangeTables()) {
        const auto t = LeTabela(db, tr, nome);
        if (!t) continue;
        Query q(db, tr);
        q.SetSQL("SELECT " + Lista(*t) + " FROM " + Quoted(t->Nome));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            std::string line = t->Nome + ";";
            for (const auto& c : t->Colunas) line += Valor(q.FieldByName(c.Nome), c.Tipo) + ";";
            if (progress) progress(t->Nome, q.FieldByName(t->Colunas.front().Nome).AsString());
            out << platform::sys::Utf8ToCp1252(line) << "\r\n";
            ++linhas;
        }
        q.Close();
    }
    tr.Commit();
    out.close();
    // Closing flushes what is still buffered, so a failed write, such as on a full disk, may only
    // show in the stream state here.
    if (!out) throw platform::sys::Exception("Erro ao gravar o arquivo \"" + path + "\"");
    return linhas;
}

std::vector<ImportProblem> ImportExchangeFile(Database& db, const std::string& path, const ExchangeProgress& progress) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw platform::sys::Exception("Não foi possível abrir o arquivo \"" + path + "\"");
    std::vector<ImportProblem> problemas;
    Transaction tr(db);
    tr.StartTransaction();
    // Remembers each table name met, unknown ones included, so the catalogue is read once per name
    // and not once per line.
    std::map<std::string, std::optional<Tabela>> tabelas;
    int numero = 0;
    for (std::string bruta; std::getline(in, bruta);) {
        ++numero;
        // getline removes only the LF; the CR of the line end is still there.
        if (!bruta.empty() && bruta.back() == '\r') bruta.pop_back();
        if (Trim(bruta).empty()) continue;
        const auto campos = SplitFields(platform::sys::Cp1252ToUtf8(bruta));
        const std::string nome = Upper(Trim(campos[0]));
        auto it = tabelas.find(nome);
        if (it == tabelas.end()) it = tabelas.emplace(nome, LeTabela(db, tr, nome)).first;
        if (!it->second) {
            problemas.push_back({numero, "Tabela não prevista no arquivo de troca: " + nome});
            continue;
        }
        const Tabela& t = *it->second;
        // One field more than the columns because the table name comes first: three columns need
        // at least four fields. Extra fields, such as an empty one after the last ";", are
        // ignored.
        if (campos.size() < t.Colunas.size() + 1) {
            problemas.push_back({numero, "Linha incompleta da tabela " + nome});
            continue;
        }
        if (progress) progress(nome, campos.size() > 1 ? campos[1] : "");
        // For columns A and B, params becomes ":P0, :P1" and sets becomes "A" = :P0, "B" = :P1, so
        // one numbering serves both statements.
        std::string params, sets;
        for (std::size_t i = 0; i < t.Colunas.size(); ++i) {
            params += (i ? ", :P" : ":P") + std::to_string(i);
            sets += (i ? ", " : "") + Quoted(t.Colunas[i].Nome) + " = :P" + std::to_string(i);
        }
        // Called inside both try blocks. A value that throws on conversion is swallowed in the
        // insert, thrown again in the update and so reported once.
        auto fill = [&](Query& q) {
            for (std::size_t i = 0; i < t.Colunas.size(); ++i)
                Define(q.ParamByName("P" + std::to_string(i)), campos[i + 1], t.Colunas[i].Tipo);
        };
        try {
            Query ins(db, tr);
            ins.SetSQL("INSERT INTO " + Quoted(t.Nome) + " (" + Lista(t) + ") VALUES (" + params + ")");
            fill(ins);
            ins.ExecSQL();
        } catch (const std::exception&) {
            // Usually the row exists already; the update below sets it.
        }
        try {
            Query upd(db, tr);
            upd.SetSQL("UPDATE " + Quoted(t.Nome) + " SET " + sets + " WHERE " + Quoted(t.Chave) + " = :CHAVE");
            fill(upd);
            // The key value is the first field after the table name, so the key column has to be
            // the first one listed. CODIGO_BARRA has a text key; the other tables' keys are bound
            // as integers.
            if (t.Nome == "CODIGO_BARRA")
                upd.ParamByName("CHAVE").SetAsString(Trim(campos[1]));
            else
                upd.ParamByName("CHAVE").SetAsInt64(platform::sys::StrToInt64(Trim(campos[1])));
            upd.ExecSQL();
            // No row changed means the insert failed for another reason than an existing row,
            // since otherwise the update would have found it.
            if (upd.RowsAffected() == 0) problemas.push_back({numero, "Erro ao atualizar " + t.Nome});
        } catch (const std::exception& e) {
            problemas.push_back({numero, "Erro ao atualizar " + t.Nome + ": " + e.what()});
        }
    }
    // Lines with problems do not hold back the commit; the rows that went in are kept.
    tr.Commit();
    return problemas;
}

}  // namespace backoffice::products::files
