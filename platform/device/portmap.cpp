#include "portmap.h"

#include <cctype>

namespace platform::device {
namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Upper(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

void TPortMap::Set(std::string_view windowsName, std::string_view target) {
    map_[Upper(windowsName)] = std::string(target);
}

void TPortMap::Clear() { map_.clear(); }

void TPortMap::Load(const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const auto& [name, target] : pairs) Set(name, target);
}

std::string TPortMap::Resolve(std::string_view port) const {
    if (!IsWindowsPortName(port)) return std::string(port);
    std::string key = Upper(port);
    if (auto it = map_.find(key); it != map_.end()) return it->second;
    int number = std::stoi(key.substr(3));
    if (key.starts_with("COM")) return "/dev/ttyS" + std::to_string(number - 1);
    return "/dev/usb/lp" + std::to_string(number - 1);
}

TPortMap& PortMap() {
    static TPortMap map;
    return map;
}

bool IsWindowsPortName(std::string_view port) {
    if (port.size() < 4) return false;
    std::string head = Upper(port.substr(0, 3));
    std::string_view number = port.substr(3);
    return (head == "COM" || head == "LPT") && AllDigits(number) && std::stoi(std::string(number)) >= 1;
}

bool SplitTcpAddress(std::string_view resolved, std::string& host, int& port) {
    std::string_view text = resolved;
    if (StartsWithNoCase(text, "TCP:")) text.remove_prefix(4);
    auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string_view hostPart = text.substr(0, colon);
    std::string_view portPart = text.substr(colon + 1);
    if (!AllDigits(portPart) || portPart.size() > 5) return false;
    if (hostPart.find('/') != std::string_view::npos || hostPart.find('\\') != std::string_view::npos)
        return false;
    int number = std::stoi(std::string(portPart));
    if (number < 1 || number > 65535) return false;
    if (hostPart.size() > 2 && hostPart.front() == '[' && hostPart.back() == ']')
        hostPart = hostPart.substr(1, hostPart.size() - 2);
    host = std::string(hostPart);
    port = number;
    return true;
}

TOrviPortKind ClassifyPort(std::string_view resolved) {
    if (resolved.empty()) return TOrviPortKind::pkNenhuma;
    if (Upper(resolved) == "DLL") return TOrviPortKind::pkDLL;
    if (StartsWithNoCase(resolved, "SIM:")) return TOrviPortKind::pkSimulada;
    if (StartsWithNoCase(resolved, "RAW:")) return TOrviPortKind::pkFilaRaw;
    std::string host;
    int port = 0;
    if (SplitTcpAddress(resolved, host, port)) return TOrviPortKind::pkTCP;
    for (std::string_view prefix : {"/dev/tty", "/dev/pts/", "/dev/serial/", "/dev/rfcomm"})
        if (resolved.starts_with(prefix)) return TOrviPortKind::pkSerial;
    return TOrviPortKind::pkArquivo;
}

}  // namespace platform::device
