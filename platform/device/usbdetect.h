#pragma once
// What is on a USB port: the kind of device and, for label printers, the
// label language, found from the USB vendor and product through a table
// that a station may extend.
#include <string>
#include <vector>

namespace platform::device {

enum class TOrviUSBHardwareType { htUnknown, htECF, htPosPrinter, htLabelPrinter, htCHQPrinter, htScale };

struct TUsbDeviceEntry {
    int VendorId = 0;
    int ProductId = -1;  // -1: any product of the vendor
    TOrviUSBHardwareType HardwareType = TOrviUSBHardwareType::htUnknown;
    int Protocolo = 0;   // the caller's language ordinal; 0 when unknown
};

class TUsbDeviceTable {
public:
    TUsbDeviceTable();  // a few well-known label-printer makers
    void Add(const TUsbDeviceEntry& entry);  // later entries win
    const TUsbDeviceEntry* Find(int vendorId, int productId) const;
    // Root of the sysfs tree; a test points it at a folder of its own.
    std::string SysRoot = "/sys";

private:
    std::vector<TUsbDeviceEntry> entries_;
};

TUsbDeviceTable& UsbDevices();

// For a USB device path (/dev/ttyUSB0, /dev/ttyACM0, /dev/usb/lp0) fills
// hardwareType and protocolo from the table (htUnknown and 0 for a USB
// device the table does not hold) and returns true; for any other path
// leaves both as they are and returns false.
bool DetectUsbDevice(const std::string& devicePath, TOrviUSBHardwareType& hardwareType, int& protocolo);

}  // namespace platform::device
