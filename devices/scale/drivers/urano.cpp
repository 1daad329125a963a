/*
 * Cuts the weight out of Urano answers by searching for marker texts, and holds the request and
 * timing that two variants change. Both decoders convert the cut text with a divisor of 1000 and,
 * when that fails, let UranoStatus read its first letter as a status.
 */
#include "drivers.h"

#include <chrono>
#include <thread>

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

namespace {

double UranoStatus(const std::string& text) {
    std::string t = Trim(text);
    if (!t.empty() && t[0] == 'I') return -1;
    if (!t.empty() && t[0] == 'N') return -2;
    return 0;
}

}  // namespace

// "...: 1,234kg PESO..." answers; a blank before PESO means an unsettled weight.
double TOrviBALUrano::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    std::size_t a = Pos(":", r);
    if (a == 0) a = Pos("N0", r);
    std::size_t b = Pos("PESO", r);
    std::string text;
    if (b >= 3 && At(r, static_cast<long>(b) - 2) == ' ')
        text = "I";
    else if (At(r, static_cast<long>(a) + 1) == '-')
        text = "N";
    else
        text = r;
    // A lone "I" or "N" stays uncut, so that the conversion fails and UranoStatus maps it to -1 or
    // -2.
    if (text.size() > 1) {
        long d = static_cast<long>(Pos("g", text));
        // "T:01,234kg-PESO" has its colon at 2 and its g at 10, so five characters from position 4
        // give "1,234".
        text = Copy(text, static_cast<long>(a) + 2, d - static_cast<long>(a) - 3);
    }
    if (Trim(text).empty()) return 0;
    try {
        return StandardConversion(text, 1000);
    } catch (const EConvertError&) {
        return UranoStatus(text);
    }
}

void TOrviBALUranoUDC::SolicitarPeso() {
    LogTx(std::string(1, EOT));
    Device().Limpar();
    Device().EnviaByte(static_cast<unsigned char>(EOT));
}

double TOrviBALUranoPOP::LePeso(int millisecTimeOut) {
    fpUltimoPesoLido = -1;
    SolicitarPeso();
    Espera(600);
    LeSerial(millisecTimeOut);
    return fpUltimoPesoLido;
}

double TOrviBALUranoPOP::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    std::string text;
    if (std::size_t p = Pos("PESO L:", r)) {
        std::string t = Copy(r, static_cast<long>(p), 16);
        long a = static_cast<long>(Pos(":", t));
        // "PESO L: 01,234kg" has its colon at 7 and its g at 16, so six characters from position 9
        // give "01,234".
        if (t.size() > 1) text = Copy(t, a + 2, static_cast<long>(Pos("g", t)) - a - 3);
    } else if (Pos("TARA:", r) == 0) {
        // "01,500 kg" has kg at 8, so the six characters from position 1 are taken. An answer with
        // only a TARA field skips this and gives 0.
        if (std::size_t k = Pos("kg", r)) text = Copy(r, static_cast<long>(k) - 7, 6);
    }
    if (Trim(text).empty()) return 0;
    try {
        return StandardConversion(text, 1000);
    } catch (const EConvertError&) {
        return UranoStatus(text);
    }
}

}  // namespace devices::scale
