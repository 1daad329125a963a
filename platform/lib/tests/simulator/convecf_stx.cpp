// The CONVECF.DLL functions only the Sweda STX driver calls: the connection with its settings
// folder and the CAT52 records of one day. Each records its call and answers the scripted code.
#include <string>

#include "mvsim.h"

extern "C" {

int ECF_AbreConnectC(int porta, const char* pasta) {
    MvSimRegistra("ECF_AbreConnectC|" + std::to_string(porta) + "|" + std::string(pasta ? pasta : "(null)"));
    return MvSimRetorno("ECF_AbreConnectC", 1);
}

int ECF_GeraRegistrosCAT52MFD(const char* arquivo, const char* data) {
    MvSimRegistra("ECF_GeraRegistrosCAT52MFD|" + std::string(arquivo ? arquivo : "(null)") + "|" +
                  std::string(data ? data : "(null)"));
    return MvSimRetorno("ECF_GeraRegistrosCAT52MFD", 1);
}

}  // extern "C"
