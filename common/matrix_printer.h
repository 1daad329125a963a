#pragma once
// TMatrixPrinter: text straight to a dot-matrix printer port (a device such
// as /dev/lp0 or a serial port) or to a file, in the Epson command language,
// with a cursor of line and column that only moves forward.
#include <cstdio>
#include <string>
#include <string_view>

#include "common/matriz.h"

namespace common {

// Where a station's matrix printouts go: dovuzazodav.ini [ConfiguracaoLocal]
// `visualizarrelatorios` ("1", or no key: a preview first; another number:
// straight to the printer) and `CaminhoImpressora` (the port or file).
struct SaidaMatricial {
    bool visualizar = true;
    std::string porta;
};
SaidaMatricial LeSaidaMatricial();

class TMatrixPrinter {
public:
    TMatrixPrinter() = default;
    ~TMatrixPrinter();
    TMatrixPrinter(const TMatrixPrinter&) = delete;
    TMatrixPrinter& operator=(const TMatrixPrinter&) = delete;

    // Opens the port or file (an existing file is replaced), sends ESC "@"
    // and puts the cursor at line 0, column 0.
    void BeginPrintProcess(const std::string& port);
    // Form feed, then closes the port.
    void EndPrintProcess();

    void InitializePrinter();  // ESC "@"
    void Normal();             // ESC "P": 10 characters per inch
    void BoldOn();             // ESC "E"
    void BoldOff();            // ESC "F"
    void Comp12();             // ESC "M" DC2: 12 characters per inch
    void Comp17();             // ESC "P" SI: 17 characters per inch (condensed)

    // Text at a line and column, after at least one blank. A line or column
    // behind the cursor throws platform::sys::Exception.
    void PutIntoPrinter(int line, int column, std::string_view text);

    int PRow() const { return linha_; }
    int PCol() const { return coluna_; }

    // The bytes a UTF-8 text is sent as (accents the printer cannot show are
    // overstruck) and the number of columns it takes.
    static std::string Converte(std::string_view text, int* columns = nullptr);

    // A page grid's ESC/P bytes to the port or file as one job. `continuo`
    // (continuous paper printed straight) leaves out the form feeds. An empty
    // port or one that cannot be written throws platform::sys::Exception.
    static void Imprime(const TMatriz& pagina, const std::string& port, bool continuo = false);

private:
    void Send(std::string_view bytes);

    std::FILE* arquivo_ = nullptr;
    std::string port_;
    int linha_ = 0;
    int coluna_ = 0;
};

}  // namespace common
