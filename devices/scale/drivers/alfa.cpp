#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

// Characters 5 to 10; without a decimal point the digits are hundredths.
double TOrviBALAlfa::InterpretarRepostaPeso(const std::string& r) {
    std::string text = Copy(r, 5, 6);
    if (text.empty()) return 0;
    text = WithSeparator(text);
    try {
        if (text.find(Sep()) != std::string::npos) return RawDecimal(text);
        return StandardConversion(DigitsOnly(text), 100);
    } catch (const EConvertError&) {
        return StatusLetter(Trim(r), 0);
    }
}

}  // namespace devices::scale
