/*
 * Tells two frame layouts apart by length, records which one in fpProtocolo and reduces each to a
 * text that a common conversion reads. A minus sign is passed on as "N", which is meant for the
 * status handling in the catch.
 */
#include "drivers.h"

#include <platform/sys/format.h>

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

// IP09 frames carry the weight; IP10 frames gross and tare.
double TOrviBALSiciliano::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    long s = static_cast<long>(Pos(std::string(1, STX), r));
    long e = static_cast<long>(Pos(std::string(1, ETX), r, static_cast<std::size_t>(s) + 1));
    std::string frame = e ? Copy(r, s, e - s + 1) : Copy(r, s);
    std::string text;
    // Both tests describe a frame of 15 characters: STX at 1 and ETX at 15 are 14 apart.
    if ((r[0] == STX && At(r, 15) == ETX) || (s && e && e - s == 14)) {
        fpProtocolo = "Protocolo IP09";
        text = At(frame, 5) == '-' ? "N" : Copy(frame, 6, 6);
    } else {
        fpProtocolo = "Protocolo IP10";
        if (frame.size() > 1) {
            // A failure here is no status: it reaches LeSerial as -9.
            double tara = DecimalConversion(Copy(frame, 16, 6));
            double bruto = DecimalConversion(Copy(frame, 5, 6));
            if (tara > bruto || At(frame, 4) == '-') {
                text = "N";
            } else {
                double liquido = bruto - tara;
                // Gross 2.5 with tare 0.5 gives 2; when the difference is not above zero, the
                // gross weight is used.
                text = platform::sys::FloatToStr(liquido > 0 ? liquido : bruto);
            }
        }
    }
    if (Trim(text).empty()) return 0;
    try {
        return DecimalConversion(text);
    } catch (const EConvertError&) {
        return StatusLetter(text, 0);
    }
}

}  // namespace devices::scale
