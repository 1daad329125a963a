#pragma once
// Port names as the shop configures them and what they stand for here.
//
// "COM1".."COMn" and "LPT1".."LPTn" (any case) are mapped by a setting to a
// port text of this system; unmapped ones default to /dev/ttyS<n-1> and
// /dev/usb/lp<n-1>. A program loads its [Portas] section into PortMap().
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::device {

enum class TOrviPortKind {
    pkNenhuma,   // empty port text
    pkSerial,    // a tty device: /dev/ttyS0, /dev/ttyUSB0, /dev/pts/3 ...
    pkTCP,       // "host:port" or "TCP:host:port"
    pkArquivo,   // a file or a character device written as a file (/dev/usb/lp0)
    pkFilaRaw,   // "RAW:<queue>": raw printing on a printer queue
    pkDLL,       // "DLL": the port belongs to a maker's library
    pkSimulada,  // "SIM:<name>": an in-process simulated peer (tests, training)
};

class TPortMap {
public:
    // Maps a Windows-style name ("COM3") to a port text ("/dev/ttyUSB0").
    void Set(std::string_view windowsName, std::string_view target);
    void Clear();
    // Loads pairs read from a settings section (name, target).
    void Load(const std::vector<std::pair<std::string, std::string>>& pairs);
    // The port text a name stands for; names that are not COM/LPT come back as given.
    std::string Resolve(std::string_view port) const;

private:
    std::map<std::string, std::string> map_;  // upper-case name -> target
};

// The map the devices use.
TPortMap& PortMap();

// True for COMn / LPTn names (n >= 1).
bool IsWindowsPortName(std::string_view port);

// Kind of an already resolved port text.
TOrviPortKind ClassifyPort(std::string_view resolved);

// Splits "host:port" / "TCP:host:port"; false when it is not a TCP address.
bool SplitTcpAddress(std::string_view resolved, std::string& host, int& port);

}  // namespace platform::device
