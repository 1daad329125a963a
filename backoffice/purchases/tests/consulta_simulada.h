#pragma once
// The program's forms opened by class, as a form's context calls them: each
// opening is recorded, and a lookup ("TFrmCons...") hands `escolha` to the
// receiver its opener registered for the Tag, as the real lookup does when a
// row is chosen. No modal window, so a test never waits on one.
#include <common/table_register.h>

#include <string>
#include <utility>
#include <vector>

namespace backoffice::testing {

struct ConsultaSimulada {
    common::Escolha escolha;
    std::vector<std::pair<std::string, int>> abertos;

    void operator()(const std::string& classe, int tag) {
        abertos.emplace_back(classe, tag);
        if (classe.rfind("TFrmCons", 0) != 0) return;
        if (const auto* r = common::ReceptoresDe(classe.substr(1)).Busca(tag)) (*r)(escolha);
    }
    std::pair<std::string, int> Ultimo() const { return abertos.empty() ? std::pair<std::string, int>{} : abertos.back(); }
};

}  // namespace backoffice::testing
