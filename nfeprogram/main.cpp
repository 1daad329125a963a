// MVNFe, the NF-e program.
#include "nfeprogram/startup.h"

#include <common/program_shell.h>

int main(int argc, char** argv) { return common::ProgramMain(argc, argv, nfeprogram::RunMVNFe); }
