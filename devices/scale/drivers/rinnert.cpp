/*
 * Serves two protocols with one routine; they differ only when the cut text does not end in ETX,
 * where Muller keeps just what DigitsOnly returns.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

namespace {

// "+" then seven characters of weight, an optional ETX at the end.
double RinnertMuller(const std::string& r, bool muller) {
    if (r.empty()) return 0;
    std::size_t p = Pos("+", r);
    // "+12.500" and ETX give the six characters of the weight plus the ETX, which is removed next.
    // Without a plus sign the whole answer is used.
    std::string text = p ? Copy(r, static_cast<long>(p) + 1, 7) : r;
    if (!text.empty() && text.back() == ETX)
        text.pop_back();
    else if (muller)
        text = DigitsOnly(text);
    if (Trim(text).empty()) return 0;
    try {
        return DecimalConversion(text);
    } catch (const EConvertError&) {
        return StatusLetter(text, 0);
    }
}

}  // namespace

double TOrviBALRinnert::InterpretarRepostaPeso(const std::string& r) { return RinnertMuller(r, false); }
double TOrviBALMuller::InterpretarRepostaPeso(const std::string& r) { return RinnertMuller(r, true); }

}  // namespace devices::scale
