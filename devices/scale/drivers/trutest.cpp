/*
 * Asks for a weight with a text command and reads only what is already waiting, so the answer must
 * have arrived before LeSerial runs. Brackets are dropped, a leading U means unstable, and an
 * empty answer or a failed read gives -9.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

namespace {

std::string WithoutBrackets(const std::string& s) { return ReplaceAll(ReplaceAll(s, "[", ""), "]", ""); }

}  // namespace

void TOrviBALWeighTRUTest::SolicitarPeso() {
    Device().Limpar();
    Device().EnviaString("{RW}");
}

void TOrviBALWeighTRUTest::LeSerial(int) {
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    std::string working;
    try {
        // The count of waiting bytes is kept in one byte, as the indicator's driver did.
        int count = Device().BytesParaLer() & 0xFF;
        if (count > 0) fpUltimaResposta = Device().LeString(200, count);
        working = WithoutBrackets(fpUltimaResposta);
        LogRx(fpUltimaResposta);
        if (working.empty())
            fpUltimoPesoLido = -9;
        else if (working[0] == 'U')
            fpUltimoPesoLido = -1;
        else
            fpUltimoPesoLido = InterpretarRepostaPeso(working);
    } catch (...) {
        LogResultado(" , Resposta: ", working);
        fpUltimoPesoLido = -9;
    }
}

// Strips brackets again because a caller may pass a raw answer: "[1.5]" becomes "1,5" and gives
// 1.5. Empty or unreadable text gives 0 here, not the -9 of LeSerial.
double TOrviBALWeighTRUTest::InterpretarRepostaPeso(const std::string& r) {
    std::string t = WithoutBrackets(r);
    if (t.empty()) return 0;
    for (char& c : t)
        if (c == '.') c = ',';
    double v = 0;
    return TryDecimal(t, v, ',') ? v : 0;
}

}  // namespace devices::scale
