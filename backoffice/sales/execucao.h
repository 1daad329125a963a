#pragma once
// One statement as one unit of work: its own transaction, committed, or
// rolled back when it fails (the error propagates). Values are bound.
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace backoffice::sales {

// The rows the statement changed.
inline std::int64_t ExecutaSozinho(platform::db::Database& db, const std::string& sql, const platform::db::Binds& binds) {
    return platform::db::Execute(db, sql, binds);
}

// The statement's parameters, each as its Value (SetAsInteger, SetAsFloat ...
// give the same).
inline void LigaParametros(platform::db::Query& q, const platform::db::Binds& binds) {
    for (const auto& [n, v] : binds) q.ParamByName(n).SetValue(v);
}

// `q` closed, set to `sql` with its values and opened.
inline void AbreCom(platform::db::Query& q, const std::string& sql, const platform::db::Binds& binds) {
    q.Close();
    q.SetSQL(sql);
    LigaParametros(q, binds);
    q.Open();
}

// `m` rebuilt with the columns of the open `q`, then the computed ones.
inline void ColunasDe(platform::db::MemDataSet& m, platform::db::Query& q,
                      std::initializer_list<std::pair<const char*, platform::db::DataType>> calculadas) {
    m.Close();
    m.ClearFieldDefs();
    for (std::size_t i = 0; i < q.FieldCount(); ++i)
        m.AddFieldDef(q.Fields(i).FieldName(), q.Fields(i).DataType(), q.Fields(i).Size());
    for (const auto& [nome, tipo] : calculadas) m.AddFieldDef(nome, tipo);
    m.CreateDataSet();
}

// A new row of `m` holding the current row of `q`, left open for the computed columns.
inline void AcrescentaLinha(platform::db::MemDataSet& m, platform::db::Query& q) {
    m.Append();
    for (std::size_t i = 0; i < q.FieldCount(); ++i) m.FieldByName(q.Fields(i).FieldName()).SetValue(q.Fields(i).GetValue());
}

// One statement of a larger unit of work in `t`; the rows it changed.
inline std::int64_t ExecutaEm(platform::db::Database&, platform::db::Transaction& t, const std::string& sql,
                              const platform::db::Binds& binds) {
    return platform::db::Execute(t, sql, binds);
}

// One unit of work in a transaction of its own: committed when `f` returns,
// rolled back when it throws.
template <class F>
void EmUmaTransacao(platform::db::Database& db, F&& f) {
    platform::db::Transaction t(db);
    platform::db::TransactionScope s(t);
    f(t);
    s.Commit();
}

// A code bound as NULL when there is none.
inline platform::db::Value CodigoOuNulo(int c) { return c > 0 ? platform::db::Value(c) : platform::db::Value(); }

// A column's value as the services read it: NULL as empty, zero or none.
namespace colunas {
inline std::string Texto(const platform::db::Value& v) {
    return v.IsNull() ? std::string() : platform::util::Trim(v.AsString());
}
inline int Inteiro(const platform::db::Value& v) { return v.IsNull() ? 0 : v.AsInteger(); }
inline platform::sys::Currency Valor(const platform::db::Value& v) {
    return v.IsNull() ? platform::sys::Currency() : v.AsCurrency();
}
inline std::optional<platform::sys::TDateTime> Data(const platform::db::Value& v) {
    if (v.IsNull()) return std::nullopt;
    return v.AsDateTime();
}
}  // namespace colunas

}  // namespace backoffice::sales
