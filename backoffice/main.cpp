// Mirvanel, the back office.
#include "backoffice/startup.h"

int main(int argc, char** argv) { return backoffice::RunMirvanel(argc, argv); }
