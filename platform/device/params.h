#pragma once
// Serial settings of a device and their text form (ParamsString).
//
// Text form: blank-separated KEY=VALUE pairs, keys in any case, in any order:
//   "BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE=NENHUM DEADLOCK=5000"
// PARITY is N, O, E, M or S; STOP is 1, 1.5 or 2; HANDSHAKE is NENHUM,
// XON/XOFF, RTS/CTS or DTR/DSR. Keys left out keep their current value.
#include <string>
#include <string_view>

namespace platform::device {

enum class THandShake { hsNenhum, hsXON_XOFF, hsRTS_CTS, hsDTR_DSR };
enum class TParity { pNone, pOdd, pEven, pMark, pSpace };
enum class TStopBits { s1, s1eMeio, s2 };

struct TDeviceParams {
    int Baud = 9600;
    int Data = 8;
    TParity Parity = TParity::pNone;
    TStopBits Stop = TStopBits::s1;
    THandShake HandShake = THandShake::hsNenhum;
    int DeadLockTimeOut = 5000;  // ms a write may go without the line taking a byte

    bool operator==(const TDeviceParams&) const = default;
};

// Canonical text of the settings; ParseParams(FormatParams(p), q) gives q == p.
std::string FormatParams(const TDeviceParams& params);

// Applies the pairs of text over base; throws EOrviDevice naming the first
// bad pair and leaves nothing half-applied.
TDeviceParams ParseParams(std::string_view text, const TDeviceParams& base);

// Checks a single setting; throws EOrviDevice with the operator's text.
void CheckBaud(int baud);
void CheckData(int data);

std::string HandShakeName(THandShake value);
char ParityLetter(TParity value);

}  // namespace platform::device
