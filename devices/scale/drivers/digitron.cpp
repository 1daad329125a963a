/*
 * Turns the answers of two protocols into a weight: each interpreter cuts a fixed head off the
 * answer, strips its framing and hands the rest to one shared conversion, which tries a status
 * letter when the number fails. An empty answer or an empty rest gives -9.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

namespace {

double Hundredths(const std::string& text) {
    if (text.empty()) return -9;
    try {
        return StandardConversion(text, 100);
    } catch (const EConvertError&) {
        return StatusLetter(text, -9);
    }
}

}  // namespace

// STX weight ETX, weights in hundredths of a kilogram.
double TOrviBALDigitron::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return -9;
    std::string text = Copy(r, 1, 10);
    if (!text.empty() && text[0] == STX) text.erase(0, 1);
    if (auto e = text.find(ETX); e != std::string::npos) text.erase(e);
    return Hundredths(text);
}

double TOrviBALDigitron_UL::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return -9;
    std::string text = Copy(r, 1, 8);
    // Each lead goes at most once and in this order: "DE0123" becomes "0123", but "ED0123" becomes
    // "D0123".
    for (char lead : {'D', 'E', 'F', '@'})
        if (!text.empty() && text[0] == lead) text.erase(0, 1);
    return Hundredths(text);
}

}  // namespace devices::scale
