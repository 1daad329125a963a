#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

// Six characters after a grave accent.
double TOrviBALToledo2180::InterpretarRepostaPeso(const std::string& r) {
    std::size_t g = Pos("`", r);
    std::string text = g ? Copy(r, static_cast<long>(g) + 1, 6) : "I";
    try {
        return DecimalConversion(text);
    } catch (const EConvertError&) {
        return 0;
    }
}

// Five CR-ended frames; the weight counts only when the last three agree.
void TOrviBALToledo2180::LeSerial(int millisecTimeOut) {
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    try {
        double v[5] = {};
        for (double& slot : v) {
            fpUltimaResposta = Device().LeString(millisecTimeOut, 0, std::string(1, CR));
            LogRx(fpUltimaResposta);
            slot = InterpretarRepostaPeso(fpUltimaResposta);
        }
        fpUltimoPesoLido = (v[2] == v[3] && v[3] == v[4]) ? v[4] : -1;
    } catch (...) {
        fpUltimoPesoLido = -9;
    }
    LogResultado();
}

}  // namespace devices::scale
