#pragma once
// What the payables, bank-account, cheque and collection services share
// without windows: statements run and rows read with their values bound,
// memory lists filled from tables of fields.
#include <common/lista_memoria.h>
#include "backoffice/finance/contas_corrente.h"

#include <platform/db/lookup.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace backoffice::finance {

using CampoLista = std::pair<const char*, platform::db::DataType>;

// The fields of a memory list; texts `tamTexto` long.
inline void CriaCampos(platform::db::MemDataSet& m, std::span<const CampoLista> campos, int tamTexto) {
    for (auto [n, t] : campos) m.AddFieldDef(n, t, t == platform::db::DataType::String ? tamTexto : 0);
    m.CreateDataSet();
}
inline void CriaCampos(platform::db::MemDataSet& m, std::initializer_list<CampoLista> campos, int tamTexto) {
    CriaCampos(m, std::span<const CampoLista>(campos.begin(), campos.size()), tamTexto);
}

// One row appended to a memory list, field by field; a NULL value leaves the field empty.
using common::AcrescentaLinha;
inline void PoeLinha(platform::db::MemDataSet& m,
                     std::initializer_list<std::pair<const char*, platform::db::Value>> valores) {
    AcrescentaLinha(m, valores);
}

inline platform::db::Value DataOuNulo(const std::optional<platform::sys::TDateTime>& d) {
    return d ? platform::db::Value::DateTime(*d) : platform::db::Value::Null();
}

// A text trimmed, NULL when empty; a code, NULL when 0.
inline platform::db::Value TextoOuNulo(const std::string& s) {
    const std::string t = platform::util::Trim(s);
    return t.empty() ? platform::db::Value::Null() : platform::db::Value(t);
}
inline platform::db::Value CodigoOuNulo(int c) { return c == 0 ? platform::db::Value::Null() : platform::db::Value(c); }

// " AND <condicao>" appended to a select, its value to the binds.
inline void ComCondicao(std::string& sql, platform::db::Binds& b, std::string_view condicao, const char* nome,
                        platform::db::Value valor) {
    sql += " AND ";
    sql += condicao;
    b.push_back({nome, std::move(valor)});
}

// Runs `sql` in `t` with every value a parameter; the rows it touched.
inline int Executa(platform::db::Database& db, platform::db::Transaction& t, std::string_view sql,
                   const platform::db::Binds& binds) {
    platform::db::Query q(db, t);
    q.SetSQL(std::string(sql));
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
    return static_cast<int>(q.RowsAffected());
}

// One column of a row read into a member of T: whole numbers, text (trimmed
// when `apara`), amounts and dates; an optional member stays empty on NULL.
// TDateTime is a double: a double that is no date is read apart.
template <class T>
struct CampoDe {
    using Membro = std::variant<int T::*, std::string T::*, platform::sys::Currency T::*, platform::sys::TDateTime T::*,
                                std::optional<int> T::*, std::optional<platform::sys::Currency> T::*,
                                std::optional<platform::sys::TDateTime> T::*>;
    const char* coluna;
    Membro membro;
    bool apara = false;
};

namespace detail {
inline void LeCampo(const platform::db::Field& f, int& v, bool) { v = f.AsInteger(); }
inline void LeCampo(const platform::db::Field& f, std::string& v, bool apara) {
    v = apara ? platform::util::Trim(f.AsString()) : f.AsString();
}
inline void LeCampo(const platform::db::Field& f, platform::sys::Currency& v, bool) { v = f.AsCurrency(); }
inline void LeCampo(const platform::db::Field& f, platform::sys::TDateTime& v, bool) { v = f.AsDateTime(); }
template <class V>
void LeCampo(const platform::db::Field& f, std::optional<V>& v, bool apara) {
    if (f.IsNull()) return;
    V lido{};
    LeCampo(f, lido, apara);
    v = lido;
}
}  // namespace detail

// The row at `q` into `r`, column by column as `campos` says.
template <class T>
void LeCampos(const platform::db::DataSet& q, T& r, std::initializer_list<CampoDe<T>> campos) {
    for (const auto& c : campos) {
        const auto& f = q.FieldByName(c.coluna);
        std::visit([&](auto m) { detail::LeCampo(f, r.*m, c.apara); }, c.membro);
    }
}

// The same for row after row of one open cursor: its columns found once
// (looked up by name on every row of a page they cost a tenth of it). A
// column missing from the cursor throws here, as LeCampos does on a row.
template <class T>
class LeitorDeCampos {
public:
    LeitorDeCampos(const platform::db::DataSet& q, std::span<const CampoDe<T>> campos) {
        campos_.reserve(campos.size());
        for (const auto& c : campos) campos_.push_back({&q.FieldByName(c.coluna), c});
    }
    void Le(T& r) const {
        for (const auto& [f, c] : campos_) std::visit([&](auto m) { detail::LeCampo(*f, r.*m, c.apara); }, c.membro);
    }

private:
    std::vector<std::pair<const platform::db::Field*, CampoDe<T>>> campos_;
};

// Every row of `sql` read by `le` (a Query at the row to a T), in `t`.
template <class T, class Le>
std::vector<T> LeTodos(platform::db::Database& db, platform::db::Transaction& t, const std::string& sql,
                       const platform::db::Binds& binds, Le le) {
    platform::db::Query q(db, t);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    std::vector<T> r;
    for (q.Open(); !q.Eof(); q.Next()) r.push_back(le(q));
    q.Close();
    return r;
}

// The same in a read-only transaction of its own.
template <class T, class Le>
std::vector<T> LeTodos(platform::db::Database& db, const std::string& sql, const platform::db::Binds& binds, Le le) {
    platform::db::Transaction t(db, platform::db::Isolation::ReadOnlyCommitted);
    auto r = LeTodos<T>(db, t, sql, binds, le);
    t.Commit();
    return r;
}

// One statement in a transaction of its own: committed, or any failure
// (and, with `linhas` >= 0, another count of rows touched) thrown as `erro`.
inline void ExecutaSozinho(platform::db::Database& db, std::string_view sql, const platform::db::Binds& binds,
                           const std::string& erro, int linhas = -1) {
    platform::db::Transaction t(db);
    try {
        platform::db::TransactionScope s(t);
        if (Executa(db, t, sql, binds) != linhas && linhas >= 0) throw ErroFinanceiro(erro);
        s.Commit();
    } catch (const std::exception&) {
        throw ErroFinanceiro(erro);
    }
}

}  // namespace backoffice::finance
