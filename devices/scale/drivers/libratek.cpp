/*
 * Reads two streaming formats whose first two letters tell the state: ST carries a weight, OL is
 * an overload and US an unstable reading. The first driver loops in LePeso over LeSerial, which
 * leaves its result in fpUltimoPesoLido; the second only interprets a text that it is given.
 */
#include "drivers.h"

#include <chrono>

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;
namespace chrono = std::chrono;

// The scale streams on its own: read until a positive weight or the deadline.
double TOrviBALLibratek::LePeso(int millisecTimeOut) {
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    auto deadline = chrono::steady_clock::now() + chrono::milliseconds(millisecTimeOut);
    // Zero and the negative status codes keep the loop going. At the deadline the last result is
    // returned, so the caller may get -1 or -9; with a timeout of 0 it normally gets 0.
    while (fpUltimoPesoLido <= 0 && chrono::steady_clock::now() < deadline) {
        auto left = chrono::duration_cast<chrono::milliseconds>(deadline - chrono::steady_clock::now()).count();
        // The deadline can pass between the loop test and this line, so the time left is raised to
        // at least 1 ms.
        LeSerial(static_cast<int>(std::max<long long>(left, 1)));
    }
    return fpUltimoPesoLido;
}

void TOrviBALLibratek::LeSerial(int millisecTimeOut) {
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    std::string field;
    try {
        fpUltimaResposta = Device().LeString(millisecTimeOut);
        GravaLog("- " + Hora() + " RX <- " + fpUltimaResposta);
        field = WithSeparator(Trim(Copy(fpUltimaResposta, PosIni, PosFim)));
        std::string head = Upper(fpUltimaResposta.substr(0, std::min<std::size_t>(2, fpUltimaResposta.size())));
        // Another head leaves the 0 set above, and LePeso reads again.
        if (head == "ST")
            fpUltimoPesoLido = DecimalConversion(field);
        else if (head == "OL")
            fpUltimoPesoLido = At(fpUltimaResposta, 7) == '-' ? -2 : -10;
        else if (head == "US")
            fpUltimoPesoLido = -1;
    } catch (...) {
        // Errors end here as -9, so one failed read does not break the loop in LePeso.
        fpUltimoPesoLido = -9;
    }
    LogResultado(" , Resposta: ", field);
}

// "ST,GS,+  1.234kg" style frames; the weight is the text's characters 8 to 15.
double TOrviBALLibratekWT3000IR::InterpretarRepostaPeso(const std::string& r) {
    // There is no catch in this method: a weight that does not convert raises its error to the
    // caller.
    std::string text = Trim(Copy(r, 1, 19));
    text = Trim(WithSeparator(text));
    std::string head = Upper(r.substr(0, std::min<std::size_t>(2, r.size())));
    if (head == "ST")
        fpUltimoPesoLido = DecimalConversion(Copy(text, 8, 8));
    else if (head == "OL")
        fpUltimoPesoLido = At(r, 7) == '-' ? -2 : -10;
    else if (head == "US")
        fpUltimoPesoLido = -1;
    else
        fpUltimoPesoLido = -9;
    return fpUltimoPesoLido;
}

}  // namespace devices::scale
