/*
 * Takes seven characters from the fourth on as the weight; text that does not convert gives 0.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

double TOrviBALMicheletti::InterpretarRepostaPeso(const std::string& r) {
    try {
        return DecimalConversion(Trim(Copy(r, 4, 7)));
    } catch (const EConvertError&) {
        return 0;
    }
}

}  // namespace devices::scale
