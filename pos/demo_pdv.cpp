// Completes the demo station for the point of sale: MvDemoPdv --home <folder>
// (PAF-ECF keys, auxiliary file, switches, what the demo sale sells and the
// printer the sale uses).
#include "pos/checkout/demo_fechamento.h"
#include "pos/demo_aux.h"
#include "pos/mesas/demo_mesas.h"
#include "pos/sale/demo_venda.h"
#include "pos/startup.h"

#include <platform/db/engine.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <cstring>
#include <exception>
#include <iostream>

static int Run(int argc, char** argv) {
    std::string home;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--home") == 0) home = argv[i + 1];
    if (home.empty()) {
        std::cerr << "usage: MvDemoPdv --home <program folder>\n";
        return 2;
    }
    try {
        pos::PreparaArquivoAuxiliarDemo(home);
        pos::PreparaConfiguradorDemo(home);
        // The products, customer and seller the demo sale uses.
        platform::db::Database db;
        db.Settings() = pos::Conexao(home);
        db.Open();
        pos::GravaDadosDemoVenda(db);
        pos::checkout::GravaDadosDemoFechamento(db);
        pos::mesas::GravaDadosDemoMesas(db);
        // The shop's station also serves its tables from the menu.
        platform::sys::TIniFile(platform::sys::FindFileNoCase(home, "PafEcf.ini")).WriteString("VENDAS", "ATENDIMENTO_MESAS", "S");
        // The printer last: its tables decide the register's indices.
        pos::PreparaImpressoraDemo(home, db);
    } catch (const std::exception& e) {
        std::cerr << "MvDemoPdv: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

// The engine ends before exit, not in the library's exit handlers.
int main(int argc, char** argv) { platform::db::ExitAfterEngine(Run(argc, argv)); }
