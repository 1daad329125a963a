#pragma once
// Reading a column of the current row as the PAF files want it: a null is
// "", 0 or the empty date.
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/value.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <string>

namespace pos::paf::leitura {

// The names every PAF service file uses (its `using namespace leitura` brings them in).
namespace sys = platform::sys;
namespace util = platform::util;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionScope;
using platform::db::Value;

inline std::string Texto(platform::db::Query& q, const char* c) {
    const auto& f = q.FieldByName(c);
    return f.IsNull() ? "" : f.AsString();
}
inline std::string Aparado(platform::db::Query& q, const char* c) { return platform::util::Trim(Texto(q, c)); }
inline platform::sys::Currency Moeda(platform::db::Query& q, const char* c) {
    const auto& f = q.FieldByName(c);
    return f.IsNull() ? platform::sys::Currency() : f.AsCurrency();
}
inline int Inteiro(platform::db::Query& q, const char* c) {
    const auto& f = q.FieldByName(c);
    return f.IsNull() ? 0 : f.AsInteger();
}
inline double Numero(platform::db::Query& q, const char* c) {
    const auto& f = q.FieldByName(c);
    return f.IsNull() ? 0.0 : f.AsFloat();
}
// As stored, with its time.
inline platform::sys::TDateTime Data(platform::db::Query& q, const char* c) {
    const auto& f = q.FieldByName(c);
    return f.IsNull() ? 0 : f.AsDateTime();
}
// The day only.
inline platform::sys::TDateTime Dia(platform::db::Query& q, const char* c) { return std::floor(Data(q, c)); }
// Without the marks of a masked number or date: . - , / :
inline std::string SemMascara(const std::string& s) {
    std::string r;
    for (char ch : s)
        if (ch != '.' && ch != '-' && ch != ',' && ch != '/' && ch != ':') r += ch;
    return r;
}

// The row's columns into the object's members: texts trimmed, amounts.
template <class O>
void LeTextos(Query& q, O& o, std::initializer_list<std::pair<const char*, std::string O::*>> colunas) {
    for (const auto& [coluna, membro] : colunas) o.*membro = Aparado(q, coluna);
}
template <class O>
void LeMoedas(Query& q, O& o, std::initializer_list<std::pair<const char*, platform::sys::Currency O::*>> colunas) {
    for (const auto& [coluna, membro] : colunas) o.*membro = Moeda(q, coluna);
}

// The statement's parameters by name: texts, whole numbers and amounts
// (a default Value is NULL).
inline void Liga(Query& q, const platform::db::Binds& binds) {
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
}

inline double Rounded4(double v) { return std::round(v * 10000.0) / 10000.0; }

// One read of the data module's server transaction: committed when active,
// started, the rows read one by one, committed.
template <class Dm, class P, class F> void Le(Dm& dm, const std::string& sql, P&& params, F&& porLinha) {
    platform::db::TransactionScope scope(dm.IBTRServer());
    platform::db::Query q(dm.IBDatabaseServer(), dm.IBTRServer());
    q.SetSQL(sql);
    params(q);
    q.Open();
    for (; !q.Eof(); q.Next()) porLinha(q);
    q.Close();
    scope.Commit();
}

}  // namespace pos::paf::leitura
