#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

// The frame after the last STX; nine weight characters from its 15th.
double TOrviBALMarelCG62XL::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return -9;
    long a = static_cast<long>(LastPos(std::string(1, STX), r));
    fpUltimaResposta = Copy(r, a);
    std::string text = WithSeparator(Trim(Copy(r, a + 14, 9)));
    if (text.empty()) return 0;
    try {
        if (text.find(Sep()) != std::string::npos) return RawDecimal(text);
        return StandardConversion(text, 1);
    } catch (const EConvertError&) {
        return StatusLetter(text, -9);
    }
}

}  // namespace devices::scale
