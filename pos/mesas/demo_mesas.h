#pragma once
// The demo station's print places: "COZINHA" and "COPA" of company 1,
// printed by the point of sale (no monitor), with the can of soda (2702)
// on both. Written by MvDemoPdv; a place already there is kept.
namespace platform::db {
class Database;
}

namespace pos::mesas {

void GravaDadosDemoMesas(platform::db::Database& db);

}  // namespace pos::mesas
