#pragma once
// Tests' hold on the accounting library's simulator: the program's calls go
// to it under its real name, and the test sets its answers and reads the
// calls it got. The test target defines QUORVELA_SIM, the simulator's path.
#include <platform/lib/library.h>

#include <string>

namespace common::testing {

class SimuladorContabil {
public:
    SimuladorContabil() : lib_("QuorvelaSim.dll") {
        platform::lib::LibraryNames().Set("Quorvela.dll", QUORVELA_SIM);
        platform::lib::LibraryNames().Set("QuorvelaSim.dll", QUORVELA_SIM);
        Limpa();
    }
    void Define(const std::string& chave, const std::string& valor) {
        lib_.BindRequired<void(const char*, const char*)>("QuorvelaSim_Define")(chave.c_str(), valor.c_str());
    }
    std::string Chamadas() {
        std::string r(65536, '\0');
        lib_.BindRequired<void(char*, int)>("QuorvelaSim_Chamadas")(r.data(), static_cast<int>(r.size()));
        return r.c_str();
    }
    void Limpa() { lib_.BindRequired<void()>("QuorvelaSim_Limpa")(); }

private:
    platform::lib::TOrviLibrary lib_;
};

}  // namespace common::testing
