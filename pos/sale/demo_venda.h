#pragma once
// What the demo station sells: the default customer, seller and sale type of
// the demo company, cash as a payment form, a tax group with its printer
// index, units, four products (one weighed, one with a case of 12), the
// quick-key group "B" and a manager message. Written by MvDemoPdv into the
// demo database; the sale tests start from the same rows.
#include <platform/db/database.h>

namespace pos {

void GravaDadosDemoVenda(platform::db::Database& db);

}  // namespace pos
