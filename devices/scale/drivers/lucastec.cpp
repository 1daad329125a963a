#include "drivers.h"

#include <exception>

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

namespace {

// The number just before a marker such as "kg B" (case does not matter).
double BeforeMarker(const std::string& text, const std::string& marker) {
    std::size_t m = Pos(Upper(marker), Upper(text));
    if (m == 0) return 0;
    std::string part = Trim(Copy(text, 1, static_cast<long>(m) - 1));
    std::size_t blank = LastPos(" ", part);
    if (blank == 0) return 0;
    try {
        return StandardConversion(Trim(Copy(part, static_cast<long>(blank))), 1000);
    } catch (const EConvertError&) {
        return 0;
    }
}

}  // namespace

// Frames "... net kg L ... tare kg T ... gross kg B ".
double TOrviBALLucasTec::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    std::size_t stx = Pos(std::string(1, STX), r);
    std::string text = stx ? Copy(r, static_cast<long>(stx) + 1) : r;
    if (Pos("kg B ", text) == 0) text = "I";
    if (text.size() < 2) return 0;
    double net = BeforeMarker(text, "kg L"), tare = BeforeMarker(text, "kg T"), gross = BeforeMarker(text, "kg B");
    if (tare > gross) return -2;
    return net > 0 ? net : gross;
}

// Four frames; the weight counts only when the last three agree.
void TOrviBALLucasTec::LeSerial(int millisecTimeOut) {
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    try {
        double v[4] = {};
        for (double& slot : v) {
            fpUltimaResposta = Device().LeString(millisecTimeOut, 0, std::string(1, CR));
            LogRx(fpUltimaResposta);
            slot = InterpretarRepostaPeso(fpUltimaResposta);
        }
        fpUltimoPesoLido = (v[1] == v[2] && v[2] == v[3]) ? v[3] : -1;
    } catch (const std::exception& e) {
        fpUltimoPesoLido = -9;
        fpUltimaResposta = e.what();
    }
    LogResultado(" , Resposta: ");
}

}  // namespace devices::scale
