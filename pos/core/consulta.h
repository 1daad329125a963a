#pragma once
// The names the point of sale's windowless services write their statements
// with: the shared lookups of platform/db/lookup.h (one row, one value, all
// rows or a statement, with its binds; in the caller's transaction as it
// stands, as a scope of their own on it -- db::Scoped -- or in a transaction
// of their own) and the query types, so each file need not alias them again.

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace platform::util {}

namespace pos {

namespace db = platform::db;
namespace sys = platform::sys;
namespace util = platform::util;
using platform::db::Query;
using platform::db::TransactionScope;

}  // namespace pos
