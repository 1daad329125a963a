#pragma once
// Test support: the records a connection has read so far (in sequence and by
// an index), from the engine's monitoring tables; each reading is a
// transaction of its own, so two readings around a step count what it read.
#include <platform/db/database.h>
#include <platform/db/lookup.h>

namespace db::testing {

inline long long RegistrosLidos(platform::db::Database& db) {
    const auto v = platform::db::QueryValue(
        db, "SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A "
            "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    return v ? v->AsInt64() : 0;
}

}  // namespace db::testing
