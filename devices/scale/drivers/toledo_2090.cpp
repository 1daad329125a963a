/*
 * Decodes two answer formats of the 2090 family. The first splits the answer into lines and
 * rejects with -9 what does not have the expected shape; the second reads fixed fields after the
 * STX and gives 0 for what it cannot convert.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

void TOrviBALToledo2090::SolicitarPeso() {
    LogTx(std::string(1, ENQ));
    Device().EnviaByte(static_cast<unsigned char>(ENQ));
}

// The second line of the answer is the frame; its length tells the divisor.
double TOrviBALToledo2090::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return -9;
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (r[i] == CR || r[i] == LF) {
            // CR LF counts as one break; without the skip it would add an empty line and move the
            // frame out of second place.
            if (r[i] == CR && i + 1 < r.size() && r[i + 1] == LF) ++i;
            lines.emplace_back();
        } else {
            lines.back() += r[i];
        }
    }
    // What stands before the first break is ignored, and an answer without a break holds no frame.
    if (lines.size() < 2) return -9;
    const std::string& frame = lines[1];
    if ((At(frame, 2) != STX && At(frame, 1) != STX) || (frame.size() != 16 && frame.size() != 17)) return -9;
    std::string text = Copy(frame, 5, 7);
    if (text.empty()) return -9;
    try {
        // "0001234" is 1.234 in a frame of 16 characters and 12.34 in one of 17. An unreadable
        // weight gives -9 before the status is looked at.
        double peso = StandardConversion(text, frame.size() == 16 ? 1000 : 100);
        char status = At(frame, 3);
        if (status == 'r') return -peso;
        if (status == 's') return -10;
        return peso;
    } catch (const EConvertError&) {
        return -9;
    }
}

// STX, status, weight and tare fields; the status means other things with a tare.
double TOrviBALToledo2090N::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    long a = static_cast<long>(Pos(std::string(1, STX), r));
    long e = static_cast<long>(Pos(std::string(1, ETX), r, static_cast<std::size_t>(a) + 1));
    // The stored answer is cut down to the frame, without its ETX; the fields are still taken from
    // the full r.
    fpUltimaResposta = e ? Copy(r, a, e - a) : Copy(r, a);
    std::string peso = Trim(Copy(r, a + 4, 6)), tara = Trim(Copy(r, a + 10, 6));
    if (peso.empty()) return 0;
    try {
        double p = StandardConversion(peso, 1000);
        double t = StandardConversion(tara, 1000);
        char status = At(r, 3);
        // Without a tare x, r and s give -1, -2 and -10. With one, y gives -1, s gives 0 and r has
        // no special meaning.
        if (t <= 0) {
            if (status == 'x') return -1;
            if (status == 'r') return -2;
            if (status == 's') return -10;
            return p;
        }
        if (status == 'y') return -1;
        if (status == 's') return 0;
        return p;
    } catch (const EConvertError&) {
        return 0;
    }
}

}  // namespace devices::scale
