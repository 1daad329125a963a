#include "params.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <sstream>

#include "deviceerror.h"

namespace platform::device {
namespace {

constexpr std::array<int, 19> kBauds = {50,    75,    110,   134,    150,    200,    300,
                                        600,   1200,  1800,  2400,   4800,   9600,   19200,
                                        38400, 57600, 115200, 230400, 460800};

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

int ToInt(const std::string& value, const std::string& pair) {
    int result = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (ec != std::errc() || end != value.data() + value.size())
        throw EOrviDevice("Parâmetro inválido em ParamsString: " + pair);
    return result;
}

TParity ParseParity(const std::string& value, const std::string& pair) {
    if (value == "N") return TParity::pNone;
    if (value == "O") return TParity::pOdd;
    if (value == "E") return TParity::pEven;
    if (value == "M") return TParity::pMark;
    if (value == "S") return TParity::pSpace;
    throw EOrviDevice("Parâmetro inválido em ParamsString: " + pair);
}

TStopBits ParseStop(const std::string& value, const std::string& pair) {
    if (value == "1") return TStopBits::s1;
    if (value == "1.5" || value == "1,5" || value == "15") return TStopBits::s1eMeio;
    if (value == "2") return TStopBits::s2;
    throw EOrviDevice("Parâmetro inválido em ParamsString: " + pair);
}

THandShake ParseHandShake(const std::string& value, const std::string& pair) {
    for (auto hs : {THandShake::hsNenhum, THandShake::hsXON_XOFF, THandShake::hsRTS_CTS,
                    THandShake::hsDTR_DSR})
        if (value == HandShakeName(hs)) return hs;
    throw EOrviDevice("Parâmetro inválido em ParamsString: " + pair);
}

// Range errors name the pair, so the operator sees what to mend.
template <class F>
void Checked(const std::string& pair, F check) {
    try {
        check();
    } catch (const EOrviDevice&) {
        throw EOrviDevice("Parâmetro inválido em ParamsString: " + pair);
    }
}

void ApplyPair(TDeviceParams& p, const std::string& pair) {
    auto eq = pair.find('=');
    if (eq == std::string::npos) throw EOrviDevice("Parâmetro inválido em ParamsString: " + pair);
    std::string key = Upper(pair.substr(0, eq));
    std::string value = Upper(pair.substr(eq + 1));
    if (key == "BAUD") {
        p.Baud = ToInt(value, pair);
        Checked(pair, [&] { CheckBaud(p.Baud); });
    } else if (key == "DATA") {
        p.Data = ToInt(value, pair);
        Checked(pair, [&] { CheckData(p.Data); });
    } else if (key == "PARITY") {
        p.Parity = ParseParity(value, pair);
    } else if (key == "STOP") {
        p.Stop = ParseStop(value, pair);
    } else if (key == "HANDSHAKE") {
        p.HandShake = ParseHandShake(value, pair);
    } else if (key == "DEADLOCK") {
        p.DeadLockTimeOut = ToInt(value, pair);
        if (p.DeadLockTimeOut < 0) throw EOrviDevice("Parâmetro inválido em ParamsString: " + pair);
    } else {
        throw EOrviDevice("Parâmetro inválido em ParamsString: " + pair);
    }
}

}  // namespace

std::string HandShakeName(THandShake value) {
    switch (value) {
        case THandShake::hsXON_XOFF: return "XON/XOFF";
        case THandShake::hsRTS_CTS: return "RTS/CTS";
        case THandShake::hsDTR_DSR: return "DTR/DSR";
        default: return "NENHUM";
    }
}

char ParityLetter(TParity value) {
    switch (value) {
        case TParity::pOdd: return 'O';
        case TParity::pEven: return 'E';
        case TParity::pMark: return 'M';
        case TParity::pSpace: return 'S';
        default: return 'N';
    }
}

void CheckBaud(int baud) {
    if (std::find(kBauds.begin(), kBauds.end(), baud) == kBauds.end())
        throw EOrviDevice("Velocidade inválida: " + std::to_string(baud));
}

void CheckData(int data) {
    if (data < 5 || data > 8) throw EOrviDevice("Bits de dados inválidos: " + std::to_string(data));
}

std::string FormatParams(const TDeviceParams& p) {
    const char* stop = p.Stop == TStopBits::s1 ? "1" : p.Stop == TStopBits::s2 ? "2" : "1.5";
    std::ostringstream out;
    out << "BAUD=" << p.Baud << " DATA=" << p.Data << " PARITY=" << ParityLetter(p.Parity)
        << " STOP=" << stop << " HANDSHAKE=" << HandShakeName(p.HandShake)
        << " DEADLOCK=" << p.DeadLockTimeOut;
    return out.str();
}

TDeviceParams ParseParams(std::string_view text, const TDeviceParams& base) {
    TDeviceParams result = base;
    std::istringstream in{std::string(text)};
    std::string pair;
    while (in >> pair) ApplyPair(result, pair);
    return result;
}

}  // namespace platform::device
