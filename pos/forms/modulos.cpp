#include "pos/forms/modulos.h"

#include "pos/core/texto.h"

#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

#include <fstream>

namespace pos {

namespace ui = platform::ui;

void TDMRelatorios::Abre_Simula() {
    linhas_.clear();
    aberto_ = true;
}

void TDMRelatorios::Imprime_Strings(const std::string& linha) {
    if (aberto_) linhas_.push_back(linha);
}

void TDMRelatorios::Imprime_Linha(const std::string& linha, bool centraliza) {
    Imprime_Strings(centraliza ? CentralizaTexto(platform::util::Trim(linha), "40", " ") : linha);
}

void TDMRelatorios::Fecha_Simula() {
    if (!aberto_) return;
    aberto_ = false;
    ultimo_ = linhas_;
    if (Saida.empty() || linhas_.empty()) return;  // no line, nothing printed
    std::ofstream out(Saida, std::ios::app | std::ios::binary);
    for (const std::string& l : linhas_) out << l << "\r\n";
    out << "\r\n";
}

}  // namespace pos
