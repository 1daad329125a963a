/*
 * Builds text pages in memory, each line a row of characters plus lists of styled column spans,
 * and renders them as plain text, as text with readable marks or as ESC/P bytes. The Imp methods
 * turn their text into ASCII or format a number, then end in Poe, which writes on the last page;
 * NovaPagina starts another one. Lines and columns count from 1. Trechos merges the bold spans and
 * the other styles in column order for TextoComEstilos and EscP, while Texto leaves styles out.
 */
#include "common/matriz.h"

#include "common/text_helpers.h"

#include <platform/sys/error.h>
#include <platform/sys/format.h>

#include <algorithm>

namespace common {

// Starts with one empty page, so paginas_.back() is valid from the first write. A linhasPorPagina
// of zero or less means no line limit in Em.
TMatriz::TMatriz(int colunas, int cpi, int linhasPorPagina)
    : colunas_(colunas), cpi_(cpi), linhasPorPagina_(linhasPorPagina), paginas_(1) {
    if (colunas != 55 && colunas != 80 && colunas != 140)
        throw platform::sys::Exception("Colunas da matriz: 55, 80 ou 140");
    if (cpi != 10 && cpi != 12 && cpi != 17 && cpi != 20)
        throw platform::sys::Exception("Caracteres por polegada da matriz: 10, 12, 17 ou 20");
}

// Each character ends as one ASCII byte, so the size of the result is its width in columns; ImpC's
// centring and Poe's clipping depend on that.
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
        // The lead byte tells the sequence's length: "º" is two bytes and becomes one 'o', "–" is
        // three and becomes one '-'. Unknown characters become a '?' and still hold their column.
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

// Grows the last page up to the line asked for, leaving blank lines between. The reference holds
// only until the page grows again or another page is added.
TMatriz::Linha& TMatriz::Em(int linha) {
    auto& p = paginas_.back();
    if (linha < 1) throw platform::sys::Exception("Linha da matriz fora da página");
    if (linhasPorPagina_ > 0 && linha > linhasPorPagina_) throw platform::sys::Exception("Linha da matriz fora da página");
    if (static_cast<int>(p.size()) < linha) p.resize(static_cast<std::size_t>(linha));
    return p[static_cast<std::size_t>(linha - 1)];
}

// Text past the right edge is cut: with 80 columns, "ABCDE" at column 78 leaves "ABC" and a bold
// span of 78 to 80. What stood in those columns is overwritten. A column beyond the edge returns
// before Em, so it neither creates the line nor checks its number.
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

void TMatriz::Poe(int linha, int coluna, const std::string& texto, EstiloMatriz estilo) {
    if (estilo == EstiloMatriz::Negrito) return Poe(linha, coluna, texto, true);
    Poe(linha, coluna, texto, false);
    if (estilo == EstiloMatriz::Nenhum || estilo == EstiloMatriz::Normal) return;
    if (coluna < 1) coluna = 1;
    if (coluna > colunas_ || texto.empty()) return;
    // Repeats the clipping of the plain Poe above, so the span covers just the columns really
    // written.
    const int ate = std::min(colunas_, coluna + static_cast<int>(texto.size()) - 1);
    Em(linha).estilos.push_back({coluna, ate, estilo});
}

// The bold spans go in first and the sort is stable, so bold comes before another style starting
// at the same column. The renderers skip a span that starts inside one already written: with bold
// on 5 to 10 and Comp17 on 8 to 12, columns 11 and 12 come out plain.
std::vector<TMatriz::Trecho> TMatriz::Trechos(const Linha& l) {
    auto negrito = l.negrito;
    std::sort(negrito.begin(), negrito.end());
    std::vector<Trecho> r;
    for (const auto& [de, ate] : negrito) r.push_back({de, ate, EstiloMatriz::Negrito});
    r.insert(r.end(), l.estilos.begin(), l.estilos.end());
    std::stable_sort(r.begin(), r.end(), [](const Trecho& a, const Trecho& b) { return a.de < b.de; });
    return r;
}

void TMatriz::ImpF(int linha, int coluna, std::string_view texto, EstiloMatriz estilo) {
    Poe(linha, coluna, Translitera(texto), estilo);
}

// `coluna` is the centre: "TOTAL" at 40 starts at 38 and ends at 42. Text too wide for its left
// side is moved to column 1 by Poe.
void TMatriz::ImpC(int linha, int coluna, std::string_view texto, EstiloMatriz estilo) {
    const std::string t = Translitera(texto);
    Poe(linha, coluna - static_cast<int>(t.size()) / 2, t, estilo);
}

void TMatriz::ImpVal(int linha, int coluna, std::string_view mascara, double valor, EstiloMatriz estilo) {
    std::string t = platform::sys::FormatFloat(mascara, valor);
    const auto largura = mascara.size();
    // Right-aligned to the mask's own length, so figures under one mask end at the same column: 5
    // characters under a mask of 8 get 3 blanks in front. A longer result is kept whole and ends
    // further right.
    if (t.size() < largura) t.insert(0, largura - t.size(), ' ');
    Poe(linha, coluna, t, estilo);
}

void TMatriz::Imp(int linha, int coluna, std::string_view texto) { Poe(linha, coluna, Translitera(texto), false); }
// Without a style argument this one prints bold, unlike the other short forms, which print plain.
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

void TMatriz::Formulario(int linhasPorPolegada) {
    if (linhasPorPolegada != 6 && linhasPorPolegada != 8)
        throw platform::sys::Exception("Linhas por polegada da matriz: 6 ou 8");
    // EscP sends the page length as one byte, and the constructor takes any value, so the range is
    // checked here, before linhasPorPolegada_ turns the form commands on.
    if (linhasPorPagina_ < 1 || linhasPorPagina_ > 127)
        throw platform::sys::Exception("Formulário da matriz: de 1 a 127 linhas por página");
    linhasPorPolegada_ = linhasPorPolegada;
}

// Lines that were only skipped over or given an empty text count too; a page just started gives 0.
int TMatriz::UltimaLinha() const { return static_cast<int>(paginas_.back().size()); }

std::string TMatriz::Texto() const {
    std::string r;
    for (std::size_t p = 0; p < paginas_.size(); ++p) {
        // The form feed goes between pages, none after the last; EscP ends every page with one.
        if (p) r += '\f';
        for (const auto& l : paginas_[p]) {
            std::string t = l.texto;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            r += t + "\n";
        }
    }
    return r;
}

namespace {

// The pitch commands: 10 cpi pica, 12 elite, 17 condensed pica, 20 condensed elite.
std::string Passo(int cpi) {
    // Both parts are sent each time, the pitch and condensed on or off, so the result does not
    // depend on what was set before: 17 is ESC P with SI, 12 is ESC M with DC2.
    return std::string(cpi == 12 || cpi == 20 ? "\x1bM" : "\x1bP") + (cpi >= 17 ? "\x0f" : "\x12");
}

struct Marcas {
    std::string abre, fecha;
};

Marcas MarcasEscP(EstiloMatriz e, int cpiPagina) {
    // A style that changes the pitch closes by going back to the page's own, not to a fixed one.
    const std::string volta = Passo(cpiPagina);
    switch (e) {
        case EstiloMatriz::Negrito: return {"\x1b" "E", "\x1b" "F"};
        case EstiloMatriz::Comp12: return {Passo(12), volta};
        case EstiloMatriz::Comp17: return {Passo(17), volta};
        case EstiloMatriz::NegritoComp12: return {"\x1b" "E" + Passo(12), "\x1b" "F" + volta};
        case EstiloMatriz::NegritoComp17: return {"\x1b" "E" + Passo(17), "\x1b" "F" + volta};
        case EstiloMatriz::NegritoExpandido:
            // The length of 5 keeps the zero byte that ends the closing command. ESC W is switched
            // apart from the pitch, so the pitch is not set again here.
            return {std::string("\x1b" "E\x1bW\x01", 5), std::string("\x1b" "F\x1bW\x00", 5)};
        case EstiloMatriz::NegritoNormal: return {"\x1b" "E" + Passo(10), "\x1b" "F" + volta};
        default: return {};
    }
}

Marcas MarcasTexto(EstiloMatriz e) {
    switch (e) {
        case EstiloMatriz::Negrito: return {"<N>", "</>"};
        case EstiloMatriz::Comp12: return {"<C12>", "</>"};
        case EstiloMatriz::Comp17: return {"<C17>", "</>"};
        case EstiloMatriz::NegritoComp12: return {"<N12>", "</>"};
        case EstiloMatriz::NegritoComp17: return {"<N17>", "</>"};
        case EstiloMatriz::NegritoExpandido: return {"<NE>", "</>"};
        case EstiloMatriz::NegritoNormal: return {"<N10>", "</>"};
        default: return {};
    }
}

}  // namespace

std::string TMatriz::TextoComEstilos() const {
    std::string r;
    for (std::size_t p = 0; p < paginas_.size(); ++p) {
        if (p) r += '\f';
        for (const auto& l : paginas_[p]) {
            std::string t = l.texto;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            const int fim = static_cast<int>(t.size());
            // The first column not yet written. "Total 10" with bold on 7 to 8 copies "Total ",
            // adds "<N>10</>" and moves `col` to 9, past the end, so nothing is left to copy.
            int col = 1;
            for (const auto& tr : Trechos(l)) {
                if (tr.de < col || tr.de > fim) continue;
                const int ate = std::min(tr.ate, fim);
                const auto m = MarcasTexto(tr.estilo);
                r += t.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(tr.de - col));
                r += m.abre + t.substr(static_cast<std::size_t>(tr.de - 1), static_cast<std::size_t>(ate - tr.de + 1)) + m.fecha;
                col = ate + 1;
            }
            if (col <= fim) r += t.substr(static_cast<std::size_t>(col - 1));
            r += "\n";
        }
    }
    return r;
}

std::string TMatriz::EscP() const {
    // The reset comes first because it would undo the settings after it. The line spacing precedes
    // ESC C, since the printer measures the page length in lines of the current spacing: 66 lines
    // at 6 per inch make 11 inches.
    std::string r = "\x1b@";
    r += Passo(cpi_);
    if (linhasPorPolegada_) {
        r += linhasPorPolegada_ == 8 ? "\x1b" "0" : "\x1b" "2";
        r += "\x1b" "C";
        r += static_cast<char>(linhasPorPagina_);
    }
    for (const auto& pagina : paginas_) {
        for (const auto& l : pagina) {
            std::string t = l.texto;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            int col = 1;
            std::string saida;
            for (const auto& tr : Trechos(l)) {
                const int de = tr.de, ate = tr.ate;
                if (de < col) continue;
                // With the test above this keeps `col` - 1 inside the trimmed text, where substr
                // would otherwise throw. A span that only runs past the end is shortened by substr
                // itself and still gets its closing command.
                if (de > static_cast<int>(t.size())) continue;
                const auto m = MarcasEscP(tr.estilo, cpi_);
                saida += t.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(de - col));
                saida += m.abre + t.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1)) + m.fecha;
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
