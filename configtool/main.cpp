// MVVelkastoConfigNew, the configuration tool: sets up a point-of-sale
// station (server, register, fiscal printer, its files).
#include "configtool/programa.h"

int main(int argc, char** argv) { return common::ProgramMain(argc, argv, configtool::RunMVVelkastoConfigNew); }
