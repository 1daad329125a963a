#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

// The weight follows the last "E"; the character before the CR is a check.
double TOrviBALCapital::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    long a = static_cast<long>(LastPos("E", r));
    long c = static_cast<long>(Pos(std::string(1, CR), r, static_cast<std::size_t>(a) + 1));
    std::string text = Trim(c ? Copy(r, a + 1, c - a - 2) : Copy(r, a + 1));
    if (text.empty()) return 0;
    try {
        return DecimalConversion(text);
    } catch (const EConvertError&) {
        return 0;
    }
}

}  // namespace devices::scale
