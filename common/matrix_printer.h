#pragma once
// TMatrixPrinter: text straight to a dot-matrix printer port or to a file, in
// the Epson command language, with a cursor of line and column that only
// moves forward. The port is any port text of platform/device: a file (an
// existing one is replaced), a printer device ("LPT1", /dev/usb/lp0), a
// serial port, "host:port" or "RAW:<queue>" (the whole run as one raw job,
// sent by EndPrintProcess).
#include <memory>
#include <string>
#include <string_view>

#include "common/matriz.h"

namespace platform::device {
class TOrviDevice;
}
namespace platform::ui {
class Component;
}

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
    TMatrixPrinter();
    ~TMatrixPrinter();
    TMatrixPrinter(const TMatrixPrinter&) = delete;
    TMatrixPrinter& operator=(const TMatrixPrinter&) = delete;

    // Opens the port or file (an existing file is replaced), sends ESC "@"
    // and puts the cursor at line 0, column 0.
    void BeginPrintProcess(const std::string& port);
    // Form feed, then closes the port (a raw queue gets its job here).
    void EndPrintProcess();

    // Each command goes to the port at once.
    void InitializePrinter();  // ESC "@"
    void Eject();              // form feed (12)
    void Normal();             // ESC "P": 10 characters per inch
    void R12cpi();             // ESC "M": 12 characters per inch
    void CondensedOn();        // SI (15)
    void CondensedOff();       // DC2 (18)
    void ExpOn();              // ESC "W" 1
    void ExpOff();             // ESC "W" 0
    void BoldOn();             // ESC "E"
    void BoldOff();            // ESC "F"
    void ItalicOn();           // ESC "4"
    void ItalicOff();          // ESC "5"
    void UnderlineOn();        // ESC "-" "1"
    void UnderlineOff();       // ESC "-" "0"
    void Comp12();             // ESC "M" DC2: 12 characters per inch
    void Comp17();             // ESC "P" SI: 17 characters per inch (condensed)
    // ESC "C" and the number of lines as one byte (1 to 127).
    void SetLengthPageinLines(int lines);
    // 0: 1/6 inch (ESC "2"), 1: 1/8 inch (ESC "0"), 2: 7/72 inch (ESC "1");
    // other modes are ignored.
    void LineSpacingMode(int mode);

    // Text at a line and column, after at least one blank. A line or column
    // behind the cursor throws platform::sys::Exception.
    void PutIntoPrinter(int line, int column, std::string_view text);

    int PRow() const { return linha_; }
    int PCol() const { return coluna_; }

    // The bytes a UTF-8 text is sent as (accents the printer cannot show are
    // overstruck) and the number of columns it takes.
    static std::string Converte(std::string_view text, int* columns = nullptr);

    // A page grid's ESC/P bytes to the port or file (any port text, as
    // BeginPrintProcess takes) as one job. `continuo`
    // (continuous paper printed straight) leaves out the form feeds. An empty
    // port or one that cannot be written throws platform::sys::Exception.
    static void Imprime(const TMatriz& pagina, const std::string& port, bool continuo = false);

private:
    void Open(const std::string& port);
    void Send(std::string_view bytes);
    void Close();

    std::unique_ptr<platform::device::TOrviDevice> porta_;
    bool fila_ = false;    // a raw queue: the bytes wait for EndPrintProcess
    std::string pendente_;
    int linha_ = 0;
    int coluna_ = 0;
};

}  // namespace common
