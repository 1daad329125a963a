#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

// The integer is the weight as sent (these indicators are set up in grams or kilograms by the shop).
double TOrviBALToledo9091_8530_8540::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty() || Pos(std::string(1, STX), r) == 0) return -9;
    std::string text = At(r, 4) != ' ' ? Copy(r, 4, 6) : Copy(r, 5, 6);
    long long n = 0;
    return TryInteger(text, n) ? static_cast<double>(n) : 0;
}

// "S+ weight", "S-" negative, "D+"/"D-" in motion.
double TOrviBALToledoBCS21::InterpretarRepostaPeso(const std::string& r) {
    long s = static_cast<long>(LastPos(std::string(1, STX), r));
    long c = static_cast<long>(Pos(std::string(1, CR), r, static_cast<std::size_t>(s) + 1));
    std::string text = WithSeparator(Trim(c ? Copy(r, s + 1, c - s - 1) : Copy(r, s + 1)));
    std::string head = text.substr(0, std::min<std::size_t>(2, text.size()));
    try {
        if (head == "S+") return RawDecimal(Copy(text, 3, 8));
        if (head == "S-") return -2;
        if (head == "D+" || head == "D-") return -1;
        return 0;
    } catch (const EConvertError&) {
        return -9;
    }
}

}  // namespace devices::scale
