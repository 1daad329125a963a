#include "common/matriz.h"

#include "common/text_helpers.h"

#include <platform/sys/error.h>
#include <platform/sys/format.h>

#include <algorithm>

namespace common {

TMatriz::TMatriz(int colunas, int cpi, int linhasPorPagina)
    : colunas_(colunas), cpi_(cpi), linhasPorPagina_(linhasPorPagina), paginas_(1) {
    if (colunas != 55 && colunas != 80 && colunas != 140)
        throw platform::sys::Exception("Colunas da matriz: 55, 80 ou 140");
    if (cpi != 10 && cpi != 12 && cpi != 17 && cpi != 20)
        throw platform::sys::Exception("Caracteres por polegada da matriz: 10, 12, 17 ou 20");
}

std::string TMatriz::Translitera(std::string_view texto) {
    std::string s = RetiraAcentos(texto);
    std::string r;
    // What the accent removal leaves beyond ASCII: ordinals, degree, dashes and quotes.
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            r += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        const std::string_view u = std::string_view(s).substr(i, n);
        if (u == "º" || u == "°") r += 'o';
        else if (u == "ª") r += 'a';
        else if (u == "–" || u == "—") r += '-';
        else if (u == "“" || u == "”") r += '"';
        else if (u == "‘" || u == "’") r += '\'';
        else r += '?';
        i += n;
    }
    return r;
}

TMatriz::Linha& TMatriz::Em(int linha) {
    auto& p = paginas_.back();
    if (linha < 1) throw platform::sys::Exception("Linha da matriz fora da página");
    if (linhasPorPagina_ > 0 && linha > linhasPorPagina_) throw platform::sys::Exception("Linha da matriz fora da página");
    if (static_cast<int>(p.size()) < linha) p.resize(static_cast<std::size_t>(linha));
    return p[static_cast<std::size_t>(linha - 1)];
}

void TMatriz::Poe(int linha, int coluna, const std::string& texto, bool negrito) {
    if (coluna < 1) coluna = 1;
    if (coluna > colunas_) return;
    std::string t = texto.substr(0, static_cast<std::size_t>(colunas_ - coluna + 1));
    Linha& l = Em(linha);
    const auto inicio = static_cast<std::size_t>(coluna - 1);
    if (l.texto.size() < inicio + t.size()) l.texto.resize(inicio + t.size(), ' ');
    l.texto.replace(inicio, t.size(), t);
    if (negrito && !t.empty()) l.negrito.emplace_back(coluna, coluna + static_cast<int>(t.size()) - 1);
}

void TMatriz::Imp(int linha, int coluna, std::string_view texto) { Poe(linha, coluna, Translitera(texto), false); }
void TMatriz::ImpF(int linha, int coluna, std::string_view texto) { Poe(linha, coluna, Translitera(texto), true); }

void TMatriz::ImpC(int linha, int coluna, std::string_view texto) {
    const std::string t = Translitera(texto);
    Poe(linha, coluna - static_cast<int>(t.size()) / 2, t, false);
}

void TMatriz::ImpVal(int linha, int coluna, std::string_view mascara, double valor) {
    std::string t = platform::sys::FormatFloat(mascara, valor);
    const auto largura = mascara.size();
    if (t.size() < largura) t.insert(0, largura - t.size(), ' ');
    Poe(linha, coluna, t, false);
}

void TMatriz::NovaPagina() { paginas_.emplace_back(); }

int TMatriz::UltimaLinha() const { return static_cast<int>(paginas_.back().size()); }

std::string TMatriz::Texto() const {
    std::string r;
    for (std::size_t p = 0; p < paginas_.size(); ++p) {
        if (p) r += '\f';
        for (const auto& l : paginas_[p]) {
            std::string t = l.texto;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            r += t + "\n";
        }
    }
    return r;
}

std::string TMatriz::EscP() const {
    std::string r = "\x1b@";
    // 10 cpi pica, 12 elite, 17 condensed pica, 20 condensed elite.
    r += cpi_ == 12 || cpi_ == 20 ? "\x1bM" : "\x1bP";
    r += cpi_ >= 17 ? "\x0f" : "\x12";
    for (const auto& pagina : paginas_) {
        for (const auto& l : pagina) {
            std::string t = l.texto;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            int col = 1;
            std::string saida;
            auto spans = l.negrito;
            std::sort(spans.begin(), spans.end());
            for (const auto& [de, ate] : spans) {
                if (de < col) continue;
                if (de > static_cast<int>(t.size())) continue;
                saida += t.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(de - col));
                saida += "\x1b" "E" + t.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1)) + "\x1b" "F";
                col = ate + 1;
            }
            if (col <= static_cast<int>(t.size())) saida += t.substr(static_cast<std::size_t>(col - 1));
            r += saida + "\r\n";
        }
        r += '\f';
    }
    return r;
}

}  // namespace common
