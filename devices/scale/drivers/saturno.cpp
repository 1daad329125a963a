/*
 * Cleans up an answer step by step until only the weight is left, then converts it or reads it as
 * a status letter.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

// Digits may come with bit 7 set; the weight ends before an "E" or "O" flag.
double TOrviBALSaturno::InterpretarRepostaPeso(const std::string& r) {
    std::string t = Trim(r);
    for (char& c : t) {
        auto b = static_cast<unsigned char>(c);
        // For example, 0xB5 becomes '5'; other bytes stay as they are.
        if (b >= 0xB0 && b <= 0xB9) c = static_cast<char>('0' + (b - 0xB0));
    }
    t = ReplaceAll(ReplaceAll(t, std::string(1, CR), ""), std::string(1, LF), "");
    t = ReplaceAll(ReplaceAll(t, "[CR]", ""), "[LF]", "");
    if (t.empty()) return 0;
    t = Upper(t);
    // An E decides the cut even if an O stands before it. Upper-casing comes first so that
    // lower-case flags count too. A flag in first place leaves no text and gives 0.
    std::size_t e = t.find('E'), o = t.find('O');
    if (e == std::string::npos && o == std::string::npos)
        t = t.substr(0, std::min<std::size_t>(9, t.size()));
    else
        t = t.substr(0, e != std::string::npos ? e : o);
    if (t.empty()) return 0;
    try {
        return RawDecimal(t);
    } catch (const EConvertError&) {
        return StatusLetter(t, 0);
    }
}

}  // namespace devices::scale
