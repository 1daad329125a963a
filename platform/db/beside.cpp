#include "detail/fb.h"

#include <platform/db/beside.h>
#include <platform/db/database.h>

#include <ibase.h>

namespace platform::db {

using namespace Firebird;

void ExecuteBeside(Database& db, const std::string& sql) {
    detail::Attachment& a = db.Handle();
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_nowait, isc_tpb_read_committed,
                                 isc_tpb_rec_version};
    ITransaction* tra = detail::Call(
        [&](ThrowStatusWrapper* s) { return a.att->startTransaction(s, static_cast<unsigned>(sizeof tpb), tpb); });
    try {
        detail::Call([&](ThrowStatusWrapper* s) {
            a.att->execute(s, tra, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
        });
        detail::Call([&](ThrowStatusWrapper* s) { tra->commit(s); });
    } catch (...) {
        CheckStatusWrapper st(detail::ThreadStatus());
        tra->rollback(&st);
        if (st.getState() & IStatus::STATE_ERRORS) tra->release();
        throw;
    }
}

}  // namespace platform::db
