#pragma once
// The page grid of the matrix printouts (vouchers, receipts, duplicates): text
// put at a line and a column of a page of 55, 80 or 140 columns at 10, 12, 17
// or 20 characters per inch, accents transliterated, read back as plain text
// (golden tests, the preview) or as the Epson ESC/P bytes a printer takes.
#include <platform/sys/currency.h>

#include <string>
#include <string_view>
#include <vector>

namespace common {

// The print styles of the receipts: bold, the 12 and 17 cpi compressions and
// bold with either; Normal and Nenhum print in the page's own pitch. The
// pre-printed invoice adds bold expanded and bold at 10 cpi.
enum class EstiloMatriz { Nenhum, Normal, Negrito, Comp12, Comp17, NegritoComp12, NegritoComp17, NegritoExpandido,
                          NegritoNormal };

class TMatriz {
public:
    // `linhasPorPagina` 0: continuous paper (one page as long as its text).
    TMatriz(int colunas, int cpi, int linhasPorPagina = 0);

    // Lines and columns count from 1; what passes the last column is cut.
    void Imp(int linha, int coluna, std::string_view texto);
    // The same in bold (ESC E / ESC F around it; the text form shows it plain).
    void ImpF(int linha, int coluna, std::string_view texto);
    // Centred on the column.
    void ImpC(int linha, int coluna, std::string_view texto);
    // The same three in a print style (Negrito is ImpF's bold).
    void ImpF(int linha, int coluna, std::string_view texto, EstiloMatriz estilo);
    void ImpC(int linha, int coluna, std::string_view texto, EstiloMatriz estilo);
    void ImpVal(int linha, int coluna, std::string_view mascara, double valor, EstiloMatriz estilo);
    // The value in the FormatFloat mask ("#,##0.00"), right-aligned to end at
    // the column + the mask's width − 1.
    void ImpVal(int linha, int coluna, std::string_view mascara, double valor);
    void NovaPagina();
    // A form of `linhasPorPagina` lines at 6 or 8 lines per inch: EscP() then
    // sets the line spacing (ESC "2" / ESC "0") and the page length (ESC "C" n).
    void Formulario(int linhasPorPolegada);
    // The page length of continuous paper, from the last line written.
    int UltimaLinha() const;

    int Colunas() const { return colunas_; }
    int Cpi() const { return cpi_; }
    // Pages as text: lines without trailing blanks, "\n" between lines and
    // "\f" between pages.
    std::string Texto() const;
    // Texto() with each styled span marked for golden files: "<N>" bold,
    // "<C12>"/"<C17>" compressed, "<N12>"/"<N17>" bold compressed, "<NE>" bold
    // expanded, "<N10>" bold at 10 cpi, "</>" its end.
    std::string TextoComEstilos() const;
    // ESC @, the pitch, the lines with CR LF, a form feed after each page.
    std::string EscP() const;

    // The letters a matrix printer shows for a UTF-8 text ("ç" is "c", "º" is "o").
    static std::string Translitera(std::string_view texto);

private:
    struct Trecho {
        int de, ate;
        EstiloMatriz estilo;
    };
    struct Linha {
        std::string texto;                       // ASCII, one byte a column
        std::vector<std::pair<int, int>> negrito;  // column spans in bold
        std::vector<Trecho> estilos;             // spans in a pitch of their own
    };
    Linha& Em(int linha);
    void Poe(int linha, int coluna, const std::string& texto, bool negrito);
    void Poe(int linha, int coluna, const std::string& texto, EstiloMatriz estilo);
    // Every styled span of a line, by column (bold ones as Negrito).
    static std::vector<Trecho> Trechos(const Linha& l);

    int colunas_, cpi_, linhasPorPagina_;
    int linhasPorPolegada_ = 0;  // 0: the printer's own spacing and length
    std::vector<std::vector<Linha>> paginas_;
};

}  // namespace common
