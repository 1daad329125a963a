// Completes the demo station for the point of sale: MvDemoPdv --home <folder>.
#include "pos/demo_aux.h"

#include <cstring>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    std::string home;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--home") == 0) home = argv[i + 1];
    if (home.empty()) {
        std::cerr << "usage: MvDemoPdv --home <program folder>\n";
        return 2;
    }
    try {
        pos::PreparaArquivoAuxiliarDemo(home);
    } catch (const std::exception& e) {
        std::cerr << "MvDemoPdv: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
