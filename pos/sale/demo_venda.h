#pragma once
// What the demo sale uses. The registers (consumer, seller, sale type, cash,
// units, tax group and the four products, one weighed, one with a case of
// 12) live in db/demo (0014, 0020) and are written here only into a database
// without products, so a station keeps what the shop changed; the quick-key
// group "B", the tax group's printer index and a manager message are the
// point of sale's own settings, merged every time. Run by MvDemoPdv; the
// sale tests start from the same rows.
#include <platform/db/database.h>

namespace pos {

void GravaDadosDemoVenda(platform::db::Database& db);

}  // namespace pos
