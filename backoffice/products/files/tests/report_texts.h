#pragma once
// The texts of every page a report run shows, with the program's Report
// folder linked under the test's own program folder.
#include <backoffice/reports/relatorio.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace backoffice::testing {

inline std::vector<std::string> TextosDoRelatorio(const std::string& home, const std::function<void()>& executa) {
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    std::error_code ec;
    std::filesystem::create_symlink(std::string(fonte ? fonte : ".") + "/Report", home + "Report", ec);
    std::vector<std::string> textos;
    reports::DefineApresentacao([&](const platform::report::PreparedReport& p, reports::SaidaRelatorio,
                                    const std::string&) {
        for (const auto& pagina : p.pages)
            for (const auto& i : pagina.items)
                for (const auto& l : i.lines) textos.push_back(l);
    });
    executa();
    reports::DefineApresentacao({});
    return textos;
}

}  // namespace backoffice::testing
