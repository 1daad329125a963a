// Mirvanel, the back office.
#include "backoffice/startup.h"

#include <common/program_shell.h>

int main(int argc, char** argv) { return common::ProgramMain(argc, argv, backoffice::RunMirvanel); }
