#include "usbdetect.h"

#include <filesystem>
#include <fstream>

namespace platform::device {
namespace fs = std::filesystem;
namespace {

// Label languages by the ordinal the label component gives them.
constexpr int kPpla = 1, kZplII = 3, kTspl = 6;

int ReadHex(const fs::path& file) {
    std::ifstream in(file);
    std::string text;
    in >> text;
    try {
        return text.empty() ? -1 : std::stoi(text, nullptr, 16);
    } catch (...) {
        return -1;
    }
}

// The sysfs class folder of a device node, or empty when it is not USB-like.
fs::path ClassFolder(const std::string& sysRoot, const std::string& devicePath) {
    fs::path node(devicePath);
    std::string name = node.filename().string();
    if (devicePath.starts_with("/dev/ttyUSB") || devicePath.starts_with("/dev/ttyACM"))
        return fs::path(sysRoot) / "class/tty" / name;
    if (devicePath.starts_with("/dev/usb/lp")) return fs::path(sysRoot) / "class/usbmisc" / name;
    return {};
}

}  // namespace

TUsbDeviceTable::TUsbDeviceTable() {
    entries_ = {
        {0x0A5F, -1, TOrviUSBHardwareType::htLabelPrinter, kZplII},
        {0x1664, -1, TOrviUSBHardwareType::htLabelPrinter, kPpla},
        {0x1203, -1, TOrviUSBHardwareType::htLabelPrinter, kTspl},
    };
}

void TUsbDeviceTable::Add(const TUsbDeviceEntry& entry) { entries_.push_back(entry); }

const TUsbDeviceEntry* TUsbDeviceTable::Find(int vendorId, int productId) const {
    const TUsbDeviceEntry* vendorMatch = nullptr;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->VendorId != vendorId) continue;
        if (it->ProductId == productId) return &*it;
        if (it->ProductId < 0 && !vendorMatch) vendorMatch = &*it;
    }
    return vendorMatch;
}

TUsbDeviceTable& UsbDevices() {
    static TUsbDeviceTable table;
    return table;
}

bool DetectUsbDevice(const std::string& devicePath, TOrviUSBHardwareType& hardwareType, int& protocolo) {
    fs::path folder = ClassFolder(UsbDevices().SysRoot, devicePath);
    if (folder.empty()) return false;
    hardwareType = TOrviUSBHardwareType::htUnknown;
    protocolo = 0;
    std::error_code ec;
    fs::path dir = fs::canonical(folder / "device", ec);
    // The interface folder sits below the USB device folder that holds the ids.
    for (int up = 0; !ec && up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
        if (!fs::exists(dir / "idVendor")) continue;
        int vendor = ReadHex(dir / "idVendor");
        int product = ReadHex(dir / "idProduct");
        if (const TUsbDeviceEntry* entry = UsbDevices().Find(vendor, product)) {
            hardwareType = entry->HardwareType;
            protocolo = entry->Protocolo;
        }
        break;
    }
    return true;
}

}  // namespace platform::device
