#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

// Frame STX weight ETX (or CR); long texts carry the weight in their first six characters.
double TOrviBALFilizola::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    std::size_t a = Pos(std::string(1, STX), r);
    std::size_t e = Pos(std::string(1, ETX), r, a + 1);
    if (e == 0) e = Pos(std::string(1, CR), r, a + 1);
    if (e == 0) e = r.size() + 1;
    std::string text = Trim(Copy(r, static_cast<long>(a) + 1, static_cast<long>(e - a) - 1));
    if (text.empty()) return 0;
    try {
        if (text.size() <= 10) return StandardConversion(text, 1000);
        return DecimalConversion(Copy(text, 1, 6)) / 1000;
    } catch (const EConvertError&) {
        return StatusLetter(text, 0);
    }
}

}  // namespace devices::scale
