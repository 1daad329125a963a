// MvDemoStation --home DIR --data DIR [--escrita assincrona]
// Prepares the demo station and the updater's reference database (see
// db/demo_station.h); "--escrita assincrona" makes them without forced writes.

#include <db/demo_station.h>
#include <platform/db/engine.h>

#include <exception>
#include <iostream>
#include <string>

namespace {

struct Args {
    std::string home, data;
    bool assincrona = false;
};

bool ParseArgs(int argc, char** argv, Args& out) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--home") out.home = argv[i + 1];
        else if (key == "--data") out.data = argv[i + 1];
        else if (key == "--escrita" && std::string(argv[i + 1]) == "assincrona") out.assincrona = true;
        else if (key == "--escrita" && std::string(argv[i + 1]) == "forcada") out.assincrona = false;
        else return false;
    }
    return !out.home.empty() && !out.data.empty() && argc % 2 == 1;
}

}  // namespace

static int Run(int argc, char** argv) {
    Args args;
    if (!ParseArgs(argc, argv, args)) {
        std::cerr << "usage: MvDemoStation --home DIR --data DIR [--escrita assincrona|forcada]\n";
        return 2;
    }
    try {
        const db::DemoStation st = db::PrepareDemoStation(args.home, args.data, args.assincrona);
        if (st.created) std::cout << "demo database created: " << st.database << "\n";
        db::PrepareReferenceDatabase(args.home, args.assincrona);
        std::cout << "demo station ready in " << st.home << " (user ADM; its demo password is in the README)\n";
    } catch (const std::exception& e) {
        std::cerr << "MvDemoStation: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// The engine ends before exit, not in the library's exit handlers.
int main(int argc, char** argv) { platform::db::ExitAfterEngine(Run(argc, argv)); }
