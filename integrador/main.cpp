// Integrador: exchanges text files between the station's databases and an
// outside management system, and keeps the monitor program running.
#include "integrador/programa.h"

namespace {

int Executa(int argc, char** argv) {
    integrador::Integrador programa;
    return common::RunProgram(programa, argc, argv);
}

}  // namespace

int main(int argc, char** argv) { return common::ProgramMain(argc, argv, Executa); }
