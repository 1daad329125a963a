/*
 * Implements the commands, the price transfer and the weight conversion of the self-checkout
 * family, plus the frame detection of its two drivers. Each interpreter finds the protocol from
 * the position of the control characters, notes its name in fpProtocolo and passes the bare weight
 * text to ConverterPeso, which applies fpDecimais or returns a status.
 */
#include "drivers.h"

#include <cmath>

#include <devices/scale/convert.h>

namespace devices::scale {
using namespace detail;

void TOrviBALSelfCheckout::Comando(const std::string& bytes, const std::string& rotulo) {
    Device().EnviaString(bytes);
    GravaLog(" - " + Hora() + rotulo);
}

bool TOrviBALSelfCheckout::EnviarPrecoKg(platform::sys::Currency aValor, int aMillisecTimeOut) {
    // Cents, rounded as the runtime's Round did (halves to even).
    std::int64_t raw = aValor.Raw();
    // Raw counts ten-thousandths, so 123450 is 1234 cents with a rest of 50 and stays at the even
    // 1234, while 123550 goes from 1235 to 1236. Division truncates towards zero, so a negative
    // amount has a negative rest and needs the second test.
    std::int64_t cents = raw / 100, rest = raw % 100;
    if (rest > 50 || (rest == 50 && (cents % 2) != 0)) ++cents;
    if (rest < -50 || (rest == -50 && (cents % 2) != 0)) --cents;
    std::string digits = std::to_string(cents);
    // Short prices are filled with zeros on the left: 1234 cents are sent as "001234".
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    std::string frame = std::string(1, STX) + digits.substr(0, 6) + ETX;
    LogTx(frame);
    Device().Limpar();
    Device().EnviaString(frame);
    Espera(200);
    try {
        // The answer must be exactly one ACK; extra bytes count as a refusal. A device error gives
        // false, while other exceptions pass to the caller.
        return Device().LeString(aMillisecTimeOut) == std::string(1, ACK);
    } catch (const platform::device::EOrviDevice&) {
        return false;
    }
}

double TOrviBALSelfCheckout::ConverterPeso(const std::string& pesoTexto) const {
    std::string t = Trim(pesoTexto);
    // These patterns must be replaced before the signs are removed, since only the sign separates
    // I (-1) from N (-2).
    t = ReplaceAll(t, "+III,III", "IIIII");
    t = ReplaceAll(t, "-III,III", "NNNNN");
    t = ReplaceAll(t, "+SSS,SSS", "SSSSS");
    t = ReplaceAll(ReplaceAll(t, "+", ""), "-", "");
    if (t.empty()) return 0;
    try {
        return StandardConversion(t, fpDecimais);
    } catch (const EConvertError&) {
        std::string s = Trim(t);
        switch (s.empty() ? ' ' : s[0]) {
            case 'I': return -1;
            case 'N': return -2;
            case 'S': return -10;
            case 'C': return -11;
            case 'E': return -12;
            default: return 0;
        }
    }
}

double TOrviBALToledo::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    const std::string stx(1, STX), etx(1, ETX), cr(1, CR);
    long a = static_cast<long>(LastPos(stx, r));
    std::string peso;
    // The order of the tests matters: the fixed layouts come before the plain STX to ETX search,
    // which would also match some of their frames. With STX at 1, this one needs ETX at 61 and
    // takes the weight from characters 7 to 12.
    if (Copy(r, a + 1, 2) == "02" && At(r, a + 60) == ETX) {
        long e = static_cast<long>(Pos(etx, r, static_cast<std::size_t>(a) + 1));
        fpUltimaResposta = e ? Copy(r, a, e - a) : Copy(r, a);
        peso = Trim(Copy(r, a + 6, 6));
        fpProtocolo = "Protocolo Eth";
    } else if (At(r, a + 21) == CR) {
        if (static_cast<unsigned char>(At(r, 9)) & 0x08) fpDecimais = 100;
        peso = Trim(Copy(r, a + 2, 6));
        fpProtocolo = "Protocolo A";
    } else if (long e = static_cast<long>(Pos(etx, r, static_cast<std::size_t>(a) + 1))) {
        peso = Trim(Copy(r, a + 1, e - a - 1));
        fpProtocolo = "Protocolo B";
    } else {
        // From here the frame is measured from the first STX, not the last. STX at 1 and CR at 17
        // are 16 apart, a frame of 17 characters.
        long s = static_cast<long>(Pos(stx, r));
        long c = s ? static_cast<long>(Pos(cr, r, static_cast<std::size_t>(s) + 1)) : 0;
        if ((r[0] == STX && At(r, 17) == CR) || (s && c && c - s == 16)) {
            std::string frame = c ? Copy(r, s, c - s + 1) : Copy(r, s);
            if (static_cast<unsigned char>(At(frame, 2)) & 0x08) fpDecimais = 100;
            peso = Copy(frame, 5, 6);
            fpProtocolo = "Protocolo P03";
        } else {
            long cc = static_cast<long>(Pos(cr, r, static_cast<std::size_t>(a) + 1));
            // Last resort: with no CR the rest of the answer is taken as the weight and the
            // protocol name stays as it was.
            peso = ReplaceAll(Trim(cc ? Copy(r, a + 1, cc - a - 1) : Copy(r, a + 1)), "kg", "");
            if (cc) fpProtocolo = "Protocolo C";
        }
    }
    return ConverterPeso(peso);
}

double TOrviBALRamuza::InterpretarRepostaPeso(const std::string& r) {
    if (r.empty()) return 0;
    long a = static_cast<long>(LastPos(std::string(1, STX), r));
    std::string peso;
    // ETX is looked for first; a CR ends the weight only when no ETX follows the last STX.
    if (long e = static_cast<long>(Pos(std::string(1, ETX), r, static_cast<std::size_t>(a) + 1))) {
        peso = Trim(Copy(r, a + 1, e - a - 1));
        fpProtocolo = "Protocolo SOF5A";
    } else {
        long c = static_cast<long>(Pos(std::string(1, CR), r, static_cast<std::size_t>(a) + 1));
        peso = ReplaceAll(Trim(c ? Copy(r, a + 1, c - a - 1) : Copy(r, a + 1)), "kg", "");
        if (c) fpProtocolo = "Protocolo SOF06";
    }
    return ConverterPeso(peso);
}

}  // namespace devices::scale
