#pragma once
// Test support: what a step wrote, read from the whole database: the rows of
// every table, and the dates before 1900 a failed conversion leaves.
#include <platform/db/database.h>
#include <platform/db/lookup.h>

#include <cstdint>
#include <map>
#include <string>

namespace db::testing {

// The rows of each table of the database.
inline std::map<std::string, std::int64_t> LinhasPorTabela(platform::db::Database& banco) {
    std::map<std::string, std::int64_t> n;
    for (const auto& r : platform::db::QueryRows(banco, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL")) {
        const std::string tabela = r.At(0).AsString();
        n[tabela] = platform::db::QueryInt(banco, "SELECT COUNT(*) FROM \"" + tabela + "\"");
    }
    return n;
}

// The rows of the database holding a date or timestamp before 1900.
inline std::int64_t DatasImpossiveis(platform::db::Database& banco) {
    std::int64_t n = 0;
    for (const auto& r : platform::db::QueryRows(
             banco, "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                    "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                    "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL AND F.RDB$FIELD_TYPE IN (12, 35)"))
        n += platform::db::QueryInt(banco, "SELECT COUNT(*) FROM \"" + r.At(0).AsString() + "\" WHERE \"" +
                                               r.At(1).AsString() + "\" < DATE '1900-01-01'");
    return n;
}

}  // namespace db::testing
