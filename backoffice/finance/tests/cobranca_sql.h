#pragma once
// A statement with its values run and committed in a unit of its own, for
// the collection tests' fixtures.
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <fstream>
#include <string>
#include <vector>

namespace backoffice::finance::testing {

inline void ExecutaSql(platform::db::Database& base, const std::string& sql, const platform::db::Binds& b = {}) {
    platform::db::Transaction t(base);
    platform::db::TransactionScope s(t);
    platform::db::Query q(base, t);
    q.SetSQL(sql);
    for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
    q.ExecSQL();
    s.Commit();
}

// The lines of a CNAB file, without their CR LF.
inline std::vector<std::string> LinhasDoArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::vector<std::string> r;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(l);
    }
    return r;
}

}  // namespace backoffice::finance::testing
