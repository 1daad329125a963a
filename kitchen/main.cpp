// MVVuzuDedovuv, the kitchen and bar order monitor.
#include "kitchen/programa.h"

#include <common/program_shell.h>

int main(int argc, char** argv) { return common::ProgramMain(argc, argv, kitchen::RunMVVuzuDedovuv); }
