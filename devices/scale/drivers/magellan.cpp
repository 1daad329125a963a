/*
 * Asks for a weight with "W" and decodes two answer shapes, told apart by length. Both end in the
 * same conversion, where fpDecimais carries the divisor from one answer to the next.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

void TOrviBALMagellan::SolicitarPeso() {
    LogTx("W");
    // Old input is cleared before the request, so that the next read belongs to it.
    Device().Limpar();
    Device().EnviaString("W");
}

// Long status frames say by bit 3 of their 9th byte that weights come in hundredths.
double TOrviBALMagellan::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    std::string text;
    if (r.size() > 20) {
        if (static_cast<unsigned char>(r[8]) & 0x08) fpDecimais = 100;
        text = Trim(Copy(r, 3, 6));
    } else {
        long a = static_cast<long>(Pos(std::string(1, STX), r));
        long e = static_cast<long>(Pos(std::string(1, ETX), r));
        if (e == 0) e = static_cast<long>(Pos(std::string(1, CR), r));
        // Without ETX or CR the text runs to the end of the answer.
        if (e == 0) e = static_cast<long>(r.size()) + 1;
        text = Trim(Copy(r, a + 1, e - a - 1));
    }
    if (text.empty()) return 0;
    for (char& c : text)
        if (c == '.') c = Sep();
    try {
        // A written separator already places the decimals, so fpDecimais is not applied. Plain
        // "001234" gives 1.234 with 1000 and 12.34 with 100.
        if (text.find(Sep()) != std::string::npos) return RawDecimal(text);
        long long n = 0;
        // Thrown to reach the status letter handling below.
        if (!TryInteger(text, n)) throw EConvertError{text};
        return static_cast<double>(n) / fpDecimais;
    } catch (const EConvertError&) {
        return StatusLetter(text, 0);
    }
}

}  // namespace devices::scale
