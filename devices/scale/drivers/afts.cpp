#include "drivers.h"

#include <algorithm>

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

// The scale sends its seven weight characters last digit first.
double TOrviBALAFTS::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    std::string text = Trim(Copy(r, 2, 7));
    std::reverse(text.begin(), text.end());
    if (text.empty()) return 0;
    try {
        return DecimalConversion(text);
    } catch (const EConvertError&) {
        return StatusLetter(text, 0);
    }
}

}  // namespace devices::scale
