/*
 * Sends ENQ, waits 200 ms and reads one packet, which is then decoded into a weight or a status
 * code. LePeso returns what LeSerial left in fpUltimoPesoLido, where a read that throws ends as
 * -9.
 */
#include "drivers.h"

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

double TOrviBALTrentin::LePeso(int millisecTimeOut) {
    Device().Limpar();
    Device().EnviaByte(static_cast<unsigned char>(ENQ));
    Espera(200);
    LeSerial(millisecTimeOut);
    return fpUltimoPesoLido;
}

// One packet: what has arrived once its first byte is in.
void TOrviBALTrentin::LeSerial(int millisecTimeOut) {
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    try {
        std::string packet = Device().LeString(millisecTimeOut, 1);
        if (int more = Device().BytesParaLer(); more > 0) packet += Device().LeString(millisecTimeOut, more);
        fpUltimaResposta = packet;
        fpUltimoPesoLido = InterpretarRepostaPeso(fpUltimaResposta);
    } catch (...) {
        fpUltimoPesoLido = -9;
    }
}

double TOrviBALTrentin::InterpretarRepostaPeso(const std::string& r) {
    std::string text;
    if (!r.empty() && Pos(std::string(1, STX), r)) {
        fpProtocolo = "Protocolo Condec";
        long s = static_cast<long>(Pos(std::string(1, STX), r));
        long c = static_cast<long>(Pos(std::string(1, CR), r, static_cast<std::size_t>(s) + 1));
        std::string frame = c ? Copy(r, s, c - s + 1) : Copy(r, s);
        // In STX, 'x', "0001500", CR the seven characters from position 3 hold the weight, giving
        // 1.5.
        text = Copy(frame, 3, 7);
    } else {
        long c = static_cast<long>(Pos(std::string(1, CR), r));
        // With the CR at 9, positions 3 to 8 hold the digits; a CR before position 7 leaves no
        // room for six.
        text = c >= 7 ? Trim(DigitsOnly(Copy(r, c - 6, 6))) : "0";
    }
    if (text.empty()) return 0;
    try {
        return StandardConversion(text, fpDecimais);
    } catch (const EConvertError&) {
        std::string t = Trim(text);
        // A two-letter "OL" becomes " OL", so neither status test matches and the result is 0.
        if (t.size() < 3) t.insert(0, 3 - t.size(), ' ');
        if (t[0] == 'M') return -11;
        if (t[0] == 'O') return -10;
        return 0;
    }
}

}  // namespace devices::scale
