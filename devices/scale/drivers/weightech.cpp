/*
 * Decodes three answer layouts: fixed-length frames with a motion flag, a layout with its sign at
 * the ninth character, and 19-character ST/US/OL frames. The first two give 0 when the weight text
 * has the wrong length or does not convert; the third starts from -9 and also reports whether the
 * frame was recognised. Nothing here reads the device.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

namespace {

// Fixed frames of n characters after the first LF; a leading "1" flags motion.
double FixedFrame(const std::string& r, std::size_t n, long weightAt) {
    if (r.empty()) return 0;
    std::size_t lf = Pos(std::string(1, LF), r);
    std::string text = lf ? Copy(r, static_cast<long>(lf) + 1, static_cast<long>(n)) : r;
    if (text.size() != n) return 0;
    if (text[0] == '1') return -1;
    try {
        return DecimalConversion(Copy(text, weightAt, 7));
    } catch (const EConvertError&) {
        return 0;
    }
}

}  // namespace

// One flag, 17 other characters and seven of weight from position 19 make up the 25.
double TOrviBALWeightechWT1000::InterpretarRepostaPeso(const std::string& r) { return FixedFrame(r, 25, 19); }
double TOrviBALWeightechWT3000_ABS::InterpretarRepostaPeso(const std::string& r) { return FixedFrame(r, 16, 8); }

double TOrvibalWeightechWT27R_ETH::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    std::string t = Trim(r);
    if (!t.empty() && t[0] == 'I') return -1;
    // Left padding keeps index 8 in range for a short answer, whose last character then lands
    // there.
    std::string nine = t.size() >= 9 ? t.substr(0, 9) : std::string(9 - t.size(), ' ') + t;
    if (nine[8] == '-') return -2;
    std::string w = Trim(Copy(t, 10, 6));
    if (w.size() != 6) return 0;
    // Tested before the conversion, which would turn it into an ordinary weight such as 999.999.
    if (w == "999999") return -10;
    double divisor = 1000;
    if (w.find(Sep()) != std::string::npos) {
        divisor = 1;
    } else {
        // Without a separator "001500" is 1500 if characters 4 and 5 read kg, otherwise 1.5.
        std::string unit = Copy(t, 4, 2);
        for (char& c : unit) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (unit == "kg") divisor = 1;
    }
    try {
        return DecimalConversion(w) / divisor;
    } catch (const EConvertError&) {
        return 0;
    }
}

bool TFormatoFm1Fm2Fm9Util::InterpretarResposta(const std::string& r, double& aPesoLido) {
    // Still -9 on every path that returns false.
    aPesoLido = -9;
    std::string frame = Trim(r);
    // The last LF of the trimmed text: a frame ending in CR LF is still the last frame.
    if (r.size() > 18 && Pos(std::string(1, LF), r))
        frame = Trim(Copy(frame, static_cast<long>(LastPos(std::string(1, LF), frame)) + 1));
    frame = frame.substr(0, std::min<std::size_t>(frame.size(), 19));
    if (frame.size() != 19) return false;
    std::string st = frame.substr(0, 2), kind = frame.substr(3, 2);
    char sign = frame[6];
    if ((st != "ST" && st != "US" && st != "OL") || (kind != "GS" && kind != "NT" && kind != "TR") ||
        (sign != '+' && sign != '-'))
        return false;
    if (st == "ST") {
        try {
            // In "ST,GS,+0001.500  kg" the sign is the seventh character and the eight after it
            // are the weight.
            aPesoLido = RawDecimal(Copy(Trim(WithSeparator(frame)), 8, 8));
        } catch (const EConvertError&) {
            aPesoLido = 0;
        }
    } else if (st == "US") {
        aPesoLido = -1;
    } else {
        aPesoLido = sign == '-' ? -2 : -10;
    }
    return true;
}

double TOrviBALWeightechWT3000IR_ABS::InterpretarRepostaPeso(const std::string& r) {
    double peso = -9;
    // A refused frame returns -9 but leaves fpUltimoPesoLido untouched, so after a direct call the
    // earlier reading remains.
    if (TFormatoFm1Fm2Fm9Util::InterpretarResposta(r, peso)) fpUltimoPesoLido = peso;
    return peso;
}

}  // namespace devices::scale
