// MVNFCe, the point of sale.
#include "pos/startup.h"

#include <common/program_shell.h>

int main(int argc, char** argv) {
    return common::ProgramMain(argc, argv, [](int n, char** v) { return pos::RunMVNFCe(n, v); });
}
