// A program of the engine's end, for engine_test.cpp:
//   engine_probe hold <database>  attaches, writes a row it leaves uncommitted,
//                                 prints "attached" and waits to be killed;
//   engine_probe end <database>   attaches twice (a committed row on one, an
//                                 uncommitted one on the other), leaves both
//                                 open, ends the engine and prints what it saw;
//   engine_probe bound <database> attaches and ends through ExitAfterEngine
//                                 with a bound of 500 ms.
#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/db/engine.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace pdb = platform::db;

namespace {

void Insert(pdb::Database& db, pdb::Transaction& t, int id) {
    pdb::Query q(db, t);
    q.SetSQL("INSERT INTO T (ID) VALUES (:ID)");
    q.ParamByName("ID").SetAsInteger(id);
    q.ExecSQL();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string mode = argv[1];
    pdb::ConnectionSettings s;
    s.database = argv[2];
    // Left to the engine's end on purpose: not destroyed before it.
    auto* a = new pdb::Database(s);
    auto* b = new pdb::Database(s);
    a->Open();
    auto* ta = new pdb::Transaction(*a);
    ta->StartTransaction();
    Insert(*a, *ta, mode == "hold" ? 1 : 2);
    if (mode == "bound") {
        std::printf("attached\n");
        std::fflush(stdout);
        pdb::ExitAfterEngine(0, std::chrono::milliseconds(500));
    }
    if (mode == "hold") {
        std::printf("attached\n");
        std::fflush(stdout);
        for (;;) ::pause();
    }
    b->Open();
    pdb::Transaction tb(*b);
    tb.StartTransaction();
    Insert(*b, tb, 3);
    tb.Commit();
    const bool ended = pdb::EndEngine();
    std::printf("ended %d\nconnected %d %d\n", ended ? 1 : 0, a->Connected() ? 1 : 0, b->Connected() ? 1 : 0);
    pdb::Database c(s);
    try {
        c.Open();
        std::printf("attach after the end: accepted\n");
    } catch (const pdb::DbError&) {
        std::printf("attach after the end: refused\n");
    }
    std::printf("second end %d\n", pdb::EndEngine() ? 1 : 0);
    std::fflush(stdout);
    pdb::ExitAfterEngine(0);
}
