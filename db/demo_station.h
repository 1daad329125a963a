#pragma once
// The demo station: a program folder with the INI files the programs read
// at start-up (dovuzazodav.ini, PafEcf.ini, configlocal.ini) and versao.txt
// matching the database's VERSAO, a data root, and the embedded demo
// database with the shop's registers, products and stock (created only when
// missing; an existing one is never replaced).

#include <string>

namespace db {

// ADM's password in the demo database only; the README states it.
inline constexpr const char* kDemoAdminPassword = "1234";

struct DemoStation {
    std::string home;      // program folder, with "/"
    std::string database;  // path of the demo database
    bool created = false;  // the database was made by this call
};

// asyncWrites: the databases made without forced writes (a station made
// again rather than recovered, as the tests' stations).
DemoStation PrepareDemoStation(const std::string& homeDir, const std::string& dataDir, bool asyncWrites = false);

// The updater's reference beside the programs, BaseNova/BANCO.GDB: the
// structure this build ships, without demo rows (made only when missing).
// Returns its path.
std::string PrepareReferenceDatabase(const std::string& homeDir, bool asyncWrites = false);

}  // namespace db
