/*
 * Picks one finished record out of a stream that may begin or end in the middle of a record.
 * LeSerial stores the raw answer, has it interpreted and turns any exception into -9.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

void TOrviBALLider::LeSerial(int millisecTimeOut) {
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    try {
        fpUltimaResposta = Device().LeString(millisecTimeOut);
        LogRx(fpUltimaResposta);
        fpUltimoPesoLido = InterpretarRepostaPeso(fpUltimaResposta);
    } catch (...) {
        fpUltimoPesoLido = -9;
    }
    LogResultado(" , Resposta: ");
}

// The scale streams SOH weight status STX; the last complete record counts.
double TOrviBALLider::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    std::string up = Upper(r);
    std::size_t p = LastPos(std::string("E") + STX, up);
    if (p == 0) p = LastPos(std::string("I") + STX, up);
    std::string text = r;
    if (p) {
        // Position p is the status letter, so p + 1 keeps the STX after it. Cutting the tail first
        // makes the last SOH found below the start of this same record.
        text = Copy(r, 1, static_cast<long>(p) + 1);
        if (std::size_t soh = LastPos(std::string(1, SOH), text)) text = Copy(text, static_cast<long>(soh));
    }
    if (!text.empty() && text.front() == SOH) text.erase(0, 1);
    if (!text.empty() && text.back() == STX) text.pop_back();
    // Padding blanks become zeros: " 12.5E" turns into "012.5E", whose E is then removed, leaving
    // "012.5" to convert.
    for (char& c : text)
        if (c == ' ') c = '0';
    text = WithSeparator(text);
    if (text.empty()) return 0;
    char status = text.back();
    if (status == 'E' || status == 'I') text.pop_back();
    if (status == 'E') {
        try {
            return RawDecimal(text);
        } catch (const EConvertError&) {
            return 0;
        }
    }
    return status == 'I' ? -1 : 0;
}

}  // namespace devices::scale
