#pragma once
// What the tests of the finance reports share: a shell command's output
// (pdftotext), the line of a text holding a piece, one statement committed.
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <cstdio>
#include <string>

namespace backoffice::finance::teste {

inline std::string Executa(const std::string& cmd) {
    std::string r;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.append(buf, n);
        ::pclose(p);
    }
    return r;
}

inline std::string Linha(const std::string& t, const std::string& com) {
    const auto i = t.find(com);
    if (i == std::string::npos) return {};
    return t.substr(i, t.find('\n', i) - i);
}

inline void Sql(platform::db::Database& db, const std::string& sql) {
    platform::db::Transaction t(db);
    platform::db::TransactionScope s(t);
    platform::db::Query q(db, t);
    q.SetSQL(sql);
    q.ExecSQL();
    s.Commit();
}

}  // namespace backoffice::finance::teste
