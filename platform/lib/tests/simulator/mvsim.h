#pragma once
// Scripting and recording shared by the simulator's exports.
#include <string>

// The next code of MVSIM_RET_<funcao> ("-4,1": -4 on the first call, then 1, the last
// one repeating); `padrao` when the variable is not set.
int MvSimRetorno(const char* funcao, int padrao);
// Appends one line to the file named by MVSIM_LOG (nothing when it is not set).
void MvSimRegistra(const std::string& linha);
// False while MVSIM_SEM_ARQUIVO is set: the call "succeeds" without writing its file.
bool MvSimGravaArquivos();
