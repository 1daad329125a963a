#pragma once
// The demo station's payment forms and their printer indices (MvDemoPdv).
#include <platform/db/database.h>

namespace pos::checkout {

void GravaDadosDemoFechamento(platform::db::Database& db);

}  // namespace pos::checkout
